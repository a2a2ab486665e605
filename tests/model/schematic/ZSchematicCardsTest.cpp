/*
 * Places cards and IO modules in a schematic through its public calls and checks the children that
 * result. The card tests load a Tolmar schematic with its system modules, fill slots by object ID
 * and then look cards up again by slot and direction, since a replace can put another object in
 * the slot. Refused calls are checked through the captured log, and changes through the undo
 * buffer. The last test loads a Varnello schematic instead, where channel counts and labels go to
 * IO modules rather than to cards.
 */
#include "ZSchematicTestSupport.h"

#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "objects/ZUndoCopyCount.h"

using namespace zschem;

namespace
{
// danteOut is never placed by a test: it is the partner the schematic adds by itself when danteIn
// goes into a network slot.
constexpr ZorvanObjectID analogIn = 65527, analogOut = 65526, logicOut = 65522, relayOut = 65505, serialIn = 65507,
                         danteIn = 65525, danteOut = 65524, triggerOut = 65520;

// A Tolmar schematic with its system modules.
std::unique_ptr<ZSchematicContainer> tolmar()
{
    auto schematic = make();
    EXPECT_TRUE(schematic->ZloadContainerXMLFromResource("TolmarDSPSchematic_xml"));
    return schematic;
}

// A snapshot in child order. The pointers are borrowed from the schematic, so collect them again
// after a call that can remove cards.
juce::Array<ZDSPPhysicalIOCardComponent*> cards(ZSchematicContainer& schematic)
{
    juce::Array<ZDSPPhysicalIOCardComponent*> result;
    for (auto* child : schematic.children)
        if (auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(child))
            result.add(card);
    return result;
}

// The slot number alone does not identify a card, because serial and network slots hold an input
// and an output card together. Gives the first match, or null for a slot with no card of that
// direction.
ZDSPPhysicalIOCardComponent* cardIn(ZSchematicContainer& schematic, juce::uint32 slot, bool input)
{
    for (auto* card : cards(schematic))
        if (card->slotNumber == slot && card->inputCard == input)
            return card;
    return nullptr;
}
} // namespace

TEST(ZSchematicCards, NewCardsArePlacedBySide)
{
    auto schematic = tolmar();
    schematic->ZreplaceCardModuleToSchematic(analogIn, 1, 8);
    const int width = schematic->ZBaseContainer::width; // grown to its children
    // Output cards stand 150 left of the right edge, so the width has to be read before this call.
    // A width of 1000 would give x = 850.
    schematic->ZreplaceCardModuleToSchematic(analogOut, 2, 4);
    auto* in1 = cardIn(*schematic, 1, true);
    auto* out2 = cardIn(*schematic, 2, false);
    ASSERT_NE(in1, nullptr);
    ASSERT_NE(out2, nullptr);
    EXPECT_EQ(juce::Point<int>((int) in1->x, (int) in1->y), juce::Point<int>(10, 40));
    EXPECT_EQ(juce::Point<int>((int) out2->x, (int) out2->y), juce::Point<int>(width - 150, 40));
    EXPECT_EQ(in1->hardwareModule, schematic->hwModule.get());
    EXPECT_EQ(in1->systemModule, schematic->sysModule.get());
    EXPECT_EQ(in1->cpuModule, schematic->cpuModule.get());

    // The next input card goes below the lowest one: 40 + max(height, 8 x 10 + 50) + 10.
    in1->height = 60;
    schematic->ZreplaceCardModuleToSchematic(analogIn, 3, 8);
    auto* in3 = cardIn(*schematic, 3, true);
    ASSERT_NE(in3, nullptr);
    // The height of 60 loses to the 8-point minimum of 8 x 10 + 50 = 130, so y is 40 + 130 + 10 =
    // 180.
    EXPECT_EQ(in3->y, 180);

    // Replacing slot 3's input card by another takes its place; by an output card goes right.
    in3->x = 33;
    // Automatic placement gives input cards x = 10, so finding 33, 444 again shows that the
    // position was taken over from the replaced card.
    in3->y = 444;
    schematic->ZreplaceCardModuleToSchematic(analogIn, 3, 4);
    auto* again = cardIn(*schematic, 3, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(juce::Point<int>((int) again->x, (int) again->y), juce::Point<int>(33, 444));
    // Four points instead of eight show that this is the new card and not the old one left in
    // place.
    EXPECT_EQ(again->pointsPerCard, 4u);
    schematic->ZreplaceCardModuleToSchematic(analogOut, 3, 4);
    EXPECT_EQ(cardIn(*schematic, 3, true), nullptr);
    auto* out3 = cardIn(*schematic, 3, false);
    ASSERT_NE(out3, nullptr);
    EXPECT_EQ(out3->x, width - 150);
    // Only the output column counts here: the input card that stood at y = 444 has no effect. Four
    // points need at least 4 x 10 + 50 = 90, so y is 140 or more.
    EXPECT_EQ(out3->y, 40 + juce::jmax((int) out2->height, 4 * 10 + 50) + 10);

    // A serial input card brings its output card into the same slot.
    schematic->ZreplaceCardModuleToSchematic(serialIn, 4, 2);
    ASSERT_NE(cardIn(*schematic, 4, true), nullptr);
    ASSERT_NE(cardIn(*schematic, 4, false), nullptr);
    EXPECT_EQ(cardIn(*schematic, 4, false)->objectID, 65506);
}

TEST(ZSchematicCards, SlotsAndFamiliesAreChecked)
{
    // Has to exist before the calls below, whose refusals are visible only as log lines.
    ztest::LogCapture log;
    auto schematic = tolmar();
    schematic->ZreplaceCardModuleToSchematic(analogIn, 25, 8);
    EXPECT_TRUE(
        log.contains("ZSchematicContainer::ZreplaceCardModuleToSchematic: Slot number larger than system max slot 25"));
    for (juce::uint32 slot : {31u, 33u, 34u})
        schematic->ZreplaceCardModuleToSchematic(danteIn, slot, 8);
    // Covers slot 25 as well as the three network slots, and must come before the next call, which
    // does place a card.
    EXPECT_TRUE(cards(*schematic).isEmpty());
    schematic->ZreplaceCardModuleToSchematic(triggerOut, 32, 8);
    EXPECT_NE(cardIn(*schematic, 32, false), nullptr);
    schematic->ZreplaceNetworkCardModuleToSchematic(danteIn, 5, 8);
    EXPECT_TRUE(log.contains("ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic: Invalid slot number for "
                             "network IO slots5"));
    // An ID that is no card changes nothing.
    const int before = schematic->children.size();
    schematic->ZreplaceCardModuleToSchematic(gainID, 32, 8);
    // An equal count could hide one child swapped for another, so the card in slot 32 is looked up
    // too. This differs from ID 9999999, which the tests use to empty a slot.
    EXPECT_EQ(schematic->children.size(), before);
    EXPECT_NE(cardIn(*schematic, 32, false), nullptr);

    // Emptying an empty slot does not renumber; the card-slot families only.
    EXPECT_TRUE(schematic->ZclearAllCardModuleFromSchematic()); // slot 32 held a card
    EXPECT_TRUE(cards(*schematic).isEmpty());
    // The result tells whether a card was removed, so a second call on the emptied schematic gives
    // false.
    EXPECT_FALSE(schematic->ZclearAllCardModuleFromSchematic());
    // Turns the loaded schematic into a non-Tolmar one in place. Each of the four calls after it
    // must then be refused without adding a card.
    schematic->dspType = 0;
    schematic->ZreplaceCardModuleToSchematic(analogIn, 1, 8);
    schematic->ZreplaceNetworkCardModuleToSchematic(danteIn, 31, 8);
    schematic->ZreplaceCardModuleToSchematic(9999999, 1, 0);
    schematic->ZsetPhysicalIOCardModulePointLabel(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, 0, "x");
    EXPECT_TRUE(cards(*schematic).isEmpty());
    EXPECT_TRUE(log.contains(
        "ZSchematicContainer::ZreplaceCardModuleToSchematic: Not supported for NON Tolmar system. Abort!"));
    EXPECT_TRUE(log.contains(
        "ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic: Not supported for NON Tolmar system. Abort!"));
    EXPECT_TRUE(log.contains(
        "ZSchematicContainer::zclearCardModuleFromSchematic: Not supported for NON Tolmar system. Abort!"));
    EXPECT_TRUE(log.contains("ZSchematicContainer::ZsetPhysicalIOCardModulePointLabel: Invalid Schematic type"));
    schematic->dspType = 1;
    // The two label calls divide the types between them: the one for cards refuses type 0, this
    // one refuses type 1.
    schematic->ZsetIOModulePointLabel(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, 0, "x");
    EXPECT_TRUE(log.contains("ZSchematicContainer::ZsetIOModulePointLabel: Invalid Schematic type"));
}

TEST(ZSchematicCards, NetworkSlotsKeepTheirCardsAndResizeThem)
{
    auto schematic = tolmar();
    schematic->ZreplaceNetworkCardModuleToSchematic(danteIn, 31, 8);
    // Both pointers are kept across the resize on purpose, to compare identity afterwards.
    auto* in = cardIn(*schematic, 31, true);
    auto* out = cardIn(*schematic, 31, false);
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->objectID, danteOut);
    EXPECT_EQ(in->ZgetChannelPoints().size(), 8);

    schematic->ZreplaceNetworkCardModuleToSchematic(danteIn, 31, 16);
    EXPECT_EQ(cardIn(*schematic, 31, true), in); // nothing created or removed
    EXPECT_EQ(cardIn(*schematic, 31, false), out);
    EXPECT_EQ(cards(*schematic).size(), 2);
    EXPECT_EQ(in->ZgetChannelPoints().size(), 16);
    // One call with the input card's ID sets the channel count of both cards in the slot.
    EXPECT_EQ(out->ZgetChannelPoints().size(), 16);

    schematic->ZreplaceNetworkCardModuleToSchematic(9999999, 31, 0);
    EXPECT_TRUE(cards(*schematic).isEmpty());
}

TEST(ZSchematicCards, TypeOrderFollowsTheSlots)
{
    auto schematic = tolmar();
    // Slot 2 is filled before slot 1, so numbering by order of insertion would give the opposite
    // of the expected result.
    schematic->ZreplaceCardModuleToSchematic(analogIn, 2, 8);
    schematic->ZreplaceCardModuleToSchematic(analogIn, 1, 8);
    schematic->ZreplaceCardModuleToSchematic(logicOut, 3, 8);
    schematic->ZreplaceCardModuleToSchematic(relayOut, 4, 8);
    EXPECT_EQ(cardIn(*schematic, 2, true)->typeOrder, 1u);
    EXPECT_EQ(cardIn(*schematic, 1, true)->typeOrder, 0u);
    EXPECT_EQ(cardIn(*schematic, 3, false)->typeOrder, 0u);
    EXPECT_EQ(cardIn(*schematic, 4, false)->typeOrder, 1u); // relays count with logic outputs

    // Physical input 11 is point 3 of the second analog input card.
    schematic->ZsetPhysicalIOCardModulePointLabel(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, 11, "Lectern");
    auto* second = cardIn(*schematic, 2, true);
    // With 8 points per card, 11 = 1 x 8 + 3, which means typeOrder 1 and point 3, both counted
    // from zero.
    EXPECT_EQ(second->ZgetChannelPoints()[3]->label, "Lectern");
    schematic->ZsetPhysicalIOCardModulePointLabel(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, 11, "   ");
    // A label of nothing but spaces is stored as empty.
    EXPECT_EQ(second->ZgetChannelPoints()[3]->label, "");
    schematic->ZsetPhysicalIOCardModulePointLabel(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, 99, "none"); // no card

    // Emptying slot 1 renumbers the remaining card; removals are undoable.
    schematic->ZreplaceCardModuleToSchematic(9999999, 1, 0);
    EXPECT_EQ(cardIn(*schematic, 1, true), nullptr);
    EXPECT_EQ(cardIn(*schematic, 2, true)->typeOrder, 0u);
    EXPECT_TRUE(ztest::undoActions(*schematic).contains(3));
}

// A card renumbered or resized outside a gesture records its rows of before (and its points) in a
// group of its own, never a copy of the card: each undo gives the schematic back byte for byte.
TEST(ZSchematicCards, CardChangesOutsideAGestureAreUndoneByRows)
{
    // The lambdas below hold this variable by reference, so the loop can hand each case a fresh
    // schematic by assigning to it.
    auto schematic = tolmar();
    struct Case
    {
        const char* what;
        // first builds the starting state; change is the one step that is measured and undone.
        std::function<void()> first, change;
    };
    const Case cases[] = {
        {"renumbered by a card added before it", [&] { schematic->ZreplaceCardModuleToSchematic(analogIn, 2, 8); },
         [&] { schematic->ZreplaceCardModuleToSchematic(analogIn, 1, 8); }},
        {"a network card resized", [&] { schematic->ZreplaceNetworkCardModuleToSchematic(danteIn, 31, 8); },
         [&] { schematic->ZreplaceNetworkCardModuleToSchematic(danteIn, 31, 16); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        schematic = tolmar();
        c.first();
        // Forgets the setup step. Otherwise the undo loop below would run past the state saved in
        // before and take the first card away too.
        schematic->ZclearUndoBuffer();
        const juce::String before = elementText(*schematic);
        // The counter keeps running across the process, so only its difference around the change
        // means anything.
        const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
        c.change();
        EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies);
        // Without this check, a change that did nothing would pass the comparison after the undo.
        EXPECT_NE(elementText(*schematic), before);
        while (schematic->ZcanUndo())
            schematic->ZperformUndoAction();
        EXPECT_EQ(elementText(*schematic), before);
    }
    // Looks at the schematic of the last case, so the network card case has to stay last in the
    // table.
    EXPECT_EQ(cardIn(*schematic, 31, true)->ZgetChannelPoints().size(), 8);
}

TEST(ZSchematicCards, FixedIOModulesTakeCountsAndLabels)
{
    auto schematic = make();
    ASSERT_TRUE(schematic->ZloadContainerXMLFromResource("VarnelloDSPSchematic_xml"));
    auto* input = dynamic_cast<ZDSPIOModuleComponent*>(addModule(*schematic, 3));
    auto* output = dynamic_cast<ZDSPIOModuleComponent*>(addModule(*schematic, 4));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    const auto type = input->physicalIOType;
    // Six channels into the design and two out of it; unequal numbers show up a mix-up of the two.
    schematic->ZsetAvailablePhysicalIO(type, 6, 2);
    EXPECT_EQ(schematic->availablePhysicalInput[(size_t) type], 6);
    EXPECT_EQ(schematic->availablePhysicalOutput[(size_t) type], 2);
    // The sides are crossed: an input module hands its physical channels to the design through its
    // output points, and an output module takes them at its input points. Labels follow the same
    // rule, so Z_IO_INPUT ends up in outputPoints.
    EXPECT_EQ(input->ZgetPhysicalOutputConnection(), 6);
    EXPECT_EQ(output->ZgetPhysicalInputConnection(), 2);

    schematic->ZsetIOModulePointLabel(type, Z_IO_INPUT, 0, "Mic 1");
    schematic->ZsetIOModulePointLabel(type, Z_IO_OUTPUT, 0, "Amp 1");
    // Stops the test here if the counts made no points, since the checks below use point 0
    // directly.
    ASSERT_FALSE(input->outputPoints.isEmpty());
    ASSERT_FALSE(output->inputPoints.isEmpty());
    EXPECT_EQ(input->outputPoints[0]->label, "Mic 1");
    EXPECT_EQ(output->inputPoints[0]->label, "Amp 1");
}
