#pragma once
// Definitions of the Tolmar family's devices and of other makers' devices, and their library
// (which also holds the devices of installed Lua drivers).
#include "definitions/ZCardBlockDeviceDefinition.h"
#include "definitions/ZLuaDriverFile.h"
#include "definitions/ZObjectDefinitionLibrary.h"

#include <array>
#include <unordered_set>

class ZDeviceModelDefinition;
class ZDeviceProcessorDefinition;

class ZTolmarDeviceDefinition : public ZCardBlockDeviceDefinition
{
public:
    // The definition when it is a Tolmar device definition, or none.
    static const ZTolmarDeviceDefinition* Zof(const ZObjectDefinition* definition)
    {
        return dynamic_cast<const ZTolmarDeviceDefinition*>(definition);
    }

    // The card block fields, the shared device-line fields (panels, channel counts, feature flags,
    // firmware type, device model) among them, come from ZCardBlockDeviceDefinition.
    // The processor's sampling rates, or the empty list without a processor.
    const juce::Array<int>& ZgetSamplingRates() const;
    // The processor's seven memory limits, or seven zeros without a processor.
    const std::array<int, 7>& ZgetDeviceMemory() const;
    // DSP core count; 1 without a processor.
    int ZgetNumOfDSPCore() const override;
    const ZDeviceDefinitionFields* ZgetDeviceFields() const override { return this; }
    int ZgetMaxHWMicPreChannel() const override { return maxHWMicPreChannel; }
    int ZgetMaxHWLogicOutChannel() const override { return maxHWLogicOutChannel; }

    bool networkGPIOAvailable = false;
    juce::String networkLogicCardName;
    juce::String networkVoltageCardName;
    juce::uint16 maxHWMicPreChannel = 0;
    juce::uint16 maxHWLogicOutChannel = 0;
    juce::uint16 maxAnalogIn = 0;
    juce::uint16 maxAnalogOut = 0;
    bool scheduler = false;
    bool controller = false;
    bool can = false;
    bool presetTrigger = false;
    bool vrangRecovery = false;
    juce::String excludeProjectTypes;

    static const juce::Array<int> C_emptySamplingArray;
    static const std::array<int, 7> C_emptyDeviceMemory;

    // FWTYPE text to its code.
    static ZorvanFirmwareType ZgetFirmwareType(const juce::String& text);

    void ZremoveWithLuaDriver() override { removed = true; }
    const ZCardBasedDeviceDefinition* ZgetCardDevice() const override { return this; }
    bool ZgetNetworkGPIOCards(juce::String& logicCard, juce::String& voltageCard) const override
    {
        if (!networkGPIOAvailable)
            return false;
        logicCard = networkLogicCardName;
        voltageCard = networkVoltageCardName;
        return true;
    }
    int ZgetMaxAnalogIn() const override { return maxAnalogIn; }
    int ZgetMaxAnalogOut() const override { return maxAnalogOut; }
    juce::String ZgetExcludedProjectTypes() const override { return excludeProjectTypes; }
    bool ZgetControlDriver(int& driverType, int& protocolID) const override
    {
        driverType = controlDriverType;
        protocolID = controlProtocolID;
        return true;
    }
    bool ZhasFixedModules() const override { return fixedModules; }

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

class ZTolmarDeviceDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZTolmarDeviceDefinitionLibrary() override = default;
    // The library manager's Tolmar device library.
    static ZTolmarDeviceDefinitionLibrary& Zinstance();
    bool zloadComponentDefinition(const juce::XmlElement* element) override;
    void ZcleanupLibraries() override;

    // Installs the device definition of a Lua driver file ("Lua_" + ID + ".xml") into the library of
    // the library manager.
    static bool ZreInstallLuaDriverDeviceXML(const juce::String& path);
    // The same from a driver file already read, with the status its read gave.
    static bool ZreInstallLuaDriverDeviceFile(const ZLuaDriverFile& driverFile, ZLuaDriverFile::ZReadStatus status,
                                              const juce::String& fileName);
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
