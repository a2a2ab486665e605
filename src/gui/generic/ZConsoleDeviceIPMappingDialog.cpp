/*
 * Lets a person edit one IP address and a list of typed parameter values in a dialog that is made
 * once and reused. ZsetupDialog copies the caller's parameters into workingCopy and fits the rows
 * to the descriptions; the editors then commit into that copy and into addressText, not into the
 * caller's object. Ok commits what is still being typed, writes the copy back through callerID and
 * ends the modal window, while Cancel only ends it. The caller's parameters are held by plain
 * pointer, so they must outlive the dialog's run.
 */
#include "gui/generic/ZConsoleDeviceIPMappingDialog.h"

#include "core/ZUtility.h"
#include "definitions/generic/ZGenericParameterIDDescription.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/generic/ZTypedAttrEdit.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleDeviceIPMappingDialog> ZConsoleDeviceIPMappingDialog::C_Singleton;
// Set by the dialog's constructor and cleared by its destructor; the dialog's resized,
// ZsetupDialog and buttonClicked go through these pointers rather than through the owning members.
ZConsoleDeviceIPMappingScreen* ZConsoleDeviceIPMappingDialog::C_genericScreen = nullptr;
ZScrollWindow* ZConsoleDeviceIPMappingDialog::C_genericScroll = nullptr;

namespace
{
void zsetupEditor(juce::TextEditor& editor, juce::TextEditor::Listener* listener)
{
    editor.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    editor.setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
    editor.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    editor.setSelectAllWhenFocused(true);
    editor.addListener(listener);
}

void zsetupLabel(juce::Label& label, const juce::String& text)
{
    label.setText(text, juce::dontSendNotification);
    label.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    label.setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
}
} // namespace

// ---- screen ----

ZConsoleDeviceIPMappingScreen::ZConsoleDeviceIPMappingScreen()
{
    zsetupLabel(ipCaption, ZLabelText::ZgetLabelText(429));
    addAndMakeVisible(ipCaption);
    addressEditor.setName(ZConsoleDeviceIPMappingDialog::C_ipEditorName);
    zsetupEditor(addressEditor, this);
    addAndMakeVisible(addressEditor);
    setSize(560, 150);
}

ZConsoleDeviceIPMappingScreen::~ZConsoleDeviceIPMappingScreen()
{
    callerID = nullptr;
    addressEditor.removeListener(this);
    for (auto* editor : valueEditors)
        editor->removeListener(this);
}

void ZConsoleDeviceIPMappingScreen::ZsetupDialog(const juce::String& address, ZDeviceGenericParameterID* id,
                                                 const ZGenericParameterDescriptionList* descriptions)
{
    addressText = address;
    callerID = id;
    if (id != nullptr)
        workingCopy.ZcopyFromDeviceIDObject(id);

    // Rows are reused between runs: going from 3 descriptions to 5 relabels three rows and makes
    // two, and going on to 2 removes three from the end. Row i stands for description i,
    // rowTypes[i] and entry i of the working copy.
    const int n = descriptions != nullptr ? (int) descriptions->size() : 0;
    rowTypes.clearQuick();
    for (int i = 0; i < n; ++i)
    {
        const auto* description = (*descriptions)[(size_t) i].get();
        // A null description still gets a row, with a bare colon and type code 0, so that the
        // later rows keep their index.
        const juce::String name = description != nullptr ? description->NAME + " :" : juce::String(" :");
        const int code = description != nullptr ? description->PARAM_ID_D_TYPE : 0;
        rowTypes.add((juce::uint32) code);
        const juce::String typeName = ZDeviceGenericParameterID::ZgetParamTypeName((juce::uint32) code);
        if (i < nameLabels.size())
        {
            nameLabels[i]->setText(name, juce::dontSendNotification);
            typeLabels[i]->setText(typeName, juce::dontSendNotification);
            continue;
        }
        auto* nameLabel = nameLabels.add(new juce::Label());
        auto* typeLabel = typeLabels.add(new juce::Label());
        zsetupLabel(*nameLabel, name);
        zsetupLabel(*typeLabel, typeName);
        auto* editor = valueEditors.add(new juce::TextEditor());
        zsetupEditor(*editor, this);
        for (juce::Component* c : {(juce::Component*) nameLabel, (juce::Component*) typeLabel, (juce::Component*) editor})
            addAndMakeVisible(c);
    }
    while (nameLabels.size() > n)
    {
        // The listener and the parent links go first, because removeLast deletes the components.
        valueEditors.getLast()->removeListener(this);
        for (juce::Component* c : {(juce::Component*) nameLabels.getLast(), (juce::Component*) typeLabels.getLast(),
                                   (juce::Component*) valueEditors.getLast()})
            removeChildComponent(c);
        nameLabels.removeLast();
        typeLabels.removeLast();
        valueEditors.removeLast();
    }
    rowsShown = n > 0;
    // For 3 rows this is 75 + 75 + 30 = 180, and without rows 10 + 55 = 65; paint draws its frames
    // from the same figures, so they change together.
    setSize(getWidth(), rowsShown ? secondTop + 25 * n + 30 : firstTop + 55);
    // setSize lays out only when the size changes, so the rows are placed here in any case.
    resized();
    repaint();
    zreloadValueToScreen();
}

void ZConsoleDeviceIPMappingScreen::zreloadValueToScreen()
{
    zreload(addressEditor);
    for (auto* editor : valueEditors)
        zreload(*editor);
}

void ZConsoleDeviceIPMappingScreen::zreload(juce::TextEditor& editor)
{
    if (&editor == &addressEditor)
        editor.setText(addressText, false);
    else if (const int row = valueEditors.indexOf(&editor); row >= 0)
        editor.setText(ZTypedAttrEdit::ZshowEntry(workingCopy, row, rowTypes[row]), false);
}

// Stores one editor's text and tells whether it was accepted; only the address can be refused. The
// editor itself is left as typed, so the callers follow up with a reload to show what is stored.
bool ZConsoleDeviceIPMappingScreen::zcommit(juce::TextEditor& editor)
{
    const juce::String text = editor.getText();
    if (&editor == &addressEditor)
    {
        // Clearing the address is no refusal: the stored one stays and comes back with the reload.
        if (text.isEmpty() || text == addressText)
            return true;
        unsigned char bytes[4] = {};
        // Four zero bytes are refused like text that does not convert; a single byte other than
        // zero is enough to pass.
        if (ZUtility::ZconvertStringToIPAddress(text, bytes) &&
            (bytes[0] != 0 || bytes[1] != 0 || bytes[2] != 0 || bytes[3] != 0))
        {
            addressText = text;
            return true;
        }
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(53));
        return false;
    }
    const int row = valueEditors.indexOf(&editor);
    // Compared with the text the entry is shown as, so that leaving an untouched row does not
    // write to it.
    if (row >= 0 && text != ZTypedAttrEdit::ZshowEntry(workingCopy, row, rowTypes[row]))
        ZTypedAttrEdit::ZstoreText(workingCopy, row, rowTypes[row], text);
    return true;
}

// The address alone decides the result. The rows are committed even when it is refused, so their
// typing survives the final reload, which puts the stored address back in place of the refused
// text.
bool ZConsoleDeviceIPMappingScreen::ZcommitEdits()
{
    bool accepted = zcommit(addressEditor);
    for (auto* editor : valueEditors)
        zcommit(*editor);
    zreloadValueToScreen();
    return accepted;
}

// The address is not part of what is copied: it stays in addressText, which the dialog offers as
// ipText.
void ZConsoleDeviceIPMappingScreen::ZwriteBack()
{
    if (callerID != nullptr)
        callerID->ZcopyFromDeviceIDObject(&workingCopy);
}

void ZConsoleDeviceIPMappingScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const auto group = [&](int top, int height, const juce::String& caption)
    {
        g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
        g.drawRoundedRectangle(50.0f, (float) top, (float) getWidth() - 100.0f, (float) height, 5.0f, 1.0f);
        g.setColour(ZGUIConstant::C_dialogScreenGroupTextColour);
        g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
        g.drawText(caption, 55, top + 2, getWidth() - 110, 15, juce::Justification::centredLeft);
    };
    group(firstTop, 55, ZLabelText::ZgetLabelText(641));
    // Two rows give a frame from 75 to 155; resized puts them at 95 and 120, the last ending at
    // 140.
    if (rowsShown)
        group(secondTop, 25 * nameLabels.size() + 30, ZLabelText::ZgetLabelText(656));
}

void ZConsoleDeviceIPMappingScreen::resized()
{
    ipCaption.setBounds(70, firstTop + 20, 100, 20);
    addressEditor.setBounds(175, firstTop + 20, getWidth() - 70 - 175, 20);
    for (int i = 0; i < nameLabels.size(); ++i)
    {
        const int y = secondTop + 20 + 25 * i;
        nameLabels[i]->setBounds(70, y, 100, 20);
        typeLabels[i]->setBounds(175, y, 150, 20);
        valueEditors[i]->setBounds(345, y, getWidth() - 70 - 345, 20);
    }
}

// ---- dialog ----

ZConsoleDeviceIPMappingDialog* ZConsoleDeviceIPMappingDialog::ZgetInstance()
{
    // A later call gets the same dialog with its previous contents, until ZsetupDialog fills it
    // anew.
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleDeviceIPMappingDialog>();
    return C_Singleton.get();
}

// JUCE deletes the DeletedAtShutdown objects still alive at its own shutdown, so this has to run
// earlier: C_Singleton is the owner, and destroying the dialog takes it off JUCE's list.
void ZConsoleDeviceIPMappingDialog::ZdeleteInstance()
{
    C_Singleton.reset();
}

ZConsoleDeviceIPMappingDialog::ZConsoleDeviceIPMappingDialog()
    : screen(std::make_unique<ZConsoleDeviceIPMappingScreen>()), scroll(std::make_unique<ZScrollWindow>()),
      ipEditor(screen->addressEditor), ipText(screen->addressText)
{
    // Needed before the setSize below, which calls resized, and resized uses both pointers.
    C_genericScreen = screen.get();
    C_genericScroll = scroll.get();
    // The false leaves ownership with the screen member, so the destructor detaches the screen
    // before destroying it. ipEditor and ipText refer into this screen, which therefore cannot be
    // exchanged while the dialog lives.
    scroll->setViewedComponent(screen.get(), false);
    addAndMakeVisible(*scroll);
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
    ZModalDialog::ZabandonDialog(this);
    okButton.removeListener(this);
    cancelButton.removeListener(this);
    scroll->setViewedComponent(nullptr, false);
    C_genericScreen = nullptr;
    C_genericScroll = nullptr;
    screen.reset();
    scroll.reset();
}

juce::Rectangle<int> ZConsoleDeviceIPMappingDialog::ZdialogSize(int descriptions)
{
    // With 3 descriptions the height is 255; resized keeps 54 for the buttons and leaves 201 for
    // the screen's 180. Without any, 76 remain for 65.
    return {0, 0, 640, descriptions <= 0 ? 130 : 180 + 25 * descriptions};
}

void ZConsoleDeviceIPMappingDialog::ZsetupDialog(const juce::String& ip, ZDeviceGenericParameterID* edited,
                                                 const ZGenericParameterDescriptionList* descriptions)
{
    C_genericScreen->ZsetupDialog(ip, edited, descriptions);
    // The dialog's own size is not touched here, so its layout has to be asked for.
    resized();
}

void ZConsoleDeviceIPMappingDialog::resized()
{
    C_genericScroll->setBounds(0, 0, getWidth() - 4, getHeight() - 54);
    // Only the width is chosen here, the height being set by the screen's ZsetupDialog. In a
    // dialog 640 wide, 616 is raised to 620.
    C_genericScreen->setSize(juce::jmax(620, getWidth() - 24), C_genericScreen->getHeight());
    okButton.setBounds(getWidth() / 2 - 110, getHeight() - 39, 70, 30);
    cancelButton.setBounds(getWidth() / 2 + 40, getHeight() - 39, 70, 30);
}

void ZConsoleDeviceIPMappingDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsoleDeviceIPMappingDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        // Edits not yet committed count; a refused address keeps the dialog open.
        if (!C_genericScreen->ZcommitEdits())
            return;
        // Only after the commits, since it copies whatever the working copy holds at that moment.
        C_genericScreen->ZwriteBack();
        zclose(C_okResult);
    }
    else if (button == &cancelButton)
        zclose(C_cancelResult);
}

void ZConsoleDeviceIPMappingDialog::ZdialogWindowCloseRequested()
{
    // As with the Cancel button, an address committed earlier with Return stays in ipText, so the
    // result has to be consulted before that text is used.
    zclose(C_cancelResult);
}

void ZConsoleDeviceIPMappingDialog::zclose(int result)
{
    // Without a DialogWindow around it there is no modal state to end and nothing happens. The
    // dialog object stays alive in C_Singleton.
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState(result);
}
