/*
 * Keeps a DSP device's option flags and the list of control devices that belong to it. The list
 * exists twice: as component IDs, which are saved and loaded, and as object pointers, which are
 * not. After a load only the IDs are filled, so ZreGenerateAssociatedControlDeviceObject has to
 * run once the sibling devices exist in the container.
 */
#include "model/ZTolmarDSPDevice.h"

#include "core/ZFieldTable.h"

#include "model/ZTolmarControlDevice.h"

namespace
{
// Option flags, each written as TRUE when set.
const ZField<ZTolmarDSPDevice> c_optionFields[] = {
    Zfield<&ZTolmarDSPDevice::webOption>("WEB_OPTION", ZWhen::Set),
    Zfield<&ZTolmarDSPDevice::scheduleOption>("SCHEDULE_OPTION", ZWhen::Set),
    Zfield<&ZTolmarDSPDevice::controllerOption>("CONTROLLER_OPTION", ZWhen::Set),
};
} // namespace

const juce::String ZTolmarDSPDevice::C_elementTag = "TOLMAR_DSP_DEVICE";

ZTolmarDSPDevice::ZTolmarDSPDevice(ZPhysicalDevice* device) : ZTolmarBaseDevice(device)
{
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

ZTolmarDSPDevice::~ZTolmarDSPDevice() = default;

void ZTolmarDSPDevice::ZobjectInitialize()
{
    webOption = false;
    scheduleOption = false;
    controllerOption = false;
    // Stays true until attributes have been read from XML, which tells a freshly made device from
    // a loaded one.
    newDevice = true;
    associatedControlDeviceIDs.clear();
    associatedControlDevices.clear();
    ZTolmarBaseDevice::ZobjectInitialize();
}

bool ZTolmarDSPDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZTolmarBaseDevice::ZloadXMLAttribute(element))
        return false;
    ZloadFields(*this, *element, c_optionFields);
    // Emptied first, so that a repeated load replaces the list. "12 65535 7" gives 12, 0xFFFF and
    // 7; empty tokens from doubled spaces are dropped.
    associatedControlDeviceIDs.clear();
    for (const auto& token : juce::StringArray::fromTokens(element->getStringAttribute("ZTOUCH_ID"), " \n\r\t", ""))
        if (token.isNotEmpty())
            associatedControlDeviceIDs.add((juce::uint16) ZXMLAttributes::ZdecimalAs<int>(token));
    newDevice = false;
    return true;
}

bool ZTolmarDSPDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    return ZwriteText(stream, "\n<" + C_elementTag) &&
           ZTolmarBaseDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + C_elementTag + ">");
}

bool ZTolmarDSPDevice::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZTolmarBaseDevice::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    if (!ZsaveFields(*this, stream, c_optionFields))
        return false;
    juce::StringArray ids;
    // 0xFFFF marks an entry without a device. It is written along with real IDs to keep their
    // positions: {0xFFFF, 7} becomes "65535 7". A list that is empty or holds nothing else is left
    // out.
    bool anyOther = false;
    for (auto id : associatedControlDeviceIDs)
    {
        ids.add(juce::String((unsigned int) id));
        anyOther = anyOther || id != 0xFFFF;
    }
    if (anyOther && !ZXMLAttributes::Zwrite(stream, "ZTOUCH_ID", ids.joinIntoString(" ")))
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
    // The device must be in both lists; otherwise nothing is removed and no change is announced.
    if (control == nullptr || !associatedControlDevices.contains(control) ||
        !associatedControlDeviceIDs.contains(control->componentID))
        return;
    associatedControlDevices.removeFirstMatchingValue(control);
    associatedControlDeviceIDs.removeFirstMatchingValue(control->componentID);
    sendChangeMessage();
    ZpropagateParentModifiedState(true);
}

void ZTolmarDSPDevice::ZreGenerateAssociatedControlDeviceObject()
{
    auto* parent = dynamic_cast<ZBaseContainer*>(container);
    // Without a container there is nowhere to look up IDs, so the old pointers stay.
    if (parent == nullptr)
        return;
    associatedControlDevices.clear();
    // Adds one entry per ID, null for 0xFFFF or an ID that finds no device, so both lists have
    // equal length and matching positions. Users of the pointers must expect null.
    for (auto id : associatedControlDeviceIDs)
        associatedControlDevices.add(id == 0xFFFF ? nullptr
                                                  : dynamic_cast<ZBaseDevice*>(parent->ZgetChildComponent(id)));
}

bool ZTolmarDSPDevice::ZgetProcessorOptionRecord(bool&, juce::String&, bool&, juce::String&)
{
    // Reports that there is no record and leaves all four outputs unset.
    return false;
}
