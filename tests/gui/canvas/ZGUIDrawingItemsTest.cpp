// The drawing items of a control page: shape geometry by tables, covers across modes and
// selections, the editing popup's rules, the picture chain (one name resolution for every item,
// pictures shared by content and bounded before decoding), page buttons and the web-browser row.
#include "ZTestSupport.h"
#include "core/ZSystemSetting.h"
#include "gui/canvas/ZDrawingItemGeometry.h"
#include "gui/canvas/ZGUIDrawingButtons.h"
#include "gui/canvas/ZGUIDrawingItems.h"
#include "gui/foundation/ZPictureSource.h"
#include "gui/panels/ZControlDisplay.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "model/drawing/ZDrawingWebBrowserComponent.h"

#include "../foundation/ZGUIFoundationTestSupport.h"
#include "ZDrawingItemTestSupport.h"
#include "gui/harness/ZGuiHarness.h"

namespace geo = ZDrawingItemGeometry;

namespace
{
// A twin made by the object factory from its model's GUI object ID, as a host makes it.
template <class Twin>
std::unique_ptr<Twin> ztwinOf(ZComponent& model)
{
    // The raw pointer stays owned by made until the cast succeeds, and only then is it released to
    // the returned pointer. An object of another class is therefore deleted here and the caller
    // gets null, so tests that could meet that case check with ASSERT_NE first.
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(model.guiObjectID, nullptr, &model));
    auto* twin = dynamic_cast<Twin*>(made.get());
    if (twin != nullptr)
        made.release();
    return std::unique_ptr<Twin>(twin);
}

// A page button host that writes each request into one shared log in order of arrival. One Display
// can serve several buttons, and the joined log then shows which of them sent something, and how
// often.
struct Display : ZGUIDrawingPageButtonListener
{
    void ZpageButtonPressedHandler(const juce::String& page) override { log.add("page " + page); }
    void ZpageLogoutPressedHandler() override { log.add("page logout"); }
    void ZpanelLogoutPressedHandler() override { log.add("panel logout"); }
    juce::StringArray log;
};

// A plain event at (5, 5) of the component, with no modifier keys and a click count of one. It is
// handed straight to the mouse handlers, so the button tests need neither a window nor a real
// pointer.
juce::MouseEvent zmouse(juce::Component& c)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {5.0f, 5.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(),
                            {5.0f, 5.0f}, juce::Time::getCurrentTime(), 1, false);
}
} // namespace

// Table test of the pure hit rules, with no component involved. Each row gives the item's size,
// the stroke thickness and a point in the item's own coordinates, and the cases sit in pairs on
// both sides of a limit so that an off-by-one shows.
TEST(ZDrawingItemGeometryTest, ShapeStrokesCatchTheMouseWithinThicknessPlusThree)
{
    struct Case
    {
        const char* what;
        int w, h, t, x, y;
        bool hit;
    };
    // The ellipse's limit is strict on the outside: at x = 0 the distance from the centre is 50,
    // equal to the radius, and misses, while x = 2 hits.
    const Case ellipses[] = {
        {"centre of an unfilled ellipse", 100, 50, 1, 50, 25, false},
        {"on the outline: d equals r", 100, 50, 1, 0, 25, false},
        {"just inside the outline", 100, 50, 1, 2, 25, true},
        {"inner edge of the band", 100, 50, 1, 21, 25, false},
        {"tall ellipse, near the top", 50, 100, 2, 25, 2, true},
    };
    for (const auto& c : ellipses)
        EXPECT_EQ(geo::ZellipseStrokeHit(c.w, c.h, c.t, c.x, c.y), c.hit) << c.what;
    // With thickness 2 the band is 2 + 3 = 5 and its limit counts as inside: y = 5 still hits at
    // the top, and on the right x = 95, which is 100 - 5, hits while 94 misses. A point outside
    // the item misses even when it is near an edge.
    const Case rectangles[] = {
        {"left band", 100, 100, 2, 4, 50, true},  {"middle", 100, 100, 2, 50, 50, false},
        {"right band", 100, 100, 2, 95, 50, true}, {"just left of the right band", 100, 100, 2, 94, 50, false},
        {"top band", 100, 100, 2, 50, 5, true},    {"left of the item", 100, 100, 2, -1, 50, false},
    };
    for (const auto& c : rectangles)
        EXPECT_EQ(geo::ZrectangleStrokeHit(c.w, c.h, c.t, c.x, c.y), c.hit) << c.what;

    struct LineCase
    {
        int type, w, h, t, x, y;
        bool hit;
    };
    // Here the limit is strict. Type 1 runs across the middle at y = 10, and with thickness 1 the
    // reach is 4, so 7 and 13 hit (distance 3) while 6 and 14 miss (distance 4). Type 7 is the
    // same rule on its side, around x = 10. Type 9 passes near the bottom left corner and not the
    // top left. Types 0 and 17 have no stroke and hit everywhere.
    const LineCase lines[] = {
        {1, 60, 20, 1, 30, 10, true},  {1, 60, 20, 1, 30, 7, true},  {1, 60, 20, 1, 30, 13, true},
        {1, 60, 20, 1, 30, 6, false},  {1, 60, 20, 1, 30, 14, false}, {7, 20, 60, 1, 13, 30, true},
        {7, 20, 60, 1, 14, 30, false}, {9, 60, 60, 1, 10, 50, true},  {9, 60, 60, 1, 10, 10, false},
        {14, 60, 60, 1, 30, 30, true}, {14, 60, 60, 1, 30, 50, false}, {0, 60, 20, 1, 1, 1, true},
        {17, 60, 20, 1, 59, 0, true},
    };
    for (const auto& c : lines)
        EXPECT_EQ(geo::ZlineStrokeHit(c.type, c.w, c.h, c.t, c.x, c.y), c.hit)
            << "type " << c.type << " at " << c.x << "," << c.y;

    // Thicknesses from a file cannot overflow the sums.
    EXPECT_TRUE(geo::ZrectangleStrokeHit(100, 100, std::numeric_limits<int>::max(), 50, 50));
    // Adding 3 to the largest int would overflow, which is undefined for signed numbers. A huge
    // thickness has to act as a band covering the whole shape, so even the centre hits. The
    // smallest int leaves no band, so the point (2, 25), a hit at thickness 1, misses.
    EXPECT_TRUE(geo::ZellipseStrokeHit(100, 50, std::numeric_limits<int>::max(), 50, 25));
    EXPECT_FALSE(geo::ZellipseStrokeHit(100, 50, std::numeric_limits<int>::min(), 2, 25));
    EXPECT_TRUE(geo::ZlineStrokeHit(1, 60, 20, std::numeric_limits<int>::max(), 0, 0));

    // The rule of the three shapes: nothing in control mode, whatever else holds.
    EXPECT_FALSE(geo::ZshapeHit(true, true, true, true));
    // The first argument stands for control mode and overrules the rest. Outside it, the second or
    // the third argument alone is enough for a hit.
    EXPECT_TRUE(geo::ZshapeHit(false, true, false, false));
    EXPECT_TRUE(geo::ZshapeHit(false, false, true, false));
    EXPECT_FALSE(geo::ZshapeHit(false, false, false, false));
}

// Table test of the drawing measures: where outlines, arrowheads, strokes, label text and the web
// buttons go for a given size. Expected values are written out as numbers so that a changed
// rounding is noticed.
TEST(ZDrawingItemGeometryTest, OutlinesArrowheadsLabelsAndTheWebButtonRow)
{
    // The outline is moved in by half the thickness in whole pixels, but at least 1, and shrinks
    // by the full thickness. Thickness 1 gives offset 1 and 99 x 49, thickness 3 still gives
    // offset 1 with 97 x 47, and thickness 4 gives offset 2 with 96 x 46.
    EXPECT_EQ(geo::ZellipseOutline(100, 50, 1), juce::Rectangle<int>(1, 1, 99, 49));
    EXPECT_EQ(geo::ZellipseOutline(100, 50, 3), juce::Rectangle<int>(1, 1, 97, 47));
    EXPECT_EQ(geo::ZellipseOutline(100, 50, 4), juce::Rectangle<int>(2, 2, 96, 46));
    // The head is twice the thickness wide but never under 10, and twice as long as it is wide.
    // Thickness 4 would give 8 and is raised to 10, 5 gives exactly 10 and length 20, and 6 gives
    // 12 and 24.
    EXPECT_EQ(geo::ZarrowHead(4).width, 10);
    EXPECT_EQ(geo::ZarrowHead(5).length, 20);
    EXPECT_EQ(geo::ZarrowHead(5).width, 10);
    EXPECT_EQ(geo::ZarrowHead(6).width, 12);
    EXPECT_EQ(geo::ZarrowHead(6).length, 24);
    // The thickness used for drawing is held between 0 and the longer side, so a negative value
    // becomes 0 and a huge one becomes 60 for a 60 x 20 item.
    EXPECT_EQ(geo::ZdrawnThickness(-4, 60, 20), 0);
    EXPECT_EQ(geo::ZdrawnThickness(1 << 30, 60, 20), 60);

    struct StrokeCase
    {
        int type, count;
        juce::Line<float> first;
        bool arrow;
    };
    // The odd size 61 x 21 tells whole-pixel middles from exact ones: a single stroke of type 1
    // lies at y = 10, while a two-stroke type such as 8 starts at 10.5. Types with an arrow at
    // both ends are two strokes that start in the middle and point outwards, since a stroke
    // carries one arrow at its end. Types 0 and 17 give no stroke.
    const StrokeCase strokes[] = {
        {1, 1, {0, 10, 61, 10}, false}, {3, 1, {61, 10, 0, 10}, true}, {4, 2, {30.5f, 10, 61, 10}, true},
        {6, 1, {30, 21, 30, 0}, true},  {8, 2, {30, 10.5f, 30, 0}, true}, {12, 2, {30.5f, 10.5f, 61, 0}, true},
        {15, 1, {61, 21, 0, 0}, true},  {0, 0, {}, false},                {17, 0, {}, false},
    };
    for (const auto& c : strokes)
    {
        // Two entries are the most that a type in the table fills, and the return value says how
        // many were written. Entries past that count must not be read, hence the check on the
        // count below.
        geo::ZLineStroke out[2];
        ASSERT_EQ(geo::ZlineStrokes(c.type, 61, 21, out), c.count) << c.type;
        if (c.count > 0)
        {
            EXPECT_EQ(out[0].line.getStart(), c.first.getStart()) << c.type;
            EXPECT_EQ(out[0].line.getEnd(), c.first.getEnd()) << c.type;
            EXPECT_EQ(out[0].arrow, c.arrow) << c.type;
        }
    }

    // The flag is true for a label without a visible border, whose text takes the whole item. With
    // a border the text is moved in by 2 on each side: 60 - 4 = 56 and 20 - 4 = 16.
    EXPECT_EQ(geo::ZlabelBounds(60, 20, true), juce::Rectangle<int>(0, 0, 60, 20));
    EXPECT_EQ(geo::ZlabelBounds(60, 20, false), juce::Rectangle<int>(2, 2, 56, 16));

    struct RowCase
    {
        int w, h, m, firstX, step, y;
    };
    // Buttons are 25 wide and normally 45 apart. At 300 wide, four of them start at 68, 113, 158
    // and 203. At 100 wide the step falls to 25, so they touch and the last ends at 100. At 150
    // the step is 40 and the last ends at 145. The row's top is the height less 29, which leaves 4
    // below a button 25 high.
    const RowCase rows[] = {
        {300, 200, 4, 68, 45, 171}, // centred
        {100, 200, 4, 0, 25, 171},  // too narrow: side by side
        {150, 200, 4, 0, 40, 171},  // too narrow, spread over the width
        {300, 200, 1, 135, 45, 171}, // the Home button alone
        {40, 60, 1, 5, 45, 31},
    };
    for (const auto& c : rows)
    {
        const auto row = geo::ZwebButtonRow(c.w, c.h, c.m);
        EXPECT_EQ(row.firstX, c.firstX) << c.w << " wide, " << c.m;
        EXPECT_EQ(row.step, c.step) << c.w << " wide, " << c.m;
        EXPECT_EQ(row.y, c.y) << c.w << " wide, " << c.m;
    }
}

// Runs the same life cycle over all nine kinds of item: edit cover made, hidden and shown again,
// then the selection cover, then a resize. Both covers are made once and afterwards only hidden or
// shown, which the pointer comparisons check.
TEST(ZGUIDrawingComponentTest, EveryItemHasItsTwinUnderItsIDAndKeepsOneCoverOfEachKind)
{
    std::vector<std::unique_ptr<ZComponent>> models;
    models.push_back(zmodel<ZDrawingEllipseComponent>(0, 0, 60, 40));
    models.push_back(zmodel<ZDrawingRectangleComponent>(0, 0, 60, 60));
    models.push_back(zmodel<ZDrawingLineComponent>(0, 0, 60, 20));
    models.push_back(zmodel<ZDrawingLabelComponent>(0, 0, 60, 20));
    models.push_back(zmodel<ZDrawingImageComponent>(0, 0, 60, 60));
    models.push_back(zmodel<ZDrawingPageButtonComponent>(0, 0, 80, 40));
    models.push_back(zmodel<ZDrawingPageLogoutButtonComponent>(0, 0, 80, 40));
    models.push_back(zmodel<ZDrawingPanelLogoutButtonComponent>(0, 0, 80, 40));
    models.push_back(zmodel<ZDrawingWebBrowserComponent>(0, 0, 300, 200));
    // The names follow the order in which the models were added, as does the passive flag in the
    // loop: the first five items are the inactive ones, the four after them are active. A new item
    // has to be put in the matching place in both lists.
    const char* classes[] = {"Ellipse", "Rectangle", "Line", "Label", "Image", "PageButton", "PageLogout", "PanelLogout",
                             "WebBrowser"};
    for (size_t i = 0; i < models.size(); ++i)
    {
        SCOPED_TRACE(classes[i]);
        auto twin = ztwinOf<ZGUIDrawingComponent>(*models[i]);
        ASSERT_NE(twin, nullptr);
        const bool passive = i < 5;
        EXPECT_EQ(dynamic_cast<ZGUIDrawingInactiveComponent*>(twin.get()) != nullptr, passive);
        EXPECT_EQ(twin->minimumWidth, 10);
        EXPECT_EQ(twin->maximumWidth, 2000);

        twin->ZinstantiateGUIChildObject();
        auto* edit = twin->ZgetEditCover();
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(twin->ZisCoverShown(edit));
        EXPECT_EQ(edit->thumbType, Z_CONTROL_THUMB_EDITING);
        EXPECT_EQ(edit->getBounds(), twin->getLocalBounds());

        // Leaving edit mode only hides the cover. The pointer taken above stays valid, and the
        // next change to edit mode must bring back that object instead of stacking a second one.
        twin->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
        EXPECT_FALSE(twin->ZisCoverShown(edit));
        twin->ZsetGUIOperatingMode(Z_GUI_EDIT_MODE, true);
        EXPECT_EQ(twin->ZgetEditCover(), edit) << "the same cover comes back";
        EXPECT_TRUE(twin->ZisCoverShown(edit));
        // The framework paints children in order, so the last child is the one in front.
        EXPECT_EQ(twin->getChildren().getLast(), edit) << "in front";

        // The same mode again leaves the drag-and-drop flag as it was.
        twin->ZsetGUIOperatingMode(Z_GUI_EDIT_MODE, false);
        EXPECT_TRUE(twin->ZgetDragAndDropSupport());

        twin->ZsetSelectState(true);
        auto* selection = twin->ZgetSelectionCover();
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->thumbType, Z_CONTROL_THUMB_SELECTED);
        EXPECT_EQ(twin->getChildren().getLast(), selection);
        // The edit cover is put in front by hand so that the second selection has something to
        // disturb. The twin is already selected, so the call must change nothing and leave the
        // edit cover last.
        edit->toFront(false);
        twin->ZsetSelectState(true);
        EXPECT_EQ(twin->getChildren().getLast(), edit) << "selecting again brings nothing forward";
        twin->ZsetSelectState(false);
        EXPECT_FALSE(twin->ZisCoverShown(selection));
        // Deselecting keeps the hidden cover for the next selection.
        EXPECT_EQ(twin->ZgetSelectionCover(), selection);

        // Both covers have to follow the item's size. The selection cover follows even though it
        // is hidden at this point, or it would come back with the old size.
        twin->setSize(120, 90);
        EXPECT_EQ(edit->getBounds(), juce::Rectangle<int>(0, 0, 120, 90));
        EXPECT_EQ(selection->width, 120);
    }

    // No drawing model: no cover, bounds untouched, no editing items.
    ZSizableComponent plain;
    // The plain model has a size but is not a drawing item, so the twin has no data to work from.
    // Each call must then do nothing instead of failing, and the popup is still reported as
    // prepared although it is empty.
    ZGUIDrawingComponent stray(&plain);
    stray.setBounds(3, 4, 50, 50);
    stray.ZinstantiateGUIChildObject();
    EXPECT_EQ(stray.ZgetEditCover(), nullptr);
    EXPECT_EQ(stray.getBounds(), juce::Rectangle<int>(3, 4, 50, 50));
    juce::PopupMenu menu;
    EXPECT_TRUE(stray.ZpreparePopup(&menu));
    EXPECT_EQ(menu.getNumItems(), 0);
    // Deselecting an item that was never selected must not create a cover just to hide it.
    stray.ZsetSelectState(false);
    EXPECT_EQ(stray.ZgetSelectionCover(), nullptr);
}

// The popup offers its editing items only when three conditions hold together: edit mode, drag and
// drop on, and a model that is not marked non-editable. The first case meets them all and each
// later case breaks exactly one.
TEST(ZGUIDrawingComponentTest, EditingItemsOnlyForEditableItemsInEditModeWithDragAndDrop)
{
    auto model = zmodel<ZDrawingRectangleComponent>(0, 0, 60, 60);
    struct Case
    {
        ZorvanGUIOperatingMode mode;
        bool dragAndDrop, nonEditable;
        int items;
    };
    for (const Case& c : {Case{Z_GUI_EDIT_MODE, true, false, 4}, Case{Z_GUI_CONTROL_MODE, true, false, 0},
                          Case{Z_GUI_EDIT_MODE, false, false, 0}, Case{Z_GUI_EDIT_MODE, true, true, 0}})
    {
        model->nonEditable = c.nonEditable;
        auto twin = ztwinOf<ZGUIDrawingComponent>(*model);
        // Setting the mode a twin already has leaves its drag-and-drop flag alone, so the twin is
        // first put into the opposite mode. The next call is then a real change and the flag of
        // the case takes effect. Without this step the case with the flag off could keep an
        // earlier value and show four items.
        twin->ZsetGUIOperatingMode(c.mode == Z_GUI_EDIT_MODE ? Z_GUI_CONTROL_MODE : Z_GUI_EDIT_MODE, false);
        twin->ZsetGUIOperatingMode(c.mode, c.dragAndDrop);
        juce::PopupMenu menu;
        EXPECT_TRUE(twin->ZpreparePopup(&menu));
        // The framework leaves separators out of this count, so the full menu counts 4 although
        // the iterator below meets five entries.
        EXPECT_EQ(menu.getNumItems(), c.items) << c.mode << c.dragAndDrop << c.nonEditable;
        if (c.items == 0)
            continue;
        juce::StringArray ids;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            ids.add(it.getItem().isSeparator ? "-" : juce::String(it.getItem().itemID));
        // The leading separator shows only after items a subclass put first.
        EXPECT_EQ(ids.joinIntoString(" "), "41 40 - 42 43");
    }

    // Requests go to every host, last first; none without hosts.
    model->nonEditable = false;
    auto twin = ztwinOf<ZGUIDrawingComponent>(*model);
    // No host is registered yet. The known requests and the unknown ID 77 must all simply return,
    // and the check is that nothing fails.
    for (int id : {40, 41, 42, 43, 77})
        twin->ZperformPopupAction(id);
    // Each host keeps its own log and puts its name before each entry. The two logs compared below
    // show that both hosts got all four requests, and which ID leads to which: 41 copy, 40 delete,
    // 42 to the top, 43 to the back.
    struct Host : ztest::RecordingHost
    {
        void ZguiComponentCopyRequestHandler() override { log.add(name + " copy"); }
        void ZguiComponentDeleteRequestHandler() override { log.add(name + " delete"); }
        void ZguiComponentMoveToTopRequestHandler() override { log.add(name + " top"); }
        void ZguiComponentMoveToBackRequestHandler() override { log.add(name + " back"); }
        juce::String name;
    } a, b;
    a.name = "a";
    b.name = "b";
    twin->ZaddGUIComponentListener(&a);
    twin->ZaddGUIComponentListener(&b);
    for (int id : {41, 40, 42, 43})
        twin->ZperformPopupAction(id);
    EXPECT_EQ(a.ZtakeLog(), "a copy; a delete; a top; a back");
    EXPECT_EQ(b.ZtakeLog(), "b copy; b delete; b top; b back");
}

// Follows a shape from its model through the twin to the hit test and the painting, where the
// geometry tests above call the rules directly.
TEST(ZGUIDrawingComponentTest, ShapesFollowTheirModelsAndRefuseTheMouseInControlMode)
{
    auto ellipse = zmodel<ZDrawingEllipseComponent>(0, 0, 100, 50);
    ellipse->lineThickness = 1;
    auto twin = ztwinOf<ZGUIDrawingEllipseComponent>(*ellipse);
    twin->ZinstantiateGUIChildObject();
    EXPECT_FALSE(twin->hitTest(50, 25));
    EXPECT_TRUE(twin->hitTest(2, 25));
    // The centre of an unfilled ellipse misses. Once the twin has read the fill flag from the
    // model, the same point hits.
    ellipse->fillArea = true;
    twin->ZobtainDataFromModel();
    EXPECT_TRUE(twin->hitTest(50, 25));
    twin->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
    // Selecting the twin shows that control mode comes first: (2, 25) hit the stroke before and
    // now misses, although the shape is filled and selected.
    twin->ZsetSelectState(true);
    EXPECT_FALSE(twin->hitTest(2, 25));

    auto line = zmodel<ZDrawingLineComponent>(0, 0, 60, 20);
    line->lineType = 17;
    line->lineThickness = 6;
    auto lineTwin = ztwinOf<ZGUIDrawingLineComponent>(*line);
    lineTwin->ZinstantiateGUIChildObject();
    EXPECT_EQ(lineTwin->lineThickness, 6);
    EXPECT_TRUE(lineTwin->hitTest(1, 1)) << "an unknown type hits everywhere";
    // Nothing is painted for it.
    juce::Image image(juce::Image::ARGB, 60, 20, true);
    {
        // The graphics object lives in its own block so that painting is finished before the
        // pixels are read. The image starts out fully transparent, so any pixel with alpha would
        // come from paint.
        juce::Graphics g(image);
        lineTwin->paint(g);
    }
    EXPECT_EQ(ztest::ZcountPixels(image, image.getBounds(), [](juce::Colour c) { return c.getAlpha() != 0; }), 0);
}

// Text moves in two directions here: a refresh copies it from the model to the label, and a
// committed edit goes from the label to the model. A refresh must not look like an edit, or
// loading a page would write to its models.
TEST(ZGUIDrawingComponentTest, LabelShowsTheModelTextWithoutWritingItBack)
{
    auto model = zmodel<ZDrawingLabelComponent>(0, 0, 60, 20);
    model->labelText = "Lobby";
    model->fontSize = 15;
    model->fillColour = "red";
    model->borderColour = "transparentBlack";
    model->textColour = "white";
    auto twin = ztwinOf<ZGUIDrawingLabelComponent>(*model);
    int writes = 0;
    // Set before the child objects are made, so that the very first load is counted as well as the
    // later refresh.
    twin->ZgetTextLabel().onTextChange = [&] { ++writes; };
    twin->ZinstantiateGUIChildObject();
    EXPECT_EQ(twin->ZgetTextLabel().getText(), "Lobby");
    EXPECT_EQ(twin->ZgetTextLabel().getBounds(), juce::Rectangle<int>(0, 0, 60, 20));
    EXPECT_EQ(twin->ZgetTextLabel().getJustificationType(), juce::Justification::centred);
    EXPECT_EQ(twin->ZgetTextLabel().findColour(juce::Label::backgroundColourId), juce::Colours::red);
    model->borderColour = "blue";
    model->labelText = "Hall";
    twin->ZobtainDataFromModel();
    // The border was transparent before and the text filled the item. With a blue border it is
    // moved in by 2 on each side, the same rule as in the geometry test.
    EXPECT_EQ(twin->ZgetTextLabel().getBounds(), juce::Rectangle<int>(2, 2, 56, 16));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(model->labelText, "Hall");

    // A committed edit is written as the label-text property; a model of another kind keeps it.
    twin->ZgetTextLabel().setText("Foyer", juce::dontSendNotification);
    twin->labelTextChanged(&twin->ZgetTextLabel());
    EXPECT_EQ(model->labelText, "Foyer");
    // A call without a label must leave the model's text alone.
    twin->labelTextChanged(nullptr);
    EXPECT_EQ(model->labelText, "Foyer");
}

// Files of the same name but different colour lie in the data folder and in the working folder, so
// the bytes that come back prove which one was read.
TEST(ZPictureSourceTest, NamesResolveAbsoluteThenDataFolderThenResourceAndNeverTheWorkingFolder)
{
    DataFolder data;
    ztest::TempFolder elsewhere;
    const auto red = zpng(juce::Colours::red);
    const auto blue = zpng(juce::Colours::blue);
    ASSERT_TRUE(data.folder.file("pic.png").replaceWithData(blue.getData(), blue.getSize()));
    ASSERT_TRUE(elsewhere.file("pic.png").replaceWithData(red.getData(), red.getSize()));
    const juce::File savedCwd = juce::File::getCurrentWorkingDirectory();
    // The working folder belongs to the whole process and is put back at the end, before the
    // temporary folder is removed. Between these two points only EXPECT checks are used: a failing
    // ASSERT would return early and leave later tests in the wrong folder.
    elsewhere.dir.setAsCurrentWorkingDirectory();

    // Makes a loader that fills the given block, which it holds by reference, so the block must
    // outlive the loader. The error text is dropped because only the source and the bytes matter
    // here.
    const auto load = [](juce::MemoryBlock& bytes)
    {
        return [&bytes](const juce::String& path)
        {
            juce::String error;
            return ZDrawingImageComponent::ZloadImageFile(path, bytes, error);
        };
    };
    struct Case
    {
        juce::String name;
        ZPictureSource::ZFrom from;
        const juce::MemoryBlock* expected;
    };
    // A null expected block means that only the source is compared. BlankImage.png is in neither
    // folder and so falls through to the built-in resource. The last name leads to a file that
    // does exist, so a result of none shows that the path was refused and not merely missing.
    const Case cases[] = {
        {elsewhere.file("pic.png").getFullPathName(), ZPictureSource::ZFrom::file, &red},
        {"pic.png", ZPictureSource::ZFrom::dataFolder, &blue}, // not the working folder's red one
        {"BlankImage.png", ZPictureSource::ZFrom::resource, nullptr},
        {"missing.png", ZPictureSource::ZFrom::none, nullptr},
        {"", ZPictureSource::ZFrom::none, nullptr},
        // A bare name climbing out of the data folder reads nothing there.
        {elsewhere.file("pic.png").getRelativePathFrom(juce::File(ZSystemSetting::C_Singleton.dataFolder)),
         ZPictureSource::ZFrom::none, nullptr},
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock bytes;
        EXPECT_EQ(ZPictureSource::ZloadNamed(c.name, load(bytes), bytes), c.from) << c.name;
        if (c.expected != nullptr)
        {
            EXPECT_EQ(bytes, *c.expected) << c.name;
        }
    }
    // With no data folder a relative name finds no file at all.
    juce::MemoryBlock bytes;
    EXPECT_EQ(ZPictureSource::ZloadNamed("pic.png", "", load(bytes), bytes), ZPictureSource::ZFrom::none);
    savedCwd.setAsCurrentWorkingDirectory();
}

// Checks sharing and the limits through the decode counter. The counter keeps running across
// tests, so only differences are compared.
TEST(ZPictureSourceTest, PicturesAreSharedByContentAndBoundedBeforeDecoding)
{
    const auto green = zpng(juce::Colours::green, 5, 5);
    juce::MemoryBlock copy(green.getData(), green.getSize());
    // The framework's cache keeps a picture for a while after its last use: an earlier run's.
    juce::ImageCache::releaseUnusedImages();
    const auto before = ZPictureSource::ZdecodeCount();
    auto first = ZPictureSource::Zdecode(green.getData(), green.getSize(), ZPictureSource::C_maxItemSide, true);
    auto second = ZPictureSource::Zdecode(copy.getData(), copy.getSize(), ZPictureSource::C_maxItemSide, true);
    ASSERT_TRUE(first.isValid());
    // Comparing two images asks whether they share the same pixel data, not whether they look
    // alike. The second block has equal bytes at another address, so the match must have been made
    // by content.
    EXPECT_TRUE(first == second);
    EXPECT_EQ(ZPictureSource::ZdecodeCount() - before, 1);

    // A header announcing 4,097 pixels a side is refused without decoding; 4,096 passes the check.
    for (const auto side : {4097u, 4096u})
    {
        // Bytes 16 to 19 of a PNG hold the width, highest byte first, so 4,097 is written as 0, 0,
        // 16, 1. The height stays 5, which shows that one side over the limit is enough.
        juce::MemoryBlock patched(green);
        auto* b = static_cast<juce::uint8*>(patched.getData());
        b[16] = (juce::uint8) (side >> 24);
        b[17] = (juce::uint8) (side >> 16);
        b[18] = (juce::uint8) (side >> 8);
        b[19] = (juce::uint8) side;
        const auto count = ZPictureSource::ZdecodeCount();
        // Both sizes end without a picture, because the changed header no longer fits its checksum
        // and data. Only the counter tells them apart: 4,097 never reaches the decoder, 4,096
        // reaches it once.
        EXPECT_FALSE(ZPictureSource::Zdecode(patched.getData(), patched.getSize(), 4096, false).isValid());
        EXPECT_EQ(ZPictureSource::ZdecodeCount() - count, side > 4096 ? 0 : 1) << side;
    }
    // One byte over the limit, with a complete picture at the front and zeros behind it. The
    // refusal therefore comes from the length and not from bad content.
    juce::MemoryBlock tooLarge(ZPictureSource::C_maxBytes + 1, true);
    tooLarge.copyFrom(green.getData(), 0, green.getSize());
    EXPECT_FALSE(ZPictureSource::Zdecode(tooLarge.getData(), tooLarge.getSize(), 4096, false).isValid());
}

// Walks one image item through its states. The imageChanged flag says that the name has still to
// be looked up; a successful load stores the bytes in the model and clears it, and later refreshes
// use those bytes.
TEST(ZGUIDrawingComponentTest, ImageItemsLoadTheirNamedPictureOnceAndShowTheBlankOtherwise)
{
    DataFolder data;
    const auto red = zpng(juce::Colours::red);
    ASSERT_TRUE(data.folder.file("red.png").replaceWithData(red.getData(), red.getSize()));
    const auto blank = ZPictureSource::ZblankImage();
    ASSERT_TRUE(blank.isValid());

    auto model = zmodel<ZDrawingImageComponent>(0, 0, 60, 60);
    auto twin = ztwinOf<ZGUIDrawingImageComponent>(*model);
    EXPECT_TRUE(twin->ZgetPicture() == blank) << "no name and no bytes";

    juce::var name("red.png");
    ASSERT_TRUE(model->ZsetProperty((ZorvanPropertyID) 31, name));
    EXPECT_TRUE(model->imageChanged);
    twin->ZinstantiateGUIChildObject();
    EXPECT_EQ(model->imageData, red) << "the data folder's file";
    EXPECT_FALSE(model->imageChanged);
    EXPECT_EQ(twin->ZgetPicture().getPixelAt(1, 1), juce::Colours::red);

    // The file goes: the bytes already held are shown again without the file.
    data.folder.file("red.png").deleteFile();
    twin->ZobtainDataFromModel();
    EXPECT_EQ(twin->ZgetPicture().getPixelAt(1, 1), juce::Colours::red);

    // A new name that finds nothing: the blank picture, and the flag stays for the next try.
    juce::var missing("gone.png");
    ASSERT_TRUE(model->ZsetProperty((ZorvanPropertyID) 31, missing));
    // The bytes of the red picture are still in the model, but they belong to the old name and
    // must not be shown for the new one.
    twin->ZobtainDataFromModel();
    EXPECT_TRUE(twin->ZgetPicture() == blank);
    EXPECT_TRUE(model->imageChanged);

    // Bytes that do not decode show no picture.
    model->imageData.replaceAll("not a picture", 13);
    // With the flag still set, the twin would look for gone.png again and show the blank. Clearing
    // it makes the twin decode the 13 bytes just stored, and the result is an invalid image, not
    // the blank one.
    model->imageChanged = false;
    twin->ZobtainDataFromModel();
    EXPECT_FALSE(twin->ZgetPicture().isValid());
}

// Presses and releases four buttons that share one host. Each may send only the request of its own
// kind, and only on the release.
TEST(ZGUIDrawingComponentTest, PageButtonsNotifyTheirHostsOnReleaseAndOnlyTheirOwnRequest)
{
    auto page = zmodel<ZDrawingPageButtonComponent>(0, 0, 80, 40);
    page->pageName = "Lobby";
    auto pageLogoutModel = zmodel<ZDrawingPageLogoutButtonComponent>(0, 0, 80, 40);
    auto panelLogoutModel = zmodel<ZDrawingPanelLogoutButtonComponent>(0, 0, 80, 40);

    auto button = ztwinOf<ZGUIDrawingPageButtonComponent>(*page);
    auto pageLogout = ztwinOf<ZGUIDrawingPageLogoutButtonComponent>(*pageLogoutModel);
    auto panelLogout = ztwinOf<ZGUIDrawingPanelLogoutButtonComponent>(*panelLogoutModel);
    ASSERT_NE(pageLogout, nullptr);
    ASSERT_NE(panelLogout, nullptr);
    // A page logout twin over a plain page-button model sends nothing.
    ZGUIDrawingPageLogoutButtonComponent mismatched(page.get());
    // This twin is constructed directly instead of through ztwinOf, so the test runs its
    // initialisation itself.
    mismatched.ZobjectInitialize();

    Display display;
    for (auto* b : {static_cast<ZGUIDrawingPageButtonComponent*>(button.get()),
                    static_cast<ZGUIDrawingPageButtonComponent*>(pageLogout.get()),
                    static_cast<ZGUIDrawingPageButtonComponent*>(panelLogout.get()),
                    static_cast<ZGUIDrawingPageButtonComponent*>(&mismatched)})
    {
        b->ZaddPageButtonListener(&display);
        // Adding the same host twice must register it once, or every release would be logged
        // twice.
        b->ZaddPageButtonListener(&display);
        EXPECT_EQ(b->ZgetPageButtonListeners().size(), 1);
        const int before = display.log.size();
        b->zcontrolMouseDown(zmouse(*b));
        EXPECT_TRUE(b->ZisPressed());
        EXPECT_EQ(display.log.size(), before) << "nothing on the press";
        b->zcontrolMouseUp(zmouse(*b));
        EXPECT_FALSE(b->ZisPressed());
    }
    // Four buttons were released but three entries are expected, since the mismatched twin adds
    // none.
    EXPECT_EQ(display.log.joinIntoString("|"), "page Lobby|page logout|panel logout");
}

// A button's type decides what it draws. The type and picture name are set through the model's
// properties, and the twin takes them over on the next refresh.
TEST(ZGUIDrawingComponentTest, ButtonTypeChangesAndPicturesOfPictureButtons)
{
    DataFolder data;
    const auto blue = zpng(juce::Colours::blue);
    ASSERT_TRUE(data.folder.file("b.png").replaceWithData(blue.getData(), blue.getSize()));
    auto model = zmodel<ZDrawingPageButtonComponent>(0, 0, 80, 40);
    auto twin = ztwinOf<ZGUIDrawingPageButtonComponent>(*model);
    EXPECT_EQ(twin->ZgetButtonType(), 1);
    juce::var type(2), picture("b.png");
    ASSERT_TRUE(model->ZsetProperty((ZorvanPropertyID) 85, type));
    ASSERT_TRUE(model->ZsetProperty((ZorvanPropertyID) 84, picture));
    twin->ZobtainDataFromModel();
    EXPECT_EQ(twin->ZgetButtonType(), 2);
    // Type 2 shows the named picture. It was read from this test's data folder, and the load has
    // cleared the flag.
    EXPECT_EQ(twin->ZgetPicture().getPixelAt(0, 0), juce::Colours::blue);
    EXPECT_FALSE(model->imageChanged);

    // Types 0 and 3 draw neither text nor picture; the pressed cover still shows.
    for (int other : {0, 3})
    {
        model->buttonType = other;
        model->label = "Go";
        twin->ZobtainDataFromModel();
        twin->setBounds(0, 0, 80, 40);
        juce::Image image(juce::Image::ARGB, 80, 40, true);
        {
            juce::Graphics g(image);
            twin->paint(g);
        }
        EXPECT_EQ(image.getPixelAt(40, 20).getAlpha(), 0) << other;
        // The same centre pixel was transparent a moment ago, so any alpha found after the press
        // comes from the pressed cover alone.
        twin->zcontrolMouseDown(zmouse(*twin));
        image.clear(image.getBounds());
        {
            juce::Graphics g(image);
            twin->paint(g);
        }
        EXPECT_NE(image.getPixelAt(40, 20).getAlpha(), 0) << other;
        // Released again so that the next type starts unpressed. Otherwise the cover would already
        // show in its first paint, where the pixel must be transparent.
        twin->zcontrolMouseUp(zmouse(*twin));
    }
}

// A button exists only while its flag is set in the model, and it gets a place only when the menu
// is on.
TEST(ZGUIDrawingComponentTest, WebBrowserButtonsFollowTheFlagsAndTheRow)
{
    auto model = zmodel<ZDrawingWebBrowserComponent>(0, 0, 300, 200);
    auto twin = ztwinOf<ZGUIDrawingWebBrowserComponent>(*model);
    twin->ZinstantiateGUIChildObject();
    EXPECT_EQ(twin->ZgetHomeButton(), nullptr);
    model->showMenu = model->showBack = model->showForward = model->showReload = true;
    twin->ZobtainDataFromModel();
    ASSERT_NE(twin->ZgetReloadButton(), nullptr);
    // The same numbers as the first row of the geometry table: four buttons at 300 x 200 start at
    // 68 and stand 45 apart, giving 113, 158 and 203.
    EXPECT_EQ(twin->ZgetHomeButton()->getBounds(), juce::Rectangle<int>(68, 171, 25, 25));
    EXPECT_EQ(twin->ZgetBackButton()->getX(), 113);
    EXPECT_EQ(twin->ZgetForwardButton()->getX(), 158);
    EXPECT_EQ(twin->ZgetReloadButton()->getX(), 203);

    // The menu off (the model switches the other three off with it): the row goes.
    juce::var off(false);
    // Switched off through the property and not the field, because it is the property that also
    // clears the other flags.
    ASSERT_TRUE(model->ZsetProperty((ZorvanPropertyID) 148, off));
    twin->ZobtainDataFromModel();
    EXPECT_EQ(twin->ZgetHomeButton(), nullptr);
    EXPECT_EQ(twin->ZgetBackButton(), nullptr);
    EXPECT_EQ(twin->ZgetReloadButton(), nullptr);

    // Loaded with Back on but no menu: a Back button that is never placed.
    model->showBack = true;
    twin->ZobtainDataFromModel();
    ASSERT_NE(twin->ZgetBackButton(), nullptr);
    // Back is set directly on the field here, so it is on while the menu is off. The button is
    // made but the row is not laid out, which leaves its bounds empty and the button invisible.
    EXPECT_TRUE(twin->ZgetBackButton()->getBounds().isEmpty());
}
