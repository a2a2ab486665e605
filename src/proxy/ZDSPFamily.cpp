/*
 * Keeps one atomic row pointer per DSP type, so a family can be registered, found and taken back
 * without a lock. Compare-and-exchange lets a row enter an empty slot or leave its own, never
 * displace another family's. Integer conversion stands apart and touches no row.
 */
#include "proxy/ZDSPFamily.h"

#include "ids/ZDSPParameterID.h"

#include <atomic>
#include <cmath>

namespace
{
// Filled at start-up on the message thread, read by the proxies' workers.
std::atomic<const ZDSPFamily*> zrows[ZDSPFamily::C_maxDSPTypes] = {};

bool zinRange(juce::int32 dspType)
{
    return dspType >= 0 && dspType < ZDSPFamily::C_maxDSPTypes;
}
} // namespace

bool ZDSPFamily::Zregister(juce::int32 dspType, const ZDSPFamily& family)
{
    if (!zinRange(dspType))
        return false;
    const ZDSPFamily* none = nullptr;
    return zrows[dspType].compare_exchange_strong(none, &family) || none == &family;
}

void ZDSPFamily::Zunregister(juce::int32 dspType, const ZDSPFamily& family)
{
    if (!zinRange(dspType))
        return;
    const ZDSPFamily* registered = &family;
    zrows[dspType].compare_exchange_strong(registered, nullptr);
}

const ZDSPFamily* ZDSPFamily::Zfind(juce::int32 dspType)
{
    return zinRange(dspType) ? zrows[dspType].load() : nullptr;
}

bool ZDSPFamily::ZintegerOf(const juce::var& value, juce::int32& out)
{
    if (value.isInt() || value.isBool())
    {
        out = (int) value;
        return true;
    }
    if (value.isInt64() || value.isDouble())
    {
        const double number = value.isDouble() ? (double) value : (double) (juce::int64) value;
        // The bounds apply before truncation, so every number that truncates into range passes:
        // -2147483648.7 becomes -2147483648, while -2147483649.0 is refused. Without this check
        // the cast of such a double would be undefined.
        if (!std::isfinite(number) || number <= -2147483649.0 || number >= 2147483648.0)
            return false;
        out = (juce::int32) number;
        return true;
    }
    if (value.isString())
    {
        out = (juce::int32) ZDSPParameterID::ZreadDecimal(value.toString());
        return true;
    }
    return false;
}
