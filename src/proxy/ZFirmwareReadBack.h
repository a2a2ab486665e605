#pragma once
// The check every network firmware load makes of an image before the device may run it: the
// image written to the device, read back whole into a buffer of its size and compared byte for
// byte. The transfers are the caller's (a device file, a segmented load), the check is one.
#include <juce_core/juce_core.h>

#include <functional>

class ZFirmwareReadBack
{
public:
    ZFirmwareReadBack() = delete;

    using Write = std::function<bool(const unsigned char* data, juce::uint32 size)>;
    // Fills the buffer with the device's copy; never writes more than size bytes.
    using Read = std::function<bool(unsigned char* buffer, juce::uint32 size)>;

    // True when the device gave back exactly the image. Failures are logged at ERROR after the
    // prefix: an image without bytes, a refused write or read-back, or no memory for the
    // read-back as "error loading device firmware!"; the first difference as mismatchText
    // followed by its position, " value:", the image's byte, " device value:" and the device's
    // byte (unsigned decimal). The read-back buffer lives only for the call.
    static bool ZwriteReadBackCompare(const unsigned char* data, juce::uint32 size, const Write& write,
                                      const Read& read, const juce::String& prefix, const char* mismatchText);

    // The position of the first byte that differs, or size when the two are equal.
    static juce::uint32 ZfirstDifference(const unsigned char* image, const unsigned char* device, juce::uint32 size);
};
