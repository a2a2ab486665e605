#pragma once
// Shared by the Raruzoviru DSP device tests: library-based device definitions with a built-in
// Dante board (one with a fixed design), devices placed in a project, and a processor to map to.
#include "ZProxyTestDoubles.h"
#include "ZTolmarDSPTestSupport.h"
#include "ZWebTestPage.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"
#include "model/raruzoviru/ZRaruzoviruWebServerContainer.h"
#include "model/raruzoviru/ZRaruzoviruSchematicContainer.h"

namespace zraruzoviru
{
using namespace zproj;

// The library's RZ-8 processor.
constexpr ZorvanObjectID libraryDeviceID = 701500;
// The RZ-8 with a 1..16 point Dante board built in, and the same with a fixed design.
constexpr ZorvanObjectID danteDeviceID = 1999960;
constexpr ZorvanObjectID fixedDeviceID = 1999961;

inline void installDefinitions()
{
    ztolmar::installFullDefinition();
    static const bool registered = []
    {
        const ZObjectClassEntry rows[] = {{danteDeviceID, fixedDeviceID, "ZRaruzoviruDSPDevice",
                                           &ZcreateDeviceOfClass<ZRaruzoviruDSPDevice>, 400015, Z_REGISTERS_NONE}};
        return ZObjectFactory::ZregisterClasses(rows, 1);
    }();
    ASSERT_TRUE(registered);
    // Installed again whenever another test reloaded the libraries.
    if (ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) danteDeviceID) != nullptr &&
        ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) fixedDeviceID) != nullptr)
        return;
    auto root = juce::parseXML(
        ztest::sourceDir().getChildFile("resources/definitions/ZorvanTolmarDeviceComponentConf.xml"));
    const auto* base = root != nullptr ? ztolmar::findDefinition(*root, (int) libraryDeviceID) : nullptr;
    ASSERT_NE(base, nullptr);
    auto* library = ZDefinitionLibraryManager::ZgetLibrary(Z_LIBRARY_TOLMAR_DEVICE);
    ASSERT_NE(library, nullptr);
    for (auto id : {danteDeviceID, fixedDeviceID})
    {
        if (ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) id) != nullptr)
            continue;
        juce::XmlElement copy(*base);
        copy.setAttribute("ID", (int) id);
        copy.setAttribute("NAME", "RZ-8-TEST-" + juce::String((int) id));
        copy.setAttribute("DANTE_DEFAULT_TYPE", "DANTE_16_48K DANTE_16_96K");
        if (id == fixedDeviceID)
            copy.setAttribute("FIXED_ARCHI", "TRUE");
        ASSERT_TRUE(library->zloadComponentDefinition(&copy));
    }
}

// Made by the factory, Dante points set, default children made, placed and named.
inline ZRaruzoviruDSPDevice* placeDevice(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name,
                                         int dantePoints = -1)
{
    installDefinitions();
    return zdev::placeDeviceAs<ZRaruzoviruDSPDevice>(project, id, name, true, true,
                                                      [dantePoints](ZRaruzoviruDSPDevice& device)
                                                      {
                                                          if (dantePoints >= 0)
                                                              device.danteNumPoints = (juce::uint32) dantePoints;
                                                      });
}

// A web page of the device's server (the first is there from the start).
inline ZControlPanelWebContainer* addPage(ZRaruzoviruDSPDevice& device, const juce::String& name,
                                          const juce::String& password = {})
{
    auto* server = device.ZgetWebServerContainer();
    if (server == nullptr)
        return nullptr;
    auto page = zweb::makePage(name);
    if (page == nullptr)
        return nullptr;
    page->panelType = Z_WEB_PANEL_RARUZOVIRU;
    page->password = password;
    auto* added = page.get();
    return server->ZaddChild(std::move(page)) ? added : nullptr;
}

inline ZControlPanelWebContainer* page(ZRaruzoviruDSPDevice& device, int index)
{
    auto* server = device.ZgetWebServerContainer();
    return server != nullptr ? dynamic_cast<ZControlPanelWebContainer*>(server->children[index]) : nullptr;
}
} // namespace zraruzoviru
