// The Tolmar family's set-up dialog (the plain device set-up, whose fourth tab is the wall-panel
// I/O box's Bluetooth or USB tab or the amplifier's tab for those models) and its option-card
// dialogs.
#include "app/ZFamilySetupDialogs.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/tolmar/ZDeviceCardConfigDialog.h"
#include "app/tolmar/ZDeviceCardConfigWarningDialog.h"
#include "app/tolmar/ZDeviceSetupBluetoothScreen.h"
#include "app/tolmar/ZDeviceSetupPirraAmpScreen.h"
#include "app/tolmar/ZDeviceSetupUSBScreen.h"
#include "model/tolmar/ZTolmarDevice.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_bluetoothLabel = 962;

// Turns a page class into a plain factory function, so a model row can hold it without making a
// page. The caller owns what it returns.
template <typename Screen>
std::unique_ptr<ZDeviceSetupScreen> zmake()
{
    return std::make_unique<Screen>();
}
} // namespace

juce::Component* ZFamilySetupDialogs::Ztolmar(ZPhysicalDevice& device)
{
    auto* dialog = ZDeviceSetupDialog::ZgetInstance();
    if (dialog != nullptr)
        dialog->ZsetupDevice(&device);
    return dialog;
}

juce::Component* ZFamilySetupDialogs::ZtolmarCardConfig(ZBaseDevice& device)
{
    // The cast comes before ZgetInstance, so a device of another family returns null and the card
    // dialog is not asked for at all.
    auto* tolmar = dynamic_cast<ZTolmarDevice*>(&device);
    if (tolmar == nullptr)
        return nullptr;
    auto* dialog = ZDeviceCardConfigDialog::ZgetInstance();
    dialog->ZsetupDialog(tolmar);
    return dialog;
}

void ZFamilySetupDialogs::ZdeleteTolmarCardConfig()
{
    ZDeviceCardConfigDialog::ZdeleteInstance();
}

juce::Component* ZFamilySetupDialogs::ZtolmarCardWarning(ZTolmarDevice& design, ZTolmarPhysicalDevice& physical)
{
    // Both references are passed on as pointers, so the dialog works on the caller's two objects.
    auto* dialog = ZDeviceCardConfigWarningDialog::ZgetInstance();
    dialog->ZactivateScreen(&design, &physical);
    return dialog;
}

void ZFamilySetupDialogs::ZdeleteTolmarCardWarning()
{
    ZDeviceCardConfigWarningDialog::ZdeleteInstance();
}

// Adds three rows after those already in the list and builds no page. A row holds its key text, a
// function for the tab caption and the page factory.
void ZFamilySetupDialogs::ZappendTolmarModelScreens(std::vector<ZDeviceSetupModelScreen>& screens)
{
    // The caption is a function, so its text is looked up when the caption is asked for, not when
    // the row is added.
    screens.push_back({"ZWP-IO-BT", [] { return ZLabelText::ZgetLabelText(c_bluetoothLabel); },
                       zmake<ZDeviceSetupBluetoothScreen>});
    screens.push_back({"ZWP-IO-USB", [] { return ZLabelText::ZgetLabelText(ZLABEL_USB_CONFIG); },
                       zmake<ZDeviceSetupUSBScreen>});
    screens.push_back({"PIRRA-AMP", [] { return ZLabelText::ZgetLabelText(ZLABEL_AMP_CONFIG); },
                       zmake<ZDeviceSetupPirraAmpScreen>});
}
