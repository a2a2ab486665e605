#pragma once
// A button on a panel page that shows another page: a label button or a picture button; and the
// two logout buttons, page buttons without a target page.
#include "model/drawing/ZDrawingComponent.h"

class ZDrawingPageButtonComponent : public ZFieldLevel<ZDrawingPageButtonComponent, ZDrawingComponent>
{
public:
    ZDrawingPageButtonComponent();
    ~ZDrawingPageButtonComponent() override;

    // BUTTON_TYPE, PAGE_NAME, NAME, IMAGE, SYS; a clone takes every field, the image data and its
    // changed mark too, so a paste or an undone change keeps the whole button. On the sheet: the
    // button type (85, a new type only), the page name (21), then the label (83) for a label
    // button or the image name (84, whose edit marks the image changed) for a picture button.
    static const ZFieldList<ZDrawingPageButtonComponent> C_fields;

    void ZobjectInitialize() override;
    // The fields and IMAGE_DATA (a block whose count is refused leaves the data as it was).
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // IMAGE_DATA between IMAGE and SYS, unless the name is a built-in picture or there is no data.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    // The web panel entry and the button's HTML fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& pageNumber,
                           int& entryCounter) override;

    // Loads an image file into the image data; false with the reason in errorText.
    bool ZloadImageDataFromFile(const juce::String& fileName, juce::String& errorText);

    static constexpr int C_labelButton = 1;
    static constexpr int C_imageButton = 2;

    juce::int32 buttonType = C_labelButton; // BUTTON_TYPE: 1 label, 2 picture
    juce::String pageName;                  // PAGE_NAME
    juce::String label;                     // NAME
    juce::MemoryBlock imageData;            // IMAGE_DATA
    juce::String imageName;                 // IMAGE
    bool systemImage = true;                // SYS
    bool imageChanged = false;              // not saved

private:
    JUCE_DECLARE_NON_COPYABLE(ZDrawingPageButtonComponent)
};

// Logs the user out of the page; no target page to edit.
class ZDrawingPageLogoutButtonComponent : public ZFieldLevel<ZDrawingPageLogoutButtonComponent, ZDrawingPageButtonComponent>
{
public:
    ZDrawingPageLogoutButtonComponent();
    // The page name (21) left off the sheet.
    static const ZFieldList<ZDrawingPageLogoutButtonComponent> C_fields;
};

// Logs the user out of the panel's access; no target page to edit.
class ZDrawingPanelLogoutButtonComponent : public ZFieldLevel<ZDrawingPanelLogoutButtonComponent, ZDrawingPageButtonComponent>
{
public:
    ZDrawingPanelLogoutButtonComponent();
    // The page name (21) left off the sheet.
    static const ZFieldList<ZDrawingPanelLogoutButtonComponent> C_fields;
};
