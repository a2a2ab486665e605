// Checks a download passes before it enters a cache folder.
#include "ZZipTestSupport.h"
#include "ZTestSupport.h"

#include "core/ZDownloadCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
juce::MemoryBlock zip(const std::vector<std::pair<juce::String, juce::String>>& entries, int level = 9)
{
    return ztest::Zzip(entries, level);
}

// The stored archive with one byte of an entry's data changed: the structure holds, the CRC does not.
juce::MemoryBlock damaged()
{
    // Level 0 stores the text uncompressed, so the search below can find it in the archive. The
    // lower-case entry name in the headers cannot match it.
    auto block = zip({{"fw.bin", "FIRMWARE-IMAGE-BYTES"}}, 0);
    auto* bytes = static_cast<char*>(block.getData());
    // The bound keeps the 8-byte comparison inside the block.
    for (size_t i = 0; i + 8 < block.getSize(); ++i)
        if (std::memcmp(bytes + i, "FIRMWARE", 8) == 0)
        {
            bytes[i] = 'X';
            break;
        }
    return block;
}

juce::StringArray names(const juce::File& folder)
{
    juce::StringArray found;
    // The search goes into subfolders and also returns folders and dot files, so a staged file or
    // an unpacking folder left behind would show up in the comparison.
    for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*"))
        found.add(file.getRelativePathFrom(folder));
    found.sort(false);
    return found;
}
} // namespace

TEST(ZDownloadCheck, AddressesAreHTTPSWithAHost)
{
    EXPECT_TRUE(ZDownloadCheck::ZisDownloadAddress("https://dl.example.com/zadudedi/x.zip"));
    EXPECT_TRUE(ZDownloadCheck::ZisDownloadAddress("HTTPS://dl.example.com"));
    for (const char* bad : {"http://dl.example.com/x.zip", "file:///etc/passwd", "https:///x", "", "ftp://h/x",
                            "https://a b/x"})
        EXPECT_FALSE(ZDownloadCheck::ZisDownloadAddress(bad)) << bad;
}

TEST(ZDownloadCheck, OnlyAnIntactArchiveCounts)
{
    const auto good = zip({{"a.bin", "alpha"}, {"dir/b.txt", "beta"}});
    EXPECT_TRUE(ZDownloadCheck::ZisZipIntact(good.getData(), good.getSize()));
    const auto bad = damaged();
    EXPECT_FALSE(ZDownloadCheck::ZisZipIntact(bad.getData(), bad.getSize()));
    // Cut short, or not an archive at all.
    EXPECT_FALSE(ZDownloadCheck::ZisZipIntact(good.getData(), good.getSize() - 10));
    EXPECT_FALSE(ZDownloadCheck::ZisZipIntact("plain text", 10));
}

// Each download either puts exactly its expected files into the cache or leaves the cache as it was;
// the staged file never stays.
TEST(ZDownloadCheck, OnlyTheExpectedNamesMoveIntoTheCache)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock staged;
        std::function<bool(const juce::File& staged, const juce::File& cache)> accept;
        bool accepted;
        juce::StringArray cached;
    };
    // Builds the check for one case. The inner lambda copies the name pointer and the flag, since
    // it runs long after this call has returned; the names are string literals and so stay valid.
    const auto firmware = [](const char* file, bool unzip)
    { return [=](const juce::File& s, const juce::File& c) { return ZDownloadCheck::ZacceptFirmware(s, c, file, unzip); }; };
    const auto design = [](const juce::File& s, const juce::File& c)
    { return ZDownloadCheck::ZacceptTemplate(s, c, "hall.sxml", "hall.png"); };
    const juce::MemoryBlock plain("image", 5);
    // With unzip false the download is kept whole under its name, but a .zip name still demands an
    // intact archive. With unzip true the named file must lie at the top level of the archive.
    // Extra entries such as readme.txt are ignored, yet one that leads out of the folder,
    // "../up.bin", rejects the whole archive although fw.bin is in it.
    Case cases[] = {
        {"plain firmware", plain, firmware("fw.bin", false), true, {"fw.bin"}},
        {"empty body", {}, firmware("fw.bin", false), false, {}},
        {"firmware named .zip that is no archive", plain, firmware("fw.zip", false), false, {}},
        {"zip firmware with a damaged entry", damaged(), firmware("fw.zip", false), false, {}},
        {"zip firmware kept whole", zip({{"cpu", "x"}}), firmware("fw.zip", false), true, {"fw.zip"}},
        {"archive: only its named file moves", zip({{"fw.bin", "x"}, {"readme.txt", "r"}, {"../up.bin", "u"}}),
         firmware("fw.bin", true), false, {}},
        {"archive with the file and a note", zip({{"fw.bin", "x"}, {"readme.txt", "r"}}), firmware("fw.bin", true),
         true, {"fw.bin"}},
        {"archive without the file", zip({{"other.bin", "x"}}), firmware("fw.bin", true), false, {}},
        {"archive with the file in a folder", zip({{"sub/fw.bin", "x"}}), firmware("fw.bin", true), false, {}},
        {"archive with a damaged entry", damaged(), firmware("fw.bin", true), false, {}},
        {"template with both files", zip({{"hall.sxml", "<d/>"}, {"hall.png", "p"}, {"extra", "e"}}), design, true,
         {"hall.png", "hall.sxml"}},
        {"template without its picture", zip({{"hall.sxml", "<d/>"}}), design, false, {}},
        {"firmware name with a path", plain, firmware("../fw.bin", false), false, {}},
        // A leading "~" would name a user's home folder.
        {"firmware named after a home folder", plain, firmware("~root", false), false, {}},
        {"archive file named after a home folder", zip({{"~root", "x"}}), firmware("~root", true), false, {}},
    };
    for (auto& c : cases)
    {
        // A fresh folder for each case keeps files accepted by one case out of the listing of the
        // next.
        ztest::TempFolder folder;
        const auto cache = folder.file("Cache");
        // The staged file lies in the cache folder itself, so the listing below also covers its
        // removal, after a refusal as well as after a success.
        const auto staged = cache.getChildFile(".x.download");
        ASSERT_TRUE(cache.createDirectory().wasOk());
        ASSERT_TRUE(staged.replaceWithData(c.staged.getData(), c.staged.getSize()));
        EXPECT_EQ(c.accept(staged, cache), c.accepted) << c.name;
        // Compared even when the download is refused: the expected list is then empty, so a partly
        // moved template would fail here.
        EXPECT_EQ(names(cache).joinIntoString(" "), c.cached.joinIntoString(" ")) << c.name;
    }
}
