#include "network/varnello/ZVarnelloDSPMessage.h"

#include "core/ZUtility.h"
#include "ids/ZDSPZorvanParameterID.h"

#include <cstring>

using namespace ZVarnelloFrame;

void ZVarnelloDSPAddress::Zwrite(unsigned char* at, ZDSPZorvanParameterID& id, bool write)
{
    ZUtility::ZfillCharArrayWithString(at, 8, id.ZgetModuleDefinitionName());
    at[8] = id.ZgetDSPModType();
    ZwriteU16(at + 9, (juce::uint16)((id.ZgetModulePermID() & 0x7FFF) | (write ? 0x8000 : 0)));
    at[11] = id.ZgetDSPChannelID();
    at[12] = id.ZgetDSPAuxID();
    at[13] = id.ZgetDSPParamID();
}

void ZVarnelloDSPAddress::Zread(const unsigned char* at, ZDSPZorvanParameterID& id)
{
    // The name ends at the first 0x00 or 0xFF; an unchanged name is kept as it is.
    char name[9];
    size_t length = 0;
    while (length < 8 && at[length] != 0 && at[length] != 0xFF)
    {
        name[length] = (char) at[length];
        ++length;
    }
    name[length] = 0;
    const juce::String& current = id.ZgetModuleDefinitionName();
    if (current.getNumBytesAsUTF8() != length || std::memcmp(current.toRawUTF8(), name, length) != 0)
        id.ZsetModuleDefinitionName(name);
    id.ZsetDSPModType(at[8]);
    id.ZsetModulePermID((juce::uint16)(ZreadU16(at + 9) & 0x7FFF));
    id.ZsetDSPChannelID(at[11]);
    id.ZsetDSPAuxID(at[12]);
    id.ZsetDSPParamID(at[13]);
}

void ZVarnelloDSPReadPayload::ZloadDSPParameter(ZDSPZorvanParameterID* id)
{
    unsigned char* at = zat(0, ZVarnelloDSPAddress::C_length);
    if (id != nullptr && at != nullptr)
        ZVarnelloDSPAddress::Zwrite(at, *id, writeFlag != 0);
}

void ZVarnelloDSPMessage::ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize)
{
    ZVarnelloMessage::ZinitializeMessage(index, buffer, bufferSize);
    zsetPayloadType(C_payloadDSP);
}

void ZVarnelloDSPWriteMessage::ZreadDSPParameter(ZDSPZorvanParameterID* id, int* value)
{
    auto* write = dynamic_cast<ZVarnelloDSPWritePayload*>(payload.get());
    if (id == nullptr || write == nullptr || write->writeFlag == 0)
        return;
    const unsigned char* at = write->zat(0, ZVarnelloDSPAddress::C_entryLength);
    if (at == nullptr)
        return;
    ZVarnelloDSPAddress::Zread(at, *id);
    if (value != nullptr)
        *value = (int) ZreadU32(at + ZVarnelloDSPAddress::C_length);
}

void ZVarnelloDSPMultiWriteMessage::ZinitializeMessage(unsigned short* index, void* buffer, unsigned int bufferSize)
{
    ZVarnelloDSPMessage::ZinitializeMessage(index, buffer, bufferSize);
    zsetPayloadType(C_payloadDSPMultiWrite);
}

bool ZVarnelloDSPMultiWriteMessage::ZreadDSPParameter(unsigned short index, ZDSPZorvanParameterID* id, int* value)
{
    auto* multi = dynamic_cast<ZVarnelloDSPMultiWritePayload*>(payload.get());
    if (id == nullptr || multi == nullptr || index >= ZVarnelloDSPMultiWritePayload::C_maxEntries)
        return false;
    // The entry must lie inside the frame's length as well as inside the buffer.
    const unsigned int entryEnd = C_payloadOffset + 2 + ZVarnelloDSPAddress::C_entryLength * (index + 1u);
    if (entryEnd > (unsigned int) ZgetLengthField() + 1)
        return false;
    const unsigned char* at = multi->ZgetEntry(index);
    if (at == nullptr)
        return false;
    ZVarnelloDSPAddress::Zread(at, *id);
    if (value != nullptr)
        *value = (int) ZreadU32(at + ZVarnelloDSPAddress::C_length);
    return true;
}

bool ZVarnelloDSPMultiWriteMessage::ZaddDSPParameter(ZDSPZorvanParameterID* id, juce::int32 value)
{
    auto* multi = ZgetMultiPayload();
    const juce::uint16 count = multi->ZgetCount();
    if (id == nullptr || count >= ZVarnelloDSPMultiWritePayload::C_maxEntries)
        return false;
    unsigned char* at = multi->ZgetEntry(count);
    if (at == nullptr)
        return false;
    ZVarnelloDSPAddress::Zwrite(at, *id, true);
    ZwriteU32(at + ZVarnelloDSPAddress::C_length, (juce::uint32) value);
    multi->ZsetCount((juce::uint16)(count + 1));
    return true;
}
