/*
 * Loads files into memory, with C_maxLoadFileSize as the common cap: number texts as FIR
 * coefficients, a configuration as its raw bytes, and any file given by an absolute path as a heap
 * array. The first two read through zreadWholeFile, while ZloadDataFromFile reads its array
 * directly. Results are built in local buffers and handed over only once complete.
 */
#include "core/ZUtility.h"
#include "core/ZNumberText.h"
#include "texts/ZLiteral.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
bool zisNumberStart(unsigned char b)
{
    return (b >= '0' && b <= '9') || b == '+' || b == '-' || b == '.';
}
bool zisSeparator(unsigned char b)
{
    return b == '\n' || b == '\r' || b == ' ' || b == ',';
}

// Reads the whole file; false when it cannot be opened, is empty or is larger than the cap.
bool zreadWholeFile(const juce::File& file, juce::MemoryBlock& out)
{
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return false;
    const juce::int64 length = in.getTotalLength();
    if (length <= 0 || length > ZUtility::C_maxLoadFileSize)
        return false;
    juce::MemoryBlock block((size_t) length, false);
    // A read that comes up short counts as a failure, and out is only swapped afterwards, so it
    // keeps its content on false.
    if (in.read(block.getData(), (size_t) length) != (int) length)
        return false;
    out.swapWith(block);
    return true;
}
} // namespace

bool ZUtility::ZloadFIRCoefficientFromFile(const juce::File& file, juce::MemoryBlock& coefficients, int maxTaps,
                                           juce::String& errorText)
{
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
    {
        errorText = ZLiteral::ZgetLiteral(401) + file.getFullPathName();
        return false;
    }

    const juce::String noData = ZLiteral::ZgetLiteral(402);
    juce::MemoryBlock content;
    if (!zreadWholeFile(file, content))
    {
        errorText = noData;
        return false;
    }

    const auto* bytes = static_cast<const unsigned char*>(content.getData());
    const size_t size = content.getSize();
    std::vector<float> values;

    size_t i = 0;
    while (i < size)
    {
        // Everything before a number's first character is skipped, so words between the numbers do
        // no harm unless they hold a digit, sign or dot.
        if (!zisNumberStart(bytes[i]))
        {
            ++i;
            continue;
        }
        size_t j = i;
        bool dropped = false;
        while (j < size && !zisSeparator(bytes[j]))
        {
            // A byte outside ASCII discards the number it touches, and the scan goes on right
            // behind that byte.
            if (bytes[j] >= 0x80)
            {
                dropped = true;
                break;
            }
            ++j;
        }
        if (dropped)
        {
            i = j + 1;
            continue;
        }
        size_t textEnd = i;
        // A zero byte ends the number's text early; the rest up to the separator is skipped with
        // it.
        while (textEnd < j && bytes[textEnd] != 0)
            ++textEnd;
        const juce::String number(reinterpret_cast<const char*>(bytes + i), textEnd - i);
        values.push_back((float) ZNumberText::ZparseDouble(number));
        i = j;
    }

    if (values.empty())
    {
        errorText = noData;
        return false;
    }
    // The negative case comes first, because the cast would turn it into a huge limit.
    if (maxTaps < 0 || values.size() > (size_t) maxTaps)
    {
        errorText = ZLiteral::ZgetLiteral(403) + juce::String((juce::int64) values.size()) + ZLiteral::ZgetLiteral(404);
        return false;
    }

    // Cleared only after every check has passed, so a refused file leaves the earlier coefficients
    // in place.
    coefficients.reset();
    for (float v : values)
    {
        juce::uint32 bits;
        static_assert(sizeof(bits) == sizeof(v), "float must be 32 bits");
        std::memcpy(&bits, &v, 4);
        // Shifting the bits gives big-endian order on any machine: 1.0 is 0x3F800000 and is stored
        // as 3F 80 00 00, four bytes a tap.
        const unsigned char be[4] = {(unsigned char) (bits >> 24), (unsigned char) (bits >> 16),
                                     (unsigned char) (bits >> 8), (unsigned char) bits};
        coefficients.append(be, 4);
    }
    return true;
}

bool ZUtility::ZloadAECADIConfigFromFile(const juce::File& file, juce::MemoryBlock& config, juce::String& errorText)
{
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
    {
        errorText = ZLiteral::ZgetLiteral(401) + file.getFullPathName();
        return false;
    }
    juce::MemoryBlock content;
    if (zreadWholeFile(file, content))
        config.swapWith(content);
    return true;
}

bool ZUtility::ZloadDataFromFile(const juce::String& absolutePath, std::unique_ptr<unsigned char[]>& data,
                                 unsigned int& size)
{
    // Cleared before the first check, so every false result leaves a null pointer and size 0.
    data.reset();
    size = 0;
    if (!juce::File::isAbsolutePath(absolutePath))
        return false;
    const juce::File file(absolutePath);
    if (!file.existsAsFile())
        return false;
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return false;
    const juce::int64 length = in.getTotalLength();
    if (length <= 0 || length > C_maxLoadFileSize)
        return false;

    // With nothrow, a failed allocation gives null and a false result instead of an exception.
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[(size_t) length]);
    if (bytes == nullptr)
        return false;
    if (in.read(bytes.get(), (size_t) length) != (int) length)
        return false;
    data = std::move(bytes);
    size = (unsigned int) length;
    return true;
}
