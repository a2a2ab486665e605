#pragma once
// The project scheduler's editor: one table row per schedule entry (name, preset, start date and
// time, recurrence, end date and time, Delete) under two sort buttons. A project preset dropped
// onto the editor becomes a new entry. Dates and times are shown and composed in local time.
#include "gui/editors/ZBaseEditor.h"
#include "gui/foundation/ZTableCells.h"
#include "gui/lists/ZEditorListResizedListener.h"
#include "gui/lists/ZListTableBox.h"

class ZProjectContainer;
class ZProjectScheduleComponent;
class ZProjectScheduleContainer;

class ZSchedulerTable : public ZBaseTableScreen, public juce::Button::Listener, private juce::AsyncUpdater
{
public:
    ZSchedulerTable();
    ~ZSchedulerTable() override;

    void paint(juce::Graphics&) override {}
    void resized() override {}

    // Renames the entry of the row (column 2); false shows the stored name again.
    bool ZupdateStringValue(int row, int column, juce::String& text) override;
    // A date, time (columns 5-9 start, 11-15 end) or recurrence (10) choice; false puts it back.
    bool ZupdateComboBoxValue(int row, int column, int id) override;
    // Delete (action 0) after the user confirms.
    bool ZperformAction(int row, int column, ZorvanTableAction action) override;

    int getNumRows() override { return rows.size(); }
    void paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int column, bool selected, juce::Component* existing) override;
    void buttonClicked(juce::Button* button) override;

    // Shows the entries of this schedule container; the project names their presets.
    void Zattach(ZProjectScheduleContainer* schedule, ZProjectContainer* project);
    // Rebuilds the rows from the container, lays the table out and tells the size listeners.
    void ZupdateScreen();
    // An entry left the container: a question about it finds it gone, and no row keeps it.
    void ZentryRemoved(ZBaseObject* child);

    void ZaddListResizedListener(ZEditorListResizedListener* listener);
    void ZremoveListResizedListener(ZEditorListResizedListener* listener);

    // The item ID a date or time column shows for an instant, in local time.
    static int ZgetTimeItemID(int column, juce::int64 milliseconds);
    // The instant with the column's field set to the item's value, composed as local time
    // (seconds 0; out-of-range days carry over into the next month).
    static juce::int64 ZcomposeTime(juce::int64 milliseconds, int column, int id);

    static constexpr int C_width = 1050;
    static constexpr int C_rowHeight = 22;
    static constexpr int C_headerHeight = 28;
    static constexpr int C_listTop = 80;
    // The table's height for n rows.
    static int ZtableHeight(int n) { return C_rowHeight * n + C_listTop + 30; }

    ZProjectScheduleContainer* scheduleContainer = nullptr; // not owned
    ZProjectContainer* projectContainer = nullptr;         // not owned
    juce::Array<ZProjectScheduleComponent*> rows;          // not owned; the display order
    juce::Label informationLabel;
    ZListTableBox listBox;
    juce::TextButton sortByDateButton;
    juce::TextButton sortByNameButton;
    bool sortByName = true;
    juce::Array<ZEditorListResizedListener*> listResizedListeners; // not owned

private:
    ZProjectScheduleComponent* zentryAt(int row) const;
    // Shows the entry's dates, times and recurrence again in the row's cells.
    void zupdateEntireRow(int row, ZProjectScheduleComponent* entry);
    void zshowDateTimeCell(ZComboBoxTableComponent& cell, int column, const ZProjectScheduleComponent& entry);
    void zlayout(int rowCount);
    // The reorder after an edit made in a cell waits until that cell has taken its value.
    void handleAsyncUpdate() override { ZupdateScreen(); }

    ZProjectScheduleComponent* askedEntry = nullptr; // the entry a question box is about; null once it left

    JUCE_DECLARE_NON_COPYABLE(ZSchedulerTable)
};

class ZSchedulerEditor : public ZBaseEditor, public ZEditorListResizedListener
{
public:
    explicit ZSchedulerEditor(ZBaseContainer* container);
    ~ZSchedulerEditor() override;

    bool ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> component) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    void ZlistResized(int width, int height) override;
    void itemDragExit(const SourceDetails&) override {}

    // The table follows every change of the container's children.
    void ZchildAddedHandler(ZBaseObject* child) override;
    void ZchildRemovedHandler(ZBaseObject* child) override;
    void ZcontainerUndoOperationEnd() override;

    static constexpr ZorvanObjectID C_entryObjectID = 78103;

    int minimumHeight = 400;
    ZSchedulerTable table;

private:
    ZProjectScheduleContainer* zschedule() const;

    JUCE_DECLARE_NON_COPYABLE(ZSchedulerEditor)
};
