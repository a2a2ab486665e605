#pragma once
// The list of downloadable firmware files per device type (FirmwareVersion.xml in the data folder).
#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <memory>

// One firmware file of one device type.
class ZDeviceFirmwareDesc
{
public:
    juce::String name;      // device family name
    juce::String version;   // FW_VERSION
    juce::String cacheFile; // data folder/FirmwareCache/FW_FILE
    juce::String url;       // FW_URL
    juce::String descName;  // FW_DESC_NAME
    bool unzip = false;
    bool cached = false;
    bool downloading = false;
};

using ZDeviceFirmwareList = juce::OwnedArray<ZDeviceFirmwareDesc>;

class ZDeviceFirmwareInfo
{
public:
    ZDeviceFirmwareInfo() = default;
    ~ZDeviceFirmwareInfo();
    ZDeviceFirmwareInfo(const ZDeviceFirmwareInfo&) = delete;
    ZDeviceFirmwareInfo& operator=(const ZDeviceFirmwareInfo&) = delete;

    // Reloads the downloaded list from the data folder's FirmwareVersion.xml.
    static void ZloadFirmwareListFromFile(const juce::String& dataFolder);
    // The versions of a boot ID in the downloaded list, or nullptr; owned by the list (hold
    // listLock while walking it).
    static ZDeviceFirmwareList* ZgetFirmwareList(short bootID);

    // The downloaded list and its FIRMWARE_FILE_VERSION.
    static ZDeviceFirmwareInfo C_downloaded;
    juce::String listVersion;

    // Rebuilds this list from a list file; the cache paths lie below dataFolder.
    // False (list empty, version untouched) when the file is missing or a folder.
    bool ZloadFromFile(const juce::File& listFile, const juce::String& dataFolder, juce::String& listVersion);
    // Rebuilds this list from the list file's text.
    void ZloadFromText(const juce::String& xmlText, const juce::String& dataFolder, juce::String& listVersion);
    ZDeviceFirmwareList* ZfindFirmwareList(short bootID);
    // The release note of a description name (FW_DESC_NAME); empty when there is none.
    juce::String ZgetReleaseNote(const juce::String& descriptionName) const;
    void ZcleanupList();

    // Hash of a release note's name, as used for the keys of descriptions.
    static uint64_t ZhashText(const juce::String& text);

    juce::CriticalSection listLock;
    std::map<uint16_t, std::unique_ptr<ZDeviceFirmwareList>> versionsByBootID;
    std::map<uint64_t, juce::String> descriptions;
    juce::Array<uint16_t> bootIDs;

    static const char* const C_listFileName;    // "FirmwareVersion.xml"
    static const char* const C_cacheFolderName; // "FirmwareCache"
};
