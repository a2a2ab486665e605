#include "app/dialogs/ZConsoleNewSWDetectedDialog.h"
#include "app/online/ZFirmwareCacheManager.h"

#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "network/transport/ZNetworkSeams.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleNewSWDetectedDialog> ZConsoleNewSWDetectedDialog::C_Singleton;
bool ZConsoleNewSWDetectedDialog::C_loadingSoftware = false;
bool ZConsoleNewSWDetectedDialog::C_downloadSuccessful = false;
juce::String ZConsoleNewSWDetectedDialog::C_swVersion;
juce::String ZConsoleNewSWDetectedDialog::C_helpVersion;
juce::String ZConsoleNewSWDetectedDialog::C_directoryName;

namespace
{
juce::String label(int id)
{
    return ZLabelText::ZgetLabelText(id);
}
juce::String literal(int id)
{
    return ZLiteral::ZgetLiteral(id);
}

void setUpLabel(juce::Label& l, float size, juce::Justification justification)
{
    l.setFont(juce::Font(size));
    l.setJustificationType(justification);
    l.setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
    l.setMinimumHorizontalScale(1.0f);
}

int laidOutHeight(const juce::String& text, const juce::Font& font, int width)
{
    juce::AttributedString attributed(text);
    attributed.setFont(font);
    juce::TextLayout layout;
    layout.createLayout(attributed, (float) juce::jmax(1, width));
    return (int) std::ceil(layout.getHeight());
}

constexpr int C_loadingCaption = 744;
} // namespace

ZConsoleNewSWDetectedDialog* ZConsoleNewSWDetectedDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZConsoleNewSWDetectedDialog());
    return C_Singleton.get();
}

ZConsoleNewSWDetectedDialog::ZConsoleNewSWDetectedDialog()
    : okButton(label(ZLABEL_OK)), swDownloadButton(label(757)), fwManagerButton(label(741)),
      helpDownloadButton(label(778))
{
    setUpLabel(titleLabel, ZLookAndFeel::C_fontSizeTitle, juce::Justification::centred);
    titleLabel.setText(label(739), juce::dontSendNotification);
    for (auto* l : {&softwareText, &firmwareText, &helpText})
        setUpLabel(*l, ZLookAndFeel::C_fontSizeLarge, juce::Justification::topLeft);
    setUpLabel(releaseNoteHeading, ZLookAndFeel::C_fontSizeTitle, juce::Justification::centredLeft);
    releaseNoteHeading.setText(label(740), juce::dontSendNotification);
    releaseNoteText.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    releaseNoteText.setJustificationType(juce::Justification::topLeft);
    releaseNoteText.setColour(juce::Label::textColourId, juce::Colours::grey);
    releaseNoteText.setColour(juce::Label::backgroundColourId, juce::Colours::lightgrey);
    releaseNoteScroll.setViewedComponent(&releaseNoteText, false);
    doNotShowToggle.setButtonText(label(742));
    doNotShowToggle.setColour(juce::ToggleButton::textColourId, ZGUIConstant::C_dialogScreenTextColour);
    for (auto* c : std::initializer_list<juce::Component*>{&titleLabel, &softwareText, &firmwareText, &helpText,
                                                          &releaseNoteHeading, &releaseNoteScroll, &doNotShowToggle,
                                                          &okButton, &swDownloadButton, &fwManagerButton,
                                                          &helpDownloadButton})
        addAndMakeVisible(c);
    for (auto* b : {&okButton, &swDownloadButton, &fwManagerButton, &helpDownloadButton})
        b->addListener(this);
    C_loadingSoftware = false;
    softwareLoader.ZaddListener(this);
    fileLoader.ZaddDownloadListener(this);
    setSize(650, 550);
}

ZConsoleNewSWDetectedDialog::~ZConsoleNewSWDetectedDialog()
{
    stopTimer();
    // The dialog's own downloads stop with its loaders and leave no file; the program's other
    // downloads go on (the dialogs are made again when the language changes).
    softwareLoader.ZremoveListener(this);
    fileLoader.ZremoveDownloadListener(this);
    for (auto* b : {&okButton, &swDownloadButton, &fwManagerButton, &helpDownloadButton})
        b->removeListener(this);
    ZModalDialog::ZabandonDialog(this);
    removeAllChildren();
}

void ZConsoleNewSWDetectedDialog::ZsetUpDialog(bool software, bool firmware, bool help, const juce::String& helpVersion,
                                               const juce::String& softwareVersion, const juce::String& downloadURL,
                                               const juce::String& note)
{
    newSoftware = software;
    newFirmware = firmware;
    newHelpFile = help;
    C_swVersion = softwareVersion;
    C_helpVersion = helpVersion;
    softwareDownloadURL = downloadURL;
    releaseNote = note;
    C_loadingSoftware = false;

    for (auto* c : std::initializer_list<juce::Component*>{&softwareText, &swDownloadButton, &releaseNoteHeading,
                                                          &releaseNoteScroll, &doNotShowToggle})
        c->setVisible(software);
    firmwareText.setVisible(firmware);
    fwManagerButton.setVisible(firmware);
    helpText.setVisible(help);
    helpDownloadButton.setVisible(help);
    swDownloadButton.setEnabled(true);
    fwManagerButton.setEnabled(true);
    helpDownloadButton.setEnabled(true);
    zapplyCaptions();

    softwareText.setText(literal(293) + softwareVersion + literal(294), juce::dontSendNotification);
    firmwareText.setText(literal(295), juce::dontSendNotification);
    helpText.setText(literal(341) + helpVersion + literal(342), juce::dontSendNotification);
    releaseNoteText.setText(note, juce::dontSendNotification);
    releaseNoteText.setSize(650, zlayOutReleaseNote(650));

    doNotShowToggle.setToggleState(!ZSystemSetting::C_Singleton.displayNewVersionMessage, juce::dontSendNotification);
    setSize(650, 135 + (software ? 240 : 0) + (firmware ? 60 : 0) + (help ? 60 : 0));
    resized();
}

int ZConsoleNewSWDetectedDialog::zlayOutReleaseNote(int width)
{
    return laidOutHeight(releaseNote, releaseNoteText.getFont(), width) + 20;
}

juce::String ZConsoleNewSWDetectedDialog::ZloadingCaption(juce::int64 bytes)
{
    const juce::String caption = label(C_loadingCaption);
    return bytes > 0 ? caption + "\n" + juce::File::descriptionOfSizeInBytes(bytes) : caption;
}

void ZConsoleNewSWDetectedDialog::zapplyCaptions()
{
    const auto apply = [](juce::TextButton& b, const juce::String& caption, bool loading)
    {
        b.setButtonText(loading ? label(C_loadingCaption) : caption);
        b.setColour(juce::TextButton::textColourOffId, loading ? juce::Colours::red : juce::Colours::black);
    };
    apply(swDownloadButton, label(757), C_loadingSoftware);
    apply(helpDownloadButton, label(778), C_loadingSoftware);
    if (C_loadingSoftware)
        startTimer(250);
    else
        stopTimer();
}

void ZConsoleNewSWDetectedDialog::timerCallback()
{
    // The bytes received so far under the started button's "Loading ...".
    const juce::int64 software = softwareLoader.ZgetReceivedBytes();
    const juce::int64 help = fileLoader.ZgetReceivedBytes();
    if (software > 0)
        swDownloadButton.setButtonText(ZloadingCaption(software));
    if (help > 0)
        helpDownloadButton.setButtonText(ZloadingCaption(help));
}

void ZConsoleNewSWDetectedDialog::zsetDownloadButtonsEnabled(bool enabled)
{
    swDownloadButton.setEnabled(enabled);
    fwManagerButton.setEnabled(enabled);
    helpDownloadButton.setEnabled(enabled);
}

void ZConsoleNewSWDetectedDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(juce::Colours::darkgrey);
    g.drawRect(getLocalBounds(), 1);
}

void ZConsoleNewSWDetectedDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    titleLabel.setBounds(30, 30, w - 60, 30);
    int y = 65;
    const auto row = [&](bool shown, juce::Component& text, juce::Component& button)
    {
        if (!shown)
            return;
        text.setBounds(30, y, w - 180, 60);
        button.setBounds(w - 150, y, 120, 40);
        y += 65;
    };
    row(newSoftware, softwareText, swDownloadButton);
    row(newFirmware, firmwareText, fwManagerButton);
    row(newHelpFile, helpText, helpDownloadButton);
    int b = 0;
    if (newSoftware)
    {
        doNotShowToggle.setBounds(30, juce::jmax(h, 25) - 25, w - 60, 20);
        b = juce::jmax(h, 25) - 30;
    }
    else
    {
        b = h - 35;
    }
    b = juce::jmax(b, 30);
    okButton.setBounds((w - 70) / 2, b - 30, 70, 30);
    if (newSoftware && b - 35 - y >= 23)
    {
        releaseNoteHeading.setBounds(30, y, w - 60, 20);
        releaseNoteScroll.setBounds(30, y + 22, w - 60, b - 35 - (y + 22));
        releaseNoteText.setBounds(0, 0, w - 80, zlayOutReleaseNote(w - 80));
    }
}

juce::File ZConsoleNewSWDetectedDialog::ZgetLocalHelpFile()
{
    const int language = juce::jlimit(0, ZOem::C_oemLanguageCount - 1, (int) ZSystemSetting::C_Singleton.language);
    return juce::File(ZSystemSetting::C_Singleton.dataFolder + "/" + ZOem::C_oemHelpFileLocalName[0][language]);
}

juce::String ZConsoleNewSWDetectedDialog::ZgetHelpArchiveAddress()
{
    const int language = juce::jlimit(0, ZOem::C_oemLanguageCount - 1, (int) ZSystemSetting::C_Singleton.language);
    juce::String address = ZOem::C_oemHelpURLZIPName[0][language];
    // The archive comes over HTTPS from the same host.
    if (address.startsWithIgnoreCase("http://"))
        address = "https://" + address.substring(7);
    return ZNetworkEnvironment::ZdownloadAddress(juce::URL(address));
}

void ZConsoleNewSWDetectedDialog::ZdialogWindowCloseRequested()
{
    ZcloseDialog(*this, C_resultClosed);
}

void ZConsoleNewSWDetectedDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        if (C_loadingSoftware && !ZMessageBox::ZshowYesNoMessage(literal(324)))
            return;
        auto& settings = ZSystemSetting::C_Singleton;
        settings.displayNewVersionMessage = !doNotShowToggle.getToggleState();
        settings.modified = true;
        ZSystemSetting::ZsaveSystemXML();
        ZcloseDialog(*this, C_result);
        return;
    }
    if (C_loadingSoftware)
        return;
    if (button == &swDownloadButton)
    {
        if (!ZMessageBox::ZshowYesNoMessage(literal(335)))
            return;
        juce::File chosen;
        if (!ZMessageBox::ZchooseFolder(literal(325), ZSystemSetting::C_Singleton.lastUsedFolder, chosen))
            return;
        ZSystemSetting::C_Singleton.lastUsedFolder = chosen;
        C_directoryName = chosen.getFullPathName();
        if (C_directoryName.isEmpty())
            return;
        C_loadingSoftware = softwareLoader.ZaddSoftwareToLoader(softwareDownloadURL, C_directoryName);
        C_downloadSuccessful = false;
        softwareLoader.ZstartLoader();
        swDownloadButton.setButtonText(label(C_loadingCaption));
        swDownloadButton.setColour(juce::TextButton::textColourOffId, juce::Colours::red);
        zsetDownloadButtonsEnabled(false);
        startTimer(250);
    }
    else if (button == &fwManagerButton)
    {
        auto* manager = ZConsoleDeviceFirmwareManagerDialog::ZgetInstance();
        if (auto* fwScreen = ZConsoleDeviceFirmwareManagerDialog::C_fwScreen)
            fwScreen->ZactivateScreen();
        ZModalDialog::ZdisplayModalDialog(manager, label(701), true, false, 0);
        ZcloseDialog(*this, C_result);
    }
    else if (button == &helpDownloadButton)
    {
        if (!ZMessageBox::ZshowYesNoMessage(literal(343)))
            return;
        const juce::File help = ZgetLocalHelpFile();
        // The archive must hold exactly the help file; it replaces the installed one.
        C_loadingSoftware = fileLoader.ZaddFileToLoader(help.getFullPathName(),
                                                        help.getParentDirectory().getFullPathName(),
                                                        ZgetHelpArchiveAddress(), true);
        C_downloadSuccessful = false;
        fileLoader.ZstartLoader();
        helpDownloadButton.setButtonText(label(C_loadingCaption));
        helpDownloadButton.setColour(juce::TextButton::textColourOffId, juce::Colours::red);
        zsetDownloadButtonsEnabled(false);
        startTimer(250);
    }
}

void ZConsoleNewSWDetectedDialog::ZsoftwareDownloadCompleted(bool successful)
{
    zpostDownloadCompleted(1, successful);
}

void ZConsoleNewSWDetectedDialog::ZfileDownloadCompleted(juce::String, bool successful)
{
    zpostDownloadCompleted(2, successful);
}

void ZConsoleNewSWDetectedDialog::zpostDownloadCompleted(int kind, bool successful)
{
    juce::Component::SafePointer<ZConsoleNewSWDetectedDialog> self(this);
    ZThreadRules::ZpostToMessageThread(
        [self, kind, successful]
        {
            if (self == nullptr)
                return;
            C_loadingSoftware = false;
            C_downloadSuccessful = successful;
            if (kind == 2 && successful)
            {
                // The installed help is now the detected version.
                auto& settings = ZSystemSetting::C_Singleton;
                const int language = juce::jlimit(0, ZSystemSetting::C_languageCount - 1, (int) settings.language);
                settings.lastDetectedHelpVersions[language] = C_helpVersion;
                settings.newHelpDetected = false;
                settings.newHelpVersion.clear();
                settings.modified = true;
                ZSystemSetting::ZsaveSystemXML();
            }
            self->zupdateButtonState(kind);
        });
}

void ZConsoleNewSWDetectedDialog::zupdateButtonState(int kind)
{
    if (kind == 1)
    {
        if (C_downloadSuccessful)
            ZMessageBox::ZshowInfoMessage(literal(322) + C_swVersion + literal(323) + C_directoryName + literal(326));
        else
            ZMessageBox::ZshowWarningMessage(literal(321));
    }
    else
    {
        if (C_downloadSuccessful)
            ZMessageBox::ZshowInfoMessage(literal(345));
        else
            ZMessageBox::ZshowWarningMessage(literal(344));
    }
    zapplyCaptions();
    zsetDownloadButtonsEnabled(!C_loadingSoftware);
}
