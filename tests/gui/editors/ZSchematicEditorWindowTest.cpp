// The schematic canvas in a real window, driven by injected mouse and key events.
#include "ZSchematicEditorTestSupport.h"
#include "ZMessagePump.h"

#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "objects/ZUndoableContainer.h"
#include "texts/ZLiteral.h"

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

    // A second drop onto a connected input is refused, and a box says why.
    wireByMouse(a, b);
    auto* c = addModule(*schematic, 100, 400);
    prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(ZLITERAL_WIRE_TAKEN));
    wireByMouse(c, b);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return prompter.answers.empty(); }, 2000));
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

TEST_F(CanvasFixture, LassoSwitchesEverythingOnInOrderBeforeTheHostHearsOnce)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* b = addModule(*schematic, 300, 100);
    wireByMouse(a, b);
    editor->zdeSelectAll();

    // What the host sees each time it is told that the selection changed.
    struct Host : ZSelectableDisplayListener
    {
        explicit Host(ZSelectableDisplay& d) : display(d) {}
        void ZdisplaySelectedRequest(ZBaseContainer*) override
        {
            if (display.ZgetSelectedComponents().isEmpty())
                return;
            bool on = true;
            for (auto* block : display.ZgetSelectedComponents())
                on = on && block->ZgetSelectState() && block->ZgetThumb(0) != nullptr &&
                     block->ZgetThumb(0)->getParentComponent() == &display;
            for (auto* pin : display.ZgetSelectedIOPoints())
                on = on && pin->ZgetSelectState();
            for (auto* wire : display.ZgetSelectedLinks())
                on = on && wire->ZgetSelectState() && wire->startSelected && wire->endSelected;
            seen.push_back({display.ZgetSelectedComponents(), display.ZgetSelectedIOPoints(),
                            display.ZgetSelectedLinks(), display.ZgetEndPointLinks(), on});
        }
        struct Seen
        {
            juce::Array<ZGUISizableComponent*> blocks;
            juce::Array<ZGUIIO*> pins;
            juce::Array<ZGUILink*> wires, ends;
            bool allOn;
        };
        ZSelectableDisplay& display;
        std::vector<Seen> seen;
    } host(*editor);
    editor->ZaddDisplayListener(&host);

    window.ZdragAndRelease(*editor, {80, 80}, *editor, {450, 250});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !host.seen.empty(); }));
    ztest::ZpumpFor(10);
    editor->ZremoveDisplayListener(&host);

    ASSERT_EQ(host.seen.size(), 1u);
    const auto& seen = host.seen.front();
    EXPECT_TRUE(seen.allOn);
    juce::Array<ZGUISizableComponent*> blocks{blockOf(a), blockOf(b)};
    EXPECT_EQ(seen.blocks, blocks);
    // Each block's pins follow one another, inputs then outputs.
    juce::Array<ZGUIIO*> pins;
    for (auto* module : {a, b})
        blockOf(module)->zforEachPin([&](ZGUIIO* pin) { pins.add(pin); });
    EXPECT_EQ(seen.pins, pins);
    auto* wire = outputPin(a)->ZgetOutputLinks().getFirst();
    EXPECT_EQ(seen.wires, juce::Array<ZGUILink*>{wire});
    EXPECT_EQ(seen.ends, juce::Array<ZGUILink*>{wire});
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
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return buffer.moduleDefinitionName == a->definition->name; }));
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

// Drawn at a fractional scale (a fitted view), the canvas shows what its 1:1 picture shows:
// the background resamples to the same pixels as the 1:1 picture scaled down, the pins keep
// their colours at their centres, and the wire leaves its stroke's worth of ink along every
// segment, also drawn so small that its runs are filled as plain bands.
TEST_F(CanvasFixture, ScaledPictureMatchesTheOneToOnePicture)
{
    const LinkedPair pair = linkedPair({100, 100}, {700, 400});
    ASSERT_NE(pair.wire, nullptr);
    auto* a = pair.from;
    auto* b = pair.to;
    const ZGUILink& wire = *pair.wire;

    const auto whole = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    for (const float scale : {0.43f, 0.5f, 0.08f})
    {
        const auto scaled = editor->createComponentSnapshot(editor->getLocalBounds(), true, scale);
        const float sx = (float) scaled.getWidth() / (float) editor->getWidth();
        const float sy = (float) scaled.getHeight() / (float) editor->getHeight();
        const auto toScaled = [&](juce::Point<float> p)
        { return juce::Point<int>((int) std::floor(p.x * sx), (int) std::floor(p.y * sy)); };
        const juce::String what = "canvas-scaled-" + juce::String(scale);

        // Background: the 1:1 picture resampled by the general image drawing, compared over
        // the empty lower part of the canvas (grid lines included).
        juce::Image reference(juce::Image::ARGB, scaled.getWidth(), scaled.getHeight(), true);
        {
            juce::Graphics g(reference);
            g.addTransform(juce::AffineTransform::scale(sx, sy));
            g.drawImageAt(whole, 0, 0);
        }
        // (The lower right corner may hold the title block.)
        const auto empty =
            juce::Rectangle<int>(toScaled({0.0f, 700.0f}),
                                 toScaled({(float) editor->getWidth() - 400.0f, (float) editor->getHeight() - 250.0f}));
        // The background is drawn in blocks of 500 units whose edges blend with their
        // neighbours: the pixels next to those seams are left out.
        const auto nearSeam = [](int device, float perUnit)
        {
            const float unit = ((float) device + 0.5f) / perUnit;
            return std::abs(unit - 500.0f * std::round(unit / 500.0f)) < 3.0f / perUnit;
        };
        int differing = 0;
        for (int y = empty.getY(); y < empty.getBottom(); ++y)
            for (int x = empty.getX(); x < empty.getRight(); ++x)
            {
                if (nearSeam(x, sx) || nearSeam(y, sy))
                    continue;
                const auto p = scaled.getPixelAt(x, y), q = reference.getPixelAt(x, y);
                differing += std::abs((int) p.getAlpha() - (int) q.getAlpha()) > 3 ? 1 : 0;
            }
        EXPECT_EQ(differing, 0) << what << " (saved to " << ztest::ZsavePNG(scaled, what).getFullPathName() << ")";
        // (Sampled a twelfth as large, the one-pixel grid lines fall between samples.)
        if (scale > 0.2f)
        {
            EXPECT_GT(ztest::ZcountPixels(scaled, empty, [](juce::Colour c) { return c.getAlpha() > 0; }), 0) << what;
        }

        // Pins: the colour at each pin's centre, where a pin covers a few pixels.
        for (auto* module : {a, b})
            for (auto* pin : {inputPin(module), outputPin(module)})
            {
                if (scale < 0.2f)
                    continue;
                const auto centre = editor->getLocalArea(pin, pin->getLocalBounds()).getCentre();
                ztest::ZexpectPixel(scaled, toScaled(centre.toFloat() + juce::Point<float>(0.5f, 0.5f)),
                                    whole.getPixelAt(centre.x, centre.y), 40, what + "-pin");
            }

        // The wire: across each straight run, three pixels hold about the stroke's width of
        // ink (its thickness times the scale), away from the rounded corners.
        std::vector<juce::Point<int>> route{{wire.startX, wire.startY}};
        for (int i = 0; i < wire.bendCount; ++i)
            route.push_back({wire.bendX[i], wire.bendY[i]});
        route.push_back({wire.endX, wire.endY});
        ASSERT_GE(route.size(), 3u);
        for (size_t i = 0; i + 1 < route.size(); ++i)
        {
            const auto from = route[i], to = route[i + 1];
            const bool across = from.y == to.y;
            const int length = across ? std::abs(to.x - from.x) : std::abs(to.y - from.y);
            if (length < 60)
                continue;
            for (const float t : {0.3f, 0.5f, 0.7f})
            {
                auto at = from.toFloat() + (to - from).toFloat() * t;
                // Off the background's grid lines, which would add their own ink.
                if (across)
                    at.x = std::floor(at.x / 50.0f) * 50.0f + 25.0f;
                else
                    at.y = std::floor(at.y / 50.0f) * 50.0f + 25.0f;
                const float run = across ? at.x : at.y,
                            lo = (float) juce::jmin(across ? from.x : from.y, across ? to.x : to.y),
                            hi = (float) juce::jmax(across ? from.x : from.y, across ? to.x : to.y);
                if (run < lo + 15.0f || run > hi - 15.0f)
                    continue;
                const auto centre = toScaled(at);
                int ink = 0;
                for (int k = -1; k <= 1; ++k)
                    ink += scaled.getPixelAt(centre.x + (across ? 0 : k), centre.y + (across ? k : 0)).getAlpha();
                const float expected = 255.0f * (across ? sy : sx);
                EXPECT_NEAR((float) ink, expected, expected * 0.35f)
                    << what << " segment " << (int) i << " at " << at.toString() << " (saved to "
                    << ztest::ZsavePNG(scaled, what + "-wire").getFullPathName() << ")";
            }
        }
    }
}

// A wire a file bent at a slant, drawn as small as a fitted view of a large canvas draws it:
// a line across its box, not the box filled.
TEST_F(CanvasFixture, ASlantedWireDrawnSmallIsALineAcrossItsBox)
{
    const LinkedPair pair = linkedPair({100, 100}, {700, 500});
    ASSERT_NE(pair.wire, nullptr);
    ZGUILink& wire = *pair.wire;
    wire.bendCount = 0;
    wire.ZupdatePathPosition();
    ASSERT_LT(wire.startX, wire.endX);
    ASSERT_LT(wire.startY, wire.endY);

    const float scale = 0.08f;
    const auto scaled = editor->createComponentSnapshot(editor->getLocalBounds(), true, scale);
    const float sx = (float) scaled.getWidth() / (float) editor->getWidth();
    const float sy = (float) scaled.getHeight() / (float) editor->getHeight();
    const auto at = [&](float fx, float fy)
    {
        return juce::Point<int>((int) std::floor(((float) wire.startX + fx * (float) (wire.endX - wire.startX)) * sx),
                                (int) std::floor(((float) wire.startY + fy * (float) (wire.endY - wire.startY)) * sy));
    };
    const juce::Colour ink = wire.getStrokeFill().colour;
    const auto isInk = [&](juce::Colour c)
    {
        return std::abs(c.getRed() - ink.getRed()) + std::abs(c.getGreen() - ink.getGreen()) +
                   std::abs(c.getBlue() - ink.getBlue()) <
               60;
    };
    // Off the line, the box's far corners show no wire; on it, the middle does.
    for (const auto corner : {at(0.8f, 0.2f), at(0.2f, 0.8f)})
        EXPECT_FALSE(isInk(scaled.getPixelAt(corner.x, corner.y)))
            << corner.toString() << " (saved to " << ztest::ZsavePNG(scaled, "slanted-wire").getFullPathName() << ")";
    const auto middle = at(0.5f, 0.5f);
    int near = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            near += isInk(scaled.getPixelAt(middle.x + dx, middle.y + dy)) ? 1 : 0;
    EXPECT_GT(near, 0) << "(saved to " << ztest::ZsavePNG(scaled, "slanted-wire").getFullPathName() << ")";
}

TEST_F(CanvasFixture, ResizeHandlesOfADeletedBlockServeTheBlockSelectedNext)
{
    auto* a = addModule(*schematic, 100, 100);
    auto* b = addModule(*schematic, 300, 100);
    window.ZdragAndRelease(*editor, {80, 80}, *editor, {600, 300});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return editor->ZgetSelectedComponents().size() == 2; }));
    ZGUIThumb* handleOfA = blockOf(a)->ZgetThumb(Z_THUMB_BOTTOM_RIGHT);
    ASSERT_NE(handleOfA, nullptr);

    // Delete the first block alone, then select the other one again by a lasso.
    window.Zclick(*editor, {40, 40});
    window.Zclick(*blockOf(a), {50, 10});
    ASSERT_EQ(editor->ZgetSelectedComponents().size(), 1);
    ASSERT_TRUE(window.ZtakeFocus(*editor));
    EXPECT_TRUE(window.ZkeyPress(key(juce::KeyPress::deleteKey)));
    ASSERT_EQ(schematic->children.size(), 1);
    window.ZdragAndRelease(*editor, {280, 80}, *editor, {600, 300});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return editor->ZgetSelectedComponents().size() == 1; }));

    auto* block = blockOf(b);
    const auto bounds = block->getBounds();
    const juce::Point<int> corners[4] = {bounds.getTopLeft(), bounds.getTopRight() - juce::Point<int>(8, 0),
                                         bounds.getBottomLeft() - juce::Point<int>(0, 8),
                                         bounds.getBottomRight() - juce::Point<int>(8, 8)};
    for (int i = 0; i < 4; ++i)
    {
        ZGUIThumb* thumb = block->ZgetThumb(i);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->getBounds(), juce::Rectangle<int>(corners[i].x, corners[i].y, 8, 8)) << "thumb " << i;
        EXPECT_EQ(thumb->getParentComponent(), editor.get());
        EXPECT_TRUE(thumb->isShowing());
    }
    // The handle used before by the deleted block now serves this one: dragging it resizes
    // this block, in one gesture from press to release.
    ZGUIThumb* handle = block->ZgetThumb(Z_THUMB_BOTTOM_RIGHT);
    EXPECT_EQ(handle, handleOfA);
    const int width = b->width, height = b->height;
    window.ZdragAndRelease(*handle, {4, 4}, *handle, {14, 24});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !block->ZisMoveResizing() && (int) b->height != height; }));
    EXPECT_EQ((int) b->width, width + 10);
    EXPECT_EQ((int) b->height, height + 20);
    EXPECT_TRUE(handle->isVisible());
    EXPECT_EQ(handle->getBounds().getBottomRight(), block->getBounds().getBottomRight());
}

TEST_F(CanvasFixture, DeletingSomeBlocksKeepsTheOthersOrderAndUndoPutsThemBackInPlace)
{
    // Six blocks in two rows, wired a-b, b-d, c-f, d-e; c raised to the top.
    std::vector<ZDSPModuleComponent*> m;
    for (int i = 0; i < 6; ++i)
        m.push_back(addModule(*schematic, 100 + 250 * (i % 3), 100 + 250 * (i / 3)));
    for (auto [from, to] : {std::pair{0, 1}, {1, 3}, {2, 5}, {3, 4}})
        ASSERT_NE(m[from]->outputPoints[0]->ZcreateNewOutputLink(m[from]->componentID, 0, m[to]->componentID, 0),
                  nullptr);
    ztest::ZpumpFor(20);
    ztest::pumpMessages();
    window.Zclick(*blockOf(m[2]), {50, 10});
    editor->ZguiComponentMoveToTopRequestHandler();
    editor->zdeSelectAll();

    // The model's children and layers, the wires, the saved bytes; with the canvas's blocks and
    // layers (an undo adds its blocks to the canvas anew, at the end).
    auto describe = [&](bool canvas = false)
    {
        juce::String text;
        for (auto* child : schematic->children)
            text << (int) child->componentID << ":" << child->displayOrder << " ";
        text << "| ";
        for (auto* child : editor->ZgetChildList())
            if (child != nullptr && canvas)
                text << (int) child->componentID << ":" << child->displayOrder << " ";
        text << "| ";
        for (auto* child : schematic->children)
            if (auto* block = blockOf(dynamic_cast<ZComponent*>(child)))
                text << block->ZgetOutputPin(0)->ZgetOutputLinks().size() << " ";
        juce::MemoryOutputStream bytes;
        EXPECT_TRUE(schematic->ZupdateXML(&bytes, true, false, false));
        return text + "\n" + bytes.toString();
    };
    const juce::String before = describe();
    auto layers = [&](std::initializer_list<int> which)
    {
        std::vector<int> orders;
        for (int i : which)
            orders.push_back(m[(size_t) i]->displayOrder);
        return orders;
    };
    ASSERT_EQ(layers({0, 1, 2, 3, 4, 5}), (std::vector<int>{0, 1, 5, 2, 3, 4}));
    ASSERT_TRUE(window.ZtakeFocus(*editor));
    auto pressDelete = [&] { EXPECT_TRUE(window.ZkeyPress(key(juce::KeyPress::deleteKey))); };

    // Each of b, e and d deleted alone by the model (one change each), then undone: the reference.
    for (int i : {1, 4, 3})
        schematic->ZdeleteChild(m[(size_t) i]);
    const juce::String oneByOne = describe(true);
    EXPECT_EQ(schematic->ZgetChildList(), (juce::Array<ZBaseObject*>{m[0], m[2], m[5]}));
    EXPECT_EQ(layers({0, 2, 5}), (std::vector<int>{0, 2, 1}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(command('z'));
    ASSERT_EQ(describe(), before);

    // The same three selected in that order and deleted at once: the same end state, one undo.
    window.Zclick(*blockOf(m[1]), {50, 10});
    window.Zclick(*blockOf(m[4]), {50, 10}, juce::ModifierKeys::commandModifier);
    window.Zclick(*blockOf(m[3]), {50, 10}, juce::ModifierKeys::commandModifier);
    ASSERT_EQ(editor->ZgetSelectedComponents().size(), 3);
    pressDelete();
    EXPECT_TRUE(editor->ZgetSelectedComponents().isEmpty());
    EXPECT_EQ(describe(true), oneByOne);
    EXPECT_TRUE(command('z'));
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(schematic->children.size(), 6);
}
