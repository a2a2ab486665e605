// Reads arbitrary bytes as an entry typed into a control-logic text box: the first two bytes
// pick the value type, byte view, toggle state and length limit, the rest is the typed text.
// Whatever is accepted keeps to its type: texts within the limit, integers within the range,
// finite numbers (percentages from 0 to 100 in tenths), IP addresses that read back, and byte
// strings whose hexadecimal form reads back to the same bytes.
#include "core/ZInputText.h"
#include "core/ZUtility.h"
#include "model/controls/ZCTLTextEntry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace
{
void zcheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int zfuzz_ctl_text_entry_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    ZCTLTextEntry::Format format;
    format.valueType = (data[0] & 7) % 7;
    format.hexConversion = (data[0] >> 3) & 3;
    format.hexMode = (data[0] & 0x80) != 0;
    format.maxAscii = (int) (data[1] % 12) - 2;
    format.minimum = -1000;
    format.maximum = 200;
    const juce::String typed = ZInputText::ZdecodeText(data + 2, size - 2);
    const auto entry = ZCTLTextEntry::Zread(typed, format);
    const bool limited = format.maxAscii > 0;
    switch (entry.kind)
    {
    case ZCTLTextEntry::Z_ENTRY_NONE:
        zcheck(format.valueType > 5);
        break;
    case ZCTLTextEntry::Z_ENTRY_REFUSED:
        zcheck(entry.refusal != ZCTLTextEntry::Z_REFUSED_NONE);
        zcheck(ZCTLTextEntry::ZrefusalText(entry.refusal, format).isNotEmpty());
        break;
    case ZCTLTextEntry::Z_ENTRY_TEXT:
        zcheck(format.valueType == 0 || format.valueType == 5);
        if (format.valueType == 5)
        {
            unsigned char address[4];
            zcheck(ZUtility::ZconvertStringToIPAddress(entry.text, address));
        }
        else if (!(format.hexMode && format.hexConversion != 0) && limited)
            zcheck(entry.text.length() <= format.maxAscii);
        break;
    case ZCTLTextEntry::Z_ENTRY_INTEGER:
        zcheck(format.valueType == 1 && entry.integer >= format.minimum && entry.integer <= format.maximum);
        break;
    case ZCTLTextEntry::Z_ENTRY_NUMBER:
        zcheck(std::isfinite(entry.number));
        if (format.valueType == 3)
            zcheck(entry.number >= 0.0 && entry.number <= 100.0);
        break;
    case ZCTLTextEntry::Z_ENTRY_BYTES:
    {
        zcheck(format.valueType == 4);
        juce::MemoryBlock again;
        zcheck(ZCTLTextEntry::ZreadHexBytes(ZUtility::ZconvertMemoryBlockToDisplayString(entry.bytes), again));
        zcheck(again == entry.bytes);
        if (format.hexConversion != 0 && !format.hexMode && limited)
            zcheck(typed.length() <= format.maxAscii);
        break;
    }
    }
    return 0;
}
