#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "network/tolmar/ZTolmarMessage.h"
#include "network/tolmar/ZTolmarService.h"
#include "proxy/ZProxyTask.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"

#include <array>
#include "proxy/tolmar/ZTolmarFamily.h"

namespace
{
// Entries of the Tolmar target table.
enum ZWPTarget : int
{
    zBTBroadcastName = 683,
    zBTConnectionMode = 685,
    zBTSupportedProfile = 687,
    zBTPin = 688,
    zBTPinCode = 689,
    zBTClearPairing = 690,
    zBTDisconnect = 691,
    zBTConfigApply = 692,
    zUSBID = 695,
    zAmpChannelName = 698, // to 701
    zAmpChannelTest = 707, // to 710
    zAmpTestTone = 711,
    zAmpTestVolume = 712,
    zAmpStartTest = 713,
    zAmpPowerTest = 714,
    zAmpMasterMute = 721,
    zAmpChannelMute = 722,  // to 725
    zAmpOutputConfig = 726, // to 729
    zAmpConfigApply = 730
};

constexpr int C_testCommandSize = 8;
constexpr size_t C_answerSize = 1024;

juce::String zflag(bool value)
{
    return value ? "1" : "0";
}
} // namespace

ZTolmarZWPIOPhysicalDevice::ZTolmarZWPIOPhysicalDevice(ZDeviceProxy* proxy) : ZTolmarDSPPhysicalDevice(proxy) {}

ZTolmarZWPIOPhysicalDevice::~ZTolmarZWPIOPhysicalDevice() = default;

ZTolmarZWPIODeviceProxy* ZTolmarZWPIOPhysicalDevice::ZgetZWPIODeviceProxy() const
{
    return dynamic_cast<ZTolmarZWPIODeviceProxy*>(ZgetDeviceProxy());
}

ZTolmarZWPIODeviceProxy* ZTolmarZWPIOPhysicalDevice::zamplifierProxy() const
{
    auto* proxy = ZgetZWPIODeviceProxy();
    if (proxy == nullptr)
        return nullptr;
    const bool tolmar = proxy->ZreadDeviceIdentity(
        [](const ZDeviceID* identity) { return dynamic_cast<const ZTolmarDeviceID*>(identity) != nullptr; });
    return tolmar ? proxy : nullptr;
}

void ZTolmarZWPIOPhysicalDevice::zsend(ZValueKind kind, int target, const juce::String& value,
                                       const juce::MemoryBlock& data, bool needsTolmarIdentity,
                                       std::function<void(ZTolmarDeviceID&)> record)
{
    ZASSERT_MODEL_THREAD();
    ZTolmarZWPIODeviceProxy* proxy = needsTolmarIdentity ? zamplifierProxy() : ZgetZWPIODeviceProxy();
    if (proxy == nullptr)
        return;
    // The proxy outlives its queued steps; the service names the device by its identity.
    ZProxyTask::ZqueueTask(*proxy,
                           [proxy, kind, target, value, data, record = std::move(record)]
                           {
                               const auto copy = proxy->ZcopyDeviceIdentity();
                               ZDeviceID* identity = copy.get();
                               const juce::String path = ZTolmarMessage::ZgetSystemTargetString(target);
                               bool ok = false;
                               switch (kind)
                               {
                               case ZValueKind::Znumber:
                                   ok = ZTolmarFamily::Zservice()->control.ZsendTCPCommand(identity, TOLMAR_CMD_SET,
                                                                                           path, value);
                                   break;
                               case ZValueKind::Ztext:
                                   ok = ZTolmarFamily::Zservice()->control.ZsendTCPStringCommand(identity,
                                                                                                 TOLMAR_CMD_SETSTR,
                                                                                                 path, value);
                                   break;
                               case ZValueKind::Zbinary:
                                   ok = ZTolmarFamily::Zservice()->control.ZsendTCPBinaryCommand(
                                       identity, TOLMAR_CMD_UPLOAD, path, (const juce::uint8*) data.getData(),
                                       (juce::int32) data.getSize());
                                   break;
                               }
                               if (!ok || !record)
                                   return;
                               const std::lock_guard<std::recursive_mutex> guard(proxy->identityLock);
                               if (auto* tolmar = dynamic_cast<ZTolmarDeviceID*>(proxy->ZgetDeviceIdentity()))
                                   record(*tolmar);
                           });
}

void ZTolmarZWPIOPhysicalDevice::zsetNumber(int target, int value, std::function<void(ZTolmarDeviceID&)> record)
{
    const bool amplifier = (bool) record;
    zsend(ZValueKind::Znumber, target, juce::String(value), {}, amplifier, std::move(record));
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceBTBroadcastName(const juce::String& name)
{
    zsend(ZValueKind::Ztext, zBTBroadcastName, name, {}, false, {});
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceBTConnectionMode(ZorvanBluetoothConnectMode mode)
{
    zsetNumber(zBTConnectionMode, mode);
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceBTSupportedProfile(ZorvanBluetoothProfile profile)
{
    zsetNumber(zBTSupportedProfile, profile);
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceBTPINEnable(bool enable)
{
    zsend(ZValueKind::Znumber, zBTPin, zflag(enable), {}, false, {});
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceBTPINCode(const juce::String& code)
{
    zsend(ZValueKind::Ztext, zBTPinCode, code, {}, false, {});
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceBTClearPairing()
{
    zsetNumber(zBTClearPairing, 1);
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceBTDisconnect()
{
    zsetNumber(zBTDisconnect, 1);
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceBTConfigApply()
{
    zsetNumber(zBTConfigApply, 1);
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceUSBConnectionType(ZorvanUSBConnectionType type)
{
    zsetNumber(zUSBID, type);
}

void ZTolmarZWPIOPhysicalDevice::zsetAmpChannelName(int channel, const juce::String& name)
{
    zsend(ZValueKind::Ztext, zAmpChannelName + channel, name, {}, true,
          [channel, name](ZTolmarDeviceID& identity) { identity.deviceAmpChannelName[channel] = name; });
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceAmpMasterMute(bool mute)
{
    zsend(ZValueKind::Znumber, zAmpMasterMute, zflag(mute), {}, true,
          [mute](ZTolmarDeviceID& identity) { identity.deviceAmpMasterMute = mute; });
}

void ZTolmarZWPIOPhysicalDevice::zsetAmpChannelMute(int channel, bool mute)
{
    zsend(ZValueKind::Znumber, zAmpChannelMute + channel, zflag(mute), {}, true,
          [channel, mute](ZTolmarDeviceID& identity) { identity.deviceAmpChannelMute[channel] = mute; });
}

void ZTolmarZWPIOPhysicalDevice::zsetAmpChannelTest(int channel, int test)
{
    zsetNumber(zAmpChannelTest + channel, test,
               [channel, test](ZTolmarDeviceID& identity) { identity.deviceAmpTestSetting[channel] = test; });
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceAmpTestTone(int tone)
{
    zsetNumber(zAmpTestTone, tone, [tone](ZTolmarDeviceID& identity) { identity.deviceAmpTestTone = tone; });
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceAmpTestVolume(int volume)
{
    zsetNumber(zAmpTestVolume, volume, [volume](ZTolmarDeviceID& identity) { identity.deviceAmpTestVolume = volume; });
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceAmpStartTest(int)
{
    zsetNumber(zAmpStartTest, 1, [](ZTolmarDeviceID& identity) { identity.deviceAmpStartTest = 1; });
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceAmpTestCmd(const juce::MemoryBlock& command)
{
    if (command.getSize() != (size_t) C_testCommandSize)
        return;
    zsend(ZValueKind::Zbinary, zAmpPowerTest, {}, command, true, {});
}

void ZTolmarZWPIOPhysicalDevice::ZsetPhysicalDeviceAmpChannelConfig(int out1, int out2, int out3, int out4)
{
    ZASSERT_MODEL_THREAD();
    auto* proxy = zamplifierProxy();
    if (proxy == nullptr)
        return;
    ZProxyTask::ZqueueTask(
        *proxy,
        [proxy, outputs = std::array<int, 4>{out1, out2, out3, out4}]
        {
            // One message, so that the device applies the four together.
            ZTolmarNumericMessage message;
            bool built = message.ZinitializeMessage(TOLMAR_CMD_SET);
            for (int i = 0; i < 4 && built; ++i)
                built =
                    message.ZaddSegment(TOLMAR_CMD_SET, ZTolmarMessage::ZgetSystemTargetString(zAmpOutputConfig + i),
                                        juce::String(outputs[(size_t) i])) != 0;
            built = built && message.ZaddSegment(TOLMAR_CMD_SET,
                                                 ZTolmarMessage::ZgetSystemTargetString(zAmpConfigApply), "1") != 0;
            juce::MemoryBlock answer(C_answerSize);
            juce::uint32 answerLength = 0;
            if (!built || !ZTolmarFamily::Zservice()->control.ztcpSendControlCommandAndGetReply(
                              proxy->ZcopyDeviceIdentity().get(), &message, answer, answerLength))
                ZLogger::Zlog(ZLOG_ERROR, "ZTolmarService->ZsendDeviceAmpChannelConfig: Error sending message");
        });
}
