#pragma once
// One entry of the project scheduler: recalls a project preset once, or every day, week,
// month or year from its date and time until its end date.
#include "objects/ZNamedComponent.h"

enum ZorvanScheduleRecurringType : int32_t
{
    ZORVAN_SCHEDULE_ONE_TIME = 0,
    ZORVAN_SCHEDULE_DAILY = 1,
    ZORVAN_SCHEDULE_WEEKLY = 2,
    ZORVAN_SCHEDULE_MONTHLY = 3,
    ZORVAN_SCHEDULE_YEARLY = 4
};

class ZProjectScheduleComponent : public ZFieldLevel<ZProjectScheduleComponent, ZNamedComponent>
{
public:
    ZProjectScheduleComponent();
    ~ZProjectScheduleComponent() override;

    // PRESET_ID, DATETIME, END_DATE and TYPE; a clone takes all four.
    static const ZFieldList<ZProjectScheduleComponent> C_fields;

    // Preset 1000, date and time and end date now, one-time; then the named component's.
    void ZobjectInitialize() override;
    // PRESET_ID (200 when absent), DATETIME, TYPE and END_DATE (0 when absent). A TYPE
    // outside 0 to 4 is refused with an ERROR line and the entry is read as one-time.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // An entry with preset 200 writes no attributes of its own.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;

    // Stores a type of 0 to 4 and marks the entry modified; leaving one-time sets the end
    // date one day after the date and time. Any other value is refused (false, ERROR line).
    bool ZsetRecurringType(int type);
    // Writes the entry's "<SCHEDULE .../>" row of the scheduler configuration file in
    // local time; false when the write fails or the type has no text.
    bool ZgenerateScheduleConfigFile(juce::OutputStream* stream);

    static bool ZisValidRecurringType(int type)
    {
        return type >= ZORVAN_SCHEDULE_ONE_TIME && type <= ZORVAN_SCHEDULE_YEARLY;
    }

    juce::uint16 presetID = 1000;
    juce::int64 dateTime = 0; // milliseconds since 1970-01-01 UTC
    juce::int64 endDate = 0;  // milliseconds since 1970-01-01 UTC
    ZorvanScheduleRecurringType recurringType = ZORVAN_SCHEDULE_ONE_TIME;

    static const juce::String C_recurringName[5];
    static const juce::String C_elementTag; // SCHEDULE_OBJECT

    static constexpr juce::int64 C_oneDayMs = 86400000;

private:
    JUCE_DECLARE_NON_COPYABLE(ZProjectScheduleComponent)
};
