// Runs control-logic blocks through the evaluation driver while arbitrary bytes deliver values
// for random parameter addresses (channel, aux, parameter and text) and write random inputs
// between passes. Blocks that open sockets or run scripts are left out (their own targets cover
// them); a crash or a pass that never settles is a fault.
#include "ZFuzzByteReader.h"
#include "ZCTLEvaluationDriver.h"
#include "core/ZLogger.h"
#include "model/controllogic/ZCTLRegistration.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// Up to `length` printable characters.
juce::String printable(ZFuzzByteReader& in, int length)
{
    juce::String t;
    // Stops early once the input runs out, so a text can be shorter than asked. The sum covers 32
    // to 126: byte 94 gives character 126, and byte 95 wraps round to a space.
    for (int i = 0; i < length && in.more(); ++i)
        t << juce::String::charToString((juce::juce_wchar) (32 + in.byte() % 95));
    return t;
}

bool runsHere(ZorvanObjectID id)
{
    // 800006 lies inside the range but still runs here, so the range shuts out 800002 to 800005
    // and 800007.
    const bool network = id >= 800002 && id <= 800007 && id != 800006;
    return !network && id != 800800;
}
} // namespace

extern "C" int zfuzz_ctl_network_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    ZFuzzByteReader bytes{data, size};
    const auto table = ZCTLgetBlockTable();
    ZCTLEvaluationDriver driver;
    std::vector<ZCTLCompilableComponent*> blocks;
    std::vector<int> slots;
    const int count = 1 + bytes.byte() % 6;
    for (int i = 0; i < count; ++i)
    {
        const auto& row = table.rows[bytes.byte() % table.count];
        // A skipped row has used one byte and adds no block, so fewer than count blocks may be
        // built, or none.
        if (!runsHere(row.objectID))
            continue;
        auto* block = driver.Zadd(row.objectID);
        if (block == nullptr)
            __builtin_trap();
        // The count, 1 to 4, is set before the loops below ask the block how many points it has.
        driver.ZsetInputCount(*block, 1 + bytes.byte() % 4);
        for (int in = 0; in < block->ZgetNumInputs(); ++in)
            slots.push_back(driver.ZfeedInput(*block, in));
        for (int out = 0; out < block->ZgetNumOutputs(); ++out)
            driver.ZtapOutput(*block, out);
        blocks.push_back(block);
    }
    // Without this return, case 0 below would take a remainder by zero when choosing a block.
    if (blocks.empty())
        return 0;
    driver.Zinitialise();
    while (bytes.more())
    {
        switch (bytes.byte() % 4)
        {
        case 0:
        {
            auto* block = blocks[(size_t) (bytes.byte() % (int) blocks.size())];
            // Each field is read in its own statement, because C++ leaves the order of reads
            // inside one argument list open and the same input must replay the same way.
            const auto channel = (juce::uint8) bytes.byte();
            const auto aux = (juce::uint8) bytes.byte();
            const auto param = (juce::uint8) bytes.byte();
            driver.ZdeliverFromNetwork(*block, channel, aux, param, printable(bytes, bytes.byte() % 24));
            break;
        }
        case 1:
            // Blocks without inputs leave no slots, and the remainder below needs at least one.
            if (!slots.empty())
            {
                // Slot and value kind come from separate bytes, so a slot can be given a value of
                // a kind other than its input's.
                const int slot = slots[(size_t) (bytes.byte() % (int) slots.size())];
                switch (bytes.byte() % 3)
                {
                case 0:
                    driver.Zset<ZCTLLogicKind>(slot, (bytes.byte() & 1) != 0);
                    break;
                case 1:
                    // The signed byte gives -32.0 to 31.75 in steps of 0.25; byte 0xFE is -2 and
                    // becomes -0.5.
                    driver.Zset<ZCTLNumericKind>(slot, (double) (int8_t) bytes.byte() / 4.0);
                    break;
                default:
                    driver.Zset<ZCTLBytesKind>(slot, ZCTLBytesKind::ZfromText(printable(bytes, bytes.byte() % 8)));
                    break;
                }
            }
            break;
        case 2:
            driver.Zpass();
            break;
        default:
            driver.ZpassUntilIdle(8);
            break;
        }
    }
    driver.Zcleanup();
    return 0;
}
