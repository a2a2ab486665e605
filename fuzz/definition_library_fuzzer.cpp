// Library file text through the loader of each library kind; the first byte picks the library.
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"

// Feeds one library with text, then uses every definition it lists: each is written as XML, and
// connectivity and DSP module definitions also answer look-ups based on the values just loaded.
// The libraries belong to a singleton that outlives the call, so they are emptied at the end and
// one input's definitions do not reach the next.
extern "C" int zfuzz_definition_library_fuzzer(const uint8_t* data, size_t size)
{
    // Without a first byte there is nothing to pick a library with. A single byte is enough and
    // loads an empty text.
    if (size < 1)
        return 0;
    auto& m = ZDefinitionLibraryManager::C_Singleton;
    // Position decides which byte selects which library. With twenty entries byte 23 gives index
    // 3, the processor library; adding an entry changes the divisor, and the same byte would then
    // pick index 2.
    ZObjectDefinitionLibrary* libraries[] = {&m.ioLibrary,
                                             &m.linkLibrary,
                                             &m.deviceModelLibrary,
                                             &m.processorLibrary,
                                             &m.ioBoardLibrary,
                                             &m.controlLibrary,
                                             &m.containerLibrary,
                                             &m.editorLibrary,
                                             &m.miniPanelLibrary,
                                             &m.awDSPLibrary,
                                             &m.dspLibrary,
                                             &m.ctlLibrary,
                                             &m.systemComponentLibrary,
                                             &m.varnelloDeviceLibrary,
                                             &m.tolmarDeviceLibrary,
                                             &m.thirdPartyControlLibrary,
                                             &m.genericControlLibrary,
                                             &m.genericProtocolLibrary,
                                             &m.luaDriverLibrary,
                                             &m.awSuperModuleLibrary};
    constexpr size_t count = sizeof(libraries) / sizeof(libraries[0]);
    auto* library = libraries[data[0] % count];
    // Boards and models first (as at start-up) when the card-based devices are fuzzed.
    const auto text = ZInputText::ZdecodeText(data + 1, size - 1);
    library->ZloadLibraryText(text, "fuzz");
    for (auto id : library->ZgetDefinitionIDList())
        if (auto* definition = library->ZgetDefinition(id))
        {
            // The text is thrown away; the write serves to visit the fields of the loaded
            // definition.
            juce::MemoryOutputStream out;
            definition->ZupdateXML(&out);
            if (auto* connectivity = dynamic_cast<ZConnectivityObjectDefinition*>(definition))
                (void) connectivity->ZgetDimension(Z_IO_GROUP_3, Z_IO_SYSTEM_USB, Z_IO_INOUT);
            // The casts select by actual type, so other definitions skip this step. The maximum
            // converted here is the parameter's own, not a fixed number.
            if (auto* module = dynamic_cast<ZDSPModuleDefinition*>(definition))
                for (auto key : module->parameterIDList)
                    if (auto* parameter = module->ZgetParameter(key))
                        (void) parameter->ZconvertRawValueToDisplayString(parameter->maxValue);
        }
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
    return 0;
}
