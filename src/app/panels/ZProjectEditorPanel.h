#pragma once
// The editor panel of the open project under its project title bar.
#include "app/panels/ZBaseTitleBarPanel.h"

#include <memory>

class ZBaseEditor;

// The project title bar: a title and numbered buttons (1 is Save).
class ZProjectTitleBar : public juce::Component, private juce::Button::Listener
{
public:
    explicit ZProjectTitleBar(ZBaseTitleBarPanel& owner);
    void ZhideButton(int number);
    void ZshowButton(int number);
    void ZsetTitleText(const juce::String& text);
    juce::String ZgetTitleText() const { return titleText; }
    bool ZisButtonVisible(int number) const;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::TextButton saveButton;

private:
    void buttonClicked(juce::Button* button) override;
    ZBaseTitleBarPanel& owner;
    juce::String titleText;
};

class ZProjectEditorPanel : public ZBaseTitleBarPanel
{
public:
    ZProjectEditorPanel();
    ~ZProjectEditorPanel() override;

    // Shows the editor (owned) below the title bar; null removes the shown one.
    void ZsetEditor(ZBaseEditor* editor);
    // Takes the project online or offline; offline always succeeds here.
    bool zgoOnline(bool online, bool ask);
    void resized() override;

    std::unique_ptr<ZProjectTitleBar> titleBar;
    std::unique_ptr<ZBaseEditor> editor;
    bool onlineState = false;
};
