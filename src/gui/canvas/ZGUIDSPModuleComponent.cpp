/*
 * Draws the DSP blocks, pins and wires of a schematic and carries out the block popup. Building
 * the menu and performing a choice are separate steps joined by item IDs, so state such as the
 * current preset is looked up again when an item is performed. ZobtainDataFromModel copies model
 * values into fields that the paint methods read later. Two lock flags let derived blocks keep
 * their own body colour against the one the base paint would choose. Configuration files are
 * picked in a chooser, handed to the module and answered with a message box.
 */
#include "gui/canvas/ZGUIDSPModuleComponent.h"

#include "core/ZClassCast.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZAWDSPModuleDefinition.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/canvas/ZEditingPopupItems.h"
#include "gui/editors/ZSelectableDisplay.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZViewSheet.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectPresetContainer.h"
#include "model/modules/ZAWDSPModuleComponent.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "model/modules/ZModulePreset.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

ZDSPModuleComponent* ZGUIDSPModuleComponent::zmodule() const
{
    return ZcastByClass<ZDSPModuleComponent>(dataModel);
}

void ZGUIDSPModuleComponent::ZobjectInitialize()
{
    // Both locks are cleared here, so a derived block must set its own lock after calling this
    // method; set earlier, it would be lost and the first paint would replace the block's colour.
    cardColourLocked = awColourLocked = false;
    zinitialiseBlock(ZGUIConstant::C_dspModuleDefaultBaseColour);
}

void ZGUIDSPModuleComponent::ZobtainDataFromModel()
{
    ZGUIModuleBlockComponent::ZobtainDataFromModel();
    // Without a DSP module the field keeps its earlier value.
    if (auto* module = zmodule())
        dspDeviceType = module->ZgetDSPDeviceType();
}

void ZGUIDSPModuleComponent::paint(juce::Graphics& g)
{
    // With no lock set, the colour follows moduleValid on each paint, so a change of validity
    // needs just a repaint. With either lock set, baseColour stays as the derived block left it.
    if (!cardColourLocked && !awColourLocked)
        if (auto* module = zmodule())
            baseColour = module->moduleValid ? ZGUIConstant::C_dspModuleDefaultBaseColour
                                             : ZGUIConstant::C_dspModuleDisabledBaseColour;
    ZGUIModuleBlockComponent::paint(g);
    // The mark is a red disc 6 pixels across inside a white ring 8 pixels across, in the top left
    // corner. It is drawn after the base paint so that the body does not cover it.
    if (operatingMode == Z_GUI_EDIT_MODE && thirdPartyHighlightState)
    {
        g.setColour(juce::Colours::white);
        g.drawEllipse(2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
        g.setColour(juce::Colours::red);
        g.fillEllipse(3.0f, 3.0f, 6.0f, 6.0f);
    }
}

int ZGUIDSPModuleComponent::zpresetSlots() const
{
    auto* module = zmodule();
    // The number of presets the menu looks through; a missing module counts like device type 0 and
    // gives 70.
    return module != nullptr && module->ZgetDSPDeviceType() != 0 ? 200 : 70;
}

// Finds the project by walking up the containers from the module and stops at the first one found.
// A project without a preset list gives null, so callers may use presetList on a non-null result
// without testing it. A module with no definition, or one marked noPreset, gives null as well,
// which removes the preset items from the menu.
ZProjectContainer* ZGUIDSPModuleComponent::zpresetProject() const
{
    auto* module = zmodule();
    if (module == nullptr)
        return nullptr;
    auto* definition = dynamic_cast<ZDSPModuleDefinition*>(module->definition);
    if (definition == nullptr || definition->noPreset)
        return nullptr;
    for (auto* c = dynamic_cast<ZComponent*>(module->container); c != nullptr;
         c = dynamic_cast<ZComponent*>(c->container))
        if (auto* project = dynamic_cast<ZProjectContainer*>(c))
            return project->presetList != nullptr ? project : nullptr;
    return nullptr;
}

// Wires count as well as blocks: one block and one wire selected give 2, which disables the items
// that need exactly one. A container that is not a selectable display gives 0, with the same
// effect.
int ZGUIDSPModuleComponent::zselectedCount()
{
    if (auto* display = dynamic_cast<ZSelectableDisplay*>(ZgetGUIContainerComponent()))
        return display->ZgetSelectedComponents().size() + display->ZgetSelectedLinks().size();
    return 0;
}

bool ZGUIDSPModuleComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    auto* module = zmodule();
    // In control mode, or without a module, the menu stays as it was and the answer is still true.
    if (menu == nullptr || operatingMode == Z_GUI_CONTROL_MODE || module == nullptr)
        return true;
    menu->addSeparator();
    const int slots = zpresetSlots();
    if (auto* project = zpresetProject())
    {
        juce::PopupMenu presets;
        bool free = false;
        for (int i = 0; i < slots; ++i)
        {
            // Slots count from 0 but are shown from 1: a slot 4 named Evening gets the ID
            // C_firstPresetItem + 4 and the text "(5) - Evening". The tick tells that this module
            // already holds a value for that preset.
            const juce::String name = project->presetList->ZgetPresetName((juce::uint16) i);
            if (name.isEmpty())
            {
                // An unnamed slot is free and gets no line of its own; a single one is enough for
                // the new-preset item to appear below the list.
                free = true;
                continue;
            }
            presets.addItem(C_firstPresetItem + i, "(" + juce::String(i + 1) + ") - " + name, true,
                            module->ZgetPreset(i) != nullptr);
        }
        if (free)
        {
            presets.addSeparator();
            presets.addItem(C_newPresetItem, ZLabelText::ZgetLabelText(299));
        }
        menu->addSubMenu(ZLabelText::ZgetLabelText(241), presets);
        const int current = (int) project->presetList->lastOfflinePreset;
        // The range tests come first, so ZgetPreset is not called with an index outside the
        // presets. The item is disabled when the module holds no value for the current preset.
        menu->addItem(C_removeFromPresetItem, ZLabelText::ZgetLabelText(242),
                      current >= 0 && current < ZCompilableComponent::C_numPresets &&
                          module->ZgetPreset(current) != nullptr);
    }
    if (module->ZgetDSPDeviceType() == 0)
    {
        menu->addSeparator();
        // Offered just for device type 0, and enabled only while the module has a third-party
        // control list.
        menu->addItem(C_removeThirdPartyItem, ZLabelText::ZgetLabelText(505), module->thirdPartyControlList != nullptr);
    }
    const bool one = zselectedCount() == 1;
    menu->addSeparator();
    menu->addItem(C_copyParametersItem, ZLabelText::ZgetLabelText(243), one);
    const auto& buffer = ZCompilableComponent::ZgetGlobalModuleParamCopyBuffer();
    // Values can be pasted only into a module of the same definition and the same shape. A buffer
    // copied from a module with 4 input groups leaves the item disabled on one with 8, even when
    // the definition names match.
    const bool similar = module->definition != nullptr && buffer.moduleDefinitionName == module->definition->name &&
                         buffer.numInputGroups == module->numInputGroups &&
                         buffer.numOutputGroups == module->numOutputGroups && buffer.auxCount == module->auxCount;
    menu->addItem(C_pasteParametersItem, ZLabelText::ZgetLabelText(244), one && similar);
    menu->addItem(C_resetParametersItem, ZLabelText::ZgetLabelText(245), one);
    // Exporting and importing depend on the definition, so a module whose definition lacks
    // supportExportConfig shows neither item.
    if (auto* definition = dynamic_cast<ZDSPModuleDefinition*>(module->definition);
        definition != nullptr && definition->supportExportConfig)
    {
        menu->addSeparator();
        menu->addItem(C_exportItem, ZLabelText::ZgetLabelText(737), one);
        menu->addItem(C_importItem, ZLabelText::ZgetLabelText(738), one);
    }
    if (editable)
    {
        menu->addSeparator();
        ZEditingPopupItems::ZaddItems(*menu, ZallowCopy(), ZallowDelete());
    }
    return true;
}

void ZGUIDSPModuleComponent::ZperformPopupAction(int itemID)
{
    auto* module = zmodule();
    // Reverses the numbering of the preset submenu: C_firstPresetItem + 4 becomes preset 4, the
    // one shown as "(5)". The preset IDs form a range, so they are tested before the switch on
    // single items.
    if (itemID >= C_firstPresetItem && itemID < C_firstPresetItem + ZCompilableComponent::C_numPresets)
    {
        const auto preset = (juce::uint16)(itemID - C_firstPresetItem);
        // The index is captured by value, and the block itself stores nothing; the listeners are
        // asked to do the copy.
        ZcallListeners([preset](ZGUIComponentListener& l) { l.ZguiComponentCopyValueToPresetRequestHandler(preset); });
        return;
    }
    switch (itemID)
    {
    case C_removeFromPresetItem:
        // The project and its current preset are read anew, since the menu passed on nothing but
        // the item ID. A value of 1000 or below 0 sends no request.
        if (auto* project = zpresetProject())
        {
            const int current = (int) project->presetList->lastOfflinePreset;
            if (current != 1000 && current >= 0)
                ZcallListeners([current](ZGUIComponentListener& l)
                               { l.ZguiComponentRemovePresetRequestHandler((juce::uint16) current); });
        }
        return;
    case C_removeThirdPartyItem:
        if (module != nullptr)
            module->ZpropagateParentRemove3rdPartyControlConfigRequest(-1, 0, module->componentID);
        return;
    case C_copyParametersItem:
        // A missing module and a refused copy end in the same warning; a successful copy is
        // silent.
        if (module == nullptr || !module->ZsetCurrentValueToParamCopyBuffer())
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(161));
        return;
    case C_pasteParametersItem:
        // The buffer is shared by all modules, and its content is judged again by the module here,
        // so the enabled menu item is not the last word on whether the values fit.
        if (module == nullptr ||
            !module->ZapplyParamCopyBuffer(ZCompilableComponent::ZgetGlobalModuleParamCopyBuffer()))
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(162));
        return;
    case C_resetParametersItem:
        if (module != nullptr)
            module->ZapplyDefaultValueToModule();
        return;
    case C_exportItem:
        zexport();
        return;
    case C_importItem:
        zimport();
        return;
    case C_newPresetItem:
        return;
    default:
        // Items this switch does not know are offered to the shared editing items first; what
        // those decline goes to the base class.
        if (!ZEditingPopupItems::ZperformItem(*this, itemID))
            ZGUIModuleBlockComponent::ZperformPopupAction(itemID);
    }
}

void ZGUIDSPModuleComponent::zexport()
{
    juce::File file;
    // Cancelling leaves both the module and the remembered folder unchanged.
    if (!ZMessageBox::ZchooseFileToSave(ZLiteral::ZgetLiteral(288), ZSystemSetting::C_Singleton.lastUsedFolder,
                                        "*.dspxml", file))
        return;
    // The folder is remembered as soon as a file is chosen, whether or not the export then
    // succeeds.
    ZSystemSetting::C_Singleton.lastUsedFolder = file.getParentDirectory();
    // The module is looked up after the chooser has returned, so no pointer to it is held while
    // the chooser is open.
    auto* module = zmodule();
    juce::String error;
    // The export writes beside the chosen file and replaces it only once complete.
    if (module != nullptr && module->ZexportCurrentValueToFile(file, error))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(289) + file.getFileName());
    else
        ZMessageBox::ZshowWarningMessage(error);
}

void ZGUIDSPModuleComponent::zimport()
{
    juce::File file;
    if (!ZMessageBox::ZchooseFileToOpen(ZLiteral::ZgetLiteral(288), ZSystemSetting::C_Singleton.lastUsedFolder,
                                        "*.dspxml", file))
        return;
    ZSystemSetting::C_Singleton.lastUsedFolder = file.getParentDirectory();
    // The request to close this block's child editor goes out before the values are replaced, so
    // the editor is not meant to stay open across the import. It is sent even when reading the
    // file then fails.
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDestroyChildEditorRequestHandler(this); });
    auto* module = zmodule();
    juce::String error;
    if (module != nullptr && module->ZimportCurrentValueFromFile(file, error))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(290));
    else
        ZMessageBox::ZshowWarningMessage(error);
}

namespace
{
// The first two are property IDs of the sheet's file buttons, the last two the module parameters
// that receive the loaded blocks. They work in pairs: property 181 fills parameter 6, and property
// 211 fills parameter 41.
constexpr int c_loadCoefficientsProperty = 181;
constexpr int c_modifyConfigProperty = 211;
constexpr juce::uint8 c_coefficientsParameter = 6;
constexpr juce::uint8 c_aecConfigParameter = 41;

// A file the person chooses after agreeing to the question; the last-used folder follows it.
bool zchooseModuleFile(const juce::String& question, juce::File& chosen)
{
    // Declining the question or cancelling the chooser gives false, and the last-used folder then
    // stays as it was.
    if (!ZMessageBox::ZshowOkCancelMessage(question))
        return false;
    auto& settings = ZSystemSetting::C_Singleton;
    if (!ZMessageBox::ZchooseFileToOpen(ZLabelText::ZgetLabelText(847), settings.lastUsedFolder, "*", chosen))
        return false;
    settings.lastUsedFolder = chosen.getParentDirectory();
    return true;
}

// The loaded block becomes the module's value of the parameter; false (told) when it cannot.
bool zstoreModuleBlock(ZDSPModuleComponent& module, juce::uint8 parameter, const juce::MemoryBlock& block)
{
    if (module.ZsetCurrentValue(0, 255, 0, parameter, juce::var(block)))
    {
        // The parents are told of the modification only after the module has accepted the value,
        // so a refused block does not mark the project as changed.
        module.ZpropagateParentModifiedState(true);
        return true;
    }
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(407));
    return false;
}

// An FIR filter's coefficients from a comma-separated file, up to its tap length.
void zloadCoefficients(ZDSPModuleComponent& module)
{
    // The band count serves here as a 1-based choice in the tap table. Limiting it keeps the index
    // within the table: a count of 0 becomes 1 and reads entry 0, and one beyond the end reads the
    // last entry.
    const int selection =
        juce::jlimit(1, ZDSPModuleComponent::C_numFIRTapEntries, module.numOfFrequencyBand);
    // The limit is one more than the table's entry, so an entry of 127 would allow 128
    // coefficients.
    const int maxTaps = ZDSPModuleComponent::C_firTapTable[selection - 1] + 1;
    juce::File file;
    if (!zchooseModuleFile(ZLiteral::ZgetLiteral(405) + juce::String(maxTaps) + ZLiteral::ZgetLiteral(406), file))
        return;
    juce::MemoryBlock block;
    juce::String error;
    // A file that cannot be read ends here with its own message, before the module is touched.
    if (!ZUtility::ZloadFIRCoefficientFromFile(file, block, maxTaps, error))
    {
        ZMessageBox::ZshowWarningMessage(error);
        return;
    }
    // The count shown takes 4 bytes for each coefficient, so a block of 512 bytes is reported as
    // 128. When storing fails, zstoreModuleBlock has already shown the warning and nothing more is
    // said here.
    if (zstoreModuleBlock(module, c_coefficientsParameter, block))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(408) + juce::String((int) (block.getSize() / 4)));
}

// An echo canceller's configuration file.
void zloadAECConfig(ZDSPModuleComponent& module)
{
    juce::File file;
    if (!zchooseModuleFile("Please select the config file for ADI AEC.", file))
        return;
    juce::MemoryBlock block;
    juce::String error;
    if (!ZUtility::ZloadAECADIConfigFromFile(file, block, error))
    {
        ZMessageBox::ZshowWarningMessage(error);
        return;
    }
    // As with the coefficients, the success message depends on the module having accepted the
    // block.
    if (zstoreModuleBlock(module, c_aecConfigParameter, block))
        ZMessageBox::ZshowInfoMessage("Imported config file successfully.");
}
} // namespace

bool ZGUIDSPModuleComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    return ZupdateViewSheet(*this, id, value, zsheet());
}

// The two file buttons of the sheet: taken whatever the person then does.
const ZViewSheet<ZGUIDSPModuleComponent>& ZGUIDSPModuleComponent::zsheet()
{
    using View = ZGUIDSPModuleComponent;
    // The rows are static and stand before the sheet that is built from them. One sheet serves all
    // blocks of this class, so the handlers get the block as an argument and find its module at
    // the time of the click.
    static const ZViewRow<View> rows[] = {
        ZviewTakes<View>(c_loadCoefficientsProperty,
                         [](View& view, const juce::var&, juce::String&)
                         {
                             if (auto* module = dynamic_cast<ZDSPModuleComponent*>(view.ZgetDataModel()))
                                 zloadCoefficients(*module);
                             return true;
                         }),
        ZviewTakes<View>(c_modifyConfigProperty,
                         [](View& view, const juce::var&, juce::String&)
                         {
                             if (auto* module = dynamic_cast<ZDSPModuleComponent*>(view.ZgetDataModel()))
                                 zloadAECConfig(*module);
                             return true;
                         }),
    };
    static const ZViewSheet<View> sheet =
        ZViewSheet<View>([](const View& view) -> ZBaseObject* { return view.ZgetDataModel(); }, rows)
            .Zafter([](View& view, ZorvanPropertyID id) { view.zreopenEditorAfter(id); });
    // The step given to Zafter passes the changed property's ID to zreopenEditorAfter.
    return sheet;
}

// ---- pins and wires ----

void ZlocalPinShape(const ZIO* point, bool dropHighlight, bool selected, const juce::Path* const (&paths)[3],
                    juce::Colour idle, juce::Colour connected, juce::Path& shape, juce::Colour& colour)
{
    // A missing point becomes behaviour -1, which selects no path, just like a value above 2. Any
    // path found therefore implies a point, and the code further down reads point->connected
    // without testing it again.
    const int behaviour = point != nullptr ? point->ioBehavior : -1;
    const juce::Path* path = behaviour >= 0 && behaviour <= 2 ? paths[behaviour] : nullptr;
    if (path == nullptr)
    {
        colour = juce::Colour(0xFFFF0000);
        shape.addRectangle(0.0f, 0.0f, 15.0f, 10.0f);
        return;
    }
    // The order sets the priority: a pin that is both a drop target and selected shows the drop
    // colour, and the connected or idle colour appears only when neither state is set.
    if (dropHighlight)
        colour = ZGUIConstant::C_allowDropIOColour;
    else if (selected)
        colour = ZGUIConstant::C_highlightedIOColour;
    else
        colour = point->connected ? connected : idle;
    shape = *path;
}

bool ZGUIDSPLocalIO::ZgetPinShape(juce::Path& shape, juce::Colour& colour) const
{
    // Rows are picked by kind and columns by the point's ioBehavior, in the order input, output,
    // both ways. The logic row uses the same outlines as the logic pins of a control-logic
    // schematic.
    const juce::Path* const paths[3][3] = {{ZGUIConstant::C_audioInputPath.get(), ZGUIConstant::C_audioOutputPath.get(),
                                            ZGUIConstant::C_audioInputOutputPath.get()},
                                           {ZGUIConstant::C_controlInputPath.get(),
                                            ZGUIConstant::C_controlOutputPath.get(),
                                            ZGUIConstant::C_controlInputOutputPath.get()},
                                           {ZGUIConstant::C_logicInputPath.get(), ZGUIConstant::C_logicOutputPath.get(),
                                            ZGUIConstant::C_logicInputOutputPath.get()}};
    ZlocalPinShape(ZgetModelPoint(), dropHighlight, selectState, paths[(int) kind], ZGUIConstant::C_localIOColour,
                   ZGUIConstant::C_localIOConnectedColour, shape, colour);
    return true;
}

const juce::PathStrokeType ZGUIDSPPhysicalIO::C_strokeType(0.5f, juce::PathStrokeType::mitered,
                                                           juce::PathStrokeType::butt);
const juce::String ZGUIDSPPhysicalAudioIO::C_labelName("A");
const juce::String ZGUIDSPPhysicalControlIO::C_labelName("GC");
const juce::String ZGUIDSPPhysicalLogicIO::C_labelName("G");

ZGUIDSPPhysicalIO::ZGUIDSPPhysicalIO(ZComponent* model, const juce::String& tooltip, const juce::String& pinLetter)
    : ZGUIIO(model), letter(pinLetter)
{
    pinWidth = 15;
    pinHeight = 10;
    setTooltip(tooltip);
}

bool ZGUIDSPPhysicalIO::ZgetPinShape(juce::Path&, juce::Colour&) const
{
    // Physical pins supply no shape because their own paint method draws the fill, the outline and
    // the letter; both arguments are left untouched.
    return false;
}

// Follows the same priority as ZlocalPinShape (drop target, selected, connected, idle), with red
// for a pin without a model point.
juce::Colour ZGUIDSPPhysicalIO::ZpinColour(const ZIO* point, bool dropHighlight, bool selected)
{
    if (point == nullptr)
        return juce::Colour(0xFFFF0000);
    if (dropHighlight)
        return ZGUIConstant::C_allowDropIOColour;
    if (selected)
        return ZGUIConstant::C_highlightedIOColour;
    return point->connected ? ZGUIConstant::C_physicalIOConnectedColour : ZGUIConstant::C_physicalIOColour;
}

void ZGUIDSPPhysicalIO::paint(juce::Graphics& g)
{
    const ZIO* point = ZgetModelPoint();
    const juce::Colour colour = ZpinColour(point, dropHighlight, selectState);
    // Without a point there is no direction to choose an outline by, so the pin becomes a plain
    // red box without a letter.
    if (point == nullptr)
    {
        g.setColour(colour);
        g.fillRect(0, 0, 15, 10);
        return;
    }
    // Only two outlines exist here, so a point of any behaviour other than input is drawn as an
    // output.
    const bool input = point->ioBehavior == Z_IO_INPUT;
    const juce::Path* path = (input ? ZGUIConstant::C_physicalInputPath : ZGUIConstant::C_physicalOutputPath).get();
    if (path == nullptr)
        return;
    g.setColour(colour);
    g.fillPath(*path);
    g.setColour(juce::Colour(0xFF000000));
    g.strokePath(*path, C_strokeType);
    g.setColour(juce::Colour(0xFFD3D3D3));
    g.setFont(juce::Font(10.0f));
    // The letter's box leaves out the pixels at one end of the pin: x from 0 to 13 for an input,
    // from 1 to 15 for an output. Its height of 8 leaves 2 pixels free at the bottom.
    g.drawText(letter, input ? 0 : 1, 0, input ? 13 : 14, 8, juce::Justification::centred, true);
}

// Judges a wire from the side of this pin, which must exist, be unconnected and have the partner's
// signal type. A free output then takes an input or a two-way partner but refuses another output.
// A pin that is itself two-way falls to the default and takes no drop.
bool ZGUIDSPPhysicalIO::ZdropOkay(const ZIO* own, const ZIODescription& partner)
{
    if (own == nullptr || own->connected || partner.ioType != own->ioType)
        return false;
    switch (own->ioBehavior)
    {
    case Z_IO_OUTPUT:
        return partner.ioBehavior == Z_IO_INPUT || partner.ioBehavior == Z_IO_INOUT;
    case Z_IO_INPUT:
        return partner.ioBehavior == Z_IO_OUTPUT || partner.ioBehavior == Z_IO_INOUT;
    default:
        return false;
    }
}

// A wire may not return to its own block, nor join two physical cards, so at least one end must
// belong to something else. An owner that is null counts as not being a card.
bool ZGUIDSPPhysicalIO::ZdropParentOkay(ZBaseObject* a, ZBaseObject* b)
{
    if (a == b)
        return false;
    return dynamic_cast<ZDSPPhysicalIOCardComponent*>(a) == nullptr ||
           dynamic_cast<ZDSPPhysicalIOCardComponent*>(b) == nullptr;
}

bool ZGUIDSPPhysicalIO::ZisDropOkay(ZIODescription* partner)
{
    // The partner is tested for null before it is dereferenced, as ZdropOkay takes it by
    // reference.
    return partner != nullptr && ZdropOkay(ZgetModelPoint(), *partner);
}

bool ZGUIDSPPhysicalIO::ZisDropParentOkay(ZBaseObject* draggedOwner, ZBaseObject* ownOwner)
{
    return ZdropParentOkay(draggedOwner, ownOwner);
}

ZGUIDSPLink::ZGUIDSPLink(ZComponent* model) : ZGUISchematicLink(model, ZGUIConstant::C_localLinkColour) {}

// ---- special blocks ----

void ZGUIDSPIOModuleComponent::ZobtainDataFromModel()
{
    // The counts are kept in fields for paint to read. If the model is not an I/O module, they
    // keep their earlier values.
    if (auto* io = dynamic_cast<ZDSPIOModuleComponent*>(dataModel))
    {
        physicalInputConnections = io->ZgetPhysicalInputConnection();
        physicalOutputConnections = io->ZgetPhysicalOutputConnection();
    }
    ZGUIDSPModuleComponent::ZobtainDataFromModel();
}

void ZGUIDSPIOModuleComponent::paint(juce::Graphics& g)
{
    ZGUIDSPModuleComponent::paint(g);
    // The status line is left out while the block is being moved or resized, and for device types
    // other than 0.
    if (moveResize || dspDeviceType != 0)
        return;
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeSmall));
    // One connection of either direction is enough for the green text; label 240 in the background
    // message colour appears only when both counts are zero or less.
    const bool active = physicalInputConnections > 0 || physicalOutputConnections > 0;
    g.setColour(active ? juce::Colour(0xFF00FF00) : ZGUIConstant::C_dspModuleBackgroundMessageColour);
    g.drawText(ZLabelText::ZgetLabelText(active ? 441 : 240), 3, 20, getWidth() - 6, 15, juce::Justification::centred,
               true);
}

void ZGUIDSPFeedbackModuleComponent::paint(juce::Graphics& g)
{
    ZGUIDSPModuleComponent::paint(g);
    // Painted last, so the bar lies over the body and whatever the base paint put there.
    zpaintFeedbackBar(g);
}

// ---- Audio Weaver block ----

void ZGUIAWDSPModuleComponent::ZobjectInitialize()
{
    ZGUIDSPModuleComponent::ZobjectInitialize();
    // Set after the base call, which clears the flag; from then on the validity of the module no
    // longer changes the orange.
    awColourLocked = true;
    baseColour = juce::Colours::darkorange;
}

void ZGUIAWDSPModuleComponent::ZobtainDataFromModel()
{
    ZGUIDSPModuleComponent::ZobtainDataFromModel();
    if (auto* module = dynamic_cast<ZAWDSPModuleComponent*>(dataModel))
    {
        auto* definition = dynamic_cast<ZAWDSPModuleDefinition*>(module->definition);
        // A definition of another class, or none, gives an empty description, and the block then
        // shows just its channel line.
        awDescription = definition != nullptr ? definition->description : juce::String();
        // Counts below 2 are shown as 1, so a module reporting 0 channels still reads "Channel:
        // 1".
        awChannels = module->numOfChannel < 2 ? 1 : module->numOfChannel;
    }
}

juce::String ZGUIAWDSPModuleComponent::ZblockText(const juce::String& description, int channels)
{
    // The description and the count stand on separate lines: "Gain" with 2 channels gives "Gain"
    // above "Channel: 2".
    return description + "\nChannel: " + juce::String(channels);
}

void ZGUIAWDSPModuleComponent::paint(juce::Graphics& g)
{
    ZGUIDSPModuleComponent::paint(g);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    // The text starts 15 pixels down and may take five lines, so a long description can wrap above
    // the channel line.
    g.drawFittedText(ZblockText(awDescription, awChannels), 0, 15, getWidth(), getHeight() - 15,
                     juce::Justification::centred, 5);
}

// ---- physical card block ----

ZGUIDSPPhysicalIOCardComponent::CardLabel ZGUIDSPPhysicalIOCardComponent::ZcardLabel(const juce::String& nameOverride,
                                                                                     juce::uint32 slot)
{
    // An override replaces the label of any slot, the special ones included, and is always 30
    // high.
    if (nameOverride.isNotEmpty())
        return {nameOverride, 30.0f};
    switch (slot)
    {
    case 31:
        return {"Dante", 30.0f};
    case 32:
        return {ZLabelText::ZgetLabelText(ZLABEL_ACTION_TRIGGER), 30.0f};
    case 33:
        return {ZLabelText::ZgetLabelText(339), 20.0f};
    case 34:
        return {ZLabelText::ZgetLabelText(ZLABEL_NETWORK_VOLTAGE), 20.0f};
    default:
        // Ordinary slots show their number in larger type: slot 3 gives "S3" at height 50.
        return {"S" + juce::String(slot), 50.0f};
    }
}

juce::Colour ZGUIDSPPhysicalIOCardComponent::ZcardColour(ZComponent* model)
{
    auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(model);
    // Slot 32 decides the colour before the card's class is looked at, so whatever card sits there
    // gets the action trigger colour.
    if (card != nullptr && card->slotNumber == 32)
        return ZGUIConstant::C_dspModuleActionTriggerCardColour;
    if (auto* audio = dynamic_cast<ZDSPAudioPhysicalIOCardComponent*>(model))
    {
        switch (audio->audioCardKind)
        {
        case ZDSPAudioPhysicalIOCardComponent::Z_AUDIO_CARD_USB:
            return ZGUIConstant::C_dspModuleUSBCardColour;
        case ZDSPAudioPhysicalIOCardComponent::Z_AUDIO_CARD_AES_EBU:
            return ZGUIConstant::C_dspModuleAesEbuICardColour;
        case ZDSPAudioPhysicalIOCardComponent::Z_AUDIO_CARD_ANALOG:
            return audio->inputCard ? ZGUIConstant::C_dspModuleAnalogInputCardColour
                                    : ZGUIConstant::C_dspModuleAnalogOutputCardColour;
        // An audio card of another kind is not settled here; it goes on through the tests below
        // and may end at the general card colour.
        default:
            break;
        }
    }
    // The direction is read through card, so a class added to this condition must derive from
    // ZDSPPhysicalIOCardComponent.
    if (dynamic_cast<ZDSPLogicPhysicalIOCardComponent*>(model) != nullptr ||
        dynamic_cast<ZDSPControlPhysicalIOCardComponent*>(model) != nullptr)
        return card->inputCard ? ZGUIConstant::C_dspModuleLogicInputCardColour
                               : ZGUIConstant::C_dspModuleLogicOutputCardColour;
    if (dynamic_cast<ZDSPRelayPhysicalOutputCardComponent*>(model) != nullptr)
        return ZGUIConstant::C_dspModuleLogicOutputCardColour;
    if (dynamic_cast<ZDSPSerialPhysicalIOCardComponent*>(model) != nullptr)
        return ZGUIConstant::C_dspModuleSerialCardColour;
    // These share one colour. Being the last test, it takes a compilable component only when none
    // of the narrower classes above has matched.
    if (dynamic_cast<ZDSPNetworkPhysicalIOCardComponent*>(model) != nullptr ||
        dynamic_cast<ZDSPNetworkLogicPhysicalIOCardComponent*>(model) != nullptr ||
        dynamic_cast<ZDSPNetworkControlPhysicalIOCardComponent*>(model) != nullptr ||
        dynamic_cast<ZDSPCompilableComponent*>(model) != nullptr)
        return ZGUIConstant::C_dspModuleDanteCardColour;
    return ZGUIConstant::C_dspModulePhysicalIOCardColour;
}

// The first matching class decides, so the order matters for a card that fits several tests. A
// result of 0 means no tooltip, and the constructor then sets none.
int ZGUIDSPPhysicalIOCardComponent::ZcardTooltipID(ZComponent* model)
{
    if (dynamic_cast<ZDSPTriggerActionIOCardComponent*>(model) != nullptr)
        return 179;
    if (dynamic_cast<ZDSPAudioPhysicalIOCardComponent*>(model) != nullptr)
        return 180;
    if (dynamic_cast<ZDSPNetworkPhysicalIOCardComponent*>(model) != nullptr)
        return 181;
    if (dynamic_cast<ZDSPNetworkLogicPhysicalIOCardComponent*>(model) != nullptr)
        return 202;
    if (dynamic_cast<ZDSPNetworkControlPhysicalIOCardComponent*>(model) != nullptr)
        return 203;
    if (dynamic_cast<ZDSPLogicPhysicalIOCardComponent*>(model) != nullptr ||
        dynamic_cast<ZDSPRelayPhysicalOutputCardComponent*>(model) != nullptr)
        return 182;
    if (dynamic_cast<ZDSPControlPhysicalIOCardComponent*>(model) != nullptr)
        return 183;
    return 0;
}

ZGUIDSPPhysicalIOCardComponent::ZGUIDSPPhysicalIOCardComponent(ZComponent* model) : ZGUIDSPModuleComponent(model)
{
    // The label is filled and added only for a model that is a physical card; the slot and the
    // override are read once, here, so later changes to them do not alter the text.
    if (auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(model))
    {
        const auto label = ZcardLabel(card->nameOverride, card->slotNumber);
        cardLabel.setText(label.text, juce::dontSendNotification);
        cardLabel.setFont(juce::Font(label.height));
        cardLabel.setJustificationType(juce::Justification::centred);
        cardLabel.setColour(juce::Label::textColourId, juce::Colours::white);
        // Clicks pass through the label to the block beneath, which would otherwise not receive
        // them over most of its face.
        cardLabel.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(cardLabel);
        if (const int tooltip = ZcardTooltipID(model); tooltip != 0)
            setTooltip(ZTooltips::ZgetTooltip(tooltip));
    }
}

void ZGUIDSPPhysicalIOCardComponent::ZobjectInitialize()
{
    ZGUIDSPModuleComponent::ZobjectInitialize();
    // Set after the base call for the same reason as the orange block's lock: the base clears both
    // flags.
    cardColourLocked = true;
}

void ZGUIDSPPhysicalIOCardComponent::paint(juce::Graphics& g)
{
    // The colour is worked out again on each paint, and the lock keeps the base paint from
    // replacing it with the validity colour.
    baseColour = ZcardColour(dataModel);
    ZGUIDSPModuleComponent::paint(g);
}

void ZGUIDSPPhysicalIOCardComponent::resized()
{
    ZGUIDSPModuleComponent::resized();
    // The wider margin of 25 pixels lies on the right of an input card and on the left of an
    // output card. In a block 100 wide the label spans x = 5 to 75 or 25 to 95; its height runs
    // from y = 20 to 5 pixels above the bottom.
    if (auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(dataModel))
        cardLabel.setBounds(card->inputCard ? 5 : 25, 20, getWidth() - 30, getHeight() - 25);
}
