#pragma once
// Requests on a Tolmar device's control connection (port 19150): the get/set/run command
// family with and without replies, firmware and power-on settings, the design's configuration
// record and preset removal, device information, and the device's two connections. They run on
// the caller's thread.
#include "network/tolmar/ZTolmarMessage.h"

#include <juce_core/juce_core.h>

class ZDeviceID;
class ZTolmarService;

class ZTolmarControlRequests
{
public:
    explicit ZTolmarControlRequests(ZTolmarService& owner) : service(owner) {}

    // ---- the device's connections ----
    bool ZdisconnectRemoteDevice(ZDeviceID* device, bool releaseControl);
    // Opens the device's update connection anew (a released one is dropped first); true when
    // the device has an update connection afterwards.
    bool ZreconnectRemoteDeviceUpdateConnection(ZDeviceID* device);

    // ---- device information ----
    bool ZsendDeviceInfoRequest(ZDeviceID* device);
    // Asks the device at the identity's IP (control port 19150) for its information and fills the
    // identity's MAC, name and model (an all-zero MAC when no device answered).
    bool ZsendWanDeviceInfoQueryRequest(ZDeviceID* device);

    // ---- exchanges and commands ----
    bool ztcpSendControlCommandAndGetReply(ZDeviceID* device, ZTolmarMessage* message, juce::MemoryBlock& reply,
                                           juce::uint32& replyLength);
    bool ztcpSendControlCommandNoReply(ZDeviceID* device, ZTolmarMessage* message);
    bool ZsendTCPCommand(ZDeviceID* device, const juce::String& target, const juce::String& value);
    // The command is not used: the frame is always a numeric "Set".
    bool ZsendTCPCommand(ZDeviceID* device, ZorvanTolmarCommandID command, const juce::String& target,
                         const juce::String& value);
    bool ZsendTCPStringCommand(ZDeviceID* device, ZorvanTolmarCommandID command, const juce::String& target,
                               const juce::String& value);
    bool ZsendTCPStringCommandNoReply(ZDeviceID* device, ZorvanTolmarCommandID command, const juce::String& target,
                                      const juce::String& value);
    bool ZsendTCPBinaryCommand(ZDeviceID* device, ZorvanTolmarCommandID command, const juce::String& target,
                               const juce::uint8* data, juce::int32 length);
    bool ZsendTCPMultiSegmentStringCommand(ZDeviceID* device, ZorvanTolmarCommandID command,
                                           const juce::StringArray& targets, const juce::StringArray& values);
    // One string-message request of a segment per target and value, with its reply.
    bool zsendStringRequest(ZDeviceID* device, ZorvanTolmarCommandID command, const juce::StringArray& targets,
                            const juce::StringArray& values, juce::MemoryBlock& reply, juce::uint32& replyLength);

    // ---- settings of the device ----
    bool ZsendDeviceFirmwareUpgradeRunRequest(ZDeviceID* device);
    // The run request naming the firmware file written on the device.
    bool ZsendDeviceFirmwareUpgradeRunRequest(ZDeviceID* device, const juce::String& firmwareFile);
    bool ZsendDeviceFirmwareUpgradeSetRequest(ZDeviceID* device, int type);
    bool ZsendDevicePowerOnPresetRequest(ZDeviceID* device, juce::uint16 preset);
    bool ZsetDeviceConfigInfo(ZDeviceID* device, const juce::String& projectID, const juce::String& netlistHash,
                              juce::uint32 netlistSize, const juce::String& schematicHash, juce::uint32 schematicSize);
    bool ZremoveDevicePreset(ZDeviceID* device, const juce::Array<juce::uint16>& presets);

private:
    ZTolmarService& service;
};
