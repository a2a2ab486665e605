#pragma once
// Drawing items: the passive items placed on panel pages, the project canvas and schematics
// (shapes, labels, images, ...). Each is one COMPONENT element with no children.
#include "objects/ZDragableComponent.h"

class ZDrawingComponent : public ZDragableComponent
{
public:
    ZDrawingComponent();
    ~ZDrawingComponent() override;

    // "\n<COMPONENT", the attributes and ">", the children of a container, "\n</COMPONENT>".
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // Drawing items write no web entry yet: logged once, the page goes on without them.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           juce::HashMap<int, juce::HashMap<int, int>*>& bindings, int& first, int& second) override;

    // Container kinds (paste-mask bits) that accept a drawing item: the project canvas, both
    // schematics, touch, PC, web, Lua-driver and Tolmar control panels; the second without the
    // two schematics.
    static constexpr unsigned int C_pasteMaskWithSchematics = 0x1DB;
    static constexpr unsigned int C_pasteMaskPanels = 0xD9;

protected:
    // After the expandable initialisation: the item's initial size and its paste mask.
    void zfinishInitialize(int initialWidth, int initialHeight, unsigned int mask);
    // The top-left corner of the item in the drawing: (origin x + X, origin y - Y).
    juce::Point<int> zdxfTopLeft(const juce::Point<int>& origin) const;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDrawingComponent)
};

// Registers the drawing item classes with the object factory.
bool ZregisterDrawingObjects();
