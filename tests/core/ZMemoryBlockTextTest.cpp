// The memory-block text form of byte blocks: the framework's own encoding read back, and counts
// that are refused before anything is allocated.
#include "core/ZMemoryBlockText.h"
#include "core/ZOutputBuffer.h"
#include "core/ZXMLAttributes.h"

#include <gtest/gtest.h>

namespace
{
TEST(ZMemoryBlockText, ReadsWhatTheFrameworkWritesAndSkipsForeignCharacters)
{
    juce::Random random(7);
    for (size_t size : {0u, 1u, 2u, 3u, 4u, 5u, 255u, 4096u})
    {
        juce::MemoryBlock block(size);
        random.fillBitsRandomly(block.getData(), size);
        const juce::String text = ZMemoryBlockText::Zencode(block);
        EXPECT_EQ(text, block.toBase64Encoding());
        juce::MemoryBlock decoded;
        ASSERT_EQ(ZMemoryBlockText::Zdecode(text, decoded, 1u << 21), ZMemoryBlockText::ZResult::Decoded) << size;
        EXPECT_EQ(decoded, block) << size;

        // Blanks and line breaks between the characters are skipped.
        juce::String spaced = text.upToFirstOccurrenceOf(".", true, false);
        for (auto c : text.fromFirstOccurrenceOf(".", false, false))
            spaced << c << " \n";
        ASSERT_EQ(ZMemoryBlockText::Zdecode(spaced, decoded, 1u << 21), ZMemoryBlockText::ZResult::Decoded);
        EXPECT_EQ(decoded, block) << size;
    }
}

// The attribute written straight from the block is byte for byte the attribute of its text, on a
// plain stream and through the output buffer (pieces smaller and larger than its block).
TEST(ZMemoryBlockText, AttributeWrittenFromTheBlockMatchesTheAttributeOfItsText)
{
    juce::Random random(11);
    for (size_t size : {0u, 1u, 2u, 3u, 4u, 1000u, 3u << 20})
    {
        juce::MemoryBlock block(size);
        random.fillBitsRandomly(block.getData(), size);
        juce::MemoryOutputStream expected;
        expected << "<A";
        ASSERT_TRUE(ZXMLAttributes::Zwrite(&expected, "IMAGE_DATA", ZMemoryBlockText::Zencode(block)));
        expected << "/>";

        juce::MemoryOutputStream plain;
        plain << "<A";
        ASSERT_TRUE(ZMemoryBlockText::ZwriteAttribute(&plain, "IMAGE_DATA", block));
        plain << "/>";
        EXPECT_EQ(plain.getMemoryBlock(), expected.getMemoryBlock()) << size;

        juce::MemoryOutputStream target;
        {
            ZOutputBuffer buffered(target);
            buffered << "<A";
            ASSERT_TRUE(ZMemoryBlockText::ZwriteAttribute(&buffered, "IMAGE_DATA", block));
            buffered << "/>";
            ASSERT_TRUE(buffered.Zfinish());
        }
        EXPECT_EQ(target.getMemoryBlock(), expected.getMemoryBlock()) << size;
    }
}

TEST(ZMemoryBlockText, RefusesCountsOutsideTheLimitOrTheText)
{
    juce::MemoryBlock block("keep", 4);
    struct Case
    {
        const char* text;
        ZMemoryBlockText::ZResult result;
    };
    const Case cases[] = {
        {"no full stop", ZMemoryBlockText::ZResult::NoFullStop},
        {"", ZMemoryBlockText::ZResult::NoFullStop},
        {"-1.ABCD", ZMemoryBlockText::ZResult::CountRefused},
        {"2097153.", ZMemoryBlockText::ZResult::CountRefused},
        {"99999999999999999999999.ABC", ZMemoryBlockText::ZResult::CountRefused},
        {"3.ABC", ZMemoryBlockText::ZResult::CountRefused}, // 24 bits needed, 18 given
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZMemoryBlockText::Zdecode(c.text, block, 2097152), c.result) << c.text;
        EXPECT_EQ(block, juce::MemoryBlock("keep", 4)) << c.text;
    }
    EXPECT_EQ(ZMemoryBlockText::Zdecode("0.", block, 2097152), ZMemoryBlockText::ZResult::Decoded);
    EXPECT_EQ(block.getSize(), 0u);
    // Characters outside the table count towards the fit but decode to nothing: the missing bytes are 0.
    EXPECT_EQ(ZMemoryBlockText::Zdecode("2.//A", block, 2097152), ZMemoryBlockText::ZResult::Decoded);
    EXPECT_EQ(block, juce::MemoryBlock(2, true));
}
} // namespace
