#pragma once
// The network part of the console's start-up and its undoing at the shutdown, in order: the
// device services, the device cache, the parameter proxy registry, the families' hubs and the
// first request for devices, each step told to the families' console parts that take part in it.
#include "app/ZConsoleFamilyParts.h"
#include "app/ZDeviceServices.h"

#include <functional>
#include <memory>
#include <vector>

class ZConsoleNetwork
{
public:
    using Parts = std::vector<std::unique_ptr<ZConsoleFamilyPart>>;
    // step: tells the start-up observer of each step taken.
    ZConsoleNetwork(const Parts& familyParts, std::function<void(const juce::String&)> step)
        : parts(familyParts), zstep(std::move(step))
    {
    }

    // Start-up phase 2 with a network: a port whose server could not be opened is shown; the
    // device cache is taken from the read-ahead when it holds the current file.
    void Zstart(ZDeviceCacheReadAhead& deviceCache);
    // Undoes Zstart; nothing when it did not run.
    void Zstop();
    bool ZisStarted() const { return started; }

    // The message of the box that lists ports whose servers could not be opened.
    static juce::String ZfailedPortsMessage(const juce::Array<int>& failedPorts);

private:
    void zstartServices();
    void zstartManagersAndHubs(ZDeviceCacheReadAhead& deviceCache);
    // The call that tells every family part of the step.
    std::function<void()> ztellParts(void (ZConsoleFamilyPart::*step)()) const;

    const Parts& parts;
    const std::function<void(const juce::String&)> zstep;
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE(ZConsoleNetwork)
};
