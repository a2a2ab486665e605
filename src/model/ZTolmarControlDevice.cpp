/*
 * Sets up a control device with the one child element it accepts and writes it as a
 * TOLMAR_CONTROL_DEVICE element around the base's content.
 */
#include "model/ZTolmarControlDevice.h"

const juce::String ZTolmarControlDevice::C_elementTag = "TOLMAR_CONTROL_DEVICE";

ZTolmarControlDevice::ZTolmarControlDevice(ZPhysicalDevice* device) : ZTolmarBaseDevice(device)
{
    allowedXMLNode = C_allowedXMLNode;
    // Has to equal the length of C_allowedXMLNode, since the pointer alone carries no size.
    allowedXMLNodeCount = 1;
}

ZTolmarControlDevice::~ZTolmarControlDevice() = default;

bool ZTolmarControlDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                      bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZTolmarBaseDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}
