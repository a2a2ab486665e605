// Signal and touch-panel LEDs in a real window: the lamp follows the values a device reports
// and repaints only itself, the tile's colours, binding a button by dragging it onto the tile
// and unbinding it from the tile's menu.
#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/controls/ZGUIControlLedComponent.h"
#include "gui/foundation/ZDragAndDropData.h"

#include "ZIndicatorFixture.h"

using namespace zindicator;

namespace
{
constexpr ZorvanObjectID C_ledID = 112006, C_ledGuiID = 501306;
constexpr ZorvanObjectID C_touchLedID = 113006, C_touchLedGuiID = 501325;
constexpr ZorvanObjectID C_buttonID = 112005, C_buttonGuiID = 501303;

using LedFixture = IndicatorFixture<ZControlLedComponent, ZGUIControlLedComponent>;
using TouchFixture = IndicatorFixture<ZControlTouchPanelLEDComponent, ZGUIControlTouchPanelLEDComponent>;
using ButtonFixture = IndicatorFixture<ZControlButtonComponent, ZGUIControlButtonComponent>;

// Halfway down the 30-pixel-high control and left of column 25, where the scan for the threshold's
// text begins, so the text cannot disturb the lamp's colour sample.
const juce::Point<int> c_lamp{12, 15};
} // namespace

TEST(ZGUIControlLedComponentTest, LampFollowsTheReportedValueAgainstTheThreshold)
{
    struct Case
    {
        int threshold;
        bool reverse;
        int reported;
        bool lit;
    };
    // The lamp is lit when the reported value is at or above the threshold, and reverse negates
    // that result. With threshold -200, a report of -201 is dark and -200 is lit; with threshold 0
    // reversed, -100 is lit and 0 is dark. The rows sit on both sides of the boundary, so a
    // comparison that left out equality would fail.
    const Case cases[] = {
        {0, false, -100, false}, {0, false, 0, true},   {0, false, 150, true},
        {0, true, -100, true},   {0, true, 0, false},   {-200, false, -201, false},
        {-200, false, -200, true}, {-200, true, 100, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.threshold) + (c.reverse ? " reversed, " : ", ") + juce::String(c.reported));
        LedFixture f(C_ledID, C_ledGuiID, 120, 30, C_gainParameter,
                     [&](ZControlLedComponent& m)
                     {
                         m.ledThreshold = c.threshold;
                         m.ledReverse = c.reverse;
                     });
        ASSERT_TRUE(f.ready());
        f.report(c.reported);
        // Checked before the lamp, so that a report that never reached the model stops the case
        // here and is not taken for a wrong threshold decision.
        ASSERT_EQ(f.model->ZgetValue().ZgetRaw(), c.reported);
        EXPECT_EQ(f.gui->lit, c.lit);
        const juce::Colour on = juce::Colours::red;
        // An unlit lamp is a pale tint of its own on colour. Alpha 0x4c is 76 of 255, about 30 %,
        // so red over white gives roughly (255, 179, 179), far outside the tolerance of 8 around
        // pure red.
        const juce::Colour off = juce::Colours::white.overlaidWith(on.withAlpha((juce::uint8) 0x4c));
        ztest::ZexpectPixel(f.shot(), c_lamp, c.lit ? on : off, 8, "lamp");
    }
}

TEST(ZGUIControlLedComponentTest, NamedColourLightsTheLampAndTheThresholdIsWrittenBesideIt)
{
    LedFixture f(C_ledID, C_ledGuiID, 120, 30, C_gainParameter,
                 [](ZControlLedComponent& m)
                 {
                     m.ledColor = "blue";
                     m.ledThreshold = -50;
                 });
    ASSERT_TRUE(f.ready());
    // 0 is above the threshold of -50, so the lamp is lit and the sample below shows the on colour
    // itself, not its pale tint.
    f.report(0);
    const auto shot = f.shot();
    ztest::ZexpectPixel(shot, c_lamp, juce::Colours::blue, 8, "on colour by name");
    int dark = 0;
    // Brightness is the largest of the three colour channels, so pure blue counts as bright and
    // stray lamp pixels cannot be taken for text. The scan starts right of the lamp and leaves out
    // 5 rows at the top and bottom.
    for (int x = 25; x < 120; ++x)
        for (int y = 5; y < 25; ++y)
            dark += shot.getPixelAt(x, y).getBrightness() < 0.5f;
    EXPECT_GT(dark, 10) << "the threshold's text";
}

TEST(ZGUIControlLedComponentTest, AFlipRepaintsOnlyTheLampAndNoFlipNothing)
{
    LedFixture f(C_ledID, C_ledGuiID, 120, 30, C_gainParameter, [](ZControlLedComponent& m) { m.ledThreshold = 0; });
    ASSERT_TRUE(f.ready());
    f.report(-100);
    PaintProbe probe(*f.gui);
    juce::Rectangle<int> painted;
    EXPECT_TRUE(probe.anyOf(3,
                            [&]
                            {
                                // Each try goes dark first, so that the report of 100 is a real
                                // flip even when an earlier try left the lamp lit. Settling in
                                // between keeps the repaint for going dark apart from the one
                                // being measured.
                                f.report(-100);
                                probe.settle();
                                f.report(100);
                                painted = probe.next();
                                // An empty area is ruled out explicitly: here no repaint at all is
                                // a failure, while in the second half of the test it is the wanted
                                // result.
                                return !painted.isEmpty() && f.gui->ZgetLampArea().contains(painted);
                            }))
        << painted.toString();
    int bump = 0;
    EXPECT_TRUE(probe.anyOf(3,
                            [&]
                            {
                                // The counter makes each try report a new value, 121, then 122,
                                // then 123. The value really changes each time, yet all of them
                                // stay above the threshold of 0, so the lamp's state does not.
                                f.report(120 + ++bump);
                                return probe.next().isEmpty();
                            }))
        << "still lit: nothing to repaint";
}

TEST(ZGUIControlLedComponentTest, TouchTileColoursFollowTheBindingAndTheColourName)
{
    struct Case
    {
        const char* what;
        int bind, colour;
        juce::Colour fill, outline;
    };
    // The colour number counts only once the tile is bound: an empty slot is light grey with a
    // grey outline, whereas a bound one has a black outline whatever its fill. Number 6 has a name
    // the framework does not know, so the fill falls back to the default body colour.
    const Case cases[] = {
        {"unbound", 0, 0, juce::Colour(0xffd3d3d3), juce::Colour(0xff808080)},
        {"bound red", C_muteParameter, 0, juce::Colours::red, juce::Colours::black},
        {"bound blue", C_muteParameter, 4, juce::Colours::blue, juce::Colours::black},
        {"Amber is no framework colour", C_muteParameter, 6, ZGUIConstant::C_componentDefaultBodyColour,
         juce::Colours::black},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TouchFixture f(C_touchLedID, C_touchLedGuiID, 80, 40, c.bind,
                       [&](ZControlTouchPanelLEDComponent& m) { m.ledColour = (juce::uint8) c.colour; });
        ASSERT_TRUE(f.ready());
        const auto shot = f.shot();
        // (8, 8) lies inside the outline near a corner, and (1, 20) lies on the left edge halfway
        // down the 40-pixel tile, so the two samples tell fill and outline apart.
        ztest::ZexpectPixel(shot, {8, 8}, c.fill, 8, "fill");
        ztest::ZexpectPixel(shot, {1, 20}, c.outline, 8, "outline");
    }
}

namespace
{
ZDragAndDropData::Ptr dragOf(juce::Array<ZBaseObject*>& widgets)
{
    // The drag data is given the address of the caller's array, so the array has to stay alive and
    // in place for as long as the data is used.
    return new ZDragAndDropData(Z_DRAG_GUI_COMPONENTS, &widgets);
}
} // namespace

TEST(ZGUIControlLedComponentTest, TouchTileRefusesAllButOneToggleOrMomentaryButtonOntoAnEmptySlot)
{
    struct Case
    {
        int type, count;
        bool alreadyBound, accepted;
    };
    // Types 4, 8, 10, 11 and 13 are accepted and 7, 9 and 1 refused. The last two rows keep the
    // acceptable type 4 and break one other condition each: two widgets in the drag, or a slot
    // that is already taken.
    const Case cases[] = {
        {4, 1, false, true},  {8, 1, false, true},  {10, 1, false, true}, {11, 1, false, true},
        {13, 1, false, true}, {7, 1, false, false}, {9, 1, false, false}, {1, 1, false, false},
        {4, 2, false, false}, {4, 1, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("type " + juce::String(c.type) + " x" + juce::String(c.count) + (c.alreadyBound ? " bound" : ""));
        TouchFixture led(C_touchLedID, C_touchLedGuiID, 80, 40, c.alreadyBound ? C_gainParameter : 0);
        ButtonFixture button(C_buttonID, C_buttonGuiID, 60, 40, C_muteParameter,
                             [&](ZControlButtonComponent& m) { m.buttonType = c.type; });
        ASSERT_TRUE(led.ready() && button.ready());
        juce::Array<ZBaseObject*> dragged;
        // A count of 2 puts the same button in the list twice. That is enough to test the limit of
        // one widget without building a second button.
        for (int i = 0; i < c.count; ++i)
            dragged.add(button.gui.get());
        auto data = dragOf(dragged);
        // This is 1 when the slot starts out bound and 0 otherwise, so the size check below holds
        // for both kinds of case.
        const int before = led.model->parameterList.size();
        // The check and the drop must give the same answer. As the list is measured only after
        // both calls, growth by exactly one also shows that the check binds nothing by itself.
        EXPECT_EQ(led.gui->zcheckDropOkay(data.get()), c.accepted);
        EXPECT_EQ(led.gui->zperformDrop(data.get()), c.accepted);
        EXPECT_EQ(led.model->parameterList.size(), before + (c.accepted ? 1 : 0)) << "a refused drop changes nothing";
    }
}

TEST(ZGUIControlLedComponentTest, DraggingAToggleButtonOntoTheTileBindsItAndTheMenuClearsIt)
{
    TouchFixture led(C_touchLedID, C_touchLedGuiID, 80, 40, 0, [](ZControlTouchPanelLEDComponent& m) { m.ledColour = 3; });
    ASSERT_TRUE(led.ready());
    led.model->ZupdataLEDLabelName();
    EXPECT_EQ(led.model->ledLabel, "Priority : 1");
    led.gui->ZsetGUIOperatingMode(Z_GUI_EDIT_MODE, true);
    ButtonFixture button(C_buttonID, C_buttonGuiID, 60, 40, C_muteParameter,
                         [](ZControlButtonComponent& m) { m.buttonType = 4; });
    ASSERT_TRUE(button.ready());
    // Both in one window: the button on the left, the tile to its right.
    button.window.removeFromDesktop();
    // Adding the button to this canvas takes it away from its own window, but its fixture still
    // owns it.
    led.window.canvas.addAndMakeVisible(button.gui.get());
    button.gui->setTopLeftPosition(200, 40);
    ztest::ZpumpFor(50);
    const juce::Colour green = juce::Colours::green;
    auto* cover = led.gui->ZgetCover(Z_CONTROL_THUMB_EDITING);
    ASSERT_NE(cover, nullptr);

    // Ctrl-drag picks the operable button up as a widget; the tile's edit cover takes the drop.
    led.window.ZdragAndRelease(*button.gui, {30, 20}, *cover, cover->getLocalBounds().getCentre(),
                               juce::ModifierKeys::ctrlModifier, 12);
    // The result of the wait is not used: if it times out, the assertion that follows reports the
    // actual number of parameters.
    ztest::ZpumpUntil([&] { return led.model->parameterList.size() == 1; }, 3000);
    ASSERT_EQ(led.model->parameterList.size(), 1);
    // The drag ends after the drop has been taken (its image goes with a later message).
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(button.gui.get());
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return container == nullptr || !container->isDragAndDropActive(); }));
    // A toggle button leaves no fixed target value behind; -1 stands for that.
    EXPECT_EQ(led.model->targetValue, -1);
    EXPECT_NE(led.model->ledLabel, "Priority : 1");
    EXPECT_EQ(led.model->ledLabel, led.model->ZgetFirstControlParamDescriptionName());
    ztest::ZexpectPixel(led.shot(), {8, 8}, green, 8, "bound: the slot's colour");

    // The tile's menu clears the binding: its first item, picked by keys. A person's click makes
    // the window the active one; these clicks go to the window directly, so it is made active
    // first: a menu of an inactive program closes itself when its own click reaches it more
    // than 10 ms after it opened, as on a busy machine.
    led.window.getPeer()->grabFocus();
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&] { return juce::Process::isForegroundProcess() && led.window.getPeer()->isFocused(); }));
    led.window.Zclick(*cover, {10, 10}, {}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    // Confirms that the open menu is the one with the wanted entry before any key is sent, since
    // the keys pick by position and not by text.
    ASSERT_NE(ztest::ZUser::ZfindText("Clear Control"), nullptr);
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
    ztest::ZpumpFor(20);
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    // The choice takes effect through later messages, so the list is polled before it is checked.
    ztest::ZpumpUntil([&] { return led.model->parameterList.isEmpty(); }, 3000);
    EXPECT_TRUE(led.model->parameterList.isEmpty());
    EXPECT_EQ(led.model->ledLabel, "Priority : 1");
    ztest::ZexpectPixel(led.shot(), {8, 8}, juce::Colour(0xffd3d3d3), 8, "unbound again");
    // The button still sits on the canvas of the other fixture's window, so it is destroyed here,
    // while that window exists.
    button.gui.reset();
}
