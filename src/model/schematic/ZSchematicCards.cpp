// The device's physical inputs and outputs in the schematic: fixed I/O modules on processors
// without card slots, and one card module per installed card on card-slot processors.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZClassCast.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"
#include "objects/ZFieldLevel.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZUndoableContainer.h"

#include <limits>
#include <vector>

namespace
{
constexpr ZorvanObjectID c_emptySlot = 9999999;
constexpr ZorvanObjectID c_serialOutputCard = 65506;
constexpr ZorvanObjectID c_serialInputCard = 65507;
constexpr juce::uint32 c_lastCardSlot = 24;
constexpr juce::uint32 c_triggerSlot = 32;

bool zisCardSlotFamily(int dspType)
{
    return dspType == 1 || dspType == 2;
}

// Runs a change of a card module's rows (and, through the module's recorded step, of its points
// and values) recording their values of before in the schematic's open group, or outside a
// gesture in a group of its own; a copy of before only when the module cannot say which rows
// an edit of its group count sets.
void zchangeCardRecorded(ZSchematicContainer& schematic, ZDSPPhysicalIOCardComponent& card, bool rebuilds,
                         const std::function<void(ZModuleConnectivityComponent::ZPointRecord*)>& change)
{
    using Card = ZDSPPhysicalIOCardComponent;
    if (!schematic.ZisRecording())
    {
        change(nullptr);
        return;
    }
    std::vector<ZBaseObject::ZKeptField> rows;
    bool byRows = ZUndoableContainer::ZrestoresRows(card);
    if (byRows)
    {
        ZkeepRowValues(card, rows, Card::C_fields);
        ZkeepRowValues(static_cast<const ZNamedComponent&>(card), rows, ZNamedComponent::C_fields);
        constexpr ZorvanPropertyID groupCount = (ZorvanPropertyID) 10;
        byRows = !rebuilds || card.ZdescribeEdit(groupCount, rows) == ZBaseObject::ZEditRecord::Rows;
    }
    if (!byRows)
    {
        schematic.ZrecordChange(&card);
        change(nullptr);
        return;
    }
    schematic.ZbeginUndoGroup();
    const auto pending = schematic.ZrecordRows(card, std::move(rows));
    if (rebuilds)
        card.ZrunRecordedStep(
            [&](ZModuleConnectivityComponent::ZPointRecord* record)
            {
                change(record);
                return true;
            });
    else
        change(nullptr);
    schematic.ZkeepChangedRows(card, pending);
    schematic.ZendUndoGroup();
}

// The output companion a network input card brings along; 0 for none.
ZorvanObjectID zcompanionOf(ZorvanObjectID id)
{
    switch (id)
    {
    case 65509:
        return 65508; // network control
    case 65511:
        return 65510; // network logic
    case 65525:
        return 65524; // Dante
    default:
        return 0;
    }
}

// Where the next card of a side goes: left for input cards, right for output cards.
struct ZCardBounds
{
    int leftX = 99999999;
    int leftBottom = -1;
    int rightX = -1;
    int rightBottom = -1;

    void Zadd(const ZDSPPhysicalIOCardComponent& card)
    {
        const int bottom = card.y + juce::jmax((int) card.height, 10 * (int) card.pointsPerCard + 50);
        if (card.inputCard)
        {
            leftX = juce::jmin(leftX, (int) card.x);
            leftBottom = juce::jmax(leftBottom, bottom);
        }
        else
        {
            rightX = juce::jmax(rightX, (int) card.x);
            rightBottom = juce::jmax(rightBottom, bottom);
        }
    }

    juce::Point<int> ZgetPlace(bool input, int containerWidth) const
    {
        if (input)
            return {leftX == 99999999 ? 10 : leftX, leftBottom < 0 ? 40 : leftBottom + 10};
        return {rightX < 0 ? containerWidth - 150 : rightX, rightBottom < 0 ? 40 : rightBottom + 10};
    }
};

juce::Array<ZDSPPhysicalIOCardComponent*> zcardsOf(const juce::OwnedArray<ZBaseObject>& children)
{
    juce::Array<ZDSPPhysicalIOCardComponent*> cards;
    // Most children are modules of a few classes, whose answers the cast keeps.
    for (auto* child : children)
        if (auto* card = ZcastByClass<ZDSPPhysicalIOCardComponent>(child))
            cards.add(card);
    return cards;
}
} // namespace

void ZSchematicContainer::zupdateCardSystemModules()
{
    for (auto* card : zcardsOf(children))
    {
        card->hardwareModule = hwModule.get();
        card->systemModule = sysModule.get();
        card->cpuModule = cpuModule.get();
    }
}

void ZSchematicContainer::zupdatePhysicalIOCardIOBufferPosition()
{
    for (auto* card : zcardsOf(children))
        card->ioBufferBase = card->ZgetKindIOBufferBase();
}

// ---- fixed I/O modules ----

void ZSchematicContainer::ZsetAvailablePhysicalIO(ZorvanIOType type, int inputs, int outputs)
{
    if (type < 0 || type >= C_numIOTypes)
        return;
    availablePhysicalInput[(size_t) type] = inputs;
    availablePhysicalOutput[(size_t) type] = outputs;
    for (auto* child : children)
    {
        auto* module = dynamic_cast<ZDSPIOModuleComponent*>(child);
        if (module != nullptr && module->physicalIOType == type && module->ZgetDSPModuleDefinition() != nullptr)
            module->ZsetAvailablePhysicalIO(inputs, outputs);
    }
}

void ZSchematicContainer::ZsetIOModulePointLabel(ZorvanIOType type, ZorvanIOBehavior behaviour, int index,
                                                 const juce::String& label)
{
    if (dspType != 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsetIOModulePointLabel: Invalid Schematic type");
        return;
    }
    if (behaviour != Z_IO_INPUT && behaviour != Z_IO_OUTPUT)
        return;
    for (auto* child : children)
    {
        auto* module = dynamic_cast<ZDSPIOModuleComponent*>(child);
        if (module == nullptr || module->physicalIOType != type || module->ZgetDSPModuleDefinition() == nullptr)
            continue;
        const bool source = module->ZisSource();
        juce::String text(label);
        if (behaviour == Z_IO_INPUT && source)
        {
            module->ZsetOutputPointLabel(index, text);
            return;
        }
        if (behaviour == Z_IO_OUTPUT && !source)
        {
            module->ZsetInputPointLabel(index, text);
            return;
        }
    }
}

void ZSchematicContainer::ZsetPhysicalIOCardModulePointLabel(ZorvanIOType type, ZorvanIOBehavior behaviour, int index,
                                                             const juce::String& label)
{
    if (!zisCardSlotFamily(dspType))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZsetPhysicalIOCardModulePointLabel: Invalid Schematic type");
        return;
    }
    if (behaviour != Z_IO_INPUT && behaviour != Z_IO_OUTPUT)
        return;
    for (auto* card : zcardsOf(children))
    {
        if (card->cardIOType != type || dynamic_cast<ZDSPTriggerActionIOCardComponent*>(card) != nullptr)
            continue;
        const auto* definition = card->ZgetDSPModuleDefinition();
        const bool source = definition != nullptr && definition->isSignalSource;
        if (definition == nullptr || source != (behaviour == Z_IO_INPUT))
            continue;
        juce::int64 point = index;
        if (card->slotNumber < 31 || card->slotNumber > 34)
        {
            const juce::int64 first = (juce::int64) card->typeOrder * card->pointsPerCard;
            if (index < first || index >= first + card->pointsPerCard)
                continue;
            point = index - first;
        }
        juce::String text(label);
        if (behaviour == Z_IO_INPUT)
            card->ZsetOutputPointLabel((int) point, text);
        else
            card->ZsetInputPointLabel((int) point, text);
        return;
    }
}

// ---- card modules ----

bool ZSchematicContainer::zclearCardModuleFromSchematic(juce::uint32 slot)
{
    if (!zisCardSlotFamily(dspType))
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZSchematicContainer::zclearCardModuleFromSchematic: Not supported for NON Tolmar system. Abort!");
        return false;
    }
    if (slot > c_lastCardSlot && (slot < 31 || slot > 34))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZSchematicContainer::zclearCardModuleFromSchematic: Slot number larger than system max slot " +
                          juce::String(slot));
        return false;
    }
    juce::Array<ZDSPPhysicalIOCardComponent*> inSlot;
    for (auto* card : zcardsOf(children))
        if (card->slotNumber == slot)
            inSlot.add(card);
    if (inSlot.isEmpty())
        return false;
    for (auto* card : inSlot)
    {
        card->ZresetSystemModuleParameters();
        card->ZdisconnectComponent();
        ZdeleteChild(card);
    }
    return true;
}

void ZSchematicContainer::zreOrderCardModulesInSchematic()
{
    if (!zisCardSlotFamily(dspType))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::zreOrderCardModulesInSchematic: Invalid Schematic type");
        return;
    }
    const auto cards = zcardsOf(children);
    juce::uint32 audioIn = 0, audioOut = 0, logicIn = 0, logicOut = 0, controlIn = 0, controlOut = 0;
    auto next = [](juce::uint32& counter) { return counter++; };
    // A card renumbered records its number before, so that undo gives it back.
    auto order = [this](ZDSPPhysicalIOCardComponent* card, juce::uint32 number)
    {
        if (card->typeOrder == number)
            return;
        zchangeCardRecorded(*this, *card, false, [&](auto*) { card->typeOrder = number; });
    };
    for (juce::uint32 slot = 1; slot <= c_lastCardSlot; ++slot)
        for (auto* card : cards)
        {
            if (card->slotNumber != slot)
                continue;
            if (dynamic_cast<ZDSPAudioPhysicalIOCardComponent*>(card) != nullptr)
                order(card, next(card->inputCard ? audioIn : audioOut));
            else if (dynamic_cast<ZDSPNetworkPhysicalIOCardComponent*>(card) != nullptr)
                order(card, 0);
            else if (dynamic_cast<ZDSPLogicPhysicalIOCardComponent*>(card) != nullptr)
                order(card, next(card->inputCard ? logicIn : logicOut));
            else if (dynamic_cast<ZDSPControlPhysicalIOCardComponent*>(card) != nullptr)
                order(card, next(card->inputCard ? controlIn : controlOut));
            else if (dynamic_cast<ZDSPRelayPhysicalOutputCardComponent*>(card) != nullptr)
                order(card, next(logicOut));
        }
}

// Creates a card of the kind in the slot at the place and adds it; false when the ID names no card.
static bool zaddCard(ZSchematicContainer& schematic, ZorvanObjectID cardID, juce::uint32 slot,
                     juce::uint32 pointsPerCard, juce::Point<int> place)
{
    std::unique_ptr<ZBaseObject> made(
        ZObjectFactory::ZcreateObject(cardID, &schematic, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(made.get());
    if (card == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZSchematicContainer::ZreplaceCardModuleToSchematic: Not a card module:" + juce::String(cardID));
        return false;
    }
    card->ZsetCardSlotNumber(slot, pointsPerCard);
    card->x = place.x;
    card->y = place.y;
    card->hardwareModule = schematic.hwModule.get();
    card->systemModule = schematic.sysModule.get();
    card->cpuModule = schematic.cpuModule.get();
    return schematic.ZaddChild(std::move(made));
}

// Whether the ID is one of the card kinds and the factory builds it.
static bool zisCardKind(ZorvanObjectID cardID)
{
    const bool card = (cardID >= 65505 && cardID <= 65515) || (cardID >= 65520 && cardID <= 65527);
    return card && ZObjectFactory::ZfindClass(cardID) != nullptr;
}

bool ZSchematicContainer::zbeginCardReplacement(ZorvanObjectID cardID, juce::uint32 slot, const char* operation)
{
    if (cardID == c_emptySlot)
    {
        if (zclearCardModuleFromSchematic(slot))
            zreOrderCardModulesInSchematic();
        return false;
    }
    if (!zisCardSlotFamily(dspType))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::" + juce::String(operation) +
                                      ": Not supported for NON Tolmar system. Abort!");
        return false;
    }
    return true;
}

void ZSchematicContainer::ZreplaceCardModuleToSchematic(ZorvanObjectID cardID, juce::uint32 slot,
                                                        juce::uint32 pointsPerCard)
{
    ZASSERT_MODEL_THREAD();
    const bool input = ZDSPPhysicalIOCardComponent::ZisInputCardObjectID(cardID);
    if (!zbeginCardReplacement(cardID, slot, "ZreplaceCardModuleToSchematic"))
        return;
    if (slot > c_lastCardSlot && slot != c_triggerSlot)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZSchematicContainer::ZreplaceCardModuleToSchematic: Slot number larger than system max slot " +
                          juce::String(slot));
        return;
    }
    if (!zisCardKind(cardID))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZSchematicContainer::ZreplaceCardModuleToSchematic: Not a card module:" + juce::String(cardID));
        return;
    }
    ZCardBounds bounds;
    bool replacing = false;
    juce::Point<int> place;
    for (auto* card : zcardsOf(children))
    {
        if (card->slotNumber == slot && card->inputCard == input)
        {
            replacing = true;
            place = {card->x, card->y};
            break;
        }
        bounds.Zadd(*card);
    }
    zclearCardModuleFromSchematic(slot);
    if (!replacing)
        place = bounds.ZgetPlace(input, ZBaseContainer::width);
    zaddCard(*this, cardID, slot, pointsPerCard, place);
    if (cardID == c_serialInputCard)
        zaddCard(*this, c_serialOutputCard, slot, pointsPerCard, bounds.ZgetPlace(false, ZBaseContainer::width));
    zreOrderCardModulesInSchematic();
}

void ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic(ZorvanObjectID cardID, juce::uint32 slot,
                                                               juce::uint32 pointsPerCard)
{
    ZASSERT_MODEL_THREAD();
    const bool input = ZDSPPhysicalIOCardComponent::ZisInputCardObjectID(cardID);
    if (!zbeginCardReplacement(cardID, slot, "ZreplaceNetworkCardModuleToSchematic"))
        return;
    if (slot != 31 && slot != 33 && slot != 34)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic: Invalid slot number for "
                                  "network IO slots" +
                                      juce::String(slot));
        return;
    }
    ZCardBounds bounds;
    ZDSPPhysicalIOCardComponent* inputCard = nullptr;
    ZDSPPhysicalIOCardComponent* outputCard = nullptr;
    for (auto* card : zcardsOf(children))
    {
        if (card->slotNumber == slot)
        {
            (card->inputCard ? inputCard : outputCard) = card;
            if (inputCard != nullptr && outputCard != nullptr)
                break;
        }
        else
            bounds.Zadd(*card);
    }
    if (inputCard != nullptr || outputCard != nullptr)
    {
        for (auto* card : {inputCard, outputCard})
            if (card != nullptr)
            {
                zchangeCardRecorded(*this, *card, true,
                                    [&](auto* record) { card->ZsetCardSlotNumber(slot, pointsPerCard, record); });
                card->sendChangeMessage();
            }
    }
    else if (zisCardKind(cardID))
    {
        zaddCard(*this, cardID, slot, pointsPerCard, bounds.ZgetPlace(input, ZBaseContainer::width));
        if (const ZorvanObjectID companion = input ? zcompanionOf(cardID) : 0)
            zaddCard(*this, companion, slot, pointsPerCard, bounds.ZgetPlace(false, ZBaseContainer::width));
    }
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZreplaceNetworkCardModuleToSchematic: Not a card module:" +
                                      juce::String(cardID));
    zreOrderCardModulesInSchematic();
}

bool ZSchematicContainer::ZclearAllCardModuleFromSchematic()
{
    ZASSERT_MODEL_THREAD();
    for (juce::uint32 slot = 1; slot <= c_lastCardSlot; ++slot)
        zclearCardModuleFromSchematic(slot);
    for (juce::uint32 slot : {31u, 33u, 34u})
        zclearCardModuleFromSchematic(slot);
    return zclearCardModuleFromSchematic(c_triggerSlot);
}
