#pragma once
// The prepared messages of one device, port and purpose: messages matched against what the device sends,
// sent when a TCP connection opens, or sent on a schedule; with the identifier they load from and parse into.
#include "network/generic/ZGenericMessage.h"

#include "ids/generic/ZDSPGenericParameterID.h"

#include <memory>
#include <vector>

class ZGenericProtocolDescription;

class ZGenericMessageProcessingList
{
public:
    // Milliseconds one service pass counts for.
    static constexpr int C_passMs = 200;

    ZGenericMessageProcessingList(const ZGenericProtocolDescription* description, const juce::String& address, int port,
                                  int localPort);

    // Takes the message unless one for the same description is already here (then it stays with the
    // caller); true when added.
    bool ZaddProcessingMessage(std::unique_ptr<ZGenericMessage>& message, int period, int startOffset, int sendGap);
    // Counts one pass for message index and tells whether it is due now.
    bool ZisTimeout(int index, int unused = 0);
    int ZgetNumMessages() const { return (int) messages.size(); }

    std::vector<std::unique_ptr<ZGenericMessage>> messages;
    juce::Array<const unsigned char*> encodedBuffers;
    juce::Array<int> encodedLengths;
    std::unique_ptr<ZDSPGenericParameterID> parameter;
    const ZGenericProtocolDescription* description = nullptr;
    juce::String address;
    int port = 0;
    int localPort = 0;
    // Both guarded by the service's processing lock.
    bool retired = false;
    bool busy = false;
    juce::Array<int> periods;
    juce::Array<int> startOffsets;
    juce::Array<int> counters;
    juce::Array<int> sendGaps;

private:
    JUCE_DECLARE_NON_COPYABLE(ZGenericMessageProcessingList)
};
