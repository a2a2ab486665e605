#pragma once
// Firmware holder: a firmware file read into memory, checked against the device it is meant for
// and handed by reference count to the device proxy that sends it.
#include <juce_core/juce_core.h>

#include "definitions/ZDefinitionTypes.h"
#include "ids/ZFirmwareTypes.h"

class ZZorvanFirmware : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZZorvanFirmware>;

    // Largest firmware file read into memory; keeps every image size within 32 bits.
    static constexpr juce::int64 C_maxFirmwareFileSize = 512 * 1024 * 1024;

    ZZorvanFirmware();
    ~ZZorvanFirmware() override;
    ZZorvanFirmware(const ZZorvanFirmware&) = delete;
    ZZorvanFirmware& operator=(const ZZorvanFirmware&) = delete;

    // Reads the whole file as the image. False, with a localised text, for a missing, empty,
    // oversized or unreadable file; the previous image then stays.
    virtual bool ZloadFirmwareFile(ZorvanFirmwareType type, const juce::File& file, juce::String& errorText);
    // True when the image's trailer (boot ID as four hexadecimal characters at size - 6, type
    // code as two at size - 2) names the given type code and boot ID.
    virtual bool ZvalidateFirmwareData(juce::uint16 bootID, juce::uint8 typeCode, juce::String& errorText);

    // Writes the boot ID ("%04x") into the trailer of a loaded image of more than 5 bytes.
    void ZreplaceFirmwareBootID(juce::uint16 bootID);
    void ZsetSerialPortName(const juce::String& name) { serialPortName = name; }

    const juce::String& ZgetSerialPortName() const { return serialPortName; }
    ZorvanFirmwareType ZgetFirmwareType() const { return firmwareType; }
    juce::uint32 ZgetFirmwareSize() const { return imageSize; }
    unsigned char* ZgetFirmwareData() { return image.getData(); }
    const unsigned char* ZgetFirmwareData() const { return image.getData(); }

protected:
    enum ZFileCheck
    {
        Z_FILE_OK = 0,
        Z_FILE_NOT_FOUND, // empty path, missing or a folder
        Z_FILE_TOO_LARGE, // empty or larger than C_maxFirmwareFileSize
        Z_FILE_UNREADABLE // cannot be opened or read whole
    };

    // Reads a whole firmware file into `data` (replaced only on success).
    static ZFileCheck zreadWholeFile(const juce::File& file, juce::HeapBlock<unsigned char>& data, juce::uint32& size);
    // Message 450 "File not found : " followed by the full path.
    static juce::String zfileNotFoundText(const juce::File& file);

    void zsetImage(const void* data, size_t size);
    void ztakeImage(juce::HeapBlock<unsigned char>& data, juce::uint32 size);
    void zclearImage();

    ZorvanFirmwareType firmwareType = Z_FIRMWARE_NONE;
    juce::uint32 imageSize = 0;
    juce::HeapBlock<unsigned char> image;
    juce::String serialPortName;
};
