#include "model/tolmar/ZTolmarDesignPush.h"

#include "core/ZDeviceFiles.h"
#include "model/devices/ZDSPDeviceSteps.h"

bool ZTolmarDesignPush::Zpush(ZCardBlockDevice& device, const Kind& kind, const juce::Array<int>& drivers,
                              const HandOver& handOver, juce::Array<ZPhysicalDevice*>& loaded,
                              bool skipDanteConfiguration, juce::String& message)
{
    const juce::int64 deviceID = device.mappedPhysicalDeviceID;
    if (deviceID == 0 || device.mappedPhysicalDevice == nullptr)
    {
        message << ZDSPDeviceSteps::ZnotMappedText(device.name);
        return false;
    }

    // The image travels as a counted reference: the proxy's worker keeps it alive.
    ZVarnelloPanelConfig::Ptr image = new ZVarnelloPanelConfig();
    image->ZsetDeviceID((juce::uint64) deviceID);
    auto* buffers = image.get();
    if (!ZControlDesignSteps::ZbuildDesignImage(
            deviceID, kind.design, device.name,
            [buffers](juce::uint32 size) { return buffers->ZcreatePanelConfigBuffer(size); }, message))
        return false;
    device.ZpropagateChildModifiedState(false);

    ZControlDesignSteps::ZaddProtocolLibrary(
        ZControlDesignSteps::ZcollectGenericProtocols(device.ZgetChildList(), kind.isPage),
        ZDeviceFiles::ZgetDeviceTemporaryFile((juce::uint64) deviceID, ZControlDesignSteps::C_protocolFileName),
        [buffers](juce::uint32 size) { return buffers->ZcreatePanelGenericProtocolBuffer(size); },
        kind.keepProtocolFile);

    const bool handed = handOver(*image, ZControlDesignSteps::ZdriverListText(drivers));
    image = nullptr;
    if (!handed)
        return false;
    device.ZCardBlockDevice::ZpushProjectToPhysicalDevice(loaded, false, skipDanteConfiguration, message);
    return true;
}
