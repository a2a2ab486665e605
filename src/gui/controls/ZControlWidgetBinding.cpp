/*
 * Walks a page's children and switches each control widget that has a model between live device
 * values and offline values, or changes its subscription.
 */
#include "gui/controls/ZControlWidgetBinding.h"

#include "gui/controls/ZGUIControlComponent.h"
#include "model/controls/ZControlBaseComponent.h"

void ZbindControlWidgets(ZBaseContainer& page, juce::int64 deviceProjectID, ZDeviceGenericParameterID* deviceParameters)
{
    for (auto* child : page.ZgetChildList())
    {
        auto* widget = dynamic_cast<ZGUIControlComponent*>(child);
        if (widget == nullptr || widget->ZgetControlModel() == nullptr)
            continue;
        if (deviceProjectID != 0)
            widget->ZconnectOnlineDSPProxyMode((juce::uint64) deviceProjectID, deviceParameters);
        else
            widget->ZconnectOfflineDataValueMode();
    }
}

void ZsubscribeControlWidgets(ZBaseContainer& page, bool subscribe)
{
    // A copy of the list: a subscription may reach code that changes the children.
    for (auto* child : page.ZgetChildList())
    {
        // An earlier subscription may have removed this child and left a dangling pointer in the
        // copied list, so membership is checked before the cast reads the object.
        if (!page.ZhasChild(child))
            continue;
        auto* widget = dynamic_cast<ZGUIControlComponent*>(child);
        if (widget == nullptr || widget->ZgetGUIOperatingMode() != Z_GUI_CONTROL_MODE)
            continue;
        // Control mode alone does not prove that a model is present.
        if (auto* control = widget->ZgetControlModel())
            control->ZsubscribeTolmarDSPValueUpdate(subscribe);
    }
}
