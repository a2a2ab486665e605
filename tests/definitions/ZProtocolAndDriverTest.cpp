// Generic protocol definitions, Lua driver definitions and their installation.
#include "ZDefinitionTestSupport.h"

using namespace zdef;

namespace
{
class ProtocolAndDriverTest : public DefinitionTest
{
protected:
    static juce::String driverFile(const juce::String& definitions, int type = 15)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN><ZORVAN_HEADER XML_TYPE=\"" + juce::String(type)
               + "\"/><LIBRARY><DRIVER_DEF>" + definitions + "</DRIVER_DEF></LIBRARY></ZORVAN>";
    }
    static juce::String cachePath(juce::uint32 id)
    {
        dataFile("LuaDriverCache/x").getParentDirectory().createDirectory();
        return ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id);
    }
    static void writeDriver(juce::uint32 id, const juce::String& text)
    {
        ASSERT_TRUE(juce::File(cachePath(id)).replaceWithText(text));
    }
    static ZLuaDeviceDriverDefinition* driver(juce::uint32 id)
    {
        return dynamic_cast<ZLuaDeviceDriverDefinition*>(manager().luaDriverLibrary.ZgetDefinition(id));
    }
    static ZTolmarDeviceDefinition* device(juce::uint32 id)
    {
        return dynamic_cast<ZTolmarDeviceDefinition*>(manager().tolmarDeviceLibrary.ZgetDefinition(id));
    }
};
} // namespace

TEST_F(ProtocolAndDriverTest, GenericProtocolWriteCloneAndExportFrame)
{
    ASSERT_TRUE(manager().genericProtocolLibrary.ZloadLibraryText(
        frame("<DEFINITION ID=\"2000001\" NAME=\"P\" CUSTOM=\"TRUE\" REMOTE_PORT=\"10001\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" "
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

    juce::MemoryOutputStream out;
    ASSERT_TRUE(ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(&out));
    ASSERT_TRUE(p->ZupdateXML(&out));
    ASSERT_TRUE(dynamic_cast<ZGenericProtocolDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(2000002u))->ZupdateXML(&out));
    ASSERT_TRUE(ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(&out));
    const auto text = out.toString();
    EXPECT_TRUE(text.contains("REGION=\"\" CUSTOM=\"TRUE\" REMOTE_PORT=\"10001\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" FRAME_TYPE=\"1\" "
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
    EXPECT_EQ(back.protocolDescription.messageElements.size(), 1u);
    ZGenericProtocolDefinition notCustom;
    notCustom.ZloadXML(library->getChildElement(1));
    EXPECT_FALSE(notCustom.custom);

    juce::MemoryOutputStream empty;
    ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(&empty);
    ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(&empty);
    EXPECT_TRUE(empty.toString().contains("\n<LIBRARY>\n\n</LIBRARY>\n</ZORVAN>"));

    ZGenericProtocolDefinition copy;
    p->ZcloneObject(&copy);
    copy.protocolDescription.startBytes.reset();
    copy.protocolDescription.keyParamIDList[0]->NAME = "changed";
    EXPECT_EQ(p->protocolDescription.startBytes.getSize(), 2u);
    EXPECT_EQ(p->protocolDescription.keyParamIDList[0]->NAME, "k");
    ZObjectDefinition plain;
    p->ZcloneObject(&plain);
    EXPECT_EQ(plain.definitionID, 2000001u);

    FailingStream failing(30);
    EXPECT_FALSE(p->ZupdateXML(&failing));
    EXPECT_FALSE(failing.text().contains("</DEFINITION>"));
    LogWatch log;
    FailingStream none(0);
    EXPECT_FALSE(ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(&none));
    EXPECT_FALSE(ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(&none));
    EXPECT_TRUE(log.contains("ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLHeader: Error writing header"));
    EXPECT_TRUE(log.contains("ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXMLFooter: Error writing end tag"));
}

TEST_F(ProtocolAndDriverTest, DuplicateProtocolIDLeavesNoNameRegistration)
{
    auto& library = manager().genericProtocolLibrary;
    ASSERT_TRUE(library.ZloadLibraryText(frame("<DEFINITION ID=\"2000001\" NAME=\"A\"/><DEFINITION ID=\"2000001\" NAME=\"B\"/>"), "g"));
    EXPECT_TRUE(library.protocolNames.ZisNameUsed("A"));
    EXPECT_FALSE(library.protocolNames.ZisNameUsed("B"));
    library.ZcleanupLibraries();
    EXPECT_FALSE(library.protocolNames.ZisNameUsed("A"));
}

TEST_F(ProtocolAndDriverTest, DriverDefinitionReadWriteRoundTrip)
{
    auto e = parse("<DEFINITION ID=\"4500001\" NAME=\"Drv\" SIGN=\"0123456789abcdef0123456789abcdef\" NUM_IN=\"-1\" NUM_OUT=\"0\" "
                   "CUSTOM=\"true\" VERSION=\"2.0\" DL_URL=\"\" LUA_SCRIPT=\"a = &quot;x&quot; &lt; 'y' &amp;&#10;b = 2\">"
                   "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"12\" NAME=\"UserName\" DEFAULT=\"admin\"/>"
                   "<device_param_id NAME=\"NoID\"/><DEVICE_PARAM_ID ID=\"-2\"/></DEFINITION>");
    ZLuaDeviceDriverDefinition d;
    d.downloadURL = "http://keep";
    ASSERT_EQ(d.ZloadXML(e.get()), 4500001);
    EXPECT_EQ(d.numIn, 65535);
    EXPECT_FALSE(d.custom);
    EXPECT_EQ(d.downloadURL, "http://keep");
    EXPECT_EQ(d.script, "a = \"x\" < 'y' &\nb = 2");
    ASSERT_EQ(d.deviceParameters.size(), 1u);
    EXPECT_FALSE(d.cached);

    juce::MemoryOutputStream out;
    ASSERT_TRUE(d.ZupdateXML(&out));
    const auto text = out.toString();
    EXPECT_TRUE(text.startsWith("\n<DEFINITION ID=\"4500001\""));
    EXPECT_TRUE(text.contains(" NUM_IN=\"65535\""));
    EXPECT_FALSE(text.contains("NUM_OUT"));
    EXPECT_FALSE(text.contains("CUSTOM"));
    EXPECT_FALSE(text.contains("DL_URL"));
    EXPECT_TRUE(text.contains(" \nLUA_SCRIPT=\"a = &quot;x&quot; &lt; &apos;y&apos; &amp;\nb = 2\"\n>"));
    EXPECT_TRUE(text.endsWith("</DEVICE_PARAM_ID>\n</DEFINITION>"));
    auto again = parse(text);
    ZLuaDeviceDriverDefinition back;
    ASSERT_EQ(back.ZloadXML(again.get()), 4500001);
    EXPECT_EQ(back.script, d.script);
    EXPECT_EQ(back.signature, d.signature);
    EXPECT_EQ(back.deviceParameters[0]->NAME, "UserName");

    ZLuaDeviceDriverDefinition target;
    d.ZcloneObject(&target);
    EXPECT_EQ(target.script, d.script);
    EXPECT_EQ(target.deviceParameters.size(), 1u);
    EXPECT_EQ(target.controlProtocolID, d.controlProtocolID);

    EXPECT_EQ(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(0), "Lua_0.xml");
    EXPECT_EQ(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(4500000), "Lua_4500000.xml");
    EXPECT_EQ(ZLuaDeviceDriverDefinition::ZgetLuaDriverIDFromFileName("x/Lua_Lua_4500002.xml"), 4500002u);
    EXPECT_EQ(ZLuaDeviceDriverDefinition::ZgetLuaDriverIDFromFileName("driver.xml"), 0u);
}

TEST_F(ProtocolAndDriverTest, NewDriverNamesAvoidUsedOnes)
{
    ZLuaDeviceDriverDefinition::C_nameChecker.ZaddName("newdriver");
    ZLuaDeviceDriverDefinition::C_nameChecker.ZaddName("NewDriver-1");
    ZLuaDeviceDriverDefinition fresh;
    EXPECT_EQ(fresh.name, "NewDriver-2");
    EXPECT_EQ(fresh.description, "Custom Lua Driver");
    EXPECT_TRUE(fresh.custom);
    EXPECT_TRUE(fresh.script.contains("function LuaTimerCallback()"));
    EXPECT_EQ(ZDefinitionLibraryManager::ZgenerateLuaDriverName("NEWDRIVER"), "NEWDRIVER-2");
    EXPECT_EQ(ZDefinitionLibraryManager::ZgenerateLuaDriverName("Other"), "Other");
    manager().luaDriverLibrary.ZcleanupLibraries();
    EXPECT_FALSE(ZLuaDeviceDriverDefinition::C_nameChecker.ZisNameUsed("NewDriver"));
}

TEST_F(ProtocolAndDriverTest, InstallReinstallAndSearchBySignature)
{
    const juce::uint32 id = 4500007;
    writeDriver(id, driverFile("<DEFINITION ID=\"4500007\" NAME=\"Amp\" DESC=\"Amp driver\" SIGN=\"s1\" CTL_DRIVER_TYPE=\"1\" "
                               "CTL_PCOL=\"4500007\" NUM_IN=\"2\"/>"));
    juce::String errors;
    ASSERT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, errors));
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_NE(driver(id), nullptr);
    EXPECT_TRUE(driver(id)->cached);
    ASSERT_NE(device(id), nullptr);
    EXPECT_EQ(device(id)->numIn, 2);
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("s1"), id);
    EXPECT_EQ(ZSystemSetting::C_Singleton.installedLuaDriverIDs, juce::Array<juce::uint32>({ id }));
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinition(id), device(id));

    // Installing again updates in place, with a new signature and name.
    writeDriver(id, driverFile("<DEFINITION ID=\"4500007\" NAME=\"Amp2\" SIGN=\"s2\" NUM_IN=\"3\"/>"));
    auto* before = driver(id);
    ASSERT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, errors));
    EXPECT_EQ(driver(id), before);
    EXPECT_EQ(manager().luaDriverLibrary.ZgetNumDefinitions(), 1);
    EXPECT_EQ(device(id)->numIn, 3);
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("s1"), 0u);
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("s2"), id);
    EXPECT_EQ(manager().luaDriverLibrary.ZgetDefinition(juce::String("Amp2")), before);
    EXPECT_EQ(ZSystemSetting::C_Singleton.installedLuaDriverIDs.size(), 1);

    ZDefinitionLibraryManager::ZremoveLuaDeviceAndDriverID(id);
    EXPECT_TRUE(driver(id)->removed);
    EXPECT_TRUE(device(id)->removed);
    EXPECT_EQ(ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature("s2"), 0u);

    EXPECT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(0, errors));
    EXPECT_FALSE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(4500099, errors));
    EXPECT_EQ(errors, "Lua Driver ID : 4500099 Error loading in driver definition cache file : " + cachePath(4500099) + "\n");
}

TEST_F(ProtocolAndDriverTest, DriverFilesInstallOnlyTheirOwnLuaDefinition)
{
    LogWatch log;
    // Wrong header type: nothing changes.
    writeDriver(4500010, driverFile("<DEFINITION ID=\"4500010\" NAME=\"X\"/>", 14));
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4500010)));
    EXPECT_FALSE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(cachePath(4500010)));
    EXPECT_TRUE(log.contains("ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: invalid XML Type detected in file:Lua_4500010.xml"));
    EXPECT_EQ(driver(4500010), nullptr);

    // First definition without ID, second valid: the driver installs, the device install stops.
    writeDriver(4500011, driverFile("<DEFINITION NAME=\"NoID\"/><DEFINITION ID=\"4500011\" NAME=\"Y\"/>"));
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4500011)));
    EXPECT_NE(driver(4500011), nullptr);
    EXPECT_FALSE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(cachePath(4500011)));
    EXPECT_EQ(device(4500011), nullptr);

    // A definition whose ID is not the file's, a second definition, and an ID outside the Lua range are refused.
    writeDriver(4500012, driverFile("<DEFINITION ID=\"4500013\" NAME=\"Other\"/>"));
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4500012)));
    EXPECT_EQ(driver(4500013), nullptr);
    writeDriver(4500014, driverFile("<DEFINITION ID=\"4500014\" NAME=\"One\"/><DEFINITION ID=\"4500014\" NAME=\"Two\"/>"));
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4500014)));
    EXPECT_EQ(driver(4500014)->name, "One");
    ztest::TempFolder folder;
    ASSERT_TRUE(folder.file("Lua_112000.xml").replaceWithText(driverFile("<DEFINITION ID=\"112000\" NAME=\"Dial\"/>")));
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(folder.file("Lua_112000.xml").getFullPathName()));
    EXPECT_FALSE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(folder.file("Lua_112000.xml").getFullPathName()));
    EXPECT_EQ(ZDefinitionLibraryManager::ZfindDefinition(112000u), nullptr);

    // A built-in device definition is never replaced by a driver file.
    ASSERT_TRUE(manager().tolmarDeviceLibrary.ZloadLibraryText(frame("<DEFINITION ID=\"4500020\" NAME=\"BuiltIn\"/>"), "t"));
    writeDriver(4500020, driverFile("<DEFINITION ID=\"4500020\" NAME=\"Hijack\"/>"));
    EXPECT_FALSE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(cachePath(4500020)));
    EXPECT_EQ(device(4500020)->name, "BuiltIn");

    // From bytes.
    const juce::String bytes = driverFile("<DEFINITION ID=\"4500030\" NAME=\"FromBytes\"/>");
    const juce::MemoryBlock block(bytes.toRawUTF8(), bytes.getNumBytesAsUTF8());
    EXPECT_TRUE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverData(block, 4500030, "download"));
    EXPECT_TRUE(ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceData(block, 4500030, "download"));
    EXPECT_NE(driver(4500030), nullptr);
    EXPECT_NE(device(4500030), nullptr);
    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverData(block, 4500031, "download"));

    EXPECT_FALSE(ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(cachePath(4599999)));
    EXPECT_TRUE(log.contains("ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Driver file not found. Skipping config file : Lua_4599999.xml"));
}

TEST_F(ProtocolAndDriverTest, OfficialDriverListLoadsOfficialIDsOnly)
{
    const juce::String list = "<LIST><LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"7\">"
                              "<DEFINITION ID=\"4000001\" NAME=\"Off\" DL_URL=\"http://a\" CTL_DRIVER_TYPE=\"1\"/>"
                              "<DEFINITION ID=\"4500001\" NAME=\"NotOfficial\"/><DEFINITION ID=\"112000\" NAME=\"Dial\"/>"
                              "<DEFINITION NAME=\"NoID\"/></LUA_DRIVER_LIST></LIST>";
    ASSERT_TRUE(dataFile("LuaOfficalDriver.xml").replaceWithText(list));
    ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile();
    EXPECT_EQ(ZSystemSetting::C_Singleton.luaDriverListVersion, "7");
    ASSERT_NE(driver(4000001), nullptr);
    EXPECT_EQ(driver(4000001)->downloadURL, "http://a");
    EXPECT_NE(device(4000001), nullptr);
    EXPECT_EQ(driver(4500001), nullptr);
    EXPECT_EQ(ZDefinitionLibraryManager::ZfindDefinition(112000u), nullptr);
    juce::Array<juce::uint32> missing;
    ZDefinitionLibraryManager::ZgetListOfAllNonCachedOfficialLuaDriverID(missing);
    EXPECT_EQ(missing, juce::Array<juce::uint32>({ 4000001u }));

    // Reloading updates in place and keeps the address when the entry has none.
    auto* before = driver(4000001);
    ASSERT_TRUE(dataFile("LuaOfficalDriver.xml").replaceWithText(list.replace(" DL_URL=\"http://a\"", " DESC=\"d\"")));
    ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile();
    EXPECT_EQ(driver(4000001), before);
    EXPECT_EQ(before->downloadURL, "http://a");
    EXPECT_EQ(before->description, "d");

    // A cached official driver is installed from its file at start-up.
    writeDriver(4000001, driverFile("<DEFINITION ID=\"4000001\" NAME=\"Off\" LUA_SCRIPT=\"x = 1\"/>"));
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
    d.downloading = true;
    ASSERT_EQ(d.ZloadXML(e.get()), 4000005);
    EXPECT_FALSE(d.cached);
    EXPECT_FALSE(d.downloading);

    writeDriver(4000005, driverFile("", 14));
    d.ZupdateDriverDefinitionStatus();
    EXPECT_FALSE(d.cached);
    writeDriver(4000005, "<zorvan><zorvan_header XML_TYPE=\"15\"/></zorvan>");
    d.ZupdateDriverDefinitionStatus();
    EXPECT_TRUE(d.cached);
    juce::File(cachePath(4000005)).deleteFile();
    juce::File(cachePath(4000005)).createDirectory();
    d.ZupdateDriverDefinitionStatus();
    EXPECT_FALSE(d.cached);

    // Reinstalling an official driver leaves the settings' list of custom drivers alone.
    juce::File(cachePath(4000006)).replaceWithText(driverFile("<DEFINITION ID=\"4000006\" NAME=\"Off6\"/>"));
    juce::String errors;
    EXPECT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(4000006, errors));
    EXPECT_TRUE(ZSystemSetting::C_Singleton.installedLuaDriverIDs.isEmpty());
    EXPECT_TRUE(driver(4000006)->cached);
}
