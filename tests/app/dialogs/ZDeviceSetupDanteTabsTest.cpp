/*
 * Runs the force-Dante set-up dialog and the eight-tab Dante dialog on their real screens, and
 * checks both what the screens show and what the device's proxy records. The screens are static
 * members of their dialogs, so the tests share them, and a device has to be detached before it
 * goes out of scope unless its destruction is the point. Fields become editable after the change
 * button, and applying them sends one network command or raises a warning. Boxes are answered by a
 * scripted prompter whose answers are queued before the press that raises them. In the eight-tab
 * dialog the device tabs hold the physical device, while the Dante tabs hold a separate detail
 * object belonging to the dialog.
 */
#include "ZDialogTestSupport.h"
#include "ZProjectDialogsTestSupport.h"
#include "ZSetupTestDevices.h"

#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dante/ZDeviceForceDanteSetupDialog.h"
#include "app/dante/ZDeviceSetupForceDanteNetworkScreen.h"
#include "app/dante/ZDeviceWithDanteSetupDialog.h"
#include "core/ZUtility.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cstring>

using namespace zdialogs;
using zproject::clickOn;
using zproject::typeInto;

namespace
{
// Dereferences the static without a check, so the dialog must have been built before the first
// call.
ZDeviceSetupForceDanteNetworkScreen& danteNetworkScreen()
{
    return *ZDeviceForceDanteSetupDialog::C_danteNetworkScreen;
}

// A device reporting 192.168.5.20/24, gateway 192.168.5.1, no DHCP, on its first Dante interface.
std::unique_ptr<SetupDevice> danteDevice()
{
    auto device = std::make_unique<SetupDevice>();
    // The cast is unchecked and relies on the proxy's identity being a ZVarnelloDeviceID. The
    // fields are filled before any screen is activated, because activation is when a screen reads
    // them.
    auto& identity = *static_cast<ZVarnelloDeviceID*>(device->proxy.ZgetDeviceIdentity());
    const unsigned char ip[4] = {192, 168, 5, 20}, mask[4] = {255, 255, 255, 0}, gateway[4] = {192, 168, 5, 1};
    std::memcpy(identity.deviceDante1IPAddress, ip, 4);
    std::memcpy(identity.deviceDante1SubnetMaskAddress, mask, 4);
    std::memcpy(identity.deviceDante1GatewayAddress, gateway, 4);
    identity.deviceDante1DHCPEnableFlag = 0;
    return device;
}

// Turns the four bytes at the pointer into dotted text, so that sent addresses compare directly
// with the strings typed in the cases.
juce::String address(const unsigned char* bytes)
{
    return ZUtility::ZconvertIpAddressToString(bytes);
}
} // namespace

// Each case takes a fresh device through activate, change, fill in and apply, then looks at the
// command and the state the screen is left in. After the table the same screen meets a refused
// command, Cancel, Return on a bad mask and an offline device.
TEST(ZDeviceSetupForceDanteNetworkScreen, ApplyForcesTheFirstInterfaceOrWarns)
{
    struct Case
    {
        const char* name;
        const char* ip;
        const char* mask;
        const char* gateway;
        bool dhcp;
        int confirm;          // 0 Ok, 1 Cancel
        ZPromptKind box;      // after the confirmation (info for none)
        // Empty when no box follows the confirmation.
        juce::String text;
        bool sent;
        // The gateway field after Apply, which tells a text that was kept from one replaced by the
        // device's value.
        const char* gatewayShown;
    };
    const Case cases[] = {
        {"valid", "10.0.0.5", "255.255.255.0", "10.0.0.1", false, 0, ZPromptKind::info, ZLiteral::ZgetLiteral(231),
         true, "10.0.0.1"},
        {"confirmation cancelled", "10.0.0.5", "255.255.255.0", "10.0.0.1", false, 1, ZPromptKind::info, {}, false,
         "10.0.0.1"},
        {"three-part gateway", "10.0.0.5", "255.255.255.0", "192.168.1", false, 0, ZPromptKind::warning,
         ZLiteral::ZgetLiteral(53), false, "192.168.5.1"},
        {"gateway off the segment", "10.0.0.5", "255.255.255.0", "10.0.1.1", false, 0, ZPromptKind::warning,
         ZLiteral::ZgetLiteral(352), false, "10.0.1.1"},
        {"DHCP sends the texts with the flag", "0.0.0.0", "0.0.0.0", "0.0.0.0", true, 0, ZPromptKind::info,
         ZLiteral::ZgetLiteral(231), true, "0.0.0.0"},
    };
    ZDeviceSetupForceDanteNetworkScreen& screen = danteNetworkScreen();
    for (const auto& c : cases)
    {
        auto device = danteDevice();
        // Activation loads the device's values and leaves the fields locked until the change
        // button is pressed.
        screen.ZactivateScreen(device->device.get());
        EXPECT_EQ(screen.ipEditor.getText(), "192.168.5.20") << c.name;
        EXPECT_FALSE(screen.ipEditor.isEnabled()) << c.name;
        EXPECT_EQ(screen.getHeight(), 270) << c.name;
        screen.buttonClicked(&screen.changeButton);
        ASSERT_TRUE(screen.editing) << c.name;
        screen.ipEditor.setText(c.ip);
        screen.maskEditor.setText(c.mask);
        screen.gatewayEditor.setText(c.gateway);
        // The synchronous notification runs the toggle's handler before the next line, which
        // already checks that DHCP has locked the address field.
        screen.dhcpToggle.setToggleState(c.dhcp, juce::sendNotificationSync);
        EXPECT_EQ(screen.ipEditor.isEnabled(), !c.dhcp) << c.name;
        {
            ztest::ZScriptedPrompter prompter;
            // Without a Dante proxy the name between the two texts is empty.
            prompter.Zexpect(ZPromptKind::okCancel, c.confirm,
                             ZLiteral::ZgetLiteral(108) + ZLiteral::ZgetLiteral(36));
            // The boxes are queued in the order they appear. The cancelled case has no text, so
            // nothing is queued after its confirmation.
            if (c.text.isNotEmpty())
                prompter.Zexpect(c.box, 0, c.text);
            screen.buttonClicked(&screen.applyButton);
        }
        // The device is new in each case, so the count starts at zero and needs no baseline.
        EXPECT_EQ(device->proxy.Zcount(ZVarnelloDeviceProxy::C_commandSetNetwork), c.sent ? 1 : 0) << c.name;
        // Editing ends whatever the outcome: sent, cancelled or warned about.
        EXPECT_FALSE(screen.editing) << c.name;
        EXPECT_TRUE(screen.changeButton.isVisible()) << c.name;
        EXPECT_FALSE(screen.applyButton.isVisible()) << c.name;
        EXPECT_EQ(screen.gatewayEditor.getText(), c.gatewayShown) << c.name;
        if (c.sent)
        {
            const ZZorvanNetworkConfig* config = device->proxy.ZlastNetworkConfig();
            ASSERT_NE(config, nullptr);
            // Index 0 is the first Dante interface, the one the fields edit.
            EXPECT_EQ(address(config->danteIPAddress[0]), c.ip) << c.name;
            EXPECT_EQ(address(config->danteSubnetMask[0]), c.mask) << c.name;
            EXPECT_EQ(address(config->danteGateway[0]), c.gateway) << c.name;
            EXPECT_EQ(config->danteDHCP[0], c.dhcp) << c.name;
            // The second interface travels in the same command and goes out with a zero address
            // and DHCP on in each case that sends.
            EXPECT_EQ(address(config->danteIPAddress[1]), "0.0.0.0") << c.name;
            EXPECT_TRUE(config->danteDHCP[1]) << c.name;
            // The control interface keeps what the device reports.
            EXPECT_EQ(address(config->deviceIPAddress), "192.168.1.20") << c.name;
        }
        // Detaches the shared screen while the device still exists, since the device is destroyed
        // at the end of this pass.
        screen.ZdeActivateScreen();
    }

    // Refused: message 55. Cancel reloads the device's values.
    auto refusing = danteDevice();
    refusing->proxy.answer = false;
    screen.ZactivateScreen(refusing->device.get());
    screen.buttonClicked(&screen.changeButton);
    screen.ipEditor.setText("10.0.0.5");
    screen.maskEditor.setText("255.0.0.0");
    screen.gatewayEditor.setText("10.0.0.1");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0);
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(55));
        screen.buttonClicked(&screen.applyButton);
    }
    screen.buttonClicked(&screen.changeButton);
    screen.ipEditor.setText("10.9.9.9");
    screen.buttonClicked(&screen.cancelButton);
    EXPECT_EQ(screen.ipEditor.getText(), "192.168.5.20");
    // A bad address and Return: the warning and the device's value back, nothing sent.
    screen.buttonClicked(&screen.changeButton);
    screen.maskEditor.setText("255.255");
    {
        ztest::ZScriptedPrompter prompter;
        // Return checks the entry straight away, so the warning comes without a confirmation. With
        // Apply the confirmation came first and the warning after it.
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        screen.textEditorReturnKeyPressed(screen.maskEditor);
    }
    EXPECT_EQ(screen.maskEditor.getText(), "255.255.255.0");
    screen.ZdeActivateScreen();
    // Leaving the tab ends any editing, so the next activation starts with locked fields.
    EXPECT_FALSE(screen.editing);

    // Offline at activation: no change.
    auto offline = danteDevice();
    offline->proxy.ZsetProxyOnlineStatus(false);
    screen.ZactivateScreen(offline->device.get());
    EXPECT_FALSE(screen.changeButton.isEnabled());
    screen.ZdeActivateScreen();
}

// In the real window: the tab chosen by mouse, the change typed, and the look of the tab.
TEST(ZDeviceSetupForceDanteNetworkScreen, TheTabIsReachedAndUsedInTheWindow)
{
    auto device = danteDevice();
    ZDeviceForceDanteSetupDialog& dialog = *ZDeviceForceDanteSetupDialog::ZgetInstance();
    // Starts on the first tab, so that the click below is a real tab change and moves the device
    // from the general screen to the Dante network screen.
    dialog.setCurrentTabIndex(0);
    dialog.ZattachDevice(device->device.get());
    ASSERT_NE(show(dialog, 0), nullptr);
    ztest::ZUser user;
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(187)));
    ZDeviceSetupForceDanteNetworkScreen& screen = danteNetworkScreen();
    // The mouse click takes effect through the message loop, so the test pumps messages for up to
    // 3000 ms before looking.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.isShowing(); }, 3000));
    EXPECT_EQ(screen.ZgetAttachedDevice(), device->device.get());
    EXPECT_EQ(ZDeviceForceDanteSetupDialog::C_generalScreen->ZgetAttachedDevice(), nullptr);

    const juce::Image image = ztest::ZTestWindow::Zsnapshot(screen);
    const int w = screen.getWidth();
    ztest::ZexpectPixel(image, {20, screen.sectionTop + 100}, ZGUIConstant::C_dialogScreenBackgroundColour, 8,
                        "Dante network background");
    // Counts clearly red pixels in the band where the explanation is drawn. Asking for more than
    // 20 avoids depending on exact glyph shapes.
    EXPECT_GT(ztest::ZcountPixels(image, {50, 20, w - 100, 50},
                                  [](juce::Colour c) { return c.getRed() > 180 && c.getGreen() < 80 && c.getBlue() < 80; }),
              20)
        << "the red explanation";
    const int frameFloor = ZGUIConstant::C_dialogScreenBackgroundColour.getRed() + 5;
    // A strip five pixels wide and one high, x 48 to 52, crosses the frame's left edge. One pixel
    // lighter than the background is enough, so the line may shift slightly inside the strip.
    EXPECT_GT(ztest::ZcountPixels(image, {48, screen.sectionTop + 90, 5, 1},
                                  [&](juce::Colour c) { return c.getRed() > frameFloor; }),
              0)
        << "the group frame";

    clickOn(user, screen.changeButton);
    ASSERT_TRUE(screen.editing);
    typeInto(user, screen.ipEditor, "192.168.5.77");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0);
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(231));
        clickOn(user, screen.applyButton);
    }
    const ZZorvanNetworkConfig* config = device->proxy.ZlastNetworkConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(address(config->danteIPAddress[0]), "192.168.5.77");
    clickOn(user, dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(screen.ZgetAttachedDevice(), nullptr);
    // The dialog outlives the test, so the first tab is selected again for whoever uses it next.
    dialog.setCurrentTabIndex(0);
}

TEST(ZDeviceWithDanteSetupDialog, EightTabsWithTheDanteTabsOnTheDialogsDetailObject)
{
    ZDeviceWithDanteSetupDialog& dialog = *ZDeviceWithDanteSetupDialog::ZgetInstance();
    // This model has a screen of its own, which takes index 3 here, as in the plain set-up dialog.
    SetupDevice device("ZWP-IO-BT");
    ZPhysicalDevice* physical = device.device.get();
    dialog.ZsetupDevice(physical);
    ASSERT_EQ(dialog.getNumTabs(), 8);
    const juce::StringArray expected = {ZLabelText::ZgetLabelText(214), ZLabelText::ZgetLabelText(215),
                                        ZLabelText::ZgetLabelText(674), ZLabelText::ZgetLabelText(962),
                                        ZLabelText::ZgetLabelText(186), ZLabelText::ZgetLabelText(187),
                                        ZLabelText::ZgetLabelText(354), ZLabelText::ZgetLabelText(190)};
    EXPECT_EQ(dialog.getTabNames(), expected);
    ASSERT_NE(dialog.ZgetModelScreen("ZWP-IO-BT"), nullptr);
    EXPECT_EQ(dialog.ZgetScreen(3), dialog.ZgetModelScreen("ZWP-IO-BT"));
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_generalScreen->ZgetAttachedDevice(), physical);
    // Kept only to compare with what the Dante screens hold. It is never dereferenced, which
    // matters because the object is gone after Done.
    ZDanteConnectionDetailDevice* first = dialog.ZgetDanteDetail();
    ASSERT_NE(first, nullptr);

    // The "Dante" tab by mouse in the real window.
    ASSERT_NE(show(dialog, 0), nullptr);
    ztest::ZUser user;
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(186)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog.getCurrentTabIndex() == 4; }, 3000));
    // Going from a device tab to a Dante tab releases the physical device from the general screen
    // and hands the detail object to the Dante screen.
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_generalScreen->ZgetAttachedDevice(), nullptr);
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_danteGeneralScreen->ZgetAttachedDetail(), first);
    // Without full control: the Dante name is fixed and the module is not reset from here.
    ZDanteDeviceSetupGeneralScreen& danteGeneral = *ZDeviceWithDanteSetupDialog::C_danteGeneralScreen;
    EXPECT_TRUE(danteGeneral.nameEditor.isVisible());
    EXPECT_FALSE(danteGeneral.modifyButton.isVisible());
    EXPECT_FALSE(danteGeneral.softResetButton.isVisible());
    EXPECT_GT(ztest::ZcountPixels(ztest::ZTestWindow::Zsnapshot(danteGeneral),
                                  {danteGeneral.getWidth() - 170, 30, 100, 20},
                                  [](juce::Colour c) { return c.getRed() > 180 && c.getGreen() < 80 && c.getBlue() < 80; }),
              10)
        << "\"Fixed Dante Name.\" in red";
    // Moving between two Dante tabs passes on the same detail object: tab 4 lets go of it and tab
    // 7 takes it.
    dialog.setCurrentTabIndex(7);
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_danteGeneralScreen->ZgetAttachedDetail(), nullptr);
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_danteChannelScreen->ZgetAttachedDetail(), first);

    // "Done" on a Dante tab: that screen lets go before the object goes.
    clickOn(user, dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_danteChannelScreen->ZgetAttachedDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetDanteDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    // Both the screens and the dialog itself must have stopped listening, or the device would
    // still hold a listener here.
    EXPECT_EQ(physical->ZgetNumStatusListeners(), 0);
    dialog.setCurrentTabIndex(5); // no device: nothing attaches
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_danteNetworkScreen->ZgetAttachedDetail(), nullptr);
}

TEST(ZDeviceWithDanteSetupDialog, ASecondSetUpReplacesTheDetailObjectAndADestroyedDeviceReachesNoScreen)
{
    ZDeviceWithDanteSetupDialog& dialog = *ZDeviceWithDanteSetupDialog::ZgetInstance();
    auto device = std::make_unique<SetupDevice>();
    dialog.ZsetupDevice(device->device.get());
    dialog.setCurrentTabIndex(5);
    ZDanteConnectionDetailDevice* first = dialog.ZgetDanteDetail();
    ASSERT_EQ(ZDeviceWithDanteSetupDialog::C_danteNetworkScreen->ZgetAttachedDetail(), first);

    // Setting up again while a Dante tab is open must detach that screen first, because the detail
    // object it holds is being replaced.
    dialog.ZsetupDevice(device->device.get());
    // Only checked for null: a new object may get the address of the old one, so comparing it with
    // first would prove nothing.
    EXPECT_NE(dialog.ZgetDanteDetail(), nullptr);
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_danteNetworkScreen->ZgetAttachedDetail(), nullptr);
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_generalScreen->ZgetAttachedDevice(), device->device.get());
    // The default test device has no screen of its own, so index 3 falls back to the resource
    // screen.
    EXPECT_EQ(dialog.ZgetScreen(3), ZDeviceWithDanteSetupDialog::C_resourceScreen);

    device.reset();
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_generalScreen->ZgetAttachedDevice(), nullptr);
    // Tab 0 is current after the set-up, so this order makes each step a real tab change,
    // including the return to 0 at the end.
    for (int tab : {1, 2, 3, 0})
    {
        dialog.setCurrentTabIndex(tab);
        EXPECT_EQ(dialog.ZgetScreen(tab)->ZgetAttachedDevice(), nullptr) << tab;
    }
    dialog.setCurrentTabIndex(4);
    EXPECT_EQ(ZDeviceWithDanteSetupDialog::C_danteGeneralScreen->ZgetAttachedDetail(), nullptr);
    // Done must still discard the detail object although the device has already gone.
    click(dialog.doneButton);
    EXPECT_EQ(dialog.ZgetDanteDetail(), nullptr);
}
