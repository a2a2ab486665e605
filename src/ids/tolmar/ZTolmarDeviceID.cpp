#include "ids/tolmar/ZTolmarDeviceID.h"

#include "core/ZFieldTable.h"
#include "core/ZXMLAttributes.h"
#include "core/ZXMLUtility.h"

#include <cstring>

const juce::String ZTolmarDeviceID::C_deviceElementName{"DEVICE_TOLMAR"};
const juce::String ZTolmarDeviceID::C_mainVersionTag{"MAIN_VER"};
const juce::String ZTolmarDeviceID::C_installedOptionsTag{"INSTALLED_OPTIONS"};
const juce::String ZTolmarDeviceID::C_enabledOptionsTag{"ENABLED_OPTIONS"};
const juce::String ZTolmarDeviceID::C_cardTag{"CARD_"};
const juce::String ZTolmarDeviceID::C_cardTypeTag{"CARDTYPE_"};
const juce::String ZTolmarDeviceID::C_cardVersionTag{"CARD_VER_"};
const juce::String ZTolmarDeviceID::C_cardDanteTag{"CARD_DANTE"};
const juce::String ZTolmarDeviceID::C_cardDanteTypeTag{"CARD_DANTETYPE"};

namespace
{
// The card slot a name ends with: "1" to the last slot in plain decimal; 0 for anything else.
int zslotNumber(const char* digits)
{
    if (digits[0] < '1' || digits[0] > '9')
        return 0;
    int number = 0;
    for (int i = 0; digits[i] != 0; ++i)
    {
        if (digits[i] < '0' || digits[i] > '9' || i >= 2)
            return 0;
        number = number * 10 + (digits[i] - '0');
    }
    return number <= ZTolmarDeviceID::C_numCardSlots ? number : 0;
}

// An option flag: a non-empty text sets it exactly when it starts with "1"; otherwise it stays.
void readOptionFlag(const juce::String& text, bool& flag)
{
    if (text.isNotEmpty())
        flag = text[0] == '1';
}

using T = ZTolmarDeviceID;
// The record's fields in written order: MAIN_VER (by hand) follows the leading fields, the
// option flags and the card slots (by hand) follow the trailing ones. The passwords are read
// (older files hold them) but never written; the preset state is written but not read back.
const ZField<T> c_leadingFields[] = {
    Zfield<&T::deviceControlPort, ZLowBitsCodec<juce::uint32>>("CONTROL_PORT", ZWhen::Set),
    Zfield<&T::deviceUpdatePort, ZLowBitsCodec<juce::uint32>>("UPDATE_PORT", ZWhen::Set),
    Zfield<&T::deviceSerialNumber>("SERIAL_NO", ZWhen::Set),
    Zfield<&T::deviceLocalPassword>("LOCAL_PASS", ZWhen::Never),
    Zfield<&T::devicePassword>("PASSWORD0", ZWhen::Never),
};
const ZField<T> c_presetStateFields[] = {
    Zfield<&T::deviceLastRecalledPreset>("LAST_RECALLED_PRESET", ZWhen::Always, 0, ZLoad::No),
    Zfield<&T::deviceUninit>("UNINIT", ZWhen::Always, 0, ZLoad::No),
};
const ZField<T> c_trailingFields[] = {
    Zfield<&T::deviceDNSIP>("DNS_IP"),
    Zfield<&T::deviceWanBased>("REMOTE", ZWhen::Set),
    Zfield<&T::deviceNTPEnabled>("NTP"),
    Zfield<&T::deviceTimeZone>("TIMEZONE", ZWhen::Set),
    Zfield<&T::deviceSchedulerEnabled>("SCHEDULER"),
    Zfield<&T::deviceSchedulerHash>("SCH_HASH"),
    Zfield<&T::deviceControllerEnabled>("CONTROLLER"),
    Zfield<&T::deviceControllerHash>("CTL_HASH"),
    Zfield<&T::deviceProjectHash>("PRJ_HASH"),
    // Older files' "ZT_HASH" arrives here as "XT_HASH" (ZFileFormUpgrade).
    Zfield<&T::deviceZtouchConfigHash>("XT_HASH"),
    Zfield<&T::deviceNetlistSize, ZLowBitsCodec<juce::uint32>>("NETLIST_SIZE"),
    Zfield<&T::deviceNetlistHash>("NETLIST_HASH"),
    Zfield<&T::deviceSchematicSize, ZLowBitsCodec<juce::uint32>>("SCHEMATIC_SIZE"),
    Zfield<&T::deviceSchematicHash>("SCHEMATIC_HASH"),
    Zfield<&T::deviceSamplingRate, ZLowBitsCodec<juce::int32>>("SAMPLING_RATE"),
    Zfield<&T::deviceVrangRecovery>("VRANG_RECOVERY", ZWhen::Set),
    Zfield<&T::device3rdPartyControl>("TRD_PARTY_CTL", ZWhen::Set),
    Zfield<&T::deviceFirmwareUpgrading>("UPGRADING", ZWhen::Set),
};
} // namespace

ZTolmarDeviceID::ZTolmarDeviceID() = default;
ZTolmarDeviceID::~ZTolmarDeviceID() = default;

bool ZTolmarDeviceID::ZloadDeviceIDXMLAttribute(ZAttributeSource attributes)
{
    ZDeviceID::ZloadDeviceIDXMLAttribute(attributes);

    ZloadFields(*this, attributes, c_leadingFields);
    readOptionFlag(ZXMLAttributes::ZreadText(attributes, C_installedOptionsTag), deviceAllOptionsInstalled);
    readOptionFlag(ZXMLAttributes::ZreadText(attributes, C_enabledOptionsTag), deviceAllOptionsEnabled);

    deviceCardDefinitionID[0] = static_cast<juce::int32>(zreadNumber(attributes, C_cardDanteTag));
    deviceCardID[0] = static_cast<juce::int32>(zreadNumber(attributes, C_cardDanteTypeTag));
    deviceCardVersion[0] = ZXMLAttributes::ZreadText(attributes, C_mainVersionTag);
    // The card slots in one pass over the attributes (not three searches a slot): a name is its
    // tag and the slot in plain decimal; the first of a repeated name wins, a missing one reads 0
    // or empty.
    const juce::String* slotValues[3][C_numCardSlots + 1] = {};
    const juce::String* tags[3] = {&C_cardVersionTag, &C_cardTypeTag, &C_cardTag};
    const size_t tagBytes[3] = {tags[0]->getNumBytesAsUTF8(), tags[1]->getNumBytesAsUTF8(),
                                tags[2]->getNumBytesAsUTF8()};
    ZXMLAttributes::ZforEachAttribute(attributes,
                                      [&](const juce::String& attributeName, const juce::String& value)
                                      {
                                          const char* name = attributeName.toRawUTF8();
                                          for (int t = 0; t < 3; ++t)
                                          {
                                              if (std::strncmp(name, tags[t]->toRawUTF8(), tagBytes[t]) != 0)
                                                  continue;
                                              const int slot = zslotNumber(name + tagBytes[t]);
                                              if (slot > 0 && slotValues[t][slot] == nullptr)
                                                  slotValues[t][slot] = &value;
                                              break;
                                          }
                                      });
    for (int slot = 1; slot <= C_numCardSlots; ++slot)
    {
        const auto* definition = slotValues[2][slot];
        const auto* type = slotValues[1][slot];
        const auto* version = slotValues[0][slot];
        deviceCardDefinitionID[slot] =
            static_cast<juce::int32>(definition != nullptr ? ZXMLAttributes::ZdecimalAs<juce::int64>(*definition) : 0);
        deviceCardID[slot] = static_cast<juce::int32>(type != nullptr ? ZXMLAttributes::ZdecimalAs<juce::int64>(*type) : 0);
        deviceCardVersion[slot] = version != nullptr ? *version : juce::String();
    }

    ZloadNetworkAudioFields(attributes, true);
    ZloadFields(*this, attributes, c_trailingFields);
    return true;
}

bool ZTolmarDeviceID::ZupdateDeviceIDXML(juce::OutputStream* stream)
{
    return zwriteDeviceElement(stream, C_deviceElementName);
}

bool ZTolmarDeviceID::ZupdateDeviceIDXMLAttribute(juce::OutputStream* stream)
{
    if (!ZDeviceID::ZupdateDeviceIDXMLAttribute(stream))
        return false;

    if (!(ZsaveFields(*this, stream, c_leadingFields) &&
          (deviceCardVersion[0].isEmpty() || ZXMLAttributes::Zwrite(stream, C_mainVersionTag, deviceCardVersion[0])) &&
          ZsaveFields(*this, stream, c_presetStateFields) && ZsaveNetworkAudioFields(stream, true) &&
          ZsaveFields(*this, stream, c_trailingFields) &&
          ZXMLAttributes::Zwrite(stream, C_installedOptionsTag, deviceAllOptionsInstalled ? "1" : "0") &&
          ZXMLAttributes::Zwrite(stream, C_enabledOptionsTag, deviceAllOptionsEnabled ? "1" : "0")))
        return false;

    for (int slot = 1; slot <= C_numCardSlots; ++slot)
    {
        if (deviceCardDefinitionID[slot] == 0)
            continue;
        const juce::String number(slot);
        if (!ZXMLAttributes::Zwrite(stream, C_cardTag + number, deviceCardDefinitionID[slot]) ||
            !ZXMLAttributes::Zwrite(stream, C_cardTypeTag + number, deviceCardID[slot]) ||
            !ZXMLAttributes::Zwrite(stream, C_cardVersionTag + number, deviceCardVersion[slot]))
            return false;
    }

    return (deviceCardDefinitionID[0] == 0 ||
            ZXMLAttributes::Zwrite(stream, C_cardDanteTag, deviceCardDefinitionID[0])) &&
           (deviceCardID[0] == 0 || ZXMLAttributes::Zwrite(stream, C_cardDanteTypeTag, deviceCardID[0]));
}

bool ZTolmarDeviceID::ZisTheSameID(const ZDeviceID* other) const
{
    const auto* tolmar = dynamic_cast<const ZTolmarDeviceID*>(other);
    if (tolmar == nullptr || !ZDeviceID::ZisTheSameID(other))
        return false;
    const auto& o = *tolmar;
    if (devicePassword != o.devicePassword || deviceControlPort != o.deviceControlPort ||
        deviceUpdatePort != o.deviceUpdatePort || deviceSerialNumber != o.deviceSerialNumber ||
        !ZisSameNetworkAudio(o, true) || deviceWanBased != o.deviceWanBased ||
        std::memcmp(deviceDNSIP, o.deviceDNSIP, 4) != 0 || deviceNTPEnabled != o.deviceNTPEnabled ||
        deviceTimeZone != o.deviceTimeZone || deviceFirmwareUpgrading != o.deviceFirmwareUpgrading ||
        deviceAllOptionsInstalled != o.deviceAllOptionsInstalled ||
        deviceAllOptionsEnabled != o.deviceAllOptionsEnabled || deviceSamplingRate != o.deviceSamplingRate ||
        deviceVrangRecovery != o.deviceVrangRecovery || device3rdPartyControl != o.device3rdPartyControl)
        return false;
    // Entry 0: the Dante card and the main-board version; entries 1 to 24: the slots.
    for (int entry = 0; entry < C_numCardEntries; ++entry)
        if (deviceCardDefinitionID[entry] != o.deviceCardDefinitionID[entry] ||
            deviceCardID[entry] != o.deviceCardID[entry] || deviceCardVersion[entry] != o.deviceCardVersion[entry])
            return false;
    return true;
}

void ZTolmarDeviceID::ZcopyFromIDObject(const ZDeviceID* source, bool keepHashes)
{
    ZDeviceID::ZcopyFromIDObject(source, keepHashes);
    const auto* o = dynamic_cast<const ZTolmarDeviceID*>(source);
    if (o == nullptr || o == this)
        return;

    deviceControlPort = o->deviceControlPort;
    deviceUpdatePort = o->deviceUpdatePort;
    deviceSerialNumber = o->deviceSerialNumber;
    devicePassword = o->devicePassword;
    deviceAllOptionsInstalled = o->deviceAllOptionsInstalled;
    deviceAllOptionsEnabled = o->deviceAllOptionsEnabled;
    deviceSamplingRate = o->deviceSamplingRate;
    deviceVrangRecovery = o->deviceVrangRecovery;
    device3rdPartyControl = o->device3rdPartyControl;
    for (int entry = 0; entry < C_numCardEntries; ++entry)
    {
        deviceCardDefinitionID[entry] = o->deviceCardDefinitionID[entry];
        deviceCardVersion[entry] = o->deviceCardVersion[entry];
        deviceCardID[entry] = o->deviceCardID[entry];
    }
    ZcopyNetworkAudioFrom(*o);
    deviceWanBased = o->deviceWanBased;
    std::memcpy(deviceDNSIP, o->deviceDNSIP, 4);
    deviceNTPEnabled = o->deviceNTPEnabled;
    deviceTimeZone = o->deviceTimeZone;
    zcopyReadings(*o);

    // A refresh from a device reply (keepHashes) keeps what the program knows and the
    // device does not report: the images it loaded and the user's login.
    if (!keepHashes)
    {
        deviceLocalPassword = o->deviceLocalPassword;
        deviceNetlistSize = o->deviceNetlistSize;
        deviceNetlistHash = o->deviceNetlistHash;
        deviceSchematicSize = o->deviceSchematicSize;
        deviceSchematicHash = o->deviceSchematicHash;
        deviceSchedulerEnabled = o->deviceSchedulerEnabled;
        deviceControllerEnabled = o->deviceControllerEnabled;
        deviceSchedulerHash = o->deviceSchedulerHash;
        deviceControllerHash = o->deviceControllerHash;
        deviceProjectHash = o->deviceProjectHash;
        deviceZtouchConfigHash = o->deviceZtouchConfigHash;
    }
}

void ZTolmarDeviceID::zcopyReadings(const ZTolmarDeviceID& o)
{
    deviceDMDAUsed1 = o.deviceDMDAUsed1;
    deviceDMDAUsed2 = o.deviceDMDAUsed2;
    devicePMDAUsed1 = o.devicePMDAUsed1;
    devicePMDAUsed2 = o.devicePMDAUsed2;
    deviceExtMemUsed1 = o.deviceExtMemUsed1;
    deviceExtMemUsed2 = o.deviceExtMemUsed2;
    deviceTemperature = o.deviceTemperature;
    deviceBTEnabled = o.deviceBTEnabled;
    deviceBTBroadcastName = o.deviceBTBroadcastName;
    deviceBTPairing = o.deviceBTPairing;
    deviceBTLED = o.deviceBTLED;
    deviceBTConnectionMode = o.deviceBTConnectionMode;
    deviceBTSupportedProfile = o.deviceBTSupportedProfile;
    deviceBTPin = o.deviceBTPin;
    deviceBTPinCode = o.deviceBTPinCode;
    deviceUSBEnabled = o.deviceUSBEnabled;
    deviceUSBName = o.deviceUSBName;
    deviceUSBID = o.deviceUSBID;
    deviceAmpMicName = o.deviceAmpMicName;
    for (int channel = 0; channel < 4; ++channel)
    {
        deviceAmpChannelName[channel] = o.deviceAmpChannelName[channel];
        deviceAmpOutputStatus[channel] = o.deviceAmpOutputStatus[channel];
        deviceAmpOutputConfig[channel] = o.deviceAmpOutputConfig[channel];
        deviceAmpTestSetting[channel] = o.deviceAmpTestSetting[channel];
        deviceAmpImpedance[channel] = o.deviceAmpImpedance[channel];
        deviceAmpChannelMute[channel] = o.deviceAmpChannelMute[channel];
    }
    deviceAmpInputStatus = o.deviceAmpInputStatus;
    deviceAmpTestTone = o.deviceAmpTestTone;
    deviceAmpTestVolume = o.deviceAmpTestVolume;
    deviceAmpStartTest = o.deviceAmpStartTest;
    deviceAmpInputPower = o.deviceAmpInputPower;
    deviceAmpStandby = o.deviceAmpStandby;
    deviceAmpMasterMute = o.deviceAmpMasterMute;
}

void ZTolmarDeviceID::ZsetAllSoftwareOptionInstalled(const juce::String& text)
{
    readOptionFlag(text, deviceAllOptionsInstalled);
}

juce::String ZTolmarDeviceID::ZextractMainBoardVersionFromVersionString() const
{
    return deviceCardVersion[0].upToFirstOccurrenceOf("-", false, false);
}

juce::String ZTolmarDeviceID::ZextractFrontPanelVersionFromVersionString() const
{
    return deviceCardVersion[0].fromFirstOccurrenceOf("-", false, false);
}

void ZTolmarDeviceID::ZsetDeviceMainBoardVersion(const juce::String& text)
{
    deviceCardVersion[0] = text;
}

void ZTolmarDeviceID::ZsetDeviceSerialNumber(const juce::String& text)
{
    deviceSerialNumber = text;
}

void ZTolmarDeviceID::ZsetCardVersion(int slotIndex, const juce::String& text)
{
    if (slotIndex >= 0 && slotIndex < C_numCardSlots)
        deviceCardVersion[slotIndex + 1] = text;
}

void ZTolmarDeviceID::ZsetDeviceNetlistHash(const juce::String& hash)
{
    deviceNetlistHash = hash;
}

void ZTolmarDeviceID::ZsetDeviceSchematicHash(const juce::String& hash)
{
    deviceSchematicHash = hash;
}

std::unique_ptr<ZDeviceID> ZTolmarDeviceID::ZcloneAddress() const
{
    auto copy = std::make_unique<ZTolmarDeviceID>();
    copy->deviceID = deviceID;
    std::memcpy(copy->deviceMacAddress, deviceMacAddress, sizeof(deviceMacAddress));
    std::memcpy(copy->deviceIPAddress, deviceIPAddress, sizeof(deviceIPAddress));
    copy->deviceIPAddressString = deviceIPAddressString;
    copy->deviceControlPort = deviceControlPort;
    copy->deviceUpdatePort = deviceUpdatePort;
    return copy;
}
