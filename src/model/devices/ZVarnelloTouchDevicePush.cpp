// The Varnello touch panel device's push: the design file as a fresh panel configuration,
// then the configuration, the page pictures and the name to the panel's proxy.
#include "model/devices/ZVarnelloTouchDevice.h"

#include "model/devices/ZDSPDeviceSteps.h"
#include "model/devices/ZVarnelloPanelPush.h"
#include "proxy/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

bool ZVarnelloTouchDevice::ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName,
                                                               ZPhysicalDevice* physical, ZVarnelloPanelConfig* panel,
                                                               ZVarnelloPanelImageConfig* images,
                                                               juce::Array<ZPhysicalDevice*>& pushed,
                                                               juce::String& message)
{
    auto* twin = dynamic_cast<ZVarnelloTouchPhysicalDevice*>(physical);
    auto* proxy = twin != nullptr ? dynamic_cast<ZVarnelloTouchDeviceProxy*>(twin->ZgetDeviceProxy()) : nullptr;
    return ZVarnelloPanelPush::ZhandOver(
        ZVarnelloPanelPush::C_touch, deviceName, twin, proxy, panel != nullptr && images != nullptr,
        [panel] { panel->ZgenerateHash(); }, {juce::var(panel), juce::var(images), juce::var(deviceName)}, pushed,
        message);
}

bool ZVarnelloTouchDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool force,
                                                        bool skipDante, juce::String& message)
{
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        message << ZDSPDeviceSteps::ZnotMappedText(name);
        return false;
    }
    // A configuration of its own on every push: a second push without a compile sends the
    // design again with the pictures of the last compile.
    ZVarnelloPanelConfig::Ptr panel = new ZVarnelloPanelConfig();
    panel->ZsetDeviceID((juce::uint64) mappedPhysicalDeviceID);
    compiledPanel = panel;
    const bool captured = ZVarnelloPanelPush::ZcaptureDesign(
        ZVarnelloPanelPush::C_touch, *this, mappedPhysicalDeviceID, name,
        [panel](juce::uint32 size) { return panel->ZcreatePanelConfigBuffer(size); },
        [] {}, // the hand-over hashes the configuration
        message);
    const bool handed = captured && ZgenericPushProjectToPhysicalDevice(name, mappedPhysicalDevice, panel.get(),
                                                                        compiledImages.get(), pushed, message);
    // The proxy's worker holds its own reference.
    compiledPanel = nullptr;
    if (!handed)
        return false;
    ZVarnelloDevice::ZpushProjectToPhysicalDevice(pushed, force, skipDante, message);
    return true;
}
