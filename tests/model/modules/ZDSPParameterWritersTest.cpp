// The netlist parameter entries and preset rows of DSP modules in the three family forms.
#include "ZDSPModuleTestSupport.h"

#include "core/ZUtility.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/modules/ZDSPIOModuleComponent.h"

#include <gtest/gtest.h>

#include <utility>

using namespace zdsp;

namespace
{
// The tests fill this by position, as in {false, false, true} for a USB parameter, so the order of
// the members is part of the contract. A new flag belongs at the end.
struct Flags
{
    bool micPre = false, hwLogicOut = false, usbCtl = false, noPreset = false, nonCurrent = false;
};

// Makes one parameter whose default is 10 plus its ID, so the value in a written row also tells
// which parameter it came from: ID 3 gives 13, ID 9 gives 19. The minimum and maximum are fixed,
// and the JSON test expects them as "-800" and "120".
std::unique_ptr<ZDSPParameterDefinition> parameter(juce::uint8 id, int policy, const juce::String& name = "Gain",
                                                   Flags flags = {}, juce::uint8 modType = 0,
                                                   ZorvanValueDataType type = Z_VALUE_DATA_TYPE_INTEGER)
{
    auto p = std::make_unique<ZDSPParameterDefinition>();
    p->definitionID = id;
    p->name = name;
    p->duplicatePolicy = policy;
    p->defaultValue = 10 + id;
    p->valueType = type;
    // Zero marks a plain parameter. The tests use 5 and 9 for values that are polled, and those
    // raise the meter counter as well as the parameter counter.
    p->modType = modType;
    p->minValue = -800;
    p->maxValue = 120;
    p->micPreParam = flags.micPre;
    p->hwLogicOutParam = flags.hwLogicOut;
    p->usbCtlParam = flags.usbCtl;
    p->noPreset = flags.noPreset;
    p->nonCurrentValue = flags.nonCurrent;
    return p;
}

// Owns the module definition that moduleOf only points to, so it must outlive the module. The
// tests declare it before the module, which makes it the last of the two to be destroyed.
struct Definition
{
    Definition()
    {
        d.definitionID = 1;
        d.name = "TESTMOD0";
    }
    Definition& add(std::unique_ptr<ZDSPParameterDefinition> p)
    {
        // The ID is taken before the pointer is moved into the map, since the pointer is empty
        // afterwards. The same signed 8-bit value goes into the list and the map, because a listed
        // ID with no map entry counts as a missing definition.
        const auto id = (juce::int8) p->definitionID;
        d.parameterIDList.add(id);
        d.parameterMap[id] = std::move(p);
        return *this;
    }
    ZDSPModuleDefinition d;
};

// A gain module made by the factory that answers to the given definition.
std::unique_ptr<ZDSPCompilableComponent> moduleOf(ZDSPModuleDefinition& definition, int family, int inputs, int outputs,
                                                  int bands = 0)
{
    // The gain module serves only as a shell: both definition pointers, the group counts and the
    // aux counts are replaced below. The family number picks the output form: 0 for Varnello, 1
    // for Tolmar and 2 for Raruzoviru.
    auto m = makeModule(C_gain, 1, 1, family);
    m->definition = &definition;
    m->moduleDefinition = &definition;
    m->numInputGroups = inputs;
    m->numOutputGroups = outputs;
    m->numOfFrequencyBand = bands;
    m->auxCount = bands;
    // This ID and the definition's name show up in the expected texts, as in
    // "/DSP/TESTMOD0/7/...", while the module's own name appears only in the Raruzoviru alias.
    m->componentID = 7;
    m->name = "Mixer1";
    // Runs last, once the definition and the shape are in place, because the tests go on to set
    // values by channel and parameter, such as channel 1 of parameter 9 on a module with two
    // inputs.
    m->zreGenerateCurrentValueList(true, false, 0);
    return m;
}

struct Row
{
    int channel, aux, parameter, value;
    bool operator==(const Row& o) const
    {
        return channel == o.channel && aux == o.aux && parameter == o.parameter && value == o.value;
    }
};

// GoogleTest picks this up when a comparison of row lists fails, so the message shows the four
// numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << "{" << r.channel << "," << r.aux << "," << r.parameter << "," << r.value << "}";
}

// The rows of a Varnello netlist's parameter columns as the processor reads them.
std::vector<Row> rowsOf(ZDSPVarnelloNetlist& netlist)
{
    std::vector<Row> rows;
    const unsigned char* buffer = netlist.ZgetBuffer();
    for (juce::uint32 i = 0; i < netlist.ZgetParameterEntryCount(); ++i)
    {
        // Reading stops at the first index that yields no ID, so a damaged table gives a shorter
        // list and the comparison fails.
        ZDSPZorvanParameterID id;
        if (!netlist.ZobtainParamIDFromIndex(i, id))
            break;
        const unsigned char* v =
            buffer + netlist.ZgetCoreAreaSize() + ZDSPVarnelloNetlist::C_defaultValueOffset + 4 * i;
        // Each byte is widened to unsigned before the shift, since shifting a high byte into the
        // sign bit of an int would be a hazard. The final cast brings back the sign: FF FF FF C4
        // becomes -60.
        const auto value = (juce::int32)(((juce::uint32) v[0] << 24) | ((juce::uint32) v[1] << 16) |
                                         ((juce::uint32) v[2] << 8) | v[3]);
        rows.push_back({id.ZgetDSPChannelID(), id.ZgetDSPAuxID(), id.ZgetDSPParamID(), value});
    }
    return rows;
}

// Writes the module into a fresh one-core netlist and reads the rows back. The counter starts at
// zero, so it has to end equal to the number of rows in the table. The checks are EXPECT because
// ASSERT can't be used in a function that returns a value.
std::vector<Row> varnelloRows(ZDSPCompilableComponent& module)
{
    ZDSPVarnelloNetlist netlist;
    netlist.ZinitializeNetlistHeader(1, 1);
    juce::uint32 parameters = 0, meters = 0;
    EXPECT_TRUE(module.ZwriteNetlistParam(parameters, meters, &netlist));
    EXPECT_EQ(parameters, (juce::uint32) netlist.ZgetParameterEntryCount());
    return rowsOf(netlist);
}

// The target/value pairs of a Tolmar netlist's parameter area.
std::vector<std::pair<juce::String, juce::String>> pairsOf(ZDSPTolmarNetlist& netlist)
{
    std::vector<std::pair<juce::String, juce::String>> pairs;
    unsigned char* area = netlist.ZgetBuffer() + netlist.ZgetCoreAreaSize() + ZDSPTolmarNetlist::C_parameterAreaOffset;
    unsigned int position = 0, targetLength = 0, dataLength = 0;
    unsigned char *target = nullptr, *data = nullptr;
    // Cuts the text at its first zero byte, or at the given length when there is none, so trailing
    // zero bytes don't end up in the compared string.
    auto text = [](const unsigned char* bytes, unsigned int length)
    {
        unsigned int n = 0;
        while (n < length && bytes[n] != 0)
            ++n;
        return juce::String::fromUTF8((const char*) bytes, (int) n);
    };
    // The call moves the position forward pair by pair, and the loop ends when the filled part of
    // the area has been used up.
    while (ZUtility::ZobtainNextTargetDataPairFromBuffer(area, netlist.ZgetParameterAreaPosition(), position, target,
                                                         targetLength, data, dataLength))
        pairs.emplace_back(text(target, targetLength), text(data, dataLength));
    return pairs;
}
} // namespace

// Each duplicate policy repeats its entry over channels and aux as the module's shape says.
TEST(ZDSPParameterWriters, EntriesFollowEachPolicy)
{
    struct Case
    {
        const char* name;
        int policy, inputs, outputs, bands;
        std::vector<Row> rows; // value: the default 10 + parameter ID 3
    };
    // Policy 2 writes a row per input channel, policy 1 a single row on channel 255. Policies 3
    // and 4 write a row per band, on channel 255 and channel 0. Policy 5 writes every channel with
    // every aux, the aux count here coming from the outputs: 2 x 3 gives six rows. Policies 0 and
    // 9 write nothing, yet the write still succeeds.
    const Case cases[] = {
        {"channel x4", 2, 4, 0, 0, {{0, 0, 3, 13}, {1, 0, 3, 13}, {2, 0, 3, 13}, {3, 0, 3, 13}}},
        {"module", 1, 4, 0, 0, {{255, 0, 3, 13}}},
        {"aux over 3 bands", 3, 1, 0, 3, {{255, 0, 3, 13}, {255, 1, 3, 13}, {255, 2, 3, 13}}},
        {"aux channel 0", 4, 1, 0, 3, {{0, 0, 3, 13}, {0, 1, 3, 13}, {0, 2, 3, 13}}},
        {"channel aux 2 x 3",
         5,
         2,
         3,
         0,
         {{0, 0, 3, 13}, {0, 1, 3, 13}, {0, 2, 3, 13}, {1, 0, 3, 13}, {1, 1, 3, 13}, {1, 2, 3, 13}}},
        {"no policy", 0, 2, 0, 0, {}},
        {"unknown policy", 9, 2, 0, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Definition def;
        def.add(parameter(3, c.policy));
        auto m = moduleOf(def.d, 0, c.inputs, c.outputs, c.bands);
        EXPECT_EQ(varnelloRows(*m), c.rows);
    }

    // Parameters run in definition order inside each pass; the current value replaces the default.
    Definition def;
    // Defined in the order 9, 2, 4, but the module-level parameter 2 comes out last. The channel
    // pass runs first and takes 9 and then 4 for channel 0, and again for channel 1. With no
    // outputs, policy 5 still writes aux 0.
    def.add(parameter(9, 2)).add(parameter(2, 1)).add(parameter(4, 5));
    auto m = moduleOf(def.d, 0, 2, 0);
    // The arguments run MODTYPE, channel, aux, parameter ID, value, so only the row of channel 1
    // changes and channel 0 keeps its default of 19.
    ASSERT_TRUE(m->currentValues->ZsetValue(0, 1, 0, 9, juce::var(-60)));
    EXPECT_EQ(varnelloRows(*m),
              std::vector<Row>({{0, 0, 9, 19}, {0, 0, 4, 14}, {1, 0, 9, -60}, {1, 0, 4, 14}, {255, 0, 2, 12}}));
}

// Hardware flags limit the channels an entry is written for; the presets ignore them.
TEST(ZDSPParameterWriters, HardwareFlagsLimitNetlistEntriesNotPresetRows)
{
    Definition def;
    def.add(parameter(1, 2, "MicGain", {true}))
        .add(parameter(2, 2, "Usb", {false, false, true}))
        .add(parameter(3, 2, "Logic", {false, true}))
        .add(parameter(4, 2, "Hidden", {false, false, false, true}))
        .add(parameter(5, 2, "Unstored", {false, false, false, false, true}));
    auto m = moduleOf(def.d, 0, 8, 0);

    // Lists the channels written for one parameter, in row order, so a check covers both which
    // channels are present and their sequence.
    auto channelsOf = [](const std::vector<Row>& rows, int id)
    {
        std::vector<int> channels;
        for (const auto& r : rows)
            if (r.parameter == id)
                channels.push_back(r.channel);
        return channels;
    };
    // Limits at 0: no mic-pre, USB or logic-out entries; the preset-less parameter is an entry.
    auto rows = varnelloRows(*m);
    EXPECT_TRUE(channelsOf(rows, 1).empty());
    EXPECT_TRUE(channelsOf(rows, 2).empty());
    EXPECT_TRUE(channelsOf(rows, 3).empty());
    EXPECT_EQ(channelsOf(rows, 4).size(), 8u);
    EXPECT_TRUE(channelsOf(rows, 5).empty());

    // Mic-pre and logic-out entries now run from channel 0 up to their count. The USB parameter
    // doesn't form such a run: with these counts it is written for channels 0 and 2 alone.
    m->micPreChannelCount = 4;
    m->hwLogicOutChannelCount = 1;
    rows = varnelloRows(*m);
    EXPECT_EQ(channelsOf(rows, 1), std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(channelsOf(rows, 2), std::vector<int>({0, 2}));
    EXPECT_EQ(channelsOf(rows, 3), std::vector<int>({0}));

    // A preset holds every channel of the flagged parameters but nothing of NO_PRESET.
    m->micPreChannelCount = 0;
    // Both counts go back to zero, the state in which the netlist had no entry for these
    // parameters. Any preset row found below therefore shows that presets don't use the limits.
    m->hwLogicOutChannelCount = 0;
    ASSERT_TRUE(m->ZsetCurrentValueToPreset(3));
    ZDSPTolmarPreset image;
    image.ZinitializePresetHeader(1);
    // The slot has to be enabled before the write, because a Tolmar image refuses rows for a slot
    // that isn't.
    ASSERT_TRUE(image.ZenablePreset(3, "P3", false));
    // The family is read at the time of the write, so the module can change form after its values
    // were generated and stored. It has to match the class of the image passed in.
    m->dspType = 1;
    ZDSPCompilableComponent::ZPresetRows rows3;
    ASSERT_TRUE(m->ZwritePresetData(3, &image, rows3));
    juce::uint32 size = 0;
    const unsigned char* slot = image.ZgetFilledPresetBuffer(3, size);
    ASSERT_NE(slot, nullptr);
    const juce::String text =
        juce::String::fromUTF8((const char*) slot + ZDSPTolmarPreset::C_headerSize, (int) image.ZgetDataLength(3));
    // The path holds component ID, MODTYPE, channel, aux and parameter ID. Channel 7 of the
    // mic-pre and logic parameters and channel 1 of the USB one are channels the netlist left out
    // above.
    for (const char* present : {"/DSP/TESTMOD0/7/0/7/0/1", "/DSP/TESTMOD0/7/0/1/0/2", "/DSP/TESTMOD0/7/0/7/0/3"})
        EXPECT_TRUE(text.contains(present)) << present;
    // The colon ties the match to the end of the path. Without it, "/0/4" would also match channel
    // 4 of another parameter, as in "/7/0/4/0/1".
    EXPECT_FALSE(text.contains("/0/4:")) << text;
    EXPECT_FALSE(text.contains("/0/5:")) << text;
}

// Tolmar entries: control string and value text, integers as numbers, binary under /D_B/.
TEST(ZDSPParameterWriters, TolmarEntries)
{
    Definition def;
    def.add(parameter(1, 1, "Level"))
        .add(parameter(2, 2, "Ratio", {}, 0, Z_VALUE_DATA_TYPE_DOUBLE))
        .add(parameter(3, 1, "Meter", {}, 5))
        .add(parameter(4, 1, "Blob", {}, 0, Z_VALUE_DATA_TYPE_BINARY));
    auto m = moduleOf(def.d, 1, 1, 0);
    ASSERT_TRUE(m->currentValues->ZsetValue(0, 255, 0, 1, juce::var(-60)));
    ASSERT_TRUE(m->currentValues->ZsetValue(0, 0, 0, 2, juce::var(1.5)));
    m->sequenceID = 3;
    TestNetlist netlist(1);
    // The counters are running totals over a whole build, so the write adds to them: four entries
    // take 5 to 9, and the single polled one takes 2 to 3.
    juce::uint32 parameters = 5, meters = 2;
    ASSERT_TRUE(m->ZwriteNetlistParam(parameters, meters, &netlist));
    EXPECT_EQ(parameters, 9u);
    EXPECT_EQ(meters, 3u); // the meter type is read back from the processor
    const auto pairs = pairsOf(netlist);
    ASSERT_EQ(pairs.size(), 4u);
    // Ratio is defined second but written first, since per-channel entries come before
    // module-level ones. The other three follow in definition order.
    EXPECT_EQ(pairs[0].first, "/DSP/TESTMOD0/7/0/0/0/2");
    EXPECT_EQ(pairs[0].second, ZUtility::ZconvertVarDataValueToString(juce::var(1.5), Z_VALUE_DATA_TYPE_DOUBLE));
    EXPECT_EQ(pairs[1], std::make_pair(juce::String("/DSP/TESTMOD0/7/0/255/0/1"), juce::String("-60")));
    EXPECT_EQ(pairs[2], std::make_pair(juce::String("/DSP/TESTMOD0/7/5/255/0/3"), juce::String("13")));
    // Only the path is checked for the binary parameter, as a prefix, so the test doesn't depend
    // on what follows it.
    EXPECT_TRUE(pairs[3].first.startsWith("/D_B/TESTMOD0/7/0/255/0/4")) << pairs[3].first;
    // The module table row: component ID and netlist module number.
    EXPECT_EQ(netlist.ZgetModuleTableCount(), 1);
    const unsigned char* tables = netlist.ZgetBuffer() + netlist.ZgetCoreAreaSize();
    // Both columns hold two bytes a row, high byte first. Row 0 pairs component ID 7 with sequence
    // ID 3.
    EXPECT_EQ(tables[ZDSPTolmarNetlist::C_permIDOffset] * 256 + tables[ZDSPTolmarNetlist::C_permIDOffset + 1], 7);
    EXPECT_EQ(tables[ZDSPTolmarNetlist::C_dynamicIDOffset] * 256 + tables[ZDSPTolmarNetlist::C_dynamicIDOffset + 1], 3);
}

// Raruzoviru entries: alias and key text; names from the design are escaped in the text.
TEST(ZDSPParameterWriters, RaruzoviruEntries)
{
    // The sequence ID sits from bit 53 and the parameter ID from bit 29: 0x10 sets bit 57, and 5
    // sets bits 29 and 31. The remaining bits, 37 and 46, come from the 1 and the 2. The entry for
    // channel 2, aux 1 below carries the same key.
    EXPECT_EQ(ZDSPCompilableComponent::ZmakeParameterKeyText(5, 1, 2, 0x10), "0x02004020a0000000");
    // Only ten bits of the sequence ID get into the key. 0x7FF has eleven, so it is cut to 0x3FF,
    // and 0x3FF shifted up by 53 gives this text.
    EXPECT_EQ(ZDSPCompilableComponent::ZmakeParameterKeyText(0, 0, 0, 0x7FF), "0x7fe0000000000000");

    Definition def;
    def.d.isUseAux = true;
    def.d.auxName = "Out";
    def.add(parameter(5, 5, "Gain")).add(parameter(6, 1, "Mute"));
    auto m = moduleOf(def.d, 2, 3, 2);
    m->sequenceID = 0x10;
    // The core number counts from zero while the target name counts from one, so core 1 becomes
    // "vaze2". The netlist is set up with two cores to match.
    m->coreNumber = 1;
    ZDSPRaruzoviruNetlist netlist;
    netlist.ZinitializeNetlistHeader(1, 2);
    juce::uint32 parameters = 0, meters = 0;
    ASSERT_TRUE(m->ZwriteNetlistParam(parameters, meters, &netlist));
    // Three channels with two aux each make six Gain entries, and Mute adds one for the module.
    EXPECT_EQ(parameters, 7u);
    const juce::String text = netlist.ZgetParameterDescription();
    // The resource path counts from zero and the alias from one, so channel 2, aux 1 reads as Ch3
    // and Out2. The default is 10 + 5.
    const juce::String entry = "  {\n"
                               "    \"resource\":\"/DSP/TESTMOD0/7/0/2/1/5\",\n"
                               "    \"alias\":\"/DSP/Mixer1/Ch3/Out2/Gain\",\n"
                               "    \"dsp string\":\"0x02004020a0000000\",\n"
                               "    \"target\":\"vaze2\",\n"
                               "    \"default\":\"15\",\n"
                               "    \"min\":\"-800\",\n"
                               "    \"max\":\"120\"\n"
                               "  }";
    // The entry is the sixth of seven, so it must have a separator on both sides. The next check
    // shows that the first entry has none before it.
    EXPECT_TRUE(text.contains(",\n" + entry + ",\n")) << text;
    EXPECT_TRUE(text.startsWith("  {\n    \"resource\":\"/DSP/TESTMOD0/7/0/0/0/5\"")) << text;
    // The module-level parameter carries channel 256.
    EXPECT_TRUE(text.contains("\"alias\":\"/DSP/Mixer1/Ch256/Out1/Mute\"")) << text;

    // A quote in a module name would end the JSON string early, so the alias has to carry it with
    // a backslash in front.
    m->name = "Mix\"er";
    ZDSPRaruzoviruNetlist quoted;
    quoted.ZinitializeNetlistHeader(1, 1);
    parameters = 0;
    ASSERT_TRUE(m->ZwriteNetlistParam(parameters, meters, &quoted));
    EXPECT_TRUE(quoted.ZgetParameterDescription().contains("\"alias\":\"/DSP/Mix\\\"er/Ch1/Out1/Gain\""));
}

// Counters and tables refuse what passes the family's limits.
TEST(ZDSPParameterWriters, FamilyLimits)
{
    ztest::LogCapture log;
    Definition def;
    def.add(parameter(1, 1, "Level")).add(parameter(2, 1, "Meter", {}, 9));
    auto tolmar = moduleOf(def.d, 1, 1, 0);
    struct Case
    {
        juce::uint32 parameters, meters;
        bool ok;
    };
    // Two entries a write, the second polled: the value before an entry may reach the limit but
    // not pass it.
    const Case tolmarCases[] = {{16383, 0, true}, {16384, 0, false}, {0, 2048, true}, {0, 2049, false}};
    // With 16383, the second entry finds the counter at 16384, which is the limit, and passes.
    // Starting from 16384 it finds 16385 and the write fails. The only polled entry passes at 2048
    // and fails at 2049.
    for (const auto& c : tolmarCases)
    {
        // A fresh netlist for each case keeps its tables almost empty, so a refusal can only come
        // from the starting counters.
        TestNetlist netlist(1);
        juce::uint32 parameters = c.parameters, meters = c.meters;
        EXPECT_EQ(tolmar->ZwriteNetlistParam(parameters, meters, &netlist), c.ok) << c.parameters << " " << c.meters;
    }

    auto varnello = moduleOf(def.d, 0, 1, 0);
    // The same rule with smaller limits: 4093 lets the second entry see 4094 and pass, and the
    // meter counter may stand at 1024 before its entry.
    const Case varnelloCases[] = {{4093, 0, true}, {4094, 0, false}, {0, 1024, true}, {0, 1025, false}};
    for (const auto& c : varnelloCases)
    {
        ZDSPVarnelloNetlist netlist;
        netlist.ZinitializeNetlistHeader(1, 1);
        juce::uint32 parameters = c.parameters, meters = c.meters;
        EXPECT_EQ(varnello->ZwriteNetlistParam(parameters, meters, &netlist), c.ok) << c.parameters << " " << c.meters;
    }

    // A full parameter column: the 4095th row fails.
    ZDSPVarnelloNetlist full;
    full.ZinitializeNetlistHeader(1, 1);
    for (int i = 0; i < 4093; ++i)
        ASSERT_TRUE(full.ZaddParameterEntry(1, 0, 0, 0, 1, 0));
    // The counters start at zero here, so it is the table that refuses and not the counter limit.
    juce::uint32 parameters = 0, meters = 0;
    EXPECT_FALSE(varnello->ZwriteNetlistParam(parameters, meters, &full));
    // The module's first row fitted as the 4094th and stays in the table after the second one
    // failed. A failed write doesn't take back what it has already added.
    EXPECT_EQ(full.ZgetParameterEntryCount(), 4094);

    // 512 names fill the name table.
    ZDSPVarnelloNetlist named;
    named.ZinitializeNetlistHeader(1, 1);
    // The names all differ, so each one needs its own place and none is left for TESTMOD0.
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE(named.ZaddModuleName("N" + juce::String(i)));
    parameters = meters = 0;
    EXPECT_FALSE(varnello->ZwriteNetlistParam(parameters, meters, &named));
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZwriteNetlistParam: Cannot write module ID or name. Netlist "
                             "build failed"));

    // A module of one family refuses another family's netlist.
    TestNetlist wrong(1);
    parameters = meters = 0;
    // The module is set to family 0, so a Tolmar netlist doesn't match it and the write stops with
    // an error instead of choosing a form from the netlist.
    EXPECT_FALSE(varnello->ZwriteNetlistParam(parameters, meters, &wrong));
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZwriteNetlistParam: Cannot determine what netlist to write to"));
    // A null netlist is refused in the same branch as a missing definition, which is why the
    // message speaks of the definition.
    EXPECT_FALSE(varnello->ZwriteNetlistParam(parameters, meters, nullptr));
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZwriteNetlistParam: Cannot obtain Module Definition. Netlist "
                             "build failed"));
}

// Preset rows: Varnello has one slot per instance, filled or disabled; the text forms list
// only what the preset holds.
TEST(ZDSPParameterWriters, PresetRows)
{
    Definition def;
    def.add(parameter(1, 2, "Level"))
        .add(parameter(2, 1, "Mute"))
        .add(parameter(3, 1, "Fixed", {false, false, false, true}));
    auto m = moduleOf(def.d, 0, 2, 0);

    // One rows object per image form, kept across the presets as a compile keeps it.
    ZDSPCompilableComponent::ZPresetRows varnelloPresetRows, raruzoviruRows, tolmarRows, nextModuleRows;
    ZDSPVarnelloPreset varnello;
    varnello.ZinitializePresetHeader(1);
    ASSERT_TRUE(varnello.ZenablePreset(7, "Seven", false));
    ASSERT_TRUE(varnello.ZenablePreset(8, "Eight", false));
    // Without preset 7: three disabled slots (two channels of Level, Mute).
    ASSERT_TRUE(m->ZwritePresetData(7, &varnello, varnelloPresetRows));
    juce::int32 value = 0;
    // A false return marks a disabled slot. The write itself succeeded, because a module that
    // lacks a preset still has to take up its slots to keep later modules at the right index.
    for (juce::uint32 i = 0; i < 3; ++i)
        EXPECT_FALSE(varnello.ZgetPresetDataValue(7, i, value)) << i;

    // Preset 8 lacking channel 1 of Level: that slot alone is disabled.
    ASSERT_TRUE(m->currentValues->ZsetValue(0, 0, 0, 1, juce::var(-5)));
    // The current values are stored first, with -5 in place, and the one value is then removed
    // from the stored preset. The key takes MODTYPE, channel, aux and parameter ID, so this is
    // channel 1 of Level.
    ASSERT_TRUE(m->ZsetCurrentValueToPreset(8));
    ASSERT_TRUE(m->ZgetPreset(8)->ZremoveValue(ZmakeParamKey(0, 1, 0, 1)));
    ASSERT_TRUE(m->ZwritePresetData(8, &varnello, varnelloPresetRows));
    ASSERT_TRUE(varnello.ZgetPresetDataValue(8, 0, value));
    EXPECT_EQ(value, -5);
    EXPECT_FALSE(varnello.ZgetPresetDataValue(8, 1, value));
    ASSERT_TRUE(varnello.ZgetPresetDataValue(8, 2, value));
    // Slots follow the netlist order: Level on channels 0 and 1, then Mute, whose default is 10 +
    // 2. The parameter marked as not stored in presets takes no slot.
    EXPECT_EQ(value, 12);
    // The next module's rows follow on.
    ASSERT_TRUE(m->ZwritePresetData(8, &varnello, nextModuleRows));
    // A new rows object stands for another module. Its first slot is index 3, directly after the
    // three of the first module, so preset rows stay in line with netlist rows.
    ASSERT_TRUE(varnello.ZgetPresetDataValue(8, 3, value));
    EXPECT_EQ(value, -5);

    // Raruzoviru: the first row without a comma, each further one after a comma and line feed.
    m->dspType = 2;
    ZDSPRaruzoviruPreset raruzoviru;
    raruzoviru.ZinitializePresetHeader(1);
    ASSERT_TRUE(m->ZwritePresetData(7, &raruzoviru, raruzoviruRows));
    // The module holds no preset 7, so the write succeeds and leaves no trace in the image. Unlike
    // the other two images, this one is used without enabling a preset first.
    EXPECT_FALSE(raruzoviru.ZhasPreset(7));
    ASSERT_TRUE(m->ZwritePresetData(8, &raruzoviru, raruzoviruRows));
    // Channel 1 of Level was removed from the preset and simply doesn't appear, where the Varnello
    // form kept a disabled slot for it.
    EXPECT_EQ(raruzoviru.ZgetPresetText(8), "      {\"/DSP/TESTMOD0/7/0/0/0/1\":\"-5\"},\n"
                                            "      {\"/DSP/TESTMOD0/7/0/255/0/2\":\"12\"}");
    EXPECT_TRUE(m->ZwritePresetData(200, &raruzoviru, raruzoviruRows));

    // Tolmar: the pairs of the preset; a module without the preset adds nothing.
    m->dspType = 1;
    ZDSPTolmarPreset tolmar;
    tolmar.ZinitializePresetHeader(1);
    ASSERT_TRUE(tolmar.ZenablePreset(7, "Seven", false));
    ASSERT_TRUE(tolmar.ZenablePreset(8, "Eight", false));
    ASSERT_TRUE(m->ZwritePresetData(7, &tolmar, tolmarRows));
    EXPECT_EQ(tolmar.ZgetDataLength(7), 0u);
    ASSERT_TRUE(m->ZwritePresetData(8, &tolmar, tolmarRows));
    EXPECT_GT(tolmar.ZgetDataLength(8), 0u);
    // A slot not enabled refuses the write and the compile stops.
    ASSERT_TRUE(m->ZsetCurrentValueToPreset(9));
    EXPECT_FALSE(m->ZwritePresetData(9, &tolmar, tolmarRows));

    ztest::LogCapture log;
    EXPECT_FALSE(m->ZwritePresetData(8, nullptr, tolmarRows));
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZwritePresetData: Cannot obtain Module Definition. Preset "
                             "build failed"));
}

// A listed parameter without a definition is logged and passed over.
TEST(ZDSPParameterWriters, MissingParameterDefinitionIsSkipped)
{
    // Capturing has to start before the write, since the message is logged while the entries are
    // being made.
    ztest::LogCapture log;
    Definition def;
    def.add(parameter(1, 1, "Level"));
    // The ID goes into the list but not into the map, so the writer meets it and finds no
    // definition behind it.
    def.d.parameterIDList.add((juce::int8) 42);
    auto m = moduleOf(def.d, 0, 1, 0);
    // The helper also expects the write to return true, so the missing parameter costs only its
    // own row. Level keeps its default of 10 + 1.
    EXPECT_EQ(varnelloRows(*m), std::vector<Row>({{255, 0, 1, 11}}));
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZwriteNetlistParam: Not able to locate parameter Definition "
                             "for ID:42"));
}

// The Varnello columns and name table as the processor reads them, and an I/O module whose
// physical connections set the channel count.
TEST(ZDSPParameterWriters, VarnelloColumnsNameTableAndPhysicalChannels)
{
    Definition def;
    def.add(parameter(3, 3, "Level", {}, 5));
    auto m = moduleOf(def.d, 0, 1, 0, 3);
    // The MODTYPE is part of the value's key, so it must be 5 here to reach the polled parameter.
    // Only band 2 gets -60.
    ASSERT_TRUE(m->currentValues->ZsetValue(5, 255, 2, 3, juce::var(-60)));
    m->sequenceID = 9;
    ZDSPVarnelloNetlist netlist;
    netlist.ZinitializeNetlistHeader(1, 1);
    juce::uint32 parameters = 0, meters = 0;
    ASSERT_TRUE(m->ZwriteNetlistParam(parameters, meters, &netlist));
    // One polled parameter over three bands counts as three meters, one for each row.
    EXPECT_EQ(meters, 3u);
    const unsigned char* tables = netlist.ZgetBuffer() + netlist.ZgetCoreAreaSize();
    // The pointer refers to the netlist's own buffer, so the lambda is valid only while that
    // netlist exists.
    auto bytes = [tables](juce::uint32 offset, int count)
    { return std::vector<int>(tables + offset, tables + offset + count); };
    // Row 2 (aux 2): component ID, MODTYPE, channel, aux, parameter ID, value; all big-endian.
    EXPECT_EQ(bytes(ZDSPVarnelloNetlist::C_moduleNumberOffset + 4, 2), std::vector<int>({0x00, 0x07}));
    // The offset of row 2 depends on the column width: +2 here with one byte a row, +4 in the
    // two-byte columns and +8 in the four-byte value column.
    EXPECT_EQ(bytes(ZDSPVarnelloNetlist::C_modTypeOffset + 2, 1), std::vector<int>({0x05}));
    EXPECT_EQ(bytes(ZDSPVarnelloNetlist::C_channelNumberOffset + 4, 2), std::vector<int>({0x00, 0xFF}));
    EXPECT_EQ(bytes(ZDSPVarnelloNetlist::C_auxNumberOffset + 4, 2), std::vector<int>({0x00, 0x02}));
    EXPECT_EQ(bytes(ZDSPVarnelloNetlist::C_parameterNumberOffset + 4, 2), std::vector<int>({0x00, 0x03}));
    EXPECT_EQ(bytes(ZDSPVarnelloNetlist::C_defaultValueOffset + 8, 4), std::vector<int>({0xFF, 0xFF, 0xFF, 0xC4}));
    // The name is stored without padding and closed by 0xFF, so the check reads one byte more than
    // its eight letters.
    EXPECT_EQ(bytes(ZDSPVarnelloNetlist::C_moduleNameOffset, 9),
              std::vector<int>({'T', 'E', 'S', 'T', 'M', 'O', 'D', '0', 0xFF}));
    EXPECT_EQ(bytes(ZDSPVarnelloNetlist::C_permIDOffset, 2), std::vector<int>({0x00, 0x07}));
    EXPECT_EQ(bytes(ZDSPVarnelloNetlist::C_dynamicIDOffset, 2), std::vector<int>({0x00, 0x09}));

    // An I/O module: the physical connections stand for the channels when they differ from its points.
    Definition io;
    io.add(parameter(1, 2, "Trim"));
    auto module = std::make_unique<ZDSPAudioIOModuleComponent>();
    module->objectID = 3;
    // Initialising looks up the definition by the object ID, so the ID is set first. The test
    // definition is put in afterwards, or the lookup would replace it.
    module->ZobjectInitialize();
    module->definition = &io.d;
    module->moduleDefinition = &io.d;
    module->dspType = 0;
    module->numInputGroups = 1;
    module->numInputPoints = 8;
    module->numOutputPoints = 8;
    module->zreGenerateCurrentValueList(true, false, 0);
    struct Case
    {
        int physicalInputs, physicalOutputs;
        size_t channels;
    };
    // Both point counts are 8. Inputs of 3 differ and give 3 channels. With 8 inputs matching, the
    // differing 5 outputs decide. Values of 0 and -1 are not used as a count, so those cases fall
    // back to the single input group.
    for (const Case c : {Case{3, 0, 3}, Case{8, 5, 5}, Case{0, 8, 1}, Case{-1, -1, 1}})
    {
        module->physicalInputConnection = c.physicalInputs;
        module->physicalOutputConnection = c.physicalOutputs;
        EXPECT_EQ(varnelloRows(*module).size(), c.channels) << c.physicalInputs << " " << c.physicalOutputs;
    }
    // Other families keep the input groups.
    module->dspType = 1;
    // The same 3 physical inputs gave three channels in family 0. In family 1 they are ignored and
    // the result is the one input group.
    module->physicalInputConnection = 3;
    EXPECT_EQ(module->ZgetParameterChannelCount(), 1);
}
