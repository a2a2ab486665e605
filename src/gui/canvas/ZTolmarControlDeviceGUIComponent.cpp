/*
 * Builds the right-click menu of a control device's block and carries out the chosen item.
 * ZpreparePopup gathers the matching physical devices and the project's DSP devices into
 * candidateDeviceIDs and projectDeviceList, and numbers each menu item by its place in one of
 * those lists. ZperformPopupAction subtracts the same base number to find the entry again, so both
 * lists must stay untouched between building the menu and acting on it. Mapping and association
 * both work as toggles, and what neither branch takes goes on to ZDeviceGUIComponent.
 */
#include "gui/canvas/ZTolmarControlDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "gui/canvas/ZDeviceCandidates.h"
#include "model/devices/ZTolmarControlDevice.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLiteral.h"
#include "definitions/ZTolmarDeviceDefinition.h"
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZTolmarDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "texts/ZLabelText.h"

// Fills the submenu of physical devices; false means the registry knew none of the names and
// nothing was added. The device is not checked here, so the caller must have one.
bool ZTolmarControlDeviceGUIComponent::zaddMappingItems(juce::PopupMenu& mapping)
{
    auto* device = zdevice();
    const juce::int64 mappedID = device->mappedPhysicalDeviceID;
    candidateDeviceIDs.clear();
    candidateFlags.clear();
    juce::StringArray models;
    // A definition may list several model names for one series, and a device under any of them is
    // a candidate. Without such a list the physical model name stands alone.
    if (auto* tolmar = dynamic_cast<ZTolmarBaseDevice*>(device))
        if (const auto* definition = tolmar->ZgetTolmarDefinition())
            models = definition->seriesModelNames;
    if (models.isEmpty())
        models.add(device->ZgetDevicePhysicalModelName());
    // Devices report the model their definition is named by: that name finds them too.
    models.addIfNotAlreadyThere(device->ZgetDeviceModel());
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    bool found = false;
    // No early exit on a hit: each name is asked for, and one success is enough for found to stay
    // true.
    for (const auto& model : models)
        if (registry != nullptr && registry->ZgetDeviceListForModel(model, candidateDeviceIDs))
            found = true;
    if (!found)
        return false;
    // Copied under the registry's lock; the menu is built from the copies.
    const auto copies = ZDeviceCandidates::Zcopy(candidateDeviceIDs, {}, true);
    // n is also the index ZperformPopupAction uses in candidateDeviceIDs, so this relies on the
    // copies standing in that list's order.
    for (int n = 0; n < copies.size(); ++n)
    {
        const auto& c = copies.getReference(n);
        // A skipped entry still uses up its number. With entry 1 unregistered, the items are
        // C_firstCandidateItem + 0 and + 2, and + 2 still leads to candidateDeviceIDs[2].
        if (!c.registered)
            continue;
        juce::String text = c.name + " (" + c.description + ") <" + c.mac + ">";
        if (!c.online)
            text << ZLabelText::ZgetLabelText(ZLABEL_OFF_SUFFIX);
        mapping.addItem(C_firstCandidateItem + n, text, true, c.id == mappedID);
    }
    return true;
}

// Puts the mapping submenu first, then the export item, then the base class's own items. The first
// two are left out in control mode.
bool ZTolmarControlDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;
    auto* device = zdevice();
    if (operatingMode != Z_GUI_CONTROL_MODE && device != nullptr && device->ZisSupportConfigMapping())
    {
        juce::PopupMenu mapping;
        const bool found = zaddMappingItems(mapping);
        // The project's Tolmar DSP devices, in the project's child order.
        projectDeviceList.clear();
        ZProjectContainer* project = zproject();
        if (project != nullptr)
            for (auto* child : project->ZgetChildList())
                if (auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(child))
                    projectDeviceList.add(dsp);
        juce::PopupMenu association;
        for (int n = 0; n < projectDeviceList.size(); ++n)
        {
            // The list was filled a few lines above with ZTolmarDSPDevice objects only, so this
            // cast back from the stored base type succeeds.
            auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(projectDeviceList[n]);
            const auto* definition = dsp->ZgetTolmarDefinition();
            // Ticked when the DSP device already lists this control device; choosing a ticked item
            // removes the association.
            association.addItem(C_firstAssociationItem + n,
                                dsp->name + " (" + (definition != nullptr ? definition->description : juce::String()) +
                                    ")",
                                true, dsp->ZgetAssociatedControlDeviceList().contains(device));
        }
        const juce::String mapTitle = ZLabelText::ZgetLabelText(246);
        // Four shapes: nothing to offer gives one disabled item; only physical devices, or only
        // DSP devices, hang directly under a single title; both together are nested as two
        // submenus.
        if (!found && projectDeviceList.isEmpty())
        {
            juce::PopupMenu none;
            none.addItem(C_noDeviceItem, ZLabelText::ZgetLabelText(255), false);
            menu->addSubMenu(mapTitle, none);
        }
        else if (projectDeviceList.isEmpty())
            menu->addSubMenu(mapTitle, mapping);
        else if (found)
        {
            juce::PopupMenu both;
            both.addSubMenu(ZLabelText::ZgetLabelText(827), mapping);
            both.addSubMenu(ZLabelText::ZgetLabelText(828), association);
            menu->addSubMenu(mapTitle, both);
        }
        else
            menu->addSubMenu(ZLabelText::ZgetLabelText(828), association);
        menu->addSeparator();
    }
    if (operatingMode != Z_GUI_CONTROL_MODE && ZSystemSetting::C_Singleton.superUser)
    {
        menu->addItem(C_exportItem, ZLabelText::ZgetLabelText(ZLABEL_EXPORT_UNIVERSAL_PANEL), true);
        menu->addSeparator();
    }
    return ZDeviceGUIComponent::ZpreparePopup(menu);
}

// Single item IDs are tested first, then the two numbered ranges. Without a device the range tests
// fail and the ID falls through to the base class.
void ZTolmarControlDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    auto* device = zdevice();
    if (itemID == C_noDeviceItem)
    {
        ZLogger::Zlog(ZLOG_DEBUG, "ZTolmarControlDeviceGUIComponent->ZperformPopupAction ID pressed : 1000");
        return;
    }
    if (itemID == C_exportItem)
    {
        zexportUniversalControlPanel();
        return;
    }
    if (itemID >= C_firstAssociationItem && device != nullptr)
    {
        // Cannot be negative, as the branch starts at C_firstAssociationItem; only the upper end
        // needs checking. C_firstAssociationItem + 2 gives 2, the third DSP device.
        const int n = itemID - C_firstAssociationItem;
        // The menu's device may have left the project while the menu was open: only a device the
        // project still holds is used.
        auto* dsp = n < projectDeviceList.size() ? dynamic_cast<ZTolmarDSPDevice*>(zprojectHolds(projectDeviceList[n]))
                                                 : nullptr;
        if (dsp == nullptr)
        {
            ZLogger::Zlog(ZLOG_DEBUG, "ZTolmarControlDeviceGUIComponent->ZperformPopupAction Unable to map device : ");
            return;
        }
        // The association is kept by the DSP device, so it is read and changed there, and read
        // afresh rather than taken from the menu's tick.
        if (dsp->ZgetAssociatedControlDeviceList().contains(device))
            dsp->ZremoveAssoicatedControlDevice(dynamic_cast<ZBaseObject*>(device));
        else
            dsp->ZaddAssociatedControlDevice(dynamic_cast<ZBaseObject*>(device));
        repaint();
        return;
    }
    if (itemID >= C_firstCandidateItem && itemID < C_firstAssociationItem && device != nullptr)
    {
        const int n = itemID - C_firstCandidateItem;
        if (n >= candidateDeviceIDs.size())
        {
            ZLogger::Zlog(ZLOG_DEBUG, "ZTolmarControlDeviceGUIComponent->ZperformPopupAction Unable to map device : ");
            return;
        }
        // Choosing the device that is mapped already unmaps it; any other choice maps to that
        // candidate.
        if (candidateDeviceIDs[n] == device->mappedPhysicalDeviceID)
            device->ZunMapPhysicalDevice();
        else
            device->ZmapPhysicalDevice(candidateDeviceIDs[n]);
        repaint();
        return;
    }
    ZDeviceGUIComponent::ZperformPopupAction(itemID);
}

void ZTolmarControlDeviceGUIComponent::zexportUniversalControlPanel()
{
    // Tested before the dialog opens, so that no file is asked for when the model cannot export.
    if (dynamic_cast<ZTolmarControlDevice*>(zdevice()) == nullptr)
        return;
    // The block may be deleted while the file dialog is open. The safe pointer then turns null,
    // and it is tested before any member is used again.
    SafePointer<ZTolmarControlDeviceGUIComponent> self(this);
    juce::File file;
    if (!ZMessageBox::ZchooseFileToSave(ZLiteral::ZgetLiteral(135), ZSystemSetting::C_Singleton.lastUsedFolder,
                                        "*.xml", file) ||
        self == nullptr)
        return;
    // Remembered before the export runs, so the folder is kept even if writing fails.
    ZSystemSetting::C_Singleton.lastUsedFolder = file.getParentDirectory();
    // Fetched again, since the model may have changed during the dialog.
    auto* control = dynamic_cast<ZTolmarControlDevice*>(zdevice());
    if (control == nullptr)
        return;
    if (control->ZexportUniversalControlDesign(file))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(137));
    else
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(136));
}

// Climbs from the device through its containers to the nearest project; null without a device or
// when no project encloses it.
ZProjectContainer* ZTolmarControlDeviceGUIComponent::zproject() const
{
    // The loop has no step of its own: c moves up in the body, and a missing container ends it.
    for (auto* c = dynamic_cast<ZComponent*>(zdevice()); c != nullptr;)
    {
        auto* container = c->ZgetContainerComponent();
        if (auto* project = dynamic_cast<ZProjectContainer*>(container))
            return project;
        c = container;
    }
    return nullptr;
}

// Turns a remembered pointer into one that may be used, or null. Only direct children of the
// project count, and without a project the answer is null.
ZBaseDevice* ZTolmarControlDeviceGUIComponent::zprojectHolds(const ZBaseDevice* device) const
{
    // Compared by address against the live children, so a gone device is never dereferenced.
    if (auto* project = zproject())
        for (auto* child : project->ZgetChildList())
            if (auto* held = dynamic_cast<ZBaseDevice*>(child); held != nullptr && held == device)
                return held;
    return nullptr;
}
