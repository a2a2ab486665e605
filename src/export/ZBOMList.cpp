/*
 * Builds the bill in two stages: components first fill temporary records whose text pointers refer
 * to strings held elsewhere, then each record becomes a row with strings of its own. The temporary
 * records are freed when the fill returns, and the finished rows depend on neither them nor the
 * project.
 */
#include "export/ZBOMList.h"

#include "core/ZThreadRules.h"
#include "model/devices/ZBaseDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemComponent.h"

namespace
{
const juce::String* zcopy(const juce::String* source, juce::String& copy)
{
    if (source == nullptr)
        return nullptr;
    copy = *source;
    return &copy;
}
} // namespace

ZBOMRow::ZBOMRow(const ZBOMData& source) : ZBOMData(source)
{
    // The base copy has just taken the source's pointers; each is redirected here to this row's
    // own string. A text pointer left out would still refer to the source's string.
    name = zcopy(source.name, nameCopy);
    manufacturer = zcopy(source.manufacturer, manufacturerCopy);
    model = zcopy(source.model, modelCopy);
    wireType = zcopy(source.wireType, wireTypeCopy);
    cableID = zcopy(source.cableID, cableIDCopy);
    cableLength = zcopy(source.cableLength, cableLengthCopy);
    description = zcopy(source.description, descriptionCopy);
}

ZBOMList::ZBOMList() = default;
ZBOMList::~ZBOMList() = default;

void ZBOMList::Zfill(ZProjectContainer* project)
{
    ZASSERT_MODEL_THREAD();
    list.clear();
    if (project == nullptr)
        return;
    int group = 0, item = 0;
    juce::Array<ZBOMData*> rows;
    juce::OwnedArray<ZBOMData> filled;
    for (auto* child : project->ZgetChildList())
    {
        if (dynamic_cast<ZBaseDevice*>(child) == nullptr && dynamic_cast<ZSystemComponent*>(child) == nullptr)
            continue;
        auto* component = dynamic_cast<ZComponent*>(child);
        if (component == nullptr)
            continue;
        auto record = std::make_unique<ZBOMData>();
        bool added = false;
        // Marks where this component's rows begin: with 3 rows present and 2 added, indexes 3 and
        // 4 are taken over below.
        const int before = rows.size();
        component->ZfillBOMList(record.get(), true, added, rows, true, group, item);
        // The rows a component added are owned here; a record it did not add is dropped.
        for (int i = before; i < rows.size(); ++i)
        {
            auto* row = rows.getUnchecked(i);
            if (row == record.get())
                filled.add(std::move(record));
            else
                filled.add(row);
        }
    }
    for (auto* row : filled)
        list.add(new ZBOMRow(*row));
}
