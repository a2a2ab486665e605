/*
 * Edits projects the way a user would and checks that the document stays consistent: undo,
 * document size, processor options, presets, third-party requests and component IDs. Each test
 * builds its own project, and the project owns the children added to it. A removed child is not
 * destroyed at once but kept by the undo buffer, which is why tests go on using raw pointers to it
 * until its undo group is dropped or the buffer is cleared. Several tests lean on the order of the
 * undo groups, since each ZperformUndoAction takes back the latest one.
 */
#include "ZProjectTestSupport.h"

using namespace zproj;

namespace
{
// Gives the names in the order the children are stored, not the order they are shown; children
// without a name are left out.
juce::StringArray names(ZBaseContainer& container)
{
    juce::StringArray result;
    for (auto* child : container.children)
        if (auto* named = dynamic_cast<ZNamedComponent*>(child))
            result.add(named->name);
    return result;
}

// Children's names in display order.
juce::StringArray namesByDisplayOrder(ZBaseContainer& container)
{
    // Sorts a copy, so the project's own order is untouched. The sort is stable, so children with
    // equal display orders keep their stored order. Each child has to be a named component, as the
    // cast below is used directly.
    juce::Array<ZBaseObject*> sorted(container.ZgetChildList());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](ZBaseObject* a, ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    juce::StringArray result;
    for (auto* child : sorted)
        result.add(dynamic_cast<ZNamedComponent*>(child)->name);
    return result;
}

// The definitions are static because devices keep a pointer to them, so they have to outlive each
// project. Only two true flags give the capable one; any other pair gives the one left at its
// defaults.
ZTolmarDeviceDefinition* capabilities(bool scheduler, bool controller)
{
    static ZTolmarDeviceDefinition both, neither;
    both.scheduler = both.controller = true;
    return scheduler && controller ? &both : &neither;
}

TestDSPDevice* newDSP(ZProjectContainer& project, const juce::String& name, bool capable)
{
    auto* dsp = dynamic_cast<TestDSPDevice*>(ZBaseObject::ZcreateObject(dspID, &project, nullptr));
    // The definition is set before the add, because the project hands out the scheduler and
    // controller options while adding and looks at what the device can do.
    dsp->definition = capabilities(capable, capable);
    dsp->ZsetName(name);
    EXPECT_TRUE(project.ZaddChild(std::unique_ptr<ZBaseObject>(dsp)));
    return dsp;
}

// Counts the destruction of the objects it is attached to. It has to outlive them, or they would
// report to a listener that is gone.
struct DestroyCounter : public ZComponentDestroyedListener
{
    void ZcomponentDestroyedHandler(ZBaseObject*) override { ++count; }
    int count = 0;
};
} // namespace

TEST(ZProjectContainer, EditingWithUndo)
{
    auto project = newProject();
    auto* a = addChild<SystemItem>(*project, itemID, "Gain");
    auto* b = addChild<SystemItem>(*project, itemID, "Gain");
    auto* c = addChild<SystemItem>(*project, itemID, "Mixer");
    EXPECT_EQ(names(*project), juce::StringArray({"Gain", "Gain-1", "Mixer"}));
    EXPECT_TRUE(project->modified);

    // Rename, reorder and move are recorded as the state before the change.
    project->ZpushUndoBufferStart();
    // The entry is pushed before the rename, since it records the state to go back to; pushed
    // afterwards it would bring back the new name.
    project->ZpushUndoBuffer(ZORVAN_UNDO_MODIFY, b);
    EXPECT_TRUE(b->ZreplaceName("Limiter"));
    project->ZpushUndoBufferStart();
    // Both children are recorded in one group while the flag is up, and a single undo further down
    // puts back both the order and the position.
    project->multiObjectUndo = true;
    for (auto* child : {a, c})
        project->ZpushUndoBuffer(ZORVAN_UNDO_MODIFY, child);
    // Gain had display order 0 and Mixer 2, with Limiter at 1 between them. After the swap Mixer
    // leads and Gain is last, while the stored order is unchanged.
    std::swap(a->displayOrder, c->displayOrder);
    c->x = 2000;
    project->multiObjectUndo = false;
    EXPECT_EQ(namesByDisplayOrder(*project), juce::StringArray({"Mixer", "Limiter", "Gain"}));

    // Remove two in one operation, then undo step by step.
    project->ZremoveChildren({a, b});
    EXPECT_EQ(names(*project), juce::StringArray({"Mixer"}));
    EXPECT_EQ(c->displayOrder, 0);
    EXPECT_TRUE(project->ZholdsObject(a) && project->ZholdsObject(b));

    // Four undos walk back in reverse: the double removal, then the swap and move, then the
    // rename, and last the add of Mixer, which leaves two children.
    project->ZperformUndoAction();
    EXPECT_EQ(project->children.size(), 3);
    EXPECT_EQ(project->ZgetChildComponent(1), a);
    EXPECT_EQ(project->ZgetChildComponent(2), b);
    project->ZperformUndoAction();
    EXPECT_EQ(c->x, 0);
    EXPECT_EQ(namesByDisplayOrder(*project), juce::StringArray({"Gain", "Limiter", "Mixer"}));
    project->ZperformUndoAction();
    EXPECT_EQ(b->name, "Gain-1"); // and the name set follows: the old name is free again
    EXPECT_EQ(project->ZobtainAvailableName("Limiter"), "Limiter");
    EXPECT_NE(project->ZobtainAvailableName("Gain-1"), "Gain-1");
    EXPECT_EQ(project->children.size(), 3);
    project->ZperformUndoAction();
    EXPECT_EQ(names(*project).joinIntoString(","), "Gain,Gain-1"); // deleted children come back in their places
}

TEST(ZProjectContainer, DocumentSizeFollowsTheChildren)
{
    auto project = newProject();
    project->ZresizeDocumentContainerBasedOnChild();
    // With no children the fit falls back to a minimum of 700.
    EXPECT_EQ(project->ZBaseContainer::width, 700);
    auto* item = addChild<SystemItem>(*project, itemID, "Amp");
    item->x = 1000;
    item->y = 900;
    // The qualifier picks the item's own size, just as ZBaseContainer:: picks the document's
    // below.
    item->ZSizableComponent::width = 200;
    item->ZSizableComponent::height = 100;
    project->ZresizeDocumentContainerBasedOnChild();
    // The fit leaves room beyond the farthest edge: 1000 + 200 gives 1200 and the width becomes
    // 1500, while 900 + 100 gives 1000 and the height becomes 1200. Moved to x 2000 below, the
    // item reaches 2200, hence 2500.
    EXPECT_EQ(project->ZBaseContainer::width, 1500);
    EXPECT_EQ(project->ZBaseContainer::height, 1200);
    // The fit after an add also sees a child moved since the previous fit.
    item->x = 2000;
    addChild<SystemItem>(*project, itemID, "Gain");
    EXPECT_EQ(project->ZBaseContainer::width, 2500);
    // The item left behind is small and near the origin, so the width drops to the minimum.
    // Undoing the removal brings the item back at y 900, and the height fits it again.
    project->ZdeleteChild(item);
    EXPECT_EQ(project->ZBaseContainer::width, 700);
    project->ZperformUndoAction();
    EXPECT_EQ(project->ZBaseContainer::height, 1200);
}

// Undo fits the size again when it adds or removes a child or puts back a child's position or
// size; an undo of the document's own entries or of a child's other entries keeps the size.
TEST(ZProjectContainer, UndoFitsTheSizeAgainOnlyWhenTheChildrenChanged)
{
    auto project = newProject();
    auto size = [&project] { return std::make_pair(project->ZBaseContainer::width, project->ZBaseContainer::height); };
    const auto made = size();
    // The size of a new project is not one the fit would give for so little content, so a fit that
    // should not happen shows up as a change.
    ASSERT_EQ(made, std::make_pair(3000, 2000));
    juce::var title("Hall");
    ASSERT_TRUE(project->ZsetProperty((ZorvanPropertyID) ZDocumentContainer::C_propertyTitle, title));
    project->ZperformUndoAction();
    EXPECT_EQ(project->documentTitle, "");
    EXPECT_EQ(size(), made);

    auto* item = addChild<SystemItem>(*project, itemID, "Amp");
    ASSERT_NE(item, nullptr);
    juce::var right(1000), bottom(900);
    // Drops the group of the add, so the undos below meet only the property changes made from here
    // on.
    project->ZclearUndoBuffer();
    project->ZsetContainerSize(3000, 2000); // room to move the child out
    ASSERT_TRUE(item->ZsetProperty((ZorvanPropertyID) 3, right));
    ASSERT_TRUE(item->ZsetProperty((ZorvanPropertyID) 4, bottom));
    project->ZresizeDocumentContainerBasedOnChild();
    const auto fitted = size();
    EXPECT_GT(fitted.first, 1000);

    // Puts the size back by hand to one that does not fit the child. If undoing the rename fitted
    // the document, the size would move away from it.
    project->ZsetContainerSize(3000, 2000);
    juce::var renamed("Gain");
    ASSERT_TRUE(item->ZsetProperty((ZorvanPropertyID) 1, renamed));
    project->ZperformUndoAction();
    EXPECT_EQ(item->name, "Amp");
    EXPECT_EQ(size(), made);

    // The rename's group is gone, so this takes back the change of y alone: the height falls to
    // the minimum, while the width still fits x 1000.
    project->ZperformUndoAction(); // the move down
    EXPECT_EQ(item->y, 0);
    EXPECT_EQ(size().second, 700);
    EXPECT_EQ(size().first, fitted.first);

    // Undoing the add of the last child fits the document to no children.
    auto alone = newProject();
    ASSERT_NE(addChild<SystemItem>(*alone, itemID, "Last"), nullptr);
    // The same trick: only a new fit can bring the oversized document down to 700 by 700.
    alone->ZsetContainerSize(3000, 2000);
    alone->ZperformUndoAction();
    EXPECT_TRUE(alone->children.isEmpty());
    EXPECT_EQ(alone->ZBaseContainer::width, 700);
    EXPECT_EQ(alone->ZBaseContainer::height, 700);
}

TEST(ZProjectContainer, TheUndoBufferIsBoundedAndFreesWhatItDrops)
{
    auto project = newProject();
    DestroyCounter destroyed;
    const int extra = 25;
    for (int i = 0; i < ZUndoableContainer::C_maxUndoGroups + extra; ++i)
    {
        auto* item = addChild<SystemItem>(*project, itemID, "Item");
        // Attached once the item is in the project; from here on its destruction is counted,
        // whether it comes from a dropped group or from the clear at the end.
        item->destroyedListeners.add(&destroyed);
        project->ZdeleteChild(item);
    }
    int groups = 0;
    // A group is several entries long, so the start markers are counted and not the entries.
    for (int action : ztest::undoActions(*project))
        groups += action == ZORVAN_UNDO_GROUP_START ? 1 : 0;
    EXPECT_EQ(groups, ZUndoableContainer::C_maxUndoGroups);
    // Each item took two groups (add, remove); the removed items of the dropped groups are gone.
    EXPECT_EQ(destroyed.count,
              (2 * (ZUndoableContainer::C_maxUndoGroups + extra) - ZUndoableContainer::C_maxUndoGroups) / 2);
    // Clearing frees the items still held, so the count reaches the number of rounds. It also has
    // to come before the end of the test: the counter is destroyed before the project, and items
    // still alive would then call it.
    project->ZclearUndoBuffer();
    EXPECT_EQ(destroyed.count, ZUndoableContainer::C_maxUndoGroups + extra);
}

TEST(ZProjectContainer, TolmarDSPOptionsAreHandedOutOnce)
{
    auto project = newProject();
    auto* first = newDSP(*project, "First", true);
    auto* second = newDSP(*project, "Second", true);
    auto* plain = newDSP(*project, "Plain", false);
    // The first capable processor takes both options when added. The second is just as capable but
    // finds them taken, and the third cannot hold them.
    EXPECT_TRUE(first->scheduleOption && first->controllerOption);
    EXPECT_FALSE(second->scheduleOption || second->controllerOption);
    EXPECT_FALSE(plain->scheduleOption || plain->controllerOption);
    EXPECT_EQ(project->ZgetProjectOptionComponentDevice(ZORVAN_PROJECT_OPTION_CONTROLLER), first);

    // A device read from a file keeps its stored options.
    auto* loaded = dynamic_cast<TestDSPDevice*>(ZBaseObject::ZcreateObject(dspID, project.get(), nullptr));
    auto xml = ZInputText::ZparseXMLText("<TOLMAR_DSP_DEVICE DEF_ID=\"1999990\" SCHEDULE_OPTION=\"TRUE\"/>");
    // Loaded before it is added, so the project meets a device with a stored option and must not
    // clear it, even though First already holds the scheduler.
    ASSERT_TRUE(loaded->ZloadXML(xml.get()));
    project->ZaddChild(std::unique_ptr<ZBaseObject>(loaded));
    EXPECT_TRUE(loaded->scheduleOption);
}

TEST(ZProjectContainer, RemovingAControlDeviceDropsItsAssociations)
{
    auto project = newProject();
    auto* dsp = newDSP(*project, "Core", false);
    auto* control = addChild<ZTolmarControlDevice>(*project, controlID, "Panel");
    dsp->associatedControlDeviceIDs.add(control->componentID);
    // Turns the stored IDs into object pointers. The removal has to clean both lists: an ID left
    // behind would have nothing to resolve to, and a pointer would lead to a device no longer in
    // the project.
    dsp->ZreGenerateAssociatedControlDeviceObject();
    ASSERT_EQ(dsp->associatedControlDevices.size(), 1);
    project->ZremoveChild(control);
    EXPECT_TRUE(dsp->associatedControlDevices.isEmpty());
    EXPECT_TRUE(dsp->associatedControlDeviceIDs.isEmpty());
}

TEST(ZProjectContainer, PowerOnPresetFollowsThePresetList)
{
    auto project = newProject();
    project->projectType = 1;
    ASSERT_TRUE(project->presetList->ZaddProjectPresetData(4, "Evening", true));
    juce::var value("Evening");
    // The property takes the preset's name, but the project stores its number, so Evening becomes
    // 4. The text for the last power-off value is stored as 1000, and a name not in the list is
    // refused.
    EXPECT_TRUE(project->ZsetProperty((ZorvanPropertyID) 113, value));
    EXPECT_EQ(project->powerOnPreset, 4);
    value = "Last Power Off Value";
    EXPECT_TRUE(project->ZsetProperty((ZorvanPropertyID) 113, value));
    EXPECT_EQ(project->powerOnPreset, 1000);
    value = "No such preset";
    EXPECT_FALSE(project->ZsetProperty((ZorvanPropertyID) 113, value));

    // The checks above left 1000 stored, so the preset is chosen again before the sheet is read;
    // the sheet then turns 4 back into its name.
    value = "Evening";
    project->ZsetProperty((ZorvanPropertyID) 113, value);
    ZPropertyDataList list;
    ASSERT_TRUE(project->ZloadPropertyAttributes(list, true, true));
    EXPECT_EQ(list.propertyData[113].value.toString(), "Evening");
    EXPECT_FALSE(list.propertyData[0].present);

    project->presetList->ZremoveChild(project->presetList->ZgetProjectPreset(4));
    // Taking the preset out of the list does not by itself settle the project's choice here; the
    // notice does. Number 4 no longer exists, so the choice falls back to 1000.
    project->ZpresetModified(project->presetList.get());
    EXPECT_EQ(project->powerOnPreset, 1000);
}

TEST(ZProjectContainer, MissingPresetEntriesAreRegenerated)
{
    auto project = newProject();
    auto* dsp = newDSP(*project, "Core", false);
    // The device uses presets 0 and 2 while the list knows only 1. The two missing ones are added
    // under a default name counted from one, so 0 becomes Preset 1 and 2 becomes Preset 3; the
    // entry named Mine stays as it is.
    dsp->definedPresets = {0, 2};
    ASSERT_TRUE(project->presetList->ZaddProjectPresetData(1, "Mine", true));
    project->ZregenerateMissingPresetEntry();
    EXPECT_EQ(project->presetList->ZgetPresetName(0), "Preset 1");
    EXPECT_EQ(project->presetList->ZgetPresetName(1), "Mine");
    EXPECT_EQ(project->presetList->ZgetPresetName(2), "Preset 3");
    EXPECT_EQ(project->presetList->children.size(), 3);
}

TEST(ZProjectContainer, ThirdPartyRequestsReachOnlyDSPDevices)
{
    struct Listener : public ZProject3rdPartyConfigListener
    {
        void Z3rdPartyConfigModified() override { ++count; }
        int count = 0;
    } listener;
    // Created after the listener and so destroyed before it, which keeps the registered pointer
    // good for the project's whole life.
    auto project = newProject();
    auto* item = addChild<SystemItem>(*project, itemID, "Amp");
    auto* dsp = newDSP(*project, "Core", false);
    project->Zadd3rdPartyConfigListener(&listener);
    // Registered twice on purpose: the list must hold it once, and one accepted request must
    // notify it once.
    project->Zadd3rdPartyConfigListener(&listener);
    juce::String name = "x";
    // The item exists in the project but is no processor, so the request is refused and the
    // listener hears nothing.
    EXPECT_FALSE(project->ZpropagateParentSet3rdPartyControlConfigRequest(0, item->componentID, 1, name));
    // No device has the ID 99; the answer is a count of 0.
    EXPECT_EQ(project->ZpropagateParentCheck3rdPartyControlConfigCountRequest(99), 0);
    EXPECT_EQ(listener.count, 0);
    EXPECT_TRUE(project->ZpropagateParentSet3rdPartyControlConfigRequest(0, dsp->componentID, 1, name));
    EXPECT_EQ(dsp->configs, juce::StringArray({"x"}));
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(project->thirdPartyConfigListeners.size(), 1);

    EXPECT_EQ(project->ZgetProjectDeviceModuleName(dsp->componentID, 7), "Module 7");
    EXPECT_EQ(project->ZgetProjectDeviceModuleName(item->componentID, 7), "");
}

TEST(ZProjectContainer, RunningOutOfComponentIDsRefusesTheAdd)
{
    auto project = newProject();
    SystemItem owner;
    // Fills the registry from 1 to 65534 with a single owner, which is far quicker than adding
    // that many children.
    for (int id = 1; id <= 65534; ++id)
        project->componentIDs.ZregisterID((unsigned short) id, &owner);
    auto* item = dynamic_cast<SystemItem*>(ZBaseObject::ZcreateObject(itemID, project.get(), nullptr));
    // With no ID left the add is refused as a whole: the project must not keep a child without an
    // ID.
    EXPECT_FALSE(project->ZaddChild(std::unique_ptr<ZBaseObject>(item)));
    EXPECT_TRUE(project->children.isEmpty());
    // The owner is destroyed before the project, so its entries are cleared while it still exists.
    project->componentIDs.Zclear();
}
