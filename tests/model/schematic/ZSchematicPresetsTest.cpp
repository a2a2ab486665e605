/*
 * Exercises how a schematic spreads preset and third-party control requests over its modules:
 * hardware, system, CPU and the added children. The fixture loads the system modules from a
 * resource and adds two gain modules, so a test can put different state in each and see which of
 * them a call on the schematic reaches. Stored values are mostly read back through valueOf, and a
 * counting listener shows which modules announced a change. Each test builds its own schematic,
 * but the steps inside a test rely on the state left by the steps before them.
 */
#include "ZSchematicTestSupport.h"

#include "core/ZUniqueName.h"
#include "model/modules/ZDSP3rdPartyControlList.h"

using namespace zschem;

namespace
{
struct CountingListener : ZModuleComponentListener
{
    // Counts only updates flagged as covering all values, so a notice about a single value leaves
    // the total alone.
    void ZcurrentValueUpdatedHandler(unsigned int, bool all) override { calls += all ? 1 : 0; }
    void ZnumOfFrequencyBandUpdatedHandler(unsigned int) override {}
    void ZmoduleResourceUpdateRequestHandler(ZBaseObject*) override {}
    int calls = 0;
};

// 1000 selects the current values and any other number looks up that preset. If there is none, the
// var stays void and converts to int 0, so callers should compare against non-zero values.
juce::var valueOf(ZCompilableComponent& module, int presetID)
{
    juce::var value;
    if (auto* preset = presetID == 1000 ? module.currentValues.get() : module.ZgetPreset(presetID))
        preset->ZgetValue(0, 0, 0, 1, value);
    return value;
}

// A Tolmar schematic with its system modules and two gain modules.
struct Fixture
{
    // A fatal assertion cannot be used in a constructor, so a failed load is only recorded here.
    // addModule gives null on failure, which is why the tests assert on second before using it.
    Fixture()
    {
        schematic = make();
        EXPECT_TRUE(schematic->ZloadContainerXMLFromResource("TolmarDSPSchematic_xml"));
        first = addModule(*schematic);
        second = addModule(*schematic);
    }
    std::unique_ptr<ZSchematicContainer> schematic;
    // Both modules belong to the schematic, so these pointers are valid only while it lives.
    ZDSPCompilableComponent* first = nullptr;
    ZDSPCompilableComponent* second = nullptr;
};
} // namespace

TEST(ZSchematicPresets, LookUpsAndRemovalSpanEveryModule)
{
    Fixture f;
    ASSERT_NE(f.second, nullptr);
    EXPECT_FALSE(f.schematic->ZhasPresetDefined(3));
    // One module holding the preset is enough, and here it is a system module, so a look-up
    // limited to the children would fail.
    f.schematic->hwModule->zcreateEmptyPreset(3);
    EXPECT_TRUE(f.schematic->ZhasPresetDefined(3));
    EXPECT_FALSE(f.schematic->ZhasPresetDefined(200));

    f.second->zcreateEmptyPreset(3);
    f.schematic->ZremovePresetValues(200); // nothing
    EXPECT_NE(f.second->ZgetPreset(3), nullptr);
    f.schematic->ZremovePresetValues(3);
    EXPECT_EQ(f.second->ZgetPreset(3), nullptr);
    EXPECT_EQ(f.schematic->hwModule->ZgetPreset(3), nullptr);
    EXPECT_FALSE(f.schematic->ZhasPresetDefined(3));

    // Empty schematic: nothing found, nothing changed.
    auto empty = make();
    EXPECT_FALSE(empty->ZhasPresetDefined(0));
    // Having no module to store is not a failure.
    EXPECT_TRUE(empty->ZsetCurrentValueToPreset(0));
    EXPECT_FALSE(empty->Zhas3rdPartyConfigDefined());
}

TEST(ZSchematicPresets, StoreCopyAndApply)
{
    Fixture f;
    ASSERT_NE(f.second, nullptr);
    ASSERT_NE(f.first->currentValues, nullptr);
    f.first->currentValues->ZsetValue(0, 0, 0, 1, juce::var(-60));
    // The test has not created preset 3 in either gain module, so storing has to create it, also
    // in the second module, whose current values were not touched.
    ASSERT_TRUE(f.schematic->ZsetCurrentValueToPreset(3));
    EXPECT_EQ((int) valueOf(*f.first, 3), -60);
    EXPECT_NE(f.second->ZgetPreset(3), nullptr);

    // Preset 3 only in the first module: 7 becomes its copy there and goes from the second.
    f.schematic->ZremovePresetValues(3);
    f.first->zcreateEmptyPreset(3);
    f.first->ZgetPreset(3)->ZsetValue(0, 0, 0, 1, juce::var(-20));
    f.second->zcreateEmptyPreset(7);
    f.second->ZgetPreset(7)->ZsetValue(0, 0, 0, 1, juce::var(5));
    ASSERT_TRUE(f.schematic->ZcopyPresetValues(3, 7));
    EXPECT_EQ((int) valueOf(*f.first, 7), -20);
    EXPECT_EQ(f.second->ZgetPreset(7), nullptr);
    EXPECT_FALSE(f.schematic->ZcopyPresetValues(3, 200));

    // Applying changes only the modules that hold the preset and tells only their listeners.
    CountingListener firstListener, secondListener;
    f.first->ZaddModuleListener(&firstListener);
    f.second->ZaddModuleListener(&secondListener);
    // Gives the second module a value of its own, so an apply that wrongly reached it would no
    // longer read 11.
    f.second->currentValues->ZsetValue(0, 0, 0, 1, juce::var(11));
    // Clears the modified flags once the set-up is done, so the flags checked at the end come from
    // the apply alone. It has to stay after the last set-up change.
    f.schematic->ZpropagateChildModifiedState(false);
    f.schematic->ZapplyOfflinePreset(200);
    EXPECT_EQ(firstListener.calls, 0);
    f.schematic->ZapplyOfflinePreset(7);
    EXPECT_EQ((int) valueOf(*f.first, 1000), -20);
    EXPECT_EQ((int) valueOf(*f.second, 1000), 11);
    EXPECT_EQ(firstListener.calls, 1);
    EXPECT_EQ(secondListener.calls, 0);
    EXPECT_TRUE(f.first->modified);
    EXPECT_FALSE(f.second->modified);
    // The listeners are destroyed before the fixture, being declared after it, so they are
    // detached here to leave no module with a dangling pointer.
    f.first->ZremoveModuleListener(&firstListener);
    f.second->ZremoveModuleListener(&secondListener);
}

TEST(ZSchematicPresets, DeviceValuesGoToTheModuleByID)
{
    Fixture f;
    ASSERT_NE(f.second, nullptr);
    // The added modules are numbered past the system modules' IDs: ID 1 is the CPU module's.
    ASSERT_GT(f.first->componentID, 3);
    // Preset 9 is not there yet: writing a value creates it, and only in the module with the
    // matching ID.
    f.schematic->ZsetDataValueToPreset(9, 1, 0, 0, 0, 1, juce::var(42));
    ASSERT_NE(f.schematic->cpuModule->ZgetPreset(9), nullptr);
    EXPECT_EQ(f.first->ZgetPreset(9), nullptr);
    juce::var value;
    EXPECT_TRUE(f.schematic->cpuModule->ZgetPreset(9)->ZgetValue(0, 0, 0, 1, value));
    EXPECT_EQ((int) value, 42);

    f.schematic->ZsetDataValueToPreset(9, f.second->componentID, 0, 0, 0, 1, juce::var(-3));
    EXPECT_EQ((int) valueOf(*f.second, 9), -3);
    f.schematic->ZsetDataValueToPreset(200, f.second->componentID, 0, 0, 0, 1, juce::var(1)); // refused
    f.schematic->ZsetDataValueToPreset(9, 999, 0, 0, 0, 1, juce::var(1));                     // no module
}

// Third-party names go to the module of the ID; counts, name checks, the table and removal span every module in module order.
TEST(ZSchematicPresets, ThirdPartyNamesFanOutInModuleOrder)
{
    Fixture f;
    ASSERT_NE(f.second, nullptr);
    ZUniqueName names;
    juce::uint32 count = 0;
    EXPECT_FALSE(f.schematic->Zhas3rdPartyConfigDefined());
    // No module has ID 999, so both calls fail. The count of exactly 3 after three accepted names
    // below shows that they added nothing to it.
    EXPECT_FALSE(f.schematic->Zset3rdPartyControlConfig(1, 999, "Level", names, count));
    EXPECT_FALSE(f.schematic->Zremove3rdPartyControlConfig(1, 999, names, count));
    EXPECT_TRUE(f.schematic->Zremove3rdPartyControlConfig(-1, 0, names, count)); // none to remove

    // The names are set in the order CPU, second, hardware, which differs from module order, so
    // the table indexes further down cannot come from the order of insertion.
    ASSERT_TRUE(f.schematic->Zset3rdPartyControlConfig(1, 1, "Cpu", names, count));
    EXPECT_NE(f.schematic->cpuModule->thirdPartyControlList, nullptr);
    EXPECT_EQ(f.first->thirdPartyControlList, nullptr);
    ASSERT_TRUE(f.schematic->Zset3rdPartyControlConfig(1, f.second->componentID, "Second", names, count));
    ASSERT_TRUE(f.schematic->Zset3rdPartyControlConfig(1, 2, "Hardware", names, count));
    // Names are unique across modules and regardless of case: "second" clashes with "Second" in
    // another module, and the count stays at 3.
    EXPECT_FALSE(f.schematic->Zset3rdPartyControlConfig(2, 2, "second", names, count)); // taken
    EXPECT_EQ(count, 3u);
    EXPECT_TRUE(f.schematic->Zhas3rdPartyConfigDefined());

    juce::uint32 total = 0;
    f.schematic->Zcheck3rdPartyControlConfigCount(total);
    f.schematic->Zcheck3rdPartyControlConfigCount(total);
    EXPECT_EQ(total, 6u); // not reset between calls

    ZUniqueName rebuilt;
    f.schematic->Zregenerate3rdPartyControlNameChecker(rebuilt);
    EXPECT_EQ(rebuilt.ZgetNumNames(), 3);
    EXPECT_TRUE(rebuilt.ZisNameUsed("SECOND"));

    // The table numbers in module order (hardware, system, CPU, then children) and sorts by
    // module name.
    f.schematic->hwModule->name = "B";
    f.schematic->cpuModule->name = "A";
    f.second->name = "C";
    juce::Array<ZDSP3rdPartyConfigData*> table;
    int counter = 0;
    f.schematic->ZfillSchematic3rdPartyControlConfigList(table, counter, 4, "Main");
    // Fatal because the rows are dereferenced below, and a juce::Array of pointers returns null
    // for an index past its end.
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(table[0]->name, "Cpu");
    EXPECT_EQ(table[0]->index, 2);
    EXPECT_EQ(table[1]->name, "Hardware");
    EXPECT_EQ(table[1]->index, 1);
    EXPECT_EQ(table[2]->name, "Second");
    EXPECT_EQ(table[2]->index, 3);

    EXPECT_TRUE(f.schematic->Zremove3rdPartyControlConfig(1, f.second->componentID, names, count));
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(f.schematic->Zremove3rdPartyControlConfig(-1, 0, names, count));
    EXPECT_EQ(count, 0u);
    // Removal also releases the names, so they can be used again.
    EXPECT_EQ(names.ZgetNumNames(), 0);
    EXPECT_FALSE(f.schematic->Zhas3rdPartyConfigDefined());
}
