/*
 * Runs three widgets that pass typed text to a control: a plain text box, a control-logic box that
 * can switch between hex and characters, and a script editor. In both boxes zshowValue carries the
 * model's value to the label, and labelTextChanged carries typing to the model and then shows the
 * model's value again. The script editor listens to its own document, where replacing tells the
 * code's edits from the user's and pending tells that edits wait for Submit. Labels, buttons and
 * the document hold listener pointers to these widgets, so the destructors must take them off.
 */
#include "gui/controls/ZGUIControlTextBoxComponents.h"

#include "core/ZLogger.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "gui/foundation/ZViewSheet.h"
#include "ids/ZDSPParameterID.h"
#include "model/controls/ZCTLTextEntry.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

namespace
{
constexpr int c_detailConfigProperty = 146;
constexpr int c_genericControlDialog = 5;
constexpr int c_toggleWidth = 40;

float zfontHeight(const ZControlBaseComponent* control)
{
    // The limits keep the height positive: a font size of 0, or no control at all, gives 0.1.
    return juce::jlimit(0.1f, 10000.0f, control != nullptr ? (float) control->fontSize : 0.1f);
}

// The label of both text boxes: see-through, centred, in the widget's text colour, edited by a
// double click only while the widget operates.
void zstyleLabel(ZClickableLabel& label, juce::Colour text, bool editable)
{
    label.setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour(juce::Label::textColourId, text);
    label.setJustificationType(juce::Justification::centred);
    // The last false makes JUCE keep typed text when the editor loses focus, so clicking elsewhere
    // commits the entry through labelTextChanged just as Return does.
    label.setEditable(false, editable, false);
}

void zstyleEditor(juce::TextEditor& editor, const ZControlBaseComponent* control, juce::Colour text)
{
    editor.setFont(juce::Font(zfontHeight(control)));
    editor.setScrollToShowCursor(true);
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour(juce::TextEditor::textColourId, text);
    editor.setColour(juce::TextEditor::highlightColourId, text);
}

// A Ctrl- or Command-click on the label acts as a click on the widget's cover.
void zpassModifiedClick(ZGUIControlComponent& widget, const juce::MouseEvent& e, ZorvanControlSelectThumbAction action)
{
    if (!widget.inert && (e.mods.isCommandDown() || e.mods.isCtrlDown()))
        widget.ZperformControlThumbAction(action, e.getEventRelativeTo(&widget));
}

void zpaintBody(juce::Graphics& g, juce::Colour body)
{
    if (!body.isTransparent())
        g.fillAll(body);
}

// The bytes of a value, or null when it holds none.
const juce::MemoryBlock* zbytesOf(const juce::var& v)
{
    return v.isBinaryData() ? v.getBinaryData() : nullptr;
}

bool zprintable(const juce::String& text)
{
    // The byte count leaves out the terminating null, so that byte is not judged along with the
    // text.
    juce::MemoryBlock bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());
    return ZUtility::ZisASCIIHexData(bytes);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Both text boxes

ZGUIControlLabelBoxComponent::~ZGUIControlLabelBoxComponent()
{
    // Undoes both registrations made in zattachLabel.
    label.removeListener(this);
    label.ZremoveClickListener(this);
}

void ZGUIControlLabelBoxComponent::zattachLabel()
{
    // Editable for now; each subclass styles the label again in ZobtainDataFromModel, once inert
    // and the text colour have been read.
    zstyleLabel(label, textColour, true);
    label.addListener(this);
    label.ZaddClickListener(this);
    addAndMakeVisible(label);
}

void ZGUIControlLabelBoxComponent::paint(juce::Graphics& g)
{
    // The body is filled first because it would otherwise hide what the base paints.
    zpaintBody(g, bodyColour);
    ZGUIControlComponent::paint(g);
}

void ZGUIControlLabelBoxComponent::ZcontrolComponentValueChangedHandler(ZBaseObject* control)
{
    // Virtual, so each box formats the new value in its own way.
    zshowValue();
    ZGUIControlComponent::ZcontrolComponentValueChangedHandler(control);
}

void ZGUIControlLabelBoxComponent::ZclickableLabelMouseDown(const juce::MouseEvent& e)
{
    zpassModifiedClick(*this, e, Z_CONTROL_THUMB_MOUSE_DOWN);
}

void ZGUIControlLabelBoxComponent::ZclickableLabelMouseUp(const juce::MouseEvent& e)
{
    zpassModifiedClick(*this, e, Z_CONTROL_THUMB_MOUSE_UP);
}

void ZGUIControlLabelBoxComponent::editorShown(juce::Label*, juce::TextEditor& editor)
{
    // JUCE makes a new editor each time editing starts, so the styling has to be applied on every
    // showing.
    zstyleEditor(editor, ZgetControlModel(), textColour);
}

// ---------------------------------------------------------------------------------------------
// Text box

ZGUIControlTextBoxComponent::ZGUIControlTextBoxComponent(ZComponent* model) : ZGUIControlLabelBoxComponent(model)
{
    baseMinimumWidth = minimumWidth = 40;
    baseMinimumHeight = minimumHeight = 20;
}

ZControlTextBoxComponent* ZGUIControlTextBoxComponent::ZgetTextBoxModel() const
{
    return dynamic_cast<ZControlTextBoxComponent*>(ZgetDataModel());
}

void ZGUIControlTextBoxComponent::ZinstantiateGUIChildObject()
{
    zattachLabel();
    ZGUIControlComponent::ZinstantiateGUIChildObject();
}

void ZGUIControlTextBoxComponent::ZobtainDataFromModel()
{
    ZGUIControlComponent::ZobtainDataFromModel();
    auto* model = ZgetTextBoxModel();
    if (model == nullptr)
        return;
    // Repeated on every model read, as the text colour and the inert state may both have changed.
    zstyleLabel(label, textColour, !inert);
    label.setFont(juce::Font(zfontHeight(model)));
    zshowValue();
    repaint();
}

bool ZGUIControlTextBoxComponent::zshowValue()
{
    auto* model = ZgetTextBoxModel();
    if (model == nullptr)
        return false;
    // Without dontSendNotification, showing a value would call labelTextChanged and send that
    // value back to the model.
    label.setText(model->ZgetValue().ZgetDevice().toString(), juce::dontSendNotification);
    return true;
}

void ZGUIControlTextBoxComponent::resized()
{
    ZGUIControlComponent::resized();
    label.setBounds(0, 0, getWidth(), getHeight());
}

void ZGUIControlTextBoxComponent::labelTextChanged(juce::Label* changed)
{
    auto* model = ZgetTextBoxModel();
    if (model == nullptr || changed != &label)
        return;
    juce::String typed = label.getText();
    model->ZupdateNetworkDSPValue(typed);
    // Reads the model again, so if it holds something other than what was typed, the label shows
    // the held value.
    zshowValue();
}

bool ZGUIControlTextBoxComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    return ZloadViewSheet(*this, list, editing, dragAndDrop, zsheet());
}

bool ZGUIControlTextBoxComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& v)
{
    return ZupdateViewSheet(*this, id, v, zsheet());
}

namespace
{
bool boundToGenericParameter(const ZGUIControlTextBoxComponent& view)
{
    // Copes with a missing model and with an empty parameter list, where getFirst gives null; both
    // count as not bound.
    auto* box = view.ZgetTextBoxModel();
    auto* first = box != nullptr ? box->parameterList.getFirst() : nullptr;
    return first != nullptr && first->ZgetProtocolParameter() != nullptr;
}
} // namespace

const ZViewSheet<ZGUIControlTextBoxComponent>& ZGUIControlTextBoxComponent::zsheet()
{
    using View = ZGUIControlTextBoxComponent;
    // Built once and shared by all text boxes, so the lambdas get the view as an argument and
    // capture nothing.
    static const ZViewRow<View> rows[] = {
        ZviewEntry<View>(c_detailConfigProperty, [](const View&) { return juce::var(ZLabelText::ZgetLabelText(470)); })
            .ZonlyWhen(
                [](const View& view)
                {
                    // Must stay the first term: it proves that the model exists before the next
                    // term dereferences it.
                    return boundToGenericParameter(view) &&
                           view.ZgetTextBoxModel()->ZgetBinding().ZsuperUserTunesConnection() &&
                           ZSystemSetting::C_Singleton.superUser;
                })
            .ZtakenBy([](View& view, const juce::var&, juce::String&)
                      { return boundToGenericParameter(view) && view.zopenDialog(c_genericControlDialog); }),
    };
    static const ZViewSheet<View> sheet([](const View& view) -> ZBaseObject* { return view.ZgetDataModel(); }, rows);
    return sheet;
}

// ---------------------------------------------------------------------------------------------
// Control-logic text box

ZGUIControlCTLTextBoxComponent::ZGUIControlCTLTextBoxComponent(ZComponent* model) : ZGUIControlLabelBoxComponent(model)
{
    baseMinimumWidth = minimumWidth = 70;
    baseMinimumHeight = minimumHeight = 20;
}

ZGUIControlCTLTextBoxComponent::~ZGUIControlCTLTextBoxComponent()
{
    toggleButton.removeListener(this);
}

ZControlCTLTextBoxComponent* ZGUIControlCTLTextBoxComponent::ZgetCTLTextBoxModel() const
{
    return dynamic_cast<ZControlCTLTextBoxComponent*>(ZgetDataModel());
}

void ZGUIControlCTLTextBoxComponent::ZobjectInitialize()
{
    hexMode = true;
    ZGUIControlComponent::ZobjectInitialize();
}

void ZGUIControlCTLTextBoxComponent::zsetToggleText()
{
    // The caption names the mode now in force, not the one a click would switch to.
    toggleButton.setButtonText(hexMode ? "Hex" : "ASCII");
}

void ZGUIControlCTLTextBoxComponent::ZinstantiateGUIChildObject()
{
    zattachLabel();
    // Conversions 2 and 3 start with characters and the others with hex; 1 and 2 thus offer the
    // same toggle from opposite starting points.
    if (auto* model = ZgetCTLTextBoxModel())
        hexMode = model->hexConversion != 2 && model->hexConversion != 3;
    zsetToggleText();
    toggleButton.addListener(this);
    addAndMakeVisible(toggleButton);
    ZGUIControlComponent::ZinstantiateGUIChildObject();
}

void ZGUIControlCTLTextBoxComponent::ZobtainDataFromModel()
{
    ZGUIControlComponent::ZobtainDataFromModel();
    auto* model = ZgetCTLTextBoxModel();
    if (model == nullptr)
        return;
    zstyleLabel(label, textColour, !inert);
    label.setFont(juce::Font(zfontHeight(model)));
    // An unknown value type ends the update here. The caption is set only afterwards, since
    // zshowValue may itself change hexMode.
    if (!zshowValue())
        return;
    zsetToggleText();
    toggleButton.setVisible(model->hexConversion == 1 || model->hexConversion == 2);
    repaint();
}

bool ZGUIControlCTLTextBoxComponent::zshowValue()
{
    auto* model = ZgetCTLTextBoxModel();
    if (model == nullptr)
        return false;
    const juce::var& v = model->ZgetValue().ZgetDevice();
    // Only conversions 1 and 2 let the user switch the display; 0 and 3 are fixed.
    const bool toggles = model->hexConversion == 1 || model->hexConversion == 2;
    juce::String text;
    switch (model->textValueType)
    {
    case 0:
        text = ZUtility::ZconvertVarDataValueToString(v, Z_VALUE_DATA_TYPE_STRING);
        // Both conditions are needed: conversion 0 also starts with hexMode true, yet its strings
        // are shown as plain text.
        if (toggles && hexMode)
            text = ZUtility::ZconvertStringToHexDisplayStirng(text);
        break;
    case 1:
        text = ZUtility::ZconvertVarDataValueToString(v, Z_VALUE_DATA_TYPE_INTEGER);
        break;
    case 2:
    case 3:
        text = ZUtility::ZconvertVarDataValueToString(v, Z_VALUE_DATA_TYPE_DOUBLE);
        break;
    case 4:
        // A value without bytes leaves text empty, so the label is cleared rather than left with
        // its old content.
        if (const auto* bytes = zbytesOf(v))
        {
            const bool printable = ZUtility::ZisASCIIHexData(*bytes);
            // Printable bytes are ASCII characters.
            const auto characters = [bytes] { return juce::String((const char*) bytes->getData(), bytes->getSize()); };
            if (model->hexConversion == 3)
            {
                // hexMode is also handed to ZCTLTextEntry when something is typed, so it has to
                // agree with the character display forced here.
                hexMode = false;
                text = printable ? characters() : ZUtility::ZconvertByteToASCII(*bytes);
            }
            else if (model->hexConversion == 0 || hexMode)
                text = ZUtility::ZconvertMemoryBlockToDisplayString(*bytes);
            else if (printable)
                text = characters();
            else
            {
                // Bytes that cannot be printed switch the box itself to hex, not just this one
                // display, so the next entry is read in the form the label shows.
                hexMode = true;
                text = ZUtility::ZconvertMemoryBlockToDisplayString(*bytes);
            }
        }
        break;
    case 5:
        text = ZUtility::ZconvertVarDataValueToString(v, Z_VALUE_DATA_TYPE_STRING);
        break;
    default:
        // Returns before setText, so the label keeps its text for an unknown type.
        return false;
    }
    label.setText(text, juce::dontSendNotification);
    return true;
}

void ZGUIControlCTLTextBoxComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    ZGUIControlComponent::resized();
    auto* model = ZgetCTLTextBoxModel();
    // Conversion 0 has no toggle, so the label takes the whole width.
    if (model == nullptr || model->hexConversion == 0)
    {
        label.setBounds(0, 0, w, h);
        return;
    }
    // At a width of 100 the label gets 60 pixels and the toggle 39, starting at 60. jmax keeps the
    // sizes from going negative in a tiny widget.
    label.setBounds(0, 0, juce::jmax(0, w - c_toggleWidth), h);
    toggleButton.setBounds(w - c_toggleWidth, 1, c_toggleWidth - 1, juce::jmax(0, h - 2));
}

void ZGUIControlCTLTextBoxComponent::labelTextChanged(juce::Label* changed)
{
    auto* model = ZgetCTLTextBoxModel();
    // Accepts the same types, 0 to 5, that zshowValue can display; for others nothing is read or
    // sent.
    if (model == nullptr || changed != &label || model->textValueType < 0 || model->textValueType > 5)
        return;
    // Gathers what decides how the typed text is read, with the range filled in by
    // ZgetEffectiveRange. The same format goes to the refusal message, so the message can speak of
    // the limits that were applied.
    ZCTLTextEntry::Format format;
    format.valueType = model->textValueType;
    format.hexConversion = model->hexConversion;
    format.hexMode = hexMode;
    format.maxAscii = model->maxAscii;
    model->ZgetEffectiveRange(format.minimum, format.maximum, format.step);
    const auto entry = ZCTLTextEntry::Zread(label.getText(), format);
    switch (entry.kind)
    {
    case ZCTLTextEntry::Z_ENTRY_TEXT:
    {
        juce::String text = entry.text;
        model->ZupdateNetworkDSPValue(text);
        break;
    }
    case ZCTLTextEntry::Z_ENTRY_INTEGER:
        model->ZupdateNetworkDSPValue(entry.integer);
        break;
    case ZCTLTextEntry::Z_ENTRY_NUMBER:
        model->ZupdateNetworkDSPNumber(entry.number);
        break;
    case ZCTLTextEntry::Z_ENTRY_BYTES:
        model->ZupdateNetworkDSPBytes(entry.bytes);
        break;
    case ZCTLTextEntry::Z_ENTRY_REFUSED:
        ZMessageBox::ZshowWarningMessage(ZCTLTextEntry::ZrefusalText(entry.refusal, format));
        break;
    case ZCTLTextEntry::Z_ENTRY_NONE:
        break;
    }
    // Runs after every outcome, so a refused or empty entry is replaced by the model's present
    // value too.
    zshowValue();
}

bool ZGUIControlCTLTextBoxComponent::zcanShowAsCharacters() const
{
    auto* model = ZgetCTLTextBoxModel();
    // With no model there is nothing that could fail to print. The same answer holds below for a
    // byte value without bytes and for the types whose text does not depend on hexMode.
    if (model == nullptr)
        return true;
    const juce::var& v = model->ZgetValue().ZgetDevice();
    if (model->textValueType == 4)
    {
        const auto* bytes = zbytesOf(v);
        return bytes == nullptr || ZUtility::ZisASCIIHexData(*bytes);
    }
    if (model->textValueType == 0)
        return zprintable(ZUtility::ZconvertVarDataValueToString(v, Z_VALUE_DATA_TYPE_STRING));
    return true;
}

void ZGUIControlCTLTextBoxComponent::buttonClicked(juce::Button* button)
{
    if (button != &toggleButton || ZgetCTLTextBoxModel() == nullptr)
        return;
    // Only the way from hex to characters can fail. Testing before the switch leaves mode, caption
    // and text as they were when it is refused.
    if (hexMode && !zcanShowAsCharacters())
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(392));
        return;
    }
    hexMode = !hexMode;
    zsetToggleText();
    // Formats the same value again in the new mode; nothing is sent to the model.
    zshowValue();
}

// ---------------------------------------------------------------------------------------------
// Control-logic script editor

ZGUIControlCTLTextEditorComponent::ZGUIControlCTLTextEditorComponent(ZComponent* model) : ZGUIControlComponent(model)
{
    baseMinimumWidth = minimumWidth = 200;
    baseMinimumHeight = minimumHeight = 200;
    document.addListener(this);
}

ZGUIControlCTLTextEditorComponent::~ZGUIControlCTLTextEditorComponent()
{
    // The editor component refers to document, so it has to go while the document still exists.
    codeEditor.reset();
    for (auto* button : {&submitButton, &loadButton, &saveButton})
        button->removeListener(this);
    document.removeListener(this);
}

ZControlCTLTextEditorComponent* ZGUIControlCTLTextEditorComponent::ZgetEditorModel() const
{
    return dynamic_cast<ZControlCTLTextEditorComponent*>(ZgetDataModel());
}

juce::String ZGUIControlCTLTextEditorComponent::ZgetEscapedScript() const
{
    // The inverse of the replacement in zreplaceFromModel; a change to one needs the same change
    // in the other, or a script would not come back as it was sent.
    return document.getAllContent().replace(ZUtility::C_cr, ZUtility::C_escapedCr);
}

void ZGUIControlCTLTextEditorComponent::ZinstantiateGUIChildObject()
{
    // A second call drops the earlier editor before building one on the same document, so two
    // editors are not alive together.
    codeEditor.reset();
    // The null tokeniser means the script is shown without syntax colouring.
    codeEditor = std::make_unique<juce::CodeEditorComponent>(document, nullptr);
    codeEditor->setEnabled(!inert);
    addAndMakeVisible(codeEditor.get());
    submitButton.setButtonText("Submit");
    submitButton.setTooltip(ZTooltips::ZgetTooltip(207));
    zresetSubmit();
    addAndMakeVisible(submitButton);
    loadButton.setButtonText("Load script from file...");
    saveButton.setButtonText("Save script to file...");
    addAndMakeVisible(loadButton);
    addAndMakeVisible(saveButton);
    for (auto* button : {&submitButton, &loadButton, &saveButton})
        button->addListener(this);
    ZGUIControlComponent::ZinstantiateGUIChildObject();
}

void ZGUIControlCTLTextEditorComponent::zresetSubmit()
{
    // Flag, enabled state and colour change together here and in zedited, so the button shows
    // whether edits are waiting.
    pending = false;
    submitButton.setEnabled(false);
    submitButton.setColour(juce::TextButton::buttonColourId, juce::Colours::lightgrey);
}

void ZGUIControlCTLTextEditorComponent::zreplaceFromModel()
{
    auto* model = ZgetEditorModel();
    if (model == nullptr)
        return;
    // A value that is no text (a new element's -1) shows an empty script.
    const juce::var& v = model->ZgetValue().ZgetDevice();
    const juce::String script = v.isString() ? v.toString().replace(ZUtility::C_escapedCr, ZUtility::C_cr) : "";
    // Identical text leaves the document, its caret and its undo history alone, for example when
    // the script just sent comes back from the model.
    if (script == document.getAllContent())
        return;
    // replaceAllContent calls the document's listeners before it returns. Without the guard,
    // zedited would take the model's own script for typing and send it back or mark it as pending.
    const juce::ScopedValueSetter<bool> guard(replacing, true);
    document.replaceAllContent(script);
}

void ZGUIControlCTLTextEditorComponent::ZobtainDataFromModel()
{
    ZGUIControlComponent::ZobtainDataFromModel();
    auto* model = ZgetEditorModel();
    if (model == nullptr)
        return;
    if (codeEditor != nullptr)
        codeEditor->setEnabled(!inert);
    // Puts the model's script in place of any edits not yet submitted, which is why Submit is
    // reset further down.
    zreplaceFromModel();
    loadFromFile = model->supportLoadFromFile;
    loadButton.setVisible(loadFromFile && !inert);
    saveButton.setVisible(loadFromFile && !inert);
    submitButton.setVisible(!inert);
    zresetSubmit();
    // The layout depends on inert and loadFromFile, and JUCE calls resized by itself only when the
    // size changes.
    resized();
    repaint();
}

void ZGUIControlCTLTextEditorComponent::paint(juce::Graphics& g)
{
    zpaintBody(g, bodyColour);
    ZGUIControlComponent::paint(g);
}

void ZGUIControlCTLTextEditorComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    ZGUIControlComponent::resized();
    if (codeEditor != nullptr)
    {
        // In operation the editor starts at 37, below the buttons that end at 32: a widget of 400
        // by 300 leaves it 396 by 261. An inert widget shows no buttons, so the editor moves up to
        // 2 and is 295 high.
        if (!inert)
            codeEditor->setBounds(2, 37, juce::jmax(0, w - 4), juce::jmax(0, h - 39));
        else
            codeEditor->setBounds(2, 2, juce::jmax(0, w - 4), juce::jmax(0, h - 5));
    }
    // Submit keeps its place in the top strip also without the file buttons, so the online
    // road stays reachable.
    submitButton.setBounds(5, 2, 130, 30);
    if (loadFromFile)
    {
        loadButton.setBounds(140, 2, 130, 30);
        saveButton.setBounds(275, 2, 130, 30);
    }
}

void ZGUIControlCTLTextEditorComponent::ZcontrolComponentValueChangedHandler(ZBaseObject* control)
{
    zreplaceFromModel();
    // The document now holds the model's script, so no edit is left to submit.
    zresetSubmit();
    ZGUIControlComponent::ZcontrolComponentValueChangedHandler(control);
}

void ZGUIControlCTLTextEditorComponent::zsend()
{
    auto* model = ZgetEditorModel();
    if (model == nullptr)
        return;
    juce::String script = ZgetEscapedScript();
    model->ZupdateNetworkDSPValue(script);
    // Needed after Submit; when edits are sent at once it merely confirms the idle state.
    zresetSubmit();
}

void ZGUIControlCTLTextEditorComponent::zedited()
{
    auto* model = ZgetEditorModel();
    // Edits made under the replacing guard are not the user's and end here.
    if (replacing || model == nullptr)
        return;
    // Only in value mode 1 do edits wait for Submit. In every other mode each insertion or
    // deletion sends the whole script, so typing three letters one by one sends it three times.
    if (model->ZgetDataValueMode() != 1)
    {
        zsend();
        return;
    }
    // The first edit has already enabled and coloured the button, so later ones need nothing more.
    if (pending)
        return;
    pending = true;
    submitButton.setEnabled(true);
    submitButton.setColour(juce::TextButton::buttonColourId, juce::Colours::pink);
}

void ZGUIControlCTLTextEditorComponent::codeDocumentTextInserted(const juce::String&, int)
{
    zedited();
}

void ZGUIControlCTLTextEditorComponent::codeDocumentTextDeleted(int, int)
{
    zedited();
}

void ZGUIControlCTLTextEditorComponent::buttonClicked(juce::Button* button)
{
    if (button == &submitButton)
        zsend();
    else if (button == &loadButton)
        zloadScript();
    else if (button == &saveButton)
        zsaveScript();
}

void ZGUIControlCTLTextEditorComponent::zloadScript()
{
    juce::File chosen;
    auto& settings = ZSystemSetting::C_Singleton;
    if (!ZMessageBox::ZchooseFileToOpen(ZLabelText::ZgetLabelText(885), settings.lastUsedFolder, "*.lua", chosen))
        return;
    // Remembered before the file is examined, so the next dialog opens in this folder even if the
    // chosen file turns out to be empty.
    settings.lastUsedFolder = chosen.getParentDirectory();
    if (!chosen.existsAsFile() || chosen.getSize() <= 0)
        return;
    juce::MemoryBlock bytes;
    // The document is touched only after the whole file has been read, so a failed read keeps the
    // present script.
    if (!chosen.loadFileAsData(bytes) || bytes.getSize() == 0)
        return;
    {
        // One edit for the whole file, not a deletion followed by an insertion.
        const juce::ScopedValueSetter<bool> guard(replacing, true);
        document.replaceAllContent(juce::String::fromUTF8((const char*) bytes.getData(), (int) bytes.getSize()));
    }
    // Must stay outside the guarded block: while replacing is true, zedited returns at once and
    // the loaded script would be neither sent nor marked as pending.
    zedited();
}

void ZGUIControlCTLTextEditorComponent::zsaveScript()
{
    juce::File chosen;
    auto& settings = ZSystemSetting::C_Singleton;
    // Titled as the save button reads: the label table has no title for saving a script.
    if (!ZMessageBox::ZchooseFileToSave(saveButton.getButtonText(), settings.lastUsedFolder, "*.lua", chosen) ||
        chosen.getFullPathName().isEmpty())
        return;
    settings.lastUsedFolder = chosen.getParentDirectory();
    // Saved as it stands in the document, not in the escaped form sent to the model, so
    // zloadScript can put it back without converting it.
    const juce::String script = document.getAllContent();
    // The arguments to writeText ask for UTF-8 without a byte order mark and leave line endings as
    // they are, which matches the fromUTF8 used when loading.
    ZSafeFile::ZwriteLogged(chosen, "ZGUIControlCTLTextEditorComponent->buttonClicked : ", false,
                            [&script](juce::OutputStream& out) { return out.writeText(script, false, false, nullptr); });
}
