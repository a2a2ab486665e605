// The console device's compile and push, by kind: the DSP kind through the shared Varnello
// compile and hand-over, the panel kinds through their configuration written as the device's
// temporary panel file and read back, the site manager through its web, scheduler and
// translator compiles.
#include "model/varnello/ZVarConsoleDevice.h"

#include "core/ZDeviceFiles.h"
#include "core/ZDeviceID.h"
#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZXMLUtility.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "ids/varnello/ZDSPVarnello3rdPartyControlConfig.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/devices/ZDSPDeviceSteps.h"
#include "model/devices/ZDSPSchematicChildren.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/varnello/ZVarnelloDSPDevice.h"
#include "model/varnello/ZVarnelloMiniDevice.h"
#include "model/varnello/ZVarnelloPCDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/varnello/ZVarnelloTouchDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "texts/ZLiteral.h"

namespace
{
// A null device counts as offline, so callers may pass an unmapped pointer.
bool zisOnline(ZPhysicalDevice* physical)
{
    return physical != nullptr && physical->ZisDeviceOnline();
}

// What a panel kind's push needs: its file, element, header and write flag.
struct ZPanelKind
{
    // The lookup key: zfindPanelKind returns the row whose kind equals the definition's.
    ZorvanCompileType kind;
    // The last part of the temporary file's name; for the mini kind the file ends in
    // "temp_PanelSchematic.xml".
    const char* fileName;
    const char* elementName;
    ZorvanXMLType header;
    // Handed to ZupdateXMLWithNodeName as its first flag, the one that call uses; the other two
    // are always passed as false.
    bool writeFlag;
};

// One row for each kind that ZpushProjectToPhysicalDevice routes to zpushPanel. The mini row
// differs from the rest: its header is the console project type, because its file becomes the
// schematic and not the panel configuration.
const ZPanelKind c_panelKinds[] = {
    {Z_COMPILE_VARNELLO_TOUCH, "PanelDevice.xml", "VARPANEL_TOUCH_DEVICE", ZORVAN_XML_CONTROL_DESIGN, true},
    {Z_COMPILE_VARNELLO_MINI, "PanelSchematic.xml", "VARPANEL_MINI_DEVICE", ZORVAN_XML_CONSOLE_PROJECT, false},
    {Z_COMPILE_VARNELLO_PC, "PCPanelDevice.xml", "VARPANEL_PC_DEVICE", ZORVAN_XML_CONTROL_DESIGN, false},
    {Z_COMPILE_TOLMAR_CONTROL, "TolmarControlDevice.xml", "TOLMAR_CONTROL_DEVICE", ZORVAN_XML_CONTROL_DESIGN, true},
};

// Null for a kind without a row, such as the DSP kind or the site manager, which are pushed by
// other paths.
const ZPanelKind* zfindPanelKind(ZorvanCompileType kind)
{
    for (const auto& row : c_panelKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// The children of the first list of that class among the device's children; none without one.
template <class List>
juce::Array<ZBaseObject*> zentriesOf(const juce::Array<ZBaseObject*>& children)
{
    // Only the first list of the class counts; a second one would be ignored. An empty array comes
    // back when there is none, so callers run their generators on no entries instead of handling a
    // null.
    for (auto* child : children)
        if (auto* list = dynamic_cast<List*>(child))
            return list->ZgetChildList();
    return {};
}
} // namespace

// Runs before a compile fills new images, after a failed compile and after a push, so images of
// two compiles or two kinds never mix. The push decides whether it can run by testing these
// members for null, so a new compiled member has to be cleared here too.
void ZVarConsoleDevice::zreleaseCompiledImages()
{
    compiledNetlist = nullptr;
    compiledPreset = nullptr;
    compiledSchematic = nullptr;
    compiled3rdPartyConfig = nullptr;
    compiledPanel = nullptr;
    compiledMiniPanel = nullptr;
    compiledImages = nullptr;
    compiledWebFiles = nullptr;
}

bool ZVarConsoleDevice::zcompilePanel(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                      ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                      ZorvanResultStatus& status, juce::String& message)
{
    // The pages report through an int, so the status is copied in and converted back on both
    // exits. A device without pages returns true with the caller's status unchanged.
    int pageStatus = (int) status;
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelContainer*>(child))
            if (!page->ZcompilePanel(devices, dspDevices, parameters, dspTypes, pageStatus, message))
            {
                // The first page that fails ends the loop; later pages are not compiled, and the
                // caller gets this page's status and message.
                status = (ZorvanResultStatus) pageStatus;
                return false;
            }
    status = (ZorvanResultStatus) pageStatus;
    return true;
}

bool ZVarConsoleDevice::ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                       ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                       bool& mapped, juce::String& physicalName, bool& online,
                                       ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                       ZorvanResultStatus& status)
{
    ZPhysicalDevice* physical = mappedPhysicalDevice;
    // Both the ID and the pointer are needed: a device that has an ID but no physical device
    // counts as unmapped. The images, the online flag and the modified verdict are left as they
    // were.
    if (mappedPhysicalDeviceID == 0 || physical == nullptr)
    {
        mapped = false;
        status = ZORVAN_RESULT_SKIPPED;
        return true;
    }
    // Set before the definition is checked, so a COM0001 failure still reports the device as
    // mapped, with its physical name.
    mapped = true;
    // The proxy and its identity may each be missing; the name is then empty and the compile goes
    // on.
    const ZDeviceID* identity =
        physical->ZgetDeviceProxy() != nullptr ? physical->ZgetDeviceProxy()->ZgetDeviceIdentity() : nullptr;
    physicalName = identity != nullptr ? identity->deviceName : juce::String();

    const auto* device = ZgetVarnelloDefinition();
    auto* project = zgetProject();
    if (device == nullptr || project == nullptr)
    {
        message << ZLiteral::ZgetLiteral(71) << "COM0001\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    const auto deviceID = (juce::uint64) mappedPhysicalDeviceID;
    const auto childList = ZgetChildList();
    switch (device->compileType)
    {
        case Z_COMPILE_VARNELLO_DSP:
            // Returns directly because zcompileProcessor sets the online flag itself, together
            // with the modified verdict; the shared online step at the end is for the other kinds.
            return zcompileProcessor(physical, project, deviceID, childList, online, modified, message, status);
        case Z_COMPILE_VARNELLO_TOUCH:
        case Z_COMPILE_VARNELLO_PC:
        case Z_COMPILE_TOLMAR_CONTROL:
        {
            zreleaseCompiledImages();
            compiledPanel = new ZVarnelloPanelConfig();
            compiledPanel->ZsetDeviceID(deviceID);
            // The Tolmar control kind gets no picture list. zpushPanel relies on the same split:
            // it accepts a null compiledImages for that kind alone.
            const bool withImages = device->compileType != Z_COMPILE_TOLMAR_CONTROL;
            if (withImages)
            {
                compiledImages = new ZPanelImageConfig();
                compiledImages->ZsetDeviceID(deviceID);
            }
            if (!zcompilePanel(devices, dspDevices, parameters, dspTypes, status, message))
            {
                // Nothing half compiled may stay behind, since zpushPanel takes non-null members
                // as a finished compile.
                zreleaseCompiledImages();
                return false;
            }
            if (withImages)
            {
                // The picture step has a status of its own, so the status the caller sees remains
                // that of the pages; texts of the picture step still go into the shared message.
                int imageStatus = 0;
                ZVarnelloPCDevice::ZgenericGenerateImageList(childList, compiledImages.get(), imageStatus, message);
            }
            break;
        }
        case Z_COMPILE_VARNELLO_MINI:
        {
            zreleaseCompiledImages();
            compiledMiniPanel = new ZVarnelloMiniPanelConfig();
            compiledMiniPanel->ZsetDeviceID(deviceID);
            // The schematic gets only its device ID and power-on preset here and is not passed to
            // the mini compile. Its content comes at the push, when zpushPanel writes the device
            // as XML and copies the bytes in.
            compiledSchematic = new ZDSPZorvanSchematic();
            compiledSchematic->ZsetDeviceID(deviceID, juce::String(), project->powerOnPreset);
            if (!ZVarnelloMiniDevice::ZgenericCompileMiniDevice(devices, dspDevices, parameters, dspTypes, childList,
                                                                name, physical, compiledMiniPanel.get(), status,
                                                                message))
            {
                zreleaseCompiledImages();
                return false;
            }
            break;
        }
        case Z_COMPILE_VARNELLO_SITE_MANAGER:
            if (!zcompileSiteManager(project, devices, dspDevices, parameters, dspTypes, deviceID, childList, message,
                                     status))
                return false;
            break;
        // Kinds with nothing to compile succeed here, leaving status, online flag and existing
        // images as they are.
        case Z_COMPILE_NONE:
        case Z_COMPILE_TOLMAR_DSP:
        default:
            return true;
    }
    // The flag is only raised, never cleared: for a device that is offline or of another physical
    // class, the value the caller passed in stands.
    if (dynamic_cast<ZVarnelloPhysicalDevice*>(physical) != nullptr && zisOnline(physical))
        online = true;
    return true;
}

// A processor: netlist, presets, schematic and third-party configuration compiled, and whether
// the processor online holds the same design.
bool ZVarConsoleDevice::zcompileProcessor(ZPhysicalDevice* physical, ZProjectContainer* project, juce::uint64 deviceID,
                                          const juce::Array<ZBaseObject*>& childList, bool& online,
                                          ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                                          ZorvanResultStatus& status)
{
    // The derived class is needed later to reach the proxy that holds the processor's own digests.
    // A mapped device of another class fails here, as does a project without a preset list.
    auto* processor = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(physical);
    if (processor == nullptr || project->presetList == nullptr)
    {
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    zreleaseCompiledImages();
    // The typed pointer is kept because the header call is made on the derived class, while the
    // member is of the base type. The member holds the object, so the raw pointer must not be
    // deleted or used after zreleaseCompiledImages. The preset and third-party objects below
    // follow the same pattern.
    auto* netlist = new ZDSPVarnelloNetlist();
    compiledNetlist = netlist;
    netlist->ZinitializeNetlistHeader(deviceID, 1);
    auto* preset = new ZDSPVarnelloPreset();
    compiledPreset = preset;
    preset->ZinitializePresetHeader(deviceID);
    compiledSchematic = new ZDSPZorvanSchematic();
    compiledSchematic->ZsetDeviceID(deviceID, juce::String(), project->powerOnPreset);
    auto* thirdParty = new ZDSPVarnello3rdPartyControlConfig();
    compiled3rdPartyConfig = thirdParty;
    thirdParty->ZsetDeviceID(deviceID);
    // The slots are prepared from the project before the compile receives the preset image. With
    // C_numPresetSlots at 70 this covers presets 0 to 69.
    ZDSPDeviceSteps::ZfillPresetSlots(*project, *compiledPreset, C_numPresetSlots);
    if (!ZVarnelloDSPDevice::ZgenericCompileDSPDevice(this, childList, name, physical, compiledNetlist.get(),
                                                      compiledPreset.get(), compiledSchematic.get(),
                                                      compiled3rdPartyConfig.get(), status, message))
    {
        zreleaseCompiledImages();
        return false;
    }
    // The digests can be compared only with a processor that is online; otherwise modified keeps
    // the caller's value.
    if (zisOnline(physical))
    {
        online = true;
        auto* proxy = dynamic_cast<ZVarnelloDSPDeviceProxy*>(processor->ZgetDeviceProxy());
        // Both digests have to match. An equal netlist with a different schematic counts as
        // modified, and so does a proxy of another class, because there is nothing to compare
        // with.
        const bool same = proxy != nullptr && compiledNetlist->ZgenerateHash() == proxy->ZgetNetlistHash() &&
                          compiledSchematic->ZgetHash() == proxy->ZgetSchematicHash();
        modified = same ? ZORVAN_NETLIST_UNCHANGED : ZORVAN_NETLIST_MODIFIED;
    }
    return true;
}

// A site manager: the pictures, the web pages, the scheduler and the third-party controls, each
// from the entries of its own list.
bool ZVarConsoleDevice::zcompileSiteManager(ZProjectContainer* project, ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                            ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes,
                                            juce::uint64 deviceID, const juce::Array<ZBaseObject*>& childList,
                                            juce::String& message, ZorvanResultStatus& status)
{
    // Old images go first, then the web file list and the picture list are created with the device
    // ID. The push refuses to run unless both exist.
    zreleaseCompiledImages();
    compiledWebFiles = new ZVarnelloWebFileListConfig();
    compiledWebFiles->ZsetDeviceID(deviceID);
    compiledImages = new ZPanelImageConfig();
    compiledImages->ZsetDeviceID(deviceID);
    // Each generator reads the entries of its own list; the pictures are named before
    // the pages name them.
    const auto pages = zentriesOf<ZProjectWebServerContainer>(childList);
    // The three compile steps below all get this folder. The push asks for it again with the same
    // mapped ID, so the two calls must keep using the same ID to meet in one place.
    const juce::File folder = ZVarnelloSMDevice::ZgetDeviceFolder(mappedPhysicalDeviceID);
    ZVarnelloSMDevice::ZgenericGenerateImageList(pages, compiledImages.get(), status, message);
    // The steps run in order and stop at the first failure: when the web pages fail, neither the
    // scheduler nor the third-party controls are compiled.
    const bool compiled =
        ZVarnelloSMDevice::ZgenericCompileWebPanels(project, devices, dspDevices, parameters, dspTypes, pages, status,
                                                    message, folder) &&
        ZVarnelloSMDevice::ZgenericCompileScheduler(zentriesOf<ZProjectScheduleContainer>(childList), status, message,
                                                    folder) &&
        ZVarnelloSMDevice::ZgenericCompile3rdPartyControl(zentriesOf<ZProjectThirdPartyControlContainer>(childList),
                                                          devices, status, message, folder);
    // Whichever step failed, the COM0001 line is added after the texts that step may have left,
    // and its status is replaced by the general failure.
    if (!compiled)
    {
        zreleaseCompiledImages();
        message << ZLiteral::ZgetLiteral(71) << "COM0001\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    return true;
}

void ZVarConsoleDevice::ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                                 ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes)
{
    const auto kind = ZgetCompileType();
    // The mini kind is left out although it is a panel: its compile goes through
    // ZVarnelloMiniDevice and not through the control pages.
    if (kind != Z_COMPILE_VARNELLO_TOUCH && kind != Z_COMPILE_VARNELLO_PC && kind != Z_COMPILE_TOLMAR_CONTROL)
        return;
    // Status and message stay local, so a page that does not compile cannot hold up the save. It
    // does end the page loop, as in a normal compile.
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String discarded;
    zcompilePanel(devices, dspDevices, parameters, dspTypes, status, discarded);
}

bool ZVarConsoleDevice::ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message)
{
    // Without a definition the kind reads as none, which the switch below accepts; this check is
    // what makes such a device fail.
    if (ZgetVarnelloDefinition() == nullptr)
    {
        message << ZLiteral::ZgetLiteral(71) << "VAL0001\n";
        status = ZORVAN_RESULT_FAILED;
        return false;
    }
    switch (ZgetCompileType())
    {
        case Z_COMPILE_VARNELLO_DSP:
            // Only the DSP kind has its children examined; the panel kinds and the site manager
            // pass at once.
            return ZDSPSchematicChildren::ZvalidateForSave(children, this, status, message);
        case Z_COMPILE_VARNELLO_TOUCH:
        case Z_COMPILE_VARNELLO_MINI:
        case Z_COMPILE_VARNELLO_PC:
        case Z_COMPILE_VARNELLO_SITE_MANAGER:
        case Z_COMPILE_TOLMAR_CONTROL:
            status = ZORVAN_RESULT_SUCCESS;
            return true;
        // These pass too, but the status is not written, so the caller's initial value remains.
        case Z_COMPILE_NONE:
        case Z_COMPILE_TOLMAR_DSP:
        default:
            return true;
    }
}

bool ZVarConsoleDevice::ZretreveDataFromPhysicalDevice(ZorvanResultStatus&, juce::String&)
{
    auto* processor = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(mappedPhysicalDevice);
    // Current values are read only for a DSP device whose processor is online. An unmapped device
    // gives a null cast and is skipped, and all these cases still return true, since having
    // nothing to fetch is no error.
    if (zisDSPKind() && processor != nullptr && zisOnline(processor))
        ZDSPSchematicChildren::ZsetCurrentValueFromPhysicalDevice(children, mappedPhysicalDeviceID);
    return true;
}

bool ZVarConsoleDevice::zpushPanel(juce::Array<ZPhysicalDevice*>& loaded, juce::String& message)
{
    // A row has to exist here: a kind added to the zpushPanel cases of
    // ZpushProjectToPhysicalDevice also needs its entry in c_panelKinds, or the lines below would
    // use a null pointer.
    const auto* row = zfindPanelKind(ZgetCompileType());
    jassert(row != nullptr);
    const bool mini = row->kind == Z_COMPILE_VARNELLO_MINI;
    const bool tolmar = row->kind == Z_COMPILE_TOLMAR_CONTROL;
    // Mirrors what ZcompileDevice creates for each kind: mini panel and schematic for the mini
    // kind, panel and pictures for touch and PC, the panel alone for Tolmar control. As each push
    // releases the images, a second push without a new compile ends here.
    const bool ready = mini ? (compiledMiniPanel != nullptr && compiledSchematic != nullptr)
                            : (compiledPanel != nullptr && (tolmar || compiledImages != nullptr));
    if (!ready)
    {
        zreleaseCompiledImages();
        message << ZLiteral::ZgetLiteral(68) << name << "\n";
        return false;
    }

    // The device as a panel file, "<id>temp_<file>" in the data folder, read back whole.
    const juce::File file =
        ZDeviceFiles::ZgetDeviceTemporaryFile((juce::uint64) mappedPhysicalDeviceID, row->fileName);
    // A file left from an earlier push must not be read back as the present device.
    file.deleteFile();
    const auto written = ZSafeFile::ZwriteUnsynced(file,
                                                   [&](juce::OutputStream& stream)
                                                   {
                                                       // Header, device element and footer are chained, so
                                                       // the first one that fails stops the rest and marks
                                                       // the whole write as failed.
                                                       return ZXMLUtility::ZwriteXMLHeader(&stream, row->header) &&
                                                              ZupdateXMLWithNodeName(&stream, row->elementName,
                                                                                     row->writeFlag, false, false) &&
                                                              ZXMLUtility::ZwriteXMLFooter(&stream);
                                                   });
    // The failure is reported here, but the return waits until the file has been removed below. If
    // the file cannot be read either, the message gets both texts, 70 and then 68.
    if (!written.ok())
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarConsoleDevice::ZpushProjectToPhysicalDevice: " + written.error);
        message << ZLiteral::ZgetLiteral(70) << name << "\n";
    }
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData(bytes))
    {
        file.deleteFile();
        message << ZLiteral::ZgetLiteral(68) << name << "\n";
        zreleaseCompiledImages();
        return false;
    }
    file.deleteFile();
    // A failed write can leave a readable but partial file, so bytes that were loaded are still
    // dropped here and never reach the device.
    if (!written.ok())
    {
        zreleaseCompiledImages();
        return false;
    }
    const auto size = (juce::uint32) bytes.getSize();
    // The XML goes into the schematic for the mini kind and into the panel configuration for the
    // others. The buffer is created with the exact file size, and the copy uses the same number.
    unsigned char* buffer =
        mini ? compiledSchematic->ZcreateSchematicBuffer(size) : compiledPanel->ZcreatePanelConfigBuffer(size);
    if (buffer != nullptr && size > 0)
        std::memcpy(buffer, bytes.getData(), size);
    // The digest is made after the copy, so that it is taken over the new content.
    if (mini)
        compiledSchematic->ZgenerateHash();
    else
        compiledPanel->ZgenerateHash();

    bool pushed = false;
    // Each kind hands over what its compile filled plus the buffer just loaded. Touch and PC send
    // panel and pictures, mini sends panel and schematic, Tolmar control sends the panel only.
    switch (row->kind)
    {
        case Z_COMPILE_VARNELLO_TOUCH:
            pushed = ZVarnelloTouchDevice::ZgenericPushProjectToPhysicalDevice(
                name, mappedPhysicalDevice, compiledPanel.get(), compiledImages.get(), loaded, message);
            break;
        case Z_COMPILE_VARNELLO_PC:
            pushed = ZVarnelloPCDevice::ZgenericPushProjectToPhysicalDevice(
                name, mappedPhysicalDevice, compiledPanel.get(), compiledImages.get(), loaded, message);
            break;
        case Z_COMPILE_VARNELLO_MINI:
            pushed = ZVarnelloMiniDevice::ZgenericPushProjectToPhysicalDevice(
                name, mappedPhysicalDevice, compiledMiniPanel.get(), compiledSchematic.get(), loaded, message);
            break;
        case Z_COMPILE_TOLMAR_CONTROL:
            pushed = ZTolmarControlDevice::ZgenericPushProjectToPhysicalDevice(name, mappedPhysicalDevice,
                                                                               compiledPanel.get(), loaded, {}, message);
            break;
        default:
            break;
    }
    // Released whether or not the push succeeded, so a retry needs a fresh compile.
    zreleaseCompiledImages();
    return pushed;
}

bool ZVarConsoleDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& loaded, bool force,
                                                     bool skipDante, juce::String& message)
{
    if (mappedPhysicalDeviceID == 0 || mappedPhysicalDevice == nullptr)
    {
        message << ZDSPDeviceSteps::ZnotMappedText(name);
        return false;
    }
    // A missing definition has to be caught before the switch, where it would read as the kind
    // none and count as a successful push.
    if (ZgetVarnelloDefinition() == nullptr)
    {
        message << ZLiteral::ZgetLiteral(71) << "PSH0001\n";
        return false;
    }
    // Stays true for kinds without a push of their own, which then go straight to the base class
    // step.
    bool result = true;
    switch (ZgetCompileType())
    {
        case Z_COMPILE_VARNELLO_DSP:
        {
            // One copy of the child list supplies both the list and its count, so the two
            // arguments always agree.
            const auto childList = ZgetChildList();
            result = ZVarnelloDSPDevice::ZgenericPushProjectToPhysicalDevice(
                name, childList, childList.size(), mappedPhysicalDevice, compiledNetlist.get(), compiledPreset.get(),
                compiledSchematic.get(), compiled3rdPartyConfig.get(), loaded, force, message);
            zreleaseCompiledImages();
            break;
        }
        case Z_COMPILE_VARNELLO_TOUCH:
        case Z_COMPILE_VARNELLO_MINI:
        case Z_COMPILE_VARNELLO_PC:
        case Z_COMPILE_TOLMAR_CONTROL:
            // zpushPanel releases the images on each of its exits, so nothing is released here.
            result = zpushPanel(loaded, message);
            break;
        case Z_COMPILE_VARNELLO_SITE_MANAGER:
        {
            // The site master's push, with the files and pictures of the last compile; a push
            // without one fails and says so.
            if (compiledWebFiles == nullptr || compiledImages == nullptr)
            {
                zreleaseCompiledImages();
                message << ZLiteral::ZgetLiteral(68) << name << "\n";
                result = false;
                break;
            }
            result = ZVarnelloSMDevice::ZgenericPushProjectToPhysicalDevice(
                name, mappedPhysicalDevice, zentriesOf<ZProjectWebServerContainer>(ZgetChildList()), compiledWebFiles.get(),
                compiledImages.get(), loaded, message, ZVarnelloSMDevice::ZgetDeviceFolder(mappedPhysicalDeviceID));
            zreleaseCompiledImages();
            break;
        }
        case Z_COMPILE_NONE:
        case Z_COMPILE_TOLMAR_DSP:
        default:
            break;
    }
    // A failed push ends here, so the base class step runs only after the kind's own push has
    // succeeded or for a kind that has none.
    if (!result)
        return false;
    ZVarnelloBaseDevice::ZpushProjectToPhysicalDevice(loaded, force, skipDante, message);
    return true;
}
