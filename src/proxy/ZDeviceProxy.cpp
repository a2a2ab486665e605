#include "proxy/ZDeviceProxy.h"

#include "core/ZLogger.h"
#include "ids/ZTolmarDeviceID.h"

const juce::String ZDeviceProxy::C_defaultDeviceImageName{"device_default_png"};

ZDeviceProxy::ZDeviceProxy(std::unique_ptr<ZDeviceID> identity) : deviceIdentity(std::move(identity)) {}

ZDeviceProxy::~ZDeviceProxy() = default;

void ZDeviceProxy::ZobjectInitialize()
{
    ZBaseProxy::ZobjectInitialize();
    readyStatus = Z_DEVICE_NOT_READY;
}

juce::uint64 ZDeviceProxy::ZgetDeviceID() const
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceID : 0;
}

bool ZDeviceProxy::ZcheckAndUpdateDeviceID(const ZDeviceID* report)
{
    if (report == nullptr || deviceIdentity == nullptr || deviceIdentity->ZisTheSameID(report))
        return false;
    const juce::uint64 oldID = deviceIdentity->deviceID;
    const bool sameName = deviceIdentity->deviceName == report->deviceName;
    deviceIdentity->ZcopyFromIDObject(report, true);
    if (oldID != report->deviceID)
        ZsendActionMessage(Z_ACTION_DEVICE_ID_CHANGED);
    if (!sameName)
        ZsendActionMessage(Z_ACTION_DEVICE_NAME_CHANGED);
    return true;
}

juce::String ZDeviceProxy::ZgetDeviceModelDescription()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceModelName : juce::String();
}

const unsigned char* ZDeviceProxy::ZgetDeviceMacAddress()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceMacAddress : nullptr;
}

juce::String ZDeviceProxy::ZgetDeviceIPAddressString()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceIPAddressString : juce::String();
}

const unsigned char* ZDeviceProxy::ZgetDeviceIPAddress()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceIPAddress : nullptr;
}

const unsigned char* ZDeviceProxy::ZgetDeviceSubnetMaskAddress()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceSubnetMaskAddress : nullptr;
}

const unsigned char* ZDeviceProxy::ZgetDeviceGatewayAddress()
{
    return deviceIdentity != nullptr ? deviceIdentity->deviceGatewayAddress : nullptr;
}

bool ZDeviceProxy::ZgetDeviceDHCPEnableFlag()
{
    return deviceIdentity != nullptr && deviceIdentity->deviceDHCPEnableFlag != 0;
}

int ZDeviceProxy::ZgetNetworkViewGUIObjectID()
{
    return 410000;
}

juce::String ZDeviceProxy::ZgetDeviceImageName()
{
    return C_defaultDeviceImageName;
}

juce::String ZDeviceProxy::ZgetDeviceSerialNumber()
{
    if (const auto* tolmar = dynamic_cast<const ZTolmarDeviceID*>(deviceIdentity.get()))
        return tolmar->deviceSerialNumber;
    return {};
}

juce::String ZDeviceProxy::ZgetDeviceVersionString()
{
    return deviceIdentity != nullptr ? deviceIdentity->ZgetDeviceVersion() : juce::String();
}

juce::String ZDeviceProxy::ZgetDeviceFullVersionString()
{
    return ZgetDeviceVersionString();
}

int ZDeviceProxy::ZgetNumIOPoints(ZorvanIOType, ZorvanIOBehavior)
{
    return 0;
}

void ZDeviceProxy::ZsetDeviceOnlineStatus(bool online)
{
    if (!ZsetProxyOnlineStatus(online))
        return;
    ZLogger::Zlog(ZLOG_DEBUG, "ZDeviceProxy->ZsetDeviceOnlineStatus: Device " + juce::String(ZgetDeviceID()) +
                                  (online ? " Go ONLINE" : " Go OFFLINE"));
}

bool ZDeviceProxy::ZsetDeviceIDStatusFlag(juce::uint32 flags)
{
    if (deviceIdentity == nullptr || deviceIdentity->deviceIDStatusFlag == flags)
        return false;
    deviceIdentity->deviceIDStatusFlag = flags;
    ZsendActionMessage(Z_ACTION_STATUS_FLAG_CHANGED);
    return true;
}

void ZDeviceProxy::ZsetDeviceID(juce::int64 id)
{
    if (deviceIdentity == nullptr)
        return;
    if (deviceIdentity->deviceID != 0 && deviceIdentity->deviceID != (juce::uint64) id)
        ZLogger::Zlog(ZLOG_WARNING, "ZDeviceProxy->ZsetDeviceID: Overriding Deivce ID Old " +
                                        juce::String(deviceIdentity->deviceID) + ", New " + juce::String(id) +
                                        " for device \"" + deviceIdentity->deviceName + "\"");
    deviceIdentity->deviceID = (juce::uint64) id;
}

bool ZDeviceProxy::ZsetReadyStatus(ZorvanDeviceReadyStatus status)
{
    if (readyStatus.exchange(status) == status)
        return false;
    ZsendActionMessage(Z_ACTION_READY_STATUS_CHANGED);
    return true;
}
