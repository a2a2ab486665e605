#include "gui/foundation/ZMouseMoveEventFilter.h"

ZMouseFilterEventListener::~ZMouseFilterEventListener()
{
    if (ZMouseMoveEventFilter* filter = ZMouseMoveEventFilter::ZfindInstance())
        filter->ZremoveFilterListener(this);
}

ZMouseMoveEventFilter::~ZMouseMoveEventFilter()
{
    stopTimer();
}

ZMouseMoveEventFilter* ZMouseMoveEventFilter::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

void ZMouseMoveEventFilter::ZcreateInstance()
{
    C_Singleton.reset();
    C_Singleton.reset(new ZMouseMoveEventFilter());
}

void ZMouseMoveEventFilter::ZdestroyInstance()
{
    C_Singleton.reset();
}

void ZMouseMoveEventFilter::ZaddFilterListener(ZMouseFilterEventListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZMouseMoveEventFilter::ZremoveFilterListener(ZMouseFilterEventListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void ZMouseMoveEventFilter::ZpostMouseEvent(ZorvanMouseEventType type, int newX, int newY, int newWidth, int newHeight)
{
    const juce::ScopedLock scoped(lock);
    C_mouseEventType = type;
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    if (!pending)
    {
        pending = true;
        startTimer(40);
    }
}

void ZMouseMoveEventFilter::ZclearMouseEvent()
{
    const juce::ScopedLock scoped(lock);
    C_mouseEventType = Z_MOUSE_EVENT_NONE;
    pending = false;
    x = y = width = height = 0;
    stopTimer();
}

bool ZMouseMoveEventFilter::ZisPending() const
{
    const juce::ScopedLock scoped(lock);
    return pending;
}

void ZMouseMoveEventFilter::timerCallback()
{
    stopTimer();
    bool wasPending;
    int ex, ey, ew, eh;
    {
        const juce::ScopedLock scoped(lock);
        wasPending = pending;
        ex = x;
        ey = y;
        ew = width;
        eh = height;
        pending = false;
    }
    if (!wasPending)
        return;
    for (int i = listeners.size(); --i >= 0;)
    {
        i = juce::jmin(i, listeners.size() - 1);
        if (i < 0)
            break;
        listeners.getUnchecked(i)->ZmouseFilterEventHandler(C_mouseEventType, ex, ey, ew, eh);
    }
}
