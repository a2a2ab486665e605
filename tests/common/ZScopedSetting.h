#pragma once
// A setting the program reads (an atomic value) changed while the holder lives; its value is put
// back when the holder goes, however the test's tear-down went.
#include <atomic>

namespace ztest
{
template <typename T>
class ZScopedSetting
{
public:
    ZScopedSetting(std::atomic<T>& s, T value) : setting(s), saved(s.exchange(value)) {}
    ~ZScopedSetting() { setting = saved; }
    ZScopedSetting(const ZScopedSetting&) = delete;
    ZScopedSetting& operator=(const ZScopedSetting&) = delete;

private:
    std::atomic<T>& setting;
    const T saved;
};

// A times record (a type with static Zget, Zset and Zrestore) changed while the holder lives.
template <typename Times>
class ZScopedTimes
{
public:
    template <typename Change>
    explicit ZScopedTimes(Change change)
    {
        auto times = Times::Zget();
        change(times);
        Times::Zset(times);
    }
    ~ZScopedTimes() { Times::Zrestore(); }
    ZScopedTimes(const ZScopedTimes&) = delete;
    ZScopedTimes& operator=(const ZScopedTimes&) = delete;
};
} // namespace ztest
