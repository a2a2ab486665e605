#pragma once
// Texts drawn whole in a fixed box: the font shrinks (to a floor) until the text fits, instead
// of the text being cut with an ellipsis.
#include <juce_gui_basics/juce_gui_basics.h>

namespace ZTextFit
{
// The smallest share of the given font height a fitted text may take.
constexpr float C_minimumScale = 0.6f;

// The font, at most the given height, in which the text fits the width; the floor font when
// even that is too wide.
inline juce::Font ZfittingFont(const juce::String& text, float fontHeight, int width)
{
    juce::Font font(fontHeight);
    const float floor = fontHeight * C_minimumScale;
    while (font.getHeight() > floor && font.getStringWidthFloat(text) > (float) width)
        font.setHeight(juce::jmax(floor, font.getHeight() - 0.5f));
    return font;
}

// Whether the text fits the width at no less than the floor font.
inline bool Zfits(const juce::String& text, float fontHeight, int width)
{
    return ZfittingFont(text, fontHeight, width).getStringWidthFloat(text) <= (float) width;
}

// Whether the text is drawn whole in the width: in the fitting font, squeezed at most to the
// floor share.
inline bool ZdrawsWhole(const juce::String& text, float fontHeight, int width)
{
    return ZfittingFont(text, fontHeight, width).getStringWidthFloat(text) * C_minimumScale <= (float) width;
}

// Draws the text in the box in the fitting font; a text too wide even then is squeezed
// horizontally (to the floor share) rather than cut where it can be.
inline void ZdrawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, float fontHeight,
                      juce::Justification justification)
{
    const auto font = ZfittingFont(text, fontHeight, box.getWidth());
    g.setFont(font);
    if (font.getStringWidthFloat(text) <= (float) box.getWidth())
        g.drawText(text, box, justification, false);
    else
        g.drawFittedText(text, box, justification, 1, C_minimumScale);
}

// A label whose text is drawn whole in its box (the fitting font, squeezed where needed) instead
// of being cut with an ellipsis; the text area is the label's bounds less its border.
class ZFittedLabel : public juce::Label
{
public:
    using juce::Label::Label;

    juce::Rectangle<int> ZtextArea() const { return getBorderSize().subtractedFrom(getLocalBounds()); }

    void paint(juce::Graphics& g) override
    {
        g.fillAll(findColour(backgroundColourId));
        if (isBeingEdited())
            return;
        g.setColour(findColour(textColourId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
        ZdrawText(g, getText(), ZtextArea(), getFont().getHeight(), getJustificationType());
        g.setColour(findColour(outlineColourId));
        g.drawRect(getLocalBounds());
    }
};

// A text button whose caption is drawn whole on one line (the fitting font, squeezed where
// needed) instead of being cut.
class ZFittedTextButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    // The caption's font and the box it is drawn in.
    juce::Font ZcaptionFont() { return getLookAndFeel().getTextButtonFont(*this, getHeight()); }
    juce::Rectangle<int> ZcaptionArea() const
    {
        const int indent = juce::jmin(7, getHeight() / 2);
        return getLocalBounds().reduced(indent, 2);
    }

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override
    {
        auto& lf = getLookAndFeel();
        const auto base =
            findColour(getToggleState() ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
        lf.drawButtonBackground(g, *this, base, highlighted, down);
        g.setColour(findColour(getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                        .withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
        ZdrawText(g, getButtonText(), ZcaptionArea(), ZcaptionFont().getHeight(), juce::Justification::centred);
    }
};
} // namespace ZTextFit
