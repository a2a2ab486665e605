#pragma once
// The system view's own canvas objects: the block of a system module (loudspeaker, amplifier,
// source, switch...), the pins of system modules and devices (one kind a point kind, told apart
// by outline and colours only) and the cables drawn between them.
#include "gui/canvas/ZGUIModuleConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"

class ZGUISystemComponent : public ZGUIModuleConnectivityComponent
{
public:
    explicit ZGUISystemComponent(ZComponent* model);
    ~ZGUISystemComponent() override;

    void ZobjectInitialize() override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
};

// A system pin, 15 x 10: its look comes from its style (outline kind and colours).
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
            icon     // rounded rectangle in the colours (the icon is not drawn)
        };
        Outline outline = plain;
        juce::Colour unconnected, connected;
    };

    explicit ZGUISystemIO(ZComponent* model, const Style& pinStyle = C_plainStyle);
    bool ZgetPinShape(juce::Path& shape, juce::Colour& colour) const override;

    static const Style C_plainStyle;

private:
    const Style& style;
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

// A cable of the system view, in its cable colour (orange and thick while wholly selected).
class ZGUISystemLink : public ZGUILink
{
public:
    explicit ZGUISystemLink(ZComponent* model, juce::Colour defaultColour = juce::Colour(0xFF2020A0));
    void ZshowLinkLoop(bool loop) override;

    juce::Colour cableColour;

protected:
    void zapplyStroke() override;
};

class ZGUISystemNetworkLink : public ZGUISystemLink
{
public:
    explicit ZGUISystemNetworkLink(ZComponent* model);
};
