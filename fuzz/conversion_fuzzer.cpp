// IP, MAC, version and typed-value parsers over arbitrary text.
#include "core/ZInputText.h"
#include "core/ZUtility.h"

#include <cstddef>
#include <cstdint>

namespace
{
// No input is turned away. Bytes that are not valid UTF-8 become one character each with the same
// code, so 0xE9 turns into U+00E9.
juce::String textOf(const uint8_t* data, size_t size)
{
    const auto* chars = reinterpret_cast<const char*>(data);
    if (ZInputText::ZisValidUTF8(chars, size))
        return juce::String::fromUTF8(chars, (int) size);
    juce::String s;
    for (size_t i = 0; i < size; ++i)
        s << juce::String::charToString((juce::juce_wchar) data[i]);
    return s;
}
} // namespace

extern "C" int zfuzz_conversion_fuzzer(const uint8_t* data, size_t size)
{
    const juce::String text = textOf(data, size);

    unsigned char ip[4];
    ZUtility::ZconvertStringToIPAddress(text, ip);
    ZUtility::ZconvertIpAddressToString(ip);
    ZUtility::ZconvertStringToIPAddress(text);

    // Has no initial value, so it is formatted only after the parser reports success.
    unsigned char mac[6];
    if (ZUtility::ZconvertStringToMacAddress(text, mac))
        ZUtility::ZconvertMacAddressToString(mac);
    ZUtility::ZconvertMacFileNameToMacAddressString(text);

    // Two version texts, split at the first '|'.
    const int bar = text.indexOfChar('|');
    // "1.2|1.3|x" gives "1.2" and "1.3|x". Without a bar both sides are the whole text, which
    // compares a version with itself.
    const juce::String a = bar < 0 ? text : text.substring(0, bar);
    const juce::String b = bar < 0 ? text : text.substring(bar + 1);
    ZUtility::ZcheckDeviceVersion(a, b);
    // Swapped order, so each text is parsed in both roles.
    ZUtility::ZcheckDeviceVersion(b, a);

    for (int type = 0; type <= 5; ++type)
    {
        // A new value for each type, so nothing carries over from the previous conversion. It is
        // converted back whether or not the text suited the type.
        juce::var value;
        ZUtility::ZconvertStringToVarDataValue(value, (ZorvanValueDataType) type, text);
        ZUtility::ZconvertVarDataValueToString(value, (ZorvanValueDataType) type);
    }

    juce::MemoryBlock block;
    ZUtility::ZloadMemoryBlockWithHexString(text, block);
    // Takes the raw bytes rather than the decoded text, so byte values reach it unchanged.
    ZUtility::ZconvertByteToASCII(juce::MemoryBlock(data, size));
    ZUtility::ZconvertStringToHexDisplayStirng(text);
    ZUtility::ZisDoubleNumberString(text);
    ZUtility::ZunescapeString(text);
    ZUtility::ZreplaceEscapedCRtoStringCR(text);

    juce::String name, device, channel, offending;
    int number = 0;
    ZUtility::ZbreakActionEventString(text, name, number);
    ZUtility::ZbreakDanteConnectionName(text, device, channel);
    ZUtility::Zvalidate3rdPartyControlName(text, offending);
    bool later = false;
    ZUtility::ZvalidateTimeWithSystemClock(text, later);

    // The minimum is taken in size_t, before the cast, so a large size cannot overflow int.
    ZUtility::ZcreateStringFromCharArray(data, (int) juce::jmin(size, (size_t) 64));
    // A small fixed buffer, so text longer than 16 bytes exercises the length limit passed with
    // it.
    char fixed[16];
    ZUtility::ZfillCharArrayWithString(fixed, (int) sizeof(fixed), text);
    return 0;
}
