#pragma once
// The Varnello PC panel device: so far only the steps the console device calls.
#include <juce_core/juce_core.h>

#include "ids/ZVarnelloPanelConfig.h"
#include "ids/ZVarnelloPanelImageConfig.h"

class ZBaseObject;
class ZPhysicalDevice;

class ZVarnelloPCDevice
{
public:
    // The pictures of every panel page among the children into the image list.
    static bool ZgenericGenerateImageList(const juce::Array<ZBaseObject*>& children, ZVarnelloPanelImageConfig* images,
                                          int& status, juce::String& message);
    // Loads the compiled panel into the physical device; false with a message line when it cannot.
    static bool ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                    ZVarnelloPanelConfig* panel, ZVarnelloPanelImageConfig* images,
                                                    juce::Array<ZPhysicalDevice*>& loaded, juce::String& message);
};
