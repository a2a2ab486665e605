/*
 * Implements four small prompts on a shared frame: a line of text, a choice from a list, a page
 * size and the settings of a CAN panel. Each keeps its answer in members while the user edits and
 * ends through ZcloseDialog, with 0 for Ok and 1 for cancel. The answer is read from those members
 * after closing. Boxes are refilled without notification, so showing a value doesn't set off the
 * handlers that take one in.
 */
#include "app/dialogs/ZAsyncPrompts.h"

#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZAsyncUserInputDialog> ZAsyncUserInputDialog::C_Singleton;
std::unique_ptr<ZAsyncUserSelectionDialog> ZAsyncUserSelectionDialog::C_Singleton;
std::unique_ptr<ZAsyncControlPageSizeDialog> ZAsyncControlPageSizeDialog::C_Singleton;
std::unique_ptr<ZAsyncCANPanelConfigDialog> ZAsyncCANPanelConfigDialog::C_Singleton;

const juce::String ZAsyncCANPanelConfigDialog::C_PanelTypeName[3] = {"4 Buttons 1 Knob", "4 Buttons", "1 Knob"};
// The position ties the lists together: entry i belongs to the item with ID i + 1 in typeBox, so a
// new order here changes which panel a choice stands for.
const juce::String ZAsyncCANPanelConfigDialog::C_PanelTypeResourceName[3] = {"CAN_S4K1_xml", "CAN_S4_xml",
                                                                             "CAN_K1_xml"};

namespace
{
constexpr int c_titleLabelID = 423;
constexpr int c_customSizeLabelID = 424;
constexpr int c_widthLabelID = 118;
constexpr int c_heightLabelID = 119;
constexpr int c_canTitleLabelID = 869;
constexpr int c_canNameLabelID = 114;
constexpr int c_canTypeLabelID = 115;
constexpr int c_canBusLabelID = 870;
constexpr int c_nameInUseMessageID = 121;
constexpr int c_busInUseMessageID = 428;

// Works on whichever component has the focus, which need not belong to a prompt.
void zremoveKeyboardFocus()
{
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}

// Title label and field of the input and selection prompts, for size (w, h) and row height r.
void zplaceTitleAndField(int w, int h, int r, juce::Component& title, juce::Component& field)
{
    // A width of 350 gives a field of 290 at x = 30; from 460 on the field stays at 400. With
    // height 150 and row height 20 the title starts at 25 and the field at 25 + 30 = 55, clear of
    // the buttons at 110.
    const int f = w < 460 ? w - 60 : 400;
    const int x = (w - f) / 2;
    const int top = (h - 3 * r - 40) / 2;
    title.setBounds(x, top, f, r);
    field.setBounds(x, top + 3 * r / 2, f, r);
}

void zstyleTitle(juce::Label& label, float fontSize)
{
    label.setJustificationType(juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, juce::Colours::darkgrey);
    label.setFont(juce::Font(fontSize));
}
} // namespace

// ---- shared frame ----

ZAsyncPromptBase::ZAsyncPromptBase()
    : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK)), cancelButton(ZLabelText::ZgetLabelText(ZLABEL_CANCEL))
{
    okButton.addListener(this);
    cancelButton.addListener(this);
    addAndMakeVisible(okButton);
    addAndMakeVisible(cancelButton);
}

ZAsyncPromptBase::~ZAsyncPromptBase()
{
    okButton.removeListener(this);
    cancelButton.removeListener(this);
}

void ZAsyncPromptBase::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    g.setColour(juce::Colours::darkgrey);
    g.drawRect(getLocalBounds(), 1);
}

// Closing the window takes the same way as Cancel, so the prompt's own zcancel decides what
// becomes of its answer.
void ZAsyncPromptBase::ZdialogWindowCloseRequested()
{
    zcancel();
}

void ZAsyncPromptBase::zplaceButtons()
{
    const int w = getWidth();
    const int h = getHeight();
    // Both buttons keep 40 from the centre line: at width 350 Ok spans 65 to 135 and Cancel 215 to
    // 285.
    okButton.setBounds(w / 2 - 110, h - 40, 70, 30);
    cancelButton.setBounds(w / 2 + 40, h - 40, 70, 30);
}

// ---- one line of text ----

ZAsyncUserInputDialog::ZAsyncUserInputDialog()
{
    fontSize = (int32_t) ZLookAndFeel::C_fontSizeTitle;
    zstyleTitle(titleLabel, (float) fontSize);
    inputBox.setFont(juce::Font((float) fontSize));
    inputBox.setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
    inputBox.addListener(this);
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(inputBox);
    // Comes last because it triggers resized, which places the label, the box and the buttons.
    setSize(width, height);
}

ZAsyncUserInputDialog::~ZAsyncUserInputDialog()
{
    inputBox.removeListener(this);
}

ZAsyncUserInputDialog* ZAsyncUserInputDialog::ZgetInstance()
{
    // Like the other getters here, this one doesn't build the dialog:
    // ZApplicationDialogs::ZcreateDialogs must have run.
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

// Only the first argument has an effect, as the font size; the prompt itself returns to its fixed
// 350 x 150.
void ZAsyncUserInputDialog::ZsetDialogSize(int size, int, int, int)
{
    width = 350;
    height = 150;
    rowHeight = 20;
    fontSize = size;
    titleLabel.setFont(juce::Font((float) size));
    inputBox.setFont(juce::Font((float) size));
    // setFont affects only text entered later, so text already in the box has to be converted
    // separately.
    inputBox.applyFontToAllText(juce::Font((float) size));
    setSize(width, height);
}

void ZAsyncUserInputDialog::resized()
{
    zplaceTitleAndField(getWidth(), getHeight(), rowHeight, titleLabel, inputBox);
    zplaceButtons();
}

void ZAsyncUserInputDialog::mouseDown(const juce::MouseEvent& event)
{
    // Only a click on the prompt's own background ends the typing, not one that was made on a
    // child component.
    if (event.eventComponent == this)
        zremoveKeyboardFocus();
}

void ZAsyncUserInputDialog::zaccept()
{
    zremoveKeyboardFocus();
    text = inputBox.getText();
    ZcloseDialog(*this, 0);
}

void ZAsyncUserInputDialog::zcancel()
{
    zremoveKeyboardFocus();
    // An empty text can also come from Ok on an empty box, so only the closing code, 1 here and 0
    // there, tells the two apart.
    text = {};
    ZcloseDialog(*this, 1);
}

void ZAsyncUserInputDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        zaccept();
    else if (button == &cancelButton)
        zcancel();
}

void ZAsyncUserInputDialog::textEditorReturnKeyPressed(juce::TextEditor&)
{
    zaccept();
}

// Escape cancels the whole prompt here, while in the page size and CAN prompts it only undoes the
// typing.
void ZAsyncUserInputDialog::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    text = {};
    ZcloseDialog(*this, 1);
}

// ---- a choice from a list ----

ZAsyncUserSelectionDialog::ZAsyncUserSelectionDialog()
{
    fontSize = (int32_t) ZLookAndFeel::C_fontSizeTitle;
    zstyleTitle(titleLabel, (float) fontSize);
    optionBox.setColour(juce::ComboBox::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(optionBox);
    setSize(width, height);
}

ZAsyncUserSelectionDialog::~ZAsyncUserSelectionDialog() = default;

ZAsyncUserSelectionDialog* ZAsyncUserSelectionDialog::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

// Items get their list position + 1 as ID, because a ComboBox reserves 0 for no selection. For the
// options "A", "" and "C" the IDs are 1 and 3, so choosing "C" answers 2, its place in the
// caller's list.
void ZAsyncUserSelectionDialog::ZsetOptionList(const juce::String& title, const juce::StringArray& options, int)
{
    titleLabel.setText(title, juce::dontSendNotification);
    optionBox.clear(juce::dontSendNotification);
    for (int i = 0; i < options.size(); ++i)
        if (options[i].isNotEmpty())
            optionBox.addItem(options[i], i + 1);
    // The first item is preselected, so Ok gives an answer even if the user touches nothing.
    if (optionBox.getNumItems() > 0)
        optionBox.setSelectedItemIndex(0, juce::dontSendNotification);
    // A list with no usable entries leaves -1, the same value that a cancelled prompt gives.
    selectedIndex = optionBox.getNumItems() > 0 ? optionBox.getSelectedId() - 1 : -1;
}

void ZAsyncUserSelectionDialog::resized()
{
    zplaceTitleAndField(getWidth(), getHeight(), rowHeight, titleLabel, optionBox);
    zplaceButtons();
}

void ZAsyncUserSelectionDialog::zcancel()
{
    selectedIndex = -1;
    ZcloseDialog(*this, 1);
}

void ZAsyncUserSelectionDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        // The item ID is the position in the caller's list + 1, so skipped empty entries
        // do not shift the answer.
        selectedIndex = optionBox.getSelectedId() > 0 ? optionBox.getSelectedId() - 1 : -1;
        // Ok on an empty list closes with 0 as well, with selectedIndex at -1, so the closing code
        // alone doesn't prove that something was chosen.
        ZcloseDialog(*this, 0);
    }
    else if (button == &cancelButton)
        zcancel();
}

// ---- control page size ----

ZAsyncControlPageSizeDialog::ZAsyncControlPageSizeDialog()
{
    const juce::Font large(ZLookAndFeel::C_fontSizeLarge);
    titleLabel.setText(ZLabelText::ZgetLabelText(c_titleLabelID), juce::dontSendNotification);
    zstyleTitle(titleLabel, ZLookAndFeel::C_fontSizeLarge);
    for (auto* caption : {&widthCaption, &heightCaption})
    {
        caption->setFont(large);
        caption->setJustificationType(juce::Justification::centredRight);
        caption->setColour(juce::Label::textColourId, juce::Colours::darkgrey);
        addAndMakeVisible(*caption);
    }
    widthCaption.setText(ZLabelText::ZgetLabelText(c_widthLabelID) + " :", juce::dontSendNotification);
    heightCaption.setText(ZLabelText::ZgetLabelText(c_heightLabelID) + " :", juce::dontSendNotification);
    sizeBox.setJustificationType(juce::Justification::centred);
    sizeBox.setColour(juce::ComboBox::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
    sizeBox.addListener(this);
    for (auto* box : {&widthBox, &heightBox})
    {
        box->setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
        box->addListener(this);
        addAndMakeVisible(*box);
    }
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(sizeBox);
    setSize(width, height);
}

ZAsyncControlPageSizeDialog::~ZAsyncControlPageSizeDialog()
{
    sizeBox.removeListener(this);
    widthBox.removeListener(this);
    heightBox.removeListener(this);
}

ZAsyncControlPageSizeDialog* ZAsyncControlPageSizeDialog::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

// Accepts whole numbers from 200 to 3000, both ends included: "200" passes, while "199", "3001",
// "-300" and "20.5" are refused.
bool ZAsyncControlPageSizeDialog::ZisValidPageSizeText(const juce::String& text)
{
    // Nine digits fit in a 32-bit int, so the conversion below can't overflow.
    if (text.isEmpty() || !text.containsOnly("0123456789") || text.length() > 9)
        return false;
    const int value = text.getIntValue();
    return value >= 200 && value <= 3000;
}

void ZAsyncControlPageSizeDialog::resized()
{
    const int w = getWidth();
    // The row is shared by two captions and two boxes of equal width: at a width of 500, f is 400
    // and q is 100, so they start at 50, 150, 250 and 350.
    const int f = juce::jmin(w, 460) - 60;
    const int q = f / 4;
    const int x = (w - f) / 2;
    titleLabel.setBounds(x, 20, f, 20);
    sizeBox.setBounds(x, 45, f, 20);
    widthCaption.setBounds(x, 85, q, 20);
    widthBox.setBounds(x + q, 85, q, 20);
    heightCaption.setBounds(x + 2 * q, 85, q, 20);
    heightBox.setBounds(x + 3 * q, 85, q, 20);
    zplaceButtons();
}

// The boxes are always written from pageWidth and pageHeight, which hold the last accepted size.
// This is how refused input disappears.
void ZAsyncControlPageSizeDialog::zshowSize()
{
    widthBox.setText(juce::String(pageWidth), juce::dontSendNotification);
    heightBox.setText(juce::String(pageHeight), juce::dontSendNotification);
}

void ZAsyncControlPageSizeDialog::comboBoxChanged(juce::ComboBox* box)
{
    if (box != &sizeBox)
        return;
    const int id = sizeBox.getSelectedId();
    const bool custom = id == C_customSizeID;
    // Preset IDs count from 1, so ID 3 reads entry 2; both arrays need at least presetCount
    // entries. The custom choice skips this and keeps the current size as the starting point for
    // typing.
    if (!custom && id >= 1 && id <= presetCount && presetWidths != nullptr && presetHeights != nullptr)
    {
        pageWidth = presetWidths[id - 1];
        pageHeight = presetHeights[id - 1];
    }
    zshowSize();
    for (auto* editor : {&widthBox, &heightBox})
    {
        // Typing is open only for the custom choice, so a preset's numbers can't be altered while
        // its name is still shown.
        editor->setEnabled(custom);
        editor->setColour(juce::TextEditor::backgroundColourId,
                          custom ? ZGUIConstant::C_dialogEditorBackgroundColour
                                 : ZGUIConstant::C_dialogEditorDisabledBackgroundColour);
    }
}

// Takes the text of one box if it is valid, otherwise keeps the old value. With a width of 800,
// typing "150" puts 800 back in the box.
void ZAsyncControlPageSizeDialog::ztakeTypedSize(juce::TextEditor& editor)
{
    const juce::String typed = editor.getText();
    if (ZisValidPageSizeText(typed))
    {
        if (&editor == &widthBox)
            pageWidth = typed.getIntValue();
        else if (&editor == &heightBox)
            pageHeight = typed.getIntValue();
    }
    zshowSize();
}

void ZAsyncControlPageSizeDialog::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    ztakeTypedSize(editor);
}

// Leaving the box counts as confirming it, so a typed size is taken without the Return key.
void ZAsyncControlPageSizeDialog::textEditorFocusLost(juce::TextEditor& editor)
{
    ztakeTypedSize(editor);
}

void ZAsyncControlPageSizeDialog::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    // Restores only the box being edited and leaves the prompt open.
    editor.setText(juce::String(&editor == &widthBox ? pageWidth : pageHeight), juce::dontSendNotification);
}

void ZAsyncControlPageSizeDialog::zcancel()
{
    // Zero lies outside the range that typed sizes must keep, so it can't be mistaken for one.
    pageWidth = 0;
    pageHeight = 0;
    ZcloseDialog(*this, 1);
}

void ZAsyncControlPageSizeDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(*this, 0);
    else if (button == &cancelButton)
        zcancel();
}

// ---- CAN panel ----

ZAsyncCANPanelConfigDialog::ZAsyncCANPanelConfigDialog()
{
    for (int i = 0; i < 3; ++i)
        typeBox.addItem(ZLabelText::ZgetLabelText(ZLABEL_CAN_PANEL_TYPE_FIRST + i), i + 1);
    // Bus ID i is stored under item ID i + 1, since 0 means no selection. Every conversion between
    // busID and the box has to apply this shift.
    for (int i = 0; i < 16; ++i)
        busIDBox.addItem(juce::String(i), i + 1);
    typeBox.addListener(this);
    busIDBox.addListener(this);
    nameBox.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    nameBox.setColour(juce::TextEditor::backgroundColourId, ZGUIConstant::C_dialogEditorBackgroundColour);
    nameBox.addListener(this);
    addAndMakeVisible(typeBox);
    addAndMakeVisible(busIDBox);
    addAndMakeVisible(nameBox);
    setSize(500, 280);
}

ZAsyncCANPanelConfigDialog::~ZAsyncCANPanelConfigDialog()
{
    typeBox.removeListener(this);
    busIDBox.removeListener(this);
    nameBox.removeListener(this);
}

ZAsyncCANPanelConfigDialog* ZAsyncCANPanelConfigDialog::ZgetInstance()
{
    jassert(C_Singleton != nullptr);
    return C_Singleton.get();
}

// Looks through the controller's children for another CAN panel with this bus ID; children of
// other types are passed over.
bool ZAsyncCANPanelConfigDialog::zisBusIDUsed(int id) const
{
    if (controller == nullptr)
        return false;
    for (auto* child : controller->ZgetChildList())
        if (auto* other = dynamic_cast<ZControlPanelCANContainer*>(child))
            if (other != panel && other->ZgetCANBusID() == id)
                return true;
    return false;
}

void ZAsyncCANPanelConfigDialog::zshowBusID()
{
    // A busID of 16 or above has no item, so the box is left without a selection.
    if (busID < 16)
        busIDBox.setSelectedId(busID + 1, juce::dontSendNotification);
    else
        busIDBox.setSelectedItemIndex(-1, juce::dontSendNotification);
}

// Prepares the prompt for one of two tasks: changing canPanel or, when that is null, describing a
// new panel, the only case in which defaultName is used. The controller and panel pointers are
// kept for later checks, so both objects must stay alive while the prompt is open.
void ZAsyncCANPanelConfigDialog::ZsetupDialog(ZCANControllerContainer* canController,
                                              ZControlPanelCANContainer* canPanel, juce::String& defaultName)
{
    // Set before anything else, because the search for a free bus ID below reads both through
    // zisBusIDUsed.
    controller = canController;
    panel = canPanel;
    if (panel != nullptr)
    {
        panelName = panel->name;
        // The suffix is cut off so that the user edits the bare name; a name without it is shown
        // whole.
        if (panelName.endsWith(panel->ZgetBusIDSuffix()))
            panelName = panelName.dropLastCharacters(panel->ZgetBusIDSuffix().length());
        // The type of an existing panel can't be changed, only its name and bus ID.
        typeBox.setEnabled(false);
        typeResourceName = panel->panelResource;
        // Clears the choice left from an earlier use. If no entry matches the panel's resource,
        // the box stays blank while typeResourceName still holds the panel's value.
        typeBox.setSelectedItemIndex(-1, juce::dontSendNotification);
        for (int i = 0; i < 3; ++i)
            if (C_PanelTypeResourceName[i] == typeResourceName)
                typeBox.setSelectedId(i + 1, juce::dontSendNotification);
        busID = panel->ZgetCANBusID();
    }
    else
    {
        panelName = defaultName;
        typeBox.setEnabled(true);
        typeBox.setSelectedId(1, juce::dontSendNotification);
        typeResourceName = C_PanelTypeResourceName[0];
        // Stands until a free ID is found and remains if all 16 are taken. With 0, 1 and 3 in use
        // the loop stops at 2.
        busID = C_noFreeBusID;
        for (int id = 0; id < 16; ++id)
            if (!zisBusIDUsed(id))
            {
                busID = (juce::uint8) id;
                break;
            }
    }
    nameBox.setText(panelName, juce::dontSendNotification);
    zshowBusID();
}

// The name is given without the bus ID suffix that ZsetupDialog removed, and id may be
// C_noFreeBusID.
void ZAsyncCANPanelConfigDialog::ZgetResult(juce::String& name, juce::String& resourceName, juce::uint8& id)
{
    name = panelName;
    resourceName = typeResourceName;
    id = busID;
}

void ZAsyncCANPanelConfigDialog::paint(juce::Graphics& g)
{
    // Comes first because it fills the whole background and would otherwise cover the captions.
    ZAsyncPromptBase::paint(g);
    const int w = getWidth();
    g.setColour(ZGUIConstant::C_dialogScreenTextColour);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeTitle));
    g.drawText(ZLabelText::ZgetLabelText(c_canTitleLabelID), 75, 20, w - 150, 20, juce::Justification::centred);
    g.setFont(juce::Font(ZLookAndFeel::C_fontSizeLarge));
    const int captions[3] = {c_canNameLabelID, c_canTypeLabelID, c_canBusLabelID};
    // The steps of 25 from 70 give 70, 95 and 120, the same rows that resized uses for the boxes;
    // the two must be changed together.
    for (int i = 0; i < 3; ++i)
        g.drawText(ZLabelText::ZgetLabelText(captions[i]), 75, 70 + 25 * i, 120, 20, juce::Justification::centredRight);
}

void ZAsyncCANPanelConfigDialog::resized()
{
    nameBox.setBounds(225, 70, 200, 20);
    typeBox.setBounds(225, 95, 200, 20);
    busIDBox.setBounds(225, 120, 200, 20);
    zplaceButtons();
}

void ZAsyncCANPanelConfigDialog::comboBoxChanged(juce::ComboBox* box)
{
    const int id = box->getSelectedId();
    if (box == &typeBox)
    {
        // An ID of 0, which means no selection, leaves the resource name as it was.
        if (id >= 1 && id <= 3)
            typeResourceName = C_PanelTypeResourceName[id - 1];
    }
    else if (box == &busIDBox && id >= 1 && id <= 16)
    {
        // Item 6 stands for bus ID 5. The box already shows the new choice at this point, so a
        // refused one has to be set back from busID.
        if (zisBusIDUsed(id - 1))
        {
            ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(c_busInUseMessageID));
            zshowBusID();
        }
        else
            busID = (juce::uint8)(id - 1);
    }
}

// Takes over the typed name if the controller has it free, or else offers the free one it
// suggests. Answering no keeps the previous name.
void ZAsyncCANPanelConfigDialog::ztakeTypedName()
{
    const juce::String typed = nameBox.getText();
    // An unchanged name isn't looked up, so a focus loss after Return doesn't ask the same
    // question again.
    if (typed == panelName)
        return;
    // Without a controller there is nothing to compare with, and the typed name is taken as it is.
    const juce::String available = controller != nullptr ? controller->ZobtainAvailableName(typed) : typed;
    if (available == typed)
        panelName = typed;
    else if (ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(c_nameInUseMessageID) + available))
        panelName = available;
    // The box may still hold a refused name, so it is rewritten with the one now in force.
    nameBox.setText(panelName, juce::dontSendNotification);
}

void ZAsyncCANPanelConfigDialog::textEditorReturnKeyPressed(juce::TextEditor&)
{
    ztakeTypedName();
}

void ZAsyncCANPanelConfigDialog::textEditorFocusLost(juce::TextEditor&)
{
    ztakeTypedName();
}

void ZAsyncCANPanelConfigDialog::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    nameBox.setText(panelName, juce::dontSendNotification);
}

// Unlike the other prompts this one doesn't clear its values, so ZgetResult still returns them
// after a cancel; only the closing code 1 shows that they are to be ignored.
void ZAsyncCANPanelConfigDialog::zcancel()
{
    ZcloseDialog(*this, 1);
}

void ZAsyncCANPanelConfigDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(*this, 0);
    else if (button == &cancelButton)
        zcancel();
}
