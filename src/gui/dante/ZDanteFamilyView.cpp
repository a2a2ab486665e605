// The Dante family's view descriptor: the device's tile, the Dante view's blocks and squares, and
// the device's canvas twin.
#include "gui/dante/ZDanteDeviceGUIComponent.h"
#include "gui/dante/ZDanteView.h"
#include "gui/dante/ZGUISystemDanteConnectionDetailIO.h"
#include "gui/dante/ZNVDanteDeviceGUIComponent.h"
#include "gui/views/ZDeviceFamilyView.h"

namespace
{
class ZDanteFamilyView : public ZDeviceFamilyView
{
public:
    const char* Zname() const override { return "Dante"; }

    void ZappendTiles(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZNVDanteDeviceGUIComponent", &ZmakeTile<ZNVDanteDeviceGUIComponent>});
        ZappendDanteViewClassCreators(classes);
    }

    void ZappendCanvasTwins(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZDanteDeviceGUIComponent", &ZmakeTwin<ZDanteDeviceGUIComponent>});
        classes.push_back({"ZGUISystemDanteConnectionDetailIO", &ZmakeTwin<ZGUISystemDanteConnectionDetailIO>});
    }
};

// The family's one view descriptor.
ZDanteFamilyView theDanteFamilyView;
} // namespace

ZDeviceFamilyView& ZDeviceFamilyViews::Zdante()
{
    return theDanteFamilyView;
}

ZNVDanteDeviceGUIComponent::ZNVDanteDeviceGUIComponent(ZComponent* model)
    : ZNVSetupItemDeviceGUIComponent(model, ZDeviceFamilyViews::Zdante(), 185)
{
}
