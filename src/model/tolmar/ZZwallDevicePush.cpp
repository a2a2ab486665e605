// The Zwall wall controller's push: the design, the generic protocols its controls use and its
// driver list handed to the wall controller's proxy.
#include "model/devices/ZZwallDevice.h"

#include "model/devices/ZDSPDeviceSteps.h"
#include "model/tolmar/ZTolmarDesignPush.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"

bool ZZwallDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool,
                                                bool skipDanteConfiguration, juce::String& message)
{
    // The library file stays until the next push of the device rewrites it.
    const ZTolmarDesignPush::Kind kind{{C_designFileName, ZORVAN_XML_WALL_CONTROLLER,
                                        "ZZwallDevice::ZsaveZwallDeviceXML: ", 70,
                                        [this](juce::OutputStream& stream)
                                        { return ZupdateXML(&stream, false, true, false); }},
                                       &zisWallPage,
                                       true};
    return ZTolmarDesignPush::Zpush(
        *this, kind, installedDrivers,
        [this, &loaded, &message](ZVarnelloPanelConfig& image, const juce::String& drivers)
        {
            auto* wall = dynamic_cast<ZZwallPhysicalDevice*>(mappedPhysicalDevice);
            if (wall == nullptr)
            {
                message << ZDSPDeviceSteps::ZnotMappedText(name);
                return false;
            }
            image.ZgenerateHash();
            return ZDSPDeviceSteps::ZhandOverToProxy(*wall, dynamic_cast<ZZwallDeviceProxy*>(wall->ZgetDeviceProxy()),
                                                     C_loadDesignCommand,
                                                     {juce::var(&image), juce::var(drivers), juce::var(name)}, name,
                                                     loaded, message);
        },
        loaded, skipDanteConfiguration, message);
}
