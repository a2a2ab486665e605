// The compile's results of generated designs of 300, 1,000 and 10,000 modules, hashed: levels,
// sequence, cores, every point's and wire's buffer, the usage figures and the netlist image. A change
// to how the compile walks the design must leave every one of them as it was.
#include "ZSchematicCompileTestSupport.h"

#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "model/modules/ZDSPFeedbackModuleComponent.h"
#include "model/modules/ZDSPPhysicalIOCardComponent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace zsch;

namespace
{
constexpr int C_feedbackID = 64000;
constexpr ZorvanObjectID C_analogInCard = 65527, C_analogOutCard = 65526;
constexpr int C_audioInputModule = 116, C_audioOutputModule = 117;

// A one-channel feedback module added to the design's schematic.
ZDSPFeedbackModuleComponent& addFeedback(Design& d)
{
    zdsp::loadBuiltInDefinitions();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_feedbackID, nullptr, nullptr));
    auto* feedback = dynamic_cast<ZDSPFeedbackModuleComponent*>(object.get());
    EXPECT_NE(feedback, nullptr);
    object.release();
    feedback->dspType = 1;
    feedback->numInputGroups = 1;
    feedback->numOutputGroups = 1;
    feedback->ZreConstructIOPointsFromDefinition();
    feedback->container = d.schematic.get();
    d.schematic->ZaddChild(std::unique_ptr<ZBaseObject>(feedback));
    return *feedback;
}

// The wide design with every few modules some of the other kinds added: loops through feedback
// modules, mixers with unwired inputs and outputs, logic chains, shared-cost and per-core limited
// modules.
std::unique_ptr<Design> makeMixedDesign(int modules)
{
    auto d = makeWideDesign(modules);
    std::vector<ZDSPCompilableComponent*> wide;
    for (auto* child : d->schematic->children)
        if (auto* module = dynamic_cast<ZDSPCompilableComponent*>(child);
            module != nullptr && module->numInputPoints == 10)
            wide.push_back(module);
    for (size_t i = 0; i + 100 <= wide.size(); i += 100)
    {
        auto& feedback = addFeedback(*d);
        auto& inLoop = d->add(C_plain);
        auto& tap = d->add(C_output);
        d->connect(feedback, 0, inLoop, 0);
        d->connect(inLoop, 0, feedback, 0);
        d->connect(inLoop, 0, tap, 0);

        auto& mixer = d->add(C_mixer);
        d->connect(*wide[i], 1, mixer, 0);
        d->connect(*wide[i + 50], 3, mixer, 2);
        auto& mixed = d->add(C_output);
        d->connect(mixer, 1, mixed, 0);

        auto& logicA = d->add(C_logic);
        auto& logicB = d->add(C_logic);
        d->connect(logicA, 0, logicB, 0);

        auto& shared = d->add(i % 200 == 0 ? C_mipsGroup : C_memGroup);
        d->connect(*wide[i + 10], 2, shared, 0);
        if (i < 400)
        {
            auto& limited = d->add(C_limited);
            d->connect(shared, 0, limited, 0);
        }
    }
    return d;
}

// A one-channel module of a built-in definition added to the design's schematic.
ZDSPCompilableComponent* addIOModule(Design& d, int definitionID)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(definitionID, d.schematic.get(), nullptr));
    auto* module = dynamic_cast<ZDSPCompilableComponent*>(object.get());
    if (module == nullptr)
        return nullptr;
    module->dspType = 1;
    module->numInputGroups = 1;
    module->numOutputGroups = 1;
    module->ZreConstructIOPointsFromDefinition();
    if (!d.schematic->ZaddChild(std::move(object)))
        return nullptr;
    return module;
}

// The place of the first point standing for a physical channel (or of the first other point).
int firstPoint(const juce::OwnedArray<ZIO>& points, bool physical)
{
    for (int i = 0; i < points.size(); ++i)
        if ((points[i]->ioType >= Z_IO_PHYSICAL_AUDIO && points[i]->ioType <= Z_IO_PHYSICAL_CONTROL) == physical)
            return i;
    return -1;
}

// The mixed design with an analog input card in slot 1 feeding modules that feed an analog
// output card in slot 2.
std::unique_ptr<Design> makeCardDesign(int modules)
{
    auto d = makeMixedDesign(modules);
    d->schematic->ZreplaceCardModuleToSchematic(C_analogInCard, 1, 4);
    d->schematic->ZreplaceCardModuleToSchematic(C_analogOutCard, 2, 4);
    ZDSPPhysicalIOCardComponent *in = nullptr, *out = nullptr;
    for (auto* child : d->schematic->children)
        if (auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(child))
            (card->inputCard ? in : out) = card;
    EXPECT_TRUE(in != nullptr && out != nullptr);
    if (in == nullptr || out == nullptr)
        return d;
    for (int channel = 0; channel < 3; ++channel)
    {
        auto& through = d->add(C_plain);
        EXPECT_NE(zdsp::wire(*in, channel, through, 0), nullptr);
        EXPECT_NE(zdsp::wire(through, 0, *out, channel), nullptr);
    }
    // The last channel through the audio input and output modules, with their physical points.
    auto* input = addIOModule(*d, C_audioInputModule);
    auto* output = addIOModule(*d, C_audioOutputModule);
    EXPECT_TRUE(input != nullptr && output != nullptr);
    if (input == nullptr || output == nullptr)
        return d;
    auto& through = d->add(C_plain);
    EXPECT_NE(zdsp::wire(*in, 3, *input, firstPoint(input->inputPoints, true)), nullptr);
    EXPECT_NE(zdsp::wire(*input, firstPoint(input->outputPoints, false), through, 0), nullptr);
    EXPECT_NE(zdsp::wire(through, 0, *output, firstPoint(output->inputPoints, false)), nullptr);
    EXPECT_NE(zdsp::wire(*output, firstPoint(output->outputPoints, true), *out, 3), nullptr);
    return d;
}

// The mixed design with a module whose input was wired twice, the second wire taking the
// first's place at the point: a wiring the compile walks through the objects.
std::unique_ptr<Design> makeRewiredDesign(int modules)
{
    auto d = makeMixedDesign(modules);
    auto& first = d->add(C_source);
    auto& second = d->add(C_source);
    auto& plain = d->add(C_plain);
    auto& out = d->add(C_output);
    d->connect(first, 0, plain, 0);
    d->connect(second, 1, plain, 0);
    d->connect(plain, 0, out, 0);
    return d;
}

// The compile state of every DSP module child, in child order, and the schematic's figures.
class Digest
{
public:
    template <typename T>
    void add(T value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.write(&value, sizeof(value));
    }

    void addLink(ZComponent* object)
    {
        auto* link = ZCompilableLink::ZasCompilable(object);
        add(link != nullptr);
        if (link != nullptr)
        {
            add(link->ioBufferID);
            add(link->released);
        }
    }

    void addPoints(const juce::OwnedArray<ZIO>& points)
    {
        for (auto* io : points)
        {
            auto* point = ZCompilableIO::ZasCompilable(io);
            add(point != nullptr);
            if (point == nullptr)
                continue;
            add(point->hopCount);
            add(point->ioBufferID);
            add(point->bufferReleased);
            for (auto* link : point->outputLinks)
                addLink(link);
            if (point->inputLink != nullptr)
                addLink(point->inputLink);
        }
    }

    void addSchematic(const ZSchematicContainer& schematic)
    {
        for (auto* child : schematic.children)
        {
            auto* module = dynamic_cast<ZDSPCompilableComponent*>(child);
            if (module == nullptr)
            {
                // Cards: wired, levelled and given buffers, though not modules of the sequence.
                if (auto* other = dynamic_cast<ZCompilableComponent*>(child))
                {
                    add(other->componentID);
                    add(other->level);
                    addPoints(other->inputPoints);
                    addPoints(other->outputPoints);
                }
                continue;
            }
            add(module->componentID);
            add(module->level);
            add(module->sequenceID);
            add(module->coreNumber);
            add(module->moduleMIPS);
            add(module->moduleMemory);
            addPoints(module->inputPoints);
            addPoints(module->outputPoints);
        }
        add(schematic.audioIOBuffer);
        add(schematic.logicIOBuffer);
        add(schematic.compileMIPS);
        add(schematic.compileMemory);
    }

    void addText(const juce::String& text) { bytes << text; }
    void addBytes(const void* data, size_t size) { bytes.write(data, size); }

    // FNV-1a, 64 bits.
    juce::String hex() const
    {
        juce::uint64 hash = 14695981039346656037ull;
        const auto* data = static_cast<const juce::uint8*>(bytes.getData());
        for (size_t i = 0; i < bytes.getDataSize(); ++i)
            hash = (hash ^ data[i]) * 1099511628211ull;
        return juce::String::toHexString((juce::int64) hash);
    }

private:
    juce::MemoryOutputStream bytes;
};
} // namespace

TEST(ZSchematicCompileHash, GeneratedDesignsCompileAsBefore)
{
    enum Kind
    {
        wide,
        mixed,
        cards,
        rewired
    };
    struct Case
    {
        int modules;
        Kind kind;
        const char* validation; // the silent pre-compile's results
        const char* compile;    // the whole compile's results and image
    };
    const Case cases[] = {
        {150, mixed, "21deeccce84bcc9b", "6b61fa7b4e3e019"}, // the whole compile fits
        {150, cards, "78e2ee19c82c2d22", "1992888f1c157eea"},   {150, rewired, "838a4a67f1d2cb96", "24a3d2a2c99362f6"},
        {300, mixed, "7d0d1c8f5b6986f7", "5832ba54a1f4fbaf"},   {1000, wide, "592ddec7faff047a", "5f10a0f1cb7a4939"},
        {1000, mixed, "6897354c4bf6a0cd", "2a1111e321da12ac"},  {1000, cards, "e731653de9e3cc08", "6dfc39af767cdfd0"},
        {10000, mixed, "84703d9fc88196ad", "bbab1cdc3175eac5"},
    };
    const std::function<std::unique_ptr<Design>(int)> makers[] = {makeWideDesign, makeMixedDesign, makeCardDesign,
                                                                  makeRewiredDesign};
    const char* const names[] = {"wide", "mixed", "with cards", "rewired"};
    MessageBoxes boxes;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.modules) + " " + names[c.kind]);
        auto d = makers[c.kind](c.modules);

        Digest validation;
        validation.add(d->validate());
        validation.add(d->status);
        validation.addText(d->message);
        validation.addSchematic(*d->schematic);
        EXPECT_EQ(validation.hex(), juce::String(c.validation));

        ZDSPTolmarNetlist::Ptr netlist(new ZDSPTolmarNetlist());
        netlist->ZinitializeNetlistHeader(1, 3);
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        juce::String message;
        Digest compile;
        compile.add(d->schematic->ZcompileSchematic(&d->device, netlist.get(), nullptr, nullptr, status, message));
        compile.add(status);
        compile.addText(message);
        compile.addSchematic(*d->schematic);
        compile.addBytes(netlist->ZgetBuffer(), netlist->ZgetTotalSize());
        EXPECT_EQ(compile.hex(), juce::String(c.compile));
    }
}
