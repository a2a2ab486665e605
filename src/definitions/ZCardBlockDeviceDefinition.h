#pragma once
// Definitions of the devices drawn as a card block (the maker's processors and controllers and
// the devices of other makers): option-card slots, the fields the device lines share, the series
// model names, the phantom budget and the processor.
#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZDeviceDefinitionFields.h"

class ZDeviceProcessorDefinition;

class ZCardBlockDeviceDefinition : public ZCardBasedDeviceDefinition, public ZDeviceDefinitionFields
{
public:
    juce::StringArray seriesModelNames;
    juce::uint16 maxPhantom = 0;
    const ZDeviceProcessorDefinition* processorDefinition = nullptr;
};
