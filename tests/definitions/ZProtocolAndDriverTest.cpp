// Generic protocol definitions, Lua driver definitions and their installation.
#include "ZDefinitionTestSupport.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"

#include <thread>

using namespace zdef;

namespace
{
// Static helpers around the driver cache folder and the manager's libraries. A typical test writes
// a driver file, installs it, and looks up the two definitions that come from it: the Lua driver
// and the Tolmar device, which share one ID but live in separate libraries.
class ProtocolAndDriverTest : public DefinitionTest
{
protected:
    // Wraps DEFINITION elements in the frame of a driver file. The text goes in unchecked, so a
    // test can pass none, one or several. Header type 15 is the one the installers accept; tests
    // pass 14 to get a file refused.
    static juce::String driverFile(const juce::String& definitions, int type = 15)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN><ZORVAN_HEADER XML_TYPE=\"" + juce::String(type) +
               "\"/><LIBRARY><DRIVER_DEF>" + definitions + "</DRIVER_DEF></LIBRARY></ZORVAN>";
    }
    static juce::String cachePath(juce::uint32 id)
    {
        // The name x just serves to reach the folder, which is created here so that a test can
        // write the returned path at once.
        dataFile("LuaDriverCache/x").getParentDirectory().createDirectory();
        return ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id);
    }
    // The fatal assertion leaves this helper, not the calling test, so a failed write is reported
    // but the test runs on.
    static void writeDriver(juce::uint32 id, const juce::String& text)
    {
        ASSERT_TRUE(juce::File(cachePath(id)).replaceWithText(text));
    }
    // Asks the driver library directly, because the manager's general lookup returns the device
    // for an installed ID. Null means that the ID is absent or belongs to another type.
    static ZLuaDeviceDriverDefinition* driver(juce::uint32 id)
    {
        return dynamic_cast<ZLuaDeviceDriverDefinition*>(manager().luaDriverLibrary.ZgetDefinition(id));
    }
    // Counterpart of driver() for the device library. Both are needed to show that an installation
    // or a refusal reached both sides.
    static ZTolmarDeviceDefinition* device(juce::uint32 id)
    {
        return dynamic_cast<ZTolmarDeviceDefinition*>(manager().tolmarDeviceLibrary.ZgetDefinition(id));
    }
};
} // namespace

TEST_F(ProtocolAndDriverTest, GenericProtocolWriteCloneAndExportFrame)
{
    // The names "P" and "p" differ in letter case alone, and the second protocol has "true" for
    // CUSTOM, which is not the exact "TRUE". The key parameter without an ID is dropped on
    // loading.
    ASSERT_TRUE(manager().genericProtocolLibrary.ZloadLibraryText(
        frame(
            "<DEFINITION ID=\"2000001\" NAME=\"P\" CUSTOM=\"TRUE\" REMOTE_PORT=\"10001\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" "
            "FRAME_TYPE=\"1\" START_BYTES=\"01 0x0D\" STOP_BYTES=\"02\"><KEY_PARAM_ID ID=\"1\" NAME=\"k\"/>"
            "<KEY_PARAM_ID NAME=\"dropped\"/><MSG ID=\"5\" IN_OUT=\"1\"/><VALUE_TABLE TABLE_ID=\"1\"/></DEFINITION>"
            "<DEFINITION ID=\"2000002\" NAME=\"p\" CUSTOM=\"true\"/>"),
        "g"));
    auto* p = dynamic_cast<ZGenericProtocolDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(2000001u));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->protocolDescription.keyParamIDList.size(), 1u);
    EXPECT_EQ(p->protocolDescription.startBytes.getSize(), 2u);
    // Same name in another letter case: kept by ID, registered once.
    EXPECT_NE(ZDefinitionLibraryManager::ZgetDefinition(2000002u), nullptr);

    // Header, definitions and footer go to the same stream in this order. Each call writes its
    // part of one document, so another order would not give parseable XML.
    juce::MemoryOutputStream out;
    ASSERT_TRUE(ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(&out));
    ASSERT_TRUE(p->ZupdateXML(&out));
    ASSERT_TRUE(dynamic_cast<ZGenericProtocolDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(2000002u))
                    ->ZupdateXML(&out));
    ASSERT_TRUE(ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(&out));
    const auto text = out.toString();
    // The message ID list is not in the source text; the writer derives it from message 5, which
    // has IN_OUT 1. Bytes are written back in one form, so "0x0D" becomes "0d".
    EXPECT_TRUE(text.contains(
        "REGION=\"\" CUSTOM=\"TRUE\" REMOTE_PORT=\"10001\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"1\" "
        "START_BYTES=\"01 0d\" STOP_BYTES=\"02\" PROCESS_MESSAGE_ID_LIST=\"5\">"));
    auto root = juce::parseXML(text);
    ASSERT_NE(root, nullptr);
    ZGenericProtocolDefinitionLibrary reread;
    auto* library = root->getChildByName("LIBRARY");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->getNumChildElements(), 2);
    ZGenericProtocolDefinition back;
    ASSERT_EQ(back.ZloadXML(library->getChildElement(0)), 2000001);
    EXPECT_TRUE(back.custom);
    EXPECT_EQ(back.protocolDescription.messageMap.size(), 1);
    // The second protocol was read with CUSTOM="true", so it did not count as custom, and its
    // written form must not turn it into a custom one.
    ZGenericProtocolDefinition notCustom;
    notCustom.ZloadXML(library->getChildElement(1));
    EXPECT_FALSE(notCustom.custom);

    // With no definitions in between, header and footer still frame an empty but complete LIBRARY
    // element.
    juce::MemoryOutputStream empty;
    ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(&empty);
    ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(&empty);
    EXPECT_TRUE(empty.toString().contains("\n<LIBRARY>\n\n</LIBRARY>\n</ZORVAN>"));

    // The clone must own its bytes and its parameter objects. Changing both in the copy and then
    // reading the source would reveal a shared object behind the list.
    ZGenericProtocolDefinition copy;
    p->ZcloneObject(&copy);
    copy.protocolDescription.startBytes.reset();
    copy.protocolDescription.keyParamIDList[0]->NAME = "changed";
    EXPECT_EQ(p->protocolDescription.startBytes.getSize(), 2u);
    EXPECT_EQ(p->protocolDescription.keyParamIDList[0]->NAME, "k");
    // Cloning into the base type is allowed and carries over the common fields, here the ID.
    ZObjectDefinition plain;
    p->ZcloneObject(&plain);
    EXPECT_EQ(plain.definitionID, 2000001u);

    // The limit of 30 ends the output inside the start tag, so a closing tag in the text would
    // mean that the writer went on after a failed write.
    FailingStream failing(30);
    EXPECT_FALSE(p->ZupdateXML(&failing));
    EXPECT_FALSE(failing.text().contains("</DEFINITION>"));
    LogWatch log;
    // A stream that takes nothing makes both ends of the export frame fail, and each logs a
    // message of its own.
    FailingStream none(0);
    EXPECT_FALSE(ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(&none));
    EXPECT_FALSE(ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(&none));
    EXPECT_TRUE(
        log.contains("ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLHeader: Error writing header"));
    EXPECT_TRUE(
        log.contains("ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLFooter: Error writing end tag"));
}

TEST_F(ProtocolAndDriverTest, DuplicateProtocolIDLeavesNoNameRegistration)
{
    // The cast is needed because the name register belongs to the derived library, while the
    // manager's member is used here through that type.
    auto& library = static_cast<ZGenericProtocolDefinitionLibrary&>(manager().genericProtocolLibrary);
    // The second definition repeats an ID and is dropped, yet the load as a whole succeeds. Its
    // name must not stay registered, or "B" would be blocked with no protocol behind it.
    ASSERT_TRUE(library.ZloadLibraryText(
        frame("<DEFINITION ID=\"2000001\" NAME=\"A\"/><DEFINITION ID=\"2000001\" NAME=\"B\"/>"), "g"));
    EXPECT_TRUE(library.protocolNames.ZisNameUsed("A"));
    EXPECT_FALSE(library.protocolNames.ZisNameUsed("B"));
    // Cleaning up the library also has to release the names of its definitions, otherwise a later
    // load would find them taken.
    library.ZcleanupLibraries();
    EXPECT_FALSE(library.protocolNames.ZisNameUsed("A"));
}

TEST_F(ProtocolAndDriverTest, DriverDefinitionReadWriteRoundTrip)
{
    auto e = parse(
        "<DEFINITION ID=\"4500001\" NAME=\"Drv\" SIGN=\"0123456789abcdef0123456789abcdef\" NUM_IN=\"-1\" NUM_OUT=\"0\" "
        "CUSTOM=\"true\" VERSION=\"2.0\" DL_URL=\"\" LUA_SCRIPT=\"a = &quot;x&quot; &lt; 'y' &amp;&#10;b = 2\">"
        "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"UserName\" DEFAULT=\"admin\"/>"
        "<device_param_id NAME=\"NoID\"/><DEVICE_PARAM_ID ID=\"-2\"/></DEFINITION>");
    ZLuaDeviceDriverDefinition d;
    // Set before loading to show that an empty DL_URL leaves the earlier address in place.
    d.downloadURL = "http://keep";
    ASSERT_EQ(d.ZloadXML(e.get()), 4500001);
    // "-1" ends up as its low 16 bits: 65536 - 1 = 65535. The writer below puts out that value,
    // not the text that was read.
    EXPECT_EQ(d.numIn, 65535);
    EXPECT_FALSE(d.custom);
    EXPECT_EQ(d.downloadURL, "http://keep");
    EXPECT_EQ(d.script, "a = \"x\" < 'y' &\nb = 2");
    // Of the three parameters, the one without an ID and the one with ID -2 are dropped. ID 0 is
    // valid.
    ASSERT_EQ(d.deviceParameters.size(), 1u);
    EXPECT_FALSE(d.cached);

    // The writer omits what carries no information: a zero NUM_OUT, and CUSTOM for a driver that
    // is not custom. The download address is left out as well, although it is set.
    juce::MemoryOutputStream out;
    ASSERT_TRUE(d.ZupdateXML(&out));
    const auto text = out.toString();
    EXPECT_TRUE(text.startsWith("\n<DEFINITION ID=\"4500001\""));
    EXPECT_TRUE(text.contains(" NUM_IN=\"65535\""));
    EXPECT_FALSE(text.contains("NUM_OUT"));
    EXPECT_FALSE(text.contains("CUSTOM"));
    EXPECT_FALSE(text.contains("DL_URL"));
    // The script's line break is a character reference, so a conforming reader keeps it too.
    EXPECT_TRUE(text.contains(" \nLUA_SCRIPT=\"a = &quot;x&quot; &lt; &apos;y&apos; &amp;&#10;b = 2\"\n>"));
    EXPECT_TRUE(text.endsWith("</DEVICE_PARAM_ID>\n</DEFINITION>"));
    auto again = parse(text);
    // The reading is checked against d and not against the source text, as the writer normalises
    // some attributes. The script and the signature have to come back unchanged.
    ZLuaDeviceDriverDefinition back;
    ASSERT_EQ(back.ZloadXML(again.get()), 4500001);
    EXPECT_EQ(back.script, d.script);
    EXPECT_EQ(back.signature, d.signature);
    EXPECT_EQ(back.deviceParameters[0]->NAME, "UserName");

    // The target starts as a new driver with default script and name, so equal values can come
    // only from the clone.
    ZLuaDeviceDriverDefinition target;
    d.ZcloneObject(&target);
    EXPECT_EQ(target.script, d.script);
    EXPECT_EQ(target.deviceParameters.size(), 1u);
    EXPECT_EQ(target.controlProtocolID, d.controlProtocolID);

    EXPECT_EQ(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(0), "Lua_0.xml");
    EXPECT_EQ(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(4500000), "Lua_4500000.xml");
    // The ID is taken from the end of the file name: the folder and a repeated "Lua_" prefix do
    // not matter. A name without an ID gives 0, the value that stands for no driver.
    EXPECT_EQ(ZLuaDeviceDriverDefinition::ZgetLuaDriverIDFromFileName("x/Lua_Lua_4500002.xml"), 4500002u);
    EXPECT_EQ(ZLuaDeviceDriverDefinition::ZgetLuaDriverIDFromFileName("driver.xml"), 0u);
}

TEST_F(ProtocolAndDriverTest, NewDriverNamesAvoidUsedOnes)
{
    // C_nameChecker is static and shared by all driver definitions. It ignores letter case, so
    // "newdriver" blocks "NewDriver", and with "-1" taken as well the first free name is
    // "NewDriver-2".
    ZLuaDeviceDriverDefinition::C_nameChecker.ZaddName("newdriver");
    ZLuaDeviceDriverDefinition::C_nameChecker.ZaddName("NewDriver-1");
    // The default constructor builds a usable custom driver, with a free name, a description and a
    // script template that already contains the timer callback.
    ZLuaDeviceDriverDefinition fresh;
    EXPECT_EQ(fresh.name, "NewDriver-2");
    EXPECT_EQ(fresh.description, "Custom Lua Driver");
    EXPECT_TRUE(fresh.custom);
    EXPECT_TRUE(fresh.script.contains("function LuaTimerCallback()"));
    // The result is "-2" again although fresh bears that name, so constructing a definition does
    // not reserve its name. The caller's spelling is kept in front of the suffix.
    EXPECT_EQ(ZDefinitionLibraryManager::ZgenerateLuaDriverName("NEWDRIVER"), "NEWDRIVER-2");
    EXPECT_EQ(ZDefinitionLibraryManager::ZgenerateLuaDriverName("Other"), "Other");
    // Cleaning up the driver library empties the static name register too, including names added
    // to it directly.
    manager().luaDriverLibrary.ZcleanupLibraries();
    EXPECT_FALSE(ZLuaDeviceDriverDefinition::C_nameChecker.ZisNameUsed("NewDriver"));
}

TEST_F(ProtocolAndDriverTest, InstallReinstallAndSearchBySignature)
{
    // Used below as file name, definition ID, library key and entry in the settings, which all
    // have to agree.
    const juce::uint32 id = 4500007;
    writeDriver(id, driverFile(
                        "<DEFINITION ID=\"4500007\" NAME=\"Amp\" DESC=\"Amp driver\" SIGN=\"s1\" CTL_DRIVER_TYPE=\"1\" "
                        "CTL_PCOL=\"4500007\" NUM_IN=\"2\"/>"));
    juce::String errors;
    // One call reads the cache file, installs the driver and the device, maps the signature and
    // records the ID in the settings. The checks that follow look at each of these results.
    ASSERT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, errors));
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_NE(driver(id), nullptr);
    EXPECT_TRUE(driver(id)->cached);
    ASSERT_NE(device(id), nullptr);
    EXPECT_EQ(device(id)->numIn, 2);
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("s1"), id);
    EXPECT_EQ(ZSystemSetting::C_Singleton.installedLuaDriverIDs, juce::Array<juce::uint32>({id}));
    // Both libraries hold this ID, and the general lookup answers with the device. Code that needs
    // the driver has to ask the driver library.
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinition(id), device(id));

    // Installing again updates in place, with a new signature and name.
    writeDriver(id, driverFile("<DEFINITION ID=\"4500007\" NAME=\"Amp2\" SIGN=\"s2\" NUM_IN=\"3\"/>"));
    // Keeps the address of the driver object. Other code may hold this pointer, so a new
    // installation must fill the existing object and not replace it.
    auto* before = driver(id);
    ASSERT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, errors));
    EXPECT_EQ(driver(id), before);
    EXPECT_EQ(manager().luaDriverLibrary.ZgetNumDefinitions(), 1);
    EXPECT_EQ(device(id)->numIn, 3);
    // The old signature has to be forgotten along with the update; otherwise "s1" would still lead
    // to a driver that now has another one.
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("s1"), 0u);
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("s2"), id);
    // The lookup by name must follow the rename too, to the same object.
    EXPECT_EQ(manager().luaDriverLibrary.ZgetDefinition(juce::String("Amp2")), before);
    EXPECT_EQ(ZSystemSetting::C_Singleton.installedLuaDriverIDs.size(), 1);

    // Removal marks both definitions and leaves the objects in their libraries, so pointers to
    // them stay valid. The signature search passes over a removed driver.
    ZDefinitionLibraryManager::ZremoveLuaDeviceAndDriverID(id);
    EXPECT_TRUE(driver(id)->removed);
    EXPECT_TRUE(device(id)->removed);
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("s2"), 0u);

    // Installed again, the removed driver and its device are back, the same definitions.
    ASSERT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, errors)) << errors;
    EXPECT_EQ(driver(id), before);
    EXPECT_FALSE(driver(id)->removed);
    EXPECT_FALSE(device(id)->removed);
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("s2"), id);

    // ID 0 counts as nothing to install and succeeds, while an ID without a cache file fails and
    // adds a line to errors. The exact comparison also shows that the earlier successful calls
    // added no text.
    EXPECT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(0, errors));
    EXPECT_FALSE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(4500099, errors));
    EXPECT_EQ(errors,
              "Lua Driver ID : 4500099 Error loading in driver definition cache file : " + cachePath(4500099) + "\n");
}

TEST_F(ProtocolAndDriverTest, DriverFilesInstallOnlyTheirOwnLuaDefinition)
{
    LogWatch log;
    // Wrong header type: nothing changes.
    writeDriver(4500010, driverFile("<DEFINITION ID=\"4500010\" NAME=\"X\"/>", 14));
    // Driver and device are installed by separate functions that each read the file, so both have
    // to refuse it. If one accepted what the other refuses, an ID would exist on one side alone.
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4500010)));
    EXPECT_FALSE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(cachePath(4500010)));
    EXPECT_TRUE(log.contains(
        "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: invalid XML Type detected in file:Lua_4500010.xml"));
    EXPECT_EQ(driver(4500010), nullptr);

    // A file with two definitions installs neither, whichever of them is valid.
    writeDriver(4500011, driverFile("<DEFINITION NAME=\"NoID\"/><DEFINITION ID=\"4500011\" NAME=\"Y\"/>"));
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4500011)));
    EXPECT_EQ(driver(4500011), nullptr);
    EXPECT_FALSE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(cachePath(4500011)));
    EXPECT_EQ(device(4500011), nullptr);

    // A definition whose ID is not the file's, a second definition, and an ID outside the Lua range are refused.
    writeDriver(4500012, driverFile("<DEFINITION ID=\"4500013\" NAME=\"Other\"/>"));
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4500012)));
    EXPECT_EQ(driver(4500013), nullptr);
    // Here both entries carry the ID of the file, so each would pass alone and the number of
    // definitions is the sole reason for the refusal.
    writeDriver(4500014,
                driverFile("<DEFINITION ID=\"4500014\" NAME=\"One\"/><DEFINITION ID=\"4500014\" NAME=\"Two\"/>"));
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4500014)));
    EXPECT_FALSE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(cachePath(4500014)));
    EXPECT_EQ(driver(4500014), nullptr);
    EXPECT_EQ(device(4500014), nullptr);
    // An ID past 32 bits does not wrap onto the file's own ID (2^32 + 4,500,004).
    writeDriver(4500004, driverFile("<DEFINITION ID=\"4299467300\" NAME=\"Wrapped\"/>"));
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4500004)));
    EXPECT_FALSE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(cachePath(4500004)));
    EXPECT_EQ(driver(4500004), nullptr);
    EXPECT_EQ(device(4500004), nullptr);
    // File name and content agree on 112000, which leaves the ID range as the reason for the
    // refusal. The file stands in a temporary folder, as it does not belong in the driver cache.
    ztest::TempFolder folder;
    ASSERT_TRUE(folder.file("Lua_112000.xml").replaceWithText(driverFile("<DEFINITION ID=\"112000\" NAME=\"Dial\"/>")));
    EXPECT_FALSE(
        ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(folder.file("Lua_112000.xml").getFullPathName()));
    EXPECT_FALSE(
        ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(folder.file("Lua_112000.xml").getFullPathName()));
    EXPECT_EQ(ZDefinitionLibraryManager::ZfindDefinition(112000u), nullptr);

    // A built-in device definition is never replaced by a driver file.
    ASSERT_TRUE(
        manager().tolmarDeviceLibrary.ZloadLibraryText(frame("<DEFINITION ID=\"4500020\" NAME=\"BuiltIn\"/>"), "t"));
    // The library already holds this ID from its own text, so the name must still be "BuiltIn"
    // after the attempt.
    writeDriver(4500020, driverFile("<DEFINITION ID=\"4500020\" NAME=\"Hijack\"/>"));
    EXPECT_FALSE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(cachePath(4500020)));
    EXPECT_EQ(device(4500020)->name, "BuiltIn");

    // From bytes.
    const juce::String bytes = driverFile("<DEFINITION ID=\"4500030\" NAME=\"FromBytes\"/>");
    // The size counts the UTF-8 bytes without the terminating zero, so the block holds exactly
    // what a file would.
    const juce::MemoryBlock block(bytes.toRawUTF8(), bytes.getNumBytesAsUTF8());
    EXPECT_TRUE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverData(block, 4500030, "download"));
    EXPECT_TRUE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceData(block, 4500030, "download"));
    EXPECT_NE(driver(4500030), nullptr);
    EXPECT_NE(device(4500030), nullptr);
    // The same bytes are refused under another ID: the caller states which driver it expects, as
    // the file name does for files.
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverData(block, 4500031, "download"));

    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4599999)));
    EXPECT_TRUE(log.contains(
        "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Driver file not found. Skipping config file : Lua_4599999.xml"));
}

TEST_F(ProtocolAndDriverTest, CustomDriversReadOnAWorkerInstallAsReadHereUnlessTheFileChanged)
{
    // Three installed custom drivers: one kept as read, one rewritten after the reading, one missing.
    const juce::uint32 kept = 4500011, rewritten = 4500012, missing = 4500013;
    // The name doubles as the signature, so a lookup by signature later tells which text was
    // installed.
    const auto definition = [](juce::uint32 id, const char* name)
    {
        return "<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"" + name + "\" SIGN=\"" + name + "\" NUM_IN=\"2\"/>";
    };
    writeDriver(kept, driverFile(definition(kept, "Kept")));
    writeDriver(rewritten, driverFile(definition(rewritten, "Old")));
    // Removes a file that may be there already, so that the missing case is really missing.
    juce::File(cachePath(missing)).deleteFile();
    ZSystemSetting::C_Singleton.installedLuaDriverIDs = {kept, rewritten, missing, kept};

    const auto files = ZDefinitionLibraryManager::ZgetCustomDriverFiles();
    EXPECT_EQ(files.size(), 3);
    ZDefinitionLibraryManager::ZLuaDriverFilesRead read;
    // The reading runs on another thread, and join() waits for it before read is used. That makes
    // the plain reference capture correct without a lock.
    std::thread([&] { read = ZDefinitionLibraryManager::ZreadLuaDriverFiles(files); }).join();
    ASSERT_EQ(read.entries.size(), 3u);
    // Entries keep the order of the file list, and a missing file gets an entry with its own
    // status instead of being left out.
    EXPECT_EQ(read.entries[0].status, ZLuaDriverFile::Z_READ_OK);
    EXPECT_EQ(read.entries[2].status, ZLuaDriverFile::Z_READ_NOT_FOUND);
    // Written in place (a longer name: within one tick of the file clock only the size tells).
    {
        // "Newer" is two letters longer than "Old" and appears as name and as signature, so the
        // file grows by four bytes.
        const juce::String text = driverFile(definition(rewritten, "Newer"));
        // An existing file is opened with the position at its end, so it has to be set to 0 and
        // the rest cut off before writing. The block closes the stream, which puts the text on
        // disk before the installation looks at the file.
        juce::FileOutputStream out{juce::File(cachePath(rewritten))};
        ASSERT_TRUE(out.openedOk() && out.setPosition(0) && out.truncate().wasOk());
        ASSERT_TRUE(out.writeText(text, false, false, nullptr));
    }

    juce::String errors;
    // Uses the results of the worker where the file is still the one that was read. The rewritten
    // file no longer matches and is read again here, which is why "Newer" is found below and not
    // "Old".
    ZDefinitionLibraryManager::ZinstallLocalLuaDrivers(errors, &read);
    // The missing driver gives one error line and does not stop the others from being installed.
    EXPECT_EQ(errors,
              "Lua Driver ID : 4500013 Error loading in driver definition cache file : " + cachePath(missing) + "\n");
    ASSERT_NE(driver(kept), nullptr);
    EXPECT_EQ(driver(kept)->name, "Kept");
    EXPECT_TRUE(driver(kept)->cached);
    EXPECT_NE(device(kept), nullptr);
    ASSERT_NE(driver(rewritten), nullptr);
    EXPECT_EQ(driver(rewritten)->name, "Newer");
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("Newer"), rewritten);
    EXPECT_EQ(driver(missing), nullptr);
    // The settings object is global, so the IDs entered above are taken out again at the end.
    ZSystemSetting::C_Singleton.installedLuaDriverIDs.clear();
}

TEST_F(ProtocolAndDriverTest, OfficialDriverListLoadsOfficialIDsOnly)
{
    // Four entries, one of them usable: 4000001 is an official ID, 4500001 belongs to custom
    // drivers, 112000 is no driver ID, and the last has none.
    const juce::String list =
        "<LIST><LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"7\">"
        "<DEFINITION ID=\"4000001\" NAME=\"Off\" DL_URL=\"http://a\" CTL_DRIVER_TYPE=\"1\"/>"
        "<DEFINITION ID=\"4500001\" NAME=\"NotOfficial\"/><DEFINITION ID=\"112000\" NAME=\"Dial\"/>"
        "<DEFINITION NAME=\"NoID\"/></LUA_DRIVER_LIST></LIST>";
    ASSERT_TRUE(dataFile("LuaOfficalDriver.xml").replaceWithText(list));
    // Reads the list file and creates driver and device from each accepted entry. Nothing is
    // installed from a cache file yet.
    ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile();
    EXPECT_EQ(ZSystemSetting::C_Singleton.luaDriverListVersion, "7");
    ASSERT_NE(driver(4000001), nullptr);
    EXPECT_EQ(driver(4000001)->downloadURL, "http://a");
    EXPECT_NE(device(4000001), nullptr);
    EXPECT_EQ(driver(4500001), nullptr);
    EXPECT_EQ(ZDefinitionLibraryManager::ZfindDefinition(112000u), nullptr);
    // The driver is known from the list alone, so it is reported as not cached.
    juce::Array<juce::uint32> missing;
    ZDefinitionLibraryManager::ZgetListOfAllNonCachedOfficialLuaDriverID(missing);
    EXPECT_EQ(missing, juce::Array<juce::uint32>({4000001u}));

    // Reloading updates in place and keeps the address when the entry has none.
    auto* before = driver(4000001);
    ASSERT_TRUE(dataFile("LuaOfficalDriver.xml").replaceWithText(list.replace(" DL_URL=\"http://a\"", " DESC=\"d\"")));
    ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile();
    EXPECT_EQ(driver(4000001), before);
    EXPECT_EQ(before->downloadURL, "http://a");
    EXPECT_EQ(before->description, "d");

    // A cached official driver is installed from its file at start-up.
    writeDriver(4000001, driverFile("<DEFINITION ID=\"4000001\" NAME=\"Off\" LUA_SCRIPT=\"x = 1\"/>"));
    // The reload notices the cache file and sets the status, but the script comes in with
    // ZinstallLocalLuaDrivers below. Start-up needs both steps, in this order.
    ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile();
    EXPECT_TRUE(before->cached);
    juce::String errors;
    ZDefinitionLibraryManager::ZinstallLocalLuaDrivers(errors);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(before->script, "x = 1");
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature(""), 0u);
}

TEST_F(ProtocolAndDriverTest, CacheStatusNeedsALuaDriverFile)
{
    auto e = parse("<DEFINITION ID=\"4000005\" NAME=\"Off\"/>");
    ZLuaDeviceDriverDefinition d;
    // Set to show that loading a definition resets the flag, along with working out the cache
    // status anew.
    d.downloading = true;
    ASSERT_EQ(d.ZloadXML(e.get()), 4000005);
    EXPECT_FALSE(d.cached);
    EXPECT_FALSE(d.downloading);

    writeDriver(4000005, driverFile("", 14));
    // The status is worked out when this is called, not when it is read, so it has to be called
    // after each change to the file.
    d.ZupdateDriverDefinitionStatus();
    EXPECT_FALSE(d.cached);
    // Element names match in any letter case, and the header alone decides: there is no definition
    // in this file, yet it counts as a driver file because of type 15.
    writeDriver(4000005, "<zorvan><zorvan_header XML_TYPE=\"15\"/></zorvan>");
    d.ZupdateDriverDefinitionStatus();
    EXPECT_TRUE(d.cached);
    juce::File(cachePath(4000005)).deleteFile();
    // A folder now stands under the file's name. Testing for existence alone would take it for a
    // cached driver.
    juce::File(cachePath(4000005)).createDirectory();
    d.ZupdateDriverDefinitionStatus();
    EXPECT_FALSE(d.cached);

    // Reinstalling an official driver leaves the settings' list of custom drivers alone.
    juce::File(cachePath(4000006)).replaceWithText(driverFile("<DEFINITION ID=\"4000006\" NAME=\"Off6\"/>"));
    juce::String errors;
    // 4000006 lies in the official range. The custom ID installed earlier in this suite was added
    // to the settings list; this one must leave the list empty.
    EXPECT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(4000006, errors));
    EXPECT_TRUE(ZSystemSetting::C_Singleton.installedLuaDriverIDs.isEmpty());
    EXPECT_TRUE(driver(4000006)->cached);
}

// The status of a driver installed from a file is its cache file's: the file read stands in for
// it only when it is that file.
TEST_F(ProtocolAndDriverTest, AnInstalledDriversCacheStatusIsItsCacheFilesOwn)
{
    const juce::uint32 id = 4500011;
    const juce::String text = driverFile("<DEFINITION ID=\"4500011\" NAME=\"Outside\" CTL_DRIVER_TYPE=\"1\"/>");
    // The file has the cache file's name but stands in another folder. The name has to fit, as the
    // installer takes the expected ID from it.
    const juce::File outside = dataFile("elsewhere/Lua_4500011.xml");
    outside.getParentDirectory().createDirectory();
    ASSERT_TRUE(outside.replaceWithText(text));
    juce::File(cachePath(id)).deleteFile();
    // The installation succeeds from the outside path, while the cache file has just been deleted.
    // The driver therefore exists and is still not cached.
    ASSERT_TRUE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(outside.getFullPathName()));
    ASSERT_NE(driver(id), nullptr);
    EXPECT_FALSE(driver(id)->cached);

    // A cache file that is no driver file leaves the driver read from elsewhere uncached.
    writeDriver(id, driverFile("", 14));
    ASSERT_TRUE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(outside.getFullPathName()));
    EXPECT_FALSE(driver(id)->cached);

    writeDriver(id, text);
    // Read from the cache path itself, the driver is cached.
    ASSERT_TRUE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(id)));
    EXPECT_TRUE(driver(id)->cached);
    // Once more from outside, now with a valid cache file in place. The status stays true, since
    // it tells about the cache file and not about the source of the installation.
    ASSERT_TRUE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(outside.getFullPathName()));
    EXPECT_TRUE(driver(id)->cached);
}

// ---- Protocol description model: messages, fields, proxies, tables and lists ----

namespace
{
// Shared by several tests, which count its messages, list entries and attributes, so a change here
// touches all of them. It mixes ordinary parts with edge cases: messages ahead of the tables they
// use, an unknown and a repeated message ID in the process list, a second FIELD_PROXY, a reference
// to the absent table 7, and widths that do not fit their values.
const char* const richProtocol =
    "<DEFINITION ID=\"2000009\" NAME=\"Rich\" REMOTE_PORT=\"10001\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"1\" "
    "START_BYTES=\"01\" STOP_BYTES=\"0D 0A\" ZP_SPECIAL_HANDLE=\"TRUE\" PROCESS_MESSAGE_ID_LIST=\"101 99 101 \" FIXED_LENGTH=\"9\">"
    "<MSG ID=\"100\" NAME=\"Set &amp; go\" DESC=\"Set\" LOOKUP_TABLE=\"7\" IN_OUT=\"0\">"
    "<FIELD ID=\"0\" FIELD_D_TYPE=\"0\" DEFINED_V=\"8F 8F\"/>"
    "<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" WIDTH=\"2\" BYTE_ORDER_LE=\"TRUE\" FIELD_D_TYPE=\"11\"/>"
    "<FIELD ID=\"2\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"30\" WRITE_TERM=\"TRUE\" READ_TERM=\"TRUE\" TERM_BYTE=\"0D\" STRING_LOOKUP_TABLE=\"3\"/>"
    "<FIELD ID=\"3\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"12\" WIDTH=\"4\"><FIELD_PROXY>"
    "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"00\" VALUE_WIDTH=\"2\"/>"
    "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"AB\" VALUE_WIDTH=\"2\"/>"
    "<HARDCODE_PARAM_ID FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"01\"/></FIELD_PROXY>"
    "<FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"5\" HARDCODED_VALUE=\"01\"/></FIELD_PROXY></FIELD>"
    "<FIELD ID=\"4\" FIELD_D_TYPE=\"100\" CS_TYPE=\"2\" CS_REQ=\"TRUE\"/></MSG>"
    "<MSG ID=\"101\" DESC=\"Status\" IN_OUT=\"1\" LOOKUP_TABLE=\"2\"><FIELD ID=\"0\" FIELD_D_TYPE=\"10\"/>"
    "<PROCESS_PROXY ID=\"7\" KEY_FIELDS=\"5 7 8 -1\" VALUE_FIELD=\"9\">"
    "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"3\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"00\" VALUE_WIDTH=\"1\"/></PROCESS_PROXY>"
    "<PROCESS_PROXY KEY_FIELDS=\"-1 -1 -1\" VALUE_FIELD=\"20\" VALUE_BIT_MASK=\"0x04\" VALUE_BIT_SHIFT=\"2\" "
    "CREATE_PROXY_IF_NEEDED=\"TRUE\"/></MSG>"
    "<MSG ID=\"102\" IN_OUT=\"1\"/>"
    "<STRING_TO_INT_TABLE TABLE_ID=\"3\"><ENTRY DSP_STR=\"A\" DSP_INT=\"0\"/><ENTRY DSP_STR=\"B\" DSP_INT=\"1\"/>"
    "<ENTRY DSP_STR=\"A+B\" DSP_INT=\"2\"/></STRING_TO_INT_TABLE>"
    "<VALUE_TABLE TABLE_ID=\"2\" NUM_DECIMAL=\"1\"><ENTRY DSP=\"0\" UI=\"3\" DS=\"0.3\"/><ENTRY DSP=\"1\" UI=\"4\" DS=\"&lt;0.4&gt;\"/></VALUE_TABLE>"
    "<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"5\" MSG_SEND_GAP=\"50\"/></TCP_START_MESSAGE>"
    "<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID=\"101\" PERIODIC_TIME=\"1000\"/><ANY PERIODIC_TIME=\"-5\"/></TCP_PERIODIC_MESSAGE>"
    "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" NAME=\"Ch\" DEFAULT=\"1\"/>"
    "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"3\" NAME=\"Dev\" DEFAULT=\"502\"/></DEFINITION>";

// Does not return null. If the text cannot be parsed, the caller gets a description in its
// constructed state, whose values differ from those of a loaded one.
std::unique_ptr<ZGenericProtocolDescription> readDescription(const juce::String& xml)
{
    auto element = parse(xml);
    auto description = std::make_unique<ZGenericProtocolDescription>();
    if (element != nullptr)
        description->ZloadXML(element.get());
    return description;
}

// The description inside a DEFINITION element, as its definition writes it.
juce::String writeDescription(const ZGenericProtocolDescription& description)
{
    // ZupdateXML continues an open start tag: it writes the attributes, closes the tag and adds
    // the child elements. The tag has to be opened before the call and ended after it.
    juce::MemoryOutputStream out;
    out << "<DEFINITION ID=\"2000009\"";
    EXPECT_TRUE(description.ZupdateXML(&out));
    out << "\n</DEFINITION>";
    return out.toString();
}

// Lower-case pairs with a blank between them, for example "41 42" for the text "AB". The expected
// values in the tests use this form.
juce::String hexOf(const juce::MemoryBlock& bytes)
{
    return ZGenericHardcodedKeyList::ZformatHexBytes(bytes);
}

// Sends one FIELD element through reading and writing. The result shows what the field kept and
// the order in which the attributes come out, which is not the order of the input.
juce::String writeField(const juce::String& xml)
{
    auto element = parse(xml);
    ZGenericFieldDescription field;
    field.ZloadXML(element.get());
    juce::MemoryOutputStream out;
    EXPECT_TRUE(field.ZupdateXML(&out));
    return out.toString();
}
} // namespace

TEST_F(ProtocolAndDriverTest, ProtocolDescriptionReadsMessagesTablesAndLists)
{
    LogWatch log;
    auto d = readDescription(richProtocol);
    EXPECT_EQ(d->fixedLength, 9);
    EXPECT_EQ(hexOf(d->stopBytes), "0d 0a");
    ASSERT_EQ(d->messageMap.size(), 3);
    // Plain pointers to messages owned by the map. The list and entry checks below compare against
    // them, because the lists must point to these objects and not to copies.
    auto* set = d->ZgetMessage(100);
    auto* status = d->ZgetMessage(101);
    ASSERT_TRUE(set != nullptr && status != nullptr);
    EXPECT_EQ(set->name, "Set & go");
    // Unknown 99 and the trailing blank add nothing; a repeated ID is added again.
    ASSERT_EQ(d->processMessageList.size(), 2);
    EXPECT_EQ(d->processMessageList[0], status);
    EXPECT_EQ(d->processMessageList[1], status);

    ASSERT_EQ(set->fieldList.size(), 5u);
    // The message comes before its string table in the document and still gets it.
    EXPECT_EQ(set->fieldList[2]->stringLookupTable, d->ZgetStringTable(3));
    EXPECT_EQ(set->fieldList[1]->PARAM_NUM, 0);
    // A WIDTH attribute makes a field fixed in width. Field 2 has none and relies on its
    // terminator byte.
    EXPECT_TRUE(set->fieldList[1]->fixedWidth);
    EXPECT_FALSE(set->fieldList[2]->fixedWidth);
    // This list holds plain pointers to fields owned by fieldList. It gathers the fields that have
    // a proxy, here field 3.
    ASSERT_EQ(set->dynamicProxyFieldList.size(), 1);
    EXPECT_EQ(set->dynamicProxyFieldList[0], set->fieldList[3].get());
    // Only the first FIELD_PROXY counts; the entry without PARAM_KEY_NUM is dropped.
    auto* proxy = set->fieldList[3]->fieldProxy.get();
    ASSERT_NE(proxy, nullptr);
    ASSERT_EQ(proxy->ZgetNumEntries(), 2);
    // For type 0 the width comes from the bytes: the value "00" is one byte, although the
    // attribute says 2.
    EXPECT_EQ(proxy->valueWidthList[0], 1);
    EXPECT_EQ(hexOf(proxy->hardcodedValueList[1]), "41 42");

    // Processing proxies take their position among all children of the MSG element.
    ASSERT_EQ(status->processingProxyList.size(), 2u);
    const auto& first = *status->processingProxyList[0];
    const auto& second = *status->processingProxyList[1];
    // The IDs come from the position. The FIELD of message 101 is child 0, so the two proxies get
    // 1 and 2, and the "7" in the text is ignored.
    EXPECT_EQ(first.ID, 1);
    EXPECT_EQ(second.ID, 2);
    // The -1 entries stay in the list, so the positions of the key fields are preserved.
    EXPECT_EQ(first.KEY_FIELDS, juce::Array<int>({5, 7, 8, -1}));
    EXPECT_EQ(first.VALUE_FIELD, 9);
    EXPECT_EQ(first.paramKeyNumList, juce::Array<int>({3}));
    // The mask is read as hexadecimal and the shift as decimal: "0x04" with shift 2 picks out the
    // third bit.
    EXPECT_EQ(second.VALUE_BIT_MASK, 4);
    EXPECT_EQ(second.VALUE_BIT_SHIFT, 2);
    EXPECT_TRUE(second.CREATE_PROXY_IF_NEEDED);

    // Outgoing entries are kept whatever their element name, with or without a message.
    ASSERT_EQ(d->tcpStartMessageList.size(), 1u);
    // There is no message 5. The entry stays with a null pointer and its own settings, so code
    // that sends these messages has to test for null.
    EXPECT_EQ(d->tcpStartMessageList[0]->message, nullptr);
    EXPECT_EQ(d->tcpStartMessageList[0]->sendGap, 50);
    EXPECT_EQ(d->tcpStartMessageList[0]->periodicTime, -1);
    ASSERT_EQ(d->tcpPeriodicMessageList.size(), 2u);
    EXPECT_EQ(d->tcpPeriodicMessageList[0]->message, status);
    // A negative period is stored as it stands. The -1 above is the value for a missing attribute.
    EXPECT_EQ(d->tcpPeriodicMessageList[1]->periodicTime, -5);

    int value = -1;
    ASSERT_NE(d->ZgetStringTable(3), nullptr);
    // Keys are compared whole and with letter case: "A+B" is one key and "a" does not find "A".
    // The reverse lookup gives an empty text for an unknown number.
    EXPECT_TRUE(d->ZgetStringTable(3)->ZlookupValue("A+B", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(d->ZgetStringTable(3)->ZlookupValue("a", value));
    EXPECT_EQ(d->ZgetStringTable(3)->ZlookupString(9), "");
    EXPECT_EQ(d->ZgetValueTable(2)->ZlookupDisplayString(1), "<0.4>");
    EXPECT_FALSE(log.contains("Duplicate"));
}

TEST_F(ProtocolAndDriverTest, ProtocolDescriptionWritesInItsOrderAndRoundTrips)
{
    auto d = readDescription(richProtocol);
    const auto text = writeDescription(*d);
    // The process list is worked out again from the incoming messages. The text that was read said
    // "101 99 101 ", and the writer puts out 101 and 102, which are the messages with IN_OUT 1.
    EXPECT_TRUE(text.startsWith(
        "<DEFINITION ID=\"2000009\" REMOTE_PORT=\"10001\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"1\" "
        "START_BYTES=\"01\" STOP_BYTES=\"0d 0a\" PROCESS_MESSAGE_ID_LIST=\"101 102\" ZP_SPECIAL_HANDLE=\"TRUE\">"
        "\n<TCP_START_MESSAGE>\n<OUT_MESSAGE MESSAGE_ID=\"5\" MSG_SEND_GAP=\"50\"></OUT_MESSAGE>\n</TCP_START_MESSAGE>"
        "\n<TCP_PERIODIC_MESSAGE>\n<OUT_MESSAGE MESSAGE_ID=\"101\" PERIODIC_TIME=\"1000\"></OUT_MESSAGE>"
        "\n<OUT_MESSAGE PERIODIC_TIME=\"-5\"></OUT_MESSAGE>\n</TCP_PERIODIC_MESSAGE>"
        "\n<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" NAME=\"Ch\" DEFAULT=\"1\"></KEY_PARAM_ID>"))
        << text;
    // Checked piece by piece, because messages leave in the order of the map: 101 and 102 come
    // ahead of 100 here. Within a message, the order of fields and proxies is fixed by the
    // expected text.
    for (
        const char* piece :
        {"\n<VALUE_TABLE TABLE_ID=\"2\" NUM_DECIMAL=\"1\">\n<ENTRY DSP=\"0\" UI=\"3\" DS=\"0.3\"></ENTRY>"
         "\n<ENTRY DSP=\"1\" UI=\"4\" DS=\"&lt;0.4&gt;\"></ENTRY>\n</VALUE_TABLE>\n<STRING_TO_INT_TABLE TABLE_ID=\"3\">",
         "\n<MSG ID=\"100\" NAME=\"Set &amp; go\" DESC=\"Set\" LOOKUP_TABLE=\"7\" IN_OUT=\"0\">"
         "\n<FIELD ID=\"0\" FIELD_D_TYPE=\"0\" DEFINED_V=\"8F 8F\"></FIELD>"
         "\n<FIELD ID=\"1\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" WIDTH=\"2\" BYTE_ORDER_LE=\"TRUE\" FIELD_D_TYPE=\"11\"></FIELD>"
         "\n<FIELD ID=\"2\" IS_VALUE=\"TRUE\" WRITE_TERM=\"TRUE\" READ_TERM=\"TRUE\" TERM_BYTE=\"0d\" FIELD_D_TYPE=\"30\" "
         "STRING_LOOKUP_TABLE=\"3\"></FIELD>"
         "\n<FIELD ID=\"3\" IS_PROXY=\"TRUE\" WIDTH=\"4\" FIELD_D_TYPE=\"12\">\n<FIELD_PROXY>"
         "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"00\" VALUE_WIDTH=\"1\"></HARDCODE_PARAM_ID>"
         "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"AB\" VALUE_WIDTH=\"2\"></HARDCODE_PARAM_ID>"
         "\n</FIELD_PROXY></FIELD>"
         "\n<FIELD ID=\"4\" FIELD_D_TYPE=\"100\" CS_REQ=\"TRUE\" CS_TYPE=\"2\"></FIELD>\n</MSG>",
         "\n<MSG ID=\"101\" NAME=\"\" DESC=\"Status\" LOOKUP_TABLE=\"2\" IN_OUT=\"1\">\n<FIELD ID=\"0\" FIELD_D_TYPE=\"10\"></FIELD>"
         "\n<PROCESS_PROXY ID=\"1\" KEY_FIELDS=\"5 7 8 -1\" VALUE_FIELD=\"9\">"
         "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"3\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"00\" VALUE_WIDTH=\"1\"></HARDCODE_PARAM_ID>"
         "\n</PROCESS_PROXY>"
         "\n<PROCESS_PROXY ID=\"2\" KEY_FIELDS=\"-1 -1 -1\" VALUE_FIELD=\"20\" VALUE_BIT_MASK=\"0x04\" VALUE_BIT_SHIFT=\"2\" "
         "CREATE_PROXY_IF_NEEDED=\"TRUE\"></PROCESS_PROXY>\n</MSG>"
         "\n<MSG ID=\"102\" NAME=\"\" DESC=\"\" IN_OUT=\"1\">\n</MSG>"
         "\n<MSG ID=\"100\""})
        EXPECT_TRUE(text.contains(piece)) << piece << "\n---\n" << text;
    // The fixed length of 9 is not written for this protocol, which is why the description read
    // from the text has 0 further down.
    EXPECT_FALSE(text.contains("FIXED_LENGTH"));

    // Load-save-load gives the same text.
    auto again = readDescription(text);
    EXPECT_EQ(writeDescription(*again), text);
    EXPECT_EQ(again->fixedLength, 0);

    // Every failing write position makes the writer fail.
    juce::MemoryOutputStream probe;
    ASSERT_TRUE(d->ZupdateXML(&probe));
    for (size_t limit = 0; limit < probe.getDataSize(); limit += 7)
    {
        FailingStream failing(limit);
        EXPECT_FALSE(d->ZupdateXML(&failing)) << limit;
    }
}

TEST_F(ProtocolAndDriverTest, BuiltInProtocolsRoundTrip)
{
    // Loads the protocols supplied with the program, so each of them has to survive the reader and
    // the writer.
    ASSERT_TRUE(manager().genericProtocolLibrary.ZloadLibraryXML("ZorvanGenericProtocolConf_xml"));
    const auto ids = manager().genericProtocolLibrary.ZgetDefinitionIDList();
    // Without this check an empty library would pass, as the loop would have nothing to compare.
    ASSERT_FALSE(ids.isEmpty());
    for (auto id : ids)
    {
        auto* p = dynamic_cast<ZGenericProtocolDefinition*>(manager().genericProtocolLibrary.ZgetDefinition(id));
        ASSERT_NE(p, nullptr);
        // Two written texts are compared and the source is left out of it, since the first write
        // may put bytes and attributes into another form.
        juce::MemoryOutputStream first;
        ASSERT_TRUE(p->ZupdateXML(&first));
        auto element = parse(first.toString());
        ASSERT_NE(element, nullptr);
        ZGenericProtocolDefinition back;
        // ZloadXML returns the ID as a signed number, hence the cast.
        ASSERT_EQ(back.ZloadXML(element.get()), (int) id);
        juce::MemoryOutputStream second;
        ASSERT_TRUE(back.ZupdateXML(&second));
        EXPECT_EQ(second.toString(), first.toString()) << id;
    }
}

TEST_F(ProtocolAndDriverTest, ProtocolDescriptionDefaultsBytesAndDuplicates)
{
    // Loading an element without attributes does not keep the constructed values. A loaded
    // description has tcpKeep off, frame type 0 and length start 0, while a new one has them at
    // true, 4 and -1.
    auto plain = readDescription("<DEFINITION/>");
    EXPECT_EQ(plain->transportType, 0);
    EXPECT_FALSE(plain->tcpKeep);
    EXPECT_EQ(plain->frameType, 0);
    EXPECT_EQ(plain->lengthStart, 0);
    EXPECT_EQ(writeDescription(*plain),
              "<DEFINITION ID=\"2000009\" REMOTE_PORT=\"0\" TRANSPORT=\"0\" FRAME_TYPE=\"0\">\n</DEFINITION>");
    ZGenericProtocolDescription fresh;
    EXPECT_TRUE(fresh.tcpKeep);
    EXPECT_EQ(fresh.frameType, 4);
    EXPECT_EQ(fresh.lengthStart, -1);

    // What is written depends on the mode. Transport 1 writes the UDP ports and omits TCP_KEEP,
    // and frame type 2 writes the stop bytes and omits the start bytes, although both omitted
    // values were given.
    auto udp = readDescription(
        "<D TRANSPORT=\"1\" TCP_KEEP=\"TRUE\" NEED_UDP_SERVER=\"TRUE\" LOCAL_UDP_PORT=\"7\" FRAME_TYPE=\"2\" "
        "START_BYTES=\"01\" STOP_BYTES=\"03\"/>");
    EXPECT_EQ(writeDescription(*udp),
              "<DEFINITION ID=\"2000009\" REMOTE_PORT=\"0\" TRANSPORT=\"1\" LOCAL_UDP_PORT=\"7\" "
              "UDP_SERVER_PORT=\"0\" NEED_UDP_SERVER=\"TRUE\" FRAME_TYPE=\"2\" STOP_BYTES=\"03\">\n</DEFINITION>");

    struct ByteCase
    {
        const char* text;
        // Return value of ZreadByteList, checked apart from the bytes, because a call can succeed
        // and still give an empty list.
        bool ok;
        const char* bytes;
    };
    for (const auto& c : {ByteCase{"7e", true, "7e"}, ByteCase{"0D 0A", true, "0d 0a"},
                          ByteCase{"0D  0A", true, "0d 0a"}, ByteCase{"0x0D", true, "0d"}, ByteCase{"1FF", false, ""},
                          ByteCase{"01 02 03 04 05 06 07 08 09 0a 0b", true, ""}})
    {
        // Repeated blanks count as one separator here, unlike in the values of fields. "1FF" does
        // not fit a byte and fails with no bytes kept; eleven bytes return true but also leave the
        // list empty.
        juce::MemoryBlock bytes;
        EXPECT_EQ(ZGenericProtocolDescription::ZreadByteList(c.text, bytes), c.ok) << c.text;
        EXPECT_EQ(hexOf(bytes), c.bytes) << c.text;
    }
    // A start byte above 0xFF stops the reading there.
    auto stopped = readDescription("<D FRAME_TYPE=\"1\" START_BYTES=\"1FF\" STOP_BYTES=\"02\"><MSG ID=\"1\"/></D>");
    EXPECT_EQ(stopped->frameType, 1);
    EXPECT_EQ(stopped->stopBytes.getSize(), 0u);
    EXPECT_EQ(stopped->messageMap.size(), 0);

    LogWatch log;
    // Unusable IDs are refused with the same log text as repeated ones. A table without TABLE_ID
    // is reported as -1 and a message without ID as 0. Table ID 0 is valid, whereas message ID 0
    // is not.
    auto dup = readDescription("<D><VALUE_TABLE><ENTRY DSP=\"1\" UI=\"1\"/></VALUE_TABLE>"
                               "<VALUE_TABLE TABLE_ID=\"0\"><ENTRY DSP=\"1\" UI=\"5\"/></VALUE_TABLE>"
                               "<VALUE_TABLE TABLE_ID=\"0\"><ENTRY DSP=\"1\" UI=\"6\"/></VALUE_TABLE>"
                               "<STRING_TO_INT_TABLE TABLE_ID=\"-2\"/><MSG NAME=\"no id\"/>"
                               "<MSG ID=\"5\" NAME=\"first\"/><MSG ID=\"5\" NAME=\"second\"/>"
                               "<KEY_PARAM_ID ID=\"-1\" NAME=\"gone\"/><KEY_PARAM_ID ID=\"3\" NAME=\"kept\"/></D>");
    EXPECT_TRUE(log.contains("ZGenericProtocolDescription->ZloadXML: Duplicate value lookup table ID :-1"));
    EXPECT_TRUE(log.contains("ZGenericProtocolDescription->ZloadXML: Duplicate value lookup table ID :0"));
    EXPECT_TRUE(log.contains("ZGenericProtocolDescription->ZloadXML: Duplicate string lookup table ID :-2"));
    EXPECT_TRUE(log.contains("ZGenericProtocolDescription->ZloadXML: Duplicate message ID :0"));
    EXPECT_TRUE(log.contains("ZGenericProtocolDescription->ZloadXML: Duplicate message ID :5"));
    int ui = 0;
    ASSERT_EQ(dup->valueTableMap.size(), 1);
    // The first table with ID 0 wins: raw value 1 gives 5 from it and not 6 from the repeat.
    // Messages follow the same rule, so "first" stays.
    EXPECT_TRUE(dup->ZgetValueTable(0)->ZlookupUIRaw(1, ui));
    EXPECT_EQ(ui, 5);
    EXPECT_EQ(dup->ZgetMessage(5)->name, "first");
    ASSERT_EQ(dup->keyParamIDList.size(), 1u);
    EXPECT_EQ(dup->keyParamIDList[0]->NAME, "kept");
    // Empties the maps and lists of the description, which can then be checked as an object
    // without content.
    dup->zcleanup();
    EXPECT_EQ(dup->messageMap.size(), 0);
    EXPECT_EQ(dup->valueTableMap.size(), 0);
    EXPECT_TRUE(dup->keyParamIDList.empty());

    // Incoming messages 100, 101, 102 come out in the message map's order.
    auto order = readDescription(
        "<D><MSG ID=\"100\" IN_OUT=\"1\"/><MSG ID=\"101\" IN_OUT=\"1\"/><MSG ID=\"102\" IN_OUT=\"1\"/></D>");
    // The list follows the walk through the map, which is neither numerical nor document order.
    // Code that depends on the position of an ID in it would break if the map's type or size
    // changed.
    EXPECT_TRUE(writeDescription(*order).contains("PROCESS_MESSAGE_ID_LIST=\"101 102 100\""));
}

TEST_F(ProtocolAndDriverTest, FieldsReadAndWriteBack)
{
    struct Case
    {
        // The FIELD element as read.
        const char* element;
        // The complete text expected from the writer, so an attribute that is missing here must
        // not appear in the output.
        const char* written;
    };
    // The type decides which attributes are written. A text field of type 30 with width 0 gets
    // TERM_BYTE "00" unasked, while type 10 loses its terminator settings, and CS_TYPE disappears
    // for type 0. ID 256 keeps its low 8 bits and becomes 0. A proxy entry without a value is
    // dropped, but its FIELD_PROXY element remains.
    for (
        const auto& c :
        {Case{"<FIELD ID=\"3\"/>", "\n<FIELD ID=\"3\" FIELD_D_TYPE=\"1000\"></FIELD>"},
         Case{"<FIELD ID=\"256\" IS_KEY=\"true\" IS_DEVICE_KEY=\"TRUE\" PARAM_NUM=\"200\"/>",
              "\n<FIELD ID=\"0\" IS_DEVICE_KEY=\"TRUE\" FIELD_D_TYPE=\"1000\"></FIELD>"},
         Case{"<FIELD ID=\"1\" WIDTH=\"0\" FIELD_D_TYPE=\"30\"/>",
              "\n<FIELD ID=\"1\" WIDTH=\"0\" TERM_BYTE=\"00\" FIELD_D_TYPE=\"30\"></FIELD>"},
         Case{"<FIELD ID=\"1\" FIELD_D_TYPE=\"10\" TERM_BYTE=\"0D\" WRITE_TERM=\"TRUE\"/>",
              "\n<FIELD ID=\"1\" FIELD_D_TYPE=\"10\"></FIELD>"},
         Case{"<FIELD ID=\"1\" FIELD_D_TYPE=\"35\" WIDTH=\"4\" TERM_BYTE=\"0D\" STR_FORMAT=\"%d&amp;\"/>",
              "\n<FIELD ID=\"1\" WIDTH=\"4\" STR_FORMAT=\"%d&amp;\" FIELD_D_TYPE=\"35\"></FIELD>"},
         Case{
             "<FIELD ID=\"1\" FIELD_D_TYPE=\"0\" CS_REQ=\"TRUE\" CS_TYPE=\"2\" VALUE_NUM_DEC=\"2\" VALIDATE=\"TRUE\" "
             "STRING_LOOKUP_TABLE=\"-1\" DEFINED_V=\"01\"/>",
             "\n<FIELD ID=\"1\" FIELD_D_TYPE=\"0\" CS_REQ=\"TRUE\" VALUE_NUM_DEC=\"2\" VALIDATE=\"TRUE\" DEFINED_V=\"01\"></FIELD>"},
         Case{"<FIELD ID=\"1\" FIELD_D_TYPE=\"40\" DEFINED_V=\"5\"/>",
              "\n<FIELD ID=\"1\" FIELD_D_TYPE=\"40\"></FIELD>"},
         Case{
             "<FIELD ID=\"1\" IS_SEQUENCE_NUMBER=\"TRUE\" IS_DYNAMIC_UDP_PORT=\"TRUE\" FIELD_D_TYPE=\"12\"><FIELD_PROXY/></FIELD>",
             "\n<FIELD ID=\"1\" IS_DYNAMIC_UDP_PORT=\"TRUE\" IS_SEQUENCE_NUMBER=\"TRUE\" FIELD_D_TYPE=\"12\"></FIELD>"},
         Case{
             "<FIELD ID=\"1\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"12\"><FIELD_PROXY><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\"/>"
             "</FIELD_PROXY></FIELD>",
             "\n<FIELD ID=\"1\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"12\">\n<FIELD_PROXY>\n</FIELD_PROXY></FIELD>"},
         // Text entries keep VALUE_WIDTH bytes (zeros past the text); no width or an absurd one drops the entry.
         Case{
             "<FIELD ID=\"1\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"12\"><FIELD_PROXY>"
             "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"31\" HARDCODED_VALUE=\"A&amp;B\" VALUE_WIDTH=\"5\"/>"
             "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"AB\" VALUE_WIDTH=\"70000\"/>"
             "<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"AB\"/></FIELD_PROXY></FIELD>",
             "\n<FIELD ID=\"1\" IS_PROXY=\"TRUE\" FIELD_D_TYPE=\"12\">\n<FIELD_PROXY>\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" "
             "FIELD_D_TYPE=\"31\" HARDCODED_VALUE=\"A&amp;B\" VALUE_WIDTH=\"5\"></HARDCODE_PARAM_ID>\n</FIELD_PROXY></FIELD>"}})
        EXPECT_EQ(writeField(c.element), c.written) << c.element;

    // No type is given, and the terminator is still stored in the object. What the writer leaves
    // out and what the reader keeps are separate questions.
    auto e = parse("<FIELD PARAM_NUM=\"200\" TERM_BYTE=\"0D\"/>");
    ZGenericFieldDescription field;
    field.ZloadXML(e.get());
    // PARAM_NUM is held in 8 signed bits: 200 - 256 = -56. A negative number is not written, which
    // explains the missing attribute in the second case above.
    EXPECT_EQ(field.PARAM_NUM, -56);
    EXPECT_EQ(field.TERM_BYTE, 0x0D);
    // -1 marks a missing width or lookup table, as 0 is a value that the text can give.
    EXPECT_EQ(field.WIDTH, -1);
    EXPECT_EQ(field.STRING_LOOKUP_TABLE, -1);
    FailingStream failing(10);
    EXPECT_FALSE(field.ZupdateXML(&failing));
}

// Traces how the text of a defined value turns into bytes for each field type, and which types
// keep no value.
TEST_F(ProtocolAndDriverTest, FieldDefinedValuesByType)
{
    struct Case
    {
        int type;
        const char* text;
        const char* bytes;
        // False for the types that take no defined value; bytes and text must then both stay
        // empty.
        bool kept;
    };
    // Type 0 reads hexadecimal parts, where two blanks enclose an empty part that becomes 00 and
    // "1FF" keeps its low byte. Numbers are stored low byte first: 258 is 0x0102 and gives "02
    // 01", and 300 in one byte is 0x12C cut to 2c. Text that is no number gives zeros. For type 21
    // "yes" gives 1 and "Y" gives 0.
    for (const auto& c :
         {Case{0, "8F 8F 8F 8F", "8f 8f 8f 8f", true}, Case{0, "01  02", "01 00 02", true}, Case{0, "0x1F", "1f", true},
          Case{0, "1FF", "ff", true}, Case{10, "300", "2c", true}, Case{33, "0A", "00", true},
          Case{11, "258", "02 01", true}, Case{16, "-2", "fe ff ff ff", true},
          Case{17, "-1", "ff ff ff ff ff ff ff ff", true}, Case{19, "1.5", "00 00 c0 3f", true},
          Case{18, "x", "00 00 00 00 00 00 00 00", true}, Case{21, "yes", "01 00 00 00", true},
          Case{21, "Y", "00 00 00 00", true}, Case{30, "ABC", "41 42 43", true}, Case{40, "5", "", false},
          Case{100, "5", "", false}, Case{1000, "5", "", false}})
    {
        ZGenericFieldDescription field;
        // The type has to be set before the value, because ZsetupDataValue picks the conversion by
        // it.
        field.FIELD_D_TYPE = c.type;
        field.ZsetupDataValue(c.text);
        EXPECT_EQ(hexOf(field.definedValue), c.bytes) << c.type << " " << c.text;
        EXPECT_EQ(field.hasDefinedValue, c.kept) << c.type << " " << c.text;
        // The length is stored beside the bytes and has to stay in step with them, also when no
        // value is kept.
        EXPECT_EQ(field.definedValueLength, (juce::uint32) field.definedValue.getSize());
        // The source text is kept next to the bytes, which lets the writer put out "8F 8F" as it
        // was given instead of the lower-case form.
        EXPECT_EQ(field.DEFINED_V, c.kept ? juce::String(c.text) : juce::String()) << c.type;
    }
}

TEST_F(ProtocolAndDriverTest, ProcessingProxiesAndOutgoingEntries)
{
    // The children count from 0: a field, a proxy, two fields and a proxy. The proxies therefore
    // have positions 1 and 4, and these become their IDs.
    auto message = parse(
        "<MSG ID=\"9\"><FIELD/><PROCESS_PROXY ID=\"7\" KEY_FIELDS=\"1  -1\" VALUE_BIT_MASK=\"1FF\" "
        "CREATE_PROXY_IF_NEEDED=\"true\"><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"0\" "
        "HARDCODED_VALUE=\"20  20\" VALUE_WIDTH=\"9\"/><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" "
        "HARDCODED_VALUE=\"play\"/><HARDCODE_PARAM_ID PARAM_KEY_NUM=\"2\" HARDCODED_VALUE=\"\"/>"
        "<HARDCODE_PARAM_ID HARDCODED_VALUE=\"01\"/></PROCESS_PROXY><FIELD/><FIELD/>"
        "<PROCESS_PROXY/></MSG>");
    ZGenericMessageDescription m;
    m.ZloadXML(message.get());
    ASSERT_EQ(m.fieldList.size(), 3u);
    ASSERT_EQ(m.processingProxyList.size(), 2u);
    const auto& p = *m.processingProxyList[0];
    EXPECT_EQ(p.ID, 1);
    EXPECT_EQ(m.processingProxyList[1]->ID, 4);
    // Splitting "1  -1" at each blank leaves an empty part in the middle, which reads as 0.
    EXPECT_EQ(p.KEY_FIELDS, juce::Array<int>({1, 0, -1}));
    EXPECT_EQ(p.VALUE_FIELD, -1);
    // The mask keeps its low 8 bits, so 0x1FF becomes 0xFF.
    EXPECT_EQ(p.VALUE_BIT_MASK, 0xFF);
    EXPECT_FALSE(p.CREATE_PROXY_IF_NEEDED);
    // Two of the four entries remain. The one with an empty value and the one without
    // PARAM_KEY_NUM are dropped.
    ASSERT_EQ(p.ZgetNumEntries(), 2);
    EXPECT_EQ(hexOf(p.hardcodedValueList[0]), "20 00 20");
    // The width is the number of bytes that were read, three for "20 00 20", and the attribute
    // value 9 is ignored. The text "play" gets its width of 4 without any attribute, whereas a
    // text entry in a FIELD_PROXY is dropped if it gives no width.
    EXPECT_EQ(p.valueWidthList[0], 3);
    EXPECT_EQ(p.valueWidthList[1], 4);
    juce::MemoryOutputStream out;
    ASSERT_TRUE(p.ZupdateXML(&out));
    EXPECT_EQ(
        out.toString(),
        "\n<PROCESS_PROXY ID=\"1\" KEY_FIELDS=\"1 0 -1\" VALUE_FIELD=\"-1\" VALUE_BIT_MASK=\"0xff\">"
        "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"0\" FIELD_D_TYPE=\"0\" HARDCODED_VALUE=\"20 00 20\" VALUE_WIDTH=\"3\"></HARDCODE_PARAM_ID>"
        "\n<HARDCODE_PARAM_ID PARAM_KEY_NUM=\"1\" FIELD_D_TYPE=\"30\" HARDCODED_VALUE=\"play\" VALUE_WIDTH=\"4\"></HARDCODE_PARAM_ID>"
        "\n</PROCESS_PROXY>");
    juce::MemoryOutputStream bare;
    // A proxy without entries closes on the same line. KEY_FIELDS and VALUE_FIELD are written even
    // when nothing was given for them.
    ASSERT_TRUE(m.processingProxyList[1]->ZupdateXML(&bare));
    EXPECT_EQ(bare.toString(), "\n<PROCESS_PROXY ID=\"4\" KEY_FIELDS=\"\" VALUE_FIELD=\"-1\"></PROCESS_PROXY>");
    // Frees the fields and proxies and empties the list that points into them, but the message
    // keeps its ID.
    m.zcleanup();
    EXPECT_EQ(m.messageID, 9);
    EXPECT_TRUE(m.fieldList.empty() && m.processingProxyList.empty() && m.dynamicProxyFieldList.isEmpty());

    // Just the ID is given, so the send gap and the period must be left out and not written with
    // their default values.
    auto only = parse("<OUT_MESSAGE MESSAGE_ID=\"6\"/>");
    ZGenericOutgoingMessageDescription entry;
    entry.ZloadXML(only.get());
    juce::MemoryOutputStream written;
    ASSERT_TRUE(entry.ZupdateXML(&written));
    EXPECT_EQ(written.toString(), "\n<OUT_MESSAGE MESSAGE_ID=\"6\"></OUT_MESSAGE>");
}

TEST_F(ProtocolAndDriverTest, LookupTableAndMessageListOfADefinition)
{
    auto element = parse(richProtocol);
    ZGenericProtocolDefinition p;
    ASSERT_EQ(p.ZloadXML(element.get()), 2000009);
    auto* table2 = p.protocolDescription.ZgetValueTable(2);
    ASSERT_NE(table2, nullptr);
    struct Case
    {
        // Message IDs in the order in which ZgetLookupTable takes them; 0 stands for no message.
        juce::uint32 write, writeReply, read, readReply;
        bool found;
    };
    // In the sample, message 101 refers to table 2, message 100 to table 7, which does not exist,
    // message 102 to none, and message 7 is unknown. The search must pass over the IDs that lead
    // to no table and go on: with 100 and 101 given, table 2 is found.
    for (const auto& c : {Case{100, 0, 101, 0, true}, Case{0, 0, 0, 0, false}, Case{102, 0, 0, 0, false},
                          Case{0, 101, 0, 0, true}, Case{0, 0, 0, 101, true}, Case{7, 100, 102, 0, false}})
        EXPECT_EQ(p.ZgetLookupTable(c.write, c.writeReply, c.read, c.readReply), c.found ? table2 : nullptr)
            << c.write << " " << c.writeReply << " " << c.read << " " << c.readReply;

    // Filled beforehand to show that the call replaces the content of both lists and does not
    // append to it.
    juce::Array<int> ids{1, 2};
    juce::StringArray texts{"old"};
    p.ZgetMessageDescriptionList(ids, texts);
    // The two lists run parallel in the order of the message map. The texts are the DESC
    // attributes, so message 100 gives "Set" and not its name, and a missing description leaves an
    // empty text to keep the positions aligned.
    EXPECT_EQ(ids, juce::Array<int>({101, 102, 100}));
    EXPECT_EQ(texts, juce::StringArray({"Status", "", "Set"}));
    // A protocol without messages still has to clear what the lists held before.
    ZGenericProtocolDefinition empty;
    empty.ZgetMessageDescriptionList(ids, texts);
    EXPECT_TRUE(ids.isEmpty() && texts.isEmpty());
}

TEST_F(ProtocolAndDriverTest, CloneCopiesTheWholeProtocolIntoItsOwnObjects)
{
    auto element = parse(richProtocol);
    ZGenericProtocolDefinition p;
    ASSERT_EQ(p.ZloadXML(element.get()), 2000009);
    // Taken before the clone, so it serves as the reference for the copy and, at the end, for the
    // source itself.
    juce::MemoryOutputStream original;
    ASSERT_TRUE(p.ZupdateXML(&original));

    // Held by a pointer so that the copy can be destroyed in the middle of the test while the
    // source lives on.
    auto copy = std::make_unique<ZGenericProtocolDefinition>();
    // The target's earlier protocol is replaced.
    auto other =
        parse("<DEFINITION ID=\"2000010\" NAME=\"O\"><MSG ID=\"77\"/><VALUE_TABLE TABLE_ID=\"9\"/></DEFINITION>");
    ASSERT_EQ(copy->ZloadXML(other.get()), 2000010);
    p.ZcloneObject(copy.get());
    juce::MemoryOutputStream cloned;
    ASSERT_TRUE(copy->ZupdateXML(&cloned));
    EXPECT_EQ(cloned.toString(), original.toString());

    // The text cannot show where pointers lead. Lists, outgoing entries and fields refer to
    // messages and tables inside the description, and the copy's pointers must lead to its own
    // objects; pointers into the source would dangle once the source is gone.
    auto& d = copy->protocolDescription;
    // The fixed length and the repeated entry in the process list do not appear in the written
    // text, so equal texts do not prove that they were copied.
    EXPECT_EQ(d.fixedLength, 9);
    EXPECT_EQ(d.ZgetMessage(77), nullptr);
    ASSERT_EQ(d.processMessageList.size(), 2);
    EXPECT_EQ(d.processMessageList[0], d.ZgetMessage(101));
    EXPECT_NE(d.processMessageList[0], p.protocolDescription.ZgetMessage(101));
    EXPECT_EQ(d.tcpPeriodicMessageList[0]->message, d.ZgetMessage(101));
    EXPECT_EQ(d.ZgetMessage(100)->fieldList[2]->stringLookupTable, d.ZgetStringTable(3));
    EXPECT_EQ(d.ZgetMessage(100)->dynamicProxyFieldList[0], d.ZgetMessage(100)->fieldList[3].get());
    EXPECT_EQ(hexOf(d.ZgetMessage(100)->fieldList[0]->definedValue), "8f 8f");
    EXPECT_EQ(copy->ZgetLookupTable(101, 0, 0, 0), d.ZgetValueTable(2));
    EXPECT_NE(d.ZgetValueTable(2), p.protocolDescription.ZgetValueTable(2));

    // The source stands on its own once the copy is gone.
    d.startBytes.reset();
    copy.reset();
    juce::MemoryOutputStream after;
    ASSERT_TRUE(p.ZupdateXML(&after));
    EXPECT_EQ(after.toString(), original.toString());
}
