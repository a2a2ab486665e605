#pragma once
// A Varnello device-service listener that ignores every notice; stand-ins override the few they
// want.
#include "network/varnello/ZVarnelloService.h"

namespace zvarnello
{
struct QuietDeviceListener : ZVarnelloDeviceServiceListener
{
    void ZDeviceHeartBeatReceived(juce::uint64, unsigned short) override {}
    void ZDeviceLocalProgressUpdate(juce::uint64, bool, bool, const juce::String&, double) override {}
    void ZDeviceInfoReceived(juce::uint64, ZDeviceID*, bool) override {}
    void ZDevicePresetRecalled(juce::uint64) override {}
    void ZDeviceNetlistRenewed(juce::uint64) override {}
    void ZConfigReLoadReceived() override {}
    void ZAndroidFirmwareLoadReceived() override {}
    void ZDeviceFlashActionReceived(bool) override {}
    void ZDeviceUDPTestResultReceived(juce::uint64) override {}
};
} // namespace zvarnello
