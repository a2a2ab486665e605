#include "proxy/va232/ZVA232DeviceProxy.h"

#include "core/ZLogger.h"
#include "core/va232/ZVA232ConfigurationCode.h"
#include "network/va232/ZVA232Service.h"
#include "proxy/ZProxyClock.h"
#include "proxy/va232/ZVA232Family.h"

#include <cstring>
#include <mutex>

const juce::String ZVA232DeviceProxy::C_defaultVA232DeviceImageName{"device_va232_png"};

namespace
{
// An address on the wire: its octets in reverse order.
void zputAddress(unsigned char* wire, const unsigned char* octets)
{
    for (int i = 0; i < 4; ++i)
        wire[i] = octets[3 - i];
}

void zputLittle(unsigned char* wire, juce::uint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        wire[i] = (unsigned char) (value >> (8 * i));
}
} // namespace

ZVA232DeviceProxy::ZVA232DeviceProxy(std::unique_ptr<ZDeviceID> identity) : ZDeviceProxy(std::move(identity))
{
    heartbeatBaseCount = 10;
}

ZVA232DeviceProxy::~ZVA232DeviceProxy() = default;

juce::String ZVA232DeviceProxy::ZgetDeviceImageName()
{
    return C_defaultVA232DeviceImageName;
}

bool ZVA232DeviceProxy::ZsetProxyOnlineStatus(bool online)
{
    if (!ZDeviceProxy::ZsetProxyOnlineStatus(online))
        return false;
    ZsendActionMessage(Z_ACTION_VA232_ONLINE_CHANGED);
    return true;
}

void ZVA232DeviceProxy::ZbuildConfiguration(const ZVA232DeviceID& identity, const juce::String& code,
                                            unsigned char (&message)[C_configurationSize])
{
    std::memset(message, 0, sizeof(message));
    std::lock_guard<std::recursive_mutex> guard(identity.fieldLock);
    std::memcpy(message, identity.deviceMacAddress, 6);
    // Checked on its bytes: six ASCII digits and nothing else.
    const char* bytes = code.toRawUTF8();
    const size_t length = std::strlen(bytes);
    bool digits = length == 6;
    for (size_t i = 0; digits && i < length; ++i)
        digits = bytes[i] >= '0' && bytes[i] <= '9';
    if (digits)
        std::memcpy(message + 6, bytes, 6);
    zputAddress(message + 12, identity.targetIPAddress);
    zputLittle(message + 16, identity.targetPort, 2);
    zputAddress(message + 18, identity.deviceIPAddress);
    zputLittle(message + 22, identity.devicePort, 2);
    zputAddress(message + 24, identity.deviceGatewayAddress);
    message[28] = identity.va232Mode;
    // The rate in bytes 29 to 31 and the line parameter in byte 32 (one 32-bit sum, wrapping).
    zputLittle(message + 29, identity.baudRate + (juce::uint32) identity.serialParameter * 16777216u, 4);
    zputLittle(message + 33, identity.va232ID, 2);
    message[35] = identity.va232IDType;
    zputAddress(message + 36, identity.deviceSubnetMaskAddress);
}

bool ZVA232DeviceProxy::zsendConfiguration(const ZVA232DeviceID& identity)
{
    auto* service = ZVA232Family::Zservice();
    if (service == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVA232Service->ZsendVA232Config: Error sending UDP message to remote");
        return false;
    }
    unsigned char message[C_configurationSize];
    ZbuildConfiguration(identity, ZVA232ConfigurationCode::ZgetCode(), message);
    if (!service->ZsendVA232Config(message))
        return false;
    // The gateway's answer to the probe carries its new configuration.
    if (ZProxyClock::Zpause(C_probePauseMs))
        service->ZsendDiscoveryMessage();
    return true;
}

bool ZVA232DeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.size() == 1 && command == C_commandConfigure)
    {
        auto* identity = dynamic_cast<ZVA232DeviceID*>(values[0].getObject());
        if (identity == nullptr)
            return false;
        // Held for the command, whoever else lets go of it.
        const ZVA232DeviceID::Ptr held(identity);
        return zsendConfiguration(*held);
    }
    return ZDeviceProxy::ZperformRemoteCommand(command, values);
}
