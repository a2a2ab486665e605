/*
 * Edits a project's schedule entries in a sortable table and creates a new entry when a project
 * preset is dropped on it. The table shows unowned entry pointers taken from the schedule
 * container; it does not listen to the container itself, so the editor passes on additions,
 * removals and the end of an undo to keep the pointers current. Date and time boxes work on item
 * IDs, which ZgetTimeItemID and ZcomposeTime convert from and to the milliseconds held in the
 * entry. An edit that can change the order asks for a later refresh instead of rebuilding the
 * table under the box that reported it. Each refresh reports its height back to the editor, which
 * resizes itself.
 */
#include "gui/lists/ZSchedulerEditor.h"

#include "core/ZLogger.h"
#include "core/ZUniqueName.h"
#include "core/ZUtility.h"
#include "gui/editors/ZSchedulerOptionLists.h"
#include "gui/foundation/ZDeferredFocus.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "objects/ZDragableComponent.h"
#include "objects/ZMessageBox.h"
#include "definitions/ZControlDefinition.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
// The column ids, also used as the ids of the table header. Code does arithmetic on them: columns
// 5 to 9 are the start fields, 11 to 15 the end fields in the same order, and 10 lies between the
// two. A new column must leave both runs unbroken.
enum : int
{
    c_itemsColumn = 1,
    c_nameColumn = 2,
    c_presetIDColumn = 3,
    c_presetNameColumn = 4,
    c_startYearColumn = 5,
    c_recurringColumn = 10,
    c_endYearColumn = 11,
    c_endMinuteColumn = 15,
    c_deleteColumn = 16
};

// Texts of the table and its boxes.
constexpr int c_itemsLabel = 506, c_scheduleNameLabel = 708, c_presetIDLabel = 707, c_presetNameLabel = 304,
              c_recurringLabel = 154, c_deleteLabel = 89, c_sortByDateLabel = 710, c_sortByNameLabel = 709;
// These numbers go to ZLiteral and those above to ZLabelText, so the 154 found in both stands for
// two separate lookups.
constexpr int c_emptyNameLiteral = 90, c_invalidCharLiteral = 154, c_notFoundLiteral = 273, c_helpLiteral = 276,
              c_removeLiteral = 277, c_deleteNotFoundLiteral = 278, c_nameUsedLiteral = 279, c_proceedLiteral = 36;

// The field (0 year, 1 month, 2 day, 3 hour, 4 minute) of a date or time column, else -1.
int zfieldOf(int column)
{
    // Column 7 gives 7 - 5 = 2 (day) and column 14 gives 14 - 11 = 3 (hour). Column 10 falls
    // outside both ranges and gives -1.
    if (column >= c_startYearColumn && column < c_recurringColumn)
        return column - c_startYearColumn;
    if (column >= c_endYearColumn && column <= c_endMinuteColumn)
        return column - c_endYearColumn;
    return -1;
}

// Holds references only, so the lists must outlive it. The text and the ID at the same index
// belong together.
struct ZOptionList
{
    const juce::StringArray& texts;
    const juce::Array<int>& ids;
};

ZOptionList zoptionsOf(int column)
{
    using L = ZSchedulerOptionLists;
    // The caller passes only columns 5 to 15, so the default case stands for the recurring column
    // alone.
    switch (zfieldOf(column))
    {
        case 0: return {L::C_yearList, L::C_yearID};
        case 1: return {L::C_monthList, L::C_monthID};
        case 2: return {L::C_dayList, L::C_dayID};
        case 3: return {L::C_hourList, L::C_hourID};
        case 4: return {L::C_minList, L::C_minID};
        default: return {L::C_recurringList, L::C_recurringID};
    }
}

// The column's fixed English caption or its label text.
juce::String zcaptionOf(int column)
{
    static const char* const dateTime[] = {"Year", "Month", "Day", "Hr", "Min"};
    switch (column)
    {
        case c_itemsColumn: return ZLabelText::ZgetLabelText(c_itemsLabel);
        case c_nameColumn: return ZLabelText::ZgetLabelText(c_scheduleNameLabel);
        case c_presetIDColumn: return ZLabelText::ZgetLabelText(c_presetIDLabel);
        case c_presetNameColumn: return ZLabelText::ZgetLabelText(c_presetNameLabel);
        case c_recurringColumn: return ZLabelText::ZgetLabelText(c_recurringLabel);
        case c_deleteColumn: return ZLabelText::ZgetLabelText(c_deleteLabel);
        default: break;
    }
    // The switch has returned for every column that has no date or time field, so the index is 0
    // to 4 here. A new column without its own case would index with -1. Column 6 reads "Month" and
    // column 12 "End Month".
    const juce::String field = dateTime[zfieldOf(column)];
    return column >= c_endYearColumn ? "End " + field : field;
}

void zwarn(int literal, const juce::String& extra = {})
{
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(literal) + extra);
}
} // namespace

// ---- table ----

ZSchedulerTable::ZSchedulerTable()
{
    informationLabel.setText(ZLiteral::ZgetLiteral(c_helpLiteral), juce::dontSendNotification);
    informationLabel.setBounds(0, 0, C_width, 60);
    informationLabel.setColour(juce::Label::backgroundColourId, ZGUIConstant::C_editorColour);
    informationLabel.setJustificationType(juce::Justification::centredLeft);
    // Clicks on the help text pass through to what lies beneath it.
    informationLabel.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(informationLabel);

    sortByDateButton.setButtonText(ZLabelText::ZgetLabelText(c_sortByDateLabel));
    sortByDateButton.setBounds(100, 60, 100, 20);
    sortByNameButton.setButtonText(ZLabelText::ZgetLabelText(c_sortByNameLabel));
    sortByNameButton.setBounds(0, 60, 100, 20);
    for (auto* button : {&sortByDateButton, &sortByNameButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }
    // These colours mark the name order as the one in use and must agree with the starting value
    // of sortByName.
    sortByNameButton.setColour(juce::TextButton::buttonColourId, juce::Colours::grey);
    sortByDateButton.setColour(juce::TextButton::buttonColourId, juce::Colours::lightgrey);

    listBox.setModel(this);
    listBox.setColour(juce::ListBox::outlineColourId, juce::Colours::grey);
    listBox.setOutlineThickness(1);
    listBox.setRowHeight(C_rowHeight);
    listBox.setHeaderHeight(C_headerHeight);
    addAndMakeVisible(listBox);
    constexpr int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable |
                          juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    struct Width
    {
        int width, minimum, maximum;
    };
    // One entry per column, found at id - 1, so the order must follow the enum. A maximum of -1
    // leaves the width open, while the last column is fixed at 40.
    static const Width widths[c_deleteColumn] = {
        {40, 20, -1}, {100, 50, -1}, {40, 20, -1}, {100, 40, -1}, {60, 40, -1}, {60, 40, -1},
        {60, 40, -1}, {60, 40, -1},  {60, 40, -1}, {100, 40, -1}, {60, 40, -1}, {60, 40, -1},
        {60, 40, -1}, {60, 40, -1},  {60, 40, -1}, {40, 40, 40}};
    for (int column = c_itemsColumn; column <= c_deleteColumn; ++column)
    {
        const Width& w = widths[column - 1];
        listBox.getHeader().addColumn(zcaptionOf(column), column, w.width, w.minimum, w.maximum, flags);
    }
}

ZSchedulerTable::~ZSchedulerTable()
{
    // A refresh that is still waiting must not run on a table being destroyed. The list box, a
    // member that outlives this body, loses its model for the same reason.
    cancelPendingUpdate();
    listBox.setModel(nullptr);
    for (auto* button : {&sortByDateButton, &sortByNameButton})
        button->removeListener(this);
}

void ZSchedulerTable::Zattach(ZProjectScheduleContainer* schedule, ZProjectContainer* project)
{
    scheduleContainer = schedule;
    projectContainer = project;
    // Fills and lays out the table without telling the resize listeners, so whoever attaches a
    // schedule has to see to the surrounding size. Null for the schedule leaves the table empty.
    rows.clear();
    if (scheduleContainer != nullptr)
        scheduleContainer->ZfillScheduleList(rows, sortByName);
    zlayout(rows.size());
    listBox.updateContent();
}

void ZSchedulerTable::zlayout(int rowCount)
{
    setBounds(0, 0, C_width, ZtableHeight(rowCount));
    // The 30 pixels on top of the rows make room for the header and the outline.
    listBox.setBounds(0, C_listTop, C_width, C_rowHeight * rowCount + 30);
}

void ZSchedulerTable::ZupdateScreen()
{
    // This rebuild covers whatever a waiting refresh would have done, so that one is dropped.
    cancelPendingUpdate();
    rows.clear();
    if (scheduleContainer != nullptr)
        scheduleContainer->ZfillScheduleList(rows, sortByName);
    const int n = rows.size();
    zlayout(n);
    listBox.updateContent();
    // Needed besides updateContent, because after a change of order the row count is the same but
    // the painted cells show other entries.
    listBox.repaint();
    for (int i = listResizedListeners.size(); --i >= 0;)
        if (i < listResizedListeners.size())
            listResizedListeners.getUnchecked(i)->ZlistResized(C_width, ZtableHeight(n));
}

void ZSchedulerTable::ZentryRemoved(ZBaseObject* child)
{
    // A delete question may be open for this very entry. Clearing the pointer tells ZperformAction
    // that the entry is gone. Only addresses are compared, so the child is not followed.
    if (child != nullptr && child == static_cast<ZBaseObject*>(askedEntry))
        askedEntry = nullptr;
    ZupdateScreen();
}

void ZSchedulerTable::ZaddListResizedListener(ZEditorListResizedListener* listener)
{
    if (listener != nullptr)
        listResizedListeners.addIfNotAlreadyThere(listener);
}

void ZSchedulerTable::ZremoveListResizedListener(ZEditorListResizedListener* listener)
{
    listResizedListeners.removeAllInstancesOf(listener);
}

ZProjectScheduleComponent* ZSchedulerTable::zentryAt(int row) const
{
    if (scheduleContainer == nullptr || row < 0 || row >= rows.size())
        return nullptr;
    // The pointer is not checked against the schedule. It holds good only because the rows are
    // rebuilt at each removal, through ZentryRemoved.
    return rows.getUnchecked(row);
}

// ---- local time ----

int ZSchedulerTable::ZgetTimeItemID(int column, juce::int64 milliseconds)
{
    // The time is read in the local time zone. 14:05 on 3 March gives month 3, day 3, hour 15 and
    // minute 6: juce::Time counts months, hours and minutes from 0, and a combo box can't use the
    // ID 0, which means nothing is selected.
    const juce::Time t(milliseconds);
    switch (zfieldOf(column))
    {
        case 0: return t.getYear();
        case 1: return t.getMonth() + 1;
        case 2: return t.getDayOfMonth();
        case 3: return t.getHours() + 1;
        case 4: return t.getMinutes() + 1;
        default: return 0;
    }
}

juce::int64 ZSchedulerTable::ZcomposeTime(juce::int64 milliseconds, int column, int id)
{
    const juce::Time t(milliseconds);
    // The time is taken apart, one field is replaced, and the rest is put together again in local
    // time. Picking hour item 10 at 14:05:30 gives 09:05:00, since seconds and milliseconds are
    // set to 0.
    int fields[5] = {t.getYear(), t.getMonth(), t.getDayOfMonth(), t.getHours(), t.getMinutes()};
    const int field = zfieldOf(column);
    // A column without a date or time field gives the time back unchanged, seconds included.
    if (field < 0)
        return milliseconds;
    // Month, hour and minute items count from 1.
    fields[field] = (field == 0 || field == 2) ? id : id - 1;
    // A day the month does not have runs over into the next, so 31 April becomes 1 May. More than
    // the edited field can change this way, and the other boxes of the row have to be shown anew.
    return juce::Time(fields[0], fields[1], fields[2], fields[3], fields[4], 0, 0, true).toMilliseconds();
}

// ---- painting ----

void ZSchedulerTable::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    if (selected)
        g.fillAll(juce::Colours::lightblue);
    else if (row % 2 == 1)
        g.fillAll(juce::Colour(0xffeeeeee));
}

void ZSchedulerTable::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    ZBaseTableComponent::ZpaintGridLines(g, width, height);
    ZProjectScheduleComponent* entry = zentryAt(row);
    // The preset list is tested as well because the preset name column reads from it.
    if (projectContainer == nullptr || projectContainer->presetList == nullptr || entry == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchedulerTable::paintCell: Invalid row number");
        return;
    }
    juce::String text;
    auto justification = juce::Justification::centredLeft;
    switch (column)
    {
        case c_itemsColumn:
            text = juce::String(row + 1);
            justification = juce::Justification::centred;
            break;
        case c_nameColumn: text = entry->name; break;
        // Shown counting from 1, whereas the name lookup below takes the stored ID as it is.
        case c_presetIDColumn: text = juce::String((int) entry->presetID + 1); break;
        case c_presetNameColumn: text = projectContainer->presetList->ZgetPresetName(entry->presetID); break;
        // The remaining columns are filled by cell components, for which TableListBox does not
        // call this method.
        default: ZLogger::Zlog(ZLOG_ERROR, "ZSchedulerTable::paintCell: Invalid Column ID"); return;
    }
    g.setColour(juce::Colours::black);
    g.drawText(text, 2, 0, width - 4, height, justification, true);
}

void ZSchedulerTable::zshowDateTimeCell(ZComboBoxTableComponent& cell, int column,
                                        const ZProjectScheduleComponent& entry)
{
    if (column == c_recurringColumn)
    {
        // Types count from 0 and items from 1; ZupdateComboBoxValue takes the 1 off again.
        cell.ZsetValue((int) entry.recurringType + 1);
        return;
    }
    const bool end = column >= c_endYearColumn;
    // A schedule that runs one time has no end, so its five end boxes are disabled and show the
    // "not applicable" item. Start boxes always apply.
    const bool applies = !end || entry.recurringType != ZORVAN_SCHEDULE_ONE_TIME;
    // Set in both cases, because the same box may have been disabled before the recurring type was
    // changed.
    cell.comboBox.setEnabled(applies);
    cell.ZsetValue(applies ? ZgetTimeItemID(column, end ? entry.endDate : entry.dateTime)
                           : ZSchedulerOptionLists::C_notApplicableID);
}

juce::Component* ZSchedulerTable::refreshComponentForCell(int row, int column, bool, juce::Component* existing)
{
    // The table hands the old cell over and owns the cell returned.
    std::unique_ptr<juce::Component> cell(existing);
    ZProjectScheduleComponent* entry = zentryAt(row);
    // The old cell is destroyed on this return, as its unique_ptr still owns it.
    if (entry == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchedulerTable::refreshComponentForCell: Invalid row number");
        return nullptr;
    }
    if (column == c_nameColumn)
    {
        // The cast tests the kind of the old cell, and the static_cast after it relies on that.
        // Assigning a new cell destroys one that doesn't fit.
        if (dynamic_cast<ZTextEditorTableComponent*>(cell.get()) == nullptr)
            cell = std::make_unique<ZTextEditorTableComponent>(row, column, this);
        static_cast<ZTextEditorTableComponent*>(cell.get())->ZsetValue(entry->name);
        return cell.release();
    }
    if (column >= c_startYearColumn && column <= c_endMinuteColumn)
    {
        // The options are loaded only when a box is created. A reused one keeps them, which counts
        // on the table handing back a cell of the same column.
        if (dynamic_cast<ZComboBoxTableComponent*>(cell.get()) == nullptr)
        {
            auto box = std::make_unique<ZComboBoxTableComponent>(row, column, this);
            const ZOptionList options = zoptionsOf(column);
            // The count is that of the shorter list, so lists of unequal length are not read past
            // their end.
            box->ZsetOptions(options.texts.begin(), options.ids.begin(), juce::jmin(options.texts.size(), options.ids.size()));
            cell = std::move(box);
        }
        // The value is set on every refresh, for reused boxes too, since the row may hold another
        // entry by now.
        zshowDateTimeCell(*static_cast<ZComboBoxTableComponent*>(cell.get()), column, *entry);
        return cell.release();
    }
    if (column == c_deleteColumn)
    {
        if (dynamic_cast<ZButtonTableComponent*>(cell.get()) == nullptr)
            cell = std::make_unique<ZButtonTableComponent>(row, column, this, ZLabelText::ZgetLabelText(c_deleteLabel),
                                                           Z_TABLE_ACTION_DELETE);
        return cell.release();
    }
    return nullptr;
}

void ZSchedulerTable::zupdateEntireRow(int row, ZProjectScheduleComponent* entry)
{
    // All boxes from start year to end minute are shown again: a new recurring type enables or
    // disables the end fields, and a new date can carry over into other fields. Cells that are not
    // on screen have no component and are skipped.
    for (int column = c_startYearColumn; column <= c_endMinuteColumn; ++column)
        if (auto* cell = dynamic_cast<ZComboBoxTableComponent*>(listBox.getCellComponent(column, row)))
            zshowDateTimeCell(*cell, column, *entry);
    // In name order a new date can't move the row, so redrawing it is enough. In date order it
    // may, and the rebuild is put off because this runs inside the callback of a box that a
    // rebuild could replace.
    if (sortByName)
        listBox.repaintRow(row);
    else
        triggerAsyncUpdate();
}

// ---- edits ----

bool ZSchedulerTable::ZupdateComboBoxValue(int row, int column, int id)
{
    ZProjectScheduleComponent* entry = zentryAt(row);
    if (entry == nullptr || column < c_startYearColumn || column > c_endMinuteColumn)
        return false;
    if (column == c_recurringColumn)
    {
        // The entry decides whether the type is acceptable; if it refuses, nothing in the row is
        // touched.
        if (!entry->ZsetRecurringType(id - 1))
            return false;
        zupdateEntireRow(row, entry);
        return true;
    }
    // This item is only a display for end fields that don't apply and can't be turned into a time.
    if (id == ZSchedulerOptionLists::C_notApplicableID)
        return false;
    // A reference, so the line after it writes straight into the entry. Columns below 10 edit the
    // start and those above it the end, the recurring column having returned already.
    juce::int64& field = column < c_recurringColumn ? entry->dateTime : entry->endDate;
    field = ZcomposeTime(field, column, id);
    // The time was written without a setter, so the change has to be reported to the parents here.
    entry->ZpropagateParentModifiedState(true);
    zupdateEntireRow(row, entry);
    return true;
}

bool ZSchedulerTable::ZupdateStringValue(int row, int column, juce::String& text)
{
    ZProjectScheduleComponent* entry = zentryAt(row);
    if (entry == nullptr)
        return false;
    if (text.isEmpty())
    {
        zwarn(c_emptyNameLiteral);
        return false;
    }
    // Comes before the test for names in use, where the entry's own name could count as taken.
    if (text == entry->name)
        return true;
    juce::String offending;
    if (!ZUtility::Zvalidate3rdPartyControlName(text, offending))
    {
        zwarn(c_invalidCharLiteral, offending);
        return false;
    }
    if (!scheduleContainer->ZhasChild(entry))
    {
        zwarn(c_notFoundLiteral);
        return false;
    }
    // A schedule without a name register skips this test.
    if (const ZUniqueName* names = scheduleContainer->uniqueNames.get())
    {
        juce::String free = text;
        // The loop goes on until it has a free name, but that name is only compared and not
        // offered. If "Lunch" is taken, free ends up as something else, and the difference means
        // the edit is refused.
        while (names->ZisNameUsed(free))
            free = names->ZgenerateName(free);
        if (free != text)
        {
            zwarn(c_nameUsedLiteral);
            return false;
        }
    }
    if (!entry->ZreplaceName(text))
        return false;
    entry->ZpropagateParentModifiedState(true);
    // Only the name order depends on the name. The refresh is put off, so the name box can finish
    // its own callback before the row gets another entry.
    if (sortByName)
        triggerAsyncUpdate();
    return true;
}

bool ZSchedulerTable::ZperformAction(int row, int column, ZorvanTableAction action)
{
    ZProjectScheduleComponent* entry = zentryAt(row);
    if (entry == nullptr)
        return false;
    if (action != Z_TABLE_ACTION_DELETE)
        return true;
    // Kept in a member so that ZentryRemoved can clear it while the question is open. The local
    // pointer alone would not notice that the entry was deleted.
    askedEntry = entry;
    const bool yes = ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(c_removeLiteral) + juce::String(row + 1) +
                                                    "\n\n" + ZLiteral::ZgetLiteral(c_proceedLiteral));
    // Anything may have happened while the question was open: the entry is looked up again.
    entry = askedEntry;
    // Cleared before any return, so that no pointer to an old question is left behind when the
    // answer is no.
    askedEntry = nullptr;
    if (!yes)
        return false;
    // The schedule may also have been detached in the meantime. ZhasChild comes last, since it
    // needs both pointers.
    if (entry == nullptr || scheduleContainer == nullptr || !scheduleContainer->ZhasChild(entry))
    {
        zwarn(c_deleteNotFoundLiteral);
        return false;
    }
    scheduleContainer->ZdeleteChild(entry);
    // The rows must not go on holding the deleted entry, which zentryAt would hand out unchecked.
    ZupdateScreen();
    return true;
}

void ZSchedulerTable::buttonClicked(juce::Button* button)
{
    if (button != &sortByNameButton && button != &sortByDateButton)
        return;
    // Set before ZupdateScreen, which passes it to the schedule when it fills the rows.
    sortByName = button == &sortByNameButton;
    button->setColour(juce::TextButton::buttonColourId, juce::Colours::grey);
    (sortByName ? sortByDateButton : sortByNameButton)
        .setColour(juce::TextButton::buttonColourId, juce::Colours::lightgrey);
    ZupdateScreen();
}

// ---- editor ----

ZSchedulerEditor::ZSchedulerEditor(ZBaseContainer* container) : ZBaseEditor(container)
{
    ZProjectScheduleContainer* schedule = zschedule();
    // Without a schedule in a project the table is never attached; the handlers further down test
    // table.scheduleContainer for that.
    if (schedule != nullptr && owningProject != nullptr)
    {
        addAndMakeVisible(table);
        // The table lets clicks on its own empty area through to the editor, while its list box
        // and buttons still get theirs.
        table.setInterceptsMouseClicks(false, true);
        table.ZaddListResizedListener(this);
        table.Zattach(schedule, owningProject);
    }
    tilesAllowed = false;
    tileBackground = false;
    plainBackground = true;
    plainColour = ZGUIConstant::C_editorColour;
    minimumHeight = 400;
    // Zattach does not report a size, so the editor is fitted to the number of entries here, with
    // the minimum height already set.
    if (schedule != nullptr)
        ZresizeListEditor(*schedule, table, ZSchedulerTable::C_width,
                          ZSchedulerTable::ZtableHeight(schedule->children.size()), minimumHeight);
}

ZSchedulerEditor::~ZSchedulerEditor()
{
    // Does nothing when the constructor did not register the editor.
    table.ZremoveListResizedListener(this);
}

ZProjectScheduleContainer* ZSchedulerEditor::zschedule() const
{
    // Null when the editor was opened on another kind of container, so callers test the result.
    return dynamic_cast<ZProjectScheduleContainer*>(modelContainer);
}

void ZSchedulerEditor::ZlistResized(int width, int height)
{
    if (auto* schedule = zschedule())
        ZresizeListEditor(*schedule, table, width, height, minimumHeight);
}

void ZSchedulerEditor::ZchildAddedHandler(ZBaseObject* child)
{
    // The base class handles the child first, then the table is rebuilt to include it.
    ZBaseEditor::ZchildAddedHandler(child);
    if (table.scheduleContainer != nullptr)
        table.ZupdateScreen();
}

void ZSchedulerEditor::ZchildRemovedHandler(ZBaseObject* child)
{
    ZBaseEditor::ZchildRemovedHandler(child);
    if (table.scheduleContainer != nullptr)
        table.ZentryRemoved(child);
}

void ZSchedulerEditor::ZcontainerUndoOperationEnd()
{
    ZBaseEditor::ZcontainerUndoOperationEnd();
    if (table.scheduleContainer != nullptr)
        table.ZupdateScreen();
}

bool ZSchedulerEditor::ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> owned)
{
    // The raw pointer is for the checks only and must not be used after the move. When a check
    // fails, the component is destroyed with its unique_ptr.
    auto* component = owned.get();
    if (component == nullptr || modelContainer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchedulerEditor::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }
    ZProjectScheduleContainer* schedule = zschedule();
    if (schedule != nullptr)
        if (auto* dragged = dynamic_cast<ZDragableComponent*>(component))
        {
            // A dragable component must have a control definition that is not marked tolmarOnly.
            // Components of other kinds are left to ZaddChild to accept or refuse.
            auto* control = dynamic_cast<ZControlDefinition*>(dragged->definition);
            if (control == nullptr || control->tolmarOnly)
                return false;
        }
    if (!modelContainer->ZaddChild(std::move(owned)))
        return false;
    if (schedule != nullptr)
        ZresizeListEditor(*schedule, table, ZSchedulerTable::C_width,
                          ZSchedulerTable::ZtableHeight(schedule->children.size()), minimumHeight);
    // Follows ZaddChild, so the refill finds the new entry in the schedule.
    table.ZupdateScreen();
    return true;
}

bool ZSchedulerEditor::isInterestedInDragSource(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    return data != nullptr && data->kind == Z_DRAG_PROJECT_PRESET;
}

void ZSchedulerEditor::itemDropped(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    ZProjectScheduleContainer* schedule = zschedule();
    // The kind is the only evidence of what the payload points to, so it must be tested before the
    // cast below.
    if (data == nullptr || data->kind != Z_DRAG_PROJECT_PRESET || schedule == nullptr || owningProject == nullptr ||
        data->payload == nullptr)
        return;
    const auto* preset = static_cast<const ZProjectPreset*>(data->payload);
    zsetDisplaySelected();
    // New objects are selected automatically only between this call and the one with false. There
    // is no return between them, so the setting can't stay on, even if no entry could be created.
    ZguiAutoSelectNewlyCreatedComponentRequestHandler(true);
    zdeSelectAll();
    auto entry = ZcreateObjectAs<ZProjectScheduleComponent>(C_entryObjectID, schedule);
    if (entry != nullptr)
    {
        entry->componentID = 0;
        entry->displayOrder = -1;
        // Only the ID is taken over, so the entry keeps no pointer to the dragged preset.
        entry->presetID = preset->presetID;
        entry->ZsetName("Schedule_1");
        // The entry is filled in before it is handed over, because it belongs to the called method
        // from here on.
        ZdropOrPasteComponentToContainer(std::move(entry));
    }
    ZguiAutoSelectNewlyCreatedComponentRequestHandler(false);
    zupdatePropertyEditor(editingState);
    ZDeferredFocus::Zgrab(*this);
}
