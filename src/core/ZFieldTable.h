#pragma once
// Field tables: one table per class lists its saved attributes in the element's fixed order,
// and both its load and its write walk that table, so a field cannot be read under one name
// and written under another, or be forgotten on one side.
//
//     const ZField<ZLink> fields[] = {
//         Zfield<&ZLink::startX>("SX", ZWhen::Set),        // written when not 0
//         Zfield<&ZLink::tagName>("TAG_N", ZWhen::Set),    // written when not empty, escaped
//         Zfield<&ZLink::isTagged>("TAG", ZWhen::Set),     // "TRUE" when set, nothing otherwise
//     };
//     ZloadFields(*this, element, fields);   // every loaded field: its attribute or its fallback
//     ZsaveFields(*this, stream, fields);    // each field its written-when rule allows, in order
//     ZcopyFields(*clone, *this, fields);    // a clone's copy of every field
//
// A field is a name, a member pointer, a codec and a written-when rule (Always; Set: not 0,
// not empty, true; NotFallback: a number other than its fallback; Never: read but not written,
// as for secrets). ZLoad::No marks a field that is written but read back by hand. The codec
// follows the member's type (integers and enumerations as decimal, bool as TRUE/FALSE,
// juce::String as escaped text, double as the framework writes it); ZLowBitsCodec keeps the low bits as the identity readers always have, ZTextOrCodec has
// a text fallback, ZIPv4Codec and ZMacCodec read and write address bytes. A missing attribute
// loads the field's fallback (a number, or the empty text). A codec is a type with
//     static void Zload(T&, ZAttributeSource, const char* name, juce::int64 fallback);
//     static bool Zsave(const T&, juce::OutputStream*, ZAttributeName name);
//     static bool Zset(const T&);
// and may name (using ZInPlace = int, say) the integer at the member's start it writes as its
// decimal, so that a save formats the row in place as it does a plain number's.
// A row may also serve the property sheet: Zfield<...>(...).Zsheet(propertyID, rule) shows the
// field under that property (read-only by the rule) and sets it from an edit, for a property that
// maps one-to-one to the field. Zcopied<&T::m>() is a row a clone copies but no file holds;
// .ZnotCopied() a row a clone leaves as it is (identities, say); Zshown<&T::m>(propertyID, rule)
// shows a base level's field by this level's rule. Entries that depend on the object are rows
// too: .ZonlyWhen(shown) shows the entry only in a state, .Zchoices(offered) takes its choices from
// the object, .Zchecked(check) refuses an edit with the object's message, .Zthen(step) runs what
// the edit does after setting the field (and puts it back when the step refuses),
// .ZthenOnRows(step) is such a step that changes rows of the table alone, .ZthenRefreshing(step)
// one that only refreshes what the object shows from its fields (undo runs it again),
// .ZthenRecording(step) one that records in the edit's undo group what it changes beyond the row,
// .ZtakenBy(step) has the object's own step take an edit (it may refuse it with a message),
// .ZrefusingUnchanged() refuses an edit that changes nothing, .ZshownAs(shown, taken) shows the
// field in another form, Zhidden<T>(propertyID) leaves a base level's entry off the sheet and
// Zcomputed<T>(propertyID, rule, value) shows a read-only figure the object computes. A class's
// table as one value, ZFieldList, names the class and may say that a clone copies none of its rows
// (ZCopy::No), or (.ZrefusingOtherClasses()) that a clone's target of another class is refused even so;
// objects/ZFieldLevel.h makes such a list serve a class's load, write, clone and property sheet.
// A table entry may name a member of a base class: the entry then serves the derived class.
// Fields shared by several classes (the Dante interfaces, say) are a table over a small struct
// the classes derive from. Zentry<&T::array, index>(name, ...) is a row over one entry of an
// array member (a count kept per point type). Attributes whose names are made at run time stay
// by hand.
#include "core/ZOutputBuffer.h"
#include "core/ZXMLAttributes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <iterator>
#include <type_traits>

enum class ZWhen
{
    Always,
    Set,         // only when not 0 / not empty / true
    NotFallback, // only when the number differs from the field's fallback
    Never        // loaded only
};

enum class ZLoad
{
    Yes,
    No // written only
};

enum class ZCopy
{
    Yes,
    No // a clone keeps its own
};

// What undo keeps of an edit a row's own step takes: the row's value, a copy of the object, or
// what the step records itself in the edit's undo group (the row too).
enum class ZKeep
{
    Row,
    Copy,
    Steps
};

// Whether and how a field is on the property sheet; read-only by the rule named.
enum class ZSheet
{
    None,      // not on the sheet
    ReadOnly,  // shown, never edited
    Editing,   // edited while the editor is editing
    Arranging, // edited while editing with drag-and-drop on, unless the object is non-editable
    Designing, // edited while editing with drag-and-drop on, whether or not the object is editable
    Hidden,    // a base level's entry this level leaves off the sheet
};

// ---- codecs ----
template <typename T, typename = void>
struct ZNumberCodec
{
    static void Zload(T& value, ZAttributeSource e, const char* name, juce::int64 fallback)
    {
        value = ZXMLAttributes::ZreadInteger<T>(e, name, (T) fallback);
    }
    static bool Zsave(const T& value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, value);
    }
    static bool Zset(const T& value) { return value != 0; }
};

template <typename T>
struct ZNumberCodec<T, std::enable_if_t<std::is_enum<T>::value>>
{
    using U = std::underlying_type_t<T>;
    static void Zload(T& value, ZAttributeSource e, const char* name, juce::int64 fallback)
    {
        value = (T) ZXMLAttributes::ZreadInteger<U>(e, name, (U) fallback);
    }
    static bool Zsave(const T& value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, (U) value);
    }
    static bool Zset(const T& value) { return (U) value != 0; }
};

// Keeps the low bits of the decimal value read as Wide (saturating), as readers of these fields
// always have ("257" in a byte is 1).
template <typename T, typename Wide = juce::int64>
struct ZLowBitsCodec
{
    static void Zload(T& value, ZAttributeSource e, const char* name, juce::int64 fallback)
    {
        value = (T) ZXMLAttributes::ZreadInteger<Wide>(e, name, (Wide) fallback);
    }
    static bool Zsave(const T& value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, value);
    }
    static bool Zset(const T& value) { return value != 0; }
};

struct ZFlagCodec
{
    static void Zload(bool& value, ZAttributeSource e, const char* name, juce::int64 fallback)
    {
        value = ZXMLAttributes::ZreadFlag(e, name, fallback != 0);
    }
    static bool Zsave(bool value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::ZwriteFlag(s, name, value);
    }
    static bool Zset(bool value) { return value; }
};

struct ZTextCodec
{
    static void Zload(juce::String& value, ZAttributeSource e, const char* name, juce::int64)
    {
        value = ZXMLAttributes::ZreadText(e, name);
    }
    static bool Zsave(const juce::String& value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, value);
    }
    static bool Zset(const juce::String& value) { return value.isNotEmpty(); }
};

// Text whose missing attribute loads a fixed text instead of the empty one.
template <const juce::String* Fallback>
struct ZTextOrCodec : ZTextCodec
{
    static void Zload(juce::String& value, ZAttributeSource e, const char* name, juce::int64)
    {
        value = ZXMLAttributes::ZreadText(e, name, *Fallback);
    }
};

// Text whose missing or empty attribute loads a fixed text, for a field written only when not
// empty: an empty one would come back as the fixed text on the next read.
template <const juce::String* Fallback>
struct ZTextOrDefaultCodec : ZTextCodec
{
    static void Zload(juce::String& value, ZAttributeSource e, const char* name, juce::int64)
    {
        value = ZXMLAttributes::ZreadText(e, name, *Fallback);
        if (value.isEmpty())
            value = *Fallback;
    }
};

struct ZDoubleCodec
{
    static void Zload(double& value, ZAttributeSource e, const char* name, juce::int64 fallback)
    {
        value = ZXMLAttributes::ZreadDouble(e, name, (double) fallback);
    }
    static bool Zsave(double value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, value);
    }
    static bool Zset(double value) { return value != 0.0; }
};

// Dotted IPv4 address ("a.b.c.d"); a missing or malformed text loads 0.0.0.0.
struct ZIPv4Codec
{
    using Bytes = unsigned char[4];
    static void Zload(Bytes& value, ZAttributeSource e, ZAttributeName name, juce::int64 = 0);
    static bool Zsave(const Bytes& value, juce::OutputStream* s, ZAttributeName name);
    static bool Zset(const Bytes& value) { return (value[0] | value[1] | value[2] | value[3]) != 0; }
};

// MAC address "AA-BB-CC-DD-EE-FF" (read also with colons); a missing or malformed text loads zero bytes.
struct ZMacCodec
{
    using Bytes = unsigned char[6];
    static void Zload(Bytes& value, ZAttributeSource e, ZAttributeName name, juce::int64 = 0);
    static bool Zsave(const Bytes& value, juce::OutputStream* s, ZAttributeName name);
    static bool Zset(const Bytes& value)
    {
        return (value[0] | value[1] | value[2] | value[3] | value[4] | value[5]) != 0;
    }
};

template <typename T>
struct ZDefaultCodec
{
    using Type = ZNumberCodec<T>;
};
template <>
struct ZDefaultCodec<bool>
{
    using Type = ZFlagCodec;
};
template <>
struct ZDefaultCodec<juce::String>
{
    using Type = ZTextCodec;
};
template <>
struct ZDefaultCodec<double>
{
    using Type = ZDoubleCodec;
};
template <>
struct ZDefaultCodec<unsigned char[4]>
{
    using Type = ZIPv4Codec;
};
template <>
struct ZDefaultCodec<unsigned char[6]>
{
    using Type = ZMacCodec;
};

// ---- property sheet values ----
// A member the sheet can show: text, a flag, a number, an enumeration, or a class used as an int.
template <typename T>
constexpr bool ZisSheetValue = std::is_same<T, juce::String>::value || std::is_arithmetic<T>::value ||
                               std::is_enum<T>::value ||
                               (std::is_class<T>::value && std::is_convertible<const T&, int>::value);

// The sheet's value of a member: text as text, a flag as a flag, a double as a double, a number
// wider than 32 bits as an int64 and any other number as an int.
template <typename T>
juce::var ZtoSheetValue(const T& value)
{
    if constexpr (std::is_same<T, juce::String>::value || std::is_same<T, bool>::value)
        return juce::var(value);
    else if constexpr (std::is_floating_point<T>::value)
        return juce::var((double) value);
    else if constexpr ((std::is_integral<T>::value || std::is_enum<T>::value) && sizeof(T) > 4)
        return juce::var((juce::int64) value);
    else if constexpr (std::is_integral<T>::value || std::is_enum<T>::value)
        return juce::var((int) value);
    else if constexpr (ZisSheetValue<T>)
        return juce::var((int) value);
    else
        return juce::var();
}

// Sets a member from the sheet's value, by the member's type as ZtoSheetValue gives it.
template <typename T>
void ZfromSheetValue(T& member, const juce::var& value)
{
    if constexpr (std::is_same<T, juce::String>::value)
        member = value.toString();
    else if constexpr (std::is_same<T, bool>::value)
        member = (bool) value;
    else if constexpr (std::is_floating_point<T>::value)
        member = (T) (double) value;
    else if constexpr ((std::is_integral<T>::value || std::is_enum<T>::value) && sizeof(T) > 4)
        member = (T) (juce::int64) value;
    else if constexpr (std::is_integral<T>::value || std::is_enum<T>::value)
        member = (T) (int) value;
    else if constexpr (ZisSheetValue<T>)
        member = (int) value;
}

// ---- fields ----
// How a save tests a Set row without a call: the member's bytes are all 0 (an integer, an
// enumeration or a flag of that size), or the member is an empty text.
enum class ZProbe : unsigned char
{
    None,
    Bytes,
    Text
};

// The probe of a member of type T written by Codec: only where the codec's test is the member's
// "not 0" or "not empty".
template <typename Codec, typename T>
constexpr ZProbe ZprobeOf()
{
    if constexpr (std::is_same<T, juce::String>::value)
    {
        if constexpr (std::is_base_of<ZTextCodec, Codec>::value)
            return &Codec::Zset == &ZTextCodec::Zset ? ZProbe::Text : ZProbe::None;
        else
            return ZProbe::None;
    }
    else if constexpr (std::is_integral<T>::value || std::is_enum<T>::value)
    {
        constexpr bool plain = std::is_same<Codec, ZNumberCodec<T>>::value ||
                               std::is_same<Codec, ZLowBitsCodec<T>>::value ||
                               (std::is_same<T, bool>::value && std::is_same<Codec, ZFlagCodec>::value);
        return plain && sizeof(T) <= 8 ? ZProbe::Bytes : ZProbe::None;
    }
    else
        return ZProbe::None;
}

template <typename Codec, typename T>
struct ZIsLowBitsCodec : std::false_type
{
};
template <typename T, typename Wide>
struct ZIsLowBitsCodec<ZLowBitsCodec<T, Wide>, T> : std::true_type
{
};

// Whether Codec writes a member of type T as the member's own integer value (what the save can
// format itself): the plain number codecs of an integer or an enumeration.
template <typename Codec, typename T>
constexpr bool ZisPlainNumber()
{
    if constexpr (std::is_same<T, bool>::value)
        return false;
    else if constexpr (std::is_enum<T>::value)
        return std::is_same<Codec, ZNumberCodec<T>>::value;
    else if constexpr (std::is_integral<T>::value)
        return std::is_same<Codec, ZNumberCodec<T>>::value || ZIsLowBitsCodec<Codec, T>::value;
    else
        return false;
}

// The integer a codec declares it writes in place (its ZInPlace type, lying at the member's start and
// written as its decimal, with "not 0" as its Set test, or "not negative" with C_setWhenNotNegative);
// void for any other codec.
template <typename Codec, typename = void>
struct ZInPlaceOf
{
    using Type = void;
    static constexpr bool C_setWhenNotNegative = false;
};
template <typename Codec>
struct ZInPlaceOf<Codec, std::void_t<typename Codec::ZInPlace>>
{
    using Type = typename Codec::ZInPlace;
    static_assert(std::is_integral<Type>::value && !std::is_same<Type, bool>::value, "an integer written in place");
    static constexpr bool C_setWhenNotNegative = Codec::C_setWhenNotNegative;
};

template <typename T>
constexpr bool ZisSignedNumber()
{
    if constexpr (std::is_enum<T>::value)
        return std::is_signed<std::underlying_type_t<T>>::value;
    else
        return std::is_signed<T>::value;
}

// A row's value held apart from its object (for undo): whether an object holds it still, and
// putting it back (empty for a pointer, which is only compared).
template <typename Owner>
struct ZFieldValue
{
    std::function<bool(const Owner&)> holds;
    std::function<void(Owner&)> restore;
};

template <typename Owner>
struct ZField
{
    const char* name; // null: not in the file (a row a clone copies only)
    void (*load)(Owner&, ZAttributeSource, const char*, juce::int64);
    bool (*save)(const Owner&, juce::OutputStream*, ZAttributeName);
    bool (*set)(const Owner&);
    bool (*differs)(const Owner&, juce::int64 fallback);
    void (*copy)(Owner& to, const Owner& from);
    juce::var (*get)(const Owner&);        // the property sheet's value
    void (*put)(Owner&, const juce::var&); // sets the field from the property sheet
    ZFieldValue<Owner> (*keep)(const Owner&); // the value now, held apart
    ZWhen when = ZWhen::Always;
    juce::int64 fallback = 0;
    ZLoad loaded = ZLoad::Yes;
    ZCopy copied = ZCopy::Yes;
    int property = -1; // the property sheet's ID, -1 when not on the sheet
    ZSheet sheet = ZSheet::None;
    bool edited = true; // false: shown only, a base level takes the edits
    bool unchangedRefused = false; // an edit that leaves the field as it was is refused

    // Sheet rows whose entry depends on the object; each is null when the row does not use it.
    // The entry is shown (a hidden row: left off) only while onlyWhen holds.
    bool (*onlyWhen)(const Owner&) = nullptr;
    // The choices the entry offers, from the object; false offers none.
    bool (*choices)(const Owner&, juce::StringArray& names, juce::Array<int>& ids) = nullptr;
    // Checks an edit before it is taken: false refuses it, told by the refusal when not empty.
    bool (*check)(const Owner&, const juce::var& value, juce::String& refusal) = nullptr;
    // What the edit does once the field is set: false puts the field back and refuses the edit.
    bool (*then)(Owner&) = nullptr;
    // Whether the step changes rows of this table alone (a value stored in another form, a flag
    // beside the field).
    bool thenOnRows = false;
    // Whether the step only refreshes what the object shows from its fields, changing no saved
    // field: undo then keeps this row alone and runs the step again once the row is back.
    bool thenRefreshes = false;
    // Whether the step records what it changes beyond this row itself: undo keeps this row alone.
    bool thenRecords = false;
    // Takes the edit in place of setting the field: the object's own step, which may change the
    // value (a name made unique) or refuse it, told by the refusal when not empty.
    bool (*take)(Owner&, const juce::var& value, juce::String& refusal) = nullptr;
    // Whether that step may change more than the row's field (other objects too): undo keeps a
    // copy of the object.
    bool takeChangesMore = false;
    // Whether that step records all it changes itself: undo keeps nothing else.
    bool takeRecords = false;
    // The name's length, measured once for the writes.
    size_t nameSize = name != nullptr ? std::strlen(name) : 0;
    // A Set row whose test is "not 0" or "not empty" on the member itself, tested in place with no
    // call: the member's kind and where it lies in the object; for a number, where the 8 bytes
    // that end with it lie, and the mask of its bytes among them.
    ZProbe probe = ZProbe::None;
    std::ptrdiff_t probeAt = 0;
    juce::uint64 probeMask = 0;
    // A plain integer or enumeration the save formats in place, with no call: where the 8 bytes
    // that end with the member lie, the shift that leaves its value, and whether it is signed.
    bool number = false;
    // A Text-probed row whose codec writes the text as ZTextCodec does: written in place too.
    bool text = false;
    bool numberSigned = false;
    // A Set row of such a number written when it is not negative (rather than not 0).
    bool numberNonNegative = false;
    unsigned char numberShift = 0;
    std::ptrdiff_t numberAt = 0;

    ZField ZonlyWhen(bool (*shown)(const Owner&)) const
    {
        ZField row = *this;
        row.onlyWhen = shown;
        return row;
    }
    ZField Zchoices(bool (*offered)(const Owner&, juce::StringArray&, juce::Array<int>&)) const
    {
        ZField row = *this;
        row.choices = offered;
        return row;
    }
    ZField Zchecked(bool (*checked)(const Owner&, const juce::var&, juce::String&)) const
    {
        ZField row = *this;
        row.check = checked;
        return row;
    }
    ZField Zthen(bool (*step)(Owner&)) const
    {
        ZField row = *this;
        row.then = step;
        return row;
    }
    // A step that changes rows of this table alone, so that undo keeps the rows' values only.
    ZField ZthenOnRows(bool (*step)(Owner&)) const
    {
        ZField row = Zthen(step);
        row.thenOnRows = true;
        return row;
    }
    // A step that only refreshes what the object shows (a display text) from its fields.
    ZField ZthenRefreshing(bool (*step)(Owner&)) const
    {
        ZField row = Zthen(step);
        row.thenRefreshes = true;
        return row;
    }
    // A step that records in the edit's undo group what it changes beyond the field.
    ZField ZthenRecording(bool (*step)(Owner&)) const
    {
        ZField row = Zthen(step);
        row.thenRecords = true;
        return row;
    }
    // An edit taken by the object's step (see take); with ZKeep::Copy the step may change more
    // than the row's field. A row of no field (Zcomputed) takes edits so too, kept as a copy.
    ZField ZtakenBy(bool (*step)(Owner&, const juce::var&, juce::String&), ZKeep kept = ZKeep::Row) const
    {
        ZField row = *this;
        row.take = step;
        row.takeChangesMore = kept == ZKeep::Copy;
        row.takeRecords = kept == ZKeep::Steps;
        return row;
    }
    // The field shown on the sheet in another form (a count shown from 1, an ID by its name): the
    // sheet's value from the object, and the field set from an edit's value.
    ZField ZshownAs(juce::var (*shown)(const Owner&), void (*taken)(Owner&, const juce::var&)) const
    {
        ZField row = *this;
        row.get = shown;
        row.put = taken;
        return row;
    }
};

template <typename M>
struct ZMemberOf;
template <typename O, typename T>
struct ZMemberOf<T O::*>
{
    using Owner = O;
    using Type = T;
};

// The entries of a member an entry row names: an array, or a table class that gives its
// value_type and C_size and an operator[].
template <typename M, typename = void>
struct ZEntriesOf
{
    using Type = std::remove_extent_t<M>;
    static constexpr bool C_table = std::is_array<M>::value;
    static constexpr int C_size = (int) std::extent<M>::value;
};
template <typename M>
struct ZEntriesOf<M, std::void_t<typename M::value_type, decltype(M::C_size)>>
{
    using Type = typename M::value_type;
    static constexpr bool C_table = true;
    static constexpr int C_size = M::C_size;
};

// What Zfield gives: turns into a ZField of the member's class or of any class derived from it.
// With an Index, the row's field is that entry of an array member (Zentry).
template <auto Member, typename Codec, int Index = -1>
struct ZFieldSpec
{
    using M = typename ZMemberOf<decltype(Member)>::Type;
    using T = std::conditional_t<(Index < 0), M, typename ZEntriesOf<M>::Type>;
    static_assert(Index < 0 || (ZEntriesOf<M>::C_table && Index < ZEntriesOf<M>::C_size),
                  "an entry row names an entry of an array member");
    // The row's field in the object: the member, or its entry.
    template <typename O>
    static decltype(auto) zat(O& o)
    {
        if constexpr (Index < 0)
            return (o.*Member);
        else
            return ((o.*Member)[Index]);
    }
    const char* name;
    ZWhen when;
    juce::int64 fallback;
    ZLoad loaded;
    ZCopy copied = ZCopy::Yes;
    int property = -1;
    ZSheet sheet = ZSheet::None;
    bool edited = true;
    bool unchangedRefused = false;
    using MO = typename ZMemberOf<decltype(Member)>::Owner;

    // The same row, also shown on the property sheet under the property by the rule.
    constexpr ZFieldSpec Zsheet(int propertyID, ZSheet rule) const
    {
        static_assert(ZisSheetValue<T>, "the property sheet shows text, flags and numbers only");
        ZFieldSpec row = *this;
        row.property = propertyID;
        row.sheet = rule;
        return row;
    }

    // The same row, left out of a clone's copy.
    constexpr ZFieldSpec ZnotCopied() const
    {
        ZFieldSpec row = *this;
        row.copied = ZCopy::No;
        return row;
    }

    // The same row, refusing a sheet edit that leaves the field as it was.
    constexpr ZFieldSpec ZrefusingUnchanged() const
    {
        ZFieldSpec row = *this;
        row.unchangedRefused = true;
        return row;
    }

    // The sheet entries that depend on the object (see ZField); the row is then one of the
    // member's own class.
    ZField<MO> ZonlyWhen(bool (*shown)(const MO&)) const { return ZField<MO>(*this).ZonlyWhen(shown); }
    ZField<MO> Zchoices(bool (*offered)(const MO&, juce::StringArray&, juce::Array<int>&)) const
    {
        return ZField<MO>(*this).Zchoices(offered);
    }
    ZField<MO> Zchecked(bool (*checked)(const MO&, const juce::var&, juce::String&)) const
    {
        return ZField<MO>(*this).Zchecked(checked);
    }
    ZField<MO> Zthen(bool (*step)(MO&)) const { return ZField<MO>(*this).Zthen(step); }
    ZField<MO> ZthenOnRows(bool (*step)(MO&)) const { return ZField<MO>(*this).ZthenOnRows(step); }
    ZField<MO> ZthenRefreshing(bool (*step)(MO&)) const { return ZField<MO>(*this).ZthenRefreshing(step); }
    ZField<MO> ZthenRecording(bool (*step)(MO&)) const { return ZField<MO>(*this).ZthenRecording(step); }
    ZField<MO> ZtakenBy(bool (*step)(MO&, const juce::var&, juce::String&), ZKeep kept = ZKeep::Row) const
    {
        return ZField<MO>(*this).ZtakenBy(step, kept);
    }
    ZField<MO> ZshownAs(juce::var (*shown)(const MO&), void (*taken)(MO&, const juce::var&)) const
    {
        return ZField<MO>(*this).ZshownAs(shown, taken);
    }

    // Where the row's field lies in an O: a data member pointer is its offset (the Itanium C++
    // ABI), converted to O's for a member of a base class.
    template <typename O>
    static std::ptrdiff_t zoffsetIn()
    {
        M O::*member = Member;
        static_assert(sizeof(member) == sizeof(std::ptrdiff_t), "a data member pointer is an offset");
        std::ptrdiff_t offset = 0;
        std::memcpy(&offset, &member, sizeof(offset));
        if constexpr (Index >= 0)
            offset += (std::ptrdiff_t) (Index * sizeof(T));
        return offset;
    }

    template <typename O>
    operator ZField<O>() const
    {
        ZField<O> row = zrow<O>();
        // An entry of a table class need not lie in the object's own bytes. A number is probed
        // when the 8 bytes that end with it are the object's (it does not start the object).
#if JUCE_LITTLE_ENDIAN
        using InPlace = ZInPlaceOf<Codec>;
        using N = std::conditional_t<ZisPlainNumber<Codec, T>(), T, typename InPlace::Type>;
        if constexpr ((Index < 0 || std::is_array<M>::value) && !std::is_void<N>::value)
        {
            static_assert(sizeof(N) <= sizeof(T), "the number lies in the member");
            const std::ptrdiff_t at = zoffsetIn<O>();
            const bool byRule = ZisPlainNumber<Codec, T>() || when == ZWhen::Set || when == ZWhen::Always;
            if (sizeof(N) <= 8 && (size_t) at + sizeof(N) >= 8 && byRule)
            {
                row.number = true;
                row.numberSigned = ZisSignedNumber<N>();
                row.numberNonNegative = InPlace::C_setWhenNotNegative && !ZisPlainNumber<Codec, T>();
                row.numberShift = (unsigned char) ((8 - sizeof(N)) * 8);
                row.numberAt = at + (std::ptrdiff_t) sizeof(N) - 8;
            }
        }
#endif
        if constexpr (Index < 0 || std::is_array<M>::value)
            if (when == ZWhen::Set)
            {
                constexpr ZProbe probe = ZprobeOf<Codec, T>();
                const std::ptrdiff_t at = zoffsetIn<O>();
                row.probe = ZProbe::None;
                if constexpr (probe == ZProbe::Bytes)
                {
                    if ((size_t) at + sizeof(T) >= 8)
                    {
                        row.probe = probe;
                        row.probeAt = at + (std::ptrdiff_t) sizeof(T) - 8;
                        constexpr unsigned shift = (unsigned) (8 - sizeof(T)) * 8;
#if JUCE_LITTLE_ENDIAN
                        row.probeMask = ~(juce::uint64) 0 << shift;
#else
                        row.probeMask = ~(juce::uint64) 0 >> shift;
#endif
                    }
                }
                else if constexpr (probe == ZProbe::Text)
                {
                    row.probe = probe;
                    row.probeAt = at;
                    row.text = &Codec::Zsave == &ZTextCodec::Zsave;
                }
            }
        return row;
    }

private:
    template <typename O>
    static bool zdiffers(const O& o, juce::int64 f)
    {
        if constexpr (std::is_floating_point<T>::value)
            return (double) zat(o) != (double) f;
        else if constexpr (std::is_arithmetic<T>::value || std::is_enum<T>::value)
            return (juce::int64) zat(o) != f;
        else
            return true;
    }

    template <typename O>
    ZField<O> zrow() const
    {
        return {name,
                [](O& o, ZAttributeSource e, const char* n, juce::int64 f) { Codec::Zload(zat(o), e, n, f); },
                [](const O& o, juce::OutputStream* s, ZAttributeName n) { return Codec::Zsave(zat(o), s, n); },
                [](const O& o) { return Codec::Zset(zat(o)); },
                [](const O& o, juce::int64 f) { return zdiffers(o, f); },
                [](O& to, const O& from)
                {
                    if constexpr (std::is_array<T>::value)
                        std::copy(std::begin(zat(from)), std::end(zat(from)), std::begin(zat(to)));
                    else
                        zat(to) = zat(from);
                },
                [](const O& o) { return ZtoSheetValue(zat(o)); },
                [](O& o, const juce::var& v) { ZfromSheetValue(zat(o), v); },
                [](const O& o) -> ZFieldValue<O>
                {
                    if constexpr (std::is_array<T>::value)
                    {
                        std::array<std::remove_extent_t<T>, std::extent<T>::value> kept;
                        std::copy(std::begin(zat(o)), std::end(zat(o)), kept.begin());
                        return {[kept](const O& x)
                                { return std::equal(kept.begin(), kept.end(), std::begin(zat(x))); },
                                [kept](O& x) { std::copy(kept.begin(), kept.end(), std::begin(zat(x))); }};
                    }
                    else if constexpr (std::is_class<T>::value && !std::is_copy_constructible<T>::value)
                    {
                        // A class that stands for an int (a geometry value).
                        const int kept = (int) zat(o);
                        return {[kept](const O& x) { return (int) zat(x) == kept; },
                                [kept](O& x) { zat(x) = kept; }};
                    }
                    else if constexpr (std::is_pointer<T>::value)
                    {
                        const T kept = zat(o);
                        return {[kept](const O& x) { return zat(x) == kept; }, {}};
                    }
                    else
                    {
                        const T kept = zat(o);
                        return {[kept](const O& x) { return zat(x) == kept; }, [kept](O& x) { zat(x) = kept; }};
                    }
                },
                when,
                fallback,
                loaded,
                copied,
                property,
                sheet,
                edited,
                unchangedRefused};
    }
};

template <auto Member, typename Codec = typename ZDefaultCodec<typename ZMemberOf<decltype(Member)>::Type>::Type>
constexpr ZFieldSpec<Member, Codec> Zfield(const char* name, ZWhen when = ZWhen::Always, juce::int64 fallback = 0,
                                           ZLoad loaded = ZLoad::Yes)
{
    return {name, when, fallback, loaded};
}

// A row over entry Index of an array member (or a table of entries).
template <auto Member, int Index,
          typename Codec =
              typename ZDefaultCodec<typename ZEntriesOf<typename ZMemberOf<decltype(Member)>::Type>::Type>::Type>
constexpr ZFieldSpec<Member, Codec, Index> Zentry(const char* name, ZWhen when = ZWhen::Always,
                                                  juce::int64 fallback = 0, ZLoad loaded = ZLoad::Yes)
{
    return {name, when, fallback, loaded};
}

// The codec of a row no file holds: never read, never written.
struct ZNoCodec
{
    template <typename T>
    static void Zload(T&, ZAttributeSource, const char*, juce::int64)
    {
    }
    template <typename T>
    static bool Zsave(const T&, juce::OutputStream*, ZAttributeName)
    {
        return true;
    }
    template <typename T>
    static bool Zset(const T&)
    {
        return false;
    }
};

// A row a clone copies that no file holds (a run-time setting, say).
template <auto Member>
constexpr ZFieldSpec<Member, ZNoCodec> Zcopied()
{
    return {nullptr, ZWhen::Never, 0, ZLoad::No};
}

// A row that only shows a base level's field on the sheet by this level's rule; the base level
// saves, copies and takes the edits of it.
template <auto Member>
constexpr ZFieldSpec<Member, ZNoCodec> Zshown(int propertyID, ZSheet rule)
{
    static_assert(ZisSheetValue<typename ZFieldSpec<Member, ZNoCodec>::T>,
                  "the property sheet shows text, flags and numbers only");
    return {nullptr, ZWhen::Never, 0, ZLoad::No, ZCopy::No, propertyID, rule, false};
}

// A row that leaves a base level's entry off the sheet (while its ZonlyWhen holds, when it has one).
template <typename Owner>
ZField<Owner> Zhidden(int propertyID)
{
    ZField<Owner> row{nullptr,
                      [](Owner&, ZAttributeSource, const char*, juce::int64) {},
                      [](const Owner&, juce::OutputStream*, ZAttributeName) { return true; },
                      [](const Owner&) { return false; },
                      [](const Owner&, juce::int64) { return false; },
                      [](Owner&, const Owner&) {},
                      [](const Owner&) { return juce::var(); },
                      [](Owner&, const juce::var&) {},
                      [](const Owner&) { return ZFieldValue<Owner>{[](const Owner&) { return true; }, {}}; }};
    row.when = ZWhen::Never;
    row.loaded = ZLoad::No;
    row.copied = ZCopy::No;
    row.property = propertyID;
    row.sheet = ZSheet::Hidden;
    row.edited = false;
    return row;
}

// A read-only figure the object computes (no field of its own): shown under the property by the
// rule, never edited, saved or copied. With .ZonlyWhen it shows only in a state, with .Zchoices it
// offers the object's choices.
template <typename Owner>
ZField<Owner> Zcomputed(int propertyID, ZSheet rule, juce::var (*value)(const Owner&))
{
    ZField<Owner> row = Zhidden<Owner>(propertyID);
    row.get = value;
    row.sheet = rule;
    return row;
}

// A field table as one value: its rows and the name of the class it serves (for its messages).
template <typename Owner>
struct ZFieldList
{
    // cloned: ZCopy::No for a class whose clone keeps all its own fields.
    template <size_t N>
    constexpr ZFieldList(const char* ownerName, const ZField<Owner> (&table)[N], ZCopy cloned = ZCopy::Yes)
        : className(ownerName), rows(table), count(N), copied(cloned)
    {
    }
    constexpr ZFieldList(const char* ownerName, const ZField<Owner>* first, size_t rowCount, ZCopy cloned = ZCopy::Yes)
        : className(ownerName), rows(first), count(rowCount), copied(cloned)
    {
    }
    // A class with no fields of its own.
    constexpr explicit ZFieldList(const char* ownerName) : className(ownerName), rows(nullptr), count(0), copied(ZCopy::Yes)
    {
    }
    // Rows [first, first + n) of the list, for a class that writes something by hand between them.
    ZFieldList Zrows(size_t first, size_t n) const
    {
        first = std::min(first, count);
        return {className, rows + first, std::min(n, count - first), copied};
    }
    // Whether a clone copies any row of the list.
    bool ZcopiesAny() const
    {
        return copied == ZCopy::Yes &&
               std::any_of(begin(), end(), [](const ZField<Owner>& field) { return field.copied == ZCopy::Yes; });
    }
    // The same list, refusing a clone's target of another class even when a clone copies none of
    // its rows (a class with no fields of its own, or none a clone takes).
    constexpr ZFieldList ZrefusingOtherClasses() const
    {
        ZFieldList list = *this;
        list.othersRefused = true;
        return list;
    }
    // Whether a clone's target of another class is refused.
    bool ZrefusesOtherClasses() const { return othersRefused || ZcopiesAny(); }
    const ZField<Owner>* begin() const { return rows; }
    const ZField<Owner>* end() const { return rows + count; }

    const char* className;
    const ZField<Owner>* rows;
    size_t count;
    ZCopy copied;
    bool othersRefused = false;
};

// The helpers take a table (an array of rows) or a ZFieldList.
// Loads every loaded field of the table: its attribute, or its fallback when the attribute is missing.
template <typename Owner, typename Table>
void ZloadFields(Owner& owner, ZAttributeSource element, const Table& table)
{
    for (const ZField<Owner>& field : table)
        if (field.loaded == ZLoad::Yes && field.name != nullptr)
            field.load(owner, element, field.name, field.fallback);
}

// Copies every field of the table, loaded or not, from one object to another (a clone's fields),
// except a row marked not copied.
template <typename Owner, typename Table>
void ZcopyFields(Owner& to, const Owner& from, const Table& table)
{
    for (const ZField<Owner>& field : table)
        if (field.copied == ZCopy::Yes)
            field.copy(to, from);
}

template <typename Owner>
void ZcopyFields(Owner& to, const Owner& from, const ZFieldList<Owner>& list)
{
    if (list.copied == ZCopy::Yes)
        for (const ZField<Owner>& field : list)
            if (field.copied == ZCopy::Yes)
                field.copy(to, from);
}

// Whether a Set row's probe finds its member 0 or empty (false without a probe).
template <typename Owner>
bool ZisProbedUnset(const Owner& owner, const ZField<Owner>& field)
{
    const char* at = reinterpret_cast<const char*>(&owner) + field.probeAt;
    if (field.probe == ZProbe::Bytes)
    {
        juce::uint64 bits;
        std::memcpy(&bits, at, sizeof(bits));
        return (bits & field.probeMask) == 0;
    }
    return field.probe == ZProbe::Text && reinterpret_cast<const juce::String*>(at)->isEmpty();
}

// Writes a plain number row into an output buffer in place by its rule; false when it must be
// written the ordinary way (no room in the block).
template <typename Owner>
bool ZputNumberField(const Owner& owner, ZOutputBuffer& buffer, const ZField<Owner>& field)
{
    juce::uint64 bits;
    std::memcpy(&bits, reinterpret_cast<const char*>(&owner) + field.numberAt, sizeof(bits));
    const ZAttributeName name(field.name, field.nameSize);
    if (field.numberSigned)
    {
        const auto value = (juce::int64) bits >> field.numberShift;
        if ((field.when == ZWhen::Set && (field.numberNonNegative ? value < 0 : value == 0)) ||
            (field.when == ZWhen::NotFallback && value == field.fallback))
            return true;
        return ZXMLAttributes::ZputInteger(buffer, name, value);
    }
    const juce::uint64 value = bits >> field.numberShift;
    if ((field.when == ZWhen::Set && value == 0) ||
        (field.when == ZWhen::NotFallback && (juce::int64) value == field.fallback))
        return true;
    return ZXMLAttributes::ZputInteger(buffer, name, value);
}

// Writes the fields their rules allow, in table order; false at the first failed write. A Set
// row with a probe is passed over without a call when its member is 0 or empty; into an output
// buffer a plain number row is tested and written in place, and so is a probed text that needs
// no escaping.
template <typename Owner, typename Table>
bool ZsaveFields(const Owner& owner, juce::OutputStream* stream, const Table& table)
{
    ZOutputBuffer* direct = ZOutputBuffer::Zof(stream);
    for (const ZField<Owner>& field : table)
    {
        if (field.name == nullptr || field.when == ZWhen::Never)
            continue;
        if (field.number && direct != nullptr && ZputNumberField(owner, *direct, field))
            continue;
        if (field.probe != ZProbe::None)
        {
            if (ZisProbedUnset(owner, field))
                continue;
            if (field.text && direct != nullptr &&
                ZXMLAttributes::ZputText(*direct, ZAttributeName(field.name, field.nameSize),
                                         *reinterpret_cast<const juce::String*>(
                                             reinterpret_cast<const char*>(&owner) + field.probeAt)))
                continue;
        }
        else if ((field.when == ZWhen::Set && !field.set(owner)) ||
                 (field.when == ZWhen::NotFallback && !field.differs(owner, field.fallback)))
            continue;
        if (!field.save(owner, stream, ZAttributeName(field.name, field.nameSize)))
            return false;
    }
    return true;
}
