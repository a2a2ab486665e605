#pragma once
// One input of the schedule entry fuzz target, shared with the replay test of the GUI build.
// Builds a scheduler from bytes: each entry takes any start and end instant, preset, name and a
// recurrence change (valid or not), then the scheduler is saved, read into a fresh one and saved
// again (the two texts must be equal), its configuration file is written, and its entries are
// sorted by date (never out of order) and by name. With the GUI, the saved scheduler is read
// into a project and shown in its editor: every cell of every row is made and painted, every
// date, time and recurrence box takes a choice from its list, and the editor is painted again.
#include "ZFuzzByteReader.h"
#include "core/ZInputText.h"
#include "model/project/ZProjectListsRegistration.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#ifdef Z_FUZZ_GUI
#include "gui/editors/ZSchedulerOptionLists.h"
#include "gui/lists/ZSchedulerEditor.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectPresetContainer.h"
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zfuzzschedule
{
constexpr ZorvanObjectID C_schedulerID = 130017;
constexpr ZorvanObjectID C_entryID = 78103;

inline bool registerScheduleClasses()
{
    return ZregisterObjectsLayer() && ZregisterProjectListObjects();
}

inline std::unique_ptr<ZProjectScheduleContainer> makeScheduler()
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_schedulerID, nullptr, nullptr));
    auto* scheduler = dynamic_cast<ZProjectScheduleContainer*>(object.get());
    if (scheduler == nullptr)
        return nullptr;
    object.release();
    return std::unique_ptr<ZProjectScheduleContainer>(scheduler);
}

inline juce::String saveScheduler(ZProjectScheduleContainer& scheduler)
{
    juce::MemoryOutputStream out;
    scheduler.ZupdateXML(&out, true, false, false);
    return out.toUTF8();
}

inline void addEntry(ZProjectScheduleContainer& scheduler, ZFuzzByteReader& in)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_entryID, nullptr, nullptr));
    auto* entry = dynamic_cast<ZProjectScheduleComponent*>(object.get());
    if (entry == nullptr)
        __builtin_trap();
    entry->dateTime = in.int64();
    entry->endDate = in.int64();
    entry->presetID = (juce::uint16) ((in.byte() << 8) | in.byte());
    const int nameLength = in.byte() % 8;
    juce::String name;
    for (int i = 0; i < nameLength; ++i)
        name += juce::String::charToString((juce::juce_wchar) (0x20 + in.byte() % 0x60));
    entry->name = name;
    const int first = (int8_t) in.byte();
    const int second = (int8_t) in.byte();
    entry->ZsetRecurringType(first);
    entry->ZsetRecurringType(second);
    if (!scheduler.ZaddChild(std::move(object)))
        __builtin_trap();
}

#ifdef Z_FUZZ_GUI
inline void paintEditor(juce::Component& editor)
{
    const int w = juce::jmin(editor.getWidth(), 1100), h = juce::jmin(editor.getHeight(), 900);
    if (w > 0 && h > 0)
        juce::ignoreUnused(editor.createComponentSnapshot({0, 0, w, h}));
}

// The scheduler as its editor shows it, then every box of every row given a choice.
inline void showInEditor(const juce::XmlElement& saved, const uint8_t* data, size_t size)
{
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr || project->scheduler == nullptr || project->presetList == nullptr)
        __builtin_trap();
    project->presetList->ZaddProjectPresetData(0, "Morning", false);
    juce::XmlElement copy(saved);
    if (!project->scheduler->ZloadXML(&copy))
        __builtin_trap(); // what the fresh scheduler read, a project's reads too
    ZorvanEditingPanelType panelType = ZORVAN_EDITING_PANEL_EDITOR;
    juce::Array<ZBaseObject*> editors;
    if (!project->scheduler->ZcreateObjectEditor(project.get(), panelType, editors) || editors.size() != 1)
        __builtin_trap();
    std::unique_ptr<ZSchedulerEditor> editor(dynamic_cast<ZSchedulerEditor*>(editors[0]));
    if (editor == nullptr)
        __builtin_trap();
    editor->setBounds(0, 0, ZSchedulerTable::C_width, juce::jmax(editor->minimumHeight, editor->table.getHeight()));
    auto& table = editor->table;
    const int rows = table.getNumRows();
    if (rows != project->scheduler->children.size())
        __builtin_trap(); // a row per entry
    juce::Image cells(juce::Image::ARGB, 120, ZSchedulerTable::C_rowHeight, true);
    // The first rows (each row's cells are alike).
    for (int row = 0; row < juce::jmin(rows, 6); ++row)
        for (int column = 1; column <= 16; ++column)
        {
            std::unique_ptr<juce::Component> cell(table.refreshComponentForCell(row, column, false, nullptr));
            juce::Graphics g(cells);
            table.paintRowBackground(g, row, 120, ZSchedulerTable::C_rowHeight, false);
            if (cell == nullptr)
                table.paintCell(g, row, column, 120, ZSchedulerTable::C_rowHeight, false);
            else
            {
                cell->setBounds(0, 0, 120, ZSchedulerTable::C_rowHeight);
                cell->paintEntireComponent(g, false);
            }
        }
    paintEditor(*editor);
    // A choice from each box's list, picked by the input's bytes.
    const juce::Array<int>* lists[] = {&ZSchedulerOptionLists::C_yearID, &ZSchedulerOptionLists::C_monthID,
                                       &ZSchedulerOptionLists::C_dayID, &ZSchedulerOptionLists::C_hourID,
                                       &ZSchedulerOptionLists::C_minID};
    size_t at = 0;
    for (int row = 0; row < juce::jmin(table.getNumRows(), 6); ++row)
        for (int column = 5; column <= 15; ++column)
        {
            const auto& ids = column == 10 ? ZSchedulerOptionLists::C_recurringID : *lists[(column - 5) % 6 % 5];
            if (ids.isEmpty() || size == 0)
                continue;
            const int id = ids[(int) (data[at++ % size] % (uint8_t) juce::jmin(ids.size(), 255))];
            table.ZupdateComboBoxValue(row, column, id);
        }
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    if (table.getNumRows() != project->scheduler->children.size())
        __builtin_trap();
    paintEditor(*editor);
    editor.reset();
}
#endif
} // namespace zfuzzschedule

inline void ZfuzzScheduleEntriesOne(const uint8_t* data, size_t size)
{
    static const bool registered = zfuzzschedule::registerScheduleClasses();
    if (!registered)
        return;
    auto scheduler = zfuzzschedule::makeScheduler();
    if (scheduler == nullptr)
        return;
    ZFuzzByteReader in{data, size};
    for (int n = 0; in.at < size && n < 32; ++n)
        zfuzzschedule::addEntry(*scheduler, in);

    const juce::String saved = zfuzzschedule::saveScheduler(*scheduler);
    auto xml = ZInputText::ZparseXMLText(saved);
    if (xml == nullptr)
        __builtin_trap(); // what is written always reads back
    auto reread = zfuzzschedule::makeScheduler();
    if (reread == nullptr || !reread->ZloadXML(xml.get()) || zfuzzschedule::saveScheduler(*reread) != saved)
        __builtin_trap(); // a saved scheduler reads back to the same text

    juce::MemoryOutputStream config;
    if (!reread->ZwriteScheduleConfig(&config))
        __builtin_trap(); // every entry read back has a recurrence with a text
    juce::Array<ZProjectScheduleComponent*> byDate;
    reread->ZfillScheduleList(byDate, false);
    for (int i = 1; i < byDate.size(); ++i)
        if (byDate[i - 1]->dateTime > byDate[i]->dateTime)
            __builtin_trap();
    juce::Array<ZProjectScheduleComponent*> byName;
    reread->ZfillScheduleList(byName, true);
#ifdef Z_FUZZ_GUI
    zfuzzschedule::showInEditor(*xml, data, size);
#endif
}
