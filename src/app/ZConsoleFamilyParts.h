#pragma once
// What a device family adds to the console's window, each defined in the family's folder: told
// of the steps of the network's start-up and shutdown the family takes part in, and giving the
// view panel of the family's own. Message thread.
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class ZConsoleFamilyPart
{
public:
    // What a part may ask of the console.
    struct Host
    {
        std::function<void(const juce::String&)> step; // tells the start-up observer of a step
        std::function<bool()> startupInProgress;       // start-up phase 2 is running
        std::function<void()> quit;                    // asks the application to quit
    };

    virtual ~ZConsoleFamilyPart() = default;

    // Before the device services start, and after they have stopped.
    virtual void ZservicesStarting() {}
    virtual void ZservicesStopped() {}
    // The family hubs (ZDeviceFamily::ZstartHub) were made and are not started yet; they were
    // stopped and are not deleted yet.
    virtual void ZhubsMade() {}
    virtual void ZhubsStopped() {}
    // Start-up phase 2 has ended.
    virtual void ZstartupEnded() {}
    // The panel of a view of the family's own; null when the family has none.
    virtual std::unique_ptr<juce::Component> ZmakeViewPanel() { return nullptr; }
};

namespace ZConsoleFamilyParts
{
// The log-on asked for when a Raruzoviru processor refuses it, while the services run.
std::unique_ptr<ZConsoleFamilyPart> Zraruzoviru(const ZConsoleFamilyPart::Host& host);
// Dante's system reports, shown once start-up phase 2 has ended, and its connection view.
std::unique_ptr<ZConsoleFamilyPart> Zdante(const ZConsoleFamilyPart::Host& host);
} // namespace ZConsoleFamilyParts
