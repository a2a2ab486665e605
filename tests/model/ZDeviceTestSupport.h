#pragma once
// Shared by the device tests: stand-alone Dante devices registered in the real physical device
// registry around the Dante proxy double (scripted tables, recorded configuration calls), device
// points made by hand, devices placed in a project as the library places them, and one compile.
#include "ZProjectTestSupport.h"
#include "ZProxyTestDoubles.h"
#include "ids/dante/ZDanteDeviceID.h"
#include "proxy/dante/ZDanteDeviceProxy.h"
#include "proxy/ZPhysicalDevice.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "model/system/ZSystemIO.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/devices/ZCardBlockDevice.h"
#include "model/modules/ZDSPIOModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace zdev
{
using ztest::DanteProxyDouble;

// The configuration calls a Dante proxy double recorded, one short text each, in order.
inline juce::StringArray callTexts(const DanteProxyDouble& proxy)
{
    juce::StringArray texts;
    for (const auto& call : proxy.calls)
    {
        const juce::String channel(call.channel);
        if (call.operation == "ZconfigSetDeviceTransmitChannelLabel")
            texts.add("txlabel " + channel + " " + call.text);
        else if (call.operation == "ZconfigSetDeviceReceiveChannelName")
            texts.add("rxname " + channel + " " + call.text);
        else if (call.operation == "ZconfigConnectDeviceReceiveChannel")
            texts.add("connect " + channel + " " + call.text + "/" + call.source);
        else if (call.operation == "ZconfigClearDeviceReceiveChannel")
            texts.add("clear " + channel);
        else
            texts.add((call.flag ? "mute " : "unmute ") + channel);
    }
    return texts;
}

// A stand-alone Dante device in the registry for as long as it lives.
struct RegisteredDante
{
    RegisteredDante(juce::uint64 id, const juce::String& name, int inputs = 0, int outputs = 0)
        : proxy(std::make_unique<DanteProxyDouble>(ztest::makeDanteIdentity(id, name)))
    {
        proxy->ZgetDanteIdentity()->deviceModelName = "Model " + name;
        proxy->ZscriptChannels(inputs, outputs, {}, {}, {});
        ZPhysicalDeviceManager::ZgetInstance()->ZproxyAddedHandler(proxy.get());
        device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
    }
    ~RegisteredDante() { remove(); }
    // Takes the device out of the registry, which destroys it.
    void remove()
    {
        if (device != nullptr)
            ZPhysicalDeviceManager::ZgetInstance()->ZproxyRemovedHandler(proxy.get());
        device = nullptr;
    }

    std::unique_ptr<DanteProxyDouble> proxy;
    ZPhysicalDevice* device = nullptr;
};

// A Tolmar-family device without a definition, initialised as the factory does.
inline std::unique_ptr<ZCardBlockDevice> newDevice()
{
    auto device = std::make_unique<ZCardBlockDevice>();
    device->ZobjectInitialize();
    return device;
}

// Appends a point of the class of objectID (280002: network audio) to a side of any device
// block; numberTypes gives it its index within the run of points of its type, as the card
// rebuilding numbers it.
template <class Device>
ZIO* addPointTo(Device& device, ZorvanObjectID objectID, bool output, const juce::String& label,
                const juce::String& baseLabel, bool numberTypes)
{
    auto* point = dynamic_cast<ZIO*>(ZBaseObject::ZcreateObject(objectID, &device, nullptr, Z_OBJECT_KIND_POINT));
    if (point == nullptr)
        return nullptr;
    point->ioBehavior = output ? 1 : 0;
    point->label = label;
    point->baseLabel = baseLabel;
    auto& list = output ? device.outputPoints : device.inputPoints;
    point->ZsetPointIndex(list.size());
    if (numberTypes)
    {
        const ZIO* previous = list.isEmpty() ? nullptr : list.getLast();
        point->typeIndex = previous != nullptr && previous->ioType == point->ioType ? previous->typeIndex + 1 : 0;
    }
    list.add(point);
    (output ? device.numOutputPoints : device.numInputPoints) = list.size();
    device.ZrenumberDantePoints();
    return point;
}

// Appends a point of the class of objectID (280002: network audio) to a side of the device,
// numbered within its type as the card rebuilding numbers it.
inline ZIO* addPoint(ZCardBlockDevice& device, ZorvanObjectID objectID, bool output, const juce::String& label = {},
                     const juce::String& baseLabel = {})
{
    return addPointTo(device, objectID, output, label, baseLabel, true);
}

// One proposed label of a device point, and what the device's label check answers.
struct LabelCheckCase
{
    ZIO* point;
    const char* name;
    bool accepted;
    juce::String message;
};

// Asks the device's label check about each case in turn and expects its answer and message.
inline void expectLabelChecks(ZConnectivityComponent& device, std::initializer_list<LabelCheckCase> cases)
{
    for (const auto& c : cases)
    {
        juce::String name = c.name, message;
        EXPECT_EQ(device.ZtriggerConnectivityComponentCheckLabelName(true, c.point, c.point, name, message),
                  c.accepted)
            << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

// A device (made by the caller) mapped to a stand-alone Dante device of the ID with scripted
// tables.
template <class Device>
struct MappedDante
{
    MappedDante(juce::uint64 id, int inputs, int outputs, std::unique_ptr<Device> made)
        : dante(id, "stage", inputs, outputs), device(std::move(made))
    {
        EXPECT_TRUE(device->ZmapPhysicalDevice((juce::int64) id));
    }
    RegisteredDante dante;
    std::unique_ptr<Device> device;
};

// A device of the object ID made by the factory in the project: prepare (when given) runs on it
// first, then it gets its default children (their failure refuses the device when needChild), its
// points as the system view builds them for a placed device (the channel offsets counted as done
// when offsetDone), its name, and joins the project. Null when a step fails.
template <class Device>
Device* placeDeviceAs(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name, bool needChild = true,
                      bool offsetDone = true, const std::function<void(Device&)>& prepare = {})
{
    std::unique_ptr<Device> device(dynamic_cast<Device*>(ZBaseObject::ZcreateObject(id, &project, nullptr)));
    if (device == nullptr)
        return nullptr;
    if (prepare)
        prepare(*device);
    if (!device->ZcreateDefaultChild() && needChild)
        return nullptr;
    device->ZreConstructIOPointsFromDefinition();
    if (offsetDone)
        device->channelOffsetDone = true;
    device->ZsetName(name);
    auto* added = device.get();
    if (!project.ZaddChild(std::move(device)))
        return nullptr;
    return added;
}

// The first built-in Varnello-family definition of a kind; 0 when the library has none.
inline ZorvanObjectID firstVarnelloDefinitionOf(ZorvanCompileType kind)
{
    if (ZDefinitionLibraryManager::ZfindDefinition(200000u) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    for (juce::uint32 id = 200000; id <= 200238; ++id)
        if (auto* d = dynamic_cast<ZVarnelloDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(id));
            d != nullptr && d->compileType == kind)
            return (ZorvanObjectID) id;
    return 0;
}

// The first system-audio input point of a device block, or null.
inline ZIO* firstAudioInput(ZConnectivityComponent& device)
{
    for (auto* point : device.inputPoints)
        if (point != nullptr && point->ioType == Z_IO_SYSTEM_AUDIO)
            return point;
    return nullptr;
}

// The audio input and output modules (one group each) added to the schematic as the user drops
// them; false when one cannot be made or added.
inline bool addAudioIOModules(ZSchematicContainer& schematic)
{
    for (const ZorvanObjectID id : {3, 4})
    {
        std::unique_ptr<ZDSPIOModuleComponent> module(
            dynamic_cast<ZDSPIOModuleComponent*>(ZBaseObject::ZcreateObject(id, &schematic, nullptr)));
        if (module == nullptr)
            return false;
        module->numInputGroups = module->numOutputGroups = 1;
        module->ZreConstructIOPointsFromDefinition();
        if (!schematic.ZaddChild(std::move(module)))
            return false;
    }
    return true;
}

// Whether an output point of the schematic's audio source module shows the label.
inline bool audioSourceShows(ZSchematicContainer& schematic, const juce::String& label)
{
    bool found = false;
    for (auto* child : schematic.children)
        if (auto* module = dynamic_cast<ZDSPIOModuleComponent*>(child);
            module != nullptr && module->physicalIOType == Z_IO_SYSTEM_AUDIO && module->ZisSource())
            for (auto* point : module->outputPoints)
                found = found || (point != nullptr && point->label == label);
    return found;
}

// What one ZcompileDevice call gave.
struct Compiled
{
    bool result = false;
    bool mapped = false;
    bool online = false;
    juce::String physicalName;
    ZorvanDSPNetlistModifiedType verdict = ZORVAN_NETLIST_NOT_JUDGED;
    juce::String message;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
};

// Compiles the device with the device maps of the project (empty maps without one), the verdict
// starting at start.
inline Compiled compileDevice(ZBaseDevice& device, ZProjectContainer* project,
                              ZorvanDSPNetlistModifiedType start = ZORVAN_NETLIST_NOT_JUDGED)
{
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    if (project != nullptr)
        project->zbuildDeviceMaps(devices, dspDevices, parameters, types);
    Compiled c;
    c.verdict = start;
    c.result = device.ZcompileDevice(devices, dspDevices, parameters, types, c.mapped, c.physicalName, c.online,
                                     c.verdict, c.message, c.status);
    return c;
}
} // namespace zdev
