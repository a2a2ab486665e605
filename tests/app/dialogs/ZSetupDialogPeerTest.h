#pragma once
// The device set-up dialog in a real window against one loopback Tolmar device: the dialog's
// size, closing it, waiting for the queued commands, and retyping a field as a person does.
#include "ZDialogTestSupport.h"
#include "ZMessagePump.h"
#include "ZScopedSetting.h"
#include "ZTolmarServiceFixture.h"

#include "app/dialogs/ZDeviceSetupDialog.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"

namespace zdialogs
{
class SetupDialogPeerTest : public ztest::TolmarServiceFixture
{
protected:
    SetupDialogPeerTest(int width, int height) : dialogWidth(width), dialogHeight(height) {}

    void SetUp() override
    {
        ztest::TolmarServiceFixture::SetUp();
        auto* dialog = ZDeviceSetupDialog::ZgetInstance();
        ownSize = dialog->getBounds().getWidth() > 0 ? dialog->getBounds() : juce::Rectangle<int>(600, 460);
        dialog->setSize(dialogWidth, dialogHeight);
    }

    // The dialog lives on after the test: later ones meet it at its own size again.
    void TearDown() override
    {
        if (auto* dialog = ZDeviceSetupDialog::C_Singleton.get())
            dialog->setSize(ownSize.getWidth(), ownSize.getHeight());
        ztest::TolmarServiceFixture::TearDown();
    }

    // Closes the dialog (when open) with its Done button, then lets every queued command end.
    void closeSetupDialog()
    {
        auto& dialog = *ZDeviceSetupDialog::ZgetInstance();
        if (windowOf(dialog) != nullptr)
        {
            click(dialog.doneButton);
            closed(dialog);
        }
        settle();
    }

    // Every queued command and step run, and their notices delivered.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_TRUE(ZProxyProcessorPool::ZgetInstance()->ZwaitUntilIdle(20000)) << "the proxies are not idle";
            ztest::pumpMessages();
            ztest::ZpumpFor(10);
        }
    }

    // Replaces the editor's text as a person does: click, select all, type.
    void retype(juce::TextEditor& editor, const juce::String& text)
    {
        user.ZclickCentre(editor);
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        user.Ztype(text);
    }

    ztest::ZUser user;

private:
    // The loopback device answers at once: a processor's retry and rate pauses would only hold
    // each test for seconds.
    ztest::ZScopedSetting<int> shortRetryPause{ZTolmarDSPDeviceProxy::C_onlineRetryPauseMs, 10};
    ztest::ZScopedSetting<int> shortRatePause{ZTolmarDSPDeviceProxy::C_samplingRatePauseMs, 10};
    const int dialogWidth;
    juce::Rectangle<int> ownSize;
    const int dialogHeight;
};
} // namespace zdialogs
