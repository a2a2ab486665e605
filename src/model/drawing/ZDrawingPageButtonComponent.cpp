#include "model/drawing/ZDrawingPageButtonComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZMemoryBlockText.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "model/drawing/ZDrawingImageComponent.h"

namespace
{
constexpr int C_propPageName = 21;
constexpr int C_propLabel = 83;
constexpr int C_propImageName = 84;
constexpr int C_propButtonType = 85;

// IMAGE_DATA is written by hand between IMAGE and SYS. BUTTON_TYPE is written also when 0, which
// a missing attribute would read back as 1. The page name's row serves the sheet; the other
// entries show by the button's type or check their edit, by hand.
const ZField<ZDrawingPageButtonComponent> c_fields[] = {
    Zfield<&ZDrawingPageButtonComponent::buttonType>("BUTTON_TYPE", ZWhen::Always, 1),
    Zfield<&ZDrawingPageButtonComponent::pageName>("PAGE_NAME", ZWhen::Set).Zsheet(C_propPageName, ZSheet::Arranging),
    Zfield<&ZDrawingPageButtonComponent::label>("NAME", ZWhen::Set),
    Zfield<&ZDrawingPageButtonComponent::imageName>("IMAGE", ZWhen::Set),
    Zfield<&ZDrawingPageButtonComponent::systemImage>("SYS", ZWhen::Set),
    Zcopied<&ZDrawingPageButtonComponent::imageData>(),
    Zcopied<&ZDrawingPageButtonComponent::imageChanged>(),
};
} // namespace

const ZFieldList<ZDrawingPageButtonComponent> ZDrawingPageButtonComponent::C_fields("ZDrawingPageButtonComponent",
                                                                                    c_fields);

ZDrawingPageButtonComponent::ZDrawingPageButtonComponent() = default;
ZDrawingPageButtonComponent::~ZDrawingPageButtonComponent() = default;

void ZDrawingPageButtonComponent::ZobjectInitialize()
{
    buttonType = C_labelButton;
    pageName = juce::String();
    label = juce::String();
    imageName = juce::String();
    systemImage = true;
    imageChanged = false;
    ZFieldLevel::ZobjectInitialize();
    zfinishInitialize(80, 40, C_pasteMaskPanels);
}

bool ZDrawingPageButtonComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    if (const juce::String* data = ZXMLAttributes::Zfind(*element, "IMAGE_DATA"))
        if (ZMemoryBlockText::Zdecode(*data, imageData, (size_t) ZDrawingImageComponent::C_maxImageBytes) ==
            ZMemoryBlockText::ZResult::CountRefused)
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZDrawingPageButtonComponent::ZloadXMLAttribute: image data refused for " + imageName);
    return true;
}

bool ZDrawingPageButtonComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZDrawingComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) ||
        !ZsaveFields(*this, stream, C_fields.Zrows(0, 4)))
        return false;
    if (!ZDrawingImageComponent::ZisBuiltInImage(imageName) && imageData.getSize() > 0 &&
        !ZMemoryBlockText::ZwriteAttribute(stream, "IMAGE_DATA", imageData))
        return false;
    return ZsaveFields(*this, stream, C_fields.Zrows(4, 1));
}

bool ZDrawingPageButtonComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    const bool loaded = ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    const bool readOnly = ZisSheetReadOnly(*this, ZSheet::Arranging, editing, dragAndDrop);
    list.ZaddPropertyData((ZorvanPropertyID) C_propButtonType, readOnly, juce::var((int) buttonType));
    if (buttonType == C_labelButton)
        list.ZaddPropertyData((ZorvanPropertyID) C_propLabel, readOnly, juce::var(label));
    else if (buttonType == C_imageButton)
        list.ZaddPropertyData((ZorvanPropertyID) C_propImageName, readOnly, juce::var(imageName));
    return loaded;
}

bool ZDrawingPageButtonComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    if (ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return true;
    switch ((int) id)
    {
    case C_propLabel:
        label = value.toString();
        break;
    case C_propImageName:
        // Unlike the image item's, an empty name keeps the data.
        imageName = value.toString();
        imageChanged = true;
        break;
    case C_propButtonType:
        if ((int) value == buttonType)
            return false;
        buttonType = (int) value;
        break;
    default:
        return false;
    }
    ZpropagateParentModifiedState(true);
    return true;
}

bool ZDrawingPageButtonComponent::ZloadImageDataFromFile(const juce::String& fileName, juce::String& errorText)
{
    return ZDrawingImageComponent::ZloadImageFile(fileName, imageData, errorText);
}

// ---------------------------------------------------------------- logout buttons

ZDrawingPageLogoutButtonComponent::ZDrawingPageLogoutButtonComponent() = default;

bool ZDrawingPageLogoutButtonComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    const bool loaded = ZDrawingPageButtonComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    list.ZremovePropertyData((ZorvanPropertyID) C_propPageName);
    return loaded;
}

ZDrawingPanelLogoutButtonComponent::ZDrawingPanelLogoutButtonComponent() = default;

bool ZDrawingPanelLogoutButtonComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing,
                                                                 bool dragAndDrop)
{
    const bool loaded = ZDrawingPageButtonComponent::ZloadPropertyAttributes(list, editing, dragAndDrop);
    list.ZremovePropertyData((ZorvanPropertyID) C_propPageName);
    return loaded;
}
