#include "network/varnello/ZVarnelloCPULoadMessages.h"

#include "core/ZLogger.h"

#include <cstring>

using namespace ZVarnelloFrame;

void ZVarnelloCPUDataLoadMessage::ZsetupFullMessageSize(juce::uint32 size)
{
    if (auto* data = ZgetDataPayload())
        data->ZsetFullSize(size);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUDataLoadMessage->ZsetupFullMessageSize: Null payload. Command aborted!");
}

void ZVarnelloCPUDataLoadMessage::ZsetupCurrentDataSize(unsigned short size)
{
    if (auto* data = ZgetDataPayload())
        data->ZsetCurrentDataSize(size);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUDataLoadMessage->ZsetupCurrentDataSize: Null payload. Command aborted!");
}

bool ZVarnelloCPUDataLoadMessage::ZreadDataSegment(juce::uint16 segment, const unsigned char* block,
                                                   juce::uint32 offset, unsigned short length)
{
    auto* data = ZgetDataPayload();
    if (data == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUDataLoadMessage->ZreadDataSegment: Null payload. Command aborted!");
        return false;
    }
    unsigned char* target = data->ZgetData(length);
    if (target == nullptr || block == nullptr)
        return false;
    data->ZsetPayloadSequence(segment);
    data->ZsetCurrentDataSize(length);
    std::memcpy(target, block + offset, length);
    return true;
}

bool ZVarnelloCPUDataLoadMessage::ZreadDataSegment(unsigned char* block, juce::uint32 blockSize)
{
    auto* data = ZgetDataPayload();
    if (data == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUDataLoadMessage->ZreadDataSegment: Null payload. Command aborted!");
        return false;
    }
    const juce::uint64 segmentSize = data->ZgetMaxSegmentSize();
    const juce::uint64 number = data->ZgetPayloadSequence();
    const juce::uint64 full = data->ZgetFullSize();
    const juce::uint64 offset = number * segmentSize;
    if (segmentSize == 0 || offset >= full)
        return false;
    const juce::uint64 length = juce::jmin(segmentSize, full - offset);
    data->ZsetCurrentDataSize((unsigned short) length);
    // The frame must carry the bytes it is read for, and the block must hold them.
    const unsigned char* source = data->ZgetData((unsigned int) length);
    if (source == nullptr || block == nullptr || offset + length > blockSize ||
        ZgetLengthField() < C_headerLength + ZVarnelloCPUPayload::C_headerLength + length)
        return false;
    std::memcpy(block + offset, source, (size_t) length);
    return true;
}

unsigned int ZVarnelloCPUDataLoadMessage::ZgetDataSegmentSizeAndBufferFromMessage(unsigned char** dataStart)
{
    auto* data = ZgetDataPayload();
    if (data == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUDataLoadMessage->ZgetDataSegmentSizeAndBufferFromMessage: Null "
                                  "payload. Command aborted!");
        if (dataStart != nullptr)
            *dataStart = nullptr;
        return 0;
    }
    const unsigned int headerBytes = C_headerLength + ZVarnelloCPUPayload::C_headerLength; // 24
    const unsigned int length = ZgetLengthField();
    unsigned int size = length > headerBytes ? length - headerBytes : 0;
    // Never past the buffer: the bytes must lie before the end byte inside it.
    const unsigned int available = ZgetBufferSize() > headerBytes + 2 ? ZgetBufferSize() - headerBytes - 2 : 0;
    size = juce::jmin(size, available, (unsigned int) 0xFFFF);
    data->ZsetCurrentDataSize((unsigned short) size);
    if (dataStart != nullptr)
        *dataStart = size > 0 ? data->ZgetData(size) : nullptr;
    return size;
}

void ZVarnelloCPULoadBeginMessage::ZloadLoadType(unsigned char type)
{
    if (auto* begin = dynamic_cast<ZVarnelloCPULoadBeginPayload*>(payload.get()))
        begin->ZsetLoadType(type);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUNetlistLoadMessage->ZloadLoadType: Null payload. Command aborted!");
}

void ZVarnelloCPUFileLoadBeginPayload::ZsetFile(const juce::String& path, const juce::String& hash, juce::uint32 size)
{
    zwriteText(zdata(0), 120, path);
    zwriteText(zdata(120), 32, hash);
    zwriteU32(zdata(152), size);
}

void ZVarnelloCPUSizeHashPayload::ZsetSizeAndHash(juce::uint32 size, const juce::String& hash)
{
    zwriteU32(zdata(sizeFirst ? 0 : 32), size);
    zwriteText(zdata(sizeFirst ? 4 : 0), 32, hash);
}

void ZVarnelloCPUPresetInfoPayload::ZsetPreset(juce::uint8 state, const juce::String& name, const juce::String& hash)
{
    zwriteU8(zdata(0), state);
    zwriteText(zdata(1), 32, name);
    zwriteText(zdata(33), 32, hash);
}

void ZVarnelloCPUPresetInfoMultiRequestMessage::ZloadMultiCommand(juce::uint16, juce::uint16 first)
{
    for (int k = 0; k < C_entries; ++k)
    {
        ZVarnelloCPUPayload* header = ZgetEntry(k);
        const juce::uint16 preset = (juce::uint16)(first + k);
        header->ZsetCommand(ZVARNELLO_CPU_PRESET_INFO_REQUEST);
        header->ZsetPresetNumber(preset);
        header->ZsetPayloadSequence(0);
        if (preset >= C_lastPreset)
            break;
    }
}

void ZVarnelloCPUPresetInfoMultiResponseMessage::ZreadPresetInfo(juce::uint16 first, unsigned char* states,
                                                                 juce::String* names, juce::String* hashes, int count)
{
    for (int k = 0; k < C_entries; ++k)
    {
        const int slot = first + k;
        if (slot >= count)
            break;
        const ZVarnelloCPUPresetInfoPayload* entry = ZgetEntry(k);
        if (states != nullptr)
            states[slot] = entry->ZgetState();
        if (names != nullptr)
            names[slot] = entry->ZgetName();
        if (hashes != nullptr)
            hashes[slot] = entry->ZgetHash();
    }
}

bool ZVarnelloCPUPCDataLoadPayload::ZsetData(const juce::String& name, const void* data, juce::uint32 size)
{
    if (zat(zdata(36), size) == nullptr)
        return false;
    zwriteText(zdata(0), 32, name);
    zwriteU32(zdata(32), size);
    zwriteBytes(zdata(36), data, size);
    return true;
}

void ZVarnelloCPUPCDataLoadMessage::ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize)
{
    ZVarnelloCPUMessage::ZinitializeMessage(index, buffer, bufferSize);
    zsetPayloadType(C_payloadCPUExtended);
}

bool ZVarnelloCPUPCDataLoadMessage::ZloadData(const juce::String& name, const void* data, juce::uint32 size)
{
    auto* load = dynamic_cast<ZVarnelloCPUPCDataLoadPayload*>(payload.get());
    if (load == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUPCDataLoadMessage->ZloadData: Null payload. Command aborted!");
        return false;
    }
    return load->ZsetData(name, data, size);
}

juce::uint32 ZVarnelloCPUPCDataLoadMessage::ZgetDataSizeAndBufferFromMessage(unsigned char** data)
{
    auto* load = dynamic_cast<ZVarnelloCPUPCDataLoadPayload*>(payload.get());
    if (load == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloCPUPCDataLoadMessage->ZgetDataSizeAndBufferFromMessage: Null payload. "
                                  "Command aborted!");
        if (data != nullptr)
            *data = nullptr;
        return 0;
    }
    unsigned char* bytes = load->ZgetData();
    if (data != nullptr)
        *data = bytes;
    return bytes != nullptr ? load->ZgetDataSize() : 0;
}
