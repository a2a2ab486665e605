#pragma once
// The Varnello frame: start byte 0x04, big-endian 16-bit length L, checksum, transport, source and
// destination device IDs (MAC addresses), payload type, result code, payload, end byte 0x05.
// A message owns or borrows its buffer and lays a payload object over the bytes behind the header.
#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class ZDeviceID;

// Frame layout and limits.
namespace ZVarnelloFrame
{
constexpr unsigned char C_startByte = 0x04;
constexpr unsigned char C_endByte = 0x05;
constexpr unsigned int C_lengthOffset = 1;
constexpr unsigned int C_checksumOffset = 3;
constexpr unsigned int C_transportOffset = 4;
constexpr unsigned int C_sourceOffset = 5;
constexpr unsigned int C_destinationOffset = 11;
constexpr unsigned int C_payloadTypeOffset = 17;
constexpr unsigned int C_resultOffset = 18;
constexpr unsigned int C_payloadOffset = 19;
constexpr unsigned int C_extendedLengthOffset = 21;
constexpr unsigned int C_headerLength = 18;  // L of a frame without payload
constexpr unsigned int C_frameOverhead = 20; // whole frame without payload
constexpr unsigned short C_extendedMarker = 0xFFFF;
// Largest extended length E accepted from the network (frames are E + 2 bytes).
constexpr juce::uint32 C_maxExtendedLength = 256u * 1024u * 1024u;

constexpr unsigned char C_transportTCP = 1;
constexpr unsigned char C_transportUDP = 2;

constexpr unsigned char C_payloadDSP = 0;
constexpr unsigned char C_payloadCPU = 1;
constexpr unsigned char C_payloadDSPMultiWrite = 2;
constexpr unsigned char C_payloadCPUExtended = 3;
constexpr unsigned char C_payloadUnknown = 99;

constexpr unsigned char C_resultSuccess = 0;
constexpr unsigned char C_resultBusy = 20;

inline juce::uint16 ZreadU16(const unsigned char* p)
{
    return (juce::uint16)((p[0] << 8) | p[1]);
}
inline juce::uint32 ZreadU32(const unsigned char* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}
inline juce::uint64 ZreadU48(const unsigned char* p)
{
    juce::uint64 value = 0;
    for (int i = 0; i < 6; ++i)
        value = (value << 8) | p[i];
    return value;
}
inline void ZwriteU16(unsigned char* p, juce::uint16 value)
{
    p[0] = (unsigned char) (value >> 8);
    p[1] = (unsigned char) value;
}
inline void ZwriteU32(unsigned char* p, juce::uint32 value)
{
    p[0] = (unsigned char) (value >> 24);
    p[1] = (unsigned char) (value >> 16);
    p[2] = (unsigned char) (value >> 8);
    p[3] = (unsigned char) value;
}
// The 8-bit sum of offsets 1 to last inclusive, less the checksum byte at offset 3.
unsigned char ZcalculateChecksum(const unsigned char* frame, juce::uint32 last);
// The 48-bit device ID of a 6-byte MAC address.
inline juce::uint64 ZdeviceIDFromMac(const unsigned char* mac)
{
    return ZreadU48(mac);
}
} // namespace ZVarnelloFrame

// Base of every payload: the bytes behind the 19-byte frame header, reached through the frame buffer.
// Field reads outside the buffer give zeros and empty texts; writes outside it are dropped.
class ZVarnelloPayload
{
public:
    virtual ~ZVarnelloPayload();

    // Places the payload at *index in the buffer and advances *index past its fixed fields.
    virtual void ZinitializeMessage(unsigned char* buffer, unsigned int bufferSize, unsigned short* index);
    virtual unsigned short ZcalculateMessageLength() = 0;
    virtual unsigned short ZcalculateMaxMessageLength() = 0;
    virtual unsigned int ZcalculateExtendedMessageLength() { return 0; }


protected:
    // The fixed field bytes this payload lays out (its index advance).
    virtual unsigned short zfixedLength() const = 0;

    // Field access by offset from the payload start: nullptr when any byte lies outside the buffer.
    unsigned char* zat(unsigned int offset, unsigned int width) const;
    juce::uint8 zreadU8(unsigned int offset) const;
    juce::uint16 zreadU16(unsigned int offset) const;
    juce::uint32 zreadU32(unsigned int offset) const;
    juce::String zreadText(unsigned int offset, unsigned int width) const;
    void zwriteU8(unsigned int offset, juce::uint8 value);
    void zwriteU16(unsigned int offset, juce::uint16 value);
    void zwriteU32(unsigned int offset, juce::uint32 value);
    void zwriteText(unsigned int offset, unsigned int width, const juce::String& text);
    void zwriteBytes(unsigned int offset, const void* bytes, unsigned int count);
    void zreadBytes(unsigned int offset, void* bytes, unsigned int count) const;

    unsigned char* frame = nullptr;
    unsigned int frameSize = 0;
    unsigned int start = 0;
};

class ZVarnelloMessage
{
public:
    explicit ZVarnelloMessage(std::unique_ptr<ZVarnelloPayload> payload = nullptr);
    virtual ~ZVarnelloMessage();

    ZVarnelloMessage(const ZVarnelloMessage&) = delete;
    ZVarnelloMessage& operator=(const ZVarnelloMessage&) = delete;

    // Borrows the given buffer, or allocates a zeroed one of ZcalculateMaxMessageLength() bytes;
    // *index ends behind the payload's fixed fields. Sets the result code byte to 0.
    virtual void ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize);
    // The same with a buffer of the message's own.
    void ZinitializeMessage();
    // Over a received frame of bufferSize bytes (borrowed).
    void ZinitializeMessage(void* buffer, unsigned int bufferSize);

    virtual unsigned short ZcalculateMessageLength();
    virtual unsigned short ZcalculateMaxMessageLength();
    virtual unsigned int ZcalculateExtendedMessageLength();

    // Destination MAC, or FF FF FF FF FF FF without a device.
    void ZloadDestinationDevice(const ZDeviceID* device);
    // Source MAC from C_systemDevice, or zeros while none is set.
    void ZloadSourceDevice();
    void ZloadTransportType(unsigned char transport);

    // Write length, start and end bytes and checksum; false (logged, nothing written) when the
    // message has no buffer or the frame does not fit it.
    bool ZupdateMessageLengthAndCRC();
    bool ZupdateExtendedMessageLengthAndCRC();
    // Checks the checksum of a received standard frame held in the buffer.
    bool ZvalidateMessageCRC();

    // Header fields read straight from a frame of n valid bytes; defaults (logged) when too short.
    static juce::uint64 ZgetDeviceID(const void* frame, unsigned int n);
    static unsigned char ZgetPayloadType(const void* frame, unsigned int n);
    static unsigned char ZgetResultCode(const void* frame, unsigned int n);

    unsigned char* ZgetBuffer() const { return buffer; }
    unsigned int ZgetBufferSize() const { return bufferSize; }
    bool ZownsBuffer() const { return ownedBuffer != nullptr; }
    ZVarnelloPayload* ZgetPayload() const { return payload.get(); }
    // L from the length field (0 without a buffer).
    unsigned short ZgetLengthField() const;
    // Bytes a standard frame occupies: L + 2, at most the buffer size.
    unsigned int ZgetFrameSize() const;
    unsigned char ZgetResultCode() const;
    void ZsetResultCode(unsigned char code);

    // The computer's own identity: the source of every frame it sends (not owned).
    static std::atomic<ZDeviceID*> C_systemDevice;

protected:
    void zsetPayloadType(unsigned char type);
    // Replaces the buffer with an owned, zeroed one of the given size and lays the message out over it.
    void zreplaceBuffer(unsigned int size);

    std::unique_ptr<ZVarnelloPayload> payload;

private:
    void zreleaseBuffer();

    std::unique_ptr<unsigned char[]> ownedBuffer;
    unsigned char* buffer = nullptr;
    unsigned int bufferSize = 0;

    friend class ZVarnelloService;
};
