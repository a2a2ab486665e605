#pragma once
// The set-up dialog makers the application gives the families' view descriptors
// (ZDeviceFamilyView::ZsetSetupDialog), one per family with set-up dialogs, each defined in its
// family's folder. Each returns the family's set-up dialog attached to the device, or null when
// the dialog is not available.
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class ZPhysicalDevice;
struct ZDeviceSetupModelScreen;

namespace ZFamilySetupDialogs
{
juce::Component* Zvarnello(ZPhysicalDevice& device);
juce::Component* Ztolmar(ZPhysicalDevice& device);
juce::Component* Zva232(ZPhysicalDevice& device);
juce::Component* Zdante(ZPhysicalDevice& device);
// The device set-up's fourth tabs the Tolmar family gives its models.
void ZappendTolmarModelScreens(std::vector<ZDeviceSetupModelScreen>& screens);
// The progress dialog of a USB firmware recovery started on a Varnello-family device.
juce::Component* ZvarnelloUSBRecovery(ZPhysicalDevice* device);
} // namespace ZFamilySetupDialogs
