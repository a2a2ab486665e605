// Project compile: every device into its images, the scheduler and control-logic files
// into the application data folder, and which devices need loading.
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "model/containers/ZControlSchematicContainer.h"
#include "model/project/ZProjectContainer.h"
#include "core/ZSafeFile.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/devices/ZTolmarControlDevice.h"
#include "model/devices/ZTolmarDSPDevice.h"
#include "model/modules/ZCompileBufferPoolScope.h"

namespace
{
const char* const C_schedulerFileName = "systemScheduler.conf";
const char* const C_controlSchematicFileName = "ProjectControlSchematic.xml";
const char* const C_controlLog = "ZControlSchematicContainer::ZsaveControlSchematicXML: ";
} // namespace

bool ZProjectContainer::zpreCompileControlSchematic(juce::Array<ZBaseObject*>& modules, juce::uint16& levels,
                                                    juce::uint16& audio, juce::uint16& logic, juce::uint16& maxBuffer,
                                                    ZorvanResultStatus& status, juce::String& message)
{
    if (controlSchematic == nullptr)
        return true;
    ZCompileBufferPoolScope pools(std::make_unique<ZUniqueTolmarAudioIOBufferID>(),
                                  std::make_unique<ZUniqueTolmarLogicIOBufferID>());
    if (!pools.ZcheckInstalled(status, message))
        return false;
    return controlSchematic->zpreCompileSchematic(modules, levels, audio, logic, maxBuffer, status, message);
}

bool ZProjectContainer::zcompileProject(juce::Array<ZBaseDevice*>& devices, juce::StringArray& names,
                                        juce::Array<bool>& mapped, juce::StringArray& physicalNames,
                                        juce::Array<bool>& online, juce::Array<bool>& loadChoice,
                                        juce::Array<ZorvanDSPNetlistModifiedType>& verdicts,
                                        juce::Array<bool>& loadNeeded, juce::Array<bool>& backupUpload,
                                        juce::String& backupMessage, bool& backupOk, juce::String& message,
                                        ZorvanResultStatus& status)
{
    const juce::String folderPath = ZSystemSetting::C_Singleton.dataFolder;
    if (!juce::File::isAbsolutePath(folderPath) || !juce::File(folderPath).isDirectory())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectContainer::zcompileProject: Application data folder not available");
        return false;
    }
    const juce::File dataFolder(folderPath);
    const juce::File controlFile = dataFolder.getChildFile(C_controlSchematicFileName);
    const juce::File schedulerFile = dataFolder.getChildFile(C_schedulerFileName);

    ZDeviceIDMap deviceMap, dspMap;
    ZDeviceGenericParameterMap parameterMap;
    ZDeviceDSPTypeMap typeMap;
    zbuildDeviceMaps(deviceMap, dspMap, parameterMap, typeMap);

    // Two passes in child order: the Tolmar control devices, then every other device.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (auto* child : children)
        {
            auto* device = dynamic_cast<ZBaseDevice*>(child);
            if (device == nullptr || (dynamic_cast<ZTolmarControlDevice*>(child) != nullptr) != (pass == 0))
                continue;
            bool isMapped = false, isOnline = false;
            juce::String physicalName;
            ZorvanDSPNetlistModifiedType verdict = ZORVAN_NETLIST_NOT_JUDGED;
            if (!device->ZcompileDevice(deviceMap, dspMap, parameterMap, typeMap, isMapped, physicalName, isOnline,
                                        verdict, message, status))
                return false;
            devices.add(device);
            auto* tolmar = dynamic_cast<ZTolmarBaseDevice*>(child);
            names.add(tolmar != nullptr ? tolmar->name : juce::String());
            mapped.add(isMapped);
            physicalNames.add(physicalName);
            online.add(isOnline);
            loadChoice.add(isMapped);
            verdicts.add(verdict);
            loadNeeded.add(verdict != ZORVAN_NETLIST_UNCHANGED);
            backupUpload.add(false);
        }
    }

    // The project always has a scheduler; its file is written even when it has no entries.
    if (scheduler == nullptr || !scheduler->ZcompileScheduler(schedulerFile))
        return false;
    const juce::String schedulerDigest = ZUtility::ZgenerateFileHashCode(schedulerFile);

    juce::String controlDigest;
    if (controlSchematic != nullptr)
    {
        juce::Array<ZBaseObject*> modules;
        juce::uint16 levels = 0, audio = 0, logic = 0, maxBuffer = 0;
        if (!zpreCompileControlSchematic(modules, levels, audio, logic, maxBuffer, status, message))
            return false;
        controlSchematic->maxIOBuffer = maxBuffer;

        const bool written = ZSafeFile::ZwriteLogged(
            controlFile, C_controlLog, false,
            [this](juce::OutputStream& stream)
            {
                if (!ZXMLUtility::ZwriteXMLHeader(&stream, ZORVAN_XML_SCHEMATIC))
                {
                    ZLogger::Zlog(ZLOG_ERROR, juce::String(C_controlLog) + "Error writing header");
                    return false;
                }
                if (!controlSchematic->ZupdateXML(&stream, true, false, false))
                {
                    ZLogger::Zlog(ZLOG_ERROR, juce::String(C_controlLog) + "Error writing schematic XML");
                    return false;
                }
                if (!ZXMLUtility::ZwriteXMLFooter(&stream))
                {
                    ZLogger::Zlog(ZLOG_ERROR, juce::String(C_controlLog) + "Error writing footer");
                    return false;
                }
                return true;
            });
        if (!written)
            return false;
        controlSchematic->ZpropagateChildModifiedState(false);
        controlDigest = ZUtility::ZgenerateFileHashCode(controlFile);
    }

    backupOk = ZcheckProjectBackupFileSizeLimit(backupMessage);

    for (int i = 0; i < devices.size(); ++i)
    {
        auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(devices.getUnchecked(i));
        if (dsp == nullptr)
            continue;
        bool schedulerOn = false, controllerOn = false;
        juce::String reportedSchedulerDigest, reportedControllerDigest;
        if (!loadNeeded[i] && dsp->mappedPhysicalDeviceID != 0 &&
            dsp->ZgetProcessorOptionRecord(schedulerOn, reportedSchedulerDigest, controllerOn,
                                           reportedControllerDigest))
        {
            if (dsp->scheduleOption != schedulerOn ||
                (schedulerOn && dsp->scheduleOption && schedulerDigest != reportedSchedulerDigest))
                loadNeeded.set(i, true);
            else if (dsp->controllerOption != controllerOn ||
                     (controllerOn && dsp->controllerOption && controlDigest != reportedControllerDigest))
                loadNeeded.set(i, true);
        }
        if (backupOk && dsp->scheduleOption)
            backupUpload.set(i, true);
    }
    return true;
}
