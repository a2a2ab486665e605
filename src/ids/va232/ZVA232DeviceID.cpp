#include "ids/va232/ZVA232DeviceID.h"

#include "core/ZUtility.h"
#include "core/ZFieldTable.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZVA232DeviceID::C_deviceElementName{"DEVICE_VA232"};
const juce::String ZVA232DeviceID::C_defaultModelName{"VA232-E"};
const juce::String ZVA232DeviceID::C_defaultManufacture{"Zorvan"};
const juce::String ZVA232DeviceID::C_defaultIPAddressString{"0.0.0.0"};
const unsigned char ZVA232DeviceID::C_defaultIPAddress[4] = {0, 0, 0, 0};

namespace
{
using V = ZVA232DeviceID;
const ZField<V> c_fields[] = {
    Zfield<&V::va232Version, ZLowBitsCodec<juce::uint8>>("VA232_VER"),
    Zfield<&V::targetIPAddress>("TARGET_IP"),
    Zfield<&V::targetPort, ZLowBitsCodec<juce::uint16>>("TARGET_PORT"),
    Zfield<&V::devicePort, ZLowBitsCodec<juce::uint16>>("DEVICE_PORT"),
    Zfield<&V::va232Mode, ZLowBitsCodec<juce::uint8>>("VA232_MODE"),
    Zfield<&V::baudRate, ZLowBitsCodec<juce::uint32>>("BAUDRATE"),
    Zfield<&V::serialParameter, ZLowBitsCodec<juce::uint8>>("VA232_PARAM"),
    Zfield<&V::va232ID, ZLowBitsCodec<juce::uint16>>("VA232_ID"),
    Zfield<&V::va232IDType, ZLowBitsCodec<juce::uint8>>("VA232_IDTYPE"),
};
} // namespace

ZVA232DeviceID::ZVA232DeviceID()
{
    deviceName = C_defaultModelName;
    deviceModelName = C_defaultModelName;
    deviceDHCPEnableFlag = 0;
}

ZVA232DeviceID::~ZVA232DeviceID() = default;

bool ZVA232DeviceID::ZloadDeviceIDXMLAttribute(ZAttributeSource attributes)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(attributes);

    ZloadFields(*this, attributes, c_fields);
    targetIPAddressString = ZUtility::ZconvertIpAddressToString(targetIPAddress);
    return true;
}

bool ZVA232DeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZVA232DeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (!ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;
    return ZsaveFields(*this, stream, c_fields);
}

bool ZVA232DeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    const auto* va232 = dynamic_cast<const ZVA232DeviceID*>(other);
    if (va232 == nullptr || !ZDeviceID::ZisTheSameID(other))
        return false;
    return va232Version == va232->va232Version && std::memcmp(targetIPAddress, va232->targetIPAddress, 4) == 0 &&
           targetPort == va232->targetPort && devicePort == va232->devicePort && va232Mode == va232->va232Mode &&
           baudRate == va232->baudRate && serialParameter == va232->serialParameter && va232ID == va232->va232ID &&
           va232IDType == va232->va232IDType;
}

void ZVA232DeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    ZDeviceID::ZcopyFromIDObject(source, keepHashes);
    const auto* va232 = dynamic_cast<const ZVA232DeviceID*>(source);
    if (va232 == nullptr || va232 == this)
        return;
    va232Version = va232->va232Version;
    va232VersionString = va232->va232VersionString;
    std::memcpy(targetIPAddress, va232->targetIPAddress, 4);
    targetPort = va232->targetPort;
    targetIPAddressString = va232->targetIPAddressString;
    devicePort = va232->devicePort;
    va232Mode = va232->va232Mode;
    baudRate = va232->baudRate;
    serialParameter = va232->serialParameter;
    va232ID = va232->va232ID;
    va232IDType = va232->va232IDType;
}

const juce::String& ZVA232DeviceID::ZgetDeviceVersion() const
{
    return va232VersionString;
}
