#include "core/ZUtility.h"

#include "core/ZLogger.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace
{
constexpr unsigned char zCR = 13;

int znibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

const char* const zupperHexDigits = "0123456789ABCDEF";
} // namespace

void ZUtility::ZappendDeviceHex(std::string& out, juce::uint64 id)
{
    char digits[16];
    char* const end = digits + sizeof(digits);
    char* p = end;
    do
    {
        *--p = zupperHexDigits[id & 15];
        id >>= 4;
    } while (id != 0);
    while (end - p < 12)
        *--p = '0';
    out.append(p, (size_t) (end - p));
}

bool ZUtility::zisRawTarget(const unsigned char* target, unsigned int length)
{
    if (target == nullptr || length < 4)
        return false;
    return std::memcmp(target, C_ctlTargetPrefix.toRawUTF8(), 4) == 0 ||
           std::memcmp(target, C_d_bTargetPrefix.toRawUTF8(), 4) == 0;
}

// ---------------------------------------------------------------------------------------------
// Control-string buffers

bool ZUtility::ZobtainNextTargetDataPairFromBuffer(unsigned char* buffer, unsigned int end, unsigned int& position,
                                                   unsigned char*& target, unsigned int& targetLength,
                                                   unsigned char*& data, unsigned int& dataLength)
{
    target = nullptr;
    targetLength = 0;
    data = nullptr;
    dataLength = 0;

    if (buffer == nullptr || position >= end || buffer[position] != '/')
        return false;

    unsigned int colon = position + 1;
    while (colon < end && buffer[colon] != ':')
    {
        if (buffer[colon] == ';' || buffer[colon] == zCR)
            return false;
        ++colon;
    }
    if (colon >= end || colon + 1 >= end)
        return false;

    const unsigned int tLength = colon - position;
    const unsigned int dataStart = colon + 1;
    unsigned int dataEnd = dataStart;
    unsigned int next = 0;

    if (zisRawTarget(buffer + position, tLength))
    {
        // Raw bytes up to the first zero byte or the buffer's last byte.
        while (dataEnd < end - 1 && buffer[dataEnd] != 0)
            ++dataEnd;
        next = dataEnd + 1;
        if (next < end && buffer[next] == ';')
            ++next;
    }
    else
    {
        while (dataEnd < end && buffer[dataEnd] != ';' && buffer[dataEnd] != zCR)
            ++dataEnd;
        if (dataEnd >= end)
            return false;
        // A carriage return ends the list: the position stays on it.
        next = buffer[dataEnd] == ';' ? dataEnd + 1 : dataEnd;
    }

    target = buffer + position;
    targetLength = tLength;
    if (dataEnd > dataStart)
    {
        data = buffer + dataStart;
        dataLength = dataEnd - dataStart;
    }
    position = next;
    return true;
}

bool ZUtility::ZaddNextNumericSegmentToBuffer(unsigned char* buffer, unsigned int bufferSize, unsigned int& position,
                                              const unsigned char* target, unsigned int targetLength,
                                              const unsigned char* data, unsigned int dataLength)
{
    if (buffer == nullptr || (target == nullptr && targetLength > 0) || (data == nullptr && dataLength > 0))
        return false;
    if ((juce::uint64) position + targetLength + dataLength + 2 > (juce::uint64) bufferSize)
        return false;

    if (zisRawTarget(target, targetLength))
        ZLogger::Zlog(ZLOG_ERROR,
                      "Detected writing numeric data to CTL and D_B target. Warning this can cause error !!!!");

    if (position != 0)
        buffer[position - 1] = ';';
    if (targetLength > 0)
        std::memcpy(buffer + position, target, targetLength);
    position += targetLength;
    buffer[position++] = ':';
    if (dataLength > 0)
        std::memcpy(buffer + position, data, dataLength);
    position += dataLength;
    buffer[position++] = zCR;
    return true;
}

bool ZUtility::ZaddNextTargetNumericDataToBuffer(unsigned char* buffer, unsigned int& position,
                                                 const juce::String& target, int value)
{
    return ZaddNextTargetNumericDataToBuffer(buffer, C_controlStringBufferSize, position, target, value);
}

bool ZUtility::ZaddNextTargetNumericDataToBuffer(unsigned char* buffer, unsigned int capacity, unsigned int& position,
                                                 const juce::String& target, int value)
{
    // The value's decimal text, as juce::String (int) writes it, without a heap copy.
    char number[16];
    const auto written = std::to_chars(number, number + sizeof(number), value);
    return ZaddNextNumericSegmentToBuffer(buffer, capacity, position,
                                          reinterpret_cast<const unsigned char*>(target.toRawUTF8()),
                                          (unsigned int) target.getNumBytesAsUTF8(),
                                          reinterpret_cast<const unsigned char*>(number),
                                          (unsigned int) (written.ptr - number));
}

// ---------------------------------------------------------------------------------------------
// Varnello firmware image (hex text)

bool ZUtility::ZgetVarnelloFirmwareInfo(const char* text, unsigned int length, unsigned int& recordCount,
                                        unsigned int& recordLength, unsigned int& firstValue, unsigned int& secondValue)
{
    if (text == nullptr || length < 14 || length > C_varnelloFirmwareMaxSize)
        return false;
    const char* t = text + length;
    recordCount = (unsigned int) ZconvertHexToNum(t[-14], t[-13]) * 256u + ZconvertHexToNum(t[-12], t[-11]);
    recordLength = (unsigned int) ZconvertHexToNum(t[-10], t[-9]) * 256u + ZconvertHexToNum(t[-8], t[-7]);
    firstValue = ZconvertHexToNum(t[-6], t[-5]);
    secondValue = ZconvertHexToNum(t[-4], t[-3]);
    return true;
}

bool ZUtility::ZgetVarnelloFirmwareInfo(const unsigned char* text, unsigned int length, unsigned int& recordCount,
                                        unsigned int& recordLength, unsigned int& firstValue, unsigned int& secondValue)
{
    return ZgetVarnelloFirmwareInfo(reinterpret_cast<const char*>(text), length, recordCount, recordLength, firstValue,
                                    secondValue);
}

bool ZUtility::ZinsertModelStringIntoVarnelloFirmware(char* text, unsigned int textLength, unsigned int recordCount,
                                                      unsigned int recordLength, const juce::String& model,
                                                      const juce::String& model2)
{
    if (text == nullptr || recordLength < 2)
        return false;

    const juce::uint64 h = (recordLength - 2u) / 2u;
    const juce::uint64 stride = 2u * h + 2u;

    if (h == 0)
    {
        // Records without data bytes: only the zero checksums.
        if (2u * (juce::uint64) recordCount > textLength)
            return false;
        std::memset(text, '0', 2u * (size_t) recordCount);
        return true;
    }

    if ((juce::uint64) recordCount * h > C_varnelloFirmwareMaxSize || (juce::uint64) recordCount * stride > textLength)
        return false;

    std::vector<unsigned char> image(C_varnelloFirmwareMaxSize, 0);

    // Each byte is two characters, high nibble first.
    for (juce::uint64 k = 0; k < recordCount; ++k)
    {
        const char* record = text + k * stride;
        unsigned char* out = image.data() + k * h;
        for (juce::uint64 i = 0; i < h; ++i)
            out[i] = (unsigned char) (znibble(record[2 * i]) * 16 + znibble(record[2 * i + 1]));
    }

    auto place = [&image](const juce::String& s, size_t offset)
    {
        const size_t n = juce::jmin(s.getNumBytesAsUTF8(), image.size() - offset);
        std::memcpy(image.data() + offset, s.toRawUTF8(), n);
    };
    place(model, C_varnelloModelOffset);
    place(model2, C_varnelloModelOffset2);

    for (juce::uint64 k = 0; k < recordCount; ++k)
    {
        char* record = text + k * stride;
        const unsigned char* in = image.data() + k * h;
        unsigned int sum = 0;
        for (juce::uint64 i = 0; i < h; ++i)
        {
            record[2 * i] = zupperHexDigits[in[i] >> 4];
            record[2 * i + 1] = zupperHexDigits[in[i] & 0x0F];
            sum += (unsigned char) record[2 * i] + (unsigned char) record[2 * i + 1];
        }
        record[2 * h] = zupperHexDigits[(sum >> 4) & 0x0F];
        record[2 * h + 1] = zupperHexDigits[sum & 0x0F];
    }
    return true;
}
