// A project's devices built through the model's mutators, compiled and pushed through the real
// physical devices and proxies to loopback peers: what each peer holds, the ready status the
// physical device shows (3 while loading, then 1) and the "b" letters on the message thread.
// The site master, the Varnello-protocol panels (touch, PC, mini, a console panel, a Tolmar
// control panel), the Tolmar-protocol surfaces (Zwall, Ztouch), a ZWP I/O box and a Raruzoviru
// processor on the HTTPS peer; an unchanged site-master push sends nothing again; a refused
// step fails with its line and nothing after.
#include "ZDeviceTestSupport.h"
#include "ZPanelDeviceTestSupport.h"
#include "ZProjectTestSupport.h"
#include "ZHTTPTestPeer.h"
#include "ZRaruzoviruTestSupport.h"
#include "ZTolmarProxyFixture.h"
#include "ZVarnelloProxyTestSupport.h"
#include "ZWebPageTestSupport.h"
#include "ids/varnello/ZVarnelloMiniPanelConfig.h"
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarZWPIODevice.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "model/varnello/ZVarnelloMiniDevice.h"
#include "model/varnello/ZVarnelloPCDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/devices/ZZwallDevice.h"
#include "model/containers/ZControlPanelKinds.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "model/varnello/ZVarnelloTouchDevice.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "proxy/raruzoviru/ZRaruzoviruDeviceProxyManager.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"
#include "proxy/varnello/ZVarnelloMiniDeviceProxy.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"
#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"
#include "proxy/tolmar/ZTolmarFamily.h"
#include "proxy/varnello/ZVarnelloFamily.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

#include <algorithm>

using namespace zvarnelloproxy;

namespace
{
constexpr ZorvanObjectID C_siteMasterID = 700070;
constexpr juce::uint16 C_configLoad = 0x8200, C_imageLoad = 0x8202, C_reset = 1;
constexpr juce::uint16 C_miniLoad = 57;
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

// Compiles and pushes; the physical device's status right after the push (the worker's
// result reaches it on the message thread only), then waits for the load to end.
struct Pushed
{
    bool result = false;
    juce::String message;
    ZorvanDeviceReadyStatus statusAfterPush = Z_DEVICE_NOT_READY;
    int letters = 0;
    bool onMessageThread = false;

    // Handed over, the unit not ready (3) right after the push and ready (1) at the end, each
    // change told once on the message thread.
    ::testing::AssertionResult loaded(ZPhysicalDevice& unit) const
    {
        if (!result)
            return ::testing::AssertionFailure() << "refused: " << message;
        if (statusAfterPush != Z_DEVICE_NO_CONFIGURATION || unit.ZgetReadyStatus() != Z_DEVICE_READY)
            return ::testing::AssertionFailure()
                   << "status " << (int) statusAfterPush << " then " << (int) unit.ZgetReadyStatus();
        if (letters != 2 || !onMessageThread)
            return ::testing::AssertionFailure() << letters << " letters, on the message thread: " << onMessageThread;
        return ::testing::AssertionSuccess();
    }
};

// A unit's proxy and physical device, and a project's device mapped to the unit.
struct MappedUnit
{
    ZDeviceProxy* proxy = nullptr;
    ZPhysicalDevice* unit = nullptr;
    std::unique_ptr<ZProjectContainer> project;
    ZBaseDevice* placed = nullptr;

    // The proxy's physical device made (unless the unit has one), the device place makes put
    // in a new project and mapped to the unit.
    bool mapInNewProject(juce::uint64 id, const std::function<ZBaseDevice*(ZProjectContainer&)>& place)
    {
        auto* devices = ZPhysicalDeviceManager::ZgetInstance();
        if (devices->ZgetDevice(id) == nullptr)
            devices->ZproxyAddedHandler(proxy);
        unit = devices->ZgetDevice(id);
        project = zproj::newProject();
        placed = place(*project);
        return unit != nullptr && placed != nullptr && placed->ZmapPhysicalDevice((juce::int64) id);
    }

    // beforePush runs after the compile (the peer forgets what it was sent).
    Pushed pushAfterCompile(
        ZorvanDSPNetlistModifiedType start, const std::function<void()>& beforePush = [] {})
    {
        Pushed p;
        const auto compiled = zdev::compileDevice(*placed, project.get(), start);
        EXPECT_TRUE(compiled.result) << compiled.message;
        beforePush();
        RecordingLetters letters(*proxy, *unit);
        juce::Array<ZPhysicalDevice*> pushed;
        p.result = placed->ZpushProjectToPhysicalDevice(pushed, false, true, p.message);
        p.statusAfterPush = unit->ZgetReadyStatus();
        EXPECT_TRUE(
            eventually([&] { return !proxy->ZisLoading() && unit->ZgetReadyStatus() != Z_DEVICE_NO_CONFIGURATION; }));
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

    // Unmaps the device, deletes its project and drops the unit's physical device.
    void forget()
    {
        if (placed != nullptr)
            placed->ZunMapPhysicalDevice();
        project.reset();
        if (proxy != nullptr)
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(proxy);
    }
};

class ProjectPushJourney : public VarnelloProxyFixture, protected MappedUnit
{
protected:
    ProjectPushJourney()
    {
        peerModelName = "VS-700070";
        peerBootID = 0x2060;
    }

    void TearDown() override
    {
        forget();
        VarnelloProxyFixture::TearDown();
    }

    // The unit is discovered, its proxy (isProxy tells its class) registered, which makes its
    // physical device, and the device place makes put in a new project and mapped to it.
    ZBaseDevice* build(const std::function<bool(ZDeviceProxy*)>& isProxy,
                       const std::function<ZBaseDevice*(ZProjectContainer&)>& place)
    {
        ZVarnelloFamily::Zservice()->ZsendDeviceInfoRequest();
        ZDeviceProxy* found = nullptr;
        EXPECT_TRUE(eventually(
            [&]
            {
                found = dynamic_cast<ZDeviceProxy*>(manager->ZgetDeviceProxy(deviceID()));
                return found != nullptr && isProxy(found) && found->ZgetReadyStatus() == Z_DEVICE_READY;
            }));
        if (found == nullptr || !isProxy(found))
            return nullptr;
        proxy = found;
        return mapInNewProject(deviceID(), place) ? placed : nullptr;
    }

    template <class P, class Device>
    Device* build(ZorvanObjectID definition, const juce::String& name)
    {
        return dynamic_cast<Device*>(
            build([](ZDeviceProxy* p) { return dynamic_cast<P*>(p) != nullptr; }, [&](ZProjectContainer& into)
                  { return zdev::placeDeviceAs<Device>(into, definition, name, true, false); }));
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
        ASSERT_TRUE(web->ZaddChild(std::move(page)));
    }

    Pushed compileAndPush(ZorvanDSPNetlistModifiedType start = ZORVAN_NETLIST_MODIFIED)
    {
        return pushAfterCompile(start,
                                [&]
                                {
                                    std::lock_guard<std::mutex> g(peer.lock);
                                    peer.commands.clear();
                                });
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
// A panel on the Varnello protocol: the model the peer plays, the proxy class its discovery
// makes, the device placed (through the model's mutators) and mapped to it, and where the
// peer keeps the design (a named panel file, or the mini panel's schematic store).
struct PanelKind
{
    const char* label;
    const char* model;
    juce::uint16 bootID;
    bool (*isProxy)(ZDeviceProxy*);
    ZBaseDevice* (*place)(ZProjectContainer&);
    const char* heldAs; // null: the mini panel's stores
    const char* tag;
    bool pictures; // each page's picture goes as a panel image by list position
};

template <class P>
bool proxyOf(ZDeviceProxy* p)
{
    return dynamic_cast<P*>(p) != nullptr;
}

template <class Device, ZorvanObjectID definition>
ZBaseDevice* placeAs(ZProjectContainer& project)
{
    return zdev::placeDeviceAs<Device>(project, definition, "Panel", false, false);
}

ZBaseDevice* consoleTouch(ZProjectContainer& project)
{
    return zdev::placeDeviceAs<ZVarConsoleDevice>(project, zdev::firstVarnelloDefinitionOf(Z_COMPILE_VARNELLO_TOUCH),
                                                  "Panel", false, false);
}

constexpr juce::uint32 C_luaDriver = 4500002;

// The page's first control bound to the library's first generic protocol and its second to a
// Lua driver; dials are added while it has fewer than two.
bool bindControls(ZBaseObject* pageObject)
{
    auto* page = dynamic_cast<ZBaseContainer*>(pageObject);
    const auto protocols = ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_PROTOCOL);
    if (page == nullptr || protocols.isEmpty())
        return false;
    while (zpanel::controlsOf(pageObject).size() < 2)
    {
        std::unique_ptr<ZBaseObject> dial(ZBaseObject::ZcreateObject(112000, pageObject, nullptr));
        if (dial == nullptr || !page->ZaddChild(std::move(dial)))
            return false;
    }
    const auto controls = zpanel::controlsOf(pageObject);
    zpanel::bindControl(*controls[0], Z_CONTROL_TYPE_GENERIC, protocols[0]);
    zpanel::bindControl(*controls[1], Z_CONTROL_TYPE_LUA_DRIVER, C_luaDriver);
    return true;
}

// A Tolmar control device with its bound controls.
ZBaseDevice* controlWithDial(ZProjectContainer& project)
{
    auto* device = zpanel::placeDevice<ZTolmarControlDevice>(project, 701012, "Panel");
    return device != nullptr && !device->children.isEmpty() && bindControls(device->children.getFirst()) ? device
                                                                                                         : nullptr;
}

// A Zwall with the library's wall page and its bound controls.
ZBaseDevice* wallWithControls(ZProjectContainer& project)
{
    auto* device =
        zpanel::placeDevice<ZZwallDevice>(project, ZZwallDevice::C_objectID, "Panel", ZWallPanelContainer::C_objectID);
    if (device == nullptr || device->children.isEmpty())
        return nullptr;
    auto* pageObject = device->children.getFirst();
    auto* page = dynamic_cast<ZBaseContainer*>(pageObject);
    if (page == nullptr ||
        (zpanel::controlsOf(pageObject).isEmpty() && !page->ZloadContainerXMLFromResource("ZwallPanel_xml")))
        return nullptr;
    return bindControls(pageObject) ? device : nullptr;
}

const PanelKind C_panels[] = {
    {"Touch", "VT-700104", 0x2040, &proxyOf<ZVarnelloTouchDeviceProxy>, &placeAs<ZVarnelloTouchDevice, 700104>,
     "TouchPanel.xml", "<VARPANEL_TOUCH_DEVICE ", true},
    {"PC", "VP-700100", 0x2050, &proxyOf<ZVarnelloPCDeviceProxy>, &placeAs<ZVarnelloPCDevice, 700100>, "PCPanel.xml",
     "<VARPANEL_PC_DEVICE ", true},
    {"Mini", "VM-700110", 0x2030, &proxyOf<ZVarnelloMiniDeviceProxy>, &placeAs<ZVarnelloMiniDevice, 700110>, nullptr,
     "<VARPANEL_MINI_DEVICE ", false},
    {"ConsoleTouch", "VT-700104", 0x2040, &proxyOf<ZVarnelloTouchDeviceProxy>, &consoleTouch, "TouchPanel.xml",
     "<VARPANEL_TOUCH_DEVICE DEF_ID=\"2", true},
    {"TolmarControl", "TC-701012", 0x3020, &proxyOf<ZTolmarControlDeviceProxy>, &controlWithDial,
     "ControlPanelConfig.xml", "<TOLMAR_CONTROL_DEVICE ", false},
};

class PanelPushJourney : public ProjectPushJourney, public ::testing::WithParamInterface<PanelKind>
{
protected:
    PanelPushJourney()
    {
        peerModelName = GetParam().model;
        peerBootID = GetParam().bootID;
    }
};
} // namespace

TEST_P(PanelPushJourney, PanelPushSendsItsDesignPicturesNameAndReset)
{
    const PanelKind& kind = GetParam();
    ztest::LogCapture log;
    auto* panel = build(kind.isProxy, kind.place);
    ASSERT_NE(panel, nullptr) << log.text();
    std::map<juce::String, Bytes> pictures;
    if (kind.pictures)
        for (int i = 0; i < panel->children.size(); ++i)
            if (auto* page = dynamic_cast<ZControlPanelContainer*>(panel->children[i]))
            {
                page->imgName = "bg" + juce::String(i) + ".png";
                page->imgData = juce::MemoryBlock((size_t) (10 + i), true);
                pictures["PanelImage_" + juce::String(i + 1)] = Bytes((size_t) (10 + i), 0);
            }
    const auto p = compileAndPush(ZORVAN_NETLIST_CONTROL_OVER_IP);
    ASSERT_TRUE(p.loaded(*unit)) << log.text();

    std::lock_guard<std::mutex> g(peer.lock);
    const Bytes design = kind.heldAs != nullptr ? peer.panelFiles[kind.heldAs] : peer.stores[28];
    const juce::String text = juce::String::fromUTF8((const char*) design.data(), (int) design.size());
    EXPECT_TRUE(text.contains(kind.tag)) << text.substring(0, 300);
    // The panel keeps what it was sent as its cached configuration.
    if (kind.heldAs != nullptr)
        EXPECT_EQ(fileBytes(cacheFile(ZVarnelloPanelConfig::C_cacheFileSuffix)), design);
    else
        EXPECT_EQ(fileBytes(cacheFile(ZVarnelloMiniPanelConfig::C_cacheFileSuffix)), peer.stores[C_miniLoad]);
    for (const auto& [file, bytes] : pictures)
    {
        ASSERT_EQ(peer.panelFiles.count(file), 1u) << file;
        EXPECT_EQ(peer.panelFiles[file], bytes) << file;
    }
    EXPECT_EQ(peer.name, "Panel");
    std::vector<juce::uint16> sent;
    for (auto c : peer.commands)
        if (c == C_configLoad || c == C_imageLoad || c == C_miniLoad || c == C_rename || c == C_reset)
            sent.push_back(c);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), kind.heldAs != nullptr ? C_configLoad : C_miniLoad);
    EXPECT_EQ((size_t) std::count(sent.begin(), sent.end(), C_imageLoad), pictures.size());
    EXPECT_EQ(sent.back(), C_reset);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelPushJourney, ::testing::ValuesIn(C_panels),
                         [](const ::testing::TestParamInfo<PanelKind>& info) { return info.param.label; });

namespace
{
// A unit on the Tolmar protocol: the peer plays peerModel; the device place makes is put in a
// new project and mapped to the unit.
class TolmarPushJourney : public ztest::TolmarProxyFixture, protected MappedUnit
{
protected:
    ztest::TolmarTestPeer::Options peerOptions() const override
    {
        auto options = TolmarProxyFixture::peerOptions();
        options.model = peerModel;
        return options;
    }

    void TearDown() override
    {
        forget();
        settle();
        TolmarProxyFixture::TearDown();
    }

    // The unit is discovered and its proxy checked by isProxy; its physical device is made.
    bool build(bool (*isProxy)(ZDeviceProxy*), ZBaseDevice* (*place)(ZProjectContainer&))
    {
        if (ZTolmarFamily::Zservice()->control.ZsendDeviceInfoRequest(&device))
        {
            settle();
            proxy = dynamic_cast<ZDeviceProxy*>(manager->ZgetDeviceProxy(peer->macKey()));
        }
        if (proxy == nullptr || !isProxy(proxy))
            return false;
        EXPECT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_READY; })) << log->text();
        return mapInNewProject(peer->macKey(), place);
    }

    juce::String peerModel;
};

// A control surface on the Tolmar protocol: the model the peer plays, the proxy class its
// discovery makes, the device placed and mapped to it, and the surface's file paths.
struct SurfaceKind
{
    const char* label;
    const char* model;
    bool (*isProxy)(ZDeviceProxy*);
    ZBaseDevice* (*place)(ZProjectContainer&);
    const ZPanelDesignLoad::Paths* paths;
    const char* tag;
};

const SurfaceKind C_surfaces[] = {
    {"Zwall", "ZW-701021", &proxyOf<ZZwallDeviceProxy>, &wallWithControls, &ZZwallDeviceProxy::C_paths,
     "<ZWALL_DEVICE "},
    {"ZtouchControl", "ZT-7", &proxyOf<ZZtouchDeviceProxy>, &controlWithDial, &ZZtouchDeviceProxy::C_paths,
     "<TOLMAR_CONTROL_DEVICE "},
};

class SurfacePushJourney : public TolmarPushJourney, public ::testing::WithParamInterface<SurfaceKind>
{
protected:
    SurfacePushJourney() { peerModel = GetParam().model; }
};
} // namespace

TEST_P(SurfacePushJourney, SurfacePushWritesDesignProtocolsDriversNameAndRuns)
{
    const SurfaceKind& kind = GetParam();
    ASSERT_TRUE(build(kind.isProxy, kind.place)) << log->text();
    const juce::File driver(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(C_luaDriver));
    ASSERT_TRUE(driver.getParentDirectory().createDirectory().wasOk() && driver.replaceWithText("<driver/>"));

    const auto p = pushAfterCompile(ZORVAN_NETLIST_CONTROL_OVER_IP);
    ASSERT_TRUE(p.loaded(*unit)) << log->text();

    const auto design = peer->file("/./ControlPanelConfig.xml");
    const juce::String text = juce::String::fromUTF8((const char*) design.data(), (int) design.size());
    EXPECT_TRUE(text.contains(kind.tag)) << text.substring(0, 300);
    EXPECT_EQ(ztest::fileBytes(cacheFile("_Panel.xml")), design);
    const auto protocols = peer->file(kind.paths->genericProtocolPath);
    EXPECT_TRUE(juce::String::fromUTF8((const char*) protocols.data(), (int) protocols.size()).contains("<LIBRARY"));
    EXPECT_EQ(peer->file(juce::String(kind.paths->luaDriverFolder) + "Lua_" + juce::String(C_luaDriver) + ".xml"),
              ztest::bytesOf("<driver/>"));
    EXPECT_EQ(peer->value("/Dev/Name"), "Panel");
    EXPECT_TRUE(peer->runs().contains("/Dev/NetlistRun:1"));

    // Without generic-protocol controls the surface's protocol file is deleted.
    for (auto* control : zpanel::controlsOf(placed->children.getFirst()))
        control->ZsetControlType(Z_CONTROL_TYPE_ZORVAN);
    const auto again = pushAfterCompile(ZORVAN_NETLIST_CONTROL_OVER_IP);
    ASSERT_TRUE(again.loaded(*unit)) << log->text();
    EXPECT_TRUE(peer->file(kind.paths->genericProtocolPath).empty());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SurfacePushJourney, ::testing::ValuesIn(C_surfaces),
                         [](const ::testing::TestParamInfo<SurfaceKind>& info) { return info.param.label; });

namespace
{
class ZWPBoxPushJourney : public TolmarPushJourney
{
protected:
    ZWPBoxPushJourney() { peerModel = "TW-700852"; }
};

ZBaseDevice* zwpBox(ZProjectContainer& project)
{
    return zdev::placeDeviceAs<ZTolmarZWPIODevice>(project, 700852, "Box");
}
} // namespace

// The box's compiled design is the default design it was given when found empty: the load
// sends no netlist again and verifies the one the box holds.
TEST_F(ZWPBoxPushJourney, BoxPushVerifiesTheCompiledNetlistAndNamesTheBox)
{
    ASSERT_TRUE(build(&proxyOf<ZTolmarZWPIODeviceProxy>, &zwpBox)) << log->text();
    const int runs = peer->runs().size();
    const auto p = pushAfterCompile(ZORVAN_NETLIST_MODIFIED);
    ASSERT_TRUE(p.loaded(*unit)) << log->text();

    auto* identity = dynamic_cast<ZTolmarDeviceProxy*>(proxy)->ZgetTolmarDeviceID();
    EXPECT_EQ(peer->value("/Dev/Netlist/Hash"), identity->deviceNetlistHash);
    EXPECT_EQ(dynamic_cast<ZTolmarDSPDeviceProxy*>(proxy)->ZgetNetlistImage().ZgetHash(), identity->deviceNetlistHash);
    EXPECT_TRUE(cacheFile("_Netlist.dat").existsAsFile());
    EXPECT_FALSE(peer->image("/Dev/Netlist").empty());
    EXPECT_EQ(peer->runs().size(), runs);
    EXPECT_EQ(peer->value("/Dev/Name"), "Box");
}

namespace
{
// A Raruzoviru processor played by the HTTPS peer on 127.0.0.201, found by the layer's manager.
class RaruzoviruPushJourney : public ::testing::Test, protected MappedUnit
{
protected:
    static constexpr juce::uint64 C_key = 0x001A2B3C4D62ULL;
    static constexpr const char* C_host = "127.0.0.201";
    static constexpr const char* C_model = "RZ-8-701500";

    void SetUp() override
    {
        zraruzoviru::installDefinitions();
        ZWebTransfer::ZclearPins();
        ZSystemSetting::C_Singleton.dataFolder = data.dir.getFullPathName();
        folder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
        folder.file("device-info.json")
            .replaceWithText(
                juce::String(R"({"/system/device.info":{"/system/mac":"00:1A:2B:3C:4D:62","/system/ip":")") + C_host +
                R"(","/system/name":"Stage","/system/model":")" + C_model + "\"}}");
        peer = ZHTTPTestPeer::ZraruzoviruDevice(folder.dir, C_host);
        ASSERT_TRUE(peer->ZisRunning());
        service = ZRaruzoviruFamily::Zservice();
        ASSERT_NE(service, nullptr);
        saved = service->ZgetSettings();
        auto settings = saved;
        settings.httpsPort = peer->port;
        settings.requestTimeoutMs = 5000;
        service->ZsetSettings(settings);
        manager = ZRaruzoviruDeviceProxyManager::ZgetInstance();
        ASSERT_NE(manager, nullptr);
    }

    void TearDown() override
    {
        forget();
        ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
        if (proxy != nullptr)
        {
            proxy->ZsetDeviceOnlineStatus(false);
            ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle();
            service->ZdisconnectRemoteDevice(dynamic_cast<ZRaruzoviruDSPDeviceProxy*>(proxy)->ZgetDeviceIdentity());
            manager->zremoveDeviceProxy((juce::int64) C_key);
            ztest::pumpMessages();
        }
        if (service != nullptr)
            service->ZsetSettings(saved);
        ZSystemSetting::C_Singleton.dataFolder = savedFolder;
        ZWebTransfer::ZclearPins();
    }

    juce::StringArray uploads() const
    {
        return juce::StringArray::fromLines(folder.file("uploads.log").loadFileAsString().trimEnd());
    }

    ztest::TempFolder folder, data;
    juce::String savedFolder = ZSystemSetting::C_Singleton.dataFolder;
    std::unique_ptr<ZHTTPTestPeer> peer;
    ZRaruzoviruService* service = nullptr;
    ZRaruzoviruSettings saved;
    ZRaruzoviruDeviceProxyManager* manager = nullptr;
};
} // namespace

TEST_F(RaruzoviruPushJourney, ProcessorPushUploadsTheWebFilesAndPagePicturesByPosition)
{
    ztest::LogCapture log;
    service->zrequestDeviceInfo(C_key, C_host);
    proxy = manager->ZgetDeviceProxy(C_key);
    ASSERT_NE(proxy, nullptr) << log.text();
    manager->ZupdateDeviceOnlineCount(C_key);
    ASSERT_TRUE(eventually([&] { return proxy->ZgetReadyStatus() == Z_DEVICE_READY; })) << log.text();
    ZRaruzoviruDSPDevice* device = nullptr;
    ASSERT_TRUE(mapInNewProject(C_key,
                                [&](ZProjectContainer& into)
                                {
                                    device = zraruzoviru::placeDevice(into, zraruzoviru::libraryDeviceID, "Stage");
                                    return device;
                                }));
    auto* main = zraruzoviru::page(*device, 0);
    ASSERT_NE(main, nullptr);
    main->ZsetName("Main Room");
    auto* lobby = zraruzoviru::addPage(*device, "Lobby");
    ASSERT_NE(lobby, nullptr);
    main->imgName = "main.png";
    main->imgData = juce::MemoryBlock((size_t) 12, true);
    lobby->imgName = "lobby.png";
    lobby->imgData = juce::MemoryBlock((size_t) 14, true);
    const auto p = pushAfterCompile(ZORVAN_NETLIST_MODIFIED);
    ASSERT_TRUE(p.loaded(*unit)) << log.text();
    // Each page's files as the compile wrote them, and the pages' pictures by list position.
    const juce::String sent = uploads().joinIntoString("\n");
    const juce::File web = device->ZgetDeviceWebFolder();
    for (const char* target : {"index.html", "Main_Room.html", "Lobby.html", "javascript/ZObjectList_1.js"})
    {
        const juce::File file = web.getChildFile(target);
        ASSERT_TRUE(file.existsAsFile()) << target;
        const juce::String line = ZHTTPTestPeer::ZuploadLine("/" + juce::String(target), file);
        EXPECT_TRUE(sent.contains(line)) << line << "\n" << sent;
    }
    EXPECT_TRUE(sent.contains("/images/PanelImage_1.img 12 ")) << sent;
    EXPECT_TRUE(sent.contains("/images/PanelImage_2.img 14 ")) << sent;
}
