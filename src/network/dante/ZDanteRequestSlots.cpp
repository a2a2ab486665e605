/*
 * Tracks outstanding requests in parallel arrays, where one index describes one request. A slot is
 * reserved with ID 0, the API fills its ID cell, and the slot is freed by a matching answer, by
 * running out of ticks or with its device. requestCount is one past the highest slot in use, not
 * the number of busy slots, so it bounds the scans.
 */
#include "network/dante/ZDanteRequestSlots.h"

#include "core/ZLogger.h"
#include "network/dante/api/ZDanteEnvironment.h"

#include <algorithm>

int ZDanteRequestSlots::Zreserve(ZDanteProcessDevice* device, ZorvanDanteRequestType type, int countdownTicks)
{
    int slot = -1;
    // New requests go on top; gaps lower down are searched only once requestCount reaches 100.
    if (requestCount < C_slots)
        slot = requestCount++;
    else
        for (int i = 0; i < C_slots && slot < 0; ++i)
            if (types[(size_t) i] == DANTE_REQUEST_NONE && ids[(size_t) i] == 0)
                slot = i;
    if (slot < 0)
        return -1;
    ids[(size_t) slot] = 0;
    devices[(size_t) slot] = device;
    countdowns[(size_t) slot] = countdownTicks;
    types[(size_t) slot] = type;
    const juce::int64 now = ZDanteEnvironment::ZnowMs();
    // Three reservations at 1000 ms after a pause set this to 1000, 1050 and 1100, so ZisPaced
    // turns true at 1150.
    lastRequestTime = lastRequestTime + C_pacingMs > now ? lastRequestTime + C_pacingMs : now;
    return slot;
}

void ZDanteRequestSlots::ZfreeSlot(int slot)
{
    if (slot < 0 || slot >= C_slots)
        return;
    ids[(size_t) slot] = 0;
    devices[(size_t) slot] = nullptr;
    countdowns[(size_t) slot] = -1;
    types[(size_t) slot] = DANTE_REQUEST_NONE;
}

void ZDanteRequestSlots::zlowerCount()
{
    while (requestCount > 0 && types[(size_t) requestCount - 1] == DANTE_REQUEST_NONE &&
           ids[(size_t) requestCount - 1] == 0)
        --requestCount;
}

bool ZDanteRequestSlots::Zrelease(juce::uint32 id, ZDanteProcessDevice*& device, ZorvanDanteRequestType& type)
{
    device = nullptr;
    type = DANTE_REQUEST_NONE;
    // ID 0 marks a cell not yet filled and would match the wrong slot.
    if (id == 0)
        return false;
    for (int i = 0; i < requestCount; ++i)
        if (ids[(size_t) i] == id)
        {
            device = devices[(size_t) i];
            type = types[(size_t) i];
            ZfreeSlot(i);
            zlowerCount();
            return true;
        }
    return false;
}

void ZDanteRequestSlots::ZfreeDevice(const ZDanteProcessDevice* device)
{
    // Null would match slots reserved without a record.
    if (device == nullptr)
        return;
    for (int i = 0; i < requestCount; ++i)
        if (devices[(size_t) i] == device)
            ZfreeSlot(i);
    zlowerCount();
}

std::vector<ZDanteRequestSlots::Expired> ZDanteRequestSlots::Ztick()
{
    std::vector<Expired> expired;
    for (int i = 0; i < requestCount && i < C_slots; ++i)
    {
        if (types[(size_t) i] == DANTE_REQUEST_NONE || countdowns[(size_t) i] < 0)
            continue;
        // Tested before decrementing: a countdown of 2 expires on the third tick.
        if (countdowns[(size_t) i]-- == 0)
        {
            expired.push_back({devices[(size_t) i], types[(size_t) i], ids[(size_t) i]});
            ZfreeSlot(i);
        }
    }
    int highest = -1;
    for (int i = 0; i < requestCount; ++i)
        if (types[(size_t) i] != DANTE_REQUEST_NONE && countdowns[(size_t) i] >= 0)
            highest = i;
    requestCount = highest + 1;
    return expired;
}

int ZDanteRequestSlots::ZgetBusyCount() const
{
    int busy = 0;
    for (int i = 0; i < requestCount; ++i)
        busy += types[(size_t) i] != DANTE_REQUEST_NONE ? 1 : 0;
    return busy;
}

void ZDanteRequestSlots::Zclear()
{
    for (int i = 0; i < C_slots; ++i)
        ZfreeSlot(i);
    requestCount = 0;
}
