// The VA232 gateway set-up dialog against a loopback gateway: the network and serial pages put
// their settings on the wire (command 22) or refuse them, the general page's name checks, the
// dialog lets go of a destroyed device, and a person opens it from the gateway's tile.
#include "ZProjectDialogsTestSupport.h"
#include "ZVA232TestGateway.h"
#include "gui/views/ZNVTileTestSupport.h"

#include "app/ZNVTileDialogs.h"
#include "app/va232/ZVA232DeviceSetupDialog.h"
#include "core/ZUtility.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/va232/ZNVVA232DeviceGUIComponent.h"
#include "network/transport/ZNetworkSeams.h"
#include "proxy/va232/ZVA232PhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/va232/ZVA232DeviceProxyManager.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "proxy/va232/ZVA232Family.h"

#include <cstring>

using namespace zdialogs;

namespace
{
// The key is the MAC read with its first byte highest. A reply whose last byte is 0x57 therefore
// gives C_otherID, one above this.
constexpr juce::uint64 C_gatewayID = 0x001EC0123456ull; // the reply's MAC

// The fields of a configuration the gateway received.
struct Sent
{
    int mode, baud, parameters, targetPort, port;
    juce::String target, ip, gateway, mask;
};

juce::String reversed(const std::vector<unsigned char>& b, size_t at)
{
    const unsigned char a[4] = {b[at + 3], b[at + 2], b[at + 1], b[at]};
    return ZUtility::ZconvertIpAddressToString(a);
}

// Reads a configuration by its fixed offsets and needs the full 40 bytes, which configurations()
// checks beforehand. Numbers have their low byte first: port 5002 arrives as 0x8A, 0x13, and 138 +
// 19 * 256 = 5002. The values stand in the order of Sent's members, so the two have to change
// together.
Sent decode(const std::vector<unsigned char>& b)
{
    return {b[28],
            b[29] | (b[30] << 8) | (b[31] << 16),
            b[32],
            b[16] | (b[17] << 8),
            b[22] | (b[23] << 8),
            reversed(b, 12),
            reversed(b, 18),
            reversed(b, 24),
            reversed(b, 36)};
}

// Runs the gateway service against a loopback gateway. SetUp prepares the network and the times
// but starts nothing: a test calls start() itself, so that it can choose what the gateway reports.
class VA232Setup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The environment has to be in place before start() launches the service, which then finds
        // the loopback gateway where it would otherwise broadcast to a real network.
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        // The same address that start() binds the gateway to.
        environment.broadcastPeers = {"127.0.0.5"};
        environment.ports = {{ZVA232Service::C_port, ztest::C_gatewayPort}};
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        ZVA232ServiceTimes times;
        times.pauseMs = 20;
        times.probeIntervalMs = 60000; // one probe at the start, then only the commands'
        ZVA232Family::Zservice()->ZsetTimes(times);
        manager = ZVA232DeviceProxyManager::ZgetInstance();
        ASSERT_NE(manager, nullptr);
    }

    // The gateway answers with the reply; its proxy and physical device are found.
    void start(const ztest::GatewayReply& reply = {})
    {
        // The gateway listens before the service starts. With the next probe a minute away, the
        // one at the start has to find it.
        gateway = std::make_unique<ztest::Gateway>("127.0.0.5", reply);
        ASSERT_TRUE(gateway->bound);
        ASSERT_TRUE(ZVA232Family::Zservice()->ZstartService());
        // Proxy and physical device are kept by two managers, so both are awaited before either
        // pointer is used.
        ASSERT_TRUE(ztest::ZpumpUntil(
            [&]
            {
                return manager->ZgetDeviceProxy(C_gatewayID) != nullptr &&
                       ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(C_gatewayID) != nullptr;
            },
            5000));
        proxy = manager->ZgetDeviceProxy(C_gatewayID);
        // The cast gives null for a physical device of another class, and the next line stops on
        // that.
        device = dynamic_cast<ZVA232PhysicalDevice*>(ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(C_gatewayID));
        ASSERT_NE(device, nullptr);
    }

    // Takes things down from the user's side to the wire: first the dialog lets go of the device,
    // then the queued commands end, the service stops, the proxies go, and the gateway and the
    // network environment come last.
    void TearDown() override
    {
        // The singleton is asked for directly, so a test that never made the dialog does not
        // create it here.
        if (auto* dialog = ZVA232DeviceSetupDialog::C_Singleton.get())
        {
            // A test that failed halfway may have left the window open.
            ZModalDialog::ZabandonDialog(dialog);
            closed(*dialog);
            // The pages were given plain device pointers, some of them directly by the tests; they
            // have to drop these before the devices are removed below.
            for (int i = 0; i < 3; ++i)
                dialog->ZgetScreen(i)->ZdeActivateScreen();
            dialog->ZopenForDevice(nullptr);
        }
        // A command still running would need the service that stops on the next line.
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ZVA232Family::Zservice()->ZstopService();
        // The service outlives the test, so the default times are put back.
        ZVA232Family::Zservice()->ZsetTimes({});
        // Most tests never add the second gateway, hence the check before each removal.
        for (juce::uint64 id : {C_gatewayID, C_otherID})
            if (manager->ZgetDeviceProxy(id) != nullptr)
                manager->zremoveDeviceProxy(id);
        // The physical device goes while messages are pumped. Left over, it would satisfy the wait
        // in the next test's start() at once, with an old pointer.
        ztest::ZpumpUntil([] { return ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(C_gatewayID) == nullptr; },
                          3000);
        gateway.reset();
        ZNetworkEnvironment::ZsetTestEnvironment({});
    }

    // The configurations (not probes) the gateway received so far.
    std::vector<Sent> configurations() const
    {
        std::vector<Sent> found;
        const ztest::GatewayReply reply;
        // A configuration is 40 bytes long and begins with the gateway's MAC. The default reply
        // serves for the comparison, because the tests that pass a reply of their own leave its
        // MAC alone.
        for (const auto& r : gateway->received())
            if (r.bytes.size() == 40 && std::memcmp(r.bytes.data(), reply.mac, 6) == 0)
                found.push_back(decode(r.bytes));
        return found;
    }

    // Waits for the workers; then for the count of configurations to reach n (or to stay there).
    bool configurationsReach(size_t n)
    {
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::ZpumpUntil([&] { return configurations().size() >= n; }, 3000);
        ztest::ZpumpFor(30);
        return configurations().size() == n;
    }

    // A second gateway named so, known to the registry (no wire).
    void addOtherGateway(const juce::String& name)
    {
        // The record is made by changing the last MAC byte of an ordinary reply and decoding its
        // bytes, so it has the form of a real answer. It then goes straight to the proxy manager
        // under the new name.
        ztest::GatewayReply other;
        other.mac[5] = 0x57;
        const auto bytes = other.bytes();
        ZVA232DeviceID record;
        juce::uint64 key = 0;
        ASSERT_TRUE(ZVA232Service::ZdecodeReply(bytes.data(), bytes.size(), record, key));
        ASSERT_EQ(key, C_otherID);
        record.deviceName = name;
        manager->ZVA232DeviceInfoReceived(key, &record, true);
        // The physical device appears through the message loop, so messages are pumped until it is
        // there.
        ztest::ZpumpUntil([] { return ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(C_otherID) != nullptr; });
    }

    static constexpr juce::uint64 C_otherID = 0x001EC0123457ull;
    // The manager is a singleton, and proxy and device belong to their managers; the fixture owns
    // the gateway alone. Proxy and device are null until start() has run.
    ZVA232DeviceProxyManager* manager = nullptr;
    std::unique_ptr<ztest::Gateway> gateway;
    ZDeviceProxy* proxy = nullptr;
    ZVA232PhysicalDevice* device = nullptr;
};

// ZgetInstance makes the dialog when there is none yet, and the static page pointer is read after
// that. The two functions below do the same for their pages.
ZVA232DeviceSetupNetworkScreen& networkScreen()
{
    ZVA232DeviceSetupDialog::ZgetInstance();
    return *ZVA232DeviceSetupDialog::C_networkScreen;
}

ZVA232DeviceSetupSerialScreen& serialScreen()
{
    ZVA232DeviceSetupDialog::ZgetInstance();
    return *ZVA232DeviceSetupDialog::C_serialScreen;
}

ZVA232DeviceSetupGeneralScreen& generalScreen()
{
    ZVA232DeviceSetupDialog::ZgetInstance();
    return *ZVA232DeviceSetupDialog::C_generalScreen;
}
} // namespace

TEST_F(VA232Setup, TheNetworkPageSendsItsSettingsOrRefusesABadField)
{
    // A failed ASSERT inside start() returns from start() only. This wrapper ends the test too,
    // which would otherwise go on with a null device.
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case
    {
        const char* name;
        const char* ip;
        const char* port;
        const char* mask;
        const char* gateway;
        int message;          // 54 sent, 53 a refused field
        const char* ipShown;  // afterwards
        const char* portShown;
        const char* gatewayShown;
        // The port expected on the wire, or -1 when the page must send nothing.
        int sentPort;
    };
    // The refused ports 0 and 65536 lie just outside the range 1 to 65535. "8080x" is taken by its
    // leading digits, so 8080 is sent while the box keeps the typed text. In the last case the
    // address is refused first: it goes back to the reported one, and the bad gateway text stays
    // unmentioned.
    const Case cases[] = {
        {"valid", "192.168.1.20", "4660", "255.255.255.0", "192.168.1.1", 54, "192.168.1.20", "4660", "192.168.1.1",
         4660},
        {"a port followed by a letter", "127.0.0.5", "8080x", "255.255.255.0", "127.0.0.254", 54, "127.0.0.5", "8080x",
         "127.0.0.254", 8080},
        {"port 0", "127.0.0.5", "0", "255.255.255.0", "127.0.0.254", 53, "127.0.0.5", "5001", "127.0.0.254", -1},
        {"port 65536", "127.0.0.5", "65536", "255.255.255.0", "127.0.0.254", 53, "127.0.0.5", "5001", "127.0.0.254",
         -1},
        {"no digits", "127.0.0.5", "port", "255.255.255.0", "127.0.0.254", 53, "127.0.0.5", "5001", "127.0.0.254", -1},
        {"three parts", "10.0.0", "5001", "255.255.255.0", "127.0.0.254", 53, "127.0.0.5", "5001", "127.0.0.254", -1},
        {"bad address and gateway: only the address is told", "10.0.0.300", "5001", "255.255.255.0", "gate", 53,
         "127.0.0.5", "5001", "gate", -1},
    };
    auto& screen = networkScreen();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Activation fills the page from the device again. Each case expects the reported network
        // values here, even after a case that sent others.
        screen.ZactivateScreen(device);
        ASSERT_TRUE(screen.groupShown);
        EXPECT_EQ(screen.ipEditor.getText(), "127.0.0.5");
        EXPECT_EQ(screen.portEditor.getText(), "5001");
        EXPECT_EQ(screen.gatewayEditor.getText(), "127.0.0.254");
        EXPECT_TRUE(screen.changeButton.isEnabled());
        const size_t before = configurations().size();
        // The handlers are called directly, so this test needs no window.
        screen.buttonClicked(&screen.changeButton);
        screen.ipEditor.setText(c.ip);
        screen.portEditor.setText(c.port);
        screen.maskEditor.setText(c.mask);
        screen.gatewayEditor.setText(c.gateway);
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(c.message == 54 ? ZPromptKind::info : ZPromptKind::warning, 0,
                             ZLiteral::ZgetLiteral(c.message));
            screen.buttonClicked(&screen.applyButton);
        }
        // The edit ends whether the settings were sent or refused; a refused field is not left
        // open for another try.
        EXPECT_FALSE(screen.editing);
        EXPECT_TRUE(screen.changeButton.isVisible());
        EXPECT_FALSE(screen.applyButton.isVisible());
        EXPECT_FALSE(screen.ipEditor.isEnabled());
        EXPECT_EQ(screen.ipEditor.getText(), c.ipShown);
        EXPECT_EQ(screen.portEditor.getText(), c.portShown);
        EXPECT_EQ(screen.gatewayEditor.getText(), c.gatewayShown);
        const bool sent = c.sentPort >= 0;
        // For a refused case n is the old count, so the check proves that nothing was sent.
        ASSERT_TRUE(configurationsReach(before + (sent ? 1 : 0)));
        if (sent)
        {
            const Sent s = configurations().back();
            EXPECT_EQ(s.ip, c.ip);
            EXPECT_EQ(s.port, c.sentPort);
            EXPECT_EQ(s.mask, c.mask);
            EXPECT_EQ(s.gateway, c.gateway);
            // The serial side travels as the gateway reported it.
            EXPECT_EQ(s.mode, 1);
            EXPECT_EQ(s.baud, 115200);
            EXPECT_EQ(s.target, "10.0.0.7");
            EXPECT_EQ(s.targetPort, 4001);
        }
        screen.ZdeActivateScreen();
        // Leaving the page drops its working copy of the identity, so the next activation starts
        // from the device again.
        EXPECT_EQ(screen.ZgetIdentityCopy(), nullptr);
    }
    // The broadcast address is worked out for the new address and mask.
    const size_t sentBefore = configurations().size();
    screen.ZactivateScreen(device);
    screen.buttonClicked(&screen.changeButton);
    screen.ipEditor.setText("192.168.1.20");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(54));
        screen.buttonClicked(&screen.applyButton);
    }
    ASSERT_NE(screen.ZgetIdentityCopy(), nullptr);
    EXPECT_EQ(screen.ZgetIdentityCopy()->deviceBroadcastAddressString, "192.168.1.255");
    ASSERT_TRUE(configurationsReach(sentBefore + 1));

    // Return checks the field alone and neither sends nor ends the edit; a device change while
    // editing leaves the typed text.
    const size_t before = configurations().size();
    screen.buttonClicked(&screen.changeButton);
    screen.portEditor.setText("9");
    // A port of 9 is valid, so Return passes without a message and no prompter is set up.
    screen.textEditorReturnKeyPressed(screen.portEditor);
    // Two parts do not make a mask; Return warns and puts the former value back.
    screen.maskEditor.setText("255.0");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(53));
        screen.textEditorReturnKeyPressed(screen.maskEditor);
    }
    EXPECT_EQ(screen.maskEditor.getText(), "255.255.255.0");
    // Called by hand as the notice of a device change. A refresh during an edit would overwrite
    // the "9" with the reported port.
    screen.changeListenerCallback(nullptr);
    EXPECT_EQ(screen.portEditor.getText(), "9");
    EXPECT_TRUE(screen.editing);
    screen.buttonClicked(&screen.cancelButton);
    EXPECT_EQ(screen.portEditor.getText(), "5001");
    // Neither the two Returns nor Cancel may have sent anything since "before" was counted.
    EXPECT_TRUE(configurationsReach(before));
    screen.ZdeActivateScreen();
}

TEST_F(VA232Setup, TheSerialPageSendsTheLineAndTheTargetOnlyInTheTargetMode)
{
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case
    {
        const char* name;
        // List ids are one above the value they stand for, because a JUCE ComboBox uses 0 for
        // "nothing selected": mode id 2 is sent as 1, and baud id 9601 as 9600.
        int modeID, baudID, dataID, stopID, parityID;
        const char* targetIP;
        const char* targetPort;
        int message;
        // The line settings joined in one byte, each id less one and then added up: the first case
        // gives (3 - 1) + (5 - 1) + (25 - 1) = 30, the target mode case 3 + 0 + 0 = 3. A -1 marks
        // a case that sends nothing.
        int parameters;
        const char* sentTarget;
        int sentPort;
        const char* targetShown;
    };
    const Case cases[] = {
        {"serial mode: no target whatever the hidden fields hold", 4, 9601, 3, 5, 25, "10.1.1.1", "80", 54, 30,
         "0.0.0.0", 0, "10.1.1.1"},
        {"target mode", 2, 57601, 4, 1, 1, "10.0.0.9", "4002", 54, 3, "10.0.0.9", 4002, "10.0.0.9"},
        {"target port 0", 2, 9601, 4, 1, 1, "10.0.0.9", "0", 53, -1, "", 0, "10.0.0.9"},
        {"bad target address: the gateway's own address comes back", 2, 9601, 4, 1, 1, "1.2.3", "4001", 53, -1, "", 0,
         "127.0.0.5"},
    };
    auto& screen = serialScreen();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        screen.ZactivateScreen(device);
        // As reported: target mode, 115200, 8N1, the target shown.
        EXPECT_EQ(screen.modeList.getSelectedId(), 2);
        EXPECT_EQ(screen.baudList.getSelectedId(), 115201);
        EXPECT_EQ(screen.dataSizeList.getSelectedId(), 4);
        EXPECT_EQ(screen.getHeight(), 420);
        EXPECT_TRUE(screen.targetGroupShown);
        EXPECT_EQ(screen.buttonRow, 355);
        EXPECT_FALSE(screen.modeList.isEnabled());
        const size_t before = configurations().size();
        screen.buttonClicked(&screen.modifyButton);
        // Sent synchronously, so the page's handler has shown or hidden the target group before
        // the next line looks. The other lists are set without a notice, as nothing in the layout
        // is expected to follow them.
        screen.modeList.setSelectedId(c.modeID, juce::sendNotificationSync);
        EXPECT_EQ(screen.targetGroupShown, c.modeID == 2);
        // Hiding the target group moves the buttons up by 90, from 355 to 265.
        EXPECT_EQ(screen.buttonRow, c.modeID == 2 ? 355 : 265);
        screen.baudList.setSelectedId(c.baudID, juce::dontSendNotification);
        screen.dataSizeList.setSelectedId(c.dataID, juce::dontSendNotification);
        screen.stopBitList.setSelectedId(c.stopID, juce::dontSendNotification);
        screen.parityList.setSelectedId(c.parityID, juce::dontSendNotification);
        screen.targetIPEditor.setText(c.targetIP);
        screen.targetPortEditor.setText(c.targetPort);
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(c.message == 54 ? ZPromptKind::info : ZPromptKind::warning, 0,
                             ZLiteral::ZgetLiteral(c.message));
            screen.buttonClicked(&screen.applyButton);
        }
        EXPECT_FALSE(screen.editing);
        EXPECT_TRUE(screen.modifyButton.isVisible());
        EXPECT_FALSE(screen.baudList.isEnabled());
        EXPECT_EQ(screen.targetIPEditor.getText(), c.targetShown);
        const bool sent = c.parameters >= 0;
        // As on the network page, a refused case waits for the old count and so shows that nothing
        // went out.
        ASSERT_TRUE(configurationsReach(before + (sent ? 1 : 0)));
        if (sent)
        {
            const Sent s = configurations().back();
            EXPECT_EQ(s.mode, c.modeID - 1);
            EXPECT_EQ(s.baud, c.baudID - 1);
            EXPECT_EQ(s.parameters, c.parameters);
            EXPECT_EQ(s.target, c.sentTarget);
            EXPECT_EQ(s.targetPort, c.sentPort);
            // The network side travels as the gateway reported it.
            EXPECT_EQ(s.ip, "127.0.0.5");
            EXPECT_EQ(s.port, 5001);
            // The gateway's next answer carries the new line back into the page.
            ASSERT_TRUE(ztest::ZpumpUntil(
                [&]
                {
                    return ZVA232GatewayView::Zread(device).baudRate == c.baudID - 1 &&
                           ZVA232GatewayView::Zread(device).mode == c.modeID - 1;
                },
                3000));
            // Back to the reported start for the next case.
            screen.buttonClicked(&screen.modifyButton);
            // The gateway keeps the line it was sent and reports it from then on. Without this
            // second Apply the next case would fail its first checks for mode 2 and 115200 baud.
            screen.modeList.setSelectedId(2, juce::sendNotificationSync);
            screen.baudList.setSelectedId(115201, juce::dontSendNotification);
            screen.dataSizeList.setSelectedId(4, juce::dontSendNotification);
            screen.stopBitList.setSelectedId(1, juce::dontSendNotification);
            screen.parityList.setSelectedId(1, juce::dontSendNotification);
            screen.targetIPEditor.setText("10.0.0.7");
            screen.targetPortEditor.setText("4001");
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(54));
            screen.buttonClicked(&screen.applyButton);
            // Waiting for the baud rate is enough: both cases that send have moved it away from
            // 115200, so seeing that value again means the gateway answered after the second
            // Apply.
            ASSERT_TRUE(ztest::ZpumpUntil([&] { return ZVA232GatewayView::Zread(device).baudRate == 115200; }, 3000));
        }
        screen.ZdeActivateScreen();
    }
}

TEST_F(VA232Setup, ValuesNoListOffersAreShownUnselectedAndNeverSent)
{
    ztest::GatewayReply odd;
    // The list ids used for modes in the test above are 2 and 4, that is 1 and 3 on the wire; the
    // value 2 lies between them and has no entry.
    odd.mode = 2;
    odd.baud = 4800;
    // The low part 3 is a data size the list knows, under the id 4. The 16 would need the parity
    // id 17, which the list lacks, so one byte gives one selected and one unselected list.
    odd.parameter = 3 | 16;
    ASSERT_NO_FATAL_FAILURE(start(odd));
    auto& screen = serialScreen();
    screen.ZactivateScreen(device);
    // 0 is the ComboBox's "nothing selected": an unknown value is left open and not replaced by a
    // near one.
    EXPECT_EQ(screen.modeList.getSelectedId(), 0);
    EXPECT_EQ(screen.baudList.getSelectedId(), 0);
    EXPECT_EQ(screen.parityList.getSelectedId(), 0);
    EXPECT_EQ(screen.dataSizeList.getSelectedId(), 4);
    EXPECT_FALSE(screen.targetGroupShown) << "an unknown mode hides the target";
    const size_t before = configurations().size();
    screen.buttonClicked(&screen.modifyButton);
    {
        ztest::ZScriptedPrompter prompter;
        // With values missing, Apply ends the edit with message 55, an info box and not the
        // warning used for a bad field.
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(55));
        screen.buttonClicked(&screen.applyButton);
    }
    EXPECT_FALSE(screen.editing);
    EXPECT_TRUE(configurationsReach(before));
    screen.ZdeActivateScreen();

    // A gateway device whose proxy holds no gateway identity: the neutral values, and Apply on
    // either page sends nothing.
    ZDeviceProxy plain(std::make_unique<ZDeviceID>());
    // Pages of an offline gateway keep their change buttons disabled, so the proxy is set online
    // for the edits below.
    plain.ZsetDeviceOnlineStatus(true);
    // Declared after its proxy and therefore destroyed before it. The pages are deactivated before
    // either goes, so they keep no pointer to these locals.
    ZVA232PhysicalDevice bare(&plain);
    screen.ZactivateScreen(&bare);
    EXPECT_EQ(screen.modeList.getSelectedId(), 2);
    EXPECT_EQ(screen.baudList.getSelectedId(), 601);
    EXPECT_EQ(screen.dataSizeList.getSelectedId(), 4);
    EXPECT_EQ(screen.stopBitList.getSelectedId(), 1);
    EXPECT_EQ(screen.parityList.getSelectedId(), 1);
    EXPECT_EQ(screen.targetIPEditor.getText(), "0.0.0.0");
    EXPECT_EQ(screen.targetPortEditor.getText(), "0");
    screen.buttonClicked(&screen.modifyButton);
    // A valid new port, to make sure that the lacking identity is what holds the message back and
    // not an unchanged field.
    screen.targetPortEditor.setText("4001");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(55));
        screen.buttonClicked(&screen.applyButton);
    }
    screen.ZdeActivateScreen();
    auto& network = networkScreen();
    network.ZactivateScreen(&bare);
    EXPECT_EQ(network.portEditor.getText(), "0");
    network.buttonClicked(&network.changeButton);
    network.portEditor.setText("4001");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(55));
        network.buttonClicked(&network.applyButton);
    }
    network.ZdeActivateScreen();
    // The count still dates from the start of this test, so it covers all three Apply clicks.
    EXPECT_TRUE(configurationsReach(before));
    plain.ZsetDeviceOnlineStatus(false);
}

TEST_F(VA232Setup, NamesAreCheckedAndARenameThatSendsNothingShowsTheStoredName)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(addOtherGateway("Line 2"));
    const juce::String stored = ZVA232GatewayView::Zread(device).name;
    ASSERT_EQ(stored, "VA232-E");
    // Each of these letters takes two bytes in UTF-8, so 32 of them are 64 bytes. The name passes
    // below and fails with one more letter, which shows that the limit counts characters and not
    // bytes.
    const juce::String thirtyTwo = juce::String::repeatedString(juce::String::fromUTF8("\xc3\xa9"), 32);
    struct Case
    {
        juce::String typed;
        ZPromptKind box;
        int message;
    };
    const Case cases[] = {
        {stored, ZPromptKind::warning, 101},
        {"   ", ZPromptKind::warning, 51},
        {thirtyTwo + "e", ZPromptKind::warning, 51},
        {"Line 2", ZPromptKind::warning, 52},
        // Passing every check: the question, whatever its answer.
        {"line 2", ZPromptKind::yesNo, 103},
        {thirtyTwo, ZPromptKind::yesNo, 103},
    };
    auto& screen = generalScreen();
    // Activated once for all cases: each of them ends with the stored name back in the box and the
    // edit closed, ready for the next.
    screen.ZactivateScreen(device);
    EXPECT_EQ(screen.getHeight(), 190);
    EXPECT_TRUE(screen.modifyButton.isEnabled());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // One button does both jobs: the first click opens the edit and changes its caption, the
        // second one below submits the name.
        screen.buttonClicked(&screen.modifyButton);
        EXPECT_TRUE(screen.editing);
        EXPECT_EQ(screen.modifyButton.getButtonText(), ZLabelText::ZgetLabelText(225));
        EXPECT_TRUE(screen.cancelButton.isVisible());
        screen.nameEditor.setText(c.typed);
        {
            ztest::ZScriptedPrompter prompter;
            prompter.Zexpect(c.box, 0, ZLiteral::ZgetLiteral(c.message));
            screen.buttonClicked(&screen.modifyButton);
            if (c.box == ZPromptKind::yesNo)
            {
                // The question is put together from literal 103, the typed name in quotes and
                // literal 36.
                EXPECT_EQ(prompter.seen.back().text,
                          ZLiteral::ZgetLiteral(103) + "\"" + c.typed + "\"" + ZLiteral::ZgetLiteral(36));
            }
        }
        EXPECT_FALSE(screen.editing);
        // The stored name returns even after the question, as the box follows the device and not
        // the typing.
        EXPECT_EQ(screen.nameEditor.getText(), stored);
        EXPECT_FALSE(screen.nameEditor.isEnabled());
        EXPECT_EQ(screen.modifyButton.getButtonText(), ZLabelText::ZgetLabelText(220));
        EXPECT_FALSE(screen.cancelButton.isVisible());
    }
    EXPECT_EQ(ZVA232GatewayView::Zread(device).name, stored);
    screen.ZdeActivateScreen();

    // An offline gateway cannot start a change.
    proxy->ZsetDeviceOnlineStatus(false);
    // Gives the notice of the status change time to be delivered before the pages read the device
    // again.
    ztest::ZpumpFor(20);
    screen.ZactivateScreen(device);
    EXPECT_FALSE(screen.modifyButton.isEnabled());
    networkScreen().ZactivateScreen(device);
    EXPECT_FALSE(networkScreen().changeButton.isEnabled());
    serialScreen().ZactivateScreen(device);
    EXPECT_FALSE(serialScreen().modifyButton.isEnabled());
    // The three pages are of different classes, so they are cast to their common base to stand in
    // one list.
    for (ZDeviceSetupScreen* s : {(ZDeviceSetupScreen*) &screen, (ZDeviceSetupScreen*) &networkScreen(),
                                  (ZDeviceSetupScreen*) &serialScreen()})
        s->ZdeActivateScreen();
}

TEST_F(VA232Setup, ADestroyedOrForeignDeviceReachesNoPage)
{
    ASSERT_NO_FATAL_FAILURE(start());
    auto& dialog = *ZVA232DeviceSetupDialog::ZgetInstance();
    // A second physical device on the same proxy. The test can destroy it at will, while the one
    // kept by the manager stays whole.
    auto own = std::make_unique<ZVA232PhysicalDevice>(proxy);
    dialog.setCurrentTabIndex(0);
    dialog.ZopenForDevice(own.get());
    for (int tab : {0, 1, 2})
    {
        dialog.setCurrentTabIndex(tab);
        // The device is attached to the page of the current tab and to no other; changing the tab
        // moves it along.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dialog.ZgetScreen(i)->ZgetAttachedDevice() == own.get(), i == tab) << tab << " " << i;
    }
    // Destroyed while the serial page, the last one of the loop, still shows it.
    own.reset();
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    // Walking the tabs again shows that the dialog does not hand the dead pointer to a page
    // activated later.
    for (int tab : {0, 1, 2})
    {
        dialog.setCurrentTabIndex(tab);
        EXPECT_EQ(dialog.ZgetScreen(tab)->ZgetAttachedDevice(), nullptr) << tab;
    }
    EXPECT_EQ(ZVA232DeviceSetupDialog::C_serialScreen->ZgetIdentityCopy(), nullptr);

    // A device of another class opens the dialog with nothing bound, also after a gateway.
    dialog.ZopenForDevice(device);
    // The loop above left the third tab current, so the serial page is the one that gets the
    // device.
    EXPECT_EQ(dialog.ZgetScreen(2)->ZgetAttachedDevice(), device);
    // An object of the base class on the very same proxy: its own class decides, not the proxy
    // behind it.
    ZPhysicalDevice other(proxy);
    dialog.ZopenForDevice(&other);
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.ZgetScreen(i)->ZgetAttachedDevice(), nullptr) << i;
}

// A person right-clicks the gateway's tile, chooses "Device Setup...", walks the tabs, changes the
// port and the baud rate, and leaves with "Done".
TEST_F(VA232Setup, APersonOpensTheDialogFromTheTileChangesSettingsAndLeavesWithDone)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ZNVTileDialogs dialogs;
    ResultRecorder recorder;
    ztest::ZTestWindow window;
    ZNVVA232DeviceGUIComponent tile(device);
    tile.ZobjectInitialize();
    tile.ZsetComponentSize(320, 160);
    tile.setBounds(10, 10, 320, 160);
    window.canvas.addAndMakeVisible(tile);
    ztest::ZUser user;
    // The dialog opens on the tab last used; this person last left it on "General".
    ZVA232DeviceSetupDialog::ZgetInstance()->setCurrentTabIndex(0);

    ASSERT_TRUE(ztest::ZchooseTileItem(window, tile, 3));
    // The dialog may not exist at the first polls, so the pointer is checked before isShowing() is
    // asked.
    ASSERT_TRUE(ztest::ZpumpUntil(
        [] { return ZVA232DeviceSetupDialog::C_Singleton != nullptr && ZVA232DeviceSetupDialog::C_Singleton->isShowing(); }));
    auto& dialog = *ZVA232DeviceSetupDialog::C_Singleton;
    EXPECT_EQ(windowOf(dialog)->getName(), ZLabelText::ZgetLabelText(216));
    EXPECT_EQ(dialog.getTabNames().joinIntoString("|"), ZLabelText::ZgetLabelText(214) + "|" +
                                                            ZLabelText::ZgetLabelText(215) + "|" +
                                                            ZLabelText::ZgetLabelText(605));
    EXPECT_EQ(dialog.getCurrentTabIndex(), 0);
    EXPECT_EQ(ZVA232DeviceSetupDialog::C_generalScreen->ZgetAttachedDevice(), device);

    const auto background = ZGUIConstant::C_dialogScreenBackgroundColour;
    const auto disabled = ZGUIConstant::C_fieldDisabledColour;
    const auto enabled = ZGUIConstant::C_fieldEnabledColour;
    // Compares the red channel alone, with a wide tolerance, which allows for the blending of a
    // thin line with its background.
    const auto groupLine = [](juce::Colour c)
    { return std::abs((int) c.getRed() - (int) ZGUIConstant::C_dialogScreenGroupBoxColour.getRed()) < 24; };
    // A field's colour, read near its right end (its text is short and left-aligned).
    const auto fieldColour = [](juce::Component& screen, juce::Component& field)
    {
        const auto image = ztest::ZTestWindow::Zsnapshot(screen);
        // Six pixels inside the right edge, to stay clear of the field's own border.
        const auto at = field.getBounds().getCentre().withX(field.getRight() - 6);
        return image.getPixelAt(at.x, at.y);
    };
    const auto near = [](juce::Colour a, juce::Colour b)
    {
        return std::abs((int) a.getRed() - (int) b.getRed()) < 12 && std::abs((int) a.getGreen() - (int) b.getGreen()) < 12 &&
               std::abs((int) a.getBlue() - (int) b.getBlue()) < 12;
    };

    // General: the name group and the identity group, the name read-only.
    auto& general = *ZVA232DeviceSetupDialog::C_generalScreen;
    {
        const auto image = ztest::ZTestWindow::Zsnapshot(general);
        ztest::ZexpectPixel(image, {20, 40}, background, 6, "va232-general-background");
        // The strip is 4 pixels wide and 50 high and lies across the group's left edge. An upright
        // line can colour about one pixel in each row, so more than 20 hits mean a line and not a
        // stray pixel. The other frame checks work the same way with longer strips.
        EXPECT_GT(ztest::ZcountPixels(image, {48, 12, 4, 50}, groupLine), 20) << "the name group's frame";
        EXPECT_GT(ztest::ZcountPixels(image, {48, 77, 4, 100}, groupLine), 50) << "the identity group's frame";
        EXPECT_TRUE(near(fieldColour(general, general.nameEditor), disabled));
        EXPECT_TRUE(general.modifyButton.isShowing());
        EXPECT_FALSE(general.cancelButton.isShowing());
    }
    // Modify opens the name; Cancel closes it again.
    zproject::clickOn(user, general.modifyButton);
    EXPECT_TRUE(near(fieldColour(general, general.nameEditor), enabled));
    EXPECT_TRUE(general.cancelButton.isShowing());
    EXPECT_EQ(general.modifyButton.getButtonText(), ZLabelText::ZgetLabelText(225));
    zproject::clickOn(user, general.cancelButton);
    EXPECT_TRUE(near(fieldColour(general, general.nameEditor), disabled));
    EXPECT_FALSE(general.cancelButton.isShowing());
    EXPECT_EQ(general.nameEditor.getText(), "VA232-E");

    // Network by its tab: the values, read-only; Change opens them; a new port goes on the wire.
    auto& network = *ZVA232DeviceSetupDialog::C_networkScreen;
    user.ZclickCentre(*dialog.getTabbedButtonBar().getTabButton(1));
    // The page gets the device through the tab change, so the test waits for that before it reads
    // the fields.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return network.ZgetAttachedDevice() == device; }));
    EXPECT_EQ(general.ZgetAttachedDevice(), nullptr);
    EXPECT_EQ(network.portEditor.getText(), "5001");
    {
        const auto image = ztest::ZTestWindow::Zsnapshot(network);
        ztest::ZexpectPixel(image, {20, 40}, background, 6, "va232-network-background");
        EXPECT_GT(ztest::ZcountPixels(image, {48, 12, 4, 150}, groupLine), 100) << "the network group's frame";
        for (auto* field : {&network.ipEditor, &network.portEditor, &network.maskEditor, &network.gatewayEditor})
            EXPECT_TRUE(near(fieldColour(network, *field), disabled));
    }
    zproject::clickOn(user, network.changeButton);
    EXPECT_TRUE(near(fieldColour(network, network.portEditor), enabled));
    EXPECT_TRUE(network.applyButton.isShowing());
    // Counted before both changes of this test; the network page brings the count to before + 1
    // and the serial page to before + 2.
    const size_t before = configurations().size();
    // typeInto selects the old port first, so 5002 replaces 5001 and is not added to it.
    zproject::typeInto(user, network.portEditor, "5002");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(54));
        zproject::clickOn(user, network.applyButton);
    }
    ASSERT_TRUE(configurationsReach(before + 1));
    EXPECT_EQ(configurations().back().port, 5002);
    EXPECT_TRUE(network.changeButton.isShowing());

    // Serial Interface: three groups in the target mode; 9600 chosen from its list.
    auto& serial = *ZVA232DeviceSetupDialog::C_serialScreen;
    user.ZclickCentre(*dialog.getTabbedButtonBar().getTabButton(2));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return serial.ZgetAttachedDevice() == device; }));
    EXPECT_EQ(network.ZgetAttachedDevice(), nullptr);
    {
        const auto image = ztest::ZTestWindow::Zsnapshot(serial);
        ztest::ZexpectPixel(image, {20, 40}, background, 6, "va232-serial-background");
        EXPECT_GT(ztest::ZcountPixels(image, {48, 127, 4, 130}, groupLine), 80) << "the serial group's frame";
        EXPECT_GT(ztest::ZcountPixels(image, {48, 267, 4, 80}, groupLine), 50) << "the target group's frame";
        EXPECT_TRUE(near(fieldColour(serial, serial.targetPortEditor), disabled));
        EXPECT_TRUE(serial.targetIPEditor.isShowing());
    }
    zproject::clickOn(user, serial.modifyButton);
    EXPECT_TRUE(serial.applyButton.isShowing());
    EXPECT_TRUE(near(fieldColour(serial, serial.targetPortEditor), enabled));
    ASSERT_TRUE(chooseInList(user, serial.baudList, "9600"));
    // The choice may arrive after the menu has closed, hence the wait; 9601 is the id for 9600.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return serial.baudList.getSelectedId() == 9601; }));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(54));
        zproject::clickOn(user, serial.applyButton);
    }
    ASSERT_TRUE(configurationsReach(before + 2));
    EXPECT_EQ(configurations().back().baud, 9600);
    // Mode 1 is the reported target mode, which a change of the baud rate must not touch.
    EXPECT_EQ(configurations().back().mode, 1);

    // Done: every page lets go, the window closes and reports nothing.
    zproject::clickOn(user, dialog.doneButton);
    // The checks below hold once the window has closed, so the test waits for that first.
    ASSERT_TRUE(closed(dialog));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.ZgetScreen(i)->ZgetAttachedDevice(), nullptr) << i;
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    // No page is active after closing. This is the dialog's own index, a different method from the
    // getCurrentTabIndex used above.
    EXPECT_EQ(dialog.ZgetCurrentTabIndex(), -1);
    EXPECT_TRUE(recorder.results.empty());
    // The tile is a local that the canvas knows by pointer, so it is taken out before either is
    // destroyed.
    window.canvas.removeChildComponent(&tile);
}
