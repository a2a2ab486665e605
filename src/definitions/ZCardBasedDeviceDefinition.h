#pragma once
// Definitions of devices whose I/O is built from a master card, option-card slots and a Dante card.
#include "definitions/ZDefinitionTypes.h"
#include "definitions/ZObjectDefinition.h"

#include <array>
#include <memory>

class ZDeviceDefinitionFields;
class ZIOBoardDefinition;

class ZCardBasedDeviceDefinition : public ZDragableDefinition
{
public:
    static constexpr int C_numSlots = 24;
    static constexpr int C_numRates = 3;

    bool ZupdateXML(juce::OutputStream* stream) override;
    void ZcloneObject(ZObjectDefinition* target) override;
    void ZinitDefinitionForLuaDriver() override;
    void ZupdateDefinitionForLuaDriverSave() override;

    // Choice lists of a slot (0-23) at a rate (3 or more counts as 0).
    const juce::StringArray& ZgetSlotChoiceNames(int slot, int rate) const;
    const juce::StringArray& ZgetSlotChoiceDescriptions(int slot, int rate) const;
    const juce::Array<int>& ZgetSlotChoiceIDs(int slot, int rate) const;
    // Dante choice lists and default Dante card of a rate.
    const juce::StringArray& ZgetDanteChoiceNames(int rate) const;
    const juce::StringArray& ZgetDanteChoiceDescriptions(int rate) const;
    const juce::Array<int>& ZgetDanteChoiceIDs(int rate) const;
    const juce::String& ZgetDefaultDanteCard(int rate) const;
    static int ZclampRate(int rate) { return (rate < 0 || rate >= C_numRates) ? 0 : rate; }

    // What a processor's live control schematic shows of the device: the fields the device lines
    // share (none for a definition without them), its microphone-preamp and logic-out channels
    // and its DSP core count.
    virtual const ZDeviceDefinitionFields* ZgetDeviceFields() const { return nullptr; }
    virtual int ZgetMaxHWMicPreChannel() const { return 0; }
    virtual int ZgetMaxHWLogicOutChannel() const { return 0; }
    virtual int ZgetNumOfDSPCore() const { return 1; }

    juce::uint16 bootID = 0;
    bool ioCardConfigurable = false;
    int ioCardMax = 0;
    juce::String masterCardName;
    std::array<juce::String, C_numSlots> fixedCardNames;
    juce::String slotTypeList;
    std::array<juce::String, C_numSlots> slotTypeLists;
    bool danteOptionAvailable = false;
    std::array<juce::String, C_numRates> defaultDanteCards;
    // Choice lists of one slot at every rate.
    struct ZSlotChoices
    {
        std::array<juce::StringArray, C_numRates> names;
        std::array<juce::StringArray, C_numRates> descriptions;
        std::array<juce::Array<int>, C_numRates> ids;
    };
    // Slots offered the same cards share one set of lists; never changed once built.
    std::array<std::shared_ptr<const ZSlotChoices>, C_numSlots> slotChoices;
    bool hasHardcodedCards = false;
    juce::Array<int> hardcodedCardIDs;
    std::array<juce::StringArray, C_numRates> danteChoiceNames;
    std::array<juce::StringArray, C_numRates> danteChoiceDescriptions;
    std::array<juce::Array<int>, C_numRates> danteChoiceIDs;
    juce::String physicalModel;
    juce::String baseName;
    bool configMapping = false;
    bool controlMapping = false;
    int controlDriverType = 0;
    int controlProtocolID = (int) ZDefinitionIDs::C_noID;
    bool dante = false;

    // ---- The cards beyond the slots (none by default)
    // The network logic and voltage option cards the device takes; false when it takes none.
    virtual bool ZgetNetworkGPIOCards(juce::String& logicCard, juce::String& voltageCard) const
    {
        juce::ignoreUnused(logicCard, voltageCard);
        return false;
    }
    // The analog inputs and outputs the slot cards may add up to; 0: no cap.
    virtual int ZgetMaxAnalogIn() const { return 0; }
    virtual int ZgetMaxAnalogOut() const { return 0; }

protected:
    int zloadDefinition(const juce::XmlElement& element, const ZDefinitionAttributes& a) override;
};
