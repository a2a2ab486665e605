#pragma once
// The Varnello mini wall panel device: so far only the steps the console device calls.
#include <juce_core/juce_core.h>

#include "ids/ZDSPZorvanSchematic.h"
#include "ids/ZVarnelloMiniPanelConfig.h"
#include "model/devices/ZBaseDevice.h"

class ZBaseObject;
class ZPhysicalDevice;

class ZVarnelloMiniDevice
{
public:
    // Compiles the mini-panel children into the configuration; false with status 2 and a
    // message line when it cannot.
    static bool ZgenericCompileMiniDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                          ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                          const juce::Array<ZBaseObject*>& children, const juce::String& deviceName,
                                          ZPhysicalDevice* physical, ZVarnelloMiniPanelConfig* config,
                                          ZorvanResultStatus& status, juce::String& message);
    // Loads the compiled mini panel into the physical device; false with a message line when it cannot.
    static bool ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                    ZVarnelloMiniPanelConfig* config, ZDSPZorvanSchematic* schematic,
                                                    juce::Array<ZPhysicalDevice*>& loaded, juce::String& message);
};
