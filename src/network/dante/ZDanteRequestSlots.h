#pragma once
// A table of 100 outstanding Dante requests shared by every device of one processor: the
// request-ID cell the Dante API fills, the record concerned, the countdown in sweep ticks and
// the request type. Used on the Dante processing thread only; a reservation never waits: with
// every slot busy it fails at once. Reservations are paced 50 ms apart: the processing thread
// asks ZisPaced before starting paced work instead of sleeping.
#include "network/dante/ZDanteTypes.h"

#include <array>
#include <string>
#include <vector>

class ZDanteRequestSlots
{
public:
    static constexpr int C_slots = 100;
    static constexpr int C_pacingMs = 50;

    struct Expired
    {
        ZDanteProcessDevice* device;
        ZorvanDanteRequestType type;
        juce::uint32 id;
    };

    // The slot index, or -1 with every slot busy.
    int Zreserve(ZDanteProcessDevice* device, ZorvanDanteRequestType type, int countdownTicks);
    // The cell the Dante API fills for a reserved slot.
    conmon_client_request_id_t* ZidCell(int slot) { return &ids[(size_t) slot]; }
    // Frees the lowest slot holding the ID; false when none does. The slot's record is given
    // back (it may be null).
    bool Zrelease(juce::uint32 id, ZDanteProcessDevice*& device, ZorvanDanteRequestType& type);
    void ZfreeSlot(int slot);
    // Frees every slot of the record.
    void ZfreeDevice(const ZDanteProcessDevice* device);
    // One sweep tick: counts busy slots down and frees those found at 0, in slot order.
    std::vector<Expired> Ztick();
    // True when the next reservation would keep the 50 ms spacing.
    bool ZisPaced(juce::int64 nowMs) const { return lastRequestTime + C_pacingMs <= nowMs; }
    // When the next reservation keeps the spacing.
    juce::int64 ZpacedAt() const { return lastRequestTime + C_pacingMs; }

    int ZgetRequestCount() const { return requestCount; }
    int ZgetBusyCount() const;
    ZDanteProcessDevice* ZgetDevice(int slot) const { return devices[(size_t) slot]; }
    int ZgetCountdown(int slot) const { return countdowns[(size_t) slot]; }
    // Frees everything.
    void Zclear();

private:
    void zlowerCount();

    std::array<conmon_client_request_id_t, C_slots> ids{};
    std::array<ZDanteProcessDevice*, C_slots> devices{};
    std::array<int, C_slots> countdowns = zfreeCountdowns();
    std::array<ZorvanDanteRequestType, C_slots> types{};
    int requestCount = 0;
    juce::int64 lastRequestTime = 0;

    static std::array<int, C_slots> zfreeCountdowns()
    {
        std::array<int, C_slots> a;
        a.fill(-1);
        return a;
    }
};
