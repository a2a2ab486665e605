#include "ZDialogTestSupport.h"
#include "ZSetupTestDevices.h"
#include "ZVarnelloProxyTestSupport.h"

#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "app/dialogs/ZNetworkInterfaceSelectionDialog.h"
#include "core/ZSystemSetting.h"
#include "network/varnello/ZVarnelloCPUMessage.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

using namespace zdialogs;

namespace
{
ZDeviceSetupNetworkScreen& networkScreen()
{
    return *ZDeviceSetupDialog::C_networkScreen;
}

// Opens the control network section for editing and types the addresses.
void edit(ZDeviceSetupNetworkScreen& screen, const juce::String& ip, const juce::String& mask,
          const juce::String& gateway, bool dhcp = false)
{
    screen.buttonClicked(&screen.changeNetworkButton);
    screen.ipEditor.setText(ip);
    screen.maskEditor.setText(mask);
    screen.gatewayEditor.setText(gateway);
    screen.dhcpToggle.setToggleState(dhcp, juce::dontSendNotification);
}
} // namespace

TEST(ZDeviceSetupNetworkScreen, SectionsFollowTheModelsCapabilities)
{
    struct Case
    {
        bool netTest, clock;
        int timeTop, testTop, height;
    };
    const Case cases[] = {{true, true, 200, 415, 665}, {true, false, 0, 200, 450}, {false, false, 0, 0, 200}};
    ZDeviceSetupNetworkScreen& screen = networkScreen();
    for (const auto& c : cases)
    {
        SetupDevice device("VD-440", true, c.netTest, c.clock);
        screen.ZactivateScreen(device.device.get());
        EXPECT_EQ(screen.getHeight(), c.height);
        EXPECT_EQ(screen.networkTop, 10);
        if (c.clock)
        {
            EXPECT_EQ(screen.timeTop, c.timeTop);
        }
        if (c.netTest)
        {
            EXPECT_EQ(screen.testTop, c.testTop);
        }
        EXPECT_EQ(screen.tcpTestButton.isVisible(), c.netTest);
        EXPECT_EQ(screen.ipEditor.getText(), "192.168.1.20");
        EXPECT_FALSE(screen.ipEditor.isEnabled());
        screen.ZdeActivateScreen();
    }
    // Without network set-up the change button is off and says why; the next device has no such note.
    SetupDevice fixed("VD-440", false);
    screen.ZactivateScreen(fixed.device.get());
    EXPECT_FALSE(screen.changeNetworkButton.isEnabled());
    EXPECT_EQ(screen.changeNetworkButton.getTooltip(), ZTooltips::ZgetTooltip(177));
    SetupDevice open;
    screen.ZactivateScreen(open.device.get());
    EXPECT_TRUE(screen.changeNetworkButton.isEnabled());
    EXPECT_TRUE(screen.changeNetworkButton.getTooltip().isEmpty());
    EXPECT_EQ(fixed.device->ZgetNumStatusListeners(), 0);
    // Not of the Varnello family: nothing shown, 10 pixels high.
    ZPhysicalDevice other(nullptr);
    screen.ZactivateScreen(&other);
    EXPECT_EQ(screen.getHeight(), 10);
    EXPECT_FALSE(screen.ipEditor.isVisible());
    screen.ZdeActivateScreen();
}

TEST(ZDeviceSetupNetworkScreen, ApplySendsTheAddressesOrShowsTheAddressWarnings)
{
    struct Case
    {
        const char* name;
        const char* ip;
        const char* mask;
        const char* gateway;
        bool dhcp;
        ZPromptKind box;
        juce::String text;   // what the box says
        bool sent;           // command 5 queued
        bool stillEditing;   // apply and cancel still shown
        const char* ipShown; // the IP box afterwards
    };
    const Case cases[] = {
        {"bad IP", "10.0.0", "255.0.0.0", "10.0.0.1", false, ZPromptKind::warning, ZLiteral::ZgetLiteral(53), false,
         false, "192.168.1.20"},
        {"bad mask", "10.0.0.2", "255.0.x.0", "10.0.0.1", false, ZPromptKind::warning, ZLiteral::ZgetLiteral(53), false,
         false, "10.0.0.2"},
        {"zero address", "0.0.0.0", "255.255.255.0", "192.168.1.1", false, ZPromptKind::warning,
         ZLiteral::ZgetLiteral(351), false, true, "0.0.0.0"},
        {"other segment", "192.168.1.10", "255.255.255.0", "192.168.2.1", false, ZPromptKind::warning,
         ZLiteral::ZgetLiteral(352), false, true, "192.168.1.10"},
        {"valid", "10.1.2.3", "255.255.0.0", "10.1.0.1", false, ZPromptKind::info, ZLiteral::ZgetLiteral(54), true,
         false, "10.1.2.3"},
        {"DHCP skips the address checks", "0.0.0.0", "0.0.0.0", "0.0.0.0", true, ZPromptKind::info,
         ZLiteral::ZgetLiteral(54), true, false, "0.0.0.0"},
    };
    ZDeviceSetupNetworkScreen& screen = networkScreen();
    for (const auto& c : cases)
    {
        SetupDevice device;
        screen.ZactivateScreen(device.device.get());
        edit(screen, c.ip, c.mask, c.gateway, c.dhcp);
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(c.box, 0, c.text);
            screen.buttonClicked(&screen.applyButton);
        }
        EXPECT_EQ(device.proxy.Zcount(ZVarnelloDeviceProxy::C_commandSetNetwork), c.sent ? 1 : 0) << c.name;
        EXPECT_EQ(screen.applyButton.isVisible(), c.stillEditing) << c.name;
        EXPECT_EQ(screen.networkEditing, c.stillEditing) << c.name;
        EXPECT_EQ(screen.ipEditor.getText(), c.ipShown) << c.name;
        if (c.sent)
        {
            const ZZorvanNetworkConfig* config = device.proxy.ZlastNetworkConfig();
            ASSERT_NE(config, nullptr);
            EXPECT_EQ(ZUtility::ZconvertIpAddressToString(config->deviceIPAddress), c.ip);
            EXPECT_EQ(ZUtility::ZconvertIpAddressToString(config->deviceSubnetMask), c.mask);
            EXPECT_EQ(config->deviceDHCP, c.dhcp);
        }
        screen.ZdeActivateScreen();
    }

    // A refused request: message 55, and the device's values come back.
    SetupDevice refusing;
    refusing.proxy.answer = false;
    screen.ZactivateScreen(refusing.device.get());
    edit(screen, "10.1.2.3", "255.255.0.0", "10.1.0.1");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(55));
        screen.buttonClicked(&screen.applyButton);
    }
    EXPECT_EQ(screen.ipEditor.getText(), "192.168.1.20");
    EXPECT_FALSE(screen.networkEditing);

    // Return in an address box checks that box alone; Cancel reloads without sending.
    edit(screen, "10.1.2.3", "255.255.0.0", "10.1.0.1");
    screen.gatewayEditor.setText("10.1.0");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        screen.textEditorReturnKeyPressed(screen.gatewayEditor);
    }
    EXPECT_EQ(screen.gatewayEditor.getText(), "192.168.1.1");
    screen.buttonClicked(&screen.cancelButton);
    EXPECT_EQ(screen.ipEditor.getText(), "192.168.1.20");
    EXPECT_EQ(refusing.proxy.commands.size(), 1u);
    screen.ZdeActivateScreen();
}

TEST(ZDeviceSetupNetworkScreen, TheStatisticsRunNeedsAnInterfaceChoiceAndClosingTheChoiceIsNoChoice)
{
    ResultRecorder recorder;
    const juce::StringArray saved = ZSystemSetting::C_Singleton.interfaceAddresses;
    ZDeviceSetupNetworkScreen& screen = networkScreen();
    SetupDevice device("VD-440", true, true);
    screen.ZactivateScreen(device.device.get());
    const juce::String start = ZLabelText::ZgetLabelText(770) + ZLabelText::ZgetLabelText(772);
    const juce::String stop = ZLabelText::ZgetLabelText(771) + ZLabelText::ZgetLabelText(772);
    auto& dialog = *ZNetworkInterfaceSelectionDialog::ZgetInstance();

    // No interface: nothing happens.
    ZSystemSetting::C_Singleton.interfaceAddresses.clear();
    screen.buttonClicked(&screen.statisticsButton);
    EXPECT_EQ(screen.statisticsButton.getButtonText(), start);
    EXPECT_FALSE(dialog.isShowing());

    // Two: the choice is asked; closing its window is no choice.
    ZSystemSetting::C_Singleton.interfaceAddresses = {"10.0.0.5", "192.168.1.2"};
    screen.buttonClicked(&screen.statisticsButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog.isShowing(); }, 3000));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, ZLiteral::ZgetLiteral(365));
        pressClose(dialog);
        ASSERT_TRUE(closed(dialog));
    }
    EXPECT_EQ(screen.statisticsButton.getButtonText(), start);
    EXPECT_EQ(device.proxy.Zcount(ZVarnelloDeviceProxy::C_commandLoopTestStart), 0);

    // The second address chosen: the run starts there.
    screen.buttonClicked(&screen.statisticsButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog.isShowing(); }, 3000));
    ZNetworkInterfaceSelectionDialog::C_networkScreen->choiceBox.setSelectedId(2);
    click(dialog.okButton);
    ASSERT_TRUE(closed(dialog));
    ASSERT_EQ(device.proxy.Zcount(ZVarnelloDeviceProxy::C_commandLoopTestStart), 1);
    EXPECT_EQ(device.proxy.commands.back().second[0].toString(), "192.168.1.2");
    EXPECT_EQ(screen.statisticsButton.getButtonText(), stop);
    screen.buttonClicked(&screen.statisticsButton);
    EXPECT_EQ(device.proxy.Zcount(ZVarnelloDeviceProxy::C_commandLoopTestStop), 1);
    EXPECT_EQ(screen.statisticsButton.getButtonText(), start);
    const std::vector<std::pair<int, int>> expected{{1, 0}, {1, 2}};
    EXPECT_EQ(recorder.results, expected);
    screen.ZdeActivateScreen();
    ZSystemSetting::C_Singleton.interfaceAddresses = saved;
}

TEST(ZNetworkInterfaceSelectionDialog, ItemsKeepTheirPositionsAndARefillForgetsTheOldOnes)
{
    ResultRecorder recorder;
    auto& dialog = *ZNetworkInterfaceSelectionDialog::ZgetInstance();
    auto& box = ZNetworkInterfaceSelectionDialog::C_networkScreen->choiceBox;
    ZNetworkInterfaceSelectionDialog::ZsetSelectionStringArray("Pick", {"", "192.168.1.20"});
    EXPECT_EQ(box.getNumItems(), 1);
    EXPECT_EQ(box.getSelectedId(), 2);
    EXPECT_EQ(ZNetworkInterfaceSelectionDialog::C_networkScreen->promptLabel.getText(), "Pick");
    show(dialog, 1, false);
    click(dialog.okButton);
    ASSERT_TRUE(closed(dialog));
    ZNetworkInterfaceSelectionDialog::ZsetSelectionStringArray("Pick", {"10.0.0.5", "192.168.1.20", "172.16.0.1"});
    ZNetworkInterfaceSelectionDialog::ZsetSelectionStringArray("Pick", {"10.0.0.5"});
    EXPECT_EQ(box.getNumItems(), 1);
    EXPECT_EQ(box.getSelectedId(), 1);
    const std::vector<std::pair<int, int>> expected{{1, 2}};
    EXPECT_EQ(recorder.results, expected);
}

// The whole road to a device on loopback: Apply queues command 5 and the device receives its
// network set-up request.
class NetworkApplyToPeer : public zvarnelloproxy::VarnelloProxyFixture
{
};

TEST_F(NetworkApplyToPeer, TheDeviceReceivesItsNewAddressing)
{
    ZVarnelloDSPDeviceProxy* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    ZVarnelloDSPPhysicalDevice device(proxy);
    ZDeviceSetupNetworkScreen& screen = networkScreen();
    screen.ZactivateScreen(&device);
    edit(screen, "127.0.0.3", "255.0.0.0", "127.0.0.1");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(54));
        screen.buttonClicked(&screen.applyButton);
    }
    EXPECT_TRUE(zvarnelloproxy::eventually(
        [&]
        {
            std::lock_guard<std::mutex> guard(peer.lock);
            return std::find(peer.commands.begin(), peer.commands.end(), (juce::uint16) ZVARNELLO_CPU_SET_NETWORK) !=
                   peer.commands.end();
        }));
    screen.ZdeActivateScreen();
}
