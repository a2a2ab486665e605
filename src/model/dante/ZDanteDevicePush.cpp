// The push of a Dante device: the Dante settings, then its control protocol for its IP address.
#include "model/dante/ZDanteDevice.h"

#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "network/generic/ZGenericDSPService.h"
#include "core/ZLogger.h"

bool ZDanteDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool,
                                                bool skipDanteConfiguration, juce::String& message)
{
    ZCardBlockDevice::ZpushProjectToPhysicalDevice(loaded, false, skipDanteConfiguration, message);

    const auto* device = ZgetDeviceDefinition();
    if (device == nullptr || !ZisSupportControlMapping())
        return true;
    const juce::String ip = controlIPText;
    if (ip.isEmpty() || device->controlProtocolID == (int) ZDefinitionIDs::C_noID)
        return true;

    if (device->controlDriverType == C_luaDriverKind)
    {
        auto* driver = ZgetLuaDriverDefinition();
        if (driver == nullptr)
            return true;
        auto* manager = ZLuaDeviceDriverManager::ZgetInstance();
        if (manager == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZDanteDevice::ZpushProjectToPhysicalDevice: Lua driver host not running");
            return false;
        }
        return manager->ZregisterLuaDeviceDriverProcessing(ip, driver, ZgetGenericControlDeviceParameter(), message);
    }
    if (device->controlDriverType == C_genericProtocolKind)
    {
        auto* protocol = ZgetGenericProtocolDefinition();
        if (protocol == nullptr)
            return true;
        auto* service = ZGenericDSPService::ZgetInstance();
        if (service == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZDanteDevice::ZpushProjectToPhysicalDevice: Generic protocol service not running");
            return false;
        }
        return service->ZregisterGenericProtocolProcessing(ip, &protocol->protocolDescription,
                                                           ZgetGenericControlDeviceParameter(), message);
    }
    return true;
}
