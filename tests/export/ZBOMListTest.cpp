// The bill of materials of a project: groups per device, cables numbered over the whole list,
// each cable under the device at its input end.
#include "../model/ZProjectTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "export/ZBOMList.h"
#include "model/system/ZSystemIO.h"
#include "model/system/ZSystemComponent.h"

namespace
{
ZSystemComponent* addBlock(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name)
{
    auto* block = zproj::addChild<ZSystemComponent>(project, id, name);
    if (block != nullptr)
        block->ZreConstructIOPointsFromDefinition();
    return block;
}

ZSystemLink* wire(ZSystemComponent& from, int output, ZSystemComponent& to, int input, const juce::String& id)
{
    auto* link = dynamic_cast<ZSystemLink*>(
        from.ZgetOutputPoint(output)->ZcreateNewOutputLink(from.componentID, output, to.componentID, input));
    if (link != nullptr)
        link->cableID = id;
    return link;
}

juce::String text(const juce::String* value)
{
    return value != nullptr ? *value : juce::String("-");
}

// One row as "group/cable name|manufacturer|model|connection|cable ID".
juce::StringArray rows(const ZBOMList& list)
{
    juce::StringArray result;
    for (auto* row : list.ZgetList())
        result.add(juce::String(row->itemNumber) + "/" + juce::String(row->subItemNumber) + " " + text(row->name) +
                   "|" + text(row->manufacturer) + "|" + text(row->model) + "|" + row->connection + "|" +
                   text(row->cableID));
    return result;
}

TEST(ZBOMList, NumbersDevicesAndCablesOverTheWholeList)
{
    zproj::LogCapture log;
    ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    auto project = zproj::newProject();
    auto* cd = addBlock(*project, 70003, "CD");
    auto* amp = addBlock(*project, 70002, "Amp");
    auto* left = addBlock(*project, 70001, "Left");
    auto* right = addBlock(*project, 70001, "Right");
    // A block without cables after the cables: its row names no cable.
    auto* spare = addBlock(*project, 70001, "Spare");
    ASSERT_TRUE(cd != nullptr && amp != nullptr && left != nullptr && right != nullptr && spare != nullptr);
    ASSERT_NE(wire(*cd, 0, *amp, 0, "C1"), nullptr);
    ASSERT_NE(wire(*cd, 1, *amp, 1, "C2"), nullptr);
    ASSERT_NE(wire(*amp, 0, *left, 0, "C3"), nullptr);
    ASSERT_NE(wire(*amp, 1, *right, 0, "C4"), nullptr);
    amp->overrideManufacturer = "Acme";
    amp->overrideModel = "A-2";
    project->ZaddChild(std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(70010, project.get(), nullptr))); // a label: not listed

    ZBOMList bom;
    EXPECT_FALSE(bom.ZisExportEnabled());
    bom.Zfill(project.get());
    EXPECT_EQ(rows(bom),
              juce::StringArray({"1/0 CD|||None|-", "2/1 Amp|Acme|A-2|Input 1(Audio)|C1", "2/2 -|-|-|Input 2(Audio)|C2",
                                 "3/3 Left|||Input 1(Audio)|C3", "4/4 Right|||Input 1(Audio)|C4",
                                 "5/0 Spare|||None|-"}));
    EXPECT_TRUE(bom.ZisExportEnabled());

    // A second fill starts again from an empty list.
    bom.Zfill(project.get());
    EXPECT_EQ(bom.ZgetList().size(), 6);

    // Without a record the cable and the block only log.
    bool added = false;
    int group = 0, item = 0;
    juce::Array<ZBOMData*> list;
    amp->ZfillBOMList(nullptr, true, added, list, true, group, item);
    dynamic_cast<ZSystemLink*>(amp->ZgetInputPoint(0)->inputLink)
        ->ZfillBOMList(nullptr, true, added, list, true, group, item);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(group, 0);
    EXPECT_TRUE(log.contains("ZSystemComponent::ZfillBOMList: null bomData"));
    EXPECT_TRUE(log.contains("ZSystemLink::ZfillBOMList: null bomData"));
}
} // namespace
