#pragma once
// An indicator widget (LED, meter, touch-panel LED) made by the object factory around its model,
// bound offline to a gain parameter of the built-in gain module, in control mode in a real
// window, with a clock the test steps.
#include "gui/controls/ZGUIControlComponent.h"
#include "gui/controls/ZWidgetClock.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/harness/ZGuiHarness.h"
#include "model/controls/ZControlTestSupport.h"

namespace zindicator
{
constexpr int C_gainParameter = 1; // raw -1000 .. 200
constexpr int C_muteParameter = 2; // raw 0 .. 1

template <class Model, class Widget>
struct IndicatorFixture
{
    // `bind` 0 leaves the model without a parameter.
    IndicatorFixture(ZorvanObjectID modelID, ZorvanObjectID guiID, int width, int height, int bind,
                     const std::function<void(Model&)>& setUp = {})
    {
        ZGUIConstant::ZinitializeConstant();
        zdsp::loadBuiltInDefinitions();
        module = zdsp::makeModule(zdsp::C_gain);
        model.reset(dynamic_cast<Model*>(ZBaseObject::ZcreateObject(modelID, nullptr, nullptr)));
        if (module == nullptr || model == nullptr)
            return;
        model->width = width;
        model->height = height;
        model->fontSize = 12;
        model->fillColour = "white";
        model->textColour = "black";
        model->borderColour = "";
        if (bind != 0)
        {
            if (!model->ZaddDSPParameter(zcontrol::gainParameter(0, bind, 11)))
                return;
            model->zattachOfflineDSPModule(module.get());
        }
        if (setUp)
            setUp(*model);
        gui.reset(dynamic_cast<Widget*>(ZBaseObject::ZcreateObject(guiID, nullptr, static_cast<ZComponent*>(model.get()))));
        if (gui == nullptr)
            return;
        gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
        gui->ZinstantiateGUIChildObject();
        if (bind != 0)
            gui->ZconnectOfflineDataValueMode();
        window.canvas.addAndMakeVisible(gui.get());
        gui->setTopLeftPosition(40, 40);
    }
    ~IndicatorFixture()
    {
        gui.reset();
        model.reset();
    }
    bool ready() const { return gui != nullptr; }
    // A value as the bound device reports it.
    void report(int v)
    {
        juce::var device(v);
        model->zupdateObjectDSPValue(device);
    }
    juce::Image shot() const { return gui->createComponentSnapshot(gui->getLocalBounds(), true, 1.0f); }
    juce::Colour pixel(juce::Point<int> p) const { return shot().getPixelAt(p.x, p.y); }

    ZManualWidgetClock clock;
    ztest::ZTestWindow window;
    std::unique_ptr<ZDSPCompilableComponent> module;
    std::unique_ptr<Model> model;
    std::unique_ptr<Widget> gui;
};

// A see-through child over the whole widget that records the areas the window repaints.
struct PaintProbe : juce::Component
{
    explicit PaintProbe(juce::Component& widget)
    {
        setInterceptsMouseClicks(false, false);
        widget.addAndMakeVisible(this);
        setBounds(widget.getLocalBounds());
        ztest::ZpumpUntil([this] { return painted.contains(getLocalBounds()); }, 10000);
        settle();
    }
    ~PaintProbe() override
    {
        if (auto* parent = getParentComponent())
            parent->removeChildComponent(this);
    }
    void paint(juce::Graphics& g) override
    {
        painted = painted.getUnion(g.getClipBounds());
        for (size_t i = 0; i < watched.size(); ++i)
            if (g.clipRegionIntersects(watched[i]))
                hit[i] = true;
    }
    // Areas to look out for: whether a repaint since next() touched each.
    void watch(std::vector<juce::Rectangle<int>> areas)
    {
        watched = std::move(areas);
        hit.assign(watched.size(), false);
    }
    bool touched(size_t i) const { return i < hit.size() && hit[i]; }
    std::vector<juce::Rectangle<int>> watched;
    std::vector<bool> hit;
    // Pumps until 100 ms pass without a paint (2 s at most), then forgets what was painted.
    void settle()
    {
        for (int i = 0; i < 20; ++i)
        {
            painted = {};
            ztest::ZpumpFor(100);
            if (painted.isEmpty())
                break;
        }
    }
    // The window may repaint all of itself at any time (activation, exposure): a check of what a
    // change repaints settles first and is tried a few times; true when `check` held once.
    bool anyOf(int attempts, const std::function<bool()>& check)
    {
        for (int i = 0; i < attempts; ++i)
        {
            settle();
            if (check())
                return true;
        }
        return false;
    }
    // Pumps until a repaint arrives (or a while passes); the union of the areas painted.
    juce::Rectangle<int> next()
    {
        painted = {};
        hit.assign(watched.size(), false);
        ztest::ZpumpUntil([this] { return !painted.isEmpty(); }, 1000);
        ztest::ZpumpFor(30);
        return painted;
    }
    juce::Rectangle<int> painted;
};

inline bool near(juce::Colour a, juce::Colour b, int tolerance = 8)
{
    return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace zindicator
