// The property inspector: its fixed tables, one, several or no selected objects, one undo step
// per edit over all of them, masked passwords, refused edits, objects that go away and text
// editors made on first use.
#include "gui/foundation/ZGUISizableComponent.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"
#include "texts/ZTextTable.h"
#include "objects/ZSizableComponent.h"
#include "model/controls/ZControlTestSupport.h"
#include "objects/ZUndoableContainer.h"

#include <gtest/gtest.h>

namespace
{
// A block that also offers a password and a description, as panels and devices do.
class PasswordBlock : public ZSizableComponent
{
public:
    // Appends two rows to those of the base class, so a block offers the ordinary properties as
    // well as 70 and 44. The values are the members as they stand at load time.
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override
    {
        ZSizableComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
        list.ZaddPropertyData((ZorvanPropertyID) 70, false, password);
        list.ZaddPropertyData((ZorvanPropertyID) 44, true, percentage);
        return true;
    }
    // Takes over property 70 alone and hands every other id to the base class. Property 44 is
    // offered by the load but has no branch here, so an edit of it goes to the base as well and
    // leaves percentage as it was.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override
    {
        if ((int) id == 70)
        {
            password = value.toString();
            return true;
        }
        return ZSizableComponent::ZupdatePropertyAttributes(id, value);
    }
    juce::String password;
    double percentage = 50.0;
};

// Dials made for an undoable container, as the factory makes them for a panel (positions are
// checked against the container's size; the undo buffer copies objects through the factory).
struct Selection
{
    // Dial i gets x = 10 * i while y, size and colour are the same for all. Two or more dials
    // therefore disagree on X (0, 10, 20) and agree on everything else set here, which is what the
    // tests of differing values build on.
    explicit Selection(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto* model = zcontrol::makeDial(&container).release();
            model->x = 10 * i;
            model->y = 20;
            model->width = 60;
            model->height = 40;
            model->fillColour = "red";
            // Ownership passes to the container here. The raw pointer in models is borrowed and
            // stays usable as long as the container keeps the child.
            container.ZaddChild(std::unique_ptr<ZBaseObject>(model));
            models.add(model);
            guis.add(new ZGUISizableComponent(model));
        }
        // Adding the children may have left undo entries, so the buffer is emptied and a test
        // starts from the finished selection.
        container.ZclearUndoBuffer();
    }
    juce::Array<ZGUIComponent*> all() const
    {
        juce::Array<ZGUIComponent*> out;
        for (auto* g : guis)
            out.add(g);
        return out;
    }
    // The order of these members matters: they are destroyed from last to first, so the GUI
    // objects go before the container that owns the models they were built on.
    ZUndoableContainer container;
    juce::Array<ZControlDialComponent*> models;
    juce::OwnedArray<ZGUISizableComponent> guis;
};

// One block offering a password and a percentage, outside any container.
struct PasswordSelection
{
    PasswordSelection() : gui(&model) {}
    // Declared before gui, so the model exists when gui takes its address and outlives gui on
    // destruction.
    PasswordBlock model;
    ZGUISizableComponent gui;
};

// Reads the text through ZgetEditor, which makes the editor if there is none yet, so it is no use
// for checking whether one exists. A property with another kind of box yields a marker text that
// matches no expected value, and the comparison fails readably instead of crashing.
juce::String shownText(ZObjectPropertyDisplay& inspector, int property)
{
    auto* box = dynamic_cast<ZBaseInputTextBox*>(inspector.ZgetBox(property));
    return box != nullptr ? box->ZgetEditor().getText() : juce::String("<no text box>");
}

// Plays a user typing a value and pressing Return. A failed ASSERT_NE leaves this helper but not
// the calling test, which goes on with its next line.
void accept(ZObjectPropertyDisplay& inspector, int property, const juce::String& typed)
{
    auto* box = dynamic_cast<ZBaseInputTextBox*>(inspector.ZgetBox(property));
    ASSERT_NE(box, nullptr);
    // With false the editor sends no change message, so it is the Return key below that commits
    // the text.
    box->ZgetEditor().setText(typed, false);
    box->ZgetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    // The editor reports Return through the message loop.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(30);
}
} // namespace

TEST(ZObjectPropertyDisplayTest, TablesBindEveryPropertyToOneBoxOfItsKind)
{
    ZObjectPropertyDisplay inspector;
    // Group heights right after binding: rows + 2 each.
    EXPECT_EQ(inspector.ZgetGroupHeight(0), 60);
    EXPECT_EQ(inspector.ZgetGroupHeight(29), 278);
    EXPECT_EQ(inspector.ZgetGroupHeight(41), 542);
    EXPECT_EQ(inspector.ZgetBoxIndex(27), 0);
    EXPECT_EQ(inspector.ZgetBoxIndex(212), 31);
    EXPECT_NE(dynamic_cast<ZBaseActionList*>(inspector.ZgetBox(19)), nullptr);
    EXPECT_NE(dynamic_cast<ZMultilineInputTextBox*>(inspector.ZgetBox(203)), nullptr);
    // Checks the binding in both directions: each property number finds a box, and that box
    // carries the same number back. Two table rows swapped by mistake would show up here with
    // their number.
    for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
    {
        EXPECT_TRUE(inspector.ZgetCaptionLabel(p).getText().isNotEmpty()) << p;
        EXPECT_EQ(inspector.ZgetBox(p)->propertyID, p);
    }
    EXPECT_EQ(inspector.ZgetCaptionLabel(123).getText(), "Card Slot 10");
    EXPECT_EQ(inspector.ZgetCaptionLabel(54).getText(), "Instruction Mem A");
    EXPECT_EQ(ZPropertyTable::ZgetGroupCaption(37), "SuperUser");
    EXPECT_EQ(ZPropertyTable::ZgetGroupCaption(25), "Resource Usage (1st Core)");
    EXPECT_TRUE(inspector.ZgetCaptionLabel(52).getTooltip().isEmpty());
    EXPECT_EQ(inspector.ZgetCaptionLabel(45).getTooltip(), "DSP processing resource usage (MIPS) in core 2.");
}

TEST(ZObjectPropertyDisplayTest, OneSeveralOrNoSelection)
{
    Selection s(2);
    ZObjectPropertyDisplay inspector;
    inspector.availableWidth = 300;
    inspector.visibleHeight = 2000;

    // The first list holds the selected components, the fourth argument is the object shown when
    // nothing is selected, and the fifth is the container that records undo steps.
    inspector.ZloadSelection({s.guis[0]}, {}, {}, nullptr, &s.container, true, true);
    EXPECT_TRUE(inspector.ZisPropertyShown(3));
    EXPECT_EQ(shownText(inspector, 3), "0");
    EXPECT_TRUE(inspector.ZgetBox(3)->ZgetPropertyUI()->isEnabled());
    EXPECT_FALSE(inspector.ZgetBox(0)->ZgetPropertyUI()->isEnabled()) << "the component ID is read-only";
    // Layout at W = 300: captions 116 wide at x 5, boxes from x 121, 157 wide.
    EXPECT_EQ(inspector.ZgetBox(3)->ZgetPropertyUI()->getX(), 121);
    // The box starts where the caption ends, 5 + 116 = 121, and ends at 121 + 157 = 278, leaving
    // 22 of the 300 pixels on the right.
    EXPECT_EQ(inspector.ZgetBox(3)->ZgetPropertyUI()->getWidth(), 157);
    EXPECT_EQ(inspector.ZgetCaptionLabel(3).getWidth(), 116);

    // Two objects: X differs (marker), Y agrees.
    inspector.ZloadSelection(s.all(), {}, {}, nullptr, &s.container, true, true);
    EXPECT_EQ(shownText(inspector, 3), "<-->");
    EXPECT_EQ(shownText(inspector, 4), "20");
    auto* colour = dynamic_cast<ZColorComboBox*>(inspector.ZgetBox(7));
    ASSERT_NE(colour, nullptr);
    // shownIndex counts from one, so it is lowered by one to index optionNames. The model's "red"
    // appears under its display name.
    EXPECT_EQ(colour->optionNames[colour->shownIndex - 1], "Red");

    // Nothing selected: the editor's own properties, or nothing at all.
    ZSizableComponent editorSide;
    editorSide.width = 800;
    inspector.ZloadSelection({}, {}, {}, &editorSide, &s.container, true, true);
    EXPECT_EQ(inspector.editor, &editorSide);
    EXPECT_EQ(shownText(inspector, 5), "800");
    inspector.ZloadSelection({}, {}, {}, nullptr, nullptr, true, true);
    for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
        ASSERT_FALSE(inspector.ZisPropertyShown(p)) << p;
    EXPECT_EQ(inspector.getHeight(), 0);
}

TEST(ZObjectPropertyDisplayTest, AnEditIsOneUndoStepOverEverySelectedObject)
{
    Selection s(3);
    ZObjectPropertyDisplay inspector;
    inspector.availableWidth = 300;
    inspector.ZloadSelection(s.all(), {}, {}, nullptr, &s.container, true, true);
    const auto groupsBefore = s.container.undoGroups.size();

    // 70 is a multiple of ten, so the snapping of positions leaves it as typed.
    accept(inspector, 4, "70");
    for (auto* m : s.models)
        EXPECT_EQ((int) m->y, 70);
    EXPECT_EQ(shownText(inspector, 4), "70") << "reloaded from the objects";
    // One more group for three changed objects: the edit is recorded as a whole, so a single undo
    // below brings all three back to 20.
    EXPECT_EQ(s.container.undoGroups.size(), groupsBefore + 1);
    EXPECT_FALSE(s.container.multiObjectUndo);

    s.container.ZperformUndoAction();
    // Reads through the pointers taken before the edit, so it relies on undo putting the old
    // values back into the same objects.
    for (auto* m : s.models)
        EXPECT_EQ((int) m->y, 20);

    // The marker and text that is not a number change nothing.
    const auto groups = s.container.undoGroups.size();
    // The undo changed the models without going through the inspector, so the selection is loaded
    // again before the next edits.
    inspector.ZloadSelection(s.all(), {}, {}, nullptr, &s.container, true, true);
    accept(inspector, 3, "<-->");
    accept(inspector, 5, "wide");
    EXPECT_EQ(s.container.undoGroups.size(), groups);
    // The third dial still has its own x of 10 * 2 = 20. Had the marker been taken as a value, the
    // three positions would have been overwritten with one.
    EXPECT_EQ((int) s.models[2]->x, 20);
}

TEST(ZObjectPropertyDisplayTest, TextEditorsAreMadeWhenASheetFirstShowsThemInTheirOwnPlace)
{
    Selection s(1);
    ZObjectPropertyDisplay inspector;
    inspector.availableWidth = 300;
    // Fetches the box without touching its editor. Calling ZgetEditor in the checks below would
    // create the very thing they expect to be absent.
    auto textBox = [&](int p) { return dynamic_cast<ZBaseInputTextBox*>(inspector.ZgetBox(p)); };
    for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
    {
        if (auto* box = textBox(p))
        {
            EXPECT_FALSE(box->ZhasEditor()) << p;
        }
        if (auto* file = dynamic_cast<ZFileSelectionBox*>(inspector.ZgetBox(p)))
        {
            EXPECT_FALSE(file->ZhasPathEditor()) << p;
        }
    }

    inspector.ZloadSelection({s.guis[0]}, {}, {}, nullptr, &s.container, true, true);
    ASSERT_TRUE(textBox(3)->ZhasEditor());
    EXPECT_FALSE(textBox(70)->ZhasEditor()) << "a property no sheet has shown yet";
    // ZpeekPropertyUI hands back what exists already and is null for a box whose editor has not
    // been made, which the loop further down uses to skip such boxes.
    auto* x = textBox(3)->ZpeekPropertyUI();
    EXPECT_EQ(x->getParentComponent(), &inspector);
    EXPECT_TRUE(x->isVisible());
    EXPECT_EQ(x->getBounds(), juce::Rectangle<int>(121, x->getY(), 157, 18));
    // Every box sits among the children in property order, as if all were made at once (the
    // focus order of boxes in one row follows it).
    int previous = -1;
    for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
        if (auto* ui = inspector.ZgetBox(p)->ZpeekPropertyUI())
        {
            // A component that is not a child has index -1, which fails against the starting value
            // of previous too. Gaps between indices are fine, as other children may lie between
            // the boxes.
            const int index = inspector.getIndexOfChildComponent(ui);
            EXPECT_GT(index, previous) << p;
            previous = index;
        }

    // Clearing hides the editor but keeps it, so the pointer taken earlier is still good for the
    // check below.
    inspector.ZclearSelection();
    EXPECT_FALSE(x->isVisible());

    // A box made outside the inspector keeps its kind's settings on its late editor.
    ZMultilineInputTextBox lines;
    // Size and password character are set while there is no editor, so the box has to remember
    // them and apply them when ZgetEditor makes it.
    lines.ZsetSizeAndPosition(1, 2, 30, 40);
    lines.ZsetPasswordCharacter((juce::juce_wchar) 0x2022);
    EXPECT_TRUE(lines.ZgetEditor().isMultiLine());
    EXPECT_TRUE(lines.ZgetEditor().getReturnKeyStartsNewLine());
    EXPECT_EQ(lines.ZgetEditor().getBounds(), juce::Rectangle<int>(1, 2, 30, 40));
    EXPECT_EQ(lines.ZgetEditor().getPasswordCharacter(), (juce::juce_wchar) 0x2022);
}

TEST(ZObjectPropertyDisplayTest, PasswordsAreShownMaskedAndStoredAsTyped)
{
    PasswordSelection s;
    s.model.password = "s3cret";
    ZObjectPropertyDisplay inspector;
    inspector.availableWidth = 300;
    // No container is given, so this also shows that an edit reaches the model without anything to
    // record undo steps.
    inspector.ZloadSelection({&s.gui}, {}, {}, nullptr, nullptr, true, true);
    auto* box = dynamic_cast<ZBaseInputTextBox*>(inspector.ZgetBox(70));
    ASSERT_NE(box, nullptr);
    // JUCE reports 0 as the password character of an editor that shows its text plainly.
    EXPECT_NE(box->ZgetEditor().getPasswordCharacter(), 0);
    EXPECT_EQ(box->ZgetEditor().getText(), "s3cret") << "the box holds the real text, drawn as bullets";
    accept(inspector, 70, "n3w");
    EXPECT_EQ(s.model.password, "n3w");
    // Some of these were not offered by the block, so their editors are made by this very call and
    // must come out masked.
    for (int p : {69, 70, 173, 174})
        EXPECT_NE(dynamic_cast<ZBaseInputTextBox*>(inspector.ZgetBox(p))->ZgetEditor().getPasswordCharacter(), 0) << p;
    EXPECT_EQ(dynamic_cast<ZBaseInputTextBox*>(inspector.ZgetBox(1))->ZgetEditor().getPasswordCharacter(), 0);
}

TEST(ZObjectPropertyDisplayTest, PercentageBarsFollowTheirThresholds)
{
    struct Case
    {
        double value;
        juce::uint32 colour;
        const char* text;
    };
    for (const Case& c :
         {Case{100.0, 0xffff0000, "100.00%"}, Case{95.0, 0xffffff00, "95.00%"}, Case{50.0, 0xff808080, "50.00%"}})
    {
        PasswordSelection s;
        s.model.percentage = c.value;
        ZObjectPropertyDisplay inspector;
        inspector.ZloadSelection({&s.gui}, {}, {}, nullptr, nullptr, true, true);
        auto* bar = dynamic_cast<ZBasePercentageBar*>(inspector.ZgetBox(44));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->bar->findColour(juce::ProgressBar::foregroundColourId).getARGB(), c.colour) << c.value;
        // JUCE's stock look draws a progress of 1.0 or more as an endless moving bar, so even the
        // 100.0 case has to stay just below it to appear as a full one.
        EXPECT_LT(bar->progress, 1.0);
    }
}

TEST(ZObjectPropertyDisplayTest, PointWithoutModelPointTakesNoEditAndNoUndoEntry)
{
    Selection s(1);
    ZObjectPropertyDisplay inspector;
    // The dial goes into the third list, the one for points, although its model is no point. The
    // box still accepts typing, but the edit has nothing to write to.
    inspector.ZloadSelection({}, {}, {s.guis[0]}, nullptr, &s.container, true, true);
    const auto groups = s.container.undoGroups.size();
    accept(inspector, 4, "90");
    EXPECT_EQ((int) s.models[0]->y, 20);
    EXPECT_EQ(s.container.undoGroups.size(), groups);
}

TEST(ZObjectPropertyDisplayTest, ASelectedObjectThatGoesAwayLeavesTheInspector)
{
    Selection s(2);
    ZObjectPropertyDisplay inspector;
    inspector.ZloadSelection(s.all(), {}, {}, nullptr, &s.container, true, true);
    EXPECT_EQ(shownText(inspector, 3), "<-->");
    // The GUI object dies first (an editor closing), then its model.
    s.guis.remove(1);
    // The model is deleted while its pointer is still in models. Unlike guis.remove, which
    // destroys the GUI object, models.remove just drops the pointer.
    s.container.ZdeleteChild(s.models[1]);
    s.models.remove(1);
    s.container.ZclearUndoBuffer();
    // Nothing was called on the inspector since the load, so it has to notice the loss by itself.
    // With one dial left, X is no longer mixed and shows 0 instead of the marker.
    EXPECT_EQ(inspector.selectedComponents.size(), 1);
    EXPECT_EQ(shownText(inspector, 3), "0");
    accept(inspector, 4, "33");
    EXPECT_EQ((int) s.models[0]->y, 30) << "positions snap to tens";
}

// In every language, at the inspector's width in a 1280x720 window (its panel 250 wide), every
// caption is drawn whole in its box, in a smaller font where needed, not cut with an ellipsis.
TEST(ZObjectPropertyDisplayTest, CaptionsAreWholeInEveryLanguage)
{
    for (int language = 0; language < ZTextTable::C_languageCount; ++language)
    {
        SCOPED_TRACE(language);
        // Set before the inspector is built, because its captions are bound on construction.
        ZTextTable::ZsetCurrentLanguage(language);
        Selection s(1);
        ZObjectPropertyDisplay inspector;
        inspector.availableWidth = 250;
        inspector.visibleHeight = 2000;
        inspector.ZloadSelection({s.guis[0]}, {}, {}, nullptr, &s.container, true, true);
        ASSERT_TRUE(inspector.ZisPropertyShown(3));
        auto& shown = dynamic_cast<ZTextFit::ZFittedLabel&>(inspector.ZgetCaptionLabel(3));
        // The text width of one laid-out caption serves as the measure for all of them, including
        // properties this dial does not show.
        const int width = shown.ZtextArea().getWidth();
        ASSERT_GT(width, 50);
        for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
        {
            auto& caption = inspector.ZgetCaptionLabel(p);
            EXPECT_EQ(caption.getText(), ZPropertyTable::ZgetCaption(p));
            EXPECT_TRUE(ZTextFit::ZdrawsWhole(caption.getText(), caption.getFont().getHeight(), width))
                << p << ": " << caption.getText();
        }
    }
    // The language is shared by the whole process, and other tests compare captions with the texts
    // of language 0.
    ZTextTable::ZsetCurrentLanguage(0);
}
