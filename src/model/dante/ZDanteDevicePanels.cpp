// The default control panels of a Dante device.
#include "model/dante/ZDanteDevice.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "core/ZXMLUtility.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/generic/ZGenericDevice.h"

#include "BinaryData.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

#include <memory>

namespace
{
const juce::String C_libraryTag = "LIBRARY";
const juce::String C_interfaceTag = "LUA_INTERFACE_DEF";
const juce::String C_luaPanelTag = "LUA_PANEL";
const juce::String C_rootTag = "ZORVAN";
constexpr int C_luaDriverXMLType = 15;
constexpr int C_panelConfigurationXMLType = 4;

// The file's XML type as its header reports it.
int xmlTypeOf(const juce::File& file)
{
    juce::String consoleApp, appVersion;
    ZorvanOemID oem{};
    return (int) ZXMLUtility::ZretrieverZorvanXMLType(file, consoleApp, appVersion, oem);
}
} // namespace

bool ZDanteDevice::ZcreateDefaultChild()
{
    return ZcreateDefaultPanels() != nullptr;
}

ZTolmarControlPanelContainer* ZDanteDevice::ZcreateDefaultPanels()
{
    const auto* device = ZgetDeviceDefinition();
    if (device == nullptr)
        return nullptr;
    if (device->controlDriverType == C_luaDriverKind)
        return zcreateLuaDriverPanels(device->controlProtocolID);
    return zcreateConfigurationPanels(device->childName);
}

bool ZDanteDevice::zaddPanelFromElement(juce::XmlElement& element, ZTolmarControlPanelContainer*& added)
{
    std::unique_ptr<ZBaseObject> object(
        ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, this, nullptr, Z_OBJECT_KIND_CONTAINER));
    auto* panel = dynamic_cast<ZTolmarControlPanelContainer*>(object.get());
    if (panel == nullptr)
        return false;
    panel->guiObjectID = Z_OBJECT_ID_NONE;
    if (!panel->ZloadXML(&element) || !ZaddChild(std::move(object)))
        return false;
    added = panel;
    return true;
}

ZTolmarControlPanelContainer* ZDanteDevice::zcreateLuaDriverPanels(int driverID)
{
    if (driverID < C_firstLuaDriverID || driverID > C_lastLuaDriverID)
        return nullptr;
    const juce::String path = ZLuaDeviceDriverDefinition::ZgetLuaDriverCachedFileFullName((juce::uint32) driverID);
    if (path.isEmpty() || !juce::File::isAbsolutePath(path))
        return nullptr;
    const juce::File file(path);
    if (!file.existsAsFile() || xmlTypeOf(file) != C_luaDriverXMLType)
        return nullptr;
    auto root = ZInputText::ZparseXMLFile(file);
    if (root == nullptr || !root->getTagName().equalsIgnoreCase(C_rootTag))
        return nullptr;

    ZTolmarControlPanelContainer* last = nullptr;
    for (auto* library : root->getChildIterator())
    {
        if (!library->getTagName().equalsIgnoreCase(C_libraryTag))
            continue;
        for (auto* interfaceDef : library->getChildIterator())
        {
            if (!interfaceDef->getTagName().equalsIgnoreCase(C_interfaceTag))
                continue;
            for (auto* element : interfaceDef->getChildIterator())
            {
                if (!element->getTagName().equalsIgnoreCase(C_luaPanelTag))
                    continue;
                if (!zaddPanelFromElement(*element, last))
                {
                    ZLogger::Zlog(ZLOG_ERROR,
                                  "ZDanteDevice::ZcreateDefaultChild: Error loading Lua driver panel. Aborted!");
                    return nullptr;
                }
            }
        }
    }
    return last;
}

ZTolmarControlPanelContainer* ZDanteDevice::zcreateConfigurationPanels(const juce::String& childName)
{
    if (childName.isEmpty())
        return nullptr;
    std::unique_ptr<juce::XmlElement> root;
    const juce::String resource = ZUtility::ZconvertFileNameToResourceName(childName);
    int size = 0;
    if (const char* bytes = BinaryData::getNamedResource(resource.toRawUTF8(), size); bytes != nullptr && size > 0)
    {
        root = ZInputText::ZparseXMLBytes(bytes, (size_t) size);
    }
    else
    {
        // A plain file name only: separators and dot names are refused.
        const juce::File file = ZGenericDevice::ZgetControlScreenFile(childName);
        if (file != juce::File() && file.existsAsFile() && xmlTypeOf(file) == C_panelConfigurationXMLType)
            root = ZInputText::ZparseXMLFile(file);
    }
    if (root == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDanteDevice::ZcreateDefaultChild: Cannot locate panel config. Aborted!");
        return nullptr;
    }

    ZTolmarControlPanelContainer* last = nullptr;
    for (auto* element : root->getChildIterator())
    {
        if (!element->getTagName().equalsIgnoreCase(ZTolmarControlPanelContainer::C_elementTag))
            continue;
        if (!zaddPanelFromElement(*element, last))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZDanteDevice::ZcreateDefaultChild: Error loading panel. Aborted!");
            return nullptr;
        }
    }
    return last;
}
