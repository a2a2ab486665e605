// The Zwall wall controller's push: the design, the generic protocols its controls use and its
// driver list handed to the wall controller's proxy.
#include "model/devices/ZZwallDevice.h"

#include "core/ZDeviceFiles.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZControlDesignSteps.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "proxy/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

bool ZZwallDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool,
                                                bool skipDanteConfiguration, juce::String& message)
{
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        panelConfig = nullptr;
        message << ZDSPDeviceSteps::ZnotMappedText(name);
        return false;
    }

    panelConfig = new ZVarnelloPanelConfig();
    panelConfig->ZsetDeviceID((juce::uint64) mappedPhysicalDeviceID);
    const ZControlDesignSteps::Design design{C_designFileName, ZORVAN_XML_WALL_CONTROLLER,
                                             "ZZwallDevice::ZsaveZwallDeviceXML: ", 70,
                                             [this](juce::OutputStream& stream)
                                             { return ZupdateXML(&stream, false, true, false); }};
    auto* image = panelConfig.get();
    if (!ZControlDesignSteps::ZbuildDesignImage(
            mappedPhysicalDeviceID, design, name,
            [image](juce::uint32 size) { return image->ZcreatePanelConfigBuffer(size); }, message))
    {
        panelConfig = nullptr;
        return false;
    }
    ZpropagateChildModifiedState(false);

    // The library file stays until the next push of the device rewrites it.
    ZControlDesignSteps::ZaddProtocolLibrary(
        ZControlDesignSteps::ZcollectGenericProtocols(ZgetChildList(), &zisWallPage),
        ZDeviceFiles::ZgetDeviceTemporaryFile((juce::uint64) mappedPhysicalDeviceID,
                                              ZControlDesignSteps::C_protocolFileName),
        [image](juce::uint32 size) { return image->ZcreatePanelGenericProtocolBuffer(size); }, true);
    const juce::String drivers = ZControlDesignSteps::ZdriverListText(installedDrivers);

    bool result = false;
    if (auto* wall = dynamic_cast<ZZwallPhysicalDevice*>(mappedPhysicalDevice); wall == nullptr)
        message << ZDSPDeviceSteps::ZnotMappedText(name);
    else
    {
        panelConfig->ZgenerateHash();
        // The image travels as a counted reference: the proxy's worker keeps it alive.
        result = ZDSPDeviceSteps::ZhandOverToProxy(*wall, dynamic_cast<ZZwallDeviceProxy*>(wall->ZgetDeviceProxy()),
                                                   C_loadDesignCommand,
                                                   {juce::var(panelConfig.get()), juce::var(drivers), juce::var(name)},
                                                   name, loaded, message);
    }
    panelConfig = nullptr;
    if (result)
        ZTolmarBaseDevice::ZpushProjectToPhysicalDevice(loaded, false, skipDanteConfiguration, message);
    return result;
}
