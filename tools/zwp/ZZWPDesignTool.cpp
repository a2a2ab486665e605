// Compiles the built-in default designs of the ZWP I/O boxes: for each box variant, a device of
// its library definition gets its fixed design (hardware, system and CPU components, no
// processing modules), which the schematic compile turns into the netlist and schematic bytes
// that the box's proxy loads into an empty box.
//
//   zzwpdesigns <folder>          writes <variant>_Netlist.dat and <variant>_Schematic.xml
//   zzwpdesigns --check <folder>  writes nothing; exit status 1 when a file differs or is missing
//
// Runs with a temporary HOME, so that the compile's temporary files never reach the user's data.
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/ZCoreLayer.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDefinitionsLayer.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/tolmar/ZDSPTolmarPreset.h"
#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/ZIdsLayer.h"
#include "lua/ZLuaLayer.h"
#include "model/ZModelLayer.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/tolmar/ZTolmarZWPIODevice.h"
#include "model/project/ZProjectContainer.h"
#include "network/ZNetworkLayer.h"
#include "objects/ZObjectsLayer.h"
#include "proxy/ZProxyLayer.h"
#include "texts/ZTextsLayer.h"

namespace
{
struct Variant
{
    const char* fileStem;
    ZorvanObjectID definitionID; // the library definition of the box the variant's model reports
};

// The box variants whose fixed design the library defines.
const Variant c_variants[] = {
    {"JovXLR", 700852},
    {"JovBT", 700853},
    {"JovUSB", 700854},
};

struct Design
{
    juce::MemoryBlock netlist;
    juce::MemoryBlock schematic;
};

bool compileVariant(const Variant& variant, Design& design)
{
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    std::unique_ptr<ZTolmarZWPIODevice> box(
        dynamic_cast<ZTolmarZWPIODevice*>(ZBaseObject::ZcreateObject(variant.definitionID, project.get(), nullptr)));
    if (project == nullptr || box == nullptr)
    {
        std::fprintf(stderr, "%s: no ZWP I/O box of definition %d\n", variant.fileStem, (int) variant.definitionID);
        return false;
    }
    if (!box->ZcreateDefaultChild())
    {
        std::fprintf(stderr, "%s: the box has no fixed design\n", variant.fileStem);
        return false;
    }
    box->ZreConstructIOPointsFromDefinition();
    box->ZsetName(variant.fileStem);
    auto* device = box.get();
    if (!project->ZaddChild(std::move(box)))
        return false;

    const auto* definition = device->ZgetDeviceDefinition();
    const int cores = definition != nullptr ? juce::jmax(1, definition->ZgetNumOfDSPCore()) : 1;
    // Reference-counted images, as the compile of a placed device holds them.
    ZDSPTolmarNetlist::Ptr netlist(new ZDSPTolmarNetlist());
    netlist->ZinitializeNetlistHeader(0, (juce::uint32) cores);
    ZDSPTolmarPreset::Ptr preset(new ZDSPTolmarPreset());
    preset->ZinitializePresetHeader(0);
    ZDSPZorvanSchematic::Ptr schematic(new ZDSPZorvanSchematic());
    ZDSPTolmar3rdPartyControlConfig::Ptr thirdParty(new ZDSPTolmar3rdPartyControlConfig());
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    if (!ZDSPDeviceSteps::ZcompileSchematic(device, device->ZgetChildList(), variant.fileStem, nullptr, netlist.get(),
                                            preset.get(), schematic.get(), thirdParty.get(), status, message,
                                            "zzwpdesigns: "))
    {
        std::fprintf(stderr, "%s: compile failed: %s\n", variant.fileStem, message.toRawUTF8());
        return false;
    }
    design.netlist.replaceAll(netlist->ZgetBuffer(), netlist->ZgetFilledSize());
    design.schematic.replaceAll(schematic->ZgetBuffer(), schematic->ZgetBufferSize());
    return design.netlist.getSize() > 0 && design.schematic.getSize() > 0;
}

// Writes the file, or in check mode compares it; true when it is (now) as compiled.
bool emit(const juce::File& file, const juce::MemoryBlock& data, bool check)
{
    if (check)
    {
        juce::MemoryBlock held;
        if (file.loadFileAsData(held) && held == data)
            return true;
        std::printf("stale or missing: %s\n", file.getFullPathName().toRawUTF8());
        return false;
    }
    if (file.replaceWithData(data.getData(), data.getSize()))
        return true;
    std::fprintf(stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
    return false;
}

int run(const juce::File& folder, bool check)
{
    if (!ZDefinitionLibraryManager::ZloadDefinitionLibraries())
    {
        std::fprintf(stderr, "the definition libraries did not load\n");
        return 2;
    }
    if (!check && !folder.createDirectory())
        return 2;
    bool same = true;
    for (const auto& variant : c_variants)
    {
        Design design;
        if (!compileVariant(variant, design))
            return 2;
        const juce::String stem(variant.fileStem);
        same = emit(folder.getChildFile(stem + "_Netlist.dat"), design.netlist, check) && same;
        same = emit(folder.getChildFile(stem + "_Schematic.xml"), design.schematic, check) && same;
    }
    return same ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (!(argc == 2 || check))
    {
        std::fprintf(stderr, "usage: zzwpdesigns [--check] <folder>\n");
        return 2;
    }
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[argc - 1]);

    char pattern[] = "/tmp/zzwpdesigns-XXXXXX";
    const char* home = ::mkdtemp(pattern);
    if (home == nullptr)
        return 2;
    ::setenv("HOME", home, 1);
    ::setenv("XDG_CONFIG_HOME", (std::string(home) + "/.config").c_str(), 1);
    int result = 2;
    {
        juce::ScopedJuceInitialiser_GUI juceInit;
        ZTexts::Zinitialise();
        ZCore::Zinitialise();
        ZDefinitions::Zinitialise();
        ZObjects::Zinitialise();
        ZIds::Zinitialise();
        ZNetwork::Zinitialise();
        ZProxy::Zinitialise(juce::SystemStats::getNumCpus());
        ZLua::Zinitialise();
        ZModel::Zinitialise();
        result = run(folder, check);
        ZModel::Zshutdown();
        ZLua::Zshutdown();
        ZProxy::Zshutdown();
        ZNetwork::Zshutdown();
        ZIds::Zshutdown();
        ZObjects::Zshutdown();
        ZDefinitions::Zshutdown();
        ZCore::Zshutdown();
        ZTexts::Zshutdown();
    }
    juce::File(home).deleteRecursively();
    return result;
}
