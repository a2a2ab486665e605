// Live indicators on a control page: 8 and 64 meters at 20 values a second, 20 and 200 LEDs at 10,
// and network-view tiles whose status word changes, 30 and 300 of them. Each reports the
// message-thread time per widget of the large page over the small one (goal 1.5), and meters
// and LEDs the area repainted over the strips that changed (goal 1.2).
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"
#include "ZBenchTileView.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/controls/ZGUIControlLedComponent.h"
#include "gui/controls/ZGUIControlMeterComponent.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlLedComponents.h"
#include "model/controls/ZControlMeterComponent.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "objects/ZObjectFactory.h"

#include "ZRepaintRecorder.h"

#include <memory>
#include <vector>

namespace
{
constexpr ZorvanObjectID C_meterID = 112003, C_meterGuiID = 501302;
constexpr ZorvanObjectID C_ledID = 112006, C_ledGuiID = 501306;
constexpr int C_gainModule = 1; // built-in gain: parameter 1 "Gain", raw -1000 .. 200

void zloadDefinitions()
{
    if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
}

std::unique_ptr<ZDSPZorvanParameterID> zgainParameter(int channel)
{
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetModuleDefinitionName("GAIN___0");
    id->ZsetDeviceProjectPermID(1);
    id->ZsetModulePermID(1);
    id->ZsetDSPModType(0);
    id->ZsetDSPChannelID((juce::uint8) channel);
    id->ZsetDSPAuxID(0);
    id->ZsetDSPParamID(1);
    id->dspType = ZORVAN_DSP_TYPE_TOLMAR;
    id->ZregenerateProxyKey();
    return id;
}

// A page on the desktop (indicators draw only while showing) of `count` widgets of one kind, each
// bound offline to the gain of the one gain module; values arrive as a device reports them.
template <class Model, class Widget>
struct IndicatorPage
{
    IndicatorPage(int count, ZorvanObjectID modelID, ZorvanObjectID guiID, int width, int height,
                  const std::function<void(Model&)>& setUp)
    {
        zloadDefinitions();
        ZGUIConstant::ZinitializeConstant();
        module.reset(dynamic_cast<ZDSPCompilableComponent*>(ZBaseObject::ZcreateObject(C_gainModule, nullptr, nullptr)));
        const int columns = 16;
        page.setSize(columns * (width + 4), ((count + columns - 1) / columns) * (height + 4));
        for (int i = 0; i < count; ++i)
        {
            std::unique_ptr<Model> model(dynamic_cast<Model*>(ZBaseObject::ZcreateObject(modelID, nullptr, nullptr)));
            model->width = width;
            model->height = height;
            model->fontSize = 12;
            model->fillColour = "white";
            model->textColour = "black";
            model->borderColour = "";
            model->ZaddDSPParameter(zgainParameter(0));
            model->zattachOfflineDSPModule(module.get());
            setUp(*model);
            std::unique_ptr<Widget> widget(dynamic_cast<Widget*>(
                ZBaseObject::ZcreateObject(guiID, nullptr, static_cast<ZComponent*>(model.get()))));
            widget->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
            widget->ZinstantiateGUIChildObject();
            widget->ZconnectOfflineDataValueMode();
            page.addAndMakeVisible(widget.get());
            widget->setTopLeftPosition((i % columns) * (width + 4), (i / columns) * (height + 4));
            models.push_back(std::move(model));
            widgets.push_back(std::move(widget));
        }
        page.addToDesktop(0);
        frame = juce::Image(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        {
            juce::Graphics g(frame);
            page.paintEntireComponent(g, true);
        }
        recorder = &ztest::ZRepaintRecorder::ZattachTo(page);
    }
    ~IndicatorPage()
    {
        page.removeFromDesktop();
        widgets.clear();
        models.clear();
    }
    void report(size_t i, int raw)
    {
        juce::var device(raw);
        models[i]->zupdateObjectDSPValue(device);
    }

    juce::Component page;
    std::unique_ptr<ZDSPCompilableComponent> module;
    std::vector<std::unique_ptr<Model>> models;
    std::vector<std::unique_ptr<Widget>> widgets;
    juce::Image frame;
    ztest::ZRepaintRecorder* recorder = nullptr;
};

using MeterPage = IndicatorPage<ZControlMeterComponent, ZGUIControlMeterComponent>;
using LedPage = IndicatorPage<ZControlLedComponent, ZGUIControlLedComponent>;

std::unique_ptr<MeterPage> zmeters(int count)
{
    return std::make_unique<MeterPage>(count, C_meterID, C_meterGuiID, 40, 146,
                                       [](ZControlMeterComponent& m)
                                       {
                                           m.meterType = ZControlMeterComponent::C_typeVertical;
                                           m.numLED = 12;
                                       });
}

std::unique_ptr<LedPage> zleds(int count)
{
    return std::make_unique<LedPage>(count, C_ledID, C_ledGuiID, 120, 30,
                                     [](ZControlLedComponent& m) { m.ledThreshold = 0; });
}

// Meter levels alternate between two values a few segments apart; the strips that change are
// the segments between the two levels and the value text under the bar.
constexpr int C_meterLow = -800, C_meterHigh = -100;

double zmeterChangedPixels(MeterPage& p, int from, int to)
{
    double pixels = 0;
    for (auto& w : p.widgets)
    {
        const int a = ZControlMeterComponent::ZcountLitSegments(w->segmentCount, from, -1000, 200);
        const int b = ZControlMeterComponent::ZcountLitSegments(w->segmentCount, to, -1000, 200);
        juce::Rectangle<int> strip;
        for (int s = juce::jmin(a, b); s < juce::jmax(a, b); ++s)
            strip = strip.isEmpty() ? w->ZgetSegmentArea(s) : strip.getUnion(w->ZgetSegmentArea(s));
        pixels += (double) strip.getWidth() * strip.getHeight();
        const auto text = w->ZgetLabelArea();
        pixels += (double) text.getWidth() * text.getHeight();
    }
    return pixels;
}

// One second of values (ticks) on every widget, painted as the window would, in thread CPU time.
template <class Page>
double zsecondOfValues(Page& p, int ticks, int& phase, int low, int high)
{
    const double start = ZthreadSeconds();
    for (int t = 0; t < ticks; ++t)
    {
        phase ^= 1;
        for (size_t i = 0; i < p.models.size(); ++i)
            p.report(i, phase != 0 ? high : low);
        p.recorder->ZpaintFrame(p.frame);
    }
    return ZthreadSeconds() - start;
}

template <class Page>
void zgrowth(benchmark::State& state, std::unique_ptr<Page> small, std::unique_ptr<Page> large, int ticks, int low,
             int high, double changedPerTickSmall, double changedPerTickLarge)
{
    std::vector<double> perWidgetSmall, perWidgetLarge;
    int phaseSmall = 0, phaseLarge = 0;
    // Warm both pages once so every widget has painted its first level.
    zsecondOfValues(*small, 2, phaseSmall, low, high);
    zsecondOfValues(*large, 2, phaseLarge, low, high);
    small->recorder->pixels = large->recorder->pixels = 0;
    small->recorder->frames = large->recorder->frames = 0;
    int seconds = 0;
    for (auto _ : state)
    {
        perWidgetSmall.push_back(zsecondOfValues(*small, ticks, phaseSmall, low, high) / (double) small->models.size());
        perWidgetLarge.push_back(zsecondOfValues(*large, ticks, phaseLarge, low, high) / (double) large->models.size());
        ++seconds;
    }
    ZgoalAtMost(state, "per_widget_large_over_small", ZmedianRatio(perWidgetLarge, perWidgetSmall), 1.5);
    const double changed = (changedPerTickSmall + changedPerTickLarge) * ticks * seconds;
    const double repainted = small->recorder->pixels + large->recorder->pixels;
    ZgoalAtMost(state, "repainted_over_changed", changed > 0 ? repainted / changed : 0.0, 1.2);
    state.counters["message_ms_per_s_large"] = Zmedian(perWidgetLarge) * (double) large->models.size() * 1000.0;
}

void BM_Meters8And64At20PerSecond(benchmark::State& state)
{
    auto small = zmeters(8), large = zmeters(64);
    const double a = zmeterChangedPixels(*small, C_meterLow, C_meterHigh);
    const double b = zmeterChangedPixels(*large, C_meterLow, C_meterHigh);
    zgrowth(state, std::move(small), std::move(large), 20, C_meterLow, C_meterHigh, a, b);
}
BENCHMARK(BM_Meters8And64At20PerSecond)->Unit(benchmark::kMillisecond)->Iterations(5);

double zlampPixels(LedPage& p)
{
    double pixels = 0;
    for (auto& w : p.widgets)
        pixels += (double) w->ZgetLampArea().getWidth() * w->ZgetLampArea().getHeight();
    return pixels;
}

void BM_Leds20And200At10PerSecond(benchmark::State& state)
{
    auto small = zleds(20), large = zleds(200);
    // Every report crosses the threshold, so every lamp changes each tick.
    const double a = zlampPixels(*small), b = zlampPixels(*large);
    zgrowth(state, std::move(small), std::move(large), 10, -100, 100, a, b);
}
BENCHMARK(BM_Leds20And200At10PerSecond)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TileStatusWord30And300(benchmark::State& state)
{
    ZBenchTileView small(30), large(300);
    std::vector<double> perTileSmall, perTileLarge;
    juce::uint32 word = 0;
    for (auto _ : state)
    {
        // Bits of the status word the tiles show, changed in turn.
        word = (word + 0x5) & 0x3f;
        perTileSmall.push_back(small.change(word) / (double) small.tiles.size());
        perTileLarge.push_back(large.change(word) / (double) large.tiles.size());
    }
    ZgoalAtMost(state, "per_tile_300_over_30", ZmedianRatio(perTileLarge, perTileSmall), 1.5);
}
BENCHMARK(BM_TileStatusWord30And300)->Unit(benchmark::kMillisecond)->Iterations(15);
} // namespace
#endif
