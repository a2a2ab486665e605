#include "gui/editors/ZProjectEditor.h"

#include "core/ZLogger.h"
#include "model/ZProjectContainer.h"

ZProjectEditor::ZProjectEditor(ZBaseContainer* model) : ZDocumentEditor(model) {}

ZProjectEditor::~ZProjectEditor() = default;

ZProjectContainer* ZProjectEditor::ZgetProject() const
{
    if (auto* project = dynamic_cast<ZProjectContainer*>(ZgetModelContainer()))
        return project;
    return ZgetOwningProject();
}

bool ZProjectEditor::ZprojectActivatePreset(bool online, int presetIndex, const juce::String& presetName)
{
    // Recalling a preset into the design or the devices comes with the preset editors.
    ZLogger::Zlog(ZLOG_ERROR, ("ZProjectEditor::ZprojectActivatePreset: preset recall not available: " +
                               juce::String(presetIndex) + " " + presetName + (online ? " (online)" : ""))
                                  .toRawUTF8());
    return false;
}
