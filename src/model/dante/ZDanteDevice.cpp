/*
 * Rebuilds a Dante device's channel points from input and output counts, reads and writes it as
 * XML, and gives access to its control protocol's parameters and its panels' displays. The counts
 * go into a custom master card, which must be in place before the base class reads saved channels.
 * The definition's driver kind selects the Lua or the generic protocol path; the parameter object
 * made from it is kept, and loading and saving both use it.
 */
#include "model/dante/ZDanteDevice.h"

#include "core/ZLogger.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "ids/generic/ZDeviceGenericParameterID.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "objects/ZObjectFactory.h"
#include "proxy/ZPhysicalDevice.h"

const juce::String ZDanteDevice::C_elementTag = "DANTE_DEVICE";

namespace
{
constexpr int C_cardTypes = 12; // count entries per card type
} // namespace

bool ZDanteDevice::ZregisterClasses()
{
    constexpr ZorvanObjectID gui = 400007;
    const ZObjectClassEntry rows[] = {
        {700057, 700059, "ZDanteDevice", &ZcreateDeviceOfClass<ZDanteDevice>, gui, Z_REGISTERS_NONE},
        {701002, 701002, "ZDanteDevice", &ZcreateDeviceOfClass<ZDanteDevice>, gui, Z_REGISTERS_NONE},
        {900001, 900006, "ZDanteDevice", &ZcreateDeviceOfClass<ZDanteDevice>, gui, Z_REGISTERS_NONE},
        {950000, 1999899, "ZDanteDevice", &ZcreateDeviceOfClass<ZDanteDevice>, gui, Z_REGISTERS_NONE},
    };
    return ZObjectFactory::ZregisterClasses(rows, (int) (sizeof(rows) / sizeof(rows[0])));
}

ZDanteDevice::ZDanteDevice(ZPhysicalDevice* device) : ZCardBlockDevice(device) {}

ZDanteDevice::~ZDanteDevice() = default;

void ZDanteDevice::ZobjectInitialize()
{
    ZCardBlockDevice::ZobjectInitialize();
    isDanteDevice = true;
}

bool ZDanteDevice::ZloadXML(juce::XmlElement* element)
{
    // Channel counts were saved on the custom master card: it takes them back.
    if (element != nullptr && (masterCard == nullptr || masterCard->objectID != ZDeviceIOCard::C_customMasterCardID))
        for (auto* child : element->getChildIterator())
            if (child->getTagName().equalsIgnoreCase(ZDeviceIOCard::C_elementName) &&
                child->getStringAttribute("DEF_ID").getLargeIntValue() ==
                    (juce::int64) ZDeviceIOCard::C_customMasterCardID)
            {
                // All-zero counts are enough: the aim is only to have a card of this kind before
                // the base reader runs, which can then load the saved counts into it. The first
                // matching child settles it, so the loop ends.
                const int none[C_cardTypes] = {};
                ZsetCustomMasterCardConfig(none, none, none);
                break;
            }
    const bool loaded = ZCardBlockDevice::ZloadXML(element);
    if (!loaded)
        return false;
    if (auto* parameter = ZgetGenericControlDeviceParameter(); parameter != nullptr && element != nullptr)
        parameter->ZloadDeviceParamXMLAttribute(element);
    return loaded;
}

bool ZDanteDevice::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The start tag has no closing bracket yet, because the base writer goes on with the
    // attributes. A failed write returns false at once and leaves the element unfinished in the
    // stream.
    if (!ZwriteText(stream, "\n<" + C_elementTag) ||
        !ZCardBlockDevice::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    if (auto* parameter = ZgetGenericControlDeviceParameter())
        if (!parameter->ZupdateDeviceParamXML(stream))
            return false;
    return ZwriteText(stream, "\n</" + C_elementTag + ">");
}

ZorvanObjectID ZDanteDevice::ZgetNetworkViewGUIObjectID()
{
    return C_networkViewGUIObjectID;
}

juce::String ZDanteDevice::ZgetDeviceVendor()
{
    return C_3rdPartyVendorName;
}

bool ZDanteDevice::ZisOnline()
{
    if (!ZisSupportConfigMapping())
        return true;
    return ZBaseDevice::ZisOnline();
}

void ZDanteDevice::ZsetNumOfDanteInputOutput(int interfaces, int inputs, int outputs)
{
    int in[C_cardTypes] = {};
    int inOut[C_cardTypes] = {};
    int out[C_cardTypes] = {};
    if (interfaces < 0)
    {
        ZNetworkAudioFacet* dante = mappedPhysicalDevice != nullptr ? mappedPhysicalDevice->ZgetNetworkAudio() : nullptr;
        interfaces = dante != nullptr ? dante->ZgetDanteNumOfInterface() : 0;
    }
    // With interfaces -1 on a device reporting 2, inputs 8 and outputs 4, in[6] is 2, in[1] is 8
    // and out[1] is 4. Index 1 has to stay equal to what zchannelPointType() returns.
    in[6] = juce::jmax(0, interfaces);
    in[1] = juce::jmax(0, inputs);
    out[1] = juce::jmax(0, outputs);
    ZsetCustomMasterCardConfig(in, inOut, out);
}

void ZDanteDevice::ZdeviceDanteNumberIOChangedHandler(int inputs, int outputs)
{
    // The -1 has the interface count read again from the device. The call is virtual, so a routing
    // block builds its own point type and ignores that argument.
    ZsetNumOfDanteInputOutput(-1, inputs, outputs);
    sendChangeMessage();
}

ZLuaDeviceDriverDefinition* ZDanteDevice::ZgetLuaDriverDefinition() const
{
    const auto* device = ZgetDeviceDefinition();
    // The sign test guards the cast below: -5 as an unsigned 32-bit number would be 4294967291 and
    // be looked up as an ID.
    if (device == nullptr || device->controlProtocolID == (int) ZDefinitionIDs::C_noID ||
        device->controlDriverType != C_luaDriverKind || device->controlProtocolID < 0)
        return nullptr;
    return ZDefinitionLibraryManager::ZgetLuaDeviceDriverDefinition((juce::uint32) device->controlProtocolID);
}

ZGenericProtocolDefinition* ZDanteDevice::ZgetGenericProtocolDefinition() const
{
    const auto* device = ZgetDeviceDefinition();
    if (device == nullptr || device->controlProtocolID == (int) ZDefinitionIDs::C_noID ||
        device->controlDriverType != C_genericProtocolKind || device->controlProtocolID < 0)
        return nullptr;
    return dynamic_cast<ZGenericProtocolDefinition*>(
        ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) device->controlProtocolID));
}

ZDeviceGenericParameterID* ZDanteDevice::ZgetGenericControlDeviceParameter()
{
    // Only a made object is kept. Without parameters the definition is looked up again on the next
    // call; once made, the object is returned even if the definition changes. This device owns it.
    if (genericControlParameter != nullptr)
        return genericControlParameter.get();
    if (auto* lua = ZgetLuaDriverDefinition(); lua != nullptr && !lua->deviceParameters.empty())
    {
        genericControlParameter = std::make_unique<ZDeviceGenericParameterID>();
        ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(*lua, genericControlParameter.get());
    }
    else if (auto* generic = ZgetGenericProtocolDefinition();
             generic != nullptr && !generic->protocolDescription.deviceParamIDList.empty())
    {
        genericControlParameter = std::make_unique<ZDeviceGenericParameterID>();
        ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(generic->protocolDescription,
                                                                         genericControlParameter.get());
    }
    return genericControlParameter.get();
}

const ZGenericParameterDescriptionList* ZDanteDevice::ZgetGenericControlDeviceParamDescription()
{
    // An empty list is returned as it is, so a driver without parameters gives a list here but
    // null from ZgetGenericControlDeviceParameter().
    if (auto* lua = ZgetLuaDriverDefinition())
        return &lua->deviceParameters;
    if (auto* generic = ZgetGenericProtocolDefinition())
        return &generic->protocolDescription.deviceParamIDList;
    return nullptr;
}

bool ZDanteDevice::ZcreateObjectControlPanel(ZBaseObject* owner, juce::Array<ZBaseObject*>& displays,
                                             juce::StringArray& names)
{
    const juce::Array<ZBaseObject*> list = ZgetChildList();
    // Orders 0, 1 and 3 give displays for 0 and 1 only, as the search stops at the missing 2. When
    // two children share an order, the first in the list is used and the other is passed over.
    for (int order = 0;; ++order)
    {
        ZBaseObject* found = nullptr;
        for (auto* child : list)
            if (child != nullptr && child->displayOrder == order)
            {
                found = child;
                break;
            }
        if (found == nullptr)
            return true;
        auto* panel = dynamic_cast<ZTolmarControlPanelContainer*>(found);
        // A child that is no panel still fills its order, so the panels after it are reached.
        if (panel == nullptr)
            continue;
        // The display class lives in the GUI, which registers it with the factory.
        ZBaseObject* display = ZBaseObject::ZcreateObject(C_controlDisplayObjectID, owner, panel);
        if (display == nullptr)
            continue;
        display->guiObjectID = Z_OBJECT_ID_NONE;
        // Name and display are added together, after both skips, so arrays that came in equally
        // long keep matching indexes.
        names.add(panel->name);
        displays.add(display);
    }
}
