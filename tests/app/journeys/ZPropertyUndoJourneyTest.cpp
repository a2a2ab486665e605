// Property edits a person makes outside the inspector's text boxes are undone by Ctrl+Z: the
// design's saved bytes are those of before the edit, and the step before it stays. Every key and
// click, from the start-up on, goes through the display server as a keyboard and mouse send it.
#include "ZJourneySupport.h"

#include "app/tolmar/ZDeviceCardConfigDialog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/canvas/ZGUIDrawingItems.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZUndoCopyCount.h"
#include "objects/ZUndoableContainer.h"

using namespace zjourney;

namespace
{
juce::String savedText(ZBaseObject& design)
{
    juce::MemoryOutputStream out;
    design.ZupdateXML(&out, true, false, false);
    return out.toString();
}
} // namespace

TEST_F(Journey, ALabelsTextEditedInPlaceIsUndoneByCtrlZ)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    auto* editor = projectEditor();
    ASSERT_TRUE(project != nullptr && editor != nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Label", {600, 400}));
    const auto labels = childrenOf<ZDrawingLabelComponent>(*project);
    ASSERT_EQ(labels.size(), 1);
    auto* model = labels[0];
    auto* item = dynamic_cast<ZGUIDrawingLabelComponent*>(blockOf(*editor, model));
    ASSERT_NE(item, nullptr);
    const juce::String before = savedText(*project);

    // A double-click opens the text in place; the typed text, with Return, is the label's.
    ASSERT_TRUE(doubleClickBlock(*item));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return item->ZgetTextLabel().isBeingEdited(); }, 3000));
    user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 'a'));
    user.Ztype("Foyer");
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return model->labelText == "Foyer"; }, 3000)) << model->labelText;

    ASSERT_NO_FATAL_FAILURE(focusCanvas(*editor));
    ASSERT_TRUE(commandKey('z'));
    ztest::ZpumpUntil([&] { return savedText(*project) == before; }, 3000);
    EXPECT_EQ(savedText(*project), before);
    EXPECT_EQ(childrenOf<ZDrawingLabelComponent>(*project).size(), 1) << "the drop is not taken back with it";
}

TEST_F(Journey, AControlLogicBlocksInspectorEditIsUndoneByCtrlZ)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 8 card slots", {200, 200}));
    ASSERT_TRUE(closeCardDialogByMouse());
    const auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);

    // The processor's "Project Controller" button opens the control-logic canvas.
    auto* projectPanel = console().ZgetProjectEditorPanel();
    auto* block = blockOf(*projectEditor(), devices[0]);
    ASSERT_NE(block, nullptr);
    juce::Component* button = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            for (auto* child : block->getChildren())
                if (ztest::ZUser::ZtextOf(*child) == label(720) && child->isShowing())
                    button = child;
            return button != nullptr;
        }));
    const auto spot = visiblePointOf(*button);
    ASSERT_TRUE(spot.has_value());
    user.Zclick(*button, *spot);
    ZControlSchematicEditor* canvas = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            const auto found = projectPanel->childEditorPanels.find(ZEditorPanel::ZchildKey(0xFFFE, 0));
            if (found != projectPanel->childEditorPanels.end() && found->second->isShowing())
                canvas = dynamic_cast<ZControlSchematicEditor*>(found->second->editor);
            return canvas != nullptr;
        }));
    auto* logic = project->controlSchematic.get();
    ASSERT_NE(logic, nullptr);

    ASSERT_TRUE(dropLibraryLeaf("Logic AND", *canvas, {200, 150}));
    const auto gates = childrenOf<ZCTLModuleComponent>(*logic);
    ASSERT_EQ(gates.size(), 1);
    auto* gate = gates[0];
    selectBlock(*canvas, gate);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return inspector().ZisPropertyShown(10); }, 3000));
    const juce::String before = savedText(*logic);
    const int inputs = gate->numInputGroups;

    // Another number of inputs chosen in the inspector.
    ASSERT_NO_FATAL_FAILURE(chooseInInspector(10, 1));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return gate->numInputGroups != inputs; }, 3000));

    ASSERT_NO_FATAL_FAILURE(focusCanvas(*canvas));
    ASSERT_TRUE(commandKey('z'));
    ztest::ZpumpUntil([&] { return savedText(*logic) == before; }, 3000);
    EXPECT_EQ(savedText(*logic), before);
    EXPECT_EQ(childrenOf<ZCTLModuleComponent>(*logic).size(), 1) << "the drop is not taken back with it";
}

// Making a second processor the project controller switches the option off on the first,
// after a question answered Yes: one Ctrl+Z gives both processors their options back.
TEST_F(Journey, TakingTheProjectControllerOverIsUndoneOnBothProcessorsByCtrlZ)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    auto* editor = projectEditor();
    ASSERT_TRUE(project != nullptr && editor != nullptr);
    for (const auto at : {juce::Point<int>(200, 200), juce::Point<int>(200, 450)})
    {
        ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 8 card slots", at));
        ASSERT_TRUE(closeCardDialogByMouse());
    }
    const auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 2);
    // The first one dropped took the option; the second did not.
    auto* first = devices[0]->controllerOption ? devices[0] : devices[1];
    auto* second = first == devices[0] ? devices[1] : devices[0];
    ASSERT_TRUE(first->controllerOption);
    ASSERT_FALSE(second->controllerOption);

    const int property = (int) ZTolmarDSPDevice::C_controllerProperty;
    selectBlock(*editor, second);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(property); }, 3000));
    const juce::String before = savedText(*project);
    auto* box = inspector().ZgetBox(property);
    ASSERT_TRUE(box != nullptr && box->ZgetPropertyUI() != nullptr);
    {
        ztest::ZAlertClicker yes(label(ZLABEL_YES));
        ASSERT_TRUE(chooseInList(*box->ZgetPropertyUI(), label(ZTolmarDSPDevice::C_enableLabel)));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return second->controllerOption; }, 3000));
        EXPECT_TRUE(yes.answered);
    }
    EXPECT_FALSE(first->controllerOption);

    ASSERT_NO_FATAL_FAILURE(focusCanvas(*editor));
    ASSERT_TRUE(commandKey('z'));
    ztest::ZpumpUntil([&] { return savedText(*project) == before; }, 3000);
    EXPECT_EQ(savedText(*project), before);
    EXPECT_TRUE(first->controllerOption);
    EXPECT_FALSE(second->controllerOption);
    EXPECT_EQ(childrenOf<ZTolmarDSPDevice>(*project).size(), 2) << "the drops are not taken back with it";
}

// A card chosen in the dialog that opens on a processor just dropped is an undo step of its
// own, the card's modules in the processor's schematic with it: Ctrl+Z gives back the design
// of before each choice, then the one before the drop.
TEST_F(Journey, CardsChosenInTheCardDialogAreUndoneOneByOne)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    auto* editor = projectEditor();
    ASSERT_TRUE(project != nullptr && editor != nullptr);
    const juce::String beforeDrop = savedText(*project);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 6 card slots", {200, 200}));
    ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(label(674)) != nullptr; }, 3000));
    const auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* device = devices[0];
    auto* schematic = childrenOf<ZSchematicContainer>(*device).getFirst();
    ASSERT_NE(schematic, nullptr);
    const juce::String afterDrop = savedText(*project);
    const int modulesAfterDrop = schematic->children.size();

    // Slot 1 gets an input card, then another card in its place: the schematic follows each.
    auto& screen = ZDeviceCardConfigDialog::ZgetInstance()->configScreen;
    const auto* definition = ZTolmarDeviceDefinition::Zof(device->definition);
    ASSERT_NE(definition, nullptr);
    juce::StringArray texts;
    for (const juce::String name : {"ANALOG_IN_8", "ANALOG_OUT_8"})
    {
        const int position = definition->ZgetSlotChoiceNames(0, 0).indexOf(name);
        ASSERT_GE(position, 0) << name;
        texts.add(definition->ZgetSlotChoiceDescriptions(0, 0)[position]);
    }
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    ASSERT_TRUE(user.ZchooseInList(screen.ZgetSelector(114)->comboBox, texts[0]));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->slotCardNames[0] == "ANALOG_IN_8"; }, 2000));
    EXPECT_GT(schematic->children.size(), modulesAfterDrop) << "the card's module is in the schematic";
    const juce::String afterFirst = savedText(*project);
    ASSERT_TRUE(user.ZchooseInList(screen.ZgetSelector(114)->comboBox, texts[1]));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->slotCardNames[0] == "ANALOG_OUT_8"; }, 2000));
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies) << "each choice recorded without a copy of the processor";
    ASSERT_TRUE(closeCardDialogByMouse());

    ASSERT_NO_FATAL_FAILURE(focusCanvas(*editor));
    for (const auto* expected : {&afterFirst, &afterDrop, &beforeDrop})
    {
        ASSERT_TRUE(commandKey('z'));
        ztest::ZpumpUntil([&] { return savedText(*project) == *expected; }, 3000);
        EXPECT_EQ(savedText(*project), *expected);
    }
}

// A card chosen in a processor's sheet is undone with the modules it put into (or took out
// of) the processor's schematic, for each card-based family.
class CardSheetJourney : public Journey
{
protected:
    // Drops the processor, chooses a card the slot (counted from 0) does not hold in its
    // sheet, then Ctrl+Z.
    void chooseCardInSheetThenUndo(const char* leaf, int slot)
    {
        throughDisplayServer();
    startNewDesignProject();
        auto* project = console().ZgetProjectContainer();
        auto* editor = projectEditor();
        ASSERT_TRUE(project != nullptr && editor != nullptr);
        ASSERT_TRUE(dropLibraryLeaf(leaf, {200, 200}));
        ASSERT_TRUE(closeCardDialogByMouse());
        const auto devices = childrenOf<ZTolmarDSPDevice>(*project);
        ASSERT_EQ(devices.size(), 1);
        auto* device = devices[0];
        auto* schematic = childrenOf<ZSchematicContainer>(*device).getFirst();
        ASSERT_NE(schematic, nullptr);
        const auto* definition = ZTolmarDeviceDefinition::Zof(device->definition);
        ASSERT_NE(definition, nullptr);

        // A card the slot does not hold yet, by the text the sheet shows.
        const auto& names = definition->ZgetSlotChoiceNames(slot, 0);
        const auto& descriptions = definition->ZgetSlotChoiceDescriptions(slot, 0);
        juce::String card, text;
        for (int i = names.size(); --i >= 0;)
            if (names[i].isNotEmpty() && names[i] != device->slotCardNames[(size_t) slot] && i < descriptions.size() &&
                dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(names[i])) != nullptr)
            {
                card = names[i];
                text = descriptions[i];
                break;
            }
        ASSERT_TRUE(card.isNotEmpty()) << "no card to choose";

        const int property = 114 + slot;
        selectBlock(*editor, device);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(property); }, 3000));
        const juce::String before = savedText(*project);
        const int modulesBefore = schematic->children.size();
        const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
        auto* box = inspector().ZgetBox(property);
        ASSERT_TRUE(box != nullptr && box->ZgetPropertyUI() != nullptr);
        ASSERT_TRUE(chooseInList(*box->ZgetPropertyUI(), text)) << text;
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->slotCardNames[(size_t) slot] == card; }, 3000));
        EXPECT_NE(schematic->children.size(), modulesBefore) << "the card's module is in the schematic";
        EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies) << "recorded without a copy of the processor";

        ASSERT_NO_FATAL_FAILURE(focusCanvas(*editor));
        ASSERT_TRUE(commandKey('z'));
        ztest::ZpumpUntil([&] { return savedText(*project) == before; }, 3000);
        EXPECT_EQ(savedText(*project), before);
        EXPECT_EQ(childrenOf<ZTolmarDSPDevice>(*project).size(), 1) << "the drop is not taken back with it";
    }
};

TEST_F(CardSheetJourney, ATolmarCardChosenInTheSheetIsUndoneWithTheSchematic)
{
    chooseCardInSheetThenUndo("Tolmar DSP processor, 8 card slots", 1);
}

TEST_F(CardSheetJourney, ARaruzoviruCardChosenInTheSheetIsUndoneWithTheSchematic)
{
    chooseCardInSheetThenUndo("Raruzoviru DSP processor (RZ-8-701500)", 2);
}
