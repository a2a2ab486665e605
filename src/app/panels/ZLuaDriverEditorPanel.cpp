/*
 * Runs the Lua driver editor's three tabs and its online test. ZsetLuaDriverEditors sorts the
 * incoming editors into pages, form and script, and the tab handler swaps which of them is shown.
 * The Online button leads through a save prompt and the IP dialog to zgoOnline, which registers
 * the driver with the manager and listens to its processor; pressed again, it leads to
 * zstopTesting. Console text crosses from the driver's thread in pendingLog under consoleLock, and
 * a timer brings it into the script editor's document. Later calls to the processor go through
 * zliveProcessor, as the manager can end it at another time.
 */
#include "app/panels/ZLuaDriverEditorPanel.h"

#include "app/panels/ZSidePanels.h"
#include "core/ZOwned.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/controls/ZControlWidgetBinding.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZTextOr.h"
#include "gui/lists/ZLuaDriverEditor.h"
#include "ids/ZProtocolParameter.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZMessageBox.h"

#include <cstring>
#include <set>

namespace
{
juce::Array<juce::String> zluaTabs()
{
    // The order must match C_formTab, C_scriptTab and C_pagesTab (0, 1, 2), because
    // ZtitleBarSelectionChanged switches on those indexes.
    return {"Lua Driver", "Driver Script", "Driver Control Interface"};
}
} // namespace

ZLuaDriverEditorPanel::ZLuaDriverEditorPanel()
    : ZTabbedEditorPanel(nullptr, Z_TITLE_BAR_LUA_EDITOR, zluaTabs(), C_pagesTab)
{
    if (auto* bar = zluaTitleBar())
        bar->ZsetOnlineState(false);
    if (titleBar != nullptr)
        titleBar->ZsetColour(ZGUIConstant::C_editorProjectTitleBarColour);
}

ZLuaDriverEditorPanel::~ZLuaDriverEditorPanel()
{
    // The driver's thread stops calling in before anything it touches goes.
    zleaveProcessor();
    // Stopped after leaving the processor, because a console update from the driver's thread can
    // start the timer again.
    stopTimer();
    ZModalDialog::ZremoveDialogResultListener(this);
    if (driverContainer != nullptr)
        driverContainer->removeChangeListener(this);
    driverContainer = nullptr;
    // The shown editor can be the form or the script editor, so the panel lets go of it before the
    // two are deleted below.
    ZclearEditor();
    formEditor.reset();
    scriptEditor.reset();
}

// ---- installing ----

void ZLuaDriverEditorPanel::ZsetLuaDriverEditors(juce::Array<ZBaseObject*>& editors, ZBaseContainer* container)
{
    juce::Array<ZBaseObject*> pages;
    // Ownership changes hands here: control pages go on to the base panel in their given order,
    // the first form and the first script editor go to the members, and whatever is left, such as
    // a second form, is deleted at once.
    for (auto* made : editors)
    {
        if (dynamic_cast<ZControlPanelEditor*>(made) != nullptr)
            pages.add(made);
        else if (dynamic_cast<ZLuaDriverEditor*>(made) != nullptr && formEditor == nullptr)
            formEditor = ZownedAs<ZLuaDriverEditor>(std::unique_ptr<ZBaseObject>(made));
        else if (dynamic_cast<ZLuaDriverScriptEditor*>(made) != nullptr && scriptEditor == nullptr)
        {
            scriptEditor = ZownedAs<ZLuaDriverScriptEditor>(std::unique_ptr<ZBaseObject>(made));
            scriptEditor->ZaddScriptEditorListener(this);
        }
        else
            std::unique_ptr<ZBaseObject> unused(made); // not shown here
    }
    // The objects have new owners or are gone, so the caller must not find their pointers in its
    // array.
    editors.clear();
    ZsetMultiPageEditors(nullptr, pages, container);
    // The listener moves with the container, leaving the earlier one before the pointer is
    // replaced. A container of another kind leaves driverContainer null, which resized() and
    // changeListenerCallback both check for.
    if (driverContainer != nullptr)
        driverContainer->removeChangeListener(this);
    driverContainer = dynamic_cast<ZLuaDriverContainer*>(container);
    if (driverContainer != nullptr)
        driverContainer->addChangeListener(this);
    ZtitleBarSelectionChanged(C_formTab, {});
}

// ---- tabs ----

juce::String ZLuaDriverEditorPanel::ZcollectUIObjectNames(ZLuaDriverContainer& driver)
{
    // The set sorts and drops repeats: the keys "vol", "Mute" and "vol" give the lines "Mute" and
    // "vol", capitals first.
    std::set<juce::String> names; // ordered by character code
    for (auto* child : driver.children)
    {
        auto* page = dynamic_cast<ZControlPanelLuaContainer*>(child);
        if (page == nullptr)
            continue;
        for (auto* item : page->children)
        {
            auto* control = dynamic_cast<ZControlBaseComponent*>(item);
            // A control counts only if it is bound to the driver's object, and its name is the key
            // text of its first parameter; one without a readable key is passed over.
            if (control == nullptr || !control->ZgetBinding().ZluaDriverObject() || control->parameterList.isEmpty())
                continue;
            auto* parameter = control->parameterList.getFirst()->ZgetProtocolParameter();
            juce::String name;
            if (parameter != nullptr && parameter->ZreadKeyText(0, name))
                names.insert(name);
        }
    }
    juce::String list;
    for (const auto& name : names)
        list << name << "\n";
    return list;
}

void ZLuaDriverEditorPanel::ZtitleBarSelectionChanged(int tab, const juce::String&)
{
    // Done before the switch below, while selectedTab can still be the pages tab, so the script
    // side gets names that match the latest page edits. During a test the list stays as it was.
    if (!onlineTesting && selectedTab == C_pagesTab && driverContainer != nullptr)
        driverContainer->availableUINames = ZcollectUIObjectNames(*driverContainer);
    switch (tab)
    {
    case C_pagesTab:
        zshowPages(tab);
        ZshowLibraryTree(Z_TREE_LUA_UI);
        break;
    case C_scriptTab:
        zshowSingleEditor(tab, scriptEditor.get());
        ZshowLibraryTree(Z_TREE_NONE);
        break;
    case C_formTab:
        zshowSingleEditor(tab, formEditor.get());
        ZshowLibraryTree(Z_TREE_NONE);
        break;
    default:
        break;
    }
}

void ZLuaDriverEditorPanel::changeListenerCallback(juce::ChangeBroadcaster* broadcaster)
{
    if (broadcaster == nullptr || driverContainer == nullptr ||
        broadcaster != driverContainer->ZgetChangeBroadcaster() || titleBar == nullptr)
        return;
    titleBar->ZshowButton(Z_TITLE_SAVE);
    titleBar->resized();
}

// ---- layout ----

void ZLuaDriverEditorPanel::resized()
{
    zlayoutWithTabs();
    if (driverContainer == nullptr)
        return;
    // The margins leave 24 across and 60 down. A 500 by 400 panel gives w = 476 and h = 340, so
    // the script document becomes 600 by 340 in edit mode and 600 by 580 in the other modes.
    const int w = getWidth() - 24, h = getHeight() - 60;
    if (formEditor != nullptr && editor == formEditor.get())
    {
        formEditor->ZsetViewSize(w, h); // sizes the driver document by the form's rule
        zrefitContent();
    }
    else if (scriptEditor != nullptr && editor == scriptEditor.get())
    {
        const int least = operatingMode == Z_GUI_EDIT_MODE ? 250 : 580;
        scriptEditor->viewWidth = w;
        scriptEditor->viewHeight = h;
        scriptEditor->documentWidth = juce::jmax(w, 600);
        scriptEditor->documentHeight = juce::jmax(h, least);
        driverContainer->ZsetContainerSize(scriptEditor->documentWidth, scriptEditor->documentHeight);
        zrefitContent();
        scriptEditor->resized();
    }
}

// ---- modes ----

void ZLuaDriverEditorPanel::ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                                   ZDeviceGenericParameterID* parameterID)
{
    ZMultiPageEditorPanel::ZsetPanelOperatingMode(mode, deviceID, parameterID);
    // The base loop skips the current page, and the form and script editors are not in pageEditors
    // at all, so these three get the mode here whichever tab is in front.
    auto* current = dynamic_cast<ZControlPanelEditor*>(ZgetPageEditor(currentPage));
    for (ZBaseEditor* shown : {(ZBaseEditor*) current, (ZBaseEditor*) formEditor.get(), (ZBaseEditor*) scriptEditor.get()})
        if (shown != nullptr)
        {
            shown->ZsetGUIContainerMode(mode);
            shown->ZsetEditingState(mode == Z_GUI_EDIT_MODE);
        }
    for (int i = 0; i < pageEditors.size(); ++i)
    {
        auto* page = dynamic_cast<ZControlPanelEditor*>(ZgetPageEditor(i));
        if (page == nullptr)
            continue;
        // Control mode ties each page to the device under test; any other mode binds the widgets
        // to device 0 with no record, which drops the tie to the tested device.
        if (mode == Z_GUI_CONTROL_MODE)
            page->ZsetDisplayAssociatedDevice(deviceID, parameterID);
        else
            ZbindControlWidgets(*page, 0, nullptr);
    }
}

ZLuaEditorTitleBar* ZLuaDriverEditorPanel::zluaTitleBar() const
{
    return dynamic_cast<ZLuaEditorTitleBar*>(titleBar.get());
}

void ZLuaDriverEditorPanel::zshowOnlineLook(bool online)
{
    if (auto* bar = zluaTitleBar())
        bar->ZsetOnlineState(online);
    ZsetPanelSelected(nullptr);
    if (auto* library = ZComponentSelectionPanel::C_Singleton.get())
        library->ZsetOnlineState(online ? 1 : 0);
    if (auto* properties = ZObjectPropertyPanel::C_Singleton.get())
        properties->ZsetOnlineState(online ? 1 : 0);
    if (titleBar != nullptr)
        titleBar->ZsetColour(online ? ZGUIConstant::C_editorProjectOnlineTitleBarColour
                                    : ZGUIConstant::C_editorProjectTitleBarColour);
}

// ---- online testing ----

juce::int64 ZLuaDriverEditorPanel::ZdeviceIDForAddress(juce::uint32 address)
{
    // The shift is done unsigned on 64 bits, and 15 leaves the sign bit clear, so the ID is
    // positive. Address 0xC0A8010A gives 0x0F000000C0A8010A.
    return (juce::int64) (((juce::uint64) 15 << 56) | (juce::uint64) address);
}

void ZLuaDriverEditorPanel::ZtitleButtonActionHandler(int buttonID)
{
    if (buttonID != Z_TITLE_ONLINE)
    {
        ZTabbedEditorPanel::ZtitleButtonActionHandler(buttonID);
        return;
    }
    // A changed driver has to be saved before the test state can change in either direction;
    // answering no leaves everything as it is.
    if (driverContainer != nullptr && driverContainer->modified)
    {
        if (!ZMessageBox::ZshowYesNoMessage(
                ZliteralOr(435, "Do you wish to save any changes to the Lua driver before closing?")))
            return;
        zcallPanelListeners([this](ZPanelListener& l) { l.ZpanelSaveHandler(this); });
    }
    if (zluaTitleBar() == nullptr || driverContainer == nullptr)
        return;
    // Looked up after the save handlers have run, and again on each press, because
    // driverDefinition is a borrowed pointer into the library.
    definitionID = driverContainer->driverDefinition.definitionID;
    if (definitionID == C_noDefinition)
        return;
    driverDefinition = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(definitionID);
    if (driverDefinition == nullptr)
        return;
    if (onlineTesting)
    {
        zstopTesting();
        return;
    }
    testDevice->Zreset(*driverDefinition);
    zopenIPDialog();
}

void ZLuaDriverEditorPanel::zopenIPDialog()
{
    if (driverDefinition == nullptr)
        return;
    // Registered for this one dialog; the result callback takes the panel off the list again, so
    // each opening has to add it anew.
    ZModalDialog::ZaddDialogResultListener(this);
    auto* dialog = testDevice->ZsetupIPDialog(deviceIPText, *driverDefinition);
    ipDialogOpen = true;
    ZModalDialog::ZdisplayModalDialog(dialog, ZlabelOr(640, "Device Control IP Setup"), true, true, C_ipDialogID);
}

void ZLuaDriverEditorPanel::ZmodalDialogResultCallback(int dialogID, int result)
{
    ZModalDialog::ZremoveDialogResultListener(this);
    // Dialog IDs are not unique: only the IP dialog this panel opened continues the test.
    const bool ours = ipDialogOpen && dialogID == C_ipDialogID;
    // Cleared before zgoOnline runs, since a badly formed address makes it reopen the dialog and
    // set the flag again.
    ipDialogOpen = false;
    if (ours)
    {
        if (!testDevice->ZisCancel(result) && definitionID != C_noDefinition &&
            driverDefinition != nullptr)
            zgoOnline();
        return;
    }
    ZMultiPageEditorPanel::ZmodalDialogResultCallback(dialogID, result);
}

ZLuaDeviceDriverProcessor* ZLuaDriverEditorPanel::zliveProcessor() const
{
    // The manager may have ended the driver meanwhile (shutdown); only its own processor counts.
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    // The stored pointer is only compared here, not followed, so a processor the manager has
    // already dropped is not touched.
    if (driverProcessor == nullptr || manager == nullptr ||
        manager->ZgetDeviceDriverProcessor(deviceIPText) != driverProcessor)
        return nullptr;
    return driverProcessor;
}

void ZLuaDriverEditorPanel::zgoOnline()
{
    const juce::String ip = testDevice->ZdialogAddress();
    unsigned char bytes[4] = {};
    // This overload checks the text and the one below turns it into a number. A refused address
    // returns before any state changes, so the reopened dialog still gets the earlier
    // deviceIPText.
    if (!ZUtility::ZconvertStringToIPAddress(ip, bytes))
    {
        ZMessageBox::ZshowWarningMessage(ZliteralOr(53, "Invalid IP address format. Please retry."));
        zopenIPDialog();
        return;
    }
    const juce::int64 deviceID = ZdeviceIDForAddress(ZUtility::ZconvertStringToIPAddress(ip));
    // Set before registering, because the manager finds the processor by this text and
    // zliveProcessor asks with it later.
    deviceIPText = ip;
    onlineTesting = true;
    ZLuaDeviceDriverManager::C_debugMode = true;
    if (zluaTitleBar() != nullptr)
    {
        ZsetPanelOperatingMode(Z_GUI_CONTROL_MODE, deviceID, testDevice->Zrecord());
        zshowOnlineLook(true);
    }
    juce::String error;
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    ZLuaDeviceDriverProcessor* processor = nullptr;
    if (manager != nullptr &&
        manager->ZregisterLuaDeviceDriverProcessing(deviceIPText, driverDefinition, testDevice->Zrecord(), error))
        processor = manager->ZgetDeviceDriverProcessor(deviceIPText);
    if (processor != nullptr)
    {
        driverProcessor = processor;
        processor->ZaddDataUpdatedListener(this);
        juce::String log = processor->ZgetConsoleLog();
        // Listeners hear of later changes only, so the log written up to now is fed in by hand.
        ZLuaDeviceDriverConsoleLogUpdated(log);
    }
    else
    {
        // Registration failed after the panel had already switched over, so the look, the mode and
        // both flags are put back.
        ZMessageBox::ZshowWarningMessage(error);
        zshowOnlineLook(false);
        ZsetPanelOperatingMode(Z_GUI_EDIT_MODE, 0, nullptr);
        if (titleBar != nullptr)
            titleBar->ZsetColour(ZGUIConstant::C_editorProjectTitleBarColour);
        onlineTesting = false;
        ZLuaDeviceDriverManager::C_debugMode = false;
    }
    repaint();
}

void ZLuaDriverEditorPanel::zstopTesting()
{
    // Settled while the test is still running, so that cancel (0) can return with nothing undone.
    // Yes (1) copies the tested script into the container; no reloads the editor from the
    // container and loses the tested changes.
    if (scriptEditor != nullptr && scriptEditor->ZisModifiedInTesting())
    {
        const int answer = ZMessageBox::ZshowYesNoCancelMessage(
            ZliteralOr(440, "Lua script has been modified during ONLINE testing mode, do you want to save the "
                            "modified script to your editing session?"));
        if (answer == 0)
            return;
        if (answer == 1)
            scriptEditor->ZapplyScriptToContainer();
        else
            scriptEditor->ZupdateUIWithContainer();
    }
    ZsetPanelOperatingMode(Z_GUI_EDIT_MODE, 0, nullptr);
    // Must come before unregistering: afterwards the manager would no longer give this processor
    // for the address, and zliveProcessor would return null with the listener still attached.
    zleaveProcessor();
    juce::String error;
    auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
    // A failure is reported but does not keep the panel online.
    if (manager != nullptr && !manager->ZunregisterLuaDeviceDriverProcessing(deviceIPText, driverDefinition, error))
        ZMessageBox::ZshowWarningMessage(error);
    onlineTesting = false;
    ZLuaDeviceDriverManager::C_debugMode = false;
    ZsetPanelOperatingMode(Z_GUI_EDIT_MODE, 0, nullptr);
    zshowOnlineLook(false);
}

void ZLuaDriverEditorPanel::zleaveProcessor()
{
    // Do not call this with consoleLock held: the removal waits for a running callback, and that
    // callback may itself be waiting for the lock.
    if (auto* processor = zliveProcessor())
        processor->ZremoveDataUpdatedListener(this); // waits for a call in progress
    driverProcessor = nullptr;
}

void ZLuaDriverEditorPanel::ZscriptApplied(const juce::String& script)
{
    if (auto* processor = zliveProcessor())
        processor->ZrestartProcessor(script);
}

void ZLuaDriverEditorPanel::ZconsoleLogClear()
{
    // The empty log comes back through the listener call; being shorter than the shown text, it
    // replaces the whole document.
    if (auto* processor = zliveProcessor())
        processor->ZclearConsoleLog(); // tells every listener of the empty log
}

// ---- the console log ----

void ZLuaDriverEditorPanel::ZLuaDeviceDriverConsoleLogUpdated(juce::String& log)
{
    const juce::ScopedLock lock(consoleLock);
    if (scriptEditor == nullptr)
        return;
    // An update carries the whole log, so a newer one can overwrite one that has not been shown
    // yet.
    pendingLog = log;
    logPending = true;
    // Started only when idle, so a steady stream of updates cannot keep pushing the display back.
    if (!isTimerRunning())
        startTimer(10);
}

void ZLuaDriverEditorPanel::timerCallback()
{
    ZshowPendingConsoleLog();
}

void ZLuaDriverEditorPanel::ZshowPendingConsoleLog()
{
    juce::String text;
    {
        const juce::ScopedLock lock(consoleLock);
        // Stopped under the same lock that guards the start, so an update arriving just after this
        // finds the timer idle and starts it again.
        stopTimer(); // one display for each start
        if (!logPending)
            return;
        text = pendingLog;
        pendingLog = {};
        logPending = false;
    }
    if (scriptEditor == nullptr)
        return;
    auto& document = scriptEditor->consoleDocument;
    const size_t shownBytes = shownLog.getNumBytesAsUTF8();
    const size_t textBytes = text.getNumBytesAsUTF8();
    // An append needs the shown text to be an exact prefix. With "abc" shown, "abcde" adds "de",
    // "abc" adds nothing, and "xbcde" or a shorter text replaces everything. Nothing shown yet
    // also means a replace.
    if (shownBytes > 0 && textBytes >= shownBytes &&
        std::memcmp(text.toRawUTF8(), shownLog.toRawUTF8(), shownBytes) == 0)
    {
        // The log grew: only what follows the shown text is added.
        if (textBytes > shownBytes)
        {
            const juce::String added(juce::CharPointer_UTF8(text.toRawUTF8() + shownBytes));
            document.insertText(document.getNumCharacters(), added.getLastCharacters(C_consoleKeep));
        }
    }
    else
        document.replaceAllContent(text.getLastCharacters(C_consoleKeep));
    // Kept whole although the document is trimmed, because the next log is compared from its first
    // byte.
    shownLog = text;
    // At 262154 characters, 10 over the limit, the first 10 are deleted so that the newest text
    // stays.
    const int excess = document.getNumCharacters() - C_consoleKeep;
    if (excess > 0)
        document.deleteSection(0, excess);
    // Undo steps would otherwise hold on to the text just trimmed.
    document.clearUndoHistory();
}
