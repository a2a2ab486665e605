#pragma once
// Generic protocol definitions (a protocol described in XML under a definition ID) and their library.
#include "definitions/ZGenericProtocolDescription.h"
#include "definitions/ZObjectDefinitionLibrary.h"

#include "core/ZUniqueName.h"

class ZGenericProtocolDefinition : public ZManufacturerDefinition
{
public:
    // Writes the whole "\n<DEFINITION ...>...\n</DEFINITION>" element.
    bool ZupdateXML(juce::OutputStream* stream) override;
    // Copies the manufacturer part and, into a generic protocol definition, the flag and the protocol.
    void ZcloneObject(ZObjectDefinition* target) override;

    ZGenericProtocolDescription protocolDescription;
    bool custom = false;

    // Highest custom protocol ID in use.
    static juce::uint32 C_maxCustomProtocolID;

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

class ZGenericProtocolDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZGenericProtocolDefinitionLibrary() override { protocolNames.Zclear(); }
    bool zloadComponentDefinition(const juce::XmlElement* element) override;
    void ZcleanupLibraries() override;
    // Base add, then the NAME registration; false when either refused.
    bool zaddDefinition(ZObjectDefinition* definition) override;
    void zremoveDefinition(ZObjectDefinition* definition) override;

    ZUniqueName protocolNames;
};
