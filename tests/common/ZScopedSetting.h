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
} // namespace ztest
