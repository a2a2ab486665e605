// What a canvas bench's floor draws straight into an image: the background, the blocks' rectangles
// and names, the pins' shapes and icons, the blocks' pictures, the wire runs and the cable labels,
// collected from the canvas once so the floor does the same drawing minus the components.
#pragma once

#include "ZBenchWireRuns.h"

#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"

#include <utility>
#include <vector>

// What the floor draws: the blocks' rectangles and names, pin shapes, cable runs and labels.
struct CanvasFloor
{
    // The canvas itself, whose own painting (its background) the floor repeats.
    juce::Component* canvas = nullptr;
    struct Text
    {
        juce::String text;
        juce::Rectangle<int> area;
        juce::Colour background;
    };
    std::vector<juce::Rectangle<int>> blocks;
    std::vector<Text> names;
    std::vector<std::pair<juce::Colour, juce::Path>> pins;
    struct Cable
    {
        juce::Colour colour;
        float thickness;
        std::vector<juce::Line<float>> runs;
    };
    std::vector<Cable> cables;
    std::vector<Text> labels;
    // Pin icons and block pictures, each drawn into its rectangle (scaled when the sizes differ).
    std::vector<std::pair<juce::Image, juce::Rectangle<int>>> icons;
};

template <typename Editor>
CanvasFloor ZcollectCanvasFloor(Editor& editor)
{
    CanvasFloor floor;
    floor.canvas = &editor;
    for (auto* child : editor.ZgetChildList())
    {
        auto* block = dynamic_cast<ZGUIConnectivityComponent*>(child);
        if (block == nullptr)
            continue;
        const auto bounds = block->getBounds();
        floor.blocks.push_back(bounds);
        floor.names.push_back({block->ZgetComponentName(),
                               {bounds.getX() + 3, bounds.getY() + 2, bounds.getWidth() - 6, 15},
                               juce::Colours::black});
        juce::Image picture;
        juce::Rectangle<int> pictureArea;
        if (block->ZgetPictureArea(picture, pictureArea))
            floor.icons.emplace_back(picture, pictureArea + bounds.getPosition());
        block->zforEachPin(
            [&](ZGUIIO* pin)
            {
                juce::Path shape;
                juce::Colour colour(0x66FFC0CB);
                if (!pin->ZgetPinShape(shape, colour))
                    shape.addRoundedRectangle(0.0f, 0.0f, 15.0f, 10.0f, 2.0f);
                const auto at = bounds.getPosition() + pin->getPosition();
                shape.applyTransform(juce::AffineTransform::translation((float) at.x, (float) at.y));
                floor.pins.emplace_back(colour, shape);
                juce::Image icon;
                juce::Point<int> iconAt;
                if (pin->ZgetPinIcon(icon, iconAt))
                    floor.icons.emplace_back(icon, icon.getBounds() + at + iconAt);
            });
        for (int i = 0; i < block->ZgetOutputPinCount(); ++i)
            for (auto* wire : block->ZgetOutputPin(i)->ZgetOutputLinks())
            {
                std::vector<juce::Line<float>> runs;
                ZforEachWireRun(*wire, [&runs](juce::Point<float> from, juce::Point<float> to)
                                { runs.emplace_back(from, to); });
                floor.cables.push_back(
                    {wire->getStrokeFill().colour, wire->getStrokeType().getStrokeThickness(), std::move(runs)});
                if (auto* system = dynamic_cast<ZGUISystemLink*>(wire); system != nullptr && system->ZhasCableLabel())
                    floor.labels.push_back(
                        {system->ZgetCableLabelText(), system->ZgetCableLabelBounds(), juce::Colour(0xFFFFFF00)});
            }
    }
    return floor;
}

inline void ZdrawCanvasFloor(const CanvasFloor& floor, juce::Graphics& g, float scale)
{
    g.addTransform(juce::AffineTransform::scale(scale));
    {
        juce::Graphics::ScopedSaveState state(g);
        floor.canvas->paint(g);
    }
    for (const auto& r : floor.blocks)
    {
        g.setColour(juce::Colours::grey);
        g.fillRect(r);
        g.setColour(juce::Colours::black);
        g.drawRect(r);
    }
    // Texts too small to read at this scale are left out, as the canvas leaves them out.
    const bool readable = ZGUISizableComponent::ZisTextReadable(g, 11.0f);
    g.setFont(11.0f);
    for (const auto& t : floor.names)
    {
        if (!readable)
            break;
        g.setColour(juce::Colours::white);
        g.drawText(t.text, t.area, juce::Justification::centred, true);
    }
    for (const auto& [colour, shape] : floor.pins)
    {
        g.setColour(colour);
        g.fillRect(shape.getBounds());
    }
    for (const auto& cable : floor.cables)
    {
        g.setColour(cable.colour);
        for (const auto& run : cable.runs)
        {
            if (run.getStartX() != run.getEndX() && run.getStartY() != run.getEndY())
                g.drawLine(run, cable.thickness);
            else
                g.fillRect(juce::Rectangle<float>(run.getStart(), run.getEnd()).expanded(cable.thickness * 0.5f));
        }
    }
    for (const auto& t : floor.labels)
    {
        g.setColour(t.background);
        g.fillRect(t.area);
        if (!readable)
            continue;
        g.setColour(juce::Colours::black);
        g.drawText(t.text, t.area.withTrimmedLeft(4), juce::Justification::left, true);
    }
    for (const auto& [icon, area] : floor.icons)
    {
        if (area.getWidth() == icon.getWidth() && area.getHeight() == icon.getHeight())
            g.drawImageAt(icon, area.getX(), area.getY());
        else
            g.drawImage(icon, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, icon.getWidth(),
                        icon.getHeight());
    }
}
