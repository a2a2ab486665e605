#include "model/controls/ZControlPanelKeyComponents.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZMemoryBlockText.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "objects/ZObjectFactory.h"

#include "BinaryData.h"

namespace
{
constexpr juce::int64 C_maxImageBytes = 0x200000; // 2 MiB, as for every picture of a page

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

// Read by the level; written by hand in the element's order (the picture attributes only for
// the picture types). The picture bytes are read by hand.
const ZField<ZControlButtonComponent> c_buttonFields[] = {
    Zfield<&ZControlButtonComponent::buttonOffText>("BUTTON_TEXT", ZWhen::Set),
    Zfield<&ZControlButtonComponent::buttonOnText>("BUTTON_ON_TEXT", ZWhen::Set),
    Zfield<&ZControlButtonComponent::buttonImageName>("BUTTON_IMG_NAME", ZWhen::Set),
    Zfield<&ZControlButtonComponent::buttonOnImageName>("BUTTON_ON_IMG_NAME", ZWhen::Set),
    Zfield<&ZControlButtonComponent::buttonOffColor>("BUTTON_OFF_COLOR", ZWhen::Set),
    Zfield<&ZControlButtonComponent::buttonImgLocation>("IMG_SYS", ZWhen::Set),
    Zfield<&ZControlButtonComponent::buttonOnImgLocation>("ON_IMG_SYS", ZWhen::Set),
    Zfield<&ZControlButtonComponent::buttonReverse>("REVERSE", ZWhen::Set),
    Zfield<&ZControlButtonComponent::buttonMomentaryMinHoldTime>("BUTTON_MIN_HOLD_TIME", ZWhen::Set, 50),
    Zfield<&ZControlButtonComponent::buttonMomentaryRepeatTime>("BUTTON_REPEAT_TIME", ZWhen::Set),
    Zfield<&ZControlButtonComponent::buttonType>("BUTTON_TYPE", ZWhen::Set),
    Zfield<&ZControlButtonComponent::varconsoleButtonType>("DEF_NAME", ZWhen::Set),
    Zcopied<&ZControlButtonComponent::buttonImageData>(),
    Zcopied<&ZControlButtonComponent::buttonOnImageData>(),
};

// A block attribute into data; a refused count is logged and leaves the data as it was.
void zreadBlock(const juce::XmlElement& element, const char* name, juce::MemoryBlock& data, const char* owner)
{
    if (const juce::String* text = ZXMLAttributes::Zfind(element, name))
        if (ZMemoryBlockText::Zdecode(*text, data, (size_t) C_maxImageBytes) == ZMemoryBlockText::ZResult::CountRefused)
            ZLogger::Zlog(ZLOG_ERROR, juce::String(owner) + "::ZloadXMLAttribute: " + name + " refused");
}

// Whether a resource of exactly that name is built in (its bytes then are not written).
bool zisBuiltIn(const juce::String& name)
{
    int size = 0;
    return name.isNotEmpty() && BinaryData::getNamedResource(name.toRawUTF8(), size) != nullptr;
}

bool zwriteBlock(juce::OutputStream* stream, const char* name, const juce::String& imageName,
                 const juce::MemoryBlock& data)
{
    return zisBuiltIn(imageName) || data.getSize() == 0 ||
           ZXMLAttributes::Zwrite(stream, name, ZMemoryBlockText::Zencode(data));
}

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
const ZFieldList<ZControlButtonComponent> ZControlButtonComponent::C_fields("ZControlButtonComponent", c_buttonFields);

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
    zreadBlock(*element, "IMAGE_DATA", imageData, "ZControlZWallControlComponent");
    ZsetForceValueUpdate(actionType == 2);
    return true;
}

bool ZControlZWallControlComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    return ZControlBaseComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           ZsaveFields(*this, stream, C_fields.Zrows(0, 10)) &&
           zwriteBlock(stream, "IMAGE_DATA", imageName, imageData) && ZsaveFields(*this, stream, C_fields.Zrows(10, 2));
}

bool ZControlZWallControlComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    zlogSheetSkipped("ZControlZWallControlComponent: the property sheet's own entries are not built yet; the "
                     "control base's entries are shown");
    return ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
}

// ---- buttons ----

ZControlButtonComponent::ZControlButtonComponent() = default;
ZControlButtonComponent::~ZControlButtonComponent() = default;

void ZControlButtonComponent::ZobjectInitialize()
{
    buttonType = 1;
    buttonOffText.clear();
    buttonOnText.clear();
    buttonImageName.clear();
    buttonOnImageName.clear();
    buttonOffColor.clear();
    buttonImgLocation = true;
    buttonOnImgLocation = true;
    buttonReverse = false;
    buttonMomentaryMinHoldTime = 50;
    buttonMomentaryRepeatTime = 0;
    ZFieldLevel::ZobjectInitialize();
    ZsetForceValueUpdate(true);
    onlineStatus = false;
}

bool ZControlButtonComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    zreadBlock(*element, "BUTTON_IMG_DATA", buttonImageData, "ZControlButtonComponent");
    zreadBlock(*element, "BUTTON_ON_IMG_DATA", buttonOnImageData, "ZControlButtonComponent");
    if (buttonOffText.isEmpty() && buttonOnText.isEmpty())
    {
        buttonOffText = ZXMLAttributes::ZreadText(*element, "NAME");
        buttonOnText = buttonOffText;
    }
    const bool action = buttonType == 1 || buttonType == 2 || buttonType == 3 || buttonType == 7 || buttonType == 9;
    if (action)
        ZsetForceValueUpdate(true);
    if (buttonType == 0 && varconsoleButtonType.isNotEmpty())
    {
        static const char* const names[] = {"ActionButton", "ActionColourButton", "ActionRoundButton",
                                            "ToggleButton", "ToggleColorButton",  "ToggleRoundButton"};
        for (int i = 0; i < 6; ++i)
            if (varconsoleButtonType == names[i])
            {
                buttonType = i + 1;
                if (buttonType <= 3)
                    ZsetForceValueUpdate(true);
                break;
            }
    }
    return true;
}

bool ZControlButtonComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZControlBaseComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    const auto texts = C_fields.Zrows(0, 2);
    const auto colour = C_fields.Zrows(4, 1);
    if (!ZsaveFields(*this, stream, texts) || !ZsaveFields(*this, stream, colour))
        return false;
    if (ZhasImage() && !ZsaveFields(*this, stream, C_fields.Zrows(2, 1)))
        return false;
    if (ZhasOnImage() && !ZsaveFields(*this, stream, C_fields.Zrows(3, 1)))
        return false;
    if (ZhasImage() && !zwriteBlock(stream, "BUTTON_IMG_DATA", buttonImageName, buttonImageData))
        return false;
    if (ZhasOnImage() && !zwriteBlock(stream, "BUTTON_ON_IMG_DATA", buttonOnImageName, buttonOnImageData))
        return false;
    if (ZhasImage() && !ZsaveFields(*this, stream, C_fields.Zrows(5, 1)))
        return false;
    if (ZhasOnImage() && !ZsaveFields(*this, stream, C_fields.Zrows(6, 1)))
        return false;
    if (!ZsaveFields(*this, stream, C_fields.Zrows(10, 1)))
        return false;
    if (deviceTarget && buttonOnText.isNotEmpty() && !ZXMLAttributes::Zwrite(stream, "NAME", buttonOnText))
        return false;
    if (!ZsaveFields(*this, stream, C_fields.Zrows(7, 1)))
        return false;
    if (buttonMomentaryMinHoldTime > 50 &&
        !ZXMLAttributes::Zwrite(stream, "BUTTON_MIN_HOLD_TIME", buttonMomentaryMinHoldTime))
        return false;
    if (buttonMomentaryRepeatTime > 0 &&
        !ZXMLAttributes::Zwrite(stream, "BUTTON_REPEAT_TIME", buttonMomentaryRepeatTime))
        return false;
    return !deviceTarget || ZsaveFields(*this, stream, C_fields.Zrows(11, 1));
}

bool ZControlButtonComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    zlogSheetSkipped("ZControlButtonComponent: the button's own property sheet entries are not built yet; the "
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
        {"ZControlButtonComponent", &ZcreateObjectOfClass<ZControlButtonComponent>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
