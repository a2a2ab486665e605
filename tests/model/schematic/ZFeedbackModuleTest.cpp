// The feedback module: loops through it are accepted, it compiles as two halves (output half first
// at level 1, input half last on the last core) and writes one record per half.
#include "ZSchematicCompileTestSupport.h"

#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "model/modules/ZDSPFeedbackModuleComponent.h"

#include <gtest/gtest.h>

using namespace zsch;

namespace
{
constexpr int C_feedbackID = 64000;

std::unique_ptr<ZDSPFeedbackModuleComponent> makeFeedback(int channels = 1)
{
    zdsp::loadBuiltInDefinitions();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_feedbackID, nullptr, nullptr));
    auto* feedback = dynamic_cast<ZDSPFeedbackModuleComponent*>(object.get());
    if (feedback == nullptr)
        return nullptr;
    object.release();
    feedback->dspType = 1;
    feedback->numInputGroups = channels;
    feedback->numOutputGroups = channels;
    feedback->ZreConstructIOPointsFromDefinition();
    return std::unique_ptr<ZDSPFeedbackModuleComponent>(feedback);
}

// A feedback module added to a design's schematic.
ZDSPFeedbackModuleComponent& addFeedback(Design& d, int channels = 1)
{
    auto feedback = makeFeedback(channels);
    feedback->container = d.schematic.get();
    auto* raw = feedback.release();
    d.schematic->ZaddChild(std::unique_ptr<ZBaseObject>(raw));
    return *raw;
}

ZCompilableIO& point(ZConnectivityComponent& module, bool input, int index)
{
    return *ZCompilableIO::ZasCompilable(input ? module.inputPoints[index] : module.outputPoints[index]);
}

// The words of a netlist section from the first record up to the write position.
std::vector<int> sectionWords(ZDSPZorvanNetlist& netlist, juce::uint32 core)
{
    std::vector<int> words;
    const auto* section = netlist.ZgetBuffer() + core * ZDSPTolmarNetlist::C_coreSectionSize;
    for (juce::uint32 at = ZDSPZorvanNetlist::C_coreHeaderSize; at + 1 < netlist.ZgetNetlistPos(core); at += 2)
        words.push_back((section[at] << 8) | section[at + 1]);
    return words;
}

// The one-channel feedback records (150, 1, 1, 0 and a pair) of a section.
std::vector<std::vector<int>> feedbackRecords(ZDSPZorvanNetlist& netlist, juce::uint32 core)
{
    std::vector<std::vector<int>> records;
    const auto words = sectionWords(netlist, core);
    for (size_t i = 0; i + 6 <= words.size(); ++i)
        if (words[i] == ZDSPFeedbackModuleComponent::C_feedbackModuleCode && words[i + 1] == 1 && words[i + 2] == 1 &&
            words[i + 3] == 0)
            records.emplace_back(words.begin() + (long) i, words.begin() + (long) i + 6);
    return records;
}
} // namespace

TEST(ZFeedbackModule, DefinitionAndClass)
{
    auto feedback = makeFeedback(3);
    ASSERT_NE(feedback, nullptr);
    EXPECT_TRUE(feedback->ZisFeedback());
    EXPECT_EQ(feedback->numInputPoints, 3);
    EXPECT_EQ(feedback->numOutputPoints, 3);
    const auto* definition = feedback->ZgetDSPModuleDefinition();
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->totalLimit, 1);
    EXPECT_FALSE(definition->ZisModuleSupportByProcessor("VARNELLO_DSP_A"));
    EXPECT_TRUE(definition->ZisModuleSupportByProcessor("TOLMAR_DSP_1"));
}

TEST(ZFeedbackModule, LoopsThroughItAreAcceptedOthersRefused)
{
    Design d;
    auto& feedback = addFeedback(d);
    auto& a = d.add(C_plain);
    auto& b = d.add(C_plain);
    d.connect(feedback, 0, a, 0);
    d.connect(a, 0, b, 0);
    // A wire b -> feedback closes feedback -> a -> b -> feedback.
    EXPECT_TRUE(feedback.ZcheckLinkLoop(&b, false, 101));
    // The same loop without the feedback module: a wire b -> a is refused.
    EXPECT_FALSE(a.ZcheckLinkLoop(&b, false, 102));
    // A search from a that reaches the feedback module stops there.
    d.connect(b, 0, feedback, 0);
    EXPECT_TRUE(a.ZcheckLinkLoop(&feedback, false, 103));
}

TEST(ZFeedbackModule, InitialisationCountsTwoModules)
{
    auto feedback = makeFeedback();
    feedback->countToggle = false;
    feedback->netlistToggle = false;
    juce::uint16 modules = 0, pins = 0;
    ASSERT_TRUE(feedback->ZcompileInitialization(modules, pins));
    EXPECT_EQ(modules, 2);
    EXPECT_EQ(pins, 6);
    EXPECT_TRUE(feedback->countToggle);
    EXPECT_TRUE(feedback->netlistToggle);
}

TEST(ZFeedbackModule, LevelIsOneWhateverDrivesItsInputs)
{
    Design d;
    auto& feedback = addFeedback(d);
    auto modules = std::vector<ZDSPCompilableComponent*>{&d.add(C_source)};
    for (int i = 0; i < 4; ++i)
    {
        modules.push_back(&d.add(C_plain));
        d.connect(*modules[modules.size() - 2], 0, *modules.back(), 0);
    }
    d.connect(*modules.back(), 0, feedback, 0); // driven from level 5
    auto& after = d.add(C_plain);
    d.connect(feedback, 0, after, 0);
    juce::uint16 count = 0, pins = 0;
    for (auto* child : d.schematic->children)
        dynamic_cast<ZDSPCompilableComponent*>(child)->ZcompileInitialization(count, pins);
    modules[0]->ZcompileObject();
    feedback.ZcompileObject();
    EXPECT_EQ(modules.back()->level, 5);
    EXPECT_EQ(feedback.level, 1);
    EXPECT_EQ(point(feedback, false, 0).hopCount, 1);
    EXPECT_EQ(after.level, 2);
}

TEST(ZFeedbackModule, CountsAlternateBetweenTheFirstAndTheInputHalfCore)
{
    // The input half is counted with the module's core (the last core after placement).
    for (int core : {0, 1, 2})
    {
        auto feedback = makeFeedback();
        feedback->coreNumber = core;
        juce::uint16 modules[3] = {}, pins[3] = {};
        feedback->ZupdateModuleCountAndIOPin(modules, pins); // output half
        EXPECT_EQ(modules[0], 1) << core;
        EXPECT_EQ(pins[0], 3) << core;
        feedback->ZupdateModuleCountAndIOPin(modules, pins); // input half
        EXPECT_EQ(modules[core], core == 0 ? 2 : 1) << core;
        EXPECT_EQ(pins[core], core == 0 ? 6 : 3) << core;
        for (int other = 1; other < 3; ++other)
            if (other != core)
                EXPECT_EQ(modules[other], 0) << core;
    }
}

TEST(ZFeedbackModule, AssignmentAtAWrongLevelIsRefused)
{
    auto feedback = makeFeedback();
    feedback->level = 9;
    feedback->readyForAssignment = true;
    ztest::LogCapture log;
    juce::uint16 audio = 0x1000, logic = 0x1000;
    feedback->ZassignIOBuffer(3, audio, logic);
    EXPECT_TRUE(log.contains("ZDSPFeedbackModuleComponent::ZassignIOBuffer: coding logic issue. Calling assign IO "
                             "buffer at wrong hop count!"));
    EXPECT_EQ(point(*feedback, false, 0).ioBufferID, ZCompilableComponent::C_noBuffer);
    feedback->readyForAssignment = false;
    feedback->ZassignIOBuffer(1, audio, logic);
    EXPECT_TRUE(log.contains("ZDSPFeedbackModuleComponent::ZassignIOBuffer: Module not ready for assignment"));
}

TEST(ZFeedbackModule, RecordsOfBothHalves)
{
    auto feedback = makeFeedback();
    point(*feedback, false, 0).ioBufferID = 0x1005;
    point(*feedback, true, 0).ioBufferID = 0x1002;
    zdsp::TestNetlist netlist(1);
    EXPECT_EQ(feedback->ZwriteNetlistData(&netlist, false, {}, {}), ZDSPZorvanNetlist::C_coreHeaderSize + 12);
    EXPECT_EQ(netlist.words(0), (std::vector<int>{150, 1, 1, 0, 128, 0x1005}));
    EXPECT_FALSE(feedback->netlistToggle);
    feedback->ZwriteNetlistData(&netlist, false, {}, {});
    EXPECT_EQ(netlist.words(0),
              (std::vector<int>{150, 1, 1, 0, 128, 0x1005, 150, 1, 1, 0, 0x1002, 128}));
    EXPECT_TRUE(feedback->netlistToggle);

    // Renumbered buffers: fixed ones stay, general ones take their shared number or 0.
    auto three = makeFeedback(3);
    const int buffers[] = {0x0003, 0x1004, 0x1007};
    for (int i = 0; i < 3; ++i)
        point(*three, false, i).ioBufferID = (juce::uint16) buffers[i];
    zdsp::TestNetlist remapped(2);
    three->ZwriteNetlistData(&remapped, true, {{0x1004, 0x1010}}, {});
    EXPECT_EQ(remapped.words(0), (std::vector<int>{150, 3, 3, 0, 128, 0x0003, 129, 0x1010, 130, 0}));

    ztest::LogCapture log;
    EXPECT_EQ(three->ZwriteNetlistData(nullptr, false, {}, {}), 0);
    EXPECT_TRUE(log.contains("ZDSPFeedbackModuleComponent::ZwriteNetlistData: null netlist parameter"));
    EXPECT_FALSE(three->netlistToggle);
}

TEST(ZFeedbackModule, InterCoreRenumberingTakesEveryConnectedOutput)
{
    Design d;
    auto& feedback = addFeedback(d, 2);
    auto& a = d.add(C_plain);
    d.connect(feedback, 1, a, 0); // same core: still renumbered
    point(feedback, false, 0).ioBufferID = 0x1001;
    point(feedback, false, 1).ioBufferID = 0x1002;
    ZIOBufferRemap audio{{0x1009, 0x1000}}, logic;
    juce::uint16 nextAudio = 0x1001, nextLogic = 0x1000;
    feedback.ZreMapInterCoreIOBuffers(audio, nextAudio, logic, nextLogic);
    EXPECT_EQ(audio, (ZIOBufferRemap{{0x1009, 0x1000}, {0x1002, 0x1001}}));
    EXPECT_EQ(nextAudio, 0x1002);
    feedback.ZreMapOtherIOBuffers(audio, nextAudio, logic, nextLogic);
    EXPECT_EQ(nextAudio, 0x1002);
}

// A loop closed through the feedback module compiles on one, two and three cores; the input
// half's record and count go to the last core's section.
TEST(ZFeedbackModule, LoopCompilesOnEveryCoreCount)
{
    for (int cores : {1, 2, 3})
    {
        SCOPED_TRACE(cores);
        Design d(1, cores, 100000);
        auto& source = d.add(C_source);
        auto& mixer = d.add(C_mixer);
        auto& out = d.add(C_output);
        auto& feedback = addFeedback(d);
        d.connect(source, 0, mixer, 0);
        d.connect(feedback, 0, mixer, 1); // the loop: mixer -> feedback -> mixer
        d.connect(mixer, 0, feedback, 0);
        d.connect(mixer, 1, out, 0);
        ZDSPTolmarNetlist::Ptr netlist(new ZDSPTolmarNetlist());
        netlist->ZinitializeNetlistHeader(1, (juce::uint32) cores);
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        juce::String message;
        ASSERT_TRUE(d.schematic->ZcompileSchematic(&d.device, netlist.get(), nullptr, nullptr, status, message))
            << message;
        const auto last = (juce::uint32)(cores - 1);
        EXPECT_EQ(feedback.coreNumber, (int) last);
        // The output half names channel 128 as the source of its output buffer, the input half as
        // the destination of its input buffer; the input half is the last record.
        const auto first = feedbackRecords(*netlist, 0);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.front()[4], 128);
        if (cores == 1)
            EXPECT_EQ(first.front()[5], point(feedback, false, 0).ioBufferID);
        const auto lastRecords = feedbackRecords(*netlist, last);
        ASSERT_FALSE(lastRecords.empty());
        EXPECT_EQ(lastRecords.back()[5], 128);
        const auto words = sectionWords(*netlist, last);
        EXPECT_EQ(std::vector<int>(words.end() - 6, words.end()), lastRecords.back());
        EXPECT_NE(lastRecords.back()[4], 0);
        // Five sequence entries in all; the netlist headers count them.
        int counted = 0;
        for (juce::uint32 core = 0; core < (juce::uint32) cores; ++core)
        {
            const auto* section = netlist->ZgetBuffer() + core * ZDSPTolmarNetlist::C_coreSectionSize;
            counted += (section[0] << 8) | section[1];
        }
        EXPECT_EQ(counted, 5);
    }
}
