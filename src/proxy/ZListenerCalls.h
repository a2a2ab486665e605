#pragma once
// How the registry and its devices call a list of listeners.
#include <juce_core/juce_core.h>

// Calls every listener from the most recently added to the first; a listener may add or
// remove listeners meanwhile, and the walk goes on at the next lower index still there.
template <typename Listener, typename Call>
void ZcallListenersNewestFirst(juce::Array<Listener*>& listeners, Call&& call)
{
    for (int i = listeners.size() - 1; i >= 0; i = juce::jmin(i, listeners.size()) - 1)
        call(*listeners.getUnchecked(i));
}
