#pragma once
// The protocol description held by a generic protocol definition: transport, ports, framing and
// parameter identifiers. Messages, lookup tables and outgoing-message lists are kept as their
// elements and written back unchanged.
#include "definitions/ZGenericParameterIDDescription.h"

#include <memory>
#include <vector>

class ZGenericProtocolDescription
{
public:
    ZGenericProtocolDescription() = default;

    // Reads the settings and children of the definition's element; false when a byte list is invalid.
    bool ZloadXML(const juce::XmlElement* element);
    // Appends the attributes to the open DEFINITION tag, closes it with ">" and writes the children.
    bool ZupdateXML(juce::OutputStream* stream) const;
    // Destroys the parameter lists and the kept messages, tables and lists.
    void zcleanup();
    // Copies everything into another description.
    void ZcopyTo(ZGenericProtocolDescription& target) const;

    int transportType = 0;
    int remotePort = 0;
    int localUDPPort = 0;
    bool tcpKeep = true;
    bool needUDPServer = false;
    int udpServerPort = 0;
    int frameType = 4;
    juce::MemoryBlock startBytes;
    juce::MemoryBlock stopBytes;
    int fixedLength = 0;
    int lengthSize = 0;
    int lengthStart = -1;
    bool zpSpecialHandle = false;
    std::vector<std::unique_ptr<ZGenericParameterIDDescription>> keyParamIDList;
    std::vector<std::unique_ptr<ZGenericParameterIDDescription>> deviceParamIDList;
    // VALUE_TABLE, STRING_TO_INT_TABLE, MSG and the three outgoing-message list elements.
    std::vector<std::unique_ptr<juce::XmlElement>> valueTableElements;
    std::vector<std::unique_ptr<juce::XmlElement>> stringTableElements;
    std::vector<std::unique_ptr<juce::XmlElement>> messageElements;
    std::vector<std::unique_ptr<juce::XmlElement>> tcpStartMessageElements;
    std::vector<std::unique_ptr<juce::XmlElement>> tcpPeriodicMessageElements;
    std::vector<std::unique_ptr<juce::XmlElement>> udpPeriodicMessageElements;
};
