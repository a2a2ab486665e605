#pragma once
// What an announcement of a device (a datagram naming an identity) may start. An identity nothing
// has confirmed yet (the device has not answered the program's own request) is held as one small
// record in a table bounded in all; when the table is full the oldest record goes, so a new
// announcement is always admitted and its device asked. One sender address holds a few records
// (the devices behind one address are few: a gateway's ports), a few new ones a second. A family
// makes a device's proxy only once the device answered, and then confirms it here. Every family
// that registers devices from datagrams asks here first. A flood from one address is logged once,
// with its address and count; announcements pushed out or refused are counted for the person.
#include "core/ZOwned.h"
#include "network/transport/ZContactProbe.h"
#include "network/transport/ZNetworkTimer.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <unordered_map>

class ZSenderAdmission : private ZNetworkTimerListener
{
public:
    struct Limits
    {
        int newPerSecond = 4;       // new identities one address may register a second, once it
                                    // has registered inAll at once
        int inAll = 16;             // unconfirmed identities one address holds at most
        int forgetAfterMs = 30000;  // an unconfirmed identity not named again for this long is forgotten
        int floodQuietMs = 60000;   // a refusal after this long without one starts a new flood
        int unconfirmed = 4096;     // unconfirmed identities held at most, from all addresses
        int confirmed = 65536;      // confirmed identities remembered at most
        int droppingQuietMs = 5000; // announcements are said to be dropped until this long after the last
        int askAgainMs = 2000;      // an unconfirmed identity is asked again after this long
        int probes = 256;           // asks by probe under way at most; the oldest not connected
                                    // goes for a new one
        int probeWaitMs = 2000;     // a probe's connect and reply wait
    };
    // The request a device answers over TCP, for Zannounce to probe it with.
    using ZTargetOf = std::function<ZContactProbe::ZTarget()>;
    // Runs on the probe's thread once the device answered (and was confirmed).
    using ZOnAnswer = std::function<void(juce::uint64 identity, const juce::String& address)>;

    // What an announcement leads to.
    enum class Step
    {
        known,  // the identity is confirmed (or the sender unknown): the announcement goes on
        ask,    // held: the family asks the device now (and makes its proxy once it answers)
        wait,   // held, asked lately
        refused // dropped: its address's bounds
    };

    // The network layer's instance; null outside its start-up and shutdown.
    static ZSenderAdmission* ZgetInstance();
    static void Zcreate();
    static void Zdestroy();
    // By the layer's instance (true, or nothing, when there is none).
    static bool ZadmitFrom(const juce::String& address, juce::uint64 identity);
    static void ZconfirmIdentity(juce::uint64 identity);
    // The device was let go (it never answered what its proxy asked): it is asked again when
    // it next announces itself.
    static void ZforgetIdentity(juce::uint64 identity);
    // The family could not ask the device an announcement said to ask (its contacts were all
    // busy): the next announcement asks it, not one a wait later.
    static void ZnotAsked(juce::uint64 identity);
    static Step ZannounceFrom(const juce::String& address, juce::uint64 identity, const ZTargetOf& target,
                              ZOnAnswer onAnswer);

    ZSenderAdmission() = default;
    ~ZSenderAdmission() override;

    // True when the identity is confirmed, is held (named again), or is a new one within its
    // address's bounds (then held, the oldest record going when the table is full). An empty
    // address is not bounded.
    bool Zadmit(const juce::String& address, juce::uint64 identity);
    // Admits as Zadmit does and says whether to ask the device.
    Step Zannounce(const juce::String& address, juce::uint64 identity);
    // The same, and when the device is to be asked: the target is probed (a TCP request, which
    // an address that only sends forged datagrams cannot answer); an answer confirms the identity
    // and runs onAnswer. Probes under way are bounded: for a new one the oldest whose target has
    // not taken its connection is dropped, and its device asked at its next announcement.
    Step Zannounce(const juce::String& address, juce::uint64 identity, const ZTargetOf& target, ZOnAnswer onAnswer);
    // Probes under way (or waiting for a socket).
    int ZgetProbeCount() const;
    // The device answered: its record goes and the identity is admitted from any address.
    void Zconfirm(juce::uint64 identity);
    bool ZisConfirmed(juce::uint64 identity) const;
    // Whether a confirmed identity was last heard from the address (what a line logged for a
    // sender may tell apart from the senders nothing has confirmed).
    bool ZisConfirmedSender(const juce::String& address) const;
    void Zforget(juce::uint64 identity);
    void ZunmarkAsked(juce::uint64 identity);

    void ZsetLimits(const Limits& limits);
    Limits ZgetLimits() const;
    // The unconfirmed identities held for the address, and the new ones refused from it since
    // it was last forgotten (quiet, holding none).
    int ZgetAdmittedCount(const juce::String& address) const;
    int ZgetRefusedCount(const juce::String& address) const;
    // Unconfirmed identities held from all addresses.
    int ZgetUnconfirmedCount() const;
    // Sender addresses remembered (those holding records, refused lately or still in their share).
    int ZgetSenderCount() const;
    // Announcements dropped since the start: refused by their address's bounds, or their record
    // pushed out by newer ones before the device answered.
    juce::int64 ZgetDroppedCount() const;
    // Whether announcements were dropped within the last droppingQuietMs.
    bool ZisDropping() const;
    // Forgets the records not named for their wait and the quiet addresses that hold none, as
    // every network tick does.
    void ZforgetIdle();
    // Forgets every identity (a test's fresh start).
    void Zclear();

private:
    struct Record
    {
        juce::uint64 identity = 0;
        juce::String address;
        double namedAt = 0.0;
        double askedAt = -1.0e18;
    };
    using Records = std::list<Record>; // oldest named first
    struct Sender
    {
        int held = 0;
        double tokens = 0.0;
        double refilledAt = 0.0;
        int refused = 0;
        double lastRefusalAt = -1.0e18;
    };
    // Each network tick: the idle records go even when nothing announces any more.
    void ZtimerCallback() override;
    bool zadmit(const juce::String& address, juce::uint64 identity, double now, juce::String& line);
    void zdropRecord(Records::iterator record);
    void zforgetIdle(double now);
    // True when it forgot C_manyForgotten records and addresses or more.
    bool zforgetQuiet(double now);
    static constexpr size_t C_manyForgotten = 1024;
    static void zreleaseFreedMemory();
    void znoteDropped(double now);
    juce::String zrefuse(const juce::String& address, Sender& sender, double now);

    mutable std::mutex lock;
    Limits limits;
    Records records;
    std::unordered_map<juce::uint64, Records::iterator> byIdentity;
    std::map<juce::String, Sender> senders;
    std::list<juce::uint64> confirmedOrder; // oldest confirmed first
    struct Confirmed
    {
        std::list<juce::uint64>::iterator order;
        juce::String address; // where it was last heard, when known
    };
    std::unordered_map<juce::uint64, Confirmed> confirmed;
    std::map<juce::String, int> confirmedSenders; // the addresses of confirmed identities, each one's count
    void zsetConfirmedAddress(Confirmed& entry, const juce::String& address);
    std::list<std::pair<juce::uint64, juce::uint64>> probing; // probe id, identity; oldest first
    juce::int64 dropped = 0;
    double lastDropAt = -1.0e18;

    // Last: its thread ends first, so no probe's end runs on a half-destroyed table.
    ZContactProbe prober;

    static ZSharedInstance<ZSenderAdmission> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE(ZSenderAdmission)
};
