// Button widgets in a real window under a clock the test steps: the momentary timings (hold,
// pulses, reverse) as seen in the model's value millisecond by millisecond, toggle and action
// values on a click, the colours of the looks and covers, pictures, the inert button, and the
// messages of an unknown type.
#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZPictureSource.h"

#include "ZIndicatorFixture.h"

using namespace zcontrol;

namespace
{
constexpr ZorvanObjectID C_buttonID = 112005;
constexpr ZorvanObjectID C_buttonGuiID = 501303;
using zindicator::C_gainParameter;
using zindicator::C_muteParameter;

// Shared set-up for the button tests: the base builds the pieces and the constructor's lambda
// adjusts the model. The helpers act through the window's mouse events, as a user would, and read
// the outcome back from the model.
struct ButtonFixture : zindicator::IndicatorFixture<ZControlButtonComponent, ZGUIControlButtonComponent>
{
    // The lambda captures the constructor's parameters by reference, so it may run only while this
    // constructor is running; kept for later it would refer to dead parameters.
    explicit ButtonFixture(int type, int parameter = C_muteParameter, std::function<void(ZControlButtonComponent&)> setUp = {})
        : IndicatorFixture(C_buttonID, C_buttonGuiID, 60, 40, parameter,
                           [&](ZControlButtonComponent& m)
                           {
                               m.buttonType = type;
                               m.fillColour = "blue";
                               // With both texts empty no letters cover the centre, the point
                               // where the colour and picture tests read their pixel.
                               m.buttonOffText = m.buttonOnText = {};
                               // The case's own changes come last, so they can override the
                               // settings above. The test for an empty function matters: calling
                               // an empty std::function throws.
                               if (setUp)
                                   setUp(m);
                           })
    {
    }
    // Reads the model and not the widget, so it still works after a test has destroyed the widget
    // with gui.reset().
    int raw() const { return model->ZgetValue().ZgetRaw(); }
    juce::Point<int> centre() const { return gui->getLocalBounds().getCentre(); }
    void press() { window.ZmouseDown(*gui, centre()); }
    void release() { window.ZmouseUp(*gui, centre()); }
};

// A momentary button's hold, repeat and direction.
std::function<void(ZControlButtonComponent&)> momentary(int hold, int repeat, bool reverse)
{
    // Captures by value, because the returned function is called after momentary() has returned
    // and its parameters are gone.
    return [=](ZControlButtonComponent& m)
    {
        m.buttonMomentaryMinHoldTime = hold;
        m.buttonMomentaryRepeatTime = repeat;
        m.buttonReverse = reverse;
    };
}

using Transitions = std::vector<std::pair<int, int>>; // (ms after the press, raw value)

// Turns a sequence into text such as "(0,1)(300,0)", so one comparison covers times, values and
// their count, and a failure prints both sequences whole.
std::string show(const Transitions& t)
{
    std::string out;
    for (auto& [ms, v] : t)
        out += "(" + std::to_string(ms) + "," + std::to_string(v) + ")";
    return out;
}

// Gives a plain image of one colour; it becomes PNG bytes only when passed through pngOf().
juce::Image solidPng(juce::Colour colour)
{
    juce::Image picture(juce::Image::ARGB, 8, 8, true);
    picture.clear(picture.getBounds(), colour);
    return picture;
}

// PNG is lossless, so the colour put in is the one the widget decodes. The returned block is a
// copy of the bytes and outlives the local stream.
juce::MemoryBlock pngOf(const juce::Image& picture)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(picture, png);
    return png.getMemoryBlock();
}

// Compares red, green and blue one by one and ignores alpha. The tolerance is inclusive: with 6,
// channels of 100 and 106 are near, 100 and 107 are not. The channels are promoted to int before
// subtracting, so a negative difference does not wrap.
bool near(juce::Colour a, juce::Colour b, int tolerance = 6)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

// Press at 0, release at `releaseAt`, the value watched every millisecond up to 3 s.
TEST(ZGUIControlButtonComponentTest, MomentaryButtonHoldsAndPulsesOnTheSteppedClock)
{
    struct Case
    {
        const char* what;
        int hold, repeat, releaseAt;
        bool reverse;
        Transitions expected;
    };
    // With pulses, the on part is the repeat less the hold, but at least the hold, and the off
    // part is the hold: 1000 and 300 give 700 on, 300 off; 400 and 300 would leave 100 on, so it
    // becomes 300. A release ends the on part at once if the hold has passed, otherwise when it
    // has: on at 1200 and released at 1300 goes off at 1500.
    const Case cases[] = {
        {"early release waits for the hold", 300, 0, 100, false, {{0, 1}, {300, 0}}},
        {"late release sends off at once", 300, 0, 500, false, {{0, 1}, {500, 0}}},
        {"repeat 1000: on 700, off 300", 300, 1000, 2500, false,
         {{0, 1}, {700, 0}, {1000, 1}, {1700, 0}, {2000, 1}, {2500, 0}}},
        {"repeat 400 < 2 x hold: on 300, off 300", 300, 400, 1300, false,
         {{0, 1}, {300, 0}, {600, 1}, {900, 0}, {1200, 1}, {1500, 0}}},
        {"reverse: on is the minimum", 300, 1000, 2500, true,
         {{0, 0}, {700, 1}, {1000, 0}, {1700, 1}, {2000, 0}, {2500, 1}}},
        {"release while off ends the pulses", 300, 1000, 1800, false, {{0, 1}, {700, 0}, {1000, 1}, {1700, 0}}},
    };
    for (const auto& c : cases)
    {
        // The three momentary types must follow the same schedule, so each one runs the whole
        // table with a fixture of its own.
        for (int type : {11, 12, 13})
        {
            SCOPED_TRACE(juce::String(c.what) + ", type " + juce::String(type));
            ButtonFixture f(type, C_muteParameter,
                            momentary(c.hold, c.repeat, c.reverse));
            ASSERT_TRUE(f.ready());
            // Starts from the off value, which is 1 for a reversed button, so that the press makes
            // a visible change.
            setRaw(*f.model, c.reverse ? 1 : 0);
            Transitions seen;
            int last = f.raw();
            f.press();
            for (int ms = 0; ms <= 3000; ++ms)
            {
                // The release comes before the value is read in the same millisecond, so an off
                // sent at once is recorded at releaseAt itself, as in the expected (500,0).
                if (ms == c.releaseAt)
                    f.release();
                // The value right after the press is recorded even if it did not change, so a
                // press that does nothing shows up as a wrong first entry. The assignment inside
                // the call keeps last in step with what was recorded.
                if (f.raw() != last || (ms == 0 && seen.empty()))
                    seen.emplace_back(ms, last = f.raw());
                // One millisecond at a time gives each change its own time: what falls due at 700
                // fires in this call at the end of round 699 and is seen in round 700. The run
                // goes on past the latest release, 2500, so a stray pulse would be recorded too.
                f.clock.Zadvance(1);
            }
            EXPECT_EQ(show(seen), show(c.expected));
            EXPECT_FALSE(f.gui->ZisTimerRunning()) << "the schedule ends with the release";
            EXPECT_EQ(f.gui->releaseTime + f.gui->offTime + f.gui->nextOnTime, 0);
        }
    }
}

TEST(ZGUIControlButtonComponentTest, ClickSendsTheToggleOrActionValueToTheModule)
{
    struct Case
    {
        int type, start, action, expected;
    };
    // A toggle goes to the maximum only from the minimum; from anywhere else it goes to the
    // minimum, so 0 in -1000..200 gives -1000. An action sends its target value wherever it
    // starts. The -1 stands for no target value.
    const Case cases[] = {
        {4, -1000, -1, 200},  // toggle at the minimum: the maximum
        {10, 200, -1, -1000}, // toggle at the maximum: the minimum
        {5, 0, -1, -1000},    // toggle between the ends: the minimum
        {8, -1000, -1, 200},  // picture toggle
        {1, 0, 5, 5},         // action: its value
        {9, 200, 5, 5},
        {7, -1000, 5, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("type " + juce::String(c.type));
        ButtonFixture f(c.type, C_gainParameter, [&](ZControlButtonComponent& m) { m.targetValue = c.action; });
        ASSERT_TRUE(f.ready());
        setRaw(*f.model, c.start);
        f.press();
        EXPECT_EQ(f.raw(), c.start) << "nothing is sent at the press";
        EXPECT_TRUE(f.gui->pressed);
        f.release();
        EXPECT_FALSE(f.gui->pressed);
        EXPECT_EQ(f.raw(), c.expected);
        // Reads the value from the module's own store under the parameter's key, since a change in
        // the model alone would not prove that it was sent on.
        juce::var stored;
        f.module->currentValues->ZgetValue(f.model->parameterList[0]->ZgenerateParamKey(), stored);
        EXPECT_EQ(stored, juce::var(c.expected)) << "the value reaches the module";
    }
}

TEST(ZGUIControlButtonComponentTest, LooksDimmingAndPressedCoverPaintTheNamedColours)
{
    const juce::Colour blue = juce::Colours::blue, red = juce::Colours::red;
    const juce::Colour dim = ZGUIConstant::C_controlButtonOffCoverColour;
    const juce::Colour pink = ZGUIConstant::C_controlButtonPressedCoverColour;
    struct Case
    {
        const char* what;
        int type, action, raw;
        bool press;
        juce::Colour centre;
    };
    // Each expected colour is the body or off colour, with the translucent cover laid over it
    // where one applies. A flat action with target 5 is dimmed at 0 and bare at 5; a flat toggle
    // that is off changes to the off colour, while the red toggle keeps its colour and is dimmed.
    const Case cases[] = {
        {"flat action, no value: never dimmed", 9, -1, 0, false, blue},
        {"flat action dimmed while not at its value", 9, 5, 0, false, blue.overlaidWith(dim)},
        {"flat action at its value", 9, 5, 5, false, blue},
        {"flat action pressed", 9, -1, 0, true, blue.overlaidWith(pink)},
        {"flat toggle on: body colour", 10, -1, 200, false, blue},
        {"flat toggle off: off colour", 10, -1, -1000, false, red},
        {"flat momentary off: off colour", 13, -1, -1000, false, red},
        {"red toggle off is dimmed", 4, -1, -1000, false, ZGUIConstant::C_controlToggleButtonCenterColour.overlaidWith(dim)},
        {"red toggle on", 4, -1, 200, false, ZGUIConstant::C_controlToggleButtonCenterColour},
        {"green action", 1, -1, 0, false, juce::Colours::green},
        {"round toggle off centre: off colour", 6, -1, -1000, false, red},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ButtonFixture f(c.type, C_gainParameter,
                        [&](ZControlButtonComponent& m)
                        {
                            m.targetValue = c.action;
                            m.buttonOffColor = "red";
                        });
        ASSERT_TRUE(f.ready());
        setRaw(*f.model, c.raw);
        if (c.press)
            f.press();
        // At scale 1 a pixel of the snapshot has the same coordinates as a point in the widget, so
        // centre() can be used directly.
        const auto shot = f.gui->createComponentSnapshot(f.gui->getLocalBounds(), true, 1.0f);
        ztest::ZexpectPixel(shot, f.centre(), c.centre, 8, c.what);
        // Flat types fill evenly; the gradient ones lighten towards the bottom-left corner.
        const juce::Colour corner = shot.getPixelAt(6, f.gui->getHeight() - 6);
        // Types 9, 10 and 13 must have the same colour at corner and centre, the gradient types a
        // different one. Type 6, the round toggle, is left out of both checks.
        const bool flat = c.type == 9 || c.type == 10 || c.type == 13;
        if (flat)
            EXPECT_TRUE(near(corner, shot.getPixelAt(f.centre().x, f.centre().y))) << corner.toDisplayString(true);
        else if (c.type != 6)
        {
            EXPECT_FALSE(near(corner, shot.getPixelAt(f.centre().x, f.centre().y))) << corner.toDisplayString(true);
        }
        // The release waits until the picture is taken, because a release clears the pressed state
        // and with it the cover.
        if (c.press)
            f.release();
    }
}

TEST(ZGUIControlButtonComponentTest, PictureButtonsShowTheStatePictureOrTheBlankOne)
{
    ButtonFixture f(8, C_muteParameter,
                    [](ZControlButtonComponent& m)
                    {
                        // This is the picture for the off state and the next one for the on state;
                        // two colours far apart make a mix-up plain.
                        m.buttonImageData = pngOf(solidPng(juce::Colours::green));
                        m.buttonOnImageData = pngOf(solidPng(juce::Colours::red));
                    });
    ASSERT_TRUE(f.ready());
    setRaw(*f.model, 0);
    f.gui->repaint();
    EXPECT_TRUE(ztest::ZexpectPixel(f.gui->createComponentSnapshot(f.gui->getLocalBounds(), true, 1.0f), f.centre(),
                                    juce::Colours::green, 8, "off picture"));
    // The mute value is at its minimum, 0, so one click toggles it to 1 and the on picture must
    // follow.
    f.press();
    f.release();
    EXPECT_EQ(f.raw(), 1);
    EXPECT_TRUE(ztest::ZexpectPixel(f.gui->createComponentSnapshot(f.gui->getLocalBounds(), true, 1.0f), f.centre(),
                                    juce::Colours::red, 8, "on picture"));

    // No names and no bytes: both states show the built-in blank picture.
    ButtonFixture blank(8);
    ASSERT_TRUE(blank.ready());
    const auto expected = ZPictureSource::ZblankImage();
    ASSERT_TRUE(expected.isValid());
    // The cast gives both list entries the type const juce::Image*, which a loop over a braced
    // list needs to deduce its element type.
    for (const juce::Image* shown : {static_cast<const juce::Image*>(&blank.gui->onImage), &blank.gui->ZgetOffImage()})
    {
        ASSERT_TRUE(shown->isValid());
        // Compares the shared pixel data itself, not the colours: a separate copy of the blank
        // picture would fail even if it looked the same.
        EXPECT_EQ(shown->getPixelData(), expected.getPixelData()) << "the cached blank picture";
    }
}

TEST(ZGUIControlButtonComponentTest, InertButtonIgnoresTheMouseAndShowsTheStopCursor)
{
    // One toggle, one action and one momentary type, as each handles a click in its own way.
    for (int type : {4, 9, 11})
    {
        SCOPED_TRACE("type " + juce::String(type));
        ButtonFixture f(type, C_muteParameter,
                        [](ZControlButtonComponent& m)
                        {
                            m.nonControllable = true;
                            // Differs from the starting value 0, so an action that was sent by
                            // mistake would change the value.
                            m.targetValue = 1;
                        });
        ASSERT_TRUE(f.ready());
        ASSERT_TRUE(f.gui->inert);
        ASSERT_NE(ZGUIConstant::C_customStopCursorPtr, nullptr);
        EXPECT_TRUE(f.gui->getMouseCursor() == *ZGUIConstant::C_customStopCursorPtr);
        setRaw(*f.model, 0);
        f.press();
        EXPECT_FALSE(f.gui->pressed);
        // Time passes between press and release, so a momentary schedule started by mistake would
        // get the chance to run.
        f.clock.Zadvance(1000);
        f.release();
        EXPECT_EQ(f.raw(), 0);
        EXPECT_FALSE(f.gui->ZisTimerRunning());
    }
    // The counterpart: a button that is not inert shows the pointing hand, so the stop cursor
    // above does come from nonControllable.
    ButtonFixture live(4);
    ASSERT_TRUE(live.ready());
    EXPECT_TRUE(live.gui->getMouseCursor() == juce::MouseCursor(juce::MouseCursor::PointingHandCursor));
}

TEST(ZGUIControlButtonComponentTest, UnknownTypeIsLoggedAtPressReleaseAndPaintAndSendsNothing)
{
    // Created before the fixture, so that it is already listening when the button is built and
    // used.
    ztest::LogCapture log(ZLOG_ERROR);
    // Type 14 is not one the button knows. The target value 1 differs from the start value 0, so
    // anything sent would be seen.
    ButtonFixture f(14, C_muteParameter, [](ZControlButtonComponent& m) { m.targetValue = 1; });
    ASSERT_TRUE(f.ready());
    setRaw(*f.model, 0);
    f.press();
    f.release();
    (void) f.gui->createComponentSnapshot(f.gui->getLocalBounds(), true, 1.0f);
    EXPECT_EQ(f.raw(), 0);
    // The press, the release and the snapshot above each have to leave their own message, naming
    // the handler and the type.
    for (const char* where : {"zcontrolMouseDown", "zcontrolMouseUp", "paint"})
        EXPECT_TRUE(log.contains(juce::String("ZGUIControlButtonComponent->") + where + ": Unknown button type :14"))
            << where;
}

// The page closes while a momentary button is held, within its hold time or between pulses:
// the control must not stay on.
TEST(ZGUIControlButtonComponentTest, ClosingAMomentaryButtonSendsThePendingOff)
{
    struct Case
    {
        const char* what;
        int hold, repeat, releaseAt, closeAt;
        bool reverse;
        int expectedAtClose;
    };
    // Times count from the press, and a releaseAt of -1 means the button is still held at the
    // close. With hold 300 and repeat 1000 the button is on until 700 and off until 1000, so
    // closing at 500 must send the off, while at 800 the value is already off.
    const Case cases[] = {
        {"held, no pulses", 300, 0, -1, 1000, false, 0},
        {"released within the hold time", 300, 0, 100, 200, false, 0},
        {"pulsing, closed while on", 300, 1000, -1, 500, false, 0},
        {"pulsing, closed while off: stays off", 300, 1000, -1, 800, false, 0},
        {"reverse: off is the maximum", 300, 0, -1, 100, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ButtonFixture f(11, C_muteParameter,
                        momentary(c.hold, c.repeat, c.reverse));
        ASSERT_TRUE(f.ready());
        setRaw(*f.model, c.reverse ? 1 : 0);
        f.press();
        ASSERT_EQ(f.raw(), c.reverse ? 0 : 1);
        if (c.releaseAt >= 0)
        {
            f.clock.Zadvance(c.releaseAt);
            f.release();
            // Advances only the rest of the way, so the close comes at closeAt after the press:
            // 100 and then 100 more makes 200, still within the hold of 300.
            f.clock.Zadvance(c.closeAt - c.releaseAt);
        }
        else
            f.clock.Zadvance(c.closeAt);
        // Destroys the widget alone; the model stays in the fixture, so the value it was left with
        // can still be read.
        f.gui.reset();
        EXPECT_EQ(f.raw(), c.expectedAtClose);
        // Long enough to pass the end of the hold at 300 and the next pulse at 1000, so a timer
        // that outlived the widget would show in the value.
        f.clock.Zadvance(3000);
        EXPECT_EQ(f.raw(), c.expectedAtClose) << "nothing runs after the close";
    }
}
