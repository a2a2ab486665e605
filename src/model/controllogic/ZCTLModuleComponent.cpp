#include "model/controllogic/ZCTLModuleComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZUniqueLogicIOBufferID.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZProtocolParameter.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBinding.h"
#include "model/modules/ZCompilableIO.h"
#include "objects/ZComponentEditingAttributes.h"
#include "objects/ZIO.h"
#include "objects/ZPropertyDataList.h"

const juce::String ZCTLModuleComponent::C_compileModIDTag = C_space + "COMPILED_ID" + C_equalQuote;
const juce::MemoryBlock ZCTLModuleComponent::C_emptyMemoryBlock;
const juce::String ZCTLCompilableComponent::C_dynamicIDTag = C_space + "DYNAMIC_ID" + C_equalQuote;
const juce::String ZCTLIOModuleComponent::C_uiMaxTag = C_space + "UI_MAX" + C_equalQuote;
const juce::String ZCTLIOModuleComponent::C_uiMinTag = C_space + "UI_MIN" + C_equalQuote;
const juce::String ZCTLIOModuleComponent::C_uiStepTag = C_space + "UI_STEP" + C_equalQuote;
const juce::String ZCTLIOModuleComponent::C_dspMaxTag = C_space + "DSP_MAX" + C_equalQuote;
const juce::String ZCTLIOModuleComponent::C_dspMinTag = C_space + "DSP_MIN" + C_equalQuote;

namespace
{
constexpr int C_propInputs = 10;
constexpr int C_propOutputs = 11;
constexpr int C_propFirstUserCount = 193; // 193..198: logic in/out, numeric in/out, bytes in/out

bool zisControlPoint(int type)
{
    return type >= 17 && type <= 19;
}

// A fresh identifier of the same concrete kind as `source`, or null for another kind.
std::unique_ptr<ZDSPParameterID> zmakeSameKind(ZDSPParameterID* source)
{
    if (source != nullptr && source->ZgetProtocolParameter() != nullptr)
        return ZgenericControlBinding().ZmakeParameter();
    if (dynamic_cast<ZDSP3rdPartyParameterID*>(source) != nullptr)
        return std::make_unique<ZDSP3rdPartyParameterID>();
    if (dynamic_cast<ZDSPZorvanParameterID*>(source) != nullptr)
        return std::make_unique<ZDSPZorvanParameterID>();
    return nullptr;
}

// A copy of the identifier, its proxy key following the copied identity; null for another kind.
std::unique_ptr<ZDSPParameterID> zcopyBinding(ZDSPParameterID* source)
{
    auto copy = zmakeSameKind(source);
    if (copy == nullptr)
        return nullptr;
    copy->ZcopyFromIDObject(source);
    copy->ZregenerateProxyKey();
    return copy;
}

// The group counts the module level shows; a block takes an edit of them and rebuilds its
// points, kept whether or not every point could be made.
bool zrebuildBlockPoints(ZModuleConnectivityComponent& block)
{
    return block.ZrunRecordedStep(
        [&block](ZModuleConnectivityComponent::ZPointRecord* record)
        {
            block.ZrebuildPoints(record);
            return true;
        });
}

const ZField<ZModuleConnectivityComponent> c_blockGroupRows[] = {
    Zfield<&ZModuleConnectivityComponent::numInputGroups>("NUM_IN", ZWhen::Never, 0, ZLoad::No)
        .Zsheet(C_propInputs, ZSheet::Arranging)
        .ZthenRecording(zrebuildBlockPoints),
    Zfield<&ZModuleConnectivityComponent::numOutputGroups>("NUM_OUT", ZWhen::Never, 0, ZLoad::No)
        .Zsheet(C_propOutputs, ZSheet::Arranging)
        .ZthenRecording(zrebuildBlockPoints),
};
} // namespace

// ================================================================ ZCTLModuleComponent

ZCTLModuleComponent::ZCTLModuleComponent() = default;

ZCTLModuleComponent::~ZCTLModuleComponent() = default;

void ZCTLModuleComponent::ZobjectInitialize()
{
    compiledID = 0;
    binding.reset();
    {
        const juce::ScopedLock lock(stateLock);
        processPending = false;
    }
    ZCompilableComponent::ZobjectInitialize();
    allowedInputTags = ZIO::C_CTLAllowedInputIO;
    allowedOutputTags = ZIO::C_CTLAllowedOutputIO;
    allowedInOutTags = ZIO::C_CTLAllowedInputOutputIO;
    allowedTagCount = 3;
    pasteMask |= C_schematicPasteMask;
}

namespace
{
const ZField<ZCTLModuleComponent> c_moduleFields[] = {
    Zfield<&ZCTLModuleComponent::compiledID>("COMPILED_ID"),
};
} // namespace

void ZCTLModuleComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    auto* other = dynamic_cast<ZCTLModuleComponent*>(target);
    if (other == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCTLModuleComponent::ZobjectClone: Invalid object type!");
        return;
    }
    ZCompilableComponent::ZobjectClone(target, asNewObject);
    ZcopyFields(*other, *this, c_moduleFields);
    other->binding = binding != nullptr ? zcopyBinding(binding.get()) : nullptr;
}

bool ZCTLModuleComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (element == nullptr || !ZCompilableComponent::ZloadXMLAttribute(element))
        return false;
    ZloadFields(*this, *element, c_moduleFields);
    return true;
}

bool ZCTLModuleComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    return ZCompilableComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           ZsaveFields(*this, stream, c_moduleFields);
}

bool ZCTLModuleComponent::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr || !ZCompilableComponent::ZloadXML(element))
        return false;
    enum Kind
    {
        zorvan,
        thirdParty,
        generic
    };
    struct Pass
    {
        const juce::String& name;
        Kind kind;
        const char* error;
    };
    const Pass passes[] = {
        {ZDSPZorvanParameterID::C_elementTag, zorvan,
         "ZCTLModuleComponent->ZloadXML: Error loading parameter ID from XML. XML read aborted!"},
        {ZDSP3rdPartyParameterID::C_elementTag, thirdParty,
         "ZCTLModuleComponent->ZloadXML: Error loading 3rd party parameter ID from XML. XML read aborted!"},
        {ZDSP3rdPartyParameterID::C_oldElementTag, thirdParty,
         "ZCTLModuleComponent->ZloadXML: Error loading 3rd party parameter ID from XML. XML read aborted!"},
        {*ZgenericControlBinding().ZparameterElementTag(), generic,
         "ZCTLModuleComponent->ZloadXML: Error loading generic parameter ID from XML. XML read aborted!"},
    };
    for (const auto& pass : passes)
        for (auto* child : element->getChildIterator())
        {
            if (!child->getTagName().equalsIgnoreCase(pass.name))
                continue;
            std::unique_ptr<ZDSPParameterID> parameter;
            if (pass.kind == zorvan)
                parameter = std::make_unique<ZDSPZorvanParameterID>();
            else if (pass.kind == thirdParty)
                parameter = std::make_unique<ZDSP3rdPartyParameterID>();
            else
                parameter = ZgenericControlBinding().ZmakeParameter();
            if (!parameter->ZloadDSPParamXML(child))
            {
                ZLogger::Zlog(ZLOG_ERROR, pass.error);
                return false;
            }
            if (auto* genericID = parameter->ZgetProtocolParameter())
                genericID->ZattachValueTable();
            binding = std::move(parameter);
        }
    return true;
}

bool ZCTLModuleComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                     bool deviceTarget)
{
    if (!ZwriteText(stream, "\n<COMPONENT") ||
        !ZCompilableComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    if (binding != nullptr && !binding->ZupdateDSPParamXML(stream))
        return false;
    return ZwriteText(stream, "\n</COMPONENT>");
}

ZBaseObject::ZEditRecord ZCTLModuleComponent::ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const
{
    const auto below = ZNamedComponent::ZdescribeEdit(id, rows);
    return below != ZEditRecord::None
               ? below
               : ZdescribeSheetEdit(static_cast<const ZModuleConnectivityComponent&>(*this), id, rows,
                                    c_blockGroupRows);
}

bool ZCTLModuleComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZNamedComponent::ZupdatePropertyAttributes(id, value))
        return true;
    if (!ZupdateSheetField(static_cast<ZModuleConnectivityComponent&>(*this), id, value, c_blockGroupRows))
        return false;
    ZpropagateParentModifiedState(true);
    return true;
}

juce::String ZCTLModuleComponent::ZgetModuleDefinitionName()
{
    auto* dsp = ZgetDSPModuleDefinition();
    return dsp != nullptr ? dsp->name : juce::String();
}

int ZCTLModuleComponent::ZdetermineTolmarProcessType(ZorvanValueDataType)
{
    return C_controlLogicProcessType;
}

ZComponentEditingAttributes* ZCTLModuleComponent::ZcreateEditingAttributes()
{
    if (editingAttributes != nullptr)
        return editingAttributes.get();
    auto attributes = std::make_unique<ZComponentEditingAttributes>();
    attributes->objectID = C_editingAttributesObjectID;
    attributes->container = this;
    attributes->ZobjectInitialize();
    attributes->guiObjectID = Z_OBJECT_ID_NONE;
    editingAttributes = std::move(attributes);
    return editingAttributes.get();
}

void ZCTLModuleComponent::ZinitializeProcessControl()
{
    ZsetProcessPending(true);
}

void ZCTLModuleComponent::ZcleanupProcessControl() {}

bool ZCTLModuleComponent::ZneedToProcessOwn(bool*)
{
    return false;
}

bool ZCTLModuleComponent::zneedToProcessByOtherRule(bool* flags)
{
    switch (zrunRule())
    {
    case ZRunRule::always:
        return true;
    case ZRunRule::own:
        return ZneedToProcessOwn(flags);
    case ZRunRule::pendingOrInputWritten:
        // Set only by the compilable block's constructor (and cleared by its destructor); a
        // pending block comes here.
        return static_cast<const ZCTLCompilableComponent*>(this)->ZpendingOrInputWritten(flags);
    case ZRunRule::never:
        break;
    }
    return false;
}

void ZCTLModuleComponent::ZprocessControlModule(juce::var**, bool*, bool*, int, juce::Array<juce::String*>&,
                                                juce::StringArray&)
{
    ZsetProcessPending(false);
}

void ZCTLModuleComponent::ZupdateModuleParamFromNetwork(juce::uint8, juce::uint8, juce::uint8, juce::String&)
{
    ZsetProcessPending(true);
}

bool ZCTLModuleComponent::ZaddDSPParameter(ZDSPParameterID* id)
{
    if (binding != nullptr || id == nullptr)
        return false;
    auto copy = zcopyBinding(id);
    if (copy == nullptr)
        return false; // a kind a block cannot hold: nothing stored
    binding = std::move(copy);
    ZpropagateParentModifiedState(true);
    return true;
}

void ZCTLModuleComponent::ZsetProcessPending(bool pending)
{
    const juce::ScopedLock lock(stateLock);
    processPending = pending;
}

bool ZCTLModuleComponent::ZisProcessPending() const
{
    return processPending.load();
}

void ZCTLModuleComponent::ZnotifyDataArrival()
{
    dataArrivalListeners.callNewestFirst([](ZCTLDataArrivalListener& listener) { listener.ZcontrolDataArrived(); });
}

// ================================================================ ZCTLCompilableComponent

ZCTLCompilableComponent::ZCTLCompilableComponent()
{
    ZsetRunRule(ZRunRule::pendingOrInputWritten);
}

ZCTLCompilableComponent::~ZCTLCompilableComponent()
{
    ZsetRunRule(ZRunRule::never);
}

void ZCTLCompilableComponent::ZobjectInitialize()
{
    std::fill(std::begin(inBuf), std::end(inBuf), 0);
    std::fill(std::begin(outBuf), std::end(outBuf), 0);
    sequenceID = 0;
    ZCTLModuleComponent::ZobjectInitialize();
    ZrefreshModuleDefinition();
    zrefreshInputCount();
}

void ZCTLCompilableComponent::ZrefreshModuleDefinition()
{
    moduleDefinition = ZgetDSPModuleDefinition();
}

namespace
{
// The sequence ID, a signed member, is kept in the file as its unsigned 16 bits.
struct SequenceCodec : ZLowBitsCodec<juce::int16, juce::uint16>
{
    static bool Zsave(const juce::int16& value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, (juce::uint16) value);
    }
};

// Written before the buffer IDs, whose names are numbered (read and written by hand); a clone
// keeps its own sequence ID and takes the buffer IDs.
const ZField<ZCTLCompilableComponent> c_compilableFields[] = {
    Zfield<&ZCTLCompilableComponent::sequenceID, SequenceCodec>("DYNAMIC_ID").ZnotCopied(),
    Zcopied<&ZCTLCompilableComponent::inBuf>(),
    Zcopied<&ZCTLCompilableComponent::outBuf>(),
};
} // namespace

void ZCTLCompilableComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    auto* other = dynamic_cast<ZCTLCompilableComponent*>(target);
    if (other == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZobjectClone: Invalid object type!");
        return;
    }
    ZCTLModuleComponent::ZobjectClone(target, asNewObject);
    ZcopyFields(*other, *this, c_compilableFields);
    other->zrefreshInputCount();
}

int ZCTLCompilableComponent::ZgetNumInputs() const
{
    return juce::jmin(C_maxPoints, inputPoints.size());
}

int ZCTLCompilableComponent::ZgetNumOutputs() const
{
    return juce::jmin(C_maxPoints, outputPoints.size());
}

bool ZCTLCompilableComponent::ZrebuildPoints(ZPointRecord* record)
{
    const bool rebuilt = ZCompilableComponent::ZrebuildPoints(record);
    zrefreshInputCount();
    return rebuilt;
}

bool ZCTLCompilableComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (element == nullptr || !ZCTLModuleComponent::ZloadXMLAttribute(element))
        return false;
    ZloadFields(*this, *element, c_compilableFields);
    std::fill(std::begin(inBuf), std::end(inBuf), 0);
    std::fill(std::begin(outBuf), std::end(outBuf), 0);
    return true;
}

bool ZCTLCompilableComponent::ZloadXML(juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const bool loaded = ZCTLModuleComponent::ZloadXML(element);
    // Buffer IDs index the value slots: one outside 0..0xFFFF reads as unset (0).
    auto readBuffer = [element](const juce::String& name)
    { return ZXMLAttributes::ZreadInteger<juce::int32>(*element, name, 0, 0, 0xFFFF, ZRangeRule::Refuse); };
    const int inputs = ZgetNumInputs();
    for (int i = 0; i < inputs; ++i)
        inBuf[i] = readBuffer("IN_BUF_" + juce::String(i));
    const int outputs = ZgetNumOutputs();
    for (int i = 0; i < outputs; ++i)
        outBuf[i] = readBuffer("OUT_BUF_" + juce::String(i));
    zrefreshInputCount();
    return loaded;
}

bool ZCTLCompilableComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZCTLModuleComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) ||
        !ZsaveFields(*this, stream, c_compilableFields))
        return false;
    const int inputs = ZgetNumInputs();
    for (int i = 0; i < inputs; ++i)
        if (inBuf[i] != 0 && !ZXMLAttributes::Zwrite(stream, "IN_BUF_" + juce::String(i), inBuf[i]))
            return false;
    const int outputs = ZgetNumOutputs();
    for (int i = 0; i < outputs; ++i)
        if (outBuf[i] != 0 && !ZXMLAttributes::Zwrite(stream, "OUT_BUF_" + juce::String(i), outBuf[i]))
            return false;
    return true;
}

juce::uint16 ZCTLCompilableComponent::ZgetNextIOBuffer(ZorvanIOType type, juce::uint16&, juce::uint16& highestLogic)
{
    if (!zisControlPoint(type))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZgetNextIOBuffer: Invalid point type!");
        return 0;
    }
    auto* pool = ZgetLogicIOBufferPool();
    if (pool == nullptr)
        return 0;
    const juce::uint16 id = pool->ZgetNextIOBufferID();
    if (id == ZUniqueIOBufferIDPool::C_invalidID || id > highestLogic)
        highestLogic = id;
    return id;
}

void ZCTLCompilableComponent::ZreleaseIOBuffer(ZorvanIOType type, juce::uint16)
{
    if (!zisControlPoint(type))
        ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZreleaseIOBuffer: Invalid point type!");
}

juce::uint16 ZCTLCompilableComponent::ZgetEmptyInputIOBuffer(ZorvanIOType type, juce::uint16&,
                                                             juce::uint16& highestLogic)
{
    if (!zisControlPoint(type))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZgetEmptyInputIOBuffer: Invalid point type!");
        return 0;
    }
    auto* pool = ZgetLogicIOBufferPool();
    const juce::uint16 id = pool != nullptr ? pool->emptyInputBufferID : 0;
    highestLogic = juce::jmax(highestLogic, id);
    return id;
}

juce::uint16 ZCTLCompilableComponent::ZgetEmptyOutputIOBuffer(ZorvanIOType type, juce::uint16&,
                                                              juce::uint16& highestLogic)
{
    if (!zisControlPoint(type))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCTLCompilableComponent::ZgetEmptyOutputIOBuffer: Invalid point type!");
        return 0;
    }
    auto* pool = ZgetLogicIOBufferPool();
    const juce::uint16 id = pool != nullptr ? pool->emptyOutputBufferID : 1;
    highestLogic = juce::jmax(highestLogic, id);
    return id;
}

int ZCTLCompilableComponent::ZgetDSPDeviceType()
{
    return 1;
}

bool ZCTLCompilableComponent::ZisSource()
{
    return moduleDefinition != nullptr && moduleDefinition->isSignalSource;
}

bool ZCTLCompilableComponent::ZisOutput()
{
    return moduleDefinition != nullptr && moduleDefinition->isSignalOutput;
}

void ZCTLCompilableComponent::ZreleaseAllInputPointIOBuffers() {}

void ZCTLCompilableComponent::ZcopyPointBuffersFromCompile()
{
    std::fill(std::begin(inBuf), std::end(inBuf), 0);
    std::fill(std::begin(outBuf), std::end(outBuf), 0);
    const int inputs = ZgetNumInputs();
    for (int i = 0; i < inputs; ++i)
        if (auto* point = dynamic_cast<ZCompilableIO*>(inputPoints[i]))
            inBuf[i] = point->ioBufferID;
    const int outputs = ZgetNumOutputs();
    for (int i = 0; i < outputs; ++i)
        if (auto* point = dynamic_cast<ZCompilableIO*>(outputPoints[i]))
            outBuf[i] = point->ioBufferID;
    zrefreshInputCount();
}

// ================================================================ ZCTLCompilableUserDefinedComponent

namespace
{
using UserBlock = ZCTLCompilableUserDefinedComponent;

// The sheet shows a user count as the stored count plus one.
template <int Type, bool Output>
juce::var zshownUserCount(const UserBlock& block)
{
    return juce::var((Output ? block.userOutputCounts : block.userInputCounts)[Type] + 1);
}

template <int Type, bool Output>
void ztakeUserCount(UserBlock& block, const juce::var& value)
{
    (Output ? block.userOutputCounts : block.userInputCounts)[Type] = (int) value - 1;
}

// The points are rebuilt and the count kept whether or not every point could be made.
bool zrebuildUserPoints(UserBlock& block)
{
    return block.ZrunRecordedStep(
        [&block](ZModuleConnectivityComponent::ZPointRecord* record)
        {
            block.ZrebuildPoints(record);
            return true;
        });
}

template <int Type, bool Output>
ZField<UserBlock> zuserCountRow(int property)
{
    constexpr auto counts = Output ? &ZModuleConnectivityComponent::userOutputCounts
                                   : &ZModuleConnectivityComponent::userInputCounts;
    const ZField<UserBlock> row = Zentry<counts, Type, ZNoCodec>(nullptr, ZWhen::Never, 0, ZLoad::No)
                                      .ZnotCopied()
                                      .Zsheet(property, ZSheet::Arranging)
                                      .ZrefusingUnchanged();
    return row.ZshownAs(zshownUserCount<Type, Output>, ztakeUserCount<Type, Output>).ZthenRecording(zrebuildUserPoints);
}

// Logic, numeric and bytes points (types 17-19), inputs then outputs.
const ZField<UserBlock> c_userBlockFields[] = {
    Zhidden<UserBlock>(C_propInputs),
    Zhidden<UserBlock>(C_propOutputs),
    zuserCountRow<17, false>(C_propFirstUserCount),
    zuserCountRow<17, true>(C_propFirstUserCount + 1),
    zuserCountRow<18, false>(C_propFirstUserCount + 2),
    zuserCountRow<18, true>(C_propFirstUserCount + 3),
    zuserCountRow<19, false>(C_propFirstUserCount + 4),
    zuserCountRow<19, true>(C_propFirstUserCount + 5),
};
} // namespace

const ZFieldList<ZCTLCompilableUserDefinedComponent>
    ZCTLCompilableUserDefinedComponent::C_fields("ZCTLCompilableUserDefinedComponent", c_userBlockFields);

ZCTLCompilableUserDefinedComponent::ZCTLCompilableUserDefinedComponent() = default;

ZCTLCompilableUserDefinedComponent::~ZCTLCompilableUserDefinedComponent() = default;

void ZCTLCompilableUserDefinedComponent::ZobjectInitialize()
{
    ZFieldLevel::ZobjectInitialize();
    hasUserPoints = true;
}

// ================================================================ ZCTLFeedbackModuleComponent

ZCTLFeedbackModuleComponent::ZCTLFeedbackModuleComponent()
{
    ZsetRunRule(ZRunRule::never);
}

ZCTLFeedbackModuleComponent::~ZCTLFeedbackModuleComponent() = default;

bool ZCTLFeedbackModuleComponent::ZcheckLinkLoop(ZComponent*, bool, unsigned int)
{
    return true;
}

void ZCTLFeedbackModuleComponent::ZpostProcessControlModule(juce::var**, bool*, bool*, int,
                                                            juce::Array<juce::String*>&, juce::StringArray&)
{
}


// ================================================================ ZCTLIOModuleComponent

namespace
{
using IOBlock = ZCTLIOModuleComponent;

// The defaults are whole numbers, so the rows' integer fallbacks hold them exactly.
const ZField<IOBlock> c_ioFields[] = {
    Zfield<&IOBlock::uiMax>("UI_MAX", ZWhen::Always, (juce::int64) IOBlock::C_uiMaxDefault),
    Zfield<&IOBlock::uiMin>("UI_MIN", ZWhen::Always, (juce::int64) IOBlock::C_uiMinDefault),
    Zfield<&IOBlock::uiStep>("UI_STEP", ZWhen::Always, (juce::int64) IOBlock::C_uiStepDefault),
    Zfield<&IOBlock::dspMax>("DSP_MAX", ZWhen::Always, IOBlock::C_dspMaxDefault),
    Zfield<&IOBlock::dspMin>("DSP_MIN", ZWhen::Always, IOBlock::C_dspMinDefault),
};
} // namespace

const ZFieldList<ZCTLIOModuleComponent> ZCTLIOModuleComponent::C_fields("ZCTLIOModuleComponent", c_ioFields);

ZCTLIOModuleComponent::ZCTLIOModuleComponent()
{
    ZsetRunRule(ZRunRule::always);
}

ZCTLIOModuleComponent::~ZCTLIOModuleComponent() = default;

void ZCTLIOModuleComponent::ZobjectInitialize()
{
    ZCTLCompilableComponent::ZobjectInitialize();
    uiMax = C_uiMaxDefault;
    uiMin = C_uiMinDefault;
    uiStep = C_uiStepDefault;
    dspMax = C_dspMaxDefault;
    dspMin = C_dspMinDefault;
    proxy = nullptr;
}

bool ZCTLIOModuleComponent::ZcheckDSPRange(ZControlBaseComponent*)
{
    return true;
}

bool ZCTLIOModuleComponent::ZupdateDSPRange(ZControlBaseComponent*)
{
    return false;
}
