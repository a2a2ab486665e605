// The scheduler editor over schedules of 200 and 2,000 entries, each recalling one of two presets,
// every third one daily:
// - refresh: rebuilding the table from its schedule, the time per entry of the large schedule
//   over the small one (goal 1.5);
// - scrolled frame: a 1,050 x 600 view scrolled to the middle of the large schedule painted into
//   an image, within 2x drawing the same visible rows' texts (the painted cells', the names and
//   the date, time and recurrence boxes' shown texts) into an image of that size.
#ifdef Z_BENCH_GUI
#include "ZBenchListFrame.h"

#include "gui/editors/ZSchedulerOptionLists.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/lists/ZSchedulerEditor.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectPresetContainer.h"
#include "model/project/ZProjectScheduleComponent.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "objects/ZObjectFactory.h"

#include <memory>

namespace
{
// A project with two presets and a schedule of `count` entries, and the editor the schedule makes
// for itself inside a scrolling view.
struct ScheduleEditor
{
    explicit ScheduleEditor(int count)
    {
        ZGUIConstant::ZinitializeConstant();
        ZSchedulerOptionLists::ZfillLists();
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        if (project == nullptr || project->scheduler == nullptr || project->presetList == nullptr ||
            !project->presetList->ZaddProjectPresetData(0, "Morning", false) ||
            !project->presetList->ZaddProjectPresetData(4, "Evening", false))
            return;
        auto* schedule = project->scheduler.get();
        // Noon on 1 March 2030 UTC, entries an hour apart.
        constexpr juce::int64 start = 1898596800000LL, hour = 3600000LL;
        for (int i = 0; i < count; ++i)
        {
            auto entry = ZcreateObjectAs<ZProjectScheduleComponent>(ZSchedulerEditor::C_entryObjectID, schedule);
            if (entry == nullptr)
                return;
            entry->ZsetName("Schedule_" + juce::String(i).paddedLeft('0', 4));
            entry->presetID = (juce::uint16) (i % 2 == 0 ? 0 : 4);
            entry->dateTime = start + i * hour;
            entry->recurringType = i % 3 == 0 ? ZORVAN_SCHEDULE_DAILY : ZORVAN_SCHEDULE_ONE_TIME;
            entry->endDate = entry->dateTime + 3 * hour;
            if (!schedule->ZaddChild(std::move(entry)))
                return;
        }
        ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_EDITOR;
        juce::Array<ZBaseObject*> made;
        if (!schedule->ZcreateObjectEditor(project.get(), type, made) || made.size() != 1)
            return;
        editorObject.reset(made[0]);
        editor = dynamic_cast<ZSchedulerEditor*>(made[0]);
        if (editor == nullptr)
            return;
        view.setSize(ZSchedulerTable::C_width, 600);
        view.setViewedComponent(editor, false);
    }

    ~ScheduleEditor()
    {
        view.setViewedComponent(nullptr, false);
        editorObject.reset();
        project.reset();
    }

    bool ready(int count) const { return editor != nullptr && editor->table.getNumRows() == count; }
    void refresh() { editor->table.ZupdateScreen(); }
    juce::TableListBox& listBox() { return editor->table.listBox; }
    int rowsTop() { return ZSchedulerTable::C_listTop + listBox().getHeaderHeight(); }

    // What a shown cell shows: a painted cell's text, the name, a box's chosen item; buttons none.
    juce::String cellText(int row, int column)
    {
        auto& table = editor->table;
        auto* cell = table.listBox.getCellComponent(column, row);
        if (auto* name = dynamic_cast<ZTextEditorTableComponent*>(cell))
            return name->editor.getText();
        if (auto* box = dynamic_cast<ZComboBoxTableComponent*>(cell))
            return box->comboBox.getText();
        if (cell != nullptr || row < 0 || row >= table.rows.size())
            return {};
        const auto* entry = table.rows[row];
        switch (column)
        {
            case 1: return juce::String(row + 1);
            case 3: return juce::String((int) entry->presetID + 1);
            case 4: return project->presetList->ZgetPresetName(entry->presetID);
            default: return {};
        }
    }

    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZBaseObject> editorObject;
    ZSchedulerEditor* editor = nullptr; // editorObject
    juce::Viewport view;
};
} // namespace

void BM_SchedulerEditor(benchmark::State& state)
{
    ZrunListEditorBench<ScheduleEditor>(state);
}
BENCHMARK(BM_SchedulerEditor)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
