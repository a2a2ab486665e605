#include "proxy/ZProxyTimes.h"

#include <memory>
#include <mutex>
#include <vector>

namespace
{
const ZProxyTimes productTimes;
// Replaced values stay alive for the program's life: a thread may still read an old set.
std::mutex replacedLock;
std::vector<std::unique_ptr<ZProxyTimes>>& replacedTimes()
{
    static std::vector<std::unique_ptr<ZProxyTimes>> all;
    return all;
}
} // namespace

std::atomic<const ZProxyTimes*> ZProxyTime::current{&productTimes};

void ZProxyTime::Zset(const ZProxyTimes& times)
{
    const std::lock_guard<std::mutex> guard(replacedLock);
    replacedTimes().push_back(std::make_unique<ZProxyTimes>(times));
    current = replacedTimes().back().get();
}

void ZProxyTime::Zrestore()
{
    current = &productTimes;
}
