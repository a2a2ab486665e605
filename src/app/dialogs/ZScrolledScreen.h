#pragma once
// A dialog's screen shown in its own scroll window: both made together and deleted together,
// the statics that hold them cleared.
#include "gui/foundation/ZScrollWindow.h"

template <typename Screen>
void ZbuildScrolledScreen(Screen*& screen, ZScrollWindow*& scroll)
{
    screen = new Screen();
    scroll = new ZScrollWindow();
    scroll->setViewedComponent(screen, false);
}

template <typename Screen>
void ZdeleteScrolledScreen(Screen*& screen, ZScrollWindow*& scroll)
{
    if (scroll != nullptr)
        scroll->setViewedComponent(nullptr, false);
    delete screen;
    screen = nullptr;
    delete scroll;
    scroll = nullptr;
}
