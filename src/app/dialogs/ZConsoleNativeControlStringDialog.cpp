#include "app/dialogs/ZConsoleNativeControlStringDialog.h"

#include "app/dialogs/ZDialogDrawing.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/controls/ZControlBaseComponent.h"
#include "proxy/ZDSPProxy.h"
#include "texts/ZLabelText.h"

std::unique_ptr<ZConsoleNativeControlStringDialog> ZConsoleNativeControlStringDialog::C_Singleton;
ZConsoleNativeControlStringScreen* ZConsoleNativeControlStringDialog::C_nativeScreen = nullptr;
ZScrollWindow* ZConsoleNativeControlStringDialog::C_nativeScroll = nullptr;

namespace
{
constexpr int c_introLabel = 663;
constexpr int c_writeLabel = 661;
constexpr int c_readLabel = 662;
} // namespace

ZConsoleNativeControlStringScreen::ZConsoleNativeControlStringScreen()
{
    for (auto* editor : {&writeEditor, &readEditor})
    {
        editor->setMultiLine(true);
        editor->setEnabled(false);
        editor->setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xff9a9a9a));
        editor->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        addAndMakeVisible(editor);
    }
    setSize(580, 290);
}

ZConsoleNativeControlStringScreen::~ZConsoleNativeControlStringScreen()
{
    control = nullptr;
}

void ZConsoleNativeControlStringScreen::ZsetupScreen(ZControlBaseComponent* element)
{
    control = element;
    if (control == nullptr)
    {
        writeShown = readShown = false;
        writeEditor.setVisible(false);
        readEditor.setVisible(false);
        setSize(getWidth(), 90);
        repaint();
        return;
    }
    auto* proxy = control->ZgetDSPProxies().isEmpty() ? nullptr : control->ZgetDSPProxies().getFirst();
    readShown = true;
    writeShown = !control->ZisPeriodicBroadcast();
    if (writeShown)
    {
        writeTop = 90;
        addAndMakeVisible(writeEditor);
        if (proxy != nullptr)
            proxy->ZobtainDSPWriteCommandString(control->ZgetValue().ZgetDevice(), writeString);
        writeEditor.setText(writeString, false);
        readTop = 180;
    }
    else
    {
        removeChildComponent(&writeEditor);
        writeEditor.setVisible(false);
        readTop = 90;
    }
    readEditor.setVisible(true);
    if (proxy != nullptr)
        proxy->ZobtainDSPReadCommandString(readString);
    readEditor.setText(readString, false);
    setSize(getWidth(), readTop + 90);
    resized();
    repaint();
}

void ZConsoleNativeControlStringScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(ZGUIConstant::C_dialogScreenGroupTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    g.drawFittedText(ZLabelText::ZgetLabelText(c_introLabel), 50, 20, getWidth() - 100, 80,
                     juce::Justification::topLeft, 2);
    if (writeShown)
        ZdrawDialogGroupBox(g, {50, writeTop, getWidth() - 100, 80}, ZLabelText::ZgetLabelText(c_writeLabel));
    if (readShown)
        ZdrawDialogGroupBox(g, {50, readTop, getWidth() - 100, 80}, ZLabelText::ZgetLabelText(c_readLabel));
}

void ZConsoleNativeControlStringScreen::resized()
{
    writeEditor.setBounds(75, writeTop + 20, juce::jmax(0, getWidth() - 70 - 75), 40);
    readEditor.setBounds(75, readTop + 20, juce::jmax(0, getWidth() - 70 - 75), 40);
}

ZConsoleNativeControlStringDialog::ZConsoleNativeControlStringDialog() : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK))
{
    ZbuildScrolledScreen(C_nativeScreen, C_nativeScroll);
    addAndMakeVisible(C_nativeScroll);
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(600, 340);
}

ZConsoleNativeControlStringDialog::~ZConsoleNativeControlStringDialog()
{
    ZModalDialog::ZabandonDialog(this);
    ZdeleteScrolledScreen(C_nativeScreen, C_nativeScroll);
}

ZConsoleNativeControlStringDialog* ZConsoleNativeControlStringDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleNativeControlStringDialog>();
    return C_Singleton.get();
}

void ZConsoleNativeControlStringDialog::ZsetupDialog(ZControlBaseComponent* control)
{
    if (C_nativeScreen != nullptr)
        C_nativeScreen->ZsetupScreen(control);
}

void ZConsoleNativeControlStringDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsoleNativeControlStringDialog::resized()
{
    if (C_nativeScroll != nullptr && C_nativeScreen != nullptr)
    {
        C_nativeScroll->setBounds(0, 0, getWidth() - 4, getHeight() - 54);
        C_nativeScreen->setSize(juce::jmax(580, getWidth() - 24), C_nativeScreen->getHeight());
    }
    okButton.setBounds((getWidth() - 70) / 2, getHeight() - 39, 70, 30);
}

void ZConsoleNativeControlStringDialog::buttonClicked(juce::Button*)
{
    ZcloseDialog(*this, 1);
}
