// A dial turned in the real window is one gesture from press to release: its value reaches the
// module, and it is the module's live value, not a design edit, so Undo in the schematic
// afterwards takes back the block moved before the turn and leaves the value as turned.
#include "ZJourneySupport.h"

using namespace zjourney;

namespace
{
// A point of the editor where the bare canvas shows (no block, no panel over it).
std::optional<juce::Point<int>> bareCanvasPointOf(juce::Component& editor)
{
    auto* peer = editor.getPeer();
    if (peer == nullptr || !editor.isShowing())
        return std::nullopt;
    auto& top = peer->getComponent();
    const auto bounds = editor.getLocalBounds().reduced(4);
    for (int fy = 7; fy >= 1; --fy)
        for (int fx = 7; fx >= 1; --fx)
        {
            const juce::Point<int> p(bounds.getX() + bounds.getWidth() * fx / 8,
                                     bounds.getY() + bounds.getHeight() * fy / 8);
            if (top.getComponentAt(top.getLocalPoint(&editor, p)) == &editor)
                return p;
        }
    return std::nullopt;
}

// Moves one block of the design, turns the gain dial, then undoes in the schematic.
struct DialJourney : Journey
{
    void moveThenTurnThenUndo(const char* movedBlock);
};
} // namespace

void DialJourney::moveThenTurnThenUndo(const char* movedBlock)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("design.pjxml"));
    ASSERT_TRUE(design.existsAsFile());
    ASSERT_TRUE(openProjectFromFileMenu(design));

    // A design edit: the block nudged right with the arrow key.
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_TRUE(schematicPanel != nullptr && schematicPanel->editor != nullptr);
    auto& editor = *schematicPanel->editor;
    auto* gain = schematicModule("DSP-1", "Gain");
    auto* input = schematicModule("DSP-1", movedBlock);
    ASSERT_TRUE(gain != nullptr && input != nullptr);
    const int x0 = input->x;
    // One click selects it; a click that did not keep the focus is repeated after the double-click
    // time, so it never opens the block.
    auto* block = connectivityBlockOf(editor, input);
    ASSERT_NE(block, nullptr);
    for (int attempt = 0; attempt < 5 && !editor.hasKeyboardFocus(true); ++attempt)
    {
        user.ZclickCentre(*block);
        ztest::ZpumpFor(600);
    }
    user.ZkeyPress(juce::KeyPress(juce::KeyPress::rightKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return input->x == x0 + 10; })) << input->x;

    // The turn: one gesture of the dial's attachment, its value in the module.
    auto* gainPage = openModulePage(*schematicPanel, "DSP-1", "Gain");
    ASSERT_TRUE(gainPage != nullptr && gainPage->display != nullptr);
    auto* dial = firstBoundDial(*gainPage->display);
    ASSERT_NE(dial, nullptr);
    const juce::var before = storedValue(*gain, *dial);
    ASSERT_TRUE(turnDial(*dial, 30));
    const juce::var turned = storedValue(*gain, *dial);
    EXPECT_NE(turned, before);
    EXPECT_FALSE(dial->ZgetAttachment().ZisInGesture()) << "the release ended the gesture";
    EXPECT_GE(dial->ZgetAttachment().ZgetGestureValueCount(), 1);
    EXPECT_EQ(dial->ZgetAttachment().ZgetControl()->ZgetValue().ZgetRaw(), (int) turned);

    // Undo in the schematic: the block goes back, the value stays.
    const auto bare = bareCanvasPointOf(editor);
    ASSERT_TRUE(bare.has_value()) << "the schematic canvas is covered";
    for (int attempt = 0; attempt < 5 && !editor.hasKeyboardFocus(true); ++attempt)
    {
        user.Zclick(editor, *bare);
        ztest::ZpumpFor(600);
    }
    ASSERT_TRUE(commandKey('z'));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return input->x == x0; })) << input->x;
    EXPECT_EQ(storedValue(*gain, *dial), turned);
    EXPECT_EQ(dial->ZgetShownValue(), (int) turned);
}

TEST_F(DialJourney, DialTurnIsOneGestureAndUndoTakesBackTheDesignEditBeforeIt)
{
    moveThenTurnThenUndo("Input");
}

// Undoing the move of the turned module itself keeps the value as turned.
TEST_F(DialJourney, UndoingTheMoveOfTheTurnedModuleKeepsItsValue)
{
    moveThenTurnThenUndo("Gain");
}

// A double click on a module page's knob followed by a drag turns it eight times slower than a
// plain drag of the same length: the fine adjustment a person reaches for near a value.
TEST_F(DialJourney, DoubleClickThenDragTurnsTheKnobEightTimesSlower)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("fine.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_NE(schematicPanel, nullptr);
    auto* gain = schematicModule("DSP-1", "Gain");
    auto* page = openModulePage(*schematicPanel, "DSP-1", "Gain");
    ASSERT_TRUE(gain != nullptr && page != nullptr && page->display != nullptr);
    auto* dial = firstBoundDial(*page->display);
    ASSERT_TRUE(dial != nullptr && dial->mainThumb != nullptr);
    auto& knob = *dial->mainThumb;
    const auto grip = visiblePointOf(knob);
    ASSERT_TRUE(grip.has_value()) << "the knob is covered";

    // Down by some pixels in steps, resting on the last position past the drag filter's 40 ms.
    const auto dragDown = [&](int distance)
    {
        for (int step = 1; step <= 8; ++step)
        {
            user.ZmouseDrag(knob, *grip + juce::Point<int>(0, distance * step / 8));
            ztest::ZpumpFor(30);
        }
        ztest::ZpumpFor(150);
        user.ZmouseUp(knob, *grip + juce::Point<int>(0, distance));
        ztest::ZpumpFor(100);
    };

    // Fine: a click, then at once the press of a double click, then a drag of 48 pixels.
    const int start = dial->ZgetShownValue();
    user.Zclick(knob, *grip);
    user.ZmouseDown(knob, *grip);
    dragDown(48);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dial->ZgetShownValue() != start; }, 2000)) << "the fine drag moved nothing";
    const int fine = start - dial->ZgetShownValue();
    EXPECT_EQ((int) storedValue(*gain, *dial), dial->ZgetShownValue());

    // Plain: after the double-click time, a single press and a drag of 16 pixels.
    ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 200);
    const int middle = dial->ZgetShownValue();
    user.ZmouseDown(knob, *grip);
    dragDown(16);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dial->ZgetShownValue() != middle; }, 2000));
    const int plain = middle - dial->ZgetShownValue();
    ASSERT_GT(fine, 0);
    ASSERT_GT(plain, 0);
    // The fine drag turned the knob as far as 48 / 8 = 6 pixels of a plain drag; each drag
    // starts from the knob's whole-pixel place and the value keeps to its step, which allows
    // about a pixel either way (a plain-speed drag would give 48, a sixteenth 3).
    const double perPixel = plain / 16.0;
    EXPECT_NEAR(fine / perPixel, 6.0, 1.5) << "plain " << plain << ", fine " << fine;
}

// A plain drag on the module page's gain knob sweeps the whole range, minimum to maximum, in
// the knob's rail height: half of it reaches the middle, the full height the maximum and a drag
// beyond the rail keeps the end value.
TEST_F(DialJourney, APlainDragSweepsTheGainKnobsRangeInItsRailHeight)
{
    throughDisplayServer();
    ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
    const juce::File design = writeDesignProject(home.getChildFile("span.pjxml"));
    ASSERT_TRUE(openProjectFromFileMenu(design));
    auto* schematicPanel = openDeviceEditor("DSP-1");
    ASSERT_NE(schematicPanel, nullptr);
    auto* gain = schematicModule("DSP-1", "Gain");
    auto* page = openModulePage(*schematicPanel, "DSP-1", "Gain");
    ASSERT_TRUE(gain != nullptr && page != nullptr && page->display != nullptr);
    auto* dial = firstBoundDial(*page->display);
    ASSERT_TRUE(dial != nullptr && dial->mainThumb != nullptr);
    ASSERT_EQ(dial->dialType, 1) << "the page's gain control is a knob";
    // The rail of a knob: the widget less 3 pixels of border and the value label below.
    const int rh = dial->railRect.getHeight();
    EXPECT_EQ(rh, dial->getHeight() - dial->textHeight - 3);
    ASSERT_GT(rh, 10);
    const int low = dial->minimum, high = dial->maximum;
    ASSERT_LT(low, high);
    auto& knob = *dial->mainThumb;
    const auto grip = visiblePointOf(knob);
    ASSERT_TRUE(grip.has_value()) << "the knob is covered";

    // Drags by whole pixels in steps, each resting past the drag filter's 40 ms.
    const auto dragBy = [&](int from, int to)
    {
        for (int step = 1; step <= 8; ++step)
        {
            user.ZmouseDrag(knob, *grip + juce::Point<int>(0, from + (to - from) * step / 8));
            ztest::ZpumpFor(30);
        }
        ztest::ZpumpFor(150);
    };
    const auto rest = [&] { ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 200); };

    // Down past the rail: the minimum.
    user.ZmouseDown(knob, *grip);
    dragBy(0, rh + 30);
    user.ZmouseUp(knob, *grip + juce::Point<int>(0, rh + 30));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dial->ZgetShownValue() == low; }, 2000)) << dial->ZgetShownValue();
    rest();

    // From the minimum up: half the rail height reaches the middle, short of it by a pixel stays
    // below the maximum, the full height reaches it and beyond keeps it.
    const auto grip2 = visiblePointOf(knob);
    ASSERT_TRUE(grip2.has_value());
    const double perPixel = (double) (high - low) / rh;
    struct Stop
    {
        int pixels;
        const char* what;
    };
    user.ZmouseDown(knob, *grip2);
    int at = 0;
    for (const Stop& stop : {Stop{rh / 2, "half"}, Stop{rh - 1, "a pixel short"}, Stop{rh, "full"},
                             Stop{rh + 20, "beyond"}})
    {
        SCOPED_TRACE(stop.what);
        dragBy(-at, -stop.pixels);
        at = stop.pixels;
        const int expected = juce::jmin(high, low + (int) (stop.pixels * perPixel));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return std::abs(dial->ZgetShownValue() - expected) <= perPixel + 1; },
                                      2000))
            << dial->ZgetShownValue() << " after " << stop.pixels << " of " << rh << " pixels, expected "
            << expected;
        if (stop.pixels < rh)
            EXPECT_LT(dial->ZgetShownValue(), high);
        else
            EXPECT_EQ(dial->ZgetShownValue(), high);
    }
    user.ZmouseUp(knob, *grip2 + juce::Point<int>(0, -at));
    ztest::ZpumpFor(100);
    EXPECT_EQ((int) storedValue(*gain, *dial), high);
}
