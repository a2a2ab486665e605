#pragma once
// Replays every input kept for a fuzz target through the target's one-input step.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace ztest
{
template <typename One>
void ZreplayFuzzCorpus(const char* target, One&& one)
{
    const juce::File corpus = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus").getChildFile(target);
    const auto files = corpus.findChildFiles(juce::File::findFiles, true);
    ASSERT_FALSE(files.isEmpty()) << target;
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.getFileName().toStdString());
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file.loadFileAsData(bytes));
        one(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
    }
}
} // namespace ztest
