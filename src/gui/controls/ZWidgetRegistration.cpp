#include "gui/controls/ZWidgetRegistration.h"

#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "gui/controls/ZGUIControlPanelKeyComponents.h"
#include "gui/controls/ZGUIControlZWallComponent.h"
#include "gui/controls/ZGUIControlLedComponent.h"
#include "gui/controls/ZGUIControlMeterComponent.h"
#include "gui/controls/ZGUIControlTextBoxComponents.h"
#include "gui/views/ZNVDeviceGUIComponent.h"
#include "gui/views/ZNVTolmarDSPDeviceGUIComponent.h"
#include "gui/views/ZNVTolmarControlDeviceGUIComponent.h"
#include "gui/views/ZNVZwallDeviceGUIComponent.h"
#include "gui/views/ZNVTolmarZWPIODeviceGUIComponent.h"
#include "gui/views/ZNVOtherDeviceGUIComponents.h"
#include "gui/views/ZNVVarnelloDSPDeviceGUIComponent.h"

namespace
{
template <class T>
ZBaseObject* zcreateAroundModel(const void* context)
{
    auto* model = static_cast<ZComponent*>(const_cast<void*>(context));
    return model != nullptr ? new T(model) : nullptr;
}
} // namespace

void ZaddWidgetClasses(std::vector<ZObjectClassCreator>& classes)
{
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
    classes.push_back({"ZNVTolmarDSPDeviceGUIComponent", &zcreateAroundModel<ZNVTolmarDSPDeviceGUIComponent>});
    classes.push_back(
        {"ZNVTolmarControlDeviceGUIComponent", &zcreateAroundModel<ZNVTolmarControlDeviceGUIComponent>});
    classes.push_back({"ZNVZwallDeviceGUIComponent", &zcreateAroundModel<ZNVZwallDeviceGUIComponent>});
    classes.push_back({"ZNVTolmarZWPIODeviceGUIComponent", &zcreateAroundModel<ZNVTolmarZWPIODeviceGUIComponent>});
    classes.push_back({"ZNVVarnelloDeviceGUIComponent", &zcreateAroundModel<ZNVVarnelloDeviceGUIComponent>});
    classes.push_back({"ZNVVarnelloDSPDeviceGUIComponent", &zcreateAroundModel<ZNVVarnelloDSPDeviceGUIComponent>});
    classes.push_back({"ZNVVarnelloMiniDeviceGUIComponent", &zcreateAroundModel<ZNVVarnelloMiniDeviceGUIComponent>});
    classes.push_back({"ZNVVarnelloTouchDeviceGUIComponent", &zcreateAroundModel<ZNVVarnelloTouchDeviceGUIComponent>});
    classes.push_back({"ZNVVarnelloPCDeviceGUIComponent", &zcreateAroundModel<ZNVVarnelloPCDeviceGUIComponent>});
    classes.push_back({"ZNVVarnelloSMDeviceGUIComponent", &zcreateAroundModel<ZNVVarnelloSMDeviceGUIComponent>});
    classes.push_back({"ZNVDanteDeviceGUIComponent", &zcreateAroundModel<ZNVDanteDeviceGUIComponent>});
    classes.push_back({"ZNVVA232DeviceGUIComponent", &zcreateAroundModel<ZNVVA232DeviceGUIComponent>});
    classes.push_back({"ZNVRaruzoviruDSPDeviceGUIComponent", &zcreateAroundModel<ZNVRaruzoviruDSPDeviceGUIComponent>});
}
