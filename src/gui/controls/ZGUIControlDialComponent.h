#pragma once
// The on-screen twin of a dial element: rotary knob, vertical and horizontal sliders, text dial,
// up/down dials with or without step buttons, option list, compact dial, simple sliders and
// knob, and radio button. Turns thumb actions, label edits, list choices and clicks into raw
// values for its model and follows the model's value changes.
#include "gui/controls/ZClickableLabel.h"
#include "gui/controls/ZControlSliderThumb.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/controls/ZControlDialComponent.h"

class ZGUIControlDialComponent : public ZGUIControlComponent,
                                 public juce::Label::Listener,
                                 public juce::ComboBox::Listener,
                                 public ZClickableLabelListener
{
public:
    explicit ZGUIControlDialComponent(ZComponent* model);
    ~ZGUIControlDialComponent() override;

    void ZobjectInitialize() override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    void ZinstantiateGUIChildObject() override { ZGUIControlComponent::ZinstantiateGUIChildObject(); }
    void ZperformThumbAction(ZorvanThumbType type, ZorvanThumbAction action, double dx, double dy,
                             int modifier) override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void zcontrolMouseDown(const juce::MouseEvent& e) override;
    void zcontrolMouseUp(const juce::MouseEvent& e) override;
    void ZcontrolComponentValueChangedHandler(ZBaseObject* control) override;
    void zregenerateControlThumb() override;
    void ZclickableLabelMouseUp(const juce::MouseEvent& e) override;
    void ZclickableLabelMouseDown(const juce::MouseEvent& e) override;
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    ZControlDialComponent* ZgetDialModel() const;
    // The value a raw value v (clamped to the range) shows at, as a fraction from min to max;
    // 0 when the range is empty.
    double ZgetFraction(int v) const;
    // The model's current raw value clamped to [minimum, maximum].
    int ZgetShownValue() const;

    static constexpr int C_optionLimit = 500;
    static constexpr int C_tooManyItemsID = -99999999;
    static constexpr int C_noPosition = 2147483647;

    int dialType = 0;
    bool radioPressed = false;
    juce::String maxLabel;
    juce::String minLabel;
    juce::String optionLabel;
    juce::StringArray optionItems;
    bool noTextInput = false;
    int stepMultiplier = 1;
    int lastShownPosition = C_noPosition;
    // The knob indicator or level mark as last painted, in its thumb; empty when none was.
    juce::Rectangle<int> shownMark;
    juce::Rectangle<int> labelRect;
    juce::Rectangle<int> railRect;
    juce::Rectangle<int> thumbRect;
    bool dragging = false;
    juce::Point<int> dragOrigin;
    juce::Colour knobColour{0xff555555};
    juce::Colour railColour{0xffffffff};
    std::unique_ptr<ZClickableLabel> valueLabel;
    std::unique_ptr<ZControlSliderThumb> mainThumb;
    std::unique_ptr<ZControlComboBox> optionList;
    std::unique_ptr<ZControlSliderThumb> upThumb;
    std::unique_ptr<ZControlSliderThumb> downThumb;
    std::unique_ptr<ZControlSliderThumb> stepThumbs[3];
    std::unique_ptr<ZControlSliderThumb> compactThumb;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    void zdeleteChildren();
    void zfillOptionList();
    void zsetLabelText(int v);
    void zsendValue(juce::int64 v);
    void zreadColours();
    int zthumbPositionFor(int v) const;
    // The rail, thumb and label of the slider kinds for a size, the label L high.
    void zlayoutVerticalSlider(int W, int H, int L);
    void zlayoutHorizontalSlider(int W, int H, int L);
    // The rail, up and down buttons, label and step buttons of the up/down kinds; the label's height.
    int zlayoutUpDown(int W, int H, bool withSteps);
    // A slider thumb's press: a drag starts from the thumb, or an arrow steps, or a step button
    // sets the step.
    void zthumbPressed(ZorvanThumbType type);
    // The raw value a drag by (dx, dy) from the press reaches; false for a thumb that takes no drags.
    bool zdraggedValue(ZorvanThumbType type, double dx, double dy, juce::int64& v) const;
    bool zhasLabel() const;
    juce::Array<ZControlSliderThumb*> zthumbs() const;

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlDialComponent)
};
