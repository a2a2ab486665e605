#pragma once
// The three shapes of the drawing items: ellipse, rectangle and line.
#include "model/drawing/ZDrawingComponent.h"

// Ellipse and rectangle: an outline of a thickness, optionally filled.
class ZDrawingOutlinedShape : public ZDrawingComponent
{
public:
    void ZobjectInitialize() override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

    int lineThickness = 1; // LINE_THICKNESS
    bool fillArea = false; // FILL_AREA

protected:
    ZDrawingOutlinedShape(int initialWidth, int initialHeight);
    void zcloneShape(ZDrawingOutlinedShape& target) const;

private:
    const int initialWidth;
    const int initialHeight;
};

class ZDrawingEllipseComponent : public ZDrawingOutlinedShape
{
public:
    ZDrawingEllipseComponent();
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // The fill hatch (when filled), then the outline ellipse, which carries the handle reserved
    // before the hatch and is the hatch's boundary.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
};

class ZDrawingRectangleComponent : public ZDrawingOutlinedShape
{
public:
    ZDrawingRectangleComponent();
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // The fill (when filled), then the outline, both with square corners.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
};

// A line across the item's box: line types 1-4 horizontal, 5-8 vertical, 9-12 rising, 13-16
// falling; within a group plain, arrow at the start, arrow at the end, arrows at both ends.
class ZDrawingLineComponent : public ZDrawingComponent
{
public:
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    // The arrowheads (horizontal lines only), then the line, in the border colour.
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;

    int lineType = 1;      // LINE_TYPE
    int lineThickness = 1; // LINE_THICKNESS
};
