#include "app/dialogs/ZNetworkInterfaceSelectionDialog.h"

#include "app/dialogs/ZScrolledScreen.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZNetworkInterfaceSelectionDialog> ZNetworkInterfaceSelectionDialog::C_Singleton;
ZNetworkInterfaceSelectionScreen* ZNetworkInterfaceSelectionDialog::C_networkScreen = nullptr;
ZScrollWindow* ZNetworkInterfaceSelectionDialog::C_networkScroll = nullptr;

namespace
{
constexpr int c_promptMessage = 27;
constexpr int c_minimumHeight = 175;
} // namespace

ZNetworkInterfaceSelectionScreen::ZNetworkInterfaceSelectionScreen()
{
    promptLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    promptLabel.setJustificationType(juce::Justification::centred);
    promptLabel.setText(ZLiteral::ZgetLiteral(c_promptMessage), juce::dontSendNotification);
    choiceBox.setColour(juce::ComboBox::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
    addAndMakeVisible(promptLabel);
    addAndMakeVisible(choiceBox);
    workAreaWidth = 460;
    workAreaHeight = 250;
    setSize(460, 250);
}

ZNetworkInterfaceSelectionScreen::~ZNetworkInterfaceSelectionScreen() = default;

void ZNetworkInterfaceSelectionScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZNetworkInterfaceSelectionScreen::resized()
{
    const int width = getWidth();
    const int w = juce::jmin(width, 450);
    const int x0 = width > 450 ? (width - 450) / 2 : 0;
    promptLabel.setBounds(x0, verticalOffset + 20, w, 90);
    choiceBox.setBounds(x0 + 50, verticalOffset + 130, w - 100, 25);
}

ZNetworkInterfaceSelectionDialog::ZNetworkInterfaceSelectionDialog() : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK))
{
    ZbuildScrolledScreen(C_networkScreen, C_networkScroll);
    addAndMakeVisible(C_networkScroll);
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(460, 250);
}

ZNetworkInterfaceSelectionDialog::~ZNetworkInterfaceSelectionDialog()
{
    okButton.removeListener(this);
    ZdeleteScrolledScreen(C_networkScreen, C_networkScroll);
}

ZNetworkInterfaceSelectionDialog* ZNetworkInterfaceSelectionDialog::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

void ZNetworkInterfaceSelectionDialog::ZsetSelectionStringArray(const juce::String& prompt,
                                                                const juce::StringArray& choices)
{
    if (C_networkScreen == nullptr)
        return;
    juce::ComboBox& box = C_networkScreen->choiceBox;
    box.clear(juce::dontSendNotification);
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].isNotEmpty())
            box.addItem(choices[i], i + 1);
    if (box.getNumItems() > 0)
        box.setSelectedItemIndex(0, juce::sendNotificationAsync);
    C_networkScreen->promptLabel.setText(prompt, juce::dontSendNotification);
}

void ZNetworkInterfaceSelectionDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZNetworkInterfaceSelectionDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (C_networkScroll != nullptr && C_networkScreen != nullptr)
    {
        C_networkScroll->setSize(w, h - 50);
        const int visible = C_networkScroll->getMaximumVisibleHeight();
        C_networkScreen->verticalOffset = visible > c_minimumHeight ? (visible - c_minimumHeight) / 2 : 0;
        C_networkScreen->setSize(w, juce::jmax(visible, c_minimumHeight));
        C_networkScreen->resized();
    }
    okButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}

void ZNetworkInterfaceSelectionDialog::buttonClicked(juce::Button*)
{
    const int chosen = C_networkScreen != nullptr ? C_networkScreen->choiceBox.getSelectedId() : 0;
    ZcloseDialog(*this, chosen);
}
