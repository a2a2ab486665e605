// Network firmware loading of the Tolmar device proxy: a package written into one device file,
// read back and compared, then run from that file.
#include "proxy/tolmar/ZTolmarDeviceProxy.h"

#include "core/ZLogger.h"
#include "ids/ZZorvanFirmware.h"
#include "network/tolmar/ZTolmarService.h"

#include <cstring>
#include <memory>
#include <new>

namespace
{
const juce::String c_prefix{"ZTolmarDeviceProxy::zloadDeviceFirmware: "};
} // namespace

bool ZTolmarDeviceProxy::ztakeLoadingFlag()
{
    bool idle = false;
    return localOperationInProgress.compare_exchange_strong(idle, true);
}

bool ZTolmarDeviceProxy::zwriteAndVerifyDeviceFile(const juce::String& path, const unsigned char* data,
                                                   juce::uint32 size, const juce::String& prefix,
                                                   const char* mismatchText)
{
    auto* identity = ZgetTolmarDeviceID();
    std::unique_ptr<unsigned char[]> readBack(new (std::nothrow) unsigned char[size]);
    if (readBack == nullptr || !ZTolmarService::ZloadDeviceFile(identity, path, data, size) ||
        !ZTolmarService::ZreadDeviceFile(identity, path, readBack.get(), size))
    {
        ZLogger::Zlog(ZLOG_ERROR, prefix + "error loading device firmware!");
        return false;
    }
    if (std::memcmp(data, readBack.get(), size) == 0)
        return true;
    juce::uint32 at = 0;
    while (data[at] == readBack[at])
        ++at;
    ZLogger::Zlog(ZLOG_ERROR, prefix + mismatchText + juce::String(at) + " value:" + juce::String((unsigned int) data[at]) +
                                  " device value:" + juce::String((unsigned int) readBack[at]));
    return false;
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
    const bool started = loaded && ZTolmarService::ZsendDeviceFirmwareUpgradeRunRequest(ZgetTolmarDeviceID(), firmwarePath);
    if (loaded && !started)
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "error sending upgrade run command!");
    zreleaseLoadingFlag();
    if (started)
        ZsendActionMessage(Z_ACTION_FIRMWARE_UPGRADE_CHANGED);
    return started;
}
