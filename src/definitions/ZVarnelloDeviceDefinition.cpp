#include "definitions/ZVarnelloDeviceDefinition.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZTolmarDeviceDefinition.h"

#include "core/ZLogger.h"

const juce::String ZVarnelloDeviceDefinition::C_noProcessorString { "NO_PROCESSOR" };

ZorvanCompileType ZVarnelloDeviceDefinition::ZgetCompileType(const juce::String& text)
{
    static const char* const names[] = { "VARNELLO_DSP", "VARNELLO_TOUCH", "VARNELLO_MINI", "VARNELLO_PC",
                                         "VARNELLO_SITE_MANAGER", "TOLMAR_CONTROL", "TOLMAR_DSP" };
    for (int i = 0; i < 7; ++i)
        if (text == names[i])
            return (ZorvanCompileType) (i + 1);
    return Z_COMPILE_NONE;
}

int ZVarnelloDeviceDefinition::zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a)
{
    const int id = ZConnectivityObjectDefinition::zloadDefinition(element, a);
    if (id == 0)
        return 0;
    processorName = a.Zhas("PROCESSOR") ? a.Ztext("PROCESSOR") : C_noProcessorString;
    physicalModel = a.Ztext("PHYSICAL_MODEL");
    bootID = (juce::uint16) a.Zhex("BOOT_ID");
    childName = a.Ztext("CHILD");
    numIn = (juce::uint16) a.Znumber("NUM_IN");
    numOut = (juce::uint16) a.Znumber("NUM_OUT");
    numNetIn = (juce::uint16) a.Znumber("NUM_NET_IN");
    numNetOut = (juce::uint16) a.Znumber("NUM_NET_OUT");
    numLogIn = (juce::uint16) a.Znumber("NUM_LOG_IN");
    numLogOut = (juce::uint16) a.Znumber("NUM_LOG_OUT");
    maxMIPS = a.Znumber("MAX_MIPS");
    maxDataMemory = a.Znumber("MAX_DM");
    maxProgramMemory = a.Znumber("MAX_PM");
    maxExternalMemory = a.Znumber("MAX_EM");
    maxIO = (juce::uint16) a.Znumber("MAX_IO");
    maxNetworkIO = (juce::uint16) a.Znumber("MAX_NETWORK_IO");
    maxReservedIO = (juce::uint16) a.Znumber("MAX_RESERVED_IO");
    maxLogicIO = (juce::uint16) a.Znumber("MAX_LOGIC_IO");
    hwModuleID = (juce::uint16) a.Znumber("HW_MOD_ID");
    maxHWChannel = (juce::uint16) a.Znumber("MAX_HW_CHNL");
    hwModuleDefinition = (juce::uint16) a.Znumber("HW_MOD_DEF");
    hwPanelName = a.Ztext("HW_PANEL_NAME");
    sysModuleID = (juce::uint16) a.Znumber("SYS_MOD_ID");
    maxSysChannel = (juce::uint16) a.Znumber("MAX_SYS_CHNL");
    sysModuleDefinition = (juce::uint16) a.Znumber("SYS_MOD_DEF");
    sysPanelName = a.Ztext("SYS_PANEL_NAME");
    cpuModuleID = (juce::uint16) a.Znumber("CPU_MOD_ID");
    maxCPUChannel = (juce::uint16) a.Znumber("MAX_CPU_CHNL");
    cpuModuleDefinition = (juce::uint16) a.Znumber("CPU_MOD_DEF");
    cpuPanelName = a.Ztext("CPU_PANEL_NAME");
    checkSchematic = a.Zflag("CHECK_SCHEMATIC");
    checkMini = a.Zflag("CHECK_MINI");
    checkTouch = a.Zflag("CHECK_TOUCH");
    checkClock = a.Zflag("CHECK_CLOCK");
    needInit = a.Zflag("NEED_INIT");
    dante = a.Zflag("DANTE");
    fixedArchitecture = a.Zflag("FIXED_ARCHI");
    fixedModules = a.Zflag("FIXED_MODS");
    deviceChildDragType = a.Ztext("DEVICE_CHILD_DRAG_TYPE");
    baseName = a.Ztext("BASE_NAME");
    hideMIPS = a.Zflag("HIDE_MIPS");
    clearData = a.Zflag("CLEAR_DATA");
    exportDesign = a.Zflag("EXPORT_DSG");
    importDesign = a.Zflag("IMPORT_DSG");
    flash = a.Zflag("FLASH");
    mute = a.Zflag("MUTE");
    fwUpgrade = a.Zflag("FWUPGRADE");
    fpFWUpgrade = a.Zflag("FPFWUPGRADE");
    ioFWUpgrade = a.Zflag("IOFWUPGRADE");
    setNetwork = a.Zflag("SET_NET");
    netTest = a.Zflag("NET_TEST");
    setName = a.Zflag("SET_NAME");
    setPassword = a.Zflag("SET_PASS");
    remoteReset = a.Zflag("REMOTE_RST");
    tolmarControl = a.Zflag("TOLMAR_CTL");
    firmwareType = ZTolmarDeviceDefinition::ZgetFirmwareType(a.Ztext("FWTYPE"));
    configMapping = a.Zflag("CONF_MAP");
    controlMapping = a.Zflag("CTL_MAP");
    controlDriverType = a.Znumber("CTL_DRIVER_TYPE");
    controlProtocolID = a.Znumber("CTL_PCOL", (int) ZDefinitionIDs::C_noID);
    dspDeviceType = a.Znumber("DSP_D_TYPE");

    deviceModelDefinition = nullptr;
    if (bootID != 0)
    {
        deviceModelDefinition = ZDefinitionLibraryManager::ZgetDeviceModelDefinition(bootID);
        if (deviceModelDefinition == nullptr)
            ZLogger::Zlog(ZLOG_WARNING, "ZVarnelloDeviceDefinition->ZloadXML: cannot locate BootID for device= "
                                            + juce::String(definitionID) + " ID=" + juce::String((unsigned int) bootID));
    }
    compileType = ZgetCompileType(a.Ztext("COMPILE_TYPE"));
    return id;
}
