/*
 * Takes a driver file through header check, loading into a temporary document, signature lookup,
 * renumbering, saving to the cache and installing by ID. Each stage returns early with its own
 * status, so a later one can rely on those before it. Listing the library's drivers and checking a
 * download address stand apart from that path.
 */
#include "model/containers/ZLuaDriverImport.h"

#include "core/ZLogger.h"
#include "core/ZXMLUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDriverFile.h"
#include "model/containers/ZLuaDriverContainer.h"

namespace
{
bool zisDriverFile(const juce::File& file)
{
    // The size limit is tested first, so an oversized file is refused before its header is looked
    // at.
    if (!file.existsAsFile() || file.getSize() > ZLuaDriverFile::C_maxDriverFileSize)
        return false;
    juce::String application, version;
    ZorvanOemID edition{};
    return ZXMLUtility::ZretrieverZorvanXMLType(file, application, version, edition) == ZORVAN_XML_LUA_DRIVER;
}

// The installed custom driver carrying the file's signature or the one its fields sign to.
juce::uint32 zsameSignature(const ZLuaDeviceDriverDefinition& driver)
{
    // The stored signature may be empty or differ from what the fields give, so both are tried. A
    // lookup result of 0 means no match and moves on to the next.
    for (const auto& signature : {driver.signature, ZLuaDriverContainer::ZcomputeSignature(driver)})
        if (signature.isNotEmpty())
            if (const auto id = ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature(signature))
                return id;
    return 0;
}
} // namespace

ZLuaDriverImportResult ZLuaDriverImport::ZimportDriverFile(const juce::File& file)
{
    ZLuaDriverImportResult result;
    if (!zisDriverFile(file))
        return result;
    auto document = std::make_unique<ZLuaDriverContainer>();
    document->ZobjectInitialize();
    document->ZsetContainerSize(500, 500);
    // A file that holds no loadable driver is refused like one of another kind.
    if (!document->ZloadDriverXML(file.getFullPathName()))
        return result;
    auto& driver = document->driverDefinition;
    if (const auto existing = zsameSignature(driver))
    {
        result.status = ZLuaDriverImportResult::Z_IMPORT_SAME_SIGNATURE;
        result.driverID = existing;
        return result;
    }
    const juce::uint32 id = ZLuaDeviceDriverDefinition::C_maxCustomDriverID + 1;
    // With a highest custom ID of 41 the driver becomes 42, whatever number the file carried. The
    // field is assigned directly, so the modified state is set by hand.
    if (driver.definitionID != id)
    {
        driver.definitionID = id;
        document->modified = true;
    }
    // The cache file's name comes from the number alone.
    const juce::File target(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(id));
    if (!target.getParentDirectory().createDirectory().wasOk() || !document->ZsaveDriverXML(target.getFullPathName()))
    {
        result.status = ZLuaDriverImportResult::Z_IMPORT_SAVE_FAILED;
        return result;
    }
    // Raised only once the cache file is written, so a failed save leaves the number free for the
    // next import.
    if (ZLuaDeviceDriverDefinition::C_maxCustomDriverID < id)
        ZLuaDeviceDriverDefinition::C_maxCustomDriverID = id;
    result.driverID = id;
    result.status = ZDefinitionLibraryManager::ZreInstallSpecificLuaDriverDefinition(id, result.errorText)
                        ? ZLuaDriverImportResult::Z_IMPORT_INSTALLED
                        : ZLuaDriverImportResult::Z_IMPORT_INSTALL_FAILED;
    return result;
}

juce::Array<juce::uint32> ZLuaDriverImport::ZgetListedDriverIDs()
{
    auto& drivers = ZDefinitionLibraryManager::C_Singleton.luaDriverLibrary;
    juce::Array<juce::uint32> ids;
    // The cast also drops IDs whose lookup gives null or another definition type.
    for (auto id : drivers.ZgetDefinitionIDList())
        if (auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(drivers.ZgetDefinition(id)))
            if (!driver->removed)
                ids.add(id);
    ids.sort();
    return ids;
}

bool ZLuaDriverImport::ZisSecureDownloadAddress(const juce::String& url)
{
    const juce::URL parsed(url.trim());
    return url.trim().startsWithIgnoreCase("https://") && parsed.getDomain().isNotEmpty();
}
