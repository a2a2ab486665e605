#pragma once
// The project backup archive sent to the devices when a project goes online: one entry
// "zipFile.zip" holding the project file's bytes, deflate level 9, written through the safe
// writer. Writing a large project takes seconds, so it runs on a thread of its own; its end is
// handed to the message thread.
#include <juce_core/juce_core.h>

#include "core/ZThreadRules.h"

#include <functional>
#include <memory>

class ZBackupArchiveWriter : private juce::Thread
{
public:
    // Called on the message thread: whether the archive was written, and why not.
    using ZDone = std::function<void(bool written, const juce::String& error)>;

    ZBackupArchiveWriter();
    // Abandons a write in progress (no archive is left) and ends the thread.
    ~ZBackupArchiveWriter() override;

    // Starts writing the archive, abandoning an earlier write first. Message thread.
    void Zstart(const juce::File& projectFile, const juce::File& archive, ZDone done);
    // Abandons the write in progress: its end is never reported. Message thread.
    void Zcancel();
    // True from Zstart until the end is reported or the write is abandoned.
    bool ZisWriting() const { return attempt != nullptr; }

    // The write itself, on the calling thread; `abandon` is asked between blocks of the file
    // and ends the write without an archive. False, with the reason, when nothing was written.
    static bool Zwrite(const juce::File& projectFile, const juce::File& archive, juce::String& error,
                       const std::function<bool()>& abandon = {});

private:
    struct ZAttempt
    {
        juce::File projectFile, archive;
        ZDone done;
        bool cancelled = false; // message thread only
    };

    void run() override;

    std::shared_ptr<ZAttempt> attempt;
    std::shared_ptr<ZAttempt> running; // the attempt the thread works on
    ZThreadRules::ZMessageThreadHandoff toMessageThread; // the end of a write

    JUCE_DECLARE_NON_COPYABLE(ZBackupArchiveWriter)
};
