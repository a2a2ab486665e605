#include <gtest/gtest.h>

#include "ZDSPModuleTestSupport.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "core/varnello/ZUniqueVarnelloIOBufferID.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/modules/ZCompileBufferPoolScope.h"

using namespace zdsp;

namespace
{
// A card double that answers a fixed buffer for every physical point.
class TestCard : public ZDSPCompilableComponent
{
public:
    explicit TestCard(juce::uint16 answer) : answer(answer) {}
    bool ZisPhysicalIOCard() const override { return true; }
    juce::uint16 ZgetIOBufferForPhysicalPoint(int index) override
    {
        askedIndex = index;
        return answer;
    }
    juce::uint16 answer;
    int askedIndex = -1;
};

struct TolmarPools
{
    ZCompileBufferPoolScope scope{std::make_unique<ZUniqueTolmarAudioIOBufferID>(4096, 4097, 4098),
                                  std::make_unique<ZUniqueTolmarLogicIOBufferID>(4096, 4097, 4098)};
};

void setBuffers(ZDSPCompilableComponent& module, std::initializer_list<int> inputs, std::initializer_list<int> outputs)
{
    int i = 0;
    for (int b : inputs)
        dynamic_cast<ZCompilableIO*>(module.inputPoints[i++])->ioBufferID = (juce::uint16) b;
    i = 0;
    for (int b : outputs)
        dynamic_cast<ZCompilableIO*>(module.outputPoints[i++])->ioBufferID = (juce::uint16) b;
}

// Replaces the points of one side by a single physical point, as the point factory would make it.
ZCompilableIO* setOnlyPoint(ZDSPCompilableComponent& module, int type, int behaviour)
{
    auto* physical = new ZCompilableIO();
    physical->ioType = type;
    physical->ioBehavior = behaviour;
    const bool input = behaviour == Z_IO_INPUT;
    auto& points = input ? module.inputPoints : module.outputPoints;
    points.clear();
    points.add(physical);
    (input ? module.numInputPoints : module.numOutputPoints) = 1;
    return physical;
}

std::vector<int> recordOf(ZDSPCompilableComponent& module, bool remap = false, const ZIOBufferRemap& audio = {},
                          const ZIOBufferRemap& logic = {}, int* position = nullptr)
{
    TestNetlist netlist(remap ? 2 : 1);
    const juce::uint16 at = module.ZwriteNetlistData(&netlist, remap, audio, logic);
    if (position != nullptr)
        *position = at;
    return netlist.words((juce::uint32) module.coreNumber);
}
} // namespace

// Every module adds (inputs or outputs) + (outputs or inputs) + 1 pins, to the counters of its core.
TEST(ZDSPCompileTest, ModuleAndPinCounts)
{
    struct Case
    {
        const char* name;
        int definition, inputGroups, outputGroups, pins;
    };
    const Case cases[] = {{"4 inputs, no outputs", C_meter, 4, 1, 9},
                          {"2 inputs, 3 outputs", C_mixer, 2, 3, 6},
                          {"no points", C_gain, 1, 1, 1}};
    juce::uint16 moduleCounts[3] = {}, pinCounts[3] = {};
    juce::uint16 modules = 65535, pins = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto module = makeModule(c.definition, c.inputGroups, c.outputGroups);
        ASSERT_NE(module, nullptr);
        if (c.pins == 1)
            module->numInputPoints = module->numOutputPoints = 0;
        const juce::uint16 before = pins;
        EXPECT_TRUE(module->ZcompileInitialization(modules, pins));
        EXPECT_EQ(pins - before, c.pins);
        EXPECT_EQ(module->ZgetIOPinCount(), c.pins);
        module->coreNumber = 2;
        EXPECT_TRUE(module->ZupdateModuleCountAndIOPin(moduleCounts, pinCounts));
    }
    EXPECT_EQ(modules, 2); // 16-bit arithmetic wraps
    EXPECT_EQ(moduleCounts[2], 3);
    EXPECT_EQ(pinCounts[2], 16);
    EXPECT_EQ(moduleCounts[0], 0);

    // A core outside the netlist's three is logged and counts nowhere.
    ztest::LogCapture log;
    auto far = makeModule(C_gain);
    far->coreNumber = 7;
    EXPECT_TRUE(far->ZupdateModuleCountAndIOPin(moduleCounts, pinCounts));
    EXPECT_EQ(moduleCounts[2] + moduleCounts[1] + moduleCounts[0], 3);
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZupdateModuleCountAndIOPin: Invalid core number:7"));
}

// Initialisation resets the compile state of the module, its points and wires, and keeps the core.
TEST(ZDSPCompileTest, Initialisation)
{
    auto source = makeModule(C_siggen);
    auto gain = makeModule(C_gain);
    auto* link = wire(*source, 0, *gain, 0);
    ASSERT_NE(link, nullptr);
    link->released = false;
    gain->level = 4;
    gain->compiled = gain->readyForAssignment = gain->levelKnown = true;
    gain->coreNumber = 2;
    gain->moduleMIPS = 9;
    gain->mipsPercentage = 3;
    auto* input = dynamic_cast<ZCompilableIO*>(gain->inputPoints[0]);
    input->hopCount = 3;
    input->ioBufferID = 5;

    juce::uint16 modules = 0, pins = 0;
    EXPECT_TRUE(source->ZcompileInitialization(modules, pins));
    EXPECT_TRUE(gain->ZcompileInitialization(modules, pins));
    EXPECT_EQ(modules, 2);
    EXPECT_TRUE(source->levelKnown); // no inputs
    EXPECT_FALSE(gain->levelKnown);
    EXPECT_EQ(gain->level, -1);
    EXPECT_FALSE(gain->compiled || gain->readyForAssignment);
    EXPECT_EQ(gain->coreNumber, 2);
    EXPECT_EQ(gain->moduleMIPS, 0u);
    EXPECT_EQ(gain->mipsPercentage, 0.0);
    EXPECT_EQ(input->hopCount, -1);
    EXPECT_EQ(input->ioBufferID, 0xFFFF);
    EXPECT_TRUE(link->released);

    // A wire that is no compilable wire fails the initialisation.
    auto* plain = new ZLink();
    gain->outputPoints[0]->outputLinks.add(plain);
    {
        ztest::LogCapture log;
        EXPECT_FALSE(gain->ZcompileInitialization(modules, pins));
        EXPECT_TRUE(log.contains("ZCompilableIO::ZcompileInitialization: Error initialize link object"));
    }

    // Without a DSP module definition the module is not counted.
    ZDSPCompilableComponent bare;
    ztest::LogCapture log;
    juce::uint16 none = 0, nonePins = 0;
    EXPECT_FALSE(bare.ZcompileInitialization(none, nonePins));
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZcompileInitialization: Connot obtain module definition!"));
}

// A module joins the sequence once, in the call for its own level, and receives its buffers then.
TEST(ZDSPCompileTest, Sequencing)
{
    TolmarPools pools;
    auto gain = makeModule(C_gain);
    juce::uint16 modules = 0, pins = 0;
    gain->ZcompileInitialization(modules, pins);
    gain->level = 3;
    juce::Array<ZDSPCompilableComponent*> sequence;
    int sequenced = 0;
    juce::uint16 audio = 0, logic = 0;
    gain->ZfillInSequenceArray(2, sequence, sequenced, audio, logic);
    EXPECT_TRUE(sequence.isEmpty());
    EXPECT_FALSE(gain->readyForAssignment);
    gain->ZfillInSequenceArray(3, sequence, sequenced, audio, logic);
    EXPECT_EQ(sequence, juce::Array<ZDSPCompilableComponent*>({gain.get()}));
    EXPECT_EQ(sequenced, 1);
    EXPECT_TRUE(gain->readyForAssignment);
    // Unconnected: the empty buffers of the pool.
    EXPECT_EQ(dynamic_cast<ZCompilableIO*>(gain->inputPoints[0])->ioBufferID, 4096);
    EXPECT_EQ(dynamic_cast<ZCompilableIO*>(gain->outputPoints[0])->ioBufferID, 4097);
}

// Buffers that cross cores take the lowest new numbers; every other connected output follows.
TEST(ZDSPCompileTest, InterCoreRenumbering)
{
    auto a = makeModule(C_gain), b = makeModule(C_gain), c = makeModule(C_gain);
    auto far = makeModule(C_summer, 3);
    auto near = makeModule(C_gain);
    far->coreNumber = 1;
    wire(*a, 0, *far, 0);
    wire(*b, 0, *far, 1);
    wire(*c, 0, *near, 0);
    wire(*c, 0, *far, 2); // the second wire of c's output leaves the core
    setBuffers(*a, {}, {7});
    setBuffers(*b, {}, {12});
    setBuffers(*c, {}, {7});
    auto local = makeModule(C_logic);
    auto localNext = makeModule(C_logic);
    wire(*local, 0, *localNext, 0);
    setBuffers(*local, {}, {0x1005});

    ZIOBufferRemap audio, logic;
    juce::uint16 nextAudio = 10, nextLogic = 20;
    for (auto* m : {a.get(), b.get(), c.get(), local.get(), near.get()})
        m->ZreMapInterCoreIOBuffers(audio, nextAudio, logic, nextLogic);
    EXPECT_EQ(audio, (ZIOBufferRemap{{7, 10}, {12, 11}}));
    EXPECT_EQ(nextAudio, 12);
    EXPECT_TRUE(logic.empty());

    for (auto* m : {a.get(), b.get(), c.get(), local.get(), near.get()})
        m->ZreMapOtherIOBuffers(audio, nextAudio, logic, nextLogic);
    EXPECT_EQ(audio.size(), 2u);
    EXPECT_EQ(logic, (ZIOBufferRemap{{0x1005, 20}}));
    EXPECT_EQ(nextLogic, 21);
}

// The record of a one-in, one-out audio module on a single core, and its logic and pad variants.
TEST(ZDSPCompileTest, NetlistRecords)
{
    auto gain = makeModule(C_gain);
    setBuffers(*gain, {0x1003}, {0x1004});
    int position = 0;
    EXPECT_EQ(recordOf(*gain, false, {}, {}, &position), std::vector<int>({1, 1, 1, 0, 0x1003, 0x1004}));
    EXPECT_EQ(position, 24 + 12); // no pad: the section position is a multiple of 4

    // A logic output point carries bit 15; groups in order 0 then 1, inputs before outputs.
    auto ducker = makeModule(C_ducker);
    setBuffers(*ducker, {0x1001, 0x1002}, {0x1005, 0x1006});
    EXPECT_EQ(recordOf(*ducker), std::vector<int>({27, 2, 2, 0, 0x1001, 0x9005, 0x1002, 0x1006}));

    // Group 0 only, one input and two outputs: seven words and a pad word.
    auto crossover = makeModule(18);
    setBuffers(*crossover, {0x1001}, {0x1002, 0x1003});
    EXPECT_EQ(recordOf(*crossover, false, {}, {}, &position),
              std::vector<int>({18, 1, 2, 0, 0x1001, 0x1002, 0x1003, 0}));
    EXPECT_EQ(position, 24 + 16);

    // Bands are written; a definition ID above 65535 by its low 16 bits.
    ZDSPModuleDefinition wide;
    wide.definitionID = 66000;
    wide.hasGroup[1] = true;
    wide.hasType[0] = true;
    wide.dimensionCounts[(size_t) ZConnectivityObjectDefinition::ZgetDimensionIndex(1, 0, 0)] = 1;
    auto peq = makeModule(C_peq);
    peq->ZsetNumOfFrequencyBand(5);
    peq->definition = &wide;
    peq->moduleDefinition = &wide;
    peq->numOutputPoints = 0;
    setBuffers(*peq, {0x1001}, {});
    EXPECT_EQ(recordOf(*peq), std::vector<int>({464, 1, 0, 5, 0x1001, 0}));
}

// On several cores buffers from 0x1000 up are renumbered through the tables; lower ones never.
TEST(ZDSPCompileTest, NetlistRenumbering)
{
    auto logic = makeModule(C_logic, 2);
    setBuffers(*logic, {0x1007, 0x1008}, {0x0005, 0x1009});
    const ZIOBufferRemap audio{{0x1007, 0x1030}};
    const ZIOBufferRemap logicTable{{0x1007, 0x1020}, {0x1009, 0x1021}};
    EXPECT_EQ(recordOf(*logic, true, audio, logicTable),
              std::vector<int>({32, 2, 2, 0, 0x9020, 0x8005, 0x8000, 0x9021}));
    // Without renumbering the buffers stand as they are.
    EXPECT_EQ(recordOf(*logic), std::vector<int>({32, 2, 2, 0, 0x9007, 0x8005, 0x9008, 0x9009}));

    auto gain = makeModule(C_gain);
    setBuffers(*gain, {0x0005}, {0x1007});
    EXPECT_EQ(recordOf(*gain, true, audio, logicTable), std::vector<int>({1, 1, 1, 0, 0x0005, 0x1030}));
}

// The physical word of I/O modules: the card's buffer, or the pool's empty buffer when it has none.
TEST(ZDSPCompileTest, PhysicalWords)
{
    TolmarPools pools;
    for (juce::uint16 answer : {(juce::uint16) 0x0042, (juce::uint16) 0xFFFF})
    {
        SCOPED_TRACE(answer);
        auto output = makeModule(4); // audio output module: an audio input and a physical output per channel
        ASSERT_NE(output, nullptr);
        output->dspType = 1;
        ZCompilableIO* physical = setOnlyPoint(*output, Z_IO_PHYSICAL_AUDIO, Z_IO_OUTPUT);
        TestCard card(answer);
        auto* link = new ZCompilableLink();
        link->sourceComponent = output.get();
        link->destinationComponent = &card;
        link->destinationIndex = 3;
        physical->outputLinks.add(link);
        physical->ZupdateConnectedFlag();
        setBuffers(*output, {0x1001}, {});
        EXPECT_EQ(recordOf(*output), std::vector<int>({4, 1, 1, 0, 0x1001, answer == 0xFFFF ? 4097 : 0x42}));
        EXPECT_EQ(card.askedIndex, 3);
    }

    // An input module reads the card point that drives its physical input; logic words carry bit 15.
    auto logicIn = makeModule(73);
    ASSERT_NE(logicIn, nullptr);
    logicIn->dspType = 2;
    ZCompilableIO* physical = setOnlyPoint(*logicIn, Z_IO_PHYSICAL_LOGIC, Z_IO_INPUT);
    TestCard card(0x0011);
    ZCompilableLink link;
    link.sourceComponent = &card;
    link.sourceIndex = 2;
    physical->inputLink = &link;
    physical->ZupdateConnectedFlag();
    setBuffers(*logicIn, {}, {0x1002});
    EXPECT_EQ(recordOf(*logicIn), std::vector<int>({73, 1, 1, 0, 0x8011, 0x9002}));
    EXPECT_EQ(card.askedIndex, 2);
    physical->inputLink = nullptr;

    // A processor family outside the three writes no physical word.
    ztest::LogCapture log;
    logicIn->dspType = 5;
    EXPECT_EQ(recordOf(*logicIn), std::vector<int>({73, 1, 1, 0, 0x9002, 0}));
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZwriteNetlistData: Invalid DSP device Type:5"));
}

// Varnello I/O modules take fresh per-kind numbers from the pools.
TEST(ZDSPCompileTest, VarnelloPhysicalWords)
{
    ZCompileBufferPoolScope pools(std::make_unique<ZUniqueVarnelloAudioIOBufferID>(4, 4, 0),
                                  std::make_unique<ZUniqueVarnelloLogicIOBufferID>(4, 4, 4));
    auto input = makeModule(3, 2, 1, 0);
    auto network = makeModule(64, 1, 1, 0);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(network, nullptr);
    const juce::uint16 analogIn = pools.ZgetAudioPool().analogInputSet.range.first;
    const juce::uint16 networkOut = pools.ZgetAudioPool().networkOutputSet.range.first;
    setBuffers(*input, {}, {0x1001, 0x1002});
    const auto words = recordOf(*input);
    ASSERT_EQ(words.size(), 8);
    EXPECT_EQ(words[4], analogIn);
    EXPECT_EQ(words[5], 0x1001);
    EXPECT_EQ(words[6], analogIn + 1);
    setBuffers(*network, {0x1003}, {});
    EXPECT_EQ(recordOf(*network), std::vector<int>({64, 1, 1, 0, 0x1003, networkOut}));
}

// Slots whose point is missing or of another type write no word and say so.
TEST(ZDSPCompileTest, UnmatchedPoints)
{
    ztest::LogCapture log;
    auto gain = makeModule(C_gain, 2);
    delete gain->inputPoints.removeAndReturn(1);
    setBuffers(*gain, {0x1001}, {0x1002, 0x1003});
    EXPECT_EQ(recordOf(*gain), std::vector<int>({1, 2, 2, 0, 0x1001, 0x1002, 0x1003, 0}));
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZwriteNetlistData: unmatch Input point type:0"));

    ztest::LogCapture none;
    EXPECT_EQ(gain->ZwriteNetlistData(nullptr, false, {}, {}), 0);
    EXPECT_TRUE(none.contains("ZDSPCompilableComponent::ZwriteNetlistData: null netlist parameter"));
}

// The cost from the definition's formula, per family and sampling rate.
TEST(ZDSPCompileTest, ResourceCost)
{
    const juce::uint32 sizes[7] = {1000, 0, 400, 0, 0, 0, 0};
    struct Case
    {
        const char* name;
        int inputs;
        ZorvanDSPSamplingRate rate;
        juce::uint32 mips;
        std::array<juce::uint32, 7> memory;
    };
    // Tolmar gain: MIPS 3 + 1 + (m - 1); memory base 16 0 32 0 8, one channel 8 0 4, added 8 0 2.
    const Case cases[] = {{"mono 48k", 1, Z_SAMPLING_RATE_48K, 4, {24, 0, 36, 0, 8, 0, 0}},
                          {"mono 192k", 1, Z_SAMPLING_RATE_192K, 16, {24, 0, 36, 0, 8, 0, 0}},
                          {"three channels 96k", 3, Z_SAMPLING_RATE_96K, 12, {40, 0, 40, 0, 8, 0, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto gain = makeModule(C_gain, c.inputs);
        gain->ZcalculateModuleResource(2000, sizes, c.rate);
        EXPECT_EQ(gain->moduleMIPS, c.mips);
        EXPECT_EQ(gain->moduleMemory, c.memory);
        EXPECT_DOUBLE_EQ(gain->mipsPercentage, c.mips / 2000.0 * 100.0);
        EXPECT_DOUBLE_EQ(gain->memoryPercentage[0], c.memory[0] / 1000.0 * 100.0);
        EXPECT_EQ(gain->memoryPercentage[1], 0.0); // bank size 0 keeps the percentage
    }

    // Odd costs round up to even; bank 7 alone follows the sampling rate; capacity 0 skips the percentage.
    ZDSPModuleDefinition odd;
    odd.memBase[1] = {1403, 0, 0, 0, 0, 0, 3};
    odd.mipsBase[1] = 10;
    auto module = makeModule(C_gain);
    module->definition = &odd;
    module->moduleDefinition = &odd;
    module->mipsPercentage = 7;
    const juce::uint32 none[7] = {};
    module->ZcalculateModuleResource(0, none, Z_SAMPLING_RATE_96K);
    EXPECT_EQ(module->moduleMIPS, 20u);
    EXPECT_EQ(module->moduleMemory[0], 1404u);
    EXPECT_EQ(module->moduleMemory[6], 6u);
    EXPECT_EQ(module->mipsPercentage, 7.0);
}

// The room combiner and the FIR filters take their cost from the tables, scaled by the rate.
TEST(ZDSPCompileTest, TableDrivenCost)
{
    const juce::uint32 sizes[7] = {10000, 0, 10000, 0, 0, 0, 0};
    ZDSPModuleDefinition combiner, fir;
    combiner.definitionID = 125;
    fir.definitionID = 65;
    for (auto* d : {&combiner, &fir})
        for (int f = 0; f < 3; ++f)
        {
            d->mipsHardcode[(size_t) f] = d->dmHardcode[(size_t) f] = true;
            d->mipsBase[(size_t) f] = 99;
            d->memBase[(size_t) f] = {99, 0, 99, 0, 0, 0, 5};
        }
    fir.chOnly = {true, true, true};
    struct Case
    {
        const char* name;
        ZDSPModuleDefinition* definition;
        int family, inputs, bands;
        ZorvanDSPSamplingRate rate;
        juce::uint32 mips, bank1, bank3, bank7;
    };
    const Case cases[] = {
        {"combiner 32 varnello", &combiner, 0, 32, 0, Z_SAMPLING_RATE_48K, 172200, 8378, 100, 6},
        {"combiner 2 tolmar 96k", &combiner, 1, 2, 0, Z_SAMPLING_RATE_96K, 24056, 458, 100, 10},
        {"combiner 17 raruzoviru", &combiner, 2, 17, 0, Z_SAMPLING_RATE_48K, 57600, 3068, 100, 6},
        {"fir varnello rows are zeros", &fir, 0, 4, 8, Z_SAMPLING_RATE_48K, 0, 0, 0, 6},
        {"fir 4 x 8 bands tolmar", &fir, 1, 4, 8, Z_SAMPLING_RATE_48K, 264072, 8268, 8216, 6},
        {"fir 1 x 12 bands 192k", &fir, 2, 1, 12, Z_SAMPLING_RATE_192K, 526216, 4116, 4102, 20},
        // One channel without bands is the definition's own cost.
        {"mono combiner", &combiner, 1, 1, 0, Z_SAMPLING_RATE_48K, 99, 100, 100, 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto module = makeModule(C_gain, c.inputs, 1, c.family);
        module->definition = c.definition;
        module->moduleDefinition = c.definition;
        module->numOfFrequencyBand = c.bands;
        module->ZcalculateModuleResource(1000000, sizes, c.rate);
        EXPECT_EQ(module->moduleMIPS, c.mips);
        EXPECT_EQ(module->moduleMemory[0], c.bank1);
        EXPECT_EQ(module->moduleMemory[2], c.bank3);
        EXPECT_EQ(module->moduleMemory[6], c.bank7);
    }

    // Past the tables: a message with the count, and the cost stays as it was (not scaled again).
    ztest::LogCapture log;
    auto room = makeModule(C_gain, 33);
    room->definition = &combiner;
    room->moduleDefinition = &combiner;
    room->moduleMIPS = 1234;
    room->moduleMemory[0] = 56;
    room->ZcalculateModuleResource(1000, sizes, Z_SAMPLING_RATE_96K);
    EXPECT_EQ(room->moduleMIPS, 1234u);
    EXPECT_EQ(room->moduleMemory[0], 56u);
    EXPECT_TRUE(log.contains("ZDSPCompilableComponent::ZcalculateModuleResource: Room combiner exceed number of "
                             "channels :!33"));
    auto wide = makeModule(C_gain, 1);
    wide->definition = &fir;
    wide->moduleDefinition = &fir;
    wide->numOfFrequencyBand = 13;
    wide->moduleMIPS = 77;
    wide->ZcalculateModuleResource(1000, sizes, Z_SAMPLING_RATE_48K);
    EXPECT_EQ(wide->moduleMIPS, 77u);
    EXPECT_TRUE(log.contains("FIR exceed number of Frequency Band :!13"));
    // A combiner without input groups but with bands counts as one channel.
    auto empty = makeModule(C_gain, 1);
    empty->definition = &combiner;
    empty->moduleDefinition = &combiner;
    empty->numInputGroups = 0;
    empty->numOfFrequencyBand = 2;
    empty->ZcalculateModuleResource(1000, sizes, Z_SAMPLING_RATE_48K);
    EXPECT_EQ(empty->moduleMIPS, 0u);
}

// A small chain compiled twice writes the same records.
TEST(ZDSPCompileTest, SameDesignSameRecords)
{
    auto compile = [](std::vector<std::unique_ptr<ZDSPCompilableComponent>>& chain)
    {
        TolmarPools pools;
        juce::uint16 modules = 0, pins = 0;
        for (auto& m : chain)
            m->ZcompileInitialization(modules, pins);
        for (auto& m : chain)
            if (m->ZisSource())
                m->ZcompileObject();
        juce::Array<ZDSPCompilableComponent*> sequence;
        int sequenced = 0;
        juce::uint16 audio = 0, logic = 0;
        for (int level = 1; level <= (int) chain.size(); ++level)
            for (auto& m : chain)
                m->ZfillInSequenceArray(level, sequence, sequenced, audio, logic);
        TestNetlist netlist(1);
        for (auto* m : sequence)
            m->ZwriteNetlistData(&netlist, false, {}, {});
        return netlist.words(0);
    };
    std::vector<std::unique_ptr<ZDSPCompilableComponent>> chain;
    chain.push_back(makeModule(C_siggen, 1, 2));
    chain.push_back(makeModule(C_gain, 2));
    chain.push_back(makeModule(C_meter, 2));
    wire(*chain[0], 0, *chain[1], 0);
    wire(*chain[0], 1, *chain[1], 1);
    wire(*chain[1], 0, *chain[2], 0);
    wire(*chain[1], 1, *chain[2], 1);
    const auto first = compile(chain);
    EXPECT_EQ(first.size(), 20);
    EXPECT_EQ(compile(chain), first);
    EXPECT_EQ(first[4], 0x1002); // the source's outputs take the first general buffers
}
