#pragma once
// A read-only viewer for a long text: a centred heading, the text in a scrolling area sized to
// the text, and "Ok" (result 0).
#include "app/dialogs/ZBaseDialog.h"
#include "gui/foundation/ZScrollWindow.h"

#include <memory>

class ZUserInfoDisplayDialog : public ZBaseDialog, public juce::Component, public juce::Button::Listener
{
public:
    ZUserInfoDisplayDialog();
    ~ZUserInfoDisplayDialog() override;
    static ZUserInfoDisplayDialog* ZgetInstance();

    // Replaces the heading and the text and lays the text out.
    void ZsetText(const juce::String& heading, const juce::String& text);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    juce::Label heading;
    ZScrollWindow scroll;
    juce::Label textLabel;
    juce::TextButton okButton;
    juce::String text;

    static std::unique_ptr<ZUserInfoDisplayDialog> C_Singleton;

private:
    // Lays the text out for the width; the label takes its height + 20.
    void zlayOutText(int width);

    JUCE_DECLARE_NON_COPYABLE(ZUserInfoDisplayDialog)
};
