// The third-party control list editor over lists of 200 and 2,000 entries, each entry naming a
// gain parameter of a DSP device's module:
// - refresh: rebuilding the table from its list, the time per entry of the large list over the
//   small one (goal 1.5);
// - scrolled frame: a 950 x 600 view scrolled to the middle of the large list painted into an
//   image, within 2x drawing the same visible rows' texts into an image of that size.
// Ratios of medians taken in the same run.
#ifdef Z_BENCH_GUI
#include "ZBenchListFrame.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "gui/lists/ZSM3rdPartyControlEditor.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/varnello/ZVarConsoleDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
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
        auto* gain = module.get();
        if (!schematic->ZaddChild(std::move(module)))
            return;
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
            if (!list->ZaddChild(std::move(entry)))
                return;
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
        auto* added = device.get();
        return project->ZaddChild(std::move(device)) ? added : nullptr;
    }

    bool ready(int count) const { return editor != nullptr && editor->table.getNumRows() == count; }

    void refresh() { editor->table.ZupdateScreen(); }
    juce::TableListBox& listBox() { return editor->table.listBox; }
    int rowsTop() { return ZSM3rdPartyControlTable::C_labelHeight + listBox().getHeaderHeight(); }
    juce::String cellText(int row, int column) { return editor->table.ZgetCellText(row, column); }

    std::unique_ptr<ZProjectContainer> project;
    ZProjectThirdPartyControlContainer* list = nullptr; // owned by the project
    std::unique_ptr<ZBaseObject> editorObject;
    ZSM3rdPartyControlEditor* editor = nullptr; // editorObject
    juce::Viewport view;
};

} // namespace

void BM_ThirdPartyListEditor(benchmark::State& state)
{
    ZrunListEditorBench<ListEditor>(state);
}
BENCHMARK(BM_ThirdPartyListEditor)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
