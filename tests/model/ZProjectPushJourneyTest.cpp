// A project's device built through the model's mutators, compiled and pushed through the real
// physical device and proxy to the loopback peer: what the peer holds, the ready status the
// physical device shows (3 while loading, then 1) and the "b" letters on the message thread;
// an unchanged push sends nothing again; a refused step fails with its line and nothing after.
#include "ZDeviceTestSupport.h"
#include "ZProjectTestSupport.h"
#include "ZVarnelloProxyTestSupport.h"
#include "ZWebPageTestSupport.h"
#include "ids/ZVarnelloPanelConfig.h"
#include "model/devices/ZVarnelloSMDevice.h"
#include "model/devices/ZVarnelloTouchDevice.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"
#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"

#include <algorithm>

using namespace zvarnelloproxy;

namespace
{
constexpr ZorvanObjectID C_siteMasterID = 700070, C_touchID = 700104;
constexpr juce::uint16 C_configLoad = 0x8200, C_imageLoad = 0x8202, C_reset = 1;
constexpr juce::uint16 C_clear = 72, C_reload = 71, C_rename = 11, C_fileInfo = 67, C_fileBegin = 61;

// The proxy's letters as a listener on the message thread sees them, with the physical
// device's ready status when each came.
struct RecordingLetters : juce::ActionListener
{
    RecordingLetters(ZDeviceProxy& p, ZPhysicalDevice& d) : proxy(p), device(d) { proxy.addActionListener(this); }
    ~RecordingLetters() override { proxy.removeActionListener(this); }
    void actionListenerCallback(const juce::String& text) override
    {
        if (text != "b")
            return;
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        ++letters;
    }
    ZDeviceProxy& proxy;
    ZPhysicalDevice& device;
    int letters = 0;
    bool onMessageThread = true;
};

class ProjectPushJourney : public VarnelloProxyFixture
{
protected:
    ProjectPushJourney()
    {
        peerModelName = "VS-700070";
        peerBootID = 0x2060;
    }

    void TearDown() override
    {
        if (device != nullptr)
            device->ZunMapPhysicalDevice();
        project.reset();
        if (proxy != nullptr)
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(proxy);
        VarnelloProxyFixture::TearDown();
    }

    // The unit is discovered, its proxy (of class P) registered, which makes its physical
    // device, and a device of the definition placed in a project and mapped to it.
    template <class P, class Device>
    Device* build(ZorvanObjectID definition, const juce::String& name)
    {
        useDataFolder("site");
        ZVarnelloService::ZsendDeviceInfoRequest();
        P* found = nullptr;
        EXPECT_TRUE(eventually(
            [&]
            {
                found = dynamic_cast<P*>(manager->ZgetDeviceProxy(deviceID()));
                return found != nullptr && found->ZgetReadyStatus() == Z_DEVICE_READY;
            }));
        if (found == nullptr)
            return nullptr;
        proxy = found;
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(proxy);
        unit = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(deviceID());
        project = zproj::newProject();
        auto* placed = zdev::placeDeviceAs<Device>(*project, definition, name, true, false);
        device = placed;
        if (unit == nullptr || placed == nullptr || !placed->ZmapPhysicalDevice((juce::int64) deviceID()))
            return nullptr;
        return placed;
    }

    // A site master with two pages.
    void build()
    {
        auto* site = build<ZVarnelloSMDeviceProxy, ZVarnelloSMDevice>(C_siteMasterID, "Site");
        ASSERT_NE(site, nullptr);
        ASSERT_NE(dynamic_cast<ZVarnelloSMPhysicalDevice*>(unit), nullptr);
        auto* web = site->ZgetWebServerContainer();
        ASSERT_NE(web, nullptr);
        dynamic_cast<ZControlPanelWebContainer*>(web->children[0])->ZsetName("Main Hall");
        auto page = zweb::makePage("Lobby");
        ASSERT_TRUE(web->ZaddChild(page.get()));
        page.release();
    }

    // Compiles and pushes; the physical device's status right after the push (the worker's
    // result reaches it on the message thread only), then waits for the load to end.
    struct Pushed
    {
        bool result = false;
        juce::String message;
        ZorvanDeviceReadyStatus statusAfterPush = Z_DEVICE_NOT_READY;
        int letters = 0;
        bool onMessageThread = false;
    };

    Pushed compileAndPush(ZorvanDSPNetlistModifiedType start = ZORVAN_NETLIST_MODIFIED)
    {
        Pushed p;
        const auto compiled = zdev::compileDevice(*device, project.get(), start);
        EXPECT_TRUE(compiled.result) << compiled.message;
        {
            std::lock_guard<std::mutex> g(peer.lock);
            peer.commands.clear();
        }
        RecordingLetters letters(*proxy, *unit);
        juce::Array<ZPhysicalDevice*> pushed;
        p.result = device->ZpushProjectToPhysicalDevice(pushed, false, true, p.message);
        p.statusAfterPush = unit->ZgetReadyStatus();
        EXPECT_TRUE(eventually(
            [&] { return !proxy->ZisLoading() && unit->ZgetReadyStatus() != Z_DEVICE_NO_CONFIGURATION; }));
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        ztest::pumpMessages();
        p.letters = letters.letters;
        p.onMessageThread = letters.onMessageThread;
        if (p.result)
        {
            EXPECT_EQ(pushed, juce::Array<ZPhysicalDevice*>({unit}));
        }
        return p;
    }

    int count(juce::uint16 command)
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return (int) std::count(peer.commands.begin(), peer.commands.end(), command);
    }

    juce::uint16 lastCommand()
    {
        std::lock_guard<std::mutex> g(peer.lock);
        return peer.commands.empty() ? 0 : peer.commands.back();
    }

    ZDeviceProxy* proxy = nullptr;
    ZPhysicalDevice* unit = nullptr;
    std::unique_ptr<ZProjectContainer> project;
    ZBaseDevice* device = nullptr;
};
} // namespace

TEST_F(ProjectPushJourney, SiteMasterPushReachesTheUnitAndAnUnchangedOneSendsNothingAgain)
{
    ztest::LogCapture log;
    build();
    ASSERT_NE(unit, nullptr);
    const auto first = compileAndPush();
    ASSERT_TRUE(first.result) << first.message << log.text();
    EXPECT_EQ(first.statusAfterPush, Z_DEVICE_NO_CONFIGURATION);
    EXPECT_EQ(unit->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(first.letters, 2); // 3, then 1
    EXPECT_TRUE(first.onMessageThread);

    // The unit holds every file of the compile byte for byte, is renamed and reloaded.
    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder((juce::int64) deviceID());
    const std::pair<const char*, const char*> files[] = {
        {"../conf/project.conf", "project.conf"},
        {"../conf/scheduler.conf", "scheduler.conf"},
        {"index.html", "index.html"},
        {"Main_Hall.html", "Main_Hall.html"},
        {"Lobby.html", "Lobby.html"},
        {"javascript/ZObjectList_1.js", "javascript/ZObjectList_1.js"},
    };
    {
        std::lock_guard<std::mutex> g(peer.lock);
        for (const auto& [target, local] : files)
        {
            ASSERT_TRUE(peer.files.count(target) != 0) << target;
            EXPECT_EQ(peer.files[target], fileBytes(folder.getChildFile(local))) << target;
        }
        EXPECT_EQ(peer.files.count("cgi/ZCommon.php"), 1u);
        EXPECT_EQ(peer.name, "Site");
        EXPECT_EQ(peer.commands.front(), C_clear);
    }
    const int sent = count(C_fileBegin);
    EXPECT_GT(sent, 40);
    EXPECT_EQ(count(C_rename), 1);
    EXPECT_EQ(lastCommand(), C_reload);

    // Compiled and pushed again unchanged: every file asked about, none sent.
    const auto again = compileAndPush();
    ASSERT_TRUE(again.result) << again.message;
    EXPECT_EQ(again.statusAfterPush, Z_DEVICE_NO_CONFIGURATION);
    EXPECT_EQ(unit->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(count(C_fileInfo), sent);
    EXPECT_EQ(count(C_fileBegin), 0);
    EXPECT_EQ(lastCommand(), C_reload);
}

TEST_F(ProjectPushJourney, ARefusedStepFailsThePushWithItsLineAndNothingAfter)
{
    build();
    ASSERT_NE(unit, nullptr);
    struct Case
    {
        juce::uint16 refused;
        const char* line;
        juce::uint16 notAfter;
    };
    const Case cases[] = {
        {C_fileBegin, "error loading files to device!", C_rename},
        {C_rename, "error setting device name!", C_reload},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        {
            std::lock_guard<std::mutex> g(peer.lock);
            peer.files.clear();
            peer.fileHashes.clear();
        }
        peer.Zscript([&](zvarnello::PeerScript& s) { s.failCommand = c.refused; });
        ztest::LogCapture log(ZLOG_ERROR);
        const auto p = compileAndPush();
        EXPECT_TRUE(p.result) << p.message; // handed over; the unit's load fails
        EXPECT_EQ(p.statusAfterPush, Z_DEVICE_NO_CONFIGURATION);
        EXPECT_EQ(unit->ZgetReadyStatus(), Z_DEVICE_READY_CHECK_FAILED);
        EXPECT_TRUE(p.onMessageThread);
        EXPECT_TRUE(log.contains(juce::String("ZVarnelloSMDeviceProxy::zloadDeviceSMConfig: ") + c.line));
        EXPECT_EQ(lastCommand(), c.refused);
        EXPECT_EQ(count(c.notAfter), 0);
        peer.Zscript([](zvarnello::PeerScript& s) { s.failCommand = -1; });
        proxy->ZsetReadyStatus(Z_DEVICE_READY);
        ztest::pumpMessages();
    }
}

namespace
{
class TouchPanelPushJourney : public ProjectPushJourney
{
protected:
    TouchPanelPushJourney()
    {
        peerModelName = "VT-700104";
        peerBootID = 0x2040;
    }
};
} // namespace

TEST_F(TouchPanelPushJourney, TouchPanelPushSendsItsDesignNameAndResetToThePanel)
{
    ztest::LogCapture log;
    auto* touch = build<ZVarnelloTouchDeviceProxy, ZVarnelloTouchDevice>(C_touchID, "Touch");
    ASSERT_NE(touch, nullptr);
    const auto p = compileAndPush(ZORVAN_NETLIST_CONTROL_OVER_IP);
    ASSERT_TRUE(p.result) << p.message << log.text();
    EXPECT_EQ(p.statusAfterPush, Z_DEVICE_NO_CONFIGURATION);
    EXPECT_EQ(unit->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_EQ(p.letters, 2);
    EXPECT_TRUE(p.onMessageThread);
    std::lock_guard<std::mutex> g(peer.lock);
    ASSERT_EQ(peer.panelFiles.count("TouchPanel.xml"), 1u);
    const Bytes& design = peer.panelFiles["TouchPanel.xml"];
    const juce::String text = juce::String::fromUTF8((const char*) design.data(), (int) design.size());
    EXPECT_TRUE(text.contains("VARPANEL_TOUCH_DEVICE")) << text.substring(0, 200);
    // The panel keeps what it was sent as its cached configuration.
    EXPECT_EQ(fileBytes(cacheFile(ZVarnelloPanelConfig::C_cacheFileSuffix)), design);
    EXPECT_EQ(peer.name, "Touch");
    std::vector<juce::uint16> panel;
    for (auto c : peer.commands)
        if (c == C_configLoad || c == C_imageLoad || c == C_rename || c == C_reset)
            panel.push_back(c);
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(panel.front(), C_configLoad);
    EXPECT_EQ(panel.back(), C_reset);
}
