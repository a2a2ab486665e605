#include "gui/views/ZDeviceFamilyView.h"

namespace
{
ZDeviceFamilyView& (*const c_views[])() = {
    &ZDeviceFamilyViews::Zvarnello,   &ZDeviceFamilyViews::Ztolmar, &ZDeviceFamilyViews::Zva232,
    &ZDeviceFamilyViews::Zraruzoviru, &ZDeviceFamilyViews::Zdante,
};
} // namespace

juce::Component* ZDeviceFamilyView::ZsetupDialog(ZPhysicalDevice& device) const
{
    return setupDialog != nullptr ? setupDialog(device) : nullptr;
}

std::vector<ZDeviceFamilyView*> ZDeviceFamilyView::Zall()
{
    std::vector<ZDeviceFamilyView*> views;
    for (auto view : c_views)
        views.push_back(&view());
    return views;
}
