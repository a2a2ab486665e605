#pragma once
// The progress of a USB firmware recovery or boot: a title by recovery type, the proxy's status
// text and progress, and one button: "Cancel" (asks, then requests the abort) while the
// operation runs, "Ok" (unbinds and closes with 0) once it has ended.
#include "app/dialogs/ZBaseDialog.h"
#include "ids/ZFirmwareTypes.h"
#include "proxy/ZPhysicalDeviceStatusListener.h"

#include <memory>

class ZDeviceProxy;
class ZPhysicalDevice;

class ZConsoleDeviceUSBUpgradeDialog : public ZBaseDialog,
                                       public ZPhysicalDeviceStatusListener,
                                       public juce::Component,
                                       public juce::Button::Listener
{
public:
    ZConsoleDeviceUSBUpgradeDialog();
    ~ZConsoleDeviceUSBUpgradeDialog() override;
    static ZConsoleDeviceUSBUpgradeDialog* ZgetInstance();

    // Unbinds from the previous device, binds this one (null allowed) and shows its status.
    void ZsetupDialog(ZPhysicalDevice* device, ZorvanTolmarRecoveryType type);

    void ZdeviceUSBStatusChangedHandler(ZComponent* device, bool succeeded, bool failed) override;
    // The bound device is going: the dialog lets go of it.
    void ZdeviceDestroyedHandler(ZComponent* device) override;
    void paint(juce::Graphics&) override {}
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    // The title and the success text of a recovery type.
    static juce::String ZtitleOf(int type);
    static juce::String ZsuccessTextOf(int type);

    ZPhysicalDevice* ZgetDevice() const { return device; }

    juce::Label titleLabel, statusLabel;
    double progress = 0.0;
    juce::ProgressBar progressBar{progress};
    juce::TextButton button;

    static std::unique_ptr<ZConsoleDeviceUSBUpgradeDialog> C_Singleton;

private:
    void zunbind();
    ZDeviceProxy* zproxy() const;

    ZPhysicalDevice* device = nullptr;
    ZorvanTolmarRecoveryType recoveryType = Z_RECOVERY_VARNELLO_FIRMWARE;

    JUCE_DECLARE_NON_COPYABLE(ZConsoleDeviceUSBUpgradeDialog)
};
