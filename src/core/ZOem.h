#pragma once
// The edition table: one row per edition, read-only after start-up.
#include <juce_core/juce_core.h>

#include <cstdint>

// An edition, 0 to 8; the running program is edition 0.
using ZorvanOemID = int32_t;

class ZOem
{
public:
    ZOem() = delete;

    static constexpr int C_oemCount = 9;
    static constexpr int C_oemLanguageCount = 7;
    static constexpr int C_oemLabelCount = 2;

    static const juce::String C_oemName[C_oemCount];
    static const juce::String C_oemLiteral[C_oemCount];
    static const juce::String C_oemImageName[C_oemCount];
    static const juce::String C_oemLabel[C_oemCount][C_oemLabelCount];

    // Indexed by edition, then by interface language.
    static const juce::String C_oemHelpURLZIPName[C_oemCount][C_oemLanguageCount];
    static const juce::String C_oemHelpFileLocalName[C_oemCount][C_oemLanguageCount];
    static const juce::String C_oemVarnelloHelpFileLocalName[C_oemCount][C_oemLanguageCount];

    static const juce::URL C_oemConsoleVersionCheckURL[C_oemCount];
    static const juce::URL C_oemConsoleFirmwareDetailURL[C_oemCount];
    static const juce::URL C_oemConsoleTemplateDetailURL[C_oemCount];
    static const juce::URL C_oemConsoleLuaDriverDetailURL[C_oemCount];
};
