// Whole DXF files: section templates, pages side by side, image definitions and picture files,
// read back by ezdxf (with its audit) and converted by LibreOffice.
#include "../model/ZProjectTestSupport.h"
#include "ZExportReadBack.h"

#include "core/ZSafeFile.h"
#include "export/ZDxfDrawingFile.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZGeometryBound.h"

#include <juce_graphics/juce_graphics.h>

#include <set>

namespace
{
using zproj::LogCapture;

// Returns the encoded PNG bytes of a plain picture. A test later compares them with the picture
// files the export writes, so a file passes only if it holds exactly the same bytes.
juce::MemoryBlock png(int width, int height, juce::Colour colour)
{
    juce::Image image(juce::Image::RGB, width, height, true);
    image.clear(image.getBounds(), colour);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return out.getMemoryBlock();
}

// A page that also shows a built-in picture, as device blocks do.
struct PageWithLogo : ZDocumentContainer
{
    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                   unsigned int& handle) override
    {
        // Taken before the base call, because origin goes there by non-const pointer and may have
        // changed on return. An origin of (50, 50) puts the logo at (60, 150).
        const juce::Point<int> at(origin->x + 10, origin->y + 100);
        if (!ZDocumentContainer::ZprintDXF(stream, origin, extent, handle))
            return false;
        // The page content, ZaddImage and ZwriteImage all get the same handle variable, because
        // the numbering has to run on through the whole file: a repeated entity handle fails the
        // read-back test.
        const auto* logo = ZDxfDocWriter::ZaddImage("LogoWhiteOnBlack_png", handle);
        return ZDxfDocWriter::ZwriteImage(stream, handle, at, 120, 0, *logo);
    }
};

// LogCapture is a base and not a member, so it is constructed before the project and destroyed
// after it, and tests can call contains() directly.
struct ZDxfDrawingFileTest : LogCapture, ::testing::Test
{
    std::unique_ptr<ZProjectContainer> project = zproj::newProject();
    juce::File folder = juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("drawings");
    // The two pictures differ in size and colour, so their bytes differ too. fillProject gives
    // both the same file name to make the export tell them apart by content.
    juce::MemoryBlock red = png(200, 100, juce::Colours::red), blue = png(30, 20, juce::Colours::blue);

    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // project without checking it again.
        ASSERT_NE(project, nullptr);
        folder.createDirectory();
        project->ZsetName("Hall");
        project->ZsetContainerSize(700, 500);
    }

    // Creates an item by id, checks that it really is a T and hands it to the project. The
    // returned pointer does not own the item and is good only while the project keeps it. EXPECT
    // is used because the ASSERT macros need a function that returns void.
    template <class T>
    T* add(ZorvanObjectID id, int x, int y, int w, int h)
    {
        auto* item = dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, project.get(), nullptr));
        EXPECT_NE(item, nullptr);
        if (item != nullptr)
        {
            EXPECT_TRUE(project->ZaddChild(std::unique_ptr<ZBaseObject>(item)));
            item->x = x;
            item->y = y;
            item->width = w;
            item->height = h;
        }
        return item;
    }

    // Every kind of drawing item: shapes both ways, texts, pictures held by items and a missing one.
    void fillProject()
    {
        // The order of the three ellipses matters: the read-back test finds them as ELLIPSE 0, 1
        // and 2. Their sizes cover wider than tall, taller than wide, and equal.
        auto* wide = add<ZDrawingEllipseComponent>(70017, 10, 10, 200, 100);
        wide->fillArea = true;
        wide->borderColour = "Red";
        add<ZDrawingEllipseComponent>(70017, 300, 10, 100, 200);
        add<ZDrawingEllipseComponent>(70017, 450, 10, 60, 60);
        auto* box = add<ZDrawingRectangleComponent>(70011, 10, 250, 100, 50);
        box->fillArea = true;
        auto* arrows = add<ZDrawingLineComponent>(70016, 150, 250, 200, 40);
        arrows->lineType = 4;
        auto* label = add<ZDrawingLabelComponent>(70010, 400, 250, 120, 30);
        // One string mixes an accented letter, Chinese characters and markup signs, so a loss in
        // encoding or escaping shows up when the text is compared after reading back.
        label->labelText = juce::CharPointer_UTF8("Caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87 & <b>");
        // Two items with the same name and the same bytes must share one picture file, though each
        // still gets its own IMAGE and its own definition.
        for (int i = 0; i < 2; ++i)
        {
            auto* picture = add<ZDrawingImageComponent>(70015, 10 + 150 * i, 320, 100, 100);
            picture->imageName = "pictures/red.png";
            picture->imageData = red;
        }
        auto* other = add<ZDrawingImageComponent>(70015, 320, 320, 100, 100);
        other->imageName = "other/red.png"; // the same name, another picture
        other->imageData = blue;
        // No imageData is set here, so there is nothing to draw for this item. The rest of the
        // drawing must still be saved.
        auto* missing = add<ZDrawingImageComponent>(70015, 450, 320, 100, 100);
        missing->imageName = "gone.png";
    }
};

// Returns the nth entity of a type, counted from 0, or null if there are too few. nth drops only
// on a type match, thanks to the short circuit: with nth = 1 the first match leaves 0 and the
// second is returned. The pointer refers into the array, so entities must outlive it.
const juce::var* findEntity(const juce::var& entities, const juce::String& type, int nth = 0)
{
    for (int i = 0; i < entities.size(); ++i)
        if (entities[i]["type"].toString() == type && nth-- == 0)
            return &entities.getArray()->getReference(i);
    return nullptr;
}

int countOf(const juce::var& entities, const juce::String& type)
{
    int n = 0;
    for (int i = 0; i < entities.size(); ++i)
        n += entities[i]["type"].toString() == type ? 1 : 0;
    return n;
}
} // namespace

// Saves three drawings, checks their raw text and picture files, then has outside programs read
// them and compares what they saw with the sizes set in fillProject.
TEST_F(ZDxfDrawingFileTest, DrawingsReadBackInOutsideReaders)
{
    fillProject();
    PageWithLogo second;
    second.ZsetContainerSize(900, 600);
    const juce::File many = folder.getChildFile(juce::CharPointer_UTF8("Pl\xc3\xa4ne.dxf"));
    ASSERT_TRUE(ZDxfDrawingFile::Zsave({project.get(), &second}, many));
    // The writer is a shared singleton. Each save must leave it at its starting values, or the
    // next drawing would begin further right and carry over pictures from this one.
    EXPECT_EQ(ZDxfDocWriter::C_SingletonDXF.nextDocumentX, 50);
    EXPECT_TRUE(ZDxfDocWriter::C_SingletonDXF.imageList.isEmpty());

    // One page, and no page at all: a valid file with an empty ENTITIES section.
    const juce::File one = folder.getChildFile("one.dxf"), none = folder.getChildFile("none.dxf");
    ASSERT_TRUE(ZDxfDrawingFile::Zsave({&second}, one));
    // A plain ZBaseContainer in the list is accepted but draws nothing, whereas the empty list
    // below is refused.
    ZBaseContainer notAPage;
    ASSERT_TRUE(ZDxfDrawingFile::Zsave({&notAPage}, none));
    EXPECT_FALSE(ZDxfDrawingFile::Zsave({}, folder.getChildFile("empty.dxf")));
    const juce::String text = many.loadFileAsString();
    EXPECT_TRUE(text.startsWith("0\nSECTION\n2\nHEADER\n"));
    EXPECT_TRUE(text.endsWith("\n0\nENDSEC\n0\nEOF"));
    EXPECT_TRUE(text.contains("\n0\nSECTION\n2\nENTITIES\n0\n"));
    EXPECT_TRUE(none.loadFileAsString().contains("\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n"));
    EXPECT_FALSE(none.loadFileAsString().contains("\n0\nIMAGEDEF\n"));

    // The pictures lie beside the drawing, one file per picture, named apart.
    const juce::File images = folder.getChildFile(juce::CharPointer_UTF8("Pl\xc3\xa4ne_images"));
    juce::MemoryBlock firstPicture, secondPicture;
    // The folder part of "pictures/red.png" is dropped and ".png" is added to the full name. The
    // second picture called red.png gets "_2" before that ending.
    ASSERT_TRUE(images.getChildFile("red.png.png").loadFileAsData(firstPicture));
    EXPECT_EQ(firstPicture, red);
    ASSERT_TRUE(images.getChildFile("red.png_2.png").loadFileAsData(secondPicture));
    EXPECT_EQ(secondPicture, blue);
    EXPECT_TRUE(images.getChildFile("LogoWhiteOnBlack_png.png").existsAsFile());
    // Three files for four drawn pictures: the two red items share one, and the blue picture and
    // the logo have one each.
    EXPECT_EQ(images.findChildFiles(juce::File::findFiles, false).size(), 3);

    juce::String failure;
    const juce::var seen = ztest::readBack("dxf", {many, one, none}, failure);
    // Fatal, because everything below reads the result, and without it each check would fail with
    // a misleading message.
    ASSERT_TRUE(failure.isEmpty()) << failure;
    for (const auto& file : {many, one, none})
    {
        const juce::var result = seen[juce::Identifier(file.getFullPathName())];
        const juce::String where = file.getFileName();
        EXPECT_EQ(result["version"].toString(), "AC1018") << where;
        EXPECT_EQ((int) result["units"], 4) << where;
        EXPECT_EQ(result["errors"].size(), 0) << where << " " << juce::JSON::toString(result["errors"]);
        // Fixes count as failures too: a reader that had to repair the file would otherwise hide a
        // mistake in it.
        EXPECT_EQ(result["fixes"].size(), 0) << where << " " << juce::JSON::toString(result["fixes"]);
        EXPECT_GT((int) result["pdf_bytes"], 0) << where;
        // Handles are unique and below the seed.
        const juce::var& entities = result["entities"];
        std::set<juce::int64> handles;
        for (int i = 0; i < entities.size(); ++i)
            EXPECT_TRUE(handles.insert(entities[i]["handle"].toString().getHexValue64()).second) << where;
        // Definition handles join the set so that the seed is compared with the highest handle of
        // both kinds. The set is ordered, so rbegin() is that highest value.
        for (int i = 0; i < result["imagedefs"].size(); ++i)
            handles.insert(result["imagedefs"][i]["handle"].toString().getHexValue64());
        // The drawing without pages has no handles, and rbegin() of an empty set must not be
        // dereferenced.
        if (!handles.empty())
        {
            EXPECT_GT(result["handseed"].toString().getHexValue64(), *handles.rbegin()) << where;
        }
    }

    const juce::var& entities = seen[juce::Identifier(many.getFullPathName())]["entities"];
    // -1 means no handle seen yet; the loop then keeps the lowest one, whatever order the reader
    // lists them in.
    juce::int64 first = -1;
    for (int i = 0; i < entities.size(); ++i)
        if (first < 0 || entities[i]["handle"].toString().getHexValue64() < first)
            first = entities[i]["handle"].toString().getHexValue64();
    EXPECT_EQ(first, 0x1000); // "1000", decimal digits read as hex
    for (const char* kind : {"LINE", "LWPOLYLINE", "ELLIPSE", "MTEXT", "HATCH", "IMAGE"})
        EXPECT_GT(countOf(entities, kind), 0) << kind;

    // Page frames: the first from (50, 50), the second 50 units right of it, both on y = 50.
    juce::StringArray corners;
    // Collects the first point of each polyline. For a page frame this is the corner at the left
    // edge and at y = 50 plus the height.
    for (int i = 0; i < entities.size(); ++i)
        if (entities[i]["type"].toString() == "LWPOLYLINE")
            corners.add(juce::String((int) entities[i]["points"][0][0]) + "," +
                        juce::String((int) entities[i]["points"][0][1]));
    // With the sizes set above, 700 x 500 and 900 x 600, the frames are expected at "50,550" and
    // "800,650", since 50 + 700 + 50 = 800.
    const int w1 = project->ZBaseContainer::width, h1 = project->ZBaseContainer::height;
    const juce::String firstFrame = "50," + juce::String(50 + h1);
    const juce::String secondFrame = juce::String(50 + w1 + 50) + "," + juce::String(50 + 600);
    EXPECT_TRUE(corners.contains(firstFrame)) << firstFrame << ": " << corners.joinIntoString(" ");
    EXPECT_TRUE(corners.contains(secondFrame)) << secondFrame << ": " << corners.joinIntoString(" ");

    // Ellipses: the wide one red with a hatch naming it, the tall one upright, the circle round.
    const juce::var* wide = findEntity(entities, "ELLIPSE", 0);
    const juce::var* tall = findEntity(entities, "ELLIPSE", 1);
    const juce::var* circle = findEntity(entities, "ELLIPSE", 2);
    ASSERT_TRUE(wide != nullptr && tall != nullptr && circle != nullptr);
    EXPECT_EQ((int) (*wide)["colour"], 0xFF0000);
    // The major axis runs from the centre, so a width of 200 gives 100 along x, and the ratio is
    // 100 / 200 = 0.5. The tall ellipse must turn its axis to y, because a DXF ratio may not
    // exceed 1.
    EXPECT_EQ(juce::JSON::toString((*wide)["major"], true), "[100.0, 0.0]");
    EXPECT_DOUBLE_EQ((double) (*wide)["ratio"], 0.5);
    EXPECT_EQ(juce::JSON::toString((*tall)["major"], true), "[0.0, 100.0]");
    EXPECT_DOUBLE_EQ((double) (*tall)["ratio"], 0.5);
    EXPECT_DOUBLE_EQ((double) (*circle)["ratio"], 1.0);

    // The label's text whole, whatever its characters.
    bool labelSeen = false;
    // The whole label must stand in a single entity; text split over several would not match.
    // Entities without text give an empty string here.
    for (int i = 0; i < entities.size(); ++i)
        labelSeen |= entities[i]["text"].toString() ==
                     juce::String(juce::CharPointer_UTF8("Caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87 & <b>"));
    EXPECT_TRUE(labelSeen);

    // Pictures: three item pictures and the logo; the missing one has no IMAGE and no definition.
    EXPECT_EQ(countOf(entities, "IMAGE"), 4);
    const juce::var& definitions = seen[juce::Identifier(many.getFullPathName())]["imagedefs"];
    // One definition for each IMAGE, even where two of them point to the same file.
    EXPECT_EQ(definitions.size(), 4);
    // The path is relative to the drawing, so both can be moved together. The letter outside ASCII
    // is expected as the escape \U+00E4, as the reader returns it.
    const juce::String prefix = juce::String(".\\") + "Pl\\U+00E4ne_images\\";
    for (int i = 0; i < entities.size(); ++i)
    {
        if (entities[i]["type"].toString() != "IMAGE")
            continue;
        // An IMAGE names its definition by handle. The link must lead to an existing definition
        // with the same pixel size, or the picture would be missing or out of scale.
        const juce::var* definition = nullptr;
        for (int d = 0; d < definitions.size(); ++d)
            if (definitions[d]["handle"].toString() == entities[i]["def"].toString())
                definition = &definitions.getArray()->getReference(d);
        ASSERT_NE(definition, nullptr) << "IMAGE " << entities[i]["handle"].toString();
        EXPECT_EQ(juce::JSON::toString((*definition)["size"]), juce::JSON::toString(entities[i]["size"]));
        EXPECT_TRUE((*definition)["file"].toString().startsWith(prefix)) << (*definition)["file"].toString();
    }
    // The 200 x 100 picture in a 100 wide item: half a unit a pixel.
    bool shrunk = false;
    for (int i = 0; i < entities.size(); ++i)
        shrunk |= entities[i]["type"].toString() == "IMAGE" &&
                  juce::JSON::toString(entities[i]["size"], true) == "[200.0, 100.0]" &&
                  juce::JSON::toString(entities[i]["u"], true) == "[0.5, 0.0]";
    EXPECT_TRUE(shrunk);
}

// Makes a write fail partway and checks that the earlier file survives, that the log says so, and
// that a later save works again.
TEST_F(ZDxfDrawingFileTest, AFailedSaveKeepsTheOldFileAndSays)
{
    const juce::File target = folder.getChildFile("plan.dxf");
    ASSERT_TRUE(target.replaceWithText("old"));
    ZSafeFile::ZFaults faults;
    faults.failWrite = 3;
    ZSafeFile::ZsetFaults(faults);
    EXPECT_FALSE(ZDxfDrawingFile::Zsave({project.get()}, target));
    // The faults stay set for later writes, so they are cleared before the last save, which must
    // succeed.
    ZSafeFile::ZsetFaults({});
    EXPECT_EQ(target.loadFileAsString(), "old");
    EXPECT_TRUE(contains("ZDxfDrawingFile::Zsave: cannot write"));
    EXPECT_EQ(ZDxfDocWriter::C_SingletonDXF.nextDocumentX, 50);
    // A missing parent folder makes the save fail; it is not created on the way.
    EXPECT_FALSE(ZDxfDrawingFile::Zsave({project.get()}, folder.getChildFile("no/such/folder/plan.dxf")));
    EXPECT_TRUE(ZDxfDrawingFile::Zsave({project.get()}, target));
    EXPECT_TRUE(target.loadFileAsString().startsWith("0\nSECTION"));
}

TEST_F(ZDxfDrawingFileTest, PagesAtTheGreatestSizeStandSideBySideOrTheSaveIsRefused)
{
    // The returned vector owns the pages, while listOf only collects plain pointers to them. The
    // vector therefore has to be kept in a variable until Zsave has returned.
    const auto pagesOf = [](int count, int width)
    {
        std::vector<std::unique_ptr<ZDocumentContainer>> pages;
        for (int i = 0; i < count; ++i)
        {
            pages.push_back(std::make_unique<ZDocumentContainer>());
            pages.back()->ZsetContainerSize(width, 500);
        }
        return pages;
    };
    const auto listOf = [](const std::vector<std::unique_ptr<ZDocumentContainer>>& pages)
    {
        juce::Array<ZBaseContainer*> list;
        for (auto& page : pages)
            list.add(page.get());
        return list;
    };
    // Held in 64 bits so that the expected coordinates below are computed without overflow.
    const juce::int64 w = Z_GEOMETRY_BOUND;
    const juce::File target = folder.getChildFile("wide.dxf");

    // Three pages of the greatest width: placed 50 apart, the extents reach the third's far edge.
    const auto three = pagesOf(3, Z_GEOMETRY_BOUND);
    ASSERT_TRUE(ZDxfDrawingFile::Zsave(listOf(three), target));
    const juce::String text = target.loadFileAsString();
    // Page n, counted from 0, starts at 50 + n * (w + 50). The third starts at 2w + 150 and ends
    // at 3w + 150; the top is 50 + 500 = 550.
    EXPECT_TRUE(text.contains("$EXTMAX\n10\n" + juce::String(3 * w + 150) + "\n20\n550\n")) << text.substring(0, 600);
    EXPECT_TRUE(text.contains("\n10\n" + juce::String(2 * w + 150) + "\n"));
    EXPECT_EQ(ZDxfDocWriter::C_SingletonDXF.nextDocumentX, 50);

    // Rows whose coordinates would leave the int range are refused and the old file is kept.
    ASSERT_TRUE(target.replaceWithText("old"));
    // A row of n pages ends at n * (w + 50), so four pages reach 4w + 200, one page more than the
    // row that fits. The larger counts go much further past the limit, and the negative width
    // tries the other direction.
    const struct
    {
        int count, width;
    } tooLarge[] = {{8, Z_GEOMETRY_BOUND}, {9, Z_GEOMETRY_BOUND}, {9, -Z_GEOMETRY_BOUND}, {4, Z_GEOMETRY_BOUND}};
    for (const auto& c : tooLarge)
    {
        SCOPED_TRACE(juce::String(c.count) + " x " + juce::String(c.width));
        const auto pages = pagesOf(c.count, c.width);
        EXPECT_FALSE(ZDxfDrawingFile::Zsave(listOf(pages), target));
        // Checked after each case: a refusal must neither touch the file nor leave the shared
        // start position moved for the next case.
        EXPECT_EQ(target.loadFileAsString(), "old");
        EXPECT_EQ(ZDxfDocWriter::C_SingletonDXF.nextDocumentX, 50);
    }
    EXPECT_TRUE(contains("ZDxfDrawingFile::Zsave: the pages side by side are too large for one drawing"));
}
