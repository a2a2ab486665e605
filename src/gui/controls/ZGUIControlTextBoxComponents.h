#pragma once
// The on-screen twins of the text elements: the text box (the value in a label, a double click
// edits it), the control-logic text box (an entry read by its value type, bytes and texts shown
// in hexadecimal or as characters with a toggle) and the control-logic script editor (every
// edit stored offline, sent with Submit online, loaded from and saved to ".lua" files).
#include "gui/controls/ZClickableLabel.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/controls/ZControlTextBoxComponents.h"

#include <juce_gui_extra/juce_gui_extra.h>

class ZGUIControlTextBoxComponent : public ZGUIControlComponent,
                                    public juce::Label::Listener,
                                    public ZClickableLabelListener
{
public:
    explicit ZGUIControlTextBoxComponent(ZComponent* model);
    ~ZGUIControlTextBoxComponent() override;

    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    void ZinstantiateGUIChildObject() override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void ZcontrolComponentValueChangedHandler(ZBaseObject* control) override;
    void ZclickableLabelMouseUp(const juce::MouseEvent& e) override;
    void ZclickableLabelMouseDown(const juce::MouseEvent& e) override;
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label*, juce::TextEditor&) override {}

    ZControlTextBoxComponent* ZgetTextBoxModel() const;

    ZClickableLabel label;

private:
    void zshowValue();

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlTextBoxComponent)
};

class ZGUIControlCTLTextBoxComponent : public ZGUIControlComponent,
                                       public juce::Label::Listener,
                                       public juce::Button::Listener,
                                       public ZClickableLabelListener
{
public:
    explicit ZGUIControlCTLTextBoxComponent(ZComponent* model);
    ~ZGUIControlCTLTextBoxComponent() override;

    void ZobjectInitialize() override;
    void ZinstantiateGUIChildObject() override;
    void ZobtainDataFromModel() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void ZcontrolComponentValueChangedHandler(ZBaseObject* control) override;
    void ZclickableLabelMouseUp(const juce::MouseEvent& e) override;
    void ZclickableLabelMouseDown(const juce::MouseEvent& e) override;
    void labelTextChanged(juce::Label* label) override;
    void editorShown(juce::Label* label, juce::TextEditor& editor) override;
    void editorHidden(juce::Label*, juce::TextEditor&) override {}
    void buttonClicked(juce::Button* button) override;

    ZControlCTLTextBoxComponent* ZgetCTLTextBoxModel() const;

    bool hexMode = true;
    ZClickableLabel label;
    juce::TextButton toggleButton;

private:
    // Sets the label's text from the model by the value type; false for an unknown type.
    bool zshowValue();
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
