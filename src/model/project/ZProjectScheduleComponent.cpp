/*
 * Holds when a preset is to be recalled and how often, and writes that in two forms. The project
 * XML stores raw milliseconds and a type number through the field table, while the scheduler
 * configuration row spells out local dates, a time and the type's name. The type is checked
 * wherever it enters from a number and again before it picks a name. The other fields are stored
 * as they come.
 */
#include "model/project/ZProjectScheduleComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"

#include <cstdio>
#include <ctime>
#include <limits>

// Indexed by the recurring type, so the order must follow the enum. A new type needs a name here
// and a wider range in ZisValidRecurringType.
const juce::String ZProjectScheduleComponent::C_recurringName[5] = {"OneTime", "Daily", "Weekly", "Monthly", "Yearly"};
const juce::String ZProjectScheduleComponent::C_elementTag{"SCHEDULE_OBJECT"};

namespace
{
using S = ZProjectScheduleComponent;
// Written only for an entry with a preset (not 200); TYPE is checked on load by hand.
const ZField<S> c_fields[] = {
    Zfield<&S::presetID, ZLowBitsCodec<juce::uint16, int>>("PRESET_ID", ZWhen::Always, 200),
    Zfield<&S::dateTime>("DATETIME"),
    Zfield<&S::endDate>("END_DATE"),
    Zfield<&S::recurringType>("TYPE", ZWhen::Always, 0, ZLoad::No),
};

// Local calendar time of an instant in milliseconds; 1900-01-01 00:00 when it cannot be converted.
std::tm zlocalTime(juce::int64 milliseconds)
{
    std::tm parts{};
    // Whole seconds are enough for the minutes written later; 1500 ms becomes second 1.
    const auto seconds = (std::time_t)(milliseconds / 1000);
    if (localtime_r(&seconds, &parts) == nullptr)
    {
        parts = std::tm{};
        parts.tm_year = 0;
        parts.tm_mon = 0;
    }
    return parts;
}

// A date as YYYY-MM-DD.
struct ZDateText
{
    explicit ZDateText(const std::tm& t)
    {
        // The C library counts years from 1900 and months from 0, so year 124, month 0, day 5
        // gives 2024-01-05. The buffer has room for three integers of any size.
        std::snprintf(text, sizeof(text), "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    }
    char text[40];
};
} // namespace

const ZFieldList<ZProjectScheduleComponent> ZProjectScheduleComponent::C_fields("ZProjectScheduleComponent", c_fields);

ZProjectScheduleComponent::ZProjectScheduleComponent() = default;

ZProjectScheduleComponent::~ZProjectScheduleComponent() = default;

void ZProjectScheduleComponent::ZobjectInitialize()
{
    presetID = 1000;
    dateTime = juce::Time::currentTimeMillis();
    // Copied rather than read from the clock again, so both dates are the same instant.
    endDate = dateTime;
    recurringType = ZORVAN_SCHEDULE_ONE_TIME;
    ZNamedComponent::ZobjectInitialize();
}

bool ZProjectScheduleComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // The table skips TYPE on loading, so the number can be tested before it is cast to the enum.
    // A file with type 7 still loads: the entry becomes one-time and the call succeeds.
    const int type = ZXMLAttributes::ZreadInteger<int>(*element, "TYPE");
    if (ZisValidRecurringType(type))
    {
        recurringType = (ZorvanScheduleRecurringType) type;
    }
    else
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectScheduleComponent::ZloadXMLAttribute: Invalid recurring type:" +
                                      juce::String(type) + " Entry read as one time.");
        recurringType = ZORVAN_SCHEDULE_ONE_TIME;
    }
    return true;
}

bool ZProjectScheduleComponent::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                           bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZProjectScheduleComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZNamedComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    // Dates and type are left out together with the preset, and a missing preset ID reads back as
    // 200.
    if (presetID == 200)
        return true;
    return ZsaveFields(*this, stream, C_fields);
}

bool ZProjectScheduleComponent::ZsetRecurringType(int type)
{
    if (!ZisValidRecurringType(type))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZProjectScheduleComponent::ZsetRecurringType: Invalid recurring type:" + juce::String(type));
        return false;
    }
    // The day after, held at the last instant rather than wrapping around.
    constexpr juce::int64 last = std::numeric_limits<juce::int64>::max();
    // This must come before the new type is stored, as it tests the old one. A start of 1000 ms
    // gives an end of 86401000 ms. Going from daily to weekly keeps the end date already set. The
    // comparison subtracts from the limit because adding first could overflow a signed value.
    if (type != ZORVAN_SCHEDULE_ONE_TIME && recurringType == ZORVAN_SCHEDULE_ONE_TIME)
        endDate = dateTime <= last - C_oneDayMs ? dateTime + C_oneDayMs : last;
    recurringType = (ZorvanScheduleRecurringType) type;
    ZpropagateParentModifiedState(true);
    return true;
}

bool ZProjectScheduleComponent::ZgenerateScheduleConfigFile(juce::OutputStream* stream)
{
    // The field is public and can be set without ZsetRecurringType, so the range is checked again
    // before it indexes the five names.
    if (!ZisValidRecurringType((int) recurringType))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectScheduleComponent::ZgenerateScheduleConfigFile: Invalid recurring type:" +
                                      juce::String((int) recurringType));
        return false;
    }
    const std::tm start = zlocalTime(dateTime);
    // A one-time entry ends on its start date, whatever its stored end date holds.
    const std::tm end = recurringType != ZORVAN_SCHEDULE_ONE_TIME ? zlocalTime(endDate) : start;
    char time[8];
    std::snprintf(time, sizeof(time), "%02d:%02d", start.tm_hour, start.tm_min);
    // Month, day and weekday all come from the start. A weekly entry starting Friday 2024-01-05 at
    // 09:30 gets TIME 09:30, MONTH 1, DAY 5 and DAY_OF_WEEK 5, as weekdays count from Sunday as 0.
    // A failed write ends the chain and can leave part of a row in the stream.
    return ZwriteText(stream, "<SCHEDULE") &&
           ZXMLAttributes::Zwrite(stream, "TYPE", C_recurringName[(int) recurringType]) &&
           ZXMLAttributes::Zwrite(stream, "PRESET", presetID) &&
           ZXMLAttributes::Zwrite(stream, "START_DATE", ZDateText(start).text) &&
           ZXMLAttributes::Zwrite(stream, "END_DATE", ZDateText(end).text) &&
           ZXMLAttributes::Zwrite(stream, "TIME", time) && ZXMLAttributes::Zwrite(stream, "MONTH", start.tm_mon + 1) &&
           ZXMLAttributes::Zwrite(stream, "DAY", start.tm_mday) &&
           ZXMLAttributes::Zwrite(stream, "DAY_OF_WEEK", start.tm_wday) && ZwriteText(stream, "></SCHEDULE>\n");
}
