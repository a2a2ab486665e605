#pragma once
// The on-screen push button of a control page: action buttons send their fixed value on release,
// toggle buttons switch between the range's ends, momentary buttons send on at the press and off
// at the release (never before the hold time) and can pulse while held. Thirteen types combine
// these with gradient, round, flat and picture looks.
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZWidgetClock.h"
#include "model/controls/ZControlButtonComponent.h"

class ZGUIControlButtonComponent : public ZGUIControlComponent
{
public:
    explicit ZGUIControlButtonComponent(ZComponent* model);
    ~ZGUIControlButtonComponent() override;

    void ZobjectInitialize() override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void zcontrolMouseDown(const juce::MouseEvent& e) override;
    void zcontrolMouseUp(const juce::MouseEvent& e) override;
    // One step of a momentary button's schedule (the timer's tick).
    void timerCallback();

    ZControlButtonComponent* ZgetButtonModel() const;
    // The values sent for on and off, and whether the model's current value shows on.
    juce::int64 ZgetOnValue() const;
    juce::int64 ZgetOffValue() const;
    bool ZisOn() const;
    bool ZisTimerRunning() const { return timer.ZisRunning(); }
    // The off-state picture (the GUI image slot).
    const juce::Image& ZgetOffImage() const { return image; }

    static constexpr int C_defaultHoldTime = 50;

    int buttonType = 0;
    bool pressed = false;
    juce::Image onImage;
    int onImageWidth = 0;
    int onImageHeight = 0;
    int holdTime = C_defaultHoldTime;
    int repeatTime = 0;
    juce::Colour offColour;
    juce::int64 releaseTime = 0;
    juce::int64 nextOnTime = 0;
    juce::int64 offTime = 0;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    // Reads type, off colour, hold and repeat times from the model; true when the type changed.
    bool zreadModel();
    void zapplyCursorAndGradient();
    void zprepareImageCache();
    void zsend(juce::int64 v);
    // The model's current raw value.
    juce::int64 zcurrent() const;
    void zlogUnknownType(const char* where) const;
    // Ends a momentary press or pulse train, sending off when the control is not off already.
    void zsendPendingOff();

    ZWidgetTimer timer;

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlButtonComponent)
};
