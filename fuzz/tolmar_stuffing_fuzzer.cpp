// Byte stuffing of Tolmar binary values: every encoding decodes back to its input and holds no CR;
// any bytes decode without running past their end.
#include "network/tolmar/ZTolmarMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int zfuzz_tolmar_stuffing_fuzzer(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> encoded(ZTolmarMessage::ZmaxEncodedSize(size));
    const size_t encodedLength = ZTolmarMessage::ZencodeBinary(data, size, encoded.data());
    if (encodedLength > encoded.size() || std::memchr(encoded.data(), 0x0D, encodedLength) != nullptr)
        __builtin_trap();
    std::vector<uint8_t> decoded(encodedLength);
    size_t decodedLength = 0;
    if (!ZTolmarMessage::ZdecodeBinary(encoded.data(), encodedLength, decoded.data(), decodedLength))
        __builtin_trap();
    // No bytes encode as one code byte, which reads back as one zero byte.
    const bool same = size == 0 ? (decodedLength == 1 && decoded[0] == 0)
                                : (decodedLength == size && std::memcmp(decoded.data(), data, size) == 0);
    if (!same)
        __builtin_trap();

    std::vector<uint8_t> raw(size + 1);
    size_t rawLength = 0;
    ZTolmarMessage::ZdecodeBinary(data, size, raw.data(), rawLength);
    if (rawLength > size)
        __builtin_trap();
    return 0;
}
