#pragma once
// Push, toggle and momentary buttons of a control panel page, plain, in colour, round, as
// pictures or in a custom style: the button type, the texts and colour of the two states, two
// pictures (name, bytes, location flag), the reverse flag and the hold and repeat times of the
// momentary types. The widget turns presses into values; the model sends nothing by itself.
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZFieldLevel.h"

class ZControlButtonComponent : public ZFieldLevel<ZControlButtonComponent, ZControlBaseComponent>
{
public:
    ZControlButtonComponent();
    ~ZControlButtonComponent() override;

    // Read by the level; written by hand in the element's order. A clone takes every row but
    // DEF_NAME.
    static const ZFieldList<ZControlButtonComponent> C_fields;

    void ZobjectInitialize() override;
    // The fields, both picture blocks (a block whose count is refused leaves the data as it was),
    // NAME for older elements without texts, and the type from DEF_NAME when BUTTON_TYPE is 0.
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // The hand-written edits set rows alone, but for a picture's name (the widget then loads
    // other bytes), which is copied.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

    // The button's object-list entry and page fragment (ZControlButtonComponentWeb.cpp).
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& controlHash, int& pageNumber,
                           int& entryCounter) override;

    // Reads a picture file into the off-state (on-state) bytes; false with the reason in
    // errorMessage and the bytes unchanged.
    bool ZloadButtonImageDataFromFile(const juce::String& path, juce::String& errorMessage);
    bool ZloadButtonOnImageDataFromFile(const juce::String& path, juce::String& errorMessage);

    static bool ZisActionType(int type) { return type == 1 || type == 2 || type == 3 || type == 7 || type == 9; }
    static bool ZisToggleType(int type) { return type == 4 || type == 5 || type == 6 || type == 8 || type == 10; }
    static bool ZisMomentaryType(int type) { return type >= 11 && type <= 13; }
    // Picture types (7, 8, 12) and the two-picture ones (8, 12).
    bool ZhasImage() const { return buttonType == 7 || buttonType == 8 || buttonType == 12; }
    bool ZhasOnImage() const { return buttonType == 8 || buttonType == 12; }

    juce::int32 buttonType = 1;                  // BUTTON_TYPE
    juce::String buttonOffText;                  // BUTTON_TEXT
    juce::String buttonOnText;                   // BUTTON_ON_TEXT
    juce::String buttonImageName;                // BUTTON_IMG_NAME
    juce::String buttonOnImageName;              // BUTTON_ON_IMG_NAME
    juce::String buttonOffColor;                 // BUTTON_OFF_COLOR
    juce::MemoryBlock buttonImageData;           // BUTTON_IMG_DATA
    juce::MemoryBlock buttonOnImageData;         // BUTTON_ON_IMG_DATA
    bool buttonImgLocation = true;               // IMG_SYS
    bool buttonOnImgLocation = true;             // ON_IMG_SYS
    bool imageNameChanged = false;               // not saved: the widget fetches the bytes again
    bool onImageNameChanged = false;             // the same for the on-state picture
    bool buttonReverse = false;                  // REVERSE
    juce::int32 buttonMomentaryMinHoldTime = 50; // BUTTON_MIN_HOLD_TIME
    juce::int32 buttonMomentaryRepeatTime = 0;   // BUTTON_REPEAT_TIME
    juce::String varconsoleButtonType;           // DEF_NAME of older files and templates

    static constexpr int C_minimumHoldTime = 50;

    enum : int32_t
    {
        C_propInvert = 32,
        C_propOnLabel = 78,
        C_propOffLabel = 79,
        C_propOnImageName = 80,
        C_propOffImageName = 81,
        C_propOffColor = 82,
        C_propButtonType = 88,
        C_propHoldTime = 176,
        C_propRepeatTime = 177
    };

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlButtonComponent)
};
