#pragma once
// The transparent covers a control widget lays over itself (offline, selection, edit and drop
// target) and the combo box of an option dial that lets a Ctrl-click select its widget.
#include "gui/foundation/ZGUISizableComponent.h"

enum ZorvanControlThumbType : int32_t
{
    Z_CONTROL_THUMB_OFFLINE = 0,
    Z_CONTROL_THUMB_SELECTED = 1,
    Z_CONTROL_THUMB_EDITING = 2
};

class ZControlSelectThumb : public juce::DrawableRectangle, public juce::DragAndDropTarget
{
public:
    ZControlSelectThumb(ZorvanControlThumbType type, ZGUISizableComponent* owner);
    ~ZControlSelectThumb() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    bool hitTest(int x, int y) override;
    void paint(juce::Graphics& g) override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // The owner sets both with the rectangle.
    void ZsetSize(int w, int h);
    juce::Colour ZgetPaintColour() const;

    ZorvanControlThumbType thumbType;
    ZGUISizableComponent* owner; // not owned
    int width = 0;
    int height = 0;
    bool dropHover = false;

private:
    void zforward(ZorvanControlSelectThumbAction action, const juce::MouseEvent& e);
    void zsetHover(bool hover);

    JUCE_DECLARE_NON_COPYABLE(ZControlSelectThumb)
};

class ZControlComboBox : public juce::ComboBox
{
public:
    ZControlComboBox() = default;
    ~ZControlComboBox() override = default;
    void mouseDown(const juce::MouseEvent& e) override;
    // The chosen text takes the box but for an arrow of at most a quarter of its width, in the
    // widget's font: a box taller than wide keeps its text readable.
    void resized() override;
    void ZsetFontHeight(float height);
    juce::Rectangle<int> ZgetTextBounds() const;

    ZGUIComponent* owningWidget = nullptr; // not owned

private:
    juce::Label* ztextLabel() const;
    float fontHeight = 15.0f;
};
