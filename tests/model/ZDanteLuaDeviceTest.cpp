// Lua-driven Dante devices with real installed drivers: panels from the driver's cache file,
// points and the driver record from the driver, a moved custom driver followed when a project
// opens, a missing one refusing the open, and the push registering the driver with the real
// Lua host for the control IP.
#include "ZDeviceTestSupport.h"
#include "ZLibrariesTestSupport.h"

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/dante/ZDanteLuaDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectFile.h"

using namespace zproj;
using zdev::RegisteredDante;

namespace
{
struct ZDanteLuaDeviceTest : LogCapture, ::testing::Test
{
    ZDanteLuaDeviceTest() { EXPECT_TRUE(ztest::ZloadDefinitionLibrariesOnce()); }
    ~ZDanteLuaDeviceTest() override
    {
        if (auto* manager = ZLuaDeviceDriverManager::ZgetInstance())
            manager->ZclearAllLuaDeviceDriverProcessing();
        for (auto id : installed)
            ZDefinitionLibraryManager::ZremoveLuaDeviceAndDriverID(id);
    }

    // Writes the driver's cache file (its definition and panels) and installs it.
    void install(juce::uint32 id, const juce::String& signature, const juce::String& attributes = {},
                 const juce::StringArray& panels = {})
    {
        juce::String text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN><ZORVAN_HEADER XML_TYPE=\"15\"/>"
            "<LIBRARY><DRIVER_DEF><DEFINITION ID=\"" +
            juce::String(id) + "\" NAME=\"Drv" + juce::String(id) + "\" SIGN=\"" + signature +
            "\" CTL_DRIVER_TYPE=\"1\" CTL_MAP=\"TRUE\" MASTER_IO_CARD=\"CARD_CUSTOM_MASTER\" CTL_PCOL=\"" +
            juce::String(id) + "\" " + attributes + "/></DRIVER_DEF><LUA_INTERFACE_DEF>";
        for (const auto& panel : panels)
            text << "<LUA_PANEL DEF_ID=\"130020\" NAME=\"" << panel << "\"></LUA_PANEL>";
        text << "</LUA_INTERFACE_DEF></LIBRARY></ZORVAN>";
        const juce::File file(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id));
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE(file.replaceWithText(text));
        juce::String errors;
        ASSERT_TRUE(ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, errors)) << errors;
        installed.add(id);
    }

    static std::unique_ptr<ZDanteLuaDevice> create(ZorvanObjectID id)
    {
        return std::unique_ptr<ZDanteLuaDevice>(
            dynamic_cast<ZDanteLuaDevice*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
    }

    // A project file holding one Lua device of the ID with the signature.
    static juce::File saveProject(const juce::File& folder, ZorvanObjectID id, const juce::String& signature)
    {
        auto project = newProject();
        auto device = create(id);
        EXPECT_NE(device, nullptr);
        device->signature = signature;
        device->manufacturer = "Maker";
        device->ZsetName("Lua amp");
        EXPECT_TRUE(project->ZaddChild(std::move(device)));
        const juce::File file = folder.getChildFile("lua.pjxml");
        EXPECT_TRUE(project->ZsaveProjectXML(file));
        return file;
    }

    juce::Array<juce::uint32> installed;
};
} // namespace

TEST_F(ZDanteLuaDeviceTest, InstalledDriverGivesPanelsPointsAndRecord)
{
    install(4500201, "sig-201",
            "MANUFACTURER=\"Acme &amp; Co\" AUTHOR=\"Ann\" C_DATE=\"2020-01-01\" DESC=\"Amp driver\" "
            "NUM_NET_IN=\"2\" NUM_NET_OUT=\"3\"",
            {"Main", "Extra"});
    auto device = create(4500201);
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->ZgetLuaDriverDefinition(), nullptr);
    ASSERT_TRUE(device->ZreConstructIOPointsFromDefinition());
    ASSERT_NE(device->masterCard, nullptr) << text();
    EXPECT_EQ(device->masterCard->ZgetPointCount(Z_CARD_DANTE, (ZorvanIOBehavior) 0), 2);
    EXPECT_EQ(device->masterCard->ZgetPointCount(Z_CARD_DANTE, (ZorvanIOBehavior) 1), 3);

    ASSERT_TRUE(device->ZcreateDefaultChild());
    ASSERT_EQ(device->children.size(), 2);
    EXPECT_EQ(dynamic_cast<ZNamedComponent*>(device->children[0])->name, "Main");
    EXPECT_EQ(dynamic_cast<ZNamedComponent*>(device->children[1])->name, "Extra");

    const juce::String saved = write(*device);
    EXPECT_TRUE(saved.contains(" LUA_MANF=\"Acme &amp; Co\" LUA_AUTHOR=\"Ann\" LUA_CDATE=\"2020-01-01\" "
                               "LUA_DESC=\"Amp driver\" LUA_SIGN=\"sig-201\""))
        << saved;

    int newID = 0;
    bool changed = true;
    juce::String message;
    EXPECT_TRUE(device->ZcheckAndValidateCustomLuaDriver(newID, changed, message));
    EXPECT_EQ(newID, 4500201);
    EXPECT_FALSE(changed);
}

TEST_F(ZDanteLuaDeviceTest, OpeningFollowsAMovedCustomDriverAndRefusesAMissingOne)
{
    ztest::TempFolder folder;
    install(4500202, "sig-moved", "NUM_NET_IN=\"1\"");
    {
        const juce::File file = saveProject(folder.dir, 4500203, "sig-moved");
        Boxes boxes;
        auto opened = ZProjectFile::ZopenProjectFile(file);
        ASSERT_NE(opened, nullptr) << boxes.texts.joinIntoString("|");
        ASSERT_EQ(opened->children.size(), 1);
        auto* device = dynamic_cast<ZDanteLuaDevice*>(opened->children[0]);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->objectID, 4500202u);
        EXPECT_EQ(device->ZgetLuaDriverDefinition(), ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(4500202));
        EXPECT_EQ(device->signature, "sig-moved");
    }
    {
        const juce::File file = saveProject(folder.dir, 4500204, "sig-nowhere");
        Boxes boxes;
        EXPECT_EQ(ZProjectFile::ZopenProjectFile(file), nullptr);
        const juce::String shown = boxes.texts.joinIntoString("|");
        EXPECT_TRUE(shown.contains("Custom driver ID : 4500204")) << shown;
        EXPECT_TRUE(shown.contains("\n      - Manufacturer :Maker")) << shown;
    }
}

TEST_F(ZDanteLuaDeviceTest, PushRegistersTheDriverForTheControlIPOnce)
{
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    ASSERT_NE(manager, nullptr);
    install(4500205, "sig-205", "NUM_NET_OUT=\"2\"");
    RegisteredDante dante(9401, "amp", 0, 2);
    auto device = create(4500205);
    ASSERT_NE(device, nullptr);
    device->ZreConstructIOPointsFromDefinition();
    ASSERT_TRUE(device->ZmapPhysicalDevice(9401));
    ASSERT_TRUE(device->ZsetControlDeviceID("127.0.0.31"));

    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    juce::Array<ZPhysicalDevice*> loaded;
    EXPECT_TRUE(device->ZpushProjectToPhysicalDevice(loaded, false, true, message)) << message;
    EXPECT_NE(manager->ZgetDeviceDriverProcessor("127.0.0.31"), nullptr);

    // A second push finds the address taken: refused with the host's reason, unmuted all the same.
    dante.proxy->calls.clear();
    EXPECT_TRUE(device->ZpushProjectPreProcessing(status, message));
    EXPECT_FALSE(device->ZpushProjectToPhysicalDevice(loaded, false, true, message));
    EXPECT_EQ(message, "Device Driver already registered for IP address : 127.0.0.31");
    EXPECT_TRUE(device->ZpushProjectPostProcessing(status, message));
    EXPECT_EQ(zdev::callTexts(*dante.proxy), juce::StringArray({"mute 0", "mute 1", "unmute 0", "unmute 1"}));
}

TEST_F(ZDanteLuaDeviceTest, MovingToAnotherDriverPointsThePanelsGenericControlsAtIt)
{
    install(4500206, "sig-206", "NUM_NET_IN=\"1\"", {"Main"});
    install(4500207, "sig-207", "NUM_NET_IN=\"3\"");
    auto device = create(4500206);
    ASSERT_TRUE(device->ZcreateDefaultChild());
    auto* panel = dynamic_cast<ZControlPanelContainer*>(device->children[0]);
    ASSERT_NE(panel, nullptr);
    const auto addControl = [&](ZDSPParameterID* parameter) -> ZControlBaseComponent*
    {
        auto* control = dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(112000, panel, nullptr));
        if (control == nullptr || !panel->ZaddChild(std::unique_ptr<ZBaseObject>(control)))
            return nullptr;
        if (parameter != nullptr)
            control->parameterList.add(parameter);
        return control;
    };
    auto* generic = new ZDSPGenericParameterID();
    generic->protocolID = 4500206;
    auto* lua = addControl(generic);
    auto* unbound = addControl(nullptr);
    ASSERT_TRUE(lua != nullptr && unbound != nullptr);
    lua->ZsetControlType(Z_CONTROL_TYPE_GENERIC);
    unbound->ZsetControlType(Z_CONTROL_TYPE_GENERIC);

    device->ZreMapObjectID(4500207);
    EXPECT_EQ(device->objectID, 4500207u);
    EXPECT_EQ(device->ZgetLuaDriverDefinition(), ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(4500207));
    EXPECT_EQ(device->masterCard->ZgetPointCount(Z_CARD_DANTE, (ZorvanIOBehavior) 0), 3);
    EXPECT_EQ(lua->ZgetControlType(), Z_CONTROL_TYPE_LUA_DRIVER);
    EXPECT_EQ(generic->protocolID, 4500207u);
    EXPECT_EQ(unbound->ZgetControlType(), Z_CONTROL_TYPE_GENERIC); // bound to nothing: left alone
}

TEST_F(ZDanteLuaDeviceTest, LoadedDevicesAreCheckedAgainAfterTheProjectIsBuilt)
{
    install(4500208, "sig-208");
    auto project = newProject();
    const struct
    {
        ZorvanObjectID id;
        const char* signature;
    } rows[] = {{4500209, "sig-208"}, {4500210, "sig-gone"}};
    for (const auto& row : rows)
    {
        auto device = create(row.id);
        device->signature = row.signature;
        ASSERT_TRUE(project->ZaddChild(std::move(device)));
    }
    juce::String messages;
    juce::Array<juce::uint16> moved;
    EXPECT_FALSE(ZDanteLuaDevice::ZcheckLoadedDevices(*project, messages, moved));
    EXPECT_TRUE(messages.contains("Custom driver ID : 4500210")) << messages;
    ASSERT_EQ(moved.size(), 1);
    auto* followed = dynamic_cast<ZDanteLuaDevice*>(project->children[0]);
    EXPECT_EQ(moved[0], followed->componentID);
    EXPECT_EQ(followed->objectID, 4500208u);
}
