#pragma once
// What one device family shows: its network-view tiles, its canvas twins and the set-up dialog
// its tiles open. Each family has one view descriptor, defined in its own view folder;
// ZDeviceFamilyView::Zall() lists them and the GUI registration walks that list. The set-up
// dialogs live above the views: the application gives each family its dialog maker while its
// dialogs exist.
#include "objects/ZComponent.h"
#include "objects/ZObjectFactory.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class ZPhysicalDevice;

class ZDeviceFamilyView
{
public:
    // The set-up dialog for the device, prepared and attached to it; null when not available.
    using ZSetupDialogMaker = juce::Component* (*)(ZPhysicalDevice& device);

    virtual ~ZDeviceFamilyView() = default;

    // The family's name in logs and tests ("Tolmar").
    virtual const char* Zname() const = 0;
    // The family's network-view tile classes and canvas twin classes, for the object factory.
    virtual void ZappendTiles(std::vector<ZObjectClassCreator>& /*classes*/) const {}
    virtual void ZappendCanvasTwins(std::vector<ZObjectClassCreator>& /*classes*/) const {}

    // Whether the application gave the family a set-up dialog maker.
    bool ZhasSetupDialog() const { return setupDialog != nullptr; }
    // The family's set-up dialog for the device; null without a maker or when the dialog is not
    // available.
    juce::Component* ZsetupDialog(ZPhysicalDevice& device) const;
    // The application gives the family its set-up dialog maker, or takes it back (null).
    void ZsetSetupDialog(ZSetupDialogMaker maker) { setupDialog = maker; }

    // Every family's view descriptor.
    static std::vector<ZDeviceFamilyView*> Zall();

    // The object factory's makers of a tile (none without a model) and of a canvas twin, each
    // built around its model, the factory's context.
    template <class T>
    static ZBaseObject* ZmakeTile(const void* context)
    {
        auto* model = static_cast<ZComponent*>(const_cast<void*>(context));
        return model != nullptr ? new T(model) : nullptr;
    }
    template <class T>
    static ZBaseObject* ZmakeTwin(const void* context)
    {
        return new T(dynamic_cast<ZComponent*>(static_cast<ZBaseObject*>(const_cast<void*>(context))));
    }

private:
    ZSetupDialogMaker setupDialog = nullptr;
};

// The view descriptors, one per family (each defined in its family's view folder).
namespace ZDeviceFamilyViews
{
ZDeviceFamilyView& Zvarnello();
ZDeviceFamilyView& Ztolmar();
ZDeviceFamilyView& Zva232();
ZDeviceFamilyView& Zraruzoviru();
ZDeviceFamilyView& Zdante();
} // namespace ZDeviceFamilyViews
