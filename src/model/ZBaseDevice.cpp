#include "model/ZBaseDevice.h"

#include "ids/ZDeviceGenericParameterID.h"

ZBaseDevice::ZBaseDevice() = default;

ZBaseDevice::~ZBaseDevice()
{
    genericControlParameter.reset();
}

juce::uint16 ZBaseDevice::ZgetDeviceProjectPermID()
{
    return 0;
}

bool ZBaseDevice::ZcheckConfigIPUsed(juce::String&, juce::String&)
{
    return false;
}

bool ZBaseDevice::ZisDSPDevice()
{
    return false;
}

bool ZBaseDevice::ZisSupportControlMapping()
{
    return false;
}

ZDeviceGenericParameterID* ZBaseDevice::ZgetGenericControlDeviceParameter()
{
    return genericControlParameter.get();
}

int ZBaseDevice::ZgetDSPDeviceType()
{
    return 0;
}

bool ZBaseDevice::ZsetControlDeviceID(const juce::String& ip)
{
    controlIPText = ip;
    const juce::StringArray parts = juce::StringArray::fromTokens(ip, ".", "");
    bool valid = parts.size() == 4;
    juce::uint32 address = 0;
    for (int i = 0; valid && i < 4; ++i)
    {
        const juce::String& part = parts[i];
        valid = part.isNotEmpty() && part.length() <= 3 && part.containsOnly("0123456789") && part.getIntValue() <= 255;
        address = (address << 8) | (juce::uint32) part.getIntValue();
    }
    controlDeviceID = C_controlDeviceIDBase | (valid ? (juce::uint64) address : 0);
    return true;
}

bool ZBaseDevice::ZclearControlDeviceID()
{
    controlIPText = juce::String();
    controlDeviceID = 0;
    return true;
}

void ZBaseDevice::ZsaveDevicePreProcessing(ZDeviceIDMap&, ZDeviceIDMap&, ZDeviceGenericParameterMap&,
                                           ZDeviceDSPTypeMap&)
{
}

bool ZBaseDevice::ZcompileDevice(ZDeviceIDMap&, ZDeviceIDMap&, ZDeviceGenericParameterMap&, ZDeviceDSPTypeMap&, bool&,
                                 juce::String&, bool&, ZorvanDSPNetlistModifiedType&, juce::String&,
                                 ZorvanResultStatus&)
{
    return true;
}

bool ZBaseDevice::ZvalidateDeviceForSave(ZorvanResultStatus&, juce::String&)
{
    return true;
}

bool ZBaseDevice::ZpushProjectPreProcessing(ZorvanResultStatus&, juce::String&)
{
    return true;
}

bool ZBaseDevice::ZpushProjectPostProcessing(ZorvanResultStatus&, juce::String&)
{
    return true;
}

juce::int64 ZBaseDevice::ZgetTargetDeviceID()
{
    return ZisSupportControlMapping() ? (juce::int64) controlDeviceID : mappedPhysicalDeviceID;
}
