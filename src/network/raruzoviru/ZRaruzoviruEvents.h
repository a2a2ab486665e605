#pragma once
// Reading what Raruzoviru devices send: event-stream records (rejoined across the stream's
// batches), the members of one record, and the identity reply.
#include <juce_core/juce_core.h>

#include <string>
#include <vector>

class ZRaruzoviruDeviceID;

struct ZRaruzoviruEvent
{
    enum Kind
    {
        Z_DSP_VALUE,        // "/awdsp/", "/zdsp/", "/app/", "/remote/"
        Z_DEVICE_PARAMETER, // "/Int/", "/device/"
        Z_STATUS            // "/system/status" with a 32-bit integer
    };
    Kind kind = Z_DSP_VALUE;
    juce::String name;
    juce::String value;
    juce::uint32 flags = 0;
};

// The records of one device's stream. A record runs from the record prefix to the next prefix or
// to the blank line that ends an event; a record cut by a batch boundary waits for the rest.
class ZRaruzoviruEventStream
{
public:
    // Adds a batch; complete records are appended to records. Text outside records that is not
    // white space is skipped and reported once per batch in skipped.
    void Zappend(const juce::String& batch, juce::StringArray& records, bool& skipped);
    void Zreset()
    {
        pending.clear();
        scanned = 0;
    }
    int ZgetPendingLength() const { return (int) pending.size(); }

    // A record still unfinished at this many bytes is dropped.
    static constexpr int C_maxRecordChars = 1 << 20;

private:
    std::string pending;  // UTF-8 bytes of an unfinished record or prefix
    size_t scanned = 0;   // bytes of pending already searched for the record's end

};

namespace ZRaruzoviruEvents
{
// The routed members of one record, in its order, the status last. False on a parse error, with
// the parser's message; a record that is not an object gives nothing.
bool ZdecodeRecord(const juce::String& record, std::vector<ZRaruzoviruEvent>& events, juce::String& error);
// The value as text: numbers and texts as the JSON parser gives them, booleans 1 or 0, arrays
// and objects as JSON.
juce::String ZvalueText(const juce::var& value);
// Fills the identity from an identity reply; acceptedIP is the IP text that parsed. False on a
// parse error, with the parser's message.
bool ZdecodeIdentity(const juce::String& reply, ZRaruzoviruDeviceID& identity, juce::String& acceptedIP,
                     juce::String& error);
// The 64-bit key of six MAC bytes (first byte most significant).
juce::uint64 ZmacToKey(const unsigned char* mac);
} // namespace ZRaruzoviruEvents
