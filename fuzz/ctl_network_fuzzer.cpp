// Runs control-logic blocks through the evaluation driver while arbitrary bytes deliver values
// for random parameter addresses (channel, aux, parameter and text) and write random inputs
// between passes. Blocks that open sockets or run scripts are left out (their own targets cover
// them); a crash or a pass that never settles is a fault.
#include "ZCTLEvaluationDriver.h"
#include "core/ZLogger.h"
#include "model/controllogic/ZCTLRegistration.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
struct Bytes
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    int next() { return at < size ? data[at++] : 0; }
    juce::String text(int length)
    {
        juce::String t;
        for (int i = 0; i < length && more(); ++i)
            t << juce::String::charToString((juce::juce_wchar) (32 + next() % 95));
        return t;
    }
};

bool runsHere(ZorvanObjectID id)
{
    const bool network = id >= 800002 && id <= 800007 && id != 800006;
    return !network && id != 800800;
}
} // namespace

extern "C" int zfuzz_ctl_network_fuzzer(const uint8_t* data, size_t size)
{
    ZLogger::C_CurrentLogLevel = 0;
    Bytes bytes{data, size};
    const auto table = ZCTLgetBlockTable();
    ZCTLEvaluationDriver driver;
    std::vector<ZCTLCompilableComponent*> blocks;
    std::vector<int> slots;
    const int count = 1 + bytes.next() % 6;
    for (int i = 0; i < count; ++i)
    {
        const auto& row = table.rows[bytes.next() % table.count];
        if (!runsHere(row.objectID))
            continue;
        auto* block = driver.Zadd(row.objectID);
        if (block == nullptr)
            __builtin_trap();
        driver.ZsetInputCount(*block, 1 + bytes.next() % 4);
        for (int in = 0; in < block->ZgetNumInputs(); ++in)
            slots.push_back(driver.ZfeedInput(*block, in));
        for (int out = 0; out < block->ZgetNumOutputs(); ++out)
            driver.ZtapOutput(*block, out);
        blocks.push_back(block);
    }
    if (blocks.empty())
        return 0;
    driver.Zinitialise();
    while (bytes.more())
    {
        switch (bytes.next() % 4)
        {
        case 0:
        {
            auto* block = blocks[(size_t) (bytes.next() % (int) blocks.size())];
            const auto channel = (juce::uint8) bytes.next();
            const auto aux = (juce::uint8) bytes.next();
            const auto param = (juce::uint8) bytes.next();
            driver.ZdeliverFromNetwork(*block, channel, aux, param, bytes.text(bytes.next() % 24));
            break;
        }
        case 1:
            if (!slots.empty())
            {
                const int slot = slots[(size_t) (bytes.next() % (int) slots.size())];
                switch (bytes.next() % 3)
                {
                case 0:
                    driver.Zset<ZCTLLogicKind>(slot, (bytes.next() & 1) != 0);
                    break;
                case 1:
                    driver.Zset<ZCTLNumericKind>(slot, (double) (int8_t) bytes.next() / 4.0);
                    break;
                default:
                    driver.Zset<ZCTLBytesKind>(slot, ZCTLBytesKind::ZfromText(bytes.text(bytes.next() % 8)));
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
