#pragma once
// The feedback module: the one module through which a wire may close a loop. It compiles as two
// halves with one sequence entry and one netlist record each: the output half runs first, as a
// source, and the input half last, on the processor's last core; both records name the internal
// channels 128, 129, ... so what enters the input half leaves the output half in the next pass.
#include "model/modules/ZDSPModuleComponent.h"

class ZDSPFeedbackModuleComponent : public ZDSPCompilableComponent
{
public:
    static constexpr juce::uint16 C_feedbackModuleCode = 150;
    static constexpr juce::uint16 C_firstInternalChannel = 128;

    ZDSPFeedbackModuleComponent();
    ~ZDSPFeedbackModuleComponent() override;

    // Wires through a feedback module never close a refused loop.
    bool ZcheckLinkLoop(ZComponent* target, bool flag, unsigned int stamp) override;
    // Level 1 (the output half) runs the output side; the module's own level (the input half) the input side.
    void ZassignIOBuffer(int level, juce::uint16& highestAudio, juce::uint16& highestLogic) override;
    // The buffers feeding the inputs stay taken until the compile ends.
    void ZreleaseAllInputPointIOBuffers() override;
    // Initialises the base twice: the module counts as two modules.
    bool ZcompileInitialization(juce::uint16& moduleCount, juce::uint16& pinCount) override;
    // Alternates: the output half in entry 0, the input half in the entry of the module's core.
    bool ZupdateModuleCountAndIOPin(juce::uint16* moduleCounts, juce::uint16* pinCounts) override;
    // Level 1 appends the output half; the module's own level the input half.
    void ZfillInSequenceArray(int level, juce::Array<ZDSPCompilableComponent*>& sequence, int& sequenced,
                              juce::uint16& highestAudio, juce::uint16& highestLogic) override;
    // Alternates: the output half's record into section 0, the input half's into the module's core section.
    juce::uint16 ZwriteNetlistData(ZDSPZorvanNetlist* netlist, bool remap, const ZIOBufferRemap& audioRemap,
                                   const ZIOBufferRemap& logicRemap) override;
    // Every connected output buffer gets a number all cores share.
    void ZreMapInterCoreIOBuffers(ZIOBufferRemap& audioRemap, juce::uint16& nextAudio, ZIOBufferRemap& logicRemap,
                                  juce::uint16& nextLogic) override;
    void ZreMapOtherIOBuffers(ZIOBufferRemap& audioRemap, juce::uint16& nextAudio, ZIOBufferRemap& logicRemap,
                              juce::uint16& nextLogic) override;

    bool countToggle = true;   // the next count is the output half's
    bool netlistToggle = true; // the next record is the output half's

protected:
    // Always level 1: the outputs drive what follows as a source does.
    bool zfindLevel() override;
    // Nothing is given back: the release cascade stops here.
    void zreleaseStep(std::vector<ZCompilableComponent*>& upstream) override;

private:
    // The section and count entry of the input half: the module's core, which the core placement
    // sets to the last core.
    juce::uint32 zinputHalfCore() const;

    JUCE_DECLARE_NON_COPYABLE(ZDSPFeedbackModuleComponent)
};
