#include "gui/lists/ZLuaDriverScriptEditor.h"

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/containers/ZLuaDriverContainer.h"
#include "texts/ZLabelText.h"

namespace
{
void zsetUpLabel(juce::Component& owner, juce::Label& label, int textID, juce::Justification justification,
                 float fontSize)
{
    label.setText(ZLabelText::ZgetLabelText(textID), juce::dontSendNotification);
    label.setJustificationType(justification);
    label.setFont(juce::Font(fontSize));
    label.setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
    label.setInterceptsMouseClicks(false, false);
    owner.addAndMakeVisible(label);
}

void zsetUpButton(ZLuaDriverScriptEditor& owner, juce::TextButton& button, int textID)
{
    button.setButtonText(ZLabelText::ZgetLabelText(textID));
    button.setColour(juce::TextButton::buttonColourId, juce::Colours::pink);
    button.addListener(&owner);
    owner.addAndMakeVisible(button);
}
} // namespace

ZLuaDriverScriptEditor::ZLuaDriverScriptEditor(ZBaseContainer* model) : ZBaseEditor(model)
{
    zsetUpLabel(*this, titleLabel, 905, juce::Justification::centred, ZLookAndFeel::C_fontSizeTitle);
    zsetUpLabel(*this, scriptCaption, 906, juce::Justification::centredLeft, ZLookAndFeel::C_fontSizeLarge);
    zsetUpLabel(*this, consoleCaption, 907, juce::Justification::centredLeft, ZLookAndFeel::C_fontSizeLarge);
    zsetUpButton(*this, clearButton, 35);

    scriptView = std::make_unique<juce::CodeEditorComponent>(scriptDocument, &tokeniser);
    scriptView->setEnabled(editable);
    addAndMakeVisible(*scriptView);
    scriptDocument.addListener(this);

    zsetUpButton(*this, applyButton, 908);

    consoleView = std::make_unique<juce::CodeEditorComponent>(consoleDocument, nullptr);
    consoleView->setEnabled(false);
    addAndMakeVisible(*consoleView);

    plainBackground = true;
    plainColour = ZGUIConstant::C_editorColour;
    tileBackground = false;

    if (auto* driver = zdriver())
        zloadScript(driver->driverDefinition.script);
    zupdateEditableState();
}

ZLuaDriverScriptEditor::~ZLuaDriverScriptEditor()
{
    scriptDocument.removeListener(this);
    scriptView.reset();
    consoleView.reset();
    scriptListeners.clear();
}

ZLuaDriverContainer* ZLuaDriverScriptEditor::zdriver() const
{
    return dynamic_cast<ZLuaDriverContainer*>(modelContainer);
}

void ZLuaDriverScriptEditor::zloadScript(const juce::String& script)
{
    const juce::ScopedValueSetter<bool> guard(loading, true);
    scriptDocument.replaceAllContent(script);
}

void ZLuaDriverScriptEditor::ZupdateUIWithContainer()
{
    if (auto* driver = zdriver())
        zloadScript(driver->driverDefinition.script);
}

void ZLuaDriverScriptEditor::ZapplyScriptToContainer()
{
    auto* driver = zdriver();
    if (!modifiedInTesting || driver == nullptr)
        return;
    const juce::String text = scriptDocument.getAllContent();
    if (text != driver->driverDefinition.script)
    {
        driver->driverDefinition.script = text;
        driver->ZpropagateParentModifiedState(true);
    }
}

void ZLuaDriverScriptEditor::ZaddScriptEditorListener(ZLuaDriverScriptEditorListener* listener)
{
    scriptListeners.add(listener);
}

template <typename F>
void ZLuaDriverScriptEditor::zcallScriptListeners(F&& f)
{
    // Newest first; a listener may remove itself.
    for (int i = scriptListeners.size(); --i >= 0;)
    {
        if (i >= scriptListeners.size())
            i = scriptListeners.size() - 1;
        if (i < 0)
            break;
        f(*scriptListeners.getUnchecked(i));
    }
}

void ZLuaDriverScriptEditor::ZsetGUIContainerMode(ZorvanGUIOperatingMode mode)
{
    ZBaseEditor::ZsetGUIContainerMode(mode);
    editable = mode == Z_GUI_EDIT_MODE;
    modifiedInTesting = false;
    zupdateEditableState();
}

void ZLuaDriverScriptEditor::zupdateEditableState()
{
    const bool testing = !editable;
    scriptView->setEnabled(true);
    scriptView->setColour(juce::CodeEditorComponent::backgroundColourId, juce::Colours::white);
    applyButton.setVisible(testing);
    applyButton.setEnabled(applyPending);
    consoleView->setColour(juce::CodeEditorComponent::backgroundColourId, ZGUIConstant::C_fieldDisabledColour);
    clearButton.setVisible(testing);
    clearButton.setEnabled(testing);
    consoleCaption.setVisible(testing);
    consoleView->setVisible(testing);
    resized();
}

void ZLuaDriverScriptEditor::paint(juce::Graphics& g)
{
    tileBackground = false;
    ZBaseEditor::paint(g);
}

void ZLuaDriverScriptEditor::resized()
{
    const int w = getWidth();
    titleLabel.setBounds(10, 10, documentWidth - 20, 20);
    int top = 30;
    if (!editable)
    {
        consoleCaption.setBounds(10, 30, documentWidth - 20, 20);
        clearButton.setBounds(w - 80, 30, 70, 20);
        consoleView->setBounds(10, 55, w - 20, 300);
        top = 370;
    }
    scriptCaption.setBounds(10, top, 120, 20);
    applyButton.setBounds(140, top, 70, 20);
    scriptView->setBounds(10, top + 25, w - 20, documentHeight - top - 35);
}

void ZLuaDriverScriptEditor::buttonClicked(juce::Button* button)
{
    if (button == &applyButton && applyPending)
    {
        applyPending = false;
        applyButton.setEnabled(false);
        if (!editable)
        {
            const juce::String text = scriptDocument.getAllContent();
            zcallScriptListeners([&text](ZLuaDriverScriptEditorListener& l) { l.ZscriptApplied(text); });
        }
    }
    else if (button == &clearButton && !editable)
        zcallScriptListeners([](ZLuaDriverScriptEditorListener& l) { l.ZconsoleLogClear(); });
}

void ZLuaDriverScriptEditor::codeDocumentTextInserted(const juce::String&, int)
{
    ztextChanged();
}

void ZLuaDriverScriptEditor::codeDocumentTextDeleted(int, int)
{
    ztextChanged();
}

void ZLuaDriverScriptEditor::ztextChanged()
{
    auto* driver = zdriver();
    if (loading || driver == nullptr)
        return;
    const juce::String text = scriptDocument.getAllContent();
    if (editable)
    {
        if (text != driver->driverDefinition.script)
        {
            driver->driverDefinition.script = text;
            driver->ZpropagateParentModifiedState(true);
        }
        return;
    }
    applyPending = true;
    modifiedInTesting = true;
    applyButton.setEnabled(true);
}
