#include "ZComponentTestSupport.h"

#include <gtest/gtest.h>

using namespace zcomp;

namespace
{
// A component that answers the requests passed up to it.
class AnsweringParent : public PlainComponent
{
public:
    int ZpropagateParentCheck3rdPartyControlConfigCountRequest(unsigned short deviceID) override
    {
        askedDevice = deviceID;
        return 7;
    }
    unsigned short ZgetAssociatedDeviceProjectID() override { return 42; }
    unsigned short askedDevice = 0;
};

struct RecordingListener : public ZComponentDestroyedListener
{
    void ZcomponentDestroyedHandler(ZBaseObject* component) override
    {
        ++calls;
        if (removeFrom != nullptr)
            removeFrom->removeAllInstancesOf(this);
        told = component;
    }
    int calls = 0;
    ZBaseObject* told = nullptr;
    juce::Array<ZComponentDestroyedListener*>* removeFrom = nullptr;
};
} // namespace

TEST(ZComponent, FreshComponentWritesOnlyDefIdAndReadsBackDefaults)
{
    std::unique_ptr<PlainComponent> component(create<PlainComponent>(plainID));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(attributes(*component), " DEF_ID=\"3901\"");
    const juce::String text = element(*component);
    EXPECT_EQ(text, "\n<COMPONENT DEF_ID=\"3901\">\n</COMPONENT>");

    auto back = reload<PlainComponent>(plainID, text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->componentID, 0);
    EXPECT_EQ(back->displayOrder, -1);
    EXPECT_FALSE(back->nonEditable);
    EXPECT_TRUE(back->overrideModel.isEmpty());
    EXPECT_TRUE(back->overrideManufacturer.isEmpty());
}

TEST(ZComponent, AllAttributesWrittenEscapedAndReadBack)
{
    std::unique_ptr<PlainComponent> component(create<PlainComponent>(plainID));
    component->componentID = 12;
    component->displayOrder = 0;
    component->nonEditable = true;
    component->overrideModel = "A&B \"x\" 'y' <z>";
    component->overrideManufacturer = "Maker";
    const juce::String text = element(*component);
    EXPECT_EQ(text, "\n<COMPONENT DEF_ID=\"3901\" COMP_ID=\"12\" DISPLAY_ORDER=\"0\" NON_EDITABLE=\"TRUE\""
                    " O_MODEL=\"A&amp;B &quot;x&quot; &apos;y&apos; &lt;z&gt;\" O_MANUFACTURER=\"Maker\">"
                    "\n</COMPONENT>");

    auto back = reload<PlainComponent>(plainID, text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->componentID, 12);
    EXPECT_EQ(back->displayOrder, 0);
    EXPECT_TRUE(back->nonEditable);
    EXPECT_EQ(back->overrideModel, component->overrideModel);
    EXPECT_EQ(back->overrideManufacturer, "Maker");
    EXPECT_EQ(element(*back), text);
}

TEST(ZComponent, ReaderEdgeValues)
{
    auto back = reload<PlainComponent>(plainID, "<COMPONENT DEF_ID=\"3901\" COMP_ID=\"70000\" NON_EDITABLE=\"true\""
                                                " DISPLAY_ORDER=\"7abc\"/>");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->componentID, 4464); // kept in 16 bits
    EXPECT_FALSE(back->nonEditable);    // only the exact text TRUE
    EXPECT_EQ(back->displayOrder, 7);
}

TEST(ZComponent, ModelAndManufacturerProperties)
{
    std::unique_ptr<PlainComponent> component(create<PlainComponent>(plainID));
    juce::var model("M-1");
    EXPECT_TRUE(component->ZsetProperty(Z_PROPERTY_MODEL, model));
    EXPECT_EQ(component->overrideModel, "M-1");
    EXPECT_TRUE(component->modified);

    component->modified = false;
    EXPECT_FALSE(component->ZsetProperty(Z_PROPERTY_MODEL, model));
    EXPECT_FALSE(component->modified);

    juce::var maker("Zorvan");
    EXPECT_TRUE(component->ZsetProperty(Z_PROPERTY_MANUFACTURER, maker));
    EXPECT_EQ(component->overrideManufacturer, "Zorvan");
    juce::var other(5);
    EXPECT_FALSE(component->ZsetProperty((ZorvanPropertyID) 3, other));

    ZPropertyDataList list;
    component->ZloadPropertyAttributes(list, true, true);
    EXPECT_TRUE(list.propertyData[Z_PROPERTY_COMPONENT_ID].readOnly);
    EXPECT_TRUE(list.propertyData[Z_PROPERTY_DESCRIPTION].readOnly);
    EXPECT_EQ(list.propertyData[Z_PROPERTY_DESCRIPTION].value.toString(), "Unknown");
}

TEST(ZComponent, ModifiedStateClimbsUntilALevelAlreadyHasIt)
{
    std::unique_ptr<PlainComponent> parent(create<PlainComponent>(plainID));
    std::unique_ptr<PlainComponent> child(create<PlainComponent>(plainID, parent.get()));
    ChangeCounter parentChanges(*parent), childChanges(*child);

    child->ZpropagateParentModifiedState(true);
    EXPECT_TRUE(child->modified);
    EXPECT_TRUE(parent->modified);
    EXPECT_EQ(childChanges.deliver(), 1);
    EXPECT_EQ(parentChanges.deliver(), 1);

    // Already modified: broadcasts again but does not go upward.
    parent->modified = false;
    child->ZpropagateParentModifiedState(true);
    EXPECT_EQ(childChanges.deliver(), 2);
    EXPECT_FALSE(parent->modified);
    EXPECT_EQ(parentChanges.deliver(), 1);

    // Clearing climbs the same way, without change messages.
    parent->modified = true;
    child->ZpropagateParentModifiedState(false);
    EXPECT_FALSE(child->modified);
    EXPECT_FALSE(parent->modified);
    EXPECT_EQ(childChanges.deliver(), 2);

    EXPECT_TRUE(child->ZpropagateChildModifiedState(true));
    EXPECT_FALSE(child->ZpropagateChildModifiedState(true));
    EXPECT_FALSE(parent->modified);
}

TEST(ZComponent, RequestsGoToTheContainingComponent)
{
    std::unique_ptr<AnsweringParent> parent(new AnsweringParent());
    parent->objectID = plainID;
    parent->ZobjectInitialize();
    std::unique_ptr<PlainComponent> child(create<PlainComponent>(plainID, parent.get()));
    juce::String name = "x", ip = "1.2.3.4";

    EXPECT_EQ(child->ZpropagateParentCheck3rdPartyControlConfigCountRequest(9), 7);
    EXPECT_EQ(parent->askedDevice, 9);
    child->ZupdateParentContainer(parent.get());
    EXPECT_EQ(child->ZgetAssociatedDeviceProjectID(), 42);

    // Without a containing component: the defaults.
    std::unique_ptr<PlainComponent> alone(create<PlainComponent>(plainID));
    EXPECT_EQ(alone->ZpropagateParentCheck3rdPartyControlConfigCountRequest(9), 0);
    EXPECT_FALSE(alone->ZpropagateParentCheck3rdPartyControlConfigNameRequest(9, name));
    EXPECT_FALSE(alone->ZpropagateParentCheckConfigIPUsedRequest(ip, name));
    EXPECT_TRUE(alone->ZtriggerConnectivityComponentPostLabelChangeProcessing(false, nullptr, nullptr, name));
    EXPECT_FALSE(alone->ZtriggerConnectivityComponentLabelChange(false, nullptr, nullptr, false, name));
    EXPECT_EQ(alone->ZgetAssociatedDeviceProjectID(), 0);
    EXPECT_EQ(alone->ZgetContainerProject(), nullptr);
}

TEST(ZComponent, ContainerProjectIsFoundUpTheChain)
{
    std::unique_ptr<PlainComponent> project(create<PlainComponent>(plainID));
    project->objectID = 130001;
    std::unique_ptr<PlainComponent> device(create<PlainComponent>(plainID, project.get()));
    std::unique_ptr<PlainComponent> module(create<PlainComponent>(plainID, device.get()));
    EXPECT_EQ(module->ZgetContainerProject(), project.get());
    EXPECT_EQ(project->ZgetContainerProject(), project.get());
}

TEST(ZComponent, DestroyedListenersAreAllToldEvenWhenOneLeaves)
{
    RecordingListener first, leaving, last;
    ZBaseObject* address = nullptr;
    {
        std::unique_ptr<PlainComponent> component(create<PlainComponent>(plainID));
        address = component.get();
        leaving.removeFrom = &component->destroyedListeners;
        component->destroyedListeners.add(&first);
        component->destroyedListeners.add(&leaving);
        component->destroyedListeners.add(&last);
    }
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(first.told, address);
}

TEST(ZComponent, CloneIntoAnotherKindCopiesOnlyTheBaseFields)
{
    std::unique_ptr<PlainComponent> component(create<PlainComponent>(plainID));
    component->componentID = 5;
    component->displayOrder = 3;
    component->guiObjectID = 400001;
    component->overrideModel = "model";
    ZComponentEditingAttributes target;
    component->ZobjectClone(&target, true);
    EXPECT_EQ(target.componentID, 5);
    EXPECT_EQ(target.displayOrder, 3);
    EXPECT_EQ(target.guiObjectID, 400001);

    std::unique_ptr<PlainComponent> copy(create<PlainComponent>(plainID));
    component->nonEditable = true;
    component->ZobjectClone(copy.get(), true);
    EXPECT_EQ(copy->overrideModel, "model");
    EXPECT_TRUE(copy->nonEditable);
    EXPECT_EQ(copy->objectID, plainID);
}

TEST(ZComponent, BillOfMaterialNumbering)
{
    std::unique_ptr<PlainComponent> component(create<PlainComponent>(plainID));
    juce::Array<ZBOMData*> list;
    ZBOMData first, second;
    // A new row: no numbers, no references, empty texts.
    EXPECT_EQ(first.itemNumber, -1);
    EXPECT_EQ(first.subItemNumber, -1);
    for (const juce::String* reference : {first.name, first.manufacturer, first.model, first.wireType, first.cableID,
                                          first.cableLength, first.description})
        EXPECT_EQ(reference, nullptr);
    EXPECT_TRUE(first.deviceOptions.isEmpty() && first.connection.isEmpty());
    int item = 0, sub = 0;
    bool added = false;
    component->ZfillBOMList(&first, true, added, list, true, item, sub);
    EXPECT_TRUE(added);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(sub, 0);
    EXPECT_EQ(first.itemNumber, 1);
    EXPECT_EQ(first.subItemNumber, 0);
    component->ZfillBOMList(&second, true, added, list, false, item, sub);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(sub, 1);
    EXPECT_EQ(second.subItemNumber, 1);
    EXPECT_EQ(list.size(), 2);

    added = true;
    component->ZfillBOMList(nullptr, true, added, list, true, item, sub);
    EXPECT_FALSE(added);
    EXPECT_EQ(list.size(), 2);
}

TEST(ZComponent, ModifiedMarksAreCountedWhileTheirComponentsLive)
{
    std::unique_ptr<PlainComponent> a(create<PlainComponent>(plainID));
    std::unique_ptr<PlainComponent> b(create<PlainComponent>(plainID));
    ASSERT_TRUE(ZModifiedMark::ZnoneHeld()) << "a test before this one left a marked component alive";
    a->modified = true;
    a->modified = true; // marking twice holds one mark
    EXPECT_FALSE(ZModifiedMark::ZnoneHeld());
    {
        ZModifiedMark copy = a->modified; // a copy of a held mark holds one of its own
        a->modified = false;
        EXPECT_FALSE(ZModifiedMark::ZnoneHeld());
    }
    EXPECT_TRUE(ZModifiedMark::ZnoneHeld());
    b->modified = true;
    b.reset(); // a marked component's end gives its mark back
    EXPECT_TRUE(ZModifiedMark::ZnoneHeld());
    a->modified = true;
    ZModifiedMark other;
    other = a->modified;
    other = ZModifiedMark();
    a->modified = false;
    EXPECT_TRUE(ZModifiedMark::ZnoneHeld());
}
