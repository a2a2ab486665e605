#pragma once
// Shared by the numeric, byte-string, user-interface and Lua block tests: a driver with one
// block, and the reports of a pass as "target=text" lines.
#include "ZCTLEvaluationDriver.h"
#include "ZCTLTestSupport.h"
#include "model/controllogic/ZCTLNumericBlocks.h"
#include "model/modules/ZModulePreset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace zctlnum
{
using Lines = std::vector<std::string>;

inline Lines reportLines(const std::vector<ZCTLEvaluationDriver::Report>& reports)
{
    Lines lines;
    for (const auto& r : reports)
        lines.push_back((r.first + "=" + r.second).toStdString());
    return lines;
}

// "/CTL/<name>/<comp>/<type>/<channel>/0/<param>=<text>"
inline std::string line(const char* name, int comp, int type, int channel, int param, const juce::String& text)
{
    return ("/CTL/" + juce::String(name) + "/" + juce::String(comp) + "/" + juce::String(type) + "/"
            + juce::String(channel) + "/0/" + juce::String(param) + "=" + text)
        .toStdString();
}

inline juce::MemoryBlock bytes(std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (int v : values)
    {
        const auto b = (juce::uint8) v;
        block.append(&b, 1);
    }
    return block;
}

inline juce::MemoryBlock text(const char* t)
{
    return juce::MemoryBlock(t, std::strlen(t));
}

// A block of the ID from the library, added to the driver.
inline ZCTLCompilableComponent* fromLibrary(ZCTLEvaluationDriver& driver, ZorvanObjectID id)
{
    zctl::loadDefinitions();
    return driver.Zadd(id);
}

// Stores a current value (type, channel, 0, param) before initialise.
inline void store(ZCTLCompilableComponent& block, int type, int channel, int param, const juce::var& value)
{
    if (block.currentValues == nullptr)
        block.currentValues = ZModulePreset::ZcreateEmpty(&block, ZCompilableComponent::C_currentValuePresetID);
    block.currentValues->ZsetValue((juce::uint8) type, (juce::uint8) channel, 0, (juce::uint8) param, value);
}
} // namespace zctlnum
