// Device-reported time-zone rules: any bytes as the rule text of a device (an 80-byte field
// ending at its first zero byte, and the whole input). The match is a row of the table and
// keeps the reported text; a listed row is the first one with exactly that rule. The same bytes
// as a device clock text: one in step with the computer's clock is neither empty nor later.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/ZUtility.h"
#include "texts/ZTimeZone.h"

namespace
{
void check(const juce::String& reported)
{
    const ZTimeZone::ZRuleMatch match = ZTimeZone::ZmatchDeviceRule(reported);
    if (match.row < 0 || match.row >= ZTimeZone::C_rowCount || match.rule != reported)
        std::abort();
    int first = ZTimeZone::C_customRow;
    for (int row = 1; row < ZTimeZone::C_rowCount && first == ZTimeZone::C_customRow && reported.isNotEmpty(); ++row)
        if (ZTimeZone::ZgetCell(row, ZTimeZone::C_ruleColumn) == reported)
            first = row;
    if (match.row != first)
        std::abort();
    // What the screen shows for the row never fails.
    if (ZTimeZone::ZisDaylightSaving(match.row) !=
        (ZTimeZone::ZgetCell(match.row, ZTimeZone::C_daylightColumn) == "true"))
        std::abort();
    bool later = false;
    if (ZUtility::ZvalidateTimeWithSystemClock(reported, later) && (later || reported.isEmpty()))
        std::abort();
}
} // namespace

extern "C" int zfuzz_timezone_rule_fuzzer(const uint8_t* data, size_t size)
{
    const size_t field = size < 80 ? size : 80;
    const void* end = std::memchr(data, 0, field);
    const size_t length = end != nullptr ? (size_t) ((const uint8_t*) end - data) : field;
    check(juce::String::fromUTF8((const char*) data, (int) length));
    check(juce::String::fromUTF8((const char*) data, (int) size));
    return 0;
}
