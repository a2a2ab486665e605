#pragma once
// The connectivity component of a card-based device: its points are those of its master
// card, up to 24 slot cards and three option cards (Dante, network logic, network control).
#include "objects/ZConnectivityComponent.h"
#include "objects/ZDeviceIOCard.h"
#include "definitions/ZDefinitionTypes.h"

#include <array>
#include <functional>

class ZCardBasedDeviceDefinition;
class ZIOBoardDefinition;

class ZCardConnectivityComponent : public ZConnectivityComponent
{
public:
    static constexpr int C_numSlots = 24;
    // Points a card-based device may have per side over all its cards.
    static constexpr int C_maxDevicePointsPerSide = 256;

    ZCardConnectivityComponent();
    ~ZCardConnectivityComponent() override;

    // Resets the card configuration and creates the cards the device definition fixes.
    void ZobjectInitialize() override;
    // Copies the cards first, then the connectivity state (which rebuilds the points).
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZloadXML(juce::XmlElement* element) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // The master card counts and the card entries are recorded by the step that takes them.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;
    // Whether the entry is one of the card choices and option counts (the entries
    // ZloadIOCardConfigPropertyAttributes offers).
    static bool ZisCardConfigEntry(ZorvanPropertyID id);
    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                   unsigned int& handle) override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    // What a recorded step changed in the cards and points, for its undo.
    struct ZCardRecord;
    // Rebuilds both point lists from the cards, taking over the old points that still match.
    // The points taken out are freed.
    bool ZreConstructIOPointsFromDefinition() final;
    // The same rebuild; in a recorded step `record` (handed to the step by ZrunRecordedStep) keeps
    // the points it takes out, else none. A subclass that rebuilds more overrides this and calls
    // its base's version.
    virtual bool ZrebuildPoints(ZCardRecord* record);
    // Runs an edit's step that may replace cards and rebuild the points: while the holding design
    // records in a group, the cards it takes out (kept whole), the card rows, the master card's
    // counts, the block's geometry, the points it takes out (kept whole) and adds and the labels
    // and slots of the points it keeps join that group, so undo puts them back (the wires on
    // removed points are recorded as they are cut). The step is handed the record (none outside a
    // recording group; the outer one in a step run inside another) to pass to what it calls.
    bool ZrunRecordedStep(const std::function<bool(ZCardRecord*)>& step);

    // The component's sampling rate; 48 kHz here.
    virtual ZorvanDSPSamplingRate ZgetComponentSamplingRate();

    // The definition is card-configurable and a slot holds a card object.
    bool ZhasOptionCardDefined() const;

    // Replaces the master card by the custom master card (600000) with the given counts
    // (arrays of 12 by card type). Counts that are negative or take a side of the device
    // above 256 are refused with an ERROR line, and nothing changes.
    void ZsetCustomMasterCardConfig(const int* inputs, const int* inOuts, const int* outputs);
    // Whether the card chosen (by display text) for a slot keeps the device within its analog caps;
    // on refusal `message` explains it.
    bool ZvalidateCardSlotChange(int slot, const juce::String& chosenText, juce::String& message);
    // Puts a new card of the I/O board with this module ID into the slot (0 to 23), or empties
    // the slot when the ID names no board; rebuilds the points and runs the slot-changed hook.
    void ZsetSlotCardFromModuleID(int slotIndex, ZorvanObjectID cardModuleID);
    // Makes the board with this ID the Dante option card, or removes it for any other ID.
    void ZupdateDanteSlotFromCardID(ZorvanObjectID cardID);
    // Removes the slot cards (and replaces or removes the Dante card) the rate does not support.
    void ZremoveReplaceInvalidIOCardConfig(ZorvanDSPSamplingRate rate);
    // What a change to this rate must ask before the cards it does not support are replaced:
    // the cards listed (or the Dante card's change), without the closing question; empty when
    // every card supports the rate or the device has no card-based definition.
    juce::String ZgetRateChangeCardText(ZorvanDSPSamplingRate rate) const;

    // True when the device stays within 256 points per side after the master card's count of
    // `type` in `direction` becomes `newCount`.
    bool ZvalidatePointSizeChangedForComponent(ZorvanIOCardAvailableType type, ZorvanIOBehavior direction,
                                               int newCount);
    // Offers properties 114-137, 162 and 184-186.
    void ZloadIOCardConfigPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop);
    // Applies one of those properties; true when applied.
    bool ZupdateIOCardConfigPropertyAttributes(ZorvanPropertyID id, juce::var& value);

    // The device definition when it is one of a card-based device, or none.
    const ZCardBasedDeviceDefinition* ZgetCardDefinition() const;
    // Points the last rebuilding produced of an IO type (0-20) in a direction (0-2).
    int ZgetPointCountByType(int ioType, int direction) const;

    bool isDanteDevice = false;
    juce::uint32 danteNumPoints = 0;          // DANTE_NUM_PTS
    juce::uint32 networkLogicNumPoints = 0;   // NET_LOGIC_NUM_PTS
    juce::uint32 networkControlNumPoints = 0; // NET_CONTROL_NUM_PTS
    std::unique_ptr<ZDeviceIOCard> masterCard;
    juce::String danteOptionName;
    std::unique_ptr<ZDeviceIOCard> danteOptionCard;
    juce::String networkLogicOptionName;
    std::unique_ptr<ZDeviceIOCard> networkLogicOptionCard;
    juce::String networkControlOptionName;
    std::unique_ptr<ZDeviceIOCard> networkControlOptionCard;
    std::array<juce::String, C_numSlots> slotCardNames;
    std::array<std::unique_ptr<ZDeviceIOCard>, C_numSlots> slotCards;
    std::array<std::array<int, Z_IO_BEHAVIOR_MAX>, Z_IO_TYPE_MAX> pointCountByType{};
    int danteMinPoints = 0, danteMaxPoints = 0;
    int networkLogicMinPoints = 0, networkLogicMaxPoints = 0;
    int networkControlMinPoints = 0, networkControlMaxPoints = 0;

    static const juce::String C_cardNameTag;                // "CARD_NAME_"
    static const juce::String C_danteOptionNameTag;         // "DANTE_OPTION_NAME"
    static const juce::String C_danteNumPointsTag;          // "DANTE_NUM_PTS"
    static const juce::String C_networkLogicNumPointsTag;   // "NET_LOGIC_NUM_PTS"
    static const juce::String C_networkControlNumPointsTag; // "NET_CONTROL_NUM_PTS"

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    // Hooks after a card changed; empty here. Slot numbers count from 1.
    virtual void zpostCardSlotChangedAction(unsigned int slotNumber, ZorvanObjectID cardModuleID, int numPoints);
    virtual void zpostDanteCardSlotChangedAction(ZorvanObjectID cardModuleID, int numPoints);
    virtual void zpostNetworkLogicCardSlotChangedAction(ZorvanObjectID cardModuleID, int numPoints);
    virtual void zpostNetworkControlCardSlotChangedAction(ZorvanObjectID cardModuleID, int numPoints);
    // Builds one card's points of one card type and direction, taking over matching old points.
    virtual bool zconstructCardPoints(ZDeviceIOCard* card, juce::uint32 requested, int slotNumber,
                                      ZorvanIOCardAvailableType cardType, ZorvanIOType ioType,
                                      ZorvanIOBehavior direction, juce::OwnedArray<ZIO>& oldPoints,
                                      juce::OwnedArray<ZIO>& newPoints, int& cursor, int& newCount);

    // Creates the card objects that have a name but no object.
    void zreGenerateIOOptionCardObject();
    // A count of an option card changed: the points rebuilt (kept in `record` when there is one).
    void zupdateDanteCardConfig(ZCardRecord* record);
    void zupdateNetworkLogicConfig(ZCardRecord* record);
    void zupdateNetworkControlConfig(ZCardRecord* record);

    // A new card of the board through the object factory (card classes only), or none.
    std::unique_ptr<ZDeviceIOCard> zcreateCard(const ZIOBoardDefinition* board);
    // The I/O board definition with this name, or none.
    static const ZIOBoardDefinition* zfindBoard(const juce::String& name);
    // The sampling-rate index, 3 or more counting as 0.
    int zgetRateIndex();

private:
    void zdeleteAllCards();
    // Puts the card in the place (a slot, the master or an option card): the card taken out is
    // kept in `record`, else freed.
    void zreplaceCard(std::unique_ptr<ZDeviceIOCard>& place, std::unique_ptr<ZDeviceIOCard> card,
                      ZCardRecord* record);
    // A card's place by number: the slots 0-23, then the master, Dante, network logic and
    // network control cards; none past them.
    std::unique_ptr<ZDeviceIOCard>* zcardPlace(int number);
    int zcardPlaceNumber(const std::unique_ptr<ZDeviceIOCard>& place);
    // A point of the old list the rebuild no longer uses leaves it, disconnected: kept in
    // `record`, else freed.
    void zdropOldPoint(juce::OwnedArray<ZIO>& oldPoints, int position, bool input, ZCardRecord* record);
    void zremoveExcessPointsForType(int& cursor, juce::OwnedArray<ZIO>& oldPoints, ZorvanIOType ioType, bool input,
                                    ZCardRecord* record);
    void zreOrderIOPointsIndex();
    bool zbuildCardDirections(ZDeviceIOCard* card, juce::uint32 requested, int slotNumber,
                              ZorvanIOCardAvailableType cardType, juce::OwnedArray<ZIO>& oldInputs,
                              juce::OwnedArray<ZIO>& oldOutputs, juce::OwnedArray<ZIO>& newInputs,
                              juce::OwnedArray<ZIO>& newOutputs, int& inputCursor, int& outputCursor,
                              int& newInputCount, int& newOutputCount);
    // Input-side and output-side counts over every card, the master card left out when asked.
    void zsumCardCounts(bool includeMaster, juce::int64& inputs, juce::int64& outputs) const;
    // Brings a point count into [min, max] (unsigned comparisons); 0 without a definition.
    static void zclampOptionCount(juce::uint32& count, const ZDeviceIOCard* card);
    // Replaces `slot` (deleting its card) by `card`.
    void zsetOptionRange(ZDeviceIOCard* card, int& minimum, int& maximum);
    bool zapplyMasterCardCount(ZorvanPropertyID id, const juce::var& value);
    friend struct ZCardCountRows; // the sheet rows over the master card's counts
    void zcloneCard(ZDeviceIOCard* source, std::unique_ptr<ZDeviceIOCard>& target, bool asNewObject,
                    bool deleteWhenNone);

    // Set while a recorded step runs; read by ZrunRecordedStep only, for a step run inside it.
    ZCardRecord* stepRecord = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZCardConnectivityComponent)
};
