#pragma once
// A compact copy of a schematic's wiring for one pre-compile: flat arrays of the modules, their
// points and the wires between them, with the compile state of each. The levelling, sequencing
// and buffer assignment (and, where the modules give buffers back, the release cascade) walk these
// arrays instead of the modules, points and wires, which a large design spreads over far more
// memory than the caches hold; the state is written back to the objects once. It follows the
// rules of the base modules; the components outside the compile's modules that wires reach are
// copied as they are. A design holding a point, wire or module the copy does not model is not
// copied (the compile then walks the objects).
//
// Rules, per kind of schematic:
//   using Module;                         the compile's modules (their buffer calls are final)
//   static constexpr bool releases;       buffers are given back after each assignment
//   static constexpr bool feedbackHalves; a feedback module runs twice: output half at level 1
//   static constexpr bool plainInputsConnect; a connected plain (non-compilable) input keeps a
//                                         module off the roots of the levelling
//   static bool ZwalksAsFeedback(ZCompilableComponent&);   the feedback module's walk rules
//   static bool ZtakesLastLevel(bool output, bool feedback); set to the last level after levelling
// The members are defined in ZCompileWiringSteps.h, included where a kind is instantiated.
#include "model/modules/ZCompilableComponent.h"
#include "model/modules/ZLargePageAllocator.h"

#include <functional>
#include <vector>

class ZCompilableIO;
class ZCompilableLink;

template <class Rules>
class ZCompileWiring
{
public:
    using Module = typename Rules::Module;

    // Initialises every module for the compile (initialise answers whether it could) and copies
    // the wiring. False, with nothing copied, when an initialisation failed or the design holds a
    // point, wire or module the copy does not model; every module is initialised either way.
    bool Zbuild(const juce::Array<Module*>& modules, const std::function<bool(Module&)>& initialise);

    // Levels from every source and every module without a connected input, then the modules the
    // rules put last at moduleCount.
    void Zlevel(int moduleCount);
    // The sequence and buffers, level by level; the number of sequence entries made.
    int Zsequence(int moduleCount, juce::Array<Module*>& sequence, juce::uint16& audioNext, juce::uint16& logicNext);
    // Writes the compile state back to the modules, points and wires.
    void ZwriteBack() const;

protected:
    struct Node
    {
        ZCompilableComponent* object = nullptr;
        Module* module = nullptr; // null: outside the compile's modules
        bool external = false;
        int firstInput = 0, numInputs = 0, firstOutput = 0, numOutputs = 0;
        bool feedbackRules = false; // walks as a feedback module
        bool source = false, output = false, feedback = false;
        int core = 0;
        // Compile state, as in the module.
        int level = -1;
        int highestInputHop = 0;
        bool levelKnown = false, compiled = false, readyForAssignment = false, buffersReleased = false,
             inputsToRelease = true;
    };
    struct Point
    {
        ZCompilableIO* object = nullptr;
        int firstLink = 0, numLinks = 0; // output points: their wires
        int inputLink = -1;              // input points: the wire that ends here
        int type = 0;
        bool connected = false;
        // Compile state, as in the point.
        int hopCount = -1;
        juce::uint16 ioBufferID = 0xFFFF;
        bool bufferReleased = true, destinationsCompiled = false;
        int firstPendingLink = 0;
    };
    struct Link
    {
        ZCompilableLink* object = nullptr;
        int source = 0, destination = 0; // nodes
        int destinationPoint = 0;
        unsigned short destinationID = 0;
        // Compile state, as in the wire.
        juce::uint16 ioBufferID = 0xFFFF;
        bool released = true;
        bool stateLater = false; // its state is read once every module is initialised
    };

    ZCompileArray<Node> nodes; // the compile's modules, then the components outside them
    size_t moduleNodes = 0;
    ZCompileArray<Point> points;
    ZCompileArray<Link> links;
    std::vector<int> sequenceNodes; // node of each sequence entry

private:
    struct BuildRun;
    // The compile state each kind of copy shares with its object.
    struct ModuleState;
    struct PointState;
    struct WireState;
    bool zrefuseBuild();
    static void zcopyPoint(Point& to, ZIO& from);
    bool zcopyNode(BuildRun& run, ZCompilableComponent& object, Module* module);
    bool zcopyInputPoints(BuildRun& run, ZCompilableComponent& object);
    bool zcopyOutputPoints(BuildRun& run, ZCompilableComponent& object, int self);
    int znodeFor(BuildRun& run, ZComponent* component);
    bool zconnectWire(BuildRun& run, size_t l);
    bool zresolveWires(BuildRun& run);

    bool zfindLevel(Node& node);
    bool zlevelNode(int node);
    bool zcompileFrom(int root);
    void zsetOutputHopCount(Point& point, int hop);
    void zfillInSequence(int node, int level, juce::Array<Module*>& sequence, int& sequenced, juce::uint16& audio,
                         juce::uint16& logic);
    void zassign(int node, int level, juce::uint16& audio, juce::uint16& logic);
    void zassignFeedback(int node, int level, juce::uint16& audio, juce::uint16& logic);
    void zassignPoint(int point, juce::uint16 buffer);
    void zreleaseFrom(int node);
    void zreleaseStep(int node, std::vector<int>& upstream);
    bool zallOutputLinksReleased(Point& point);

    // The destination IDs met by one module's walk: listed, and past C_fewDestinations also a bit
    // each in seen (made at the first such walk, clear between walks).
    static constexpr size_t C_fewDestinations = 16;
    std::vector<juce::uint64> seen;
    std::vector<unsigned short> levelVisited;
    // The modules a levelling walk has still to visit, kept across walks.
    std::vector<int> levelPending;
    // The nodes a release has still to visit and one step's upstream nodes, kept across releases.
    std::vector<int> releasePending, releaseUpstream;
};
