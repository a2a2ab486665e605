// The mini panel's control table: one record per control target, written into the Varnello
// mini panel configuration.
#include "model/containers/ZControlPanelKinds.h"

#include "core/ZUtility.h"
#include "definitions/ZParameterDefinition.h"
#include "ids/ZDSPParameterID.h"
#include "ids/varnello/ZVarnelloMiniPanelConfig.h"
#include "model/controls/ZControlPanelKeyComponents.h"
#include "texts/ZLiteral.h"

namespace
{
constexpr int C_internalErrorMessage = 71; // "Internal Error. Code="
constexpr int C_miniBufferMessage = 76;    // "Error Loading Mini Control object into buffer"

void zputBig(unsigned char* at, juce::uint64 value, int bytes)
{
    for (int i = bytes; --i >= 0;)
    {
        at[i] = (unsigned char) (value & 0xFF);
        value >>= 8;
    }
}

// One record of a control's target at the position.
void zwriteRecord(unsigned char* at, juce::uint64 deviceID, ZDSPParameterID& target,
                  ZControlMiniControlComponent& control)
{
    int maximum = control.maxValue;
    int minimum = control.minValue;
    int step = control.stepValue;
    if (const ZParameterDefinition* limits = control.ZgetDefinitionCache())
    {
        maximum = juce::jmin(maximum, limits->maxValue);
        minimum = juce::jmax(minimum, limits->minValue);
        if (step == ZControlBaseComponent::C_notSetStep || step < limits->stepValue)
            step = limits->stepValue;
    }
    zputBig(at, deviceID, 8);
    zputBig(at + 8, target.ZgetModulePermID(), 2);
    at[10] = target.ZgetDSPModType();
    ZUtility::ZfillCharArrayWithString(at + 11, 8, target.ZgetModuleDefinitionName());
    at[19] = target.ZgetDSPChannelID();
    at[20] = target.ZgetDSPAuxID();
    at[21] = target.ZgetDSPParamID();
    zputBig(at + 22, (juce::uint32) maximum, 4);
    zputBig(at + 26, (juce::uint32) minimum, 4);
    zputBig(at + 30, (juce::uint32) step, 4);
    zputBig(at + 34, (juce::uint32) control.targetValue, 4);
    at[38] = control.controllerID;
    at[39] = control.invert;
}
} // namespace

bool ZControlPanelMiniContainer::ZcompileMiniPanel(ZPanelDeviceIDMap& deviceMap, ZPanelDeviceIDMap& dspDeviceMap,
                                                   ZPanelGenericParameterMap& genericMap, ZPanelDSPTypeMap& dspTypeMap,
                                                   ZVarnelloMiniPanelConfig* config, int& status, juce::String& message)
{
    if (config == nullptr)
    {
        status = 2;
        message << ZLiteral::ZgetLiteral(C_internalErrorMessage) << "MINI0001\n";
        return false;
    }
    config->ZstartTableOnce();
    constexpr juce::int32 end = (juce::int32) ZVarnelloMiniPanelConfig::C_dataSize;
    unsigned char* table = config->ZgetData();
    // One more record: false (with the message) when the table is full.
    auto next = [&](unsigned char*& at)
    {
        const juce::int32 position = config->ZgetWritePosition();
        if (position + C_recordBytes > end)
        {
            status = 2;
            message << ZLiteral::ZgetLiteral(C_miniBufferMessage) << "\n";
            return false;
        }
        at = table + position;
        config->ZsetWritePosition(position + C_recordBytes);
        config->ZsetDataLength(config->ZgetDataLength() + (juce::uint32) C_recordBytes);
        return true;
    };

    for (auto* child : children)
    {
        auto* control = dynamic_cast<ZControlMiniControlComponent*>(child);
        if (control == nullptr)
            continue;
        control->ZupdateDSPParameterPhysicalDeviceID(deviceMap, dspDeviceMap, genericMap, dspTypeMap);
        unsigned char* at = nullptr;
        if (control->parameterList.isEmpty())
        {
            if (!next(at))
                return false;
            continue; // the record stays all 0xFF
        }
        // A to-all-devices control holds one copy of its target per DSP device after the binding
        // above, each on its device; without DSP devices it contributes nothing.
        if (control->toAllDevices && dspDeviceMap.empty())
            continue;
        for (auto* target : control->parameterList)
        {
            if (target == nullptr)
                continue;
            if (!next(at))
                return false;
            zwriteRecord(at, target->ZgetDevicePhysicalID(), *target, *control);
        }
    }
    return true;
}
