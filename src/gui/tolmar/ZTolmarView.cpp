// The Tolmar family's view descriptor: its processor, control, wall-panel and I/O tiles and their
// canvas twins.
#include "gui/tolmar/ZTolmarControlDeviceGUIComponent.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/tolmar/ZTolmarDSPDeviceGUIComponent.h"
#include "gui/canvas/ZZwallDeviceGUIComponent.h"
#include "gui/views/ZDeviceFamilyView.h"
#include "gui/tolmar/ZNVTolmarControlDeviceGUIComponent.h"
#include "gui/tolmar/ZNVTolmarDSPDeviceGUIComponent.h"
#include "gui/tolmar/ZNVTolmarZWPIODeviceGUIComponent.h"
#include "gui/tolmar/ZNVZwallDeviceGUIComponent.h"

namespace
{
// Supplies the family's classes as pairs of a class name and a maker function. It holds no data of
// its own, so one shared object can answer repeated calls.
class ZTolmarView : public ZDeviceFamilyView
{
public:
    const char* Zname() const override { return "Tolmar"; }

    void ZappendTiles(std::vector<ZObjectClassCreator>& classes) const override
    {
        // The name and the template argument must name the same class. A mismatch would still
        // compile and would make a different tile under this name.
        classes.push_back({"ZNVTolmarDSPDeviceGUIComponent", &ZmakeTile<ZNVTolmarDSPDeviceGUIComponent>});
        classes.push_back({"ZNVTolmarControlDeviceGUIComponent", &ZmakeTile<ZNVTolmarControlDeviceGUIComponent>});
        classes.push_back({"ZNVZwallDeviceGUIComponent", &ZmakeTile<ZNVZwallDeviceGUIComponent>});
        classes.push_back({"ZNVTolmarZWPIODeviceGUIComponent", &ZmakeTile<ZNVTolmarZWPIODeviceGUIComponent>});
    }

    // Entries are appended and the list is never cleared, so what the caller already collected
    // stays in it. The ZWP I/O tile has no block class of its own here.
    void ZappendCanvasTwins(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZTolmarControlDeviceGUIComponent", &ZmakeTwin<ZTolmarControlDeviceGUIComponent>});
        classes.push_back({"ZZwallDeviceGUIComponent", &ZmakeTwin<ZZwallDeviceGUIComponent>});
        classes.push_back({"ZTolmarDSPDeviceGUIComponent", &ZmakeTwin<ZTolmarDSPDeviceGUIComponent>});
    }
};

// The family's one view descriptor.
ZTolmarView theTolmarView;
} // namespace

// Returns the same file-level object at each call; the caller borrows it and must not delete it.
ZDeviceFamilyView& ZDeviceFamilyViews::Ztolmar()
{
    return theTolmarView;
}
