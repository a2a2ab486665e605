#include "network/generic/ZGenericTimes.h"

#include <memory>
#include <mutex>

namespace
{
const ZGenericTimes zproductTimes;
std::mutex ztimesLock;
std::unique_ptr<ZGenericTimes> ztestTimes;
std::unique_ptr<ZGenericTimes> zretiredTimes; // kept one replacement long: readers may still hold it
} // namespace

std::atomic<const ZGenericTimes*> ZGenericTime::current{&zproductTimes};

void ZGenericTime::Zset(const ZGenericTimes& times)
{
    std::lock_guard<std::mutex> lock(ztimesLock);
    auto replacement = std::make_unique<ZGenericTimes>(times);
    current.store(replacement.get());
    zretiredTimes = std::move(ztestTimes);
    ztestTimes = std::move(replacement);
}

void ZGenericTime::Zrestore()
{
    std::lock_guard<std::mutex> lock(ztimesLock);
    current.store(&zproductTimes);
    zretiredTimes = std::move(ztestTimes);
}
