// The third-party control manager and the preset manager's value table (its Details) over projects
// of 500, 2,000 and 8,000 rows: Varnello DSP processors of 50 gain modules each, both parameters of
// every module named for third-party control and held in preset 1.
// - set-up: filling the table from the project, the time per row of each larger project over the
//   500-row one (goal 1.5);
// - scrolled frame: the table scrolled to the middle of the 8,000 rows painted into an image,
//   within 2x drawing the same visible rows' texts into an image of that size.
// Ratios of medians taken in the same run.
#ifdef Z_BENCH_APP
#include "ZBenchListFrame.h"

#include "app/dialogs/ZConsole3rdPartyControlManager.h"
#include "app/dialogs/ZConsolePresetManagerDialog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"

#include <memory>

namespace
{
constexpr ZorvanObjectID C_managerGainID = 1; // parameters 1 "Gain" and 2 "Mute"
constexpr int C_managerModulesPerDevice = 50;
constexpr juce::uint16 C_managerPreset = 1;
const std::vector<int> C_managerSizes{500, 2000, 8000};

ZorvanObjectID zmanagerVarnelloDSP()
{
    for (juce::uint32 id = 200000; id <= 200238; ++id)
        if (auto* d = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(id));
            d != nullptr && d->compileType == Z_COMPILE_VARNELLO_DSP)
            return (ZorvanObjectID) id;
    return 0;
}

// A project of rows / 2 gain modules; none when a part could not be made.
std::unique_ptr<ZProjectContainer> zmanagerProject(int rows)
{
    if (ZDefinitionLibraryManager::ZfindDefinition(C_managerGainID) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    const auto dspID = zmanagerVarnelloDSP();
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr || dspID == 0)
        return nullptr;
    const int devices = rows / 2 / C_managerModulesPerDevice;
    for (int d = 0; d < devices; ++d)
    {
        std::unique_ptr<ZVarConsoleDevice> device(
            dynamic_cast<ZVarConsoleDevice*>(ZBaseObject::ZcreateObject(dspID, project.get(), nullptr)));
        if (device == nullptr)
            return nullptr;
        device->ZcreateDefaultChild();
        device->ZreConstructIOPointsFromDefinition();
        device->ZsetName("Core " + juce::String(d));
        auto* dsp = device.get();
        if (!project->ZaddChild(std::move(device)))
            return nullptr;
        auto* schematic = dynamic_cast<ZSchematicContainer*>(dsp->children[0]);
        if (schematic == nullptr)
            return nullptr;
        for (int m = 0; m < C_managerModulesPerDevice; ++m)
        {
            std::unique_ptr<ZBaseObject> made(
                ZBaseObject::ZcreateObject(C_managerGainID, schematic->ZgetContainerObject(), nullptr));
            auto* module = dynamic_cast<ZDSPModuleComponent*>(made.get());
            if (module == nullptr)
                return nullptr;
            module->ZreConstructIOPointsFromDefinition();
            // Clear of the built-in modules' numbers 1 to 4.
            module->componentID = (juce::uint16) (5 + m);
            module->ZsetName("Gain " + juce::String(m));
            if (!schematic->ZaddChild(std::move(made)))
                return nullptr;
            for (int parameter = 1; parameter <= 2; ++parameter)
            {
                juce::String name = "d" + juce::String(d) + "m" + juce::String(m) + "p" + juce::String(parameter);
                if (!project->ZpropagateParentSet3rdPartyControlConfigRequest(parameter, dsp->componentID,
                                                                              module->componentID, name))
                    return nullptr;
                schematic->ZsetDataValueToPreset(C_managerPreset, module->componentID, 0, 0, 0, (juce::uint8) parameter,
                                                 juce::var(parameter == 1 ? -600 : 0));
            }
        }
    }
    return project;
}

struct ManagerProjects
{
    ManagerProjects()
    {
        for (int size : C_managerSizes)
            if (auto p = zmanagerProject(size))
                made.push_back(std::move(p));
    }
    bool ready() const { return made.size() == C_managerSizes.size(); }
    std::vector<std::unique_ptr<ZProjectContainer>> made;
};

// Fills the table from each project size, then times scrolled frames of the largest against the
// same cell texts alone.
template <typename Screen, typename Load>
void zmeasureManagerTable(benchmark::State& state, juce::Component& dialog, int width, Screen& screen,
                          juce::TableListBox& table, Load load)
{
    ManagerProjects projects;
    if (!projects.ready())
    {
        state.SkipWithError("project not built");
        return;
    }
    std::vector<double> perRow(C_managerSizes.size()), frames, floors;
    std::vector<ZBenchListText> texts;
    for (auto _ : state)
    {
        for (size_t i = 0; i < C_managerSizes.size(); ++i)
            perRow[i] = ZsetupSecondsPerRow(
                [&]
                {
                    load(projects.made[i].get());
                    return screen.getNumRows();
                });
        dialog.setSize(width, 580);
        dialog.resized();
        screen.resized();
        texts = ZtimeMiddleFrames(table, [&screen](int row, int column) { return screen.ZgetCellText(row, column); }, 9,
                                  frames, floors);
    }
    state.counters["rows_largest"] = (double) screen.getNumRows();
    ZreportSetupPerRow(state, C_managerSizes, perRow);
    ZgoalAtMost(state, "scrolled_frame_over_texts", ZmedianRatio(frames, floors), 2.0);
    state.counters["visible_texts"] = (double) texts.size();
    load(nullptr);
}

void BM_ThirdPartyControlManagerTable(benchmark::State& state)
{
    auto* dialog = ZConsole3rdPartyControlManagerDialog::ZgetInstance();
    auto& screen = *ZConsole3rdPartyControlManagerDialog::C_3rdPartyScreen;
    zmeasureManagerTable(state, *dialog, 940, screen, screen.listBox,
                         [](ZProjectContainer* project) { ZConsole3rdPartyControlManagerDialog::ZsetupDialog(project); });
}
BENCHMARK(BM_ThirdPartyControlManagerTable)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PresetValueTable(benchmark::State& state)
{
    auto* dialog = ZConsolePresetDetailDialog::ZgetInstance();
    auto& screen = *ZConsolePresetDetailDialog::C_presetDetailScreen;
    zmeasureManagerTable(state, *dialog, 760, screen, screen.table,
                         [&screen](ZProjectContainer* project) { screen.ZloadPreset(project, C_managerPreset); });
}
BENCHMARK(BM_PresetValueTable)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
#endif
