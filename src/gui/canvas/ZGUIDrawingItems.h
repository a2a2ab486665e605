#pragma once
// The passive drawing items of a control page on screen: ellipse, rectangle and line (drawn
// whole by themselves; only their strokes catch the mouse, and nothing does in control mode), the
// text label (edited in place by a double click while the page is designed) and the image.
#include "gui/canvas/ZGUIDrawingComponent.h"
#include "gui/controls/ZClickableLabel.h"

#include <memory>

class ZGUIDrawingEllipseComponent : public ZGUIDrawingInactiveComponent
{
public:
    explicit ZGUIDrawingEllipseComponent(ZComponent* model);
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    bool hitTest(int x, int y) override;

    int lineThickness = 1;
    bool fillArea = false;
};

class ZGUIDrawingRectangleComponent : public ZGUIDrawingInactiveComponent
{
public:
    explicit ZGUIDrawingRectangleComponent(ZComponent* model);
    void ZobtainDataFromModel() override;
    // Fills only the clip; the outline only when the clip reaches the border band.
    void paint(juce::Graphics& g) override;
    bool hitTest(int x, int y) override;

    int lineThickness = 1;
    bool fillArea = false;
};

class ZGUIDrawingLineComponent : public ZGUIDrawingInactiveComponent
{
public:
    explicit ZGUIDrawingLineComponent(ZComponent* model);
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    bool hitTest(int x, int y) override;

    int lineType = 1;
    int lineThickness = 1;
};

class ZGUIDrawingLabelComponent : public ZGUIDrawingInactiveComponent, public juce::Label::Listener
{
public:
    explicit ZGUIDrawingLabelComponent(ZComponent* model);
    ~ZGUIDrawingLabelComponent() override;

    // The text (without a change notice), colours, font and centring from the model.
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    // Starts editing the text in place, above the covers.
    void zeditMouseDoubleClick(const juce::MouseEvent& e) override;
    // A committed new text goes into the model's label text.
    void labelTextChanged(juce::Label* label) override;
    // The label goes back behind the covers.
    void editorHidden(juce::Label* label, juce::TextEditor& editor) override;

    ZClickableLabel& ZgetTextLabel() { return *textLabel; }

private:
    void zplaceLabel();

    std::unique_ptr<ZClickableLabel> textLabel;
};

class ZGUIDrawingImageComponent : public ZGUIDrawingInactiveComponent
{
public:
    explicit ZGUIDrawingImageComponent(ZComponent* model);

    // The first picture: the model's bytes, else the named picture (the model stays untouched).
    void ZobjectInitialize() override;
    // The picture from the model's bytes, loading them from the picture's name when the model
    // has none or its name changed.
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;

    const juce::Image& ZgetPicture() const { return image; }
};
