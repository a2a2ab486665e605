// The VA232 family's view descriptor: the gateway's tile and its canvas twin.
#include "gui/va232/ZVA232DeviceGUIComponent.h"
#include "gui/va232/ZNVVA232DeviceGUIComponent.h"
#include "gui/views/ZDeviceFamilyView.h"

namespace
{
// Pairs the gateway's class names with their makers; name and template argument have to agree in
// both lists.
class ZVA232View : public ZDeviceFamilyView
{
public:
    const char* Zname() const override { return "VA232"; }

    void ZappendTiles(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZNVVA232DeviceGUIComponent", &ZmakeTile<ZNVVA232DeviceGUIComponent>});
    }

    // Adds to the caller's list without clearing it.
    void ZappendCanvasTwins(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZVA232DeviceGUIComponent", &ZmakeTwin<ZVA232DeviceGUIComponent>});
    }
};

// The family's one view descriptor.
ZVA232View theVA232View;
} // namespace

// Hands out the one shared descriptor, which the tile's constructor below uses too.
ZDeviceFamilyView& ZDeviceFamilyViews::Zva232()
{
    return theVA232View;
}

// Defined beside the descriptor because it passes that object to the set-up tile as the family to
// work with.
ZNVVA232DeviceGUIComponent::ZNVVA232DeviceGUIComponent(ZComponent* model)
    : ZNVSetupItemDeviceGUIComponent(model, ZDeviceFamilyViews::Zva232(), 216)
{
}
