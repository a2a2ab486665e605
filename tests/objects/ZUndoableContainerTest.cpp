#include "ZComponentTestSupport.h"
#include "ZConnectivityTestSupport.h"
#include "ZLogCapture.h"
#include "objects/ZUndoCopyCount.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zcomp;
using ztest::LogCapture;

namespace
{
struct UndoListener : public ZContainerListener
{
    void ZcontainerUndoOperationStart() override { ++starts; }
    void ZcontainerUndoOperationEnd() override { ++ends; }
    int starts = 0, ends = 0;
};

juce::Array<int> actions(ZUndoableContainer& container)
{
    return ztest::undoActions(container);
}
} // namespace

TEST(ZUndoableContainer, UndoingAddsRemovesInReverseOrder)
{
    Page page;
    UndoListener listener;
    page.ZaddContainerListener(&listener);
    auto* a = page.add<NamedComponent>(namedID);
    auto* b = page.add<NamedComponent>(namedID);
    auto* c = page.add<NamedComponent>(namedID);
    EXPECT_EQ(actions(page), juce::Array<int>({4, 1, 4, 1, 4, 1}));
    EXPECT_TRUE(page.modified);

    page.ZperformUndoAction();
    EXPECT_EQ(page.ZgetChildList(), juce::Array<ZBaseObject*>({a, b}));
    page.ZperformUndoAction();
    page.ZperformUndoAction();
    EXPECT_EQ(page.children.size(), 0);
    EXPECT_EQ(actions(page), juce::Array<int>({4})); // the first group's start stays until the next undo
    page.ZperformUndoAction();                       // nothing left to revert: only start and end are told
    EXPECT_TRUE(page.undoGroups.empty());
    EXPECT_EQ(listener.starts, 4);
    EXPECT_EQ(listener.ends, 4);
    EXPECT_FALSE(page.undoing);
    juce::ignoreUnused(c);
    page.ZremoveContainerListener(&listener);
}

TEST(ZUndoableContainer, DeletedChildComesBackWithItsID)
{
    Page page;
    page.add<NamedComponent>(namedID);
    auto* child = page.add<NamedComponent>(namedID);
    page.add<NamedComponent>(namedID);
    page.ZdeleteChild(child);
    EXPECT_TRUE(page.ZholdsObject(child)); // alive, held by the buffer
    EXPECT_EQ(actions(page).getLast(), 3);
    EXPECT_EQ(actions(page)[actions(page).size() - 2], 4);
    page.ZperformUndoAction();
    EXPECT_FALSE(page.ZholdsObject(child));
    EXPECT_EQ(page.ZgetChildComponent(2), child);
    EXPECT_EQ(page.children.size(), 3);
    EXPECT_EQ(page.children[1], child);
}

// Two children of one name (as a file may hold them) deleted together come back at their own
// places under their own names, whether deleted as one batch or one by one; a new child still
// gets a free name.
TEST(ZUndoableContainer, DeletedChildrenComeBackInTheirPlacesWithTheirNames)
{
    const std::pair<const char*, std::function<void(Page&, ZBaseObject*, ZBaseObject*)>> ways[] = {
        {"as one batch", [](Page& page, ZBaseObject* a, ZBaseObject* b) { page.ZremoveChildren({b, a}); }},
        {"one by one",
         [](Page& page, ZBaseObject* a, ZBaseObject* b)
         {
             page.ZbeginUndoGroup();
             page.ZdeleteChild(a);
             page.ZdeleteChild(b);
             page.ZendUndoGroup();
         }},
    };
    for (const auto& [way, remove] : ways)
    {
        SCOPED_TRACE(way);
        Page page(true);
        NamedComponent* made[5];
        for (auto*& child : made)
            child = page.add<NamedComponent>(namedID);
        made[3]->ZsetName(made[1]->name);
        const juce::String before = page.save();
        const juce::Array<ZBaseObject*> order = page.ZgetChildList();

        remove(page, made[1], made[3]);
        ASSERT_EQ(page.children.size(), 3);
        page.ZperformUndoAction();
        EXPECT_EQ(page.ZgetChildList(), order);
        EXPECT_EQ(made[1]->name, made[3]->name);
        EXPECT_EQ(page.save(), before);

        auto* again = create<NamedComponent>(namedID, page.ZgetContainerObject());
        again->ZsetName(made[1]->name);
        ASSERT_TRUE(page.ZaddChild(std::unique_ptr<ZBaseObject>(again)));
        EXPECT_NE(again->name, made[1]->name);
        EXPECT_FALSE(made[1]->name.isEmpty());
    }
}

// A child added in the step that deleted another gets the deleted one's ID again: undo takes
// the new child away first, so the deleted one comes back under its own ID.
TEST(ZUndoableContainer, ADeletedChildWhoseIDWasHandedOutAgainComesBackUnderIt)
{
    Page page;
    page.add<NamedComponent>(namedID);
    auto* old = page.add<NamedComponent>(namedID);
    const auto id = old->componentID;
    page.ZbeginUndoGroup();
    page.ZdeleteChild(old);
    const auto* added = page.add<NamedComponent>(namedID);
    page.ZendUndoGroup();
    ASSERT_EQ(added->componentID, id) << "the released ID is handed out again";

    page.ZperformUndoAction();
    EXPECT_EQ(page.ZgetChildComponent(id), old);
    EXPECT_EQ(old->componentID, id);
    EXPECT_EQ(page.children.size(), 2);
    EXPECT_FALSE(page.ZholdsObject(old));
}

TEST(ZUndoableContainer, SuccessiveModificationsKeepTheFirstState)
{
    Page page;
    auto* child = page.add<NamedComponent>(namedID);
    child->x = 10;
    page.ZpushUndoBufferStart();
    for (int step = 1; step <= 3; ++step)
    {
        page.ZpushUndoBuffer(ZORVAN_UNDO_MODIFY, child);
        child->x = 10 + step * 10;
    }
    EXPECT_EQ(actions(page), juce::Array<int>({4, 1, 4, 2}));
    page.ZperformUndoAction();
    EXPECT_EQ(child->x, 10);
    EXPECT_EQ(page.children.size(), 1);
}

TEST(ZUndoableContainer, NothingIsRecordedWhileLoadingOrUndoing)
{
    Page page;
    page.loading = true;
    auto* child = page.add<NamedComponent>(namedID);
    EXPECT_NE(child->componentID, 0);
    EXPECT_TRUE(page.undoGroups.empty());
    page.ZpushUndoBuffer(ZORVAN_UNDO_MODIFY, child);
    EXPECT_TRUE(page.undoGroups.empty());
    page.loading = false;

    page.ZpushUndoBuffer(ZORVAN_UNDO_ADD, nullptr);
    EXPECT_TRUE(page.undoGroups.empty());

    page.ZpushUndoBufferStart();
    page.ZpushUndoBufferStart();
    EXPECT_EQ(actions(page), juce::Array<int>({4}));
}

TEST(ZUndoableContainer, MultiObjectOperationIsOneGroup)
{
    Page page;
    auto* a = page.add<NamedComponent>(namedID);
    auto* b = page.add<NamedComponent>(namedID);
    page.ZpushUndoBufferStart();
    page.multiObjectUndo = true;
    page.ZdeleteChild(a);
    page.ZdeleteChild(b);
    page.multiObjectUndo = false;
    EXPECT_EQ(page.children.size(), 0);
    page.ZperformUndoAction();
    EXPECT_EQ(page.children.size(), 2);
    EXPECT_EQ(page.ZgetChildComponent(1), a);
    EXPECT_EQ(page.ZgetChildComponent(2), b);
}

TEST(ZUndoableContainer, ClearingDestroysHeldChildren)
{
    Page page;
    for (int i = 0; i < 4; ++i)
        page.add<NamedComponent>(namedID);
    page.ZclearContainer();
    EXPECT_EQ(page.children.size(), 0);
    EXPECT_TRUE(page.undoGroups.empty());
}

TEST(ZUndoableContainer, LinksComeBackAfterTheirComponents)
{
    using namespace zconn;
    TestDesign design;
    TestModule* a = addModule(design);
    TestModule* b = addModule(design);
    ZIO* out = addPoint(*a, 0, 1);
    ZIO* in = addPoint(*b, 0, 0);
    ZLink* link = out->ZcreateNewOutputLink(a->componentID, 0, b->componentID, 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(in->inputLink, link);

    // Undo of the link's creation takes it away at both ends.
    design.ZperformUndoAction();
    EXPECT_EQ(out->outputLinks.size(), 0);
    EXPECT_EQ(in->inputLink, nullptr);

    // A deleted component with its wire: one undo brings both back, connected.
    link = out->ZcreateNewOutputLink(a->componentID, 0, b->componentID, 0);
    ASSERT_NE(link, nullptr);
    design.ZpushUndoBufferStart();
    design.multiObjectUndo = true;
    ZIO::ZdeleteLink(link);
    design.ZdeleteChild(b);
    design.multiObjectUndo = false;
    EXPECT_EQ(design.children.size(), 1);

    design.ZperformUndoAction();
    ASSERT_EQ(design.children.size(), 2);
    EXPECT_EQ(design.ZgetChildComponent(b->componentID), b);
    ASSERT_EQ(out->outputLinks.size(), 1);
    EXPECT_EQ(out->outputLinks[0], link);
    EXPECT_EQ(in->inputLink, link);
    EXPECT_FALSE(design.ZholdsObject(link));
}

TEST(ZUndoableContainer, ALinkRouteChangeIsRevertedOnTheLiveLink)
{
    using namespace zconn;
    TestDesign design;
    TestModule* a = addModule(design);
    TestModule* b = addModule(design);
    ZIO* out = addPoint(*a, 0, 1);
    addPoint(*b, 0, 0);
    ZLink* link = out->ZcreateNewOutputLink(a->componentID, 0, b->componentID, 0);
    ASSERT_NE(link, nullptr);
    link->startX = 10;
    link->linkType = 2;

    design.ZpushUndoBufferStart();
    design.ZpushUndoBuffer(ZORVAN_UNDO_MODIFY, link);
    link->startX = 99;
    design.ZpushUndoBuffer(ZORVAN_UNDO_MODIFY, link); // the same wire again: not recorded
    link->linkType = 3;
    EXPECT_EQ(actions(design).getLast(), 2);
    EXPECT_EQ(actions(design)[actions(design).size() - 2], 4);
    EXPECT_EQ(actions(design).indexOf(2), actions(design).size() - 1); // one modify entry

    design.ZperformUndoAction();
    EXPECT_EQ(out->outputLinks.size(), 1);
    EXPECT_EQ(out->outputLinks[0], link);
    EXPECT_EQ(link->startX, 10);
    EXPECT_EQ(link->linkType, 2);
}

// Every kind of change made through the model alone, with no view: the model records it, and
// one undo brings the design back to what it was, byte for byte.
TEST(ZUndoableContainer, EachModelChangeIsUndoneWithoutAView)
{
    using namespace zconn;
    // Modules whose points come from their definition: two inputs, one output.
    auto& definition = moduleDefinition();
    resetDefinition(definition);
    setDimension(definition, 0, 0, 0, 2);
    setDimension(definition, 0, 0, 1, 1);
    struct Design
    {
        static TestModule* module(TestDesign& design)
        {
            TestModule* made = addModule(design);
            made->ZreConstructIOPointsFromDefinition();
            return made;
        }
        TestDesign design;
        TestModule* a = module(design);
        TestModule* b = module(design);
        ZIO* out = a->outputPoints[0];
        ZLink* wire = out->ZcreateNewOutputLink(a->componentID, 0, b->componentID, 0);
    };
    struct Case
    {
        const char* change;
        std::function<void(Design&)> make;
    };
    const Case cases[] = {
        {"add", [](Design& d) { addModule(d.design); }},
        {"delete with its wire", [](Design& d) { d.design.ZdeleteChild(d.b); }},
        {"move and resize", [](Design& d) { d.a->ZsetGeometry(300, 200, 120, 80); }},
        {"property, set as a dialog does",
         [](Design& d)
         {
             juce::var name("Renamed");
             ASSERT_TRUE(d.a->ZsetProperty(Z_PROPERTY_NAME, name));
         }},
        {"property, then a move of the same block, in one gesture",
         [](Design& d)
         {
             d.design.ZbeginUndoGroup();
             juce::var name("Renamed");
             ASSERT_TRUE(d.a->ZsetProperty(Z_PROPERTY_NAME, name));
             d.a->ZsetGeometry(300, 200, 120, 80);
             d.design.ZendUndoGroup();
         }},
        {"point property",
         [](Design& d)
         {
             juce::var label("Vocal");
             ASSERT_TRUE(d.out->ZsetProperty((ZorvanPropertyID) 74, label));
         }},
        {"link",
         [](Design& d) { ASSERT_NE(d.out->ZcreateNewOutputLink(d.a->componentID, 0, d.b->componentID, 1), nullptr); }},
        {"unlink", [](Design& d) { ASSERT_TRUE(ZIO::ZdeleteLink(d.wire)); }},
        {"paste-like gesture",
         [](Design& d)
         {
             d.design.ZbeginUndoGroup();
             TestModule* copy = Design::module(d.design);
             ASSERT_NE(d.out->ZcreateNewOutputLink(d.a->componentID, 0, copy->componentID, 0), nullptr);
             d.design.ZendUndoGroup();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        Design d;
        ASSERT_NE(d.wire, nullptr);
        const juce::String before = d.design.save();
        const int groups = (int) d.design.undoGroups.size();
        c.make(d);
        EXPECT_NE(d.design.save(), before);
        EXPECT_EQ((int) d.design.undoGroups.size(), groups + 1) << "one change, one group";
        d.design.ZperformUndoAction();
        EXPECT_EQ(d.design.save(), before);
    }
    resetDefinition(definition);
}

// A property a field row takes is recorded as that row's value of before: its undo gives back
// the row and leaves what changed since without a record as it is.
TEST(ZUndoableContainer, AFieldRowEditIsUndoneFromTheRowAlone)
{
    using namespace zconn;
    TestDesign design;
    TestModule* a = addModule(design);
    a->ZsetName("Mixer");
    design.ZclearUndoBuffer();

    juce::var name("Renamed");
    ASSERT_TRUE(a->ZsetProperty(Z_PROPERTY_NAME, name));
    a->fillColour = "red"; // not recorded
    design.ZperformUndoAction();
    EXPECT_EQ(a->name, "Mixer");
    EXPECT_EQ(a->fillColour, "red");
    EXPECT_FALSE(design.ZcanUndo());
}

// A move changes several rows: a gesture records each of them once, from its value of before,
// and no copy of the module. A change beyond the rows in the same gesture (a point's label)
// records the module whole; undo gives back both and leaves unrecorded changes as they are.
TEST(ZUndoableContainer, AMoveRecordsEachRowItChangesOnceAGesture)
{
    using namespace zconn;
    auto& definition = moduleDefinition();
    resetDefinition(definition);
    setDimension(definition, 0, 0, 0, 1);
    TestDesign design;
    TestModule* a = addModule(design);
    a->ZreConstructIOPointsFromDefinition();
    ZIO* in = a->inputPoints[0];
    a->ZsetGeometry(10, 20, 30, 40);
    design.ZclearUndoBuffer();

    design.ZbeginUndoGroup();
    a->ZsetGeometry(11, 21, 30, 40);
    a->ZsetGeometry(12, 22, 50, 60);
    ASSERT_EQ(design.undoGroups.back()->entries.size(), 1u);
    EXPECT_EQ(design.undoGroups.back()->entries[0].object(), nullptr) << "rows, not a copy";
    design.ZendUndoGroup();
    a->fillColour = "red"; // not recorded
    design.ZperformUndoAction();
    EXPECT_EQ(juce::Rectangle<int>(a->x, a->y, a->width, a->height), juce::Rectangle<int>(10, 20, 30, 40));
    EXPECT_EQ(a->fillColour, "red");
    EXPECT_FALSE(design.ZcanUndo());

    juce::String label("Mic");
    design.ZbeginUndoGroup();
    a->ZsetGeometry(15, 25, 30, 40);
    in->ZtriggerConnectivityComponentLabelChange(false, in, in, false, label);
    a->ZsetGeometry(16, 26, 30, 40);
    design.ZendUndoGroup();
    EXPECT_EQ(design.undoGroups.back()->entries.size(), 2u);
    design.ZperformUndoAction();
    EXPECT_EQ(juce::Point<int>(a->x, a->y), juce::Point<int>(10, 20));
    ASSERT_EQ(a->inputPoints.size(), 1);
    EXPECT_EQ(a->inputPoints[0]->label, "");
    resetDefinition(definition);
}

// An edit that field rows describe (a property a row takes, a move) copies nothing: its entry
// holds the rows' values of before. A point's label records the labels it changes, also without
// a copy; a gesture mixing both is undone to every byte of before.
TEST(ZUndoableContainer, RowEditsCopyNothingAndAMixedGestureIsUndoneToEveryByte)
{
    using namespace zconn;
    auto& definition = moduleDefinition();
    resetDefinition(definition);
    setDimension(definition, 0, 0, 0, 1);
    setDimension(definition, 0, 0, 1, 1);
    TestDesign design;
    TestModule* a = addModule(design);
    a->ZreConstructIOPointsFromDefinition();
    a->ZsetName("Mixer");
    a->ZsetGeometry(10, 20, 100, 50);
    ZIO* out = a->outputPoints[0];
    design.ZclearUndoBuffer();
    const juce::String before = design.save();

    auto property = [](ZBaseObject* object, int id, const char* text)
    {
        juce::var value(text);
        EXPECT_TRUE(object->ZsetProperty((ZorvanPropertyID) id, value)) << id;
    };
    struct Case
    {
        const char* edit;
        std::function<void()> make;
        juce::uint64 copies;
    };
    const Case cases[] = {
        {"name", [&] { property(a, Z_PROPERTY_NAME, "Renamed"); }, 0},
        {"colour", [&] { property(a, 7, "Red"); }, 0},
        {"width", [&] { property(a, 5, "200"); }, 0},
        {"move", [&] { a->ZsetGeometry(40, 60, 120, 50); }, 0},
        {"point label", [&] { property(out, 74, "Vocal"); }, 0},
        {"rows, a label and rows again in one gesture",
         [&]
         {
             design.ZbeginUndoGroup();
             property(a, Z_PROPERTY_NAME, "Renamed");
             a->ZsetGeometry(40, 60, 120, 50);
             property(out, 74, "Vocal");
             a->ZsetGeometry(70, 80, 120, 50);
             property(a, 7, "Red");
             design.ZendUndoGroup();
         },
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.edit);
        const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
        c.make();
        EXPECT_EQ(ZUndoCopyCount::ZcopiesMade() - copies, c.copies);
        EXPECT_NE(design.save(), before);
        design.ZperformUndoAction();
        EXPECT_EQ(design.save(), before);
        EXPECT_FALSE(design.ZcanUndo());
    }
    resetDefinition(definition);
}

// An entry names what it added; a child or wire gone meanwhile without a record is logged and
// left alone, never reached through a stale pointer.
TEST(ZUndoableContainer, AddEntriesNameTheirObjects)
{
    using namespace zconn;
    TestDesign design;
    TestModule* a = addModule(design);
    TestModule* b = addModule(design);
    ZIO* out = addPoint(*a, 0, 1);
    addPoint(*b, 0, 0);
    ASSERT_NE(out->ZcreateNewOutputLink(a->componentID, 0, b->componentID, 0), nullptr);
    const unsigned short bID = b->componentID;

    // Both go while nothing is recorded: the wire with b, b itself destroyed.
    design.loading = true;
    design.ZdeleteChild(b);
    design.loading = false;
    EXPECT_TRUE(out->outputLinks.isEmpty());

    LogCapture log(ZLOG_ERROR);
    design.ZperformUndoAction(); // the wire's add
    EXPECT_TRUE(log.contains("ZUndoableContainer::ZperformUndoAction: Error delete link object. Abort undo"));
    design.ZperformUndoAction(); // b's add
    EXPECT_TRUE(log.contains("ZUndoableContainer::ZperformUndoAction: Cannot obtain object to undo. Object ID:" +
                             juce::String(bID)));
    EXPECT_EQ(design.ZgetChildList(), juce::Array<ZBaseObject*>({a}));
}

// A removed wire kept for undo finds its ends again by IDs. When its source block is gone
// meanwhile, or its destination no longer fits, it is logged and let go.
TEST(ZUndoableContainer, AKeptWireLeansOnNoLiveObject)
{
    using namespace zconn;
    for (const bool sourceGone : {true, false})
    {
        SCOPED_TRACE(sourceGone ? "source gone" : "destination changed");
        TestDesign design;
        TestModule* a = addModule(design);
        TestModule* b = addModule(design);
        ZIO* out = addPoint(*a, 0, 1);
        ZIO* in = addPoint(*b, 0, 0);
        ZLink* wire = out->ZcreateNewOutputLink(a->componentID, 0, b->componentID, 0);
        ASSERT_NE(wire, nullptr);
        const unsigned short aID = a->componentID;
        ASSERT_TRUE(ZIO::ZdeleteLink(wire));
        EXPECT_TRUE(design.ZholdsObject(wire));
        if (sourceGone)
            design.ZremoveChild(a); // handed over and dropped: destroyed with its point
        else
            in->ioType = 1;

        LogCapture log(ZLOG_ERROR);
        design.ZperformUndoAction();
        if (sourceGone)
        {
            EXPECT_TRUE(log.contains("ZLink::ZreObtainSourceDestintaionIOObject: Source Component Not found for ID :" +
                                     juce::String(aID)));
            EXPECT_TRUE(log.contains("ZUndoableContainer::ZperformUndoAction: Error add link object. Abort undo"));
            EXPECT_EQ(design.ZgetChildList(), juce::Array<ZBaseObject*>({b}));
        }
        else
        {
            EXPECT_TRUE(log.contains("ZIO::ZreConnectRemovedOutputLink: Cannot Add link."));
            EXPECT_TRUE(out->outputLinks.isEmpty());
            EXPECT_EQ(in->inputLink, nullptr);
        }
    }
}

// Taking a child out hands it to the caller whatever the container records; deleting it is
// the recorded change.
TEST(ZUndoableContainer, RemovingHandsTheChildOverDeletingRecordsIt)
{
    for (const bool loading : {false, true})
    {
        SCOPED_TRACE(loading ? "loading" : "recording");
        Page page;
        page.loading = loading;
        auto* child = page.add<NamedComponent>(namedID);
        const auto before = actions(page);
        auto removed = page.ZremoveChild(child);
        EXPECT_EQ(removed.get(), child);
        EXPECT_EQ(actions(page), before);
        EXPECT_FALSE(page.ZholdsObject(child));
        EXPECT_EQ(page.ZremoveChild(child), nullptr); // no longer a child
        EXPECT_TRUE(page.ZaddChild(std::move(removed)));
        page.ZdeleteChild(child);
        EXPECT_EQ(page.ZholdsObject(child), !loading);
    }
}

// A gesture is one group however many writes it makes: the first state of each field row counts.
// A wire's route is recorded only as part of a gesture; groups nest.
TEST(ZUndoableContainer, AGestureIsOneGroupOfFirstStates)
{
    using namespace zconn;
    auto& definition = moduleDefinition();
    resetDefinition(definition);
    setDimension(definition, 0, 0, 0, 1);
    setDimension(definition, 0, 0, 1, 1);
    TestDesign design;
    TestModule* a = addModule(design);
    TestModule* b = addModule(design);
    a->ZreConstructIOPointsFromDefinition();
    b->ZreConstructIOPointsFromDefinition();
    ZLink* wire = a->outputPoints[0]->ZcreateNewOutputLink(a->componentID, 0, b->componentID, 0);
    ASSERT_NE(wire, nullptr);
    a->ZsetGeometry(10, 10, 100, 50);
    b->ZsetGeometry(300, 10, 100, 50);
    const juce::String before = design.save();
    const auto recorded = actions(design);

    ZLink::Route route = wire->ZgetRoute();
    route.startX += 5;
    wire->ZsetRoute(route); // outside a gesture: follows the blocks, not recorded
    EXPECT_EQ(actions(design), recorded);
    route.startX -= 5;
    wire->ZsetRoute(route);

    design.ZbeginUndoGroup();
    design.ZbeginUndoGroup();
    for (int step = 1; step <= 5; ++step)
    {
        a->ZsetGeometry(10 + 10 * step, 10, 100, 50);
        b->ZsetGeometry(300 + 10 * step, 10, 100, 50);
        route.startX += 10;
        wire->ZsetRoute(route);
    }
    design.ZendUndoGroup();
    EXPECT_TRUE(design.ZisInUndoGroup());
    juce::var name("Moved");
    a->ZsetProperty(Z_PROPERTY_NAME, name);
    design.ZendUndoGroup();
    EXPECT_FALSE(design.ZisInUndoGroup());
    EXPECT_EQ(actions(design).size(), recorded.size() + 5)
        << "a group start, one entry for a's and b's geometry and the wire, and one for a's name";

    design.ZperformUndoAction();
    EXPECT_EQ(design.save(), before);
    resetDefinition(definition);
}

// A wire's route is recorded as one row of the wire named by its ends, never a copy: a gesture
// that reroutes it, bends it and takes a copy of it between is undone to every byte of before.
TEST(ZUndoableContainer, ARouteIsRecordedAsARowOfTheWire)
{
    using namespace zconn;
    auto& definition = moduleDefinition();
    resetDefinition(definition);
    setDimension(definition, 0, 0, 0, 1);
    setDimension(definition, 0, 0, 1, 1);
    TestDesign design;
    TestModule* a = addModule(design);
    TestModule* b = addModule(design);
    a->ZreConstructIOPointsFromDefinition();
    b->ZreConstructIOPointsFromDefinition();
    ZLink* wire = a->outputPoints[0]->ZcreateNewOutputLink(a->componentID, 0, b->componentID, 0);
    ASSERT_NE(wire, nullptr);
    wire->tagName = "Feed";
    design.ZclearUndoBuffer();
    const juce::String before = design.save();
    const ZLink::Route first = wire->ZgetRoute();

    auto reroute = [&](int step)
    {
        ZLink::Route route = wire->ZgetRoute();
        route.startX += 7 * step;
        route.endY -= step;
        route.linkType = 3;
        route.bendCount = ZLink::ZbendCountForType(3);
        route.bendPointsPresent = true;
        for (int k = 0; k < route.bendCount; ++k)
            route.bendX[k] = route.bendY[k] = 10 * step + k;
        wire->ZsetRoute(route);
    };
    const juce::uint64 copies = ZUndoCopyCount::ZcopiesMade();
    design.ZbeginUndoGroup();
    for (int step = 1; step <= 3; ++step)
        reroute(step);
    design.ZendUndoGroup();
    EXPECT_EQ(ZUndoCopyCount::ZcopiesMade(), copies);
    ASSERT_EQ(design.undoGroups.back()->entries.size(), 1u) << "the first route of the gesture only";
    EXPECT_TRUE(design.undoGroups.back()->entries[0].rowsOnly);
    design.ZperformUndoAction();
    EXPECT_EQ(design.save(), before);
    EXPECT_EQ(wire->bendCount, first.bendCount);
    EXPECT_EQ(wire->bendPointsPresent, first.bendPointsPresent);
    EXPECT_FALSE(design.ZcanUndo());

    // A copy taken after the route's row holds the rerouted wire; undo puts both back in turn.
    design.ZbeginUndoGroup();
    reroute(1);
    EXPECT_TRUE(design.ZrecordChange(wire));
    wire->tagName = "Changed";
    reroute(2);
    design.ZendUndoGroup();
    design.ZperformUndoAction();
    EXPECT_EQ(design.save(), before);
    resetDefinition(definition);
}
