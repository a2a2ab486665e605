// The AW module's netlist step: the Raruzoviru parameter targets of its sub-modules' controls.
#include "model/modules/ZAWDSPModuleComponent.h"

#include "definitions/ZAWDSPModuleDefinition.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/raruzoviru/ZDSPRaruzoviruParameterID.h"
#include "ids/ZDSPZorvanNetlist.h"

#include <cstdio>

namespace
{
constexpr const char* C_alias = "AliasTest";

// "0x" and at least eight lower-case hexadecimal digits.
juce::String handleText(juce::uint32 handle)
{
    // The longest text is "0x", sixteen digits and the terminating zero, 19 bytes, so 24 are
    // enough. A handle of 255 becomes 0x000000ff; the cast gives the argument the width that %llx
    // expects.
    char text[24];
    std::snprintf(text, sizeof(text), "0x%08llx", (unsigned long long) handle);
    return text;
}
} // namespace

// Writes one parameter target per element of each control in the super module that has a
// definition. The two counters passed by reference are left unchanged.
bool ZAWDSPModuleComponent::ZwriteNetlistParam(juce::uint32&, juce::uint32&, ZDSPZorvanNetlist* netlist)
{
    auto* raruzoviru = netlist != nullptr && netlist->ZhasFormOf(2) ? netlist : nullptr;
    auto* super = ZgetSuperModuleDefinition();
    // Having nothing to write is not an error: another form of netlist, a null one or a missing
    // super module definition all give true.
    if (raruzoviru == nullptr || super == nullptr)
        return true;
    const auto target = (juce::uint32) coreNumber;
    for (const auto& subModule : super->subModuleList)
    {
        auto* awDefinition = ZDefinitionLibraryManager::ZgetAWDSPModuleDefinitionByClassID(subModule->subModuleClassID);
        if (awDefinition == nullptr || subModule->controlList.empty())
            continue;
        const juce::String subModuleID(juce::String((juce::uint32) subModule->subModuleID));
        for (const auto& control : subModule->controlList)
        {
            // The limits and the fallback value come from this definition, so a control without
            // one is skipped and the rest still go out.
            const auto* parameter = awDefinition->ZgetParameterDefinition(control->controlName);
            if (parameter == nullptr)
                continue;
            const juce::String prefix = ZDSPRaruzoviruParameterID::C_controlPrefix + subModule->subModuleName +
                                        ZDSPRaruzoviruParameterID::C_controlSeparator + control->controlName +
                                        ZDSPRaruzoviruParameterID::C_controlSeparator;
            // Element index and a final 1 are added in the loop. Sub-module 5, handle 255 and
            // element 2 give "dspctrl 1 0 5 0x000000ff 2 1".
            const juce::String dspPrefix = "dspctrl 1 0 " + subModuleID + " " + handleText(control->controlHandle) + " ";
            const juce::String minText(parameter->minValue), maxText(parameter->maxValue);
            // A control of size 3 writes elements 0, 1 and 2; one of size 0 writes nothing.
            for (int k = 0; k < (int) control->controlSize; ++k)
            {
                const juce::String resource = prefix + juce::String(k);
                juce::var value;
                // Current values are keyed by the hash of the full resource name, index included,
                // so a change to how the name is built also changes which stored value is found.
                const bool current = currentValues != nullptr &&
                                     currentValues->ZgetValue((juce::uint32) resource.hashCode(), value);
                // A stored value wins over the definition's default, so the netlist carries the
                // present setting where there is one. Either is written as a whole number.
                const int defaultValue = current ? (int) value : (int) parameter->defaultValue;
                raruzoviru->ZwriteParameterTarget(resource, C_alias, dspPrefix + juce::String(k) + " 1", target,
                                                  juce::String(defaultValue), minText, maxText);
            }
        }
    }
    return true;
}
