#include "objects/ZDxfDocWriter.h"

#include <gtest/gtest.h>

namespace
{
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
            ZDxfDocWriter::ZwriteRectangle(s, handle, {10, 100}, 50, 20, 0, 0);
        });
    EXPECT_EQ(square, "\n0\nLWPOLYLINE\n5\n7\n100\nAcDbEntity\n420\n0\n100\nAcDbPolyline\n90\n4\n70\n1\n43\n0.0"
                      "\n10\n10\n20\n100\n10\n60\n20\n100\n10\n60\n20\n80\n10\n10\n20\n80");
    const juce::String rounded = written(
        [&](auto* s) {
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
            ZDxfDocWriter::ZwriteFillRectangle(s, handle, {0, 0}, 4, 4, 0, 0x123456u);
        });
    EXPECT_TRUE(square.contains("\nAcDbEntity\n420\n1193046\n100\nAcDbHatch\n"));
    EXPECT_TRUE(square.contains("\n93\n8\n72\n2\n10\n0\n20\n0\n40\n0\n"));
}

TEST(ZDxfDocWriter, ImagesTakeAHandleEachAndFitTheirWidth)
{
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
    unsigned int handle = 1000;
    const ZDxfDocWriter::ImageInfo* missing = ZDxfDocWriter::ZaddImage("no_such_png", handle);
    const ZDxfDocWriter::ImageInfo* logo = ZDxfDocWriter::ZaddImage("LogoWhiteOnBlack_png", handle);
    EXPECT_EQ(missing->handle, 1000u);
    EXPECT_EQ(logo->handle, 1001u);
    EXPECT_EQ(handle, 1002u);
    EXPECT_EQ(ZDxfDocWriter::C_SingletonDXF.imageList.size(), 2);

    // Without bytes the picture has no size: one pixel per unit, centred in the width.
    juce::MemoryOutputStream out;
    ZDxfDocWriter::ZwriteImage(&out, handle, {10, 100}, 40, 999, *missing);
    EXPECT_EQ(out.toString(),
              "\n0\nIMAGE\n5\n1002\n100\nAcDbEntity\n100\nAcDbRasterImage\n10\n30\n20\n100\n11\n1\n21\n0.0"
              "\n31\n0.0\n12\n0.0\n22\n1\n32\n0.0\n13\n0\n23\n0\n340\n1000\n71\n1\n14\n0\n24\n0\n14\n0\n"
              "24\n0");
    EXPECT_EQ(handle, 1003u);

    // A 240 x 60 picture is shrunk to 100 units wide, never enlarged.
    juce::MemoryOutputStream shrunk, kept;
    ZDxfDocWriter::ZwriteImage(&shrunk, handle, {0, 0}, 100, 0, *logo);
    EXPECT_TRUE(shrunk.toString().contains("\n10\n0\n20\n-25\n11\n0.416667\n"));
    EXPECT_TRUE(shrunk.toString().contains("\n13\n240\n23\n60\n340\n1001\n"));
    ZDxfDocWriter::ZwriteImage(&kept, handle, {0, 0}, 400, 0, *logo);
    EXPECT_TRUE(kept.toString().contains("\n10\n80\n20\n-60\n11\n1\n"));
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
}

TEST(ZDxfDocWriter, EllipseAndItsHatchReferToOneBoundary)
{
    unsigned int handle = 5;
    EXPECT_EQ(written(
                  [&](auto* s) {
                      ZDxfDocWriter::ZwriteEllipse(s, handle, {10, 100}, 60, 40, 0xFF0000);
                  }),
              "\n0\nELLIPSE\n5\n5\n100\nAcDbEntity\n420\n16711680\n100\nAcDbEllipse"
              "\n10\n40.0000\n20\n80.0000\n11\n30.0000\n21\n0.0000\n40\n0.6667\n41\n0.0\n42\n6.283185307179586");
    // A tall ellipse has its major axis upright.
    EXPECT_TRUE(written(
                    [&](auto* s) {
                        ZDxfDocWriter::ZwriteEllipse(s, handle, {0, 0}, 20, 80, 0);
                    })
                    .contains("\n11\n0.0000\n21\n40.0000\n40\n0.2500\n"));
    const juce::String hatch = written(
        [&](auto* s) {
            ZDxfDocWriter::ZwriteFillEllipse(s, handle, 5, {10, 100}, 60, 40, 0x00FF00);
        });
    EXPECT_TRUE(hatch.startsWith("\n0\nHATCH\n5\n7\n100\nAcDbEntity\n420\n65280\n")) << hatch;
    EXPECT_TRUE(hatch.contains("\n93\n1\n72\n3\n10\n40.0000\n20\n80.0000\n")) << hatch;
    EXPECT_TRUE(hatch.contains("\n97\n1\n330\n5\n75\n0\n")) << hatch;
    EXPECT_EQ(handle, 8u);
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
    const ZDxfDocWriter::ImageInfo image;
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
    juce::MemoryOutputStream out;
    EXPECT_TRUE(ZDxfDocWriter::ZwriteLine(&out, handle, {0, 0}, {1, 1}, 0));
}
