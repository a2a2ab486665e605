// The generic-protocol family's view descriptor: the device's canvas twin (it has no tile).
#include "gui/generic/ZConsoleDeviceIPMappingDialog.h"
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

    // The address dialog a Dante device's or a Lua driver test's question made.
    void ZreleaseViews() override { ZConsoleDeviceIPMappingDialog::ZdeleteInstance(); }
};

// The family's one view descriptor.
ZGenericView theGenericView;
} // namespace

ZDeviceFamilyView& ZDeviceFamilyViews::Zgeneric()
{
    return theGenericView;
}
