// The shared widgets: rotated labels and label lists by tables and pixels; in a real window the
// text editor's select-on-focus, the clickable label's listeners and multi-line editing, and
// the scroll window's fill and reports.
#include <gtest/gtest.h>

#include "gui/controls/ZClickableLabel.h"
#include "gui/foundation/ZScrollWindow.h"
#include "gui/foundation/ZTextEditor.h"
#include "gui/foundation/ZTitleBar.h"
#include "gui/harness/ZGuiHarness.h"

namespace
{
using P = juce::Point<float>;
} // namespace

// The transform is checked as plain arithmetic on points, without a component, so a failure here
// is one of the formula and not of layout or painting.
TEST(ZRotatableLabel, TurnsAboutItsCorner)
{
    struct Case
    {
        // 1 is a quarter turn anticlockwise, 2 a half turn and 3 a quarter turn clockwise; the
        // other values tried, 0, 4 and -1, leave the point where it is. For 1, (x, y) goes to (y,
        // 20 - x), so (0, 100) lands on (100, 20). For 3 it goes to (20 - y, x), so (0, 100) lands
        // on (-80, 0), left of the origin.
        int rotation;
        P from, to;
    };
    // A label 20 wide and 100 high.
    const Case cases[] = {
        {1, {0, 0}, {0, 20}},   {1, {20, 0}, {0, 0}},    {1, {0, 100}, {100, 20}}, {2, {0, 0}, {20, 100}},
        {2, {20, 100}, {0, 0}}, {3, {0, 0}, {20, 0}},    {3, {0, 100}, {-80, 0}},  {3, {20, 0}, {20, 20}},
        {0, {5, 7}, {5, 7}},    {4, {5, 7}, {5, 7}},     {-1, {5, 7}, {5, 7}},
    };
    for (const auto& c : cases)
    {
        // transformPoint changes its arguments in place, so it works on a copy and the case keeps
        // its start point for the message.
        P p = c.from;
        ZrotatableLabelTransform(c.rotation, 20, 100).transformPoint(p.x, p.y);
        EXPECT_NEAR(p.x, c.to.x, 1e-4) << c.rotation << " " << c.from.toString();
        EXPECT_NEAR(p.y, c.to.y, 1e-4) << c.rotation << " " << c.from.toString();
    }

    // 0 centres and 1 goes left; 2 and the out-of-range -5 both go right.
    const std::pair<int, juce::Justification> justifications[] = {
        {0, juce::Justification::horizontallyCentred},
        {1, juce::Justification::left},
        {2, juce::Justification::right},
        {-5, juce::Justification::right},
    };
    for (const auto& [field, expected] : justifications)
        EXPECT_EQ(ZrotatableLabelJustification(field).getFlags(), expected.getFlags()) << field;
}

TEST(ZRotatableLabel, ShownTurnedInItsParent)
{
    // A label 100 wide and 20 high at (30, 40) turned a quarter anticlockwise covers (30, 40, 20, 100).
    juce::Component parent;
    parent.setSize(200, 200);
    ZRotatableLabel label("Library", juce::Colours::red, juce::Colours::white, 12.0f, 1);
    parent.addAndMakeVisible(label);
    // The bounds are given as for an unturned label, 100 by 20; getBoundsInParent includes the
    // transform and so gives the sides swapped.
    label.setBounds(30, 40, 100, 20);
    EXPECT_EQ(label.getBoundsInParent(), juce::Rectangle<int>(30, 40, 20, 100));
    // A move alone changes no size, yet the transform depends on the position too: one renewed
    // only on a resize would still turn the label about its old corner.
    label.setTopLeftPosition(10, 10); // moved only: the turn follows
    EXPECT_EQ(label.getBoundsInParent(), juce::Rectangle<int>(10, 10, 20, 100));

    const auto image = parent.createComponentSnapshot(parent.getLocalBounds(), true, 1.0f);
    // The turned label now covers x 10 to 30 and y 10 to 110. Unturned it would end at y 30, so
    // the red at y 105 proves the turn is painted as well as reported.
    ztest::ZexpectPixel(image, {12, 105}, juce::Colours::red, 2, "turned label background");
    ztest::ZexpectPixel(image, {40, 60}, juce::Colours::transparentBlack, 2, "outside the turned label");
}

TEST(ZRotatableLabelList, RowsAndOverrides)
{
    const juce::String names[] = {"In 1", "In 2", "In 3"};
    const juce::String overrides[] = {"Mic", "", "Piano"};
    // An empty override falls back to the row's own name, which gives "In 2". Without overrides
    // the names are used alone, but without names there are no rows, whatever the overrides hold.
    EXPECT_EQ(ZrotatableLabelRows(names, overrides, 3), juce::StringArray({"Mic", "In 2", "Piano"}));
    EXPECT_EQ(ZrotatableLabelRows(names, nullptr, 2), juce::StringArray({"In 1", "In 2"}));
    EXPECT_TRUE(ZrotatableLabelRows(nullptr, overrides, 3).isEmpty());

    // Bands one pixel short of each row and one pixel in from each side.
    ZRotatableLabelList list;
    list.rowHeight = 20;
    list.rowCount = 3;
    list.names = names;
    list.overrideNames = overrides;
    list.backgroundColour = juce::Colours::blue;
    list.textColour = juce::Colours::blue; // text invisible on its band: only the bands show
    list.justification = 1;
    list.setSize(80, 60);
    const auto image = ztest::ZTestWindow::Zsnapshot(list);
    // These are the first and last lines of each band: with rows 20 high the bands cover y 0 to
    // 18, 20 to 38 and 40 to 58, leaving 19, 39 and 59 unpainted.
    for (int y : {0, 18, 20, 38, 40, 58})
        ztest::ZexpectPixel(image, {40, y}, juce::Colours::blue, 2, "row band");
    for (int y : {19, 39, 59})
        ztest::ZexpectPixel(image, {40, y}, juce::Colours::transparentBlack, 2, "line below a row");
    ztest::ZexpectPixel(image, {0, 10}, juce::Colours::transparentBlack, 2, "left edge");
    ztest::ZexpectPixel(image, {79, 10}, juce::Colours::transparentBlack, 2, "right edge");

    // The names are still set, so the row count alone must keep the list from painting.
    list.rowCount = 0;
    EXPECT_EQ(ztest::ZcountPixels(ztest::ZTestWindow::Zsnapshot(list), {0, 0, 80, 60},
                                  [](juce::Colour c) { return c.getAlpha() != 0; }),
              0);
}

TEST(ZSharedWidgetsWindow, TextEditorSelectsItsWholeTextOnFocus)
{
    ztest::ZTestWindow window;
    ZTextEditor filled, empty;
    for (auto* e : {&filled, &empty})
        window.canvas.addAndMakeVisible(*e);
    filled.setBounds(10, 10, 200, 24);
    empty.setBounds(10, 50, 200, 24);
    filled.setText("abc", false);
    EXPECT_TRUE(filled.selectOnFocus);

    // The focus starts in the empty editor, so that the click on the other one below is a real
    // gain of focus.
    ASSERT_TRUE(window.ZtakeFocus(empty));
    ztest::ZpumpFor(120);
    EXPECT_TRUE(empty.getHighlightedRegion().isEmpty()) << "nothing to select";
    ztest::ZUser().ZclickCentre(filled);
    // The selection follows the click with a delay, so it is waited for and not read at once.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return filled.getHighlightedRegion() == juce::Range<int>(0, 3); }, 2000));

    ztest::ZUser().ZclickCentre(empty);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return filled.getHighlightedRegion().isEmpty(); }));
    EXPECT_TRUE(filled.getHighlightedRegion().isEmpty()) << "losing the focus drops the selection";

    // Typing after the focus replaces the whole text.
    ztest::ZUser().ZclickCentre(filled);
    // Waits for the selection to come back; a key pressed before it would be added to "abc"
    // instead of replacing it.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return filled.getHighlightedRegion().getLength() == 3; }, 2000));
    window.ZkeyPress(juce::KeyPress('x', {}, 'x'));
    EXPECT_EQ(filled.getText(), "x");

    // Typing at once, before the selection would come, is kept: nothing selects it afterwards.
    ztest::ZUser().ZclickCentre(empty);
    // Lets the delayed selection of the editor just clicked run out before the next focus change
    // starts another.
    ztest::ZpumpFor(120);
    ztest::ZUser().ZclickCentre(filled);
    // The End key puts the caret behind the "x" left by the step before, wherever the click had
    // set it, so that "y" makes "xy".
    window.ZkeyPress(juce::KeyPress(juce::KeyPress::endKey));
    window.ZkeyPress(juce::KeyPress('y', {}, 'y'));
    // Long enough for a late selection to show: it would highlight "xy", and the next key typed
    // would wipe it out.
    ztest::ZpumpFor(120);
    EXPECT_EQ(filled.getText(), "xy");
    EXPECT_TRUE(filled.getHighlightedRegion().isEmpty());
}

TEST(ZSharedWidgetsWindow, ClickableLabelTellsEachListenerOnceAndKeepsTheClick)
{
    struct Clicks : ZClickableLabelListener
    {
        void ZclickableLabelMouseDown(const juce::MouseEvent&) override { log.add("down"); }
        void ZclickableLabelMouseUp(const juce::MouseEvent&) override { log.add("up"); }
        juce::StringArray log;
    } clicks;
    ztest::ZTestWindow window;
    ZClickableLabel label;
    label.ZaddClickListener(&clicks);
    // A repeated add and a null one are both ignored, so the log holds a single "down" and a
    // single "up".
    label.ZaddClickListener(&clicks);
    label.ZaddClickListener(nullptr);
    label.setText("value", juce::dontSendNotification);
    label.setEditable(true); // a single click would start editing in a plain label
    window.canvas.addAndMakeVisible(label);
    label.setBounds(10, 10, 120, 24);

    ztest::ZUser().ZclickCentre(label);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return clicks.log == juce::StringArray({"down", "up"}); }));
    EXPECT_EQ(clicks.log, juce::StringArray({"down", "up"}));
    EXPECT_FALSE(label.isBeingEdited()) << "the release is not passed on";
}

TEST(ZSharedWidgetsWindow, MultiLineClickableLabelTakesReturnAsALineBreak)
{
    ztest::ZTestWindow window;
    ZClickableLabel single, multi(true);
    juce::TextEditor focusHolder;
    window.canvas.addAndMakeVisible(focusHolder);
    focusHolder.setBounds(300, 10, 100, 24);
    for (auto* l : {&single, &multi})
    {
        // Editing starts on a double click only. The single click on the other label further down
        // can therefore end an edit without starting a new one.
        l->setEditable(false, true);
        window.canvas.addAndMakeVisible(*l);
    }
    single.setBounds(10, 10, 200, 60);
    multi.setBounds(10, 100, 200, 60);
    // A third component holds the focus, so neither label has it before its double click.
    ASSERT_TRUE(window.ZtakeFocus(focusHolder));

    window.ZdoubleClick(multi, {20, 20});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return multi.isBeingEdited(); }));
    // The keys go to whatever has the focus, so typing has to wait until the label's editor has
    // taken it, not just until it exists.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return multi.getCurrentTextEditor()->hasKeyboardFocus(true); }));
    window.ZkeyPress(juce::KeyPress('a', {}, 'a'));
    window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    window.ZkeyPress(juce::KeyPress('b', {}, 'b'));
    ASSERT_TRUE(multi.isBeingEdited()) << "Return did not end the edit";
    EXPECT_EQ(multi.getCurrentTextEditor()->getText(), "a\nb");
    ztest::ZUser().ZclickCentre(single); // ends the edit
    // The label takes over the editor's text when the edit ends, so the line break must survive
    // that step as well.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return multi.getText() == "a\nb"; }));
    EXPECT_EQ(multi.getText(), "a\nb");

    window.ZdoubleClick(single, {20, 20});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return single.isBeingEdited(); }));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return single.getCurrentTextEditor()->hasKeyboardFocus(true); }));
    window.ZkeyPress(juce::KeyPress('c', {}, 'c'));
    // In a label made without the multi-line flag the same key ends the edit and commits "c".
    window.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !single.isBeingEdited() && single.getText() == "c"; }));
    EXPECT_FALSE(single.isBeingEdited());
    EXPECT_EQ(single.getText(), "c");
}

TEST(ZSharedWidgetsWindow, ScrollWindowFillsAndReportsSizeAndScrolling)
{
    struct Reports : ZScrollWindowListener
    {
        // Tells a report for the scroll window under test from one that names another viewport,
        // which would be logged as "?".
        void ZscrollWindowResizedHandler(juce::Viewport* w) override { log.add(w == expected ? "resized" : "?"); }
        void ZscrollPositionChangedHandler(juce::Viewport*, int x, int y) override
        {
            log.add("at " + juce::String(x) + "," + juce::String(y));
        }
        juce::Viewport* expected = nullptr;
        juce::StringArray log;
    } reports;

    ztest::ZTestWindow window;
    juce::Component content;
    content.setSize(300, 1000);
    ZScrollWindow scroll;
    reports.expected = &scroll;
    // Added twice, and a null one after it, to check that neither upsets the reports.
    scroll.ZaddScrollWindowListener(&reports);
    scroll.ZaddScrollWindowListener(&reports);
    scroll.ZaddScrollWindowListener(nullptr);
    EXPECT_EQ(scroll.getScrollBarThickness(), 12);
    // False keeps the ownership here: the content is a local variable and the viewport must not
    // delete it.
    scroll.setViewedComponent(&content, false);
    window.canvas.addAndMakeVisible(scroll);
    scroll.setBounds(10, 10, 200, 200);
    // Asks only that the resize was reported, as laying out may report more than once; the log is
    // then cleared for the scrolling part.
    EXPECT_TRUE(reports.log.contains("resized"));
    reports.log.clear();

    // Without fill the window behind shows; with it, the fill colour.
    ztest::ZexpectPixel(ztest::ZTestWindow::Zsnapshot(window.canvas), {20, 20}, juce::Colours::transparentBlack, 0,
                        "no fill");
    // Setting a colour also switches the fill on, so no separate call is needed.
    scroll.ZsetFillColour(juce::Colours::green);
    EXPECT_TRUE(scroll.fill);
    ztest::ZexpectPixel(ztest::ZTestWindow::Zsnapshot(window.canvas), {20, 20}, juce::Colours::green, 2, "fill");

    // A control-click first: the key is let go with its button, so the wheel that follows is a
    // plain one.
    ztest::ZUser().Zclick(scroll, {50, 50}, juce::ModifierKeys::ctrlModifier);

    // The mouse wheel scrolls; the new top-left corner is reported.
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    juce::MouseWheelDetails wheel{0.0f, -0.5f, false, false, false};
    // The peer expects the position in its own component's coordinates, not in those of the scroll
    // window.
    const auto at = peer->getComponent().getLocalPoint(&scroll, juce::Point<float>(50.0f, 50.0f));
    // A window just shown may not stand where the display puts it yet, and a wheel over no
    // component of it reaches none: the wheel turns again until the view has moved.
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            // Tested before each turn, so the wheel stops as soon as the view has moved and the
            // position stays put for the checks below.
            if (scroll.getViewPositionY() > 0)
                return true;
            peer->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, at,
                                   juce::Time::currentTimeMillis(), wheel);
            return false;
        }))
        << ztest::ZmouseState();
    ASSERT_FALSE(reports.log.isEmpty());
    // Compares the last report with where the view now stands, so the distance of a wheel turn
    // does not matter; x stays 0 because the wheel turned only vertically.
    EXPECT_EQ(reports.log[reports.log.size() - 1], "at 0," + juce::String(scroll.getViewPositionY()));
    // Takes the content out while both objects are still alive.
    scroll.setViewedComponent(nullptr, false);
}

TEST(ZSharedWidgetsWindow, WorkAreaWindowFillsOnlyWhenAsked)
{
    ZWorkAreaWindow area;
    area.setSize(40, 40);
    // Zero alpha means that nothing at all was painted, not merely a colour like the background.
    EXPECT_EQ(ztest::ZTestWindow::Zsnapshot(area).getPixelAt(20, 20).getAlpha(), 0);
    area.ZsetFillColour(juce::Colours::orange);
    ztest::ZexpectPixel(ztest::ZTestWindow::Zsnapshot(area), {20, 20}, juce::Colours::orange, 2, "work area fill");
}
