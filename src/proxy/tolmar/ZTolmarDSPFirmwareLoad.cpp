// Network firmware loading of the Tolmar DSP processors: the images a package's upgrade type
// asks for, each written to its device file, read back and compared, then the upgrade or run
// request by the device's version.
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "ids/tolmar/ZTolmarFirmware.h"
#include "network/tolmar/ZTolmarService.h"

#include <vector>
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
const juce::String c_prefix{"ZTolmarDSPDeviceProxy::zloadDeviceFirmware: "};
const char* const c_cpuPath = "/root/tmp/Firmware.zip";
const char* const c_mainBoardPath = "/root/tmp/board/mainboard.vod";
const char* const c_frontPanelPath = "/root/tmp/board/io-fp.vod";
const char* const c_allIOCardsPath = "/root/tmp/board/io.zip";

bool zhasImage(const unsigned char* data, juce::uint32 size)
{
    return data != nullptr && size > 0;
}
} // namespace

bool ZTolmarDSPDeviceProxy::ZplanFirmwareLoad(ZTolmarFirmware& package, juce::uint16 bootID,
                                              const juce::String& deviceVersion,
                                              const juce::String& deviceMainBoardVersion, FirmwarePlan& plan)
{
    plan = {};
    plan.upgradeRequest = ZUtility::ZcheckDeviceVersion(ZTolmarFirmware::C_cpuNewUpgradeVersion, deviceVersion);
    const bool mainAllowed = ZTolmarFirmware::ZsupportNetworkMainBoardUpgrade(bootID, deviceMainBoardVersion);
    const int upgrade = (int) package.ZgetUpgradeType();
    const bool cpu = upgrade == Z_TOLMAR_FW_UPGRADE_CPU || upgrade == Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD;
    // An older device starts nothing but a CPU upgrade: anything else would be written and
    // never run, yet reported done.
    if (!plan.upgradeRequest && !cpu)
    {
        plan.refusal = "upgrade type " + juce::String(upgrade) + " needs device version " +
                       ZTolmarFirmware::C_cpuNewUpgradeVersion + " or later; nothing was loaded";
        return false;
    }
    if (cpu)
    {
        if (!zhasImage(package.ZgetFirmwareData(), package.ZgetFirmwareSize()))
        {
            plan.refusal = "Invalid CPU firmware buffer size!";
            return false;
        }
        plan.images.push_back({c_cpuPath, package.ZgetFirmwareData(), package.ZgetFirmwareSize(),
                               "CPU FW Validation error at positoin :"});
    }
    bool mainBoardWritten = false;
    if ((upgrade == Z_TOLMAR_FW_UPGRADE_MAIN_BOARD || upgrade == Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD) && mainAllowed)
    {
        if (deviceMainBoardVersion != package.ZgetMainBoardVersion())
        {
            if (!zhasImage(package.ZgetMainBoardImage(), package.ZgetMainBoardImageSize()))
            {
                plan.refusal = "Invalid main board firmware buffer size!";
                return false;
            }
            plan.images.push_back({c_mainBoardPath, package.ZgetMainBoardImage(), package.ZgetMainBoardImageSize(),
                                   "Main board Validation error at positoin :"});
            mainBoardWritten = true;
        }
    }
    else if (upgrade == Z_TOLMAR_FW_UPGRADE_ALL_IO_CARDS)
    {
        if (!zhasImage(package.ZgetFirmwareData(), package.ZgetFirmwareSize()))
        {
            plan.refusal = "Invalid All IO card firmware buffer size!";
            return false;
        }
        plan.images.push_back({c_allIOCardsPath, package.ZgetFirmwareData(), package.ZgetFirmwareSize(),
                               "CPU FW Validation error at positoin :"});
    }
    else if (upgrade == Z_TOLMAR_FW_UPGRADE_FRONT_PANEL)
    {
        if (!zhasImage(package.ZgetFrontPanelImage(), package.ZgetFrontPanelImageSize()))
        {
            plan.refusal = "Invalid Front Panel or IO card firmware buffer size!";
            return false;
        }
        plan.images.push_back({c_frontPanelPath, package.ZgetFrontPanelImage(), package.ZgetFrontPanelImageSize(),
                               "CPU FW Validation error at positoin :"});
    }
    plan.kind = upgrade;
    if (cpu)
        plan.kind = mainBoardWritten ? Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD : Z_TOLMAR_FW_UPGRADE_CPU;
    return true;
}

bool ZTolmarDSPDeviceProxy::zloadDeviceFirmware(ZZorvanFirmware* firmware)
{
    auto* package = dynamic_cast<ZTolmarFirmware*>(firmware);
    if (package == nullptr || package->ZgetFirmwareType() != Z_FIRMWARE_TOLMAR_VOD)
        return ZTolmarDeviceProxy::zloadDeviceFirmware(firmware);

    const ZTolmarDeviceDefinition* definition = ZgetDeviceDefinitionCache();
    const juce::uint16 bootID = definition != nullptr && definition->deviceModelDefinition != nullptr
                                    ? definition->deviceModelDefinition->bootID
                                    : (juce::uint16) 0;
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr || bootID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Invalid Device ID object");
        return false;
    }
    juce::String deviceVersion, deviceMainBoardVersion;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        deviceVersion = identity->ZgetDeviceVersion();
        deviceMainBoardVersion = identity->ZextractMainBoardVersionFromVersionString();
    }
    FirmwarePlan plan;
    if (!ZplanFirmwareLoad(*package, bootID, deviceVersion, deviceMainBoardVersion, plan))
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + plan.refusal);
        return false;
    }
    if (!ztakeLoadingFlag())
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "a firmware load of this device is running already!");
        return false;
    }
    // Each image is verified before the next is written, so a bad one stops the load.
    if (!zwriteAndVerifyImages(plan.images, c_prefix))
    {
        zreleaseLoadingFlag();
        return false;
    }

    bool sent = false;
    if (plan.upgradeRequest)
    {
        sent = ZTolmarFamily::Zservice()->control.ZsendDeviceFirmwareUpgradeSetRequest(identityCopy.get(), plan.kind);
        if (!sent)
            ZLogger::Zlog(ZLOG_ERROR, c_prefix + "error sending upgrade SETSTR command!");
    }
    else
    {
        sent = ZTolmarFamily::Zservice()->control.ZsendDeviceFirmwareUpgradeRunRequest(identityCopy.get(), c_cpuPath);
        if (!sent)
            ZLogger::Zlog(ZLOG_ERROR, c_prefix + "error sending upgrade Upgrade Run command!");
    }
    zreleaseLoadingFlag();
    return sent;
}
