#pragma once
// What one sender address may register: the device identities a datagram names for the first
// time are admitted per address, a few a second and a few in all (the devices behind one address
// are few: a gateway's ports). Every family that registers devices from datagrams asks here first.
// A flood (new identities refused) is logged once, with its address and count.
#include "core/ZOwned.h"

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>
#include <set>

class ZSenderAdmission
{
public:
    struct Limits
    {
        int newPerSecond = 4;          // new identities one address may register a second, once
                                       // it has registered inAll at once
        int inAll = 16;                // identities one address holds at most
        int forgetAfterMs = 600000;    // an identity not named again for this long is forgotten
        int floodQuietMs = 60000;      // a refusal after this long without one starts a new flood
        int addresses = 4096;          // addresses tracked at most
    };

    // The network layer's instance; null outside its start-up and shutdown.
    static ZSenderAdmission* ZgetInstance();
    static void Zcreate();
    static void Zdestroy();
    // Whether the identity may register from the address, by the layer's instance (true when
    // there is none).
    static bool ZadmitFrom(const juce::String& address, juce::uint64 identity);

    ZSenderAdmission() = default;

    // True when the identity was admitted from the address before (and not forgotten), or is a
    // new one within the address's bounds (then admitted). An empty address is not bounded.
    bool Zadmit(const juce::String& address, juce::uint64 identity);

    void ZsetLimits(const Limits& limits);
    Limits ZgetLimits() const;
    // The identities held for the address, and the new ones refused from it since the start.
    int ZgetAdmittedCount(const juce::String& address) const;
    int ZgetRefusedCount(const juce::String& address) const;
    // Forgets every address (a test's fresh start).
    void Zclear();

private:
    struct Sender
    {
        std::map<juce::uint64, double> identities; // identity -> when last named
        double tokens = 0.0;
        double refilledAt = 0.0;
        int refused = 0;
        double lastRefusalAt = -1.0e18;
    };
    void zforgetIdle(Sender& sender, double now) const;
    // Makes room for one more address; false when every tracked address is in use.
    bool zroomForAddress(double now);

    mutable std::mutex lock;
    Limits limits;
    std::map<juce::String, Sender> senders;
    bool tableFullLogged = false;

    static ZSharedInstance<ZSenderAdmission> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZSenderAdmission)
};
