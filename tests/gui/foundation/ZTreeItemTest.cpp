// Tree items, drag descriptions and the window harness: a library tree in the window's
// library slot, a drop target on the canvas slot, driven by injected mouse and key events.
#include <gtest/gtest.h>

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTreeItem.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "texts/ZTooltips.h"

namespace
{
// Keeps the events as text in order of arrival. The dropped object is stored apart, because its
// address has to be compared and not merely noted.
struct TreeRecorder : ZTreeItemListener
{
    void ZtreeItemDoubleClicked(void*, int row, void*) override { got.add("double " + juce::String(row)); }
    void ZtreeItemSelected(int row, void*) override { got.add("selected " + juce::String(row)); }
    void ZtreeDropped(int insertIndex, void* object) override
    {
        got.add("dropped " + juce::String(insertIndex));
        dropped = object;
    }
    juce::StringArray got;
    void* dropped = nullptr;
};

// A canvas that accepts drags of one kind and remembers the last one dropped.
struct DropCanvas : juce::Component, juce::DragAndDropTarget, juce::DragAndDropContainer
{
    bool isInterestedInDragSource(const SourceDetails& details) override
    {
        // Asking with a kind gives null for a record of another kind, so the lookup itself decides
        // whether the drag is accepted.
        return ZDragAndDropData::ZfromDescription(details.description, wanted) != nullptr;
    }
    void itemDropped(const SourceDetails& details) override
    {
        // No kind is asked for here: JUCE delivers a drop only to a target that has shown interest
        // in it. The counted pointer keeps the record alive after the drag has ended and its
        // description is gone.
        dropped = ZDragAndDropData::ZfromDescription(details.description);
        at = details.localPosition;
    }
    bool keyPressed(const juce::KeyPress& key) override
    {
        // Command alone (Ctrl on Linux) with Z; everything else goes on to the shell.
        if (key.getModifiers().isCommandDown() && !key.getModifiers().isShiftDown() &&
            !key.getModifiers().isAltDown() && key.getKeyCode() == 'Z')
        {
            ++undos;
            return true;
        }
        // An unhandled key must give false, or the parent components would not see it.
        return false;
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff336699)); }

    ZDragAndDropType wanted = 5;
    ZDragAndDropData::Ptr dropped;
    juce::Point<int> at;
    int undos = 0;
};

// The tree in the library slot; the window is the drag container.
struct Library : juce::Component, juce::DragAndDropContainer
{
    Library()
    {
        addAndMakeVisible(tree);
        tree.setRootItem(&root);
        // The visible root takes row 0, so the first leaf under it is row 1 in the recorded
        // events.
        tree.setRootItemVisible(true);
        root.name = "Modules";
        root.setOpen(true);
    }
    // The tree does not own its root. Members are destroyed in reverse order, the root before the
    // tree, so the tree has to let go of it first.
    ~Library() override { tree.setRootItem(nullptr); }
    void resized() override { tree.setBounds(getLocalBounds()); }

    juce::TreeView tree;
    ZTreeBranchItem root;
};
} // namespace

TEST(ZDragAndDropData, TheDescriptionKeepsTheRecordAndOtherTypesAreRefused)
{
    int thing = 0;
    juce::var description;
    {
        // This pointer ends with the block, which leaves the description as the sole owner. The
        // checks below work only if the description holds a counted reference.
        ZDragAndDropData::Ptr data(new ZDragAndDropData(Z_DRAG_GUI_PINS, &thing));
        description = ZDragAndDropData::ZtoDescription(data.get());
    }
    ZDragAndDropData* kept = ZDragAndDropData::ZfromDescription(description);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->payload, &thing);
    EXPECT_EQ(ZDragAndDropData::ZfromDescription(description, Z_DRAG_GUI_COMPONENTS), nullptr);
    EXPECT_EQ(ZDragAndDropData::ZfromDescription(juce::var("text")), nullptr);
    // A counted object too, but of another class: the lookup has to check the type, not just that
    // the value holds an object.
    EXPECT_EQ(ZDragAndDropData::ZfromDescription(juce::var(new juce::DynamicObject())), nullptr);
    EXPECT_EQ(ZDragAndDropData::ZfromDescription(juce::var()), nullptr);
}

TEST(ZTreeItem, TooltipsDragKindsAndDropsByTheItemsFields)
{
    ZTreeLeafItem leaf;
    leaf.tooltipID = 236;
    EXPECT_EQ(leaf.getTooltip(), ZTooltips::ZgetTooltip(236));
    // 237 and -1 lie just outside the tooltip table on either side, and both give the fallback
    // text instead of a read beyond the table.
    for (int outside : {237, -1})
    {
        leaf.tooltipID = outside;
        EXPECT_EQ(leaf.getTooltip(), "*** Unknown Message ***");
    }
    int module = 0;
    leaf.data = &module;
    leaf.dragKind = 5;
    EXPECT_EQ(ZDragAndDropData::ZfromDescription(leaf.getDragSourceDescription())->kind, 5);
    leaf.draggable = false;
    // Named so that it outlives the lookup: it owns the record that the raw pointer below refers
    // to.
    const juce::var fixedDescription = leaf.getDragSourceDescription();
    ZDragAndDropData* fixed = ZDragAndDropData::ZfromDescription(fixedDescription);
    ASSERT_NE(fixed, nullptr);
    // An item that may not be dragged still describes itself, with its data, but with kind 0,
    // which a target asking for its own kind turns down.
    EXPECT_EQ(fixed->kind, 0);
    EXPECT_EQ(fixed->payload, &module);

    ZTreeBranchItem pages;
    TreeRecorder recorder;
    pages.ZaddTreeItemListener(&recorder);
    int page = 0;
    ZDragAndDropData::Ptr pageDrag(new ZDragAndDropData(Z_DRAG_PAGE_ITEM, &page));
    juce::Label source;
    const juce::DragAndDropTarget::SourceDetails details(ZDragAndDropData::ZtoDescription(pageDrag.get()), &source, {});
    EXPECT_FALSE(pages.isInterestedInDragSource(details));
    // Called although interest was denied, to show that the drop handler checks acceptsDrops as
    // well and does not rely on being asked first.
    pages.itemDropped(details, 2);
    EXPECT_TRUE(recorder.got.isEmpty());
    pages.acceptsDrops = true;
    EXPECT_TRUE(pages.isInterestedInDragSource(details));
    pages.itemDropped(details, 2);
    EXPECT_EQ(recorder.got.joinIntoString(","), "dropped 2");
    EXPECT_EQ(recorder.dropped, &page);
}

TEST(ZTreeItem, TheLeafPaintsInTheColourOfItsState)
{
    // The most opaque pixel of the name tells its colour.
    const auto nameColour = [](bool draggable)
    {
        ZTreeLeafItem leaf;
        leaf.name = "MMMMMMMM";
        leaf.draggable = draggable;
        juce::Image image(juce::Image::ARGB, 120, 16, true);
        {
            // The graphics context ends with this block, so the drawing is complete before the
            // pixels are read.
            juce::Graphics g(image);
            leaf.paintItem(g, 120, 16);
        }
        juce::Colour best(0x00000000);
        // Pixels at the edges of letters are partly transparent and their colour is inexact, so
        // the search keeps the one with the highest alpha. The wide strokes of the M provide
        // nearly solid ones.
        for (int x = 0; x < 120; ++x)
            for (int y = 0; y < 16; ++y)
                if (image.getPixelAt(x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt(x, y);
        return best;
    };
    const juce::Colour fixed = nameColour(false);
    const juce::Colour free = nameColour(true);
    EXPECT_NEAR(fixed.getRed(), 0x80, 3);
    EXPECT_NEAR(fixed.getBlue(), 0x80, 3);
    EXPECT_NEAR(free.getRed(), 0xff, 3);
    // Confirms that the pixel compared was nearly solid; had nothing been painted, its alpha would
    // be 0.
    EXPECT_GT(fixed.getAlpha(), 200);
}

TEST(ZGuiHarness, ALeafDraggedOntoTheCanvasDropsItsDataAndKeysReachTheFocusedCanvas)
{
    ztest::ZTestWindow window;
    Library library;
    DropCanvas canvas;
    window.ZsetSlot(window.library, library);
    window.ZsetSlot(window.canvas, canvas);
    canvas.setWantsKeyboardFocus(true);

    int module = 0;
    // Created with new because addSubItem passes ownership to the root, which deletes it.
    auto* leaf = new ZTreeLeafItem();
    leaf->name = "Gain";
    leaf->data = &module;
    leaf->dragKind = 5;
    TreeRecorder recorder;
    leaf->ZaddTreeItemListener(&recorder);
    library.root.addSubItem(leaf);
    ztest::pumpMessages(); // the tree lays out its items on a posted update
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !leaf->getItemPosition(false).isEmpty(); }));

    const juce::Rectangle<int> row = leaf->getItemPosition(false);
    ASSERT_FALSE(row.isEmpty());
    window.Zclick(library.tree, row.getCentre());
    EXPECT_EQ(recorder.got.joinIntoString(","), "selected 1");

    window.ZdragAndRelease(library.tree, row.getCentre(), canvas, {150, 120});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return canvas.dropped != nullptr; }));
    EXPECT_EQ(canvas.dropped->payload, &module);
    // The position arrives in the canvas's own coordinates and equals the point of release.
    EXPECT_EQ(canvas.at, juce::Point<int>(150, 120));

    // A page item is refused by a canvas that wants modules.
    canvas.dropped = nullptr;
    // The description is made anew when a drag starts, so changing the field is enough for the
    // next one.
    leaf->dragKind = Z_DRAG_PAGE_ITEM;
    window.ZdragAndRelease(library.tree, row.getCentre(), canvas, {150, 120});
    // A refused drop gives no event to wait for, so time is allowed for a wrong one to arrive.
    ztest::ZpumpFor(30);
    ztest::pumpMessages();
    EXPECT_EQ(canvas.dropped, nullptr);

    ASSERT_TRUE(window.ZtakeFocus(canvas));
    // The result tells whether a component used the key: true for the plain command, false with
    // Shift added, which leaves the count at 1.
    EXPECT_TRUE(window.ZkeyPress(juce::KeyPress('Z', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_FALSE(window.ZkeyPress(
        juce::KeyPress('Z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ(canvas.undos, 1);

    // The whole window is taken this time, so the canvas point is converted to window coordinates
    // first.
    const juce::Image shot = ztest::ZTestWindow::Zsnapshot(window);
    ztest::ZexpectPixel(shot, window.getLocalPoint(&canvas, juce::Point<int>(10, 10)), juce::Colour(0xff336699), 2,
                        "ZGuiHarness-canvas");
}

TEST(ZGUIConstant, IconsShapesAndColoursAfterInitialisation)
{
    // Has to come first: the images, cursor and paths read below are checked as they stand after
    // this call.
    ZGUIConstant::ZinitializeConstant();
    EXPECT_EQ(ZGUIConstant::C_lockImageWidth, 30);
    EXPECT_EQ(ZGUIConstant::C_lockImageHeight, 36);
    EXPECT_EQ(ZGUIConstant::C_heatInfoIconImageWidth, 23);
    EXPECT_TRUE(ZGUIConstant::C_editorTileImageData.isValid());
    ASSERT_NE(ZGUIConstant::C_customStopCursorPtr, nullptr);
    EXPECT_EQ(ZGUIConstant::C_objectSelectionDisabledBackgroundColour, juce::Colour(0x99000000));
    EXPECT_EQ(ZGUIConstant::C_componentDefaultBorderColour, juce::Colour(0xff2f4f4f));
    ASSERT_NE(ZGUIConstant::C_controlInputPath, nullptr);
    // Equal bounds let the input and output shapes take each other's place in a layout without
    // moving anything.
    EXPECT_EQ(ZGUIConstant::C_controlInputPath->getBounds(), ZGUIConstant::C_controlOutputPath->getBounds());
    EXPECT_TRUE(ZGUIConstant::C_logicInputPath->contains(2, 4));
    EXPECT_FALSE(ZGUIConstant::C_logicInputPath->contains(14, 1));
    EXPECT_EQ(ZGUIConstant::C_danteDetailTransmitPath->getBounds(), juce::Rectangle<float>(0, 0, 12, 20));
}
