/*
 * Implements two canvases, one for a device's DSP schematic and one for control logic. In both,
 * itemDropped checks the drag kind and the definition's class and calls the inherited
 * zdropDefinition, while ZdropOrPasteComponentToContainer applies the canvas's own rules before
 * zplaceAndAdd takes ownership. The DSP canvas depends on the model and processor names set by
 * ZsetEditingDeviceModelName, and sends property edits through a static sheet that checks cards
 * before a change and modules after it. The control-logic canvas passes a dragged widget to its
 * new block through droppedWidget.
 */
#include "gui/editors/ZSchematicEditor.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/foundation/ZViewSheet.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPParameterID.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/project/ZProjectContainer.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZCardConnectivityComponent.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr int c_systemComponentKind = 2;
constexpr int c_moduleKind = 4;
constexpr int c_superModuleKind = 15;
constexpr int c_samplingRateProperty = 43;
// Both ends are included, so the range covers 24 slots: property 114 is slot 0 and property 137 is
// slot 23.
constexpr int c_firstCardSlotProperty = 114;
constexpr int c_lastCardSlotProperty = 137;

// The card-based device owning a Tolmar or Raruzoviru schematic, or none.
ZCardConnectivityComponent* zcardDeviceOf(ZBaseContainer* container)
{
    auto* schematic = dynamic_cast<ZSchematicContainer*>(container);
    // For any other DSP type the result is null, which both card checks in zsheet treat as nothing
    // to check, so the edit goes ahead.
    if (schematic == nullptr || (schematic->dspType != 1 && schematic->dspType != 2))
        return nullptr;
    return dynamic_cast<ZCardConnectivityComponent*>(schematic->container);
}

juce::String zquoted(const juce::String& text)
{
    return "\"" + text + "\"";
}
} // namespace

ZSchematicEditor::ZSchematicEditor(ZBaseContainer* model) : ZDocumentEditor(model)
{
    titleBlock = true;
    zoomSliderShown = true;
    // Schematics hold thousands of blocks: panes keep finding the one under the mouse quick.
    blockLayer.ZsetEnabled(true);
}

ZSchematicEditor::~ZSchematicEditor() = default;

void ZSchematicEditor::ZeditMicPreParameters()
{
    auto* schematic = dynamic_cast<ZSchematicContainer*>(modelContainer);
    if (schematic == nullptr)
        return;
    constexpr ZorvanObjectID inputModuleID = 3;
    // Stays null when the schematic has no such module; the request is still sent, with a null
    // input. With several, the first in child order wins.
    ZDSPModuleComponent* input = nullptr;
    for (auto* child : schematic->children)
        if (auto* module = dynamic_cast<ZDSPIOModuleComponent*>(child);
            module != nullptr && module->objectID == inputModuleID)
        {
            input = module;
            break;
        }
    auto* cpu = schematic->cpuModule.get();
    auto* system = schematic->sysModule.get();
    if (cpu == nullptr || system == nullptr)
        return;
    juce::String name = schematic->hwPanelName;
    // The CPU module's component ID identifies this request. The hardware module is passed on
    // unchecked and may be null, unlike in ZrequestSystemResourceMonitor.
    zcallEditorListeners(
        [&](ZEditorListener& l)
        { l.ZeditDSPMicPreParameterRequest(cpu->componentID, name, input, system, schematic->hwModule.get()); });
}

void ZSchematicEditor::ZrequestSystemResourceMonitor()
{
    auto* schematic = dynamic_cast<ZSchematicContainer*>(modelContainer);
    if (schematic == nullptr || schematic->hwModule == nullptr || schematic->cpuModule == nullptr)
        return;
    // Here the hardware module's component ID identifies the request, not the CPU's.
    auto* first = schematic->hwModule.get();
    auto* second = schematic->cpuModule.get();
    zcallEditorListeners([&](ZEditorListener& l) { l.ZeditSystemMIPsRequest(first->componentID, first, second); });
}

void ZSchematicEditor::ZsetEditingDeviceModelName(const juce::String& modelName, const juce::String& processorName)
{
    // Both names are stored before the test below, because zisFixedArchitecture looks the device
    // up by the new model name.
    editingDeviceModelName = modelName;
    editingDeviceProcessorName = processorName;
    if (dynamic_cast<ZSchematicContainer*>(modelContainer) != nullptr && zisFixedArchitecture())
    {
        modelContainer->selectionTree = 0;
        zupdatePropertyEditor(editingState);
    }
}

bool ZSchematicEditor::zisFixedArchitecture() const
{
    // An unset or unknown model counts as not fixed, so editing stays open until a name is set
    // that leads to a definition with fixed modules.
    if (editingDeviceModelName.isEmpty())
        return false;
    auto* definition = ZDefinitionLibraryManager::ZfindDefinition(editingDeviceModelName);
    return definition != nullptr && definition->ZhasFixedModules();
}

void ZSchematicEditor::ZguiComponentDeleteRequestHandler()
{
    // With nothing selected the message is skipped and the base handler runs as usual.
    if (zisFixedArchitecture() && !selectedComponents.isEmpty())
    {
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(381)); // "This device is a fixed architecture device, ..."
        return;
    }
    ZDocumentEditor::ZguiComponentDeleteRequestHandler();
}

bool ZSchematicEditor::ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> owned)
{
    auto* component = owned.get();
    static const char* const nullText = "ZSchematicEditor::ZdropOrPasteComponentToContainer: Null object or container";
    if (component == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, nullText);
        return false;
    }
    auto* module = dynamic_cast<ZDSPModuleComponent*>(component);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(modelContainer);
    // Other components, such as system components, skip all module checks and go straight to
    // placement.
    if (module != nullptr && schematic != nullptr)
    {
        if (zisFixedArchitecture())
        {
            ZMessageBox::ZshowInfoMessage(
                ZLiteral::ZgetLiteral(381)); // "This device is a fixed architecture device, ..."
            return false;
        }
        // The pins are rebuilt before the module is placed, and also for a module whose definition
        // is not a ZDSPModuleDefinition, which then skips the checks below.
        module->ZreConstructIOPointsFromDefinition();
        if (auto* definition = dynamic_cast<ZDSPModuleDefinition*>(module->definition))
        {
            const juce::String name = zquoted(definition->name);
            // An unsupported processor or sampling rate only warns and marks the module invalid;
            // it can still be placed. The limit and exclusion checks further down refuse it
            // outright. The rate is tested only when the processor passes, so at most one of these
            // two warnings appears.
            if (!definition->ZisModuleSupportByProcessor(editingDeviceProcessorName))
            {
                ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(122) + name + ZLiteral::ZgetLiteral(123) +
                                              zquoted(editingDeviceModelName) + ZLiteral::ZgetLiteral(124));
                module->moduleValid = false;
            }
            else if (!definition->ZisModuleSupportSamplingRate(schematic->samplingRate))
            {
                // The clamp only protects the index into the name table: a rate of 5 shows name 2,
                // while the support test above used the unclamped value.
                const int rate = juce::jlimit(0, 2, schematic->samplingRate);
                ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(122) + name + ZLiteral::ZgetLiteral(373) +
                                              ZSystemSetting::C_samplingRateName[rate] + ZLiteral::ZgetLiteral(124));
                module->moduleValid = false;
            }
            if (definition->limitedObject)
            {
                // The DSP type picks the entry of perCoreLimit, clamped to the families that
                // exist.
                const int family = juce::jlimit(0, ZDSPModuleDefinition::C_numFamilies - 1, schematic->dspType);
                const juce::uint32 total = (juce::uint32) juce::jmax(0, definition->totalLimit);
                const juce::uint32 perCore = (juce::uint32) juce::jmax(1, schematic->numOfDSPCore) *
                                             (juce::uint32) juce::jmax(0, definition->perCoreLimit[(size_t) family]);
                // A limit of 0 on one side means that side sets no bound, and negative limits were
                // raised to 0 above. With 2 cores, 2 per core and a total of 8 the limit is min(8,
                // 4) = 4; with a total of 0 it is 4, and with 0 per core it is 8.
                const juce::uint32 limit = perCore == 0 ? total : total == 0 ? perCore : juce::jmin(total, perCore);
                juce::uint32 count = 0;
                // Counts modules with the same object ID already in the schematic. The new one is
                // not among them yet, so with a limit of 4 a count of 3 admits it and a count of 4
                // refuses it.
                for (auto* child : schematic->children)
                    if (dynamic_cast<ZDSPModuleComponent*>(child) != nullptr && child->objectID == module->objectID)
                        ++count;
                if (count >= limit)
                {
                    ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(122) + name + ZLiteral::ZgetLiteral(164) +
                                                  juce::String((int) (juce::uint16) limit) +
                                                  ZLiteral::ZgetLiteral(165));
                    // The module is still held by the unique_ptr and is deleted on return.
                    return false;
                }
            }
            // A module that excludes none looks at no other.
            for (auto* child : schematic->children)
            {
                if (definition->exclusiveModuleIDs.isEmpty())
                    break;
                auto* other = dynamic_cast<ZDSPModuleComponent*>(child);
                if (other == nullptr || other->definition == nullptr)
                    continue;
                // The new module's own list decides here; the lists of the modules already placed
                // are not consulted.
                if (definition->exclusiveModuleIDs.contains((int) other->definition->definitionID))
                {
                    ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(122) + name + ZLiteral::ZgetLiteral(496) +
                                                  zquoted(other->definition->name) + ZLiteral::ZgetLiteral(165));
                    return false;
                }
            }
        }
    }
    // The move gives the component away, so neither component nor module may be used after this
    // line.
    if (!zplaceAndAdd(std::move(owned), nullText))
        return false;
    // Runs only once the object has been added, so that the project's preset entries are completed
    // with the new object present.
    if (schematic != nullptr && zcanvasPresetDevice(schematic->container) != nullptr)
        if (auto* project = zfindProject(dynamic_cast<ZComponent*>(schematic->container->container)))
            project->ZregenerateMissingPresetEntry();
    return true;
}

bool ZSchematicEditor::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    return ZupdateViewSheet(*this, id, value, zsheet());
}

const ZViewSheet<ZSchematicEditor>& ZSchematicEditor::zsheet()
{
    using View = ZSchematicEditor;
    // The rows are built on the first call and shared by all DSP schematic canvases, so the
    // functions receive the editor as an argument and must not capture one.
    static const ZViewRow<View> rows[] = {
        // Cards the new rate does not support are removed (or the Dante card adapted) once the
        // person agrees; the rate itself is applied after.
        ZcheckedFirst<View>(c_samplingRateProperty, c_samplingRateProperty,
                            [](const View& editor, ZorvanPropertyID, const juce::var& value, juce::String&)
                            {
                                auto* device = zcardDeviceOf(editor.modelContainer);
                                if (device == nullptr)
                                    return true;
                                // The property value counts from 1 and the rate from 0, so a value
                                // of 1 becomes rate 0.
                                const auto rate = (ZorvanDSPSamplingRate) ((int) value - 1);
                                const juce::String cards = device->ZgetRateChangeCardText(rate);
                                // An empty text means no card is affected, and the change passes
                                // without a question.
                                if (cards.isEmpty())
                                    return true;
                                // Cancelling returns false before any card is touched, so the
                                // cards and the rate stay as they were.
                                if (!ZMessageBox::ZshowYesCancelMessage(cards + ZLiteral::ZgetLiteral(384)))
                                    return false;
                                device->ZremoveReplaceInvalidIOCardConfig(rate);
                                return true;
                            }),
        ZcheckedFirst<View>(c_firstCardSlotProperty, c_lastCardSlotProperty,
                            [](const View& editor, ZorvanPropertyID id, const juce::var& value, juce::String& refusal)
                            {
                                auto* device = zcardDeviceOf(editor.modelContainer);
                                // The device writes its reason into refusal when it rejects the
                                // card. Without a card-based device the short-circuit accepts the
                                // value.
                                return device == nullptr ||
                                       device->ZvalidateCardSlotChange((int) id - c_firstCardSlotProperty,
                                                                       value.toString(), refusal);
                            }),
    };
    // The forwarding step names ZDocumentEditor explicitly. A plain virtual call would come back
    // to this class's ZupdatePropertyAttributes, enter this sheet again and recurse without end.
    static const ZViewSheet<View> sheet =
        ZViewSheet<View>([](const View& editor) -> ZBaseObject*
                         { return dynamic_cast<ZNamedContainer*>(editor.modelContainer); },
                         rows)
            .ZforwardingBy([](View& editor, ZorvanPropertyID id, juce::var& value)
                           { return editor.ZDocumentEditor::ZupdatePropertyAttributes(id, value); })
            .Zafter(
                [](View& editor, ZorvanPropertyID id)
                {
                    if (id != c_samplingRateProperty)
                        return;
                    if (auto* schematic = dynamic_cast<ZSchematicContainer*>(editor.modelContainer))
                    {
                        juce::String text;
                        // The validation must be the left operand, because it fills the text that
                        // the right one tests. A warning is shown when it fails or when it
                        // succeeds but leaves a text.
                        if (!schematic->ZreValidateDSPModule(editor.editingDeviceProcessorName, text) ||
                            text.isNotEmpty())
                            ZMessageBox::ZshowWarningMessage(text);
                    }
                });
    return sheet;
}

bool ZSchematicEditor::isInterestedInDragSource(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    if (data == nullptr)
        return false;
    // Interest rests on the kind alone; whether the payload has the matching definition class is
    // checked in itemDropped.
    return data->kind == c_systemComponentKind || data->kind == c_moduleKind || data->kind == Z_DRAG_GUI_PINS ||
           data->kind == c_superModuleKind;
}

void ZSchematicEditor::itemDropped(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    if (data == nullptr || data->payload == nullptr)
        return;
    auto* definition = static_cast<ZObjectDefinition*>(data->payload);
    // Stays false for pins released on the bare canvas and for a payload whose class does not
    // match its kind, so such drops do nothing.
    bool accepted = false;
    if (data->kind == c_moduleKind)
        accepted = dynamic_cast<ZDSPModuleDefinition*>(definition) != nullptr;
    else if (data->kind == c_systemComponentKind)
        accepted = dynamic_cast<ZSystemComponentDefinition*>(definition) != nullptr;
    else if (data->kind == c_superModuleKind)
        accepted = dynamic_cast<ZAWSuperModuleDefinition*>(definition) != nullptr;
    if (accepted)
        zdropDefinition((ZorvanObjectID) definition->definitionID, definition->name, details.localPosition);
}

// ---- control-logic schematic ----

namespace
{
constexpr int c_controlLogicKind = 5;
constexpr const char* c_controlNullText =
    "ZControlSchematicEditor::ZdropOrPasteComponentToContainer: Null object or container";

// The model of the one widget dragged, bound to exactly one parameter; null otherwise.
ZControlBaseComponent* zsingleBoundWidget(const juce::Array<ZBaseObject*>* dragged)
{
    if (dragged == nullptr || dragged->size() != 1)
        return nullptr;
    // The drag carries the widget on the page, not its model, so the control is reached through
    // ZgetDataModel. Either failed cast ends in null.
    auto* gui = dynamic_cast<ZGUISizableComponent*>(dragged->getFirst());
    auto* control = gui != nullptr ? dynamic_cast<ZControlBaseComponent*>(gui->ZgetDataModel()) : nullptr;
    return control != nullptr && control->parameterList.size() == 1 ? control : nullptr;
}
} // namespace

ZControlSchematicEditor::ZControlSchematicEditor(ZBaseContainer* model) : ZDocumentEditor(model) {}

ZorvanObjectID ZControlSchematicEditor::ZioBlockFor(ZControlBaseComponent& control)
{
    // The binary test comes first, so a binary DSP parameter gets the binary block even when its
    // range is 1. Without a cached definition the range alone decides.
    const bool dsp = control.ZgetBinding().ZmoduleTarget();
    if (dsp && control.ZgetDefinitionCache() != nullptr &&
        control.ZgetDefinitionCache()->valueType == Z_VALUE_DATA_TYPE_BINARY)
        return C_binaryIOID;
    // A range of 0 to 1, or 5 to 6, gives the logic block; 0 to 100 gives the numeric one.
    return control.ZgetDSPMaxValue() - control.ZgetDSPMinValue() == 1 ? C_logicIOID : C_numericIOID;
}

bool ZControlSchematicEditor::ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> owned)
{
    auto* component = owned.get();
    if (component == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_controlNullText);
        return false;
    }
    if (auto* block = dynamic_cast<ZCTLModuleComponent*>(component))
    {
        // A failed binding step leaves the block unbound; it is placed all the same.
        auto* io = dynamic_cast<ZCTLIOModuleComponent*>(block);
        // Each step runs only if the one before it succeeded: range, then parameter, then name.
        // For blocks from the library or a paste droppedWidget is null and the whole chain is
        // skipped.
        if (io != nullptr && droppedWidget != nullptr && io->ZupdateDSPRange(droppedWidget) &&
            block->ZaddDSPParameter(droppedWidget->parameterList.getFirst()))
            if (auto* own = block->ZgetDSPParameter())
                own->ZsetParameterDescriptionName(droppedWidget->ZgetFirstControlParamDescriptionName());
        // Runs for bound and unbound blocks alike, after the binding and before placement.
        block->ZreConstructIOPointsFromDefinition();
    }
    return zplaceAndAdd(std::move(owned), c_controlNullText);
}

bool ZControlSchematicEditor::isInterestedInDragSource(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    if (data == nullptr)
        return false;
    if (data->kind == Z_DRAG_GUI_COMPONENTS)
    {
        auto* dragged = static_cast<const juce::Array<ZBaseObject*>*>(data->payload);
        // Only the number of widgets is looked at while dragging. Whether the widget is a control
        // with exactly one parameter is settled at the drop by zsingleBoundWidget, so an accepted
        // drag can still end without a block.
        return dragged != nullptr && dragged->size() == 1;
    }
    return data->kind == c_systemComponentKind || data->kind == c_controlLogicKind || data->kind == Z_DRAG_GUI_PINS;
}

void ZControlSchematicEditor::itemDropped(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    if (data == nullptr || data->payload == nullptr)
        return;
    if (data->kind == Z_DRAG_GUI_COMPONENTS)
    {
        auto* control = zsingleBoundWidget(static_cast<const juce::Array<ZBaseObject*>*>(data->payload));
        if (control == nullptr)
            return;
        // Must be set before the drop, since ZdropOrPasteComponentToContainer reads droppedWidget
        // to bind the block. The setter restores the old value on leaving the scope; otherwise a
        // later I/O block from the library would be bound to this widget.
        const juce::ScopedValueSetter<ZControlBaseComponent*> binding(droppedWidget, control);
        zdropDefinition(ZioBlockFor(*control), "Device Element", details.localPosition);
        return;
    }
    // Widget drags have returned above, as their payload is an array and not a definition. For the
    // remaining kinds the pointer is examined only after the kind matches.
    auto* definition = static_cast<ZObjectDefinition*>(data->payload);
    const bool accepted = data->kind == c_controlLogicKind
                              ? dynamic_cast<ZDSPModuleDefinition*>(definition) != nullptr
                              : data->kind == c_systemComponentKind &&
                                    dynamic_cast<ZSystemComponentDefinition*>(definition) != nullptr;
    if (accepted)
        zdropDefinition((ZorvanObjectID) definition->definitionID, definition->name, details.localPosition);
}
