#pragma once
// A component's change broadcaster, made when its first listener comes: most components never
// have one, and a JUCE broadcaster allocates its message as it is made. Listeners are told as
// JUCE's broadcaster tells them, on the message thread, with the made broadcaster as the source.
#include <juce_events/juce_events.h>

#include <memory>

class ZChangeSource
{
public:
    ZChangeSource() = default;
    ~ZChangeSource() = default;

    void addChangeListener(juce::ChangeListener* listener)
    {
        if (broadcaster == nullptr)
            broadcaster = std::make_unique<juce::ChangeBroadcaster>();
        broadcaster->addChangeListener(listener);
    }
    void removeChangeListener(juce::ChangeListener* listener)
    {
        if (broadcaster != nullptr)
            broadcaster->removeChangeListener(listener);
    }
    void removeAllChangeListeners()
    {
        if (broadcaster != nullptr)
            broadcaster->removeAllChangeListeners();
    }
    // Without a listener ever added there is nobody to tell.
    void sendChangeMessage()
    {
        if (broadcaster != nullptr)
            broadcaster->sendChangeMessage();
    }
    void sendSynchronousChangeMessage()
    {
        if (broadcaster != nullptr)
            broadcaster->sendSynchronousChangeMessage();
    }
    void dispatchPendingMessages()
    {
        if (broadcaster != nullptr)
            broadcaster->dispatchPendingMessages();
    }

    // The source a listener's callback is given; none before the first listener came.
    const juce::ChangeBroadcaster* ZgetChangeBroadcaster() const { return broadcaster.get(); }

private:
    std::unique_ptr<juce::ChangeBroadcaster> broadcaster;

    JUCE_DECLARE_NON_COPYABLE(ZChangeSource)
};
