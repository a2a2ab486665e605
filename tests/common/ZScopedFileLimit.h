// The process's soft open-file limit, lowered for a test and put back however the test ends (an
// assertion that returns early included); the hard limit is left as it is.
#pragma once

#include <sys/resource.h>

namespace ztest
{
class ScopedSoftFileLimit
{
public:
    ScopedSoftFileLimit() { ::getrlimit(RLIMIT_NOFILE, &saved); }
    explicit ScopedSoftFileLimit(rlim_t soft) : ScopedSoftFileLimit() { ok = setSoft(soft); }
    ~ScopedSoftFileLimit() { restore(); }
    ScopedSoftFileLimit(const ScopedSoftFileLimit&) = delete;
    ScopedSoftFileLimit& operator=(const ScopedSoftFileLimit&) = delete;

    bool setSoft(rlim_t soft)
    {
        rlimit lowered = saved;
        lowered.rlim_cur = soft;
        return ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    void restore() { ::setrlimit(RLIMIT_NOFILE, &saved); }

    rlimit saved{};
    bool ok = false;
};
} // namespace ztest
