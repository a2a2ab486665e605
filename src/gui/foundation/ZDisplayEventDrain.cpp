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

class Drain : private juce::Timer
{
public:
    Drain() { startTimer(20); }
    ~Drain() override { stopTimer(); }

private:
    void timerCallback() override { drainOnce(); }
};

std::unique_ptr<Drain>& drain()
{
    static std::unique_ptr<Drain> d;
    return d;
}
} // namespace

void Zstart()
{
    if (drain() == nullptr)
        drain() = std::make_unique<Drain>();
}

void Zstop()
{
    drain().reset();
}
} // namespace ZDisplayEventDrain
