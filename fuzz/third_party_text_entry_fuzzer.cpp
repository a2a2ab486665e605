// Maximum and minimum typed into the third-party command editor: the first byte picks the
// decimals, the rest is the typed text. An accepted text is a plain decimal number and its raw
// value stays within one of the text's value times 10^decimals.
#include "core/ZDecimalText.h"
#include "core/ZInputText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
void zcheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int zfuzz_third_party_text_entry_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int decimals = (int) (data[0] % 12) - 1;
    const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);
    // Decoded as outside text is (a malformed byte would read as another character here).
    const juce::String text = ZInputText::ZdecodeText(typed.data(), typed.size());
    int raw = 12345;
    if (!ZDecimalText::ZscaleDecimalText(text, decimals, raw))
    {
        zcheck(raw == 12345);
        return 0;
    }
    zcheck(decimals >= 0 && decimals <= 9);
    zcheck(text.containsOnly("0123456789.-") && text.lastIndexOfChar('-') <= 0);
    const long double value = std::strtold(text.toRawUTF8(), nullptr) * std::pow(10.0L, decimals);
    zcheck(std::fabs((long double) raw - value) <= 1.0L);
    return 0;
}
