/*
 * Fills the fields that device definitions share from an element's attributes and resolves a boot
 * ID to its device model. The two steps are independent: one copies attribute values, the other
 * asks the library manager and stores a pointer that this class does not own.
 */
#include "definitions/ZDeviceDefinitionFields.h"

#include "definitions/ZDefinitionLibraryManager.h"

#include "core/ZLogger.h"

const juce::String ZDeviceDefinitionFields::C_noProcessorString{"NO_PROCESSOR"};

void ZDeviceDefinitionFields::zreadCommonAttributes(const ZDefinitionAttributes& a)
{
    // The choice rests on Zhas alone; the text itself is not tested for being empty.
    processorName = a.Zhas("PROCESSOR") ? a.Ztext("PROCESSOR") : C_noProcessorString;
    childName = a.Ztext("CHILD");
    // Counts and channel limits must lie within 0 to 65535: the cast keeps the low 16 bits, so
    // 65537 would be stored as 1.
    numIn = (juce::uint16) a.Znumber("NUM_IN");
    numOut = (juce::uint16) a.Znumber("NUM_OUT");
    numNetIn = (juce::uint16) a.Znumber("NUM_NET_IN");
    numNetOut = (juce::uint16) a.Znumber("NUM_NET_OUT");
    numLogIn = (juce::uint16) a.Znumber("NUM_LOG_IN");
    numLogOut = (juce::uint16) a.Znumber("NUM_LOG_OUT");
    maxHWChannel = (juce::uint16) a.Znumber("MAX_HW_CHNL");
    hwPanelName = a.Ztext("HW_PANEL_NAME");
    maxSysChannel = (juce::uint16) a.Znumber("MAX_SYS_CHNL");
    sysPanelName = a.Ztext("SYS_PANEL_NAME");
    maxCPUChannel = (juce::uint16) a.Znumber("MAX_CPU_CHNL");
    cpuPanelName = a.Ztext("CPU_PANEL_NAME");
    checkSchematic = a.Zflag("CHECK_SCHEMATIC");
    checkMini = a.Zflag("CHECK_MINI");
    checkTouch = a.Zflag("CHECK_TOUCH");
    checkClock = a.Zflag("CHECK_CLOCK");
    needInit = a.Zflag("NEED_INIT");
    fixedArchitecture = a.Zflag("FIXED_ARCHI");
    fixedModules = a.Zflag("FIXED_MODS");
    deviceChildDragType = a.Ztext("DEVICE_CHILD_DRAG_TYPE");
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
    dspDeviceType = a.Znumber("DSP_D_TYPE");
}

void ZDeviceDefinitionFields::zfindDeviceModel(juce::uint16 bootID, juce::uint32 definitionID, const char* owner)
{
    // Cleared before the early return, so boot ID 0 also drops a model found by an earlier call.
    deviceModelDefinition = nullptr;
    if (bootID == 0)
        return;
    deviceModelDefinition = ZDefinitionLibraryManager::ZgetDeviceModelDefinition(bootID);
    // An unknown boot ID does not fail the load: this function returns nothing, so users of
    // deviceModelDefinition have to test it for null.
    if (deviceModelDefinition == nullptr)
        ZLogger::Zlog(ZLOG_WARNING, juce::String(owner) + "->ZloadXML: cannot locate BootID for device= " +
                                        juce::String(definitionID) + " ID=" + juce::String((unsigned int) bootID));
}
