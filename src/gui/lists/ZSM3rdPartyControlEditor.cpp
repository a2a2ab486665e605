/*
 * Shows a project's third-party control entries in a sortable table and turns control elements
 * dropped on it into new entries. The table works on an array of unowned entry pointers, which
 * ZupdateScreen refills from the list container whenever a watched container reports a change or
 * an edit calls for it. Cell components report edits by row number; zentryAt turns that number
 * into an entry and checks that the list still holds it. Each refresh also reports the new height
 * to the resize listeners, through which the editor fits itself to the rows. Zattach has to come
 * before a refresh, since without a list the table has no rows.
 */
#include "gui/lists/ZSM3rdPartyControlEditor.h"

#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZUtility.h"
#include "definitions/ZControlDefinition.h"
#include "definitions/ZParameterDefinition.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZDeferredFocus.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlBaseComponent.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "objects/ZDragableComponent.h"
#include "objects/ZMessageBox.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

#include <limits>

namespace
{
constexpr ZorvanObjectID c_entryObjectID = 78105;

// One header column. The label is a ZLabelText number, and a maximum of -1 means no upper limit on
// the width.
struct Column
{
    int id, label, width, minimum, maximum;
};
// The table header can be dragged into another order, so a column is known by its id and not by
// its place. ZgetCellText, paintCell and refreshComponentForCell switch on these ids and must
// change with them. Column 10 has equal width, minimum and maximum, which fixes it at 40 pixels.
const Column c_columns[] = {
    {1, 506, 40, 20, -1},   {2, 484, 170, 40, -1}, {3, 546, 150, 40, -1}, {4, 547, 150, 40, -1},
    {5, 548, 60, 40, -1},   {6, 549, 60, 40, -1},  {7, 550, 60, 40, -1},  {8, 705, 100, 40, -1},
    {9, 706, 100, 40, -1},  {10, 89, 40, 40, 40},
};

// The pointer returned points into the entry and is valid only as long as the entry lives.
ZDSPZorvanParameterID* zmakerParameter(ZProjectThirdPartyControlComponent* entry)
{
    return entry != nullptr ? &entry->parameterID : nullptr;
}
} // namespace

// ---- table ----

ZSM3rdPartyControlTable::ZSM3rdPartyControlTable()
{
    informationLabel.setText(ZLiteral::ZgetLiteral(269), juce::dontSendNotification);
    // The label is 80 pixels high and the sort buttons lie over its lowest 20 (y 60 to 80). They
    // are added after it, so they are in front and get the clicks.
    informationLabel.setBounds(0, 0, C_width, C_labelHeight);
    informationLabel.setColour(juce::Label::backgroundColourId, ZGUIConstant::C_editorColour);
    informationLabel.setJustificationType(juce::Justification::centredLeft);
    addAndMakeVisible(informationLabel);

    sortByDeviceButton.setButtonText(ZLabelText::ZgetLabelText(711));
    sortByDeviceButton.setBounds(100, 60, 100, 20);
    sortByNameButton.setButtonText(ZLabelText::ZgetLabelText(709));
    sortByNameButton.setBounds(0, 60, 100, 20);
    sortByDeviceButton.addListener(this);
    sortByNameButton.addListener(this);
    addAndMakeVisible(sortByDeviceButton);
    addAndMakeVisible(sortByNameButton);
    zcolourSortButtons();

    listBox.setModel(this);
    listBox.setColour(juce::ListBox::outlineColourId, juce::Colours::grey);
    listBox.setOutlineThickness(1);
    addAndMakeVisible(listBox);
    const int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable |
                      juce::TableHeaderComponent::draggable | juce::TableHeaderComponent::appearsOnColumnMenu;
    for (const auto& c : c_columns)
        listBox.getHeader().addColumn(ZLabelText::ZgetLabelText(c.label), c.id, c.width, c.minimum, c.maximum, flags);
}

ZSM3rdPartyControlTable::~ZSM3rdPartyControlTable()
{
    // The containers are not owned and may outlive the table, so they must drop their pointers to
    // it first.
    zwatch(false);
    sortByDeviceButton.removeListener(this);
    sortByNameButton.removeListener(this);
    // The list box is a member and is destroyed only after this body has run; without its model it
    // can't call back into a table that is half gone.
    listBox.setModel(nullptr);
}

void ZSM3rdPartyControlTable::zwatch(bool on)
{
    // The casts bring both pointers to one type for the loop. Either may be null, as before the
    // first Zattach, and is then skipped.
    for (ZBaseContainer* watched : {(ZBaseContainer*) listContainer, (ZBaseContainer*) projectContainer})
    {
        if (watched == nullptr)
            continue;
        if (on)
            watched->ZaddContainerListener(this);
        else
        {
            // The table stands in two lists of each container, and both entries have to go.
            // Removing it where it was never added changes nothing.
            watched->ZremoveContainerListener(this);
            watched->removalListeners.removeAllInstancesOf(this);
        }
        if (on)
            watched->removalListeners.addIfNotAlreadyThere(this);
    }
}

void ZSM3rdPartyControlTable::Zattach(ZProjectThirdPartyControlContainer* list, ZProjectContainer* project)
{
    // zwatch works on the two members, so the old containers must be released before the pointers
    // are overwritten. The rows are not refilled here; the caller does that, or calls
    // ZupdateScreen.
    zwatch(false);
    listContainer = list;
    projectContainer = project;
    zwatch(true);
}

void ZSM3rdPartyControlTable::ZaddListResizedListener(ZEditorListResizedListener* listener)
{
    if (listener != nullptr)
        resizedListeners.addIfNotAlreadyThere(listener);
}

void ZSM3rdPartyControlTable::ZremoveListResizedListener(ZEditorListResizedListener* listener)
{
    resizedListeners.removeAllInstancesOf(listener);
}

void ZSM3rdPartyControlTable::zcolourSortButtons()
{
    // The button of the order in use is the darker one. Call this after each change of sortByName.
    sortByNameButton.setColour(juce::TextButton::buttonColourId,
                               sortByName ? juce::Colours::grey : juce::Colours::lightgrey);
    sortByDeviceButton.setColour(juce::TextButton::buttonColourId,
                                 sortByName ? juce::Colours::lightgrey : juce::Colours::grey);
}

void ZSM3rdPartyControlTable::ZupdateScreen()
{
    // The rows are always rebuilt as a whole, because one change can alter the order of the
    // others. With no list the table shrinks to its label and header.
    rows.clearQuick();
    if (listContainer != nullptr)
        listContainer->Zfill3rdPartyControlList(rows, sortByName);
    const int n = rows.size();
    // For 5 rows the table is 22 * 5 + 80 + 30 = 220 high, and the list box below fills it from y
    // 80 with 22 * 5 + 30 = 140.
    setBounds(0, 0, C_width, ZheightFor(n));
    listBox.setBounds(0, C_labelHeight, C_width, C_rowHeight * n + C_listChrome);
    listBox.updateContent();
    // updateContent takes over the row count; the repaint is for painted cells whose text changed
    // while the count stayed the same.
    listBox.repaint();
    for (int i = resizedListeners.size(); --i >= 0;)
    {
        // A listener may remove itself or others while it is called, so the index is fitted to the
        // current size. If the first of 3 calls leaves one listener, i goes from 2 to 1 and is cut
        // to 0; if none is left it becomes -1 and the loop ends.
        i = juce::jmin(i, resizedListeners.size() - 1);
        if (i < 0)
            break;
        resizedListeners.getUnchecked(i)->ZlistResized(C_width, ZheightFor(n));
    }
}

void ZSM3rdPartyControlTable::ZchildAddedHandler(ZBaseObject*)
{
    // The child is not looked at, since it may come from the list or from the project, and a new
    // device or module can change the names shown in existing rows.
    ZupdateScreen();
}

void ZSM3rdPartyControlTable::ZchildRemovedHandler(ZBaseObject*)
{
    // A device or module of the project that left takes its names with it; an entry that left
    // the list must leave the rows at once.
    ZupdateScreen();
}

void ZSM3rdPartyControlTable::ZcontainerUndoOperationEnd()
{
    ZupdateScreen();
}

void ZSM3rdPartyControlTable::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::darkgrey);
}

ZProjectThirdPartyControlComponent* ZSM3rdPartyControlTable::zentryAt(int row) const
{
    // The rows can lag behind the list until the next refresh. The stored pointer is therefore
    // only handed to ZhasChild here and not followed, and callers get null for an entry that has
    // left.
    if (listContainer == nullptr || row < 0 || row >= rows.size())
        return nullptr;
    auto* entry = rows.getUnchecked(row);
    return entry != nullptr && listContainer->ZhasChild(entry) ? entry : nullptr;
}

juce::String ZSM3rdPartyControlTable::ZgetCellText(int row, int column)
{
    auto* entry = zentryAt(row);
    // Device, module and parameter names are asked of the project on each call and not kept in the
    // entry, so a rename there shows at the next repaint.
    if (entry == nullptr || projectContainer == nullptr)
        return {};
    auto& id = entry->parameterID;
    const auto device = id.ZgetDeviceProjectPermID();
    const auto module = id.ZgetModulePermID();
    const auto parameter = id.ZgetDSPParamID();
    switch (column)
    {
    case 1:
        return juce::String(row + 1);
    case 2:
        return entry->name;
    case 3:
        return projectContainer->ZgetChildComponentName(device);
    case 4:
        return projectContainer->ZgetProjectDeviceModuleName(device, module);
    case 5:
        // Channels count from 0 and are shown from 1, so 0 reads "1". The value 255 is shown as a
        // label text instead of a number.
        return id.ZgetDSPChannelID() == 255 ? ZLabelText::ZgetLabelText(551) : juce::String(id.ZgetDSPChannelID() + 1);
    case 6:
        return juce::String(id.ZgetDSPAuxID() + 1);
    case 7:
        return projectContainer->ZgetProjectDeviceModuleParamName(device, module, parameter);
    case 8:
    case 9:
    {
        // The query gives the maximum first; it leaves the outputs alone when the project has no
        // such device or module, which shows as no range.
        constexpr int unset = std::numeric_limits<int>::min();
        double shownMaximum = 0, shownMinimum = 0;
        // The raw limits start at a value that marks them as not filled in. Starting at 0 would
        // make a missing module look like a real range of 0 to 0.
        int rawMaximum = unset, rawMinimum = unset;
        juce::String unit;
        // The arguments come in pairs of one type with the maximum first, so a swapped pair would
        // compile and show the range backwards.
        projectContainer->ZgetProjectDeviceModuleParamRange(device, module, parameter, shownMaximum, shownMinimum,
                                                            rawMaximum, rawMinimum, unit);
        if (rawMaximum == unset || rawMinimum == unset)
            return {};
        if (column == 8)
            return juce::String(shownMinimum) + unit + " : " + juce::String(shownMaximum) + unit;
        // Raw limits of -600 and 120 read "-600 : 120".
        return juce::String(rawMinimum) + " : " + juce::String(rawMaximum);
    }
    default:
        return {};
    }
}

juce::String ZSM3rdPartyControlTable::ZmakeEntryName(ZDSPParameterID& parameter)
{
    // Module "EQ", parameter "Gain" and channel 0 give "EQ_Gain_1". Without a project only the
    // channel part remains, as in "__1".
    const auto device = parameter.ZgetDeviceProjectPermID();
    const auto module = parameter.ZgetModulePermID();
    juce::String name;
    if (projectContainer != nullptr)
        name = projectContainer->ZgetProjectDeviceModuleName(device, module) + "_" +
               projectContainer->ZgetProjectDeviceModuleParamName(device, module, parameter.ZgetDSPParamID());
    else
        name = "_";
    name << "_" << juce::String((int) parameter.ZgetDSPChannelID() + 1);
    // The name must pass the rename checks: each character rename refuses becomes "_".
    juce::String offending;
    // The loop runs over the offending characters and not over the name, so the name can be
    // replaced on the way. A character listed twice does no harm, as the second pass finds none
    // left.
    if (!ZUtility::Zvalidate3rdPartyControlName(name, offending))
        for (auto c : offending)
            name = name.replaceCharacter(c, '_');
    // The cut comes last and takes from the end: a name of 40 characters loses its last 8, the
    // channel number among them.
    return name.substring(0, C_maxNameLength);
}

void ZSM3rdPartyControlTable::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    // The selection colour goes before the stripes. Rows count from 0, so the second, fourth and
    // so on are striped.
    if (selected)
        g.fillAll(juce::Colours::lightblue);
    else if (row % 2 == 1)
        g.fillAll(juce::Colour(0xFFEEEEEE));
}

void ZSM3rdPartyControlTable::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    ZBaseTableComponent::ZpaintGridLines(g, width, height);
    // The grid is already drawn at this point, so a row whose entry has gone shows as an empty
    // cell.
    if (projectContainer == nullptr || zentryAt(row) == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSM3rdPartyControlTable::paintCell: Invalid row number");
        return;
    }
    // TableListBox calls this only for cells without a component of their own, so column 10, which
    // holds the Delete button, is not expected here.
    if (column < 1 || column > 9)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSM3rdPartyControlTable::paintCell: Invalid Column ID");
        return;
    }
    g.setColour(juce::Colours::black);
    const auto justification = column == 1 ? juce::Justification::centred : juce::Justification::centredLeft;
    g.drawText(ZgetCellText(row, column), 2, 0, width - 4, height, justification, true);
}

juce::Component* ZSM3rdPartyControlTable::refreshComponentForCell(int row, int column, bool,
                                                                  juce::Component* existing)
{
    // The table hands the old cell over: kept when it is of the column's kind, else dropped.
    // The table owns the cell returned.
    std::unique_ptr<juce::Component> old(existing);
    auto* entry = zentryAt(row);
    // Returning null also destroys the old cell through its unique_ptr, so no box or button stays
    // behind for an entry that is gone.
    if (entry == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSM3rdPartyControlTable::refreshComponentForCell: Invalid row number");
        return nullptr;
    }
    if (column == 2)
    {
        auto box = ZownedAs<ZTextEditorTableComponent>(old);
        if (box == nullptr)
            box = std::make_unique<ZTextEditorTableComponent>(row, 2, this);
        // A reused box still carries the row it served before. After scrolling or sorting it
        // stands for another one, and without this line an edit would go to the wrong entry.
        box->row = row;
        box->ZsetValue(entry->name);
        return box.release();
    }
    if (column == 10)
    {
        auto button = ZownedAs<ZButtonTableComponent>(old);
        if (button == nullptr)
            button = std::make_unique<ZButtonTableComponent>(row, 10, this, ZLabelText::ZgetLabelText(89),
                                                             Z_TABLE_ACTION_DELETE);
        // As with the name box, Delete must act on the row the button now stands in.
        button->row = row;
        return button.release();
    }
    return nullptr;
}

bool ZSM3rdPartyControlTable::ZupdateStringValue(int row, int, juce::String& text)
{
    auto* entry = zentryAt(row);
    if (entry == nullptr)
        return false;
    // The checks run from cheap to costly and stop at the first failure, each with its own
    // message. False means the entry keeps its old name.
    if (text.isEmpty())
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(90));
        return false;
    }
    // An unchanged name is accepted before the other checks, so leaving the box without an edit
    // brings up no message.
    if (text == entry->name)
        return true;
    juce::String offending;
    if (!ZUtility::Zvalidate3rdPartyControlName(text, offending))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(154) + offending);
        return false;
    }
    // 32 characters pass and 33 are refused. ZmakeEntryName cuts to the same limit, so a generated
    // name passes this check.
    if (text.length() > C_maxNameLength)
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(280));
        return false;
    }
    juce::String reason;
    // listContainer can't be null here, because zentryAt gives an entry only when there is a list.
    // The list has the last word and supplies the text of its refusal.
    if (!listContainer->ZrenameControlObjectName(zmakerParameter(entry), text, reason))
    {
        ZMessageBox::ZshowWarningMessage(reason);
        return false;
    }
    if (sortByName)
    {
        // After the name box has taken the new name: the refresh may give its row another entry.
        juce::Component::SafePointer<ZSM3rdPartyControlTable> self(this);
        // The SafePointer turns null when the table is destroyed before the message runs, and the
        // call then does nothing.
        ZThreadRules::ZpostToMessageThread(
            [self]
            {
                if (self != nullptr)
                    self->ZupdateScreen();
            });
    }
    return true;
}

bool ZSM3rdPartyControlTable::ZperformAction(int row, int, ZorvanTableAction action)
{
    auto* entry = zentryAt(row);
    if (entry == nullptr)
        return false;
    // Other actions are reported as done although nothing happens.
    if (action != Z_TABLE_ACTION_DELETE)
        return true;
    // The entry is found again by its parameter once the question is answered: the list may
    // change while the box waits.
    ZDSPZorvanParameterID parameter;
    // This has to be a copy: a pointer to the entry's own parameter would dangle if the entry were
    // deleted while the box is open.
    parameter.ZcopyFromIDObject(&entry->parameterID);
    const juce::String question = ZLiteral::ZgetLiteral(185) + "\"" + entry->name + "\"." + "\n\n" +
                                  ZLiteral::ZgetLiteral(36);
    if (!ZMessageBox::ZshowYesNoMessage(question))
        return false;
    // The list is checked anew, since it too may have been detached during the question. From here
    // on the old entry pointer must not be used.
    if (listContainer == nullptr)
        return false;
    for (auto* child : listContainer->ZgetChildList())
        if (auto* candidate = dynamic_cast<ZProjectThirdPartyControlComponent*>(child))
            if (candidate->parameterID.ZisTheSame(&parameter))
            {
                // The function returns right after the deletion, because the child list being
                // walked has just changed and the candidate no longer exists.
                listContainer->ZdeleteChild(candidate);
                ZupdateScreen();
                return true;
            }
    // Reached when no entry has the parameter any more, for instance because it was removed while
    // the question was open.
    ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(272));
    return false;
}

void ZSM3rdPartyControlTable::buttonClicked(juce::Button* button)
{
    if (button != &sortByNameButton && button != &sortByDeviceButton)
        return;
    // The order must be set before the refresh, which passes it to the list when it fills the
    // rows.
    sortByName = button == &sortByNameButton;
    zcolourSortButtons();
    ZupdateScreen();
}

// ---- editor ----

ZSM3rdPartyControlEditor::ZSM3rdPartyControlEditor(ZBaseContainer* container) : ZBaseEditor(container)
{
    // Without a list inside a project the table is neither shown nor attached, and the editor
    // stays an empty panel.
    if (auto* list = ZgetList())
    {
        addAndMakeVisible(table);
        table.ZaddListResizedListener(this);
        table.Zattach(list, ZgetOwningProject());
        // These steps repeat the layout of ZupdateScreen without its call to the resize listeners;
        // the editor sizes itself once, further down. A change to the layout has to be made in
        // both places.
        table.rows.clearQuick();
        list->Zfill3rdPartyControlList(table.rows, table.sortByName);
        const int n = table.rows.size();
        table.setBounds(0, 0, ZSM3rdPartyControlTable::C_width, ZSM3rdPartyControlTable::ZheightFor(n));
        table.listBox.setBounds(0, ZSM3rdPartyControlTable::C_labelHeight, ZSM3rdPartyControlTable::C_width,
                                ZSM3rdPartyControlTable::C_rowHeight * n + ZSM3rdPartyControlTable::C_listChrome);
        table.listBox.updateContent();
    }
    tilesAllowed = false;
    tileBackground = false;
    plainBackground = true;
    plainColour = ZGUIConstant::C_editorColour;
    minimumHeight = C_minimumHeight;
    if (auto* list = ZgetList())
    {
        ZlistResized(ZSM3rdPartyControlTable::C_width, ZSM3rdPartyControlTable::ZheightFor(list->children.size()));
        // A list of that size already is not told again.
        setSize(list->ZBaseContainer::width, list->ZBaseContainer::height);
    }
}

ZSM3rdPartyControlEditor::~ZSM3rdPartyControlEditor()
{
    // Also correct when the constructor never registered the editor, as removing an absent
    // listener does nothing.
    table.ZremoveListResizedListener(this);
}

ZProjectThirdPartyControlContainer* ZSM3rdPartyControlEditor::ZgetList() const
{
    auto* list = dynamic_cast<ZProjectThirdPartyControlContainer*>(modelContainer);
    return list != nullptr && ZgetOwningProject() != nullptr ? list : nullptr;
}

void ZSM3rdPartyControlEditor::ZlistResized(int width, int height)
{
    // The minimum height goes along because a short list needs less than the editor shows: 13 rows
    // take 22 * 13 + 110 = 396, just under 400, and 14 take 418.
    if (auto* list = dynamic_cast<ZProjectThirdPartyControlContainer*>(modelContainer))
        ZresizeListEditor(*list, table, width, height, minimumHeight);
}

bool ZSM3rdPartyControlEditor::ZdropOrPasteComponentToContainer(std::unique_ptr<ZSizableComponent> owned)
{
    // The raw pointer serves only the checks before the move. On every refusal up to there the
    // component is destroyed with its unique_ptr.
    auto* component = owned.get();
    if (component == nullptr || modelContainer == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZSM3rdPartyControlEditor::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }
    auto* list = dynamic_cast<ZProjectThirdPartyControlContainer*>(modelContainer);
    if (list != nullptr)
        if (auto* item = dynamic_cast<ZDragableComponent*>(component))
        {
            // A dragable component needs a control definition that is not marked tolmarOnly;
            // components of other kinds skip this check and are left to ZaddChild.
            auto* definition = dynamic_cast<ZControlDefinition*>(item->definition);
            if (definition == nullptr || definition->tolmarOnly)
                return false;
        }
    if (!modelContainer->ZaddChild(std::move(owned)))
        return false;
    if (list != nullptr)
        ZlistResized(ZSM3rdPartyControlTable::C_width, ZSM3rdPartyControlTable::ZheightFor(list->children.size()));
    table.ZupdateScreen();
    return true;
}

bool ZSM3rdPartyControlEditor::isInterestedInDragSource(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    return data != nullptr && data->kind == Z_DRAG_GUI_COMPONENTS;
}

void ZSM3rdPartyControlEditor::itemDropped(const SourceDetails& details)
{
    auto* data = zeditingDragData(details);
    auto* list = ZgetList();
    // The kind is tested again before the payload is used, because the static_cast below relies on
    // it alone to know what the pointer leads to.
    if (data == nullptr || data->kind != Z_DRAG_GUI_COMPONENTS || list == nullptr || data->payload == nullptr)
        return;
    zsetDisplaySelected();
    // Switched on only while the entries are added and off again below. The old selection is
    // cleared first, so it does not mix with the new entries.
    autoSelectNewObjects = true;
    zdeSelectAll();
    juce::String warning;
    // A copy: deselecting a dragged component may change the drag's list.
    const juce::Array<ZBaseObject*> dragged(*static_cast<juce::Array<ZBaseObject*>*>(data->payload));
    for (auto* object : dragged)
    {
        // Refusals of all dragged objects are gathered in one text, so a drop of many shows a
        // single box after the loop.
        zdropOne(object, *list, warning);
        if (auto* gui = dynamic_cast<ZGUIComponent*>(object))
            gui->ZtriggerContainerDeSelect();
    }
    if (warning.isNotEmpty())
        ZMessageBox::ZshowWarningMessage(warning + "\n" + ZLiteral::ZgetLiteral(227));
    autoSelectNewObjects = false;
    zupdatePropertyEditor(editingState);
    ZDeferredFocus::Zgrab(*this);
}

void ZSM3rdPartyControlEditor::zdropOne(ZBaseObject* dragged, ZProjectThirdPartyControlContainer& list,
                                        juce::String& warning)
{
    auto* gui = dynamic_cast<ZGUISizableComponent*>(dragged);
    auto* control = gui != nullptr ? dynamic_cast<ZControlBaseComponent*>(gui->ZgetDataModel()) : nullptr;
    // Objects that are no controls, or controls without parameters, are passed over without a
    // warning.
    if (control == nullptr || control->parameterList.isEmpty())
        return;
    auto* parameter = dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst());
    if (parameter == nullptr)
        return;
    auto* definition = dynamic_cast<ZControlDefinition*>(control->definition);
    if (definition == nullptr || definition->tolmarOnly)
    {
        const juce::String line = "\n\n    - " + (control->definition != nullptr ? control->definition->description
                                                                                 : juce::String()) + "\n";
        // The introduction is put in only when nothing has been reported yet; later lines are
        // appended. Two unsupported controls thus give one introduction and two description lines.
        if (warning.isEmpty())
            warning = ZLiteral::ZgetLiteral(226) + line;
        else
            warning += line;
        return;
    }
    // The list is asked before an entry is created and can add its reason to the warning.
    if (!list.ZaddControlParameterOkay(parameter, warning))
        return;
    auto entry = ZcreateObjectAs<ZProjectThirdPartyControlComponent>(c_entryObjectID, &list);
    if (entry == nullptr)
        return;
    entry->componentID = 0;
    entry->displayOrder = -1;
    // The values are copied, so the entry does not depend on the dragged control afterwards.
    entry->parameterID.ZcopyFromIDObject(parameter);
    auto* precision = control->ZgetDefinitionCache();
    entry->precision = precision != nullptr ? (juce::int32) precision->precision : 0;
    entry->ZsetName(table.ZmakeEntryName(*parameter));
    // The entry is complete before it is handed over, as ownership leaves this function here.
    ZdropOrPasteComponentToContainer(std::move(entry));
}
