/*
 * Gathers the bill by letting each eligible child of the project append its records to a shared
 * array, then adopts those records as they are, without copying their texts. Every call starts
 * from an empty list, so a null project leaves it empty.
 */
#include "export/ZConsoleBOMDialog.h"

#include "core/ZThreadRules.h"
#include "model/devices/ZBaseDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemComponent.h"

ZConsoleBOMDialog::ZConsoleBOMDialog() = default;
ZConsoleBOMDialog::~ZConsoleBOMDialog() = default;

void ZConsoleBOMDialog::ZsetupDialog(ZProjectContainer* project)
{
    ZASSERT_MODEL_THREAD();
    list.clear();
    if (project == nullptr)
        return;
    // Declared outside the loop so that numbering runs on from one component to the next.
    int group = 0, item = 0;
    juce::Array<ZBOMData*> rows;
    for (auto* child : project->ZgetChildList())
    {
        if (dynamic_cast<ZBaseDevice*>(child) == nullptr && dynamic_cast<ZSystemComponent*>(child) == nullptr)
            continue;
        auto* component = dynamic_cast<ZComponent*>(child);
        if (component == nullptr)
            continue;
        auto record = std::make_unique<ZBOMData>();
        bool added = false;
        const int before = rows.size();
        component->ZfillBOMList(record.get(), true, added, rows, true, group, item);
        // The rows a component added are owned by the list; a record it did not add is dropped.
        for (int i = before; i < rows.size(); ++i)
            if (rows.getUnchecked(i) == record.get())
                record.release(); // the rows own it now
        // Runs after the release above, since the list deletes its rows itself and a second owner
        // would delete the same record twice.
        for (int i = before; i < rows.size(); ++i)
            list.add(rows.getUnchecked(i));
    }
}
