#pragma once
// The connection point of compilable modules, with its compile state: the level of the module
// that drives it and the buffer it holds.
#include "objects/ZIO.h"

#include <juce_core/juce_core.h>

class ZCompilableIO : public ZIO
{
public:
    static constexpr juce::uint16 C_noBuffer = 0xFFFF;

    ZCompilableIO();
    ~ZCompilableIO() override;

    // The component as a compilable point, or null (a dynamic_cast without its cost).
    static ZCompilableIO* ZasCompilable(ZComponent* component)
    {
        return component != nullptr && component->ZgetCompileRole() == ZCompileRole::point
                   ? static_cast<ZCompilableIO*>(component)
                   : nullptr;
    }

    // Output points: takes the hop count and hands it to the input point at the end of each wire.
    void ZsetOutputHopCount(int hop);
    // Input points: takes the hop count of the module that drives them.
    void ZsetInputHopCount(int hop);
    // Takes the buffer; an output point also gives it to its wires and the input points they reach.
    void ZassignPointAndLinkIOBuffer(juce::uint16 buffer);
    // Output points: every wire's destination has finished with the buffer.
    bool ZisAllOutputLinkReleased();
    // Clears the compile state of the point and marks its wires released (compile initialisation).
    void ZresetCompileState();

    int hopCount = -1; // level of the driving module; -1 unknown
    juce::uint16 ioBufferID = C_noBuffer;
    bool bufferReleased = true;
    bool destinationsCompiled = false;
    // Output links before this index are released (they stay so until the point is assigned again).
    int firstPendingLink = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(ZCompilableIO)
};
