#pragma once
// The elements of small wall panels and wall controllers: what their panel templates and
// project files hold is read, kept and written back, and the panel compile reads the
// addressing (controller ID, invert) and the pictures. Their property
// sheets are the control base's for now.
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZFieldLevel.h"

// A key or knob of a mini panel, addressed by its controller ID.
class ZControlMiniControlComponent : public ZFieldLevel<ZControlMiniControlComponent, ZControlBaseComponent>
{
public:
    ZControlMiniControlComponent();
    ~ZControlMiniControlComponent() override;

    // CONTROLLER_ID and MINI_LABEL, each when set; a clone takes REVERSE's value too.
    static const ZFieldList<ZControlMiniControlComponent> C_fields;

    void ZobjectInitialize() override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;

    juce::uint8 invert = 0;       // REVERSE (mini buttons only)
    juce::uint8 controllerID = 0; // CONTROLLER_ID
    juce::String miniLabel;       // MINI_LABEL

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlMiniControlComponent)
};

class ZControlMiniButtonComponent : public ZFieldLevel<ZControlMiniButtonComponent, ZControlMiniControlComponent>
{
public:
    ZControlMiniButtonComponent();
    ~ZControlMiniButtonComponent() override;

    // REVERSE and AS_ACTION, each when set.
    static const ZFieldList<ZControlMiniButtonComponent> C_fields;

    bool asAction = false; // AS_ACTION

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlMiniButtonComponent)
};

class ZControlMiniDialComponent : public ZControlMiniControlComponent
{
public:
    ZControlMiniDialComponent();
    ~ZControlMiniDialComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlMiniDialComponent)
};

// A key or knob of a CAN bus panel, addressed by its control ID.
class ZControlCANControlComponent : public ZFieldLevel<ZControlCANControlComponent, ZControlBaseComponent>
{
public:
    ZControlCANControlComponent();
    ~ZControlCANControlComponent() override;

    // CONTROL_ID when set.
    static const ZFieldList<ZControlCANControlComponent> C_fields;

    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;

    juce::uint8 controlID = 0; // CONTROL_ID

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlCANControlComponent)
};

class ZControlCANButtonComponent : public ZControlCANControlComponent
{
public:
    ZControlCANButtonComponent();
    ~ZControlCANButtonComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlCANButtonComponent)
};

class ZControlCANDialComponent : public ZControlCANControlComponent
{
public:
    ZControlCANDialComponent();
    ~ZControlCANDialComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlCANDialComponent)
};

// An operating position (key or slider) of a wall controller.
class ZControlZWallControlComponent : public ZFieldLevel<ZControlZWallControlComponent, ZControlBaseComponent>
{
public:
    ZControlZWallControlComponent();
    ~ZControlZWallControlComponent() override;

    static const ZFieldList<ZControlZWallControlComponent> C_fields;

    void ZobjectInitialize() override;
    // The fields and IMAGE_DATA (a block whose count is refused leaves the data as it was).
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;

    juce::uint8 controllerID = 0;  // CONTROLLER_ID
    juce::String labelText;        // ZWALL_LABEL
    juce::uint8 invert = 0;        // REVERSE
    juce::int32 actionType = 0;    // ACTION_TYPE
    juce::String onText;           // TOGGLE_ON_TEXT
    juce::String offText;          // TOGGLE_OFF_TEXT
    juce::String optionText;       // OPT_STR, as written
    bool advanceOnly = false;      // ADVANCE
    bool labelImage = false;       // LABEL_IMAGE
    juce::String imageName;        // IMAGE
    juce::MemoryBlock imageData;   // IMAGE_DATA
    juce::int32 sliderTimeout = 0; // SLIDER_TIMEOUT

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlZWallControlComponent)
};

// Registers the classes above with the object factory.
bool ZregisterPanelKeyObjects();
