#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ZPanelDeviceTestSupport.h"
#include "controls/ZControlTestSupport.h"
#include "core/ZDeviceFiles.h"
#include "core/ZSafeFile.h"
#include "ids/ZImageFile.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "texts/ZLiteral.h"

using namespace zpanel;

namespace
{
constexpr juce::uint64 panelID = 0x5040000000000401ull;
constexpr ZorvanObjectID libraryControlID = 701012;

bool editProperty(ZBaseObject& object, int id, const juce::var& value)
{
    juce::var v = value;
    return object.ZsetProperty((ZorvanPropertyID) id, v);
}

std::unique_ptr<ZTolmarControlDevice> reload(ZProjectContainer& project, const juce::String& text)
{
    auto element = juce::parseXML(text);
    if (element == nullptr)
        return nullptr;
    std::unique_ptr<ZTolmarControlDevice> device(dynamic_cast<ZTolmarControlDevice*>(
        ZBaseObject::ZcreateObject(element->getIntAttribute("DEF_ID"), &project, nullptr)));
    if (device == nullptr || !device->ZloadXML(element.get()))
        return nullptr;
    return device;
}

const juce::String c_head = "<TOLMAR_CONTROL_DEVICE DEF_ID=\"701012\" COMP_ID=\"1\" NAME=\"P\"";

template <class Registered>
struct ControlFixture
{
    ControlFixture() : twin(panelID, "Panel-1")
    {
        project = newProject();
        device = placeDevice<ZTolmarControlDevice>(*project, libraryControlID, "Foyer");
        EXPECT_NE(device, nullptr);
        if (device != nullptr)
            EXPECT_TRUE(device->ZmapPhysicalDevice((juce::int64) panelID));
    }
    ZBaseObject* page() const { return device->children.getFirst(); }
    bool push() { return device->ZpushProjectToPhysicalDevice(pushed, false, true, message); }

    Registered twin;
    std::unique_ptr<ZProjectContainer> project;
    ZTolmarControlDevice* device = nullptr;
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
};
} // namespace

TEST(ZTolmarControlDevice, ANewDeviceWritesOnlyTheLaunchpadFlag)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice<ZTolmarControlDevice>(*project, libraryControlID, "Foyer");
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->children.size(), 1);
    ASSERT_NE(dynamic_cast<ZNamedComponent*>(device->children[0]), nullptr);
    EXPECT_EQ(dynamic_cast<ZNamedComponent*>(device->children[0])->name, "Page 1");
    const juce::String text = write(*device);
    EXPECT_TRUE(text.contains(" SCREEN_MENU=\"TRUE\""));
    for (const char* name : {" PASSWORD=", " LOAD_PASSWORD=", " ACCESS_PASSWORD=", " ACCESS_TIMEOUT=",
                             " INSTALLED_DRIVERS=", " DSP_DEVICES=", " DSP_HASH_0="})
        EXPECT_FALSE(text.contains(name)) << name;
}

TEST(ZTolmarControlDevice, ElementRoundTripsByteForByte)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice<ZTolmarControlDevice>(*project, libraryControlID, "Foyer");
    ASSERT_NE(device, nullptr);
    device->panelPassword = "a&\"b";
    device->loadPassword = "load";
    device->accessPassword = "<m>";
    device->accessTimeout = -5;
    device->showLaunchpad = false;
    device->installedDrivers = {4500001, 4500001, 4000003};
    device->dspDevices = {0x5020000000000202ull, 7};
    device->dspHashes = {"9f86d081884c7d65", ""};

    const juce::String first = write(*device);
    EXPECT_TRUE(first.contains(" PASSWORD=\"a&amp;&quot;b\""));
    EXPECT_TRUE(first.contains(" ACCESS_TIMEOUT=\"-5\""));
    EXPECT_FALSE(first.contains(" SCREEN_MENU="));
    EXPECT_TRUE(first.contains(" INSTALLED_DRIVERS=\"4500001 4500001 4000003\""));
    EXPECT_TRUE(first.contains(" DSP_HASH_1=\"\""));
    const juce::StringArray order = {" PASSWORD=",          " LOAD_PASSWORD=", " ACCESS_PASSWORD=", " ACCESS_TIMEOUT=",
                                     " INSTALLED_DRIVERS=", " DSP_DEVICES=",   " DSP_HASH_0=",      " DSP_HASH_1="};
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(first.indexOf(order[i - 1]), first.indexOf(order[i])) << order[i];

    auto loaded = reload(*project, first);
    ASSERT_NE(loaded, nullptr) << log.text();
    EXPECT_EQ(loaded->panelPassword, "a&\"b");
    EXPECT_EQ(loaded->accessTimeout, -5);
    EXPECT_FALSE(loaded->showLaunchpad);
    EXPECT_EQ(loaded->dspHashes, device->dspHashes);
    EXPECT_EQ(write(*loaded), first);
}

TEST(ZTolmarControlDevice, ReadingToleratesEveryAttribute)
{
    LogCapture log;
    auto project = newProject();
    loadLibraries();
    struct Case
    {
        juce::String attributes;
        juce::Array<int> drivers;
        juce::Array<juce::uint64> dsp;
        juce::StringArray hashes;
        int timeout;
        bool launchpad;
    };
    const Case cases[] = {
        {"", {}, {}, {}, -1, false},
        {" SCREEN_MENU=\"TRUE\" ACCESS_TIMEOUT=\"abc\"", {}, {}, {}, 0, true},
        {" SCREEN_MENU=\"true\"", {}, {}, {}, -1, false},
        // Empty tokens are dropped in both lists; repeats are kept.
        {" INSTALLED_DRIVERS=\"3 &#9;4 3\"", {3, 4, 3}, {}, {}, -1, false},
        {" INSTALLED_DRIVERS=\"3  4\"", {3, 4}, {}, {}, -1, false},
        // The hashes pair with the IDs kept, in order.
        {" DSP_DEVICES=\"11  22\" DSP_HASH_0=\"h0\"", {}, {11, 22}, {"h0", ""}, -1, false},
        {" DSP_DEVICES=\" 11 22\" DSP_HASH_0=\"h0\" DSP_HASH_1=\"h1\" DSP_HASH_2=\"h2\"",
         {},
         {11, 22},
         {"h0", "h1"},
         -1,
         false},
    };
    for (const auto& c : cases)
    {
        auto device = reload(*project, c_head + c.attributes + "></TOLMAR_CONTROL_DEVICE>");
        ASSERT_NE(device, nullptr) << c.attributes;
        EXPECT_EQ(device->installedDrivers, c.drivers) << c.attributes;
        EXPECT_EQ(device->dspDevices, c.dsp) << c.attributes;
        EXPECT_EQ(device->dspHashes, c.hashes) << c.attributes;
        EXPECT_EQ(device->accessTimeout, c.timeout) << c.attributes;
        EXPECT_EQ(device->showLaunchpad, c.launchpad) << c.attributes;
    }
}

TEST(ZTolmarControlDevice, PropertySheetEditsAndClone)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice<ZTolmarControlDevice>(*project, libraryControlID, "Foyer");
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(editProperty(*device, 69, "p1"));
    EXPECT_TRUE(editProperty(*device, 173, "p2"));
    EXPECT_TRUE(editProperty(*device, 174, "p3"));
    EXPECT_TRUE(editProperty(*device, 175, -5));
    EXPECT_TRUE(editProperty(*device, 200, false));
    EXPECT_FALSE(editProperty(*device, 70, "x"));
    EXPECT_EQ(device->panelPassword, "p1");
    EXPECT_EQ(device->loadPassword, "p2");
    EXPECT_EQ(device->accessPassword, "p3");
    EXPECT_EQ(device->accessTimeout, -5);
    EXPECT_FALSE(device->showLaunchpad);
    EXPECT_TRUE(project->modified);

    device->installedDrivers = {1};
    device->dspDevices = {2};
    device->dspHashes = {"h"};
    std::unique_ptr<ZTolmarControlDevice> copy(
        dynamic_cast<ZTolmarControlDevice*>(ZBaseObject::ZcreateObject(libraryControlID, project.get(), nullptr)));
    ASSERT_NE(copy, nullptr);
    device->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->panelPassword, "p1");
    EXPECT_EQ(copy->accessPassword, "p3");
    EXPECT_EQ(copy->accessTimeout, -5);
    EXPECT_FALSE(copy->showLaunchpad);
    EXPECT_TRUE(copy->installedDrivers.isEmpty());
    EXPECT_TRUE(copy->dspDevices.isEmpty());
    EXPECT_TRUE(copy->dspHashes.isEmpty());
}

TEST(ZTolmarControlDevice, CompileCollectsDriversAlsoWhenUnmapped)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice<ZTolmarControlDevice>(*project, libraryControlID, "Foyer");
    ASSERT_NE(device, nullptr);
    auto* second = ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, device, nullptr);
    ASSERT_TRUE(device->ZaddChild(std::unique_ptr<ZBaseObject>(second)));
    auto addDial = [](ZBaseObject* page)
    {
        auto* dial = dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(112000, page, nullptr));
        EXPECT_TRUE(dial != nullptr && dynamic_cast<ZBaseContainer*>(page)->ZaddChild(std::unique_ptr<ZBaseObject>(dial)));
        return dial;
    };
    bindControl(*addDial(device->children[0]), Z_CONTROL_TYPE_LUA_DRIVER, 4500002);
    bindControl(*addDial(device->children[1]), Z_CONTROL_TYPE_LUA_DRIVER, 4500002);
    bindControl(*addDial(device->children[1]), Z_CONTROL_TYPE_LUA_DRIVER, 4000009);
    device->installedDrivers = {77};

    Compile c;
    c.mapped = true;
    ASSERT_TRUE(c.run(*project, *device)) << c.message;
    EXPECT_FALSE(c.mapped);
    EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);
    EXPECT_EQ(device->installedDrivers, juce::Array<int>({4500002, 4000009}));

    // A twin of another kind is as good as none.
    ztest::RegisteredZwall wall(panelID + 9, "Wall");
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64)(panelID + 9)));
    Compile foreign;
    ASSERT_TRUE(foreign.run(*project, *device));
    EXPECT_FALSE(foreign.mapped);
    EXPECT_EQ(foreign.status, ZORVAN_RESULT_SKIPPED);
}

TEST(ZTolmarControlDevice, PushToAControlProcessorAndToAZtouchPanel)
{
    LogCapture log;
    auto check = [](auto& f, size_t valueCount)
    {
        ASSERT_NE(f.device, nullptr);
        f.device->installedDrivers = {8, 4, 8};
        Compile c;
        ASSERT_TRUE(c.run(*f.project, *f.device)) << c.message;
        ASSERT_TRUE(c.mapped);
        EXPECT_EQ(c.physicalName, "Panel-1");
        f.device->installedDrivers = {8, 4, 8};
        ASSERT_TRUE(f.push()) << f.message;
        ASSERT_EQ(f.twin.proxy.commands.size(), 1u);
        const auto& command = f.twin.proxy.commands[0];
        EXPECT_EQ(command.mode, Z_PROXY_MODE_POOLED);
        EXPECT_EQ(command.code, 19);
        ASSERT_EQ(command.values.size(), valueCount);
        if (valueCount == 3)
            EXPECT_EQ(command.values[1].toString(), "8 4");
        EXPECT_EQ(command.values.back().toString(), "Foyer");
        auto* image = f.twin.proxy.image(0);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getReferenceCount(), 1);
        const juce::String design = configText(image);
        EXPECT_TRUE(design.contains("XML_TYPE=\"3\""));
        EXPECT_TRUE(design.contains("<TOLMAR_CONTROL_DEVICE ") && design.contains("<TOLMAR_PANEL"));
        EXPECT_EQ(image->ZgetHash(),
                  ZImageFile::ZgenerateDigest(image->ZgetPanelConfigBuffer(), image->ZgetPanelConfigSize()));
        EXPECT_EQ(image->ZgetPanelGenericProtocolSize(), 0u);
        EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(panelID, "TolmarControlDevice.xml").exists());
        EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(panelID, "ControlGenericProtocol.xml").exists());
        EXPECT_EQ(f.pushed.size(), 1);
        EXPECT_EQ(f.twin.device()->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    };
    {
        ControlFixture<ztest::RegisteredTolmarControl> f;
        check(f, 2);
    }
    {
        ControlFixture<ztest::RegisteredZtouch> f;
        check(f, 3);
    }
}

TEST(ZTolmarControlDevice, PushCarriesTheProtocolsItsControlsUse)
{
    LogCapture log;
    ControlFixture<ztest::RegisteredZtouch> f;
    ASSERT_NE(f.device, nullptr);
    auto protocols = ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_GENERIC_PROTOCOL);
    ASSERT_FALSE(protocols.isEmpty());
    auto* dial = dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(112000, f.page(), nullptr));
    ASSERT_TRUE(dial != nullptr && dynamic_cast<ZBaseContainer*>(f.page())->ZaddChild(std::unique_ptr<ZBaseObject>(dial)));
    bindControl(*dial, Z_CONTROL_TYPE_GENERIC, protocols[0]);
    ASSERT_TRUE(f.push()) << f.message;
    const juce::String library = protocolText(f.twin.proxy.image(0));
    EXPECT_TRUE(library.contains("<LIBRARY"));
    EXPECT_TRUE(library.contains("XML_TYPE=\"4\""));
    // Read, then deleted.
    EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(panelID, "ControlGenericProtocol.xml").exists());
}

TEST(ZTolmarControlDevice, FailedPushesSayWhy)
{
    LogCapture log;
    {
        ControlFixture<ztest::RegisteredTolmarControl> f;
        ASSERT_NE(f.device, nullptr);
        f.device->ZunMapPhysicalDevice();
        EXPECT_FALSE(f.push());
        EXPECT_EQ(f.message, unmappedText("Foyer"));
        EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(panelID, "TolmarControlDevice.xml").exists());
    }
    {
        // A proxy that does not take the command: message 75; the twin joined the list first.
        ControlFixture<ztest::RegisteredTolmarControl> f;
        ASSERT_NE(f.device, nullptr);
        f.twin.proxy.defaultAnswer = false;
        EXPECT_FALSE(f.push());
        EXPECT_EQ(f.message, ZLiteral::ZgetLiteral(75) + "Foyer\n");
        EXPECT_EQ(f.pushed.size(), 1);
        EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(panelID, "TolmarControlDevice.xml").exists());
    }
    {
        // A twin of another kind: the generic push says it is not mapped.
        ControlFixture<ztest::RegisteredZwall> f;
        ASSERT_NE(f.device, nullptr);
        EXPECT_FALSE(f.push());
        EXPECT_EQ(f.message, unmappedText("Foyer"));
        EXPECT_TRUE(f.twin.proxy.commands.empty());
    }
    {
        // No image: message 68.
        ztest::RegisteredTolmarControl twin(panelID, "Panel-1");
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String message;
        EXPECT_FALSE(ZTolmarControlDevice::ZgenericPushProjectToPhysicalDevice("Foyer", twin.device(), nullptr, pushed,
                                                                               "", message));
        EXPECT_EQ(message, ZLiteral::ZgetLiteral(68) + "Foyer\n");
    }
}

// A save binds the pages' controls to the project's devices as it writes each one: the file
// and the model hold the device's physical ID on every page; a save that cannot write leaves
// the controls bound all the same.
TEST(ZTolmarControlDevice, SavingBindsEveryPagesControls)
{
    LogCapture log;
    ControlFixture<ztest::RegisteredTolmarControl> f;
    ASSERT_NE(f.device, nullptr);
    ASSERT_TRUE(f.device->ZaddChild(std::unique_ptr<ZBaseObject>(
        ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, f.device, nullptr))));
    constexpr juce::uint64 stale = 5;
    f.device->controlDeviceID = panelID; // the target of a device mapped for control
    const auto bound = (juce::uint64) f.device->ZgetTargetDeviceID();
    ASSERT_NE(bound, 0u);
    std::vector<ZControlBaseComponent*> controls;
    for (auto* page : f.device->children)
        for (int i = 0; i < 2; ++i)
        {
            auto dial = zcontrol::makeDial(page);
            ASSERT_NE(dial, nullptr);
            auto parameter = zcontrol::gainParameter(i + 1, 1, stale);
            parameter->ZsetDeviceProjectPermID(f.device->componentID);
            dial->ZaddDSPParameter(std::move(parameter));
            controls.push_back(dial.get());
            ASSERT_TRUE(dynamic_cast<ZBaseContainer*>(page)->ZaddChild(std::move(dial)));
        }
    auto physicalIDs = [&]
    {
        std::vector<juce::uint64> ids;
        for (auto* control : controls)
            ids.push_back(control->parameterList[0]->ZgetDevicePhysicalID());
        return ids;
    };
    const std::vector<juce::uint64> allBound(controls.size(), bound), allStale(controls.size(), stale);

    ztest::TempFolder folder;
    const juce::File target = folder.file("Bound.pjxml");
    ASSERT_TRUE(f.project->ZsaveProjectXML(target)) << log.text();
    EXPECT_EQ(physicalIDs(), allBound);
    const juce::String text = readFile(target);
    EXPECT_FALSE(text.contains("DEVICE_PHYSICAL_ID=\"5\""));
    EXPECT_EQ(text.indexOf("DEVICE_PHYSICAL_ID=\"" + juce::String(bound) + "\""), text.indexOf("DEVICE_PHYSICAL_ID="));

    for (auto* control : controls)
        control->parameterList[0]->ZsetDevicePhysicalID(stale);
    ASSERT_EQ(physicalIDs(), allStale);
    // The temporary file's place is taken by a folder: nothing is written.
    ASSERT_TRUE(folder.file("temp_Bound.pjxml").createDirectory());
    EXPECT_FALSE(f.project->ZsaveProjectXML(target));
    EXPECT_EQ(physicalIDs(), allBound);
}

TEST(ZTolmarControlDevice, ExportHoldsOnlyThePages)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice<ZTolmarControlDevice>(*project, libraryControlID, "Foyer");
    ASSERT_NE(device, nullptr);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(
            device->ZaddChild(std::unique_ptr<ZBaseObject>(
                ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, device, nullptr))));

    ztest::TempFolder folder;
    const juce::File target = folder.file("Pages.xml");
    target.replaceWithText("old");
    ASSERT_TRUE(device->ZexportUniversalControlDesign(target));
    const juce::String text = readFile(target);
    EXPECT_TRUE(text.contains("XML_TYPE=\"3\""));
    EXPECT_EQ(text.indexOf("<TOLMAR_PANEL") >= 0, true);
    EXPECT_FALSE(text.contains("TOLMAR_CONTROL_DEVICE"));
    int pages = 0;
    for (int at = text.indexOf("<TOLMAR_PANEL"); at >= 0; at = text.indexOf(at + 1, "<TOLMAR_PANEL"))
        ++pages;
    EXPECT_EQ(pages, 3);
}

TEST(ZTolmarControlDevice, ARoomControlDeviceTakesAnLEDPanelBesideItsPages)
{
    LogCapture log;
    auto project = newProject();
    auto* device = placeDevice<ZTolmarControlDevice>(*project, ZChambroControlDevice::C_objectID, "Room");
    ASSERT_NE(dynamic_cast<ZChambroControlDevice*>(device), nullptr) << log.text();
    // Without a CHILD resource in its definition: only the page.
    bool hasLED = false;
    for (auto* child : device->children)
        hasLED = hasLED || dynamic_cast<ZTouchLEDPanelContainer*>(child) != nullptr;
    const auto* definition = ZTolmarDeviceDefinition::Zof(device->definition);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(hasLED, definition->childName.isNotEmpty());
    EXPECT_NE(dynamic_cast<ZTolmarControlPanelContainer*>(device->children.getLast()), nullptr);
    auto* led = ZBaseObject::ZcreateObject(ZTouchLEDPanelContainer::C_objectID, device, nullptr);
    EXPECT_TRUE(device->ZaddChild(std::unique_ptr<ZBaseObject>(led)));

    const juce::String first = write(*device);
    auto loaded = reload(*project, first);
    ASSERT_NE(dynamic_cast<ZChambroControlDevice*>(loaded.get()), nullptr);
    EXPECT_EQ(write(*loaded), first);

    // A Tolmar control device takes no LED panel.
    auto* plain = placeDevice<ZTolmarControlDevice>(*project, libraryControlID, "Foyer");
    std::unique_ptr<ZBaseObject> other(ZBaseObject::ZcreateObject(ZTouchLEDPanelContainer::C_objectID, plain, nullptr));
    EXPECT_FALSE(plain->ZaddChild(std::move(other)));
}

TEST(ZTolmarControlDevice, ADesignThatCannotBeWrittenIsNotPushed)
{
    LogCapture log;
    ControlFixture<ztest::RegisteredTolmarControl> f;
    ASSERT_NE(f.device, nullptr);
    ZSafeFile::ZFaults faults;
    faults.failWrite = 1;
    ZSafeFile::ZsetFaults(faults);
    const bool pushed = f.push();
    ZSafeFile::ZsetFaults({});
    EXPECT_FALSE(pushed);
    EXPECT_EQ(f.message, ZLiteral::ZgetLiteral(74) + "Foyer\n");
    EXPECT_TRUE(log.text().contains("ZTolmarControlDevice::ZsaveTolmarControlDeviceXML: Error writing header"));
    EXPECT_TRUE(f.twin.proxy.commands.empty());
    EXPECT_FALSE(ZDeviceFiles::ZgetDeviceTemporaryFile(panelID, "TolmarControlDevice.xml").exists());
}
