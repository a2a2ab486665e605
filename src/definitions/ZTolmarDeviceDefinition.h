#pragma once
// Definitions of the Tolmar family's devices and of other makers' devices, and their library
// (which also holds the devices of installed Lua drivers).
#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

#include <array>
#include <unordered_set>

class ZDeviceModelDefinition;
class ZDeviceProcessorDefinition;
class ZLuaDriverFile;

class ZTolmarDeviceDefinition : public ZCardBasedDeviceDefinition
{
public:
    // The processor's sampling rates, or the empty list without a processor.
    const juce::Array<int>& ZgetSamplingRates() const;
    // The processor's seven memory limits, or seven zeros without a processor.
    const std::array<int, 7>& ZgetDeviceMemory() const;
    // DSP core count; 1 without a processor.
    int ZgetNumOfDSPCore() const;

    juce::String processorName;
    bool networkGPIOAvailable = false;
    juce::String networkLogicCardName;
    juce::String networkVoltageCardName;
    juce::StringArray seriesModelNames;
    juce::String childName;
    juce::uint16 numIn = 0;
    juce::uint16 numOut = 0;
    juce::uint16 numNetIn = 0;
    juce::uint16 numNetOut = 0;
    juce::uint16 numLogIn = 0;
    juce::uint16 numLogOut = 0;
    juce::uint16 maxHWMicPreChannel = 0;
    juce::uint16 maxHWLogicOutChannel = 0;
    juce::uint16 maxHWChannel = 0;
    juce::String hwPanelName;
    juce::uint16 maxSysChannel = 0;
    juce::String sysPanelName;
    juce::uint16 maxCPUChannel = 0;
    juce::uint16 maxAnalogIn = 0;
    juce::uint16 maxAnalogOut = 0;
    juce::uint16 maxPhantom = 0;
    juce::String cpuPanelName;
    bool checkSchematic = false;
    bool checkMini = false;
    bool checkTouch = false;
    bool checkClock = false;
    bool needInit = false;
    bool fixedArchitecture = false;
    bool fixedModules = false;
    juce::String deviceChildDragType;
    bool hideMIPS = false;
    bool clearData = false;
    bool exportDesign = false;
    bool importDesign = false;
    bool flash = false;
    bool mute = false;
    bool scheduler = false;
    bool controller = false;
    bool can = false;
    bool presetTrigger = false;
    bool fwUpgrade = false;
    bool fpFWUpgrade = false;
    bool ioFWUpgrade = false;
    bool vrangRecovery = false;
    bool setNetwork = false;
    bool netTest = false;
    bool setName = false;
    bool setPassword = false;
    bool remoteReset = false;
    bool tolmarControl = false;
    ZorvanFirmwareType firmwareType = Z_FIRMWARE_NONE;
    int dspDeviceType = 0;
    juce::String excludeProjectTypes;
    const ZDeviceProcessorDefinition* processorDefinition = nullptr;
    const ZDeviceModelDefinition* deviceModelDefinition = nullptr;

    static const juce::String C_noProcessorString;
    static const juce::Array<int> C_emptySamplingArray;
    static const std::array<int, 7> C_emptyDeviceMemory;

    // FWTYPE text to its code.
    static ZorvanFirmwareType ZgetFirmwareType(const juce::String& text);

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

class ZTolmarDeviceDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZTolmarDeviceDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override;
    void ZcleanupLibraries() override;

    // Installs the device definition of a Lua driver file ("Lua_" + ID + ".xml") into the library of
    // the library manager.
    static bool ZreInstallLuaDriverDeviceXML(const juce::String& path);
    // The same from the bytes of a driver file whose driver ID is known.
    static bool ZreInstallLuaDriverDeviceData(const juce::MemoryBlock& data, juce::uint32 driverID,
                                              const juce::String& fileName);
    // Loads or reloads the device of a Lua driver from one DEFINITION element; refuses IDs outside the
    // Lua driver range and built-in definitions. Used by the installers and the official list.
    bool ZinstallLuaDriverDevice(const juce::XmlElement& element, juce::uint32 id, const char* logPrefix);
    // The ID is held by a device definition that a Lua driver installed.
    bool ZisLuaDriverDevice(juce::uint32 id) const { return luaDriverDeviceIDs.count(id) != 0; }

private:
    bool zinstallDocument(const ZLuaDriverFile& driverFile, juce::uint32 driverID, const juce::String& fileName);

    std::unordered_set<juce::uint32> luaDriverDeviceIDs;
};
