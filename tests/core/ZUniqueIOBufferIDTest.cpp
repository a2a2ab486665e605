#include "core/ZLogger.h"
#include "core/ZUniqueAudioIOBufferID.h"
#include "core/ZUniqueLogicIOBufferID.h"

#include "ZLogCapture.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "core/varnello/ZUniqueVarnelloIOBufferID.h"

#include <gtest/gtest.h>

namespace
{
// The log at ERROR level.
struct LogCapture : ztest::LogCapture
{
    LogCapture() : ztest::LogCapture(ZLOG_ERROR) {}
};
} // namespace

TEST(ZUniqueIOBufferIDTest, VarnelloAudioRangesFollowTheProcessorCounts)
{
    LogCapture log;
    ZUniqueVarnelloAudioIOBufferID audio(2, 0, 3); // A = 2, N = 0, R = 3
    EXPECT_EQ(0, audio.ZgetNextAnalogInputID());
    EXPECT_EQ(1, audio.ZgetNextAnalogInputID());
    EXPECT_EQ(0xFFFF, audio.ZgetNextAnalogInputID());
    EXPECT_TRUE(
        log.text().contains("ZUniqueVarnelloAudioIOBufferID::ZgetNextAnalogInputID: Object ID exceed maximum count"));
    EXPECT_EQ(2, audio.ZgetNextAnalogOutputID());
    EXPECT_EQ(3, audio.ZgetNextAnalogOutputID());
    // No network channels: an empty range, not the whole 16-bit space.
    EXPECT_EQ(0xFFFF, audio.ZgetNextNetworkInputID());
    EXPECT_EQ(0xFFFF, audio.ZgetNextNetworkOutputID());
    EXPECT_EQ(7, audio.emptyInputBufferID); // 2A + 2N + R
    EXPECT_EQ(8, audio.emptyOutputBufferID);
    EXPECT_EQ(9, audio.ZgetLargestIOBufferID());
    EXPECT_EQ(9, audio.ZgetNextIOBufferID());
    EXPECT_EQ(10, audio.ZgetNextIOBufferID());
}

TEST(ZUniqueIOBufferIDTest, VarnelloLogicLayout)
{
    ZUniqueVarnelloLogicIOBufferID logic(2, 3, 1); // L = 2, K = 3, T = 1
    EXPECT_EQ(0, logic.ZgetNextLogicInputID());
    EXPECT_EQ(2, logic.ZgetNextLogicOutputID());
    EXPECT_EQ(4, logic.ZgetNextControlInputID());
    EXPECT_EQ(7, logic.ZgetNextControlOutputID());
    EXPECT_EQ(10, logic.ZgetNextTriggerOutputID());
    EXPECT_EQ(0xFFFF, logic.ZgetNextTriggerOutputID());
    EXPECT_EQ(11, logic.emptyInputBufferID);
    EXPECT_EQ(12, logic.emptyOutputBufferID);
    EXPECT_EQ(13, logic.ZgetNextIOBufferID());
}

TEST(ZUniqueIOBufferIDTest, TolmarAllocatorsRefuseKindsAndUseThePool)
{
    LogCapture log;
    ZUniqueTolmarAudioIOBufferID processor(4096, 4097, 4098);
    EXPECT_EQ(0xFFFF, processor.ZgetNextAnalogInputID());
    EXPECT_EQ(0xFFFF, processor.ZgetNextNetworkOutputID());
    EXPECT_TRUE(
        log.text().contains("ZUniqueTolmarAudioIOBufferID::ZgetNextAnalogInputID: Should not be called. Error"));
    EXPECT_EQ(4098, processor.ZgetNextIOBufferID());
    EXPECT_EQ(4099, processor.ZgetNextIOBufferID());
    EXPECT_EQ(4100, processor.ZgetLargestIOBufferID());
    EXPECT_EQ(4100, processor.ZgetLargestIOBufferID()); // peeking registers nothing

    processor.ZreleaseIOBufferID(4098);
    EXPECT_EQ(4098, processor.ZgetNextIOBufferID());
    EXPECT_EQ(4100, processor.ZgetNextIOBufferID());

    ZUniqueTolmarLogicIOBufferID controlLogic(0, 1, 2);
    EXPECT_EQ(0xFFFF, controlLogic.ZgetNextTriggerOutputID());
    EXPECT_TRUE(
        log.text().contains("ZUniqueTolmarLogicIOBufferID::ZgetNextTriggerOutputID: Should not be called. Error"));
    EXPECT_EQ(2, controlLogic.ZgetNextIOBufferID());
    EXPECT_EQ(3, controlLogic.ZgetNextIOBufferID());

    // Default-constructed pools are the control-logic ones.
    ZUniqueTolmarAudioIOBufferID audioDefault;
    ZUniqueTolmarLogicIOBufferID logicDefault;
    EXPECT_EQ(0, audioDefault.emptyInputBufferID);
    EXPECT_EQ(1, audioDefault.emptyOutputBufferID);
    EXPECT_EQ(2, audioDefault.ZgetNextIOBufferID());
    EXPECT_EQ(0, logicDefault.emptyInputBufferID);
    EXPECT_EQ(1, logicDefault.emptyOutputBufferID);
    EXPECT_EQ(2, logicDefault.ZgetNextIOBufferID());
    EXPECT_EQ(0xFFFF, logicDefault.ZgetNextLogicInputID());
}

TEST(ZUniqueIOBufferIDTest, PoolExhaustionIsLogged)
{
    LogCapture log;
    ZUniqueTolmarLogicIOBufferID logic(0xFFEF, 0xFFF0, 0xFFF2);
    EXPECT_EQ(0xFFF2, logic.ZgetNextIOBufferID());
    EXPECT_EQ(0xFFF3, logic.ZgetNextIOBufferID());
    EXPECT_EQ(0, logic.ZgetLargestIOBufferID());
    EXPECT_EQ(0xFFFF, logic.ZgetNextIOBufferID());
    EXPECT_TRUE(log.text().contains("ZUniqueLogicIOBufferID::ZgetNextIOBufferID: Object ID exceed maximum count"));
    EXPECT_TRUE(log.text().contains("ZUniqueLogicIOBufferID::ZgetLargestIOBufferID: Object ID exceed maximum count"));

    ZUniqueTolmarAudioIOBufferID above(0, 1, 0xFFF4); // start above the pool: nothing is tried
    EXPECT_EQ(0xFFFF, above.ZgetNextIOBufferID());
    EXPECT_TRUE(log.text().contains("ZUniqueAudioIOBufferID::ZgetNextIOBufferID: Object ID exceed maximum count"));
}

TEST(ZUniqueIOBufferIDTest, PoolHandsOutTheLowestFreeIDAcrossWords)
{
    ZUniqueTolmarAudioIOBufferID pool(4096, 4097, 4098);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(4098 + i, pool.ZgetNextIOBufferID());
    pool.ZreleaseIOBufferID(4098 + 130);
    pool.ZreleaseIOBufferID(4098 + 5);
    pool.ZreleaseIOBufferID(4098 + 5); // twice changes nothing
    EXPECT_EQ(4098 + 5, pool.ZgetLargestIOBufferID());
    EXPECT_EQ(4098 + 5, pool.ZgetNextIOBufferID());
    EXPECT_EQ(4098 + 130, pool.ZgetNextIOBufferID());
    EXPECT_EQ(4098 + 200, pool.ZgetNextIOBufferID());
    EXPECT_EQ(201, pool.poolSet.Zsize());
}

TEST(ZUniqueIOBufferIDTest, ExhaustedPoolGivesNoneUntilAnIDComesBack)
{
    LogCapture log;
    ZUniqueTolmarLogicIOBufferID pool(0xFFF0, 0xFFF1, 0xFFF2);
    EXPECT_EQ(0xFFF2, pool.ZgetNextIOBufferID());
    EXPECT_EQ(0xFFF3, pool.ZgetNextIOBufferID());
    EXPECT_EQ(0xFFFF, pool.ZgetNextIOBufferID());
    EXPECT_EQ(0, pool.ZgetLargestIOBufferID());
    pool.ZreleaseIOBufferID(0xFFF2);
    EXPECT_EQ(0xFFF2, pool.ZgetNextIOBufferID());
}
