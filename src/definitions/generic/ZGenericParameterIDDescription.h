#pragma once
// Description of one key or device parameter of a generic protocol or of a Lua driver's device.
#include <juce_core/juce_core.h>

class ZGenericParameterIDDescription
{
public:
    // Reads ID (-1 when absent), PARAM_ID_D_TYPE (0), NAME and DEFAULT; returns the ID.
    int ZloadXML(const juce::XmlElement* element);
    // Writes "\n<tag ID=.. PARAM_ID_D_TYPE=.. NAME=.. DEFAULT=..></tag>"; false at the first failed write.
    bool ZupdateXML(juce::OutputStream* stream, const juce::String& tag) const;

    int ID = -1;
    int PARAM_ID_D_TYPE = 0;
    juce::String NAME;
    juce::String DEFAULT;
};
