#include "model/ZTolmarDSPDevice.h"

#include "model/ZTolmarControlDevice.h"

namespace
{
juce::String zmakeTag(const char* name)
{
    return ZBaseObject::C_space + name + ZBaseObject::C_equalQuote;
}
} // namespace

const juce::String ZTolmarDSPDevice::C_elementTag = "TOLMAR_DSP_DEVICE";
const juce::String ZTolmarDSPDevice::C_webOptionTag = zmakeTag("WEB_OPTION");
const juce::String ZTolmarDSPDevice::C_scheduleOptionTag = zmakeTag("SCHEDULE_OPTION");
const juce::String ZTolmarDSPDevice::C_controllerOptionTag = zmakeTag("CONTROLLER_OPTION");
const juce::String ZTolmarDSPDevice::C_ztouchAssocTag = zmakeTag("ZTOUCH_ID");

ZTolmarDSPDevice::ZTolmarDSPDevice() = default;

ZTolmarDSPDevice::~ZTolmarDSPDevice() = default;

void ZTolmarDSPDevice::ZobjectInitialize()
{
    webOption = false;
    scheduleOption = false;
    controllerOption = false;
    newDevice = true;
    associatedControlDeviceIDs.clear();
    associatedControlDevices.clear();
    ZTolmarBaseDevice::ZobjectInitialize();
}

bool ZTolmarDSPDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZTolmarBaseDevice::ZloadXMLAttribute(element))
        return false;
    webOption = element->getStringAttribute("WEB_OPTION") == "TRUE";
    scheduleOption = element->getStringAttribute("SCHEDULE_OPTION") == "TRUE";
    controllerOption = element->getStringAttribute("CONTROLLER_OPTION") == "TRUE";
    associatedControlDeviceIDs.clear();
    for (const auto& token : juce::StringArray::fromTokens(element->getStringAttribute("ZTOUCH_ID"), " \n\r\t", ""))
        if (token.isNotEmpty())
            associatedControlDeviceIDs.add((juce::uint16) token.getIntValue());
    newDevice = false;
    return true;
}

bool ZTolmarDSPDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag)
           && ZTolmarBaseDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget)
           && ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZTolmarDSPDevice::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZTolmarBaseDevice::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    if (webOption && !ZwriteText(stream, C_webOptionTag + "TRUE" + C_endQuote))
        return false;
    if (scheduleOption && !ZwriteText(stream, C_scheduleOptionTag + "TRUE" + C_endQuote))
        return false;
    if (controllerOption && !ZwriteText(stream, C_controllerOptionTag + "TRUE" + C_endQuote))
        return false;
    juce::StringArray ids;
    bool anyOther = false;
    for (auto id : associatedControlDeviceIDs)
    {
        ids.add(juce::String((unsigned int) id));
        anyOther = anyOther || id != 0xFFFF;
    }
    if (anyOther && !ZwriteText(stream, C_ztouchAssocTag + ids.joinIntoString(" ") + C_endQuote))
        return false;
    return true;
}

bool ZTolmarDSPDevice::ZisDSPDevice()
{
    return true;
}

int ZTolmarDSPDevice::ZgetDSPDeviceType()
{
    return ZORVAN_DSP_TYPE_TOLMAR;
}

void ZTolmarDSPDevice::ZremoveAssoicatedControlDevice(ZBaseObject* device)
{
    auto* control = dynamic_cast<ZTolmarControlDevice*>(device);
    if (control == nullptr || !associatedControlDevices.contains(control)
        || !associatedControlDeviceIDs.contains(control->componentID))
        return;
    associatedControlDevices.removeFirstMatchingValue(control);
    associatedControlDeviceIDs.removeFirstMatchingValue(control->componentID);
    sendChangeMessage();
    ZpropagateParentModifiedState(true);
}

void ZTolmarDSPDevice::ZreGenerateAssociatedControlDeviceObject()
{
    auto* parent = dynamic_cast<ZBaseContainer*>(container);
    if (parent == nullptr)
        return;
    associatedControlDevices.clear();
    for (auto id : associatedControlDeviceIDs)
        associatedControlDevices.add(id == 0xFFFF ? nullptr : dynamic_cast<ZBaseDevice*>(parent->ZgetChildComponent(id)));
}

bool ZTolmarDSPDevice::ZgetProcessorOptionRecord(bool&, juce::String&, bool&, juce::String&)
{
    return false;
}
