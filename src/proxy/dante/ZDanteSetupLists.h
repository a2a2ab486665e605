#pragma once
// What the Dante set-up pages read of a device and check of what the user types: the channel
// rows (counts held within the rows a page has; names, labels and mute flags from lists of any
// length) and the rules of a typed Dante name.
#include "proxy/ZPhysicalDevice.h"
#include "proxy/dante/ZDanteDeviceProxy.h"

#include <juce_core/juce_core.h>

struct ZDanteChannelLists
{
    static constexpr int C_maxRows = ZDanteDeviceProxy::C_maxChannels;

    // A list as the device holds it; data null when the device gives none.
    template <typename T>
    struct List
    {
        const T* data = nullptr;
        size_t size = 0;
    };

    int receiveCount = 0;
    int transmitCount = 0;
    // receiveCount names when the device gave its receive names.
    bool haveReceive = false;
    juce::StringArray receiveNames;
    // transmitCount entries each when the device gave names, labels and mute flags.
    bool haveTransmit = false;
    juce::StringArray transmitNames;
    juce::StringArray transmitLabels;
    juce::Array<bool> transmitMutes;

    // Counts below 0 read 0 and above C_maxRows read C_maxRows; an entry beyond its list reads
    // empty (a mute flag: muted).
    static ZDanteChannelLists Zdecode(int receiveCount, int transmitCount, List<juce::String> receiveNames,
                                      List<juce::String> transmitNames, List<juce::String> transmitLabels,
                                      List<bool> transmitMutes);
    // The device's counts and tables; all empty without a device.
    static ZDanteChannelLists ZreadDevice(ZPhysicalDevice* device);
};

namespace ZDanteNames
{
constexpr int C_maxLength = 32;
// 1 to 32 characters (code points).
bool ZfitsLength(const juce::String& name);
// The characters outside the Dante name set (letters, digits, hyphen), in order, with repeats.
juce::String ZinvalidCharacters(const juce::String& name);
} // namespace ZDanteNames
