#include "ZDialogTestSupport.h"

#include "app/ZDeviceBlockDialogs.h"
#include "app/dialogs/ZDeviceBlockDialogForms.h"
#include "model/project/ZProjectPresetContainer.h"

using namespace zdialogs;

// The stand-ins a device block opens end without a success, whether their button or the
// window's close answers them.
TEST(ZDeviceBlockDialogForms, StandInsNeverReportASuccess)
{
    ZDeviceBlockDialogs dialogs;
    ASSERT_EQ(ZDeviceBlockDialogProvider::ZgetProvider(), &dialogs);
    ZProjectPresetContainer presets;
    ResultRecorder recorder;
    auto* preset = dialogs.ZgetNewPresetDialog(presets, 200, "Create");
    auto* form = dynamic_cast<ZDeviceBlockDialogForm*>(preset);
    ASSERT_NE(form, nullptr);
    show(*preset, 1);
    click(form->closeButton);
    ASSERT_TRUE(closed(*preset));
    show(*preset, 1);
    pressClose(*preset);
    ASSERT_TRUE(closed(*preset));
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{1, -1}, {1, -1}}));
}
