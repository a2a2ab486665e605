/*
 * Fills and empties the static members of ZGUIConstant. Small helpers build closed paths and fetch
 * embedded PNGs, and ZinitializeConstant assigns their results, partly by hand and partly by
 * running the lists from the header through short-lived macros. ZfreeConstant runs the same lists
 * with macros that reset the members, so a new list entry is released without further code. The
 * pin shapes are built by hand, which means that a new path also needs its own line in
 * ZinitializeConstant or its pointer stays null.
 */
#include "gui/foundation/ZGUIConstant.h"

#include "BinaryData.h"

namespace
{
using Pt = juce::Point<float>;

// Joins the points in the given order with straight lines and closes the outline back to the first
// one, so the first point need not be repeated at the end. The caller owns the new path.
std::unique_ptr<juce::Path> zpolygon(std::initializer_list<Pt> points)
{
    auto path = std::make_unique<juce::Path>();
    bool first = true;
    for (const Pt& p : points)
    {
        // The first point must open the sub-path; a lineTo on an empty path would start from the
        // origin and add an unwanted edge.
        if (first)
            path->startNewSubPath(p);
        else
            path->lineTo(p);
        first = false;
    }
    path->closeSubPath();
    return path;
}

std::unique_ptr<juce::Path> zellipse(float width, float height)
{
    auto path = std::make_unique<juce::Path>();
    path->addEllipse(0.0f, 0.0f, width, height);
    return path;
}

// Builds a new path on each call, because the five members that use this shape are unique pointers
// and cannot share one object.
std::unique_ptr<juce::Path> zrectangle()
{
    return zpolygon({{0, 0}, {15, 0}, {15, 8}, {0, 8}});
}

// A built-in PNG through the image cache; a null image when the resource is missing.
juce::Image zloadImage(const char* resourceName)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource(resourceName, size);
    // A misspelt name shows up only here at run time, as a null image; callers use isValid before
    // they take a size or build a cursor.
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory(data, size);
}
} // namespace

void ZGUIConstant::ZinitializeConstant()
{
    // Audio: flat on one side, round on the other.
    C_audioInputPath = std::make_unique<juce::Path>();
    C_audioInputPath->startNewSubPath(0.0f, 0.0f);
    C_audioInputPath->lineTo(11.25f, 0.0f);
    // The point (15, 4) is the control point and does not lie on the curve. Halfway along, x is
    // 0.25 * 11.25 + 0.5 * 15 + 0.25 * 11.25 = 13.125, so the tip stays inside the nominal width
    // of 15.
    C_audioInputPath->quadraticTo(15.0f, 4.0f, 11.25f, 8.0f);
    C_audioInputPath->lineTo(0.0f, 8.0f);
    C_audioInputPath->closeSubPath();
    C_audioOutputPath = std::make_unique<juce::Path>();
    C_audioOutputPath->startNewSubPath(15.0f, 0.0f);
    C_audioOutputPath->lineTo(15.0f, 8.0f);
    C_audioOutputPath->lineTo(3.75f, 8.0f);
    // The same curve mirrored: its tip reaches x = 1.875, not 0.
    C_audioOutputPath->quadraticTo(0.0f, 4.0f, 3.75f, 0.0f);
    C_audioOutputPath->closeSubPath();
    C_audioInputOutputPath = std::make_unique<juce::Path>();
    C_audioInputOutputPath->startNewSubPath(7.5f, 0.0f);
    C_audioInputOutputPath->lineTo(11.25f, 0.0f);
    C_audioInputOutputPath->quadraticTo(15.0f, 4.0f, 11.25f, 8.0f);
    C_audioInputOutputPath->lineTo(3.75f, 8.0f);
    C_audioInputOutputPath->quadraticTo(0.0f, 4.0f, 3.75f, 0.0f);
    C_audioInputOutputPath->closeSubPath();

    C_logicInputPath = zpolygon({{0, 0}, {15, 4}, {0, 8}});
    C_logicOutputPath = zpolygon({{0, 4}, {15, 0}, {15, 8}});
    C_logicInputOutputPath = zpolygon({{0, 4}, {7.5f, 0}, {15, 4}, {7.5f, 8}});
    C_controlInputPath = zellipse(15.0f, 8.0f);
    C_controlOutputPath = zellipse(15.0f, 8.0f);
    // This shape is 10 high, while the two one-way control shapes are 8, so code that places it
    // must not assume a common height.
    C_controlInputOutputPath = zpolygon({{7.5f, 0}, {0, 5}, {7.5f, 10}, {15, 5}});
    C_numericInputPath = zpolygon({{0, 0}, {15, 2}, {15, 7}, {0, 9}});
    C_numericOutputPath = zpolygon({{0, 2}, {15, 0}, {15, 9}, {0, 7}});
    C_numericInputOutputPath = zpolygon({{7.5f, 0}, {0, 5}, {7.5f, 10}, {15, 5}});
    C_byteStreamInputPath = zrectangle();
    C_byteStreamOutputPath = zrectangle();
    C_byteStreamInputOutputPath = zrectangle();
    C_danteDetailTransmitPath = zpolygon({{12, 0}, {12, 40.0f / 3.0f}, {6, 20}, {0, 40.0f / 3.0f}, {0, 0}});
    C_danteDetailReceivePath = zpolygon({{20, 0}, {20, 12}, {20.0f / 3.0f, 12}, {0, 6}, {20.0f / 3.0f, 0}});
    C_physicalInputPath = zrectangle();
    C_physicalOutputPath = zrectangle();

// Each list entry becomes one assignment. The macro is removed straight after use so its name
// cannot leak into later code.
#define Z_SET_COLOUR(name, argb) name = juce::Colour((juce::uint32) argb);
    Z_GUI_CONSTANT_COLOURS(Z_SET_COLOUR)
#undef Z_SET_COLOUR
    C_danteOverviewIOPath = zpolygon({{257, 50}, {267, 40}, {267, 60}});

// The # operator turns the entry's first argument into the lookup text, so NetworkPortOn_png is
// fetched as "NetworkPortOn_png". Width and height go unused in this pass. They are read in a
// second pass once the images are loaded, and only from valid ones, so after a first start a
// missing icon keeps size 0.
#define Z_LOAD_SIZED_ICON(resource, image, width, height) image = zloadImage(#resource);
    Z_GUI_CONSTANT_SIZED_ICONS(Z_LOAD_SIZED_ICON)
#undef Z_LOAD_SIZED_ICON
#define Z_LOAD_PLAIN_ICON(resource, image) image = zloadImage(#resource);
    Z_GUI_CONSTANT_PLAIN_ICONS(Z_LOAD_PLAIN_ICON)
#undef Z_LOAD_PLAIN_ICON
#define Z_TAKE_SIZE(resource, image, width, height)                                                                    \
    if (image.isValid())                                                                                               \
    {                                                                                                                  \
        width = image.getWidth();                                                                                      \
        height = image.getHeight();                                                                                    \
    }
    Z_GUI_CONSTANT_SIZED_ICONS(Z_TAKE_SIZE)
#undef Z_TAKE_SIZE

    C_customStopCursorImageData = zloadImage("StopCursor_png");
    // The cursor's hot spot is pixel (10, 10) of the image. If the image is missing the pointer is
    // not set, so code that uses it has to test for null.
    if (C_customStopCursorImageData.isValid())
        C_customStopCursorPtr = std::make_unique<juce::MouseCursor>(C_customStopCursorImageData, 10, 10);
}

// Releases the members explicitly because they are static and would otherwise live until static
// destruction, after the GUI has shut down. Resetting a null pointer does nothing, so a second
// call is harmless.
void ZGUIConstant::ZfreeConstant()
{
#define Z_FREE_PATH(name) name.reset();
    Z_GUI_CONSTANT_PATHS(Z_FREE_PATH)
#undef Z_FREE_PATH
#define Z_FREE_COLOUR(name, argb) name = juce::Colour();
    Z_GUI_CONSTANT_COLOURS(Z_FREE_COLOUR)
#undef Z_FREE_COLOUR
#define Z_FREE_SIZED_ICON(resource, image, width, height)                                                              \
    image = juce::Image();                                                                                             \
    width = 0;                                                                                                         \
    height = 0;
    Z_GUI_CONSTANT_SIZED_ICONS(Z_FREE_SIZED_ICON)
#undef Z_FREE_SIZED_ICON
#define Z_FREE_PLAIN_ICON(resource, image) image = juce::Image();
    Z_GUI_CONSTANT_PLAIN_ICONS(Z_FREE_PLAIN_ICON)
#undef Z_FREE_PLAIN_ICON
    C_customStopCursorPtr.reset();
    // Drops only this reference to the pixels; JUCE's image cache may hold its own for a while.
    C_customStopCursorImageData = juce::Image();
}
