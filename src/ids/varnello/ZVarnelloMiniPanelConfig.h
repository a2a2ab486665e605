#pragma once
// Compiled configuration of a mini panel: a fixed 15,360-byte table filled by the mini-panel compile.
#include <juce_core/juce_core.h>

#include <cstring>

class ZVarnelloMiniPanelConfig : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZVarnelloMiniPanelConfig>;

    static constexpr juce::uint32 C_dataSize = 15360;
    static constexpr juce::uint32 C_hashBlockSize = 1024;
    static constexpr const char* C_cacheFileSuffix = "_MiniPanel.dat";

    ZVarnelloMiniPanelConfig();
    ~ZVarnelloMiniPanelConfig() override;

    // MD5 text over the data length rounded up to a multiple of 1024 bytes; stored and returned.
    juce::String ZgenerateHash();
    // The same bytes to "<ID>_MiniPanel.dat" in the data folder.
    bool ZwriteToCacheFile();
    // Reads "<ID>_MiniPanel.dat" of the data folder into the table; its length becomes the data
    // length and write position. False, logged, for device ID 0, a missing file or one larger
    // than the table (length then 0).
    bool ZloadFromCacheFile();
    // Bytes that are hashed, cached and sent: the data length rounded up to 1024, at most 15,360.
    juce::uint32 ZgetRoundedLength() const;

    void ZsetDeviceID(juce::uint64 id) { deviceID = id; }
    juce::uint64 ZgetDeviceID() const { return deviceID; }
    const juce::String& ZgetHash() const { return hash; }
    unsigned char* ZgetData() { return data; }
    const unsigned char* ZgetData() const { return data; }
    juce::int32 ZgetWritePosition() const { return writePosition; }
    void ZsetWritePosition(juce::int32 position)
    {
        writePosition = juce::jlimit(0, (juce::int32) C_dataSize, position);
    }
    juce::uint32 ZgetDataLength() const { return dataLength; }
    // The first call of a compile fills the table with 0xFF and sets position and length to 0;
    // later calls (further pages of the same device) leave it as it is.
    void ZstartTableOnce()
    {
        if (tableStarted)
            return;
        std::memset(data, 0xFF, sizeof(data));
        writePosition = 0;
        dataLength = 0;
        tableStarted = true;
    }
    void ZsetDataLength(juce::uint32 length) { dataLength = juce::jmin(length, C_dataSize); }

private:
    juce::uint64 deviceID = 0;
    juce::String hash;
    juce::String secondText;
    unsigned char data[C_dataSize];
    juce::int32 writePosition = 0;
    juce::uint32 dataLength = 0;
    bool tableStarted = false;
};
