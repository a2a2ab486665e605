// The set-up dialog of the maker's devices whose definition declares a Dante interface not
// found on the network.
#include "app/dante/ZDeviceForceDanteSetupDialog.h"

#include "app/dante/ZDeviceSetupForceDanteNetworkScreen.h"
#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_generalLabel = 214;
constexpr int c_networkLabel = 215;
constexpr int c_cardConfigLabel = 674;
constexpr int c_resourceLabel = 102;
constexpr int c_danteNetworkLabel = 187;
} // namespace

std::unique_ptr<ZDeviceForceDanteSetupDialog> ZDeviceForceDanteSetupDialog::C_Singleton;
ZDeviceSetupGeneralScreen* ZDeviceForceDanteSetupDialog::C_generalScreen = nullptr;
ZDeviceSetupNetworkScreen* ZDeviceForceDanteSetupDialog::C_networkScreen = nullptr;
ZDeviceSetupCardConfigScreen* ZDeviceForceDanteSetupDialog::C_cardConfigScreen = nullptr;
ZDeviceSetupResourceScreen* ZDeviceForceDanteSetupDialog::C_resourceScreen = nullptr;
ZDeviceSetupForceDanteNetworkScreen* ZDeviceForceDanteSetupDialog::C_danteNetworkScreen = nullptr;

ZDeviceForceDanteSetupDialog::ZDeviceForceDanteSetupDialog()
{
    zbuildScreens(C_generalScreen, C_networkScreen, C_cardConfigScreen, C_resourceScreen, C_danteNetworkScreen);
    const juce::Colour colour = ZGUIConstant::C_dialogScreenBackgroundColour;
    addTab(ZLabelText::ZgetLabelText(c_generalLabel), colour, zscrollOf(C_generalScreen), false);
    addTab(ZLabelText::ZgetLabelText(c_networkLabel), colour, zscrollOf(C_networkScreen), false);
    addTab(ZLabelText::ZgetLabelText(c_cardConfigLabel), colour, zscrollOf(C_cardConfigScreen), false);
    addTab(ZLabelText::ZgetLabelText(c_resourceLabel), colour, zscrollOf(C_resourceScreen), false);
    addTab(ZLabelText::ZgetLabelText(c_danteNetworkLabel), colour, zscrollOf(C_danteNetworkScreen), false);
    setSize(600, 460);
}

ZDeviceForceDanteSetupDialog::~ZDeviceForceDanteSetupDialog()
{
    zsetDevice(nullptr);
    zdeleteScreens(C_generalScreen, C_networkScreen, C_cardConfigScreen, C_resourceScreen, C_danteNetworkScreen);
}

ZDeviceForceDanteSetupDialog* ZDeviceForceDanteSetupDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZDeviceForceDanteSetupDialog>();
    return C_Singleton.get();
}

ZDeviceSetupScreen* ZDeviceForceDanteSetupDialog::ZgetScreen(int index) const
{
    ZDeviceSetupScreen* const screens[] = {C_generalScreen, C_networkScreen, C_cardConfigScreen, C_resourceScreen,
                                           C_danteNetworkScreen};
    return juce::isPositiveAndBelow(index, 5) ? screens[index] : nullptr;
}
