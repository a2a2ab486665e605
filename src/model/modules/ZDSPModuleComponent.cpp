/*
 * Keeps the state that DSP schematic modules share, its XML form, its property rows and its buffer
 * requests, then adds core number and cost figures for modules that get compiled. Initialisation
 * sets start values, and loading or cloning replaces them afterwards. A sheet edit is offered to
 * the base level first and then to the row table here, whose band rows rebuild the current values
 * before listeners hear of it. Buffer requests go to pools reached through static calls on the
 * compilable base, while the highest numbers used are kept by the caller and passed in by
 * reference.
 */
#include "model/modules/ZDSPModuleComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZNumberText.h"
#include "core/ZThreadRules.h"
#include "core/ZUniqueAudioIOBufferID.h"
#include "core/ZUniqueLogicIOBufferID.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZPropertyDataList.h"
#include "texts/ZLabelText.h"
#include "model/modules/ZDSP3rdPartyControlList.h"
#include "model/modules/ZAWDSPModuleComponent.h"
#include "model/modules/ZDSPFeedbackModuleComponent.h"
#include "model/modules/ZDSPComponentEditingAttributes.h"
#include "objects/ZIO.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
// The band count has three property numbers (12, 168 and 180), and sheetKind lets at most one of
// them appear for a given module.
constexpr int C_propBands = 12;
constexpr int C_propRoomCombinerBands = 168;
constexpr int C_propFIRBands = 180;
constexpr int C_propLoadCoefficients = 181;
constexpr int C_propCoefficientCount = 182;
constexpr int C_propModifyConfig = 211;
constexpr int C_propCore = 60;
constexpr int C_propMIPS = 61;
// Bank n is shown under 62 + n, so the seven banks occupy 62 to 68 and another row must not take
// one of those numbers.
constexpr int C_propMemoryFirst = 62;

// These are compared with the definition's own number in sheetKind; a changed value here silently
// gives modules another set of rows.
constexpr int C_roomCombinerDefinitionID = 125;
constexpr int C_firDefinitionA = 65;
constexpr int C_firDefinitionB = 66;
constexpr int C_configDefinitionID = 151;
constexpr int C_labelLoadCoefficients = 846;
constexpr int C_labelModifyConfig = 615;

// Control points count as logic here, so both types share one buffer pool and one high-water mark.
bool zisLogicType(int type)
{
    return type == Z_IO_LOCAL_LOGIC || type == Z_IO_LOCAL_CONTROL;
}
} // namespace

// The property sheet's steps that reach the module's own listeners and values.
struct ZDSPModuleSheetSteps
{
    // A new band count rebuilds the current values and tells the resource listeners; the FIR's
    // also tells the module's listeners.
    template <bool FIR>
    static bool ZbandsChosen(ZDSPModuleComponent& m)
    {
        // The three steps run in a fixed order: the counts first, then the values built from them,
        // then the listeners, who may read both.
        return m.ZrunRecordedStep(
            [&m](ZModuleConnectivityComponent::ZPointRecord* record)
            {
                // Handing the field to its own setter is not idle: the sheet row writes only
                // numOfFrequencyBand, and this call brings auxCount to the same number.
                m.ZsetNumOfFrequencyBand(m.numOfFrequencyBand);
                m.zregenerateCurrentValues(record);
                m.znotifyResourceListeners();
                if (FIR)
                    for (int i = m.listeners.size(); --i >= 0;)
                        if (auto* listener = m.listeners[i])
                            listener->ZnumOfFrequencyBandUpdatedHandler((unsigned int) m.numOfFrequencyBand);
                return true;
            });
    }
    // zgetCoefficientCount is protected and this struct is a friend of the module, so the row
    // table reaches the count through here.
    static juce::var ZcoefficientCount(const ZDSPModuleComponent& m) { return juce::var(m.zgetCoefficientCount()); }
};

namespace
{
using M = ZDSPModuleComponent;

// A module has exactly one kind. The kind with coefficients also stands for the plain FIR band
// row, which sheetIs takes into account.
enum class ZSheetKind
{
    None,
    Bands,
    RoomCombinerBands,
    FIRBands,
    FIRBandsWithCoefficients,
    Config
};

// Which of the module's own entries its definition gives it.
ZSheetKind sheetKind(const M& m)
{
    const auto* dsp = m.ZgetDSPModuleDefinition();
    // A definition numbered 0 is treated like no definition at all, and the module then gets none
    // of the rows below.
    if (dsp == nullptr || dsp->definitionID == 0)
        return ZSheetKind::None;
    const int id = (int) dsp->definitionID;
    // The configuration number is tested only for definitions that are not multi-frequency; a
    // multi-frequency definition numbered 151 would end up as Bands.
    if (!dsp->isMultiFrequency)
        return id == C_configDefinitionID ? ZSheetKind::Config : ZSheetKind::None;
    if (id == C_roomCombinerDefinitionID)
        return ZSheetKind::RoomCombinerBands;
    if (id == C_firDefinitionB)
        return ZSheetKind::FIRBandsWithCoefficients;
    // Whatever multi-frequency definition is left over falls to the general Bands row, so a new
    // special case has to be tested before this line.
    return id == C_firDefinitionA ? ZSheetKind::FIRBands : ZSheetKind::Bands;
}

// Asking for FIRBands is also true for the kind with coefficients. Definition 66 therefore shows
// rows 180, 181 and 182, while definition 65 shows 180 only.
template <ZSheetKind K>
bool sheetIs(const M& m)
{
    const ZSheetKind kind = sheetKind(m);
    return K == ZSheetKind::FIRBands ? (kind == K || kind == ZSheetKind::FIRBandsWithCoefficients) : kind == K;
}

// The definition is used without a null test because both rows that name this function are limited
// by sheetIs to kinds that need a definition. A further row using it needs such a condition too.
bool bandChoices(const M& m, juce::StringArray& names, juce::Array<int>& ids)
{
    const auto* dsp = m.ZgetDSPModuleDefinition();
    names = dsp->frequencyChoiceTexts;
    ids = dsp->frequencyChoices;
    return true;
}

// The label number is a template argument, so each instance is a plain function of the module that
// fits the row table; the module itself is not looked at.
template <int Label>
juce::var labelText(const M&)
{
    return juce::var(ZLabelText::ZgetLabelText(Label));
}

// The band counts (offered from the definition, but the FIR's), the FIR's coefficients and the
// configuration module's dialog entry; the group counts are the module level's rows.
const ZField<M> c_sheetRows[] = {
    Zfield<&M::numOfFrequencyBand>("NUM_FRQ", ZWhen::Never, 0, ZLoad::No)
        .Zsheet(C_propBands, ZSheet::Arranging)
        .ZonlyWhen(sheetIs<ZSheetKind::Bands>)
        .Zchoices(bandChoices)
        .ZthenRecording(&ZDSPModuleSheetSteps::ZbandsChosen<false>),
    Zfield<&M::numOfFrequencyBand>("NUM_FRQ", ZWhen::Never, 0, ZLoad::No)
        .Zsheet(C_propRoomCombinerBands, ZSheet::Arranging)
        .ZonlyWhen(sheetIs<ZSheetKind::RoomCombinerBands>)
        .Zchoices(bandChoices)
        .ZthenRecording(&ZDSPModuleSheetSteps::ZbandsChosen<false>),
    Zfield<&M::numOfFrequencyBand>("NUM_FRQ", ZWhen::Never, 0, ZLoad::No)
        .Zsheet(C_propFIRBands, ZSheet::Arranging)
        .ZonlyWhen(sheetIs<ZSheetKind::FIRBands>)
        .ZthenRecording(&ZDSPModuleSheetSteps::ZbandsChosen<true>),
    Zcomputed<M>(C_propLoadCoefficients, ZSheet::Arranging, labelText<C_labelLoadCoefficients>)
        .ZonlyWhen(sheetIs<ZSheetKind::FIRBandsWithCoefficients>),
    Zcomputed<M>(C_propCoefficientCount, ZSheet::ReadOnly, &ZDSPModuleSheetSteps::ZcoefficientCount)
        .ZonlyWhen(sheetIs<ZSheetKind::FIRBandsWithCoefficients>),
    Zcomputed<M>(C_propModifyConfig, ZSheet::Arranging, labelText<C_labelModifyConfig>)
        .ZonlyWhen(sheetIs<ZSheetKind::Config>),
};
} // namespace

// ---------------------------------------------------------------- statics

const juce::String ZDSPModuleComponent::C_numFrequencyTag = C_space + "NUM_FRQ" + C_equalQuote;
const juce::String ZDSPModuleComponent::C_invalidModuleTag = C_space + "INVALID" + C_equalQuote;
// One text per band, a third of an octave apart from 20 Hz to 20 kHz. The position is the band
// index, so order and count have to stay in step with C_numGEQBands.
const juce::String ZDSPModuleComponent::C_GEQFrequencyLabelString[C_numGEQBands] = {
    "20",    "25",  "31.5", "40",   "50",  "63",  "80",    "100",   "125",  "160", "200",
    "250",   "315", "400",  "500",  "630", "800", "1K",    "1.25K", "1.6K", "2K",  "2.5K",
    "3.15K", "4K",  "5K",   "6.3K", "8K",  "10K", "12.5K", "16K",   "20K"};
// The last three entries are equal, so indexes 9, 10 and 11 all give 4095 and a length cannot be
// turned back into a single index.
const int ZDSPModuleComponent::C_firTapTable[C_numFIRTapEntries] = {127,  255,  383,  511,  639,  767,
                                                                    1023, 2047, 3071, 4095, 4095, 4095};

const juce::String ZDSPCompilableComponent::C_compileCoreTag = C_space + "CORE" + C_equalQuote;
const juce::String ZDSPCompilableComponent::C_compileMIPSTag = C_space + "MIPS" + C_equalQuote;
const juce::String ZDSPCompilableComponent::C_compileMemoryTag = C_space + "Memory" + C_equalQuote;

// ---------------------------------------------------------------- ZDSPModuleComponent: life

ZDSPModuleComponent::ZDSPModuleComponent() = default;

// Defined here and not in the header because the header only forward-declares
// ZDSP3rdPartyControlList, and the owning pointer needs the complete type to delete it.
ZDSPModuleComponent::~ZDSPModuleComponent() = default;

// Use this instead of writing the field: ZapplyParamCopyBuffer compares auxCount, so a band count
// set alone would let modules of different shape match. No range is checked here; the limit of 256
// is applied when loading.
void ZDSPModuleComponent::ZsetNumOfFrequencyBand(int bands)
{
    numOfFrequencyBand = bands;
    auxCount = bands;
}

void ZDSPModuleComponent::ZobjectInitialize()
{
    moduleValid = true;
    thirdPartyControlList.reset();
    // The base runs before the tag lists, tag count and paste mask are set below, so what this
    // class puts there is what remains.
    ZCompilableComponent::ZobjectInitialize();
    // Zero is the count for modules without bands; the definition may replace it at the end of
    // this method.
    ZsetNumOfFrequencyBand(0);
    allowedInputTags = ZIO::C_DSPAllowedInputIO;
    allowedOutputTags = ZIO::C_DSPAllowedOutputIO;
    allowedInOutTags = ZIO::C_DSPAllowedInputOutputIO;
    allowedTagCount = 9;
    // DSP modules are pasted into DSP schematics only.
    pasteMask |= C_schematicPasteMask;
    // A multi-frequency module starts with the first count its definition offers: choices of 5, 10
    // and 15 give numOfFrequencyBand = 5 and auxCount = 5. With an empty choice list both stay 0.
    if (auto* dsp = ZgetDSPModuleDefinition())
        if (dsp->isMultiFrequency && !dsp->frequencyChoices.isEmpty())
            ZsetNumOfFrequencyBand(dsp->frequencyChoices.getFirst());
}

// The container is set before the list initialises itself, while guiObjectID and maxConfig are set
// afterwards so that initialisation cannot overwrite them. The caller receives ownership.
std::unique_ptr<ZDSP3rdPartyControlList> ZDSPModuleComponent::zmakeThirdPartyList(ZDSPModuleComponent& owner)
{
    auto list = std::make_unique<ZDSP3rdPartyControlList>();
    list->objectID = ZDSP3rdPartyControlList::C_objectID;
    list->container = &owner;
    list->ZobjectInitialize();
    list->guiObjectID = Z_OBJECT_ID_NONE;
    // The maximum follows the owner's dspType at this moment; a later change of type does not
    // resize a list that already exists.
    list->maxConfig =
        owner.dspType != 0 ? ZDSP3rdPartyControlList::C_maxConfigs : ZDSP3rdPartyControlList::C_maxConfigsVarnello;
    return list;
}

namespace
{
// A module saved as not valid carries INVALID="TRUE"; a valid one writes nothing.
struct ValidityCodec
{
    // The stored flag is the opposite of the member. A file without INVALID reads as false and
    // therefore loads the module as valid.
    static void Zload(bool& value, ZAttributeSource e, const char* name, juce::int64)
    {
        value = !ZXMLAttributes::ZreadFlag(e, name, false);
    }
    static bool Zsave(bool value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::ZwriteFlag(s, name, !value);
    }
    // For this field "set" means not valid, which is the one case in which ZWhen::Set has
    // something to write.
    static bool Zset(bool value) { return !value; }
};

// After NUM_FRQ, which goes through the band-count setter by hand.
const ZField<ZDSPModuleComponent> c_validityFields[] = {
    Zfield<&ZDSPModuleComponent::moduleValid, ValidityCodec>("INVALID", ZWhen::Set),
};
} // namespace

// The resource listeners and moduleSupported are not carried over: they belong to the original's
// surroundings and to its last check.
void ZDSPModuleComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZCompilableComponent::ZobjectClone(target, asNewObject);
    auto* other = dynamic_cast<ZDSPModuleComponent*>(target);
    if (other == nullptr)
    {
        // The base level has already copied its part when this is reached; only the DSP module's
        // own state is left out.
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPModuleComponent::ZobjectClone: Invalid object type!");
        return;
    }
    ZcopyFields(*other, *this, c_validityFields);
    other->ZsetNumOfFrequencyBand(numOfFrequencyBand);
    // Dropping the target's list first matters when the source has none: the target must then end
    // without one too, instead of keeping its earlier entries.
    other->thirdPartyControlList.reset();
    if (thirdPartyControlList != nullptr)
    {
        // The target gets a list of its own with itself as container, and only then the contents;
        // sharing or moving the source's list would leave it pointing to the wrong module.
        other->thirdPartyControlList = zmakeThirdPartyList(*other);
        thirdPartyControlList->ZobjectClone(other->thirdPartyControlList.get(), asNewObject);
    }
}

// Made at the first request and kept by the module. Later calls return the same object, so callers
// must not delete it.
ZComponentEditingAttributes* ZDSPModuleComponent::ZcreateEditingAttributes()
{
    if (editingAttributes != nullptr)
        return editingAttributes.get();
    auto attributes = std::make_unique<ZDSPComponentEditingAttributes>();
    attributes->objectID = C_editingAttributesObjectID;
    attributes->container = this;
    attributes->ZobjectInitialize();
    attributes->guiObjectID = Z_OBJECT_ID_NONE;
    editingAttributes = std::move(attributes);
    return editingAttributes.get();
}

// ---------------------------------------------------------------- ZDSPModuleComponent: XML

bool ZDSPModuleComponent::ZupdateXML(juce::OutputStream* stream, bool withValues, bool panelTarget, bool deviceTarget)
{
    // The tag is left open here because the base call continues with the attributes. The
    // third-party list follows as a child element, which is where ZloadXML looks for it. A failure
    // part way leaves what was already written in the stream.
    if (!ZwriteText(stream, "\n<COMPONENT"))
        return false;
    if (!ZCompilableComponent::ZupdateXML(stream, withValues, panelTarget, deviceTarget))
        return false;
    if (thirdPartyControlList != nullptr &&
        !thirdPartyControlList->ZupdateXML(stream, withValues, panelTarget, deviceTarget))
        return false;
    return ZwriteText(stream, "\n</COMPONENT>");
}

bool ZDSPModuleComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZCompilableComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    // The sheet rows that carry the same attribute name are marked ZWhen::Never and ZLoad::No, so
    // this line and the matching read in ZloadXMLAttribute are what keep the count in the file.
    if (!ZXMLAttributes::Zwrite(stream, "NUM_FRQ", numOfFrequencyBand))
        return false;
    return ZsaveFields(*this, stream, c_validityFields);
}

bool ZDSPModuleComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    // From here on the file decides the band count: NUM_FRQ="300" becomes 256, and a missing
    // attribute gives 0 even when initialisation had chosen a count from the definition.
    if (element == nullptr || !ZCompilableComponent::ZloadXMLAttribute(element))
        return false;
    // Values address a band by one byte: a larger count from a file is held at 256.
    ZsetNumOfFrequencyBand(ZXMLAttributes::ZreadInteger<int>(*element, "NUM_FRQ", 0, std::numeric_limits<int>::min(),
                                                             C_maxBands, ZRangeRule::Saturate));
    ZloadFields(*this, *element, c_validityFields);
    return true;
}

bool ZDSPModuleComponent::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr || !ZCompilableComponent::ZloadXML(element))
        return false;
    juce::XmlElement* listElement = nullptr;
    // The tag is compared without regard to letter case and the search ends at the first match, so
    // a second list element would be ignored.
    for (auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase(ZDSP3rdPartyControlList::C_elementName))
        {
            listElement = child;
            break;
        }
    // The list is optional. Without the element the load succeeds and thirdPartyControlList stays
    // as it was.
    if (listElement == nullptr)
        return true;
    thirdPartyControlList = zmakeThirdPartyList(*this);
    if (!thirdPartyControlList->ZloadXML(listElement))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPModuleComponent->ZloadXML: Error loading 3rd Party Config data!");
        // A partly read list is discarded, so the module never keeps half of its names; what the
        // base level loaded before remains despite the false result.
        thirdPartyControlList.reset();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- ZDSPModuleComponent: properties

bool ZDSPModuleComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    // The base level's rows enter the list first, followed by those rows of c_sheetRows whose
    // condition holds for this module.
    ZCompilableComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_sheetRows);
    return true;
}

ZBaseObject::ZEditRecord ZDSPModuleComponent::ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const
{
    // The level that knows the property describes it, asked in the same order as in
    // ZupdatePropertyAttributes, so that the description and the edit come from the same level.
    const auto below = ZCompilableComponent::ZdescribeEdit(id, rows);
    return below != ZEditRecord::None ? below : ZdescribeSheetEdit(*this, id, rows, c_sheetRows);
}

bool ZDSPModuleComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZCompilableComponent::ZupdatePropertyAttributes(id, value))
        return true;
    if (!ZupdateSheetField(*this, id, value, c_sheetRows))
        return false;
    // Reached only when a row of this level took the edit; a property handled by the base has
    // already returned above.
    ZpropagateParentModifiedState(true);
    return true;
}

// ---------------------------------------------------------------- ZDSPModuleComponent: listeners

void ZDSPModuleComponent::ZaddResourceListener(ZModuleComponentListener* listener)
{
    if (listener == nullptr)
        return;
    // A listener added twice is held once and told once, so a single removal is enough.
    resourceListeners.addIfNotAlreadyThere(listener);
    // A module mostly has one listener (its design): its list holds that one, not eight.
    if (resourceListeners.size() == 1)
        resourceListeners.minimiseStorageOverheads();
}

void ZDSPModuleComponent::ZremoveResourceListener(ZModuleComponentListener* listener)
{
    resourceListeners.removeAllInstancesOf(listener);
}

bool ZDSPModuleComponent::ZhasResourceListener(ZModuleComponentListener* listener) const
{
    return resourceListeners.contains(listener);
}

// The index is checked again on each round. With three listeners, if the last one removes itself
// and the second, index 1 is now past the end and skipped, and index 0 is still told.
void ZDSPModuleComponent::znotifyResourceListeners()
{
    // A listener may leave the list while it is told.
    for (int i = resourceListeners.size(); --i >= 0;)
        if (i < resourceListeners.size())
            if (auto* listener = resourceListeners.getUnchecked(i))
                listener->ZmoduleResourceUpdateRequestHandler(this);
}

// ---------------------------------------------------------------- ZDSPModuleComponent: queries

juce::String ZDSPModuleComponent::ZgetModuleDefinitionName()
{
    auto* dsp = ZgetDSPModuleDefinition();
    return dsp != nullptr ? dsp->name : juce::String();
}

int ZDSPModuleComponent::ZdetermineTolmarProcessType(ZorvanValueDataType type)
{
    return type == 4 ? 2 : 0;
}

// The answer is -1 and not 0 because 0 is a real count for an I/O module, whose connection counts
// start there.
int ZDSPModuleComponent::ZgetPhysicalInputConnection()
{
    return -1;
}

int ZDSPModuleComponent::ZgetPhysicalOutputConnection()
{
    return -1;
}

int ZDSPModuleComponent::ZgetModuleChannelOffset()
{
    return 0;
}

// ---------------------------------------------------------------- ZDSPModuleComponent: buffer pools

namespace
{
// The pool of a point type and its high-water mark; null for a type without a pool.
ZUniqueIOBufferIDPool* zpoolFor(int type, unsigned short& highestAudio, unsigned short& highestLogic,
                                unsigned short*& mark)
{
    // The mark is set even when the pool is null. Callers can thus tell a type that has no pool
    // (null mark) from a known type for which no pool exists at the moment.
    if (type == Z_IO_LOCAL_AUDIO)
    {
        mark = &highestAudio;
        return ZCompilableComponent::ZgetAudioIOBufferPool();
    }
    if (zisLogicType(type))
    {
        mark = &highestLogic;
        return ZCompilableComponent::ZgetLogicIOBufferPool();
    }
    mark = nullptr;
    return nullptr;
}

// The mark only ever rises here: with a mark of 12, buffer 7 changes nothing and buffer 13 makes
// it 13.
void zraise(unsigned short* mark, unsigned short value)
{
    if (mark != nullptr && value > *mark)
        *mark = value;
}
} // namespace

// The two kinds of failure answer differently. A type without a pool returns 0 and leaves both
// marks alone; a missing or exhausted pool returns C_invalidID and puts the same value into the
// mark of that type.
unsigned short ZDSPModuleComponent::ZgetNextIOBuffer(ZorvanIOType type, unsigned short& highestAudio,
                                                     unsigned short& highestLogic)
{
    unsigned short* mark = nullptr;
    ZUniqueIOBufferIDPool* pool = zpoolFor(type, highestAudio, highestLogic, mark);
    if (mark == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPModuleComponent::ZgetNextIOBuffer: Invalid point type!");
        return 0;
    }
    unsigned short id = ZUniqueIOBufferIDPool::C_invalidID;
    if (pool != nullptr)
        id = pool->ZgetNextIOBufferID(); // logs when the pool is exhausted
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPModuleComponent::ZgetNextIOBuffer: No buffer pool outside a compile!");
    // Assigned directly and not through zraise, so the failure replaces the mark whatever number
    // it held before.
    if (id == ZUniqueIOBufferIDPool::C_invalidID)
        *mark = ZUniqueIOBufferIDPool::C_invalidID;
    else
        zraise(mark, id);
    return id;
}

void ZDSPModuleComponent::ZreleaseIOBuffer(ZorvanIOType type, unsigned short buffer)
{
    // These two only fill the parameters of zpoolFor. Releasing a buffer does not lower the
    // caller's high-water marks, which record the highest number ever handed out.
    unsigned short audio = 0, logic = 0;
    unsigned short* mark = nullptr;
    ZUniqueIOBufferIDPool* pool = zpoolFor(type, audio, logic, mark);
    if (mark == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPModuleComponent::ZreleaseIOBuffer: Invalid point type!");
        return;
    }
    if (pool != nullptr)
        pool->ZreleaseIOBufferID(buffer);
}

namespace
{
// The pool's empty-input or empty-output buffer for a point type, raising its high-water mark.
unsigned short zemptyBuffer(int type, bool input, unsigned short& highestAudio, unsigned short& highestLogic,
                            const char* invalidTypeMessage)
{
    // No number is drawn from the pool here: the pool keeps one buffer for empty inputs and one
    // for empty outputs, and points that ask share it. It must therefore not be treated as
    // belonging to a single point.
    unsigned short* mark = nullptr;
    ZUniqueIOBufferIDPool* pool = zpoolFor(type, highestAudio, highestLogic, mark);
    if (mark == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, invalidTypeMessage);
        return 0;
    }
    // Without a pool the answer is 0 and nothing is logged, unlike in ZgetNextIOBuffer, and the
    // mark stays as it is.
    if (pool == nullptr)
        return 0;
    const unsigned short buffer = input ? pool->emptyInputBufferID : pool->emptyOutputBufferID;
    // The shared buffer counts as used, so a mark of 3 becomes 5 when the empty buffer is number
    // 5.
    zraise(mark, buffer);
    return buffer;
}
} // namespace

unsigned short ZDSPModuleComponent::ZgetEmptyInputIOBuffer(ZorvanIOType type, unsigned short& highestAudio,
                                                           unsigned short& highestLogic)
{
    return zemptyBuffer(type, true, highestAudio, highestLogic,
                        "ZDSPModuleComponent::ZgetEmptyInputIOBuffer: Invalid point type!");
}

unsigned short ZDSPModuleComponent::ZgetEmptyOutputIOBuffer(ZorvanIOType type, unsigned short& highestAudio,
                                                            unsigned short& highestLogic)
{
    return zemptyBuffer(type, false, highestAudio, highestLogic,
                        "ZDSPModuleComponent::ZgetEmptyOutputIOBuffer: Invalid point type!");
}

// ---------------------------------------------------------------- ZDSPCompilableComponent: life

ZDSPCompilableComponent::ZDSPCompilableComponent() = default;

ZDSPCompilableComponent::~ZDSPCompilableComponent() = default;

// The cost fields return to zero, so figures from an earlier compile do not survive a new
// initialisation.
void ZDSPCompilableComponent::ZobjectInitialize()
{
    coreNumber = 0;
    moduleMIPS = 0;
    moduleMemory.fill(0);
    mipsPercentage = 0.0;
    memoryPercentage.fill(0.0);
    micPreChannelCount = 0;
    hwLogicOutChannelCount = 0;
    ZDSPModuleComponent::ZobjectInitialize();
    // Looked up last, after the base levels are set up. ZisSource and ZisOutput read only this
    // cached pointer and answer false while it is null.
    moduleDefinition = ZgetDSPModuleDefinition();
}

namespace
{
// CORE is written unsigned and read back modulo 2^32, so any value saves again as it was read.
struct ZCoreCodec
{
    static void Zload(int& value, ZAttributeSource e, const char* name, juce::int64)
    {
        // A core number of -1 is saved as 4294967295 and the cast turns it back into -1.
        value = (int) ZXMLAttributes::ZreadInteger<juce::uint32>(e, name, 0);
    }
    static bool Zsave(int value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, (juce::uint32) value);
    }
    // Core 0 counts as not set, which agrees with Zload giving 0 when the attribute is missing.
    static bool Zset(int value) { return value != 0; }
};

// The memory percentages are listed for cloning only; their XML text is written and read by hand
// in the two attribute methods below. The raw moduleMIPS and moduleMemory figures are not in the
// table.
const ZField<ZDSPCompilableComponent> c_compilableFields[] = {
    Zfield<&ZDSPCompilableComponent::coreNumber, ZCoreCodec>("CORE"),
    Zfield<&ZDSPCompilableComponent::mipsPercentage>("MIPS"),
    Zcopied<&ZDSPCompilableComponent::memoryPercentage>(),
};
} // namespace

// Has to stand after the table it is built from, since objects in one source file are initialised
// from top to bottom.
const ZFieldList<ZDSPCompilableComponent> ZDSPCompilableComponent::C_fields("ZDSPCompilableComponent",
                                                                            c_compilableFields);

bool ZDSPCompilableComponent::ZrebuildPoints(ZPointRecord* record)
{
    const bool rebuilt = ZDSPModuleComponent::ZrebuildPoints(record);
    // Told only when the points really were rebuilt, and after that has happened, so that
    // listeners find the new points.
    if (rebuilt)
        znotifyResourceListeners();
    return rebuilt;
}

// ---------------------------------------------------------------- ZDSPCompilableComponent: XML

bool ZDSPCompilableComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZFieldLevel::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    return ZXMLAttributes::ZwriteDoubles(stream, "Memory", memoryPercentage.data(), memoryPercentage.size());
}

bool ZDSPCompilableComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // Banks for which the text has no number keep their present value, and so do all seven when
    // the attribute is absent.
    if (const juce::String* memory = ZXMLAttributes::Zfind(*element, "Memory"))
    {
        // Split at every blank, line feed, return and tab; an empty token reads as 0. The
        // separators are single bytes of the UTF-8 text, which no other character's bytes match.
        const char* text = memory->getCharPointer().getAddress();
        const int length = (int) std::strlen(text);
        int index = 0;
        int start = 0;
        // Runs one step past the last character so that the end of the text closes the final
        // token. For "1.5 2" the blank at 3 ends 1.5, and the end at 5 closes the token that
        // started at 4. Numbers after the seventh are ignored.
        for (int i = 0; i <= length && index < C_numMemoryBanks; ++i)
        {
            const char c = i < length ? text[i] : 0;
            if (i < length && c != ' ' && c != '\n' && c != '\r' && c != '\t')
                continue;
            // At the end of the text an empty token is dropped, because the saved form has a blank
            // after its last number. Between separators it counts: "1  3" with two blanks fills
            // the banks with 1, 0 and 3.
            if (i < length || start < length)
            {
                // A token that starts as a number is read where it lies: the reader stops at the
                // separator after it, which no number holds.
                const char first = start < i ? text[start] : 0;
                // Tokens with another first character, and empty ones, are copied out before
                // parsing, so the parser sees nothing beyond their end.
                juce::CharPointer_UTF8 at(text + start);
                memoryPercentage[(size_t) index++] =
                    (first >= '0' && first <= '9') || first == '.' || first == '-' || first == '+'
                        ? ZNumberText::ZreadDouble(at)
                        : ZNumberText::ZparseDouble(juce::String::fromUTF8(text + start, i - start));
            }
            start = i + 1;
        }
    }
    return true;
}

bool ZDSPCompilableComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    // Cores count from 0 inside and from 1 on the sheet, so core 0 is shown as 1. These compile
    // results are not in c_sheetRows, so no row there accepts an edit of them.
    list.ZaddPropertyData((ZorvanPropertyID) C_propCore, true, juce::var(coreNumber + 1));
    list.ZaddPropertyData((ZorvanPropertyID) C_propMIPS, true, juce::var(mipsPercentage));
    for (int bank = 0; bank < C_numMemoryBanks; ++bank)
        list.ZaddPropertyData((ZorvanPropertyID) (C_propMemoryFirst + bank), true,
                              juce::var(memoryPercentage[(size_t) bank]));
    return true;
}

// ---------------------------------------------------------------- ZDSPCompilableComponent: queries

bool ZDSPCompilableComponent::ZisSource()
{
    return moduleDefinition != nullptr && moduleDefinition->isSignalSource;
}

bool ZDSPCompilableComponent::ZisOutput()
{
    return moduleDefinition != nullptr && moduleDefinition->isSignalOutput;
}

int ZDSPCompilableComponent::ZgetCoreNumber()
{
    return coreNumber;
}

// ---------------------------------------------------------------- action trigger

ZDSPActionTriggerCompilableComponent::ZDSPActionTriggerCompilableComponent() = default;

ZDSPActionTriggerCompilableComponent::~ZDSPActionTriggerCompilableComponent() = default;

// ---------------------------------------------------------------- registration

bool ZregisterDSPModuleObjects()
{
    // A class can be created by name only once it has a row here, and its header must be included
    // above because the creator needs the complete type. The row count is worked out from the
    // array.
    static const ZObjectClassCreator classes[] = {
        {"ZDSPCompilableComponent", &ZcreateObjectOfClass<ZDSPCompilableComponent>},
        {"ZDSPActionTriggerCompilableComponent", &ZcreateObjectOfClass<ZDSPActionTriggerCompilableComponent>},
        {"ZDSPFeedbackModuleComponent", &ZcreateObjectOfClass<ZDSPFeedbackModuleComponent>},
        {"ZAWDSPModuleComponent", &ZcreateObjectOfClass<ZAWDSPModuleComponent>},
        {"ZDSPComponentEditingAttributes", &ZcreateObjectOfClass<ZDSPComponentEditingAttributes>},
        {"ZDSP3rdPartyControlList", &ZcreateObjectOfClass<ZDSP3rdPartyControlList>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}

// ---------------------------------------------------------------- values

int ZDSPModuleComponent::zgetCoefficientCount() const
{
    juce::var coefficients;
    // No current values, or none stored under this key, counts as no coefficients.
    if (currentValues == nullptr || !currentValues->ZgetValue(0, 255, 0, 6, coefficients))
        return 0;
    // The pointer is null when the stored value is not binary data, which also gives 0.
    const juce::MemoryBlock* block = coefficients.getBinaryData();
    // Each coefficient takes four bytes: a block of 4096 bytes holds 1024, and an incomplete one
    // at the end is not counted.
    return block != nullptr ? (int) (block->getSize() / 4) : 0;
}

bool ZDSPModuleComponent::ZapplyParamCopyBuffer(ZModuleParamCopyBuffer& buffer)
{
    auto* dsp = ZgetDSPModuleDefinition();
    // All comparisons come before the first change, so a refusal leaves the module untouched. As
    // auxCount follows the band count, a copy from the same definition with 5 bands is refused by
    // a module with 10.
    if (dsp == nullptr || buffer.moduleDefinitionName != dsp->name || buffer.numInputGroups != numInputGroups ||
        buffer.numOutputGroups != numOutputGroups || buffer.auxCount != auxCount)
        return false;
    if (currentValues != nullptr)
        buffer.ZapplyPreset(currentValues.get());
    // Sent after the preset is in place, so that whoever is told reads the new values.
    znotifyValueUpdated(0, true);
    ZpropagateParentModifiedState(true);
    return true;
}
