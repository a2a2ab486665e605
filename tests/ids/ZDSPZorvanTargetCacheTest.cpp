// Targets decoded once and looked up after: every look-up gives what a fresh decode gives.
#include "ids/ZDSPZorvanTargetCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The decoded fields of an identifier, or "-" when it did not decode.
std::string fields(ZDSPZorvanParameterID* id)
{
    if (id == nullptr)
        return "-";
    return (juce::String(id->tolmarProcessType) + " " + id->ZgetModuleDefinitionName() + " " +
            juce::String(id->ZgetModulePermID()) + " " + juce::String(id->ZgetDSPModType()) + " " +
            juce::String(id->ZgetDSPChannelID()) + " " + juce::String(id->ZgetDSPAuxID()) + " " +
            juce::String(id->ZgetDSPParamID()) + " " + id->controlString)
        .toStdString();
}
} // namespace

TEST(ZDSPZorvanTargetCache, EveryLookUpGivesWhatAFreshDecodeGives)
{
    // Met in order, again in order, then out of order; an empty target first, a target that is a
    // prefix of another, one rebuilt from a non-canonical form, Latin-1 name bytes and targets that
    // do not decode.
    const std::vector<std::string> once = {"", "/DSP/GAIN/3/0/1/0/2", "/DSP/GAIN/3/0/1/0/25", "/CTL/MUTE/9/1/0/0/0",
                                           "/D_B/EQ/07/2/1/0/4", "/DSP/N\xE9/3/0/1/0/2", "/XYZ/bad",
                                           "/DSP/GAIN/3/0", "/DSP/"};
    std::vector<std::string> met = once;
    met.insert(met.end(), once.begin(), once.end());
    met.insert(met.end(), once.rbegin(), once.rend());
    met.push_back(once[1]);
    met.push_back(once[0]);

    for (const size_t maxTargets : {ZDSPZorvanTargetCache::C_defaultMaxTargets, (size_t) 3})
    {
        SCOPED_TRACE(maxTargets);
        ZDSPZorvanTargetCache cache(ZORVAN_DSP_TYPE_TOLMAR, maxTargets);
        std::vector<ZDSPZorvanParameterID*> first(once.size(), nullptr);
        for (size_t i = 0; i < met.size(); ++i)
        {
            const auto& target = met[i];
            SCOPED_TRACE(target);
            ZDSPZorvanParameterID fresh;
            fresh.dspType = ZORVAN_DSP_TYPE_TOLMAR;
            ZDSPZorvanParameterID* expected =
                fresh.ZdecodeParameterFromControlString(target.data(), target.size()) ? &fresh : nullptr;
            auto* id = cache.ZdecodeTarget(target.data(), target.size());
            EXPECT_EQ(fields(id), fields(expected));
            // A kept target hands out the same identifier every time.
            const size_t k = i % once.size();
            if (i < once.size())
            {
                first[k] = id;
            }
            else if (i < 2 * once.size() && k < maxTargets)
            {
                EXPECT_EQ(id, first[k]);
            }
        }
        EXPECT_EQ(cache.ZgetNumKeptTargets(), std::min(once.size(), maxTargets));
    }
}
