#pragma once
// The bill of materials of a project: one row per device or system device block, with its
// first input cable, and one row per further cable, in the group of the device at the cable's
// input end. Groups are numbered 1, 2, ... per device, cables 1, 2, ... over the whole list.
// (The dialog's table and export button are not built yet: this holds the list they show.)
#include "objects/ZBOMData.h"

#include <juce_core/juce_core.h>

class ZProjectContainer;

class ZConsoleBOMDialog
{
public:
    ZConsoleBOMDialog();
    ~ZConsoleBOMDialog();

    // Clears the previous list, then lets each device and system device block of the project
    // fill its rows. The rows refer to texts of the project's objects: the project must outlive them.
    void ZsetupDialog(ZProjectContainer* project);

    const juce::OwnedArray<ZBOMData>& ZgetList() const { return list; }
    // Whether the export button is offered: the list is not empty.
    bool ZisExportEnabled() const { return !list.isEmpty(); }

private:
    juce::OwnedArray<ZBOMData> list;

    JUCE_DECLARE_NON_COPYABLE(ZConsoleBOMDialog)
};
