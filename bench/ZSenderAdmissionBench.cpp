// Forged device announcements from a swarm of addresses: what the sender admission adds to each
// (its table of unconfirmed records, bounded, the oldest going), against a floor that reads the
// same datagrams as the Varnello service does before asking it (checksum, payload type, command,
// result and device identity). 4,200 addresses, one forged Varnello device each, named round
// after round, so the table of 4,096 lets its oldest records go all the time. Goal: 84,000
// announcements a second on one core, a tenth of a core for a swarm of 8,400 a second; the
// records held stay within the table.
#include "ZBenchGoal.h"
#include "ZVarnelloTestPeer.h"

#include "network/transport/ZSenderAdmission.h"
#include "network/varnello/ZVarnelloCPUMessage.h"
#include "network/varnello/ZVarnelloMessage.h"

namespace
{
constexpr int C_admissionSwarmHosts = 4200;
constexpr juce::uint64 C_admissionSwarmVarnello = 0x02F400000000ull;

struct AdmissionSwarm
{
    std::vector<zvarnello::Bytes> frames;
    std::vector<juce::String> senders;
};

AdmissionSwarm zadmissionSwarm()
{
    AdmissionSwarm swarm;
    zvarnello::VarnelloTestPeer made("127.0.0.1", 1, 1);
    made.identity.deviceModelName = "VD-440-700000";
    for (int i = 0; i < C_admissionSwarmHosts; ++i)
    {
        const juce::uint64 id = C_admissionSwarmVarnello + (juce::uint64) i;
        for (int b = 0; b < 6; ++b)
            made.identity.deviceMacAddress[b] = (unsigned char) (id >> (8 * (5 - b)));
        made.identity.deviceID = id;
        made.identity.deviceName = "Swarm " + juce::String(i);
        swarm.frames.push_back(made.ZdeviceInfoFrame());
        swarm.senders.push_back("127.1." + juce::String(i / 250) + "." + juce::String(1 + i % 250));
    }
    return swarm;
}

// The datagram read as the service reads it before it asks the admission; 0 when it is not a
// device's announcement.
juce::uint64 zannouncedIdentity(const zvarnello::Bytes& frame)
{
    const auto n = (unsigned int) frame.size();
    if (ZVarnelloFrame::ZcalculateChecksum(frame.data(), n - 2) != frame[3] ||
        ZVarnelloMessage::ZgetPayloadType(frame.data(), n) != ZVarnelloFrame::C_payloadCPU ||
        ZVarnelloCPUMessage::ZgetCPUCommand(frame.data(), n) == 0 ||
        ZVarnelloMessage::ZgetResultCode(frame.data(), n) != 0)
        return 0;
    return ZVarnelloMessage::ZgetDeviceID(frame.data(), n);
}

// One round of the swarm: each address's datagram read; with an admission, announced to it.
double zadmissionRound(const AdmissionSwarm& swarm, ZSenderAdmission* admission, long long& sum)
{
    const double start = ZthreadSeconds();
    for (size_t i = 0; i < swarm.frames.size(); ++i)
    {
        const juce::uint64 identity = zannouncedIdentity(swarm.frames[i]);
        sum += (long long) identity + swarm.senders[i].length();
        if (admission != nullptr && identity != 0)
            sum += (long long) admission->Zannounce(swarm.senders[i], identity);
    }
    return ZthreadSeconds() - start;
}
} // namespace

static void BM_SenderAdmissionSwarm(benchmark::State& state)
{
    const AdmissionSwarm swarm = zadmissionSwarm();
    ZSenderAdmission admission;
    // The product's limits, but the rounds follow each other at once where the swarm's come a
    // second apart: each address's share refills as it would in a second.
    auto limits = admission.ZgetLimits();
    limits.newPerSecond = 1000000;
    admission.ZsetLimits(limits);
    long long sum = 0;
    zadmissionRound(swarm, &admission, sum); // the table's first fill
    std::vector<double> measured, floor;
    for (auto _ : state)
    {
        measured.push_back(zadmissionRound(swarm, &admission, sum));
        floor.push_back(zadmissionRound(swarm, nullptr, sum));
    }
    benchmark::DoNotOptimize(sum);
    const double perRound = Zmedian(measured);
    state.SetItemsProcessed((int64_t) state.iterations() * C_admissionSwarmHosts);
    ZgoalAtLeast(state, "announcements_per_s", perRound > 0 ? C_admissionSwarmHosts / perRound : 0.0, 84000.0);
    state.counters["admission_ns_per_announcement"] = 1.0e9 * (perRound - Zmedian(floor)) / C_admissionSwarmHosts;
    state.counters["over_floor"] = ZmedianRatio(measured, floor);
    ZgoalAtMost(state, "records_held", admission.ZgetUnconfirmedCount(), admission.ZgetLimits().unconfirmed);
    if (admission.ZgetDroppedCount() == 0)
        state.SkipWithError("the table never let a record go");
}
BENCHMARK(BM_SenderAdmissionSwarm)->Iterations(40)->Unit(benchmark::kMillisecond);
