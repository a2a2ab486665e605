// Property edits a person makes outside the inspector's text boxes are undone by Ctrl+Z: the
// design's saved bytes are those of before the edit, and the step before it stays.
#include "ZJourneySupport.h"

#include "app/dialogs/ZDeviceCardConfigDialog.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "gui/canvas/ZGUIDrawingItems.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/devices/ZTolmarDSPDevice.h"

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

// The card dialog opens on a processor just dropped: Ctrl+Z takes the processor back with the
// cards chosen for it, leaving the design as it was before the drop.
TEST_F(Journey, CardsChosenInTheCardDialogAreUndoneWithTheirDrop)
{
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    auto* editor = projectEditor();
    ASSERT_TRUE(project != nullptr && editor != nullptr);
    const juce::String before = savedText(*project);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 6 card slots", {200, 200}));
    ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(label(674)) != nullptr; }, 3000));
    const auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* device = devices[0];

    // A card chosen for the first slot is the device's at once; Ok closes the dialog.
    auto& screen = ZDeviceCardConfigDialog::ZgetInstance()->configScreen;
    const auto* definition = device->ZgetTolmarDefinition();
    ASSERT_NE(definition, nullptr);
    const int position = definition->ZgetSlotChoiceNames(0, 0).indexOf("ANALOG_IN_8");
    ASSERT_GE(position, 0);
    const juce::String card = definition->ZgetSlotChoiceDescriptions(0, 0)[position];
    ASSERT_TRUE(user.ZchooseInList(screen.ZgetSelector(114)->comboBox, card));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->slotCardNames[0] == "ANALOG_IN_8"; }, 2000));
    ASSERT_TRUE(closeCardDialogByMouse());

    ASSERT_NO_FATAL_FAILURE(focusCanvas(*editor));
    ASSERT_TRUE(commandKey('z'));
    ztest::ZpumpUntil([&] { return savedText(*project) == before; }, 3000);
    EXPECT_EQ(savedText(*project), before);
}
