/*
 * Builds the input and output points of a device from the cards it holds: a master card, three
 * option cards and the slot cards. Card names come from the device definition or the saved
 * element, cards are created from the names, and ZrebuildPoints then lays out the points card type
 * by card type, taking over old points that still fit. Names, cards and counts must therefore be
 * in place before the points are rebuilt. A change run through ZrunRecordedStep collects the
 * replaced cards and dropped points in one record, from which undo puts them back.
 */
#include "objects/ZCardConnectivityComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"
#include "objects/ZFieldLevel.h"
#include "objects/ZIO.h"
#include "objects/ZUndoableContainer.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZCardBasedDeviceDefinition.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

// The slot index, counted from 0, is appended to this tag, so the first slot is saved as
// CARD_NAME_0.
const juce::String ZCardConnectivityComponent::C_cardNameTag{"CARD_NAME_"};
const juce::String ZCardConnectivityComponent::C_danteOptionNameTag{"DANTE_OPTION_NAME"};
const juce::String ZCardConnectivityComponent::C_danteNumPointsTag{"DANTE_NUM_PTS"};
const juce::String ZCardConnectivityComponent::C_networkLogicNumPointsTag{"NET_LOGIC_NUM_PTS"};
const juce::String ZCardConnectivityComponent::C_networkControlNumPointsTag{"NET_CONTROL_NUM_PTS"};

namespace
{
// The request made for the master card and the slot cards: it is never below a card's own count,
// so the card gives all the points it has.
const juce::uint32 noLimit = std::numeric_limits<juce::uint32>::max();

// Decimal attribute as the card readers read it: low 32 bits.
juce::uint32 readUnsigned(const juce::XmlElement& element, const juce::String& name)
{
    return (juce::uint32) ZXMLAttributes::ZwrappedDecimal(
        ZXMLAttributes::ZparseDecimal(element.getStringAttribute(name)));
}

// An option card's point count: low 32 bits; a missing attribute keeps the count the card's
// range gave before the read.
struct CountCodec : ZNumberCodec<juce::uint32>
{
    static void Zload(juce::uint32& value, ZAttributeSource e, const char* name, juce::int64)
    {
        // The test matters because ZloadXMLAttribute has already put a starting count into the
        // field; reading a missing attribute as a number would overwrite it.
        if (e.Zelement().hasAttribute(name))
            value = readUnsigned(e.Zelement(), name);
    }
};

// The point counts are written after the card names (which the definition decides); a clone
// copies every row before its cards and points are rebuilt.
const ZField<ZCardConnectivityComponent> c_fields[] = {
    Zfield<&ZCardConnectivityComponent::danteNumPoints, CountCodec>("DANTE_NUM_PTS", ZWhen::Set),
    Zfield<&ZCardConnectivityComponent::networkLogicNumPoints, CountCodec>("NET_LOGIC_NUM_PTS", ZWhen::Set),
    Zfield<&ZCardConnectivityComponent::networkControlNumPoints, CountCodec>("NET_CONTROL_NUM_PTS", ZWhen::Set),
    Zcopied<&ZCardConnectivityComponent::isDanteDevice>(),
    Zcopied<&ZCardConnectivityComponent::danteOptionName>(),
    Zcopied<&ZCardConnectivityComponent::networkLogicOptionName>(),
    Zcopied<&ZCardConnectivityComponent::networkControlOptionName>(),
    Zcopied<&ZCardConnectivityComponent::slotCardNames>(),
    Zcopied<&ZCardConnectivityComponent::pointCountByType>(),
    Zcopied<&ZCardConnectivityComponent::danteMinPoints>(),
    Zcopied<&ZCardConnectivityComponent::danteMaxPoints>(),
    Zcopied<&ZCardConnectivityComponent::networkLogicMinPoints>(),
    Zcopied<&ZCardConnectivityComponent::networkLogicMaxPoints>(),
    Zcopied<&ZCardConnectivityComponent::networkControlMinPoints>(),
    Zcopied<&ZCardConnectivityComponent::networkControlMaxPoints>(),
};
} // namespace

ZCardConnectivityComponent::ZCardConnectivityComponent() = default;

ZCardConnectivityComponent::~ZCardConnectivityComponent()
{
    zdeleteAllCards();
}

// Frees the cards in the reverse of their place order, slots from the last to the first and the
// master card at the end. Names, counts and points stay as they are, so a caller that wants an
// empty device resets those itself.
void ZCardConnectivityComponent::zdeleteAllCards()
{
    for (int s = C_numSlots - 1; s >= 0; --s)
        slotCards[(size_t) s].reset();
    networkControlOptionCard.reset();
    networkLogicOptionCard.reset();
    danteOptionCard.reset();
    masterCard.reset();
}

// Gives each card place a fixed number, which an undo record can keep instead of a pointer.
// Numbers below C_numSlots are the slots; after them come master, Dante, network logic and network
// control. For example, C_numSlots + 2 leaves other = 2 and gives the network logic place. Any
// other number gives null.
std::unique_ptr<ZDeviceIOCard>* ZCardConnectivityComponent::zcardPlace(int number)
{
    if (juce::isPositiveAndBelow(number, C_numSlots))
        return &slotCards[(size_t) number];
    std::unique_ptr<ZDeviceIOCard>* others[] = {&masterCard, &danteOptionCard, &networkLogicOptionCard,
                                                &networkControlOptionCard};
    const int other = number - C_numSlots;
    return juce::isPositiveAndBelow(other, (int) std::size(others)) ? others[other] : nullptr;
}

// The reverse of zcardPlace. It compares the address of the place, not the card in it, so an empty
// place is found too; a pointer held outside this component gives -1. The 4 has to match the
// number of places listed after the slots in zcardPlace.
int ZCardConnectivityComponent::zcardPlaceNumber(const std::unique_ptr<ZDeviceIOCard>& place)
{
    for (int n = 0; n < C_numSlots + 4; ++n)
        if (zcardPlace(n) == &place)
            return n;
    return -1;
}

// Null without a definition, and also when the definition describes no card device; callers treat
// both as a device without configurable cards.
const ZCardBasedDeviceDefinition* ZCardConnectivityComponent::ZgetCardDefinition() const
{
    return definition != nullptr ? definition->ZgetCardDevice() : nullptr;
}

ZorvanDSPSamplingRate ZCardConnectivityComponent::ZgetComponentSamplingRate()
{
    return Z_SAMPLING_RATE_48K;
}

// The sampling rate as the index that ZgetDefaultDanteCard takes, passed through the definition's
// own clamp first.
int ZCardConnectivityComponent::zgetRateIndex()
{
    return ZCardBasedDeviceDefinition::ZclampRate((int) ZgetComponentSamplingRate());
}

// An index outside the table answers 0 instead of reading past it. The counts are those added up
// by zconstructCardPoints.
int ZCardConnectivityComponent::ZgetPointCountByType(int ioType, int direction) const
{
    if (ioType < 0 || ioType >= Z_IO_TYPE_MAX || direction < 0 || direction >= Z_IO_BEHAVIOR_MAX)
        return 0;
    return pointCountByType[ioType][direction];
}

void ZCardConnectivityComponent::zpostCardSlotChangedAction(unsigned int, ZorvanObjectID, int) {}
void ZCardConnectivityComponent::zpostDanteCardSlotChangedAction(ZorvanObjectID, int) {}
void ZCardConnectivityComponent::zpostNetworkLogicCardSlotChangedAction(ZorvanObjectID, int) {}
void ZCardConnectivityComponent::zpostNetworkControlCardSlotChangedAction(ZorvanObjectID, int) {}

// Null for an empty name and also for a name whose definition is not an IO board, so callers need
// one test only.
const ZIOBoardDefinition* ZCardConnectivityComponent::zfindBoard(const juce::String& name)
{
    if (name.isEmpty())
        return nullptr;
    return dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(name));
}

// The board is handed to the factory as context and this component as container. The result is
// null for a null board, for an ID that is not an option card kind and for an object that is not a
// ZDeviceIOCard.
std::unique_ptr<ZDeviceIOCard> ZCardConnectivityComponent::zcreateCard(const ZIOBoardDefinition* board)
{
    if (board == nullptr)
        return nullptr;
    // Only card classes may come from a card name or ID.
    return ZownedAs<ZDeviceIOCard>(std::unique_ptr<ZBaseObject>(
        ZBaseObject::ZcreateObject((ZorvanObjectID) board->definitionID, this, board, Z_OBJECT_KIND_OPTION_CARD)));
}

// No card gives the range 0 to 0, and negative limits are raised to 0, so the limits can be cast
// to unsigned counts later.
void ZCardConnectivityComponent::zsetOptionRange(ZDeviceIOCard* card, int& minimum, int& maximum)
{
    minimum = card != nullptr ? juce::jmax(0, card->ZgetMinNumOfPoints()) : 0;
    maximum = card != nullptr ? juce::jmax(0, card->ZgetNumOfPoints()) : 0;
}

// Brings a stored count into the range of the card that is fitted now. With a range of 8 to 64, a
// count of 4 becomes 8, 100 becomes 64 and 20 stays. Without a card, or with a card that has no
// definition, the count becomes 0.
void ZCardConnectivityComponent::zclampOptionCount(juce::uint32& count, const ZDeviceIOCard* card)
{
    if (card == nullptr || card->definition == nullptr)
    {
        count = 0;
        return;
    }
    const auto minimum = (juce::uint32) card->ZgetMinNumOfPoints();
    const auto maximum = (juce::uint32) card->ZgetNumOfPoints();
    if (count < minimum)
        count = minimum;
    else if (count > maximum)
        count = maximum;
}

// ---------------------------------------------------------------- initialisation

void ZCardConnectivityComponent::ZobjectInitialize()
{
    // An object may be initialised again, so cards, names, counts and points of before go first;
    // the creation steps below fill empty places only.
    zdeleteAllCards();
    isDanteDevice = false;
    for (auto& slotName : slotCardNames)
        slotName = juce::String();
    danteOptionName = juce::String();
    networkLogicOptionName = juce::String();
    networkControlOptionName = juce::String();
    danteNumPoints = networkLogicNumPoints = networkControlNumPoints = 0;
    for (auto& row : pointCountByType)
        for (auto& count : row)
            count = 0;
    danteMinPoints = danteMaxPoints = 0;
    networkLogicMinPoints = networkLogicMaxPoints = 0;
    networkControlMinPoints = networkControlMaxPoints = 0;

    // Points of an earlier life are not carried into this one.
    if (!inputPoints.isEmpty() || !outputPoints.isEmpty())
        zdeleteAllPoints(true);
    ZConnectivityComponent::ZobjectInitialize();
    allowedInputTags = ZIO::C_DeviceAllowedInputIO;
    allowedOutputTags = ZIO::C_DeviceAllowedOutputIO;
    allowedInOutTags = ZIO::C_DeviceAllowedInputOutputIO;
    allowedTagCount = 11;

    // Without a card definition the object stays without cards, and only the error line tells of
    // it.
    if (const auto* device = ZgetCardDefinition())
    {
        if (device->masterCardName.isNotEmpty())
        {
            if (const auto* board = zfindBoard(device->masterCardName))
                masterCard = zcreateCard(board);
            else
                ZLogger::Zlog(ZLOG_ERROR,
                              "ZCardConnectivityComponent::ZobjectInitialize: Unknown master card definition :" +
                                  device->masterCardName);
        }
        // A device whose Dante card cannot be chosen gets the definition's default for its rate.
        // Only the name is set here; zreGenerateIOOptionCardObject at the end creates the card.
        if (!device->danteOptionAvailable)
            danteOptionName = device->ZgetDefaultDanteCard(zgetRateIndex());
        juce::String logicCard, voltageCard;
        // The definition names both network cards together, and they are created at once, so the
        // call at the end finds their places filled.
        if (device->ZgetNetworkGPIOCards(logicCard, voltageCard))
        {
            networkLogicOptionName = logicCard;
            if (const auto* board = zfindBoard(networkLogicOptionName))
                networkLogicOptionCard = zcreateCard(board);
            networkControlOptionName = voltageCard;
            if (const auto* board = zfindBoard(networkControlOptionName))
                networkControlOptionCard = zcreateCard(board);
        }
        // The loop is bounded by the definition's slot count and by the places that exist here,
        // whichever is smaller. A slot without a fixed card name stays empty.
        if (device->ioCardConfigurable)
            for (int i = 0; i < device->ioCardMax && i < C_numSlots; ++i)
            {
                const auto& cardName = device->fixedCardNames[(size_t) i];
                if (cardName.isEmpty())
                    continue;
                // The name is stored before the board is looked up, so it is kept even where no
                // definition is found for it.
                slotCardNames[(size_t) i] = cardName;
                if (const auto* board = zfindBoard(cardName))
                    slotCards[(size_t) i] = zcreateCard(board);
                else
                    ZLogger::Zlog(ZLOG_ERROR,
                                  "ZCardConnectivityComponent::ZobjectInitialize: Unknown IO card definition :" +
                                      cardName + " for IO Slot #:" + juce::String(i));
            }
    }
    else
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZCardConnectivityComponent::ZobjectInitialize: Cannot obtain Device Definition for ID :" +
                          juce::String((int) objectID));
    }
    // Creates the cards that are named but not there yet. It makes cards only; the points follow
    // in ZrebuildPoints.
    zreGenerateIOOptionCardObject();
}

// Creates a card for each name whose place is empty. A place that already holds a card is left
// alone, whatever its name says now, so a caller that changes a name has to empty or replace the
// place itself. An unknown name is logged and the other places are still filled.
void ZCardConnectivityComponent::zreGenerateIOOptionCardObject()
{
    danteMinPoints = danteMaxPoints = 0;
    networkLogicMinPoints = networkLogicMaxPoints = 0;
    networkControlMinPoints = networkControlMaxPoints = 0;

    // Holds references, so the loop below writes straight into the component's cards and ranges
    // and one piece of code serves all three options.
    struct Option
    {
        const juce::String& name;
        std::unique_ptr<ZDeviceIOCard>& card;
        int& minimum;
        int& maximum;
        const char* text;
    };
    Option options[] = {
        {danteOptionName, danteOptionCard, danteMinPoints, danteMaxPoints, "dante option card"},
        {networkLogicOptionName, networkLogicOptionCard, networkLogicMinPoints, networkLogicMaxPoints,
         "network logic option card"},
        {networkControlOptionName, networkControlOptionCard, networkControlMinPoints, networkControlMaxPoints,
         "network control option card"},
    };
    for (auto& option : options)
    {
        // Covers both an option that is not fitted and a card that was created earlier.
        if (option.name.isEmpty() || option.card != nullptr)
            continue;
        if (const auto* board = zfindBoard(option.name))
        {
            option.card = zcreateCard(board);
            // The factory can refuse the board's ID, so the range is taken only from a card that
            // was really made.
            if (option.card != nullptr)
                zsetOptionRange(option.card.get(), option.minimum, option.maximum);
        }
        else
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          juce::String("ZCardConnectivityComponent::zreGenerateIOOptionCardObject: Unknown ") +
                              option.text + " definition :" + option.name);
        }
    }
    // The slots follow the same rule as the options but have no range, as a slot card gives all
    // its points.
    for (int i = 0; i < C_numSlots; ++i)
    {
        const auto& cardName = slotCardNames[(size_t) i];
        if (cardName.isEmpty() || slotCards[(size_t) i] != nullptr)
            continue;
        if (const auto* board = zfindBoard(cardName))
            slotCards[(size_t) i] = zcreateCard(board);
        else
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZCardConnectivityComponent::zreGenerateIOOptionCardObject: Unknown IO card definition :" +
                              cardName + " for IO Slot #:" + juce::String(i));
    }
}

// Only slot cards count, those fixed by the definition included; master, Dante and network cards
// do not. A device whose slots are not configurable answers false whatever its slots hold.
bool ZCardConnectivityComponent::ZhasOptionCardDefined() const
{
    const auto* device = ZgetCardDefinition();
    if (device == nullptr || !device->ioCardConfigurable)
        return false;
    for (const auto& card : slotCards)
        if (card != nullptr)
            return true;
    return false;
}

// ---------------------------------------------------------------- rebuilding the points

bool ZCardConnectivityComponent::zconstructCardPoints(ZDeviceIOCard* card, juce::uint32 requested, int slotNumber,
                                                      ZorvanIOCardAvailableType cardType, ZorvanIOType ioType,
                                                      ZorvanIOBehavior direction, juce::OwnedArray<ZIO>& oldPoints,
                                                      juce::OwnedArray<ZIO>& newPoints, int& cursor, int& newCount)
{
    // No card, or a card type without a valid IO type, is a success that adds no points, so the
    // caller's chain of directions goes on.
    if (card == nullptr || (int) ioType < 0 || (int) ioType >= Z_IO_TYPE_MAX)
        return true;
    // A negative count from the card is taken as 0 before the cast, which would otherwise turn it
    // into a huge unsigned number.
    const int available = juce::jmax(0, card->ZgetPointCount(cardType, direction));
    juce::uint32 n = (juce::uint32) available;
    // A request can only lower the card's own count: of 16 available points a request of 8 gives 8
    // and a request of 32 gives 16. A request of 0 sets no limit.
    if (requested != 0 && requested < n)
        n = requested;
    // A side of the device never holds more than 256 points, whatever its cards say.
    const auto room = (juce::uint32) juce::jmax(0, C_maxDevicePointsPerSide - newCount);
    // With 250 points already on this side and a card that gives 16, room is 6, so n becomes 6 and
    // the other 10 are left out with an error line.
    if (n > room)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCardConnectivityComponent::zconstructCardPoints: Component number of points has "
                                  "exceed the maximum of :256");
        n = room;
    }
    // Added after the limits above, so the table does not count points that were cut off.
    if ((int) direction >= 0 && (int) direction < Z_IO_BEHAVIOR_MAX)
        pointCountByType[ioType][direction] += (int) n;
    if (n < 1)
        return true;

    const int oldCount = oldPoints.size();
    const ZorvanObjectID pointID = ZIO::C_IOTypeToObjectID[ioType];
    for (juce::uint32 k = 0; k < n; ++k)
    {
        // The label is asked for by position within the card and direction. Without one the point
        // is named after its type with a number from 1, so k = 0 gives the type name and 1.
        juce::String label = card->ZgetPointLabel(ioType, direction, (int) k);
        if (label.isEmpty())
            label = ZIO::C_IOTypeName[ioType] + " " + juce::String((juce::int64) k + 1);

        // Only the old point at the cursor is looked at. When it has another type or direction the
        // cursor stays there, a new point is made, and the old one waits for a later direction or
        // card that fits it, or is dropped in the end.
        ZIO* existing = (cursor < oldCount && cursor < oldPoints.size()) ? oldPoints.getUnchecked(cursor) : nullptr;
        if (existing != nullptr && existing->objectID == pointID && existing->ioBehavior == (int) direction)
        {
            // Taking over the same object rather than making a new one is what keeps the rest of
            // its state through a rebuild; only label and slot are renewed here. Its index follows
            // in zreOrderIOPointsIndex.
            newPoints.add(existing);
            ++newCount;
            oldPoints.set(cursor, nullptr, false); // the new list holds it now
            ++cursor;
            existing->baseLabel = label;
            existing->cardSlot = slotNumber;
            continue;
        }
        // The kind mask lets the factory make points only, and an object of another class gives
        // null here.
        auto point = ZownedAs<ZIO>(
            std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(pointID, this, nullptr, Z_OBJECT_KIND_POINT)));
        if (point == nullptr)
            continue;
        point->ioType = (int) ioType;
        point->ioBehavior = (int) direction;
        point->baseLabel = label;
        // newCount is still the number of points before this one, so it equals the position the
        // point is about to take in the new list.
        point->ZsetPointIndex(newCount);
        point->cardSlot = slotNumber;
        newPoints.add(std::move(point));
        ++newCount;
    }
    return true;
}

bool ZCardConnectivityComponent::zbuildCardDirections(
    ZDeviceIOCard* card, juce::uint32 requested, int slotNumber, ZorvanIOCardAvailableType cardType,
    juce::OwnedArray<ZIO>& oldInputs, juce::OwnedArray<ZIO>& oldOutputs, juce::OwnedArray<ZIO>& newInputs,
    juce::OwnedArray<ZIO>& newOutputs, int& inputCursor, int& outputCursor, int& newInputCount, int& newOutputCount)
{
    // Points that are both input and output are kept in the input list, after the pure inputs of
    // the same card, and share its cursor and count. Outputs have their own list. The chain stops
    // at the first direction that fails.
    const ZorvanIOType t = ZDeviceIOCard::C_IOTypeMapping[cardType];
    return zconstructCardPoints(card, requested, slotNumber, cardType, t, Z_IO_INPUT, oldInputs, newInputs, inputCursor,
                                newInputCount) &&
           zconstructCardPoints(card, requested, slotNumber, cardType, t, Z_IO_INOUT, oldInputs, newInputs, inputCursor,
                                newInputCount) &&
           zconstructCardPoints(card, requested, slotNumber, cardType, t, Z_IO_OUTPUT, oldOutputs, newOutputs,
                                outputCursor, newOutputCount);
}

void ZCardConnectivityComponent::zremoveExcessPointsForType(int& cursor, juce::OwnedArray<ZIO>& oldPoints,
                                                            ZorvanIOType ioType, bool input, ZCardRecord* record)
{
    // Runs when all cards have built their points of one type, so whatever is left of that type at
    // the cursor has no card any more. With 8 old points of this type followed by 4 of the next
    // and 5 taken over, the cursor stands at 5; positions 5, 6 and 7 are dropped and the walk
    // stops at 8. An empty position stops it too.
    while (cursor < oldPoints.size())
    {
        ZIO* point = oldPoints.getUnchecked(cursor);
        if (point == nullptr || point->ioType != (int) ioType)
            return;
        zdropOldPoint(oldPoints, cursor, input, record);
        ++cursor;
    }
}

// The rebuild without undo: points that no longer fit are freed at once.
bool ZCardConnectivityComponent::ZreConstructIOPointsFromDefinition()
{
    return ZrebuildPoints(nullptr);
}

// Lays out all points again from the cards now fitted. A null record frees the points that no
// longer fit; with a record they move into it. On success both lists are complete and renumbered,
// on failure the component still owns every point that was made or left over.
bool ZCardConnectivityComponent::ZrebuildPoints(ZCardRecord* record)
{
    ZASSERT_MODEL_THREAD();
    // The old lists are taken out of the component; their remaining points are deleted at the end.
    juce::OwnedArray<ZIO> oldInputs, oldOutputs, newInputs, newOutputs;
    oldInputs.swapWith(inputPoints);
    oldOutputs.swapWith(outputPoints);
    // The cursors run on across all card types and cards, as each old list is walked only once
    // from front to back.
    int inputCursor = 0, outputCursor = 0, newInputCount = 0, newOutputCount = 0;

    // On failure the points built so far and the old ones left stay with the component.
    auto fail = [&](const juce::String& text)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCardConnectivityComponent::ZreConstructIOPointsFromDefinition: " + text);
        // The component's lists are empty at this moment, so the swap leaves nothing in the new
        // lists that would be deleted on return.
        inputPoints.swapWith(newInputs);
        outputPoints.swapWith(newOutputs);
        for (auto* point : oldInputs)
            if (point != nullptr)
                inputPoints.add(point);
        for (auto* point : oldOutputs)
            if (point != nullptr)
                outputPoints.add(point);
        oldInputs.clear(false); // the component holds them again
        oldOutputs.clear(false);
        numInputPoints = inputPoints.size();
        numOutputPoints = outputPoints.size();
        return false;
    };

    // The card type is the outer loop, so the points lie grouped by type first and within a type
    // by card: master, Dante, network logic, network control, then the slots in order. The next
    // rebuild relies on this order when it matches old points at the cursor, so changing it would
    // cost existing points their place.
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        const auto cardType = (ZorvanIOCardAvailableType) c;
        const ZorvanIOType t = ZDeviceIOCard::C_IOTypeMapping[c];
        for (auto& count : pointCountByType[t])
            count = 0;

        // One request applies to each direction on its own: a count of 32 allows up to 32 inputs
        // and up to 32 outputs of the card.
        auto build = [&](ZDeviceIOCard* card, juce::uint32 requested, int slotNumber)
        {
            return zbuildCardDirections(card, requested, slotNumber, cardType, oldInputs, oldOutputs, newInputs,
                                        newOutputs, inputCursor, outputCursor, newInputCount, newOutputCount);
        };

        // The slot number -1 marks points that come from no slot; master and option cards all use
        // it.
        if (masterCard != nullptr && !build(masterCard.get(), noLimit, -1))
            return fail("Error constructing Master Card!");
        if (danteOptionCard != nullptr)
        {
            // The clamp changes the stored count itself, so the count that is saved later is the
            // one the card allows. Repeating it for each card type changes nothing more.
            zclampOptionCount(danteNumPoints, danteOptionCard.get());
            if (!build(danteOptionCard.get(), danteNumPoints, -1))
                return fail("Error constructing Dante option card:");
        }
        if (networkLogicOptionCard != nullptr)
        {
            zclampOptionCount(networkLogicNumPoints, networkLogicOptionCard.get());
            if (!build(networkLogicOptionCard.get(), networkLogicNumPoints, -1))
                return fail("Error constructing Network Logic option card:");
        }
        if (networkControlOptionCard != nullptr)
        {
            zclampOptionCount(networkControlNumPoints, networkControlOptionCard.get());
            if (!build(networkControlOptionCard.get(), networkControlNumPoints, -1))
                return fail("Error constructing Network Control option card:");
        }
        // Points carry the slot counted from 1, so slot place 0 gives cardSlot 1, while card names
        // and error lines count from 0.
        for (int s = 0; s < C_numSlots; ++s)
            if (slotCards[(size_t) s] != nullptr && !build(slotCards[(size_t) s].get(), noLimit, s + 1))
                return fail("Error constructing IO Card #:" + juce::String(s));

        // Must come before the next card type: otherwise leftover points of this type would stay
        // at the cursor and hide the old points of the next type behind them.
        zremoveExcessPointsForType(inputCursor, oldInputs, t, true, record);
        zremoveExcessPointsForType(outputCursor, oldOutputs, t, false, record);
    }

    // Catches the old points that the cursors never got past. Each goes through zdropOldPoint, so
    // it is disconnected and recorded like the others, and the lists hold only empty positions
    // when they are cleared.
    for (auto* list : {&oldInputs, &oldOutputs})
    {
        for (int i = 0; i < list->size(); ++i)
            if (list->getUnchecked(i) != nullptr)
                zdropOldPoint(*list, i, list == &oldInputs, record);
        list->clear();
    }
    numInputPoints = newInputCount;
    numOutputPoints = newOutputCount;
    inputPoints.swapWith(newInputs);
    outputPoints.swapWith(newOutputs);
    // Points taken over still carry the index of their old position, so all are numbered afresh
    // once the lists are in place.
    zreOrderIOPointsIndex();
    // The points are laid out by card, as reading a saved device records: a new device saves as
    // it reads back.
    channelOffsetDone = true;
    return true;
}

// What a recorded step changed, undone in the design by the component's ID.
struct ZCardConnectivityComponent::ZCardRecord : ZUndoAction
{
    // What a rebuild changes in a point it takes over: label, slot and the two indices. The point
    // object itself survives, so these values are enough to put it back.
    struct PointState
    {
        juce::String label;
        int cardSlot = -1;
        int typeIndex = 0;
        int pointIndex = 0;
    };
    // The record of one list, inputs or outputs; a position means the same place in states and
    // removed, and is the value stored in origin.
    struct Side
    {
        int count = 0;                                 // the point count of before
        std::vector<PointState> states;                // each point's of before, by position
        std::unordered_map<const ZIO*, int> positions; // while the step runs only: compared, never followed
        // The points the step dropped, each with its position of before. The record owns them
        // until undo hands them back or the record goes.
        std::vector<std::pair<int, std::unique_ptr<ZIO>>> removed;
        std::vector<int> origin; // each point's position of before after the step, -1 when made by it
    };

    // Has to be made before the step runs, as it takes the values of before: both point lists, the
    // field rows, the master card's own fields and the block's geometry.
    explicit ZCardRecord(ZCardConnectivityComponent& c)
        : componentID(c.componentID), channelOffsetDone(c.channelOffsetDone)
    {
        begin(c.inputPoints, c.numInputPoints, inputs);
        begin(c.outputPoints, c.numOutputPoints, outputs);
        ZkeepRowValues(c, rows, c_fields);
        if (c.masterCard != nullptr)
            ZkeepRowValues(*c.masterCard, masterCounts, ZDeviceIOCard::C_fields);
        // The block's view may resize it to its new points after the step.
        ZkeepRowValues(static_cast<const ZSizableComponent&>(c), geometry, ZSizableComponent::C_fields.Zrows(0, 4));
    }

    static void begin(const juce::OwnedArray<ZIO>& list, int count, Side& side)
    {
        side.count = count;
        for (int i = 0; i < list.size(); ++i)
        {
            // An empty position gets a default state as well, so that states can be indexed by the
            // position in the list.
            const ZIO* point = list.getUnchecked(i);
            side.states.push_back(
                point != nullptr ? PointState{point->baseLabel, point->cardSlot, point->typeIndex, point->pointIndex}
                                 : PointState{});
            if (point != nullptr)
                side.positions.emplace(point, i);
        }
    }

    // Where each point after the step was before (the removed ones are still held, so no point
    // made by the step shares an address with one of before).
    static void finish(const juce::OwnedArray<ZIO>& list, Side& side)
    {
        // With A, B, C before, and A, C, D after a step that dropped B and made D, origin becomes
        // 0, 2, -1.
        for (const ZIO* point : list)
        {
            const auto found = point != nullptr ? side.positions.find(point) : side.positions.end();
            side.origin.push_back(found != side.positions.end() ? found->second : -1);
        }
        // The addresses mean nothing once the step is over, as points may be freed later, so they
        // are not kept.
        side.positions.clear();
    }

    // Called once, after a step that succeeded and before anything else alters the lists. Rows
    // without a restore function are dropped here too, which is why ZundoIn may call restore on
    // rows without testing it.
    void finish(const ZCardConnectivityComponent& c)
    {
        finish(c.inputPoints, inputs);
        finish(c.outputPoints, outputs);
        // Only what the step changed is kept.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&c](const ZBaseObject::ZKeptField& row) { return !row.restore || row.holds(c); }),
                   rows.end());
    }

    // Brings a list back to the points and order of before: surviving points find their old
    // position through origin, and the removed ones fill the positions they left. A position
    // beyond origin answers -1, like a point the step made.
    static void putBack(ZCardConnectivityComponent& c, juce::OwnedArray<ZIO>& list, Side& side)
    {
        const auto size = side.states.size();
        c.ZputPointsBack(
            list, size, [&side](int i) { return i < (int) side.origin.size() ? side.origin[(size_t) i] : -1; },
            side.removed);
        // The list may hold empty positions, and an index past its end gives null as well, so both
        // are passed over.
        for (size_t i = 0; i < size; ++i)
            if (ZIO* point = list[(int) i])
            {
                point->baseLabel = side.states[i].label;
                point->cardSlot = side.states[i].cardSlot;
            }
    }

    // Separate from putBack because the renumbering between the two writes the same indices and
    // would overwrite them.
    static void putIndicesBack(juce::OwnedArray<ZIO>& list, const Side& side)
    {
        for (size_t i = 0; i < side.states.size(); ++i)
            if (ZIO* point = list[(int) i])
            {
                point->typeIndex = side.states[i].typeIndex;
                point->ZsetPointIndex(side.states[i].pointIndex);
            }
    }

    // Puts back cards, then fields, then points, then indices, and the geometry last. The
    // component is looked up by its ID at the time of the undo; when it is not there, an error is
    // logged and nothing changes. The cards are moved out of the record, so it serves for one
    // undo.
    void ZundoIn(ZUndoableContainer& container) override
    {
        auto* c = dynamic_cast<ZCardConnectivityComponent*>(container.ZgetChildComponent(componentID));
        if (c == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZCardConnectivityComponent: Cannot obtain component to undo its cards");
            return;
        }
        for (auto it = cards.rbegin(); it != cards.rend(); ++it)
            if (auto* place = c->zcardPlace(it->first))
            {
                // The container was cleared when the card was taken out. A null entry means the
                // place was empty before the step, so the move below frees the card that the step
                // put there.
                if (it->second != nullptr)
                    it->second->container = c;
                *place = std::move(it->second);
            }
        // Comes after the cards, so that the values go into the master card of before and not into
        // one that replaced it.
        if (c->masterCard != nullptr)
            for (const auto& row : masterCounts)
                if (row.restore)
                    row.restore(*c->masterCard);
        for (const auto& row : rows)
            row.restore(*c);
        putBack(*c, c->inputPoints, inputs);
        putBack(*c, c->outputPoints, outputs);
        c->numInputPoints = inputs.count;
        c->numOutputPoints = outputs.count;
        c->channelOffsetDone = channelOffsetDone;
        // Works out the Dante indices, which the record does not hold. The recorded type and point
        // indices are written over its result afterwards.
        c->zreOrderIOPointsIndex();
        putIndicesBack(c->inputPoints, inputs);
        putIndicesBack(c->outputPoints, outputs);
        // These rows were not filtered by finish, so each restore function is tested first.
        for (const auto& row : geometry)
            if (row.restore)
                row.restore(*c);
    }

    unsigned short componentID;
    bool channelOffsetDone;
    Side inputs, outputs;
    std::vector<ZBaseObject::ZKeptField> rows, masterCounts, geometry;
    // The cards taken out by place number, oldest first.
    std::vector<std::pair<int, std::unique_ptr<ZDeviceIOCard>>> cards;
};

// Runs a change of cards or points and makes one undo action of it. The step gets the record that
// replaced cards and dropped points have to go into, or null when nothing is recorded. Its result
// is handed back to the caller.
bool ZCardConnectivityComponent::ZrunRecordedStep(const std::function<bool(ZCardRecord*)>& step)
{
    ZASSERT_MODEL_THREAD();
    // A step started inside another adds to the outer record, so the whole change is undone at
    // once and only the outermost call stores it.
    if (stepRecord != nullptr)
        return step(stepRecord);
    // Recording needs a component that is its own undo subject, a buffer that is recording and an
    // open undo group. If one of these is missing the step still runs, but what it takes out is
    // freed.
    auto* undo = ZgetUndoSubject() == this ? ZgetHoldingUndoBuffer() : nullptr;
    if (undo == nullptr || !undo->ZisRecording() || !undo->ZisInUndoGroup())
        return step(nullptr);
    auto record = std::make_unique<ZCardRecord>(*this);
    // A plain pointer for nested steps; the local variable keeps the ownership. It is cleared
    // right after the step, before the record is destroyed or moved away.
    stepRecord = record.get();
    const bool done = step(record.get());
    stepRecord = nullptr;
    // A failed step leaves no undo action, and the record is destroyed with whatever it took.
    if (!done)
        return false;
    // Must come before the record is handed over, while the lists are still just as the step left
    // them.
    record->finish(*this);
    undo->ZrecordAction(std::move(record));
    return true;
}

void ZCardConnectivityComponent::zreplaceCard(std::unique_ptr<ZDeviceIOCard>& place,
                                              std::unique_ptr<ZDeviceIOCard> card, ZCardRecord* record)
{
    // The new card is in its place before the old one is dealt with. The number depends on the
    // place alone, so it comes out the same for an empty place.
    std::unique_ptr<ZDeviceIOCard> old = std::exchange(place, std::move(card));
    const int number = zcardPlaceNumber(place);
    if (record == nullptr || number < 0)
        return; // the old card is freed
    // When one step changes a place from A to B and then to C, the record keeps A, B is freed
    // here, and undo puts A back in place of C.
    auto& taken = record->cards;
    // The card of before is the first taken out of the place; a card the step made goes.
    if (std::none_of(taken.begin(), taken.end(), [number](const auto& held) { return held.first == number; }))
    {
        if (old != nullptr)
            old->container = nullptr;
        // An empty place is recorded as a null card, so that undo knows to empty it again.
        taken.emplace_back(number, std::move(old));
    }
}

void ZCardConnectivityComponent::zdropOldPoint(juce::OwnedArray<ZIO>& oldPoints, int position, bool input,
                                               ZCardRecord* record)
{
    // Takes ownership while the array still holds the same pointer, so the position has to be
    // emptied without deleting before any return; otherwise the point would be deleted twice.
    std::unique_ptr<ZIO> point(oldPoints[position]);
    oldPoints.set(position, nullptr, false); // positions stay those of before
    if (point == nullptr)
        return;
    // Done with or without a record, and before the point is freed or loses its container.
    point->ZdisconnectComponent();
    // Without a record it is freed.
    if (record == nullptr)
        return;
    point->container = nullptr; // found again through the record only
    point->ioListeners.clear(); // its views go with the rebuild, as with a freed point
    (input ? record->inputs : record->outputs).removed.emplace_back(position, std::move(point));
}

// Numbers both lists, each on its own. The type index starts again at 0 wherever the type differs
// from the point before: types A, A, B, B, B get type indices 0, 1, 0, 1, 2 and point indices 0 to
// 4. This counts within a type only because the points lie grouped by type.
void ZCardConnectivityComponent::zreOrderIOPointsIndex()
{
    for (auto* list : {&inputPoints, &outputPoints})
    {
        int previousType = -1, typeIndex = 0, danteIndex = 0;
        for (int i = 0; i < list->size(); ++i)
        {
            ZIO* point = list->getUnchecked(i);
            // An empty position still uses up a point index, as the index is the position in the
            // list, but does not break a run of one type.
            if (point == nullptr)
                continue;
            if (point->ioType != previousType)
                typeIndex = 0;
            previousType = point->ioType;
            point->typeIndex = typeIndex++;
            point->ZsetPointIndex(i);
            // The index moves on only when the point accepted it, so the accepting points are
            // numbered without gaps.
            if (point->ZsetDanteIndex(danteIndex))
                ++danteIndex;
        }
    }
}

// ---------------------------------------------------------------- XML

bool ZCardConnectivityComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    // Attributes of the base level come first; the first failed write ends the whole attribute
    // list.
    if (!ZConnectivityComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    const auto* device = ZgetCardDefinition();
    if (device != nullptr && device->ioCardConfigurable)
        for (int j = 0; j < C_numSlots; ++j)
        {
            const auto& cardName = slotCardNames[(size_t) j];
            // Empty slots are not written; reading a missing name gives an empty string, so they
            // come back empty.
            if (cardName.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, C_cardNameTag + juce::String(j), cardName))
                return false;
        }
    // The name is saved only where it can be chosen. For other devices ZloadXMLAttribute takes it
    // from the definition again, so a saved one would not be read.
    if (device != nullptr && device->danteOptionAvailable && danteOptionName.isNotEmpty() &&
        !ZXMLAttributes::Zwrite(stream, C_danteOptionNameTag, danteOptionName))
        return false;
    return ZsaveFields(*this, stream, c_fields);
}

// Writes the master card's element after what the base level writes, and only for a configurable
// card, as ZloadXML looks for it under the same condition.
bool ZCardConnectivityComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                            bool deviceTarget)
{
    if (!ZConnectivityComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    if (masterCard != nullptr && masterCard->ZisConfigurable() &&
        !masterCard->ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    return true;
}

// Reads in a fixed order: names, then the cards made from them, then the counts. It builds no
// points, because the master card's own element is read later, in ZloadXML.
bool ZCardConnectivityComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr || !ZConnectivityComponent::ZloadXMLAttribute(element))
        return false;
    channelOffsetDone = true;

    if (const auto* device = ZgetCardDefinition())
    {
        // Slots without a saved name get an empty one, which replaces any name set at
        // initialisation.
        if (device->ioCardConfigurable)
            for (int i = 0; i < C_numSlots; ++i)
                slotCardNames[(size_t) i] = element->getStringAttribute(C_cardNameTag + juce::String(i));
        if (device->danteOptionAvailable)
            danteOptionName = element->getStringAttribute(C_danteOptionNameTag);
        else
            danteOptionName = device->ZgetDefaultDanteCard(zgetRateIndex());
        juce::String logicCard, voltageCard;
        // The network cards are not a choice of the file: their names come from the definition on
        // every read.
        if (device->ZgetNetworkGPIOCards(logicCard, voltageCard))
        {
            networkLogicOptionName = logicCard;
            networkControlOptionName = voltageCard;
        }
    }
    // Needs the names read above and sets the ranges from which the starting counts below are
    // taken.
    zreGenerateIOOptionCardObject();

    // Starting values for counts the element does not carry: the Dante count starts at its
    // maximum, the two network counts at their minimum. ZloadFields overwrites those that are
    // present, and ZrebuildPoints clamps the outcome to the cards.
    danteNumPoints = (juce::uint32) danteMaxPoints;
    networkLogicNumPoints = (juce::uint32) networkLogicMinPoints;
    networkControlNumPoints = (juce::uint32) networkControlMinPoints;
    ZloadFields(*this, *element, c_fields);
    return true;
}

// Builds the points last, when names, counts and the master card's settings have all been read. A
// failed read of the base level or of the master card ends it before any points are rebuilt.
bool ZCardConnectivityComponent::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZConnectivityComponent::ZloadXML(element))
        return false;
    // Only the first child element with the card's name is read, compared without regard to case;
    // later ones are ignored.
    if (masterCard != nullptr && masterCard->ZisConfigurable())
        for (auto* child : element->getChildIterator())
            if (child->getTagName().equalsIgnoreCase(ZDeviceIOCard::C_elementName))
            {
                if (!masterCard->ZloadXML(child))
                    return false;
                break;
            }
    ZreConstructIOPointsFromDefinition();
    return true;
}

// ---------------------------------------------------------------- copy

void ZCardConnectivityComponent::zcloneCard(ZDeviceIOCard* source, std::unique_ptr<ZDeviceIOCard>& target,
                                            bool asNewObject, bool deleteWhenNone)
{
    // Without a source card the target place is emptied only when the caller asks for it. The
    // master card is cloned with false, so a target keeps its own master card when the source has
    // none.
    if (source == nullptr)
    {
        if (deleteWhenNone)
            target.reset();
        return;
    }
    // The card is made without container or board and gets its content from the source's
    // ZobjectClone; ZobjectClone of the component sets the container afterwards.
    auto card = ZownedAs<ZDeviceIOCard>(std::unique_ptr<ZBaseObject>(
        ZBaseObject::ZcreateObject(source->objectID, nullptr, nullptr, Z_OBJECT_KIND_OPTION_CARD)));
    // When no card can be made, the target place keeps what it held.
    if (card == nullptr)
        return;
    target = std::move(card);
    source->ZobjectClone(target.get(), asNewObject);
}

// Copies the field rows, then replaces the target's cards with clones, and calls the base level
// last, when names, counts and cards are already those of the source. Cloning into itself skips
// the first two steps, which would replace the very cards being copied. A target of another class
// gets an error line, and the base level is still called.
void ZCardConnectivityComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    auto* other = dynamic_cast<ZCardConnectivityComponent*>(target);
    if (other != nullptr && other != this)
    {
        ZcopyFields(*other, *this, c_fields);
        zcloneCard(masterCard.get(), other->masterCard, asNewObject, false);
        zcloneCard(danteOptionCard.get(), other->danteOptionCard, asNewObject, true);
        zcloneCard(networkLogicOptionCard.get(), other->networkLogicOptionCard, asNewObject, true);
        zcloneCard(networkControlOptionCard.get(), other->networkControlOptionCard, asNewObject, true);
        for (int s = 0; s < C_numSlots; ++s)
            zcloneCard(slotCards[(size_t) s].get(), other->slotCards[(size_t) s], asNewObject, true);
        // Covers the cards just cloned, which were made without a container, and a master card
        // that stayed in place, for which this changes nothing if it belonged to the target
        // already.
        for (auto* card : {other->masterCard.get(), other->danteOptionCard.get(), other->networkLogicOptionCard.get(),
                           other->networkControlOptionCard.get()})
            if (card != nullptr)
                card->container = other;
        for (auto& card : other->slotCards)
            if (card != nullptr)
                card->container = other;
    }
    else if (other == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCardConnectivityComponent::ZobjectClone: Invalid object type!");
    }
    ZConnectivityComponent::ZobjectClone(target, asNewObject);
}
