#pragma once
// One class level whose field table (core/ZFieldTable.h) serves load, save, clone and the
// property sheet. The class derives from ZFieldLevel<Self, Base> in place of Base and declares
//     static const ZFieldList<Self> C_fields; // defined in its .cpp: ZFieldList<Self>("Self", c_fields)
// The level loads, writes, clones and shows its fields after Base's, and takes an edit of a sheet
// row when Base refused it. A class that adds behaviour overrides the function and calls the
// level's version (ZFieldLevel<Self, Base>::...) first.
#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZThreadRules.h"
#include "objects/ZBaseObject.h"
#include "objects/ZMessageBox.h"
#include "objects/ZPropertyDataList.h"

#include <type_traits>

class ZComponent;

// Whether a sheet row is read-only for this object and editor state.
template <typename Owner>
bool ZisSheetReadOnly(const Owner& owner, ZSheet rule, bool editing, bool dragAndDrop)
{
    switch (rule)
    {
    case ZSheet::Editing:
        return !editing;
    case ZSheet::Arranging:
        if constexpr (std::is_base_of<ZComponent, Owner>::value)
            return !(editing && dragAndDrop) || owner.nonEditable;
        else
            return !(editing && dragAndDrop);
    case ZSheet::Designing:
        return !(editing && dragAndDrop);
    case ZSheet::None:
    case ZSheet::ReadOnly:
    default:
        return true;
    }
}

// Adds the value of every sheet row of the table to the property sheet.
template <typename Owner, typename Table>
void ZloadSheetFields(const Owner& owner, ZPropertyDataList& list, bool editing, bool dragAndDrop, const Table& table)
{
    for (const ZField<Owner>& field : table)
    {
        if (field.sheet == ZSheet::None || (field.onlyWhen != nullptr && !field.onlyWhen(owner)))
            continue;
        const auto id = (ZorvanPropertyID) field.property;
        if (field.sheet == ZSheet::Hidden)
        {
            list.ZremovePropertyData(id);
            continue;
        }
        juce::StringArray names;
        juce::Array<int> ids;
        if (field.choices != nullptr && field.choices(owner, names, ids))
            list.ZsetPropertyOptions(id, names, ids);
        list.ZaddPropertyData(id, ZisSheetReadOnly(owner, field.sheet, editing, dragAndDrop), field.get(owner));
    }
}

// Sets the field an editable sheet row shows under the property, by the row's check and step;
// false when no such row or when the row refused the edit.
template <typename Owner, typename Table>
bool ZupdateSheetField(Owner& owner, ZorvanPropertyID id, const juce::var& value, const Table& table)
{
    for (const ZField<Owner>& field : table)
        if (field.property == (int) id && (field.edited || field.take != nullptr) && field.sheet != ZSheet::None &&
            field.sheet != ZSheet::ReadOnly && field.sheet != ZSheet::Hidden)
        {
            juce::String refusal;
            if ((field.check != nullptr && !field.check(owner, value, refusal)) ||
                (field.take != nullptr && !field.take(owner, value, refusal)))
            {
                if (refusal.isNotEmpty())
                    ZMessageBox::ZshowWarningMessage(refusal);
                return false;
            }
            if (field.take != nullptr)
                return true;
            if (!field.unchangedRefused && field.then == nullptr)
            {
                field.put(owner, value);
                return true;
            }
            const ZFieldValue<Owner> before = field.keep(owner);
            field.put(owner, value);
            if (field.unchangedRefused && before.holds(owner))
                return false;
            if (field.then != nullptr && !field.then(owner))
            {
                if (before.restore)
                    before.restore(owner);
                return false;
            }
            return true;
        }
    return false;
}

// Appends the present value of every edited row of the table, for undo (a row that only shows a
// base level's field left out); a row whose step refreshes the display runs it once put back.
template <typename Owner, typename Table>
void ZkeepRowValues(const Owner& owner, std::vector<ZBaseObject::ZKeptField>& kept, const Table& table)
{
    for (const ZField<Owner>& field : table)
    {
        if (!field.edited)
            continue;
        auto value = field.keep(owner);
        if (field.thenRefreshes && field.then != nullptr && value.restore)
            value.restore = [restore = std::move(value.restore), step = field.then](Owner& object)
            {
                restore(object);
                step(object);
            };
        ZBaseObject::ZKeptField row;
        row.attribute = field.name;
        row.holds = [holds = std::move(value.holds)](const ZBaseObject& object)
        {
            const auto* same = dynamic_cast<const Owner*>(&object);
            return same != nullptr && holds(*same);
        };
        if (value.restore)
            row.restore = [restore = std::move(value.restore)](ZBaseObject& object)
            {
                if (auto* same = dynamic_cast<Owner*>(&object))
                    restore(*same);
            };
        kept.push_back(std::move(row));
    }
}

// The record of an edit of the property for undo when an editable sheet row of the table takes
// it (as ZupdateSheetField does): the row, with its value now (ZthenRefreshing too); a copy when
// the row's step may change more (ZthenOnRows: the table's rows, each kept; ZthenRecording: the row,
// the step recording the rest); Recorded when the row's own step records all it changes; None when
// no row takes it.
template <typename Owner, typename Table>
ZBaseObject::ZEditRecord ZdescribeSheetEdit(const Owner& owner, ZorvanPropertyID id,
                                            std::vector<ZBaseObject::ZKeptField>& rows, const Table& table)
{
    for (const ZField<Owner>& field : table)
        if (field.property == (int) id && (field.edited || field.take != nullptr) && field.sheet != ZSheet::None &&
            field.sheet != ZSheet::ReadOnly && field.sheet != ZSheet::Hidden)
        {
            if (field.take != nullptr && field.takeRecords)
                return ZBaseObject::ZEditRecord::Recorded;
            if ((field.then != nullptr && !field.thenOnRows && !field.thenRefreshes && !field.thenRecords) ||
                (field.take != nullptr && (field.takeChangesMore || !field.edited)))
                return ZBaseObject::ZEditRecord::Copy;
            const size_t first = rows.size();
            if (field.then != nullptr && field.thenOnRows)
                ZkeepRowValues(owner, rows, table);
            else
            {
                const ZField<Owner> one[] = {field};
                ZkeepRowValues(owner, rows, one);
            }
            if (std::any_of(rows.begin() + (std::ptrdiff_t) first, rows.end(),
                            [](const ZBaseObject::ZKeptField& row) { return !row.restore; }))
            {
                rows.resize(first);
                return ZBaseObject::ZEditRecord::Copy;
            }
            return ZBaseObject::ZEditRecord::Rows;
        }
    return ZBaseObject::ZEditRecord::None;
}

template <typename Self, typename Base>
class ZFieldLevel : public Base
{
public:
    using Base::Base;

    // Base's clone, then every copied row; a target of another class is refused with an ERROR line
    // (by a level that copies something, or whose list refuses other classes).
    void ZobjectClone(ZBaseObject* target, bool asNewObject) override
    {
        Base::ZobjectClone(target, asNewObject);
        auto* same = dynamic_cast<Self*>(target);
        if (same != nullptr)
            ZcopyFields(*same, zself(), Self::C_fields);
        else if (Self::C_fields.ZrefusesOtherClasses())
            ZLogger::Zlog(ZLOG_ERROR, juce::String(Self::C_fields.className) + "::ZobjectClone: Invalid object type!");
    }

    bool ZloadXMLAttribute(juce::XmlElement* element) override
    {
        ZASSERT_MODEL_THREAD();
        if (!Base::ZloadXMLAttribute(element) || element == nullptr)
            return false;
        ZloadFields(zself(), *element, Self::C_fields);
        return true;
    }

    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override
    {
        return Base::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
               ZsaveFields(zself(), stream, Self::C_fields);
    }

    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override
    {
        const bool loaded = Base::ZloadPropertyAttributes(list, editing, dragAndDrop);
        ZloadSheetFields(zself(), list, editing, dragAndDrop, Self::C_fields);
        return loaded;
    }

    // Base's record when a level below takes the edit, else this level's row's.
    ZBaseObject::ZEditRecord ZdescribeEdit(ZorvanPropertyID id,
                                           std::vector<ZBaseObject::ZKeptField>& rows) const override
    {
        const auto below = Base::ZdescribeEdit(id, rows);
        return below != ZBaseObject::ZEditRecord::None ? below : ZdescribeSheetEdit(zself(), id, rows, Self::C_fields);
    }

protected:
    // An edit Base refused that a sheet row takes sets the field and marks the object modified.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override
    {
        ZASSERT_MODEL_THREAD();
        if (Base::ZupdatePropertyAttributes(id, value))
            return true;
        if (!ZupdateSheetField(zself(), id, value, Self::C_fields))
            return false;
        if constexpr (std::is_base_of<ZComponent, Self>::value)
            zself().ZpropagateParentModifiedState(true);
        return true;
    }

private:
    Self& zself() { return static_cast<Self&>(*this); }
    const Self& zself() const { return static_cast<const Self&>(*this); }
};
