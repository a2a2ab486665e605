/*
 * Collects the six family descriptors into one array at start-up and lends it out as a counted
 * view, which is empty before Zinitialise and after Zshutdown.
 */
#include "gui/views/ZDeviceFamilyView.h"

namespace
{
// The table holds functions, so no descriptor is touched before Zinitialise calls them.
ZDeviceFamilyView& (*const c_views[])() = {
    &ZDeviceFamilyViews::Zvarnello,   &ZDeviceFamilyViews::Ztolmar, &ZDeviceFamilyViews::Zva232,
    &ZDeviceFamilyViews::Zraruzoviru, &ZDeviceFamilyViews::Zdante, &ZDeviceFamilyViews::Zgeneric,
};
} // namespace

juce::Component* ZDeviceFamilyView::ZsetupDialog(ZPhysicalDevice& device) const
{
    return setupDialog != nullptr ? setupDialog(device) : nullptr;
}

static_assert(sizeof(c_views) / sizeof(c_views[0]) == (size_t) ZDeviceFamilyView::C_count,
              "C_count is the length of the list");

namespace
{
// The list built at the GUI layer's start-up; g_built views of it are listed.
ZDeviceFamilyView* g_views[ZDeviceFamilyView::C_count] = {};
int g_built = 0;
} // namespace

void ZDeviceFamilyView::Zinitialise()
{
    for (int i = 0; i < C_count; ++i)
        g_views[i] = &c_views[i]();
    g_built = C_count;
}

void ZDeviceFamilyView::Zshutdown()
{
    // The views are released while g_built still counts them; set to zero first, it would make
    // Zall() empty and release nothing.
    for (auto* view : Zall())
        view->ZreleaseViews();
    g_built = 0;
}

ZDeviceFamilyView::List ZDeviceFamilyView::Zall()
{
    return List(g_views, g_built);
}
