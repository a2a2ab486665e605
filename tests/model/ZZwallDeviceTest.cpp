#include "ZPanelDeviceTestSupport.h"
#include "core/ZDeviceFiles.h"
#include "core/ZMemoryBlockText.h"
#include "core/ZSafeFile.h"
#include "ids/ZImageFile.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZZwallDevice.h"
#include "texts/ZLiteral.h"

using namespace zpanel;

namespace
{
constexpr juce::uint64 wallID = 0x5030000000000301ull;

bool editProperty(ZBaseObject& object, int id, const juce::var& value)
{
    juce::var v = value;
    return object.ZsetProperty((ZorvanPropertyID) id, v);
}

std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    return juce::parseXML(text);
}

// A device of the class read back from its own element.
std::unique_ptr<ZZwallDevice> reload(ZProjectContainer& project, const juce::String& text)
{
    auto element = parse(text);
    if (element == nullptr)
        return nullptr;
    std::unique_ptr<ZZwallDevice> device(
        dynamic_cast<ZZwallDevice*>(ZBaseObject::ZcreateObject(element->getIntAttribute("DEF_ID"), &project, nullptr)));
    if (device == nullptr || !device->ZloadXML(element.get()))
        return nullptr;
    return device;
}

struct WallFixture
{
    explicit WallFixture(ZorvanObjectID deviceClass = ZZwallDevice::C_objectID) : wall(wallID, "Wall-1")
    {
        project = newProject();
        device = placeDevice<ZZwallDevice>(*project, deviceClass, "Lobby", ZWallPanelContainer::C_objectID);
        EXPECT_NE(device, nullptr);
        if (device == nullptr)
            return;
        // A device whose definition names no page gets the library's wall page.
        if (controlsOf(page()).isEmpty())
            EXPECT_TRUE(dynamic_cast<ZBaseContainer*>(page())->ZloadContainerXMLFromResource("ZwallPanel_xml"));
        EXPECT_TRUE(device->ZmapPhysicalDevice((juce::int64) wallID));
    }
    ZBaseObject* page() const { return device->children.getFirst(); }
    bool push(bool skipDante = true) { return device->ZpushProjectToPhysicalDevice(pushed, false, skipDante, message); }

    ztest::RegisteredZwall wall;
    std::unique_ptr<ZProjectContainer> project;
    ZZwallDevice* device = nullptr;
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
};
} // namespace

TEST(ZZwallDevice, ANewDeviceHasItsPageFromTheLibraryAndWritesOnlyWhatIsSet)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice<ZZwallDevice>(*project, ZZwallDevice::C_objectID, "Lobby");
    ASSERT_NE(device, nullptr) << log.text();
    ASSERT_EQ(device->children.size(), 1);
    EXPECT_NE(dynamic_cast<ZWallPanelContainer*>(device->children[0]), nullptr);
    EXPECT_FALSE(controlsOf(device->children[0]).isEmpty());
    EXPECT_EQ(device->ZBaseContainer::width, 200);
    EXPECT_EQ(device->ZBaseContainer::height, 800);

    const juce::String text = write(*device);
    EXPECT_TRUE(text.startsWith("\n<ZWALL_DEVICE "));
    EXPECT_TRUE(text.endsWith("\n</ZWALL_DEVICE>"));
    EXPECT_TRUE(text.contains("<ZWALL_PANEL"));
    for (const char* name : {" PASSWORD=", " CTRL_PASSWORD=", " LOGO=", " LOGO_DATA=", " INSTALLED_DRIVERS="})
        EXPECT_FALSE(text.contains(name)) << name;
}

TEST(ZZwallDevice, ElementRoundTripsByteForByte)
{
    LogCapture log;
    for (ZorvanObjectID id : {ZZwallDevice::C_objectID, ZZWPVessaDevice::C_objectID})
    {
        auto project = newProject();
        auto* device = placeDevice<ZZwallDevice>(*project, id, "Lobby \"A\"", ZWallPanelContainer::C_objectID);
        ASSERT_NE(device, nullptr);
        device->password = "0123";
        device->controlPassword = "9876";
        device->logoName = "logo & <co>.png";
        const char bytes[] = {'\0', '\x01', '\xFF', 'L', 'o', 'g', 'o'};
        device->logoData = juce::MemoryBlock(bytes, sizeof(bytes));
        device->installedDrivers = {4500001, 4000002};

        const juce::String first = write(*device);
        EXPECT_TRUE(first.startsWith("\n<ZWALL_DEVICE ")) << id;
        EXPECT_TRUE(first.contains(" LOGO=\"logo &amp; &lt;co&gt;.png\""));
        EXPECT_TRUE(first.contains(" INSTALLED_DRIVERS=\"4500001 4000002\""));
        EXPECT_LT(first.indexOf(" PASSWORD="), first.indexOf(" CTRL_PASSWORD="));
        EXPECT_LT(first.indexOf(" LOGO_DATA="), first.indexOf(" INSTALLED_DRIVERS="));

        auto loaded = reload(*project, first);
        ASSERT_NE(loaded, nullptr) << log.text();
        // The Vessa panel reloads as such: the definition tells the two apart.
        EXPECT_EQ(dynamic_cast<ZZWPVessaDevice*>(loaded.get()) != nullptr, id == ZZWPVessaDevice::C_objectID);
        EXPECT_EQ(loaded->password, "0123");
        EXPECT_EQ(loaded->logoName, "logo & <co>.png");
        EXPECT_EQ(loaded->logoData, device->logoData);
        EXPECT_EQ(write(*loaded), first);
    }
}

TEST(ZZwallDevice, ReadingListsAndLogos)
{
    LogCapture log;
    auto project = newProject();
    loadLibraries();
    const juce::String head = "<ZWALL_DEVICE DEF_ID=\"701021\" COMP_ID=\"1\" NAME=\"W\"";
    struct Case
    {
        juce::String attributes;
        juce::Array<int> drivers;
        size_t logoBytes;
    };
    juce::MemoryBlock logo(3000, true);
    const juce::String goodLogo = ZMemoryBlockText::Zencode(logo);
    const Case cases[] = {
        // Empty tokens are dropped; repeats are kept on load.
        {" INSTALLED_DRIVERS=\"12  7&#9;12\"", {12, 7, 12}, 0},
        {" INSTALLED_DRIVERS=\" 4500001 \"", {4500001}, 0},
        {" INSTALLED_DRIVERS=\"x 3\"", {0, 3}, 0},
        {" LOGO_DATA=\"" + goodLogo + "\"", {}, 3000},
        // A count above the cap, or a text without its full stop, leaves the logo empty.
        {" LOGO_DATA=\"99999999999.AAAA\"", {}, 0},
        {" LOGO_DATA=\"AAAA\"", {}, 0},
    };
    for (const auto& c : cases)
    {
        auto device = reload(*project, head + c.attributes + "></ZWALL_DEVICE>");
        ASSERT_NE(device, nullptr) << c.attributes;
        EXPECT_EQ(device->installedDrivers, c.drivers) << c.attributes;
        EXPECT_EQ(device->logoData.getSize(), c.logoBytes) << c.attributes;
    }
}

TEST(ZZwallDevice, PasswordsAreEmptyOrFourDigits)
{
    LogCapture log;
    WallFixture f;
    ASSERT_NE(f.device, nullptr);
    struct Case
    {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{"", true},      {"0007", true},  {"123", false},     {"12345", false},
                          {"12a4", false}, {" 123", false}, {"１２３４", false}};
    for (int property : {69, 70})
        for (const auto& c : cases)
        {
            Boxes boxes;
            juce::String& field = property == 69 ? f.device->password : f.device->controlPassword;
            field = "4321";
            f.device->modified = false;
            f.project->modified = false;
            EXPECT_EQ(editProperty(*f.device, property, juce::String::fromUTF8(c.text)), c.accepted) << c.text;
            EXPECT_EQ(field, c.accepted ? juce::String::fromUTF8(c.text) : juce::String("4321")) << c.text;
            EXPECT_EQ(boxes.texts, c.accepted ? juce::StringArray() : juce::StringArray(ZLiteral::ZgetLiteral(424)));
            EXPECT_EQ(f.project->modified, c.accepted);
        }
}

TEST(ZZwallDevice, CloneCopiesTextsAndLogoButNotTheDrivers)
{
    LogCapture log;
    WallFixture f;
    ASSERT_NE(f.device, nullptr);
    f.device->password = "1111";
    f.device->controlPassword = "2222";
    f.device->logoName = "l.png";
    f.device->logoData = juce::MemoryBlock(10, true);
    f.device->installedDrivers = {5};
    std::unique_ptr<ZZwallDevice> copy(
        dynamic_cast<ZZwallDevice*>(ZBaseObject::ZcreateObject(ZZwallDevice::C_objectID, f.project.get(), nullptr)));
    ASSERT_NE(copy, nullptr);
    f.device->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->password, "1111");
    EXPECT_EQ(copy->controlPassword, "2222");
    EXPECT_EQ(copy->logoName, "l.png");
    EXPECT_EQ(copy->logoData.getSize(), 10u);
    EXPECT_TRUE(copy->installedDrivers.isEmpty());
}

TEST(ZZwallDevice, CompileSkipsForeignTwinsAndCollectsTheDrivers)
{
    LogCapture log;
    {
        // Unmapped, or mapped to a processor of another kind: skipped.
        auto project = newProject();
        auto* device = placeDevice<ZZwallDevice>(*project, ZZwallDevice::C_objectID, "Lobby");
        ASSERT_NE(device, nullptr);
        ztest::RegisteredTolmarControl other(wallID + 1, "Panel");
        for (bool map : {false, true})
        {
            if (map)
                ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64)(wallID + 1)));
            Compile c;
            c.mapped = true;
            EXPECT_TRUE(c.run(*project, *device));
            EXPECT_FALSE(c.mapped);
            EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);
        }
    }
    // A Vessa device on a Zwall twin and the other way round: both pass.
    for (ZorvanObjectID id : {ZZwallDevice::C_objectID, ZZWPVessaDevice::C_objectID})
    {
        WallFixture f(id);
        ASSERT_NE(f.device, nullptr);
        auto controls = controlsOf(f.page());
        ASSERT_GE(controls.size(), 3);
        bindControl(*controls[0], Z_CONTROL_TYPE_LUA_DRIVER, 4500007);
        bindControl(*controls[1], Z_CONTROL_TYPE_LUA_DRIVER, 4000001);
        bindControl(*controls[2], Z_CONTROL_TYPE_LUA_DRIVER, 4500007);
        f.device->installedDrivers = {1, 2, 3};
        Compile c;
        ASSERT_TRUE(c.run(*f.project, *f.device)) << c.message;
        EXPECT_TRUE(c.mapped);
        EXPECT_EQ(c.physicalName, "Wall-1");
        EXPECT_EQ(c.status, ZORVAN_RESULT_SUCCESS);
        EXPECT_EQ(f.device->installedDrivers, juce::Array<int>({4500007, 4000001}));
    }
    ztest::RegisteredZWPVessa vessa(wallID + 2, "Vessa-1");
    auto project = newProject();
    auto* device = placeDevice<ZZwallDevice>(*project, ZZwallDevice::C_objectID, "Lobby");
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64)(wallID + 2)));
    Compile c;
    ASSERT_TRUE(c.run(*project, *device));
    EXPECT_TRUE(c.mapped);
}

TEST(ZZwallDevice, PushHandsTheDesignProtocolsAndDriversToTheProxy)
{
    LogCapture log;
    WallFixture f;
    ASSERT_NE(f.device, nullptr);
    auto protocols = ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_PROTOCOL);
    ASSERT_FALSE(protocols.isEmpty());
    auto controls = controlsOf(f.page());
    ASSERT_GE(controls.size(), 3);
    // Two controls on the same protocol and one on a protocol the library does not know.
    bindControl(*controls[0], Z_CONTROL_TYPE_GENERIC, protocols[0]);
    bindControl(*controls[1], Z_CONTROL_TYPE_GENERIC, protocols[0]);
    bindControl(*controls[2], Z_CONTROL_TYPE_GENERIC, 1234567);
    f.device->installedDrivers = {5, 9, 5};
    f.device->password = "1234";

    ASSERT_TRUE(f.push()) << f.message;
    EXPECT_TRUE(f.message.isEmpty());
    ASSERT_EQ(f.wall.proxy.commands.size(), 1u);
    const auto& command = f.wall.proxy.commands[0];
    EXPECT_EQ(command.mode, Z_PROXY_MODE_POOLED);
    EXPECT_EQ(command.code, 19);
    ASSERT_EQ(command.values.size(), 3u);
    EXPECT_EQ(command.values[1].toString(), "5 9");
    EXPECT_EQ(command.values[2].toString(), "Lobby");

    auto* image = f.wall.proxy.image(0);
    ASSERT_NE(image, nullptr);
    // The worker holds the only reference left.
    EXPECT_EQ(image->getReferenceCount(), 1);
    EXPECT_EQ(image->ZgetDeviceID(), wallID);
    const juce::String design = configText(image);
    EXPECT_TRUE(design.contains("XML_TYPE=\"13\""));
    EXPECT_TRUE(design.contains("<ZWALL_DEVICE ") && design.contains(" PASSWORD=\"1234\""));
    EXPECT_TRUE(design.contains("<ZWALL_PANEL"));
    EXPECT_EQ(image->ZgetHash(),
              ZImageFile::ZgenerateDigest(image->ZgetPanelConfigBuffer(), image->ZgetPanelConfigSize()));
    const juce::String library = protocolText(image);
    EXPECT_TRUE(library.contains("<LIBRARY"));
    const auto* definition = ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) protocols[0]);
    ASSERT_NE(definition, nullptr);

    // The design file is gone; the library file stays until the next push.
    EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(wallID, "ZWallDevice.xml").exists());
    const juce::File libraryFile = ZDeviceFiles::ZgetDeviceTemporaryFile(wallID, "ControlGenericProtocol.xml");
    ASSERT_TRUE(libraryFile.existsAsFile());
    EXPECT_EQ(readFile(libraryFile), library);

    EXPECT_EQ(f.pushed, juce::Array<ZPhysicalDevice*>({f.wall.device()}));
    EXPECT_EQ(f.wall.device()->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    EXPECT_EQ(f.wall.proxy.ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    EXPECT_FALSE(f.device->modified);

    // Without protocols: an empty buffer, so the proxy removes the unit's file.
    for (auto* control : controls)
        control->ZsetControlType(Z_CONTROL_TYPE_ZORVAN);
    ASSERT_TRUE(f.push()) << f.message;
    ASSERT_EQ(f.wall.proxy.commands.size(), 2u);
    EXPECT_EQ(f.wall.proxy.image(1)->ZgetPanelGenericProtocolSize(), 0u);
}

TEST(ZZwallDevice, ProtocolLibraryHoldsEachProtocolOnce)
{
    LogCapture log;
    WallFixture f;
    ASSERT_NE(f.device, nullptr);
    auto protocols = ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_PROTOCOL);
    ASSERT_FALSE(protocols.isEmpty());
    auto controls = controlsOf(f.page());
    bindControl(*controls[0], Z_CONTROL_TYPE_GENERIC, protocols[0]);
    bindControl(*controls[1], Z_CONTROL_TYPE_GENERIC, protocols[0]);
    ASSERT_TRUE(f.push()) << f.message;
    const juce::String once = protocolText(f.wall.proxy.image(0));

    for (auto* control : controls)
        control->ZsetControlType(Z_CONTROL_TYPE_ZORVAN);
    bindControl(*controls[2], Z_CONTROL_TYPE_GENERIC, protocols[0]);
    ASSERT_TRUE(f.push()) << f.message;
    EXPECT_EQ(protocolText(f.wall.proxy.image(1)), once);
}

TEST(ZZwallDevice, FailedPushesSayWhyAndLetTheImageGo)
{
    LogCapture log;
    {
        // Unmapped: messages 12 and 15, no file.
        WallFixture f;
        ASSERT_NE(f.device, nullptr);
        f.device->ZunMapPhysicalDevice();
        EXPECT_FALSE(f.push());
        EXPECT_EQ(f.message, unmappedText("Lobby"));
        EXPECT_TRUE(f.pushed.isEmpty());
    }
    {
        // Refused by the proxy: message 67; the twin is in the pushed list all the same.
        WallFixture f;
        ASSERT_NE(f.device, nullptr);
        f.wall.proxy.defaultAnswer = false;
        EXPECT_FALSE(f.push());
        EXPECT_EQ(f.message, ZLiteral::ZgetLiteral(67) + "Lobby\n");
        EXPECT_EQ(f.pushed, juce::Array<ZPhysicalDevice*>({f.wall.device()}));
        ASSERT_EQ(f.wall.proxy.commands.size(), 1u);
        EXPECT_EQ(f.wall.proxy.image(0)->getReferenceCount(), 1);
        EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(wallID, "ZWallDevice.xml").exists());
    }
    {
        // Mapped to another kind of device.
        WallFixture f;
        ASSERT_NE(f.device, nullptr);
        ztest::RegisteredTolmarControl other(wallID + 5, "Panel");
        ASSERT_TRUE(f.device->ZmapPhysicalDevice((juce::int64)(wallID + 5)));
        EXPECT_FALSE(f.push());
        EXPECT_EQ(f.message, unmappedText("Lobby"));
        EXPECT_TRUE(other.proxy.commands.empty());
    }
}

TEST(ZZwallDevice, ADesignThatCannotBeWrittenIsNotPushed)
{
    LogCapture log;
    struct Case
    {
        ZSafeFile::ZFaults faults;
        const char* logged;
    };
    ZSafeFile::ZFaults write, rename;
    write.failWrite = 1;
    rename.failRename = 1;
    for (const Case& c : {Case{write, "Error writing header"}, Case{rename, "Error copying temp file"}})
    {
        WallFixture f;
        ASSERT_NE(f.device, nullptr);
        ZSafeFile::ZsetFaults(c.faults);
        const bool pushed = f.push();
        ZSafeFile::ZsetFaults({});
        EXPECT_FALSE(pushed);
        EXPECT_EQ(f.message, ZLiteral::ZgetLiteral(70) + "Lobby\n");
        EXPECT_TRUE(log.text().contains(juce::String("ZZwallDevice::ZsaveZwallDeviceXML: ") + c.logged)) << c.logged;
        EXPECT_TRUE(f.wall.proxy.commands.empty());
        EXPECT_TRUE(f.pushed.isEmpty());
        EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(wallID, "ZWallDevice.xml").exists());
    }
}
