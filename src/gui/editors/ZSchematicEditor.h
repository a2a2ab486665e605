#pragma once
// The canvas of one DSP device's schematic: DSP modules dropped from the library and wired;
// guards fixed-architecture devices, instance limits and exclusive module types, and warns
// about modules the device's processor or sampling rate does not support.
#include "gui/editors/ZDocumentEditor.h"

class ZSchematicEditor : public ZDocumentEditor
{
public:
    static constexpr ZorvanObjectID C_objectID = 220001;

    explicit ZSchematicEditor(ZBaseContainer* model);
    ~ZSchematicEditor() override;

    void ZguiComponentDeleteRequestHandler() override;
    bool ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> component) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // The physical model and processor of the device whose schematic this is.
    void ZsetEditingDeviceModelName(const juce::String& modelName, const juce::String& processorName);


    // Asks the listeners for the schematic's mic/line-pre panel: the first input module with the
    // system and hardware modules, under the hardware panel's name. Nothing without the CPU and
    // system modules.
    void ZeditMicPreParameters();
    // Asks the listeners for the device resource monitor of a schematic with its hardware and
    // CPU modules.
    void ZrequestSystemResourceMonitor();

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    bool zisFixedArchitecture() const;
    // The document's sheet behind the card checks: a sampling rate some cards do not support
    // is asked about first, a slot's card checked against the device's caps; a new rate then
    // checks the modules again.
    static const ZViewSheet<ZSchematicEditor>& zsheet();

    juce::String editingDeviceModelName;
    juce::String editingDeviceProcessorName;
};

class ZControlBaseComponent;

// The canvas of the project's control-logic schematic: control-logic blocks and system
// components from the library, and a control widget dragged from a panel page becomes an I/O
// block bound to the widget's parameter with the widget's range, named "Device Element".
class ZControlSchematicEditor : public ZDocumentEditor
{
public:
    static constexpr ZorvanObjectID C_objectID = 220017;
    static constexpr ZorvanObjectID C_logicIOID = 800000;
    static constexpr ZorvanObjectID C_numericIOID = 800001;
    static constexpr ZorvanObjectID C_binaryIOID = 800006;

    explicit ZControlSchematicEditor(ZBaseContainer* model);

    // A control-logic block gets its pins from its definition (a widget's block is bound first).
    bool ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> component) override;
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // The I/O block kind for a widget: binary for a DSP parameter of binary value, logic for a
    // range of exactly 1, numeric otherwise.
    static ZorvanObjectID ZioBlockFor(ZControlBaseComponent& control);

private:
    // The widget whose block is being dropped (not owned), only during its drop.
    ZControlBaseComponent* droppedWidget = nullptr;
};
