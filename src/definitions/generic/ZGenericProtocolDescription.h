#pragma once
// The protocol description held by a generic protocol definition: transport, ports, framing, parameter
// identifiers, value and string tables, messages, the processed-message list and the outgoing lists.
#include "definitions/ZControlTransportType.h"
#include "definitions/generic/ZGenericMessageDescription.h"
#include "definitions/generic/ZGenericParameterIDDescription.h"
#include "definitions/generic/ZGenericStringToValueTable.h"
#include "definitions/generic/ZGenericValueTable.h"

#include <memory>
#include <vector>

enum ZorvanGenericFrameType : int32_t
{
    Z_FRAME_TYPE_NONE = 0,
    Z_START_STOP_BYTE = 1,
    Z_STOP_BYTE_ONLY = 2,
    Z_FIXED_LENGTH = 3,
    Z_USE_IP_FRAME = 4,
    Z_LENGTH_IN_MESSAGE = 5,
    Z_LENGTH_IN_MESSAGE_WITH_START_STOP = 6
};

// Built while the definitions load, read-only afterwards (read without locks).
class ZGenericProtocolDescription
{
public:
    ZGenericProtocolDescription() = default;
    ~ZGenericProtocolDescription();

    // Reads the protocol attributes and children of the definition's element into a clean description;
    // false when a byte list held a value above 0xFF (reading stopped there).
    bool ZloadXML(const juce::XmlElement* element);
    // Appends the attributes to the open DEFINITION tag, closes it with ">" and writes the children.
    bool ZupdateXML(juce::OutputStream* stream) const;
    // Destroys every parameter description, message, outgoing entry and table; scalars and bytes stay.
    void zcleanup();
    // Copies everything into another description as deep copies; its references point at its own copies.
    void ZcopyTo(ZGenericProtocolDescription& target) const;

    // The message of an ID, the value table of an ID, the string table of an ID, or null.
    ZGenericMessageDescription* ZgetMessage(int messageID) const;
    ZGenericValueTable* ZgetValueTable(int tableID) const;
    ZGenericStringToValueTable* ZgetStringTable(int tableID) const;
    // Walks messageMap in its iteration order.
    juce::Array<ZGenericMessageDescription*> ZgetMessages() const;

    // Start or stop bytes: hex tokens split at single blanks, at most 30 characters (longer: empty);
    // false for a token above 0xFF.
    static bool ZreadByteList(const juce::String& text, juce::MemoryBlock& bytes);

    juce::int32 transportType = ZorvanControlTransportTCP;
    juce::int32 remotePort = 0;
    juce::int32 localUDPPort = 0;
    bool tcpKeep = true;
    bool needUDPServer = false;
    juce::int32 udpServerPort = 0;
    juce::int32 frameType = Z_USE_IP_FRAME;
    juce::MemoryBlock startBytes;
    juce::MemoryBlock stopBytes;
    juce::int32 fixedLength = 0;
    juce::int32 lengthSize = 0;
    juce::int32 lengthStart = -1;
    std::vector<std::unique_ptr<ZGenericParameterIDDescription>> keyParamIDList;
    std::vector<std::unique_ptr<ZGenericParameterIDDescription>> deviceParamIDList;
    // Messages by ID (a hash map: its iteration order is the written order).
    juce::HashMap<int, std::shared_ptr<ZGenericMessageDescription>> messageMap;
    // Not owned: messages of messageMap.
    juce::Array<ZGenericMessageDescription*> processMessageList;
    std::vector<std::unique_ptr<ZGenericOutgoingMessageDescription>> tcpStartMessageList;
    std::vector<std::unique_ptr<ZGenericOutgoingMessageDescription>> tcpPeriodicMessageList;
    std::vector<std::unique_ptr<ZGenericOutgoingMessageDescription>> udpPeriodicMessageList;
    // Tables by ID.
    juce::HashMap<int, std::shared_ptr<ZGenericValueTable>> valueTableMap;
    juce::HashMap<int, std::shared_ptr<ZGenericStringToValueTable>> stringTableMap;
    bool zpSpecialHandle = false;

private:
    void zlinkStringTables(ZGenericMessageDescription& message) const;

    JUCE_DECLARE_NON_COPYABLE(ZGenericProtocolDescription)
};
