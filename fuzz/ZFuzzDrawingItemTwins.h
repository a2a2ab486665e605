/*
 * Turns one fuzz input into a drawing item and stops the process with a trap when a rule about
 * pictures, geometry or hit testing is broken. The input is cut into 13 attribute bytes and a
 * picture. The picture decoder and the shape geometry are checked first, in either build. With the
 * GUI, the same attributes then become a model, the model names its twin, and the twin is driven
 * through both modes. Nothing is kept between inputs, so a failing input can be replayed alone.
 */
#pragma once
// Reads arbitrary bytes as a drawing item's attributes followed by its picture bytes: the picture
// is decoded as page items and buttons decode it (refused by its header before decoding when a
// side is over 4,096 pixels), and the shape geometry is asked at points in and around the item.
// In a build with the GUI the item's twin is made, switched between modes and selections,
// painted and hit-tested, with the picture in an image item and a picture page button.
#include "gui/canvas/ZDrawingItemGeometry.h"
#include "gui/foundation/ZPictureSource.h"

#ifdef Z_FUZZ_GUI
#include "gui/canvas/ZGUIDrawingButtons.h"
#include "gui/canvas/ZGUIDrawingItems.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "model/drawing/ZDrawingWebBrowserComponent.h"

#include <memory>
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zdrawingtwinsfuzz
{
// Values go in exactly as read, with no range check: kind, type and flags are 0 to 255, while the
// other fields are signed and may be zero or negative.
struct Attributes
{
    // The flag bits mean different things per kind: bit 1 fills a shape or shows a browser's menu,
    // bit 2 picks a label's border colour or shows the back button. Bit 16 selects the twin
    // whatever its kind.
    int kind, type, thickness, width, height, fontSize, flags;
};

// Copies the bytes because p may not be aligned for an int. The caller must have four bytes at p.
inline int zread32(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The sign is kept when widening: bytes FF FF give -1, not 65535.
inline int zread16(const uint8_t* p)
{
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

#ifdef Z_FUZZ_GUI
// Made by the object factory, as a file makes them, so each names its on-screen twin.
template <class Model>
std::unique_ptr<Model> zmake(int objectID)
{
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject((ZorvanObjectID) objectID, nullptr, nullptr));
    auto* model = dynamic_cast<Model*>(made.get());
    // A failed cast also covers a null object, so an unregistered ID and an ID of another class
    // both stop here.
    if (model == nullptr)
        __builtin_trap();
    // Ownership passes to the typed pointer only once the cast has succeeded.
    made.release();
    return std::unique_ptr<Model>(model);
}

inline std::unique_ptr<ZComponent> zmodel(const Attributes& a, const uint8_t* picture, size_t pictureSize)
{
    std::unique_ptr<ZComponent> made;
    // kind comes from one byte, so the remainder is 0 to 7: 13 gives 5, a page button, and 7 falls
    // to the default, the browser.
    switch (a.kind % 8)
    {
    case 0:
    case 1:
    {
        std::unique_ptr<ZDrawingOutlinedShape> shape;
        if (a.kind % 8 == 0)
            shape = zmake<ZDrawingEllipseComponent>(112104);
        else
            shape = zmake<ZDrawingRectangleComponent>(112102);
        shape->lineThickness = a.thickness;
        shape->fillArea = (a.flags & 1) != 0;
        made = std::move(shape);
        break;
    }
    case 2:
    {
        auto line = zmake<ZDrawingLineComponent>(112103);
        line->lineType = a.type;
        line->lineThickness = a.thickness;
        made = std::move(line);
        break;
    }
    case 3:
    {
        auto label = zmake<ZDrawingLabelComponent>(112100);
        // The picture bytes double as the label's text, at most 64 of them, so the cut may fall
        // inside a UTF-8 character.
        label->labelText = juce::String::fromUTF8((const char*) picture, (int) juce::jmin<size_t>(pictureSize, 64));
        label->borderColour = (a.flags & 2) != 0 ? "transparentBlack" : "red";
        made = std::move(label);
        break;
    }
    case 4:
    {
        auto image = zmake<ZDrawingImageComponent>(112101);
        image->imageData.replaceAll(picture, pictureSize);
        image->imageName = "x.png";
        made = std::move(image);
        break;
    }
    case 5:
    case 6:
    {
        std::unique_ptr<ZDrawingPageButtonComponent> button;
        if (a.kind % 8 == 5)
            button = zmake<ZDrawingPageButtonComponent>(112016);
        else
            button = zmake<ZDrawingPanelLogoutButtonComponent>(112023);
        button->buttonType = a.type;
        button->imageData.replaceAll(picture, pictureSize);
        button->imageName = "x.png";
        button->label = "Go";
        made = std::move(button);
        break;
    }
    default:
    {
        auto web = zmake<ZDrawingWebBrowserComponent>(112105);
        web->showMenu = (a.flags & 1) != 0;
        web->showBack = (a.flags & 2) != 0;
        web->showForward = (a.flags & 4) != 0;
        web->showReload = (a.flags & 8) != 0;
        made = std::move(web);
        break;
    }
    }
    // Size and font size belong to the shared base, so they are set once here for whichever kind
    // was made.
    auto* sizable = dynamic_cast<ZSizableComponent*>(made.get());
    sizable->width = a.width;
    sizable->height = a.height;
    sizable->fontSize = a.fontSize;
    return made;
}

inline void zshowTwin(const Attributes& a, const uint8_t* picture, size_t pictureSize)
{
    auto model = zmodel(a, picture, pictureSize);
    // The model stays owned by this function and is declared first, so the twin made from it is
    // destroyed before it.
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(model->guiObjectID, nullptr, model.get()));
    auto* twin = dynamic_cast<ZGUIDrawingComponent*>(made.get());
    if (twin == nullptr)
        __builtin_trap();
    twin->ZinstantiateGUIChildObject();
    juce::Image canvas(juce::Image::ARGB, 96, 96, true);
    // Round 0 is edit mode and round 1 control mode. Selection is cleared at the end of a round,
    // so it is set again in the next.
    for (int round = 0; round < 2; ++round)
    {
        twin->ZsetGUIOperatingMode(round == 0 ? Z_GUI_EDIT_MODE : Z_GUI_CONTROL_MODE, true);
        twin->ZsetSelectState((a.flags & 16) != 0);
        {
            juce::Graphics g(canvas);
            // Keeps the clip between 1 and 96 pixels a side: a width of -5 gives 1, and 500 gives
            // 96.
            g.reduceClipRegion(0, 0, juce::jlimit(1, 96, twin->getWidth()), juce::jlimit(1, 96, twin->getHeight()));
            twin->paintEntireComponent(g, false);
        }
        const bool shape = dynamic_cast<ZGUIDrawingEllipseComponent*>(twin) != nullptr ||
                           dynamic_cast<ZGUIDrawingRectangleComponent*>(twin) != nullptr ||
                           dynamic_cast<ZGUIDrawingLineComponent*>(twin) != nullptr;
        // Steps through -2, 1, 4 up to 37 on each axis, 196 points, starting outside the item's
        // top left corner.
        for (int y = -2; y < 40; y += 3)
            for (int x = -2; x < 40; x += 3)
                if (twin->hitTest(x, y) && shape && round == 1)
                    __builtin_trap(); // shapes catch nothing in control mode
        twin->ZsetSelectState(false);
    }
    if (auto* image = dynamic_cast<ZGUIDrawingImageComponent*>(twin))
        if (image->ZgetPicture().getWidth() > ZPictureSource::C_maxItemSide)
            __builtin_trap();
}
#endif
} // namespace zdrawingtwinsfuzz

inline int ZfuzzDrawingItemTwinsOne(const uint8_t* data, size_t size)
{
    using namespace zdrawingtwinsfuzz;
    // 13 attribute bytes plus at least one picture byte, so the reads below stay in bounds and the
    // picture is never empty.
    if (size < 14)
        return 0;
    // The values fill the fields in declaration order, so reordering the struct would change what
    // an input means. Thickness takes bytes 2 to 5, then width, height and font size two bytes
    // each.
    Attributes a{data[0], data[1], zread32(data + 2), zread16(data + 6), zread16(data + 8), zread16(data + 10), data[12]};
    const uint8_t* picture = data + 13;
    const size_t pictureSize = size - 13;

    int width = 0, height = 0;
    const bool known = ZPictureSource::ZreadDimensions(picture, pictureSize, width, height);
    const auto image = ZPictureSource::Zdecode(picture, pictureSize, ZPictureSource::C_maxItemSide, false);
    // A decoded picture must have had a readable header, with both the header's sides and the
    // decoded sides within the limit. A picture that fails to decode passes without a check.
    if (image.isValid() && (!known || width > ZPictureSource::C_maxItemSide || height > ZPictureSource::C_maxItemSide ||
                            image.getWidth() > ZPictureSource::C_maxItemSide ||
                            image.getHeight() > ZPictureSource::C_maxItemSide))
        __builtin_trap();

    namespace geo = ZDrawingItemGeometry;
    for (int y = -2; y < 40; y += 3)
        for (int x = -2; x < 40; x += 3)
        {
            (void) geo::ZellipseStrokeHit(a.width, a.height, a.thickness, x, y);
            (void) geo::ZrectangleStrokeHit(a.width, a.height, a.thickness, x, y);
            (void) geo::ZlineStrokeHit(a.type, a.width, a.height, a.thickness, x, y);
            if (geo::ZshapeHit(true, true, true, true))
                __builtin_trap();
        }
    geo::ZLineStroke strokes[2];
    // The array has room for two strokes, so a larger count would describe strokes it cannot hold.
    if (geo::ZlineStrokes(a.type, a.width, a.height, strokes) > 2)
        __builtin_trap();
    const int drawn = geo::ZdrawnThickness(a.thickness, a.width, a.height);
    // Thickness may be negative in the input, for example -1 from four FF bytes, yet the drawn
    // value must be zero or more.
    if (drawn < 0)
        __builtin_trap();
    (void) geo::ZwebButtonRow(a.width, a.height, a.flags & 3);

#ifdef Z_FUZZ_GUI
    zshowTwin(a, picture, pictureSize);
#endif
    return 0;
}
