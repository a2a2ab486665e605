// Multi-page editor panels: pages shown one at a time, the page list's requests answered through
// the real prompts and applied to the page container, the online switch, the room-control
// panel's fixed first page and the CAN controller's bus-ID limit.
#include "app/panels/ZMultiPageEditorPanel.h"
#include "dialogs/ZDialogTestSupport.h"

#include "app/dialogs/ZAsyncPrompts.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "core/ZUniqueName.h"
#include "objects/ZNamedContainer.h"

using namespace zdialogs;

namespace
{
// A container of named pages that makes a plain editor for each page (the control-page editors
// are not built yet).
struct PageBook : ZNamedContainer
{
    // The names object is in place before the first page can be added.
    PageBook() { uniqueNames = std::make_unique<ZUniqueName>(); }
    bool ZcreateDefaultChild() override
    {
        // Each page starts as "Page 1" at 320 by 240; Book renames it straight after adding it,
        // which leaves "Page 1" free for the add prompt to propose.
        auto page = std::make_unique<ZNamedContainer>();
        page->name = "Page 1";
        page->container = static_cast<ZBaseObject*>(this);
        page->ZBaseContainer::width = 320;
        page->ZBaseContainer::height = 240;
        if (!ZaddChild(std::move(page)))
            return false;
        return true;
    }
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject*, ZBaseObject* child) override
    {
        // A child that is not a container gives a null editor instead of a bad cast.
        auto* page = dynamic_cast<ZBaseContainer*>(child);
        return page != nullptr ? static_cast<ZComponent*>(new ZBaseEditor(page)) : nullptr;
    }
};

// A page book with its pages and a panel showing them in a real window.
struct Book
{
    // Pages are created and named first, then the panel is placed in its parent, and only then are
    // the editors handed over, so the panel gets the finished set in one call.
    explicit Book(const juce::StringArray& names, bool roomControl = false)
    {
        for (const auto& name : names)
        {
            book.ZcreateDefaultChild();
            // getLast() is the page appended on the line before, so names and children keep the
            // same order.
            dynamic_cast<ZNamedContainer*>(book.children.getLast())->ZreplaceName(name);
        }
        if (roomControl)
            panel = std::make_unique<ZMultiPageChambroEditorPanel>(&parent);
        else
            panel = std::make_unique<ZMultiPageEditorPanel>(&parent);
        parent.setBounds(0, 0, 900, 700);
        parent.addAndMakeVisible(*panel);
        panel->ZsetSizeAndPosition(10, 40, 600, 500);
        // One editor per page, in child order. The tests rely on this when they use one index for
        // both ZgetPageEditor and book.children.
        juce::Array<ZBaseObject*> editors;
        for (auto* page : book.children)
            editors.add(book.ZcreateObjectEditorForChild(nullptr, page));
        panel->ZsetMultiPageEditors(&owner, editors, &book);
    }
    // The panel was given pointers to owner, book and parent, so it goes first, while all three
    // are still alive.
    ~Book() { panel.reset(); }

    // Reads the names from the page list itself rather than from the container, so a test sees
    // what the user would see.
    juce::StringArray listed() const
    {
        juce::StringArray names;
        for (int i = 0; i < panel->pageList.ZgetNumPages(); ++i)
            names.add(panel->pageList.ZgetPageName(i));
        return names;
    }
    // Null when the panel has no editor, as after the last page is deleted.
    ZBaseContainer* shown() const { return panel->editor != nullptr ? panel->editor->ZgetModelContainer() : nullptr; }
    juce::String shownName() const
    {
        // A dynamic_cast of null yields null, so with no page shown the name is empty instead of a
        // crash.
        auto* named = dynamic_cast<ZNamedComponent*>(shown());
        return named != nullptr ? named->name : juce::String();
    }

    ZBaseObject owner;
    PageBook book;
    ZBaseTitleBarPanel parent{nullptr, Z_TITLE_BAR_PROJECT};
    std::unique_ptr<ZMultiPageEditorPanel> panel;
};

// Answers the shown text prompt with the text through its Ok or Cancel button.
void answerText(const juce::String& text, bool ok = true)
{
    // One dialog instance serves every text prompt, so the helper waits for it to show and, after
    // the click, checks that it has closed before the next prompt needs it. A failed ASSERT leaves
    // only this helper; the calling test runs on.
    auto& input = *ZAsyncUserInputDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return input.isShowing(); }, 3000));
    input.inputBox.setText(text);
    click(ok ? input.okButton : input.cancelButton);
    ASSERT_TRUE(closed(input));
}
} // namespace

namespace
{
// The title of the window showing the page-name prompt.
juce::String promptTitle()
{
    // Call this while the prompt is open: the title is read from the dialog window around it, and
    // without one the placeholder text makes the comparison fail.
    auto* window = ZAsyncUserInputDialog::ZgetInstance()->findParentComponentOfClass<juce::DialogWindow>();
    return window != nullptr ? window->getName() : juce::String("(no window)");
}
} // namespace

TEST(ZMultiPageEditorPanel, ShowsOnePageAtATimeAndAddsNamedPagesOfTheCurrentSize)
{
    ztest::ZScriptedPrompter prompter;
    Book b({"Lobby", "Hall"});
    EXPECT_EQ(b.panel->currentPage, 0);
    EXPECT_EQ(b.shownName(), "Lobby");
    b.panel->pageList.ZselectPageItem(1);
    EXPECT_EQ(b.shownName(), "Hall");
    // Only the shown page, Hall, gets a size other than the default 320 by 240. The width of 500
    // checked on the new page can therefore come only from Hall.
    dynamic_cast<ZBaseContainer*>(b.book.children[1])->ZsetContainerSize(500, 300);

    // The prompt proposes a free "Page 1"; Ok with another name adds it after the others, at the
    // shown page's size, and shows it.
    click(b.panel->pageList.addButton);
    EXPECT_EQ(ZAsyncUserInputDialog::ZgetInstance()->inputBox.getText(), "Page 1");
    EXPECT_EQ(promptTitle(), "Add Page");
    answerText("Stage");
    EXPECT_EQ(b.listed(), juce::StringArray({"Lobby", "Hall", "Stage"}));
    EXPECT_EQ(b.panel->currentPage, 2);
    EXPECT_EQ(b.shownName(), "Stage");
    EXPECT_EQ(b.shown()->width, 500);
    EXPECT_TRUE(b.book.modified);

    // A taken name is offered in its free form; "No" adds nothing, Cancel neither, silently.
    prompter.Zexpect(ZPromptKind::yesNo, 1, "New name already in use, suggest to use the following name : ");
    // The answer is queued before the click because the name check runs once the text prompt is
    // confirmed. Answer 1 is "No".
    click(b.panel->pageList.addButton);
    answerText("Hall");
    click(b.panel->pageList.addButton);
    // "Bar" is a free name, so it is the Cancel button alone that keeps the page from being added.
    answerText("Bar", false);
    EXPECT_EQ(b.listed().size(), 3);
    // The list and the editors are counted separately, since a refused add must leave both at
    // three.
    EXPECT_EQ(b.panel->pageEditors.size(), 3);

    // An empty name is refused with its warning.
    prompter.Zexpect(ZPromptKind::warning, 0, "New page name cannot be empty. Please retry.");
    click(b.panel->pageList.addButton);
    answerText("");
    EXPECT_EQ(b.listed().size(), 3);
}

TEST(ZMultiPageEditorPanel, RenameRefusesEmptyAndUnchangedNames)
{
    ztest::ZScriptedPrompter prompter;
    Book b({"Lobby", "Hall"});
    prompter.Zexpect(ZPromptKind::warning, 0, "New page name is the same as the old name. Please retry");
    click(b.panel->pageList.renameButton);
    // The prompt opens with the current name filled in, so pressing Ok without typing is the
    // unchanged case that brings the warning.
    EXPECT_EQ(ZAsyncUserInputDialog::ZgetInstance()->inputBox.getText(), "Lobby");
    EXPECT_EQ(promptTitle(), "Rename Page");
    answerText("Lobby");
    click(b.panel->pageList.renameButton);
    answerText("Foyer");
    EXPECT_EQ(b.listed(), juce::StringArray({"Foyer", "Hall"}));
    EXPECT_EQ(b.panel->currentPage, 0);
}

TEST(ZMultiPageEditorPanel, DeletingAPageShowsItsNeighbour)
{
    const struct
    {
        // After a delete the page before it is shown, or the new first page if the first was
        // deleted: 2 of 3 gives 1, and 0 of 3 gives 0, where the old second page now stands.
        // Deleting the only page gives -1, meaning none.
        int count, deleted, shownAfter;
    } cases[] = {{3, 0, 0}, {3, 2, 1}, {3, 1, 0}, {1, 0, -1}};
    const juce::StringArray names{"A", "B", "C"};
    for (const auto& c : cases)
    {
        ztest::ZScriptedPrompter prompter;
        // Takes the first c.count names, so a count of 1 makes a book holding just "A".
        Book b(juce::StringArray(names.begin(), c.count));
        b.panel->pageList.ZselectPageItem(c.deleted);
        prompter.Zexpect(ZPromptKind::yesNo, 0, "Are you sure you want to delete page: " + names[c.deleted]);
        // The scripted answer arrives inside this call, so the result can be checked at once
        // without pumping messages.
        b.panel->ZpageDeleteRequest();
        EXPECT_EQ(b.panel->currentPage, c.shownAfter) << c.count << " " << c.deleted;
        EXPECT_EQ(b.book.children.size(), c.count - 1);
        EXPECT_EQ(b.panel->pageEditors.size(), c.count - 1);
        EXPECT_FALSE(b.listed().contains(names[c.deleted]));
        if (c.shownAfter >= 0)
        {
            EXPECT_EQ(b.shown(), b.panel->ZgetPageEditor(c.shownAfter)->ZgetModelContainer());
        }
        // "No" keeps the page.
        if (b.panel->currentPage >= 0)
        {
            // Runs only if a page is left, and the counts must stay as the first delete left them.
            prompter.Zexpect(ZPromptKind::yesNo, 1);
            b.panel->ZpageDeleteRequest();
            EXPECT_EQ(b.panel->pageEditors.size(), c.count - 1);
        }
    }
}

TEST(ZMultiPageEditorPanel, DroppingTheCurrentPageMovesItAndItsEditor)
{
    const struct
    {
        // The target is a gap counted before the page is lifted out. B at 1 dropped on 3 lands
        // between C and D, and ends at index 2 because its old place closes up. Target 1 is its
        // own place, and target 4, the page count, also leaves the order unchanged.
        int target;
        juce::StringArray order;
        int shownAfter;
    } cases[] = {{3, {"A", "C", "B", "D"}, 2},
                 {1, {"A", "B", "C", "D"}, 1},
                 {4, {"A", "B", "C", "D"}, 1},
                 {0, {"B", "A", "C", "D"}, 0}};
    for (const auto& c : cases)
    {
        Book b({"A", "B", "C", "D"});
        b.panel->pageList.ZselectPageItem(1);
        b.panel->ZpageReorder(c.target, b.book.children[1]);
        EXPECT_EQ(b.listed(), c.order) << c.target;
        EXPECT_EQ(b.panel->currentPage, c.shownAfter) << c.target;
        EXPECT_EQ(b.shownName(), "B") << c.target;
        // The editors must move along with the pages; otherwise a list entry would open another
        // page's editor.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dynamic_cast<ZNamedComponent*>(b.panel->ZgetPageEditor(i)->ZgetModelContainer())->name,
                      c.order[i]);
    }
}

TEST(ZMultiPageEditorPanel, ResizeAppliesToEveryPage)
{
    Book b({"A", "B"});
    b.panel->ZpageResizeRequest();
    auto& size = *ZAsyncControlPageSizeDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return size.isShowing(); }, 3000));
    EXPECT_EQ(size.widthBox.getText(), "320");
    // The result fields are set directly instead of typing into the boxes; Ok then applies them.
    size.pageWidth = 1024;
    size.pageHeight = 600;
    click(size.okButton);
    ASSERT_TRUE(closed(size));
    // Covers page B too, which was not on show when the size changed.
    for (auto* page : b.book.children)
    {
        EXPECT_EQ(dynamic_cast<ZBaseContainer*>(page)->width, 1024);
        EXPECT_EQ(dynamic_cast<ZBaseContainer*>(page)->height, 600);
    }
}

TEST(ZMultiPageEditorPanel, OnlineDisablesThePageButtonsAndEditingOfEveryPage)
{
    Book b({"A", "B"});
    b.panel->ZsetPanelOperatingMode(Z_GUI_CONTROL_MODE, 42, nullptr);
    for (auto* button : {&b.panel->pageList.addButton, &b.panel->pageList.renameButton, &b.panel->pageList.deleteButton,
                         &b.panel->pageList.resizePanelButton})
        EXPECT_FALSE(button->isEnabled());
    // Page 1 is not the one shown, so this also proves that the mode reaches hidden editors.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(b.panel->ZgetPageEditor(i)->ZgetEditingState()) << i;
    b.panel->ZsetPanelOperatingMode(Z_GUI_EDIT_MODE, 0, nullptr);
    EXPECT_TRUE(b.panel->pageList.deleteButton.isEnabled());
    EXPECT_TRUE(b.panel->ZgetPageEditor(1)->ZgetEditingState());
}

TEST(ZMultiPageChambroEditorPanel, TheFirstPageStaysFirstAndTwoPagesStay)
{
    // Page 0 is selected at the start, which is why delete and rename are both off although three
    // pages exist.
    Book three({"Main", "B", "C"}, true);
    EXPECT_FALSE(three.panel->pageList.deleteButton.isEnabled());
    EXPECT_FALSE(three.panel->pageList.renameButton.isEnabled());
    three.panel->pageList.ZselectPageItem(2);
    EXPECT_TRUE(three.panel->pageList.deleteButton.isEnabled());
    EXPECT_TRUE(three.panel->pageList.renameButton.isEnabled());
    // Nothing moves in front of the first page.
    three.panel->ZpageReorder(0, three.book.children[2]);
    EXPECT_EQ(three.listed(), juce::StringArray({"Main", "B", "C"}));
    // Gap 1 is the foremost one allowed: C moves from index 2 to 1, right behind "Main".
    three.panel->ZpageReorder(1, three.book.children[2]);
    EXPECT_EQ(three.listed(), juce::StringArray({"Main", "C", "B"}));

    Book two({"Main", "B"}, true);
    two.panel->pageList.ZselectPageItem(1);
    // Deleting would leave a single page, so delete stays off even on the second page, while
    // rename depends only on not being the first.
    EXPECT_FALSE(two.panel->pageList.deleteButton.isEnabled());
    EXPECT_TRUE(two.panel->pageList.renameButton.isEnabled());
}

TEST(ZMultiPageEditorPanel, CANControllerWithEveryBusIDTakenOpensNoPrompt)
{
    ztest::ZScriptedPrompter prompter;
    ZBaseObject owner;
    ZBaseTitleBarPanel parent(nullptr, Z_TITLE_BAR_PROJECT);
    ZCANControllerContainer controller;
    controller.uniqueNames = std::make_unique<ZUniqueName>();
    ZMultiPageEditorPanel panel(&parent);
    juce::Array<ZBaseObject*> none;
    // The panel starts with no editors; the container's type alone decides the button text and
    // hides the resize button.
    panel.ZsetMultiPageEditors(&owner, none, &controller);
    EXPECT_EQ(panel.pageList.addButton.getButtonText(), "New Panel");
    EXPECT_FALSE(panel.pageList.resizePanelButton.isVisible());
    // IDs 0 to 15 use up all 16. The pages go straight into the controller after the panel was set
    // up, so the add request has to look at the controller's present children to find the limit
    // reached.
    for (int id = 0; id < 16; ++id)
    {
        auto panelPage = std::make_unique<ZControlPanelCANContainer>();
        panelPage->ZsetCANBusID((juce::uint8) id);
        ASSERT_TRUE(controller.ZaddChild(std::move(panelPage)));
    }
    prompter.Zexpect(ZPromptKind::warning, 0, "Reached maximum number of CAN devices : 16");
    panel.ZpageAddRequest();
    EXPECT_FALSE(ZAsyncCANPanelConfigDialog::ZgetInstance()->isShowing());
}
