#pragma once
// The segmented level meter of a control page, vertical or horizontal, optionally holding a
// red peak mark for two seconds after the last new peak, with the value written under it.
// Value changes repaint only the segments between the old and the new level and the text.
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZWidgetClock.h"
#include "model/controls/ZControlMeterComponent.h"

class ZGUIControlMeterComponent : public ZGUIControlComponent
{
public:
    explicit ZGUIControlMeterComponent(ZComponent* model);
    ~ZGUIControlMeterComponent() override;

    void ZobjectInitialize() override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void ZcontrolComponentValueChangedHandler(ZBaseObject* control) override;
    // Peak release (the hold timer's tick).
    void timerCallback();

    ZControlMeterComponent* ZgetMeterModel() const;
    bool ZisVertical() const { return meterType == 1 || meterType == 3; }
    bool ZhasPeak() const { return meterType == 3 || meterType == 4; }
    // Segments lit at the model's present value.
    int ZgetLitCount() const;
    // Segment i (from 0) in widget coordinates.
    juce::Rectangle<int> ZgetSegmentArea(int i) const;
    // The value text's strip under the bar.
    juce::Rectangle<int> ZgetLabelArea() const;
    bool ZisPeakHeld() const { return timer.ZisRunning(); }

    static constexpr int C_peakHoldMs = 2000;

    int configuredSegments = ZControlMeterComponent::C_defaultSegments;
    int meterType = 0;
    juce::String maxLabel;
    juce::String minLabel;
    int lastLitCount = -1;
    int peakCount = -1;
    int segmentWidth = 0;
    int segmentHeight = 0;
    int areaWidth = 0;
    int areaHeight = 0;
    int segmentCount = 0;
    juce::Colour onColour;
    juce::Colour offColour;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    void zreadModel();
    void zrepaintClipped(juce::Rectangle<int> r);

    ZWidgetTimer timer;

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlMeterComponent)
};
