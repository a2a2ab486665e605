// The start-up of the console: first-run dialogs, phase 1 with its interfaces, the start-up
// dialog's choices, phase 2's steps in order, the failed-ports and Dante reports, and a
// shutdown that undoes it all.
#include "ZMessagePump.h"
#include "ZConsoleTestSupport.h"
#include "ZLogCapture.h"

#include "app/dante/ZDanteConnectionViewPanel.h"
#include "app/panels/ZNetworkViewDisplay.h"
#include "core/ZDeviceID.h"
#include "core/ZSafeFile.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/va232/ZVA232DeviceID.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarDeviceProxyManager.h"
#include "model/project/ZProjectContainer.h"
#include "network/dante/ZDanteTypes.h"
#include "texts/ZLabelText.h"
#include "texts/ZTextTable.h"

#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace zapp;

namespace
{
// Step names as the recorder spells them. Renaming a step in the start-up, or moving one past
// another, breaks the test that compares the recorded run with this list.
const juce::StringArray C_phase2Steps{
    "phase 1",    "phase 2",         "libraries",         "lua drivers", "panels",
    "services",   "device cache",    "dsp proxy manager", "dante",       "device info request",
    "first view", "version checker", "phase 2 end"};

// A device cache of Tolmar processors with consecutive IDs.
juce::MemoryBlock deviceCacheText(juce::uint64 firstID, int count)
{
    // Builds the list in memory, so a test can compare its size with a file's or write it by a
    // route of its own.
    juce::MemoryOutputStream text;
    text << "<ZORVAN>\n<DEVICES>";
    for (int i = 0; i < count; ++i)
    {
        ZTolmarDeviceID identity;
        identity.deviceID = firstID + (juce::uint64) i;
        identity.deviceName = "Cached " + juce::String(i);
        // The last two address bytes hold i + 1, high byte first, so each processor in a list has
        // its own non-zero address. For i = 255 the value is 256, which gives byte 4 = 1 and byte
        // 5 = 0.
        identity.deviceMacAddress[4] = (unsigned char) ((i + 1) >> 8);
        identity.deviceMacAddress[5] = (unsigned char) (i + 1);
        identity.deviceModelName = "TD-6-700700";
        identity.ZupdateDeviceIDXML(&text);
    }
    text << "\n</DEVICES>\n</ZORVAN>";
    return text.getMemoryBlock();
}

// Must run before the console starts, because it puts the list where the registry looks for it.
// The caller deletes the returned file, or later start-ups in the same data folder would find
// these devices.
juce::File writeDeviceCache(juce::uint64 firstID, int count)
{
    const auto text = deviceCacheText(firstID, count);
    const auto file = ZPhysicalDeviceManager::ZgetDeviceListFile();
    // EXPECT is used because a function that returns a value cannot use the ASSERT macros, which
    // return without one.
    EXPECT_TRUE(file.replaceWithData(text.getData(), text.getSize()));
    return file;
}
} // namespace

TEST(ConsoleInterfaces, KeepsUsableIPv4AddressesOnce)
{
    const auto ip = [](const char* text) { return juce::IPAddress(text); };
    // Loopback and the unspecified address are both dropped, so a list with nothing else comes
    // back empty.
    EXPECT_EQ(Console::ZfilterInterfaceAddresses({ip("127.0.0.1"), ip("0.0.0.0")}), juce::StringArray());
    EXPECT_EQ(Console::ZfilterInterfaceAddresses({ip("224.0.0.1"), ip("239.255.255.255"), ip("223.255.255.255"),
                                                  ip("240.0.0.1"), ip("223.255.255.255")}),
              juce::StringArray({"223.255.255.255", "240.0.0.1"}));
    EXPECT_EQ(Console::ZfilterInterfaceAddresses({ip("192.168.1.10"), ip("10.0.0.5")}),
              juce::StringArray({"192.168.1.10", "10.0.0.5"}));
}

TEST_F(ConsoleTest, LaterRunGoesThroughBothPhasesInOrderAndOpensTheNetworkView)
{
    // Taken before the console exists, so the measured span covers the whole start-up.
    const juce::uint32 started = juce::Time::getMillisecondCounter();
    startToEnd();
    EXPECT_TRUE(recorder.inOrder(C_phase2Steps)) << recorder.steps.joinIntoString(", ");
    // 50 ms to phase 1, 100 ms more to phase 2; the first timer may start before this clock does
    // and timers may fire a few milliseconds early, so only the second wait is certain.
    EXPECT_GE(juce::Time::getMillisecondCounter() - started, 100u);
    // View 0 is the network view, as the visibility checks below confirm: its panel is shown and
    // the Dante panel is hidden.
    EXPECT_EQ(console->currentView, 0);
    EXPECT_FALSE(console->startup->ZisInProgress());
    // The start-up label must be gone by now, not just hidden: the pointer itself is null.
    EXPECT_EQ(console->startupLabel, nullptr);
    ASSERT_NE(console->networkViewPanel, nullptr);
    EXPECT_TRUE(console->networkViewPanel->isVisible());
    EXPECT_FALSE(console->danteViewPanel->isVisible());
    EXPECT_FALSE(console->projectViewButton->isVisible());
    EXPECT_TRUE(console->networkViewPanel->display->informationLabel.getText().endsWith(":   [127.0.0.1]"));
    EXPECT_EQ(ZSystemSetting::C_Singleton.interfaceAddresses, juce::StringArray("127.0.0.1"));
}

TEST_F(ConsoleTest, DamagedSuperModuleListDoesNotEndTheLibraryChain)
{
    // The console reads its definition files from this folder, so both files must be in place
    // before startToEnd.
    const auto folder = dataFolder().getChildFile("ConfigXML");
    ASSERT_TRUE(folder.createDirectory());
    const auto damaged = folder.getChildFile("AWSuperModuleComponentList.xml");
    const auto custom = folder.getChildFile("CustomGenericProtocolConf.xml");
    struct Remove
    {
        juce::File a, b;
        // A destructor does the clean-up because a failed ASSERT leaves the test early. Files left
        // behind would be read by the start-ups of later tests.
        ~Remove()
        {
            a.deleteFile();
            b.deleteFile();
        }
    } remove{damaged, custom};
    const juce::String head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZORVAN>\n<ZORVAN_HEADER XML_TYPE=\"4\"/>\n";
    // The text stops in the middle of an element name, so nothing is closed and the file cannot be
    // parsed as XML.
    ASSERT_TRUE(damaged.replaceWithText(head + "<LIBRARY><DEFINITION ID=\"2057\" NAME=\"A\"><AW_DSP_PA"));
    ASSERT_TRUE(custom.replaceWithText(
        head + "<LIBRARY><DEFINITION ID=\"2500001\" NAME=\"Mine\" CUSTOM=\"TRUE\"/></LIBRARY>\n</ZORVAN>\n"));
    startToEnd();

    // Every built-in library after the file is loaded, and so is the last, optional file.
    for (auto kind :
         {Z_LIBRARY_DSP, Z_LIBRARY_CTL, Z_LIBRARY_SYSTEM_COMPONENT, Z_LIBRARY_VARNELLO_DEVICE, Z_LIBRARY_TOLMAR_DEVICE,
          Z_LIBRARY_3RD_PARTY_CONTROL, Z_LIBRARY_GENERIC_CONTROL, Z_LIBRARY_GENERIC_PROTOCOL})
        EXPECT_FALSE(ZDefinitionLibraryManager::ZgetDefinitionIDList(kind).isEmpty()) << (int) kind;
    // The custom definition comes from the file written above, so finding its ID proves that the
    // chain went on to its end after the damaged list.
    EXPECT_TRUE(ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_PROTOCOL).contains(2500001u));
}

TEST_F(ConsoleTest, StartupDoesNotRewriteTheDeviceCacheItReads)
{
    // Twenty devices take the IDs 0x200000 to 0x200013. As 20 is 0x14, the count below uses
    // 0x200014 as its excluded upper bound.
    const auto file = writeDeviceCache(0x200000, 20);
    const juce::String text = file.loadFileAsString();
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    // With writes allowed every 20 ms, an unwanted rewrite would show up well within the 150 ms
    // wait further down.
    registry->ZsetDeviceListSpacingMs(20);
    // The registry outlives a single test, so its write count may already be above zero. Only the
    // difference from this value matters.
    const int writes = registry->ZgetDeviceListWriteCount();

    // Counts only this test's ID range, so devices that other tests left in the shared registry do
    // not disturb the result.
    const auto countDevices = [registry]
    {
        int devices = 0;
        registry->ZforEachDevice([&](juce::uint64 id, ZPhysicalDevice&)
                                 { devices += id >= 0x200000 && id < 0x200014; });
        return devices;
    };
    // The devices must not be known beforehand, or finding them later would say nothing about the
    // cache being read.
    ASSERT_EQ(countDevices(), 0);

    // Stays at -1 until a display is found, so a missing display is not mistaken for one with zero
    // tiles.
    int tiles = -1;
    // Walks the component tree down from the given panel. It is a std::function because a plain
    // lambda cannot call itself by name.
    std::function<void(juce::Component&)> findTiles = [&](juce::Component& component)
    {
        if (auto* display = dynamic_cast<ZNetworkViewDisplay*>(&component))
            tiles = display->ZgetTiles().size();
        for (auto* child : component.getChildren())
            findTiles(*child);
    };
    const auto shown = [&](int count)
    {
        // The tile count is refreshed on each call, since tiles may follow the registry later. The
        // console must exist whenever this runs.
        findTiles(*console->networkViewPanel);
        return countDevices() == count && tiles == count;
    };
    startToEnd();
    // Every cached device is registered and shown as an offline tile.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return shown(20); }, 30000));
    // Repeats what the wait already checked, so that after a timeout the failure message shows the
    // number actually reached.
    EXPECT_EQ(countDevices(), 20);
    EXPECT_EQ(tiles, 20);
    // Past the list's write spacing: nothing was written.
    ztest::ZpumpFor(150);
    ztest::pumpMessages();
    // The counter shows that no write took place, and the text comparison also catches a change
    // made by some other route.
    EXPECT_EQ(registry->ZgetDeviceListWriteCount(), writes);
    EXPECT_EQ(file.loadFileAsString(), text);

    // The user removes an offline cached device: its tile goes; an unknown device is refused.
    EXPECT_TRUE(registry->ZremoveOfflinePhysicalDevice(0x200003));
    // This ID lies outside the cached range and was never registered, so the removal must return
    // false and leave the tile count alone.
    EXPECT_FALSE(registry->ZremoveOfflinePhysicalDevice(0x2fffff));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return shown(19); }, 30000));
    EXPECT_EQ(countDevices(), 19);
    EXPECT_EQ(tiles, 19);
    // The registry keeps the process's devices: a repeat of the test starts without these.
    for (int i = 0; i < 20; ++i)
        registry->ZremoveOfflinePhysicalDevice(0x200000 + (juce::uint64) i);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return countDevices() == 0; }, 10000));
    // The console goes first, so that it is no longer running when the spacing is set to 1000 ms
    // and the file is deleted.
    console.reset();
    registry->ZsetDeviceListSpacingMs(1000);
    file.deleteFile();
}

TEST_F(ConsoleTest, DeviceCacheChangedWhileTheStartupDialogWaitsIsReadAgain)
{
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    // Counts the devices in a block of five IDs from the given first one, which lets the old and
    // the new list be told apart.
    const auto registered = [registry](juce::uint64 first)
    {
        int devices = 0;
        registry->ZforEachDevice([&](juce::uint64 id, ZPhysicalDevice&) { devices += id >= first && id < first + 5; });
        return devices;
    };
    // Replaced by another file, and rewritten in place to the same size.
    for (bool inPlace : {false, true})
    {
        SCOPED_TRACE(inPlace);
        // The recorder lives across both passes. Old steps left in it could satisfy the waits of
        // the second pass at once.
        recorder.steps.clear();
        // The first list covers 0x400000 to 0x400004, the replacement 0x410000 to 0x410004. The
        // ranges do not overlap, so a device shows which list it came from.
        const auto file = writeDeviceCache(0x400000, 5);
        setStartupDialog(true);
        startConsole();
        auto* dialog = dialogShown<ZConsoleStartUpDialog>();
        ASSERT_NE(dialog, nullptr) << recorder.steps.joinIntoString(", ");
        // Lets the start-up run on behind the open dialog for a while, so that the file changes
        // after that and not before.
        ztest::ZpumpFor(100);
        const auto text = deviceCacheText(0x410000, 5);
        if (inPlace)
        {
            // Both lists differ only in the digits of their IDs, and those have equal length, for
            // example 4194304 and 4259840 in decimal. With equal sizes, comparing sizes alone
            // could not reveal the change.
            ASSERT_EQ((juce::int64) text.getSize(), file.getSize());
            // A JUCE output stream opens an existing file at its end. Going back to position 0 and
            // truncating empties the same file, whereas replaceWithData moves a new file over the
            // old one.
            juce::FileOutputStream out(file);
            ASSERT_TRUE(out.openedOk() && out.setPosition(0) && out.truncate().wasOk());
            ASSERT_TRUE(out.write(text.getData(), text.getSize()));
        }
        else
            ASSERT_TRUE(file.replaceWithData(text.getData(), text.getSize()));
        // Result 3 goes on to the network view without opening a project, so phase 2 follows.
        closeDialogWith(*dialog, 3);
        ASSERT_TRUE(runUntil("phase 2 end")) << recorder.steps.joinIntoString(", ");
        // Both halves matter: the new devices must arrive, and those of the first list must not
        // remain from an earlier reading.
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return registered(0x410000) == 5 && registered(0x400000) == 0; }, 30000));
        EXPECT_EQ(registered(0x410000), 5);
        EXPECT_EQ(registered(0x400000), 0);

        for (int i = 0; i < 5; ++i)
            registry->ZremoveOfflinePhysicalDevice(0x410000 + (juce::uint64) i);
        // Gives the message loop time to handle the removals while the console still exists.
        ztest::ZpumpFor(50);
        console.reset();
        file.deleteFile();
    }
    // The dialog setting is shared between tests, and startToEnd in other tests expects to get
    // through without a dialog.
    setStartupDialog(false);
}

TEST_F(ConsoleTest, InstalledCustomDriversAreInTheLibraryAfterStartupAndAMissingOneIsTold)
{
    // Both IDs are entered as installed, but only the first gets a cache file.
    const juce::uint32 present = 4500201, missing = 4500202;
    const juce::File file(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(present));
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(file.replaceWithText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN><ZORVAN_HEADER XML_TYPE=\"15\"/><LIBRARY><DRIVER_DEF>"
        "<DEFINITION ID=\"4500201\" NAME=\"Earlier\" SIGN=\"earlier\" CTL_DRIVER_TYPE=\"1\" NUM_IN=\"2\"/>"
        "</DRIVER_DEF></LIBRARY></ZORVAN>"));
    // Makes sure that no file from an earlier run turns the missing driver into a present one.
    juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(missing)).deleteFile();
    ZSystemSetting::C_Singleton.installedLuaDriverIDs = {present, missing};
    ZSystemSetting::C_Singleton.modified = true;
    // Written to disk before the console starts, so the list is there whether the start-up takes
    // it from memory or from the file.
    ZSystemSetting::ZsaveSystemXML();
    // The text must match exactly, with the full file path and the closing line break. It names
    // only 4500202, so the driver that loads causes no box.
    prompter.Zexpect(ZPromptKind::warning, 0,
                     "Lua Driver ID : 4500202 Error loading in driver definition cache file : " +
                         ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(missing) + "\n");

    startToEnd();
    // The signature comes from the SIGN attribute of the file above, so this lookup works only if
    // the definition was really parsed.
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("earlier"), present);
    auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(present);
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->cached);
    EXPECT_NE(ZDefinitionLibraryManager::ZfindDefinition(present), nullptr);
    console.reset();
    file.deleteFile();
    // Emptied and saved again, or each later start-up would look for both drivers and warn about
    // files that are gone.
    ZSystemSetting::C_Singleton.installedLuaDriverIDs.clear();
    ZSystemSetting::C_Singleton.modified = true;
    ZSystemSetting::ZsaveSystemXML();
}

TEST_F(ConsoleTest, EveryCachedKindComesBackOfflineAndMappable)
{
    // One ID for each kind of device. They are all different, so each lookup below can only be
    // answered by its own entry.
    constexpr juce::uint64 C_varnello = 0x0200000000D1ull, C_tolmar = 0x210001, C_dante = 0x001dc1a0b0d1ull,
                           C_gateway = 0x001ec0a0b0d1ull;
    ZVarnelloDeviceID varnello;
    varnello.deviceID = C_varnello;
    varnello.deviceName = "Cached Varnello";
    varnello.deviceModelName = "VD-440-700000";
    varnello.deviceVersion = "2.0.0";
    ZTolmarDeviceID tolmar;
    tolmar.deviceID = C_tolmar;
    tolmar.deviceName = "Cached Tolmar";
    tolmar.deviceMacAddress[5] = 0x51;
    tolmar.deviceModelName = "TD-6-700700";
    ZDanteDeviceID dante;
    dante.deviceID = C_dante;
    dante.deviceName = "Cached-Dante";
    dante.danteDeviceProductType = "Amp8";
    dante.danteNumOfInput = 8;
    dante.danteNumOfOutput = 4;
    dante.danteNumOfInterface = 1;
    // The same six bytes as in C_dante, 0x001dc1a0b0d1, written high byte first, so the ID and the
    // address agree.
    const unsigned char mac[6] = {0x00, 0x1d, 0xc1, 0xa0, 0xb0, 0xd1};
    std::memcpy(dante.danteDeviceMac[0], mac, 6);
    ZVA232DeviceID gateway;
    gateway.deviceID = C_gateway;
    gateway.deviceName = "Cached Gateway";
    juce::MemoryOutputStream text;
    text << "<ZORVAN>\n<DEVICES>";
    // Base-class pointers let one loop write all four kinds, each through its own
    // ZupdateDeviceIDXML. The entries are mixed in one file, so the reader has to tell the kinds
    // apart by their contents.
    for (ZDeviceID* identity : std::initializer_list<ZDeviceID*>{&gateway, &dante, &tolmar, &varnello})
        identity->ZupdateDeviceIDXML(&text);
    text << "\n</DEVICES>\n</ZORVAN>";
    const auto file = ZPhysicalDeviceManager::ZgetDeviceListFile();
    ASSERT_TRUE(file.replaceWithData(text.getData(), text.getDataSize()));
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();

    startToEnd();
    // The devices may appear after phase 2 has ended, so the loop is pumped until the last of the
    // four is registered, for at most 30 seconds.
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            for (auto id : {C_varnello, C_tolmar, C_dante, C_gateway})
                if (registry->ZgetDevice(id) == nullptr)
                    return false;
            return true;
        },
        30000));
    for (auto id : {C_varnello, C_tolmar, C_dante, C_gateway})
    {
        auto* device = registry->ZgetDevice(id);
        // The ID goes into the message in hex, since a null device has no name to report. The
        // assertion also protects the dereference below.
        ASSERT_NE(device, nullptr) << juce::String::toHexString((juce::int64) id);
        EXPECT_FALSE(device->ZisDeviceOnline()) << device->name;
    }
    EXPECT_EQ(registry->ZgetDevice(C_dante)->name, "Cached-Dante");
    EXPECT_EQ(registry->ZgetDevice(C_gateway)->name, "Cached Gateway");

    // A true result confirms that the registry treats the device as offline, and it clears the
    // shared registry for later tests.
    for (auto id : {C_varnello, C_tolmar, C_dante, C_gateway})
        EXPECT_TRUE(registry->ZremoveOfflinePhysicalDevice(id)) << juce::String::toHexString((juce::int64) id);
    ztest::ZpumpFor(50);
    console.reset();
    file.deleteFile();
}

TEST_F(ConsoleTest, DeviceFoundWhileTheCacheIsReadIsWrittenOnceSavingStarts)
{
    // The cached IDs run from 0x300000 to 0x30018f, as 400 is 0x190, so 0x3fffff cannot be one of
    // them.
    constexpr juce::uint64 C_first = 0x300000, C_found = 0x3fffff;
    // A long list keeps the message thread reading for longer, which leaves the other thread room
    // to announce its device in the middle.
    constexpr int C_cached = 400;
    const auto file = writeDeviceCache(C_first, C_cached);
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    registry->ZsetDeviceListSpacingMs(20);
    const int writes = registry->ZgetDeviceListWriteCount();

    // A network thread announces a device as soon as the first cached one is registered, while
    // the message thread is still reading the file: it is neither kept waiting nor left unsaved.
    std::atomic<bool> announced{false};
    // Has to start before startToEnd, which keeps the message thread busy for the whole start-up.
    std::thread network(
        [&]
        {
            // After 8 seconds the thread stops waiting and announces anyway. Without this limit a
            // cache that is never read would leave join waiting for ever.
            const double deadline = juce::Time::getMillisecondCounterHiRes() + 8000;
            while (registry->ZgetDevice(C_first) == nullptr && juce::Time::getMillisecondCounterHiRes() < deadline)
                std::this_thread::yield();
            ZTolmarDeviceID identity;
            identity.deviceID = C_found;
            identity.deviceName = "Found meanwhile";
            identity.deviceMacAddress[3] = 0x77;
            identity.deviceModelName = "TD-6-700700";
            ZTolmarDeviceProxyManager::ZgetInstance()->ZDeviceInfoReceived(C_found, &identity, false, false);
            announced = true;
        });
    startToEnd();
    // Joined before the checks, because the thread captures local variables by reference and must
    // have finished with them.
    network.join();
    ASSERT_TRUE(announced.load());
    // The name occurs only in the announced identity, so finding it in the file proves that this
    // device was saved and not merely registered.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return file.loadFileAsString().contains("Found meanwhile"); }, 3000));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] { return registry->ZgetDeviceListWriteCount() >= writes + 1 && registry->ZgetDevice(C_found) != nullptr; },
        30000));
    EXPECT_GE(registry->ZgetDeviceListWriteCount(), writes + 1);
    EXPECT_NE(registry->ZgetDevice(C_found), nullptr);

    // All 400 cached devices and the found one leave the registry, as it is shared with the tests
    // that follow.
    for (int i = 0; i < C_cached; ++i)
        registry->ZremoveOfflinePhysicalDevice(C_first + (juce::uint64) i);
    registry->ZremoveOfflinePhysicalDevice(C_found);
    ztest::ZpumpFor(50);
    console.reset();
    registry->ZsetDeviceListSpacingMs(1000);
    file.deleteFile();
}

TEST_F(ConsoleTest, FirstRunAsksRegionThenLanguageBeforePhaseOne)
{
    // However the test ends, the tests after it read English from the shared settings.
    struct English
    {
        ~English()
        {
            ZSystemSetting::C_Singleton.language = 0;
            ZSystemSetting::C_Singleton.modified = true;
            ZSystemSetting::ZsaveSystemXML();
            ZTextTable::ZsetCurrentLanguage(0);
        }
    } english;
    // With the data folder gone there are no saved settings, which is what makes this count as a
    // first run.
    dataFolder().deleteRecursively();
    startConsole();
    auto* region = dialogShown<ZConsoleRegionSetupDialog>();
    ASSERT_NE(region, nullptr) << recorder.steps.joinIntoString(", ");
    // The region question has to come up before phase 1 begins, since nothing has been chosen yet.
    EXPECT_FALSE(recorder.has("phase 1"));
    // Item IDs are one higher than the stored values: picking ID 4 below stores region 3, and
    // picking ID 3 stores language 2.
    EXPECT_EQ(region->choices.getSelectedId(), 2); // Europe first, "All" never offered
    // Selected without notification, so the choice can reach the settings only through the Ok
    // button pressed next.
    region->choices.setSelectedId(4, juce::dontSendNotification);
    region->okButton.triggerClick();
    auto* language = dialogShown<ZConsoleLanguageSetupDialog>();
    ASSERT_NE(language, nullptr) << recorder.steps.joinIntoString(", ");
    EXPECT_EQ(ZSystemSetting::C_Singleton.region, 3);
    EXPECT_EQ(language->choices.indexOfItemId(5), -1); // Italian is not offered
    language->choices.setSelectedId(3, juce::dontSendNotification);
    // Closing the window keeps the chosen entry, as Ok does.
    closeDialogWith(*language, 0);
    ASSERT_TRUE(runUntil("phase 2 end"));
    EXPECT_EQ(ZSystemSetting::C_Singleton.language, 2);
    // Read back from disk, because values that are right in memory do not show that the choices
    // were saved.
    const juce::String written = juce::File(ZSystemSetting::C_Singleton.ZgetSettingsFile()).loadFileAsString();
    EXPECT_TRUE(written.contains("REGION=\"3\"")) << written;
    EXPECT_TRUE(written.contains("LANGUAGE=\"2\"")) << written;
    console.reset();
}

TEST_F(ConsoleTest, StartupDialogChoiceDecidesTheFirstView)
{
    struct Case
    {
        int result;
        int view; // -1: quits instead
        bool projectOpen;
    };
    // Results 3 and 0 lead to the network view, 4 to view 1, and 1 to view 2 with a new project
    // open. Result 2 asks for a file and, once cancelled, falls back to view 0 with no project. -1
    // quits.
    const Case cases[] = {{3, 0, false}, {0, 0, false}, {4, 1, false}, {1, 2, true}, {2, 0, false}, {-1, -1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.result);
        recorder.steps.clear();
        setStartupDialog(true);
        if (c.result == 2)
            prompter.ZexpectFile(ZPromptKind::fileOpen, juce::File()); // the chooser is cancelled
        startConsole();
        auto* dialog = dialogShown<ZConsoleStartUpDialog>();
        ASSERT_NE(dialog, nullptr) << recorder.steps.joinIntoString(", ");
        // Phase 2 must wait for the answer, because the answer decides which view is opened first.
        EXPECT_FALSE(recorder.has("phase 2"));
        closeDialogWith(*dialog, c.result);
        if (c.view < 0)
        {
            ASSERT_TRUE(runUntil("quit"));
            // Phase 2 normally follows 100 ms after phase 1, so pumping for 150 ms would reveal a
            // timer that was left running after the quit.
            ztest::ZpumpFor(150);
            ztest::pumpMessages();
            EXPECT_FALSE(recorder.has("phase 2"));
        }
        else
        {
            ASSERT_TRUE(runUntil("phase 2 end"));
            EXPECT_EQ(console->currentView, c.view);
            EXPECT_EQ(console->ZgetProjectContainer() != nullptr, c.projectOpen);
            if (c.projectOpen)
            {
                // Read only when a project is expected, since the container is null in the other
                // cases.
                EXPECT_EQ(console->ZgetProjectContainer()->projectType, 1);
            }
        }
        // Each case needs a console of its own, so this one is torn down before the next pass
        // starts another.
        console.reset();
    }
    setStartupDialog(false);
}

TEST_F(ConsoleTest, ExitButtonWithTheToggleTickedSwitchesTheDialogOff)
{
    setStartupDialog(true);
    startConsole();
    auto* dialog = dialogShown<ZConsoleStartUpDialog>();
    ASSERT_NE(dialog, nullptr) << recorder.steps.joinIntoString(", ");
    // Ticked without notification, so the setting has to be taken over when the dialog closes and
    // not when the box is clicked.
    dialog->doNotShowToggle.setToggleState(true, juce::dontSendNotification);
    dialog->exitButton.triggerClick();
    ASSERT_TRUE(runUntil("quit"));
    EXPECT_FALSE(ZSystemSetting::C_Singleton.displayStartup);
    // The dialog object still exists after the quit, so it is put back to unticked for whoever
    // shows it next.
    dialog->doNotShowToggle.setToggleState(false, juce::dontSendNotification);
}

TEST_F(ConsoleTest, NoInterfaceOffersOfflineEditingOrQuits)
{
    ZNetworkEnvironment::ZTestEnvironment none;
    none.interfaces.clear();
    // Must be in place before the console starts, as phase 1 looks for the interfaces.
    ZNetworkEnvironment::ZsetTestEnvironment(none);

    // Answer 0 accepts offline editing, so the start-up goes on and skips the steps that need a
    // network.
    prompter.Zexpect(ZPromptKind::yesNo, 0, ZLiteral::ZgetLiteral(230));
    startToEnd();
    EXPECT_TRUE(recorder.has("offline"));
    EXPECT_FALSE(recorder.has("services"));
    EXPECT_FALSE(recorder.has("dante"));
    EXPECT_FALSE(recorder.has("version checker"));
    EXPECT_TRUE(ZSystemSetting::C_Singleton.noNetworkInterface);
    EXPECT_TRUE(console->networkViewPanel->display->informationLabel.getText().endsWith("No interface detected."));
    EXPECT_EQ(ZSystemSetting::C_Singleton.systemDeviceID->deviceIPAddressString, juce::String("0.0.0.0"));
    console.reset();
    // The services were never started, so shutdown has none to stop. The settings are written all
    // the same.
    EXPECT_FALSE(recorder.has("services stopped"));
    EXPECT_TRUE(recorder.has("settings written"));

    recorder.steps.clear();
    // Answer 1 declines offline editing. A second question then asks for confirmation, and its
    // answer 0 leads to the quit, before phase 2.
    prompter.Zexpect(ZPromptKind::yesNo, 1, ZLiteral::ZgetLiteral(230));
    prompter.Zexpect(ZPromptKind::okCancel, 0, ZLiteral::ZgetLiteral(24));
    startConsole();
    ASSERT_TRUE(runUntil("quit"));
    EXPECT_FALSE(recorder.has("phase 2"));
}

TEST_F(ConsoleTest, ProjectPathSkipsTheStartupDialog)
{
    setStartupDialog(true);
    // The file does not exist. A path alone is enough to skip the dialog, but no project opens and
    // the console falls back to the network view.
    const juce::File missing = dataFolder().getChildFile("gone.pjxml");
    startToEnd(missing.getFullPathName());
    // The dialog may never have been created, or may be left over from an earlier test. Both are
    // fine as long as it is not showing.
    EXPECT_EQ(ZConsoleStartUpDialog::C_Singleton == nullptr || !ZConsoleStartUpDialog::C_Singleton->isShowing(), true);
    EXPECT_FALSE(recorder.has("startup dialog"));
    EXPECT_TRUE(console->ZgetProjectFilePath().isEmpty());
    EXPECT_EQ(console->currentView, 0);
    setStartupDialog(false);
}

TEST_F(ConsoleTest, TickWithoutPhaseOnlyLogs)
{
    startToEnd();
    ztest::LogCapture log;
    // Called by hand once the start-up is over, when no phase is pending. The tick must leave the
    // phase at 0 and must not start the timer again.
    console->startup->timerCallback();
    EXPECT_TRUE(log.contains("Tolmar::timerCallback: Unexpected timer event type!"));
    EXPECT_EQ(console->startup->Zphase(), 0);
    EXPECT_FALSE(console->startup->ZisTimerRunning());
}

TEST_F(ConsoleTest, TakenPortIsReportedAndStartupGoesOn)
{
    // Another program holds the port the Varnello service wants second; the box names it by
    // its well-known number.
    const int port = ZNetworkEnvironment::Zport(10006);
    // A plain UDP socket without address reuse, so a second bind to the port fails for as long as
    // this one stays open.
    const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons((uint16_t) port);
    // Bound on all local addresses, so the port is taken whichever interface the service picks.
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // The box shows 10006 even where Zport maps it to another number for the test, and it must
    // list this port alone.
    prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(116) + "    10006\n" + ZLiteral::ZgetLiteral(117));
    startToEnd();
    EXPECT_TRUE(recorder.inOrder({"services", "dante", "phase 2 end"}));
    console.reset();
    ::close(holder);
}

TEST(ConsoleFailedPorts, ListsEachPortOnItsOwnLine)
{
    // Each port gets four spaces and a line break, between the opening and the closing text, in
    // the order given.
    EXPECT_EQ(ZConsoleNetwork::ZfailedPortsMessage({10006, 19153}),
              ZLiteral::ZgetLiteral(116) + "    10006\n    19153\n" + ZLiteral::ZgetLiteral(117));
}

TEST_F(ConsoleTest, DanteFailureIsShownAfterPhaseTwo)
{
    struct Case
    {
        ZDanteCall failing;
        bool fatal;
    };
    // The first three failures leave Dante unusable and raise the question. A failed createRouting
    // is tolerated, so it must pass without a box.
    const Case cases[] = {{ZDanteCall::createEnvironment, true},
                          {ZDanteCall::getRuntime, true},
                          {ZDanteCall::getDomainHandler, true},
                          {ZDanteCall::createRouting, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.failing);
        recorder.steps.clear();
        // Set before the start-up, because the failing call is made during phase 2.
        ZDanteEnvironment::ZsetFailingCall(c.failing);
        if (c.fatal)
            prompter.Zexpect(ZPromptKind::okCancel, 0, ZDanteBase::C_environmentError);
        startToEnd();
        if (c.fatal)
        {
            // The report is only shown after phase 2 has ended, so startToEnd can return before
            // the box appears and the test has to wait for it.
            ASSERT_TRUE(runUntil("dante error shown"));
            EXPECT_TRUE(recorder.inOrder({"phase 2 end", "dante error shown"}));
        }
        else
        {
            // There is no step to wait for when nothing should happen, so the loop runs for 200 ms
            // to let an unwanted box show itself.
            ztest::ZpumpFor(200);
            ztest::pumpMessages();
            EXPECT_FALSE(recorder.has("dante error shown"));
        }
        console.reset();
    }
}

// Fatal Dante reports arriving while the question is open (its box runs the message loop) or after
// the answer get no box of their own: one question, and going on stops Dante once.
TEST_F(ConsoleTest, OneFatalDanteQuestionAnswersEveryFatalReport)
{
    struct ReportingWhileOpen : ztest::ZScriptedPrompter
    {
        std::function<void()> whileOpen;
        ZPromptAnswer Zprompt(const ZPrompt& prompt) override
        {
            // The function is taken out before it is called. It pumps messages itself, so a box
            // opened from inside would otherwise start it again and recurse.
            if (whileOpen)
                std::exchange(whileOpen, nullptr)();
            return ztest::ZScriptedPrompter::Zprompt(prompt);
        }
    } boxes;
    boxes.whileOpen = [this]
    {
        // Three more fatal reports arrive while the first question is still unanswered. They are
        // delivered through the same listener that Dante uses.
        for (int i = 0; i < 3; ++i)
            console->ZgetFamilyPart<ZDanteSystemErrorListener>()->ZdanteSystemErrorHandler((ZorvanDanteErrorType) 1, "again");
        // Runs the message loop inside the open box, so anything the reports posted is handled
        // before the answer is given.
        ztest::ZpumpFor(100);
        ztest::pumpMessages();
    };
    ZDanteEnvironment::ZsetFailingCall(ZDanteCall::createEnvironment);
    boxes.Zexpect(ZPromptKind::okCancel, 0, ZDanteBase::C_environmentError);
    startToEnd();
    ASSERT_TRUE(runUntil("dante given up"));
    // One more report after the answer, when Dante has already been given up. It must not bring a
    // second question.
    console->ZgetFamilyPart<ZDanteSystemErrorListener>()->ZdanteSystemErrorHandler((ZorvanDanteErrorType) 1, "after");
    ztest::ZpumpFor(100);
    ztest::pumpMessages();
    EXPECT_EQ(boxes.seen.size(), 1u);
    // The first and the last position of the step are the same, so it was recorded no more than
    // once.
    EXPECT_EQ(recorder.steps.joinIntoString(",").indexOf("dante error shown"),
              recorder.steps.joinIntoString(",").lastIndexOf("dante error shown"));
    console.reset();
}

TEST_F(ConsoleTest, ShutdownUndoesTheStartupInOrderAndLeavesNoThread)
{
    // The first start-up creates what lives as long as the process (the image cache's thread).
    startToEnd();
    console.reset();
    recorder.steps.clear();
    ztest::ZpumpFor(100);
    // Measured after one full start and stop, so threads that stay for the whole process are
    // already part of the baseline.
    const int before = threadCount();

    startToEnd();
    // Makes sure that the start-up did create threads, otherwise the comparison after the shutdown
    // would prove nothing.
    EXPECT_GT(threadCount(), before);
    // What the settings hold in memory reaches the file.
    ZSystemSetting::C_Singleton.lastDetectedSoftwareVersion = "9.8.7";
    console.reset();
    // The settings are written after the services, Dante, the panels and Lua have stopped, so
    // changes made while these stop can still be saved.
    EXPECT_TRUE(recorder.inOrder({"shutdown", "services stopped", "dante stopped", "panels stopped", "lua stopped",
                                  "settings written", "shutdown end"}))
        << recorder.steps.joinIntoString(", ");
    EXPECT_TRUE(ZSystemSetting::C_Singleton.ZgetSettingsFile().loadFileAsString().contains("9.8.7"));
    ZSystemSetting::C_Singleton.lastDetectedSoftwareVersion.clear();
    EXPECT_EQ(ZDanteBase::ZgetInstance(), nullptr);
    EXPECT_EQ(Console::ZgetConsole(), nullptr);
    // A thread may need a moment to disappear after the console is gone, so the count is polled
    // for up to 5 seconds.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return threadCount() <= before; }, 5000))
        << threadCount() << " threads, " << before << " before";
}

// A SystemDevice.xml save that fails is told by one box; more failures while that box is still to
// come add none, and a failure after it was shown is told again.
TEST_F(ConsoleTest, FailedSystemDeviceSaveIsToldOnceWhileItsBoxIsWaiting)
{
    startToEnd();
    ztest::LogCapture log(ZLOG_ERROR);
    const juce::String told = ZLiteral::ZgetLiteral(ZLITERAL_SYSTEM_DEVICE_NOT_SAVED);
    // Every message posted before this one has been handled once it runs.
    auto drainQueue = []
    {
        // The flag is shared with the posted message. If the wait times out, the message can still
        // run later and must not write to a local variable that no longer exists.
        auto drained = std::make_shared<std::atomic<bool>>(false);
        juce::MessageManager::callAsync([drained] { *drained = true; });
        return ztest::ZpumpUntil([drained] { return drained->load(); });
    };
    // Counts only information boxes with exactly this text, so other prompts seen during the
    // start-up do not matter.
    auto boxesTold = [&]
    {
        return std::count_if(prompter.seen.begin(), prompter.seen.end(),
                             [&](const auto& seen) { return seen.kind == ZPromptKind::info && seen.text == told; });
    };
    ZSafeFile::ZFaults fullDisk;
    // Makes the flush fail, as on a full disk, so the save has to return false.
    fullDisk.failFlush = true;

    ZSafeFile::ZsetFaults(fullDisk);
    EXPECT_FALSE(ZSystemSetting::ZsaveSystemDeviceXML());
    // One of the three failures comes from another thread. It is joined at once, so it falls
    // between the other two and before any message is handled.
    std::thread([] { EXPECT_FALSE(ZSystemSetting::ZsaveSystemDeviceXML()); }).join();
    EXPECT_FALSE(ZSystemSetting::ZsaveSystemDeviceXML());
    // Faults are cleared before the loop runs, so that other files saved while messages are
    // handled are not affected.
    ZSafeFile::ZsetFaults({});
    EXPECT_EQ(boxesTold(), 0) << "told before the message loop ran";
    // Only one answer is scripted for the three failures, as they must share a single box.
    prompter.Zexpect(ZPromptKind::info, 0, told);
    ASSERT_TRUE(drainQueue());
    EXPECT_EQ(boxesTold(), 1);

    // The first box has been answered, so this failure is a new event and needs a box of its own,
    // which raises the count to 2.
    ZSafeFile::ZsetFaults(fullDisk);
    EXPECT_FALSE(ZSystemSetting::ZsaveSystemDeviceXML());
    ZSafeFile::ZsetFaults({});
    prompter.Zexpect(ZPromptKind::info, 0, told);
    ASSERT_TRUE(drainQueue());
    EXPECT_EQ(boxesTold(), 2);
    // A save that works must not add a box, so the count stays at 2 even after the queue has been
    // emptied.
    EXPECT_TRUE(ZSystemSetting::ZsaveSystemDeviceXML());
    ASSERT_TRUE(drainQueue());
    EXPECT_EQ(boxesTold(), 2);
}
