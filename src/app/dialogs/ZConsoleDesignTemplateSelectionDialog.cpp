#include "app/dialogs/ZConsoleDesignTemplateSelectionDialog.h"

#include "core/ZDSPDesignInfo.h"
#include "core/ZDownloadCheck.h"
#include "core/ZImageDecoder.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "network/transport/ZNetworkSeams.h"
#include "core/ZUtility.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZModalDialog.h"
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "objects/ZMessageBox.h"
#include "objects/ZNamedComponent.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

std::unique_ptr<ZConsoleDesignTemplateSelectionDialog> ZConsoleDesignTemplateSelectionDialog::C_Singleton;
ZConsoleDesignTemplateSelectionScreen* ZConsoleDesignTemplateSelectionDialog::C_designScreen = nullptr;
ZScrollWindow* ZConsoleDesignTemplateSelectionDialog::C_designScroll = nullptr;

namespace
{
const char* const C_blankDesign = "Blank Design";
const char* const C_blankDescription = "Blank Design - User can design from scratch.";
const char* const C_notDownloaded = " (Design Not Downloaded Yet)";

juce::File ztemplateCacheFolder()
{
    return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile(ZDSPDesignInfo::C_cacheFolderName);
}

bool zisFile(const juce::String& path)
{
    return juce::File::isAbsolutePath(path) && juce::File(path).existsAsFile();
}
} // namespace

// ---- screen ----

ZConsoleDesignTemplateSelectionScreen::ZConsoleDesignTemplateSelectionScreen()
{
    titleLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    titleLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    titleLabel.setJustificationType(juce::Justification::centredTop);
    addAndMakeVisible(titleLabel);
    updateButton.setButtonText(ZLabelText::ZgetLabelText(855));
    updateButton.setTooltip(ZTooltips::ZgetTooltip(198));
    clearButton.setButtonText(ZLabelText::ZgetLabelText(864));
    clearButton.setTooltip(ZTooltips::ZgetTooltip(205));
    updateButton.addListener(this);
    clearButton.addListener(this);
    description.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    description.setColour(juce::Label::textColourId, juce::Colours::black);
    description.setJustificationType(juce::Justification::topLeft);
    preview.setImagePlacement(juce::RectanglePlacement::centred);
    tree.setRootItem(&root);
    tree.setRootItemVisible(false);
    root.ZaddTreeItemListener(this);
    loader.ZaddDownloadListener(this);
    setSize(706, 250);
}

ZConsoleDesignTemplateSelectionScreen::~ZConsoleDesignTemplateSelectionScreen()
{
    // No notice may reach a screen on its way out.
    loader.ZremoveDownloadListener(this);
    loader.ZstopLoader();
    stopTimer();
    ZcleanupList();
    tree.setRootItem(nullptr);
}

void ZConsoleDesignTemplateSelectionScreen::ZcleanupList()
{
    removeChildComponent(&updateButton);
    removeChildComponent(&clearButton);
    removeChildComponent(&tree);
    removeChildComponent(&description);
    removeChildComponent(&preview);
    items.clear();
    root.clearSubItems();
    templates.clear();
    selectedFile = {};
    blankItem = nullptr;
}

void ZConsoleDesignTemplateSelectionScreen::zrefresh(Template& record)
{
    record.cached = zisFile(record.designFile) && zisFile(record.imageFile);
    juce::MemoryBlock bytes;
    const juce::File image = zisFile(record.imageFile) ? juce::File(record.imageFile) : juce::File();
    if (image == juce::File() || image.getSize() > ZDSPDesignDesc::C_maxImageFileSize || !image.loadFileAsData(bytes))
        bytes = ZDSPDesignDesc::ZgetPlaceholderImage();
    record.preview = ZImageDecoder::ZdecodeImage(bytes.getData(), bytes.getSize());
}

void ZConsoleDesignTemplateSelectionScreen::zsetLeaf(int index)
{
    auto* leaf = items[index];
    const auto* record = templates[index];
    if (leaf == nullptr || record == nullptr)
        return;
    leaf->ZsetItemName(record->cached ? record->name : record->name + C_notDownloaded);
    leaf->tooltipID = record->cached ? 199 : 200;
    leaf->draggableColour = ZGUIConstant::C_objectSelectionTextColour;
    leaf->fixedColour = juce::Colours::red;
    leaf->draggable = record->cached;
}

void ZConsoleDesignTemplateSelectionScreen::ZloadDialogData(ZBaseDevice* target)
{
    const auto* named = dynamic_cast<ZNamedComponent*>(target);
    titleLabel.setText(ZLiteral::ZgetLiteral(416) + (named != nullptr ? named->name : juce::String()) +
                           ZLiteral::ZgetLiteral(417),
                       juce::dontSendNotification);
    if (zloadTemplates(target))
        setBounds(0, 0, getWidth(), 250);
}

bool ZConsoleDesignTemplateSelectionScreen::zloadTemplates(ZBaseDevice* target)
{
    templateDevice = target;
    ZcleanupList();
    const juce::String model = target != nullptr ? target->ZgetDeviceModel() : juce::String();
    if (target == nullptr || !ZDSPDesignInfo::ZhasDesignDescription(model))
        return false;
    {
        auto& list = ZDSPDesignInfo::C_downloaded;
        const juce::ScopedLock lock(list.listLock);
        juce::Array<ZDSPDesignDesc*> found;
        ZDSPDesignInfo::ZgetAllDesignDescription(model, found);
        for (auto* record : found)
            templates.add(new Template{record->name, record->description, record->designCacheFile,
                                       record->imageCacheFile, record->downloadURL});
    }
    addAndMakeVisible(tree);
    addAndMakeVisible(description);
    addAndMakeVisible(preview);
    blankItem = new ZTreeLeafItem();
    blankItem->name = C_blankDesign;
    blankItem->tooltipID = 199;
    blankItem->draggableColour = ZGUIConstant::C_objectSelectionTextColour;
    blankItem->fixedColour = ZGUIConstant::C_objectSelectionTextDisabledColour;
    blankItem->ZaddTreeItemListener(this);
    root.addSubItem(blankItem);
    bool anyCached = false, anyMissing = false;
    for (int i = 0; i < templates.size(); ++i)
    {
        auto* record = templates[i];
        zrefresh(*record);
        auto* leaf = new ZTreeLeafItem();
        leaf->data = record;
        leaf->ZaddTreeItemListener(this);
        root.addSubItem(leaf);
        items.add(leaf);
        zsetLeaf(i);
        preview.setImage(record->preview);
        (record->cached ? anyCached : anyMissing) = true;
    }
    blankItem->setSelected(true, true);
    ZtreeItemSelected(0, nullptr);
    updateButton.setEnabled(anyMissing);
    clearButton.setEnabled(anyCached);
    addAndMakeVisible(updateButton);
    addAndMakeVisible(clearButton);
    return true;
}

void ZConsoleDesignTemplateSelectionScreen::ZtreeItemSelected(int, void* userData)
{
    auto* record = static_cast<Template*>(userData);
    if (record != nullptr && !templates.contains(record))
        return;
    if (record != nullptr && !record->cached)
    {
        if (blankItem != nullptr)
        {
            blankItem->setSelected(true, true);
            if (!blankItem->isSelected())
                return;
        }
        record = nullptr;
    }
    if (record == nullptr)
    {
        selectedFile = {};
        description.setText(C_blankDescription, juce::dontSendNotification);
        preview.setImage({});
        return;
    }
    selectedFile = record->designFile;
    description.setText(record->description, juce::dontSendNotification);
    preview.setImage(record->preview);
}

bool ZConsoleDesignTemplateSelectionScreen::ZacceptScreen()
{
    auto* dsp = dynamic_cast<ZDSPBaseDevice*>(templateDevice);
    if (dsp == nullptr || selectedFile.isEmpty() || !zisFile(selectedFile))
        return false;
    const juce::File file(selectedFile);
    if (templateDevice->ZisDeviceFixedArchitecture() && !ZUtility::ZvalidateFileSignature(file))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(142));
        return false;
    }
    juce::String error;
    if (dsp->ZimportSchematic(file, error))
        return true;
    ZMessageBox::ZshowWarningMessage(error);
    return false;
}

void ZConsoleDesignTemplateSelectionScreen::buttonClicked(juce::Button* button)
{
    if (button == &updateButton)
    {
        const juce::File folder = ztemplateCacheFolder();
        for (auto* record : templates)
        {
            if (record->cached || record->queued)
                continue;
            const juce::File design(record->designFile);
            const juce::File image(record->imageFile);
            // Only templates of the template cache with an address the download may go to.
            if (!juce::File::isAbsolutePath(record->designFile) || !juce::File::isAbsolutePath(record->imageFile) ||
                design.getParentDirectory() != folder || image.getParentDirectory() != folder ||
                !ZDownloadCheck::ZisDownloadAddress(record->url))
                continue;
            record->queued = true;
            const juce::String staged = ZDownloadCheck::ZgetStagingFile(design).getFullPathName();
            jobs.Zadd(staged, {record->designFile, design.getFileName(), image.getFileName()});
            loader.ZaddFileToLoader(staged, folder.getFullPathName(),
                                    ZNetworkEnvironment::ZdownloadAddress(juce::URL(record->url)), false);
        }
        loader.ZstartLoader();
        if (updateWaitsForDownloads)
        {
            updateButton.setEnabled(false);
            clearButton.setEnabled(true);
        }
        return;
    }
    if (button == &clearButton)
    {
        if (!ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(426)))
            return;
        for (int i = 0; i < templates.size() && i < items.size(); ++i)
        {
            auto* record = templates[i];
            if (!record->cached || record->queued)
                continue;
            for (const auto& path : {record->designFile, record->imageFile})
                if (zisFile(path))
                    juce::File(path).deleteFile();
            zrefresh(*record);
            zsetLeaf(i);
        }
        startTimer(10);
    }
}

void ZConsoleDesignTemplateSelectionScreen::ZfileDownloadCompleted(juce::String filePath, bool)
{
    Job job;
    if (!jobs.Ztake(filePath, job))
        return;
    const juce::File staged(filePath);
    ZDownloadCheck::ZacceptTemplate(staged, staged.getParentDirectory(), job.designName, job.imageName);
    juce::Component::SafePointer<ZConsoleDesignTemplateSelectionScreen> self(this);
    const juce::String designFile = job.designFile;
    ZThreadRules::ZpostToMessageThread([self, designFile] {
        if (self != nullptr)
            self->zdownloadFinished(designFile);
    });
}

void ZConsoleDesignTemplateSelectionScreen::zdownloadFinished(const juce::String& designFile)
{
    for (int i = 0; i < templates.size(); ++i)
    {
        auto* record = templates[i];
        if (record->designFile != designFile)
            continue;
        record->queued = false;
        zrefresh(*record);
        zsetLeaf(i);
        break;
    }
    startTimer(10);
}

void ZConsoleDesignTemplateSelectionScreen::timerCallback()
{
    stopTimer();
    bool anyCached = false, anyMissing = false;
    for (auto* record : templates)
    {
        if (record->designFile == selectedFile && !record->queued)
        {
            description.setText(record->description, juce::dontSendNotification);
            preview.setImage(record->preview);
        }
        (record->cached ? anyCached : anyMissing) = true;
    }
    for (auto* leaf : items)
        leaf->repaintItem();
    if (blankItem != nullptr)
        blankItem->repaintItem();
    updateButton.setEnabled(anyMissing);
    clearButton.setEnabled(anyCached);
}

void ZConsoleDesignTemplateSelectionScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(juce::Colours::grey);
    g.drawRect(tree.getBounds().expanded(1), 1);
}

void ZConsoleDesignTemplateSelectionScreen::resized()
{
    const int w = getWidth();
    titleLabel.setBounds(20, 10, w - 190, 40);
    updateButton.setBounds(w - 160, 5, 150, 25);
    clearButton.setBounds(w - 160, 35, 150, 25);
    tree.setBounds(60, 65, 300, 115);
    preview.setBounds(370, 65, w - 440, 115);
    description.setBounds(60, 180, w - 120, 80);
}

// ---- dialog ----

ZConsoleDesignTemplateSelectionDialog::ZConsoleDesignTemplateSelectionDialog()
    : screen(std::make_unique<ZConsoleDesignTemplateSelectionScreen>()), scroll(std::make_unique<ZScrollWindow>())
{
    okButton.setButtonText(ZLabelText::ZgetLabelText(79));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    C_designScreen = screen.get();
    scroll->setViewedComponent(screen.get(), false);
    C_designScroll = scroll.get();
    addAndMakeVisible(*scroll);
    setSize(730, 330);
}

ZConsoleDesignTemplateSelectionDialog::~ZConsoleDesignTemplateSelectionDialog()
{
    ZModalDialog::ZabandonDialog(this);
    scroll->setViewedComponent(nullptr, false);
    screen.reset();
    scroll.reset();
    C_designScreen = nullptr;
    C_designScroll = nullptr;
}

ZConsoleDesignTemplateSelectionDialog* ZConsoleDesignTemplateSelectionDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZConsoleDesignTemplateSelectionDialog());
    return C_Singleton.get();
}

void ZConsoleDesignTemplateSelectionDialog::ZdeleteInstance()
{
    C_Singleton.reset();
}

void ZConsoleDesignTemplateSelectionDialog::ZloadDialogData(ZBaseDevice* device)
{
    if (screen != nullptr)
        screen->ZloadDialogData(device);
}

void ZConsoleDesignTemplateSelectionDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(juce::Colours::darkgrey);
    g.drawRect(getLocalBounds(), 1);
}

void ZConsoleDesignTemplateSelectionDialog::resized()
{
    scroll->setBounds(1, 1, getWidth() - 4, getHeight() - 54);
    screen->setSize(getWidth() < 484 ? 460 : getWidth() - 24, screen->getHeight());
    okButton.setBounds((getWidth() - 74) / 2, getHeight() - 39, 70, 30);
}

void ZConsoleDesignTemplateSelectionDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, screen->ZacceptScreen() ? 0 : -1);
}

void ZConsoleDesignTemplateSelectionDialog::ZdialogWindowCloseRequested()
{
    ZcloseDialog(*this, -1);
}
