// Arbitrary bytes through the conversion blocks' number codecs: the first byte picks the data type,
// byte order and format; the rest is the field or text. A decoded integer field encodes back to the
// same bytes, a formatted number keeps its width rules, and nothing reads past the input.
#include "model/controllogic/ZCTLConversionCodecs.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int zfuzz_ctl_codecs_fuzzer(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int type = (int) (data[0] % 7) - 1;
    const bool swap = (data[0] & 0x80) != 0;
    // An exact-size copy, so a read past the end is caught by the sanitizer.
    std::vector<uint8_t> rest(data + 1, data + size);
    const double value = ZCTLConversionCodecs::ZdecodeNumber(rest.data(), rest.size(), type, swap);
    const int width = ZCTLConversionCodecs::ZfieldWidth(type);
    if (type >= 0 && type <= 2 && (int) rest.size() >= width)
    {
        const auto field = ZCTLConversionCodecs::ZencodeNumber(value, type, swap);
        if (field.getSize() != (size_t) width || std::memcmp(field.getData(), rest.data(), (size_t) width) != 0)
            __builtin_trap();
    }
    (void) ZCTLConversionCodecs::ZreadDecimalText(rest.data(), rest.size(), type);

    const auto format = ZCTLConversionCodecs::ZDecimalFormat::Zmake((int) (int8_t) data[0], (int) (int8_t) data[0] / 4,
                                                                    swap);
    const auto text = ZCTLConversionCodecs::ZformatDecimal(value, format);
    if (text.getSize() < (size_t) format.width || text.getSize() > 400)
        __builtin_trap();
    const auto compare = ZCTLConversionCodecs::Zcompare(type, ZCTLConversionCodecs::Zthousandths(value),
                                                        ZCTLConversionCodecs::Zthousandths(-value));
    (void) compare;
    return 0;
}
