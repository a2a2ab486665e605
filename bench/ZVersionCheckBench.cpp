// The version check finding all four published lists changed, each about 1 MiB (the software
// list's notes, the firmware descriptions, the design templates, the Lua drivers), served by the
// loopback HTTPS peer: its time, from start to the thread's end, within 2x of fetching the same
// four lists with a bare libcurl transfer into memory and parsing each once as XML. The data folder
// lies in a memory-backed folder when there is one, so that the disk's own speed is not counted.
#ifdef Z_BENCH_APP
#include "ZBenchGoal.h"
#include "ZHTTPTestPeer.h"
#include "ZTestSupport.h"

#include "app/online/ZVersionChecker.h"
#include "core/ZDSPDesignInfo.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "core/ZXMLUtility.h"
#include "network/transport/ZNetworkSeams.h"

#include <curl/curl.h>

#include <functional>
#include <tuple>

namespace
{
// Generated lists are written to the folder the HTTPS peer serves, and each round empties what the
// process remembers, runs ZVersionChecker to its end and compares the files it cached with the
// served ones. The same round then fetches and parses the lists with zbareListFetch, so both times
// come from the same peer and bytes. The peer must run before the test environment is set, because
// its certificate and address go into it. The settings singleton, the test environment and the two
// C_downloaded lists are shared by the process and are put back or emptied before the result is
// judged.
constexpr size_t C_publishedListBytes = 1 << 20;

// libcurl calls this once per received piece, so one list arrives over many calls and is joined by
// appending; the data has no terminating zero and its length is size * count.
size_t zkeepListBytes(char* data, size_t size, size_t count, void* into)
{
    static_cast<std::string*>(into)->append(data, size * count);
    // Any other count tells libcurl that the write failed, and the transfer ends with an error.
    return size * count;
}

// The floor's fetch: the same verified HTTPS transfer, its bytes kept in memory.
bool zbareListFetch(const juce::String& url, const juce::String& authority, std::string& body)
{
    // The callback appends, so text left from an earlier call would stay in front of the list.
    body.clear();
    // A new handle for each list means a new connection and TLS handshake each time, and that cost
    // is part of the floor.
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return false;
    curl_easy_setopt(easy, CURLOPT_URL, url.toRawUTF8());
    // Peer verification is left at libcurl's default, on, so the peer's own certificate file has
    // to be named as the authority.
    curl_easy_setopt(easy, CURLOPT_CAINFO, authority.toRawUTF8());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, zkeepListBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    // The status has to be read before the cleanup frees the handle. It is needed because libcurl
    // reports CURLE_OK for an error page such as a 404.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    return code == CURLE_OK && status == 200;
}

// open + entries repeated until the text holds C_publishedListBytes, + close.
juce::String zpaddedList(const juce::String& open, const std::function<juce::String(int)>& entry, const juce::String& close)
{
    juce::MemoryOutputStream text;
    text << open;
    // The size is tested before each entry, so the last one may run past the limit: the text ends
    // at 1,048,576 bytes or somewhat more, plus the closing tag.
    for (int i = 0; text.getDataSize() < C_publishedListBytes; ++i)
        text << entry(i);
    text << close;
    return text.toString();
}

// The name serves twice, as the file under the peer's Software folder and as the cached file in
// the data folder, so the two can be compared.
struct PublishedList
{
    juce::String name;
    juce::URL official;
    juce::String text;
};

// The versions in the first list match those inside the other three: firmware 7, templates 3,
// drivers 5. The benchmark later looks for the 3, so a change here has to be made there too.
std::vector<PublishedList> zpublishedLists()
{
    const juce::String words = "Level, routing and preset changes for the installed system, line ";
    return {
        {"ZorvanZadudediVersion.xml", ZOem::C_oemConsoleVersionCheckURL[0],
         zpaddedList("<TOLMAR_CONSOLE_VERSION CONSOLE_SOFTWARE_VERSION=\"4.11.0\" FIRMWARE_FILE_VERSION=\"7\" "
               "DESIGN_TEMPLATE_VERSION=\"3\" LUA_DRIVER_LIST_VERSION=\"5\" HELP_FILE_VERSION=\"9\" "
               "MAC_SOFTWARE_URL=\"https://example.invalid/pkg\">",
               [&](int i) { return "<NOTE TEXT=\"" + words + juce::String(i) + ".\"/>\n"; }, "</TOLMAR_CONSOLE_VERSION>")},
        {"FirmwareVersion.xml", ZOem::C_oemConsoleFirmwareDetailURL[0],
         zpaddedList("<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"7\">",
               [&](int i)
               {
                   return "<VERSION_DESC DESC_NAME=\"fw" + juce::String(i) + "\"><DESC TEXT=\"" + words + "1\"/><DESC TEXT=\"" +
                          words + "2\"/></VERSION_DESC>\n";
               },
               "</FIRMWARE_LIST>")},
        {"DSPTemplateList.xml", ZOem::C_oemConsoleTemplateDetailURL[0],
         zpaddedList("<DSP_DESIGN_TEMPLATES><DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"3\">",
               [&](int i)
               {
                   // One number ties an entry's fields together: entry 2 names design2.xml,
                   // design2.png and a download address ending in d2.
                   const juce::String n(i);
                   return "<DESIGN NAME=\"Design " + n + "\" DESC=\"" + words + n + "\" DESIGN_CACHE_LOCATION=\"design" + n +
                          ".xml\" IMAGE_CACHE_LOCATION=\"design" + n + ".png\" DESIGN_DOWNLOAD_URL=\"https://example.invalid/d" +
                          n + "\" SUPPORTED_MODEL=\"M1;M2\"/>\n";
               },
               "</DESIGN_LIST></DSP_DESIGN_TEMPLATES>")},
        {"LuaOfficalDriver.xml", ZOem::C_oemConsoleLuaDriverDetailURL[0],
         zpaddedList("<LUA_DRIVER_LIST DRIVER_FILE_VERSION=\"5\" LUA_DRIVER_NOTE=\"New drivers\">",
               [&](int i)
               {
                   const juce::String n(i);
                   return "<DRIVER NAME=\"Driver " + n + "\" FILE=\"driver" + n + ".lua\" DESC=\"" + words + n + "\"/>\n";
               },
               "</LUA_DRIVER_LIST>")},
    };
}

// Each list is emptied under its own lock, and the inner block releases the first lock before the
// second is taken, so the two are never held together here.
void zforgetLists()
{
    {
        const juce::ScopedLock sl(ZDeviceFirmwareInfo::C_downloaded.listLock);
        ZDeviceFirmwareInfo::C_downloaded.ZcleanupList();
        ZDeviceFirmwareInfo::C_downloaded.listVersion = {};
    }
    const juce::ScopedLock sl(ZDSPDesignInfo::C_downloaded.listLock);
    ZDSPDesignInfo::C_downloaded.ZcleanupList();
    ZDSPDesignInfo::C_downloaded.listVersion = {};
}

void BM_VersionCheckFourChangedLists(benchmark::State& state)
{
    ztest::TempFolder downloads;
    const auto lists = zpublishedLists();
    downloads.file("Software").createDirectory();
    for (const auto& list : lists)
        downloads.file("Software/" + list.name).replaceWithText(list.text);
    ZHTTPTestPeer peer(true, juce::File(), "127.0.0.1",
                       juce::StringArray{"ZHTTP_TEST_DOWNLOADS=" + downloads.dir.getFullPathName()});
    // Leaving here needs no restoring, since neither the environment nor the settings have been
    // touched yet.
    if (!peer.ZisRunning())
    {
        state.SkipWithError("no loopback HTTPS peer");
        return;
    }
    ZNetworkEnvironment::ZTestEnvironment environment;
    environment.certificateAuthorityFile = peer.ZcertificateFile().getFullPathName();
    environment.downloadServer = peer.Zurl("");
    ZNetworkEnvironment::ZsetTestEnvironment(environment);

    const juce::File memory("/dev/shm");
    // An unused name keeps this run's folder apart from others in the shared memory folder.
    // Without that folder the data goes into the temporary one.
    const juce::File data = memory.isDirectory() ? memory.getNonexistentChildFile("zbench-version", "")
                                                 : downloads.file("data");
    data.createDirectory();
    auto& settings = ZSystemSetting::C_Singleton;
    // The tuple holds copies, so the assignments below do not alter what is restored at the end.
    const auto saved = std::make_tuple(settings.dataFolder, settings.softwareVersion, settings.luaDriverListVersion);
    settings.dataFolder = data.getFullPathName();
    settings.softwareVersion = "4.12.0";

    std::vector<double> checks, floors;
    bool ok = true;
    for (auto _ : state)
    {
        // Nothing cached or recorded: every list is found changed.
        zforgetLists();
        settings.luaDriverListVersion = {};
        // With the old files gone, the size comparison below cannot pass on an earlier round's
        // copies.
        for (const auto& list : lists)
            data.getChildFile(list.name).deleteFile();
        double start = ZwallSeconds();
        {
            // The inner block destroys the checker before the clock is read, so its destructor
            // counts in the time.
            ZVersionChecker checker;
            checker.ZstartCheck();
            // The wait stands before ok so that it also runs after an earlier failure; it gives
            // false when the thread is still running after 60 seconds.
            ok = checker.waitForThreadToExit(60000) && ok;
        }
        checks.push_back(ZwallSeconds() - start);
        for (const auto& list : lists)
            ok = ok && data.getChildFile(list.name).getSize() == downloads.file("Software/" + list.name).getSize();
        // zforgetLists emptied this version, so a 3 here shows that the template list was loaded
        // in this round and not just stored.
        ok = ok && ZDSPDesignInfo::C_downloaded.listVersion == "3";

        start = ZwallSeconds();
        for (const auto& list : lists)
        {
            std::string body;
            // The fetch is the left operand, so a failure in one list does not skip the others and
            // shorten the floor.
            ok = zbareListFetch(ZNetworkEnvironment::ZdownloadAddress(list.official), environment.certificateAuthorityFile,
                            body) &&
                 ok;
            ok = ZXMLUtility::ZparseXMLText(juce::String::fromUTF8(body.data(), (int) body.size())) != nullptr && ok;
        }
        floors.push_back(ZwallSeconds() - start);
        // Manual time reports the check alone; the resets, the comparisons and the floor stay out
        // of it.
        state.SetIterationTime(checks.back());
    }
    ZNetworkEnvironment::ZclearTestEnvironment();
    zforgetLists();
    std::tie(settings.dataFolder, settings.softwareVersion, settings.luaDriverListVersion) = saved;
    // The temporary folder does not cover a folder made under /dev/shm, so that one is deleted
    // here.
    if (data.isAChildOf(memory))
        data.deleteRecursively();
    if (!ok)
    {
        state.SkipWithError("a list was not fetched, cached or loaded");
        return;
    }
    state.counters["floor_ms"] = Zmedian(floors) * 1000.0;
    ZgoalAtMost(state, "x_fetch_and_parse_once", ZmedianRatio(checks, floors), 2.0);
}
BENCHMARK(BM_VersionCheckFourChangedLists)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
#endif
