// The generic protocol codec on a 10-field message with a CRC-16 checksum: one encode (values loaded from
// a parameter identifier, then the bytes) and one decode (bytes parsed and validated, then a processing proxy
// read into the identifier and the value) per item.
// Goal: at least 500,000 encodes and decodes per second on one core, no heap allocation per value.
// "ratio_to_floor" compares with hand-written packing and unpacking of the same fields in the same run.
#include "core/ZInputText.h"
#include "definitions/generic/ZGenericProtocolDescription.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"
#include "network/generic/ZGenericMessage.h"

#include "ZBenchAllocations.h"

#include "ZBenchGoal.h"

#include <chrono>
#include <cstring>

namespace
{
// Describes a 21 byte message; zfloorRoundTrip writes the same one by hand, so a field changed
// here must be changed there. Field 8 has no CS_REQ, which keeps it out of the checksum. The proxy
// names fields 2 and 3 as keys and field 4 as the value.
const char* const C_protocol =
    "<DEFINITION TRANSPORT=\"0\">"
    "<KEY_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"3\"/>"
    "<KEY_PARAM_ID ID=\"1\" PARAM_ID_D_TYPE=\"3\" DEFAULT=\"700\"/>"
    "<DEVICE_PARAM_ID ID=\"0\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"9\"/>"
    "<MSG ID=\"1\" IN_OUT=\"1\">"
    "<FIELD ID=\"0\" FIELD_D_TYPE=\"0\" WIDTH=\"2\" DEFINED_V=\"AA 55\" VALIDATE=\"TRUE\" CS_REQ=\"TRUE\"/>"
    "<FIELD ID=\"1\" IS_DEVICE_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\"/>"
    "<FIELD ID=\"2\" IS_KEY=\"TRUE\" PARAM_NUM=\"0\" FIELD_D_TYPE=\"10\" CS_REQ=\"TRUE\"/>"
    "<FIELD ID=\"3\" IS_KEY=\"TRUE\" PARAM_NUM=\"1\" FIELD_D_TYPE=\"11\" CS_REQ=\"TRUE\"/>"
    "<FIELD ID=\"4\" IS_VALUE=\"TRUE\" FIELD_D_TYPE=\"16\" CS_REQ=\"TRUE\"/>"
    "<FIELD ID=\"5\" IS_SEQUENCE_NUMBER=\"TRUE\" FIELD_D_TYPE=\"11\" CS_REQ=\"TRUE\"/>"
    "<FIELD ID=\"6\" FIELD_D_TYPE=\"15\" BYTE_ORDER_LE=\"TRUE\" DEFINED_V=\"-2\" CS_REQ=\"TRUE\"/>"
    "<FIELD ID=\"7\" FIELD_D_TYPE=\"12\" DEFINED_V=\"123456\" CS_REQ=\"TRUE\"/>"
    "<FIELD ID=\"8\" FIELD_D_TYPE=\"10\" DEFINED_V=\"13\" VALIDATE=\"TRUE\"/>"
    "<FIELD ID=\"9\" FIELD_D_TYPE=\"100\" CS_TYPE=\"2\" WIDTH=\"2\"/>"
    "<PROCESS_PROXY KEY_FIELDS=\"2 3\" VALUE_FIELD=\"4\"/>"
    "</MSG></DEFINITION>";

// Holds the parsed protocol and the identifier to be sent. The description is loaded first,
// because the identifier is set up from it.
struct ZCodecLoad
{
    ZGenericProtocolDescription description;
    ZDSPGenericParameterID parameter;
    ZCodecLoad()
    {
        auto element = ZInputText::ZparseXMLText(C_protocol);
        description.ZloadXML(element.get());
        ZGenericParameterIDInitializer::ZinitializeParameterIDData(description, &parameter);
    }
};

// The common reflected CRC-16: it starts at 0 and takes each byte's lowest bit first. The single
// byte 0x01 gives 0xC0C1, and a count of 0 gives 0.
juce::uint16 zcrc(const unsigned char* bytes, int count)
{
    juce::uint16 crc = 0;
    for (int i = 0; i < count; ++i)
    {
        crc = (juce::uint16)(crc ^ bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (juce::uint16)((crc & 1u) != 0 ? (crc >> 1) ^ 0xA001u : crc >> 1);
    }
    return crc;
}

// The same message packed and unpacked by hand: the floor of what the codec can cost.
int zfloorRoundTrip(int value, juce::uint16 sequence, unsigned char* out, int& parsed)
{
    int n = 0;
    out[n++] = 0xAA;
    out[n++] = 0x55;
    out[n++] = 9;
    out[n++] = 3;
    // High byte first: 700 is 0x02BC and goes out as 02 BC.
    out[n++] = (unsigned char) (700 >> 8);
    out[n++] = (unsigned char) 700;
    // Four bytes from the highest down, so the value 999 becomes 00 00 03 E7.
    for (int shift = 24; shift >= 0; shift -= 8)
        out[n++] = (unsigned char) (value >> shift);
    out[n++] = (unsigned char) (sequence >> 8);
    out[n++] = (unsigned char) sequence;
    // The one field sent low byte first: -2 in 16 bits is 0xFFFE, written as FE FF.
    out[n++] = 0xFE;
    out[n++] = 0xFF;
    for (int shift = 24; shift >= 0; shift -= 8)
        out[n++] = (unsigned char) (123456 >> shift);
    out[n++] = 13;
    // The byte 13 just written stays outside the checksum: n is 19 here, so 18 bytes are covered.
    // After the two checksum bytes n is 21, and the check below reaches the same 18 with n - 3.
    const juce::uint16 crc = zcrc(out, n - 1);
    out[n++] = (unsigned char) (crc >> 8);
    out[n++] = (unsigned char) crc;
    // Repeats the checks a decoder makes, on the fixed start bytes, the byte 13 and the checksum,
    // so that the floor pays for validation too; 0 means refused.
    if (out[0] != 0xAA || out[1] != 0x55 || out[n - 3] != 13 || zcrc(out, n - 3) != ((out[n - 2] << 8) | out[n - 1]))
        return 0;
    // The value starts at offset 6, after two start bytes, the device key, the first key and the
    // two bytes of the second.
    parsed = (out[6] << 24) | (out[7] << 16) | (out[8] << 8) | out[9];
    return n;
}
} // namespace

static void BM_GenericCodec10Fields(benchmark::State& state)
{
    // The library may call this function several times to settle on an iteration count; being
    // static, the protocol is parsed once.
    static ZCodecLoad load;
    const auto* description = load.description.ZgetMessage(1);
    // One message encodes and the other decodes. Both are kept for the whole run, so building them
    // is not part of a round trip.
    ZGenericMessage out(description), in(description);
    const auto* proxy = description->processingProxyList[0].get();
    // A separate identifier for the received keys, so that decoding never writes into the one
    // being encoded.
    ZDSPGenericParameterID received;
    ZGenericParameterIDInitializer::ZinitializeParameterIDData(load.description, &received);
    juce::uint32 sequence = 0;
    long long accepted = 0;
    std::vector<double> codecSeconds, floorSeconds;
    const long long before = zallocations.load();
    for (auto _ : state)
    {
        // A thousand round trips between clock reads make the cost of reading the clock
        // negligible. The 1000.0 in the totals below stands for this same number.
        constexpr int C_batch = 1000;
        const auto started = std::chrono::steady_clock::now();
        {
            // Lives for the codec's loop alone and ends before the floor and before the vectors of
            // times grow.
            ZCountAllocations counting;
            for (int i = 0; i < C_batch; ++i)
            {
                const juce::var value(i);
                out.ZloadMessageParamID(&load.parameter, nullptr, value, {}, sequence);
                unsigned int length = 0;
                const unsigned char* bytes = out.ZgenerateMessageBuffer(length);
                if (in.ZinterpretMessageBuffer(bytes, (int) length))
                {
                    juce::var parsed;
                    in.ZreadMessageProxyParam(proxy, &received, parsed);
                    // Counts a round trip just when the message was accepted and the value came
                    // back unchanged, so the "accepted" counter is 1 when nothing was lost.
                    accepted += (int) parsed == i ? 1 : 0;
                }
            }
        }
        const auto middle = std::chrono::steady_clock::now();
        unsigned char buffer[64];
        for (int i = 0; i < C_batch; ++i)
        {
            int parsed = 0;
            // Both the returned length and the parsed value are marked as used, or the compiler
            // could drop the hand-written work.
            benchmark::DoNotOptimize(zfloorRoundTrip(i, (juce::uint16) i, buffer, parsed));
            benchmark::DoNotOptimize(parsed);
        }
        const auto ended = std::chrono::steady_clock::now();
        codecSeconds.push_back(std::chrono::duration<double>(middle - started).count());
        floorSeconds.push_back(std::chrono::duration<double>(ended - middle).count());
    }
    const double items = (double) state.iterations() * 1000.0;
    state.SetItemsProcessed((int64_t) items);
    state.counters["accepted"] = benchmark::Counter((double) accepted / items);
    // A batch of 1,000 in 2 ms is exactly 500,000 a second; one round trip is an encode and a
    // decode together.
    ZgoalAtLeast(state, "round_trips_per_s", 1000.0 / Zmedian(codecSeconds), 500000.0);
    state.counters["ratio_to_floor"] = ZmedianRatio(codecSeconds, floorSeconds);
    // The limit is 0, so a single allocation counted anywhere in the run misses the goal.
    ZgoalAtMost(state, "allocs_per_round_trip", (double) (zallocations.load() - before) / items, 0.0);
}
BENCHMARK(BM_GenericCodec10Fields)->Unit(benchmark::kMillisecond);
