/*
 * Implements the ellipse, the rectangle and the line: their saved fields, start values and DXF
 * drawing. Ellipse and rectangle share one base that keeps the thickness, the fill switch and the
 * initial size handed over by the constructor, so they differ just in that size and in how they
 * are drawn. The line has its own table, and its type number decides which way it runs and where
 * arrowheads go. All three turn model positions into DXF positions, where y grows upwards.
 */
#include "model/drawing/ZDrawingShapes.h"

#include "core/ZFieldTable.h"
#include "objects/ZDxfDocWriter.h"

namespace
{
constexpr int C_propLineThickness = 71;
constexpr int C_propFillArea = 72;
constexpr int C_propLineType = 89;

// The thickness is always written, because a missing attribute reads back as 1 and a stored 0
// would be lost.
const ZField<ZDrawingOutlinedShape> c_shapeFields[] = {
    Zfield<&ZDrawingOutlinedShape::lineThickness>("LINE_THICKNESS", ZWhen::Always, 1)
        .Zsheet(C_propLineThickness, ZSheet::Arranging),
    Zfield<&ZDrawingOutlinedShape::fillArea>("FILL_AREA", ZWhen::Set).Zsheet(C_propFillArea, ZSheet::Arranging),
};

const ZField<ZDrawingLineComponent> c_lineFields[] = {
    Zfield<&ZDrawingLineComponent::lineThickness>("LINE_THICKNESS", ZWhen::Always, 1)
        .Zsheet(C_propLineThickness, ZSheet::Arranging),
    Zfield<&ZDrawingLineComponent::lineType>("LINE_TYPE", ZWhen::Always, 1).Zsheet(C_propLineType, ZSheet::Arranging),
};
} // namespace

const ZFieldList<ZDrawingOutlinedShape> ZDrawingOutlinedShape::C_fields("ZDrawingOutlinedShape", c_shapeFields);
const ZFieldList<ZDrawingLineComponent> ZDrawingLineComponent::C_fields("ZDrawingLineComponent", c_lineFields);

// ---------------------------------------------------------------- ellipse and rectangle

ZDrawingOutlinedShape::ZDrawingOutlinedShape(int width0, int height0) : initialWidth(width0), initialHeight(height0) {}

void ZDrawingOutlinedShape::ZobjectInitialize()
{
    lineThickness = 1;
    fillArea = false;
    ZDrawingComponent::ZobjectInitialize();
    // The size comes from the derived class: 60 by 40 for an ellipse, 60 by 60 for a rectangle.
    zfinishInitialize(initialWidth, initialHeight, C_pasteMaskWithSchematics);
}

ZDrawingEllipseComponent::ZDrawingEllipseComponent() : ZDrawingOutlinedShape(60, 40) {}

bool ZDrawingEllipseComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin,
                                                  juce::Point<int>*, unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return false;
    const juce::Point<int> topLeft = zdxfTopLeft(*origin);
    // Sets aside a handle for the outline before the fill is written, since the fill needs to be
    // given it. With handle 100 on entry, the outline gets 100 and the fill starts from 101.
    const unsigned int reserved = handle++;
    if (fillArea &&
        !ZDxfDocWriter::ZwriteFillEllipse(stream, handle, reserved, topLeft, width, height, ZgetDXFColour(fillColour)))
        return false;
    // Works on a copy, so that writing the outline with the earlier number does not move the
    // shared counter back to handles the fill has used.
    unsigned int outlineHandle = reserved;
    return ZDxfDocWriter::ZwriteEllipse(stream, outlineHandle, topLeft, width, height, ZgetDXFColour(borderColour));
}

ZDrawingRectangleComponent::ZDrawingRectangleComponent() : ZDrawingOutlinedShape(60, 60) {}

bool ZDrawingRectangleComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin,
                                                    juce::Point<int>*, unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return false;
    const juce::Point<int> topLeft = zdxfTopLeft(*origin);
    // The fill is written before the frame so that it does not cover it. Corner value 0 is passed
    // to both calls, where the label passes 4.
    if (fillArea &&
        !ZDxfDocWriter::ZwriteFillRectangle(stream, handle, topLeft, width, height, 0, ZgetDXFColour(fillColour)))
        return false;
    return ZDxfDocWriter::ZwriteRectangle(stream, handle, topLeft, width, height, 0, ZgetDXFColour(borderColour));
}

// ---------------------------------------------------------------- line

void ZDrawingLineComponent::ZobjectInitialize()
{
    lineType = 1;
    lineThickness = 1;
    ZDrawingComponent::ZobjectInitialize();
    zfinishInitialize(60, 20, C_pasteMaskWithSchematics);
}

bool ZDrawingLineComponent::ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>*,
                                               unsigned int& handle, unsigned int)
{
    if (origin == nullptr)
        return false;
    const unsigned int colour = ZgetDXFColour(borderColour);
    // Model y grows downwards, so it is subtracted: origin (100, 500) with x 20 and y 30 gives
    // left 120 and top 470.
    const int left = origin->x + x, top = origin->y - y;
    juce::Point<int> from, to;
    // Types 1 to 4 run level through the middle of the item: 2 has an arrowhead at the left end, 3
    // at the right end, 4 at both.
    if (lineType >= 1 && lineType <= 4)
    {
        const int middle = top - height / 2;
        from = {left, middle};
        to = {left + width, middle};
        // The arrowhead grows with the line: thickness 1 gives a box 11 high, whose top lies 5
        // above the middle because 11 / 2 is cut to 5.
        const int box = lineThickness + 10;
        if ((lineType == 2 || lineType == 4) &&
            !ZDxfDocWriter::ZwriteFillTriangle(stream, handle, {left, middle + box / 2}, 15, box, true, colour))
            return false;
        // Starts 15 before the right end so that the triangle stops there: with left 120 and width
        // 60 it covers 165 to 180.
        if ((lineType == 3 || lineType == 4) &&
            !ZDxfDocWriter::ZwriteFillTriangle(stream, handle, {left + width - 15, middle + box / 2}, 15, box, false,
                                               colour))
            return false;
    }
    else if (lineType >= 5 && lineType <= 8)
    {
        // Types 5 to 8 run straight down through the centre of the width.
        const int centre = left + width / 2;
        from = {centre, top};
        to = {centre, top - height};
    }
    else if (lineType >= 9 && lineType <= 12)
    {
        // Types 9 to 12 rise from the bottom left corner to the top right; the bottom is top -
        // height because y grows upwards.
        from = {left, top - height};
        to = {left + width, top};
    }
    else if (lineType >= 13 && lineType <= 16)
    {
        // Types 13 to 16 take the other diagonal, from the top left corner down to the bottom
        // right.
        from = {left, top};
        to = {left + width, top - height};
    }
    return ZDxfDocWriter::ZwriteLine(stream, handle, from, to, colour);
}
