/*
 * Asks the questions of the start-up and hands each answer back as an integer. The region and
 * language dialogs share a base class with a combo box, while the start-up choice has its own
 * layout and also stores a setting. All of them end through ZcloseStartupDialog, under the dialog
 * IDs 1, 2 and 3. An instance is built on the first ZgetInstance and lives until ZdeleteInstances.
 * ZloadDialogData has to run before a dialog is shown, since the constructors leave the choices,
 * the heading and the logo empty.
 */
#include "app/dialogs/ZConsoleStartupDialogs.h"

#include "BinaryData.h"

#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZModalDialog.h"
#include "texts/ZLabelText.h"

std::unique_ptr<ZConsoleRegionSetupDialog> ZConsoleRegionSetupDialog::C_Singleton;
std::unique_ptr<ZConsoleLanguageSetupDialog> ZConsoleLanguageSetupDialog::C_Singleton;
std::unique_ptr<ZConsoleStartUpDialog> ZConsoleStartUpDialog::C_Singleton;

// The dialog ID counts only outside a window; inside one, the result travels through the modal
// state alone.
void ZcloseStartupDialog(juce::Component& dialog, int dialogID, int result)
{
    if (auto* window = dialog.findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState(result);
    else
        ZModalDialog::ZdialogExitCallback(result, dialogID);
}

ZConsoleChoiceSetupDialog::ZConsoleChoiceSetupDialog(const juce::String& message, int id) : dialogID(id)
{
    messageLabel.setText(message, juce::dontSendNotification);
    messageLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    messageLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(messageLabel);
    addAndMakeVisible(choices);
    okButton.setButtonText(ZLabelText::ZgetLabelText(79));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(500, 230);
}

void ZConsoleChoiceSetupDialog::resized()
{
    messageLabel.setBounds(0, 20, getWidth(), 90);
    choices.setBounds(50, 110, getWidth() - 100, 25);
    okButton.setBounds((getWidth() - 70) / 2, getHeight() - 40, 70, 30);
}

void ZConsoleChoiceSetupDialog::buttonClicked(juce::Button* button)
{
    // Item IDs are the table index plus 1, because a JUCE combo box uses 0 for no selection. Item
    // 4 therefore gives result 3, and an empty list gives -1.
    if (button == &okButton)
        ZcloseStartupDialog(*this, dialogID, choices.getSelectedId() - 1);
}

ZConsoleRegionSetupDialog::ZConsoleRegionSetupDialog() : ZConsoleChoiceSetupDialog(ZLabelText::ZgetLabelText(533), 1) {}

ZConsoleRegionSetupDialog* ZConsoleRegionSetupDialog::ZgetInstance()
{
    // Uses reset(new ...) because the constructor is private and std::make_unique could not reach
    // it.
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZConsoleRegionSetupDialog());
    return C_Singleton.get();
}

void ZConsoleRegionSetupDialog::ZloadDialogData()
{
    choices.clear(juce::dontSendNotification);
    // Index 0 is left out and entries without a name are skipped, but the IDs still follow the
    // table: if entry 2 has no name, the items are 2, 4 and so on, and the results still point at
    // the right entries.
    for (int i = 1; i < ZSystemSetting::C_regionCount; ++i)
        if (ZSystemSetting::C_regionName[i].isNotEmpty())
            choices.addItem(ZLabelText::ZgetRegionName(i), i + 1);
    // Selects by position, not by ID, so the first region offered is chosen whatever its index is.
    if (choices.getNumItems() > 0)
        choices.setSelectedItemIndex(0, juce::dontSendNotification);
}

ZConsoleLanguageSetupDialog::ZConsoleLanguageSetupDialog()
    : ZConsoleChoiceSetupDialog(ZLabelText::ZgetLabelText(715), 2)
{
}

ZConsoleLanguageSetupDialog* ZConsoleLanguageSetupDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZConsoleLanguageSetupDialog());
    return C_Singleton.get();
}

void ZConsoleLanguageSetupDialog::ZloadDialogData()
{
    choices.clear(juce::dontSendNotification);
    // Skipping index 4 leaves a gap and does not renumber: index 5 keeps item ID 6 and gives
    // result 5.
    for (int i = 0; i < ZSystemSetting::C_languageCount; ++i)
        if (i != 4 && ZSystemSetting::C_languageName[i].isNotEmpty())
            choices.addItem(ZLabelText::ZgetLanguageName(i), i + 1);
    if (choices.getNumItems() > 0)
        choices.setSelectedItemIndex(0, juce::dontSendNotification);
}

ZConsoleStartUpDialog::ZConsoleStartUpDialog()
{
    heading.setFont(juce::Font(ZLookAndFeel::C_fontSizeHuge));
    addAndMakeVisible(heading);
    // The two tables run in parallel and their order is part of the contract: the button at
    // position i closes the dialog with i + 1.
    const int captions[] = {515, 516, 517, 518};
    const int texts[] = {520, 521, 522, 523};
    for (int i = 0; i < 4; ++i)
    {
        auto* button = actionButtons.add(new juce::TextButton(ZLabelText::ZgetLabelText(captions[i])));
        button->addListener(this);
        addAndMakeVisible(button);
        auto* description = descriptions.add(new juce::Label({}, ZLabelText::ZgetLabelText(texts[i])));
        description->setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
        addAndMakeVisible(description);
    }
    doNotShowToggle.addListener(this);
    addAndMakeVisible(doNotShowToggle);
    doNotShowLabel.setText(ZLabelText::ZgetLabelText(519), juce::dontSendNotification);
    doNotShowLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    addAndMakeVisible(doNotShowLabel);
    exitButton.setButtonText(ZLabelText::ZgetLabelText(14));
    exitButton.addListener(this);
    addAndMakeVisible(exitButton);
    setSize(650, 430);
}

ZConsoleStartUpDialog* ZConsoleStartUpDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZConsoleStartUpDialog());
    return C_Singleton.get();
}

void ZConsoleStartUpDialog::ZloadDialogData(const juce::String& text)
{
    // The logo is loaded on each set-up, before the heading changes.
    ZloadLogo(ZOem::C_oemImageName[0]);
    heading.setText(text, juce::dontSendNotification);
}

void ZConsoleStartUpDialog::ZloadLogo(const juce::String& resourceName)
{
    if (resourceName.isEmpty())
    {
        logo = juce::Image();
        return;
    }
    int size = 0;
    const char* data = BinaryData::getNamedResource(resourceName.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return; // an unknown name keeps the previous logo
    // Data that cannot be decoded as an image also leaves the previous logo in place.
    if (auto image = juce::ImageCache::getFromMemory(data, size); image.isValid())
        logo = image;
}

// Works in whole pixels and never enlarges. A 300 x 200 logo first becomes 150 x 100, then 75 x
// 50. In each step the other side is computed before the limited one is overwritten, as it needs
// the old value.
juce::Point<int> ZConsoleStartUpDialog::ZlogoDrawSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    int w = width, h = height;
    if (w > 150)
        h = h * 150 / w, w = 150;
    if (h > 50)
        w = w * 50 / h, h = 50;
    return {w, h};
}

void ZConsoleStartUpDialog::paint(juce::Graphics& g)
{
    if (logo.isValid())
    {
        const auto size = ZlogoDrawSize(logo.getWidth(), logo.getHeight());
        // A very flat logo can round down to nothing: 1000 x 2 gives a height of 2 * 150 / 1000 =
        // 0, and is then not drawn.
        if (size.x > 0 && size.y > 0)
            g.drawImage(logo, 50, 20, size.x, size.y, 0, 0, logo.getWidth(), logo.getHeight());
    }
    g.setColour(juce::Colours::black);
    g.fillRect(10, 80, getWidth() - 20, 1);
    g.fillRect(10, 385, getWidth() - 20, 1);
    g.setColour(juce::Colours::grey);
    // These lines lie between the four button rows, 20 pixels below the end of each of the first
    // three; they have to move along with the 95 + 75 * i of resized().
    for (float y : {145.0f, 220.0f, 295.0f})
        g.drawLine(50.0f, y, (float) getWidth() - 50.0f, y);
}

void ZConsoleStartUpDialog::resized()
{
    heading.setBounds(220, 20, getWidth() - 270, 50);
    for (int i = 0; i < actionButtons.size(); ++i)
    {
        descriptions[i]->setBounds(220, 95 + 75 * i, getWidth() - 270, 30);
        actionButtons[i]->setBounds(50, 95 + 75 * i, 150, 30);
    }
    doNotShowToggle.setBounds(10, 395, 30, 30);
    doNotShowLabel.setBounds(30, 395, getWidth() - 270, 30);
    exitButton.setBounds(getWidth() - 90, 395, 80, 25);
}

void ZConsoleStartUpDialog::buttonClicked(juce::Button* button)
{
    // The do-not-show toggle also reports here but is not among the action buttons, so its click
    // returns early and neither saves nor closes.
    int result = 0;
    if (button == &exitButton)
        result = -1;
    else if (const int index = actionButtons.indexOf(static_cast<juce::TextButton*>(button)); index >= 0)
        result = index + 1;
    else
        return;
    ZSystemSetting& settings = ZSystemSetting::C_Singleton;
    // The toggle is read only when the dialog closes, with its meaning inverted. This applies to
    // the exit button too, so leaving the program also stores the choice.
    settings.displayStartup = !doNotShowToggle.getToggleState();
    settings.modified = true;
    // Saved before closing, because closing hands the result on to whoever waits for it.
    ZSystemSetting::ZsaveSystemXML();
    ZcloseStartupDialog(*this, 3, result);
}

namespace ZConsoleStartupDialogs
{
void ZdeleteInstances()
{
    // A dialog still open closes first: no empty window stays on the screen.
    ZModalDialog::ZabandonDialog(ZConsoleStartUpDialog::C_Singleton.get());
    ZModalDialog::ZabandonDialog(ZConsoleRegionSetupDialog::C_Singleton.get());
    ZModalDialog::ZabandonDialog(ZConsoleLanguageSetupDialog::C_Singleton.get());
    // Deleting starts only after all three dialogs have been abandoned. The pointers become null,
    // so a later ZgetInstance would build a new dialog.
    ZConsoleStartUpDialog::C_Singleton.reset();
    ZConsoleRegionSetupDialog::C_Singleton.reset();
    ZConsoleLanguageSetupDialog::C_Singleton.reset();
}
} // namespace ZConsoleStartupDialogs
