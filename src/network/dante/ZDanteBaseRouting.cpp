// The hub's routing requests: each finds the record on the processing thread and hands the work
// to the routing processor.
#include "core/ZLogger.h"
#include "network/dante/ZDanteBase.h"

void ZDanteBase::zpostRouting(const char* operation, const juce::String& name, const juce::String& notFound,
                              const juce::String& suffix, std::function<void(ZDanteProcessDevice*)> request)
{
    const bool posted = ZpostToProcessingThread(
        [this, name, notFound, suffix, request = std::move(request)]
        {
            auto* record = name.isEmpty() ? nullptr : deviceList.ZfindByName(name);
            if (record == nullptr)
            {
                ZLogger::Zlog(ZLOG_ERROR, notFound + name + suffix);
                return;
            }
            request(record);
        });
    if (!posted)
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZDanteBase::") + operation +
                                      ": Dante processing is not running; nothing sent to " + name);
}

void ZDanteBase::ZconfigDeviceUnicastPerformance(const juce::String& name, juce::uint64 latencyUs,
                                                 juce::uint64 framesPerPacket)
{
    zpostRouting("ZconfigDeviceUnicastPerformance", name,
                 "ZDanteBase::ZconfigDeviceUnicastPerformance: Cannot obtain destination device :", {},
                 [this, latencyUs, framesPerPacket](ZDanteProcessDevice* d)
                 { route.ZsetDanteUnicastPerformance(d, latencyUs, framesPerPacket); });
}

void ZDanteBase::ZconfigConnectDeviceReceiveChannel(const juce::String& name, unsigned int rx,
                                                    const juce::String& txDevice, const juce::String& txChannel)
{
    zpostRouting("ZconfigConnectDeviceReceiveChannel", name,
                 "ZDanteBase::ZconfigConnectDeviceReceiveChannel: Cannot obtain destination device :",
                 " Or Channel Number:" + juce::String(rx),
                 [this, rx, txDevice, txChannel](ZDanteProcessDevice* d)
                 { route.ZsubscribeReceiveChannel(d, rx, txDevice, txChannel); });
}

void ZDanteBase::ZconfigClearDeviceReceiveChannel(const juce::String& name, unsigned int rx)
{
    zpostRouting("ZconfigClearDeviceReceiveChannel", name,
                 "ZDanteBase::ZconfigClearDeviceReceiveChannel: Cannot obtain destination device :",
                 " Or Channel Number:" + juce::String(rx),
                 [this, rx](ZDanteProcessDevice* d) { route.ZunSubscribeReceiveChannel(d, rx); });
}

void ZDanteBase::ZconfigSetDeviceReceiveChannelName(const juce::String& name, unsigned int rx,
                                                    const juce::String& newName)
{
    // An empty name gives the channel its default name back.
    const juce::String text = newName.isNotEmpty() || rx >= (unsigned int) ZDanteProcessDevice::C_maxChannels
                                  ? newName
                                  : ZgetDefaultChannelName((int) rx);
    zpostRouting("ZconfigSetDeviceReceiveChannelName", name,
                 "ZDanteBase::ZconfigSetDeviceReceiveChannelName: Cannot obtain dante device:", {},
                 [this, rx, text](ZDanteProcessDevice* d) { route.ZsetReceiveChannelName(d, rx, text.toRawUTF8()); });
}

void ZDanteBase::ZconfigSetDeviceTransmitChannelLabel(const juce::String& name, unsigned int tx,
                                                      const juce::String& oldLabel, const juce::String& newLabel)
{
    zpostRouting("ZconfigSetDeviceTransmitChannelLabel", name,
                 "ZDanteBase::ZconfigSetDeviceTransmitChannelLabel: Cannot obtain dante device:", {},
                 [this, tx, oldLabel, newLabel](ZDanteProcessDevice* d)
                 { route.ZsetTransmitChannelLabel(d, tx, oldLabel, newLabel); });
}

void ZDanteBase::ZconfigSetDeviceReceiveChannelMute(const juce::String& name, unsigned int rx, bool mute)
{
    zpostRouting("ZconfigSetDeviceReceiveChannelMute", name,
                 "ZDanteBase::ZconfigSetDeviceReceiveChannelMute: Cannot obtain dante device:", {},
                 [this, rx, mute](ZDanteProcessDevice* d) { route.ZsetReceiveChannelMute(d, rx, mute); });
}

void ZDanteBase::ZconfigSetDeviceTransmitChannelMute(const juce::String& name, unsigned int tx, bool mute)
{
    zpostRouting("ZconfigSetDeviceTransmitChannelMute", name,
                 "ZDanteBase::ZconfigSetDeviceTransmitChannelMute: Cannot obtain dante device:", {},
                 [this, tx, mute](ZDanteProcessDevice* d) { route.ZsetTransmitChannelMute(d, tx, mute); });
}

void ZDanteBase::ZconfigSetDeviceTransmitChannelEnable(const juce::String& name, unsigned int tx, bool enable)
{
    zpostRouting("ZconfigSetDeviceTransmitChannelEnable", name,
                 "ZDanteBase::ZconfigSetDeviceTransmitChannelEnable: Cannot obtain dante device:", {},
                 [this, tx, enable](ZDanteProcessDevice* d) { route.ZsetTransmitChannelEnable(d, tx, enable); });
}

void ZDanteBase::ZconfigSetDeviceName(const juce::String& name, const juce::String& newName)
{
    zpostRouting("ZconfigSetDeviceName", name, "ZDanteBase::ZconfigSetDeviceName: Cannot obtain dante device:", {},
                 [this, newName](ZDanteProcessDevice* d)
                 {
                     const juce::String oldName = d->name;
                     route.ZsetDanteDeviceName(d, newName);
                     ZLogger::Zlog(ZLOG_ERROR, "ZDanteBase::ZconfigSetDeviceName: Device Renamed to :" + newName);
                     d->routingOpenPending = false;
                     d->routingOpen = false;
                     d->reopenTickCount = 0;
                     d->reopensLeft = 5;
                     zcheckForRemoveDevice(oldName);
                 });
}
