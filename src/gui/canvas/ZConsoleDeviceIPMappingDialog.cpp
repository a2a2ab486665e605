/*
 * Runs one shared dialog that shows an IP address and a list of parameter names. ZsetupDialog must
 * fill it before each showing, because the instance and its old contents survive between uses. The
 * buttons and the window's close request all end in zclose, which hands the result to the
 * surrounding dialog window; the caller then reads ipText.
 */
#include "gui/canvas/ZConsoleDeviceIPMappingDialog.h"

#include "definitions/ZGenericParameterIDDescription.h"
#include "texts/ZLabelText.h"

ZConsoleDeviceIPMappingDialog* ZConsoleDeviceIPMappingDialog::C_instance = nullptr;

ZConsoleDeviceIPMappingDialog* ZConsoleDeviceIPMappingDialog::ZgetInstance()
{
    // Built on first use and then reused. There is no locking, so it belongs on the message thread
    // like other JUCE components.
    if (C_instance == nullptr)
        C_instance = new ZConsoleDeviceIPMappingDialog(); // deleted at shutdown
    return C_instance;
}

ZConsoleDeviceIPMappingDialog::ZConsoleDeviceIPMappingDialog()
{
    ipEditor.setName(C_ipEditorName);
    // Fifteen characters fit the longest dotted address, 255.255.255.255. This limits only length
    // and characters, so text such as "1..2" can still be entered.
    ipEditor.setInputRestrictions(15, "0123456789.");
    addAndMakeVisible(ipEditor);
    okButton.setButtonText(ZLabelText::ZgetLabelText(ZLABEL_OK));
    cancelButton.setButtonText(ZLabelText::ZgetLabelText(ZLABEL_CANCEL));
    for (auto* button : {&okButton, &cancelButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }
    setSize(ZdialogSize(0).getWidth(), ZdialogSize(0).getHeight());
}

ZConsoleDeviceIPMappingDialog::~ZConsoleDeviceIPMappingDialog()
{
    // Comes first, while the members still exist.
    ZModalDialog::ZabandonDialog(this);
    okButton.removeListener(this);
    cancelButton.removeListener(this);
    // Clearing the pointer keeps ZgetInstance from returning a deleted object.
    if (C_instance == this)
        C_instance = nullptr;
}

// Three descriptions give 180 + 75 = 255 pixels. The rows then end at 132 and the buttons start at
// 215.
juce::Rectangle<int> ZConsoleDeviceIPMappingDialog::ZdialogSize(int descriptions)
{
    return {0, 0, 640, descriptions <= 0 ? 130 : 180 + 25 * descriptions};
}

void ZConsoleDeviceIPMappingDialog::ZsetupDialog(const juce::String& ip, ZDeviceGenericParameterID* edited,
                                                 const ZGenericParameterDescriptionList* descriptions)
{
    ipText = ip;
    ipEditor.setText(ip, false);
    parameter = edited;
    // The labels leave the component before clear() deletes them, since parameterRows owns them.
    for (auto* row : parameterRows)
        removeChildComponent(row);
    parameterRows.clear();
    if (descriptions != nullptr)
        for (const auto& description : *descriptions)
            if (description != nullptr)
                addAndMakeVisible(parameterRows.add(std::make_unique<juce::Label>(juce::String(), description->NAME)));
    // Called directly because new rows do not change the dialog's size, so JUCE would not lay them
    // out by itself.
    resized();
}

void ZConsoleDeviceIPMappingDialog::resized()
{
    ipEditor.setBounds(20, 20, 200, 24);
    int y = 60;
    for (auto* row : parameterRows)
    {
        row->setBounds(20, y, getWidth() - 40, 22);
        y += 25;
    }
    okButton.setBounds(getWidth() / 2 - 110, getHeight() - 40, 70, 30);
    cancelButton.setBounds(getWidth() / 2 + 40, getHeight() - 40, 70, 30);
}

void ZConsoleDeviceIPMappingDialog::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::lightgrey);
}

void ZConsoleDeviceIPMappingDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        // ipText changes only on Ok; after Cancel it still holds the address given to
        // ZsetupDialog.
        ipText = ipEditor.getText().trim();
        zclose(C_okResult);
    }
    else if (button == &cancelButton)
        zclose(C_cancelResult);
}

void ZConsoleDeviceIPMappingDialog::ZdialogWindowCloseRequested()
{
    zclose(C_cancelResult);
}

void ZConsoleDeviceIPMappingDialog::zclose(int result)
{
    // Does nothing when the component is not inside a DialogWindow.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState(result);
}
