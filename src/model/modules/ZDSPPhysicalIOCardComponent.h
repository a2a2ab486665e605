#pragma once
// The option cards of a Tolmar-family processor's slots, as modules of its DSP schematic: each
// card's points are its physical channels. A card answers the processor's I/O buffer of each
// channel, passes its channel labels to the device and, when it leaves its slot, puts the
// per-channel settings it owns in the schematic's system modules back to their defaults.
#include "model/modules/ZDSPModuleComponent.h"

// What sets one card kind apart.
struct ZPhysicalIOCardKind
{
    // How a channel's buffer and the card's first channel number follow from its slot.
    enum class Numbering
    {
        SlotTimesPoints, // base + (slot - 1) x points + i; offset (slot - 1) x points
        SlotTimesFour,   // base + (slot - 1) x 4 + i; offset (slot - 1) x points
        Serial,          // base + (slot - 1) x 4 + i; offset slot - 1
        Fixed            // base + i; offset 0
    };
    // Which system-module settings go back to their defaults when the card leaves.
    enum class Reset
    {
        None,
        AudioInput,   // hardware and system module channels of an input card
        LogicOutput,  // hardware module channels of an output card
        TriggerOutput // CPU module triggers 0 to 63
    };

    ZorvanIOType cardIOType;
    juce::uint16 ioBufferBase;
    Numbering numbering;
    Reset reset;
    const char* slotName; // the card's name; the slot number follows when slotNumbered
    bool slotNumbered;
    const char* inputTypeName;  // cardTypeName of the input card
    const char* outputTypeName; // cardTypeName of the output card
    int dxfKind;                // ZSizableComponent's card kind for drawings
};

class ZDSPPhysicalIOCardComponent : public ZFieldLevel<ZDSPPhysicalIOCardComponent, ZDSPModuleComponent>
{
public:
    static constexpr juce::uint16 C_noBuffer = 0xFFFF;

    ~ZDSPPhysicalIOCardComponent() override;

    // Slot, PointsPerCard, NameOverride and TypeOrder after the module's attributes; a clone takes
    // the card's type, direction, type name and buffer base too.
    static const ZFieldList<ZDSPPhysicalIOCardComponent> C_fields;

    void ZobjectInitialize() override;
    // The fields; the target's links to system modules are cleared (its schematic links its own).
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZallowDelete() override;
    bool ZallowCopy() override;
    // An empty label (or a duplicate) of a Dante output channel is refused.
    bool ZtriggerConnectivityComponentCheckLabelName(bool flag, ZComponent* askingPoint, ZComponent* initiator,
                                                     juce::String& label, juce::String& message) override;
    // Passes a channel's new label to the device, numbered among the device's channels of the card type.
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool flag, ZComponent* point, ZComponent* initiator,
                                                                juce::String& label) override;
    int ZgetModuleChannelOffset() override;

    // Places the card in a slot with this many channels (rebuilding its points when the count
    // changes, in a recorded step into `record`) and names it after the slot.
    virtual void ZsetCardSlotNumber(unsigned int slot, unsigned int points, ZPointRecord* record);
    void ZsetCardSlotNumber(unsigned int slot, unsigned int points) { ZsetCardSlotNumber(slot, points, nullptr); }
    // Puts the per-channel settings the card owns in the system modules back to their defaults.
    virtual void ZresetSystemModuleParameters();
    // The processor's I/O buffer of the card's channel `index`; 0xFFFF for a channel the card
    // does not have.
    juce::uint16 ZgetIOBufferForPhysicalPoint(int index) override;
    bool ZisPhysicalIOCard() const override;

    // Relabel one channel from the device side (blank labels clear); an index outside the list
    // or without a point changes nothing.
    void ZsetInputPointLabel(int index, juce::String& label);
    void ZsetOutputPointLabel(int index, juce::String& label);

    // The buffer base the schematic stores for the card before a validation or compile.
    juce::uint16 ZgetKindIOBufferBase() const;
    // The points that are the card's channels: outputs of an input card, inputs of an output card.
    const juce::OwnedArray<ZIO>& ZgetChannelPoints() const { return inputCard ? outputPoints : inputPoints; }

    ZorvanIOType cardIOType = Z_IO_LOCAL_AUDIO;
    juce::uint32 slotNumber = 0;    // Slot, from 1
    juce::uint16 ioBufferBase = 0;  // stored by the schematic before each validation and compile
    juce::uint32 typeOrder = 0;     // TypeOrder: place among the cards of its kind and direction
    juce::uint32 pointsPerCard = 0; // PointsPerCard
    juce::String cardTypeName;
    juce::String nameOverride; // NameOverride
    bool inputCard = false;
    ZCompilableComponent* hardwareModule = nullptr; // the schematic's, not owned
    ZCompilableComponent* systemModule = nullptr;   // the schematic's, not owned
    ZCompilableComponent* cpuModule = nullptr;      // the schematic's, not owned

    // The object IDs of input cards.
    static bool ZisInputCardObjectID(int objectID);

protected:
    explicit ZDSPPhysicalIOCardComponent(const ZPhysicalIOCardKind* kind);

    // The card's name for a slot.
    virtual juce::String zgetSlotName() const;
    // ZSizableComponent's card kind for drawings.
    virtual int zgetDXFCardKind() const;
    bool zprintDXFBlock(juce::OutputStream* stream, juce::Point<int> position, unsigned int& handle) override;
    // Resets channels first .. first + count - 1 of a module.
    static void zresetChannels(ZCompilableComponent* module, juce::uint32 first, juce::uint32 count);

    const ZPhysicalIOCardKind* const kind; // none for the base class

private:
    JUCE_DECLARE_NON_COPYABLE(ZDSPPhysicalIOCardComponent)
};

// Analog, AES/EBU and USB audio cards.
class ZDSPAudioPhysicalIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    enum AudioCardKind : int
    {
        Z_AUDIO_CARD_ANALOG = 0,
        Z_AUDIO_CARD_AES_EBU = 1,
        Z_AUDIO_CARD_USB = 2
    };

    ZDSPAudioPhysicalIOCardComponent();
    ~ZDSPAudioPhysicalIOCardComponent() override;

    void ZobjectInitialize() override;

    int audioCardKind = Z_AUDIO_CARD_ANALOG; // from the definition, never saved

protected:
    juce::String zgetSlotName() const override;
    int zgetDXFCardKind() const override;
};

#define Z_PHYSICAL_IO_CARD_KIND(CardClass)                                                                             \
    class CardClass : public ZDSPPhysicalIOCardComponent                                                               \
    {                                                                                                                  \
    public:                                                                                                            \
        CardClass();                                                                                                   \
        ~CardClass() override;                                                                                         \
        static const ZPhysicalIOCardKind C_kind;                                                                       \
    };

Z_PHYSICAL_IO_CARD_KIND(ZDSPControlPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND(ZDSPLogicPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND(ZDSPSerialPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND(ZDSPRelayPhysicalOutputCardComponent)
Z_PHYSICAL_IO_CARD_KIND(ZDSPNetworkPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND(ZDSPNetworkLogicPhysicalIOCardComponent)
Z_PHYSICAL_IO_CARD_KIND(ZDSPNetworkControlPhysicalIOCardComponent)

#undef Z_PHYSICAL_IO_CARD_KIND

// The card of the processor's logic trigger outputs (slot 32); its per-trigger settings live in
// the CPU module. Its labels are free and stay on the card.
class ZDSPTriggerActionIOCardComponent : public ZDSPPhysicalIOCardComponent
{
public:
    static constexpr int C_maxTriggers = 64;

    ZDSPTriggerActionIOCardComponent();
    ~ZDSPTriggerActionIOCardComponent() override;

    bool ZtriggerConnectivityComponentCheckLabelName(bool flag, ZComponent* askingPoint, ZComponent* initiator,
                                                     juce::String& label, juce::String& message) override;
    bool ZtriggerConnectivityComponentPostLabelChangeProcessing(bool flag, ZComponent* point, ZComponent* initiator,
                                                                juce::String& label) override;
    // Rebuilds the points; triggers the card no longer has go back to their defaults.
    bool ZrebuildPoints(ZPointRecord* record) override;

    static const ZPhysicalIOCardKind C_kind;
};

// Registers the I/O module, card and physical point classes with the object factory.
bool ZregisterIOModuleObjects();
