// The schematic compile driver: pools, interactive pre-compile, netlist,
// presets, third-party configuration, netlist size and hash, and the optional
// per-core debug dump.
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "ids/ZDSPZorvanNetlist.h"
#include "model/project/ZProjectContainer.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicCompileSession.h"
#include "model/schematic/ZSchematicCompileText.h"
#include "texts/ZLiteral.h"

#include <algorithm>
#include <bitset>
#include <iterator>
#include <vector>

namespace
{
// Both values must match the constants of the same names in ZSchematicCompileSession.cpp, which
// build the pools; the remap entries seeded in ZcompileSchematic would otherwise stand for other
// buffers than the pools' empty ones.
constexpr juce::uint16 C_tolmarEmptyInput = 0x1000;
constexpr juce::uint16 C_tolmarEmptyOutput = 0x1001;

// Climbs from the object's container, so the object itself is not tested, and the nearest project
// wins. Gives null for a null object or when no project is above it.
ZProjectContainer* zfindProject(ZBaseObject* object)
{
    for (auto* parent = object != nullptr ? object->container : nullptr; parent != nullptr; parent = parent->container)
        if (auto* project = dynamic_cast<ZProjectContainer*>(parent))
            return project;
    return nullptr;
}

// For each module in the order the compile writes them (the fixed modules present, then the
// sorted ones), the presets its ZwritePresetData may write anything for.
template <size_t FixedCount>
std::vector<std::bitset<ZCompilableComponent::C_numPresets>>
zpresetsWritten(ZDSPCompilableComponent* const (&fixedOrder)[FixedCount],
                const juce::Array<ZDSPCompilableComponent*>& sorted, const ZDSPZorvanPreset* image)
{
    // The result is indexed by position, not by component ID, so the two loops must visit the
    // modules exactly as writeAll does.
    std::vector<std::bitset<ZCompilableComponent::C_numPresets>> asked;
    asked.reserve(FixedCount + (size_t) sorted.size());
    // An absent fixed module gets no placeholder, because writeAll skips it too. A placeholder
    // would shift the later entries by one and pair modules with another module's presets.
    for (auto* fixed : fixedOrder)
        if (fixed != nullptr)
            asked.push_back(fixed->ZgetPresetsWritten(image));
    for (auto* module : sorted)
        asked.push_back(module->ZgetPresetsWritten(image));
    return asked;
}

// One line per four bytes of a core section: "0x" and eight hexadecimal digits,
// ",", CR LF.
void zwriteDebugDump(ZDSPZorvanNetlist& netlist, int numOfCores)
{
    const juce::uint32 sections = netlist.ZgetNumOfCores();
    // Guards the division by the section count and the pointer arithmetic below.
    if (sections == 0 || netlist.ZgetBuffer() == nullptr)
        return;
    // The area is taken as equal sections: 4096 bytes with 2 sections put core 1 at offset 2048.
    const juce::uint32 sectionSize = netlist.ZgetCoreAreaSize() / sections;
    const juce::File folder(ZSystemSetting::C_Singleton.dataFolder);
    // A negative core count becomes 0 and writes nothing; otherwise the smaller of the core count
    // and the section count ends the loop.
    for (juce::uint32 core = 0; core < (juce::uint32) juce::jmax(0, numOfCores) && core < sections; ++core)
    {
        const unsigned char* section = netlist.ZgetBuffer() + (size_t) core * sectionSize;
        juce::MemoryOutputStream text;
        char line[32];
        // The bound leaves out a remainder of one to three bytes: a section of 10 bytes gives
        // lines for offsets 0 and 4 only.
        for (juce::uint32 i = 0; i + 4 <= sectionSize; i += 4)
        {
            // Bytes go out in memory order, so 12 34 ab cd becomes "0x1234abcd,". A line is 13
            // characters and a terminator, which fits the buffer, so the returned length can be
            // used unclamped.
            const int length = std::snprintf(line, sizeof(line), "0x%02x%02x%02x%02x,\r\n", section[i], section[i + 1],
                                             section[i + 2], section[i + 3]);
            text.write(line, (size_t) length);
        }
        const juce::File file = folder.getChildFile("DSP_debug_" + juce::String(core) + ".txt");
        ZSafeFile::ZwriteLogged(file, "ZSchematicContainer::ZcompileSchematic: ", false,
                                [&text](juce::OutputStream& out)
                                { return out.write(text.getData(), text.getDataSize()); });
    }
}
} // namespace

// Each step needs the results of the one before, and the first failure returns at once. The
// netlist and the images may then be partly written, so a caller must not use them after false.
bool ZSchematicContainer::ZcompileSchematic(ZBaseDevice* device, ZDSPZorvanNetlist* netlist,
                                            ZDSPZorvanPreset* presetImage, ZDSPZorvan3rdPartyControlConfig* configImage,
                                            ZorvanResultStatus& status, juce::String& message)
{
    if (netlist == nullptr || device == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZcompileSchematic: Null "
                                  "device or netlist passed in. Abort!");
        ZSchematicCompileText::ZappendInternalError(message, "SCH0003");
        status = ZORVAN_RESULT_FAILED;
        return false;
    }

    zupdatePhysicalIOCardIOBufferPosition();
    // Must stay a local of the whole function: the pools it installs serve the steps below and are
    // given up when it goes out of scope, on early returns as well.
    ZSchematicCompileSession session(*device, dspType);
    if (!session.ZisReady(status, message))
        return false;

    ZIOBufferMap audioRemap, logicRemap;
    if (dspType == 1 || dspType == 2)
        for (auto* remap : {&audioRemap, &logicRemap})
        {
            (*remap)[C_tolmarEmptyInput] = C_tolmarEmptyInput;
            (*remap)[C_tolmarEmptyOutput] = C_tolmarEmptyOutput;
        }

    // These start empty and carry the results of the pre-compile over to the netlist step.
    juce::Array<ZDSPCompilableComponent*> sequence;
    juce::uint16 moduleCount = 0, pinCount = 0, audioLast = 0, logicLast = 0;
    bool interCore = false;
    if (!zpreCompileSchematic(device, sequence, moduleCount, pinCount, session.audioNext, session.logicNext, audioLast,
                              logicLast, interCore, audioRemap, logicRemap, true, status, message))
        return false;

    // Sorts a copy, because the netlist step takes both orders. A sequence with IDs 7, 3, 5 stays
    // as it is while sorted becomes 3, 5, 7; equal IDs keep their sequence order.
    juce::Array<ZDSPCompilableComponent*> sorted(sequence);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ZDSPCompilableComponent* a, const ZDSPCompilableComponent* b)
                     { return a->componentID < b->componentID; });

    if (!zgenerateSchematicNetlist(device, sequence, sorted, netlist, (juce::uint32) numOfDSPCore, session.audioNext,
                                   session.logicNext, audioLast, logicLast, interCore, audioRemap, logicRemap, status,
                                   message))
        return false;

    // CPU comes first here, unlike in ZgetSystemModules. The preset bits and rows are matched by
    // position in this order, and a slot may be null.
    ZDSPCompilableComponent* const fixedOrder[] = {cpuModule.get(), hwModule.get(), sysModule.get(),
                                                   sysCore2Module.get()};
    // Runs a writer over the fixed modules, then the sorted modules; the first failure logs its
    // line, appends the localised sentence and fails the compile.
    auto writeAll = [&](auto write, const char* fixedLog, const char* moduleLog, int sentence)
    {
        for (auto* fixed : fixedOrder)
            if (fixed != nullptr && !write(*fixed))
            {
                ZLogger::Zlog(ZLOG_ERROR, fixedLog);
                message << ZLiteral::ZgetLiteral(sentence);
                status = ZORVAN_RESULT_FAILED;
                return false;
            }
        for (auto* module : sorted)
            if (!write(*module))
            {
                ZLogger::Zlog(ZLOG_ERROR, moduleLog);
                message << ZLiteral::ZgetLiteral(sentence);
                status = ZORVAN_RESULT_FAILED;
                return false;
            }
        return true;
    };

    // Without a project above, or without its preset list, the presets are skipped and the compile
    // goes on.
    if (auto* project = zfindProject(this); project != nullptr && project->presetList != nullptr)
    {
        // Must not exceed C_numPresets, because the bitset's index operator does not check its
        // range.
        const int presetCount = dspType == 0 ? 70 : 200;
        // Each module's rows, in the order writeAll meets the modules, kept across the presets.
        std::vector<ZDSPCompilableComponent::ZPresetRows> rows(std::size(fixedOrder) + (size_t) sorted.size());
        // Asked once, before the preset loop, and read by position inside it.
        const auto asked = zpresetsWritten(fixedOrder, sorted, presetImage);
        // The union over the modules: if one asks for presets 0 and 5 and another for 5, only 0
        // and 5 are looked at further.
        std::bitset<ZCompilableComponent::C_numPresets> anyAsked;
        for (const auto& presets : asked)
            anyAsked |= presets;
        for (int preset = 0; preset < presetCount; ++preset)
        {
            // Restarts for each preset, since writeAll begins again at the first module.
            size_t next = 0;
            if (anyAsked[(size_t) preset] && project->presetList->ZgetPresetTableName(preset).isNotEmpty() &&
                !writeAll(
                    [&](ZDSPCompilableComponent& m)
                    {
                        // Advances even for a module that did not ask for this preset, or the
                        // modules after it would use the wrong bits and rows. With two fixed
                        // modules present, the first sorted module is at position 2.
                        const size_t at = next++;
                        return !asked[at][(size_t) preset] || m.ZwritePresetData(preset, presetImage, rows[at]);
                    },
                    "ZSchematicContainer::zgeneratePresetData: Error generating system module preset",
                    "ZSchematicContainer::zgeneratePresetData: Error generating DSP  module preset", 94))
                return false;
        }
    }
    // Runs whether or not presets were written.
    if (!writeAll([&](ZDSPCompilableComponent& m) { return m.Zwrite3rdPartyControlConfigData(configImage); },
                  "ZSchematicContainer::zgenerate3rdPartyConfigData: Error generating system module config",
                  "ZSchematicContainer::zgenerate3rdPartyConfigData: Error generating DSP  module config", 157))
        return false;

    // A core section that overflowed fails the compile instead of loading a cut
    // netlist.
    if (!netlist->ZupdateNetlistSize())
    {
        message << ZLiteral::ZgetLiteral(64) << "\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    // Comes after the module writes and the size update, so that the hash is taken from the
    // finished netlist.
    netlist->ZgenerateHash();

    // Debug output comes last and does not alter the result of the compile.
    if (ZSystemSetting::C_Singleton.logDSPDebug)
    {
        zwriteDebugDump(*netlist, numOfDSPCore);
        netlist->ZdumpParamSection();
    }
    return true;
}
