/*
 * Builds the popup of a control device's block and carries out the choice made in it. Outside
 * control mode the menu joins panel candidates found by the base block with the project's DSP
 * devices, whose item numbers are positions in projectDeviceList. ZperformPopupAction turns such a
 * number back into a position, so the list must stay as the last menu left it until the choice
 * arrives. Its pointers may have gone stale by then, so zprojectHolds looks them up among the live
 * project children first.
 */
#include "gui/tolmar/ZTolmarControlDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/devices/ZBaseDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "texts/ZLabelText.h"

bool ZTolmarControlDeviceGUIComponent::zaddMappingItems(juce::PopupMenu& mapping)
{
    // On false the submenu stays empty, and ZpreparePopup picks its layout by this result.
    if (!zfindCandidatesOfModels())
        return false;
    zaddCandidateItems(mapping, true);
    return true;
}

bool ZTolmarControlDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    // A null menu is answered with true at once; neither the list nor the base block is touched.
    if (menu == nullptr)
        return true;
    auto* device = zdevice();
    if (operatingMode != Z_GUI_CONTROL_MODE && device != nullptr && device->ZisSupportConfigMapping())
    {
        juce::PopupMenu mapping;
        const bool found = zaddMappingItems(mapping);
        // The project's Tolmar DSP devices, in the project's child order.
        projectDeviceList.clear();
        // The list has been emptied before this test, so a missing project leaves no entries from
        // an earlier menu.
        ZProjectContainer* project = ZgetProject();
        if (project != nullptr)
            for (auto* child : project->ZgetChildList())
                if (auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(child))
                    projectDeviceList.add(dsp);
        juce::PopupMenu association;
        for (int n = 0; n < projectDeviceList.size(); ++n)
        {
            auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(projectDeviceList[n]);
            const auto* definition = ZTolmarDeviceDefinition::Zof(dsp->definition);
            // The third DSP device (n = 2) gets item 2000003. The tick shows that it already lists
            // this control device, and choosing a ticked entry removes it again.
            association.addItem(C_firstAssociationItem + n,
                                dsp->name + " (" + (definition != nullptr ? definition->description : juce::String()) +
                                    ")",
                                true, dsp->ZgetAssociatedControlDeviceList().contains(device));
        }
        const juce::String mapTitle = ZLabelText::ZgetLabelText(246);
        // Four layouts follow: nothing found gives one greyed entry, panels alone go straight
        // under the mapping title, both kinds get a submenu each below it, and DSP devices alone
        // stand under the association title.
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
    // Independent of the mapping block above: a super user gets the export even for a device
    // without mapping support.
    if (operatingMode != Z_GUI_CONTROL_MODE && ZSystemSetting::C_Singleton.superUser)
    {
        menu->addItem(C_exportItem, ZLabelText::ZgetLabelText(ZLABEL_EXPORT_UNIVERSAL_PANEL), true);
        menu->addSeparator();
    }
    return ZDeviceGUIComponent::ZpreparePopup(menu);
}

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
        // Reverses the numbering of the menu: 2000003 - 2000001 = 2, the third list entry. A
        // number past the end of the list yields null below.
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
        // The association is looked up now and not taken from the menu's tick, so a change made
        // while the menu was open is respected.
        if (dsp->ZgetAssociatedControlDeviceList().contains(device))
            dsp->ZremoveAssoicatedControlDevice(dynamic_cast<ZBaseObject*>(device));
        else
            dsp->ZaddAssociatedControlDevice(dynamic_cast<ZBaseObject*>(device));
        repaint();
        return;
    }
    // The upper bound keeps candidate numbers apart from association numbers. With no device
    // model, an item of either range goes on to the base block.
    if (itemID >= C_firstCandidateItem && itemID < C_firstAssociationItem && device != nullptr)
    {
        zmapOrUnmapCandidate(itemID - C_firstCandidateItem, "ZTolmarControlDeviceGUIComponent");
        return;
    }
    ZDeviceGUIComponent::ZperformPopupAction(itemID);
}

void ZTolmarControlDeviceGUIComponent::zexportUniversalControlPanel()
{
    // Tested before the file dialog, so that nobody is asked for a file when there is no control
    // device to export.
    if (dynamic_cast<ZTolmarControlDevice*>(zdevice()) == nullptr)
        return;
    zexportToChosenFile("*.xml",
                        [](ZBaseDevice& device, const juce::File& file)
                        {
                            // The helper passes the device in as its base type, so it is cast
                            // again here, and a failed cast counts as a failed export.
                            auto* control = dynamic_cast<ZTolmarControlDevice*>(&device);
                            return control != nullptr && control->ZexportUniversalControlDesign(file);
                        });
}

ZBaseDevice* ZTolmarControlDeviceGUIComponent::zprojectHolds(const ZBaseDevice* device) const
{
    // Compared by address against the live children, so a gone device is never dereferenced.
    if (auto* project = ZgetProject())
        for (auto* child : project->ZgetChildList())
            if (auto* held = dynamic_cast<ZBaseDevice*>(child); held != nullptr && held == device)
                return held;
    // Also the answer when the block has no project.
    return nullptr;
}
