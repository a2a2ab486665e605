#include "network/transport/ZSenderAdmission.h"

#include "core/ZLogger.h"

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
    if (C_Singleton.load() == nullptr)
        C_Singleton.set(std::make_unique<ZSenderAdmission>());
}

void ZSenderAdmission::Zdestroy()
{
    C_Singleton.take();
}

bool ZSenderAdmission::ZadmitFrom(const juce::String& address, juce::uint64 identity)
{
    auto* admission = ZgetInstance();
    return admission == nullptr || admission->Zadmit(address, identity);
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
    return found != senders.end() ? (int) found->second.identities.size() : 0;
}

int ZSenderAdmission::ZgetRefusedCount(const juce::String& address) const
{
    std::lock_guard<std::mutex> guard(lock);
    const auto found = senders.find(address);
    return found != senders.end() ? found->second.refused : 0;
}

void ZSenderAdmission::Zclear()
{
    std::lock_guard<std::mutex> guard(lock);
    senders.clear();
    tableFullLogged = false;
}

void ZSenderAdmission::zforgetIdle(Sender& sender, double now) const
{
    for (auto it = sender.identities.begin(); it != sender.identities.end();)
        it = now - it->second >= limits.forgetAfterMs ? sender.identities.erase(it) : std::next(it);
}

bool ZSenderAdmission::zroomForAddress(double now)
{
    if ((int) senders.size() < limits.addresses)
        return true;
    // Addresses whose identities have all been forgotten, and that are not flooding, go.
    for (auto it = senders.begin(); it != senders.end();)
    {
        zforgetIdle(it->second, now);
        const bool quiet = now - it->second.lastRefusalAt >= limits.floodQuietMs;
        it = it->second.identities.empty() && quiet ? senders.erase(it) : std::next(it);
    }
    return (int) senders.size() < limits.addresses;
}

bool ZSenderAdmission::Zadmit(const juce::String& address, juce::uint64 identity)
{
    if (address.isEmpty())
        return true;
    juce::String line;
    bool admitted = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        const double now = zadmissionNowMs();
        auto found = senders.find(address);
        if (found == senders.end())
        {
            if (!zroomForAddress(now))
            {
                if (!tableFullLogged)
                    line = "ZSenderAdmission: more than " + juce::String(limits.addresses) +
                           " addresses announce devices; new devices from further addresses are refused";
                tableFullLogged = true;
            }
            else
            {
                found = senders.emplace(address, Sender{}).first;
                found->second.tokens = limits.inAll;
                found->second.refilledAt = now;
            }
        }
        if (found != senders.end())
        {
            auto& sender = found->second;
            auto known = sender.identities.find(identity);
            if (known != sender.identities.end())
            {
                known->second = now;
                admitted = true;
            }
            else
            {
                // A gateway's devices starting together all pass; after that, the rate.
                sender.tokens = juce::jmin((double) limits.inAll,
                                           sender.tokens + (now - sender.refilledAt) * limits.newPerSecond / 1000.0);
                sender.refilledAt = now;
                if ((int) sender.identities.size() >= limits.inAll)
                    zforgetIdle(sender, now);
                if ((int) sender.identities.size() < limits.inAll && sender.tokens >= 1.0)
                {
                    sender.tokens -= 1.0;
                    sender.identities.emplace(identity, now);
                    admitted = true;
                }
                else
                {
                    // One line a flood: the first refusal after a quiet spell.
                    if (now - sender.lastRefusalAt >= limits.floodQuietMs)
                        line = "ZSenderAdmission: flood of new devices from " + address + ": " +
                               juce::String((int) sender.identities.size()) + " admitted (at most " +
                               juce::String(limits.inAll) + " from one address, then " +
                               juce::String(limits.newPerSecond) + " a second), further ones refused";
                    sender.lastRefusalAt = now;
                    ++sender.refused;
                }
            }
        }
    }
    if (line.isNotEmpty())
        ZLogger::Zlog(ZLOG_ERROR, line);
    return admitted;
}
