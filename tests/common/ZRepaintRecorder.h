#pragma once
// Stands in for a window's peer: collects the areas that the components on a page ask to
// repaint, and paints a frame as the peer does, clipped to those areas only (each cleared
// first). Used by GUI tests and the widget benchmarks.
#include <juce_gui_basics/juce_gui_basics.h>

namespace ztest
{
struct ZRepaintRecorder : juce::CachedComponentImage
{
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.add(owner->getLocalBounds());
        return false;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.add(area);
        return false;
    }
    void releaseResources() override {}

    // The page shows, and every repaint of it or of a component on it is recorded from now on.
    // The page owns the recorder.
    static ZRepaintRecorder& ZattachTo(juce::Component& page)
    {
        auto* recorder = new ZRepaintRecorder();
        recorder->owner = &page;
        page.setCachedComponentImage(recorder);
        page.setVisible(true);
        recorder->areas.clear();
        return *recorder;
    }

    // Out of line, so that profiles show the frame apart from what led to it.
    [[gnu::noinline]] void ZpaintFrame(juce::Image& frame)
    {
        const auto dirty = areas;
        areas.clear();
        if (dirty.isEmpty())
            return;
        for (const auto& r : dirty)
        {
            frame.clear(r);
            pixels += (double) r.getWidth() * r.getHeight();
        }
        ++frames;
        juce::LowLevelGraphicsSoftwareRenderer context(frame, {}, dirty);
        juce::Graphics g(context);
        owner->paintEntireComponent(g, true);
    }

    // Thousands of pixels repainted per frame, on average.
    double ZkilopixelsPerFrame() const { return frames > 0 ? pixels / frames / 1000.0 : 0.0; }

    juce::Component* owner = nullptr;
    juce::RectangleList<int> areas;
    double pixels = 0;
    int frames = 0;
};
} // namespace ztest
