/*
 * Fills the object factory's table with pairs of a class name and a function that builds that
 * class around a model. The fixed widget classes come first, then each device family appends its
 * own tiles.
 */
#include "gui/controls/ZWidgetRegistration.h"

#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "gui/controls/ZGUIControlPanelKeyComponents.h"
#include "gui/controls/ZGUIControlZWallComponent.h"
#include "gui/controls/ZGUIControlLedComponent.h"
#include "gui/controls/ZGUIControlMeterComponent.h"
#include "gui/controls/ZGUIControlTextBoxComponents.h"
#include "gui/views/ZDeviceFamilyView.h"
#include "gui/views/ZNVDeviceGUIComponent.h"

namespace
{
// One instance per widget class gives a plain function pointer with the signature the table needs.
// T must be constructible from a ZComponent pointer and derive from ZBaseObject.
template <class T>
ZBaseObject* zcreateAroundModel(const void* context)
{
    // A cast from void checks and adjusts nothing, so the context must have been made from a
    // ZComponent pointer; the address of another base of the same object would be misread.
    auto* model = static_cast<ZComponent*>(const_cast<void*>(context));
    // No model gives no widget. The new widget is returned as a bare pointer that nothing here
    // keeps or deletes.
    return model != nullptr ? new T(model) : nullptr;
}
} // namespace

void ZaddWidgetClasses(std::vector<ZObjectClassCreator>& classes)
{
    // The name is a plain string, so the compiler cannot notice when it and the template argument
    // differ; change both together.
    classes.push_back({"ZGUIControlButtonComponent", &zcreateAroundModel<ZGUIControlButtonComponent>});
    classes.push_back({"ZGUIControlDialComponent", &zcreateAroundModel<ZGUIControlDialComponent>});
    classes.push_back({"ZGUIControlGraphComponent", &zcreateAroundModel<ZGUIControlGraphComponent>});
    classes.push_back({"ZGUIControlZWallComponent", &zcreateAroundModel<ZGUIControlZWallComponent>});
    classes.push_back({"ZGUIControlMiniButtonComponent", &zcreateAroundModel<ZGUIControlMiniButtonComponent>});
    classes.push_back({"ZGUIControlMiniDialComponent", &zcreateAroundModel<ZGUIControlMiniDialComponent>});
    classes.push_back({"ZGUIControlCANButtonComponent", &zcreateAroundModel<ZGUIControlCANButtonComponent>});
    classes.push_back({"ZGUIControlCANDialComponent", &zcreateAroundModel<ZGUIControlCANDialComponent>});
    classes.push_back({"ZGUIControlPresetButtonComponent", &zcreateAroundModel<ZGUIControlPresetButtonComponent>});
    classes.push_back({"ZGUIControlPresetUpdateComponent", &zcreateAroundModel<ZGUIControlPresetUpdateComponent>});
    classes.push_back({"ZGUIControlLedComponent", &zcreateAroundModel<ZGUIControlLedComponent>});
    classes.push_back({"ZGUIControlMeterComponent", &zcreateAroundModel<ZGUIControlMeterComponent>});
    classes.push_back({"ZGUIControlTouchPanelLEDComponent", &zcreateAroundModel<ZGUIControlTouchPanelLEDComponent>});
    classes.push_back({"ZGUIControlTextBoxComponent", &zcreateAroundModel<ZGUIControlTextBoxComponent>});
    classes.push_back({"ZGUIControlCTLTextBoxComponent", &zcreateAroundModel<ZGUIControlCTLTextBoxComponent>});
    classes.push_back({"ZGUIControlCTLTextEditorComponent", &zcreateAroundModel<ZGUIControlCTLTextEditorComponent>});
    classes.push_back({"ZNVDeviceGUIComponent", &zcreateAroundModel<ZNVDeviceGUIComponent>});
    // A family listed by Zall needs no line of its own here.
    for (const auto* family : ZDeviceFamilyView::Zall())
        family->ZappendTiles(classes);
}
