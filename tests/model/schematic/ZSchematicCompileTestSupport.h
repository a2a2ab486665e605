#pragma once
// Fixtures of the schematic compile tests: a small library of DSP module definitions (sources,
// plain, mixing, output and logic modules, a per-core limited type and two sharing groups), a
// design device with set I/O counts, and a design builder that adds modules from the library
// to a real schematic and wires them point to point.
#include "ZLogCapture.h"
#include "ZScopedQuestions.h"
#include "ZTestSupport.h"
#include "../modules/ZDSPModuleTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZCardBlockDevice.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/raruzoviru/ZRaruzoviruSchematicContainer.h"
#include "objects/ZMessageBox.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <random>
#include <vector>

namespace zsch
{
// Definition IDs of the fixture library; every cost below is MIPS_BASE and MEM_BASE (memories 1
// and 3 even), the same for the three families.
enum : juce::uint32
{
    C_source = 990101,    // source, two audio outputs, 10 MIPS, 20 words of memory 1
    C_plain = 990102,     // one audio in, one audio out, 100 MIPS, 40 words of memory 1
    C_mixer = 990103,     // four audio in, two audio out, 200 MIPS, 60 words of memory 1
    C_output = 990104,    // output, one audio in, 10 MIPS
    C_limited = 990105,   // per-core limit 2, one in, one out, 10 MIPS
    C_mipsGroup = 990106, // one in, one out, 50 MIPS shared in MIPS group 5
    C_memGroup = 990107,  // one in, one out, memory group 6 paying 300 / 0 / 40 once per core
    C_logic = 990108,     // one logic in, one logic out, 10 MIPS
    C_heavy = 990109,     // one in, one out, 1000 MIPS, 1000 words of memory 3
    C_wide = 990110,      // ten audio in, four audio out, 10 MIPS, 2 words of memory 1
};

inline juce::String fixtureDefinitionText()
{
    struct Row
    {
        juce::uint32 id;
        const char* name;
        const char* flags;
        const char* io;
        const char* cost;
    };
    const Row rows[] = {
        {C_source, "TSRC___0", "IS_SIGNAL_SOURCE=\"TRUE\"", "G_0_T_0_OUT=\"2\"",
         "MIPS_BASE=\"10\" MEM_BASE=\"20 0 0 0 0 0 0\""},
        {C_plain, "TPLAIN_0", "", "G_0_T_0_IN=\"1\" G_0_T_0_OUT=\"1\"",
         "MIPS_BASE=\"100\" MEM_BASE=\"40 0 0 0 0 0 0\""},
        {C_mixer, "TMIX___0", "", "G_0_T_0_IN=\"4\" G_0_T_0_OUT=\"2\"",
         "MIPS_BASE=\"200\" MEM_BASE=\"60 0 0 0 0 0 0\""},
        {C_output, "TOUT___0", "IS_SIGNAL_OUTPUT=\"TRUE\"", "G_0_T_0_IN=\"1\"", "MIPS_BASE=\"10\""},
        {C_limited, "TLIM___0", "LIMITED_OBJ=\"TRUE\"", "G_0_T_0_IN=\"1\" G_0_T_0_OUT=\"1\"",
         "MIPS_BASE=\"10\" PER_CORE_LIMIT=\"2\""},
        {C_mipsGroup, "TSHMIPS0", "", "G_0_T_0_IN=\"1\" G_0_T_0_OUT=\"1\"",
         "MIPS_BASE=\"50\" SINGLE_MIPS=\"TRUE\" SINGLE_MIPS_GROUP=\"5\""},
        {C_memGroup, "TSHMEM_0", "", "G_0_T_0_IN=\"1\" G_0_T_0_OUT=\"1\"",
         "MIPS_BASE=\"10\" MEM_BASE=\"8 0 8 0 0 0 0\" SINGLE_DM_GROUP=\"6\" SINGLE_DM_BASE=\"300 0 40 0 0 0 0\""},
        {C_logic, "TLOGIC_0", "", "G_0_T_1_IN=\"1\" G_0_T_1_OUT=\"1\"", "MIPS_BASE=\"10\""},
        {C_heavy, "THEAVY_0", "", "G_0_T_0_IN=\"1\" G_0_T_0_OUT=\"1\"",
         "MIPS_BASE=\"1000\" MEM_BASE=\"0 0 1000 0 0 0 0\""},
        {C_wide, "TWIDE__0", "", "G_0_T_0_IN=\"10\" G_0_T_0_OUT=\"4\"", "MIPS_BASE=\"10\" MEM_BASE=\"2 0 0 0 0 0 0\""},
    };
    juce::String text = "<ZORVAN><LIBRARY>";
    for (const auto& r : rows)
    {
        text << "<DEFINITION ID=\"" << (int) r.id << "\" NAME=\"" << r.name << "\" DESC=\"Test " << r.name
             << "\" DRAG_TYPE=\"DSP_MODULE\" " << r.flags << "><IO " << r.io << "/>";
        for (const char* family : {"DSP_VARNELLO_MIPS", "DSP_TOLMAR_MIPS", "DSP_RARUZOVIRU_MIPS"})
            text << "<" << family << " " << r.cost << "/>";
        text << "</DEFINITION>";
    }
    return text + "</LIBRARY></ZORVAN>";
}

// Loads the fixture definitions into the DSP library for the test's lifetime.
struct FixtureLibrary
{
    FixtureLibrary() { library().ZloadLibraryText(fixtureDefinitionText(), "schematic compile fixtures"); }
    ~FixtureLibrary()
    {
        for (juce::uint32 id = C_source; id <= C_wide; ++id)
            if (auto* d = library().ZgetDefinition(id))
                library().zremoveDefinition(d);
    }
    static ZObjectDefinitionLibrary& library() { return ZDefinitionLibraryManager::C_Singleton.dspLibrary; }
};

// A design device with set I/O counts.
class TestDevice : public ZBaseDevice
{
public:
    int ZgetDeviceMaxAudioIO() override { return audio; }
    int ZgetDeviceMaxNetworkAudioIO() override { return network; }
    int ZgetDeviceMaxLogicIO() override { return logic; }
    int ZgetDeviceMaxControlIO() override { return control; }
    int ZgetDeviceMaxTriggerIO() override { return trigger; }
    int ZgetDeviceMaxReservedIO() override { return reserved; }

    int audio = 0, network = 0, logic = 0, control = 0, trigger = 0, reserved = 0;
};

// Answers the compile's questions and records their texts.
struct MessageBoxes : ztest::ZScopedQuestions
{
    bool ZanswerWarning(const juce::String& text) override
    {
        warnings.add(text);
        return true;
    }
    bool ZanswerYesNo(const juce::String& text) override
    {
        questions.add(text);
        return answerYes;
    }
    bool ZanswerText(const juce::String&, const juce::String& message, juce::String&, bool) override
    {
        textQuestions.add(message); // the compile asks none: refused
        return false;
    }
    juce::StringArray warnings, questions, textQuestions;
    bool answerYes = true;
};

// A schematic of fixture modules for one DSP type and core count, with a processor of the
// given capacity (7 memories of 10000 words unless changed).
struct Design
{
    explicit Design(int dspType = 1, int cores = 1, juce::uint32 mips = 10000,
                    std::unique_ptr<ZSchematicContainer> owned = std::make_unique<ZSchematicContainer>())
        : schematic(std::move(owned))
    {
        schematic->ZobjectInitialize();
        schematic->dspType = dspType;
        schematic->numOfDSPCore = cores;
        schematic->deviceMIPS = mips;
        schematic->deviceMemory.fill(10000);
        schematic->maxAudioIO = 8;
        schematic->maxNetworkIO = 0;
    }

    ZDSPCompilableComponent& add(juce::uint32 id)
    {
        auto* module = new ZDSPCompilableComponent();
        module->objectID = (ZorvanObjectID) id;
        module->ZobjectInitialize();
        module->container = schematic.get();
        module->definition = ZDefinitionLibraryManager::ZgetDefinition(id);
        module->ZreConstructIOPointsFromDefinition();
        schematic->ZaddChild(std::unique_ptr<ZBaseObject>(module));
        return *module;
    }

    // A wire of the point's kind from output `output` of `from` to input `input` of `to`.
    void connect(ZDSPCompilableComponent& from, int output, ZDSPCompilableComponent& to, int input)
    {
        zdsp::wire(from, output, to, input);
    }

    bool validate()
    {
        status = ZORVAN_RESULT_SUCCESS;
        message = {};
        return schematic->ZvalidateSchematic(&device, status, message);
    }

    static juce::uint16 in(ZDSPCompilableComponent& m, int i)
    {
        return dynamic_cast<ZCompilableIO*>(m.inputPoints[i])->ioBufferID;
    }
    static juce::uint16 out(ZDSPCompilableComponent& m, int i)
    {
        return dynamic_cast<ZCompilableIO*>(m.outputPoints[i])->ioBufferID;
    }

    FixtureLibrary library;
    std::unique_ptr<ZSchematicContainer> schematic;
    TestDevice device;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
};

// A generated three-core Tolmar design of the given size with about ten wires a module: sources
// first (2 %), then ten-input modules fed by chains (the module before), fan-outs (a few modules
// feed many) and random earlier modules, with 5 % outputs. The same seed gives the same design.
inline std::unique_ptr<Design> makeWideDesign(int modules)
{
    auto d = std::make_unique<Design>(1, 3, 2000000u);
    d->schematic->deviceMemory.fill(100000000);
    std::mt19937 random(12345);
    std::vector<ZDSPCompilableComponent*> drivers;
    const int sources = juce::jmax(1, modules / 50);
    for (int i = 0; i < sources; ++i)
        drivers.push_back(&d->add(C_source));
    for (int i = sources; i < modules; ++i)
    {
        if (i % 20 == 0)
        {
            auto& out = d->add(C_output);
            d->connect(*drivers.back(), 0, out, 0);
            continue;
        }
        auto& mix = d->add(C_wide);
        for (int input = 0; input < 10; ++input)
        {
            ZDSPCompilableComponent* from = nullptr;
            switch (input % 3)
            {
            case 0:
                from = drivers.back(); // chain
                break;
            case 1:
                from = drivers[random() % juce::jmin((size_t) 16, drivers.size())]; // fan-out
                break;
            default:
                from = drivers[random() % drivers.size()];
                break;
            }
            d->connect(*from, (int) (random() % (unsigned) from->numOutputPoints), mix, input);
        }
        drivers.push_back(&mix);
    }
    return d;
}
} // namespace zsch
