// Long chains of gestures in a processor's schematic, each taken back by Ctrl+Z: after every undo
// the canvas, the model and the schematic's resource figures are those of before the gesture.
#include "ZJourneyChecks.h"
#include "ZJourneySupport.h"

#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"

using namespace zjourney;

namespace
{
// The schematic's saved text but for its canvas width and the places its modules' pages were
// last shown at (an opened page records its place; the canvas follows the blocks).
juce::String savedText(ZBaseObject& design)
{
    juce::MemoryOutputStream out;
    design.ZupdateXML(&out, true, false, false);
    juce::String text = out.toString();
    for (int at = text.indexOf(" CONTAINER_WIDTH="); at >= 0; at = text.indexOf(" CONTAINER_WIDTH="))
        text = text.replaceSection(at, text.indexOfChar(at + 18, '"') + 1 - at, {});
    for (int place = text.indexOf("<EDIT_ATTR "); place >= 0; place = text.indexOf("<EDIT_ATTR "))
    {
        const int end = text.indexOf(place, "</EDIT_ATTR>");
        if (end < 0)
            break;
        const int next = end + 12 < text.length() && text[end + 12] == '\n' ? end + 13 : end + 12;
        text = text.replaceSection(place, next - place, {});
    }
    return text;
}

// The names of the blocks the canvas shows, "?" for one whose module is not in the schematic.
void collectBlocks(juce::Component& parent, ZSchematicContainer& schematic, juce::StringArray& names)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(child))
        {
            auto* model = dynamic_cast<ZNamedComponent*>(block->ZgetDataModel());
            names.add(model != nullptr &&
                              schematic.children.contains(dynamic_cast<ZBaseObject*>(block->ZgetDataModel()))
                          ? model->name
                          : "?");
        }
        else
            collectBlocks(*child, schematic, names);
    }
}

juce::StringArray shownBlocks(ZBaseEditor& editor, ZSchematicContainer& schematic)
{
    juce::StringArray names;
    collectBlocks(editor, schematic, names);
    names.sort(false);
    return names;
}

// The processor's state a person can tell apart: its saved text (cards, and its schematic's
// modules, wires and resource figures) and the blocks the schematic's canvas shows.
struct SchematicState
{
    juce::String text;
    juce::StringArray blocks;
};
} // namespace

class UndoChainJourney : public Journey
{
protected:
    // A new design from the start-up with one 6-slot processor, its schematic open.
    void openNewProcessorSchematic()
    {
        throughDisplayServer();
        startNewDesignProject();
        auto* project = console().ZgetProjectContainer();
        ASSERT_NE(project, nullptr);
        ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 6 card slots", {200, 200}));
        ASSERT_TRUE(closeCardDialogByMouse());
        const auto devices = childrenOf<ZTolmarDSPDevice>(*project);
        ASSERT_EQ(devices.size(), 1);
        device = devices[0];
        editor = openSchematicOfBlock(device);
        ASSERT_NE(editor, nullptr);
        schematic = dynamic_cast<ZSchematicContainer*>(editor->ZgetModelContainer());
        ASSERT_NE(schematic, nullptr);
    }

    SchematicState state() const { return SchematicState{savedText(*device), shownBlocks(*editor, *schematic)}; }

    ZTolmarDSPDevice* device = nullptr;
    ZSchematicEditor* editor = nullptr;
    ZSchematicContainer* schematic = nullptr;
};

TEST_F(UndoChainJourney, LongUndoChainsOfMixedGesturesGiveBackEachStateBefore)
{
    ASSERT_NO_FATAL_FAILURE(openNewProcessorSchematic());
    const auto added = [&](const juce::Array<ZDSPModuleComponent*>& before)
    {
        ZDSPModuleComponent* found = nullptr;
        for (auto* m : childrenOf<ZDSPModuleComponent>(*schematic))
            if (!before.contains(m))
                found = m;
        return found;
    };
    const auto* definition = ZTolmarDeviceDefinition::Zof(device->definition);
    ASSERT_NE(definition, nullptr);
    const int analog = definition->ZgetSlotChoiceNames(0, 0).indexOf("ANALOG_IN_8");
    ASSERT_GE(analog, 0);
    const juce::String analogCard = definition->ZgetSlotChoiceDescriptions(0, 0)[analog];
    // Each gesture that changes the design pushes the state before it.
    std::vector<SchematicState> before;
    const auto undoAndCompare = [&](const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_FALSE(before.empty());
        const auto wanted = before.back();
        before.pop_back();
        ASSERT_NO_FATAL_FAILURE(focusCanvas(*editor));
        ASSERT_TRUE(commandKey('z'));
        ztest::ZpumpUntil([&] { return state().text == wanted.text; }, 3000);
        const auto now = state();
        if (now.text != wanted.text)
        {
            const auto a = juce::StringArray::fromLines(now.text), b = juce::StringArray::fromLines(wanted.text);
            int line = 0;
            while (line < a.size() && line < b.size() && a[line] == b[line])
                ++line;
            ADD_FAILURE() << "the design differs from line " << line << ":\n now    " << a[line] << "\n before "
                          << b[line] << "\n(" << a.size() << " lines now, " << b.size() << " before)";
        }
        EXPECT_EQ(now.blocks.joinIntoString(","), wanted.blocks.joinIntoString(","));
        EXPECT_FALSE(now.blocks.contains("?")) << "a block whose module is gone";
    };
    const auto dropModule = [&](const juce::String& leaf, juce::Point<int> at)
    {
        const auto existing = childrenOf<ZDSPModuleComponent>(*schematic);
        before.push_back(state());
        EXPECT_TRUE(dropLibraryLeaf(leaf, *editor, at));
        return added(existing);
    };

    for (int chain = 0; chain < 3; ++chain)
    {
        SCOPED_TRACE(chain);
        // Drops; the network input's double-click tells there is no page to open.
        auto* network = dropModule("Network Audio Input", {160, 60});
        ASSERT_NE(network, nullptr);
        {
            ztest::ZAlertClicker ok(label(79));
            ASSERT_TRUE(doubleClickBlock(*blockOf(*editor, network)));
            ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }, 3000));
        }
        auto* gain = dropModule("Gain", {160, 200});
        auto* output = dropModule("Audio Output", {290, 200});
        ASSERT_TRUE(gain != nullptr && output != nullptr);
        // A wire.
        before.push_back(state());
        wirePins(*editor, gain, 0, output, 0);
        ASSERT_TRUE(linked(gain, 0, output, 0));
        // Copy and paste of the gain.
        selectBlock(*editor, gain);
        ASSERT_TRUE(commandKey('c'));
        before.push_back(state());
        ASSERT_TRUE(commandKey('v'));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return state().text != before.back().text; }, 3000)) << "pasted";
        // The gain's editor opened changes nothing to undo.
        ASSERT_TRUE(doubleClickBlock(*blockOf(*editor, gain)));
        auto& panel =
            *console().ZgetProjectEditorPanel()->childEditorPanels.at(ZEditorPanel::ZchildKey(device->componentID, 0));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel.childControlPanels.count(gain->componentID) > 0; }, 3000))
            << "the gain's page opens";
        const unsigned short gainID = gain->componentID;
        // A card put in a slot in the schematic's sheet, its module in the schematic.
        ASSERT_TRUE(showPageSheet(*editor, 43));
        auto* slot = inspector().ZgetBox(114 + chain);
        ASSERT_TRUE(slot != nullptr && slot->ZgetPropertyUI() != nullptr);
        before.push_back(state());
        ASSERT_TRUE(chooseInList(*slot->ZgetPropertyUI(), analogCard));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->slotCardNames[(size_t) chain] == "ANALOG_IN_8"; }, 3000));
        // Each undo takes back one gesture, newest first.
        for (const char* what : {"card", "paste", "wire", "drop output", "drop gain", "drop network input"})
            ASSERT_NO_FATAL_FAILURE(undoAndCompare(what));
        EXPECT_EQ(panel.childControlPanels.count(gainID), 0u) << "the page of the gain taken back stays open";
    }
}

// A fresh processor schematic: the network input dropped, double-clicked (no page: the message),
// Ctrl+Z, round after round, the keyboard focus where the message leaves it (the window takes it
// back late and must hand it to the canvas), on the bare canvas or on the block selected: each
// undo gives back the empty schematic, canvas and figures.
TEST_F(UndoChainJourney, NetworkInputDroppedOpenedAndTakenBackRoundAfterRoundLeavesNoGhost)
{
    ASSERT_NO_FATAL_FAILURE(openNewProcessorSchematic());
    const auto empty = state();
    enum class Focus
    {
        asLeft,
        canvas,
        block
    };
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE(round);
        const auto focus = (Focus) (round % 3);
        const auto existing = childrenOf<ZDSPModuleComponent>(*schematic);
        ASSERT_TRUE(dropLibraryLeaf("Network Audio Input", *editor, {160, 60}));
        ZDSPModuleComponent* network = nullptr;
        for (auto* m : childrenOf<ZDSPModuleComponent>(*schematic))
            if (!existing.contains(m))
                network = m;
        ASSERT_NE(network, nullptr);
        {
            ztest::ZAlertClicker ok(label(79));
            ASSERT_TRUE(doubleClickBlock(*blockOf(*editor, network)));
            ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }, 3000));
        }
        if (focus == Focus::asLeft)
            ztest::ZpumpUntil([&] { return editor->hasKeyboardFocus(true); }, 3000);
        else if (focus == Focus::canvas)
            ASSERT_NO_FATAL_FAILURE(focusCanvas(*editor));
        else if (focus == Focus::block)
            selectBlock(*editor, network);
        const juce::String where = inputStateAt(*editor);
        ASSERT_TRUE(commandKey('z'));
        ztest::ZpumpUntil([&] { return state().text == empty.text; }, 3000);
        const auto now = state();
        EXPECT_EQ(now.text, empty.text) << "focus " << (int) focus << ": " << where;
        EXPECT_EQ(now.blocks.joinIntoString(","), empty.blocks.joinIntoString(",")) << "focus " << (int) focus;
        if (now.text != empty.text || now.blocks != empty.blocks)
            break;
    }
}

// Ctrl+Z pressed right after a drop or a wire, without a click in between (the keys go where the
// gesture left the focus; a drag's image window holds it until the drop has ended): each undo takes
// one gesture back, a drop at a time and chains of drops and wires newest first, canvas, model and
// figures as before the gesture.
TEST_F(UndoChainJourney, CtrlZRightAfterADropTakesTheDropBack)
{
    ASSERT_NO_FATAL_FAILURE(openNewProcessorSchematic());
    const juce::StringArray kinds{"Gain", "Network Audio Input", "Audio Output", "Audio Input"};
    std::vector<SchematicState> before;
    const auto undoAndCompare = [&](const juce::String& what)
    {
        SCOPED_TRACE(what.toStdString());
        const auto wanted = before.back();
        before.pop_back();
        const juce::String where = inputStateAt(*editor);
        EXPECT_TRUE(commandKey('z'));
        ztest::ZpumpUntil([&] { return state().text == wanted.text; }, 3000);
        const auto now = state();
        EXPECT_EQ(now.text == wanted.text, true) << where;
        EXPECT_EQ(now.blocks.joinIntoString(","), wanted.blocks.joinIntoString(",")) << where;
        return now.text == wanted.text && now.blocks == wanted.blocks;
    };
    for (int round = 0; round < 8; ++round)
    {
        SCOPED_TRACE(round);
        const auto& kind = kinds[round % kinds.size()];
        before.push_back(state());
        ASSERT_TRUE(dropLibraryLeaf(kind, *editor, {160, 60 + 30 * (round % 3)}));
        ASSERT_TRUE(state().text != before.back().text) << kind << " dropped";
        if (!undoAndCompare("drop " + kind))
            return;
    }
    // Chains of drops and wires (a pin dragged to a pin), taken back newest first (each chain in
    // the places the one before left free).
    const juce::StringArray chainKinds{"Audio Input", "Gain", "Audio Output", "Network Audio Input"};
    for (int chain = 0; chain < 3; ++chain)
    {
        SCOPED_TRACE(chain);
        juce::Array<ZDSPModuleComponent*> dropped;
        for (int i = 0; i < chainKinds.size(); ++i)
        {
            const auto existing = childrenOf<ZDSPModuleComponent>(*schematic);
            before.push_back(state());
            const juce::Point<int> at = i < 3 ? juce::Point<int>(30 + 130 * i, 220) : juce::Point<int>(160, 300);
            ASSERT_TRUE(dropLibraryLeaf(chainKinds[i], *editor, at));
            ASSERT_TRUE(state().text != before.back().text) << chainKinds[i] << " dropped";
            for (auto* m : childrenOf<ZDSPModuleComponent>(*schematic))
                if (!existing.contains(m))
                    dropped.add(m);
        }
        ASSERT_EQ(dropped.size(), chainKinds.size());
        auto *input = dropped[0], *gain = dropped[1], *output = dropped[2];
        before.push_back(state());
        wirePins(*editor, input, 0, gain, 0);
        ASSERT_TRUE(linked(input, 0, gain, 0));
        before.push_back(state());
        wirePins(*editor, gain, 0, output, 0);
        ASSERT_TRUE(linked(gain, 0, output, 0));
        for (const char* what : {"wire gain to output", "wire input to gain"})
            if (!undoAndCompare(what))
                return;
        for (int i = chainKinds.size(); --i >= 0;)
            if (!undoAndCompare("chain drop " + chainKinds[i]))
                return;
    }
}
