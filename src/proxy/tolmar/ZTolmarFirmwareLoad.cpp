// Network firmware loading of the Tolmar device proxy: a package written into one device file,
// read back and compared, then run from that file.
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include "core/ZLogger.h"
#include "ids/ZZorvanFirmware.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/ZFirmwareReadBack.h"
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
const juce::String c_prefix{"ZTolmarDeviceProxy::zloadDeviceFirmware: "};
} // namespace

bool ZTolmarDeviceProxy::zwriteAndVerifyDeviceFile(const juce::String& path, const unsigned char* data,
                                                   juce::uint32 size, const juce::String& prefix,
                                                   const char* mismatchText)
{
    const auto identityCopy = ZcopyDeviceIdentityAs<ZTolmarDeviceID>();
    return ZFirmwareReadBack::ZwriteReadBackCompare(
        data, size,
        [&](const unsigned char* bytes, juce::uint32 count)
        { return ZTolmarFamily::Zservice()->files.ZloadDeviceFile(identityCopy.get(), path, bytes, count); },
        [&](unsigned char* buffer, juce::uint32 count)
        { return ZTolmarFamily::Zservice()->files.ZreadDeviceFile(identityCopy.get(), path, buffer, count); },
        prefix, mismatchText);
}

bool ZTolmarDeviceProxy::zwriteAndVerifyImages(const std::vector<FirmwareImage>& images, const juce::String& prefix)
{
    ZsetLocalOperationSteps(2 * (int) images.size());
    for (const auto& image : images)
        if (!zwriteAndVerifyDeviceFile(image.path, image.data, image.size, prefix, image.mismatchText))
            return false;
    return true;
}

bool ZTolmarDeviceProxy::zloadDeviceFirmware(ZZorvanFirmware* firmware)
{
    if (firmware == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Null firmware data passed in!");
        return false;
    }
    const auto type = firmware->ZgetFirmwareType();
    if (type != Z_FIRMWARE_ANDROID_ZIP && type != Z_FIRMWARE_TOLMAR_VOD)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Invalid firmware type.");
        return false;
    }
    if (ZgetTolmarDeviceID() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Invalid Device ID object");
        return false;
    }
    if (firmware->ZgetFirmwareSize() == 0 || firmware->ZgetFirmwareData() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Invalid buffer size!");
        return false;
    }
    if (!ztakeLoadingFlag())
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "a firmware load of this device is running already!");
        return false;
    }
    ZsetLocalOperationSteps(2);
    const bool loaded = zwriteAndVerifyDeviceFile(firmwarePath, firmware->ZgetFirmwareData(),
                                                  firmware->ZgetFirmwareSize(), c_prefix,
                                                  "Validation error at positoin :");
    // The device runs the file just written.
    const bool started =
        loaded && ZTolmarFamily::Zservice()->control.ZsendDeviceFirmwareUpgradeRunRequest(ZcopyDeviceIdentity().get(),
                                                                                          firmwarePath);
    if (loaded && !started)
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "error sending upgrade run command!");
    zreleaseLoadingFlag();
    if (started)
        ZsendActionMessage(Z_ACTION_FIRMWARE_UPGRADE_CHANGED);
    return started;
}
