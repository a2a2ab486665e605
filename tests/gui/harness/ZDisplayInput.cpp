/*
 * Drives the X server through one connection that opens on first use and closes at process exit.
 * If the display or its XTest extension is missing, the connection holds a null display, and the
 * calls below then do nothing or return false or 0. The fake motion, button and key calls only
 * queue requests in Xlib's output buffer, so a batch of them ends with Zsync or Zflush. Symbols
 * become keycodes in ZkeyFor first, and Zkey then presses and releases those codes.
 */
#include "gui/harness/ZDisplayInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace ztest::display
{
namespace
{
struct Connection
{
    Connection()
    {
        display = XOpenDisplay(nullptr);
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        // A display without XTest is closed and nulled here, so one null check elsewhere covers
        // both failures.
        if (display != nullptr && !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        {
            XCloseDisplay(display);
            display = nullptr;
        }
    }
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }
    Display* display = nullptr;
    int spare = 0; // a key with no symbols, lent to symbols no key makes
};

Connection& connection()
{
    // Built once: a failed open is not tried again later in the process.
    static Connection c;
    return c;
}

Display* display()
{
    return connection().display;
}

int keyOf(KeySym sym)
{
    return display() != nullptr ? (int) XKeysymToKeycode(display(), sym) : 0;
}

int spareKey()
{
    auto& c = connection();
    // The spare key is searched for once and then reused, so each symbol lent to it replaces the
    // one before.
    if (c.spare != 0 || c.display == nullptr)
        return c.spare;
    int low = 0, high = 0, perKey = 0;
    XDisplayKeycodes(c.display, &low, &high);
    KeySym* map = XGetKeyboardMapping(c.display, (KeyCode) low, high - low + 1, &perKey);
    if (map == nullptr)
        return 0;
    for (int code = high; code >= low && c.spare == 0; --code)
    {
        bool empty = true;
        // The map holds perKey symbols for each keycode, starting at low. With low 8 and perKey 7,
        // code 10 owns entries 14 to 20.
        for (int i = 0; i < perKey; ++i)
            empty = empty && map[(code - low) * perKey + i] == NoSymbol;
        if (empty)
            c.spare = code;
    }
    XFree(map);
    return c.spare;
}
} // namespace

bool Zavailable()
{
    return display() != nullptr;
}

void ZmovePointer(int x, int y)
{
    if (display() != nullptr)
        XTestFakeMotionEvent(display(), DefaultScreen(display()), x, y, CurrentTime);
}

void Zbutton(int button, bool down, unsigned long delayMs)
{
    if (display() != nullptr)
        XTestFakeButtonEvent(display(), (unsigned int) button, down ? True : False, delayMs);
}

bool ZkeyFor(unsigned long keysym, int& keycode, bool& shifted)
{
    if (display() == nullptr)
        return false;
    keycode = keyOf((KeySym) keysym);
    if (keycode != 0)
    {
        // Shift is reported only when the plain level lacks the symbol and the shift level has it.
        // On a US layout 'a' gives false and 'A' gives true.
        shifted = XkbKeycodeToKeysym(display(), (KeyCode) keycode, 0, 0) != (KeySym) keysym &&
                  XkbKeycodeToKeysym(display(), (KeyCode) keycode, 0, 1) == (KeySym) keysym;
        return true;
    }
    keycode = spareKey();
    if (keycode == 0)
        return false;
    // Both levels get the symbol, so it comes out whether or not shift is held.
    KeySym both[2] = {(KeySym) keysym, (KeySym) keysym};
    XChangeKeyboardMapping(display(), keycode, 2, both, 1);
    XSync(display(), False);
    shifted = false;
    return true;
}

void Zkey(int keycode, bool down)
{
    // Keycode 0 means no key was found, as ZshiftKey and its siblings may return, and is ignored.
    if (display() != nullptr && keycode != 0)
        XTestFakeKeyEvent(display(), (unsigned int) keycode, down ? True : False, CurrentTime);
}

int ZshiftKey()
{
    return keyOf(XK_Shift_L);
}

int ZcontrolKey()
{
    return keyOf(XK_Control_L);
}

int ZaltKey()
{
    return keyOf(XK_Alt_L);
}

bool Zviewable(unsigned long window)
{
    XWindowAttributes attributes;
    return display() != nullptr && window != 0 && XGetWindowAttributes(display(), (Window) window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

namespace
{
// The top window under the pointer and the buttons held, as the display has them.
struct PointerState
{
    Window child = 0;
    unsigned int mask = 0;
};

PointerState pointerState()
{
    PointerState state;
    if (display() == nullptr)
        return state;
    Window root = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    // The child reported is the root's direct child, not the deepest window under the pointer.
    XQueryPointer(display(), DefaultRootWindow(display()), &root, &state.child, &rootX, &rootY, &x, &y,
                  &state.mask);
    return state;
}
} // namespace

unsigned long ZwindowAtPointer()
{
    return (unsigned long) pointerState().child;
}

unsigned ZbuttonsDown()
{
    const unsigned int mask = pointerState().mask;
    // Left and right held together give 1 | 4 = 5.
    return ((mask & Button1Mask) != 0 ? 1u : 0u) | ((mask & Button2Mask) != 0 ? 2u : 0u) |
           ((mask & Button3Mask) != 0 ? 4u : 0u);
}

bool Zfocused(unsigned long window)
{
    if (display() == nullptr || window == 0)
        return false;
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display(), &focused, &revert);
    // The focus window, or one of its ancestors, is the window.
    for (Window w = focused; w != 0 && w != PointerRoot;)
    {
        if (w == (Window) window)
            return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display(), w, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        // The root has no parent, so the climb ends there.
        if (w == root)
            return false;
        w = parent;
    }
    return false;
}

bool Zfocus(unsigned long window)
{
    // X answers a focus request for an unviewable window with an error, hence the check first.
    if (!Zviewable(window))
        return false;
    XSetInputFocus(display(), (Window) window, RevertToParent, CurrentTime);
    XSync(display(), False);
    return true;
}

void Zsync()
{
    if (display() != nullptr)
        XSync(display(), False);
}

void Zflush()
{
    if (display() != nullptr)
        XFlush(display());
}
} // namespace ztest::display
