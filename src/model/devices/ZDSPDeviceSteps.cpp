#include "model/devices/ZDSPDeviceSteps.h"

#include "core/ZClassCast.h"
#include "core/ZDeviceFiles.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanNetlist.h"
#include "ids/ZDSPZorvanPreset.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectPreset.h"
#include "model/schematic/ZSchematicContainer.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZDeviceUpload.h"
#include "proxy/ZPhysicalDevice.h"
#include "texts/ZLiteral.h"

#include <vector>

const char* const ZDSPDeviceSteps::C_schematicFileName = "Schematic.xml";

juce::int64 ZDSPDeviceSteps::ZgetProcessorID(ZPhysicalDevice* physical)
{
    auto* proxy = physical != nullptr ? physical->ZgetDeviceProxy() : nullptr;
    return proxy != nullptr ? (juce::int64) proxy->ZgetDeviceID() : 0;
}

juce::String ZDSPDeviceSteps::ZnotMappedText(const juce::String& deviceName)
{
    return ZLiteral::ZgetLiteral(12) + deviceName + ZLiteral::ZgetLiteral(15) + "\n";
}

bool ZDSPDeviceSteps::ZhasSchematic(const juce::Array<ZBaseObject*>& children)
{
    for (auto* child : children)
        if (dynamic_cast<ZSchematicContainer*>(child) != nullptr)
            return true;
    return false;
}

bool ZDSPDeviceSteps::ZcompileSchematic(ZBaseDevice* device, const juce::Array<ZBaseObject*>& children,
                                        const juce::String& deviceName, ZPhysicalDevice* physical,
                                        ZDSPZorvanNetlist* netlist, ZDSPZorvanPreset* preset,
                                        ZDSPZorvanSchematic* schematicImage,
                                        ZDSPZorvan3rdPartyControlConfig* thirdParty, ZorvanResultStatus& status,
                                        juce::String& message, const char* logPrefix)
{
    ZSchematicContainer* schematic = nullptr;
    for (auto* child : children)
        if ((schematic = dynamic_cast<ZSchematicContainer*>(child)) != nullptr)
            break;
    if (schematic == nullptr)
    {
        message << ZLiteral::ZgetLiteral(69) << deviceName << "\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }

    if (!schematic->ZvalidateDSPModules(device, physical, message))
    {
        message = ZLiteral::ZgetLiteral(125) + "\"" + deviceName + "\"\n\n" + message + ZLiteral::ZgetLiteral(126);
        return false;
    }
    if (!schematic->ZcompileSchematic(device, netlist, preset, thirdParty, status, message))
        return false;

    // The schematic image is the schematic's own file, read back whole.
    const juce::File schematicFile =
        ZDeviceFiles::ZgetDeviceTemporaryFile((juce::uint64) ZgetProcessorID(physical), C_schematicFileName);
    if (schematicFile.existsAsFile())
        schematicFile.deleteFile();
    // Read back and removed at once: its sync to disk need not hold up the compile.
    if (!schematic->ZsaveSchematicXML(schematicFile, false, true))
    {
        schematicFile.deleteFile();
        message << ZLiteral::ZgetLiteral(70) << deviceName << "\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    if (!schematicFile.existsAsFile())
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      juce::String(logPrefix) + "Temp schematic file not found: " + schematicFile.getFullPathName());
        message << ZLiteral::ZgetLiteral(71) << "DSP0001\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    {
        juce::FileInputStream input(schematicFile);
        const juce::int64 length = input.openedOk() ? input.getTotalLength() : -1;
        bool read = length >= 0 && length <= 0xFFFFFFFFll;
        if (read)
        {
            unsigned char* buffer = schematicImage->ZcreateSchematicBuffer((juce::uint32) length);
            read = length == 0 || (buffer != nullptr && input.read(buffer, (int) length) == (int) length);
        }
        if (!read)
        {
            schematicFile.deleteFile();
            message << ZLiteral::ZgetLiteral(68) << deviceName << "\n";
            status = ZORVAN_RESULT_FAILED;
            return false;
        }
        schematicImage->ZgenerateHash();
    }
    schematicFile.deleteFile();
    return true;
}

void ZDSPDeviceSteps::ZfillPresetSlots(ZProjectContainer& project, ZDSPZorvanPreset& preset, int slotCount)
{
    // Each slot's preset: the first of the list with its ID, found in one pass over the list.
    std::vector<ZProjectPreset*> byID((size_t) juce::jmax(0, slotCount), nullptr);
    if (project.presetList != nullptr)
        for (auto* child : project.presetList->children)
            if (auto* candidate = ZcastByClass<ZProjectPreset>(child);
                candidate != nullptr && candidate->presetID < byID.size() && byID[candidate->presetID] == nullptr)
                byID[candidate->presetID] = candidate;
    for (int id = 0; id < slotCount; ++id)
    {
        const juce::String presetName =
            project.presetList != nullptr ? project.presetList->ZgetPresetTableName(id) : juce::String();
        ZProjectPreset* match = presetName.isNotEmpty() ? byID[(size_t) id] : nullptr;
        if (match != nullptr)
            preset.ZenablePreset((juce::uint16) id, presetName, match->noMute);
        else
            preset.ZclearPreset((juce::uint16) id);
    }
}

bool ZDSPDeviceSteps::ZhandOverToProxy(ZPhysicalDevice& physical, ZDeviceProxy* proxy, ZProxyCommandType command,
                                       ZProxyValues values, const juce::String& deviceName,
                                       juce::Array<ZPhysicalDevice*>& pushed, juce::String& message, int refusedLiteral)
{
    // The images travel as counted references: the proxy's worker keeps them alive.
    return ZhandOverToProxy(
        physical, proxy,
        [&] { return proxy->ZprocessRemoteCommandValues(Z_PROXY_MODE_POOLED, command, std::move(values)); }, deviceName,
        pushed, message, refusedLiteral);
}

bool ZDSPDeviceSteps::ZhandOverToProxy(ZPhysicalDevice& physical, ZDeviceProxy* proxy,
                                       const std::function<bool()>& queue, const juce::String& deviceName,
                                       juce::Array<ZPhysicalDevice*>& pushed, juce::String& message, int refusedLiteral)
{
    pushed.add(&physical);
    const bool accepted = proxy != nullptr && ZDeviceUpload::ZhandOver(*proxy, &physical, queue);
    if (!accepted)
        message << ZLiteral::ZgetLiteral(refusedLiteral) << deviceName << "\n";
    return accepted;
}
