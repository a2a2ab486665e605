// The inspector's fixed option lists: filled at start-up, handed once to the choice boxes of
// their properties, shown and chosen by keys in a real window, labels in the chosen language.
#include "../harness/ZGuiHarness.h"

#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "model/controls/ZControlTestSupport.h"
#include "objects/ZUndoableContainer.h"
#include "gui/inspector/ZPropertyTable.h"
#include "texts/ZLabelText.h"
#include "texts/ZTextTable.h"

#include <gtest/gtest.h>

namespace
{
// Collects the reports of all the cases in one run without being emptied, so the test compares its
// size with the count taken before each choice.
struct Reports : ZPropertyInputBoxListener
{
    void ZpropertyDataChangedHandler(int propertyID, juce::var& value) override
    {
        ids.add(propertyID);
        values.add(value);
    }
    juce::Array<int> ids;
    juce::Array<juce::var> values;
};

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

// One fixed list and one choice from it. The two ends and the count pin down the list; shown,
// downs and reported describe the walk through the open menu.
struct ListCase
{
    int property;
    int count;
    const char* firstText;
    int firstID;
    const char* lastText;
    int lastID;
    // Holds a number for a number box and a text for a string box, matching what each kind is set
    // to and reports.
    juce::var shown;       // the value the box is given
    const char* shownText; // what it then shows
    int downs;             // arrow keys from there (negative: up)
    juce::var reported;    // what choosing that option reports
};
} // namespace

TEST(ZPropertyOptionListsTest, EveryListIsShownAndReportsItsValue)
{
    // Labels are looked up in the current language, so the cases hold in any of them. The cases
    // keep raw pointers into these strings, which therefore have to live as long as the array.
    const juce::String disable = ZLabelText::ZgetLabelText(269), master = ZLabelText::ZgetLabelText(721);
    const juce::String toggle = ZLabelText::ZgetLabelText(781), action = ZLabelText::ZgetLabelText(780);
    // IDs do not follow from positions. Property 97 numbers "None" as 1 and "64" as 65, so eight
    // steps down from "None" report 9. Property 175 uses milliseconds: 600000 is 10 minutes, and
    // the next option is 1200000. Property 178 even ends on ID 5 while another of its options has
    // 6.
    const ListCase cases[] = {
        {22, 13, "7", 7, "72", 72, 12, "12", 1, 14},
        {75, 5, "8", 8, "32", 32, 8, "8", 4, 32},
        {85, 2, "Text Label Button", 1, "Image Button", 2, 1, "Text Label Button", 1, 2},
        {86, 12, "Vertical Slider", 2, "Radio Button", 12, 1, "Round Dial", 1, 11},
        {87, 4, "Vertical Meter", 1, "Horizontal Peak Meter", 4, 2, "Horizontal Meter", 1, 3},
        {88, 13, "Push/Action Button", 1, "Custom Momentary ON/OFF Button", 13, 7, "Image Push/Action Button", 1, 9},
        {89, 16, "Horizontal line", 1, "Downward with arrows", 16, 8, "Vertical with arrows", 1, 9},
        {71, 10, "1", 1, "10", 10, 3, "3", 1, 4},
        {97, 65, "None", 1, "64", 65, 1, "None", 8, 9},
        {107, 129, "None", 1, "128", 129, 129, "128", -1, 128},
        {96, 9, "None", 1, "8", 9, 2, "1", 1, 3},
        {141, 2, "TCP/IP", 1, "UDP/IP", 2, 1, "TCP/IP", 1, 2},
        {180, 10, "128 Taps", 1, "4096 Taps", 10, 7, "1024 Taps", 1, 8},
        {178, 6, "None", 1, "Selection List", 5, 6, "Momentary ON/OFF Button", 1, 3},
        {175, 12, "No timeout", -1, "24 hours", 86400000, 600000, "10 mins", 1, 1200000},
        {179, 6, "Default", 99, "Never", -1, 12, "12 hours", 1, -1},
        {144, 4, "None", 1, "3", 4, 1, "None", 2, 3},
        {165, 2, disable.toRawUTF8(), 1, master.toRawUTF8(), 2, disable, disable.toRawUTF8(), 1, master},
        {28, 2, toggle.toRawUTF8(), 1, action.toRawUTF8(), 2, action, action.toRawUTF8(), -1, toggle},
        {212, 8, "Red", 1, "Green", 8, "Blue", "Blue", 3, "Green"},
    };

    ztest::ZTestWindow window(900, 600);
    ZObjectPropertyDisplay inspector;
    window.ZsetSlot(window.inspector, inspector);
    juce::Desktop::setMousePosition({1, 1});
    ztest::ZUser user;
    Reports reports;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.property);
        const juce::StringArray* names = nullptr;
        const juce::Array<int>* ids = nullptr;
        // The result tells whether the property has a fixed list; the two pointers are set by the
        // call and are read only after it has succeeded.
        ASSERT_TRUE(ZObjectPropertyDisplay::ZgetOptionList(c.property, names, ids));
        ASSERT_EQ(names->size(), c.count);
        ASSERT_EQ(ids->size(), c.count);
        EXPECT_EQ((*names)[0], juce::String::fromUTF8(c.firstText));
        EXPECT_EQ((*ids)[0], c.firstID);
        EXPECT_EQ(names->strings.getLast(), juce::String::fromUTF8(c.lastText));
        EXPECT_EQ(ids->getLast(), c.lastID);

        // The common base type fits number and string boxes alike; which of the two it is gets
        // decided when the value is set.
        auto* box = dynamic_cast<ZBaseComboBox*>(inspector.ZgetBox(c.property));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->optionNames, *names) << "the box carries the list";
        // Only this listener hears the choice (the inspector has nothing selected).
        box->ZremoveListener(&inspector);
        box->ZaddListener(&reports);
        // No selection is loaded that would lay out the inspector, so the test enables, shows and
        // places the box itself.
        box->ZsetEnable(true);
        box->ZsetVisible(true);
        box->ZsetSizeAndPosition(20, 20, 200, 18);
        if (auto* number = dynamic_cast<ZNumberComboBox*>(box))
            number->ZsetValue((int) c.shown);
        else
            dynamic_cast<ZStringComboBox*>(box)->ZsetValue(c.shown.toString());
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return box->comboBox.getText() == juce::String::fromUTF8(c.shownText); }));
        EXPECT_EQ(box->comboBox.getText(), juce::String::fromUTF8(c.shownText));

        const int before = reports.values.size();
        user.ZclickCentre(box->comboBox);
        ASSERT_TRUE(ztest::ZpumpUntil([] { return openMenus() == 1; }));
        // The sign gives the direction. Property 107 starts on its last option, "128" with ID 129,
        // so its one step goes up and reports 128.
        for (int i = 0; i < std::abs(c.downs); ++i)
            ztest::ZTestWindow::ZkeyPressToModal(
                juce::KeyPress(c.downs > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey));
        ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return reports.values.size() == before + 1; }));
        EXPECT_EQ(reports.ids.getLast(), c.property);
        EXPECT_EQ(reports.values.getLast(), c.reported);
        // A juce::var holding a number can equal one holding the same digits as text, so the type
        // is checked separately.
        EXPECT_EQ(reports.values.getLast().isString(), dynamic_cast<ZStringComboBox*>(box) != nullptr);
        // All boxes are placed at the same spot, so this one is hidden before the next is clicked.
        box->ZsetVisible(false);
    }
}

TEST(ZPropertyOptionListsTest, FixedListsAreWiredOnceAndKeepTheirLengths)
{
    // Filled at start-up, before any inspector.
    EXPECT_EQ(ZObjectPropertyDisplay::C_fontSizeString.size(), 13);
    {
        ZObjectPropertyDisplay first;
        // The lists are shared by all inspectors. A second one must find them as they are; if each
        // inspector appended its options, the lengths checked at the end would grow.
        ZObjectPropertyDisplay second;
        auto* channels = dynamic_cast<ZNumberComboBox*>(second.ZgetBox(188));
        ASSERT_NE(channels, nullptr);
        EXPECT_EQ(channels->optionIDs, ZObjectPropertyDisplay::C_device64IOID);
        // A value shown later keeps the fixed list (the objects offer none for it).
        ZPropertyData slot;
        slot.present = true;
        // The value is an option ID, not a channel number: 65 is the ID of "64", because "None"
        // takes 1.
        slot.value = 65;
        second.zupdatePropertyData((ZorvanPropertyID) 188, slot);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return channels->comboBox.getText() == "64"; }));
        EXPECT_EQ(channels->comboBox.getText(), "64");
        // The slot carries no options of its own, and that must not empty the box.
        EXPECT_EQ(channels->optionNames.size(), 65);
        // Each box of the table without a fixed list is left to the objects.
        for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
        {
            const int kind = ZPropertyTable::ZgetKind(p);
            if (kind != ZPropertyTable::C_kindNumberCombo && kind != ZPropertyTable::C_kindStringCombo)
                continue;
            const juce::StringArray* names = nullptr;
            const juce::Array<int>* ids = nullptr;
            // For each number or string choice box, having a fixed list and being marked as system
            // defined in the table must agree, otherwise a box would have no source for its
            // options or two of them.
            EXPECT_EQ(ZObjectPropertyDisplay::ZgetOptionList(p, names, ids), ZPropertyTable::ZisSystemDefined(p)) << p;
        }
    }
    EXPECT_EQ(ZObjectPropertyDisplay::C_fontSizeID.size(), 13);
    EXPECT_EQ(ZObjectPropertyDisplay::C_device64IOString.size(), 65);
    EXPECT_EQ(ZObjectPropertyDisplay::C_device128IOID.size(), 129);
    EXPECT_EQ(ZObjectPropertyDisplay::C_controlPanelLEDColourString.size(), 8);
}

TEST(ZPropertyOptionListsTest, LabelChoicesFollowTheLanguageOfTheInspector)
{
    // The language applies to the whole process, so it is remembered here and restored below.
    const int language = ZTextTable::ZgetCurrentLanguage();
    ZTextTable::ZsetCurrentLanguage(3);
    {
        // The language is set before the inspector is built, because building it fills the label
        // lists and hands them to the boxes.
        ZObjectPropertyDisplay german;
        EXPECT_EQ(ZObjectPropertyDisplay::C_masterEnableString[1], "Als Master aktivieren");
        EXPECT_EQ(ZObjectPropertyDisplay::C_miniButtonActionString[0],
                  juce::String::fromUTF8("Als Umschaltfläche verwenden"));
        auto* box = dynamic_cast<ZStringComboBox*>(german.ZgetBox(166));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->optionNames[0], "Deaktivieren");
    }
    ZTextTable::ZsetCurrentLanguage(language);
    // The lists are static and outlive the inspector, so they would still hold the German labels
    // after the language is switched back; refreshing them keeps later tests independent of this
    // one.
    ZObjectPropertyDisplay::ZrefreshOptionLabels();
    EXPECT_EQ(ZObjectPropertyDisplay::C_masterEnableString[1], ZLabelText::ZgetLabelText(721));
}

TEST(ZPropertyOptionListsTest, AFixedChoiceEditsEverySelectedObject)
{
    ZUndoableContainer container;
    juce::OwnedArray<ZGUISizableComponent> guis;
    juce::Array<ZGUIComponent*> selection;
    juce::Array<ZControlDialComponent*> dials;
    for (int i = 0; i < 2; ++i)
    {
        auto* model = zcontrol::makeDial(&container).release();
        model->x = 10 + 100 * i;
        model->y = 20;
        model->width = 60;
        model->height = 40;
        // The font sizes are 12 and 14, so the selection is mixed and the box has to show the
        // marker.
        model->fontSize = 12 + 2 * i;
        // The container takes ownership here. The raw pointers in dials stay usable because the
        // container outlives every use of them below.
        container.ZaddChild(std::unique_ptr<ZBaseObject>(model));
        dials.add(model);
        selection.add(guis.add(new ZGUISizableComponent(model)));
    }
    // Forgets the adding of the two dials, so the single undo at the end can take back nothing but
    // the choice.
    container.ZclearUndoBuffer();

    ztest::ZTestWindow window(900, 700);
    ZObjectPropertyDisplay inspector;
    inspector.availableWidth = 250;
    inspector.visibleHeight = 2000;
    window.ZsetSlot(window.inspector, inspector);
    juce::Desktop::setMousePosition({1, 1});
    inspector.ZloadSelection(selection, {}, {}, nullptr, &container, true, true);
    ASSERT_TRUE(inspector.ZisPropertyShown(22));
    auto* box = dynamic_cast<ZNumberComboBox*>(inspector.ZgetBox(22));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return box->comboBox.getText() == "<-->"; }));
    EXPECT_EQ(box->comboBox.getText(), "<-->") << "12 and 14 differ";

    // From the marker the first key goes to "7"; "16" is the eighth option.
    ztest::ZUser user;
    user.ZclickCentre(box->comboBox);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return openMenus() == 1; }));
    for (int i = 0; i < 8; ++i)
        ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey));
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    // One choice must reach both models; checking the first alone would miss an edit that stops
    // after one object.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dials[0]->fontSize == 16 && dials[1]->fontSize == 16; }));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return box->comboBox.getText() == "16"; }));
    EXPECT_EQ(box->comboBox.getText(), "16");
    EXPECT_EQ(box->optionNames, ZObjectPropertyDisplay::C_fontSizeString) << "the objects' options never replace it";
    // One undo step reverses the edit of both objects, and each gets back its own former size
    // rather than a common one.
    container.ZperformUndoAction();
    EXPECT_EQ(dials[0]->fontSize, 12);
    EXPECT_EQ(dials[1]->fontSize, 14);
    // The inspector lets go of the selected components while they and the container still exist.
    inspector.ZclearSelection();
}
