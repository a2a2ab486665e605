#include "ids/ZImageFile.h"

#include "core/ZDeviceFiles.h"
#include "core/ZMD5.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

juce::String ZImageFile::ZgetDataFolder()
{
    return ZSystemSetting::C_Singleton.dataFolder;
}

juce::File ZImageFile::ZgetCacheFile(juce::uint64 deviceID, const char* suffix)
{
    return ZDeviceFiles::ZgetDeviceFile(deviceID, suffix);
}

juce::String ZImageFile::ZgenerateDigest(const void* data, size_t size)
{
    ZMD5 md5;
    if (data != nullptr)
        md5.Zupdate(data, size);
    return ZMD5::ZhexText(md5.Zfinish());
}

namespace
{
ZImageFile::ZWriteResult zwriteResult(const ZSafeFile::ZResult& result)
{
    switch (result.stage)
    {
    case ZSafeFile::Z_SAFE_OK:
        return ZImageFile::Z_WRITE_OK;
    case ZSafeFile::Z_SAFE_CREATE_FAILED:
        return ZImageFile::Z_WRITE_OPEN_FAILED;
    case ZSafeFile::Z_SAFE_WRITE_FAILED:
        return ZImageFile::Z_WRITE_FAILED;
    default:
        return ZImageFile::Z_WRITE_REPLACE_FAILED;
    }
}
} // namespace

ZImageFile::ZWriteResult ZImageFile::ZwriteFileReplacing(const juce::File& target,
                                                         const std::function<bool(juce::OutputStream&)>& writer)
{
    return zwriteResult(ZSafeFile::Zwrite(target, writer));
}

ZImageFile::ZWriteResult ZImageFile::ZwriteFileReplacing(const juce::File& target, const void* data, size_t size)
{
    return zwriteResult(ZSafeFile::Zwrite(target, data, size));
}

void ZImageFile::ZappendDumpText(juce::MemoryOutputStream& out, const char* text, size_t length)
{
    if (text == nullptr)
        return;
    size_t start = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] == '\n')
        {
            out.write(text + start, i - start);
            out.write("\r\n", 2);
            start = i + 1;
        }
    }
    out.write(text + start, length - start);
}

void ZImageFile::ZappendDumpText(juce::MemoryOutputStream& out, const char* text)
{
    if (text != nullptr)
        ZappendDumpText(out, text, std::strlen(text));
}
