#pragma once
// Keyboard focus taken at the end of a drop. The drag's image is a window of its own that holds
// the focus until the drop has ended, so the component's window gets the focus back from the
// window system only after the component asked for it, and then focuses itself (handing the keys
// to what had them before the drag). The component takes the focus back then, once.
#include <juce_gui_basics/juce_gui_basics.h>

namespace ZDeferredFocus
{
// The wait for the window's focus report, made at the GUI layer's start and ended at its stop.
void Zinitialise();
void Zshutdown();
// Gives the component the keyboard focus, and again if the first focus change reported in its
// window afterwards is the window focusing itself; a later request replaces one still waiting.
// Message thread only.
void Zgrab(juce::Component& component);
} // namespace ZDeferredFocus
