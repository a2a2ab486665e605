#include "network/varnello/ZVarnelloMessage.h"

#include "core/ZDeviceID.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"

#include <cstring>

using namespace ZVarnelloFrame;

std::atomic<ZDeviceID*> ZVarnelloMessage::C_systemDevice{nullptr};

unsigned char ZVarnelloFrame::ZcalculateChecksum(const unsigned char* frame, juce::uint32 last)
{
    unsigned char sum = 0;
    for (juce::uint32 i = 1; i <= last; ++i)
        sum = (unsigned char) (sum + frame[i]);
    return (unsigned char) (sum - frame[C_checksumOffset]);
}

// ---------------------------------------------------------------------------------------------
// Payload base

ZVarnelloPayload::~ZVarnelloPayload() = default;

void ZVarnelloPayload::ZinitializeMessage(unsigned char* buffer, unsigned int bufferSize, unsigned short* index)
{
    frame = buffer;
    frameSize = buffer != nullptr ? bufferSize : 0;
    start = index != nullptr ? *index : C_payloadOffset;
    if (index != nullptr)
        *index = (unsigned short) (*index + zfixedLength());
}

unsigned char* ZVarnelloPayload::zat(unsigned int offset, unsigned int width) const
{
    const juce::uint64 end = (juce::uint64) start + offset + width;
    if (frame == nullptr || end > frameSize)
        return nullptr;
    return frame + start + offset;
}

juce::uint8 ZVarnelloPayload::zreadU8(unsigned int offset) const
{
    const unsigned char* p = zat(offset, 1);
    return p != nullptr ? *p : 0;
}

juce::uint16 ZVarnelloPayload::zreadU16(unsigned int offset) const
{
    const unsigned char* p = zat(offset, 2);
    return p != nullptr ? ZreadU16(p) : 0;
}

juce::uint32 ZVarnelloPayload::zreadU32(unsigned int offset) const
{
    const unsigned char* p = zat(offset, 4);
    return p != nullptr ? ZreadU32(p) : 0;
}

juce::String ZVarnelloPayload::zreadText(unsigned int offset, unsigned int width) const
{
    const unsigned char* p = zat(offset, width);
    return p != nullptr ? ZUtility::ZcreateStringFromCharArray(p, (int) width) : juce::String();
}

void ZVarnelloPayload::zwriteU8(unsigned int offset, juce::uint8 value)
{
    if (unsigned char* p = zat(offset, 1))
        *p = value;
}

void ZVarnelloPayload::zwriteU16(unsigned int offset, juce::uint16 value)
{
    if (unsigned char* p = zat(offset, 2))
        ZwriteU16(p, value);
}

void ZVarnelloPayload::zwriteU32(unsigned int offset, juce::uint32 value)
{
    if (unsigned char* p = zat(offset, 4))
        ZwriteU32(p, value);
}

void ZVarnelloPayload::zwriteText(unsigned int offset, unsigned int width, const juce::String& text)
{
    if (unsigned char* p = zat(offset, width))
        ZUtility::ZfillCharArrayWithString(p, (int) width, text);
}

void ZVarnelloPayload::zwriteBytes(unsigned int offset, const void* bytes, unsigned int count)
{
    unsigned char* p = zat(offset, count);
    if (p != nullptr && bytes != nullptr && count > 0)
        std::memmove(p, bytes, count);
}

void ZVarnelloPayload::zreadBytes(unsigned int offset, void* bytes, unsigned int count) const
{
    const unsigned char* p = zat(offset, count);
    if (p != nullptr && bytes != nullptr && count > 0)
        std::memmove(bytes, p, count);
}

// ---------------------------------------------------------------------------------------------
// Message

ZVarnelloMessage::ZVarnelloMessage(std::unique_ptr<ZVarnelloPayload> payloadObject) : payload(std::move(payloadObject))
{
}

ZVarnelloMessage::~ZVarnelloMessage()
{
    zreleaseBuffer();
}

void ZVarnelloMessage::zreleaseBuffer()
{
    ownedBuffer.reset();
    buffer = nullptr;
    bufferSize = 0;
}

void ZVarnelloMessage::ZinitializeMessage(unsigned short* index, void* given, unsigned int givenSize)
{
    zreleaseBuffer();
    if (given != nullptr)
    {
        buffer = static_cast<unsigned char*>(given);
        bufferSize = givenSize;
    }
    else
    {
        const unsigned short size = ZcalculateMaxMessageLength();
        if (size == C_extendedMarker)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZVanrelloMessage->ZinitializeMessage: Message cannot create buffer for Extended "
                                      "message. Need to provie buffer to this message.");
            return;
        }
        ownedBuffer.reset(new unsigned char[size]());
        buffer = ownedBuffer.get();
        bufferSize = size;
    }
    unsigned short local = 0;
    if (index == nullptr)
        index = &local;
    *index = (unsigned short) C_payloadOffset;
    if (bufferSize > C_resultOffset)
        buffer[C_resultOffset] = 0;
    if (payload != nullptr)
        payload->ZinitializeMessage(buffer, bufferSize, index);
}

void ZVarnelloMessage::ZinitializeMessage()
{
    unsigned short index = 0;
    ZinitializeMessage(&index, nullptr, 0);
}

void ZVarnelloMessage::ZinitializeMessage(void* received, unsigned int size)
{
    unsigned short index = 0;
    ZinitializeMessage(&index, received, size);
}

void ZVarnelloMessage::zreplaceBuffer(unsigned int size)
{
    zreleaseBuffer();
    // Held aside while the subclass lays the message out over it (ZinitializeMessage first drops
    // the buffer the message holds), then the message's own.
    auto fresh = std::make_unique<unsigned char[]>(size);
    unsigned short index = 0;
    ZinitializeMessage(&index, fresh.get(), size);
    ownedBuffer = std::move(fresh);
}

unsigned short ZVarnelloMessage::ZcalculateMessageLength()
{
    return (unsigned short) ((payload != nullptr ? payload->ZcalculateMessageLength() : 0) + C_headerLength);
}

unsigned short ZVarnelloMessage::ZcalculateMaxMessageLength()
{
    return (unsigned short) ((payload != nullptr ? payload->ZcalculateMaxMessageLength() : 0) + C_frameOverhead);
}

unsigned int ZVarnelloMessage::ZcalculateExtendedMessageLength()
{
    return (payload != nullptr ? payload->ZcalculateExtendedMessageLength() : 0) + C_headerLength;
}

void ZVarnelloMessage::zsetPayloadType(unsigned char type)
{
    if (buffer != nullptr && bufferSize > C_payloadTypeOffset)
        buffer[C_payloadTypeOffset] = type;
}

void ZVarnelloMessage::ZloadDestinationDevice(const ZDeviceID* device)
{
    if (buffer == nullptr || bufferSize < C_destinationOffset + 6)
        return;
    if (device != nullptr)
        std::memcpy(buffer + C_destinationOffset, device->deviceMacAddress, 6);
    else
        std::memset(buffer + C_destinationOffset, 0xFF, 6);
}

void ZVarnelloMessage::ZloadSourceDevice()
{
    if (buffer == nullptr || bufferSize < C_sourceOffset + 6)
        return;
    if (const ZDeviceID* system = C_systemDevice.load())
        system->ZreadMacAddress(buffer + C_sourceOffset);
    else
        std::memset(buffer + C_sourceOffset, 0, 6);
}

void ZVarnelloMessage::ZloadTransportType(unsigned char transport)
{
    if (buffer != nullptr && bufferSize > C_transportOffset)
        buffer[C_transportOffset] = transport;
}

bool ZVarnelloMessage::ZupdateMessageLengthAndCRC()
{
    if (buffer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMessage->ZupdateMessageLengthAndCRC: Invalid Buffer");
        return false;
    }
    const unsigned int length = ZcalculateMessageLength();
    if (bufferSize < length + 2 || length == C_extendedMarker)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMessage->ZupdateMessageLengthAndCRC: Message length larger than buffer");
        return false;
    }
    ZwriteU16(buffer + C_lengthOffset, (juce::uint16) length);
    buffer[0] = C_startByte;
    buffer[length + 1] = C_endByte;
    buffer[C_checksumOffset] = ZcalculateChecksum(buffer, length);
    return true;
}

bool ZVarnelloMessage::ZupdateExtendedMessageLengthAndCRC()
{
    if (buffer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMessage->ZupdateExtendedMessageLengthAndCRC: Invalid Buffer");
        return false;
    }
    const juce::uint64 length = ZcalculateExtendedMessageLength();
    if ((juce::uint64) bufferSize < length + 2 || bufferSize < C_extendedLengthOffset + 4)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloMessage->ZupdateExtendedMessageLengthAndCRC: Message length larger than buffer");
        return false;
    }
    ZwriteU16(buffer + C_lengthOffset, C_extendedMarker);
    ZwriteU32(buffer + C_extendedLengthOffset, (juce::uint32) length);
    buffer[0] = C_startByte;
    buffer[length + 1] = C_endByte;
    buffer[C_checksumOffset] = ZcalculateChecksum(buffer, (juce::uint32) length);
    return true;
}

bool ZVarnelloMessage::ZvalidateMessageCRC()
{
    if (buffer == nullptr || bufferSize < C_checksumOffset + 1)
        return false;
    const unsigned int length = ZreadU16(buffer + C_lengthOffset);
    // The sum stays inside the buffer even when a caller did not check the length first.
    if (length + 2 > bufferSize)
        return false;
    const unsigned char expected = ZcalculateChecksum(buffer, length);
    if (expected != buffer[C_checksumOffset])
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMessage->ZvalidateMessageCRC: Invalid CRC value " +
                                      juce::String((int) buffer[C_checksumOffset]) + " expected " +
                                      juce::String((int) expected));
        return false;
    }
    return true;
}

juce::uint64 ZVarnelloMessage::ZgetDeviceID(const void* frame, unsigned int n)
{
    if (frame == nullptr || n < C_sourceOffset + 6)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMessage->ZgetDeviceID: Message length too short %" + juce::String(n));
        return 0;
    }
    return ZreadU48(static_cast<const unsigned char*>(frame) + C_sourceOffset);
}

unsigned char ZVarnelloMessage::ZgetPayloadType(const void* frame, unsigned int n)
{
    if (frame == nullptr || n < C_payloadTypeOffset + 1)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMessage->ZgetPayloadType: Message length too short " + juce::String(n));
        return C_payloadUnknown;
    }
    return static_cast<const unsigned char*>(frame)[C_payloadTypeOffset];
}

unsigned char ZVarnelloMessage::ZgetResultCode(const void* frame, unsigned int n)
{
    if (frame == nullptr || n < C_resultOffset + 1)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloMessage->ZgetResultCode: Message length too short " + juce::String(n));
        return 0;
    }
    return static_cast<const unsigned char*>(frame)[C_resultOffset];
}

unsigned short ZVarnelloMessage::ZgetLengthField() const
{
    if (buffer == nullptr || bufferSize < C_lengthOffset + 2)
        return 0;
    return ZreadU16(buffer + C_lengthOffset);
}

unsigned int ZVarnelloMessage::ZgetFrameSize() const
{
    return juce::jmin(bufferSize, (unsigned int) ZgetLengthField() + 2);
}

unsigned char ZVarnelloMessage::ZgetResultCode() const
{
    return buffer != nullptr && bufferSize > C_resultOffset ? buffer[C_resultOffset] : 0;
}

void ZVarnelloMessage::ZsetResultCode(unsigned char code)
{
    if (buffer != nullptr && bufferSize > C_resultOffset)
        buffer[C_resultOffset] = code;
}
