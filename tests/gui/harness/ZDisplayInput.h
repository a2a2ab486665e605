#pragma once
// Input through the display server: pointer and key events the X server itself generates (its
// XTest extension), on a connection of its own to the display the windows are on. Kept free of
// the X headers, whose macros clash with the framework's names.

namespace ztest::display
{
// Whether the display is reachable and has the XTest extension.
bool Zavailable();

// Moves the pointer to the point in root-window (screen) pixels.
void ZmovePointer(int x, int y);
// Presses or releases a pointer button (1 left, 2 middle, 3 right), delayMs after the event
// sent before it.
void Zbutton(int button, bool down, unsigned long delayMs = 0);
// The key that makes the symbol, and whether the shift level makes it; a symbol no key makes is
// put on a spare key first. False when there is no key for it.
bool ZkeyFor(unsigned long keysym, int& keycode, bool& shifted);
// Presses or releases the key.
void Zkey(int keycode, bool down);
// The keys of the modifiers.
int ZshiftKey();
int ZcontrolKey();
int ZaltKey();
// Whether the window is mapped with all its ancestors (a click there reaches it).
bool Zviewable(unsigned long window);
// The top-level window under the pointer (0 over the bare screen).
unsigned long ZwindowAtPointer();
// Whether the input focus is on the window or inside it.
bool Zfocused(unsigned long window);
// Gives the window the input focus, as a window manager does when a window is clicked or shown;
// false when it is not viewable.
bool Zfocus(unsigned long window);
// The pointer buttons the display holds down (bit 0 the left one, 1 the middle, 2 the right).
unsigned ZbuttonsDown();
// Waits until the server has handled every request sent so far.
void Zsync();
// Sends the requests without waiting.
void Zflush();
} // namespace ztest::display
