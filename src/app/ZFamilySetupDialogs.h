#pragma once
// The families' dialogs, each defined in its family's folder: the set-up dialog makers the
// application gives the families' view descriptors (ZDeviceFamilyView::ZsetSetupDialog), one per
// family with set-up dialogs, each returning the family's set-up dialog attached to the device, or
// null when the dialog is not available; and the dialogs the application's services open or delete.
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class ZBaseDevice;
class ZPhysicalDevice;
class ZTolmarDevice;
class ZTolmarPhysicalDevice;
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
// Delete the family's set-up dialogs made on first use (a language change builds them again).
void ZdeleteVa232Dialogs();
void ZdeleteDanteDialogs();
// The Tolmar family's option-card dialogs: the card configuration filled for a design device (none for a device
// of another family), and
// the warning that its cards differ from those its processor reported; each deleted on its own.
juce::Component* ZtolmarCardConfig(ZBaseDevice& device);
void ZdeleteTolmarCardConfig();
juce::Component* ZtolmarCardWarning(ZTolmarDevice& design, ZTolmarPhysicalDevice& physical);
void ZdeleteTolmarCardWarning();
} // namespace ZFamilySetupDialogs
