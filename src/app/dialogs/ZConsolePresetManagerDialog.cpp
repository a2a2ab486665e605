/*
 * Edits a project's presets in a list of rows and shows the values one preset holds in a read-only
 * table. A preset has two parts that must stay in step: its name and mute flag in the preset
 * container, and its values inside the project's DSP devices. Renaming touches only the container,
 * while deleting and copying also walk the devices. A copy runs in two halves: zstartCopy
 * remembers the source and opens the new-preset dialog, and the modal result callback then leads
 * to zfinishCopy. ZsetupDialog has to supply the project and the preset list before the rows mean
 * anything.
 */
#include "app/dialogs/ZConsolePresetManagerDialog.h"

#include "app/dialogs/ZConsoleNewPresetDialog.h"
#include "app/dialogs/ZDialogDrawing.h"
#include "app/dialogs/ZScrolledScreen.h"
#include "core/ZLogger.h"
#include "gui/ZLookAndFeel.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/modules/ZModuleValue.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

std::unique_ptr<ZConsolePresetManagerDialog> ZConsolePresetManagerDialog::C_Singleton;
ZConsolePresetManagerScreen* ZConsolePresetManagerDialog::C_managerScreen = nullptr;
ZScrollWindow* ZConsolePresetManagerDialog::C_managerScroll = nullptr;
std::unique_ptr<ZConsolePresetDetailDialog> ZConsolePresetDetailDialog::C_Singleton;
ZConsolePresetDetailScreen* ZConsolePresetDetailDialog::C_presetDetailScreen = nullptr;
ZScrollWindow* ZConsolePresetDetailDialog::C_presetDetailScroll = nullptr;

namespace
{
constexpr int c_presetRowLabel = 1109; // "Preset", before a row's number
constexpr int c_invalidNumberMessage = 86;
constexpr int c_emptyNameMessage = 87;
constexpr int c_duplicateNameMessage = 88;
constexpr int c_deleteQuestionMessage = 91;
constexpr int c_deleteErrorMessage = 92;
constexpr int c_copyErrorMessage = 93;
constexpr int c_copyAbove70Message = 262;
// The number of rows for a project whose projectType is 0, and also the row index from which a
// finished copy brings an extra message. Rows count from 0, so index 70 is the row labelled 71.
constexpr int c_smallCapacity = 70;

// One table column: the id of its heading text and its starting width. The column id is the
// position plus 1, as JUCE does not allow id 0, and the cases in ZgetCellText follow this order.
struct Column
{
    int label;
    int width;
};
constexpr Column c_columns[] = {{546, 180}, {547, 180}, {548, 60}, {549, 60}, {550, 100}, {563, 120}};

void zwarn(int message)
{
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(message));
}

// The devices that hold preset values: each is asked in child order; false when one failed,
// asked false when there were none.
template <typename Step>
bool zforEachPresetDevice(ZProjectContainer& project, bool& asked, Step step)
{
    bool ok = true;
    asked = false;
    for (auto* child : project.children)
    {
        auto* device = dynamic_cast<ZDSPBaseDevice*>(child);
        // Children of other kinds and devices without preset values are passed over and do not set
        // asked.
        if (device == nullptr || !device->ZholdsPresetValues())
            continue;
        asked = true;
        // The step stands before the && on purpose: the other way round, the first failure would
        // stop the remaining devices from being asked. One failure among three devices still runs
        // all three and returns false.
        ok = step(*device) && ok;
    }
    return ok;
}
} // namespace

// ---- detail ----

ZConsolePresetDetailScreen::ZConsolePresetDetailScreen()
{
    table.setModel(this);
    table.setOutlineThickness(1);
    table.setColour(juce::ListBox::outlineColourId, juce::Colours::grey);
    // Columns can shrink to 40 and have no upper limit, which is what -1 means here.
    for (int c = 0; c < (int) std::size(c_columns); ++c)
        table.getHeader().addColumn(ZLabelText::ZgetLabelText(c_columns[c].label), c + 1, c_columns[c].width, 40, -1,
                                    juce::TableHeaderComponent::defaultFlags);
    addAndMakeVisible(table);
    setSize(740, 530);
}

ZConsolePresetDetailScreen::~ZConsolePresetDetailScreen()
{
    // The table is a member and outlives this destructor body, so it must not keep a model pointer
    // to a screen that is going away.
    table.setModel(nullptr);
}

void ZConsolePresetDetailScreen::ZloadPreset(ZProjectContainer* target, juce::uint16 preset)
{
    project = target;
    // The old rows go first, so a null project leaves an empty table. Otherwise the devices append
    // their rows in child order, which puts each device's rows together as the blanking in
    // ZgetCellText expects.
    rows.clear();
    if (project != nullptr)
        for (auto* child : project->children)
        {
            auto* base = dynamic_cast<ZBaseDevice*>(child);
            auto* dsp = dynamic_cast<ZDSPBaseDevice*>(child);
            if (base != nullptr && dsp != nullptr && base->ZisDSPDevice())
                dsp->ZfillDevicePresetList(rows, preset);
        }
    // updateContent makes the table ask for the row count again. The repaint is needed as well,
    // since another preset can have the same number of rows with different values.
    table.updateContent();
    table.repaint();
}

int ZConsolePresetDetailScreen::getNumRows()
{
    return rows.size();
}

juce::String ZConsolePresetDetailScreen::ZgetCellText(int row, int column) const
{
    auto* value = dynamic_cast<ZZorvanModuleValue*>(rows[row]);
    // An entry of another type, or one without display data, gives empty text in each column.
    if (value == nullptr || value->display == nullptr)
        return {};
    const auto& d = *value->display;
    const ZModuleValueDisplay* above = nullptr;
    // For row 0 the index is -1, for which a JUCE array returns null, so the first row shows its
    // names in full.
    if (auto* previous = dynamic_cast<ZZorvanModuleValue*>(rows[row - 1]))
        above = previous->display.get();
    switch (column)
    {
    case 1:
        // A name equal to the one above is left blank, so the rows read as groups.
        return above != nullptr && above->ownerName == d.ownerName ? juce::String() : d.ownerName;
    case 2:
        // The owner is compared too, so a new owner repeats the module name. Rows A/EQ, A/EQ, B/EQ
        // show EQ, blank, EQ in this column.
        return above != nullptr && above->ownerName == d.ownerName && above->moduleName == d.moduleName
                   ? juce::String()
                   : d.moduleName;
    case 3:
        // Channels count from 0 and are shown from 1, so channel 0 reads "1". From 255 upwards the
        // text of label 551 is shown instead; for aux a negative number does the same.
        return d.channel >= 255 ? ZLabelText::ZgetLabelText(551) : juce::String(d.channel + 1);
    case 4:
        return d.aux < 0 ? ZLabelText::ZgetLabelText(551) : juce::String(d.aux + 1);
    case 5:
        return d.parameterName;
    case 6:
        return d.text;
    default:
        return {};
    }
}

void ZConsolePresetDetailScreen::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll(juce::Colours::lightblue);
    else if (row % 2 == 1)
        g.fillAll(juce::Colour(0xffeeeeee));
}

void ZConsolePresetDetailScreen::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    // The grid lines are drawn before the checks, so a cell that is refused below still has its
    // borders.
    g.setColour(juce::Colours::grey);
    g.fillRect(0, height - 1, width, 1);
    g.fillRect(width - 1, 0, 1, height);
    if (dynamic_cast<ZZorvanModuleValue*>(rows[row]) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZConsolePresetDetailScreen::paintCell: Invalid row number");
        return;
    }
    if (column < 1 || column > 6)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZConsolePresetDetailScreen::paintCell: Invalid Column ID");
        return;
    }
    g.setColour(juce::Colours::black);
    g.drawText(ZgetCellText(row, column), 2, 0, width - 4, height, juce::Justification::centredLeft, true);
}

void ZConsolePresetDetailScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsolePresetDetailScreen::resized()
{
    table.setBounds(getLocalBounds().reduced(10));
}

ZConsolePresetDetailDialog::ZConsolePresetDetailDialog() : okButton(ZLabelText::ZgetLabelText(ZLABEL_OK))
{
    ZbuildScrolledScreen(C_presetDetailScreen, C_presetDetailScroll);
    addAndMakeVisible(C_presetDetailScroll);
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(760, 580);
}

ZConsolePresetDetailDialog::~ZConsolePresetDetailDialog()
{
    ZModalDialog::ZabandonDialog(this);
    ZdeleteScrolledScreen(C_presetDetailScreen, C_presetDetailScroll);
}

ZConsolePresetDetailDialog* ZConsolePresetDetailDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsolePresetDetailDialog>();
    return C_Singleton.get();
}

void ZConsolePresetDetailDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsolePresetDetailDialog::resized()
{
    // Puts the height back to 530 and keeps the width before the shared layout runs.
    if (C_presetDetailScreen != nullptr)
        C_presetDetailScreen->setSize(C_presetDetailScreen->getWidth(), 530);
    ZlayOutDialogScreen(*this, C_presetDetailScroll, C_presetDetailScreen, 680, 704);
    okButton.setBounds((getWidth() - 70) / 2, getHeight() - 39, 70, 30);
}

void ZConsolePresetDetailDialog::buttonClicked(juce::Button*)
{
    // There is one button, so the sender is not checked. The manager screen does not use this
    // result; it only removes itself as listener.
    ZcloseDialog(*this, 1);
}

// ---- manager screen ----

ZConsolePresetManagerScreen::ZConsolePresetManagerScreen()
{
    ZstyleDialogLabel(nameHeader, ZLabelText::ZgetLabelText(304), juce::Colours::darkgrey);
    ZstyleDialogLabel(muteHeader, ZLabelText::ZgetLabelText(305), juce::Colours::darkgrey);
    addAndMakeVisible(nameHeader);
    addAndMakeVisible(muteHeader);
    for (int r = 0; r < C_rowCount; ++r)
    {
        // All rows are built once and kept. ZsetupScreen later loads and hides them but never adds
        // or removes any.
        auto* row = rows.add(new Row());
        ZstyleDialogLabel(row->label, ZLabelText::ZgetLabelText(c_presetRowLabel) + " " + juce::String(r + 1) + " :",
                          juce::Colours::darkgrey);
        ZstyleDialogEditor(row->name);
        row->name.addListener(this);
        row->details.setButtonText(ZLabelText::ZgetLabelText(552));
        row->copy.setButtonText(ZLabelText::ZgetLabelText(306));
        row->remove.setButtonText(ZLabelText::ZgetLabelText(89));
        row->remove.setColour(juce::TextButton::buttonColourId, juce::Colours::pink);
        for (juce::Button* b : {(juce::Button*) &row->mute, (juce::Button*) &row->details, (juce::Button*) &row->copy,
                                (juce::Button*) &row->remove})
            b->addListener(this);
        for (juce::Component* c : {(juce::Component*) &row->label, (juce::Component*) &row->name,
                                   (juce::Component*) &row->mute, (juce::Component*) &row->details,
                                   (juce::Component*) &row->copy, (juce::Component*) &row->remove})
            addAndMakeVisible(c);
    }
    setSize(650, 25 * C_rowCount + 50);
    // With true the screen also receives the clicks made on its children, nested ones included,
    // which mouseDown relies on.
    addMouseListener(this, true);
}

ZConsolePresetManagerScreen::~ZConsolePresetManagerScreen()
{
    removeMouseListener(this);
    // The screen can go away while a details or copy dialog is still open, and its result must not
    // arrive here afterwards.
    ZModalDialog::ZremoveDialogResultListener(this);
    project = nullptr;
    presets = nullptr;
    // The editors are destroyed after this body, and by then losing the focus must not call back
    // into the screen.
    for (auto* row : rows)
        row->name.removeListener(this);
}

int ZConsolePresetManagerScreen::ZgetCapacity() const
{
    // Without a project the full number of rows counts.
    return project != nullptr && project->projectType == 0 ? c_smallCapacity : C_rowCount;
}

void ZConsolePresetManagerScreen::ZsetupScreen(ZProjectContainer* target, ZProjectPresetContainer* list)
{
    // Both pointers are set before anything else, because zloadRow and ZgetCapacity read them.
    project = target;
    presets = list;
    // -1 means that no copy is pending; a source row from an earlier project would be wrong here.
    copySource = -1;
    // Rows beyond the capacity are loaded too, so a hidden row does not keep a name from the
    // previous project.
    for (int r = 0; r < C_rowCount; ++r)
        zloadRow(r);
    const int capacity = ZgetCapacity();
    for (int r = 0; r < C_rowCount; ++r)
    {
        auto* row = rows[r];
        for (juce::Component* c : {(juce::Component*) &row->label, (juce::Component*) &row->name,
                                   (juce::Component*) &row->mute, (juce::Component*) &row->details,
                                   (juce::Component*) &row->copy, (juce::Component*) &row->remove})
            c->setVisible(r < capacity);
    }
    // The height follows the visible rows: 70 of them give 25 * 70 + 50 = 1800.
    setSize(650, 25 * capacity + 50);
    // Has to come after the rows are loaded, as zloadRow enables Copy for each existing preset
    // without looking for a free place.
    zcheckCopyStatus();
    repaint();
}

void ZConsolePresetManagerScreen::zloadRow(int r)
{
    auto* row = rows[r];
    auto* preset = presets != nullptr ? presets->ZgetProjectPreset((juce::uint16) r) : nullptr;
    const bool exists = preset != nullptr;
    row->label.setColour(juce::Label::textColourId, exists ? juce::Colours::black : juce::Colours::darkgrey);
    // Passing false loads the text without telling the editor's listeners.
    row->name.setText(exists ? preset->name : juce::String(), false);
    row->name.setEnabled(exists);
    row->mute.setToggleState(exists && preset->noMute, juce::dontSendNotification);
    row->mute.setEnabled(exists);
    for (auto* b : {&row->details, &row->copy, &row->remove})
        b->setEnabled(exists);
}

void ZConsolePresetManagerScreen::zcheckCopyStatus()
{
    const int capacity = ZgetCapacity();
    int n = 0;
    // Finds the first empty place: with places 0 to 2 taken, n stops at 3. When n reaches the
    // capacity the list is full and Copy is disabled in each row.
    while (n < capacity && presets != nullptr && presets->ZgetProjectPreset((juce::uint16) n) != nullptr)
        ++n;
    const bool free = n < capacity;
    // Without a list the loop above stops at 0 and free is true, so the list and the preset are
    // tested again for each row.
    for (int r = 0; r < C_rowCount; ++r)
        rows[r]->copy.setEnabled(free && presets != nullptr && presets->ZgetProjectPreset((juce::uint16) r) != nullptr);
}

void ZConsolePresetManagerScreen::zmarkModified()
{
    if (project != nullptr)
        project->ZpropagateParentModifiedState(true);
}

void ZConsolePresetManagerScreen::zsetPresetName(int row, const juce::String& name)
{
    if (presets == nullptr || row < 0 || row >= C_rowCount)
        return zwarn(c_invalidNumberMessage);
    if (name.isEmpty())
        return zwarn(c_emptyNameMessage);
    // The row itself is left out, so a preset may keep its own name; this matters because both the
    // Return key and a loss of focus lead here. The comparison is exact, so names that differ only
    // in case are accepted, and it covers hidden rows as well.
    for (int n = 0; n < C_rowCount; ++n)
        if (n != row)
            if (auto* other = presets->ZgetProjectPreset((juce::uint16) n); other != nullptr && other->name == name)
                return zwarn(c_duplicateNameMessage);
    if (auto* preset = presets->ZgetProjectPreset((juce::uint16) row))
    {
        // The name changes first, then the option list is rebuilt, and the listeners are told
        // last, so they find both up to date.
        preset->name = name;
        presets->zregeneratePresetOptionNameIDList();
        presets->ZnotifyPresetListeners();
    }
    else
    {
        presets->ZaddProjectPresetData((juce::uint16) row, name, true);
        // A place that was empty needs its row loaded again to enable its controls; a renamed one
        // already has them.
        zloadRow(row);
    }
    zcheckCopyStatus();
    zmarkModified();
}

void ZConsolePresetManagerScreen::ztoggle(int r)
{
    auto* preset = presets != nullptr ? presets->ZgetProjectPreset((juce::uint16) r) : nullptr;
    if (preset == nullptr)
        return zwarn(c_invalidNumberMessage);
    // The click has already flipped the toggle, so its present state is the new value.
    preset->noMute = rows[r]->mute.getToggleState();
    rows[r]->mute.setToggleState(preset->noMute, juce::dontSendNotification);
    zcheckCopyStatus();
    zmarkModified();
}

void ZConsolePresetManagerScreen::zshowDetails(int r)
{
    if (project == nullptr)
        return;
    // Registered for one dialog at a time; the result callback removes the listener again.
    ZModalDialog::ZaddDialogResultListener(this);
    // Must come before C_presetDetailScreen is read, because the first call is what builds that
    // screen.
    auto* dialog = ZConsolePresetDetailDialog::ZgetInstance();
    if (auto* screen = ZConsolePresetDetailDialog::C_presetDetailScreen)
        screen->ZloadPreset(project, (juce::uint16) r);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(553), true, true, C_detailDialogID);
}

void ZConsolePresetManagerScreen::zstartCopy(int s)
{
    auto* source = presets != nullptr ? presets->ZgetProjectPreset((juce::uint16) s) : nullptr;
    if (source == nullptr)
        return;
    // The dialog reports only its id and a result, so the source row is kept here until
    // zfinishCopy needs it.
    copySource = s;
    ZModalDialog::ZaddDialogResultListener(this);
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    dialog->ZsetupDialog(presets, (unsigned int) ZgetCapacity(),
                         ZLabelText::ZgetLabelText(310) + "(" + juce::String(s + 1) + ") - " + source->name);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(308), true, true, C_copyDialogID);
}

void ZConsolePresetManagerScreen::zfinishCopy(int result)
{
    // The result is the row to copy into. The cast turns a negative result such as -1 into 65535,
    // so one upper bound covers both ends.
    const auto target = (juce::uint16) result;
    if (target >= C_rowCount || copySource < 0 || presets == nullptr || target == copySource)
    {
        zwarn(c_copyErrorMessage);
        copySource = -1;
        return;
    }
    // Values go only into a preset that is already in the list. If there is none at that place,
    // the copy is dropped without a message.
    if (presets->ZgetProjectPreset(target) == nullptr)
    {
        copySource = -1;
        return;
    }
    if (project == nullptr)
    {
        zwarn(c_copyErrorMessage);
        copySource = -1;
        return;
    }
    bool asked = false;
    const auto from = (juce::uint16) copySource;
    const bool ok =
        zforEachPresetDevice(*project, asked, [from, target](ZDSPBaseDevice& d) { return d.ZcopyPresetValues(from, target); });
    // Depends on asked and not on ok: when one device fails, others may already have taken the
    // values, and the project then counts as changed.
    if (asked)
        project->ZpropagateParentModifiedState(true);
    if (!ok)
        return zwarn(c_copyErrorMessage);
    // The order matters, since loading the row enables its Copy button and the check after it may
    // have to disable it again.
    zloadRow(target);
    zcheckCopyStatus();
    zmarkModified();
    copySource = -1;
    if (target >= c_smallCapacity)
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(c_copyAbove70Message));
}

void ZConsolePresetManagerScreen::zdelete(int r)
{
    auto* preset = presets != nullptr && r >= 0 && r < C_rowCount ? presets->ZgetProjectPreset((juce::uint16) r) : nullptr;
    if (preset == nullptr)
        return zwarn(c_invalidNumberMessage);
    if (!ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(c_deleteQuestionMessage) + "(" + juce::String(r + 1) +
                                        ") - " + preset->name))
        return;
    // Looked up again after the question, because the list may have changed while the box was open
    // and the earlier pointer may no longer hold.
    preset = presets->ZgetProjectPreset((juce::uint16) r);
    if (preset == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZProjectPresetContainer::ZremoveProjectPresetData: Cannot locate preset:" +
                                      juce::String(r));
        return zwarn(c_deleteErrorMessage);
    }
    // The preset leaves the container first, then the listeners are told, and only then do the
    // devices drop their values. The code below works with the row number alone and no longer
    // touches the pointer.
    presets->ZremoveChild(preset);
    presets->zregeneratePresetOptionNameIDList();
    presets->ZnotifyPresetListeners();
    bool asked = false;
    // Without a project there are no device values to remove, and that counts as success.
    const bool ok = project == nullptr ||
                    zforEachPresetDevice(*project, asked, [r](ZDSPBaseDevice& d)
                                         { return d.ZremovePresetValues((juce::uint16) r); });
    if (asked)
        project->ZpropagateParentModifiedState(true);
    if (!ok)
        return zwarn(c_deleteErrorMessage);
    zloadRow(r);
    zcheckCopyStatus();
    zmarkModified();
}

void ZConsolePresetManagerScreen::ZmodalDialogResultCallback(int dialogID, int result)
{
    // Removed first, as each opening registers the listener again. A closed details dialog needs
    // nothing more.
    ZModalDialog::ZremoveDialogResultListener(this);
    if (dialogID == C_copyDialogID)
        zfinishCopy(result);
}

int ZConsolePresetManagerScreen::zfindRow(juce::Component* control) const
{
    for (int r = 0; r < rows.size(); ++r)
    {
        auto* row = rows[r];
        // Compares addresses, and -1 means the control belongs to no row. The row's label is not
        // among them, since it triggers nothing.
        if (control == &row->name || control == &row->mute || control == &row->details || control == &row->copy ||
            control == &row->remove)
            return r;
    }
    return -1;
}

void ZConsolePresetManagerScreen::buttonClicked(juce::Button* button)
{
    const int r = zfindRow(button);
    if (r < 0)
        return;
    auto* row = rows[r];
    if (button == &row->mute)
        ztoggle(r);
    else if (button == &row->details)
        zshowDetails(r);
    else if (button == &row->copy)
        zstartCopy(r);
    else if (button == &row->remove)
        zdelete(r);
}

void ZConsolePresetManagerScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (const int r = zfindRow(&editor); r >= 0)
        zsetPresetName(r, editor.getText());
}

void ZConsolePresetManagerScreen::textEditorFocusLost(juce::TextEditor& editor)
{
    // Leaving the field counts as confirming it, so a name typed without Return is stored too,
    // with the same checks.
    textEditorReturnKeyPressed(editor);
}

void ZConsolePresetManagerScreen::mouseDown(const juce::MouseEvent& event)
{
    auto* pressed = event.originalComponent;
    // A disabled control does not take the focus, so a name being typed would stay unconfirmed.
    // Dropping the focus here leads to textEditorFocusLost, which stores it. Clicking a greyed
    // Copy button after typing is such a case.
    if (pressed != nullptr && pressed != this && !pressed->isEnabled())
        juce::Component::unfocusAllComponents();
}

void ZConsolePresetManagerScreen::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
    if (project != nullptr && project->projectType == 0)
    {
        g.setColour(juce::Colours::red);
        // The frame runs from 32 to 234 and encloses the first eight rows: row 7 starts at 35 +
        // 175 = 210 and ends at 230.
        g.drawRect(10, 32, getWidth() - 20, 202, 1);
    }
}

void ZConsolePresetManagerScreen::resized()
{
    nameHeader.setBounds(125, 10, 300, 20);
    muteHeader.setBounds(430, 10, 80, 20);
    for (int r = 0; r < rows.size(); ++r)
    {
        auto* row = rows[r];
        // Rows are 25 apart, the same step ZsetupScreen uses for the height, so the two must
        // change together.
        const int y = 35 + 25 * r;
        row->label.setBounds(50, y, 70, 20);
        row->name.setBounds(125, y, 300, 20);
        row->mute.setBounds(460, y, 30, 20);
        row->details.setBounds(495, y, 40, 17);
        row->copy.setBounds(538, y, 40, 17);
        row->remove.setBounds(581, y, 40, 17);
    }
}

// ---- manager dialog ----

ZConsolePresetManagerDialog::ZConsolePresetManagerDialog() : doneButton(ZLabelText::ZgetLabelText(219))
{
    ZbuildScrolledScreen(C_managerScreen, C_managerScroll);
    addAndMakeVisible(C_managerScroll);
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);
    setSize(670, 400);
}

ZConsolePresetManagerDialog::~ZConsolePresetManagerDialog()
{
    ZModalDialog::ZabandonDialog(this);
    ZdeleteScrolledScreen(C_managerScreen, C_managerScroll);
}

ZConsolePresetManagerDialog* ZConsolePresetManagerDialog::ZgetInstance()
{
    if (C_Singleton == nullptr)
        C_Singleton = std::make_unique<ZConsolePresetManagerDialog>();
    return C_Singleton.get();
}

void ZConsolePresetManagerDialog::ZsetupDialog(ZProjectContainer* target, ZProjectPresetContainer* list)
{
    project = target;
    presets = list;
    // A null list leaves the rows as they were, while a null project is passed on and shows the
    // full number of rows.
    if (list != nullptr && C_managerScreen != nullptr)
        C_managerScreen->ZsetupScreen(target, list);
}

void ZConsolePresetManagerDialog::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_dialogScreenBackgroundColour);
}

void ZConsolePresetManagerDialog::resized()
{
    if (C_managerScroll != nullptr)
        C_managerScroll->setBounds(0, 0, getWidth() - 4, getHeight() - 54);
    doneButton.setBounds((getWidth() - 70) / 2, getHeight() - 44, 70, 30);
}

void ZConsolePresetManagerDialog::buttonClicked(juce::Button*)
{
    // Names, mute flags, copies and deletions have taken effect by now, so closing has nothing to
    // confirm or undo.
    ZcloseDialog(*this, 0);
}
