/*
 * Shows a short text with one button, used here to list the card slots where a designed Tolmar
 * device and the physical one disagree. The button and the window's close request both end the
 * dialog with the result fixed at construction. The warning dialog is one shared instance made on
 * first use; ZactivateScreen only replaces its text and opens no window itself.
 */
#include "app/dialogs/ZDeviceBlockDialogForms.h"

#include "core/ZLogger.h"
#include "ids/ZTolmarDeviceID.h"
#include "model/devices/ZTolmarDevice.h"
#include "proxy/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"

std::unique_ptr<ZDeviceCardConfigWarningDialog> ZDeviceCardConfigWarningDialog::C_Singleton;

ZDeviceBlockDialogForm::ZDeviceBlockDialogForm(const juce::String& buttonText, int result) : closeResult(result)
{
    text.setJustificationType(juce::Justification::topLeft);
    closeButton.setButtonText(buttonText);
    closeButton.addListener(this);
    addAndMakeVisible(text);
    addAndMakeVisible(closeButton);
    // Setting the size calls resized(), which places the text and the button added above.
    setSize(420, 220);
}

ZDeviceBlockDialogForm::~ZDeviceBlockDialogForm()
{
    ZModalDialog::ZabandonDialog(this);
}

void ZDeviceBlockDialogForm::resized()
{
    text.setBounds(10, 10, getWidth() - 20, getHeight() - 60);
    closeButton.setBounds((getWidth() - 100) / 2, getHeight() - 40, 100, 28);
}

void ZDeviceBlockDialogForm::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, closeResult);
}

void ZDeviceBlockDialogForm::ZdialogWindowCloseRequested()
{
    ZcloseDialog(*this, closeResult);
}

void ZDeviceBlockDialogForm::zlogSkipped(bool& logged, const char* what)
{
    // The flag belongs to the caller, so each caller has its own once-only state.
    if (!logged)
        ZLogger::Zlog(ZLOG_WARNING, juce::String(what));
    logged = true;
}

// ---- card warning ----

ZDeviceCardConfigWarningDialog::ZDeviceCardConfigWarningDialog()
    : ZDeviceBlockDialogForm(ZLabelText::ZgetLabelText(ZLABEL_OK), 0)
{
}

ZDeviceCardConfigWarningDialog* ZDeviceCardConfigWarningDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZDeviceCardConfigWarningDialog());
    return C_Singleton.get();
}

void ZDeviceCardConfigWarningDialog::ZdeleteInstance()
{
    C_Singleton.reset();
}

void ZDeviceCardConfigWarningDialog::ZactivateScreen(ZTolmarDevice* design, ZTolmarPhysicalDevice* physical)
{
    static bool logged = false;
    zlogSkipped(logged, "ZDeviceCardConfigWarningDialog: the card table is shown as text only");
    juce::StringArray lines;
    // A missing device, another proxy type or a missing identity all end as a null identity. The
    // text is then emptied, so no earlier result stays visible.
    auto* proxy = physical != nullptr ? dynamic_cast<ZTolmarDeviceProxy*>(physical->ZgetDeviceProxy()) : nullptr;
    auto* identity = proxy != nullptr ? proxy->ZgetTolmarDeviceID() : nullptr;
    if (design != nullptr && identity != nullptr)
        for (int s = 0; s < ZTolmarDeviceID::C_numCardSlots; ++s)
        {
            const auto& card = design->slotCards[(size_t) s];
            const int designed = card != nullptr ? (int) card->objectID : 0;
            // The identity's table is read one place higher than the design's: slot 1 is
            // slotCards[0] and deviceCardDefinitionID[1].
            const int reported = identity->deviceCardDefinitionID[s + 1];
            // A reported 0 is never listed. An undesigned slot 3 reporting 12 reads "Slot 3: 0 /
            // 12".
            if (designed != reported && reported != 0)
                lines.add("Slot " + juce::String(s + 1) + ": " + juce::String(designed) + " / " +
                          juce::String(reported));
        }
    text.setText(lines.joinIntoString("\n"), juce::dontSendNotification);
}
