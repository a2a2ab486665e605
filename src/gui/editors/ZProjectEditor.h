#pragma once
// The project document canvas: the system view of an open project.
#include "gui/editors/ZDocumentEditor.h"

class ZProjectContainer;

class ZProjectEditor : public ZDocumentEditor
{
public:
    static constexpr ZorvanObjectID C_objectID = 220000;

    explicit ZProjectEditor(ZBaseContainer* model);
    ~ZProjectEditor() override;

    // The project shown (the edited container when it is one, else the owning project).
    ZProjectContainer* ZgetProject() const;
    // Applies a preset to the design (offline) or to the online devices; false on failure.
    virtual bool ZprojectActivatePreset(bool online, int presetIndex, const juce::String& presetName);
};
