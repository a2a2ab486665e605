// The Tolmar DSP device's push: completes the netlist with the network GPIO wiring and the
// project controller's protocols and drivers, hands the four images to the processor's
// proxy, marks the processor not ready, and gives up the images on every path.
#include "model/tolmar/ZTolmarDSPDevice.h"

#include "model/devices/ZDSPDeviceSteps.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "texts/ZLiteral.h"
#include "core/ZDeviceFiles.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "model/controllogic/ZControlSchematicContainer.h"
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

    const juce::File protocolFile =
        ZDeviceFiles::ZgetDeviceTemporaryFile((juce::uint64) mappedPhysicalDeviceID, c_genericProtocolFileName);
    auto* project = zgetProject();
    ZDSPDeviceSteps::ZcompleteNetlist(compiledNetlist.get(), inputPoints,
                                      project != nullptr ? project->controlSchematic.get() : nullptr,
                                      controllerOption, protocolFile,
                                      "ZTolmarDSPDevice::ZpushProjectToPhysicalDevice: ");

    const juce::String projectPath = project != nullptr ? project->projectFilePath : juce::String();
    bool result = false;
    auto* processor = dynamic_cast<ZTolmarDSPPhysicalDevice*>(mappedPhysicalDevice);
    if (processor == nullptr)
        message << znotMappedText();
    else if (compiledNetlist == nullptr || compiledPreset == nullptr || compiledSchematic == nullptr ||
             compiled3rdPartyConfig == nullptr)
        message << ZLiteral::ZgetLiteral(68) << name << "\n";
    else if (!ZDSPDeviceSteps::ZhasSchematic(ZgetChildList()))
        message << ZLiteral::ZgetLiteral(69) << name << "\n";
    else
    {
        // The images travel as counted references: the proxy's worker keeps them alive.
        result = ZDSPDeviceSteps::ZhandOverToProxy(
            *processor, processor->ZgetTolmarDSPDeviceProxy(),
            fullLoad ? ZTolmarDSPDeviceProxy::C_commandLoadDesignForce : ZTolmarDSPDeviceProxy::C_commandLoadDesign,
            {juce::var(compiledNetlist.get()), juce::var(compiledSchematic.get()), juce::var(compiledPreset.get()),
             juce::var(compiled3rdPartyConfig.get()), juce::var(!associatedControlDevices.isEmpty()),
             juce::var(name), juce::var(projectPath)},
            name, pushed, message);
    }

    zreleaseCompiledImages();
    if (result)
        ZTolmarDevice::ZpushProjectToPhysicalDevice(pushed, false, secondFlag, message);
    return result;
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
