#pragma once
// The bill of materials of a project: one row per device or system device block, with its
// first input cable, and one row per further cable, in the group of the device at the cable's
// input end. Groups are numbered 1, 2, ... per device, cables 1, 2, ... over the whole list.
// The list the bill-of-material window (ZConsoleBOMWindow) shows; the rows keep their own copies
// of the texts, so the list stays valid when the project changes or closes.
#include "objects/ZBOMData.h"

#include <juce_core/juce_core.h>

class ZProjectContainer;

// A row whose text pointers point at its own copies (absent texts stay null).
struct ZBOMRow : ZBOMData
{
    explicit ZBOMRow(const ZBOMData& source);

private:
    juce::String nameCopy, manufacturerCopy, modelCopy, wireTypeCopy, cableIDCopy, cableLengthCopy, descriptionCopy;

    JUCE_DECLARE_NON_COPYABLE(ZBOMRow)
};

class ZBOMList
{
public:
    ZBOMList();
    ~ZBOMList();

    // Clears the previous list, then lets each device and system device block of the project
    // fill its rows, and copies their texts.
    void Zfill(ZProjectContainer* project);
    void Zclear() { list.clear(); }

    const juce::OwnedArray<ZBOMRow>& ZgetList() const { return list; }
    // Whether the export button is offered: the list is not empty.
    bool ZisExportEnabled() const { return !list.isEmpty(); }

private:
    juce::OwnedArray<ZBOMRow> list;

    JUCE_DECLARE_NON_COPYABLE(ZBOMList)
};
