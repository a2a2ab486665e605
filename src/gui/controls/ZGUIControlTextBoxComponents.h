#pragma once
// The on-screen twins of the text elements: the text box (the value in a label, a double click
// edits it), the control-logic text box (an entry read by its value type, bytes and texts shown
// in hexadecimal or as characters with a toggle) and the control-logic script editor (every
// edit stored offline, sent with Submit online, loaded from and saved to ".lua" files).
#include "gui/controls/ZClickableLabel.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/controls/ZControlTextBoxComponents.h"

#include <juce_gui_extra/juce_gui_extra.h>

// What both text boxes share: the value in a clickable label that a double click edits while
// the widget operates, a Ctrl- or Command-click on the label acting on the widget's cover, the
// body colour, and the value shown anew at each value notice.
class ZGUIControlLabelBoxComponent : public ZGUIControlComponent,
                                     public juce::Label::Listener,
                                     public ZClickableLabelListener
{
public:
    explicit ZGUIControlLabelBoxComponent(ZComponent* model) : ZGUIControlComponent(model) {}
    ~ZGUIControlLabelBoxComponent() override;

    void paint(juce::Graphics& g) override;
    void ZcontrolComponentValueChangedHandler(ZBaseObject* control) override;
    void ZclickableLabelMouseUp(const juce::MouseEvent& e) override;
    void ZclickableLabelMouseDown(const juce::MouseEvent& e) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label*, juce::TextEditor&) override {}

    ZClickableLabel label;

protected:
    // Styles the label, listens to it and shows it.
    void zattachLabel();
    // Sets the label's text from the model; false when it cannot.
    virtual bool zshowValue() = 0;

private:
    JUCE_DECLARE_NON_COPYABLE(ZGUIControlLabelBoxComponent)
};

class ZGUIControlTextBoxComponent : public ZGUIControlLabelBoxComponent
{
public:
    explicit ZGUIControlTextBoxComponent(ZComponent* model);

    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    void ZinstantiateGUIChildObject() override;
    void ZobtainDataFromModel() override;
    void resized() override;
    void labelTextChanged(juce::Label* label) override;

    ZControlTextBoxComponent* ZgetTextBoxModel() const;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    bool zshowValue() override;
    // The model's sheet and the "Detail Config" entry of a generic parameter.
    static const ZViewSheet<ZGUIControlTextBoxComponent>& zsheet();

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlTextBoxComponent)
};

class ZGUIControlCTLTextBoxComponent : public ZGUIControlLabelBoxComponent, public juce::Button::Listener
{
public:
    explicit ZGUIControlCTLTextBoxComponent(ZComponent* model);
    ~ZGUIControlCTLTextBoxComponent() override;

    void ZobjectInitialize() override;
    void ZinstantiateGUIChildObject() override;
    void ZobtainDataFromModel() override;
    void resized() override;
    void labelTextChanged(juce::Label* label) override;
    void buttonClicked(juce::Button* button) override;

    ZControlCTLTextBoxComponent* ZgetCTLTextBoxModel() const;

    bool hexMode = true;
    juce::TextButton toggleButton;

private:
    // Sets the label's text from the model by the value type; false for an unknown type.
    bool zshowValue() override;
    // Whether the current value may be shown as characters.
    bool zcanShowAsCharacters() const;
    void zsetToggleText();

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlCTLTextBoxComponent)
};

class ZGUIControlCTLTextEditorComponent : public ZGUIControlComponent,
                                          public juce::Button::Listener,
                                          public juce::CodeDocument::Listener
{
public:
    explicit ZGUIControlCTLTextEditorComponent(ZComponent* model);
    ~ZGUIControlCTLTextEditorComponent() override;

    void ZinstantiateGUIChildObject() override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void ZcontrolComponentValueChangedHandler(ZBaseObject* control) override;
    void buttonClicked(juce::Button* button) override;
    void codeDocumentTextInserted(const juce::String& text, int position) override;
    void codeDocumentTextDeleted(int start, int end) override;

    ZControlCTLTextEditorComponent* ZgetEditorModel() const;
    // The script as the document holds it, carriage returns escaped as stored.
    juce::String ZgetEscapedScript() const;

    juce::CodeDocument document;
    std::unique_ptr<juce::CodeEditorComponent> codeEditor;
    juce::TextButton submitButton;
    juce::TextButton loadButton;
    juce::TextButton saveButton;
    bool loadFromFile = true;
    bool pending = false;

private:
    // The document's content from the model, without treating the change as an edit.
    void zreplaceFromModel();
    void zresetSubmit();
    void zedited();
    void zsend();
    void zloadScript();
    void zsaveScript();

    bool replacing = false;

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlCTLTextEditorComponent)
};
