/*
 * Encodes small pictures in memory and passes the bytes to ZImageDecoder::ZdecodeImage(), which
 * returns a picture for good PNG and JPEG data and an invalid image for bad input. sample() and
 * encode() make the material, and the second test damages, cuts or limits it in a table of cases.
 */
#include <gtest/gtest.h>

#include "core/ZImageDecoder.h"

namespace
{
juce::MemoryBlock encode(juce::ImageFileFormat& format, const juce::Image& image)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(format.writeImageToStream(image, out));
    return out.getMemoryBlock();
}

// Width and height differ, so swapped sides would show. The picture starts cleared, which leaves
// the untouched pixels transparent in the ARGB form.
juce::Image sample(juce::Image::PixelFormat kind)
{
    juce::Image image(kind, 5, 3, true);
    image.setPixelAt(0, 0, juce::Colours::red);
    image.setPixelAt(4, 2, juce::Colour(0x8000ff00));
    image.setPixelAt(2, 1, juce::Colours::blue);
    return image;
}

// A PNG's length-prefixed chunk after the 8-byte signature: the IHDR's CRC.
juce::MemoryBlock withBrokenHeaderCRC(juce::MemoryBlock png)
{
    // Skips the 8-byte signature, 8 bytes of chunk length and type, and 13 bytes of IHDR data,
    // which gives offset 29, the first CRC byte. Flipping its bits makes the checksum wrong for
    // certain, and the block came by value, so the caller's bytes stay intact.
    static_cast<juce::uint8*>(png.getData())[8 + 8 + 13] ^= 0xFF;
    return png;
}
} // namespace

TEST(ZImageDecoder, DecodesPNGWithAlphaAndJPEG)
{
    juce::PNGImageFormat png;
    const auto argb = sample(juce::Image::ARGB);
    const auto bytes = encode(png, argb);
    const auto decoded = ZImageDecoder::ZdecodeImage(bytes.getData(), bytes.getSize());
    ASSERT_TRUE(decoded.isValid());
    EXPECT_EQ(decoded.getWidth(), 5);
    EXPECT_EQ(decoded.getHeight(), 3);
    EXPECT_EQ(decoded.getPixelAt(0, 0), juce::Colours::red);
    EXPECT_EQ(decoded.getPixelAt(2, 1), juce::Colours::blue);
    EXPECT_NEAR(decoded.getPixelAt(4, 2).getAlpha(), 0x80, 1);
    EXPECT_EQ(decoded.getPixelAt(1, 1).getAlpha(), 0);

    juce::JPEGImageFormat jpeg;
    jpeg.setQuality(1.0f);
    juce::Image solid(juce::Image::RGB, 16, 16, false);
    solid.clear(solid.getBounds(), juce::Colour(200, 40, 10));
    const auto jpegBytes = encode(jpeg, solid);
    const auto fromJpeg = ZImageDecoder::ZdecodeImage(jpegBytes.getData(), jpegBytes.getSize());
    ASSERT_TRUE(fromJpeg.isValid());
    EXPECT_EQ(fromJpeg.getWidth(), 16);
    // JPEG loses detail even at full quality, so a flat colour is compared within 6 levels and not
    // exactly.
    EXPECT_NEAR(fromJpeg.getPixelAt(8, 8).getRed(), 200, 6);
    EXPECT_NEAR(fromJpeg.getPixelAt(8, 8).getGreen(), 40, 6);
}

TEST(ZImageDecoder, RefusesMalformedTruncatedAndOversizedPictures)
{
    juce::PNGImageFormat png;
    const auto good = encode(png, sample(juce::Image::RGB));
    juce::JPEGImageFormat jpeg;
    const auto goodJpeg = encode(jpeg, sample(juce::Image::RGB));
    juce::Image wide(juce::Image::RGB, 300, 2, true);
    const auto widePng = encode(png, wide);

    const auto brokenCRC = withBrokenHeaderCRC(good);
    const juce::MemoryBlock truncated(good.getData(), good.getSize() / 2);
    const juce::MemoryBlock truncatedJpeg(goodJpeg.getData(), 40);
    const juce::MemoryBlock signatureOnly(good.getData(), 8);
    const char garbage[] = "\xFF\xD8\xFF\xE0 not really a picture";
    struct Case
    {
        const char* what;
        const void* data;
        size_t size;
        int maxSide;
    };
    // The garbage size leaves out the string's closing zero byte. The 300-pixel-wide PNG is intact
    // and fails only through its limit of 299.
    const Case cases[] = {
        {"header CRC", brokenCRC.getData(), brokenCRC.getSize(), ZImageDecoder::C_maxSide},
        {"truncated PNG", truncated.getData(), truncated.getSize(), ZImageDecoder::C_maxSide},
        {"PNG signature only", signatureOnly.getData(), signatureOnly.getSize(), ZImageDecoder::C_maxSide},
        {"truncated JPEG", truncatedJpeg.getData(), truncatedJpeg.getSize(), ZImageDecoder::C_maxSide},
        {"JPEG marker then text", garbage, sizeof garbage - 1, ZImageDecoder::C_maxSide},
        {"side over the limit", widePng.getData(), widePng.getSize(), 299},
        {"nothing", nullptr, 0, ZImageDecoder::C_maxSide},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ZImageDecoder::ZdecodeImage(c.data, c.size, c.maxSide).isValid()) << c.what;
    // The limit is inclusive: the same bytes decode once a side of 300 is allowed.
    EXPECT_TRUE(ZImageDecoder::ZdecodeImage(widePng.getData(), widePng.getSize(), 300).isValid());
}
