#pragma once
// The system view's own canvas objects: the block of a system module (loudspeaker, amplifier,
// source, switch...), the pins of system modules and devices (one kind a point kind, told apart
// by outline, colours and icon) and the cables drawn between them with their labels.
#include "gui/canvas/ZGUIModuleConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/foundation/ZMouseMoveEventFilter.h"

#include <memory>

class ZGUISystemComponent : public ZGUIModuleConnectivityComponent
{
public:
    explicit ZGUISystemComponent(ZComponent* model);
    ~ZGUISystemComponent() override;

    void ZobjectInitialize() override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;

    // The built-in picture of that resource name, decoded once; invalid for an empty name or
    // one that names no resource.
    static juce::Image ZloadModulePicture(const juce::String& resourceName);
};

// A system pin, 15 x 10: its look comes from its style (outline kind, colours and icon).
class ZGUISystemIO : public ZGUIIO
{
public:
    struct Style
    {
        enum Outline
        {
            plain,   // white rounded rectangle, red while selected
            audio,   // the signal outlines by behaviour
            logic,
            control,
            icon     // rounded rectangle in the colours, the icon over it
        };
        Outline outline = plain;
        juce::Colour unconnected, connected;
        const juce::Image* iconImage = nullptr; // a shared icon, read when painting
    };

    explicit ZGUISystemIO(ZComponent* model, const Style& pinStyle = C_plainStyle);
    // The pin's fill; icon pins draw themselves (fill and icon), so they give none here.
    bool ZgetPinShape(juce::Path& shape, juce::Colour& colour) const override;
    bool ZgetPinIcon(juce::Image& icon, juce::Point<int>& at) const override;
    void paint(juce::Graphics& g) override;

    // The fill colour by state: drop highlight, then selection, then the connected state.
    static juce::Colour ZstateColour(const Style& style, bool dropHighlight, bool selected, bool connected);
    // The outline of a signal style for a behaviour (0 in, 1 out, 2 in/out); null for others.
    static const juce::Path* ZsignalOutline(Style::Outline outline, int behaviour);

    static const Style C_plainStyle;

private:
    // The fill of an icon pin: the rounded rectangle in its state colour, false without a point.
    bool zinterfaceFill(juce::Path& shape, juce::Colour& colour) const;

    const Style& look;
};

// One class a point kind, as the object factory names them.
#define Z_SYSTEM_PIN(Name)                                                                                             \
    class Name : public ZGUISystemIO                                                                                   \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Name(ZComponent* model) : ZGUISystemIO(model, C_style) {}                                             \
        static const Style C_style;                                                                                    \
    };
Z_SYSTEM_PIN(ZGUISystemAudioIO)
Z_SYSTEM_PIN(ZGUISystemLogicIO)
Z_SYSTEM_PIN(ZGUISystemControlIO)
Z_SYSTEM_PIN(ZGUISystemNetworkAudioIO)
Z_SYSTEM_PIN(ZGUISystemNetworkLogicIO)
Z_SYSTEM_PIN(ZGUISystemNetworkControlIO)
Z_SYSTEM_PIN(ZGUISystemRS232IO)
Z_SYSTEM_PIN(ZGUISystemRS485IO)
Z_SYSTEM_PIN(ZGUISystemPotIO)
Z_SYSTEM_PIN(ZGUISystemEthernetIO)
Z_SYSTEM_PIN(ZGUISystemUSBIO)
#undef Z_SYSTEM_PIN

class ZCableLabelPane;

// A cable of the system view, in its cable colour (orange and thick while wholly selected, red
// and thick in a loop), labelled with its type and ID beside its start on the editor's canvas.
// The labels of one canvas are drawn together by one pane of that canvas.
class ZGUISystemLink : public ZGUILink
{
public:
    explicit ZGUISystemLink(ZComponent* model);
    ~ZGUISystemLink() override;

    void ZinstantiateGUIChildObject() override;
    void ZsetSelectState(bool selected) override;
    void ZobtainDataFromModel() override;
    void ZshowLinkLoop(bool loop) override;
    void ZupdatePathPosition() override;

    const juce::String& ZgetCableLabelText() const { return cableLabelText; }
    // Whether the label shows on the editor's canvas, and its place there.
    bool ZhasCableLabel() const { return labelPane != nullptr; }
    juce::Rectangle<int> ZgetCableLabelBounds() const { return labelBounds; }

    // "Cat6 ID:12", "Cat6", "ID:12" or "" from the cable's type and ID.
    static juce::String ZcableLabelText(const juce::String& type, const juce::String& id);
    // 5 pixels a UTF-8 byte of the text, and 8.
    static int ZcableLabelWidth(const juce::String& text);
    // The label's place: right of the start, unless the first bend lies at or left of it; never
    // left of the canvas; 9 pixels high.
    static juce::Rectangle<int> ZcableLabelBounds(int startX, int startY, bool hasBend, int firstBendX, int width);
    // The colour of a colour name: the default for "", transparent black for an unknown name.
    static juce::Colour ZcableColourFromName(const juce::String& name, juce::Colour defaultColour);

    static constexpr int C_labelHeight = 9;

protected:
    ZGUISystemLink(ZComponent* model, juce::Colour defaultColour);
    void zapplyStroke() override;

    juce::Colour cableColour;
    juce::Colour defaultCableColour;
    juce::String cableLabelText;

private:
    friend class ZCableLabelPane;
    void zupdateCableLabel();
    void zremoveCableLabel();

    // The canvas's label pane while the label shows; the label's place and its shown text.
    std::shared_ptr<ZCableLabelPane> labelPane;
    juce::Rectangle<int> labelBounds;
    juce::String shownLabelText;
};

class ZGUISystemNetworkLink : public ZGUISystemLink
{
public:
    explicit ZGUISystemNetworkLink(ZComponent* model);
};
