/*
 * Shows whether the open project has a password and lets the user add, change or clear it. The
 * dialog hosts a scrolled screen and an OK button; the screen does the work on a project it
 * doesn't own. An empty project key means no password, and the screen's flag, button states and
 * message are derived again from that key after each edit here. Both edits first pass through the
 * check of the current password, then write the project at once, so OK only closes. The dialog
 * must be constructed before its static screen can take a project.
 */
#include "app/dialogs/ZConsoleProjectPasswordDialog.h"

#include "app/dialogs/ZDialogDrawing.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsoleProjectPasswordDialog> ZConsoleProjectPasswordDialog::C_Singleton;
ZConsoleProjectPasswordScreen* ZConsoleProjectPasswordDialog::C_passwordScreen = nullptr;
ZScrollWindow* ZConsoleProjectPasswordDialog::C_passwordScroll = nullptr;

namespace
{
constexpr int c_changePasswordLabel = 223;
constexpr int c_addPasswordLabel = 224;
constexpr int c_clearPasswordLabel = 222;
constexpr int c_deviceSecurityLabel = 217;
constexpr int c_noPasswordMessage = 128;
constexpr int c_hasPasswordMessage = 129;
constexpr int c_enterPasswordMessage = 130;
constexpr int c_newPasswordMessage = 131;
constexpr int c_confirmPasswordMessage = 132;
constexpr int c_passwordSetMessage = 133;
constexpr int c_passwordClearedMessage = 134;
constexpr int c_mismatchMessage = 46;
constexpr int c_invalidPasswordMessage = 47;
constexpr int c_confirmClearMessage = 48;

// One masked entry; false when cancelled.
bool zaskPassword(int message, juce::String& entry)
{
    // Wipes what the caller's string held, so the prompt doesn't open with older text in it. The
    // dialog title is the same for all prompts; only the message differs.
    entry.clear();
    return ZMessageBox::ZgetUserStringInput(ZLabelText::ZgetLabelText(c_changePasswordLabel),
                                            ZLiteral::ZgetLiteral(message), entry, true);
}
} // namespace

ZConsoleProjectPasswordScreen::ZConsoleProjectPasswordScreen()
    : clearButton(ZLabelText::ZgetLabelText(c_clearPasswordLabel)),
      changeButton(ZLabelText::ZgetLabelText(c_addPasswordLabel))
{
    for (auto* b : {&clearButton, &changeButton})
        b->addListener(this);
    // The width stays 480 unless the dialog lays it out otherwise; the height is 10 until a
    // project is bound, then 75.
    setSize(480, 10);
}

ZConsoleProjectPasswordScreen::~ZConsoleProjectPasswordScreen()
{
    project = nullptr;
}

void ZConsoleProjectPasswordScreen::ZsetProject(ZProjectContainer* target)
{
    project = target;
    zderiveState();
}

void ZConsoleProjectPasswordScreen::zderiveState()
{
    // Without a project the screen shrinks to an empty strip. hasPassword keeps its last value
    // here, which is harmless because paint and buttonClicked return before using it.
    if (project == nullptr)
    {
        removeChildComponent(&clearButton);
        removeChildComponent(&changeButton);
        setSize(getWidth(), 10);
        repaint();
        return;
    }
    hasPassword = project->projectKey.isNotEmpty();
    changeButton.setButtonText(ZLabelText::ZgetLabelText(hasPassword ? c_changePasswordLabel : c_addPasswordLabel));
    clearButton.setEnabled(hasPassword);
    addAndMakeVisible(clearButton);
    addAndMakeVisible(changeButton);
    setSize(getWidth(), 75);
    // setSize calls resized only when the size really changes, so this places the buttons even if
    // the height was already 75.
    resized();
    repaint();
}

bool ZConsoleProjectPasswordScreen::zcheckCurrentPassword()
{
    // With no key there is nothing to compare, so adding a first password goes straight to the new
    // entry.
    if (!hasPassword)
        return true;
    juce::String entry;
    if (!zaskPassword(c_enterPasswordMessage, entry))
        return false;
    // The stored key is a hash, so the entry is hashed the same way and the two results are
    // compared. An empty entry counts as wrong.
    if (entry.isNotEmpty() && project != nullptr &&
        ZProjectContainer::ZgenerateProjectKey(entry) == project->projectKey)
        return true;
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_invalidPasswordMessage));
    return false;
}

void ZConsoleProjectPasswordScreen::zclearPassword()
{
    // The password check comes before the yes/no question; cancelling or failing either leaves the
    // key as it was.
    if (!zcheckCurrentPassword())
        return;
    if (!ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(c_confirmClearMessage)))
        return;
    // Emptying the key is what removes the password. The field is written directly, so the
    // modified state is passed on in the next step.
    project->projectKey.clear();
    project->ZpropagateParentModifiedState(true);
    zderiveState();
    ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_passwordClearedMessage));
}

void ZConsoleProjectPasswordScreen::zchangePassword()
{
    if (!zcheckCurrentPassword())
        return;
    juce::String entry, confirmation;
    // Cancelling the first prompt skips the second, and either cancel ends without a message or a
    // change.
    if (!zaskPassword(c_newPasswordMessage, entry) || !zaskPassword(c_confirmPasswordMessage, confirmation))
        return;
    if (entry != confirmation)
    {
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_mismatchMessage));
        return;
    }
    // Only the hash reaches the project; the typed text ends with these local strings.
    project->ZsetProjectKey(ZProjectContainer::ZgenerateProjectKey(entry));
    zderiveState();
    ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_passwordSetMessage));
}

void ZConsoleProjectPasswordScreen::buttonClicked(juce::Button* button)
{
    // The edit methods use the project pointer without testing it again, so this guard has to stay
    // ahead of them.
    if (project == nullptr)
        return;
    if (button == &clearButton)
        zclearPassword();
    else if (button == &changeButton)
        zchangePassword();
}

void ZConsoleProjectPasswordScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    if (project == nullptr)
        return;
    ZdrawDialogGroupBox(g, {50, groupTop, getWidth() - 100, 55}, ZLabelText::ZgetLabelText(c_deviceSecurityLabel));
    g.setColour(ZGUIConstant::C_dialogScreenTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    // The text ends where the clear button starts: at width 480 it runs from 75 for 155 pixels, to
    // 230.
    g.drawText(ZLiteral::ZgetLiteral(hasPassword ? c_hasPasswordMessage : c_noPasswordMessage), 75, 30,
               getWidth() - 325, 20, juce::Justification::centredLeft, true);
}

void ZConsoleProjectPasswordScreen::resized()
{
    clearButton.setBounds(getWidth() - 250, 30, 90, 25);
    changeButton.setBounds(getWidth() - 160, 30, 90, 25);
}

ZConsoleProjectPasswordDialog::ZConsoleProjectPasswordDialog() : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK))
{
    // Fills the two static pointers, which must exist before the scroll window is added and before
    // setSize triggers the layout.
    ZbuildScrolledScreen(C_passwordScreen, C_passwordScroll);
    addAndMakeVisible(C_passwordScroll);
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(550, 150);
}

ZConsoleProjectPasswordDialog::~ZConsoleProjectPasswordDialog()
{
    // The dialog leaves the modal handling first, while its button and screen still exist; the
    // shared screen and scroll window go last.
    ZModalDialog::ZabandonDialog(this);
    okButton.removeListener(this);
    ZdeleteScrolledScreen(C_passwordScreen, C_passwordScroll);
}

ZConsoleProjectPasswordDialog* ZConsoleProjectPasswordDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleProjectPasswordDialog>();
    return C_Singleton.get();
}

void ZConsoleProjectPasswordDialog::ZsetupDialog(ZProjectContainer* target)
{
    project = target;
    if (C_passwordScreen != nullptr)
        C_passwordScreen->ZsetProject(target);
}

void ZConsoleProjectPasswordDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsoleProjectPasswordDialog::resized()
{
    ZlayOutDialogScreen(*this, C_passwordScroll, C_passwordScreen, 480, 504);
    okButton.setBounds((getWidth() - 70) / 2, getHeight() - 39, 70, 30);
}

void ZConsoleProjectPasswordDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, 0);
}
