// The Lua driver document: the driver file it saves and reads, its signature, the Lua targets
// of its page controls, its pages and its setters.
#include "ZProjectTestSupport.h"

#include "definitions/generic/ZGenericParameterIDDescription.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZPropertyDataList.h"

#include <regex>

namespace
{
// Shared fixture for the driver document. The three raw pointers are null until makeDriver runs;
// after that they point into the tree owned by the driver it returns, so they are good only while
// that driver lives. gtest builds a new fixture for each test, so neither the folder's files nor
// the log carry over from one test to the next.
struct LuaDriverTest : ::testing::Test
{
    void SetUp() override { zproj::registerClasses(); }

    // A driver with one page holding a control bound to a generic parameter of another protocol.
    std::unique_ptr<ZLuaDriverContainer> makeDriver()
    {
        auto driver = std::make_unique<ZLuaDriverContainer>();
        driver->ZobjectInitialize();
        // The description, manufacturer, author and creation date set below feed the signature,
        // and tests compare that signature with literal digests. Changing one of these four values
        // means new literals. Name and script can change without touching the digests.
        auto& d = driver->driverDefinition;
        d.definitionID = 4500123;
        // The angle brackets here and the quotes and ampersand in the script need escaping in XML,
        // so the round trip also shows that attribute text is escaped and read back unchanged.
        d.name = "Mixer <one>";
        d.description = "Zone mixer";
        d.manufacturer = "Acme Corp";
        // The two bytes are the UTF-8 form of one non-ASCII letter, which makes the author
        // comparison after loading a check of the file's encoding too.
        d.author = juce::String::fromUTF8("A. M\xc3\xbcller");
        d.creationDate = "2024-01-02 03:04:05";
        d.script = "function Init() end -- \"quoted\" & more";
        EXPECT_TRUE(driver->ZcreateDefaultChild());
        // The ASSERT macros return without a value, so they cannot be used in a function that
        // returns the driver. EXPECT together with the null test below does the job: a missing
        // page fails the test but is not dereferenced.
        page = dynamic_cast<ZControlPanelLuaContainer*>(driver->children[0]);
        EXPECT_NE(page, nullptr);
        if (page != nullptr)
        {
            control = dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(112000, page, nullptr));
            // The null test comes first and short-circuits, so a failed creation or cast is never
            // wrapped and handed to the page. Once added, the control belongs to the page and the
            // member is just a view of it.
            EXPECT_TRUE(control != nullptr && page->ZaddChild(std::unique_ptr<ZBaseObject>(control)));
            generic = new ZDSPGenericParameterID();
            // Differs on purpose from the driver's definition ID 4500123: when a save rebinds the
            // control, the number visibly changes, and when a save fails, 77 shows that nothing
            // was touched.
            generic->protocolID = 77;
            control->parameterList.add(generic);
            control->ZsetControlType(Z_CONTROL_TYPE_GENERIC);
        }
        return driver;
    }

    juce::File file(const juce::String& name) const { return folder.file(name); }

    ztest::LogCapture log{ZLOG_INFO};
    ztest::TempFolder folder;
    ZControlPanelLuaContainer* page = nullptr;
    ZControlBaseComponent* control = nullptr;
    ZDSPGenericParameterID* generic = nullptr;
};

// Drops the one attribute that differs between two saves. The leading space is part of the match,
// so NAME="a" M_DATE="2000-01-01 00:00:00" becomes NAME="a" with no gap left behind, and the value
// pattern stops at the closing quote, so the attributes after it stay.
juce::String withoutModificationDate(const juce::String& text)
{
    return juce::String(std::regex_replace(text.toStdString(), std::regex(" M_DATE=\"[^\"]*\""), ""));
}

// A failed assertion here returns from this helper only: the test is marked as failed, but its
// remaining lines still run.
void writeFile(const juce::File& target, const juce::String& text)
{
    // The two false flags ask for UTF-8 without a byte order mark, and the line ending is fixed so
    // that the bytes are the same on each platform.
    ASSERT_TRUE(target.replaceWithText(text, false, false, "\n"));
}

// The two halves of a loadable driver file, kept apart so that a case can leave one out or put it
// in the wrong place. The ID 4500200 is checked again after a load that gets no further than the
// definition.
const char* const C_definition = "<DEFINITION ID=\"4500200\" NAME=\"Second\" DESC=\"d\" LUA_SCRIPT=\"x = 1\"/>";
const char* const C_interface = "<LUA_INTERFACE_DEF DEF_ID=\"130026\" NAME=\"Doc\">"
                                "<LUA_PANEL DEF_ID=\"130027\" NAME=\"P\"/></LUA_INTERFACE_DEF>";
} // namespace

TEST_F(LuaDriverTest, SaveLoadSaveGivesTheSameFileButTheModificationDate)
{
    auto driver = makeDriver();
    driver->ZsetDriverVersion("2.1.0");
    // Proves that the document is dirty before the save; otherwise the false expected afterwards
    // would say nothing about the save clearing the flag.
    ASSERT_TRUE(driver->modified);
    const juce::File first = file("Lua_4500123.xml");
    ASSERT_TRUE(driver->ZsaveDriverXML(first.getFullPathName()));
    EXPECT_FALSE(driver->modified);
    // The save computes the signature and stores it in the live definition as well as in the file,
    // where the SIGN attribute has to carry the same digest.
    EXPECT_EQ(driver->driverDefinition.signature, "6a1fb5cddb4adc83b0a570109f11242b");
    // The date comes from the clock, so only its form is checked. regex_match has to match the
    // whole string, which also rules out fractions of a second or a zone suffix.
    EXPECT_TRUE(std::regex_match(driver->driverDefinition.modificationDate.toStdString(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    // The save goes through a temporary file whose name is the target's with temp_ in front; a
    // successful save must not leave it in the folder.
    EXPECT_FALSE(file("temp_Lua_4500123.xml").exists());

    const juce::String text = first.loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml")) << text;
    EXPECT_TRUE(text.contains("<ZORVAN_HEADER") && text.contains("XML_TYPE=\"15\"")) << text;
    // These strings pin the blank lines and the order of the blocks as well as the tags, so a
    // change of layout fails here even if the XML still means the same.
    EXPECT_TRUE(text.contains("\n<LIBRARY>\n\n<DRIVER_DEF>\n\n<DEFINITION ID=\"4500123\"")) << text;
    EXPECT_TRUE(text.contains("\n</DRIVER_DEF>\n\n<LUA_INTERFACE_DEF DEF_ID=\"130026\"")) << text;
    EXPECT_TRUE(text.contains("\n</LUA_INTERFACE_DEF>\n\n</LIBRARY>\n")) << text;
    EXPECT_TRUE(text.contains("SIGN=\"6a1fb5cddb4adc83b0a570109f11242b\"")) << text;

    // Reads into a second, separate document, so the values compared below can only have come from
    // the file.
    ZLuaDriverContainer loaded;
    loaded.ZobjectInitialize();
    ASSERT_TRUE(loaded.ZloadDriverXML(first.getFullPathName())) << log.text();
    EXPECT_FALSE(loaded.modified);
    EXPECT_EQ(loaded.driverDefinition.definitionID, 4500123u);
    EXPECT_EQ(loaded.driverDefinition.author, driver->driverDefinition.author);
    EXPECT_EQ(loaded.driverDefinition.script, driver->driverDefinition.script);
    EXPECT_EQ(loaded.driverDefinition.luaDriverVersion, "2.1.0");
    ASSERT_EQ(loaded.children.size(), 1);
    EXPECT_EQ(loaded.children[0]->objectID, 130027u);
    // The file carries the control as one of the driver's.
    auto* loadedPage = dynamic_cast<ZControlPanelLuaContainer*>(loaded.children[0]);
    ASSERT_TRUE(loadedPage != nullptr && loadedPage->children.size() == 1);
    auto* loadedControl = dynamic_cast<ZControlBaseComponent*>(loadedPage->children[0]);
    ASSERT_TRUE(loadedControl != nullptr && loadedControl->parameterList.size() == 1);
    EXPECT_EQ(loadedControl->ZgetControlType(), Z_CONTROL_TYPE_LUA_DRIVER);
    auto* loadedGeneric = dynamic_cast<ZDSPGenericParameterID*>(loadedControl->parameterList[0]);
    ASSERT_NE(loadedGeneric, nullptr);
    // The control was bound to 77 in makeDriver. The save rewrote it to the definition ID 4500123,
    // and that is what the file holds.
    EXPECT_EQ(loadedGeneric->protocolID, 4500123u);

    // Two saves within the same second would get equal dates. Planting an old date makes it
    // certain that the second save sets its own.
    loaded.driverDefinition.modificationDate = "2000-01-01 00:00:00";
    const juce::File second = file("again.xml");
    ASSERT_TRUE(loaded.ZsaveDriverXML(second.getFullPathName()));
    EXPECT_NE(loaded.driverDefinition.modificationDate, "2000-01-01 00:00:00");
    // Compares the whole text, so an attribute that the loader drops or the writer reorders shows
    // up here even though no line above names it.
    EXPECT_EQ(withoutModificationDate(second.loadFileAsString()), withoutModificationDate(text));
}

TEST_F(LuaDriverTest, SignatureCoversDescriptionManufacturerAuthorAndCreationDateOnly)
{
    ZLuaDeviceDriverDefinition empty;
    // Clears the four signed fields explicitly, so the expected digest does not depend on what the
    // constructor puts in them.
    empty.description = empty.manufacturer = empty.author = empty.creationDate = {};
    EXPECT_EQ(ZLuaDriverContainer::ZcomputeSignature(empty), "d41d8cd98f00b204e9800998ecf8427e");

    auto driver = makeDriver();
    const juce::String path = file("d.xml").getFullPathName();
    ASSERT_TRUE(driver->ZsaveDriverXML(path));
    const juce::String before = driver->driverDefinition.signature;
    // None of these five changes touches a signed field, so the save, which computes the signature
    // again, must arrive at the same digest. The save also goes to the path used before, so it
    // replaces an existing file.
    driver->driverDefinition.name = "Renamed";
    driver->driverDefinition.script = "-- other";
    driver->ZsetDriverVersion("9.9");
    driver->ZsetDriverCat2("Mixers");
    driver->driverDefinition.deviceParameters.clear();
    ASSERT_TRUE(driver->ZsaveDriverXML(path));
    EXPECT_EQ(driver->driverDefinition.signature, before);

    // Now one signed field changes. The literal is the digest for this description with
    // makeDriver's other three values, so it pins the exact input and not just the fact that the
    // digest moved.
    driver->ZsetDriverDescription("Other desc");
    ASSERT_TRUE(driver->ZsaveDriverXML(path));
    EXPECT_EQ(driver->driverDefinition.signature, "7da2d24d682911cf367f578ba29e9425");
    driver->ZsetDriverAuthor("Someone");
    ASSERT_TRUE(driver->ZsaveDriverXML(path));
    EXPECT_NE(driver->driverDefinition.signature, "7da2d24d682911cf367f578ba29e9425");
}

TEST_F(LuaDriverTest, SaveTurnsGenericControlsIntoControlsOfTheDriver)
{
    auto driver = makeDriver();
    // A second generic control, this one without a parameter. It has no protocol ID that could be
    // pointed at the driver, so the save must leave its kind alone.
    auto* unbound = dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(112000, page, nullptr));
    ASSERT_TRUE(unbound != nullptr && page->ZaddChild(std::unique_ptr<ZBaseObject>(unbound)));
    unbound->ZsetControlType(Z_CONTROL_TYPE_GENERIC);

    ASSERT_TRUE(driver->ZsaveDriverXML(file("d.xml").getFullPathName()));
    // These checks read the objects in memory and not the file: a successful save converts the
    // open document itself.
    EXPECT_EQ(control->ZgetControlType(), Z_CONTROL_TYPE_LUA_DRIVER);
    EXPECT_EQ(generic->protocolID, 4500123u);
    EXPECT_EQ(unbound->ZgetControlType(), Z_CONTROL_TYPE_GENERIC);
}

TEST_F(LuaDriverTest, FailedSaveLeavesTheDocumentAsItWas)
{
    auto driver = makeDriver();
    // Marker values that a save would replace. Finding them again afterwards shows that the
    // signature and the date belong to the document only once the file is in place.
    driver->driverDefinition.signature = "old";
    driver->driverDefinition.modificationDate = "2000-01-01 00:00:00";
    driver->ZsetDriverDescription("changed");
    const juce::File target = file("a folder");
    // A folder already sits at the target path. The save gets as far as its temporary file and
    // fails when copying it over, a late point at which the new signature, date and control
    // binding could already have leaked into the document.
    ASSERT_TRUE(target.createDirectory());

    EXPECT_FALSE(driver->ZsaveDriverXML(target.getFullPathName()));
    EXPECT_TRUE(log.contains("ZLuaDriverContainer::ZsaveDriverXML: Error copying temp file")) << log.text();
    EXPECT_TRUE(target.isDirectory());
    EXPECT_EQ(driver->driverDefinition.signature, "old");
    EXPECT_EQ(driver->driverDefinition.modificationDate, "2000-01-01 00:00:00");
    // The control must still be generic and bound to 77; a half-done save that left it converted
    // would change the document without a file to match.
    EXPECT_EQ(control->ZgetControlType(), Z_CONTROL_TYPE_GENERIC);
    EXPECT_EQ(generic->protocolID, 77u);
    EXPECT_TRUE(driver->modified);

    // A relative path is refused as well.
    EXPECT_FALSE(driver->ZsaveDriverXML("relative/Lua_1.xml"));
}

TEST_F(LuaDriverTest, BadFilesLoadNothingAndSayWhy)
{
    const juce::String header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    struct Case
    {
        const char* name;
        juce::String text; // empty: no file is written
        const char* logLine; // null: no ERROR line
    };
    // Each case breaks one thing. Missing, unparsable and truncated files are reported by
    // ZloadDriverXML, a missing driver or interface block by ZloadXML. A wrong root, or a root
    // without a library, is refused without a line from the container, hence the null entries.
    const Case cases[] = {
        {"missing.xml", {}, "ZLuaDriverContainer::ZloadDriverXML: Driver file does not exists :"},
        {"notxml.xml", "this is not < xml", "ZLuaDriverContainer::ZloadDriverXML: Cannot Parse XML from file:notxml.xml *** Error : "},
        {"truncated.xml", header + "<ZORVAN><LIBRARY><DRIVER_DEF>", "Cannot Parse XML from file:truncated.xml"},
        {"otherroot.xml", header + "<OTHER><LIBRARY><DRIVER_DEF>" + C_definition + "</DRIVER_DEF>" + C_interface +
                              "</LIBRARY></OTHER>",
         nullptr},
        {"nolibrary.xml", header + "<ZORVAN><DRIVER_DEF>" + C_definition + "</DRIVER_DEF></ZORVAN>", nullptr},
        {"nodriver.xml", header + "<ZORVAN><LIBRARY>" + C_interface + "</LIBRARY></ZORVAN>",
         "ZLuaDriverContainer::ZloadXML: Driver tag not found!"},
        {"nointerface.xml", header + "<ZORVAN><LIBRARY><DRIVER_DEF>" + C_definition + "</DRIVER_DEF></LIBRARY></ZORVAN>",
         "ZLuaDriverContainer::ZloadXML: Interface tag not found!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a line logged by an earlier file cannot satisfy a later
        // check.
        ztest::LogCapture caseLog{ZLOG_INFO};
        const juce::File target = file(c.name);
        // An empty text leaves the file unwritten, which is how the first case gets its missing
        // file.
        if (c.text.isNotEmpty())
            writeFile(target, c.text);
        ZLuaDriverContainer driver;
        driver.ZobjectInitialize();
        EXPECT_FALSE(driver.ZloadDriverXML(target.getFullPathName()));
        // Holds for each kind of failure: a refused file leaves no page behind in the document.
        EXPECT_EQ(driver.children.size(), 0);
        if (c.logLine != nullptr)
            EXPECT_TRUE(caseLog.contains(c.logLine)) << caseLog.text();
        else
            EXPECT_FALSE(caseLog.contains("ZLuaDriverContainer")) << caseLog.text();
    }

    // A folder is a missing file.
    ZLuaDriverContainer driver;
    // Uses the fixture's log, because the captures of the loop are gone by now.
    EXPECT_FALSE(driver.ZloadDriverXML(folder.dir.getFullPathName()));
    EXPECT_TRUE(log.contains("Driver file does not exists :" + folder.dir.getFullPathName()));

    // Without an interface the definition is read and the modified state is left alone.
    ZLuaDriverContainer partial;
    // Set to true beforehand, so a load that cleared the flag in spite of failing would be seen.
    partial.modified = true;
    // Reads the file that the loop above wrote into the fixture's folder, so this part depends on
    // that case having run.
    EXPECT_FALSE(partial.ZloadDriverXML(file("nointerface.xml").getFullPathName()));
    EXPECT_EQ(partial.driverDefinition.definitionID, 4500200u);
    EXPECT_TRUE(partial.modified);
}

TEST_F(LuaDriverTest, ReaderTakesTheFirstDefinitionThatLoadsAndOnlyLuaPages)
{
    const juce::File target = file("mixed.xml");
    // Three driver blocks: the first is refused for its ID 0, the second loads and wins, and the
    // third is not looked at although it is valid. Root, library, driver block and definition are
    // found in lower case too, but the page tag is matched exactly, so of the three pages only One
    // is left: the second has another kind's ID and the third the wrong case.
    writeFile(target, juce::String("<?xml version=\"1.0\"?>\n<zorvan><library>"
                                   "<DRIVER_DEF><DEFINITION ID=\"0\" NAME=\"bad\"/></DRIVER_DEF>"
                                   "<driver_def><definition ID=\"4500300\" NAME=\"good\"/></driver_def>"
                                   "<DRIVER_DEF><DEFINITION ID=\"4500301\" NAME=\"later\"/></DRIVER_DEF>"
                                   "<LUA_INTERFACE_DEF DEF_ID=\"130026\" NAME=\"Doc\">"
                                   "<LUA_PANEL DEF_ID=\"130027\" NAME=\"One\"/>"
                                   "<LUA_PANEL DEF_ID=\"130007\" NAME=\"PC page\"/>"
                                   "<lua_panel DEF_ID=\"130027\" NAME=\"Wrong case\"/>"
                                   "</LUA_INTERFACE_DEF></library></zorvan>"));
    ZLuaDriverContainer driver;
    driver.ZobjectInitialize();
    ASSERT_TRUE(driver.ZloadDriverXML(target.getFullPathName())) << log.text();
    EXPECT_EQ(driver.driverDefinition.definitionID, 4500300u);
    // Two names are in play: the definition's NAME goes to the definition, the interface element's
    // NAME to the document itself.
    EXPECT_EQ(driver.driverDefinition.name, "good");
    EXPECT_EQ(driver.name, "Doc");
    ASSERT_EQ(driver.children.size(), 1);
    EXPECT_EQ(dynamic_cast<ZNamedComponent*>(driver.children[0])->name, "One");

    // Only Lua pages are added by hand either.
    std::unique_ptr<ZBaseObject> pcPage(ZBaseObject::ZcreateObject(130007, nullptr, nullptr));
    // Without this check a null page could be refused for the wrong reason; the test is about the
    // page's kind.
    ASSERT_NE(pcPage, nullptr);
    EXPECT_FALSE(driver.ZaddChild(std::move(pcPage)));
    EXPECT_EQ(driver.children.size(), 1);
}

TEST_F(LuaDriverTest, SettersMarkOnlyChanges)
{
    ZLuaDriverContainer driver;
    driver.ZobjectInitialize();
    // Sets the values already there, so the setters have to compare before they mark the document.
    driver.ZsetDriverDescription(driver.driverDefinition.description);
    driver.ZsetDriverAuthor(driver.driverDefinition.author);
    EXPECT_FALSE(driver.modified);
    driver.ZsetDriverCat2("Video");
    EXPECT_TRUE(driver.modified);
    EXPECT_EQ(driver.driverDefinition.category2, "Video");

    // Adding the page by way of the default child gives the clone below a child to carry over as
    // well as a definition.
    ASSERT_TRUE(driver.ZcreateDefaultChild());
    auto* page = dynamic_cast<ZControlPanelLuaContainer*>(driver.children[0]);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectID, 130027u);
    EXPECT_EQ(page->name, "Page 1");

    ZLuaDriverContainer copy;
    copy.ZobjectInitialize();
    // The target is initialized first; the clone then brings across both the definition and the
    // page.
    driver.ZcontainerClone(&copy);
    EXPECT_EQ(copy.driverDefinition.category2, "Video");
    EXPECT_EQ(copy.children.size(), 1);
}

TEST_F(LuaDriverTest, SheetShowsTheUINamesWithoutTheComponentEntries)
{
    ZLuaDriverContainer driver;
    driver.ZobjectInitialize();
    driver.availableUINames = "Gain,Mute";
    ZPropertyDataList list;
    ASSERT_TRUE(driver.ZloadPropertyAttributes(list, false, false));
    // The numbers are property IDs used directly as indexes into the list. The ASSERT above comes
    // first because the entries mean nothing if the sheet was not filled.
    for (int hidden : {1, 3, 4, 5, 6, 7, 8, 9, 22})
        EXPECT_FALSE(list.propertyData[hidden].present) << hidden;
    const auto& names = list.propertyData[ZLuaDriverContainer::C_propertyAvailableUINames];
    EXPECT_TRUE(names.present);
    EXPECT_FALSE(names.readOnly);
    EXPECT_EQ(names.value.toString(), "Gain,Mute");

    juce::var edit("Other");
    // The sheet offers the entry as editable, yet ZsetProperty does not take the value: it returns
    // false and the member keeps its text.
    EXPECT_FALSE(driver.ZsetProperty((ZorvanPropertyID) ZLuaDriverContainer::C_propertyAvailableUINames, edit));
    EXPECT_EQ(driver.availableUINames, "Gain,Mute");
}
