/*
 * Implements the page button, which shows either a label or a picture, and the two logout buttons
 * derived from it. The button type decides which properties the sheet offers. Image bytes follow
 * the same rules as in the picture item, whose static methods read the file and recognise built-in
 * names. The logout buttons add no behaviour here: they inherit everything and hide one property.
 */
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

using Button = ZDrawingPageButtonComponent;

// IMAGE_DATA is written by hand between IMAGE and SYS. BUTTON_TYPE is written also when 0, which
// a missing attribute would read back as 1. The label shows for a label button, the image name
// for a picture button; an edit of the image name marks the image changed (unlike the image
// item's, an empty name keeps the data).
const ZField<Button> c_fields[] = {
    Zfield<&Button::buttonType>("BUTTON_TYPE", ZWhen::Always, 1)
        .Zsheet(C_propButtonType, ZSheet::Arranging)
        .ZrefusingUnchanged(),
    Zfield<&Button::pageName>("PAGE_NAME", ZWhen::Set).Zsheet(C_propPageName, ZSheet::Arranging),
    Zfield<&Button::label>("NAME", ZWhen::Set)
        .Zsheet(C_propLabel, ZSheet::Arranging)
        .ZonlyWhen([](const Button& b) { return b.buttonType == Button::C_labelButton; }),
    Zfield<&Button::imageName>("IMAGE", ZWhen::Set)
        .Zsheet(C_propImageName, ZSheet::Arranging)
        .ZonlyWhen([](const Button& b) { return b.buttonType == Button::C_imageButton; })
        .ZthenOnRows(
            [](Button& b)
            {
                // Set on any edit of the name, even to an empty one, where the picture item would
                // clear its mark.
                b.imageChanged = true;
                return true;
            }),
    Zfield<&Button::systemImage>("SYS", ZWhen::Set),
    Zcopied<&Button::imageData>(),
    Zcopied<&Button::imageChanged>(),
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
    // Comes last because the initial size and the paste mask are to be set after the base
    // initialisation.
    zfinishInitialize(80, 40, C_pasteMaskPanels);
}

bool ZDrawingPageButtonComponent::ZloadXMLAttribute(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (!ZFieldLevel::ZloadXMLAttribute(element))
        return false;
    // The name is already loaded at this point and can go into the log. A refused count does not
    // fail the load, so the button still arrives with its other fields.
    if (const juce::String* data = ZXMLAttributes::Zfind(*element, "IMAGE_DATA"))
        if (ZMemoryBlockText::Zdecode(*data, imageData, (size_t) ZDrawingImageComponent::C_maxImageBytes) ==
            ZMemoryBlockText::ZResult::CountRefused)
            ZLogger::Zlog(ZLOG_ERROR,
                          "ZDrawingPageButtonComponent::ZloadXMLAttribute: image data refused for " + imageName);
    return true;
}

bool ZDrawingPageButtonComponent::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    // Rows 0 to 3 are BUTTON_TYPE, PAGE_NAME, NAME and IMAGE, and row 4 is SYS; the two copied
    // rows after them are in neither call. C_fields means the page button's own list here even
    // when the object is a logout button, so the numbers hold for all three classes.
    if (!ZDrawingComponent::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) ||
        !ZsaveFields(*this, stream, C_fields.Zrows(0, 4)))
        return false;
    // The button type is not tested: a label button that still holds picture bytes saves them too,
    // and they are there again if it is switched back to a picture.
    if (!ZDrawingImageComponent::ZisBuiltInImage(imageName) && imageData.getSize() > 0 &&
        !ZMemoryBlockText::ZwriteAttribute(stream, "IMAGE_DATA", imageData))
        return false;
    return ZsaveFields(*this, stream, C_fields.Zrows(4, 1));
}

// Goes through the picture item's reader, so the same 2 MiB limit and decoding check apply. The
// changed mark is not touched.
bool ZDrawingPageButtonComponent::ZloadImageDataFromFile(const juce::String& fileName, juce::String& errorText)
{
    return ZDrawingImageComponent::ZloadImageFile(fileName, imageData, errorText);
}

// ---------------------------------------------------------------- logout buttons

namespace
{
// The row takes property 21 off the sheet and nothing more. The pageName member is still
// inherited, and the page button's rows go on saving it.
const ZField<ZDrawingPageLogoutButtonComponent> c_pageLogoutFields[] = {
    Zhidden<ZDrawingPageLogoutButtonComponent>(C_propPageName),
};
const ZField<ZDrawingPanelLogoutButtonComponent> c_panelLogoutFields[] = {
    Zhidden<ZDrawingPanelLogoutButtonComponent>(C_propPageName),
};
} // namespace

// Each logout class has a list of its own, so hiding the page name here does not take it off the
// ordinary page button's sheet.
const ZFieldList<ZDrawingPageLogoutButtonComponent>
    ZDrawingPageLogoutButtonComponent::C_fields("ZDrawingPageLogoutButtonComponent", c_pageLogoutFields);
const ZFieldList<ZDrawingPanelLogoutButtonComponent>
    ZDrawingPanelLogoutButtonComponent::C_fields("ZDrawingPanelLogoutButtonComponent", c_panelLogoutFields);

ZDrawingPageLogoutButtonComponent::ZDrawingPageLogoutButtonComponent() = default;

ZDrawingPanelLogoutButtonComponent::ZDrawingPanelLogoutButtonComponent() = default;
