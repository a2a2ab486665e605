/*
 * Keeps the point counts of one card: per card type an input, an in/out and an output count, plus
 * a running total for each side. In/outs are charged to the input side throughout. The counts come
 * either from the board definition in ZobjectInitialize or from XML attributes in
 * ZloadXMLAttribute, and both paths end in zboundCounts, which cuts bad numbers and works out the
 * totals. Later edits go through the custom setters, which refuse bad numbers instead of cutting
 * them. Saving leaves out zero counts, which loading reads back as 0.
 */
#include "objects/ZDeviceIOCard.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZObjectFactory.h"
#include "definitions/ZIOBoardDefinition.h"

#include <limits>

// Indexed by ZorvanIOCardAvailableType, so the order here must follow that enum: entry 1
// (Z_CARD_DANTE) is Z_IO_NETWORK_AUDIO and entry 7 (Z_CARD_RS232) is Z_IO_SYSTEM_RS232.
// ZobjectInitialize looks up the definition's dimensions through it, so a swapped entry would give
// a type the points of another.
const ZorvanIOType ZDeviceIOCard::C_IOTypeMapping[Z_CARD_TYPE_COUNT] = {
    Z_IO_SYSTEM_AUDIO,   Z_IO_NETWORK_AUDIO,   Z_IO_SYSTEM_LOGIC,        Z_IO_NETWORK_LOGIC,
    Z_IO_SYSTEM_CONTROL, Z_IO_NETWORK_CONTROL, Z_IO_SYSTEM_ETHERNET,     Z_IO_SYSTEM_RS232,
    Z_IO_SYSTEM_RS485,   Z_IO_SYSTEM_POT,      Z_IO_SYSTEM_DANTE_DETAIL, Z_IO_SYSTEM_USB,
};
// The getters below return references, so their fallbacks for a card without definition must be
// objects that outlive the call, not temporaries.
const juce::String ZDeviceIOCard::C_emptyLabel;
const juce::Array<int> ZDeviceIOCard::C_emptyIntArray;
const juce::StringArray ZDeviceIOCard::C_emptyStringArray;
const juce::String ZDeviceIOCard::C_elementName{"DEVICE_IO_CARD"};

namespace
{
// An attribute name is typeTag, the card type number and one direction tag, such as "TYPE_2_IN".
// Loading and saving build the names from the same pieces, so a change here also changes which
// saved files can be read.
const juce::String typeTag{"TYPE_"};
const juce::String inTag{"_IN"};
const juce::String inOutTag{"_INOUT"};
const juce::String outTag{"_OUT"};

// A count attribute, held within int; 0 when absent (present tells which).
int readCount(const juce::XmlElement& element, const juce::String& name, bool& present)
{
    present = ZXMLAttributes::Zfind(element, name) != nullptr;
    return ZXMLAttributes::ZreadInteger<int>(element, name);
}

// Must pass before a card type is used as an index into the count arrays, which have
// Z_CARD_TYPE_COUNT entries each.
bool validType(ZorvanIOCardAvailableType type)
{
    return (int) type >= 0 && (int) type < Z_CARD_TYPE_COUNT;
}

// The totals are listed with the counts, so a clone agrees with itself without another run of
// zboundCounts. A new count member needs a row here too.
const ZField<ZDeviceIOCard> c_fields[] = {
    Zcopied<&ZDeviceIOCard::definition>(),  Zcopied<&ZDeviceIOCard::inputTotal>(),
    Zcopied<&ZDeviceIOCard::outputTotal>(), Zcopied<&ZDeviceIOCard::inputCounts>(),
    Zcopied<&ZDeviceIOCard::inOutCounts>(), Zcopied<&ZDeviceIOCard::outputCounts>(),
};
} // namespace

const ZFieldList<ZDeviceIOCard> ZDeviceIOCard::C_fields("ZDeviceIOCard", c_fields);

// Only the pointer is stored; the counts stay 0 until ZobjectInitialize or a load fills them.
ZDeviceIOCard::ZDeviceIOCard(const ZIOBoardDefinition* boardDefinition) : definition(boardDefinition) {}

ZDeviceIOCard::~ZDeviceIOCard() = default;

void ZDeviceIOCard::ZobjectInitialize()
{
    inputTotal = 0;
    outputTotal = 0;
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        // Zeroed before the definition is asked, so a card without one ends up with no points
        // instead of keeping earlier counts.
        inputCounts[c] = inOutCounts[c] = outputCounts[c] = 0;
        if (definition != nullptr)
        {
            const auto t = C_IOTypeMapping[c];
            inputCounts[c] = definition->ZgetDimension(Z_IO_GROUP_3, t, Z_IO_INPUT);
            inOutCounts[c] = definition->ZgetDimension(Z_IO_GROUP_3, t, Z_IO_INOUT);
            outputCounts[c] = definition->ZgetDimension(Z_IO_GROUP_3, t, Z_IO_OUTPUT);
        }
    }
    // Definition numbers pass the same limits as numbers from a file; this call also sets the two
    // totals.
    zboundCounts("ZDeviceIOCard::ZobjectInitialize");
    ZBaseObject::ZobjectInitialize();
}

// Everything a card loads is held in attributes, so no child elements are visited.
bool ZDeviceIOCard::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    return ZloadXMLAttribute(element);
}

// A null element is accepted: the card is emptied and the result is still true. Counts out of
// range do not fail the load either; zboundCounts corrects them, so TYPE_0_IN="300" loads as 256.
bool ZDeviceIOCard::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    inputTotal = 0;
    outputTotal = 0;
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        inputCounts[c] = inOutCounts[c] = outputCounts[c] = 0;
        if (element == nullptr)
            continue;
        const juce::String number(c);
        bool present = false;
        inputCounts[c] = readCount(*element, typeTag + number + inTag, present);
        // Older files' "_INOUTc_INOUT" arrive here as "TYPE_c_INOUT" (ZFileFormUpgrade).
        inOutCounts[c] = readCount(*element, typeTag + number + inOutTag, present);
        outputCounts[c] = readCount(*element, typeTag + number + outTag, present);
    }
    zboundCounts("ZDeviceIOCard::ZloadXMLAttribute");
    return true;
}

// Only the start of the tag is written here, without its ">", so the base call has to follow at
// once and the closing tag has to come last. The base is told to write no children whatever the
// caller asked.
bool ZDeviceIOCard::ZupdateXML(juce::OutputStream* stream, bool, bool panelTarget, bool deviceTarget)
{
    if (!ZwriteText(stream, "\n<" + C_elementName))
        return false;
    if (!ZBaseObject::ZupdateXML(stream, false, panelTarget, deviceTarget))
        return false;
    return ZwriteText(stream, "\n</" + C_elementName + ">");
}

// A count is written only when above 0: 16 points of type 2 on the input side give TYPE_2_IN with
// 16, and a type without points gives nothing. The first failed write ends the method with false.
bool ZDeviceIOCard::ZupdateXMLAttribute(juce::OutputStream* stream, bool, bool)
{
    if (!ZBaseObject::ZupdateXMLAttribute(stream, false, false))
        return false;
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        const juce::String number(c);
        if (inputCounts[c] > 0 && !ZXMLAttributes::Zwrite(stream, typeTag + number + inTag, inputCounts[c]))
            return false;
        if (inOutCounts[c] > 0 && !ZXMLAttributes::Zwrite(stream, typeTag + number + inOutTag, inOutCounts[c]))
            return false;
        if (outputCounts[c] > 0 && !ZXMLAttributes::Zwrite(stream, typeTag + number + outTag, outputCounts[c]))
            return false;
    }
    return true;
}

// Shared body of the three setters. The caller passes the count array together with the total of
// the side it belongs to, and the two must match or the total drifts from its counts. The type is
// checked before counts[type] is read.
bool ZDeviceIOCard::zsetCustomCount(int* counts, int& total, ZorvanIOCardAvailableType type, int count,
                                    const char* setter, const char* limitText)
{
    const juce::String prefix = juce::String("ZDeviceIOCard::") + setter + ": ";
    if (!ZisConfigurable())
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Card NON-Configurable");
        return false;
    }
    if (!validType(type))
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Invalid card type " + juce::String((int) type));
        return false;
    }
    if (count < 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Invalid number of points " + juce::String(count));
        return false;
    }
    // The type's old count is taken out before the limit is tested. With a total of 250 and 10
    // points of this type, a new count of 16 gives 256 and is accepted, while 17 gives 257 and is
    // refused. The sum is 64-bit so that a huge count cannot wrap below the limit.
    const juce::int64 newTotal = (juce::int64) total + count - counts[type];
    if (newTotal > C_maxPointsPerSide)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + limitText);
        return false;
    }
    // Reached only after all checks, so a refused call leaves both the total and the count as they
    // were.
    total = (int) newTotal;
    counts[type] = count;
    return true;
}

bool ZDeviceIOCard::ZsetCustomInputPointsForType(ZorvanIOCardAvailableType type, int count)
{
    ZASSERT_MODEL_THREAD();
    return zsetCustomCount(inputCounts, inputTotal, type, count, "ZsetCustomInputPointsForType",
                           "Exceed max number of Input points");
}

// Passes inputTotal, since in/outs share the input side's 256 points: 200 inputs leave room for 56
// in/outs.
bool ZDeviceIOCard::ZsetCustomInputOutputPointsForType(ZorvanIOCardAvailableType type, int count)
{
    ZASSERT_MODEL_THREAD();
    return zsetCustomCount(inOutCounts, inputTotal, type, count, "ZsetCustomInputOutputPointsForType",
                           "Exceed max number of Input points");
}

bool ZDeviceIOCard::ZsetCustomOutputPointsForType(ZorvanIOCardAvailableType type, int count)
{
    ZASSERT_MODEL_THREAD();
    return zsetCustomCount(outputCounts, outputTotal, type, count, "ZsetCustomOutputPointsForType",
                           "Exceed max number of Output points");
}

bool ZDeviceIOCard::ZsetCustomCardConfig(const int* inputs, const int* inOuts, const int* outputs)
{
    ZASSERT_MODEL_THREAD();
    if (!ZisConfigurable())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDeviceIOCard->ZsetCustomCardConfig: Trying to set custom config to fixed "
                                  "architecture card.");
        return false;
    }
    // Refused without a log line, unlike the other refusals in this method.
    if (inputs == nullptr || inOuts == nullptr || outputs == nullptr)
        return false;
    // Sums over the twelve types are kept in 64 bits, because single counts are not limited before
    // they are added.
    juce::int64 inputSide = 0, outputSide = 0;
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        if (inputs[c] < 0 || inOuts[c] < 0 || outputs[c] < 0)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZDeviceIOCard->ZsetCustomCardConfig: Invalid number of points for type " + juce::String(c));
            return false;
        }
        inputSide += (juce::int64) inputs[c] + inOuts[c];
        outputSide += outputs[c];
    }
    if (inputSide > C_maxPointsPerSide)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDeviceIOCard->ZsetCustomCardConfig: Exceed max number of Input points");
        return false;
    }
    if (outputSide > C_maxPointsPerSide)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDeviceIOCard->ZsetCustomCardConfig: Exceed max number of Output points");
        return false;
    }
    // The members are first touched here, after both sides have passed, which is what makes the
    // call all or nothing.
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        inputCounts[c] = inputs[c];
        inOutCounts[c] = inOuts[c];
        outputCounts[c] = outputs[c];
    }
    inputTotal = (int) inputSide;
    outputTotal = (int) outputSide;
    return true;
}

// Types are handled in ascending order, inputs before in/outs, so earlier counts keep their points
// and later ones are cut. If type 0 has 200 inputs and 100 in/outs, the in/outs become 56 and the
// input-side counts of all later types become 0.
void ZDeviceIOCard::zboundCounts(const char* operation)
{
    int inputSide = 0, outputSide = 0;
    bool negative = false, inputCut = false, outputCut = false;
    auto bound = [&](int& count, int& side, bool& cut)
    {
        if (count < 0)
        {
            count = 0;
            negative = true;
        }
        // Compared with the room left rather than by adding first, as side + count could overflow
        // for a very large count. The side never exceeds the limit, so the room is never negative.
        if (count > C_maxPointsPerSide - side)
        {
            count = C_maxPointsPerSide - side;
            cut = true;
        }
        side += count;
    };
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        bound(inputCounts[c], inputSide, inputCut);
        bound(inOutCounts[c], inputSide, inputCut);
        bound(outputCounts[c], outputSide, outputCut);
    }
    inputTotal = inputSide;
    outputTotal = outputSide;
    // The flags gather what happened over all types, so a call logs at most one line of each kind.
    const juce::String prefix = juce::String(operation) + ": ";
    if (negative)
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Negative number of points set to 0 for card " + juce::String(objectID));
    // The 256 in this text and the next is spelled out, so it has to be changed along with
    // C_maxPointsPerSide.
    if (inputCut)
        ZLogger::Zlog(ZLOG_ERROR,
                      prefix + "Exceed max number of Input points, limited to 256 for card " + juce::String(objectID));
    if (outputCut)
        ZLogger::Zlog(ZLOG_ERROR,
                      prefix + "Exceed max number of Output points, limited to 256 for card " + juce::String(objectID));
}

bool ZDeviceIOCard::ZisConfigurable() const
{
    return definition != nullptr && !definition->ioFixed;
}

int ZDeviceIOCard::ZgetPointCount(ZorvanIOCardAvailableType type, ZorvanIOBehavior direction) const
{
    if (!validType(type))
        return 0;
    switch (direction)
    {
    case Z_IO_INPUT:
        return inputCounts[type];
    case Z_IO_OUTPUT:
        return outputCounts[type];
    case Z_IO_INOUT:
        return inOutCounts[type];
    default:
        return 0;
    }
}

// Takes an IO type, not a card type. Type and direction are checked before they are combined into
// a dimension index; the point number is passed on as it is, and a null answer becomes the empty
// label.
const juce::String& ZDeviceIOCard::ZgetPointLabel(ZorvanIOType ioType, ZorvanIOBehavior direction, int point) const
{
    if (definition == nullptr || (int) ioType < 0 || (int) ioType >= Z_IO_TYPE_MAX || (int) direction < 0 ||
        (int) direction >= Z_IO_BEHAVIOR_MAX)
        return C_emptyLabel;
    const int index = ZConnectivityObjectDefinition::ZgetDimensionIndex(Z_IO_GROUP_3, ioType, direction);
    const auto* label = definition->ZgetPointLabel(index, point);
    return label != nullptr ? *label : C_emptyLabel;
}

int ZDeviceIOCard::ZgetMinNumOfPoints() const
{
    return definition != nullptr ? definition->minNumOfPoints : 0;
}

int ZDeviceIOCard::ZgetNumOfPoints() const
{
    return definition != nullptr ? definition->numOfPoints : 0;
}

ZorvanObjectID ZDeviceIOCard::ZgetCardModuleID() const
{
    return definition != nullptr ? (ZorvanObjectID) definition->cardModuleID : Z_OBJECT_ID_NONE;
}

// The reference points into the definition when there is one, so it must not be kept longer than
// the definition lives.
const juce::Array<int>& ZDeviceIOCard::ZgetPointCountList() const
{
    return definition != nullptr ? definition->pointCountList : C_emptyIntArray;
}

const juce::StringArray& ZDeviceIOCard::ZgetPointCountTextList() const
{
    return definition != nullptr ? definition->pointCountTextList : C_emptyStringArray;
}

// Wrapping className in a juce::String makes this a comparison of text, not of pointers. An ID
// without a table row is not a card.
bool ZDeviceIOCard::ZisCardObjectID(ZorvanObjectID id)
{
    const ZObjectClassRow* row = ZObjectFactory::ZfindTableRow(id);
    return row != nullptr && juce::String(row->className) == C_className;
}

// The cast is unchecked: context must be a ZIOBoardDefinition pointer or null. The caller receives
// a newly allocated card.
ZBaseObject* ZDeviceIOCard::ZcreateCard(const void* context)
{
    return new ZDeviceIOCard(static_cast<const ZIOBoardDefinition*>(context));
}

// The array is static so that its row outlives this call; the 1 must follow its number of rows.
bool ZDeviceIOCard::ZregisterObjectClasses()
{
    static const ZObjectClassCreator card[] = {{C_className, &ZDeviceIOCard::ZcreateCard}};
    return ZObjectFactory::ZregisterTableClasses(card, 1);
}
