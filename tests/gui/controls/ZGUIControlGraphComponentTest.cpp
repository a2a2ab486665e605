// Response graph widgets in a real window: handle and ring drags by the mouse send band values
// to a real equaliser module, a value changed on the module's side redraws the curve, the range
// boxes and toggles are kept as the module's editing attributes across a save and a load, and
// the handle kinds of the other filter sets.
#include "gui/controls/ZGUIControlGraphComponent.h"
#include "gui/foundation/ZGUIFoundationTestSupport.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "model/controls/ZControlTestSupport.h"
#include "model/modules/ZDSPComponentEditingAttributes.h"
#include "model/modules/ZModulePreset.h"

#include <cmath>
#include <map>

using namespace zcontrol;

namespace
{
constexpr ZorvanObjectID C_graphModelID = 112010;
constexpr ZorvanObjectID C_graphGuiID = 501309;
constexpr int C_peqDefinition = 11;
const juce::String C_peqName = "PEQ____0"; // 1 frequency, 2 gain (0.1 dB), 3 Q (0.01), 5 bypass

// Roles (0 gain, 1 frequency, 2 band, 3 slope, 4 angle, 5 bypass) bound to module parameters.
struct Binding
{
    int type;
    std::map<int, int> roles;
};

const Binding C_peq{0, {{0, 2}, {1, 1}, {2, 3}, {5, 5}}};

struct GraphFixture
{
    GraphFixture(const std::vector<Binding>& bindings, int bands, std::unique_ptr<ZDSPCompilableComponent> own = {},
                 const juce::String& moduleName = C_peqName)
    {
        module = own != nullptr ? std::move(own) : zdsp::makeModule(C_peqDefinition);
        model.reset(dynamic_cast<ZControlGraphComponent*>(ZBaseObject::ZcreateObject(C_graphModelID, nullptr, nullptr)));
        if (module == nullptr || model == nullptr)
            return;
        auto anchor = gainParameter(0, 1);
        anchor->ZsetModuleDefinitionName(moduleName);
        anchor->ZregenerateProxyKey();
        model->ZaddDSPParameter(std::move(anchor));
        for (const auto& b : bindings)
        {
            auto id = std::make_unique<ZControlGraphID>();
            id->graphType = b.type;
            id->moduleID = 1;
            id->moduleDefinitionName = moduleName;
            for (const auto& [role, parameter] : b.roles)
                id->paramID[role] = (juce::int16) parameter;
            model->ZsetControlGraphID((size_t) b.type, std::move(id));
        }
        model->ZsetNumberOfFrequencyBand((unsigned char) bands);
        model->zdetachAllDSPProxy();
        model->ZsetDataValueMode(0);
        model->zattachOfflineDSPModule(module.get());
        model->width = 750;
        model->height = 300;
        gui.reset(dynamic_cast<ZGUIControlGraphComponent*>(
            ZBaseObject::ZcreateObject(C_graphGuiID, nullptr, static_cast<ZComponent*>(model.get()))));
        if (gui == nullptr)
            return;
        gui->ZaddGUIComponentListener(&host);
        gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
        gui->ZinstantiateGUIChildObject();
        window.canvas.addAndMakeVisible(gui.get());
        gui->setTopLeftPosition(0, 0);
        // The range boxes report their first choice asynchronously.
        ztest::ZpumpFor(50);
        ztest::pumpMessages();
    }
    ~GraphFixture()
    {
        gui.reset();
        model.reset();
    }
    juce::uint32 key(int type, int role, int band) const
    {
        auto* parameter = model->ZgetBandParameter(type, role, band);
        return parameter != nullptr ? parameter->ZgenerateParamKey() : 0u;
    }
    // A value set on the module's side, as another editor would, and the graph told of it.
    void setOnModule(int type, int role, int band, int raw)
    {
        module->currentValues->ZsetValue(key(type, role, band), juce::var(raw));
        model->ZcurrentValueUpdatedHandler(key(type, role, band), false);
    }
    int stored(int type, int role, int band) const
    {
        juce::var v;
        return module->currentValues->ZgetValue(key(type, role, band), v) ? (int) v : -999999;
    }
    ZDSPComponentEditingAttributes* attributes() const
    {
        return dynamic_cast<ZDSPComponentEditingAttributes*>(module->editingAttributes.get());
    }
    ZControlGraphThumb& thumb(int type, int band) const { return *gui->ZgetThumb(type, band); }

    ztest::RecordingHost host;
    ztest::ZTestWindow window;
    std::unique_ptr<ZDSPCompilableComponent> module;
    std::unique_ptr<ZControlGraphComponent> model;
    std::unique_ptr<ZGUIControlGraphComponent> gui;
};

// Opens a box's list with the mouse and clicks the item, as a person does.
bool choose(ztest::ZUser& user, juce::ComboBox& box, const juce::String& item)
{
    user.ZclickCentre(box);
    if (!ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(item) != nullptr; }, 3000))
        return false;
    ztest::ZpumpFor(300); // a menu takes a click only a moment after it opened
    return user.ZclickText(item) &&
           ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }, 3000);
}

// Whether the column of the snapshot holds a red curve pixel within 3 rows of y.
bool redNear(const juce::Image& image, int x, int y)
{
    // The stroke is red, partly covering the black body or the pink fill below it.
    return ztest::ZcountPixels(image, {x, y - 3, 1, 7},
                               [](juce::Colour c)
                               {
                                   return c.getRed() > 100 && c.getRed() > 2 * c.getGreen() &&
                                          c.getRed() > 2 * c.getBlue();
                               }) > 0;
}
} // namespace

TEST(ZGUIControlGraphComponentTest, HandleAndRingDragsSendBandValuesAndRedrawTheCurve)
{
    GraphFixture f({C_peq}, 3);
    ASSERT_NE(f.gui, nullptr);
    const int frequencies[3] = {1000, 100, 10000};
    for (int b = 0; b < 3; ++b)
    {
        f.setOnModule(0, 1, b, frequencies[b]);
        f.setOnModule(0, 0, b, 0);
        f.setOnModule(0, 2, b, 100); // Q raw 100: 1.00 octave
    }
    // A 750 x 300 widget: 600 plot points, 250 rows, the controls at x = 670.
    EXPECT_EQ(f.gui->plotWidth, 600);
    EXPECT_EQ(f.gui->plotHeight, 250);
    EXPECT_EQ(f.gui->magnitudeToggle.getX(), 670);
    EXPECT_EQ(f.gui->topBox.getX(), 670);
    ASSERT_NE(f.gui->ZgetThumb(0, 2), nullptr);
    EXPECT_EQ(f.gui->ZgetThumb(0, 3), nullptr);
    EXPECT_EQ(f.thumb(0, 0).centre, juce::Point<int>(369, 145)) << "1 kHz on the 0 dB line";
    EXPECT_EQ(f.thumb(0, 1).label, "2");
    const double flatAt20 = f.gui->finalMagnitude[0];

    // To the plot's top-left corner: 20 Hz and the top of the range, held to the gain's +15 dB.
    auto& first = f.thumb(0, 0);
    f.window.ZdragAndRelease(first, first.getLocalBounds().getCentre(), *f.gui, {0, 0}, {}, 4);
    EXPECT_EQ(f.stored(0, 1, 0), 20);
    EXPECT_EQ(f.stored(0, 0, 0), 150);
    EXPECT_TRUE(first.selected);
    EXPECT_EQ(first.getWidth(), 200);
    EXPECT_EQ(first.centre, juce::Point<int>(30, 98));
    EXPECT_NEAR(flatAt20, 0.0, 1e-9);
    EXPECT_NEAR(f.gui->finalMagnitude[0], 15.0, 0.5) << "the curve follows the drag";

    // Ring handles of a selected handle: the bandwidth moves with the ring's distance from the
    // centre (55 pixels for 3.99 octaves), outwards on either side.
    struct RingCase
    {
        int band;
        bool right;
        int dx;
    };
    const RingCase rings[] = {
        {0, true, 22},   // offset 43 -> 65: (65 - 30) / 55 * 3.99 + 0.01 = 2.55 octaves
        {2, false, -22}, // the left ring outwards
        {2, true, -11},  // the right ring inwards
    };
    for (const auto& c : rings)
    {
        SCOPED_TRACE(c.band * 100 + c.dx);
        auto& t = f.thumb(0, c.band);
        if (!t.selected)
            f.window.Zclick(t, t.getLocalBounds().getCentre());
        ASSERT_TRUE(t.selected);
        const auto centre = t.getLocalBounds().getCentre(); // of the wider selected handle
        const juce::Point<int> ring = centre + juce::Point<int>(c.right ? t.ringOffset : -t.ringOffset, 0);
        const int offset = t.ringOffset;
        f.window.ZdragAndRelease(t, ring, t, ring + juce::Point<int>(c.dx, 0), {}, 4);
        const double expected = ((c.right ? c.dx : -c.dx) + offset - 30) / 55.0 * 3.99 + 0.01;
        EXPECT_NEAR(f.stored(0, 2, c.band), expected * 100.0, 1.0);
        EXPECT_EQ(f.stored(0, 1, c.band), frequencies[c.band] == 1000 ? 20 : frequencies[c.band])
            << "a ring drag moves no frequency";
    }
    EXPECT_NEAR(f.stored(0, 2, 0), 255, 1);
    EXPECT_FALSE(f.thumb(0, 0).selected) << "pressing another handle deselects";

    // A click on the plot's background deselects every handle.
    f.window.Zclick(*f.gui, {300, 240});
    EXPECT_FALSE(f.thumb(0, 2).selected);
}

TEST(ZGUIControlGraphComponentTest, DoubleClickDragMovesAtAnEighthOfTheRate)
{
    GraphFixture f({C_peq}, 2);
    ASSERT_NE(f.gui, nullptr);
    f.setOnModule(0, 1, 1, 100);
    auto& t = f.thumb(0, 1);
    // Widget coordinates: the handle moves under the mouse.
    const auto c = t.getBounds().getCentre();
    f.window.Zclick(*f.gui, c);
    f.window.ZmouseDown(*f.gui, c);
    EXPECT_EQ(t.fineFactor, 8);
    f.window.ZmouseDrag(*f.gui, c + juce::Point<int>(0, -80));
    f.window.ZmouseUp(*f.gui, c + juce::Point<int>(0, -80));
    // 10 pixels up from the 0 dB line: 80 dB / 250 rows * 10 = 3.2 dB.
    EXPECT_EQ(f.stored(0, 0, 1), 32);
    // The frequency is sent from the handle's whole-pixel centre: 100 Hz lies at 169.8.
    EXPECT_EQ(f.stored(0, 1, 1), 99);
    EXPECT_EQ(t.centre, juce::Point<int>(168, 135));
    EXPECT_EQ(t.fineFactor, 1);
    EXPECT_FALSE(ZMouseMoveEventFilter::ZgetInstance()->ZisPending());
}

TEST(ZGUIControlGraphComponentTest, AValueChangedOnTheModulesSideRedrawsTheCurve)
{
    GraphFixture f({C_peq}, 1);
    ASSERT_NE(f.gui, nullptr);
    f.setOnModule(0, 1, 0, 1000);
    f.setOnModule(0, 2, 0, 100);
    f.setOnModule(0, 0, 0, 0);
    ztest::ZpumpFor(20);
    ztest::pumpMessages();

    // Where a +12 dB band at 1 kHz draws the curve at point 425 (about 2.7 kHz).
    ZGraphCurveInput input;
    input.graphType = 0;
    input.numBands = 1;
    input.bands[0].gain = 12.0;
    input.bands[0].frequency = 1000.0;
    input.bands[0].bandwidth = 1.0;
    std::vector<double> magnitude(600), phase(600);
    ZResponseCurves curves;
    curves.ZcomputeCurve(input, 600, magnitude.data(), phase.data());
    const int k = 425, x = 30 + k;
    const int y = (int) (20 + 250 * (40.0 - magnitude[(size_t) k]) / 80.0);
    ASSERT_GT(magnitude[(size_t) k], 2.0);

    auto before = ztest::ZTestWindow::Zsnapshot(*f.gui);
    EXPECT_TRUE(redNear(before, x, 145)) << "flat on the 0 dB line";
    EXPECT_FALSE(redNear(before, x, y));

    f.setOnModule(0, 0, 0, 120);
    auto after = ztest::ZTestWindow::Zsnapshot(*f.gui);
    EXPECT_TRUE(redNear(after, x, y)) << "curve at " << magnitude[(size_t) k] << " dB, row " << y;
    EXPECT_EQ(f.thumb(0, 0).centre.y, 107) << "the handle follows the gain";
}

TEST(ZGUIControlGraphComponentTest, RangeAndCurvesAreKeptAsEditingAttributesAcrossSaveAndLoad)
{
    std::unique_ptr<ZDSPCompilableComponent> reloaded;
    {
        GraphFixture f({C_peq}, 1);
        ASSERT_NE(f.gui, nullptr);
        // The first display stores the shown range and curves, which marks the module modified.
        ASSERT_NE(f.attributes(), nullptr);
        EXPECT_EQ(f.attributes()->graphMax, 40.0);
        EXPECT_EQ(f.attributes()->graphMin, -40.0);
        EXPECT_EQ(f.attributes()->graphShowMagnitude, 2);
        EXPECT_EQ(f.attributes()->graphShowPhase, 1) << "an equaliser shows no phase by default";
        EXPECT_TRUE(f.module->modified);
        EXPECT_EQ(f.gui->topBox.getText(), "+40dB");

        ztest::ZUser user;
        ASSERT_TRUE(choose(user, f.gui->topBox, "+20dB"));
        ASSERT_TRUE(choose(user, f.gui->bottomBox, "-20dB"));
        user.ZclickCentre(f.gui->phaseToggle);
        EXPECT_TRUE(
            ztest::ZpumpUntil([&] { return f.gui->showPhase && f.gui->top == 20.0 && f.gui->bottom == -20.0; }));
        EXPECT_EQ(f.gui->top, 20.0);
        EXPECT_EQ(f.gui->bottom, -20.0);
        EXPECT_TRUE(f.gui->showPhase);
        EXPECT_EQ(f.attributes()->graphMax, 20.0);
        EXPECT_EQ(f.attributes()->graphMin, -20.0);
        EXPECT_EQ(f.attributes()->graphShowPhase, 2);
        // The 0 dB handle sits mid-plot in the new range.
        EXPECT_EQ(f.thumb(0, 0).centre.y, 145);

        const juce::String text = zdsp::saveModule(*f.module);
        EXPECT_TRUE(text.contains("GRAPH_MAX=\"20")) << text;
        EXPECT_TRUE(text.contains("GARPH_MIN=\"-20")) << text;
        auto loaded = zdsp::loadModule(text);
        reloaded.reset(dynamic_cast<ZDSPCompilableComponent*>(loaded.get()));
        ASSERT_NE(reloaded, nullptr);
        loaded.release();
    }
    GraphFixture g({C_peq}, 1, std::move(reloaded));
    ASSERT_NE(g.gui, nullptr);
    EXPECT_EQ(g.gui->top, 20.0);
    EXPECT_EQ(g.gui->bottom, -20.0);
    EXPECT_TRUE(g.gui->showMagnitude);
    EXPECT_TRUE(g.gui->showPhase);
    EXPECT_EQ(g.gui->topBox.getText(), "+20dB");
    EXPECT_EQ(g.gui->bottomBox.getText(), "-20dB");
    EXPECT_TRUE(g.gui->phaseToggle.getToggleState());
}

TEST(ZGUIControlGraphComponentTest, HandleKindsOfTheOtherFilterSets)
{
    {
        // A first-order all-pass alone shows the phase, not the magnitude; its handle rests on
        // the middle line and carries an angle ring.
        GraphFixture f({{3, {{1, 1}, {4, 2}}}}, 1);
        ASSERT_NE(f.gui, nullptr);
        EXPECT_FALSE(f.gui->showMagnitude);
        EXPECT_TRUE(f.gui->showPhase);
        EXPECT_EQ(f.thumb(3, 0).kind, 4);
        EXPECT_EQ(f.thumb(3, 0).centre.y, 145);
    }
    {
        // A crossover handle reads "HP", sits on the 0 dB line and moves only sideways.
        GraphFixture f({{5, {{1, 1}, {3, 2}}}}, 1);
        ASSERT_NE(f.gui, nullptr);
        f.setOnModule(5, 1, 0, 1000);
        auto& t = f.thumb(5, 0);
        EXPECT_EQ(t.label, "HP");
        EXPECT_TRUE(f.gui->showMagnitude && f.gui->showPhase);
        EXPECT_EQ(t.centre, juce::Point<int>(369, 145));
        const auto c = t.getBounds().getCentre();
        f.window.ZdragAndRelease(*f.gui, c, *f.gui, c + juce::Point<int>(200, -60), {}, 4);
        // 200 pixels right of 1 kHz: 10^(539 * 3 / 600) * 20 Hz.
        EXPECT_NEAR(f.stored(5, 1, 0), 9909, 1);
        EXPECT_EQ(t.centre.y, 145);
        EXPECT_EQ(t.getWidth(), 42);
    }
    {
        // A 20 kHz band is drawn at the plot's right edge; an FIR has no handles.
        GraphFixture f({C_peq, {8, {}}}, 1);
        ASSERT_NE(f.gui, nullptr);
        f.setOnModule(0, 1, 0, 20000);
        EXPECT_EQ(f.thumb(0, 0).centre.x, 30 + 600);
        EXPECT_EQ(f.gui->ZgetThumb(8, 0), nullptr);
    }
    {
        // A widget that only displays: its handles ignore the mouse.
        GraphFixture f({C_peq}, 1);
        ASSERT_NE(f.gui, nullptr);
        f.setOnModule(0, 1, 0, 1000);
        f.model->nonControllable = true;
        f.gui->ZobtainDataFromModel();
        auto& t = f.thumb(0, 0);
        EXPECT_TRUE(t.locked);
        const auto c = t.getLocalBounds().getCentre();
        f.window.ZdragAndRelease(t, c, t, c + juce::Point<int>(-100, -50), {}, 4);
        EXPECT_EQ(f.stored(0, 1, 0), 1000);
        EXPECT_FALSE(t.selected);
    }
}

// A high- or low-pass module with frequency and slope but no filter-type parameter (the
// generated crossover modules) draws its Butterworth curve: -3 dB at the cut-off and 6 dB per
// octave per order beyond it, not a flat line.
TEST(ZGUIControlGraphComponentTest, CrossoverWithoutAFilterTypeParameterDrawsItsButterworthCurve)
{
    // Grid point k of the 600-point plot lies at 20 * 10^(k / 200) Hz: 400 is 2 kHz, and 120
    // 60 points are an octave less 0.3 %.
    constexpr int cutOff = 400;
    for (const int type : {5, 6})
        for (const int slope : {0, 1, 3, 7})
        {
            SCOPED_TRACE(juce::String(type == 5 ? "high-pass" : "low-pass") + " slope " + juce::String(slope));
            GraphFixture f({{type, {{1, 1}, {3, 2}}}}, 1);
            ASSERT_NE(f.gui, nullptr);
            f.setOnModule(type, 1, 0, 2000);
            f.setOnModule(type, 3, 0, slope);
            const auto& m = f.gui->magnitudes[(size_t) type];
            ASSERT_EQ(f.gui->plotWidth, 600);
            ASSERT_EQ(m.size(), 600u);
            ASSERT_NEAR(ZResponseCurves::ZgridFrequency(cutOff, 600), 2000.0, 1e-9);
            const int order = slope + 1;
            if (type == 6)
                EXPECT_NEAR(m[cutOff], -3.01, 0.02);
            else
                EXPECT_TRUE(m[cutOff] > -3.0 && m[cutOff] < -2.7) << m[cutOff];
            // The pass band is flat; two to three octaves into the stop band falls 6n dB per octave.
            const int pass = type == 6 ? 100 : 599, near = type == 6 ? 520 : 280, far = type == 6 ? 580 : 220;
            EXPECT_NEAR(m[(size_t) pass], 0.0, 0.1);
            EXPECT_NEAR((m[(size_t) near] - m[(size_t) far]) / (0.3 / std::log10(2.0)) / 6.02, order, 0.12 * order)
                << m[(size_t) near] << " " << m[(size_t) far];
            // The drawn curve is the same, held to the range.
            EXPECT_NEAR(f.gui->finalMagnitude[cutOff], m[cutOff], 1e-9);
        }
}

// The generated high- and low-pass modules: at every stored slope the graph falls by the dB per
// octave the slope's label names.
TEST(ZGUIControlGraphComponentTest, EveryStoredSlopeDrawsTheDecibelsPerOctaveItsLabelNames)
{
    struct Module
    {
        int definition, type;
        const char* name;
    };
    for (const Module& mod : {Module{13, 5, "HPF24__0"}, Module{14, 6, "LPF24__0"}, Module{54, 5, "HPF48__0"},
                              Module{55, 6, "LPF48__0"}})
    {
        GraphFixture f({{mod.type, {{1, 1}, {3, 2}}}}, 1, zdsp::makeModule(mod.definition), mod.name);
        ASSERT_NE(f.gui, nullptr) << mod.name;
        const auto* slope = f.model->ZgetRoleDefinition(mod.type, 3);
        ASSERT_NE(slope, nullptr) << mod.name;
        ASSERT_EQ(slope->minValue, 0);
        ASSERT_EQ(slope->maxValue, 7) << mod.name;
        f.setOnModule(mod.type, 1, 0, 2000); // the cut-off at grid point 400
        for (int stored = slope->minValue; stored <= slope->maxValue; ++stored)
        {
            const auto* label = slope->ZgetValueMapText(stored);
            ASSERT_NE(label, nullptr) << mod.name << " " << stored;
            SCOPED_TRACE(juce::String(mod.name) + " stored " + juce::String(stored) + " \"" + *label + "\"");
            ASSERT_TRUE(label->endsWith(" dB/oct"));
            const double named = label->getDoubleValue();
            f.setOnModule(mod.type, 3, 0, stored);
            const auto& m = f.gui->magnitudes[(size_t) mod.type];
            ASSERT_EQ(m.size(), 600u);
            // Two to three octaves into the stop band (60 grid points make an octave less 0.3 %).
            const int near = mod.type == 6 ? 520 : 280, far = mod.type == 6 ? 580 : 220;
            const double perOctave = (m[(size_t) near] - m[(size_t) far]) / (0.3 / std::log10(2.0));
            EXPECT_NEAR(perOctave, named, 0.12 * named) << perOctave << " dB per octave";
        }
    }
}
