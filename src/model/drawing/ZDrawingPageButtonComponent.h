#pragma once
// A button on a panel page that shows another page: a label button or a picture button. Its
// saved attributes are read, kept and written back, and the panel compile hands its picture
// to the device; its property sheet is the drawing item's for now.
#include "model/drawing/ZDrawingComponent.h"

class ZDrawingPageButtonComponent : public ZFieldLevel<ZDrawingPageButtonComponent, ZDrawingComponent>
{
public:
    ZDrawingPageButtonComponent();
    ~ZDrawingPageButtonComponent() override;

    // BUTTON_TYPE, PAGE_NAME, NAME, IMAGE, SYS; a clone takes the page name, label and image
    // name only.
    static const ZFieldList<ZDrawingPageButtonComponent> C_fields;

    void ZobjectInitialize() override;
    // The fields and IMAGE_DATA (a block whose count is refused leaves the data as it was).
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    // IMAGE_DATA between IMAGE and SYS, unless the name is a built-in picture or there is no data.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;

    juce::int32 buttonType = 1;  // BUTTON_TYPE: 1 label, 2 picture
    juce::String pageName;       // PAGE_NAME
    juce::String label;          // NAME
    juce::MemoryBlock imageData; // IMAGE_DATA
    juce::String imageName;      // IMAGE
    bool systemImage = true;     // SYS
    bool imageChanged = false;   // not saved

private:
    JUCE_DECLARE_NON_COPYABLE(ZDrawingPageButtonComponent)
};
