#include "ZDialogTestSupport.h"

#include "app/ZDeviceBlockDialogs.h"
#include "app/dialogs/ZConsoleDesignTemplateSelectionDialog.h"
#include "app/tolmar/ZDeviceCardConfigWarningDialog.h"
#include "model/project/ZProjectPresetContainer.h"

using namespace zdialogs;

// The card mismatch warning only informs: its button and the window's close end it alike.
TEST(ZDeviceBlockDialogForms, TheCardWarningEndsAlikeByItsButtonAndByClosing)
{
    ZDeviceBlockDialogs dialogs;
    ASSERT_EQ(ZDeviceBlockDialogProvider::ZgetProvider(), &dialogs);
    ZProjectPresetContainer presets;
    ResultRecorder recorder;
    auto* preset = ZDeviceCardConfigWarningDialog::ZgetInstance();
    preset->ZactivateScreen(nullptr, nullptr);
    show(*preset, 1);
    click(preset->okButton);
    ASSERT_TRUE(closed(*preset));
    show(*preset, 1);
    pressClose(*preset);
    ASSERT_TRUE(closed(*preset));
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{1, 0}, {1, 0}}));
}

// The application going away while a device block's dialog is shown closes the dialog's window
// with it; no result is broadcast, then or later.
TEST(ZDeviceBlockDialogForms, ShutdownClosesAShownFormWithoutAResult)
{
    auto dialogs = std::make_unique<ZDeviceBlockDialogs>();
    ZProjectPresetContainer presets;
    ResultRecorder recorder;
    juce::Component* forms[] = {dialogs->ZgetNewPresetDialog(presets, 70, "Create"),
                                ZConsoleDesignTemplateSelectionDialog::ZgetInstance(),
                                ZDeviceCardConfigWarningDialog::ZgetInstance()};
    int id = 1;
    for (auto* form : forms)
        ASSERT_NE(show(*form, id++), nullptr);
    ASSERT_NE(juce::Component::getCurrentlyModalComponent(), nullptr);
    dialogs.reset();
    EXPECT_EQ(ZDeviceBlockDialogProvider::ZgetProvider(), nullptr);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    ztest::ZpumpFor(50);
    EXPECT_TRUE(recorder.results.empty());
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        EXPECT_EQ(dynamic_cast<juce::DialogWindow*>(juce::Desktop::getInstance().getComponent(i)), nullptr);
}
