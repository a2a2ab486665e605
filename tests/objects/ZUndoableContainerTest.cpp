#include "ZComponentTestSupport.h"
#include "ZConnectivityTestSupport.h"

#include <gtest/gtest.h>

using namespace zcomp;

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
    page.ZremoveChild(child);
    EXPECT_TRUE(page.ZholdsObject(child)); // alive, held by the buffer
    EXPECT_EQ(actions(page).getLast(), 3);
    EXPECT_EQ(actions(page)[actions(page).size() - 2], 4);
    page.ZperformUndoAction();
    EXPECT_FALSE(page.ZholdsObject(child));
    EXPECT_EQ(page.ZgetChildComponent(2), child);
    EXPECT_EQ(page.children.size(), 3);
    EXPECT_EQ(page.children.getLast(), child);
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
    page.ZremoveChild(a);
    page.ZremoveChild(b);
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
    out->ZremoveOutputLink(link);
    link->ZdisconnectComponent();
    design.ZremoveChild(b);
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
