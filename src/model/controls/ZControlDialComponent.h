#pragma once
// Dials and sliders of every look (rotary, sliders, text and up/down dials, option boxes, radio
// buttons), told apart by the dial type, with the range-end texts, option texts and the
// control-logic remap: a linear re-scaling that shows and takes values in a range of the
// user's choice while the bound parameter keeps its own raw range.
#include "model/controls/ZControlBaseComponent.h"

class ZControlDialComponent : public ZControlBaseComponent
{
public:
    ZControlDialComponent();
    ~ZControlDialComponent() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override;
    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // An edit of the table's rows (and of the remap rows) is recorded from the rows.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

    const juce::String& ZgetDisplayString() override;
    juce::String ZgetDSPDisplayStringFromDSPValue(int deviceValue) override;
    int ZconvertDisplayDoubleToDSPRawValue(double value) override;
    int ZconvertDisplayDoubleToDisplayRawValue(double value) override;
    int ZconvertDisplayDoubleToDisplayRawValueWithoutMaxMinCheck(double value) override;
    double ZconvertDisplayRawValueToDisplayDouble(int raw) override;

    // The dial's object-list entry and page fragment (ZControlDialComponentWeb.cpp).
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& controlHash, int& pageNumber,
                           int& entryCounter) override;

    // The remap settings as the value domain takes them.
    ZControlRemap ZgetRemap() const;
    // The remapped text of a device value (also kept in remapDisplayString).
    const juce::String& ZformRemapText(int deviceValue);
    // A number of the remap range as a device value (truncated, held to 32 bits).
    int ZremapToDevice(double value) const;
    // "%.<decimals>f" of the value; a negative count formats as 0 decimals.
    static juce::String ZformatFixed(double value, int decimals);

    int dialType = 2;
    juce::String maxLabel;
    juce::String minLabel;
    juce::String optionLabel;
    juce::String radioLabel;
    juce::String knobColorName;
    juce::String railColorName;
    bool noTextInput = false;
    juce::String varconsoleDialType; // DEF_NAME of panel templates and older files
    bool ctlRemap = false;
    double ctlRemapMax = 0.0;
    double ctlRemapMin = 0.0;
    int ctlRemapDecimals = 0;
    juce::String ctlRemapUnit;
    juce::String remapDisplayString;

    static constexpr int C_radioButtonType = 12;
    static constexpr int C_optionBoxType = 7;

    enum : int32_t
    {
        C_propDialType = 86,
        C_propMaxLabel = 90,
        C_propMinLabel = 91,
        C_propOptionLabel = 92,
        C_propKnobColor = 93,
        C_propRailColor = 94,
        C_propNoTextInput = 164,
        C_propRemapMax = 169,
        C_propRemapMin = 170,
        C_propRemapDecimals = 171,
        C_propRemapUnit = 172,
        C_propRadioLabel = 204
    };

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    // The radio button's options: texts and IDs (built for the edit check as for the sheet).
    void zbuildActionOptions(juce::StringArray& names, juce::Array<int>& ids, juce::Array<int>& values, int& low);

    JUCE_DECLARE_NON_COPYABLE(ZControlDialComponent)
};
