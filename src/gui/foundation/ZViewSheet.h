#pragma once
// A view's property sheet: its model's sheet forwarded, then the view's own rows, declared once
// in a ZViewSheet and walked by ZloadViewSheet and ZupdateViewSheet:
//     ZviewEntry<V>(id, value)   an entry of the view's own, editable in every state unless
//                                .ZreadOnlyBy(rule); .ZonlyWhen(shown); its edit taken by
//                                .ZtakenBy(step) (a dialog opened, a file read) without being
//                                offered to the model, the step changing the model through its
//                                recording mutators
//     ZviewHidden<V>(id)         a model's entry left off (.ZonlyWhen: in a state)
//     ZviewTakes<V>(id, step)    an edit of an entry the model shows, taken when the model refused it
//     ZcheckedFirst<V>(first, last, check)  a check an edit of a property in [first, last]
//                                passes before it reaches the model
// Edits reach the model through its ZsetProperty, or a view's step through the model's
// mutators, which record them for undo.
#include "objects/ZFieldLevel.h"

enum class ZViewRowKind
{
    Entry,
    Hidden,
    Taken,
    Check
};

template <typename View>
struct ZViewRow
{
    int property;
    ZViewRowKind kind;
    int lastProperty = property; // a check serves the properties [property, lastProperty]
    // An entry's read-only rule (objects/ZFieldLevel.h); ZSheet::None: editable in every state.
    ZSheet rule = ZSheet::None;
    bool (*onlyWhen)(const View&) = nullptr;
    juce::var (*value)(const View&) = nullptr;
    // Takes an edit the model refused; false refuses it, told by the refusal when not empty.
    bool (*take)(View&, const juce::var&, juce::String& refusal) = nullptr;
    // Checks an edit before the model sees it; false refuses it, told by the refusal when not empty.
    bool (*check)(const View&, ZorvanPropertyID, const juce::var&, juce::String& refusal) = nullptr;

    ZViewRow ZreadOnlyBy(ZSheet readOnly) const
    {
        ZViewRow row = *this;
        row.rule = readOnly;
        return row;
    }
    ZViewRow ZonlyWhen(bool (*shown)(const View&)) const
    {
        ZViewRow row = *this;
        row.onlyWhen = shown;
        return row;
    }
    ZViewRow ZtakenBy(bool (*step)(View&, const juce::var&, juce::String&)) const
    {
        ZViewRow row = *this;
        row.take = step;
        return row;
    }
};

template <typename View>
ZViewRow<View> ZviewEntry(int propertyID, juce::var (*value)(const View&))
{
    ZViewRow<View> row{propertyID, ZViewRowKind::Entry};
    row.value = value;
    return row;
}

template <typename View>
ZViewRow<View> ZviewHidden(int propertyID)
{
    return {propertyID, ZViewRowKind::Hidden};
}

template <typename View>
ZViewRow<View> ZviewTakes(int propertyID, bool (*step)(View&, const juce::var&, juce::String&))
{
    ZViewRow<View> row{propertyID, ZViewRowKind::Taken};
    row.take = step;
    return row;
}

template <typename View>
ZViewRow<View> ZcheckedFirst(int firstID, int lastID,
                             bool (*check)(const View&, ZorvanPropertyID, const juce::var&, juce::String&))
{
    ZViewRow<View> row{firstID, ZViewRowKind::Check, lastID};
    row.check = check;
    return row;
}

template <typename View>
struct ZViewSheet
{
    // The model whose sheet the view shows and whose ZsetProperty takes its edits; null: none.
    using Model = ZBaseObject* (*) (const View&);
    using After = void (*)(View&, ZorvanPropertyID);
    using LoadModel = bool (*)(const View&, ZBaseObject&, ZPropertyDataList&, bool editing, bool dragAndDrop);
    using Forward = bool (*)(View&, ZorvanPropertyID, juce::var&);

    explicit ZViewSheet(Model of) : model(of) {}
    template <size_t N>
    ZViewSheet(Model of, const ZViewRow<View> (&table)[N]) : model(of), rows(table), count(N)
    {
    }
    // Runs once the model took an edit (an editor reopened, a repaint).
    ZViewSheet Zafter(After step) const
    {
        ZViewSheet sheet = *this;
        sheet.after = step;
        return sheet;
    }
    // Loads the model's sheet in place of its ZloadPropertyAttributes.
    ZViewSheet ZloadingModelBy(LoadModel load) const
    {
        ZViewSheet sheet = *this;
        sheet.loadModel = load;
        return sheet;
    }
    // Takes an edit in place of the model's ZsetProperty (a base view's update).
    ZViewSheet ZforwardingBy(Forward step) const
    {
        ZViewSheet sheet = *this;
        sheet.forward = step;
        return sheet;
    }
    const ZViewRow<View>* begin() const { return rows; }
    const ZViewRow<View>* end() const { return rows + count; }

    Model model;
    const ZViewRow<View>* rows = nullptr;
    size_t count = 0;
    After after = nullptr;
    LoadModel loadModel = nullptr;
    Forward forward = nullptr;
};

// The model's entries, then the view's rows; false when the model's are refused.
template <typename View>
bool ZloadViewSheet(const View& view, ZPropertyDataList& list, bool editing, bool dragAndDrop,
                    const ZViewSheet<View>& sheet)
{
    if (auto* model = sheet.model(view))
    {
        const bool loaded = sheet.loadModel != nullptr ? sheet.loadModel(view, *model, list, editing, dragAndDrop)
                                                       : model->ZloadPropertyAttributes(list, editing, dragAndDrop);
        if (!loaded)
            return false;
    }
    for (const auto& row : sheet)
    {
        if ((row.kind != ZViewRowKind::Entry && row.kind != ZViewRowKind::Hidden) ||
            (row.onlyWhen != nullptr && !row.onlyWhen(view)))
            continue;
        const auto id = (ZorvanPropertyID) row.property;
        if (row.kind == ZViewRowKind::Hidden)
            list.ZremovePropertyData(id);
        else
            list.ZaddPropertyData(id,
                                  row.rule != ZSheet::None && ZisSheetReadOnly(view, row.rule, editing, dragAndDrop),
                                  row.value(view));
    }
    return true;
}

// An edit: the view's checks first, then an entry of the view's own that takes it, else the
// model's ZsetProperty (the after step once it took it), then, when the model refused it, the
// view's row that takes the property.
template <typename View>
bool ZupdateViewSheet(View& view, ZorvanPropertyID id, juce::var& value, const ZViewSheet<View>& sheet)
{
    const auto refused = [](const juce::String& refusal)
    {
        if (refusal.isNotEmpty())
            ZMessageBox::ZshowWarningMessage(refusal);
        return false;
    };
    for (const auto& row : sheet)
        if (row.kind == ZViewRowKind::Check && row.property <= (int) id && (int) id <= row.lastProperty)
        {
            juce::String refusal;
            if (!row.check(view, id, value, refusal))
                return refused(refusal);
        }
    // The model neither shows nor takes the view's own entries: offered to it, a refused edit
    // would still be recorded as a copy of the model.
    for (const auto& row : sheet)
        if (row.property == (int) id && row.kind == ZViewRowKind::Entry && row.take != nullptr &&
            (row.onlyWhen == nullptr || row.onlyWhen(view)))
        {
            juce::String refusal;
            return row.take(view, value, refusal) || refused(refusal);
        }
    bool taken = false;
    if (sheet.forward != nullptr)
        taken = sheet.forward(view, id, value);
    else if (auto* model = sheet.model(view))
        taken = model->ZsetProperty(id, value);
    if (taken)
    {
        if (sheet.after != nullptr)
            sheet.after(view, id);
        return true;
    }
    for (const auto& row : sheet)
        if (row.property == (int) id && row.take != nullptr &&
            (row.kind == ZViewRowKind::Taken || row.kind == ZViewRowKind::Entry))
        {
            juce::String refusal;
            return row.take(view, value, refusal) || refused(refusal);
        }
    return false;
}
