// The Dante view's cross-point grid with 16, 32 and 64 devices of 64 transmit and 64 receive
// channels and up to 4,000 subscriptions (all receive channels of the smaller sizes): the time per
// crossing of laying the grid out, and per crossing the mouse moves over, grows at most 1.5 times
// from the smallest size to the largest; painting a screen of the grid into an image takes at most
// 2.5 times drawing the same rectangles and texts into that image directly.
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"

#include "ZDanteTableDevices.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/dante/ZDanteView.h"
#include "gui/foundation/ZGUIConstant.h"

#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int C_channels = 64;
constexpr int C_subscriptions = 4000;

// The routing points come from the built-in definitions.
bool zdefinitionsLoaded()
{
    static const bool loaded = ZDefinitionLibraryManager::ZgetDefinition(600000) != nullptr ||
                               ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    return loaded;
}

// n devices "D<i>" whose receive channels subscribe, in turn, to channels of the other devices.
struct DanteGrid
{
    explicit DanteGrid(int n)
    {
        ZGUIConstant::ZinitializeConstant();
        subscribed = juce::jmin(C_subscriptions, n * C_channels);
        std::vector<ztest::DanteTableDevices::Table> tables((size_t) n);
        for (int i = 0; i < n; ++i)
        {
            auto& t = tables[(size_t) i];
            t.name = "D" + juce::String(i);
            t.inputs = t.outputs = C_channels;
            for (int k = 0; k < C_channels; ++k)
            {
                t.transmitNames.push_back("tx" + juce::String(k));
                t.receiveNames.push_back("rx" + juce::String(k));
            }
            t.subscriptions.resize(C_channels);
        }
        for (int s = 0; s < subscribed; ++s)
        {
            const int receiver = s % n, channel = s / n, transmitter = (receiver + 1 + s % (n - 1)) % n;
            tables[(size_t) receiver].subscriptions[(size_t) channel] =
                "tx" + juce::String((s * 7) % C_channels) + "@D" + juce::String(transmitter);
        }
        // The grid is open before the devices join, as in the Dante view: their subscriptions'
        // squares appear as the devices are wired.
        grid = std::make_unique<ZDanteDetailConnectionEditor>(&devices.routing);
        grid->ZinstantiateContainerGUIComponent();
        for (const auto& t : tables)
            devices.add(t);
        grid->zlayoutDetailChild();
        crossings = (double) n * C_channels * (double) n * C_channels;
    }
    ~DanteGrid() { grid.reset(); }

    // Every device shows its channels as rows and columns and the subscriptions show their squares.
    bool shown() const
    {
        int squares = 0, blocks = 0;
        for (; auto* block = grid->ZgetBlockAtOrder(blocks); ++blocks)
        {
            if (block->ZgetInputPinCount() != C_channels || block->ZgetOutputPinCount() != C_channels)
                return false;
            for (int k = 0; k < C_channels; ++k)
                squares += block->ZgetInputPin(k)->ZgetInputLink() != nullptr ? 1 : 0;
        }
        return blocks == devices.routing.ZgetRoutingDevices().size() && squares == subscribed;
    }

    ztest::DanteTableDevices devices;
    std::unique_ptr<ZDanteDetailConnectionEditor> grid;
    int subscribed = 0;
    double crossings = 0;
};

// Thread CPU seconds of one layout of the whole grid.
double zlayout(DanteGrid& g)
{
    const double start = ZthreadSeconds();
    g.grid->zlayoutDetailChild();
    return ZthreadSeconds() - start;
}

// Thread CPU seconds per crossing of the mouse moving along receive rows crossing by crossing, as
// the mouse filter reports each position to the row under the mouse: runs of 64 crossings from
// random starts, the mouse leaving the row after each run.
double zhover(DanteGrid& g, int moves, std::mt19937& random)
{
    const int n = g.devices.routing.ZgetRoutingDevices().size();
    const int width = g.grid->getWidth();
    std::uniform_int_distribution<int> device(0, n - 1), channel(0, C_channels - 1), x(0, width - 1);
    std::vector<std::pair<ZGUISystemDanteConnectionDetailIO*, int>> path; // row, x (-1: left)
    while ((int) path.size() < moves)
    {
        auto* row = dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(
            g.grid->ZgetBlockAtOrder(device(random))->ZgetInputPin(channel(random)));
        const int start = x(random);
        for (int k = 0; k < C_channels; ++k)
            path.emplace_back(row, (start + 13 * k) % width);
        path.emplace_back(row, -1);
    }
    const double start = ZthreadSeconds();
    for (const auto& [row, at] : path)
        row->ZmouseFilterEventHandler((ZorvanMouseEventType) 1, at, at < 0 ? -1 : row->getY() + 6, 0, 0);
    return (ZthreadSeconds() - start) / (double) path.size();
}

void BM_DanteGridLayoutAndHover16To64Devices(benchmark::State& state)
{
    if (!zdefinitionsLoaded())
    {
        state.SkipWithError("definitions not loaded");
        return;
    }
    DanteGrid small(16), middle(32), large(64);
    if (!small.shown() || !middle.shown() || !large.shown())
    {
        state.SkipWithError("the grid does not show every channel and subscription");
        return;
    }
    std::mt19937 random(7);
    std::vector<double> layoutSmall, layoutMiddle, layoutLarge, hoverSmall, hoverMiddle, hoverLarge;
    for (auto _ : state)
    {
        layoutSmall.push_back(zlayout(small) / small.crossings);
        layoutMiddle.push_back(zlayout(middle) / middle.crossings);
        layoutLarge.push_back(zlayout(large) / large.crossings);
        hoverSmall.push_back(zhover(small, 2000, random));
        hoverMiddle.push_back(zhover(middle, 2000, random));
        hoverLarge.push_back(zhover(large, 2000, random));
    }
    ZgoalAtMost(state, "layout_per_crossing_64_over_16", ZmedianRatio(layoutLarge, layoutSmall), 1.5);
    ZgoalAtMost(state, "layout_per_crossing_32_over_16", ZmedianRatio(layoutMiddle, layoutSmall), 1.5);
    ZgoalAtMost(state, "hover_per_crossing_64_over_16", ZmedianRatio(hoverLarge, hoverSmall), 1.5);
    ZgoalAtMost(state, "hover_per_crossing_32_over_16", ZmedianRatio(hoverMiddle, hoverSmall), 1.5);
    state.counters["layout_ms_64"] = Zmedian(layoutLarge) * large.crossings * 1000.0;
    state.counters["hover_us_64"] = Zmedian(hoverLarge) * 1.0e6;
}
BENCHMARK(BM_DanteGridLayoutAndHover16To64Devices)->Unit(benchmark::kMillisecond)->Iterations(5);

// A screen of the grid around its middle (a few devices' bands, their own squares on the
// diagonal), as its scroll window paints it.
juce::Rectangle<int> zscreen(const DanteGrid& g)
{
    return juce::Rectangle<int>(1920, 1080).withCentre(g.grid->getLocalBounds().getCentre());
}

// The floor: the grid's rectangles (every row and column, every square) and texts (the devices'
// own-square labels) drawn straight into the image, clipped to the same screen.
double zfloorPaint(DanteGrid& g, juce::Image& image)
{
    const auto screen = zscreen(g);
    const double start = ZthreadSeconds();
    juce::Graphics gr(image);
    gr.setOrigin(-screen.getPosition());
    gr.reduceClipRegion(screen);
    gr.fillAll(ZGUIConstant::C_editorBackColour);
    for (int order = 0;; ++order)
    {
        auto* block = g.grid->ZgetBlockAtOrder(order);
        if (block == nullptr)
            break;
        gr.setColour(ZGUIConstant::C_danteViewConnectionDetailIOColour);
        for (int k = 0; k < block->ZgetInputPinCount(); ++k)
            gr.fillRect(block->ZgetInputPin(k)->getBounds());
        for (int k = 0; k < block->ZgetOutputPinCount(); ++k)
            gr.fillRect(block->ZgetOutputPin(k)->getBounds());
        if (auto* label = block->ZgetSameDeviceLabel())
        {
            gr.setColour(juce::Colours::darkgrey);
            gr.fillRect(label->getBounds());
            gr.setColour(juce::Colours::grey);
            gr.setFont(10.0f);
            gr.drawFittedText(label->getText(), label->getBounds(), juce::Justification::centred, 2);
        }
        gr.setColour(ZGUIConstant::C_danteConnectionLinkColour);
        for (int k = 0; k < block->ZgetInputPinCount(); ++k)
            if (auto* link = block->ZgetInputPin(k)->ZgetInputLink())
                gr.fillRoundedRectangle(link->getBounds().toFloat(), 4.0f);
    }
    return ZthreadSeconds() - start;
}

double zgridPaint(DanteGrid& g, juce::Image& image)
{
    const auto screen = zscreen(g);
    const double start = ZthreadSeconds();
    juce::Graphics gr(image);
    gr.setOrigin(-screen.getPosition());
    gr.reduceClipRegion(screen);
    g.grid->paintEntireComponent(gr, true);
    return ZthreadSeconds() - start;
}

void BM_DanteGridPaint64Devices(benchmark::State& state)
{
    if (!zdefinitionsLoaded())
    {
        state.SkipWithError("definitions not loaded");
        return;
    }
    DanteGrid large(64);
    if (!large.shown())
    {
        state.SkipWithError("the grid does not show every channel and subscription");
        return;
    }
    const auto screen = zscreen(large);
    juce::Image image(juce::Image::ARGB, screen.getWidth(), screen.getHeight(), true);
    std::vector<double> painted, floor;
    for (auto _ : state)
    {
        painted.push_back(zgridPaint(large, image));
        floor.push_back(zfloorPaint(large, image));
    }
    ZgoalAtMost(state, "grid_paint_over_rectangles_and_texts", ZmedianRatio(painted, floor), 2.5);
    state.counters["grid_paint_ms_64"] = Zmedian(painted) * 1000.0;
}
BENCHMARK(BM_DanteGridPaint64Devices)->Unit(benchmark::kMillisecond)->Iterations(21);
} // namespace
#endif
