#include "model/ZProjectScheduleComponent.h"

#include "core/ZLogger.h"

#include <ctime>
#include <limits>

const juce::String ZProjectScheduleComponent::C_recurringName[5] = { "OneTime", "Daily", "Weekly", "Monthly",
                                                                    "Yearly" };
const juce::String ZProjectScheduleComponent::C_elementTag { "SCHEDULE_OBJECT" };
const juce::String ZProjectScheduleComponent::C_presetIDTag =
    ZBaseObject::C_space + "PRESET_ID" + ZBaseObject::C_equalQuote;
const juce::String ZProjectScheduleComponent::C_dateTimeTag =
    ZBaseObject::C_space + "DATETIME" + ZBaseObject::C_equalQuote;
const juce::String ZProjectScheduleComponent::C_endDateTag =
    ZBaseObject::C_space + "END_DATE" + ZBaseObject::C_equalQuote;
const juce::String ZProjectScheduleComponent::C_typeTag = ZBaseObject::C_space + "TYPE" + ZBaseObject::C_equalQuote;

namespace
{
// atoll of a text: leading blanks, one sign, digits; 0 without digits; held within 64 bits.
juce::int64 zatoll(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace(*p))
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');
    juce::uint64 value = 0;
    const juce::uint64 limit = (juce::uint64) std::numeric_limits<juce::int64>::max() + (negative ? 1u : 0u);
    while (*p >= '0' && *p <= '9')
    {
        const auto digit = (juce::uint64) (p.getAndAdvance() - '0');
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if (negative)
        return value == limit ? std::numeric_limits<juce::int64>::min() : -(juce::int64) value;
    return (juce::int64) value;
}

int zatoi(const juce::String& text)
{
    return (int) juce::jlimit((juce::int64) std::numeric_limits<int>::min(),
                              (juce::int64) std::numeric_limits<int>::max(), zatoll(text));
}

// Local calendar time of an instant in milliseconds; 1900-01-01 00:00 when it cannot be converted.
std::tm zlocalTime(juce::int64 milliseconds)
{
    std::tm parts {};
    const auto seconds = (std::time_t) (milliseconds / 1000);
    if (localtime_r(&seconds, &parts) == nullptr)
    {
        parts = std::tm {};
        parts.tm_year = 0;
        parts.tm_mon = 0;
    }
    return parts;
}

juce::String zdate(const std::tm& t)
{
    return juce::String::formatted("%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}
} // namespace

ZProjectScheduleComponent::ZProjectScheduleComponent() = default;

ZProjectScheduleComponent::~ZProjectScheduleComponent() = default;

void ZProjectScheduleComponent::ZobjectInitialize()
{
    presetID = 1000;
    dateTime = juce::Time::currentTimeMillis();
    endDate = dateTime;
    recurringType = ZORVAN_SCHEDULE_ONE_TIME;
    ZNamedComponent::ZobjectInitialize();
}

void ZProjectScheduleComponent::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZNamedComponent::ZobjectClone(target, asNewObject);
    auto* entry = dynamic_cast<ZProjectScheduleComponent*>(target);
    if (entry == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectScheduleComponent::ZobjectClone: Invalid object type!");
        return;
    }
    entry->presetID = presetID;
    entry->dateTime = dateTime;
    entry->recurringType = recurringType;
    entry->endDate = endDate;
}

bool ZProjectScheduleComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZNamedComponent::ZloadXMLAttribute(element))
        return false;
    presetID = element->hasAttribute("PRESET_ID") ? (juce::uint16) zatoi(element->getStringAttribute("PRESET_ID"))
                                                  : (juce::uint16) 200;
    dateTime = zatoll(element->getStringAttribute("DATETIME"));
    const int type = zatoi(element->getStringAttribute("TYPE"));
    if (ZisValidRecurringType(type))
    {
        recurringType = (ZorvanScheduleRecurringType) type;
    }
    else
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectScheduleComponent::ZloadXMLAttribute: Invalid recurring type:"
                                      + juce::String(type) + " Entry read as one time.");
        recurringType = ZORVAN_SCHEDULE_ONE_TIME;
    }
    endDate = zatoll(element->getStringAttribute("END_DATE"));
    return true;
}

bool ZProjectScheduleComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                           bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag)
           && ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget)
           && ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZProjectScheduleComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZNamedComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    if (presetID == 200)
        return true;
    return ZwriteText(stream, C_presetIDTag + juce::String((unsigned int) presetID) + C_endQuote)
           && ZwriteText(stream, C_dateTimeTag + juce::String(dateTime) + C_endQuote)
           && ZwriteText(stream, C_endDateTag + juce::String(endDate) + C_endQuote)
           && ZwriteText(stream, C_typeTag + juce::String((int) recurringType) + C_endQuote);
}

bool ZProjectScheduleComponent::ZsetRecurringType(int type)
{
    if (!ZisValidRecurringType(type))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectScheduleComponent::ZsetRecurringType: Invalid recurring type:"
                                      + juce::String(type));
        return false;
    }
    if (type != ZORVAN_SCHEDULE_ONE_TIME && recurringType == ZORVAN_SCHEDULE_ONE_TIME)
        endDate = dateTime + C_oneDayMs;
    recurringType = (ZorvanScheduleRecurringType) type;
    ZpropagateParentModifiedState(true);
    return true;
}

bool ZProjectScheduleComponent::ZgenerateScheduleConfigFile(juce::OutputStream* stream)
{
    if (!ZisValidRecurringType((int) recurringType))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectScheduleComponent::ZgenerateScheduleConfigFile: Invalid recurring type:"
                                      + juce::String((int) recurringType));
        return false;
    }
    const std::tm start = zlocalTime(dateTime);
    const std::tm end = recurringType != ZORVAN_SCHEDULE_ONE_TIME ? zlocalTime(endDate) : start;
    const juce::String row = "<SCHEDULE TYPE=\"" + C_recurringName[(int) recurringType] + "\""
                             + " PRESET=\"" + juce::String((unsigned int) presetID) + "\""
                             + " START_DATE=\"" + zdate(start) + "\""
                             + " END_DATE=\"" + zdate(end) + "\""
                             + " TIME=\"" + juce::String::formatted("%02d:%02d", start.tm_hour, start.tm_min) + "\""
                             + " MONTH=\"" + juce::String(start.tm_mon + 1) + "\""
                             + " DAY=\"" + juce::String(start.tm_mday) + "\""
                             + " DAY_OF_WEEK=\"" + juce::String(start.tm_wday) + "\""
                             + "></SCHEDULE>\n";
    return ZwriteText(stream, row);
}
