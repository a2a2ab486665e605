#pragma once
// The object and compile steps the Varnello panel devices (mini, PC, touch) share: the page
// editors in display order, the pass that compiles every control page, and what a compile
// reports about the physical twin.
#include <juce_core/juce_core.h>

#include <functional>

#include "model/devices/ZBaseDevice.h"

class ZBaseObject;
class ZPhysicalDevice;

class ZVarnelloPanelSteps
{
public:
    ZVarnelloPanelSteps() = delete;

    // For display orders 0, 1, 2, ... the child carrying it; stops at the first order no child
    // carries. Each such child that is a page of the device's kind gets the editor that
    // editorFor makes (null: none) appended.
    static void ZcreatePageEditors(const juce::Array<ZBaseObject*>& children,
                                   const std::function<ZBaseObject*(ZBaseObject*)>& editorFor,
                                   juce::Array<ZBaseObject*>& editors);

    // Compiles every control page among the children in child order; false at the first
    // page that fails (its message and status are already set).
    static bool ZcompilePages(const juce::Array<ZBaseObject*>& children, ZDeviceIDMap& devices,
                              ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                              ZDeviceDSPTypeMap& dspTypes, ZorvanResultStatus& status, juce::String& message);

    // The compile's report on a twin of the right kind: the name in its proxy's identity (empty
    // without one).
    static juce::String ZgetPhysicalName(ZPhysicalDevice& twin);
};
