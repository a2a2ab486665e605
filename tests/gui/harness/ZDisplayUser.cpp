// The person's input sent through the display server (ZUser's display-server path).
#include "gui/harness/ZGuiHarness.h"

#include "gui/harness/ZDisplayInput.h"

#include <algorithm>
#include <typeinfo>

namespace ztest
{
namespace
{
// What the windows received of the pointer: moves and drags as they land.
class PointerWatch : private juce::MouseListener
{
public:
    static PointerWatch& get()
    {
        // Never deleted: the desktop keeps it until the process ends.
        static PointerWatch* watch = new PointerWatch();
        return *watch;
    }
    int moves = 0;
    juce::Point<int> last;

private:
    PointerWatch() { juce::Desktop::getInstance().addGlobalMouseListener(this); }
    void mouseMove(const juce::MouseEvent& e) override { moved(e); }
    void mouseDrag(const juce::MouseEvent& e) override { moved(e); }
    void moved(const juce::MouseEvent& e)
    {
        ++moves;
        last = e.getScreenPosition();
    }
};

int xButton(int button)
{
    return button == juce::ModifierKeys::rightButtonModifier    ? 3
           : button == juce::ModifierKeys::middleButtonModifier ? 2
                                                                : 1;
}

// Presses (or releases, in the other order) the modifier keys of mods.
void holdModifiers(juce::ModifierKeys mods, bool down)
{
    juce::Array<int> keys;
    if (mods.isShiftDown())
        keys.add(display::ZshiftKey());
    if (mods.isCtrlDown() || mods.isCommandDown())
        keys.add(display::ZcontrolKey());
    if (mods.isAltDown())
        keys.add(display::ZaltKey());
    if (!down)
        std::reverse(keys.begin(), keys.end());
    for (const int k : keys)
        display::Zkey(k, down);
}

// The X window of the component's window, once the display shows it (a click sent before lands
// on whatever lies below); 0 when it is on no window or never shows.
unsigned long shownWindowOf(juce::Component& target)
{
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return 0;
    const auto window = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
    if (!ZpumpUntil([&] { return juce::ComponentPeer::isValidPeer(peer) && display::Zviewable(window); }, 3000))
        return 0;
    return window;
}

// A window manager's part, which a bare display server leaves out: the window a person clicks
// gets the input focus before the press reaches it. Without it the framework took the focus
// itself at the press, and the focus-in that followed gave the focus back to the window's
// earlier component (or to the window), away from the field just clicked. Menus and other
// passing windows never take the focus.
void focusWindowOf(juce::Component& target)
{
    const auto window = shownWindowOf(target);
    auto* peer = target.getPeer();
    if (window == 0 || peer == nullptr ||
        (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0 || display::Zfocused(window))
        return;
    display::Zfocus(window);
}

// The window manager's other part: when the window that had the focus goes, the focus goes to
// a window of the application, not to the bare screen, where keys reach no window. The window
// chosen holds the component with the keyboard focus, else the modal one, else any.
void focusSomeWindow()
{
    juce::Array<juce::ComponentPeer*> windows;
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer(i);
            peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) == 0)
        {
            const auto window = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
            if (display::Zfocused(window))
                return;
            if (display::Zviewable(window))
                windows.add(peer);
        }
    for (auto* holder : {juce::Component::getCurrentlyFocusedComponent(), juce::Component::getCurrentlyModalComponent()})
        if (holder != nullptr && windows.contains(holder->getPeer()))
            return focusWindowOf(*holder);
    if (!windows.isEmpty())
        focusWindowOf(windows.getFirst()->getComponent());
}

// The component the pointer was last moved onto.
juce::Component::SafePointer<juce::Component>& pointedAt()
{
    static juce::Component::SafePointer<juce::Component> target;
    return target;
}

// Whether the framework takes a button as held (its pointer's own state, which a button query
// does not change).
bool buttonHeld()
{
    return juce::Desktop::getInstance().getMainMouseSource().isDragging();
}

int clickCounter()
{
    return juce::Desktop::getInstance().getMouseButtonClickCounter();
}

// The key symbol of a key press, and the framework's code that tells whether it is down (0 when
// it cannot tell).
unsigned long symbolOf(const juce::KeyPress& key, int& codeToWatch)
{
    const int code = key.getKeyCode();
    const juce::juce_wchar text = key.getTextCharacter();
    if ((code & 0x10000000) != 0) // the framework's extended keys (arrows, Delete, F-keys)
    {
        codeToWatch = code;
        return 0xff00ul | (unsigned long) (code & 0xff);
    }
    if (code == juce::KeyPress::backspaceKey || code == juce::KeyPress::tabKey || code == juce::KeyPress::returnKey ||
        code == juce::KeyPress::escapeKey)
    {
        codeToWatch = code;
        return 0xff00ul | (unsigned long) code;
    }
    juce::juce_wchar c = text >= 0x20 ? text : (juce::juce_wchar) code;
    if (text == 0 && !key.getModifiers().isShiftDown())
        c = juce::CharacterFunctions::toLowerCase(c);
    codeToWatch = c < 0x100 ? (int) c : 0;
    return c < 0x100 ? (unsigned long) c : 0x01000000ul | (unsigned long) c;
}
// The application's windows as the display has them, the one under the pointer and the target
// marked: what a covered click met.
juce::String windowsOnScreen(unsigned long target)
{
    const auto atPointer = display::ZwindowAtPointer();
    juce::String text = "under the pointer 0x" + juce::String::toHexString((juce::int64) atPointer);
    bool known = atPointer == 0;
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer(i))
        {
            const auto window = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
            auto& top = peer->getComponent();
            known = known || window == atPointer;
            text << "; 0x" << juce::String::toHexString((juce::int64) window) << " " << typeid(top).name() << " \""
                 << top.getName() << "\" " << top.getScreenBounds().toString()
                 << (display::Zviewable(window) ? " viewable" : "") << (window == atPointer ? " (under the pointer)" : "")
                 << (window == target ? " (the target's)" : "");
        }
    if (!known)
        text << "; the window under the pointer is none of the application's";
    return text;
}
} // namespace

bool ZUser::ZdisplayServerAvailable()
{
    return display::Zavailable();
}

void ZUser::zxMoveTo(juce::Component& target, juce::Point<int> p)
{
    if (shownWindowOf(target) == 0)
    {
        ADD_FAILURE() << "the target is on no window the display shows";
        return;
    }
    pointedAt() = &target;
    zxMoveToScreen(target.localPointToGlobal(p));
    // A window just shown may not stand where the application put it yet: the pointer is put
    // there again until the display has the window under it.
    const auto window = (unsigned long) (juce::pointer_sized_uint) target.getPeer()->getNativeHandle();
    const bool under = ZpumpUntil(
        [&]
        {
            if (display::ZwindowAtPointer() == window)
                return true;
            if (target.getPeer() != nullptr)
            {
                const auto physical = juce::Desktop::getInstance()
                                          .getDisplays()
                                          .logicalToPhysical(target.localPointToGlobal(p).toFloat())
                                          .roundToInt();
                display::ZmovePointer(physical.x, physical.y);
                display::Zsync();
            }
            return false;
        },
        3000);
    // A click sent now would land on the window covering it, and be lost there.
    if (!under)
        ADD_FAILURE() << "another window covers the target's window at the pointer: " << windowsOnScreen(window);
}

// Moves the display's pointer there and waits until a window heard of it (a pointer over no
// window of the application reaches none).
void ZUser::zxMoveToScreen(juce::Point<int> screen)
{
    if (juce::Desktop::getMousePosition() == screen)
        return;
    const auto physical = juce::Desktop::getInstance().getDisplays().logicalToPhysical(screen.toFloat()).roundToInt();
    auto& watch = PointerWatch::get();
    const int before = watch.moves;
    display::ZmovePointer(physical.x, physical.y);
    display::Zsync();
    ZpumpUntil([&] { return watch.moves != before && watch.last == screen; }, 500);
}

void ZUser::zxPress(int button, juce::ModifierKeys mods)
{
    // The press lands where the last move put the pointer.
    if (auto* target = pointedAt().getComponent())
        focusWindowOf(*target);
    const int before = clickCounter();
    holdModifiers(mods, true);
    buttons = button;
    display::Zbutton(xButton(button), true, 0);
    display::Zsync();
    ZpumpUntil([&] { return clickCounter() != before; }, 2000);
}

// Releases the held button and waits until the window had it.
void ZUser::zxRelease(juce::ModifierKeys mods)
{
    display::Zbutton(xButton(buttons != 0 ? buttons : juce::ModifierKeys::leftButtonModifier), false, 0);
    holdModifiers(mods, false);
    buttons = 0;
    display::Zsync();
    ZpumpUntil([] { return !buttonHeld(); }, 2000);
}

// The clicks leave with a person's pace (the server spaces them out) while the application runs
// its loop between them, as it does between a person's clicks.
void ZUser::zxClicks(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods, int button, int clicks)
{
    zxMoveTo(target, p);
    focusWindowOf(target);
    const juce::Component::SafePointer<juce::Component> clicked(&target);
    const int before = clickCounter();
    holdModifiers(mods, true);
    for (int i = 0; i < clicks; ++i)
    {
        display::Zbutton(xButton(button), true, i == 0 ? 0 : 70);
        display::Zbutton(xButton(button), false, 40);
    }
    holdModifiers(mods, false);
    display::Zflush();
    if (!ZpumpUntil(
            [&] { return clickCounter() - before >= clicks && !buttonHeld(); },
            3000))
        ADD_FAILURE() << "the window had " << clickCounter() - before << " of " << clicks << " presses"
                      << (buttonHeld() ? ", a button still down" : "")
                      << (display::ZbuttonsDown() != 0 ? " (held by the display)" : " (released on the display)")
                      << (clicked == nullptr ? "; the clicked component has gone" : "");
}

bool ZUser::zxKeyPress(const juce::KeyPress& key)
{
    int watchCode = 0, keycode = 0;
    bool shifted = false;
    const unsigned long symbol = symbolOf(key, watchCode);
    if (!display::ZkeyFor(symbol, keycode, shifted))
    {
        ADD_FAILURE() << "no key makes " << key.getTextDescription();
        return false;
    }
    const juce::ModifierKeys mods =
        shifted ? key.getModifiers().withFlags(juce::ModifierKeys::shiftModifier) : key.getModifiers();
    focusSomeWindow();
    holdModifiers(mods, true);
    display::Zkey(keycode, true);
    display::Zsync();
    const bool arrived = watchCode == 0
                             ? (ZpumpFor(30), true)
                             : ZpumpUntil([&] { return juce::KeyPress::isKeyCurrentlyDown(watchCode); }, 2000);
    display::Zkey(keycode, false);
    holdModifiers(mods, false);
    display::Zsync();
    if (watchCode != 0)
        ZpumpUntil([&] { return !juce::KeyPress::isKeyCurrentlyDown(watchCode); }, arrived ? 1000 : 100);
    else
        ZpumpFor(30);
    return arrived;
}
} // namespace ztest
