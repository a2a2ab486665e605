// The design loads of the Tolmar family's control surfaces: the Zwall and Ztouch upload over the
// Tolmar protocol, and the Tolmar control panel's load over the Varnello protocol.
#include "proxy/tolmar/ZPanelDesignLoad.h"

#include "core/ZLogger.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

#include <limits>
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
const char* const c_controlPanelPath = "/./ControlPanelConfig.xml";
} // namespace

const ZPanelDesignLoad::Paths ZZwallDeviceProxy::C_paths{"ZZwallDeviceProxy",
                                                         "/root/data/CustomGenericProtocolConf.xml",
                                                         "/root/data/LuaDriverCache/"};
const ZPanelDesignLoad::Paths ZZtouchDeviceProxy::C_paths{"ZZtouchDeviceProxy",
                                                          "/./ConfigXML/CustomGenericProtocolConf.xml",
                                                          "/./LuaDriverCache/"};
const ZVarnelloPanelDeviceProxy::LoadKind ZTolmarControlDeviceProxy::C_loadKind{
    "ZTolmarControlDeviceProxy", "ControlPanelConfig.xml",
    "ZTolmarControlDeviceProxy->zloadDevicePanelConfig: error writing panel config to cache file!",
    ZPanelDesignLoad::C_commandLoadDesign, false};

std::vector<juce::int64> ZPanelDesignLoad::ZparseDriverList(const juce::String& text)
{
    std::vector<juce::int64> ids;
    if (text.isEmpty())
        return ids;
    auto p = text.getCharPointer();
    for (bool more = true; more;)
    {
        // One piece: an optional sign and digits, then anything up to the separator.
        bool negative = false;
        if (*p == '-' || *p == '+')
            negative = p.getAndAdvance() == '-';
        juce::int64 value = 0;
        for (int digits = 0; *p >= '0' && *p <= '9'; ++digits)
        {
            const auto digit = (juce::int64)(p.getAndAdvance() - '0');
            if (digits < 15)
                value = value * 10 + digit;
        }
        while (!p.isEmpty() && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t')
            ++p;
        ids.push_back(negative ? -value : value);
        more = !p.isEmpty();
        if (more)
            ++p;
    }
    return ids;
}

bool ZPanelDesignLoad::Zupload(ZTolmarDeviceProxy& proxy, const ZProxyValues& values, const Paths& paths)
{
    auto* config = ZgetImage(values);
    if (config == nullptr || values.size() < 3)
        return false;
    const juce::String drivers = values[1].toString();
    const juce::String deviceName = values[2].toString();
    const juce::String name(paths.className);
    const auto fail = [&](const juce::String& line)
    {
        ZLogger::Zlog(ZLOG_ERROR, line);
        return ZDeviceUpload::Zfinish(proxy, false);
    };

    auto* identity = proxy.ZgetTolmarDeviceID();
    const auto identityCopy = proxy.ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr)
        return fail(name + "::zloadDevicePanelConfig: Invalid Device ID object");
    if (!ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), c_controlPanelPath,
                                                          config->ZgetPanelConfigBuffer(),
                                                          config->ZgetPanelConfigSize()))
        return fail(name + "::zloadDevicePanelConfig: error updating device Panel Config!");
    if (config->ZgetPanelGenericProtocolSize() != 0)
    {
        if (!ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), paths.genericProtocolPath,
                                                              config->ZgetPanelGenericProtocolBuffer(),
                                                              config->ZgetPanelGenericProtocolSize()))
            return fail(name + "::zloadDevicePanelConfig: error updating device generic protocol definition!");
    }
    else if (!ZTolmarFamily::Zservice()->files.ZdeleteDeviceFile(identityCopy.get(), paths.genericProtocolPath))
        return fail(name + "::zloadDevicePanelConfig: error deleting device generic protocol definition!");

    // Driver files never decide the upload: one not cached here is left out, one refused is logged.
    for (const auto id : ZparseDriverList(drivers))
    {
        if (id < 0 || id > (juce::int64) std::numeric_limits<juce::uint32>::max())
            continue;
        const auto driver = (juce::uint32) id;
        const juce::File file(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(driver));
        juce::MemoryBlock data;
        if (!file.existsAsFile() || !file.loadFileAsData(data))
            continue;
        const juce::String target = ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileName(driver);
        if (!ZDeviceUpload::ZisSafeTargetName(target) ||
            !ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), paths.luaDriverFolder + target,
                                                              (const juce::uint8*) data.getData(),
                                                              (juce::uint32) data.getSize()))
            ZLogger::Zlog(ZLOG_ERROR, name + "::zloadDevicePanelConfig: error updating Lua device driver definition!");
    }

    if (!config->ZwriteToCacheFile())
        return fail(name + "->zloadDevicePanelConfig: error writing Schematic to cache file!");
    if (!ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(identityCopy.get(), TOLMAR_CMD_SETSTR, "/Dev/Name",
                                                                  deviceName))
        return fail(name + "::zloadDevicePanelConfig: error setting device name!");
    proxy.ZadoptDeviceName(deviceName);
    if (!ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(identityCopy.get(), TOLMAR_CMD_RUN, "/Dev/NetlistRun",
                                                                  "1"))
        return fail(name + "::zloadDevicePanelConfig: error sending netwlist run command to device!");
    return ZDeviceUpload::Zfinish(proxy, true);
}

bool ZZwallDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.empty() && command == C_commandCameOnline)
    {
        zcheckZwallDeviceOnlineAction();
        ZsetReadyStatus(Z_DEVICE_READY);
        return true;
    }
    if (values.empty() && command == C_commandWentOffline)
    {
        logFileFlag = false;
        return true;
    }
    if (command == C_commandLoadDesign && values.size() == 3)
        return ZPanelDesignLoad::Zupload(*this, values, C_paths);
    return ZTolmarDeviceProxy::ZperformRemoteCommand(command, values);
}

void ZZwallDeviceProxy::zcheckZwallDeviceOnlineAction()
{
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr)
        return;
    juce::uint32 size = 0;
    juce::String hash;
    logFileFlag =
        C_tolmarDeviceProxyMode.load() == 1 &&
        ZTolmarFamily::Zservice()->files.ZreadDeviceFileInfo(identityCopy.get(), C_logfileFileName, size, hash) &&
        size != 0;
}

bool ZZtouchDeviceProxy::ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values)
{
    if (values.empty() && command == C_commandCameOnline)
    {
        ZsetReadyStatus(Z_DEVICE_READY);
        return true;
    }
    if (values.empty() && command == C_commandWentOffline)
        return true;
    if (command == C_commandLoadDesign && values.size() == 3)
        return ZPanelDesignLoad::Zupload(*this, values, C_paths);
    return ZTolmarDeviceProxy::ZperformRemoteCommand(command, values);
}
