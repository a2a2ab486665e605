// The Tolmar DSP device's push: completes the netlist with the network GPIO wiring and the
// project controller's protocols and drivers, hands the four images to the processor's
// proxy, marks the processor not ready, and gives up the images on every path.
#include "model/devices/ZTolmarDSPDevice.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "texts/ZLiteral.h"
#include "core/ZDeviceFiles.h"
#include "proxy/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "model/containers/ZControlSchematicContainer.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemIO.h"
#include "model/schematic/ZSchematicContainer.h"

namespace
{
const char* const c_genericProtocolFileName = "ControlGenericProtocol.xml";
} // namespace

bool ZTolmarDSPDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool fullLoad,
                                                    bool secondFlag, juce::String& message)
{
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        zreleaseCompiledImages();
        message << znotMappedText();
        return false;
    }

    // Network GPIO tables: the first 64 logic and the first 64 control input points.
    if (compiledNetlist != nullptr)
    {
        int logic = 0, control = 0;
        for (auto* point : inputPoints)
        {
            unsigned long long peer = 0;
            int channel = 0;
            if (auto* logicPoint = dynamic_cast<ZSystemNetworkLogicIO*>(point))
            {
                // A 65th logic point is neither stored nor taken for a control point.
                if (logic < ZDSPTolmarNetlist::C_networkTableEntries)
                {
                    logicPoint->ZgetConnectedNetworkGPIOInfo(peer, channel);
                    compiledNetlist->ZsetNetworkLogicConfig(logic++, peer, channel);
                }
            }
            else if (auto* controlPoint = dynamic_cast<ZSystemNetworkControlIO*>(point);
                     controlPoint != nullptr && control < ZDSPTolmarNetlist::C_networkTableEntries)
            {
                controlPoint->ZgetConnectedNetworkGPIOInfo(peer, channel);
                compiledNetlist->ZsetNetworkControlConfig(control++, peer, channel);
            }
        }
        for (; logic < ZDSPTolmarNetlist::C_networkTableEntries; ++logic)
            compiledNetlist->ZsetNetworkLogicConfig(logic, 0, 0);
        for (; control < ZDSPTolmarNetlist::C_networkTableEntries; ++control)
            compiledNetlist->ZsetNetworkControlConfig(control, 0, 0);
    }

    const juce::File protocolFile =
        ZDeviceFiles::ZgetDeviceTemporaryFile((juce::uint64) mappedPhysicalDeviceID, c_genericProtocolFileName);
    if (protocolFile.existsAsFile())
        protocolFile.deleteFile();

    auto* project = zgetProject();
    if (controllerOption && compiledNetlist != nullptr && project != nullptr && project->controlSchematic != nullptr)
        zpushControllerData(*project->controlSchematic, protocolFile);

    const juce::String projectPath = project != nullptr ? project->projectFilePath : juce::String();
    bool result = false;
    auto* processor = dynamic_cast<ZTolmarDSPPhysicalDevice*>(mappedPhysicalDevice);
    if (processor == nullptr)
        message << znotMappedText();
    else if (compiledNetlist == nullptr || compiledPreset == nullptr || compiledSchematic == nullptr ||
             compiled3rdPartyConfig == nullptr)
        message << ZLiteral::ZgetLiteral(68) << name << "\n";
    else if (!std::any_of(children.begin(), children.end(),
                          [](ZBaseObject* child) { return dynamic_cast<ZSchematicContainer*>(child) != nullptr; }))
        message << ZLiteral::ZgetLiteral(69) << name << "\n";
    else
    {
        pushed.add(processor);
        auto* proxy = processor->ZgetTolmarDSPDeviceProxy();
        // Not ready until the proxy reports the end of the load, set before the load is queued
        // so a worker that finishes first is not overwritten; the proxy's own change is
        // announced to its listeners ("b").
        const auto processorStatus = processor->ZgetReadyStatus();
        const auto proxyStatus = proxy != nullptr ? proxy->ZgetReadyStatus() : processorStatus;
        if (proxy != nullptr)
        {
            processor->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
            proxy->ZsetReadyStatus(Z_DEVICE_NO_CONFIGURATION);
        }
        // The images travel as counted references: the proxy's worker keeps them alive.
        result = proxy != nullptr &&
                 proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED,
                                              fullLoad ? ZTolmarDSPDeviceProxy::C_commandLoadDesignForce
                                                       : ZTolmarDSPDeviceProxy::C_commandLoadDesign,
                                              juce::var(compiledNetlist.get()), juce::var(compiledSchematic.get()),
                                              juce::var(compiledPreset.get()), juce::var(compiled3rdPartyConfig.get()),
                                              juce::var(!associatedControlDevices.isEmpty()), juce::var(name),
                                              juce::var(projectPath));
        if (!result)
        {
            if (proxy != nullptr)
            {
                processor->ZsetReadyStatus(processorStatus);
                proxy->ZsetReadyStatus(proxyStatus);
            }
            message << ZLiteral::ZgetLiteral(67) << name << "\n";
        }
    }

    zreleaseCompiledImages();
    if (result)
        ZTolmarDevice::ZpushProjectToPhysicalDevice(pushed, false, secondFlag, message);
    return result;
}

void ZTolmarDSPDevice::zpushControllerData(ZControlSchematicContainer& controlSchematic, const juce::File& protocolFile)
{
    juce::Array<ZorvanObjectID> protocols;
    controlSchematic.ZdetermineGenericProtocol(protocols);
    compiledNetlist->ZcreateGenericProtocolBuffer(0);
    if (!protocols.isEmpty())
    {
        ZSafeFile::ZwriteLogged(
            protocolFile, "ZTolmarDSPDevice::ZpushProjectToPhysicalDevice: ", false,
            [&](juce::OutputStream& stream)
            {
                if (!ZDefinitionLibraryManager::ZexportGenericProtocolXMLHeader(&stream))
                    return false;
                for (auto id : protocols)
                    if (auto* protocol =
                            dynamic_cast<ZGenericProtocolDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(id)))
                        if (!protocol->ZupdateXML(&stream))
                            ZLogger::Zlog(ZLOG_ERROR, "ZGenericProtocolDefinitionLibrary::ZexportGenericProtocolXML: "
                                                      "Error writing protocol XML");
                return ZDefinitionLibraryManager::ZexportGenericProtocolXMLFooter(&stream);
            });
        juce::FileInputStream input(protocolFile);
        const juce::int64 length = input.openedOk() ? input.getTotalLength() : -1;
        if (length > 0 && length <= 0x7FFFFFFF)
        {
            unsigned char* buffer = compiledNetlist->ZcreateGenericProtocolBuffer((juce::uint32) length);
            if (buffer == nullptr || input.read(buffer, (int) length) != (int) length)
                compiledNetlist->ZcreateGenericProtocolBuffer(0);
        }
    }

    juce::Array<juce::uint32> drivers;
    controlSchematic.ZgetListOfLocallyInstalledLuaDriverID(drivers);
    if (!drivers.isEmpty())
    {
        juce::StringArray ids;
        for (auto id : drivers)
            ids.add(juce::String(id));
        compiledNetlist->ZsetLuaDriverList(ids.joinIntoString(" "));
    }
}

bool ZTolmarDSPDevice::ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& presetName)
{
    if (online)
    {
        auto* processor = dynamic_cast<ZTolmarDSPPhysicalDevice*>(mappedPhysicalDevice);
        if (processor == nullptr)
            return true;
        auto* proxy = processor->ZgetTolmarDSPDeviceProxy();
        return proxy != nullptr &&
               proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, C_recallPresetCommand, (int) presetID, presetName);
    }
    for (auto* child : children)
        if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
            schematic->ZapplyOfflinePreset(presetID);
    return true;
}
