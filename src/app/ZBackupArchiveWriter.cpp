#include "app/ZBackupArchiveWriter.h"

#include "core/ZSafeFile.h"

#include <juce_events/juce_events.h>

namespace
{
// The project file read block by block, failing as soon as the write is abandoned.
class ZAbandonableInput : public juce::InputStream
{
public:
    ZAbandonableInput(std::unique_ptr<juce::FileInputStream> source, std::function<bool()> abandon)
        : source(std::move(source)), abandon(std::move(abandon))
    {
    }
    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    int read(void* destination, int bytes) override
    {
        if (abandon && abandon())
            return -1;
        return source->read(destination, bytes);
    }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition(juce::int64 position) override { return source->setPosition(position); }

private:
    std::unique_ptr<juce::FileInputStream> source;
    std::function<bool()> abandon;
};
} // namespace

ZBackupArchiveWriter::ZBackupArchiveWriter() : juce::Thread("Backup archive") {}

ZBackupArchiveWriter::~ZBackupArchiveWriter()
{
    Zcancel();
    stopThread(-1);
}

bool ZBackupArchiveWriter::Zwrite(const juce::File& projectFile, const juce::File& archive, juce::String& error,
                                  const std::function<bool()>& abandon)
{
    auto input = projectFile.existsAsFile() ? projectFile.createInputStream() : nullptr;
    if (input == nullptr || !input->openedOk())
    {
        error = "cannot read " + projectFile.getFullPathName();
        return false;
    }
    juce::ZipFile::Builder builder;
    builder.addEntry(new ZAbandonableInput(std::move(input), abandon), 9, "zipFile.zip", juce::Time::getCurrentTime());
    const auto result = ZSafeFile::Zwrite(archive, [&builder](juce::OutputStream& stream)
                                          { return builder.writeToStream(stream, nullptr); });
    // Abandoned only when that stopped the write: an archive already in place is complete.
    if (!result.ok() && abandon && abandon())
    {
        error = "abandoned";
        return false;
    }
    error = result.error;
    return result.ok();
}

void ZBackupArchiveWriter::Zstart(const juce::File& projectFile, const juce::File& archive, ZDone done)
{
    Zcancel();
    stopThread(-1);
    attempt = std::make_shared<ZAttempt>();
    attempt->projectFile = projectFile;
    attempt->archive = archive;
    attempt->done = std::move(done);
    running = attempt;
    startThread();
}

void ZBackupArchiveWriter::Zcancel()
{
    if (attempt == nullptr)
        return;
    attempt->cancelled = true;
    attempt.reset();
    signalThreadShouldExit();
}

void ZBackupArchiveWriter::run()
{
    const std::shared_ptr<ZAttempt> mine = running;
    juce::String error;
    const bool written = Zwrite(mine->projectFile, mine->archive, error, [this] { return threadShouldExit(); });
    // Dropped when the writer is gone; a cancelled attempt (restarted writer) stays silent.
    toMessageThread.Zpost(
        [this, mine, written, error]
        {
            if (mine->cancelled)
                return;
            mine->cancelled = true; // reported once
            attempt.reset();
            if (mine->done)
                mine->done(written, error);
        });
}
