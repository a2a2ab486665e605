#pragma once
// Moving ownership between typed holders without a bare pointer in between.
#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <utility>

// The object `from` holds, as a `To`: taken from `from` when it is one (from is empty then),
// otherwise none and `from` keeps it.
template <typename To, typename From>
std::unique_ptr<To> ZownedAs(std::unique_ptr<From>& from)
{
    auto* typed = dynamic_cast<To*>(from.get());
    if (typed == nullptr)
        return nullptr;
    from.release(); // the typed holder below takes the same object
    return std::unique_ptr<To>(typed);
}

template <typename To, typename From>
std::unique_ptr<To> ZownedAs(std::unique_ptr<From>&& from)
{
    return ZownedAs<To>(from);
}

// The one process-wide instance of a service that other threads reach: readers load it, the
// one creator hands it in, the one destroyer takes it back to stop and free it. An instance not
// taken back is left as it is at exit, when threads may still reach it.
template <typename T>
class ZSharedInstance
{
public:
    T* load() const noexcept { return instance.load(); }
    // Holds `made` from now on; there must be none held.
    void set(std::unique_ptr<T> made) noexcept
    {
        jassert(instance.load() == nullptr);
        instance.store(made.release()); // held here until take()
    }
    // The instance, no longer reachable by load(); none when there is none.
    std::unique_ptr<T> take() noexcept { return std::unique_ptr<T>(instance.exchange(nullptr)); }

private:
    std::atomic<T*> instance{nullptr};
};
