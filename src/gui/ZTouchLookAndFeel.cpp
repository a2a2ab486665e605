/*
 * Paints the touch controls with rounded shapes and fixed font heights, using a palette and
 * typeface set at construction. The base constructor loads its colours and picks the first
 * installed typeface of the language's row; ZTouchLookAndFeel_V2 then lays its own colours over
 * them. Control fonts come from zfont, which uses the picked name or JUCE's default when there is
 * none. The base's shared drawing helpers take colours and text height as arguments, so V2 reuses
 * them with its own values.
 */
#include "gui/ZTouchLookAndFeel.h"

#include "core/ZLogger.h"

#include <algorithm>
#include <cmath>

// The row is the language number, and names run from most to least wanted. Only row 0 differs from
// the table in ZLookAndFeel, so at language 0 the two classes can settle on different typefaces.
const juce::String ZTouchLookAndFeel::C_preferredFonts[7][3] = {
    {"Avenir", "Arial Unicode MS", "Arial"},
    {"Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC"},
    {"Arial Unicode MS", "Hiraqino Sans GB", "Hannotate SC"},
    {"Arial", "Courier New", "Times New Roman"},
    {"Arial", "Times New Roman", "Courier"},
    {"Arial", "Times New Roman", "Courier"},
    {"Arial", "Times New Roman", "Courier"},
};

namespace
{
// Each pair is a JUCE colour id and an ARGB value. Ids not listed keep the colour they had, and a
// later call overrides an earlier one.
void setColours(juce::LookAndFeel& lookAndFeel, std::initializer_list<std::pair<int, juce::uint32>> colours)
{
    for (const auto& [id, argb] : colours)
        lookAndFeel.setColour(id, juce::Colour(argb));
}

void setBasePalette(juce::LookAndFeel& lookAndFeel)
{
    setColours(lookAndFeel,
               {
                   {0x1000b00, 0xff000000}, {0x1000c00, 0xff000000}, {0x1000f00, 0xff000000}, {0x1000e00, 0xff002d9c},
                   {0x1000a00, 0xffffffff}, {0x1000700, 0xff001141}, {0x1000600, 0xffffffff}, {0x1000100, 0xff001141},
                   {0x1000103, 0xffffffff}, {0x1000102, 0xffffffff}, {0x1000200, 0xff000000}, {0x1000205, 0xff000000},
                   {0x1000206, 0xff000000}, {0x1000202, 0xffffffff}, {0x1000203, 0xff002d9c}, {0x1000201, 0xffffffff},
                   {0x1000204, 0xffffffff}, {0x1006502, 0xffffffff}, {0x1006501, 0xffffffff}, {0x1001300, 0xff002d9c},
                   {0x1001310, 0xff001141}, {0x1000400, 0xff0043ce},
               });
}

const juce::Colour c_enabledText{0xffffffff};
const juce::Colour c_disabledText{0xff555555};
} // namespace

// ---- the base ----

ZTouchLookAndFeel::ZTouchLookAndFeel() : ZTouchLookAndFeel(juce::Font::findAllTypefaceNames()) {}

ZTouchLookAndFeel::ZTouchLookAndFeel(const juce::StringArray& installedNames)
{
    setBasePalette(*this);
    zpickTypeface(installedNames);
}

ZTouchLookAndFeel::~ZTouchLookAndFeel() = default;

// Works from its arguments alone and changes no object. Returns an empty string for an empty list,
// a language outside 0 to 6 or no match. For language 3 with Courier New and Times New Roman
// installed, it returns Courier New, the earlier name in the row.
juce::String ZTouchLookAndFeel::ZpickTypeface(int language, const juce::StringArray& installed)
{
    if (installed.isEmpty() || language < 0 || language >= 7)
        return {};
    for (const auto& name : C_preferredFonts[language])
        if (installed.contains(name, false))
            return name;
    return {};
}

void ZTouchLookAndFeel::zpickTypeface(const juce::StringArray& installed)
{
    const int language = ZSystemSetting::C_Singleton.language;
    // Cleared first, so a pick that finds nothing leaves the name empty and zfont falls back to
    // the default typeface.
    typefaceName = {};
    const juce::String name = ZpickTypeface(language, installed);
    if (name.isEmpty())
        return;
    ZLogger::Zlog(ZLOG_INFO, "ZTouchLookAndFeel::ZTouchLookAndFeel: Pick preferred font for language :" +
                                 juce::String(language) + " Font name :" + name);
    typefaceName = name;
    // Fonts created without a typeface name also get this one when this look-and-feel resolves
    // them.
    setDefaultSansSerifTypefaceName(typefaceName);
}

// The height is used as given; the shared scale of ZLookAndFeel plays no part here.
juce::Font ZTouchLookAndFeel::zfont(float height) const
{
    if (typefaceName.isEmpty())
        return juce::Font(height);
    return juce::Font(typefaceName, height, juce::Font::plain);
}

void ZTouchLookAndFeel::zdrawRoundedOutline(juce::Graphics& g, int width, int height, juce::Colour colour)
{
    g.setColour(colour);
    // The stroke is 2 thick and centred on the edge, so half of it lies inside the bounds. Its
    // radius of 10 matches the button fills and has to change with them.
    g.drawRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, 10.0f, 2.0f);
}

juce::Typeface::Ptr ZTouchLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    return juce::LookAndFeel_V3::getTypefaceForFont(font);
}

void ZTouchLookAndFeel::zdrawButtonBackground(juce::Graphics& g, juce::Button& button, juce::Colour fill,
                                              juce::Colour outline)
{
    // The fill goes first because the outline overlaps its rim.
    g.setColour(fill);
    g.fillRoundedRectangle(0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight(), 10.0f);
    zdrawRoundedOutline(g, button.getWidth(), button.getHeight(), outline);
}

void ZTouchLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour, bool,
                                             bool)
{
    // The highlighted and pressed flags are ignored, so only the colour passed in can show a
    // change of state.
    zdrawButtonBackground(g, button, colour, juce::Colour(C_outline));
}

juce::Font ZTouchLookAndFeel::getTextButtonFont(juce::TextButton&, int)
{
    return zfont(28.0f);
}

void ZTouchLookAndFeel::zdrawToggleButton(juce::Graphics& g, juce::ToggleButton& button, juce::Colour on,
                                          juce::Colour outline, float textHeight)
{
    const int w = button.getWidth(), h = button.getHeight();
    // The whole button area shows the state, without a tick box: the caller's colour when on,
    // black when off.
    g.setColour(button.getToggleState() ? on : juce::Colour(0xff000000));
    g.fillRoundedRectangle(0.0f, 0.0f, (float) w, (float) h, 10.0f);
    zdrawRoundedOutline(g, w, h, outline);
    g.setFont(zfont(textHeight));
    // Being disabled greys only the text; the fill still shows whether the toggle is on.
    g.setColour(button.isEnabled() ? c_enabledText : c_disabledText);
    g.drawText(button.getButtonText(), 0, 0, w, h, juce::Justification::centred, true);
}

void ZTouchLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    zdrawToggleButton(g, button, juce::Colour(0xff001141), juce::Colour(C_outline), 28.0f);
}

void ZTouchLookAndFeel::fillTextEditorBackground(juce::Graphics& g, int, int, juce::TextEditor& editor)
{
    g.fillAll(editor.findColour(juce::TextEditor::backgroundColourId));
}

void ZTouchLookAndFeel::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // A disabled editor gets no outline at all.
    if (!editor.isEnabled())
        return;
    zdrawRoundedOutline(g, width, height, juce::Colour(C_outline));
}

void ZTouchLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool, bool hasSubMenu,
                                          const juce::String& text, const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The false stands in for the ticked flag, so the current item carries no tick mark.
    juce::LookAndFeel_V2::drawPopupMenuItem(g, area, isSeparator, isActive, isHighlighted, false, hasSubMenu, text,
                                            shortcutKeyText, icon, textColour);
}

juce::Font ZTouchLookAndFeel::getPopupMenuFont()
{
    return zfont(28.0f);
}

void ZTouchLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                     int buttonW, int buttonH, juce::ComboBox& box)
{
    // The JUCE box is drawn first so that the rounded outline lies on top. The pressed flag is
    // fixed to false, so pressing does not change the look; a disabled box gets a darker outline.
    juce::LookAndFeel_V3::drawComboBox(g, width, height, false, buttonX, buttonY, buttonW, buttonH, box);
    zdrawRoundedOutline(g, width, height, juce::Colour(box.isEnabled() ? C_outline : 0xff303030));
}

juce::Font ZTouchLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return zfont(28.0f);
}

void ZTouchLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    const int width = box.getWidth();
    const int height = box.getHeight();
    // Leaves a square of the box's height free at both ends, which centres the label: a box of 200
    // by 40 puts it at 40 with width 120. A box no wider than twice its height leaves the label no
    // width.
    label.setBounds(height, 0, width - 2 * height, height);
}

juce::Font ZTouchLookAndFeel::getLabelFont(juce::Label&)
{
    return zfont(28.0f);
}

// ---- V2 ----

ZTouchLookAndFeel_V2::ZTouchLookAndFeel_V2() : ZTouchLookAndFeel_V2(juce::Font::findAllTypefaceNames()) {}

ZTouchLookAndFeel_V2::ZTouchLookAndFeel_V2(const juce::StringArray& installedNames)
    : ZTouchLookAndFeel(installedNames)
{
    // The base constructor has already set its palette, so these colours must come after it to
    // take effect.
    zsetPalette();
    zpickTypeface(installedNames);
}

ZTouchLookAndFeel_V2::~ZTouchLookAndFeel_V2() = default;

void ZTouchLookAndFeel_V2::zsetPalette()
{
    // Covers each id in setBasePalette and adds 0x1000900, so none of the base colours remain. An
    // id added only to the base palette would show through here.
    setColours(*this,
               {
                   {0x1000b00, 0x50505050}, {0x1000c00, 0xff000000}, {0x1000f00, 0xff000000}, {0x1000e00, 0xffffffff},
                   {0x1000a00, 0xffffffff}, {0x1000700, 0xff202020}, {0x1000600, 0xffffffff}, {0x1000900, 0xff404040},
                   {0x1000100, 0xff000000}, {0x1000103, 0xff7b68ee}, {0x1000102, 0xff7b68ee}, {0x1000200, 0xff000000},
                   {0x1000205, 0xff505050}, {0x1000206, 0xff505050}, {0x1000202, 0xffffffff}, {0x1000203, 0xff002d9c},
                   {0x1000201, 0xffffffff}, {0x1000204, 0xffffffff}, {0x1006502, 0xffffffff}, {0x1006501, 0xffffffff},
                   {0x1001300, 0xffc0c0c0}, {0x1001310, 0xffc0c0c0}, {0x1000400, 0xff9090ff},
               });
}

juce::Typeface::Ptr ZTouchLookAndFeel_V2::getTypefaceForFont(const juce::Font& font)
{
    return ZTouchLookAndFeel::getTypefaceForFont(font);
}

void ZTouchLookAndFeel_V2::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                bool, bool)
{
    zdrawButtonBackground(g, button, colour, juce::Colour(C_outlineV2));
}

juce::Font ZTouchLookAndFeel_V2::getTextButtonFont(juce::TextButton&, int)
{
    return zfont(20.0f);
}

void ZTouchLookAndFeel_V2::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // The fill for the on state is translucent, with alpha 0x25, or 37 of 255, so about 15 percent
    // of it covers what lies behind. The off state stays opaque black.
    zdrawToggleButton(g, button, juce::Colour(0x259090ff), juce::Colour(C_outlineV2), 20.0f);
}

void ZTouchLookAndFeel_V2::drawTextEditorOutline(juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (!editor.isEnabled())
        return;
    // The true also counts focus held by a child component. A read-only editor keeps the thin
    // outline even with focus, so the thick one marks a field that can be typed in.
    if (editor.hasKeyboardFocus(true) && !editor.isReadOnly())
    {
        g.setColour(editor.findColour(juce::TextEditor::focusedOutlineColourId));
        g.drawRect(0, 0, width, height, 2);
    }
    else
    {
        g.setColour(editor.findColour(juce::TextEditor::outlineColourId));
        g.drawRect(0, 0, width, height, 1);
    }
}

juce::Font ZTouchLookAndFeel_V2::getPopupMenuFont()
{
    return zfont(18.0f);
}

// The points are fractions of the button area: the lower tip at half the width and 60 percent of
// the height, the upper ends at 35 and 65 percent of the width and 40 percent of the height. A 100
// by 50 button at the origin gives (50, 30), (35, 20) and (65, 20).
ZTouchChevron ZtouchComboChevron(float bx, float by, float bw, float bh)
{
    return {{bx + 0.5f * bw, by + 0.6f * bh}, {bx + 0.35f * bw, by + 0.4f * bh}, {bx + 0.65f * bw, by + 0.4f * bh}};
}

juce::Colour ZtouchArrowColour(juce::Colour arrow, bool enabled)
{
    if (enabled)
        return arrow;
    // Fades a disabled arrow to 30 percent of its own alpha, so a translucent arrow fades in
    // proportion. An alpha of 255 gives 76.5, which rounds to 77.
    return arrow.withAlpha((juce::uint8) std::min(255L, std::lround((float) arrow.getAlpha() * 0.3f)));
}

void ZTouchLookAndFeel_V2::drawComboBox(juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                        int buttonW, int buttonH, juce::ComboBox& box)
{
    // Fills the full rectangle, corners included, so it has to come before the arrow and outline.
    // Only the arrow shows that the box is disabled; the outline colour stays the same.
    g.fillAll(box.findColour(juce::ComboBox::backgroundColourId));
    g.setColour(ZtouchArrowColour(box.findColour(juce::ComboBox::arrowColourId), box.isEnabled()));
    const auto c = ZtouchComboChevron((float) buttonX, (float) buttonY, (float) buttonW, (float) buttonH);
    g.drawLine({c.bottom, c.left}, 2.0f);
    g.drawLine({c.bottom, c.right}, 2.0f);
    g.setColour(juce::Colour(0xff505050));
    g.drawRoundedRectangle(0.0f, 0.0f, (float) width, (float) height, 4.0f, 2.0f);
}

juce::Font ZTouchLookAndFeel_V2::getComboBoxFont(juce::ComboBox&)
{
    return zfont(18.0f);
}

void ZTouchLookAndFeel_V2::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // Keeps 10 free on the left and a square of the box's height on the right for the arrow. A box
    // of 200 by 40 gives a label 150 wide, ending at 160.
    label.setBounds(10, 0, box.getWidth() - box.getHeight() - 10, box.getHeight());
    // Gives the label the combo box font explicitly, so it does not depend on the font it held
    // before.
    label.setFont(getComboBoxFont(box));
}

juce::Font ZTouchLookAndFeel_V2::getLabelFont(juce::Label&)
{
    return zfont(18.0f);
}

// ---- label variants ----

ZTouchSmallLabelLookAndFeel::~ZTouchSmallLabelLookAndFeel() = default;
// The three label variants differ in text height: 20 here, then 24 and 28. They share zfont, so
// the typeface rule is the same for each.
juce::Font ZTouchSmallLabelLookAndFeel::getLabelFont(juce::Label&)
{
    return zfont(20.0f);
}

ZTouchMediumLabelLookAndFeel::~ZTouchMediumLabelLookAndFeel() = default;
juce::Font ZTouchMediumLabelLookAndFeel::getLabelFont(juce::Label&)
{
    return zfont(24.0f);
}

ZTouchLargeLabelLookAndFeel::~ZTouchLargeLabelLookAndFeel() = default;
// This equals the label height of ZTouchLookAndFeel, while V2 uses 18.
juce::Font ZTouchLargeLabelLookAndFeel::getLabelFont(juce::Label&)
{
    return zfont(28.0f);
}
