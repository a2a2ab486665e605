// A custom generic protocol file: loaded into the protocol library, then written back as an export file.
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"

extern "C" int zfuzz_custom_protocol_fuzzer(const uint8_t* data, size_t size)
{
    // The library belongs to a static singleton and outlives this call, so the cleanup at the end
    // keeps one input's definitions from reaching the next.
    auto& library = ZDefinitionLibraryManager::C_Singleton.genericProtocolLibrary;
    library.ZloadLibraryText(ZInputText::ZdecodeText(data, size), "CustomGenericProtocolConf.xml");
    juce::MemoryOutputStream out;
    ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(&out);
    for (auto id : library.ZgetDefinitionIDList())
        if (auto* protocol = dynamic_cast<ZGenericProtocolDefinition*>(library.ZgetDefinition(id)))
        {
            protocol->ZupdateXML(&out);
            ZGenericProtocolDefinition copy;
            // The copy lives for one turn of the loop, so cloning and destroying are both
            // exercised while the original is still in the library.
            protocol->ZcloneObject(&copy);
        }
    ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(&out);
    library.ZcleanupLibraries();
    return 0;
}
