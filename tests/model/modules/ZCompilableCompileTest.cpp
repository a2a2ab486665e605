// Levelling, buffer assignment and release, the loop check, and the buffer-pool scope.
#include "ZModuleTestSupport.h"
#include "model/modules/ZLargePageAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace zmod;

TEST(ZCompilableLevelling, ChainFromASourceTakesLevelsAndHopCounts)
{
    Graph g;
    auto& a = g.add(0, 1);
    a.source = true;
    auto& b = g.add(1, 1);
    auto& c = g.add(1, 0);
    g.connect(a, 0, b, 0);
    g.connect(b, 0, c, 0);
    ZMOD_TOLMAR_POOLS(pools);
    g.compile();
    EXPECT_EQ(a.level, 1);
    EXPECT_EQ(b.level, 2);
    EXPECT_EQ(c.level, 3);
    EXPECT_EQ(Graph::out(a, 0)->hopCount, 1);
    EXPECT_EQ(Graph::in(b, 0)->hopCount, 1);
    EXPECT_EQ(Graph::out(b, 0)->hopCount, 2);
    EXPECT_EQ(Graph::in(c, 0)->hopCount, 2);
}

TEST(ZCompilableLevelling, AModuleWaitsForItsLastDriver)
{
    Graph g;
    auto& source = g.add(0, 1);
    source.source = true;
    auto& middle = g.add(1, 1);
    auto& join = g.add(2, 0);
    g.connect(source, 0, join, 0); // reached first, before middle has a level
    g.connect(source, 0, middle, 0);
    g.connect(middle, 0, join, 1);
    for (auto& m : g.modules)
        m->resetCompile();
    // join was not ready at its first visit, so the source's walk reports false ...
    EXPECT_FALSE(source.ZcompileObject());
    // ... but middle's walk levelled it once its last driver had a level.
    EXPECT_EQ(join.level, 3);
    EXPECT_EQ(middle.level, 2);
    EXPECT_TRUE(join.compiled);
    EXPECT_TRUE(source.ZcompileObject());
}

TEST(ZCompilableLevelling, UnconnectedInputsAndRepeatedWires)
{
    Graph g;
    auto& lone = g.add(2, 1); // inputs, none connected
    auto& next = g.add(2, 0);
    g.connect(lone, 0, next, 0);
    g.connect(lone, 0, next, 1); // two wires to one module: compiled once in this walk
    ZMOD_TOLMAR_POOLS(pools);
    g.compile();
    EXPECT_EQ(lone.level, 1);
    EXPECT_EQ(next.level, 2);
}

TEST(ZCompilableLevelling, ALongChainNeedsNoDeepStack)
{
    Graph g;
    constexpr int count = 20000; // a chain as long as a file may hold, walked without recursion
    auto* previous = &g.add(0, 1);
    previous->source = true;
    for (int i = 1; i < count; ++i)
    {
        auto& m = g.add(1, 1);
        g.connect(*previous, 0, m, 0);
        previous = &m;
    }
    for (auto& m : g.modules)
        m->resetCompile();
    EXPECT_TRUE(g.modules.front()->ZcompileObject());
    EXPECT_EQ(previous->level, count);

    // The release cascade walks the whole chain back the same way.
    ZMOD_TOLMAR_POOLS(pools);
    for (auto& m : g.modules)
    {
        m->readyForAssignment = true;
        for (auto* io : m->outputPoints)
            dynamic_cast<ZCompilableIO*>(io)->ZassignPointAndLinkIOBuffer(5000);
        m->buffersReleased = false;
    }
    previous->ZreleaseAllInputPointIOBuffers();
    EXPECT_TRUE(g.modules.front()->buffersReleased);
    EXPECT_TRUE(Graph::out(*g.modules.front(), 0)->bufferReleased);

    // And the loop check: the last module is downstream of the first.
    EXPECT_FALSE(g.modules.front()->ZcheckLinkLoop(previous, true, 77));
}

TEST(ZCompilableBuffers, FanOutKeepsItsBufferUntilEveryReaderIsServed)
{
    Graph g;
    auto& a = g.add(0, 1);
    a.source = true;
    auto& b = g.add(1, 1);
    auto& c = g.add(2, 1);
    auto& d = g.add(1, 0);
    g.connect(a, 0, b, 0);
    g.connect(a, 0, c, 0);
    g.connect(b, 0, c, 1);
    g.connect(c, 0, d, 0);
    ZMOD_TOLMAR_POOLS(pools);
    const auto sequence = g.compile();
    ASSERT_EQ(sequence, (std::vector<TestModule*>{&a, &b, &c, &d}));
    // a: 4098. b reads it, a is still read by c: b gets 4099. c reads both and gets 4100, an
    // ID none of its inputs holds; then 4098 and 4099 go back and d's output... d has none.
    EXPECT_EQ(Graph::out(a, 0)->ioBufferID, 4098);
    EXPECT_EQ(Graph::in(b, 0)->ioBufferID, 4098);
    EXPECT_EQ(Graph::out(b, 0)->ioBufferID, 4099);
    EXPECT_EQ(Graph::out(c, 0)->ioBufferID, 4100);
    EXPECT_EQ(Graph::in(d, 0)->ioBufferID, 4100);
    EXPECT_EQ(b.released, juce::Array<juce::uint16>({4099}));
    EXPECT_EQ(a.released, juce::Array<juce::uint16>({4098}));
    EXPECT_EQ(c.released, juce::Array<juce::uint16>({4100}));
    EXPECT_EQ(pools.ZgetAudioPool().poolSet.Zsize(), 0);
    // The lowest free ID is handed out again.
    EXPECT_EQ(pools.ZgetAudioPool().ZgetNextIOBufferID(), 4098);
}

TEST(ZCompilableBuffers, UnconnectedPointsTakeTheEmptyBuffersAndLogicUsesItsPool)
{
    Graph g;
    auto& m = g.add(1, 2, nullptr, 1);
    auto& n = g.add(1, 0, nullptr, 1);
    g.connect(m, 1, n, 0);
    ZMOD_TOLMAR_POOLS(pools);
    g.compile();
    EXPECT_EQ(Graph::in(m, 0)->ioBufferID, 4096);
    EXPECT_EQ(Graph::out(m, 0)->ioBufferID, 4097);
    EXPECT_EQ(Graph::out(m, 1)->ioBufferID, 4098);
    EXPECT_EQ(pools.ZgetAudioPool().poolSet.Zsize(), 0);
}

TEST(ZCompilableBuffers, AnInputAssignedAgainAfterItsReleaseIsReleasedOnTheNextVisit)
{
    Graph g;
    auto& a = g.add(0, 1);
    a.source = true;
    auto& b = g.add(1, 1);
    auto& c = g.add(1, 0);
    g.connect(a, 0, b, 0);
    g.connect(b, 0, c, 0);
    ZMOD_TOLMAR_POOLS(pools);
    for (auto* m : {&a, &b, &c})
    {
        m->resetCompile();
        m->readyForAssignment = true;
    }
    Graph::out(a, 0)->ZassignPointAndLinkIOBuffer(5000);
    Graph::out(b, 0)->ZassignPointAndLinkIOBuffer(5001);
    // b still feeds c, but gives its input back: a's buffer is free.
    b.ZreleaseAllInputPointIOBuffers();
    EXPECT_TRUE(Graph::out(a, 0)->bufferReleased);
    EXPECT_FALSE(Graph::out(b, 0)->bufferReleased);
    // a is assigned again (as a feedback module assigned last feeds an earlier one) ...
    Graph::out(a, 0)->ZassignPointAndLinkIOBuffer(5002);
    a.buffersReleased = false;
    EXPECT_FALSE(Graph::in(b, 0)->bufferReleased);
    // ... and when c is served, b gives back its own buffer and, again, its input.
    c.ZreleaseAllInputPointIOBuffers();
    EXPECT_TRUE(Graph::out(b, 0)->bufferReleased);
    EXPECT_TRUE(Graph::in(b, 0)->bufferReleased);
    EXPECT_TRUE(Graph::out(a, 0)->bufferReleased);
    EXPECT_TRUE(a.buffersReleased);
}

TEST(ZCompilableBuffers, AssignmentAtAnotherLevelOrBeforeSequencing)
{
    ztest::LogCapture log(ZLOG_ERROR);
    Graph g;
    auto& m = g.add(0, 1);
    m.level = 2;
    juce::uint16 audio = 0, logic = 0;
    m.ZassignIOBuffer(3, audio, logic);
    EXPECT_FALSE(log.contains("not ready"));
    m.ZassignIOBuffer(2, audio, logic);
    EXPECT_TRUE(log.contains("ZCompilableComponent::ZassignIOBuffer: Module not ready for assignment"));
    EXPECT_EQ(Graph::out(m, 0)->ioBufferID, 0xFFFF);
}

TEST(ZCompilableLoopCheck, TargetDownstreamFeedbackAndStamps)
{
    Graph g;
    auto& a = g.add(1, 1);
    auto& b = g.add(1, 1);
    auto& c = g.add(1, 1);
    g.connect(a, 0, b, 0);
    g.connect(b, 0, c, 0);
    EXPECT_FALSE(a.ZcheckLinkLoop(&a, true, 1)); // the module itself
    EXPECT_FALSE(a.ZcheckLinkLoop(&c, true, 2)); // a wire c -> a would close a loop
    EXPECT_TRUE(c.ZcheckLinkLoop(&a, true, 3));
    EXPECT_TRUE(a.ZcheckLinkLoop(&c, true, 2)); // already visited with this stamp
    b.source = b.output = true;                 // a feedback module stops the search
    EXPECT_TRUE(a.ZcheckLinkLoop(&c, true, 4));
}

TEST(ZCompileBufferPoolScope, InstallsClearsAndRefusesASecondCompile)
{
    EXPECT_FALSE(ZCompileBufferPoolScope::ZisCompileRunning());
    {
        ZMOD_TOLMAR_POOLS(pools);
        ASSERT_TRUE(pools.ZisInstalled());
        EXPECT_EQ(ZCompilableComponent::ZgetAudioIOBufferPool(), &pools.ZgetAudioPool());
        EXPECT_EQ(ZCompilableComponent::ZgetLogicIOBufferPool(), &pools.ZgetLogicPool());
        {
            ztest::LogCapture log(ZLOG_ERROR);
            ZMOD_TOLMAR_POOLS(nested);
            ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
            juce::String message = "before\n";
            EXPECT_FALSE(nested.ZcheckInstalled(status, message));
            EXPECT_EQ(status, ZORVAN_RESULT_FAILED);
            EXPECT_EQ(message, juce::String("before\n") + ZCompileBufferPoolScope::C_busyMessage);
        }
        // The refused scope left the running compile's pools in place.
        EXPECT_EQ(ZCompilableComponent::ZgetAudioIOBufferPool(), &pools.ZgetAudioPool());
    }
    EXPECT_EQ(ZCompilableComponent::ZgetAudioIOBufferPool(), nullptr);
    EXPECT_EQ(ZCompilableComponent::ZgetLogicIOBufferPool(), nullptr);
}

// The compile's flat arrays at the sizes around the mapped blocks: every byte up to the last is
// there, a mapped block starts on a large-page boundary, and growing from the heap into a mapped
// block and shrinking back keeps the elements.
TEST(ZCompileArray, HoldsEveryElementAroundTheMappedSizes)
{
    constexpr size_t page = (size_t) 2 << 20;
    for (const size_t bytes : {page / 2 - 1, page / 2, page - 1, page, page + 1, 3 * page + 5})
    {
        ZCompileArray<std::uint8_t> array(bytes, 0xAB);
        array.back() = 1;
        EXPECT_EQ(array.front(), 0xAB) << bytes;
        EXPECT_EQ(array[bytes - 2], 0xAB) << bytes;
#if defined(__linux__)
        if (bytes >= page / 2)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(array.data()) % page, 0u) << bytes;
#endif
    }

    ZCompileArray<std::uint32_t> grown;
    for (std::uint32_t i = 0; i < (std::uint32_t)(page / 4 + 3); ++i)
        grown.push_back(i * 7u);
    grown.resize(1000);
    grown.shrink_to_fit();
    grown.push_back(5u);
    for (std::uint32_t i = 0; i < 1000; ++i)
        ASSERT_EQ(grown[i], i * 7u) << i;
    EXPECT_EQ(grown.back(), 5u);
}
