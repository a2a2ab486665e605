#include "gui/controls/ZWidgetRegistration.h"

#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/views/ZNVDeviceGUIComponent.h"
#include "gui/views/ZNVTolmarDSPDeviceGUIComponent.h"
#include "gui/views/ZNVTolmarControlDeviceGUIComponent.h"
#include "gui/views/ZNVZwallDeviceGUIComponent.h"
#include "gui/views/ZNVTolmarZWPIODeviceGUIComponent.h"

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
    classes.push_back({"ZNVDeviceGUIComponent", &zcreateAroundModel<ZNVDeviceGUIComponent>});
    classes.push_back({"ZNVTolmarDSPDeviceGUIComponent", &zcreateAroundModel<ZNVTolmarDSPDeviceGUIComponent>});
    classes.push_back(
        {"ZNVTolmarControlDeviceGUIComponent", &zcreateAroundModel<ZNVTolmarControlDeviceGUIComponent>});
    classes.push_back({"ZNVZwallDeviceGUIComponent", &zcreateAroundModel<ZNVZwallDeviceGUIComponent>});
    classes.push_back({"ZNVTolmarZWPIODeviceGUIComponent", &zcreateAroundModel<ZNVTolmarZWPIODeviceGUIComponent>});
}
