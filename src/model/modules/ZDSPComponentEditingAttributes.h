#pragma once
// Editor view state of a DSP module: the editing attributes of every component plus the
// response graph's vertical range and curve flags.
#include "objects/ZComponentEditingAttributes.h"

class ZDSPComponentEditingAttributes : public ZFieldLevel<ZDSPComponentEditingAttributes, ZComponentEditingAttributes>
{
public:
    static constexpr double C_defaultGraphMax = 40.0;
    static constexpr double C_defaultGraphMin = -40.0;

    ZDSPComponentEditingAttributes();
    ~ZDSPComponentEditingAttributes() override;

    // The graph's range (written when not the default) and curve flags; a clone keeps its own.
    static const ZFieldList<ZDSPComponentEditingAttributes> C_fields;

    double graphMax = C_defaultGraphMax; // GRAPH_MAX
    double graphMin = C_defaultGraphMin; // GARPH_MIN (spelled so in files)
    juce::int32 graphShowMagnitude = 0;  // GRAPH_SHOW_MAG: 0 not set, 1 hidden, 2 shown
    juce::int32 graphShowPhase = 0;      // GRAPH_SHOW_PHASE

private:
    JUCE_DECLARE_NON_COPYABLE(ZDSPComponentEditingAttributes)
};
