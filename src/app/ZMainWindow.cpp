#include "app/ZMainWindow.h"

ZMainWindow::ZMainWindow(const juce::String& title)
    : juce::DocumentWindow(title, juce::Colours::black, juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar(true);
    setResizable(true, true);
    centreWithSize(1280, 800);
    setVisible(true);
}

void ZMainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
