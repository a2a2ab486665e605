#include "app/dialogs/ZConsoleDeviceUSBUpgradeDialog.h"

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleDeviceUSBUpgradeDialog> ZConsoleDeviceUSBUpgradeDialog::C_Singleton;

namespace
{
juce::String label(int id)
{
    return ZLabelText::ZgetLabelText(id);
}
juce::String message(int id)
{
    return ZLiteral::ZgetLiteral(id);
}

struct RecoveryTexts
{
    const char* titlePrefix;
    int titleLabel; // 0: the prefix alone
    const char* successPrefix;
    int successMessage;
};

// Recovery types 0 to 13.
const RecoveryTexts c_recoveryTexts[] = {
    {"", 678, "", 255},
    {"Varnello Diagnostic firmware ", 0, "Varnello Diagnostic ", 319},
    {"Tolmar Main Board ", 975, "Tolmar Main Board ", 319},
    {"Tolmar CPU Board ", 678, "", 320},
    {"Tolmar I/O Board ", 975, "Tolmar I/O Board ", 319},
    {"Tolmar TQ Front Panel ", 975, "Tolmar TQ Front Panel ", 319},
    {"Booting recovery mode", 0, "Recovery boot ", 332},
    {"Booting (Quick Test) diagnostic mode", 0, "Quick Diagnostic boot ", 334},
    {"Booting (Full Test) diagnostic mode", 0, "Full Diagnostic boot ", 334},
    {"Vessa ", 975, "Vessa ", 319},
    {"Jov BT ", 975, "Jov BT ", 319},
    {"Jov USB ", 975, "Jov USB ", 319},
    {"Jov XLR ", 975, "Jov XLR ", 319},
    {"Pirra Amp ", 975, "Pirra Amp ", 319},
};

const RecoveryTexts* ztextsOf(int type)
{
    return type >= 0 && type < (int) std::size(c_recoveryTexts) ? &c_recoveryTexts[type] : nullptr;
}
} // namespace

ZConsoleDeviceUSBUpgradeDialog::ZConsoleDeviceUSBUpgradeDialog()
{
    titleLabel.setText(label(678), juce::dontSendNotification);
    titleLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    titleLabel.setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
    statusLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    statusLabel.setColour(juce::Label::textColourId, juce::Colours::red);
    progressBar.setColour(juce::ProgressBar::backgroundColourId, juce::Colours::grey);
    button.setButtonText(label(79));
    button.addListener(this);
    for (juce::Component* c : {(juce::Component*) &titleLabel, (juce::Component*) &statusLabel,
                               (juce::Component*) &progressBar, (juce::Component*) &button})
        addAndMakeVisible(c);
    setSize(500, 250);
}

ZConsoleDeviceUSBUpgradeDialog::~ZConsoleDeviceUSBUpgradeDialog()
{
    ZModalDialog::ZabandonDialog(this);
    zunbind();
    button.removeListener(this);
}

ZConsoleDeviceUSBUpgradeDialog* ZConsoleDeviceUSBUpgradeDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleDeviceUSBUpgradeDialog>();
    return C_Singleton.get();
}

juce::String ZConsoleDeviceUSBUpgradeDialog::ZtitleOf(int type)
{
    const auto* texts = ztextsOf(type);
    if (texts == nullptr)
        return "Unknown component";
    return juce::String(texts->titlePrefix) + (texts->titleLabel != 0 ? label(texts->titleLabel) : juce::String());
}

juce::String ZConsoleDeviceUSBUpgradeDialog::ZsuccessTextOf(int type)
{
    const auto* texts = ztextsOf(type);
    if (texts == nullptr)
        return "Unknown Component " + message(334);
    return juce::String(texts->successPrefix) + message(texts->successMessage);
}

ZDeviceProxy* ZConsoleDeviceUSBUpgradeDialog::zproxy() const
{
    return device != nullptr ? device->ZgetDeviceProxy() : nullptr;
}

void ZConsoleDeviceUSBUpgradeDialog::zunbind()
{
    if (device != nullptr)
        device->ZremoveStatusListener(this);
    device = nullptr;
}

void ZConsoleDeviceUSBUpgradeDialog::ZsetupDialog(ZPhysicalDevice* newDevice, ZorvanTolmarRecoveryType type)
{
    zunbind();
    recoveryType = type;
    device = newDevice;
    if (device != nullptr)
    {
        device->ZaddStatusListener(this); // ignores a listener already there
        ZdeviceUSBStatusChangedHandler(device, false, false);
    }
    titleLabel.setText(ZtitleOf(type), juce::dontSendNotification);
}

void ZConsoleDeviceUSBUpgradeDialog::ZdeviceUSBStatusChangedHandler(ZComponent*, bool succeeded, bool failed)
{
    if (device == nullptr)
        return;
    auto* proxy = zproxy();
    progress = juce::jlimit(0.0, 1.0, proxy != nullptr ? proxy->ZgetUSBProgress() : 0.0);
    statusLabel.setText(proxy != nullptr ? proxy->ZgetUSBStatusText() : juce::String(), juce::dontSendNotification);
    button.setButtonText(label(succeeded || failed ? 79 : 80));
    if (succeeded)
        ZMessageBox::ZshowInfoMessage(ZsuccessTextOf(recoveryType));
    else if (failed)
        ZMessageBox::ZshowInfoMessage(message(256));
}

void ZConsoleDeviceUSBUpgradeDialog::ZdeviceDestroyedHandler(ZComponent* component)
{
    if (component != nullptr && component == device)
        zunbind();
}

void ZConsoleDeviceUSBUpgradeDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    titleLabel.setBounds(70, 20, w - 144, 20);
    statusLabel.setBounds(70, 70, w - 144, 20);
    progressBar.setBounds(70, 95, w - 144, 20);
    button.setBounds((w - 74) / 2, h - 44, 70, 30);
}

void ZConsoleDeviceUSBUpgradeDialog::buttonClicked(juce::Button* clicked)
{
    if (clicked != &button)
        return;
    if (auto* proxy = zproxy(); proxy != nullptr && proxy->ZisUSBBusy())
    {
        // The proxy's failure report then turns the button into "Ok".
        if (ZMessageBox::ZshowOkCancelMessage(message(246)))
            if (auto* still = zproxy(); still != nullptr && still->ZisUSBBusy())
                still->ZrequestUSBAbort();
        return;
    }
    zunbind();
    ZcloseDialog(*this, 0);
}
