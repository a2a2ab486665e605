/*
 * Runs the DXF entity writers into a memory stream and compares the text they leave, in which each
 * group code and each value follows a line break. The writers take a handle counter by reference,
 * use its current number and advance it, so tests check the counter as well as the text. Boxes are
 * placed by their top-left corner, and as y grows upwards the height is subtracted. Picture tests
 * work on one shared instance and clear its lists so that no entries pass to another test.
 */
#include "objects/ZDxfDocWriter.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
// Takes a lambda, which can capture the test's handle by reference and so show how it advances.
// The writer's own return value is dropped here.
template <typename Write>
juce::String written(Write write)
{
    juce::MemoryOutputStream out;
    write(&out);
    return out.toUTF8();
}
} // namespace

TEST(ZDxfDocWriter, ValueWriters)
{
    EXPECT_EQ(written([](auto* s) { ZDxfDocWriter::ZwriteInt(s, -42); }), "\n-42");
    struct Case
    {
        float value;
        const char* text;
    };
    // Floats carry at most six significant digits and no trailing zeros, so 1234567 becomes
    // 1.23457e+06 and 0.1f stays 0.1.
    const Case cases[] = {
        {12.5f, "12.5"}, {100.0f, "100"}, {0.1f, "0.1"}, {0.00001f, "1e-05"}, {1234567.0f, "1.23457e+06"}};
    for (const auto& c : cases)
        EXPECT_EQ(written([&](auto* s) { ZDxfDocWriter::ZwriteFloat(s, c.value); }), juce::String("\n") + c.text);
}

TEST(ZDxfDocWriter, LineGoldenAndColourRule)
{
    unsigned int handle = 1000;
    const juce::String coloured = written(
        [&](auto* s) {
            // Group 420 is the colour without its alpha byte: 96 * 65536 + 160 * 256 + 96 =
            // 6332512.
            ZDxfDocWriter::ZwriteLine(s, handle, {-5, 10}, {20, 30}, 0xFF60A060u);
        });
    EXPECT_EQ(coloured,
              "\n0\nLINE\n5\n1000\n100\nAcDbEntity\n420\n6332512\n100\nAcDbLine\n10\n-5\n20\n10\n11\n20\n21\n30");
    const juce::String plain = written(
        [&](auto* s) {
            ZDxfDocWriter::ZwriteLine(s, handle, {0, 0}, {1, 1}, 0xFF000000u);
        });
    EXPECT_EQ(plain, "\n0\nLINE\n5\n1001\n100\nAcDbEntity\n100\nAcDbLine\n10\n0\n20\n0\n11\n1\n21\n1");
    EXPECT_EQ(handle, 1002u);
}

TEST(ZDxfDocWriter, RectangleOutline)
{
    unsigned int handle = 7;
    const juce::String square = written(
        [&](auto* s) {
            // x runs from 10 to 60 and y falls from 100 to 80. Colour 0 is written as group 420,
            // while the opaque black below leaves that group out.
            ZDxfDocWriter::ZwriteRectangle(s, handle, {10, 100}, 50, 20, 0, 0);
        });
    EXPECT_EQ(square, "\n0\nLWPOLYLINE\n5\n7\n100\nAcDbEntity\n420\n0\n100\nAcDbPolyline\n90\n4\n70\n1\n43\n0.0"
                      "\n10\n10\n20\n100\n10\n60\n20\n100\n10\n60\n20\n80\n10\n10\n20\n80");
    const juce::String rounded = written(
        [&](auto* s) {
            // Two vertices per corner make 8. Group 42 is the bulge of the segment after its
            // vertex, the tangent of a quarter of the arc's angle: tan(22.5 degrees) = 0.4142,
            // negative for a clockwise turn. The first arc joins (10, 95) to (15, 100).
            ZDxfDocWriter::ZwriteRectangle(s, handle, {10, 100}, 50, 20, 5, 0xFF000000u);
        });
    EXPECT_TRUE(
        rounded.startsWith("\n0\nLWPOLYLINE\n5\n8\n100\nAcDbEntity\n100\nAcDbPolyline\n90\n8\n70\n1\n43\n0.0"
                           "\n10\n10\n20\n95\n42\n-0.4142135623730951\n10\n15\n20\n100\n10\n55\n20\n100\n42\n"));
    int bulges = 0;
    for (auto& line : juce::StringArray::fromLines(rounded))
        bulges += line == "-0.4142135623730951" ? 1 : 0;
    EXPECT_EQ(bulges, 4);
}

TEST(ZDxfDocWriter, TextInsertionPointsAndEncoding)
{
    struct Case
    {
        int alignment, insertX;
    };
    // Alignments 4, 5 and 6 anchor the text at the left, centre and right of its box: 100, 100 +
    // 60 / 2 = 130 and 100 + 60 = 160. Vertically it is centred, 300 - 20 / 2 = 290.
    for (const auto& c : {Case{4, 100}, Case{5, 130}, Case{6, 160}})
    {
        unsigned int handle = 1;
        const juce::String text = written(
            [&](auto* s)
            {
                ZDxfDocWriter::ZwriteString(s, handle, juce::CharPointer_UTF8("Ab\xf0\x9f\x98\x80"), {100, 300}, 60, 20,
                                            7.5f, c.alignment, 0xFF000000u);
            });
        EXPECT_EQ(text, "\n0\nMTEXT\n5\n1\n100\nAcDbEntity\n100\nAcDbMText\n10\n" + juce::String(c.insertX) +
                            "\n20\n290\n40\n7.5\n41\n60\n71\n" + juce::String(c.alignment) +
                            "\n72\n1\n1\n\\U+0041\\U+0062\\U+F600\n73\n1\n44\n1.0");
    }
}

TEST(ZDxfDocWriter, FilledRectangle)
{
    unsigned int handle = 20;
    const juce::String text = written(
        [&](auto* s) {
            // Four arcs and four lines. With group 73 at 0 the angles count clockwise, so 180 to
            // 270 around (15, 95) runs from (10, 95) to (15, 100), where the top line starts. The
            // left line must end at (10, 95) to close the boundary.
            ZDxfDocWriter::ZwriteFillRectangle(s, handle, {10, 100}, 50, 20, 5, 0xFF000000u);
        });
    EXPECT_EQ(handle, 21u);
    EXPECT_TRUE(text.startsWith("\n0\nHATCH\n5\n20\n100\nAcDbEntity\n100\nAcDbHatch\n10\n0.0\n20\n0.0\n30\n0.0"
                                "\n210\n0.0\n220\n0.0\n230\n1.0\n2\nSOLID\n70\n1\n71\n1\n91\n1\n92\n1\n93\n8"
                                "\n72\n2\n10\n15\n20\n95\n40\n5\n50\n180\n51\n270\n73\n0"
                                "\n72\n1\n10\n15\n20\n100\n11\n55\n21\n100\n"));
    EXPECT_TRUE(text.contains("\n50\n360\n51\n450\n73\n0\n"));
    EXPECT_TRUE(text.contains("\n50\n90\n51\n180\n73\n0\n72\n1\n10\n10\n20\n85\n11\n10\n21\n95\n97\n0\n75\n0\n"));
    EXPECT_TRUE(text.endsWith("\n452\n1\n462\n1.0\n453\n2\n463\n0.0\n463\n1.0\n470\nLINEAR"));

    const juce::String square = written(
        [&](auto* s) {
            // A radius of 0 keeps all eight edges, the arcs shrinking to points. 0x123456 is
            // written as decimal 1193046.
            ZDxfDocWriter::ZwriteFillRectangle(s, handle, {0, 0}, 4, 4, 0, 0x123456u);
        });
    EXPECT_TRUE(square.contains("\nAcDbEntity\n420\n1193046\n100\nAcDbHatch\n"));
    EXPECT_TRUE(square.contains("\n93\n8\n72\n2\n10\n0\n20\n0\n40\n0\n"));
}

juce::MemoryBlock pngOfSize(int width, int height)
{
    // The bytes must be a real PNG, because the writer decodes them to learn the size in pixels.
    juce::Image image(juce::Image::RGB, width, height, true);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return out.getMemoryBlock();
}

TEST(ZDxfDocWriter, ImagesFitTheirWidthAndTakeOneHandleEach)
{
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
    const juce::MemoryBlock wide = pngOfSize(200, 100), small = pngOfSize(50, 40), empty;
    unsigned int handle = 1000;
    ZDxfDocWriter::ImageInfo* image = ZDxfDocWriter::ZaddImage("wide", handle);
    // A plain pointer, so the block must live as long as the entry is used. Handle 1000 stands for
    // the picture's definition; the IMAGE takes 1001 and refers to 1000 in group 340.
    image->data = &wide;
    EXPECT_EQ(image->handle, 1000u);
    EXPECT_EQ(handle, 1001u);

    // Shrunk to the width, hung from the top edge.
    EXPECT_EQ(written(
                  [&](auto* s) {
                      // The scale 100 / 200 = 0.5 makes the picture 50 high, so its lower edge is
                      // at 500 - 50 = 450. Groups 11 and 22 carry the scale, 13 and 23 the
                      // unscaled pixels.
                      ZDxfDocWriter::ZwriteImage(s, handle, {10, 500}, 100, 7, *image);
                  }),
              "\n0\nIMAGE\n5\n1001\n100\nAcDbEntity\n100\nAcDbRasterImage\n10\n10\n20\n450\n11\n0.5\n21\n0.0"
              "\n31\n0.0\n12\n0.0\n22\n0.5\n32\n0.0\n13\n200\n23\n100\n340\n1000\n71\n1\n14\n0\n24\n0\n14\n200"
              "\n24\n100");
    EXPECT_EQ(handle, 1002u);

    // Never enlarged, centred across the width; exactly as wide keeps x.
    ZDxfDocWriter::ImageInfo smaller{"small", 1, &small};
    // 50 pixels in a width of 100 start at (100 - 50) / 2 = 25, and the height of 40 gives y -40.
    EXPECT_TRUE(written(
                    [&](auto* s) {
                        ZDxfDocWriter::ZwriteImage(s, handle, {0, 0}, 100, 0, smaller);
                    })
                    .contains("\n10\n25\n20\n-40\n11\n1\n"));
    EXPECT_TRUE(written(
                    [&](auto* s) {
                        ZDxfDocWriter::ZwriteImage(s, handle, {3, 0}, 50, 0, smaller);
                    })
                    .contains("\n10\n3\n20\n-40\n11\n1\n"));
    // A built-in picture by name.
    ZDxfDocWriter::ImageInfo logo{"LogoWhiteOnBlack_png", 2, nullptr};
    // With null data the writer finds the picture by name; this one is 240 by 60 pixels.
    EXPECT_TRUE(written(
                    [&](auto* s) {
                        ZDxfDocWriter::ZwriteImage(s, handle, {0, 0}, 400, 0, logo);
                    })
                    .contains("\n13\n240\n23\n60\n340\n2\n"));

    // Without bytes that decode there is no IMAGE (nor, later, a definition), but a handle is taken.
    const juce::MemoryBlock garbage("not a picture", 13);
    for (const ZDxfDocWriter::ImageInfo& none :
         {ZDxfDocWriter::ImageInfo{"no_such_png", 3, nullptr}, ZDxfDocWriter::ImageInfo{"empty", 4, &empty},
          ZDxfDocWriter::ImageInfo{"garbage", 5, &garbage}})
    {
        const unsigned int before = handle;
        EXPECT_EQ(written([&](auto* s) { ZDxfDocWriter::ZwriteImage(s, handle, {0, 0}, 100, 0, none); }), "");
        EXPECT_EQ(handle, before + 1);
    }
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
    ZDxfDocWriter::C_SingletonDXF.ZresetPictures();
}

TEST(ZDxfDocWriter, PictureFileNamesAreOnePlainComponentPerPicture)
{
    auto& writer = ZDxfDocWriter::C_SingletonDXF;
    writer.ZresetPictures();
    const juce::MemoryBlock a = pngOfSize(2, 2), b = pngOfSize(3, 3);
    struct Case
    {
        juce::String name;
        const juce::MemoryBlock* data;
        const char* file;
    };
    // The order of the rows matters, since the writer remembers the names it gave. LOGO.png gets
    // _2 because it would be the same file as logo.png where case is ignored. Slashes, a leading
    // dot and other unsuitable characters each become an underscore, and an empty name becomes
    // picture.
    const Case cases[] = {
        {"logo.png", &a, "logo.png.png"},
        {"logo.png", &a, "logo.png.png"},   // the same picture again: the same file
        {"LOGO.png", &b, "LOGO.png_2.png"}, // another picture under a name equal but for case
        {"../../etc/x", &a, "_._.._etc_x.png"},
        {"..", &b, "_..png"},
        {juce::CharPointer_UTF8("Bild \xc3\xbc\n:*"), &a, "Bild_____.png"},
        {"", &b, "picture.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writer.ZgetPictureFileName({c.name, 0, c.data}), c.file) << c.name;
    writer.ZresetPictures();
}

TEST(ZDxfDocWriter, EllipsesPutTheMajorAxisOnTheLongerSide)
{
    struct Case
    {
        int x, y, w, h;
        const char* geometry; // groups 10 to 40
    };
    // The centre is the corner moved by half of each side: (10 + 50, 200 - 20) = (60, 180). Groups
    // 11 and 21 give the longer half axis, group 40 the shorter side over the longer, 40 / 100 =
    // 0.4. Equal sides use the vertical axis. A width of -100 counts by its length, so the ratio
    // stays positive.
    const Case cases[] = {
        {10, 200, 100, 40, "\n10\n60\n20\n180\n11\n50\n21\n0.0\n40\n0.4"},
        {10, 200, 40, 100, "\n10\n30\n20\n150\n11\n0.0\n21\n50\n40\n0.4"},
        {0, 0, 60, 60, "\n10\n30\n20\n-30\n11\n0.0\n21\n30\n40\n1"},
        {0, 0, 200, 100, "\n10\n100\n20\n-50\n11\n100\n21\n0.0\n40\n0.5"},
        {0, 0, 100, 200, "\n10\n50\n20\n-100\n11\n0.0\n21\n100\n40\n0.5"},
        {0, 0, -100, 40, "\n10\n-50\n20\n-20\n11\n-50\n21\n0.0\n40\n0.4"},
    };
    for (const auto& c : cases)
    {
        unsigned int handle = 9;
        const juce::String outline = written(
            [&](auto* s) {
                ZDxfDocWriter::ZwriteEllipse(s, handle, {c.x, c.y}, c.w, c.h, 0xFF000000u);
            });
        EXPECT_EQ(outline, juce::String("\n0\nELLIPSE\n5\n9\n100\nAcDbEntity\n420\n0\n100\nAcDbEllipse") + c.geometry +
                               "\n41\n0\n42\n6.283185307179586");
        const juce::String fill = written(
            [&](auto* s) {
                // The fill names the outline's handle 9 in group 330 and takes 10 for itself, so
                // the outline's handle must be known first.
                ZDxfDocWriter::ZwriteFillEllipse(s, handle, 9, {c.x, c.y}, c.w, c.h, 0xFF000000u);
            });
        EXPECT_TRUE(fill.startsWith("\n0\nHATCH\n5\n10\n100\nAcDbEntity\n420\n0\n100\nAcDbHatch\n")) << fill;
        EXPECT_TRUE(fill.contains(juce::String("\n93\n1\n72\n3") + c.geometry +
                                  "\n50\n0.0\n51\n360\n73\n1\n97\n1\n330\n9\n75\n1\n"))
            << fill;
        EXPECT_TRUE(fill.contains("\n452\n0\n462\n")) << fill;
        EXPECT_EQ(handle, 11u);
    }
    // A side of 0 gives no ellipse (a ratio of 0 is not one) but still takes the handle.
    unsigned int handle = 3;
    EXPECT_EQ(written([&](auto* s) { ZDxfDocWriter::ZwriteEllipse(s, handle, {0, 0}, 0, 40, 0); }), "");
    EXPECT_EQ(written([&](auto* s) { ZDxfDocWriter::ZwriteFillEllipse(s, handle, 3, {0, 0}, 40, 0, 0); }), "");
    EXPECT_EQ(handle, 5u);
}

TEST(ZDxfDocWriter, TrianglesAndConsecutiveFills)
{
    struct Case
    {
        bool left;
        int h;
        const char* edges;
    };
    // With left set the tip is at the left edge, half way down: (0, -3) for a height of 6, facing
    // a vertical side at x 4. Each edge starts where the last one ended. A height of 7 gives -3.5,
    // so the middle is not rounded.
    const Case cases[] = {
        {true, 6,
         "\n72\n1\n10\n0\n20\n-3\n11\n4\n21\n-6\n72\n1\n10\n4\n20\n-6\n11\n4\n21\n0"
         "\n72\n1\n10\n4\n20\n0\n11\n0\n21\n-3\n97\n0\n75\n0\n"},
        {false, 6,
         "\n72\n1\n10\n0\n20\n0\n11\n4\n21\n-3\n72\n1\n10\n4\n20\n-3\n11\n0\n21\n-6"
         "\n72\n1\n10\n0\n20\n-6\n11\n0\n21\n0\n97\n0\n75\n0\n"},
        {false, 7, "\n11\n4\n21\n-3.5\n"},
    };
    unsigned int handle = 40;
    for (const auto& c : cases)
    {
        const juce::String text = written(
            [&](auto* s) {
                ZDxfDocWriter::ZwriteFillTriangle(s, handle, {0, 0}, 4, c.h, c.left, 0xFF000000u);
            });
        EXPECT_TRUE(text.contains("\nAcDbEntity\n420\n0\n100\nAcDbHatch\n")) << text;
        EXPECT_TRUE(text.contains("\n93\n3\n")) << text;
        EXPECT_TRUE(text.contains(c.edges)) << text;
        EXPECT_TRUE(text.contains("\n452\n1\n")) << text;
    }
    EXPECT_EQ(handle, 43u);
}

TEST(ZDxfDocWriter, LongTextsGoInPiecesCutBetweenEscapes)
{
    unsigned int handle = 1;
    const juce::String text = juce::String::repeatedString("a", 80);
    const juce::StringArray lines = juce::StringArray::fromLines(written(
        [&](auto* s) {
            ZDxfDocWriter::ZwriteString(s, handle, text, {0, 0}, 10, 10, 2.0f, 4, 0xFF000000u);
        }));
    // 80 escapes of 7 bytes: two pieces of 35 in group 3, the last 10 in group 1.
    const int first = lines.indexOf("72") + 2;
    // A piece holds at most 250 bytes and no escape is split: 35 * 7 = 245 fits, 36 * 7 = 252 does
    // not. If code 72 is not found, indexOf gives -1 and first is 1, which this assertion catches.
    ASSERT_GT(first, 1);
    EXPECT_EQ(lines[first], "3");
    EXPECT_EQ(lines[first + 1], juce::String::repeatedString("\\U+0061", 35));
    EXPECT_EQ(lines[first + 2], "3");
    EXPECT_EQ(lines[first + 4], "1");
    EXPECT_EQ(lines[first + 5], juce::String::repeatedString("\\U+0061", 10));
    EXPECT_EQ(lines[first + 6], "73");
    // Up to 250 bytes stay in group 1 alone.
    const juce::StringArray shortLines = juce::StringArray::fromLines(written(
        [&](auto* s) {
            ZDxfDocWriter::ZwriteString(s, handle, juce::String::repeatedString("b", 35), {0, 0}, 10, 10, 2.0f, 4, 0);
        }));
    EXPECT_EQ(shortLines[shortLines.indexOf("72") + 2], "1");
}

TEST(ZDxfDocWriter, EntityWritersReportTheirWrite)
{
    // A stream that refuses every write.
    struct Refusing : juce::OutputStream
    {
        void flush() override {}
        bool setPosition(juce::int64) override { return false; }
        juce::int64 getPosition() override { return 0; }
        bool write(const void*, size_t) override { return false; }
    } refusing;
    unsigned int handle = 1;
    const ZDxfDocWriter::ImageInfo image{"LogoWhiteOnBlack_png", 1, nullptr};
    // A null stream has to be reported as a failed write too.
    for (juce::OutputStream* stream : {(juce::OutputStream*) &refusing, (juce::OutputStream*) nullptr})
    {
        EXPECT_FALSE(ZDxfDocWriter::ZwriteLine(stream, handle, {0, 0}, {1, 1}, 0));
        EXPECT_FALSE(ZDxfDocWriter::ZwriteRectangle(stream, handle, {0, 0}, 4, 4, 0, 0));
        EXPECT_FALSE(ZDxfDocWriter::ZwriteFillRectangle(stream, handle, {0, 0}, 4, 4, 2, 0));
        EXPECT_FALSE(ZDxfDocWriter::ZwriteFillTriangle(stream, handle, {0, 0}, 4, 4, true, 0));
        EXPECT_FALSE(ZDxfDocWriter::ZwriteEllipse(stream, handle, {0, 0}, 4, 4, 0));
        EXPECT_FALSE(ZDxfDocWriter::ZwriteFillEllipse(stream, handle, 1, {0, 0}, 4, 4, 0));
        EXPECT_FALSE(ZDxfDocWriter::ZwriteString(stream, handle, "x", {0, 0}, 4, 4, 2.0f, 4, 0));
        EXPECT_FALSE(ZDxfDocWriter::ZwriteImage(stream, handle, {0, 0}, 4, 4, image));
        EXPECT_FALSE(ZDxfDocWriter::ZwriteInt(stream, 1));
    }
    // The same line succeeds on a working stream, so the failures above come from the streams and
    // not the arguments.
    juce::MemoryOutputStream out;
    EXPECT_TRUE(ZDxfDocWriter::ZwriteLine(&out, handle, {0, 0}, {1, 1}, 0));
}
