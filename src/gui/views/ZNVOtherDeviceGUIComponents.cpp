#include "gui/views/ZNVOtherDeviceGUIComponents.h"

#include "core/ZLogger.h"
#include "gui/foundation/ZModalDialog.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int c_setupItem = 3;
}

ZNVSetupItemDeviceGUIComponent::ZNVSetupItemDeviceGUIComponent(ZComponent* model, const ZDeviceFamilyView& family,
                                                               int captionLabel)
    : ZNVDeviceGUIComponent(model), family(family), caption(captionLabel)
{
}

bool ZNVSetupItemDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu != nullptr)
    {
        menu->addItem(c_setupItem, ZLabelText::ZgetLabelText(29));
        menu->addSeparator();
    }
    return ZNVDeviceGUIComponent::ZpreparePopup(menu);
}

void ZNVSetupItemDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    if (itemID != c_setupItem)
    {
        ZNVDeviceGUIComponent::ZperformPopupAction(itemID);
        return;
    }
    if (!family.ZhasSetupDialog())
    {
        ZLogger::Zlog(ZLOG_WARNING, "ZNVDeviceGUIComponent->ZperformPopupAction no setup dialogs; nothing shown");
        return;
    }
    auto* device = ZgetPhysicalDevice();
    auto* dialog = device != nullptr ? family.ZsetupDialog(*device) : nullptr;
    if (dialog == nullptr)
        return;
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(caption), true, true, 0);
}
