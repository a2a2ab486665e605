#pragma once
// What every application dialog shares: the interface through which its screens report a
// user action, the dialog ID and own result listeners, and the one closing rule.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "gui/foundation/ZModalDialog.h"

class ZScrollWindow;

// Actions a screen reports to its dialog; each dialog gives them their meaning.
enum ZorvanDialogScreenAction : int32_t
{
    Z_DIALOG_SCREEN_ACCEPT = 0,
    Z_DIALOG_SCREEN_CANCEL = 3,
    Z_DIALOG_SCREEN_EDIT = 5,
    Z_DIALOG_SCREEN_COPY = 6,
    Z_DIALOG_SCREEN_NEW = 7
};

class ZDialogScreenListener
{
public:
    virtual ~ZDialogScreenListener() = default;
    virtual void ZdialogScreenActionHandler(ZorvanDialogScreenAction action) = 0;

    // What a screen calls: every listener, last first; a listener may leave during its call.
    static void ZsendDialogScreenAction(juce::Array<ZDialogScreenListener*>& listeners,
                                        ZorvanDialogScreenAction action);
};

class ZBaseDialog : public ZDialogScreenListener
{
public:
    ZBaseDialog() = default;
    ~ZBaseDialog() override = default;

    // Ignores every action unless a dialog gives them a meaning.
    void ZdialogScreenActionHandler(ZorvanDialogScreenAction) override {}

    // Not owned; told (dialog ID, result) when the dialog closes outside a dialog window.
    juce::Array<ZModalDialogResultListener*> resultListeners;
    int32_t dialogID = -1;

    // Ends the enclosing dialog window's modal state with the result or, outside a window,
    // tells the own result listeners, last first.
    void ZcloseDialog(juce::Component& dialogComponent, int result);

protected:
    // A screen and the scroll window showing it (defined in ZScrolledScreen.h): kept by the
    // dialog and named by the two statics until deleted together, the statics cleared then.
    template <typename Screen>
    void ZbuildScrolledScreen(Screen*& screen, ZScrollWindow*& scroll);
    template <typename Screen>
    void ZdeleteScrolledScreen(Screen*& screen, ZScrollWindow*& scroll);
    // Closes a tabbed dialog's screens: first the tabs, which show the scroll windows without
    // owning them, then each screen with its scroll window (given as std::tie(screen, scroll)).
    template <typename... Screens>
    void ZdeleteTabbedScreens(juce::TabbedComponent& tabs, std::tuple<Screens*&, ZScrollWindow*&>... screens);

    // Keeps a part the dialog shows (a screen, a scroll window) until zdeletePart or the
    // dialog's end; returns it.
    template <typename Part>
    Part* zkeepPart(std::unique_ptr<Part> part)
    {
        auto* kept = part.get();
        keptParts.push_back(std::move(part));
        return kept;
    }
    // Deletes a kept part now; nothing for null or a part not kept.
    void zdeletePart(const juce::Component* part);

private:
    std::vector<std::unique_ptr<juce::Component>> keptParts;

    JUCE_DECLARE_NON_COPYABLE(ZBaseDialog)
};
