// The property input boxes in a real window, driven by injected keys and clicks: validation
// while typing, the marker, Escape, commits on Return and focus loss, asynchronous choices,
// colour swatches, the file chooser, the action list and the percentage colours.
#include "../harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "ZScriptedPrompter.h"

#include "core/ZSystemSetting.h"
#include "gui/foundation/ZWindowPrompter.h"
#include "gui/inspector/ZPropertyInputBox.h"
#include "gui/inspector/ZPropertyTextRules.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <gtest/gtest.h>

namespace
{
// Keeps each report in the order it arrives. The two arrays grow together, so entry i of ids and
// entry i of values belong to the same report.
struct Reports : ZPropertyInputBoxListener
{
    void ZpropertyDataChangedHandler(int propertyID, juce::var& value) override
    {
        ids.add(propertyID);
        values.add(value);
    }
    // Empties both arrays together so their indexes still match; tests call it before a step whose
    // reports they want to count from zero.
    void clear()
    {
        ids.clear();
        values.clear();
    }
    juce::Array<int> ids;
    juce::Array<juce::var> values;
};

// A window with a host in the inspector slot; boxes are placed on the host and a plain
// button beside them takes the focus away.
struct BoxWindow
{
    BoxWindow()
    {
        // The pointer of the display rests off the window, so no list it opens is hovered.
        juce::Desktop::setMousePosition({1, 1});
        host.addAndMakeVisible(elsewhere);
        elsewhere.setBounds(10, 300, 100, 24);
        // clickElsewhere relies on this button being able to take the keyboard focus from an
        // editor.
        elsewhere.setWantsKeyboardFocus(true);
        window.ZsetSlot(window.inspector, host);
    }
    // Puts a box on the host with the shared recorder as its listener. Each box lands at (10, 10),
    // so a test that shows a second one moves it afterwards. Tests declare their boxes after the
    // BoxWindow, so a box is destroyed before the recorder it points to.
    void place(ZPropertyInputBox& box, int h = 18, int propertyID = 7)
    {
        box.propertyID = propertyID;
        box.ZaddListener(&reports);
        host.addAndMakeVisible(box.ZgetPropertyUI());
        box.ZsetVisible(true);
        box.ZsetSizeAndPosition(10, 10, 220, h);
        ztest::ZpumpFor(20);
    }
    // Clicks into a text box and selects all of its text with the keys.
    void focusText(ZBaseInputTextBox& box)
    {
        user.ZclickCentre(box.ZgetEditor());
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return box.ZgetEditor().hasKeyboardFocus(true); }));
        // The command modifier is Ctrl on Windows and Linux and Cmd on macOS. With all the text
        // selected, the next typed character replaces the old text instead of extending it.
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        ztest::ZpumpFor(20);
    }
    // Keys and clicks go to the peer at once; what the editor posts (a text change, Return, a
    // focus loss) is delivered before these return.
    void key(int code)
    {
        user.ZkeyPress(juce::KeyPress(code));
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }
    // Sends one key press per character and pumps after each, so the box has judged one character
    // before the next arrives. Tests with refused characters, such as "-1a2-", depend on this.
    void type(const juce::String& text)
    {
        for (auto c : text)
        {
            // The third argument is the character the editor inserts; key() leaves it out because
            // it sends control keys such as Return and Escape.
            user.ZkeyPress(juce::KeyPress((int) c, {}, c));
            ztest::ZpumpFor(10);
        }
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
    }
    void clickElsewhere()
    {
        user.ZclickCentre(elsewhere);
        // The focus is also requested directly, so the editor's focus loss does not rest on the
        // click alone.
        elsewhere.grabKeyboardFocus();
        ztest::ZpumpFor(50);
        ztest::pumpMessages();
    }
    // Waits until at least this many reports have come (the time bounds only a hang).
    bool reportsReach(int n)
    {
        // The wait ends at n or more, so callers compare the exact size afterwards to catch a
        // surplus report.
        return ztest::ZpumpUntil([&] { return reports.values.size() >= n; });
    }

    // Members are destroyed in reverse order: the host goes before the window whose inspector slot
    // it fills.
    ztest::ZTestWindow window{800, 500};
    juce::Component host;
    juce::TextButton elsewhere{"elsewhere"};
    ztest::ZUser user;
    Reports reports;
};

// Counts the menus now showing. An open list is a component apart from its combo box, so it is
// recognised by its accessibility role; components without a handler are passed over.
int openMenus()
{
    int n = 0;
    ztest::ZUser::ZforEachShowing(
        [&n](juce::Component& c)
        {
            if (auto* handler = c.getAccessibilityHandler())
                n += handler->getRole() == juce::AccessibilityRole::popupMenu ? 1 : 0;
            return false;
        });
    return n;
}

// Opens the box's list with a click and walks it with the arrow keys, then Return.
void pickByKeys(BoxWindow& w, juce::ComboBox& combo, int downs)
{
    w.user.ZclickCentre(combo);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return openMenus() == 1; }));
    // Steps count from the option the box shows. From "two", one step reaches "three", and zero
    // steps choose "two" again; from the marker, the first step reaches the first option, so three
    // steps reach the third.
    for (int i = 0; i < downs; ++i)
        ASSERT_TRUE(ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey)));
    // The open list is modal, so the keys are sent to the modal component rather than to the combo
    // box.
    ASSERT_TRUE(ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey)));
    ASSERT_TRUE(ztest::ZpumpUntil([] { return openMenus() == 0; }));
    ztest::ZpumpFor(50); // the choice arrives asynchronously
    ztest::pumpMessages();
}

// Puts a box in the state of several selected objects with differing values. Setting the flags
// does not redraw anything here; tests call ZsetValue afterwards, and that call shows the marker.
void mix(ZPropertyInputBox& box)
{
    box.multipleValue = true;
    box.sameValue = false;
}

// Both flags go back together, since mix() sets them as a pair.
void unmix(ZPropertyInputBox& box)
{
    box.multipleValue = false;
    box.sameValue = true;
}
} // namespace

// The rule judges unfinished text, so an empty field and a lone sign pass: refusing them would
// make it impossible to begin a negative number or to empty the field.
TEST(ZPropertyTextRulesTest, NumbersWhileTyping)
{
    struct Case
    {
        const char* text;
        bool valid64;
        bool valid32;
    };
    // The wide range ends at 2^60 - 1 = 1152921504606846975, not at the limit of a 64-bit integer,
    // and one more is refused. The 32-bit range accepts 2147483647 and -2147483648 and refuses
    // their outer neighbours. The last text does not fit in 64 bits at all, so it must be refused
    // rather than wrap into the range.
    const Case cases[] = {
        {"", true, true},
        {"-", true, true},
        {"+", true, true},
        {"-12", true, true},
        {"+7", true, true},
        {"1-2", false, false},
        {"--3", false, false},
        {"1.5", false, false},
        {"a", false, false},
        {" 1", false, false},
        {"2147483647", true, true},
        {"2147483648", true, false},
        {"-2147483648", true, true},
        {"-2147483649", true, false},
        {"3000000000", true, false},
        {"1152921504606846975", true, false},
        {"1152921504606846976", false, false},
        {"99999999999999999999999", false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZPropertyTextRules::ZisValidNumberText(c.text, -1152921504606846975LL, 1152921504606846975LL),
                  c.valid64)
            << c.text;
        EXPECT_EQ(ZPropertyTextRules::ZisValidNumberText(c.text, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()),
                  c.valid32)
            << c.text;
    }
}

TEST(ZPropertyTextRulesTest, TypingStepKeepsTheMarkerOutOfTheValue)
{
    // Plays the part of a box's own text rule; unlike the number rule it takes no sign.
    const auto digits = [](const juce::String& t) { return t.containsOnly("0123456789"); };
    // One step of typing: typed is what the editor holds after the key, current is the text
    // accepted before it, kept is the text accepted now, and putBack says that the editor has to
    // be rewritten because it shows something else.
    struct Case
    {
        const char* typed;
        const char* current;
        const char* kept;
        bool putBack;
    };
    const Case cases[] = {
        {"<-->", "<-->", "<-->", false}, // the marker alone stays
        {"<-->5", "<-->", "5", true},    // typing beside it removes it
        {"5<-->", "5", "5", true},       // a marker pasted beside the text goes
        {"12a", "12", "12", true},       // a refused key vanishes
        {"123", "12", "123", false},     {"12", "12", "12", false},
        {"<-<-->->", "1", "1", true}, // what removing the marker leaves is checked too
    };
    for (const auto& c : cases)
    {
        // In "<-<-->->" taking out the inner marker leaves "<-" and "->", which join into a marker
        // again. That rest is not made of digits, so the earlier "1" stays. With "<-->5" the rest
        // is "5", which passes and replaces the marker.
        const auto step = ZPropertyTextRules::ZtypingStep(c.typed, c.current, digits);
        EXPECT_EQ(step.current, juce::String(c.kept)) << c.typed;
        EXPECT_EQ(step.putBack, c.putBack) << c.typed;
    }
}

TEST(ZPropertyInputBoxTest, NumberBoxesValidateWhileTypingInTheirOwnRange)
{
    BoxWindow w;
    ZInt32InputTextBox int32;
    w.place(int32);
    int32.ZsetValue(0);
    EXPECT_EQ(int32.ZgetEditor().getText(), "0") << "a new box shows its first value, 0 included";

    w.focusText(int32);
    // The first key replaces the selected "0". The text then runs "-", "-1", "-1a" (refused, back
    // to "-1"), "-12", "-12-" (refused, back to "-12").
    w.type("-1a2-");
    EXPECT_EQ(int32.ZgetEditor().getText(), "-12") << "letters and a second sign vanish";
    w.key(juce::KeyPress::returnKey);
    ASSERT_TRUE(w.reportsReach(1));
    ASSERT_EQ(w.reports.values.size(), 1);
    // The type inside the var is part of the contract: this box reports a 32-bit integer, the
    // other number box a 64-bit one.
    EXPECT_TRUE(w.reports.values[0].isInt());
    EXPECT_EQ((int) w.reports.values[0], -12);
    EXPECT_EQ(w.reports.ids[0], 7);

    // Past 32 bits nothing more can be typed.
    w.focusText(int32);
    // Nine nines make 999999999, which fits. A tenth would make 9999999999, above 2147483647, so
    // the tenth and eleventh keys are both refused.
    w.type("99999999999");
    EXPECT_EQ(int32.ZgetEditor().getText(), "999999999");
    w.key(juce::KeyPress::returnKey);
    ASSERT_TRUE(w.reportsReach(2));
    EXPECT_EQ((int) w.reports.values.getLast(), 999999999);

    // The 64-bit box takes what 32 bits cannot hold.
    ZInt64InputTextBox int64;
    w.place(int64);
    // place() has put this box on top of the first one, so it is moved down before it is clicked.
    int64.ZsetSizeAndPosition(10, 40, 220, 18);
    int64.ZsetValue(1);
    // Drops the reports of the 32-bit box, so that values[0] below belongs to this one.
    w.reports.clear();
    w.focusText(int64);
    w.type("3000000000");
    w.key(juce::KeyPress::returnKey);
    ASSERT_TRUE(w.reportsReach(1));
    ASSERT_EQ(w.reports.values.size(), 1);
    EXPECT_TRUE(w.reports.values[0].isInt64());
    EXPECT_EQ((juce::int64) w.reports.values[0], 3000000000LL);
    // The same number again reports nothing.
    w.key(juce::KeyPress::returnKey);
    // No wait is needed before counting, because key() delivers the posted Return before it comes
    // back.
    EXPECT_EQ(w.reports.values.size(), 1);
}

// After the marker, both number boxes show an owner's value again, even the one shown before it.
TEST(ZPropertyInputBoxTest, NumberBoxesShowTheirValueAgainAfterTheMarker)
{
    BoxWindow w;
    // Runs both box types through the same three steps. The last ZsetValue passes the same value
    // as the first, so a box that skipped the update because its value is unchanged would go on
    // showing the marker.
    const auto check = [&w](auto& box, auto v)
    {
        SCOPED_TRACE(juce::String(v).toStdString());
        w.place(box);
        box.ZsetValue(v);
        EXPECT_EQ(box.ZgetEditor().getText(), juce::String(v));
        mix(box);
        box.ZsetValue(v);
        EXPECT_EQ(box.ZgetEditor().getText(), "<-->");
        unmix(box);
        box.ZsetValue(v);
        EXPECT_EQ(box.ZgetEditor().getText(), juce::String(v));
        EXPECT_EQ(box.value, v);
    };
    ZInt32InputTextBox int32;
    // This is -2147483646, close to the lower end of the type; the 64-bit box gets 1099511627776,
    // which 32 bits cannot hold.
    check(int32, std::numeric_limits<int>::min() + 2);
    ZInt64InputTextBox int64;
    check(int64, (juce::int64) 1 << 40);
    EXPECT_TRUE(w.reports.values.isEmpty()) << "an owner's value is never reported";
}

TEST(ZPropertyInputBoxTest, TheMarkerIsShownAndNeverReported)
{
    BoxWindow w;
    ZInt32InputTextBox number;
    w.place(number);
    number.ZsetValue(5);
    mix(number);
    number.ZsetValue(5);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return number.ZgetEditor().getText() == "<-->"; }));
    EXPECT_EQ(number.ZgetEditor().getText(), "<-->");

    // A plain click is used instead of focusText, which would select the marker and let the next
    // key replace it as a whole.
    w.user.ZclickCentre(number.ZgetEditor());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return number.ZgetEditor().hasKeyboardFocus(true); }));
    w.key(juce::KeyPress::returnKey);
    EXPECT_TRUE(w.reports.values.isEmpty()) << "Return on the marker reports nothing";

    // Typing after the marker leaves only the digit; even 5, which one object had, is reported.
    number.ZgetEditor().moveCaretToEnd();
    // The "x" is refused. The "5" then stands beside the marker, which is taken out and leaves the
    // digit alone, as in the "<-->5" case of the typing step.
    w.type("x5");
    EXPECT_EQ(number.ZgetEditor().getText(), "5");
    w.key(juce::KeyPress::returnKey);
    ASSERT_TRUE(w.reportsReach(1));
    ASSERT_EQ(w.reports.values.size(), 1);
    EXPECT_EQ((int) w.reports.values[0], 5);
    unmix(number); // as the owner shows the value taken

    // A string box: the marker on focus loss is not reported either.
    ZStringInputTextBox text;
    w.place(text);
    text.ZsetSizeAndPosition(10, 40, 220, 18);
    mix(text);
    text.ZsetValue("a");
    // The number box has reported a 5 by now; it is dropped so that the empty check below speaks
    // for the string box.
    w.reports.clear();
    w.user.ZclickCentre(text.ZgetEditor());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return text.ZgetEditor().hasKeyboardFocus(true); }));
    // Nothing was typed, so the editor still holds the marker when it loses the focus. Reporting
    // it would write "<-->" into the objects as if it were their text.
    w.clickElsewhere();
    EXPECT_TRUE(w.reports.values.isEmpty());
}

TEST(ZPropertyInputBoxTest, EscapeRestoresAndReturnOrFocusLossCommits)
{
    BoxWindow w;
    ZStringInputTextBox text;
    w.place(text);
    text.ZsetValue("alpha");

    w.focusText(text);
    w.type("beta");
    w.key(juce::KeyPress::escapeKey);
    EXPECT_EQ(text.ZgetEditor().getText(), "alpha");
    // Losing the focus commits the editor's text if it differs from the last known one. After
    // Escape both are "alpha", so there is nothing to report.
    w.clickElsewhere();
    EXPECT_TRUE(w.reports.values.isEmpty()) << "the restored text is the one last reported";

    w.focusText(text);
    w.type("gamma");
    w.clickElsewhere();
    ASSERT_TRUE(w.reportsReach(1));
    ASSERT_EQ(w.reports.values.size(), 1);
    EXPECT_EQ(w.reports.values[0].toString(), "gamma");

    // After a commit, Escape brings back the committed text, so a focus loss reverts nothing.
    w.focusText(text);
    // The text that Escape returns to moves with each commit: it is "gamma" now, no longer the
    // "alpha" that the owner set.
    w.key(juce::KeyPress::escapeKey);
    EXPECT_EQ(text.ZgetEditor().getText(), "gamma");
    w.clickElsewhere();
    EXPECT_EQ(w.reports.values.size(), 1);

    w.focusText(text);
    w.type("delta");
    // This commit happens while the editor still has the focus, so it covers the Return path apart
    // from the focus loss above.
    w.key(juce::KeyPress::returnKey);
    ASSERT_TRUE(w.reportsReach(2));
    ASSERT_EQ(w.reports.values.size(), 2);
    EXPECT_EQ(w.reports.values[1].toString(), "delta");
}

TEST(ZPropertyInputBoxTest, MultiLineBoxesCommitOnFocusLossAndDateBoxesNever)
{
    BoxWindow w;
    ZMultilineInputTextBox lines;
    // The box gets a height of 60 so that it has room for more than one line.
    w.place(lines, 60);
    lines.ZsetValue("");
    w.focusText(lines);
    w.type("a");
    w.key(juce::KeyPress::returnKey);
    w.type("b");
    EXPECT_EQ(lines.ZgetEditor().getText(), "a\nb");
    EXPECT_TRUE(w.reports.values.isEmpty()) << "Return starts a new line";
    // Since Return is taken as text here, leaving the box is what commits it, and both lines
    // arrive as one report.
    w.clickElsewhere();
    ASSERT_TRUE(w.reportsReach(1));
    ASSERT_EQ(w.reports.values.size(), 1);
    EXPECT_EQ(w.reports.values[0].toString(), "a\nb");

    ZDateSelectorBox date;
    w.place(date);
    // The multi-line box covers 10 to 70 vertically, so starting at 80 keeps this one clear of it
    // for the click.
    date.ZsetSizeAndPosition(10, 80, 220, 18);
    date.ZsetValue("2026-01-01");
    w.reports.clear();
    w.focusText(date);
    // The editor takes any text without checking it as a date, and neither Return nor the focus
    // loss passes it on.
    w.type("anything!");
    EXPECT_EQ(date.ZgetEditor().getText(), "anything!");
    w.key(juce::KeyPress::returnKey);
    w.clickElsewhere();
    EXPECT_TRUE(w.reports.values.isEmpty());
}

TEST(ZPropertyInputBoxTest, ComboChoicesArriveAsynchronouslyAndOwnerSelectionsAreNotReported)
{
    BoxWindow w;
    ZNumberComboBox number;
    w.place(number);
    // Names and IDs run in parallel: the name is shown and the ID at the same place is reported,
    // so choosing "three" gives 30 and not its position.
    number.ZsetOptions({"one", "two", "three"}, {10, 20, 30});
    number.ZsetValue(20);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return number.comboBox.getText() == "two"; }));
    // Pumps once more, so that a report posted by the owner's selection would have arrived before
    // the recorder is checked.
    ztest::pumpMessages();
    EXPECT_TRUE(w.reports.values.isEmpty()) << "the owner's selection is not a choice";

    pickByKeys(w, number.comboBox, 1);
    ASSERT_TRUE(w.reportsReach(1));
    ASSERT_EQ(w.reports.values.size(), 1);
    EXPECT_EQ((int) w.reports.values[0], 30);
    pickByKeys(w, number.comboBox, 0);
    EXPECT_EQ(w.reports.values.size(), 1) << "the option shown again reports nothing";

    // Mixed: the marker shows, and choosing the old value reports it.
    mix(number);
    // The value is the 30 chosen last. In the mixed state it must not count as already chosen,
    // because another object may hold something else.
    number.ZsetValue(30);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return number.comboBox.getText() == "<-->"; }));
    ztest::pumpMessages();
    EXPECT_EQ(w.reports.values.size(), 1);
    pickByKeys(w, number.comboBox, 3);
    ASSERT_TRUE(w.reportsReach(2));
    ASSERT_EQ(w.reports.values.size(), 2);
    EXPECT_EQ((int) w.reports.values[1], 30);
    unmix(number);

    // A value that is no option keeps the selection; the same options keep it too.
    number.ZsetValue(99);
    number.ZsetOptions({"one", "two", "three"}, {10, 20, 30});
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return number.comboBox.getText() == "three"; }));
    // One name changes and the IDs stay equal. That already makes it a new list, so the old
    // selection must not live on under the name "four".
    number.ZsetOptions({"one", "two", "four"}, {10, 20, 30});
    EXPECT_EQ(number.comboBox.getSelectedItemIndex(), -1) << "new options select nothing";

    // A string box shows the marker for a text that is no option.
    ZStringComboBox strings;
    w.place(strings);
    strings.ZsetSizeAndPosition(10, 40, 220, 18);
    strings.ZsetOptions({"Red", "Green"}, {1, 2});
    strings.ZsetValue("Blue");
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return strings.comboBox.getText() == "<-->"; }));
    // The recorder still holds the reports of the number box, so the new one is counted from here.
    const int beforeGreen = w.reports.values.size();
    // Blue is not offered, so the walk starts at the marker: one step reaches "Red", the second
    // "Green".
    pickByKeys(w, strings.comboBox, 2);
    ASSERT_TRUE(w.reportsReach(beforeGreen + 1));
    EXPECT_EQ(w.reports.values.getLast().toString(), "Green");

    // A new boolean box shows "False"; choosing "True" reports true.
    ZBooleanComboBox boolean;
    // No options are passed in: this box brings its own two.
    w.place(boolean);
    boolean.ZsetSizeAndPosition(10, 70, 220, 18);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return boolean.comboBox.getText() == "False"; }));
    ztest::pumpMessages();
    const int before = w.reports.values.size();
    // Choosing "False" while it is shown reports nothing, although no owner has set a value yet.
    pickByKeys(w, boolean.comboBox, 0);
    EXPECT_EQ(w.reports.values.size(), before);
    w.user.ZclickCentre(boolean.comboBox);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return openMenus() == 1; }));
    // "True" stands above "False", and pickByKeys walks downwards only, so the keys are sent here
    // by hand.
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::upKey));
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return w.reports.values.size() == before + 1; }));
    // The report is a real boolean, not the option's ID or its text.
    EXPECT_TRUE(w.reports.values.getLast().isBool());
    EXPECT_TRUE((bool) w.reports.values.getLast());
}

TEST(ZPropertyInputBoxTest, ColourBoxOffersSwatchesAndReportsTheName)
{
    BoxWindow w;
    ZColorComboBox colour;
    w.place(colour);
    ASSERT_EQ(colour.optionNames.size(), 140);
    // The extra item is the marker, which sits in the menu but not in optionNames.
    EXPECT_EQ(colour.comboBox.getNumItems(), 141);

    colour.ZsetValue("aqua");
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return colour.comboBox.getText() == "Aqua"; })) << "matched ignoring case";
    // The open list draws the swatches.
    w.user.ZclickCentre(colour.comboBox);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return openMenus() == 1; }));
    // Every item of the open list carries its swatch.
    juce::StringArray black;
    for (juce::PopupMenu::MenuItemIterator it(*colour.comboBox.getRootMenu()); it.next();)
    {
        auto& item = it.getItem();
        auto* thumb = dynamic_cast<ZColourThumb*>(item.image.get());
        if (item.itemID == ZBaseComboBox::C_markerItemID)
        {
            // The marker can be shown but must not be chosen, so its item is disabled. It is also
            // left out of the swatch checks below.
            EXPECT_FALSE(item.isEnabled);
            continue;
        }
        // The cast gives null both for an item without an image and for an image of another type,
        // so this one check covers both.
        ASSERT_NE(thumb, nullptr) << item.text;
        EXPECT_EQ(thumb->getDrawableBounds(), juce::Rectangle<float>(0, 0, 350, 150)) << item.text;
        if (thumb->getFill().colour == juce::Colours::black)
            black.add(item.text);
    }
    // Exactly these three names, in list order, have a black swatch. The comparison includes
    // alpha, so even the swatch of "TransparentBlack" is filled with opaque black.
    EXPECT_EQ(black, juce::StringArray({"DEFAULT", "TransparentBlack", "Black"}));
    // Gives the list time to be drawn before the snapshot is taken.
    ztest::ZpumpFor(100);
    auto* menu = ztest::ZUser::Zfind(
        [](juce::Component& c)
        {
            auto* h = c.getAccessibilityHandler();
            return h != nullptr && h->getRole() == juce::AccessibilityRole::popupMenu;
        });
    ASSERT_NE(menu, nullptr);
    const auto image = ztest::ZTestWindow::Zsnapshot(*menu);
    // Aqua is red 0, green 255, blue 255. The limits leave a small tolerance, and more than 20
    // such pixels must be present for the swatch to count as drawn.
    EXPECT_GT(ztest::ZcountPixels(image, image.getBounds(),
                                  [](juce::Colour c)
                                  { return c.getRed() < 8 && c.getGreen() > 247 && c.getBlue() > 247; }),
              20)
        << "an aqua swatch";
    // From Aqua (item 5) down to "LightGoldenRodYellow" (item 68).
    for (int i = 0; i < 68 - 5; ++i)
        ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
    // The list has been open since the click above, so the 63 steps begin at the item shown, Aqua.
    // What is reported is the colour's name, not its item number.
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return w.reports.values.size() == 1; }));
    EXPECT_EQ(w.reports.values[0].toString(), "LightGoldenRodYellow");
}

TEST(ZPropertyInputBoxTest, CheckBoxReportsEveryClickAndShowsValuesSilently)
{
    BoxWindow w;
    ZBooleanCheckBox check;
    w.place(check);
    // A new box has no caption until it is given a value; ON and OFF appear with the first one.
    EXPECT_TRUE(check.toggle.getButtonText().isEmpty());
    check.ZsetValue(true);
    EXPECT_TRUE(check.toggle.getToggleState());
    EXPECT_EQ(check.toggle.getButtonText(), "ON");
    EXPECT_TRUE(w.reports.values.isEmpty());

    // The click flips the true set above, so the first report is false and the second click
    // reports true again.
    w.user.ZclickCentre(check.toggle);
    ASSERT_TRUE(w.reportsReach(1));
    ASSERT_EQ(w.reports.values.size(), 1);
    EXPECT_FALSE((bool) w.reports.values[0]);
    EXPECT_EQ(check.toggle.getButtonText(), "OFF");
    w.user.ZclickCentre(check.toggle);
    ASSERT_TRUE(w.reportsReach(2));
    ASSERT_EQ(w.reports.values.size(), 2);
    EXPECT_TRUE((bool) w.reports.values[1]);

    // Only the caption changes to the marker, and the toggle state is left as the last click set
    // it.
    check.ZsetMultipleDataValue();
    EXPECT_EQ(check.toggle.getButtonText(), "<-->");
    EXPECT_TRUE(check.toggle.getToggleState()) << "the tick stays";
}

TEST(ZPropertyInputBoxTest, FileBoxChoosesThroughThePrompterAndClears)
{
    // createTempFile only picks an unused name; the folder itself is made in the next step.
    const juce::File folder = juce::File::createTempFile("boxes");
    ASSERT_TRUE(folder.createDirectory());
    const juce::File picture = folder.getChildFile("logo.png");
    ASSERT_TRUE(picture.replaceWithText("png"));
    // The settings object is shared by the whole process, so the folder is remembered here and put
    // back at the end of the test.
    auto& settings = ZSystemSetting::C_Singleton;
    const juce::File lastFolder = settings.lastUsedFolder;
    // Starts from a different folder than the picture's, so that the later check can see the
    // choice change it.
    settings.lastUsedFolder = juce::File::getSpecialLocation(juce::File::tempDirectory);

    BoxWindow w;
    ZFileSelectionBox file;
    w.place(file, 36);
    EXPECT_EQ(file.selectButton.getButtonText(), ZLabelText::ZgetLabelText(651));
    EXPECT_EQ(file.clearButton.getButtonText(), ZLabelText::ZgetLabelText(35));
    EXPECT_FALSE(file.ZgetPathEditor().isEnabled());
    // Layout at 220 by 36: path above, buttons of (220 - 30) / 2 below.
    EXPECT_EQ(file.ZgetPathEditor().getBounds(), juce::Rectangle<int>(0, 0, 220, 18));
    // Both buttons are 95 wide: the first starts at 30, the second at 30 + 95 = 125 and ends at
    // the box's width of 220. The row runs from 19 to 36, one pixel below the path.
    EXPECT_EQ(file.selectButton.getBounds(), juce::Rectangle<int>(30, 19, 95, 17));
    EXPECT_EQ(file.clearButton.getBounds(), juce::Rectangle<int>(125, 19, 95, 17));
    {
        ztest::ZScriptedPrompter prompter;
        // The answers are listed in the order of the four clicks: the picture, the same picture
        // again, a file that was never created, and an empty File, which stands for Cancel.
        prompter.ZexpectFile(ZPromptKind::fileOpen, picture)
            .ZexpectFile(ZPromptKind::fileOpen, picture)
            .ZexpectFile(ZPromptKind::fileOpen, folder.getChildFile("missing.png"))
            .ZexpectFile(ZPromptKind::fileOpen, juce::File());
        for (int i = 0; i < 4; ++i)
        {
            // The count is taken before the click, so the wait below ends on this click's question
            // and not on an earlier one.
            const size_t asked = prompter.seen.size();
            w.user.ZclickCentre(file.selectButton);
            ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() > asked; })) << "click " << i;
            ztest::pumpMessages();
        }
        ASSERT_EQ(prompter.seen.size(), 4u);
        EXPECT_EQ(prompter.seen[0].title, ZLiteral::ZgetLiteral(7));
    }
    ASSERT_EQ(w.reports.values.size(), 1) << "the same file again, a missing file and Cancel report nothing";
    EXPECT_EQ(w.reports.values[0].toString(), picture.getFullPathName());
    EXPECT_EQ(file.ZgetPathEditor().getText(), picture.getFullPathName());
    EXPECT_EQ(settings.lastUsedFolder, folder) << "the next chooser starts in the chosen file's folder";

    // In the mixed state any file is reported, the one shown before too.
    mix(file);
    // Passes the path that is shown already; with the flags set it must turn into the marker all
    // the same.
    file.ZsetValue(picture.getFullPathName());
    EXPECT_EQ(file.ZgetPathEditor().getText(), "<-->");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileOpen, picture);
        w.user.ZclickCentre(file.selectButton);
        EXPECT_TRUE(w.reportsReach(2));
    }
    EXPECT_EQ(w.reports.values.size(), 2);
    unmix(file);

    // Clearing reports the empty path, also when it is empty already.
    w.user.ZclickCentre(file.clearButton);
    ASSERT_TRUE(w.reportsReach(3));
    w.user.ZclickCentre(file.clearButton);
    ASSERT_TRUE(w.reportsReach(4));
    ASSERT_EQ(w.reports.values.size(), 4);
    EXPECT_EQ(w.reports.values[3].toString(), "");
    EXPECT_TRUE(file.ZgetPathEditor().getText().isEmpty());

    settings.lastUsedFolder = lastFolder;
    folder.deleteRecursively();
}

TEST(ZPropertyInputBoxTest, FileBoxInTheRealChooser)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native chooser takes no injected input";
    const juce::File folder = juce::File::createTempFile("chooser");
    ASSERT_TRUE(folder.createDirectory());
    const juce::File picture = folder.getChildFile("front.png");
    ASSERT_TRUE(picture.replaceWithText("png"));
    auto& settings = ZSystemSetting::C_Singleton;
    const juce::File lastFolder = settings.lastUsedFolder;
    // The chooser opens in the last used folder, so the picture is in view when the answerer looks
    // for it.
    settings.lastUsedFolder = folder;

    BoxWindow w;
    ZFileSelectionBox file;
    w.place(file, 36);
    ZWindowPrompter windows;
    // The previous prompter is kept and put back before the local one goes out of scope; otherwise
    // the message box would be left with a pointer to a destroyed object.
    ZPrompter* previous = ZMessageBox::ZsetPrompter(&windows);
    ztest::ZFileChooserAnswerer answerer(picture, "Open");
    w.user.ZclickCentre(file.selectButton);
    // The limit is raised because a whole chooser window has to open and be answered first.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return w.reports.values.size() == 1; }, 10000));
    EXPECT_EQ(answerer.title, ZLiteral::ZgetLiteral(7));
    EXPECT_EQ(w.reports.values[0].toString(), picture.getFullPathName());

    ZMessageBox::ZsetPrompter(previous);
    settings.lastUsedFolder = lastFolder;
    folder.deleteRecursively();
}

TEST(ZPropertyInputBoxTest, ActionListRowsAndButtons)
{
    BoxWindow w;
    ZBaseActionList list;
    list.keepLast = true;
    // A row takes 35 pixels and 18 are added once, so three rows need 123.
    w.place(list, 35 * 3 + 18);
    juce::Array<juce::var> entries{"first", "second",
                                   "a very long third entry that does not fit on one row of the list"};
    const juce::var value(entries);
    list.ZsetValue(value);
    // Sized again from the list's own count, which is known after ZsetValue.
    list.ZsetSizeAndPosition(10, 10, 220, 35 * list.count + 18);
    ztest::pumpMessages();
    int children = 0;
    // The button collection does not shrink to the number of entries, so the buttons in use are
    // recognised by having the list as their parent.
    for (auto& b : list.deleteButtons)
        children += b.getParentComponent() == &list ? 1 : 0;
    EXPECT_EQ(children, 3);
    // Row i begins at 18 + 35 * i, which gives 53 for the second row. The button ends at 218, two
    // pixels before the right edge.
    EXPECT_EQ(list.deleteButtons[1].getBounds(), juce::Rectangle<int>(188, 53, 30, 18));
    EXPECT_EQ(list.deleteButtons[1].getButtonText(), ZLabelText::ZgetLabelText(89));

    w.user.ZclickCentre(list.deleteButtons[1]);
    ASSERT_TRUE(w.reportsReach(1));
    ASSERT_EQ(w.reports.values.size(), 1);
    // The report is the row's index counted from 0, not the text of the entry.
    EXPECT_EQ((int) w.reports.values[0], 1);

    // Rows are grey with black text.
    const auto image = ztest::ZTestWindow::Zsnapshot(list);
    // The second row spans 53 to 88. The point at height 77 lies inside it, and x = 150 is left of
    // the button, which starts at 188.
    ztest::ZexpectPixel(image, {150, 18 + 35 + 24}, ZPropertyInputBox::C_disabledBackgroundColour, 4, "action row");
    // The long third entry is used: its row starts at 18 + 70 = 88, and dark pixels there can only
    // be counted if its text is drawn.
    EXPECT_GT(ztest::ZcountPixels(image, {2, 18 + 70, 180, 18},
                                  [](juce::Colour c) { return c.getBrightness() < 0.2f; }),
              20);

    // One entry with the keep-last flag: a disabled grey button; forty entries show 32.
    list.ZsetValue(juce::var(juce::Array<juce::var>{"only"}));
    // With keepLast set, the last remaining entry must not be deletable.
    EXPECT_FALSE(list.deleteButtons[0].isEnabled());
    EXPECT_EQ(list.deleteButtons[0].findColour(juce::TextButton::buttonColourId),
              ZPropertyInputBox::C_disabledBackgroundColour);
    juce::Array<juce::var> many;
    for (int i = 0; i < 40; ++i)
        many.add("entry " + juce::String(i));
    list.ZsetValue(juce::var(many));
    list.ZsetSizeAndPosition(0, 0, 220, 35 * 32 + 18);
    children = 0;
    // Counts a button only if it is both attached and enabled. Button 0 was disabled by the single
    // entry above, so 32 is reached only if it has been enabled again.
    for (auto& b : list.deleteButtons)
        children += b.getParentComponent() == &list && b.isEnabled() ? 1 : 0;
    EXPECT_EQ(children, 32);
}

TEST(ZPropertyInputBoxTest, PercentageBarColoursByLevel)
{
    BoxWindow w;
    struct Case
    {
        double percent;
        juce::uint32 colour;
        const char* text;
    };
    for (const Case& c : {Case{95.0, 0xffffff00, "95.00%"}, Case{100.0, 0xffff0000, "100.00%"},
                          Case{150.0, 0xffff0000, "150.00%"}, Case{45.5, 0xff808080, "45.50%"}})
    {
        ZBasePercentageBar bar;
        // The levels are fractions while the value is a percentage: 95 becomes 0.95 and passes
        // 0.9, so it is yellow; 100 and 150 pass 0.999 and are red; 45.5 stays below both and is
        // grey.
        bar.warningLevel = 0.9;
        bar.alarmLevel = 0.999;
        w.place(bar);
        bar.ZsetValue(c.percent);
        EXPECT_EQ(bar.text, c.text);
        // A JUCE progress bar draws a moving pattern instead of a level once its value reaches
        // 1.0, so even 150 percent has to stay below that, while the text still shows the true
        // figure.
        EXPECT_LT(bar.progress, 1.0);
        // The bar glides to its value.
        const juce::Colour want(c.colour);
        const auto coloured = [&]
        {
            const auto image = ztest::ZTestWindow::Zsnapshot(*bar.bar);
            // Looks at the left two fifths of the bar. 45.5 percent still fills that part, so one
            // region serves all four cases.
            return ztest::ZcountPixels(image, {0, 0, image.getWidth() * 2 / 5, image.getHeight()},
                                       [&](juce::Colour p)
                                       {
                                           return std::abs(p.getRed() - want.getRed()) < 12 &&
                                                  std::abs(p.getGreen() - want.getGreen()) < 12 &&
                                                  std::abs(p.getBlue() - want.getBlue()) < 12;
                                       });
        };
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return coloured() > 100; }, 3000)) << c.percent;
        w.host.removeChildComponent(bar.bar.get());
    }
}

TEST(ZPropertyInputBoxTest, ListenersHearTheLastAddedFirstAndMayLeaveDuringTheCall)
{
    // The listeners write into one shared log through a reference, which is how their order
    // relative to each other becomes visible. onCall runs after the entry is made, so a listener
    // that removes itself is still logged.
    struct Ordered : ZPropertyInputBoxListener
    {
        Ordered(juce::StringArray& log, juce::String name) : heard(log), id(std::move(name)) {}
        void ZpropertyDataChangedHandler(int, juce::var& value) override
        {
            heard.add(id + "=" + value.toString());
            if (onCall)
                onCall();
        }
        juce::StringArray& heard;
        juce::String id;
        std::function<void()> onCall;
    };
    BoxWindow w;
    ZBaseActionButton button;
    w.place(button);
    button.ZsetValue("Run");
    EXPECT_EQ(button.button.getButtonText(), "Run");
    juce::StringArray heard;
    Ordered a(heard, "a"), b(heard, "b"), c(heard, "c");
    button.ZaddListener(&a);
    button.ZaddListener(&b);
    // Adding it twice must not make it heard twice.
    button.ZaddListener(&b); // once only
    button.ZaddListener(nullptr);
    button.ZaddListener(&c);
    // c leaves and takes b with it while it is told: a is still told, nobody twice.
    c.onCall = [&]
    {
        // The recorder was added first by place(), then a, b and c, so the round goes c, b, a,
        // recorder. Removing c and b in the middle shifts the list, and neither a nor the recorder
        // may be skipped because of it.
        button.ZremoveListener(&c);
        button.ZremoveListener(&b);
    };
    w.user.ZclickCentre(button.button);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return heard.size() >= 2; }));
    ztest::pumpMessages();
    EXPECT_EQ(heard, juce::StringArray({"c=Run", "a=Run"}));
    // Every click reports the caption again.
    w.user.ZclickCentre(button.button);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return heard.size() >= 3 && w.reports.values.size() >= 2; }));
    ztest::pumpMessages();
    // Only a and the recorder are left for the second click, so the log grows from 2 to 3 and the
    // recorder from 1 to 2.
    EXPECT_EQ(heard.size(), 3);
    EXPECT_EQ(w.reports.values.size(), 2);
}
