// Title bars: button, slider and project layouts by tables; the preset items; then real windows
// driven by the mouse and keys: buttons, selection and drags, the slider, the preset chooser,
// the mode button and the tab selection bar.
#include <gtest/gtest.h>

#include "ZLogCapture.h"
#include "core/ZSystemSetting.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZTextFit.h"
#include "gui/foundation/ZTitleBar.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "texts/ZLabelText.h"
#include "texts/ZTextTable.h"

namespace
{
using R = juce::Rectangle<int>;

// Turns each callback into one short line, in order of arrival, so that a test can compare a whole
// sequence of events with a single string.
struct Recorder : ZTitleBarListener
{
    void ZtitleDragStartHandler() override { log.add("start"); }
    void ZtitleDragEndHandler() override { log.add("end"); }
    void ZtitleDragEventHandler(int dx, int dy) override { log.add("drag " + juce::String(dx) + "," + juce::String(dy)); }
    void ZtitleSelectedHandler() override { log.add("selected"); }
    void ZtitleButtonActionHandler(int id) override { log.add("button " + juce::String(id)); }
    void ZtitleComboBoxActionHandler(int id) override { log.add("preset " + juce::String(id)); }
    void ZtitleZoomScaleChangedHandler(double s) override { log.add("zoom " + juce::String(s, 2)); }
    // Joins the events with "|" and clears the log, so every check sees just what came after the
    // previous one. A test that skips a take() finds the earlier events mixed into its next
    // comparison.
    juce::String take()
    {
        auto all = log.joinIntoString("|");
        log.clear();
        return all;
    }
    juce::StringArray log;
};

// Value initialisation makes the flags false before the listed ones are set. The index is not
// checked, so each kind must lie between 0 and Z_TITLE_BUTTON_COUNT - 1.
std::array<bool, Z_TITLE_BUTTON_COUNT> kinds(std::initializer_list<int> shown)
{
    std::array<bool, Z_TITLE_BUTTON_COUNT> result{};
    for (int k : shown)
        result[(size_t) k] = true;
    return result;
}

// A bar of the given size in a real window, with a recording listener.
template <class Bar>
struct Shown
{
    // The trailing arguments go to the constructor of the bar. The listener is added before the
    // bar enters the window and gets its size, so events caused by those two steps are recorded
    // too.
    template <typename... Args>
    explicit Shown(int w, int h, Args&&... args) : window(w + 500, 300), bar(std::forward<Args>(args)...)
    {
        bar.ZaddTitleBarListener(&recorder);
        window.canvas.addAndMakeVisible(bar);
        bar.setBounds(0, 0, w, h);
    }
    // Takes the bar alone, not the window, so the pixel positions in the tests are the bar's own
    // coordinates.
    juce::Image shot() { return ztest::ZTestWindow::Zsnapshot(bar); }

    // Members are built in this order and destroyed in reverse: the canvas exists before the bar
    // is added to it and still exists when the bar, on destruction, leaves its parent.
    ztest::ZTestWindow window;
    Bar bar;
    Recorder recorder;
};
} // namespace

TEST(ZTitleBarLayout, PlainButtonsAndSlider)
{
    // One row of the table: the input first, then the expected kinds with their bounds. Without a
    // slider the expected rectangle is the default one, all zeros.
    struct Case
    {
        int width;
        std::initializer_list<int> shown;
        bool slider;
        std::vector<std::pair<int, R>> buttons;
        R sliderBounds;
    };
    // Buttons stand 14 pixels apart, the first at width - 14: 286, 272, 258 for a width of 300.
    // The slider ends one pixel before the leftmost button and is 70 wide: with buttons down to
    // 272 it spans 201 to 271. In the bar of 120 it would start at 35, but the expected start is
    // 40, which leaves 65.
    const Case cases[] = {
        {300, {0, 8, 9}, false, {{0, {286, 1, 13, 13}}, {8, {272, 1, 13, 13}}, {9, {258, 1, 13, 13}}}, {}},
        {120, {0}, true, {{0, {106, 1, 13, 13}}}, {40, 1, 65, 10}},
        {300, {0, 8}, true, {{0, {286, 1, 13, 13}}, {8, {272, 1, 13, 13}}}, {201, 1, 70, 10}},
        // Kind order, not showing order; 13 sits left of 10.
        {200, {13, 10, 1}, false, {{1, {186, 1, 13, 13}}, {10, {172, 1, 13, 13}}, {13, {158, 1, 13, 13}}}, {}},
    };
    for (const auto& c : cases)
    {
        const auto layout = ZlayoutPlainTitleBar(c.width, kinds(c.shown), c.slider);
        // The loop over the expected buttons cannot notice one placed in excess; counting the
        // rectangles that are not empty does.
        int placed = 0;
        for (const auto& b : layout.buttons)
            placed += b.isEmpty() ? 0 : 1;
        EXPECT_EQ(placed, (int) c.buttons.size()) << c.width;
        for (const auto& [kind, bounds] : c.buttons)
            EXPECT_EQ(layout.buttons[(size_t) kind], bounds) << c.width << " kind " << kind;
        EXPECT_EQ(layout.slider, c.sliderBounds) << c.width;
    }
}

// At the widths of the project view in a 1280-pixel window, in every language, the mode button
// ("Load Design to Device(s)", "Go Back to Design Mode") and the mode caption beside it are drawn
// whole, in a smaller font where needed, not cut; the button shows its text on the screen.
TEST(ZTitleBarWindow, ModeButtonAndCaptionAreWholeInEveryLanguage)
{
    // The language is shared by the whole program, so it is chosen before each bar is built and
    // put back after the loop. The checks inside are EXPECTs, which do not leave the function, so
    // a failed one still lets the reset run.
    for (int language = 0; language < ZTextTable::C_languageCount; ++language)
    {
        SCOPED_TRACE(language);
        ZTextTable::ZsetCurrentLanguage(language);
        for (const int width : {780, 1100})
            for (const bool online : {false, true})
            {
                Shown<ZProjectTitleBar> f(width, 30, true);
                f.bar.ZsetOnlineState(online);
                // Text 174 belongs to the button in design mode and 175 online; 312 and 313 are
                // the matching captions. Messages are pumped until the button shows the right one
                // or the wait gives up.
                EXPECT_TRUE(ztest::ZpumpUntil(
                    [&] { return f.bar.textButton.getButtonText() == ZLabelText::ZgetLabelText(online ? 175 : 174); }));
                auto& button = f.bar.textButton;
                auto& caption = f.bar.modeLabel;
                // Repeats the condition of the wait on purpose: the wait yields just true or
                // false, while this prints both strings when they differ.
                EXPECT_EQ(button.getButtonText(), ZLabelText::ZgetLabelText(online ? 175 : 174));
                EXPECT_EQ(caption.getText(), ZLabelText::ZgetLabelText(online ? 313 : 312));
                // Takes the font and the area from the button itself, so the check follows the
                // size the button chose and not a size worked out here.
                EXPECT_TRUE(ZTextFit::ZdrawsWhole(button.getButtonText(), button.ZcaptionFont().getHeight(),
                                                  button.ZcaptionArea().getWidth()))
                    << width << ": " << button.getButtonText();
                EXPECT_TRUE(ZTextFit::ZdrawsWhole(caption.getText(), caption.getFont().getHeight(),
                                                  caption.ZtextArea().getWidth()))
                    << width << ": " << caption.getText();
                const auto shot = ztest::ZTestWindow::Zsnapshot(button);
                const auto ink = button.findColour(juce::TextButton::textColourOffId);
                // The check above only measures; this one looks at the pixels. Anti-aliasing
                // blends the edges of letters with the background, so a pixel counts when each
                // channel is within 60 of the text colour, and more than 10 such pixels are
                // needed.
                EXPECT_GT(ztest::ZcountPixels(shot, button.ZcaptionArea(),
                                              [ink](juce::Colour c)
                                              {
                                                  return std::abs(c.getRed() - ink.getRed()) < 60 &&
                                                         std::abs(c.getGreen() - ink.getGreen()) < 60 &&
                                                         std::abs(c.getBlue() - ink.getBlue()) < 60;
                                              }),
                          10)
                    << "the button's text is not drawn";
            }
    }
    // Other tests here compare literal English texts and rely on language 0 being current.
    ZTextTable::ZsetCurrentLanguage(0);
}

TEST(ZTitleBarLayout, ProjectBar)
{
    // 900 x 30: m = 162, the slider left of the right edge by m.
    auto l = ZlayoutProjectTitleBar(900, 30, true, true, false, true);
    // m is 18 percent of the width here: 162 of 900, and 180 of 1000 below.
    EXPECT_EQ(l.m, 162);
    EXPECT_EQ(l.close, R(883, 2, 15, 15));
    // The slots of 25 pixels run leftwards from w - 19 = 881: save takes 856 to 881 and tile 831
    // to 856.
    EXPECT_EQ(l.save, R(856, 2, 25, 25));
    EXPECT_EQ(l.tile, R(831, 2, 25, 25));
    EXPECT_EQ(l.mute, R(515, 5, 20, 20));
    // Centred in the bar: 390 + 60 = 450, half of 900. The mute button follows 5 pixels after its
    // right end at 510.
    EXPECT_EQ(l.modeButton, R(390, 5, 120, 20));
    EXPECT_EQ(l.presetBox, R(578, 5, 150, 20));
    EXPECT_EQ(l.modeLabel, R(10, 5, 142, 20));
    // The slider ends 6 pixels before the leftmost tile button, here at 831 - 6 = 825, and starts
    // at w - m = 738, which gives 87.
    EXPECT_EQ(l.slider, R(738, 5, 87, 10));
    // The plate fills the space between the two margins: 900 - 2 * 162 = 576. The preset box ends
    // at 728, 10 pixels inside it.
    EXPECT_EQ(l.plate, R(162, 3, 576, 23));
    EXPECT_EQ(l.title, R(222, 2, 254, 25));
    EXPECT_EQ(l.zoomText, R(738, 13, 87, 15));

    // Without save the tiles start from w - 19; a wide bar keeps the slider 100 wide.
    l = ZlayoutProjectTitleBar(1000, 30, false, true, true, true);
    EXPECT_EQ(l.m, 180);
    EXPECT_TRUE(l.save.isEmpty());
    EXPECT_EQ(l.tile, R(956, 2, 25, 25));
    EXPECT_EQ(l.tileResume, R(931, 2, 25, 25));
    // The slider's right end is 931 - 6 = 925. From w - m = 820 it would be 105 wide, so the limit
    // of 100 applies and its left end moves to 825.
    EXPECT_EQ(l.slider, R(825, 5, 100, 10));

    // Too narrow for texts: widths never go below zero.
    l = ZlayoutProjectTitleBar(100, 30, false, false, false, false);
    EXPECT_EQ(l.title.getWidth(), 0);
    EXPECT_EQ(l.presetCaption.getWidth(), 0);
}

// The table has one pointer for each of 200 presets. An entry that is null or points to an empty
// name gives no item, so the three filled entries here yield two presets after the heading.
TEST(ZTitleBarLayout, PresetItems)
{
    const juce::String two = "Evening", five = "Night", empty;
    std::array<const juce::String*, 200> names{};
    names[2] = &two;
    names[5] = &five;
    names[7] = &empty;
    auto items = ZbuildPresetItems(names.data(), 2);
    ASSERT_EQ(items.items.size(), 3u);
    EXPECT_EQ(items.items[0], std::make_pair(juce::String("Select Preset"), 201));
    // Both the number shown and the item ID are the index plus one, since a JUCE combo box keeps
    // ID 0 for "nothing selected". Index 2 becomes "(3)" with ID 3; the presets can use 1 to 200,
    // so the heading takes 201.
    EXPECT_EQ(items.items[1], std::make_pair(juce::String("(3) - Evening"), 3));
    EXPECT_EQ(items.items[2], std::make_pair(juce::String("(6) - Night"), 6));
    EXPECT_EQ(items.selectedID, 3);
    EXPECT_EQ(items.activePreset, 2);

    // The first pass has no table at all, the second a table without a usable name: entry 7 still
    // points to the empty one. Both must give the same single heading, although preset 4 is asked
    // for as the active one.
    for (const juce::String* const* none : {(const juce::String* const*) nullptr, (const juce::String* const*) names.data()})
    {
        names[2] = names[5] = nullptr;
        items = ZbuildPresetItems(none, 4);
        ASSERT_EQ(items.items.size(), 1u);
        EXPECT_EQ(items.items[0], std::make_pair(juce::String("No Preset Defined"), 201));
        EXPECT_EQ(items.selectedID, 201);
        // With nothing to choose from, the active preset lies outside the indices 0 to 199, so it
        // cannot be taken for a real entry.
        EXPECT_EQ(items.activePreset, 1000);
    }
}

TEST(ZTitleBarWindow, ButtonsReportTheirKindAndKeepTheirTooltips)
{
    Shown<ZTitleBar> f(300, 15);
    // -1 is no kind at all and must be passed over without touching the button table.
    for (int kind : {0, 8, 9, 11, 12, 14, -1})
        f.bar.ZshowButton(kind);
    // JUCE calls resized by itself when the size changes, not when a button is shown, so the
    // layout is run by hand before bounds are read.
    f.bar.resized();
    EXPECT_TRUE(f.bar.ZisButtonShown(0));
    EXPECT_FALSE(f.bar.ZisButtonShown(11)) << "no image";
    EXPECT_FALSE(f.bar.ZisButtonShown(12));
    ASSERT_NE(f.bar.ZgetButton(8), nullptr);
    EXPECT_EQ(f.bar.ZgetButton(8)->getBounds(), R(272, 1, 13, 13));
    EXPECT_EQ(f.bar.ZgetButton(0)->getTooltip(), "Close Window");

    // The clicks go in another order than the kinds, so the log proves that each button reports
    // its own kind.
    ztest::ZUser().ZclickCentre(*f.bar.ZgetButton(9));
    ztest::ZUser().ZclickCentre(*f.bar.ZgetButton(0));
    EXPECT_EQ(f.recorder.take(), "button 9|button 0");

    // Hidden and shown again: the same button, its tooltip not fetched again.
    juce::Button* maximise = f.bar.ZgetButton(8);
    // A marker text: a button built anew, or a tooltip looked up again on showing, would lose it.
    maximise->setTooltip("kept");
    f.bar.ZhideButton(8);
    EXPECT_FALSE(maximise->isVisible());
    f.bar.ZshowButton(8);
    EXPECT_EQ(f.bar.ZgetButton(8), maximise);
    EXPECT_EQ(maximise->getTooltip(), "kept");

    // The pin buttons get no tooltip.
    f.bar.ZshowButton(Z_TITLE_PIN);
    EXPECT_EQ(f.bar.ZgetButton(Z_TITLE_PIN)->getTooltip(), "");

    // A button the bar does not know: logged, nobody told.
    ztest::LogCapture log{ZLOG_ERROR};
    juce::TextButton stranger;
    // The handler is called directly because this button is not a child of the bar and no click on
    // the bar could reach it.
    f.bar.buttonClicked(&stranger);
    EXPECT_TRUE(log.contains("ZTitleBar::buttonClicked: Unknown Button clicked!"));
    EXPECT_EQ(f.recorder.take(), "");
}

TEST(ZTitleBarWindow, APressSelectsThenDragsAndOnlyTheLeftButtonCounts)
{
    Shown<ZTitleBar> f(300, 15);
    // Halfway to white, the channels 0x20, 0x40 and 0x80 of this colour come to about 144, 160 and
    // 192.
    f.bar.ZsetTitleBarColour(juce::Colour(0xff204080));
    // Unselected: paler than the colour set.
    ztest::ZexpectPixel(f.shot(), {150, 7}, juce::Colour(0xff204080).interpolatedWith(juce::Colours::white, 0x80 / 255.0f),
                        2, "unselected bar");

    // One press yields two events, and the selection must come first, so a listener already knows
    // the bar is selected when the drag starts.
    f.window.ZmouseDown(f.bar, {150, 7});
    EXPECT_EQ(f.recorder.take(), "selected|start");
    EXPECT_TRUE(f.bar.ZisSelected());
    ztest::ZexpectPixel(f.shot(), {150, 7}, juce::Colour(0xff204080), 1, "selected bar");
    // Offsets count from the point of the press, not from the previous position: (130, 20) less
    // (150, 7) is -20,13, while steps from (170, 4) would give -40,16. A listener must therefore
    // not add them up.
    f.window.ZmouseDrag(f.bar, {170, 4});
    f.window.ZmouseDrag(f.bar, {130, 20});
    f.window.ZmouseUp(f.bar, {130, 20});
    EXPECT_EQ(f.recorder.take(), "drag 20,-3|drag -20,13|end");

    f.window.Zclick(f.bar, {100, 7}, {}, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(f.recorder.take(), "");
}

TEST(ZTitleBarWindow, TheSliderReportsHandMovesButNotScalesSetFromOutside)
{
    Shown<ZTitleBar> f(300, 15);
    f.bar.ZshowButton(0);
    f.bar.ZshowSlider();
    f.bar.resized();
    ASSERT_NE(f.bar.ZgetSlider(), nullptr);
    EXPECT_EQ(f.bar.ZgetSlider()->getBounds(), R(215, 1, 70, 10));
    // The first value arrives asynchronously.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.recorder.log.contains("zoom 1.00"); }));
    // Drops the first value; otherwise it would show up in the check that outside changes are
    // silent.
    f.recorder.take();

    // Scales are held between 0.3 and 1.0: 0.1 is raised to 0.3 and 2.0 lowered to 1.0.
    f.bar.ZsetSliderScale(0.1);
    EXPECT_DOUBLE_EQ(f.bar.ZgetSliderScale(), 0.3);
    f.bar.ZsetSliderScale(2.0);
    EXPECT_DOUBLE_EQ(f.bar.ZgetSliderScale(), 1.0);
    // Slider reports can arrive later through the message queue, so messages are pumped before the
    // silence is checked. Without this, a queued report would go unnoticed.
    ztest::ZpumpFor(30);
    ztest::pumpMessages();
    EXPECT_EQ(f.recorder.take(), "");

    // Dragging the thumb leftwards by hand reports every new value.
    auto& slider = *f.bar.ZgetSlider();
    // At scale 1.0, set just above, the thumb stands at the right end, so the drag starts 4 pixels
    // inside that edge.
    const int right = slider.getWidth() - 4;
    f.window.ZmouseDown(slider, {right, 5});
    f.window.ZmouseDrag(slider, {right - 10, 5});
    f.window.ZmouseDrag(slider, {right - 20, 5});
    f.window.ZmouseUp(slider, {right - 20, 5});
    EXPECT_LT(f.bar.ZgetSliderScale(), 1.0);
    // How many reports the two moves cause is left open; what counts is that the last one carries
    // the scale the bar now holds.
    EXPECT_GE(f.recorder.log.size(), 1);
    EXPECT_TRUE(f.recorder.log[f.recorder.log.size() - 1].startsWith("zoom "));
    EXPECT_EQ(f.recorder.log[f.recorder.log.size() - 1], "zoom " + juce::String(f.bar.ZgetSliderScale(), 2));

    // Hiding keeps the slider object alive, and the reference taken above is still used on the
    // next line.
    f.bar.ZhideSlider();
    EXPECT_FALSE(slider.isVisible());
}

TEST(ZTitleBarWindow, ProjectBarButtonsPairsAndModes)
{
    Shown<ZProjectTitleBar> f(900, 30, true);
    f.bar.ZsetTitle("Hall");
    EXPECT_TRUE(f.bar.ZisButtonShown(Z_TITLE_CLOSE));
    EXPECT_FALSE(f.bar.ZisButtonShown(Z_TITLE_SAVE));
    EXPECT_EQ(f.bar.modeLabel.getText(), "Design Mode");
    EXPECT_EQ(f.bar.textButton.getButtonText(), "Load Design to Device(s)");
    EXPECT_EQ(f.bar.textButton.getTooltip(),
              "Load the project design to all physical devices and switch to online device control mode.");
    EXPECT_EQ(f.bar.presetBox.getText(), "No Preset Defined");

    // Mute and unmute take turns in one place.
    f.bar.ZshowButton(Z_TITLE_MUTE);
    EXPECT_TRUE(f.bar.ZisButtonShown(Z_TITLE_MUTE));
    // Kept to compare with the unmute button, which must land on exactly the same spot.
    const auto place = f.bar.muteButton->getBounds();
    f.bar.ZshowButton(Z_TITLE_UNMUTE);
    EXPECT_FALSE(f.bar.ZisButtonShown(Z_TITLE_MUTE));
    // The replaced button is taken out of the bar, not merely made invisible, but the object
    // remains and can be shown again.
    EXPECT_EQ(f.bar.muteButton->getParentComponent(), nullptr);
    EXPECT_TRUE(f.bar.ZisButtonShown(Z_TITLE_UNMUTE));
    EXPECT_EQ(f.bar.unmuteButton->getBounds(), place);
    f.bar.ZshowButton(Z_TITLE_SAVE);
    f.bar.ZshowButton(Z_TITLE_TILE);
    EXPECT_EQ(f.bar.tileButton->getBounds(), R(831, 2, 25, 25));

    // Presses by the mouse; the mouse on the bar itself does nothing.
    ztest::ZUser().ZclickCentre(*f.bar.closeButton);
    ztest::ZUser().ZclickCentre(*f.bar.saveButton);
    ztest::ZUser().ZclickCentre(*f.bar.tileButton);
    ztest::ZUser().ZclickCentre(*f.bar.unmuteButton);
    ztest::ZUser().ZclickCentre(f.bar.textButton);
    // Row 28 is below the plate and the buttons, which leaves the bar itself as the target. Unlike
    // the plain bar, this one reports neither selection nor drag.
    f.window.ZmouseDown(f.bar, {300, 28});
    f.window.ZmouseDrag(f.bar, {320, 28});
    f.window.ZmouseUp(f.bar, {320, 28});
    EXPECT_EQ(f.recorder.take(), "button 0|button 1|button 4|button 7|button 12");
    EXPECT_FALSE(f.bar.ZisSelected());

    // Design: white plate; online: pink, texts and tooltip of the online mode, the label red.
    ztest::ZexpectPixel(f.shot(), {167, 14}, juce::Colours::white, 2, "design plate");
    // The click on the mode button above was only reported; the mode changes through this call,
    // which the owner of the bar makes.
    f.bar.ZsetOnlineState(true);
    EXPECT_EQ(f.bar.modeLabel.getText(), "Online Control");
    EXPECT_EQ(f.bar.textButton.getButtonText(), "Go Back to Design Mode");
    EXPECT_EQ(f.bar.textButton.getTooltip(), "Finished online control mode and switch back to offline design mode.");
    const auto shot = f.shot();
    ztest::ZexpectPixel(shot, {167, 14}, juce::Colour(0xffffc0cb), 2, "online plate");
    ztest::ZexpectPixel(shot, {12, 7}, juce::Colours::red, 2, "online mode label");
    EXPECT_EQ(f.recorder.take(), "") << "the bar never switches itself";

    f.bar.ZhideButton(Z_TITLE_SAVE);
    EXPECT_FALSE(f.bar.ZisButtonShown(Z_TITLE_SAVE));
}

TEST(ZTitleBarWindow, PresetChoiceByKeysIsReportedOnceAndChangesTheCaption)
{
    Shown<ZProjectTitleBar> f(900, 30, true);
    // The list has a place for every preset, and the index in it is the preset number. Just 2 and
    // 5 have names, so the box ends up with the heading and two items.
    juce::StringArray names;
    for (int j = 0; j < 200; ++j)
        names.add(j == 2 ? "Evening" : j == 5 ? "Night" : "");
    f.bar.ZsetPresetItems(names, 2);
    EXPECT_TRUE(
        ztest::ZpumpUntil([&] { return f.bar.presetBox.getSelectedId() == 3 && f.bar.presetBox.getNumItems() == 3; }));
    ztest::pumpMessages();
    EXPECT_EQ(f.bar.presetBox.getSelectedId(), 3);
    EXPECT_EQ(f.bar.presetBox.getNumItems(), 3);
    EXPECT_EQ(f.recorder.take(), "") << "filling is never reported";

    const auto caption = f.bar.ZgetLayout().presetCaption;
    // A clipped image shares its pixels with the picture it was cut from; the copy makes it
    // independent for the later comparison.
    const auto before = f.shot().getClippedImage(caption).createCopy();

    // Open the chooser with the mouse, walk up to "Select Preset" with the keys.
    ztest::ZUser().ZclickCentre(f.bar.presetBox);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    // The open list is a modal component, so the keys go there and not to the window. "Evening" is
    // the second row, hence one step up reaches the heading.
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::upKey));
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.recorder.log.size() > 0; }));
    // Pumps on after the first report, so that a second one for the same choice would be caught.
    ztest::ZpumpFor(30);
    ztest::pumpMessages();
    EXPECT_EQ(f.recorder.take(), "preset 201");
    // The active preset is the item ID less one, so the heading, 201, gives 200, one past the last
    // real index.
    EXPECT_EQ(f.bar.ZgetActivePreset(), 200);
    // "Active Preset :" became "No Active Preset :".
    EXPECT_GT(ztest::ZworstChannelDifference(before, f.shot().getClippedImage(caption).createCopy()), 100);

    // The same choice again reports nothing.
    f.bar.ZselectPresetItem(201, true);
    // Gives a late report time to arrive; an immediate check would prove nothing.
    ztest::ZpumpFor(30);
    ztest::pumpMessages();
    EXPECT_EQ(f.recorder.take(), "");
}

TEST(ZTitleBarWindow, WithoutANetworkTheModeButtonIsAbsent)
{
    ZProjectTitleBar project(false);
    ZLuaEditorTitleBar lua(false);
    // The button is a member and exists in either case; without a network it is simply not added
    // to the bar.
    EXPECT_EQ(project.textButton.getParentComponent(), nullptr);
    EXPECT_EQ(lua.textButton.getParentComponent(), nullptr);
    EXPECT_FALSE(project.ZisButtonShown(Z_TITLE_ONLINE));
}

TEST(ZTitleBarWindow, LuaEditorBarModesAndButtons)
{
    Shown<ZLuaEditorTitleBar> f(600, 30, true);
    EXPECT_EQ(f.bar.modeLabel.getText(), "Driver Design Mode");
    EXPECT_EQ(f.bar.textButton.getButtonText(), "Start Testing Mode");
    EXPECT_EQ(f.bar.closeButton->getTooltip(), "Close Project");
    // This bar has no mute button, and the request is ignored without an error.
    f.bar.ZshowButton(Z_TITLE_MUTE);
    EXPECT_FALSE(f.bar.ZisButtonShown(Z_TITLE_MUTE));
    f.bar.ZshowButton(Z_TITLE_SAVE);
    // The same slot as in the project bar: 600 - 19 - 25 = 556.
    EXPECT_EQ(f.bar.saveButton->getBounds(), R(556, 2, 25, 25));

    ztest::ZUser().ZclickCentre(*f.bar.saveButton);
    ztest::ZUser().ZclickCentre(f.bar.textButton);
    ztest::ZUser().ZclickCentre(*f.bar.closeButton);
    EXPECT_EQ(f.recorder.take(), "button 1|button 12|button 0");

    f.bar.ZsetOnlineState(true);
    EXPECT_EQ(f.bar.modeLabel.getText(), "Driver Testing Mode");
    EXPECT_EQ(f.bar.textButton.getButtonText(), "Stop Testing Mode");
    EXPECT_EQ(f.bar.textButton.getTooltip(), "Finished driver testing mode and switch back to offline design mode.");
    ztest::ZexpectPixel(f.shot(), {200, 14}, juce::Colour(0xffffc0cb), 2, "testing plate");
    f.bar.ZhideButton(Z_TITLE_SAVE);
    EXPECT_FALSE(f.bar.ZisButtonShown(Z_TITLE_SAVE));
}

TEST(ZTitleBarWindow, TabSelectionReportsTheTabClicked)
{
    struct Tabs : ZTabSelectionTitleBarListener
    {
        void ZtitleBarSelectionChanged(int index, const juce::String& name) override
        {
            seen.add(juce::String(index) + " " + name);
        }
        juce::StringArray seen;
    } tabs;
    ztest::ZTestWindow window;
    ZTabSelectionTitleBar bar({"Inputs", "Outputs", "Logic"}, juce::Colours::lightgrey);
    bar.ZaddSelectionListener(&tabs);
    // The listener added twice must still be told once, and the null one added next must be
    // skipped when the click is reported.
    bar.ZaddSelectionListener(&tabs);
    bar.ZaddSelectionListener(nullptr);
    window.canvas.addAndMakeVisible(bar);
    bar.setBounds(0, 0, 300, 60);
    EXPECT_EQ(bar.getTabbedButtonBar().getHeight(), 25);

    auto* second = bar.getTabbedButtonBar().getTabButton(1);
    ASSERT_NE(second, nullptr);
    ztest::ZUser().ZclickCentre(*second);
    EXPECT_EQ(tabs.seen, juce::StringArray({"1 Outputs"}));
    EXPECT_EQ(bar.ZgetSelectedIndex(), 1);
    // Row 59 is the last one of a bar 60 high, where the outline runs.
    ztest::ZexpectPixel(ztest::ZTestWindow::Zsnapshot(bar), {150, 59}, juce::Colour(0xff808080), 2, "tab bar outline");
}

// At the width the project view has in a 1280-pixel window, in every language, the bar's captions
// are drawn whole (in a smaller font where needed) or, where there is no room at all, left out:
// a preset caption cut to "No" would read as an answer.
TEST(ZTitleBarWindow, CaptionsAreWholeOrLeftOutInEveryLanguage)
{
    const float large = ZLookAndFeel::C_fontSizeLarge;
    // The caption is dark on a light plate, so counting dark pixels in its area tells whether it
    // was drawn.
    const auto dark = [](juce::Colour c) { return c.getBrightness() < 0.5f; };
    for (int language = 0; language < ZTextTable::C_languageCount; ++language)
    {
        SCOPED_TRACE(language);
        ZTextTable::ZsetCurrentLanguage(language);
        for (const int width : {780, 1100})
        {
            Shown<ZProjectTitleBar> f(width, 30, true);
            f.bar.ZshowSlider();
            ztest::ZpumpFor(20);
            ztest::pumpMessages();
            const auto l = f.bar.ZgetLayout();
            EXPECT_TRUE(ZTextFit::Zfits(ZLabelText::ZgetLabelText(298), large, l.projectLabel.getWidth()));
            EXPECT_TRUE(ZTextFit::Zfits(ZLabelText::ZgetLabelText(346), large, l.zoomText.getWidth()));
            // 200 stands for no preset chosen and selects the "No Active Preset :" text; the test
            // must measure the same text as the bar draws, since the two differ in width.
            const juce::String caption = ZLabelText::ZgetLabelText(f.bar.ZgetActivePreset() == 200 ? 315 : 314);
            const bool room = ZTextFit::Zfits(caption, large, l.presetCaption.getWidth());
            const int inked = ztest::ZcountPixels(f.shot(), l.presetCaption, dark);
            if (room)
            {
                EXPECT_GT(inked, 0) << width << ": the caption is missing";
            }
            else
            {
                EXPECT_EQ(inked, 0) << width << ": a caption with no room is drawn";
            }
            // Leaving the caption out satisfies the check above, so this one makes sure that a bar
            // which always leaves it out does not pass.
            if (width == 1100 && language == 0)
            {
                EXPECT_TRUE(room);
            }
        }
    }
    ZTextTable::ZsetCurrentLanguage(0);
}
