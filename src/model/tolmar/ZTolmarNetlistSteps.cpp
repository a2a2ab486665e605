// The steps that complete a Tolmar-form netlist: the network GPIO tables, the generic protocols
// and the Lua drivers of the project's controller.
#include "model/devices/ZDSPDeviceSteps.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/system/ZSystemIO.h"

void ZDSPDeviceSteps::ZfillNetworkGPIOTables(ZDSPTolmarNetlist& netlist, const juce::OwnedArray<ZIO>& inputPoints)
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
                netlist.ZsetNetworkLogicConfig(logic++, peer, channel);
            }
        }
        else if (auto* controlPoint = dynamic_cast<ZSystemNetworkControlIO*>(point);
                 controlPoint != nullptr && control < ZDSPTolmarNetlist::C_networkTableEntries)
        {
            controlPoint->ZgetConnectedNetworkGPIOInfo(peer, channel);
            netlist.ZsetNetworkControlConfig(control++, peer, channel);
        }
    }
    for (; logic < ZDSPTolmarNetlist::C_networkTableEntries; ++logic)
        netlist.ZsetNetworkLogicConfig(logic, 0, 0);
    for (; control < ZDSPTolmarNetlist::C_networkTableEntries; ++control)
        netlist.ZsetNetworkControlConfig(control, 0, 0);
}

void ZDSPDeviceSteps::ZcompleteNetlist(ZDSPTolmarNetlist* netlist, const juce::OwnedArray<ZIO>& inputPoints,
                                       ZControlSchematicContainer* controlSchematic, bool controllerOn,
                                       const juce::File& protocolFile, const char* logPrefix)
{
    if (netlist != nullptr)
        ZfillNetworkGPIOTables(*netlist, inputPoints);
    if (protocolFile.existsAsFile())
        protocolFile.deleteFile();
    if (netlist == nullptr || !controllerOn || controlSchematic == nullptr)
        return;

    juce::Array<ZorvanObjectID> protocols;
    controlSchematic->ZdetermineGenericProtocol(protocols);
    netlist->ZcreateGenericProtocolBuffer(0);
    if (!protocols.isEmpty())
    {
        ZSafeFile::ZwriteLogged(
            protocolFile, logPrefix, false,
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
            unsigned char* buffer = netlist->ZcreateGenericProtocolBuffer((juce::uint32) length);
            if (buffer == nullptr || input.read(buffer, (int) length) != (int) length)
                netlist->ZcreateGenericProtocolBuffer(0);
        }
    }

    juce::Array<juce::uint32> drivers;
    controlSchematic->ZgetListOfLocallyInstalledLuaDriverID(drivers);
    if (!drivers.isEmpty())
    {
        juce::StringArray ids;
        for (auto id : drivers)
            ids.add(juce::String(id));
        netlist->ZsetLuaDriverList(ids.joinIntoString(" "));
    }
}
