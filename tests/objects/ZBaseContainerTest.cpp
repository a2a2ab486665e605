/*
 * Checks how a container of child components hands out IDs, names and display orders, tells its
 * listeners, undoes a removal, reads and writes its XML text, clones itself and prints to DXF.
 * Most tests drive a fresh Page: a child enters through add or ZaddChild, which takes ownership
 * and settles the child's ID and order, and leaves through a removal or a clear. Plain
 * ZUnique16BitID objects show the ID rules apart from a page. Some tests set undoing around a
 * removal to get the child back without an undo entry, and reset it straight after.
 */
#include "ZComponentTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zcomp;

namespace
{
// Notes calls as they arrive. The arrays hold plain pointers that do not keep a child alive, so
// once the children are destroyed only the array sizes may be used.
struct RecordingContainerListener : public ZContainerListener
{
    void ZchildAddedHandler(ZBaseObject* child) override { added.add(child); }
    void ZchildRemovedHandler(ZBaseObject* child) override { removed.add(child); }
    void ZcontainerSizeChangedHandler(int, int) override { ++sizeChanges; }
    void ZcontainerUndoOperationStart() override { ++undoStarts; }
    void ZcontainerUndoOperationEnd() override { ++undoEnds; }
    juce::Array<ZBaseObject*> added, removed;
    int sizeChanges = 0, undoStarts = 0, undoEnds = 0;
};

// Lists the orders by position in children, which need not be sorted by order.
juce::Array<int> displayOrders(ZBaseContainer& container)
{
    juce::Array<int> orders;
    for (auto* child : container.children)
        orders.add(child->displayOrder);
    return orders;
}
} // namespace

TEST(ZBaseContainer, ComponentIDsAreHandedOutAndReused)
{
    Page page;
    auto* a = page.add<NamedComponent>(namedID);
    auto* b = page.add<NamedComponent>(namedID);
    auto* c = page.add<NamedComponent>(namedID);
    EXPECT_EQ(a->componentID, 1);
    EXPECT_EQ(b->componentID, 2);
    EXPECT_EQ(c->componentID, 3);
    // The cast selects removal by component ID; other tests remove by pointer.
    page.ZremoveChild((unsigned short) 2);
    EXPECT_EQ(page.ZgetChildComponent(2), nullptr);
    // A freed ID goes out before a new one: 2 comes back first, and only then does the count go on
    // from 3 to 4.
    EXPECT_EQ(page.add<NamedComponent>(namedID)->componentID, 2);
    EXPECT_EQ(page.add<NamedComponent>(namedID)->componentID, 4);
    EXPECT_EQ(page.ZgetChildComponent(3), c);
    // Removing b moved c from order 2 to 1, so the two later children take 2 and 3. By position
    // the IDs read 1, 3, 2, 4, so IDs and orders are independent.
    EXPECT_EQ(displayOrders(page), juce::Array<int>({0, 1, 2, 3}));
}

TEST(ZBaseContainer, ACarriedIDRaisesTheLargestAndRemoveReaddKeepsIt)
{
    Page page;
    // The raw pointer stays usable after the add because the page then owns the object. An ID set
    // before the add is kept if it is free.
    auto* loaded = create<NamedComponent>(namedID, page.ZgetContainerObject());
    loaded->componentID = 700;
    ASSERT_TRUE(page.ZaddChild(std::unique_ptr<ZBaseObject>(loaded)));
    EXPECT_EQ(page.add<NamedComponent>(namedID)->componentID, 701);

    // Removed while held by undo and added back: same ID, no longer free.
    page.undoing = true; // plain removal semantics, no undo entry
    auto removed = page.ZremoveChild(loaded);
    ASSERT_EQ(removed.get(), loaded);
    ASSERT_TRUE(page.ZaddChild(std::move(removed)));
    page.undoing = false;
    EXPECT_EQ(loaded->componentID, 700);
    // 701 is in use and 700 was claimed again by the second add, so the next ID is 702. Had the
    // removal left 700 free, it would have come back here.
    EXPECT_EQ(page.add<NamedComponent>(namedID)->componentID, 702);
}

// The geometry of a child counts as changed while a container holds it, and only then.
TEST(ZBaseContainer, GeometryChangesCountWhileTheComponentIsAChild)
{
    Page page;
    std::unique_ptr<NamedComponent> owned(create<NamedComponent>(namedID, page.ZgetContainerObject()));
    auto* component = owned.get();
    // The counter is static and shared by the components, so only differences from a reading taken
    // just before are compared.
    const auto changes = [] { return ZSizableComponent::C_childGeometryChanges; };
    auto before = changes();
    component->x = component->x + 5;
    EXPECT_EQ(changes(), before) << "not a child yet";
    ASSERT_TRUE(page.ZaddChild(std::move(owned)));
    EXPECT_TRUE(component->ZisContainerChild());
    // Read again after the add, so that anything the add itself counted stays out of the
    // comparison.
    before = changes();
    component->x = component->x + 5;
    component->height += 3;
    component->width = (int) component->width; // the same value: no change
    // The new x and the new height count once each; the width assignment stores the value already
    // there and counts nothing.
    EXPECT_EQ(changes(), before + 2);
    page.undoing = true; // plain removal, no undo entry
    // Ownership comes back to the test here, which keeps component valid for the checks below.
    auto removed = page.ZremoveChild(component);
    page.undoing = false;
    ASSERT_EQ(removed.get(), component);
    EXPECT_FALSE(component->ZisContainerChild());
    before = changes();
    component->y = component->y + 1;
    EXPECT_EQ(changes(), before) << "no longer a child";
}

TEST(ZBaseContainer, RunningOutOfIDsRefusesTheAdd)
{
    // IDs run from 1 to 65534, and 0 is the answer when none is left, so 0 can never name a child.
    ZUnique16BitID ids;
    ZNamedComponent owner;
    for (int i = 1; i <= 65534; ++i)
        ASSERT_EQ(ids.ZnextID(&owner), i);
    EXPECT_EQ(ids.ZnextID(&owner), 0);

    Page page;
    // Fills the page's own ID set directly, which uses up the supply without making 65534
    // children.
    for (int i = 1; i <= 65534; ++i)
        page.componentIDs.ZregisterID((unsigned short) i, &owner);
    std::unique_ptr<NamedComponent> child(create<NamedComponent>(namedID, page.ZgetContainerObject()));
    EXPECT_FALSE(page.ZaddChild(std::move(child)));
    EXPECT_EQ(child, nullptr); // the refused child went with the call
    EXPECT_EQ(page.children.size(), 0);
    // These registrations belong to owner and to no child of the page, so they are dropped before
    // the page is destroyed.
    page.componentIDs.Zclear();
}

// Freed component IDs come back in a fixed order: by slot (IDs from 32768 count as negative
// 16-bit numbers), newest first within a slot.
TEST(ZBaseContainer, FreedIDsComeBackInTheirFixedOrder)
{
    ZUnique16BitID ids;
    ZNamedComponent owner;
    // Uses up 1 to 300 first, so that each of the small IDs released below was really taken.
    for (int i = 0; i < 300; ++i)
        ids.ZnextID(&owner);
    ids.ZregisterID(40000, &owner);
    ids.ZregisterID(40101, &owner);
    for (int id : {250, 5, 107, 208, 40000, 40101})
        ids.ZreleaseID((unsigned short) id);
    juce::Array<int> order;
    for (int i = 0; i < 7; ++i)
        order.add(ids.ZnextID(&owner));
    // The order fits slots counted as the remainder by 101: 5 is in slot 5, 107 and 208 share slot
    // 6 with the later freed 208 first, and 250 is in slot 48. Read as a positive number, 40000
    // would give 4 and come before 5; as negative numbers, 40000 and 40101 share a slot after 48.
    // With the freed IDs used up, the seventh is one above the largest, 40102.
    EXPECT_EQ(order, juce::Array<int>({5, 208, 107, 250, 40101, 40000, 40102}));
}

TEST(ZBaseContainer, IDsBelowAHighLoadedIDAreUsedWhenTheTopIsFull)
{
    ZUnique16BitID ids;
    ZNamedComponent owner;
    // Nothing lies above 65534, so counting on from the largest is impossible here and the search
    // starts from the bottom. With a loaded 700 the next ID would be 701.
    ids.ZregisterID(65534, &owner);
    EXPECT_EQ(ids.ZnextID(&owner), 1);
    EXPECT_EQ(ids.ZnextID(&owner), 2);
}

TEST(ZBaseContainer, NamesAreMadeUniqueOnlyWithANameSet)
{
    Page named(true), plain;
    EXPECT_EQ(named.add<NamedComponent>(namedID)->name, "Name");
    EXPECT_EQ(named.add<NamedComponent>(namedID)->name, "Name-1");
    // This only asks for a name: with Name and Name-1 taken the next suffix is 2, and no child is
    // made.
    EXPECT_EQ(named.ZobtainAvailableName("Name"), "Name-2");
    EXPECT_EQ(named.ZgetChildComponentName(2), "Name-1");
    EXPECT_EQ(plain.add<NamedComponent>(namedID)->name, "Name");
    EXPECT_EQ(plain.add<NamedComponent>(namedID)->name, "Name");
    named.ZremoveChild((unsigned short) 2);
    // Removing the child must also free its name, or the suffixes would keep growing.
    EXPECT_FALSE(named.uniqueNames->ZisNameUsed("Name-1"));
}

TEST(ZBaseContainer, DisplayOrderRenumbering)
{
    Page page;
    for (int order : {5, 9, 2})
    {
        auto* child = create<NamedComponent>(namedID, page.ZgetContainerObject());
        child->displayOrder = order;
        page.ZaddChild(std::unique_ptr<ZBaseObject>(child));
    }
    // The page follows the largest order its children bring, since a child without an order is
    // placed after it.
    EXPECT_EQ(page.largestDisplayOrder, 9);
    page.ZreArrangeChildDisplayOrder();
    // Renumbering keeps the relative order and closes the gaps: 2 becomes 0, 5 becomes 1 and 9
    // becomes 2. The children keep their positions in the array, hence 1, 2, 0.
    EXPECT_EQ(displayOrders(page), juce::Array<int>({1, 2, 0}));
    EXPECT_EQ(page.largestDisplayOrder, 2);

    // After the largest order there is, a child without one shares it (no overflow).
    auto* last = create<NamedComponent>(namedID, page.ZgetContainerObject());
    last->displayOrder = std::numeric_limits<int>::max();
    page.ZaddChild(std::unique_ptr<ZBaseObject>(last));
    auto* next = create<NamedComponent>(namedID, page.ZgetContainerObject());
    // An order of -1 means none was given, which makes the page choose one at the add. One above
    // the largest int would overflow.
    next->displayOrder = -1;
    page.ZaddChild(std::unique_ptr<ZBaseObject>(next));
    EXPECT_EQ(next->displayOrder, std::numeric_limits<int>::max());
}

TEST(ZBaseContainer, ListenersAndSize)
{
    Page page;
    RecordingContainerListener listener;
    page.ZaddContainerListener(&listener);
    // Registering the same listener twice must still give one call per event, as the single entry
    // in added shows.
    page.ZaddContainerListener(&listener);
    auto* child = page.add<NamedComponent>(namedID);
    EXPECT_EQ(listener.added, juce::Array<ZBaseObject*>({child}));
    page.ZsetContainerSize(3000, 2000);
    // A fresh page already has this size, so setting it again is no change and no call is made.
    EXPECT_EQ(listener.sizeChanges, 0);
    page.ZsetContainerSize(800, 600);
    EXPECT_EQ(listener.sizeChanges, 1);
    page.ZremoveChild(child);
    EXPECT_EQ(listener.removed.size(), 1);
    // The listener is declared after the page and so is destroyed first; it has to be taken off
    // before that.
    page.ZremoveContainerListener(&listener);
}

TEST(ZBaseContainer, LoadSaveLoadReproducesTheBytes)
{
    // The text is compared byte for byte, so attribute order and line breaks matter. It has a gap
    // in the IDs (4, 9), escaped characters in a name, and a second child without X, Y or NAME
    // that must be saved without them again.
    const juce::String file =
        "<PAGE DEF_ID=\"130004\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\""
        " CONTAINER_WIDTH=\"800\" CONTAINER_HEIGHT=\"600\" NAME=\"Page 1\">"
        "\n<COMPONENT DEF_ID=\"3903\" COMP_ID=\"4\" DISPLAY_ORDER=\"0\" X=\"10\" Y=\"20\" WIDTH=\"100\" HEIGHT=\"40\""
        " COMP_COLOR=\"Red\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" NAME=\"Gain &amp; &lt;1&gt;\">"
        "\n</COMPONENT>"
        "\n<COMPONENT DEF_ID=\"3904\" COMP_ID=\"9\" DISPLAY_ORDER=\"1\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\""
        " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" PER_INPUT=\"TRUE\" CHANNEL_DIRECTION=\"Horizontal\">"
        "\n</COMPONENT>"
        "\n<EDIT_ATTR DEF_ID=\"231001\" X=\"10\" Y=\"37\" WIDTH=\"851\" HEIGHT=\"712\" SCALE=\"0.75\">\n</EDIT_ATTR>"
        "\n</PAGE>";
    // The child classes must be registered before a load, which creates each child from its
    // DEF_ID.
    registerClasses();
    Page page;
    ASSERT_TRUE(page.load(file));
    EXPECT_EQ(page.children.size(), 2);
    // The qualified name picks the container's own width, read from CONTAINER_WIDTH.
    EXPECT_EQ(page.ZBaseContainer::width, 800);
    EXPECT_TRUE(page.undoGroups.empty()); // loading records nothing
    EXPECT_FALSE(page.loading);
    ASSERT_NE(page.editingAttributes, nullptr);
    EXPECT_EQ(page.editingAttributes->scale, 0.75);
    const juce::String saved = page.save();
    EXPECT_EQ(saved, file);

    // A second, empty page reads the saved text, so nothing left from the first load can help it.
    Page again;
    ASSERT_TRUE(again.load(saved));
    EXPECT_EQ(again.save(), file);
}

TEST(ZBaseContainer, ReaderSkipsWhatItDoesNotTake)
{
    registerClasses();
    Page page;
    // An element with the no-object ID 9999999, without a DEF_ID or with another tag is passed
    // over and the load still succeeds. The skipped element with COMP_ID 5 does not claim that ID,
    // so the real child can have it.
    ASSERT_TRUE(page.load("<PAGE DEF_ID=\"130004\">"
                          "<COMPONENT DEF_ID=\"9999999\"/>"
                          "<COMPONENT COMP_ID=\"5\"/>"
                          "<OTHER DEF_ID=\"3903\"/>"
                          "<COMPONENT DEF_ID=\"3903\" COMP_ID=\"5\" NAME=\"first\"/>"
                          "<EDIT_ATTR DEF_ID=\"231001\" X=\"1\"/><edit_attr DEF_ID=\"231001\" X=\"2\"/>"
                          "<Edit_Attr DEF_ID=\"231001\" X=\"3\"/>"
                          "</PAGE>"));
    ASSERT_EQ(page.children.size(), 1);
    auto* found = dynamic_cast<ZNamedComponent*>(page.ZgetChildComponent(5));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "first");
    ASSERT_NE(page.editingAttributes, nullptr);
    // The tag is matched in any letter case and a later element replaces an earlier one, so X is
    // 1, then 2, then 3.
    EXPECT_EQ(page.editingAttributes->x, 3);
}

TEST(ZBaseContainer, TwoChildrenNeverShareAnID)
{
    registerClasses();
    // A file that gives two children one ID is refused; the children read before stay.
    Page page;
    EXPECT_FALSE(page.load("<PAGE DEF_ID=\"130004\">"
                           "<COMPONENT DEF_ID=\"3903\" COMP_ID=\"5\" NAME=\"first\"/>"
                           "<COMPONENT DEF_ID=\"3903\" COMP_ID=\"5\" NAME=\"second\"/>"
                           "</PAGE>"));
    ASSERT_EQ(page.children.size(), 1);
    // The flag must be dropped on the failing path too, since the page is used for ordinary adds
    // afterwards.
    EXPECT_FALSE(page.loading);

    // A child added with a taken ID gets a free one.
    auto* clash = create<NamedComponent>(namedID, page.ZgetContainerObject());
    clash->componentID = 5;
    ASSERT_TRUE(page.ZaddChild(std::unique_ptr<ZBaseObject>(clash)));
    // Unlike a load, an add settles the clash itself: 5 is taken and is the largest, so the child
    // gets 6.
    EXPECT_EQ(clash->componentID, 6);
    EXPECT_EQ(page.ZgetChildComponent(6), clash);
    EXPECT_NE(page.ZgetChildComponent(5), clash);
}

TEST(ZBaseContainer, RemovingSeveralChildrenRenumbersOnce)
{
    struct OrderWatcher : public ZContainerListener
    {
        void ZchildRemovedHandler(ZBaseObject*) override
        {
            // Samples the last child's order inside each removal call, which shows whether
            // renumbering has already run; -1 stands for an empty page.
            seen.add(page->children.isEmpty() ? -1 : page->children.getLast()->displayOrder);
        }
        Page* page = nullptr;
        juce::Array<int> seen;
    } watcher;
    Page page;
    watcher.page = &page;
    for (int i = 0; i < 5; ++i)
        page.add<NamedComponent>(namedID);
    page.ZaddContainerListener(&watcher);
    // The list of pointers is built before the call, so the shifting of children during the
    // removals cannot change which ones are meant.
    page.ZremoveChildren({page.children[0], page.children[1], page.children[2]});
    // Orders were left alone during the removals and renumbered at the end.
    EXPECT_EQ(watcher.seen, juce::Array<int>({4, 4, 4}));
    EXPECT_EQ(displayOrders(page), juce::Array<int>({0, 1}));
    // One undo group brings all three back.
    page.ZperformUndoAction();
    EXPECT_EQ(page.children.size(), 5);
    juce::Array<int> orders = displayOrders(page);
    // Only the set of orders is compared, because restored children need not return to their old
    // array positions.
    orders.sort();
    EXPECT_EQ(orders, juce::Array<int>({0, 1, 2, 3, 4}));
    page.ZremoveContainerListener(&watcher);
}

TEST(ZBaseContainer, AChildThatCannotBeCreatedFailsTheLoad)
{
    registerClasses();
    Page page;
    // A DEF_ID with no class behind it fails the load, unlike the no-object ID. Reading stops
    // there: the first child stays and the third is never reached.
    EXPECT_FALSE(page.load("<PAGE DEF_ID=\"130004\"><COMPONENT DEF_ID=\"3903\"/><COMPONENT DEF_ID=\"1\"/>"
                           "<COMPONENT DEF_ID=\"3903\"/></PAGE>"));
    EXPECT_EQ(page.children.size(), 1);
    EXPECT_FALSE(page.loading);
}

TEST(ZBaseContainer, CloneKeepsIDsAndDeepCopies)
{
    Page source, target;
    auto* a = source.add<NamedComponent>(namedID);
    a->ZsetName("A");
    a->x = 30;
    source.add<SizableComponent>(sizableID);
    source.ZBaseContainer::width = 1234;
    source.ZcontainerClone(&target);
    ASSERT_EQ(target.children.size(), 2);
    // The copy is found under the same component ID as its source.
    auto* copy = dynamic_cast<ZNamedComponent*>(target.ZgetChildComponent(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->name, "A");
    EXPECT_EQ(copy->x, 30);
    // The copy must point at its new page; still pointing at the source would tie it to the wrong
    // container.
    EXPECT_EQ(copy->container, target.ZgetContainerObject());
    EXPECT_EQ(target.ZBaseContainer::width, 1234);
}

TEST(ZBaseContainer, DXFPrintFollowsDisplayOrderAndStopsAtAGap)
{
    Page page;
    for (int order : {3, 1, 0})
    {
        auto* child = create<SizableComponent>(sizableID, page.ZgetContainerObject());
        child->displayOrder = order;
        page.ZaddChild(std::unique_ptr<ZBaseObject>(child));
    }
    juce::MemoryOutputStream out;
    juce::Point<int> origin(50, 50), extent(800, 600);
    unsigned int handle = 1000;
    ASSERT_TRUE(page.ZprintContainerDXF(&out, &origin, &extent, handle));
    // Printing looks for order 0, then 1, then 2, and ends at the missing 2, so the child with
    // order 3 is left out: 1000 + 2 * 2 = 1004.
    EXPECT_EQ(handle, 1004u); // two children, fill and border each
    EXPECT_EQ(ZDxfDocWriter::C_SingletonDXF.containerOrigin, origin);
}

TEST(ZBaseContainer, ClearRemovesAndDestroysEveryChild)
{
    RecordingContainerListener listener;
    Page page;
    page.ZaddContainerListener(&listener);
    for (int i = 0; i < 5; ++i)
        page.add<NamedComponent>(namedID);
    page.ZclearContainer();
    EXPECT_EQ(page.children.size(), 0);
    // Each child is reported although the whole page is cleared in one call.
    EXPECT_EQ(listener.removed.size(), 5);
    EXPECT_TRUE(page.undoGroups.empty());
    page.ZremoveContainerListener(&listener);
}

TEST(ZBaseContainer, AFailedWriteAnywhereFailsTheSave)
{
    Page page;
    // The page is filled so that optional parts are written too: an escaped name, dynamic names
    // and the editing attributes. Each adds writes that can fail.
    auto* named = page.add<NamedComponent>(namedID);
    named->ZsetName("A & B");
    auto* dragable = page.add<DragableComponent>(dragableID);
    dragable->perInput = true;
    dragable->hasDynamicNames = true;
    dragable->dynamicDisplayNames.add("x");
    page.editingAttributes = std::make_unique<ZContainerEditingAttributes>();
    page.editingAttributes->objectID = 231001;
    page.editingAttributes->scale = 0.5;

    int writes = 0;
    // Allows one more write on each round until the save succeeds. Every shorter allowance must
    // make it return false, wherever the refused write falls.
    for (;; ++writes)
    {
        RefusingStream stream(writes);
        if (page.ZupdateXML(&stream, true, false, false))
            break;
        // Ends the loop if the save never succeeds.
        ASSERT_LT(writes, 200);
    }
    EXPECT_GT(writes, 20);
    RefusingStream complete(writes);
    ASSERT_TRUE(page.ZupdateXML(&complete, true, false, false));
    // If some writer ignored a refused write, the loop would have ended too early and this text
    // would lack a piece.
    EXPECT_EQ(complete.data.toString(), page.save());
}

TEST(ZBaseContainer, TheBaseCreatesNoEditors)
{
    registerClasses();
    Page page;
    // Set beforehand so that a change made by the base would show.
    ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_SCHEDULE;
    juce::Array<ZBaseObject*> editors;
    EXPECT_FALSE(page.ZcreateObjectEditor(&page, type, editors));
    EXPECT_TRUE(editors.isEmpty());
    EXPECT_EQ(type, ZORVAN_EDITING_PANEL_SCHEDULE);
    juce::StringArray names;
    EXPECT_FALSE(page.ZcreateObjectControlPanel(&page, editors, names));
    EXPECT_TRUE(editors.isEmpty() && names.isEmpty());
    EXPECT_EQ(page.ZcreateObjectEditorForChild(&page, nullptr), nullptr);
}
