#pragma once
// A Raruzoviru processor for the benchmarks: a loopback device on 127.0.0.2 serving an event
// script with a logon of its own, and the service set to reach it.
#include "ZHTTPTestPeer.h"

#include "network/raruzoviru/ZRaruzoviruService.h"

#include <memory>

namespace zbench
{
struct RaruzoviruDevice
{
    // password: the start of the logon's password (a random tail follows).
    RaruzoviruDevice(const juce::String& password, const juce::String& script)
    {
        logon.user = "admin";
        logon.password = password + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64());
        folder.file("logon.txt").replaceWithText(logon.ZformBody());
        folder.file("sse-script.txt").replaceWithText(script);
        peer = ZHTTPTestPeer::ZraruzoviruDevice(folder.dir, host);
    }
    bool running() const { return peer != nullptr && peer->ZisRunning(); }
    // Gives the service settings that reach the device (discovery on a port of the system's
    // choosing) and the logon; pinned keys of earlier runs are forgotten.
    void configure(ZRaruzoviruService& service, ZRaruzoviruSettings settings = {}) const
    {
        ZWebTransfer::ZclearPins();
        settings.httpsPort = peer->port;
        settings.discoveryPort = 0;
        settings.discoveryAddress = "127.0.0.1";
        service.ZsetSettings(settings);
        service.ZsetLogon(logon);
    }

    ztest::TempFolder folder;
    ZRaruzoviruLogon logon;
    const juce::String host{"127.0.0.2"};
    std::unique_ptr<ZHTTPTestPeer> peer;
};
} // namespace zbench
