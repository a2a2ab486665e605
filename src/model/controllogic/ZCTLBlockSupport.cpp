/*
 * Uses a block's module definition to decide how its parameters are addressed, stored and accepted
 * from the network. The module type found there goes into both the target strings and the preset
 * lookups, so the two agree on where a value lives. The duplicate policy decides whether a
 * parameter has one target or one per channel, and which reported channels are taken.
 */
#include "model/controllogic/ZCTLBlockSupport.h"

#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPZorvanParameterID.h"

namespace
{
constexpr int C_policyModule = 1;
constexpr int C_policyChannel = 2;
constexpr juce::uint8 C_runTimeModuleType = 9;
constexpr juce::uint8 C_storageModuleType = 5;
} // namespace

ZParameterDefinition* ZCTLgetParameter(const ZCTLCompilableComponent& block, juce::uint8 param)
{
    auto* definition = block.moduleDefinition;
    // The lookup key is signed: parameter 200 is looked up as -56.
    return definition != nullptr ? definition->ZgetParameter((juce::int8) param) : nullptr;
}

juce::uint8 ZCTLgetModuleType(const ZCTLCompilableComponent& block, juce::uint8 param)
{
    auto* parameter = ZCTLgetParameter(block, param);
    return parameter != nullptr ? parameter->modType : C_runTimeModuleType;
}

juce::String ZCTLtargetString(ZCTLCompilableComponent& block, juce::uint8 param, juce::uint8 channel, juce::uint8 aux)
{
    return ZDSPZorvanParameterID::ZgenerateProtocolTargetString(
        ZCTLModuleComponent::C_controlLogicProcessType, block.ZgetModuleDefinitionName(), block.componentID,
        ZCTLgetModuleType(block, param), channel, aux, param);
}

juce::String* ZCTLTargets::ZaddModule(ZCTLCompilableComponent& block, juce::uint8 param)
{
    // Rebuilding a parameter frees its earlier strings, so pointers handed out for it before must
    // no longer be used.
    auto& list = targets[param];
    list.clear();
    list.push_back(std::make_unique<juce::String>(ZCTLtargetString(block, param, 255)));
    moduleWide[param] = true;
    return list.front().get();
}

void ZCTLTargets::ZaddChannels(ZCTLCompilableComponent& block, juce::uint8 param, int channels)
{
    auto& list = targets[param];
    list.clear();
    // The cap keeps 255 free as the whole-block channel: a count of 300 gives channels 0 to 254, a
    // negative count gives none.
    for (int channel = 0; channel < juce::jlimit(0, 255, channels); ++channel)
        list.push_back(std::make_unique<juce::String>(ZCTLtargetString(block, param, (juce::uint8) channel)));
    moduleWide[param] = false;
}

void ZCTLTargets::ZbuildFromDefinition(ZCTLCompilableComponent& block, int channels)
{
    // Clearing comes first, so a block without a definition ends with no targets. The moduleWide
    // flags stay behind, but Zget consults targets first and each add sets its flag again.
    Zclear();
    auto* definition = block.moduleDefinition;
    if (definition == nullptr)
        return;
    for (auto id : definition->parameterIDList)
    {
        auto* parameter = definition->ZgetParameter(id);
        if (parameter == nullptr ||
            (parameter->modType != C_runTimeModuleType && parameter->modType != C_storageModuleType))
            continue;
        // Any policy other than CHANNEL gets the single block target.
        if (parameter->duplicatePolicy == C_policyChannel)
            ZaddChannels(block, (juce::uint8) id, channels);
        else
            ZaddModule(block, (juce::uint8) id);
    }
}

juce::String* ZCTLTargets::Zget(juce::uint8 param, int channel) const
{
    const auto found = targets.find(param);
    if (found == targets.end())
        return nullptr;
    const auto& list = found->second;
    const auto wide = moduleWide.find(param);
    // A block-wide parameter ignores the channel asked for, so channel 3 and channel 255 give the
    // same string.
    if (wide != moduleWide.end() && wide->second)
        return list.empty() ? nullptr : list.front().get();
    if (channel < 0 || channel >= (int) list.size())
        return nullptr;
    return list[(size_t) channel].get();
}

juce::var ZCTLreadStoredValue(const ZCTLCompilableComponent& block, juce::uint8 param, juce::uint8 channel,
                              juce::uint8 aux)
{
    juce::var value;
    if (block.currentValues != nullptr)
        block.currentValues->ZgetValue(ZCTLgetModuleType(block, param), channel, aux, param, value);
    return value;
}

bool ZCTLacceptNetworkValue(const ZCTLCompilableComponent& block, juce::uint8 channel, juce::uint8 aux,
                            juce::uint8 param, const juce::String& text, int channels, juce::var& out)
{
    juce::ignoreUnused(aux);
    auto* parameter = ZCTLgetParameter(block, param);
    if (parameter == nullptr)
        return false;
    // With 8 channels, 7 and 255 pass and 8 is refused. A policy that is neither CHANNEL nor
    // MODULE takes any channel.
    if (parameter->duplicatePolicy == C_policyChannel)
    {
        if (channel != 255 && (int) channel >= channels)
            return false;
    }
    else if (parameter->duplicatePolicy == C_policyModule && channel != 255)
    {
        return false;
    }
    // Converted only after the checks, so a refused value leaves out untouched.
    ZUtility::ZconvertStringToVarDataValue(out, parameter->valueType, text);
    return true;
}
