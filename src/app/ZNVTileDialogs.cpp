/*
 * Fills the dialog hooks of the network view from a table that pairs a family's view descriptor
 * with its dialog maker. The constructor installs the provider and the makers, and the destructor
 * takes both back.
 */
#include "app/ZNVTileDialogs.h"

#include "app/ZFamilySetupDialogs.h"
#include "gui/views/ZDeviceFamilyView.h"

namespace
{
struct ZFamilySetupRow
{
    ZDeviceFamilyView& (*view)();
    ZDeviceFamilyView::ZSetupDialogMaker maker;
};

const ZFamilySetupRow c_setupRows[] = {
    {&ZDeviceFamilyViews::Zvarnello, &ZFamilySetupDialogs::Zvarnello},
    {&ZDeviceFamilyViews::Ztolmar, &ZFamilySetupDialogs::Ztolmar},
    {&ZDeviceFamilyViews::Zva232, &ZFamilySetupDialogs::Zva232},
    {&ZDeviceFamilyViews::Zdante, &ZFamilySetupDialogs::Zdante},
};

void zsetSetupDialogs(bool install)
{
    for (const auto& row : c_setupRows)
        row.view().ZsetSetupDialog(install ? row.maker : nullptr);
}
} // namespace

ZNVTileDialogs::ZNVTileDialogs()
{
    ZsetProvider(this);
    zsetSetupDialogs(true);
}

ZNVTileDialogs::~ZNVTileDialogs()
{
    // When another instance has become the provider, its makers sit in the same descriptors and
    // must not be cleared here.
    if (ZgetProvider() != this)
        return;
    ZsetProvider(nullptr);
    zsetSetupDialogs(false);
}

juce::Component* ZNVTileDialogs::ZgetUSBRecoveryDialog(ZPhysicalDevice* device)
{
    return ZFamilySetupDialogs::ZvarnelloUSBRecovery(device);
}
