// Events the display server sent while the message thread waited on a round trip of its own:
// the framework reads them into its queue and leaves them there. A press and a release so
// queued still reach the window, and a release dropped with the pop-up window it was sent to
// still ends the press.
#include <gtest/gtest.h>

#include "gui/harness/ZDisplayInput.h"
#include "gui/harness/ZGuiHarness.h"

namespace
{
struct Pad : juce::Component
{
    void mouseDown(const juce::MouseEvent&) override { ++downs; }
    void mouseUp(const juce::MouseEvent&) override { ++ups; }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::lightgrey); }
    int downs = 0;
    int ups = 0;
};

// A window of its own at the bounds, shown by the display.
struct PadWindow
{
    PadWindow(juce::Rectangle<int> bounds, int style)
    {
        pad.setBounds(bounds);
        pad.addToDesktop(style);
        pad.setVisible(true);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return pad.getPeer() != nullptr && pad.isShowing(); }, 3000));
    }
    ~PadWindow() { pad.removeFromDesktop(); }
    Pad pad;
};

class DisplayEventDrain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ztest::ZUser::ZdisplayServerAvailable())
            GTEST_SKIP() << "the display has no XTest extension";
        user.ZuseDisplayServer();
    }
    void TearDown() override
    {
        if (ztest::display::ZbuttonsDown() != 0)
            ztest::display::Zbutton(1, false);
        ztest::display::Zsync();
        ztest::ZpumpUntil([] { return !juce::Desktop::getInstance().getMainMouseSource().isDragging(); }, 2000);
    }

    // The button's event leaves the display server, then the framework makes a round trip
    // (a button query, as a pop-up menu's timer does) before its loop reads the socket: the
    // event is in the framework's queue and the socket has nothing more to read.
    static void buttonDuringRoundTrip(bool down)
    {
        ztest::display::Zbutton(1, down);
        ztest::display::Zsync();
        EXPECT_EQ(juce::ComponentPeer::getCurrentModifiersRealtime().isLeftButtonDown(), down);
    }

    static bool frameworkHoldsButton() { return juce::Desktop::getInstance().getMainMouseSource().isDragging(); }

    ztest::ZUser user;
};
} // namespace

TEST_F(DisplayEventDrain, APressAndAReleaseReadDuringARoundTripReachTheWindow)
{
    PadWindow window({120, 120, 200, 150}, juce::ComponentPeer::windowAppearsOnTaskbar);
    user.ZmouseMove(window.pad, {100, 75});
    buttonDuringRoundTrip(true);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return window.pad.downs == 1; }, 3000)) << "the press stayed in the queue";
    buttonDuringRoundTrip(false);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return window.pad.ups == 1; }, 3000)) << "the release stayed in the queue";
    EXPECT_FALSE(frameworkHoldsButton());
}

// A pop-up window takes the press; its release is read during a round trip that shows the button
// up, and the pop-up closes on that before the queue is read: the release goes nowhere. The
// press ends all the same, and the next click is a click.
TEST_F(DisplayEventDrain, APressWhoseReleaseWentWithItsPopUpEndsAndTheNextClickCounts)
{
    PadWindow window({120, 120, 300, 200}, juce::ComponentPeer::windowAppearsOnTaskbar);
    auto popUp = std::make_unique<PadWindow>(juce::Rectangle<int>(180, 160, 120, 80), juce::ComponentPeer::windowIsTemporary);
    user.ZmouseMove(popUp->pad, {60, 40});
    ztest::display::Zbutton(1, true);
    ztest::display::Zsync();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return popUp->pad.downs == 1; }, 3000));
    ASSERT_TRUE(frameworkHoldsButton());

    buttonDuringRoundTrip(false);
    popUp.reset();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !frameworkHoldsButton(); }, 3000)) << "the framework still holds the button";

    const int ups = window.pad.ups;
    user.Zclick(window.pad, {30, 30});
    EXPECT_EQ(window.pad.downs, 1) << "the next press was taken for the held button";
    EXPECT_EQ(window.pad.ups, ups + 1);
}
