#include "app/dialogs/ZConsole3rdPartyControlConfigDialog.h"

#include "app/dialogs/ZConsole3rdPartyControlManager.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "definitions/ZParameterDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/modules/ZDSP3rdPartyConfigData.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsole3rdPartyControlConfigDialog> ZConsole3rdPartyControlConfigDialog::C_Singleton;
ZConsole3rdPartyControlConfigScreen* ZConsole3rdPartyControlConfigDialog::C_3rdPartyScreen = nullptr;
ZScrollWindow* ZConsole3rdPartyControlConfigDialog::C_3rdPartyScroll = nullptr;

namespace
{
// Control Name, then the configuration rows.
constexpr int c_captions[] = {493, 494, 159, 474, 475, 495, 496, 497, 498};

void zstyleBox(juce::TextEditor& box, bool editable)
{
    box.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    box.setColour(juce::TextEditor::backgroundColourId, editable ? ZGUIConstant::C_dialogEditorBackgroundColour
                                                                 : ZGUIConstant::C_dialogEditorDisabledBackgroundColour);
    box.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    box.setEnabled(editable);
}
} // namespace

ZConsole3rdPartyControlConfigScreen::ZConsole3rdPartyControlConfigScreen()
{
    for (const int caption : c_captions)
    {
        auto* label = captions.add(new juce::Label({}, ZLabelText::ZgetLabelText(caption)));
        label->setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
        label->setColour(juce::Label::textColourId, ZGUIConstant::C_dialogScreenTextColour);
        addAndMakeVisible(label);
    }
    zstyleBox(nameBox, true);
    nameBox.addListener(this);
    addAndMakeVisible(nameBox);
    for (int i = 0; i < 8; ++i)
    {
        auto* box = infoBoxes.add(new juce::TextEditor());
        zstyleBox(*box, false);
        addAndMakeVisible(box);
    }
    setSize(580, 330);
}

ZConsole3rdPartyControlConfigScreen::~ZConsole3rdPartyControlConfigScreen()
{
    nameBox.removeListener(this);
}

bool ZConsole3rdPartyControlConfigScreen::ZisBoundToDSP() const
{
    return control != nullptr && control->ZgetBinding().ZmoduleTarget();
}

ZDSPModuleComponent* ZConsole3rdPartyControlConfigScreen::ZgetModule() const
{
    return control != nullptr ? dynamic_cast<ZDSPModuleComponent*>(control->ZgetOfflineModule()) : nullptr;
}

int ZConsole3rdPartyControlConfigScreen::ZgetMaximumNames() const
{
    if (ZisBoundToDSP() && !control->parameterList.isEmpty())
        if (auto* maker = dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst()))
            if (maker->dspType == ZORVAN_DSP_TYPE_VARNELLO)
                return 100;
    return 1000;
}

void ZConsole3rdPartyControlConfigScreen::ZsetupScreen(ZControlBaseComponent* element)
{
    control = element;
    currentName.clear();
    if (control != nullptr)
        control->Zget3rdPartyConfigName(currentName);
    nameBox.setText(currentName, false);
    const auto* definition =
        ZisBoundToDSP() ? dynamic_cast<const ZDSPParameterDefinition*>(control->ZgetDefinitionCache()) : nullptr;
    const int type = definition != nullptr && definition->thirdType < 4 ? definition->thirdType : 0;
    int maxRaw = control != nullptr ? control->maxValue : 0;
    int minRaw = control != nullptr ? control->minValue : 0;
    if (definition != nullptr)
    {
        maxRaw = juce::jmin(maxRaw, definition->maxValue);
        minRaw = juce::jmax(minRaw, definition->minValue);
    }
    const bool readOnly = definition == nullptr || definition->modType == 1;
    const juce::String yes = ZLabelText::ZgetLabelText(81), no = ZLabelText::ZgetLabelText(82);
    const juce::String texts[8] = {
        ZLabelText::ZgetLabelText(ZDSP3rdPartyConfigData::C_typeNameID[type]),
        ZLabelText::ZgetLabelText(readOnly ? 504 : 503),
        control != nullptr ? control->ZgetDSPDisplayStirngFromDisplayRawValue(maxRaw) : juce::String(),
        control != nullptr ? control->ZgetDSPDisplayStirngFromDisplayRawValue(minRaw) : juce::String(),
        juce::String(maxRaw),
        juce::String(minRaw),
        definition != nullptr && !definition->thirdToggle ? no : yes,
        definition != nullptr && !definition->thirdInc ? no : yes};
    for (int i = 0; i < 8; ++i)
        infoBoxes[i]->setText(texts[i], true);
    setSize(getWidth(), configTop + 250);
    resized();
}

void ZConsole3rdPartyControlConfigScreen::zrestoreName()
{
    nameBox.setText(currentName, false);
}

void ZConsole3rdPartyControlConfigScreen::textEditorTextChanged(juce::TextEditor& editor)
{
    if (&editor == &nameBox && !ZThirdPartyNames::ZcheckName(nameBox.getText(), false))
        zrestoreName();
}

void ZConsole3rdPartyControlConfigScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor != &nameBox)
        return;
    juce::String text = nameBox.getText();
    if (text == currentName)
        return;
    auto* module = ZgetModule();
    if (ZisBoundToDSP() && module != nullptr &&
        module->ZpropagateParentCheck3rdPartyControlConfigNameRequest(0, text))
    {
        ZDialogScreenListener::ZsendDialogScreenAction(listeners, Z_DIALOG_SCREEN_ACCEPT);
        return;
    }
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(155));
    zrestoreName();
}

void ZConsole3rdPartyControlConfigScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameBox)
        zrestoreName();
}

bool ZConsole3rdPartyControlConfigScreen::ZapplyName()
{
    const juce::String old = currentName;
    juce::String name = nameBox.getText();
    enteredName = name;
    if (old == name)
        return false;
    auto* module = ZgetModule();
    const bool usable = ZisBoundToDSP() && module != nullptr && control->parameterList.size() == 1 &&
                        control->parameterList.getFirst() != nullptr;
    if (old.isEmpty() && usable)
    {
        const int maximum = ZgetMaximumNames();
        if (module->ZpropagateParentCheck3rdPartyControlConfigCountRequest(0) >= maximum)
        {
            ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(156) + juce::String(maximum));
            zrestoreName();
            return false;
        }
    }
    const int key = usable ? (int) control->parameterList.getFirst()->ZgenerateParamKey() : 0;
    if (name.isEmpty())
    {
        if (usable && module->ZpropagateParentRemove3rdPartyControlConfigRequest(key, 0, module->componentID))
        {
            currentName.clear();
            return true;
        }
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(153));
        return false;
    }
    if (usable && module->ZpropagateParentSet3rdPartyControlConfigRequest(key, 0, module->componentID, name))
    {
        currentName = name;
        return true;
    }
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(152));
    zrestoreName();
    return false;
}

void ZConsole3rdPartyControlConfigScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    const struct
    {
        int top, height, title;
    } sections[] = {{nameTop, 55, 502}, {configTop, 230, 477}};
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeMedium));
    for (const auto& s : sections)
    {
        g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
        g.drawRoundedRectangle(50.0f, (float) s.top, (float) (w - 100), (float) s.height, 5.0f, 1.0f);
        g.setColour(ZGUIConstant::C_dialogScreenGroupTextColour);
        g.drawText(ZLabelText::ZgetLabelText(s.title), 55, s.top + 2, 400, 15, juce::Justification::centredLeft);
    }
}

void ZConsole3rdPartyControlConfigScreen::resized()
{
    const int boxWidth = getWidth() - 260;
    captions[0]->setBounds(70, nameTop + 20, 100, 20);
    nameBox.setBounds(175, nameTop + 20, boxWidth, 20);
    for (int i = 0; i < 8; ++i)
    {
        captions[i + 1]->setBounds(70, configTop + 20 + 25 * i, 100, 20);
        infoBoxes[i]->setBounds(175, configTop + 20 + 25 * i, boxWidth, 20);
    }
}

ZConsole3rdPartyControlConfigDialog::ZConsole3rdPartyControlConfigDialog()
    : okButton(ZLabelText::ZgetLabelText(79)), cancelButton(ZLabelText::ZgetLabelText(80))
{
    ZbuildScrolledScreen(C_3rdPartyScreen, C_3rdPartyScroll);
    C_3rdPartyScreen->listeners.add(this);
    addAndMakeVisible(C_3rdPartyScroll);
    for (auto* button : {&okButton, &cancelButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }
    setSize(600, 380);
}

ZConsole3rdPartyControlConfigDialog::~ZConsole3rdPartyControlConfigDialog()
{
    okButton.removeListener(this);
    cancelButton.removeListener(this);
    if (C_3rdPartyScreen != nullptr)
        C_3rdPartyScreen->listeners.removeAllInstancesOf(this);
    ZdeleteScrolledScreen(C_3rdPartyScreen, C_3rdPartyScroll);
}

ZConsole3rdPartyControlConfigDialog* ZConsole3rdPartyControlConfigDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsole3rdPartyControlConfigDialog>();
    return C_Singleton.get();
}

void ZConsole3rdPartyControlConfigDialog::ZsetupDialog(ZControlBaseComponent* control)
{
    ZgetInstance();
    C_3rdPartyScreen->ZsetupScreen(control);
}

void ZConsole3rdPartyControlConfigDialog::ZdialogScreenActionHandler(ZorvanDialogScreenAction action)
{
    if (action == Z_DIALOG_SCREEN_ACCEPT)
        buttonClicked(&okButton);
    else if (action == Z_DIALOG_SCREEN_CANCEL)
        buttonClicked(&cancelButton);
}

void ZConsole3rdPartyControlConfigDialog::focusGained(FocusChangeType)
{
    if (C_3rdPartyScreen != nullptr)
        C_3rdPartyScreen->nameBox.grabKeyboardFocus();
}

void ZConsole3rdPartyControlConfigDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsole3rdPartyControlConfigDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (C_3rdPartyScroll != nullptr && C_3rdPartyScreen != nullptr)
    {
        C_3rdPartyScroll->setSize(w - 4, h - 54);
        C_3rdPartyScreen->setSize(w < 604 ? 580 : w - 24, C_3rdPartyScreen->getHeight());
    }
    okButton.setBounds((w - 4) / 2 - 110, h - 39, 70, 30);
    cancelButton.setBounds((w - 4) / 2 + 40, h - 39, 70, 30);
}

void ZConsole3rdPartyControlConfigDialog::buttonClicked(juce::Button* button)
{
    if (button == &cancelButton)
        ZcloseDialog(*this, 0);
    else if (button == &okButton && C_3rdPartyScreen != nullptr && C_3rdPartyScreen->ZapplyName())
        ZcloseDialog(*this, 1);
}
