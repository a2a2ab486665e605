/*
 * Drives GUI blocks without a window: the tests build a model and a block around it, call the
 * mouse handlers and setters directly, and read the outcome from the block, the model or a
 * recording host. Requests travel from block to listener as short log words, while geometry
 * travels both ways between block and model. Model changes arrive through the message loop, so
 * those tests pump messages before they look. The last part checks view sheets, which lay a view's
 * own property rows over the entries of its model, first for loading and then for edits.
 */
#include <gtest/gtest.h>

#include "ZGUIFoundationTestSupport.h"
#include "ZLogCapture.h"
#include "ZMessagePump.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZGUIDragableComponent.h"
#include "gui/foundation/ZViewSheet.h"
#include "gui/harness/ZGuiHarness.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZSizableComponent.h"

namespace
{
// A block as the factory gives it: constructed around its model, container set, initialised.
std::unique_ptr<ZGUISizableComponent> makeBlock(ZComponent* model, ZBaseObject* host = nullptr)
{
    // The block does not own the model or the host; each test holds them itself, and mostly
    // declares them first so that they outlive the block.
    auto block = std::make_unique<ZGUISizableComponent>(model);
    block->container = host;
    block->ZobjectInitialize();
    return block;
}

// The fields are set after ZobjectInitialize, so the values given here are the ones a block built
// from the model reads. The ID 42 is what the block later reports as its own.
std::unique_ptr<ZSizableComponent> makeModel(int x, int y, int width, int height)
{
    auto model = std::make_unique<ZSizableComponent>();
    model->ZobjectInitialize();
    model->componentID = 42;
    model->x = x;
    model->y = y;
    model->width = width;
    model->height = height;
    return model;
}

// Both positions are relative to `c`, which is the event's component and its originator. A drag's
// offset is `pos` minus `down`, so a drag and its release must repeat the `down` of their press.
// The event always says one click and not dragged, whichever handler it is passed to.
juce::MouseEvent mouseEvent(juce::Component& c, juce::Point<float> pos, juce::Point<float> down,
                            juce::ModifierKeys mods)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, pos, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), down,
                            juce::Time::getCurrentTime(), 1, false);
}

const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
// In edit mode this press toggles the selection instead of setting it; in control mode it edits
// instead of operating the control.
const juce::ModifierKeys ctrlLeft(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
} // namespace

TEST(ZGUIComponent, InitialisationFollowsTheModelAndNullModelsAreHarmless)
{
    auto model = makeModel(10, 20, 5, 40);
    auto block = makeBlock(model.get());
    EXPECT_EQ(block->ZgetComponentID(), 42);
    EXPECT_EQ(block->displayOrder, -1);
    EXPECT_EQ(block->guiObjectID, Z_OBJECT_ID_NONE);
    EXPECT_EQ(block->ZgetGUIOperatingMode(), Z_GUI_EDIT_MODE);
    EXPECT_TRUE(block->ZisEditable());
    EXPECT_FALSE(block->ZgetSelectState());
    // Too narrow for the minimum: the block and the model both become 10 wide.
    EXPECT_EQ(block->ZgetComponentWidth(), 10);
    EXPECT_EQ((int) model->width, 10);
    EXPECT_EQ((int) model->height, 40);
    // Initialising registers the block with the model exactly once. This is the list through which
    // it learns that the model has died.
    EXPECT_EQ(model->destroyedListeners.size(), 1);

    // Without a model, loading attributes still succeeds, setting a property is refused, and the
    // width falls back to the minimum of 10.
    auto orphan = makeBlock(nullptr);
    ZPropertyDataList list;
    EXPECT_TRUE(orphan->ZloadPropertyAttributes(list, true, false));
    juce::var value(1);
    EXPECT_FALSE(orphan->ZsetProperty((ZorvanPropertyID) 1, value));
    EXPECT_EQ(orphan->ZgetComponentWidth(), 10);
}

TEST(ZGUIComponent, EitherSideMayDieFirst)
{
    // The model first: the block forgets it and later dies without touching it.
    auto model = makeModel(0, 0, 50, 50);
    auto block = makeBlock(model.get());
    model.reset();
    EXPECT_EQ(block->ZgetDataModel(), nullptr);
    block.reset();

    // The block first: it leaves the model's lists, so a later change reaches nobody.
    auto model2 = makeModel(0, 0, 50, 50);
    auto block2 = makeBlock(model2.get());
    block2.reset();
    EXPECT_TRUE(model2->destroyedListeners.isEmpty());
    // The change is delivered from the message loop, so a listener left behind would only be
    // called during the pump that follows.
    model2->sendChangeMessage();
    ztest::pumpMessages();
}

TEST(ZGUIComponent, ListenersAreHeldOnceAndMayLeaveWhileCalled)
{
    auto model = makeModel(0, 0, 50, 50);
    auto block = makeBlock(model.get());
    ztest::RecordingHost first, leaving;
    block->ZaddGUIComponentListener(&first);
    block->ZaddGUIComponentListener(&first);
    block->ZaddGUIComponentListener(nullptr);
    // Three calls leave one entry: the repeated listener is not added again and null is ignored.
    EXPECT_EQ(block->ZgetGUIComponentListenerCount(), 1);

    // Removes itself from inside its own callback, while the block is still going through its
    // listeners.
    struct Leaver : ztest::RecordingHost
    {
        ZGUIComponent* owner = nullptr;
        void ZguiComponentDoubleClickRequestHandler(ZBaseObject*) override
        {
            log.add("double");
            owner->ZremoveGUIComponentListener(this);
        }
    } leaver;
    // The handler dereferences `owner`, so it must be set before the double click is sent.
    leaver.owner = block.get();
    block->ZaddGUIComponentListener(&leaver);
    block->mouseDoubleClick(mouseEvent(*block, {1, 1}, {1, 1}, left));
    EXPECT_EQ(leaver.ZtakeLog(), "double");
    EXPECT_EQ(first.ZtakeLog(), "double");
    // Both listeners were called once and only `first` remains, so the removal took effect without
    // skipping or repeating anyone.
    EXPECT_EQ(block->ZgetGUIComponentListenerCount(), 1);
}

TEST(ZGUIComponent, PopupActionsAndClonesAreLogged)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto block = makeBlock(nullptr);
    // Action 0 is what a JUCE menu reports when it is dismissed without a choice, so it must pass
    // without an error. A negative ID is logged.
    block->ZperformPopupAction(0);
    EXPECT_FALSE(log.contains("Invalid Popup menu action"));
    block->ZperformPopupAction(-3);
    EXPECT_TRUE(log.contains("ZGUIComponent->ZperformPopupAction : Invalid Popup menu action ID=-3"));
    // Cloning is answered with a logged error only, and a null source is accepted on that path.
    block->ZobjectClone(nullptr, false);
    EXPECT_TRUE(log.contains("ZGUIComponent::ZobjectClone: Does NOT support object clone for GUI Component!"));
}

TEST(ZGUIComponent, AModelChangeReloadsTheBlock)
{
    auto model = makeModel(10, 10, 50, 50);
    auto block = makeBlock(model.get());
    block->ZinstantiateGUIChildObject();
    // Writing the fields tells nobody; the change message does, once pumped. The block then moves
    // to x 70, and the width of 3 is raised to 10 on the block and written back to the model.
    model->x = 70;
    model->width = 3;
    model->sendChangeMessage();
    ztest::pumpMessages();
    EXPECT_EQ(block->getBounds(), juce::Rectangle<int>(70, 10, 10, 50));
    EXPECT_EQ((int) model->width, 10);
}

TEST(ZGUISizableComponent, ColoursByName)
{
    const juce::Colour fallback(0xff123456);
    // Letter case is ignored, and the expected result is zero in every channel even for
    // transparentWhite, where JUCE's own constant keeps white under a zero alpha. None of these
    // names yields the fallback.
    for (const char* transparent : {"", "TRANSPARENTblack", "transparentWhite", "Transparent"})
        EXPECT_EQ(ZGUISizableComponent::ZcolourFromName(transparent, fallback), juce::Colour(0x00000000))
            << transparent;
    // Known names match in any letter case; an unknown one gives the caller's fallback.
    EXPECT_EQ(ZGUISizableComponent::ZcolourFromName("RED", fallback), juce::Colours::red);
    EXPECT_EQ(ZGUISizableComponent::ZcolourFromName("darkslategrey", fallback), juce::Colours::darkslategrey);
    EXPECT_EQ(ZGUISizableComponent::ZcolourFromName("NoSuchColour", fallback), fallback);
}

TEST(ZGUISizableComponent, SettersKeepTheMinimumButNotTheMaximum)
{
    auto model = makeModel(0, 0, 50, 50);
    auto block = makeBlock(model.get());
    // The width of 3 is raised to 10, while the height of 5000 passes unchanged and reaches the
    // model as well.
    block->ZsetComponentSize(3, 5000);
    EXPECT_EQ(block->getWidth(), 10);
    EXPECT_EQ(block->getHeight(), 5000);
    EXPECT_EQ((int) model->height, 5000);

    block->ZstartMoveResize();
    // The first two numbers move the block and the next two change its size. Here the width would
    // become 10 - 100 = -90, and with false as the last argument the block stays at x 0.
    block->ZdragMoveResize(20, 30, -100, 0, false);
    EXPECT_EQ(block->getX(), 0);
    // With true, 10 - 6 = 4 is raised to the minimum of 10 and the move by 20,30 is still applied,
    // to the model too.
    block->ZdragMoveResize(20, 30, -6, 0, true);
    EXPECT_EQ(block->getBounds(), juce::Rectangle<int>(20, 30, 10, 5000));
    EXPECT_EQ((int) model->x, 20);
}

TEST(ZGUISizableComponent, EndingAMoveMarksTheModelOnlyWhenTheGeometryChanged)
{
    auto model = makeModel(10, 10, 50, 50);
    auto block = makeBlock(model.get());
    // A start and end with no drag between them must leave `modified` false, so that a plain click
    // on a block does not count as a change to the model.
    block->ZstartMoveResize();
    EXPECT_TRUE(block->ZisMoveResizing());
    block->ZendMoveResize();
    EXPECT_FALSE(model->modified);
    EXPECT_FALSE(block->ZisMoveResizing());

    block->ZstartMoveResize();
    // Moves x from 10 to 20, so the geometry at the end differs from that at the start.
    block->ZdragMoveResize(10, 0, 0, 0, true);
    block->ZendMoveResize();
    EXPECT_TRUE(model->modified);
    EXPECT_EQ((int) model->x, 20);
}

TEST(ZGUISizableComponent, LassoHitsOverlapUnlessEnclosedOnly)
{
    auto model = makeModel(100, 100, 50, 40);
    auto block = makeBlock(model.get());
    ztest::RecordingHost host;
    block->ZaddGUIComponentListener(&host);
    struct Case
    {
        // Two corners, not a position and a size. The block covers 100 to 150 across and 100 to
        // 140 down, and a shared edge counts: a lasso starting at x 150 hits, one ending at 99
        // does not.
        int x1, y1, x2, y2;
        bool enclosed, hit;
    } cases[] = {
        {150, 90, 200, 200, false, true},                                  // touches the right edge only
        {150, 90, 200, 200, true, false},  {90, 90, 160, 150, true, true}, // encloses it
        {0, 0, 99, 99, false, false},                                      // beside it
        {120, 110, 130, 120, false, true},                                 // inside it: the rectangles overlap
        {120, 110, 130, 120, true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(block->ZcheckMultipleSelect(c.x1, c.y1, c.x2, c.y2, c.enclosed), c.hit)
            << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2 << (c.enclosed ? " enclosed" : "");
        // A hit also tells the listeners, and a miss sends nothing. Taking the log empties it, so
        // each case sees only its own entries.
        EXPECT_EQ(host.ZtakeLog(), c.hit ? "multi" : "");
    }
}

TEST(ZGUISizableComponent, ThumbGesturesBecomeDragRequests)
{
    ztest::LogCapture log(ZLOG_ERROR);
    auto model = makeModel(0, 0, 50, 50);
    auto block = makeBlock(model.get());
    ztest::RecordingHost host;
    block->ZaddGUIComponentListener(&host);
    // Offsets are cut to whole pixels, so 4.7,3.2 becomes 4,3. Thumb 0 is the top left: the corner
    // moves by 4,3 and the size shrinks by as much, which keeps the opposite corner in place.
    // Thumb 3, the bottom right, changes the size alone. Thumb 1, the top right, moves y and
    // widens; thumb 2, the bottom left, moves x and heightens.
    block->ZperformThumbAction(0, Z_THUMB_DRAG, 4.7, 3.2, -1);
    block->ZperformThumbAction(3, Z_THUMB_DRAG, -2, 6, -1);
    block->ZperformThumbAction(1, Z_THUMB_DRAG, 5, 5, -1);
    block->ZperformThumbAction(2, Z_THUMB_DRAG, 5, 5, -1);
    // An unknown thumb type or action is logged and sends no request, which is why the host's log
    // holds four drags for six calls.
    block->ZperformThumbAction(6, Z_THUMB_DRAG, 5, 5, -1);
    block->ZperformThumbAction(0, (ZorvanThumbAction) 9, 0, 0, -1);
    EXPECT_EQ(host.ZtakeLog(), "drag 4,3,-4,-3; drag 0,0,-2,6; drag 0,5,5,-5; drag 5,0,-5,5");
    EXPECT_TRUE(log.contains("ZGUISizableComponent->ZperformThumbAction : Invalid Thumb type:6"));
    EXPECT_TRUE(log.contains("ZGUISizableComponent->ZperformThumbAction : Invalid Thumb action:9"));
}

TEST(ZGUISizableComponent, ThumbsShowOnlyOnEditors)
{
    auto model = makeModel(10, 20, 50, 40);
    ztest::EditorHost editor;
    auto block = makeBlock(model.get(), &editor);
    block->ZsetSelectState(true);
    ASSERT_NE(block->ZgetThumb(3), nullptr);
    EXPECT_EQ(editor.canvas.getNumChildComponents(), 4);
    // The thumbs are children of the editor's canvas, so their positions are in canvas
    // coordinates: 10 + 50 - 8 = 52 across and 20 + 40 - 8 = 52 down.
    EXPECT_EQ(block->ZgetThumb(3)->getBounds().getTopLeft(), juce::Point<int>(52, 52));
    // A move hides them where they are (the handle being dragged keeps its gesture).
    block->ZstartMoveResize();
    EXPECT_EQ(editor.canvas.getNumChildComponents(), 4);
    EXPECT_FALSE(block->ZgetThumb(3)->isVisible());
    block->ZendMoveResize();
    EXPECT_EQ(editor.canvas.getNumChildComponents(), 4);
    EXPECT_TRUE(block->ZgetThumb(3)->isVisible());
    // Deselecting takes the thumbs off the canvas altogether, whereas a move only hides them.
    block->ZsetSelectState(false);
    EXPECT_EQ(editor.canvas.getNumChildComponents(), 0);

    // A container that is not an editor gets no thumbs, but the selected block still shows the
    // move cursor.
    ztest::RecordingHost networkView;
    auto tile = makeBlock(model.get(), &networkView);
    tile->ZsetSelectState(true);
    EXPECT_EQ(tile->ZgetThumb(0), nullptr);
    EXPECT_EQ(tile->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor));
}

TEST(ZGUISizableComponent, AThumbGivenBackServesOnlyTheBlockThatTakesItNext)
{
    auto modelA = makeModel(10, 20, 50, 40);
    auto modelB = makeModel(200, 100, 80, 60);
    ztest::EditorHost editor;
    ztest::RecordingHost hostA, hostB;
    auto a = makeBlock(modelA.get(), &editor);
    auto b = makeBlock(modelB.get(), &editor);
    a->ZaddGUIComponentListener(&hostA);
    b->ZaddGUIComponentListener(&hostB);

    a->ZsetSelectState(true);
    // The addresses are kept to compare with the thumbs the second block gets. They stay usable
    // after the deselection and after `a` is gone, because the thumbs are kept for reuse and not
    // deleted with their block.
    ZGUIThumb* used[4];
    for (int i = 0; i < 4; ++i)
        used[i] = a->ZgetThumb(i);
    a->ZsetSelectState(false);
    EXPECT_EQ(editor.canvas.getNumChildComponents(), 0);
    // Off the canvas a thumb serves nobody: a press on it reaches no block.
    used[3]->mouseDown(mouseEvent(*used[3], {4, 4}, {4, 4}, left));
    a.reset();

    b->ZsetSelectState(true);
    // The second block spans 200 to 280 and 100 to 160, so the right-hand thumbs start at 272 and
    // the lower ones at 152.
    const juce::Point<int> corners[4] = {{200, 100}, {272, 100}, {200, 152}, {272, 152}};
    for (int i = 0; i < 4; ++i)
    {
        ZGUIThumb* thumb = b->ZgetThumb(i);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb, used[i]) << "thumb " << i << " is built again instead of reused";
        EXPECT_EQ(thumb->thumbType, i);
        EXPECT_EQ(thumb->getBounds(), juce::Rectangle<int>(corners[i].x, corners[i].y, 8, 8));
        EXPECT_EQ(thumb->getParentComponent(), &editor.canvas);
        EXPECT_TRUE(thumb->isVisible());
        // A reused thumb must take the mouse again after having served nobody.
        EXPECT_TRUE(thumb->hitTest(1, 1) && thumb->hitTest(6, 6));
    }
    // Its pixels are drawn at the block's corner, not where the thumb was before.
    juce::Image image(juce::Image::ARGB, 300, 200, true);
    {
        juce::Graphics g(image);
        editor.canvas.setBounds(0, 0, 300, 200);
        editor.canvas.paintEntireComponent(g, true);
    }
    // The first pixel is the middle of the new bottom right thumb, 272 + 4 and 152 + 4. The second
    // is the middle of the top left thumb as it stood on the first block, at 10,20.
    EXPECT_EQ(image.getPixelAt(276, 156).getARGB(), 0xFFFF0000u);
    EXPECT_EQ(image.getPixelAt(14, 24).getAlpha(), 0);

    ZGUIThumb* corner = b->ZgetThumb(Z_THUMB_TOP_LEFT);
    // The pointer moves from 4,4 to 9,7, an offset of 5,3. For the top left thumb this moves the
    // corner by 5,3 and changes the size by -5,-3. Only the new block's host may hear of it.
    corner->mouseDown(mouseEvent(*corner, {4, 4}, {4, 4}, left));
    corner->mouseDrag(mouseEvent(*corner, {9, 7}, {4, 4}, left));
    corner->mouseUp(mouseEvent(*corner, {9, 7}, {4, 4}, left));
    EXPECT_EQ(hostB.ZtakeLog(), "start; drag 5,3,-5,-3; end");
    EXPECT_EQ(hostA.ZtakeLog(), "");
}

TEST(ZGUISizableComponent, MousePressesSelectAndStartMoves)
{
    auto model = makeModel(0, 0, 50, 50);
    auto block = makeBlock(model.get());
    ztest::RecordingHost host;
    block->ZaddGUIComponentListener(&host);
    block->mouseDown(mouseEvent(*block, {5, 5}, {5, 5}, left));
    // Offsets are rounded here: 9.6 - 5 = 4.6 gives 5 and 2.2 - 5 = -2.8 gives -3. A plain move
    // leaves the size changes at 0, and the release adds only the end.
    block->mouseDrag(mouseEvent(*block, {9.6f, 2.2f}, {5, 5}, left));
    block->mouseUp(mouseEvent(*block, {9, 2}, {5, 5}, left));
    EXPECT_EQ(host.ZtakeLog(), "select; start; drag 5,-3,0,0; end");
    // With Ctrl the press toggles the selection and still starts a move; the right press further
    // down selects without starting one.
    block->mouseDown(mouseEvent(*block, {5, 5}, {5, 5}, ctrlLeft));
    EXPECT_EQ(host.ZtakeLog(), "toggle; start");
    // A right click on a block with no popup items selects it and shows nothing.
    block->mouseDown(mouseEvent(*block, {5, 5}, {5, 5}, right));
    EXPECT_EQ(host.ZtakeLog(), "select");
    // JUCE returns true here if a menu was open, so false shows that none appeared.
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus());
}

TEST(ZGUISizableComponent, ASelectedBlockDrawsItsOutlineNotItsBorder)
{
    ZGUIConstant::ZinitializeConstant();
    auto model = makeModel(0, 0, 40, 30);
    model->borderColour = "blue";
    auto block = makeBlock(model.get());
    // The snapshot covers the block's local bounds, so the block must first have its 40 by 30 size
    // from the model.
    block->ZobtainSizePositionFromDataModel();
    juce::Image plain = block->createComponentSnapshot(block->getLocalBounds(), false);
    // The 1-pixel border straddles pixels 0 and 1.
    const juce::Colour border = plain.getPixelAt(1, 15);
    // The line covers this pixel only in part, so the alpha is just required to be above zero, and
    // blue may be off by 2 from rounding.
    EXPECT_GT(border.getAlpha(), 0);
    EXPECT_NEAR(border.getBlue(), 255, 2);
    EXPECT_EQ(border.getRed(), 0);
    EXPECT_EQ(plain.getPixelAt(20, 15).getAlpha(), 0); // no body: the base colour is transparent
    block->ZsetSelectState(true);
    juce::Image selected = block->createComponentSnapshot(block->getLocalBounds(), false);
    // The same pixel that showed the blue border now holds opaque orange, so the outline replaces
    // the border there.
    ztest::ZexpectPixel(selected, {1, 15}, juce::Colour(0xFFFFA500), 2, "ZGUISizableComponent-selected");
}

TEST(ZGUIDragableComponent, ControlModeOperatesEditModeEdits)
{
    auto model = makeModel(0, 0, 50, 50);
    struct Widget : ZGUIDragableComponent
    {
        using ZGUIDragableComponent::ZGUIDragableComponent;
        // The three overrides only note their call, which shows whether an event went to the
        // control or to editing.
        void zcontrolMouseDown(const juce::MouseEvent&) override { hooks.add("down"); }
        void zcontrolMosueDrag(const juce::MouseEvent&) override { hooks.add("drag"); }
        void zcontrolMouseUp(const juce::MouseEvent&) override { hooks.add("up"); }
        juce::StringArray hooks;
    } widget(model.get());
    widget.ZobjectInitialize();
    ztest::RecordingHost host;
    widget.ZaddGUIComponentListener(&host);

    // In control mode a plain left gesture goes to the three hooks, and the host hears only of the
    // focus, with no selection and no move.
    widget.ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, true);
    widget.mouseDown(mouseEvent(widget, {5, 5}, {5, 5}, left));
    widget.mouseDrag(mouseEvent(widget, {8, 5}, {5, 5}, left));
    widget.mouseUp(mouseEvent(widget, {8, 5}, {5, 5}, left));
    EXPECT_EQ(widget.hooks.joinIntoString(","), "down,drag,up");
    EXPECT_EQ(host.ZtakeLog(), "focus");
    // With the modifier held the press edits: toggle and start a move.
    widget.mouseDown(mouseEvent(widget, {5, 5}, {5, 5}, ctrlLeft));
    EXPECT_EQ(host.ZtakeLog(), "toggle; start");

    widget.ZsetGUIOperatingMode(Z_GUI_EDIT_MODE, true);
    // No new press is sent: this drag continues the move begun by the Ctrl press above, and 15 - 5
    // gives an offset of 10.
    widget.mouseDrag(mouseEvent(widget, {15, 5}, {5, 5}, left));
    EXPECT_EQ(host.ZtakeLog(), "drag 10,0,0,0");
}

TEST(ZGUINamedComponent, NameComesFromANamedModelOnly)
{
    ztest::LogCapture log(ZLOG_ERROR);
    ZNamedComponent named;
    named.ZobjectInitialize();
    named.name = "Mixer 1";
    ZGUINamedComponent block(&named);
    block.ZobjectInitialize();
    EXPECT_EQ(block.ZgetComponentName(), "Mixer 1");

    // A sizable model has no name to offer. The block then answers with an empty name and logs the
    // same message as for a null model.
    auto plain = makeModel(0, 0, 10, 10);
    ZGUINamedComponent unnamed(plain.get());
    unnamed.ZobjectInitialize();
    EXPECT_EQ(unnamed.ZgetComponentName(), "");
    EXPECT_TRUE(log.contains("ZGUINamedComponent::ZgetComponentName : Null data model"));
}

namespace
{
// A view of a sizable model with one row of each kind.
struct SheetView
{
    // May stay null; the tests use such a view to see what the rows do on their own.
    ZSizableComponent* model = nullptr;
    bool open = false;
    // `taken` counts edits accepted by the view's own entry 146, `takenByView` those accepted by
    // its row for 8, and `after` the runs of the step that follows an edit the model accepted.
    int taken = 0, takenByView = 0, after = 0;
};

// The numbers are property IDs. Entry 146 is shown and takes edits, 150 appears only while the
// view is open, and 7 hides an entry the model supplies. The check refuses values above 50 before
// the model is asked, and the row for 8 gets an edit only if the model has not taken it.
const ZViewRow<SheetView> c_sheetRows[] = {
    ZviewEntry<SheetView>(146, [](const SheetView&) { return juce::var("Open"); })
        .ZtakenBy(
            [](SheetView& view, const juce::var&, juce::String&)
            {
                ++view.taken;
                return true;
            }),
    ZviewEntry<SheetView>(150, [](const SheetView&) { return juce::var(7); })
        .ZreadOnlyBy(ZSheet::Designing)
        .ZonlyWhen([](const SheetView& view) { return view.open; }),
    ZviewHidden<SheetView>(7),
    ZcheckedFirst<SheetView>(20, 22,
                             [](const SheetView&, ZorvanPropertyID, const juce::var& value, juce::String&)
                             { return (int) value <= 50; }),
    ZviewTakes<SheetView>(8,
                          [](SheetView& view, const juce::var&, juce::String&)
                          {
                              ++view.takenByView;
                              return true;
                          }),
};
// Built from the rows above, so it must stay below them: objects like these are initialised in the
// order they are defined in a file.
const ZViewSheet<SheetView> c_viewSheet =
    ZViewSheet<SheetView>([](const SheetView& view) -> ZBaseObject* { return view.model; }, c_sheetRows)
        .Zafter([](SheetView& view, ZorvanPropertyID) { ++view.after; });
} // namespace

TEST(ZViewSheet, TheModelsEntriesComeFirstAndTheViewsRowsFollowInEveryState)
{
    auto model = makeModel(10, 20, 100, 40);
    for (const bool open : {false, true})
        for (int state = 0; state < 4; ++state)
        {
            // Bit 0 of `state` is editing and bit 1 is drag and drop, so 0 to 3 covers the four
            // combinations, each tried with the view closed and open.
            const bool editing = (state & 1) != 0, dragAndDrop = (state & 2) != 0;
            SCOPED_TRACE(juce::String(state) + (open ? " open" : ""));
            SheetView view{model.get(), open};
            // `modelOnly` is the yardstick: the model's own entries loaded with the same flags,
            // which the sheet must pass on with the same value and the same read-only state.
            ZPropertyDataList list, modelOnly;
            ASSERT_TRUE(ZloadViewSheet(view, list, editing, dragAndDrop, c_viewSheet));
            model->ZloadPropertyAttributes(modelOnly, editing, dragAndDrop);
            for (int p : {3, 4, 5, 6, 8, 22})
            {
                EXPECT_TRUE(list.propertyData[p].present) << p;
                EXPECT_EQ(list.propertyData[p].readOnly, modelOnly.propertyData[p].readOnly) << p;
                EXPECT_EQ(list.propertyData[p].value, modelOnly.propertyData[p].value) << p;
            }
            // The model does supply entry 7, so its absence from `list` is the work of the hiding
            // row.
            EXPECT_TRUE(modelOnly.propertyData[7].present);
            EXPECT_FALSE(list.propertyData[7].present);
            EXPECT_TRUE(list.propertyData[146].present);
            EXPECT_FALSE(list.propertyData[146].readOnly);
            EXPECT_EQ(list.propertyData[146].value.toString(), "Open");
            EXPECT_EQ(list.propertyData[150].present, open);
            if (open)
            {
                // Entry 150 can be edited only when editing and drag and drop are both on, in one
                // of the four states.
                EXPECT_EQ(list.propertyData[150].readOnly, !(editing && dragAndDrop));
            }
        }
    // Without a model only the view's rows show.
    SheetView orphan;
    ZPropertyDataList list;
    ASSERT_TRUE(ZloadViewSheet(orphan, list, true, true, c_viewSheet));
    EXPECT_TRUE(list.propertyData[146].present);
    EXPECT_FALSE(list.propertyData[5].present);
}

TEST(ZViewSheet, AnEditIsCheckedThenTakenByTheModelThenByTheViewsRow)
{
    auto model = makeModel(10, 20, 100, 40);
    SheetView view{model.get()};
    struct Case
    {
        int property;
        juce::var value;
        bool accepted;
        int fontSize;
        const char* border;
        int taken, takenByView, after;
    };
    // In order, on one view: each line's figures are the totals after its edit.
    const Case cases[] = {
        {22, 20, true, 20, "", 0, 0, 1},      // the model takes it, the after step runs
        {22, 90, false, 20, "", 0, 0, 1},     // the check refuses it before the model sees it
        {8, "Red", true, 20, "Red", 0, 0, 2}, // the model takes it: the view's row for it does not run
        {146, 1, true, 20, "Red", 1, 0, 2},   // the view's own entry takes it
        {160, 1, false, 20, "Red", 1, 0, 2},  // no one takes it
    };
    // Starts the border empty, because the first two cases expect it to be untouched.
    model->borderColour = "";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.property) + " = " + c.value.toString());
        juce::var value = c.value;
        // Property 22 ends up in the model's `fontSize` and property 8 in its `borderColour`, so a
        // refused edit shows as an unchanged field.
        EXPECT_EQ(ZupdateViewSheet(view, (ZorvanPropertyID) c.property, value, c_viewSheet), c.accepted);
        EXPECT_EQ((int) model->fontSize, c.fontSize);
        EXPECT_EQ(model->borderColour, juce::String(c.border));
        EXPECT_EQ(view.taken, c.taken);
        EXPECT_EQ(view.takenByView, c.takenByView);
        // The step runs only for edits the model took: the accepted edit of 146 leaves the count
        // at 2.
        EXPECT_EQ(view.after, c.after);
    }
    // Without a model the view's rows still take their edits, and its checks still refuse.
    SheetView orphan;
    juce::var colour("Blue"), large(90), small(20);
    EXPECT_TRUE(ZupdateViewSheet(orphan, (ZorvanPropertyID) 8, colour, c_viewSheet));
    EXPECT_EQ(orphan.takenByView, 1);
    // Both edits of 22 fail for different reasons: 90 is stopped by the check, while 20 passes it
    // but finds no model and no row to take it.
    EXPECT_FALSE(ZupdateViewSheet(orphan, (ZorvanPropertyID) 22, large, c_viewSheet));
    EXPECT_FALSE(ZupdateViewSheet(orphan, (ZorvanPropertyID) 22, small, c_viewSheet));
    // The edit of 8 was accepted by the view's row and not by a model, so the after step has not
    // run.
    EXPECT_EQ(orphan.after, 0);
}
