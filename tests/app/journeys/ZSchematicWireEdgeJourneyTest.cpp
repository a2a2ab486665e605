// A wire dragged in a schematic by the real pointer, from the gain's output to the level meter's
// input, by way of the bottom edge of the canvas's visible area: passing the edge leaves the
// canvas where it is and the wire is made; resting at the edge scrolls the canvas a modest step
// at a time, and the meter, aimed at where it then shows, still takes the wire.
#include "ZJourneyChecks.h"
#include "ZJourneySupport.h"

#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"

using namespace zjourney;

namespace
{
struct WireEdgeJourney : Journey
{
    ZEditorPanel* panel = nullptr;
    ZDSPModuleComponent* gain = nullptr;
    ZDSPModuleComponent* meter = nullptr;
    ZGUIIO* out = nullptr;
    ZGUIIO* in = nullptr;

    // Input and gain on the processor's schematic, a level meter dropped from the library to the
    // right of the gain (lower by the part of the visible height given), unwired.
    void openSchematicWithMeter(float lower = 0.0f)
    {
        throughDisplayServer();
        ASSERT_TRUE(startToNetworkView()) << log.steps.joinIntoString(", ");
        const juce::File design = writeDesignProject(home.getChildFile("edge.pjxml"), {{3, "Input"}, {1, "Gain"}});
        ASSERT_TRUE(openProjectFromFileMenu(design));
        panel = openDeviceEditor("DSP-1");
        ASSERT_TRUE(panel != nullptr && panel->editor != nullptr && panel->scrollWindow != nullptr);
        auto* schematic = dynamic_cast<ZSchematicContainer*>(panel->editor->ZgetModelContainer());
        ASSERT_NE(schematic, nullptr);
        gain = schematicModule("DSP-1", "Gain");
        ASSERT_NE(gain, nullptr);
        const auto before = childrenOf<ZDSPModuleComponent>(*schematic);
        const int y = 40 + (int) (lower * panel->scrollWindow->getMaximumVisibleHeight() / panel->ZgetTitleBarScale());
        ASSERT_TRUE(dropLibraryLeaf("Level Meter", *panel->editor, {300, y}));
        meter = moduleOf(*schematic, 30, before);
        ASSERT_NE(meter, nullptr) << "the meter did not land";
        auto* a = connectivityBlockOf(*panel->editor, gain);
        auto* b = connectivityBlockOf(*panel->editor, meter);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        out = a->ZgetOutputPin(0);
        in = b->ZgetInputPin(0);
        ASSERT_TRUE(out != nullptr && in != nullptr && out->isShowing() && in->isShowing());
        ASSERT_FALSE(linked(gain, 0, meter, 0));
        // The canvas reaches below its visible area, so the bottom edge can scroll it.
        auto& view = *panel->scrollWindow;
        ASSERT_LT(view.getViewArea().getBottom(), panel->content->getHeight());
        ASSERT_EQ(view.getViewPositionY(), 0);
    }

    // A point of the bottom edge band of the visible area, below the gain's output, in the
    // viewport's coordinates (which stay on screen while the canvas scrolls).
    juce::Point<int> edgePoint(int dx) const
    {
        auto& view = *panel->scrollWindow;
        const auto pin = view.getLocalPoint(out, out->getLocalBounds().getCentre());
        return {pin.x + dx, view.getMaximumVisibleHeight() - 6};
    }

    // Once the pointer, sent above the edge band, is there for the canvas (it took a drag event
    // outside the band after the move): the time since the given start; -1 if it never was.
    juce::int64 passedEdge(juce::uint32 since)
    {
        const auto sent = juce::Time::getMillisecondCounter();
        if (!ztest::ZpumpUntil([&] { return panel->edgeEventAt > sent && panel->edgeSince == 0; }, 30000))
            return -1;
        return (juce::int64) (juce::Time::getMillisecondCounter() - since);
    }

    // Pointer moves in short steps, pumping between them as the events of a moving hand come.
    void moveInSteps(juce::Component& target, juce::Point<int> from, juce::Point<int> to, int steps)
    {
        for (int i = 1; i <= steps; ++i)
        {
            user.ZmouseDrag(target, from + (to - from) * i / steps);
            ztest::ZpumpFor(10);
        }
    }
};
} // namespace

// Through the edge band and on to the meter: no scroll, the wire is made.
TEST_F(WireEdgeJourney, AWirePassingTheCanvasEdgeReachesItsTarget)
{
    openSchematicWithMeter();
    if (HasFatalFailure())
        return;
    auto& view = *panel->scrollWindow;
    const auto start = out->getLocalBounds().getCentre();
    const auto startInView = view.getLocalPoint(out, start);
    // The meter's input where the person sees it when the drag begins.
    auto target = view.getLocalPoint(in, in->getLocalBounds().getCentre());
    user.ZmouseDown(*out, start);
    moveInSteps(view, startInView, edgePoint(0) - juce::Point<int>(0, 40), 3);
    // The pass lasts from just before its first move into the edge band until the canvas has
    // taken a drag event above the band, sent after the pass (the drag repeats its events).
    const auto passStart = juce::Time::getMillisecondCounter();
    moveInSteps(view, edgePoint(0) - juce::Point<int>(0, 40), edgePoint(0), 1);
    moveInSteps(view, edgePoint(0), edgePoint(60), 4);
    moveInSteps(view, edgePoint(60), edgePoint(60) - juce::Point<int>(0, 40), 1);
    const auto passed = passedEdge(passStart);
    ASSERT_GE(passed, 0) << "the canvas took no drag event above the edge";
    moveInSteps(view, edgePoint(60) - juce::Point<int>(0, 40), target, 4);
    // Staying at the edge for its dwell (400 ms) scrolls however it came about: only a pass
    // shorter than that shows that passing leaves the canvas (a starved machine may be slower).
    if (passed < 400)
        EXPECT_EQ(view.getViewPositionY(), 0) << "passing the edge in " << passed << " ms scrolled the canvas";
    else
    {
        std::cout << "[ NOTE     ] the pass took " << passed << " ms, a rest at the edge: the meter is aimed where it shows\n";
        target = view.getLocalPoint(in, in->getLocalBounds().getCentre());
        moveInSteps(view, target, target, 1);
    }
    ztest::ZpumpFor(30);
    user.ZmouseUp(view, target);
    ztest::ZpumpUntil([&] { return !panel->editor->isDragAndDropActive(); });
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return linked(gain, 0, meter, 0); }, 10000)) << "the drop missed the meter";
}

// Resting at the edge scrolls the canvas on, a step at a time and no faster; the meter, aimed at
// where it then shows, takes the wire.
TEST_F(WireEdgeJourney, RestingAtTheCanvasEdgeScrollsModestlyAndTheTargetStillTakesTheWire)
{
    openSchematicWithMeter(0.5f);
    if (HasFatalFailure())
        return;
    auto& view = *panel->scrollWindow;
    const auto start = out->getLocalBounds().getCentre();
    user.ZmouseDown(*out, start);
    // From before the first move that may reach the edge band: at least as long as the editor saw
    // the pointer there.
    const auto restStart = juce::Time::getMillisecondCounter();
    moveInSteps(view, view.getLocalPoint(out, start), edgePoint(0), 4);
    // A rest of 800 ms at least, until the canvas has scrolled a step.
    const bool scrolledAtAll = ztest::ZpumpUntil(
        [&] { return view.getViewPositionY() > 0 && juce::Time::getMillisecondCounter() - restStart >= 800; }, 30000);
    const auto rested = juce::Time::getMillisecondCounter() - restStart;
    const int scrolled = view.getViewPositionY();
    EXPECT_TRUE(scrolledAtAll) << "resting at the edge did not scroll";
    // Steps of 20 pixels no closer than 100 ms, after a first 400 ms at the edge.
    EXPECT_LE(scrolled, 20 * (int) (rested / 100 + 1)) << "after " << rested << " ms";

    // Up off the edge the canvas stays; the meter's input, where it shows now, takes the wire.
    const auto off = edgePoint(0) - juce::Point<int>(0, 60);
    const auto leaving = juce::Time::getMillisecondCounter();
    moveInSteps(view, edgePoint(0), off, 3);
    const auto leftAfter = passedEdge(leaving);
    ASSERT_GE(leftAfter, 0) << "the canvas took no drag event above the edge";
    const int left = view.getViewPositionY();
    // While the pointer was still on its way out, a step each 100 ms at most.
    EXPECT_LE(left - scrolled, 20 * (int) (leftAfter / 100 + 1)) << "leaving took " << leftAfter << " ms";
    ztest::ZpumpFor(200);
    const int afterRest = view.getViewPositionY();
    EXPECT_EQ(afterRest, left) << "the canvas kept scrolling off the edge";
    const auto target = view.getLocalPoint(in, in->getLocalBounds().getCentre());
    ASSERT_TRUE(view.getLocalBounds().contains(target)) << "the meter scrolled out of view";
    moveInSteps(view, off, target, 4);
    ztest::ZpumpFor(30);
    user.ZmouseUp(view, target);
    ztest::ZpumpUntil([&] { return !panel->editor->isDragAndDropActive(); });
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return linked(gain, 0, meter, 0); }, 10000)) << "the drop missed the meter";
    EXPECT_EQ(view.getViewPositionY(), afterRest);
}
