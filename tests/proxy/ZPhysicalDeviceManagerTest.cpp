/*
 * Feeds proxies of the device families into a registry of physical devices and checks the devices
 * it makes, what its listeners hear and the cache file it keeps. A test enters the proxy classes
 * it needs, then calls the added, updated and removed handlers. A device can be looked up as soon
 * as the added handler returns, but its announcement waits until the message queue is pumped.
 * Calls made on other threads are handed to the message thread and also wait for a pump. The later
 * tests follow identities through the device list file: written as elements, read back family by
 * family, passed to receivers and, through the proxy managers, turned into devices again.
 */
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "ZProxyTestDoubles.h"
#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "core/ZSafeFile.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "ids/raruzoviru/ZRaruzoviruDeviceID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/ZDeviceFamily.h"
#include "proxy/ZDeviceListFile.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"
#include "proxy/va232/ZVA232DeviceProxyManager.h"

#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// A device proxy of any row of the registry's table: a definition and a Dante interface MAC.
class FamilyProxy : public ZDeviceProxy
{
public:
    // Each row's proxy carries a Varnello identity, whatever family the row belongs to, because
    // these tests tell rows apart by class. It is also why the cache file tests expect a
    // DEVICE_VARNELLO element.
    FamilyProxy(juce::uint64 id, const juce::String& name, bool withDefinition = true)
        : ZDeviceProxy(std::make_unique<ZVarnelloDeviceID>())
    {
        ZobjectInitialize();
        deviceIdentity->deviceID = id;
        deviceIdentity->deviceName = name;
        deviceIdentity->deviceModelName = "Model " + name;
        for (int i = 0; i < 6; ++i)
        {
            deviceIdentity->deviceMacAddress[i] = (unsigned char) (0x10 + i);
            // Only the low four bits of the ID enter the Dante MAC: ID 8 gives A8-A9-AA-AB-AC-AD,
            // and IDs that lie 16 apart share one address.
            danteMac[i] = (unsigned char) (0xA0 + (id & 0x0F) + i);
        }
        // Replaces the last byte from the loop with the low byte of the ID, so proxies whose IDs
        // differ in that byte have different MACs.
        deviceIdentity->deviceMacAddress[5] = (unsigned char) id;
        if (withDefinition)
            definition = std::make_unique<ZTolmarDeviceDefinition>();
    }
    // Null for a proxy made without a definition; the proxy keeps ownership.
    ZTolmarDeviceDefinition* ZgetDeviceDefinitionCache() const { return definition.get(); }
    const unsigned char* ZgetDeviceDante1MacAddress() const { return danteMac; }
    juce::String macText() const { return ZUtility::ZconvertMacAddressToString(deviceIdentity->deviceMacAddress); }

    std::unique_ptr<ZTolmarDeviceDefinition> definition;
    unsigned char danteMac[6] = {};
};

// Distinct classes so each row of the table can be recognised on its own.
template <int Row>
struct RowProxy : FamilyProxy
{
    using FamilyProxy::FamilyProxy;
};

// One distinct class for each row the families register (as many as C_rowClasses holds).
struct RowClass
{
    // Plain function pointers are enough, as the lambdas behind them capture nothing. This one
    // builds a proxy of the row's class.
    std::unique_ptr<FamilyProxy> (*make)(juce::uint64 id, const juce::String& name, bool withDefinition);
    // Enters the class in a registry under the given row and returns whether the registry took it.
    bool (*enter)(ZPhysicalDeviceManager& registry, const ZPhysicalDeviceManager::ZProxyKindRow& row);
};
// The row number is a template argument and so must be known at compile time, while the tests loop
// over rows at run time. The pack expansion bridges the two: it makes one pair of functions per
// number, and the loop picks a pair by index.
template <int... Rows>
std::array<RowClass, sizeof...(Rows)> rowClasses(std::integer_sequence<int, Rows...>)
{
    return {{{[](juce::uint64 id, const juce::String& name, bool withDefinition) -> std::unique_ptr<FamilyProxy>
              { return std::make_unique<RowProxy<Rows>>(id, name, withDefinition); },
              [](ZPhysicalDeviceManager& registry, const ZPhysicalDeviceManager::ZProxyKindRow& row)
              { return registry.ZregisterProxyClass<RowProxy<Rows>>(row); }}...}};
}
// The 32 is an upper bound, not the number of registered rows; the table test asserts that the
// rows fit before it indexes this array.
const auto C_rowClasses = rowClasses(std::make_integer_sequence<int, 32>());

// Serves as listener of the registry and of single devices alike, so events from both sources land
// in one list and their relative order can be checked.
struct Recorder : ZPhysicalDeviceListener, ZPhysicalDeviceStatusListener
{
    void ZdeviceAddedHandler(ZComponent* device) override { record("added", device); }
    void ZdeviceRemovedHandler(ZComponent* device) override { record("removed", device); }
    void ZdeviceDanteAddedHandler(ZComponent* device) override { record("dante", device); }
    void ZdeviceDanteComponentAddedHandler(ZComponent* device) override { record("component", device); }
    void record(const char* what, ZComponent* device)
    {
        // Listeners are promised the message thread, which here is the thread running the test. A
        // callback from any other thread fails with the name of its event.
        EXPECT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread()) << what;
        // A device that is not a named component, or a null one, is still recorded, with an empty
        // name after the event.
        auto* named = dynamic_cast<ZNamedComponent*>(device);
        calls.add(juce::String(what) + " " + (named != nullptr ? named->name : juce::String()));
        // Kept as a key to tell devices apart. The device may be deleted by the time a test looks
        // at the list, so the pointer must not be followed.
        devices.add(device);
    }
    juce::StringArray calls;
    // Grows in step with calls, so entry i of both describes the same event. Some tests clear
    // calls alone; after that the indexes no longer match, and those tests do not read this list.
    juce::Array<ZComponent*> devices;
};

// A registry of its own, so the rows registered here stay out of the layer's registry.
struct RegistryFixture : ::testing::Test
{
    RegistryFixture()
    {
        registry.ZaddDeviceListener(&recorder);
        registry.ZaddDeviceRemovalListener(&recorder);
    }
    // A destructor's body runs before the members are destroyed, so announcements still queued are
    // delivered while registry and recorder exist.
    ~RegistryFixture() override { ztest::pumpMessages(); }

    ZPhysicalDeviceManager registry;
    Recorder recorder;
};

void runOnOtherThread(const std::function<void()>& call)
{
    // The join lets the call capture the caller's locals by reference and makes its results
    // visible afterwards. It also blocks the message thread, so a call that waited for that thread
    // would never return.
    std::thread thread(call);
    thread.join();
}

// What a proxy manager does on its network thread: hands the registry call to the message thread.
void handOverFromOtherThread(const ZThreadRules::ZMessageThreadHandoff& handoff, const std::function<void()>& call)
{
    // On return the call has been handed over but not run; a test has to pump messages before it
    // looks for the effect.
    runOnOtherThread([&] { handoff.Zrun(call); });
}
} // namespace

// Copies the rows of the layer's registry into the fixture's own, each under a different test
// class. Every row is then tried with and without a device definition, to show that the class
// alone selects the right physical device and that a row insisting on a definition refuses a proxy
// lacking one.
TEST_F(RegistryFixture, EachProxyClassOfTheTableGetsItsPhysicalDevice)
{
    // The rows the families registered at the layer's start-up, in the order they are asked.
    const auto rows = ZPhysicalDeviceManager::ZgetInstance()->ZgetProxyKindRows();
    // More than four rows means that rows 3 and 4 exist, which the model and name lookups further
    // down rely on.
    ASSERT_GT(rows.size(), 4u);
    ASSERT_LE(rows.size(), C_rowClasses.size()) << "more rows than the test has proxy classes";
    const auto rowOf = [&rows](const char* proxyClass)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (juce::String(rows[i].proxyClassName) == proxyClass)
                return (int) i;
        // ADD_FAILURE does not leave the function, so the -1 reaches the caller, which has to
        // check it.
        ADD_FAILURE() << proxyClass << " is registered by no family";
        return -1;
    };
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(C_rowClasses[i].enter(registry, rows[i])) << rows[i].proxyClassName;
    // RowProxy<-1> is a type of its own, so this refusal cannot come from the class having been
    // entered before.
    EXPECT_FALSE(registry.ZregisterProxyClass<RowProxy<-1>>(
        {nullptr, 320099, false, ZPhysicalDeviceManager::Z_PARK_NONE, nullptr}));

    // These vectors own the proxies. The registry receives bare pointers, so the proxies have to
    // live until the removals at the end of the test.
    std::vector<std::unique_ptr<FamilyProxy>> proxies, bare;
    juce::StringArray expected;
    ztest::LogCapture log;
    for (int row = 0; row < (int) rows.size(); ++row)
    {
        const auto& kind = rows[(size_t) row];
        SCOPED_TRACE(kind.proxyClassName);
        const juce::String name("Row" + juce::String(row));
        // IDs from 1000 on have a definition and IDs from 2000 on have none. The ranges cannot
        // meet with at most 32 rows, so the two devices of a row can be looked up separately.
        proxies.push_back(C_rowClasses[(size_t) row].make((juce::uint64) (1000 + row), name, true));
        registry.ZproxyAddedHandler(proxies.back().get());
        expected.add("added " + name);
        // Looked up before any message has been pumped: the device exists at once, only its
        // announcement is deferred.
        ZPhysicalDevice* device = registry.ZgetDevice((juce::uint64) (1000 + row));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->objectID, kind.physicalDeviceID);
        EXPECT_EQ(device->name, name);

        bare.push_back(C_rowClasses[(size_t) row].make((juce::uint64) (2000 + row), name, false));
        registry.ZproxyAddedHandler(bare.back().get());
        // A row without this text does not require a definition, so its bare proxy gets a device
        // and an announcement as well. The name then appears twice in the expected list.
        if (kind.missingDefinitionText == nullptr)
        {
            // e.g. a VA232 gateway needs no definition
            EXPECT_NE(registry.ZgetDevice((juce::uint64) (2000 + row)), nullptr);
            expected.add("added " + name);
            continue;
        }
        EXPECT_EQ(registry.ZgetDevice((juce::uint64) (2000 + row)), nullptr);
        EXPECT_TRUE(log.contains("ZPhysicalDeviceManager::ZproxyAddedHandler: " + juce::String(kind.missingDefinitionText) +
                                 " Device Definition is null. Abort Adding Device!"));
    }
    // Returns null for an unregistered class, which makes the casts below fail their check instead
    // of looking up a device under ID 999.
    const auto deviceOfRow = [&](const char* proxyClass)
    {
        const int row = rowOf(proxyClass);
        return row >= 0 ? registry.ZgetDevice((juce::uint64) (1000 + row)) : nullptr;
    };
    // ZgetDevice returns the base type; the cast succeeds only if the registry built the concrete
    // class meant for this row.
    auto* varnello = dynamic_cast<ZVarnelloPhysicalDevice*>(deviceOfRow("ZVarnelloDSPDeviceProxy"));
    ASSERT_NE(varnello, nullptr);
    EXPECT_EQ(varnello->ZgetDeviceVendor(), "Zorvan");
    EXPECT_NE(dynamic_cast<ZTolmarZWPIOPhysicalDevice*>(deviceOfRow("ZTolmarZWPIODeviceProxy")), nullptr);
    EXPECT_NE(dynamic_cast<ZZWPVessaPhysicalDevice*>(deviceOfRow("ZZWPVessaDeviceProxy")), nullptr);

    // Announced once each, in the order they were added, on the message thread.
    ztest::pumpMessages();
    EXPECT_EQ(recorder.calls, expected);

    juce::Array<juce::int64> ids;
    EXPECT_TRUE(registry.ZgetDeviceListForModel("Model Row3", ids));
    // The bare proxy of row 3 has the same model name under ID 2003. Its absence here shows that
    // no device was made for it.
    EXPECT_EQ(ids, juce::Array<juce::int64>({1003}));
    // Model names are compared with their case, so the lower-case spelling finds nothing.
    EXPECT_FALSE(registry.ZgetDeviceListForModel("model row3", ids));
    // False means the name is taken. Case counts here too: "Row4" is in use while "ROW4" is still
    // free.
    EXPECT_FALSE(registry.ZcheckAvailableDeviceName("Row4"));
    EXPECT_TRUE(registry.ZcheckAvailableDeviceName("ROW4"));

    for (auto& proxy : proxies)
        registry.ZproxyRemovedHandler(proxy.get());
    // Includes proxies that never got a device; removing those has to pass without effect.
    for (auto& proxy : bare)
        registry.ZproxyRemovedHandler(proxy.get());
    EXPECT_EQ(registry.ZgetNumDevices(), 0);
}

// Covers two ways in which a Dante proxy finds its device: by a name that spells the device's MAC,
// and by a Dante interface MAC that both sides report. It tries each order of arrival, Dante proxy
// first and device first.
TEST_F(RegistryFixture, DanteDevicesNamedByAMacWaitForTheirDeviceAndPairOnUpdate)
{
    // The numbers 2 and 7 only pick two distinct classes. How the registry treats them comes from
    // the row looked up by name, so they need not match positions in the table.
    registry.ZregisterProxyClass<RowProxy<2>>(ztest::ZproxyKindRow("ZVarnelloMiniDeviceProxy"));
    registry.ZregisterProxyClass<RowProxy<7>>(ztest::ZproxyKindRow("ZTolmarDSPDeviceProxy"));

    RowProxy<2> mini(7, "Mini");
    const juce::String macName = mini.macText(); // e.g. 10-11-12-13-14-07
    ztest::DanteProxyDouble named(ztest::makeDanteIdentity(900, macName.toLowerCase(), "Other"));
    registry.ZproxyAddedHandler(&named);
    EXPECT_EQ(registry.ZgetDevice(900), nullptr) << "a Dante device named by a MAC text is parked";

    // The device comes later: its update pairs the parked Dante proxy once.
    registry.ZproxyAddedHandler(&mini);
    ZPhysicalDevice* device = registry.ZgetDevice(7);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy(), nullptr) << "only Dante-paired rows pair at creation";
    // Added after creation and before the update, so the recorder hears the pairing from the
    // device itself.
    device->ZaddStatusListener(&recorder);
    registry.ZproxyUpdatedHandler(&mini);
    EXPECT_EQ(device->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy(), &named);
    // A repeated update must not pair again; a second pairing would show up as further entries in
    // the list checked below.
    registry.ZproxyUpdatedHandler(&mini);
    ztest::pumpMessages();
    // "component Mini" comes first because the announcement was still waiting in the queue when
    // the update paired the two.
    EXPECT_EQ(recorder.calls, juce::StringArray({"component Mini", "added Mini", "dante Mini"}))
        << "a device still queued hears of its Dante side once, after its announcement";

    // A Dante module seen after its processor pairs at once, also when a network thread found it
    // (its manager hands it over); the listeners hear of it on the message thread.
    RowProxy<7> dsp(8, "DSP");
    registry.ZproxyAddedHandler(&dsp);
    // Delivers the processor's own announcement now, so it cannot mix with the events of the
    // pairing that follows.
    ztest::pumpMessages();
    ztest::DanteProxyDouble module(ztest::makeDanteIdentity(901, "Module", "Jov Device"));
    // Gives the module's first interface the processor's Dante MAC, A8-A9-AA-AB-AC-AD for ID 8.
    // The name "Module" is no MAC text, so unlike the proxy above this one is not parked for its
    // name.
    std::copy(dsp.danteMac, dsp.danteMac + 6, module.ZgetDanteIdentity()->danteDeviceMac[0]);
    registry.ZgetDevice(8)->ZaddStatusListener(&recorder);
    recorder.calls.clear();
    ZThreadRules::ZMessageThreadHandoff manager;
    handOverFromOtherThread(manager, [&] { registry.ZproxyAddedHandler(&module); });
    // The handed-over call is still in the queue, so nothing may have been heard yet.
    EXPECT_TRUE(recorder.calls.isEmpty());
    ztest::pumpMessages();
    EXPECT_EQ(registry.ZgetDevice(8)->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy(), &module);
    EXPECT_EQ(recorder.calls, juce::StringArray({"component DSP", "dante DSP"}));

    // A Dante proxy going away leaves its device first; the device answers neutral values.
    registry.ZproxyRemovedHandler(&module);
    EXPECT_EQ(registry.ZgetDevice(8)->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy(), nullptr);
    // The device outlives its Dante side, so a query that needs the proxy has to answer zero once
    // the proxy is gone.
    EXPECT_EQ(registry.ZgetDevice(8)->ZgetNetworkAudio()->ZgetDanteNumOfInput(), 0);
    registry.ZgetDevice(8)->ZremoveStatusListener(&recorder);
    // The recorder is taken off both devices before their proxies are removed, so it hears nothing
    // from them as they go.
    device->ZremoveStatusListener(&recorder);
    registry.ZproxyRemovedHandler(&named);
    EXPECT_EQ(device->ZgetNetworkAudio()->ZgetDanteAuxDeviceProxy(), nullptr);
    registry.ZproxyRemovedHandler(&mini);
    registry.ZproxyRemovedHandler(&dsp);
}

// Compares two removals made from another thread: one device that was already announced, and one
// added and removed before its announcement had a turn.
TEST_F(RegistryFixture, RemovalsFromNetworkThreadsDetachAtOnceAndDeleteOnTheMessageThread)
{
    registry.ZregisterProxyClass<RowProxy<1>>(ztest::ZproxyKindRow("ZVarnelloDSPDeviceProxy"));
    RowProxy<1> early(1, "Early"), late(2, "Late");
    registry.ZproxyAddedHandler(&early);
    ztest::pumpMessages();
    ZPhysicalDevice* announced = registry.ZgetDevice(1);
    // Notes the device's state at the moment it is destroyed. Both flags start false, so the
    // checks also fail if the handler is never called.
    struct DetachWatch : ZPhysicalDeviceStatusListener
    {
        void ZdeviceDestroyedHandler(ZComponent* device) override
        {
            // A null proxy here means the device had let go of it before being deleted, so the
            // device's destruction does not depend on a proxy its manager may already have
            // deleted.
            detached = static_cast<ZPhysicalDevice*>(device)->ZgetDeviceProxy() == nullptr;
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        }
        bool detached = false, onMessageThread = false;
    } watch;
    announced->ZaddStatusListener(&watch);
    recorder.calls.clear();

    // The managers hand their network threads' removals to the message thread.
    ZThreadRules::ZMessageThreadHandoff manager;
    // All three calls go over as one block, so no other message can run between adding "Late" and
    // removing it.
    handOverFromOtherThread(manager,
                            [&]
                            {
                                registry.ZproxyAddedHandler(&late);
                                registry.ZproxyRemovedHandler(&late); // still queued: never announced
                                registry.ZproxyRemovedHandler(&early);
                            });
    // Still one, "Early": the block has been handed over but has not run.
    EXPECT_EQ(registry.ZgetNumDevices(), 1);
    ztest::pumpMessages();
    EXPECT_EQ(registry.ZgetNumDevices(), 0);
    EXPECT_TRUE(watch.detached) << "detached before the proxy's manager deletes it";
    EXPECT_TRUE(watch.onMessageThread);
    // "Late" appears neither as added nor as removed, since listeners should not hear of the end
    // of a device they were never told about.
    EXPECT_EQ(recorder.calls, juce::StringArray({"removed Early"}));
}

// The removal functions are installed in an order different from the family list, which shows that
// the list decides who is asked first and that the first true answer ends the search.
TEST_F(RegistryFixture, OfflineRemovalAsksTheManagersInOrderUntilOneRemoves)
{
    juce::StringArray asked;
    const auto slot = [&](const char* name, bool answer)
    {
        // Captures name and answer by value because the returned function outlives this call; only
        // the list of questions is shared by reference.
        return [&asked, name, answer](juce::int64 id)
        {
            asked.add(juce::String(name) + " " + juce::String(id));
            return answer;
        };
    };
    // With no removal function installed there is nobody to ask, and the answer is false.
    EXPECT_FALSE(registry.ZremoveOfflinePhysicalDevice(5));
    registry.ZsetOfflineProxyRemoval(ZDeviceFamilies::Zva232(), slot("va232", true));
    registry.ZsetOfflineProxyRemoval(ZDeviceFamilies::Zdante(), slot("dante", false));
    registry.ZsetOfflineProxyRemoval(ZDeviceFamilies::Ztolmar(), slot("tolmar", true));
    registry.ZsetOfflineProxyRemoval(ZDeviceFamilies::Zvarnello(), slot("varnello", false));
    EXPECT_TRUE(registry.ZremoveOfflinePhysicalDevice(42));
    // Tolmar answered true, so dante and va232 were not asked, although va232 was installed first.
    EXPECT_EQ(asked, juce::StringArray({"varnello 42", "tolmar 42"}));
    // Setting a family's function again replaces the earlier one. All families but the last now
    // refuse, so the search runs to its end.
    registry.ZsetOfflineProxyRemoval(ZDeviceFamilies::Ztolmar(), slot("tolmar", false));
    asked.clear();
    EXPECT_TRUE(registry.ZremoveOfflinePhysicalDevice(43));
    EXPECT_EQ(asked, juce::StringArray({"varnello 43", "tolmar 43", "dante 43", "va232 43"}));
}

// Compares the file's text exactly, first with one device and then with none, so a change in
// header, footer or line breaks shows up here.
TEST_F(RegistryFixture, DeviceListFileHoldsOneElementPerDeviceWithAnIdentity)
{
    ztest::LogCapture log; // a data folder of its own
    const juce::File file = ZPhysicalDeviceManager::ZgetDeviceListFile();
    ASSERT_NE(file, juce::File());

    juce::MemoryOutputStream header, footer;
    ZXMLUtility::ZwriteXMLHeader(&header, 4);
    ZXMLUtility::ZwriteXMLFooter(&footer);
    // Built with the same header and footer writers as the file, so only the part between them is
    // spelled out by the test.
    const juce::String empty = header.toString() + "\n<DEVICES>\n</DEVICES>" + footer.toString();

    registry.ZsetDeviceListSaving(true);
    registry.ZregisterProxyClass<RowProxy<1>>(ztest::ZproxyKindRow("ZVarnelloDSPDeviceProxy"));
    RowProxy<1> proxy(77, "Cached");
    registry.ZproxyAddedHandler(&proxy);
    // Writing is deferred, so the file is read only after the flush has forced the pending state
    // out.
    registry.ZflushDeviceList();
    const juce::String one = file.loadFileAsString();
    EXPECT_TRUE(one.startsWith(header.toString() + "\n<DEVICES>\n<DEVICE_VARNELLO "));
    EXPECT_TRUE(one.contains("\"Cached\""));
    EXPECT_TRUE(one.endsWith(">\n</DEVICE_VARNELLO>\n</DEVICES>" + footer.toString()));

    registry.ZproxyRemovedHandler(&proxy);
    registry.ZsetDeviceListSaving(false); // writes what is pending
    // Removing the last device leaves a complete document with an empty list; the file is not
    // deleted.
    EXPECT_EQ(file.loadFileAsString(), empty);
    // The list is written to a temporary file that takes the real one's place, so none may be left
    // behind.
    EXPECT_FALSE(ZSafeFile::ZgetTemporaryFile(file).exists());
}

TEST_F(RegistryFixture, DeviceListWritesAreCoalescedAndTheLastStateIsWritten)
{
    ztest::LogCapture log;
    registry.ZregisterProxyClass<RowProxy<1>>(ztest::ZproxyKindRow("ZVarnelloDSPDeviceProxy"));
    // Writes are kept at least this many milliseconds apart, so the 50 additions, made in a quick
    // loop, should share a few writes.
    registry.ZsetDeviceListSpacingMs(400);
    registry.ZsetDeviceListSaving(true);
    std::vector<std::unique_ptr<RowProxy<1>>> proxies;
    for (int i = 0; i < 50; ++i)
    {
        proxies.push_back(std::make_unique<RowProxy<1>>(100 + i, "Device" + juce::String(i)));
        registry.ZproxyAddedHandler(proxies.back().get());
    }
    // Turning saving off writes what is pending, so it comes before the count and the file are
    // checked, while all 50 proxies are still registered.
    registry.ZsetDeviceListSaving(false);
    // The bound leaves room for an early write, one more if the loop outlasts the spacing, and the
    // final one.
    EXPECT_LE(registry.ZgetDeviceListWriteCount(), 3) << "50 changes within the spacing";
    const juce::String text = ZPhysicalDeviceManager::ZgetDeviceListFile().loadFileAsString();
    // The first and the last device together show that a write holds the whole list, not just the
    // changes since the previous one.
    EXPECT_TRUE(text.contains("\"Device0\"") && text.contains("\"Device49\""));
    for (auto& proxy : proxies)
        registry.ZproxyRemovedHandler(proxy.get());
}

// Runs the flush against folders that fail at different steps and checks three things each time:
// the return value, the write counter and the log line.
TEST_F(RegistryFixture, DeviceListFlushTellsWhetherItWroteTheFile)
{
    ztest::LogCapture log(ZLOG_INFO);
    const juce::File data(ZSystemSetting::C_Singleton.dataFolder);
    // A plain file where a folder is needed makes creating "blocker/sub" fail without touching any
    // access rights.
    const juce::File blocker = data.getChildFile("blocker");
    ASSERT_TRUE(blocker.replaceWithText("a file"));
    const juce::File folderTarget = data.getChildFile("folder");
    // A folder that already has the cache file's name, with a file inside, lets the temporary file
    // be written but makes the final move fail.
    ASSERT_TRUE(folderTarget.getChildFile("Devices.xml").createDirectory());
    ASSERT_TRUE(folderTarget.getChildFile("Devices.xml").getChildFile("inside").replaceWithText("x"));

    registry.ZregisterProxyClass<RowProxy<1>>(ztest::ZproxyKindRow("ZVarnelloDSPDeviceProxy"));
    RowProxy<1> proxy(78, "Flushed");
    // The first write may go out on the writer thread; later ones wait out the spacing for the flush.
    registry.ZsetDeviceListSpacingMs(600000);
    registry.ZsetDeviceListSaving(true);
    registry.ZproxyAddedHandler(&proxy);
    registry.ZflushDeviceList();
    // One write, whether the writer thread or the flush made it. The cases below count from this
    // known state.
    ASSERT_EQ(registry.ZgetDeviceListWriteCount(), 1);

    const juce::String cannotOpen = "ZPhysicalDeviceManager->zupdateDeviceListXML: Cannot open device list file";
    const juce::String cannotMove =
        "ZPhysicalDeviceManager::zupdateDeviceListXML: Error copying temp file to device file";
    struct Case
    {
        const char* name;
        juce::String folder;
        // Whether a write is requested before the flush; without a request the flush has nothing
        // to do and must return false.
        bool request;
        bool written;
        // The log line expected exactly once more; where it is empty, the log is not checked.
        juce::String line;
    };
    // The order matters: "nothing pending" needs the successful write before it, and the last row
    // shows that the failures in between do not block a later write. That row also puts the data
    // folder back for the checks after the loop.
    const Case cases[] = {
        {"writable folder", data.getFullPathName(), true, true, {}},
        {"nothing pending", data.getFullPathName(), false, false, {}},
        {"folder's parent is a file", blocker.getChildFile("sub").getFullPathName(), true, false, cannotOpen},
        {"cache file is a folder", folderTarget.getFullPathName(), true, false, cannotMove},
        {"no data folder", {}, true, false, {}},
        {"writable again on the next request", data.getFullPathName(), true, true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZSystemSetting::C_Singleton.dataFolder = c.folder;
        const int writes = registry.ZgetDeviceListWriteCount();
        // The log keeps the lines of earlier cases, so the count is taken before the flush and
        // compared with the count after it.
        const int lines = c.line.isEmpty() ? 0 : log.count(c.line);
        if (c.request)
            registry.ZrequestDeviceListWrite();
        EXPECT_EQ(registry.ZflushDeviceList(), c.written);
        EXPECT_EQ(registry.ZgetDeviceListWriteCount(), writes + (c.written ? 1 : 0));
        if (c.line.isNotEmpty())
            EXPECT_EQ(log.count(c.line), lines + 1);
    }
    EXPECT_TRUE(data.getChildFile("Devices.xml").loadFileAsString().contains("\"Flushed\""));
    // The failed move must leave the folder in its way, and what it holds, untouched.
    EXPECT_TRUE(folderTarget.getChildFile("Devices.xml").getChildFile("inside").existsAsFile());

    registry.ZproxyRemovedHandler(&proxy);
    registry.ZsetDeviceListSaving(false);
}

// Four threads hand over 600 add and update calls for 200 proxies, half of them followed by a
// removal, while the message thread works them off. The recorded events are then replayed per
// device to check their order.
TEST_F(RegistryFixture, HeartbeatStormsWithRemovalsNeverAnnounceADeletedDevice)
{
    registry.ZregisterProxyClass<RowProxy<1>>(ztest::ZproxyKindRow("ZVarnelloDSPDeviceProxy"));
    constexpr int threads = 4, perThread = 50;
    std::vector<std::unique_ptr<RowProxy<1>>> proxies;
    // All proxies are made before the threads start, so the vector does not move while the workers
    // read it.
    for (int i = 0; i < threads * perThread; ++i)
        proxies.push_back(std::make_unique<RowProxy<1>>(10000 + i, "Storm" + juce::String(i)));

    std::atomic<int> running{threads};
    ZThreadRules::ZMessageThreadHandoff manager;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(
            [&, t]
            {
                for (int round = 0; round < 3; ++round)
                    for (int i = 0; i < perThread; ++i)
                    {
                        // Handed over as the proxy managers do.
                        auto* proxy = proxies[t * perThread + i].get();
                        // Pointer and flag are captured by value, because the call runs after the
                        // loop has gone on. For even i the flag is set in rounds 0 and 2, for odd
                        // i in round 1 alone, so an odd proxy is added once more after its removal
                        // and stays.
                        manager.Zrun(
                            [&registry = registry, proxy, remove = (i + round) % 2 == 0]
                            {
                                registry.ZproxyAddedHandler(proxy);
                                // The update follows at once, while the announcement may still be
                                // queued, and must not cause a second one.
                                registry.ZproxyUpdatedHandler(proxy);
                                if (remove)
                                    registry.ZproxyRemovedHandler(proxy);
                            });
                    }
                --running;
            });
    // The handed-over calls run on this thread only, so it keeps pumping while the workers produce
    // them instead of waiting in join.
    while (running.load() > 0)
        ztest::pumpMessages(100);
    for (auto& worker : workers)
        worker.join();
    // A count of zero says that every call was handed over, not that each has run; this pump works
    // off the rest.
    ztest::pumpMessages();

    // Every announcement comes before the removal of the same device, and each removed device
    // was announced exactly once.
    std::map<ZComponent*, int> state;
    for (int i = 0; i < recorder.calls.size(); ++i)
    {
        ZComponent* device = recorder.devices[i];
        if (recorder.calls[i].startsWith("added"))
        {
            // The map creates an entry of 0 for a device it does not know, so 0 stands for "not
            // announced" and a second announcement finds 1.
            EXPECT_EQ(state[device], 0) << recorder.calls[i];
            state[device] = 1;
        }
        else if (recorder.calls[i].startsWith("removed"))
        {
            EXPECT_EQ(state[device], 1) << recorder.calls[i];
            // Erased, not set to 0, so the map's size is the number of announced devices still
            // present. It also allows a new device to appear at the address of a deleted one.
            state.erase(device);
        }
    }
    // With the queue empty, the devices announced and not removed must be exactly those the
    // registry holds.
    EXPECT_EQ((int) state.size(), registry.ZgetNumDevices());
    // Covers proxies whose device is already gone; removing them again changes nothing.
    for (auto& proxy : proxies)
        registry.ZproxyRemovedHandler(proxy.get());
    EXPECT_EQ(registry.ZgetNumDevices(), 0);
}

// The families' slots are their places in the one list; the cache elements read back, in that
// order, are those the file holds, each read by an identity that writes the same element.
TEST_F(RegistryFixture, FamilySlotsAndCachePassesFollowTheOneList)
{
    const auto& families = ZDeviceFamily::Zall();
    // The count is used to size and walk per-family tables, so it has to agree with the list
    // itself.
    ASSERT_EQ((int) families.size(), ZDeviceFamily::Zcount());
    juce::StringArray elements;
    for (int i = 0; i < ZDeviceFamily::Zcount(); ++i)
    {
        const ZDeviceFamily& family = *families[(size_t) i];
        EXPECT_EQ(family.Zslot(), i) << family.Zname();
        if (family.ZcacheElement() == nullptr)
        {
            // Such a family has a normal slot but takes no part in the cache, so there is no
            // element to write or read back.
            EXPECT_EQ(family.ZcacheSlot(), -1) << family.Zname();
            continue;
        }
        EXPECT_EQ(family.ZcacheSlot(), i) << family.Zname();
        elements.add(family.ZcacheElement());
        // A blank identity is enough, as only the tag is compared. If the tag written differed
        // from the one the family looks for, its devices would be saved but not read again.
        auto identity = family.ZmakeCachedIdentity();
        ASSERT_NE(identity, nullptr) << family.Zname();
        juce::MemoryOutputStream out;
        ASSERT_TRUE(identity->ZupdateDeviceIDXML(&out));
        const auto written = juce::parseXML(out.toString());
        ASSERT_NE(written, nullptr) << family.Zname();
        EXPECT_EQ(written->getTagName(), family.ZcacheElement());
    }
    // Pins the names as well as their order, which is also the order of the reading passes.
    EXPECT_EQ(elements, juce::StringArray({"DEVICE_VARNELLO", "DEVICE_TOLMAR", "DEVICE_DANTE", "DEVICE_VA232"}));

    // A descriptor outside the list has no slot: the registry keeps nothing for it.
    struct Unlisted : ZDeviceFamily
    {
        const char* Zname() const override { return "Unlisted"; }
    } unlisted;
    EXPECT_EQ(unlisted.Zslot(), -1);
    bool asked = false;
    // The function would set the flag and return true, so if the registry had kept it under some
    // slot, both checks below would fail.
    registry.ZsetOfflineProxyRemoval(unlisted, [&asked](juce::int64) { return asked = true; });
    EXPECT_FALSE(registry.ZremoveOfflinePhysicalDevice(9));
    EXPECT_FALSE(asked);
}

// The file lists its elements in an order unlike the families', which shows that the passes, not
// the file, decide the order in which receivers are called.
TEST_F(RegistryFixture, DeviceListFileIsReadInFourPassesPerDevicesElement)
{
    ztest::LogCapture log;
    const juce::File file = ZPhysicalDeviceManager::ZgetDeviceListFile();
    juce::StringArray heard;
    const auto receiver = [&heard](const char* family)
    {
        return [&heard, family](ZDeviceID& identity)
        { heard.add(juce::String(family) + " " + juce::String((juce::int64) identity.deviceID)); };
    };
    registry.ZsetDeviceListReceiver(ZDeviceFamilies::Zvarnello(), receiver("varnello"));
    registry.ZsetDeviceListReceiver(ZDeviceFamilies::Ztolmar(), receiver("tolmar"));
    registry.ZsetDeviceListReceiver(ZDeviceFamilies::Zdante(), receiver("dante"));
    registry.ZsetDeviceListReceiver(ZDeviceFamilies::Zva232(), receiver("va232"));

    // Missing, empty, truncated, non-XML and other-root files read as no devices.
    EXPECT_EQ(registry.ZreadDeviceListFile(), 0);
    for (const char* bad : {"", "<ZORVAN><DEVICES><DEVICE_TOLMAR DEVICE_ID=\"1\"", "DEVICE_TOLMAR 1\n\x01\xff",
                            "<PROJECT><DEVICES><DEVICE_TOLMAR DEVICE_ID=\"1\"/></DEVICES></PROJECT>"})
    {
        file.replaceWithText(bad);
        EXPECT_EQ(registry.ZreadDeviceListFile(), 0) << bad;
    }
    // A return of zero alone would not prove that no receiver was called before the bad part of a
    // file was met.
    EXPECT_TRUE(heard.isEmpty());

    // Takes the identity as an rvalue so that each call can pass a fresh temporary of the wanted
    // family, then returns the element that identity writes for itself.
    const auto element = [](ZDeviceID&& identity, juce::uint64 id, const juce::String& model)
    {
        identity.deviceID = id;
        identity.deviceName = "N" + juce::String((juce::int64) id);
        identity.deviceModelName = model;
        juce::MemoryOutputStream out;
        identity.ZupdateDeviceIDXML(&out);
        return out.toString();
    };
    // The container tag is in lower case on purpose, as is one element further down; both have to
    // be recognised all the same.
    juce::String text = "<ZORVAN>\n<devices>";
    text << element(ZVA232DeviceID(), 6, "VA232") << element(ZDanteDeviceID(), 5, "Dante")
         << element(ZTolmarDeviceID(), 4, "Tolmar DSP") << element(ZVarnelloDeviceID(), 3, "TOLMAR_CONTROL")
         << element(ZVarnelloDeviceID(), 2, "Varnello DSP") << element(ZRaruzoviruDeviceID(), 7, "Raruzoviru")
         << "\n</devices>\n<DEVICES>"
         << element(ZTolmarDeviceID(), 8, "Tolmar DSP").replace("DEVICE_TOLMAR", "device_tolmar")
         << "\n</DEVICES>\n</ZORVAN>";
    file.replaceWithText(text);
    // Seven elements are written and five arrive. ID 3, a Varnello element with the model
    // TOLMAR_CONTROL, and ID 7, the Raruzoviru one, are passed over.
    EXPECT_EQ(registry.ZreadDeviceListFile(), 5);
    // The passes start afresh for each container: Tolmar ID 8 sits in the second one and so comes
    // after va232 ID 6 from the first.
    EXPECT_EQ(heard, juce::StringArray({"varnello 2", "tolmar 4", "dante 5", "va232 6", "tolmar 8"}));
}

// An identity as a receiver sees it: its family, its element and the passwords kept in memory only.
juce::String describeIdentity(int family, ZDeviceID& identity)
{
    juce::MemoryOutputStream out;
    identity.ZupdateDeviceIDXML(&out);
    juce::String text = juce::String(family) + out.toString();
    // Compared separately because the element's text does not show these values. An identity that
    // is neither Varnello nor Tolmar adds nothing.
    if (auto* varnello = dynamic_cast<ZVarnelloDeviceID*>(&identity))
        text << " local=" << varnello->deviceLocalPassword << " reported=" << varnello->devicePassword;
    if (auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(&identity))
        text << " local=" << tolmar->deviceLocalPassword << " reported=" << tolmar->devicePassword;
    return text;
}

// Reads one file in two ways, directly through the reader's callback and as a list parsed on
// another thread, and expects the same identities in the same order, in-memory passwords included.
TEST_F(RegistryFixture, DeviceListReadOnAWorkerHandsOverWhatTheReaderHands)
{
    ztest::LogCapture log;
    // Every family's fields, twice, so the second of a family follows a reused identity.
    const juce::File seed = ztest::sourceDir().getChildFile("fuzz/corpus/device_identity_fuzzer/devices.xml");
    const auto root = ZInputText::ZparseXMLFile(seed);
    ASSERT_NE(root, nullptr);
    auto* devices = root->getChildByName("DEVICES");
    ASSERT_NE(devices, nullptr);
    devices->addChildElement(new juce::XmlElement(*devices->getChildByName("DEVICE_TOLMAR")));
    // The child just appended is the last one. Lacking this attribute, it differs from the first
    // Tolmar element exactly where a value left over in a reused identity would show.
    devices->getChildElement(devices->getNumChildElements() - 1)->removeAttribute("CARD_7");
    devices->addChildElement(new juce::XmlElement(*devices->getChildByName("DEVICE_VARNELLO")));
    const juce::File file = ZPhysicalDeviceManager::ZgetDeviceListFile();
    ASSERT_TRUE(root->writeTo(file));

    juce::StringArray direct;
    // Each identity is turned into text inside the callback, because the reader may use the same
    // object again for the next element.
    ZDeviceListFile::ZreadDeviceList(*root, [&direct](const ZDeviceFamily& family, ZDeviceID& identity)
                                     { direct.add(describeIdentity(family.Zslot(), identity)); });
    ASSERT_EQ(direct.size(), 6);

    ZPhysicalDeviceManager::ZCachedDeviceList list;
    // Parsing needs no registry, so it can run on a worker; the join inside the helper makes the
    // finished list visible here.
    runOnOtherThread([&] { list = ZPhysicalDeviceManager::ZparseDeviceListFile(file); });
    juce::StringArray parsed;
    for (auto& [slot, identity] : list.identities)
        parsed.add(describeIdentity(slot, *identity));
    EXPECT_EQ(parsed, direct) << parsed.joinIntoString("\n") << "\n----\n" << direct.joinIntoString("\n");

    // The restore hands them to the receivers in that order, on the calling thread.
    juce::StringArray heard;
    // Registers by slot number, so each receiver notes the slot it was called for, in the form the
    // two lists above use.
    for (int i = 0; i < ZDeviceFamily::Zcount(); ++i)
        registry.ZsetDeviceListReceiver(i,
                                        [&heard, i](ZDeviceID& identity) { heard.add(describeIdentity(i, identity)); });
    EXPECT_EQ(registry.ZrestoreDeviceList(list), 6);
    // Checked without a pump: the receivers ran before ZrestoreDeviceList returned.
    EXPECT_EQ(heard, direct);
    file.deleteFile();
}

// Takes one Dante device and one VA232 gateway through the whole circle: identity to element,
// element to file, file to manager and registry, and back to an element that must match the first
// letter for letter.
TEST_F(RegistryFixture, CachedDanteAndVA232DevicesComeBackOfflineAndAreWrittenAlike)
{
    ztest::LogCapture log;
    auto* va232 = ZVA232DeviceProxyManager::ZgetInstance();
    ASSERT_NE(va232, nullptr);
    ZDanteDeviceProxyManager dante;
    dante.ZaddProxyAddedListener(&registry);
    dante.ZaddProxyRemovedListener(&registry);
    // The registry follows only the additions of this manager, not its removals, which is why the
    // end of the test reports the gateway's removal by hand.
    va232->ZaddProxyAddedListener(&registry);
    // The Dante ID is the six bytes of the first MAC below read as one number: 00-1d-c1-a0-b0-c1.
    constexpr juce::uint64 C_danteID = 0x001dc1a0b0c1ull, C_gatewayID = 0x001ec0654321ull;
    // The VA232 manager outlives this test: it lets go of the fixture's registry and the test's
    // gateway however the test ends (a failed assertion returns early).
    struct LetGo
    {
        ZVA232DeviceProxyManager* manager;
        ZPhysicalDeviceManager* registry;
        ~LetGo()
        {
            // Listening ends before the proxy is removed, so the removal does not reach the
            // registry. The pump comes last, while the fixture is still alive.
            manager->ZremoveProxyListener(registry);
            manager->zremoveDeviceProxy(C_gatewayID);
            ztest::pumpMessages();
        }
    } letGo{va232, &registry};
    // The null at the end means that no definition is needed, so a gateway known from the cache
    // alone can get a device.
    registry.ZregisterProxyClass<ZVA232DeviceProxy>(
        {"ZVA232DeviceProxy", 320010, false, ZPhysicalDeviceManager::Z_PARK_NONE, nullptr});
    // A cast to a reference throws for a wrong type, so an identity of another family could not
    // slip through unnoticed.
    registry.ZsetDeviceListReceiver(ZDeviceFamilies::Zdante(), [&dante](ZDeviceID& identity)
                                    { dante.ZrestoreCachedDevice(dynamic_cast<ZDanteDeviceID&>(identity)); });
    registry.ZsetDeviceListReceiver(
        ZDeviceFamilies::Zva232(), [va232](ZDeviceID& identity)
        { va232->ZVA232DeviceInfoReceived(identity.deviceID, dynamic_cast<ZVA232DeviceID*>(&identity), false); });

    // The fields get values that differ from each other, so one that is dropped or swapped on the
    // way changes the element compared at the end.
    ZDanteDeviceID cachedDante;
    cachedDante.deviceID = C_danteID;
    cachedDante.deviceName = "Stage-Amp";
    cachedDante.danteDeviceVendor = "Maker";
    cachedDante.danteManufacturerID = 7;
    cachedDante.danteDeviceProductType = "Amp8";
    cachedDante.danteModelID = 42;
    cachedDante.danteDeviceProductVersion = "1.2";
    cachedDante.danteNumOfInput = 8;
    cachedDante.danteNumOfOutput = 4;
    cachedDante.danteNumOfInterface = 2;
    // One row per interface, matching the interface count of 2 set above.
    const unsigned char macs[2][6] = {{0x00, 0x1d, 0xc1, 0xa0, 0xb0, 0xc1}, {0x00, 0x1d, 0xc1, 0xa0, 0xb0, 0xc2}};
    const unsigned char ips[2][4] = {{192, 168, 1, 5}, {10, 0, 0, 7}};
    std::memcpy(cachedDante.danteDeviceMac, macs, sizeof(macs));
    std::memcpy(cachedDante.danteDeviceIP, ips, sizeof(ips));
    // What the device last reported of itself comes back too.
    const unsigned char subnets[2][4] = {{255, 255, 255, 0}, {255, 0, 0, 0}};
    const unsigned char gateways[2][4] = {{192, 168, 1, 1}, {10, 0, 0, 1}};
    const unsigned char dns[2][4] = {{192, 168, 1, 2}, {10, 0, 0, 2}};
    std::memcpy(cachedDante.danteDeviceSubnetMask, subnets, sizeof(subnets));
    std::memcpy(cachedDante.danteDeviceGateway, gateways, sizeof(gateways));
    std::memcpy(cachedDante.danteDeviceDNS, dns, sizeof(dns));
    // Only the second interface uses DHCP, so mixing up the two interfaces would show.
    cachedDante.danteDeviceDHCP[1] = true;
    cachedDante.danteDeviceModelName = "Amp8 Dante";
    cachedDante.danteDeviceSWVersion = "4.2.1";
    cachedDante.danteDeviceFWVersion = "4.1.0";
    cachedDante.danteDeviceCapability = 0x30;
    cachedDante.danteDeviceSRate = 96000;
    cachedDante.ZsetDanteDeviceAvailableSRate({44100, 48000, 96000});
    cachedDante.danteDeviceEnc = 24;
    cachedDante.ZsetDanteDeviceAvailableEnc({16, 24, 32});
    ZVA232DeviceID cachedGateway;
    cachedGateway.deviceID = C_gatewayID;
    cachedGateway.deviceName = "Gateway";
    cachedGateway.deviceModelName = "VA232";

    const auto element = [](ZDeviceID& identity)
    {
        juce::MemoryOutputStream out;
        identity.ZupdateDeviceIDXML(&out);
        return out.toString();
    };
    // Taken from the original identities before anything is restored, so the expected text does
    // not depend on the code under test further on.
    const juce::String danteElement = element(cachedDante), gatewayElement = element(cachedGateway);
    ZPhysicalDeviceManager::ZgetDeviceListFile().replaceWithText("<ZORVAN>\n<DEVICES>" + danteElement + gatewayElement +
                                                                 "\n</DEVICES>\n</ZORVAN>");
    EXPECT_EQ(registry.ZreadDeviceListFile(), 2);
    ztest::pumpMessages();

    // Both are registered under their cached IDs, offline, with what the file held.
    auto* danteDevice = registry.ZgetDevice(C_danteID);
    auto* gatewayDevice = registry.ZgetDevice(C_gatewayID);
    ASSERT_NE(danteDevice, nullptr);
    ASSERT_NE(gatewayDevice, nullptr);
    // Being in the cache is no sign of life; a device comes online only when it is heard.
    EXPECT_FALSE(danteDevice->ZisDeviceOnline());
    EXPECT_FALSE(gatewayDevice->ZisDeviceOnline());
    EXPECT_EQ(danteDevice->name, "Stage-Amp");
    EXPECT_EQ(recorder.calls, juce::StringArray({"added Stage-Amp", "added Gateway"}));
    juce::MemoryOutputStream written;
    ASSERT_TRUE(registry.ZwriteDeviceList(written));
    // The whole element is searched for as one text, so each attribute it holds must have come
    // through the restore unchanged.
    EXPECT_TRUE(written.toString().contains(danteElement)) << written.toString() << "\n" << danteElement;
    EXPECT_TRUE(written.toString().contains(gatewayElement)) << written.toString();

    // The registry listens to this manager's removals, so this call also takes the device out of
    // the registry.
    dante.zremoveDeviceProxy(C_danteID);
    // Told directly and before the guard deletes the proxy at the end of the scope, so the
    // registry is not left with a device whose proxy is gone.
    registry.ZproxyRemovedHandler(va232->ZgetDeviceProxy(C_gatewayID));
}

// Loads two clock flags from the file, has the registry write them and loads that output again, so
// a flag lost in either direction is found.
TEST_F(RegistryFixture, CachedDanteClockRolesSurviveLoadSaveLoad)
{
    ztest::LogCapture log;
    ZDanteDeviceProxyManager dante;
    dante.ZaddProxyAddedListener(&registry);
    dante.ZaddProxyRemovedListener(&registry);
    registry.ZsetDeviceListReceiver(ZDeviceFamilies::Zdante(), [&dante](ZDeviceID& identity)
                                    { dante.ZrestoreCachedDevice(dynamic_cast<ZDanteDeviceID&>(identity)); });

    struct Row
    {
        juce::uint64 id;
        bool preferredMaster, slaveOnly;
    };
    // All four combinations of the flags. The first two rows would reveal flags that were swapped,
    // the third one flag clearing the other.
    const Row rows[] = {{0x001dc1000001ull, true, false},
                        {0x001dc1000002ull, false, true},
                        {0x001dc1000003ull, true, true},
                        {0x001dc1000004ull, false, false}};
    juce::String text = "<ZORVAN>\n<DEVICES>";
    for (const auto& row : rows)
    {
        ZDanteDeviceID cached;
        cached.deviceID = row.id;
        cached.deviceName = "Amp-" + juce::String((juce::int64)(row.id & 0xff));
        cached.danteNumOfInterface = 1;
        // Spreads the ID over the MAC with the highest byte first: i = 0 shifts by 40 bits and i =
        // 5 by none, so 0x001dc1000002 becomes 00-1d-c1-00-00-02.
        for (int i = 0; i < 6; ++i)
            cached.danteDeviceMac[0][i] = (unsigned char) (row.id >> (8 * (5 - i)));
        cached.danteDeviceClockPreferredMaster = row.preferredMaster;
        cached.danteDeviceClockSlaveOnly = row.slaveOnly;
        juce::MemoryOutputStream out;
        ASSERT_TRUE(cached.ZupdateDeviceIDXML(&out));
        text << out.toString();
    }
    const juce::File file = ZPhysicalDeviceManager::ZgetDeviceListFile();
    file.replaceWithText(text + "\n</DEVICES>\n</ZORVAN>");
    EXPECT_EQ(registry.ZreadDeviceListFile(), 4);
    ztest::pumpMessages();

    // What the registry writes back holds the same flags, and reads back alike.
    juce::MemoryOutputStream written;
    ASSERT_TRUE(registry.ZwriteDeviceList(written));
    const auto root = juce::parseXML(written.toString());
    ASSERT_NE(root, nullptr) << written.toString();
    const auto* devices = root->getChildByName("DEVICES");
    ASSERT_NE(devices, nullptr);
    // Keyed by ID, so the check does not depend on the order in which the registry writes its
    // devices.
    std::map<juce::uint64, std::pair<bool, bool>> reread;
    for (auto* element : devices->getChildWithTagNameIterator("DEVICE_DANTE"))
    {
        ZDanteDeviceID identity;
        ASSERT_TRUE(identity.ZloadDeviceIDXMLAttribute(*element));
        reread[identity.deviceID] = {identity.danteDeviceClockPreferredMaster, identity.danteDeviceClockSlaveOnly};
    }
    // Two elements with the same ID would fall into one entry, so four entries mean four different
    // devices.
    ASSERT_EQ(reread.size(), std::size(rows)) << written.toString();
    for (const auto& row : rows)
        EXPECT_EQ(reread[row.id], std::make_pair(row.preferredMaster, row.slaveOnly))
            << juce::String::toHexString((juce::int64) row.id);

    // Done while manager and registry both still exist, since each removal is reported from one to
    // the other; the pump then delivers what that queued.
    for (const auto& row : rows)
        dante.zremoveDeviceProxy((juce::int64) row.id);
    ztest::pumpMessages();
}
