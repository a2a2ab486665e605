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
    // Without a listener ever added there is nobody to tell or to take off.
    void removeChangeListener(juce::ChangeListener* listener)
    {
        zifMade([listener](juce::ChangeBroadcaster& made) { made.removeChangeListener(listener); });
    }
    void removeAllChangeListeners()
    {
        zifMade([](juce::ChangeBroadcaster& made) { made.removeAllChangeListeners(); });
    }
    void sendChangeMessage()
    {
        zifMade([](juce::ChangeBroadcaster& made) { made.sendChangeMessage(); });
    }
    void sendSynchronousChangeMessage()
    {
        zifMade([](juce::ChangeBroadcaster& made) { made.sendSynchronousChangeMessage(); });
    }
    void dispatchPendingMessages()
    {
        zifMade([](juce::ChangeBroadcaster& made) { made.dispatchPendingMessages(); });
    }

    // The source a listener's callback is given; none before the first listener came.
    const juce::ChangeBroadcaster* ZgetChangeBroadcaster() const { return broadcaster.get(); }

private:
    template <typename Step>
    void zifMade(Step&& step)
    {
        if (broadcaster != nullptr)
            step(*broadcaster);
    }

    std::unique_ptr<juce::ChangeBroadcaster> broadcaster;

    JUCE_DECLARE_NON_COPYABLE(ZChangeSource)
};
