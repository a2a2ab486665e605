/*
 * Shows a heading and a long text in one shared dialog that callers fill through ZsetText. The
 * text is kept in a member as well as in the label, so that resized can lay it out again for a new
 * width. The label is the scroll area's content and takes the height of its text, while the Ok
 * button closes the dialog.
 */
#include "app/dialogs/ZUserInfoDisplayDialog.h"

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "texts/ZLabelText.h"

std::unique_ptr<ZUserInfoDisplayDialog> ZUserInfoDisplayDialog::C_Singleton;

ZUserInfoDisplayDialog::ZUserInfoDisplayDialog() : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK))
{
    heading.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    heading.setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
    heading.setJustificationType(juce::Justification::centred);
    textLabel.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    textLabel.setJustificationType(juce::Justification::topLeft);
    textLabel.setColour(juce::Label::textColourId, juce::Colours::grey);
    textLabel.setColour(juce::Label::backgroundColourId, juce::Colours::lightgrey);
    scroll.setViewedComponent(&textLabel, false);
    okButton.addListener(this);
    addAndMakeVisible(heading);
    addAndMakeVisible(scroll);
    addAndMakeVisible(okButton);
    setSize(650, 400);
}

ZUserInfoDisplayDialog::~ZUserInfoDisplayDialog()
{
    ZModalDialog::ZabandonDialog(this);
    // scroll is declared before textLabel and so is destroyed after it. Detaching the label here
    // keeps the scroll area from pointing to a destroyed component.
    scroll.setViewedComponent(nullptr, false);
}

ZUserInfoDisplayDialog* ZUserInfoDisplayDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZUserInfoDisplayDialog>();
    return C_Singleton.get();
}

void ZUserInfoDisplayDialog::ZsetText(const juce::String& newHeading, const juce::String& newText)
{
    text = newText;
    heading.setText(newHeading, juce::dontSendNotification);
    textLabel.setText(text, juce::dontSendNotification);
    // 570 is the width that resized uses at the constructor's size: 650 - 80.
    zlayOutText(570);
}

void ZUserInfoDisplayDialog::zlayOutText(int width)
{
    juce::AttributedString laid;
    laid.append(text, textLabel.getFont());
    juce::TextLayout layout;
    // jmax keeps the layout width at 1 or more when the dialog is 80 pixels wide or less.
    layout.createLayout(laid, (float) juce::jmax(1, width));
    textLabel.setBounds(0, 0, width, (int) std::ceil(layout.getHeight()) + 20);
}

void ZUserInfoDisplayDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(juce::Colours::darkgrey);
    g.drawRect(getLocalBounds(), 1);
}

void ZUserInfoDisplayDialog::resized()
{
    const int w = getWidth(), h = getHeight();
    heading.setBounds(30, 30, w - 60, 30);
    scroll.setBounds(30, 65, w - 60, h - 90);
    zlayOutText(w - 80);
    okButton.setBounds((w - 70) / 2, h - 60, 70, 30);
}

void ZUserInfoDisplayDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(*this, 0);
}
