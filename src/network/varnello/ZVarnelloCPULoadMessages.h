#pragma once
// CPU payloads that move data: bulk-transfer segments and their begin messages, size-and-hash
// records, file information, panel data loads in one extended frame and preset information.
#include "network/varnello/ZVarnelloCPUMessage.h"

#include <array>

// One data segment: the CPU header (segment number in the payload sequence) and the bytes.
class ZVarnelloCPUDataLoadPayload : public ZVarnelloCPUPayload
{
public:
    explicit ZVarnelloCPUDataLoadPayload(unsigned short maxSegmentSize) : maxSegment(maxSegmentSize) {}

    unsigned short ZcalculateMessageLength() override { return (unsigned short) (C_headerLength + currentSize); }
    unsigned short ZcalculateMaxMessageLength() override { return (unsigned short) (C_headerLength + maxSegment); }

    unsigned short ZgetMaxSegmentSize() const { return maxSegment; }
    unsigned short ZgetCurrentDataSize() const { return currentSize; }
    void ZsetCurrentDataSize(unsigned short size) { currentSize = size; }
    juce::uint32 ZgetFullSize() const { return fullSize; }
    void ZsetFullSize(juce::uint32 size) { fullSize = size; }
    // The segment bytes of the frame (frame offset 25), or null when count bytes do not fit.
    unsigned char* ZgetData(unsigned int count) const { return zat(C_headerLength, count); }

protected:
    unsigned short zfixedLength() const override { return C_headerLength; }

private:
    unsigned short maxSegment;
    unsigned short currentSize = 0;
    juce::uint32 fullSize = 0;
};

class ZVarnelloCPUDataLoadMessage : public ZVarnelloCPUMessage
{
public:
    explicit ZVarnelloCPUDataLoadMessage(unsigned short maxSegmentSize)
        : ZVarnelloCPUMessage(std::make_unique<ZVarnelloCPUDataLoadPayload>(maxSegmentSize))
    {
    }

    void ZsetupFullMessageSize(juce::uint32 size);
    void ZsetupCurrentDataSize(unsigned short size);
    // Loading: segment number into the payload sequence, length bytes from block + offset into the frame.
    bool ZreadDataSegment(juce::uint16 segment, const unsigned char* block, juce::uint32 offset, unsigned short length);
    // Reading a reply: the segment named by the payload sequence, sized by the full size, copied to
    // block at segment × segment size; false when the frame or the block cannot hold it.
    bool ZreadDataSegment(unsigned char* block, juce::uint32 blockSize);
    // Data bytes of a received data frame (L − 24, within the buffer) and where they start.
    unsigned int ZgetDataSegmentSizeAndBufferFromMessage(unsigned char** data);

    ZVarnelloCPUDataLoadPayload* ZgetDataPayload() const
    {
        return dynamic_cast<ZVarnelloCPUDataLoadPayload*>(payload.get());
    }
};

// The data messages of each kind, with their segment sizes.
template <unsigned short SegmentSize>
class ZVarnelloCPUSegmentMessage : public ZVarnelloCPUDataLoadMessage
{
public:
    static constexpr unsigned short C_segmentSize = SegmentSize;
    ZVarnelloCPUSegmentMessage() : ZVarnelloCPUDataLoadMessage(SegmentSize) {}
};
class ZVarnelloCPUNetlistLoadMessage : public ZVarnelloCPUSegmentMessage<1024>
{
};
class ZVarnelloCPUSchematicLoadMessage : public ZVarnelloCPUSegmentMessage<512>
{
};
class ZVarnelloCPUPresetLoadMessage : public ZVarnelloCPUSegmentMessage<512>
{
};
class ZVarnelloCPU3rdPartyConfigLoadMessage : public ZVarnelloCPUSegmentMessage<512>
{
};
class ZVarnelloCPUPanelMiniLoadMessage : public ZVarnelloCPUSegmentMessage<1024>
{
};
class ZVarnelloCPUFirmwareLoadMessage : public ZVarnelloCPUSegmentMessage<512>
{
};
class ZVarnelloCPUZipFirmwareLoadMessage : public ZVarnelloCPUSegmentMessage<4096>
{
};
class ZVarnelloCPUFileLoadMessage : public ZVarnelloCPUSegmentMessage<4096>
{
};

// Begin of a transfer: one load-type byte (always 0 from the computer).
class ZVarnelloCPULoadBeginPayload : public ZVarnelloCPUPayload
{
public:
    ZVarnelloCPULoadBeginPayload() : ZVarnelloCPUPayload(1) {}
    void ZsetLoadType(juce::uint8 type) { zwriteU8(zdata(0), type); }
};

class ZVarnelloCPULoadBeginMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPULoadBeginPayload>
{
public:
    void ZloadLoadType(unsigned char type);
};

// File load begin (61): path 120, MD5 text 32, size u32.
class ZVarnelloCPUFileLoadBeginPayload : public ZVarnelloCPUPayload
{
public:
    ZVarnelloCPUFileLoadBeginPayload() : ZVarnelloCPUPayload(156) {}
    void ZsetFile(const juce::String& path, const juce::String& hash, juce::uint32 size);
    juce::String ZgetPath() const { return zreadText(zdata(0), 120); }
    juce::String ZgetHash() const { return zreadText(zdata(120), 32); }
    juce::uint32 ZgetSize() const { return zreadU32(zdata(152)); }
};

class ZVarnelloCPUFileLoadBeginMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUFileLoadBeginPayload>
{
};

// File information read (67): path 120.
class ZVarnelloCPUFileInfoReadPayload : public ZVarnelloCPUTextPayload
{
public:
    ZVarnelloCPUFileInfoReadPayload() : ZVarnelloCPUTextPayload(120) {}
};

class ZVarnelloCPUFileInfoReadMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUFileInfoReadPayload>
{
};

// Size-and-hash records and file information share one shape: a u32 and a 32-byte text, in an order
// of their own.
class ZVarnelloCPUSizeHashPayload : public ZVarnelloCPUPayload
{
public:
    // sizeFirst: the size at data offset 0 and the text at 4; otherwise the text first.
    explicit ZVarnelloCPUSizeHashPayload(bool sizeFirstOrder) : ZVarnelloCPUPayload(36), sizeFirst(sizeFirstOrder) {}
    juce::uint32 ZgetSize() const { return zreadU32(zdata(sizeFirst ? 0 : 32)); }
    juce::String ZgetHash() const { return zreadText(zdata(sizeFirst ? 4 : 0), 32); }
    void ZsetSizeAndHash(juce::uint32 size, const juce::String& hash);

private:
    bool sizeFirst;
};

class ZVarnelloCPUFileInfoPayload : public ZVarnelloCPUSizeHashPayload
{
public:
    ZVarnelloCPUFileInfoPayload() : ZVarnelloCPUSizeHashPayload(false) {}
};
class ZVarnelloCPUFileInfoMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUFileInfoPayload>
{
};

class ZVarnelloCPUNetlistInfoPayload : public ZVarnelloCPUSizeHashPayload
{
public:
    ZVarnelloCPUNetlistInfoPayload() : ZVarnelloCPUSizeHashPayload(true) {}
};
class ZVarnelloCPUNetlistInfoMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUNetlistInfoPayload>
{
};

class ZVarnelloCPUSchematicInfoPayload : public ZVarnelloCPUSizeHashPayload
{
public:
    ZVarnelloCPUSchematicInfoPayload() : ZVarnelloCPUSizeHashPayload(true) {}
};
class ZVarnelloCPUSchematicInfoMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUSchematicInfoPayload>
{
};

// One preset of a preset-information reply: state (0xFF: none stored), name 32, hash 32.
class ZVarnelloCPUPresetInfoPayload : public ZVarnelloCPUPayload
{
public:
    ZVarnelloCPUPresetInfoPayload() : ZVarnelloCPUPayload(65) {}
    juce::uint8 ZgetState() const { return zreadU8(zdata(0)); }
    juce::String ZgetName() const { return zreadText(zdata(1), 32); }
    juce::String ZgetHash() const { return zreadText(zdata(33), 32); }
    void ZsetPreset(juce::uint8 state, const juce::String& name, const juce::String& hash);
};

// Ten CPU payloads in one frame: the main one and nine members behind it.
template <typename Member>
class ZVarnelloCPUTenPayloadMessage : public ZVarnelloCPUMessage
{
public:
    static constexpr int C_entries = 10;

    ZVarnelloCPUTenPayloadMessage() : ZVarnelloCPUMessage(std::make_unique<Member>()) {}

    using ZVarnelloMessage::ZinitializeMessage;
    void ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize) override
    {
        unsigned short local = 0;
        if (index == nullptr)
            index = &local;
        ZVarnelloCPUMessage::ZinitializeMessage(index, buffer, bufferSize);
        if (ZgetBuffer() == nullptr)
            return;
        for (auto& member : members)
            member.ZinitializeMessage(ZgetBuffer(), ZgetBufferSize(), index);
    }
    unsigned short ZcalculateMessageLength() override
    {
        return (unsigned short) (payload->ZcalculateMessageLength() + ZVarnelloFrame::C_headerLength +
                                 9 * members[0].ZcalculateMessageLength());
    }
    unsigned short ZcalculateMaxMessageLength() override
    {
        return (unsigned short) (payload->ZcalculateMaxMessageLength() + ZVarnelloFrame::C_frameOverhead +
                                 9 * members[0].ZcalculateMaxMessageLength());
    }
    unsigned int ZcalculateExtendedMessageLength() override
    {
        return payload->ZcalculateExtendedMessageLength() + ZVarnelloFrame::C_headerLength +
               9 * members[0].ZcalculateExtendedMessageLength();
    }
    // Entry k: 0 is the main payload, 1 to 9 the members.
    Member* ZgetEntry(int k)
    {
        if (k == 0)
            return static_cast<Member*>(payload.get());
        return k > 0 && k < C_entries ? &members[(size_t) k - 1] : nullptr;
    }

protected:
    std::array<Member, C_entries - 1> members;
};

// Asks for ten presets from first on (command 15).
class ZVarnelloCPUPresetInfoMultiRequestMessage : public ZVarnelloCPUTenPayloadMessage<ZVarnelloCPUPayload>
{
public:
    static constexpr juce::uint16 C_lastPreset = 69;
    // Command 15 with presets first, first + 1, ... into the main header and the members, stopping after
    // the first header whose preset is 69 or more. The command argument is not used.
    void ZloadMultiCommand(juce::uint16 command, juce::uint16 first);
};

// Ten preset-information payloads (0x800F).
class ZVarnelloCPUPresetInfoMultiResponseMessage : public ZVarnelloCPUTenPayloadMessage<ZVarnelloCPUPresetInfoPayload>
{
public:
    // Entry k into states[first + k], names[first + k], hashes[first + k] for k = 0 to 9; count is the
    // arrays' size: entries past it are skipped.
    void ZreadPresetInfo(juce::uint16 first, unsigned char* states, juce::String* names, juce::String* hashes,
                         int count = 70);
};

// Panel data load in one extended frame: name 32 at frame offset 25, size n at 57, n bytes at 61.
class ZVarnelloCPUPCDataLoadPayload : public ZVarnelloCPUPayload
{
public:
    static constexpr unsigned int C_extendedOverhead = 60; // E = 60 + n
    ZVarnelloCPUPCDataLoadPayload() : ZVarnelloCPUPayload(36) {}
    unsigned int ZcalculateExtendedMessageLength() override { return 42u + ZgetDataSize(); }
    juce::uint32 ZgetDataSize() const { return zreadU32(zdata(32)); }
    juce::String ZgetName() const { return zreadText(zdata(0), 32); }
    // Writes name, size and the bytes; false when the buffer cannot hold them.
    bool ZsetData(const juce::String& name, const void* data, juce::uint32 size);
    // The data bytes, or null when the frame does not hold the size it names.
    unsigned char* ZgetData() const { return zat(zdata(36), ZgetDataSize()); }
};

class ZVarnelloCPUPCDataLoadMessage : public ZVarnelloCPUMessageWith<ZVarnelloCPUPCDataLoadPayload>
{
public:
    using ZVarnelloMessage::ZinitializeMessage;
    void ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize) override;
    // The buffer is the caller's: n + 100 bytes.
    unsigned short ZcalculateMessageLength() override { return ZVarnelloFrame::C_extendedMarker; }
    unsigned short ZcalculateMaxMessageLength() override { return ZVarnelloFrame::C_extendedMarker; }

    bool ZloadData(const juce::String& name, const void* data, juce::uint32 size);
    // The data size and where the data start (null when the frame does not hold them).
    juce::uint32 ZgetDataSizeAndBufferFromMessage(unsigned char** data);
};
