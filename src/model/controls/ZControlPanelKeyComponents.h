#pragma once
// The elements of small wall panels and wall controllers: the keys and knobs of mini and CAN
// panels and the keys and sliders of a wall controller. Each is bound to a target like any
// control; these classes add the position's address, its label and how a key acts. The panel
// compile reads the addressing (controller ID, invert) and the pictures.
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
    // The control base's sheet with "Label Text" and without "Show Value Unit".
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;

    juce::uint8 invert = 0;       // REVERSE (mini buttons only)
    juce::uint8 controllerID = 0; // CONTROLLER_ID
    juce::String miniLabel;       // MINI_LABEL

    enum : int32_t
    {
        C_propLabelText = 33
    };

protected:
    // "Label Text" takes any text, the empty one too.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlMiniControlComponent)
};

// A mini-panel key: toggles its target, or sends the fixed value targetValue as an action key.
class ZControlMiniButtonComponent : public ZFieldLevel<ZControlMiniButtonComponent, ZControlMiniControlComponent>
{
public:
    ZControlMiniButtonComponent();
    ~ZControlMiniButtonComponent() override;

    // REVERSE and AS_ACTION, read by the level and written by hand; a clone copies AS_ACTION
    // into a mini button only.
    static const ZFieldList<ZControlMiniButtonComponent> C_fields;

    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    // REVERSE when set, then AS_ACTION="TRUE" when set, each after one more blank.
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    // Adds "Invert", the action mode and (as an action key) the action value; never the UI range.
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // "Invert" and the action mode set rows alone (the mode the target value too).
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

    bool asAction = false; // AS_ACTION

    enum : int32_t
    {
        C_propActionMode = 28,
        C_propInvert = 32
    };
    // Labels of the action-mode entry's two choices.
    static constexpr int C_actionLabel = 780;
    static constexpr int C_toggleLabel = 781;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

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

// A key or knob of a CAN bus panel, addressed by its control ID (stored, not on the sheet).
class ZControlCANControlComponent : public ZFieldLevel<ZControlCANControlComponent, ZControlBaseComponent>
{
public:
    ZControlCANControlComponent();
    ~ZControlCANControlComponent() override;

    // CONTROL_ID when set.
    static const ZFieldList<ZControlCANControlComponent> C_fields;

    // The control base's sheet without "Show Value Unit".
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
    // The fields and IMAGE_DATA (a block whose count is refused leaves the data as it was);
    // an action key sends every press.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    // The entries of the action type; "Use Bitmap" is its row's, the label entries the widget's.
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;

    // A generic-protocol position names its values by its option texts.
    const juce::StringArray& ZgetParameterStringList() override;
    juce::String ZgetDSPDisplayStringFromDSPValue(int deviceValue) override;
    juce::String ZgetDSPDisplayStirngFromDisplayRawValue(int raw) override;

    // The option texts from a text cut at commas outside '' quotes; the project is not marked.
    void ZsetGenericControlOptionStringList(const juce::String& text);
    // The label picture's file name; marks the project modified.
    void ZsetLabelImageFileName(const juce::String& name);
    // The bitmap label's text and the bitmap drawn of it; recorded for undo, marks the project modified.
    void ZsetBitmapLabel(const juce::String& text, juce::MemoryBlock bitmap);
    // The label picture's file name and the bitmap made of it (an empty name and bitmap clear
    // it); recorded for undo, marks the project modified.
    void ZsetLabelImage(const juce::String& name, juce::MemoryBlock bitmap);
    // The option-text rule: every comma outside a pair of ' quotes cuts; pieces are kept as they
    // are (quotes and blanks too), empty ones included; an empty text gives no options.
    static juce::StringArray ZsplitOptionText(const juce::String& text);

    juce::uint8 controllerID = 0;    // CONTROLLER_ID
    juce::String labelText;          // ZWALL_LABEL
    juce::uint8 invert = 0;          // REVERSE: 1 inverted, any other value not
    juce::int32 actionType = 0;      // ACTION_TYPE: 0 none, 1 toggle, 2 action, 3 slider, 4 list, 5 momentary
    juce::String onText;             // TOGGLE_ON_TEXT
    juce::String offText;            // TOGGLE_OFF_TEXT
    juce::StringArray optionStrings; // OPT_STR
    bool advanceOnly = false;        // ADVANCE
    bool labelImage = false;         // LABEL_IMAGE
    juce::String imageName;          // IMAGE
    juce::MemoryBlock imageData;     // IMAGE_DATA, opaque bytes the widget prepared
    juce::int32 sliderTimeout = 0;   // SLIDER_TIMEOUT: hours, 0 default, -1 never

    enum : int32_t
    {
        C_typeNone = 0,
        C_typeToggle = 1,
        C_typeAction = 2,
        C_typeSlider = 3,
        C_typeSelectionList = 4,
        C_typeMomentary = 5
    };
    enum : int32_t
    {
        C_propInvert = 32,
        C_propLabelText = 33,
        C_propOnLabel = 78,
        C_propOffLabel = 79,
        C_propWallControlType = 178,
        C_propTimeout = 179,
        C_propAdvanceOnly = 183,
        C_propUseBitmap = 205
    };
    static constexpr int C_maxLabelLength = 10;
    static constexpr int C_maxSelectionItems = 64;
    // The sheet's "Default" timeout, stored as 0.
    static constexpr int C_defaultTimeoutChoice = 99;

protected:
    // Refuses a label that is empty or too long and a selection list with too many values (each
    // with a warning), "None" and an unchanged type.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlZWallControlComponent)
};

// Registers the classes above with the object factory.
bool ZregisterPanelKeyObjects();
