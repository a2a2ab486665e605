#include "app/dialogs/ZConsoleNewPresetDialog.h"

#include "app/dialogs/ZDialogDrawing.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/project/ZProjectPresetContainer.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleNewPresetDialog> ZConsoleNewPresetDialog::C_Singleton;

namespace
{
constexpr int c_invalidNumberMessage = 86;
constexpr int c_emptyNameMessage = 87;
constexpr int c_duplicateNameMessage = 88;
constexpr int c_addFailedMessage = 89;
} // namespace

ZConsoleNewPresetDialog::ZConsoleNewPresetDialog()
    : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK)), cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL))
{
    captionLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    captionLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    captionLabel.setJustificationType(juce::Justification::centred);
    ZstyleDialogLabel(numberLabel, ZLabelText::ZgetLabelText(301), ZGUIConstant::C_dialogScreenLabelColour);
    ZstyleDialogLabel(nameLabel, ZLabelText::ZgetLabelText(302), ZGUIConstant::C_dialogScreenLabelColour);
    numberBox.setColour(juce::ComboBox::textColourId, juce::Colours::black);
    ZstyleDialogEditor(nameEditor);
    nameEditor.addListener(this);
    muteToggle.setButtonText(ZLabelText::ZgetLabelText(300));
    for (auto* b : {&okButton, &cancelButton})
        b->addListener(this);
    for (juce::Component* c : std::initializer_list<juce::Component*>{&captionLabel, &numberLabel, &numberBox,
                                                                      &nameLabel, &nameEditor, &muteToggle,
                                                                      &okButton, &cancelButton})
        addAndMakeVisible(c);
    setSize(480, 260);
}

ZConsoleNewPresetDialog::~ZConsoleNewPresetDialog()
{
    ZModalDialog::ZabandonDialog(this);
    nameEditor.removeListener(this);
}

ZConsoleNewPresetDialog* ZConsoleNewPresetDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleNewPresetDialog>();
    return C_Singleton.get();
}

void ZConsoleNewPresetDialog::ZdeleteInstance()
{
    C_Singleton.reset();
}

bool ZConsoleNewPresetDialog::ZisPresetNumberFree(const ZProjectPresetContainer& container, int number)
{
    return container.ZgetPresetTableName(number).isEmpty();
}

void ZConsoleNewPresetDialog::ZsetupDialog(ZProjectPresetContainer* container, unsigned int count,
                                           const juce::String& caption)
{
    presets = container;
    capacity = count;
    if (presets == nullptr)
        return;
    captionLabel.setText(caption, juce::dontSendNotification);
    nameEditor.clear();
    numberBox.clear(juce::dontSendNotification);
    for (int n = 0; n < (int) juce::jmin(count, (unsigned int) ZProjectPreset::C_userPresetCount); ++n)
        if (ZisPresetNumberFree(*presets, n))
            numberBox.addItem(juce::String(n + 1), n + 1);
    if (numberBox.getNumItems() > 0)
        numberBox.setSelectedItemIndex(0, juce::dontSendNotification);
    nameEditor.setText("Preset " + juce::String(juce::jmax(0, numberBox.getSelectedId())), false);
}

void ZConsoleNewPresetDialog::zaccept()
{
    if (presets == nullptr)
    {
        ZcloseDialog(*this, -1);
        return;
    }
    const juce::uint16 number = (juce::uint16) (numberBox.getSelectedId() - 1);
    if (number >= capacity || number >= ZProjectPreset::C_userPresetCount || !ZisPresetNumberFree(*presets, number))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_invalidNumberMessage));
        return;
    }
    const juce::String name = nameEditor.getText();
    if (name.isEmpty())
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_emptyNameMessage));
        return;
    }
    for (int n = 0; n < ZProjectPreset::C_userPresetCount; ++n)
        if (presets->ZgetPresetTableName(n) == name)
        {
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_duplicateNameMessage));
            nameEditor.clear();
            return;
        }
    if (presets->ZaddProjectPresetData(number, name, muteToggle.getToggleState()))
    {
        ZcloseDialog(*this, number);
        return;
    }
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_addFailedMessage));
    ZcloseDialog(*this, -1);
}

void ZConsoleNewPresetDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        zaccept();
    else if (button == &cancelButton)
        ZcloseDialog(*this, -1);
}

void ZConsoleNewPresetDialog::textEditorReturnKeyPressed(juce::TextEditor&)
{
    zaccept();
}

void ZConsoleNewPresetDialog::ZdialogWindowCloseRequested()
{
    ZcloseDialog(*this, -1);
}

void ZConsoleNewPresetDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(juce::Colours::grey);
    g.drawRect(getLocalBounds(), 1);
}

void ZConsoleNewPresetDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    const int column = w < 440 ? w - 40 : 400;
    const int x = (w - column) / 2;
    captionLabel.setBounds(x, 20, column, 25);
    numberLabel.setBounds(x, 50, column, 20);
    numberBox.setBounds(x, 75, column, 20);
    nameLabel.setBounds(x, 100, column, 20);
    nameEditor.setBounds(x, 125, column, 20);
    muteToggle.setBounds(x, 165, column, 20);
    okButton.setBounds(w / 2 - 110, h - 40, 70, 30);
    cancelButton.setBounds(w / 2 + 40, h - 40, 70, 30);
}
