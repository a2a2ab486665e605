#pragma once
// Small helpers of the Tolmar service for reading segment values and building text frames.
#include "network/tolmar/ZTolmarMessage.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace ZTolmarServiceText
{
// A value's text: its bytes up to the length or the first NUL, decoded as UTF-8 (bytes that are
// not valid UTF-8 become U+FFFD).
juce::String ZbyteText(const juce::uint8* bytes, juce::uint32 length);
// The leading decimal digits of a value (0 without any), held at the 32-bit limit.
int ZdecimalOf(const juce::uint8* bytes, juce::uint32 length);
// Six MAC bytes as a number, first byte most significant.
juce::uint64 ZmacKey(const unsigned char* mac);

// Segments of one text frame, collected in order and written in one go.
class ZSegmentList
{
public:
    void add(ZorvanSystemTargetID target, const juce::String& value) { items.push_back({target, value}); }
    // Initialises the message for the command and adds every segment; false when one is refused.
    bool build(ZTolmarMessage& message, ZorvanTolmarCommandID command) const;

private:
    struct Item
    {
        ZorvanSystemTargetID target;
        juce::String value;
    };
    std::vector<Item> items;
};

// Walks the segments of a message bound to a received frame.
class ZSegmentReader
{
public:
    explicit ZSegmentReader(ZTolmarMessage& bound) : message(bound) {}
    bool next()
    {
        if (!message.ZinterpretNextSegment(target, targetLength, value, valueLength))
            return false;
        id = targetLength > 0 ? ZTolmarMessage::ZdetermineTargetID(target, targetLength) : TOLMAR_TARGET_COUNT;
        return true;
    }
    bool hasValue() const { return value != nullptr && valueLength > 0; }
    juce::String text() const { return hasValue() ? ZbyteText(value, valueLength) : juce::String(); }
    juce::String targetText() const { return ZbyteText(target, targetLength); }

    const juce::uint8* target = nullptr;
    juce::uint32 targetLength = 0;
    const juce::uint8* value = nullptr;
    juce::uint32 valueLength = 0;
    ZorvanSystemTargetID id = TOLMAR_TARGET_COUNT;

private:
    ZTolmarMessage& message;
};
} // namespace ZTolmarServiceText
