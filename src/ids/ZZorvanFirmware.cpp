#include "ids/ZZorvanFirmware.h"

#include "core/ZLogger.h"
#include "texts/ZLiteral.h"

#include <cstdio>
#include <cstring>

namespace
{
// Value of a text read as hexadecimal, characters that are not hexadecimal digits skipped.
juce::uint32 zhexValue(const juce::String& text)
{
    juce::uint32 value = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue(p.getAndAdvance());
        if (digit >= 0)
            value = (value << 4) | (juce::uint32) digit;
    }
    return value;
}

// "0x" followed by up to `count` bytes from `bytes`, stopping at a zero byte.
juce::String ztrailerText(const unsigned char* bytes, int count)
{
    juce::String text("0x");
    for (int i = 0; i < count && bytes[i] != 0; ++i)
        text += juce::String::charToString((juce::juce_wchar) bytes[i]);
    return text;
}
} // namespace

ZZorvanFirmware::ZZorvanFirmware() = default;

ZZorvanFirmware::~ZZorvanFirmware() = default;

juce::String ZZorvanFirmware::zfileNotFoundText(const juce::File& file)
{
    return ZLiteral::ZgetLiteral(450) + file.getFullPathName();
}

ZZorvanFirmware::ZFileCheck ZZorvanFirmware::zreadWholeFile(const juce::File& file,
                                                            juce::HeapBlock<unsigned char>& data, juce::uint32& size)
{
    if (file.getFullPathName().isEmpty() || !file.existsAsFile())
        return Z_FILE_NOT_FOUND;
    juce::FileInputStream in(file);
    if (!in.openedOk())
        return Z_FILE_UNREADABLE;
    const juce::int64 length = in.getTotalLength();
    if (length <= 0 || length > C_maxFirmwareFileSize)
        return Z_FILE_TOO_LARGE;

    juce::HeapBlock<unsigned char> bytes((size_t) length);
    juce::int64 total = 0;
    while (total < length)
    {
        const int wanted = (int) juce::jmin((juce::int64)(1 << 20), length - total);
        const int got = in.read(bytes.getData() + total, wanted);
        if (got <= 0)
            return Z_FILE_UNREADABLE;
        total += got;
    }
    data.swapWith(bytes);
    size = (juce::uint32) length;
    return Z_FILE_OK;
}

void ZZorvanFirmware::zsetImage(const void* data, size_t size)
{
    zclearImage();
    if (data == nullptr || size == 0)
        return;
    image.malloc(size);
    std::memcpy(image.getData(), data, size);
    imageSize = (juce::uint32) size;
}

void ZZorvanFirmware::ztakeImage(juce::HeapBlock<unsigned char>& data, juce::uint32 size)
{
    image.swapWith(data);
    data.free();
    imageSize = image != nullptr ? size : 0;
}

void ZZorvanFirmware::zclearImage()
{
    image.free();
    imageSize = 0;
}

bool ZZorvanFirmware::ZloadFirmwareFile(ZorvanFirmwareType type, const juce::File& file, juce::String& errorText)
{
    juce::HeapBlock<unsigned char> data;
    juce::uint32 size = 0;
    switch (zreadWholeFile(file, data, size))
    {
    case Z_FILE_OK:
        break;
    case Z_FILE_NOT_FOUND:
        errorText = zfileNotFoundText(file);
        return false;
    case Z_FILE_TOO_LARGE:
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZZorvanFirmware::ZloadFirmwareFile: invalid firmware size for file:" + file.getFileName());
        errorText = ZLiteral::ZgetLiteral(211);
        return false;
    case Z_FILE_UNREADABLE:
    default:
        errorText = "Cannot read fimware file!";
        return false;
    }
    ztakeImage(data, size);
    firmwareType = type;
    return true;
}

bool ZZorvanFirmware::ZvalidateFirmwareData(juce::uint16 bootID, juce::uint8 typeCode, juce::String& errorText)
{
    juce::String bootText("0x");
    juce::String typeText("0x");
    if (image != nullptr && imageSize >= 6)
    {
        const unsigned char* trailer = image.getData() + imageSize - 6;
        bootText = ztrailerText(trailer, 4);
        typeText = ztrailerText(trailer + 4, 2);
    }

    const juce::String invalidType = ZLiteral::ZgetLiteral(213);
    if (zhexValue(typeText) != typeCode)
    {
        errorText = invalidType + typeText + "->" + juce::String::toHexString((int) typeCode);
        return false;
    }
    if (zhexValue(bootText) == bootID)
        return true;
    errorText = invalidType + bootText + "->" + juce::String::toHexString((int) bootID);
    return false;
}

void ZZorvanFirmware::ZreplaceFirmwareBootID(juce::uint16 bootID)
{
    if (image == nullptr || imageSize <= 5)
        return;
    char text[8];
    std::snprintf(text, sizeof(text), "%04x", (unsigned int) bootID);
    std::memcpy(image.getData() + imageSize - 6, text, 4);
}
