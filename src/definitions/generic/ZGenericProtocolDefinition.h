#pragma once
// Generic protocol definitions (a protocol described in XML under a definition ID) and their library.
#include "definitions/generic/ZGenericProtocolDescription.h"
#include "definitions/ZObjectDefinitionLibrary.h"

#include "core/ZUniqueName.h"

class ZGenericProtocolDefinition : public ZManufacturerDefinition
{
public:
    // Writes the whole "\n<DEFINITION ...>...\n</DEFINITION>" element.
    bool ZupdateXML(juce::OutputStream* stream) override;
    // Copies the manufacturer part and, into a generic protocol definition, the flag and the protocol.
    void ZcloneObject(ZObjectDefinition* target) override;

    // The value table of the first of the messages write, read, write reply, read reply (IDs of 0, unknown
    // messages, messages without a table and unknown tables are skipped), or null. Not owned.
    ZGenericValueTable* ZgetLookupTable(juce::uint32 writeMessageID, juce::uint32 writeReplyMessageID,
                                        juce::uint32 readMessageID, juce::uint32 readReplyMessageID) const;
    // Empties both arrays, then appends every message's ID and DESC in the message map's order.
    void ZgetMessageDescriptionList(juce::Array<int>& ids, juce::StringArray& texts) const;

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
