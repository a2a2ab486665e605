#pragma once
// What the set-up tab tests share: the set-up dialog at its first size, a loopback Tolmar
// device's identity, waiting until the queued device commands ran, the requests the device got.
#include "ZSetupDialogPeerTest.h"

namespace zdialogs
{
class SetupTabFixture : public SetupDialogPeerTest
{
protected:
    SetupTabFixture() : SetupDialogPeerTest(600, 460) {}

    // Opens the dialog for the device and clicks the tab by its caption.
    void openSetupTab(ZPhysicalDevice* physical, const juce::String& caption, int index)
    {
        auto& dialog = *ZDeviceSetupDialog::ZgetInstance();
        dialog.ZsetupDevice(physical);
        ASSERT_NE(show(dialog, 0), nullptr);
        ASSERT_TRUE(user.ZclickText(caption));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog.getCurrentTabIndex() == index; }, 3000));
        settle();
    }

    // The identity of the loopback device as a device of the model.
    std::unique_ptr<ZTolmarDeviceID> loopbackIdentity(const juce::String& model) const
    {
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->deviceID = device.deviceID;
        identity->deviceIPAddressString = device.deviceIPAddressString;
        identity->deviceControlPort = device.deviceControlPort;
        identity->deviceUpdatePort = device.deviceUpdatePort;
        identity->deviceModelName = model;
        return identity;
    }

    juce::StringArray requestsSince(int first) const
    {
        juce::StringArray all = peer->requests();
        all.removeRange(0, first);
        return all;
    }
};

inline bool coloursNear(juce::Colour a, juce::Colour b, int tolerance = 12)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace zdialogs
