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
    // Buttons and web browsers leave no trace in drawings; the other items draw themselves.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    // An item without a web form of its own (the web browser) writes nothing and succeeds: the
    // page goes on without it.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& pageNumber,
                           int& entryCounter) override;

    // Container kinds (paste-mask bits) that accept a drawing item: the project canvas, both
    // schematics, touch, PC, web, Lua-driver and Tolmar control panels; the second without the
    // two schematics.
    static constexpr unsigned int C_pasteMaskWithSchematics = 0x1DB;
    static constexpr unsigned int C_pasteMaskPanels = 0xD9;

protected:
    // The HTML fragment of an item's web entry: one element, a label, or a button.
    enum class ZWebShape
    {
        element,
        label,
        button
    };
    // What a drawing item writes into a web page beyond the common lines. Model texts in
    // ownFields are already escaped.
    struct ZWebEntry
    {
        const char* kind;       // objType
        juce::String ownFields; // the kind's own fields and what ends them
        const char* caption;    // the HTML comment
        ZWebShape shape;
        const char* outerClass; // the element shape's class
    };
    // Writes the item's object-list entry (index from the entry counter, which goes up by one
    // first) and then its HTML fragment. False when the common lines fail (the entry stays open
    // and no fragment is written) or a write fails.
    bool zgenerateWebEntry(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& pageNumber, int& entryCounter,
                           const ZWebEntry& entry);
    // A model text as the value of a text field: a double-quoted script string.
    static juce::String zwebText(const juce::String& text);

    // After the expandable initialisation: the item's initial size and its paste mask.
    void zfinishInitialize(int initialWidth, int initialHeight, unsigned int mask);
    // The top-left corner of the item in the drawing: (origin x + X, origin y - Y).
    juce::Point<int> zdxfTopLeft(const juce::Point<int>& origin) const;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDrawingComponent)
};

// Registers the drawing item classes with the object factory.
bool ZregisterDrawingObjects();
