/*
 * Holds one device's schematic bytes in a heap block, hashes them, and moves them to and from a
 * cache file named after the device ID. ZsetDeviceID must therefore supply a nonzero ID before
 * either cache method can work. The bytes come from a caller filling the block that
 * ZcreateSchematicBuffer returns, or from ZloadFromCacheFile. Neither updates the stored hash, so
 * ZgenerateHash has to follow.
 */
#include "ids/ZDSPZorvanSchematic.h"

#include "core/ZLogger.h"
#include "ids/ZImageFile.h"

#include <cstring>

const juce::String ZDSPZorvanSchematic::C_modNameTag{"mod_name"};
const juce::String ZDSPZorvanSchematic::C_classIDTag{"classID"};
const juce::String ZDSPZorvanSchematic::C_IDTag{"ID"};
const juce::String ZDSPZorvanSchematic::C_ctrlListTag{"ctrlList"};
const juce::String ZDSPZorvanSchematic::C_ctrlNameTag{"ctrl_name"};
const juce::String ZDSPZorvanSchematic::C_ctrlHandleTag{"handle"};
const juce::String ZDSPZorvanSchematic::C_ctrlMaskTag{"mask"};
const juce::String ZDSPZorvanSchematic::C_ctrlSizeTag{"size"};

ZDSPZorvanSchematic::ZDSPZorvanSchematic() = default;

ZDSPZorvanSchematic::~ZDSPZorvanSchematic() = default;

void ZDSPZorvanSchematic::ZsetDeviceID(juce::uint64 id, const juce::String& project, juce::uint16 preset)
{
    deviceID = id;
    projectID = project;
    powerOnPreset = preset;
}

void ZDSPZorvanSchematic::ZsetProjectGroupID(const juce::Array<juce::int64>& groupIDs)
{
    // A caller may pass back the reference it got from ZgetProjectGroupID; assigning the array to
    // itself is skipped.
    if (&groupIDs != &projectGroupIDs)
        projectGroupIDs = groupIDs;
}

unsigned char* ZDSPZorvanSchematic::ZcreateSchematicBuffer(juce::uint32 size)
{
    // Earlier pointers from ZgetBuffer die here. Size 0 leaves the block null, and a failed malloc
    // does so with bufferSize still set, which is why the hash and the file write take length 0
    // for a null block.
    buffer.free();
    bufferSize = size;
    if (size > 0)
        buffer.malloc(size);
    return buffer.getData();
}

juce::String ZDSPZorvanSchematic::ZgenerateHash()
{
    hash = ZImageFile::ZgenerateDigest(buffer.getData(), buffer != nullptr ? bufferSize : 0);
    return hash;
}

bool ZDSPZorvanSchematic::ZwriteToCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanSchematic->ZwriteToCacheFile: Cannot read, device ID 0");
        return false;
    }
    const juce::File file = ZImageFile::ZgetCacheFile(deviceID, C_cacheFileSuffix);
    const auto result = ZImageFile::ZwriteFileReplacing(file, buffer.getData(), buffer != nullptr ? bufferSize : 0);
    if (result == ZImageFile::Z_WRITE_OK)
        return true;
    if (result == ZImageFile::Z_WRITE_REPLACE_FAILED)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDSPZorvanSchematic->ZwriteToCacheFile: error removing old netlist File:" + file.getFileName());
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanSchematic->ZwriteToCacheFile: error writing File:" + file.getFileName());
    return false;
}

bool ZDSPZorvanSchematic::ZloadFromCacheFile()
{
    if (deviceID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanSchematic->ZloadFromCacheFile: Cannot load, device ID 0");
        return false;
    }
    const juce::File file = ZImageFile::ZgetCacheFile(deviceID, C_cacheFileSuffix);
    if (!file.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanSchematic->ZloadFromCacheFile: File Not Found" + file.getFileName());
        return false;
    }
    juce::FileInputStream in(file);
    const juce::int64 length = in.openedOk() ? in.getTotalLength() : -1;
    if (length < 0 || length > ZImageFile::C_maxCacheFileSize)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanSchematic->ZloadFromCacheFile: Cannot read file:" + file.getFileName());
        return false;
    }
    // The extra byte gives an empty file a real allocation instead of a zero-sized one; it is not
    // counted in bufferSize.
    juce::HeapBlock<unsigned char> data((size_t) length + 1);
    if (length > 0 && in.read(data, (int) length) != (int) length)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPZorvanSchematic->ZloadFromCacheFile: Cannot read file:" + file.getFileName());
        return false;
    }
    // The swap waits until the whole file has been read, so a failed load leaves the previous
    // image in place. The old block is freed with data on return.
    buffer.swapWith(data);
    bufferSize = (juce::uint32) length;
    return true;
}
