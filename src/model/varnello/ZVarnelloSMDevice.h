#pragma once
// The Varnello site master in a project: a networked unit serving web control pages, running the
// project's preset scheduler and translating third-party control names into DSP parameters. Its
// children are the web server (the pages), the third-party control list and the scheduler; its
// compile writes the unit's configuration files and its push uploads them with the pages.
#include "model/varnello/ZVarnelloDevice.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"

class ZBaseObject;
class ZProjectContainer;
class ZProjectScheduleContainer;
class ZProjectThirdPartyControlContainer;
class ZProjectWebServerContainer;

class ZVarnelloSMDevice : public ZVarnelloDevice
{
public:
    bool ZisSiteManager() override { return true; }
    // Shown in the site manager editor panel, with its web server pages.
    bool ZgetSiteManagerWebPages(ZProjectWebServerContainer*& pages) const override
    {
        pages = ZgetWebServerContainer();
        return true;
    }
    explicit ZVarnelloSMDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZVarnelloSMDevice() override;

    // ---- Object
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The web server (with its first page), the third-party control list and the scheduler, in
    // that order. False (logged) when one cannot be made; none is then added.
    bool ZcreateDefaultChild() override;
    // The web server's page editors, then one scheduler editor and one third-party control editor;
    // the site-manager editing panel.
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message) override;

    // ---- Compile and push
    // Unmapped or mapped to another kind: true, not mapped, status 1. Otherwise new file and
    // image lists, the pages' pictures, then the web, scheduler and translator files.
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    // Hands the compiled files and pictures to the unit's proxy, then the Dante settings.
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool loadEvenIfUnchanged,
                                      bool skipDanteConfiguration, juce::String& message) override;

    ZProjectWebServerContainer* ZgetWebServerContainer() const;
    ZProjectScheduleContainer* ZgetScheduleContainer() const;
    ZProjectThirdPartyControlContainer* ZgetThirdPartyControlContainer() const;

    // The folder a site master mapped to a unit writes its files to: the web folder's sub-folder
    // named by the mapped physical ID in signed decimal, so that two devices never share files.
    // None while no data folder is known.
    static juce::File ZgetDeviceFolder(juce::int64 mappedPhysicalDeviceID);

    // ---- The unit's files, written into the device folder (each false when it cannot)
    // "index.html", "password.conf", "webserver.conf" and every page's files, then
    // "project.conf" listing the project's DSP devices.
    static bool ZgenericCompileWebPanels(ZProjectContainer* project, ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                         ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                         const juce::Array<ZBaseObject*>& children, ZorvanResultStatus& status,
                                         juce::String& message, const juce::File& folder);
    // "scheduler.conf": one line per schedule entry among the children.
    static bool ZgenericCompileScheduler(const juce::Array<ZBaseObject*>& children, ZorvanResultStatus& status,
                                         juce::String& message, const juce::File& folder);
    // "translator.conf": one line per third-party control; each control's parameter takes its
    // device's physical ID from the map.
    static bool ZgenericCompile3rdPartyControl(const juce::Array<ZBaseObject*>& children, ZDeviceIDMap& devices,
                                               ZorvanResultStatus& status, juce::String& message,
                                               const juce::File& folder);
    // Every web page among the children adds its pictures to the list, in child order.
    static void ZgenericGenerateImageList(const juce::Array<ZBaseObject*>& children, ZPanelImageConfig* images,
                                          ZorvanResultStatus& status, juce::String& message);
    // Completes the compiled file list with the configuration files, the built-in web resources
    // and each page's files, and hands it with the pictures to the unit's proxy.
    static bool ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                    const juce::Array<ZBaseObject*>& children,
                                                    ZVarnelloWebFileListConfig* webFiles, ZPanelImageConfig* images,
                                                    juce::Array<ZPhysicalDevice*>& pushed, juce::String& message,
                                                    const juce::File& folder);

    // Made by every compile of the mapped device; completed and handed on by the push.
    ZVarnelloWebFileListConfig::Ptr webFileList;
    ZPanelImageConfig::Ptr panelImageList;

    static const juce::String C_elementTag;              // VARNELLO_SITE_MASTER_DEVICE
    static const juce::String C_allowedXMLNode[3];       // WEB_SERVER, SCHEDULER, THIRD_PARTY_CONTROL
    static const juce::StringArray C_styleFileList;      // uploaded to "styles/"
    static const juce::StringArray C_javascriptFileList; // uploaded to "javascript/"
    static const juce::StringArray C_cgiFileList;        // uploaded to "cgi/"
    // Uploaded under the name of every page with a password: leads to the login page.
    inline static const juce::String C_protectedPageResource{"ZPageLogin.html"};
    static constexpr ZorvanObjectID C_webServerObjectID = 130014;
    static constexpr ZorvanObjectID C_thirdPartyControlObjectID = 130016;
    static constexpr ZorvanObjectID C_scheduleObjectID = 130017;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVarnelloSMDevice)
};
