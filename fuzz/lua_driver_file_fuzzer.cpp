// Lua driver files (both installers), the official driver list with the rows the driver library
// lists from it, and the driver document; the first byte picks which (0, 1 or 2 modulo 3).
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "model/containers/ZLuaDriverImport.h"

#include <cstdlib>

namespace
{
// The document read from a file's LIBRARY, or null when it does not load.
std::unique_ptr<ZLuaDriverContainer> zloadDriverDocument(const juce::XmlElement& root)
{
    for (auto* library : root.getChildIterator())
        if (library->getTagName().equalsIgnoreCase("LIBRARY"))
        {
            auto document = std::make_unique<ZLuaDriverContainer>();
            document->ZobjectInitialize();
            if (document->ZloadXML(library))
                return document;
            return nullptr;
        }
    return nullptr;
}

juce::String zsaveDriverDocument(ZLuaDriverContainer& document)
{
    juce::MemoryOutputStream out;
    if (!document.ZwriteDriverFile(&out))
        std::abort(); // writing to memory does not fail
    return out.toUTF8();
}

// What was read must save, read again from the saved text and save the same text.
void zdriverDocumentRoundTrip(const uint8_t* data, size_t size)
{
    auto root = ZInputText::ZparseXMLBytes(data, size);
    if (root == nullptr)
        return;
    auto first = zloadDriverDocument(*root);
    if (first == nullptr)
        return;
    const juce::String saved = zsaveDriverDocument(*first);
    auto again = ZInputText::ZparseXMLText(saved);
    auto second = again != nullptr ? zloadDriverDocument(*again) : nullptr;
    if (second == nullptr)
        std::abort();
    if (zsaveDriverDocument(*second) != saved)
        std::abort();
}
} // namespace

extern "C" int zfuzz_lua_driver_file_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int kind = data[0] % 3;
    if (kind == 2)
    {
        zdriverDocumentRoundTrip(data + 1, size - 1);
        return 0;
    }
    if (kind == 0)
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
        // The library dialog's rows: ascending, each a driver not removed.
        const auto listed = ZLuaDriverImport::ZgetListedDriverIDs();
        for (int i = 0; i < listed.size(); ++i)
        {
            auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition(listed[i]);
            if (driver == nullptr || driver->removed || (i > 0 && listed[i - 1] >= listed[i]))
                std::abort();
            (void) ZLuaDriverImport::ZisSecureDownloadAddress(driver->downloadURL);
        }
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
