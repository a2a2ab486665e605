/*
 * Plays a USB firmware recovery from the proxy's side and checks what the recovery dialog shows,
 * asks and does when it closes. A test binds a device and a recovery type, shows the dialog, then
 * sends the proxy's action messages as a worker would. Status text and progress travel through the
 * proxy, while the message only tells the dialog to look. While the proxy is busy the button asks
 * about aborting; after the final report it closes the dialog. All tests share one dialog
 * instance, so it is unbound after each of them.
 */
#include "ZDialogTestSupport.h"
#include "ZSetupTestDevices.h"

#include "app/dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "proxy/ZBaseProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

using namespace zdialogs;

namespace
{
using Dialog = ZConsoleDeviceUSBUpgradeDialog;

// The proxy's worker reports a stage, a success or a failure: the letter goes out as the
// proxy's action message and reaches the dialog through the physical device.
void report(RecordingVarnelloProxy& proxy, ZProxyActionType action, const juce::String& status, double progress)
{
    // Text and progress are stored before the message goes out, because the dialog reads them when
    // it arrives. JUCE delivers action messages asynchronously, so without the pump below the
    // callers would check the old state.
    proxy.ZsetUSBStatusText(status);
    proxy.ZsetUSBProgress(progress);
    proxy.sendActionMessage(ZBaseProxy::C_actionText[action]);
    ztest::ZpumpFor(30);
}

class USBRecovery : public ::testing::Test
{
protected:
    // Also covers a test that stopped early with the window open. The devices are locals of the
    // test bodies and are already destroyed when this runs, so the shared dialog is set up with no
    // device for the next test.
    void TearDown() override
    {
        ZModalDialog::ZabandonDialog(Dialog::ZgetInstance());
        Dialog::ZgetInstance()->ZsetupDialog(nullptr, Z_RECOVERY_VARNELLO_FIRMWARE);
    }
    Dialog& open(SetupDevice& device, ZorvanTolmarRecoveryType type)
    {
        auto* dialog = Dialog::ZgetInstance();
        dialog->ZsetupDialog(dynamic_cast<ZVarnelloPhysicalDevice*>(device.device.get()), type);
        ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(681), true, false, 2);
        // An EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }, 3000));
        return *dialog;
    }
    ztest::ZUser user;
};
} // namespace

TEST_F(USBRecovery, ProgressFollowsTheProxyAndOkClosesAfterTheEnd)
{
    SetupDevice device;
    // Taking the busy flag stands in for a running worker, so the dialog opens with its button in
    // the running state.
    device.proxy.ZtryTakeUSBBusy();
    auto& dialog = open(device, Z_RECOVERY_TOLMAR_CPU_BOARD);
    EXPECT_EQ(dialog.titleLabel.getText(), "Tolmar CPU Board " + ZLabelText::ZgetLabelText(678));
    EXPECT_EQ(dialog.button.getButtonText(), ZLabelText::ZgetLabelText(80));

    report(device.proxy, Z_ACTION_USB_STAGE_CHANGED, "Sending firmware data to device ...", 1.7);
    EXPECT_EQ(dialog.statusLabel.getText(), "Sending firmware data to device ...");
    EXPECT_DOUBLE_EQ(dialog.progress, 1.0); // clamped

    {
        // The second half of a CPU board recovery is explained on success.
        ztest::ZScriptedPrompter prompter;
        // The expectation must be queued before the report, as report pumps messages and the box
        // opens during that time.
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(320));
        device.proxy.ZreleaseUSBBusy();
        report(device.proxy, Z_ACTION_USB_UPGRADE_DONE, "USB upgrade successful.", 0.5);
    }
    EXPECT_EQ(dialog.button.getButtonText(), ZLabelText::ZgetLabelText(79));
    // Success does not push the bar to the end: the proxy's last value, 0.5, is what stays.
    EXPECT_DOUBLE_EQ(dialog.progress, 0.5);
    user.ZclickCentre(dialog.button);
    ASSERT_TRUE(closed(dialog));
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    // Closing also removes the dialog from the device's status listeners, so later reports cannot
    // reach it.
    EXPECT_EQ(device.device->ZgetNumStatusListeners(), 0);
}

TEST_F(USBRecovery, CancelWhileRunningAsksAndOnlyRequestsTheAbort)
{
    SetupDevice device;
    device.proxy.ZtryTakeUSBBusy();
    auto& dialog = open(device, Z_RECOVERY_VARNELLO_FIRMWARE);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 1, ZLiteral::ZgetLiteral(246)); // Cancel: keep going
        prompter.Zexpect(ZPromptKind::okCancel, 0, ZLiteral::ZgetLiteral(246)); // Ok: abort
        user.ZclickCentre(dialog.button);
        EXPECT_FALSE(device.proxy.ZisUSBAbortRequested());
        user.ZclickCentre(dialog.button);
        EXPECT_TRUE(device.proxy.ZisUSBAbortRequested());
    }
    // The abort is only a request to the worker. The window stays until the worker reports its
    // end, which the failure below does.
    EXPECT_NE(windowOf(dialog), nullptr);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::info, 0, ZLiteral::ZgetLiteral(256));
        device.proxy.ZreleaseUSBBusy();
        report(device.proxy, Z_ACTION_USB_UPGRADE_FAILED, "Upgrade failure, user aborted.", 0.2);
    }
    EXPECT_EQ(dialog.button.getButtonText(), ZLabelText::ZgetLabelText(79));
    user.ZclickCentre(dialog.button);
    EXPECT_TRUE(closed(dialog));
}

TEST_F(USBRecovery, RebindingAndADyingDeviceStopTheReports)
{
    auto first = std::make_unique<SetupDevice>();
    SetupDevice second;
    auto& dialog = open(*first, Z_RECOVERY_VARNELLO_FIRMWARE);
    // Binding the second device while the dialog is shown must also unregister it from the first,
    // or reports from both would mix.
    dialog.ZsetupDialog(dynamic_cast<ZVarnelloPhysicalDevice*>(second.device.get()), Z_RECOVERY_PIRRA);
    EXPECT_EQ(first->device->ZgetNumStatusListeners(), 0);
    report(first->proxy, Z_ACTION_USB_STAGE_CHANGED, "first", 0.3);
    EXPECT_NE(dialog.statusLabel.getText(), "first");
    report(second.proxy, Z_ACTION_USB_STAGE_CHANGED, "second", 0.3);
    EXPECT_EQ(dialog.statusLabel.getText(), "second");

    // The device goes while the dialog is shown: the dialog lets go, and Ok still closes it.
    second.device.reset();
    EXPECT_EQ(dialog.ZgetDevice(), nullptr);
    user.ZclickCentre(dialog.button);
    EXPECT_TRUE(closed(dialog));
}

TEST_F(USBRecovery, TitlesAndSuccessTextsByRecoveryType)
{
    const juce::String upgraded = ZLiteral::ZgetLiteral(319), boot = ZLiteral::ZgetLiteral(334);
    // The types are plain integers, so numbers without a text of their own can be tried as well:
    // 14 and -1 both give the unknown texts.
    const std::tuple<int, juce::String, juce::String> cases[] = {
        {0, ZLabelText::ZgetLabelText(678), ZLiteral::ZgetLiteral(255)},
        {1, "Varnello Diagnostic firmware ", "Varnello Diagnostic " + upgraded},
        {2, "Tolmar Main Board " + ZLabelText::ZgetLabelText(975), "Tolmar Main Board " + upgraded},
        {6, "Booting recovery mode", "Recovery boot " + ZLiteral::ZgetLiteral(332)},
        {8, "Booting (Full Test) diagnostic mode", "Full Diagnostic boot " + boot},
        {13, "Pirra Amp " + ZLabelText::ZgetLabelText(975), "Pirra Amp " + upgraded},
        {14, "Unknown component", "Unknown Component " + boot},
        {-1, "Unknown component", "Unknown Component " + boot}};
    for (const auto& [type, title, success] : cases)
    {
        EXPECT_EQ(Dialog::ZtitleOf(type), title) << type;
        EXPECT_EQ(Dialog::ZsuccessTextOf(type), success) << type;
    }
}
