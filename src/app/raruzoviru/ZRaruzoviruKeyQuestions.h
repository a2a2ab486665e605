#pragma once
// Hears the Raruzoviru service's changed keys and asks the person, one question at a time,
// whether to accept a processor's new key, showing the key first seen and the one shown now.
// Made and destroyed on the message thread, after the service stopped telling it.
#include "core/ZThreadRules.h"
#include "network/raruzoviru/ZRaruzoviruService.h"

#include <deque>
#include <memory>

class ZRaruzoviruKeyQuestions : public ZRaruzoviruKeyListener
{
public:
    // Listens to the service while it lives (nothing without one).
    explicit ZRaruzoviruKeyQuestions(ZRaruzoviruService* service);
    ~ZRaruzoviruKeyQuestions() override;

    // Any thread: handed to the message thread.
    void ZdeviceKeyChanged(juce::uint64 deviceKey, const juce::String& host, const juce::String& oldKey,
                           const juce::String& newKey) override;

    // The question's text for a device.
    static juce::String ZquestionText(juce::uint64 deviceKey, const juce::String& host, const juce::String& oldKey,
                                      const juce::String& newKey);

private:
    struct Change
    {
        juce::uint64 deviceKey = 0;
        juce::String host, oldKey, newKey;
    };
    void zask();

    ZRaruzoviruService* service; // not owned
    std::deque<Change> waiting;
    bool asking = false;
    // Cleared when this goes: a question answered after that changes nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    ZThreadRules::ZMessageThreadHandoff handoff; // last: its queued calls go first

    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruKeyQuestions)
};
