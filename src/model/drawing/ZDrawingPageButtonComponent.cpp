#include "model/drawing/ZDrawingPageButtonComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZMemoryBlockText.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "model/drawing/ZDrawingImageComponent.h"

namespace
{
// IMAGE_DATA is written by hand between IMAGE and SYS. BUTTON_TYPE is written also when 0, which
// a missing attribute would read back as 1.
const ZField<ZDrawingPageButtonComponent> c_fields[] = {
    Zfield<&ZDrawingPageButtonComponent::buttonType>("BUTTON_TYPE", ZWhen::Always, 1).ZnotCopied(),
    Zfield<&ZDrawingPageButtonComponent::pageName>("PAGE_NAME", ZWhen::Set),
    Zfield<&ZDrawingPageButtonComponent::label>("NAME", ZWhen::Set),
    Zfield<&ZDrawingPageButtonComponent::imageName>("IMAGE", ZWhen::Set),
    Zfield<&ZDrawingPageButtonComponent::systemImage>("SYS", ZWhen::Set).ZnotCopied(),
};
} // namespace

const ZFieldList<ZDrawingPageButtonComponent> ZDrawingPageButtonComponent::C_fields("ZDrawingPageButtonComponent",
                                                                                    c_fields);

ZDrawingPageButtonComponent::ZDrawingPageButtonComponent() = default;
ZDrawingPageButtonComponent::~ZDrawingPageButtonComponent() = default;

void ZDrawingPageButtonComponent::ZobjectInitialize()
{
    buttonType = 1;
    systemImage = true;
    imageChanged = false;
    ZFieldLevel::ZobjectInitialize();
    zfinishInitialize(100, 40, C_pasteMaskPanels);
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
        !ZXMLAttributes::Zwrite(stream, "IMAGE_DATA", ZMemoryBlockText::Zencode(imageData)))
        return false;
    return ZsaveFields(*this, stream, C_fields.Zrows(4, 1));
}

bool ZDrawingPageButtonComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZLogger::ZlogOnce(ZLOG_INFO, "ZDrawingPageButtonComponent: the page button's own property sheet entries are not "
                                 "built yet; the drawing item's entries are shown");
    return ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
}
