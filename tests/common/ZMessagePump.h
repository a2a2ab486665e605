#pragma once
// Delivers the messages posted to the message thread (action and change messages, async
// calls) from a test, which runs on the message thread itself.
#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own dispatcher of one queued message (defined with its Linux message loop).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace ztest
{
// Dispatches until no message is pending (at most the given number).
inline void pumpMessages(int maxMessages = 10000)
{
    for (int i = 0; i < maxMessages && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}
} // namespace ztest
