#include "model/dante/ZDanteLuaDevice.h"
#include "model/devices/ZLuaDeviceChecks.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZXMLAttributes.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlBaseComponent.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
// The driver's record, written when not empty; the signature is written by hand (only a custom
// driver's, and then even when empty).
const ZField<ZDanteLuaDevice> c_luaFields[] = {
    Zfield<&ZDanteLuaDevice::manufacturer>("LUA_MANF", ZWhen::Set),
    Zfield<&ZDanteLuaDevice::author>("LUA_AUTHOR", ZWhen::Set),
    Zfield<&ZDanteLuaDevice::creationDate>("LUA_CDATE", ZWhen::Set),
    Zfield<&ZDanteLuaDevice::description>("LUA_DESC", ZWhen::Set),
    Zfield<&ZDanteLuaDevice::signature>("LUA_SIGN", ZWhen::Never),
};

// The message of the table row, or its English text while the row is not filled in.
juce::String literal(int id, const char* english)
{
    const juce::String text = ZLiteral::ZgetLiteral(id);
    return text.isNotEmpty() ? text : juce::String(english);
}

juce::String label(int id, const char* english)
{
    const juce::String text = ZLabelText::ZgetLabelText(id);
    return text.isNotEmpty() ? text : juce::String(english);
}

// Points every Lua or generic control below the container at the driver.
void retargetControls(ZBaseContainer& container, juce::uint32 driverID)
{
    for (auto* child : container.ZgetChildList())
    {
        if (auto* control = dynamic_cast<ZControlBaseComponent*>(child))
        {
            if (control->parameterList.isEmpty())
                continue;
            if (auto* parameter = dynamic_cast<ZDSPGenericParameterID*>(control->parameterList.getFirst()))
            {
                control->ZsetControlType(Z_CONTROL_TYPE_LUA_DRIVER);
                if (parameter->protocolID != driverID)
                    parameter->protocolID = driverID;
            }
        }
        else if (auto* nested = dynamic_cast<ZBaseContainer*>(child))
        {
            retargetControls(*nested, driverID);
        }
    }
}
} // namespace

ZDanteLuaDevice::ZDanteLuaDevice(ZPhysicalDevice* device) : ZDanteDevice(device) {}

ZDanteLuaDevice::~ZDanteLuaDevice() = default;

bool ZDanteLuaDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZDanteDevice::ZloadXMLAttribute(element);
    if (element != nullptr)
    {
        ZloadFields(*this, *element, c_luaFields);
    }
    return true;
}

bool ZDanteLuaDevice::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZDanteDevice::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    if (!ZisLuaDeviceID(objectID))
        return true;
    // The installed driver refreshes the record; without it the stored record is kept.
    if (const auto* driver = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition((juce::uint32) objectID))
    {
        manufacturer = driver->manufacturer;
        description = driver->description;
        author = driver->author;
        creationDate = driver->creationDate;
        signature = driver->signature;
    }
    if (!ZsaveFields(*this, stream, c_luaFields))
        return false;
    if ((juce::int64) objectID >= C_firstCustomDriverID && !ZXMLAttributes::Zwrite(stream, "LUA_SIGN", signature))
        return false;
    return true;
}

bool ZDanteLuaDevice::ZrebuildPoints(ZCardRecord* record)
{
    if (const auto* device = ZgetDeviceDefinition();
        device != nullptr && masterCard != nullptr && masterCard->ZisConfigurable())
    {
        masterCard->ZsetCustomInputPointsForType((ZorvanIOCardAvailableType) 0, device->numIn);
        masterCard->ZsetCustomOutputPointsForType((ZorvanIOCardAvailableType) 0, device->numOut);
        masterCard->ZsetCustomInputPointsForType((ZorvanIOCardAvailableType) 1, device->numNetIn);
        masterCard->ZsetCustomOutputPointsForType((ZorvanIOCardAvailableType) 1, device->numNetOut);
    }
    return ZDanteDevice::ZrebuildPoints(record);
}

void ZDanteLuaDevice::ZreMapObjectID(ZorvanObjectID id)
{
    // The base sets the ID and definition and rebuilds the points through the virtual above.
    ZDanteDevice::ZreMapObjectID(id);
    for (auto* child : ZgetChildList())
        if (auto* panel = dynamic_cast<ZControlPanelContainer*>(child))
            retargetControls(*panel, (juce::uint32) id);
}

bool ZDanteLuaDevice::ZcheckAndValidateCustomLuaDriver(int& newID, bool& changed, juce::String& message) const
{
    newID = 0;
    changed = false;
    const juce::int64 id = (juce::int64) objectID;
    if (!ZisLuaDeviceID(id))
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZDanteLuaDevice::ZcheckValidCustomLuaDriver: Object ID not Lua device : " + juce::String(id));
        return false;
    }
    const juce::String details = "\n      - " + label(405, "Description :") + description + "\n      - " +
                                 label(24, "Manufacturer :") + manufacturer + "\n      - " + label(401, "Author :") +
                                 author + "\n      - " + label(935, "Create Date :") + creationDate;
    if (id >= C_firstCustomDriverID)
    {
        const juce::uint32 installed =
            signature.isNotEmpty() ? ZDefinitionLibraryManager::ZsearchLuaDefinitionIDWithSignature(signature) : 0;
        if (installed != 0)
        {
            newID = (int) installed;
            changed = (juce::int64) installed != id;
            return true;
        }
        message =
            literal(467, "Detected unknow custom Lua device driver \nPlease locate and install this driver before "
                         "opening project file.\n\nCustom driver ID : ") +
            juce::String(id) + details;
        return false;
    }
    const auto* definition = ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition((juce::uint32) id);
    if (definition != nullptr && definition->cached)
        return true;
    message = literal(466, "Detected official Lua device driver has not been installed to this version of Zadudedi "
                           "yet\nPlease install this driver before opening project file.\n\nOfficial driver ID : ") +
              juce::String(id) + details +
              literal(468, "\n\nTo install the official driver you need to create a blank project to get into project "
                           "editor. On left hand side device model selection list, you can find the official driver. "
                           "Double click on it to install it.");
    return false;
}

bool ZDanteLuaDevice::ZcheckProjectElement(const juce::XmlElement& project, juce::String& messages)
{
    bool ok = true;
    for (auto* child : project.getChildIterator())
    {
        if (!child->getTagName().equalsIgnoreCase(C_elementTag) || !child->hasAttribute("DEF_ID"))
            continue;
        const juce::int64 id = child->getStringAttribute("DEF_ID").getLargeIntValue();
        if (!ZisLuaDeviceID(id))
            continue;
        // Only the record is read: the check needs nothing else of the element.
        ZDanteLuaDevice device;
        device.objectID = (ZorvanObjectID) id;
        device.ZloadXMLAttribute(child);
        int newID = 0;
        bool changed = false;
        juce::String message;
        if (!device.ZcheckAndValidateCustomLuaDriver(newID, changed, message))
        {
            messages << message;
            ok = false;
        }
    }
    return ok;
}

bool ZDanteLuaDevice::ZcheckLoadedDevices(ZBaseContainer& project, juce::String& messages,
                                          juce::Array<juce::uint16>& moved)
{
    bool ok = true;
    for (auto* child : project.ZgetChildList())
    {
        auto* device = dynamic_cast<ZDanteLuaDevice*>(child);
        if (device == nullptr)
            continue;
        int newID = 0;
        bool changed = false;
        juce::String message;
        if (!device->ZcheckAndValidateCustomLuaDriver(newID, changed, message))
        {
            messages << message;
            ok = false;
        }
        else if (changed)
        {
            device->ZreMapObjectID((ZorvanObjectID) newID);
            moved.add(device->componentID);
        }
    }
    return ok;
}

bool ZLuaDeviceChecks::ZcheckProjectElement(const juce::XmlElement& project, juce::String& messages)
{
    return ZDanteLuaDevice::ZcheckProjectElement(project, messages);
}

bool ZLuaDeviceChecks::ZcheckLoadedDevices(ZBaseContainer& project, juce::String& messages,
                                           juce::Array<juce::uint16>& moved)
{
    return ZDanteLuaDevice::ZcheckLoadedDevices(project, messages, moved);
}
