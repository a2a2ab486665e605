#pragma once
// The Varnello site manager device: so far only the compile steps the console device calls.
#include <juce_core/juce_core.h>

#include "model/devices/ZBaseDevice.h"

class ZBaseObject;
class ZProjectContainer;

class ZVarnelloSMDevice
{
public:
    // The site manager's web pages, scheduler and translator configurations; each false with
    // status 2 when it cannot.
    static bool ZgenericCompileWebPanels(ZProjectContainer* project, ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                         ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                         const juce::Array<ZBaseObject*>& children, ZorvanResultStatus& status,
                                         juce::String& message);
    static bool ZgenericCompileScheduler(const juce::Array<ZBaseObject*>& children, ZorvanResultStatus& status,
                                         juce::String& message);
    static bool ZgenericCompile3rdPartyControl(const juce::Array<ZBaseObject*>& children, ZDeviceIDMap& devices,
                                               ZorvanResultStatus& status, juce::String& message);
};
