#pragma once
// The memory that the connections of one server may hold in receive buffers beyond their fixed
// blocks (unfinished frames): every connection charges its buffer's growth to the server's
// budget and releases it when the buffer shrinks or goes.
#include <atomic>
#include <cstddef>
#include <memory>

class ZFrameBudget
{
public:
    explicit ZFrameBudget(size_t limitBytes) : limit(limitBytes) {}

    // Charges the bytes; false (nothing charged) when they would pass the limit.
    bool Zcharge(size_t bytes);
    void Zrelease(size_t bytes);
    size_t ZgetUsed() const { return used.load(); }
    size_t ZgetPeak() const { return peak.load(); }
    size_t ZgetLimit() const { return limit; }

private:
    const size_t limit;
    std::atomic<size_t> used{0};
    std::atomic<size_t> peak{0};
};

// One buffer's share of a budget: what it holds charged, released when it goes. Without a budget
// every size is granted.
class ZFrameBudgetShare
{
public:
    ZFrameBudgetShare() = default;
    ~ZFrameBudgetShare() { Zresize(0); }
    ZFrameBudgetShare(const ZFrameBudgetShare&) = delete;
    ZFrameBudgetShare& operator=(const ZFrameBudgetShare&) = delete;

    // Releases what was charged to the old budget.
    void ZsetBudget(std::shared_ptr<ZFrameBudget> newBudget);
    // Sets the share to the bytes; false (share unchanged) when the budget cannot give them.
    bool Zresize(size_t bytes);
    size_t ZgetCharged() const { return charged; }

private:
    std::shared_ptr<ZFrameBudget> budget;
    size_t charged = 0;
};
