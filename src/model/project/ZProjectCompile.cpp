// Project compile: every device into its images, the scheduler and control-logic files
// into the application data folder, and which devices need loading.
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "ids/ZProtocolParameter.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/project/ZProjectContainer.h"
#include "core/ZSafeFile.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/devices/ZBaseDevice.h"
#include "model/modules/ZCompileBufferPoolScope.h"

namespace
{
const char* const C_schedulerFileName = "systemScheduler.conf";
const char* const C_controlSchematicFileName = "ProjectControlSchematic.xml";
const char* const C_controlLog = "ZControlSchematicContainer::ZsaveControlSchematicXML: ";
} // namespace

// Works out the block sequence, block count and largest buffer ID without writing a file; both
// compiling and saving call it. Having no schematic counts as success and leaves the outputs
// untouched, so callers start them at empty and 0.
bool ZProjectContainer::zpreCompileControlSchematic(juce::Array<ZCTLCompilableComponent*>& sequence,
                                                    juce::uint16& blockCount, juce::uint16& largestID,
                                                    ZorvanResultStatus& status, juce::String& message)
{
    if (controlSchematic == nullptr)
        return true;
    // This local has to live until the schematic's pre-compile returns, because it keeps the
    // buffer ID pools installed for that time.
    ZCompileBufferPoolScope pools(ZmakePoolOnlyAudioIOBufferIDs(0, 1, 2), ZmakePoolOnlyLogicIOBufferIDs(0, 1, 2));
    if (!pools.ZcheckInstalled(status, message))
        return false;
    return controlSchematic->zpreCompileSchematic(sequence, blockCount, largestID, status, message);
}

void ZProjectContainer::zbindControlLogicIO(const juce::Array<ZCTLCompilableComponent*>& sequence,
                                            const ZDeviceIDMap& deviceMap,
                                            const ZDeviceGenericParameterMap& parameterMap)
{
    for (auto* block : sequence)
    {
        auto* io = dynamic_cast<ZCTLIOModuleComponent*>(block);
        if (io == nullptr || io->binding == nullptr)
            continue;
        const juce::uint16 key = io->binding->ZgetDeviceProjectPermID();
        // Key 0 means that no project device is bound, so the block's binding is left as it
        // stands.
        if (key == 0)
            continue;
        const auto device = deviceMap.find(key);
        // A key that is not in the map resets the physical ID to 0, so no ID from an earlier
        // compile stays behind. With key 5 mapped to 1200 the block gets 1200; without an entry
        // for 5 it gets 0.
        io->binding->ZsetDevicePhysicalID(device != deviceMap.end() ? (juce::uint64) device->second : 0);
        if (auto* protocol = io->binding->ZgetProtocolParameter())
        {
            const auto settings = parameterMap.find(key);
            if (settings != parameterMap.end() && settings->second != nullptr)
                protocol->ZcopyDeviceAttributes(settings->second);
        }
    }
}

// Fills the device arrays in parallel, so index i means the same device in each of them. A false
// return can leave them filled up to the device that failed, and files written by earlier steps
// stay in place.
bool ZProjectContainer::zcompileProject(juce::Array<ZBaseDevice*>& devices, juce::StringArray& names,
                                        juce::Array<bool>& mapped, juce::StringArray& physicalNames,
                                        juce::Array<bool>& online, juce::Array<bool>& loadChoice,
                                        juce::Array<ZorvanDSPNetlistModifiedType>& verdicts,
                                        juce::Array<bool>& loadNeeded, juce::Array<bool>& backupUpload,
                                        juce::String& backupMessage, bool& backupOk, juce::String& message,
                                        ZorvanResultStatus& status)
{
    const juce::String folderPath = ZSystemSetting::C_Singleton.dataFolder;
    // An empty or relative setting is turned down before a juce::File is made from it, since that
    // class expects an absolute path.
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
    // The maps cover the whole project before the first device compiles, so a device can look up
    // one that is compiled after it.
    zbuildDeviceMaps(deviceMap, dspMap, parameterMap, typeMap);

    // Two passes in child order: the devices compiled first, then every other device.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (auto* child : children)
        {
            auto* device = dynamic_cast<ZBaseDevice*>(child);
            // Each device passes this test in one of the two passes. If only B of the children A,
            // B, C compiles first, the arrays hold B, A, C, so an array index is not a child
            // position.
            if (device == nullptr || device->ZcompilesFirst() != (pass == 0))
                continue;
            bool isMapped = false, isOnline = false;
            juce::String physicalName;
            // A device that leaves the verdict as not judged is listed as needing a load, because
            // only the unchanged verdict clears that flag.
            ZorvanDSPNetlistModifiedType verdict = ZORVAN_NETLIST_NOT_JUDGED;
            if (!device->ZcompileDevice(deviceMap, dspMap, parameterMap, typeMap, isMapped, physicalName, isOnline,
                                        verdict, message, status))
                return false;
            devices.add(device);
            names.add(device->ZgetLoadListName());
            mapped.add(isMapped);
            physicalNames.add(physicalName);
            online.add(isOnline);
            loadChoice.add(isMapped);
            verdicts.add(verdict);
            loadNeeded.add(verdict != ZORVAN_NETLIST_UNCHANGED);
            // Only a place holder that keeps the arrays the same length;
            // zmarkProcessorOptionChanges settles the value at the end.
            backupUpload.add(false);
        }
    }

    // The project always has a scheduler; its file is written even when it has no entries.
    if (scheduler == nullptr || !scheduler->ZcompileScheduler(schedulerFile))
        return false;
    // The digest is taken from the finished file, so it has to follow the write.
    const juce::String schedulerDigest = ZUtility::ZgenerateFileHashCode(schedulerFile);

    // Stays empty when there is no control schematic, and is handed to the devices like that.
    juce::String controlDigest;
    if (controlSchematic != nullptr)
    {
        juce::Array<ZCTLCompilableComponent*> sequence;
        juce::uint16 blockCount = 0, largestID = 0;
        if (!zpreCompileControlSchematic(sequence, blockCount, largestID, status, message))
            return false;
        // Physical IDs, sequence positions and point buffers all go into the blocks before the
        // schematic is written, so that the file is made from the current values.
        zbindControlLogicIO(sequence, deviceMap, parameterMap);
        // Sequence positions and the point buffer IDs into the blocks' tables.
        for (int i = 0; i < sequence.size(); ++i)
        {
            sequence.getUnchecked(i)->sequenceID = (juce::int16) i;
            sequence.getUnchecked(i)->ZcopyPointBuffersFromCompile();
        }
        controlSchematic->maxIOBuffer = largestID;
        controlSchematic->ZrebuildGenericProtocolIDs();

        const bool written =
            ZSafeFile::ZwriteLogged(controlFile, C_controlLog, false,
                                    [this](juce::OutputStream& stream) { return zwriteControlSchematicXML(stream); });
        if (!written)
            return false;
        // Reached only after a successful write; a failed one returns above and keeps the
        // schematic's modified marks.
        controlSchematic->ZpropagateChildModifiedState(false);
        controlDigest = ZUtility::ZgenerateFileHashCode(controlFile);
    }

    // A backup over the limit does not fail the compile. The result only goes into the judgement
    // of each device below.
    backupOk = ZcheckProjectBackupFileSizeLimit(backupMessage);

    zmarkProcessorOptionChanges(devices, loadNeeded, backupUpload, schedulerDigest, controlDigest, backupOk);
    return true;
}

// The control schematic as its file holds it: header, schematic, footer.
bool ZProjectContainer::zwriteControlSchematicXML(juce::OutputStream& stream)
{
    // Called only with a control schematic present, as the pointer is not tested here. Returning
    // false at any of the three parts reports the write as failed to ZSafeFile.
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
}

// A processor whose scheduler or controller option, or the file behind it, differs from what it
// reports needs a load; one with its scheduler on gets the project backup when it fits.
void ZProjectContainer::zmarkProcessorOptionChanges(const juce::Array<ZBaseDevice*>& devices,
                                                    juce::Array<bool>& loadNeeded, juce::Array<bool>& backupUpload,
                                                    const juce::String& schedulerDigest,
                                                    const juce::String& controlDigest, bool backupOk)
{
    for (int i = 0; i < devices.size(); ++i)
    {
        // juce::Array hands out copies from its index operator, so the flags are judged in locals
        // and stored back. They start from the compile's own result, which the device may then
        // alter.
        bool load = loadNeeded[i], backup = backupUpload[i];
        devices.getUnchecked(i)->ZjudgeProjectOptionLoad(schedulerDigest, controlDigest, backupOk, load, backup);
        loadNeeded.set(i, load);
        backupUpload.set(i, backup);
    }
}
