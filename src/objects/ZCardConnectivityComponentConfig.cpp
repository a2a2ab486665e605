// Card configuration of ZCardConnectivityComponent: the property sheet (master card counts,
// slot and Dante card choices, option point counts), the slot operations used by devices and
// editors, and the slot bands of the DXF drawing.
#include "objects/ZCardConnectivityComponent.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZFieldLevel.h"
#include "objects/ZIO.h"
#include "objects/ZMessageBox.h"
#include "objects/ZPropertyDataList.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZCardBasedDeviceDefinition.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <limits>

namespace
{
// Master card count properties: ID, card type, direction.
struct CountProperty
{
    // Properties 96 to 108; each ID has one row, and the direction picks which of the master
    // card's three count setters an edit calls.
    int id;
    ZorvanIOCardAvailableType type;
    ZorvanIOBehavior direction;
};

// Network, RS232, RS485, pot and USB have one in/out count each, while audio, logic, control and
// Dante have separate input and output rows. The IDs must cover those in c_countRows, because
// zshown uses the row it finds without testing for none.
const CountProperty countProperties[] = {
    {96, Z_CARD_NETWORK, Z_IO_INOUT},  {97, Z_CARD_RS232, Z_IO_INOUT},     {98, Z_CARD_RS485, Z_IO_INOUT},
    {99, Z_CARD_POT, Z_IO_INOUT},      {100, Z_CARD_USB, Z_IO_INOUT},      {101, Z_CARD_AUDIO, Z_IO_INPUT},
    {102, Z_CARD_AUDIO, Z_IO_OUTPUT},  {103, Z_CARD_LOGIC, Z_IO_INPUT},    {104, Z_CARD_LOGIC, Z_IO_OUTPUT},
    {105, Z_CARD_CONTROL, Z_IO_INPUT}, {106, Z_CARD_CONTROL, Z_IO_OUTPUT}, {107, Z_CARD_DANTE, Z_IO_INPUT},
    {108, Z_CARD_DANTE, Z_IO_OUTPUT},
};

// Gives nullptr for an ID outside the table; ZdescribeEdit relies on that to tell whether an entry
// is a master card count at all.
const CountProperty* findCountProperty(int id)
{
    for (const auto& p : countProperties)
        if (p.id == id)
            return &p;
    return nullptr;
}

// A slot's property ID is 114 plus its index from 0, so 114 is index 0 and 137 is index 23. The
// span must stay equal to C_numSlots, since the index taken from the ID goes straight into
// slotCards and slotCardNames.
constexpr int slotPropertyFirst = 114;
constexpr int slotPropertyLast = 137;
constexpr int dantePropertyID = 162;
constexpr int danteCountPropertyID = 184;
constexpr int networkLogicCountPropertyID = 185;
constexpr int networkControlCountPropertyID = 186;

constexpr unsigned int bandColour = 0xFF6060FFu;
constexpr unsigned int bandTextColour = 0x00FFFFFFu;

// Sheet values may arrive as text or as numbers. Text is parsed as an integer, so text without a
// leading number gives 0.
int varToInt(const juce::var& value)
{
    if (value.isString())
        return value.toString().getIntValue();
    // Numbers are held to the int range first, because converting a double outside that range to
    // int is undefined behaviour in C++. For example 3e9 gives 2147483647.
    const double d = (double) value;
    if (d >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (d <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) d;
}

// The minimum when the count is below it, else the maximum when above that.
void keepWithin(juce::uint32& count, int minimum, int maximum)
{
    // Both comparisons are unsigned. With a range of 8 to 32, a count of 0 becomes 8, 64 becomes
    // 32 and 20 stays. The range must already belong to the current card when this runs.
    if (count < (juce::uint32) minimum)
        count = (juce::uint32) minimum;
    else if (count > (juce::uint32) maximum)
        count = (juce::uint32) maximum;
}

// The rate counts as supported when the board's supportRate is the any-rate value or equals the
// rate. A card without a definition is treated as having a supportRate of 0.
bool fitsRate(const ZDeviceIOCard* card, int rate)
{
    const int supported = (card != nullptr && card->definition != nullptr) ? card->definition->supportRate : 0;
    return supported == Z_SAMPLING_RATE_ANY || supported == rate;
}

// The choices as shown: the no-card choice (an empty name) reads "None" in the current language,
// whatever language the libraries were loaded in (a first run loads them before the language
// is chosen).
juce::StringArray zshownChoices(const juce::StringArray& names, const juce::StringArray& descriptions)
{
    // Texts are replaced in place and their order is kept, so a position in the result is also the
    // position in `names`. The edit and validation code depends on this when it looks up a chosen
    // text and then reads the name at the same index.
    juce::StringArray shown = descriptions;
    for (int k = 0; k < shown.size() && k < names.size(); ++k)
        if (names[k].isEmpty())
            shown.set(k, ZLabelText::ZgetLabelText(453));
    return shown;
}
} // namespace

// ---------------------------------------------------------------- properties

// The master card's point counts as sheet rows: shown from 1 while the card is configurable (the
// Dante counts on Dante devices only, the USB count never); an edit, shown or not, rebuilds the
// points through the recorded step (ZdescribeEdit answers for these rows).
struct ZCardCountRows
{
    using Card = ZCardConnectivityComponent;

    // Adds 1 to the stored count, so a count of 0 shows as 1 and 8 shows as 9;
    // zapplyMasterCardCount takes the 1 off again. The master card is read without a test, so the
    // row depends on zoffered, which requires one.
    template <int Id>
    static juce::var zshown(const Card& card)
    {
        const auto* p = findCountProperty(Id);
        return juce::var(card.masterCard->ZgetPointCount(p->type, p->direction) + 1);
    }
    // The test for a master card comes before the call on it, and must stay in that order. The ID
    // comparisons are fixed per instantiation: 100 gives false whatever the card, and 107 and 108
    // also need isDanteDevice.
    template <int Id>
    static bool zoffered(const Card& card)
    {
        return Id != 100 && card.masterCard != nullptr && card.masterCard->ZisConfigurable() &&
               ((Id != 107 && Id != 108) || card.isDanteDevice);
    }
    // The text parameter stays unused, because a refused count is reported by
    // zapplyMasterCardCount itself in a warning box.
    template <int Id>
    static bool ztake(Card& card, const juce::var& value, juce::String&)
    {
        return card.zapplyMasterCardCount((ZorvanPropertyID) Id, value);
    }
    // Ties the three functions above to one property ID. The ID is a template argument because the
    // row takes plain function addresses, which cannot carry an ID at run time.
    template <int Id>
    static ZField<Card> zrow()
    {
        return Zcomputed<Card>(Id, ZSheet::Arranging, &zshown<Id>).ZonlyWhen(&zoffered<Id>).ZtakenBy(&ztake<Id>);
    }
};

namespace
{
// Both the loading of the sheet and the taking of an edit walk this one table, so a count added
// here must also have its row in countProperties.
const ZField<ZCardConnectivityComponent> c_countRows[] = {
    ZCardCountRows::zrow<96>(),  ZCardCountRows::zrow<97>(),  ZCardCountRows::zrow<98>(),  ZCardCountRows::zrow<99>(),
    ZCardCountRows::zrow<100>(), ZCardCountRows::zrow<101>(), ZCardCountRows::zrow<102>(), ZCardCountRows::zrow<103>(),
    ZCardCountRows::zrow<104>(), ZCardCountRows::zrow<105>(), ZCardCountRows::zrow<106>(), ZCardCountRows::zrow<107>(),
    ZCardCountRows::zrow<108>(),
};
} // namespace

bool ZCardConnectivityComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZNamedComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_countRows);
    ZloadIOCardConfigPropertyAttributes(list, editing, dragAndDrop);
    return true;
}

ZBaseObject::ZEditRecord ZCardConnectivityComponent::ZdescribeEdit(ZorvanPropertyID id,
                                                                   std::vector<ZKeptField>& rows) const
{
    // The base class answers first, and its answer stands unless it is None.
    const auto below = ZNamedComponent::ZdescribeEdit(id, rows);
    if (below != ZEditRecord::None)
        return below;
    // Each step records what it changes (ZrunRecordedStep): the edit keeps no row of its own.
    const int n = (int) id;
    // Master card counts are claimed whether or not there is a card-based definition, as they
    // depend on the master card alone. The card choices and option counts below need the
    // definition.
    if (findCountProperty(n) != nullptr)
        return ZEditRecord::Rows;
    return ZisCardConfigEntry(id) && ZgetCardDefinition() != nullptr ? ZEditRecord::Rows : ZEditRecord::None;
}

bool ZCardConnectivityComponent::ZisCardConfigEntry(ZorvanPropertyID id)
{
    const int n = (int) id;
    // The master card counts, 96 to 108, are not among these entries; ZdescribeEdit tests for them
    // separately through findCountProperty.
    return (n >= slotPropertyFirst && n <= slotPropertyLast) || n == dantePropertyID || n == danteCountPropertyID ||
           n == networkLogicCountPropertyID || n == networkControlCountPropertyID;
}

bool ZCardConnectivityComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    // The first handler that accepts the edit ends the search, so the card configuration is tried
    // only after the named component and the master card counts have both declined it.
    if (ZNamedComponent::ZupdatePropertyAttributes(id, value) || ZupdateSheetField(*this, id, value, c_countRows))
        return true;
    if (ZupdateIOCardConfigPropertyAttributes(id, value))
    {
        ZpropagateParentModifiedState(true);
        return true;
    }
    return false;
}

bool ZCardConnectivityComponent::zapplyMasterCardCount(ZorvanPropertyID id, const juce::var& value)
{
    // Turns the sheet value back into a count, checks the device limit, and then changes the card
    // and rebuilds the points in one recorded step.
    const auto* p = findCountProperty((int) id);
    if (masterCard == nullptr || p == nullptr)
        return false;
    const int raw = varToInt(value);
    // Undoes the 1 that zshown adds: a sheet value of 5 sets a count of 4. The smallest int is
    // left as it is, because subtracting 1 from it would overflow.
    const int count = raw == std::numeric_limits<int>::min() ? raw : raw - 1;

    // The limit is checked before the step starts, so a count that is too large changes neither
    // the card nor the points and opens no record.
    const bool applied = ZvalidatePointSizeChangedForComponent(p->type, p->direction, count) &&
                         ZrunRecordedStep(
                             [&](ZCardRecord* record)
                             {
                                 bool set = false;
                                 if (p->direction == Z_IO_INOUT)
                                     set = masterCard->ZsetCustomInputOutputPointsForType(p->type, count);
                                 else if (p->direction == Z_IO_OUTPUT)
                                     set = masterCard->ZsetCustomOutputPointsForType(p->type, count);
                                 else
                                     set = masterCard->ZsetCustomInputPointsForType(p->type, count);
                                 // The points are derived from the cards, so they are rebuilt only
                                 // once the card has accepted its new count; a refusal leaves the
                                 // points alone and makes the step return false.
                                 if (set)
                                     ZrebuildPoints(record);
                                 return set;
                             });
    if (applied)
    {
        ZpropagateParentModifiedState(true);
        return true;
    }
    // Reached when the limit check fails and also when the step returns false. In/out counts get
    // the input text, in line with zsumCardCounts, which adds them to the input side.
    const bool output = p->direction == Z_IO_OUTPUT;
    const auto text = output ? ZLiteral::ZgetLiteral(193) : ZLiteral::ZgetLiteral(192);
    ZMessageBox::ZshowWarningMessage(text + "256");
    return false;
}

void ZCardConnectivityComponent::zsumCardCounts(bool includeMaster, juce::int64& inputs, juce::int64& outputs) const
{
    // The sums are 64-bit, so adding large int counts over many cards cannot overflow before they
    // are compared with the limit. Both results are reset here, and the caller's earlier values
    // are lost.
    inputs = 0;
    outputs = 0;
    auto add = [&](const ZDeviceIOCard* card)
    {
        if (card == nullptr)
            return;
        for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
        {
            // In/out points load the input side only. A card with 8 inputs, 4 in/out points and 6
            // outputs of one type adds 12 to the inputs and 6 to the outputs.
            inputs += (juce::int64) card->inputCounts[c] + card->inOutCounts[c];
            outputs += card->outputCounts[c];
        }
    };
    // ZsetCustomMasterCardConfig leaves the master out because it is about to be replaced;
    // ZvalidatePointSizeChangedForComponent keeps it in and corrects the one count that changes.
    if (includeMaster)
        add(masterCard.get());
    add(danteOptionCard.get());
    add(networkLogicOptionCard.get());
    add(networkControlOptionCard.get());
    for (const auto& card : slotCards)
        add(card.get());
}

bool ZCardConnectivityComponent::ZvalidatePointSizeChangedForComponent(ZorvanIOCardAvailableType type,
                                                                       ZorvanIOBehavior direction, int newCount)
{
    // The type is used as an index into the card's count arrays below, so it is range-checked
    // here.
    if (masterCard == nullptr || (int) type < 0 || (int) type >= Z_CARD_TYPE_COUNT)
        return false;
    juce::int64 inputs = 0, outputs = 0;
    zsumCardCounts(true, inputs, outputs);
    // The total already contains the old count, so only the difference is added. With 250 inputs
    // on the device, raising a count from 8 to 14 gives 256 and passes, while 15 gives 257 and
    // fails.
    if (direction == Z_IO_INOUT)
        inputs += (juce::int64) newCount - masterCard->inOutCounts[type];
    else if (direction == Z_IO_OUTPUT)
        outputs += (juce::int64) newCount - masterCard->outputCounts[type];
    else
        inputs += (juce::int64) newCount - masterCard->inputCounts[type];
    return inputs <= C_maxDevicePointsPerSide && outputs <= C_maxDevicePointsPerSide;
}

void ZCardConnectivityComponent::ZloadIOCardConfigPropertyAttributes(ZPropertyDataList& list, bool editing,
                                                                     bool dragAndDrop)
{
    const auto* device = ZgetCardDefinition();
    if (device == nullptr)
        return;
    // The entries can be edited only when both flags are set and the component is not marked
    // nonEditable; otherwise they are still listed, but read-only.
    const bool readOnly = !(editing && dragAndDrop) || nonEditable;
    // The choices are kept per sampling rate, so the same index must be used for the names,
    // descriptions and IDs of one entry.
    const int r = zgetRateIndex();

    // The display text of `current` among the choices; `fallback` decides what shows when it is absent.
    auto displayOf = [](const juce::StringArray& names, const juce::StringArray& descriptions,
                        const juce::String& current, bool firstAsFallback)
    {
        // The component stores card names, while the sheet shows descriptions; the two lists match
        // by position. A slot whose stored name is not among the choices shows the first choice,
        // whereas the Dante entry shows an empty text.
        const int position = names.indexOf(current);
        if (position >= 0 && position < descriptions.size())
            return descriptions[position];
        return (firstAsFallback && !descriptions.isEmpty()) ? descriptions[0] : juce::String();
    };

    // Only slots the device really has are offered: with an ioCardMax of 6, the entries are 114 to
    // 119.
    if (device->ioCardConfigurable)
        for (int i = 0; i < C_numSlots && i < device->ioCardMax; ++i)
        {
            const auto& names = device->ZgetSlotChoiceNames(i, r);
            const auto descriptions = zshownChoices(names, device->ZgetSlotChoiceDescriptions(i, r));
            const auto id = (ZorvanPropertyID) (slotPropertyFirst + i);
            list.ZsetPropertyOptions(id, descriptions, device->ZgetSlotChoiceIDs(i, r));
            list.ZaddPropertyData(id, readOnly,
                                  juce::var(displayOf(names, descriptions, slotCardNames[(size_t) i], true)));
        }
    if (device->danteOptionAvailable)
    {
        const auto& names = device->ZgetDanteChoiceNames(r);
        const auto descriptions = zshownChoices(names, device->ZgetDanteChoiceDescriptions(r));
        const auto id = (ZorvanPropertyID) dantePropertyID;
        list.ZsetPropertyOptions(id, descriptions, device->ZgetDanteChoiceIDs(r));
        list.ZaddPropertyData(id, readOnly, juce::var(displayOf(names, descriptions, danteOptionName, false)));
    }

    auto offerCount = [&](const ZDeviceIOCard* card, int propertyID, juce::uint32 count)
    {
        // When the card's minimum equals its number of points there is nothing to choose, so no
        // entry is offered. A missing card or definition is tested first, since the later calls
        // need both.
        if (card == nullptr || card->definition == nullptr || card->ZgetMinNumOfPoints() == card->ZgetNumOfPoints())
            return;
        list.ZsetPropertyOptions((ZorvanPropertyID) propertyID, card->ZgetPointCountTextList(),
                                 card->ZgetPointCountList());
        list.ZaddPropertyData((ZorvanPropertyID) propertyID, readOnly, juce::var((int) count));
    };
    offerCount(danteOptionCard.get(), danteCountPropertyID, danteNumPoints);
    // The two names are filled by the call but not read here; only its result matters, as it
    // decides whether the network logic and control counts are offered.
    juce::String logicCard, voltageCard;
    if (device->ZgetNetworkGPIOCards(logicCard, voltageCard))
    {
        offerCount(networkLogicOptionCard.get(), networkLogicCountPropertyID, networkLogicNumPoints);
        offerCount(networkControlOptionCard.get(), networkControlCountPropertyID, networkControlNumPoints);
    }
}

// Handles three kinds of entry in turn: slot cards, the Dante card, and the option cards' point
// counts. An ID of none of these, or a choice that is not in the list, returns false without
// changing anything.
bool ZCardConnectivityComponent::ZupdateIOCardConfigPropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    const int r = zgetRateIndex();
    const int n = (int) id;

    if (n >= slotPropertyFirst && n <= slotPropertyLast)
    {
        const auto* device = ZgetCardDefinition();
        if (device == nullptr)
            return false;
        const int s = n - slotPropertyFirst;
        const auto& names = device->ZgetSlotChoiceNames(s, r);
        // The value is the displayed text, so the same list as in the sheet is rebuilt to find it.
        // If two choices share a text, the first one is taken.
        const int position = zshownChoices(names, device->ZgetSlotChoiceDescriptions(s, r)).indexOf(value.toString());
        // The descriptions may outnumber the names, so the position is also checked against the
        // names before it is used there.
        if (position < 0 || position >= names.size())
            return false;
        const auto cardName = names[position];
        // A name of no board empties the slot.
        const auto* board = zfindBoard(cardName);
        // The name, the card and the rebuilt points change within one step, so that a single undo
        // brings back a matching set.
        ZrunRecordedStep(
            [&](ZCardRecord* record)
            {
                // The stored name is cleared when no board was found, which keeps it in line with
                // the slot that then holds no card.
                slotCardNames[(size_t) s] = board != nullptr ? cardName : juce::String();
                zreplaceCard(slotCards[(size_t) s], zcreateCard(board), record);
                ZrebuildPoints(record);
                return true;
            });
        // Runs after the step, so a subclass sees the new card and the rebuilt points. The hook
        // counts slots from 1: property 114 reports slot 1.
        zpostCardSlotChangedAction((unsigned int) s + 1,
                                   board != nullptr ? (ZorvanObjectID) board->cardModuleID : Z_OBJECT_ID_NONE,
                                   board != nullptr ? board->numOfPoints : 0);
        ZpropagateParentModifiedState(true);
        return true;
    }

    if (n == dantePropertyID)
    {
        const auto* device = ZgetCardDefinition();
        if (device == nullptr)
            return false;
        const auto& names = device->ZgetDanteChoiceNames(r);
        const int position = zshownChoices(names, device->ZgetDanteChoiceDescriptions(r)).indexOf(value.toString());
        if (position < 0 || position >= names.size())
            return false;
        // Declared outside the step because the hook after it needs the ID; it stays at
        // Z_OBJECT_ID_NONE when the card is removed.
        ZorvanObjectID moduleID = Z_OBJECT_ID_NONE;
        ZrunRecordedStep(
            [&](ZCardRecord* record)
            {
                // A name of no board removes the card: no range, no points.
                danteOptionName = names[position];
                const auto* board = zfindBoard(danteOptionName);
                zreplaceCard(danteOptionCard, zcreateCard(board), record);
                // The range must come from the new card before keepWithin uses it. If the count
                // was 64 and the new card allows 8 to 32, the count becomes 32.
                zsetOptionRange(danteOptionCard.get(), danteMinPoints, danteMaxPoints);
                if (board != nullptr)
                {
                    moduleID = (ZorvanObjectID) board->cardModuleID;
                    keepWithin(danteNumPoints, danteMinPoints, danteMaxPoints);
                }
                else
                    danteNumPoints = 0;
                // Comes last in the step, once the card and its count agree, because the points
                // are built from them.
                ZrebuildPoints(record);
                return true;
            });
        zpostDanteCardSlotChangedAction(moduleID, (int) danteNumPoints);
        ZpropagateParentModifiedState(true);
        return true;
    }

    struct CountTarget
    {
        int id;
        // A reference to the component's own field, so assigning through it changes danteNumPoints
        // or one of the network counts directly.
        juce::uint32& count;
        void (ZCardConnectivityComponent::*update)(ZCardRecord*);
    };
    // Pairs each count property with its field and the function that rebuilds after a change, so
    // the three entries share the code below.
    CountTarget targets[] = {
        {danteCountPropertyID, danteNumPoints, &ZCardConnectivityComponent::zupdateDanteCardConfig},
        {networkLogicCountPropertyID, networkLogicNumPoints, &ZCardConnectivityComponent::zupdateNetworkLogicConfig},
        {networkControlCountPropertyID, networkControlNumPoints,
         &ZCardConnectivityComponent::zupdateNetworkControlConfig},
    };
    for (auto& target : targets)
        if (target.id == n)
        {
            const auto requested = (juce::uint32) varToInt(value);
            // An unchanged count returns false, so no step is recorded, no points are rebuilt and
            // the parent is not marked as modified.
            if (requested == target.count)
                return false;
            ZrunRecordedStep(
                [&](ZCardRecord* record)
                {
                    // The field is set before the update function runs, because that function
                    // takes the count from the field for its hook.
                    target.count = requested;
                    (this->*target.update)(record);
                    return true;
                });
            ZpropagateParentModifiedState(true);
            return true;
        }
    return false;
}

// Called from within the recorded step, so the hook here also runs inside it; after a change of
// card, by contrast, the hook runs once the step has ended.
void ZCardConnectivityComponent::zupdateDanteCardConfig(ZCardRecord* record)
{
    // Rebuilding first means the hook receives the count as it stands after the rebuild.
    ZrebuildPoints(record);
    if (danteOptionCard != nullptr)
        zpostDanteCardSlotChangedAction(danteOptionCard->ZgetCardModuleID(), (int) danteNumPoints);
}

void ZCardConnectivityComponent::zupdateNetworkLogicConfig(ZCardRecord* record)
{
    // The points are rebuilt even when there is no network logic card; only the hook needs the
    // card, for its module ID.
    ZrebuildPoints(record);
    if (networkLogicOptionCard != nullptr)
        zpostNetworkLogicCardSlotChangedAction(networkLogicOptionCard->ZgetCardModuleID(), (int) networkLogicNumPoints);
}

void ZCardConnectivityComponent::zupdateNetworkControlConfig(ZCardRecord* record)
{
    // Same order as for the other two option cards: points first, then the hook, which is skipped
    // without a card.
    ZrebuildPoints(record);
    if (networkControlOptionCard != nullptr)
        zpostNetworkControlCardSlotChangedAction(networkControlOptionCard->ZgetCardModuleID(),
                                                 (int) networkControlNumPoints);
}

// ---------------------------------------------------------------- slot operations

void ZCardConnectivityComponent::ZsetCustomMasterCardConfig(const int* inputs, const int* inOuts, const int* outputs)
{
    // Works directly on the cards and not through ZrunRecordedStep: the old master card is freed
    // rather than kept in a record. The checks come first, so that a refused configuration leaves
    // the current card in place.
    ZASSERT_MODEL_THREAD();
    const char* const prefix = "ZCardConnectivityComponent::ZsetCustomMasterCardConfig: ";
    const auto* board = dynamic_cast<const ZIOBoardDefinition*>(
        ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) ZDeviceIOCard::C_customMasterCardID));
    if (board == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "Cannot obtain custom master card definition");
        return;
    }
    if (inputs == nullptr || inOuts == nullptr || outputs == nullptr)
        return;

    // The device keeps at most 256 points per side over all its cards, and no count is negative.
    juce::int64 otherInputs = 0, otherOutputs = 0, newInputs = 0, newOutputs = 0;
    // The current master card is left out of the sum because the new counts replace all of its
    // own.
    zsumCardCounts(false, otherInputs, otherOutputs);
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        // Each type is checked before any card is created, so one negative count refuses the whole
        // configuration.
        if (inputs[c] < 0 || inOuts[c] < 0 || outputs[c] < 0)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          juce::String(prefix) + "Invalid number of points for card type " + juce::String(c));
            return;
        }
        newInputs += (juce::int64) inputs[c] + inOuts[c];
        newOutputs += outputs[c];
    }
    // The limit applies only to a board that is not ioFixed. With 200 inputs on the other cards,
    // 40 new inputs and 16 in/out points make 256 and pass; one more is refused.
    if (!board->ioFixed &&
        (otherInputs + newInputs > C_maxDevicePointsPerSide || otherOutputs + newOutputs > C_maxDevicePointsPerSide))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "Component number of points has exceed the maximum of :256");
        return;
    }

    // Held in a local pointer until it is known to exist, so a failed creation does not cost the
    // device its current master card.
    std::unique_ptr<ZDeviceIOCard> created = zcreateCard(board);
    if (created == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "Cannot create custom master card");
        return;
    }
    // Frees the old master card. A check that must leave the device unchanged on refusal has to
    // come before this line.
    masterCard = std::move(created);
    ZDeviceIOCard* card = masterCard.get();
    if (!card->ZsetCustomCardConfig(inputs, inOuts, outputs))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "Error re-constructing IO points");
        return;
    }
    if (!ZreConstructIOPointsFromDefinition())
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + "Error re-constructing IO points");
}

bool ZCardConnectivityComponent::ZvalidateCardSlotChange(int slot, const juce::String& chosenText,
                                                         juce::String& message)
{
    const int r = zgetRateIndex();
    const auto* device = ZgetCardDefinition();
    // Returns true wherever there is nothing to compare: no card-based definition, a slot out of
    // range, an unknown choice or a name without a board. `message` is written only when a cap is
    // exceeded.
    if (device == nullptr || slot < 0 || slot >= C_numSlots)
        return true;
    const auto& names = device->ZgetSlotChoiceNames(slot, r);
    const int position = zshownChoices(names, device->ZgetSlotChoiceDescriptions(slot, r)).indexOf(chosenText);
    // The no-card choice has an empty name and adds no points, so it cannot break a cap.
    if (position < 0 || position >= names.size() || names[position].isEmpty())
        return true;
    const auto* board = zfindBoard(names[position]);
    if (board == nullptr)
        return true;

    // Only the slots the device has are added up, even though the array holds 24.
    const int slots = juce::jmin(device->ioCardMax, C_numSlots);
    // Adds the chosen board's analog points to those of the cards in the other slots. A cap of 0
    // means no cap, and a board without points in that direction passes at once.
    auto exceeds = [&](int cap, ZorvanIOBehavior direction, bool outputSide)
    {
        const int dimension = board->ZgetDimension(Z_IO_GROUP_3, Z_IO_SYSTEM_AUDIO, direction);
        if (cap == 0 || dimension <= 0 || device->ioCardMax == 0)
            return false;
        juce::int64 total = dimension;
        for (int j = 0; j < slots; ++j)
        {
            // The card now in the slot is skipped, since the chosen one would take its place. With
            // a cap of 32, a board of 8 beside cards of 16 and 8 reaches 32 and passes; another
            // card of 4 makes 36 and fails.
            if (j != slot && slotCards[(size_t) j] != nullptr)
                total += outputSide ? slotCards[(size_t) j]->outputCounts[Z_CARD_AUDIO]
                                    : slotCards[(size_t) j]->inputCounts[Z_CARD_AUDIO];
            if (total > cap)
                return true;
        }
        return false;
    };
    const int maxIn = device->ZgetMaxAnalogIn(), maxOut = device->ZgetMaxAnalogOut();
    // Inputs are checked first, so when both caps are exceeded the message speaks of the inputs.
    if (exceeds(maxIn, Z_IO_INPUT, false))
    {
        message = ZLiteral::ZgetLiteral(412) + juce::String(maxIn) + ZLiteral::ZgetLiteral(414);
        return false;
    }
    if (exceeds(maxOut, Z_IO_OUTPUT, true))
    {
        message = ZLiteral::ZgetLiteral(413) + juce::String(maxOut) + ZLiteral::ZgetLiteral(414);
        return false;
    }
    return true;
}

void ZCardConnectivityComponent::ZsetSlotCardFromModuleID(int slotIndex, ZorvanObjectID cardModuleID)
{
    ZASSERT_MODEL_THREAD();
    if (slotIndex < 0 || slotIndex >= C_numSlots)
        return;
    // The cast gives none for an ID that belongs to another kind of definition, so such an ID
    // empties the slot just like an unknown one.
    const auto* board = cardModuleID > 0 && cardModuleID != Z_OBJECT_ID_NONE
                            ? dynamic_cast<const ZIOBoardDefinition*>(
                                  ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) cardModuleID))
                            : nullptr;
    const auto s = (size_t) slotIndex;
    if (board != nullptr)
    {
        slotCardNames[s] = board->name;
        // Assigning frees the card that was in the slot, without keeping it in a record as the
        // property edit does through zreplaceCard. Pointers to the old card must not be used after
        // this.
        slotCards[s] = zcreateCard(board);
    }
    else
    {
        slotCardNames[s] = juce::String();
        slotCards[s].reset();
    }
    // Runs before the hook, so a subclass finds the points of the new card, or none for an emptied
    // slot.
    ZreConstructIOPointsFromDefinition();
    if (board != nullptr)
        zpostCardSlotChangedAction((unsigned int) slotIndex + 1, (ZorvanObjectID) board->cardModuleID,
                                   board->numOfPoints);
    else
        zpostCardSlotChangedAction((unsigned int) slotIndex + 1, Z_OBJECT_ID_NONE, 0);
}

void ZCardConnectivityComponent::ZupdateDanteSlotFromCardID(ZorvanObjectID cardID)
{
    ZASSERT_MODEL_THREAD();
    // Without a card-based definition nothing happens at all; the hook is not run either.
    if (ZgetCardDefinition() == nullptr)
        return;
    const ZIOBoardDefinition* board = nullptr;
    if (cardID > 0 && cardID != Z_OBJECT_ID_NONE)
        board =
            dynamic_cast<const ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) cardID));

    ZorvanObjectID postID = Z_OBJECT_ID_NONE;
    if (board != nullptr)
    {
        danteOptionName = board->name;
        danteOptionCard = zcreateCard(board);
        // Sets the range of the new card first, because the lines below bring the count into it. A
        // count already inside the range is kept across the change of card.
        zsetOptionRange(danteOptionCard.get(), danteMinPoints, danteMaxPoints);
        if (danteNumPoints < (juce::uint32) danteMinPoints)
            danteNumPoints = (juce::uint32) danteMinPoints;
        else if (danteNumPoints > (juce::uint32) danteMaxPoints)
            danteNumPoints = (juce::uint32) danteMaxPoints;
        postID = (ZorvanObjectID) board->cardModuleID;
    }
    else
    {
        danteOptionName = juce::String();
        danteOptionCard.reset();
        danteNumPoints = 0;
        // No card is left to give a range, so it is reset together with the count.
        danteMinPoints = danteMaxPoints = 0;
    }
    ZreConstructIOPointsFromDefinition();
    zpostDanteCardSlotChangedAction(postID, (int) danteNumPoints);
}

void ZCardConnectivityComponent::ZremoveReplaceInvalidIOCardConfig(ZorvanDSPSamplingRate rate)
{
    ZASSERT_MODEL_THREAD();
    if (const auto* device = ZgetCardDefinition())
    {
        for (int s = 0; s < C_numSlots; ++s)
        {
            // Empty slots and cards that support the rate are left untouched.
            if (slotCards[(size_t) s] == nullptr || fitsRate(slotCards[(size_t) s].get(), rate))
                continue;
            slotCardNames[(size_t) s] = juce::String();
            slotCards[(size_t) s].reset();
            // Points are rebuilt for each removed card in turn, so each hook call finds the points
            // already without that slot's card while later slots are still to be checked.
            ZreConstructIOPointsFromDefinition();
            zpostCardSlotChangedAction((unsigned int) s + 1, Z_OBJECT_ID_NONE, 0);
        }
        if (danteOptionCard != nullptr && !fitsRate(danteOptionCard.get(), rate))
        {
            const ZIOBoardDefinition* replacement = nullptr;
            // Only a device that offers no choice of Dante card gets the default card for the
            // rate. One that does offer it has the option slot emptied, and the user can pick
            // another card.
            if (!device->danteOptionAvailable)
                replacement = zfindBoard(device->ZgetDefaultDanteCard(ZCardBasedDeviceDefinition::ZclampRate(rate)));
            // Without a replacement the option slot is emptied.
            ZupdateDanteSlotFromCardID(replacement != nullptr ? (ZorvanObjectID) replacement->definitionID
                                                              : Z_OBJECT_ID_NONE);
        }
    }
    ZpropagateParentModifiedState(true);
}

juce::String ZCardConnectivityComponent::ZgetRateChangeCardText(ZorvanDSPSamplingRate rate) const
{
    const auto* device = ZgetCardDefinition();
    if (device == nullptr)
        return {};
    juce::String text;
    auto list = [&](const ZDeviceIOCard& card)
    {
        // The introductory text is added with the first card listed, so an empty result means that
        // no card has to be asked about.
        if (text.isEmpty())
            text = ZLiteral::ZgetLiteral(383);
        text << "    " << (card.definition != nullptr ? card.definition->name : juce::String()) << "\n";
    };
    for (const auto& card : slotCards)
        if (card != nullptr && !fitsRate(card.get(), rate))
            list(*card);
    if (danteOptionCard != nullptr && !fitsRate(danteOptionCard.get(), rate))
    {
        // Follows ZremoveReplaceInvalidIOCardConfig: a card that would be removed is listed by
        // name, while one due to be replaced by a default gets a text of its own, used only when
        // no slot card was listed before it.
        if (device->danteOptionAvailable)
            list(*danteOptionCard);
        else if (text.isEmpty())
            text = ZLiteral::ZgetLiteral(429);
    }
    return text;
}

// ---------------------------------------------------------------- DXF

bool ZCardConnectivityComponent::ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                                           unsigned int& handle)
{
    // The base class draws the block first; the slot bands are added afterwards, and only when it
    // succeeded.
    if (!ZConnectivityComponent::ZprintDXF(stream, origin, size, handle))
        return false;
    if (!ZhasOptionCardDefined() || origin == nullptr)
        return true;

    const int X = origin->x + x;
    // Y grows upwards in a DXF drawing, so the component's y is subtracted here and the rows below
    // step down by subtraction too.
    const int Y = origin->y - y;
    const int h = width / 2;

    // Joins neighbouring points of the same slot into one run and draws a labelled band per run.
    // Slots 1, 1, 1, 2 give a band "S1" over three rows and "S2" over one. Points of one slot that
    // are not adjacent get separate bands.
    auto drawBands = [&](const juce::OwnedArray<ZIO>& list, int count, int boxX, int lineFrom, int lineTo)
    {
        int runSlot = -1, runStart = 0, runLength = 0;
        auto flush = [&]()
        {
            // Points with a cardSlot of -1 form a run like others but get no band, which also
            // covers the state before the first point.
            if (runSlot == -1 || runLength == 0)
                return;
            // Each point takes a row of 10 units, starting 37 below the top. A run of three from
            // the first point is 29 high, one short of its rows, which leaves a gap before the
            // next band.
            const int top = Y - 37 - 10 * runStart;
            const int bandHeight = 10 * runLength - 1;
            ZDxfDocWriter::ZwriteFillRectangle(stream, handle, {boxX, top}, 28, bandHeight, 0, bandColour);
            ZDxfDocWriter::ZwriteString(stream, handle, "S" + juce::String(runSlot), {boxX, top}, 28, bandHeight, 9.0f,
                                        ZORVAN_DXF_ALIGN_MIDDLE_CENTRE, bandTextColour);
            ZDxfDocWriter::ZwriteLine(stream, handle, {lineFrom, top}, {lineTo, top}, bandColour);
            // The lower line lies on the band's bottom edge: for three rows it is 29 below the
            // top, the same as bandHeight.
            ZDxfDocWriter::ZwriteLine(stream, handle, {lineFrom, top - 10 * runLength + 1},
                                      {lineTo, top - 10 * runLength + 1}, bandColour);
        };
        // The count and the list may differ in length, and getUnchecked does no bounds check, so
        // the shorter one sets the limit.
        const int limit = juce::jmin(count, list.size());
        for (int i = 0; i < limit; ++i)
        {
            const ZIO* point = list.getUnchecked(i);
            if (point == nullptr)
                continue;
            if (runLength > 0 && point->cardSlot == runSlot)
            {
                ++runLength;
                continue;
            }
            // The finished run must be drawn before its slot and start are overwritten below.
            flush();
            runSlot = point->cardSlot;
            runStart = i;
            runLength = 1;
        }
        // The last run is followed by no change of slot, so it has to be drawn here.
        flush();
    };
    // Input bands end just left of the middle and output bands begin just right of it. With a
    // width of 120, h is 60: the input boxes span X+31 to X+59 and the output boxes X+61 to X+89,
    // while the lines run on to the block's sides.
    drawBands(inputPoints, numInputPoints, X + h - 29, X + 1, X + h - 1);
    drawBands(outputPoints, numOutputPoints, X + h + 1, X + h + 1, X + 2 * h - 1);
    return true;
}

bool ZCardConnectivityComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin,
                                                    juce::Point<int>* size, unsigned int& handle, unsigned int colour)
{
    ZNamedComponent::ZprintDXFAttribute(stream, origin, size, handle, colour);
    return true;
}
