// Random streams of Dante device reports, applied in order as the message thread applies them,
// with the user's removal of offline devices between them. After every step each proxy found
// under a MAC-based ID carries that ID and is found under its own ID; the sanitizers catch a
// proxy deleted twice, used after its removal or left behind.
#include "ZFuzzByteReader.h"
#include "proxy/dante/ZDanteDeviceProxyManager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
// The stream's bytes, read in turn; 0 once they run out.
struct ReportReader : ZFuzzByteReader
{
    bool flag() { return (byte() & 1) != 0; }
    // Reads the byte as signed, -128 to 127, so counts and indexes can be negative: 0xFF gives -1.
    int small() { return (int) (int8_t) byte(); }
    // A few names (with an empty one and two sharing a prefix) so that reports meet.
    juce::String name()
    {
        // The last name ends in a two-byte UTF-8 character, which is why the text is converted
        // with fromUTF8. The remainder wraps over the six names, so byte 6 is "Amp" again.
        static const char* const names[] = {"Amp", "Desk", "Stage", "", "Amp2", "X\xc3\xa9"};
        return juce::String::fromUTF8(names[byte() % (sizeof(names) / sizeof(names[0]))]);
    }
    // Mostly around the tables' 128 entries, sometimes anything.
    int channel()
    {
        // Bytes 0 to 199 give -40 to 159, on both sides of the valid range: 167 gives 127, the
        // last entry, and 168 gives 128, the first one past it. Bytes from 200 up are dropped and
        // a whole word is used.
        const int v = byte();
        return v < 200 ? v - 40 : (int) word();
    }
    // The cast comes before the shift, so the upper word is moved within 64 bits and not shifted
    // out.
    juce::uint64 wide() { return ((juce::uint64) word() << 32) | word(); }
    // A few texts, so that reports repeat values and confirm them.
    juce::String text()
    {
        static const char* const texts[] = {"", "01", "Out 1@Desk", "Mic", "X\xc3\xa9"};
        return juce::String::fromUTF8(texts[byte() % (sizeof(texts) / sizeof(texts[0]))]);
    }
    juce::Array<juce::uint64> list()
    {
        // Holds 0 to 3 values; a first byte of 4 leaves the list empty, and 7 gives three.
        juce::Array<juce::uint64> values;
        for (int n = byte() % 4; n > 0; --n)
            values.add(word());
        return values;
    }
    // MAC-based IDs, 0, a provisional-looking one and a negative one.
    juce::int64 deviceID()
    {
        // zcheckIndexes looks up the same three MAC-based IDs, so a new one here belongs in its
        // list too.
        static const juce::int64 ids[] = {0x001dc1000001LL,
                                          0x001dc1000002LL,
                                          0x001dc1000003LL,
                                          0,
                                          ZDanteDeviceProxyManager::C_firstProvisionalID,
                                          -5};
        return ids[byte() % (sizeof(ids) / sizeof(ids[0]))];
    }
};

// A row pairs a label with a function that reads its own arguments from the stream and applies one
// report. The lambdas capture nothing, so they convert to plain function pointers. Rows are picked
// by position, so adding or moving one changes what a stored input does.
struct ReportKind
{
    const char* report;
    void (*apply)(ZDanteDeviceProxyManager&, ReportReader&);
};

// One row per report kind; a new kind is one more row.
const ReportKind c_reportKinds[] = {
    {"online", [](ZDanteDeviceProxyManager& m, ReportReader& r) { m.ZapplyOnlineStatus(r.name(), r.flag()); }},
    {"identity",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const bool module = r.flag();
         m.ZapplyIdentity(name, "Maker", r.byte(), module ? "Jov Device" : "Amp8", r.byte(), "1.0");
     }},
    {"interface",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const juce::int64 id = r.deviceID();
         // Count and index are drawn separately, so an index may be negative or lie past the
         // count, as with count 1 and index 5.
         const int count = r.small();
         const int index = r.small();
         std::array<juce::uint8, 6> mac{};
         // Two bits per byte leave values 0 to 3, so that addresses repeat between reports; 0xFE
         // becomes 2.
         for (auto& b : mac)
             b = r.byte() & 3;
         m.ZapplyInterface(name, id, count, index, mac, r.word());
     }},
    {"link",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const juce::int64 id = r.deviceID();
         const int index = r.small();
         const bool up = r.flag();
         m.ZapplyInterfaceOnlineStatus(name, id, index, up, r.word());
     }},
    {"counts",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const int rx = r.small();
         m.ZapplyNumberOfDanteIO(name, rx, r.small());
     }},
    {"remove", [](ZDanteDeviceProxyManager& m, ReportReader& r) { m.ZremoveOfflineProxy(r.deviceID()); }},
    {"detail",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const int index = r.small();
         // Declarations read from left to right, so the three words have a fixed order. Arguments
         // of a call do not, which is why just one read stays in the call below.
         const juce::uint32 subnet = r.word(), gateway = r.word(), dns = r.word();
         m.ZapplyInterfaceDetail(name, index, subnet, gateway, dns, r.flag());
     }},
    {"versions",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const juce::String model = r.text(), software = r.text(), firmware = r.text();
         m.ZapplyVersion(name, model, software, firmware, r.word());
     }},
    {"rate",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         // The current rate is one byte while the list holds whole words, so the rate need not be
         // among the listed ones.
         const juce::uint64 rate = r.byte();
         m.ZapplySamplingRate(name, rate, r.list());
     }},
    {"encoding",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const juce::uint64 encoding = r.byte();
         m.ZapplyEncoding(name, encoding, r.list());
     }},
    {"clocking",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const int servo = r.small();
         const bool preferred = r.flag();
         // The whole word is cast, so the drift may be large or negative.
         const int drift = (int) r.word(), maxDrift = r.small();
         // The cast keeps the low 16 bits of the word: 0x12345 arrives as 0x2345.
         m.ZapplyClockingDetail(name, servo, preferred, drift, maxDrift, (juce::uint16) r.word());
     }},
    {"port",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const int index = r.small();
         m.ZapplyClockingState(name, index, r.small());
     }},
    {"ifstat",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const int index = r.small();
         const juce::uint64 tx = r.wide(), rx = r.wide();
         m.ZapplyIfstat(name, index, tx, rx, (juce::uint16) r.word());
     }},
    {"latency",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const juce::uint64 tx = r.wide(), fpp = r.byte();
         m.ZapplyUnicastLatency(name, tx, fpp, r.wide());
     }},
    {"tx name",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         // The channel is passed on as read, negative or past the table included, so the bounds
         // test is up to the manager.
         const int channel = r.channel();
         const juce::String channelName = r.text();
         m.ZapplyTransmitChannelName(name, channel, channelName, r.text());
     }},
    {"tx info",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const int channel = r.channel(), rate = r.small();
         const bool enabled = r.flag();
         m.ZapplyTransmitChannelInfo(name, channel, rate, enabled, r.flag());
     }},
    {"rx name",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const int channel = r.channel();
         m.ZapplyReceiveChannelName(name, channel, r.text());
     }},
    {"rx subscription",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const int channel = r.channel();
         m.ZapplyReceiveChannelConnection(name, channel, r.text());
     }},
    {"rx info",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         const int channel = r.channel(), rate = r.small();
         m.ZapplyReceiveChannelInfo(name, channel, rate, r.flag());
     }},
    // A configuration request's pending bits on a channel, as the proxy's operations set them.
    {"pending",
     [](ZDanteDeviceProxyManager& m, ReportReader& r)
     {
         const juce::String name = r.name();
         // This row writes to the proxy's table directly, without a manager call that could refuse
         // the index, so the mask keeps it within 0 to 127: byte 200 becomes 72.
         const int channel = r.byte() & 127;
         const auto bits = (juce::uint16) r.byte();
         // A name without a proxy changes nothing, though its three bytes are used up all the
         // same.
         if (auto* proxy = m.ZgetProxyByName(name))
             proxy->channelPendingFlags[(size_t) channel] |= bits;
     }},
};

// Checks each announced or removed proxy is alive (the sanitizers see a dead one).
struct Listener : ZProxyListener
{
    // Reading objectID touches the proxy's memory, and adding it to a member gives the read a use.
    void ZproxyAddedHandler(ZBaseProxy* proxy) override { touched += (size_t) proxy->objectID; }
    void ZproxyRemovedHandler(ZBaseProxy* proxy) override { touched += (size_t) proxy->objectID; }
    // The listener is registered for additions and removals alone, so an update arriving here
    // means that the manager called the wrong list.
    void ZproxyUpdatedHandler(ZBaseProxy*) override { std::abort(); }
    size_t touched = 0;
};

// Tests the manager's lookups in both directions: from an ID to a proxy that must carry it, then
// from a name to a proxy whose own ID must lead back to it. An ID or name without a proxy is fine,
// since devices come and go in the stream.
void zcheckIndexes(const ZDanteDeviceProxyManager& manager)
{
    static const juce::int64 ids[] = {0x001dc1000001LL, 0x001dc1000002LL, 0x001dc1000003LL};
    int indexed = 0;
    for (juce::int64 id : ids)
        if (auto* proxy = manager.ZgetProxyByID(id))
        {
            if ((juce::int64) proxy->ZgetDeviceID() != id)
                std::abort(); // a proxy under an ID it does not carry
            ++indexed;
        }
    // The same names as the reader uses, less the empty one.
    for (const char* name : {"Amp", "Desk", "Stage", "Amp2", "X\xc3\xa9"})
        if (auto* proxy = manager.ZgetProxyByName(juce::String::fromUTF8(name)))
        {
            const auto id = (juce::int64) proxy->ZgetDeviceID();
            // IDs above the limit, such as provisional ones, need not be found by ID. The pointers
            // are compared, so a second proxy holding the same ID fails as well as a missing one.
            if (id <= ZDanteDeviceProxyManager::C_maxMacDeviceID && manager.ZgetProxyByID(id) != proxy)
                std::abort(); // a MAC-based proxy missing under its own ID
        }
    // Each ID counted led to a proxy carrying that ID, so the proxies differ and the manager must
    // hold at least that many: 2 found with 1 held aborts.
    if (indexed > manager.ZgetNumProxies())
        std::abort();
}
} // namespace

extern "C" int zfuzz_dante_report_stream_fuzzer(const uint8_t* data, size_t size)
{
    // A new manager for each input, so a failing stream can be replayed on its own.
    ZDanteDeviceProxyManager manager;
    Listener listener;
    manager.ZaddProxyAddedListener(&listener);
    manager.ZaddProxyRemovedListener(&listener);
    // The inner braces fill the base reader, which holds the data and its size.
    ReportReader reader{{data, size}};
    const size_t kinds = sizeof(c_reportKinds) / sizeof(c_reportKinds[0]);
    // Choosing a row uses at least one byte, so the loop ends. A report cut off by the end of the
    // input is still applied, with zeros for the rest.
    while (reader.at < reader.size)
    {
        // With 20 rows, byte 25 picks row 5, the removal of an offline proxy.
        c_reportKinds[reader.byte() % kinds].apply(manager, reader);
        // Checking after each report, and not just at the end, stops at the report that broke the
        // lookups.
        zcheckIndexes(manager);
    }
    return 0;
}
