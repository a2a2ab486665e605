#include "app/dialogs/ZDeviceSetupScreenSupport.h"

#include "gui/foundation/ZGUIConstant.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace zsetup
{
namespace
{
constexpr int c_enabledLabel = 940;
constexpr int c_disabledLabel = 941;
constexpr int c_emptyNameLiteral = 490;
constexpr int c_longNameLiteral = 491;
constexpr int c_longestName = 32;
} // namespace

bool ZisOnline(ZPhysicalDevice* device)
{
    return device != nullptr && device->ZisDeviceOnline();
}

bool ZisLoggedOn(ZPhysicalDevice* device)
{
    return device != nullptr && device->ZisSetupPasswordValid();
}

bool ZcheckName(juce::TextEditor& editor, const juce::String& prefix, const juce::String& storedName)
{
    const int characters = editor.getText().length();
    if (characters >= 1 && characters <= c_longestName)
        return true;
    const int literal = characters == 0 ? c_emptyNameLiteral : c_longNameLiteral;
    ZMessageBox::ZshowWarningMessage(prefix + ZLiteral::ZgetLiteral(literal));
    editor.setText(storedName, juce::dontSendNotification);
    return false;
}

juce::String ZstateWord(bool on)
{
    return ZLabelText::ZgetLabelText(on ? c_enabledLabel : c_disabledLabel);
}

void ZsetCaption(juce::Button& button, const juce::String& caption)
{
    if (button.getButtonText() != caption)
    {
        button.setButtonText(caption);
        button.repaint();
    }
}

void ZshowToggle(juce::TextButton& button, const juce::String& prefix, bool on, bool coloured)
{
    ZsetCaption(button, prefix + ZstateWord(on));
    const juce::Colour face = coloured && on ? juce::Colours::blue : juce::Colours::grey;
    button.setColour(juce::TextButton::buttonColourId, face);
    button.setColour(juce::TextButton::buttonOnColourId, face);
    button.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    button.setColour(juce::TextButton::textColourOnId, juce::Colours::white);
}

void ZsetFieldColour(juce::Component& field, bool enabled)
{
    const juce::Colour colour = enabled ? ZGUIConstant::C_fieldEnabledColour : ZGUIConstant::C_fieldDisabledColour;
    if (dynamic_cast<juce::TextEditor*>(&field) != nullptr)
        field.setColour(juce::TextEditor::backgroundColourId, colour);
    else
        field.setColour(juce::ComboBox::backgroundColourId, colour);
    field.repaint();
}

void ZdrawText(juce::Graphics& g, const juce::String& text, int x, int y, int w, int h, float size,
               juce::Colour colour, juce::Justification justification)
{
    g.setColour(colour);
    g.setFont(juce::Font(size));
    g.drawText(text, x, y, w, h, justification, true);
}

void ZdrawGroup(juce::Graphics& g, int x, int y, int w, int h)
{
    g.setColour(ZGUIConstant::C_dialogScreenGroupBoxColour);
    g.drawRoundedRectangle((float) x, (float) y, (float) w, (float) h, 5.0f, 1.0f);
}
} // namespace zsetup
