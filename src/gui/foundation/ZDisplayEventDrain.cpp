#include "gui/foundation/ZDisplayEventDrain.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#if JUCE_LINUX || JUCE_BSD
// The framework's own X11 access (its connection and the library functions it loaded), with
// the X headers it needs, in the order its module header includes them.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xmd.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#if JUCE_USE_XRANDR
#include <X11/extensions/Xrandr.h>
#endif
#if JUCE_USE_XINERAMA
#include <X11/extensions/Xinerama.h>
#endif
#if JUCE_USE_XSHM
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif
#if JUCE_USE_XRENDER
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xrender.h>
#endif
#if JUCE_USE_XCURSOR
#include <X11/Xcursor/Xcursor.h>
#endif
#undef SIZEOF
#undef KeyPress
#include <juce_events/native/juce_linux_EventLoopInternal.h>
#include <juce_gui_basics/native/x11/juce_linux_X11_Symbols.h>
#include <juce_gui_basics/native/x11/juce_linux_XWindowSystem.h>
#endif

namespace ZDisplayEventDrain
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
::Display* frameworkDisplay()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}

int queuedEvents(::Display* display)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued(display, QueuedAlready);
}

// Runs the framework's own reading of the display, as a readable socket would.
void handOverQueued(::Display* display)
{
    if (queuedEvents(display) > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(
            juce::X11Symbols::getInstance()->xConnectionNumber(display));
}

// The window under the pointer, else any.
juce::ComponentPeer* peerAtPointer(juce::MouseInputSource& source)
{
    if (auto* under = juce::Desktop::getInstance().findComponentAt(source.getScreenPosition().roundToInt()))
        if (auto* peer = under->getPeer())
            return peer;
    return juce::ComponentPeer::getNumPeers() > 0 ? juce::ComponentPeer::getPeer(0) : nullptr;
}

// Ends the framework's press when the window that had it has gone (a release read for it went
// nowhere), the display holds no button, and no event that could carry the release is left.
void endReleasedPress(::Display* display)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    if (!source.isMouse() || !source.isDragging())
        return;
    if (auto* pressed = source.getComponentUnderMouse(); pressed != nullptr && pressed->getPeer() != nullptr)
        return;
    // The query is itself a round trip: what came before its answer is queued by now.
    const bool held = juce::ComponentPeer::getCurrentModifiersRealtime().isAnyMouseButtonDown();
    handOverQueued(display);
    auto* peer = peerAtPointer(source);
    if (held || !source.isDragging() || peer == nullptr)
        return;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal(source.getScreenPosition()),
                           juce::ModifierKeys::currentModifiers, juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}
#endif

// One tick: hands over what is queued and ends a press whose window went with its release.
void drainOnce()
{
#if JUCE_LINUX || JUCE_BSD
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return;
    handOverQueued(display);
    endReleasedPress(display);
#endif
}

// True when a tick has something to do: events queued, or a press the framework still holds.
bool hasWork()
{
#if JUCE_LINUX || JUCE_BSD
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return false;
    if (queuedEvents(display) > 0)
        return true;
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return source.isMouse() && source.isDragging();
#else
    return false;
#endif
}

// Ticks with the display refresh of a window that is on the screen (the framework's refresh
// timer runs anyway, so an idle program wakes for nothing more); with no such window, on a timer
// of its own every 20 ms until one is there. A refresh tick only looks: the work runs as a
// message of its own, outside the window's refresh callback (handing over events may delete
// that window).
class Drain : private juce::Timer,
              private juce::ComponentPeer::VBlankListener,
              private juce::ComponentListener,
              private juce::AsyncUpdater
{
public:
    Drain() { startTimer(C_ownTickMs); }
    ~Drain() override
    {
        stopTimer();
        cancelPendingUpdate();
        detach();
    }

private:
    static constexpr int C_ownTickMs = 20;

    void timerCallback() override
    {
        drainOnce();
        attach();
    }
    void onVBlank() override
    {
        if (hasWork())
            triggerAsyncUpdate();
    }
    void handleAsyncUpdate() override { drainOnce(); }

    // Called before a window's peer goes (and when it gets a new one) and when it is deleted.
    void componentParentHierarchyChanged(juce::Component& component) override
    {
        if (component.isOnDesktop() && component.getPeer() == peer)
            return;
        detach();
        startTimer(C_ownTickMs);
    }
    void componentBeingDeleted(juce::Component&) override
    {
        detach();
        startTimer(C_ownTickMs);
    }

    void attach()
    {
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        {
            auto* candidate = juce::ComponentPeer::getPeer(i);
            auto& component = candidate->getComponent();
            if (!component.isOnDesktop() || component.getPeer() != candidate)
                continue;
            peer = candidate;
            window = &component;
            peer->addVBlankListener(this);
            component.addComponentListener(this);
            stopTimer();
            return;
        }
    }
    void detach()
    {
        if (peer != nullptr && juce::ComponentPeer::isValidPeer(peer))
            peer->removeVBlankListener(this);
        if (window != nullptr)
            window->removeComponentListener(this);
        peer = nullptr;
        window = nullptr;
    }

    juce::ComponentPeer* peer = nullptr;
    juce::Component::SafePointer<juce::Component> window;
};

std::unique_ptr<Drain> theDrain;
} // namespace

void Zstart()
{
    if (theDrain == nullptr)
        theDrain = std::make_unique<Drain>();
}

void Zstop()
{
    theDrain.reset();
}
} // namespace ZDisplayEventDrain
