#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"

#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"

ZRaruzoviruDSPPhysicalDevice::ZRaruzoviruDSPPhysicalDevice(ZDeviceProxy* proxy) : ZPhysicalDevice(proxy) {}

ZRaruzoviruDSPPhysicalDevice::~ZRaruzoviruDSPPhysicalDevice() = default;

ZRaruzoviruDSPDeviceProxy* ZRaruzoviruDSPPhysicalDevice::ZgetRaruzoviruDSPDeviceProxy() const
{
    return dynamic_cast<ZRaruzoviruDSPDeviceProxy*>(ZgetDeviceProxy());
}

juce::MemoryBlock ZRaruzoviruDSPPhysicalDevice::ZgetControlDesignBytes() const
{
    juce::MemoryBlock bytes;
    if (auto* proxy = ZgetRaruzoviruDSPDeviceProxy())
    {
        const auto& schematic = proxy->ZgetSchematicImage();
        bytes.append(schematic.ZgetBuffer(), schematic.ZgetBufferSize());
    }
    return bytes;
}

bool ZRaruzoviruDSPPhysicalDevice::ZloadDeviceNetlistSchematic(
    ZDSPRaruzoviruNetlist* netlist, ZDSPRaruzoviruPreset* preset, ZDSPZorvanSchematic* schematic,
    ZDSPTolmar3rdPartyControlConfig* thirdParty, ZVarnelloWebFileListConfig* webFiles, ZPanelImageConfig* images,
    bool hasAssociatedControlDevices, const juce::String& deviceName, const juce::String& projectFilePath,
    bool fullLoad)
{
    auto* proxy = ZgetRaruzoviruDSPDeviceProxy();
    if (proxy == nullptr)
        return false;
    const ZorvanDeviceReadyStatus before = ZgetReadyStatus();
    // The images travel as counted references: the proxy's worker keeps them alive.
    const bool queued = ZDeviceUpload::ZhandOver(
        *proxy, this,
        [&]
        {
            return proxy->ZprocessRemoteCommand(
                Z_PROXY_MODE_POOLED,
                fullLoad ? ZRaruzoviruDSPDeviceProxy::C_commandLoadDesignForce
                         : ZRaruzoviruDSPDeviceProxy::C_commandLoadDesign,
                juce::var(netlist), juce::var(schematic), juce::var(preset), juce::var(thirdParty),
                juce::var(webFiles), juce::var(images), juce::var(hasAssociatedControlDevices), juce::var(deviceName),
                juce::var(projectFilePath));
        });
    // The proxy's "b" finds 3 stored already and tells nobody: the listeners learn of the load here.
    const ZorvanDeviceReadyStatus now = ZgetReadyStatus();
    if (now != before)
        zcallStatusListenersLastFirst([this, now](ZPhysicalDeviceStatusListener& listener)
                                      { listener.ZdeviceReadyStatusChangedHandler(this, now); });
    return queued;
}
