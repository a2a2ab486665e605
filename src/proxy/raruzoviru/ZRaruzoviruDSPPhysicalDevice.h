#pragma once
// The physical device of a Raruzoviru DSP processor: takes a compiled design with its web files
// and panel images and queues its load with the processor's proxy.
#include "proxy/ZPhysicalDevice.h"

class ZDSPRaruzoviruNetlist;
class ZDSPRaruzoviruPreset;
class ZDSPZorvanSchematic;
class ZDSPTolmar3rdPartyControlConfig;
class ZRaruzoviruDSPDeviceProxy;
class ZVarnelloPanelImageConfig;
class ZVarnelloWebFileListConfig;

class ZRaruzoviruDSPPhysicalDevice : public ZPhysicalDevice
{
public:
    explicit ZRaruzoviruDSPPhysicalDevice(ZDeviceProxy* proxy);
    ~ZRaruzoviruDSPPhysicalDevice() override;

    // The device proxy when it is a Raruzoviru DSP proxy, else null.
    ZRaruzoviruDSPDeviceProxy* ZgetRaruzoviruDSPDeviceProxy() const;

    // Queues command 14 (fullLoad) or 13 on the proxy's worker with the netlist, schematic,
    // preset, third-party configuration, web file list, panel image list, the flag, the name and
    // the path, as counted references. True when the proxy took the command. The caller marks
    // the processor not ready around it.
    bool ZloadDeviceNetlistSchematic(ZDSPRaruzoviruNetlist* netlist, ZDSPRaruzoviruPreset* preset,
                                     ZDSPZorvanSchematic* schematic, ZDSPTolmar3rdPartyControlConfig* thirdParty,
                                     ZVarnelloWebFileListConfig* webFiles, ZVarnelloPanelImageConfig* images,
                                     bool hasAssociatedControlDevices, const juce::String& deviceName,
                                     const juce::String& projectFilePath, bool fullLoad);

private:
    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruDSPPhysicalDevice)
};
