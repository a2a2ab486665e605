// The third-party control list editor over lists of 200 and 2,000 entries, each entry naming a
// gain parameter of a DSP device's module:
// - refresh: rebuilding the table from its list, the time per entry of the large list over the
//   small one (goal 1.5);
// - scrolled frame: a 950 x 600 view scrolled to the middle of the large list painted into an
//   image, within 2x drawing the same visible rows' texts into an image of that size.
// Ratios of medians taken in the same run.
#ifdef Z_BENCH_GUI
#include "ZBenchGoal.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZVarnelloDeviceDefinition.h"
#include "gui/lists/ZSM3rdPartyControlEditor.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/devices/ZVarConsoleDevice.h"
#include "model/devices/ZVarnelloSMDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"

#include <memory>
#include <vector>

namespace
{
constexpr ZorvanObjectID C_siteMasterID = 700070, C_gainID = 1, C_entryID = 78105;
constexpr int C_viewWidth = ZSM3rdPartyControlTable::C_width, C_viewHeight = 600;

ZorvanObjectID zdspDefinition()
{
    for (juce::uint32 id = 200000; id <= 200238; ++id)
        if (auto* d = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(id));
            d != nullptr && d->compileType == Z_COMPILE_VARNELLO_DSP)
            return (ZorvanObjectID) id;
    return 0;
}

// A project with a DSP device holding a gain module and a site master whose list holds `count`
// entries, and the editor the list makes for itself inside a scrolling view.
struct ListEditor
{
    explicit ListEditor(int count)
    {
        if (ZDefinitionLibraryManager::ZfindDefinition(C_gainID) == nullptr)
            ZDefinitionLibraryManager::ZloadDefinitionLibraries();
        project.reset(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        if (project == nullptr)
            return;
        auto* dsp = place<ZVarConsoleDevice>(zdspDefinition(), "Core");
        auto* master = place<ZVarnelloSMDevice>(C_siteMasterID, "Master");
        auto* schematic = dsp == nullptr || dsp->children.isEmpty()
                              ? nullptr
                              : dynamic_cast<ZSchematicContainer*>(dsp->children[0]);
        list = master != nullptr ? master->ZgetThirdPartyControlContainer() : nullptr;
        if (schematic == nullptr || list == nullptr)
            return;
        auto module = ZcreateObjectAs<ZDSPModuleComponent>(C_gainID, schematic->ZgetContainerObject());
        if (module == nullptr)
            return;
        module->ZreConstructIOPointsFromDefinition();
        if (!schematic->ZaddChild(module.get()))
            return;
        auto* gain = module.release();
        for (int i = 0; i < count; ++i)
        {
            auto entry = ZcreateObjectAs<ZProjectThirdPartyControlComponent>(C_entryID, list);
            if (entry == nullptr)
                return;
            ZDSPZorvanParameterID id;
            id.ZsetModuleDefinitionName(gain->definition != nullptr ? gain->definition->name : juce::String());
            id.ZsetDeviceProjectPermID(dsp->componentID);
            id.ZsetModulePermID(gain->componentID);
            id.ZsetDSPModType(12);
            id.ZsetDSPChannelID((juce::uint8) (i % 64));
            id.ZsetDSPAuxID(0);
            id.ZsetDSPParamID((juce::uint8) (1 + i % 2));
            entry->parameterID.ZcopyFromIDObject(&id);
            entry->name = "Entry_" + juce::String(i).paddedLeft('0', 4);
            if (!list->ZaddChild(entry.get()))
                return;
            entry.release();
        }
        ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_MULTI_PAGE;
        juce::Array<ZBaseObject*> made;
        if (!list->ZcreateObjectEditor(nullptr, type, made) || made.size() != 1)
            return;
        editorObject.reset(made[0]);
        editor = dynamic_cast<ZSM3rdPartyControlEditor*>(made[0]);
        if (editor == nullptr)
            return;
        view.setSize(C_viewWidth, C_viewHeight);
        view.setViewedComponent(editor, false);
    }

    ~ListEditor()
    {
        view.setViewedComponent(nullptr, false);
        editorObject.reset();
        project.reset();
    }

    template <class Device>
    Device* place(ZorvanObjectID id, const juce::String& name)
    {
        auto device = ZcreateObjectAs<Device>(id, project.get());
        if (device == nullptr)
            return nullptr;
        device->ZcreateDefaultChild();
        device->ZreConstructIOPointsFromDefinition();
        device->ZsetName(name);
        return project->ZaddChild(device.get()) ? device.release() : nullptr;
    }

    bool ready(int count) const { return editor != nullptr && editor->table.getNumRows() == count; }

    // Median seconds per entry of rebuilding the table.
    double refreshPerEntry(int runs, int count)
    {
        std::vector<double> each;
        for (int r = 0; r < runs; ++r)
        {
            const double start = ZthreadSeconds();
            editor->table.ZupdateScreen();
            each.push_back(ZthreadSeconds() - start);
        }
        return Zmedian(each) / count;
    }

    std::unique_ptr<ZProjectContainer> project;
    ZProjectThirdPartyControlContainer* list = nullptr; // owned by the project
    std::unique_ptr<ZBaseObject> editorObject;
    ZSM3rdPartyControlEditor* editor = nullptr; // editorObject
    juce::Viewport view;
};

// The texts of the rows a view shows, in view coordinates.
struct VisibleText
{
    juce::String text;
    juce::Rectangle<int> area;
    bool centred;
};

std::vector<VisibleText> zvisibleTexts(ListEditor& e)
{
    std::vector<VisibleText> texts;
    auto& table = e.editor->table;
    const auto origin = e.view.getViewPosition();
    const int top = origin.y - ZSM3rdPartyControlTable::C_labelHeight - table.listBox.getHeaderHeight();
    const int first = juce::jmax(0, top / ZSM3rdPartyControlTable::C_rowHeight);
    const int last = juce::jmin(table.getNumRows() - 1, (top + C_viewHeight) / ZSM3rdPartyControlTable::C_rowHeight);
    auto& header = table.listBox.getHeader();
    for (int row = first; row <= last; ++row)
    {
        const int y = row * ZSM3rdPartyControlTable::C_rowHeight - top;
        for (int c = 0; c < header.getNumColumns(true); ++c)
        {
            const int id = header.getColumnIdOfIndex(c, true);
            const auto column = header.getColumnPosition(c);
            texts.push_back({table.ZgetCellText(row, id), {column.getX() + 2, y, column.getWidth() - 4,
                                                            ZSM3rdPartyControlTable::C_rowHeight},
                             id == 1});
        }
    }
    return texts;
}
} // namespace

void BM_ThirdPartyListEditor(benchmark::State& state)
{
    constexpr int small = 200, large = 2000;
    ListEditor smallList(small), largeList(large);
    if (!smallList.ready(small) || !largeList.ready(large))
    {
        state.SkipWithError("list editor not built");
        return;
    }
    largeList.view.setViewPosition(0, largeList.editor->getHeight() / 2);
    const auto texts = zvisibleTexts(largeList);
    juce::Image frame(juce::Image::ARGB, C_viewWidth, C_viewHeight, true);
    juce::Image floorFrame(juce::Image::ARGB, C_viewWidth, C_viewHeight, true);

    double smallPerEntry = 0.0, largePerEntry = 0.0;
    std::vector<double> frames, floors;
    for (auto _ : state)
    {
        smallPerEntry = smallList.refreshPerEntry(5, small);
        largePerEntry = largeList.refreshPerEntry(5, large);
        for (int r = 0; r < 9; ++r)
        {
            double start = ZthreadSeconds();
            {
                frame.clear(frame.getBounds());
                juce::Graphics g(frame);
                largeList.view.paintEntireComponent(g, false);
            }
            frames.push_back(ZthreadSeconds() - start);

            start = ZthreadSeconds();
            {
                floorFrame.clear(floorFrame.getBounds());
                juce::Graphics g(floorFrame);
                g.setColour(juce::Colours::black);
                for (const auto& t : texts)
                    g.drawText(t.text, t.area, t.centred ? juce::Justification::centred
                                                         : juce::Justification::centredLeft,
                               true);
            }
            floors.push_back(ZthreadSeconds() - start);
        }
    }
    state.counters["refresh_us_per_entry_200"] = smallPerEntry * 1.0e6;
    state.counters["refresh_us_per_entry_2000"] = largePerEntry * 1.0e6;
    ZgoalAtMost(state, "refresh_per_entry_2000_over_200", smallPerEntry > 0.0 ? largePerEntry / smallPerEntry : 0.0,
                1.5);
    ZgoalAtMost(state, "scrolled_frame_over_texts", ZmedianRatio(frames, floors), 2.0);
    state.counters["frame_ms"] = Zmedian(frames) * 1000.0;
    state.counters["visible_texts"] = (double) texts.size();
}
BENCHMARK(BM_ThirdPartyListEditor)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
