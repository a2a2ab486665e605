// The silent pre-compile (validation): levels, execution order, buffer IDs, buffer counts,
// fixed sequence IDs, inter-core renumbering and the failures it reports.
#include "ZSchematicCompileTestSupport.h"

#include "model/modules/ZCompileBufferPoolScope.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"

#include <gtest/gtest.h>

using namespace zsch;

namespace
{
juce::Array<int> levelsOf(std::initializer_list<ZDSPCompilableComponent*> modules)
{
    juce::Array<int> levels;
    for (auto* m : modules)
        levels.add(m->level);
    return levels;
}
} // namespace

TEST(ZSchematicPreCompile, ChainGetsLevelsBuffersAndSequenceIDs)
{
    Design d;
    auto& out = d.add(C_output); // container order: the output first
    auto& src = d.add(C_source);
    auto& a = d.add(C_plain);
    auto& b = d.add(C_plain);
    d.connect(src, 0, a, 0);
    d.connect(a, 0, b, 0);
    d.connect(b, 0, out, 0);

    ASSERT_TRUE(d.validate()) << d.message;
    EXPECT_EQ(levelsOf({&src, &a, &b, &out}), (juce::Array<int>{1, 2, 3, 4}));
    // Sequence order on core 0.
    EXPECT_EQ(src.sequenceID, 0);
    EXPECT_EQ(a.sequenceID, 1);
    EXPECT_EQ(b.sequenceID, 2);
    EXPECT_EQ(out.sequenceID, 3);
    // Source: connected output takes the first general ID, the unconnected one the empty output.
    EXPECT_EQ(Design::out(src, 0), 0x1002);
    EXPECT_EQ(Design::out(src, 1), 0x1001);
    // An output never takes its own input's buffer; released buffers are reused lowest first.
    EXPECT_EQ(Design::in(a, 0), 0x1002);
    EXPECT_EQ(Design::out(a, 0), 0x1003);
    EXPECT_EQ(Design::out(b, 0), 0x1002);
    EXPECT_EQ(Design::in(out, 0), 0x1002);
    // Largest ID in use 0x1003: IDs 0x1000 to 0x1003.
    EXPECT_EQ(d.schematic->audioIOBuffer, 4);
    EXPECT_EQ(d.schematic->logicIOBuffer, 3);
    EXPECT_EQ(ZCompilableComponent::ZgetAudioIOBufferPool(), nullptr);
    EXPECT_EQ(ZCompilableComponent::ZgetLogicIOBufferPool(), nullptr);
}

TEST(ZSchematicPreCompile, BufferCountsOfEmptyDesigns)
{
    struct Case
    {
        int dspType, audio, expectedAudio, expectedLogic;
    };
    const Case cases[] = {
        {1, 0, 3, 3},  // Tolmar: IDs 0x1000 to 0x1002
        {2, 0, 3, 3},  // Raruzoviru the same
        {0, 8, 19, 3}, // Varnello, 8 analog: 2 * 8 + 2 + 1
        {0, 0, 3, 3},  // Varnello without I/O
    };
    for (const auto& c : cases)
    {
        Design d(c.dspType);
        d.device.audio = c.audio;
        EXPECT_TRUE(d.validate()) << d.message;
        EXPECT_EQ(d.schematic->audioIOBuffer, c.expectedAudio) << c.dspType << " " << c.audio;
        EXPECT_EQ(d.schematic->logicIOBuffer, c.expectedLogic) << c.dspType << " " << c.audio;
    }
}

TEST(ZSchematicPreCompile, OutputsAndUnwiredModulesLevel)
{
    Design d;
    auto& lone = d.add(C_plain); // no connected input: a root at level 1
    auto& src = d.add(C_source);
    auto& mix = d.add(C_mixer);
    auto& out = d.add(C_output);
    d.connect(src, 0, mix, 0);
    d.connect(lone, 0, mix, 1);
    d.connect(src, 1, mix, 2); // fed by the source twice and by the lone module
    d.connect(mix, 0, out, 0);
    ASSERT_TRUE(d.validate()) << d.message;
    EXPECT_EQ(levelsOf({&lone, &src, &mix, &out}), (juce::Array<int>{1, 1, 2, 4}));
    // Unconnected mixer input 3 reads the empty input buffer.
    EXPECT_EQ(Design::in(mix, 3), 0x1000);
}

TEST(ZSchematicPreCompile, LogicPointsUseTheLogicPool)
{
    Design d;
    auto& a = d.add(C_logic);
    auto& b = d.add(C_logic);
    d.connect(a, 0, b, 0);
    ASSERT_TRUE(d.validate()) << d.message;
    EXPECT_EQ(Design::in(a, 0), 0x1000);
    EXPECT_EQ(Design::out(a, 0), 0x1002);
    EXPECT_EQ(Design::out(b, 0), 0x1001);
    EXPECT_EQ(d.schematic->logicIOBuffer, 3);
    EXPECT_EQ(d.schematic->audioIOBuffer, 3);
}

TEST(ZSchematicPreCompile, RefusedDesignsGiveTheirCode)
{
    struct Case
    {
        const char* what;
        int dspType, cores, audio;
        bool loop;
        const char* code;
    };
    const Case cases[] = {
        {"loop without a feedback module", 1, 1, 0, true, "SCH0002"},
        {"no cores", 1, 0, 0, false, "SCH0002"},
        {"four cores", 1, 4, 0, false, "SCH0002"},
        {"negative cores", 1, -2, 0, false, "SCH0002"},
        {"unknown DSP type", 5, 1, 0, false, "SCH0002"},
        {"Varnello layout past 0xFFF3", 0, 1, 33000, false, "SCH0002"},
    };
    for (const auto& c : cases)
    {
        Design d(c.dspType, c.cores);
        d.device.audio = c.audio;
        auto& a = d.add(C_plain);
        auto& b = d.add(C_plain);
        if (c.loop)
        {
            d.connect(a, 0, b, 0);
            d.connect(b, 0, a, 0);
        }
        EXPECT_FALSE(d.validate()) << c.what;
        EXPECT_EQ(d.status, ZORVAN_RESULT_FAILED) << c.what;
        EXPECT_EQ(d.message, "Internal Error. Code=" + juce::String(c.code) + "\n") << c.what;
        EXPECT_EQ(ZCompilableComponent::ZgetAudioIOBufferPool(), nullptr) << c.what;
    }

    Design d;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    EXPECT_FALSE(d.schematic->ZvalidateSchematic(nullptr, status, message));
    EXPECT_EQ(message, "Internal Error. Code=SCH0001\n");
    EXPECT_EQ(status, ZORVAN_RESULT_FAILED);
}

TEST(ZSchematicPreCompile, ValidationDuringAnotherCompileIsRefused)
{
    Design d;
    d.add(C_plain);
    ZCompileBufferPoolScope running(std::make_unique<ZUniqueTolmarAudioIOBufferID>(4096, 4097, 4098),
                                    std::make_unique<ZUniqueTolmarLogicIOBufferID>(4096, 4097, 4098));
    ASSERT_TRUE(running.ZisInstalled());
    EXPECT_FALSE(d.validate());
    EXPECT_EQ(d.status, ZORVAN_RESULT_FAILED);
    EXPECT_EQ(ZCompilableComponent::ZgetAudioIOBufferPool(), &running.ZgetAudioPool()); // left alone
}

TEST(ZSchematicPreCompile, TwoCoresRenumberCrossingBuffersFirst)
{
    // Capacity 1000 MIPS, overhead 150; the heavy modules fill a core each.
    Design d(1, 2, 1000);
    auto& src = d.add(C_source);
    auto& h1 = d.add(C_heavy);
    auto& h2 = d.add(C_heavy);
    d.connect(src, 0, h1, 0);
    d.connect(h1, 0, h2, 0);
    ASSERT_TRUE(d.validate()) << d.message;
    EXPECT_EQ(src.coreNumber, 0);
    EXPECT_EQ(h1.coreNumber, 0);
    EXPECT_EQ(h2.coreNumber, 1);
    EXPECT_EQ(h2.sequenceID, 0x1000);
}
