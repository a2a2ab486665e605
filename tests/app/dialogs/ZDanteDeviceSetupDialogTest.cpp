#include "ZDialogTestSupport.h"

#include "app/dialogs/ZDanteDeviceSetupDialog.h"

using namespace zdialogs;

namespace
{
// The tabs whose screen is attached to the object.
juce::Array<int> attachedTabs(const ZDanteDeviceSetupDialog& dialog, const ZDanteConnectionDetailDevice* detail)
{
    juce::Array<int> found;
    for (int i = 0; i < 4; ++i)
        if (dialog.ZgetScreen(i)->ZgetAttachedDetail() == detail && detail != nullptr)
            found.add(i);
    return found;
}
} // namespace

TEST(ZDanteDeviceSetupDialog, OpeningsReplaceTheDetailObjectAndDoneDetachesTheShownScreen)
{
    ZDanteDeviceSetupDialog& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
    // Before any opening a tab change attaches nothing.
    dialog.setCurrentTabIndex(2);
    EXPECT_EQ(ZDanteDeviceSetupDialog::C_configScreen->ZgetAttachedDetail(), nullptr);
    dialog.setCurrentTabIndex(0);

    ZPhysicalDevice first(nullptr), second(nullptr);
    dialog.ZsetupPhysicalDevice(&first);
    ZDanteConnectionDetailDevice* own = dialog.ZgetActiveDetail();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->ZgetPhysicalDevice(), &first);
    EXPECT_EQ(attachedTabs(dialog, own), juce::Array<int>({0}));
    EXPECT_EQ(own->ZgetNumDetailListeners(), 1);
    // Activated twice on one object: registered once.
    ZDanteDeviceSetupDialog::C_generalScreen->ZactivateScreen(own, true);
    EXPECT_EQ(own->ZgetNumDetailListeners(), 1);

    // A second opening (the first window closed without "Done"): the old object goes and the
    // shown screen follows the new one.
    dialog.ZsetupPhysicalDevice(&second);
    ZDanteConnectionDetailDevice* next = dialog.ZgetActiveDetail();
    EXPECT_EQ(next->ZgetPhysicalDevice(), &second);
    EXPECT_EQ(attachedTabs(dialog, next), juce::Array<int>({0}));

    // From the Dante view: the borrowed object replaces the own one.
    ZDanteConnectionDetailDevice borrowed(&first);
    dialog.ZsetupConnectionDetailDevice(&borrowed);
    EXPECT_EQ(dialog.ZgetActiveDetail(), &borrowed);
    dialog.setCurrentTabIndex(3);
    EXPECT_EQ(attachedTabs(dialog, &borrowed), juce::Array<int>({3}));
    EXPECT_EQ(borrowed.ZgetNumConnectionListeners(), 1);
    EXPECT_EQ(borrowed.ZgetNumDetailListeners(), 0);

    // "Done" on the channel tab detaches the channel screen.
    ResultRecorder recorder;
    show(dialog, 0);
    click(dialog.doneButton);
    ASSERT_TRUE(closed(dialog));
    EXPECT_TRUE(attachedTabs(dialog, &borrowed).isEmpty());
    EXPECT_EQ(borrowed.ZgetNumConnectionListeners(), 0);
    EXPECT_EQ(dialog.ZgetActiveDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetActiveIndex(), -1);
    EXPECT_TRUE(recorder.results.empty());
}

TEST(ZDanteDeviceSetupDialog, ABorrowedObjectThatGoesIsForgotten)
{
    ZDanteDeviceSetupDialog& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
    dialog.setCurrentTabIndex(1);
    auto device = std::make_unique<ZPhysicalDevice>(nullptr);
    auto borrowed = std::make_unique<ZDanteConnectionDetailDevice>(device.get());
    dialog.ZsetupConnectionDetailDevice(borrowed.get());
    EXPECT_EQ(attachedTabs(dialog, borrowed.get()), juce::Array<int>({1}));

    // The physical device goes first: the object forgets it.
    device.reset();
    EXPECT_EQ(borrowed->ZgetPhysicalDevice(), nullptr);
    borrowed.reset();
    EXPECT_EQ(ZDanteDeviceSetupDialog::C_networkScreen->ZgetAttachedDetail(), nullptr);
    EXPECT_EQ(dialog.ZgetActiveDetail(), nullptr);
    dialog.setCurrentTabIndex(2);
    EXPECT_EQ(ZDanteDeviceSetupDialog::C_configScreen->ZgetAttachedDetail(), nullptr);
    dialog.setCurrentTabIndex(0);
}
