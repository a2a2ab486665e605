#pragma once
// A label whose presses and releases reach its listeners (the widget that owns it) instead of
// the label itself; it can edit several lines.
#include <juce_gui_basics/juce_gui_basics.h>

class ZClickableLabelListener
{
public:
    virtual ~ZClickableLabelListener() = default;
    virtual void ZclickableLabelMouseUp(const juce::MouseEvent&) = 0;
    virtual void ZclickableLabelMouseDown(const juce::MouseEvent&) {}
};

class ZClickableLabel : public juce::Label
{
public:
    ZClickableLabel() = default;
    explicit ZClickableLabel(bool multiLine) : multiLineEditing(multiLine) {}

    // Each listener once; null ignored.
    void ZaddClickListener(ZClickableLabelListener* listener);
    void ZremoveClickListener(ZClickableLabelListener* listener) { clickListeners.removeAllInstancesOf(listener); }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    juce::Array<ZClickableLabelListener*> clickListeners; // not owned
    bool multiLineEditing = false;
};
