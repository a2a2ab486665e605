// The console device's compile and push by kind: unmapped devices skipped, the codes
// COM0001, VAL0001 and PSH0001, the DSP kind through the shared compile and hand-over, the
// panel kinds through their temporary panel file, and the site manager kind through the site
// master's push.
#include "../ZDeviceTestSupport.h"
#include "../ZProjectTestSupport.h"
#include "ZProxyTestDoubles.h"
#include "core/ZDeviceFiles.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "texts/ZLiteral.h"

namespace
{
using namespace zproj;

constexpr juce::uint64 c_physicalID = 12345;

// Placed with whatever default children its kind makes.
ZVarConsoleDevice* placeConsole(ZProjectContainer& project, ZorvanCompileType kind, const juce::String& name)
{
    return zdev::placeDeviceAs<ZVarConsoleDevice>(project, zdev::firstVarnelloDefinitionOf(kind), name, false);
}

using zdev::Compiled;

// Compiled without device maps.
Compiled compile(ZVarConsoleDevice& device)
{
    return zdev::compileDevice(device, nullptr);
}

struct Pushed
{
    bool result = false;
    juce::String message;
};

Pushed push(ZVarConsoleDevice& device)
{
    juce::Array<ZPhysicalDevice*> loaded;
    Pushed p;
    p.result = device.ZpushProjectToPhysicalDevice(loaded, false, true, p.message);
    return p;
}

const ZorvanCompileType c_allKinds[] = {Z_COMPILE_VARNELLO_DSP,  Z_COMPILE_VARNELLO_TOUCH,
                                        Z_COMPILE_VARNELLO_MINI, Z_COMPILE_VARNELLO_PC,
                                        Z_COMPILE_VARNELLO_SITE_MANAGER, Z_COMPILE_TOLMAR_CONTROL,
                                        Z_COMPILE_NONE};

// Per-device files go to a data folder of the test's own.
struct ZVarConsoleDeviceCompileTest : LogCapture, ::testing::Test
{
    void SetUp() override { ZSystemSetting::C_Singleton.dataFolder = folder.dir.getFullPathName(); }
    void TearDown() override { ZSystemSetting::C_Singleton.dataFolder = savedFolder; }

    ztest::TempFolder folder;
    juce::String savedFolder = ZSystemSetting::C_Singleton.dataFolder;
};

TEST_F(ZVarConsoleDeviceCompileTest, UnmappedDevicesAreSkippedAndRefuseThePush)
{
    auto project = newProject();
    for (auto kind : c_allKinds)
    {
        SCOPED_TRACE((int) kind);
        const juce::String name = "Unmapped " + juce::String((int) kind);
        auto* device = placeConsole(*project, kind, name);
        ASSERT_NE(device, nullptr);
        const auto c = compile(*device);
        EXPECT_TRUE(c.result);
        EXPECT_FALSE(c.mapped);
        EXPECT_EQ(c.status, ZORVAN_RESULT_SKIPPED);
        const auto p = push(*device);
        EXPECT_FALSE(p.result);
        EXPECT_EQ(p.message, ZDSPDeviceSteps::ZnotMappedText(name));
    }
}

TEST_F(ZVarConsoleDeviceCompileTest, ValidationGivesVAL0001WithoutADefinitionAndPassesPanels)
{
    auto project = newProject();
    struct Case
    {
        ZorvanCompileType kind;
        bool noDefinition;
        bool result;
        ZorvanResultStatus status;
        juce::String message;
    };
    const Case cases[] = {
        {Z_COMPILE_VARNELLO_TOUCH, true, false, ZORVAN_RESULT_FAILED, ZLiteral::ZgetLiteral(71) + "VAL0001\n"},
        {Z_COMPILE_VARNELLO_TOUCH, false, true, ZORVAN_RESULT_SUCCESS, {}},
        {Z_COMPILE_VARNELLO_SITE_MANAGER, false, true, ZORVAN_RESULT_SUCCESS, {}},
        {Z_COMPILE_NONE, false, true, ZORVAN_RESULT_SKIPPED, {}}, // status untouched
        {Z_COMPILE_VARNELLO_DSP, false, true, ZORVAN_RESULT_SKIPPED, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE((int) c.kind);
        auto* device = placeConsole(*project, c.kind, "V");
        ASSERT_NE(device, nullptr);
        if (c.noDefinition)
            device->definition = nullptr;
        ZorvanResultStatus status = ZORVAN_RESULT_SKIPPED;
        juce::String message;
        EXPECT_EQ(device->ZvalidateDeviceForSave(status, message), c.result);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(ZVarConsoleDeviceCompileTest, MappedKindsCompileAndPushThroughTheirSteps)
{
    ztest::RegisteredVarnelloDSP processor(c_physicalID, "VD-1");
    processor.proxy.ZsetProxyOnlineStatus(true);
    auto project = newProject();
    const auto map = [&](ZVarConsoleDevice& device)
    { return device.ZmapPhysicalDevice((juce::int64) c_physicalID) && device.mappedPhysicalDevice != nullptr; };

    // No definition: COM0001 on compile, PSH0001 on push.
    {
        auto* device = placeConsole(*project, Z_COMPILE_VARNELLO_TOUCH, "Lost");
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(map(*device));
        device->definition = nullptr;
        const auto c = compile(*device);
        EXPECT_FALSE(c.result);
        EXPECT_TRUE(c.mapped);
        EXPECT_EQ(c.status, ZORVAN_RESULT_FAILED);
        EXPECT_EQ(c.message, ZLiteral::ZgetLiteral(71) + "COM0001\n");
        const auto p = push(*device);
        EXPECT_FALSE(p.result);
        EXPECT_EQ(p.message, ZLiteral::ZgetLiteral(71) + "PSH0001\n");
        device->ZunMapPhysicalDevice();
    }

    // A touch panel compiles its page and image list; its push writes, reads and deletes
    // "<id>temp_PanelDevice.xml" in the data folder and releases the images.
    {
        auto* device = placeConsole(*project, Z_COMPILE_VARNELLO_TOUCH, "Touch");
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(map(*device));
        const auto c = compile(*device);
        EXPECT_TRUE(c.result) << c.message;
        EXPECT_TRUE(c.online);
        ASSERT_NE(device->compiledPanel, nullptr);
        ASSERT_NE(device->compiledImages, nullptr);
        const juce::File temporary = folder.file("12345temp_PanelDevice.xml");
        EXPECT_EQ(temporary, ZDeviceFiles::ZgetDeviceTemporaryFile(c_physicalID, "PanelDevice.xml"));
        ASSERT_TRUE(temporary.replaceWithText("stale"));
        ZVarnelloPanelConfig::Ptr panel = device->compiledPanel;
        const auto p = push(*device);
        EXPECT_FALSE(temporary.exists());
        // The file read back is the device's element under the panel's name.
        const juce::String loaded((const char*) panel->ZgetPanelConfigBuffer(), panel->ZgetPanelConfigSize());
        EXPECT_TRUE(loaded.contains("\n<VARPANEL_TOUCH_DEVICE DEF_ID=\"")) << loaded;
        EXPECT_TRUE(loaded.contains("<TOUCH_PANEL"));
        EXPECT_FALSE(panel->ZgetHash().isEmpty());
        // The device it is mapped to is a DSP processor, not a touch panel: not mapped.
        EXPECT_FALSE(p.result);
        EXPECT_EQ(p.message, ZDSPDeviceSteps::ZnotMappedText("Touch"));
        EXPECT_EQ(device->compiledPanel, nullptr);
        EXPECT_EQ(device->compiledImages, nullptr);
        // Without a new compile there is nothing to push.
        const auto again = push(*device);
        EXPECT_FALSE(again.result);
        EXPECT_EQ(again.message, ZLiteral::ZgetLiteral(68) + "Touch\n");
        device->ZunMapPhysicalDevice();
    }

    // A console without COMPILE_TYPE compiles without images and pushes only the Dante step.
    {
        auto* device = placeConsole(*project, Z_COMPILE_NONE, "Console");
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(map(*device));
        const auto c = compile(*device);
        EXPECT_TRUE(c.result);
        EXPECT_EQ(c.status, ZORVAN_RESULT_SUCCESS);
        const auto p = push(*device);
        EXPECT_TRUE(p.result) << p.message;
        device->ZunMapPhysicalDevice();
    }

    // A site manager compiles its unit's files into its own folder from its three lists; its
    // push to a unit of another kind fails.
    {
        auto* device = placeConsole(*project, Z_COMPILE_VARNELLO_SITE_MANAGER, "Site");
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(map(*device));
        const auto c = compile(*device);
        EXPECT_TRUE(c.result) << c.message;
        EXPECT_EQ(c.status, ZORVAN_RESULT_SUCCESS);
        EXPECT_NE(device->compiledWebFiles, nullptr);
        const juce::File unitFolder = ZVarnelloSMDevice::ZgetDeviceFolder(device->mappedPhysicalDeviceID);
        EXPECT_TRUE(unitFolder.getChildFile("index.html").existsAsFile());
        EXPECT_TRUE(unitFolder.getChildFile("translator.conf").existsAsFile());
        const auto p = push(*device);
        EXPECT_FALSE(p.result);
        EXPECT_EQ(device->compiledWebFiles, nullptr);
        device->ZunMapPhysicalDevice();
    }
}

// The panel kinds hand their panel file and pictures to a panel of their kind through the panel
// devices' shared step: the touch kind's load (17) reaches the touch panel's proxy.
TEST_F(ZVarConsoleDeviceCompileTest, TouchKindLoadsATouchPanelThroughThePanelStep)
{
    ztest::RegisteredVarnelloTouch panel(c_physicalID, "VT-1", "VT-700104");
    auto project = newProject();
    auto* device = placeConsole(*project, Z_COMPILE_VARNELLO_TOUCH, "Touch");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) c_physicalID));
    const auto c = compile(*device);
    ASSERT_TRUE(c.result) << c.message;
    const auto p = push(*device);
    EXPECT_TRUE(p.result) << p.message;
    ASSERT_EQ(panel.proxy.commands.size(), 1u);
    const auto& sent = panel.proxy.commands.front();
    EXPECT_EQ(sent.code, 17);
    ASSERT_EQ(sent.values.size(), 3u);
    auto* config = sent.image<ZVarnelloPanelConfig>(0);
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->ZgetHash().isEmpty());
    EXPECT_NE(sent.image<ZPanelImageConfig>(1), nullptr);
    EXPECT_EQ(sent.values[2].toString(), "Touch");
    EXPECT_EQ(panel.device()->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    device->ZunMapPhysicalDevice();
}

TEST_F(ZVarConsoleDeviceCompileTest, ProcessorKindCompilesPresetsBelow70AndHandsTheImagesToTheProxy)
{
    ztest::RegisteredVarnelloDSP processor(c_physicalID, "VD-1");
    processor.proxy.ZsetProxyOnlineStatus(true);
    auto project = newProject();
    auto* device = placeConsole(*project, Z_COMPILE_VARNELLO_DSP, "Old DSP");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) c_physicalID));

    const auto c = compile(*device);
    ASSERT_TRUE(c.result) << c.message << text();
    EXPECT_TRUE(c.online);
    EXPECT_EQ(c.physicalName, "VD-1");
    EXPECT_EQ(c.verdict, ZORVAN_NETLIST_MODIFIED); // the processor holds another design
    ASSERT_NE(device->compiledNetlist, nullptr);
    ASSERT_NE(device->compiledSchematic, nullptr);

    // The processor reporting this design: the verdict is unchanged.
    ASSERT_TRUE(processor.scriptDesign(*device->compiledNetlist, *device->compiledSchematic, *device->compiledPreset));
    const auto same = compile(*device);
    ASSERT_TRUE(same.result);
    EXPECT_EQ(same.verdict, ZORVAN_NETLIST_UNCHANGED);

    ZDSPZorvanNetlist::Ptr netlist = device->compiledNetlist;
    juce::Array<ZPhysicalDevice*> loaded;
    juce::String message;
    EXPECT_TRUE(device->ZpushProjectToPhysicalDevice(loaded, false, true, message)) << message;
    ASSERT_EQ(processor.proxy.commands.size(), 1u);
    EXPECT_EQ(processor.proxy.commands[0].code, 13);
    ASSERT_EQ(processor.proxy.commands[0].values.size(), 5u);
    EXPECT_EQ(processor.proxy.commands[0].values[0].getObject(), netlist.get());
    EXPECT_EQ(processor.proxy.commands[0].values[4].toString(), "Old DSP");
    EXPECT_EQ(device->compiledNetlist, nullptr);
    EXPECT_EQ(device->compiledPreset, nullptr);
}
} // namespace

// A site manager's push is the site master's: the upload set of its last compile reaches a site
// master's proxy, and a second push without a compile fails with its message.
TEST_F(ZVarConsoleDeviceCompileTest, SiteManagerKindPushesThroughTheSiteMasterPush)
{
    ztest::RegisteredSiteMaster unit(c_physicalID, "SM-1");
    auto project = newProject();
    auto* device = placeConsole(*project, Z_COMPILE_VARNELLO_SITE_MANAGER, "Site");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) c_physicalID));
    const auto c = compile(*device);
    ASSERT_TRUE(c.result) << c.message;
    ZVarnelloWebFileListConfig::Ptr files = device->compiledWebFiles;
    const auto p = push(*device);
    EXPECT_TRUE(p.result) << p.message;
    ASSERT_EQ(unit.proxy.commands.size(), 1u);
    EXPECT_EQ(unit.proxy.commands[0].code, ZVarnelloSMDeviceProxy::C_commandLoadSiteManagerConfig);
    EXPECT_EQ(unit.proxy.commands[0].files(), files.get());
    const juce::File home = ZVarnelloSMDevice::ZgetDeviceFolder((juce::int64) c_physicalID).getChildFile("index.html");
    EXPECT_TRUE(files->ZgetFileNames().contains(home.getFullPathName()))
        << files->ZgetFileNames().joinIntoString(",");
    EXPECT_EQ(device->compiledWebFiles, nullptr);

    const auto again = push(*device);
    EXPECT_FALSE(again.result);
    EXPECT_EQ(again.message, ZLiteral::ZgetLiteral(68) + "Site\n");
    EXPECT_EQ(unit.proxy.commands.size(), 1u);
    device->ZunMapPhysicalDevice();
}
