// The Raruzoviru DSP device's push: completes the netlist as every Tolmar-form netlist is
// completed, lists the web files to upload, and hands the images and both lists to the
// processor's proxy. Checks before the load keep the images for another push.
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"

#include "core/ZDeviceFiles.h"
#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/raruzoviru/ZDSPRaruzoviruPreset.h"
#include "texts/ZLiteral.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/project/ZProjectContainer.h"
#include "model/raruzoviru/ZRaruzoviruWebServerContainer.h"

namespace
{
const char* const c_genericProtocolFileName = "ControlGenericProtocol.xml";
} // namespace

ZVarnelloWebFileListConfig::Ptr ZRaruzoviruDSPDevice::zmakeWebFileList() const
{
    ZVarnelloWebFileListConfig::Ptr list = new ZVarnelloWebFileListConfig();
    list->ZsetDeviceID((juce::uint64) mappedPhysicalDeviceID);
    const juce::File web = ZgetDeviceWebFolder();
    list->ZaddFileNameToList(web.getChildFile("index.html").getFullPathName(), "index.html");
    for (const auto& style : C_styleFileList)
        list->ZaddResourceNameToList(style, "styles/" + style);
    for (const auto& script : C_javascriptFileList)
        list->ZaddResourceNameToList(script, "javascript/" + script);
    if (auto* server = ZgetWebServerContainer())
    {
        const juce::StringArray fileNames = ZControlPanelWebContainer::ZgetWebPageFileNames(server->ZgetChildList());
        int pageNumber = 0;
        for (auto* child : server->children)
            if (dynamic_cast<ZControlPanelWebContainer*>(child) != nullptr)
            {
                const juce::String fileName = fileNames[pageNumber];
                const juce::String script = "javascript/ZObjectList_" + juce::String(pageNumber++) + ".js";
                list->ZaddFileNameToList(web.getChildFile(fileName).getFullPathName(), fileName);
                list->ZaddFileNameToList(web.getChildFile(script).getFullPathName(), script);
            }
    }
    return list;
}

bool ZRaruzoviruDSPDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool fullLoad, bool,
                                                        juce::String& message)
{
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        zreleaseCompiledImages();
        message << ZDSPDeviceSteps::ZnotMappedText(name);
        return false;
    }

    auto* netlist = dynamic_cast<ZDSPRaruzoviruNetlist*>(compiledNetlist.get());
    auto* project = zgetProject();
    ZDSPDeviceSteps::ZcompleteNetlist(netlist, inputPoints,
                                      project != nullptr ? project->controlSchematic.get() : nullptr, controllerOption,
                                      ZDeviceFiles::ZgetDeviceTemporaryFile((juce::uint64) mappedPhysicalDeviceID,
                                                                            c_genericProtocolFileName),
                                      "ZRaruzoviruDSPDevice::ZpushProjectToPhysicalDevice: ");
    const juce::String projectPath = project != nullptr ? project->projectFilePath : juce::String();

    // Until the load is handed over, a failed check keeps the images for the next push.
    auto* processor = dynamic_cast<ZRaruzoviruDSPPhysicalDevice*>(mappedPhysicalDevice);
    auto* preset = dynamic_cast<ZDSPRaruzoviruPreset*>(compiledPreset.get());
    if (processor == nullptr)
    {
        message << ZDSPDeviceSteps::ZnotMappedText(name);
        return false;
    }
    if (netlist == nullptr || preset == nullptr || compiledSchematic == nullptr || compiled3rdPartyConfig == nullptr)
    {
        message << ZLiteral::ZgetLiteral(68) << name << "\n";
        return false;
    }
    if (!ZDSPDeviceSteps::ZhasSchematic(ZgetChildList()))
    {
        message << ZLiteral::ZgetLiteral(69) << name << "\n";
        return false;
    }

    // A list of its own for every push: a worker may still read the last one.
    webFileList = zmakeWebFileList();
    if (panelImageList == nullptr)
        panelImageList = new ZPanelImageConfig();
    // The processor hands the load over itself (not ready from before it is queued).
    pushed.add(processor);
    const bool result = processor->ZloadDeviceNetlistSchematic(
        netlist, preset, compiledSchematic.get(), compiled3rdPartyConfig.get(), webFileList.get(),
        panelImageList.get(), !associatedControlDevices.isEmpty(), name, projectPath, fullLoad);
    if (!result)
        message << ZLiteral::ZgetLiteral(67) << name << "\n";
    zreleaseCompiledImages();
    return result;
}
