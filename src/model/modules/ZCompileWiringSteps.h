#pragma once
// The members of ZCompileWiring, included by the files that instantiate a kind of schematic.
#include "model/modules/ZCompileWiring.h"

#include "core/ZLogger.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace ZCompileWiringSteps
{
inline bool ZhasNoInOutLinks(const ZIO& point)
{
    return point.inOutSourceLinks.isEmpty() && point.inOutDestLinks.isEmpty();
}

// The modules of one batch of the fetch ahead, and the number of steps from a module to its
// wires: a batch's objects of one kind are asked for a batch after the kind they are reached
// from, so each step's reads find the step before arrived.
constexpr int C_prefetchBatch = 16;
constexpr int C_prefetchSteps = 4;

// The empty statement after the prefetch marks it as an effect: the optimiser drops a loop
// whose body does nothing else, such as one over a module's points.
inline void Zprefetch(const void* address)
{
    if (address == nullptr)
        return;
    __builtin_prefetch(address);
    asm volatile("" : : "r"(address));
}

// Fetches one kind of object of a batch of modules toward the cache: step 0 the modules, 1 their
// lists of points, 2 the points, 3 the wires into the input points (the same wires leave the
// output points) and the output points' lists of wires. The initialisation and the copy walk
// from module to point to wire, each read waiting for the one before; these loops have a whole
// batch's reads of one kind in flight at once. Reads only: the compile does not depend on it.
template <class Module>
void ZprefetchStep(const juce::Array<Module*>& modules, int step, int batch)
{
    const int first = batch * C_prefetchBatch;
    const int end = juce::jmin(modules.size(), first + C_prefetchBatch);
    for (int i = juce::jmax(0, first); i < end; ++i)
    {
        const Module* module = modules.getUnchecked(i);
        if (module == nullptr)
            continue;
        if (step == 0)
        {
            const auto* bytes = reinterpret_cast<const char*>(module);
            for (size_t offset = 0; offset < sizeof(Module); offset += 64)
                Zprefetch(bytes + offset);
            continue;
        }
        if (step == 1)
        {
            Zprefetch(module->inputPoints.begin());
            Zprefetch(module->outputPoints.begin());
            continue;
        }
        for (const auto* points : {&module->inputPoints, &module->outputPoints})
            for (const ZIO* point : *points)
            {
                if (point == nullptr)
                    continue;
                if (step == 2)
                {
                    // Its wires, type and connection, and past the plain point its compile state.
                    Zprefetch(&point->ioType);
                    Zprefetch(&point->connected);
                    Zprefetch(reinterpret_cast<const char*>(point) + sizeof(ZIO));
                }
                else if (const auto* link = ZCompilableLink::ZasCompilable(point->inputLink))
                {
                    Zprefetch(&link->destinationComponent);
                    Zprefetch(&link->released);
                }
                else
                    Zprefetch(point->outputLinks.begin());
            }
    }
}

// Before the modules of a batch are initialised: every step for the batches ahead, so that
// step s has reached the batch C_prefetchSteps - s ahead (the first call also brings in the
// batches it starts from).
template <class Module>
void ZprefetchAhead(const juce::Array<Module*>& modules, int batch)
{
    for (int lead = batch == 0 ? -C_prefetchSteps : 0; lead <= 0; ++lead)
        for (int step = 0; step < C_prefetchSteps; ++step)
            if (const int ahead = batch + lead + C_prefetchSteps - step; ahead >= 0)
                ZprefetchStep(modules, step, ahead);
}

// The node of each copied component: open addressing over a table at most half full, so a
// look-up reads one or two adjacent slots rather than a node of its own.
class ZNodeTable
{
public:
    void Zreserve(size_t count)
    {
        size_t size = 16;
        while (size < count * 2)
            size <<= 1;
        slots.assign(size, {nullptr, -1});
        used = 0;
    }
    // -1 when absent.
    int Zfind(const void* key) const
    {
        for (size_t s = zslotOf(key);; s = (s + 1) & (slots.size() - 1))
            if (slots[s].first == key || slots[s].first == nullptr)
                return slots[s].second;
    }
    // False when the key is there already.
    bool Zinsert(const void* key, int node)
    {
        if ((used + 1) * 2 > slots.size())
            zgrow();
        size_t s = zslotOf(key);
        for (; slots[s].first != nullptr; s = (s + 1) & (slots.size() - 1))
            if (slots[s].first == key)
                return false;
        slots[s] = {key, node};
        ++used;
        return true;
    }

private:
    size_t zslotOf(const void* key) const
    {
        const auto bits = (std::uint64_t) reinterpret_cast<std::uintptr_t>(key);
        return (size_t) ((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots.size() - 1);
    }
    void zgrow()
    {
        ZCompileArray<std::pair<const void*, int>> old;
        old.swap(slots);
        Zreserve(old.size());
        for (const auto& slot : old)
            if (slot.first != nullptr)
                Zinsert(slot.first, slot.second);
    }
    ZCompileArray<std::pair<const void*, int>> slots;
    size_t used = 0;
};

// One field of the compile state, in the copy and in its object.
template <auto CopyField, auto ObjectField>
struct ZStateField
{
    template <bool inCopy>
    static constexpr auto Zon()
    {
        if constexpr (inCopy)
            return CopyField;
        else
            return ObjectField;
    }
};

// The compile state a copy shares with its module, point or wire: copied into the copy when it
// is built and back on write-back. Every field is read before any is written, so the compiler
// need not prove the two sides apart to copy adjacent fields at once.
template <class... Fields>
struct ZStateFields
{
    template <class Copy, class Object>
    static void ZtoCopy(Copy& copy, const Object& object)
    {
        zcopy<false>(object, copy, std::index_sequence_for<Fields...>{});
    }
    template <class Copy, class Object>
    static void ZtoObject(const Copy& copy, Object& object)
    {
        zcopy<true>(copy, object, std::index_sequence_for<Fields...>{});
    }

private:
    template <bool fromCopy, class From, class To, size_t... I>
    static void zcopy(const From& from, To& to, std::index_sequence<I...>)
    {
        const std::tuple values{(from.*(Fields::template Zon<fromCopy>()))...};
        ((to.*(Fields::template Zon<!fromCopy>()) = std::get<I>(values)), ...);
    }
};
} // namespace ZCompileWiringSteps

// ---- the copy ----

template <class Rules>
struct ZCompileWiring<Rules>::ModuleState
    : ZCompileWiringSteps::ZStateFields<
          ZCompileWiringSteps::ZStateField<&Node::level, &ZCompilableComponent::level>,
          ZCompileWiringSteps::ZStateField<&Node::highestInputHop, &ZCompilableComponent::highestInputHop>,
          ZCompileWiringSteps::ZStateField<&Node::levelKnown, &ZCompilableComponent::levelKnown>,
          ZCompileWiringSteps::ZStateField<&Node::compiled, &ZCompilableComponent::compiled>,
          ZCompileWiringSteps::ZStateField<&Node::readyForAssignment, &ZCompilableComponent::readyForAssignment>,
          ZCompileWiringSteps::ZStateField<&Node::buffersReleased, &ZCompilableComponent::buffersReleased>,
          ZCompileWiringSteps::ZStateField<&Node::inputsToRelease, &ZCompilableComponent::inputsToRelease>>
{
};

template <class Rules>
struct ZCompileWiring<Rules>::PointState
    : ZCompileWiringSteps::ZStateFields<
          ZCompileWiringSteps::ZStateField<&Point::hopCount, &ZCompilableIO::hopCount>,
          ZCompileWiringSteps::ZStateField<&Point::ioBufferID, &ZCompilableIO::ioBufferID>,
          ZCompileWiringSteps::ZStateField<&Point::bufferReleased, &ZCompilableIO::bufferReleased>,
          ZCompileWiringSteps::ZStateField<&Point::destinationsCompiled, &ZCompilableIO::destinationsCompiled>,
          ZCompileWiringSteps::ZStateField<&Point::firstPendingLink, &ZCompilableIO::firstPendingLink>>
{
};

template <class Rules>
struct ZCompileWiring<Rules>::WireState
    : ZCompileWiringSteps::ZStateFields<
          ZCompileWiringSteps::ZStateField<&Link::ioBufferID, &ZCompilableLink::ioBufferID>,
          ZCompileWiringSteps::ZStateField<&Link::released, &ZCompilableLink::released>>
{
};

// One build's state besides the copy: each wire's far end, resolved once every module is
// copied; the wire each copied point names as its input (null: none or an output point); the
// node of each copied component.
template <class Rules>
struct ZCompileWiring<Rules>::BuildRun
{
    struct End
    {
        ZComponent* component;
        int index;
    };
    ZCompileArray<End> ends;
    ZCompileArray<const ZComponent*> inputLinkObjects;
    ZCompileWiringSteps::ZNodeTable nodeOf;
};

template <class Rules>
bool ZCompileWiring<Rules>::Zbuild(const juce::Array<Module*>& modules, const std::function<bool(Module&)>& initialise)
{
    nodes.clear();
    points.clear();
    links.clear();
    sequenceNodes.clear();
    // Each wire ends at an input point of its own: no more wires than input points.
    size_t inputCount = 0, pointCount = 0;
    for (auto* module : modules)
        if (module != nullptr)
        {
            inputCount += (size_t) juce::jmax(0, module->inputPoints.size());
            pointCount += (size_t) (module->inputPoints.size() + module->outputPoints.size());
        }
    nodes.reserve((size_t) modules.size());
    points.reserve(pointCount);
    links.reserve(inputCount);
    BuildRun run;
    run.ends.reserve(inputCount);
    run.inputLinkObjects.reserve(pointCount);

    // Each module is copied right after its initialisation, while its points and wires are in
    // the cache; the wires' ends are resolved once every module is copied.
    bool copyable = true;
    for (int first = 0, batch = 0; first < modules.size(); first += ZCompileWiringSteps::C_prefetchBatch, ++batch)
    {
        const int end = juce::jmin(modules.size(), first + ZCompileWiringSteps::C_prefetchBatch);
        ZCompileWiringSteps::ZprefetchAhead(modules, batch);
        for (int i = first; i < end; ++i)
        {
            auto* module = modules.getUnchecked(i);
            const bool initialised = module != nullptr && initialise(*module);
            copyable = copyable && initialised && zcopyNode(run, *module, module);
        }
    }
    if (!copyable)
        return zrefuseBuild();
    moduleNodes = nodes.size();

    run.nodeOf.Zreserve(nodes.size() + nodes.size() / 4);
    for (size_t n = 0; n < nodes.size(); ++n)
        if (!run.nodeOf.Zinsert(nodes[n].object, (int) n))
            return zrefuseBuild();
    if (!zresolveWires(run))
        return zrefuseBuild();
    return true;
}

template <class Rules>
bool ZCompileWiring<Rules>::zrefuseBuild()
{
    moduleNodes = 0;
    nodes.clear();
    points.clear();
    links.clear();
    return false;
}

// A point that is no compilable point (a card's physical point) is copied for its wires
// alone: the walks pass it by, as they pass by such a point of the objects.
template <class Rules>
void ZCompileWiring<Rules>::zcopyPoint(Point& to, ZIO& from)
{
    to.type = from.ioType;
    to.connected = from.connected;
    auto* compilable = ZCompilableIO::ZasCompilable(&from);
    if (compilable == nullptr)
        return;
    to.object = compilable;
    PointState::ZtoCopy(to, *compilable);
}

// A module of the compile, or (module null) a component its wires reach that the compile does
// not initialise, such as a card: its state is copied as it is.
template <class Rules>
bool ZCompileWiring<Rules>::zcopyNode(BuildRun& run, ZCompilableComponent& object, Module* module)
{
    if (object.numInputPoints < 0 || object.numOutputPoints < 0 || object.inputPoints.size() != object.numInputPoints ||
        object.outputPoints.size() != object.numOutputPoints)
        return false;
    Node node;
    node.object = &object;
    node.module = module;
    node.external = module == nullptr;
    node.firstInput = (int) points.size();
    node.numInputs = object.numInputPoints;
    node.firstOutput = node.firstInput + node.numInputs;
    node.numOutputs = object.numOutputPoints;
    node.feedbackRules = Rules::ZwalksAsFeedback(object);
    if (node.external && node.feedbackRules)
        return false;
    node.source = object.ZisSource();
    node.output = object.ZisOutput();
    node.feedback = object.ZisFeedback();
    ModuleState::ZtoCopy(node, object);
    const int self = (int) nodes.size();
    nodes.push_back(node);
    return zcopyInputPoints(run, object) && zcopyOutputPoints(run, object, self);
}

template <class Rules>
bool ZCompileWiring<Rules>::zcopyInputPoints(BuildRun& run, ZCompilableComponent& object)
{
    for (auto* point : object.inputPoints)
    {
        if (point == nullptr || !point->ZisInput() || !point->outputLinks.isEmpty() ||
            !ZCompileWiringSteps::ZhasNoInOutLinks(*point))
            return false;
        points.emplace_back();
        zcopyPoint(points.back(), *point);
        run.inputLinkObjects.push_back(point->inputLink);
    }
    return true;
}

// The output points with their wires, each wire's far end kept for later.
template <class Rules>
bool ZCompileWiring<Rules>::zcopyOutputPoints(BuildRun& run, ZCompilableComponent& object, int self)
{
    for (auto* point : object.outputPoints)
    {
        if (point == nullptr || !point->ZisOutput() || point->inputLink != nullptr ||
            !ZCompileWiringSteps::ZhasNoInOutLinks(*point))
            return false;
        points.emplace_back();
        zcopyPoint(points.back(), *point);
        run.inputLinkObjects.push_back(nullptr);
        points.back().firstLink = (int) links.size();
        for (auto* wire : point->outputLinks)
        {
            auto* link = ZCompilableLink::ZasCompilable(wire);
            if (link == nullptr || link->sourceComponent != &object)
                return false;
            Link copy;
            copy.object = link;
            copy.source = self;
            copy.destinationID = link->destinationComponentID;
            WireState::ZtoCopy(copy, *link);
            // A later module's initialisation may still reset a wire its source point's did not.
            copy.stateLater = points.back().object == nullptr;
            links.push_back(copy);
            run.ends.push_back({link->destinationComponent, link->destinationIndex});
        }
        points.back().numLinks = (int) links.size() - points.back().firstLink;
    }
    return true;
}

// A component outside the compile's modules that a wire reaches joins the copy as it is.
template <class Rules>
int ZCompileWiring<Rules>::znodeFor(BuildRun& run, ZComponent* component)
{
    if (const int found = run.nodeOf.Zfind(component); found >= 0)
        return found;
    auto* external = ZCompilableComponent::ZasCompilable(component);
    if (external == nullptr || !zcopyNode(run, *external, nullptr))
        return -1;
    run.nodeOf.Zinsert(external, (int) nodes.size() - 1);
    return (int) nodes.size() - 1;
}

// Wire l ends at a connected input point of the copy that names it, one wire a point.
template <class Rules>
bool ZCompileWiring<Rules>::zconnectWire(BuildRun& run, size_t l)
{
    const int destination = znodeFor(run, run.ends[l].component);
    if (destination < 0 || run.ends[l].index < 0 || run.ends[l].index >= nodes[(size_t) destination].numInputs)
        return false;
    Link& link = links[l];
    if (link.stateLater)
        WireState::ZtoCopy(link, *link.object);
    link.destination = destination;
    link.destinationPoint = nodes[(size_t) destination].firstInput + run.ends[l].index;
    Point& end = points[(size_t) link.destinationPoint];
    if (end.inputLink != -1 || (end.object != nullptr && !end.connected) ||
        run.inputLinkObjects[(size_t) link.destinationPoint] != link.object)
        return false;
    end.inputLink = (int) l;
    return true;
}

// Every wire ends at a connected input point of the copy that names it; a wire that ends in the
// copy starts in it, its source copied when it is not yet.
template <class Rules>
bool ZCompileWiring<Rules>::zresolveWires(BuildRun& run)
{
    size_t l = 0, p = 0;
    while (l < links.size() || p < points.size())
    {
        for (; l < links.size(); ++l)
            if (!zconnectWire(run, l))
                return false;
        for (; p < points.size() && l == links.size(); ++p)
        {
            if (run.inputLinkObjects[p] == nullptr || points[p].inputLink != -1)
                continue;
            // The wire's source is not in the copy yet: copying it brings the wire.
            auto* link = ZCompilableLink::ZasCompilable(const_cast<ZComponent*>(run.inputLinkObjects[p]));
            if (link == nullptr || run.nodeOf.Zfind(link->sourceComponent) >= 0 ||
                znodeFor(run, link->sourceComponent) < 0)
                return false;
            break;
        }
    }
    return true;
}

template <class Rules>
void ZCompileWiring<Rules>::ZwriteBack() const
{
    for (const auto& node : nodes)
    {
        ModuleState::ZtoObject(node, *node.object);
        const int pointsEnd = node.firstOutput + node.numOutputs;
        for (int p = node.firstInput; p < pointsEnd; ++p)
        {
            const Point& point = points[(size_t) p];
            if (point.object == nullptr)
                continue;
            PointState::ZtoObject(point, *point.object);
            const int linksEnd = point.firstLink + point.numLinks;
            for (int l = point.firstLink; l < linksEnd; ++l)
                WireState::ZtoObject(links[(size_t) l], *links[(size_t) l].object);
        }
    }
}

// ---- levels ----

template <class Rules>
bool ZCompileWiring<Rules>::zfindLevel(Node& node)
{
    bool found = true;
    if (node.source)
    {
        node.levelKnown = true;
        node.highestInputHop = 0;
        node.level = 1;
    }
    else if (node.levelKnown)
        node.level = node.highestInputHop + 1;
    else
    {
        node.highestInputHop = 0;
        node.levelKnown = true;
        for (int p = node.firstInput; p < node.firstInput + node.numInputs && found; ++p)
        {
            const Point& point = points[(size_t) p];
            if (point.object == nullptr || !point.connected)
                continue;
            if (point.hopCount < 0)
            {
                node.levelKnown = false;
                found = false;
            }
            else
                node.highestInputHop = juce::jmax(node.highestInputHop, point.hopCount);
        }
        if (found)
            node.level = node.highestInputHop + 1;
    }
    if (found && node.feedbackRules)
        node.level = 1;
    return found;
}

template <class Rules>
void ZCompileWiring<Rules>::zsetOutputHopCount(Point& point, int hop)
{
    point.hopCount = hop;
    for (int l = point.firstLink; l < point.firstLink + point.numLinks; ++l)
    {
        Point& end = points[(size_t) links[(size_t) l].destinationPoint];
        if (end.object != nullptr)
            end.hopCount = hop;
        else
            ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZsetComponentInputHopCount: Invalid Input point or non "
                                      "connected input point!");
    }
}

template <class Rules>
bool ZCompileWiring<Rules>::zlevelNode(int index)
{
    Node& node = nodes[(size_t) index];
    if (!zfindLevel(node))
        return false;
    for (int p = node.firstOutput; p < node.firstOutput + node.numOutputs; ++p)
        if (points[(size_t) p].object != nullptr && points[(size_t) p].connected)
            zsetOutputHopCount(points[(size_t) p], node.level);
    node.compiled = true;
    return true;
}

template <class Rules>
bool ZCompileWiring<Rules>::zcompileFrom(int root)
{
    if (nodes[(size_t) root].compiled)
        return true;
    if (!zlevelNode(root))
        return false;

    bool complete = true;
    std::vector<int>& pending = levelPending;
    std::vector<unsigned short>& visited = levelVisited;
    pending.assign(1, root);
    visited.clear();
    // A few destinations are looked up in the list; past C_fewDestinations, in the bitmap.
    auto wasSeen = [this, &visited](unsigned short id)
    {
        if (visited.size() <= C_fewDestinations)
            return std::find(visited.begin(), visited.end(), id) != visited.end();
        return (seen[id >> 6] >> (id & 63) & 1u) != 0;
    };
    auto markSeen = [this, &visited](unsigned short id)
    {
        visited.push_back(id);
        if (visited.size() <= C_fewDestinations)
            return;
        if (seen.empty())
            seen.assign((1u << 16) / 64, 0);
        if (visited.size() == C_fewDestinations + 1)
            for (unsigned short earlier : visited)
                seen[earlier >> 6] |= (juce::uint64) 1 << (earlier & 63);
        else
            seen[id >> 6] |= (juce::uint64) 1 << (id & 63);
    };
    auto forgetSeen = [this, &visited]
    {
        if (visited.size() > C_fewDestinations)
            for (unsigned short id : visited)
                seen[id >> 6] = 0;
        visited.clear();
    };
    while (!pending.empty())
    {
        const int index = pending.back();
        pending.pop_back();
        forgetSeen();
        const Node& node = nodes[(size_t) index];
        for (int p = node.firstOutput; p < node.firstOutput + node.numOutputs; ++p)
        {
            Point& point = points[(size_t) p];
            if (point.object == nullptr || !point.connected || point.destinationsCompiled)
                continue;
            point.destinationsCompiled = true;
            for (int l = point.firstLink; l < point.firstLink + point.numLinks; ++l)
            {
                const Link& link = links[(size_t) l];
                if (wasSeen(link.destinationID))
                    continue;
                markSeen(link.destinationID);
                if (nodes[(size_t) link.destination].compiled)
                    continue;
                if (zlevelNode(link.destination))
                {
                    pending.push_back(link.destination);
                    continue;
                }
                point.destinationsCompiled = false;
                complete = false;
            }
        }
    }
    forgetSeen();
    return complete;
}

template <class Rules>
void ZCompileWiring<Rules>::Zlevel(int moduleCount)
{
    for (size_t n = 0; n < moduleNodes; ++n)
    {
        const Node& node = nodes[n];
        bool root = node.source;
        if (!root)
        {
            root = true;
            for (int p = node.firstInput; p < node.firstInput + node.numInputs && root; ++p)
                root = !points[(size_t) p].connected ||
                       (!Rules::plainInputsConnect && points[(size_t) p].object == nullptr);
        }
        if (root)
            zcompileFrom((int) n);
    }
    for (size_t n = 0; n < moduleNodes; ++n)
        if (Rules::ZtakesLastLevel(nodes[n].output, nodes[n].feedback))
            nodes[n].level = moduleCount;
}

// ---- sequence and buffers ----

template <class Rules>
int ZCompileWiring<Rules>::Zsequence(int moduleCount, juce::Array<Module*>& sequence, juce::uint16& audioNext,
                                     juce::uint16& logicNext)
{
    int sequenced = 0;
    if (moduleCount == 0 || moduleNodes == 0)
        return sequenced;
    // The nodes of each level in node order, bucketed in one flat array: levelEnds[l] ends level
    // l's entries once they are placed.
    auto forEachEntry = [this, moduleCount](auto visit)
    {
        for (size_t n = 0; n < moduleNodes; ++n)
        {
            const Node& node = nodes[n];
            if (Rules::feedbackHalves && node.feedback && node.level != 1)
                visit(1, (int) n);
            if (node.level >= 1 && node.level <= moduleCount)
                visit(node.level, (int) n);
        }
    };
    std::vector<int> levelEnds((size_t) moduleCount + 2, 0);
    int entries = 0;
    forEachEntry(
        [&levelEnds, &entries](int level, int)
        {
            ++levelEnds[(size_t) level + 1];
            ++entries;
        });
    for (size_t level = 1; level < levelEnds.size(); ++level)
        levelEnds[level] += levelEnds[level - 1];
    std::vector<int> byLevel((size_t) entries);
    forEachEntry([&levelEnds, &byLevel](int level, int n) { byLevel[(size_t) levelEnds[(size_t) level]++] = n; });

    sequence.ensureStorageAllocated(moduleCount);
    sequenceNodes.reserve((size_t) moduleCount);
    for (int level = 1; level <= moduleCount; ++level)
    {
        for (int e = levelEnds[(size_t) level - 1]; e < levelEnds[(size_t) level]; ++e)
            zfillInSequence(byLevel[(size_t) e], level, sequence, sequenced, audioNext, logicNext);
        if (sequenced == moduleCount)
            break;
    }
    return sequenced;
}

template <class Rules>
void ZCompileWiring<Rules>::zfillInSequence(int index, int level, juce::Array<Module*>& sequence, int& sequenced,
                                            juce::uint16& audio, juce::uint16& logic)
{
    Node& node = nodes[(size_t) index];
    const bool outputHalf = node.feedbackRules && level == 1;
    if (!outputHalf && node.level != level)
        return;
    ++sequenced;
    node.readyForAssignment = true;
    sequence.add(node.module);
    sequenceNodes.push_back(index);
    if (node.feedbackRules)
        zassignFeedback(index, outputHalf ? 1 : level, audio, logic);
    else
        zassign(index, level, audio, logic);
}

template <class Rules>
void ZCompileWiring<Rules>::zassignPoint(int index, juce::uint16 buffer)
{
    Point& point = points[(size_t) index];
    point.ioBufferID = buffer;
    point.bufferReleased = false;
    point.firstPendingLink = 0;
    for (int l = point.firstLink; l < point.firstLink + point.numLinks; ++l)
    {
        Link& link = links[(size_t) l];
        link.ioBufferID = buffer;
        Point& end = points[(size_t) link.destinationPoint];
        if (end.object != nullptr)
        {
            end.ioBufferID = buffer;
            end.bufferReleased = false;
            end.firstPendingLink = 0;
        }
        else
            ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZsetComponentInputIOBuffer: Invalid Input point or non "
                                      "connected input point!");
        link.released = false;
        nodes[(size_t) link.destination].inputsToRelease = true;
    }
}

template <class Rules>
void ZCompileWiring<Rules>::zassign(int index, int level, juce::uint16& audio, juce::uint16& logic)
{
    Node& node = nodes[(size_t) index];
    if (level != node.level)
        return;
    if (!node.readyForAssignment)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableComponent::ZassignIOBuffer: Module not ready for assignment");
        return;
    }
    auto* module = node.module;
    for (int p = node.firstInput; p < node.firstInput + node.numInputs; ++p)
        if (points[(size_t) p].object != nullptr && !points[(size_t) p].connected)
            zassignPoint(p, module->ZgetEmptyInputIOBuffer((ZorvanIOType) points[(size_t) p].type, audio, logic));
    for (int p = node.firstOutput; p < node.firstOutput + node.numOutputs; ++p)
    {
        if (points[(size_t) p].object == nullptr)
            continue;
        const auto type = (ZorvanIOType) points[(size_t) p].type;
        const juce::uint16 buffer = points[(size_t) p].connected ? module->ZgetNextIOBuffer(type, audio, logic)
                                                                 : module->ZgetEmptyOutputIOBuffer(type, audio, logic);
        zassignPoint(p, buffer);
        nodes[(size_t) index].buffersReleased = false;
    }
    nodes[(size_t) index].inputsToRelease = true;
    if constexpr (Rules::releases)
        zreleaseFrom(index);
}

template <class Rules>
void ZCompileWiring<Rules>::zassignFeedback(int index, int level, juce::uint16& audio, juce::uint16& logic)
{
    Node& node = nodes[(size_t) index];
    if (level != 1 && level != node.level)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPFeedbackModuleComponent::ZassignIOBuffer: coding logic issue. Calling assign "
                                  "IO buffer at wrong hop count!");
        return;
    }
    if (!node.readyForAssignment)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPFeedbackModuleComponent::ZassignIOBuffer: Module not ready for assignment");
        return;
    }
    auto* module = node.module;
    if (level == 1)
    {
        for (int p = node.firstOutput; p < node.firstOutput + node.numOutputs; ++p)
        {
            if (points[(size_t) p].object == nullptr)
                continue;
            const auto type = (ZorvanIOType) points[(size_t) p].type;
            zassignPoint(p, points[(size_t) p].connected ? module->ZgetNextIOBuffer(type, audio, logic)
                                                         : module->ZgetEmptyOutputIOBuffer(type, audio, logic));
            nodes[(size_t) index].buffersReleased = false;
        }
        return;
    }
    for (int p = node.firstInput; p < node.firstInput + node.numInputs; ++p)
        if (points[(size_t) p].object != nullptr && !points[(size_t) p].connected)
            zassignPoint(p, module->ZgetEmptyInputIOBuffer((ZorvanIOType) points[(size_t) p].type, audio, logic));
}

template <class Rules>
bool ZCompileWiring<Rules>::zallOutputLinksReleased(Point& point)
{
    for (; point.firstPendingLink < point.numLinks; ++point.firstPendingLink)
        if (!links[(size_t) (point.firstLink + point.firstPendingLink)].released)
            return false;
    return true;
}

template <class Rules>
void ZCompileWiring<Rules>::zreleaseStep(int index, std::vector<int>& upstream)
{
    Node& node = nodes[(size_t) index];
    if (node.feedbackRules || node.buffersReleased)
        return;
    node.buffersReleased = true;
    for (int p = node.firstOutput; p < node.firstOutput + node.numOutputs; ++p)
    {
        Point& point = points[(size_t) p];
        if (point.object == nullptr || !point.connected || point.bufferReleased)
            continue;
        if (!zallOutputLinksReleased(point))
        {
            node.buffersReleased = false;
            continue;
        }
        if (node.module != nullptr) // a direct call: the module's object is not read
            node.module->ZreleaseIOBuffer((ZorvanIOType) point.type, point.ioBufferID);
        else
            node.object->ZreleaseIOBuffer((ZorvanIOType) point.type, point.ioBufferID);
        point.bufferReleased = true;
    }
    if (!node.inputsToRelease)
        return;
    for (int p = node.firstInput; p < node.firstInput + node.numInputs; ++p)
    {
        Point& point = points[(size_t) p];
        if (point.object == nullptr || !point.connected)
            continue;
        point.bufferReleased = true;
        if (point.inputLink >= 0 && !links[(size_t) point.inputLink].released)
        {
            Link& link = links[(size_t) point.inputLink];
            link.released = true;
            upstream.push_back(link.source);
        }
    }
    node.inputsToRelease = false;
}

template <class Rules>
void ZCompileWiring<Rules>::zreleaseFrom(int index)
{
    std::vector<int>& pending = releasePending;
    std::vector<int>& upstream = releaseUpstream;
    pending.assign(1, index);
    while (!pending.empty())
    {
        const int next = pending.back();
        pending.pop_back();
        upstream.clear();
        zreleaseStep(next, upstream);
        pending.insert(pending.end(), upstream.rbegin(), upstream.rend());
    }
}
