// The Varnello family's view descriptor: its device tiles and canvas twins.
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/views/ZDeviceFamilyView.h"
#include "gui/varnello/ZNVVarnelloDSPDeviceGUIComponent.h"
#include "gui/varnello/ZNVVarnelloDeviceGUIComponent.h"

namespace
{
// Registers the family with the object factory by giving one name and maker per class. A new
// Varnello block needs an entry in both lists below, and the compiler does not check that the
// quoted name and the template argument agree.
class ZVarnelloView : public ZDeviceFamilyView
{
public:
    const char* Zname() const override { return "Varnello"; }

    // ZmakeTile casts the factory's context straight to a ZComponent pointer, so these makers must
    // be called with exactly that pointer type behind the void pointer.
    void ZappendTiles(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZNVVarnelloDeviceGUIComponent", &ZmakeTile<ZNVVarnelloDeviceGUIComponent>});
        classes.push_back({"ZNVVarnelloDSPDeviceGUIComponent", &ZmakeTile<ZNVVarnelloDSPDeviceGUIComponent>});
        classes.push_back({"ZNVVarnelloMiniDeviceGUIComponent", &ZmakeTile<ZNVVarnelloMiniDeviceGUIComponent>});
        classes.push_back({"ZNVVarnelloTouchDeviceGUIComponent", &ZmakeTile<ZNVVarnelloTouchDeviceGUIComponent>});
        classes.push_back({"ZNVVarnelloPCDeviceGUIComponent", &ZmakeTile<ZNVVarnelloPCDeviceGUIComponent>});
        classes.push_back({"ZNVVarnelloSMDeviceGUIComponent", &ZmakeTile<ZNVVarnelloSMDeviceGUIComponent>});
    }

    // ZmakeTwin takes its context as a ZBaseObject and casts dynamically from there, so the makers
    // of the two lists are not interchangeable.
    void ZappendCanvasTwins(std::vector<ZObjectClassCreator>& classes) const override
    {
        classes.push_back({"ZVarnelloDeviceGUIComponent", &ZmakeTwin<ZVarnelloDeviceGUIComponent>});
        classes.push_back({"ZVarnelloDSPDeviceGUIComponent", &ZmakeTwin<ZVarnelloDSPDeviceGUIComponent>});
        classes.push_back({"ZVarnelloMiniDeviceGUIComponent", &ZmakeTwin<ZVarnelloMiniDeviceGUIComponent>});
        classes.push_back({"ZVarnelloTouchDeviceGUIComponent", &ZmakeTwin<ZVarnelloTouchDeviceGUIComponent>});
        classes.push_back({"ZVarnelloPCDeviceGUIComponent", &ZmakeTwin<ZVarnelloPCDeviceGUIComponent>});
        classes.push_back({"ZVarnelloSMDeviceGUIComponent", &ZmakeTwin<ZVarnelloSMDeviceGUIComponent>});
    }
};

// The family's one view descriptor.
ZVarnelloView theVarnelloView;
} // namespace

// Returns the same object at each call, so a set-up dialog maker stored in it stays in force.
ZDeviceFamilyView& ZDeviceFamilyViews::Zvarnello()
{
    return theVarnelloView;
}
