// The Raruzoviru DSP device as an object: its two children, its options and its preset recall.
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"

#include "core/ZLogger.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPPhysicalDevice.h"
#include "proxy/raruzoviru/ZRaruzoviruDSPDeviceProxy.h"
#include "model/raruzoviru/ZRaruzoviruWebServerContainer.h"
#include "model/raruzoviru/ZRaruzoviruSchematicContainer.h"

namespace
{
const ZField<ZRaruzoviruDSPDevice> c_raruzoviruFields[] = {
    Zcopied<&ZRaruzoviruDSPDevice::webFileList>().ZnotCopied(),
    Zcopied<&ZRaruzoviruDSPDevice::panelImageList>().ZnotCopied(),
};
} // namespace

// The table above is defined earlier in the same source file, so it is ready when this static list
// is built from it; the order must be kept.
const ZFieldList<ZRaruzoviruDSPDevice> ZRaruzoviruDSPDevice::C_fields(
    ZFieldList<ZRaruzoviruDSPDevice>("ZRaruzoviruDSPDevice", c_raruzoviruFields).ZrefusingOtherClasses());

ZRaruzoviruDSPDevice::ZRaruzoviruDSPDevice(ZPhysicalDevice* physicalDevice) : ZFieldLevel(physicalDevice)
{
    // Points at the static array of two tags, so the count below has to change with it.
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 2;
    schematicObjectID = C_raruzoviruSchematicObjectID;
}

ZRaruzoviruDSPDevice::~ZRaruzoviruDSPDevice()
{
    // Lets go of the lists before the base destructors run, the images first, which is also the
    // order in which the members would be destroyed.
    panelImageList = nullptr;
    webFileList = nullptr;
}

void ZRaruzoviruDSPDevice::ZobjectInitialize()
{
    // The base runs first so that its initialisation cannot overwrite the web option set after it.
    ZTolmarDSPDevice::ZobjectInitialize();
    webOption = true;
    ZpropagateParentModifiedState(true);
}

bool ZRaruzoviruDSPDevice::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // A null child fails both casts and is refused as well, logged with ID 0. A refused child is
    // destroyed on return.
    auto* child = owned.get();
    // Anything else would be written under a tag this device does not read back.
    if (dynamic_cast<ZRaruzoviruSchematicContainer*>(child) == nullptr &&
        dynamic_cast<ZRaruzoviruWebServerContainer*>(child) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDevice::ZaddChild: Not a Raruzoviru schematic or web server: " +
                                      juce::String(child != nullptr ? (int) child->objectID : 0));
        return false;
    }
    // Calls ZTolmarDevice directly and passes over ZTolmarDSPDevice, so a rule placed in that
    // level's ZaddChild would not apply to this device.
    return ZTolmarDevice::ZaddChild(std::move(owned));
}

bool ZRaruzoviruDSPDevice::ZloadXML(juce::XmlElement* element)
{
    if (!ZTolmarDSPDevice::ZloadXML(element))
        return false;
    // Has to follow the base load, because the schematics it updates are children that exist only
    // once the element has been read.
    zupdateSchematicPhysicalIO();
    return true;
}

bool ZRaruzoviruDSPDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZFieldLevel::ZloadXMLAttribute(element);
    return true;
}

bool ZRaruzoviruDSPDevice::ZcreateDefaultChild()
{
    // The helper adds the schematic to the device itself, so the pointer here is borrowed and just
    // used to finish the setup.
    auto* schematic = dynamic_cast<ZRaruzoviruSchematicContainer*>(
        zaddDefaultSchematic("ZRaruzoviruDSPDevice::ZcreateDefaultChild: Error creating child schematic"));
    if (schematic == nullptr)
        return false;
    schematic->pureAW = zgetDefinition()->fixedArchitecture;
    zclampBuiltInDante(*schematic);

    std::unique_ptr<ZRaruzoviruWebServerContainer> server(
        dynamic_cast<ZRaruzoviruWebServerContainer*>(ZBaseObject::ZcreateObject(C_webServerObjectID, this, nullptr)));
    // The server gets its first page before it joins the device, and each step runs only if the
    // one before succeeded. If one fails, the server is destroyed and ZgetWebServerContainer keeps
    // returning null.
    if (server == nullptr || !server->ZcreateDefaultChild() || !ZaddChild(std::move(server)))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZRaruzoviruDSPDevice::ZcreateDefaultChild: Error creating child web server");
        return true; // the schematic stands
    }
    return true;
}

ZBaseContainer* ZRaruzoviruDSPDevice::ZgetWebServerPages()
{
    return ZgetWebServerContainer();
}

ZRaruzoviruWebServerContainer* ZRaruzoviruDSPDevice::ZgetWebServerContainer() const
{
    for (auto* child : children)
        if (auto* server = dynamic_cast<ZRaruzoviruWebServerContainer*>(child))
            return server;
    return nullptr;
}

ZDSPCompilableComponent* ZRaruzoviruDSPDevice::ZprepareCPUControlPage()
{
    // Creates the default children without looking for existing ones, so it suits a device that
    // has none yet. The result can still be null after this succeeds, if the schematic has no CPU
    // module.
    if (!ZcreateDefaultChild())
        return nullptr;
    ZDSPCompilableComponent *hardware = nullptr, *system = nullptr, *cpu = nullptr;
    ZgetSystemModules(hardware, system, cpu);
    return cpu;
}

void ZRaruzoviruDSPDevice::ZgetSystemModules(ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                                             ZDSPCompilableComponent*& cpu) const
{
    // The three pointers are borrowed from the schematic, which goes on owning the modules, so
    // they must not be deleted or kept beyond it.
    auto* schematic = zgetFirstSchematic();
    hardware = schematic != nullptr ? schematic->hwModule.get() : nullptr;
    system = schematic != nullptr ? schematic->sysModule.get() : nullptr;
    cpu = schematic != nullptr ? schematic->cpuModule.get() : nullptr;
}

juce::File ZRaruzoviruDSPDevice::ZgetDeviceWebFolder() const
{
    const juce::File web = ZControlPanelWebContainer::ZgetWebFolder();
    // An empty file is passed on rather than extended, so no folder is formed from an unknown
    // root. The signed cast is part of the name: an ID with the top bit of 64 set gives a name
    // starting with a minus sign, and other code must form it the same way.
    return web == juce::File() ? juce::File() : web.getChildFile(juce::String((juce::int64) mappedPhysicalDeviceID));
}

bool ZRaruzoviruDSPDevice::ZactivateDevicePreset(bool online, juce::uint16 presetID, const juce::String& presetName)
{
    // Offline, every schematic among the children applies the preset by its number; the name is
    // not used, and a device without a schematic also returns true.
    if (!online)
    {
        for (auto* child : children)
            if (auto* schematic = dynamic_cast<ZSchematicContainer*>(child))
                schematic->ZapplyOfflinePreset(presetID);
        return true;
    }
    // The cast gives null both for a device that is not mapped and for one mapped to another class
    // of hardware.
    auto* processor = dynamic_cast<ZRaruzoviruDSPPhysicalDevice*>(mappedPhysicalDevice);
    if (processor == nullptr)
        return true;
    auto* proxy = processor->ZgetRaruzoviruDSPDeviceProxy();
    // The null test guards the call, and the proxy's own answer becomes the result, so a failed
    // recall reaches the caller as false.
    return proxy != nullptr &&
           proxy->ZprocessRemoteCommand(Z_PROXY_MODE_POOLED, ZRaruzoviruDSPDeviceProxy::C_commandRecallPreset,
                                        (int) presetID, presetName);
}
