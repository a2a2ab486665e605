// Touch look-and-feels: typeface picks, fonts, combo text places and the V2 chevron by tables;
// a window of touch controls checked on its outlines, fills and text colours.
#include <gtest/gtest.h>

#include "core/ZSystemSetting.h"
#include "gui/ZTouchLookAndFeel.h"
#include "gui/harness/ZGuiHarness.h"

namespace
{
// Sets the language for one scope and puts the old one back at its end, because the settings
// singleton is shared by all tests of the process.
struct Language
{
    explicit Language(int language)
    {
        saved = ZSystemSetting::C_Singleton.language;
        ZSystemSetting::C_Singleton.language = language;
    }
    ~Language() { ZSystemSetting::C_Singleton.language = saved; }
    int saved;
};

// Compares red, green and blue, each within the tolerance, and ignores alpha. The channels are
// promoted to int before the subtraction, so a negative difference is kept and abs works.
bool near(juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

TEST(ZTouchLookAndFeel, PicksTheLanguagesTypeface)
{
    struct Case
    {
        int language;
        juce::StringArray installed;
        const char* typeface;
    };
    // The language ranks the names, not the list: language 0 takes Avenir although Arial comes
    // first. Courier New serves language 3 but not 6, and a language such as 9, for which nothing
    // is picked, gives the empty name, as does an empty list.
    const Case cases[] = {
        {0, {"Arial", "Avenir", "Arial Unicode MS"}, "Avenir"},
        {0, {"Arial"}, "Arial"},
        {1, {"Hannotate SC", "Arial"}, "Hannotate SC"},
        {3, {"Times New Roman", "Courier New"}, "Courier New"},
        {6, {"Courier New"}, ""},
        {5, {}, ""},
        {9, {"Arial"}, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZTouchLookAndFeel::ZpickTypeface(c.language, c.installed), c.typeface) << c.language;
        // ZpickTypeface is handed the language, but the constructor reads it from the settings, so
        // this guard has to stand before the look-and-feel.
        Language language(c.language);
        ZTouchLookAndFeel_V2 lookAndFeel(c.installed);
        EXPECT_EQ(lookAndFeel.typefaceName, c.typeface) << c.language;
    }
}

TEST(ZTouchLookAndFeel, FixedFontHeightsAndComboTextPlaces)
{
    ZTouchLookAndFeel base(juce::StringArray{});
    ZTouchLookAndFeel_V2 v2(juce::StringArray{});
    ZTouchSmallLabelLookAndFeel small(juce::StringArray{});
    ZTouchMediumLabelLookAndFeel medium(juce::StringArray{});
    ZTouchLargeLabelLookAndFeel large(juce::StringArray{});
    juce::TextButton button;
    juce::Label label;
    juce::ComboBox box;
    box.setSize(100, 30);

    struct Case
    {
        // The calls go through the common JUCE base class, so the heights below come from the
        // virtual overrides that JUCE itself would reach.
        juce::LookAndFeel_V3* lookAndFeel;
        float textButton, popup, combo, label;
    };
    // The small and medium variants differ from the base in the label height only, while V2 lowers
    // all four heights.
    const Case cases[] = {
        {&base, 28, 28, 28, 28},  {&v2, 20, 18, 18, 18},    {&small, 28, 28, 28, 20},
        {&medium, 28, 28, 28, 24}, {&large, 28, 28, 28, 28},
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(c.lookAndFeel->getTextButtonFont(button, 60).getHeight(), c.textButton);
        EXPECT_FLOAT_EQ(c.lookAndFeel->getPopupMenuFont().getHeight(), c.popup);
        EXPECT_FLOAT_EQ(c.lookAndFeel->getComboBoxFont(box).getHeight(), c.combo);
        EXPECT_FLOAT_EQ(c.lookAndFeel->getLabelFont(label).getHeight(), c.label);
    }

    // 11 is a height that no look-and-feel above uses, so a font set by the base would show. The
    // base has to go first, because V2 then sets the label's font to 18.
    label.setFont(juce::Font(11.0f));
    base.positionComboBoxText(box, label);
    // The base leaves 30 free on both sides, 100 - 30 - 30 = 40. V2 starts the text at 10 and
    // leaves 30 at the right, 100 - 10 - 30 = 60.
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(30, 0, 40, 30));
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 11.0f) << "the base keeps the label's font";
    v2.positionComboBoxText(box, label);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(10, 0, 60, 30));
    EXPECT_FLOAT_EQ(label.getFont().getHeight(), 18.0f);

    // The palettes: V2 overrides the base's.
    EXPECT_EQ(base.findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xff001141));
    EXPECT_EQ(v2.findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xff202020));
    EXPECT_EQ(v2.findColour(juce::PopupMenu::highlightedBackgroundColourId), juce::Colour(0xff404040));
    EXPECT_EQ(base.findColour(juce::Slider::trackColourId), juce::Colour(0xff001141));
}

TEST(ZTouchLookAndFeel, ChevronAndDisabledArrow)
{
    // For a square of 30 at x = 70 the tip lies at the middle, 70 + 15 = 85, and at 0.6 of the
    // height, 18. The arms start 4.5 to either side, 80.5 and 89.5, at 0.4 of the height, 12.
    const auto c = ZtouchComboChevron(70, 0, 30, 30);
    EXPECT_EQ(c.bottom, juce::Point<float>(85, 18));
    EXPECT_EQ(c.left, juce::Point<float>(80.5f, 12));
    EXPECT_EQ(c.right, juce::Point<float>(89.5f, 12));
    // Disabled scales the alpha by 0.3 instead of setting a fixed one: 255 × 0.3 = 76.5 becomes 77
    // and 128 × 0.3 = 38.4 becomes 38. Enabled leaves the colour as it is.
    EXPECT_EQ(ZtouchArrowColour(juce::Colour(0xffffffff), false).getAlpha(), 77);
    EXPECT_EQ(ZtouchArrowColour(juce::Colour(0x80ffffff), false).getAlpha(), 38);
    EXPECT_EQ(ZtouchArrowColour(juce::Colour(0x80ffffff), true).getAlpha(), 0x80);
}

TEST(ZTouchLookAndFeel, ATickedMenuItemIsDrawnWithoutItsTick)
{
    ZTouchLookAndFeel lookAndFeel(juce::StringArray{});
    const auto draw = [&](bool ticked)
    {
        // The image starts fully transparent, so two drawings can differ only by what the
        // look-and-feel paints.
        juce::Image image(juce::Image::ARGB, 200, 40, true);
        juce::Graphics g(image);
        // The flags after the area are separator, active, highlighted, ticked and submenu; only
        // ticked changes between the two drawings.
        lookAndFeel.drawPopupMenuItem(g, {0, 0, 200, 40}, false, true, false, ticked, false, "Mute", {}, nullptr,
                                      nullptr);
        return image;
    };
    // A difference of 0 also rules out that the tick state moves or recolours the text.
    EXPECT_EQ(ztest::ZworstChannelDifference(draw(true), draw(false)), 0);
}

TEST(ZTouchLookAndFeelWindow, ControlsOnScreenShowOutlinesFillsAndTextColours)
{
    ztest::ZTestWindow window(1400, 500);
    ZTouchLookAndFeel base(juce::StringArray{});
    ZTouchLookAndFeel_V2 v2(juce::StringArray{});
    juce::Component touch, touchV2, disabledParent;
    // Set on the two parents only: a JUCE component without a look-and-feel of its own uses its
    // parent's, so the controls added below inherit it.
    touch.setLookAndFeel(&base);
    touchV2.setLookAndFeel(&v2);
    window.ZsetSlot(window.canvas, touch);
    touch.setBounds(0, 0, 700, 200);
    window.canvas.addAndMakeVisible(touchV2);
    // The V2 half starts at y = 200 of the canvas, so 200 has to be added to its children's y to
    // find them in a snapshot.
    touchV2.setBounds(0, 200, 700, 200);

    juce::TextButton button("Go");
    juce::ToggleButton on("On"), off("Off"), greyed("Greyed");
    juce::ComboBox combo, comboV2, comboV2Disabled;
    juce::TextEditor editor, disabledEditor, readOnlyV2, focusedV2;
    juce::ToggleButton onV2("On");
    on.setToggleState(true, juce::dontSendNotification);
    onV2.setToggleState(true, juce::dontSendNotification);
    touch.addAndMakeVisible(button);
    touch.addAndMakeVisible(on);
    touch.addAndMakeVisible(off);
    touch.addAndMakeVisible(disabledParent);
    disabledParent.addAndMakeVisible(greyed);
    // Only the parent is disabled. The toggle inside keeps its own enabled flag, and JUCE still
    // reports it as disabled because of its parent.
    disabledParent.setEnabled(false);
    touch.addAndMakeVisible(combo);
    touch.addAndMakeVisible(editor);
    touch.addAndMakeVisible(disabledEditor);
    disabledEditor.setEnabled(false);
    touchV2.addAndMakeVisible(comboV2);
    touchV2.addAndMakeVisible(comboV2Disabled);
    comboV2Disabled.setEnabled(false);
    touchV2.addAndMakeVisible(readOnlyV2);
    touchV2.addAndMakeVisible(onV2);
    touchV2.addAndMakeVisible(focusedV2);
    readOnlyV2.setReadOnly(true);

    button.setBounds(10, 10, 120, 40);
    on.setBounds(140, 10, 120, 40);
    off.setBounds(270, 10, 120, 40);
    disabledParent.setBounds(400, 10, 200, 40);
    greyed.setBounds(0, 0, 200, 40);
    combo.setBounds(10, 70, 150, 40);
    editor.setBounds(170, 70, 150, 40);
    disabledEditor.setBounds(330, 70, 150, 40);
    comboV2.setBounds(10, 10, 150, 40);
    comboV2Disabled.setBounds(170, 10, 150, 40);
    readOnlyV2.setBounds(330, 10, 150, 40);
    onV2.setBounds(490, 10, 120, 40);
    focusedV2.setBounds(10, 100, 150, 40);
    // The focus starts on another editor, so the click that follows really has to move it.
    ASSERT_TRUE(window.ZtakeFocus(editor));
    ztest::ZUser().ZclickCentre(focusedV2);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return focusedV2.hasKeyboardFocus(true); }));
    // Repainting follows the focus change with a delay, so the snapshot is polled. The point is
    // the middle of the top edge, 10 + 75 = 85, one row below the top, 200 + 100 + 1 = 301, which
    // a thin outline would not reach.
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] {
            return ztest::ZpixelIs(ztest::ZTestWindow::Zsnapshot(window.canvas), {85, 301}, juce::Colour(0xff505050),
                                   2);
        }));
    // The focused V2 editor: a rectangle 2 pixels thick in its focused outline colour.
    const auto focusedShot = ztest::ZTestWindow::Zsnapshot(window.canvas);
    for (int y : {300, 301})
        ztest::ZexpectPixel(focusedShot, {85, y}, juce::Colour(0xff505050), 2, "focused V2 editor outline");
    ztest::ZUser().ZclickCentre(readOnlyV2); // the focus on a read-only editor: still the thin outline
    ztest::ZpumpUntil([&] { return readOnlyV2.hasKeyboardFocus(true); });
    ztest::ZpumpFor(30);

    const auto shot = ztest::ZTestWindow::Zsnapshot(window.canvas);
    // The first panel sits at the canvas origin, so its children's bounds serve directly as
    // positions in the snapshot.
    const juce::Colour blue(0xff0043ce), violet(0xff9090ff);
    // Rounded blue outlines along the top edges of button, toggles, combo and editor.
    for (auto* c : std::initializer_list<juce::Component*>{&button, &on, &off, &combo, &editor})
        ztest::ZexpectPixel(shot, c->getBounds().getCentre().withY(c->getY()), blue, 40, "outline of " + c->getName());
    // Toggle fills on and off; the text of a toggle whose parent is disabled is grey.
    ztest::ZexpectPixel(shot, {150, 30}, juce::Colour(0xff001141), 2, "toggle on");
    ztest::ZexpectPixel(shot, {280, 30}, juce::Colours::black, 2, "toggle off");
    // The toggle's bounds are relative to the disabled parent, so the parent's position, (400,
    // 10), is added.
    const auto greyedArea = greyed.getBoundsInParent() + disabledParent.getPosition();
    // The area is reduced by 4 to keep the outline out of the count. How many pixels the letters
    // cover depends on the font, so a handful of grey ones is enough, but not one may be white.
    EXPECT_GT(ztest::ZcountPixels(shot, greyedArea.reduced(4), [](juce::Colour c) { return near(c, juce::Colour(0xff555555), 30); }), 5);
    EXPECT_EQ(ztest::ZcountPixels(shot, greyedArea.reduced(4), [](juce::Colour c) { return near(c, juce::Colours::white, 30); }), 0);
    // A disabled editor has no outline.
    ztest::ZexpectPixel(shot, {405, 70}, juce::Colours::black, 2, "disabled editor edge");

    // V2: grey combo border, disabled one too; thin grey outline on the focused read-only editor;
    // the toggle outlined in violet.
    for (auto* c : {&comboV2, &comboV2Disabled})
        ztest::ZexpectPixel(shot, c->getBounds().getCentre().withY(c->getY()) + juce::Point<int>(0, 200),
                            juce::Colour(0xff505050), 40, "V2 combo border");
    // The middle of the editor's top edge: 330 + 75 = 405 and 200 + 10 = 210. The row below it,
    // 211, has to be black already, which makes the outline one pixel thick.
    ztest::ZexpectPixel(shot, {405, 210}, juce::Colour(0xff505050), 2, "read-only V2 editor outline");
    ztest::ZexpectPixel(shot, {405, 211}, juce::Colours::black, 2, "thin outline only");
    ztest::ZexpectPixel(shot, {550, 210}, violet, 40, "V2 toggle outline");

    // JUCE wants no component to use a look-and-feel that is being destroyed, so both parents let
    // go before the locals end.
    for (auto* c : {&touch, &touchV2})
        c->setLookAndFeel(nullptr);
}
