#include "model/varnello/ZVarnelloBaseDevice.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "definitions/varnello/ZVarnelloDeviceDefinition.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/devices/ZBlockDeviceSteps.h"
#include "model/schematic/ZSchematicContainer.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "objects/ZIO.h"
#include "proxy/ZPhysicalDevice.h"

namespace
{
// The mapping attributes, after the module-connectivity attributes.
const ZField<ZVarnelloBaseDevice> c_mappingFields[] = {
    Zfield<&ZBaseDevice::mappedPhysicalDeviceID>("MAPPED_DEVICE_ID", ZWhen::Set),
    Zfield<&ZBaseDevice::controlIPText>("MAPPED_CONTROL_IP", ZWhen::Set),
};

// A 16-bit value of the Varnello definition; 0 without one.
int zvalue(const ZVarnelloDeviceDefinition* device, juce::uint16 ZVarnelloDeviceDefinition::*field)
{
    return device != nullptr ? (int) (device->*field) : 0;
}
} // namespace

const ZFieldList<ZVarnelloBaseDevice> ZVarnelloBaseDevice::C_fields("ZVarnelloBaseDevice", c_mappingFields,
                                                                    ZCopy::No);

ZVarnelloBaseDevice::ZVarnelloBaseDevice(ZPhysicalDevice* device) : ZFieldLevel(device) {}

ZVarnelloBaseDevice::~ZVarnelloBaseDevice()
{
    // Off the physical device's lists first; then the children go while the device's
    // component part, their container, still exists.
    zreleaseMapping();
    zdeleteChildren();
}

// ---------------------------------------------------------------- object model

void ZVarnelloBaseDevice::ZobjectInitialize()
{
    ZModuleConnectivityComponent::ZobjectInitialize();
    allowedInputTags = ZIO::C_DeviceAllowedInputIO;
    allowedOutputTags = ZIO::C_DeviceAllowedOutputIO;
    allowedInOutTags = ZIO::C_DeviceAllowedInputOutputIO;
    allowedTagCount = 11;
    // A copy of a device may be pasted onto the project canvas (and nowhere else).
    pasteMask |= 1u;
}

void ZVarnelloBaseDevice::ZobjectClone(ZBaseObject* target, bool asNewObject)
{
    ZFieldLevel::ZobjectClone(target, asNewObject);
    if (dynamic_cast<ZVarnelloBaseDevice*>(target) == nullptr)
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloBaseDevice::ZobjectClone: Invalid object type!");
}

bool ZVarnelloBaseDevice::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    ZBlockDeviceSteps::ZapplyLoadedControlIP(*this);
    return true;
}

bool ZVarnelloBaseDevice::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    const bool loaded = ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    ZBlockDeviceSteps::ZaddMakerProperties(list, ZgetVarnelloDefinition(), overrideManufacturer, overrideModel);
    return loaded;
}

void ZVarnelloBaseDevice::ZfillBOMList(ZBOMData* row, bool addToList, bool& added, juce::Array<ZBOMData*>& list,
                                       bool newItem, int& itemNumber, int& subItemNumber)
{
    if (row == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloBaseDevice::ZfillBOMList: null bomData");
        return;
    }
    ZBlockDeviceSteps::ZfillBOMMaker(*row, ZgetVarnelloDefinition(), overrideManufacturer, overrideModel);
    ZModuleConnectivityComponent::ZfillBOMList(row, addToList, added, list, newItem, itemNumber, subItemNumber);
}

// ---------------------------------------------------------------- device queries

bool ZVarnelloBaseDevice::ZisSupportConfigMapping()
{
    const auto* device = ZgetVarnelloDefinition();
    return device != nullptr && device->configMapping;
}

void ZVarnelloBaseDevice::ZupdateDanteIONamesFromPhysicalDevice(int& inputs, int& outputs)
{
    ZBlockDeviceSteps::ZrefreshDanteNames(mappedPhysicalDevice, inputPoints, outputPoints, inputs, outputs,
                                          ZBlockDeviceSteps::TransmitText::nameOnly, "ZVarnelloBaseDevice::");
}

int ZVarnelloBaseDevice::ZgetNumIOPoints(ZorvanIOType type, ZorvanIOBehavior direction)
{
    const auto* device = ZgetVarnelloDefinition();
    if (device != nullptr && (direction == Z_IO_INPUT || direction == Z_IO_OUTPUT))
    {
        const bool in = direction == Z_IO_INPUT;
        switch (type)
        {
        case Z_IO_SYSTEM_AUDIO:
            return in ? device->numIn : device->numOut;
        case Z_IO_NETWORK_AUDIO:
            return in ? device->numNetIn : device->numNetOut;
        case Z_IO_SYSTEM_LOGIC:
            return in ? device->numLogIn : device->numLogOut;
        default:
            break;
        }
    }
    return ZBaseDevice::ZgetNumIOPoints(type, direction);
}

int ZVarnelloBaseDevice::ZgetDeviceMaxAudioIO()
{
    return zvalue(ZgetVarnelloDefinition(), &ZVarnelloDeviceDefinition::maxIO);
}

int ZVarnelloBaseDevice::ZgetDeviceMaxNetworkAudioIO()
{
    return zvalue(ZgetVarnelloDefinition(), &ZVarnelloDeviceDefinition::maxNetworkIO);
}

int ZVarnelloBaseDevice::ZgetDeviceMaxLogicIO()
{
    return zvalue(ZgetVarnelloDefinition(), &ZVarnelloDeviceDefinition::maxLogicIO);
}

int ZVarnelloBaseDevice::ZgetDeviceMaxReservedIO()
{
    return zvalue(ZgetVarnelloDefinition(), &ZVarnelloDeviceDefinition::maxReservedIO);
}

int ZVarnelloBaseDevice::ZgetDeviceHWModuleID()
{
    return zvalue(ZgetVarnelloDefinition(), &ZVarnelloDeviceDefinition::hwModuleID);
}

int ZVarnelloBaseDevice::ZgetDeviceCPUModuleID()
{
    return zvalue(ZgetVarnelloDefinition(), &ZVarnelloDeviceDefinition::cpuModuleID);
}

int ZVarnelloBaseDevice::ZgetDeviceSysModuleID()
{
    return zvalue(ZgetVarnelloDefinition(), &ZVarnelloDeviceDefinition::sysModuleID);
}

// ---------------------------------------------------------------- push

bool ZVarnelloBaseDevice::ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>&, bool, bool, juce::String&)
{
    ZBlockDeviceSteps::ZpushDanteSettings(mappedPhysicalDevice, inputPoints, outputPoints, true);
    return true;
}

// ---------------------------------------------------------------- editors

namespace
{
// The kinds of child a Varnello device edits, with the editor object ID of each.
enum class ZChildKind
{
    none,
    schematic,
    miniPanel,
    pcPanel,
    touchPanel,
    tolmarControlPanel,
    webPanel
};

ZChildKind zkindOf(const ZBaseObject* child)
{
    if (dynamic_cast<const ZSchematicContainer*>(child) != nullptr)
        return ZChildKind::schematic;
    if (dynamic_cast<const ZControlPanelMiniContainer*>(child) != nullptr)
        return ZChildKind::miniPanel;
    if (dynamic_cast<const ZControlPanelPCContainer*>(child) != nullptr)
        return ZChildKind::pcPanel;
    if (dynamic_cast<const ZControlPanelTouchContainer*>(child) != nullptr)
        return ZChildKind::touchPanel;
    if (dynamic_cast<const ZTolmarControlPanelContainer*>(child) != nullptr)
        return ZChildKind::tolmarControlPanel;
    if (dynamic_cast<const ZControlPanelWebContainer*>(child) != nullptr)
        return ZChildKind::webPanel;
    return ZChildKind::none;
}

ZorvanObjectID zeditorID(ZChildKind kind)
{
    switch (kind)
    {
    case ZChildKind::schematic:
        return ZVarnelloBaseDevice::C_schematicEditorID;
    case ZChildKind::miniPanel:
        return ZVarnelloBaseDevice::C_miniPanelEditorID;
    case ZChildKind::pcPanel:
        return ZVarnelloBaseDevice::C_pcPanelEditorID;
    case ZChildKind::touchPanel:
    case ZChildKind::tolmarControlPanel:
        return ZVarnelloBaseDevice::C_touchPanelEditorID;
    case ZChildKind::webPanel:
        return ZVarnelloBaseDevice::C_webPanelEditorID;
    case ZChildKind::none:
    default:
        return 0;
    }
}
} // namespace

bool ZVarnelloBaseDevice::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                              juce::Array<ZBaseObject*>& editors)
{
    panelType = ZORVAN_EDITING_PANEL_EDITOR;
    ZBaseObject* first = children.isEmpty() ? nullptr : children.getFirst();
    const ZChildKind kind = zkindOf(first);
    if (kind == ZChildKind::none || kind == ZChildKind::webPanel)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloBaseDevice::ZcreateObjectEditor: Not able to obtain child for device");
        return false;
    }
    // A schematic or mini panel has one editor; panels of the other kinds one each.
    if (kind == ZChildKind::schematic || kind == ZChildKind::miniPanel)
    {
        if (auto* editor = zcreateEditor(zeditorID(kind), parent, dynamic_cast<ZBaseContainer*>(first)))
            editors.add(editor);
        return true;
    }
    panelType = ZORVAN_EDITING_PANEL_MULTI_PAGE;
    for (auto* child : children)
        if (zkindOf(child) == kind)
            if (auto* editor = zcreateEditor(zeditorID(kind), parent, dynamic_cast<ZBaseContainer*>(child)))
                editors.add(editor);
    return true;
}

ZBaseObject* ZVarnelloBaseDevice::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    if (child == nullptr || !children.contains(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZVarnelloBaseDevice->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    const ZorvanObjectID editorID = zeditorID(zkindOf(child));
    if (editorID == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZVarnelloBaseDevice::ZcreateObjectEditorForChild: Not able to obtain child for device");
        return nullptr;
    }
    return zcreateEditor(editorID, parent, dynamic_cast<ZBaseContainer*>(child));
}
