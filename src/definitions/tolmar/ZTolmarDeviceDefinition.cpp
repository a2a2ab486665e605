#include "definitions/tolmar/ZTolmarDeviceDefinition.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/ZLuaDriverFile.h"

#include "core/ZLogger.h"

namespace
{
enum ZReadOutcome
{
    Z_OUTCOME_GO_ON,
    Z_OUTCOME_FAILED,
    Z_OUTCOME_DONE
};

// Logs a driver file's read status; says whether installing goes on.
ZReadOutcome zreportReadStatus(ZLuaDriverFile::ZReadStatus status, const ZLuaDriverFile& driverFile,
                               const juce::String& fileName)
{
    switch (status)
    {
    case ZLuaDriverFile::Z_READ_NOT_FOUND:
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZTolmarDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Driver file not found. Skipping config file : " +
                fileName);
        return Z_OUTCOME_FAILED;
    case ZLuaDriverFile::Z_READ_WRONG_TYPE:
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarDeviceDefinitionLibrary->ZinstallLuaDriverDeviceXML: invalid XML Type detected in file:" +
                          fileName);
        return Z_OUTCOME_FAILED;
    case ZLuaDriverFile::Z_READ_PARSE_ERROR:
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZTolmarDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML: Cannot Parse XML from file:" +
                          fileName + " *** Error : " + driverFile.ZgetParseError());
        return Z_OUTCOME_FAILED;
    case ZLuaDriverFile::Z_READ_NOT_ZORVAN:
        ZLogger::Zlog(ZLOG_WARNING,
                      "ZTolmarDeviceDefinitionLibrary->ZinstallLuaDriverDeviceXML: Empty library, no definition found" +
                          fileName);
        return Z_OUTCOME_DONE;
    case ZLuaDriverFile::Z_READ_OK:
        break;
    }
    return Z_OUTCOME_GO_ON;
}
} // namespace

const juce::Array<int> ZTolmarDeviceDefinition::C_emptySamplingArray{};
const std::array<int, 7> ZTolmarDeviceDefinition::C_emptyDeviceMemory{};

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
    zreadCommonAttributes(a);
    networkGPIOAvailable = a.Zflag("NETWORK_GPIO_AVAILABLE");
    networkLogicCardName = a.Ztext("NETWORK_LOGIC_TYPE");
    networkVoltageCardName = a.Ztext("NETWORK_VOLTAGE_TYPE");
    seriesModelNames.clear();
    seriesModelNames.addArray(ZDefinitionText::ZsplitTokensKeepEmpty(a.Ztext("SERIES_MODEL"), "\""));
    maxHWMicPreChannel = (juce::uint16) a.Znumber("MAX_HW_MIC_PRE_CHNL");
    maxHWLogicOutChannel = (juce::uint16) a.Znumber("MAX_HW_LOGIC_OUT_CHNL");
    maxAnalogIn = (juce::uint16) a.Znumber("MAX_ANALOG_IN");
    maxAnalogOut = (juce::uint16) a.Znumber("MAX_ANALOG_OUT");
    maxPhantom = (juce::uint16) a.Znumber("MAX_PHANTOM");
    scheduler = a.Zflag("SCHEDULER");
    controller = a.Zflag("CONTROLLER");
    can = a.Zflag("CAN");
    presetTrigger = a.Zflag("PRESET_TRIGGER");
    vrangRecovery = a.Zflag("VRANG_RECOVERY");
    firmwareType = ZgetFirmwareType(a.Ztext("FWTYPE"));
    excludeProjectTypes = a.Ztext("EXCLUDE_PROJECT_TYPE");

    zfindDeviceModel(bootID, definitionID, "ZTolmarDeviceDefinition");
    processorDefinition = nullptr;
    if (processorName.isNotEmpty())
    {
        processorDefinition =
            dynamic_cast<const ZDeviceProcessorDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(processorName));
        if (processorDefinition == nullptr)
            ZLogger::Zlog(ZLOG_WARNING,
                          "ZTolmarDeviceDefinition->ZloadXML: cannot locate Device Processor for device. Processor=" +
                              processorName);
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
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(logPrefix) + ": Definition ID outside the Lua driver range: " + juce::String(id));
        return false;
    }
    if (auto* existing = ZgetDefinition(id))
    {
        auto* device = dynamic_cast<ZTolmarDeviceDefinition*>(existing);
        if (device == nullptr || !ZisLuaDriverDevice(id))
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          juce::String(logPrefix) + ": A built-in definition holds ID: " + juce::String(id));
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
    ZLuaDriverFile driverFile;
    const auto status = driverFile.ZreadFile(file);
    return ZreInstallLuaDriverDeviceFile(driverFile, status, file.getFileName());
}

bool ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceFile(const ZLuaDriverFile& driverFile,
                                                                   ZLuaDriverFile::ZReadStatus status,
                                                                   const juce::String& fileName)
{
    const auto outcome = zreportReadStatus(status, driverFile, fileName);
    if (outcome != Z_OUTCOME_GO_ON)
        return outcome == Z_OUTCOME_DONE;
    const auto driverID = ZLuaDeviceDriverDefinition::ZgetLuaDriverIDFromFileName(fileName);
    return Zinstance().zinstallDocument(driverFile, driverID, fileName);
}

bool ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceData(const juce::MemoryBlock& data, juce::uint32 driverID,
                                                                   const juce::String& fileName)
{
    ZLuaDriverFile driverFile;
    const auto outcome = zreportReadStatus(driverFile.ZreadData(data.getData(), data.getSize()), driverFile, fileName);
    if (outcome != Z_OUTCOME_GO_ON)
        return outcome == Z_OUTCOME_DONE;
    return Zinstance().zinstallDocument(driverFile, driverID, fileName);
}

bool ZTolmarDeviceDefinitionLibrary::zinstallDocument(const ZLuaDriverFile& driverFile, juce::uint32 driverID,
                                                      const juce::String& fileName)
{
    static constexpr const char* prefix = "ZTolmarDeviceDefinitionLibrary->ZreInstallLuaDriverDeviceXML";
    // A driver file carries the one device of its driver, under the ID of its file name; a file that
    // breaks this installs nothing.
    const juce::XmlElement* element = nullptr;
    if (!driverFile.ZgetOwnDefinition(driverID, prefix, fileName, element))
        return false;
    if (element == nullptr)
        return true;
    if (!ZinstallLuaDriverDevice(*element, driverID, prefix))
        return false;
    // A device removed with its driver is back when the driver's file is installed again.
    if (auto* device = ZgetDefinition(driverID))
        device->removed = false;
    return true;
}

ZTolmarDeviceDefinitionLibrary& ZTolmarDeviceDefinitionLibrary::Zinstance()
{
    // The manager's library of this kind is the one ZmakeTolmarDeviceLibrary made.
    return static_cast<ZTolmarDeviceDefinitionLibrary&>(ZDefinitionLibraryManager::C_Singleton.tolmarDeviceLibrary);
}

std::unique_ptr<ZObjectDefinitionLibrary> ZDefinitionFamilies::ZmakeTolmarDeviceLibrary()
{
    return std::make_unique<ZTolmarDeviceDefinitionLibrary>();
}

bool ZDefinitionFamilies::ZinstallLuaDriverDevice(const juce::XmlElement& element, juce::uint32 id,
                                                  const char* logPrefix)
{
    return ZTolmarDeviceDefinitionLibrary::Zinstance().ZinstallLuaDriverDevice(element, id, logPrefix);
}

bool ZDefinitionFamilies::ZinstallLuaDriverDeviceFile(const ZLuaDriverFile& driverFile, ZLuaDriverFile::ZReadStatus status,
                                                      const juce::String& fileName)
{
    return ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceFile(driverFile, status, fileName);
}
