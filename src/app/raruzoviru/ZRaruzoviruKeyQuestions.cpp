#include "app/raruzoviru/ZRaruzoviruKeyQuestions.h"

#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"

ZRaruzoviruKeyQuestions::ZRaruzoviruKeyQuestions(ZRaruzoviruService* s) : service(s)
{
    if (service != nullptr)
        service->keyListeners.add(this);
}

ZRaruzoviruKeyQuestions::~ZRaruzoviruKeyQuestions()
{
    // Waits for a call under way; the hand-off then drops what it still holds.
    if (service != nullptr)
        service->keyListeners.remove(this);
    handoff.Zrevoke();
    *alive = false;
}

void ZRaruzoviruKeyQuestions::ZdeviceKeyChanged(juce::uint64 deviceKey, const juce::String& host,
                                                const juce::String& oldKey, const juce::String& newKey)
{
    handoff.Zpost(
        [this, change = Change{deviceKey, host, oldKey, newKey}]
        {
            // A device asked about again waits once, with the key it shows now.
            for (auto it = waiting.begin(); it != waiting.end();)
                it = it->deviceKey == change.deviceKey ? waiting.erase(it) : it + 1;
            waiting.push_back(change);
            zask();
        });
}

juce::String ZRaruzoviruKeyQuestions::ZquestionText(juce::uint64 deviceKey, const juce::String& host,
                                                    const juce::String& oldKey, const juce::String& newKey)
{
    return ZLiteral::ZgetLiteral(ZLITERAL_RARUZOVIRU_KEY_CHANGED)
        .replace("%1", ZRaruzoviruService::ZdeviceName(deviceKey))
        .replace("%2", host)
        .replace("%3", ZWebTransfer::ZfingerprintText(oldKey))
        .replace("%4", ZWebTransfer::ZfingerprintText(newKey));
}

void ZRaruzoviruKeyQuestions::zask()
{
    // One question at a time: a change told while one shows waits for it.
    if (asking)
        return;
    const std::shared_ptr<bool> stillAlive = alive;
    while (!waiting.empty())
    {
        const Change change = waiting.front();
        waiting.pop_front();
        asking = true;
        const bool accepted =
            ZMessageBox::ZshowYesNoMessage(ZquestionText(change.deviceKey, change.host, change.oldKey, change.newKey));
        if (!*stillAlive)
            return;
        asking = false;
        if (service == nullptr)
            continue;
        if (accepted)
            service->ZacceptNewKey(change.deviceKey, change.newKey);
        else
            service->ZdeclineNewKey(change.deviceKey, change.newKey);
    }
}
