#pragma once
// A component that occupies a rectangle in an editor: position, size, three colour names,
// font size and the mask of container kinds it may be pasted into.
#include "objects/ZComponent.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZWebControlMap.h"

#include <array>

// A position or size value of a sizable component, used as an int. A change of the value
// while the component is a container's child is counted (ZSizableComponent::
// C_childGeometryChanges): a container compares the count to tell whether the extent it
// fitted its size to still holds.
class ZBaseContainer;

class ZGeometryValue
{
public:
    ZGeometryValue() = default;
    ZGeometryValue(const ZGeometryValue&) = delete;

    operator int() const { return value; }
    ZGeometryValue& operator=(int newValue);
    ZGeometryValue& operator=(const ZGeometryValue& other) { return *this = other.value; }
    ZGeometryValue& operator+=(int delta) { return *this = value + delta; }
    ZGeometryValue& operator-=(int delta) { return *this = value - delta; }

private:
    friend class ZSizableComponent;
    // First: a save's field table writes the value from the member's start (ZGeometryCodec).
    int value = 0;
    bool counted = false; // the owner is a container's child (ZSizableComponent::ZsetContainerChild)
};

class ZSizableComponent : public ZFieldLevel<ZSizableComponent, ZComponent>
{
public:
    ZSizableComponent();
    ~ZSizableComponent() override;

    // Geometry, colours and font size, on the property sheet too; a clone takes the paste mask.
    static const ZFieldList<ZSizableComponent> C_fields;

    // The container this component also is; null for a plain component. Found by a cast, so a
    // class that is both never loses its children; the common ones answer themselves (faster).
    virtual ZBaseContainer* ZgetContainerSide();

    void ZobjectInitialize() override;
    bool ZloadXML(juce::XmlElement* element) override;
    // The fields, then a container's own extent.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                   unsigned int& handle) override;
    bool ZprintDXFAttribute(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* size,
                            unsigned int& handle, unsigned int colour) override;
    void ZtriggerSizableComponentDataModelUpdatedCallback() override;
    ZComponent* ZgetContainerComponent() override;
    // A child of a container is restored by undo; anything else is not recorded.
    ZComponent* ZgetUndoSubject() override { return isContainerChild ? this : nullptr; }
    // Moves and sizes the component, recording the state before in its design's undo buffer.
    void ZsetGeometry(int newX, int newY, int newWidth, int newHeight);

    // Web-panel object entry: writes the geometry and colours into the script stream.
    virtual bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                                   ZWebControlMap& bindings, int& first, int& second);
    virtual bool ZgenerateWebConfigFiles(juce::OutputStream* configStream, ZWebControlMap& bindings);

    void ZgetComponentColourName(juce::String& fill, juce::String& border, juce::String& text);

    // Whether the editor offers the geometry, colour, font and name properties for editing.
    bool ZisPropertyReadOnly(bool editing, bool dragAndDrop) const;

    // 24-bit RGB of a colour name of the colour table (any case); false when unknown.
    static bool ZlookUpColour(const juce::String& name, unsigned int& rgb);
    // The colour for DXF drawing: the table's RGB, or white for an unknown name.
    static unsigned int ZgetDXFColour(const juce::String& name);
    // The two escapers of the web files. A text made safe inside a double-quoted JavaScript
    // string in an HTML page:
    static juce::String ZconvertTextForJavaScript(const juce::String& text);
    // A text made safe as HTML text or inside a double-quoted attribute value (& < > " ').
    static juce::String ZconvertTextForHTML(const juce::String& text);
    // The component's page element ID ("Z_" and its component ID) as a terminated text.
    std::array<char, 16> zwebElementID() const;

    // Whether a container holds the component as its child; set by the container.
    bool ZisContainerChild() const { return isContainerChild; }
    void ZsetContainerChild(bool child)
    {
        isContainerChild = child;
        for (ZGeometryValue* value : {&x, &y, &width, &height})
            value->counted = child;
    }

    ZGeometryValue x;
    ZGeometryValue y;
    ZGeometryValue width;
    ZGeometryValue height;
    juce::String fillColour;
    juce::String textColour;
    juce::String borderColour;
    int fontSize = 0;
    unsigned int pasteMask = 0;

    // Changes of the geometry of container children so far.
    static juce::uint64 C_childGeometryChanges;

protected:
    // The sizable part of initialisation (without the component part).
    void zinitializeSizable();
    // The block drawn for the component at P (drawing orientation): a container is a light
    // grey block, anything else a grey block, each with its border. DSP modules, physical
    // I/O cards and drawing items override it with their own drawing.
    virtual bool zprintDXFBlock(juce::OutputStream* stream, juce::Point<int> position, unsigned int& handle);
    // The outline in the border colour.
    void zprintDXFBorder(juce::OutputStream* stream, juce::Point<int> position, unsigned int& handle);

    // Kinds of physical I/O card, for the card drawing of schematics.
    enum ZDXFCardKind
    {
        Z_DXF_CARD_AUDIO_USB,
        Z_DXF_CARD_AUDIO_AES,
        Z_DXF_CARD_AUDIO_OTHER,
        Z_DXF_CARD_LOGIC_OR_CONTROL,
        Z_DXF_CARD_RELAY_OUTPUT,
        Z_DXF_CARD_SERIAL,
        Z_DXF_CARD_NETWORK,
        Z_DXF_CARD_OTHER_COMPILABLE,
        Z_DXF_CARD_OTHER
    };
    // Fill colour of a physical I/O card by slot, kind and direction (exact writer values).
    static unsigned int ZgetDXFCardColour(int slot, ZDXFCardKind kind, bool inputCard);
    // "Dante", "Action Trigger", "Netowrk Logic", "Netowrk Voltage" for the virtual slots 31 to 34,
    // else "S" and the slot number.
    static juce::String ZgetDXFCardSlotLabel(int slot);
    // A physical I/O card: its fill, the border and the slot label (moved right for
    // processing modules that are not signal sources).
    bool zprintDXFCardBlock(juce::OutputStream* stream, juce::Point<int> position, unsigned int& handle,
                            unsigned int fill, int slot, bool labelShifted);

private:
    bool isContainerChild = false;

    JUCE_DECLARE_NON_COPYABLE(ZSizableComponent)
};
