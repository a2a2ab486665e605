#include "app/online/ZFirmwareCacheManager.h"

#include "app/dialogs/ZUserInfoDisplayDialog.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZDownloadCheck.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "network/transport/ZNetworkSeams.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZModalDialog.h"
#include "texts/ZLabelText.h"

std::unique_ptr<ZConsoleDeviceFirmwareManagerDialog> ZConsoleDeviceFirmwareManagerDialog::C_Singleton;
ZConsoleDeviceFirmwareManagerScreen* ZConsoleDeviceFirmwareManagerDialog::C_fwScreen = nullptr;
ZScrollWindow* ZConsoleDeviceFirmwareManagerDialog::C_fwScroll = nullptr;

namespace
{
juce::File zfirmwareCacheFolder()
{
    return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile(ZDeviceFirmwareInfo::C_cacheFolderName);
}

bool zisCachedFile(const juce::String& path)
{
    return juce::File::isAbsolutePath(path) && juce::File(path).existsAsFile();
}
} // namespace

// ---- screen ----

ZConsoleDeviceFirmwareManagerScreen::ZConsoleDeviceFirmwareManagerScreen()
{
    downloadAllButton.setButtonText(ZLabelText::ZgetLabelText(751));
    clearButton.setButtonText(ZLabelText::ZgetLabelText(ZLABEL_CLEAR_FIRMWARE_CACHE));
    downloadAllButton.addListener(this);
    clearButton.addListener(this);
    emptyListLabel.setText(ZLabelText::ZgetLabelText(ZLABEL_FIRMWARE_LIST_EMPTY), juce::dontSendNotification);
    emptyListLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    emptyListLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    emptyListLabel.setJustificationType(juce::Justification::topLeft);
    setSize(560, 420);
}

ZConsoleDeviceFirmwareManagerScreen::~ZConsoleDeviceFirmwareManagerScreen()
{
    // No notice may reach a screen on its way out.
    loader.ZremoveDownloadListener(this);
    loader.ZstopLoader();
    stopTimer();
    ZcleanupList();
}

void ZConsoleDeviceFirmwareManagerScreen::ZcleanupList()
{
    removeAllChildren();
    deviceLabels.clear();
    versionLabels.clear();
    noteButtons.clear();
    fileButtons.clear();
    entries.clear();
}

void ZConsoleDeviceFirmwareManagerScreen::ZactivateScreen()
{
    const int w = getWidth();
    ZcleanupList();
    addAndMakeVisible(downloadAllButton);
    addAndMakeVisible(clearButton);
    int position = 40;
    auto& list = ZDeviceFirmwareInfo::C_downloaded;
    juce::Array<uint16_t> bootIDs;
    {
        const juce::ScopedLock lock(list.listLock);
        bootIDs = list.bootIDs;
    }
    for (auto bootID : bootIDs)
    {
        juce::Array<Entry> found;
        {
            const juce::ScopedLock lock(list.listLock);
            if (auto* versions = list.ZfindFirmwareList((short) bootID))
                for (auto* desc : *versions)
                    found.add({desc->name, desc->version, desc->cacheFile, desc->url, desc->descName, desc->unzip});
        }
        if (found.isEmpty())
            continue;
        auto* device = deviceLabels.add(new juce::Label({}, found.getReference(0).deviceName));
        device->setJustificationType(juce::Justification::centredLeft);
        device->setColour(juce::Label::textColourId, juce::Colours::black);
        device->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        device->setBounds(20, position + 20, w - 20, 20);
        addAndMakeVisible(device);
        for (int k = 0; k < found.size(); ++k)
        {
            position += k == 0 ? 45 : 25;
            auto entry = found.getReference(k);
            entry.downloaded = zisCachedFile(entry.cacheFile);
            entry.downloading = !entry.downloaded && pending.count(entry.cacheFile) > 0;
            entries.add(entry);
            auto* version = versionLabels.add(new juce::Label({}, ZLabelText::ZgetLabelText(381) + entry.version));
            version->setColour(juce::Label::backgroundColourId, juce::Colours::lightgrey);
            version->setColour(juce::Label::textColourId, juce::Colours::black);
            version->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
            version->setJustificationType(juce::Justification::centredLeft);
            version->setBounds(50, position, w - 240, 20);
            addAndMakeVisible(version);
            auto* note = noteButtons.add(new juce::TextButton(ZLabelText::ZgetLabelText(740)));
            note->setBounds(w - 180, position, 80, 20);
            note->addListener(this);
            addAndMakeVisible(note);
            auto* file = fileButtons.add(new juce::TextButton());
            file->setBounds(w - 90, position, 80, 20);
            file->addListener(this);
            addAndMakeVisible(file);
        }
        position += 25;
    }
    if (entries.isEmpty())
    {
        emptyListLabel.setBounds(20, 70, w - 40, 80);
        addAndMakeVisible(emptyListLabel);
        position = juce::jmax(position, emptyListLabel.getBottom() + 10);
    }
    setBounds(0, 0, 560, position);
    loader.ZaddDownloadListener(this);
    repaint();
}

void ZConsoleDeviceFirmwareManagerScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    for (int i = 0; i < fileButtons.size() && i < entries.size(); ++i)
    {
        const auto& entry = entries.getReference(i);
        auto* button = fileButtons[i];
        const int text = entry.downloaded ? 743 : entry.downloading ? 744 : 745;
        const auto colour = entry.downloaded ? juce::Colours::blue
                            : entry.downloading ? juce::Colours::red
                                                : juce::Colours::black;
        button->setButtonText(ZLabelText::ZgetLabelText(text));
        button->setColour(juce::TextButton::textColourOffId, colour);
        button->setColour(juce::TextButton::textColourOnId, colour);
        button->setEnabled(!entry.downloaded && !entry.downloading);
    }
}

void ZConsoleDeviceFirmwareManagerScreen::resized()
{
    const int w = getWidth();
    downloadAllButton.setBounds(w - 180, 20, 170, 30);
    clearButton.setBounds(w - 360, 20, 170, 30);
    emptyListLabel.setBounds(20, 70, w - 40, 80);
    for (auto* label : deviceLabels)
        label->setBounds(20, label->getY(), w - 20, 20);
    for (auto* label : versionLabels)
        label->setBounds(50, label->getY(), w - 240, 20);
    for (auto* button : noteButtons)
        button->setBounds(w - 180, button->getY(), 80, 20);
    for (auto* button : fileButtons)
        button->setBounds(w - 90, button->getY(), 80, 20);
}

bool ZConsoleDeviceFirmwareManagerScreen::zqueue(int index)
{
    auto& entry = entries.getReference(index);
    if (entry.downloaded || entry.downloading)
        return false;
    const juce::File cache(entry.cacheFile);
    // Only an address the download may go to and a cache file of the firmware cache are queued.
    if (!juce::File::isAbsolutePath(entry.cacheFile) || cache.getParentDirectory() != zfirmwareCacheFolder() ||
        !ZDownloadCheck::ZisDownloadAddress(entry.url))
        return false;
    entry.downloading = true;
    pending.insert(entry.cacheFile);
    const juce::String staged = ZDownloadCheck::ZgetStagingFile(cache).getFullPathName();
    jobs.Zadd(staged, {entry.cacheFile, cache.getFileName(), entry.unzip});
    if (auto* button = fileButtons[index])
    {
        button->setButtonText(ZLabelText::ZgetLabelText(744));
        button->setColour(juce::TextButton::textColourOffId, juce::Colours::red);
        button->setEnabled(false);
    }
    // The download waits beside the cache file until it is checked.
    loader.ZaddFileToLoader(staged, cache.getParentDirectory().getFullPathName(),
                            ZNetworkEnvironment::ZdownloadAddress(juce::URL(entry.url)), false);
    return true;
}

void ZConsoleDeviceFirmwareManagerScreen::buttonClicked(juce::Button* button)
{
    if (button == &downloadAllButton)
    {
        for (int i = 0; i < entries.size() && i < fileButtons.size(); ++i)
            zqueue(i);
        loader.ZstartLoader();
        return;
    }
    if (button == &clearButton)
    {
        for (auto& entry : entries)
        {
            const juce::File file = juce::File::isAbsolutePath(entry.cacheFile) ? juce::File(entry.cacheFile) : juce::File();
            if (file != juce::File() && file.existsAsFile())
                file.deleteFile();
            entry.downloaded = false;
            entry.downloading = false;
        }
        startTimer(10);
        return;
    }
    if (const int file = fileButtons.indexOf(static_cast<juce::TextButton*>(button)); file >= 0)
    {
        if (zqueue(file))
            loader.ZstartLoader();
        return;
    }
    if (const int note = noteButtons.indexOf(static_cast<juce::TextButton*>(button)); note >= 0)
        zshowReleaseNote(note);
}

void ZConsoleDeviceFirmwareManagerScreen::zshowReleaseNote(int index)
{
    const juce::String note = ZDeviceFirmwareInfo::C_downloaded.ZgetReleaseNote(entries.getReference(index).descName);
    auto* dialog = ZUserInfoDisplayDialog::ZgetInstance();
    dialog->ZsetText(ZLabelText::ZgetLabelText(740), note);
    dialog->setSize(650, 400);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(740), true, false, 0);
}

void ZConsoleDeviceFirmwareManagerScreen::ZfileDownloadCompleted(juce::String filePath, bool)
{
    Job job;
    if (!jobs.Ztake(filePath, job))
        return;
    const juce::File staged(filePath);
    ZDownloadCheck::ZacceptFirmware(staged, staged.getParentDirectory(), job.fileName, job.unzip);
    juce::Component::SafePointer<ZConsoleDeviceFirmwareManagerScreen> self(this);
    const juce::String cacheFile = job.cacheFile;
    ZThreadRules::ZpostToMessageThread([self, cacheFile] {
        if (self != nullptr)
            self->zdownloadFinished(cacheFile);
    });
}

void ZConsoleDeviceFirmwareManagerScreen::zdownloadFinished(const juce::String& cacheFile)
{
    pending.erase(cacheFile);
    for (auto& entry : entries)
        if (entry.cacheFile == cacheFile)
        {
            entry.downloading = false;
            entry.downloaded = zisCachedFile(cacheFile);
        }
    startTimer(10);
}

void ZConsoleDeviceFirmwareManagerScreen::timerCallback()
{
    stopTimer();
    repaint();
}

// ---- dialog ----

ZConsoleDeviceFirmwareManagerDialog::ZConsoleDeviceFirmwareManagerDialog()
    : screen(std::make_unique<ZConsoleDeviceFirmwareManagerScreen>()), scroll(std::make_unique<ZScrollWindow>())
{
    doneButton.setButtonText(ZLabelText::ZgetLabelText(219));
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    C_fwScreen = screen.get();
    scroll->setViewedComponent(screen.get(), false);
    C_fwScroll = scroll.get();
    addAndMakeVisible(*scroll);
    dialogID = 0;
    setSize(580, 420);
}

ZConsoleDeviceFirmwareManagerDialog::~ZConsoleDeviceFirmwareManagerDialog()
{
    ZModalDialog::ZabandonDialog(this);
    scroll->setViewedComponent(nullptr, false);
    screen.reset();
    scroll.reset();
    C_fwScreen = nullptr;
    C_fwScroll = nullptr;
}

ZConsoleDeviceFirmwareManagerDialog* ZConsoleDeviceFirmwareManagerDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZConsoleDeviceFirmwareManagerDialog());
    return C_Singleton.get();
}

void ZConsoleDeviceFirmwareManagerDialog::ZdeleteInstance()
{
    C_Singleton.reset();
}

void ZConsoleDeviceFirmwareManagerDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(juce::Colours::darkgrey);
    g.drawRect(getLocalBounds(), 1);
}

void ZConsoleDeviceFirmwareManagerDialog::resized()
{
    scroll->setBounds(1, 1, getWidth() - 4, getHeight() - 54);
    screen->setSize(getWidth() < 484 ? 460 : getWidth() - 24, screen->getHeight());
    doneButton.setBounds((getWidth() - 74) / 2, getHeight() - 39, 70, 30);
}

void ZConsoleDeviceFirmwareManagerDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, 0);
}

void ZConsoleDeviceFirmwareManagerDialog::ZdialogWindowCloseRequested()
{
    ZcloseDialog(*this, -1);
}
