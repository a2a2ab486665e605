/*
 * Posts mouse events to the shared filter and pumps the message loop until its timer delivers
 * them, checking that a burst reaches a listener as one call carrying the last event. The filter
 * is a singleton, so listeners and a waiting event outlast a test unless they are removed or the
 * instance is reset.
 */
#include <gtest/gtest.h>

#include "gui/foundation/ZMouseMoveEventFilter.h"
#include "gui/harness/ZGuiHarness.h"

namespace
{
struct Recorder : ZMouseFilterEventListener
{
    void ZmouseFilterEventHandler(ZorvanMouseEventType type, int x, int y, int width, int height) override
    {
        // Written as type:x,y,width,height, so one string compares a whole delivery.
        got.add(juce::String((int) type) + ":" + juce::String(x) + "," + juce::String(y) + "," + juce::String(width) +
                "," + juce::String(height));
        // Leaves from inside the callback, while the filter is still delivering.
        if (leave)
            ZMouseMoveEventFilter::ZgetInstance()->ZremoveFilterListener(this);
    }
    juce::StringArray got;
    bool leave = false;
};
} // namespace

TEST(ZMouseMoveEventFilter, ABurstIsDeliveredOnceWithItsLastPosition)
{
    ZMouseMoveEventFilter::ZresetInstance();
    auto* filter = ZMouseMoveEventFilter::ZgetInstance();
    Recorder first, leaving;
    leaving.leave = true;
    filter->ZaddFilterListener(&first);
    // A second add of the same listener must not count: three adds give two listeners.
    filter->ZaddFilterListener(&first);
    filter->ZaddFilterListener(&leaving);
    EXPECT_EQ(filter->ZgetListenerCount(), 2);

    filter->ZpostMouseEvent(Z_MOUSE_EVENT_THUMB, 1, 1, 0, 0);
    filter->ZpostMouseEvent(Z_MOUSE_EVENT_THUMB, 2, 2, 0, 0);
    // The last post replaces the type and size as well as the position, hence "1:3,4,5,6" below.
    filter->ZpostMouseEvent(Z_MOUSE_EVENT_COMPONENT, 3, 4, 5, 6);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !filter->ZisPending(); }));
    ztest::ZpumpFor(60); // no second delivery follows
    EXPECT_EQ(first.got.joinIntoString(";"), "1:3,4,5,6");
    EXPECT_EQ(leaving.got.joinIntoString(";"), "1:3,4,5,6");
    EXPECT_EQ(filter->ZgetListenerCount(), 1);

    // Cleared before the timer: nothing is delivered.
    filter->ZpostMouseEvent(Z_MOUSE_EVENT_DISPLAY, 9, 9, 0, 0);
    filter->ZclearMouseEvent();
    ztest::ZpumpFor(80);
    EXPECT_EQ(first.got.size(), 1);
    filter->ZremoveFilterListener(&first);
}

TEST(ZMouseMoveEventFilter, AFreshFilterHasNoListenersAndADyingListenerLeaves)
{
    {
        Recorder shortLived;
        ZMouseMoveEventFilter::ZgetInstance()->ZaddFilterListener(&shortLived);
    }
    EXPECT_EQ(ZMouseMoveEventFilter::ZgetInstance()->ZgetListenerCount(), 0);
    Recorder kept;
    ZMouseMoveEventFilter::ZgetInstance()->ZaddFilterListener(&kept);
    // Leaves both a listener and an undelivered event behind, so that the reset has something to
    // drop.
    ZMouseMoveEventFilter::ZgetInstance()->ZpostMouseEvent(Z_MOUSE_EVENT_THUMB, 1, 1, 0, 0);
    ZMouseMoveEventFilter::ZresetInstance();
    EXPECT_EQ(ZMouseMoveEventFilter::ZgetInstance()->ZgetListenerCount(), 0);
    EXPECT_FALSE(ZMouseMoveEventFilter::ZgetInstance()->ZisPending());
}
