#include "app/dialogs/ZUserInfoDisplayDialog.h"

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

std::unique_ptr<ZUserInfoDisplayDialog> ZUserInfoDisplayDialog::C_Singleton;

ZUserInfoDisplayDialog::ZUserInfoDisplayDialog()
{
    heading.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    heading.setColour(juce::Label::textColourId, juce::Colours::black);
    text.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    text.setColour(juce::Label::backgroundColourId, juce::Colours::lightgrey);
    text.setColour(juce::Label::textColourId, juce::Colours::grey);
    text.setJustificationType(juce::Justification::topLeft);
    scroll.setViewedComponent(&text, false);
    okButton.setButtonText(ZLabelText::ZgetLabelText(79));
    okButton.addListener(this);
    addAndMakeVisible(heading);
    addAndMakeVisible(scroll);
    addAndMakeVisible(okButton);
    dialogID = 0;
    setSize(650, 400);
}

ZUserInfoDisplayDialog::~ZUserInfoDisplayDialog()
{
    ZModalDialog::ZabandonDialog(this);
    scroll.setViewedComponent(nullptr, false);
}

ZUserInfoDisplayDialog* ZUserInfoDisplayDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton.reset(new ZUserInfoDisplayDialog());
    return C_Singleton.get();
}

void ZUserInfoDisplayDialog::ZdeleteInstance()
{
    C_Singleton.reset();
}

void ZUserInfoDisplayDialog::ZsetHeading(const juce::String& newHeading)
{
    heading.setText(newHeading, juce::dontSendNotification);
}

void ZUserInfoDisplayDialog::ZsetText(const juce::String& newText, int width)
{
    text.setText(newText, juce::dontSendNotification);
    juce::AttributedString laid;
    laid.append(newText, text.getFont());
    juce::TextLayout layout;
    layout.createLayout(laid, 650.0f);
    text.setSize(width, (int) std::ceil(layout.getHeight()) + 20);
}

void ZUserInfoDisplayDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(juce::Colours::darkgrey);
    g.drawRect(getLocalBounds(), 1);
}

void ZUserInfoDisplayDialog::resized()
{
    heading.setBounds(20, 10, getWidth() - 40, 30);
    scroll.setBounds(20, 45, getWidth() - 40, getHeight() - 100);
    okButton.setBounds((getWidth() - 74) / 2, getHeight() - 39, 70, 30);
}

void ZUserInfoDisplayDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, 0);
}

void ZUserInfoDisplayDialog::ZdialogWindowCloseRequested()
{
    ZcloseDialog(*this, -1);
}
