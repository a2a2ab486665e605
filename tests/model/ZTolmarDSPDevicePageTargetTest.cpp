// Which processor the controls of control pages drive once a Tolmar DSP device is compiled for
// its processor, and after the device is unmapped.
#include "ZProxyTestDoubles.h"
#include "ZTolmarDSPTestSupport.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"

using namespace ztolmar;

namespace
{
constexpr juce::uint64 processorID = 0x5020000000000202ull;
constexpr juce::uint64 otherProcessorID = 77;

// A page made for the control device and added to it.
ZBaseObject* addPage(ZTolmarControlDevice& device)
{
    auto* page = ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, &device, nullptr);
    return page != nullptr && device.ZaddChild(page) ? page : nullptr;
}

// A dial on the page whose parameter names the device of the project ID and drives the processor.
ZDSPParameterID* addDial(ZBaseObject* page, juce::uint16 projectID, juce::uint64 physicalID)
{
    auto* dial = addTolmarDial(page);
    if (dial == nullptr || dial->parameterList.size() != 1)
        return nullptr;
    auto* parameter = dial->parameterList[0];
    parameter->ZsetDeviceProjectPermID(projectID);
    parameter->ZsetDevicePhysicalID(physicalID);
    return parameter;
}
} // namespace

TEST(ZTolmarDSPDevicePageTarget, PagesNamingTheDeviceFollowItsProcessor)
{
    LogCapture log;
    ztest::RegisteredTolmarDSP processor(processorID, "DSP-1");
    auto project = newProject();
    auto* device = placeDevice(*project, fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(mapTo(*device, processor.device(), processorID));
    ASSERT_NE(addBuiltInControl(*device), nullptr);
    auto* controller = addChild<ZTolmarControlDevice>(*project, controlID, "Panel");
    ASSERT_NE(controller, nullptr);
    auto* projectPage = addPage(*controller);
    ASSERT_NE(projectPage, nullptr);

    const juce::uint16 self = device->componentID;
    const juce::uint16 other = (juce::uint16) (self + 100);
    struct Case
    {
        const char* page;
        ZDSPParameterID* parameter;
        juce::uint64 compiled, unmapped;
    };
    const Case cases[] = {
        // The built-in page drives its processor, whatever its parameters named before.
        {"built-in page", addDial(device->builtInControlDevice->children[0], other, 0), processorID, 0},
        // A controller's page of the project names the device by its project ID.
        {"project page", addDial(projectPage, self, 0), processorID, 0},
        {"project page naming another processor", addDial(projectPage, other, otherProcessorID), otherProcessorID,
         otherProcessorID},
    };
    for (const auto& c : cases)
        ASSERT_NE(c.parameter, nullptr) << c.page;

    const auto compiled = zdev::compileDevice(*device, project.get());
    ASSERT_TRUE(compiled.result) << compiled.message << log.text();
    for (const auto& c : cases)
        EXPECT_EQ(c.parameter->ZgetDevicePhysicalID(), c.compiled) << c.page;
    // The project ID of a project page stays what the page named.
    EXPECT_EQ(cases[1].parameter->ZgetDeviceProjectPermID(), self);
    EXPECT_EQ(cases[2].parameter->ZgetDeviceProjectPermID(), other);

    // The mapping cleared: no page keeps driving the processor it had.
    ASSERT_TRUE(device->ZunMapPhysicalDevice());
    EXPECT_EQ(device->mappedPhysicalDeviceID, 0);
    for (const auto& c : cases)
        EXPECT_EQ(c.parameter->ZgetDevicePhysicalID(), c.unmapped) << c.page;
}
