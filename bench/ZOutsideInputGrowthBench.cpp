// Readers and writers of outside input must cost time linear in it: the growth exponent between an
// input and one 100 times larger at most 1.2. The shapes are the hostile ones: one element of many
// attributes, one long text, a serial line without a line feed, a long binary attribute text, one
// archive entry name given many times.
#include "core/ZFileFormUpgrade.h"
#include "core/ZUtility.h"
#include "core/ZXMLParser.h"
#include "definitions/ZDefinitionAttributes.h"
#include "ids/generic/ZDeviceGenericParameterID.h"
#include "ids/generic/ZTypedAttrText.h"
#include "model/modules/ZKeptXMLElement.h"
#include "network/serial/ZSerialPortStreams.h"
#include "objects/ZDxfDocWriter.h"

#include "ZBenchGoal.h"
#include "ZTestSupport.h"
#include "ZZipTestSupport.h"

#include <memory>
#include <string>

namespace
{
// Prepares hostile inputs at two sizes and gives each to a parser, writer or unpacker, so that
// cost growing faster than the input shows. Every benchmark passes ZreportGrowth a function that
// builds the input for a size n and returns a closure that holds it and does the work, which keeps
// the building out of the closure. With sizes 100 times apart, a limit of 1.2 lets time grow about
// 251 times, where linear work grows 100 times and quadratic work 10,000 times.
constexpr double C_nearLinear = 1.2;

// An element of n attributes, every other one of an older spelling, as the file reader makes it
// (adding attributes one by one through the framework costs the square of their count).
std::unique_ptr<juce::XmlElement> zmanyAttributes(int n)
{
    // For n = 3 the text is <COMPONENT A0="0" _INOUT1_INOUT="1" A2="2"/>. The index in each name
    // keeps the names distinct, as XML demands within one element.
    std::string text = "<COMPONENT";
    for (int i = 0; i < n; ++i)
        text += (i % 2 == 0 ? " A" + std::to_string(i) : " _INOUT" + std::to_string(i) + "_INOUT") + "=\"" +
                std::to_string(i) + "\"";
    text += "/>";
    juce::String error;
    return ZXMLParser::Zparse(text.data(), text.size(), 8, error);
}
} // namespace

static void BM_GrowthElementAttributesUpgraded(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 100000, C_nearLinear,
                  [](int n)
                  {
                      // Shared ownership keeps the tree alive after this function returns and
                      // leaves the closure copyable, which a captured unique_ptr would not. The
                      // tree is made before the pool is collected, so the names it still holds
                      // stay pooled.
                      std::shared_ptr<juce::XmlElement> root = zmanyAttributes(n);
                      // The names an earlier run pooled leave the pool, as in a fresh process.
                      juce::StringPool::getGlobalPool().garbageCollect();
                      return [root] { ZFileFormUpgrade::ZupgradeTree(*root); };
                  });
}
BENCHMARK(BM_GrowthElementAttributesUpgraded)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_GrowthElementAttributesIndexed(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 100000, C_nearLinear,
                  [](int n)
                  {
                      std::shared_ptr<juce::XmlElement> element = zmanyAttributes(n);
                      return [element]
                      {
                          // Built inside the closure, because the construction is the work under
                          // test; handing the size on keeps the compiler from dropping the object.
                          ZDefinitionAttributes attributes(*element);
                          benchmark::DoNotOptimize(attributes.Zsize());
                      };
                  });
}
BENCHMARK(BM_GrowthElementAttributesIndexed)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_GrowthElementAttributesKeptAndWritten(benchmark::State& state)
{
    ZreportGrowth(state, 1000, 100000, C_nearLinear,
                  [](int n)
                  {
                      std::shared_ptr<juce::XmlElement> element = zmanyAttributes(n);
                      return [element]
                      {
                          juce::MemoryOutputStream out;
                          benchmark::DoNotOptimize(ZwriteKeptXMLElement(&out, *element));
                      };
                  });
}
BENCHMARK(BM_GrowthElementAttributesKeptAndWritten)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_GrowthDxfLongText(benchmark::State& state)
{
    ZreportGrowth(state, 2560, 256000, C_nearLinear,
                  [](int n)
                  {
                      // "Zone " is five characters long, so n / 5 copies give n characters: 512
                      // copies for 2,560 and 51,200 for 256,000. Another size should also divide
                      // by five, or the text comes out shorter than n.
                      const juce::String text = juce::String::repeatedString("Zone ", n / 5);
                      return [text]
                      {
                          juce::MemoryOutputStream out;
                          unsigned int handle = 1;
                          benchmark::DoNotOptimize(ZDxfDocWriter::ZwriteString(
                              &out, handle, text, {0, 0}, 100, 20, 2.5f, ZORVAN_DXF_ALIGN_MIDDLE_LEFT, 0));
                      };
                  });
}
BENCHMARK(BM_GrowthDxfLongText)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_GrowthSerialLineWithoutLineFeed(benchmark::State& state)
{
    ZreportGrowth(state, 10 * 1024, 1024 * 1024, C_nearLinear,
                  [](int n)
                  {
                      auto queue = std::make_shared<ZSerialByteQueue>();
                      // 0xE9 is not the line feed 0x0A, so a search for the line's end runs
                      // through all n bytes. A run of it is not valid UTF-8 either: it opens a
                      // three-byte sequence, and no continuation byte follows.
                      const std::string bytes((size_t) n, '\xE9');
                      queue->Zappend(bytes.data(), bytes.size());
                      // The queue is filled once, outside the closure, so a second call would
                      // start from whatever the first one left in it.
                      return [queue] { benchmark::DoNotOptimize(ZSerialPortInputStream::ZtakeLine(*queue)); };
                  });
}
BENCHMARK(BM_GrowthSerialLineWithoutLineFeed)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_GrowthTypedBinaryText(benchmark::State& state)
{
    ZreportGrowth(state, 2620, 262144, C_nearLinear,
                  [](int n)
                  {
                      // Three characters stand for one byte, so 2,620 gives 873 groups and 262,144
                      // gives 87,381; the division drops at most two characters.
                      const juce::String text = juce::String::repeatedString("a5 ", n / 3);
                      return [text]
                      {
                          // Parsing and formatting run in one closure, so a steep cost in either
                          // raises the exponent. The parsed value must stay alive through the
                          // call, as formatting reads straight from its buffer.
                          const auto parsed = ZTypedAttrText::Zparse(ZDeviceGenericParameterID::ZATTR_BINARY, text);
                          benchmark::DoNotOptimize(ZTypedAttrText::Zformat(
                              ZDeviceGenericParameterID::ZATTR_BINARY,
                              static_cast<const unsigned char*>(parsed.value.getData()),
                              (juce::uint32) parsed.value.getSize()));
                      };
                  });
}
BENCHMARK(BM_GrowthTypedBinaryText)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_GrowthArchiveEntryNameRepeated(benchmark::State& state)
{
    ZreportGrowth(
        state, 40, 4000, C_nearLinear,
        [](int n)
        {
            std::vector<std::pair<juce::String, juce::String>> entries;
            // The name stays the same while the contents differ ("copy 0", "copy 1" and so on), so
            // the entries clash by name alone.
            for (int i = 0; i < n; ++i)
                entries.emplace_back("same.txt", "copy " + juce::String(i));
            auto zip = std::make_shared<juce::MemoryBlock>(ztest::Zzip(entries, 0));
            // The closure shares ownership of archive and folder, so both last until its final
            // copy is gone.
            auto folder = std::make_shared<ztest::TempFolder>();
            return [zip, folder]
            { benchmark::DoNotOptimize(ZUtility::ZunzipBinaryData(zip->getData(), zip->getSize(), folder->dir)); };
        },
        5);
}
BENCHMARK(BM_GrowthArchiveEntryNameRepeated)->Iterations(1)->Unit(benchmark::kMillisecond);
