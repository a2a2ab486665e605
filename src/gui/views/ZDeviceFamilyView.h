#pragma once
// What one device family shows: its network-view tiles, its canvas twins and the set-up dialog
// its tiles open. Each family has one view descriptor, defined in its own view folder;
// ZDeviceFamilyView::Zall() lists them (built at the GUI layer's start-up) and the GUI registration
// walks that list. The set-up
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
    // What the family's views made at their first use (a dialog) goes: the GUI layer's shutdown.
    virtual void ZreleaseViews() {}

    // The number of families with a view descriptor.
    static constexpr int C_count = 6;

    // The list of view descriptors as a view of an array built once: walked forwards, no copy.
    class List
    {
    public:
        ZDeviceFamilyView* const* begin() const { return first; }
        ZDeviceFamilyView* const* end() const { return first + count; }
        int size() const { return count; }

    private:
        friend class ZDeviceFamilyView;
        List(ZDeviceFamilyView* const* views, int length) : first(views), count(length) {}
        ZDeviceFamilyView* const* first;
        int count;
    };
    // Every family's view descriptor; empty before the GUI layer's start-up (Zinitialise) and
    // after its shutdown.
    static List Zall();
    // Builds the list (the GUI layer's start-up, before the registration walks it) and empties
    // it (the GUI layer's shutdown).
    static void Zinitialise();
    static void Zshutdown();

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
ZDeviceFamilyView& Zgeneric();
} // namespace ZDeviceFamilyViews
