// Current values built from the definition, their rebuild, and the module's preset operations.
#include "../ZLibrariesTestSupport.h"
#include "ZModuleTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace zmod;

namespace
{
// A null preset gives an empty set, so a slot without a preset can be compared like a filled one.
// The std::set also makes the comparison independent of the order in which the preset stores its
// values.
std::set<juce::uint32> keysOf(const ZModulePreset* preset)
{
    std::set<juce::uint32> keys;
    if (preset != nullptr)
        for (const auto& entry : preset->values)
            keys.insert(entry.key());
    return keys;
}

// Returns a void var for a null preset. The result of ZgetValue is not passed on, so a test that
// must tell a missing key from a stored value checks the keys with keysOf.
juce::var valueOf(const ZModulePreset* preset, juce::uint32 key)
{
    juce::var v;
    if (preset != nullptr)
        preset->ZgetValue(key, v);
    return v;
}

// A module on its own definition with its current values already built. The counts go in before
// zreGenerateCurrentValueList, which takes the channel and second dimensions from them; the first
// argument, true, asks for the definition's defaults.
struct Fixture
{
    Fixture(int inputs, int outputs, int aux) : definition(makeDefinition()), module(definition.get())
    {
        module.numInputGroups = inputs;
        module.numOutputGroups = outputs;
        module.auxCount = aux;
        module.zreGenerateCurrentValueList(true, false, 0);
    }
    // Declared before the module, which is constructed from its raw pointer: the definition is
    // then built first and destroyed last.
    std::unique_ptr<ZDSPModuleDefinition> definition;
    TestModule module;
};

// Notes the calls a module makes to its listener as "tag:key", with a trailing "*" when the call
// is for the whole set. Given a module in removeFrom, it unregisters itself from inside the
// callback, so the module's walk over its listeners has to bear a removal on the way.
struct Recorder : ZModuleComponentListener
{
    explicit Recorder(juce::StringArray& calls, const char* tag, ZCompilableComponent* removeFrom = nullptr)
        : calls(calls), tag(tag), removeFrom(removeFrom)
    {
    }
    void ZcurrentValueUpdatedHandler(unsigned int key, bool all) override
    {
        calls.add(juce::String(tag) + ":" + ZformatParamKey(key) + (all ? "*" : ""));
        if (removeFrom != nullptr)
            removeFrom->ZremoveModuleListener(this);
    }
    void ZnumOfFrequencyBandUpdatedHandler(unsigned int) override {}
    void ZmoduleResourceUpdateRequestHandler(ZBaseObject*) override {}
    // A reference, so that several recorders write into one list and their order relative to each
    // other can be checked.
    juce::StringArray& calls;
    const char* tag;
    ZCompilableComponent* removeFrom;
};
} // namespace

TEST(ZCompilableValues, EachPolicyMakesItsKeys)
{
    // Opened before the fixture, because the fixture's constructor already builds the values and
    // logs the missing definition checked below.
    ztest::LogCapture log(ZLOG_ERROR);
    Fixture f(4, 0, 0);
    // Four inputs and no aux give 12 keys: four each for P_CHANNEL and P_CHANNEL_AUX, one each for
    // the other four parameters. An aux count of 0 still yields index 0, and channel 255 stands in
    // keys that belong to no single channel.
    const std::set<juce::uint32> expected = {
        ZmakeParamKey(0, 255, 0, P_MODULE),    ZmakeParamKey(0, 0, 0, P_CHANNEL),
        ZmakeParamKey(0, 1, 0, P_CHANNEL),     ZmakeParamKey(0, 2, 0, P_CHANNEL),
        ZmakeParamKey(0, 3, 0, P_CHANNEL),     ZmakeParamKey(0, 255, 0, P_AUX),
        ZmakeParamKey(0, 0, 0, P_AUX_CH0),     ZmakeParamKey(0, 0, 0, P_CHANNEL_AUX),
        ZmakeParamKey(0, 1, 0, P_CHANNEL_AUX), ZmakeParamKey(0, 2, 0, P_CHANNEL_AUX),
        ZmakeParamKey(0, 3, 0, P_CHANNEL_AUX), ZmakeParamKey(1, 255, 0, P_READ_ONLY),
    };
    EXPECT_EQ(keysOf(f.module.currentValues.get()), expected);
    // The live set carries ID 1000, beyond the highest preset slot, 199.
    EXPECT_EQ(f.module.currentValues->presetID, 1000);
    EXPECT_EQ(valueOf(f.module.currentValues.get(), ZmakeParamKey(0, 255, 0, P_AUX)), juce::var(true));
    EXPECT_EQ(f.module.currentValues->ZgetValueObject(ZmakeParamKey(0, 0, 0, P_AUX_CH0))->ZgetValueType(),
              Z_VALUE_DATA_TYPE_DOUBLE);
    EXPECT_TRUE(log.contains("ZCompilableComponent::zreGenerateCurrentValueList: Not able to locate parameter "
                             "Definition for ID:9"));
    EXPECT_EQ(f.module.currentValueChannels, 4);
    // With neither output groups nor aux the second dimension is 1, not 0.
    EXPECT_EQ(f.module.currentValueSecondDimension, 1);
    EXPECT_EQ(f.module.currentValueParameters, 9);
}

TEST(ZCompilableValues, AuxCountSpreadsTheAuxPolicies)
{
    // With 4 inputs and 3 aux, P_CHANNEL_AUX gets 4 x 3 = 12 keys, while P_AUX_CH0 gets 3 on
    // channel 0 and P_AUX gets 3 on channel 255.
    Fixture f(4, 0, 3);
    int auxChannel0 = 0, channelAux = 0, aux = 0;
    for (const juce::uint32 key : keysOf(f.module.currentValues.get()))
    {
        // The parameter is the lowest byte of the key and the channel is bits 16 to 23: 0x00ff0001
        // is parameter 1 on channel 255.
        const auto p = (juce::uint8) key;
        auxChannel0 += p == P_AUX_CH0 && ((key >> 16) & 0xFF) == 0;
        channelAux += p == P_CHANNEL_AUX;
        aux += p == P_AUX && ((key >> 16) & 0xFF) == 255;
    }
    EXPECT_EQ(auxChannel0, 3);
    EXPECT_EQ(channelAux, 12);
    EXPECT_EQ(aux, 3);
    // An output group count wins over the aux count as the second dimension.
    Fixture g(1, 2, 3);
    // Two output groups against three aux: the result is 2.
    EXPECT_EQ(g.module.currentValueSecondDimension, 2);
    EXPECT_EQ(g.module.currentValueChannels, 1);
}

TEST(ZCompilableValues, AGroupChangeKeepsSurvivingValuesAndStripsTheRestFromEveryPreset)
{
    Fixture f(4, 0, 0);
    auto& m = f.module;
    // Channels 0 to 3 get 10, 11, 12 and 13, all different from the default of -3, so a kept value
    // can be told from a rebuilt one.
    for (int c = 0; c < 4; ++c)
        m.currentValues->ZsetValue(0, (juce::uint8) c, 0, P_CHANNEL_AUX, 10 + c);
    // Both presets are taken while there are four channels, so they hold keys that the later
    // change must strip. 199 is the last valid slot, which shows that the stripping reaches the
    // end of the array.
    ASSERT_TRUE(m.ZsetCurrentValueToPreset(5));
    ASSERT_TRUE(m.ZsetCurrentValueToPreset(199));
    // A display field marks the value object: a copy would come without it.
    dynamic_cast<ZZorvanModuleValue*>(m.currentValues->ZgetValueObject(ZmakeParamKey(0, 1, 0, P_CHANNEL_AUX)))
        ->display.reset(new ZModuleValueDisplay{"kept", {}, 0, 0, {}, {}});

    m.numInputGroups = 2;
    // Without a reset, keys that still fit two channels keep their values (10 and 11), and those
    // of channels 2 and 3 go.
    m.zreGenerateCurrentValueList(false, false, 0);
    EXPECT_EQ(m.currentValueChannels, 2);
    EXPECT_EQ(valueOf(m.currentValues.get(), ZmakeParamKey(0, 0, 0, P_CHANNEL_AUX)), juce::var(10));
    EXPECT_EQ(valueOf(m.currentValues.get(), ZmakeParamKey(0, 1, 0, P_CHANNEL_AUX)), juce::var(11));
    const auto* kept =
        dynamic_cast<ZZorvanModuleValue*>(m.currentValues->ZgetValueObject(ZmakeParamKey(0, 1, 0, P_CHANNEL_AUX)));
    ASSERT_NE(kept->display, nullptr); // moved, not copied
    EXPECT_EQ(kept->display->ownerName, "kept");
    for (auto* set : {m.currentValues.get(), m.presets[5].get(), m.presets[199].get()})
    {
        EXPECT_EQ(keysOf(set), keysOf(m.currentValues.get()));
        EXPECT_EQ(keysOf(set).count(ZmakeParamKey(0, 2, 0, P_CHANNEL_AUX)), 0u);
        EXPECT_EQ(keysOf(set).count(ZmakeParamKey(0, 3, 0, P_CHANNEL)), 0u);
    }
    EXPECT_EQ(valueOf(m.presets[5].get(), ZmakeParamKey(0, 1, 0, P_CHANNEL_AUX)), juce::var(11));

    // Growing again brings the new channels back at their defaults.
    m.numInputGroups = 3;
    m.zreGenerateCurrentValueList(false, false, 0);
    // Channel 2 held 12 before the shrink. It returns as -3 because its old value was dropped, not
    // hidden.
    EXPECT_EQ(valueOf(m.currentValues.get(), ZmakeParamKey(0, 2, 0, P_CHANNEL_AUX)), juce::var(-3));
    EXPECT_EQ(valueOf(m.currentValues.get(), ZmakeParamKey(0, 1, 0, P_CHANNEL_AUX)), juce::var(11));
}

// The three arguments of zreGenerateCurrentValueList in turn: the first resets to defaults, the
// second asks for a read back, and the third names the device to read from, where 0 means none.
TEST(ZCompilableValues, ResetAndInPlaceUpdate)
{
    Fixture f(2, 0, 0);
    auto& m = f.module;
    const juce::uint32 key = ZmakeParamKey(0, 255, 0, P_MODULE);
    m.currentValues->ZsetValue(key, 99);
    // Taking one key out by hand leaves a gap that the next call must fill although no dimension
    // has changed.
    m.currentValues->ZremoveValue(ZmakeParamKey(0, 1, 0, P_CHANNEL));
    m.zreGenerateCurrentValueList(false, false, 0); // same dimensions: missing keys come back
    EXPECT_EQ(valueOf(m.currentValues.get(), key), juce::var(99));
    EXPECT_EQ(valueOf(m.currentValues.get(), ZmakeParamKey(0, 1, 0, P_CHANNEL)), juce::var(0));
    m.zreGenerateCurrentValueList(false, true, 0); // no device: nothing read, values stay
    EXPECT_EQ(valueOf(m.currentValues.get(), key), juce::var(99));
    // The reset flag replaces the 99 that survived both calls above with the definition's default,
    // 7.
    m.zreGenerateCurrentValueList(true, false, 0);
    EXPECT_EQ(valueOf(m.currentValues.get(), key), juce::var(7));
    m.currentValues->ZsetValue(key, 99);
    m.zreGenerateCurrentValueList(false, true, 12); // read back: a value without a proxy takes its default
    EXPECT_EQ(valueOf(m.currentValues.get(), key), juce::var(7));
}

TEST(ZCompilableValues, PresetSlots)
{
    ztest::LogCapture log(ZLOG_ERROR);
    Fixture f(1, 0, 0);
    auto& m = f.module;
    m.zcreateEmptyPreset(200);
    EXPECT_TRUE(log.contains("ZCompilableComponent::zcreateEmptyPreset: Invalid Preset ID:200"));
    EXPECT_EQ(m.ZgetPreset(200), nullptr);

    m.zcreateEmptyPreset(5); // empty source
    m.zcreateEmptyPreset(7);
    // Copying an empty slot counts as success and leaves the target null, even though slot 7 was
    // just given an empty preset.
    EXPECT_TRUE(m.ZcopyPreset(5, 7));
    EXPECT_EQ(m.presets[7], nullptr);
    // A target beyond the slots is refused, unlike a source beyond them.
    EXPECT_FALSE(m.ZcopyPreset(5, 250));
    EXPECT_TRUE(m.ZcopyPreset(250, 8)); // a source beyond the slots clears the target

    ASSERT_TRUE(m.ZsetCurrentValueToPreset(3));
    EXPECT_TRUE(m.ZcopyPreset(3, 9));
    EXPECT_EQ(keysOf(m.presets[9].get()), keysOf(m.currentValues.get()));
    // The copy takes the ID of its new slot, not the 3 of its source.
    EXPECT_EQ(m.presets[9]->presetID, 9);

    f.definition->noPreset = true;
    // A definition with noPreset makes storing a successful no-op: the result is true and slot 4
    // stays null.
    EXPECT_TRUE(m.ZsetCurrentValueToPreset(4));
    EXPECT_EQ(m.presets[4], nullptr);
    // Cleared again so that the failure below comes from the missing current values.
    f.definition->noPreset = false;
    m.currentValues.reset();
    EXPECT_FALSE(m.ZsetCurrentValueToPreset(4));
    EXPECT_TRUE(log.contains("ZCompilableComponent::ZsetCurrentValueToPreset: Current value does not exists!"));
}

TEST(ZCompilableValues, SetCurrentValueTellsListenersLastToFirst)
{
    Fixture f(1, 0, 0);
    juce::StringArray calls;
    // The second recorder gets the module and so leaves during its first call; the first one stays
    // registered.
    Recorder first(calls, "first"), second(calls, "second", &f.module);
    f.module.ZaddModuleListener(&first);
    f.module.ZaddModuleListener(&second);
    // Added twice, yet it is heard once below.
    f.module.ZaddModuleListener(&second);
    EXPECT_TRUE(f.module.ZsetCurrentValue(0, 255, 0, P_MODULE, 3));
    EXPECT_EQ(calls, juce::StringArray({"second:00ff0001", "first:00ff0001"})); // second left during its call
    EXPECT_TRUE(f.module.modified);
    f.module.ZapplyDefaultValueToModule();
    // Third entry, after the two from the single change. Key 0 with the star reports the whole
    // set, and it comes from the first recorder since the second has left.
    EXPECT_EQ(calls[2], "first:00000000*");
    EXPECT_EQ(valueOf(f.module.currentValues.get(), ZmakeParamKey(0, 255, 0, P_MODULE)), juce::var(7));
}

TEST(ZCompilableValues, NoPresetChannelParametersResetForOneChannel)
{
    Fixture f(3, 0, 0);
    auto& m = f.module;
    for (int c = 0; c < 3; ++c)
        m.currentValues->ZsetValue(0, (juce::uint8) c, 0, P_CHANNEL, 5);
    m.currentValues->ZsetValue(0, 1, 0, P_CHANNEL_AUX, 5);
    // The argument is the channel. On channel 1, P_CHANNEL goes from 5 back to 0, while
    // P_CHANNEL_AUX keeps its 5 because presets do store it.
    m.ZresetNoPresetValueParamToModule(1);
    EXPECT_EQ(valueOf(m.currentValues.get(), ZmakeParamKey(0, 1, 0, P_CHANNEL)), juce::var(0));
    EXPECT_EQ(valueOf(m.currentValues.get(), ZmakeParamKey(0, 0, 0, P_CHANNEL)), juce::var(5));
    EXPECT_EQ(valueOf(m.currentValues.get(), ZmakeParamKey(0, 1, 0, P_CHANNEL_AUX)), juce::var(5));
}

TEST(ZCompilableValues, PresetListRangeLimitedPowerAndCopyBuffer)
{
    Fixture f(3, 0, 0);
    auto& m = f.module;
    for (int c = 0; c < 3; ++c)
        m.currentValues->ZsetValue(0, (juce::uint8) c, 0, P_CHANNEL_AUX, 1);
    // Channel 1 now holds a bool where its neighbours hold the integer 1; the count still comes to
    // 3.
    m.currentValues->ZsetValue(0, 1, 0, P_CHANNEL_AUX, true);
    EXPECT_EQ(m.ZcheckNumberOfLimitedPowerDSPParameter(), 3);

    ASSERT_TRUE(m.ZsetCurrentValueToPreset(2));
    // A plain juce::Array of pointers does not delete the values it lists.
    juce::Array<ZModuleValue*> list;
    juce::String owner = "Device A";
    m.ZfillModulePresetList(list, 2, owner);
    owner = "changed"; // the list copied the name
    juce::Array<juce::uint8> listed;
    for (auto* v : list)
        listed.add(dynamic_cast<ZZorvanModuleValue*>(v)->description.parameter);
    // CHANNEL is NO_PRESET and MODTYPE 1 is read-only: neither is listed. Channel 255 sorts last.
    EXPECT_FALSE(listed.contains(P_CHANNEL));
    EXPECT_FALSE(listed.contains(P_READ_ONLY));
    // Three channels of P_CHANNEL_AUX plus one value each of P_MODULE, P_AUX and P_AUX_CH0.
    EXPECT_EQ(list.size(), 6);
    auto* firstValue = dynamic_cast<ZZorvanModuleValue*>(list.getFirst());
    ASSERT_NE(firstValue->display, nullptr);
    EXPECT_EQ(firstValue->display->ownerName, "Device A");
    EXPECT_EQ(firstValue->display->channel, 0);
    // Channel 0 has two listed values, P_AUX_CH0 and P_CHANNEL_AUX, and the former comes first.
    EXPECT_EQ(firstValue->description.parameter, P_AUX_CH0);
    EXPECT_EQ(firstValue->display->text, "0.1dB");
    EXPECT_EQ(dynamic_cast<ZZorvanModuleValue*>(list.getLast())->display->channel, 255);

    double first = 0, second = 0;
    int firstRaw = 0, secondRaw = 0;
    juce::String unit;
    // Raw values are tenths of the unit here: 120 reads as 12.0 dB and -800 as -80.0 dB. The upper
    // bound comes first.
    m.ZgetModuleParameterRange(P_MODULE, first, second, firstRaw, secondRaw, unit);
    EXPECT_EQ(firstRaw, 120);
    EXPECT_EQ(secondRaw, -800);
    EXPECT_DOUBLE_EQ(first, 12.0);
    EXPECT_DOUBLE_EQ(second, -80.0);
    EXPECT_EQ(unit, "dB");
    // An unknown parameter overwrites what the call before left in the arguments: the raw bound
    // drops from 120 to 0 and the unit is emptied.
    m.ZgetModuleParameterRange(P_MISSING, first, second, firstRaw, secondRaw, unit);
    EXPECT_EQ(firstRaw, 0);
    EXPECT_TRUE(unit.isEmpty());

    ASSERT_TRUE(m.ZsetCurrentValueToParamCopyBuffer());
    // The buffer is shared by the program, not owned by the module. Besides the values it records
    // the definition name and the input group count they were taken with.
    auto& buffer = ZCompilableComponent::ZgetGlobalModuleParamCopyBuffer();
    EXPECT_EQ(buffer.moduleDefinitionName, "TESTMOD0");
    EXPECT_EQ(buffer.numInputGroups, 3);
    EXPECT_EQ(keysOf(&buffer), keysOf(m.currentValues.get()));
}

TEST(ZCompilableValues, DefinedDefaultsComeFromTheBuiltInResource)
{
    // VOICEM_0 carries its defaults in VOICEM_0_Param_xml, for one input group and 8 voices.
    ASSERT_TRUE(ztest::ZloadDefinitionLibrariesOnce());
    auto* voice = dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(58u));
    ASSERT_NE(voice, nullptr);
    ASSERT_TRUE(voice->definedParam);
    TestModule m(voice);
    // The shape has to be set before the defaults are applied, since the resource is accepted for
    // 1 input group and 8 voices.
    m.numInputGroups = 1;
    m.auxCount = 8;
    m.ZapplyDefaultValueToModule();
    juce::var v;
    ASSERT_TRUE(m.currentValues->ZgetValue(0, 0, 0, 2, v));
    EXPECT_EQ((int) v, -600);
    EXPECT_EQ(m.currentValues->presetID, 1000);

    // A module of another shape keeps the definition's own defaults.
    TestModule other(voice);
    other.numInputGroups = 1;
    other.auxCount = 4;
    // Values for 4 voices exist before the import is tried, so the refusal comes from the mismatch
    // with the resource's 8.
    other.zreGenerateCurrentValueList(true, false, 0);
    juce::String error;
    EXPECT_FALSE(other.ZimportCurrentValueFromResource("VOICEM_0_Param_xml", error));
    EXPECT_EQ(error, "Parameter data stored in the file does not patch with the current module. Please try again.");
    EXPECT_FALSE(other.ZimportCurrentValueFromResource("NOSUCH_0_Param_xml", error));
}

// Undo restores a module's design from its copy; its live values and stored presets are no design
// edit and stay, unless the copy's values are laid out otherwise.
TEST(ZCompilableValues, UndoCopyRestoresTheDesignAndKeepsLiveValuesOfTheSameLayout)
{
    const juce::uint32 key = ZmakeParamKey(0, 255, 0, P_MODULE);
    {
        Fixture f(2, 0, 0), saved(2, 0, 0);
        f.module.x = 40;
        // The argument is the target: the saved module takes x = 40 and the default values as they
        // are now.
        f.module.ZobjectClone(&saved.module, false);
        f.module.x = 90;
        f.module.currentValues->ZsetValue(key, 99);
        // Stored after the copy was taken, so the copy has nothing in slot 3 and the restore must
        // leave this preset alone.
        ASSERT_TRUE(f.module.ZsetCurrentValueToPreset(3));
        f.module.ZrestoreFromCopy(saved.module);
        EXPECT_EQ(f.module.x, 40);
        // Both sides have two channels and hence the same keys, so the live 99 stays, although the
        // copy holds 7.
        EXPECT_EQ(valueOf(f.module.currentValues.get(), key), juce::var(99));
        ASSERT_NE(f.module.presets[3], nullptr);
        EXPECT_EQ(valueOf(f.module.presets[3].get(), key), juce::var(99));
    }
    {
        // The copy was taken before a change of channels: its values come back with it.
        Fixture f(1, 0, 0), saved(1, 0, 0);
        f.module.ZobjectClone(&saved.module, false);
        f.module.numInputGroups = 3;
        f.module.zreGenerateCurrentValueList(false, false, 0);
        f.module.currentValues->ZsetValue(key, 99);
        // The copy has keys for one channel and the module now has them for three. The layouts
        // differ, so the copy's values replace the live ones as a set and 99 gives way to 7.
        f.module.ZrestoreFromCopy(saved.module);
        EXPECT_EQ(keysOf(f.module.currentValues.get()), keysOf(saved.module.currentValues.get()));
        EXPECT_EQ(valueOf(f.module.currentValues.get(), key), juce::var(7));
    }
}
