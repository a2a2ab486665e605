// The control schematic's compile: levels, sequence and logic buffer IDs of the pre-compile,
// loops only through feedback blocks, and the "/CTL/" parameter entries written into a netlist.
#include "ZCTLTestSupport.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/ZImageFile.h"

#include <map>
#include <random>
#include <set>
#include <utility>

using namespace zctl;

namespace
{
// The netlist's parameter entries, "target:value" each.
juce::StringArray entries(const ZDSPTolmarNetlist& netlist)
{
    // The position serves as the number of bytes written so far, which bounds the read below to
    // the entries and leaves the rest of the area out.
    const juce::uint32 length = netlist.ZgetParameterAreaPosition();
    // The parameter area is addressed from the start of the buffer, past 8192 bytes and the area's
    // own offset. The const_cast is needed to call ZgetBuffer on a const netlist; this function
    // only reads through the pointer.
    const auto* area = reinterpret_cast<const char*>(const_cast<ZDSPTolmarNetlist&>(netlist).ZgetBuffer()) + 8192 +
                       ZDSPTolmarNetlist::C_parameterAreaOffset;
    juce::StringArray list;
    juce::String current;
    for (juce::uint32 i = 0; i < length; ++i)
    {
        // A zero byte ends an entry, while semicolons and carriage returns are dropped. Text after
        // the last zero is not returned, so an unfinished entry would be missing from the list.
        // The cast to unsigned char below keeps bytes above 127 from becoming negative characters.
        if (area[i] == 0)
        {
            list.add(current);
            current.clear();
        }
        else if (area[i] != ';' && area[i] != '\r')
            current << juce::String::charToString((juce::juce_wchar) (unsigned char) area[i]);
    }
    return list;
}

// Holds a netlist with an initialised header together with the counters and results of a
// generation. The counters are plain members, so a test can start them at a limit or reset them
// between two generations into the same netlist.
struct Netlist
{
    Netlist() { netlist->ZinitializeNetlistHeader(5, 1); }
    bool generate(ZControlSchematicContainer& schematic)
    {
        // Clears only the message, so its text belongs to this generation. The counters are passed
        // on as they stand and continue from their last values.
        message = {};
        return schematic.ZgenerateNetlistParam(parameters, meters, netlist.get(), status, message);
    }
    ZDSPTolmarNetlist::Ptr netlist{new ZDSPTolmarNetlist()};
    juce::uint32 parameters = 0, meters = 0;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
};
} // namespace

TEST(ControlSchematicPreCompile, EmptySchematicGivesAnEmptySequence)
{
    Schematic s;
    EXPECT_TRUE(s.preCompile());
    EXPECT_TRUE(s.sequence.isEmpty());
    EXPECT_EQ(s.blockCount, 0);
    // Even the two shared IDs for open points do not count here: without a block the largest ID is
    // 0, while a single unconnected block gives 1.
    EXPECT_EQ(s.largestID, 0);
}

// Buffer ID 0 is shared by open inputs and 1 by open outputs, so a connected output gets a fresh
// ID from 2 on, and each reader takes the ID of its driver.
TEST(ControlSchematicPreCompile, ChainGetsLevelsInOrderAndFreshIDsForItsLinks)
{
    Schematic s;
    // The blocks are added in a different order from the wiring. The sequence below can then be
    // right only if it comes from the links and not from the order of adding.
    auto& last = s.add(NOT, 1);
    auto& first = s.add(NOT, 1);
    auto& middle = s.add(NOT, 1);
    wire(first, 0, middle, 0);
    wire(middle, 0, last, 0);
    ASSERT_TRUE(s.preCompile()) << s.message;
    EXPECT_EQ(s.blockCount, 3);
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(middle.level, 2);
    EXPECT_EQ(last.level, 3);
    ASSERT_EQ(s.sequence.size(), 3);
    EXPECT_EQ(s.sequence[0], &first);
    EXPECT_EQ(s.sequence[1], &middle);
    EXPECT_EQ(s.sequence[2], &last);
    // Traced along the chain: the open input reads 0, the first link takes 2, the second takes 3,
    // and the open output writes to 1. The largest ID is therefore 3, with only two fresh ones
    // used.
    EXPECT_EQ(bufferOf(first.inputPoints[0]), 0);
    EXPECT_EQ(bufferOf(first.outputPoints[0]), 2);
    EXPECT_EQ(bufferOf(middle.inputPoints[0]), 2);
    EXPECT_EQ(bufferOf(middle.outputPoints[0]), 3);
    EXPECT_EQ(bufferOf(last.inputPoints[0]), 3);
    EXPECT_EQ(bufferOf(last.outputPoints[0]), 1);
    EXPECT_EQ(s.largestID, 3);
}

TEST(ControlSchematicPreCompile, UnconnectedPointsShareTheEmptyIDs)
{
    // Nothing is wired, so no fresh ID is handed out and the largest stays 1, however many points
    // the blocks have.
    Schematic s;
    auto& gate = s.add(AND, 3);
    auto& divide = s.add(800307); // NDIV: two outputs
    ASSERT_TRUE(s.preCompile());
    for (auto* point : gate.inputPoints)
        EXPECT_EQ(bufferOf(point), 0);
    // Without two outputs the loop below would not show that open outputs of one block share an
    // ID.
    ASSERT_EQ(divide.outputPoints.size(), 2);
    for (auto* point : divide.outputPoints)
        EXPECT_EQ(bufferOf(point), 1);
    EXPECT_EQ(s.largestID, 1);
}

TEST(ControlSchematicPreCompile, LoopWithoutFeedbackFailsAndThroughFeedbackCompiles)
{
    {
        Schematic s;
        auto& a = s.add(NOT, 1);
        auto& b = s.add(NOT, 1);
        // Each block waits for the other's output, so neither can be given a level and the compile
        // fails with CTL0002 in the message.
        wire(a, 0, b, 0);
        wire(b, 0, a, 0);
        ztest::LogCapture log;
        EXPECT_FALSE(s.preCompile());
        EXPECT_EQ(s.status, ZORVAN_RESULT_FAILED);
        EXPECT_TRUE(s.message.contains("CTL0002")) << s.message;
        EXPECT_TRUE(log.contains("ZControlSchematicContainer::zpreCompileSchematic: Invalid Sequence!"));
    }
    {
        Schematic s;
        auto& a = s.add(NOT, 1);
        // The same loop with a feedback block in it. That block is placed at level 1 although its
        // input is connected, which gives the other two a starting point.
        auto& feedback = s.add(LFB, 1);
        auto& b = s.add(NOT, 1);
        wire(feedback, 0, a, 0);
        wire(a, 0, b, 0);
        wire(b, 0, feedback, 0);
        ASSERT_TRUE(s.preCompile()) << s.message;
        EXPECT_EQ(feedback.level, 1);
        EXPECT_EQ(a.level, 2);
        EXPECT_EQ(b.level, 3);
        EXPECT_EQ(s.sequence.getFirst(), &feedback);
        // The feedback block reads the very buffer that b writes. As it runs first and b last, the
        // value it finds there is the one from the pass before.
        EXPECT_EQ(bufferOf(feedback.inputPoints[0]), bufferOf(b.outputPoints[0]));
        // Three outputs are connected, so they take the IDs 2, 3 and 4.
        EXPECT_EQ(s.largestID, 4);
    }
}

TEST(ControlSchematicPreCompile, RepeatedCompileGivesTheSameIDs)
{
    Schematic s;
    auto& a = s.add(NOT, 1);
    auto& b = s.add(NOT, 1);
    wire(a, 0, b, 0);
    ASSERT_TRUE(s.preCompile());
    const auto firstID = bufferOf(b.inputPoints[0]);
    // The second compile must start afresh. Carrying on would move the ID past 2 and leave four
    // entries in the sequence instead of two.
    ASSERT_TRUE(s.preCompile());
    EXPECT_EQ(bufferOf(b.inputPoints[0]), firstID);
    EXPECT_EQ(s.sequence.size(), 2);
}

TEST(ControlSchematicNetlist, PoliciesGiveOneEntryPerChannelOrOnePerBlock)
{
    Schematic s;
    auto& gate = s.add(NOT, 3); // 0 In State (CHANNEL), 1 Out State (CHANNEL)
    // The component number is the first number in an entry's path. Fixing it here lets the
    // expected entries be written out in full.
    gate.componentID = 12;
    auto& range = s.add(800301, 1); // NRCONV: 2..5 settings (MODULE), no stored values: DEFAULT
    range.componentID = 13;
    Netlist n;
    ASSERT_TRUE(n.generate(s.schematic)) << n.message;
    const auto list = entries(*n.netlist);
    // After the component number come 9 for a state or 0 for a setting, the channel, a further
    // number and the parameter. Three inputs give channels 0 to 2, so an entry for channel 3 must
    // not exist.
    EXPECT_TRUE(list.contains("/CTL/NOT____C/12/9/0/0/0:0"));
    EXPECT_TRUE(list.contains("/CTL/NOT____C/12/9/2/0/0:0"));
    EXPECT_FALSE(list.contains("/CTL/NOT____C/12/9/3/0/0:0"));
    EXPECT_TRUE(list.contains("/CTL/NOT____C/12/9/1/0/1:0"));
    // A module setting is written once for the block, with 255 in the channel's place.
    EXPECT_TRUE(list.contains("/CTL/NRCONV_C/13/0/255/0/2:0"));
    EXPECT_EQ(list.indexOf("/CTL/NOT____C/12/9/0/0/0:0"), 0); // block, channel pass, definition order
    // Both states of channel 0 come before anything of channel 1: the channels form the outer loop
    // and the parameter definitions the inner one.
    EXPECT_EQ(list.indexOf("/CTL/NOT____C/12/9/0/0/1:0"), 1);
    // The count passed back equals the number of entries really found in the area, starting from
    // 0.
    EXPECT_EQ(n.parameters, (juce::uint32) list.size());
}

TEST(ControlSchematicNetlist, StoredValuesAreWrittenAndEmptyTextsBecomeASpace)
{
    Schematic s;
    auto& range = s.add(800301, 1);
    range.componentID = 4;
    // Makes the block's list of values. It has to run first, because the next line stores through
    // currentValues.
    range.zreGenerateCurrentValueList(true, false, 0);
    // The address arguments 0, 255, 0, 2 are the numbers that follow the component number in the
    // expected entry.
    range.currentValues->ZsetValue(0, 255, 0, 2, juce::var(2.5));
    auto& constant = s.add(BCONST); // byte-string constant: empty value
    constant.componentID = 5;
    Netlist n;
    ASSERT_TRUE(n.generate(s.schematic)) << n.message;
    const auto list = entries(*n.netlist);
    EXPECT_TRUE(list.contains("/CTL/NRCONV_C/4/0/255/0/2:2.5")) << list.joinIntoString("\n");
    // Searches for any entry of block 5 whose value is a single space, so the test does not depend
    // on which parameter holds the empty value.
    bool spaced = false;
    for (const auto& entry : list)
        if (entry.startsWith("/CTL/BCONST_C/5/") && entry.endsWith(": "))
            spaced = true;
    EXPECT_TRUE(spaced) << list.joinIntoString("\n");
}

TEST(ControlSchematicNetlist, LimitsFailWithTheExceededLimitNamed)
{
    Schematic s;
    s.add(NOT, 1);
    {
        Netlist n;
        // The counters are running totals, so starting one above the limit reaches the failure
        // with a single small block instead of thousands of entries.
        n.parameters = ZControlSchematicContainer::C_maxParameterCount + 1;
        ztest::LogCapture log;
        EXPECT_FALSE(n.generate(s.schematic));
        EXPECT_EQ(n.status, ZORVAN_RESULT_FAILED);
        EXPECT_TRUE(n.message.contains("16384")) << n.message;
        EXPECT_TRUE(log.contains("Parameter count exceed system limit. Count is:"));
    }
    {
        Netlist n;
        // Exactly at the limit an entry is still accepted, which shows that the parameter check
        // fails only above it. The meter count is then the one that stops the generation.
        n.parameters = ZControlSchematicContainer::C_maxParameterCount; // the last entry still fits
        n.meters = ZControlSchematicContainer::C_maxMeterCount + 1;
        ztest::LogCapture log;
        EXPECT_FALSE(n.generate(s.schematic));
        EXPECT_TRUE(n.message.contains("2048")) << n.message;
        EXPECT_TRUE(log.contains("Meter count exceed system limit. Count is:"));
        // The block would give two entries, one for each state. Only the first is there, so a
        // failed generation leaves what it had already written in the netlist.
        EXPECT_EQ(entries(*n.netlist).size(), 1); // written, then the generation failed
    }
}

TEST(ControlSchematicNetlist, OnlyTolmarNetlistsTakeTheEntries)
{
    Schematic s;
    s.add(NOT, 1);
    juce::uint32 parameters = 0, meters = 0;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    // A Raruzoviru netlist is accepted like a Tolmar one: the generation succeeds and its
    // parameter area position moves past 0. A Varnello netlist and a null pointer are both refused
    // with SCH0006.
    ZDSPRaruzoviruNetlist::Ptr raruzoviru(new ZDSPRaruzoviruNetlist());
    raruzoviru->ZinitializeNetlistHeader(5, 1);
    EXPECT_TRUE(s.schematic.ZgenerateNetlistParam(parameters, meters, raruzoviru.get(), status, message));
    EXPECT_GT(raruzoviru->ZgetParameterAreaPosition(), 0u);

    ZDSPVarnelloNetlist::Ptr varnello(new ZDSPVarnelloNetlist());
    // Resets the totals, so the failure below can come only from the kind of netlist.
    parameters = meters = 0;
    EXPECT_FALSE(s.schematic.ZgenerateNetlistParam(parameters, meters, varnello.get(), status, message));
    EXPECT_TRUE(message.contains("SCH0006"));
    // Cleared so that the SCH0006 found next was written by the call with the null pointer and is
    // not left from the call before.
    message = {};
    EXPECT_FALSE(s.schematic.ZgenerateNetlistParam(parameters, meters, nullptr, status, message));
    EXPECT_TRUE(message.contains("SCH0006"));
}

namespace
{
// A block that the definition would not mark as an output block, marked as one.
class OutputBlock : public ZCTLCompilableComponent
{
public:
    bool ZisOutput() override { return true; }
};

// A block without a definition, which the pre-compile logs and leaves out.
ZCTLCompilableComponent* addBlockWithoutDefinition(Schematic& s)
{
    // The schematic becomes the owner through the unique_ptr. The raw pointer that is returned is
    // only for comparing and is valid no longer than the schematic keeps its child.
    auto* orphan = new ZCTLCompilableComponent();
    orphan->ZobjectInitialize();
    s.schematic.ZaddChild(std::unique_ptr<ZBaseObject>(orphan));
    return orphan;
}
} // namespace

TEST(ControlSchematicPreCompile, OutputBlocksComeLastAndBlocksWithoutDefinitionTakeNoPart)
{
    Schematic s;
    auto& source = s.add(NOT, 1);
    // Built by hand because the helper that adds blocks offers no way to choose the class. The
    // definition and the number of input groups are set before the points are constructed from
    // them.
    auto* output = new OutputBlock();
    output->objectID = NOT;
    output->definition = ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) NOT);
    output->ZobjectInitialize();
    output->numInputGroups = 1;
    output->ZreConstructIOPointsFromDefinition();
    output->componentID = 9;
    s.schematic.ZaddChild(std::unique_ptr<ZBaseObject>(output));
    auto& middle = s.add(NOT, 1);
    auto& last = s.add(NOT, 1);
    wire(source, 0, *output, 0);
    // The chain behind source is longer than the path to the output block, so the usual order by
    // level would put the output block in the middle.
    wire(source, 0, middle, 0);
    wire(middle, 0, last, 0);
    auto* orphan = addBlockWithoutDefinition(s);

    ztest::LogCapture log;
    ASSERT_TRUE(s.preCompile()) << s.message;
    EXPECT_TRUE(log.contains("ZCTLCompilableComponent::ZcompileInitialization: Connot obtain module definition!"));
    // Five children are in the schematic, but the one without a definition is not counted.
    EXPECT_EQ(s.blockCount, 4);
    // Its driver is at level 1, so by its link alone level 2 would do. It gets 4, one above the
    // highest level of the ordinary blocks, which is 3.
    EXPECT_EQ(output->level, 4);
    ASSERT_EQ(s.sequence.size(), 4);
    EXPECT_EQ(s.sequence[0], &source);
    EXPECT_EQ(s.sequence[1], &middle);
    EXPECT_EQ(s.sequence[2], &last);
    EXPECT_EQ(s.sequence[3], output);
    EXPECT_FALSE(s.sequence.contains(orphan));
}

TEST(ControlSchematicPreCompile, DriverRunsACompiledSchematicInSequenceOverItsSlots)
{
    Schematic s;
    // Added in reverse, so the run is right only when it follows the compiled sequence.
    auto& second = s.add(NOT, 1);
    auto& first = s.add(NOT, 1);
    wire(first, 0, second, 0);
    ASSERT_TRUE(s.preCompile());
    for (int i = 0; i < s.sequence.size(); ++i)
    {
        // The compile leaves its IDs on the points. Each block needs its place in the sequence,
        // and its IDs copied into inBuf and outBuf, before the driver can use the schematic.
        s.sequence[i]->sequenceID = (juce::int16) i;
        s.sequence[i]->ZcopyPointBuffersFromCompile();
    }
    // Tells the schematic how many slots are needed; the driver's largestBuffer below comes out as
    // the same 2.
    s.schematic.maxIOBuffer = s.largestID;
    // Both ends of the link name the same slot. It is 2 because 0 and 1 are kept for open points.
    EXPECT_EQ(second.inBuf[0], first.outBuf[0]);
    EXPECT_EQ(first.outBuf[0], 2);

    ZCTLEvaluationDriver driver;
    driver.ZuseSchematic(s.schematic);
    EXPECT_EQ(driver.largestBuffer, 2);
    driver.Zinitialise();
    EXPECT_TRUE(first.ZisProcessPending());
    // The blocks start out pending and must come to rest: a chain of two inverters without a loop
    // has nothing that keeps changing.
    driver.ZpassUntilIdle(4);
    EXPECT_FALSE(first.ZisProcessPending());
    EXPECT_FALSE(second.ZisProcessPending());
    driver.Zcleanup();
}

namespace
{
// A seeded design of logic and numeric blocks as drawn designs have them: chains, wires from
// the page before and from anywhere earlier, loops closed through feedback blocks, and stored
// values of every kind under the blocks' parameters.
void generateDesign(Schematic& s, int count)
{
    // The standard fixes the output of mt19937 for a given seed, and the draws are reduced with %
    // instead of library distributions, whose results may differ between implementations. Adding,
    // removing or moving a single draw changes the design from there on, and with it the digests
    // compared below.
    std::mt19937 random(11);
    std::vector<ZCTLCompilableComponent*> logic, numeric;
    std::vector<ZCTLCompilableComponent*> feedback;
    // Picks a driver among the blocks made so far: 3 in 100 from anywhere, 47 in 100 from the
    // latest 40, and otherwise the latest one, which builds the chains. The list must not be
    // empty, since its size is used as a divisor.
    auto pick = [&random](const std::vector<ZCTLCompilableComponent*>& from) -> ZCTLCompilableComponent*
    {
        const auto size = (unsigned) from.size();
        const unsigned kind = random() % 100;
        if (kind < 3)
            return from[random() % size];
        // min keeps the index inside a short list: with 5 blocks the draw is 0 to 4, giving index
        // 4 down to 0.
        if (kind < 50)
            return from[size - 1 - random() % std::min(size, 40u)];
        return from.back();
    };
    for (int i = 0; i < count; ++i)
    {
        // One draw out of 20 chooses the kind. The tests for empty lists force a source block
        // first: a LIN before any other logic block and an NCONST before any other numeric one, so
        // later blocks of either sort have something to read.
        const unsigned kind = random() % 20;
        ZCTLCompilableComponent* block = nullptr;
        if (kind < 2 || logic.empty())
            block = &s.add(LIN);
        else if (kind < 8)
            block = &s.add(NOT, 1 + (int) (random() % 4));
        else if (kind < 12)
            block = &s.add(AND, 2 + (int) (random() % 3));
        else if (kind < 14)
            block = &s.add(OR, 2);
        else if (kind < 15)
            feedback.push_back(block = &s.add(LFB, 1));
        else if (kind < 17 || numeric.empty())
            block = &s.add(NCONST);
        else if (kind < 19)
            block = &s.add(NADD, 2);
        else
            block = &s.add(800301, 1); // NRCONV
        // Logic and numeric blocks are kept in separate lists, so a wire joins only points of the
        // same sort.
        const bool isNumeric = block->objectID == NCONST || block->objectID == NADD || block->objectID == 800301;
        auto& sources = isNumeric ? numeric : logic;
        // Feedback blocks stay unwired here and get their input after the loop. The others read
        // only blocks already in the list, so no loop can arise at this stage.
        if (block->objectID != LFB && !sources.empty())
            for (int in = 0; in < block->ZgetNumInputs(); ++in)
                if (random() % 16 != 0) // some inputs stay open
                    wire(*pick(sources), 0, *block, in);
        // Added after the wiring, so that a block cannot pick itself as its driver.
        sources.push_back(block);

        // The list of values is made before it is filled; a block that has none afterwards is
        // skipped.
        block->zreGenerateCurrentValueList(true, false, 0);
        if (block->currentValues == nullptr)
            continue;
        for (auto& entry : block->currentValues->values)
            switch (random() % 6)
            {
            case 0:
                // Whole numbers from -1000 to 1000.
                entry.value.ZsetValue(juce::var((int) (random() % 2001) - 1000));
                break;
            case 1:
                // Steps of one eighth from -500 to 500. Eighths are exact in binary, so the stored
                // numbers carry no rounding of their own.
                entry.value.ZsetValue(juce::var((random() % 8001) / 8.0 - 500.0));
                break;
            case 2:
                entry.value.ZsetValue(juce::var(random() % 2 == 0));
                break;
            case 3:
            {
                // Two draws in a fixed order: the operands of + are evaluated in either order.
                const auto number = (int) (random() % 300);
                const bool suffix = random() % 2 != 0;
                // Half of these texts are plain numbers and half have a letter after the digits,
                // so both "12" and "12x" can occur under a parameter.
                entry.value.ZsetValue(juce::var(juce::String(number) + (suffix ? "x" : "")));
                break;
            }
            case 4:
                entry.value.ZsetValue(juce::var(juce::String()));
                break;
            default:
                break; // the value as made
            }
    }
    // Each feedback block reads a later block, closing a loop.
    for (auto* block : feedback)
        wire(*logic[logic.size() - 1 - random() % std::min<size_t>(logic.size(), 30)], 0, *block, 0);
}
} // namespace

// The compile of a generated design, and the netlist entries of two generations into one netlist,
// stay exactly what they are: the sequence with its levels, every point's buffer ID and the
// entries' bytes are compared by digest.
TEST(ControlSchematicCompile, GeneratedDesignGivesTheSameSequenceIDsAndEntries)
{
    Schematic s;
    generateDesign(s, 600);
    ASSERT_TRUE(s.preCompile()) << s.message;
    // Collects the whole result as text, so that a change in the sequence, a level or a single
    // buffer ID changes the digest.
    juce::MemoryOutputStream compiled;
    compiled << (int) s.blockCount << " " << (int) s.largestID << "\n";
    for (auto* block : s.sequence)
        compiled << (int) block->componentID << ":" << block->level << " ";
    // The points are listed in the order of the schematic's children, not of the sequence, so the
    // buffer IDs are recorded independently of the order found by the compile.
    for (auto* child : s.schematic.children)
        if (auto* block = dynamic_cast<ZCTLCompilableComponent*>(child))
        {
            compiled << "\n" << (int) block->componentID;
            for (auto* points : {&block->inputPoints, &block->outputPoints})
                for (auto* point : *points)
                    compiled << " " << (int) bufferOf(point);
        }
    EXPECT_EQ(s.sequence.size(), 600);
    EXPECT_EQ(ZImageFile::ZgenerateDigest(compiled.getData(), compiled.getDataSize()),
              "a36f60fd149f4967e678c71d9e720199");

    Netlist n;
    ASSERT_TRUE(n.generate(s.schematic)) << n.message;
    const auto firstCounts = std::make_pair(n.parameters, n.meters);
    // Without this reset the second generation would fail: 1947 meters from the first and 1947
    // more make 3894, above the limit of 2048.
    n.parameters = n.meters = 0; // a second generation, as for a second controller
    ASSERT_TRUE(n.generate(s.schematic)) << n.message;
    EXPECT_EQ(std::make_pair(n.parameters, n.meters), firstCounts);
    const auto* area =
        reinterpret_cast<const char*>(n.netlist->ZgetBuffer()) + 8192 + ZDSPTolmarNetlist::C_parameterAreaOffset;
    EXPECT_EQ(n.parameters, 2051u);
    EXPECT_EQ(n.meters, 1947u);
    // The digest covers the bytes up to the current position, separators included, which the
    // entries helper would have dropped.
    EXPECT_EQ(ZImageFile::ZgenerateDigest(area, n.netlist->ZgetParameterAreaPosition()),
              "d6eaa5b0ab350d0fce4f642468681416");
}

namespace
{
// The compile's result as text: counts, the sequence with levels, every point's buffer ID.
juce::String compiledText(Schematic& s)
{
    juce::String text;
    text << (int) s.blockCount << " " << (int) s.largestID << "\n";
    for (auto* block : s.sequence)
        text << (int) block->componentID << ":" << block->level << " ";
    // Blocks with a negative level took no part in the compile and are left out. That lets the
    // text stay the same after a block without a definition is added to the schematic.
    for (auto* child : s.schematic.children)
        if (auto* block = dynamic_cast<ZCTLCompilableComponent*>(child); block != nullptr && block->level >= 0)
        {
            text << "\n" << (int) block->componentID;
            for (auto* points : {&block->inputPoints, &block->outputPoints})
                for (auto* point : *points)
                    text << " " << (int) bufferOf(point);
        }
    return text;
}
} // namespace

// A larger generated design compiles to the same result through the compact copy of its wiring
// and through the blocks themselves (a block without a definition makes the compile walk the
// blocks), and that result keeps the rules: every block once, levels never falling along the
// sequence, a reader after its driver (feedback blocks aside) and on its driver's buffer, and
// outputs of one compile never given to two points.
TEST(ControlSchematicCompile, LargeGeneratedDesignCompilesAlikeThroughTheCopyAndTheBlocks)
{
    constexpr int count = 4000;
    Schematic s;
    generateDesign(s, count);
    ASSERT_TRUE(s.preCompile()) << s.message;
    // Kept as text before the schematic is compiled again, because the second compile writes its
    // levels and IDs into the same blocks.
    const juce::String compact = compiledText(s);

    ASSERT_EQ(s.sequence.size(), count);
    // Records where each block stands. emplace reports false for a block met before, and together
    // with the size check this proves that each of the 4000 appears exactly once.
    std::map<const ZCTLCompilableComponent*, int> position;
    for (int i = 0; i < s.sequence.size(); ++i)
        EXPECT_TRUE(position.emplace(s.sequence[i], i).second);
    std::set<int> outputBuffers;
    int feedbackBlocks = 0;
    for (int i = 0; i < s.sequence.size(); ++i)
    {
        auto* block = s.sequence[i];
        if (i > 0)
            EXPECT_GE(block->level, s.sequence[i - 1]->level);
        if (block->objectID == LFB)
        {
            ++feedbackBlocks;
            // Feedback blocks stay at level 1 even though they read late blocks, which is how
            // their loops are opened.
            EXPECT_EQ(block->level, 1);
        }
        for (auto* io : block->inputPoints)
        {
            // Inputs that the generator left open must read the shared ID 0 and have no driver to
            // follow.
            if (!io->connected)
            {
                EXPECT_EQ(bufferOf(io), 0);
                continue;
            }
            auto* link = dynamic_cast<ZCompilableLink*>(io->inputLink);
            ASSERT_NE(link, nullptr);
            auto* driver = dynamic_cast<ZCTLCompilableComponent*>(link->sourceComponent);
            ASSERT_NE(driver, nullptr);
            // Output 0 is the right one to compare, because the generator wires no other output.
            EXPECT_EQ(bufferOf(io), bufferOf(driver->outputPoints[0]));
            // Strictly less, so a block can neither share its driver's place nor come before it. A
            // feedback block is exempt because its driver runs later in the pass.
            if (block->objectID != LFB)
                EXPECT_LT(position[driver], i);
        }
        // Only connected outputs are checked. The open ones share ID 1 and would be seen as
        // duplicates.
        for (auto* io : block->outputPoints)
            if (io->connected)
                EXPECT_TRUE(outputBuffers.insert(bufferOf(io)).second);
    }
    // Makes sure that the design really contains feedback blocks; otherwise the exemptions above
    // would be tested by nothing.
    EXPECT_GT(feedbackBlocks, 0);
    // The set is ordered, so its last element is the highest ID in use, and the compile must
    // report just that.
    EXPECT_EQ(*outputBuffers.rbegin(), (int) s.largestID);

    addBlockWithoutDefinition(s);
    ztest::LogCapture log;
    ASSERT_TRUE(s.preCompile()) << s.message;
    // The message proves that the added block was met, and so that this compile took the other way
    // through the schematic.
    EXPECT_TRUE(log.contains("ZCTLCompilableComponent::ZcompileInitialization: Connot obtain module definition!"));
    // Same counts, sequence, levels and buffer IDs as before: the added block changes the way the
    // compile works but not its result.
    EXPECT_EQ(compiledText(s), compact);
}
