#pragma once
// The console's start-up: the first run's region and language dialogs, the start-up dialog, and
// the phases its timer runs (1 the network interfaces and the system device, 2 the libraries,
// drivers, panels, network and first view, 3 the quit after the Exit command). It hears the
// start-up dialogs' results itself and stops its timer and readers when it goes.
#include "app/ZDeviceServices.h"
#include "core/ZReadAhead.h"
#include "core/ZThreadRules.h"
#include "core/ZWorkerPool.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/foundation/ZModalDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

class Console;

class ZConsoleStartup final : private juce::Timer, private ZModalDialogResultListener
{
public:
    explicit ZConsoleStartup(Console& owner) : console(owner) {}

    // The first run asks the region (then the language); any other run starts phase 1.
    void Zbegin(bool firstRun);
    // No phase runs from now on (the shutdown's first step).
    void Zstop() { stopTimer(); }
    // The Exit command's phase 3, run once the command has returned.
    void ZquitWhenCommandReturns();

    // The phase the next tick runs (0 none), and whether phase 2 is running.
    int Zphase() const { return phase; }
    bool ZisInProgress() const { return inProgress.load(); }
    bool ZisTimerRunning() const { return isTimerRunning(); }
    // Runs the pending phase; without one it only logs.
    void timerCallback() override;

    // Asks the running application to quit through its exit check; without an application (a
    // window run in-process) the request goes to the window's close button, as the application
    // passes it on.
    static void ZrequestQuit(juce::Component& from);

private:
    void ZmodalDialogResultCallback(int dialogID, int result) override;
    void zschedule(int next, int delayMs);
    void zphase1();
    void zphase2();
    void zloadLibrariesAndDrivers();
    // The answers of the start-up dialogs: the region (the language is asked next), the
    // language (phase 1 starts over in it), and the first view (or the quit).
    void zregionChosen();
    void zlanguageChosen();
    void zstartupChoiceMade(int result);
    void zshowDialog(juce::Component* dialog, int title, int dialogID);

    Console& console;
    int phase = 0;
    // The start-up dialog shown and not yet answered (0 none): another dialog's result, which
    // may carry the same number, is not its answer.
    int awaitedDialogID = 0;
    std::atomic<bool> inProgress{false};
    // Start-up work that needs no model object, done on workers while start-up goes on.
    ZWorkerPool readers{"Start-up Readers", 2};
    ZDeviceCacheReadAhead deviceCacheReadAhead;
    ZReadAhead<ZDefinitionLibraryManager::ZLuaDriverFilesRead> luaDriverReadAhead;
    ZThreadRules::ZMessageThreadHandoff toMessageThread; // last: its queued calls go first

    JUCE_DECLARE_NON_COPYABLE(ZConsoleStartup)
};
