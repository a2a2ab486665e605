#pragma once
// The three shapes of the drawing items: ellipse, rectangle and line.
#include "model/drawing/ZDrawingComponent.h"

// Ellipse and rectangle: an outline of a thickness, optionally filled.
class ZDrawingOutlinedShape : public ZFieldLevel<ZDrawingOutlinedShape, ZDrawingComponent>
{
public:
    // LINE_THICKNESS and FILL_AREA, on the property sheet too.
    static const ZFieldList<ZDrawingOutlinedShape> C_fields;

    void ZobjectInitialize() override;

    int lineThickness = 1; // LINE_THICKNESS
    bool fillArea = false; // FILL_AREA

protected:
    ZDrawingOutlinedShape(int initialWidth, int initialHeight);

private:
    const int initialWidth;
    const int initialHeight;
};

class ZDrawingEllipseComponent : public ZDrawingOutlinedShape
{
public:
    ZDrawingEllipseComponent();
    // The fill hatch (when filled), then the outline ellipse, which carries the handle reserved
    // before the hatch and is the hatch's boundary.
    // The web panel entry and the item's HTML fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& pageNumber,
                           int& entryCounter) override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
};

class ZDrawingRectangleComponent : public ZDrawingOutlinedShape
{
public:
    ZDrawingRectangleComponent();
    // The fill (when filled), then the outline, both with square corners.
    // The web panel entry and the item's HTML fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& pageNumber,
                           int& entryCounter) override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
};

// A line across the item's box: line types 1-4 horizontal, 5-8 vertical, 9-12 rising, 13-16
// falling; within a group plain, arrow at the start, arrow at the end, arrows at both ends.
class ZDrawingLineComponent : public ZFieldLevel<ZDrawingLineComponent, ZDrawingComponent>
{
public:
    // LINE_THICKNESS and LINE_TYPE, on the property sheet too.
    static const ZFieldList<ZDrawingLineComponent> C_fields;

    void ZobjectInitialize() override;
    // The arrowheads (horizontal lines only), then the line, in the border colour.
    // The web panel entry and the item's HTML fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& pageNumber,
                           int& entryCounter) override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;

    int lineType = 1;      // LINE_TYPE
    int lineThickness = 1; // LINE_THICKNESS
};
