/*
 * Implements the option cards as one base class driven by a constant kind row, with a few
 * overrides for audio and trigger cards. Construction copies the type and buffer base from the
 * row, initialisation derives the direction from the object ID, and placing the card in a slot
 * sizes its points and names it. Slot, channel count and numbering rule then decide which I/O
 * buffers and system-module channels belong to the card. The links to system modules are borrowed
 * pointers and may be null. The last function registers these cards together with the I/O modules
 * and physical points.
 */
#include "model/modules/ZDSPPhysicalIOCardComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/modules/ZDSPPhysicalIO.h"
#include "objects/ZObjectFactory.h"

namespace
{
using Kind = ZPhysicalIOCardKind;

// Saved after the module's attributes, in this order. NameOverride is escaped like every text.
const ZField<ZDSPPhysicalIOCardComponent> c_fields[] = {
    Zfield<&ZDSPPhysicalIOCardComponent::slotNumber>("Slot", ZWhen::Always),
    Zfield<&ZDSPPhysicalIOCardComponent::pointsPerCard>("PointsPerCard", ZWhen::Always),
    Zfield<&ZDSPPhysicalIOCardComponent::nameOverride>("NameOverride", ZWhen::Always),
    Zfield<&ZDSPPhysicalIOCardComponent::typeOrder>("TypeOrder", ZWhen::Always),
    Zcopied<&ZDSPPhysicalIOCardComponent::cardIOType>(),
    Zcopied<&ZDSPPhysicalIOCardComponent::ioBufferBase>(),
    Zcopied<&ZDSPPhysicalIOCardComponent::cardTypeName>(),
    Zcopied<&ZDSPPhysicalIOCardComponent::inputCard>(),
};

// The audio card row; its three variants differ only in their names.
const Kind c_audioKind = {Z_IO_SYSTEM_AUDIO,
                          0,
                          Kind::Numbering::SlotTimesPoints,
                          Kind::Reset::AudioInput,
                          "",
                          true,
                          "",
                          "",
                          2}; // drawn by its variant

// The texts that tell the audio variants apart; they stand in for the empty name fields of
// c_audioKind.
struct AudioNames
{
    const char* slotName;
    const char* inputTypeName;
    const char* outputTypeName;
};
// Indexed directly by audioCardKind, so the rows must keep the order of AudioCardKind: 0 analog, 1
// AES/EBU, 2 USB. A new variant needs both an enum value and a row here.
const AudioNames c_audioNames[] = {
    {"Analog Audio Card S", "Analog In", "Analog Out"},
    {"AES/EBU Card S", "AES/EBU In", "AES/EBU Out"},
    {"USB Card S", "USB In", "USB Out"},
};
} // namespace

// c_fields is defined above in this same file, so it is initialised before this list is built from
// it.
const ZFieldList<ZDSPPhysicalIOCardComponent> ZDSPPhysicalIOCardComponent::C_fields("ZDSPPhysicalIOCardComponent",
                                                                                    c_fields);

// ---------------------------------------------------------------- kind table

// Drawing kinds are ZSizableComponent::ZDXFCardKind values: 3 logic or control, 4 relay output,
// 5 serial, 6 network, 7 other compilable card.
const Kind ZDSPControlPhysicalIOCardComponent::C_kind = {Z_IO_SYSTEM_CONTROL,
                                                         256,
                                                         Kind::Numbering::SlotTimesPoints,
                                                         Kind::Reset::None,
                                                         "GPIO Voltage Card S",
                                                         true,
                                                         "Control In",
                                                         "",
                                                         3};
// Shares the control card's slot numbering but starts at buffer 0. With 4 points per card, channel
// 1 in slot 2 has buffer 0 + 4 + 1 = 5, where a control card in that slot would have 256 + 4 + 1 =
// 261.
const Kind ZDSPLogicPhysicalIOCardComponent::C_kind = {
    Z_IO_SYSTEM_LOGIC, 0, Kind::Numbering::SlotTimesPoints, Kind::Reset::LogicOutput, "GPIO Card S", true, "Logic In",
    "Logic Out",       3};
// Buffers advance by four per slot but the channel offset by one: in slot 3, channel 1 has buffer
// 2 x 4 + 1 = 9, while the card's channel offset is 2.
const Kind ZDSPSerialPhysicalIOCardComponent::C_kind = {
    Z_IO_NETWORK_CONTROL, 0, Kind::Numbering::Serial, Kind::Reset::None, "Serial", false, "Serial In", "Serial Out", 5};
// Buffers advance by four per slot whatever pointsPerCard says: channel 2 in slot 3 has buffer 2 x
// 4 + 2 = 10. The channel offset still uses pointsPerCard. The input name is empty because the row
// describes an output card.
const Kind ZDSPRelayPhysicalOutputCardComponent::C_kind = {
    Z_IO_SYSTEM_LOGIC, 0, Kind::Numbering::SlotTimesFour, Kind::Reset::None, "Relay Card S", true, "", "Relay Out", 4};
// Fixed numbering ignores the slot: channel 5 has buffer 64 + 5 = 69 wherever the card sits.
const Kind ZDSPNetworkPhysicalIOCardComponent::C_kind = {Z_IO_NETWORK_AUDIO, 64,           Kind::Numbering::Fixed,
                                                         Kind::Reset::None,  "Dante Card", false,
                                                         "Dante In",         "Dante Out",  6};
// Has the same base of 64 as the Dante card; the two are told apart by cardIOType, not by buffer
// number.
const Kind ZDSPNetworkLogicPhysicalIOCardComponent::C_kind = {
    Z_IO_NETWORK_LOGIC,  64, Kind::Numbering::Fixed, Kind::Reset::None, "Network Logic", false, "Network Logic In",
    "Network Logic Out", 6};
const Kind ZDSPNetworkControlPhysicalIOCardComponent::C_kind = {Z_IO_NETWORK_CONTROL,
                                                                320,
                                                                Kind::Numbering::Fixed,
                                                                Kind::Reset::None,
                                                                "Network Voltage",
                                                                false,
                                                                "Network Control In",
                                                                "Network Control Out",
                                                                6};
// With base 128 and at most C_maxTriggers = 64 triggers, the buffers run from 128 to 191.
const Kind ZDSPTriggerActionIOCardComponent::C_kind = {
    Z_IO_SYSTEM_LOGIC, 128, Kind::Numbering::Fixed, Kind::Reset::TriggerOutput, "Action Trigger Module", false, "",
    "Trigger Action",  7};

// Passes the address of the class's own static row, which outlives the cards that point to it. The
// audio card is not built this way, since its row is the file-local c_audioKind.
#define Z_PHYSICAL_IO_CARD_KIND_BODIES(CardClass)                                                                      \
    CardClass::CardClass() : ZDSPPhysicalIOCardComponent(&C_kind) {}                                                   \
    CardClass::~CardClass() = default;

Z_PHYSICAL_IO_CARD_KIND_BODIES(ZDSPControlPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND_BODIES(ZDSPLogicPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND_BODIES(ZDSPSerialPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND_BODIES(ZDSPRelayPhysicalOutputCardComponent)
Z_PHYSICAL_IO_CARD_KIND_BODIES(ZDSPNetworkPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND_BODIES(ZDSPNetworkLogicPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND_BODIES(ZDSPNetworkControlPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND_BODIES(ZDSPTriggerActionIOCardComponent)

#undef Z_PHYSICAL_IO_CARD_KIND_BODIES

// ---------------------------------------------------------------- the card base

ZDSPPhysicalIOCardComponent::ZDSPPhysicalIOCardComponent(const ZPhysicalIOCardKind* cardKind) : kind(cardKind)
{
    // A card without a row keeps the default type and a buffer base of 0; the methods below test
    // for that case before they read the row.
    if (kind != nullptr)
    {
        cardIOType = kind->cardIOType;
        ioBufferBase = kind->ioBufferBase;
    }
}

ZDSPPhysicalIOCardComponent::~ZDSPPhysicalIOCardComponent() = default;

// Input cards have odd IDs, but not every odd ID in the range is one: 65517 and 65519 answer
// false, so a parity test could not replace the list. An ID not listed counts as an output card.
bool ZDSPPhysicalIOCardComponent::ZisInputCardObjectID(int id)
{
    switch (id)
    {
    case 65507:
    case 65509:
    case 65511:
    case 65513:
    case 65515:
    case 65521:
    case 65523:
    case 65525:
    case 65527:
        return true;
    default:
        return false;
    }
}

void ZDSPPhysicalIOCardComponent::ZobjectInitialize()
{
    ZDSPModuleComponent::ZobjectInitialize();
    // The direction comes from objectID, so the ID must be set before initialisation. It decides
    // which point list ZgetChannelPoints answers and which resets apply, so it must be known
    // before either is used.
    inputCard = ZisInputCardObjectID(objectID);
    if (kind != nullptr)
        cardTypeName = inputCard ? kind->inputTypeName : kind->outputTypeName;
}

void ZDSPPhysicalIOCardComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZFieldLevel::ZobjectClone(target, asNewObject);
    if (auto* other = dynamic_cast<ZDSPPhysicalIOCardComponent*>(target))
    {
        // With null links, a reset on the copy touches no module until its own schematic links it.
        // Kept links would let the copy change settings in the modules of the source's schematic.
        other->hardwareModule = nullptr;
        other->systemModule = nullptr;
        other->cpuModule = nullptr;
    }
}

bool ZDSPPhysicalIOCardComponent::ZallowDelete()
{
    return false;
}

bool ZDSPPhysicalIOCardComponent::ZallowCopy()
{
    return false;
}

juce::uint16 ZDSPPhysicalIOCardComponent::ZgetKindIOBufferBase() const
{
    return kind != nullptr ? kind->ioBufferBase : 0;
}

// A numbered kind gets the slot appended, so a logic card in slot 3 becomes "GPIO Card S3"; an
// unnumbered one such as "Dante Card" keeps its plain name in any slot.
juce::String ZDSPPhysicalIOCardComponent::zgetSlotName() const
{
    if (kind == nullptr)
        return {};
    return kind->slotNumbered ? kind->slotName + juce::String(slotNumber) : juce::String(kind->slotName);
}

void ZDSPPhysicalIOCardComponent::ZsetCardSlotNumber(unsigned int slot, unsigned int points, ZPointRecord* record)
{
    ZASSERT_MODEL_THREAD();
    // Slot, point count and group count are stored before the rebuild, because the rebuild is
    // virtual and the trigger card's version reads numInputGroups. Placing the card again with the
    // same count keeps its existing points and only renames it.
    slotNumber = slot;
    if (points != pointsPerCard)
    {
        pointsPerCard = points;
        // The count is unsigned and the group count a signed int, so it is capped at the largest
        // int; a huge value would otherwise turn negative.
        numInputGroups = (int) juce::jmin(points, (unsigned int) std::numeric_limits<int>::max());
        ZrebuildPoints(record);
    }
    if (kind != nullptr)
        ZsetName(zgetSlotName());
}

int ZDSPPhysicalIOCardComponent::ZgetModuleChannelOffset()
{
    // A card outside every slot (none read from its file) has no channels of the processor.
    if (slotNumber == 0)
        return 0;
    // Slot 0 has already returned, so this unsigned subtraction cannot wrap.
    const juce::uint32 before = slotNumber - 1;
    if (kind != nullptr && kind->numbering == Kind::Numbering::Fixed)
        return 0;
    if (kind != nullptr && kind->numbering == Kind::Numbering::Serial)
        return (int) before;
    // Used by both slot-width numberings and by a card without a row. Slot 3 with 4 points per
    // card starts at channel 2 x 4 = 8.
    return (int) (before * pointsPerCard);
}

bool ZDSPPhysicalIOCardComponent::ZisPhysicalIOCard() const
{
    return true;
}

juce::uint16 ZDSPPhysicalIOCardComponent::ZgetIOBufferForPhysicalPoint(int index)
{
    if (kind == nullptr)
    {
        // Without a row there is no numbering rule to apply, so the answer is C_noBuffer, which
        // callers must tell apart from a real buffer number.
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPPhysicalIOCardComponent::ZgetIOBufferForPhysicalPoint: Not handled by child. "
                                  "Error!");
        return C_noBuffer;
    }
    // The index comes from a wire read from a file: only the card's own channels have buffers,
    // and a card placed in no slot has none.
    const auto& channels = ZgetChannelPoints();
    const bool perSlot = kind->numbering != Kind::Numbering::Fixed;
    // The width doubles as the index limit for slotted cards: an index at or past it would give a
    // buffer belonging to the next slot. Relay and serial cards therefore answer only for channels
    // 0 to 3, even if they have more points.
    const juce::uint32 slotWidth = kind->numbering == Kind::Numbering::SlotTimesPoints ? pointsPerCard : 4u;
    // The range test comes first because getUnchecked does no checking of its own, and because it
    // rules out negative values before index is cast to unsigned.
    if (!juce::isPositiveAndBelow(index, channels.size()) || channels.getUnchecked(index) == nullptr ||
        (perSlot && (slotNumber == 0 || (juce::uint32) index >= slotWidth)))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPPhysicalIOCardComponent::ZgetIOBufferForPhysicalPoint: No channel of card " +
                                      name + " at index:" + juce::String(index));
        return C_noBuffer;
    }
    const juce::uint32 first = perSlot ? (slotNumber - 1) * slotWidth : 0u;
    // The base is the card's ioBufferBase field, not the row's value, so the field must be up to
    // date before buffers are asked for. A control card with base 256 and 4 points gives 256 + 4 +
    // 1 = 261 for channel 1 in slot 2.
    return (juce::uint16)((juce::uint32) ioBufferBase + first + (juce::uint32) index);
}

// A null module is skipped, so callers can pass a link that was not made. Channels are handed over
// as 8-bit numbers, which covers 0 to 255.
void ZDSPPhysicalIOCardComponent::zresetChannels(ZCompilableComponent* module, juce::uint32 first, juce::uint32 count)
{
    if (module == nullptr)
        return;
    for (juce::uint32 i = 0; i < count; ++i)
        module->ZresetNoPresetValueParamToModule((juce::uint8)(first + i));
}

void ZDSPPhysicalIOCardComponent::ZresetSystemModuleParameters()
{
    ZASSERT_MODEL_THREAD();
    if (kind == nullptr)
        return;
    // A negative group count becomes 0, so the cast to unsigned cannot turn it into a huge loop
    // count.
    const juce::uint32 groups = (juce::uint32) juce::jmax(0, numInputGroups);
    switch (kind->reset)
    {
    case Kind::Reset::None:
        return;
    case Kind::Reset::TriggerOutput:
        // The trigger card is handled before the slot and group tests below, because its triggers
        // are numbered from 0 whatever slot it is in. The full range of 64 is reset, not just the
        // triggers in use.
        if (!inputCard)
            zresetChannels(cpuModule, 0, ZDSPTriggerActionIOCardComponent::C_maxTriggers);
        return;
    case Kind::Reset::AudioInput:
    case Kind::Reset::LogicOutput:
        break;
    }
    // The channels a slotted card owns start at its channel offset; a card in no slot owns none.
    if (groups == 0 || slotNumber == 0)
        return;
    // The slot is at least 1 here, so nothing wraps. Slot 3 with 4 points and 4 groups resets
    // channels 8 to 11.
    const juce::uint32 first = (slotNumber - 1) * pointsPerCard;
    if (kind->reset == Kind::Reset::LogicOutput)
    {
        if (!inputCard)
            zresetChannels(hardwareModule, first, groups);
        return;
    }
    if (!inputCard)
        return;
    for (juce::uint32 i = 0; i < groups; ++i)
    {
        // An audio input channel has settings in two modules under the same number. Each link is
        // tested on its own inside zresetChannels, so one missing module does not stop the other
        // from being reset.
        zresetChannels(hardwareModule, first + i, 1);
        zresetChannels(systemModule, first + i, 1);
    }
}

void ZDSPPhysicalIOCardComponent::ZsetInputPointLabel(int index, juce::String& label)
{
    ZsetModulePointLabel(*this, inputPoints, index, label);
}

void ZDSPPhysicalIOCardComponent::ZsetOutputPointLabel(int index, juce::String& label)
{
    ZsetModulePointLabel(*this, outputPoints, index, label);
}

bool ZDSPPhysicalIOCardComponent::ZtriggerConnectivityComponentCheckLabelName(bool flag, ZComponent* askingPoint,
                                                                              ZComponent* initiator,
                                                                              juce::String& label,
                                                                              juce::String& message)
{
    // Dante output channels: the input points of a Dante card, compared among their own kind.
    auto* point = dynamic_cast<ZIO*>(askingPoint);
    // The Dante rule applies only to input-side points of a network audio card. A refusal ends the
    // check here; a label that passes still has to satisfy the module's general check.
    if (point != nullptr && cardIOType == Z_IO_NETWORK_AUDIO && point->ioBehavior == Z_IO_INPUT &&
        !ZcheckDanteOutputLabel(inputPoints, *point, point->ioType, label, message))
        return false;
    return ZDSPModuleComponent::ZtriggerConnectivityComponentCheckLabelName(flag, initiator, askingPoint, label,
                                                                            message);
}

bool ZDSPPhysicalIOCardComponent::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool,
                                                                                         ZComponent* pointComponent,
                                                                                         ZComponent*,
                                                                                         juce::String& label)
{
    // From here on the answer is true on every path: a point in no list of this card, or a card
    // whose container is no ZComponent, just means that nothing is passed to the device.
    const auto* list = ZgetPointSideList(*this, pointComponent);
    if (list == nullptr)
        return true;
    auto* point = static_cast<ZIO*>(pointComponent);
    // The point's place among the channels of its kind on this card.
    int ordinal = 0;
    bool found = false;
    for (auto* entry : *list)
    {
        if (entry == point)
        {
            found = true;
            break;
        }
        // Only points of the same behaviour and type raise the ordinal, so empty entries and
        // points of other kinds leave no gaps in the device's numbering.
        if (entry != nullptr && entry->ioBehavior == point->ioBehavior && entry->ioType == point->ioType)
            ++ordinal;
    }
    auto* parent = dynamic_cast<ZComponent*>(container);
    if (!found || parent == nullptr)
        return true;
    // Cards of the same kind and direction are numbered one after another by typeOrder. With 4
    // points per card and typeOrder 2, the third channel (ordinal 2) becomes 4 x 2 + 2 = 10. This
    // relies on those cards having equal point counts.
    const juce::uint32 number = pointsPerCard * typeOrder + (juce::uint32) ordinal;
    ZpassLabelToDevice(*parent, *point, (int) number, cardIOType, label);
    return true;
}

int ZDSPPhysicalIOCardComponent::zgetDXFCardKind() const
{
    return kind != nullptr ? kind->dxfKind : (int) Z_DXF_CARD_OTHER;
}

bool ZDSPPhysicalIOCardComponent::zprintDXFBlock(juce::OutputStream* stream, juce::Point<int> position,
                                                 unsigned int& handle)
{
    // Asked through the virtual method, so an audio card is coloured by its variant and not by the
    // placeholder kind in its row.
    const int dxfKind = zgetDXFCardKind();
    auto* moduleDefinition = ZgetDSPModuleDefinition();
    // A module without a definition is drawn with its label unshifted.
    const bool labelShifted = moduleDefinition != nullptr && !moduleDefinition->isSignalSource;
    const unsigned int fill = ZgetDXFCardColour((int) slotNumber, (ZDXFCardKind) dxfKind, inputCard);
    return zprintDXFCardBlock(stream, position, handle, fill, (int) slotNumber, labelShifted);
}

// ---------------------------------------------------------------- audio cards

ZDSPAudioPhysicalIOCardComponent::ZDSPAudioPhysicalIOCardComponent() : ZDSPPhysicalIOCardComponent(&c_audioKind) {}

ZDSPAudioPhysicalIOCardComponent::~ZDSPAudioPhysicalIOCardComponent() = default;

void ZDSPAudioPhysicalIOCardComponent::ZobjectInitialize()
{
    // The base must run first: it sets inputCard, which picks the name below, and it writes the
    // row's empty type name, which would otherwise overwrite the variant's.
    ZDSPPhysicalIOCardComponent::ZobjectInitialize();
    // Clearing the lowest bit gives the input and output card of a variant the same base. 65513
    // and 65512 both give 65512, a USB card, and only the odd one is an input card. Any ID outside
    // the two tested pairs falls back to analog, which also keeps the index into c_audioNames in
    // range.
    const int base = objectID & ~1;
    audioCardKind = base == 65512 ? Z_AUDIO_CARD_USB : (base == 65514 ? Z_AUDIO_CARD_AES_EBU : Z_AUDIO_CARD_ANALOG);
    const AudioNames& names = c_audioNames[audioCardKind];
    cardTypeName = inputCard ? names.inputTypeName : names.outputTypeName;
}

int ZDSPAudioPhysicalIOCardComponent::zgetDXFCardKind() const
{
    return audioCardKind == Z_AUDIO_CARD_USB       ? (int) Z_DXF_CARD_AUDIO_USB
           : audioCardKind == Z_AUDIO_CARD_AES_EBU ? (int) Z_DXF_CARD_AUDIO_AES
                                                   : (int) Z_DXF_CARD_AUDIO_OTHER;
}

juce::String ZDSPAudioPhysicalIOCardComponent::zgetSlotName() const
{
    // Built from the variant's own text, so a USB card in slot 2 is named "USB Card S2". It relies
    // on audioCardKind, so the card must be initialised before it is placed in a slot.
    return c_audioNames[audioCardKind].slotName + juce::String(slotNumber);
}

// ---------------------------------------------------------------- the trigger-action card

bool ZDSPTriggerActionIOCardComponent::ZtriggerConnectivityComponentCheckLabelName(bool, ZComponent*, ZComponent*,
                                                                                   juce::String&, juce::String&)
{
    // Answers without calling the base class, so empty and duplicate labels are accepted.
    return true;
}

bool ZDSPTriggerActionIOCardComponent::ZtriggerConnectivityComponentPostLabelChangeProcessing(bool, ZComponent*,
                                                                                              ZComponent*,
                                                                                              juce::String&)
{
    // Skips the base class's step that would send the label to the device.
    return true;
}

bool ZDSPTriggerActionIOCardComponent::ZrebuildPoints(ZPointRecord* record)
{
    // If the base rebuild fails, the trigger settings are left as they were.
    if (!ZDSPPhysicalIOCardComponent::ZrebuildPoints(record))
        return false;
    if (!inputCard && cpuModule != nullptr)
    {
        // The limit keeps both the start and the remaining count within 0 to 64. With 10 groups,
        // triggers 10 to 63 are reset (54 of them); with 64 or more, the count is 0 and nothing is
        // reset.
        const int first = juce::jlimit(0, (int) C_maxTriggers, numInputGroups);
        zresetChannels(cpuModule, (juce::uint32) first, (juce::uint32)(C_maxTriggers - first));
    }
    return true;
}

// ---------------------------------------------------------------- registration

bool ZregisterIOModuleObjects()
{
    // A new concrete card or point class needs a row here; the count passed below is worked out
    // from the array, so it follows by itself. The two common bases have no row, as their
    // constructors are protected and they are not created on their own.
    static const ZObjectClassCreator classes[] = {
        {"ZDSPAudioIOModuleComponent", &ZcreateObjectOfClass<ZDSPAudioIOModuleComponent>},
        {"ZDSPLogicIOModuleComponent", &ZcreateObjectOfClass<ZDSPLogicIOModuleComponent>},
        {"ZDSPControlIOModuleComponent", &ZcreateObjectOfClass<ZDSPControlIOModuleComponent>},
        {"ZDSPNetworkIOModuleComponent", &ZcreateObjectOfClass<ZDSPNetworkIOModuleComponent>},
        {"ZDSPAudioPhysicalIOCardComponent", &ZcreateObjectOfClass<ZDSPAudioPhysicalIOCardComponent>},
        {"ZDSPControlPhysicalIOCardComponent", &ZcreateObjectOfClass<ZDSPControlPhysicalIOCardComponent>},
        {"ZDSPLogicPhysicalIOCardComponent", &ZcreateObjectOfClass<ZDSPLogicPhysicalIOCardComponent>},
        {"ZDSPSerialPhysicalIOCardComponent", &ZcreateObjectOfClass<ZDSPSerialPhysicalIOCardComponent>},
        {"ZDSPRelayPhysicalOutputCardComponent", &ZcreateObjectOfClass<ZDSPRelayPhysicalOutputCardComponent>},
        {"ZDSPNetworkPhysicalIOCardComponent", &ZcreateObjectOfClass<ZDSPNetworkPhysicalIOCardComponent>},
        {"ZDSPNetworkLogicPhysicalIOCardComponent", &ZcreateObjectOfClass<ZDSPNetworkLogicPhysicalIOCardComponent>},
        {"ZDSPNetworkControlPhysicalIOCardComponent", &ZcreateObjectOfClass<ZDSPNetworkControlPhysicalIOCardComponent>},
        {"ZDSPTriggerActionIOCardComponent", &ZcreateObjectOfClass<ZDSPTriggerActionIOCardComponent>},
        {"ZDSPPhysicalAudioIO", &ZcreateObjectOfClass<ZDSPPhysicalAudioIO>},
        {"ZDSPPhysicalLogicIO", &ZcreateObjectOfClass<ZDSPPhysicalLogicIO>},
        {"ZDSPPhysicalControlIO", &ZcreateObjectOfClass<ZDSPPhysicalControlIO>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
