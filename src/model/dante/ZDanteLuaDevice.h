#pragma once
// A Dante device driven by a Lua driver: its object ID is its driver's ID. It keeps who made
// its driver (the LUA_ attributes), sizes its points by its definition, follows its driver to
// another ID, and checks, before a project opens, that its driver is installed.
#include "model/dante/ZDanteDevice.h"

class ZDanteLuaDevice : public ZDanteDevice
{
public:
    explicit ZDanteLuaDevice(ZPhysicalDevice* device = nullptr);
    ~ZDanteLuaDevice() override;

    // The card block attributes, then the five LUA_ attributes (missing ones read empty).
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // The card block attributes, then the driver record: refreshed from the installed driver,
    // or as stored when the driver is not installed.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    // The master card's counts from the definition (when configurable), then the points rebuilt.
    bool ZrebuildPoints(ZCardRecord* record) override;
    // Moves to another driver ID, rebuilding the points and pointing the panels' Lua controls at it.
    void ZreMapObjectID(ZorvanObjectID id) override;

    // Whether the driver is installed: an official driver (below 4,500,000) when its definition is
    // installed and cached; a custom driver when one with the stored signature is installed,
    // whose ID comes back in newID (changed when it differs). Otherwise false with the reason in
    // message (replaced).
    bool ZcheckAndValidateCustomLuaDriver(int& newID, bool& changed, juce::String& message) const;

    static bool ZisLuaDeviceID(juce::int64 id) { return id >= C_firstLuaDriverID && id <= C_lastLuaDriverID; }
    // Checks every Lua-driven DANTE_DEVICE element of a PROJECT element; false with the reasons
    // appended to messages when a driver is missing.
    static bool ZcheckProjectElement(const juce::XmlElement& project, juce::String& messages);
    // After a project loaded: checks every Lua device of the container; one whose custom driver
    // now has another ID follows it (its component ID added to moved). False, with the reasons
    // appended to messages, when a driver is missing.
    static bool ZcheckLoadedDevices(ZBaseContainer& project, juce::String& messages, juce::Array<juce::uint16>& moved);

    static constexpr int C_firstCustomDriverID = 4500000;

    juce::String manufacturer; // LUA_MANF
    juce::String description;  // LUA_DESC
    juce::String author;       // LUA_AUTHOR
    juce::String creationDate; // LUA_CDATE
    juce::String signature;    // LUA_SIGN

private:
    JUCE_DECLARE_NON_COPYABLE(ZDanteLuaDevice)
};
