/*
 * Runs the start-up as a chain of single timer ticks and dialog answers. zschedule stores the next
 * phase and starts the timer; timerCallback stops it, clears the phase and runs it, so the chain
 * goes on only if that step schedules another or shows a dialog. While a dialog is open no phase
 * is pending, and ZmodalDialogResultCallback takes up the chain with the answer. Phase 1 starts
 * file readings on workers, and phase 2 uses their results when it installs the drivers and starts
 * the network.
 */
#include "app/ZConsoleStartup.h"

#include "app/Console.h"
#include "app/dialogs/ZApplicationDialogs.h"
#include "app/dialogs/ZConsoleStartupDialogs.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "network/transport/ZNetworkSeams.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDeviceFamily.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTextTable.h"

void ZConsoleStartup::ZrequestQuit(juce::Component& from)
{
    // The search for a window covers the parents of the component, not the component itself; with
    // neither an application nor such a parent nothing happens.
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
    else if (auto* window = from.findParentComponentOfClass<juce::DocumentWindow>())
        window->closeButtonPressed();
}

void ZConsoleStartup::zschedule(int next, int delayMs)
{
    // One phase at most is pending: a second call before the tick replaces both the phase and the
    // delay.
    phase = next;
    startTimer(delayMs);
}

void ZConsoleStartup::zshowDialog(juce::Component* dialog, int title, int dialogID)
{
    // The awaited ID and the listener are in place before the dialog is displayed, so an answer
    // given during that call is not missed.
    awaitedDialogID = dialogID;
    ZModalDialog::ZaddDialogResultListener(this);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(title), true, false, dialogID);
}

void ZConsoleStartup::Zbegin(bool firstRun)
{
    if (firstRun)
    {
        auto* region = ZConsoleRegionSetupDialog::ZgetInstance();
        region->ZloadDialogData();
        zshowDialog(region, 532, regionDialogID);
        console.zstep("region dialog");
    }
    else
    {
        // View 0 is the default; the start-up dialog's answer may replace it before phase 2 opens
        // the view.
        console.currentView = 0;
        zschedule(1, 50);
    }
}

void ZConsoleStartup::ZquitWhenCommandReturns()
{
    phase = 3;
    toMessageThread.Zpost(
        [this]
        {
            // If a timer still running from an earlier phase ticks first, it runs phase 3 itself
            // and leaves the phase at 0, and this call then does nothing.
            if (phase == 3)
                timerCallback();
        });
}

void ZConsoleStartup::timerCallback()
{
    // A JUCE timer repeats until it is stopped, and each phase is to run once.
    stopTimer();
    const int pending = phase;
    // Cleared before the phase runs, because the phase may schedule the next one; clearing it
    // afterwards would wipe that out.
    phase = 0;
    switch (pending)
    {
    case 1:
        zphase1();
        break;
    case 2:
        zphase2();
        break;
    case 3:
        console.zstep("phase 3");
        ZrequestQuit(console);
        break;
    default:
        ZLogger::Zlog(ZLOG_ERROR, "Tolmar::timerCallback: Unexpected timer event type!");
        break;
    }
}

void ZConsoleStartup::zphase1()
{
    console.zstep("phase 1");
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    // Tests stand in their loopback interfaces through the network seam.
    const juce::StringArray addresses = ZNetworkEnvironment::ZisTestEnvironment()
                                            ? ZNetworkEnvironment::ZgetInterfaceAddresses()
                                            : Console::ZfilterInterfaceAddresses(juce::IPAddress::getAllAddresses(false));
    // Set anew here because phase 2 reads this flag, not the interfaces, to decide whether it
    // starts the network.
    settings.noNetworkInterface = false;
    if (addresses.isEmpty())
    {
        settings.noNetworkInterface = true;
        ZLogger::Zlog(ZLOG_ERROR, "Console->timerCallback:  No network interface detected.");
        // Yes continues offline with an empty address list. No leads to the quit, and the return
        // without a schedule leaves phase 2 unreached.
        if (!ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(230)))
        {
            ZMessageBox::ZshowOkCancelMessage(ZLiteral::ZgetLiteral(24));
            console.zstep("quit");
            ZrequestQuit(console);
            return;
        }
        console.zstep("offline");
    }
    std::unique_ptr<ZDeviceID> systemIdentity;
    // The first family that makes an identity supplies it; when none does, a null pointer is
    // passed on.
    for (const auto* family : ZDeviceFamily::Zall())
        if ((systemIdentity = family->ZmakeSystemDeviceIdentity()) != nullptr)
            break;
    ZSystemSetting::ZinitializeSystemDevice(std::move(systemIdentity), "00-00-00-00-00-65",
                                            addresses.isEmpty() ? juce::String() : addresses[0], addresses);
    // Files phase 2 installs from are read meanwhile: the custom Lua drivers, and online the
    // device cache.
    luaDriverReadAhead.Zstart(readers,
                              [files = ZDefinitionLibraryManager::ZgetCustomDriverFiles()]
                              {
                                  // The list of files was gathered on the calling thread and
                                  // captured by value, so the worker uses only its own copy.
                                  return std::make_unique<ZDefinitionLibraryManager::ZLuaDriverFilesRead>(
                                      ZDefinitionLibraryManager::ZreadLuaDriverFiles(files));
                              });
    // Offline, phase 2 does not start the network, which is what takes this reading.
    if (!addresses.isEmpty())
        deviceCacheReadAhead.Zstart(readers);

    // A project path that is already set skips the dialog, and phase 2 is scheduled directly.
    if (settings.displayStartup && console.projectFilePath.isEmpty())
    {
        auto* dialog = ZConsoleStartUpDialog::ZgetInstance();
        dialog->ZloadDialogData(settings.zadudediAppName + ZLabelText::ZgetLabelText(525));
        zshowDialog(dialog, 524, startupDialogID);
        console.zstep("startup dialog");
        return;
    }
    zschedule(2, 100);
}

void ZConsoleStartup::zphase2()
{
    inProgress = true;
    phase = 0;
    console.zstep("phase 2");
    if (console.startupLabel != nullptr)
    {
        console.removeChildComponent(console.startupLabel.get());
        console.startupLabel.reset();
    }
    zloadLibrariesAndDrivers();
    console.zbuildPanels();
    const bool offline = ZSystemSetting::C_Singleton.noNetworkInterface;
    if (!offline)
    {
        console.network->Zstart(deviceCacheReadAhead);
    }
    console.zopenFirstView();
    console.resized();
    if (!offline && Console::C_versionChecker != nullptr)
    {
        // The listener is added before the check starts, so early news is not lost.
        Console::C_versionChecker->ZaddListener(console.online.get());
        Console::C_versionChecker->ZstartCheck();
        console.zstep("version checker");
    }
    // Cleared before the family parts are told, so a part that asks during ZstartupEnded no longer
    // finds the start-up in progress.
    inProgress = false;
    console.zstep("phase 2 end");
    for (auto& part : console.familyParts)
        part->ZstartupEnded();
}

void ZConsoleStartup::zloadLibrariesAndDrivers()
{
    // A library that fails ends the chain; its loader has logged why.
    ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromConfigFile();
    console.zstep("libraries");

    juce::String driverErrors;
    const auto driversRead = luaDriverReadAhead.Ztake();
    // The install gets a bare pointer; driversRead owns the data and has to outlive the call.
    ZDefinitionLibraryManager::ZinstallLocalLuaDrivers(driverErrors, driversRead.get());
    // Driver errors are gathered into one warning and do not stop the start-up.
    if (driverErrors.isNotEmpty())
        ZMessageBox::ZshowWarningMessage(driverErrors);

    // Official drivers not in the cache yet are fetched, each once a run.
    juce::Array<juce::uint32> missing;
    ZDefinitionLibraryManager::ZgetListOfAllNonCachedOfficialLuaDriverID(missing);
    const juce::String cacheFolder = ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedDirectory();
    for (auto id : missing)
    {
        if (id == 0)
            continue;
        auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id);
        // The downloading mark keeps a driver from being queued twice; ZConsoleOnline clears it
        // when the file has arrived.
        if (driver == nullptr || driver->downloading)
            continue;
        const juce::String fileName = ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(id);
        // A driver without a cache name or a download address is neither queued nor marked.
        if (fileName.isNotEmpty() && driver->downloadURL.isNotEmpty())
        {
            console.luaDriverLoader.ZaddFileToLoader(fileName, cacheFolder, driver->downloadURL, true);
            driver->downloading = true;
        }
    }
    console.luaDriverLoader.ZstartLoader();
    console.zstep("lua drivers");
}

//==============================================================================
// The start-up dialogs' results.

void ZConsoleStartup::ZmodalDialogResultCallback(int dialogID, int result)
{
    if (dialogID != awaitedDialogID)
        return;
    // Cleared before the answer is handled, because zregionChosen shows the language dialog and so
    // sets the ID and the listener again; clearing them afterwards would lose that answer.
    awaitedDialogID = 0;
    ZModalDialog::ZremoveDialogResultListener(this);
    switch (dialogID)
    {
    case regionDialogID: zregionChosen(); break;
    case languageDialogID: zlanguageChosen(); break;
    case startupDialogID: zstartupChoiceMade(result); break;
    default: break;
    }
}

void ZConsoleStartup::zregionChosen()
{
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    auto* region = ZConsoleRegionSetupDialog::ZgetInstance();
    // The dialog's item IDs are one above the stored region: item 3 is saved as 2.
    settings.region = region->ZgetSelectedItemID() - 1;
    settings.modified = true;
    ZSystemSetting::ZsaveSystemXML();
    auto* language = ZConsoleLanguageSetupDialog::ZgetInstance();
    language->ZloadDialogData();
    zshowDialog(language, 714, languageDialogID);
    console.zstep("language dialog");
}

void ZConsoleStartup::zlanguageChosen()
{
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    const int language = ZConsoleLanguageSetupDialog::ZgetInstance()->ZgetSelectedItemID() - 1;
    // Item 1 is language 0; an ID of 0 would give -1, which the limit raises to 0.
    settings.language = juce::jlimit(0, ZSystemSetting::C_languageCount - 1, language);
    settings.modified = true;
    ZSystemSetting::ZsaveSystemXML();
    // The new language has to be current before the dialogs are rebuilt and the label is set,
    // since both take their texts from it.
    ZTextTable::ZsetCurrentLanguage(settings.language);
    // The application's dialogs were built before the choice, with the texts of the
    // language then current: built again, they speak the chosen one.
    ZApplicationDialogs::ZfollowLanguage();
    console.commands.menuItemsChanged(); // the menu bar's names in the chosen language
    console.resized();                   // and the status label after them
    if (console.startupLabel != nullptr)
        console.startupLabel->setText(ZLiteral::ZgetLiteral(20), juce::dontSendNotification);
    console.currentView = 0;
    zschedule(1, 50);
}

void ZConsoleStartup::zstartupChoiceMade(int result)
{
    if (result == -1)
    {
        ZLogger::Zlog(ZLOG_ERROR, "Console->ZmodalDialogResultCallback:  Exit Console Application");
        console.zstep("quit");
        ZrequestQuit(console);
        return;
    }
    // What start-up phase 2 opens for each of the dialog's results 0 to 4 (0 the network view,
    // 1 Dante's, 2 a new project, 3 a project file).
    constexpr int C_viewOfResult[] = {0, 2, 3, 0, 1};
    // Keeps the index within the table's five entries; with any other result no phase is
    // scheduled.
    if (result < 0 || result > 4)
        return;
    // Result 2, a new project, gives view 3, and result 4 gives view 1.
    console.currentView = C_viewOfResult[result];
    zschedule(2, 10);
}
