/*
 * Compiles a mapped device, pushes it, and checks what reaches the proxy of a registered test
 * processor. A test builds a MappedDevice, normally compiles it, then pushes; the outcome is read
 * from the recorded proxy commands, the pushed array, the message and the images still held by the
 * device. Order matters: compiling fills the images and a load hands them over and drops them, so
 * pointers needed for comparison are taken between the two steps.
 */
#include "ZRaruzoviruTestSupport.h"
#include "core/ZDeviceFiles.h"
#include "texts/ZLiteral.h"

using namespace zraruzoviru;

namespace
{
// Names the registered processor, the mapping and the processor's temporary files alike. The top
// bit is clear, so the cast to juce::int64 for the mapping keeps the value positive.
constexpr juce::uint64 processorID = 0x4010000000000321ull;

// A project with one device of three web pages mapped to a registered processor.
struct MappedDevice
{
    MappedDevice() : processor(processorID, "RZ-1")
    {
        project = newProject();
        project->projectFilePath = "/projects/Site.pjxml";
        device = placeDevice(*project, libraryDeviceID, "Stage");
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_NE(device, nullptr);
        // Page 0 comes with the device. The space in its new name matters later: the uploaded page
        // is expected as Main_Room.html.
        page(*device, 0)->ZsetName("Main Room");
        EXPECT_NE(addPage(*device, "Lobby"), nullptr);
        EXPECT_NE(addPage(*device, "Bar"), nullptr);
        // Works only once the processor is registered, which the initializer list has done by now.
        EXPECT_TRUE(device->ZmapPhysicalDevice((juce::int64) processorID));
    }

    bool compile() { return zdev::compileDevice(*device, project.get()).result; }

    // A full load is expected to arrive as C_commandLoadDesignForce, a plain one as
    // C_commandLoadDesign.
    bool push(bool fullLoad = true) { return device->ZpushProjectToPhysicalDevice(pushed, fullLoad, false, message); }

    // True only with all four images present; one null pointer is enough for false.
    bool holdsImages() const
    {
        return device->compiledNetlist != nullptr && device->compiledPreset != nullptr &&
               device->compiledSchematic != nullptr && device->compiled3rdPartyConfig != nullptr;
    }

    // Declared first, so it is built before the project and destroyed after it: the device never
    // outlives the processor it is mapped to.
    ztest::RegisteredRaruzoviruDSP processor;
    std::unique_ptr<ZProjectContainer> project;
    ZRaruzoviruDSPDevice* device = nullptr;
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
};
} // namespace

TEST(ZRaruzoviruDSPDevicePush, ALoadHandsTheImagesAndBothListsToTheProxy)
{
    LogCapture log;
    MappedDevice m;
    ASSERT_TRUE(m.compile()) << log.text();
    // Raw addresses taken before the push, because the push clears the device's own pointers. They
    // serve to prove that the proxy receives these very objects and not copies.
    auto* netlist = m.device->compiledNetlist.get();
    auto* schematic = m.device->compiledSchematic.get();
    auto* preset = m.device->compiledPreset.get();
    auto* thirdParty = m.device->compiled3rdPartyConfig.get();
    auto* images = m.device->panelImageList.get();

    ASSERT_TRUE(m.push(true)) << m.message << log.text();
    EXPECT_TRUE(m.message.isEmpty()) << m.message;
    ASSERT_EQ(m.pushed.size(), 1);
    EXPECT_EQ(m.pushed[0], m.processor.device());
    ASSERT_EQ(m.processor.proxy.commands.size(), 1u);
    const auto& load = m.processor.proxy.commands[0];
    EXPECT_EQ(load.mode, (int) Z_PROXY_MODE_POOLED);
    EXPECT_EQ(load.code, ZRaruzoviruDSPDeviceProxy::C_commandLoadDesignForce);
    // The position of a value is its meaning here. Identity is compared because swapped images
    // would still be valid objects.
    ASSERT_EQ(load.values.size(), 9u);
    EXPECT_EQ(load.values[0].getObject(), netlist);
    EXPECT_EQ(load.values[1].getObject(), schematic);
    EXPECT_EQ(load.values[2].getObject(), preset);
    EXPECT_EQ(load.values[3].getObject(), thirdParty);
    EXPECT_EQ(load.values[4].getObject(), m.device->webFileList.get());
    EXPECT_EQ(load.values[5].getObject(), images);
    EXPECT_FALSE((bool) load.values[6]);
    EXPECT_EQ(load.values[7].toString(), "Stage");
    EXPECT_EQ(load.values[8].toString(), "/projects/Site.pjxml");
    // Not ready from before the command was queued.
    EXPECT_EQ(load.readyStatus, Z_DEVICE_NO_CONFIGURATION);
    EXPECT_EQ(m.processor.device()->ZgetReadyStatus(), Z_DEVICE_NO_CONFIGURATION);
    // The images go (the proxy holds its own references); the lists stay.
    EXPECT_FALSE(m.holdsImages());
    EXPECT_NE(m.device->webFileList, nullptr);
    EXPECT_EQ(m.device->panelImageList.get(), images);

    // What the device's web server gets: 7 files, 37 resources.
    const auto* list = m.device->webFileList.get();
    const juce::File web = m.device->ZgetDeviceWebFolder();
    // One index.html plus two files for each of the three pages gives 1 + 3 * 2 = 7. The number in
    // ZObjectList_N.js is the page's index, so Bar, the third page, gets 2.
    const juce::StringArray targets = {"index.html",
                                       "Main_Room.html",
                                       "javascript/ZObjectList_0.js",
                                       "Lobby.html",
                                       "javascript/ZObjectList_1.js",
                                       "Bar.html",
                                       "javascript/ZObjectList_2.js"};
    EXPECT_EQ(list->ZgetFileTargetNames(), targets);
    ASSERT_EQ(list->ZgetFileNames().size(), 7);
    // Names and targets are parallel arrays: entry i pairs a full local path with its path
    // relative to the web folder, and the local file must exist on disk.
    for (int i = 0; i < targets.size(); ++i)
    {
        EXPECT_EQ(list->ZgetFileNames()[i], web.getChildFile(targets[i]).getFullPathName());
        EXPECT_TRUE(web.getChildFile(targets[i]).existsAsFile()) << targets[i];
    }
    // Resources keep a bare name, and only the target carries the styles/ or javascript/ folder.
    // The sampled indexes also pin the order of the list.
    ASSERT_EQ(list->ZgetResourceNames().size(), 37);
    EXPECT_EQ(list->ZgetResourceNames()[0], "Dial10X.png");
    EXPECT_EQ(list->ZgetResourceTargetNames()[0], "styles/Dial10X.png");
    EXPECT_EQ(list->ZgetResourceTargetNames()[21], "styles/ZTextBox.css");
    EXPECT_EQ(list->ZgetResourceNames()[25], "ZRaruzoviruBaseCore.js");
    EXPECT_EQ(list->ZgetResourceTargetNames()[33], "javascript/ZTextBox.js");
    EXPECT_EQ(list->ZgetDeviceID(), processorID);

    // The next compile and load make a new list; the one handed over is left as it was.
    ASSERT_TRUE(m.compile());
    ASSERT_TRUE(m.push(false));
    ASSERT_EQ(m.processor.proxy.commands.size(), 2u);
    EXPECT_EQ(m.processor.proxy.commands[1].code, ZRaruzoviruDSPDeviceProxy::C_commandLoadDesign);
    EXPECT_NE(m.processor.proxy.commands[1].values[4].getObject(), list);
    // Still 7 files + 37 resources = 44, so the second round neither cleared nor extended the
    // first list.
    EXPECT_EQ(list->ZgetFileNames().size() + list->ZgetResourceNames().size(), 44);
}

TEST(ZRaruzoviruDSPDevicePush, ADeviceWithoutWebServerUploadsTheHomePageAndTheBuiltInFiles)
{
    LogCapture log;
    MappedDevice m;
    // Removed before compiling, so that the compile already sees a device without pages.
    ASSERT_NE(m.device->ZremoveChild(m.device->ZgetWebServerContainer()), nullptr);
    ASSERT_TRUE(m.compile()) << log.text();
    ASSERT_TRUE(m.push()) << m.message;
    const auto* list = m.device->webFileList.get();
    // The 37 resources are unchanged and index.html is the only file left: 37 + 1 = 38.
    EXPECT_EQ(list->ZgetFileNames().size() + list->ZgetResourceNames().size(), 38);
    EXPECT_EQ(list->ZgetFileTargetNames(), juce::StringArray{"index.html"});
}

TEST(ZRaruzoviruDSPDevicePush, FailuresSayWhyAndKeepTheImagesUntilTheLoad)
{
    LogCapture log;
    // Built from the literal table, so the check follows the table's wording.
    const juce::String notMapped = ZLiteral::ZgetLiteral(12) + "Stage" + ZLiteral::ZgetLiteral(15) + "\n";
    // Not mapped: the images go, nothing is pushed.
    {
        // A new MappedDevice per block starts with an empty command record and registers the
        // processor again after the previous block has released it.
        MappedDevice m;
        ASSERT_TRUE(m.compile());
        // ID 0 unmaps the device after the compile, so there are images to drop when the push is
        // refused.
        m.device->ZmapPhysicalDevice(0);
        EXPECT_FALSE(m.push());
        EXPECT_EQ(m.message, notMapped);
        EXPECT_TRUE(m.pushed.isEmpty());
        EXPECT_FALSE(m.holdsImages());
        EXPECT_TRUE(m.processor.proxy.commands.empty());
    }
    // Never compiled: message 68, nothing sent.
    {
        MappedDevice m;
        EXPECT_FALSE(m.push());
        EXPECT_EQ(m.message, ZLiteral::ZgetLiteral(68) + "Stage\n");
        EXPECT_TRUE(m.pushed.isEmpty());
        EXPECT_TRUE(m.processor.proxy.commands.empty());
    }
    // The design is gone: message 69, the images stay.
    {
        MappedDevice m;
        ASSERT_TRUE(m.compile());
        // Removed after the compile: the images exist but their design does not, which separates
        // this case from the one before.
        ASSERT_NE(m.device->ZremoveChild(m.device->zgetFirstSchematic()), nullptr);
        EXPECT_FALSE(m.push());
        EXPECT_EQ(m.message, ZLiteral::ZgetLiteral(69) + "Stage\n");
        EXPECT_TRUE(m.pushed.isEmpty());
        EXPECT_TRUE(m.holdsImages());
    }
    // Refused by the proxy: message 67, pushed all the same, images released, status restored.
    {
        MappedDevice m;
        ASSERT_TRUE(m.compile());
        // Both start as ready, which differs from the Z_DEVICE_NO_CONFIGURATION a load sets, so
        // finding ready afterwards shows the old status was put back.
        m.processor.device()->ZsetReadyStatus(Z_DEVICE_READY);
        m.processor.proxy.ZsetReadyStatus(Z_DEVICE_READY);
        m.processor.proxy.defaultAnswer = false;
        EXPECT_FALSE(m.push());
        EXPECT_EQ(m.message, ZLiteral::ZgetLiteral(67) + "Stage\n");
        // A device in the pushed array has been tried, not necessarily loaded; the return value
        // tells the two apart.
        EXPECT_EQ(m.pushed.size(), 1);
        EXPECT_FALSE(m.holdsImages());
        EXPECT_EQ(m.processor.device()->ZgetReadyStatus(), Z_DEVICE_READY);
        EXPECT_EQ(m.processor.proxy.ZgetReadyStatus(), Z_DEVICE_READY);
    }
}

TEST(ZRaruzoviruDSPDevicePush, WithoutTheControllerNoProtocolFileIsWrittenAndAStaleOneGoes)
{
    LogCapture log;
    MappedDevice m;
    ASSERT_TRUE(m.compile());
    // The path depends on the processor ID, so the planted file lies where this processor's
    // protocol file would be.
    const juce::File stale = ZDeviceFiles::ZgetDeviceTemporaryFile(processorID, "ControlGenericProtocol.xml");
    ASSERT_TRUE(stale.replaceWithText("old"));
    m.device->controllerOption = false;
    // A marker set after the compile: reading 7 from the sent netlist shows that the push left the
    // driver list alone.
    m.device->compiledNetlist->ZsetLuaDriverList("7");
    ASSERT_TRUE(m.push()) << m.message;
    EXPECT_FALSE(stale.exists());
    // at() throws on an empty record instead of reading past its end.
    const auto& load = m.processor.proxy.commands.at(0);
    auto* sent = load.image<ZDSPRaruzoviruNetlist>(0);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->ZgetLuaDriverList(), "7");
}
