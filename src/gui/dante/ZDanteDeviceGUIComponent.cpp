/*
 * Builds the popup of a Dante block and turns the picked item into a device mapping or a control
 * IP change. Preparing the popup stores the candidate IDs, and a later pick is handed on as an
 * offset into the candidate items, so both belong to the same popup. The IP flow runs from the
 * dialog through the result callback to the model, and a refused address leads back to the dialog.
 */
#include "gui/dante/ZDanteDeviceGUIComponent.h"

#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "gui/generic/ZConsoleDeviceIPMappingDialog.h"
#include "model/devices/ZCardBlockDevice.h"
#include "objects/ZMessageBox.h"
#include "proxy/dante/ZDantePhysicalDevice.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

ZDanteDeviceGUIComponent::ZDanteDeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}

ZDanteDeviceGUIComponent::~ZDanteDeviceGUIComponent() = default;

juce::Array<juce::int64> ZDanteDeviceGUIComponent::ZfindDanteCandidates(int inputs, int outputs)
{
    juce::Array<juce::int64> ids;
    if (auto* registry = ZPhysicalDeviceManager::ZgetInstance())
        registry->ZforEachDevice(
            [&](juce::uint64, ZPhysicalDevice& device)
            {
                auto* dante = dynamic_cast<ZDantePhysicalDevice*>(&device);
                // Both counts must match exactly: a design device with 8 inputs and 4 outputs does
                // not list an 8 by 8 device.
                if (dante == nullptr || dante->ZgetDante().ZgetDanteNumOfInput() != inputs ||
                    dante->ZgetDante().ZgetDanteNumOfOutput() != outputs)
                    return;
                auto* proxy = dante->ZgetDeviceProxy();
                ids.add(proxy != nullptr ? (juce::int64) proxy->ZgetDeviceID() : 0);
            });
    return ids;
}

// The device is used without a null test, so call this only once zdevice() is known to be
// non-null, as ZpreparePopup does.
void ZDanteDeviceGUIComponent::zaddMappingItems(juce::PopupMenu& devices)
{
    auto* device = zdevice();
    candidateDeviceIDs = ZfindDanteCandidates(device->ZgetNumIOPoints(Z_IO_NETWORK_AUDIO, Z_IO_INPUT),
                                              device->ZgetNumIOPoints(Z_IO_NETWORK_AUDIO, Z_IO_OUTPUT));
    zaddCandidateItems(devices, false);
}

bool ZDanteDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;
    auto* device = zdevice();
    if (operatingMode != Z_GUI_CONTROL_MODE && device != nullptr)
    {
        const bool config = device->ZisSupportConfigMapping(), control = device->ZisSupportControlMapping();
        juce::PopupMenu devices, ip, mapping;
        if (config)
        {
            zaddMappingItems(devices);
            mapping.addSubMenu(ZLabelText::ZgetLabelText(637), devices);
        }
        if (control)
        {
            const juce::String current = device->controlIPText;
            ip.addItem(C_ipSetupItem,
                       current.isEmpty() ? ZLabelText::ZgetLabelText(639) : "(" + current + ") - Change IP setting ...",
                       true, current.isNotEmpty());
            mapping.addSubMenu(ZLabelText::ZgetLabelText(638), ip);
        }
        // With neither kind of mapping the submenu would be empty, so it and its separator are
        // left out.
        if (config || control)
        {
            menu->addSubMenu(ZLabelText::ZgetLabelText(246), mapping);
            menu->addSeparator();
        }
    }
    return ZDeviceGUIComponent::ZpreparePopup(menu);
}

void ZDanteDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    auto* device = zdevice();
    // Tested before the range checks below, which would send 999 to the base class or treat it as
    // a candidate.
    if (itemID == C_ipSetupItem && device != nullptr)
    {
        zopenIPDialog();
        return;
    }
    if (itemID == C_noDeviceItem)
    {
        ZLogger::Zlog(ZLOG_DEBUG, "ZDanteDeviceGUIComponent->ZperformPopupAction ID pressed : " + juce::String(itemID));
        return;
    }
    if (itemID <= C_noDeviceItem)
    {
        ZDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
    // Candidate items count up from C_firstCandidateItem, so that item gives index 0 and the next
    // one gives 1.
    zmapOrUnmapCandidate(itemID - C_firstCandidateItem, "ZDanteDeviceGUIComponent");
}

void ZDanteDeviceGUIComponent::zopenIPDialog()
{
    auto* device = zdevice();
    if (device == nullptr)
        return;
    ZModalDialog::ZaddDialogResultListener(this);
    auto* dialog = ZConsoleDeviceIPMappingDialog::ZgetInstance();
    const auto* descriptions = device->ZgetGenericControlDeviceParamDescription();
    dialog->ZsetupDialog(device->controlIPText, device->ZgetGenericControlDeviceParameter(), descriptions);
    const auto size = ZConsoleDeviceIPMappingDialog::ZdialogSize(descriptions != nullptr ? (int) descriptions->size() : 0);
    dialog->setSize(size.getWidth(), size.getHeight());
    // Set before the dialog is shown, so that a result delivered from within the display call is
    // already recognised as this block's own.
    ipDialogOpen = true;
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(640), true, true, C_ipDialogID);
}

void ZDanteDeviceGUIComponent::ZmodalDialogResultCallback(int dialogID, int result)
{
    // Only the flow that opened the dialog takes its result; another dialog's result does not
    // end the wait for it.
    if (ipDialogOpen && dialogID != C_ipDialogID)
        return;
    ZModalDialog::ZremoveDialogResultListener(this);
    // Read before the flag is cleared, as the flag is half of the test.
    const bool ours = ipDialogOpen && dialogID == C_ipDialogID;
    ipDialogOpen = false;
    if (!ours || result == ZConsoleDeviceIPMappingDialog::C_cancelResult)
        return;
    zapplyIP(ZConsoleDeviceIPMappingDialog::ZgetInstance()->ipText);
}

// An empty entry clears the control ID, and a changed one is checked before it is stored. An
// unchanged one skips the check but still marks the parent as modified.
void ZDanteDeviceGUIComponent::zapplyIP(const juce::String& entered)
{
    auto* device = zdevice();
    if (device == nullptr)
        return;
    if (auto* tolmar = dynamic_cast<ZCardBlockDevice*>(device))
    {
        juce::String ip = entered, message = ZLiteral::ZgetLiteral(53);
        if (ip.isEmpty())
            tolmar->ZclearControlDeviceID();
        else if (ip != tolmar->controlIPText)
        {
            unsigned char bytes[4] = {};
            const bool valid = ZUtility::ZconvertStringToIPAddress(ip, bytes);
            // The parent is asked whether the IP is in use only when the text parses as an
            // address. The parsed bytes serve just for that test; the model gets the string.
            if (!valid || tolmar->ZpropagateParentCheckConfigIPUsedRequest(ip, message))
            {
                if (valid && message.isEmpty())
                    message = ZLiteral::ZgetLiteral(53);
                // The box runs its own message loop: the block may be gone when it returns.
                juce::Component::SafePointer<ZDanteDeviceGUIComponent> self(this);
                ZMessageBox::ZshowWarningMessage(message);
                // Reopening is posted so that this callback can return first. The block may also
                // be deleted before the posted call runs, hence the second test inside it.
                if (self != nullptr)
                    ZThreadRules::ZpostToMessageThread(
                        [self]
                        {
                            if (self != nullptr)
                                self->zopenIPDialog();
                        });
                return;
            }
            tolmar->ZsetControlDeviceID(ip);
        }
        tolmar->ZpropagateParentModifiedState(true);
    }
    repaint();
}

void ZDanteConnectionDetailDeviceGUIComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    // The view takes the new model data before the listeners are told, because the Dante editors
    // answer this request with a fresh layout.
    ZobtainDataFromModel();
    ZrefreshGUIObject();
    ZcallListeners([](ZGUIComponentListener& l) { l.ZguiComponentParentContainerRepaintRequestHandler(); });
}
