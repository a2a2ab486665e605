#include "model/controls/ZControlPanelKeyComponents.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "model/controls/ZControlImageData.h"
#include "objects/ZObjectFactory.h"

namespace
{
using ZByteCodec = ZLowBitsCodec<juce::uint8>;

const ZField<ZControlMiniControlComponent> c_miniFields[] = {
    Zfield<&ZControlMiniControlComponent::controllerID, ZByteCodec>("CONTROLLER_ID", ZWhen::Set),
    Zfield<&ZControlMiniControlComponent::miniLabel>("MINI_LABEL", ZWhen::Set),
    Zcopied<&ZControlMiniControlComponent::invert>(),
};

const ZField<ZControlMiniButtonComponent> c_miniButtonFields[] = {
    Zfield<&ZControlMiniButtonComponent::invert, ZByteCodec>("REVERSE", ZWhen::Set),
    Zfield<&ZControlMiniButtonComponent::asAction>("AS_ACTION", ZWhen::Set),
};

const ZField<ZControlCANControlComponent> c_canFields[] = {
    Zfield<&ZControlCANControlComponent::controlID, ZByteCodec>("CONTROL_ID", ZWhen::Set),
};

// IMAGE_DATA is written by hand after IMAGE (row 9).
const ZField<ZControlZWallControlComponent> c_wallFields[] = {
    Zfield<&ZControlZWallControlComponent::controllerID, ZByteCodec>("CONTROLLER_ID", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::labelText>("ZWALL_LABEL", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::invert, ZByteCodec>("REVERSE", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::actionType>("ACTION_TYPE", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::onText>("TOGGLE_ON_TEXT", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::offText>("TOGGLE_OFF_TEXT", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::optionText>("OPT_STR", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::advanceOnly>("ADVANCE", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::labelImage>("LABEL_IMAGE", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::imageName>("IMAGE", ZWhen::Set),
    Zfield<&ZControlZWallControlComponent::sliderTimeout>("SLIDER_TIMEOUT", ZWhen::Set),
    Zcopied<&ZControlZWallControlComponent::imageData>(),
};

void zlogSheetSkipped(const char* text)
{
    ZLogger::ZlogOnce(ZLOG_INFO, text);
}
} // namespace

const ZFieldList<ZControlMiniControlComponent> ZControlMiniControlComponent::C_fields("ZControlMiniControlComponent",
                                                                                      c_miniFields);
const ZFieldList<ZControlMiniButtonComponent> ZControlMiniButtonComponent::C_fields("ZControlMiniButtonComponent",
                                                                                    c_miniButtonFields);
const ZFieldList<ZControlCANControlComponent> ZControlCANControlComponent::C_fields("ZControlCANControlComponent",
                                                                                    c_canFields);
const ZFieldList<ZControlZWallControlComponent> ZControlZWallControlComponent::C_fields("ZControlZWallControlComponent",
                                                                                        c_wallFields);

// ---- mini panel elements ----

ZControlMiniControlComponent::ZControlMiniControlComponent() = default;
ZControlMiniControlComponent::~ZControlMiniControlComponent() = default;

void ZControlMiniControlComponent::ZobjectInitialize()
{
    invert = 0;
    ZFieldLevel::ZobjectInitialize();
}

bool ZControlMiniControlComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    zlogSheetSkipped("ZControlMiniControlComponent: the label, invert and action entries of the property sheet are "
                     "not built yet; the control base's entries are shown");
    return ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
}

ZControlMiniButtonComponent::ZControlMiniButtonComponent() = default;
ZControlMiniButtonComponent::~ZControlMiniButtonComponent() = default;

ZControlMiniDialComponent::ZControlMiniDialComponent() = default;
ZControlMiniDialComponent::~ZControlMiniDialComponent() = default;

// ---- CAN panel elements ----

ZControlCANControlComponent::ZControlCANControlComponent() = default;
ZControlCANControlComponent::~ZControlCANControlComponent() = default;

bool ZControlCANControlComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    zlogSheetSkipped("ZControlCANControlComponent: the property sheet's own entries are not built yet; the control "
                     "base's entries are shown");
    return ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
}

ZControlCANButtonComponent::ZControlCANButtonComponent() = default;
ZControlCANButtonComponent::~ZControlCANButtonComponent() = default;
ZControlCANDialComponent::ZControlCANDialComponent() = default;
ZControlCANDialComponent::~ZControlCANDialComponent() = default;

// ---- wall controller positions ----

ZControlZWallControlComponent::ZControlZWallControlComponent() = default;
ZControlZWallControlComponent::~ZControlZWallControlComponent() = default;

void ZControlZWallControlComponent::ZobjectInitialize()
{
    controllerID = 0;
    labelText.clear();
    invert = 0;
    actionType = 0;
    onText.clear();
    offText.clear();
    optionText.clear();
    advanceOnly = false;
    labelImage = false;
    imageName.clear();
    sliderTimeout = 0;
    ZFieldLevel::ZobjectInitialize();
}

bool ZControlZWallControlComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    ZControlImageData::ZreadBlock(*element, "IMAGE_DATA", imageData, "ZControlZWallControlComponent");
    ZsetForceValueUpdate(actionType == 2);
    return true;
}

bool ZControlZWallControlComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    return ZControlBaseComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           ZsaveFields(*this, stream, C_fields.Zrows(0, 10)) &&
           ZControlImageData::ZwriteBlock(stream, "IMAGE_DATA", imageName, imageData) &&
           ZsaveFields(*this, stream, C_fields.Zrows(10, 2));
}

bool ZControlZWallControlComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    zlogSheetSkipped("ZControlZWallControlComponent: the property sheet's own entries are not built yet; the "
                     "control base's entries are shown");
    return ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
}

bool ZregisterPanelKeyObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZControlMiniButtonComponent", &ZcreateObjectOfClass<ZControlMiniButtonComponent>},
        {"ZControlMiniDialComponent", &ZcreateObjectOfClass<ZControlMiniDialComponent>},
        {"ZControlCANButtonComponent", &ZcreateObjectOfClass<ZControlCANButtonComponent>},
        {"ZControlCANDialComponent", &ZcreateObjectOfClass<ZControlCANDialComponent>},
        {"ZControlZWallControlComponent", &ZcreateObjectOfClass<ZControlZWallControlComponent>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
