// A response graph widget of 1,030 x 300 (880 plot points) bound to an 8-band parametric
// equaliser, an order-8 Butterworth high-pass and an order-8 Linkwitz-Riley low-pass crossover, a
// 31-band graphic equaliser and a 4,096-tap custom FIR.
// - drag tick: one handle delivery of the equaliser (its curve, the sum, the handles) and the
//   widget painted into an image, within 3x computing that one curve with the curve core and
//   drawing the same magnitude and phase paths into an image of the same size;
// - paint: the widget painted into an image, within 2x drawing those paths alone.
// Ratios of medians taken in the same run.
//
// The element holds the sets' values as an online graph with no device attached (in one offline
// module's value table the sets' parameters would share keys): the coefficients arrive as the
// module's value, the rest band by band; a drag stores its values and sends nothing.
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "gui/foundation/ZMouseMoveEventFilter.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/modules/ZModulePreset.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "objects/ZObjectFactory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr ZorvanObjectID C_graphModelID = 112010, C_graphGuiID = 501309;
constexpr int C_peqDefinition = 11;
constexpr int C_width = 1030, C_height = 300;
constexpr int C_dragBand = 3;

// One graph type bound to a built-in module: roles (0 gain, 1 frequency, 2 band, 3 slope, 5 bypass,
// 6 type, 11 coefficients) to the module's parameter numbers. The crossover modules have no filter
// type parameter: the type role takes a number of their own.
struct Binding
{
    int type;
    const char* definition;
    std::vector<std::pair<int, int>> roles;
};

const Binding C_bindings[] = {
    {ZORVAN_GRAPH_PEQ, "PEQ____0", {{0, 2}, {1, 1}, {2, 3}, {5, 5}}},
    {ZORVAN_GRAPH_HIGH_PASS, "HPF48__0", {{1, 1}, {3, 2}, {6, 3}}},
    {ZORVAN_GRAPH_LOW_PASS, "LPF48__0", {{1, 1}, {3, 2}, {6, 3}}},
    {ZORVAN_GRAPH_GEQ, "GEQ____0", {{0, 1}, {5, 2}}},
    {ZORVAN_GRAPH_CUSTOM_FIR, "CUSTFIR0", {{11, 6}}},
};

std::unique_ptr<ZDSPZorvanParameterID> zanchor()
{
    auto id = std::make_unique<ZDSPZorvanParameterID>();
    id->ZsetModuleDefinitionName("PEQ____0");
    id->ZsetDeviceProjectPermID(1);
    id->ZsetModulePermID(1);
    id->ZsetDSPModType(0);
    id->ZsetDSPChannelID(0);
    id->ZsetDSPAuxID(0);
    id->ZsetDSPParamID(2);
    id->dspType = ZORVAN_DSP_TYPE_TOLMAR;
    id->ZregenerateProxyKey();
    return id;
}

// 4,096 coefficients as 32-bit floats, most significant byte first.
juce::MemoryBlock zcoefficients(int taps)
{
    juce::MemoryBlock block;
    for (int n = 0; n < taps; ++n)
    {
        const float v = (float) (std::sin(0.01 * n) * std::exp(-0.001 * n));
        juce::uint32 word;
        std::memcpy(&word, &v, sizeof(word));
        const juce::uint8 bytes[4] = {(juce::uint8) (word >> 24), (juce::uint8) (word >> 16), (juce::uint8) (word >> 8),
                                      (juce::uint8) word};
        block.append(bytes, 4);
    }
    return block;
}

struct GraphBench
{
    GraphBench()
    {
        if (ZDefinitionLibraryManager::ZgetDefinition(1u) == nullptr)
            ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_peqDefinition, nullptr, nullptr));
        if (auto* made = dynamic_cast<ZDSPCompilableComponent*>(object.get()))
        {
            object.release();
            module.reset(made);
            module->dspType = ZORVAN_DSP_TYPE_TOLMAR;
            module->ZreConstructIOPointsFromDefinition();
        }
        model.reset(dynamic_cast<ZControlGraphComponent*>(ZBaseObject::ZcreateObject(C_graphModelID, nullptr, nullptr)));
        if (module == nullptr || module->currentValues == nullptr || model == nullptr)
            return;
        model->ZaddDSPParameter(zanchor());
        for (const auto& b : C_bindings)
        {
            auto id = std::make_unique<ZControlGraphID>();
            id->graphType = b.type;
            id->moduleID = 1;
            id->moduleDefinitionName = b.definition;
            for (const auto& [role, parameter] : b.roles)
                id->paramID[role] = (juce::int16) parameter;
            model->ZsetControlGraphID((size_t) b.type, std::move(id));
        }
        // 31 bands: the equaliser holds 8, the crossovers 1, the FIR's length selector 10 (4,096 taps).
        model->ZsetNumberOfFrequencyBand(31);
        model->zdetachAllDSPProxy();
        model->ZsetDataValueMode(0);
        model->zattachOfflineDSPModule(module.get());
        // The coefficient block arrives as the module's value.
        const auto key = model->ZgetBandParameter(ZORVAN_GRAPH_CUSTOM_FIR, ZControlGraphComponent::C_binaryRole, 0)
                             ->ZgenerateParamKey();
        module->currentValues->ZsetValue(key, juce::var(zcoefficients(4096)));
        model->ZcurrentValueUpdatedHandler(key, false);
        // The other values as a device reports them, band by band.
        model->ZsetDataValueMode(1);
        const auto set = [this](int type, int role, int band, int raw)
        { model->ZupdateGraphNetworkDSPValue(type, role, band, raw); };
        for (int b = 0; b < 8; ++b)
        {
            set(ZORVAN_GRAPH_PEQ, 1, b, (int) (40.0 * std::pow(2.0, b)));
            set(ZORVAN_GRAPH_PEQ, 0, b, (b - 4) * 25);
            set(ZORVAN_GRAPH_PEQ, 2, b, 70);
        }
        set(ZORVAN_GRAPH_HIGH_PASS, 1, 0, 80);
        set(ZORVAN_GRAPH_HIGH_PASS, 3, 0, 7);
        set(ZORVAN_GRAPH_HIGH_PASS, 6, 0, 1);
        set(ZORVAN_GRAPH_LOW_PASS, 1, 0, 3000);
        set(ZORVAN_GRAPH_LOW_PASS, 3, 0, 7);
        set(ZORVAN_GRAPH_LOW_PASS, 6, 0, 2);
        for (int b = 0; b < 31; ++b)
            set(ZORVAN_GRAPH_GEQ, 0, b, (b % 9 - 4) * 10);

        model->width = C_width;
        model->height = C_height;
        gui.reset(dynamic_cast<ZGUIControlGraphComponent*>(
            ZBaseObject::ZcreateObject(C_graphGuiID, nullptr, static_cast<ZComponent*>(model.get()))));
        if (gui == nullptr)
            return;
        gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
        gui->ZinstantiateGUIChildObject();
        gui->setTopLeftPosition(0, 0);
        gui->ZobtainDataFromModel();
        thumb = gui->ZgetThumb(ZORVAN_GRAPH_PEQ, C_dragBand);
        if (thumb == nullptr)
            return;
        // As a press on the handle leaves it.
        gui->zselectControlThumb(ZORVAN_GRAPH_PEQ, C_dragBand);
        gui->dragOrigin = thumb->centre.toDouble();
        thumb->pressed = true;
        thumb->fineFactor = 1;
    }

    ~GraphBench()
    {
        if (thumb != nullptr)
            thumb->pressed = false;
        gui.reset();
        model.reset();
        module.reset();
    }

    // Built at its size, both curves shown, and every bound set's curve shaped by its values.
    bool ready() const
    {
        if (gui == nullptr || thumb == nullptr || gui->getWidth() != C_width || gui->getHeight() != C_height ||
            gui->plotWidth < 1 || gui->finalMagnitude.size() != (size_t) gui->plotWidth || !gui->showMagnitude ||
            !gui->showPhase)
            return false;
        for (const auto& b : C_bindings)
        {
            const auto& m = gui->magnitudes[(size_t) b.type];
            if (m.size() != (size_t) gui->plotWidth)
                return false;
            const auto [lo, hi] = std::minmax_element(m.begin(), m.end());
            if (*hi - *lo < 1.0)
                return false;
        }
        return true;
    }

    // The curve core's input for the equaliser, from the element's values.
    ZGraphCurveInput peqInput() const
    {
        ZGraphCurveInput input;
        input.graphType = ZORVAN_GRAPH_PEQ;
        input.numBands = model->ZgetBandCount(ZORVAN_GRAPH_PEQ);
        for (int b = 0; b < input.numBands; ++b)
        {
            auto& v = input.bands[(size_t) b];
            v.gain = model->ZgetGraphDisplayValueRounded(ZORVAN_GRAPH_PEQ, 0, b);
            v.frequency = model->ZgetGraphDisplayValueRounded(ZORVAN_GRAPH_PEQ, 1, b);
            v.bandwidth = model->ZgetGraphDisplayValueRounded(ZORVAN_GRAPH_PEQ, 2, b);
        }
        return input;
    }

    std::unique_ptr<ZDSPCompilableComponent> module;
    std::unique_ptr<ZControlGraphComponent> model;
    std::unique_ptr<ZGUIControlGraphComponent> gui;
    ZControlGraphThumb* thumb = nullptr; // owned by gui
};

void zpaintWidget(ZGUIControlGraphComponent& gui, juce::Image& image)
{
    image.clear(image.getBounds());
    juce::Graphics g(image);
    gui.paintEntireComponent(g, false);
}

// One curve as the widget draws it: from its base line along the points and back, filled and
// stroked.
template <typename RowOf>
void zdrawCurve(juce::Graphics& g, const std::vector<double>& values, float baseRow, RowOf rowOf, juce::Colour fill,
                juce::Colour stroke)
{
    const int count = (int) values.size();
    juce::Path path;
    path.startNewSubPath(30.0f, baseRow);
    for (int k = 0; k < count; ++k)
        path.lineTo((float) (30 + k), (float) rowOf(values[(size_t) k]));
    path.lineTo((float) (count + 29), baseRow);
    path.closeSubPath();
    g.setColour(fill);
    g.fillPath(path);
    g.setColour(stroke);
    g.strokePath(path, juce::PathStrokeType(1.0f));
}

// The widget's magnitude and phase curves alone.
void zdrawPaths(const ZGUIControlGraphComponent& gui, juce::Image& image)
{
    image.clear(image.getBounds());
    juce::Graphics g(image);
    const double H = gui.plotHeight, top = gui.top, bottom = gui.bottom, limit = ZResponseCurves::C_phaseLimit;
    zdrawCurve(g, gui.finalMagnitude, (float) (gui.zeroLine + 20),
               [&](double v) { return 20.0 + H * (top - v) / (top - bottom); }, juce::Colour(0x80ffc0cbu),
               juce::Colour(0xffff0000u));
    zdrawCurve(g, gui.finalPhase, (float) (gui.plotHeight / 2 + 20),
               [&](double v) { return 20.0 + H * (limit - v) / (2.0 * limit); }, juce::Colour(0x80ffff00u),
               juce::Colours::white);
}
} // namespace

void BM_ResponseGraphDragAndPaint(benchmark::State& state)
{
    GraphBench bench;
    if (!bench.ready())
    {
        state.SkipWithError("graph not built");
        return;
    }
    auto& gui = *bench.gui;
    const auto n = (size_t) gui.plotWidth;
    juce::Image widgetImage(juce::Image::ARGB, C_width, C_height, true);
    juce::Image floorImage(juce::Image::ARGB, C_width, C_height, true);
    std::vector<double> magnitude(n), phase(n);
    ZResponseCurves curves;
    const auto input = bench.peqInput();
    const double gainBefore = bench.model->ZgetGraphDisplayValueRounded(ZORVAN_GRAPH_PEQ, 0, C_dragBand);

    std::vector<double> ticks, tickFloors, paints, paintFloors;
    int step = 0;
    for (auto _ : state)
    {
        // Back and forth, so that every delivery changes the band's gain and frequency.
        const int dx = (++step % 2 == 1) ? 40 : -40, dy = step % 2 == 1 ? -30 : 30;
        double started = ZthreadSeconds();
        bench.thumb->ZmouseFilterEventHandler(Z_MOUSE_EVENT_THUMB, dx, dy, 0, 0);
        zpaintWidget(gui, widgetImage);
        ticks.push_back(ZthreadSeconds() - started);

        started = ZthreadSeconds();
        curves.ZcomputeCurve(input, (int) n, magnitude.data(), phase.data());
        zdrawPaths(gui, floorImage);
        tickFloors.push_back(ZthreadSeconds() - started);
        benchmark::DoNotOptimize(magnitude.data());

        started = ZthreadSeconds();
        zpaintWidget(gui, widgetImage);
        paints.push_back(ZthreadSeconds() - started);

        started = ZthreadSeconds();
        zdrawPaths(gui, floorImage);
        paintFloors.push_back(ZthreadSeconds() - started);
    }
    if (bench.model->ZgetGraphDisplayValueRounded(ZORVAN_GRAPH_PEQ, 0, C_dragBand) == gainBefore && step % 2 == 1)
        state.SkipWithError("the drag changed no value");
    ZgoalAtMost(state, "drag_tick_over_curve_and_paths", ZmedianRatio(ticks, tickFloors), 3.0);
    ZgoalAtMost(state, "paint_over_paths", ZmedianRatio(paints, paintFloors), 2.0);
    state.counters["tick_ms"] = Zmedian(ticks) * 1000.0;
    state.counters["paint_ms"] = Zmedian(paints) * 1000.0;
    state.counters["curve_and_paths_ms"] = Zmedian(tickFloors) * 1000.0;
    state.counters["paths_ms"] = Zmedian(paintFloors) * 1000.0;
}
BENCHMARK(BM_ResponseGraphDragAndPaint)->Unit(benchmark::kMillisecond)->Iterations(41);
#endif
