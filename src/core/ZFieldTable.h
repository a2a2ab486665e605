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
// as for secrets). ZLoad::No marks a field that is written but read back by hand. The codec follows the member's type (integers and enumerations
// as decimal, bool as TRUE/FALSE, juce::String as escaped text, double as the framework writes
// it); ZLowBitsCodec keeps the low bits as the identity readers always have, ZTextOrCodec has
// a text fallback, ZIPv4Codec and ZMacCodec read and write address bytes. A missing attribute
// loads the field's fallback (a number, or the empty text). A codec is a type with
//     static void Zload(T&, const juce::XmlElement&, const char* name, juce::int64 fallback);
//     static bool Zsave(const T&, juce::OutputStream*, const char* name);
//     static bool Zset(const T&);
// A table entry may name a member of a base class: the entry then serves the derived class.
// Fields shared by several classes (the Dante interfaces, say) are a table over a small struct
// the classes derive from. Attributes with run-time names (array entries "CARD_1") stay by hand.
#include "core/ZXMLAttributes.h"

#include <algorithm>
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

// ---- codecs ----
template <typename T, typename = void>
struct ZNumberCodec
{
    static void Zload(T& value, const juce::XmlElement& e, const char* name, juce::int64 fallback)
    {
        value = ZXMLAttributes::ZreadInteger<T>(e, name, (T) fallback);
    }
    static bool Zsave(const T& value, juce::OutputStream* s, const char* name)
    {
        return ZXMLAttributes::Zwrite(s, name, value);
    }
    static bool Zset(const T& value) { return value != 0; }
};

template <typename T>
struct ZNumberCodec<T, std::enable_if_t<std::is_enum<T>::value>>
{
    using U = std::underlying_type_t<T>;
    static void Zload(T& value, const juce::XmlElement& e, const char* name, juce::int64 fallback)
    {
        value = (T) ZXMLAttributes::ZreadInteger<U>(e, name, (U) fallback);
    }
    static bool Zsave(const T& value, juce::OutputStream* s, const char* name)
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
    static void Zload(T& value, const juce::XmlElement& e, const char* name, juce::int64 fallback)
    {
        value = (T) ZXMLAttributes::ZreadInteger<Wide>(e, name, (Wide) fallback);
    }
    static bool Zsave(const T& value, juce::OutputStream* s, const char* name)
    {
        return ZXMLAttributes::Zwrite(s, name, value);
    }
    static bool Zset(const T& value) { return value != 0; }
};

struct ZFlagCodec
{
    static void Zload(bool& value, const juce::XmlElement& e, const char* name, juce::int64 fallback)
    {
        value = ZXMLAttributes::ZreadFlag(e, name, fallback != 0);
    }
    static bool Zsave(bool value, juce::OutputStream* s, const char* name)
    {
        return ZXMLAttributes::ZwriteFlag(s, name, value);
    }
    static bool Zset(bool value) { return value; }
};

struct ZTextCodec
{
    static void Zload(juce::String& value, const juce::XmlElement& e, const char* name, juce::int64)
    {
        value = ZXMLAttributes::ZreadText(e, name);
    }
    static bool Zsave(const juce::String& value, juce::OutputStream* s, const char* name)
    {
        return ZXMLAttributes::Zwrite(s, name, value);
    }
    static bool Zset(const juce::String& value) { return value.isNotEmpty(); }
};

// Text whose missing attribute loads a fixed text instead of the empty one.
template <const juce::String* Fallback>
struct ZTextOrCodec : ZTextCodec
{
    static void Zload(juce::String& value, const juce::XmlElement& e, const char* name, juce::int64)
    {
        value = ZXMLAttributes::ZreadText(e, name, *Fallback);
    }
};

struct ZDoubleCodec
{
    static void Zload(double& value, const juce::XmlElement& e, const char* name, juce::int64 fallback)
    {
        value = ZXMLAttributes::ZreadDouble(e, name, (double) fallback);
    }
    static bool Zsave(double value, juce::OutputStream* s, const char* name)
    {
        return ZXMLAttributes::Zwrite(s, name, value);
    }
    static bool Zset(double value) { return value != 0.0; }
};

// Dotted IPv4 address ("a.b.c.d"); a missing or malformed text loads 0.0.0.0.
struct ZIPv4Codec
{
    using Bytes = unsigned char[4];
    static void Zload(Bytes& value, const juce::XmlElement& e, ZAttributeName name, juce::int64 = 0);
    static bool Zsave(const Bytes& value, juce::OutputStream* s, ZAttributeName name);
    static bool Zset(const Bytes& value) { return (value[0] | value[1] | value[2] | value[3]) != 0; }
};

// MAC address "AA-BB-CC-DD-EE-FF" (read also with colons); a missing or malformed text loads zero bytes.
struct ZMacCodec
{
    using Bytes = unsigned char[6];
    static void Zload(Bytes& value, const juce::XmlElement& e, ZAttributeName name, juce::int64 = 0);
    static bool Zsave(const Bytes& value, juce::OutputStream* s, ZAttributeName name);
    static bool Zset(const Bytes& value)
    {
        return (value[0] | value[1] | value[2] | value[3] | value[4] | value[5]) != 0;
    }
};

// A field a clone copies but the element does not carry (use with ZWhen::Never and ZLoad::No).
struct ZCopyOnlyCodec
{
    template <typename T>
    static void Zload(T&, const juce::XmlElement&, const char*, juce::int64)
    {
    }
    template <typename T>
    static bool Zsave(const T&, juce::OutputStream*, const char*)
    {
        return true;
    }
    template <typename T>
    static bool Zset(const T&)
    {
        return false;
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

// ---- fields ----
template <typename Owner>
struct ZField
{
    const char* name;
    void (*load)(Owner&, const juce::XmlElement&, const char*, juce::int64);
    bool (*save)(const Owner&, juce::OutputStream*, const char*);
    bool (*set)(const Owner&);
    bool (*differs)(const Owner&, juce::int64 fallback);
    void (*copy)(Owner& to, const Owner& from);
    ZWhen when = ZWhen::Always;
    juce::int64 fallback = 0;
    ZLoad loaded = ZLoad::Yes;
};

template <typename M>
struct ZMemberOf;
template <typename O, typename T>
struct ZMemberOf<T O::*>
{
    using Owner = O;
    using Type = T;
};

// What Zfield gives: turns into a ZField of the member's class or of any class derived from it.
template <auto Member, typename Codec>
struct ZFieldSpec
{
    using T = typename ZMemberOf<decltype(Member)>::Type;
    const char* name;
    ZWhen when;
    juce::int64 fallback;
    ZLoad loaded;

    template <typename O>
    operator ZField<O>() const
    {
        return {name,
                [](O& o, const juce::XmlElement& e, const char* n, juce::int64 f) { Codec::Zload(o.*Member, e, n, f); },
                [](const O& o, juce::OutputStream* s, const char* n) { return Codec::Zsave(o.*Member, s, n); },
                [](const O& o) { return Codec::Zset(o.*Member); },
                [](const O& o, juce::int64 f)
                {
                    if constexpr (std::is_arithmetic<T>::value || std::is_enum<T>::value)
                        return (juce::int64)(o.*Member) != f;
                    else
                        return true;
                },
                [](O& to, const O& from)
                {
                    if constexpr (std::is_array<T>::value)
                        std::copy(std::begin(from.*Member), std::end(from.*Member), std::begin(to.*Member));
                    else
                        to.*Member = from.*Member;
                },
                when,
                fallback,
                loaded};
    }
};

template <auto Member, typename Codec = typename ZDefaultCodec<typename ZMemberOf<decltype(Member)>::Type>::Type>
constexpr ZFieldSpec<Member, Codec> Zfield(const char* name, ZWhen when = ZWhen::Always, juce::int64 fallback = 0,
                                           ZLoad loaded = ZLoad::Yes)
{
    return {name, when, fallback, loaded};
}

// Loads every loaded field of the table: its attribute, or its fallback when the attribute is missing.
template <typename Owner, size_t N>
void ZloadFields(Owner& owner, const juce::XmlElement& element, const ZField<Owner> (&table)[N])
{
    for (const auto& field : table)
        if (field.loaded == ZLoad::Yes)
            field.load(owner, element, field.name, field.fallback);
}

// Copies every field of the table, loaded or not, from one object to another (a clone's fields).
template <typename Owner, size_t N>
void ZcopyFields(Owner& to, const Owner& from, const ZField<Owner> (&table)[N])
{
    for (const auto& field : table)
        field.copy(to, from);
}

// Writes the fields their rules allow, in table order; false at the first failed write.
template <typename Owner, size_t N>
bool ZsaveFields(const Owner& owner, juce::OutputStream* stream, const ZField<Owner> (&table)[N])
{
    for (const auto& field : table)
    {
        if (field.when == ZWhen::Never || (field.when == ZWhen::Set && !field.set(owner)) ||
            (field.when == ZWhen::NotFallback && !field.differs(owner, field.fallback)))
            continue;
        if (!field.save(owner, stream, field.name))
            return false;
    }
    return true;
}
