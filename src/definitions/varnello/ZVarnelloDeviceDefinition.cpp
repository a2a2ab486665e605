/*
 * Turns the attributes of one XML element into a filled device record. The base class loads the
 * element first and supplies the ID; the record's own fields follow, then the device model lookup
 * and the compile type. The firmware type goes through the Tolmar class's converter, so FWTYPE
 * texts mean the same for both device lines.
 */
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"

ZorvanCompileType ZVarnelloDeviceDefinition::ZgetCompileType(const juce::String& text)
{
    // The order is the mapping: a name's index plus one is its ZorvanCompileType value, so
    // "VARNELLO_MINI" at index 2 gives 3. A further name needs the loop bound of 7 raised and the
    // enum kept in step; an unlisted text gives Z_COMPILE_NONE.
    static const char* const names[] = {"VARNELLO_DSP",          "VARNELLO_TOUCH", "VARNELLO_MINI", "VARNELLO_PC",
                                        "VARNELLO_SITE_MANAGER", "TOLMAR_CONTROL", "TOLMAR_DSP"};
    for (int i = 0; i < 7; ++i)
        if (text == names[i])
            return (ZorvanCompileType) (i + 1);
    return Z_COMPILE_NONE;
}

int ZVarnelloDeviceDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZConnectivityObjectDefinition::zloadDefinition(element, a);
    // On 0 the fields of this class keep their initial values.
    if (id == 0)
        return 0;
    zreadCommonAttributes(a);
    physicalModel = a.Ztext("PHYSICAL_MODEL");
    bootID = (juce::uint16) a.Zhex("BOOT_ID");
    maxMIPS = a.Znumber("MAX_MIPS");
    maxDataMemory = a.Znumber("MAX_DM");
    maxProgramMemory = a.Znumber("MAX_PM");
    maxExternalMemory = a.Znumber("MAX_EM");
    maxIO = (juce::uint16) a.Znumber("MAX_IO");
    maxNetworkIO = (juce::uint16) a.Znumber("MAX_NETWORK_IO");
    maxReservedIO = (juce::uint16) a.Znumber("MAX_RESERVED_IO");
    maxLogicIO = (juce::uint16) a.Znumber("MAX_LOGIC_IO");
    hwModuleID = (juce::uint16) a.Znumber("HW_MOD_ID");
    hwModuleDefinition = (juce::uint16) a.Znumber("HW_MOD_DEF");
    sysModuleID = (juce::uint16) a.Znumber("SYS_MOD_ID");
    sysModuleDefinition = (juce::uint16) a.Znumber("SYS_MOD_DEF");
    cpuModuleID = (juce::uint16) a.Znumber("CPU_MOD_ID");
    cpuModuleDefinition = (juce::uint16) a.Znumber("CPU_MOD_DEF");
    dante = a.Zflag("DANTE");
    baseName = a.Ztext("BASE_NAME");
    firmwareType = ZTolmarDeviceDefinition::ZgetFirmwareType(a.Ztext("FWTYPE"));
    configMapping = a.Zflag("CONF_MAP");
    controlMapping = a.Zflag("CTL_MAP");
    controlDriverType = a.Znumber("CTL_DRIVER_TYPE");
    controlProtocolID = a.Znumber("CTL_PCOL", (int) ZDefinitionIDs::C_noID);

    // Takes bootID, so BOOT_ID has to be read before this call.
    zfindDeviceModel(bootID, definitionID, "ZVarnelloDeviceDefinition");
    compileType = ZgetCompileType(a.Ztext("COMPILE_TYPE"));
    return id;
}

std::unique_ptr<ZObjectDefinitionLibrary> ZDefinitionFamilies::ZmakeVarnelloDeviceLibrary()
{
    return std::make_unique<ZVarnelloDeviceDefinitionLibrary>();
}
