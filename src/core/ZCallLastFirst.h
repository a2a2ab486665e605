#pragma once
// Calls every entry of a listener array from the last registered to the first. Before each call
// the index is clamped to the array's current size, so a listener may remove itself or others.
#include <juce_core/juce_core.h>

template <typename Listener, typename F>
void ZcallLastFirst(const juce::Array<Listener*>& listeners, F&& f)
{
    for (int i = listeners.size(); --i >= 0;)
    {
        i = juce::jmin(i, listeners.size() - 1);
        if (i < 0)
            break;
        f(*listeners.getUnchecked(i));
    }
}
