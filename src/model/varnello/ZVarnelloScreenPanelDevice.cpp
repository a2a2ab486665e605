// The Varnello PC and touch panel devices: object (project-file element, default page, editors),
// compile (the pages bound to the project's devices, their pictures gathered into a fresh image
// list) and push (the design file as a fresh panel configuration, then the configuration, the
// page pictures and the name to the panel's proxy), made for both kinds.
#include "model/varnello/ZVarnelloScreenPanelDevice.h"

#include "core/ZLogger.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/varnello/ZVarnelloPCDevice.h"
#include "model/varnello/ZVarnelloPanelPush.h"
#include "model/varnello/ZVarnelloPanelSteps.h"
#include "model/varnello/ZVarnelloTouchDevice.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPanelDeviceProxies.h"

// Defined here rather than in the kind's header, which only forward-declares the push description;
// returning a reference needs no more than that there.
const ZVarnelloPanelPushKind& ZVarnelloPCPanelKind::Zpush()
{
    return ZVarnelloPanelPush::C_pc;
}

const ZVarnelloPanelPushKind& ZVarnelloTouchPanelKind::Zpush()
{
    return ZVarnelloPanelPush::C_touch;
}

// ---------------------------------------------------------------------------------------
// Object

template <class Kind>
ZVarnelloScreenPanelDevice<Kind>::ZVarnelloScreenPanelDevice(ZPhysicalDevice* physicalDevice)
    : ZVarnelloDevice(physicalDevice)
{
    // The base class has no knowledge of the kind, so the constructor gives it the one XML node
    // name that the kind's device class allows.
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
    allowedXMLNode = Kind::Device::C_allowedXMLNode;
    allowedXMLNodeCount = 1;
}

template <class Kind>
ZVarnelloScreenPanelDevice<Kind>::~ZVarnelloScreenPanelDevice()
{
    // Drops only this device's references. The objects are reference counted, so a push that still
    // holds them keeps them alive.
    compiledPanel = nullptr;
    compiledImages = nullptr;
}

template <class Kind>
void ZVarnelloScreenPanelDevice<Kind>::ZobjectInitialize()
{
    // The base set-up runs first and the size is set after it, so the block's size holds whatever
    // the base leaves there.
    ZVarnelloDevice::ZobjectInitialize();
    ZSizableComponent::width = 250;
    ZSizableComponent::height = 120;
}

template <class Kind>
bool ZVarnelloScreenPanelDevice<Kind>::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget,
                                                  bool deviceTarget)
{
    const juce::String& tag = Kind::Device::C_elementTag;
    // The chain stops at the first failed write, so a false result can leave an opened element
    // without its closing tag in the stream.
    return ZwriteText(stream, "\n<" + tag) &&
           ZVarnelloDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
           ZwriteText(stream, "\n</" + tag + ">");
}

template <class Kind>
bool ZVarnelloScreenPanelDevice<Kind>::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // The raw pointer is only for the test and the log; ownership stays in owned. A refused page
    // is therefore destroyed when the method returns, and the caller must not use it again. A null
    // child fails the cast too and is logged as 0.
    auto* child = owned.get();
    if (dynamic_cast<typename Kind::Page*>(child) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(Kind::C_className) + "::ZaddChild: Not a " + Kind::C_pageWord +
                                      " panel page: " + juce::String(child != nullptr ? (int) child->objectID : 0));
        return false;
    }
    return ZVarnelloDevice::ZaddChild(std::move(owned));
}

template <class Kind>
bool ZVarnelloScreenPanelDevice<Kind>::ZcreateDefaultChild()
{
    // The unique pointer owns the new page until ZaddChild takes it, so an object of the wrong
    // class is destroyed on the early return.
    std::unique_ptr<ZBaseObject> page(ZBaseObject::ZcreateObject(Kind::Device::C_pageObjectID, this, nullptr));
    auto* panel = dynamic_cast<typename Kind::Page*>(page.get());
    if (panel == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(Kind::C_className) + "::ZcreateDefaultChild: Error creating child " +
                                      Kind::C_pageWord + " panel");
        return false;
    }
    // The name is set before the page is handed over, because panel must not be relied on once
    // ZaddChild has taken ownership and possibly refused the page.
    panel->ZsetName(C_deviceDefaultScreenName);
    return ZaddChild(std::move(page));
}

template <class Kind>
bool ZVarnelloScreenPanelDevice<Kind>::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                                           juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    ZVarnelloPanelSteps::ZcreatePageEditors(
        ZgetChildList(),
        [&](ZBaseObject* child) -> ZBaseObject*
        {
            // A child that is not a page of this kind gives a null editor instead of one bound to
            // the wrong class.
            auto* page = dynamic_cast<typename Kind::Page*>(child);
            return page != nullptr ? zcreateEditor(Kind::Device::C_pageEditorObjectID, parent, page) : nullptr;
        },
        editors);
    return true;
}

template <class Kind>
ZBaseObject* ZVarnelloScreenPanelDevice<Kind>::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    auto* page = dynamic_cast<typename Kind::Page*>(child);
    // The class test alone is not enough: a page of the right kind that belongs to another device
    // is refused as well.
    if (page == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, juce::String(Kind::C_className) + "->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return zcreateEditor(Kind::Device::C_pageEditorObjectID, parent, page);
}

template <class Kind>
juce::String ZVarnelloScreenPanelDevice<Kind>::ZgetDeviceVendor()
{
    return C_zorvanVendorName;
}

template <class Kind>
void ZVarnelloScreenPanelDevice<Kind>::ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                                                ZDeviceGenericParameterMap& parameters,
                                                                ZDeviceDSPTypeMap& dspTypes)
{
    // ZcompilePages needs somewhere to report to, but its outcome must not hold up the save, so
    // status and text end in these locals.
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String discarded;
    ZVarnelloPanelSteps::ZcompilePages(ZgetChildList(), devices, dspDevices, parameters, dspTypes, status, discarded);
}

template <class Kind>
bool ZVarnelloScreenPanelDevice<Kind>::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String&)
{
    // No condition is checked at this level; the message is left untouched.
    status = ZORVAN_RESULT_SUCCESS;
    return true;
}

// ---------------------------------------------------------------------------------------
// Compile

template <class Kind>
bool ZVarnelloScreenPanelDevice<Kind>::ZgenericGenerateImageList(const juce::Array<ZBaseObject*>& children,
                                                                 ZPanelImageConfig* images, int& status,
                                                                 juce::String& message)
{
    // A missing list is the only cause of a false result. What happens with single pages reaches
    // the caller through status and message.
    if (images == nullptr)
        return false;
    // The cast is to the container class common to the panel pages, not to Kind::Page, so this
    // static method is not tied to one kind. Other children are passed over.
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            page->ZgenerateImageList(images, status, message);
    return true;
}

template <class Kind>
bool ZVarnelloScreenPanelDevice<Kind>::ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                                      ZDeviceGenericParameterMap& parameters,
                                                      ZDeviceDSPTypeMap& dspTypes, bool& mapped,
                                                      juce::String& physicalName, bool& online,
                                                      ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                                      ZorvanResultStatus& status)
{
    // The cast gives null both for a missing device and for one of another kind, so a PC panel
    // device mapped to a touch panel takes the skip path below.
    auto* twin = dynamic_cast<typename Kind::Physical*>(mappedPhysicalDevice);
    if (mappedPhysicalDeviceID == 0 || twin == nullptr)
    {
        // Skipping leaves the name, the online flag, the netlist verdict and the image list of an
        // earlier compile as they were.
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    mapped = true;
    physicalName = ZVarnelloPanelSteps::ZgetPhysicalName(*twin);
    modified = ZORVAN_NETLIST_NOT_JUDGED;
    // The new list replaces the old one before the pages compile. If a page then fails, the method
    // returns with this list in place, carrying the device ID but no pictures.
    compiledImages = new ZPanelImageConfig();
    compiledImages->ZsetDeviceID((juce::uint64) mappedPhysicalDeviceID);
    // Taken once, so the page compile and the picture gathering work through the same pages in the
    // same order.
    const auto childList = ZgetChildList();
    if (!ZVarnelloPanelSteps::ZcompilePages(childList, devices, dspDevices, parameters, dspTypes, status, message))
        return false;
    // Every page's pictures go to the panel, PC and touch alike; a picture without bytes adds
    // its line to the message but leaves the compile's status as it is.
    int imageStatus = 0;
    ZgenericGenerateImageList(childList, compiledImages.get(), imageStatus, message);
    // The flag is only ever raised here; the caller has to give it its starting value.
    if (twin->ZisDeviceOnline())
        online = true;
    return true;
}

// ---------------------------------------------------------------------------------------
// Push

template <class Kind>
bool ZVarnelloScreenPanelDevice<Kind>::ZgenericPushProjectToPhysicalDevice(
    const juce::String& deviceName, ZPhysicalDevice* physical, ZVarnelloPanelConfig* panel, ZPanelImageConfig* images,
    juce::Array<ZPhysicalDevice*>& pushed, juce::String& message)
{
    // A null device or one of another kind makes both twin and proxy null. Neither is checked
    // here; both go on to ZhandOver as they are.
    auto* twin = dynamic_cast<typename Kind::Physical*>(physical);
    auto* proxy = twin != nullptr ? dynamic_cast<typename Kind::Proxy*>(twin->ZgetDeviceProxy()) : nullptr;
    // The hash function uses panel without a check, so it may run only when the flag before it,
    // that both panel and images exist, is true. The juce::var wrappers hold references of their
    // own, which keeps both objects alive after the caller lets go of them.
    return ZVarnelloPanelPush::ZhandOver(
        Kind::Zpush(), deviceName, twin, proxy, panel != nullptr && images != nullptr,
        [panel] { panel->ZgenerateHash(); }, {juce::var(panel), juce::var(images), juce::var(deviceName)}, pushed,
        message);
}

template <class Kind>
bool ZVarnelloScreenPanelDevice<Kind>::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed,
                                                                    bool force, bool skipDante,
                                                                    juce::String& message)
{
    // The text names this device, since the message may gather lines from several devices in one
    // push.
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        message << ZDSPDeviceSteps::ZnotMappedText(name);
        return false;
    }
    // A configuration of its own on every push: a second push without a compile sends the
    // design again with the pictures of the last compile.
    ZVarnelloPanelConfig::Ptr panel = new ZVarnelloPanelConfig();
    panel->ZsetDeviceID((juce::uint64) mappedPhysicalDeviceID);
    compiledPanel = panel;
    // The capture asks for the buffer through the callback once it knows the size, and the
    // configuration allocates and owns it. The lambda holds a counted reference, so the buffer's
    // owner cannot go while the capture runs.
    const bool captured = ZVarnelloPanelPush::ZcaptureDesign(
        Kind::Zpush(), *this, mappedPhysicalDeviceID, name,
        [panel](juce::uint32 size) { return panel->ZcreatePanelConfigBuffer(size); },
        [] {}, // the hand-over hashes the configuration
        message);
    // A failed capture short-circuits the hand-over, so a half-filled configuration never reaches
    // the proxy. The image list may still be null if no compile has run, which the static method
    // passes on as not ready.
    const bool handed = captured && ZgenericPushProjectToPhysicalDevice(name, mappedPhysicalDevice, panel.get(),
                                                                        compiledImages.get(), pushed, message);
    // The proxy's worker holds its own reference.
    compiledPanel = nullptr;
    // Reached after the configuration is released, so a failed push does not leave a stale one
    // behind. The base class's step is then not run.
    if (!handed)
        return false;
    // The base's step comes after the hand-over, and its result does not alter this method's: from
    // here on the push counts as done.
    ZVarnelloDevice::ZpushProjectToPhysicalDevice(pushed, force, skipDante, message);
    return true;
}

// The member bodies live in this source file, so other files can link only against the kinds
// instantiated here. A new kind needs a line of its own.
template class ZVarnelloScreenPanelDevice<ZVarnelloPCPanelKind>;
template class ZVarnelloScreenPanelDevice<ZVarnelloTouchPanelKind>;
