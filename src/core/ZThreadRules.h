#pragma once
// Thread rules of the program.
// - The object model (objects, components, points, wires, containers, undo, the
//   project and its lists) belongs to the message thread: only that thread
//   creates, changes or deletes model objects. Mutators assert it in debug builds.
// - Network and worker threads never touch the model: they hand their results to
//   the message thread (juce::MessageManager::callAsync).
// - A lock is never held across a callback or a socket wait.
// - The logger may be called from any thread; its folder and on/off switch are
//   set and read safely from any thread.
#include <juce_events/juce_events.h>

namespace ZThreadRules
{
// True on the message thread, and in tools that run without a message manager
// (they have one thread touching the model).
inline bool ZisModelThread()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager == nullptr || manager->isThisTheMessageThread();
}
} // namespace ZThreadRules

#define ZASSERT_MODEL_THREAD() jassert(ZThreadRules::ZisModelThread())
