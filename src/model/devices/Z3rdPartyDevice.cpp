#include "model/devices/Z3rdPartyDevice.h"

const juce::String Z3rdPartyDevice::C_elementTag = "THIRD_PARTY_DEVICE";

Z3rdPartyDevice::Z3rdPartyDevice(ZPhysicalDevice* device) : ZCardBlockDevice(device)
{
    ZSizableComponent::width = C_defaultWidth;
    ZSizableComponent::height = C_defaultHeight;
}

Z3rdPartyDevice::~Z3rdPartyDevice() = default;

void Z3rdPartyDevice::ZobjectInitialize()
{
    ZCardBlockDevice::ZobjectInitialize();
    ZSizableComponent::width = C_defaultWidth;
    ZSizableComponent::height = C_defaultHeight;
}

bool Z3rdPartyDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZCardBlockDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}
