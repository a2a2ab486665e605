#pragma once
// The touch-panel look-and-feels: large fixed-size fonts, a dark palette and rounded outlines
// 2 pixels thick. V2 is grey with light violet outlines, smaller fonts, a rectangular editor
// outline and a combo box of its own; the label variants differ only in their label fonts.
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ZSystemSetting.h"

class ZTouchLookAndFeel : public juce::LookAndFeel_V3
{
public:
    ZTouchLookAndFeel();
    // With the given installed typefaces in place of the computer's (tests).
    explicit ZTouchLookAndFeel(const juce::StringArray& installedNames);
    ~ZTouchLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour, bool isMouseOver,
                              bool isButtonDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isMouseOver, bool isButtonDown) override;
    void drawTickBox(juce::Graphics&, juce::Component&, float, float, float, float, bool, bool, bool, bool) override {}
    void fillTextEditorBackground(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    void drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::Font getLabelFont(juce::Label& label) override;

    // Three typeface names per language, in order of preference.
    static const juce::String C_preferredFonts[7][3];
    // The first of the language's preferred typefaces that is installed, or empty.
    static juce::String ZpickTypeface(int language, const juce::StringArray& installed);

    juce::String typefaceName;

protected:
    // Picks the typeface of the current language among the installed ones and logs the pick.
    void zpickTypeface(const juce::StringArray& installed);
    juce::Font zfont(float height) const;
    void zdrawButtonBackground(juce::Graphics& g, juce::Button& button, juce::Colour fill, juce::Colour outline);
    void zdrawToggleButton(juce::Graphics& g, juce::ToggleButton& button, juce::Colour on, juce::Colour outline,
                           float textHeight);
    static void zdrawRoundedOutline(juce::Graphics& g, int width, int height, juce::Colour colour);

    static constexpr juce::uint32 C_outline = 0xff0043ce;
};

class ZTouchLookAndFeel_V2 : public ZTouchLookAndFeel
{
public:
    ZTouchLookAndFeel_V2();
    explicit ZTouchLookAndFeel_V2(const juce::StringArray& installedNames);
    ~ZTouchLookAndFeel_V2() override;

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;
    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour, bool isMouseOver,
                              bool isButtonDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool isMouseOver, bool isButtonDown) override;
    void drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
    juce::Font getPopupMenuFont() override;
    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;
    juce::Font getLabelFont(juce::Label& label) override;

    static constexpr juce::uint32 C_outlineV2 = 0xff9090ff;

private:
    void zsetPalette();
};

// The combo-box chevron of V2: two strokes from the bottom point up to the two top points.
struct ZTouchChevron
{
    juce::Point<float> bottom, left, right;
};
ZTouchChevron ZtouchComboChevron(float bx, float by, float bw, float bh);
// The arrow colour of a V2 combo box: its alpha times 0.3 when disabled.
juce::Colour ZtouchArrowColour(juce::Colour arrow, bool enabled);

class ZTouchSmallLabelLookAndFeel : public ZTouchLookAndFeel
{
public:
    using ZTouchLookAndFeel::ZTouchLookAndFeel;
    ~ZTouchSmallLabelLookAndFeel() override;
    juce::Font getLabelFont(juce::Label& label) override;
};

class ZTouchMediumLabelLookAndFeel : public ZTouchLookAndFeel
{
public:
    using ZTouchLookAndFeel::ZTouchLookAndFeel;
    ~ZTouchMediumLabelLookAndFeel() override;
    juce::Font getLabelFont(juce::Label& label) override;
};

class ZTouchLargeLabelLookAndFeel : public ZTouchLookAndFeel
{
public:
    using ZTouchLookAndFeel::ZTouchLookAndFeel;
    ~ZTouchLargeLabelLookAndFeel() override;
    juce::Font getLabelFont(juce::Label& label) override;
};
