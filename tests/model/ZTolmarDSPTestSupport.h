#pragma once
// Shared by the Tolmar DSP device tests: a library device definition with every option of
// the device switched on (scheduler and controller master, CAN, the default Dante card,
// network GPIO and the preset trigger), devices of it placed in a project, and a control
// device of the built-in kind.
#include "ZDeviceTestSupport.h"
#include "ZProjectTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelContainer.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

namespace ztolmar
{
using namespace zproj;

// A TD-6 processor with the options the library's devices leave off.
constexpr ZorvanObjectID fullDeviceID = 1999980;
// The library's TD-6 processor itself.
constexpr ZorvanObjectID libraryDeviceID = 700700;

inline const juce::XmlElement* findDefinition(const juce::XmlElement& root, int id)
{
    for (auto* child : root.getChildIterator())
    {
        if (child->hasTagName("DEFINITION") && child->getIntAttribute("ID") == id)
            return child;
        if (const auto* found = findDefinition(*child, id))
            return found;
    }
    return nullptr;
}

inline void installFullDefinition()
{
    static const bool registered = []
    {
        const ZObjectClassEntry rows[] = {{fullDeviceID, fullDeviceID, "ZTolmarDSPDevice",
                                           &ZcreateDeviceOfClass<ZTolmarDSPDevice>, 400008, Z_REGISTERS_NAMES}};
        return ZObjectFactory::ZregisterClasses(rows, 1);
    }();
    ASSERT_TRUE(registered);
    // Installed again whenever another test cleared the libraries.
    if (ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) fullDeviceID) != nullptr)
        return;
    // The built-in libraries: boards, processors, modules and devices.
    if (ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) libraryDeviceID) == nullptr)
    {
        ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    }
    auto root = juce::parseXML(
        ztest::sourceDir().getChildFile("resources/definitions/ZorvanTolmarDeviceComponentConf.xml"));
    const auto* base = root != nullptr ? findDefinition(*root, (int) libraryDeviceID) : nullptr;
    ASSERT_NE(base, nullptr);
    juce::XmlElement copy(*base);
    copy.setAttribute("ID", (int) fullDeviceID);
    copy.setAttribute("NAME", "TD-6-FULL");
    copy.removeAttribute("DANTE_OPTION_AVAILABLE");
    copy.setAttribute("CAN", "TRUE");
    copy.setAttribute("CONTROLLER", "TRUE");
    auto* library = ZDefinitionLibraryManager::ZgetLibrary(Z_LIBRARY_TOLMAR_DEVICE);
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->zloadComponentDefinition(&copy));
}

// A device of the object ID placed in the project as the library places it: created by the
// factory, given its default schematic, then added.
inline ZTolmarDSPDevice* placeDevice(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name)
{
    installFullDefinition();
    return zdev::placeDeviceAs<ZTolmarDSPDevice>(project, id, name);
}

// Maps the device to a registered processor.
inline bool mapTo(ZTolmarDSPDevice& device, ZPhysicalDevice* processor, juce::uint64 id)
{
    return processor != nullptr && device.ZmapPhysicalDevice((juce::int64) id) &&
           device.mappedPhysicalDevice == processor;
}

inline ZSchematicContainer* schematicOf(ZTolmarDSPDevice& device)
{
    return device.zgetFirstSchematic();
}

// Gives the device a built-in control device of the library's kind with one panel.
inline ZTolmarControlDevice* addBuiltInControl(ZTolmarDSPDevice& device)
{
    device.builtInControlDevice.reset(dynamic_cast<ZTolmarControlDevice*>(
        ZBaseObject::ZcreateObject(ZTolmarControlDevice::C_builtInObjectID, &device, nullptr)));
    if (device.builtInControlDevice == nullptr)
        return nullptr;
    device.builtInControlDevice->ZreConstructIOPointsFromDefinition();
    device.builtInControlDevice->channelOffsetDone = true;
    auto* panel = ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID,
                                             device.builtInControlDevice.get(), nullptr);
    if (panel == nullptr || !device.builtInControlDevice->ZaddChild(std::unique_ptr<ZBaseObject>(panel)))
        return nullptr;
    device.zaddDefaultControlDeviceToAssociateList();
    return device.builtInControlDevice.get();
}
// A dial on the page bound to a Tolmar processor's parameter (device not set yet).
inline ZControlBaseComponent* addTolmarDial(ZBaseObject* page)
{
    auto* container = dynamic_cast<ZBaseContainer*>(page);
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(112000, page, nullptr));
    auto* dial = dynamic_cast<ZControlBaseComponent*>(made.get());
    if (container == nullptr || dial == nullptr)
        return nullptr;
    auto target = std::make_unique<ZDSPZorvanParameterID>();
    target->ZsetModuleDefinitionName("GAIN___0");
    target->ZsetDSPParamID(1);
    target->dspType = ZORVAN_DSP_TYPE_TOLMAR;
    dial->ZaddDSPParameter(std::move(target));
    if (!container->ZaddChild(std::move(made)))
        return nullptr;
    return dial;
}
} // namespace ztolmar
