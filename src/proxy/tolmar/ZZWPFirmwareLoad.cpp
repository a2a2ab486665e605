// Network firmware loading of the ZWP devices: the CPU image, and the main-board and (ZWP I/O)
// front-panel images where the device's versions differ from the package's, each written to its
// device file, read back and compared, then one upgrade request naming exactly the parts written.
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

#include "core/ZLogger.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "ids/tolmar/ZTolmarFirmware.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
const char* const c_cpuPath = "/root/tmp/Firmware.zip";
const char* const c_mainBoardPath = "/root/tmp/board/mainboard.vod";
const char* const c_frontPanelPath = "/root/tmp/board/frontpanel.bin";

bool zhasImage(const unsigned char* data, juce::uint32 size)
{
    return data != nullptr && size > 0;
}
} // namespace

bool ZTolmarDeviceProxy::ZplanZWPFirmwareLoad(ZTolmarFirmware& package, bool ioBox,
                                              const juce::String& deviceMainBoardVersion,
                                              const juce::String& deviceFrontPanelVersion, FirmwarePlan& plan,
                                              juce::String& note)
{
    plan = {};
    plan.upgradeRequest = true;
    note.clear();
    if (!zhasImage(package.ZgetFirmwareData(), package.ZgetFirmwareSize()))
    {
        plan.refusal = "Invalid CPU firmware buffer size!";
        return false;
    }
    plan.images.push_back({c_cpuPath, package.ZgetFirmwareData(), package.ZgetFirmwareSize(),
                           "CPU FW Validation error at positoin :"});
    // The I/O box takes a main board only when both versions are known; the Vessa whenever the
    // two texts differ.
    const juce::String& packageMain = package.ZgetMainBoardVersion();
    const bool mainBoard = ioBox ? packageMain.isNotEmpty() && deviceMainBoardVersion.isNotEmpty() &&
                                       packageMain != deviceMainBoardVersion
                                 : packageMain != deviceMainBoardVersion;
    if (mainBoard)
    {
        if (!zhasImage(package.ZgetMainBoardImage(), package.ZgetMainBoardImageSize()))
        {
            plan.images.clear();
            plan.refusal = "Invalid main board firmware buffer size!";
            return false;
        }
        plan.images.push_back({c_mainBoardPath, package.ZgetMainBoardImage(), package.ZgetMainBoardImageSize(),
                               "Main board Validation error at positoin :"});
    }
    const juce::String& packageFrontPanel = package.ZgetFrontPanelVersion();
    bool frontPanel = ioBox && packageFrontPanel.isNotEmpty() && deviceFrontPanelVersion.isNotEmpty() &&
                      packageFrontPanel != deviceFrontPanelVersion;
    if (frontPanel && !zhasImage(package.ZgetFrontPanelImage(), package.ZgetFrontPanelImageSize()))
    {
        // Not an error: the other parts are upgraded.
        note = "Detected new version of FW but no FW file found! Skipping FP upgrade";
        frontPanel = false;
    }
    if (frontPanel)
        plan.images.push_back({c_frontPanelPath, package.ZgetFrontPanelImage(), package.ZgetFrontPanelImageSize(),
                               "Front Panel FW Validation error at positoin :"});
    plan.kind = mainBoard ? (frontPanel ? Z_TOLMAR_FW_UPGRADE_CPU_MAIN_AND_FRONT_PANEL : Z_TOLMAR_FW_UPGRADE_CPU_AND_MAIN_BOARD)
                          : (frontPanel ? Z_TOLMAR_FW_UPGRADE_CPU_AND_FRONT_PANEL : Z_TOLMAR_FW_UPGRADE_CPU);
    return true;
}

bool ZTolmarDeviceProxy::zloadZWPFirmware(ZTolmarFirmware& package, bool ioBox, const juce::String& prefix)
{
    const ZTolmarDeviceDefinition* definition = ZgetDeviceDefinitionCache();
    const juce::uint16 bootID = definition != nullptr && definition->deviceModelDefinition != nullptr
                                    ? definition->deviceModelDefinition->bootID
                                    : (juce::uint16) 0;
    auto* identity = ZgetTolmarDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    if (identity == nullptr || bootID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "Invalid Device ID object");
        return false;
    }
    juce::String mainBoardVersion, frontPanelVersion;
    {
        std::lock_guard<std::recursive_mutex> guard(identityLock);
        mainBoardVersion = identity->ZextractMainBoardVersionFromVersionString();
        frontPanelVersion = identity->ZextractFrontPanelVersionFromVersionString();
    }
    FirmwarePlan plan;
    juce::String note;
    const bool planned = ZplanZWPFirmwareLoad(package, ioBox, mainBoardVersion, frontPanelVersion, plan, note);
    if (note.isNotEmpty())
        ZLogger::Zlog(ZLOG_ERROR, prefix + note);
    if (!planned)
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + plan.refusal);
        return false;
    }
    if (!ztakeLoadingFlag())
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "a firmware load of this device is running already!");
        return false;
    }
    // The upgrade is requested only after every image came back whole and identical.
    bool sent = zwriteAndVerifyImages(plan.images, prefix);
    if (sent)
    {
        sent = ZTolmarFamily::Zservice()->control.ZsendDeviceFirmwareUpgradeSetRequest(identityCopy.get(), plan.kind);
        if (!sent)
            ZLogger::Zlog(ZLOG_ERROR, prefix + "error sending upgrade SETSTR command!");
    }
    zreleaseLoadingFlag();
    return sent;
}

bool ZTolmarZWPIODeviceProxy::zloadDeviceFirmware(ZZorvanFirmware* firmware)
{
    auto* package = dynamic_cast<ZTolmarFirmware*>(firmware);
    if (package == nullptr || package->ZgetFirmwareType() != Z_FIRMWARE_TOLMAR_VOD)
        return false;
    return zloadZWPFirmware(*package, true, "ZTolmarZWPIODeviceProxy::zloadDeviceFirmware: ");
}

bool ZZWPVessaDeviceProxy::zloadDeviceFirmware(ZZorvanFirmware* firmware)
{
    auto* package = dynamic_cast<ZTolmarFirmware*>(firmware);
    if (package == nullptr || package->ZgetFirmwareType() != Z_FIRMWARE_TOLMAR_VOD)
        return ZTolmarDeviceProxy::zloadDeviceFirmware(firmware);
    return zloadZWPFirmware(*package, false, "ZZWPVessaDeviceProxy::zloadDeviceFirmware: ");
}
