/*
 * Loads and saves a document of control-logic blocks and links as XML, and turns the blocks into
 * compile results. One path resets each block, gives it a level, and produces the evaluation
 * sequence with its logic buffer IDs. A second path writes the blocks' stored or default values
 * into a netlist as slash-separated text targets, using a layout built once per module definition.
 * Both paths refresh a block's module definition before reading it and report failure through a
 * status and a message. The remaining queries collect protocol and driver IDs from the blocks and
 * from the loaded attributes.
 */
#include "model/controllogic/ZControlSchematicContainer.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPZorvanNetlist.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "ids/ZProtocolParameter.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompileWiringSteps.h"
#include "model/modules/ZCompilableLink.h"
#include "texts/ZLiteral.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

const juce::String ZControlSchematicContainer::C_allowedXMLNode[1] = {"COMPONENT"};
const juce::String ZControlSchematicContainer::C_elementTag = "CTL_SCHEMATIC";

ZControlSchematicContainer::ZControlSchematicContainer()
{
    // The base class gets a bare pointer to the static array, so the count set beside it has to
    // match the array's size.
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    selectionTree = 3;
    acceptedChildKinds = Z_OBJECT_KIND_COMPONENT | Z_OBJECT_KIND_LINK;
}

ZControlSchematicContainer::~ZControlSchematicContainer() = default;

bool ZControlSchematicContainer::ZloadXML(juce::XmlElement* element)
{
    // Children are added one at a time during the load, and adding a child grows the document. The
    // flag and the hold stay set until the last child is in, and one resize then covers them all.
    loading = true;
    ++resizeHold;
    const bool attributesRead = ZloadXMLAttribute(element);
    // The short circuit matters: when the attributes cannot be read, as with a null element, no
    // child is loaded.
    const bool childrenRead = attributesRead && ZloadContainerXML(element);
    loading = false;
    --resizeHold;
    if (!children.isEmpty())
        ZresizeDocumentContainerBasedOnChild();
    return attributesRead && childrenRead;
}

namespace
{
// Written before the installed drivers' list, which is kept by hand.
const ZField<ZControlSchematicContainer> c_schematicFields[] = {
    Zfield<&ZControlSchematicContainer::maxIOBuffer>("MAX_IO_BUF"),
};
} // namespace

bool ZControlSchematicContainer::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    ZDocumentContainer::ZloadXMLAttribute(element);
    // The same field table drives ZsaveFields below, so a field added there is both read and
    // written under one name.
    ZloadFields(*this, *element, c_schematicFields);
    // Emptied first so that loading again replaces the list instead of appending to it. A missing
    // attribute yields no tokens and leaves the list empty.
    installedDrivers.clear();
    // Separators in a row produce empty tokens, which are skipped: "12  7" splits into "12", ""
    // and "7" and stores 12 and 7.
    for (const auto& token :
         juce::StringArray::fromTokens(element->getStringAttribute("INSTALLED_DRIVERS"), " \n\r\t", ""))
        if (token.isNotEmpty())
            installedDrivers.add(ZXMLAttributes::ZdecimalAs<int>(token));
    return true;
}

bool ZControlSchematicContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                            bool deviceTarget)
{
    // The opening tag is started without its closing bracket, because the base call still has to
    // add the attributes. The chain stops at the first write that fails, so the closing tag
    // follows only a complete body.
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZDocumentContainer::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZControlSchematicContainer::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZDocumentContainer::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    if (!ZsaveFields(*this, stream, c_schematicFields))
        return false;
    // An empty list writes no attribute at all, which loading reads back as an empty list.
    if (!installedDrivers.isEmpty())
    {
        juce::StringArray ids;
        for (int id : installedDrivers)
            ids.add(juce::String(id));
        if (!ZXMLAttributes::Zwrite(stream, "INSTALLED_DRIVERS", ids.joinIntoString(" ")))
            return false;
    }
    return true;
}

bool ZControlSchematicContainer::ZallowComponentPaste(unsigned int pasteMask)
{
    // Other bits in the mask do not matter: 257 (256 + 1) is accepted, 255 is not.
    return (pasteMask & 256u) != 0;
}

unsigned short ZControlSchematicContainer::ZgetAssociatedDeviceProjectID()
{
    return 0xFFFE;
}

bool ZControlSchematicContainer::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                                     juce::Array<ZBaseObject*>& editors)
{
    // Set before the editor is created, so the caller's panel type changes even when creation
    // fails and false is returned.
    panelType = ZORVAN_EDITING_PANEL_CONTROL_LOGIC;
    ZBaseObject* editor = zcreateEditor(C_editorObjectID, parent, this);
    if (editor == nullptr)
        return false;
    editor->guiObjectID = Z_OBJECT_ID_NONE;
    editors.add(editor);
    return true;
}

bool ZControlSchematicContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The raw pointer is taken while the object is still owned here, and the device type is set
    // before the base class receives the child. Links and other kinds pass through unchanged.
    auto* child = owned.get();
    if (auto* block = dynamic_cast<ZCTLCompilableComponent*>(child))
        block->dspType = 1;
    return ZDocumentContainer::ZaddChild(std::move(owned)); // grows the document to its children
}

namespace
{
// Resets a point and its links for a new compile; false at a link that is missing or not compilable.
bool zresetPoint(ZCompilableIO& point)
{
    auto valid = [](ZComponent* link) { return ZCompilableLink::ZasCompilable(link) != nullptr; };
    // All links are checked before anything is reset, so a point that fails keeps its old compile
    // state. An input without a link is valid, since only a link that is set gets tested.
    bool ok = true;
    if (point.ZisInput() && point.inputLink != nullptr && !valid(point.inputLink))
        ok = false;
    for (auto* list : {&point.outputLinks, &point.inOutSourceLinks})
        for (auto* link : *list)
            if (!valid(link))
                ok = false;
    if (!ok)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableIO::ZcompileInitialization: Error initialize link object");
        return false;
    }
    point.ZresetCompileState();
    return true;
}

bool zresetPoints(const juce::OwnedArray<ZIO>& points, int count, const char* sizeMessage)
{
    // A wrong size is logged but stops the work only when there are no points. With 4 expected and
    // 3 present, the 3 are still reset; with 4 expected and 0 present, the result is false. Points
    // that are not compilable are skipped, and the first failing point ends the loop.
    if (points.size() != count)
    {
        ZLogger::Zlog(ZLOG_ERROR, sizeMessage);
        if (points.isEmpty())
            return false;
    }
    for (auto* point : points)
        if (auto* compilable = ZCompilableIO::ZasCompilable(point))
            if (!zresetPoint(*compilable))
                return false;
    return true;
}

// The block's compile state reset; false when it has no definition (it takes no part).
bool zinitialiseForCompile(ZCTLCompilableComponent& block)
{
    // Renewed on every compile before the null test, so the decision to take part rests on the
    // current definition.
    block.ZrefreshModuleDefinition();
    if (block.moduleDefinition == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZcompileInitialization: Connot obtain module definition!");
        return false;
    }
    // Minus one means no level yet. The sequencing accepts only levels from 1 to the block count,
    // so a block left at this value is missing from the sequence and fails the final check.
    block.level = -1;
    block.highestInputHop = 0;
    block.levelKnown = false;
    block.compiled = false;
    block.readyForAssignment = false;
    block.buffersReleased = false;
    block.inputsToRelease = true;
    // Without inputs there is nothing upstream to wait for, so the level counts as known at once.
    // When resetting the inputs fails, the outputs are skipped, but the block still returns true
    // and remains in the count that the sequence must match.
    if (block.numInputPoints == 0)
        block.levelKnown = true;
    else if (!zresetPoints(block.inputPoints, block.numInputPoints,
                           "ZCTLCompilableComponent::ZcompileInitialization: Input point array size invalid"))
        return true;
    if (block.numOutputPoints > 0)
        zresetPoints(block.outputPoints, block.numOutputPoints,
                     "ZCTLCompilableComponent::ZcompileInitialization: Output point array size invalid");
    return true;
}

bool zhasConnectedInput(const ZCTLCompilableComponent& block)
{
    // One connected input is enough. A block where this finds none has no upstream block to reach
    // it, so the level walk has to start from it as a root.
    for (auto* io : block.inputPoints)
        if (auto* point = ZCompilableIO::ZasCompilable(io); point != nullptr && point->connected)
            return true;
    return false;
}
} // namespace

// The rules of the control-logic blocks for the compact copy of the wiring: the base modules'
// levelling, outputs (not feedback blocks) last, and no release cascade (logic buffer IDs are
// never given back within a compile).
struct ZCTLWiringRules
{
    using Module = ZCTLCompilableComponent;
    static constexpr bool releases = false;
    static constexpr bool feedbackHalves = false;
    static constexpr bool plainInputsConnect = false;
    static bool ZwalksAsFeedback(ZCompilableComponent&) { return false; }
    // The same test as the one on output blocks in zlevelAndSequenceBlocks. The two must agree, or
    // a design would be ordered differently depending on which path compiles it.
    static bool ZtakesLastLevel(bool output, bool feedback) { return output && !feedback; }
};

namespace
{
// Levels, sequence and buffers walking the blocks themselves, for a design the compact copy
// does not model; the number of sequence entries made.
int zlevelAndSequenceBlocks(const std::vector<ZCTLCompilableComponent*>& blocks,
                            juce::Array<ZCTLCompilableComponent*>& sequence, juce::uint16& largestID)
{
    // Levels from the roots: sources, blocks without inputs or without a connected input.
    for (auto* block : blocks)
        if (block->ZisSource() || block->numInputPoints == 0 || !zhasConnectedInput(*block))
            block->ZcompileObject();

    // Doubles as the highest level allowed, which is the level given to output blocks to put them
    // last.
    const int count = (int) blocks.size();
    int sequenced = 0;
    if (count == 0)
        return sequenced;
    // Output blocks last (a feedback block is both source and output); then one counting sort by
    // level keeps each level in container order.
    std::vector<int> firstOfLevel((size_t) count + 2, 0);
    // Counts each level one slot further on, so that the running sum turns counts into start
    // positions. Blocks A, B, C at levels 1, 2, 1 and an output D moved to level 4 give 0 0 2 1 0
    // 1, and after summing 0 0 2 3 3 4. Level 1 then fills slots 0 and 1, level 2 slot 2, level 4
    // slot 3: A, C, B, D.
    for (auto* block : blocks)
    {
        // Overwrites whatever level the walk gave. A feedback block keeps its own level, because
        // others may depend on it as a source.
        if (block->ZisOutput() && !block->ZisFeedback())
            block->level = count;
        // The range test also guards the index: level + 1 goes up to count + 1, the last slot of
        // the vector.
        if (block->level >= 1 && block->level <= count)
            ++firstOfLevel[(size_t) block->level + 1];
    }
    for (size_t level = 1; level < firstOfLevel.size(); ++level)
        firstOfLevel[level] += firstOfLevel[level - 1];
    // The last sum is the number of blocks that have a valid level, 4 in the example above.
    std::vector<ZCTLCompilableComponent*> byLevel((size_t) firstOfLevel.back());
    // A separate copy of the start positions moves forward as slots are filled, while firstOfLevel
    // stays intact as the level bounds for the walk below.
    std::vector<int> next(firstOfLevel.begin(), firstOfLevel.end() - 1);
    for (auto* block : blocks)
        if (block->level >= 1 && block->level <= count)
            byLevel[(size_t) next[(size_t) block->level]++] = block;
    // The assignment call takes an audio ID counter as well; its value is dropped here, and only
    // largestID reaches the caller.
    juce::uint16 unusedAudio = 0;
    for (int level = 1; level <= count && sequenced < count; ++level)
        for (int i = firstOfLevel[(size_t) level]; i < firstOfLevel[(size_t) level + 1]; ++i)
        {
            auto* block = byLevel[(size_t) i];
            // Set before the buffers are assigned, one block at a time and lower levels first, so
            // the assignment follows the evaluation order.
            block->readyForAssignment = true;
            sequence.add(block);
            ++sequenced;
            block->ZassignIOBuffer(level, unusedAudio, largestID);
        }
    return sequenced;
}
} // namespace

bool ZControlSchematicContainer::zpreCompileSchematic(juce::Array<ZCTLCompilableComponent*>& sequence,
                                                      juce::uint16& blockCount, juce::uint16& largestID,
                                                      ZorvanResultStatus& status, juce::String& message)
{
    // 1. Initialise; blocks without a definition take no part. The levels, sequence and buffers
    // (2-4) walk the compact copy of the wiring where the design allows one, the blocks otherwise.
    juce::Array<ZCTLCompilableComponent*> candidates;
    // Only blocks are collected; links are children too and fail the cast.
    candidates.ensureStorageAllocated(children.size());
    for (int i = 0; i < children.size(); ++i)
        if (auto* block = dynamic_cast<ZCTLCompilableComponent*>(children[i]))
            candidates.add(block);
    std::vector<ZCTLCompilableComponent*> blocks;
    blocks.reserve((size_t) candidates.size());
    ZCompileWiring<ZCTLWiringRules> wiring;
    // The callback initialises each block and fills the block list while the copy is being built.
    // The block walk therefore finds its blocks already reset if the copy cannot be used.
    const bool compact = wiring.Zbuild(candidates,
                                       [&blocks](ZCTLCompilableComponent& block)
                                       {
                                           // A block refused here is not in the list, so it does
                                           // not raise the count and its absence from the sequence
                                           // is no error.
                                           if (!zinitialiseForCompile(block))
                                               return false;
                                           blocks.push_back(&block);
                                           return true;
                                       });
    // Can be read only after the build above, since its callback fills the list.
    const int count = (int) blocks.size();
    blockCount = (juce::uint16) count;

    largestID = 0;
    // The caller's array may already hold entries, so only the growth is compared. With 5 entries
    // before and 3 blocks, the size must end at 8.
    const int before = sequence.size();
    int sequenced = 0;
    if (compact)
    {
        juce::uint16 unusedAudio = 0;
        wiring.Zlevel(count);
        sequenced = wiring.Zsequence(count, sequence, unusedAudio, largestID);
        wiring.ZwriteBack();
    }
    else
        sequenced = zlevelAndSequenceBlocks(blocks, sequence, largestID);

    // 5. Every block must be in the sequence once.
    if (sequenced != count || sequence.size() - before != sequenced)
    {
        // In the block walk, a loop that no root reaches leaves its blocks without a level, so for
        // example 2 of 3 are sequenced. Entries already added are not taken out of the sequence on
        // failure.
        ZLogger::Zlog(ZLOG_ERROR, "ZControlSchematicContainer::zpreCompileSchematic: Invalid Sequence!");
        message << ZLiteral::ZgetLiteral(71) << "CTL0002\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    return true;
}

namespace
{
// Values of a parameter's duplicatePolicy. They decide on which passes an entry is written and
// which channel number it carries. For 2 channels and 3 aux passes, policies 1 to 5 give 1, 2, 3,
// 3 and 6 entries.
constexpr int C_policyModule = 1;
constexpr int C_policyChannel = 2;
constexpr int C_policyAux = 3;
constexpr int C_policyAuxChannel0 = 4;
constexpr int C_policyChannelAux = 5;

bool zisMeterType(int modType)
{
    // Entries of these types count against the meter limit as well as the parameter limit.
    return modType == 1 || modType == 5 || modType == 9;
}

// The text ZconvertVarDataValueToString gives for whole-number and on/off values, written into
// `text` without making a String; 0 for the other kinds, which take the general conversion.
size_t zformatPlainValue(const juce::var& value, ZorvanValueDataType type, char (&text)[16])
{
    if (type == Z_VALUE_DATA_TYPE_BOOLEAN)
    {
        text[0] = (bool) value ? '1' : '0';
        return 1;
    }
    // The declared type alone is not enough: an integer parameter whose value is held as text or
    // floating point takes the general conversion.
    if (type != Z_VALUE_DATA_TYPE_INTEGER || !(value.isInt() || value.isInt64() || value.isBool()))
        return 0;
    // No terminator is written, so the returned length is the only end mark; -12 returns 3. The
    // longest int takes 11 characters and fits in 16.
    return (size_t) (std::to_chars(text, text + sizeof(text), (int) value).ptr - text);
}

enum class NetlistFailure
{
    // The reason travels from zwriteEntry back to ZgenerateNetlistParam, and there selects the log
    // line and the user message.
    none,
    parameters,
    meters,
    other
};

// What a definition's blocks write, made once per definition and call: "/CTL/<NAME>", and the
// written parameters in the definition's order with their default texts.
struct WrittenParameter
{
    juce::uint8 id;
    const ZCTLParameterDefinition* parameter; // null: no definition (logged)
    std::string defaultText;
};
struct BlockLayout
{
    std::string head;
    std::vector<WrittenParameter> parameters;
};

BlockLayout zmakeBlockLayout(const ZDSPModuleDefinition& definition)
{
    BlockLayout layout;
    // Each of the five zeros adds a slash and one digit, 5 × 2 = 10 bytes, which is the tail cut
    // off below. A longer number here would break that fixed cut.
    const juce::String full =
        ZDSPZorvanParameterID::ZgenerateProtocolTargetString(ZCTLModuleComponent::C_controlLogicProcessType,
                                                             definition.name, 0, 0, 0, 0, 0);
    layout.head.assign(full.toRawUTF8(), full.getNumBytesAsUTF8() - 10); // without "/0/0/0/0/0"
    for (auto id : definition.parameterIDList)
    {
        // Parameters that are not written are dropped here once, instead of for each block and
        // pass. One without a definition is kept with a null pointer so that zwriteEntry can log
        // it.
        auto* parameter = dynamic_cast<ZCTLParameterDefinition*>(definition.ZgetParameter(id));
        if (parameter != nullptr && (parameter->nonCurrentValue || parameter->duplicatePolicy <= 0 ||
                                     parameter->duplicatePolicy > C_policyChannelAux))
            continue;
        juce::String text;
        if (parameter != nullptr)
        {
            text = ZUtility::ZconvertVarDataValueToString(parameter->defaultValue, parameter->valueType);
            // A single space stands for an empty text, as zentryText does for stored values, so an
            // entry does not carry an empty value.
            if (text.isEmpty())
                text = " ";
        }
        layout.parameters.push_back({(juce::uint8) id, parameter, text.toStdString()});
    }
    return layout;
}

// Whether a parameter of this duplicate policy is written on a channel pass or the module pass
// (after the channels), for the aux pass `aux`.
bool zwrittenOnPass(int policy, bool modulePass, int aux)
{
    // The module policy and the plain channel policy write on aux pass 0 only, which keeps them
    // from repeating once for every aux.
    switch (policy)
    {
    case C_policyModule:
        return modulePass && aux == 0;
    case C_policyChannel:
        return !modulePass && aux == 0;
    case C_policyChannelAux:
        return !modulePass;
    case C_policyAux:
    case C_policyAuxChannel0:
    default:
        return modulePass;
    }
}

// The channel of an entry written on pass j: the pass for the channel policies, 0 or 255 (none).
juce::uint8 zentryChannel(int policy, int j)
{
    // These policies are not written on the module pass, so the pass number equal to the channel
    // count does not end up as a channel.
    if (policy == C_policyChannel || policy == C_policyChannelAux)
        return (juce::uint8) j;
    return policy == C_policyAuxChannel0 ? 0 : 255;
}

// A block's stored values, looked up by key; mostly asked in ascending key, so the entry after
// the last one found is tried first.
class StoredValues
{
public:
    explicit StoredValues(const ZModuleValueMap* values) : values(values) {}

    const ZModuleValue* Zfind(juce::uint32 key)
    {
        // A block without stored values finds nothing, and every entry falls back to its default
        // text.
        if (values == nullptr)
            return nullptr;
        // With keys 10, 20, 30 stored and 10, 15, 20 asked, 10 and 20 are found by the first
        // comparison. The search for 15 finds nothing and leaves the position alone, so the
        // following request still benefits from it.
        int index = next < values->Zsize() && values->Zdata()[next].key() == key ? next : values->ZindexOf(key);
        if (index < 0)
            return nullptr;
        next = index + 1;
        return &values->Zdata()[index].value;
    }

private:
    const ZModuleValueMap* values;
    int next = 0;
};

// One block's write: the target netlist and running counts, the entry target with the block's
// "/CTL/<NAME>/<COMP_ID>" prefix (at most 200 bytes), and the block's stored values.
struct BlockWrite
{
    // Leaves 56 of the 256 target bytes for the four numbers. Their slashes and digits need at
    // most 11 + 4 + 11 + 4 = 30.
    static constexpr size_t maxPrefix = 200;

    BlockWrite(ZDSPZorvanNetlist& netlist, juce::uint32& parameterCount, juce::uint32& meterCount,
               const ZModuleValueMap* values)
        : netlist(netlist), parameterCount(parameterCount), meterCount(meterCount), stored(values)
    {
    }

    ZDSPZorvanNetlist& netlist;
    // References to the caller's counters, so the limits apply to all blocks together although
    // each block gets its own write object.
    juce::uint32& parameterCount;
    juce::uint32& meterCount;
    StoredValues stored;
    // The prefix is written once per block; each entry overwrites only the bytes behind it. The
    // text has no terminator and is always used with a length.
    char target[256];
    size_t prefixBytes = 0;
    char plainText[16];
    juce::String storedText; // the other kinds' texts
};

void zsetTargetPrefix(BlockWrite& run, const std::string& head, int componentID)
{
    char idText[8] = {'/'};
    const auto idBytes = (size_t) (std::to_chars(idText + 1, idText + sizeof(idText), componentID).ptr - idText);
    // Both copies are clipped to the limit, which keeps the space for the numbers free. A head of
    // "/CTL/X" with ID 42 gives "/CTL/X/42" and a prefix of 9 bytes.
    run.prefixBytes = std::min(head.size(), BlockWrite::maxPrefix);
    std::memcpy(run.target, head.data(), run.prefixBytes);
    const size_t idKept = std::min(idBytes, BlockWrite::maxPrefix - run.prefixBytes);
    std::memcpy(run.target + run.prefixBytes, idText, idKept);
    run.prefixBytes += idKept;
}

// The value text of an entry: its stored value's if there is one, else the default text.
const char* zentryText(BlockWrite& run, const WrittenParameter& written, juce::uint8 channel, int aux,
                       size_t& textBytes)
{
    // The returned pointer refers to the layout's default text, the plain text buffer or
    // storedText. The last two are overwritten by later entries, so the text must be used before
    // the next call.
    const auto* parameter = written.parameter;
    const ZModuleValue* stored =
        run.stored.Zfind(ZmakeParamKey(parameter->modType, channel, (juce::uint8) aux, written.id));
    if (stored == nullptr)
    {
        textBytes = written.defaultText.size();
        return written.defaultText.data();
    }
    textBytes = zformatPlainValue(stored->value, parameter->valueType, run.plainText);
    if (textBytes != 0)
        return run.plainText;
    // Kept in the write object because the returned pointer refers to this string's own bytes; a
    // local string would be gone on return.
    run.storedText = ZUtility::ZconvertVarDataValueToString(stored->value, parameter->valueType);
    if (run.storedText.isEmpty())
        run.storedText = " ";
    textBytes = run.storedText.getNumBytesAsUTF8();
    return run.storedText.toRawUTF8();
}

// Writes one entry "<prefix>/<MOD_TYPE>/<CH>/<AUX>/<ID>" when the pass writes it, counting it.
NetlistFailure zwriteEntry(BlockWrite& run, const WrittenParameter& written, int j, bool modulePass, int aux)
{
    const auto* parameter = written.parameter;
    if (parameter == nullptr)
    {
        // The entry is left out but the block carries on. This comes before the pass test, so the
        // line is logged again on every pass.
        ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZwriteNetlistParam: Not able to locate parameter "
                                  "Definition for ID:" +
                                      juce::String((int) written.id));
        return NetlistFailure::none;
    }
    const int policy = parameter->duplicatePolicy;
    // Tested before the counter, so a parameter that this pass skips does not use up any of the
    // limit.
    if (!zwrittenOnPass(policy, modulePass, aux))
        return NetlistFailure::none;
    if (run.parameterCount++ > ZControlSchematicContainer::C_maxParameterCount)
        return NetlistFailure::parameters;
    const juce::uint8 channel = zentryChannel(policy, j);
    size_t textBytes = 0;
    const char* text = zentryText(run, written, channel, aux, textBytes);
    // Numbers are appended behind the prefix. Type 2, channel 255, aux 0 and ID 7 turn "/CTL/X/42"
    // into "/CTL/X/42/2/255/0/7".
    size_t length = run.prefixBytes;
    for (const unsigned number :
         {(unsigned) parameter->modType, (unsigned) channel, (unsigned) aux, (unsigned) written.id})
    {
        run.target[length++] = '/';
        length =
            (size_t) (std::to_chars(run.target + length, run.target + sizeof(run.target), number).ptr - run.target);
    }
    if (!run.netlist.ZwriteParameterTarget(run.target, length, text, textBytes))
        return NetlistFailure::other;
    // The type is tested first, so other entries leave the meter count alone, and a meter is
    // counted only after its entry was written.
    if (zisMeterType(parameter->modType) && run.meterCount++ > ZControlSchematicContainer::C_maxMeterCount)
        return NetlistFailure::meters;
    return NetlistFailure::none;
}

// Every entry of a block: the channel passes, then the module pass, each over the aux passes.
NetlistFailure zwriteBlockEntries(BlockWrite& run, const BlockLayout& layout, int channels, int auxes)
{
    // The loop runs one pass beyond the channels: with 2 channels, passes 0 and 1 are the channels
    // and pass 2 is the module. The first failure ends the block.
    for (int j = 0; j <= channels; ++j)
        for (int a = 0; a < auxes; ++a)
            for (const auto& written : layout.parameters)
                if (const auto failure = zwriteEntry(run, written, j, j == channels, a);
                    failure != NetlistFailure::none)
                    return failure;
    return NetlistFailure::none;
}

void zreportNetlistFailure(NetlistFailure failure, juce::uint32 parameterCount, juce::uint32 meterCount,
                           juce::String& message)
{
    // Each failure goes to two places: a log line, and a localised text appended to the caller's
    // message without clearing what is already there.
    const juce::String log = "ZControlSchematicContainer::ZgenerateNetlistParam: ";
    switch (failure)
    {
    case NetlistFailure::none:
        break;
    case NetlistFailure::parameters:
        ZLogger::Zlog(ZLOG_ERROR,
                      log + "Parameter count exceed system limit. Count is:" + juce::String(parameterCount));
        message << ZLiteral::ZgetLiteral(65) << juce::String(parameterCount) << "\n"
                << ZLiteral::ZgetLiteral(164) << juce::String(ZControlSchematicContainer::C_maxParameterCount) << "\n";
        break;
    case NetlistFailure::meters:
        ZLogger::Zlog(ZLOG_ERROR, log + "Meter count exceed system limit. Count is:" + juce::String(meterCount));
        message << ZLiteral::ZgetLiteral(66) << juce::String(meterCount) << "\n"
                << ZLiteral::ZgetLiteral(164) << juce::String(ZControlSchematicContainer::C_maxMeterCount) << "\n";
        break;
    case NetlistFailure::other:
        ZLogger::Zlog(ZLOG_ERROR, log + "Unknown compile error!");
        message << ZLiteral::ZgetLiteral(71) << "SCH0006\n";
        break;
    }
}
} // namespace

bool ZControlSchematicContainer::ZgenerateNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount,
                                                       ZDSPZorvanNetlist* netlist, ZorvanResultStatus& status,
                                                       juce::String& message)
{
    // An absent or unsuitable netlist becomes null here but is an error only once a block is
    // found; a schematic without blocks still succeeds.
    auto* tolmar = netlist != nullptr && netlist->ZhasFormOf(1) ? netlist : nullptr;
    // Keyed by the definition's address and dropped at the end of the call, so blocks of one kind
    // share a layout that cannot outlive a changed definition.
    std::unordered_map<const ZDSPModuleDefinition*, BlockLayout> layoutOf;
    NetlistFailure failure = NetlistFailure::none;
    for (int i = 0; i < children.size() && failure == NetlistFailure::none; ++i)
    {
        auto* block = dynamic_cast<ZCTLCompilableComponent*>(children[i]);
        if (block == nullptr)
            continue;
        // Has to come before the pointer is read, because that pointer is both the null test and
        // the layout key.
        block->ZrefreshModuleDefinition();
        auto* definition = block->moduleDefinition;
        if (tolmar == nullptr || definition == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZwriteNetlistParam: Cannot obtain Module Definition. "
                                      "Netlist build failed");
            failure = NetlistFailure::other;
            break;
        }
        auto found = layoutOf.find(definition);
        if (found == layoutOf.end())
            found = layoutOf.emplace(definition, zmakeBlockLayout(*definition)).first;
        BlockWrite run(*tolmar, parameterCount, meterCount,
                       block->currentValues != nullptr ? &block->currentValues->values : nullptr);
        zsetTargetPrefix(run, found->second.head, block->componentID);
        // Input groups serve as channels and output groups as aux passes. At least one of each is
        // used, so a block with no groups still gets channel pass 0, module pass 1 and aux pass 0.
        failure = zwriteBlockEntries(run, found->second, juce::jmax(block->numInputGroups, 1),
                                     juce::jmax(block->numOutputGroups, 1));
    }
    if (failure == NetlistFailure::none)
        return true;
    // Reported once for the whole run. Entries already written stay in the netlist, and the
    // counters keep their values for the message.
    zreportNetlistFailure(failure, parameterCount, meterCount, message);
    status = ZORVAN_RESULT_FAILED;
    return false;
}

void ZControlSchematicContainer::ZdetermineGenericProtocol(juce::Array<ZorvanObjectID>& ids)
{
    // A block without a binding, or whose binding has no protocol parameter, adds nothing. IDs
    // already in the caller's array are kept and also count as duplicates.
    for (auto* child : children)
        if (auto* block = dynamic_cast<ZCTLIOModuleComponent*>(child))
            if (auto* protocol = block->binding != nullptr ? block->binding->ZgetProtocolParameter() : nullptr)
                ids.addIfNotAlreadyThere((ZorvanObjectID) protocol->ZgetProtocolID());
}

void ZControlSchematicContainer::ZrebuildGenericProtocolIDs()
{
    // Needed because the collecting method only appends; without it, IDs of removed bindings would
    // remain.
    genericProtocolIDs.clear();
    ZdetermineGenericProtocol(genericProtocolIDs);
}

void ZControlSchematicContainer::ZgetListOfLocallyInstalledLuaDriverID(juce::Array<juce::uint32>& ids)
{
    // Entries already in the caller's array stay in front: drivers 7, 3, 7 added to an array
    // holding 3 give 3, 7.
    for (int id : installedDrivers)
        ids.addIfNotAlreadyThere((juce::uint32) id);
}
