// A file chosen for import into the Lua driver library: header check, the driver document, the
// signature look-up, the save to the cache and the install, in a data folder of the run's own.
// An installed driver must be listed and have its cache file.
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "model/containers/ZLuaDriverImport.h"

#include <cstdlib>

namespace
{
const juce::File& zfolder()
{
    static const juce::File folder = []
    {
        auto f = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getNonexistentChildFile("zfuzz-lua-import", {}, false);
        f.createDirectory();
        return f;
    }();
    return folder;
}
} // namespace

extern "C" int zfuzz_lua_driver_import_fuzzer(const uint8_t* data, size_t size)
{
    auto& settings = ZSystemSetting::C_Singleton;
    settings.dataFolder = zfolder().getFullPathName();
    const juce::File input = zfolder().getChildFile("input.xml");
    if (!input.replaceWithData(data, size))
        return 0;
    const auto result = ZLuaDriverImport::ZimportDriverFile(input);
    if (result.status == ZLuaDriverImportResult::Z_IMPORT_INSTALLED)
    {
        const juce::File cached(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName(result.driverID));
        if (!cached.existsAsFile() || !ZDefinitionIDs::ZisCustomLuaDriverID(result.driverID) ||
            !ZLuaDriverImport::ZgetListedDriverIDs().contains(result.driverID))
            std::abort();
    }
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
    ZLuaDeviceDriverDefinition::C_maxCustomDriverID = ZDefinitionIDs::C_firstCustomLuaDriverID;
    settings.installedLuaDriverIDs.clear();
    juce::File(ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedDirectory()).deleteRecursively();
    return 0;
}
