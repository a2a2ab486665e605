/*
 * Gives a generic device its default block size, its own XML element and a fixed network-view
 * tile, and leaves the rest to ZCardBlockDevice.
 */
#include "model/generic/ZGenericDevice.h"

const juce::String ZGenericDevice::C_elementTag = "GENERIC_DEVICE";

ZGenericDevice::ZGenericDevice(ZPhysicalDevice* device) : ZCardBlockDevice(device)
{
    ZSizableComponent::width = C_defaultWidth;
    ZSizableComponent::height = C_defaultHeight;
}

ZGenericDevice::~ZGenericDevice() = default;

void ZGenericDevice::ZobjectInitialize()
{
    ZCardBlockDevice::ZobjectInitialize();
    // Set after the base initialisation, so the default size is what remains whatever the base has
    // set.
    ZSizableComponent::width = C_defaultWidth;
    ZSizableComponent::height = C_defaultHeight;
}

bool ZGenericDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The start tag is left without its closing bracket for the base class to continue. The chain
    // stops at the first failed write, so a failure also leaves out the end tag.
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZCardBlockDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

ZorvanObjectID ZGenericDevice::ZgetNetworkViewGUIObjectID()
{
    return C_networkViewGUIObjectID;
}

bool ZGenericDevice::ZcreateObjectControlPanel(ZBaseObject*, juce::Array<ZBaseObject*>&, juce::StringArray&)
{
    return true;
}
