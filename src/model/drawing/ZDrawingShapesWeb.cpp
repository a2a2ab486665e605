// Web panel entries of the ellipse, rectangle and line.
#include "model/drawing/ZDrawingShapes.h"

// The ellipse is the only one of the three shapes whose entry carries half sizes as well as the
// thickness.
bool ZDrawingEllipseComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                                 ZWebControlMap& bindings,
                                                 int& pageNumber, int& entryCounter)
{
    juce::String own;
    // The casts bind before the divisions, so both halves are whole numbers rounded towards zero:
    // a width of 101 gives halfWidth:50.
    own << "lineThickness:" << lineThickness << ", halfWidth:" << (int) width / 2 << ", halfHeight:" << (int) height / 2
        << "\n";
    // Filling changes only the first name, SolidEllipse or Ellipse; the other names stay the same.
    // The streams, bindings and both counters are passed straight through, and the answer is that
    // of zgenerateWebEntry.
    return zgenerateWebEntry(pageStream, scriptStream, bindings, pageNumber, entryCounter,
                             {fillArea ? "SolidEllipse" : "Ellipse", own, "Ellipse", ZWebShape::element,
                              "ZEllipseObject"});
}

bool ZDrawingRectangleComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                                   ZWebControlMap& bindings,
                                                   int& pageNumber, int& entryCounter)
{
    // The own text holds the thickness alone: a thickness of 3 gives lineThickness:3 and a line
    // end.
    return zgenerateWebEntry(pageStream, scriptStream, bindings, pageNumber, entryCounter,
                             {fillArea ? "SolidRectangle" : "Rectangle",
                              "lineThickness:" + juce::String(lineThickness) + "\n", "Rectangle", ZWebShape::element,
                              "ZRectangleObject"});
}

// The line type is not written.
bool ZDrawingLineComponent::ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                              ZWebControlMap& bindings, int& pageNumber,
                                              int& entryCounter)
{
    // A line has no fill flag, so its first name is fixed where the other two shapes choose
    // between a solid and a plain one.
    return zgenerateWebEntry(pageStream, scriptStream, bindings, pageNumber, entryCounter,
                             {"Line", "lineThickness:" + juce::String(lineThickness) + "\n", "Line", ZWebShape::element,
                              "ZLineObject"});
}
