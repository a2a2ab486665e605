#pragma once
// Threads that did not end within their stop limit (a listener's call that outlasts it): held here
// until they end, then deleted, so no owner deletes a thread under itself and none is dropped
// unowned. One still running when the program ends is left to end with it.
#include <juce_core/juce_core.h>

#include <memory>

namespace ZLateThreads
{
// Takes the thread (a null one is ignored) and deletes every one held that has ended since.
void Zkeep(std::unique_ptr<juce::Thread> thread);
// Deletes every one held that has ended; the number still running.
int Zsweep();
} // namespace ZLateThreads
