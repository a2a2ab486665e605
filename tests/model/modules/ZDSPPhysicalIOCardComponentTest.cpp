/*
 * Checks physical I/O card components: how the object ID fixes a card's kind, how slot and point
 * count place it, and what follows for buffers, saved XML, clones, labels, resets and drawing.
 * Most tests get a placed card from makeCard, and the table-driven ones repeat the same checks for
 * a list of kinds. Tests that need surroundings link them by raw pointer: a RecordingDevice as
 * container, or SystemModule objects as hardware, system and CPU modules. Those helpers are
 * declared ahead of the cards that point to them, so they are destroyed later. Expected drawings
 * come from CardBlock, which calls the block writer of the sizable base class.
 */
#include "ZIOModuleTestSupport.h"

#include "core/ZInputText.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/modules/ZModulePreset.h"

using namespace ziom;

class PhysicalIOCard : public IOModuleTest
{
};

namespace
{
// Slot and point count go in together through one ZsetCardSlotNumber call. Tests that load or
// clone into a card use makeModule directly instead, so that the placement can only come from the
// element or the source card. If the module can't be made, the null pointer is passed on for the
// caller to check.
std::unique_ptr<ZDSPPhysicalIOCardComponent> makeCard(ZorvanObjectID id, unsigned int slot, unsigned int points)
{
    auto card = makeModule<ZDSPPhysicalIOCardComponent>(id, 0);
    if (card != nullptr)
        card->ZsetCardSlotNumber(slot, points);
    return card;
}
} // namespace

TEST_F(PhysicalIOCard, KindsTakeTheirTypeDirectionAndNames)
{
    struct Case
    {
        ZorvanObjectID id;
        int cardType;
        // Direction is seen from the device, so the point lists look reversed: an input card feeds
        // the schematic and keeps its channels in outputPoints, while an output card keeps them in
        // inputPoints. The list on the other side must stay empty.
        bool input;
        const char* typeName;
        const char* name; // in slot 3
        int pointType;
    };
    // The slot suffix is part of the rule under test. Cards of the system types end in "S3" here,
    // except the trigger-action card, and the network types carry no slot in their name.
    const Case cases[] = {
        {65527, Z_IO_SYSTEM_AUDIO, true, "Analog In", "Analog Audio Card S3", Z_IO_PHYSICAL_AUDIO},
        {65514, Z_IO_SYSTEM_AUDIO, false, "AES/EBU Out", "AES/EBU Card S3", Z_IO_PHYSICAL_AUDIO},
        {65513, Z_IO_SYSTEM_AUDIO, true, "USB In", "USB Card S3", Z_IO_PHYSICAL_AUDIO},
        {65521, Z_IO_SYSTEM_CONTROL, true, "Control In", "GPIO Voltage Card S3", Z_IO_PHYSICAL_CONTROL},
        {65522, Z_IO_SYSTEM_LOGIC, false, "Logic Out", "GPIO Card S3", Z_IO_PHYSICAL_LOGIC},
        {65507, Z_IO_NETWORK_CONTROL, true, "Serial In", "Serial", Z_IO_PHYSICAL_CONTROL},
        {65505, Z_IO_SYSTEM_LOGIC, false, "Relay Out", "Relay Card S3", Z_IO_PHYSICAL_LOGIC},
        {65524, Z_IO_NETWORK_AUDIO, false, "Dante Out", "Dante Card", Z_IO_PHYSICAL_AUDIO},
        {65511, Z_IO_NETWORK_LOGIC, true, "Network Logic In", "Network Logic", Z_IO_PHYSICAL_LOGIC},
        {65508, Z_IO_NETWORK_CONTROL, false, "Network Control Out", "Network Voltage", Z_IO_PHYSICAL_CONTROL},
        {65520, Z_IO_SYSTEM_LOGIC, false, "Trigger Action", "Action Trigger Module", Z_IO_PHYSICAL_LOGIC},
    };
    for (const auto& c : cases)
    {
        auto card = makeCard(c.id, 3, 4);
        ASSERT_NE(card, nullptr) << c.id;
        EXPECT_EQ(card->cardIOType, c.cardType) << c.id;
        EXPECT_EQ(card->inputCard, c.input) << c.id;
        EXPECT_EQ(card->cardTypeName, c.typeName) << c.id;
        EXPECT_EQ(card->name, c.name) << c.id;
        EXPECT_EQ(card->guiObjectID, c.id == 65520 ? 500003 : 500002) << c.id;
        EXPECT_FALSE(card->ZallowDelete());
        EXPECT_FALSE(card->ZallowCopy());
        // One physical point a channel, on the side that faces the schematic.
        const auto& channels = card->ZgetChannelPoints();
        ASSERT_EQ(channels.size(), 4) << c.id;
        EXPECT_TRUE((c.input ? card->inputPoints : card->outputPoints).isEmpty()) << c.id;
        for (auto* point : channels)
        {
            ASSERT_NE(dynamic_cast<ZDSPPhysicalIO*>(point), nullptr) << c.id;
            EXPECT_EQ(point->ioType, c.pointType) << c.id;
        }
    }
}

// Buffer number and channel offset are separate results and need not agree. The relay row shows
// it: slot 5 with 2 points gives buffer (5 - 1) x 4 + 1 = 17, but offset (5 - 1) x 2 = 8. The
// serial row gives buffer (5 - 1) x 4 + 0 = 16, but offset 5 - 1 = 4.
TEST_F(PhysicalIOCard, ChannelsAnswerTheProcessorBuffers)
{
    struct Case
    {
        ZorvanObjectID id;
        unsigned int slot;
        unsigned int points;
        int index;
        int buffer;
        int offset;
    };
    const Case cases[] = {
        {65527, 3, 4, 2, 10, 8},     // analog input: (3 - 1) x 4 + 2
        {65527, 1, 4, 3, 3, 0},      //
        {65521, 2, 8, 0, 264, 8},    // control: base 256
        {65505, 5, 2, 1, 17, 8},     // relay: four buffers a slot, channels by points
        {65507, 5, 4, 0, 16, 4},     // serial: channel offset is the slot before it
        {65509, 33, 8, 3, 323, 0},   // network control: base 320 whatever the slot
        {65509, 2, 8, 3, 323, 0},    //
        {65525, 31, 16, 5, 69, 0},   // Dante: base 64
        {65520, 32, 64, 63, 191, 0}, // trigger action: base 128
    };
    for (const auto& c : cases)
    {
        auto card = makeCard(c.id, c.slot, c.points);
        ASSERT_NE(card, nullptr) << c.id;
        EXPECT_EQ(card->ZgetIOBufferForPhysicalPoint(c.index), c.buffer) << c.id << " slot " << c.slot;
        EXPECT_EQ(card->ZgetModuleChannelOffset(), c.offset) << c.id << " slot " << c.slot;
    }
}

// An index outside the card must give C_noBuffer, not a number that belongs to a neighbour. The
// analog card in slot 2 with 4 points owns buffers 4 to 7; index 4 put through the same sum would
// give (2 - 1) x 4 + 4 = 8, the first buffer of slot 3.
TEST_F(PhysicalIOCard, IndexesFromFilesAreCheckedAgainstTheCard)
{
    // Starts before the first lookup so that the message expected at the end of the test is
    // caught.
    ztest::LogCapture log;
    auto analog = makeCard(65527, 2, 4);
    for (int index : {-1, 4, 1000})
        EXPECT_EQ(analog->ZgetIOBufferForPhysicalPoint(index), ZDSPPhysicalIOCardComponent::C_noBuffer) << index;
    // A relay card holds four buffers a slot: a fifth channel would take the next slot's.
    auto relay = makeCard(65505, 1, 6);
    // The card has 6 points, so index 4 is within its point count and only the limit of four
    // buffers a slot turns it away. Index 3 is the last one that passes.
    EXPECT_EQ(relay->ZgetIOBufferForPhysicalPoint(3), 3);
    EXPECT_EQ(relay->ZgetIOBufferForPhysicalPoint(4), ZDSPPhysicalIOCardComponent::C_noBuffer);
    // A card read without its slot sits in none and owns no buffer.
    auto unplaced = makeCard(65527, 0, 4);
    EXPECT_EQ(unplaced->ZgetIOBufferForPhysicalPoint(0), ZDSPPhysicalIOCardComponent::C_noBuffer);
    // Slot 0 needs its own case: the usual (slot - 1) x points would go below zero, or wrap to a
    // huge number in unsigned arithmetic.
    EXPECT_EQ(unplaced->ZgetModuleChannelOffset(), 0);
    EXPECT_TRUE(log.contains("ZDSPPhysicalIOCardComponent::ZgetIOBufferForPhysicalPoint"));
}

// Moving a card to another slot must keep its point objects, because labels and wires are held by
// the points and would be lost with them. Only a different point count replaces the set.
TEST_F(PhysicalIOCard, SlotChangesRebuildOnlyForANewPointCount)
{
    auto card = makeCard(65523, 2, 8);
    // Kept just to compare addresses after the slot change. It is not used after the change to 16
    // points, when the object it points to may be gone.
    ZIO* first = card->outputPoints[0];
    card->ZsetCardSlotNumber(4, 8);
    EXPECT_EQ(card->name, "GPIO Card S4");
    EXPECT_EQ(card->slotNumber, 4u);
    EXPECT_EQ(card->outputPoints[0], first);
    card->ZsetCardSlotNumber(4, 16);
    EXPECT_EQ(card->outputPoints.size(), 16);
    EXPECT_EQ(card->numInputGroups, 16);
}

// Saves a card, loads the text into a fresh one and saves again. The placement has to survive, and
// so does a name with characters that XML reserves.
TEST_F(PhysicalIOCard, ElementKeepsSlotOrderAndAnyName)
{
    auto card = makeCard(65526, 6, 4);
    card->typeOrder = 2;
    // Quotes, an ampersand and angle brackets would break the attribute or the element if they
    // were written without escaping.
    card->nameOverride = "Amp \"A\" & <B>";
    juce::MemoryOutputStream out;
    ASSERT_TRUE(card->ZupdateXML(&out, true, false, false));
    const juce::String text = out.toString();
    // The four attributes are matched as one string, so their order and spacing count too. A new
    // attribute written between them would fail this check.
    EXPECT_TRUE(text.contains(" Slot=\"6\" PointsPerCard=\"4\" NameOverride=\"Amp &quot;A&quot; &amp; &lt;B&gt;\" "
                              "TypeOrder=\"2\""))
        << text;

    juce::String reason;
    auto element = ZInputText::ZparseXMLText(text, &reason);
    ASSERT_NE(element, nullptr) << reason;
    // Not placed by makeCard: slot, point count and points must all come from the element.
    auto loaded = makeModule<ZDSPPhysicalIOCardComponent>(65526, 0);
    ASSERT_TRUE(loaded->ZloadXML(element.get()));
    EXPECT_EQ(loaded->slotNumber, 6u);
    EXPECT_EQ(loaded->pointsPerCard, 4u);
    EXPECT_EQ(loaded->typeOrder, 2u);
    EXPECT_EQ(loaded->nameOverride, card->nameOverride);
    EXPECT_EQ(loaded->inputPoints.size(), 4);
    // (6 - 1) x 4 + 3 = 23, which shows that the loaded slot and point count really drive the
    // buffer sum and are not merely stored.
    EXPECT_EQ(loaded->ZgetIOBufferForPhysicalPoint(3), 23);

    juce::MemoryOutputStream again;
    ASSERT_TRUE(loaded->ZupdateXML(&again, true, false, false));
    // Equal text on the second save means that nothing was dropped and that the name was not
    // escaped twice.
    EXPECT_EQ(again.toString(), text);
}

TEST_F(PhysicalIOCard, CloneCopiesThePlacementButNotTheSchematicModules)
{
    auto card = makeCard(65525, 31, 8);
    auto hardware = makeModule<ZCompilableComponent>(65531, 1);
    card->hardwareModule = hardware.get();
    card->typeOrder = 1;
    card->nameOverride = "Stage box";
    auto copy = makeModule<ZDSPPhysicalIOCardComponent>(65525, 0);
    // Set before the clone on purpose. The null expected afterwards then proves that cloning
    // clears the link, not just that it leaves the target's pointer alone.
    copy->hardwareModule = hardware.get();
    card->ZobjectClone(copy.get(), false);
    EXPECT_EQ(copy->slotNumber, 31u);
    EXPECT_EQ(copy->pointsPerCard, 8u);
    EXPECT_EQ(copy->typeOrder, 1u);
    EXPECT_EQ(copy->nameOverride, "Stage box");
    EXPECT_EQ(copy->hardwareModule, nullptr);

    // The second half passes a target that is not a physical card. The clone has to report the
    // wrong type in the error log.
    ztest::LogCapture log(ZLOG_ERROR);
    auto other = makeModule<ZDSPIOModuleComponent>(3, 1);
    card->ZobjectClone(other.get(), false);
    EXPECT_TRUE(log.contains("ZDSPPhysicalIOCardComponent::ZobjectClone: Invalid object type!"));
}

// The device point number is type order x points per card + channel: 1 x 8 + 1 = 9 for "Door" and
// 1 x 8 + 0 = 8 for "Lamp". Slots 3 and 4 play no part in it.
TEST_F(PhysicalIOCard, ChannelLabelsReachTheDevicePointOfTheirNumber)
{
    // 8-channel logic cards: the second channel of the card with type order 1 is device logic point 9.
    RecordingDevice device;
    // Sixteen points in each direction cover type orders 0 and 1 of an 8-channel card, so numbers
    // 8 and 9 exist on both sides.
    for (int i = 0; i < 16; ++i)
    {
        device.addPoint(Z_IO_SYSTEM_LOGIC, Z_IO_INPUT);
        device.addPoint(Z_IO_SYSTEM_LOGIC, Z_IO_OUTPUT);
    }
    auto logicIn = makeCard(65523, 3, 8);
    auto logicOut = makeCard(65522, 4, 8);
    logicIn->typeOrder = 1;
    logicOut->typeOrder = 1;
    logicIn->container = &device;
    logicOut->container = &device;
    // The sides swap on the way to the device: an output point of the input card renames a device
    // input, and an input point of the output card renames a device output.
    EXPECT_TRUE(renamePoint(*logicIn->outputPoints[1], "Door"));
    EXPECT_TRUE(renamePoint(*logicOut->inputPoints[0], "Lamp"));
    EXPECT_EQ(device.pointAt(Z_IO_SYSTEM_LOGIC, Z_IO_INPUT, 9)->label, "Door");
    EXPECT_EQ(device.pointAt(Z_IO_SYSTEM_LOGIC, Z_IO_OUTPUT, 8)->label, "Lamp");

    // The trigger-action card keeps its labels to itself.
    auto trigger = makeCard(65520, 32, 4);
    trigger->container = &device;
    // Read just before the rename, because the renames above may already have raised the counter.
    const int calls = device.calls;
    EXPECT_TRUE(renamePoint(*trigger->inputPoints[0], ""));
    EXPECT_EQ(device.calls, calls);
}

TEST_F(PhysicalIOCard, DanteOutputCardRefusesEmptyAndDuplicateLabels)
{
    auto dante = makeCard(65524, 31, 4);
    // Written straight to the field, so this label is in place without going through the rename
    // check that the test is about.
    dante->inputPoints[2]->label = "Foyer";
    juce::String shown;
    EXPECT_FALSE(renamePoint(*dante->inputPoints[0], "", &shown));
    EXPECT_EQ(shown, "Dante Output label cannot be empty. Please retry.");
    EXPECT_FALSE(renamePoint(*dante->inputPoints[0], "Foyer", &shown));
    EXPECT_EQ(shown, "Detected duplicate label name for Dante output channels :Foyer");
    // The point already has this label. The rename must pass, so the duplicate search may not
    // count the point itself.
    EXPECT_TRUE(renamePoint(*dante->inputPoints[2], "Foyer"));
    EXPECT_TRUE(renamePoint(*dante->inputPoints[0], "Hall"));

    // A Dante input card's channels (outputs) and other cards take any label.
    auto danteIn = makeCard(65525, 31, 2);
    EXPECT_TRUE(renamePoint(*danteIn->outputPoints[0], ""));
    auto analogOut = makeCard(65526, 1, 2);
    analogOut->inputPoints[1]->label = "Same";
    EXPECT_TRUE(renamePoint(*analogOut->inputPoints[0], "Same"));
}

// The setters get an index from outside and must ignore one the card doesn't have. With 4 points,
// 3 is the last valid index, and an output card has no output point at all, not even number 0.
TEST_F(PhysicalIOCard, DeviceSideLabelSettersStayInsideTheCard)
{
    auto card = makeCard(65526, 1, 4);
    juce::String label = "Left";
    card->ZsetInputPointLabel(-1, label);
    card->ZsetInputPointLabel(4, label);
    card->ZsetOutputPointLabel(0, label);
    for (auto* point : card->inputPoints)
        EXPECT_TRUE(point->label.isEmpty());
    card->ZsetInputPointLabel(3, label);
    EXPECT_EQ(card->inputPoints[3]->label, "Left");
    // A label of blanks alone ends up empty and replaces the earlier "Left".
    juce::String blanks = "   ";
    card->ZsetInputPointLabel(3, blanks);
    EXPECT_TRUE(card->inputPoints[3]->label.isEmpty());
}

namespace
{
// A system module whose definition holds one per-channel setting that presets do not keep
// (default 0); every channel starts set to 1.
class SystemModule
{
public:
    // Starting at 1 while the default is 0 is what makes a reset visible: a channel that reads 0
    // later has been put back.
    explicit SystemModule(ZorvanObjectID id)
    {
        auto parameter = std::make_unique<ZParameterDefinition>();
        parameter->noPreset = true;
        parameter->duplicatePolicy = 2; // once per channel
        parameter->defaultValue = 0;
        definition.parameterIDList.add(1);
        definition.parameterMap[1] = std::move(parameter);
        module = makeModule<ZCompilableComponent>(id, 1);
        // The module keeps a raw pointer to a member of this object. The definition is declared
        // before the module, so it is destroyed after it; swapping the two members would leave the
        // pointer dangling during destruction.
        module->definition = &definition;
        module->currentValues = ZModulePreset::ZcreateEmpty(module.get(), 1000);
        // An int counter is needed because a uint8 would wrap from 255 to 0 and the loop would not
        // end. The cast is exact for 0 to 255.
        for (int channel = 0; channel < 256; ++channel)
            module->currentValues->ZsetValue(0, (juce::uint8) channel, 0, 1, juce::var(1));
    }

    // The channels back at their default.
    juce::Array<int> resetChannels() const
    {
        juce::Array<int> channels;
        for (int channel = 0; channel < 256; ++channel)
        {
            juce::var value;
            // A value that can't be read is not counted as reset. Channels are gathered in rising
            // order, which the comparisons with range depend on.
            if (module->currentValues->ZgetValue(0, (juce::uint8) channel, 0, 1, value) && (int) value == 0)
                channels.add(channel);
        }
        return channels;
    }

    ZDSPModuleDefinition definition;
    std::unique_ptr<ZCompilableComponent> module;
};

// Lists count channels from first upwards: range(4, 4) is 4, 5, 6, 7.
juce::Array<int> range(int first, int count)
{
    juce::Array<int> channels;
    for (int i = 0; i < count; ++i)
        channels.add(first + i);
    return channels;
}
} // namespace

TEST_F(PhysicalIOCard, LeavingItsSlotResetsTheSettingsItOwns)
{
    struct Case
    {
        ZorvanObjectID id;
        unsigned int slot;
        unsigned int points;
        juce::Array<int> hardware;
        juce::Array<int> system;
        juce::Array<int> cpu;
    };
    // The channel ranges follow from the placement: the audio input card in slot 2 starts at (2 -
    // 1) x 4 = 4, and the logic output card in slot 3 at (3 - 1) x 8 = 16. The trigger-action card
    // clears triggers 0 to 63 although it has only 16 points.
    const Case cases[] = {
        {65527, 2, 4, range(4, 4), range(4, 4), {}}, // audio input: hardware and system channels
        {65526, 2, 4, {}, {}, {}},                   // audio output: nothing
        {65523, 2, 8, {}, {}, {}},                   // logic input: nothing
        {65522, 3, 8, range(16, 8), {}, {}},         // logic output: hardware channels
        {65505, 2, 4, {}, {}, {}},                   // relay: nothing
        {65520, 32, 16, {}, {}, range(0, 64)},       // trigger action: every trigger
        {65527, 0, 4, {}, {}, {}},                   // a card in no slot owns no channel
    };
    for (const auto& c : cases)
    {
        // New modules for each case, since channels reset by one card would otherwise show up in
        // the next card's result.
        SystemModule hardware(65531), system(65530), cpu(65528);
        auto card = makeCard(c.id, c.slot, c.points);
        card->hardwareModule = hardware.module.get();
        card->systemModule = system.module.get();
        card->cpuModule = cpu.module.get();
        card->ZresetSystemModuleParameters();
        EXPECT_EQ(hardware.resetChannels(), c.hardware) << c.id;
        EXPECT_EQ(system.resetChannels(), c.system) << c.id;
        EXPECT_EQ(cpu.resetChannels(), c.cpu) << c.id;
    }

    // Without its system modules a card resets nothing and does not fail.
    auto alone = makeCard(65527, 1, 4);
    alone->ZresetSystemModuleParameters();
}

// The slot stays at 32 and only the count drops from 64 to 60, so triggers 60 to 63 lose their
// points. Just those four may be reset; the settings of the other 60 must survive.
TEST_F(PhysicalIOCard, TriggersTheCardNoLongerHasGoBackToTheirDefaults)
{
    SystemModule cpu(65528);
    auto card = makeCard(65520, 32, 64);
    card->cpuModule = cpu.module.get();
    card->ZsetCardSlotNumber(32, 60);
    EXPECT_EQ(card->inputPoints.size(), 60);
    EXPECT_EQ(cpu.resetChannels(), range(60, 4));
}

namespace
{
// Draws a card block as the sizable component draws every card, for the expected texts.
class CardBlock : public ZSizableComponent
{
public:
    // Copies the size, font and border from the card, so a mismatch in the text points to
    // position, fill, slot number or label shift. The handle starts at 1, as it does in the test,
    // because both drawings have to number their entities alike.
    juce::String draw(const ZDSPPhysicalIOCardComponent& card, juce::Point<int> at, unsigned int fill, bool shifted)
    {
        width = (int) card.width;
        height = (int) card.height;
        fontSize = card.fontSize;
        borderColour = card.borderColour;
        juce::MemoryOutputStream out;
        unsigned int handle = 1;
        zprintDXFCardBlock(&out, at, handle, fill, (int) card.slotNumber, shifted);
        return out.toString();
    }
};
} // namespace

TEST_F(PhysicalIOCard, DrawingColoursTheCardByKindAndSlot)
{
    struct Case
    {
        ZorvanObjectID id;
        unsigned int slot;
        unsigned int fill;
        bool labelShifted; // output cards
    };
    const Case cases[] = {
        {65527, 3, 0xff60a060, false}, {65526, 3, 0xff8273ff, true}, {65512, 2, 0xffc0c0c0, true},
        {65515, 2, 0xff808080, false}, {65523, 4, 0xffe0a050, false}, {65521, 4, 0xffe0a050, false},
        {65505, 5, 0xffd06a3e, true},  {65507, 6, 0xffe4cd05, false}, {65525, 31, 0xffc0c0ff, false},
        {65520, 32, 0xc0c0ff, true},
    };
    for (const auto& c : cases)
    {
        auto card = makeCard(c.id, c.slot, 2);
        card->x = 30;
        card->y = 20;
        card->width = 90;
        card->height = 60;
        juce::Point<int> origin(0, 400), size(0, 0);
        unsigned int handle = 1;
        juce::MemoryOutputStream out;
        // The qualified name calls the base class version directly, past any override in the card
        // class, so the output holds the card block without further drawing.
        card->ZSizableComponent::ZprintDXFAttribute(&out, &origin, &size, handle, 0);
        CardBlock expected;
        // The y axis is turned over: with the origin at (0, 400), a card at x 30, y 20 is drawn at
        // 0 + 30 = 30 and 400 - 20 = 380.
        EXPECT_EQ(out.toString(), expected.draw(*card, {30, 380}, c.fill, c.labelShifted)) << c.id;
    }
}
