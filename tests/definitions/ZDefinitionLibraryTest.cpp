// Libraries, library files and the library manager.
#include "ZDefinitionTestSupport.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"

using namespace zdef;

namespace
{
class DefinitionLibraryTest : public DefinitionTest
{
protected:
    // Replaces the whole file, so a second call with the same name overwrites the first text. A
    // failed ASSERT_TRUE here is recorded but leaves only this helper; the calling test runs on.
    static void writeConfig(const juce::String& name, const juce::String& text)
    {
        ASSERT_TRUE(dataFile("ConfigXML/" + name).replaceWithText(text));
    }
};
} // namespace

TEST_F(DefinitionLibraryTest, DuplicateIDIsRefusedAndLeavesNoNameEntry)
{
    LogWatch log;
    auto& library = manager().containerLibrary;
    // Four definitions go in and three stay, yet the load still succeeds. The second 130001 is
    // refused whole, so its name "Second" leads nowhere. 130002 is kept under its ID although its
    // name is taken, and the name "First" goes on meaning 130001. Names are case-sensitive, so
    // "first" is a separate entry for 130003.
    ASSERT_TRUE(library.ZloadLibraryText(frame("<DEFINITION ID=\"130001\" NAME=\"First\"/>"
                                               "<DEFINITION ID=\"130001\" NAME=\"Second\"/>"
                                               "<DEFINITION ID=\"130002\" NAME=\"First\"/>"
                                               "<DEFINITION ID=\"130003\" NAME=\"first\"/>"),
                                         "test"));
    EXPECT_EQ(library.ZgetNumDefinitions(), 3);
    EXPECT_EQ(library.ZgetDefinition(130001u)->name, "First");
    EXPECT_EQ(library.ZgetDefinition(juce::String("Second")), nullptr);
    EXPECT_EQ(library.ZgetDefinition(juce::String("First"))->definitionID, 130001u);
    EXPECT_EQ(library.ZgetDefinition(130002u)->name, "First");
    EXPECT_EQ(library.ZgetDefinition(juce::String("first"))->definitionID, 130003u);
    EXPECT_TRUE(log.contains("ZObjectDefinitionLibrary::zaddDefinition: try to add in duplicate definition id=130001"));
    EXPECT_TRUE(
        log.contains("ZObjectDefinitionLibrary::zaddDefinition: try to add in duplicate definition name=First"));
    EXPECT_EQ(library.ZgetDefinitionIDList(), juce::Array<juce::uint32>({130001u, 130002u, 130003u}));
}

TEST_F(DefinitionLibraryTest, RemovedDefinitionsAreRetiredNotDeleted)
{
    auto& library = manager().controlLibrary;
    ASSERT_TRUE(library.ZloadLibraryText(frame("<DEFINITION ID=\"112000\" NAME=\"Dial\"/>"), "test"));
    // This raw pointer is held across the removal to show that the object outlives its entries in
    // the library.
    auto* old = library.ZgetDefinition(112000u);
    library.zremoveDefinition(old);
    EXPECT_EQ(library.ZgetDefinition(112000u), nullptr);
    EXPECT_EQ(library.ZgetDefinition(juce::String("Dial")), nullptr);
    EXPECT_EQ(old->name, "Dial"); // still valid memory
    // Removal gave up both the ID and the name, so the same pair can be added again. The lookup
    // then gives the new object, while old still points to the retired one.
    ASSERT_TRUE(library.ZloadLibraryText(frame("<DEFINITION ID=\"112000\" NAME=\"Dial\" DESC=\"new\"/>"), "test"));
    EXPECT_EQ(library.ZgetDefinition(112000u)->description, "new");
    // The library takes ownership through zremoveDefinition even though it never held this object,
    // so the test must not delete it.
    auto* stray = new ZControlDefinition();
    library.zremoveDefinition(stray); // never added: retired, deleted at clean-up
    LogWatch log;
    // Null is logged and skipped in both directions; adding also reports it by returning false.
    EXPECT_FALSE(library.zaddDefinition(nullptr));
    library.zremoveDefinition(nullptr);
    EXPECT_TRUE(log.contains("ZObjectDefinitionLibrary::zaddDefinition: Null definition to add, skipping"));
    EXPECT_TRUE(log.contains("ZObjectDefinitionLibrary::zremoveDefinition: Null definition to remove, skipping"));
    // Clean-up deletes retired definitions, so the read through old has to come before this call.
    library.ZcleanupLibraries();
    EXPECT_TRUE(library.ZgetDefinitionIDList().isEmpty());
}

TEST_F(DefinitionLibraryTest, LibraryFileFrame)
{
    auto& library = manager().editorLibrary;
    // Tags in any letter case; definitions outside a LIBRARY are ignored; two LIBRARY elements load in order.
    ASSERT_TRUE(library.ZloadLibraryText("<zorvan><DEFINITION ID=\"1\"/><library><definition ID=\"220000\" NAME=\"A\"/>"
                                         "<OTHER><DEFINITION ID=\"2\"/></OTHER></library>"
                                         "<LIBRARY><DEFINITION ID=\"220001\" NAME=\"B\"/></LIBRARY></zorvan>",
                                         "test"));
    // Only definitions directly inside a LIBRARY that sits under the root count: ID 1 is a child
    // of the root and ID 2 is wrapped in OTHER, so neither is listed.
    EXPECT_EQ(library.ZgetDefinitionIDList(), juce::Array<juce::uint32>({220000u, 220001u}));

    LogWatch log;
    // The root here is OTHER, so the LIBRARY under it is not read. Finding nothing counts as
    // success and is only logged, with the source name joined straight onto the message.
    EXPECT_TRUE(library.ZloadLibraryText("<OTHER><LIBRARY><DEFINITION ID=\"220005\"/></LIBRARY></OTHER>", "res_xml"));
    EXPECT_EQ(library.ZgetDefinition(220005u), nullptr);
    EXPECT_TRUE(log.contains("ZObjectDeifnitionLibrary->ZloadLibraryXML: Empty library, no definition foundres_xml"));

    // An invalid definition stops the file: those before stay, those after are not read.
    EXPECT_FALSE(library.ZloadLibraryText(
        frame("<DEFINITION ID=\"220010\"/><DEFINITION NAME=\"x\"/><DEFINITION ID=\"220011\"/>"), "t"));
    // The missing ID is what makes the middle definition invalid: 220010 has no NAME either and is
    // kept. Unlike a duplicate ID, which is passed over, this makes the load return false.
    EXPECT_NE(library.ZgetDefinition(220010u), nullptr);
    EXPECT_EQ(library.ZgetDefinition(220011u), nullptr);
    EXPECT_TRUE(log.contains(
        "ZEditorDefinitionLibrary->zloadComponentDefinition: Invalid definition detected!! Skipping definition!"));

    // A built-in resource that can't be found is a failure, whereas an absent configuration file
    // is not.
    EXPECT_FALSE(library.ZloadLibraryXML("NoSuchResource_xml"));
    EXPECT_TRUE(log.contains(
        "ZObjectDeifnitionLibrary->ZloadLibraryXML: Cannot Parse XML from resource:NoSuchResource_xml *** Error : "));
}

TEST_F(DefinitionLibraryTest, ConfigurationFiles)
{
    LogWatch log;
    auto& library = manager().genericProtocolLibrary;
    // Configuration files are optional: an absent file, an empty name and a folder in place of a
    // file all return true with nothing loaded. False is left for a file that is there but can't
    // be used.
    EXPECT_TRUE(library.ZloadLibraryConfigFile("Absent.xml"));
    EXPECT_TRUE(log.contains(
        "ZObjectDefinitionLibrary->ZloadLibraryConfigFile: Config file not found. Skipping config file : Absent.xml"));
    EXPECT_TRUE(library.ZloadLibraryConfigFile(""));
    dataFile("ConfigXML/Folder.xml").createDirectory();
    EXPECT_TRUE(library.ZloadLibraryConfigFile("Folder.xml"));

    // This text is well-formed, so the refusal comes from its content, the XML_TYPE in the header;
    // the next file fails earlier, because its elements are never closed.
    writeConfig("Wrong.xml",
                "<ZORVAN><ZORVAN_HEADER XML_TYPE=\"15\"/><LIBRARY><DEFINITION ID=\"2000001\"/></LIBRARY></ZORVAN>");
    EXPECT_FALSE(library.ZloadLibraryConfigFile("Wrong.xml"));
    writeConfig("Broken.xml", "<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\"/><LIBRARY>");
    EXPECT_FALSE(library.ZloadLibraryConfigFile("Broken.xml"));
    // The count shows that the refused file added nothing, not even the definition it carries.
    EXPECT_EQ(library.ZgetNumDefinitions(), 0);

    writeConfig("Good.xml", frame("<DEFINITION ID=\"2000100\" NAME=\"P\"/>"));
    EXPECT_TRUE(library.ZloadLibraryConfigFile("Good.xml"));
    EXPECT_NE(library.ZgetDefinition(2000100u), nullptr);

    ztest::TempFolder elsewhere;
    ASSERT_TRUE(elsewhere.file("Abs.xml").replaceWithText(frame("<DEFINITION ID=\"2000101\" NAME=\"Q\"/>")));
    // A full path is used as it stands instead of being looked up in ConfigXML. The temporary
    // string behind toRawUTF8 lives until the end of the whole expression, long enough for the
    // call.
    EXPECT_TRUE(library.ZloadLibraryConfigFile(elsewhere.file("Abs.xml").getFullPathName().toRawUTF8()));
    EXPECT_NE(library.ZgetDefinition(2000101u), nullptr);
}

TEST_F(DefinitionLibraryTest, ManagerLookupOrder)
{
    auto& m = manager();
    // ID 77 is put in two libraries, and the one loaded second answers. The manager therefore goes
    // by its own search order, not by which library was filled first.
    ASSERT_TRUE(m.tolmarDeviceLibrary.ZloadLibraryText(frame("<DEFINITION ID=\"77\" NAME=\"Shared\"/>"), "t"));
    ASSERT_TRUE(m.dspLibrary.ZloadLibraryText(frame("<DEFINITION ID=\"77\" NAME=\"DspOnly\"/>"), "t"));
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinition(77u)->name, "DspOnly");

    ASSERT_TRUE(m.ctlLibrary.ZloadLibraryText(frame("<DEFINITION ID=\"800000\" NAME=\"Both\"/>"), "t"));
    ASSERT_TRUE(
        m.awDSPLibrary.ZloadLibraryText(frame("<DEFINITION ID=\"800000\" NAME=\"Both\" CLASS_ID=\"0x10\"/>"), "t"));
    // Lookup by name and lookup by ID search the libraries in different orders. For the same pair
    // of definitions, "Both" gives the one from awDSPLibrary, while 800000 gives one of another
    // type.
    EXPECT_NE(dynamic_cast<ZAWDSPModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(juce::String("Both"))),
              nullptr);
    EXPECT_EQ(dynamic_cast<ZAWDSPModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(800000u)), nullptr);

    LogWatch log;
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinition(0u), nullptr);
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinition(juce::String("Nobody")), nullptr);
    EXPECT_TRUE(log.contains("ZDefinitionLibraryManager->ZgetDefinition: Definition ID not found: 0"));
    EXPECT_TRUE(log.contains("ZDefinitionLibraryManager->ZgetDefinition: Definition Name not found: Nobody"));

    ASSERT_TRUE(m.thirdPartyControlLibrary.ZloadLibraryText(frame("<DEFINITION ID=\"115000\" NAME=\"T\"/>"), "t"));
    ASSERT_TRUE(m.genericControlLibrary.ZloadLibraryText(frame("<DEFINITION ID=\"116000\" NAME=\"G\"/>"), "t"));
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_3RD_PARTY_CONTROL),
              juce::Array<juce::uint32>({115000u}));
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_CONTROL),
              juce::Array<juce::uint32>({116000u}));
    // A library type with no list to give yields an empty array.
    EXPECT_TRUE(ZDefinitionLibraryManager::ZgetDefinitionIDList((ZorvanDefintionLibraryType) 3).isEmpty());

    auto* removed = ZDefinitionLibraryManager::ZgetDefinition(115000u);
    // Lookup takes no notice of this flag: a definition marked removed is still found. Only
    // zremoveDefinition takes one out of the ID and name lookups.
    removed->removed = true;
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinition(115000u), removed);
}

TEST_F(DefinitionLibraryTest, StartUpSeriesLoadsBuiltInFramesAndSkipsBadOptionalFiles)
{
    // The two files are bad in different ways: this one is well-formed but has no LIBRARY, the
    // next is cut off. Each is logged and skipped, and the load as a whole still succeeds.
    writeConfig("AWSuperModuleComponentList.xml", "<ZORVAN><ZORVAN_HEADER XML_TYPE=\"6\"/></ZORVAN>");
    writeConfig("CustomGenericProtocolConf.xml", "<ZORVAN><ZORVAN_HEADER XML_TYPE=\"4\"/><LIBRARY>");
    LogWatch log;
    EXPECT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    EXPECT_FALSE(log.contains("Cannot Parse XML from resource"));
    EXPECT_TRUE(log.contains("Skipping configuration file AWSuperModuleComponentList.xml"));
    EXPECT_TRUE(log.contains("Skipping configuration file CustomGenericProtocolConf.xml"));

    // A custom protocol file after the built-in protocols adds to them.
    writeConfig("CustomGenericProtocolConf.xml", frame("<DEFINITION ID=\"2500001\" NAME=\"Mine\" CUSTOM=\"TRUE\"/>"));
    // With this file gone and the other one now valid, the second load covers the absent and the
    // good case.
    dataFile("ConfigXML/AWSuperModuleComponentList.xml").deleteFile();
    EXPECT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    auto* custom = dynamic_cast<ZGenericProtocolDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(2500001u));
    ASSERT_NE(custom, nullptr);
    EXPECT_TRUE(custom->custom);
}

TEST_F(DefinitionLibraryTest, ReleasedLibrariesLoadAfreshWhileTheirDefinitionsStayValid)
{
    ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    // The ID lists are kept as copies from before the release, to be compared with those of the
    // second load.
    const auto protocols = ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_PROTOCOL);
    const auto devices = ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_TOLMAR_DEVICE);
    ASSERT_FALSE(protocols.isEmpty());
    ASSERT_FALSE(devices.isEmpty());
    auto* device = ZDefinitionLibraryManager::ZfindDefinition(devices.getFirst());
    auto* protocol = ZDefinitionLibraryManager::ZfindDefinition(protocols.getFirst());
    ASSERT_NE(device, nullptr);
    ASSERT_NE(protocol, nullptr);
    // These strings hold their text independently of the definitions, so the comparisons after the
    // release have something sound to check against.
    const juce::String deviceName = device->name, protocolName = protocol->name;

    // Released, the libraries are empty but what was handed out is still whole.
    ZDefinitionLibraryManager::ZreleaseDefinitionLibraries();
    EXPECT_EQ(ZDefinitionLibraryManager::ZfindDefinition(devices.getFirst()), nullptr);
    EXPECT_EQ(ZDefinitionLibraryManager::ZfindDefinition(deviceName), nullptr);
    EXPECT_TRUE(ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_PROTOCOL).isEmpty());
    EXPECT_EQ(device->name, deviceName);
    EXPECT_EQ(protocol->name, protocolName);

    // A new load fills them again with new definitions, none refused as a duplicate.
    LogWatch log;
    // Entries left behind by the release would make this load log duplicates. The lists must also
    // match in order, not just in content.
    ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    EXPECT_FALSE(log.contains("try to add in duplicate"));
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_PROTOCOL), protocols);
    EXPECT_EQ(ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_TOLMAR_DEVICE), devices);
    auto* reloaded = ZDefinitionLibraryManager::ZfindDefinition(deviceName);
    ASSERT_NE(reloaded, nullptr);
    // Comparing addresses is meaningful because the old object is still alive, so the new one
    // can't have been given its memory.
    EXPECT_NE(reloaded, device);
    EXPECT_EQ(device->definitionID, reloaded->definitionID);
}
