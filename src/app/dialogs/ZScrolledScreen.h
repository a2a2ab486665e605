#pragma once
// A dialog's screen shown in its own scroll window: both made together, kept by the dialog
// and deleted together, the statics that name them cleared.
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <tuple>

template <typename Screen>
void ZBaseDialog::ZbuildScrolledScreen(Screen*& screen, ZScrollWindow*& scroll)
{
    screen = zkeepPart(std::make_unique<Screen>());
    scroll = zkeepPart(std::make_unique<ZScrollWindow>());
    scroll->setViewedComponent(screen, false);
}

template <typename Screen>
void ZBaseDialog::ZdeleteScrolledScreen(Screen*& screen, ZScrollWindow*& scroll)
{
    if (scroll != nullptr)
        scroll->setViewedComponent(nullptr, false);
    zdeletePart(screen);
    screen = nullptr;
    zdeletePart(scroll);
    scroll = nullptr;
}

template <typename... Screens>
void ZBaseDialog::ZdeleteTabbedScreens(juce::TabbedComponent& tabs, std::tuple<Screens*&, ZScrollWindow*&>... screens)
{
    tabs.clearTabs();
    (ZdeleteScrolledScreen(std::get<0>(screens), std::get<1>(screens)), ...);
}
