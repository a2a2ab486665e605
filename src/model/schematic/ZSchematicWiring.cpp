#include "model/schematic/ZSchematicWiring.h"

#include "core/ZLogger.h"
#include "model/modules/ZCompilableIO.h"
#include "model/modules/ZCompilableLink.h"
#include "model/modules/ZDSPFeedbackModuleComponent.h"

#include <unordered_map>

namespace
{
bool isLogicType(int type)
{
    return type == Z_IO_LOCAL_LOGIC || type == Z_IO_LOCAL_CONTROL;
}

void remap(std::map<juce::uint16, juce::uint16>& map, juce::uint16& next, juce::uint16 buffer)
{
    if (map.find(buffer) != map.end())
        return;
    map[buffer] = next;
    ++next;
}

// Enters a point's buffer in the table of its kind.
void remapPoint(int type, juce::uint16 buffer, std::map<juce::uint16, juce::uint16>& audioRemap,
                juce::uint16& nextAudio, std::map<juce::uint16, juce::uint16>& logicRemap, juce::uint16& nextLogic)
{
    if (type == Z_IO_LOCAL_AUDIO)
        remap(audioRemap, nextAudio, buffer);
    else if (isLogicType(type))
        remap(logicRemap, nextLogic, buffer);
    else
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPCompilableComponent::ZreMapInterCoreIOBuffers: Invalid point type!");
}

bool hasNoInOutLinks(const ZIO& point)
{
    return point.inOutSourceLinks.isEmpty() && point.inOutDestLinks.isEmpty();
}
} // namespace

// ---- the copy ----

// One build's state besides the copy: each wire's far end, resolved once every module is
// copied; the wire each copied point names as its input (null: none or an output point); the
// node of each copied component.
struct ZSchematicWiring::BuildRun
{
    struct End
    {
        ZComponent* component;
        int index;
    };
    std::vector<End> ends;
    std::vector<const ZComponent*> inputLinkObjects;
    std::unordered_map<const ZComponent*, int> nodeOf;
};

bool ZSchematicWiring::Zbuild(const juce::Array<ZDSPCompilableComponent*>& modules,
                              const std::function<bool(ZDSPCompilableComponent&)>& initialise)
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
    for (auto* module : modules)
    {
        const bool initialised = module != nullptr && initialise(*module);
        copyable = copyable && initialised && zcopyNode(run, *module, module);
    }
    if (!copyable)
        return zrefuseBuild();
    moduleNodes = nodes.size();

    run.nodeOf.reserve(nodes.size() * 2);
    for (size_t n = 0; n < nodes.size(); ++n)
        if (!run.nodeOf.emplace(nodes[n].object, (int) n).second)
            return zrefuseBuild();
    if (!zresolveWires(run))
        return zrefuseBuild();
    seen.assign((1u << 16) / 64, 0);
    return true;
}

bool ZSchematicWiring::zrefuseBuild()
{
    moduleNodes = 0;
    nodes.clear();
    points.clear();
    links.clear();
    return false;
}

// A point that is no compilable point (a card's physical point) is copied for its wires
// alone: the walks pass it by, as they pass by such a point of the objects.
void ZSchematicWiring::zcopyPoint(Point& to, ZIO& from)
{
    to.type = from.ioType;
    to.connected = from.connected;
    auto* compilable = ZCompilableIO::ZasCompilable(&from);
    if (compilable == nullptr)
        return;
    to.object = compilable;
    to.hopCount = compilable->hopCount;
    to.ioBufferID = compilable->ioBufferID;
    to.bufferReleased = compilable->bufferReleased;
    to.destinationsCompiled = compilable->destinationsCompiled;
    to.firstPendingLink = compilable->firstPendingLink;
}

// A module of the compile, or (module null) a component its wires reach that the compile does
// not initialise, such as a card: its state is copied as it is.
bool ZSchematicWiring::zcopyNode(BuildRun& run, ZCompilableComponent& object, ZDSPCompilableComponent* module)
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
    node.feedbackRules = dynamic_cast<ZDSPFeedbackModuleComponent*>(&object) != nullptr;
    if (node.external && node.feedbackRules)
        return false;
    node.source = object.ZisSource();
    node.output = object.ZisOutput();
    node.feedback = object.ZisFeedback();
    node.level = object.level;
    node.highestInputHop = object.highestInputHop;
    node.levelKnown = object.levelKnown;
    node.compiled = object.compiled;
    node.readyForAssignment = object.readyForAssignment;
    node.buffersReleased = object.buffersReleased;
    node.inputsToRelease = object.inputsToRelease;
    const int self = (int) nodes.size();
    nodes.push_back(node);
    return zcopyInputPoints(run, object) && zcopyOutputPoints(run, object, self);
}

bool ZSchematicWiring::zcopyInputPoints(BuildRun& run, ZCompilableComponent& object)
{
    for (auto* point : object.inputPoints)
    {
        if (point == nullptr || !point->ZisInput() || !point->outputLinks.isEmpty() || !hasNoInOutLinks(*point))
            return false;
        points.emplace_back();
        zcopyPoint(points.back(), *point);
        run.inputLinkObjects.push_back(point->inputLink);
    }
    return true;
}

// The output points with their wires, each wire's far end kept for later.
bool ZSchematicWiring::zcopyOutputPoints(BuildRun& run, ZCompilableComponent& object, int self)
{
    for (auto* point : object.outputPoints)
    {
        if (point == nullptr || !point->ZisOutput() || point->inputLink != nullptr || !hasNoInOutLinks(*point))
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
            copy.ioBufferID = link->ioBufferID;
            copy.released = link->released;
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
int ZSchematicWiring::znodeFor(BuildRun& run, ZComponent* component)
{
    if (const auto found = run.nodeOf.find(component); found != run.nodeOf.end())
        return found->second;
    auto* external = ZCompilableComponent::ZasCompilable(component);
    if (external == nullptr || !zcopyNode(run, *external, nullptr))
        return -1;
    run.nodeOf.emplace(external, (int) nodes.size() - 1);
    return (int) nodes.size() - 1;
}

// Wire l ends at a connected input point of the copy that names it, one wire a point.
bool ZSchematicWiring::zconnectWire(BuildRun& run, size_t l)
{
    const int destination = znodeFor(run, run.ends[l].component);
    if (destination < 0 || run.ends[l].index < 0 || run.ends[l].index >= nodes[(size_t) destination].numInputs)
        return false;
    Link& link = links[l];
    if (link.stateLater)
    {
        link.ioBufferID = link.object->ioBufferID;
        link.released = link.object->released;
    }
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
bool ZSchematicWiring::zresolveWires(BuildRun& run)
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
            if (link == nullptr || run.nodeOf.count(link->sourceComponent) != 0 ||
                znodeFor(run, link->sourceComponent) < 0)
                return false;
            break;
        }
    }
    return true;
}

void ZSchematicWiring::ZwriteBack() const
{
    for (const auto& node : nodes)
    {
        auto* object = node.object;
        object->level = node.level;
        object->highestInputHop = node.highestInputHop;
        object->levelKnown = node.levelKnown;
        object->compiled = node.compiled;
        object->readyForAssignment = node.readyForAssignment;
        object->buffersReleased = node.buffersReleased;
        object->inputsToRelease = node.inputsToRelease;
        for (int p = node.firstInput; p < node.firstOutput + node.numOutputs; ++p)
        {
            const Point& point = points[(size_t) p];
            auto* io = point.object;
            if (io == nullptr)
                continue;
            io->hopCount = point.hopCount;
            io->ioBufferID = point.ioBufferID;
            io->bufferReleased = point.bufferReleased;
            io->destinationsCompiled = point.destinationsCompiled;
            io->firstPendingLink = point.firstPendingLink;
            for (int l = point.firstLink; l < point.firstLink + point.numLinks; ++l)
            {
                links[(size_t) l].object->ioBufferID = links[(size_t) l].ioBufferID;
                links[(size_t) l].object->released = links[(size_t) l].released;
            }
        }
    }
}

// ---- levels ----

bool ZSchematicWiring::zfindLevel(Node& node)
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

void ZSchematicWiring::zsetOutputHopCount(Point& point, int hop)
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

bool ZSchematicWiring::zlevelNode(int index)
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

bool ZSchematicWiring::zcompileFrom(int root)
{
    if (nodes[(size_t) root].compiled)
        return true;
    if (!zlevelNode(root))
        return false;

    bool complete = true;
    std::vector<int> pending{root};
    std::vector<unsigned short> visited;
    auto wasSeen = [this](unsigned short id) { return (seen[id >> 6] >> (id & 63) & 1u) != 0; };
    while (!pending.empty())
    {
        const int index = pending.back();
        pending.pop_back();
        for (unsigned short id : visited)
            seen[id >> 6] = 0;
        visited.clear();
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
                visited.push_back(link.destinationID);
                seen[link.destinationID >> 6] |= (juce::uint64) 1 << (link.destinationID & 63);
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
    for (unsigned short id : visited)
        seen[id >> 6] = 0;
    return complete;
}

void ZSchematicWiring::Zlevel(int moduleCount)
{
    for (size_t n = 0; n < moduleNodes; ++n)
    {
        const Node& node = nodes[n];
        bool root = node.source;
        if (!root)
        {
            root = true;
            for (int p = node.firstInput; p < node.firstInput + node.numInputs && root; ++p)
                root = !points[(size_t) p].connected;
        }
        if (root)
            zcompileFrom((int) n);
    }
    for (size_t n = 0; n < moduleNodes; ++n)
        if (nodes[n].feedback || nodes[n].output)
            nodes[n].level = moduleCount;
}

// ---- sequence and buffers ----

int ZSchematicWiring::Zsequence(int moduleCount, juce::Array<ZDSPCompilableComponent*>& sequence,
                                juce::uint16& audioNext, juce::uint16& logicNext)
{
    int sequenced = 0;
    if (moduleCount == 0 || moduleNodes == 0)
        return sequenced;
    std::vector<std::vector<int>> levels((size_t) moduleCount + 1);
    for (size_t n = 0; n < moduleNodes; ++n)
    {
        const Node& node = nodes[n];
        if (node.feedback && node.level != 1)
            levels[1].push_back((int) n);
        if (node.level >= 1 && node.level <= moduleCount)
            levels[(size_t) node.level].push_back((int) n);
    }
    sequence.ensureStorageAllocated(moduleCount);
    sequenceNodes.reserve((size_t) moduleCount);
    for (int level = 1; level <= moduleCount; ++level)
    {
        for (int n : levels[(size_t) level])
            zfillInSequence(n, level, sequence, sequenced, audioNext, logicNext);
        if (sequenced == moduleCount)
            break;
    }
    return sequenced;
}

void ZSchematicWiring::zfillInSequence(int index, int level, juce::Array<ZDSPCompilableComponent*>& sequence,
                                       int& sequenced, juce::uint16& audio, juce::uint16& logic)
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

void ZSchematicWiring::zassignPoint(int index, juce::uint16 buffer)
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

void ZSchematicWiring::zassign(int index, int level, juce::uint16& audio, juce::uint16& logic)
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
    zreleaseFrom(index);
}

void ZSchematicWiring::zassignFeedback(int index, int level, juce::uint16& audio, juce::uint16& logic)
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

bool ZSchematicWiring::zallOutputLinksReleased(Point& point)
{
    for (; point.firstPendingLink < point.numLinks; ++point.firstPendingLink)
        if (!links[(size_t) (point.firstLink + point.firstPendingLink)].released)
            return false;
    return true;
}

void ZSchematicWiring::zreleaseStep(int index, std::vector<int>& upstream)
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

void ZSchematicWiring::zreleaseFrom(int index)
{
    std::vector<int> pending{index};
    std::vector<int> upstream;
    while (!pending.empty())
    {
        const int next = pending.back();
        pending.pop_back();
        upstream.clear();
        zreleaseStep(next, upstream);
        pending.insert(pending.end(), upstream.rbegin(), upstream.rend());
    }
}

// ---- inter-core renumbering ----

void ZSchematicWiring::ZremapInterCore(std::map<juce::uint16, juce::uint16>& audioRemap, juce::uint16& audioCounter,
                                       std::map<juce::uint16, juce::uint16>& logicRemap, juce::uint16& logicCounter,
                                       juce::uint16& audioLast, juce::uint16& logicLast)
{
    for (auto& node : nodes)
        node.core = node.object->ZgetCoreNumber();
    for (int index : sequenceNodes)
    {
        const Node& node = nodes[(size_t) index];
        for (int p = node.firstOutput; p < node.firstOutput + node.numOutputs; ++p)
        {
            const Point& point = points[(size_t) p];
            if (point.object == nullptr || !point.connected)
                continue;
            if (node.feedbackRules)
            {
                if (audioRemap.find(point.ioBufferID) == audioRemap.end())
                {
                    audioRemap[point.ioBufferID] = audioCounter;
                    ++audioCounter;
                }
                continue;
            }
            bool crosses = false;
            for (int l = point.firstLink; l < point.firstLink + point.numLinks && !crosses; ++l)
                crosses = nodes[(size_t) links[(size_t) l].destination].core != node.core;
            if (crosses)
                remapPoint(point.type, point.ioBufferID, audioRemap, audioCounter, logicRemap, logicCounter);
        }
    }
    audioLast = (juce::uint16)(audioCounter - 1);
    logicLast = (juce::uint16)(logicCounter - 1);
    for (int index : sequenceNodes)
    {
        const Node& node = nodes[(size_t) index];
        if (node.feedbackRules)
            continue;
        for (int p = node.firstOutput; p < node.firstOutput + node.numOutputs; ++p)
            if (points[(size_t) p].object != nullptr && points[(size_t) p].connected)
                remapPoint(points[(size_t) p].type, points[(size_t) p].ioBufferID, audioRemap, audioCounter, logicRemap,
                           logicCounter);
    }
}
