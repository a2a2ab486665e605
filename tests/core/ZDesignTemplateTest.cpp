/*
 * Exercises the list of design templates: reading it from XML text or a file, picking designs by
 * model, and loading or deleting the archive and picture cached for a design. The fixture gives
 * each test its own temporary data folder with an empty cache folder. Tests that need cached files
 * write them before loading the list, because the load itself sets the cached and picture states.
 * The last test goes through the static list, which outlives a test, so it empties that list at
 * the end.
 */
#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZDSPDesignInfo.h"

namespace
{
// The two lists differ in version, and the second mixes lower-case and upper-case tags, so a
// case-sensitive tag search would lose designs. T1 supports "(AB)" while T0 supports "(A)(B)",
// which tells a match on the whole bracketed name from a match on loose letters.
const char* const kList = R"X(<?xml version="1.0"?>
<TEMPLATES>
  <DESIGN_LIST DESIGN_TEMPLATE_VERSION="1">
    <DESIGN NAME="T0" DESC="zero" DESIGN_CACHE_LOCATION="t0.zip" IMAGE_CACHE_LOCATION="t0.png"
            DESIGN_DOWNLOAD_URL="https://host/t0.zip" SUPPORTED_MODEL="(A)(B)"/>
    <DESIGN NAME="T1" DESIGN_CACHE_LOCATION="t1.zip" IMAGE_CACHE_LOCATION="t1.png" SUPPORTED_MODEL="(AB)"/>
  </DESIGN_LIST>
  <design_list DESIGN_TEMPLATE_VERSION="2">
    <design NAME="T2" DESIGN_CACHE_LOCATION="t2.zip" IMAGE_CACHE_LOCATION="t2.png" SUPPORTED_MODEL="(B)"/>
    <DESIGN NAME="T3" DESIGN_CACHE_LOCATION="t3.zip" IMAGE_CACHE_LOCATION="t3.gif" SUPPORTED_MODEL="(C)(A)"/>
  </design_list>
</TEMPLATES>)X";

juce::MemoryBlock pngBytes()
{
    return ZDSPDesignDesc::ZgetPlaceholderImage();
}

class ZDesignTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The loader appends this folder name to the data folder it is given, so the name must
        // match for files placed here to count as cached.
        cache = temp.file("DSPDesignTemplate");
        cache.createDirectory();
        folder = temp.dir.getFullPathName();
    }
    ztest::TempFolder temp;
    juce::File cache;
    juce::String folder;
};
} // namespace

TEST_F(ZDesignTemplateTest, PlaceholderIsThePngResource)
{
    const auto png = pngBytes();
    ASSERT_GT(png.getSize(), 24u);
    const auto* b = static_cast<const unsigned char*>(png.getData());
    EXPECT_EQ(std::memcmp(b, "\x89PNG", 4), 0);
    // PNG stores numbers with the high byte first. After the 8-byte signature and the 8-byte chunk
    // header, the width starts at offset 16 and the height at 20.
    EXPECT_EQ((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19], 151); // width
    EXPECT_EQ((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23], 101); // height
    EXPECT_EQ(b[25], 6);                                                  // RGBA
}

TEST_F(ZDesignTemplateTest, LoadsAllListsInFileOrder)
{
    cache.getChildFile("t0.zip").replaceWithText("design");
    cache.getChildFile("t0.png").replaceWithData(pngBytes().getData(), pngBytes().getSize());
    cache.getChildFile("t1.zip").replaceWithText("design only");
    cache.getChildFile("t2.zip").replaceWithText("design");
    cache.getChildFile("t2.png").replaceWithText("not a picture");
    temp.file("DSPTemplateList.xml").replaceWithText(kList);

    ZDSPDesignInfo list;
    juce::String version;
    ASSERT_TRUE(list.ZloadFromFile(temp.file("DSPTemplateList.xml"), folder, version));
    // Both lists carry a version, and the one read last is reported.
    EXPECT_EQ(version, "2");
    ASSERT_EQ(list.designs.size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        // The index runs on across the lists: T2 is the first design of the second list, yet its
        // index is 2.
        EXPECT_EQ(list.designs[i]->index, i);
        EXPECT_EQ(list.designs[i]->name, "T" + juce::String(i));
        EXPECT_FALSE(list.designs[i]->downloading);
    }

    const auto* t0 = list.designs[0];
    EXPECT_EQ(t0->description, "zero");
    EXPECT_EQ(t0->designCacheFile, folder + "/DSPDesignTemplate/t0.zip");
    EXPECT_EQ(t0->imageCacheFile, folder + "/DSPDesignTemplate/t0.png");
    EXPECT_EQ(t0->downloadURL, "https://host/t0.zip");
    EXPECT_EQ(t0->supportedModels, "(A)(B)");
    EXPECT_TRUE(t0->cached);
    EXPECT_TRUE(t0->imageLoaded);
    EXPECT_EQ(t0->image, pngBytes());

    // Design cached without its picture: not cached, placeholder shown.
    const auto* t1 = list.designs[1];
    EXPECT_FALSE(t1->cached);
    EXPECT_FALSE(t1->imageLoaded);
    EXPECT_EQ(t1->image, pngBytes());

    // A picture that does not decode gives an empty picture.
    const auto* t2 = list.designs[2];
    EXPECT_TRUE(t2->cached);
    EXPECT_TRUE(t2->imageLoaded);
    EXPECT_EQ(t2->image.getSize(), 0u);
}

TEST_F(ZDesignTemplateTest, ModelQueries)
{
    ZDSPDesignInfo list;
    juce::String version;
    EXPECT_FALSE(list.ZhasDesign("A"));
    EXPECT_FALSE(list.ZhasDesign(""));
    ASSERT_TRUE(list.ZloadFromText(kList, folder, version));

    // Expected names are in list order. An empty model selects every design, and lower-case "a"
    // finds nothing because models are compared with their case.
    const struct
    {
        const char* model;
        const char* names;
    } cases[] = {{"A", "T0 T3"}, {"B", "T0 T2"}, {"AB", "T1"}, {"", "T0 T1 T2 T3"}, {"a", ""}, {"D", ""}};
    for (const auto& c : cases)
    {
        juce::Array<ZDSPDesignDesc*> result;
        result.add(nullptr); // emptied first
        list.ZfindDesigns(c.model, result);
        juce::StringArray names;
        for (auto* d : result)
            names.add(d->name);
        EXPECT_EQ(names.joinIntoString(" "), c.names) << c.model;
        EXPECT_EQ(list.ZhasDesign(c.model), result.size() > 0) << c.model;
    }
}

TEST_F(ZDesignTemplateTest, UnsafeCacheLocationsAreRejected)
{
    ZDSPDesignInfo list;
    juce::String version;
    // One bad location drops the whole design even when the other is fine: "up" has a usable
    // picture name and "abs" a usable archive name. A missing picture name counts as bad too.
    ASSERT_TRUE(list.ZloadFromText(R"(<R><DESIGN_LIST>
        <DESIGN NAME="up" DESIGN_CACHE_LOCATION="../x.zip" IMAGE_CACHE_LOCATION="x.png"/>
        <DESIGN NAME="abs" DESIGN_CACHE_LOCATION="x.zip" IMAGE_CACHE_LOCATION="/tmp/x.png"/>
        <DESIGN NAME="sub" DESIGN_CACHE_LOCATION="a\b.zip" IMAGE_CACHE_LOCATION="x.png"/>
        <DESIGN NAME="dot" DESIGN_CACHE_LOCATION=".." IMAGE_CACHE_LOCATION="x.png"/>
        <DESIGN NAME="noImage" DESIGN_CACHE_LOCATION="y.zip"/>
        <DESIGN NAME="blankDesign" DESIGN_CACHE_LOCATION=" 	" IMAGE_CACHE_LOCATION="y.png"/>
        <DESIGN NAME="ok" DESIGN_CACHE_LOCATION="x.zip" IMAGE_CACHE_LOCATION="x.png"/>
      </DESIGN_LIST></R>)",
                                   folder, version));
    // An empty or blank name would point at the cache folder itself.
    ASSERT_EQ(list.designs.size(), 1);
    EXPECT_EQ(list.designs[0]->name, "ok");
    // The index counts accepted designs only, so the seventh element of the text gets 0.
    EXPECT_EQ(list.designs[0]->index, 0);
}

TEST_F(ZDesignTemplateTest, ClearCacheFiles)
{
    cache.getChildFile("t0.zip").replaceWithText("design");
    cache.getChildFile("t0.png").replaceWithData(pngBytes().getData(), pngBytes().getSize());
    ZDSPDesignInfo list;
    juce::String version;
    ASSERT_TRUE(list.ZloadFromText(kList, folder, version));
    auto* t0 = list.designs[0];
    ASSERT_TRUE(t0->cached);

    // While a design is marked as downloading, the clear does nothing: the files and both flags
    // have to survive it.
    t0->downloading = true;
    t0->ZclearCacheFiles();
    EXPECT_TRUE(t0->cached);
    EXPECT_TRUE(t0->imageLoaded);
    EXPECT_TRUE(cache.getChildFile("t0.zip").existsAsFile());

    t0->downloading = false;
    t0->ZclearCacheFiles();
    EXPECT_FALSE(t0->cached);
    EXPECT_FALSE(t0->imageLoaded);
    EXPECT_EQ(t0->image.getSize(), 0u);
    EXPECT_FALSE(cache.getChildFile("t0.zip").exists());
    EXPECT_FALSE(cache.getChildFile("t0.png").exists());

    // After a new download the picture is loaded again.
    t0->ZloadImageDataFromFile();
    // The picture file was deleted above, so the load falls back to the placeholder. The flag
    // stays false, which is how a placeholder is told from a real picture.
    EXPECT_FALSE(t0->imageLoaded);
    EXPECT_EQ(t0->image, pngBytes());
    cache.getChildFile("t0.png").replaceWithData(pngBytes().getData(), pngBytes().getSize());
    t0->ZloadImageDataFromFile();
    EXPECT_TRUE(t0->imageLoaded);
}

TEST_F(ZDesignTemplateTest, OversizedPreviewIsNotRead)
{
    // A picture one byte past the cap (sparse on disk) gives the placeholder; one at the cap is read.
    for (const juce::int64 size : {ZDSPDesignDesc::C_maxImageFileSize, ZDSPDesignDesc::C_maxImageFileSize + 1})
    {
        const auto file = cache.getChildFile("big.png");
        file.deleteFile();
        {
            // The stream has its own block so that it is flushed and closed before the file's size
            // is checked and its data read.
            juce::FileOutputStream out(file);
            ASSERT_TRUE(out.openedOk());
            out.write(pngBytes().getData(), pngBytes().getSize());
            // Seeking to size - 1 and writing one byte makes the file exactly size bytes long
            // without writing the gap. The PNG data stays at the front, so the two files differ in
            // length alone.
            ASSERT_TRUE(out.setPosition(size - 1));
            out.writeByte(0);
        }
        ASSERT_EQ(file.getSize(), size);
        ZDSPDesignDesc desc;
        desc.imageCacheFile = file.getFullPathName();
        desc.ZloadImageDataFromFile();
        EXPECT_EQ(desc.imageLoaded, size == ZDSPDesignDesc::C_maxImageFileSize);
        // At the cap the image holds the raw bytes of the file, padding included, so its size
        // equals the file size.
        EXPECT_EQ((juce::int64) desc.image.getSize(), desc.imageLoaded ? size : (juce::int64) pngBytes().getSize());
    }
}

TEST_F(ZDesignTemplateTest, MissingFileOrNoDocumentGivesAnEmptyList)
{
    ZDSPDesignInfo list;
    juce::String version = "kept";
    ASSERT_TRUE(list.ZloadFromText(kList, folder, version));
    // The successful load replaced the text with "2", so it is set again to show that the failed
    // loads below leave it alone.
    version = "kept";
    EXPECT_FALSE(list.ZloadFromFile(temp.file("DSPTemplateList.xml"), folder, version));
    // The four designs loaded before must be gone: a failed load still empties the list.
    EXPECT_EQ(list.designs.size(), 0);
    temp.file("DSPTemplateList.xml").replaceWithText("garbage");
    EXPECT_FALSE(list.ZloadFromFile(temp.file("DSPTemplateList.xml"), folder, version));
    EXPECT_EQ(version, "kept");
}

TEST_F(ZDesignTemplateTest, StaticAccessUsesTheDownloadedList)
{
    temp.file("DSPTemplateList.xml").replaceWithText(kList);

    ZDSPDesignInfo::ZloadDesignListFromFile(folder);
    EXPECT_EQ(ZDSPDesignInfo::C_downloaded.listVersion, "2");
    juce::Array<ZDSPDesignDesc*> result;
    ZDSPDesignInfo::ZgetAllDesignDescription("B", result);
    EXPECT_EQ(result.size(), 2);
    EXPECT_TRUE(ZDSPDesignInfo::ZhasDesignDescription("C"));
    EXPECT_FALSE(ZDSPDesignInfo::ZhasDesignDescription("Z"));

    ZDSPDesignInfo::C_downloaded.ZcleanupList();
    // An empty model matches a design whatever it supports, so false here means that the list
    // holds nothing.
    EXPECT_FALSE(ZDSPDesignInfo::ZhasDesignDescription(""));
}
