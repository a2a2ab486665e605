// The schematic canvas in a real window, driven by injected mouse and key events.
#include "ZSchematicEditorTestSupport.h"

#include "definitions/ZTolmarDeviceDefinition.h"
#include "objects/ZUndoableContainer.h"

using namespace zcanvas;

namespace
{
juce::KeyPress key(int code)
{
    return juce::KeyPress(code);
}

ZDSPModuleDefinition* gainDefinition()
{
    return dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(C_gainID));
}
} // namespace

TEST_F(CanvasFixture, DroppedLibraryLeafIsPlacedOnTheGridSelectedAndUndoable)
{
    leaf.payload = gainDefinition();
    ASSERT_NE(leaf.payload, nullptr);
    window.ZdragAndRelease(leaf, {20, 20}, *editor, {123, 157});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return schematic->children.size() == 1; }));
    auto* module = dynamic_cast<ZDSPModuleComponent*>(schematic->children.getFirst());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ((int) module->x, 120);
    EXPECT_EQ((int) module->y, 150);
    ASSERT_EQ(editor->ZgetSelectedComponents().size(), 1);
    EXPECT_EQ(editor->ZgetSelectedComponents().getFirst()->ZgetDataModel(), module);
    EXPECT_EQ(blockOf(module)->getPosition(), juce::Point<int>(120, 150));

    ASSERT_TRUE(window.ZtakeFocus(*editor));
    EXPECT_TRUE(command('z'));
    EXPECT_TRUE(schematic->children.isEmpty());
    EXPECT_EQ(editor->getNumChildComponents(), 0);
}

TEST_F(CanvasFixture, RefusedDropsLeaveNothing)
{
    auto* gain = gainDefinition();
    ASSERT_NE(gain, nullptr);
    auto* tolmar = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(C_deviceModel));
    ASSERT_NE(tolmar, nullptr);
    addModule(*schematic, 400, 300);
    ASSERT_EQ(schematic->children.size(), 1);
    leaf.payload = gain;

    struct Case
    {
        const char* name;
        std::function<void()> arrange, restore;
        const char* alert;
    };
    const Case cases[] = {
        {"fixed architecture", [&] { tolmar->fixedModules = true; }, [&] { tolmar->fixedModules = false; },
         "fixed architecture"},
        {"instance limit",
         [&]
         {
             gain->limitedObject = true;
             gain->totalLimit = 1;
         },
         [&]
         {
             gain->limitedObject = false;
             gain->totalLimit = 0;
         },
         "has reached the maximum: 1"},
        {"exclusive type", [&] { gain->exclusiveModuleIDs.add((int) C_gainID); },
         [&] { gain->exclusiveModuleIDs.clear(); }, "cannot co-exists"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.arrange();
        prompter.Zexpect(ZPromptKind::info, 0, c.alert);
        window.ZdragAndRelease(leaf, {20, 20}, *editor, {100, 100});
        settle();
        c.restore();
        EXPECT_EQ(schematic->children.size(), 1);
        EXPECT_TRUE(prompter.answers.empty());
    }
}

TEST_F(CanvasFixture, PinDraggedOntoCompatiblePinMakesOneSelectedWire)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* b = addModule(*schematic, 400, 200);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    wireByMouse(a, b);
    ASSERT_EQ(linkCount(a), 1);
    ASSERT_EQ(outputPin(a)->ZgetOutputLinks().size(), 1);
    auto* wire = outputPin(a)->ZgetOutputLinks().getFirst();
    EXPECT_EQ(inputPin(b)->ZgetInputLink(), wire);
    EXPECT_EQ(editor->ZgetSelectedLinks(), juce::Array<ZGUILink*>(wire));
    EXPECT_TRUE(wire->isShowing());
    EXPECT_EQ(wire->routeKind, 2); // forward, ends at different heights
    EXPECT_FALSE(ZGUIIO::C_draggingIO);

    ASSERT_TRUE(window.ZtakeFocus(*editor));
    EXPECT_TRUE(command('z'));
    EXPECT_EQ(linkCount(a), 0);
    EXPECT_TRUE(outputPin(a)->ZgetOutputLinks().isEmpty());
    EXPECT_EQ(inputPin(b)->ZgetInputLink(), nullptr);

    // A second drop onto a connected input is refused.
    wireByMouse(a, b);
    auto* c = addModule(*schematic, 100, 400);
    wireByMouse(c, b);
    EXPECT_EQ(linkCount(a), 1);
    EXPECT_EQ(linkCount(c), 0);
}

TEST_F(CanvasFixture, LoopIsRefusedWithTheWarningAndNothingIsMade)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* b = addModule(*schematic, 400, 100);
    wireByMouse(a, b);
    ASSERT_EQ(linkCount(a), 1);
    auto steps = [&]
    {
        size_t n = 0;
        for (auto& group : schematic->undoGroups)
            n += group->entries.empty() ? 0 : 1;
        return n;
    };
    const size_t before = steps();
    prompter.Zexpect(ZPromptKind::warning, 0, "Signal loop");
    wireByMouse(b, a);
    EXPECT_TRUE(prompter.answers.empty());
    EXPECT_EQ(linkCount(b), 0);
    EXPECT_EQ(inputPin(a)->ZgetInputLink(), nullptr);
    // The wire of the loop is drawn normally again.
    EXPECT_EQ(outputPin(a)->ZgetOutputLinks().getFirst()->getStrokeType().getStrokeThickness(), 1.0f);
    EXPECT_EQ(steps(), before);
}

TEST_F(CanvasFixture, LassoCtrlClickAndArrowKeysEachOneUndoStep)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* b = addModule(*schematic, 300, 100);
    auto* far = addModule(*schematic, 600, 500);
    wireByMouse(a, b);
    editor->zdeSelectAll();

    // A downward lasso selects only what it encloses.
    window.ZdragAndRelease(*editor, {80, 80}, *editor, {450, 250});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return editor->ZgetSelectedComponents().size() == 2; }));
    EXPECT_FALSE(blockOf(far)->ZgetSelectState());
    EXPECT_EQ(editor->ZgetSelectedLinks().size(), 1);

    // Ctrl-click takes one block out again.
    window.Zclick(*blockOf(b), {50, 10}, juce::ModifierKeys::commandModifier);
    EXPECT_EQ(editor->ZgetSelectedComponents().size(), 1);
    EXPECT_FALSE(blockOf(b)->ZgetSelectState());

    // Right arrow: the selected block moves one grid step, its wire follows; undo restores.
    ASSERT_TRUE(window.ZtakeFocus(*editor));
    auto* wire = outputPin(a)->ZgetOutputLinks().getFirst();
    const int startX = wire->startX;
    EXPECT_TRUE(window.ZkeyPress(key(juce::KeyPress::rightKey)));
    EXPECT_EQ((int) a->x, 110);
    EXPECT_EQ(wire->startX, startX + 10);
    EXPECT_TRUE(command('z'));
    EXPECT_EQ((int) a->x, 100);
    // A key the canvas does not use goes on to the window.
    EXPECT_FALSE(window.ZkeyPress(
        juce::KeyPress('c', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 'C')));
}

TEST_F(CanvasFixture, DragMovesWithWiresFollowingAndTheLastPositionLands)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* b = addModule(*schematic, 400, 100);
    wireByMouse(a, b);
    editor->zdeSelectAll();
    auto* wire = outputPin(a)->ZgetOutputLinks().getFirst();
    ASSERT_EQ(wire->routeKind, 1); // level: straight

    // Press on the block's name bar, drag 57 down and 34 right, release at once.
    window.ZdragAndRelease(*blockOf(b), {50, 10}, *blockOf(b), {84, 67}, {}, 3);
    EXPECT_EQ((int) b->x, 430);
    EXPECT_EQ((int) b->y, 150);
    EXPECT_EQ(wire->endY, wire->startY + 50);
    EXPECT_EQ(wire->routeKind, 2);
    EXPECT_EQ(wire->ZgetModelLink()->endY, wire->endY);

    ASSERT_TRUE(window.ZtakeFocus(*editor));
    EXPECT_TRUE(command('z'));
    EXPECT_EQ((int) b->x, 400);
    EXPECT_EQ((int) b->y, 100);
}

TEST_F(CanvasFixture, DeleteCopyAndPasteAreEachOneUndoStep)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* b = addModule(*schematic, 400, 200);
    wireByMouse(a, b);
    editor->zdeSelectAll();
    window.ZdragAndRelease(*editor, {80, 80}, *editor, {600, 350});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return editor->ZgetSelectedComponents().size() == 2; }));
    ASSERT_TRUE(window.ZtakeFocus(*editor));

    // Copy and paste: two new blocks with a wire between them, offset 20, selected.
    EXPECT_TRUE(command('c'));
    EXPECT_TRUE(command('v'));
    ASSERT_EQ(schematic->children.size(), 4);
    auto* pastedA = dynamic_cast<ZDSPModuleComponent*>(schematic->children[2]);
    ASSERT_NE(pastedA, nullptr);
    EXPECT_EQ((int) pastedA->x, 120);
    EXPECT_EQ((int) pastedA->y, 120);
    EXPECT_EQ(linkCount(pastedA), 1);
    EXPECT_EQ(editor->ZgetSelectedComponents().size(), 2);
    EXPECT_EQ(outputPin(pastedA)->ZgetOutputLinks().size(), 1);
    EXPECT_TRUE(command('z'));
    EXPECT_EQ(schematic->children.size(), 2);

    // Delete of both blocks and their wire; undo brings back blocks and wire.
    window.ZdragAndRelease(*editor, {80, 80}, *editor, {600, 350});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return editor->ZgetSelectedComponents().size() == 2; }));
    ASSERT_TRUE(window.ZtakeFocus(*editor));
    EXPECT_TRUE(window.ZkeyPress(key(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(schematic->children.isEmpty());
    EXPECT_TRUE(editor->ZgetSelectedComponents().isEmpty());
    EXPECT_TRUE(command('z'));
    ASSERT_EQ(schematic->children.size(), 2);
    auto* back = dynamic_cast<ZDSPModuleComponent*>(schematic->children[0]);
    EXPECT_EQ(linkCount(back) + linkCount(dynamic_cast<ZDSPModuleComponent*>(schematic->children[1])), 1);
    int wires = 0;
    for (auto* child : schematic->children)
        if (auto* block = blockOf(dynamic_cast<ZComponent*>(child)))
            wires += block->ZgetOutputPin(0)->ZgetOutputLinks().size();
    EXPECT_EQ(wires, 1);
}

TEST_F(CanvasFixture, SaveAndReopenGiveTheSameCanvas)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* b = addModule(*schematic, 400, 230);
    wireByMouse(a, b);
    const juce::File file = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("canvas.sxml");
    ASSERT_TRUE(schematic->ZsaveSchematicXML(file, true));

    auto reopened = makeSchematic();
    ASSERT_TRUE(reopened->ZloadSchematicXML(file));
    ZSchematicEditor second(reopened.get());
    second.ZinstantiateContainerGUIComponent();
    auto describe = [](ZSelectableDisplay& display)
    {
        juce::StringArray lines;
        for (auto* child : display.ZgetChildList())
            if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(child))
            {
                lines.add(block->getBounds().toString());
                for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
                    for (auto* wire : block->ZgetOutputPin(i)->ZgetOutputLinks())
                    {
                        juce::String route;
                        for (int k = 0; k < wire->bendCount; ++k)
                            route << wire->bendX[k] << "," << wire->bendY[k] << " ";
                        lines.add(juce::String(wire->startX) + "," + juce::String(wire->startY) + " " + route +
                                  juce::String(wire->endX) + "," + juce::String(wire->endY));
                    }
            }
        return lines.joinIntoString("\n");
    };
    EXPECT_EQ(describe(second), describe(*editor));
    file.deleteFile();
}

TEST_F(CanvasFixture, BlockMenuPickedByKeysAndOthersWalked)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* block = blockOf(a);
    // One real menu: right click, Down to the first item, Return. The DSP block menu's
    // first enabled item with one block selected is "Copy Parameters to Similar Module".
    window.Zclick(*block, {50, 10}, {}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    auto* menu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE(menu->getPeer(), nullptr);
    const auto& buffer = ZCompilableComponent::ZgetGlobalModuleParamCopyBuffer();
    menu->getPeer()->handleKeyPress(key(juce::KeyPress::downKey));
    menu->getPeer()->handleKeyPress(key(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    ztest::ZpumpFor(20);
    EXPECT_EQ(buffer.moduleDefinitionName, a->definition->name);

    // The editing items of the block's menu, walked without showing it.
    juce::PopupMenu items;
    ASSERT_TRUE(block->ZpreparePopup(&items));
    juce::Array<int> ids;
    for (juce::PopupMenu::MenuItemIterator it(items, true); it.next();)
        if (it.getItem().itemID != 0)
            ids.add(it.getItem().itemID);
    for (int id : {40, 41, 42, 43, 82, 83, 84})
        EXPECT_TRUE(ids.contains(id)) << id;

    // The background menu: Paste disabled with an empty clipboard, Undo enabled.
    juce::PopupMenu background;
    ASSERT_TRUE(editor->ZprepareDisplayPopup(&background));
    for (juce::PopupMenu::MenuItemIterator it(background); it.next();)
    {
        if (it.getItem().itemID == ZBaseEditor::C_pasteItem)
        {
            EXPECT_FALSE(it.getItem().isEnabled);
        }
        else if (it.getItem().itemID == ZBaseEditor::C_undoItem)
        {
            EXPECT_TRUE(it.getItem().isEnabled);
        }
    }
}
