#pragma once
// Shared by the wall-controller and Tolmar control device tests: the built-in definition
// libraries, devices placed as the library places them, controls bound to a generic protocol
// or a Lua driver, and a compile with the project's maps.
#include "ZLibrariesTestSupport.h"
#include "ZProjectTestSupport.h"
#include "ZProxyTestDoubles.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "texts/ZLiteral.h"

namespace zpanel
{
using namespace zproj;

inline void loadLibraries()
{
    ASSERT_TRUE(ztest::ZloadDefinitionLibrariesOnce());
}

// A device of the object ID created by the factory, given its default children (or, where its
// definition names none, the page of kind pageID), its block's points, named and added.
template <class T>
T* placeDevice(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name, ZorvanObjectID pageID = 0)
{
    loadLibraries();
    std::unique_ptr<T> device(dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, &project, nullptr)));
    if (device == nullptr)
        return nullptr;
    if (!device->ZcreateDefaultChild())
    {
        std::unique_ptr<ZBaseObject> page(pageID != 0 ? ZBaseObject::ZcreateObject(pageID, device.get(), nullptr)
                                                      : nullptr);
        if (page == nullptr || !device->ZaddChild(std::move(page)))
            return nullptr;
    }
    device->ZreConstructIOPointsFromDefinition();
    device->channelOffsetDone = true;
    device->ZsetName(name);
    auto* added = device.get();
    if (!project.ZaddChild(std::move(device)))
        return nullptr;
    return added;
}

// The controls directly on a page.
inline juce::Array<ZControlBaseComponent*> controlsOf(ZBaseObject* page)
{
    juce::Array<ZControlBaseComponent*> controls;
    if (auto* container = dynamic_cast<ZBaseContainer*>(page))
        for (auto* child : container->ZgetChildList())
            if (auto* control = dynamic_cast<ZControlBaseComponent*>(child))
                controls.add(control);
    return controls;
}

// Binds a control to a generic protocol (kind Z_CONTROL_TYPE_GENERIC) or a Lua driver.
inline void bindControl(ZControlBaseComponent& control, int kind, juce::uint32 protocolID)
{
    control.ZsetControlType(kind);
    auto* parameter = new ZDSPGenericParameterID();
    parameter->protocolID = protocolID;
    control.parameterList.add(parameter);
    control.ZregenerateParameterKeySet();
    control.ZupdateDSPParameterCache();
}

// One device compile with the project's maps.
struct Compile
{
    bool run(ZProjectContainer& project, ZBaseDevice& device)
    {
        ZDeviceIDMap devices, dspDevices;
        ZDeviceGenericParameterMap parameters;
        ZDeviceDSPTypeMap types;
        project.zbuildDeviceMaps(devices, dspDevices, parameters, types);
        return device.ZcompileDevice(devices, dspDevices, parameters, types, mapped, physicalName, online, verdict,
                                     message, status);
    }
    bool mapped = false, online = false;
    juce::String physicalName, message;
    ZorvanDSPNetlistModifiedType verdict = ZORVAN_NETLIST_NOT_JUDGED;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
};

inline juce::String configText(ZVarnelloPanelConfig* image)
{
    return image == nullptr ? juce::String()
                            : juce::String::fromUTF8((const char*) image->ZgetPanelConfigBuffer(),
                                                     (int) image->ZgetPanelConfigSize());
}

inline juce::String protocolText(ZVarnelloPanelConfig* image)
{
    return image == nullptr || image->ZgetPanelGenericProtocolSize() == 0
               ? juce::String()
               : juce::String::fromUTF8((const char*) image->ZgetPanelGenericProtocolBuffer(),
                                        (int) image->ZgetPanelGenericProtocolSize());
}

inline juce::String unmappedText(const juce::String& name)
{
    return ZLiteral::ZgetLiteral(12) + name + ZLiteral::ZgetLiteral(15) + "\n";
}
} // namespace zpanel
