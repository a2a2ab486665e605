#include "app/dialogs/ZDeviceBlockDialogForms.h"

#include "core/ZDSPDesignInfo.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "ids/ZTolmarDeviceID.h"
#include "model/devices/ZTolmarDSPDevice.h"
#include "model/devices/ZTolmarDevice.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleDesignTemplateSelectionDialog> ZConsoleDesignTemplateSelectionDialog::C_Singleton;
std::unique_ptr<ZDeviceCardConfigWarningDialog> ZDeviceCardConfigWarningDialog::C_Singleton;

namespace
{
const char* const C_blankDesign = "Blank Design";
const char* const C_blankDescription = "Blank Design - User can design from scratch.";
} // namespace

ZDeviceBlockDialogForm::ZDeviceBlockDialogForm(const juce::String& buttonText, int result) : closeResult(result)
{
    text.setJustificationType(juce::Justification::topLeft);
    closeButton.setButtonText(buttonText);
    closeButton.addListener(this);
    addAndMakeVisible(text);
    addAndMakeVisible(closeButton);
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
    if (!logged)
        ZLogger::Zlog(ZLOG_WARNING, juce::String(what));
    logged = true;
}

// ---- design template ----

ZConsoleDesignTemplateSelectionDialog::ZConsoleDesignTemplateSelectionDialog()
    : ZDeviceBlockDialogForm(ZLabelText::ZgetLabelText(ZLABEL_OK), -1)
{
    description.setJustificationType(juce::Justification::topLeft);
    templateBox.onChange = [this] { zshowSelection(); };
    addAndMakeVisible(templateBox);
    addAndMakeVisible(description);
    setSize(520, 260);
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

void ZConsoleDesignTemplateSelectionDialog::ZloadDialogData(ZTolmarDevice* target)
{
    static bool logged = false;
    zlogSkipped(logged, "ZConsoleDesignTemplateSelectionDialog: templates are not downloaded here; only "
                        "downloaded ones can be chosen");
    device = target;
    templates.clear();
    templateBox.clear(juce::dontSendNotification);
    const juce::String name = device != nullptr ? device->name : juce::String();
    text.setText(ZLiteral::ZgetLiteral(416) + name + ZLiteral::ZgetLiteral(417), juce::dontSendNotification);
    templateBox.addItem(C_blankDesign, 1);
    if (device != nullptr)
    {
        juce::Array<ZDSPDesignDesc*> found;
        const juce::ScopedLock lock(ZDSPDesignInfo::C_downloaded.listLock);
        ZDSPDesignInfo::ZgetAllDesignDescription(device->ZgetDeviceModel(), found);
        for (auto* record : found)
        {
            const bool cached = record->cached;
            templates.add({record->name, record->description, record->designCacheFile, cached});
            const int id = templates.size() + 1;
            templateBox.addItem(cached ? record->name : record->name + " (Design Not Downloaded Yet)", id);
            templateBox.setItemEnabled(id, cached);
        }
    }
    templateBox.setSelectedId(1, juce::dontSendNotification);
    zshowSelection();
}

void ZConsoleDesignTemplateSelectionDialog::zshowSelection()
{
    const int index = templateBox.getSelectedId() - 2;
    description.setText(index >= 0 && index < templates.size() ? templates.getReference(index).description
                                                                : juce::String(C_blankDescription),
                        juce::dontSendNotification);
}

bool ZConsoleDesignTemplateSelectionDialog::ZacceptScreen()
{
    const int index = templateBox.getSelectedId() - 2;
    auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(device);
    if (dsp == nullptr || index < 0 || index >= templates.size())
        return false;
    const auto& chosen = templates.getReference(index);
    if (!juce::File::isAbsolutePath(chosen.designFile))
        return false;
    const juce::File file(chosen.designFile);
    if (!file.existsAsFile())
        return false;
    if (dsp->ZisDeviceFixedArchitecture() && !ZUtility::ZvalidateFileSignature(file))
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

void ZConsoleDesignTemplateSelectionDialog::resized()
{
    text.setBounds(10, 10, getWidth() - 20, 44);
    templateBox.setBounds(10, 60, getWidth() - 20, 26);
    description.setBounds(10, 92, getWidth() - 20, getHeight() - 140);
    closeButton.setBounds((getWidth() - 100) / 2, getHeight() - 40, 100, 28);
}

void ZConsoleDesignTemplateSelectionDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, ZacceptScreen() ? 0 : -1);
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
    auto* proxy = physical != nullptr ? dynamic_cast<ZTolmarDeviceProxy*>(physical->ZgetDeviceProxy()) : nullptr;
    auto* identity = proxy != nullptr ? proxy->ZgetTolmarDeviceID() : nullptr;
    if (design != nullptr && identity != nullptr)
        for (int s = 0; s < ZTolmarDeviceID::C_numCardSlots; ++s)
        {
            const auto& card = design->slotCards[(size_t) s];
            const int designed = card != nullptr ? (int) card->objectID : 0;
            const int reported = identity->deviceCardDefinitionID[s + 1];
            if (designed != reported && reported != 0)
                lines.add("Slot " + juce::String(s + 1) + ": " + juce::String(designed) + " / " +
                          juce::String(reported));
        }
    text.setText(lines.joinIntoString("\n"), juce::dontSendNotification);
}
