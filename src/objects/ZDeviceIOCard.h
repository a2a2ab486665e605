#pragma once
// One I/O card (board) of a card-based device: the master card, a slot card or an option
// card. It keeps, per card type, how many input, in/out and output points the card gives.
#include <juce_core/juce_core.h>

#include "objects/ZBaseObject.h"
#include "objects/ZFieldLevel.h"
#include "definitions/ZDefinitionTypes.h"

class ZIOBoardDefinition;

// The twelve card types of a card's points; ZDeviceIOCard::C_IOTypeMapping gives the
// IO type of the points of each.
enum ZorvanIOCardAvailableType : int32_t
{
    Z_CARD_AUDIO = 0,
    Z_CARD_DANTE = 1,
    Z_CARD_LOGIC = 2,
    Z_CARD_NETWORK_LOGIC = 3,
    Z_CARD_CONTROL = 4,
    Z_CARD_NETWORK_CONTROL = 5,
    Z_CARD_NETWORK = 6,
    Z_CARD_RS232 = 7,
    Z_CARD_RS485 = 8,
    Z_CARD_POT = 9,
    Z_CARD_DANTE_DETAIL = 10,
    Z_CARD_USB = 11,
    Z_CARD_TYPE_COUNT = 12
};

class ZDeviceIOCard : public ZFieldLevel<ZDeviceIOCard, ZBaseObject>
{
public:
    // Points a card may give on its input side (inputs and in/outs) and on its output side.
    static constexpr int C_maxPointsPerSide = 256;
    // Object ID of the custom master card (CARD_CUSTOM_MASTER).
    static constexpr ZorvanObjectID C_customMasterCardID = 600000;

    explicit ZDeviceIOCard(const ZIOBoardDefinition* boardDefinition = nullptr);
    ~ZDeviceIOCard() override;

    // A clone takes the definition, the counts and their totals (written by hand: run-time names).
    static const ZFieldList<ZDeviceIOCard> C_fields;

    // Counts from the board definition; totals are their sums.
    void ZobjectInitialize() override;
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // Writes the whole DEVICE_IO_CARD element.
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;

    // Set one custom count; refused (false, ERROR line) for a card without definition or of
    // fixed architecture, a negative count, or a side total above 256.
    bool ZsetCustomInputPointsForType(ZorvanIOCardAvailableType type, int count);
    bool ZsetCustomInputOutputPointsForType(ZorvanIOCardAvailableType type, int count);
    bool ZsetCustomOutputPointsForType(ZorvanIOCardAvailableType type, int count);
    // Sets all 36 counts at once (arrays of 12 by card type); refused as a whole, nothing
    // changed, for a fixed or undefined card, any negative count or a side above 256.
    bool ZsetCustomCardConfig(const int* inputs, const int* inOuts, const int* outputs);

    // The card's definition exists and is not of fixed architecture.
    bool ZisConfigurable() const;
    // Count of a card type in a direction (0 input, 1 output, 2 in/out; 0 for others).
    int ZgetPointCount(ZorvanIOCardAvailableType type, ZorvanIOBehavior direction) const;
    // The definition's label of point k of an IO type and direction, or C_emptyLabel.
    const juce::String& ZgetPointLabel(ZorvanIOType ioType, ZorvanIOBehavior direction, int point) const;
    // MIN_NUM_OF_POINTS and NUM_OF_POINTS of the definition, 0 without one.
    int ZgetMinNumOfPoints() const;
    int ZgetNumOfPoints() const;
    // CARD_MODULE_ID of the definition, 9999999 without one.
    ZorvanObjectID ZgetCardModuleID() const;
    // The definition's allowed counts and their texts, or the empty lists.
    const juce::Array<int>& ZgetPointCountList() const;
    const juce::StringArray& ZgetPointCountTextList() const;

    // An object ID of an I/O board: an ID of this class in the object ID table.
    static bool ZisCardObjectID(ZorvanObjectID id);
    // Factory creator: the context is the board definition (or none).
    static ZBaseObject* ZcreateCard(const void* context);
    // Registers the card IDs of the object ID table with the object factory.
    static bool ZregisterObjectClasses();

    static const ZorvanIOType C_IOTypeMapping[Z_CARD_TYPE_COUNT];
    static const juce::String C_emptyLabel;
    static const juce::Array<int> C_emptyIntArray;
    static const juce::StringArray C_emptyStringArray;
    static const juce::String C_elementName; // "DEVICE_IO_CARD"
    static constexpr const char* C_className = "ZDeviceIOCard";

    const ZIOBoardDefinition* definition = nullptr; // not owned
    int inputTotal = 0;                             // inputs plus in/outs over all card types
    int outputTotal = 0;                            // outputs over all card types
    int inputCounts[Z_CARD_TYPE_COUNT]{};
    int inOutCounts[Z_CARD_TYPE_COUNT]{};
    int outputCounts[Z_CARD_TYPE_COUNT]{};

private:
    bool zsetCustomCount(int* counts, int& total, ZorvanIOCardAvailableType type, int count, const char* setter,
                         const char* limitText);
    // Negative counts become 0; counts that would take a side above 256 are cut; the
    // totals become the sums. Logs what it changed under the operation's name.
    void zboundCounts(const char* operation);

    JUCE_DECLARE_NON_COPYABLE(ZDeviceIOCard)
};
