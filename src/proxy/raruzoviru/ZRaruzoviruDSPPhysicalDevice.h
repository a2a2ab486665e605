#pragma once
// The physical device of a Raruzoviru DSP processor: takes a compiled design with its web files
// and panel images and queues its load with the processor's proxy.
#include "proxy/ZPhysicalDevice.h"

class ZDSPRaruzoviruNetlist;
class ZDSPRaruzoviruPreset;
class ZDSPZorvanSchematic;
class ZDSPTolmar3rdPartyControlConfig;
class ZRaruzoviruDSPDeviceProxy;
class ZPanelImageConfig;
class ZVarnelloWebFileListConfig;

class ZRaruzoviruDSPPhysicalDevice : public ZPhysicalDevice
{
public:
    static constexpr int C_networkViewGUIObjectID = 410013;

    explicit ZRaruzoviruDSPPhysicalDevice(ZDeviceProxy* proxy);
    ~ZRaruzoviruDSPPhysicalDevice() override;

    int ZgetNetworkViewGUIObjectID() override { return C_networkViewGUIObjectID; }

    // The device proxy when it is a Raruzoviru DSP proxy, else null.
    ZRaruzoviruDSPDeviceProxy* ZgetRaruzoviruDSPDeviceProxy() const;
    // An AW design, the bytes from a Raruzoviru DSP proxy; the CPU control page with that proxy.
    ZControlDesign ZgetControlDesign() const override { return ZControlDesign::awDesign; }
    juce::MemoryBlock ZgetControlDesignBytes() const override;
    bool ZopensCPUControlPage() const override { return ZgetRaruzoviruDSPDeviceProxy() != nullptr; }
    // The processor's reports carry no firmware verdict.
    bool ZpassesFirmwareCheck(bool, juce::uint32, bool) const override { return true; }

    // Message thread. Queues command 14 (fullLoad) or 13 on the proxy's worker with the netlist,
    // schematic, preset, third-party configuration, web file list, panel image list, the flag,
    // the name and the path, as counted references. The processor and its proxy are not ready
    // (3) from before the command is queued, and the status listeners are told; both get their
    // earlier status back when the proxy does not take it. True when the proxy took the command.
    bool ZloadDeviceNetlistSchematic(ZDSPRaruzoviruNetlist* netlist, ZDSPRaruzoviruPreset* preset,
                                     ZDSPZorvanSchematic* schematic, ZDSPTolmar3rdPartyControlConfig* thirdParty,
                                     ZVarnelloWebFileListConfig* webFiles, ZPanelImageConfig* images,
                                     bool hasAssociatedControlDevices, const juce::String& deviceName,
                                     const juce::String& projectFilePath, bool fullLoad);

private:
    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruDSPPhysicalDevice)
};
