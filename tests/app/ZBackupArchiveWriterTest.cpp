// The project backup archive written on its own thread: complete, reported on the message
// thread which runs on meanwhile, abandoned without a trace, and a missing project reported.
#include "app/ZBackupArchiveWriter.h"
#include "ZMessagePump.h"
#include "ZTestSupport.h"
#include "gui/harness/ZGuiHarness.h"

#include <gtest/gtest.h>

namespace
{
class BackupArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = ztest::TempFolder::createUnique("backup");
        ASSERT_TRUE(folder.createDirectory());
        projectFile = folder.getChildFile("My Project.pjxml");
        archive = folder.getChildFile("TempProjectXML.zip");
    }
    void TearDown() override { folder.deleteRecursively(); }

    // A project-like file of a few megabytes, which deflate at level 9 takes a while over.
    void writeLargeProject()
    {
        juce::MemoryOutputStream text;
        juce::Random random(11);
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN>\n";
        while (text.getDataSize() < 6 * 1024 * 1024)
            text << "<COMPONENT NAME=\"M" << random.nextInt(100000) << "\" X=\"" << random.nextInt(4000)
                 << "\" VALUE=\"" << random.nextFloat() << "\"/>\n";
        text << "</ZORVAN>\n";
        ASSERT_TRUE(projectFile.replaceWithData(text.getData(), text.getDataSize()));
    }

    juce::File folder, projectFile, archive;
};
} // namespace

TEST_F(BackupArchive, IsCompleteAndReportedOnTheMessageThreadWhichRunsOnMeanwhile)
{
    writeLargeProject();
    ZBackupArchiveWriter writer;
    bool reported = false, written = false, onMessageThread = false, otherMessageFirst = false;
    bool otherMessageHandled = false;
    writer.Zstart(projectFile, archive,
                  [&](bool ok, const juce::String&)
                  {
                      reported = true;
                      written = ok;
                      onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
                      otherMessageFirst = otherMessageHandled;
                  });
    EXPECT_TRUE(writer.ZisWriting());
    // Posted after the start: handled first, since the write does not hold the message thread.
    juce::MessageManager::callAsync([&] { otherMessageHandled = true; });
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return reported; }, 30000));
    EXPECT_TRUE(otherMessageFirst);
    EXPECT_TRUE(onMessageThread);
    EXPECT_FALSE(writer.ZisWriting());
    ASSERT_TRUE(written);

    juce::ZipFile zip(archive);
    ASSERT_EQ(zip.getNumEntries(), 1);
    EXPECT_EQ(zip.getEntry(0)->filename, "zipFile.zip");
    EXPECT_EQ(zip.getEntry(0)->uncompressedSize, projectFile.getSize());
    std::unique_ptr<juce::InputStream> entry(zip.createStreamForEntry(0));
    ASSERT_NE(entry, nullptr);
    juce::MemoryBlock unpacked, original;
    entry->readIntoMemoryBlock(unpacked);
    projectFile.loadFileAsData(original);
    EXPECT_TRUE(unpacked == original);
}

TEST_F(BackupArchive, AbandonedWriteIsNeverReportedAndLeavesNoFile)
{
    writeLargeProject();
    bool reported = false;
    {
        ZBackupArchiveWriter writer;
        writer.Zstart(projectFile, archive, [&](bool, const juce::String&) { reported = true; });
        writer.Zcancel();
        EXPECT_FALSE(writer.ZisWriting());
        // A second start abandons the first; its own end is the one reported.
        writer.Zstart(projectFile, archive, [&](bool, const juce::String&) { reported = true; });
    } // destroyed while writing
    ztest::ZpumpFor(200);
    ztest::pumpMessages();
    EXPECT_FALSE(reported);
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 1) << "only the project file";
}

TEST_F(BackupArchive, AWriteAbandonedOnlyAfterItsArchiveIsInPlaceCountsAsWritten)
{
    writeLargeProject();
    // Asked between blocks, then once more after the rename: only that last answer is "abandon".
    bool archivePlaced = false;
    juce::String error;
    EXPECT_TRUE(ZBackupArchiveWriter::Zwrite(projectFile, archive, error,
                                             [&]
                                             {
                                                 archivePlaced = archivePlaced || archive.existsAsFile();
                                                 return archivePlaced;
                                             }))
        << error;
    EXPECT_TRUE(archive.existsAsFile());
}

TEST_F(BackupArchive, MissingProjectFileIsReportedAndWritesNothing)
{
    ZBackupArchiveWriter writer;
    bool reported = false, written = true;
    juce::String why;
    writer.Zstart(folder.getChildFile("gone.pjxml"), archive,
                  [&](bool ok, const juce::String& error)
                  {
                      reported = true;
                      written = ok;
                      why = error;
                  });
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return reported; }));
    EXPECT_FALSE(written);
    EXPECT_TRUE(why.contains("gone.pjxml")) << why;
    EXPECT_FALSE(archive.exists());
}
