// The Dante view's cross-point grid with 16, 32 and 64 devices of 64 transmit and 64 receive
// channels and up to 4,000 subscriptions (all receive channels of the smaller sizes): the time per
// crossing of laying the grid out and of hovering over it grows at most 1.5 times from the
// smallest size to the largest; painting the grid into an image takes at most 2.5 times drawing
// the same rectangles and texts into an image directly.
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"

#include "ZDanteTableDevices.h"
#include "gui/dante/ZDanteView.h"
#include "gui/foundation/ZGUIConstant.h"

#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int C_channels = 64;
constexpr int C_subscriptions = 4000;

// n devices "D<i>" whose receive channels subscribe, in turn, to channels of the other devices.
struct DanteGrid
{
    explicit DanteGrid(int n)
    {
        ZGUIConstant::ZinitializeConstant();
        const int subscribed = juce::jmin(C_subscriptions, n * C_channels);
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
        for (const auto& t : tables)
            devices.add(t);
        grid = std::make_unique<ZDanteDetailConnectionEditor>(&devices.routing);
        grid->ZinstantiateContainerGUIComponent();
        grid->zlayoutDetailChild();
        crossings = (double) n * C_channels * (double) n * C_channels;
    }
    ~DanteGrid() { grid.reset(); }

    ztest::DanteTableDevices devices;
    std::unique_ptr<ZDanteDetailConnectionEditor> grid;
    double crossings = 0;
};

// Thread CPU seconds of one layout of the whole grid.
double zlayout(DanteGrid& g)
{
    const double start = ZthreadSeconds();
    g.grid->zlayoutDetailChild();
    return ZthreadSeconds() - start;
}

// Thread CPU seconds of the mouse moving over `moves` crossings along receive rows, as the
// mouse filter reports them to the row under the mouse.
double zhover(DanteGrid& g, int moves, std::mt19937& random)
{
    const int n = g.devices.routing.ZgetRoutingDevices().size();
    std::uniform_int_distribution<int> device(0, n - 1), channel(0, C_channels - 1);
    std::uniform_int_distribution<int> x(0, g.grid->getWidth() - 1);
    std::vector<std::pair<ZGUISystemDanteConnectionDetailIO*, int>> path;
    for (int m = 0; m < moves; ++m)
        if (auto* block = g.grid->ZgetBlockAtOrder(device(random)))
            path.emplace_back(dynamic_cast<ZGUISystemDanteConnectionDetailIO*>(block->ZgetInputPin(channel(random))),
                              x(random));
    const double start = ZthreadSeconds();
    for (const auto& [row, at] : path)
        if (row != nullptr)
        {
            row->ZmouseFilterEventHandler((ZorvanMouseEventType) 1, at, row->getY() + 6, 0, 0);
            row->ZmouseFilterEventHandler((ZorvanMouseEventType) 1, -1, -1, 0, 0);
        }
    return (ZthreadSeconds() - start) / (double) juce::jmax<size_t>(1, path.size());
}

void BM_DanteGridLayoutAndHover16To64Devices(benchmark::State& state)
{
    DanteGrid small(16), middle(32), large(64);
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

// The floor: the grid's rectangles (every row and column, every square) and texts (the devices'
// own-square labels) drawn straight into an image of the grid's size.
double zfloorPaint(DanteGrid& g, juce::Image& image)
{
    const double start = ZthreadSeconds();
    juce::Graphics gr(image);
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
            gr.setColour(juce::Colours::white);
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
    const double start = ZthreadSeconds();
    juce::Graphics gr(image);
    g.grid->paintEntireComponent(gr, true);
    return ZthreadSeconds() - start;
}

void BM_DanteGridPaint64Devices(benchmark::State& state)
{
    DanteGrid large(64);
    juce::Image image(juce::Image::ARGB, large.grid->getWidth(), large.grid->getHeight(), true);
    std::vector<double> painted, floor;
    for (auto _ : state)
    {
        painted.push_back(zgridPaint(large, image));
        floor.push_back(zfloorPaint(large, image));
    }
    ZgoalAtMost(state, "grid_paint_over_rectangles_and_texts", ZmedianRatio(painted, floor), 2.5);
    state.counters["grid_paint_ms_64"] = Zmedian(painted) * 1000.0;
}
BENCHMARK(BM_DanteGridPaint64Devices)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
#endif
