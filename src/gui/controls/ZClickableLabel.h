#pragma once
// A label whose presses and releases reach its listeners (the widget that owns it).
#include <juce_gui_basics/juce_gui_basics.h>

class ZClickableLabelListener
{
public:
    virtual ~ZClickableLabelListener() = default;
    virtual void ZclickableLabelMouseDown(const juce::MouseEvent&) {}
    virtual void ZclickableLabelMouseUp(const juce::MouseEvent&) {}
};

class ZClickableLabel : public juce::Label
{
public:
    ZClickableLabel() = default;
    void ZaddClickListener(ZClickableLabelListener* listener) { clickListeners.addIfNotAlreadyThere(listener); }
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    juce::Array<ZClickableLabelListener*> clickListeners;
};
