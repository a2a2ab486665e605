// Tolmar frames read by all three message kinds, their targets looked up and file-piece suffixes split;
// a binary read of a writable copy (values decoded in place) must give what the copying read gives.
#include "network/tolmar/ZTolmarMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Every segment as its target and value bytes.
using Segments = std::vector<std::string>;

void readSegments(ZTolmarMessage& message, Segments* seen)
{
    const uint8_t* target = nullptr;
    const uint8_t* value = nullptr;
    uint32_t targetLength = 0, valueLength = 0;
    for (int segments = 0; message.ZinterpretNextSegment(target, targetLength, value, valueLength); ++segments)
    {
        if (segments > 100000 || target == nullptr || target[0] != '/' || (value == nullptr) != (valueLength == 0))
            __builtin_trap();
        juce::int64 hash = 0;
        ZTolmarMessage::ZdetermineTargetID(target, targetLength, hash);
        uint32_t nameLength = 0;
        juce::Array<uint32_t> numbers;
        if (ZTolmarMessage::ZinterpretFileTargetInfo(target, targetLength, nameLength, numbers) &&
            (numbers.size() != 3 || nameLength >= targetLength || numbers[0] >= numbers[1] || numbers[1] > numbers[2]))
            __builtin_trap();
        if (seen != nullptr)
            seen->push_back(std::string((const char*) target, targetLength) + '\0' +
                            (value != nullptr ? std::string((const char*) value, valueLength) : std::string()));
    }
}

void readAll(ZTolmarMessage& message, const uint8_t* data, uint32_t size, Segments* seen = nullptr)
{
    if (message.ZinterpretMessageBuffer(data, size))
        readSegments(message, seen);
}
} // namespace

extern "C" int zfuzz_tolmar_frame_fuzzer(const uint8_t* data, size_t size)
{
    const auto length = (uint32_t) size;
    ZTolmarMessage::ZobtainValidateCommandID(data, length);
    ZTolmarNumericMessage numeric;
    readAll(numeric, data, length);
    ZTolmarStringMessage text;
    readAll(text, data, length);
    ZTolmarBinaryMessage binary;
    Segments copied, inPlace;
    readAll(binary, data, length, &copied);
    std::vector<uint8_t> writable(data, data + size);
    if (binary.ZinterpretWritableBuffer(writable.data(), length))
        readSegments(binary, &inPlace);
    if (inPlace != copied)
        __builtin_trap();
    // The whole input as one target.
    uint32_t nameLength = 0;
    juce::Array<uint32_t> numbers;
    ZTolmarMessage::ZinterpretFileTargetInfo(data, length, nameLength, numbers);
    ZTolmarMessage::ZdetermineTargetID(data, length);
    return 0;
}
