#pragma once
// The Varnello touch panel device: so far only the step the console device calls.
#include <juce_core/juce_core.h>

#include "ids/ZVarnelloPanelConfig.h"
#include "ids/ZVarnelloPanelImageConfig.h"

class ZPhysicalDevice;

class ZVarnelloTouchDevice
{
public:
    // Loads the compiled panel into the physical device; false with a message line when it cannot.
    static bool ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                    ZVarnelloPanelConfig* panel, ZVarnelloPanelImageConfig* images,
                                                    juce::Array<ZPhysicalDevice*>& loaded, juce::String& message);
};
