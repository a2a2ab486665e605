#pragma once
// Blocks built on the sizable block: the expandable block (nothing of its own), the dragable
// block (control widgets and drawing items: control hooks in control mode, a component
// drag-and-drop with the modifier held) and the named block (name bar and picture).
#include "gui/foundation/ZGUISizableComponent.h"

class ZGUIExpandableComponent : public ZGUISizableComponent
{
public:
    explicit ZGUIExpandableComponent(ZComponent* model) : ZGUISizableComponent(model) {}
};

class ZGUIDragableComponent : public ZGUIExpandableComponent, public juce::DragAndDropContainer
{
public:
    explicit ZGUIDragableComponent(ZComponent* model) : ZGUIExpandableComponent(model) {}

    void ZperformControlThumbAction(ZorvanControlSelectThumbAction action, const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;

    // Control-mode hooks; subclasses give them bodies.
    virtual void zcontrolMouseDown(const juce::MouseEvent& e) {}
    virtual void zcontrolMouseUp(const juce::MouseEvent& e) {}
    virtual void zcontrolMouseDoubleClick(const juce::MouseEvent& e) {}
    virtual void zcontrolMosueDrag(const juce::MouseEvent& e) {}
    virtual void zeditMouseDown(const juce::MouseEvent& e) {}
    virtual void zeditMouseUp(const juce::MouseEvent& e) {}
    virtual void zeditMouseDoubleClick(const juce::MouseEvent& e) {}
    virtual void zeditMosueDrag(const juce::MouseEvent& e) {}

    // One component drag at a time; the list holds the starting block, then the host's selection.
    static bool C_draggingComponent;
    static juce::Array<ZBaseObject*> C_draggingComponents;

private:
    void zstartDraggingComponent();
};

class ZGUINamedComponent : public ZGUISizableComponent
{
public:
    // 0 no name bar, 1 across the top, 2 down the left, 3 down the right.
    enum NamePosition
    {
        Z_NAME_NONE = 0,
        Z_NAME_TOP = 1,
        Z_NAME_LEFT = 2,
        Z_NAME_RIGHT = 3
    };

    explicit ZGUINamedComponent(ZComponent* model) : ZGUISizableComponent(model) {}

    void paint(juce::Graphics& g) override;
    // The model's name, or "" (logged) without a named model.
    juce::String ZgetComponentName();
    // The block's picture and the place paint draws it into (scaled when the sizes differ);
    // false when it draws none.
    bool ZgetPictureArea(juce::Image& picture, juce::Rectangle<int>& area) const;

    int namePosition = Z_NAME_NONE;
};
