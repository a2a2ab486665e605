// Third-party and generic devices: their classes, blocks and elements, the project file round
// trip, the network-view tile, and a generic device's default control panels read from its
// control-screen file.
#include "ZLibrariesTestSupport.h"
#include "ZProjectTestSupport.h"

#include "core/ZXMLUtility.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/devices/Z3rdPartyDevice.h"
#include "model/generic/ZGenericDevice.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

using namespace zproj;

namespace
{
// Copies of the library's generic and third-party definitions on a device model whose
// network-view tile is not the generic one; the generic copy names a control-screen file.
constexpr ZorvanObjectID c_genericWithScreen = 1999970, c_thirdPartyOnModel = 1999971;
const juce::String c_screenName = "Screens.xml";

juce::XmlElement* findDefinition(juce::XmlElement& root, int id)
{
    for (auto* child : root.getChildIterator())
    {
        if (child->hasTagName("DEFINITION") && child->getIntAttribute("ID") == id)
            return child;
        if (auto* found = findDefinition(*child, id))
            return found;
    }
    return nullptr;
}

// The copies, added to the library of the built-in definitions.
bool installCopies()
{
    if (!ztest::ZloadDefinitionLibrariesOnce())
        return false;
    auto root = juce::parseXML(ztest::sourceDir().getChildFile("resources/definitions/Zorvan3rdPartyDeviceConf.xml"));
    auto* library = ZDefinitionLibraryManager::ZgetLibrary(Z_LIBRARY_TOLMAR_DEVICE);
    if (root == nullptr || library == nullptr)
        return false;
    const struct
    {
        ZorvanObjectID base, id;
        const char *name, *className;
    } copies[] = {{ZGenericDevice::C_objectID, c_genericWithScreen, "GENERIC_SCREEN", "ZGenericDevice"},
                  {Z3rdPartyDevice::C_objectID, c_thirdPartyOnModel, "THIRD_PARTY_MODEL", "Z3rdPartyDevice"}};
    for (const auto& copy : copies)
    {
        auto* base = findDefinition(*root, (int) copy.base);
        if (base == nullptr)
            return false;
        juce::XmlElement element(*base);
        element.setAttribute("ID", (int) copy.id);
        element.setAttribute("NAME", copy.name);
        element.setAttribute("BOOT_ID", "0x2020");
        if (copy.base == ZGenericDevice::C_objectID)
            element.setAttribute("CHILD", c_screenName);
        if (!library->zloadComponentDefinition(&element))
            return false;
    }
    return true;
}

// The library keeps the copies as long as it keeps the built-in definitions; the factory keeps
// the classes for the process.
void installDefinitions()
{
    if (ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) c_genericWithScreen) == nullptr ||
        ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) c_thirdPartyOnModel) == nullptr)
        ASSERT_TRUE(installCopies());
    static const bool registered = []
    {
        const ZObjectClassEntry rows[] = {{c_genericWithScreen, c_genericWithScreen, "ZGenericDevice",
                                           &ZcreateDeviceOfClass<ZGenericDevice>, 400012, Z_REGISTERS_NONE},
                                          {c_thirdPartyOnModel, c_thirdPartyOnModel, "Z3rdPartyDevice",
                                           &ZcreateDeviceOfClass<Z3rdPartyDevice>, 400010, Z_REGISTERS_NONE}};
        return ZObjectFactory::ZregisterClasses(rows, 2);
    }();
    ASSERT_TRUE(registered);
}

template <class T>
std::unique_ptr<T> create(ZorvanObjectID id, ZBaseObject* container = nullptr)
{
    return std::unique_ptr<T>(dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, container, nullptr)));
}

// A control page of the given name, written as a panel file holds it.
juce::String panelXML(const juce::String& name)
{
    auto panel = create<ZTolmarControlPanelContainer>(ZTolmarControlPanelContainer::C_objectID);
    if (panel == nullptr)
        return {};
    panel->ZsetName(name);
    return write(*panel);
}

struct ZThirdPartyGenericDeviceTest : LogCapture, ::testing::Test
{
    // The log capture points the data folder at a fresh folder.
    ZThirdPartyGenericDeviceTest() { installDefinitions(); }

    static juce::File dataFolder() { return juce::File(ZSystemSetting::C_Singleton.dataFolder); }
    static juce::File screenFile()
    {
        return dataFolder().getChildFile(ZGenericDevice::C_controlScreenFolder).getChildFile(c_screenName);
    }
    // Writes the control-screen file: a header of the given XML type (none for 0), then body.
    void writeScreen(ZorvanXMLType type, const juce::String& body) const
    {
        juce::MemoryOutputStream out;
        if (type != 0)
            ZXMLUtility::ZwriteXMLHeader(&out, type);
        else
            out << "<ZORVAN>";
        out << body;
        ZXMLUtility::ZwriteXMLFooter(&out);
        screenFile().getParentDirectory().createDirectory();
        ASSERT_TRUE(screenFile().replaceWithText(out.toString()));
    }
};

TEST_F(ZThirdPartyGenericDeviceTest, FactoryMakesEachKindAsABlockOfItsOwnElement)
{
    const struct
    {
        ZorvanObjectID id;
        bool generic;
    } rows[] = {{701004, true}, {701006, true}, {701007, true}, {701036, true}, {701005, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        auto device = create<ZCardBlockDevice>(row.id);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(dynamic_cast<ZGenericDevice*>(device.get()) != nullptr, row.generic);
        EXPECT_EQ(dynamic_cast<Z3rdPartyDevice*>(device.get()) != nullptr, !row.generic);
        EXPECT_EQ(device->guiObjectID, row.generic ? 400012u : 400010u);
        EXPECT_EQ(device->ZSizableComponent::width, 250);
        EXPECT_EQ(device->ZSizableComponent::height, 120);
        EXPECT_EQ(device->allowedXMLNodeCount, 9); // the device base's tags
        EXPECT_TRUE(device->mapOnLoad);
        EXPECT_FALSE(device->ZcreateDefaultChild()); // built-in definitions name no screen file
        EXPECT_TRUE(device->children.isEmpty());

        // Mapped to ID 5 (no such device: the ID is kept): the element carries it, then the
        // points; the fixed card writes no element.
        device->ZreConstructIOPointsFromDefinition();
        device->mappedPhysicalDeviceID = 5;
        const juce::String tag = row.generic ? "GENERIC_DEVICE" : "THIRD_PARTY_DEVICE";
        const juce::String text = write(*device);
        EXPECT_TRUE(text.startsWith("\n<" + tag + " DEF_ID=\"" + juce::String((int) row.id) + "\"")) << text;
        EXPECT_TRUE(text.endsWith("\n</" + tag + ">")) << text;
        const int start = text.indexOf(">");
        EXPECT_TRUE(text.substring(0, start).contains(" MAPPED_DEVICE_ID=\"5\"")) << text;
        EXPECT_FALSE(text.contains("<DEVICE_IO_CARD")) << text;
        if (!device->inputPoints.isEmpty() || !device->outputPoints.isEmpty())
        {
            EXPECT_TRUE(text.substring(start).contains("DEF_ID")) << text;
        }
    }
}

TEST_F(ZThirdPartyGenericDeviceTest, ProjectSavesOpensAndSavesTheSameFile)
{
    ztest::TempFolder files;
    const juce::File first = files.file("Site.pjxml"), second = files.file("Copy.pjxml");
    writeScreen(ZORVAN_XML_PROJECT, panelXML("Lights") + panelXML("Blinds & \"Shades\""));
    {
        auto project = newProject();
        project->ZsetName("Site");
        auto* generic = create<ZGenericDevice>(c_genericWithScreen, project.get()).release();
        ASSERT_NE(generic, nullptr);
        ASSERT_TRUE(generic->ZcreateDefaultChild());
        generic->ZreConstructIOPointsFromDefinition();
        generic->controlIPText = "10.0.0.9";
        ASSERT_TRUE(project->ZaddChild(std::unique_ptr<ZBaseObject>(generic)));
        auto* thirdParty = addChild<Z3rdPartyDevice>(*project, 701005, "Projector");
        ASSERT_NE(thirdParty, nullptr);
        auto* other = addChild<ZGenericDevice>(*project, 701007, "Switch");
        ASSERT_NE(other, nullptr);
        other->mappedPhysicalDeviceID = 77;
        // Placed devices have their points; reading a device sets the channel offset done.
        for (auto* device : {(ZCardBlockDevice*) thirdParty, (ZCardBlockDevice*) other})
            device->ZreConstructIOPointsFromDefinition();
        for (auto* device : {(ZCardBlockDevice*) generic, (ZCardBlockDevice*) thirdParty, (ZCardBlockDevice*) other})
            device->channelOffsetDone = true;
        ASSERT_TRUE(project->ZsaveProjectXML(first));
    }
    Boxes boxes;
    auto opened = ZProjectFile::ZopenProjectFile(first);
    ASSERT_NE(opened, nullptr) << boxes.texts.joinIntoString("|") << text();
    ASSERT_EQ(opened->children.size(), 3) << readFile(first);
    auto* generic = dynamic_cast<ZGenericDevice*>(opened->children[0]);
    auto* thirdParty = dynamic_cast<Z3rdPartyDevice*>(opened->children[1]);
    auto* other = dynamic_cast<ZGenericDevice*>(opened->children[2]);
    ASSERT_TRUE(generic != nullptr && thirdParty != nullptr && other != nullptr);
    EXPECT_EQ(thirdParty->name, "Projector");
    EXPECT_EQ(generic->controlIPText, "10.0.0.9");
    EXPECT_EQ(other->mappedPhysicalDeviceID, 77);
    ASSERT_EQ(generic->children.size(), 2);
    EXPECT_EQ(dynamic_cast<ZTolmarControlPanelContainer*>(generic->children[1])->name, "Blinds & \"Shades\"");
    ASSERT_TRUE(opened->ZsaveProjectXML(second));
    EXPECT_EQ(readFile(first), readFile(second));
}

TEST_F(ZThirdPartyGenericDeviceTest, NetworkViewTileOfAGenericDeviceIsAlwaysTheGenericOne)
{
    auto generic = create<ZGenericDevice>(c_genericWithScreen);
    auto thirdParty = create<Z3rdPartyDevice>(c_thirdPartyOnModel);
    ASSERT_TRUE(generic != nullptr && thirdParty != nullptr);
    const auto* model = thirdParty->ZgetDeviceDefinition()->deviceModelDefinition;
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->networkViewGUIID, 410000);
    EXPECT_EQ(thirdParty->ZgetNetworkViewGUIObjectID(), (ZorvanObjectID) model->networkViewGUIID);
    EXPECT_EQ(generic->ZgetNetworkViewGUIObjectID(), 410000u);
    for (ZorvanObjectID id : {701004u, 701006u, 701007u, 701036u})
    {
        auto library = create<ZGenericDevice>(id);
        ASSERT_NE(library, nullptr) << id;
        EXPECT_EQ(library->ZgetNetworkViewGUIObjectID(), 410000u);
    }

    // Its control panels are shown as they are: nothing is made for them.
    juce::Array<ZBaseObject*> displays;
    juce::StringArray pages;
    EXPECT_TRUE(generic->ZcreateObjectControlPanel(nullptr, displays, pages));
    EXPECT_TRUE(displays.isEmpty() && pages.isEmpty());
}

TEST_F(ZThirdPartyGenericDeviceTest, DefaultPanelsComeFromTheControlScreenFile)
{
    const juce::String two = panelXML("One") + panelXML("Two");
    const juce::String broken = "<TOLMAR_PANEL DEF_ID=\"130020\" NAME=\"Bad\"><COMPONENT DEF_ID=\"42424242\"/></TOLMAR_PANEL>";
    const struct
    {
        const char* what;
        ZorvanXMLType type;
        juce::String body;
        bool directory;
        juce::StringArray panels; // the children afterwards; the last is returned
        bool logged;
    } rows[] = {
        {"two panels", ZORVAN_XML_PROJECT, two + "<OTHER/>", false, {"One", "Two"}, false},
        {"tag in any case", ZORVAN_XML_PROJECT, panelXML("Lower").replace("TOLMAR_PANEL", "tolmar_panel"), false,
         {"Lower"}, false},
        {"another file type", ZORVAN_XML_CONTROL_DESIGN, two, false, {}, false},
        {"no header", 0, two, false, {}, false},
        {"no panel", ZORVAN_XML_PROJECT, "<OTHER/>", false, {}, false},
        {"a directory", ZORVAN_XML_PROJECT, {}, true, {}, false},
        {"no file", ZORVAN_XML_NONE, {}, false, {}, false},
        {"second panel fails", ZORVAN_XML_PROJECT, panelXML("Kept") + broken + panelXML("Never"), false, {"Kept"},
         true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        screenFile().deleteRecursively();
        if (row.directory)
            ASSERT_TRUE(screenFile().createDirectory());
        else if (row.body.isNotEmpty())
            writeScreen(row.type, row.body);
        const int before = count("ZGenericDevice::ZcreateDefaultChild: Error loading panel. Aborted!");
        auto device = create<ZGenericDevice>(c_genericWithScreen);
        ASSERT_NE(device, nullptr);
        auto* last = device->ZcreateDefaultControlPanels();
        juce::StringArray names;
        for (auto* child : device->children)
            if (auto* panel = dynamic_cast<ZTolmarControlPanelContainer*>(child))
                names.add(panel->name);
        EXPECT_EQ(names, row.panels);
        if (row.panels.isEmpty() || row.logged)
            EXPECT_EQ(last, nullptr);
        else
            EXPECT_EQ(last, device->children.getLast());
        EXPECT_EQ(count("ZGenericDevice::ZcreateDefaultChild: Error loading panel. Aborted!") - before, row.logged ? 1 : 0);
    }
}

TEST_F(ZThirdPartyGenericDeviceTest, ScreenNameMustBeAPlainFileName)
{
    const juce::File screens = dataFolder().getChildFile(ZGenericDevice::C_controlScreenFolder);
    EXPECT_EQ(ZGenericDevice::ZgetControlScreenFile("Screens.xml"), screens.getChildFile("Screens.xml"));
    EXPECT_EQ(ZGenericDevice::ZgetControlScreenFile("my..screens.xml"), screens.getChildFile("my..screens.xml"));
    for (const char* refused : {"", ".", "..", "../Settings.xml", "sub/Screens.xml", "..\\x.xml", "/etc/passwd"})
        EXPECT_EQ(ZGenericDevice::ZgetControlScreenFile(refused), juce::File()) << refused;

    // A definition naming a file outside the folder gets no panel, even when that file exists.
    writeScreen(ZORVAN_XML_PROJECT, panelXML("Outside"));
    ASSERT_TRUE(screenFile().copyFileTo(dataFolder().getChildFile("Outside.xml")));
    auto* definition =
        dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) c_genericWithScreen));
    ASSERT_NE(definition, nullptr);
    definition->childName = "../Outside.xml";
    auto device = create<ZGenericDevice>(c_genericWithScreen);
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->ZcreateDefaultChild());
    definition->childName = c_screenName;
    EXPECT_TRUE(device->children.isEmpty());
    EXPECT_TRUE(contains("ZGenericDevice::ZcreateDefaultChild: Control screen name refused"));
}
// A page element naming a class the device would write under an element it does not read (a
// DSP module, the project's control schematic) is left out of the device.
TEST_F(ZThirdPartyGenericDeviceTest, APageElementOfAnotherKindOfClassIsLeftOut)
{
    for (const char* id : {"13", "130022"})
    {
        auto device = create<ZGenericDevice>(701004);
        ASSERT_NE(device, nullptr);
        auto element = juce::parseXML(juce::String("<GENERIC_DEVICE DEF_ID=\"701004\" COMP_ID=\"0\" NAME=\"Device\">"
                                                   "<TOLMAR_PANEL DEF_ID=\"") +
                                      id + "\" COMP_ID=\"1\" NAME=\"Page 1\"/>" + panelXML("Lights") +
                                      "</GENERIC_DEVICE>");
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(device->ZloadXML(element.get())) << text();
        ASSERT_EQ(device->children.size(), 1) << id;
        EXPECT_NE(dynamic_cast<ZTolmarControlPanelContainer*>(device->children[0]), nullptr) << id;
        EXPECT_TRUE(text().contains(juce::String("class not kept in this container, left out: DEF_ID ") + id)) << id;
    }
}
} // namespace
