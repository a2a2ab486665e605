/*
 * Turns a one-channel template page into the control page of a DSP module by cloning marked
 * elements over a grid of channels or bands. ZloadContainerXMLFromResource fills the page with
 * source elements, and ZexpandMultiChannelControlElements then drops the copies of the previous
 * run, plans a grid per source and places the source and its copies through zplaceElement. A Grid
 * value carries the figures and the chosen module through these steps. Copies are told from
 * sources by expansionCopy, so each run starts from the sources again. The last counts and names
 * are kept to skip a run that would change nothing, and one ExpansionUndo entry reverses the
 * exchange of copies.
 */
#include "model/containers/ZExpandableControlPanelContainer.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZDefinitionAttributes.h"
#include "ids/ZDSPParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/controls/ZControlGraphComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/modules/ZDSPModuleComponent.h"

// The spelling is part of the file format: ZupdateXML writes this tag and the template loader
// searches for it, so a change here would stop existing pages from being found.
const juce::String ZExpandableControlPanelContainer::C_elementTag = "EXPANABLE_PANEL";

namespace
{
void zlog(ZLogLevel level, const juce::String& text)
{
    ZLogger::Zlog(level, text.toRawUTF8());
}

// Absent entries count as empty texts.
juce::StringArray ztexts(const juce::Array<juce::String*>& labels)
{
    // The texts are copied by value, so the result can be kept for the next comparison after the
    // caller's strings are gone.
    juce::StringArray texts;
    for (auto* label : labels)
        texts.add(label != nullptr ? *label : juce::String());
    return texts;
}

// An index out of range and a null entry both give an empty text, which zplaceElement takes as the
// sign to number the label instead of naming it.
juce::String zentry(const juce::Array<juce::String*>& labels, int index)
{
    auto* label = juce::isPositiveAndBelow(index, labels.size()) ? labels.getUnchecked(index) : nullptr;
    return label != nullptr ? *label : juce::String();
}

bool zisWordCharacter(juce::juce_wchar c)
{
    return juce::CharacterFunctions::isLetterOrDigit(c) || c == '_';
}

// The text with its first whole-word token replaced; unchanged when the token only occurs
// inside longer words.
juce::String zreplaceWholeWord(const juce::String& text, const juce::String& token, const juce::String& with)
{
    // The search resumes one character further on, so a rejected hit does not hide a later one.
    // With token "#i", the text "#in #i" is rejected at 0, because 'n' follows, and replaced at 4.
    for (int at = text.indexOf(token); at >= 0; at = text.indexOf(at + 1, token))
    {
        const int end = at + token.length();
        const bool startsWord = at == 0 || !zisWordCharacter(text[at - 1]);
        const bool endsWord = end >= text.length() || !zisWordCharacter(text[end]);
        if (startsWord && endsWord)
            return text.substring(0, at) + with + text.substring(end);
    }
    return text;
}

// The band name of a graphic-equaliser label at inner position k of `inner` bands.
juce::String zgeqFrequency(int k, int inner)
{
    // Spreads a smaller equaliser over the table of band names: 15 bands take entries 1, 3, 5 up
    // to 29, and 10 bands take 2, 5, 8 up to 29. With 31 bands the position is the index itself.
    const int n = inner == 31 ? k : inner == 15 ? 2 * k + 1 : inner == 10 ? 3 * k + 2 : 0;
    return juce::isPositiveAndBelow(n, ZDSPModuleComponent::C_numGEQBands)
               ? ZDSPModuleComponent::C_GEQFrequencyLabelString[n]
               : juce::String();
}

// Sets the offset of every target addressed by control string, rebuilding those that change.
void zsetTargetOffsets(ZControlBaseComponent& control, int offset)
{
    for (auto* entry : control.parameterList)
        if (entry != nullptr)
            entry->ZsetTargetOffset((juce::uint8) offset);
}

// A template name is one file name of the store, never a path.
bool zisPlainFileName(const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".." && !name.containsAnyOf("/\\") && !name.containsChar(0);
}
} // namespace

// Working figures of one expansion. The pointers refer to the arguments of
// ZexpandMultiChannelControlElements and are valid only during that call. zexpandElement takes its
// own copy for each source, so the plan and module of one element do not leak into the next.
struct ZExpandableControlPanelContainer::Grid
{
    int inputs = 0, outputs = 0, bands = 0, channelOffset = 0, physicalInputs = 0, physicalOutputs = 0;
    const juce::Array<juce::String*>* inputLabels = nullptr;
    const juce::Array<juce::String*>* outputLabels = nullptr;
    const juce::Array<ZCompilableComponent*>* modules = nullptr;
    // The plan of one source element.
    bool perInput = false, perOutput = false, perBand = false, replicated = false, alongX = false;
    // The outer index o runs over inputs, the inner index k over outputs or bands; alongX says
    // that k moves an element in x and o in y, otherwise the reverse.
    int outer = 1, inner = 1, stepX = 0, stepY = 0, x0 = 0, y0 = 0;
    ZCompilableComponent* module = nullptr;
    unsigned short moduleID = 0, deviceID = 0;
    int dspType = 0;
};

// An expansion undone: its copies go, the copies it replaced come back, and the page
// remembers the figures they were made for.
struct ZExpandableControlPanelContainer::ExpansionUndo : public ZUndoAction
{
    void ZundoIn(ZUndoableContainer& container) override
    {
        auto& page = static_cast<ZExpandableControlPanelContainer&>(container);
        // The new copies leave before the old ones return, so the two sets never stand on the page
        // together. They are looked up by ID, not by a pointer that could have become stale.
        for (auto id : added)
            page.ZremoveChild(id);
        for (auto& child : removed)
            page.ZaddChild(std::move(child));
        removed.clear();
        page.ZreArrangeChildDisplayOrder();
        // Without the old figures, a later call with the counts just undone would be taken for a
        // repeat and return early, leaving the page with the older copies.
        page.lastInputCount = inputs;
        page.lastOutputCount = outputs;
        page.lastBandCount = bands;
        page.lastInputLabels = inputLabels;
        page.lastOutputLabels = outputLabels;
    }

    // Owns the replaced copies while the entry waits; ZundoIn moves them back into the page, after
    // which the vector is cleared.
    std::vector<std::unique_ptr<ZBaseObject>> removed;
    juce::Array<unsigned short> added;
    int inputs = -1, outputs = -1, bands = -1;
    juce::StringArray inputLabels, outputLabels;
};

ZExpandableControlPanelContainer::ZExpandableControlPanelContainer() : ZControlPanelContainer(Z_PANEL_EXPANDABLE) {}

ZExpandableControlPanelContainer::~ZExpandableControlPanelContainer() = default;

bool ZExpandableControlPanelContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                                  bool deviceTarget)
{
    return zupdateElementXML(C_elementTag, stream, withChildren, panelTarget, deviceTarget);
}

// ---- the template ----

bool ZExpandableControlPanelContainer::ZloadContainerXMLFromResource(const char* resourceName)
{
    const juce::String name(resourceName != nullptr ? resourceName : "");
    bool found = false;
    // A built-in resource wins over a store file of the same name; the store is only consulted
    // when no resource is found.
    juce::String text = ZDefinitionText::ZgetResourceText(name.toRawUTF8(), found);
    if (!found)
    {
        const juce::String folder = ZSystemSetting::C_Singleton.dataFolder;
        const juce::String path =
            folder.isEmpty() ? juce::String()
                             : folder + "/" + ZAWSuperModuleDefinition::C_schematicBinaryDirectory + "/" + name;
        // juce::File expects an absolute path, so a relative or empty one becomes the null file,
        // which the existence test below then rejects.
        const juce::File file = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
        if (path.isEmpty() || !zisPlainFileName(name) || !file.existsAsFile())
        {
            zlog(ZLOG_WARNING,
                 "ZExpandableControlPanelContainer::zcheckAWSuperModulePanelResource: Panel file not found : " + path);
            return false;
        }
        text = file.loadFileAsString();
        if (text.isEmpty())
            return false;
    }
    juce::String error;
    std::unique_ptr<juce::XmlElement> root = ZInputText::ZparseXMLText(text, &error);
    if (root == nullptr)
    {
        zlog(ZLOG_ERROR, "ZExpandableControlPanelContainer->ZloadContainerXMLFromResource: Cannot Parse XML from "
                         "resource:" +
                             name + " *** Error : " + error);
        return false;
    }
    // Only direct children of the root are looked at, and the first panel decides: its load result
    // is returned even if another panel follows.
    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(C_elementTag))
            return ZloadXML(child);
    zlog(ZLOG_ERROR, "ZExpandableControlPanelContainer->ZloadContainerXMLFromResource: Node NOT found:");
    return false;
}

// ---- expansion ----

void ZExpandableControlPanelContainer::ZexpandMultiChannelControlElements(
    int inputs, int outputs, int bands, int channelOffset, const juce::Array<juce::String*>& inputLabels,
    const juce::Array<juce::String*>& outputLabels, int physicalInputs, int physicalOutputs,
    const juce::Array<ZCompilableComponent*>& modules)
{
    ZASSERT_MODEL_THREAD();
    // Stored before the early return, so ZmarkModulesModified reaches the current modules even
    // when no expansion is needed. The address test skips the assignment when the caller passes
    // moduleList itself.
    if (&modules != &moduleList)
        moduleList = modules;
    const juce::StringArray inputTexts = ztexts(inputLabels);
    const juce::StringArray outputTexts = ztexts(outputLabels);
    if (inputs == lastInputCount && outputs == lastOutputCount && bands == lastBandCount &&
        inputTexts == lastInputLabels && outputTexts == lastOutputLabels)
        return;

    // The whole expansion is one undo entry: the copies it replaces and those it makes.
    auto undo = std::make_unique<ExpansionUndo>();
    // The figures are saved before this run overwrites them; on a first run they are still -1, so
    // undoing it makes the page count as never expanded.
    undo->inputs = lastInputCount;
    undo->outputs = lastOutputCount;
    undo->bands = lastBandCount;
    undo->inputLabels = lastInputLabels;
    undo->outputLabels = lastOutputLabels;
    // The single adds and removals that follow are held out of the undo record. The hold must be
    // paired with zreleaseRecording below, so no return may be put between the two.
    zholdRecording();

    // The copies of the last expansion go, cut from module and device.
    for (auto* child : ZgetChildList())
    {
        auto* element = dynamic_cast<ZExpandableComponent*>(child);
        if (element == nullptr || !element->expansionCopy)
            continue;
        if (auto* control = dynamic_cast<ZControlBaseComponent*>(element))
        {
            // Cut before removal because the control is not destroyed: it lives on in the undo
            // entry and must not stay attached to a module while off the page.
            control->zdetachAllDSPProxy();
            control->zdetachOfflineDSPModule();
        }
        if (auto removed = ZremoveChild(child))
            undo->removed.push_back(std::move(removed));
    }
    ZreArrangeChildDisplayOrder();

    Grid grid;
    grid.inputs = inputs;
    grid.outputs = outputs;
    grid.bands = bands;
    grid.channelOffset = channelOffset;
    grid.physicalInputs = physicalInputs;
    grid.physicalOutputs = physicalOutputs;
    grid.inputLabels = &inputLabels;
    grid.outputLabels = &outputLabels;
    grid.modules = &modules;
    // With the old copies gone, each expandable element left is a source. They are expanded in
    // list order, and elements of other types stay as they are.
    for (auto* child : ZgetChildList()) // the sources only: copies join the list meanwhile
        if (auto* element = dynamic_cast<ZExpandableComponent*>(child))
            zexpandElement(*element, grid);

    // Recorded after the loop, so the next call is compared with the figures the page now shows.
    lastInputCount = inputs;
    lastOutputCount = outputs;
    lastBandCount = bands;
    lastInputLabels = inputTexts;
    lastOutputLabels = outputTexts;
    zsizeToChildren();

    // Released before ZrecordAction, so that the combined entry itself is not held back with the
    // single steps.
    zreleaseRecording();
    // The old copies were removed above, so each element marked expansionCopy is from this run.
    // The IDs are read only now because a clone starts with componentID 0 and must first join the
    // page.
    for (auto* child : children)
        if (auto* element = dynamic_cast<ZExpandableComponent*>(child); element != nullptr && element->expansionCopy)
            undo->added.add(child->componentID);
    ZrecordAction(std::move(undo));
}

// Chooses module and range first, then the grid, then places the source in cell 0,0 and a clone in
// each other cell. The order matters: a clone takes over the maximum and the dynamic names already
// set on the source.
void ZExpandableControlPanelContainer::zexpandElement(ZExpandableComponent& source, const Grid& base)
{
    Grid g = base;
    const int I = g.inputs, O = g.outputs, B = g.bands;
    auto* control = dynamic_cast<ZControlBaseComponent*>(&source);

    if (control != nullptr)
        zfindControlModule(*control, g);
    zapplyDynamicRange(source, control, g);

    // The grid of copies.
    g.perInput = I >= 1 && source.perInput;
    // A mark counts only when there is something to repeat over. A per-output element is also
    // repeated when only inputs exist: with I = 4 and O = 0, the inner count becomes 4.
    g.perBand = B >= 1 && source.perFrequency;
    g.perOutput = (I >= 1 || O >= 1) && source.perOutput;
    const bool vertical = source.verticalDirection;
    // Two marks make a true grid: I = 2 and O = 3 give outer 2 and inner 3, so the source and five
    // copies. Without the vertical flag the inputs run along x and the outputs down; with it the
    // two axes swap.
    if (g.perInput && g.perOutput)
        g.outer = I, g.inner = O, g.alongX = vertical;
    else if (g.perInput && g.perBand)
        g.outer = I, g.inner = B, g.alongX = vertical;
    else if (g.perInput)
        g.outer = I, g.inner = 1, g.alongX = vertical;
    else if (g.perOutput)
        g.outer = 1, g.inner = O != 0 ? O : I, g.alongX = !vertical;
    else
    {
        g.outer = 1;
        g.inner = g.perBand ? B : 1;
        g.alongX = (g.perBand || source.perCard) ? !vertical : vertical;
    }
    // Reached, for example, by an element marked per input and per output when O = 0. It keeps its
    // place and bindings, since even cell 0,0 is not placed.
    if (g.inner < 1)
        return;
    // A per-card element with no other mark in force has a single cell yet counts as replicated,
    // so it still passes through zretarget and has its address set.
    g.replicated = source.perCard || g.perBand || g.perInput || g.perOutput;
    // The step is the element's size plus the gap from the template: width 40 and multiXOffset 10
    // give 50, so cells start at x0, x0 + 50 and x0 + 100.
    g.stepX = source.width + source.multiXOffset;
    g.stepY = source.height + source.multiYOffset;
    g.x0 = source.x;
    g.y0 = source.y;

    for (int o = 0; o < g.outer; ++o)
        for (int k = 0; k < g.inner; ++k)
        {
            if (o == 0 && k == 0)
            {
                zplaceElement(source, g, o, k, nullptr);
                continue;
            }
            std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(source.objectID, source.container, nullptr));
            auto* copy = dynamic_cast<ZExpandableComponent*>(made.get());
            if (copy == nullptr)
            {
                zlog(ZLOG_ERROR, "ZExpandableControlPanelContainer->ZexpandMultiChannelControlElements: Error "
                                 "creating object, skipping this object");
                continue;
            }
            source.ZobjectClone(copy, true);
            // Reset after cloning, so the copy does not enter the page under the source's ID and
            // place in the order. The expansionCopy mark is what lets the next expansion find and
            // remove it.
            copy->componentID = 0;
            copy->displayOrder = -1;
            copy->expansionCopy = true;
            zplaceElement(*copy, g, o, k, std::move(made));
        }
}

// The module whose controls these are: the only one, else the one its first parameter names.
void ZExpandableControlPanelContainer::zfindControlModule(ZControlBaseComponent& control, Grid& g)
{
    // With one module the name is not compared at all. With several, the first whose definition
    // name matches is taken; if none matches, module stays null and both IDs and dspType stay 0.
    if (g.modules->size() == 1)
        g.module = g.modules->getFirst();
    else
    {
        const juce::String wanted = control.parameterList.isEmpty()
                                        ? juce::String()
                                        : control.parameterList.getFirst()->ZgetModuleDefinitionName();
        for (auto* module : moduleList)
            if (module != nullptr && module->ZgetModuleDefinitionName() == wanted)
            {
                g.module = module;
                break;
            }
    }
    if (g.module != nullptr)
    {
        g.moduleID = g.module->componentID;
        g.deviceID = g.module->ZgetAssociatedDeviceProjectID();
        g.dspType = g.module->ZgetDSPDeviceType();
    }
    control.ZupdateZorvanDSPParameterDSPDeviceType((ZorvanDSPType) g.dspType);
}

// A maximum that follows the channel or band count, and the channel names.
void ZExpandableControlPanelContainer::zapplyDynamicRange(ZExpandableComponent& source, ZControlBaseComponent* control,
                                                          const Grid& g)
{
    const int I = g.inputs, O = g.outputs, B = g.bands;
    auto setMaximum = [&](int count)
    {
        if (control == nullptr)
            return;
        // Values count from the offset, so the last one is offset + count - 1: offset 0 with 8
        // channels gives 7. When the control has one of the three definition caches, the
        // parameter's own maximum caps the result.
        int value = source.dynamicMaxOffset + count - 1;
        if (control->ZgetDefinitionCache() != nullptr || control->ZgetThirdPartyCache() != nullptr ||
            control->ZgetGenericCache() != nullptr)
            value = juce::jmin(value, control->ZgetDSPMaxValue());
        control->maxValue = value;
    };
    auto takeNames = [&](const juce::Array<juce::String*>& names)
    {
        source.hasDynamicNames = true;
        source.dynamicDisplayNames.clear();
        for (auto* name : names)
            source.dynamicDisplayNames.add(name != nullptr ? *name : juce::String());
        source.sendChangeMessage();
    };
    // The first count that applies wins: inputs, then outputs, then bands. Names are taken only
    // along with their own maximum, and also for an element that is not a control, for which
    // setMaximum does nothing.
    if (I >= 1 && source.dynamicInputMax)
    {
        setMaximum(I);
        if (source.dynamicInputLabel)
            takeNames(*g.inputLabels);
    }
    else if (O >= 1 && source.dynamicOutputMax)
    {
        setMaximum(O);
        if (source.dynamicOutputLabel)
            takeNames(*g.outputLabels);
    }
    else if (control != nullptr && B >= 1 && source.dynamicFrequencyMax)
        setMaximum(B);
}

// Finishes one cell for a source or a clone alike: text, module binding, position, channel address
// and, last, attachment to the module. A clone that is turned away is destroyed when the copy
// parameter goes out of scope.
void ZExpandableControlPanelContainer::zplaceElement(ZExpandableComponent& element, const Grid& g, int o, int k,
                                                     std::unique_ptr<ZBaseObject> copy)
{
    // Label texts: numbers or channel names; when several rules apply the last one decides.
    if (auto* label = dynamic_cast<ZDrawingLabelComponent*>(&element))
    {
        const juce::String T = label->dynamicLabelText;
        bool applied = false;
        if (T.isNotEmpty())
        {
            if (T.contains("#i"))
            {
                // A channel name replaces the whole text, not just the token. For "In #i" at o =
                // 1, the name "Left" gives "Left", and an empty name gives "In 2".
                const juce::String name = zentry(*g.inputLabels, o);
                label->labelText = name.isNotEmpty() ? name : zreplaceWholeWord(T, "#i", juce::String(o + 1));
                applied = true;
            }
            if (T.contains("#o"))
            {
                const juce::String name = zentry(*g.outputLabels, k);
                label->labelText = name.isNotEmpty() ? name : zreplaceWholeWord(T, "#o", juce::String(k + 1));
                applied = true;
            }
            if (T.contains("#f"))
            {
                label->labelText = zreplaceWholeWord(T, "#f", juce::String(k + 1));
                applied = true;
            }
            if (T == "#GEQFrequency")
            {
                label->labelText = zgeqFrequency(k, g.inner);
                applied = true;
            }
        }
        if (applied)
            label->sendChangeMessage();
    }

    auto* control = dynamic_cast<ZControlBaseComponent*>(&element);
    if (control != nullptr)
    {
        // A band count above a byte is more than any graph type takes.
        if (auto* graph = dynamic_cast<ZControlGraphComponent*>(control))
            graph->ZsetNumberOfFrequencyBand((unsigned char) juce::jlimit(0, 255, g.bands));
        control->ZsetDSPParameterModuleID(g.moduleID);
        control->ZsetDSPParameterDeviceProjectID(g.deviceID);
        const int PI = g.physicalInputs, PO = g.physicalOutputs;
        auto* first = control->parameterList.isEmpty()
                          ? nullptr
                          : dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst());
        // Disables cells beyond the physical channels when these differ from the logical count.
        // With 8 outputs and 6 physical ones, cells k = 6 and 7 are disabled; a physical count of
        // 0 sets no limit.
        if (g.replicated && g.dspType == 0)
            control->ZsetOnlineDisabled((k >= PO && PO != g.outputs && PO > 0) || (o >= PI && PI != g.inputs && PI > 0));
        else if (control->ZgetBinding().ZmoduleTarget() &&
                 first != nullptr && first->dspType == 0 && PO > 0)
        {
            // A control judged here uses the channel it is already bound to instead of its cell,
            // and channel 255 is exempt from the limit.
            const int channel = first->ZgetDSPChannelID();
            control->ZsetOnlineDisabled(PO != g.outputs && channel != 255 && channel >= PO);
        }
    }

    if (g.replicated)
    {
        // A cell address is written to the control as a whole, so a control with several
        // parameters is not repeated: its clone is dropped and the source keeps its position and
        // channel.
        if (control != nullptr && control->parameterList.size() > 1)
        {
            zlog(ZLOG_ERROR, "ZExpandableControlPanelContainer->ZexpandMultiChannelControlElements: Cannot expand "
                             "object with more than 1 DSP parameters");
            return;
        }
        element.x = (g.alongX ? k : o) * g.stepX + g.x0;
        element.y = (g.alongX ? o : k) * g.stepY + g.y0;
        if (control != nullptr)
            zretarget(*control, g, o, k);
        // The page owns the clone from here on. If it refuses, the element may already be
        // destroyed, so nothing below may touch it.
        if (copy != nullptr && !ZaddChild(std::move(copy)))
            return;
    }

    if (control != nullptr)
    {
        // A source from an earlier expansion can still be attached, so the old links go before the
        // new one is made. Value, tooltip and listeners follow once module and address are final.
        control->zdetachAllDSPProxy();
        control->ZsetDataValueMode(0);
        control->zattachOfflineDSPModule(g.module);
        control->ZcurrentValueUpdatedHandler(0, true);
        control->zupdateToolTips();
        control->ZnotifyValueListeners();
    }
}

void ZExpandableControlPanelContainer::zretarget(ZControlBaseComponent& control, const Grid& g, int o, int k)
{
    // With an aux index, o becomes the channel and k the aux. An element repeated only per output
    // gets the aux alone and keeps its channel; one repeated only per band also gets k as target
    // offset.
    if (control.ZusesAux() && (g.inputs > 0 || g.outputs > 0 || g.bands > 0))
    {
        if (g.perOutput || g.perInput || !g.perBand)
        {
            if (g.perBand || g.perInput || !g.perOutput)
            {
                control.ZsetDSPParameterChannelID((juce::uint8) o);
                zsetTargetOffsets(control, o);
            }
            control.ZsetDSPParameterAuxID((juce::uint8) k);
        }
        else
        {
            control.ZsetDSPParameterAuxID((juce::uint8) k);
            zsetTargetOffsets(control, k);
        }
    }
    else
    {
        // Without an aux index the cells are numbered row by row: channelOffset 2, inner 3, o = 1
        // and k = 2 give 2 + 3 + 2 = 7. The sum has to fit in a byte.
        const auto channel = (juce::uint8)(g.channelOffset + o * g.inner + k);
        control.ZsetDSPParameterChannelID(channel);
        zsetTargetOffsets(control, channel);
    }
    // Comes last, when module, device, channel and aux are all set, so that the keys match the
    // final address.
    control.ZregenerateParameterKeySet();
}

void ZExpandableControlPanelContainer::zsizeToChildren()
{
    // Starting from 0 means that children lying wholly at negative positions do not count. A child
    // at x 20 with width 100 gives a page width of 130, and an empty page becomes 10 x 10.
    int right = 0, bottom = 0;
    for (auto* child : ZgetChildList())
        if (auto* sizable = dynamic_cast<ZSizableComponent*>(child))
        {
            right = juce::jmax(right, (int) sizable->x + (int) sizable->width);
            bottom = juce::jmax(bottom, (int) sizable->y + (int) sizable->height);
        }
    ZsetContainerSize(right + 10, bottom + 10);
}

void ZExpandableControlPanelContainer::ZmarkModulesModified()
{
    // Each module passes the modified state on to its parents, so the change reaches the owners of
    // the modules and not just this page. An empty list does nothing.
    for (auto* module : moduleList)
        if (module != nullptr)
            module->ZpropagateParentModifiedState(true);
}
