/*
 * Shows the properties of the selected objects as captioned input boxes in titled groups, and
 * writes edits back to those objects. The constructor ties a box from a fixed pool to each
 * property it can serve. A selection is stored first, then its objects fill the shared
 * propertyList, the slots marked present are copied into the boxes, and the rows are laid out;
 * paint draws the group frames from the heights that layout leaves behind. An edit is applied to
 * the targets and then follows the same path back to the screen. Selected models are watched so
 * that destroyed ones leave the selection.
 */
#include "gui/inspector/ZObjectPropertyDisplay.h"

#include "gui/foundation/ZGUIConstant.h"

#include "core/ZLogger.h"
#include "gui/editors/ZSelectableDisplay.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/foundation/ZGUISizableComponent.h"
#include "objects/ZConnectivityComponent.h"
#include "objects/ZIO.h"
#include "objects/ZUndoableContainer.h"

#include <vector>

namespace
{
constexpr float c_fontSizeSmall = 11.0f;
constexpr float c_fontSizeMedium = 12.0f;
// Index of the property whose box zrepositionAttributes stretches across the panel instead of
// placing it beside the caption column.
constexpr int c_actionListProperty = 19;

// Captions and group titles, in the language current when the first inspector was built.
juce::StringArray& zpropertyNames()
{
    static juce::StringArray names;
    return names;
}
// Shared by all inspectors and read on each paint, so building a new inspector also changes the
// group titles an older one draws. Captions differ: they are copied into each inspector's own
// labels.
juce::StringArray& zgroupNames()
{
    static juce::StringArray names;
    return names;
}

// Gives pools of different box types one common pointer type, in array order. The pointers refer
// to the caller's array elements, so they are valid only as long as that array.
template <typename Box, size_t count>
std::vector<ZPropertyInputBox*> zboxes(std::array<Box, count>& pool)
{
    std::vector<ZPropertyInputBox*> boxes;
    for (auto& box : pool)
        boxes.push_back(&box);
    return boxes;
}
} // namespace

void ZObjectPropertyDisplay::zmakeCaptions()
{
    // The captions are read in the current language whenever an inspector is built, so an
    // inspector built after the language was chosen shows that language.
    ZrefreshOptionLabels();
    {
        zgroupNames().clear();
        for (int g = 0; g < C_groupCount; ++g)
            zgroupNames().add(ZPropertyTable::ZgetGroupCaption(g));
        zpropertyNames().clear();
        for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
            zpropertyNames().add(ZPropertyTable::ZgetCaption(p));
    }
    // A label is made for each property, even one that later gets no box, so captionLabels can be
    // indexed by property number without a null check. Labels stay hidden until layout shows them.
    for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
    {
        propertyList.propertyData[p].propertyID = (ZorvanPropertyID) p;
        auto& label = captionLabels[(size_t) p];
        label.setFont(juce::Font(c_fontSizeMedium));
        label.setJustificationType(juce::Justification::centredRight);
        label.setColour(juce::Label::textColourId, ZGUIConstant::C_propertyPanelTextColour);
        label.setText(zpropertyNames()[p], juce::dontSendNotification);
        label.setTooltip(ZPropertyTable::ZgetTooltip(p));
        label.setVisible(false);
        addChildComponent(label);
    }
}

ZObjectPropertyDisplay::ZObjectPropertyDisplay()
{
    // Runs before the option lists are handed to the choice boxes below, because it also refreshes
    // the option labels.
    zmakeCaptions();

    // The boxes of each kind; the properties of a kind take them in turn.
    std::array<std::vector<ZPropertyInputBox*>, ZPropertyTable::C_kindCount> pools;
    pools[ZPropertyTable::C_kindString] = zboxes(stringBoxes);
    pools[ZPropertyTable::C_kindMultiline] = zboxes(multilineBoxes);
    pools[ZPropertyTable::C_kindInt32] = zboxes(int32Boxes);
    pools[ZPropertyTable::C_kindInt64] = {&int64Box};
    pools[ZPropertyTable::C_kindColour] = zboxes(colourBoxes);
    pools[ZPropertyTable::C_kindNumberCombo] = zboxes(numberBoxes);
    pools[ZPropertyTable::C_kindStringCombo] = zboxes(stringComboBoxes);
    pools[ZPropertyTable::C_kindBooleanCombo] = zboxes(booleanComboBoxes);
    pools[ZPropertyTable::C_kindCheckBox] = zboxes(checkBoxes);
    pools[ZPropertyTable::C_kindDate] = {&dateBox};
    pools[ZPropertyTable::C_kindTime] = {&timeBox};
    pools[ZPropertyTable::C_kindFile] = zboxes(fileBoxes);
    pools[ZPropertyTable::C_kindActionButton] = zboxes(actionButtons);
    pools[ZPropertyTable::C_kindActionList] = {&actionList};
    pools[ZPropertyTable::C_kindPercentage] = zboxes(percentageBars);
    pools[ZPropertyTable::C_kindLargeText] = {&largeTextBox};

    // Counts how many properties of each kind have been met so far, which is also the index of the
    // next free box of that kind.
    std::array<int, ZPropertyTable::C_kindCount> next{};
    for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
    {
        // A top of -1 marks a row that is not laid out.
        rowTop[(size_t) p] = -1;
        const int kind = ZPropertyTable::ZgetKind(p);
        // The third property of a kind gets k = 2 and so the third box of its pool. A kind outside
        // the table gives -1, and a k past the end of the pool gives no box.
        const int k = kind >= 0 && kind < ZPropertyTable::C_kindCount ? next[(size_t) kind]++ : -1;
        ZPropertyInputBox* box =
            k >= 0 && k < (int) pools[(size_t) kind].size() ? pools[(size_t) kind][(size_t) k] : nullptr;
        // A property without a box is left out of the group lists, so layout never visits it, and
        // zshowPresent skips it even when an object supplies a value.
        if (box == nullptr)
        {
            rowHeight[(size_t) p] = 0;
            boxIndex[(size_t) p] = -1;
            ZLogger::Zlog(ZLOG_ERROR, "ZObjectPropertyDisplay::ZObjectPropertyDisplay: Unknown property editor");
            continue;
        }
        boxIndex[(size_t) p] = k;
        rowHeight[(size_t) p] = ZPropertyTable::ZgetRowHeight(kind);
        boxByProperty[(size_t) p] = box;
        if (kind == ZPropertyTable::C_kindActionList)
            actionList.keepLast = true;
        if (kind == ZPropertyTable::C_kindPercentage)
        {
            auto* bar = static_cast<ZBasePercentageBar*>(box);
            bar->warningLevel = 0.9;
            bar->alarmLevel = 0.999;
        }
        // Choice boxes of the fixed lists get them once.
        if ((kind == ZPropertyTable::C_kindNumberCombo || kind == ZPropertyTable::C_kindStringCombo) &&
            ZPropertyTable::ZisSystemDefined(p))
        {
            // These lists are set only here; zupdatePropertyData leaves system-defined boxes alone
            // and refills the others from the selection.
            const juce::StringArray* names = nullptr;
            const juce::Array<int>* ids = nullptr;
            if (ZgetOptionList(p, names, ids))
                static_cast<ZBaseComboBox*>(box)->ZsetOptions(*names, *ids);
        }
        // Passwords are shown masked; the value typed is what is stored.
        if (ZPropertyTable::ZisPassword(p))
            if (auto* text = dynamic_cast<ZBaseInputTextBox*>(box))
                text->ZsetPasswordCharacter((juce::juce_wchar) 0x2022);
        const int group = ZPropertyTable::ZgetGroup(p);
        // Each row counts its height plus a gap of 2. This total covers the whole group and holds
        // only until zrepositionAttributes recomputes it from the rows shown.
        groupHeight[(size_t) group] += rowHeight[(size_t) p] + 2;
        // groupBoxes and groupProperties run in parallel: entry i of both describes the same row,
        // so they must be appended to together.
        groupBoxes[(size_t) group].add(box);
        groupProperties[(size_t) group].add(p);
        box->ZaddListener(this);
        // The box carries its property number, the same index that is used for captionLabels,
        // rowTop and boxByProperty.
        box->propertyID = p;
        // A text box's editor is made when a sheet first shows its property, in the place among
        // the children it would have had if made here.
        if (auto* text = dynamic_cast<ZBaseInputTextBox*>(box))
            text->onEditorMade = [this, p](juce::Component& ui) { addChildComponent(ui, zchildIndexAfter(p)); };
        else if (auto* ui = box->ZgetPropertyUI())
        {
            ui->setVisible(true);
            addAndMakeVisible(ui);
        }
        // Hiding comes last because addAndMakeVisible above would show the control again. The box
        // stays hidden until a selection supplies its property.
        box->ZsetVisible(false);
    }
}

ZObjectPropertyDisplay::~ZObjectPropertyDisplay()
{
    // The models hold a plain pointer to this object in their listener lists, so it must be
    // withdrawn before the object goes away.
    zunwatchModels();
}

// Finds the child index of the nearest later property whose control already exists. If property 5
// has no control yet and that of property 6 is child 40, an editor made for property 4 is inserted
// at 40, just before it. With no later control the result is -1, which JUCE takes as adding at the
// end.
int ZObjectPropertyDisplay::zchildIndexAfter(int property)
{
    for (int q = property + 1; q < Z_PROPERTY_COUNT; ++q)
        if (auto* box = boxByProperty[(size_t) q])
            if (auto* ui = box->ZpeekPropertyUI())
            {
                const int index = getIndexOfChildComponent(ui);
                if (index >= 0)
                    return index;
            }
    return -1;
}

void ZObjectPropertyDisplay::paint(juce::Graphics& g)
{
    g.fillAll(ZGUIConstant::C_propertyPanelBackgroundColour);
    g.setFont(c_fontSizeSmall);
    const int w = getWidth();
    // Frames start at 3 and rows at 20 in zrepositionAttributes, and both advance by the group
    // height plus 30, so rows stay 17 below the top of their frame. With a group height of 40 the
    // next frame starts at 73 and its rows at 90. Change the spacing in both places together.
    int y = 3;
    for (int group = 0; group < C_groupCount; ++group)
    {
        if (!groupShown[(size_t) group])
            continue;
        const int h = groupHeight[(size_t) group];
        g.setColour(ZGUIConstant::C_propertyPanelGroupBoxColour);
        g.drawRoundedRectangle(5.0f, (float) y, (float) (w - 10), (float) (h + 24), 5.0f, 2.0f);
        g.setColour(ZGUIConstant::C_propertyPanelGroupTextColour);
        g.drawText(zgroupNames()[group], 10, y + 3, w - 20, 15, juce::Justification::left, true);
        y += h + 30;
    }
}

// Returns the objects that edits and loads apply to: components before links before points, and
// the editor only when all three lists are empty. A selection whose members have all died gives an
// empty list and does not fall back to the editor.
juce::Array<ZBaseObject*> ZObjectPropertyDisplay::zcollectTargets()
{
    juce::Array<ZBaseObject*> out;
    auto alive = [this](ZGUIComponent* t)
    {
        // A target without a guard is not a JUCE component and counts as alive. For a guarded one,
        // a null guard means the component was deleted and its stored address must not be used.
        const int i = guardedTargets.indexOf(t);
        return i < 0 || targetGuards.getReference(i) != nullptr;
    };
    const juce::Array<ZGUIComponent*>* chosen = nullptr;
    if (!selectedComponents.isEmpty())
        chosen = &selectedComponents;
    else if (!selectedLinks.isEmpty())
        chosen = &selectedLinks;
    else if (!selectedPoints.isEmpty())
        chosen = &selectedPoints;
    if (chosen != nullptr)
    {
        for (auto* t : *chosen)
            if (t != nullptr && alive(t))
                out.add(t);
    }
    else if (editor != nullptr)
        out.add(editor);
    return out;
}

// Replaces the whole selection. Only the first non-empty list is kept, so at most one of the three
// lists and the editor is set, and the rest of the class relies on that.
void ZObjectPropertyDisplay::ZloadSelection(const juce::Array<ZGUIComponent*>& components,
                                            const juce::Array<ZGUIComponent*>& links,
                                            const juce::Array<ZGUIComponent*>& points, ZBaseObject* editorObject,
                                            ZUndoableContainer* undo, bool editing, bool dragAndDrop)
{
    // The old models are released first, since zwatchModels adds to watchedModels without clearing
    // it.
    zunwatchModels();
    undoContainer = undo;
    selectedComponents.clearQuick();
    selectedLinks.clearQuick();
    selectedPoints.clearQuick();
    editor = nullptr;
    if (!components.isEmpty())
        selectedComponents = components;
    else if (!links.isEmpty())
        selectedLinks = links;
    else if (!points.isEmpty())
        selectedPoints = points;
    else
        editor = editorObject;
    editingState = editing;
    dragAndDropFlag = dragAndDrop;
    // The guards must be in place before zreload, because zcollectTargets checks them.
    zwatchModels();
    zreload(true);
}

void ZObjectPropertyDisplay::ZrefreshFromDisplay(ZSelectableDisplay& display, bool editing)
{
    juce::Array<ZGUIComponent*> components, links, points;
    for (auto* c : display.ZgetSelectedComponents())
        components.add(c);
    for (auto* l : display.ZgetSelectedLinks())
        links.add(l);
    for (auto* p : display.ZgetSelectedIOPoints())
        points.add(p);
    // The display itself becomes the target when nothing is selected in it. If its model container
    // is not undoable the cast gives null, and edits then run without an undo group.
    ZloadSelection(components, links, points, &display, dynamic_cast<ZUndoableContainer*>(display.ZgetModelContainer()),
                   editing, display.dragAndDropSupport);
}

void ZObjectPropertyDisplay::ZclearSelection()
{
    // With no targets no property is present, so all rows are hidden and the panel shrinks to
    // height 0. The editing flags are kept.
    ZloadSelection({}, {}, {}, nullptr, nullptr, editingState, dragAndDropFlag);
}

void ZObjectPropertyDisplay::ZcomponentDestroyedHandler(ZBaseObject* component)
{
    auto* model = dynamic_cast<ZComponent*>(component);
    // The model is dropped from the list here so that a later zunwatchModels does not reach into a
    // destroyed object.
    watchedModels.removeAllInstancesOf(model);
    bool changed = false;
    // Walks backwards so that a removal does not shift entries still to be checked.
    for (auto* list : {&selectedComponents, &selectedLinks, &selectedPoints})
        for (int i = list->size(); --i >= 0;)
        {
            auto* t = list->getUnchecked(i);
            const int g = guardedTargets.indexOf(t);
            const bool dead = g >= 0 && targetGuards.getReference(g) == nullptr;
            // The dead test has to come first: it stops the evaluation before a method is called
            // on a deleted component.
            if (dead || t->ZgetDataModel() == model || t->ZgetDataModel() == nullptr)
            {
                list->remove(i);
                changed = true;
            }
        }
    if (changed)
        zreload(true);
}

void ZObjectPropertyDisplay::zwatchModels()
{
    // guardedTargets and targetGuards are filled in pairs and searched by a common index, so they
    // are always cleared and extended together.
    targetGuards.clearQuick();
    guardedTargets.clearQuick();
    for (auto* list : {&selectedComponents, &selectedLinks, &selectedPoints})
        for (auto* t : *list)
        {
            if (t == nullptr)
                continue;
            if (auto* c = dynamic_cast<juce::Component*>(t))
            {
                guardedTargets.add(t);
                targetGuards.add(c);
            }
            if (auto* model = t->ZgetDataModel())
                if (!watchedModels.contains(model))
                {
                    // Several selected items may share one model; it is listed once and gets this
                    // listener once.
                    watchedModels.add(model);
                    model->destroyedListeners.addIfNotAlreadyThere(this);
                }
        }
}

void ZObjectPropertyDisplay::zunwatchModels()
{
    // Each listed model must still exist here, which holds because ZcomponentDestroyedHandler
    // removes a model when it reports its end.
    for (auto* model : watchedModels)
        model->destroyedListeners.removeAllInstancesOf(this);
    watchedModels.clearQuick();
    targetGuards.clearQuick();
    guardedTargets.clearQuick();
}

// All targets load into the same propertyList, so it is emptied first; otherwise properties of the
// previous selection could stay on show. Passing false skips the loading and leaves the panel
// empty.
void ZObjectPropertyDisplay::zreload(bool loadTargets)
{
    propertyList.ZclearAll();
    groupShown.fill(false);
    propertyShown.fill(false);
    if (loadTargets)
        for (auto* t : zcollectTargets())
            t->ZloadPropertyAttributes(propertyList, editingState, dragAndDropFlag);
    zshowPresent();
}

void ZObjectPropertyDisplay::zshowPresent()
{
    for (int p = 0; p < Z_PROPERTY_COUNT; ++p)
    {
        auto& slot = propertyList.propertyData[p];
        if (slot.present && boxByProperty[(size_t) p] != nullptr)
        {
            propertyShown[(size_t) p] = true;
            groupShown[(size_t) ZPropertyTable::ZgetGroup(p)] = true;
            zupdatePropertyData((ZorvanPropertyID) p, slot);
        }
        else
            propertyShown[(size_t) p] = false;
    }
    // Layout follows the updates because zupdatePropertyData may change a row height, as it does
    // for the action list.
    zrepositionAttributes();
    repaint();
}

void ZObjectPropertyDisplay::ZpropertyDataChangedHandler(int propertyID, juce::var& value)
{
    if (propertyID < 0 || propertyID >= Z_PROPERTY_COUNT)
        return;
    // Which targets take the edit is settled first: an edit every target refuses opens no
    // undo group. The model records each change; the edit of all targets is one group.
    const bool points = selectedComponents.isEmpty() && selectedLinks.isEmpty() && !selectedPoints.isEmpty();
    const auto targets = zcollectTargets();
    juce::Array<bool> refused;
    bool anyTaken = false;
    for (auto* t : targets)
    {
        bool refuse = false;
        // The cast to ZGUIComponent relies on zcollectTargets returning only selected items when
        // the points list is the one in use. A point is refused when its model is null or is not a
        // ZIO.
        if (t != editor && points)
            refuse = dynamic_cast<ZIO*>(static_cast<ZGUIComponent*>(t)->ZgetDataModel()) == nullptr;
        refused.add(refuse);
        anyTaken = anyTaken || !refuse;
    }

    // The same flag guards the begin and the end call, so the two stay paired.
    const bool grouped = undoContainer != nullptr && anyTaken;
    if (grouped)
        undoContainer->ZbeginUndoGroup();
    propertyList.ZclearAll();
    groupShown.fill(false);
    propertyShown.fill(false);

    for (int i = 0; i < targets.size(); ++i)
    {
        auto* t = targets.getUnchecked(i);
        // A point without a model point takes no edit; it is only shown again.
        if (!refused[i])
        {
            // Each target gets its own var, so one that reassigns its argument does not change
            // what the next target receives.
            juce::var copy = value;
            t->ZsetProperty((ZorvanPropertyID) propertyID, copy);
        }
        // The properties are read back after the edit, so the boxes show what the object now
        // reports, which may differ from what was typed.
        t->ZloadPropertyAttributes(propertyList, editingState, dragAndDropFlag);
    }
    if (grouped)
        undoContainer->ZendUndoGroup();
    zshowPresent();
}

void ZObjectPropertyDisplay::zupdatePropertyData(ZorvanPropertyID property, ZPropertyData& slot)
{
    const int p = (int) property;
    // A read-only property stays disabled. When several objects are shown, the property must also
    // allow editing them together.
    bool enable = !slot.readOnly;
    if (slot.multiple)
        enable = enable && ZPropertyTable::ZallowsMultipleEdit(p);
    auto* box = ZgetBox(p);
    if (box == nullptr)
        return;
    const int kind = ZPropertyTable::ZgetKind(p);
    // Boxes of the fixed lists keep them; the others offer the objects' options.
    if ((kind == ZPropertyTable::C_kindNumberCombo || kind == ZPropertyTable::C_kindStringCombo) &&
        !ZPropertyTable::ZisSystemDefined(p))
        static_cast<ZBaseComboBox*>(box)->ZsetOptions(slot.optionNames, slot.optionIDs);
    // The state is set before the value, so a box that consults these flags while taking its value
    // sees those of the current selection.
    box->ZsetEnable(enable);
    box->multipleValue = slot.multiple;
    box->sameValue = slot.sameValue;

    // The static casts depend on the constructor's pools: the kind that chose the box also chooses
    // the type here. The five kinds grouped first all need boxes derived from ZStringInputTextBox.
    switch (kind)
    {
    case ZPropertyTable::C_kindString:
    case ZPropertyTable::C_kindMultiline:
    case ZPropertyTable::C_kindDate:
    case ZPropertyTable::C_kindTime:
    case ZPropertyTable::C_kindLargeText:
        static_cast<ZStringInputTextBox*>(box)->ZsetValue(slot.value.toString());
        break;
    case ZPropertyTable::C_kindInt32:
        static_cast<ZInt32InputTextBox*>(box)->ZsetValue((int) slot.value);
        break;
    case ZPropertyTable::C_kindInt64:
        static_cast<ZInt64InputTextBox*>(box)->ZsetValue((juce::int64) slot.value);
        break;
    case ZPropertyTable::C_kindColour:
        static_cast<ZColorComboBox*>(box)->ZsetValue(slot.value.toString());
        break;
    case ZPropertyTable::C_kindNumberCombo:
        static_cast<ZNumberComboBox*>(box)->ZsetValue((int) slot.value);
        break;
    case ZPropertyTable::C_kindStringCombo:
        static_cast<ZStringComboBox*>(box)->ZsetValue(slot.value.toString());
        break;
    case ZPropertyTable::C_kindBooleanCombo:
        static_cast<ZBooleanComboBox*>(box)->ZsetValue((bool) slot.value);
        break;
    case ZPropertyTable::C_kindCheckBox:
        static_cast<ZBooleanCheckBox*>(box)->ZsetValue((bool) slot.value);
        break;
    case ZPropertyTable::C_kindFile:
        static_cast<ZFileSelectionBox*>(box)->ZsetValue(slot.value.toString());
        break;
    case ZPropertyTable::C_kindActionButton:
        static_cast<ZBaseActionButton*>(box)->ZsetValue(slot.value.toString());
        break;
    case ZPropertyTable::C_kindActionList:
        actionList.ZsetValue(slot.value);
        // The number of entries is known only after the value is set. Three entries give 35 * 3 +
        // 18 = 123 pixels, and an empty list gives 18.
        rowHeight[(size_t) p] = 35 * actionList.count + 18;
        break;
    case ZPropertyTable::C_kindPercentage:
        static_cast<ZBasePercentageBar*>(box)->ZsetValue((double) slot.value);
        break;
    default:
        ZLogger::Zlog(ZLOG_ERROR, "ZObjectPropertyDisplay::ZObjectPropertyDisplay: Unknown property type");
        break;
    }
}

void ZObjectPropertyDisplay::zrepositionAttributes()
{
    const int w = availableWidth;
    // Caption column width: 40 below a panel width of 132, then a third of the width less 12,
    // capped at 100. At 132 the formula also gives 40, so there is no jump, and from 312 upwards
    // it stays at 100.
    const int b = w < 132 ? 40 : juce::jmin(100, (w - 12) / 3);
    int y = 20;
    for (int group = 0; group < C_groupCount; ++group)
    {
        groupHeight[(size_t) group] = 0;
        auto& boxes = groupBoxes[(size_t) group];
        auto& props = groupProperties[(size_t) group];
        // A group with nothing to show takes no space. Its rows still have to be hidden and their
        // tops reset, since the previous selection may have used them.
        if (!groupShown[(size_t) group])
        {
            for (int i = 0; i < boxes.size(); ++i)
            {
                boxes[i]->ZsetVisible(false);
                captionLabels[(size_t) props[i]].setVisible(false);
                rowTop[(size_t) props[i]] = -1;
            }
            continue;
        }
        for (int i = 0; i < boxes.size(); ++i)
        {
            auto* box = boxes[i];
            const int p = props[i];
            if (box == nullptr)
                continue;
            if (!propertyShown[(size_t) p])
            {
                box->ZsetVisible(false);
                captionLabels[(size_t) p].setVisible(false);
                rowTop[(size_t) p] = -1;
                continue;
            }
            const int h = rowHeight[(size_t) p];
            box->ZsetVisible(true);
            // Both placements end at w - 22: 10 + (w - 32) here, and (b + 25) + (w - b - 47) for
            // the boxes beside a caption.
            if (p == c_actionListProperty)
                box->ZsetSizeAndPosition(10, y, w - 32, h);
            else
                box->ZsetSizeAndPosition(b + 25, y, w - b - 47, h);
            rowTop[(size_t) p] = y;
            // Only shown rows are added up, and paint uses this sum as the height of the frame.
            groupHeight[(size_t) group] += h + 2;
            captionLabels[(size_t) p].setBounds(5, y, b + 20, 18);
            captionLabels[(size_t) p].setVisible(true);
            y += h + 2;
        }
        y += 30;
    }
    // With no group shown y is still 20 and the height is 0. One group of height 40 brings y to 90
    // and the total to 68, just enough for a frame that runs from 3 to 67 with its outline 2
    // thick.
    const int total = y >= 42 ? y - 22 : 0;
    // When the content is taller than the visible height the panel gives up 12 pixels of width.
    // Boxes end at w - 22, so they still fit without a second layout.
    setBounds(0, 0, total > visibleHeight ? w - 12 : w, total);
}
