#pragma once
// A processing proxy of a received generic protocol message: which fields give the key attributes and the
// value of a parameter identifier, and which key attributes take fixed values.
#include "definitions/generic/ZGenericFieldDescription.h"

class ZGenericProxyParamDescription : public ZGenericHardcodedKeyList
{
public:
    ZGenericProxyParamDescription() = default;

    // Reads the PROCESS_PROXY element (ID absent: 255; the message reader then sets the position).
    void ZloadXML(const juce::XmlElement* element);
    // Writes "\n<PROCESS_PROXY ...>[entries]</PROCESS_PROXY>"; false at the first failed write.
    bool ZupdateXML(juce::OutputStream* stream) const;

    juce::uint8 ID = 0;
    juce::Array<int> KEY_FIELDS;
    juce::int32 VALUE_FIELD = 0;
    bool CREATE_PROXY_IF_NEEDED = false;
    juce::uint8 VALUE_BIT_MASK = 0;
    juce::uint8 VALUE_BIT_SHIFT = 0;
};
