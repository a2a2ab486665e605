// The default control panels of a generic device, read from its control-screen file.
#include "model/generic/ZGenericDevice.h"

#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZXMLUtility.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

#include <memory>

const juce::String ZGenericDevice::C_controlScreenFolder = "ThirdPartyControlScreen";
const juce::String ZGenericDevice::C_panelTag = "TOLMAR_PANEL";

juce::File ZGenericDevice::ZgetControlScreenFile(const juce::String& childName)
{
    // A plain name only: the text comes from a definition, which may be a user's file.
    if (childName.isEmpty() || childName.containsAnyOf("/\\") || childName == "." || childName == "..")
        return {};
    const juce::String& dataFolder = ZSystemSetting::C_Singleton.dataFolder;
    // With an empty data folder the path would start with a slash, at /ThirdPartyControlScreen,
    // outside any data folder.
    if (dataFolder.isEmpty())
        return {};
    return juce::File(dataFolder + "/" + C_controlScreenFolder + "/" + childName);
}

bool ZGenericDevice::ZcreateDefaultChild()
{
    // False does not prove that nothing was added: when the second of two panels fails, the first
    // stays a child and the result is still null.
    return ZcreateDefaultControlPanels() != nullptr;
}

ZControlPanelContainer* ZGenericDevice::ZcreateDefaultControlPanels()
{
    const auto* device = zfamilyDefinition();
    // A definition without a control screen is an ordinary case, so it ends without a log entry.
    if (device == nullptr || device->childName.isEmpty())
        return nullptr;
    const juce::File file = ZgetControlScreenFile(device->childName);
    // The empty file stands for a refused name and also for an empty data folder; both are logged
    // here.
    if (file == juce::File())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZGenericDevice::ZcreateDefaultChild: Control screen name refused: " +
                                      device->childName);
        return nullptr;
    }
    if (!file.existsAsFile())
        return nullptr;
    juce::String consoleApp, appVersion;
    ZorvanOemID oem{};
    // The type is checked before the file is parsed into elements. Only the type matters here; the
    // two texts and the OEM value are just received.
    if (ZXMLUtility::ZretrieverZorvanXMLType(file, consoleApp, appVersion, oem) != ZORVAN_XML_PROJECT)
        return nullptr;
    auto root = ZInputText::ZparseXMLFile(file);
    if (root == nullptr)
        return nullptr;

    ZControlPanelContainer* last = nullptr;
    for (auto* element : root->getChildIterator())
    {
        if (!element->getTagName().equalsIgnoreCase(C_panelTag))
            continue;
        // Until ZaddChild takes it, the panel belongs to this pointer, so each early return below
        // deletes the unfinished panel.
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, this,
                                                                       nullptr, Z_OBJECT_KIND_CONTAINER));
        auto* panel = dynamic_cast<ZControlPanelContainer*>(object.get());
        if (panel == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGenericDevice::ZcreateDefaultChild: Cannot create panel. Aborted!");
            return nullptr;
        }
        // Cleared before the load, so that an ID set by the load would not be wiped.
        panel->guiObjectID = Z_OBJECT_ID_NONE;
        if (!panel->ZloadXML(element))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGenericDevice::ZcreateDefaultChild: Error loading panel. Aborted!");
            return nullptr;
        }
        // The move hands over ownership, not the object's address, so panel can still be used once
        // the child has been added.
        if (!ZaddChild(std::move(object)))
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZGenericDevice::ZcreateDefaultChild: Cannot add panel. Aborted!");
            return nullptr;
        }
        last = panel;
    }
    // Null when the file holds no matching element; otherwise a panel owned by the device, which
    // the caller must not delete.
    return last;
}
