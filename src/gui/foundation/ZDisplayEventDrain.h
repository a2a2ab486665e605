#pragma once
// On X11 the framework reads the display's events only when the display's socket turns
// readable. A round trip made on the message thread outside that reading (a pointer or button
// query, a sync) moves the events that arrived meanwhile into the client's queue, where they
// wait unhandled until some later event wakes the reading: a key, a click's release or a repaint
// is held up. The drain hands such events to the framework on its next tick.
//
// It also ends a press whose release the framework dropped: a release read into the queue for a
// pop-up window that closed before the queue was read (the pop-up acts on the button state the
// query returned). While the framework holds a button, the window that had the press has gone,
// the display holds no button and no event is queued, the drain hands the framework the release
// as the window under the pointer would have had it.
//
// The gui layer's start-up starts it; it does nothing where the display is not X11.
namespace ZDisplayEventDrain
{
void Zstart();
void Zstop();
} // namespace ZDisplayEventDrain
