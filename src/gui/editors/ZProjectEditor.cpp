/*
 * Decides what may land on a project canvas, prepares it before it is added, and asks for a
 * follow-up dialog once a dropped device is in place. A library drop starts in itemDropped, which
 * vets the payload and calls the inherited zdropDefinition; ZdropOrPasteComponentToContainer holds
 * the admission rules and ends in zplaceAndAdd. Dialog results come back through
 * ZmodalDialogResultCallback, matched by dialog ID. The dialog provider is one static pointer
 * shared by all project canvases. Preset activation is separate and walks the project's direct
 * children.
 */
#include "gui/editors/ZProjectEditor.h"

#include "core/ZDSPDesignInfo.h"
#include "core/ZLogger.h"
#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "model/project/ZProjectContainer.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/system/ZSystemComponent.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_deviceKind = 1;
constexpr int c_systemComponentKind = 2;
constexpr const char* c_nullText = "ZProjectEditor::ZdropOrPasteComponentToContainer: Null object or container";
} // namespace

ZDeviceDialogProvider* ZProjectEditor::C_dialogProvider = nullptr;

ZProjectEditor::ZProjectEditor(ZBaseContainer* model) : ZDocumentEditor(model)
{
    // A change of the project marks the canvas modified and is passed on to the canvas's listeners.
    if (auto* project = dynamic_cast<ZProjectContainer*>(model))
        project->addChangeListener(static_cast<ZComponent*>(this));
}

ZProjectEditor::~ZProjectEditor()
{
    // Mirrors the constructor, including the cast to ZComponent: a container that is not a project
    // was never registered, and a project that outlives this canvas must not keep a pointer to it.
    if (auto* project = dynamic_cast<ZProjectContainer*>(modelContainer))
        project->removeChangeListener(static_cast<ZComponent*>(this));
}

ZProjectContainer* ZProjectEditor::ZgetProject() const
{
    if (auto* project = dynamic_cast<ZProjectContainer*>(ZgetModelContainer()))
        return project;
    return ZgetOwningProject();
}

bool ZProjectEditor::ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> owned)
{
    auto* component = owned.get();
    if (component == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_nullText);
        return false;
    }
    if (auto* device = dynamic_cast<ZBaseDevice*>(component))
    {
        if (auto* project = dynamic_cast<ZProjectContainer*>(modelContainer))
        {
            // A device without a definition yields an empty text, which excludes nothing.
            const auto* definition = component->definition;
            const juce::String excluded =
                definition != nullptr ? definition->ZgetExcludedProjectTypes() : juce::String();
            // The name must appear with its parentheses. Project type 1 with a text containing
            // "(Tolmar)" is refused, while the same text in a type 0 project passes. On refusal
            // the unique_ptr still owns the device and deletes it.
            if ((project->projectType == 1 && excluded.contains("(Tolmar)")) ||
                (project->projectType == 0 && excluded.contains("(Varnello)")))
                return false;
        }
        device->ZplacedOnProjectCanvas();
    }
    else if (auto* system = dynamic_cast<ZSystemComponent*>(component))
        system->ZreConstructIOPointsFromDefinition();
    // Ownership leaves here, so the raw pointers taken above are used only before this call.
    return zplaceAndAdd(std::move(owned), c_nullText);
}

bool ZProjectEditor::isInterestedInDragSource(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    if (data == nullptr)
        return false;
    return data->kind == c_deviceKind || data->kind == c_systemComponentKind || data->kind == Z_DRAG_GUI_PINS;
}

void ZProjectEditor::itemDropped(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    if (data == nullptr || data->payload == nullptr)
        return;
    // Nothing is read through this pointer until the kind has been tested; a pin drag returns
    // below without its payload being used as a definition.
    auto* definition = static_cast<ZObjectDefinition*>(data->payload);
    bool cardConfigurable = false;
    if (data->kind == c_deviceKind)
    {
        const auto* device = definition->ZgetCardDevice();
        if (device == nullptr)
            return;
        cardConfigurable = device->ioCardConfigurable;
    }
    else if (data->kind != c_systemComponentKind || dynamic_cast<ZSystemComponentDefinition*>(definition) == nullptr)
        return; // pins released on the bare canvas, and any other drag, do nothing
    ZSizableComponent* placed = nullptr;
    // SafePointer becomes null when the component is deleted. Testing it after the drop keeps the
    // code off the members of a canvas that went away during the call.
    juce::Component::SafePointer<juce::Component> self(this);
    if (!zdropDefinition((ZorvanObjectID) definition->definitionID, definition->name, details.localPosition, &placed) ||
        self == nullptr)
        return;
    if (auto* device = dynamic_cast<ZBaseDevice*>(placed); device != nullptr && device->ZoffersDropDialogs())
        zofferDeviceDialog(*device, cardConfigurable);
}

void ZProjectEditor::zofferDeviceDialog(ZBaseDevice& device, bool cardConfigurable)
{
    if (C_dialogProvider == nullptr)
        return;
    if (cardConfigurable)
    {
        // The listener is registered before the dialog is requested, so the branch without a
        // dialog has to take it off again.
        ZModalDialog::ZaddDialogResultListener(this);
        if (auto* dialog = C_dialogProvider->ZgetCardConfigDialog(device))
            ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(674), true, false,
                                              C_cardConfigDialogID);
        else
            ZModalDialog::ZremoveDialogResultListener(this);
        // Leaves even when no card dialog came, so a card-configurable device never gets the
        // design template dialog instead.
        return;
    }
    if (!ZDSPDesignInfo::ZhasDesignDescription(device.ZgetDevicePhysicalModelName()))
        return;
    if (auto* dialog = C_dialogProvider->ZgetDesignTemplateDialog(device))
    {
        ZModalDialog::ZaddDialogResultListener(this);
        ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(854), true, false,
                                          C_designTemplateDialogID);
    }
}

void ZProjectEditor::ZmodalDialogResultCallback(int dialogID, int result)
{
    ZDocumentEditor::ZmodalDialogResultCallback(dialogID, result);
    // Either dialog may have changed the device, so the property editor is refreshed whatever the
    // result value is.
    if (dialogID == C_cardConfigDialogID || dialogID == C_designTemplateDialogID)
        zupdatePropertyEditor(editingState);
}

bool ZProjectEditor::ZprojectActivatePreset(bool online, int presetIndex, const juce::String& presetName)
{
    return ZprojectActivatePreset(ZgetProject(), online, (juce::uint16) presetIndex, presetName);
}

bool ZProjectEditor::ZprojectActivatePreset(ZBaseContainer* project, bool online, juce::uint16 presetID,
                                            const juce::String& presetName)
{
    if (dynamic_cast<ZProjectContainer*>(project) == nullptr)
        return false;
    bool result = true;
    for (auto* child : project->children)
    {
        // The call stands left of &&, so an earlier failure cannot short-circuit it: with results
        // true, false, true the third device is still called and the total is false.
        if (auto* device = dynamic_cast<ZDSPBaseDevice*>(child))
            result = device->ZactivateDevicePreset(online, presetID, presetName) && result;
    }
    return result;
}
