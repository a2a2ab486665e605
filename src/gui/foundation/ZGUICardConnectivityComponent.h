#pragma once
// The block of a device with option-card slots: beside the pin columns, one "S<n>" tag per run
// of pins of the same card slot (the card's name as tooltip) with thin lines between the
// slots; a card change asked through the property sheet is validated by the model first and a
// refusal explained in a warning box.
#include "gui/foundation/ZGUIConnectivityComponent.h"

#include <vector>

class ZCardConnectivityComponent;
class ZIO;

class ZGUICardConnectivityComponent : public ZGUIConnectivityComponent
{
public:
    // One slot tag: its slot, the run's first pin index and pin count.
    struct ZSlotRun
    {
        int slot = 0;
        int first = 0;
        int count = 0;
        bool operator==(const ZSlotRun& o) const { return slot == o.slot && first == o.first && count == o.count; }
    };

    // The card-slot property IDs: slot indexes 0 to 23.
    static constexpr int C_firstCardSlotProperty = 114;
    static constexpr int C_lastCardSlotProperty = 137;
    static constexpr int C_slotLabelWidth = 28;

    explicit ZGUICardConnectivityComponent(ZComponent* model);
    ~ZGUICardConnectivityComponent() override;

    void ZobjectInitialize() override;
    void ZinstantiateGUIChildObject() override;
    void ZunInstantiateGUIChildObject() override;
    void ZstartMoveResize() override;
    void ZendMoveResize() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    bool zreConstructIOPoints(int side, int newCount, juce::OwnedArray<ZGUIIO>& pins, juce::Array<ZGUIIO*>& kept,
                              bool& rebuilt) override;

    void zreConstructSlotLabels();
    void zclearIOCardSlotLabels();

    // The runs of consecutive points of one card slot (slot -1 and null points give none) over
    // the first count points of the list.
    static std::vector<ZSlotRun> ZfindSlotRuns(const juce::OwnedArray<ZIO>& points, int count);
    // A tag's bounds for a run: x from the block width, y from the run and the top margin.
    static juce::Rectangle<int> ZslotLabelBounds(const ZSlotRun& run, bool input, int width, int marginY);
    // The tooltip of a slot's tag: "Option Card Slot <s>: <card>" (" - " on the output side).
    static juce::String ZslotTooltip(const ZCardConnectivityComponent& model, int slot, bool input);

    juce::OwnedArray<juce::Label> inputSlotLabels;
    juce::OwnedArray<juce::Label> outputSlotLabels;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    void zaddSlotLabels(const ZCardConnectivityComponent& model, bool input);
    void zsetSlotLabelsVisible(bool visible);
};
