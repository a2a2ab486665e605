#pragma once
// The components one listener is added to, held by safe pointers; the listener leaves each one
// still alive when this goes. Source is the component type, add and remove its listener calls.
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

template <typename Source, typename Listener, auto add, auto remove>
class ZListenedComponents
{
public:
    explicit ZListenedComponents(Listener* l) : listener(*l) {}
    ~ZListenedComponents()
    {
        for (auto& source : sources)
            if (auto* alive = source.getComponent())
                (alive->*remove)(&listener);
    }

    void ZlistenTo(Source& source)
    {
        (source.*add)(&listener);
        zforget(&source);
        sources.emplace_back(&source);
    }
    void ZstopListening(Source& source)
    {
        (source.*remove)(&listener);
        zforget(&source);
    }

private:
    // Forgets the source and every source already gone.
    void zforget(const Source* source)
    {
        sources.erase(std::remove_if(sources.begin(), sources.end(),
                                     [source](const auto& s) { return s == nullptr || s.getComponent() == source; }),
                      sources.end());
    }

    Listener& listener;
    std::vector<juce::Component::SafePointer<Source>> sources;

    JUCE_DECLARE_NON_COPYABLE(ZListenedComponents)
};
