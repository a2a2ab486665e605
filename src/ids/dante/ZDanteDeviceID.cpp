#include "ids/dante/ZDanteDeviceID.h"

#include "core/ZLogger.h"
#include "core/ZFieldTable.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZDanteDeviceID::C_deviceElementName{"DEVICE_DANTE"};
const juce::String ZDanteDeviceID::C_manufacturerIDTag{"DANTE_MANUFACTURER_ID"};
const juce::String ZDanteDeviceID::C_modelIDTag{"DANTE_MODEL_ID"};
const juce::String ZDanteDeviceID::C_vendorNameTag{"DANTE_VENDOR_NAME"};
const juce::String ZDanteDeviceID::C_productTypeTag{"DANTE_PRODUCT_TYPE"};
const juce::String ZDanteDeviceID::C_productVersionTag{"DANTE_PRODUCT_VERSION"};
const juce::String ZDanteDeviceID::C_modelNameTag{"DANTE_MODEL_NAME"};
const juce::String ZDanteDeviceID::C_swVersionTag{"DANTE_SW_VERSION"};
const juce::String ZDanteDeviceID::C_fwVersionTag{"DANTE_FW_VERSION"};
const juce::String ZDanteDeviceID::C_sampleRateTag{"DANTE_SRATE"};
const juce::String ZDanteDeviceID::C_availableSampleRateTag{"DANTE_AVAIL_SRATE"};
const juce::String ZDanteDeviceID::C_encodingTag{"DANTE_ENC"};
const juce::String ZDanteDeviceID::C_availableEncodingTag{"DANTE_AVAIL_ENC"};
const juce::String ZDanteDeviceID::C_capabilityTag{"DANTE_CAP_MASK"};
const juce::String ZDanteDeviceID::C_clockPreferredMasterTag{"DANTE_CLOCK_PREFERRED_MASTER"};
const juce::String ZDanteDeviceID::C_clockSlaveOnlyTag{"DANTE_CLOCK_SLAVE_ONLY"};
const juce::String ZDanteDeviceID::C_numInputTag{"DANTE_NUM_IN"};
const juce::String ZDanteDeviceID::C_numOutputTag{"DANTE_NUM_OUT"};
const juce::String ZDanteDeviceID::C_numInterfaceTag{"DANTE_NUM_INTERFACE"};
const juce::String ZDanteDeviceID::C_interfaceMacTag{"DANTE_MAC_ADDRESS_"};
const juce::String ZDanteDeviceID::C_interfaceIPTag{"DANTE_IP_ADDRESS_"};
const juce::String ZDanteDeviceID::C_interfaceSubnetTag{"DANTE_SUBNET_"};
const juce::String ZDanteDeviceID::C_interfaceGatewayTag{"DANTE_GATEWAY_"};
const juce::String ZDanteDeviceID::C_interfaceDNSTag{"DANTE_DNS_"};
const juce::String ZDanteDeviceID::C_interfaceDHCPTag{"DANTE_DHCP_"};

ZDanteDeviceID::ZDanteDeviceID() = default;
ZDanteDeviceID::~ZDanteDeviceID() = default;

int ZDanteDeviceID::ZgetUsedInterfaceCount() const
{
    return juce::jlimit(0, C_maxInterfaces, static_cast<int>(danteNumOfInterface));
}

bool ZDanteDeviceID::ZloadDeviceIDXMLAttribute(ZAttributeSource attributes)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(attributes);

    danteManufacturerID = zreadUnsignedNumber(attributes, C_manufacturerIDTag);
    danteModelID = zreadUnsignedNumber(attributes, C_modelIDTag);
    danteDeviceVendor = ZXMLAttributes::ZreadText(attributes, C_vendorNameTag);
    danteDeviceProductType = ZXMLAttributes::ZreadText(attributes, C_productTypeTag);
    danteDeviceProductVersion = ZXMLAttributes::ZreadText(attributes, C_productVersionTag);
    danteDeviceModelName = ZXMLAttributes::ZreadText(attributes, C_modelNameTag);
    danteDeviceSWVersion = ZXMLAttributes::ZreadText(attributes, C_swVersionTag);
    danteDeviceFWVersion = ZXMLAttributes::ZreadText(attributes, C_fwVersionTag);
    danteDeviceSRate = zreadUnsignedNumber(attributes, C_sampleRateTag);
    zreadList(ZXMLAttributes::ZreadText(attributes, C_availableSampleRateTag), danteDeviceAvailableSRate);
    danteDeviceEnc = zreadUnsignedNumber(attributes, C_encodingTag);
    zreadList(ZXMLAttributes::ZreadText(attributes, C_availableEncodingTag), danteDeviceAvailableEnc);
    danteDeviceCapability = static_cast<juce::uint32>(zreadNumber(attributes, C_capabilityTag));
    danteDeviceClockPreferredMaster = ZXMLAttributes::ZreadFlag(attributes, C_clockPreferredMasterTag);
    danteDeviceClockSlaveOnly = ZXMLAttributes::ZreadFlag(attributes, C_clockSlaveOnlyTag);
    danteNumOfInput = static_cast<juce::int32>(zreadNumber(attributes, C_numInputTag));
    danteNumOfOutput = static_cast<juce::int32>(zreadNumber(attributes, C_numOutputTag));
    // The record has two interface slots: a larger or negative count from a file is kept within them.
    danteNumOfInterface = static_cast<juce::int32>(
        juce::jlimit<juce::int64>(0, C_maxInterfaces, zreadNumber(attributes, C_numInterfaceTag)));

    for (int i = 0; i < danteNumOfInterface; ++i)
    {
        const juce::String index(i);
        ZMacCodec::Zload(danteDeviceMac[i], attributes, C_interfaceMacTag + index);
        ZIPv4Codec::Zload(danteDeviceIP[i], attributes, C_interfaceIPTag + index);
        ZIPv4Codec::Zload(danteDeviceSubnetMask[i], attributes, C_interfaceSubnetTag + index);
        ZIPv4Codec::Zload(danteDeviceGateway[i], attributes, C_interfaceGatewayTag + index);
        ZIPv4Codec::Zload(danteDeviceDNS[i], attributes, C_interfaceDNSTag + index);
        danteDeviceDHCP[i] = ZXMLAttributes::ZreadFlag(attributes, C_interfaceDHCPTag + index);
    }
    return true;
}

bool ZDanteDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZDanteDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (!ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;

    auto optionalText = [stream](const juce::String& name, const juce::String& text)
    { return text.isEmpty() || ZXMLAttributes::Zwrite(stream, name, text); };
    if ((danteManufacturerID != 0 &&
         !ZXMLAttributes::Zwrite(stream, C_manufacturerIDTag, juce::String(danteManufacturerID))) ||
        (danteModelID != 0 && !ZXMLAttributes::Zwrite(stream, C_modelIDTag, juce::String(danteModelID))) ||
        !optionalText(C_vendorNameTag, danteDeviceVendor) || !optionalText(C_productTypeTag, danteDeviceProductType) ||
        !optionalText(C_productVersionTag, danteDeviceProductVersion) ||
        !optionalText(C_modelNameTag, danteDeviceModelName) || !optionalText(C_swVersionTag, danteDeviceSWVersion) ||
        !optionalText(C_fwVersionTag, danteDeviceFWVersion) ||
        !ZXMLAttributes::Zwrite(stream, C_sampleRateTag, juce::String(danteDeviceSRate)) ||
        !ZXMLAttributes::Zwrite(stream, C_encodingTag, juce::String(danteDeviceEnc)) ||
        !ZXMLAttributes::Zwrite(stream, C_capabilityTag, juce::String(danteDeviceCapability)) ||
        (danteDeviceClockPreferredMaster &&
         !ZXMLAttributes::Zwrite(stream, C_clockPreferredMasterTag, ZXMLUtility::C_strue)) ||
        (danteDeviceClockSlaveOnly && !ZXMLAttributes::Zwrite(stream, C_clockSlaveOnlyTag, ZXMLUtility::C_strue)) ||
        !ZXMLAttributes::Zwrite(stream, C_numInputTag, juce::String(danteNumOfInput)) ||
        !ZXMLAttributes::Zwrite(stream, C_numOutputTag, juce::String(danteNumOfOutput)) ||
        !ZXMLAttributes::Zwrite(stream, C_numInterfaceTag, juce::String(danteNumOfInterface)))
        return false;

    for (int i = 0; i < ZgetUsedInterfaceCount(); ++i)
    {
        const juce::String index(i);
        if (!ZMacCodec::Zsave(danteDeviceMac[i], stream, C_interfaceMacTag + index) ||
            !ZIPv4Codec::Zsave(danteDeviceIP[i], stream, C_interfaceIPTag + index) ||
            !ZIPv4Codec::Zsave(danteDeviceSubnetMask[i], stream, C_interfaceSubnetTag + index) ||
            !ZIPv4Codec::Zsave(danteDeviceGateway[i], stream, C_interfaceGatewayTag + index) ||
            !ZIPv4Codec::Zsave(danteDeviceDNS[i], stream, C_interfaceDNSTag + index) ||
            !ZXMLAttributes::ZwriteFlag(stream, C_interfaceDHCPTag + index, danteDeviceDHCP[i]))
            return false;
    }

    return ZXMLAttributes::Zwrite(stream, C_availableSampleRateTag, zlistToText(danteDeviceAvailableSRate)) &&
           ZXMLAttributes::Zwrite(stream, C_availableEncodingTag, zlistToText(danteDeviceAvailableEnc));
}

bool ZDanteDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    const auto* dante = dynamic_cast<const ZDanteDeviceID*>(other);
    if (dante == nullptr || !ZDeviceID::ZisTheSameID(other))
        return false;
    const auto& o = *dante;
    if (danteNumOfInput != o.danteNumOfInput || danteNumOfOutput != o.danteNumOfOutput ||
        danteNumOfInterface != o.danteNumOfInterface || danteDeviceVendor != o.danteDeviceVendor ||
        danteDeviceProductType != o.danteDeviceProductType ||
        danteDeviceProductVersion != o.danteDeviceProductVersion || danteDeviceModelName != o.danteDeviceModelName ||
        danteDeviceSWVersion != o.danteDeviceSWVersion || danteDeviceFWVersion != o.danteDeviceFWVersion ||
        danteDeviceSRate != o.danteDeviceSRate || danteDeviceEnc != o.danteDeviceEnc ||
        danteDeviceCapability != o.danteDeviceCapability ||
        danteDeviceClockPreferredMaster != o.danteDeviceClockPreferredMaster ||
        danteDeviceClockSlaveOnly != o.danteDeviceClockSlaveOnly)
        return false;
    for (int i = 0; i < ZgetUsedInterfaceCount(); ++i)
    {
        if (std::memcmp(danteDeviceMac[i], o.danteDeviceMac[i], 6) != 0 ||
            std::memcmp(danteDeviceIP[i], o.danteDeviceIP[i], 4) != 0 ||
            std::memcmp(danteDeviceSubnetMask[i], o.danteDeviceSubnetMask[i], 4) != 0 ||
            std::memcmp(danteDeviceGateway[i], o.danteDeviceGateway[i], 4) != 0 ||
            std::memcmp(danteDeviceDNS[i], o.danteDeviceDNS[i], 4) != 0 || danteDeviceDHCP[i] != o.danteDeviceDHCP[i])
            return false;
    }
    return true;
}

void ZDanteDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    ZDeviceID::ZcopyFromIDObject(source, keepHashes);
    const auto* o = dynamic_cast<const ZDanteDeviceID*>(source);
    if (o == nullptr || o == this)
        return;
    danteDeviceVendor = o->danteDeviceVendor;
    danteDeviceProductType = o->danteDeviceProductType;
    danteDeviceProductVersion = o->danteDeviceProductVersion;
    danteDeviceModelName = o->danteDeviceModelName;
    danteDeviceSWVersion = o->danteDeviceSWVersion;
    danteDeviceFWVersion = o->danteDeviceFWVersion;
    danteNumOfInput = o->danteNumOfInput;
    danteNumOfOutput = o->danteNumOfOutput;
    danteNumOfInterface = o->danteNumOfInterface;
    danteDeviceSRate = o->danteDeviceSRate;
    danteDeviceEnc = o->danteDeviceEnc;
    danteDeviceAvailableSRate = o->danteDeviceAvailableSRate;
    danteDeviceAvailableEnc = o->danteDeviceAvailableEnc;
    danteDeviceCapability = o->danteDeviceCapability;
    danteDeviceClockPreferredMaster = o->danteDeviceClockPreferredMaster;
    danteDeviceClockSlaveOnly = o->danteDeviceClockSlaveOnly;
    for (int i = 0; i < ZgetUsedInterfaceCount(); ++i)
    {
        std::memcpy(danteDeviceMac[i], o->danteDeviceMac[i], 6);
        std::memcpy(danteDeviceIP[i], o->danteDeviceIP[i], 4);
        std::memcpy(danteDeviceSubnetMask[i], o->danteDeviceSubnetMask[i], 4);
        std::memcpy(danteDeviceGateway[i], o->danteDeviceGateway[i], 4);
        std::memcpy(danteDeviceDNS[i], o->danteDeviceDNS[i], 4);
        danteDeviceDHCP[i] = o->danteDeviceDHCP[i];
    }
}

std::unique_ptr<ZDeviceID> ZDanteDeviceID::ZcloneIdentity() const
{
    auto copy = zcloneAs<ZDanteDeviceID>();
    auto& dante = static_cast<ZDanteDeviceID&>(*copy);
    dante.danteManufacturerID = danteManufacturerID;
    dante.danteModelID = danteModelID;
    return copy;
}

unsigned char* ZDanteDeviceID::ZgetDanteDeviceMac(int interfaceNumber)
{
    if (interfaceNumber < 0 || interfaceNumber >= C_maxInterfaces)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteDeviceID->ZgetDanteDeviceMac: Invalid interface Number " + juce::String(interfaceNumber));
        return nullptr;
    }
    return danteDeviceMac[interfaceNumber];
}

unsigned char* ZDanteDeviceID::ZgetDanteDeviceIP(int interfaceNumber)
{
    if (interfaceNumber < 0 || interfaceNumber >= C_maxInterfaces)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteDeviceID->ZgetDanteDeviceIP: Invalid interface Number " + juce::String(interfaceNumber));
        return nullptr;
    }
    return danteDeviceIP[interfaceNumber];
}

void ZDanteDeviceID::ZsetDanteDeviceAvailableSRate(const juce::Array<juce::uint64>& rates)
{
    if (&rates != &danteDeviceAvailableSRate)
        danteDeviceAvailableSRate = rates;
}

void ZDanteDeviceID::ZsetDanteDeviceAvailableEnc(const juce::Array<juce::uint64>& encodings)
{
    if (&encodings != &danteDeviceAvailableEnc)
        danteDeviceAvailableEnc = encodings;
}

juce::String ZDanteDeviceID::zlistToText(const juce::Array<juce::uint64>& list)
{
    juce::String text;
    for (int i = 0; i < list.size(); ++i)
    {
        if (i > 0)
            text << " ";
        text << juce::String(list.getUnchecked(i));
    }
    return text;
}

void ZDanteDeviceID::zreadList(const juce::String& text, juce::Array<juce::uint64>& list)
{
    list.clearQuick();
    if (text.isEmpty())
        return;
    // Every separator ends a token, so two in a row give an entry of 0.
    auto start = text.getCharPointer();
    for (auto p = start;; ++p)
    {
        const juce::juce_wchar c = *p;
        if (c == 0 || c == ' ' || c == '\n' || c == '\r' || c == '\t')
        {
            list.add(zreadUnsignedDecimal(juce::String(start, p)));
            if (c == 0)
                break;
            start = p + 1;
        }
    }
}
