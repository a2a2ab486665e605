#pragma once
// DSP messages: one parameter read or write (payload type 0) and several values at once (type 2).
// A parameter address is 14 bytes: module name 8, module type, write flag and permanent ID (16 bits),
// channel, aux, parameter; writes add a signed 32-bit value.
#include "network/varnello/ZVarnelloMessage.h"

class ZDSPZorvanParameterID;

// The 14-byte parameter address at one offset of a frame, read and written without allocating.
namespace ZVarnelloDSPAddress
{
constexpr unsigned int C_length = 14;
constexpr unsigned int C_entryLength = 18; // address and value
// Writes the identifier's fields with the write flag in bit 15.
void Zwrite(unsigned char* at, ZDSPZorvanParameterID& id, bool write);
// Fills the identifier from the address (bit 15 cleared from the permanent ID).
void Zread(const unsigned char* at, ZDSPZorvanParameterID& id);
} // namespace ZVarnelloDSPAddress

class ZVarnelloDSPReadPayload : public ZVarnelloPayload
{
public:
    ZVarnelloDSPReadPayload() = default;

    unsigned short ZcalculateMessageLength() override { return zfixedLength(); }
    unsigned short ZcalculateMaxMessageLength() override { return zfixedLength(); }

    void ZloadDSPParameter(ZDSPZorvanParameterID* id);

protected:
    explicit ZVarnelloDSPReadPayload(unsigned char write) : writeFlag(write) {}
    unsigned short zfixedLength() const override { return ZVarnelloDSPAddress::C_length; }

    unsigned char writeFlag = 0;
    friend class ZVarnelloDSPWriteMessage;
};

class ZVarnelloDSPWritePayload : public ZVarnelloDSPReadPayload
{
public:
    ZVarnelloDSPWritePayload() : ZVarnelloDSPReadPayload(1) {}
    void ZsetValue(juce::int32 value) { zwriteU32(ZVarnelloDSPAddress::C_length, (juce::uint32) value); }
    juce::int32 ZgetValue() const { return (juce::int32) zreadU32(ZVarnelloDSPAddress::C_length); }

protected:
    unsigned short zfixedLength() const override { return ZVarnelloDSPAddress::C_entryLength; }
};

class ZVarnelloDSPMultiWritePayload : public ZVarnelloPayload
{
public:
    static constexpr int C_maxEntries = 70;
    static constexpr unsigned short C_maxLength = 2 + 18 * C_maxEntries; // 1262

    unsigned short ZcalculateMessageLength() override { return (unsigned short) (2 + 18 * ZgetCount()); }
    unsigned short ZcalculateMaxMessageLength() override { return C_maxLength; }

    juce::uint16 ZgetCount() const { return zreadU16(0); }
    void ZsetCount(juce::uint16 count) { zwriteU16(0, count); }
    // The entry's bytes, or null when it lies outside the buffer.
    unsigned char* ZgetEntry(unsigned int index) const
    {
        return zat(2 + ZVarnelloDSPAddress::C_entryLength * index, ZVarnelloDSPAddress::C_entryLength);
    }

protected:
    unsigned short zfixedLength() const override { return 2; }
};

class ZVarnelloDSPMessage : public ZVarnelloMessage
{
public:
    explicit ZVarnelloDSPMessage(std::unique_ptr<ZVarnelloPayload> payload = nullptr)
        : ZVarnelloMessage(std::move(payload))
    {
    }
    using ZVarnelloMessage::ZinitializeMessage;
    void ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize) override;
};

class ZVarnelloDSPReadMessage : public ZVarnelloDSPMessage
{
public:
    ZVarnelloDSPReadMessage() : ZVarnelloDSPMessage(std::make_unique<ZVarnelloDSPReadPayload>()) {}
    ZVarnelloDSPReadPayload* ZgetReadPayload() const { return static_cast<ZVarnelloDSPReadPayload*>(payload.get()); }
};

class ZVarnelloDSPWriteMessage : public ZVarnelloDSPMessage
{
public:
    ZVarnelloDSPWriteMessage() : ZVarnelloDSPMessage(std::make_unique<ZVarnelloDSPWritePayload>()) {}
    ZVarnelloDSPWritePayload* ZgetWritePayload() const { return static_cast<ZVarnelloDSPWritePayload*>(payload.get()); }
    // From a received write frame: the identifier's fields and the value; nothing changes without an
    // identifier or when the frame does not hold a whole write.
    void ZreadDSPParameter(ZDSPZorvanParameterID* id, int* value);
};

class ZVarnelloDSPMultiWriteMessage : public ZVarnelloDSPMessage
{
public:
    ZVarnelloDSPMultiWriteMessage() : ZVarnelloDSPMessage(std::make_unique<ZVarnelloDSPMultiWritePayload>()) {}
    using ZVarnelloMessage::ZinitializeMessage;
    void ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize) override;

    ZVarnelloDSPMultiWritePayload* ZgetMultiPayload() const
    {
        return static_cast<ZVarnelloDSPMultiWritePayload*>(payload.get());
    }
    // Entry index; nothing changes for an index of 70 or more or an entry outside the frame's length.
    // True when the entry was read.
    bool ZreadDSPParameter(unsigned short index, ZDSPZorvanParameterID* id, int* value);
    // Appends one entry (count and entry); false when 70 are held.
    bool ZaddDSPParameter(ZDSPZorvanParameterID* id, juce::int32 value);
};
