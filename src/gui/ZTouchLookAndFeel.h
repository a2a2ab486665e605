#pragma once
// The touch-panel look-and-feels: large fixed-size fonts and a dark palette.
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZSystemSetting.h"

class ZTouchLookAndFeel : public juce::LookAndFeel_V3
{
public:
    ZTouchLookAndFeel();
    ~ZTouchLookAndFeel() override;

    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::Font getLabelFont(juce::Label& label) override;

    // 21 typeface names, three per language in language order.
    static const juce::String C_preferredFonts[7][3];

    juce::String typefaceName;

protected:
    // Picks the first installed preferred typeface of the current language; logs with the given class name.
    void zpickTypeface(const char* logPrefix);
    juce::Font zfont(float height) const;
};

class ZTouchLookAndFeel_V2 : public ZTouchLookAndFeel
{
public:
    ZTouchLookAndFeel_V2();
    ~ZTouchLookAndFeel_V2() override;

    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::Font getLabelFont(juce::Label& label) override;
};

class ZTouchSmallLabelLookAndFeel : public ZTouchLookAndFeel
{
public:
    ~ZTouchSmallLabelLookAndFeel() override;
    juce::Font getLabelFont(juce::Label& label) override;
};

class ZTouchMediumLabelLookAndFeel : public ZTouchLookAndFeel
{
public:
    ~ZTouchMediumLabelLookAndFeel() override;
    juce::Font getLabelFont(juce::Label& label) override;
};

class ZTouchLargeLabelLookAndFeel : public ZTouchLookAndFeel
{
public:
    ~ZTouchLargeLabelLookAndFeel() override;
    juce::Font getLabelFont(juce::Label& label) override;
};
