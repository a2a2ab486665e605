#include "ZDialogTestSupport.h"
#include "ZSetupDialogPeerTest.h"
#include "ZSetupTestDevices.h"
#include "ZVarnelloProxyTestSupport.h"

#include "app/dialogs/ZDeviceSetupNetworkScreen.h"
#include "app/dialogs/ZNetworkInterfaceSelectionDialog.h"
#include "core/ZSystemSetting.h"
#include "gui/foundation/ZGUIConstant.h"
#include "network/varnello/ZVarnelloCPUMessage.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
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

// The DNS and time-zone section in the real set-up dialog, used by mouse and keys: against a
// loopback Tolmar processor (its clock, what Apply sends it, a device that never answers) and
// against a recording Varnello device (the DNS field and the refused request).
namespace
{
class ClockSection : public SetupDialogPeerTest
{
protected:
    ClockSection() : SetupDialogPeerTest(640, 820)
    {
        definition.setNetwork = true;
        definition.netTest = true;
        definition.checkClock = true;
    }

    void TearDown() override
    {
        closeSetupDialog();
        processor.reset();
        proxy.reset();
        SetupDialogPeerTest::TearDown();
    }

    // The loopback device as a processor reporting the zone rule and network-time flag.
    void makeProcessor(const juce::String& rule, bool ntp)
    {
        closeSetupDialog();
        processor.reset();
        proxy.reset();
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->deviceID = device.deviceID;
        identity->deviceIPAddressString = device.deviceIPAddressString;
        identity->deviceControlPort = device.deviceControlPort;
        identity->deviceUpdatePort = device.deviceUpdatePort;
        identity->deviceModelName = "TolmarDSP";
        identity->deviceTimeZone = rule;
        identity->deviceNTPEnabled = ntp;
        proxy = std::make_unique<ZTolmarDSPDeviceProxy>(std::move(identity));
        proxy->ZobjectInitialize();
        proxy->ZsetDeviceDefinitionCache(&definition);
        proxy->ZsetProxyOnlineStatus(true);
        processor = std::make_unique<ZTolmarDSPPhysicalDevice>(proxy.get());
    }

    // Opens the dialog for the device and clicks the "Network" tab.
    void openNetworkTab(ZPhysicalDevice* physical)
    {
        auto& dialog = *ZDeviceSetupDialog::ZgetInstance();
        dialog.ZsetupDevice(physical);
        ASSERT_NE(show(dialog, 0), nullptr);
        ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(215)));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog.getCurrentTabIndex() == 1; }, 3000));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen().changeTimeButton.isShowing(); }, 3000));
    }

    static ZDeviceSetupNetworkScreen& screen() { return *ZDeviceSetupDialog::C_networkScreen; }

    void press(juce::Button& button)
    {
        ASSERT_TRUE(button.isShowing());
        user.ZclickCentre(button);
        ztest::ZpumpFor(30);
    }

    int countRequests(const juce::String& part) const
    {
        int n = 0;
        for (const auto& r : peer->requests())
            n += r.contains(part) ? 1 : 0;
        return n;
    }

    // Red pixels where the clock line is drawn.
    int redInClockLine()
    {
        auto& s = screen();
        const juce::Image image = s.createComponentSnapshot(s.getLocalBounds());
        return ztest::ZcountPixels(image, {195, s.timeTop + 20, s.getWidth() - 265, 20},
                                   [](juce::Colour c) { return c.getRed() > 180 && c.getGreen() < 90 && c.getBlue() < 90; });
    }

    ZTolmarDeviceDefinition definition;
    std::unique_ptr<ZTolmarDSPDeviceProxy> proxy;
    std::unique_ptr<ZTolmarDSPPhysicalDevice> processor;
};

juce::String clockTextAt(juce::int64 millis)
{
    return juce::Time(millis).formatted(ZUtility::C_timeFormat);
}
} // namespace

TEST_F(ClockSection, TheDevicesZoneIsShownAndApplySendsItBack)
{
    struct Case
    {
        const char* rule;       // what the device reports
        bool ntp;
        const char* zoneShown;  // the time-zone box
        bool daylight;
        bool customEditable;    // in editing
    };
    const Case cases[] = {
        {"MST+07:00:00", true, "(UTC-07:00) Arizona", false, false},
        // Two rows share this rule: the first of them is shown.
        {"PST+08:00:00PDT+07:00:00", false, "(UTC-08:00) Baja California", true, false},
        {"", false, "Custom TimeZone", false, true},
        // Not in the table: kept as the custom rule, so Apply gives the device its own rule back.
        {"XYZ-3", true, "Custom TimeZone", false, true},
    };
    for (const auto& c : cases)
    {
        makeProcessor(c.rule, c.ntp);
        openNetworkTab(processor.get());
        auto& s = screen();
        EXPECT_EQ(s.timeZoneBox.getText(), c.zoneShown) << c.rule;
        EXPECT_EQ(s.customZoneEditor.getText(), c.rule) << c.rule;
        EXPECT_EQ(s.daylightToggle.getToggleState(), c.daylight) << c.rule;
        EXPECT_EQ(s.networkTimeToggle.getToggleState(), c.ntp) << c.rule;
        EXPECT_FALSE(s.timeZoneBox.isEnabled());
        EXPECT_FALSE(s.customZoneEditor.isEnabled());
        // A Tolmar-family device has its DNS field in the control network section.
        EXPECT_FALSE(s.timeDnsEditor.isVisible());

        press(s.changeTimeButton);
        EXPECT_TRUE(s.timeZoneBox.isEnabled()) << c.rule;
        EXPECT_TRUE(s.networkTimeToggle.isEnabled()) << c.rule;
        EXPECT_EQ(s.customZoneEditor.isEnabled(), c.customEditable) << c.rule;
        EXPECT_FALSE(s.daylightToggle.isEnabled());
        EXPECT_FALSE(s.tcpTestButton.isEnabled());
        const int zonesBefore = countRequests("/Sys/TimeZone");
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(486));
            press(s.timeApplyButton);
        }
        settle();
        EXPECT_EQ(countRequests("/Sys/TimeZone"), zonesBefore + 1) << c.rule;
        EXPECT_EQ(peer->value("/Sys/TimeZone"), c.rule) << c.rule;
        EXPECT_EQ(peer->value("/Sys/NTPEnable"), c.ntp ? "1" : "0") << c.rule;
        EXPECT_EQ(countRequests("/Sys/DNSIp"), 0) << c.rule;
        EXPECT_TRUE(s.changeTimeButton.isShowing());
        EXPECT_FALSE(s.timeApplyButton.isVisible());
        EXPECT_TRUE(s.tcpTestButton.isEnabled());
    }
}

TEST_F(ClockSection, AChosenZoneBecomesTheCustomRuleAndCancelSendsNothing)
{
    makeProcessor("", false);
    openNetworkTab(processor.get());
    auto& s = screen();
    press(s.changeTimeButton);
    ASSERT_TRUE(chooseInList(user, s.timeZoneBox, "(UTC-09:00) Alaska"));
    EXPECT_EQ(s.customZoneEditor.getText(), "AKST+09:00:00AKDT+08:00:00");
    EXPECT_TRUE(s.daylightToggle.getToggleState());
    EXPECT_FALSE(s.customZoneEditor.isEnabled());
    // The custom row keeps the fixed zone's rule as its text and becomes editable.
    ASSERT_TRUE(chooseInList(user, s.timeZoneBox, "Custom TimeZone"));
    EXPECT_EQ(s.customZoneEditor.getText(), "AKST+09:00:00AKDT+08:00:00");
    EXPECT_TRUE(s.customZoneEditor.isEnabled());
    EXPECT_FALSE(s.daylightToggle.getToggleState());
    retype(s.customZoneEditor, "EST+05:00:00");
    press(s.networkTimeToggle);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(486));
        press(s.timeApplyButton);
    }
    settle();
    EXPECT_EQ(peer->value("/Sys/TimeZone"), "EST+05:00:00");
    EXPECT_EQ(peer->value("/Sys/NTPEnable"), "1");

    // Cancel puts the device's values back and sends nothing.
    const int before = countRequests("/Sys/TimeZone");
    press(s.changeTimeButton);
    ASSERT_TRUE(chooseInList(user, s.timeZoneBox, "(UTC-07:00) Arizona"));
    press(s.timeCancelButton);
    settle();
    EXPECT_EQ(s.timeZoneBox.getText(), "Custom TimeZone");
    EXPECT_EQ(s.customZoneEditor.getText(), "");
    EXPECT_FALSE(s.timeZoneBox.isEnabled());
    EXPECT_EQ(countRequests("/Sys/TimeZone"), before);
}

// The screen judges the device's clock against this machine's clock at each look (30 s either
// way): each case's clock is set from the clock at its start, and the out-of-step ones are far
// outside that window, so a slow test run moves no case across it.
TEST_F(ClockSection, TheDeviceClockIsReadEverySecondAndRedWhenOutOfStep)
{
    struct Case
    {
        juce::int64 offsetMs;
        bool inStep;
    };
    const Case cases[] = {{0, true}, {-600000, false}, {600000, false}};
    makeProcessor("", false);
    peer->setValue("/Sys/Clock", clockTextAt(juce::Time::currentTimeMillis()));
    openNetworkTab(processor.get());
    for (const auto& c : cases)
    {
        const juce::String reported = clockTextAt(juce::Time::currentTimeMillis() + c.offsetMs);
        peer->setValue("/Sys/Clock", reported);
        bool inStep = false;
        // The limit bounds a hang only; for the in-step case it stays well inside the 30 s window.
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen().ZgetClockLine(inStep).startsWith(reported); }, 20000))
            << reported;
        ztest::ZpumpFor(50);
        EXPECT_EQ(inStep, c.inStep) << c.offsetMs;
        const juce::String expected =
            c.inStep ? reported : reported + " (" + ZTooltips::ZgetTooltip(31) + ")";
        EXPECT_EQ(screen().ZgetClockLine(inStep), expected);
        if (c.inStep)
            EXPECT_EQ(redInClockLine(), 0) << c.offsetMs;
        else
            EXPECT_GT(redInClockLine(), 20) << c.offsetMs;
    }
    // Structure: the section's box, its caption and its disabled fields.
    auto& s = screen();
    const juce::Image image = s.createComponentSnapshot(s.getLocalBounds());
    ztest::ZexpectPixel(image, {30, s.timeTop + 100}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "time background");
    ztest::ZexpectPixel(image, s.customZoneEditor.getBounds().getCentre().translated(40, 0),
                        ZGUIConstant::C_fieldDisabledColour, 8, "custom zone field");
    EXPECT_GT(ztest::ZcountPixels(image, {49, s.timeTop + 20, 3, 150},
                                  [](juce::Colour c) { return c != ZGUIConstant::C_dialogScreenBackgroundColour; }),
              100)
        << "time group box";
    ztest::ZsavePNG(image, "network_tab_clock");
}

TEST_F(ClockSection, ASilentDeviceNeverFreezesTheTabNorGathersClockReads)
{
    makeProcessor("MST+07:00:00", false);
    peer->silent = true;
    openNetworkTab(processor.get());
    auto& s = screen();
    // Several seconds of ticks: the window keeps answering, and at most one read waits at a time.
    juce::int64 longestGap = 0;
    int mostInFlight = 0;
    const auto end = juce::Time::currentTimeMillis() + 3500;
    juce::int64 last = juce::Time::currentTimeMillis();
    while (juce::Time::currentTimeMillis() < end)
    {
        ztest::ZpumpFor(10);
        const juce::int64 t = juce::Time::currentTimeMillis();
        longestGap = std::max(longestGap, t - last);
        last = t;
        mostInFlight = std::max(mostInFlight, proxy->ZgetCommandsInFlight());
    }
    // A read waited for on this thread would hold it for the whole reply budget (1.5 s).
    EXPECT_LT(longestGap, 1000);
    EXPECT_LE(mostInFlight, 1);
    EXPECT_LE(countRequests("Clock"), 3);
    bool inStep = true;
    EXPECT_EQ(s.ZgetClockLine(inStep), " (" + ZTooltips::ZgetTooltip(31) + ")");
    EXPECT_FALSE(inStep);
    // The section still takes the person's clicks at once.
    press(s.changeTimeButton);
    EXPECT_TRUE(s.timeCancelButton.isShowing());
    press(s.timeCancelButton);
    EXPECT_TRUE(s.changeTimeButton.isShowing());
    peer->silent = false;
}

TEST_F(ClockSection, TheDNSFieldOfOtherDevicesIsCheckedAndSentBeforeTheZone)
{
    SetupDevice varnello("VD-440", true, true, true);
    {
        auto* identity = varnello.proxy.ZgetVarnelloDeviceID();
        const unsigned char dns[4] = {8, 8, 4, 4};
        std::memcpy(identity->deviceDNSIP, dns, 4);
        identity->deviceTimeZone = "MST+07:00:00";
    }
    openNetworkTab(varnello.device.get());
    auto& s = screen();
    EXPECT_TRUE(s.timeDnsEditor.isShowing());
    EXPECT_EQ(s.timeDnsEditor.getText(), "8.8.4.4");
    EXPECT_FALSE(s.timeDnsEditor.isEnabled());

    // Return on a bad address: the warning, then the device's address again.
    press(s.changeTimeButton);
    // Editable now (the keyboard focus it is given can be taken back by a late focus event of the
    // window closed before, so the field is clicked before typing).
    EXPECT_TRUE(s.timeDnsEditor.isEnabled());
    retype(s.timeDnsEditor, "10.0.0");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        ztest::ZpumpFor(50);
    }
    EXPECT_EQ(s.timeDnsEditor.getText(), "8.8.4.4");

    // A good address: the DNS request, then the zone.
    retype(s.timeDnsEditor, "9.9.9.9");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(486));
        press(s.timeApplyButton);
    }
    ASSERT_EQ(varnello.proxy.commands.size(), 2u);
    EXPECT_EQ(varnello.proxy.commands[0].first, ZVarnelloDeviceProxy::C_commandSetDNS);
    EXPECT_EQ((juce::int64) varnello.proxy.commands[0].second[0], (juce::int64) 0x09090909);
    EXPECT_EQ(varnello.proxy.commands[1].first, ZVarnelloDeviceProxy::C_commandSetTimeZone);
    EXPECT_EQ(varnello.proxy.commands[1].second[1].toString(), "MST+07:00:00");

    // A bad address on Apply: the warning, nothing sent, editing ends.
    press(s.changeTimeButton);
    retype(s.timeDnsEditor, "1.2.3");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        press(s.timeApplyButton);
    }
    EXPECT_EQ(varnello.proxy.commands.size(), 2u);
    EXPECT_FALSE(s.timeEditing);
    EXPECT_EQ(s.timeDnsEditor.getText(), "8.8.4.4");

    // A refused DNS request: message 55, the zone is not sent and the section is reloaded.
    varnello.proxy.answer = false;
    press(s.changeTimeButton);
    retype(s.timeDnsEditor, "9.9.9.9");
    ASSERT_TRUE(chooseInList(user, s.timeZoneBox, "(UTC-09:00) Alaska"));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(55));
        press(s.timeApplyButton);
    }
    EXPECT_EQ(varnello.proxy.Zcount(ZVarnelloDeviceProxy::C_commandSetTimeZone), 1);
    EXPECT_EQ(s.timeDnsEditor.getText(), "8.8.4.4");
    EXPECT_EQ(s.timeZoneBox.getText(), "(UTC-07:00) Arizona");
    closeSetupDialog();
}
