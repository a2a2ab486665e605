/*
 * Keeps a lock-free count of the bytes charged by many buffers, with ZFrameBudgetShare passing on
 * just the difference when its size changes.
 */
#include "network/transport/ZFrameBudget.h"

bool ZFrameBudget::Zcharge(size_t bytes)
{
    size_t now = used.load();
    do
    {
        // Subtracting avoids an overflow of now + bytes: with limit 100 and now 90, a charge of 20
        // fails because 90 > 80.
        if (bytes > limit || now > limit - bytes)
            return false;
    } while (!used.compare_exchange_weak(now, now + bytes));
    size_t highest = peak.load();
    while (now + bytes > highest && !peak.compare_exchange_weak(highest, now + bytes))
    {
    }
    return true;
}

void ZFrameBudget::Zrelease(size_t bytes)
{
    used -= bytes;
}

void ZFrameBudgetShare::ZsetBudget(std::shared_ptr<ZFrameBudget> newBudget)
{
    Zresize(0);
    budget = std::move(newBudget);
}

bool ZFrameBudgetShare::Zresize(size_t bytes)
{
    if (budget == nullptr)
    {
        charged = bytes;
        return true;
    }
    if (bytes > charged)
    {
        if (!budget->Zcharge(bytes - charged))
            return false;
    }
    else
    {
        budget->Zrelease(charged - bytes);
    }
    charged = bytes;
    return true;
}
