#pragma once
// A DSP processor of the Raruzoviru family in a project: a Tolmar DSP device whose children are
// a Raruzoviru schematic and a web server with the processor's web control pages, whose compile
// also writes those pages and keeps their file and image lists for the push.
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"
#include "objects/ZFieldLevel.h"

class ZDSPCompilableComponent;
class ZRaruzoviruWebServerContainer;

class ZRaruzoviruDSPDevice : public ZFieldLevel<ZRaruzoviruDSPDevice, ZTolmarDSPDevice>
{
public:
    explicit ZRaruzoviruDSPDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZRaruzoviruDSPDevice() override;

    // The compiled lists, which a clone leaves as the target has them (a clone is the Tolmar DSP
    // device's; a target of another class is logged).
    static const ZFieldList<ZRaruzoviruDSPDevice> C_fields;

    // ---- Object
    // As the Tolmar DSP device, then the web option on.
    void ZobjectInitialize() override;
    // Only the Raruzoviru schematic and the Raruzoviru web server are taken.
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // Then the schematics take the definition's limits and DSP type, as a Tolmar processor's do
    // when its cards are read.
    bool ZloadXML(juce::XmlElement* element) override;
    // The schematic of the definition's CHILD resource (PURE_AW from FIXED_ARCHI, the built-in
    // Dante board's point count clamped and, unless fixed, its card in slot 31), then the web
    // server with its first page. False (logged) when the schematic cannot be made.
    bool ZcreateDefaultChild() override;

    // ---- Compile, push, presets
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool fullLoad, bool secondFlag,
                                      juce::String& message) override;
    // Offline: the schematics' stored values; online: command 21 through the Raruzoviru proxy
    // (true when not mapped to a Raruzoviru processor, false without its proxy).
    bool ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& name) override;

    // The first web-server child, or null.
    ZRaruzoviruWebServerContainer* ZgetWebServerContainer() const;
    ZBaseContainer* ZgetWebServerPages() override;
    // The hardware, system and CPU modules of the first schematic child; nulls without one.
    void ZgetSystemModules(ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                           ZDSPCompilableComponent*& cpu) const;
    // The default children and the first schematic's CPU module.
    ZDSPCompilableComponent* ZprepareCPUControlPage() override;
    // The folder this device's web files are written to: the web folder's sub-folder named by
    // the mapped physical ID in signed decimal. None while no data folder is known.
    juce::File ZgetDeviceWebFolder() const;

    // Writes "index.html", "webserver.conf" and "password.conf" into the folder and has every
    // web page among the children compile and write its page and script there.
    static bool zCompileWebPanels(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                  ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                  const juce::Array<ZBaseObject*>& children, const juce::File& webFolder,
                                  ZorvanResultStatus& status, juce::String& message);
    // Every web page among the children adds its pictures to the list, in child order.
    static void zGenerateImageList(const juce::Array<ZBaseObject*>& children, ZPanelImageConfig* images,
                                   ZorvanResultStatus& status, juce::String& message);
    // Frees every inner map and empties the control map.
    static void zcleanupControlHash(ZControlPanelWebContainer::ZControlHash& controlHash);

    // Made by every compile: what the push uploads with the design, and the pages' pictures.
    ZVarnelloWebFileListConfig::Ptr webFileList;
    ZPanelImageConfig::Ptr panelImageList;

    static const juce::String C_allowedXMLNode[2];       // RARUZOVIRU_SCHEMATIC, RARUZOVIRU_WEB_SERVER
    static const juce::StringArray C_styleFileList;      // 25 resources uploaded to "styles/"
    static const juce::StringArray C_javascriptFileList; // 12 resources uploaded to "javascript/"
    static constexpr ZorvanObjectID C_raruzoviruSchematicObjectID = 130028;
    static constexpr ZorvanObjectID C_webServerObjectID = 130029;

private:
    // What the push uploads: the home page, the built-in styles and scripts, then each web
    // page's file and object-list script (numbered from 0 in child order).
    ZVarnelloWebFileListConfig::Ptr zmakeWebFileList() const;

    JUCE_DECLARE_NON_COPYABLE(ZRaruzoviruDSPDevice)
};
