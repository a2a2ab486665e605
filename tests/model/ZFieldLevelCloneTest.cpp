// Classes whose fields are declared once in their field tables: what a clone leaves as the target
// had it (identities, a document's header, a panel's password, view state), and what it copies.
#include "ZLibrariesTestSupport.h"
#include "ZProjectTestSupport.h"
#include "ZRaruzoviruTestSupport.h"

#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controls/ZControlGraphComponent.h"
#include "model/controls/ZControlTextBoxComponents.h"
#include "model/modules/ZModulePreset.h"
#include "objects/ZComponentEditingAttributes.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "model/system/ZSystemComponent.h"
#include "model/system/ZSystemIO.h"

#include <functional>

namespace
{
struct ZFieldLevelCloneTest : zproj::LogCapture, ::testing::Test
{
    // Runs once before the first test of the suite, since the blocks built below take their points
    // from the loaded definitions.
    static void SetUpTestSuite() { ASSERT_TRUE(ztest::ZloadDefinitionLibrariesOnce()); }
};

std::unique_ptr<ZBaseObject> create(ZorvanObjectID id)
{
    // Creates the object with neither of the two optional pointers set. The caller owns it and has
    // to check for null before use.
    return std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
}
} // namespace

TEST_F(ZFieldLevelCloneTest, ACloneKeepsTheFieldsItNeverTook)
{
    struct Case
    {
        const char* what;
        ZorvanObjectID id;
        std::function<void(ZBaseObject&)> set;
        std::function<bool(ZBaseObject&)> kept; // on the clone
    };
    // Each pair sets a value that differs from a new object's default and then expects that
    // default on the clone. The casts are to references, so an id that creates another class
    // throws instead of passing quietly.
    const Case cases[] = {
        {"Dante index", 280002, [](ZBaseObject& o) { dynamic_cast<ZSystemNetworkAudioIO&>(o).danteIndex = 7; },
         [](ZBaseObject& o) { return dynamic_cast<ZSystemNetworkAudioIO&>(o).danteIndex == 0; }},
        {"panel password", 130015, [](ZBaseObject& o) { dynamic_cast<ZControlPanelContainer&>(o).password = "pw"; },
         [](ZBaseObject& o) { return dynamic_cast<ZControlPanelContainer&>(o).password.isEmpty(); }},
        {"document header", 130005,
         [](ZBaseObject& o) { dynamic_cast<ZDocumentContainer&>(o).documentTitle = "Title"; },
         [](ZBaseObject& o) { return dynamic_cast<ZDocumentContainer&>(o).documentTitle.isEmpty(); }},
        {"editor layout", 231001, [](ZBaseObject& o) { dynamic_cast<ZComponentEditingAttributes&>(o).x = 40; },
         [](ZBaseObject& o) { return dynamic_cast<ZComponentEditingAttributes&>(o).x == 0; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto source = create(c.id);
        auto target = create(c.id);
        ASSERT_TRUE(source != nullptr && target != nullptr);
        // Only the source gets this id, so finding 12 on the target shows that the clone ran at
        // all. Without it, a clone that copied nothing would pass every check of a kept field.
        source->componentID = 12;
        c.set(*source);
        // The object called on is the source and the argument is the one written to.
        source->ZobjectClone(target.get(), true);
        EXPECT_TRUE(c.kept(*target));
        EXPECT_EQ(target->componentID, 12); // the base levels still copy theirs
    }
}

TEST_F(ZFieldLevelCloneTest, ABlockCloneTakesItsCountsTagsAndNameButNotItsChannelOffsets)
{
    auto project = zproj::newProject();
    auto* block = zproj::addChild<ZSystemComponent>(*project, 70002, "Amp 1");
    ASSERT_NE(block, nullptr);
    // The points come first, so that the counts and tags compared below are those of the
    // definition.
    block->ZreConstructIOPointsFromDefinition();
    block->inputOffset = 4;
    block->channelOffsetDone = true;
    std::unique_ptr<ZSystemComponent> copy(
        dynamic_cast<ZSystemComponent*>(ZBaseObject::ZcreateObject(70002, project.get(), nullptr)));
    ASSERT_NE(copy, nullptr);
    block->ZobjectClone(copy.get(), true);
    EXPECT_NE(copy->inputOffset, 4); // the target's points give its own
    EXPECT_TRUE(copy->channelOffsetDone);
    // Compared with the block and not with fixed numbers, so a change to the definition does not
    // break the test.
    EXPECT_EQ(copy->numInputPoints, block->numInputPoints);
    EXPECT_EQ(copy->allowedInputTags, block->allowedInputTags);
    EXPECT_EQ(copy->name, "Amp 1");
}

TEST_F(ZFieldLevelCloneTest, ABlockShowsItsManufacturerWhileEditingAndAnUnchangedEditIsRefused)
{
    auto project = zproj::newProject();
    auto* block = zproj::addChild<ZSystemComponent>(*project, 70002, "Amp 1");
    ASSERT_NE(block, nullptr);
    block->overrideManufacturer = "Maker";
    // The manufacturer is listed in both modes with the same value; only its read-only flag
    // changes with editing.
    for (bool editing : {true, false})
    {
        ZPropertyDataList list;
        block->ZloadPropertyAttributes(list, editing, false);
        EXPECT_EQ(list.propertyData[Z_PROPERTY_MANUFACTURER].value, juce::var("Maker"));
        EXPECT_EQ(list.propertyData[Z_PROPERTY_MANUFACTURER].readOnly, !editing);
        EXPECT_TRUE(list.propertyData[Z_PROPERTY_MODEL].present);
        EXPECT_FALSE(list.selectionMerged);
    }
    // Clears whatever the set-up left behind, so a flag still false after the next call shows that
    // the refused edit did not touch it.
    block->modified = false;
    juce::var same("Maker"), other("Other");
    // Setting the value it already has returns false and changes nothing, so "Maker" over "Maker"
    // does not mark the block as modified, while "Other" does.
    EXPECT_FALSE(block->ZsetProperty(Z_PROPERTY_MANUFACTURER, same));
    EXPECT_FALSE(block->modified);
    EXPECT_TRUE(block->ZsetProperty(Z_PROPERTY_MANUFACTURER, other));
    EXPECT_EQ(block->overrideManufacturer, "Other");
    EXPECT_TRUE(block->modified);
}

namespace
{
// The element's attributes, or the whole element with its children.
juce::String zcloneTestWrite(ZBaseObject& object, bool whole)
{
    juce::MemoryOutputStream out;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one. After a failed write the text so far is still returned.
    EXPECT_TRUE(whole ? object.ZupdateXML(&out, true, false, false) : object.ZupdateXMLAttribute(&out, false, false));
    return out.toString();
}

// Control fields that each level of a control writes: the base's (among them the unit shown,
// written only when hidden) and the range.
void zsetControlFields(ZControlBaseComponent& control)
{
    control.showUnit = false;
    control.nonControllable = true;
    control.ZsetNetworkDelay(25);
    control.ZsetControlDescription("Gain");
    // The range -20 to 80 holds the target value 4.
    control.maxValue = 80;
    control.minValue = -20;
    control.targetValue = 4;
    control.ZsetControlType(Z_CONTROL_TYPE_GENERIC);
}
} // namespace

TEST_F(ZFieldLevelCloneTest, ACloneSavedBesideItsOriginalGivesTheSameBytes)
{
    // One of the cases captures this project by reference and creates its device with it, so it
    // has to live as long as the list of cases.
    auto project = zproj::newProject();
    struct Case
    {
        const char* what;
        // Called with true for the object that gets its fields set and with false for a plain one
        // of the same class to clone into.
        std::function<std::unique_ptr<ZBaseObject>(bool original)> make;
        bool whole; // compare the element with its children, not its attributes alone
    };
    auto control = [](ZorvanObjectID id)
    {
        // The id is captured by value, because this inner function is called long after the outer
        // one has returned.
        return [id](bool original)
        {
            std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
            auto* control = dynamic_cast<ZControlBaseComponent*>(made.get());
            // Fields are set only on the original. A failed creation is passed on as null and is
            // caught by the assertion in the loop.
            if (control != nullptr && original)
                zsetControlFields(*control);
            return made;
        };
    };
    const Case cases[] = {
        {"module preset",
         [](bool original)
         {
             auto preset = ZModulePreset::ZcreateEmpty(nullptr, original ? 7 : 0);
             if (original)
             {
                 preset->ZsetValue(1, 2, 0, 3, juce::var(12));
                 // A negative number is stored beside a positive one, so both signs go through the
                 // clone and the writing.
                 preset->ZsetValue(1, 2, 0, 4, juce::var(-3));
             }
             return std::unique_ptr<ZBaseObject>(std::move(preset));
         },
         true},
        {"control-logic block",
         [](bool original)
         {
             std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(800100, nullptr, nullptr));
             auto* block = dynamic_cast<ZCTLCompilableComponent*>(made.get());
             if (block == nullptr)
                 return made;
             // Runs for the original and the target alike, so both blocks have their points before
             // the buffers are filled and the clone is made.
             block->ZreConstructIOPointsFromDefinition();
             if (original)
             {
                 block->compiledID = 12;
                 block->inBuf[0] = 4;
                 block->inBuf[1] = 5;
                 block->outBuf[0] = 6;
             }
             return made;
         },
         false},
        {"graph", control(112010), true},
        {"text box", control(116004), true},
        {"Raruzoviru processor",
         [&project](bool original) -> std::unique_ptr<ZBaseObject>
         {
             // The definitions must be installed first, as the device is created from an id of
             // that library.
             zraruzoviru::installDefinitions();
             std::unique_ptr<ZBaseObject> made(
                 ZBaseObject::ZcreateObject(zraruzoviru::libraryDeviceID, project.get(), nullptr));
             auto* device = dynamic_cast<ZRaruzoviruDSPDevice*>(made.get());
             if (device != nullptr && original)
             {
                 // As a placed processor: its points from the definition, offsets done.
                 device->ZreConstructIOPointsFromDefinition();
                 device->channelOffsetDone = true;
                 device->ZsetName("RZ 1");
                 device->webOption = false;
             }
             return made;
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto source = c.make(true);
        auto target = c.make(false);
        ASSERT_TRUE(source != nullptr && target != nullptr);
        const juce::String saved = zcloneTestWrite(*source, c.whole);
        // The target has to write something different before the clone. If the two were equal
        // already, the match at the end would prove nothing.
        ASSERT_NE(zcloneTestWrite(*target, c.whole), saved);
        source->ZobjectClone(target.get(), false);
        // The saved text serves as the list of fields to compare: one that is written but not
        // cloned shows up as a difference, without being named in the test.
        EXPECT_EQ(zcloneTestWrite(*target, c.whole), saved);
    }
}
