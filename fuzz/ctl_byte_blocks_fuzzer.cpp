// Byte-string blocks with random settings and random bytes: a block chosen by the first byte,
// its channel count and settings from the device as random texts, then passes with random byte
// strings on its inputs. No piece may hold bytes its input did not have.
#include "ZFuzzByteReader.h"
#include "ZCTLEvaluationDriver.h"
#include "core/ZInputText.h"
#include "model/controllogic/ZCTLNumericBlocks.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{

const ZorvanObjectID C_blocks[] = {800400, 800401, 800408, 800402, 800403, 800406, 800407};

bool contains(const juce::MemoryBlock& whole, const juce::MemoryBlock& piece)
{
    if (piece.isEmpty())
        return true;
    if (piece.getSize() > whole.getSize())
        return false;
    const auto* w = static_cast<const char*>(whole.getData());
    for (size_t i = 0; i + piece.getSize() <= whole.getSize(); ++i)
        if (std::memcmp(w + i, piece.getData(), piece.getSize()) == 0)
            return true;
    return false;
}
} // namespace

extern "C" int zfuzz_ctl_byte_blocks_fuzzer(const uint8_t* data, size_t size)
{
    ZFuzzByteReader in{data, size};
    const ZorvanObjectID id = C_blocks[in.byte() % std::size(C_blocks)];
    ZCTLEvaluationDriver driver;
    auto* block = driver.Zadd(id);
    if (block == nullptr)
        return 0;
    const int channels = 1 + in.byte() % 8;
    if (id == 800402 || id == 800406)
        driver.ZsetInputCount(*block, channels);
    else
        driver.ZsetOutputCount(*block, channels);
    std::vector<int> inputs, outputs;
    for (int i = 0; i < block->ZgetNumInputs(); ++i)
        inputs.push_back(driver.ZfeedInput(*block, i));
    for (int i = 0; i < block->ZgetNumOutputs(); ++i)
        outputs.push_back(driver.ZtapOutput(*block, i));
    driver.Zinitialise();

    for (int round = 0; round < 6 && in.at < in.size; ++round)
    {
        // Settings as the device would send them, any channel and parameter.
        for (int updates = in.byte() % 4; updates > 0; --updates)
        {
            const uint8_t channel = in.byte(), param = in.byte() % 6;
            const juce::MemoryBlock raw = in.bytes();
            driver.ZdeliverFromNetwork(*block, channel, 0, param, ZInputText::ZdecodeText(raw.getData(), raw.getSize()));
        }
        for (size_t i = 0; i < inputs.size(); ++i)
        {
            const uint8_t how = in.byte();
            if (how % 4 == 0)
                continue;
            if (how % 4 == 1 && i == 0 && (id == 800406 || id == 800407))
                driver.Zset<ZCTLNumericKind>(inputs[i], (double) (int8_t) in.byte());
            else
                driver.Zset<ZCTLBytesKind>(inputs[i], in.bytes());
        }
        driver.Zpass();
        // Extractor pieces come from their input.
        if ((id == 800401 || id == 800408) && !inputs.empty() && driver.ZisValid(inputs[0]))
            for (int out : outputs)
                if (driver.ZisValid(out) && !contains(driver.Zget<ZCTLBytesKind>(inputs[0]), driver.Zget<ZCTLBytesKind>(out)))
                    __builtin_trap();
    }
    driver.Zcleanup();
    return 0;
}
