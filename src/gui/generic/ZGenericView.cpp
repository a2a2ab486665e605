// The generic-protocol family's view descriptor: the device's canvas twin (it has no tile).
#include "gui/generic/ZGenericDeviceGUIComponent.h"
#include "gui/views/ZDeviceFamilyView.h"

namespace
{
class ZGenericView : public ZDeviceFamilyView
{
public:
    const char* Zname() const override { return "generic protocol"; }

    void ZappendCanvasTwins(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZGenericDeviceGUIComponent", &ZmakeTwin<ZGenericDeviceGUIComponent>});
    }
};

// The family's one view descriptor.
ZGenericView theGenericView;
} // namespace

ZDeviceFamilyView& ZDeviceFamilyViews::Zgeneric()
{
    return theGenericView;
}
