// Which processor the controls of control pages drive once a Tolmar or Raruzoviru DSP device is
// compiled for its processor, and after the device is unmapped.
#include "ZProxyTestDoubles.h"
#include "ZRaruzoviruTestSupport.h"
#include "ZTolmarDSPTestSupport.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

using namespace ztolmar;

namespace
{
constexpr juce::uint64 processorID = 0x5020000000000202ull;
constexpr juce::uint64 raruzoviruProcessorID = 0x4010000000000123ull;
constexpr juce::uint64 otherProcessorID = 77;

// A page made for the control device and added to it.
ZBaseObject* addPage(ZTolmarControlDevice& device)
{
    auto* page = ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, &device, nullptr);
    return page != nullptr && device.ZaddChild(std::unique_ptr<ZBaseObject>(page)) ? page : nullptr;
}

// A dial on the page whose parameter, of the processor family given, names the device of the
// project ID and drives the processor.
ZDSPParameterID* addDial(ZBaseObject* page, ZorvanDSPType family, juce::uint16 projectID, juce::uint64 physicalID)
{
    auto* dial = addTolmarDial(page);
    if (dial == nullptr || dial->parameterList.size() != 1)
        return nullptr;
    auto* parameter = dial->parameterList[0];
    if (auto* zorvan = dynamic_cast<ZDSPZorvanParameterID*>(parameter))
        zorvan->dspType = family;
    parameter->ZsetDeviceProjectPermID(projectID);
    parameter->ZsetDevicePhysicalID(physicalID);
    return parameter;
}

// The device, mapped to the processor, with a built-in page; a controller's page of the project
// beside it. Its pages' dials follow the processor when it is compiled, and no processor once it
// is unmapped; a dial naming another device keeps its processor.
void checkPagesFollowTheProcessor(ZProjectContainer& project, ZTolmarDSPDevice& device, ZorvanDSPType family,
                                  juce::uint64 processor)
{
    LogCapture log;
    ASSERT_NE(addBuiltInControl(device), nullptr);
    auto* controller = addChild<ZTolmarControlDevice>(project, controlID, "Panel");
    ASSERT_NE(controller, nullptr);
    auto* projectPage = addPage(*controller);
    ASSERT_NE(projectPage, nullptr);
    // Objects of classes the walk has met before: a second controller, and its second page.
    auto* secondController = addChild<ZTolmarControlDevice>(project, controlID, "Panel 2");
    ASSERT_NE(secondController, nullptr);
    ASSERT_NE(addPage(*secondController), nullptr);
    auto* laterPage = addPage(*secondController);
    ASSERT_NE(laterPage, nullptr);

    const juce::uint16 self = device.componentID;
    const juce::uint16 other = (juce::uint16) (self + 100);
    struct Case
    {
        const char* page;
        ZDSPParameterID* parameter;
        juce::uint64 compiled, unmapped;
    };
    const Case cases[] = {
        // The built-in page drives its processor, whatever its parameters named before.
        {"built-in page", addDial(device.builtInControlDevice->children[0], family, other, 0), processor, 0},
        // A controller's page of the project names the device by its project ID.
        {"project page", addDial(projectPage, family, self, 0), processor, 0},
        {"project page naming another processor", addDial(projectPage, family, other, otherProcessorID),
         otherProcessorID, otherProcessorID},
        {"second controller's later page", addDial(laterPage, family, self, 0), processor, 0},
    };
    for (const auto& c : cases)
        ASSERT_NE(c.parameter, nullptr) << c.page;

    const auto compiled = zdev::compileDevice(device, &project);
    ASSERT_TRUE(compiled.result) << compiled.message << log.text();
    for (const auto& c : cases)
        EXPECT_EQ(c.parameter->ZgetDevicePhysicalID(), c.compiled) << c.page;
    // The project ID of a project page stays what the page named.
    EXPECT_EQ(cases[1].parameter->ZgetDeviceProjectPermID(), self);
    EXPECT_EQ(cases[2].parameter->ZgetDeviceProjectPermID(), other);

    // The mapping cleared: no page keeps driving the processor it had.
    ASSERT_TRUE(device.ZunMapPhysicalDevice());
    EXPECT_EQ(device.mappedPhysicalDeviceID, 0);
    for (const auto& c : cases)
        EXPECT_EQ(c.parameter->ZgetDevicePhysicalID(), c.unmapped) << c.page;
}
} // namespace

TEST(ZTolmarDSPDevicePageTarget, PagesNamingTheDeviceFollowItsProcessor)
{
    ztest::RegisteredTolmarDSP processor(processorID, "DSP-1");
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(mapTo(*device, processor.device(), processorID));
    checkPagesFollowTheProcessor(*project, *device, ZORVAN_DSP_TYPE_TOLMAR, processorID);
}

TEST(ZTolmarDSPDevicePageTarget, PagesNamingARaruzoviruDeviceFollowItsProcessor)
{
    ztest::RegisteredRaruzoviruDSP processor(raruzoviruProcessorID, "RZ-1");
    auto project = newProject();
    auto* device = zraruzoviru::placeDevice(*project, zraruzoviru::libraryDeviceID, "Stage");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) raruzoviruProcessorID));
    ASSERT_EQ(device->mappedPhysicalDevice, processor.device());
    checkPagesFollowTheProcessor(*project, *device, ZORVAN_DSP_TYPE_RARUZOVIRU, raruzoviruProcessorID);
}

// The pages the compile reaches are those of the project as it is at each compile: a page added
// after a compile is reached by the next, a deleted controller's page is left as it was, and its
// undo brings the page back within reach.
TEST(ZTolmarDSPDevicePageTarget, PagesAddedOrDeletedBetweenCompilesFollowTheProject)
{
    LogCapture log;
    ztest::RegisteredTolmarDSP processor(processorID, "DSP-1");
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(mapTo(*device, processor.device(), processorID));
    const juce::uint16 self = device->componentID;

    auto* first = addChild<ZTolmarControlDevice>(*project, controlID, "Panel");
    ASSERT_NE(first, nullptr);
    auto* firstPage = addPage(*first);
    auto* early = addDial(firstPage, ZORVAN_DSP_TYPE_TOLMAR, self, 0);
    ASSERT_NE(early, nullptr);
    ASSERT_TRUE(zdev::compileDevice(*device, project.get()).result) << log.text();
    EXPECT_EQ(early->ZgetDevicePhysicalID(), processorID);

    // Added after the first compile: a page of the first controller and a second controller's.
    auto* laterPage = addDial(addPage(*first), ZORVAN_DSP_TYPE_TOLMAR, self, 0);
    auto* second = addChild<ZTolmarControlDevice>(*project, controlID, "Panel 2");
    ASSERT_NE(second, nullptr);
    auto* secondPage = addDial(addPage(*second), ZORVAN_DSP_TYPE_TOLMAR, self, 0);
    ASSERT_NE(laterPage, nullptr);
    ASSERT_NE(secondPage, nullptr);
    ASSERT_TRUE(zdev::compileDevice(*device, project.get()).result) << log.text();
    EXPECT_EQ(laterPage->ZgetDevicePhysicalID(), processorID);
    EXPECT_EQ(secondPage->ZgetDevicePhysicalID(), processorID);

    // The first controller deleted (kept for undo): unmapping leaves its pages' dials alone.
    project->ZdeleteChild(first);
    ASSERT_FALSE(project->ZhasChild(first));
    ASSERT_TRUE(device->ZunMapPhysicalDevice());
    EXPECT_EQ(secondPage->ZgetDevicePhysicalID(), 0u);
    EXPECT_EQ(early->ZgetDevicePhysicalID(), processorID);
    EXPECT_EQ(laterPage->ZgetDevicePhysicalID(), processorID);

    // Undone: the controller is back, and the next change reaches its pages again.
    project->ZperformUndoAction();
    ASSERT_TRUE(project->ZhasChild(first));
    ASSERT_TRUE(mapTo(*device, processor.device(), processorID));
    ASSERT_TRUE(device->ZunMapPhysicalDevice());
    EXPECT_EQ(early->ZgetDevicePhysicalID(), 0u);
    EXPECT_EQ(laterPage->ZgetDevicePhysicalID(), 0u);
}
