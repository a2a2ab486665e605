/*
 * Edits the generic protocol identifier that comes first in a control's parameter list. Zshow
 * passes the identifier to the shared dialog, whose screen copies it into workingCopy. The edit
 * handlers change that copy and then refill the widgets from it, so the copy and not the widgets
 * holds the current state. The descriptions pointer sets how many key rows exist and how each
 * value is read, so a protocol change must set it before the rows are rebuilt. ZacceptScreen is
 * the step that writes the copy back.
 */
#include "app/generic/ZConsoleGenericControlDialog.h"

#include "app/dialogs/ZControlDialogOpener.h"
#include "app/dialogs/ZControlTargetRange.h"
#include "app/dialogs/ZDialogDrawing.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "core/ZLogger.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/generic/ZGenericProtocolDefinition.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZModalDialog.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"
#include "ids/generic/ZTypedAttrText.h"
#include "model/controls/ZControlBaseComponent.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <cmath>

std::unique_ptr<ZConsoleGenericControlDialog> ZConsoleGenericControlDialog::C_Singleton;
ZConsoleGenericControlScreen* ZConsoleGenericControlDialog::C_genericScreen = nullptr;
ZScrollWindow* ZConsoleGenericControlDialog::C_genericScroll = nullptr;

namespace
{
constexpr int c_noneLabel = 453;
constexpr int c_unknownLabel = 60;
constexpr int c_invalidIPMessage = 53;
constexpr int c_maxBelowMinMessage = 145;
constexpr int c_minAboveMaxMessage = 146;
// JUCE keeps combo box ID 0 for "nothing selected", so protocol 0 is listed under ID 1. The
// definition IDs in the same list must therefore differ from 1.
constexpr int c_noneItem = 1;
// Stands for message ID 0 in the message lists, for the same reason.
constexpr int c_noMessageItem = -1;
// Shared by paint, resized and zsizeScreen, which must agree on where the key rows begin.
constexpr int c_keyGroupTop = 330;
// Captions: device IP, max, min, decimals, protocol, then the four messages.
const char* const c_fixedCaptions[] = {"Device IP", "Control Value Max", "Control Value Min", "Num of decimal"};
constexpr int c_protocolLabel = 431;
// In role order, the same order as the pointers in zmessageID.
constexpr int c_messageLabels[] = {630, 631, 632, 633};
constexpr int c_groupLabels[] = {634, 428, 635, 636};
constexpr int c_groupTops[] = {10, 75, 165, c_keyGroupTop};

void zwarn(int message)
{
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(message));
}

// A typed bound: floor(x + 0.5) kept within 32 bits.
juce::int32 zroundBound(const juce::String& text)
{
    // Halves go up: 2.5 gives 3 and -2.5 gives -2.
    const double rounded = std::floor(text.getDoubleValue() + 0.5);
    // NaN would pass through jlimit unchanged, and casting it to an integer is undefined.
    if (std::isnan(rounded))
        return 0;
    // The limit is applied while the value is still a double, because casting a number outside 32
    // bits is undefined. A typed 3000000000 becomes 2147483647.
    return (juce::int32) juce::jlimit(-2147483648.0, 2147483647.0, rounded);
}
} // namespace

ZConsoleGenericControlScreen::ZConsoleGenericControlScreen()
{
    for (size_t i = 0; i < captions.size(); ++i)
    {
        // Captions 0 to 3 are fixed, 4 is the protocol and 5 to 8 are the messages; caption 6
        // takes c_messageLabels[1], the write reply.
        const juce::String text = i < 4   ? juce::String(c_fixedCaptions[i])
                                  : i == 4 ? ZLabelText::ZgetLabelText(c_protocolLabel)
                                           : ZLabelText::ZgetLabelText(c_messageLabels[i - 5]);
        ZstyleDialogLabel(captions[i], text, ZGUIConstant::C_dialogScreenTextColour);
        addAndMakeVisible(captions[i]);
    }
    for (auto* editor : {&ipEditor, &maxEditor, &minEditor})
    {
        ZstyleDialogEditor(*editor);
        editor->addListener(this);
        addAndMakeVisible(editor);
    }
    // The item ID is the count plus 1, since 0 cannot be an item ID: two decimals have ID 3.
    for (int d = 0; d <= 3; ++d)
        decimalBox.addItem(juce::String(d), d + 1);
    protocolBox.addItem(ZLabelText::ZgetLabelText(c_noneLabel), c_noneItem);
    if (auto* library = ZDefinitionLibraryManager::ZgetLibrary(Z_LIBRARY_GENERIC_PROTOCOL))
        for (const auto id : library->ZgetDefinitionIDList())
        {
            auto* definition = library->ZgetDefinition(id);
            if (definition == nullptr)
            {
                ZLogger::Zlog(ZLOG_ERROR, "ZObjectDeifnitionLibrary->ZgetDefinitionDescriptionList: Detected Null "
                                          "definition in hashmap");
                continue;
            }
            // The definition ID doubles as the item ID, so a selection turns back into a protocol
            // without a lookup table.
            protocolBox.addItem(definition->description.isNotEmpty() ? definition->description : definition->name,
                                (int) definition->definitionID);
        }
    for (juce::ComboBox* box : {&decimalBox, &protocolBox})
    {
        box->addListener(this);
        addAndMakeVisible(box);
    }
    for (auto& box : messageBoxes)
    {
        box.addListener(this);
        addAndMakeVisible(box);
    }
    setSize(765, 370);
}

ZConsoleGenericControlScreen::~ZConsoleGenericControlScreen()
{
    // With caller null, zcommitText returns at once should an editor lose focus during the
    // teardown.
    caller = nullptr;
    control = nullptr;
    rows.clear();
}

// Returns a reference into the working copy, so that callers can both read and assign the ID. The
// role is not checked and must be 0 to 3.
juce::uint32& ZConsoleGenericControlScreen::zmessageID(int role)
{
    juce::uint32* ids[] = {&workingCopy.writeMsgID, &workingCopy.writeReplyMsgID, &workingCopy.readMsgID,
                           &workingCopy.readReplyMsgID};
    return *ids[role];
}

// The cast fails both for an unknown ID and for a definition of another kind. That return comes
// before anything is changed, so the old descriptions and message lists are still in place.
bool ZConsoleGenericControlScreen::zloadProtocol(juce::uint32 protocolID, bool withNone, bool initialiseKeys)
{
    auto* definition = dynamic_cast<ZGenericProtocolDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(protocolID));
    if (definition == nullptr)
        return false;
    juce::Array<int> ids;
    juce::StringArray names;
    definition->ZgetMessageDescriptionList(ids, names);
    // Asked for when the user picks another protocol. ZsetupScreen passes false, since the
    // identifier just copied brings its own key values.
    if (initialiseKeys)
        ZGenericParameterIDInitializer::ZinitializeParameterIDData(definition->protocolDescription, &workingCopy);
    // Points into the definition, so it holds only as long as that definition exists.
    descriptions = &definition->protocolDescription.keyParamIDList;
    for (auto& box : messageBoxes)
    {
        // A notification would lead to comboBoxChanged, which writes the box's selection into the
        // working copy.
        box.clear(juce::dontSendNotification);
        if (withNone)
            box.addItem(ZLabelText::ZgetLabelText(c_noneLabel), c_noMessageItem);
        for (int i = 0; i < ids.size(); ++i)
            if (ids[i] != 0)
                box.addItem(names[i].isNotEmpty() ? names[i] : juce::String(ids[i]), ids[i]);
    }
    return true;
}

// The single item has the ID c_noMessageItem, so zreconstructComboBox selects it for a message ID
// of 0.
void ZConsoleGenericControlScreen::zfillOnly(int label)
{
    for (auto& box : messageBoxes)
    {
        box.clear(juce::dontSendNotification);
        box.addItem(ZLabelText::ZgetLabelText(label), c_noMessageItem);
    }
}

void ZConsoleGenericControlScreen::zsizeScreen()
{
    const int n = descriptions != nullptr ? (int) descriptions->size() : 0;
    // The last 30 are the key group's own margin, as in paint. Three keys give 330 + 75 + 30 =
    // 435, and no keys give 360.
    setSize(getWidth(), c_keyGroupTop + 25 * n + 30);
}

// Both pointers are kept, not owned, until the next setup, so the control and the identifier must
// outlive the editing. With a null id the working copy stays as it was, and later text edits are
// ignored.
void ZConsoleGenericControlScreen::ZsetupScreen(ZControlBaseComponent* element, ZDSPGenericParameterID* id)
{
    control = element;
    caller = id;
    if (id != nullptr)
        workingCopy.ZcopyFromIDObject(id);
    // An identifier whose protocol is not known here (another machine's custom protocol) shows no
    // keys or messages rather than those of the identifier shown before it.
    if (workingCopy.protocolID == 0 || !zloadProtocol(workingCopy.protocolID, true, false))
    {
        if (workingCopy.protocolID == 0)
            protocolBox.setSelectedId(c_noneItem, juce::dontSendNotification);
        descriptions = nullptr;
        zfillOnly(c_noneLabel);
    }
    // The rows come first because zreloadValueToScreen fills whatever rows exist, by index.
    zreconstructParamKeyFields();
    zreconstructComboBox();
    zreloadValueToScreen();
    zsizeScreen();
}

// Makes the row count equal to the number of key descriptions. Existing rows are reused with new
// captions, missing ones are created and surplus ones deleted.
void ZConsoleGenericControlScreen::zreconstructParamKeyFields()
{
    const int n = descriptions != nullptr ? (int) descriptions->size() : 0;
    for (int i = 0; i < n; ++i)
    {
        const auto& d = *(*descriptions)[(size_t) i];
        if (i >= rows.size())
        {
            auto* row = rows.add(new Row());
            ZstyleDialogLabel(row->name, {}, ZGUIConstant::C_dialogScreenTextColour);
            ZstyleDialogLabel(row->type, {}, ZGUIConstant::C_dialogScreenTextColour);
            ZstyleDialogEditor(row->value);
            // Registered once, when the row is created; a reused row already has its listener.
            row->value.addListener(this);
            addAndMakeVisible(row->name);
            addAndMakeVisible(row->type);
            addAndMakeVisible(row->value);
        }
        rows[i]->name.setText(d.NAME + " :", juce::dontSendNotification);
        rows[i]->type.setText(ZDeviceGenericParameterID::ZgetParamTypeName((juce::uint32) d.PARAM_ID_D_TYPE),
                              juce::dontSendNotification);
    }
    // Going from five keys to two removes three rows from index 2. The array owns the rows, and a
    // deleted JUCE component leaves its parent by itself.
    rows.removeRange(n, rows.size() - n);
    // Called directly, because setSize in zsizeScreen reaches resized only when the size really
    // changes, and new rows need bounds either way.
    resized();
    repaint();
}

void ZConsoleGenericControlScreen::zreconstructComboBox()
{
    const int decimals = workingCopy.numOfDecimal;
    if (decimals >= 0 && decimals <= 3)
        decimalBox.setSelectedId(decimals + 1, juce::dontSendNotification);
    else
        decimalBox.setText(juce::String(decimals), juce::dontSendNotification);
    protocolBox.setSelectedId(workingCopy.protocolID == 0 ? c_noneItem : (int) workingCopy.protocolID,
                              juce::dontSendNotification);
    // Silent selection matters here too: comboBoxChanged calls this method, and a notification
    // would start it again.
    for (int role = 0; role < C_messageRoles; ++role)
    {
        const juce::uint32 id = zmessageID(role);
        messageBoxes[(size_t) role].setSelectedId(id == 0 ? c_noMessageItem : (int) id, juce::dontSendNotification);
    }
}

void ZConsoleGenericControlScreen::zreloadValueToScreen()
{
    ipEditor.setText(workingCopy.deviceIP, false);
    maxEditor.setText(juce::String(workingCopy.dspMax), false);
    minEditor.setText(juce::String(workingCopy.dspMin), false);
    for (int i = 0; i < rows.size(); ++i)
    {
        // A row without a description gets type code 0.
        const auto code = descriptions != nullptr && i < (int) descriptions->size()
                              ? (juce::uint32) (*descriptions)[(size_t) i]->PARAM_ID_D_TYPE
                              : 0u;
        rows[i]->value.setText(ZTypedAttrText::ZformatKeyAttr(workingCopy, i, code), false);
    }
}

// Takes over the text of one editor if it is valid. Return and loss of focus both lead here, so
// the same text may arrive twice; the second time a bound equals the stored value and nothing
// happens.
void ZConsoleGenericControlScreen::zcommitText(juce::TextEditor& editor)
{
    if (caller == nullptr)
        return;
    const juce::String text = editor.getText();
    if (&editor == &ipEditor)
    {
        unsigned char bytes[4] = {};
        if (text.isNotEmpty())
        {
            // An address of four zero bytes is refused like an unreadable one. Empty text gives no
            // warning, and the reload below brings the old address back.
            if (ZUtility::ZconvertStringToIPAddress(text, bytes) && (bytes[0] | bytes[1] | bytes[2] | bytes[3]) != 0)
                workingCopy.deviceIP = text;
            else
                zwarn(c_invalidIPMessage);
        }
    }
    else if (&editor == &maxEditor || &editor == &minEditor)
    {
        if (ZUtility::ZisDoubleNumberString(text))
        {
            const bool isMax = &editor == &maxEditor;
            const juce::int32 value = zroundBound(text);
            juce::int32& bound = isMax ? workingCopy.dspMax : workingCopy.dspMin;
            // An unchanged value skips the range checks and their warnings.
            if (value != bound)
            {
                // With a minimum of 10, a typed maximum of 5 warns and keeps the old maximum,
                // while 10 is accepted because equal bounds are allowed.
                if (isMax && value < workingCopy.dspMin)
                    zwarn(c_maxBelowMinMessage);
                else if (!isMax && value > workingCopy.dspMax)
                    zwarn(c_minAboveMaxMessage);
                else
                {
                    bound = value;
                    zreconstructComboBox();
                }
            }
        }
    }
    else if (descriptions != nullptr)
        for (int i = 0; i < rows.size() && i < (int) descriptions->size(); ++i)
            if (&editor == &rows[i]->value)
                ZTypedAttrText::ZstoreKeyAttr(workingCopy, i, (juce::uint32) (*descriptions)[(size_t) i]->PARAM_ID_D_TYPE,
                                              text);
    // Runs for accepted and refused text alike: 12.6 typed as a bound is shown as 13, and a
    // refused entry gives way to the stored value.
    zreloadValueToScreen();
}

void ZConsoleGenericControlScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    zcommitText(editor);
}

void ZConsoleGenericControlScreen::textEditorFocusLost(juce::TextEditor& editor)
{
    zcommitText(editor);
}

void ZConsoleGenericControlScreen::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    zreloadValueToScreen();
}

void ZConsoleGenericControlScreen::comboBoxChanged(juce::ComboBox* box)
{
    const int selected = box->getSelectedId();
    if (box == &decimalBox)
    {
        // No item chosen (a text shown for a count outside the list) changes nothing.
        if (selected > 0 && selected < 6 && selected != workingCopy.numOfDecimal + 1)
            workingCopy.numOfDecimal = selected - 1;
    }
    else if (box == &protocolBox)
    {
        const juce::uint32 protocol = selected == c_noneItem ? 0u : (juce::uint32) juce::jmax(0, selected);
        // Choosing the current protocol again must not pass this test, or the key values already
        // entered would be initialised anew.
        if (protocol != workingCopy.protocolID)
        {
            workingCopy.protocolID = protocol;
            if (protocol == 0)
            {
                descriptions = nullptr;
                protocolBox.setSelectedId(c_noneItem, juce::dontSendNotification);
                zfillOnly(c_unknownLabel);
            }
            else
                zloadProtocol(protocol, false, true);
            // Follows the change of descriptions, from which the rows and then the screen height
            // are taken.
            zreconstructParamKeyFields();
            zsizeScreen();
        }
    }
    else
        for (int role = 0; role < C_messageRoles; ++role)
            if (box == &messageBoxes[(size_t) role])
                zmessageID(role) = selected == c_noMessageItem ? 0u : (juce::uint32) juce::jmax(0, selected);
    // Loading a protocol clears the message lists, so their selections are set again from the
    // working copy.
    zreconstructComboBox();
    zreloadValueToScreen();
}

void ZConsoleGenericControlScreen::buttonClicked(juce::Button*)
{
    zreloadValueToScreen();
}

void ZConsoleGenericControlScreen::ZacceptScreen()
{
    if (caller != nullptr)
        caller->ZcopyFromIDObject(&workingCopy);
    // Comes after the write-back, so the identifier already holds the new bounds.
    ZtakeFirstTargetRange<ZDSPGenericParameterID>(control);
}

void ZConsoleGenericControlScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    // The key group grows with the rows: its top of 330 plus 25 a row plus 30 ends at the height
    // set by zsizeScreen.
    const int heights[] = {55, 80, 155, 25 * rows.size() + 30};
    for (int i = 0; i < 4; ++i)
        ZdrawDialogGroupBox(g, {50, c_groupTops[i], getWidth() - 100, heights[i]},
                            ZLabelText::ZgetLabelText(c_groupLabels[i]));
}

void ZConsoleGenericControlScreen::resized()
{
    const int half = getWidth() / 2;
    captions[0].setBounds(70, 30, 100, 20);
    ipEditor.setBounds(175, 30, 200, 20);
    captions[1].setBounds(70, 95, 100, 20);
    maxEditor.setBounds(175, 95, 200, 20);
    captions[2].setBounds(half + 20, 95, 100, 20);
    minEditor.setBounds(half + 125, 95, 200, 20);
    captions[3].setBounds(70, 120, 100, 20);
    decimalBox.setBounds(175, 120, 200, 20);
    captions[4].setBounds(70, 185, 100, 20);
    protocolBox.setBounds(175, 185, 200, 20);
    for (int role = 0; role < C_messageRoles; ++role)
    {
        captions[(size_t) role + 5].setBounds(70, 210 + 25 * role, 100, 20);
        messageBoxes[(size_t) role].setBounds(175, 210 + 25 * role, 200, 20);
    }
    for (int i = 0; i < rows.size(); ++i)
    {
        // Row 2 is at 330 + 20 + 50 = 400.
        const int y = c_keyGroupTop + 20 + 25 * i;
        rows[i]->name.setBounds(70, y, 100, 20);
        rows[i]->type.setBounds(175, y, 150, 20);
        // jmax keeps the width from going negative on a screen narrower than 365.
        rows[i]->value.setBounds(345, y, juce::jmax(0, getWidth() - 20 - 345), 20);
    }
}

ZConsoleGenericControlDialog::ZConsoleGenericControlDialog()
    : ZScreenDialog(C_genericScreen, C_genericScroll, 825, 0)
{
}

ZConsoleGenericControlDialog* ZConsoleGenericControlDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsoleGenericControlDialog>();
    return C_Singleton.get();
}

void ZConsoleGenericControlDialog::ZsetupDialog(ZControlBaseComponent* element, ZDSPGenericParameterID* parameter)
{
    control = element;
    id = parameter;
    if (C_genericScreen != nullptr)
        C_genericScreen->ZsetupScreen(element, parameter);
}

// Looks at the first parameter alone. An empty list or a parameter of another kind returns false,
// and no dialog is set up or shown.
bool ZGenericControlDialogs::Zshow(ZControlBaseComponent& control, int dialogID)
{
    auto* parameter = control.parameterList.isEmpty()
                          ? nullptr
                          : dynamic_cast<ZDSPGenericParameterID*>(control.parameterList.getFirst());
    if (parameter == nullptr)
        return false;
    auto* dialog = ZConsoleGenericControlDialog::ZgetInstance();
    dialog->ZsetupDialog(&control, parameter);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(427), true, false, dialogID);
    return true;
}

void ZGenericControlDialogs::Zdelete()
{
    // Pointers obtained earlier from ZgetInstance end here; its next call builds a new dialog.
    ZConsoleGenericControlDialog::C_Singleton.reset();
}
