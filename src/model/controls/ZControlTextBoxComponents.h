#pragma once
// Elements that show and take their parameter's value as text: the text box, the control-logic
// text box (value type, byte view, length limit) and the control-logic text editor.
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZFieldLevel.h"

class ZControlTextBoxComponent : public ZFieldLevel<ZControlTextBoxComponent, ZControlBaseComponent>
{
public:
    ZControlTextBoxComponent();
    ~ZControlTextBoxComponent() override;

    // No fields of its own: a clone is the base's, and a target of another class is logged.
    static const ZFieldList<ZControlTextBoxComponent> C_fields;

    // The base's set-up, then offline and 100 by 30.
    void ZobjectInitialize() override;
    // Web panel: its object-list entry around the control base's keys, and its page fragment.
    bool ZgenerateWebFiles(juce::OutputStream* pageStream, juce::OutputStream* scriptStream,
                           ZWebControlMap& bindings, int& first, int& second) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlTextBoxComponent)
};

class ZControlCTLTextBoxComponent : public ZFieldLevel<ZControlCTLTextBoxComponent, ZControlBaseComponent>
{
public:
    ZControlCTLTextBoxComponent();
    ~ZControlCTLTextBoxComponent() override;

    // TEXT_VT unless 0, HEX_CONV unless 0, MAX_ASCII unless -1.
    static const ZFieldList<ZControlCTLTextBoxComponent> C_fields;

    // Defaults, the base's set-up, then offline and 100 by 30.
    void ZobjectInitialize() override;

    juce::int32 textValueType = 0; // TEXT_VT: 0 text, 1 integer, 2 number, 3 percentage, 4 bytes, 5 IPv4
    juce::int32 hexConversion = 0; // HEX_CONV: 0 bytes in hex only, 3 as characters only, else a toggle
    juce::int32 maxAscii = -1;     // MAX_ASCII: longest typed text in characters; 0 or below: no limit

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlCTLTextBoxComponent)
};

class ZControlCTLTextEditorComponent : public ZFieldLevel<ZControlCTLTextEditorComponent, ZControlBaseComponent>
{
public:
    ZControlCTLTextEditorComponent();
    ~ZControlCTLTextEditorComponent() override;

    // LOAD_FILE when set; a missing one reads as not set.
    static const ZFieldList<ZControlCTLTextEditorComponent> C_fields;

    // The file-load button on, then the base's set-up.
    void ZobjectInitialize() override;

    bool supportLoadFromFile = true; // LOAD_FILE

private:
    JUCE_DECLARE_NON_COPYABLE(ZControlCTLTextEditorComponent)
};

// Registers the classes above with the object factory.
bool ZregisterTextBoxObjects();
