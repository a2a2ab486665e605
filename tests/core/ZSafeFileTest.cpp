#include <gtest/gtest.h>

#include "ZTestSupport.h"
#include "core/ZSafeFile.h"
#include "driver/ZSaveLoopContent.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
juce::File backup(const juce::File& target, int generation)
{
    return ZSafeFile::ZgetBackupFile(target, generation);
}

// Sets the writer's injected faults for one scope.
struct Faults
{
    explicit Faults(const ZSafeFile::ZFaults& plan) { ZSafeFile::ZsetFaults(plan); }
    ~Faults() { ZSafeFile::ZsetFaults({}); }
};

ZSafeFile::ZContentWriter text(const juce::String& content)
{
    // Four bytes a write, so a failing Nth write lands inside the content.
    return [content](juce::OutputStream& out)
    {
        const char* bytes = content.toRawUTF8();
        const size_t size = content.getNumBytesAsUTF8();
        for (size_t i = 0; i < size; i += 4)
            if (!out.write(bytes + i, std::min<size_t>(4, size - i)))
                return false;
        return true;
    };
}

// A file "current" with backups "one" and "two".
juce::File currentWithTwoBackups(const ztest::TempFolder& folder, const char* name = "Site.pjxml")
{
    const juce::File target = folder.file(name);
    EXPECT_TRUE(target.replaceWithText("current"));
    EXPECT_TRUE(backup(target, 1).replaceWithText("one"));
    EXPECT_TRUE(backup(target, 2).replaceWithText("two"));
    return target;
}

// The names in the folder, sorted.
juce::StringArray namesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
        names.add(entry.getFileName());
    names.sort(false);
    return names;
}
// What this process's open descriptors point to inside the folder (a removed file shows its old path).
juce::StringArray openFilesIn(const juce::File& folder)
{
    juce::StringArray held;
    const juce::String prefix = folder.getFullPathName() + "/";
    for (const auto& link : juce::File("/proc/self/fd").findChildFiles(juce::File::findFiles, false))
    {
        char path[4096];
        const ssize_t size = ::readlink(link.getFullPathName().toRawUTF8(), path, sizeof(path) - 1);
        if (size > 0 && juce::String::fromUTF8(path, (int) size).startsWith(prefix))
            held.add(juce::String::fromUTF8(path, (int) size));
    }
    return held;
}
} // namespace

TEST(ZSafeFile, SavesRotateThreeBackupsAndLeaveNothingElse)
{
    ztest::TempFolder folder;
    const juce::File target = folder.file("Site.pjxml");
    for (const char* version : {"v1", "v2", "v3", "v4", "v5"})
    {
        const ZSafeFile::ZResult result = ZSafeFile::Zwrite(target, text(version), true);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_TRUE(result.warning.isEmpty());
    }
    EXPECT_EQ(target.loadFileAsString(), "v5");
    EXPECT_EQ(backup(target, 1).loadFileAsString(), "v4");
    EXPECT_EQ(backup(target, 2).loadFileAsString(), "v3");
    EXPECT_EQ(backup(target, 3).loadFileAsString(), "v2");
    EXPECT_EQ(namesIn(folder.dir),
              juce::StringArray({"Site.pjxml", "Site.pjxml_Backup_1", "Site.pjxml_Backup_2", "Site.pjxml_Backup_3"}));
    // The dropped generations' space is given back: no descriptor of this process still holds them.
    ZSafeFile::ZwaitForReleases();
    EXPECT_EQ(openFilesIn(folder.dir), juce::StringArray());

    // Without backups only the file is replaced; an empty content gives an empty file.
    const juce::File cache = folder.file("7_Netlist.dat");
    ASSERT_TRUE(ZSafeFile::Zwrite(cache, "abc", 3).ok());
    ASSERT_TRUE(ZSafeFile::Zwrite(cache, nullptr, 0).ok());
    EXPECT_TRUE(cache.existsAsFile());
    EXPECT_EQ(cache.getSize(), 0);
    EXPECT_FALSE(backup(cache, 1).exists());

    // A copy holds the same bytes.
    ASSERT_TRUE(ZSafeFile::Zcopy(target, folder.file("copy")).ok());
    EXPECT_EQ(folder.file("copy").loadFileAsString(), "v5");
    EXPECT_FALSE(ZSafeFile::Zcopy(folder.file("missing"), folder.file("copy")).ok());
    EXPECT_EQ(folder.file("copy").loadFileAsString(), "v5");
}

TEST(ZSafeFile, AnyFailureLeavesTheFileAndEveryBackupAsTheyWere)
{
    struct Case
    {
        const char* name;
        ZSafeFile::ZFaults faults;
        bool keepBackups;
        ZSafeFile::ZStage stage;
    };
    auto plan = [](auto set)
    {
        ZSafeFile::ZFaults faults;
        set(faults);
        return faults;
    };
    const Case cases[] = {
        {"first write", plan([](auto& f) { f.failWrite = 1; }), true, ZSafeFile::Z_SAFE_WRITE_FAILED},
        {"third write", plan([](auto& f) { f.failWrite = 3; }), true, ZSafeFile::Z_SAFE_WRITE_FAILED},
        {"flush", plan([](auto& f) { f.failFlush = true; }), true, ZSafeFile::Z_SAFE_WRITE_FAILED},
        {"sync", plan([](auto& f) { f.failSync = true; }), true, ZSafeFile::Z_SAFE_WRITE_FAILED},
        {"copy aside", plan([](auto& f) { f.failCopy = true; }), true, ZSafeFile::Z_SAFE_BACKUP_FAILED},
        // The new content takes 3 writes; the 4th is the copy's.
        {"write of the copy",
         plan(
             [](auto& f)
             {
                 f.noLink = true;
                 f.failWrite = 4;
             }),
         true, ZSafeFile::Z_SAFE_BACKUP_FAILED},
        {"rename of the copy",
         plan(
             [](auto& f)
             {
                 f.noLink = true;
                 f.failRename = 1;
             }),
         true, ZSafeFile::Z_SAFE_BACKUP_FAILED},
        {"rename onto the file", plan([](auto& f) { f.failRename = 1; }), true, ZSafeFile::Z_SAFE_REPLACE_FAILED},
        {"rename without backups", plan([](auto& f) { f.failRename = 1; }), false, ZSafeFile::Z_SAFE_REPLACE_FAILED},
        {"write without backups", plan([](auto& f) { f.failWrite = 2; }), false, ZSafeFile::Z_SAFE_WRITE_FAILED},
    };
    for (const auto& c : cases)
    {
        ztest::TempFolder folder;
        const juce::File target = currentWithTwoBackups(folder);
        const juce::StringArray before = namesIn(folder.dir);

        ZSafeFile::ZResult result;
        {
            Faults faults(c.faults);
            result = ZSafeFile::Zwrite(target, text("new content!"), c.keepBackups);
        }
        EXPECT_EQ(result.stage, c.stage) << c.name;
        EXPECT_TRUE(result.error.isNotEmpty()) << c.name;
        EXPECT_EQ(target.loadFileAsString(), "current") << c.name;
        EXPECT_EQ(backup(target, 1).loadFileAsString(), "one") << c.name;
        EXPECT_EQ(backup(target, 2).loadFileAsString(), "two") << c.name;
        EXPECT_EQ(namesIn(folder.dir), before) << c.name; // no temporary or kept file left
    }
}

TEST(ZSafeFile, ABodyThatIgnoresAFailedWriteStillFails)
{
    ztest::TempFolder folder;
    const juce::File target = folder.file("Settings.xml");
    ASSERT_TRUE(target.replaceWithText("current"));
    ZSafeFile::ZFaults plan;
    plan.failWrite = 1;
    Faults faults(plan);
    const auto result = ZSafeFile::Zwrite(target,
                                          [](juce::OutputStream& out)
                                          {
                                              out << "ignored";
                                              return true;
                                          });
    EXPECT_EQ(result.stage, ZSafeFile::Z_SAFE_WRITE_FAILED);
    EXPECT_EQ(target.loadFileAsString(), "current");
}

// A synced file of several megabytes, written in uneven pieces and once from its start again
// (its pages are sent to the disk while it is written, and handed to the system on a thread of
// their own): every byte as written, and the position after each piece where it ends.
TEST(ZSafeFile, LargeSyncedFilesKeepEveryByteAsWritten)
{
    ztest::TempFolder folder;
    const juce::File target = folder.file("Large.pjxml");
    std::mt19937 random(3);
    std::vector<char> first((size_t) 3 << 20), second(((size_t) 5 << 20) + 12345);
    for (auto* bytes : {&first, &second})
        for (auto& b : *bytes)
            b = (char) (random() & 0xFF);
    const auto result =
        ZSafeFile::Zwrite(target,
                          [&](juce::OutputStream& out)
                          {
                              if (!out.write(first.data(), first.size()) ||
                                  out.getPosition() != (juce::int64) first.size() || !out.setPosition(0) ||
                                  out.getPosition() != 0)
                                  return false;
                              for (size_t at = 0, step = 1; at < second.size();
                                   at += step, step = step * 7 % 300007 + 1)
                              {
                                  const size_t piece = std::min(step, second.size() - at);
                                  if (!out.write(second.data() + at, piece) ||
                                      out.getPosition() != (juce::int64)(at + piece))
                                      return false;
                              }
                              return true;
                          });
    ASSERT_TRUE(result.ok()) << result.error;
    juce::MemoryBlock saved;
    ASSERT_TRUE(target.loadFileAsData(saved));
    ASSERT_EQ(saved.getSize(), second.size());
    EXPECT_EQ(std::memcmp(saved.getData(), second.data(), second.size()), 0);
}

// Large synced writes one after another and two at once, each of another size and content (the
// memory a write copies through is kept for the next one): every file holds its own bytes only.
// The two at once meet halfway through their content, so both are being written together.
TEST(ZSafeFile, LargeWritesInTurnAndAtOnceHoldOnlyTheirOwnBytes)
{
    // Writes in one folder take turns: each writer has a folder of its own.
    ztest::TempFolder folders[3];
    std::atomic<int> halfway{0};
    const auto writeAndCheck = [&](int writer, int round, int meet)
    {
        std::mt19937 random((unsigned) (writer * 100 + round));
        std::vector<char> bytes(((size_t) 700 << 10) + (size_t) writer * 37000 + (size_t) round * 12345);
        for (auto& b : bytes)
            b = (char) (random() & 0xFF);
        const juce::File target = folders[writer].file("Turn.pjxml");
        const size_t half = bytes.size() / 2;
        const auto result =
            ZSafeFile::Zwrite(target,
                              [&](juce::OutputStream& out)
                              {
                                  if (!out.write(bytes.data(), half))
                                      return false;
                                  ++halfway;
                                  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                                  while (halfway.load() < meet && std::chrono::steady_clock::now() < giveUp)
                                      std::this_thread::yield();
                                  return out.write(bytes.data() + half, bytes.size() - half);
                              });
        juce::MemoryBlock saved;
        return result.ok() && target.loadFileAsData(saved) && saved.getSize() == bytes.size() &&
               std::memcmp(saved.getData(), bytes.data(), bytes.size()) == 0;
    };
    // Each write counts itself halfway: the two at once meet when both of a round have.
    constexpr int C_rounds = 3;
    for (int round = 0; round < C_rounds; ++round)
        EXPECT_TRUE(writeAndCheck(0, round, 0)) << "in turn, round " << round;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int writer = 1; writer <= 2; ++writer)
        threads.emplace_back(
            [&, writer]
            {
                for (int round = 0; round < C_rounds; ++round)
                    if (!writeAndCheck(writer, round, C_rounds + 2 * (round + 1)))
                        ++wrong;
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Before the core layer starts the writer's threads and after it stops them, a save runs its write,
// data sync and folder sync on threads of its own: large saves with backups keep every byte and
// every generation either way, and again once the threads are back.
TEST(ZSafeFile, LargeSavesWithAndWithoutTheWritersThreads)
{
    ztest::TempFolder folder;
    const juce::File target = folder.file("Helpers.pjxml");
    const auto sizeOf = [](int round) { return ((size_t) 1 << 20) + (size_t) round * 4099; };
    const auto save = [&](int round)
    {
        const std::vector<char> bytes(sizeOf(round), (char) ('a' + round));
        const auto result = ZSafeFile::Zwrite(
            target, [&](juce::OutputStream& out) { return out.write(bytes.data(), bytes.size()); }, true);
        juce::MemoryBlock saved;
        return result.ok() && result.warning.isEmpty() && target.loadFileAsData(saved) &&
               saved.getSize() == bytes.size() && std::memcmp(saved.getData(), bytes.data(), bytes.size()) == 0;
    };
    EXPECT_TRUE(save(0));
    ZSafeFile::ZstopReleases();
    EXPECT_TRUE(save(1));
    EXPECT_TRUE(save(2));
    ZSafeFile::ZstartReleases();
    EXPECT_TRUE(save(3));
    for (int generation = 1; generation <= 3; ++generation)
        EXPECT_EQ(backup(target, generation).getSize(), (juce::int64) sizeOf(3 - generation)) << generation;
    EXPECT_EQ(namesIn(folder.dir).size(), 4);
}

// A file's data is synced while it is still being written, from its first 64 KB on; a
// failure there fails the save even when the sync at the end succeeds (the system reports a
// failed write once).
TEST(ZSafeFile, AFailedSyncWhileAFileIsWrittenFailsTheSave)
{
    for (const size_t size : {(size_t) 400 << 10, (size_t) 6 << 20})
    {
        SCOPED_TRACE(size);
        ztest::TempFolder folder;
        const juce::File target = folder.file("Large.pjxml");
        ASSERT_TRUE(target.replaceWithText("current"));
        const std::vector<char> bytes(size, 'x');
        // A pause once the first 320 KB are written, so the thread's sync runs while the
        // file is still being written, as during a long save (a sync still waiting when the file
        // ends is left to the sync at the end).
        auto write = [&](juce::OutputStream& out)
        {
            for (size_t at = 0; at < bytes.size(); at += 65536)
            {
                if (!out.write(bytes.data() + at, juce::jmin((size_t) 65536, bytes.size() - at)))
                    return false;
                if (at == (size_t) 5 * 65536)
                    juce::Thread::sleep(1000);
            }
            return true;
        };
        ZSafeFile::ZFaults plan;
        plan.failDataSync = true;
        {
            Faults faults(plan);
            const auto result = ZSafeFile::Zwrite(target, write, true);
            EXPECT_EQ(result.stage, ZSafeFile::Z_SAFE_WRITE_FAILED);
            EXPECT_TRUE(result.error.isNotEmpty());
        }
        EXPECT_EQ(target.loadFileAsString(), "current");
        EXPECT_FALSE(ZSafeFile::ZgetTemporaryFile(target).exists());
        EXPECT_FALSE(ZSafeFile::ZgetKeptFile(target).exists());
        EXPECT_FALSE(ZSafeFile::ZgetBackupFile(target, 1).exists());

        const auto result = ZSafeFile::Zwrite(target, write, true);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(target.getSize(), (juce::int64) bytes.size());
        EXPECT_EQ(ZSafeFile::ZgetBackupFile(target, 1).loadFileAsString(), "current");
    }
}

// Both writers that leave the sync out of the caller's wait: the unsynced one and the one whose
// sync follows on the releases' thread.
TEST(ZSafeFile, UnsyncedSavesStillCheckEveryWriteAndTheFlush)
{
    using Writer = ZSafeFile::ZResult (*)(const juce::File&, const ZSafeFile::ZContentWriter&);
    for (Writer write : {&ZSafeFile::ZwriteUnsynced, &ZSafeFile::ZwriteSyncedBehind})
    {
        ztest::TempFolder folder;
        const juce::File target = folder.file("page.html");
        ASSERT_TRUE(target.replaceWithText(juce::String::repeatedString("old ", 1000)));
        EXPECT_TRUE(write(target, text("new")).ok());
        EXPECT_EQ(target.loadFileAsString(), "new");

        for (int fault = 0; fault < 2; ++fault)
        {
            ZSafeFile::ZFaults plan;
            plan.failWrite = fault == 0 ? 1 : 0;
            plan.failFlush = fault == 1;
            Faults faults(plan);
            EXPECT_EQ(write(target, text("lost")).stage, ZSafeFile::Z_SAFE_WRITE_FAILED);
            EXPECT_EQ(target.loadFileAsString(), "new");
        }
        EXPECT_EQ(write(folder.dir, text("x")).stage, ZSafeFile::Z_SAFE_REPLACE_FAILED);
        EXPECT_EQ(namesIn(folder.dir), juce::StringArray({"page.html"}));

        // Read back and removed at once, as a compile does with its image: the late sync still ends.
        const juce::File image = folder.file("image.xml");
        ASSERT_TRUE(write(image, text("image")).ok());
        EXPECT_EQ(image.loadFileAsString(), "image");
        EXPECT_TRUE(image.deleteFile());
        ZSafeFile::ZwaitForReleases();
        EXPECT_EQ(namesIn(folder.dir), juce::StringArray({"page.html"}));
    }
}

TEST(ZSafeFile, ObstaclesInTheWayFailWithoutTouchingAnything)
{
    ztest::TempFolder folder;
    const juce::File target = folder.file("Site.pjxml");
    ASSERT_TRUE(target.replaceWithText("current"));

    // The temporary file's place is taken by a folder.
    ASSERT_TRUE(ZSafeFile::ZgetTemporaryFile(target).createDirectory());
    const auto blocked = ZSafeFile::Zwrite(target, text("new"), true);
    EXPECT_EQ(blocked.stage, ZSafeFile::Z_SAFE_CREATE_FAILED);
    EXPECT_EQ(blocked.reason, juce::String(std::strerror(EISDIR)));
    EXPECT_EQ(blocked.file, ZSafeFile::ZgetTemporaryFile(target));
    ASSERT_TRUE(ZSafeFile::ZgetTemporaryFile(target).deleteRecursively());

    // The target is a folder, or no file at all.
    EXPECT_EQ(ZSafeFile::Zwrite(folder.dir, text("new")).stage, ZSafeFile::Z_SAFE_REPLACE_FAILED);
    EXPECT_EQ(ZSafeFile::Zwrite(juce::File(), text("new")).stage, ZSafeFile::Z_SAFE_REPLACE_FAILED);
    EXPECT_EQ(target.loadFileAsString(), "current");
    EXPECT_EQ(namesIn(folder.dir), juce::StringArray({"Site.pjxml"}));
}

TEST(ZSafeFile, ARotationCutShortIsFinishedLaterAndLosesNoGeneration)
{
    // Rename 1 puts the new file in place; 2 (moving _Backup_2 on) fails.
    ztest::TempFolder folder;
    const juce::File target = currentWithTwoBackups(folder);
    {
        ZSafeFile::ZFaults plan;
        plan.failRename = 2;
        Faults faults(plan);
        const auto result = ZSafeFile::Zwrite(target, text("new"), true);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_TRUE(result.warning.contains("Backups not rotated"));
    }
    EXPECT_EQ(target.loadFileAsString(), "new");
    EXPECT_EQ(ZSafeFile::ZgetKeptFile(target).loadFileAsString(), "current");

    // The next save rotates the kept version in before it keeps its own.
    ASSERT_TRUE(ZSafeFile::Zwrite(target, text("newer"), true).ok());
    EXPECT_EQ(target.loadFileAsString(), "newer");
    EXPECT_EQ(backup(target, 1).loadFileAsString(), "new");
    EXPECT_EQ(backup(target, 2).loadFileAsString(), "current");
    EXPECT_EQ(backup(target, 3).loadFileAsString(), "one");
    EXPECT_FALSE(ZSafeFile::ZgetKeptFile(target).exists());
}

TEST(ZSafeFile, RecoveryFinishesEveryStateAnInterruptedSaveLeaves)
{
    // What a kill can leave while "new" replaces "current" (backups one, two, three),
    // and the backups once recovered. A kept file equal to the target was set aside by a
    // save that never replaced it.
    struct Case
    {
        const char* name;
        const char* target;
        const char* kept;
        const char* backups[3];
        const char* recovered[3];
    };
    const Case cases[] = {
        {"kept, target not replaced", "current", "current", {"one", "two", "three"}, {"one", "two", "three"}},
        {"kept, target replaced", "new", "current", {"one", "two", "three"}, {"current", "one", "two"}},
        {"oldest dropped", "new", "current", {"one", "two", nullptr}, {"current", "one", "two"}},
        {"second moved on", "new", "current", {"one", nullptr, "two"}, {"current", "one", "two"}},
        {"first moved on", "new", "current", {nullptr, "one", "two"}, {"current", "one", "two"}},
        {"nothing kept", "new", nullptr, {"current", "one", "two"}, {"current", "one", "two"}},
        {"first backups", "new", "current", {nullptr, nullptr, nullptr}, {"current", nullptr, nullptr}},
    };
    for (const auto& c : cases)
    {
        ztest::TempFolder folder;
        const juce::File target = folder.file("Site.pjxml");
        ASSERT_TRUE(target.replaceWithText(c.target));
        if (c.kept != nullptr)
        {
            ASSERT_TRUE(ZSafeFile::ZgetKeptFile(target).replaceWithText(c.kept));
        }
        for (int g = 1; g <= 3; ++g)
        {
            if (c.backups[g - 1] != nullptr)
            {
                ASSERT_TRUE(backup(target, g).replaceWithText(c.backups[g - 1]));
            }
        }

        // Recovering twice is the same as once.
        for (int pass = 0; pass < 2; ++pass)
        {
            const auto result = ZSafeFile::Zrecover(target);
            ASSERT_TRUE(result.ok()) << c.name << ": " << result.error;
            EXPECT_EQ(target.loadFileAsString(), c.target) << c.name;
            EXPECT_FALSE(ZSafeFile::ZgetKeptFile(target).exists()) << c.name;
            for (int g = 1; g <= 3; ++g)
            {
                if (c.recovered[g - 1] == nullptr)
                    EXPECT_FALSE(backup(target, g).exists()) << c.name << " " << g;
                else
                    EXPECT_EQ(backup(target, g).loadFileAsString(), c.recovered[g - 1]) << c.name << " " << g;
            }
        }
    }
}

TEST(ZSafeFile, AnObstacleInTheBackupsStopsTheRotationWithEverythingKept)
{
    ztest::TempFolder folder;
    const juce::File target = currentWithTwoBackups(folder, "design.xml");
    // A non-empty folder in the place of the oldest generation cannot be removed.
    ASSERT_TRUE(backup(target, 3).getChildFile("inner").create().wasOk());

    const auto saved = ZSafeFile::Zwrite(target, text("new"), true);
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved.warning.isNotEmpty());
    EXPECT_EQ(ZSafeFile::ZgetKeptFile(target).loadFileAsString(), "current");

    // Until the obstacle is gone, a save with backups is refused rather than drop "current".
    EXPECT_EQ(ZSafeFile::Zwrite(target, text("newer"), true).stage, ZSafeFile::Z_SAFE_BACKUP_FAILED);
    EXPECT_EQ(target.loadFileAsString(), "new");
    EXPECT_EQ(ZSafeFile::ZgetKeptFile(target).loadFileAsString(), "current");
    EXPECT_EQ(backup(target, 1).loadFileAsString(), "one");
    EXPECT_EQ(backup(target, 2).loadFileAsString(), "two");
    EXPECT_TRUE(backup(target, 3).getChildFile("inner").exists());

    ASSERT_TRUE(backup(target, 3).deleteRecursively());
    ASSERT_TRUE(ZSafeFile::Zwrite(target, text("newer"), true).ok());
    EXPECT_EQ(backup(target, 1).loadFileAsString(), "new");
    EXPECT_EQ(backup(target, 2).loadFileAsString(), "current");
    EXPECT_EQ(backup(target, 3).loadFileAsString(), "one");
}

TEST(ZSafeFile, SavesOfOneFileFromManyThreadsNeverMix)
{
    ztest::TempFolder folder;
    const juce::File target = folder.file("1_Netlist.dat");
    std::vector<std::thread> threads;
    for (int t = 1; t <= 4; ++t)
        threads.emplace_back(
            [&target, t]
            {
                for (int i = 0; i < 5; ++i)
                    EXPECT_TRUE(ZSafeFile::Zwrite(target, zsaveloop::writer(t * 100 + i)).ok());
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_GT(zsaveloop::versionOf(target), 0);
    EXPECT_FALSE(ZSafeFile::ZgetTemporaryFile(target).exists());
}

// A process forked from one whose writer's threads run has a copy of them that runs nothing: its
// large save with backups runs each task on a thread of its own, and ends.
TEST(ZSafeFile, AForkedProcessSavesWithoutTheParentsThreads)
{
#if defined(__SANITIZE_THREAD__)
#define Z_FORK_STARTS_NO_THREAD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define Z_FORK_STARTS_NO_THREAD 1
#endif
#endif
#ifdef Z_FORK_STARTS_NO_THREAD
    GTEST_SKIP() << "ThreadSanitizer ends a forked child of a threaded process that starts a thread";
#endif
    ztest::TempFolder folder;
    const juce::File target = folder.file("Forked.pjxml");
    ASSERT_TRUE(target.replaceWithText("before"));
    constexpr size_t C_size = (size_t) 1 << 20;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        const std::vector<char> bytes(C_size, 'f');
        const auto result = ZSafeFile::Zwrite(
            target, [&](juce::OutputStream& out) { return out.write(bytes.data(), bytes.size()); }, true);
        ::_exit(result.ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(target.getSize(), (juce::int64) C_size);
    EXPECT_EQ(backup(target, 1).loadFileAsString(), "before");
}

// A second instance of the program saves the same file: each process's saves succeed and the
// file is always one complete version.
TEST(ZSafeFile, SavesOfOneFileFromTwoProcessesNeverMix)
{
    ztest::TempFolder folder;
    const juce::File target = folder.file("Settings.xml");
    constexpr int C_saves = 60;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        int failed = 0;
        for (int i = 0; i < C_saves; ++i)
            failed += ZSafeFile::Zwrite(target, zsaveloop::writer(1000 + i)).ok() ? 0 : 1;
        ::_exit(failed == 0 ? 0 : 1);
    }
    int failed = 0, incomplete = 0;
    for (int i = 0; i < C_saves; ++i)
    {
        failed += ZSafeFile::Zwrite(target, zsaveloop::writer(2000 + i)).ok() ? 0 : 1;
        incomplete += zsaveloop::versionOf(target) > 0 ? 0 : 1;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's saves failed";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(incomplete, 0);
    EXPECT_GT(zsaveloop::versionOf(target), 0);
    EXPECT_FALSE(ZSafeFile::ZgetTemporaryFile(target).exists());
}

// A file system of its own in memory (mounting needs the rights to); unmounted at the end.
struct MemoryDisk
{
    MemoryDisk(const juce::File& at, const char* size) : point(at)
    {
        point.createDirectory();
        const juce::String options = "size=" + juce::String(size);
        if (::mount("tmpfs", point.getFullPathName().toRawUTF8(), "tmpfs", 0, options.toRawUTF8()) == 0)
            mounted = true;
        else
            error = std::strerror(errno);
    }
    ~MemoryDisk()
    {
        if (mounted)
            ::umount2(point.getFullPathName().toRawUTF8(), MNT_DETACH);
    }
    MemoryDisk(const MemoryDisk&) = delete;
    MemoryDisk& operator=(const MemoryDisk&) = delete;

    juce::File point;
    bool mounted = false;
    std::string error;
};

// A small disk of its own, so that it really fills up.
class ZSafeFileFullDisk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!disk.mounted)
            GTEST_SKIP() << "cannot mount a small file system here: " << disk.error;
    }
    void TearDown() override { ZSafeFile::ZsetFaults({}); }
    static juce::String filler(char c, int kib)
    {
        return juce::String::repeatedString(juce::String::charToString(c), kib * 1024);
    }

    ztest::TempFolder folder;
    MemoryDisk disk{folder.file("disk"), "256k"};
    const juce::File& mountPoint = disk.point;
};

TEST_F(ZSafeFileFullDisk, NothingIsLostWhenTheDiskFills)
{
    // 256 KiB: the file (120), two backups (40 + 20) leave about 76 KiB free.
    struct Case
    {
        const char* name;
        int newKiB;
        bool noLink;
        ZSafeFile::ZStage stage;
    };
    const Case cases[] = {
        {"linked aside", 16, false, ZSafeFile::Z_SAFE_OK},
        {"copy aside does not fit", 16, true, ZSafeFile::Z_SAFE_BACKUP_FAILED},
        {"new file does not fit", 200, false, ZSafeFile::Z_SAFE_WRITE_FAILED},
    };
    for (const auto& c : cases)
    {
        const juce::File target = mountPoint.getChildFile("Site.pjxml");
        const juce::String current = filler('c', 120), one = filler('1', 40), two = filler('2', 20);
        ASSERT_TRUE(target.replaceWithText(current)) << c.name;
        ASSERT_TRUE(backup(target, 1).replaceWithText(one)) << c.name;
        ASSERT_TRUE(backup(target, 2).replaceWithText(two)) << c.name;

        ZSafeFile::ZFaults plan;
        plan.noLink = c.noLink;
        ZSafeFile::ZsetFaults(plan);
        const juce::String next = filler('n', c.newKiB);
        const auto result = ZSafeFile::Zwrite(target, text(next), true);
        ZSafeFile::ZsetFaults({});

        EXPECT_EQ(result.stage, c.stage) << c.name << ": " << result.error;
        // A failure names the file it met and the system's reason.
        if (!result.ok())
        {
            EXPECT_EQ(result.reason, juce::String(std::strerror(ENOSPC))) << c.name;
            EXPECT_TRUE(result.file.getParentDirectory() == mountPoint) << c.name << ": " << result.file.getFullPathName();
        }
        if (result.ok())
        {
            EXPECT_EQ(target.loadFileAsString(), next) << c.name;
            EXPECT_EQ(backup(target, 1).loadFileAsString(), current) << c.name;
            EXPECT_EQ(backup(target, 2).loadFileAsString(), one) << c.name;
            EXPECT_EQ(backup(target, 3).loadFileAsString(), two) << c.name;
        }
        else
        {
            EXPECT_EQ(target.loadFileAsString(), current) << c.name;
            EXPECT_EQ(backup(target, 1).loadFileAsString(), one) << c.name;
            EXPECT_EQ(backup(target, 2).loadFileAsString(), two) << c.name;
            EXPECT_FALSE(backup(target, 3).exists()) << c.name;
        }
        EXPECT_FALSE(ZSafeFile::ZgetTemporaryFile(target).exists()) << c.name;
        EXPECT_FALSE(ZSafeFile::ZgetKeptFile(target).exists()) << c.name;
        for (const auto& entry : mountPoint.findChildFiles(juce::File::findFiles, false))
            entry.deleteFile();
    }

    // A copy that does not fit is refused and leaves nothing behind.
    const juce::File big = mountPoint.getChildFile("big");
    ASSERT_TRUE(big.replaceWithText(filler('b', 160)));
    EXPECT_EQ(ZSafeFile::Zcopy(big, mountPoint.getChildFile("copy")).stage, ZSafeFile::Z_SAFE_WRITE_FAILED);
    EXPECT_EQ(namesIn(mountPoint), juce::StringArray({"big"}));
}

// Wherever the disk fills, in whichever part of a write the system stops taking bytes (a full
// disk first takes part of a write, then refuses), a save either holds every byte or fails and
// leaves the file as it was.
TEST_F(ZSafeFileFullDisk, ASaveMeetingAFullDiskNeverReplacesTheFileWithPartOfIt)
{
    const juce::File target = mountPoint.getChildFile("Site.pjxml");
    const juce::String current = filler('c', 20);
    ASSERT_TRUE(target.replaceWithText(current));
    ASSERT_TRUE(mountPoint.getChildFile("filler").replaceWithText(filler('f', 150)));
    int saved = 0, refused = 0;
    for (int size = 60 * 1024; size < 110 * 1024; size += 1237)
    {
        const juce::String next = juce::String::repeatedString("n", size);
        const bool synced = (size / 1237) % 2 == 0; // the synced and the plain writer in turn
        const auto result =
            synced ? ZSafeFile::Zwrite(target, text(next)) : ZSafeFile::ZwriteUnsynced(target, text(next));
        if (result.ok())
        {
            ++saved;
            EXPECT_EQ(target.getSize(), size);
            ASSERT_TRUE(target.replaceWithText(current));
        }
        else
        {
            ++refused;
            EXPECT_EQ(result.stage, ZSafeFile::Z_SAFE_WRITE_FAILED) << size << ": " << result.error;
            EXPECT_EQ(target.loadFileAsString(), current) << size;
        }
        EXPECT_FALSE(ZSafeFile::ZgetTemporaryFile(target).exists()) << size;
    }
    EXPECT_GT(saved, 0);
    EXPECT_GT(refused, 0);
}

// A file past the first megabyte has its data synced while it is written: a full disk met then
// fails the save with the system's reason and leaves the file as it was.
TEST_F(ZSafeFileFullDisk, ALargeFileMeetingAFullDiskFailsWithTheReason)
{
    MemoryDisk large(folder.file("large"), "3m");
    ASSERT_TRUE(large.mounted) << large.error;
    const juce::File target = large.point.getChildFile("Site.pjxml");
    ASSERT_TRUE(target.replaceWithText("current"));
    const std::vector<char> bytes((size_t) 6 << 20, 'n');
    const auto result = ZSafeFile::Zwrite(
        target,
        [&](juce::OutputStream& out)
        {
            for (size_t at = 0; at < bytes.size(); at += 4096)
                out.write(bytes.data() + at, 4096); // results ignored: the stream remembers
            return true;
        },
        true);
    EXPECT_EQ(result.stage, ZSafeFile::Z_SAFE_WRITE_FAILED) << result.error;
    EXPECT_EQ(result.reason, juce::String(std::strerror(ENOSPC)));
    EXPECT_EQ(target.loadFileAsString(), "current");
    EXPECT_FALSE(ZSafeFile::ZgetTemporaryFile(target).exists());
    EXPECT_FALSE(ZSafeFile::ZgetKeptFile(target).exists());
}

#ifdef Z_SAVE_LOOP
// The save loop driver: starts a loop, names its process, and reports once it is reaped.
class SaveLoops
{
public:
    explicit SaveLoops(const juce::File& target)
    {
        int toDriver[2], fromDriver[2];
        if (::pipe(toDriver) != 0 || ::pipe(fromDriver) != 0)
            return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, toDriver[0], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, fromDriver[1], STDOUT_FILENO);
        ::posix_spawn_file_actions_addclose(&actions, toDriver[1]);
        ::posix_spawn_file_actions_addclose(&actions, fromDriver[0]);
        std::string program = Z_SAVE_LOOP, path = target.getFullPathName().toStdString();
        char* argv[] = {program.data(), path.data(), nullptr};
        if (::posix_spawn(&driver, program.c_str(), &actions, nullptr, argv, environ) != 0)
            driver = 0;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(toDriver[0]);
        ::close(fromDriver[1]);
        input = ::fdopen(toDriver[1], "w");
        output = ::fdopen(fromDriver[0], "r");
    }
    ~SaveLoops()
    {
        if (input != nullptr)
            std::fclose(input); // the driver ends at the end of its input
        if (output != nullptr)
            std::fclose(output);
        if (driver > 0)
            ::waitpid(driver, nullptr, 0);
    }
    bool started() const { return driver > 0 && input != nullptr && output != nullptr; }

    // Runs one loop for the given time, then kills it and waits until it is gone.
    bool runAndKill(bool copy, std::chrono::microseconds time)
    {
        char line[64];
        if (std::fputs(copy ? "copy\n" : "link\n", input) < 0 || std::fflush(input) != 0 ||
            std::fgets(line, sizeof(line), output) == nullptr)
            return false;
        std::this_thread::sleep_for(time);
        ::kill((pid_t) std::atoi(line), SIGKILL);
        return std::fgets(line, sizeof(line), output) != nullptr && std::strncmp(line, "done", 4) == 0;
    }

private:
    pid_t driver = 0;
    FILE* input = nullptr;
    FILE* output = nullptr;
};

TEST(ZSafeFile, SavesKilledAtRandomLeaveACompleteFileAndEveryGeneration)
{
    // Kills test what a crash leaves, not the disk: in memory when allowed, saves are quick.
    ztest::TempFolder folder;
    const MemoryDisk disk(folder.file("disk"), "16m");
    const juce::File target = (disk.mounted ? disk.point : folder.dir).getChildFile("Site.pjxml");
    const juce::File kept = ZSafeFile::ZgetKeptFile(target);
    const auto start = std::chrono::steady_clock::now();
    for (int version = 1; version <= 4; ++version)
        ASSERT_TRUE(ZSafeFile::Zwrite(target, zsaveloop::writer(version), true).ok());
    // Kills land anywhere in up to two saves of this disk.
    const auto save =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 4;

    SaveLoops loops(target);
    ASSERT_TRUE(loops.started());
    std::mt19937 random(20240607);
    std::uniform_int_distribution<long long> delay(0, 2 * save.count());
    int version = 4, incomplete = 0, lost = 0, unrecovered = 0, leftovers = 0;
    constexpr int C_kills = 150;
    for (int kill = 0; kill < C_kills; ++kill)
    {
        // Every other loop copies the previous version aside instead of linking it.
        ASSERT_TRUE(loops.runAndKill(kill % 4 >= 2, std::chrono::microseconds(delay(random))));

        // The file is a complete version, never older than the last one seen.
        const int now = zsaveloop::versionOf(target);
        if (now < version)
        {
            ++incomplete;
            continue;
        }
        // The three versions before it are all still on disk (as backups or kept aside).
        std::set<int> onDisk{zsaveloop::versionOf(kept)};
        for (int g = 1; g <= 3; ++g)
            onDisk.insert(zsaveloop::versionOf(backup(target, g)));
        for (int g = 1; g <= 3; ++g)
            lost += onDisk.count(now - g) == 0 ? 1 : 0;
        leftovers += kept.exists() || ZSafeFile::ZgetTemporaryFile(target).exists() ? 1 : 0;

        // The next open or save puts every generation in its place.
        version = now;
        if (kill % 3 != 0)
            ASSERT_TRUE(ZSafeFile::Zrecover(target).ok());
        else
            ASSERT_TRUE(ZSafeFile::Zwrite(target, zsaveloop::writer(++version), true).ok());
        for (int g = 1; g <= 3; ++g)
            unrecovered += zsaveloop::versionOf(backup(target, g)) == version - g ? 0 : 1;
        unrecovered += kept.exists() ? 1 : 0;
    }
    EXPECT_EQ(incomplete, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(unrecovered, 0);
    std::printf("[ kill test ] %d kills, %d cut a save short, the file reached version %d\n", C_kills, leftovers,
                version);
}
#endif
