// The Dante device proxy manager: reports handed from the hub's thread to the message thread,
// provisional IDs and the MAC re-key, the one announcement, renaming, online by ping or link,
// removal, and the registry's Dante devices; last, the whole road from the loopback stand-in.
#include "ZDanteStandIn.h"
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZProxyTestDoubles.h"
#include "network/dante/ZDanteBase.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"
#include "proxy/dante/ZDanteProxies.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace
{
using Mac = std::array<juce::uint8, 6>;

// An ID is the MAC read as one 48-bit number, first byte highest: 00 1d c1 00 00 01 gives
// 0x001dc1000001. c_macBytesA spells out the same address as c_macA byte by byte, because
// interface reports carry both forms; the two must be changed together.
constexpr juce::int64 c_macA = 0x001dc1000001LL;
constexpr juce::int64 c_macB = 0x001dc1000002LL;
const Mac c_macBytesA{0x00, 0x1d, 0xc1, 0x00, 0x00, 0x01};

// Keeps the order and number of announcements and removals. An entry may outlive its proxy, since
// removal deletes it, so the pointers may be compared but not followed.
struct Heard : ZProxyListener
{
    void ZproxyAddedHandler(ZBaseProxy* proxy) override { added.push_back(proxy); }
    void ZproxyRemovedHandler(ZBaseProxy* proxy) override { removed.push_back(proxy); }
    void ZproxyUpdatedHandler(ZBaseProxy*) override { ADD_FAILURE() << "the manager never sends updates"; }
    std::vector<ZBaseProxy*> added, removed;
};

// The action letters a proxy sends, in order.
struct Letters : juce::ActionListener
{
    // Letters are appended without a separator, so "qb" stands for two messages, q before b.
    void actionListenerCallback(const juce::String& text) override { seen += text; }
    // Empties the record as it is read, so the next take shows only what was sent in between.
    juce::String take() { return std::exchange(seen, {}); }
    juce::String seen;
};

// Shared set-up: one manager, a recorder of its announcements, and helpers that each send a single
// kind of report through fromHub. When a helper returns, its report has been handled, so a test
// can check the manager's state straight away.
class DanteManagerTest : public ::testing::Test
{
protected:
    DanteManagerTest()
    {
        manager.ZaddProxyAddedListener(&heard);
        manager.ZaddProxyRemovedListener(&heard);
    }
    // The letter listeners are detached while the manager and its proxies still exist, because the
    // members are destroyed only after this body.
    ~DanteManagerTest() override
    {
        // A proxy removed during the test is already deleted but is still a key here. isOwned
        // compares only its address, so nothing is called on it.
        for (auto& [proxy, letters] : listening)
            if (isOwned(proxy))
                proxy->removeActionListener(letters.get());
        // Messages still queued are handled now, while the members they may refer to are alive.
        ztest::pumpMessages();
    }

    // The reports come from a thread of their own, as from the hub, and reach the manager
    // once the message thread runs.
    void fromHub(const std::function<void(ZDanteNetworkListener&)>& reports)
    {
        // Joining before pumping keeps the order fixed: every report has been made before the
        // message thread handles the first. It also keeps the captured arguments alive for the
        // whole run of the hub thread, since they are taken by reference.
        std::thread hubThread([&] { reports(manager); });
        hubThread.join();
        ztest::pumpMessages();
    }
    void online(const juce::String& name, bool up)
    {
        fromHub([&](ZDanteNetworkListener& l) { l.ZdeviceOnlineStatusUpdateHandler(name, up); });
    }
    void identity(const juce::String& name, const juce::String& model = "Amp8")
    {
        fromHub([&](ZDanteNetworkListener& l) { l.ZdeviceIdentityUpdateHandler(name, "Maker", 7, model, 42, "1.0"); });
    }
    void counts(const juce::String& name, int rx = 8, int tx = 4)
    {
        fromHub([&](ZDanteNetworkListener& l) { l.ZdeviceNumberOfDanteIOUpdateHandler(name, rx, tx); });
    }
    // The defaults describe one interface at index 0 with MAC A. The IP is packed lowest byte
    // first, so 0x0501A8C0 stands for the bytes C0, A8, 01, 05. The MAC bytes do not follow the id
    // argument, so a test that needs both to agree must pass both.
    void interface(const juce::String& name, juce::int64 id, int count = 1, int index = 0, Mac mac = c_macBytesA,
                   juce::uint32 ip = 0x0501A8C0)
    {
        fromHub([&](ZDanteNetworkListener& l)
                { l.ZdeviceInterfaceUpdateHandler(name, id, count, index, mac.data(), ip); });
    }
    // The speed defaults to the same 1000 for up and down, so a second report for an interface
    // differs only in its link state unless a test passes another speed.
    void link(const juce::String& name, juce::int64 id, int index, bool up, juce::uint32 speed = 1000)
    {
        fromHub([&](ZDanteNetworkListener& l)
                { l.ZdeviceInterfaceOnlineStatusUpdateHandler(name, id, index, up, speed); });
    }

    ZDanteDeviceProxy* byName(const juce::String& name) const { return manager.ZgetProxyByName(name); }
    // Starts listening on the first call for a proxy, so letters sent earlier are not recorded. A
    // test therefore calls this after its set-up reports and before the ones it wants to check.
    // The recorder sits behind a unique_ptr, so the address given to the proxy stays the same as
    // the map grows.
    Letters& lettersOf(ZDanteDeviceProxy* proxy)
    {
        auto& letters = listening[proxy];
        if (letters == nullptr)
        {
            letters = std::make_unique<Letters>();
            proxy->addActionListener(letters.get());
        }
        return *letters;
    }
    // Searches by name and by ID without touching the proxy itself. It knows only the entries of
    // names and the two MAC constants, so a test that records letters from a proxy under another
    // name must add that name; otherwise the destructor leaves the listener attached.
    bool isOwned(ZDanteDeviceProxy* proxy) const
    {
        bool owned = false;
        for (const auto& name : names)
            owned = owned || byName(name) == proxy;
        for (juce::int64 id : {c_macA, c_macB})
            owned = owned || manager.ZgetProxyByID(id) == proxy;
        return owned;
    }

    // Declared before the other members and so destroyed after them, which keeps the proxies alive
    // until the letter recorders are gone.
    ZDanteDeviceProxyManager manager;
    Heard heard;
    std::map<ZDanteDeviceProxy*, std::unique_ptr<Letters>> listening;
    juce::StringArray names{"Amp", "Desk", "Stage"};
};
} // namespace

// An online report creates a proxy whether it says up or down, so Amp and Desk count as two and
// the empty name adds none.
TEST_F(DanteManagerTest, FirstReportCreatesAProvisionalProxyThatGoesOnlineUnannounced)
{
    online("Amp", true);
    online("Desk", false);
    online("", true);
    ZDanteDeviceProxy* amp = byName("Amp");
    ASSERT_NE(amp, nullptr);
    EXPECT_EQ(manager.ZgetNumProxies(), 2) << "an empty name makes no proxy";
    EXPECT_GE((juce::int64) amp->ZgetDeviceID(), ZDanteDeviceProxyManager::C_firstProvisionalID);
    EXPECT_NE(amp->ZgetDeviceID(), byName("Desk")->ZgetDeviceID());
    // A provisional ID can be read from the proxy but is no key: until the MAC is known, the proxy
    // is found only by its name.
    EXPECT_EQ(manager.ZgetProxyByID((juce::int64) amp->ZgetDeviceID()), nullptr);
    EXPECT_EQ(amp->objectID, 300006);
    EXPECT_EQ(amp->guiObjectID, 9999999);
    EXPECT_TRUE(amp->ZisProxyOnline());
    EXPECT_EQ(amp->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_FALSE(byName("Desk")->ZisProxyOnline());
    EXPECT_TRUE(heard.added.empty());

    // Later changes send their letters; an unchanged report sends none.
    Letters& letters = lettersOf(amp);
    // Amp is already online, so the first report sends nothing and the second, up to down, sends q
    // and b. The extra pump delivers letters that were posted while the report itself was being
    // handled.
    online("Amp", true);
    online("Amp", false);
    ztest::pumpMessages();
    EXPECT_EQ(letters.take(), "qb");
    EXPECT_EQ(amp->ZgetReadyStatus(), Z_DEVICE_NOT_READY);
    identity("Amp");
    identity("Amp");
    // Of the three identity reports, the first and the one with the new model each send p, and the
    // repeat between them is silent, which gives "pp".
    identity("Amp", "Amp9");
    ztest::pumpMessages();
    EXPECT_EQ(letters.take(), "pp");
    EXPECT_EQ(amp->ZgetDanteIdentity()->danteDeviceProductType, "Amp9");
}

// Follows one proxy from its first report to its MAC and counts the announcements on the way: none
// after identity and counts, one after the repeated reports, and a second with the new ID.
TEST_F(DanteManagerTest, AnnouncedOnceWhenIdentityAndCountsAreKnownAndAgainUnderItsMac)
{
    ztest::LogCapture log(ZLOG_WARNING);
    identity("Amp");
    counts("Amp");
    ZDanteDeviceProxy* amp = byName("Amp");
    ASSERT_NE(amp, nullptr);
    EXPECT_TRUE(heard.added.empty()) << "a provisional ID is not announced at the counts";
    EXPECT_EQ(amp->ZgetDanteNumOfInput(), 8);
    EXPECT_EQ(amp->ZgetDanteNumOfOutput(), 4);

    // Repeats everything that could announce the proxy. The check fixes the total at one
    // announcement for the four reports, not which of them causes it.
    online("Amp", true);
    online("Amp", true);
    identity("Amp");
    counts("Amp");
    EXPECT_EQ(heard.added, std::vector<ZBaseProxy*>{amp});
    EXPECT_TRUE(amp->proxyAnnounced);

    // Its MAC-based ID arrives: the provisional one is given back, and the proxy is announced again.
    const juce::uint64 provisional = amp->ZgetDeviceID();
    interface("Amp", c_macA);
    EXPECT_EQ((juce::int64) amp->ZgetDeviceID(), c_macA);
    EXPECT_EQ(manager.ZgetProxyByID(c_macA), amp);
    EXPECT_TRUE(log.contains("Overriding Deivce ID Old " + juce::String(provisional)));
    EXPECT_EQ(heard.added, (std::vector<ZBaseProxy*>{amp, amp}));
    // Provisional numbers are reused: Desk gets the very value Amp had before its MAC arrived.
    // Code that stores such an ID could later find another device behind it.
    online("Desk", true);
    EXPECT_EQ(byName("Desk")->ZgetDeviceID(), provisional) << "a released provisional ID is handed out again";

    // Counts for a name never seen are refused.
    ztest::LogCapture errors(ZLOG_ERROR);
    // Counts do not create a proxy, unlike online, identity, interface and link reports, which do
    // so for a new name.
    counts("Stage");
    EXPECT_EQ(byName("Stage"), nullptr);
    EXPECT_TRUE(errors.contains(
        "ZDanteDeviceProxyManager->ZdeviceNumberOfDanteIOUpdateHandler: Cannot find device Proxy: Stage"));
}

TEST_F(DanteManagerTest, InterfaceReportsReKeyOnTheSecondReportAndStoreWhatChanged)
{
    ztest::LogCapture log(ZLOG_ERROR);
    // This single report covers two rules: the report that creates a proxy does not give it the
    // MAC-based ID, and a count of 3 is logged and stored as 2.
    interface("Amp", c_macA, 3);
    ZDanteDeviceProxy* amp = byName("Amp");
    ASSERT_NE(amp, nullptr);
    EXPECT_GE((juce::int64) amp->ZgetDeviceID(), ZDanteDeviceProxyManager::C_firstProvisionalID)
        << "the proxy an interface report made keeps its provisional ID";
    EXPECT_TRUE(log.contains("ZDanteDeviceProxy->ZdeviceInterfaceUpdateHandler: max interface too large : 3"));
    // The same pointer is read again after later reports and shows their values, so the identity
    // object is updated in place.
    const ZDanteDeviceID* id = amp->ZgetDanteIdentity();
    EXPECT_EQ(id->danteNumOfInterface, 2);
    EXPECT_EQ(std::memcmp(id->danteDeviceMac[0], c_macBytesA.data(), 6), 0);
    const unsigned char ip[4] = {0xC0, 0xA8, 0x01, 0x05};
    EXPECT_EQ(std::memcmp(id->danteDeviceIP[0], ip, 4), 0) << "lowest byte first";

    Letters& letters = lettersOf(amp);
    // The second report moves the proxy to its MAC-based ID without sending a letter. MAC and IP
    // are the same as before, and the count of 2 equals the stored value, which was cut down from
    // 3.
    interface("Amp", c_macA, 2);
    EXPECT_EQ((juce::int64) amp->ZgetDeviceID(), c_macA);
    EXPECT_EQ(manager.ZgetProxyByID(c_macA), amp);
    ztest::pumpMessages();
    EXPECT_EQ(letters.take(), "") << "nothing changed";

    // Index 1 receives a new MAC and IP and sends r and t. Index 2 lies outside the two stored
    // interfaces, so it is logged and sends nothing, which leaves "rt".
    interface("Amp", c_macA, 2, 1, Mac{0, 0x1d, 0xc1, 0, 0, 9}, 0x0601A8C0);
    interface("Amp", c_macA, 2, 2);
    ztest::pumpMessages();
    EXPECT_EQ(letters.take(), "rt");
    EXPECT_TRUE(log.contains("ZDanteDeviceProxy->ZdeviceInterfaceUpdateHandler: trying to set interface number : 2. "
                             "Aborted!"));
    EXPECT_EQ(id->danteDeviceMac[1][5], 9);

    // An interface-status report re-keys too; a proxy keeps the one MAC-based ID it has.
    link("Desk", c_macB, 0, true);
    link("Desk", c_macB, 0, true);
    EXPECT_EQ(manager.ZgetProxyByID(c_macB), byName("Desk"));
    interface("Amp", 0x001dc1000077LL);
    EXPECT_EQ((juce::int64) amp->ZgetDeviceID(), c_macA);
    EXPECT_EQ(manager.ZgetProxyByID(0x001dc1000077LL), nullptr);

    // Only a 48-bit ID other than 0 is taken as MAC-based; with any other the provisional ID stays.
    for (juce::int64 notMac : {(juce::int64) 0, (juce::int64) -1, ZDanteDeviceProxyManager::C_firstProvisionalID + 9})
    {
        link("Stage", notMac, 0, true);
        link("Stage", notMac, 0, true);
        EXPECT_GE((juce::int64) byName("Stage")->ZgetDeviceID(), ZDanteDeviceProxyManager::C_firstProvisionalID);
        EXPECT_EQ(manager.ZgetProxyByID(notMac), nullptr);
    }
}

// A rename is recognised by a known MAC-based ID arriving under an unknown name. If another report
// has already created a proxy for the new name, that proxy keeps the name and both stay separate.
TEST_F(DanteManagerTest, ANewNameMovesTheProxyOnlyWhenAnInterfaceReportComesFirst)
{
    // Known under Amp by its MAC, then reported by an interface report under Stage.
    interface("Amp", c_macA);
    interface("Amp", c_macA);
    ZDanteDeviceProxy* amp = byName("Amp");
    Letters& letters = lettersOf(amp);
    // The same proxy object is filed under Stage: its address and ID stay, the lookup by Amp ends,
    // and the single letter d tells its listeners.
    interface("Stage", c_macA);
    EXPECT_EQ(byName("Stage"), amp);
    EXPECT_EQ(byName("Amp"), nullptr);
    EXPECT_EQ(amp->ZgetDanteIdentity()->deviceName, "Stage");
    EXPECT_EQ((juce::int64) amp->ZgetDeviceID(), c_macA);
    ztest::pumpMessages();
    EXPECT_EQ(letters.take(), "d");

    // The new name already taken by another proxy: nothing moves.
    online("Desk", true);
    ZDanteDeviceProxy* desk = byName("Desk");
    // Desk exists already, so this is not its first report; it keeps its provisional ID because
    // c_macA still belongs to the other proxy. One ID never leads to two proxies. The link report
    // below meets the same refusal.
    interface("Desk", c_macA);
    EXPECT_EQ(byName("Desk"), desk);
    EXPECT_EQ(byName("Stage"), amp);
    EXPECT_EQ(manager.ZgetProxyByID(c_macA), amp);
    EXPECT_GE((juce::int64) desk->ZgetDeviceID(), ZDanteDeviceProxyManager::C_firstProvisionalID);
    link("Desk", c_macA, 0, true);
    EXPECT_GE((juce::int64) desk->ZgetDeviceID(), ZDanteDeviceProxyManager::C_firstProvisionalID);

    // Desk is announced with its provisional ID once known; after the old proxy under the MAC is
    // removed, the next interface report gives Desk the MAC-based ID and announces it again.
    identity("Desk");
    counts("Desk");
    online("Desk", true);
    EXPECT_EQ(heard.added, std::vector<ZBaseProxy*>{desk});
    // Removal requires the proxy to be offline. After it amp and letters must not be used, because
    // the proxy behind them is gone.
    online("Stage", false);
    EXPECT_TRUE(manager.ZremoveOfflineProxy(c_macA));
    interface("Desk", c_macA);
    EXPECT_EQ(manager.ZgetProxyByID(c_macA), desk);
    EXPECT_EQ((juce::int64) desk->ZgetDeviceID(), c_macA);
    EXPECT_EQ(heard.added, (std::vector<ZBaseProxy*>{desk, desk}));
    EXPECT_EQ(manager.ZgetNumProxies(), 1);
}

// A proxy is online while at least one of its interfaces has a link. Reports for an index beyond
// the stored interface count are refused and leave the state as it was.
TEST_F(DanteManagerTest, OnlineFollowsAnyLinkOfTheReportedInterfaces)
{
    ztest::LogCapture log(ZLOG_ERROR);
    const juce::String refused =
        "ZDanteDeviceProxy->ZdeviceInterfaceOnlineStatusUpdateHandler: trying to set non-exists interface number : ";
    // A proxy this very report makes has no interfaces yet.
    link("Amp", c_macA, 0, true);
    ZDanteDeviceProxy* amp = byName("Amp");
    EXPECT_EQ(log.count(refused + "0. Aborted!"), 1);
    EXPECT_FALSE(amp->ZisProxyOnline());

    interface("Amp", c_macA, 2);
    Letters& letters = lettersOf(amp);
    // The seven letters add up as follows: interface 0 going up sends s, q and b; interface 1,
    // still down but with a first speed of 1000, sends only s; interface 0 going down sends s, q
    // and b again. The result is "sqbssqb".
    link("Amp", c_macA, 0, true);
    link("Amp", c_macA, 1, false);
    EXPECT_TRUE(amp->ZisProxyOnline());
    EXPECT_EQ(amp->ZgetReadyStatus(), Z_DEVICE_READY);
    EXPECT_TRUE(amp->interfaceOnline[0]);
    EXPECT_EQ(amp->interfaceSpeed[0], 1000u);
    link("Amp", c_macA, 0, false);
    EXPECT_FALSE(amp->ZisProxyOnline());
    EXPECT_EQ(amp->ZgetReadyStatus(), Z_DEVICE_NOT_READY);
    ztest::pumpMessages();
    EXPECT_EQ(letters.take(), "sqbssqb") << "a new speed is a change too";

    // Interface 1 of a one-interface device is refused and the online state stays.
    interface("Amp", c_macA, 1);
    link("Amp", c_macA, 0, true);
    link("Amp", c_macA, 1, false);
    EXPECT_EQ(log.count(refused + "1. Aborted!"), 1);
    EXPECT_TRUE(amp->ZisProxyOnline());
}

// Removal looks up MAC-based IDs only, refuses an online proxy, and otherwise tells the listeners
// and deletes the proxy. Each refusal returns false and logs its own reason.
TEST_F(DanteManagerTest, OnlyAnOfflineProxyUnderItsMacIsRemovedAndDeletedOnce)
{
    ztest::LogCapture log(ZLOG_WARNING);
    interface("Amp", c_macA);
    interface("Amp", c_macA);
    online("Amp", true);
    online("Desk", false);
    ZDanteDeviceProxy* amp = byName("Amp");

    EXPECT_FALSE(manager.ZremoveOfflineProxy(c_macA));
    EXPECT_TRUE(log.contains("ZDanteDeviceProxyManager::ZremoveOfflineProxy: Device is ONLINE! Device ID:" +
                             juce::String(c_macA)));
    EXPECT_EQ(manager.ZgetProxyByID(c_macA), amp);
    // Desk is offline, so its online state cannot be the reason for the refusal; its provisional
    // ID is simply not found.
    const auto provisional = (juce::int64) byName("Desk")->ZgetDeviceID();
    EXPECT_FALSE(manager.ZremoveOfflineProxy(provisional)) << "a provisional ID is never removed";
    EXPECT_TRUE(log.contains("ZDanteDeviceProxyManager::ZremoveOfflineProxy: Device Not found! Device ID:" +
                             juce::String(provisional)));

    online("Amp", false);
    // The listeners are told within this call: the record is checked next without running the
    // message thread. The proxy is deleted by then, so amp serves only for comparison.
    EXPECT_TRUE(manager.ZremoveOfflineProxy(c_macA));
    EXPECT_EQ(heard.removed, std::vector<ZBaseProxy*>{amp});
    EXPECT_EQ(manager.ZgetProxyByID(c_macA), nullptr);
    EXPECT_EQ(byName("Amp"), nullptr);
    EXPECT_EQ(manager.ZgetNumProxies(), 1);
    // The first removal cleared the ID, so the second finds nothing and sends no further notice.
    EXPECT_FALSE(manager.ZremoveOfflineProxy(c_macA));
    EXPECT_EQ(heard.removed.size(), 1u);
}

TEST_F(DanteManagerTest, ReportsQueuedWhenTheManagerGoesAreDropped)
{
    auto doomed = std::make_unique<ZDanteDeviceProxyManager>();
    // Joining makes sure the report is queued before the manager is deleted, and the pump comes
    // only after that. There is no value to check: a report that still arrived would run on
    // deleted memory.
    std::thread hubThread([&] { doomed->ZdeviceOnlineStatusUpdateHandler("Amp", true); });
    hubThread.join();
    doomed.reset();
    ztest::pumpMessages(); // the queued report must not reach the deleted manager
}

// ---- the registry's Dante devices ----

// A processor of the maker with a Dante module inside, known by the module's MAC.
class MakerProcessor : public ZDeviceProxy
{
public:
    MakerProcessor() : ZDeviceProxy(std::make_unique<ZTolmarDeviceID>())
    {
        ZobjectInitialize();
        deviceIdentity->deviceID = 77;
        deviceIdentity->deviceName = "DSP";
    }
    ZTolmarDeviceDefinition* ZgetDeviceDefinitionCache() const { return definition.get(); }
    const unsigned char* ZgetDeviceDante1MacAddress() const { return c_macBytesA.data(); }
    std::unique_ptr<ZTolmarDeviceDefinition> definition = std::make_unique<ZTolmarDeviceDefinition>();
};

// Adds a registry that listens to the manager. Additions flow from the manager to the registry; a
// user's removal goes the other way, through the function set here, and comes back to the registry
// as a removed notice.
class DanteRegistryTest : public DanteManagerTest
{
protected:
    DanteRegistryTest()
    {
        manager.ZaddProxyAddedListener(&registry);
        manager.ZaddProxyRemovedListener(&registry);
        // The function holds a reference to the fixture. The registry is destroyed before the base
        // class's manager, so it cannot be left holding a function that leads to a deleted
        // manager.
        registry.ZsetOfflineProxyRemoval(ZDeviceFamilies::Zdante(),
                                         [this](juce::int64 id) { return manager.ZremoveOfflineProxy(id); });
    }
    // The order matters: two interface reports put the proxy under its MAC before identity, counts
    // and online make it fit to be announced. With the interface reports last, it would be
    // announced under a provisional ID first.
    void known(const juce::String& name, juce::int64 id, const juce::String& model)
    {
        interface(name, id);
        interface(name, id);
        identity(name, model);
        counts(name);
        online(name, true);
    }
    ZPhysicalDeviceManager registry;
};

TEST_F(DanteRegistryTest, AnAnnouncedDeviceIsRegisteredAndTheUsersRemovalReachesTheManager)
{
    known("Amp", c_macA, "Amp8");
    ztest::pumpMessages();
    ZPhysicalDevice* device = registry.ZgetDevice((juce::uint64) c_macA);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->ZgetDeviceProxy(), byName("Amp"));

    // The registry does not drop an online device either; both sides keep it until the offline
    // report below.
    EXPECT_FALSE(registry.ZremoveOfflinePhysicalDevice((juce::uint64) c_macA)) << "online";
    online("Amp", false);
    EXPECT_TRUE(registry.ZremoveOfflinePhysicalDevice((juce::uint64) c_macA));
    ztest::pumpMessages();
    EXPECT_EQ(registry.ZgetDevice((juce::uint64) c_macA), nullptr);
    EXPECT_EQ(manager.ZgetNumProxies(), 0);
}

// A device cached under one MAC whose name a device with another MAC now holds on the network
// (a unit swapped for another): the live one is registered under its own ID and the cached one
// leaves the registry. A proxy whose cached ID the network confirmed keeps it.
TEST_F(DanteRegistryTest, ACachedDeviceWhoseNameAnotherDeviceNowHoldsTakesThatDevicesID)
{
    // Builds what a saved device holds and hands it to the manager without a network report. The
    // counts of 8 and 4 equal the defaults of counts(), so the later report for Amp repeats them.
    const auto restore = [&](const juce::String& name, juce::int64 id)
    {
        ZDanteDeviceID cached;
        cached.deviceName = name;
        cached.deviceID = (juce::uint64) id;
        cached.danteNumOfInterface = 1;
        std::memcpy(cached.danteDeviceMac[0], c_macBytesA.data(), 6);
        cached.danteNumOfInput = 8;
        cached.danteNumOfOutput = 4;
        manager.ZrestoreCachedDevice(cached);
        ztest::pumpMessages();
    };
    restore("Amp", c_macA);
    ZDanteDeviceProxy* amp = byName("Amp");
    ASSERT_NE(amp, nullptr);
    ASSERT_NE(registry.ZgetDevice((juce::uint64) c_macA), nullptr) << "the cached device is registered";

    const Mac other{0x00, 0x1d, 0xc1, 0x00, 0x00, 0x02};
    online("Amp", true);
    identity("Amp");
    counts("Amp");
    // One interface report is enough to change the ID here, because the proxy already exists and
    // no report has confirmed its cached ID. Manager and registry both move: MAC B leads to the
    // same proxy, and MAC A leads to nothing.
    interface("Amp", c_macB, 1, 0, other);
    link("Amp", c_macB, 0, true);
    ztest::pumpMessages();
    EXPECT_EQ(byName("Amp"), amp);
    EXPECT_EQ((juce::int64) amp->ZgetDeviceID(), c_macB);
    EXPECT_EQ(manager.ZgetProxyByID(c_macB), amp);
    EXPECT_EQ(manager.ZgetProxyByID(c_macA), nullptr);
    ZPhysicalDevice* device = registry.ZgetDevice((juce::uint64) c_macB);
    ASSERT_NE(device, nullptr) << "the device on the network is registered under its own ID";
    EXPECT_EQ(device->ZgetDeviceProxy(), amp);
    EXPECT_TRUE(device->ZisDeviceOnline());
    EXPECT_EQ(registry.ZgetDevice((juce::uint64) c_macA), nullptr);

    // Once live, the proxy keeps the ID it has.
    interface("Amp", 0x001dc1000077LL);
    EXPECT_EQ((juce::int64) amp->ZgetDeviceID(), c_macB);

    // A cached device the network confirms keeps its ID through a later different report.
    restore("Desk", c_macA);
    ZDanteDeviceProxy* desk = byName("Desk");
    ASSERT_NE(desk, nullptr);
    // A link report with the cached ID counts as confirmation. The interface report that follows
    // carries another ID and so changes nothing, whereas the unconfirmed Amp above gave way.
    link("Desk", c_macA, 0, true);
    interface("Desk", 0x001dc1000078LL);
    EXPECT_EQ((juce::int64) desk->ZgetDeviceID(), c_macA);
}

TEST_F(DanteRegistryTest, AModuleOfTheMakersDeviceParksUntilItsDeviceComes)
{
    registry.ZregisterProxyClass<MakerProcessor>(ztest::ZproxyKindRow("ZTolmarDSPDeviceProxy"));
    // These are the reports that registered Amp in the first registry test, apart from name and
    // model. This time the proxy is held back, and a lookup by its MAC finds no device.
    known("Module", c_macA, "Jov Device");
    ztest::pumpMessages();
    EXPECT_EQ(registry.ZgetDevice((juce::uint64) c_macA), nullptr) << "parked, no device of its own";
    ZDanteDeviceProxy* module = byName("Module");

    MakerProcessor processor;
    // The processor has no manager of its own here, so the test calls the registry's handler
    // directly. The device appears under the processor's ID, 77, with the waiting module attached
    // as its Dante side.
    registry.ZproxyAddedHandler(&processor);
    ztest::pumpMessages();
    ZPhysicalDevice* device = registry.ZgetDevice(77);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy(), module);

    // The user's removal of the offline module leaves the device without its Dante side.
    online("Module", false);
    // The module's MAC works for removal although no device is filed under it. The device itself
    // stays under 77, which is why its pointer can still be used below.
    EXPECT_TRUE(registry.ZremoveOfflinePhysicalDevice((juce::uint64) c_macA));
    EXPECT_EQ(heard.removed, std::vector<ZBaseProxy*>{module});
    EXPECT_EQ(device->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy(), nullptr);
    // The processor is a local object and is destroyed before the fixture's registry, so the
    // registry has to let go of it first. The pump then handles what is queued while it still
    // exists.
    registry.ZproxyRemovedHandler(&processor);
    ztest::pumpMessages();
}

// ---- the whole road: stand-in, hub, manager ----

TEST(DanteManagerOnStandIn, ADeviceOnTheNetworkGetsItsProxyUnderItsMacGoesOnlineByLinkAndOfflineWhenRemoved)
{
    namespace cm = ztest::conmon;
    ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
    ZDanteBase::ZcreateInstance();
    ZDanteBase* hub = ZDanteBase::ZgetInstance();
    ZDanteDeviceProxyManager manager;
    hub->ZaddDanteNetworkListener(&manager);

    ztest::DanteStandIn standIn("127.0.0.5");
    ztest::DanteStandIn::Device amp{"Amp"};
    amp.queryAnswers[0xC1] = cm::manfVersionsStatus("Maker", "Amp8", 0x0102000A, 0x1122334455667788ull, 42);
    cm::Interface primary;
    primary.flags = 1;
    // These bytes read as one number give 0x001dc1010255, the ID that the manager is asked for
    // below.
    primary.mac = {0x00, 0x1d, 0xc1, 0x01, 0x02, 0x55};
    const uint8_t ip[4] = {192, 168, 1, 5}, mask[4] = {255, 255, 255, 0};
    std::copy(ip, ip + 4, primary.ip);
    std::copy(mask, mask + 4, primary.mask);
    amp.queryAnswers[0x13] = cm::interfaceStatus({primary});
    ASSERT_TRUE(standIn.start());
    standIn.addDevice(amp);
    ASSERT_TRUE(hub->ZstartDanteProcessing());

    // The identity report makes the proxy, the interface report gives it its MAC-based ID.
    const bool reached = ztest::DanteStandIn::waitUntil(
        [&]
        {
            ztest::pumpMessages();
            auto* proxy = manager.ZgetProxyByName("Amp");
            return proxy != nullptr && manager.ZgetProxyByID(0x001dc1010255LL) == proxy && proxy->ZisProxyOnline();
        });
    EXPECT_TRUE(reached);
    // The guard keeps a failed wait from leading to calls on a null proxy, and lets the shutdown
    // at the end run in either case.
    if (reached)
    {
        ZDanteDeviceProxy* proxy = manager.ZgetProxyByName("Amp");
        EXPECT_TRUE(proxy->identityReceived);
        EXPECT_EQ(proxy->ZgetDanteIdentity()->danteDeviceVendor, "Maker");
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);

        // Removed on the Dante side: offline and not ready, and the proxy stays under both keys.
        standIn.removeDevice("Amp");
        EXPECT_TRUE(ztest::DanteStandIn::waitUntil(
            [&]
            {
                ztest::pumpMessages();
                return !proxy->ZisProxyOnline();
            }));
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_NOT_READY);
        EXPECT_EQ(manager.ZgetProxyByName("Amp"), proxy);
        EXPECT_EQ(manager.ZgetProxyByID(0x001dc1010255LL), proxy);
    }

    // The hub stops reporting first, then the manager is taken off its list, since it is a local
    // object and will soon be gone. The last pump handles reports already queued while the manager
    // still exists.
    hub->ZstopDanteProcessing();
    hub->ZremoveDanteNetworkListener(&manager);
    ZDanteBase::ZdeleteInstance();
    standIn.stop();
    ztest::pumpMessages();
    ZDanteEnvironment::ZsetEmptyNetwork();
}

// A device whose identity, counts and ping come before its interface report is announced under
// its provisional ID and again under its MAC: the registry keeps one device for the proxy, filed
// under the MAC, and the user's removal leaves no device holding the deleted proxy.
TEST(DanteRegistryOnStandIn, AProxyAnnouncedBeforeAndAfterItsMacKeepsOneDeviceThatItsRemovalTakes)
{
    namespace cm = ztest::conmon;
    ZDanteEnvironment::ZsetFailingCall(ZDanteCall::none);
    ZDanteBase::ZcreateInstance();
    ZDanteBase* hub = ZDanteBase::ZgetInstance();
    // Manager and registry are shared instances that this test does not delete, so what it adds
    // has to be removed again before it ends.
    auto* manager = ZDanteDeviceProxyManager::ZgetInstance();
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(registry, nullptr);
    // Links the shared manager to the hub; Zdisconnect undoes this at the end, before the hub is
    // deleted.
    ZDanteProxies::Zconnect(*hub);

    ztest::DanteStandIn standIn("127.0.0.6");
    const std::string name = "LateMac";
    standIn.routing.script(name, ztest::DanteStandInRouting::withChannels(2, 2));
    ztest::DanteStandIn::Device late{name};
    late.queryAnswers[0xC1] = cm::manfVersionsStatus("Maker", "Amp2", 0x0102000A, 7, 42);
    // With no MAC set, the interface answer can bring the link up but cannot give the proxy a
    // MAC-based ID, so it stays provisional until the later report.
    cm::Interface primary; // first without its MAC
    primary.flags = 1;
    const uint8_t ip[4] = {192, 168, 1, 6};
    std::copy(ip, ip + 4, primary.ip);
    late.queryAnswers[0x13] = cm::interfaceStatus({primary});
    ASSERT_TRUE(standIn.start());
    standIn.addDevice(late);
    ASSERT_TRUE(hub->ZstartDanteProcessing());

    // Lists the IDs of all devices that hold the given proxy, so a proxy filed twice shows up as
    // two entries. It compares addresses only and can therefore also be asked about a proxy that
    // has been deleted.
    const auto holding = [&](const ZDeviceProxy* proxy)
    {
        std::vector<juce::uint64> ids;
        registry->ZforEachDevice(
            [&](juce::uint64 id, ZPhysicalDevice& device)
            {
                if (device.ZgetDeviceProxy() == proxy)
                    ids.push_back(id);
            });
        return ids;
    };
    ZDanteDeviceProxy* proxy = nullptr;
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil(
        [&]
        {
            ztest::pumpMessages();
            proxy = manager->ZgetProxyByName(name);
            return proxy != nullptr && proxy->ioCountReceived && proxy->ZisProxyOnline();
        }));
    // A later identity report (its firmware updated) announces it, still under its provisional ID.
    standIn.sendMonitoring(name, cm::manfVersionsStatus("Maker", "Amp2", 0x0102000B, 7, 42));
    EXPECT_TRUE(ztest::DanteStandIn::waitUntil(
        [&]
        {
            ztest::pumpMessages();
            return proxy != nullptr && holding(proxy).size() == 1;
        }))
        << "announced under its provisional ID";
    if (proxy != nullptr)
    {
        const juce::uint64 provisional = proxy->ZgetDeviceID();
        // 0x1000000000000 is 2 to the power of 48, one more than the largest 48-bit number, so an
        // ID from here up cannot equal a MAC.
        EXPECT_GE(provisional, 0x1000000000000ull);

        // Completes the same interface record with its MAC and sends it unasked. The bytes 00 1d
        // c1 0c 00 06 form the ID 0x001dc10c0006 expected below.
        primary.mac = {0x00, 0x1d, 0xc1, 0x0c, 0x00, 0x06};
        standIn.sendMonitoring(name, cm::interfaceStatus({primary}));
        constexpr juce::uint64 mac = 0x001dc10c0006ull;
        EXPECT_TRUE(ztest::DanteStandIn::waitUntil(
            [&]
            {
                ztest::pumpMessages();
                // Waits for both steps: the manager giving the proxy its new ID, and the registry
                // filing the device under it.
                return proxy->ZgetDeviceID() == mac && registry->ZgetDevice(mac) != nullptr;
            }))
            << "announced again under its MAC";
        EXPECT_EQ(holding(proxy), std::vector<juce::uint64>{mac}) << "one device, under the MAC";
        EXPECT_EQ(registry->ZgetDevice(provisional), nullptr);

        // Gone from the network and removed by the user: no device keeps the deleted proxy.
        standIn.removeDevice(name);
        EXPECT_TRUE(ztest::DanteStandIn::waitUntil(
            [&]
            {
                ztest::pumpMessages();
                return !proxy->ZisProxyOnline();
            }));
        // The offline wait above is needed because an online device is refused. From here on proxy
        // is only an address to compare, since the removal deletes the object.
        EXPECT_TRUE(registry->ZremoveOfflinePhysicalDevice(mac));
        ztest::pumpMessages();
        EXPECT_TRUE(holding(proxy).empty()) << "a device still holds the removed proxy";
        EXPECT_EQ(manager->ZgetProxyByName(name), nullptr);
    }

    hub->ZstopDanteProcessing();
    ZDanteProxies::Zdisconnect(*hub);
    ZDanteBase::ZdeleteInstance();
    standIn.stop();
    ztest::pumpMessages();
    ZDanteEnvironment::ZsetEmptyNetwork();
}
