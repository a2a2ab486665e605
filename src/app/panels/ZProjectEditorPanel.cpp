#include "app/panels/ZProjectEditorPanel.h"

#include "gui/editors/ZBaseEditor.h"
#include "texts/ZLabelText.h"

namespace
{
constexpr int C_titleBarHeight = 24;
}

ZProjectTitleBar::ZProjectTitleBar(ZBaseTitleBarPanel& panel) : owner(panel)
{
    saveButton.setButtonText(ZLabelText::ZgetLabelText(10));
    saveButton.addListener(this);
    addChildComponent(saveButton);
}

void ZProjectTitleBar::ZhideButton(int number)
{
    if (number == 1)
        saveButton.setVisible(false);
}

void ZProjectTitleBar::ZshowButton(int number)
{
    if (number == 1)
        saveButton.setVisible(true);
}

bool ZProjectTitleBar::ZisButtonVisible(int number) const
{
    return number == 1 && saveButton.isVisible();
}

void ZProjectTitleBar::ZsetTitleText(const juce::String& text)
{
    titleText = text;
    repaint();
}

void ZProjectTitleBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::darkgrey);
    g.setColour(juce::Colours::white);
    g.drawText(titleText, getLocalBounds().reduced(6, 0), juce::Justification::centredLeft);
}

void ZProjectTitleBar::resized()
{
    saveButton.setBounds(getWidth() - 84, 2, 80, getHeight() - 4);
}

void ZProjectTitleBar::buttonClicked(juce::Button* button)
{
    if (button != &saveButton)
        return;
    for (int i = owner.panelListeners.size(); --i >= 0;)
        owner.panelListeners[i]->ZpanelSaveHandler(&owner);
}

ZProjectEditorPanel::ZProjectEditorPanel() : ZBaseTitleBarPanel(nullptr, 1)
{
    titleBar = std::make_unique<ZProjectTitleBar>(*this);
    addAndMakeVisible(*titleBar);
}

ZProjectEditorPanel::~ZProjectEditorPanel()
{
    editor.reset();
}

void ZProjectEditorPanel::ZsetEditor(ZBaseEditor* newEditor)
{
    editor.reset(newEditor);
    if (editor != nullptr)
        addAndMakeVisible(*editor);
    resized();
}

bool ZProjectEditorPanel::zgoOnline(bool online, bool)
{
    if (!online)
        onlineState = false;
    return onlineState == online;
}

void ZProjectEditorPanel::resized()
{
    titleBar->setBounds(0, 0, getWidth(), C_titleBarHeight);
    if (editor != nullptr)
        editor->setBounds(0, C_titleBarHeight, getWidth(), juce::jmax(0, getHeight() - C_titleBarHeight));
}
