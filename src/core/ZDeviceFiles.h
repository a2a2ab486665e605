#pragma once
// The names of the per-device files in the application data folder: a device's cache files
// are its decimal physical device ID followed by a fixed suffix ("_Netlist.dat"), its
// temporary files the ID followed by "temp_" and the file's name ("<id>temp_ZTouchConfig.xml").
// The model writes them and the proxies read them, so both take their names from here.
#include <juce_core/juce_core.h>

class ZDeviceFiles
{
public:
    ZDeviceFiles() = delete;

    // Data folder + "/" + the device ID in (unsigned) decimal + tail. The tail is a fixed
    // suffix or "temp_" + a plain file name of the program's own, never outside text.
    static juce::File ZgetDeviceFile(juce::uint64 deviceID, const juce::String& tail);
    // The device's temporary file of that name: ZgetDeviceFile(deviceID, "temp_" + name).
    static juce::File ZgetDeviceTemporaryFile(juce::uint64 deviceID, const juce::String& name);
};
