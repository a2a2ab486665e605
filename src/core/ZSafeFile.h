#pragma once
// The one way the program saves a file: the content goes into "temp_" + the file's name
// beside it, every write and the flush are checked, the temporary file is synced to disk
// and renamed over the target in one step, then the folder is synced so the new name
// survives a power cut. The target is always a complete old or new version.
//
// With backups the previous file is kept as <file>_Backup_1 (older ones move on to _2 and
// _3). It is set aside as "temp_backup_" + name (a hard link, made and synced while the new
// content is written, or a checked copy where the file system has no links) before the
// target is replaced, and the backups are rotated
// once the new file is in place. A rotation cut short by a crash is finished by the next
// save or by Zrecover; no generation is ever deleted on the way. The oldest generation's name
// goes with the rotation; its space is given back after the save returns.
#include <juce_core/juce_core.h>

#include <functional>

class ZSafeFile
{
public:
    ZSafeFile() = delete;

    // Writes the whole content; false at the first failure.
    using ZContentWriter = std::function<bool(juce::OutputStream& stream)>;

    enum ZStage
    {
        Z_SAFE_OK = 0,
        Z_SAFE_CREATE_FAILED, // the temporary file could not be created
        Z_SAFE_WRITE_FAILED,  // a write, the flush or the sync failed
        Z_SAFE_BACKUP_FAILED, // the previous file could not be kept, or an earlier rotation not finished
        Z_SAFE_REPLACE_FAILED // the target could not be replaced (a folder, no rights)
    };

    struct ZResult
    {
        ZStage stage = Z_SAFE_OK;
        juce::String error;   // why it failed; empty on success
        juce::String reason;  // the system's own reason for the failure, when it gave one
        juce::File file;      // the file the failure met (the temporary file, the target)
        juce::String warning; // on success: what was left for the next save to finish
        bool ok() const { return stage == Z_SAFE_OK; }
    };

    // Saves the target. On failure the target, its backups and the previous file kept
    // aside are as they were, and the temporary file is removed.
    static ZResult Zwrite(const juce::File& target, const ZContentWriter& writer, bool keepBackups = false);
    static ZResult Zwrite(const juce::File& target, const void* data, size_t size);
    // Zwrite without syncing to disk and without backups: for files made again from the
    // model on every export. Writes, flush and stream status are still checked, and the
    // target is still replaced in one step.
    static ZResult ZwriteUnsynced(const juce::File& target, const ZContentWriter& writer);
    // ZwriteUnsynced whose file and folder are synced to disk a moment later on the releases'
    // thread (at once when it does not run): for a file made, read back and removed while a
    // person waits (a device's compiled image), which need not wait for the disk. A file whose
    // name is gone by then has nothing to sync. A failed late sync is logged.
    static ZResult ZwriteSyncedBehind(const juce::File& target, const ZContentWriter& writer);
    // Zwrite that logs: an ERROR line (prefix + error) on failure, a WARNING line for backups
    // left to the next save. True when the file was written.
    static bool ZwriteLogged(const juce::File& target, const juce::String& logPrefix, bool keepBackups,
                             const ZContentWriter& writer);
    // Saves a copy of source as target, reading and writing with every step checked.
    static ZResult Zcopy(const juce::File& source, const juce::File& target);
    // Finishes a backup rotation that a crash cut short (call before a file is opened).
    static ZResult Zrecover(const juce::File& target);

    // The space of a backup a rotation dropped is given back after the save returns, on a thread
    // of the writer's own, which the core layer starts and stops; without it, at once. While it
    // runs, the memory a large synced write copied its bytes through is kept for the next one.
    static void ZstartReleases();
    // Waits until every dropped backup's space is given back.
    static void ZwaitForReleases();
    // Gives back what is still queued and the kept memory, and ends the thread.
    static void ZstopReleases();

    static juce::File ZgetBackupFile(const juce::File& target, int generation);
    static juce::File ZgetTemporaryFile(const juce::File& target);
    static juce::File ZgetKeptFile(const juce::File& target);

    static constexpr int C_backupCount = 3;
    static const char* const C_temporaryPrefix; // "temp_"
    static const char* const C_keptPrefix;      // "temp_backup_"

    // Test hook: makes this process's saves fail on purpose. Counting restarts when set.
    struct ZFaults
    {
        int failWrite = 0; // the Nth write into a temporary file fails (1 = the first)
        bool failFlush = false;
        bool failSync = false;     // syncing the temporary file
        bool failDataSync = false; // syncing a large temporary file's data while it is written
        int failRename = 0;    // the Nth rename fails
        bool failCopy = false; // setting the previous file aside fails
        bool noLink = false;   // the previous file is copied, never hard-linked
    };
    static void ZsetFaults(const ZFaults& faults);
};
