// The Tolmar control device's push: the design and the generic protocols its controls use handed
// to the proxy of a Tolmar control processor or a Ztouch panel.
#include "model/tolmar/ZTolmarControlDevice.h"

#include "model/containers/ZControlPanelContainer.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/tolmar/ZTolmarDesignPush.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarControlDeviceProxy.h"
#include "proxy/tolmar/ZZtouchDeviceProxy.h"
#include "texts/ZLiteral.h"

const char* const ZTolmarControlDevice::C_designFileName = "TolmarControlDevice.xml";

bool ZTolmarControlDevice::ZisControlTwin(ZPhysicalDevice* physical)
{
    return dynamic_cast<ZTolmarControlPhysicalDevice*>(physical) != nullptr ||
           dynamic_cast<ZZtouchPhysicalDevice*>(physical) != nullptr;
}

bool ZTolmarControlDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool,
                                                        bool skipDanteConfiguration, juce::String& message)
{
    const ZTolmarDesignPush::Kind kind{{C_designFileName, ZORVAN_XML_CONTROL_DESIGN,
                                        "ZTolmarControlDevice::ZsaveTolmarControlDeviceXML: ", 74,
                                        [this](juce::OutputStream& stream)
                                        { return ZupdateXML(&stream, false, false, false); }},
                                       &zisPanelPage,
                                       false};
    return ZTolmarDesignPush::Zpush(
        *this, kind, installedDrivers,
        [this, &loaded, &message](ZVarnelloPanelConfig& image, const juce::String& drivers)
        { return ZgenericPushProjectToPhysicalDevice(name, mappedPhysicalDevice, &image, loaded, drivers, message); },
        loaded, skipDanteConfiguration, message);
}

bool ZTolmarControlDevice::ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName,
                                                               ZPhysicalDevice* physical, ZVarnelloPanelConfig* panel,
                                                               juce::Array<ZPhysicalDevice*>& loaded,
                                                               const juce::String& text, juce::String& message)
{
    if (!ZisControlTwin(physical))
    {
        message << ZDSPDeviceSteps::ZnotMappedText(deviceName);
        return false;
    }
    if (panel == nullptr)
    {
        message << ZLiteral::ZgetLiteral(68) << deviceName << "\n";
        return false;
    }
    panel->ZgenerateHash();

    // The image travels as a counted reference: the proxy's worker keeps it alive.
    ZDeviceProxy* proxy = nullptr;
    ZProxyValues values;
    if (dynamic_cast<ZTolmarControlPhysicalDevice*>(physical) != nullptr)
    {
        proxy = dynamic_cast<ZTolmarControlDeviceProxy*>(physical->ZgetDeviceProxy());
        values = {juce::var(panel), juce::var(deviceName)};
    }
    else
    {
        proxy = dynamic_cast<ZZtouchDeviceProxy*>(physical->ZgetDeviceProxy());
        values = {juce::var(panel), juce::var(text), juce::var(deviceName)};
    }
    // The hand-over's own line names a netlist; a panel's failed hand-over says so instead.
    juce::String handOverMessage;
    if (ZDSPDeviceSteps::ZhandOverToProxy(*physical, proxy, C_loadDesignCommand, std::move(values), deviceName, loaded,
                                          handOverMessage))
        return true;
    message << ZLiteral::ZgetLiteral(75) << deviceName << "\n";
    return false;
}
