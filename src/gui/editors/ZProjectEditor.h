#pragma once
// The project document canvas: the system view of an open project. It admits devices and
// system components by project type, gives a new device its pins and default content, and
// offers the follow-up dialog of a newly dropped card-based device.
#include "gui/editors/ZDocumentEditor.h"

class ZProjectContainer;
class ZBaseDevice;

// The follow-up dialogs of a newly dropped device, provided by the application at start-up.
class ZDeviceDialogProvider
{
public:
    virtual ~ZDeviceDialogProvider() = default;
    // The card configuration dialog filled for the device (not owned), or none.
    virtual juce::Component* ZgetCardConfigDialog(ZBaseDevice& device) = 0;
    // The design template selection dialog loaded for the device (not owned), or none.
    virtual juce::Component* ZgetDesignTemplateDialog(ZBaseDevice& device) = 0;
};

class ZProjectEditor : public ZDocumentEditor
{
public:
    static constexpr ZorvanObjectID C_objectID = 220000;
    // The dialog IDs of the device dialogs.
    static constexpr int C_cardConfigDialogID = 2;
    static constexpr int C_designTemplateDialogID = 3;

    explicit ZProjectEditor(ZBaseContainer* model);
    ~ZProjectEditor() override;

    bool ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> component) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;
    void ZmodalDialogResultCallback(int dialogID, int result) override;

    // The project shown (the edited container when it is one, else the owning project).
    ZProjectContainer* ZgetProject() const;
    // Activates the preset on every DSP device of the shown project; false on failure.
    virtual bool ZprojectActivatePreset(bool online, int presetIndex, const juce::String& presetName);
    // Activates the preset on every DSP device of the project, each called even after one fails;
    // true when all succeed (also with none), false for no project.
    static bool ZprojectActivatePreset(ZBaseContainer* project, bool online, juce::uint16 presetID,
                                       const juce::String& presetName);

    // The one provider of the device dialogs (null: no dialog opens).
    static void ZsetDeviceDialogProvider(ZDeviceDialogProvider* provider) { C_dialogProvider = provider; }

private:
    // Opens the card configuration or design template dialog of a device just dropped.
    void zofferDeviceDialog(ZBaseDevice& device, bool cardConfigurable);

    static ZDeviceDialogProvider* C_dialogProvider;
};
