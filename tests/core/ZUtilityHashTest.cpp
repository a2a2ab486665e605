/*
 * Checks the digests, checksums and ZIP handling of ZUtility, together with ZMD5, ZZipBounds and
 * ZDownloadCheck. Hash results are compared with published values or with the framework's own MD5,
 * and the table-driven CRC with a plain bytewise loop. The ZIP tests build archives in memory,
 * some of them then patched or damaged, and pass them to the listing, to-memory and to-folder
 * functions. A refused archive has to leave the target folder as it was, so those tests look at
 * the disk as well as at the return value.
 */
#include "core/ZUtility.h"
#include "core/ZZipBounds.h"

#include "ZLogCapture.h"
#include "ZTestSupport.h"
#include "ZZipTestSupport.h"
#include "core/ZDownloadCheck.h"
#include "core/ZMD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <juce_cryptography/juce_cryptography.h>

namespace
{
// Builds an archive in memory with the entries in the given order, which matters because
// ZunzipMemoryToMemory takes the first one. Level 0 stores the data as it is and 9 compresses it
// most. The builder owns the streams and reads them in writeToStream; each stream holds its own
// copy of the text.
juce::MemoryBlock makeZip(const std::vector<std::pair<juce::String, juce::String>>& entries, int level = 9)
{
    juce::ZipFile::Builder builder;
    for (const auto& e : entries)
        builder.addEntry(new juce::MemoryInputStream(e.second.toRawUTF8(), e.second.getNumBytesAsUTF8(), true), level,
                         e.first, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream(out, nullptr);
    return out.getMemoryBlock();
}

// Writes a text with a FILE_HASH attribute signed the way a writer signs it.
juce::String signText(const juce::String& before, const juce::String& after)
{
    // The digest covers the text with the placeholder in the attribute, since a digest can't cover
    // itself. A checker therefore has to put the placeholder back before it hashes the text.
    const juce::String blank = before + "FILE_HASH=\"" + ZUtility::C_signatureEmptyHash + "\"" + after;
    const juce::String digest = juce::MD5(blank.toUTF8()).toHexString();
    return before + "FILE_HASH=\"" + digest + "\"" + after;
}
} // namespace

TEST(ZUtilityHash, FileDigest)
{
    ztest::TempFolder tmp;
    const auto f = tmp.file("a.bin");
    // The null line ending keeps the text as given, so the file holds exactly the three bytes
    // whose digest is expected.
    ASSERT_TRUE(f.replaceWithText("abc", false, false, nullptr));
    EXPECT_EQ(ZUtility::ZgenerateFileHashCode(f), "900150983cd24fb0d6963f7d28e17f72");

    const auto empty = tmp.file("empty.bin");
    ASSERT_TRUE(empty.create().wasOk());
    // An empty file gives an empty string, the same as a folder or a missing file, and not the MD5
    // of no bytes. The buffer keys below treat empty input differently.
    EXPECT_EQ(ZUtility::ZgenerateFileHashCode(empty), "");
    EXPECT_EQ(ZUtility::ZgenerateFileHashCode(tmp.dir), "");
    EXPECT_EQ(ZUtility::ZgenerateFileHashCode(tmp.file("missing")), "");
    EXPECT_EQ(ZUtility::ZgenerateFileHashCode(juce::File()), "");
}

TEST(ZUtilityHash, BufferKeys)
{
    const char* abc = "abc";
    const juce::String md5 = "900150983cd24fb0d6963f7d28e17f72";
    // The keys are not cut from the raw digest: they are the framework's string hash of its 32
    // lowercase hex characters. A change of letter case or format in that text would change every
    // key.
    EXPECT_EQ(ZUtility::Zgenerate32BitHashForMemoryBlock(abc, 3), (juce::uint32) md5.hashCode());
    EXPECT_EQ(ZUtility::Zgenerate64BitHashForMemoryBlock(abc, 3), (juce::uint64) md5.hashCode64());

    const juce::MemoryBlock block(abc, 3);
    EXPECT_EQ(ZUtility::Zgenerate32BitHashForMemoryBlock(block), ZUtility::Zgenerate32BitHashForMemoryBlock(abc, 3));
    EXPECT_EQ(ZUtility::Zgenerate64BitHashForMemoryBlock(block), ZUtility::Zgenerate64BitHashForMemoryBlock(abc, 3));
    EXPECT_NE(ZUtility::Zgenerate32BitHashForMemoryBlock("abd", 3), ZUtility::Zgenerate32BitHashForMemoryBlock(abc, 3));
    EXPECT_NE(ZUtility::Zgenerate64BitHashForMemoryBlock("abd", 3), ZUtility::Zgenerate64BitHashForMemoryBlock(abc, 3));

    // An empty buffer hashes the digest of no bytes.
    const juce::String emptyMd5 = "d41d8cd98f00b204e9800998ecf8427e";
    EXPECT_EQ(ZUtility::Zgenerate32BitHashForMemoryBlock(juce::MemoryBlock()), (juce::uint32) emptyMd5.hashCode());

    // On random buffers: the fold of the framework's digest text, as the keys always were.
    juce::Random random(11);
    // 55 bytes is the longest input whose MD5 padding still fits one 64-byte block, and 64 fills a
    // block exactly; the larger sizes run over several blocks.
    for (size_t size : {1u, 55u, 64u, 256u, 1000u, 4097u})
    {
        juce::MemoryBlock bytes(size);
        random.fillBitsRandomly(bytes.getData(), size);
        const juce::String digest = juce::MD5(bytes.getData(), size).toHexString();
        EXPECT_EQ(ZUtility::Zgenerate32BitHashForMemoryBlock(bytes), (juce::uint32) digest.hashCode()) << size;
        EXPECT_EQ(ZUtility::Zgenerate64BitHashForMemoryBlock(bytes), (juce::uint64) digest.hashCode64()) << size;
    }
}

TEST(ZUtilityHash, FileSignature)
{
    ztest::TempFolder tmp;
    const auto f = tmp.file("design.xml");
    // The first FILE_HASH is the signature. The second one, on the inner element, is ordinary
    // content and must not be taken for it.
    const juce::String signedText = signText("<ZORVAN NAME=\"x\" ", "><A FILE_HASH=\"zz\"/></ZORVAN>\n");
    ASSERT_TRUE(f.replaceWithText(signedText, false, false, nullptr));
    EXPECT_TRUE(ZUtility::ZvalidateFileSignature(f));

    // The content changes while the old digest stays, so the recomputed digest no longer matches.
    ASSERT_TRUE(f.replaceWithText(signedText.replace("NAME=\"x\"", "NAME=\"y\""), false, false, nullptr));
    EXPECT_FALSE(ZUtility::ZvalidateFileSignature(f));

    // The second attribute is digested with the rest of the text.
    ASSERT_TRUE(f.replaceWithText(signedText.replace("\"zz\"", "\"zy\""), false, false, nullptr));
    EXPECT_FALSE(ZUtility::ZvalidateFileSignature(f));

    // Upper case changes the signed text and the stored digest alike, and the signature is not
    // accepted in that form.
    ASSERT_TRUE(f.replaceWithText(signedText.toUpperCase(), false, false, nullptr));
    EXPECT_FALSE(ZUtility::ZvalidateFileSignature(f));

    // A value of ten characters can't be an MD5 digest, which has 32 in hex; the text after it has
    // no attribute at all.
    ASSERT_TRUE(f.replaceWithText("<A FILE_HASH=\"0123456789\"/>", false, false, nullptr));
    EXPECT_FALSE(ZUtility::ZvalidateFileSignature(f));
    ASSERT_TRUE(f.replaceWithText("<A/>", false, false, nullptr));
    EXPECT_FALSE(ZUtility::ZvalidateFileSignature(f));
    EXPECT_FALSE(ZUtility::ZvalidateFileSignature(tmp.dir));
    EXPECT_FALSE(ZUtility::ZvalidateFileSignature(tmp.file("missing.xml")));
}

TEST(ZUtilityHash, Crc32)
{
    // 0xEDB88320 is the bit-reversed form of the usual CRC-32 polynomial, for a register that
    // shifts right. The two table entries checked below are the well-known ones for it.
    ZUtility::ZinitializeCRC32Table(0xEDB88320u);
    EXPECT_TRUE(ZUtility::C_crc32Initialized.load());
    EXPECT_EQ(ZUtility::C_crcLookupTable[1], 0x77073096u);
    EXPECT_EQ(ZUtility::C_crcLookupTable[255], 0x2D02EF8Du);

    const unsigned char check[] = "123456789";
    // The function returns the register without the final inversion of standard CRC-32. Inverting
    // 0x340BC6D9 gives 0xCBF43926, the published check value for these nine digits, so callers who
    // need the standard CRC must invert it themselves.
    EXPECT_EQ(ZUtility::ZcalculateCRC32(0xFFFFFFFFu, check, 9), 0x340BC6D9u);
    // Without a start value the register begins at all ones. That is also why a length of zero or
    // below returns 0xFFFFFFFF: no byte has been folded in.
    EXPECT_EQ(ZUtility::ZcalculateCRC32(check, 9), 0x340BC6D9u);
    EXPECT_EQ(~ZUtility::ZcalculateCRC32(check, 9), 0xCBF43926u);
    EXPECT_EQ(ZUtility::ZcalculateCRC32(check, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ZUtility::ZcalculateCRC32(check, -5), 0xFFFFFFFFu);

    // Firmware check: stored CRC (big-endian) XOR register over the rest gives all ones.
    const juce::uint32 crc = ~ZUtility::ZcalculateCRC32(check, 9);
    const juce::uint32 stored = crc;
    // In numbers: 0xCBF43926 XOR 0x340BC6D9 is 0xFFFFFFFF, because a value XORed with its own
    // inverse sets every bit.
    EXPECT_EQ(stored ^ ZUtility::ZcalculateCRC32(check, 9), 0xFFFFFFFFu);
}

// The many-bytes-a-step loop agrees with one byte at a time for every length around its step
// and from an unaligned start.
TEST(ZUtilityHash, Crc32LongRunsMatchBytewise)
{
    // The table has to be filled first, because the reference loop below reads it directly.
    ZUtility::ZinitializeCRC32Table();
    std::vector<unsigned char> bytes(200);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (unsigned char) (i * 37 + (i >> 3));
    // For each start the length runs from 0 up to the end of the buffer, so every possible
    // remainder after the wide steps occurs.
    for (int start : {0, 1, 3})
        for (int length = 0; length + start <= (int) bytes.size(); ++length)
        {
            // A start value other than all ones shows that the register passed in is really
            // carried into the result.
            juce::uint32 expected = 0x12345678u;
            // The reference step: the low byte of the register XOR the next data byte selects a
            // table entry, which is XORed with the register shifted right by 8.
            for (int i = 0; i < length; ++i)
                expected = ZUtility::C_crcLookupTable[(expected ^ bytes[(size_t) (start + i)]) & 0xFFu] ^ (expected >> 8);
            ASSERT_EQ(ZUtility::ZcalculateCRC32(0x12345678u, bytes.data() + start, length), expected)
                << "start " << start << " length " << length;
        }
}

TEST(ZUtilityHash, ZipListing)
{
    ztest::TempFolder tmp;
    const auto zip = makeZip({{"_MACOSX/x", "1"}, {".DS_Store", "2"}, {"a/b.txt", "3"}, {"a/.hidden", "4"}});
    const auto f = tmp.file("a.zip");
    ASSERT_TRUE(f.replaceWithData(zip.getData(), zip.getSize()));
    // The macOS folder and the .DS_Store file are left out, but a/.hidden stays: a leading dot
    // alone does not make an entry a system file. The order of the archive is kept.
    EXPECT_EQ(ZUtility::ZgetZipFileNamesFilteredSystemFiles(f), juce::StringArray({"a/b.txt", "a/.hidden"}));

    const auto notZip = tmp.file("b.zip");
    ASSERT_TRUE(notZip.replaceWithText("not an archive"));
    EXPECT_TRUE(ZUtility::ZgetZipFileNamesFilteredSystemFiles(notZip).isEmpty());
    EXPECT_TRUE(ZUtility::ZgetZipFileNamesFilteredSystemFiles(tmp.dir).isEmpty());
    EXPECT_TRUE(ZUtility::ZgetZipFileNamesFilteredSystemFiles(juce::File()).isEmpty());
}

TEST(ZUtilityHash, ZipIntoMemory)
{
    // Level 0 and level 9 take the stored and the compressed path through the reader, and both
    // must give the same results.
    for (int level : {0, 9})
    {
        const auto zip = makeZip({{"first.bin", "DATA"}, {"dir/Second.txt", "second entry"}, {"empty", ""}}, level);
        EXPECT_TRUE(ZUtility::ZisZipData(zip.getData(), zip.getSize()));

        // The block is larger than the four bytes of the first entry. It keeps its 10 bytes and is
        // not shrunk, so a caller can't read the entry's length from the block's size in this
        // case.
        juce::MemoryBlock block(10, true);
        ASSERT_TRUE(ZUtility::ZunzipMemoryToMemory(zip.getData(), zip.getSize(), block));
        EXPECT_EQ(block.getSize(), 10u);
        EXPECT_EQ(juce::String::fromUTF8((const char*) block.getData(), 4), "DATA");
        EXPECT_EQ(((const char*) block.getData())[4], 0);

        juce::MemoryBlock named;
        ASSERT_TRUE(
            ZUtility::ZunzipIndividualFileMemoryToMemory(zip.getData(), zip.getSize(), "dir/Second.txt", named));
        EXPECT_EQ(named.toString(), "second entry");
        // The name must match the full path with its letter case, so neither a changed case nor
        // the bare file name finds the entry.
        EXPECT_FALSE(
            ZUtility::ZunzipIndividualFileMemoryToMemory(zip.getData(), zip.getSize(), "dir/second.txt", named));
        EXPECT_FALSE(ZUtility::ZunzipIndividualFileMemoryToMemory(zip.getData(), zip.getSize(), "Second.txt", named));
        // An entry that exists but holds no data is reported as a failure too, so false does not
        // prove that the name is absent.
        EXPECT_FALSE(ZUtility::ZunzipIndividualFileMemoryToMemory(zip.getData(), zip.getSize(), "empty", named));
    }

    // It begins with the signature of a local file header but has no central directory, so a check
    // of the first four bytes alone would accept it.
    const char garbage[] = "PK\x03\x04 this is not really an archive at all";
    juce::MemoryBlock out;
    EXPECT_FALSE(ZUtility::ZisZipData(garbage, sizeof(garbage)));
    EXPECT_FALSE(ZUtility::ZunzipMemoryToMemory(garbage, sizeof(garbage), out));
    EXPECT_FALSE(ZUtility::ZunzipIndividualFileMemoryToMemory(garbage, sizeof(garbage), "x", out));
    EXPECT_FALSE(ZUtility::ZunzipMemoryToMemory(nullptr, 0, out));
    ztest::TempFolder tmp;
    EXPECT_FALSE(ZUtility::ZunzipBinaryData(garbage, sizeof(garbage), tmp.dir));
}

TEST(ZUtilityHash, ZipIntoFolder)
{
    ztest::TempFolder tmp;
    const auto zip = makeZip({{"help/manual.pdf", "pdf"}, {"readme.txt", "hello"}});
    ASSERT_TRUE(ZUtility::ZunzipBinaryData(zip.getData(), zip.getSize(), tmp.dir));
    EXPECT_EQ(tmp.file("help/manual.pdf").loadFileAsString(), "pdf");
    EXPECT_EQ(tmp.file("readme.txt").loadFileAsString(), "hello");

    // An entry that climbs out of the target folder is refused.
    const auto evil = makeZip({{"../escaped.txt", "x"}});
    // The target is a subfolder, so an entry that climbed one level would land inside the
    // temporary folder, where its absence can be checked.
    const auto inner = tmp.file("inner");
    ASSERT_TRUE(inner.createDirectory().wasOk());
    EXPECT_FALSE(ZUtility::ZunzipBinaryData(evil.getData(), evil.getSize(), inner));
    EXPECT_FALSE(tmp.file("escaped.txt").exists());
}

TEST(ZUtilityHash, ZipWithSymbolicLinkIsRefused)
{
    ztest::TempFolder tmp;
    const auto outside = tmp.file("outside.txt");
    ASSERT_TRUE(outside.replaceWithText("secret"));
    const auto link = tmp.file("link");
    ASSERT_TRUE(outside.createSymbolicLink(link, true));

    juce::ZipFile::Builder builder;
    // The link itself goes into the archive as a symbolic-link entry, not the content of the file
    // it points to.
    builder.addFile(link, 0, "link");
    builder.addEntry(new juce::MemoryInputStream("x", 1, true), 0, "plain.txt", juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    ASSERT_TRUE(builder.writeToStream(out, nullptr));
    const auto zip = out.getMemoryBlock();
    {
        juce::MemoryInputStream stream(zip, false);
        juce::ZipFile archive(stream);
        // Confirms that the archive really holds a link as its first entry. Without this the
        // refusal below could have some other cause and the test would still pass.
        ASSERT_EQ(archive.getNumEntries(), 2);
        ASSERT_TRUE(archive.getEntry(0)->isSymbolicLink);
    }

    const auto target = tmp.file("target");
    ASSERT_TRUE(target.createDirectory().wasOk());
    EXPECT_FALSE(ZUtility::ZunzipBinaryData(zip.getData(), zip.getSize(), target));
    EXPECT_FALSE(target.getChildFile("link").existsAsFile());
    EXPECT_FALSE(target.getChildFile("link").isSymbolicLink());
    // The ordinary entry is not written either: one link refuses the whole archive.
    EXPECT_FALSE(target.getChildFile("plain.txt").exists());
}

TEST(ZUtilityHash, ZipWhoseEntriesTogetherExceedTheCapIsRefused)
{
    // Two small stored entries whose central directory claims 300 MiB each: every entry is under
    // the single-entry cap, but together they would unpack more than the archive cap.
    auto zip = makeZip({{"a.txt", "aaaa"}, {"b.txt", "bbbb"}}, 0);
    auto* bytes = static_cast<unsigned char*>(zip.getData());
    int patched = 0;
    for (size_t i = 0; i + 28 <= zip.getSize(); ++i)
    {
        // PK 01 02 starts a central directory record, whose unpacked size is the four bytes from
        // offset 24. The loop bound of 28 keeps that whole field inside the buffer.
        if (bytes[i] == 0x50 && bytes[i + 1] == 0x4B && bytes[i + 2] == 0x01 && bytes[i + 3] == 0x02)
        {
            const juce::uint32 size = 300u * 1024u * 1024u;
            // The field is little-endian: 300 MiB is 0x12C00000, written as 00 00 C0 12.
            for (int b = 0; b < 4; ++b)
                bytes[i + 24 + (size_t) b] = (unsigned char) (size >> (8 * b));
            ++patched;
        }
    }
    // Both records must have been found, otherwise the archive would still declare its small real
    // sizes.
    ASSERT_EQ(patched, 2);
    // Ties the test to the constant: if the single-entry cap fell below 300 MiB, the refusal would
    // no longer show that the total of 600 MiB is checked.
    ASSERT_LE(300LL * 1024 * 1024, ZUtility::C_maxZipEntrySize);

    ztest::TempFolder tmp;
    EXPECT_FALSE(ZUtility::ZunzipBinaryData(zip.getData(), zip.getSize(), tmp.dir));
    EXPECT_FALSE(tmp.file("a.txt").exists());
    EXPECT_FALSE(tmp.file("b.txt").exists());
}

TEST(ZUtilityHash, ZipWithDamagedEntryNameIsRefused)
{
    // An entry name that is not UTF-8 once sent the framework's path check into endless recursion.
    auto zip = makeZip({{"aXb/cXd.txt", "x"}}, 0);
    auto* bytes = static_cast<char*>(zip.getData());
    // The name stands in the local header and again in the central directory, and both copies are
    // changed. 0xC9 opens a two-byte UTF-8 sequence, but the b or d after it is no continuation
    // byte.
    for (size_t i = 0; i + 1 < zip.getSize(); ++i)
        if (bytes[i] == 'X')
            bytes[i] = (char) 0xC9;
    ztest::TempFolder tmp;
    EXPECT_FALSE(ZUtility::ZunzipBinaryData(zip.getData(), zip.getSize(), tmp.dir));
}

namespace
{
// An archive whose central directory declares every entry's unpacked size as `declared` bytes,
// whatever its data really holds.
juce::MemoryBlock withDeclaredSizes(juce::MemoryBlock zip, juce::uint32 declared)
{
    // The archive was passed by value, so the patch goes into a copy and the caller's data stays
    // as it was. A declared size of 1000 is written as E8 03 00 00.
    auto* bytes = static_cast<unsigned char*>(zip.getData());
    for (size_t i = 0; i + 28 <= zip.getSize(); ++i)
        if (bytes[i] == 0x50 && bytes[i + 1] == 0x4B && bytes[i + 2] == 0x01 && bytes[i + 3] == 0x02)
            for (int b = 0; b < 4; ++b)
                bytes[i + 24 + (size_t) b] = (unsigned char) (declared >> (8 * b));
    return zip;
}

juce::String filledText(int bytes)
{
    // One byte for each character, so the length in characters is also the size of the entry.
    return juce::String::repeatedString("A", bytes);
}
} // namespace

TEST(ZUtilityHash, ZipEntryLargerThanItDeclaresIsRefused)
{
    // 256 KiB of data that claims to be 1,000 bytes; the caps are far below the real size.
    const auto zip = withDeclaredSizes(makeZip({{"big.bin", filledText(256 * 1024)}}), 1000);
    juce::MemoryBlock block;
    // The declared 1,000 bytes lie below the cap of 65,536 while the real data has 262,144.
    // Trusting the declared size would let the entry through, so the bytes actually unpacked have
    // to be counted.
    EXPECT_FALSE(ZUtility::ZunzipMemoryToMemory(zip.getData(), zip.getSize(), block, 64 * 1024));
    EXPECT_FALSE(
        ZUtility::ZunzipIndividualFileMemoryToMemory(zip.getData(), zip.getSize(), "big.bin", block, 64 * 1024));

    ztest::TempFolder tmp;
    EXPECT_FALSE(ZUtility::ZunzipBinaryData(zip.getData(), zip.getSize(), tmp.dir, 64 * 1024, 64 * 1024));
    // Even the part unpacked before the refusal must be gone.
    EXPECT_EQ(tmp.dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST(ZUtilityHash, ZipIntoFolderCountsWrittenBytesAgainstEachCap)
{
    const auto zip = makeZip({{"a.txt", filledText(3000)}, {"sub/deeper/b.txt", filledText(3000)}});
    struct Case
    {
        juce::int64 maxEntry;
        juce::int64 maxTotal;
        bool accepted;
    };
    // Both caps are inclusive: two entries of 3000 bytes fit exactly into 3000 each and 6000
    // together. One byte less on either cap refuses the archive.
    const Case cases[] = {{3000, 6000, true}, {2999, 6000, false}, {3000, 5999, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.maxEntry) + " " + juce::String(c.maxTotal));
        // A new folder for each case, so that files from the accepted case can't be mistaken for
        // leftovers of a refused one.
        ztest::TempFolder tmp;
        // A refusal part-way removes what was already written, and new folders with it.
        EXPECT_EQ(ZUtility::ZunzipBinaryData(zip.getData(), zip.getSize(), tmp.dir, c.maxEntry, c.maxTotal),
                  c.accepted);
        EXPECT_EQ(tmp.file("a.txt").existsAsFile(), c.accepted);
        EXPECT_EQ(tmp.file("sub").exists(), c.accepted);
        if (c.accepted)
            EXPECT_EQ(tmp.file("sub/deeper/b.txt").loadFileAsString(), filledText(3000));
        else
            EXPECT_EQ(tmp.dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 0);
    }

    juce::MemoryBlock block;
    // Only the first entry is unpacked here, so the cap is compared with its 3000 bytes and the
    // second entry doesn't count. The empty block grows to fit.
    EXPECT_TRUE(ZUtility::ZunzipMemoryToMemory(zip.getData(), zip.getSize(), block, 3000));
    EXPECT_EQ(block.getSize(), 3000u);
    EXPECT_FALSE(ZUtility::ZunzipMemoryToMemory(zip.getData(), zip.getSize(), block, 2999));
}

TEST(ZUtilityHash, RefusedZipLeavesExistingFilesAsTheyWere)
{
    ztest::TempFolder tmp;
    ASSERT_TRUE(tmp.file("a.txt").replaceWithText("old"));
    ASSERT_TRUE(tmp.file("keep/c.txt").create().wasOk());

    // The first entry is acceptable and has the name of an existing file; the second has 5000
    // bytes against a cap of 4096. The old a.txt must therefore survive a refusal caused by a
    // later entry.
    const auto refused = makeZip({{"a.txt", "new"}, {"keep/b.txt", filledText(5000)}});
    EXPECT_FALSE(ZUtility::ZunzipBinaryData(refused.getData(), refused.getSize(), tmp.dir, 4096, 1 << 20));
    EXPECT_EQ(tmp.file("a.txt").loadFileAsString(), "old");
    EXPECT_TRUE(tmp.file("keep/c.txt").existsAsFile());
    // The two children are a.txt and keep, so no temporary or backup file has stayed behind. The
    // folder keep existed before and must not be removed with the refused files.
    EXPECT_EQ(tmp.dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 2);
    EXPECT_EQ(tmp.file("keep").getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);

    // An accepted archive replaces them.
    const auto accepted = makeZip({{"a.txt", "new"}, {"keep/b.txt", "b"}});
    ASSERT_TRUE(ZUtility::ZunzipBinaryData(accepted.getData(), accepted.getSize(), tmp.dir, 4096, 1 << 20));
    EXPECT_EQ(tmp.file("a.txt").loadFileAsString(), "new");
    EXPECT_EQ(tmp.file("keep/b.txt").loadFileAsString(), "b");
    EXPECT_TRUE(tmp.file("keep/c.txt").existsAsFile());
}

// Archives that would cost much work: refused by every door before anything is unpacked or
// listed, with the reason logged. Archives at the bounds pass.
TEST(ZUtilityHash, ZipPastTheBoundsIsRefusedBeforeItsEntriesAreHandled)
{
    // Entries without data, so the count alone can refuse the archive and not its size.
    const auto entries = [](int count)
    {
        std::vector<std::pair<juce::String, juce::String>> list;
        for (int i = 0; i < count; ++i)
            list.emplace_back("e" + juce::String(i), "");
        return list;
    };
    // One file below the given number of folders: a depth of 3 gives d/d/d/f.txt.
    const auto nested = [](int depth)
    {
        juce::String path;
        for (int i = 0; i < depth; ++i)
            path << "d/";
        return std::vector<std::pair<juce::String, juce::String>>{{path + "f.txt", "x"}};
    };
    // Every folder of a deep tree as an entry of its own, as archivers write them.
    const auto folders = [](int depth)
    {
        std::vector<std::pair<juce::String, juce::String>> list;
        juce::String path;
        // The path grows in place, so the entries are d/, d/d/, d/d/d/ and so on, each one folder
        // deeper than the last.
        for (int i = 0; i < depth; ++i)
            list.emplace_back(path << "d/", "");
        return list;
    };
    struct Case
    {
        const char* what;
        std::vector<std::pair<juce::String, juce::String>> entries;
        const char* reason; // empty: accepted
    };
    // The reasons carry the numbers 4096, 33 and 1025 as text, so changing one of the limits means
    // changing these strings too. The 2,000 folders are reported as 33 deep, because the first
    // entry past the limit of 32 gives the reason.
    const Case cases[] = {
        {"60,000 entries", entries(60000), "more than 4096 entries"},
        {"one entry past the count", entries(ZUtility::C_maxZipEntries + 1), "more than 4096 entries"},
        {"2,000 nested folders", folders(2000), "an entry 33 folders deep"},
        {"one folder too deep", nested(ZUtility::C_maxZipDepth + 1), "an entry 33 folders deep"},
        {"a path too long", {{juce::String::repeatedString("n", ZUtility::C_maxZipNameLength + 1), "x"}},
         "an entry path of 1025 bytes"},
        {"at the count", entries(ZUtility::C_maxZipEntries), ""},
        {"at the depth", nested(ZUtility::C_maxZipDepth), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const juce::MemoryBlock zip = ztest::Zzip(c.entries, 0);
        ztest::TempFolder tmp;
        const juce::File file = tmp.file("archive.zip");
        ASSERT_TRUE(file.replaceWithData(zip.getData(), zip.getSize()));
        const juce::File target = tmp.file("target");
        ASSERT_TRUE(target.createDirectory().wasOk());
        // Has to exist before the first call that may log a refusal, and is new for each case so
        // that a reason can't come from an earlier one.
        ztest::LogCapture log(ZLOG_ERROR);
        juce::MemoryBlock block;
        const bool accepted = juce::String(c.reason).isEmpty();
        EXPECT_EQ(ZUtility::ZisZipData(zip.getData(), zip.getSize()), accepted);
        // An accepted archive lists at least one name; a refused one looks the same as an empty
        // list.
        EXPECT_EQ(ZUtility::ZgetZipFileNamesFilteredSystemFiles(file).isEmpty(), !accepted);
        // Told apart from a damaged archive, for the person's message.
        EXPECT_EQ(ZZipBounds::ZisPastTheBounds(file), !accepted);
        EXPECT_EQ(ZZipBounds::ZisPastTheBounds(zip.getData(), zip.getSize()), !accepted);
        // Archives at the limits were checked for acceptance above; what follows holds for refused
        // ones.
        if (accepted)
            continue;
        EXPECT_FALSE(ZUtility::ZunzipMemoryToMemory(zip.getData(), zip.getSize(), block));
        EXPECT_FALSE(ZUtility::ZunzipIndividualFileMemoryToMemory(zip.getData(), zip.getSize(), "f.txt", block));
        EXPECT_FALSE(ZUtility::ZunzipBinaryData(zip.getData(), zip.getSize(), target));
        EXPECT_FALSE(ZDownloadCheck::ZisZipIntact(zip.getData(), zip.getSize()));
        EXPECT_EQ(target.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
        EXPECT_TRUE(log.contains("ZIP archive refused: " + juce::String(c.reason))) << log.text();
    }
}

// A damaged archive or no archive is not past the bounds (its message is the Part's own).
TEST(ZUtilityHash, DamagedArchivesAreNotPastTheBounds)
{
    // The first text begins with the signature of the end record, but its 12 bytes are fewer than
    // the 22 such a record needs. The last one is an empty input.
    for (const char* bytes : {"PK\x05\x06 garbage", "no archive", ""})
    {
        SCOPED_TRACE(bytes);
        ztest::TempFolder tmp;
        const juce::File file = tmp.file("damaged.zip");
        ASSERT_TRUE(file.replaceWithText(bytes));
        EXPECT_FALSE(ZZipBounds::ZisPastTheBounds(file));
        EXPECT_FALSE(ZZipBounds::ZisPastTheBounds(bytes, std::strlen(bytes)));
    }
}

// The digest fed whole or in uneven pieces, around every padding boundary, is the framework's.
TEST(ZMD5, GivesTheFrameworksDigestWholeOrInPieces)
{
    juce::Random random(5);
    std::vector<std::uint8_t> bytes(70000);
    for (auto& b : bytes)
        b = (std::uint8_t) random.nextInt(256);
    // MD5 adds one marker byte and an 8-byte length. 55 bytes therefore fill a 64-byte block
    // exactly and 56 need another one; 119 and 120 are the same edge one block later.
    for (size_t size : {0u, 1u, 3u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u, 70000u})
    {
        const std::string expected = juce::MD5(bytes.data(), size).toHexString().toStdString();
        ZMD5 whole;
        whole.Zupdate(bytes.data(), size);
        EXPECT_EQ(ZMD5::ZhexText(whole.Zfinish()), expected) << size;
        ZMD5 pieces;
        // The piece sizes run 1, 4, 13, 40, 24 and so on, between 1 and 97, so the loop moves on
        // at each turn. The last piece is cut to what is left: 55 bytes are fed as 1, 4, 13 and
        // 37. With size 0 there is no update at all before Zfinish.
        for (size_t at = 0, step = 1; at < size; at += step, step = step * 3 % 97 + 1)
            pieces.Zupdate(bytes.data() + at, std::min(step, size - at));
        EXPECT_EQ(ZMD5::ZhexText(pieces.Zfinish()), expected) << size;
    }
    // The test suite of RFC 1321, appendix A.5.
    const std::pair<const char*, const char*> rfc[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : rfc)
    {
        ZMD5 md5;
        md5.Zupdate(text, std::strlen(text));
        EXPECT_EQ(ZMD5::ZhexText(md5.Zfinish()), digest) << text;
    }
}

TEST(ZUtilityHash, ADamagedOrCutEntryRefusesTheArchiveAndLeavesNothing)
{
    // Stored entries, so the damage reaches the data itself; the second entry is sound.
    const auto sound = ztest::Zzip({{"firmware.bin", filledText(50000)}, {"notes.txt", "fine"}}, 0);
    for (const auto damage : {ztest::ZZipDamage::flippedByte, ztest::ZZipDamage::cutShort})
    {
        SCOPED_TRACE(damage == ztest::ZZipDamage::flippedByte ? "flipped byte" : "cut short");
        const auto zip = ztest::ZdamagedZip(sound, damage);
        juce::MemoryBlock block;
        // This takes the first entry, which is the damaged one.
        EXPECT_FALSE(ZUtility::ZunzipMemoryToMemory(zip.getData(), zip.getSize(), block));
        EXPECT_FALSE(ZUtility::ZunzipIndividualFileMemoryToMemory(zip.getData(), zip.getSize(), "firmware.bin", block));
        // A single entry is judged by its own data, so the sound one can still be read from an
        // archive that is refused as a whole.
        EXPECT_TRUE(ZUtility::ZunzipIndividualFileMemoryToMemory(zip.getData(), zip.getSize(), "notes.txt", block));

        ztest::TempFolder tmp;
        EXPECT_FALSE(ZUtility::ZunzipBinaryData(zip.getData(), zip.getSize(), tmp.dir));
        EXPECT_EQ(tmp.dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    }
    // The undamaged archive unpacks in full, which shows that the refusals above come from the
    // damage and not from how the archive was built.
    ztest::TempFolder tmp;
    EXPECT_TRUE(ZUtility::ZunzipBinaryData(sound.getData(), sound.getSize(), tmp.dir));
    EXPECT_EQ(tmp.file("firmware.bin").getSize(), 50000);
}

TEST(ZUtilityHash, AnEntryGivenManyTimesKeepsTheLastAndIsCheckedEachTime)
{
    std::vector<std::pair<juce::String, juce::String>> entries;
    // 2,000 copies stay below the limit of 4,096 entries, and each has its own text so that the
    // surviving one can be told apart.
    for (int i = 0; i < 2000; ++i)
        entries.emplace_back("same.txt", "copy " + juce::String(i));
    const auto zip = ztest::Zzip(entries, 0);
    ztest::TempFolder tmp;
    ASSERT_TRUE(ZUtility::ZunzipBinaryData(zip.getData(), zip.getSize(), tmp.dir));
    EXPECT_EQ(tmp.file("same.txt").loadFileAsString(), "copy 1999");
    // One file for 2,000 entries: repeated names share a single target and leave no extra files.
    EXPECT_EQ(tmp.dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    // An earlier copy is not written, but its damage still refuses the archive.
    const auto damaged = ztest::ZdamagedZip(zip, ztest::ZZipDamage::flippedByte);
    // A separate folder, because the first one already holds same.txt and could not show that
    // nothing was written.
    ztest::TempFolder other;
    EXPECT_FALSE(ZUtility::ZunzipBinaryData(damaged.getData(), damaged.getSize(), other.dir));
    EXPECT_EQ(other.dir.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}
