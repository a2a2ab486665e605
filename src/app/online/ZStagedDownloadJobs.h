#pragma once
// The downloads a screen has under way, keyed by their staging file: added on the message thread,
// each taken once by the loader's thread when its download ends.
#include <juce_core/juce_core.h>

#include <map>

template <typename Job>
class ZStagedDownloadJobs
{
public:
    void Zadd(const juce::String& staged, Job job)
    {
        const juce::ScopedLock lock(jobLock);
        jobs[staged] = std::move(job);
    }

    // False when no job waits for the file.
    bool Ztake(const juce::String& staged, Job& job)
    {
        const juce::ScopedLock lock(jobLock);
        const auto found = jobs.find(staged);
        if (found == jobs.end())
            return false;
        job = std::move(found->second);
        jobs.erase(found);
        return true;
    }

private:
    juce::CriticalSection jobLock;
    std::map<juce::String, Job> jobs;
};
