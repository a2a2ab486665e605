// Going online with 20 processors and a 50 MB project file: the message-thread steps of an
// attempt, timed apart. compile_ms is the project compile of the timer step (20 processors with
// their modules); archive_ms is the project backup archive (the 50 MB file zipped through the safe
// writer), written on its own thread from the dialog-result step until its end is reported on the
// message thread; archive_start_ms is what starting it holds the message thread; loop_gap_ms is the
// longest turn of the message loop while the archive is written; longest_stall_ms is the longest
// the message thread is held by any of these. The archive is compared with a plain copy of the
// same file in the same run (archive_to_copy).
#ifdef Z_BENCH_APP
#include "ZBenchGoal.h"

#include "app/ZBackupArchiveWriter.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/schematic/ZSchematicContainer.h"

#include <algorithm>

namespace
{
constexpr int C_devices = 20;
constexpr int C_modulesPerDevice = 8;
constexpr juce::int64 C_fileBytes = 50 * 1000 * 1000;
// The message thread is never held longer than this by a step of going online.
constexpr double C_stallGoalMs = 250.0;

// A project of processors, each with the first modules of the DSP library in its schematic.
std::unique_ptr<ZProjectContainer> zbuildProject()
{
    // The compile writes its images into the data folder.
    if (!juce::File(ZSystemSetting::C_Singleton.dataFolder).isDirectory())
        ZSystemSetting::ZinitializeApplication();
    if (ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) 700700) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    if (project == nullptr)
        return nullptr;
    const auto moduleIDs = ZDefinitionLibraryManager::ZgetDefinitionIDList(Z_LIBRARY_DSP);
    for (int d = 0; d < C_devices; ++d)
    {
        std::unique_ptr<ZTolmarDSPDevice> device(
            dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(700700, project.get(), nullptr)));
        if (device == nullptr || !device->ZcreateDefaultChild())
            return nullptr;
        device->ZreConstructIOPointsFromDefinition();
        device->ZsetName("DSP-" + juce::String(d + 1));
        auto* schematic = device->zgetFirstSchematic();
        if (schematic == nullptr || !project->ZaddChild(std::move(device)))
            return nullptr;
        int placed = 0;
        for (auto id : moduleIDs)
        {
            if (placed == C_modulesPerDevice)
                break;
            std::unique_ptr<ZBaseObject> module(ZBaseObject::ZcreateObject((ZorvanObjectID) id, schematic, nullptr));
            if (module != nullptr && schematic->ZaddChild(std::move(module)))
            {
                ++placed;
            }
        }
    }
    return project;
}

// A project-like text file of the size: component elements with varying attributes.
juce::File zwriteLargeFile(const juce::File& file)
{
    juce::FileOutputStream out(file);
    out.setPosition(0);
    out.truncate();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN>\n";
    juce::Random random(7);
    for (int i = 0; out.getPosition() < C_fileBytes; ++i)
        out << "<COMPONENT ID=\"" << (500000 + i % 4000) << "\" NAME=\"Module " << i << "\" X=\""
            << random.nextInt(4000) << "\" Y=\"" << random.nextInt(3000) << "\" VALUE=\"" << random.nextFloat()
            << "\"/>\n";
    out << "</ZORVAN>\n";
    out.flush();
    return file;
}

double zmsSince(double start)
{
    return juce::Time::getMillisecondCounterHiRes() - start;
}
} // namespace

static void BM_GoingOnline20Devices50MB(benchmark::State& state)
{
    auto project = zbuildProject();
    if (project == nullptr)
    {
        state.SkipWithError("the project could not be built");
        return;
    }
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("going-online-bench");
    folder.createDirectory();
    const auto projectFile = zwriteLargeFile(folder.getChildFile("Large.pjxml"));
    const auto archive = folder.getChildFile("TempProjectXML.zip");
    const auto copy = folder.getChildFile("copy.pjxml");
    int compiledDevices = 0, modules = 0;
    for (auto* child : project->ZgetChildList())
        if (auto* device = dynamic_cast<ZTolmarDSPDevice*>(child); device != nullptr && device->zgetFirstSchematic())
            modules += device->zgetFirstSchematic()->ZgetChildList().size();
    double compileMs = 0, archiveMs = 0, copyMs = 0, stallMs = 0, startMs = 0, gapMs = 0;
    bool compiled = true, archived = true;
    juce::String compileError;
    for (auto _ : state)
    {
        ZGoOnlineRecord r;
        juce::String error;
        ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
        double start = juce::Time::getMillisecondCounterHiRes();
        compiled = project->zcompileProject(r.devices, r.deviceNames, r.mapped, r.physicalNames, r.online, r.load,
                                            r.netlistStates, r.configurationDiffers, r.schedulerMaster, r.backupMessage,
                                            r.backupPossible, error, status) &&
                   compiled;
        if (compileError.isEmpty())
            compileError = error;
        const double compile = zmsSince(start);
        compiledDevices = r.devices.size();
        start = juce::Time::getMillisecondCounterHiRes();
        ZBackupArchiveWriter writer;
        bool reported = false, written = false;
        writer.Zstart(projectFile, archive,
                      [&](bool ok, const juce::String&)
                      {
                          reported = true;
                          written = ok;
                      });
        const double started = zmsSince(start);
        double gap = 0, turn = juce::Time::getMillisecondCounterHiRes();
        while (!reported)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
            const double now = juce::Time::getMillisecondCounterHiRes();
            gap = std::max(gap, now - turn);
            turn = now;
        }
        archived = written && archived;
        const double zip = zmsSince(start);
        start = juce::Time::getMillisecondCounterHiRes();
        projectFile.copyFileTo(copy);
        copyMs += zmsSince(start);
        compileMs += compile;
        archiveMs += zip;
        startMs += started;
        gapMs = std::max(gapMs, gap);
        stallMs = std::max({stallMs, compile, started, gap});
    }
    const double n = (double) state.iterations();
    state.counters["compile_ms"] = compileMs / n;
    state.counters["archive_ms"] = archiveMs / n;
    state.counters["archive_start_ms"] = startMs / n;
    state.counters["loop_gap_ms"] = gapMs;
    ZgoalAtMost(state, "longest_stall_ms", stallMs, C_stallGoalMs);
    state.counters["archive_to_copy"] = copyMs > 0 ? archiveMs / copyMs : 0.0;
    state.counters["devices"] = compiledDevices;
    state.counters["schematic_children"] = modules;
    state.counters["archive_MB"] = (double) archive.getSize() / 1.0e6;
    if (!compiled || !archived)
        state.SkipWithError(compiled ? "the archive was not written"
                                     : ("the compile failed: " + compileError.substring(0, 200)).toRawUTF8());
    folder.deleteRecursively();
}
BENCHMARK(BM_GoingOnline20Devices50MB)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
