// A control's targets mapped to physical devices when the project compiles, and the
// to-all-devices expansion.
#include "ZControlTestSupport.h"

#include "../ZProjectTestSupport.h"

using namespace zcontrol;
using namespace zproj;

namespace
{
// The lookup tables handed to the mapping call, keyed by a device's project ID. The two device
// tables give physical IDs, and the types table gives each DSP device's family.
struct Maps
{
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap generic;
    ZDeviceDSPTypeMap types;
};
} // namespace

TEST(ZControlMappingTest, PhysicalIDsFromTheMapsIncludingTheOptionDevices)
{
    auto project = newProject();
    ASSERT_NE(project, nullptr);
    auto* plain = addChild<TestDSPDevice>(*project, dspID, "Plain");
    auto* scheduler = addChild<TestDSPDevice>(*project, dspID, "Scheduler");
    auto* controller = addChild<TestDSPDevice>(*project, dspID, "Controller");
    ASSERT_NE(controller, nullptr);
    // These flags, not the names, decide which device the special project IDs resolve to.
    scheduler->scheduleOption = true;
    controller->controllerOption = true;
    Maps maps;
    maps.devices = {{plain->componentID, (juce::int64) 1001},
                    {scheduler->componentID, (juce::int64) 1002},
                    {controller->componentID, (juce::int64) 1003}};

    auto dial = makeDial(project.get());
    // As 16-bit values, -1 and -2 become 65535 and 65534, which stand for the scheduler and
    // controller devices. 77 is in no map.
    const juce::uint16 projectIDs[] = {(juce::uint16) -1, (juce::uint16) -2, 0, plain->componentID, 77};
    for (auto id : projectIDs)
    {
        auto parameter = gainParameter(0, 1, 5);
        parameter->ZsetDeviceProjectPermID(id);
        dial->ZaddDSPParameter(std::move(parameter));
    }
    dial->ZupdateDSPParameterPhysicalDeviceID(maps.devices, maps.dspDevices, maps.generic, maps.types);
    // The targets are all built alike and differ only in project ID. The first two resolve through
    // the option devices to 1002 and 1003, and the fourth through the map to 1001. Project ID 0,
    // not yet in the map, keeps the 5 it was built with, whereas the unknown 77 ends at 0.
    const juce::uint64 expected[] = {1002, 1003, 5, 1001, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dial->parameterList[i]->ZgetDevicePhysicalID(), expected[i]) << i;

    // Without an option device the project ID 0 is looked up.
    scheduler->scheduleOption = false;
    maps.devices[0] = 999;
    dial->ZupdateDSPParameterPhysicalDeviceID(maps.devices, maps.dspDevices, maps.generic, maps.types);
    EXPECT_EQ(dial->parameterList[0]->ZgetDevicePhysicalID(), 999u);
    // The dial was created with the project, so it is destroyed while the project still exists.
    dial.reset();
}

TEST(ZControlMappingTest, GenericTargetsTakeTheirDeviceAttributes)
{
    Maps maps;
    ZDeviceGenericParameterID device;
    device.ZaddDeviceAttr(juce::String("Room 1"));
    // The map holds a pointer to the local device, which therefore has to outlive the mapping
    // call.
    maps.generic = {{4, &device}};
    maps.devices = {{4, 0x0F000000C0A80001ll}};
    auto dial = makeDial();
    dial->ZcreateInitialGenericControlParameter();
    // The project ID must match the key used in both maps.
    dial->parameterList[0]->ZsetDeviceProjectPermID(4);
    dial->ZupdateDSPParameterPhysicalDeviceID(maps.devices, maps.dspDevices, maps.generic, maps.types);
    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(dial->parameterList[0]);
    ASSERT_NE(generic, nullptr);
    // The single attribute of the device has arrived in the dial's target.
    EXPECT_EQ(generic->deviceAttrType.size(), 1);
}

TEST(ZControlMappingTest, ToAllDevicesExpandsOneParameterPerDSPDeviceWithTheSystemModuleOfItsFamily)
{
    Maps maps;
    maps.dspDevices = {{1, 101}, {2, 102}, {3, 103}};
    // The families are listed under the same project IDs as the devices, which is how each
    // expanded copy finds its type.
    maps.types = {{1, ZORVAN_DSP_TYPE_TOLMAR}, {2, ZORVAN_DSP_TYPE_VARNELLO}, {3, ZORVAN_DSP_TYPE_RARUZOVIRU}};
    auto dial = makeDial();
    // The template names the Varnello system module; the expansion has to replace that name
    // wherever the device belongs to another family.
    auto cpu = gainParameter(255, 0);
    cpu->ZsetModuleDefinitionName(ZControlBaseComponent::C_varnelloPresetModuleDefName);
    cpu->ZsetDSPModType(7);
    dial->ZaddDSPParameter(std::move(cpu));
    // Set before mapping, since this flag turns one template into a parameter per device.
    dial->toAllDevices = true;
    dial->ZupdateDSPParameterPhysicalDeviceID(maps.devices, maps.dspDevices, maps.generic, maps.types);
    ASSERT_EQ(dial->parameterList.size(), 3);
    const juce::uint64 ids[] = {101, 102, 103};
    const int types[] = {1, 0, 2};
    // Only the Varnello device, second in the list, gets "CPU____0"; the other two families share
    // "TOLCPU_0".
    const char* names[] = {"TOLCPU_0", "CPU____0", "TOLCPU_0"};
    for (int i = 0; i < 3; ++i)
    {
        auto* copy = dynamic_cast<ZDSPZorvanParameterID*>(dial->parameterList[i]);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ZgetDevicePhysicalID(), ids[i]);
        EXPECT_EQ(copy->dspType, types[i]);
        EXPECT_EQ(copy->ZgetModuleDefinitionName(), names[i]);
    }
    // Both lists follow the order of the parameters, so entry 1 of each describes device 102 with
    // type 0.
    EXPECT_EQ(dial->allDeviceIDs, juce::Array<juce::uint64>({101, 102, 103}));
    EXPECT_EQ(dial->ZgetAllDSPTypes(), juce::Array<int>({1, 0, 2}));
    // Mapping again expands from entry 0 again: still one parameter per device.
    dial->ZupdateDSPParameterPhysicalDeviceID(maps.devices, maps.dspDevices, maps.generic, maps.types);
    // Expanding all three existing entries would give nine.
    EXPECT_EQ(dial->parameterList.size(), 3);
    // The file keeps the template only.
    const auto text = writeControl(*dial);
    // The first and last match coincide, so the expanded copies are not saved as elements of their
    // own; the device IDs and types are saved as attributes instead.
    EXPECT_EQ(text.indexOf("<DSP_CONTROL"), text.lastIndexOf("<DSP_CONTROL"));
    EXPECT_TRUE(text.contains(" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"101 102 103\" ALL_DSP_TYPE=\"1 0 2\""));

    // No DSP device: the lists are emptied and the parameters keep their IDs.
    Maps none;
    dial->ZupdateDSPParameterPhysicalDeviceID(none.devices, none.dspDevices, none.generic, none.types);
    EXPECT_TRUE(dial->allDeviceIDs.isEmpty());
    EXPECT_EQ(dial->parameterList.size(), 3);
    // The flag is still set here, yet empty maps neither remove the earlier copies nor reset their
    // physical IDs.
    EXPECT_EQ(dial->parameterList[1]->ZgetDevicePhysicalID(), 102u);
}

TEST(ZControlMappingTest, IdentitySettersReachEveryTarget)
{
    auto dial = makeDial();
    // Two targets are needed, as a setter that stopped at the first one would otherwise go
    // unnoticed.
    dial->ZaddDSPParameter(gainParameter(0));
    dial->ZaddDSPParameter(gainParameter(1));
    dial->ZsetDSPParameterDeviceProjectID(9);
    dial->ZsetDSPParameterModuleID(12);
    dial->ZupdateZorvanDSPParameterDSPDeviceType(ZORVAN_DSP_TYPE_VARNELLO);
    for (auto* entry : dial->parameterList)
    {
        EXPECT_EQ(entry->ZgetDeviceProjectPermID(), 9);
        EXPECT_EQ(entry->ZgetModulePermID(), 12);
        EXPECT_EQ(dynamic_cast<ZDSPZorvanParameterID*>(entry)->dspType, 0);
    }
}
