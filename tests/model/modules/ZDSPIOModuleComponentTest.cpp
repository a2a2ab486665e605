/*
 * Checks the modules that stand for a device's physical channels: the type and direction each
 * definition ID yields, how channel counts and labels pass between module and device, and how
 * channels are marked in a drawing. A test builds a module with makeModule, changes it through
 * calls such as renamePoint or ZsetAvailablePhysicalIO, and reads its points back. Direction is
 * the thing to keep in mind: a source module holds its channels as output points, yet they mirror
 * the device's inputs, and output modules work the other way round. Tests that follow a label to
 * the device put a RecordingDevice into container before renaming.
 */
#include "ZIOModuleTestSupport.h"

#include "objects/ZDxfDocWriter.h"
#include "objects/ZPropertyDataList.h"

using namespace ziom;

// Adds nothing to IOModuleTest. TEST_F takes the suite name from the fixture class, so this class
// only gives the tests below their own suite name.
class IOModule : public IOModuleTest
{
};

TEST_F(IOModule, FactoryGivesEachKindItsDeviceType)
{
    struct Case
    {
        ZorvanObjectID id;
        int type;
        bool source;
    };
    // IDs 3 and 117 share one type and differ in direction, as do 73 and 121, so physicalIOType
    // alone cannot tell whether a module is a source.
    const Case cases[] = {{3, Z_IO_SYSTEM_AUDIO, true},     {117, Z_IO_SYSTEM_AUDIO, false},
                          {73, Z_IO_SYSTEM_LOGIC, true},    {121, Z_IO_SYSTEM_LOGIC, false},
                          {122, Z_IO_SYSTEM_CONTROL, true}, {64, Z_IO_NETWORK_AUDIO, false}};
    for (const auto& c : cases)
    {
        auto module = makeModule<ZDSPIOModuleComponent>(c.id, 2);
        ASSERT_NE(module, nullptr) << c.id;
        EXPECT_EQ(module->physicalIOType, c.type) << c.id;
        EXPECT_EQ(module->ZisSource(), c.source) << c.id;
        EXPECT_EQ(module->guiObjectID, 500001) << c.id;
        // Both counts start at 0 and stay there until ZsetAvailablePhysicalIO reports what the
        // device has.
        EXPECT_EQ(module->ZgetPhysicalInputConnection(), 0);
        EXPECT_EQ(module->ZgetPhysicalOutputConnection(), 0);
        EXPECT_FALSE(module->ZallowDelete());
        EXPECT_FALSE(module->ZallowCopy());
    }
}

TEST_F(IOModule, FollowsTheDeviceCountsOfItsSide)
{
    auto source = makeModule<ZDSPIOModuleComponent>(3, 8, ZORVAN_DSP_TYPE_VARNELLO);
    auto output = makeModule<ZDSPIOModuleComponent>(4, 8, ZORVAN_DSP_TYPE_VARNELLO);
    // The first count is the device's inputs, the second its outputs. The source module takes the
    // 6 as output connections and the output module takes the 4 as input connections; the count of
    // the other side stays 0.
    source->ZsetAvailablePhysicalIO(6, 4);
    output->ZsetAvailablePhysicalIO(6, 4);
    EXPECT_EQ(source->ZgetPhysicalOutputConnection(), 6);
    EXPECT_EQ(source->ZgetPhysicalInputConnection(), 0);
    EXPECT_EQ(output->ZgetPhysicalInputConnection(), 4);
    EXPECT_EQ(output->ZgetPhysicalOutputConnection(), 0);

    // A copy keeps the counts; a copy into a module of another class keeps nothing of them.
    auto copy = makeModule<ZDSPIOModuleComponent>(3, 8, ZORVAN_DSP_TYPE_VARNELLO);
    // The argument is the target. It was never told any counts, so the 6 read from it can only
    // have come from the clone.
    source->ZobjectClone(copy.get(), false);
    EXPECT_EQ(copy->ZgetPhysicalOutputConnection(), 6);
    EXPECT_EQ(copy->physicalIOType, Z_IO_SYSTEM_AUDIO);
}

TEST_F(IOModule, GroupCountsAreFixedOnVarnelloSchematicsOnly)
{
    for (int dspType : {ZORVAN_DSP_TYPE_VARNELLO, ZORVAN_DSP_TYPE_TOLMAR, ZORVAN_DSP_TYPE_RARUZOVIRU})
    {
        // Varnello, whose type value is 0, is built from definition 3 and the two other families
        // from 116.
        auto module = makeModule<ZDSPIOModuleComponent>(dspType == 0 ? 3 : 116, 4, dspType);
        ZPropertyDataList list;
        module->ZloadPropertyAttributes(list, false, false);
        EXPECT_EQ(list.propertyData[10].present, dspType != ZORVAN_DSP_TYPE_VARNELLO) << dspType;
        EXPECT_EQ(list.propertyData[11].present, dspType != ZORVAN_DSP_TYPE_VARNELLO) << dspType;
    }
}

TEST_F(IOModule, DanteOutputLabelsMustBeNonEmptyAndUnique)
{
    auto dante = makeModule<ZDSPIOModuleComponent>(64, 8, ZORVAN_DSP_TYPE_VARNELLO);
    ASSERT_EQ(dante->inputPoints.size(), 8);
    ZIO* point3 = dante->inputPoints[3];
    ZIO* point5 = dante->inputPoints[5];
    // Point 3 is the one renamed below. Point 5 has an empty label and a base label, so a
    // duplicate test that compared labels alone would miss "Out 6".
    point3->label = "Lobby";
    point5->label = {};
    point5->baseLabel = "Out 6";
    dante->inputPoints[6]->label = "Stage";

    juce::String shown;
    EXPECT_FALSE(renamePoint(*point3, "", &shown));
    EXPECT_EQ(shown, "Dante Output label cannot be empty. Please retry.");
    // A label of blanks counts as empty. The refusal must come before the point is changed, which
    // is why "Lobby" is still expected.
    EXPECT_FALSE(renamePoint(*point3, "   ", &shown));
    EXPECT_EQ(point3->label, "Lobby");

    // Point 5 shows its base label; point 6 its own label.
    for (const char* taken : {"Out 6", "Stage"})
    {
        EXPECT_FALSE(renamePoint(*point3, taken, &shown)) << taken;
        EXPECT_EQ(shown, juce::String("Detected duplicate label name for Dante output channels :") + taken);
        EXPECT_EQ(point3->label, "Lobby");
    }
    // Its own label, another case, or a free one are accepted.
    EXPECT_TRUE(renamePoint(*point3, "Lobby"));
    EXPECT_TRUE(renamePoint(*point3, "stage"));
    EXPECT_EQ(point3->label, "stage");
}

TEST_F(IOModule, DanteRuleHoldsOnlyForNetworkOutputChannels)
{
    struct Case
    {
        ZorvanObjectID id;
        bool inputSide;
    };
    // Network inputs (their channels are outputs), audio and logic modules take any label.
    const Case cases[] = {{63, false}, {4, true}, {74, true}};
    for (const auto& c : cases)
    {
        auto module = makeModule<ZDSPIOModuleComponent>(c.id, 4, ZORVAN_DSP_TYPE_VARNELLO);
        // The reference binds to the module's own list, on whichever side holds its channels, so
        // the label set below lands in the module and not in a copy.
        auto& points = c.inputSide ? module->inputPoints : module->outputPoints;
        ASSERT_GE(points.size(), 2) << c.id;
        points[1]->label = "Twice";
        // Point 1 already carries "Twice", so this would be refused as a duplicate if the Dante
        // rule applied to this module.
        EXPECT_TRUE(renamePoint(*points[0], "Twice")) << c.id;
        EXPECT_TRUE(renamePoint(*points[0], "")) << c.id;
    }
}

TEST_F(IOModule, LabelChangesReachTheDevicePointOfTheirPlace)
{
    // Declared before the modules, so it is destroyed after them and container does not outlive
    // the device it points to.
    RecordingDevice device;
    // The three kinds are added in turn, so a point's place within its kind differs from its place
    // in the device's list. Audio input 2 is the seventh point added, at index 6, and a label sent
    // by plain list index would reach the wrong point.
    for (int i = 0; i < 4; ++i)
    {
        device.addPoint(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT);
        device.addPoint(Z_IO_SYSTEM_AUDIO, Z_IO_OUTPUT);
        device.addPoint(Z_IO_NETWORK_AUDIO, Z_IO_OUTPUT);
    }
    auto source = makeModule<ZDSPIOModuleComponent>(3, 4, ZORVAN_DSP_TYPE_VARNELLO);
    auto output = makeModule<ZDSPIOModuleComponent>(4, 4, ZORVAN_DSP_TYPE_VARNELLO);
    auto dante = makeModule<ZDSPIOModuleComponent>(64, 4, ZORVAN_DSP_TYPE_VARNELLO);
    for (auto* module : {source.get(), output.get(), dante.get()})
        module->container = &device;

    // Output point 2 of the source module is the device's audio input 2, and so on.
    EXPECT_TRUE(renamePoint(*source->outputPoints[2], "Mic 3"));
    EXPECT_TRUE(renamePoint(*output->inputPoints[1], "Zone 2"));
    EXPECT_TRUE(renamePoint(*dante->inputPoints[3], "Dante 4"));
    EXPECT_EQ(device.pointAt(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, 2)->label, "Mic 3");
    EXPECT_EQ(device.pointAt(Z_IO_SYSTEM_AUDIO, Z_IO_OUTPUT, 1)->label, "Zone 2");
    EXPECT_EQ(device.pointAt(Z_IO_NETWORK_AUDIO, Z_IO_OUTPUT, 3)->label, "Dante 4");
    EXPECT_TRUE(device.pointAt(Z_IO_SYSTEM_AUDIO, Z_IO_OUTPUT, 2)->label.isEmpty());

    // A blank label clears the device's label as well.
    EXPECT_TRUE(renamePoint(*source->outputPoints[2], "  "));
    EXPECT_TRUE(device.pointAt(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, 2)->label.isEmpty());
}

TEST_F(IOModule, ModulesWiredToCardsLeaveDeviceLabelsToTheCards)
{
    RecordingDevice device;
    device.addPoint(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, "kept");
    auto module = makeModule<ZDSPIOModuleComponent>(116, 2);
    module->container = &device;
    // The test rests on this: the module's inputs are physical points to be wired to cards, which
    // is the case where labels must not be passed on.
    ASSERT_NE(dynamic_cast<ZDSPPhysicalIO*>(module->inputPoints[0]), nullptr);
    EXPECT_TRUE(renamePoint(*module->outputPoints[0], "Mic 1"));
    // The label check below covers only one point; the call count also shows that nothing else on
    // the device was addressed.
    EXPECT_EQ(device.calls, 0);
    EXPECT_EQ(device.devicePoints[0]->label, "kept");
}

TEST_F(IOModule, DeviceSideLabelSettersStayInsideTheirList)
{
    auto module = makeModule<ZDSPIOModuleComponent>(4, 3, ZORVAN_DSP_TYPE_VARNELLO);
    juce::String label = "Zone";
    // Three points make 0 to 2 the valid indices, so -1 and 3 lie just outside each end and must
    // be ignored.
    for (int index : {-1, 3})
        module->ZsetInputPointLabel(index, label);
    module->ZsetOutputPointLabel(0, label);
    for (auto* point : module->inputPoints)
        EXPECT_TRUE(point->label.isEmpty());
    module->ZsetInputPointLabel(2, label);
    EXPECT_EQ(module->inputPoints[2]->label, "Zone");
    juce::String blank = " \t";
    module->ZsetInputPointLabel(2, blank);
    EXPECT_TRUE(module->inputPoints[2]->label.isEmpty());
}

TEST_F(IOModule, DrawingMarksThePointsWithAPhysicalChannel)
{
    auto module = makeModule<ZDSPIOModuleComponent>(3, 8, ZORVAN_DSP_TYPE_VARNELLO);
    module->x = 100;
    module->y = 40;
    module->width = 120;
    juce::Point<int> origin(10, 500), size(0, 0);
    unsigned int handle = 1;

    juce::MemoryOutputStream plain;
    module->ZprintDXFAttribute(&plain, &origin, &size, handle, 0);
    EXPECT_FALSE(plain.toString().contains("Active Physical IO"));

    module->ZsetAvailablePhysicalIO(6, 0);
    // The first print may have advanced handle, so its present value is copied. Both drawings then
    // number their entities from the same start and their texts can be compared whole.
    unsigned int expectedHandle = handle;
    juce::MemoryOutputStream expected;
    // The qualified call bypasses the override and writes only the part every named component
    // draws. The marks of the I/O module must follow it in this order.
    module->ZNamedComponent::ZprintDXFAttribute(&expected, &origin, &size, expectedHandle, 0);
    // The origin is added to x but y is taken from it: 10 + 100 = 110 and 500 - 40 = 460. The text
    // lies 25 below that at 435, the rectangle 35 below at 425.
    ZDxfDocWriter::ZwriteString(&expected, expectedHandle, "Active Physical IO", {110, 435}, 120, 6, 5.0f, 5, 0x00EE33);
    ZDxfDocWriter::ZwriteFillRectangle(&expected, expectedHandle, {126, 425}, 88, 59, 3, 0x6F6F6F);

    juce::MemoryOutputStream marked;
    module->ZprintDXFAttribute(&marked, &origin, &size, handle, 0);
    EXPECT_EQ(marked.toString(), expected.toString());
    EXPECT_EQ(handle, expectedHandle);
    // With 6 device inputs and 8 points, points 0 to 5 get the physical colour and points 6 and 7
    // keep the default.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(module->outputPoints[i]->dxfLabelColour,
                  i < 6 ? ZDSPIOModuleComponent::C_physicalPointColour : 0xFFFFFFFFu)
            << i;
}
