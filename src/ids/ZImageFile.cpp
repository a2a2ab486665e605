#include "ids/ZImageFile.h"

#include "core/ZSystemSetting.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

juce::String ZImageFile::ZgetDataFolder()
{
    if (!ZSystemSetting::C_classInitialized)
        ZSystemSetting::ZsingletonInitialization();
    return ZSystemSetting::C_Singleton.dataFolder;
}

juce::File ZImageFile::ZgetCacheFile(juce::uint64 deviceID, const char* suffix)
{
    return juce::File(ZgetDataFolder() + "/" + juce::String(deviceID) + suffix);
}

juce::String ZImageFile::ZgenerateDigest(const void* data, size_t size)
{
    static const char noBytes = 0;
    if (data == nullptr)
    {
        data = &noBytes;
        size = 0;
    }
    return juce::MD5(data, size).toHexString();
}

ZImageFile::ZWriteResult ZImageFile::ZwriteFileReplacing(const juce::File& target,
                                                         const std::function<bool(juce::OutputStream&)>& writer)
{
    if (target.isDirectory())
        return Z_WRITE_REPLACE_FAILED;

    juce::TemporaryFile temporary(target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out(temporary.getFile(), C_cacheStreamBufferSize);
        if (!out.openedOk())
            return Z_WRITE_OPEN_FAILED;
        if (!writer(out))
            return Z_WRITE_FAILED;
        out.flush();
        if (out.getStatus().failed())
            return Z_WRITE_FAILED;
    }
    // One rename: the target is replaced whole or not at all.
    if (!temporary.getFile().replaceFileIn(target))
        return Z_WRITE_REPLACE_FAILED;
    return Z_WRITE_OK;
}

ZImageFile::ZWriteResult ZImageFile::ZwriteFileReplacing(const juce::File& target, const void* data, size_t size)
{
    return ZwriteFileReplacing(target, [data, size](juce::OutputStream& out) {
        return size == 0 || (data != nullptr && out.write(data, size));
    });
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
