#include "network/tolmar/ZTolmarServiceText.h"

#include "core/ZInputText.h"

#include <cstring>

namespace ZTolmarServiceText
{
juce::String ZbyteText(const juce::uint8* bytes, juce::uint32 length)
{
    if (bytes == nullptr || length == 0)
        return {};
    if (const void* nul = std::memchr(bytes, 0, length))
        length = (juce::uint32)((const juce::uint8*) nul - bytes);
    bool ascii = true;
    for (juce::uint32 i = 0; i < length && ascii; ++i)
        ascii = bytes[i] < 0x80;
    if (ascii)
        return juce::String((const char*) bytes, (size_t) length);
    return ZInputText::ZdecodeUTF8(bytes, length);
}

int ZdecimalOf(const juce::uint8* bytes, juce::uint32 length)
{
    juce::int64 value = 0;
    for (juce::uint32 i = 0; bytes != nullptr && i < length && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        value = juce::jmin((juce::int64) INT32_MAX, value * 10 + (bytes[i] - '0'));
    return (int) value;
}

juce::uint64 ZmacKey(const unsigned char* mac)
{
    juce::uint64 key = 0;
    for (int i = 0; i < 6; ++i)
        key = (key << 8) | mac[i];
    return key;
}

bool ZSegmentList::build(ZTolmarMessage& message, ZorvanTolmarCommandID command) const
{
    const juce::ScopedLock lock(message.messageLock);
    if (!message.ZinitializeMessage(command))
        return false;
    bool complete = true;
    for (const auto& item : items)
        complete = message.ZaddSegment(command, ZTolmarMessage::ZgetSystemTargetString(item.target), item.value) > 0 &&
                   complete;
    return complete;
}
} // namespace ZTolmarServiceText
