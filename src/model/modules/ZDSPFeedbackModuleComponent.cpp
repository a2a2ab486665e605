/*
 * Takes one module through the compile as two halves and relies on call order to tell them apart
 * where no level is passed in. ZcompileInitialization sets both toggles to the output half;
 * ZupdateModuleCountAndIOPin and ZwriteNetlistData then flip one toggle each, so each has to be
 * called in pairs, output half first. Buffer assignment goes by level instead, and
 * ZfillInSequenceArray assigns the output buffers as soon as it has queued the module at level 1.
 * When buffers are renumbered, ZreMapInterCoreIOBuffers has to fill the map before
 * ZwriteNetlistData looks them up.
 */
#include "model/modules/ZDSPFeedbackModuleComponent.h"

#include "core/ZLogger.h"
#include "ids/ZDSPZorvanNetlist.h"
#include "model/modules/ZCompilableIO.h"

namespace
{
constexpr juce::uint16 C_firstGeneralBuffer = 0x1000;

// The connected compilable points of one side inside both the count and the array.
template <typename Visit>
void forEachPoint(const juce::OwnedArray<ZIO>& points, int count, Visit visit)
{
    // The smaller number wins because getUnchecked does no bounds check: a count of 8 with 6
    // points in the array visits 6.
    const int limit = juce::jmin(count, points.size());
    for (int i = 0; i < limit; ++i)
        if (auto* point = ZCompilableIO::ZasCompilable(points.getUnchecked(i)))
            visit(*point);
}

// The compilable point at index i of one side, or null.
ZCompilableIO* pointAt(const juce::OwnedArray<ZIO>& points, int i)
{
    // Negative and too large indexes both give null, which the caller has to handle.
    return juce::isPositiveAndBelow(i, points.size()) ? ZCompilableIO::ZasCompilable(points.getUnchecked(i))
                                                      : nullptr;
}

// Audio points only: the buffer as it is, or its shared number when the buffers are renumbered.
juce::uint16 bufferWord(juce::uint16 buffer, bool remap, const ZIOBufferRemap& audioRemap)
{
    // Numbers below 0x1000 are never looked up: 0x0FFF is returned as it is, 0x1000 goes through
    // the map.
    if (!remap || buffer < C_firstGeneralBuffer)
        return buffer;
    const auto found = audioRemap.find(buffer);
    // A buffer without an entry in the map becomes word 0.
    return found != audioRemap.end() ? found->second : 0;
}
} // namespace

ZDSPFeedbackModuleComponent::ZDSPFeedbackModuleComponent() = default;

ZDSPFeedbackModuleComponent::~ZDSPFeedbackModuleComponent() = default;

bool ZDSPFeedbackModuleComponent::ZcheckLinkLoop(ZComponent*, bool, unsigned int)
{
    // Answers without visiting what lies beyond, so the search for a loop ends at this module.
    return true;
}

bool ZDSPFeedbackModuleComponent::zfindLevel()
{
    if (!ZDSPCompilableComponent::zfindLevel())
        return false;
    // The base still decides whether the search succeeded; only the level it found is replaced.
    level = 1;
    return true;
}

void ZDSPFeedbackModuleComponent::zreleaseStep(std::vector<ZCompilableComponent*>&) {}

void ZDSPFeedbackModuleComponent::ZreleaseAllInputPointIOBuffers() {}

juce::uint32 ZDSPFeedbackModuleComponent::zinputHalfCore() const
{
    // Clamped while still signed: a core number of -1 gives 0, whereas casting it first would give
    // a huge index.
    return (juce::uint32) juce::jlimit(0, (int) ZDSPZorvanNetlist::C_maxNumOfCores - 1, coreNumber);
}

bool ZDSPFeedbackModuleComponent::ZcompileInitialization(juce::uint16& moduleCount, juce::uint16& pinCount)
{
    // Reset for each compile, since one that stopped between the two halves leaves a toggle
    // pointing at the input half.
    countToggle = true;
    netlistToggle = true;
    if (!ZDSPCompilableComponent::ZcompileInitialization(moduleCount, pinCount))
        return false;
    return ZDSPCompilableComponent::ZcompileInitialization(moduleCount, pinCount);
}

bool ZDSPFeedbackModuleComponent::ZupdateModuleCountAndIOPin(juce::uint16* moduleCounts, juce::uint16* pinCounts)
{
    // Flipped before the null check, so a call without arrays still uses up its turn. From the
    // initial true, the first call gives false and entry 0, the second gives true and the input
    // half's entry.
    countToggle = !countToggle;
    if (moduleCounts == nullptr || pinCounts == nullptr)
        return true;
    const juce::uint32 entry = countToggle ? zinputHalfCore() : 0;
    moduleCounts[entry] = (juce::uint16)(moduleCounts[entry] + 1);
    // Each half adds the pins of both sides plus one: with 2 inputs and 2 outputs each call adds
    // 5, so the module adds 10 in all.
    pinCounts[entry] = (juce::uint16)(pinCounts[entry] + numInputPoints + numOutputPoints + 1);
    return true;
}

void ZDSPFeedbackModuleComponent::ZfillInSequenceArray(int sequenceLevel,
                                                       juce::Array<ZDSPCompilableComponent*>& sequence,
                                                       int& sequenced, juce::uint16& highestAudio,
                                                       juce::uint16& highestLogic)
{
    if (sequenceLevel != 1)
    {
        ZDSPCompilableComponent::ZfillInSequenceArray(sequenceLevel, sequence, sequenced, highestAudio, highestLogic);
        return;
    }
    ++sequenced;
    // Has to be set before ZassignIOBuffer below, which otherwise logs an error and assigns
    // nothing.
    readyForAssignment = true;
    sequence.add(this);
    ZassignIOBuffer(1, highestAudio, highestLogic);
}

void ZDSPFeedbackModuleComponent::ZassignIOBuffer(int atLevel, juce::uint16& highestAudio, juce::uint16& highestLogic)
{
    if (atLevel != 1 && atLevel != level)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPFeedbackModuleComponent::ZassignIOBuffer: coding logic issue. Calling assign "
                                  "IO buffer at wrong hop count!");
        return;
    }
    if (!readyForAssignment)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPFeedbackModuleComponent::ZassignIOBuffer: Module not ready for assignment");
        return;
    }
    // Level 1 is tested before the module's own level, so the inputs are reached only once level
    // has been moved away from 1.
    if (atLevel == 1)
    {
        // Unconnected outputs get a buffer too, from the empty-output supply, so no compilable
        // output is left without one.
        forEachPoint(outputPoints, numOutputPoints,
                     [&](ZCompilableIO& point)
                     {
                         const auto type = (ZorvanIOType) point.ioType;
                         point.ZassignPointAndLinkIOBuffer(point.connected
                                                               ? ZgetNextIOBuffer(type, highestAudio, highestLogic)
                                                               : ZgetEmptyOutputIOBuffer(type, highestAudio,
                                                                                         highestLogic));
                         buffersReleased = false;
                     });
        return;
    }
    forEachPoint(inputPoints, numInputPoints,
                 [&](ZCompilableIO& point)
                 {
                     // Connected inputs keep the buffer number they already hold; only the open
                     // ones are filled in here.
                     if (!point.connected)
                         point.ZassignPointAndLinkIOBuffer(
                             ZgetEmptyInputIOBuffer((ZorvanIOType) point.ioType, highestAudio, highestLogic));
                 });
    ZreleaseAllInputPointIOBuffers();
}

juce::uint16 ZDSPFeedbackModuleComponent::ZwriteNetlistData(ZDSPZorvanNetlist* netlist, bool remap,
                                                            const ZIOBufferRemap& audioRemap, const ZIOBufferRemap&)
{
    if (netlist == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZDSPFeedbackModuleComponent::ZwriteNetlistData: null netlist parameter");
        return 0;
    }
    // Read once at the start, so that the section and the word order stay the same for the whole
    // record.
    const bool outputHalf = netlistToggle;
    const juce::uint32 section = outputHalf ? 0 : zinputHalfCore();
    auto write = [netlist, section](juce::uint16 word) { netlist->ZwriteBinaryDataArray(section, word); };

    write(C_feedbackModuleCode);
    write((juce::uint16) numInputPoints);
    write((juce::uint16) numInputPoints);
    write(0);
    for (int i = 0; i < numInputGroups; ++i)
    {
        // The channel follows the index, not the number of pairs written, so a skipped point does
        // not shift the channels after it.
        const auto channel = (juce::uint16)(C_firstInternalChannel + i);
        auto* point = pointAt(outputHalf ? outputPoints : inputPoints, i);
        if (point == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR, outputHalf ? "ZDSPFeedbackModuleComponent::ZwriteNetlistData: null output "
                                                   "point. logic error!"
                                                 : "ZDSPFeedbackModuleComponent::ZwriteNetlistData: null input "
                                                   "point. logic error!");
            continue;
        }
        const juce::uint16 word = bufferWord(point->ioBufferID, remap, audioRemap);
        // Each pair names the source first, then the destination. For i = 1 and buffer 0x1003
        // without renumbering, the output half writes 129, 0x1003 and the input half 0x1003, 129.
        write(outputHalf ? channel : word);
        write(outputHalf ? word : channel);
    }
    if (netlist->ZgetNetlistPos(section) % 4 != 0)
        write(0);
    // Reached only when a record was written; a null netlist returns earlier and leaves the same
    // half due.
    netlistToggle = !netlistToggle;
    return netlist->ZgetNetlistPos(section);
}

void ZDSPFeedbackModuleComponent::ZreMapInterCoreIOBuffers(ZIOBufferRemap& audioRemap, juce::uint16& nextAudio,
                                                           ZIOBufferRemap&, juce::uint16&)
{
    forEachPoint(outputPoints, numOutputPoints,
                 [&](ZCompilableIO& point)
                 {
                     // A buffer that already has a number keeps it, so calling this again for the
                     // same module uses up no numbers. With nextAudio at 0x1000, buffers 0x1005
                     // and 0x1009 become 0x1000 and 0x1001, and nextAudio ends at 0x1002.
                     if (!point.connected || audioRemap.find(point.ioBufferID) != audioRemap.end())
                         return;
                     audioRemap[point.ioBufferID] = nextAudio;
                     ++nextAudio;
                 });
}

void ZDSPFeedbackModuleComponent::ZreMapOtherIOBuffers(ZIOBufferRemap&, juce::uint16&, ZIOBufferRemap&,
                                                       juce::uint16&)
{
}
