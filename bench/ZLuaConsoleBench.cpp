// The Lua driver editor's console while a driver logs 1 MiB in 100 updates (one second at 100
// updates a second), each handing over the whole log so far: the message thread's time per
// update (showing the handed text and painting the console view) against a floor that appends
// the new part to a string and draws the lines the view shows. Goal: within 2x. Medians of
// repetitions in the same run.
#ifdef Z_BENCH_APP
#include "ZBenchGoal.h"

#include "app/panels/ZLuaDriverEditorPanel.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "objects/ZObjectFactory.h"

#include <memory>
#include <vector>

namespace
{
constexpr int C_luaConsoleUpdates = 100;
constexpr int C_luaConsoleLogBytes = 1 << 20;

// The panel on a driver document, in testing mode so that the console shows.
struct LuaConsole
{
    LuaConsole()
    {
        std::unique_ptr<ZBaseObject> made(
            ZObjectFactory::ZcreateObject(ZLuaDriverContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER));
        driver.reset(dynamic_cast<ZLuaDriverContainer*>(made.get()));
        if (driver == nullptr)
            return;
        made.release();
        panel = std::make_unique<ZLuaDriverEditorPanel>();
        ZorvanEditingPanelType kind = ZORVAN_EDITING_PANEL_EDITOR;
        juce::Array<ZBaseObject*> editors;
        driver->ZcreateObjectEditor(nullptr, kind, editors);
        panel->ZsetLuaDriverEditors(editors, driver.get());
        panel->setSize(900, 700);
        panel->ZtitleBarSelectionChanged(ZLuaDriverEditorPanel::C_scriptTab, {});
        panel->ZsetPanelOperatingMode(Z_GUI_CONTROL_MODE, 0, nullptr);
    }
    ~LuaConsole() { panel.reset(); }
    juce::CodeEditorComponent* view() const
    {
        return panel != nullptr && panel->scriptEditor != nullptr ? panel->scriptEditor->consoleView.get() : nullptr;
    }

    std::unique_ptr<ZLuaDriverContainer> driver;
    std::unique_ptr<ZLuaDriverEditorPanel> panel;
};

// The log after each update: lines of about 80 characters, 1 MiB in all.
std::vector<juce::String> zluaConsoleLogSteps()
{
    std::vector<juce::String> steps;
    juce::String log;
    int line = 0;
    for (int u = 1; u <= C_luaConsoleUpdates; ++u)
    {
        const int target = (int) ((juce::int64) C_luaConsoleLogBytes * u / C_luaConsoleUpdates);
        while (log.getNumBytesAsUTF8() < (size_t) target)
            log << "Lua log line " << juce::String(line++).paddedLeft('0', 7)
                << ": value 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ\n";
        steps.push_back(log);
    }
    return steps;
}
} // namespace

void BM_LuaConsoleUpdates(benchmark::State& state)
{
    const auto steps = zluaConsoleLogSteps();
    std::vector<double> measured, floors;
    for (auto _ : state)
    {
        LuaConsole console;
        auto* view = console.view();
        if (view == nullptr || !view->isVisible())
        {
            state.SkipWithError("no console view");
            return;
        }
        juce::Image frame(juce::Image::ARGB, view->getWidth(), view->getHeight(), true);
        juce::Image floorFrame(juce::Image::ARGB, view->getWidth(), view->getHeight(), true);
        const int lineHeight = view->getLineHeight();
        const int linesShown = view->getHeight() / juce::jmax(1, lineHeight) + 1;
        const juce::Font font = view->getFont();

        double panelSeconds = 0, floorSeconds = 0;
        juce::String floorText;
        juce::String previous;
        for (const auto& step : steps)
        {
            juce::String handed = step; // the driver thread's hand-over is not the message thread's
            console.panel->ZLuaDeviceDriverConsoleLogUpdated(handed);
            double start = ZthreadSeconds();
            console.panel->ZshowPendingConsoleLog();
            {
                frame.clear(frame.getBounds());
                juce::Graphics g(frame);
                view->paintEntireComponent(g, false);
            }
            panelSeconds += ZthreadSeconds() - start;

            // Floor: the new part appended to a string, the shown lines drawn.
            start = ZthreadSeconds();
            floorText << juce::String(juce::CharPointer_UTF8(step.toRawUTF8() + previous.getNumBytesAsUTF8()));
            {
                floorFrame.clear(floorFrame.getBounds());
                juce::Graphics g(floorFrame);
                g.setFont(font);
                g.setColour(juce::Colours::black);
                auto text = floorText.getCharPointer();
                for (int l = 0; l < linesShown && !text.isEmpty(); ++l)
                {
                    auto end = text;
                    while (!end.isEmpty() && *end != '\n')
                        ++end;
                    g.drawSingleLineText(juce::String(text, end), 2, (l + 1) * lineHeight - 3);
                    text = end;
                    if (!text.isEmpty())
                        ++text;
                }
            }
            floorSeconds += ZthreadSeconds() - start;
            previous = step;
        }
        measured.push_back(panelSeconds);
        floors.push_back(floorSeconds);
        benchmark::DoNotOptimize(floorText.length());
    }
    state.counters["panel_ms_per_second"] = Zmedian(measured) * 1000.0;
    state.counters["floor_ms_per_second"] = Zmedian(floors) * 1000.0;
    ZgoalAtMost(state, "panel_over_floor", ZmedianRatio(measured, floors), 2.0);
}
BENCHMARK(BM_LuaConsoleUpdates)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif
