#include "network/transport/ZSenderAdmission.h"

#include "core/ZLogger.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

ZSharedInstance<ZSenderAdmission> ZSenderAdmission::C_Singleton;

namespace
{
double zadmissionNowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

ZSenderAdmission* ZSenderAdmission::ZgetInstance()
{
    return C_Singleton.load();
}

void ZSenderAdmission::Zcreate()
{
    if (C_Singleton.load() != nullptr)
        return;
    C_Singleton.set(std::make_unique<ZSenderAdmission>());
    if (auto* timer = ZNetworkTimerManager::ZgetInstance())
        timer->ZaddTimerListener(C_Singleton.load());
}

void ZSenderAdmission::Zdestroy()
{
    if (auto* admission = C_Singleton.load())
        if (auto* timer = ZNetworkTimerManager::ZgetInstance())
            timer->ZremoveTimerListener(admission);
    C_Singleton.take();
}

void ZSenderAdmission::ZtimerCallback()
{
    // A tick never waits: a busy table is looked at on the next one.
    std::unique_lock<std::mutex> guard(lock, std::try_to_lock);
    if (!guard.owns_lock())
        return;
    const bool many = zforgetQuiet(zadmissionNowMs());
    guard.unlock();
    if (many)
        zreleaseFreedMemory();
}

void ZSenderAdmission::ZforgetIdle()
{
    bool many = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        many = zforgetQuiet(zadmissionNowMs());
    }
    if (many)
        zreleaseFreedMemory();
}

// A swarm's records and addresses just went: the C library hands the pages it freed back to the system (it
// keeps them otherwise, scattered between what is still in use).
void ZSenderAdmission::zreleaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Under the lock: the idle records go, then every address that holds none, refused none for the
// flood's quiet spell and has its full share again (one made afresh would be the same), so the
// table of a swarm that ended empties; an emptied table gives its buckets back.
bool ZSenderAdmission::zforgetQuiet(double now)
{
    const size_t before = records.size() + senders.size();
    zforgetIdle(now);
    const double refillMs = 1000.0 * juce::jmax(1, limits.inAll) / juce::jmax(1, limits.newPerSecond);
    for (auto it = senders.begin(); it != senders.end();)
    {
        const auto& sender = it->second;
        const bool quiet =
            sender.held <= 0 && now - sender.lastRefusalAt >= limits.floodQuietMs && now - sender.refilledAt >= refillMs;
        it = quiet ? senders.erase(it) : std::next(it);
    }
    if (records.empty() && byIdentity.bucket_count() > 64)
        byIdentity = {};
    // Once nothing is dropped any more: while a swarm lasts its pages would be taken again.
    return records.size() + senders.size() + C_manyForgotten <= before && now - lastDropAt >= limits.droppingQuietMs;
}

bool ZSenderAdmission::ZadmitFrom(const juce::String& address, juce::uint64 identity)
{
    auto* admission = ZgetInstance();
    return admission == nullptr || admission->Zadmit(address, identity);
}

void ZSenderAdmission::ZconfirmIdentity(juce::uint64 identity)
{
    if (auto* admission = ZgetInstance())
        admission->Zconfirm(identity);
}

void ZSenderAdmission::ZforgetIdentity(juce::uint64 identity)
{
    if (auto* admission = ZgetInstance())
        admission->Zforget(identity);
}

void ZSenderAdmission::Zforget(juce::uint64 identity)
{
    std::lock_guard<std::mutex> guard(lock);
    if (const auto held = byIdentity.find(identity); held != byIdentity.end())
        zdropRecord(held->second);
    if (const auto known = confirmed.find(identity); known != confirmed.end())
    {
        zsetConfirmedAddress(known->second, {});
        confirmedOrder.erase(known->second.order);
        confirmed.erase(known);
    }
}

// Under the lock: the identity was last heard from the address (empty: from none known).
void ZSenderAdmission::zsetConfirmedAddress(Confirmed& entry, const juce::String& address)
{
    if (entry.address == address)
        return;
    if (entry.address.isNotEmpty())
        if (const auto sender = confirmedSenders.find(entry.address);
            sender != confirmedSenders.end() && --sender->second <= 0)
            confirmedSenders.erase(sender);
    entry.address = address;
    if (address.isNotEmpty())
        ++confirmedSenders[address];
}

bool ZSenderAdmission::ZisConfirmedSender(const juce::String& address) const
{
    std::lock_guard<std::mutex> guard(lock);
    return confirmedSenders.count(address) != 0;
}

void ZSenderAdmission::ZnotAsked(juce::uint64 identity)
{
    if (auto* admission = ZgetInstance())
        admission->ZunmarkAsked(identity);
}

void ZSenderAdmission::ZunmarkAsked(juce::uint64 identity)
{
    std::lock_guard<std::mutex> guard(lock);
    if (const auto held = byIdentity.find(identity); held != byIdentity.end())
        held->second->askedAt = -1.0e18;
}

void ZSenderAdmission::ZsetLimits(const Limits& newLimits)
{
    std::lock_guard<std::mutex> guard(lock);
    limits = newLimits;
}

ZSenderAdmission::Limits ZSenderAdmission::ZgetLimits() const
{
    std::lock_guard<std::mutex> guard(lock);
    return limits;
}

int ZSenderAdmission::ZgetAdmittedCount(const juce::String& address) const
{
    std::lock_guard<std::mutex> guard(lock);
    const auto found = senders.find(address);
    return found != senders.end() ? found->second.held : 0;
}

int ZSenderAdmission::ZgetRefusedCount(const juce::String& address) const
{
    std::lock_guard<std::mutex> guard(lock);
    const auto found = senders.find(address);
    return found != senders.end() ? found->second.refused : 0;
}

int ZSenderAdmission::ZgetUnconfirmedCount() const
{
    std::lock_guard<std::mutex> guard(lock);
    return (int) records.size();
}

int ZSenderAdmission::ZgetSenderCount() const
{
    std::lock_guard<std::mutex> guard(lock);
    return (int) senders.size();
}

juce::int64 ZSenderAdmission::ZgetDroppedCount() const
{
    std::lock_guard<std::mutex> guard(lock);
    return dropped;
}

bool ZSenderAdmission::ZisDropping() const
{
    std::lock_guard<std::mutex> guard(lock);
    return zadmissionNowMs() - lastDropAt < limits.droppingQuietMs;
}

void ZSenderAdmission::Zclear()
{
    std::lock_guard<std::mutex> guard(lock);
    records.clear();
    byIdentity.clear();
    senders.clear();
    confirmedOrder.clear();
    confirmed.clear();
    confirmedSenders.clear();
    for (const auto& probe : probing)
        prober.Zcancel(probe.first);
    probing.clear();
    dropped = 0;
    lastDropAt = -1.0e18;
}

bool ZSenderAdmission::ZisConfirmed(juce::uint64 identity) const
{
    std::lock_guard<std::mutex> guard(lock);
    return confirmed.count(identity) != 0;
}

void ZSenderAdmission::Zconfirm(juce::uint64 identity)
{
    std::lock_guard<std::mutex> guard(lock);
    juce::String address; // where its record was named
    if (const auto held = byIdentity.find(identity); held != byIdentity.end())
    {
        address = held->second->address;
        zdropRecord(held->second);
    }
    if (const auto known = confirmed.find(identity); known != confirmed.end())
    {
        confirmedOrder.splice(confirmedOrder.end(), confirmedOrder, known->second.order);
        if (address.isNotEmpty())
            zsetConfirmedAddress(known->second, address);
        return;
    }
    if (limits.confirmed > 0 && (int) confirmed.size() >= limits.confirmed)
    {
        if (const auto oldest = confirmed.find(confirmedOrder.front()); oldest != confirmed.end())
        {
            zsetConfirmedAddress(oldest->second, {});
            confirmed.erase(oldest);
        }
        confirmedOrder.pop_front();
    }
    const auto added =
        confirmed.emplace(identity, Confirmed{confirmedOrder.insert(confirmedOrder.end(), identity), {}});
    zsetConfirmedAddress(added.first->second, address);
}

// Under the lock: the record goes and its address holds one fewer.
void ZSenderAdmission::zdropRecord(Records::iterator record)
{
    if (auto sender = senders.find(record->address); sender != senders.end())
        --sender->second.held;
    byIdentity.erase(record->identity);
    records.erase(record);
}

void ZSenderAdmission::znoteDropped(double now)
{
    ++dropped;
    lastDropAt = now;
}

// Under the lock: records not named for the wait go, and addresses that hold none and are quiet.
void ZSenderAdmission::zforgetIdle(double now)
{
    while (!records.empty() && now - records.front().namedAt >= limits.forgetAfterMs)
        zdropRecord(records.begin());
    if ((int) senders.size() <= 2 * juce::jmax(1, limits.unconfirmed))
        return;
    for (auto it = senders.begin(); it != senders.end();)
        it = it->second.held <= 0 && now - it->second.lastRefusalAt >= limits.floodQuietMs ? senders.erase(it)
                                                                                           : std::next(it);
    // Still more: those that hold none go whatever their flood state.
    if ((int) senders.size() > 2 * juce::jmax(1, limits.unconfirmed))
        for (auto it = senders.begin(); it != senders.end();)
            it = it->second.held <= 0 ? senders.erase(it) : std::next(it);
}

// Under the lock: one refusal of the address's; the flood's line (the first after a quiet spell).
juce::String ZSenderAdmission::zrefuse(const juce::String& address, Sender& sender, double now)
{
    juce::String line;
    if (now - sender.lastRefusalAt >= limits.floodQuietMs)
        line = "ZSenderAdmission: flood of new devices from " + address + ": " + juce::String(sender.held) +
               " admitted (at most " + juce::String(limits.inAll) + " from one address, then " +
               juce::String(limits.newPerSecond) + " a second), further ones refused";
    sender.lastRefusalAt = now;
    ++sender.refused;
    znoteDropped(now);
    return line;
}

ZSenderAdmission::~ZSenderAdmission() = default;

ZSenderAdmission::Step ZSenderAdmission::ZannounceFrom(const juce::String& address, juce::uint64 identity,
                                                       const ZTargetOf& target, ZOnAnswer onAnswer)
{
    auto* admission = ZgetInstance();
    return admission != nullptr ? admission->Zannounce(address, identity, target, std::move(onAnswer)) : Step::known;
}

int ZSenderAdmission::ZgetProbeCount() const
{
    std::lock_guard<std::mutex> guard(lock);
    return (int) probing.size();
}

ZSenderAdmission::Step ZSenderAdmission::Zannounce(const juce::String& address, juce::uint64 identity,
                                                   const ZTargetOf& target, ZOnAnswer onAnswer)
{
    const Step step = Zannounce(address, identity);
    if (step != Step::ask || !target)
        return step;
    auto probeTarget = target();
    std::lock_guard<std::mutex> guard(lock);
    // Started under the lock (the probe's end takes it on the probe's thread, never the other
    // way round), so the end never comes before the probe is listed.
    const auto id = prober.Zstart(std::move(probeTarget), limits.probeWaitMs,
                                  [this, identity, address,
                                   onAnswer = std::move(onAnswer)](juce::uint64 probe, ZContactProbe::ZOutcome outcome)
                                  {
                                      {
                                          std::lock_guard<std::mutex> ended(lock);
                                          probing.remove({probe, identity});
                                      }
                                      if (outcome != ZContactProbe::ZOutcome::Zanswered)
                                          return;
                                      Zconfirm(identity);
                                      if (onAnswer)
                                          onAnswer(identity, address);
                                  });
    probing.emplace_back(id, identity);
    while ((int) probing.size() > juce::jmax(1, limits.probes))
    {
        // The oldest probe whose target has not taken its connection goes: one that has is
        // answering (an address that only forges datagrams takes none).
        auto pushedOut = std::find_if(probing.begin(), probing.end(),
                                      [this](const auto& probe) { return !prober.ZisConnected(probe.first); });
        if (pushedOut == probing.end())
            pushedOut = probing.begin();
        prober.Zcancel(pushedOut->first);
        // Its device is asked again when it next announces itself, not a wait later.
        if (const auto held = byIdentity.find(pushedOut->second); held != byIdentity.end())
            held->second->askedAt = -1.0e18;
        probing.erase(pushedOut);
        znoteDropped(zadmissionNowMs());
    }
    return step;
}

bool ZSenderAdmission::Zadmit(const juce::String& address, juce::uint64 identity)
{
    return Zannounce(address, identity) != Step::refused;
}

ZSenderAdmission::Step ZSenderAdmission::Zannounce(const juce::String& address, juce::uint64 identity)
{
    if (address.isEmpty())
        return Step::known;
    juce::String line;
    Step step = Step::refused;
    {
        std::lock_guard<std::mutex> guard(lock);
        const double now = zadmissionNowMs();
        if (const auto known = confirmed.find(identity); known != confirmed.end())
        {
            zsetConfirmedAddress(known->second, address);
            return Step::known;
        }
        if (zadmit(address, identity, now, line))
        {
            auto& record = *byIdentity[identity];
            step = now - record.askedAt >= limits.askAgainMs ? Step::ask : Step::wait;
            if (step == Step::ask)
                record.askedAt = now;
        }
    }
    if (line.isNotEmpty())
        ZLogger::Zlog(ZLOG_ERROR, line);
    return step;
}

// Under the lock: true when the identity is held from the address, now or newly.
bool ZSenderAdmission::zadmit(const juce::String& address, juce::uint64 identity, double now, juce::String& line)
{
    zforgetIdle(now);
    const auto held = byIdentity.find(identity);
    if (held != byIdentity.end() && held->second->address == address)
    {
        held->second->namedAt = now;
        records.splice(records.end(), records, held->second);
        return true;
    }
    // Named from another address: the record moves there, within that address's bounds.
    if (held != byIdentity.end())
        zdropRecord(held->second);
    auto [found, added] = senders.try_emplace(address);
    auto& sender = found->second;
    if (added)
    {
        sender.tokens = limits.inAll;
        sender.refilledAt = now;
    }
    // A gateway's devices starting together all pass; after that, the rate.
    sender.tokens =
        juce::jmin((double) limits.inAll, sender.tokens + (now - sender.refilledAt) * limits.newPerSecond / 1000.0);
    sender.refilledAt = now;
    if (sender.held >= limits.inAll || sender.tokens < 1.0)
    {
        line = zrefuse(address, sender, now);
        return false;
    }
    sender.tokens -= 1.0;
    // A full table lets its oldest record go: the newest announcement is always asked.
    while (!records.empty() && (int) records.size() >= juce::jmax(1, limits.unconfirmed))
    {
        zdropRecord(records.begin());
        znoteDropped(now);
    }
    ++sender.held;
    byIdentity[identity] = records.insert(records.end(), Record{identity, address, now});
    return true;
}
