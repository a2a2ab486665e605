#include "ids/ZVA232DeviceID.h"

#include "core/ZUtility.h"
#include "core/ZFieldTable.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZVA232DeviceID::C_deviceElementName { "DEVICE_VA232" };
const juce::String ZVA232DeviceID::C_defaultModelName { "VA232-E" };
const juce::String ZVA232DeviceID::C_defaultManufacture { "Zorvan" };
const juce::String ZVA232DeviceID::C_defaultIPAddressString { "0.0.0.0" };
const unsigned char ZVA232DeviceID::C_defaultIPAddress[4] = { 0, 0, 0, 0 };

const juce::String ZVA232DeviceID::C_versionTag { "VA232_VER" };
const juce::String ZVA232DeviceID::C_targetIPTag { "TARGET_IP" };
const juce::String ZVA232DeviceID::C_targetPortTag { "TARGET_PORT" };
const juce::String ZVA232DeviceID::C_devicePortTag { "DEVICE_PORT" };
const juce::String ZVA232DeviceID::C_modeTag { "VA232_MODE" };
const juce::String ZVA232DeviceID::C_baudRateTag { "BAUDRATE" };
const juce::String ZVA232DeviceID::C_serialParamTag { "VA232_PARAM" };
const juce::String ZVA232DeviceID::C_va232IDTag { "VA232_ID" };
const juce::String ZVA232DeviceID::C_va232IDTypeTag { "VA232_IDTYPE" };

ZVA232DeviceID::ZVA232DeviceID()
{
    deviceName = C_defaultModelName;
    deviceModelName = C_defaultModelName;
    deviceDHCPEnableFlag = 0;
}

ZVA232DeviceID::~ZVA232DeviceID() = default;

bool ZVA232DeviceID::ZloadDeviceIDXMLAttribute(const juce::XmlElement& element)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(element);

    va232Version = static_cast<juce::uint8>(zreadNumber(element, C_versionTag));
    ZIPv4Codec::Zload(targetIPAddress, element, C_targetIPTag);
    targetPort = static_cast<juce::uint16>(zreadNumber(element, C_targetPortTag));
    devicePort = static_cast<juce::uint16>(zreadNumber(element, C_devicePortTag));
    va232Mode = static_cast<juce::uint8>(zreadNumber(element, C_modeTag));
    baudRate = static_cast<juce::uint32>(zreadNumber(element, C_baudRateTag));
    serialParameter = static_cast<juce::uint8>(zreadNumber(element, C_serialParamTag));
    va232ID = static_cast<juce::uint16>(zreadNumber(element, C_va232IDTag));
    va232IDType = static_cast<juce::uint8>(zreadNumber(element, C_va232IDTypeTag));
    targetIPAddressString = ZUtility::ZconvertIpAddressToString(targetIPAddress);
    return true;
}

bool ZVA232DeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZVA232DeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (! ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;
    return ZXMLAttributes::Zwrite(stream, C_versionTag, juce::String(static_cast<int>(va232Version)))
           && ZIPv4Codec::Zsave(targetIPAddress, stream, C_targetIPTag)
           && ZXMLAttributes::Zwrite(stream, C_targetPortTag, juce::String(static_cast<int>(targetPort)))
           && ZXMLAttributes::Zwrite(stream, C_devicePortTag, juce::String(static_cast<int>(devicePort)))
           && ZXMLAttributes::Zwrite(stream, C_modeTag, juce::String(static_cast<int>(va232Mode)))
           && ZXMLAttributes::Zwrite(stream, C_baudRateTag, juce::String(baudRate))
           && ZXMLAttributes::Zwrite(stream, C_serialParamTag, juce::String(static_cast<int>(serialParameter)))
           && ZXMLAttributes::Zwrite(stream, C_va232IDTag, juce::String(static_cast<int>(va232ID)))
           && ZXMLAttributes::Zwrite(stream, C_va232IDTypeTag, juce::String(static_cast<int>(va232IDType)));
}

bool ZVA232DeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    const auto* va232 = dynamic_cast<const ZVA232DeviceID*>(other);
    if (va232 == nullptr || ! ZDeviceID::ZisTheSameID(other))
        return false;
    return va232Version == va232->va232Version && std::memcmp(targetIPAddress, va232->targetIPAddress, 4) == 0
           && targetPort == va232->targetPort && devicePort == va232->devicePort && va232Mode == va232->va232Mode
           && baudRate == va232->baudRate && serialParameter == va232->serialParameter && va232ID == va232->va232ID
           && va232IDType == va232->va232IDType;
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
