/*
 * Reads device model definitions and keeps an index from boot ID to definition beside the base
 * library's own storage. The index holds plain pointers to objects handed to the base library, so
 * an entry is made only after adoption succeeds and is dropped before the base class removes or
 * clears anything.
 */
#include "definitions/ZDeviceModelDefinition.h"

#include "core/ZLogger.h"

const juce::String ZDeviceModelDefinition::C_modelTypeNames[16] = {"T_1",  "T_2",  "T_3",  "T_4",  "T_5",  "T_6",
                                                                   "T_7",  "T_8",  "T_9",  "T_10", "T_11", "T_12",
                                                                   "T_13", "T_14", "T_15", "T_16"};

int ZDeviceModelDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZManufacturerDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    cpuFirmwareVersion = a.Ztext("CPU_FW");
    analogFirmwareVersion = a.Ztext("ANALOG_FW");
    panelFirmwareVersion = a.Ztext("PANEL_FW");
    bootID = (juce::uint16) a.Zhex("BOOT_ID");
    proxyID = a.Znumber("PROXY_ID");
    networkViewGUIID = a.Znumber("NV_GUI");
    // One pass over the attributes: T_n (1-16) and IO_BOARD_T_n (0-22).
    const juce::String* types[17] = {};
    for (int i = 0; i < a.Zsize(); ++i)
    {
        const auto& attributeName = a.ZnameAt(i);
        if (attributeName.startsWith("T_"))
        {
            // The number starts after the two characters of the prefix, so T_3 fills types[3];
            // slot 0 stays unused.
            const int n = ZDefinitionText::ZparsePlainIndex(attributeName, 2, attributeName.length());
            if (n >= 1 && n <= 16)
                types[n] = &a.ZvalueAt(i);
        }
        else if (attributeName.startsWith("IO_BOARD_T_"))
        {
            const int n = ZDefinitionText::ZparsePlainIndex(attributeName, 11, attributeName.length());
            if (n >= 0 && n < C_numBoardTypes)
                boardTable[(size_t) n] = ZDefinitionText::ZparseDecimal(a.ZvalueAt(i));
        }
    }
    // Names are added in number order whatever the attribute order, and gaps close up: with only
    // T_1 and T_3 set, the text of T_3 lands at index 1.
    for (int n = 1; n <= 16; ++n)
        if (types[n] != nullptr && types[n]->isNotEmpty())
            modelTypeNames.add(*types[n]);
    return id;
}

// Returns false only when the element fails to load; a duplicate definition ID or boot ID still
// gives true.
bool ZDeviceModelDefinitionLibrary::zloadComponentDefinition(const juce::XmlElement* element)
{
    auto definition = std::make_unique<ZDeviceModelDefinition>();
    if (definition->ZloadXML(element) == 0)
    {
        zlogInvalidDefinition("ZDeviceModelDefinitionLibrary");
        return false;
    }
    // Taken before the move, which leaves definition empty; use it only once the library has
    // accepted the object.
    auto* raw = definition.get();
    if (!zadoptDefinition(std::move(definition)))
        return true; // refused as a duplicate ID: no boot-ID entry either
    // The first model with a boot ID keeps it. A later one stays in the library but cannot be
    // found by boot ID.
    if (bootIDIndex.count(raw->bootID) != 0)
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDeviceModelDefinitionLibrary::zloadComponentDefinition: try to add in duplicate boot ID=" +
                          juce::String((unsigned int) raw->bootID));
    else
        bootIDIndex[raw->bootID] = raw;
    return true;
}

void ZDeviceModelDefinitionLibrary::ZcleanupLibraries()
{
    bootIDIndex.clear();
    ZObjectDefinitionLibrary::ZcleanupLibraries();
}

void ZDeviceModelDefinitionLibrary::zremoveDefinition(ZObjectDefinition* definition)
{
    // Searches by pointer, not by boot ID: removing a model that was refused an entry must not
    // erase the entry of the model holding that boot ID.
    for (auto it = bootIDIndex.begin(); it != bootIDIndex.end();)
        it = (it->second == definition) ? bootIDIndex.erase(it) : std::next(it);
    ZObjectDefinitionLibrary::zremoveDefinition(definition);
}

ZDeviceModelDefinition* ZDeviceModelDefinitionLibrary::ZgetDefinitionByBootID(juce::uint16 bootID) const
{
    auto it = bootIDIndex.find(bootID);
    return it == bootIDIndex.end() ? nullptr : it->second;
}
