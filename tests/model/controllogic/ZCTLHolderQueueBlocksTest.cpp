// The numeric and byte-string value holders and queues, run through the evaluation driver.
#include "ZCTLLogicTestSupport.h"

using namespace zlogictest;

namespace
{
constexpr ZorvanObjectID C_numericHolder = 800311;
constexpr ZorvanObjectID C_numericQueue = 800314;
constexpr ZorvanObjectID C_bytesHolder = 800405;
constexpr ZorvanObjectID C_bytesQueue = 800409;

using CTLHolderQueue = LogicBlockTest;

juce::MemoryBlock bytes(const char* hex)
{
    // Two hex digits make one byte, so "0203" gives the bytes 02 and 03.
    juce::MemoryBlock block;
    block.loadFromHexString(hex);
    return block;
}

// A holder with two channels, the enable input and both channel inputs fed, both outputs tapped.
struct Holder
{
    Holder(ZCTLEvaluationDriver& driver, ZorvanObjectID id)
    {
        block = driver.Zadd(id);
        // The count must be set first, since the channel inputs do not exist before it. The enable
        // input comes first, so channel 0 is input 1 and channel 1 is input 2, while the outputs
        // are numbered by channel from 0.
        driver.ZsetInputCount(*block, 2); // two channels beside the enable input
        enable = driver.ZfeedInput(*block, 0);
        in[0] = driver.ZfeedInput(*block, 1);
        in[1] = driver.ZfeedInput(*block, 2);
        out[0] = driver.ZtapOutput(*block, 0);
        out[1] = driver.ZtapOutput(*block, 1);
    }
    // The pointer is borrowed from the driver, which has to live as long as the holder is used.
    ZCTLCompilableComponent* block = nullptr;
    int enable = 0;
    int in[2] = {};
    int out[2] = {};
};
} // namespace

TEST_F(CTLHolderQueue, HolderOnRisingEdgeCopiesEachTimeEnableIsWrittenTrue)
{
    Holder h(driver, C_numericHolder);
    ASSERT_EQ(h.block->ZgetNumInputs(), 3);
    ASSERT_EQ(h.block->ZgetNumOutputs(), 2);
    driver.Zinitialise();
    driver.Zset<ZCTLNumericKind>(h.in[0], 1.5);
    // Writing 0 makes no report, but it makes the slot valid, so the channel is copied once the
    // enable input is written true.
    driver.Zset<ZCTLNumericKind>(h.in[1], 0.0);
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/1=1.5"})); // 0 equals the seeded last input
    EXPECT_FALSE(driver.ZisValid(h.out[0]));

    driver.Zset<ZCTLLogicKind>(h.enable, true);
    // The enable report comes first and then the copies, parameter 1 being a channel's input and
    // parameter 2 its output. The inputs were reported in the pass before and are not repeated.
    EXPECT_EQ(Zpass(), (Reports{"9/255/0/0=1", "9/0/0/2=1.5", "9/1/0/2=0"}));
    EXPECT_EQ(driver.Zget<ZCTLNumericKind>(h.out[0]), 1.5);
    EXPECT_TRUE(driver.ZisValid(h.out[1]));

    // Enable valid and true but not written: inputs are still reported, outputs are kept.
    driver.Zset<ZCTLNumericKind>(h.in[0], 2e6);
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/1=2e+06"}));
    EXPECT_EQ(driver.Zget<ZCTLNumericKind>(h.out[0]), 1.5);

    // Enable written true again: every valid channel is copied, no enable report.
    driver.Zset<ZCTLLogicKind>(h.enable, true);
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/2=2e+06", "9/1/0/2=0"}));
    EXPECT_EQ(driver.Zget<ZCTLNumericKind>(h.out[0]), 2e6);

    // Written false: reported, nothing copied.
    driver.Zset<ZCTLLogicKind>(h.enable, false);
    driver.Zset<ZCTLNumericKind>(h.in[1], 4.0);
    EXPECT_EQ(Zpass(), (Reports{"9/255/0/0=0", "9/1/0/1=4"}));
    // The new input 4 was reported but not copied, so the output keeps the 0 from the last copy.
    EXPECT_EQ(driver.Zget<ZCTLNumericKind>(h.out[1]), 0.0);
}

TEST_F(CTLHolderQueue, HolderOnLevelCopiesEveryEvaluationWhileEnabled)
{
    Holder h(driver, C_numericHolder);
    // The trigger mode is read at initialisation from channel 255, parameter 3; the value 1
    // selects copying by level. It has to be stored before Zinitialise.
    Zstore(*h.block, {{0, 255, 3, juce::var(1)}});
    driver.Zinitialise();
    driver.Zset<ZCTLLogicKind>(h.enable, true);
    driver.Zset<ZCTLNumericKind>(h.in[0], 1.0);
    driver.Zset<ZCTLNumericKind>(h.in[1], 2.0);
    EXPECT_EQ(Zpass(), (Reports{"9/255/0/0=1", "9/0/0/1=1", "9/0/0/2=1", "9/1/0/1=2", "9/1/0/2=2"}));

    // Only channel 1 written: both channels are copied.
    driver.Zset<ZCTLNumericKind>(h.in[1], 3.0);
    // Enable was not written in this pass; that it is valid and true is enough in this mode.
    // Channel 0 is copied again without an input report, because its value did not change.
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/2=1", "9/1/0/1=3", "9/1/0/2=3"}));
}

TEST_F(CTLHolderQueue, HolderWithEnableNeverValidCountsItFalse)
{
    Holder h(driver, C_numericHolder);
    // The last enable state is stored as true and level mode is on. An enable slot that was not
    // written counts as false, which differs from the stored state, so the change is reported and
    // nothing is copied.
    Zstore(*h.block, {{9, 255, 0, juce::var(true)}, {0, 255, 3, juce::var(1)}});
    driver.Zinitialise();
    driver.Zset<ZCTLNumericKind>(h.in[0], 1.0);
    EXPECT_EQ(Zpass(), (Reports{"9/255/0/0=0", "9/0/0/1=1"}));
    EXPECT_FALSE(driver.ZisValid(h.out[0]));
}

TEST_F(CTLHolderQueue, HolderTakesItsTriggerModeFromTheNetwork)
{
    struct Update
    {
        juce::uint8 channel, param;
        const char* text;
        bool taken, level;
    };
    // The mode is taken as parameter 3 on channels 255 and 2 and refused on channel 3. The text
    // "0" is taken without changing the mode, so the pending flag is needed to tell it from a
    // refusal.
    const Update updates[] = {{255, 3, "1", true, true},  {2, 3, "1", true, true},     {3, 3, "1", false, false},
                              {255, 3, "0", true, false}, {255, 0, "1", false, false}, {0, 1, "1", false, false}};
    for (ZorvanObjectID id : {C_numericHolder, C_bytesHolder})
        for (const auto& u : updates)
        {
            ZCTLEvaluationDriver run;
            Holder h(run, id);
            run.Zinitialise();
            // This pass uses up the pending flag from initialisation, so that afterwards the flag
            // stands for the update alone.
            run.Zpass();
            run.ZdeliverFromNetwork(*h.block, u.channel, 0, u.param, u.text);
            EXPECT_EQ(h.block->ZisProcessPending(), u.taken) << id << " " << (int) u.channel << "/" << (int) u.param;
            // The two holders are separate classes, each with its own query. static_cast does not
            // check the type, so the ID has to select the matching one.
            const bool level = id == C_numericHolder
                                   ? static_cast<ZCTLNBUFFERCComponent*>(h.block)->ZisLevelTriggered()
                                   : static_cast<ZCTLBBUFFERCComponent*>(h.block)->ZisLevelTriggered();
            EXPECT_EQ(level, u.level) << id << " " << (int) u.channel << "/" << (int) u.param;
        }
}

TEST_F(CTLHolderQueue, BytesHolderSkipsAChannelWithoutBytes)
{
    Holder h(driver, C_bytesHolder);
    driver.Zinitialise();
    // The slot is valid but holds a number, not bytes. The channel is passed over completely: no
    // input report, no copy, and its output stays invalid.
    driver.Zset<ZCTLNumericKind>(h.in[0], 7.0);
    driver.Zset<ZCTLBytesKind>(h.in[1], bytes("00ff"));
    driver.Zset<ZCTLLogicKind>(h.enable, true);
    EXPECT_EQ(Zpass(), (Reports{"9/255/0/0=1", "9/1/0/1=00ff", "9/1/0/2=00ff"}));
    EXPECT_FALSE(driver.ZisValid(h.out[0]));
    // getBinaryData returns null for a value that is not binary, so this is asserted before the
    // pointer is dereferenced.
    ASSERT_NE(driver.Zslot(h.out[1]).getBinaryData(), nullptr);
    EXPECT_EQ(*driver.Zslot(h.out[1]).getBinaryData(), bytes("00ff"));
}

// ---- queues ----

TEST_F(CTLHolderQueue, QueueEmitsOneValueAPassInInputOrder)
{
    auto* queue = driver.Zadd(C_numericQueue);
    driver.ZsetInputCount(*queue, 2);
    const int a = driver.ZfeedInput(*queue, 0), b = driver.ZfeedInput(*queue, 1);
    const int out = driver.ZtapOutput(*queue, 0);
    driver.Zinitialise();
    driver.Zset<ZCTLNumericKind>(a, 1.0);
    driver.Zset<ZCTLNumericKind>(b, 2.0);
    // Both inputs join the queue in this one pass, but only the first value goes out and 2 stays
    // behind.
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/0=1", "9/1/0/0=2", "9/255/0/1=1"}));
    // With no change flags given, the waiting value alone makes the queue ask for another run;
    // that is how the next pass emits it without any new input.
    EXPECT_TRUE(queue->ZneedToProcessModule(nullptr));
    EXPECT_EQ(Zpass(), (Reports{"9/255/0/1=2"}));
    EXPECT_EQ(driver.Zget<ZCTLNumericKind>(out), 2.0);
    EXPECT_FALSE(queue->ZneedToProcessModule(nullptr));

    // The same value written again joins the queue again.
    driver.Zset<ZCTLNumericKind>(b, 2.0);
    // Unlike a gate input, a queue input is reported and queued again although its value did not
    // change: here each write counts as a new entry.
    EXPECT_EQ(Zpass(), (Reports{"9/1/0/0=2", "9/255/0/1=2"}));
}

TEST_F(CTLHolderQueue, QueueLosesWhatWaitsAtCleanupAndIgnoresNetworkValues)
{
    auto* block = driver.Zadd(C_bytesQueue);
    driver.ZsetInputCount(*block, 3);
    auto* queue = static_cast<ZCTLBQUEUE_CComponent*>(block);
    const int a = driver.ZfeedInput(*block, 0), b = driver.ZfeedInput(*block, 1), c = driver.ZfeedInput(*block, 2);
    const int out = driver.ZtapOutput(*block, 0);
    driver.Zinitialise();
    driver.Zset<ZCTLBytesKind>(a, bytes("01"));
    driver.Zset<ZCTLNumericKind>(b, 3.0); // no bytes: skipped
    driver.Zset<ZCTLBytesKind>(c, bytes("0203"));
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/0=01", "9/2/0/0=0203", "9/255/0/1=01"}));
    // Two byte strings joined and 01 went out, so one is waiting; the number on input 1 was not
    // queued.
    EXPECT_EQ(queue->ZgetQueuedCount(), 1);
    ASSERT_NE(driver.Zslot(out).getBinaryData(), nullptr);
    EXPECT_EQ(*driver.Zslot(out).getBinaryData(), bytes("01"));

    driver.ZdeliverFromNetwork(*block, 255, 0, 1, "ff");
    EXPECT_TRUE(block->ZisProcessPending());
    // The update makes the block pending but puts nothing into the queue.
    EXPECT_EQ(queue->ZgetQueuedCount(), 1);

    // What waited is lost; the valid slots are taken again as new inputs, 01 first.
    block->ZcleanupProcessControl();
    block->ZinitializeProcessControl();
    EXPECT_EQ(queue->ZgetQueuedCount(), 0);
    // The output is 01 again and not the 0203 that was waiting, so the queue was filled anew from
    // the slots and did not resume where it stopped.
    EXPECT_EQ(Zpass(), (Reports{"9/0/0/0=01", "9/2/0/0=0203", "9/255/0/1=01"}));
}
