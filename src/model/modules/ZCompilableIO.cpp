/*
 * Carries compile state from an output point across its links to the input points they reach,
 * first the hop count and the buffer ID, then the release marks that tell when the buffer is done
 * with. A destination that fails the checks is logged and does not stop the loop over the other
 * links. Assigning a buffer starts a new round of pending links, and resetting ends it.
 */
#include "model/modules/ZCompilableIO.h"

#include "core/ZLogger.h"
#include "model/modules/ZCompilableComponent.h"
#include "model/modules/ZCompilableLink.h"

ZCompilableIO::ZCompilableIO()
{
    compileRole = ZCompileRole::point;
}

ZCompilableIO::~ZCompilableIO()
{
    // The base destructors run next, when this is no longer a ZCompilableIO, so the role must stop
    // ZasCompilable from casting to it.
    compileRole = ZCompileRole::none;
}

namespace
{
// The connected compilable input point at the link's destination index, or null after logging why not.
ZCompilableIO* destinationInput(ZCompilableLink* link, const char* operation, const char* noObjectText)
{
    auto* destination = ZCompilableComponent::ZasCompilable(link->destinationComponent);
    if (destination == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, noObjectText);
        return nullptr;
    }
    const int index = link->destinationIndex;
    // Valid indexes run from 0 to numInputPoints - 1: with 3 inputs, 2 passes and 3 is refused.
    if (index < 0 || index >= destination->numInputPoints)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZCompilableComponent::") + operation + ": Invalid Input point index!");
        return nullptr;
    }
    auto* point = ZCompilableIO::ZasCompilable(destination->ZgetInputPoint(index));
    if (point == nullptr || !point->connected)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String("ZCompilableComponent::") + operation +
                                      ": Invalid Input point or non connected input point!");
        return nullptr;
    }
    return point;
}
} // namespace

void ZCompilableIO::ZsetOutputHopCount(int hop)
{
    if (!ZisOutput())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableIO::ZsetOutputHopCount: Invalid IO point behaviour!");
        return;
    }
    hopCount = hop;
    for (auto* object : outputLinks)
    {
        auto* link = ZCompilableLink::ZasCompilable(object);
        if (link == nullptr)
            continue;
        // The input gets the same number, not one more: an output at hop 2 gives 2 to each
        // connected input.
        ZCompilableIO* input =
            destinationInput(link, "ZsetComponentInputHopCount",
                             "ZCompilableLink::ZsetDestInputHopCount: Cannot locate destination object");
        if (input != nullptr)
            input->ZsetInputHopCount(hop);
    }
}

void ZCompilableIO::ZsetInputHopCount(int hop)
{
    if (!ZisInput())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableIO::ZsetInputHopCount: Invalid IO point behaviour!");
        return;
    }
    hopCount = hop;
}

void ZCompilableIO::ZassignPointAndLinkIOBuffer(juce::uint16 buffer)
{
    ioBufferID = buffer;
    bufferReleased = false;
    // The links are about to become pending again, so the search restarts. A cursor left at 3
    // would skip links 0 to 2.
    firstPendingLink = 0;
    if (!ZisOutput())
        return;
    for (auto* object : outputLinks)
    {
        auto* link = ZCompilableLink::ZasCompilable(object);
        if (link == nullptr)
            continue;
        link->ioBufferID = buffer;
        auto* destination = ZCompilableComponent::ZasCompilable(link->destinationComponent);
        if (destination == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, "ZCompilableLink::ZsetLinkIOBuffer: Cannot locate destination object");
            continue;
        }
        // The destination is known to exist here, so the lookup can fail only on the index or the
        // point. A point that is not an output ends the recursion at the ZisOutput test.
        if (ZCompilableIO* input = destinationInput(link, "ZsetComponentInputIOBuffer", ""))
            input->ZassignPointAndLinkIOBuffer(buffer);
        link->released = false;
        destination->inputsToRelease = true;
    }
}

// Moves firstPendingLink up to the first unreleased link. With links 0 and 1 released and 2
// pending, it returns false and the next call starts at 2. Entries that are not compilable links
// count as released, and an output without links gives true.
bool ZCompilableIO::ZisAllOutputLinkReleased()
{
    if (!ZisOutput())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZCompilableIO::ZisAllOutputLinkReleased: Invalid IO point behaviour!");
        return true;
    }
    // Released links stay released until the next assignment: a wide fan-out is walked once.
    for (; firstPendingLink < outputLinks.size(); ++firstPendingLink)
        if (auto* link = ZCompilableLink::ZasCompilable(outputLinks.getUnchecked(firstPendingLink));
            link != nullptr && !link->released)
            return false;
    return true;
}

void ZCompilableIO::ZresetCompileState()
{
    hopCount = -1;
    ioBufferID = C_noBuffer;
    // No buffer is held after a reset, so nothing is left to release.
    bufferReleased = true;
    destinationsCompiled = false;
    firstPendingLink = 0;
    for (auto* object : outputLinks)
        if (auto* link = ZCompilableLink::ZasCompilable(object))
            link->released = true;
    for (auto* object : inOutSourceLinks)
        if (auto* link = ZCompilableLink::ZasCompilable(object))
            link->released = true;
    if (auto* link = ZCompilableLink::ZasCompilable(inputLink))
        link->released = true;
}
