#include <gtest/gtest.h>

#include "core/ZOutputBuffer.h"
#include "core/ZXMLAttributes.h"

#include <functional>
#include <limits>

namespace
{
// Keeps what it is given and counts the writes; refuses every write from the Nth on (0: none).
struct TargetStream : juce::MemoryOutputStream
{
    bool write(const void* data, size_t size) override
    {
        ++writes;
        if (failFrom > 0 && writes >= failFrom)
            return false;
        return juce::MemoryOutputStream::write(data, size);
    }
    int writes = 0;
    int failFrom = 0;
};

// A varied run of markup: every kind of attribute, fixed texts, pieces, and pieces of every size
// up to several blocks, so that the writes fall across block ends.
void writeMarkup(juce::OutputStream* out)
{
    juce::Random random(7);
    const juce::String huge = juce::String::repeatedString("ab&", (int) ZOutputBuffer::C_blockSize);
    for (int i = 0; i < 4000; ++i)
    {
        ASSERT_TRUE(out->write("\n<E", 3));
        ASSERT_TRUE(ZXMLAttributes::Zwrite(out, "DEF_ID", i * 7919));
        // The widest integers: twenty characters each.
        ASSERT_TRUE(ZXMLAttributes::Zwrite(out, "LOW", i % 3 == 0 ? std::numeric_limits<juce::int64>::min()
                                                                   : (juce::int64) -i));
        ASSERT_TRUE(ZXMLAttributes::Zwrite(out, "HIGH", std::numeric_limits<juce::uint64>::max() - (juce::uint64) i));
        ASSERT_TRUE(ZXMLAttributes::Zwrite(out, "NAME", "Name <" + juce::String(i) + "> & \"more\""));
        ASSERT_TRUE(ZXMLAttributes::Zwrite(out, "G", -1.0 / (i + 1)));
        // Values that come back, some sharing a slot of the buffer's table of texts with others.
        const double shares[] = {-1.0 / (i % 97 + 1), 0.0, -0.0, 1e-300 * (i % 5), (i % 7) * 0.1,
                                 std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
        ASSERT_TRUE(ZXMLAttributes::ZwriteDoubles(out, "M", shares, i % 8));
        ASSERT_TRUE(ZXMLAttributes::Zwrite(out, "V", shares[i % 7]));
        ASSERT_TRUE(ZXMLAttributes::ZwriteFlag(out, "F", i % 2 == 0));
        ZXMLAttributes::ZPiece piece;
        ASSERT_TRUE(piece.Ztext(">").Znumber("MT", (juce::int64) i).Znumber("V", i * 0.25).Zwrite(out));
        const juce::String filler = juce::String::repeatedString("x", random.nextInt(300));
        ASSERT_TRUE(out->write(filler.toRawUTF8(), filler.getNumBytesAsUTF8()));
        if (i % 1000 == 999)
        {
            ASSERT_TRUE(ZXMLAttributes::Zwrite(out, "HUGE", huge));
        }
    }
}
} // namespace

TEST(ZOutputBuffer, HandsOnTheSameBytesInFewLargeWrites)
{
    TargetStream direct;
    writeMarkup(&direct);

    TargetStream target;
    {
        ZOutputBuffer buffer(target);
        EXPECT_EQ(ZOutputBuffer::Zof(&buffer), &buffer);
        EXPECT_EQ(ZOutputBuffer::Zof(&target), nullptr);
        EXPECT_EQ(ZOutputBuffer::Zof(nullptr), nullptr);
        writeMarkup(&buffer);
        EXPECT_EQ(buffer.getPosition(), (juce::int64) direct.getDataSize());
        ASSERT_TRUE(buffer.Zfinish());
    }
    ASSERT_EQ(target.getDataSize(), direct.getDataSize());
    EXPECT_EQ(std::memcmp(target.getData(), direct.getData(), direct.getDataSize()), 0);
    EXPECT_LE(target.writes, (int) (direct.getDataSize() / ZOutputBuffer::C_blockSize) * 2 + 2);

    // What is left in the block reaches the stream when the buffer goes, too.
    TargetStream unfinished;
    {
        ZOutputBuffer buffer(unfinished);
        ASSERT_TRUE(ZXMLAttributes::Zwrite(&buffer, "A", 1));
    }
    EXPECT_EQ(unfinished.toString(), " A=\"1\"");
}

TEST(ZOutputBuffer, AFailedHandOverFailsEveryLaterWrite)
{
    TargetStream target;
    target.failFrom = 2;
    ZOutputBuffer buffer(target);
    const std::vector<char> block(ZOutputBuffer::C_blockSize - 10, 'a');
    ASSERT_TRUE(buffer.write(block.data(), block.size()));
    ASSERT_TRUE(buffer.write(block.data(), block.size()));  // the first block goes over
    EXPECT_FALSE(buffer.write(block.data(), block.size())); // the second is refused
    EXPECT_EQ(buffer.Zroom(1), nullptr);
    EXPECT_FALSE(buffer.write("x", 1));
    EXPECT_FALSE(buffer.write("", 0));
    EXPECT_FALSE(ZXMLAttributes::Zwrite(&buffer, "A", 1));
    EXPECT_FALSE(ZXMLAttributes::Zwrite(&buffer, "A", juce::String("text")));
    ZXMLAttributes::ZPiece piece;
    EXPECT_FALSE(piece.Ztext("<P").Zwrite(&buffer));
    EXPECT_FALSE(buffer.Zfinish());
    EXPECT_EQ(target.getDataSize(), block.size());

    // A piece larger than a block has no room; the attribute writer then writes it as it is.
    TargetStream other;
    ZOutputBuffer second(other);
    EXPECT_EQ(second.Zroom(ZOutputBuffer::C_blockSize + 1), nullptr);
    EXPECT_NE(second.Zroom(ZOutputBuffer::C_blockSize), nullptr);
}

TEST(ZXMLAttributesPiece, FormatsAsTheAttributeWriterDoes)
{
    // Names and numbers of every length up to twenty characters, as the one-attribute writer gives them.
    juce::MemoryOutputStream one, pieces;
    for (int length = 1; length <= 20; ++length)
    {
        const juce::String name = juce::String::repeatedString("N", length);
        for (juce::int64 value : {(juce::int64) 0, (juce::int64) 7, (juce::int64) -42, (juce::int64) 123456789,
                                  std::numeric_limits<juce::int64>::min(), std::numeric_limits<juce::int64>::max()})
        {
            ASSERT_TRUE(ZXMLAttributes::Zwrite(&one, name, value));
            ZXMLAttributes::ZPiece piece;
            ASSERT_TRUE(piece.Znumber(name, value).Zwrite(&pieces));
        }
        for (double value :
             {0.0, -0.0, 0.5, 1.0 / 3.0, 1e300, -2.5e-300, 1234567.0, std::numeric_limits<double>::infinity()})
        {
            ASSERT_TRUE(ZXMLAttributes::Zwrite(&one, name, value));
            ZXMLAttributes::ZPiece piece;
            ASSERT_TRUE(piece.Znumber(name, value).Zwrite(&pieces));
        }
        const juce::String text = juce::String::repeatedString("t", length);
        ASSERT_TRUE(one.write(text.toRawUTF8(), (size_t) length));
        ZXMLAttributes::ZPiece piece;
        ASSERT_TRUE(piece.Ztext(text.toRawUTF8()).Ztext(nullptr).Ztext("", 0).Zwrite(&pieces));
    }
    EXPECT_EQ(pieces.toString(), one.toString());

    // A piece that outgrows its room is not written at all.
    juce::MemoryOutputStream out;
    ZXMLAttributes::ZPiece piece;
    for (int i = 0; i < 100; ++i)
        piece.Znumber("NAME", (juce::int64) i);
    EXPECT_FALSE(piece.Zwrite(&out));
    EXPECT_EQ(out.getDataSize(), 0u);
    EXPECT_FALSE(ZXMLAttributes::ZPiece().Ztext("x").Zwrite(nullptr));
}
