#pragma once
// Thins the events of a drag: components post each position, the filter hands only the
// latest one to its listeners, at most once every 40 ms. The gui layer creates the one
// filter at start-up and owns it; ZresetInstance gives a fresh one (no listeners, nothing
// pending) to a display that wants a clean start.
#include <juce_events/juce_events.h>

#include <memory>

// 0 no event; 1 a component dragged or resized on an editor canvas (and moves over a Dante
// connection pin), 2 a drag inside the selectable display, 3 a slider or graph thumb drag.
enum ZorvanMouseEventType : int32_t
{
    Z_MOUSE_EVENT_NONE = 0,
    Z_MOUSE_EVENT_COMPONENT = 1,
    Z_MOUSE_EVENT_DISPLAY = 2,
    Z_MOUSE_EVENT_THUMB = 3
};

class ZMouseFilterEventListener
{
public:
    // Leaves the filter's list, so a dying listener is never called.
    virtual ~ZMouseFilterEventListener();
    virtual void ZmouseFilterEventHandler(ZorvanMouseEventType type, int x, int y, int width, int height) = 0;
};

class ZMouseMoveEventFilter : private juce::Timer
{
public:
    ~ZMouseMoveEventFilter() override;

    // The filter (the gui layer's start-up creates it).
    static ZMouseMoveEventFilter* ZgetInstance();
    // Null before start-up and after shutdown.
    static ZMouseMoveEventFilter* ZfindInstance() { return C_Singleton.get(); }
    // Creates the filter (start-up), replaces it by a fresh one, or frees it (shutdown).
    static void ZcreateInstance();
    static void ZresetInstance() { ZcreateInstance(); }
    static void ZdestroyInstance();

    void ZaddFilterListener(ZMouseFilterEventListener* listener);
    void ZremoveFilterListener(ZMouseFilterEventListener* listener);
    void ZpostMouseEvent(ZorvanMouseEventType type, int x, int y, int width, int height);
    void ZclearMouseEvent();
    // Delivers the pending event now (the timer's work).
    void timerCallback() override;

    bool ZisPending() const;
    int ZgetListenerCount() const { return listeners.size(); }

    inline static ZorvanMouseEventType C_mouseEventType = Z_MOUSE_EVENT_NONE;

private:
    ZMouseMoveEventFilter() = default;

    inline static std::unique_ptr<ZMouseMoveEventFilter> C_Singleton;

    juce::CriticalSection lock;
    bool pending = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    juce::Array<ZMouseFilterEventListener*> listeners;
};
