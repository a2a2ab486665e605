#pragma once
// Definitions of objects with connection points: the I/O dimension table.
#include "definitions/ZDefinitionTypes.h"
#include "definitions/ZObjectDefinition.h"

#include <array>
#include <unordered_map>

class ZConnectivityObjectDefinition : public ZDragableDefinition
{
public:
    static constexpr int C_numDimensions = 252;
    static constexpr int C_numCountNames = 256;

    // (group * 21 + type) * 3 + behavior.
    static int ZgetDimensionIndex(int group, int type, int behavior) { return (group * 21 + type) * 3 + behavior; }
    // Key of the label of one point of a dimension.
    static int ZgetLabelKey(int dimensionIndex, int point) { return dimensionIndex * 256 + point; }

    // Count of the dimension, 0 when it was not declared.
    int ZgetDimension(ZorvanIOGroupType group, ZorvanIOType type, ZorvanIOBehavior behavior) const;
    // Label of a point of a dimension, or null when it has none.
    const juce::String* ZgetPointLabel(int dimensionIndex, int point) const;

    int inputOutputOffset = 0;
    bool supportPropagate = true;
    // Count per dimension index; 0 = not declared.
    std::array<int, C_numDimensions> dimensionCounts{};
    std::unordered_map<int, juce::String> pointLabels;
    juce::Array<int> inputCountOptions;
    juce::Array<int> outputCountOptions;
    juce::StringArray inputCountTexts;
    juce::StringArray outputCountTexts;
    std::array<bool, 4> hasGroup{};
    std::array<bool, 21> hasType{};
    std::array<bool, 3> hasBehavior{};

    static const juce::String C_dimensionName[C_numDimensions];
    static const juce::String C_inGroupName[C_numCountNames];
    static const juce::String C_outGroupName[C_numCountNames];

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& attributes) override;

private:
    void zloadIOElement(const juce::XmlElement& io);
};
