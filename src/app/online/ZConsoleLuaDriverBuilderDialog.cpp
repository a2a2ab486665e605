/*
 * Lists the Lua device drivers in a table and lets the user create, import, load, edit, copy,
 * export or delete them. The list screen keeps the drivers in two parallel arrays under a lock,
 * and the table's callbacks read them through ZgetDriver. A row button leads to ZperformAction:
 * load, export and delete are done by the screen, while edit and copy, like the create button, go
 * through the screen listeners to the dialog, which closes with a driver ID as its result.
 * Download notices are posted to the message thread, where the list is refreshed and a timer
 * redraws it.
 */
#include "app/online/ZConsoleLuaDriverBuilderDialog.h"

#include "app/dialogs/ZScrolledScreen.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/containers/ZLuaDriverImport.h"
#include "network/transport/ZNetworkSeams.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleLuaDriverBuilderDialog> ZConsoleLuaDriverBuilderDialog::C_Singleton;
ZScrollWindow* ZConsoleLuaDriverBuilderDialog::C_driverScroll = nullptr;
ZConsoleLuaDriverListScreen* ZConsoleLuaDriverBuilderDialog::C_driverList = nullptr;

namespace
{
juce::String zlabel(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

juce::String zliteral(int id)
{
    return ZLiteral::ZgetLiteral(id);
}

// The ID alone decides whether a driver is custom, and with that which actions its row offers.
bool zisCustom(const ZLuaDeviceDriverDefinition& driver)
{
    return ZDefinitionIDs::ZisCustomLuaDriverID(driver.definitionID);
}

// "name (id)" and the closing double quote, as the questions end.
juce::String znameAndID(const ZLuaDeviceDriverDefinition& driver)
{
    return driver.name + " (" + juce::String(driver.definitionID) + ")\"";
}

struct Column
{
    // label is a text ID and not a column number; the column number is the entry's place in the
    // array plus 1.
    int label, width, minWidth;
    bool resizable;
};
// Columns 1 to 12, in order.
constexpr Column c_columns[] = {{113, 50, 50, true},  {114, 140, 40, true}, {559, 200, 40, true},
                                {896, 60, 40, true},  {111, 120, 40, true}, {897, 80, 40, true},
                                {115, 50, 50, false}, {898, 70, 70, false}, {903, 40, 40, false},
                                {899, 60, 60, false}, {928, 40, 40, false}, {89, 40, 40, false}};

const juce::Colour c_grid{0xff808080};
const juce::Colour c_oddRow{0xffeeeeee};
const char* const c_importTitle = "Select the Lua Device Driver to import to system";
} // namespace

//==============================================================================
ZConsoleLuaDriverListScreen::ZConsoleLuaDriverListScreen()
    : createButton(zlabel(895)), importButton(zlabel(927)), loader(std::make_unique<ZURLFileLoader>())
{
    titleLabel.setText(zlabel(894), juce::dontSendNotification);
    titleLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    titleLabel.setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
    titleLabel.setJustificationType(juce::Justification::centred);
    table.setModel(this);
    table.setColour(juce::ListBox::outlineColourId, juce::Colours::grey);
    table.setOutlineThickness(1);
    auto& header = table.getHeader();
    for (int i = 0; i < (int) std::size(c_columns); ++i)
    {
        const auto& c = c_columns[i];
        const int flags = juce::TableHeaderComponent::visible | (c.resizable ? juce::TableHeaderComponent::resizable : 0);
        // JUCE column IDs start at 1, hence i + 1. zcellText and the button columns rely on these
        // numbers, so entries cannot be reordered alone. The -1 sets no maximum width.
        header.addColumn(zlabel(c.label), i + 1, c.width, c.minWidth, -1, flags);
    }
    createButton.addListener(this);
    importButton.addListener(this);
    for (auto* c : std::initializer_list<juce::Component*>{&titleLabel, &createButton, &importButton, &table})
        addAndMakeVisible(c);
    loader->ZaddDownloadListener(this);
    setSize(940, 600);
}

ZConsoleLuaDriverListScreen::~ZConsoleLuaDriverListScreen()
{
    // The loader ends first: no notice reaches a screen being taken apart.
    toMessageThread.Zrevoke();
    stopTimer();
    loader->ZstopLoader();
    loader->ZremoveDownloadListener(this);
    {
        const juce::ScopedLock sl(lock);
        driverIDs.clear();
        drivers.clear();
    }
    createButton.removeListener(this);
    importButton.removeListener(this);
    // The table is a member and outlives this body, so it must stop asking this object for rows.
    table.setModel(nullptr);
}

// Fills both arrays together and skips an ID without a definition, so that index n means the same
// driver in each. The pointers belong to the definition library, so the list must be refreshed
// after definitions are removed or installed. The table is not told; that is left to the caller.
void ZConsoleLuaDriverListScreen::zrefreshDriverDescList()
{
    const auto ids = ZLuaDriverImport::ZgetListedDriverIDs();
    const juce::ScopedLock sl(lock);
    driverIDs.clear();
    drivers.clear();
    for (auto id : ids)
        if (auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id))
        {
            driverIDs.add(id);
            drivers.add(driver);
        }
}

// Empties the list and stops the timer. The table is updated after the lock is released, finds no
// rows and drops its row components.
void ZConsoleLuaDriverListScreen::ZdeactivateScreen()
{
    {
        const juce::ScopedLock sl(lock);
        driverIDs.clear();
        drivers.clear();
    }
    stopTimer();
    table.updateContent();
}

void ZConsoleLuaDriverListScreen::zrebuild()
{
    // This also stops the timer, so a caller that needs it must start it after zrebuild.
    ZdeactivateScreen();
    zrefreshDriverDescList();
    // The posted update below covers any change still waiting for the timer.
    contentChanged = false;
    zupdateTableLater();
}

void ZConsoleLuaDriverListScreen::zupdateTableLater()
{
    // The lambda holds a bare this, which is why the destructor revokes the posts first.
    toMessageThread.Zpost(
        [this]
        {
            table.updateContent();
            table.repaint();
        });
}

void ZConsoleLuaDriverListScreen::resized()
{
    const int w = getWidth(), h = getHeight();
    titleLabel.setBounds(10, 10, w - 120, 50);
    importButton.setBounds(w - 210, 20, 100, 30);
    createButton.setBounds(w - 110, 20, 100, 30);
    table.setBounds(10, 60, w - 20, h - 70);
}

// Returns null for a row outside the list, which can happen when the table asks about a row that
// has just gone. The lock covers the lookup and not the later use of the pointer.
ZLuaDeviceDriverDefinition* ZConsoleLuaDriverListScreen::ZgetDriver(int row)
{
    const juce::ScopedLock sl(lock);
    return juce::isPositiveAndBelow(row, juce::jmin(drivers.size(), driverIDs.size())) ? drivers[row] : nullptr;
}

int ZConsoleLuaDriverListScreen::getNumRows()
{
    const juce::ScopedLock sl(lock);
    // The same bound as in ZgetDriver, so each row counted here can also be looked up while the
    // list is unchanged.
    return juce::jmin(drivers.size(), driverIDs.size());
}

// Selection wins over striping. Rows 1, 3, 5 and so on get the grey fill, and the others keep the
// table's background.
void ZConsoleLuaDriverListScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll(juce::Colours::lightblue);
    else if (row % 2 == 1)
        g.fillAll(c_oddRow);
}

juce::String ZConsoleLuaDriverListScreen::zcellText(const ZLuaDeviceDriverDefinition& driver, int column) const
{
    switch (column)
    {
    case 1:
        return juce::String(driver.definitionID);
    case 2:
        return driver.name;
    case 3:
        return driver.description;
    case 4:
        return driver.luaDriverVersion;
    case 5:
        return driver.manufacturer;
    case 6:
        return driver.category2;
    case C_typeColumn:
        return zlabel(zisCustom(driver) ? 454 : 901);
    // The button columns have no text of their own; paintCell returns before asking for it.
    default:
        return {};
    }
}

void ZConsoleLuaDriverListScreen::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    g.setColour(c_grid);
    // The grid is drawn before the driver is looked up, so a cell without a driver still has its
    // lines.
    g.drawLine(0.0f, (float) height, (float) width, (float) height);
    g.drawLine((float) width, 0.0f, (float) width, (float) height);
    auto* driver = ZgetDriver(row);
    if (driver == nullptr)
        return;
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    // Seen only where refreshComponentForCell supplies no button, since a button lies over the
    // painted cell.
    if (column >= C_loadColumn)
    {
        g.setColour(juce::Colours::grey);
        g.drawText("N/A", 0, 0, width, height, juce::Justification::centred, true);
        return;
    }
    const bool red = column == C_typeColumn && zisCustom(*driver);
    g.setColour(red ? juce::Colours::red : juce::Colours::grey);
    g.drawText(zcellText(*driver, column), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

// Builds the button of a cell anew on each call, so its caption and enabled state follow the
// driver's current state. Text columns and empty rows get no component.
juce::Component* ZConsoleLuaDriverListScreen::refreshComponentForCell(int row, int column, bool,
                                                                      juce::Component* existing)
{
    // The table hands the old cell over: it goes in every case.
    std::unique_ptr<juce::Component> old(existing);
    auto* driver = ZgetDriver(row);
    if (driver == nullptr || column < C_loadColumn)
        return nullptr;
    const bool custom = zisCustom(*driver), installed = driver->cached;
    // One entry for each button column, looked up by the distance from the load column.
    struct ZRowButton
    {
        int caption; // 0: no button
        ZorvanTableAction action;
    };
    // The button columns in order, from the load column to the delete column.
    const ZRowButton buttons[] = {
        {installed ? 811 : driver->downloading ? 744 : 902, Z_TABLE_ACTION_LOAD_DRIVER},
        {custom && installed ? 903 : 0, Z_TABLE_ACTION_EDIT},
        {installed ? 87 : 0, Z_TABLE_ACTION_COPY},
        {custom && installed ? 928 : 0, Z_TABLE_ACTION_EXPORT},
        {custom ? 89 : 0, Z_TABLE_ACTION_DELETE},
    };
    // The entries are found by position, so adding a button column without an entry stops the
    // build here.
    static_assert(C_deleteColumn - C_loadColumn + 1 == 5, "one entry a button column");
    // A built-in driver that is not installed has just the load button; a custom installed one has
    // all five.
    if (column > C_deleteColumn || buttons[column - C_loadColumn].caption == 0)
        return nullptr;
    const auto [caption, action] = buttons[column - C_loadColumn];
    // Only the load button is ever disabled: once the driver is installed or downloading, it
    // serves as a status text.
    const bool enabled = column != C_loadColumn || (!installed && !driver->downloading);
    auto cell = std::make_unique<ZButtonTableComponent>(row, column, this, zlabel(caption), action);
    cell->button.setEnabled(enabled);
    if (column == C_deleteColumn)
        cell->button.setColour(juce::TextButton::buttonColourId, juce::Colours::pink);
    return cell.release(); // the table owns the cell returned
}

// Returns true when the action was recognised, even if the user then cancels it, and false for a
// missing row or an action not handled here.
bool ZConsoleLuaDriverListScreen::ZperformAction(int row, int, ZorvanTableAction action)
{
    auto* driver = ZgetDriver(row);
    // Set before the switch, because the dialog reads selectedDriver while it handles the edit or
    // copy notice.
    selectedDriver = driver;
    if (driver == nullptr)
        return false;
    switch (action)
    {
    case Z_TABLE_ACTION_DELETE:
        zdeleteDriver(*driver);
        break;
    case Z_TABLE_ACTION_EDIT:
        ZDialogScreenListener::ZsendDialogScreenAction(screenListeners, Z_DIALOG_SCREEN_EDIT);
        break;
    case Z_TABLE_ACTION_COPY:
        ZDialogScreenListener::ZsendDialogScreenAction(screenListeners, Z_DIALOG_SCREEN_COPY);
        break;
    case Z_TABLE_ACTION_LOAD_DRIVER:
        zloadDriver(*driver);
        break;
    case Z_TABLE_ACTION_EXPORT:
        zexportDriver(*driver);
        break;
    default:
        return false;
    }
    return true;
}

void ZConsoleLuaDriverListScreen::zdeleteDriver(ZLuaDeviceDriverDefinition& driver)
{
    // The custom test comes first, so a built-in driver is refused without a question.
    if (!zisCustom(driver) || !ZMessageBox::ZshowOkCancelMessage(zliteral(437) + znameAndID(driver)))
        return;
    // Copied before the removals, after which the driver reference may no longer be valid.
    const juce::uint32 id = driver.definitionID;
    ZSystemSetting::ZremoveLocallyInstalledLuaDriverID(id);
    ZDefinitionLibraryManager::ZremoveLuaDeviceAndDriverID(id);
    zrebuild();
}

void ZConsoleLuaDriverListScreen::zloadDriver(ZLuaDeviceDriverDefinition& driver)
{
    const juce::uint32 id = driver.definitionID;
    // Nothing is done without an ID or an address, nor for a driver that is installed or already
    // on its way.
    if (id == 0 || driver.downloadURL.isEmpty() || driver.cached || driver.downloading)
        return;
    // The refusal goes to the log and shows no message.
    if (!ZLuaDriverImport::ZisSecureDownloadAddress(driver.downloadURL))
    {
        ZLogger::Zlog(ZLOG_WARNING, "Lua driver " + juce::String(id) + " not loaded: its address is not HTTPS");
        return;
    }
    // The bare cache file name only names the job; the archive must hold exactly that file.
    const juce::String jobName = ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(id);
    // The ID is recovered from the file name when the download ends, so the job name must keep the
    // form ZgetLuaDriverIDFromFileName can read. If the loader does not take the job, the driver's
    // state stays unchanged.
    if (!loader->ZaddFileToLoader(jobName, ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedDirectory(),
                                  ZNetworkEnvironment::ZdownloadAddress(juce::URL(driver.downloadURL)), true))
        return;
    // Set before the rebuild, so the new load button appears disabled with the downloading
    // caption.
    driver.downloading = true;
    loader->ZstartLoader();
    zrebuild();
    // Must follow zrebuild, which stops the timer.
    startTimer(C_timerMs);
}

void ZConsoleLuaDriverListScreen::zexportDriver(ZLuaDeviceDriverDefinition& driver)
{
    if (!zisCustom(driver) || !ZMessageBox::ZshowOkCancelMessage(zliteral(444) + znameAndID(driver)))
        return;
    const juce::File source(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(driver.definitionID));
    auto& settings = ZSystemSetting::C_Singleton;
    juce::File chosen;
    // Cancelling the file choice leaves the remembered folder as it was.
    if (!ZMessageBox::ZchooseFileToSave(zliteral(445), settings.lastUsedFolder, "*.xml", chosen))
        return;
    // Remembered before the copy, so the folder is kept even when the export fails.
    settings.lastUsedFolder = chosen.getParentDirectory();
    // The old file is replaced in one step, never deleted first.
    const auto result = ZSafeFile::Zcopy(source, chosen);
    if (result.ok())
    {
        ZMessageBox::ZshowInfoMessage(zliteral(446) + chosen.getFullPathName() + "\"");
        return;
    }
    ZLogger::Zlog(ZLOG_ERROR, "Lua driver export to " + chosen.getFullPathName() + " failed: " + result.error);
    ZMessageBox::ZshowWarningMessage(zliteral(ZLITERAL_DRIVER_NOT_EXPORTED) + chosen.getFullPathName() + "\"");
}

// Asks for a file, hands it to ZLuaDriverImport and reports the outcome. Only a completed
// installation changes the list; the other outcomes show a warning and leave the table alone.
void ZConsoleLuaDriverListScreen::zimportDriver()
{
    auto& settings = ZSystemSetting::C_Singleton;
    juce::File chosen;
    if (!ZMessageBox::ZchooseFileToOpen(c_importTitle, settings.lastUsedFolder, "*.xml", chosen))
        return;
    settings.lastUsedFolder = chosen.getParentDirectory();
    const auto result = ZLuaDriverImport::ZimportDriverFile(chosen);
    switch (result.status)
    {
    case ZLuaDriverImportResult::Z_IMPORT_NOT_DRIVER_FILE:
        ZMessageBox::ZshowWarningMessage(chosen.getFullPathName() + zliteral(449));
        return;
    case ZLuaDriverImportResult::Z_IMPORT_SAME_SIGNATURE:
    {
        juce::String text = zliteral(464) + juce::String(result.driverID);
        // The details of the installed driver are added only if its definition can be found;
        // otherwise the message has just the ID.
        if (auto* installed = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(result.driverID))
        {
            const std::pair<int, juce::String> lines[] = {{405, installed->description},
                                                          {24, installed->manufacturer},
                                                          {401, installed->author},
                                                          {935, installed->creationDate}};
            for (const auto& [label, value] : lines)
                text << "\n      - " << zlabel(label) << " " << value;
        }
        ZMessageBox::ZshowWarningMessage(text + "\n" + zliteral(465));
        return;
    }
    case ZLuaDriverImportResult::Z_IMPORT_SAVE_FAILED:
        ZMessageBox::ZshowWarningMessage(zliteral(448));
        return;
    case ZLuaDriverImportResult::Z_IMPORT_INSTALL_FAILED:
        ZMessageBox::ZshowWarningMessage(result.errorText);
        return;
    case ZLuaDriverImportResult::Z_IMPORT_INSTALLED:
        ZMessageBox::ZshowInfoMessage(zliteral(447) + juce::String(result.driverID));
        zrebuild();
        return;
    }
}

void ZConsoleLuaDriverListScreen::ZfileDownloadCompleted(juce::String filePath, bool)
{
    // The path is captured by value because the work runs after this call has returned. The
    // success flag is not passed on.
    toMessageThread.Zpost([this, filePath] { zdownloadFinished(filePath); });
}

void ZConsoleLuaDriverListScreen::zdownloadFinished(const juce::String& filePath)
{
    // An ID of 0 means the name is not that of a driver file. The definition may also have been
    // deleted during the download, so null is an expected result.
    const auto id = ZLuaDeviceDriverDefinition::ZgetLuaDriverIDFromFileName(filePath);
    auto* driver = id != 0 ? ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(id) : nullptr;
    if (driver != nullptr)
    {
        // The cache file decides: it must be there with a Lua driver header.
        driver->downloading = false;
        // Refreshes the driver's status before cached is read below; without it the reinstall
        // would be decided on the state from before the download.
        driver->ZupdateDriverDefinitionStatus();
        juce::String errorText;
        if (driver->cached && !ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, errorText))
            ZLogger::Zlog(ZLOG_ERROR, errorText);
    }
    // Comes after the reinstall and runs even when no driver was found, so the arrays match the
    // library again.
    zrefreshDriverDescList();
    // The redraw is left to the timer, so several downloads that end close together can share one.
    contentChanged = true;
    startTimer(C_timerMs);
}

// Redraws a waiting change and keeps ticking while the loader thread runs. After the thread has
// ended the timer stops, and zdownloadFinished starts it again for a late notice.
void ZConsoleLuaDriverListScreen::timerCallback()
{
    if (contentChanged)
    {
        contentChanged = false;
        table.updateContent();
        table.repaint();
    }
    if (loader->isThreadRunning())
        startTimer(C_timerMs);
    else
        stopTimer();
}

void ZConsoleLuaDriverListScreen::buttonClicked(juce::Button* button)
{
    if (button == &createButton)
    {
        // A new driver has no source row, so a selection left from an earlier action is dropped.
        selectedDriver = nullptr;
        ZDialogScreenListener::ZsendDialogScreenAction(screenListeners, Z_DIALOG_SCREEN_NEW);
    }
    else if (button == &importButton)
        zimportDriver();
}

//==============================================================================
ZConsoleLuaDriverBuilderDialog::ZConsoleLuaDriverBuilderDialog() : doneButton(zlabel(219))
{
    dialogID = C_dialogID;
    // Fills the two static pointers, which the lines below use without a check.
    ZbuildScrolledScreen(C_driverList, C_driverScroll);
    C_driverList->screenListeners.addIfNotAlreadyThere(this);
    addAndMakeVisible(C_driverScroll);
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    setSize(1000, 700);
}

ZConsoleLuaDriverBuilderDialog::~ZConsoleLuaDriverBuilderDialog()
{
    doneButton.removeListener(this);
    // The screen must lose this listener before it is deleted below, and the pointer is null if no
    // screen exists.
    if (C_driverList != nullptr)
        C_driverList->screenListeners.removeAllInstancesOf(this);
    ZdeleteScrolledScreen(C_driverList, C_driverScroll);
}

ZConsoleLuaDriverBuilderDialog* ZConsoleLuaDriverBuilderDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleLuaDriverBuilderDialog>();
    return C_Singleton.get();
}

void ZConsoleLuaDriverBuilderDialog::ZshowDialog(ZModalDialogResultListener* listener)
{
    // Must come first, because building the instance creates the scroll area and the list used
    // below.
    auto* dialog = ZgetInstance();
    // The instance is reused, so the action and ID of the previous showing are reset; closing
    // without a choice then reads as cancel.
    dialog->actionCode = Z_DIALOG_SCREEN_CANCEL;
    dialog->driverID = 0;
    C_driverScroll->setVisible(true);
    C_driverList->zrefreshDriverDescList();
    C_driverList->table.updateContent();
    C_driverList->contentChanged = false;
    dialog->doneButton.setVisible(true);
    // Registered before the dialog is displayed, so that its result cannot be missed.
    ZModalDialog::ZaddDialogResultListener(listener);
    ZModalDialog::ZdisplayModalDialog(dialog, zlabel(891), true, false, C_dialogID);
}

void ZConsoleLuaDriverBuilderDialog::ZdialogScreenActionHandler(ZorvanDialogScreenAction action)
{
    auto* selected = C_driverList != nullptr ? C_driverList->selectedDriver : nullptr;
    switch (action)
    {
    case Z_DIALOG_SCREEN_NEW:
        actionCode = action;
        // One above the highest custom ID, so the result cannot be mistaken for an existing custom
        // driver.
        driverID = ZLuaDeviceDriverDefinition::C_maxCustomDriverID + 1;
        break;
    case Z_DIALOG_SCREEN_COPY:
    case Z_DIALOG_SCREEN_EDIT:
        actionCode = action;
        // Without a selection the result is 0, the same as for the Done button; actionCode tells
        // the two apart.
        driverID = selected != nullptr ? selected->definitionID : 0;
        break;
    default:
        // Other actions leave the dialog open.
        return;
    }
    ZcloseDialog(*this, (int) driverID);
}

void ZConsoleLuaDriverBuilderDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsoleLuaDriverBuilderDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    // The pointers are static and shared, so they are tested before use.
    if (C_driverScroll != nullptr && C_driverList != nullptr)
    {
        C_driverScroll->setSize(w - 4, h - 54);
        // The list is 20 pixels smaller each way than the scroll area: at 1000 x 700 the area is
        // 996 x 646 and the list 976 x 626.
        C_driverList->setSize(w - 24, h - 74);
    }
    doneButton.setBounds((w - 74) / 2, h - 39, 70, 30);
}

void ZConsoleLuaDriverBuilderDialog::buttonClicked(juce::Button* button)
{
    // actionCode keeps the cancel value set by ZshowDialog.
    if (button == &doneButton)
        ZcloseDialog(*this, 0);
}
