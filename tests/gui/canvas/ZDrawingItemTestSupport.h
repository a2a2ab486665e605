#pragma once
// Drawing items for the tests: made by the object factory, as a file or the library makes them,
// so that each names its on-screen twin.
#include "ZTestSupport.h"
#include "core/ZSystemSetting.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "model/drawing/ZDrawingWebBrowserComponent.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <type_traits>

namespace
{
// The object ID of each drawing item class.
template <class Model>
constexpr int zobjectID()
{
    if constexpr (std::is_same_v<Model, ZDrawingEllipseComponent>)
        return 112104;
    else if constexpr (std::is_same_v<Model, ZDrawingRectangleComponent>)
        return 112102;
    else if constexpr (std::is_same_v<Model, ZDrawingLineComponent>)
        return 112103;
    else if constexpr (std::is_same_v<Model, ZDrawingLabelComponent>)
        return 112100;
    else if constexpr (std::is_same_v<Model, ZDrawingImageComponent>)
        return 112101;
    else if constexpr (std::is_same_v<Model, ZDrawingPageButtonComponent>)
        return 112016;
    else if constexpr (std::is_same_v<Model, ZDrawingPageLogoutButtonComponent>)
        return 112022;
    else if constexpr (std::is_same_v<Model, ZDrawingPanelLogoutButtonComponent>)
        return 112023;
    else
        return 112105;
}

// A drawing item at (x, y) of w x h.
template <class Model>
std::unique_ptr<Model> zmodel(int x, int y, int w, int h)
{
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(zobjectID<Model>(), nullptr, nullptr));
    std::unique_ptr<Model> model(dynamic_cast<Model*>(made.get()));
    if (model == nullptr)
        return nullptr;
    made.release();
    model->x = x;
    model->y = y;
    model->width = w;
    model->height = h;
    return model;
}

// A PNG file's bytes: one colour, w x h.
inline juce::MemoryBlock zpng(juce::Colour colour, int w = 4, int h = 3)
{
    juce::Image image(juce::Image::ARGB, w, h, false);
    image.clear(image.getBounds(), colour);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return out.getMemoryBlock();
}

// A data folder of its own for one test, the previous one restored afterwards.
struct DataFolder
{
    DataFolder() : saved(ZSystemSetting::C_Singleton.dataFolder)
    {
        ZSystemSetting::C_Singleton.dataFolder = folder.dir.getFullPathName();
    }
    ~DataFolder() { ZSystemSetting::C_Singleton.dataFolder = saved; }
    ztest::TempFolder folder;
    juce::String saved;
};
} // namespace
