#include "definitions/ZTolmarDeviceDefinition.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZLuaDriverFile.h"

#include "core/ZLogger.h"

const juce::String ZTolmarDeviceDefinition::C_noProcessorString { "NO_PROCESSOR" };
const juce::Array<int> ZTolmarDeviceDefinition::C_emptySamplingArray {};
const std::array<int, 7> ZTolmarDeviceDefinition::C_emptyDeviceMemory {};

ZorvanFirmwareType ZTolmarDeviceDefinition::ZgetFirmwareType(const juce::String& text)
{
    if (text == "Varnello_img")
        return Z_FIRMWARE_VARNELLO_IMG;
    if (text == "Varnello_zip")
        return Z_FIRMWARE_VARNELLO_ZIP;
    if (text == "Android_zip")
        return Z_FIRMWARE_ANDROID_ZIP;
    if (text == "Tolmar_vod")
        return Z_FIRMWARE_TOLMAR_VOD;
    return Z_FIRMWARE_NONE;
}

int ZTolmarDeviceDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZCardBasedDeviceDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    processorName = a.Zhas("PROCESSOR") ? a.Ztext("PROCESSOR") : C_noProcessorString;
    networkGPIOAvailable = a.Zflag("NETWORK_GPIO_AVAILABLE");
    networkLogicCardName = a.Ztext("NETWORK_LOGIC_TYPE");
    networkVoltageCardName = a.Ztext("NETWORK_VOLTAGE_TYPE");
    seriesModelNames.clear();
    seriesModelNames.addArray(ZDefinitionText::ZsplitTokensKeepEmpty(a.Ztext("SERIES_MODEL"), "\""));
    childName = a.Ztext("CHILD");
    numIn = (juce::uint16) a.Znumber("NUM_IN");
    numOut = (juce::uint16) a.Znumber("NUM_OUT");
    numNetIn = (juce::uint16) a.Znumber("NUM_NET_IN");
    numNetOut = (juce::uint16) a.Znumber("NUM_NET_OUT");
    numLogIn = (juce::uint16) a.Znumber("NUM_LOG_IN");
    numLogOut = (juce::uint16) a.Znumber("NUM_LOG_OUT");
    maxHWMicPreChannel = (juce::uint16) a.Znumber("MAX_HW_MIC_PRE_CHNL");
    maxHWLogicOutChannel = (juce::uint16) a.Znumber("MAX_HW_LOGIC_OUT_CHNL");
    maxHWChannel = (juce::uint16) a.Znumber("MAX_HW_CHNL");
    hwPanelName = a.Ztext("HW_PANEL_NAME");
    maxSysChannel = (juce::uint16) a.Znumber("MAX_SYS_CHNL");
    sysPanelName = a.Ztext("SYS_PANEL_NAME");
    maxCPUChannel = (juce::uint16) a.Znumber("MAX_CPU_CHNL");
    maxAnalogIn = (juce::uint16) a.Znumber("MAX_ANALOG_IN");
    maxAnalogOut = (juce::uint16) a.Znumber("MAX_ANALOG_OUT");
    maxPhantom = (juce::uint16) a.Znumber("MAX_PHANTOM");
    cpuPanelName = a.Ztext("CPU_PANEL_NAME");
    checkSchematic = a.Zflag("CHECK_SCHEMATIC");
    checkMini = a.Zflag("CHECK_MINI");
    checkTouch = a.Zflag("CHECK_TOUCH");
    checkClock = a.Zflag("CHECK_CLOCK");
    needInit = a.Zflag("NEED_INIT");
    fixedArchitecture = a.Zflag("FIXED_ARCHI");
    fixedModules = a.Zflag("FIXED_MODS");
    deviceChildDragType = a.Ztext("DEVICE_CHILD_DRAG_TYPE");
    hideMIPS = a.Zflag("HIDE_MIPS");
    clearData = a.Zflag("CLEAR_DATA");
    exportDesign = a.Zflag("EXPORT_DSG");
    importDesign = a.Zflag("IMPORT_DSG");
    flash = a.Zflag("FLASH");
    mute = a.Zflag("MUTE");
    scheduler = a.Zflag("SCHEDULER");
    controller = a.Zflag("CONTROLLER");
    can = a.Zflag("CAN");
    presetTrigger = a.Zflag("PRESET_TRIGGER");
    fwUpgrade = a.Zflag("FWUPGRADE");
    fpFWUpgrade = a.Zflag("FPFWUPGRADE");
    ioFWUpgrade = a.Zflag("IOFWUPGRADE");
    vrangRecovery = a.Zflag("VRANG_RECOVERY");
    setNetwork = a.Zflag("SET_NET");
    netTest = a.Zflag("NET_TEST");
    setName = a.Zflag("SET_NAME");
    setPassword = a.Zflag("SET_PASS");
    remoteReset = a.Zflag("REMOTE_RST");
    tolmarControl = a.Zflag("TOLMAR_CTL");
    firmwareType = ZgetFirmwareType(a.Ztext("FWTYPE"));
    dspDeviceType = a.Znumber("DSP_D_TYPE");
    excludeProjectTypes = a.Ztext("EXCLUDE_PROJECT_TYPE");

    deviceModelDefinition = nullptr;
    if (bootID != 0)
    {
        deviceModelDefinition = ZDefinitionLibraryManager::ZgetDeviceModelDefinition(bootID);
        if (deviceModelDefinition == nullptr)
            ZLogger::Zlog(ZLOG_WARNING, "ZTolmarDeviceDefinition->ZloadXML: cannot locate BootID for device= "
                                            + juce::String(definitionID) + " ID=" + juce::String((unsigned int) bootID));
    }
    processorDefinition = nullptr;
    if (processorName.isNotEmpty())
    {
        processorDefinition = dynamic_cast<const ZDeviceProcessorDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(processorName));
        if (processorDefinition == nullptr)
            ZLogger::Zlog(ZLOG_WARNING, "ZTolmarDeviceDefinition->ZloadXML: cannot locate Device Processor for device. Processor="
                                            + processorName);
    }
    return id;
}

const juce::Array<int>& ZTolmarDeviceDefinition::ZgetSamplingRates() const
{
    return processorDefinition != nullptr ? processorDefinition->sampleRates : C_emptySamplingArray;
}

const std::array<int, 7>& ZTolmarDeviceDefinition::ZgetDeviceMemory() const
{
    return processorDefinition != nullptr ? processorDefinition->maxMemory : C_emptyDeviceMemory;
}

int ZTolmarDeviceDefinition::ZgetNumOfDSPCore() const
{
    return processorDefinition != nullptr ? processorDefinition->numOfDSPCore : 1;
}

bool ZTolmarDeviceDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement* element)
{
    return zloadAs<ZTolmarDeviceDefinition>(element, "ZTolmarDeviceDefinitionLibrary");
}

void ZTolmarDeviceDefinitionLibrary::ZcleanupLibraries()
{
    luaDriverDeviceIDs.clear();
    ZObjectDefinitionLibrary::ZcleanupLibraries();
}

bool ZTolmarDeviceDefinitionLibrary::ZinstallLuaDriverDevice(const juce::XmlElement& element, juce::uint32 id,
                                                             const char* logPrefix)
{
    if (!ZDefinitionIDs::ZisLuaDriverID(id))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(logPrefix) + ": Definition ID outside the Lua driver range: " + juce::String(id));
        return false;
    }
    if (auto* existing = ZgetDefinition(id))
    {
        auto* device = dynamic_cast<ZTolmarDeviceDefinition*>(existing);
        if (device == nullptr || !ZisLuaDriverDevice(id))
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(logPrefix) + ": A built-in definition holds ID: " + juce::String(id));
            return false;
        }
        // Reload in place; the name index follows a changed name.
        if (ZgetDefinition(device->name) == device)
            definitionsByName.erase(ZgetNameKey(device->name));
        const bool loaded = device->ZloadXML(&element) != 0;
        if (ZgetDefinition(device->name) == nullptr)
            definitionsByName[ZgetNameKey(device->name)] = device;
        return loaded;
    }
    if (!zloadComponentDefinition(&element))
        return false;
    if (ZgetDefinition(id) != nullptr)
        luaDriverDeviceIDs.insert(id);
    return true;
}

bool ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceXML(const juce::String& path)
{
    const juce::File file = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    const auto fileName = file.getFileName();
    ZLuaDriverFile driverFile;
    switch (driverFile.ZreadFile(file))
    {
        case ZLuaDriverFile::Z_READ_NOT_FOUND:
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Driver file not found. Skipping config file : " + fileName);
            return false;
        case ZLuaDriverFile::Z_READ_WRONG_TYPE:
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceDefinitionLibrary->ZinstallLuaDriverDeviceXML: invalid XML Type detected in file:" + fileName);
            return false;
        case ZLuaDriverFile::Z_READ_PARSE_ERROR:
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Cannot Parse XML from file:" + fileName
                                          + " *** Error : " + driverFile.ZgetParseError());
            return false;
        case ZLuaDriverFile::Z_READ_NOT_ZORVAN:
            ZLogger::Zlog(ZLOG_WARNING, "ZTolmarDeviceDefinitionLibrary->ZinstallLuaDriverDeviceXML: Empty library, no definition found" + fileName);
            return true;
        case ZLuaDriverFile::Z_READ_OK:
            break;
    }
    const auto driverID = ZLuaDeviceDriverDefinition::ZgetLuaDriverIDFromFileName(fileName);
    return ZDefinitionLibraryManager::C_Singleton.tolmarDeviceLibrary.zinstallDocument(driverFile, driverID, fileName);
}

bool ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceData(const juce::MemoryBlock& data, juce::uint32 driverID,
                                                                   const juce::String& fileName)
{
    ZLuaDriverFile driverFile;
    switch (driverFile.ZreadData(data.getData(), data.getSize()))
    {
        case ZLuaDriverFile::Z_READ_NOT_FOUND:
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Driver file not found. Skipping config file : " + fileName);
            return false;
        case ZLuaDriverFile::Z_READ_WRONG_TYPE:
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceDefinitionLibrary->ZinstallLuaDriverDeviceXML: invalid XML Type detected in file:" + fileName);
            return false;
        case ZLuaDriverFile::Z_READ_PARSE_ERROR:
            ZLogger::Zlog(ZLOG_ERROR, "ZTolmarDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Cannot Parse XML from file:" + fileName
                                          + " *** Error : " + driverFile.ZgetParseError());
            return false;
        case ZLuaDriverFile::Z_READ_NOT_ZORVAN:
            ZLogger::Zlog(ZLOG_WARNING, "ZTolmarDeviceDefinitionLibrary->ZinstallLuaDriverDeviceXML: Empty library, no definition found" + fileName);
            return true;
        case ZLuaDriverFile::Z_READ_OK:
            break;
    }
    return ZDefinitionLibraryManager::C_Singleton.tolmarDeviceLibrary.zinstallDocument(driverFile, driverID, fileName);
}

bool ZTolmarDeviceDefinitionLibrary::zinstallDocument(const ZLuaDriverFile& driverFile, juce::uint32 driverID,
                                                      const juce::String& fileName)
{
    static constexpr const char* prefix = "ZTolmarDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML";
    bool result = true;
    bool installed = false;
    for (auto* element : driverFile.ZgetDefinitionElements())
    {
        const auto id = (juce::uint32) ZDefinitionText::ZparseDecimal(element->getStringAttribute("ID"));
        if (id == 0)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + ": Cannot obtain proper protocol ID for file : " + fileName);
            return false;
        }
        // A driver file carries the one device of its driver, under the ID of its file name.
        if (installed)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + ": More than one definition in driver file : " + fileName);
            return false;
        }
        if (id != driverID)
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + ": Definition ID " + juce::String(id)
                                          + " does not match driver file : " + fileName);
            return false;
        }
        result = ZinstallLuaDriverDevice(*element, id, prefix) && result;
        installed = true;
    }
    return result;
}
