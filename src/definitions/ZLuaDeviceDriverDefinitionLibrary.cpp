#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDriverFile.h"

#include "core/ZLogger.h"

bool ZLuaDeviceDriverDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement* element)
{
    return zloadAs<ZLuaDeviceDriverDefinition>(element, "ZLuaDeviceDriverDefinitionLibrary");
}

void ZLuaDeviceDriverDefinitionLibrary::ZcleanupLibraries()
{
    ZObjectDefinitionLibrary::ZcleanupLibraries();
    signatureIndex.clear();
    ZLuaDeviceDriverDefinition::C_nameChecker.Zclear();
    ZLuaDeviceDriverDefinition::C_descriptionChecker.Zclear();
}

void ZLuaDeviceDriverDefinitionLibrary::zunindexID(juce::uint32 id)
{
    for (auto it = signatureIndex.begin(); it != signatureIndex.end();)
        it = (it->second == id) ? signatureIndex.erase(it) : std::next(it);
}

void ZLuaDeviceDriverDefinitionLibrary::ZindexSignature(juce::uint32 id, const juce::String& signature)
{
    zunindexID(id);
    signatureIndex[(juce::uint64) signature.hashCode64()] = id;
}

juce::uint32 ZLuaDeviceDriverDefinitionLibrary::ZfindSignature(const juce::String& signature) const
{
    auto it = signatureIndex.find((juce::uint64) signature.hashCode64());
    return it == signatureIndex.end() ? 0u : it->second;
}

bool ZLuaDeviceDriverDefinitionLibrary::zaddDefinition(ZObjectDefinition* definition)
{
    if (definition == nullptr)
        return ZObjectDefinitionLibrary::zaddDefinition(definition);
    const bool stored =
        ZgetDefinition(definition->definitionID) == definition || ZObjectDefinitionLibrary::zaddDefinition(definition);
    // A definition refused for its ID leaves no name, description or signature behind.
    if (!stored)
        return false;
    if (!ZLuaDeviceDriverDefinition::C_nameChecker.ZisNameUsed(definition->name))
        ZLuaDeviceDriverDefinition::C_nameChecker.ZaddName(definition->name);
    if (!ZLuaDeviceDriverDefinition::C_descriptionChecker.ZisNameUsed(definition->description))
        ZLuaDeviceDriverDefinition::C_descriptionChecker.ZaddName(definition->description);
    auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(definition);
    if (driver != nullptr && driver->signature.isNotEmpty() &&
        ZDefinitionIDs::ZisCustomLuaDriverID(driver->definitionID))
        ZindexSignature(driver->definitionID, driver->signature);
    return true;
}

void ZLuaDeviceDriverDefinitionLibrary::zremoveDefinition(ZObjectDefinition* definition)
{
    if (definition != nullptr)
    {
        if (ZDefinitionIDs::ZisCustomLuaDriverID(definition->definitionID))
            zunindexID(definition->definitionID);
        ZLuaDeviceDriverDefinition::C_nameChecker.ZreleaseName(definition->name);
        ZLuaDeviceDriverDefinition::C_descriptionChecker.ZreleaseName(definition->description);
    }
    ZObjectDefinitionLibrary::zremoveDefinition(definition);
}

bool ZLuaDeviceDriverDefinitionLibrary::ZreloadInPlace(ZLuaDeviceDriverDefinition& driver,
                                                       const juce::XmlElement& element, const ZLuaDriverFile* read)
{
    // The indexes follow a changed name or description.
    if (ZgetDefinition(driver.name) == &driver)
        definitionsByName.erase(ZgetNameKey(driver.name));
    ZLuaDeviceDriverDefinition::C_nameChecker.ZreleaseName(driver.name);
    ZLuaDeviceDriverDefinition::C_descriptionChecker.ZreleaseName(driver.description);
    const bool loaded = (read != nullptr ? driver.ZloadFromDriverFile(element, *read) : driver.ZloadXML(&element)) != 0;
    if (ZgetDefinition(driver.name) == nullptr)
        definitionsByName[ZgetNameKey(driver.name)] = &driver;
    if (!ZLuaDeviceDriverDefinition::C_nameChecker.ZisNameUsed(driver.name))
        ZLuaDeviceDriverDefinition::C_nameChecker.ZaddName(driver.name);
    if (!ZLuaDeviceDriverDefinition::C_descriptionChecker.ZisNameUsed(driver.description))
        ZLuaDeviceDriverDefinition::C_descriptionChecker.ZaddName(driver.description);
    return loaded;
}

bool ZLuaDeviceDriverDefinitionLibrary::zinstallDocument(const ZLuaDriverFile& driverFile, juce::uint32 driverID,
                                                         const juce::String& fileName)
{
    static constexpr const char* prefix = "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML";
    // A driver file carries its one driver, under the ID of its file name, in the Lua driver range;
    // a file that breaks this installs nothing.
    const juce::XmlElement* element = nullptr;
    if (!driverFile.ZgetOwnDefinition(driverID, prefix, fileName, element))
        return false;
    if (element == nullptr)
        return true;
    const auto id = driverID;
    if (!ZDefinitionIDs::ZisLuaDriverID(id))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(prefix) + ": Definition ID " + juce::String(id) +
                                      " does not match driver file : " + fileName);
        return false;
    }
    if (auto* existing = ZgetDefinition(id))
    {
        auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(existing);
        if (driver == nullptr || !ZreloadInPlace(*driver, *element, &driverFile))
            return false;
        // A removed driver whose file is installed again is back.
        driver->removed = false;
        if (ZDefinitionIDs::ZisCustomLuaDriverID(id))
            ZindexSignature(id, driver->signature);
        return true;
    }
    auto fresh = std::make_unique<ZLuaDeviceDriverDefinition>();
    if (fresh->ZloadFromDriverFile(*element, driverFile) == 0)
    {
        zlogInvalidDefinition("ZLuaDeviceDriverDefinitionLibrary");
        return false;
    }
    zadoptDefinition(std::move(fresh));
    return true;
}

namespace
{
bool reportRead(ZLuaDriverFile::ZReadStatus status, const ZLuaDriverFile& driverFile, const juce::String& fileName,
                bool& result)
{
    switch (status)
    {
    case ZLuaDriverFile::Z_READ_NOT_FOUND:
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Driver file not found. Skipping config file : " +
                fileName);
        result = false;
        return false;
    case ZLuaDriverFile::Z_READ_WRONG_TYPE:
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: invalid XML Type detected in file:" +
                          fileName);
        result = false;
        return false;
    case ZLuaDriverFile::Z_READ_PARSE_ERROR:
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Cannot Parse XML from file:" +
                          fileName + " *** Error : " + driverFile.ZgetParseError());
        result = false;
        return false;
    case ZLuaDriverFile::Z_READ_NOT_ZORVAN:
        ZLogger::Zlog(ZLOG_WARNING,
                      "ZLuaDeviceDriverDefinitionLibrary->ZinstallLuaDriverXML: Empty library, no definition found" +
                          fileName);
        result = true;
        return false;
    case ZLuaDriverFile::Z_READ_OK:
        break;
    }
    return true;
}
} // namespace

bool ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverXML(const juce::String& path)
{
    const juce::File file = juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    ZLuaDriverFile driverFile;
    const auto status = driverFile.ZreadFile(file);
    return ZreInstallLuaDriverFile(driverFile, status, file.getFileName());
}

bool ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverFile(const ZLuaDriverFile& driverFile,
                                                                ZLuaDriverFile::ZReadStatus status,
                                                                const juce::String& fileName)
{
    bool result = false;
    if (!reportRead(status, driverFile, fileName, result))
        return result;
    const auto driverID = ZLuaDeviceDriverDefinition::ZgetLuaDriverIDFromFileName(fileName);
    return ZDefinitionLibraryManager::C_Singleton.luaDriverLibrary.zinstallDocument(driverFile, driverID, fileName);
}

bool ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverData(const juce::MemoryBlock& data, juce::uint32 driverID,
                                                                const juce::String& fileName)
{
    ZLuaDriverFile driverFile;
    bool result = false;
    if (!reportRead(driverFile.ZreadData(data.getData(), data.getSize()), driverFile, fileName, result))
        return result;
    return ZDefinitionLibraryManager::C_Singleton.luaDriverLibrary.zinstallDocument(driverFile, driverID, fileName);
}
