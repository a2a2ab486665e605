// The site master's push: the compiled file list completed with the configuration files, the
// built-in web resources and each page's files, handed with the page pictures to the unit's
// proxy, which uploads what the unit does not hold yet.
#include "model/varnello/ZVarnelloSMDevice.h"

#include "model/containers/ZControlPanelWebContainer.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloSMDeviceProxy.h"
#include "texts/ZLiteral.h"

bool ZVarnelloSMDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool,
                                                     bool skipDanteConfiguration, juce::String& message)
{
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        message << ZDSPDeviceSteps::ZnotMappedText(name);
        return false;
    }
    auto* web = ZgetWebServerContainer();
    if (web == nullptr)
    {
        message << "Error getting web server config container";
        return false;
    }
    // A list of its own for every push: a worker may still read the one of an earlier push.
    if (webFileList != nullptr)
    {
        ZVarnelloWebFileListConfig::Ptr fresh = new ZVarnelloWebFileListConfig();
        fresh->ZsetDeviceID(webFileList->ZgetDeviceID());
        for (int i = 0; i < webFileList->ZgetFileNames().size(); ++i)
            fresh->ZaddFileNameToList(webFileList->ZgetFileNames()[i], webFileList->ZgetFileTargetNames()[i]);
        for (int i = 0; i < webFileList->ZgetResourceNames().size(); ++i)
            fresh->ZaddResourceNameToList(webFileList->ZgetResourceNames()[i],
                                          webFileList->ZgetResourceTargetNames()[i]);
        webFileList = fresh;
    }
    if (!ZgenericPushProjectToPhysicalDevice(name, mappedPhysicalDevice, web->ZgetChildList(), webFileList.get(),
                                             panelImageList.get(), pushed, message,
                                             ZgetDeviceFolder(mappedPhysicalDeviceID)))
        return false;
    ZVarnelloDevice::ZpushProjectToPhysicalDevice(pushed, false, skipDanteConfiguration, message);
    return true;
}

bool ZVarnelloSMDevice::ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                            const juce::Array<ZBaseObject*>& children,
                                                            ZVarnelloWebFileListConfig* webFiles,
                                                            ZPanelImageConfig* images,
                                                            juce::Array<ZPhysicalDevice*>& pushed,
                                                            juce::String& message, const juce::File& folder)
{
    auto* unit = dynamic_cast<ZVarnelloSMPhysicalDevice*>(physical);
    if (unit == nullptr)
    {
        message << ZDSPDeviceSteps::ZnotMappedText(deviceName);
        return false;
    }
    if (webFiles == nullptr || images == nullptr)
        return false; // not compiled

    const auto local = [&folder](const juce::String& name) { return folder.getChildFile(name).getFullPathName(); };
    for (const char* name : {"project.conf", "webserver.conf", "translator.conf", "scheduler.conf"})
        webFiles->ZaddFileNameToList(local(name), "../conf/" + juce::String(name));
    webFiles->ZaddFileNameToList(local("index.html"), "index.html");
    webFiles->ZaddFileNameToList(local("password.conf"), "../conf/password.conf");
    for (const auto& style : C_styleFileList)
        webFiles->ZaddResourceNameToList(style, "styles/" + style);
    for (const auto& script : C_javascriptFileList)
        webFiles->ZaddResourceNameToList(script, "javascript/" + script);
    for (const auto& script : C_cgiFileList)
        webFiles->ZaddResourceNameToList(script, "cgi/" + script);
    const juce::StringArray fileNames = ZControlPanelWebContainer::ZgetWebPageFileNames(children);
    int pageNumber = 0;
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelWebContainer*>(child))
        {
            const juce::String fileName = fileNames[pageNumber];
            const juce::String script = "ZObjectList_" + juce::String(pageNumber++) + ".js";
            if (page->password.isEmpty())
            {
                webFiles->ZaddFileNameToList(local(fileName), fileName);
                webFiles->ZaddFileNameToList(local("javascript/" + script), "javascript/" + script);
                continue;
            }
            // A page with a password is kept beside the configuration, where the web server
            // serves nothing; the login page serves it. Its name in the web folder leads there.
            webFiles->ZaddFileNameToList(local(fileName), "../conf/" + fileName);
            webFiles->ZaddFileNameToList(local("javascript/" + script), "../conf/" + script);
            webFiles->ZaddResourceNameToList(C_protectedPageResource, fileName);
        }

    auto* proxy = dynamic_cast<ZVarnelloSMDeviceProxy*>(unit->ZgetDeviceProxy());
    juce::String refused; // the hand-over's own refusal line; the site master says its own
    ZProxyValues values{juce::var(webFiles), juce::var(images), juce::var(deviceName)};
    if (ZDSPDeviceSteps::ZhandOverToProxy(*unit, proxy, ZVarnelloSMDeviceProxy::C_commandLoadSiteManagerConfig,
                                          std::move(values), deviceName, pushed, refused))
        return true;
    message << ZLiteral::ZgetLiteral(75) << deviceName << "\n";
    return false;
}
