#pragma once
// The evaluation driver of the control-logic blocks, for tests, benches and fuzzers (the program
// never runs the logic). It owns one value slot, valid flag and changed flag per logic buffer ID,
// initialises the blocks, runs passes in sequence order (feedback blocks first-half at the start,
// second half at the end of each pass), keeps the reported (target, text) pairs of each pass,
// delivers device values, and listens to the blocks' data-arrival notifications.
//
//     ZCTLEvaluationDriver driver;
//     auto* gate = driver.Zadd(800100);           // an AND block from the library
//     driver.ZsetInputCount(*gate, 2);
//     const int a = driver.ZfeedInput(*gate, 0);  // a slot the test writes
//     const int b = driver.ZfeedInput(*gate, 1);
//     const int out = driver.ZtapOutput(*gate, 0);
//     driver.Zinitialise();
//     driver.Zset<ZCTLLogicKind>(a, true);
//     driver.Zset<ZCTLLogicKind>(b, true);
//     driver.Zpass();                             // driver.lastReports holds what the pass reported
//     EXPECT_TRUE(driver.Zget<ZCTLLogicKind>(out));
#include "model/controllogic/ZCTLBlockSupport.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "objects/ZBaseObject.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class ZCTLEvaluationDriver : private ZCTLDataArrivalListener
{
public:
    using Report = std::pair<juce::String, juce::String>; // target text, value text

    ZCTLEvaluationDriver() = default;
    ~ZCTLEvaluationDriver() override { Zcleanup(); }

    // ---- building: blocks from the library, owned by the driver ----

    // A block of the object ID as the factory makes it (definition, object initialise, points
    // and current values from the definition); null when the ID names no block.
    ZCTLCompilableComponent* Zadd(ZorvanObjectID objectID, juce::uint16 componentID = 0)
    {
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(objectID, nullptr, nullptr));
        auto* block = dynamic_cast<ZCTLCompilableComponent*>(object.get());
        if (block == nullptr)
            return nullptr;
        object.release();
        block->ZreConstructIOPointsFromDefinition();
        if (block->currentValues == nullptr)
            block->zreGenerateCurrentValueList(true, false, 0);
        block->componentID = componentID != 0 ? componentID : (juce::uint16) (owned.size() + 1);
        owned.emplace_back(block);
        sequence.push_back(block);
        feedback.push_back(dynamic_cast<ZCTLFeedbackModuleComponent*>(block));
        zsinkUnconnectedOutputs(*block);
        return block;
    }

    // Sets NUM_IN / NUM_OUT and rebuilds the points (unconnected outputs go to the sink).
    void ZsetInputCount(ZCTLCompilableComponent& block, int count)
    {
        block.numInputGroups = count;
        block.ZreConstructIOPointsFromDefinition();
        zsinkUnconnectedOutputs(block);
    }
    void ZsetOutputCount(ZCTLCompilableComponent& block, int count)
    {
        block.numOutputGroups = count;
        block.ZreConstructIOPointsFromDefinition();
        zsinkUnconnectedOutputs(block);
    }

    // Wires output `out` of `from` to input `in` of `to`; the link's buffer ID.
    int Zconnect(ZCTLCompilableComponent& from, int out, ZCTLCompilableComponent& to, int in)
    {
        int& id = from.outBuf[out];
        if (id <= 1)
            id = zfreshBuffer();
        to.inBuf[in] = id;
        return id;
    }

    // A slot of its own behind input `in`, which the test writes with Zset.
    int ZfeedInput(ZCTLCompilableComponent& block, int in)
    {
        block.inBuf[in] = zfreshBuffer();
        return block.inBuf[in];
    }

    // A slot of its own behind output `out`, which the test reads with Zget.
    int ZtapOutput(ZCTLCompilableComponent& block, int out)
    {
        int& id = block.outBuf[out];
        if (id <= 1)
            id = zfreshBuffer();
        return id;
    }

    // Takes the compiled blocks of a control schematic in sequence order, with slots up to the
    // schematic's largest buffer ID. The schematic keeps the blocks.
    void ZuseSchematic(ZControlSchematicContainer& schematic)
    {
        Zcleanup();
        sequence.clear();
        for (auto* child : schematic.children)
            if (auto* block = dynamic_cast<ZCTLCompilableComponent*>(child))
                sequence.push_back(block);
        std::stable_sort(sequence.begin(), sequence.end(),
                         [](ZCTLCompilableComponent* a, ZCTLCompilableComponent* b)
                         { return a->sequenceID < b->sequenceID; });
        zfindFeedbackBlocks();
        // Slots for every buffer ID a block names, also when a file's MAX_IO_BUF is smaller.
        largestBuffer = std::max(1, schematic.maxIOBuffer);
        for (auto* block : sequence)
            for (int i = 0; i < ZCTLCompilableComponent::C_maxPoints; ++i)
                largestBuffer = std::max({largestBuffer, (int) block->inBuf[i], (int) block->outBuf[i]});
    }

    // ---- running ----

    // Slots for buffer IDs 0 .. largest, all invalid and unchanged; every block initialised,
    // the driver registered as its data-arrival listener.
    void Zinitialise()
    {
        Zcleanup();
        const size_t count = (size_t) largestBuffer + 1;
        slots.assign(count, juce::var());
        slotPointers.resize(count);
        for (size_t i = 0; i < count; ++i)
            slotPointers[i] = &slots[i];
        valid.reset(new bool[count]());
        changed.reset(new bool[count]());
        zfindFeedbackBlocks();
        for (auto* block : sequence)
        {
            block->ZaddDataArrivalListener(this);
            block->ZinitializeProcessControl();
        }
        running = true;
    }

    void Zcleanup()
    {
        if (!running)
            return;
        for (auto* block : sequence)
        {
            block->ZcleanupProcessControl();
            block->ZremoveDataArrivalListener(this);
        }
        running = false;
    }

    // One pass; lastReports holds its reports (texts copied at once). True when a block ran.
    bool Zpass()
    {
        lastReports.clear();
        bool ran = false;
        juce::Array<juce::String*> targets;
        juce::StringArray texts;
        auto collect = [&]
        {
            for (int i = 0; i < targets.size(); ++i)
                lastReports.emplace_back(targets[i] != nullptr ? *targets[i] : juce::String(), texts[i]);
            targets.clearQuick();
            texts.clearQuick();
        };
        for (size_t i = 0; i < sequence.size(); ++i)
        {
            auto* block = sequence[i];
            if (feedback[i] == nullptr && !block->ZneedToProcessModule(changed.get()))
                continue;
            block->ZprocessControlModule(slotPointers.data(), valid.get(), changed.get(), 0, targets, texts);
            ran = true;
            collect();
        }
        for (auto* block : feedback)
            if (block != nullptr)
            {
                block->ZpostProcessControlModule(slotPointers.data(), valid.get(), changed.get(), 0, targets, texts);
                collect();
            }
        std::fill(changed.get(), changed.get() + slots.size(), false);
        allReports.insert(allReports.end(), lastReports.begin(), lastReports.end());
        ++passes;
        return ran;
    }

    // Passes while a block still asks to run (timed or pending work), at most `limit`.
    int ZpassUntilIdle(int limit = 100)
    {
        int count = 0;
        while (count < limit && zanyWantsToRun())
        {
            Zpass();
            ++count;
        }
        return count;
    }

    // A value the device reports for a block's parameter.
    void ZdeliverFromNetwork(ZCTLModuleComponent& block, juce::uint8 channel, juce::uint8 aux, juce::uint8 param,
                             const juce::String& text)
    {
        juce::String value(text);
        block.ZupdateModuleParamFromNetwork(channel, aux, param, value);
    }

    // ---- slots ----

    template <typename Kind>
    void Zset(int buffer, const typename Kind::Value& value)
    {
        slots[(size_t) buffer] = Kind::ZtoVar(value);
        valid[(size_t) buffer] = true;
        changed[(size_t) buffer] = true;
    }
    template <typename Kind>
    typename Kind::Value Zget(int buffer) const
    {
        return Kind::Zread(slots[(size_t) buffer]);
    }
    bool ZisValid(int buffer) const { return valid[(size_t) buffer]; }
    bool ZisChanged(int buffer) const { return changed[(size_t) buffer]; }
    const juce::var& Zslot(int buffer) const { return slots[(size_t) buffer]; }

    // ---- data arrival ----

    // Waits until a block asked for a pass since the last call (or the time ran out).
    bool ZwaitForPassRequest(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(requestMutex);
        const bool requested = requestSignal.wait_for(lock, timeout, [this] { return passRequested; });
        passRequested = false;
        return requested;
    }
    int ZpassRequestCount() const { return requestCount.load(); }

    std::vector<Report> lastReports;
    std::vector<Report> allReports;
    int passes = 0;
    int largestBuffer = 1;

private:
    void ZcontrolDataArrived() override
    {
        {
            std::lock_guard<std::mutex> lock(requestMutex);
            passRequested = true;
        }
        ++requestCount;
        requestSignal.notify_all();
    }

    int zfreshBuffer()
    {
        ++largestBuffer;
        return largestBuffer;
    }

    static void zsinkUnconnectedOutputs(ZCTLCompilableComponent& block)
    {
        for (int i = 0; i < block.ZgetNumOutputs(); ++i)
            if (block.outBuf[i] == 0)
                block.outBuf[i] = 1;
    }

    bool zanyWantsToRun()
    {
        for (size_t i = 0; i < sequence.size(); ++i)
            if (feedback[i] == nullptr && sequence[i]->ZneedToProcessModule(changed.get()))
                return true;
        return false;
    }

    // Which blocks of the sequence are feedback blocks, looked up once instead of per pass.
    void zfindFeedbackBlocks()
    {
        feedback.clear();
        for (auto* block : sequence)
            feedback.push_back(dynamic_cast<ZCTLFeedbackModuleComponent*>(block));
    }

    std::vector<std::unique_ptr<ZCTLCompilableComponent>> owned;
    std::vector<ZCTLCompilableComponent*> sequence;
    std::vector<ZCTLFeedbackModuleComponent*> feedback; // per sequence entry; null when not one
    std::vector<juce::var> slots;
    std::vector<juce::var*> slotPointers;
    std::unique_ptr<bool[]> valid;
    std::unique_ptr<bool[]> changed;
    bool running = false;

    std::mutex requestMutex;
    std::condition_variable requestSignal;
    bool passRequested = false;
    std::atomic<int> requestCount{0};
};
