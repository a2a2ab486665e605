#pragma once
// A Dante device driven by a Lua driver. Built so far: the driver record the device keeps (the
// five LUA_ attributes) and the check, made before a project opens, that its driver is installed.
#include <juce_core/juce_core.h>

class ZDanteLuaDevice
{
public:
    // The device's object ID (its driver's ID) and driver record from its element.
    void ZloadLuaAttributes(const juce::XmlElement& element);

    // Whether the driver is installed: an official driver (below 4,500,000) when its definition is
    // installed and cached; a custom driver when one with the stored signature is installed,
    // whose ID comes back in newID (changed when it differs). Otherwise false with the reason in
    // message (replaced).
    bool ZcheckAndValidateCustomLuaDriver(int& newID, bool& changed, juce::String& message) const;

    static bool ZisLuaDeviceID(juce::int64 id) { return id >= 4000000 && id <= 5999999; }
    // Checks every Lua-driven DANTE_DEVICE element of a PROJECT element; false with the reasons
    // appended to messages when a driver is missing.
    static bool ZcheckProjectElement(const juce::XmlElement& project, juce::String& messages);

    juce::uint32 objectID = 0;
    juce::String manufacturer;
    juce::String description;
    juce::String author;
    juce::String creationDate;
    juce::String signature;
};
