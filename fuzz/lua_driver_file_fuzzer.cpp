// Lua driver files (both installers) and the official driver list; the first byte picks which.
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"

extern "C" int zfuzz_lua_driver_file_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if ((data[0] & 1) == 0)
    {
        const juce::MemoryBlock bytes(data + 1, size - 1);
        ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverData(bytes, 4500001, "Lua_4500001.xml");
        ZTolmarDeviceDefinitionLibrary::ZreInstallLuaDriverDeviceData(bytes, 4500001, "Lua_4500001.xml");
        // A second install updates in place.
        ZLuaDeviceDriverDefinitionLibrary::ZreInstallLuaDriverData(bytes, 4500001, "Lua_4500001.xml");
    }
    else if (auto root = ZInputText::ZparseXMLBytes(data + 1, size - 1))
    {
        ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromXML(*root);
        ZDefinitionLibraryManager::ZreloadDeviceAndDriverFromXML(*root);
    }
    auto& drivers = ZDefinitionLibraryManager::C_Singleton.luaDriverLibrary;
    for (auto id : drivers.ZgetDefinitionIDList())
        if (auto* driver = dynamic_cast<ZLuaDeviceDriverDefinition*>(drivers.ZgetDefinition(id)))
        {
            juce::MemoryOutputStream out;
            driver->ZupdateXML(&out);
            (void) ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature(driver->signature);
        }
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
    return 0;
}
