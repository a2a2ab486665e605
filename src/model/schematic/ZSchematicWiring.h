#pragma once
// The compact copy of a DSP schematic's wiring for one pre-compile (see ZCompileWiring): the rules
// of the base modules and of the feedback module, the release cascade after each assignment, and
// the inter-core renumbering over the copy.
#include "model/modules/ZCompileWiring.h"
#include "model/modules/ZDSPModuleComponent.h"

#include <map>

struct ZDSPWiringRules
{
    using Module = ZDSPCompilableComponent;
    static constexpr bool releases = true;
    static constexpr bool feedbackHalves = true;
    static constexpr bool plainInputsConnect = true;
    static bool ZwalksAsFeedback(ZCompilableComponent& object);
    static bool ZtakesLastLevel(bool output, bool feedback) { return feedback || output; }
};

extern template class ZCompileWiring<ZDSPWiringRules>;

class ZSchematicWiring : public ZCompileWiring<ZDSPWiringRules>
{
public:
    // The inter-core renumbering over the sequence, with each module's core as placed.
    void ZremapInterCore(std::map<juce::uint16, juce::uint16>& audioRemap, juce::uint16& audioCounter,
                         std::map<juce::uint16, juce::uint16>& logicRemap, juce::uint16& logicCounter,
                         juce::uint16& audioLast, juce::uint16& logicLast);
};
