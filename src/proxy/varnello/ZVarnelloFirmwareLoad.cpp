// Network firmware loading of the Varnello-protocol devices: a firmware image or zipped package
// written in segments, read back and compared, then run; a panel application package sent as one
// named file.
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

#include "core/ZLogger.h"
#include "ids/ZZorvanFirmware.h"
#include "network/varnello/ZVarnelloCPULoadMessages.h"
#include "network/varnello/ZVarnelloService.h"
#include "proxy/ZFirmwareReadBack.h"
#include "proxy/varnello/ZVarnelloFamily.h"

#include <memory>

namespace
{
const juce::String c_prefix{"ZVarnelloDeviceProxy::zloadDeviceFirmware: "};
const juce::String c_androidPrefix{"ZVarnelloDeviceProxy::zloadAndroidDeviceFirmware: "};
constexpr int c_progressLabel = 623; // "Loading and Verifying Firmware"

// The data message of a firmware kind (512-byte segments for an image, 4096 for a package),
// carrying the data command.
std::unique_ptr<ZVarnelloCPUDataLoadMessage> zfirmwareMessage(bool package, juce::uint16 command)
{
    std::unique_ptr<ZVarnelloCPUDataLoadMessage> message;
    if (package)
        message = std::make_unique<ZVarnelloCPUZipFirmwareLoadMessage>();
    else
        message = std::make_unique<ZVarnelloCPUFirmwareLoadMessage>();
    message->ZinitializeMessage();
    message->ZloadCommand(command, 0, 0);
    return message;
}
} // namespace

bool ZVarnelloDeviceProxy::zloadDeviceFirmware(ZZorvanFirmware* firmware)
{
    if (firmware == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Null firmware data passed in!");
        return false;
    }
    const auto type = firmware->ZgetFirmwareType();
    if (type != Z_FIRMWARE_VARNELLO_IMG && type != Z_FIRMWARE_VARNELLO_ZIP)
        return false;
    ZVarnelloDeviceID* identity = ZgetVarnelloDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZVarnelloDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "Invalid Device ID object");
        return false;
    }
    unsigned char* data = firmware->ZgetFirmwareData();
    const juce::uint32 length = firmware->ZgetFirmwareSize();
    if (length == 0 || data == nullptr)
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
    const bool package = type == Z_FIRMWARE_VARNELLO_ZIP;
    const unsigned short segment = package ? ZVarnelloCPUZipFirmwareLoadMessage::C_segmentSize
                                           : ZVarnelloCPUFirmwareLoadMessage::C_segmentSize;
    const bool verified = ZFirmwareReadBack::ZwriteReadBackCompare(
        data, length,
        [&](const unsigned char*, juce::uint32 count)
        {
            auto message = zfirmwareMessage(package, ZVARNELLO_CPU_FIRMWARE_LOAD_DATA);
            return ZVarnelloFamily::Zservice()->ztcpSendCommandSequenceAndGetReply(
                identityCopy.get(), ZVARNELLO_SEQUENCE_LOAD, ZVARNELLO_CPU_FIRMWARE_LOAD_BEGIN,
                ZVARNELLO_CPU_FIRMWARE_END, ZVARNELLO_LOAD_TYPE_DEFAULT, segment, message.get(), data, count, false,
                c_progressLabel);
        },
        [&](unsigned char* buffer, juce::uint32 count)
        {
            auto message = zfirmwareMessage(package, ZVARNELLO_CPU_FIRMWARE_READ_DATA);
            return ZVarnelloFamily::Zservice()->ztcpSendCommandSequenceAndGetReply(
                identityCopy.get(), ZVARNELLO_SEQUENCE_READ, ZVARNELLO_CPU_FIRMWARE_READ_BEGIN,
                ZVARNELLO_CPU_FIRMWARE_END, ZVARNELLO_LOAD_TYPE_DEFAULT, segment, message.get(), buffer, count, package,
                c_progressLabel);
        },
        c_prefix, "Validation error at positoin :");
    // The device runs the new firmware only after a complete and identical read-back.
    const bool started =
        verified && ZVarnelloFamily::Zservice()->ZsendDeviceFirmwareUpgradeRunRequest(identityCopy.get());
    if (verified && !started)
        ZLogger::Zlog(ZLOG_ERROR, c_prefix + "error sending upgrade run command!");
    if (started)
        ZsetFirmwareUpgrading(true);
    zreleaseLoadingFlag();
    if (started)
        ZsendActionMessage(Z_ACTION_FIRMWARE_UPGRADE_CHANGED);
    return started;
}

bool ZVarnelloDeviceProxy::zloadAndroidDeviceFirmware(ZZorvanFirmware* firmware)
{
    if (firmware == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_androidPrefix + "Null firmware data passed in!");
        return false;
    }
    if (firmware->ZgetFirmwareType() != Z_FIRMWARE_ANDROID_ZIP)
        return false;
    ZVarnelloDeviceID* identity = ZgetVarnelloDeviceID();
    const auto identityCopy = ZcopyDeviceIdentityAs<ZVarnelloDeviceID>();
    if (identity == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_androidPrefix + "Invalid Device ID object");
        return false;
    }
    const juce::uint32 length = firmware->ZgetFirmwareSize();
    if (length < C_minAndroidPackageSize || length > C_maxAndroidPackageSize || firmware->ZgetFirmwareData() == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_androidPrefix + "Invalid buffer size!");
        return false;
    }
    // One load at a time, as for the segmented firmware.
    if (!ztakeLoadingFlag())
    {
        ZLogger::Zlog(ZLOG_ERROR, c_androidPrefix + "a firmware load of this device is running already!");
        return false;
    }
    const bool sent =
        ZVarnelloFamily::Zservice()->ZloadAndroidFirmwareToDevice(identityCopy.get(), C_androidPackageName,
                                                                  firmware->ZgetFirmwareData(), length);
    zreleaseLoadingFlag();
    if (!sent)
    {
        ZLogger::Zlog(ZLOG_ERROR, c_androidPrefix + "error loading Android device firmware!");
        return false;
    }
    ZsetFirmwareUpgrading(true);
    return true;
}
