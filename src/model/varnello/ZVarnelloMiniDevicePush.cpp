// The Varnello mini panel device's push: the design file into the schematic image, then the
// mini configuration and that image to the mini panel's proxy.
#include "model/varnello/ZVarnelloMiniDevice.h"

#include "model/devices/ZDSPDeviceSteps.h"
#include "model/varnello/ZVarnelloPanelPush.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"
#include "texts/ZLiteral.h"

bool ZVarnelloMiniDevice::ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                              ZVarnelloMiniPanelConfig* config,
                                                              ZDSPZorvanSchematic* schematic,
                                                              juce::Array<ZPhysicalDevice*>& pushed,
                                                              juce::String& message)
{
    // A twin of the wrong type becomes null and the proxy is then null too, without the twin being
    // dereferenced. ZhandOver tests the twin and writes the message.
    auto* twin = dynamic_cast<ZVarnelloMiniPhysicalDevice*>(physical);
    auto* proxy = twin != nullptr ? dynamic_cast<ZVarnelloMiniDeviceProxy*>(twin->ZgetDeviceProxy()) : nullptr;
    // The last value: load without first comparing with what the panel reports.
    return ZVarnelloPanelPush::ZhandOver(
        ZVarnelloPanelPush::C_mini, deviceName, twin, proxy, config != nullptr && schematic != nullptr,
        [config] { config->ZgenerateHash(); },
        {juce::var(config), juce::var(schematic), juce::var(deviceName), juce::var(true)}, pushed, message);
}

bool ZVarnelloMiniDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool force,
                                                       bool skipDante, juce::String& message)
{
    // Without a mapped device the compiled images are of no use, so they are released before the
    // push is refused.
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        zreleaseCompiledImages();
        message << ZDSPDeviceSteps::ZnotMappedText(name);
        return false;
    }
    // Both images must come from a successful compile. Each push uses them up, so a second push
    // without a compile in between ends here with literal 68 and the device name.
    if (compiledMiniPanel == nullptr || compiledSchematic == nullptr)
    {
        zreleaseCompiledImages();
        message << ZLiteral::ZgetLiteral(68) << name << "\n";
        return false;
    }
    // The two callbacks below capture this counted pointer by value, so the image stays alive for
    // as long as either callback exists.
    auto schematic = compiledSchematic;
    // The first callback provides a buffer of the design file's size, and the second computes the
    // hash once that buffer is filled.
    const bool captured = ZVarnelloPanelPush::ZcaptureDesign(
        ZVarnelloPanelPush::C_mini, *this, mappedPhysicalDeviceID, name,
        [schematic](juce::uint32 size) { return schematic->ZcreateSchematicBuffer(size); },
        [schematic] { schematic->ZgenerateHash(); }, message);
    // The hand-over runs only when the design was captured; otherwise the message from the capture
    // stands alone. It must come before the release below, because it passes the images as bare
    // pointers.
    const bool handed =
        captured && ZgenericPushProjectToPhysicalDevice(name, mappedPhysicalDevice, compiledMiniPanel.get(),
                                                        compiledSchematic.get(), pushed, message);
    // The proxy's worker holds its own references.
    zreleaseCompiledImages();
    if (!handed)
        return false;
    // The base push follows only a successful hand-over, and its own result does not alter the
    // true returned here.
    ZVarnelloDevice::ZpushProjectToPhysicalDevice(pushed, force, skipDante, message);
    return true;
}
