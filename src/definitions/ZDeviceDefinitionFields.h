#pragma once
// The fields that the Tolmar and Varnello device definitions share, and their reading.
#include "definitions/ZDefinitionAttributes.h"
#include "definitions/ZDefinitionTypes.h"

class ZDeviceModelDefinition;

class ZDeviceDefinitionFields
{
public:
    juce::String processorName;
    juce::String childName;
    juce::uint16 numIn = 0;
    juce::uint16 numOut = 0;
    juce::uint16 numNetIn = 0;
    juce::uint16 numNetOut = 0;
    juce::uint16 numLogIn = 0;
    juce::uint16 numLogOut = 0;
    juce::uint16 maxHWChannel = 0;
    juce::String hwPanelName;
    juce::uint16 maxSysChannel = 0;
    juce::String sysPanelName;
    juce::uint16 maxCPUChannel = 0;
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
    int dspDeviceType = 0;
    const ZDeviceModelDefinition* deviceModelDefinition = nullptr;

    static const juce::String C_noProcessorString;

protected:
    // Reads the shared fields but the firmware type and the device model.
    void zreadCommonAttributes(const ZDefinitionAttributes& a);
    // Sets the device model of a boot ID: none for boot ID 0; none and a warning under owner's name
    // for an unknown one.
    void zfindDeviceModel(juce::uint16 bootID, juce::uint32 definitionID, const char* owner);
};
