// Loading the definition libraries and looking definitions up.
#include "ZBenchGoal.h"

#include "BinaryData.h"
#include "core/ZInputText.h"
#include "definitions/ZDefinitionAttributes.h"
#include "definitions/ZDefinitionLibraryManager.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace
{
// Loading parses the text and makes the definitions: goal at least 20 MB of library text a second.
constexpr double C_loadMBPerSecond = 20.0;

// These nineteen names are used for counting bytes and for the plain parse; the load itself goes
// through ZloadDefinitionLibraries, which is not given this list. The two must cover the same
// resources, or MB_per_s and load_over_parse would compare different amounts of text.
const char* const builtInResources[] = {"ZorvanIOConf_xml",
                                        "ZorvanLinkConf_xml",
                                        "ZorvanDeviceModelComponentConf_xml",
                                        "ZorvanDeviceProcessorConf_xml",
                                        "ZorvanIOBoardConf_xml",
                                        "ZorvanControlComponentConf_xml",
                                        "ZorvanContainerConf_xml",
                                        "ZorvanEditorConf_xml",
                                        "ZorvanMiniPanelConf_xml",
                                        "ZorvanAWDSPComponentConf_xml",
                                        "ZorvanDSPComponentConf_xml",
                                        "ZorvanCTLComponentConf_xml",
                                        "ZorvanSystemComponentConf_xml",
                                        "ZorvanVarnelloDeviceComponentConf_xml",
                                        "ZorvanTolmarDeviceComponentConf_xml",
                                        "Zorvan3rdPartyDeviceConf_xml",
                                        "Zorvan3rdPartyControlComponentConf_xml",
                                        "ZorvanGenericControlComponentConf_xml",
                                        "ZorvanGenericProtocolConf_xml"};

// Puts the concatenated DEFINITION elements under a single root, since an XML document may have
// only one.
juce::String frame(const juce::String& definitions)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZORVAN>\n<ZORVAN_HEADER XML_TYPE=\"4\"/>\n<LIBRARY>\n" +
           definitions + "</LIBRARY>\n</ZORVAN>\n";
}

// Libraries of the size of the product's: 191 boards, 98 models, 20 processors, 161 DSP modules, 361 devices.
struct SyntheticLibraries
{
    // Finished XML documents, filled once by the constructor; load() and the plain parse both read
    // these same strings.
    juce::String models, processors, boards, modules, devices;
    SyntheticLibraries()
    {
        // The ID ranges do not overlap: modules 1 to 161, devices 201000 to 201360, boards 600000
        // to 600190, processors 610000 to 610019, models 700000 to 700097. The look-up benchmarks
        // rely on the boards' range and on the names given here.
        juce::String m, p, b, d, t;
        // Boot IDs run from 0x2000 to 0x2061, one per model. BM_LookupByBootID cycles through
        // exactly this range, so a change of the count or the base has to be made there as well.
        for (int i = 0; i < 98; ++i)
            m << "<DEFINITION ID=\"" << 700000 + i << "\" NAME=\"M" << i << "-\" BOOT_ID=\"0x"
              << juce::String::toHexString(0x2000 + i)
              << "\" PROXY_ID=\"300001\" NV_GUI=\"410000\" CPU_FW=\"1_2_3\" T_1=\"M" << i << "-A\" T_2=\"M" << i
              << "-B\" IO_BOARD_T_0=\"600000\"/>\n";
        // Index 0 takes the special name and the rest become P1 to P19, which are the names the
        // devices below refer to.
        for (int i = 0; i < 20; ++i)
            p << "<DEFINITION ID=\"" << 610000 + i << "\" NAME=\""
              << (i == 0 ? juce::String("NO_PROCESSOR") : "P" + juce::String(i))
              << "\" NUM_OF_DSP_CORE=\"2\" MAX_MIPS=\"400\" MAX_MEM=\"1 2 3 4 5 6 7\" SAMPLE_RATES=\"0 1\"/>\n";
        for (int i = 0; i < 191; ++i)
        {
            b << "<DEFINITION ID=\"" << 600000 + i << "\" NAME=\"CARD" << i << "\" DESC=\"Card " << i
              << "\" IOFIX=\"TRUE\" CARD_MODULE_ID=\"65000\" "
              << "NUM_OF_POINTS=\"16\" MIN_NUM_OF_POINTS=\"1\" SUPPORT_RATE=\"" << (i % 3 == 0 ? 4 : 0)
              << "\">\n<IO G_3_T_4_IN=\"16\" G_3_T_4_OUT=\"16\"";
            // Attribute names count from 0 and labels from 1, so k = 0 gives G_3_T_4_IN_0="In 1".
            // With 32 such attributes a board, the 191 boards carry 6,112 of them.
            for (int k = 0; k < 16; ++k)
                b << " G_3_T_4_IN_" << k << "=\"In " << k + 1 << "\" G_3_T_4_OUT_" << k << "=\"Out " << k + 1 << "\"";
            b << "/>\n</DEFINITION>\n";
        }
        for (int i = 0; i < 161; ++i)
        {
            d << "<DEFINITION ID=\"" << 1 + i << "\" NAME=\"MOD" << i
              << "\" DESC=\"Module\" CAT1=\"DSP\" IMAGE=\"m_png\" IS_USE_AUX=\"TRUE\" "
              << "SUPPORTED_PROCESSOR=\"(P1)(P2)\">\n<IO G_1_T_0_IN=\"1\" G_2_T_0_OUT=\"1\" G_0_T_1_IN=\"2\" IN_1_TO_64=\"TRUE\" OUT_1=\"TRUE\" OUT_2=\"TRUE\"/>\n"
              << "<DSP_TOLMAR_MIPS MIPS_BASE=\"10\" MIPS_1_CH=\"5\" MIPS_ADD_CH=\"3\" MEM_BASE=\"1 2 3 4 5 6 7\"/>\n<DSP_FREQUENCY FRQ_1=\"TRUE\" FRQ_8=\"TRUE\"/>\n";
            // Values 0 to 4 in steps of 1 make five settings, matched by STR_0 to STR_4. Five
            // parameters in each of 161 modules give 805 parameter elements.
            for (int k = 0; k < 5; ++k)
                d << "<DSP_PARAMETER ID=\"" << k << "\" NAME=\"p" << k
                  << "\" VT=\"0\" D_MIN=\"0\" D_MAX=\"4\" D_STEP=\"1\" MAP_STR=\"TRUE\" "
                  << "STR_0=\"Off\" STR_1=\"One\" STR_2=\"Two\" STR_3=\"Three\" STR_4=\"Four\" UNIT=\"dB\" PRECISION=\"0\"/>\n";
            d << "</DEFINITION>\n";
        }
        for (int i = 0; i < 361; ++i)
        {
            // The remainders keep references within what was generated: device 98 wraps to boot ID
            // 0x2000 again, and device 19 to processor P1. The card names used, CARD0 to CARD11,
            // all exist among the 191 boards.
            t << "<DEFINITION ID=\"" << 201000 + i << "\" NAME=\"DEV" << i
              << "\" DESC=\"Device\" MANUFACTURER=\"Zorvan\" IMAGE=\"d_png\" "
              << "BOOT_ID=\"0x" << juce::String::toHexString(0x2000 + i % 98) << "\" PROCESSOR=\"P" << 1 + i % 19
              << "\" MASTER_IO_CARD=\"CARD0\" "
              << "IOCARD_CONFIGURABLE=\"TRUE\" IOCARD_MAX=\"8\" SLOT_TYPE=\"CARD1 CARD2 CARD3 CARD4 CARD5 CARD6\" SLOT_TYPE_0=\"CARD7\" "
              << "DANTE_OPTION_AVAILABLE=\"TRUE\" DANTE_TYPE=\"CARD10 CARD11\" DANTE_DEFAULT_TYPE=\"CARD10\" NUM_IN=\"8\" NUM_OUT=\"8\" "
              << "FWTYPE=\"Tolmar_vod\" FWUPGRADE=\"TRUE\" SET_NET=\"TRUE\" CHECK_CLOCK=\"TRUE\" CONF_MAP=\"TRUE\" CTL_MAP=\"TRUE\"/>\n";
        }
        models = frame(m);
        processors = frame(p);
        boards = frame(b);
        modules = frame(d);
        devices = frame(t);
    }
    juce::int64 bytes() const
    {
        // Counts encoded UTF-8 bytes, not characters, with the XML frame of each document
        // included.
        return (juce::int64)(models.getNumBytesAsUTF8() + processors.getNumBytesAsUTF8() + boards.getNumBytesAsUTF8() +
                             modules.getNumBytesAsUTF8() + devices.getNumBytesAsUTF8());
    }
    void load() const
    {
        // Fills the shared singleton, so callers clean it up before and after. Devices go in last,
        // after the processors and boards that their attributes name.
        auto& m = ZDefinitionLibraryManager::C_Singleton;
        m.deviceModelLibrary.ZloadLibraryText(models, "models");
        m.processorLibrary.ZloadLibraryText(processors, "processors");
        m.ioBoardLibrary.ZloadLibraryText(boards, "boards");
        m.dspLibrary.ZloadLibraryText(modules, "modules");
        m.tolmarDeviceLibrary.ZloadLibraryText(devices, "devices");
    }
};

// CPU time of the calling thread: on a busy machine it moves less than the wall clock.
double zthreadSeconds()
{
    // Seconds and nanoseconds are joined into one double. Only the difference between two readings
    // taken on the same thread means anything.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1e-9;
}

const SyntheticLibraries& synthetic()
{
    // Built on the first call and kept for the rest of the process. Benchmarks call synthetic()
    // before their timed part, so that building the strings is not counted as loading.
    static const SyntheticLibraries libraries;
    return libraries;
}
} // namespace

// The start-up series over the built-in resources, in their fixed order.
static void BM_LoadBuiltInLibraries(benchmark::State& state)
{
    juce::int64 bytes = 0;
    for (auto* name : builtInResources)
    {
        int size = 0;
        // Called only for the size it writes back; the returned pointer is not needed.
        BinaryData::getNamedResource(name, size);
        bytes += size;
    }
    std::vector<double> each;
    for (auto _ : state)
    {
        // Empties the libraries before the clock is read, so each sample is a full load from
        // nothing and excludes the clean-up.
        ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
        const double start = ZthreadSeconds();
        benchmark::DoNotOptimize(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        each.push_back(ZthreadSeconds() - start);
    }
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
    // This rate rests on the benchmark's own time, which includes the clean-up in each iteration.
    // MB_per_s below uses the load samples alone, so the two figures differ.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bytes_parsed"] = (double) bytes;
    // A megabyte is 1,000,000 bytes here: 2,000,000 bytes with a median of 0.05 s would give 40
    // MB/s, above the goal of 20.
    ZgoalAtLeast(state, "MB_per_s", (double) bytes / 1e6 / Zmedian(each), C_loadMBPerSecond);
}
BENCHMARK(BM_LoadBuiltInLibraries)->Unit(benchmark::kMillisecond);

// Libraries of the product's size: models, processors, boards, DSP modules and card-based devices.
static void BM_LoadProductSizedLibraries(benchmark::State& state)
{
    // Taking the reference here makes the texts before the first sample.
    const auto& libraries = synthetic();
    std::vector<double> each;
    for (auto _ : state)
    {
        ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
        const double start = ZthreadSeconds();
        libraries.load();
        each.push_back(ZthreadSeconds() - start);
    }
    state.SetBytesProcessed(state.iterations() * libraries.bytes());
    ZgoalAtLeast(state, "MB_per_s", (double) libraries.bytes() / 1e6 / Zmedian(each), C_loadMBPerSecond);
    state.counters["bytes_parsed"] = (double) libraries.bytes();
    // Has to be read before the clean-up below. Three of the five libraries are counted, so a
    // complete load gives 361 + 161 + 191 = 713.
    state.counters["definitions"] =
        (double) (ZDefinitionLibraryManager::C_Singleton.tolmarDeviceLibrary.ZgetNumDefinitions() +
                  ZDefinitionLibraryManager::C_Singleton.dspLibrary.ZgetNumDefinitions() +
                  ZDefinitionLibraryManager::C_Singleton.ioBoardLibrary.ZgetNumDefinitions());
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
}
BENCHMARK(BM_LoadProductSizedLibraries)->Unit(benchmark::kMillisecond);

namespace
{
// A look-up is at most one hash probe per library asked (nineteen): goal within 1 us.
void zlookupGoal(benchmark::State& state, double start)
{
    // A mean over the whole loop, loop overhead included: 0.2 s over 1,000,000 iterations is 200
    // ns. Callers must call this directly after the loop, before the clean-up, or the clean-up
    // would be counted too.
    ZgoalAtMost(state, "lookup_ns", (ZthreadSeconds() - start) * 1e9 / (double) state.iterations(), 1000.0);
}
} // namespace

static void BM_LookupByID(benchmark::State& state)
{
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
    synthetic().load();
    // Unsigned, so wrapping past the top is well defined. The remainder keeps the IDs within
    // 600000 to 600190, all of them generated boards, so the benchmark measures hits and not
    // misses.
    juce::uint32 i = 0;
    const double start = ZthreadSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZDefinitionLibraryManager::ZfindDefinition((juce::uint32)(600000 + (i++ % 191))));
    zlookupGoal(state, start);
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
}
BENCHMARK(BM_LookupByID);

static void BM_LookupByName(benchmark::State& state)
{
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
    synthetic().load();
    // One name each from the devices, modules, boards and processors, made before the clock
    // starts. The mask & 3 picks among exactly four entries; with a fifth, the last would never be
    // asked for.
    const juce::String names[] = {"DEV17", "MOD3", "CARD120", "P5"};
    int i = 0;
    const double start = ZthreadSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZDefinitionLibraryManager::ZfindDefinition(names[i++ & 3]));
    zlookupGoal(state, start);
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
}
BENCHMARK(BM_LookupByName);

static void BM_LookupByBootID(benchmark::State& state)
{
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
    synthetic().load();
    // Wraps from 65535 to 0 in a long run. The remainder then jumps from 71 to 0 but stays below
    // 98, so every boot ID asked for belongs to a generated model.
    unsigned short i = 0;
    const double start = ZthreadSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ZDefinitionLibraryManager::ZgetDeviceModelDefinition((unsigned short) (0x2000 + (i++ % 98))));
    zlookupGoal(state, start);
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
}
BENCHMARK(BM_LookupByBootID);

// Loading the libraries against a plain parse of the same texts by JUCE's XML parser, alternating in one
// run; argument 0: the built-in resources, 1: the product-sized libraries. "load_over_parse" is the ratio
// of the two median CPU times (goal: at most 1.5).
static void BM_LoadOverPlainParse(benchmark::State& state)
{
    const bool builtIn = state.range(0) == 0;
    // All texts are gathered before the loop, so fetching or building them does not count towards
    // the parse time.
    std::vector<juce::String> texts;
    if (builtIn)
        for (auto* name : builtInResources)
        {
            bool found = false;
            texts.push_back(ZDefinitionText::ZgetResourceText(name, found));
        }
    else
        for (const auto* text : {&synthetic().models, &synthetic().processors, &synthetic().boards,
                                 &synthetic().modules, &synthetic().devices})
            texts.push_back(*text);
    juce::int64 bytes = 0;
    for (const auto& text : texts)
        bytes += (juce::int64) text.getNumBytesAsUTF8();

    std::vector<double> loadSeconds, parseSeconds;
    for (auto _ : state)
    {
        // Done before the first clock reading, so neither the parse nor the load pays for it.
        ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
        const double start = zthreadSeconds();
        for (const auto& text : texts)
        {
            // The tree is released at the end of each pass, so the parse time includes freeing it.
            auto root = juce::parseXML(text);
            benchmark::DoNotOptimize(root.get());
        }
        // One reading ends the parse and starts the load. Both halves run back to back in each
        // iteration, so a slow spell of the machine tends to affect both.
        const double middle = zthreadSeconds();
        if (builtIn)
            benchmark::DoNotOptimize(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        else
            synthetic().load();
        const double end = zthreadSeconds();
        parseSeconds.push_back(middle - start);
        loadSeconds.push_back(end - middle);
    }
    ZDefinitionLibraryManager::ZcleanupDefinitionLibraries();
    // Medians, so that a busy machine's outliers do not move the ratio.
    const double parse = Zmedian(parseSeconds), load = Zmedian(loadSeconds);
    // The texts are counted once per iteration, while the benchmark's time spans clean-up, parse
    // and load; the goal below does not use this rate.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["parse_ms"] = parse * 1000.0;
    state.counters["load_ms"] = load * 1000.0;
    // Load 52 ms over parse 40 ms gives 1.3, within the goal. A parse median of zero reports 0.0
    // instead of dividing by zero.
    ZgoalAtMost(state, "load_over_parse", parse > 0.0 ? load / parse : 0.0, 1.5);
}
// Two seconds at least per argument, to give the medians more samples.
BENCHMARK(BM_LoadOverPlainParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
