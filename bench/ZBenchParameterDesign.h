#pragma once
// A design of wide DSP modules on three cores whose parameter instances reach a given count:
// each module has 16 input groups and 31 output groups, one parameter per input and output
// pair and one per input (512 instances a module). Besides the modules it keeps, per module,
// each instance's key and control string in writing order: what a floor that only looks the
// values up and appends the bytes needs.
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/modules/ZDSPModuleComponent.h"

#include <memory>
#include <vector>

namespace zbench
{
constexpr int C_instancesPerModule = 512;

struct ParameterDesign
{
    struct Instance
    {
        juce::uint32 key;
        juce::String target;
    };

    // Modules enough for `entries` instances (rounded up to whole modules), each holding the
    // stored presets whose ID leaves `presetStride` without remainder (none when 0).
    ParameterDesign(int entries, int dspType, int presetStride = 0)
    {
        if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
            ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        definition.definitionID = 1;
        definition.name = "BENCHMOD";
        definition.isUseAux = true;
        definition.auxName = "Out";
        add(1, "Gain", 5);
        add(2, "Mute", 2);
        const int count = (entries + C_instancesPerModule - 1) / C_instancesPerModule;
        for (int i = 0; i < count; ++i)
        {
            auto m = std::make_unique<ZDSPCompilableComponent>();
            m->objectID = 1;
            m->ZobjectInitialize();
            m->definition = &definition;
            m->moduleDefinition = &definition;
            m->dspType = dspType;
            m->componentID = (juce::uint16)(100 + i);
            m->sequenceID = (juce::uint16) i;
            m->coreNumber = i % 3;
            m->name = "Zone " + juce::String(i);
            m->numInputGroups = 16;
            m->numOutputGroups = 31;
            m->zreGenerateCurrentValueList(true, false, 0);
            int v = i;
            for (auto& entry : m->currentValues->values)
                entry.value.ZsetValue(juce::var(-(v++ % 900)));
            if (presetStride > 0)
                for (int p = 0; p < ZCompilableComponent::C_numPresets; p += presetStride)
                    m->ZsetCurrentValueToPreset((juce::uint16) p);
            instances.push_back(instancesOf(*m));
            modules.push_back(std::move(m));
        }
    }

    int entries() const { return (int) modules.size() * C_instancesPerModule; }

    ZDSPModuleDefinition definition;
    std::vector<std::unique_ptr<ZDSPCompilableComponent>> modules;
    std::vector<std::vector<Instance>> instances;

private:
    void add(juce::uint8 id, const char* name, int policy)
    {
        auto p = std::make_unique<ZDSPParameterDefinition>();
        p->definitionID = id;
        p->name = name;
        p->duplicatePolicy = policy;
        p->defaultValue = 0;
        p->minValue = -1000;
        p->maxValue = 200;
        definition.parameterIDList.add((juce::int8) id);
        definition.parameterMap[(int) id] = std::move(p);
    }

    // The channel pass first, each input's pairs then its own parameter; the module pass has none.
    std::vector<Instance> instancesOf(ZDSPCompilableComponent& m) const
    {
        std::vector<Instance> list;
        for (int c = 0; c < m.numInputGroups; ++c)
            for (int a = 0; a < m.numOutputGroups; ++a)
                for (juce::uint8 p : {(juce::uint8) 1, (juce::uint8) 2})
                {
                    if (p == 2 && a != 0)
                        continue;
                    const auto aux = (juce::uint8) a;
                    const auto channel = (juce::uint8) c;
                    list.push_back(
                        {ZmakeParamKey(0, channel, aux, p),
                         ZDSPZorvanParameterID::ZgenerateProtocolTargetString(0, definition.name, m.componentID, 0,
                                                                              channel, aux, p)});
                }
        return list;
    }
};
} // namespace zbench
