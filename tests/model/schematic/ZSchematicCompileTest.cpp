// The compile driver and what only a compile does: core placement and per-core figures, the
// MIPS and memory dialogs, per-core limits, the netlist's core headers, the remaps of several
// cores and the debug dump.
#include "ZSchematicCompileTestSupport.h"

#include "core/ZSystemSetting.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDeviceProcessorDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"

#include <gtest/gtest.h>

using namespace zsch;

namespace
{
// One compile of a design into a netlist of its own. It keeps only a reference to the design,
// which must outlive it; the netlist, status and message stay readable after run() for the checks.
struct Compile
{
    // The core count must be the one the design was made with. The tests pass it to both by hand.
    explicit Compile(Design& design, int cores = 1) : d(design)
    {
        netlist = new ZDSPTolmarNetlist();
        netlist->ZinitializeNetlistHeader(1, (juce::uint32) cores);
    }
    bool run()
    {
        // Both are reset because a compile appends to the message it is given, so a second run
        // would otherwise still show the text of the first.
        status = ZORVAN_RESULT_SUCCESS;
        message = {};
        return d.schematic->ZcompileSchematic(&d.device, netlist.get(), nullptr, nullptr, status, message);
    }
    // Reads a 16-bit word, high byte first, at a byte offset inside one core's section: the bytes
    // 0x10 and 0x03 give 0x1003. The offset is not checked, so it must stay within the section.
    juce::uint16 header(juce::uint32 core, int offset) const
    {
        const auto* section = netlist->ZgetBuffer() + core * ZDSPTolmarNetlist::C_coreSectionSize;
        return (juce::uint16)((section[offset] << 8) | section[offset + 1]);
    }
    Design& d;
    ZDSPTolmarNetlist::Ptr netlist;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
};

// A source feeding `count` modules of a type in one chain.
std::vector<ZDSPCompilableComponent*> chain(Design& d, juce::uint32 type, int count)
{
    // The source is element 0, so the result has count + 1 entries, and a count of 0 gives the
    // source alone.
    std::vector<ZDSPCompilableComponent*> modules{&d.add(C_source)};
    for (int i = 0; i < count; ++i)
    {
        auto& next = d.add(type);
        // back() is still the previous module here, so the wire has to be made before the new one
        // is pushed.
        d.connect(*modules.back(), 0, next, 0);
        modules.push_back(&next);
    }
    return modules;
}
} // namespace

TEST(ZSchematicCompile, MissingNetlistOrDeviceIsRefusedBeforeAnything)
{
    Design d;
    auto& m = d.add(C_plain);
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    // Starts with text in it to show that the error is appended and does not replace what the
    // caller had.
    juce::String message = "before\n";
    EXPECT_FALSE(d.schematic->ZcompileSchematic(&d.device, nullptr, nullptr, nullptr, status, message));
    EXPECT_EQ(message, "before\nInternal Error. Code=SCH0003\n");
    EXPECT_EQ(status, ZORVAN_RESULT_FAILED);
    EXPECT_EQ(m.level, -1); // untouched
    ZDSPTolmarNetlist::Ptr netlist(new ZDSPTolmarNetlist());
    message = {};
    EXPECT_FALSE(d.schematic->ZcompileSchematic(nullptr, netlist.get(), nullptr, nullptr, status, message));
    EXPECT_EQ(message, "Internal Error. Code=SCH0003\n");
}

TEST(ZSchematicCompile, OneCoreHeaderCountsModulesPinsAndBuffers)
{
    Design d;
    d.schematic->samplingRate = 1;
    // Source, two plain modules and the output below make the four modules of the header, with 5 +
    // 3 + 3 + 3 = 14 pins.
    auto modules = chain(d, C_plain, 2);
    auto& out = d.add(C_output);
    d.connect(*modules.back(), 0, out, 0);
    Compile c(d);
    ASSERT_TRUE(c.run()) << c.message;
    EXPECT_EQ(c.header(0, 0), 4);              // modules
    EXPECT_EQ(c.header(0, 2), 4);              // audio buffers 0x1000-0x1003
    EXPECT_EQ(c.header(0, 4), 5 + 3 + 3 + 3);  // pins: source 2+2+1, plain 1+1+1, output 1+1+1
    EXPECT_EQ(c.header(0, 14), 4);             // one core: cross-core field equals the audio field
    EXPECT_EQ(c.header(0, 20), 3);             // logic buffers
    EXPECT_EQ(c.netlist->ZgetBuffer()[23], 1); // 96 kHz
    // The pool is reached through a static call, so it is shared by all components. A compile must
    // leave none behind for the next one.
    EXPECT_EQ(ZCompilableComponent::ZgetAudioIOBufferPool(), nullptr);
}

TEST(ZSchematicCompile, OutputsGoToTheLastCore)
{
    // Three cores of 1000 MIPS; the output is reached while still on core 0.
    Design d(1, 3, 1000);
    auto modules = chain(d, C_output, 1);
    auto& unwired = d.add(C_plain); // level 1: placed before the output
    Compile c(d, 3);
    ASSERT_TRUE(c.run()) << c.message;
    EXPECT_EQ(modules[0]->coreNumber, 0);
    EXPECT_EQ(unwired.coreNumber, 0);
    EXPECT_EQ(unwired.sequenceID, 1);
    EXPECT_EQ(modules[1]->coreNumber, 2);
    // The sequence ID holds the core in steps of 0x1000 plus the place on that core: first on core
    // 2 is 0x2000, second on core 0 is 1.
    EXPECT_EQ(modules[1]->sequenceID, 0x2000);
    // Core 1 holds the overhead alone, plus 300 MIPS for the one buffer crossing cores.
    EXPECT_DOUBLE_EQ(d.schematic->compileMIPS[1], 15.0 + 30.0);
    // The figures are percentages of one core. Of 1000 MIPS the overhead of 150 is 15, the output
    // module adds 1 and the crossing buffer's 300 adds 30, which makes 46.
    EXPECT_DOUBLE_EQ(d.schematic->compileMIPS[2], 16.0 + 30.0);
}

TEST(ZSchematicCompile, PerCoreLimitMovesOnAndFailsOnTheLastCore)
{
    struct Case
    {
        int cores, limited;
        bool ok;
        int lastCore;
    };
    // The limit works out at two per core. Three modules put the third on core 1, six fill cores 0
    // to 2, and the seventh has nowhere to go. With a single core the third already fails.
    const Case cases[] = {{3, 3, true, 1}, {3, 6, true, 2}, {3, 7, false, 2}, {1, 3, false, 0}};
    for (const auto& c : cases)
    {
        // The silent pre-compile and the full compile must agree on placement, result and text.
        for (bool interactive : {false, true})
        {
            // The capacity is far above what the chain needs, so that only the per-core limit can
            // move a module on.
            Design d(1, c.cores, 100000);
            auto modules = chain(d, C_limited, c.limited);
            bool ok = false;
            juce::String message;
            if (interactive)
            {
                Compile compile(d, c.cores);
                ok = compile.run();
                // Copied out because the Compile object ends with this block.
                message = compile.message;
            }
            else
            {
                ok = d.validate();
                message = d.message;
            }
            EXPECT_EQ(ok, c.ok) << c.cores << " cores, " << c.limited << " limited";
            // Checked for the failing cases too: the module that did not fit is left with the
            // number of the last core tried.
            EXPECT_EQ(modules.back()->coreNumber, c.lastCore);
            if (!c.ok)
                EXPECT_EQ(message, "Too Many DSP module of type :Test TLIM___0. Please reduce the number of DSP module "
                                   "of this type.");
        }
    }
}

TEST(ZSchematicCompile, MIPSAndMemoryLimitsAskOnlyInACompile)
{
    struct Case
    {
        const char* what;
        juce::uint32 capacity;
        int heavies;
        juce::uint32 memory3;
        bool answerYes;
        bool compiles;
        // Dialogs expected from the full compile: a yes/no question between 100 % and 130 % MIPS,
        // a plain warning above that or when memory is over 100 %.
        int questions, warnings;
    };
    // Capacity 1000, overhead 150: a source and one heavy module are 116 %, with two 216 %
    // (over the 130 % limit); each heavy module needs 1000 words of memory 3.
    const Case cases[] = {
        {"within 100 %", 1000, 0, 10000, true, true, 0, 0},       {"over 100 %, yes", 1000, 1, 10000, true, true, 1, 0},
        {"over 100 %, no", 1000, 1, 10000, false, false, 1, 0},   {"over the limit", 1000, 2, 10000, true, false, 0, 1},
        {"memory over 100 %", 100000, 1, 500, true, false, 0, 1},
    };
    for (const auto& c : cases)
    {
        Design d(1, 1, c.capacity);
        // The array counts from 0, so index 2 is memory 3. In the last case one heavy module needs
        // 1000 words of 500, which is 200 %, while the large capacity keeps MIPS out of the
        // result.
        d.schematic->deviceMemory[2] = c.memory3;
        chain(d, C_heavy, c.heavies);
        // Collects the dialogs and answers the questions, so it has to exist before the first call
        // that could open one.
        MessageBoxes boxes;
        boxes.answerYes = c.answerYes;
        EXPECT_TRUE(d.validate()) << c.what; // silent: no dialog, no failure
        EXPECT_TRUE(boxes.questions.isEmpty() && boxes.warnings.isEmpty()) << c.what;
        // No dialog had been recorded up to here, so the counts below belong to this compile
        // alone.
        Compile compile(d);
        EXPECT_EQ(compile.run(), c.compiles) << c.what;
        EXPECT_EQ(boxes.questions.size(), c.questions) << c.what;
        EXPECT_EQ(boxes.warnings.size(), c.warnings) << c.what;
        if (!c.compiles)
        {
            // Answering no and going over a hard limit end alike for the caller, with the same
            // status and the same text.
            EXPECT_EQ(compile.status, ZORVAN_RESULT_FAILED);
            EXPECT_EQ(compile.message, "Design exceed device limit. Please reduce design and try again.") << c.what;
        }
    }
}

TEST(ZSchematicCompile, DialogTextsCarryTheFigures)
{
    Design d(1, 1, 1000);
    d.schematic->deviceMemory[2] = 500;
    chain(d, C_heavy, 2);
    MessageBoxes boxes;
    Compile compile(d);
    EXPECT_FALSE(compile.run());
    // Memory is exceeded as well, 2000 words of 500, yet only the MIPS warning appears: the
    // compile stops there and does not go on to a second dialog.
    ASSERT_EQ(boxes.warnings.size(), 1);
    EXPECT_EQ(boxes.warnings[0], "\nCalculated design required MIPs is over the device maximum MIPs\n\nDesign MIPs is "
                                 "216%\n\nThe MIPs required by this design is above the maximum recommended limit. "
                                 "Cannot load design into device.");

    Design m(1, 1, 100000);
    m.schematic->deviceMemory[2] = 500;
    chain(m, C_heavy, 1);
    // A separate collector, so that the single warning expected below is this compile's own.
    MessageBoxes memoryBoxes;
    Compile memoryCompile(m);
    EXPECT_FALSE(memoryCompile.run());
    ASSERT_EQ(memoryBoxes.warnings.size(), 1);
    // Program Mem A is the third figure and matches index 2 above: 1000 words of 500 give 200 %.
    EXPECT_EQ(memoryBoxes.warnings[0],
              "Design memory requirement is higher than device maximum.\n\nDesign memory : Data Mem A 0.203978% : "
              "Data Mem B 0% : Program Mem A 200% : Program Mem B 0% : Instruction Mem A 0% : Instruction Mem B 0% : "
              "External Mem 0%\n\nThe MIPs required by this design is above the maximum recommended limit. Cannot "
              "load design into device.");
}

TEST(ZSchematicCompile, TwoCoresRemapCrossingBuffersAndFillEveryHeader)
{
    Design d(1, 2, 1000);
    auto modules = chain(d, C_plain, 2); // the source and the first on core 0, the second on core 1
    Compile c(d, 2);
    ASSERT_TRUE(c.run()) << c.message;
    // The rest depends on this split. With all modules on one core no buffer would cross and
    // nothing would be renumbered.
    ASSERT_EQ(modules[1]->coreNumber, 0);
    ASSERT_EQ(modules[2]->coreNumber, 1);
    EXPECT_EQ(modules[2]->sequenceID, 0x1000);
    EXPECT_EQ(c.header(0, 0), 2);
    EXPECT_EQ(c.header(1, 0), 1);
    for (juce::uint32 core : {0u, 1u})
    {
        EXPECT_EQ(c.header(core, 2), 4);  // audio: 0x1000 to 0x1003
        // The count runs from 0x1000 up to the last crossing buffer, 0x1002, and is the same in
        // both headers although only core 0 writes that buffer.
        EXPECT_EQ(c.header(core, 14), 3); // cross-core: one crossing buffer, renumbered 0x1002
        EXPECT_EQ(c.header(core, 20), 3);
    }
    // The first module's record follows the source's (6 words from offset 24): its input 0x1002
    // is renumbered after the crossing buffer (0x1003), its crossing output 0x1003 becomes 0x1002.
    EXPECT_EQ(c.header(0, 36 + 8), 0x1003);
    // Offsets are in bytes: 24 plus 6 words of 2 bytes is 36, and the input and output pins are
    // words 4 and 5 of the record. The two buffers have swapped numbers, which keeps the crossing
    // one within the low range counted at offset 14.
    EXPECT_EQ(c.header(0, 36 + 10), 0x1002);
}

TEST(ZSchematicCompile, DebugDumpWritesEveryCoreSection)
{
    Design d(1, 2, 1000);
    chain(d, C_plain, 2);
    // A reference to the process-wide settings, so whatever is changed here would be seen by later
    // tests.
    auto& settings = ZSystemSetting::C_Singleton;
    const bool before = settings.logDSPDebug;
    settings.logDSPDebug = true;
    const juce::File folder(settings.dataFolder);
    // An old file is planted so that the size check below also shows that the dump replaces a file
    // and does not append to it.
    folder.getChildFile("DSP_debug_0.txt").replaceWithText("old");
    Compile c(d, 2);
    const bool ok = c.run();
    // Put back before the first ASSERT, which could leave the test early and keep the dump
    // switched on for the others.
    settings.logDSPDebug = before;
    ASSERT_TRUE(ok) << c.message;
    for (int core : {0, 1})
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(folder.getChildFile("DSP_debug_" + juce::String(core) + ".txt").loadFileAsData(bytes));
        // One line for each 32-bit word: 0x, eight hex digits, a comma and the line end make 13
        // characters, and there are 2048 lines.
        ASSERT_EQ(bytes.getSize(), 2048u * 13u);
        const juce::String text = bytes.toString();
        const auto* section = c.netlist->ZgetBuffer() + core * ZDSPTolmarNetlist::C_coreSectionSize;
        EXPECT_EQ(text.substring(0, 13),
                  juce::String::formatted("0x%02x%02x%02x%02x,\r\n", section[0], section[1], section[2], section[3]));
    }
    // Two cores write files 0 and 1 only.
    EXPECT_FALSE(folder.getChildFile("DSP_debug_2.txt").exists());
}

TEST(ZSchematicCompile, ActionTriggersOfATolmarProcessorModule)
{
    struct Case
    {
        int channels;
        bool compiles;
    };
    // Channel 64 of 70 with a trigger on cannot be written: the area has 64 blocks.
    for (const Case c : {Case{8, true}, Case{70, false}})
    {
        // Declared before the design, so it is destroyed after the module that points to it.
        ZDSPModuleDefinition cpuDefinition; // no parameters of its own
        cpuDefinition.name = "CPU____0";
        Design d;
        d.schematic->cpuModule = std::make_unique<ZDSPActionTriggerCompilableComponent>();
        auto& cpu = *d.schematic->cpuModule;
        cpu.definition = &cpuDefinition;
        cpu.dspType = 1;
        cpu.numInputPoints = c.channels;
        cpu.currentValues = ZModulePreset::ZcreateEmpty(&cpu, ZCompilableComponent::C_currentValuePresetID);
        // For each channel, the switch is stored under ID 7 and the value to send under ID 8.
        auto trigger = [&cpu](int channel, int on, int value)
        {
            cpu.currentValues->ZsetValue(7, (juce::uint8) channel, 0, 7, on);
            cpu.currentValues->ZsetValue(7, (juce::uint8) channel, 0, 8, value);
        };
        trigger(0, 1, 0x1234);
        trigger(1, 0, 0x5555); // off: skipped
        // With 8 channels the last is 7, so channel 5 is used and fits. With 70 the last is 69, so
        // channel 64 is used, the first one past blocks 0 to 63.
        trigger(c.channels - 1 < 64 ? 5 : 64, 1, 7);
        Compile compile(d);
        EXPECT_EQ(compile.run(), c.compiles) << c.channels;
        // Read after the failing compile as well: channel 0 was already written when channel 64
        // was refused.
        unsigned char* block0 = compile.netlist->ZgetActionTriggerBlock(0);
        ASSERT_NE(block0, nullptr);
        // A block is the on flag, the value with its high byte first, then 0xFF up to its last
        // byte, 255. The value 0x1234 gives 1, 0x12, 0x34.
        EXPECT_EQ(block0[0], 1);
        EXPECT_EQ(block0[1], 0x12);
        EXPECT_EQ(block0[2], 0x34);
        EXPECT_EQ(block0[3], 0xFF);
        EXPECT_EQ(block0[255], 0xFF);
        // Channel 1 has a value but is switched off, so its block must not carry the on flag.
        EXPECT_NE(compile.netlist->ZgetActionTriggerBlock(1)[0], 1);
        if (c.compiles)
            EXPECT_EQ(compile.netlist->ZgetActionTriggerBlock(5)[2], 7);
        else
            EXPECT_EQ(compile.message, "Internal Error. Code=SCH0008\n");
    }
}

TEST(ZSchematicCompile, PhantomPowerAboveTheDeviceMaximumWarnsButCompiles)
{
    // A hardware module with eight phantom switches (a limited-power channel parameter) on a
    // Tolmar device whose definition allows MAX_PHANTOM of them.
    struct Case
    {
        int maxPhantom, switchedOn;
        // Switches on as a percentage of the maximum: 8 of 4 is 200, 4 of 8 is 50. A maximum of 0
        // has no percentage, so the figure is -1 and no warning follows.
        double figure;
        bool warned;
    };
    for (const Case c : {Case{4, 8, 200.0, true}, Case{0, 8, -1.0, false}, Case{8, 4, 50.0, false}})
    {
        MessageBoxes boxes;
        Design d;
        ZDSPModuleDefinition hardware;
        hardware.definitionID = 990199;
        hardware.name = "THW____0";
        auto phantom = std::make_unique<ZDSPParameterDefinition>();
        phantom->definitionID = 5;
        phantom->duplicatePolicy = 2; // one per channel
        phantom->valueType = Z_VALUE_DATA_TYPE_INTEGER;
        phantom->defaultValue = 0;
        phantom->limit = true;
        hardware.parameterIDList.add(5);
        hardware.parameterMap[5] = std::move(phantom);
        d.schematic->hwModule = std::make_unique<ZDSPCompilableComponent>();
        auto& hw = *d.schematic->hwModule;
        hw.definition = &hardware;
        hw.dspType = 1;
        hw.container = d.schematic.get();
        hw.currentValues = ZModulePreset::ZcreateEmpty(&hw, ZCompilableComponent::C_currentValuePresetID);
        for (int channel = 0; channel < 8; ++channel)
            hw.currentValues->ZsetValue(0, (juce::uint8) channel, 0, 5, channel < c.switchedOn ? 1 : 0);
        // Checks the hand-made module first: if the definition or the values were set up wrongly,
        // the figures below would mean nothing.
        ASSERT_EQ(hw.ZcheckNumberOfLimitedPowerDSPParameter(), c.switchedOn);

        ZDeviceProcessorDefinition processor;
        processor.maxAudioIO = 8;
        ZTolmarDeviceDefinition definition;
        definition.processorDefinition = &processor;
        definition.maxPhantom = (juce::uint16) c.maxPhantom;
        ZCardBlockDevice device;
        device.ZobjectInitialize();
        device.definition = &definition;
        device.name = "Stage rack";
        chain(d, C_plain, 2);

        // The silent pre-compile and the compile both give the figure, status 1 and the warning.
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        juce::String message;
        EXPECT_TRUE(d.schematic->ZvalidateSchematic(&device, status, message)) << message;
        // ZORVAN_RESULT_SKIPPED comes together with a true result: the design is accepted, and the
        // status only tells that a warning was shown.
        EXPECT_EQ(status, c.warned ? ZORVAN_RESULT_SKIPPED : ZORVAN_RESULT_SUCCESS);
        ZDSPTolmarNetlist::Ptr netlist(new ZDSPTolmarNetlist());
        netlist->ZinitializeNetlistHeader(1, 1);
        // Reset so that the status left by the pre-compile cannot pass for the compile's own. The
        // message is not reset, so the later check for empty text covers both calls.
        status = ZORVAN_RESULT_SUCCESS;
        EXPECT_TRUE(d.schematic->ZcompileSchematic(&device, netlist.get(), nullptr, nullptr, status, message))
            << message;
        EXPECT_EQ(status, c.warned ? ZORVAN_RESULT_SKIPPED : ZORVAN_RESULT_SUCCESS);
        EXPECT_TRUE(message.isEmpty()) << message;
        EXPECT_DOUBLE_EQ(d.schematic->phantomUsage, c.figure);
        EXPECT_EQ(ZCompilableComponent::ZgetAudioIOBufferPool(), nullptr);
        const juce::String warning =
            "Device Stage rack\nNote that the maximum phantom power made available is 100mA for the Tolmar ZQ8, and "
            "75 mA for the ZQ4. Please calculate the total current draw across all phantom power microphones using "
            "the microphone specifications and ensure it is below this limitation to prevent power shutdown and "
            "possible hardware damage.";
        // Two equal warnings, one from each call. Unlike the MIPS and memory dialogs, this one is
        // shown by the pre-compile too.
        if (c.warned)
            EXPECT_EQ(boxes.warnings, juce::StringArray(warning, warning));
        else
            EXPECT_TRUE(boxes.warnings.isEmpty()) << boxes.warnings.joinIntoString("|");
        // The definition is declared after the design and so is destroyed before it. The module
        // that points to it has to go first.
        d.schematic->hwModule.reset();
    }
}
