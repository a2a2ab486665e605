// The Lua driver form in a real window, driven by injected clicks and keys: text boxes that write
// into the driver on Return and focus loss, refused duplicate names and descriptions, counts
// and the Dante flag, parameter rows, design and testing modes, and the size rule.
#include "../harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "ZScriptedPrompter.h"

#include "definitions/generic/ZGenericParameterIDDescription.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZWindowPrompter.h"
#include "gui/lists/ZLuaDriverEditor.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "texts/ZLabelText.h"

#include <gtest/gtest.h>

namespace
{
using Form = ZLuaDriverEditor;

// Goes through the object factory and hands over ownership. The result is null when the factory
// gives no Lua driver, so callers assert the pointer before they use the definition behind it.
std::unique_ptr<ZLuaDriverContainer> makeDriver(int parameters)
{
    std::unique_ptr<ZLuaDriverContainer> driver(
        dynamic_cast<ZLuaDriverContainer*>(ZBaseObject::ZcreateObject(ZLuaDriverContainer::C_objectID, nullptr, nullptr)));
    if (driver == nullptr)
        return driver;
    auto& d = driver->driverDefinition;
    d.definitionID = 4500123;
    d.name = "Zone Mixer";
    d.description = "Mixer of zones";
    // The two fields start out equal, as the form leaves them: it writes the manufacturer box into
    // both.
    d.manufacturer = d.category1 = "Acme";
    d.category2 = "Mixer";
    d.luaDriverVersion = "1.0.0";
    d.author = "Ann";
    d.creationDate = "2026-01-02 03:04:05";
    for (int i = 0; i < parameters; ++i)
    {
        auto p = std::make_unique<ZGenericParameterIDDescription>();
        // IDs equal the position in the list, counted from 0, the numbering the form restores
        // after a delete. Three parameters give P0, P1 and P2 with the defaults 0, 1 and 2, and
        // type code 10 is the second item of a row's type box.
        p->ID = i;
        p->PARAM_ID_D_TYPE = 10;
        p->NAME = "P" + juce::String(i);
        p->DEFAULT = juce::String(i);
        d.deviceParameters.push_back(std::move(p));
    }
    // Cleared last, so a test that finds the flag set knows that something after this point set
    // it.
    driver->modified = false;
    return driver;
}

// A box's list is a modal popup while it is open.
bool menuOpen()
{
    return juce::Component::getCurrentlyModalComponent() != nullptr;
}

// The form of a driver with some parameters, filling the canvas slot (750 x 800).
struct FormWindow
{
    // The driver is made in the initialiser list because the form needs it. The body runs once all
    // members exist, so the prompter is already there when the form is built.
    explicit FormWindow(int parameters = 0) : driver(makeDriver(parameters))
    {
        // Puts the pointer in the same place for each form, wherever the previous test's clicks
        // left it.
        juce::Desktop::setMousePosition({1, 1});
        form = std::make_unique<Form>(driver.get());
        window.ZsetSlot(window.canvas, *form);
        ztest::ZpumpFor(30);
    }

    ZLuaDeviceDriverDefinition& def() { return driver->driverDefinition; }

    // Brings the box into editing with its whole text selected, so that the next key replaces it.
    // A failed assertion here leaves this helper but not the calling test, which then goes on to
    // its own checks.
    void focus(juce::TextEditor& box)
    {
        user.ZclickCentre(box);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return box.hasKeyboardFocus(true); }));
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        ztest::ZpumpFor(20);
    }
    void key(int code)
    {
        user.ZkeyPress(juce::KeyPress(code));
        ztest::ZpumpFor(50);
        ztest::pumpMessages(); // what the box posted (Return, Escape) is delivered
    }
    // A click on the form's background, left of every box: the box being edited loses the focus.
    void clickAway()
    {
        user.Zclick(*form, {4, 280});
        ztest::ZpumpFor(50);
        ztest::pumpMessages(); // the box's focus loss is delivered
    }
    // Replaces the box's text by typing and confirms with Return or by leaving the box.
    void enter(juce::TextEditor& box, const juce::String& text, bool byReturn)
    {
        // The selected text is deleted before typing, which matters when the new text is empty:
        // typing nothing would otherwise leave the old text in place, as in the author case below.
        focus(box);
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::deleteKey));
        user.Ztype(text);
        ztest::ZpumpFor(20);
        if (byReturn)
            key(juce::KeyPress::returnKey);
        else
            clickAway();
    }
    // Opens the box's list with a click and walks from the shown item to the one at index.
    void pick(juce::ComboBox& box, int index)
    {
        // An empty box reports index -1, which is counted as 0. From item 1 to item 3 the walk is
        // two presses of Down, from item 1 to item 0 one press of Up, and for the item already
        // shown Return alone confirms it.
        const int from = juce::jmax(0, box.getSelectedItemIndex());
        user.ZclickCentre(box);
        ASSERT_TRUE(ztest::ZpumpUntil([] { return menuOpen(); }));
        const int steps = index - from;
        // While the list is open it is the modal component, so the keys are sent there and not to
        // the form's window.
        for (int i = 0; i < std::abs(steps); ++i)
            ASSERT_TRUE(ztest::ZTestWindow::ZkeyPressToModal(
                juce::KeyPress(steps > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey)));
        ASSERT_TRUE(ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey)));
        ASSERT_TRUE(ztest::ZpumpUntil([] { return !menuOpen(); }));
        ztest::ZpumpFor(50);
        ztest::pumpMessages(); // the choice is delivered
    }

    // Members are destroyed in reverse order, and that order matters: the form goes before the
    // driver it points to and before the window whose slot shows it.
    ztest::ZTestWindow window{1200, 800};
    std::unique_ptr<ZLuaDriverContainer> driver;
    std::unique_ptr<Form> form;
    ztest::ZUser user;
    ztest::ZScriptedPrompter prompter;
};

// Answers every question window with the button, counting them.
struct AnswerEvery : juce::Timer
{
    // Works from a timer because the test itself is busy pumping messages while a question is
    // open. Every 20 ms the current modal window is looked at and, if it is a new alert, answered.
    explicit AnswerEvery(juce::String b) : button(std::move(b)) { startTimer(20); }
    ~AnswerEvery() override { stopTimer(); }
    void timerCallback() override
    {
        auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        // A window that is not on screen yet is left for a later tick. One already answered is
        // skipped, as it may stay modal for a few ticks while it closes and would be counted
        // twice.
        if (alert == nullptr || !alert->isShowing() || alert == last.getComponent())
            return;
        last = alert;
        ++count;
        user.zclickAlert(*alert, button, {}, {});
    }
    juce::String button;
    // Becomes null when the answered window is deleted, so a later window that happens to get the
    // same address still counts as a new one.
    juce::Component::SafePointer<juce::AlertWindow> last;
    ztest::ZUser user;
    int count = 0;
};

// Names held in a driver registry for the scope of a test.
struct Registered
{
    // The registries are static and outlive a test. Names added here are released by the
    // destructor, or a later test typing the same name would be asked about a duplicate.
    Registered(ZUniqueName& r, juce::StringArray n) : registry(r), names(std::move(n))
    {
        for (const auto& name : names)
            registry.ZaddName(name);
    }
    ~Registered()
    {
        for (const auto& name : names)
            registry.ZreleaseName(name);
    }
    ZUniqueName& registry;
    juce::StringArray names;
};
} // namespace

TEST(ZLuaDriverEditorTest, TextBoxesWriteIntoTheDriverOnReturnOrFocusLoss)
{
    FormWindow w;
    ASSERT_NE(w.driver, nullptr);
    struct Case
    {
        Form::TextBox box;
        const char* typed;
        bool byReturn;
        std::function<juce::String(ZLuaDeviceDriverDefinition&)> stored;
    };
    // One form serves all cases in turn, so each starts from what the earlier ones stored. Return
    // and focus loss alternate to cover both ways of confirming, and the manufacturer is typed
    // twice to read both of its fields.
    const Case cases[] = {
        {Form::nameBox, "Hall Mixer", true, [](auto& d) { return d.name; }},
        {Form::descriptionBox, "Mixes the hall", false, [](auto& d) { return d.description; }},
        {Form::manufacturerBox, "Zenith", true, [](auto& d) { return d.manufacturer; }},
        {Form::manufacturerBox, "Zenith", true, [](auto& d) { return d.category1; }},
        {Form::versionBox, "2.1.0", false, [](auto& d) { return d.luaDriverVersion; }},
        {Form::deviceTypeBox, "Matrix", true, [](auto& d) { return d.category2; }},
        {Form::authorBox, "", false, [](auto& d) { return d.author; }},
    };
    for (const auto& c : cases)
    {
        // Reset for each case, so the flag tells of this box alone.
        w.driver->modified = false;
        auto& box = w.form->ZgetTextBox(c.box);
        w.enter(box, c.typed, c.byReturn);
        EXPECT_EQ(c.stored(w.def()), c.typed) << c.typed;
        EXPECT_EQ(box.getText(), c.typed);
        // The manufacturer's second case types the same text again: nothing changes.
        const bool again = c.box == Form::manufacturerBox && &c != &cases[2];
        EXPECT_EQ(w.driver->modified, !again) << c.typed;
    }

    // Leaving the name box unchanged stores and asks nothing.
    w.driver->modified = false;
    // Focusing selects the text but types nothing, so the box is left holding the name stored by
    // the first case.
    w.focus(w.form->ZgetTextBox(Form::nameBox));
    w.clickAway();
    EXPECT_FALSE(w.driver->modified);
    EXPECT_EQ(w.def().name, "Hall Mixer");
    // The prompter keeps every question since the window was made, so this also proves that the
    // changes in the table asked nothing.
    EXPECT_TRUE(w.prompter.seen.empty());
}

TEST(ZLuaDriverEditorTest, EscapeReloadsEveryBoxFromTheDriver)
{
    FormWindow w;
    ASSERT_NE(w.driver, nullptr);
    // Changed behind the form's back, so the author box still shows the old name until something
    // reloads it. Escape is pressed in the name box; the author box following shows that the
    // reload covers more than the box being edited.
    w.def().author = "Changed elsewhere";
    auto& name = w.form->ZgetTextBox(Form::nameBox);
    w.focus(name);
    w.user.Ztype("Unsaved");
    ztest::ZpumpFor(20);
    w.key(juce::KeyPress::escapeKey);
    EXPECT_EQ(name.getText(), "Zone Mixer");
    EXPECT_EQ(w.form->ZgetTextBox(Form::authorBox).getText(), "Changed elsewhere");
    // Leaving the box is what normally stores its text. After Escape it holds the driver's own
    // name again, so nothing is written and the driver stays unmodified.
    w.clickAway();
    EXPECT_EQ(w.def().name, "Zone Mixer");
    EXPECT_FALSE(w.driver->modified);
}

TEST(ZLuaDriverEditorTest, DuplicateNamesAndDescriptionsAreRefusedOrReplacedBySuggestion)
{
    Registered names(ZLuaDeviceDriverDefinition::C_nameChecker, {"Hall Mixer"});
    Registered descriptions(ZLuaDeviceDriverDefinition::C_descriptionChecker, {"Hall desk"});
    struct Case
    {
        Form::TextBox box;
        const char* typed;
        bool yes;
        const char* expected; // stored and shown afterwards
        const char* question;
    };
    // The comparison ignores case, while the suggestion keeps the typed letters and adds a number:
    // "hall mixer" against the registered "Hall Mixer" gives "hall mixer-1". Answering No puts the
    // old value back in the box.
    const Case cases[] = {
        {Form::nameBox, "hall mixer", true, "hall mixer-1", "Detected duplicated Lua Device name."},
        {Form::nameBox, "HALL MIXER", false, "Zone Mixer", "Detected duplicated Lua Device name."},
        {Form::descriptionBox, "Hall desk", true, "Hall desk-1", "Detected duplicated Lua Device description."},
        {Form::descriptionBox, "hall DESK", false, "Mixer of zones", "Detected duplicated Lua Device description."},
    };
    for (const auto& c : cases)
    {
        // A new form for each case, so the stored value and the list of questions start afresh.
        FormWindow w;
        ASSERT_NE(w.driver, nullptr);
        // Must be set before the text is entered, since the question comes up while the entry is
        // being confirmed. Button 0 answers Yes and button 1 No.
        w.prompter.Zexpect(ZPromptKind::yesNo, c.yes ? 0 : 1, c.question);
        auto& box = w.form->ZgetTextBox(c.box);
        w.enter(box, c.typed, true);
        ASSERT_EQ(w.prompter.seen.size(), 1u) << c.typed;
        // The offered name is checked only for Yes. For No the expected value is the old name,
        // which the question does not offer.
        EXPECT_TRUE(w.prompter.seen[0].text.endsWith(juce::String("\n\n    - ") + c.expected) || !c.yes)
            << w.prompter.seen[0].text;
        const auto& stored = c.box == Form::nameBox ? w.def().name : w.def().description;
        EXPECT_EQ(stored, c.expected) << c.typed;
        EXPECT_EQ(box.getText(), c.expected) << c.typed;
        EXPECT_EQ(w.driver->modified, c.yes) << c.typed;
        w.clickAway(); // leaving the box asks nothing more
        EXPECT_EQ(w.prompter.seen.size(), 1u) << c.typed;
    }
}

TEST(ZLuaDriverEditorTest, TheQuestionWindowTakingTheFocusAsksOnlyOnce)
{
    Registered names(ZLuaDeviceDriverDefinition::C_nameChecker, {"Hall Mixer"});
    FormWindow w;
    ASSERT_NE(w.driver, nullptr);
    ZWindowPrompter windows;
    // Real windows replace the scripted prompter here, because only a real question takes the
    // keyboard focus away from the box. That focus loss arrives while the accept begun by Return
    // is still waiting for its answer.
    ZPrompter* previous = ZMessageBox::ZsetPrompter(&windows);
    AnswerEvery answers(ZLabelText::ZgetLabelText(ZLABEL_YES));
    w.enter(w.form->ZgetTextBox(Form::nameBox), "Hall Mixer", true);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return answers.count > 0; }));
    // Waits on after the first answer so that a second question would have time to appear: 300 ms
    // is about fifteen ticks of the 20 ms timer.
    ztest::ZpumpFor(300);
    ztest::pumpMessages();
    // The local prompter is destroyed before the form window, so the previous one has to be back
    // in place by then.
    ZMessageBox::ZsetPrompter(previous);
    EXPECT_EQ(answers.count, 1) << "the focus taken by the question started a second accept";
    EXPECT_EQ(w.def().name, "Hall Mixer-1");
    EXPECT_EQ(w.form->ZgetTextBox(Form::nameBox).getText(), "Hall Mixer-1");
}

TEST(ZLuaDriverEditorTest, CountBoxesSetTheCountsAndTheDanteFlag)
{
    FormWindow w;
    ASSERT_NE(w.driver, nullptr);
    struct Case
    {
        Form::CountBox box;
        int pick;
        bool modified;
        bool dante;
    };
    // The flag is on while either Dante count is above zero. Inputs 2 turn it on, outputs 3 keep
    // it, inputs 0 leave it on because of the 3 outputs, and only outputs 0 turn it off. Picking 3
    // again in between changes nothing and leaves the driver unmodified.
    const Case cases[] = {
        {Form::inputCount, 5, true, false},       {Form::outputCount, 31, true, false},
        {Form::danteInputCount, 2, true, true},   {Form::danteOutputCount, 3, true, true},
        {Form::danteInputCount, 0, true, true},   {Form::danteOutputCount, 3, false, true},
        {Form::danteOutputCount, 0, true, false},
    };
    auto stored = [&](Form::CountBox b)
    {
        const auto& d = w.def();
        // The enumerator serves as the index, so this list has to keep the order of the count
        // boxes: input, output, Dante input, Dante output.
        const juce::uint16 counts[] = {d.numIn, d.numOut, d.numNetIn, d.numNetOut};
        return (int) counts[b];
    };
    for (const auto& c : cases)
    {
        w.driver->modified = false;
        // The list starts at 0, so an item's index is also the count it stands for.
        w.pick(w.form->ZgetCountBox(c.box), c.pick);
        EXPECT_EQ(stored(c.box), c.pick) << c.box << " " << c.pick;
        EXPECT_EQ(w.form->ZgetCountBox(c.box).getText(), juce::String(c.pick));
        EXPECT_EQ(w.driver->modified, c.modified) << c.box << " " << c.pick;
        EXPECT_EQ(w.def().dante, c.dante) << c.box << " " << c.pick;
    }

    // A stored count beyond the list shows nothing and stays until the user picks.
    w.def().numOut = 40;
    // Reloading must not write back: the box held 31 and goes empty, while the driver keeps its
    // 40.
    w.form->ZupdateUIWithContainer();
    EXPECT_EQ(w.form->ZgetCountBox(Form::outputCount).getText(), "");
    EXPECT_EQ(w.def().numOut, 40);
}

TEST(ZLuaDriverEditorTest, ParameterRowsAreAddedDeletedAndEdited)
{
    FormWindow w(3);
    ASSERT_NE(w.driver, nullptr);
    // Refers to the list itself and not to an element, so it stays valid while rows are added and
    // deleted.
    auto& params = w.def().deviceParameters;
    ASSERT_EQ(w.form->ZgetRowCount(), 3);

    // Add: row 4, a string parameter with ID 3.
    w.user.ZclickCentre(w.form->ZgetAddButton());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return params.size() == 4u; }));
    EXPECT_EQ(params[3]->ID, 3);
    EXPECT_EQ(params[3]->PARAM_ID_D_TYPE, 12);
    EXPECT_EQ(params[3]->NAME, "New Parameter");
    EXPECT_EQ(params[3]->DEFAULT, "Default");
    ASSERT_EQ(w.form->ZgetRowCount(), 4);
    EXPECT_EQ(w.form->ZgetRowNumberLabel(3)->getText(), "4");
    EXPECT_EQ(w.form->ZgetRowTypeBox(3)->getText(), "String");
    // The form takes the document size (no view reported yet: 600 x 800), so its margin is 10.
    EXPECT_EQ(w.form->getBounds(), juce::Rectangle<int>(0, 0, 600, 800));
    // Rows start at y 460 and are 25 apart, so the fourth one, index 3, lies at 460 + 3 * 25 =
    // 535.
    EXPECT_EQ(w.form->ZgetRowNameBox(3)->getBounds(), juce::Rectangle<int>(10 + 50, 460 + 75, 150, 20));
    EXPECT_TRUE(w.driver->modified);

    // Delete the first: the rest move up and are numbered from 0 again.
    w.user.ZclickCentre(*w.form->ZgetRowDeleteButton(0));
    // Waits for the list and the rows together, since the checks below read both and compare them
    // by index.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return params.size() == 3u && w.form->ZgetRowCount() == 3; }));
    ASSERT_EQ(params.size(), 3u);
    ASSERT_EQ(w.form->ZgetRowCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(params[(size_t) i]->ID, i);
        EXPECT_EQ(w.form->ZgetRowNumberLabel(i)->getText(), juce::String(i + 1));
        EXPECT_EQ(w.form->ZgetRowNameBox(i)->getText(), params[(size_t) i]->NAME);
    }
    EXPECT_EQ(params[0]->NAME, "P1");

    // Name and default boxes write their parameter; a name another row has is taken as it is.
    w.driver->modified = false;
    // This row held P2 and now gets the name of the row above. Unlike the driver's own name,
    // parameter names are not checked for duplicates, hence no question.
    w.enter(*w.form->ZgetRowNameBox(1), "P1", true);
    w.enter(*w.form->ZgetRowDefaultBox(2), "on", false);
    EXPECT_EQ(params[1]->NAME, "P1");
    EXPECT_EQ(params[2]->DEFAULT, "on");
    EXPECT_TRUE(w.driver->modified);
    EXPECT_TRUE(w.prompter.seen.empty());

    // The type box stores the code of the picked type.
    struct TypeCase
    {
        int index, code;
    };
    // The codes do not follow the order of the list: items 0 to 3 store 1, 10, 11 and 12. The row
    // starts at code 10, item 1, and the picks go to items 0, 2, 1 and 3, so each one is a real
    // change and the list is walked both up and down.
    for (const auto& t : {TypeCase{0, 1}, TypeCase{2, 11}, TypeCase{1, 10}, TypeCase{3, 12}})
    {
        w.driver->modified = false;
        w.pick(*w.form->ZgetRowTypeBox(0), t.index);
        EXPECT_EQ(params[0]->PARAM_ID_D_TYPE, t.code);
        EXPECT_TRUE(w.driver->modified);
    }
    // An unknown stored type shows nothing.
    params[1]->PARAM_ID_D_TYPE = 5;
    // Code 5 is none of the four the box offers. The reload leaves the box empty and the stored
    // code as it was, so a type the form does not know survives being shown.
    w.form->ZupdateUIWithContainer();
    EXPECT_EQ(w.form->ZgetRowTypeBox(1)->getText(), "");
    EXPECT_EQ(params[1]->PARAM_ID_D_TYPE, 5);
}

TEST(ZLuaDriverEditorTest, TestingModeDisablesEveryInputAndDesignModeRestoresIt)
{
    FormWindow w(1);
    ASSERT_NE(w.driver, nullptr);
    // Collected anew on each call, so the row pointers belong to the rows present at that moment.
    // Row 0 must exist, which is why the form is opened with one parameter.
    auto inputs = [&]
    {
        juce::Array<juce::Component*> all;
        for (int b = 0; b < Form::textBoxCount; ++b)
            all.add(&w.form->ZgetTextBox((Form::TextBox) b));
        for (int b = 0; b < Form::countBoxCount; ++b)
            all.add(&w.form->ZgetCountBox((Form::CountBox) b));
        all.addArray(juce::Array<juce::Component*>{&w.form->ZgetAddButton(), w.form->ZgetRowNameBox(0),
                                                   w.form->ZgetRowDefaultBox(0), w.form->ZgetRowTypeBox(0),
                                                   w.form->ZgetRowDeleteButton(0)});
        return all;
    };
    struct Case
    {
        ZorvanGUIOperatingMode mode;
        bool enabled;
        juce::Colour field;
    };
    // Testing mode comes first, so the second pass proves that design mode undoes it rather than
    // that the form merely started enabled.
    for (const auto& c : {Case{Z_GUI_CONTROL_MODE, false, ZGUIConstant::C_fieldDisabledColour},
                          Case{Z_GUI_EDIT_MODE, true, juce::Colours::white}})
    {
        w.form->ZsetGUIContainerMode(c.mode);
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
        for (auto* input : inputs())
            EXPECT_EQ(input->isEnabled(), c.enabled) << input->getBounds().toString();
        auto& box = w.form->ZgetTextBox(Form::nameBox);
        // Taken 6 pixels inside the right edge, where the short name at the left does not reach,
        // so the colour is that of the field and not of a letter.
        ztest::ZexpectPixel(ztest::ZTestWindow::Zsnapshot(*w.form), {box.getRight() - 6, box.getBounds().getCentreY()},
                            c.field, 8, "Lua form name box, mode " + juce::String((int) c.mode));

        // A click on Add Parameter adds a row only while designing.
        const size_t before = w.def().deviceParameters.size();
        w.user.ZclickCentre(w.form->ZgetAddButton());
        if (c.enabled)
        {
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return w.def().deviceParameters.size() == before + 1; }));
        }
        // In testing mode there is no event to wait for, so time is simply allowed to pass. In
        // design mode the same pause would let an unwanted second row show up.
        ztest::ZpumpFor(30);
        ztest::pumpMessages();
        EXPECT_EQ(w.def().deviceParameters.size(), before + (c.enabled ? 1 : 0));
    }
}

TEST(ZLuaDriverEditorTest, DocumentSizeHoldsEveryRowAndTheMarginCentresTheForm)
{
    struct SizeCase
    {
        int viewWidth, viewHeight, rows, width, height;
    };
    // The width is the view's but at least 600. The height is the largest of 800, the view's
    // height and 460 + 25 * rows: 13 rows need 785 and get 800, 14 need 810, and 40 need 1460,
    // more than a view of 1300.
    for (const auto& c : {SizeCase{700, 600, 30, 700, 1210}, SizeCase{700, 600, 13, 700, 800},
                          SizeCase{700, 600, 14, 700, 810}, SizeCase{500, 900, 0, 600, 900},
                          SizeCase{900, 1300, 40, 900, 1460}})
        EXPECT_EQ(Form::ZdocumentSize(c.viewWidth, c.viewHeight, c.rows), juce::Point<int>(c.width, c.height))
            << c.viewWidth << "x" << c.viewHeight << " " << c.rows;

    // The thirteenth row still fits 800; adding the fourteenth grows the document and the form.
    FormWindow w(12);
    ASSERT_NE(w.driver, nullptr);
    // Tells the form its view as a hosting panel would; without it the form would take the default
    // of 600 x 800 on the first added row.
    w.form->ZsetViewSize(700, 600);
    ztest::ZpumpFor(20);
    for (int expected : {800, 810})
    {
        w.user.ZclickCentre(w.form->ZgetAddButton());
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return w.form->ZgetDocumentSize() == juce::Point<int>(700, expected); }));
        EXPECT_EQ(w.form->ZgetDocumentSize(), juce::Point<int>(700, expected));
        // The driver's container carries the height too, so it has to follow the document when a
        // row makes it grow.
        EXPECT_EQ(w.driver->ZBaseContainer::height, expected);
        EXPECT_EQ(w.form->getBounds(), juce::Rectangle<int>(0, 0, 700, expected));
    }

    // The value column starts 205 right of the margin.
    struct MarginCase
    {
        int width, valueX;
    };
    // Above 600 the margin is half of the spare width, otherwise it is 10. So 800 gives 100 + 205
    // = 305, 620 gives 10 + 205 = 215, and 601 gives 0 + 205, as half of 1 rounds down; 600 and
    // 400 both use the fixed 10.
    for (const auto& c : {MarginCase{800, 305}, MarginCase{600, 215}, MarginCase{601, 205}, MarginCase{620, 215},
                          MarginCase{400, 215}})
    {
        w.form->setSize(c.width, 800);
        EXPECT_EQ(w.form->ZgetTextBox(Form::nameBox).getX(), c.valueX) << c.width;
        // Removes the 205 again to get the margin and adds the button's own offset: at width 800
        // that is 305 - 205 + 530 = 630. Rows and fields thus move together.
        EXPECT_EQ(w.form->ZgetRowDeleteButton(0)->getX(), c.valueX - 205 + 530) << c.width;
    }
}

TEST(ZLuaDriverEditorTest, NoParameterTextShowsOnlyWithoutRows)
{
    FormWindow w;
    ASSERT_NE(w.driver, nullptr);
    ASSERT_NE(ztest::ZUser::ZfindText("Lua Device Driver Editor"), nullptr);
    ASSERT_NE(ztest::ZUser::ZfindText("Device Name:"), nullptr);
    ASSERT_NE(ztest::ZUser::ZfindText("# Of Dante Output"), nullptr);
    // The strip where the first row would be. The form opens 750 wide, so its margin is 75 and the
    // content 600 wide.
    const auto band = juce::Rectangle<int>(75, 460, 600, 20);
    // Takes a new snapshot on each call, so polling it sees the form as it is painted at that
    // time.
    auto reds = [&]
    {
        return ztest::ZcountPixels(ztest::ZTestWindow::Zsnapshot(*w.form), band,
                                   [](juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 80 && c.getBlue() < 80; });
    };
    EXPECT_GT(reds(), 20);
    w.user.ZclickCentre(w.form->ZgetAddButton());
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return reds() == 0; }));
    w.user.ZclickCentre(*w.form->ZgetRowDeleteButton(0));
    // By now the form has taken its document size of 600 x 800 and the margin is 10, so the text
    // has moved left, but enough of it still lies in the strip to be counted.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return w.form->ZgetRowCount() == 0 && reds() > 20; }));
    EXPECT_EQ(w.form->ZgetRowCount(), 0);
    EXPECT_GT(reds(), 20);
}

TEST(ZLuaDriverEditorTest, TheDriverDocumentMakesTheFormFirstAndStrayEventsAreIgnored)
{
    auto driver = makeDriver(2);
    ASSERT_NE(driver, nullptr);
    // Passed by reference and changed by the call: the driver asks for several pages although a
    // single editor was requested.
    ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_EDITOR;
    juce::Array<ZBaseObject*> made;
    ASSERT_TRUE(driver->ZcreateObjectEditor(nullptr, type, made));
    juce::OwnedArray<ZBaseObject> editors;
    // The call hands back bare pointers, so the owning array takes them over and deletes the
    // editors.
    editors.addArray(made);
    EXPECT_EQ(type, ZORVAN_EDITING_PANEL_MULTI_PAGE);
    ASSERT_FALSE(editors.isEmpty());
    auto* form = dynamic_cast<Form*>(editors[0]);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ZgetTextBox(Form::nameBox).getText(), "Zone Mixer");
    EXPECT_EQ(form->ZgetRowCount(), 2);
    for (int i = 1; i < editors.size(); ++i)
        EXPECT_EQ(dynamic_cast<Form*>(editors[i]), nullptr);
    // The editors point to the driver and are deleted while it still exists; the form made below
    // is reset for the same reason.
    editors.clear();

    std::unique_ptr<ZBaseObject> direct(
        ZBaseObject::ZcreateObject(ZLuaDriverContainer::C_driverEditorObjectID, nullptr, driver.get()));
    EXPECT_NE(dynamic_cast<Form*>(direct.get()), nullptr);
    direct.reset();

    // Without a driver document the form shows empty boxes and takes no input.
    ztest::ZTestWindow window{1200, 800};
    Form none(nullptr);
    window.ZsetSlot(window.canvas, none);
    ztest::ZpumpFor(30);
    ztest::ZUser user;
    // With no driver there is no list to add to, so the click must pass without a new row and
    // without a crash.
    user.ZclickCentre(none.ZgetAddButton());
    ztest::ZpumpFor(30);
    ztest::pumpMessages();
    EXPECT_EQ(none.ZgetRowCount(), 0);
    EXPECT_EQ(none.ZgetTextBox(Form::nameBox).getText(), "");
}
