#pragma once
// A dialog's screen shown in its own scroll window: both made together and deleted together,
// the statics that hold them cleared.
#include "gui/foundation/ZScrollWindow.h"

#include <tuple>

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

// Closes a tabbed dialog's screens: first the tabs, which show the scroll windows without
// owning them, then each screen with its scroll window (given as std::tie(screen, scroll)).
template <typename... Screens>
void ZdeleteTabbedScreens(juce::TabbedComponent& tabs, std::tuple<Screens*&, ZScrollWindow*&>... screens)
{
    tabs.clearTabs();
    (ZdeleteScrolledScreen(std::get<0>(screens), std::get<1>(screens)), ...);
}
