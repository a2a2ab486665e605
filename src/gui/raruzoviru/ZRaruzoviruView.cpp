// The Raruzoviru family's view descriptor: the processor's tile and its canvas twin.
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/raruzoviru/ZRaruzoviruDSPDeviceGUIComponent.h"
#include "gui/raruzoviru/ZNVRaruzoviruDSPDeviceGUIComponent.h"
#include "gui/views/ZDeviceFamilyView.h"

namespace
{
class ZRaruzoviruView : public ZDeviceFamilyView
{
public:
    const char* Zname() const override { return "Raruzoviru"; }

    void ZappendTiles(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZNVRaruzoviruDSPDeviceGUIComponent", &ZmakeTile<ZNVRaruzoviruDSPDeviceGUIComponent>});
    }

    void ZappendCanvasTwins(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZRaruzoviruDSPDeviceGUIComponent", &ZmakeTwin<ZRaruzoviruDSPDeviceGUIComponent>});
    }
};

// The family's one view descriptor.
ZRaruzoviruView theRaruzoviruView;
} // namespace

ZDeviceFamilyView& ZDeviceFamilyViews::Zraruzoviru()
{
    return theRaruzoviruView;
}
