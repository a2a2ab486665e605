#pragma once
// Definitions of the Varnello line's devices (the earlier device definitions) and their library.
#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZObjectDefinitionLibrary.h"

class ZDeviceModelDefinition;

class ZVarnelloDeviceDefinition : public ZConnectivityObjectDefinition
{
public:
    juce::String processorName;
    juce::String physicalModel;
    juce::uint16 bootID = 0;
    ZorvanCompileType compileType = Z_COMPILE_NONE;
    juce::String childName;
    juce::uint16 numIn = 0, numOut = 0;
    juce::uint16 numNetIn = 0, numNetOut = 0;
    juce::uint16 numLogIn = 0, numLogOut = 0;
    int maxMIPS = 0;
    int maxDataMemory = 0;
    int maxProgramMemory = 0;
    int maxExternalMemory = 0;
    juce::uint16 maxIO = 0;
    juce::uint16 maxNetworkIO = 0;
    juce::uint16 maxReservedIO = 0;
    juce::uint16 maxLogicIO = 0;
    juce::uint16 hwModuleID = 0;
    juce::uint16 maxHWChannel = 0;
    juce::uint16 hwModuleDefinition = 0;
    juce::String hwPanelName;
    juce::uint16 sysModuleID = 0;
    juce::uint16 maxSysChannel = 0;
    juce::uint16 sysModuleDefinition = 0;
    juce::String sysPanelName;
    juce::uint16 cpuModuleID = 0;
    juce::uint16 maxCPUChannel = 0;
    juce::uint16 cpuModuleDefinition = 0;
    juce::String cpuPanelName;
    bool checkSchematic = false;
    bool checkMini = false;
    bool checkTouch = false;
    bool checkClock = false;
    bool needInit = false;
    bool dante = false;
    bool fixedArchitecture = false;
    bool fixedModules = false;
    juce::String deviceChildDragType;
    juce::String baseName;
    bool hideMIPS = false;
    bool clearData = false;
    bool exportDesign = false;
    bool importDesign = false;
    bool flash = false;
    bool mute = false;
    bool fwUpgrade = false;
    bool fpFWUpgrade = false;
    bool ioFWUpgrade = false;
    bool setNetwork = false;
    bool netTest = false;
    bool setName = false;
    bool setPassword = false;
    bool remoteReset = false;
    bool tolmarControl = false;
    ZorvanFirmwareType firmwareType = Z_FIRMWARE_NONE;
    bool configMapping = false;
    bool controlMapping = false;
    int controlDriverType = 0;
    int controlProtocolID = (int) ZDefinitionIDs::C_noID;
    int dspDeviceType = 0;
    const ZDeviceModelDefinition* deviceModelDefinition = nullptr;
    // Sampling rates of the model: 48 kHz only; not read from the element.
    juce::Array<int> samplingRates { Z_SAMPLING_RATE_48K };
    // Kept with the record; not read from the element.
    juce::String reservedText;

    static const juce::String C_noProcessorString;
    static ZorvanCompileType ZgetCompileType(const juce::String& text);

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};

class ZVarnelloDeviceDefinitionLibrary : public ZObjectDefinitionLibrary
{
public:
    ~ZVarnelloDeviceDefinitionLibrary() override = default;
    bool zloadComponentDefinition(const juce::XmlElement* element) override
    {
        return zloadAs<ZVarnelloDeviceDefinition>(element, "ZVarnelloDeviceDefinitionLibrary");
    }
};
