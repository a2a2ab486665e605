#pragma once
// The parameter instances of a module: each parameter of its definition, repeated per channel
// and per aux as the parameter's duplicate policy says. The current values, the netlist
// parameter entries and the preset rows all walk the same instances in the same order.
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZParameterDefinition.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace ZParameterInstances
{
enum Policy
{
    C_policyNone = 0,
    C_policyModule = 1,
    C_policyChannel = 2,
    C_policyAux = 3,
    C_policyAuxChannel0 = 4,
    C_policyChannelAux = 5
};

// The channel byte of an instance of the policy in pass c (c == channels: the module pass) at
// aux a; false when the policy makes no instance there.
inline bool ZpolicyChannel(int policy, int c, int a, int channels, juce::uint8& channel)
{
    switch (policy)
    {
    case C_policyModule:
        channel = 255;
        return c == channels && a == 0;
    case C_policyChannel:
        channel = (juce::uint8) c;
        return c < channels && a == 0;
    case C_policyAux:
        channel = 255;
        return c == channels;
    case C_policyAuxChannel0:
        channel = 0;
        return c == channels;
    case C_policyChannelAux:
        channel = (juce::uint8) c;
        return c < channels;
    default:
        return false;
    }
}

inline bool ZisKnownPolicy(int policy)
{
    return policy >= C_policyModule && policy <= C_policyChannelAux;
}

// One instance met by the walk.
struct ZInstance
{
    const ZParameterDefinition* parameter = nullptr; // null: listed without a definition
    const ZDSPParameterDefinition* dspParameter = nullptr;
    juce::uint8 parameterID = 0;
    int pass = 0; // channel pass; == channels for the module pass
    juce::uint8 channel = 0;
    juce::uint8 aux = 0;
    juce::uint32 key = 0; // MODTYPE, channel, aux, parameter ID
};

// Walks passes 0..channels (the last is the module pass), aux 0..auxCount-1 and the definition's
// parameters in order. A parameter without a definition is handed to `missing` (once per pass
// and aux, as met); `skip` drops instances before their policy is looked at; `visit` gets every
// remaining instance and ends the walk by returning false. Returns false when a visit did.
template <typename Missing, typename Skip, typename Visit>
bool ZforEach(const ZDSPModuleDefinition& definition, int channels, int auxCount, Missing missing, Skip skip,
              Visit visit)
{
    // The definitions are looked up once, not per instance.
    struct Listed
    {
        const ZParameterDefinition* parameter;
        const ZDSPParameterDefinition* dspParameter;
        juce::uint8 id;
    };
    std::vector<Listed> listed;
    listed.reserve((size_t) definition.parameterIDList.size());
    for (const juce::int8 signedID : definition.parameterIDList)
    {
        const ZParameterDefinition* parameter = definition.ZgetParameter(signedID);
        listed.push_back({parameter, dynamic_cast<const ZDSPParameterDefinition*>(parameter), (juce::uint8) signedID});
    }

    ZInstance instance;
    for (int c = 0; c <= channels; ++c)
        for (int a = 0; a < auxCount; ++a)
            for (const Listed& entry : listed)
            {
                if (entry.parameter == nullptr)
                {
                    missing(entry.id);
                    continue;
                }
                instance.parameter = entry.parameter;
                instance.dspParameter = entry.dspParameter;
                instance.parameterID = entry.id;
                instance.pass = c;
                if (skip(instance))
                    continue;
                if (!ZpolicyChannel(entry.parameter->duplicatePolicy, c, a, channels, instance.channel))
                    continue;
                instance.aux = (juce::uint8) a;
                instance.key = ((juce::uint32) entry.parameter->modType << 24) |
                               ((juce::uint32) instance.channel << 16) | ((juce::uint32) instance.aux << 8) |
                               (juce::uint32) entry.id;
                if (!visit(instance))
                    return false;
            }
    return true;
}
} // namespace ZParameterInstances
