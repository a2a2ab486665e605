#pragma once
// Fixtures of the module model tests: a small DSP module definition with one parameter of each
// duplicate policy, a concrete compilable module that takes its buffers from the installed
// pools, and a graph builder that wires modules point to point.
#include "ZLogCapture.h"
#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "core/tolmar/ZUniqueTolmarIOBufferID.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "model/modules/ZCompilableComponent.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"
#include "model/modules/ZCompileBufferPoolScope.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace zmod
{
// Parameter IDs of the test definition, by policy.
enum : juce::uint8
{
    P_MODULE = 1,      // MODULE, default 7
    P_CHANNEL = 2,     // CHANNEL, default 0, NO_PRESET
    P_AUX = 3,         // AUX, default true (boolean)
    P_AUX_CH0 = 4,     // AUX_CHNL0, default 1.5 (double)
    P_CHANNEL_AUX = 5, // CHANNEL_AUX, default -3, LIMIT
    P_NONE = 6,        // NONE: no value
    P_NON_CURRENT = 7, // CHANNEL but NON_CURRENT_VALUE_PARAM
    P_READ_ONLY = 8,   // MODULE with MODTYPE 1
    P_MISSING = 9      // listed without a parameter definition
};

inline std::unique_ptr<ZDSPParameterDefinition> parameter(juce::uint8 id, int policy, juce::var defaultValue,
                                                          ZorvanValueDataType type = Z_VALUE_DATA_TYPE_INTEGER)
{
    auto p = std::make_unique<ZDSPParameterDefinition>();
    p->definitionID = id;
    p->name = "Param" + juce::String(id);
    p->duplicatePolicy = policy;
    p->defaultValue = defaultValue;
    p->valueType = type;
    p->maxValue = 120;
    p->minValue = -800;
    p->precision = 1;
    p->unit = "dB";
    p->displayFormat = "%.1f";
    return p;
}

// A definition with one parameter of each policy (see the IDs above).
inline std::unique_ptr<ZDSPModuleDefinition> makeDefinition(const juce::String& name = "TESTMOD0")
{
    auto d = std::make_unique<ZDSPModuleDefinition>();
    d->definitionID = 1001;
    d->name = name;
    d->isUseAux = true;
    auto add = [&d](std::unique_ptr<ZDSPParameterDefinition> p)
    {
        const auto id = (juce::int8) p->definitionID;
        d->parameterIDList.add(id);
        d->parameterMap[id] = std::move(p);
    };
    add(parameter(P_MODULE, 1, 7));
    auto channel = parameter(P_CHANNEL, 2, 0);
    channel->noPreset = true;
    add(std::move(channel));
    add(parameter(P_AUX, 3, true, Z_VALUE_DATA_TYPE_BOOLEAN));
    add(parameter(P_AUX_CH0, 4, 1.5, Z_VALUE_DATA_TYPE_DOUBLE));
    auto limited = parameter(P_CHANNEL_AUX, 5, -3);
    limited->limit = true;
    add(std::move(limited));
    add(parameter(P_NONE, 0, 0));
    auto nonCurrent = parameter(P_NON_CURRENT, 2, 0);
    nonCurrent->nonCurrentValue = true;
    add(std::move(nonCurrent));
    auto readOnly = parameter(P_READ_ONLY, 1, 0);
    readOnly->modType = 1;
    add(std::move(readOnly));
    d->parameterIDList.add((juce::int8) P_MISSING);
    return d;
}

// A compilable module taking its buffers from the installed pools (audio for type 0, logic
// for the others), with its source and output kinds set by the test.
class TestModule : public ZCompilableComponent
{
public:
    static constexpr ZorvanObjectID C_id = 1001;

    explicit TestModule(ZObjectDefinition* moduleDefinition = nullptr, juce::uint16 id = 1)
    {
        objectID = C_id;
        ZobjectInitialize();
        definition = moduleDefinition;
        componentID = id;
        name = "Module" + juce::String(id);
    }

    bool ZisSource() override { return source; }
    bool ZisOutput() override { return output; }
    juce::uint16 ZgetNextIOBuffer(ZorvanIOType type, juce::uint16& audio, juce::uint16& logic) override
    {
        ZUniqueIOBufferIDPool* pool = zpool(type);
        const juce::uint16 id = pool->ZgetNextIOBufferID();
        (type == Z_IO_LOCAL_AUDIO ? audio : logic) = juce::jmax(type == Z_IO_LOCAL_AUDIO ? audio : logic, id);
        return id;
    }
    void ZreleaseIOBuffer(ZorvanIOType type, juce::uint16 buffer) override
    {
        released.add(buffer);
        zpool(type)->ZreleaseIOBufferID(buffer);
    }
    juce::uint16 ZgetEmptyInputIOBuffer(ZorvanIOType type, juce::uint16&, juce::uint16&) override
    {
        return zpool(type)->emptyInputBufferID;
    }
    juce::uint16 ZgetEmptyOutputIOBuffer(ZorvanIOType type, juce::uint16&, juce::uint16&) override
    {
        return zpool(type)->emptyOutputBufferID;
    }
    int ZdetermineTolmarProcessType(ZorvanValueDataType) override { return 0; }

    // Resets the compile state the way the compile initialisation does.
    void resetCompile()
    {
        level = -1;
        compiled = readyForAssignment = buffersReleased = false;
        levelKnown = inputPoints.isEmpty();
        highestInputHop = 0;
        for (auto* list : {&inputPoints, &outputPoints})
            for (auto* io : *list)
                if (auto* point = dynamic_cast<ZCompilableIO*>(io))
                    point->ZresetCompileState();
    }

    bool source = false;
    bool output = false;
    juce::Array<juce::uint16> released;

private:
    static ZUniqueIOBufferIDPool* zpool(ZorvanIOType type)
    {
        if (type == Z_IO_LOCAL_AUDIO)
            return ZgetAudioIOBufferPool();
        return ZgetLogicIOBufferPool();
    }
};

// Modules wired point to point; owns them.
class Graph
{
public:
    ~Graph()
    {
        // Wires are owned by their output points; inputs only point at them.
        for (auto& m : modules)
            for (auto* io : m->inputPoints)
                io->inputLink = nullptr;
    }

    TestModule& add(int inputs, int outputs, ZObjectDefinition* moduleDefinition = nullptr, int type = 0)
    {
        modules.push_back(std::make_unique<TestModule>(moduleDefinition, (juce::uint16)(modules.size() + 1)));
        TestModule& m = *modules.back();
        for (int i = 0; i < inputs; ++i)
            m.inputPoints.add(point(m, 0, i, type));
        for (int i = 0; i < outputs; ++i)
            m.outputPoints.add(point(m, 1, i, type));
        m.numInputPoints = inputs;
        m.numOutputPoints = outputs;
        return m;
    }

    // A wire from an output of `from` to an input of `to`.
    ZCompilableLink* connect(TestModule& from, int output, TestModule& to, int input)
    {
        auto* link = new ZCompilableLink();
        link->sourceComponent = &from;
        link->destinationComponent = &to;
        link->sourceComponentID = from.componentID;
        link->destinationComponentID = to.componentID;
        link->sourceIndex = output;
        link->destinationIndex = input;
        ZIO* out = from.outputPoints[output];
        out->outputLinks.add(link);
        out->connected = true;
        ZIO* in = to.inputPoints[input];
        in->inputLink = link;
        in->connected = true;
        return link;
    }

    // Compile initialisation, levelling from the sources and unconnected modules, and
    // sequencing with buffer assignment level by level; returns the modules in sequence order.
    std::vector<TestModule*> compile()
    {
        for (auto& m : modules)
            m->resetCompile();
        for (auto& m : modules)
        {
            bool anyConnected = false;
            for (auto* io : m->inputPoints)
                anyConnected = anyConnected || io->connected;
            if (m->ZisSource() || !anyConnected)
                m->ZcompileObject();
        }
        std::vector<TestModule*> sequence;
        juce::uint16 audio = 0, logic = 0;
        for (int lvl = 1; lvl <= (int) modules.size(); ++lvl)
            for (auto& m : modules)
                if (m->level == lvl)
                {
                    sequence.push_back(m.get());
                    m->readyForAssignment = true;
                    m->ZassignIOBuffer(lvl, audio, logic);
                }
        return sequence;
    }

    static ZCompilableIO* in(TestModule& m, int i) { return dynamic_cast<ZCompilableIO*>(m.inputPoints[i]); }
    static ZCompilableIO* out(TestModule& m, int i) { return dynamic_cast<ZCompilableIO*>(m.outputPoints[i]); }

    std::vector<std::unique_ptr<TestModule>> modules;

private:
    static ZCompilableIO* point(TestModule& owner, int behaviour, int index, int type)
    {
        auto* p = new ZCompilableIO();
        p->ZobjectInitialize();
        p->container = &owner;
        p->ioBehavior = behaviour;
        p->ioType = type;
        p->pointIndex = index;
        return p;
    }
};

// Pools of the Tolmar processor layout: empty input 4096, empty output 4097, general from 4098.
#define ZMOD_TOLMAR_POOLS(name)                                                                                        \
    ZCompileBufferPoolScope name(std::make_unique<ZUniqueTolmarAudioIOBufferID>(4096, 4097, 4098),                     \
                                 std::make_unique<ZUniqueTolmarLogicIOBufferID>(4096, 4097, 4098))

// Saves the module's element body (attributes, points and, with children, its values).
inline juce::String save(ZCompilableComponent& module, bool withChildren = true)
{
    juce::MemoryOutputStream out;
    if (!ZBaseObject::ZwriteText(&out, "<COMPONENT") || !module.ZupdateXML(&out, withChildren, false, false) ||
        !ZBaseObject::ZwriteText(&out, "\n</COMPONENT>"))
        return {};
    return out.toUTF8();
}

inline std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    return ZInputText::ZparseXMLText(text);
}
} // namespace zmod
