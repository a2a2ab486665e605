#pragma once
// The process-wide settings store: the user's choices (persisted in Settings.xml),
// the data folder and application names, and the computer's own system device.
// The look-and-feels belong to the GUI layer and the downloaded lists to their own
// classes; the store keeps only the font choices it saves.
#include <juce_core/juce_core.h>

#include <functional>

#include <cstdint>
#include <memory>
#include <vector>

class ZDeviceID;

class ZSystemSetting
{
public:
    ZSystemSetting();
    ~ZSystemSetting();
    ZSystemSetting(const ZSystemSetting&) = delete;
    ZSystemSetting& operator=(const ZSystemSetting&) = delete;

    static constexpr int C_languageCount = 7;
    static constexpr int C_regionCount = 8;
    static constexpr int C_recentProjectCount = 10;
    static constexpr int C_treeStateCount = 9;
    static constexpr juce::uint32 C_minLocalLuaDriverID = 4500000;

    // Restores every default; the core layer's start-up calls it once.
    static void ZsingletonInitialization();
    // The start-up step: names, data folder, settings file, language, the logger's folder
    // and switch, downloaded lists. True when the data folder did not exist before.
    static bool ZinitializeApplication();
    // Deletes the system device and every one it replaced (the core layer's shutdown, after the
    // services and pooled commands that were handed one have ended).
    static void ZreleaseSystemDevice();
    // Makes device (or none) the computer's own system device. The one it replaces stays alive
    // until ZreleaseSystemDevice: the services and pooled commands of an earlier start may still read it.
    static void ZsetSystemDevice(std::unique_ptr<ZDeviceID> device);
    // ZsetSystemDevice, then the identity read from SystemDevice.xml or made from mac and ip.
    static void ZinitializeSystemDevice(std::unique_ptr<ZDeviceID> device, const juce::String& mac,
                                        const juce::String& ip, const juce::StringArray& interfaces);
    // Writes the system device to SystemDevice.xml (through temp_SystemDevice.xml). A write that
    // fails is logged, keeps the earlier file, calls the failure handler and gives false.
    static bool ZsaveSystemDeviceXML();
    // Called, on the thread of the save, with the reason whenever a SystemDevice.xml save fails;
    // the application tells the person. None (empty) removes it.
    static void ZsetSystemDeviceSaveFailureHandler(std::function<void(const juce::String& reason)> handler);

    // Moves the path to the front of the recent projects, sets modified and saves.
    static void ZupdateRecentProjectList(const juce::String& path);
    // Removes every occurrence of the ID, sets modified and saves.
    static void ZremoveLocallyInstalledLuaDriverID(juce::uint32 driverID);
    // Appends an ID of 4,500,000 or above when missing, sets modified and saves.
    static void ZaddLocallyInstalledLuaDriverID(juce::uint32 driverID);
    // Writes the settings file (through temp_Settings.xml); clears modified on success.
    static void ZsaveSystemXML();

    // The settings file's reader and writer (the SYSTEM_SETTINGS element's attributes).
    void ZloadSystemSettingXMLAttribute(const juce::XmlElement& element);
    bool ZupdateSystemSettingXMLAttribute(juce::OutputStream* stream);

    // Files of the data folder.
    juce::File ZgetSettingsFile() const;
    juce::File ZgetSystemDeviceFile() const;

    static ZSystemSetting C_Singleton;

    // Name tables, indexed by the value of the setting or type they name.
    static const juce::String C_languageName[C_languageCount];
    static const juce::String C_regionName[C_regionCount];
    static const juce::String C_samplingRateName[3];
    static const juce::String C_bluetoothProfileName[3];
    static const juce::String C_bluetoothConnectModeName[2];
    static const juce::String C_usbConnectionTypeName[3];
    static const juce::StringArray C_defaultFontArray;
    static const juce::String C_swReleaseNote;

    static const char* const C_settingsFileName;     // "Settings.xml"
    static const char* const C_systemDeviceFileName; // "SystemDevice.xml"
    static const char* const C_settingsElementName;  // "SYSTEM_SETTINGS"
    static const char* const C_dataFolderName;       // "Tolmar"

    // Identity, folders and names.
    std::unique_ptr<ZDeviceID> systemDeviceID;
    std::vector<std::unique_ptr<ZDeviceID>> replacedSystemDevices;
    juce::String dataFolder;
    juce::String defaultDataFolder;
    juce::String controlAppName;
    juce::String zadudediAppName;
    juce::String softwareVersion;
    juce::StringArray interfaceAddresses;
    juce::String lastUsedIP;
    juce::String lastUsedMAC;
    juce::File lastUsedFolder;

    // Hidden modes and persisted switches.
    bool superUser = false;
    bool factoryMode = false;
    bool displayStartup = false;
    bool skipDante = false;
    bool logToFile = false;
    bool logDSPDebug = false;
    bool fullParamRead = false;
    bool advanceProperty = false;
    bool displayNewVersionMessage = false;

    // Run-time switches.
    bool modified = false;
    bool noNetworkInterface = false;
    bool advanceManagement = false;
    bool webBrowserEnabled = false;
    bool controlExtraMenuEnabled = false;

    // Numbers.
    int32_t language = 0;
    int32_t region = 0;
    int32_t eulaVersion = 0;
    int32_t lastControlWidth = 0;
    int32_t lastControlHeight = 0;
    int32_t editingSimplifyCount = 0;
    int32_t offlineTolerance = 0;
    int32_t dspPeriodicRead = 0;
    int32_t dsp3rdPartyPeriodicRead = 0;

    // The Raruzoviru service: HTTPS port, discovery service type and UDP port.
    int32_t raruzoviruHTTPSPort = C_defaultRaruzoviruHTTPSPort;
    juce::String raruzoviruDiscoveryType{C_defaultRaruzoviruDiscoveryType};
    int32_t raruzoviruDiscoveryPort = C_defaultRaruzoviruDiscoveryPort;
    static constexpr int32_t C_defaultRaruzoviruHTTPSPort = 443;
    static constexpr int32_t C_defaultRaruzoviruDiscoveryPort = 50505;
    static const juce::String C_defaultRaruzoviruDiscoveryType; // "RaruzoviruDSP"

    // Lists.
    juce::String recentProjects[C_recentProjectCount];
    juce::String selectedFonts[C_languageCount];
    int32_t fontSizes[C_languageCount] = {};
    // Varnello brand, Varnello type, Tolmar brand, Tolmar type, Z2 brand, Z2 type, DSP, control logic, controls.
    juce::String treeStates[C_treeStateCount];
    juce::Array<juce::uint32> installedLuaDriverIDs;

    // Version tracking.
    juce::String lastDetectedSoftwareVersion;
    juce::String lastDetectedHelpVersions[C_languageCount];
    bool newHelpDetected = false;
    juce::String newHelpVersion;
    juce::String luaDriverListVersion;

private:
    static void zcopyLanguageToTextTables();
    static void zloadSettingsFromDocument(std::unique_ptr<juce::XmlElement> document);
};
