/*
 * Saves and loads plain structs through constant tables of rows, each tying a member to an
 * attribute name, with a rule for when it is written and in places a codec or a fallback. saved()
 * and loaded() turn a Record into attribute text and back through c_fields, so the tests can
 * compare exact text and round trips. Wide and Numbers do the same for members of many widths that
 * lie behind a padded first base class. zsavedThroughBuffer() repeats a save through a
 * ZOutputBuffer, whose bytes must match those of a plain memory stream. The expected texts follow
 * table order, so moving a row changes them.
 */
#include <gtest/gtest.h>

#include "core/ZFieldTable.h"
#include "core/ZInputText.h"
#include "core/ZOutputBuffer.h"

#include <limits>

namespace
{
struct Base
{
    int count = 0;
};

enum Mode : int
{
    ModeNone = 0,
    // The value 2 shows up in the saved text as MODE="2", so an enum is written as its number and
    // not as TRUE.
    ModeOn = 2
};

struct Record : Base
{
    juce::String name;
    bool on = false;
    juce::uint8 small = 0;
    // Equals the fallback in the SIZE row: a default Record leaves SIZE out, and a load without
    // SIZE gives 15 again. Changing only one of the two alters the expected texts.
    int size = 15;
    Mode mode = ModeNone;
    juce::String secret;
    unsigned char ip[4] = {0, 0, 0, 0};
    unsigned char mac[6] = {0, 0, 0, 0, 0, 0};
};

// Rows without a rule are written even at zero, Set rows only when the member is nonzero or not
// empty, and SIZE only when it differs from 15. MODE is saved but not loaded, SECRET loaded but
// not saved.
const ZField<Record> c_fields[] = {
    Zfield<&Record::count>("COUNT"), // a base-class member
    Zfield<&Record::name>("NAME", ZWhen::Set),
    Zfield<&Record::on>("ON", ZWhen::Set),
    Zfield<&Record::small, ZLowBitsCodec<juce::uint8>>("SMALL"),
    Zfield<&Record::size>("SIZE", ZWhen::NotFallback, 15),
    Zfield<&Record::mode>("MODE", ZWhen::Set, 0, ZLoad::No),
    Zfield<&Record::secret>("SECRET", ZWhen::Never),
    Zfield<&Record::ip>("IP"),
    Zfield<&Record::mac>("MAC"),
};

// The text has a space before each attribute, so it can be put straight after a tag name, which
// loaded() relies on.
juce::String saved(const Record& r)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(ZsaveFields(r, &out, c_fields));
    return out.toUTF8();
}

// The attributes must begin with a space, as they are joined directly to the tag name R.
Record loaded(const juce::String& attributes)
{
    Record r;
    r.mode = ModeOn; // not loaded: stays
    const auto element = ZInputText::ZparseXMLText("<R" + attributes + "/>");
    EXPECT_NE(element, nullptr);
    // EXPECT_NE reports a null element but does not leave the function, and an ASSERT cannot be
    // used where a value is returned, so the pointer is tested again before use.
    if (element != nullptr)
        ZloadFields(r, *element, c_fields);
    return r;
}
} // namespace

TEST(ZFieldTable, WrittenWhenRulesAndTableOrder)
{
    Record plain;
    // Of the nine rows only the four without a rule appear, zeros included.
    EXPECT_EQ(saved(plain), " COUNT=\"0\" SMALL=\"0\" IP=\"0.0.0.0\" MAC=\"00-00-00-00-00-00\"");

    Record full;
    full.count = -4;
    // The ampersand, quotes and newline all need escaping in an attribute. XML parsers turn a raw
    // newline in an attribute into a space, so only a character reference brings it back on load.
    full.name = "A & \"B\"\n";
    full.on = true;
    full.small = 200;
    full.size = 9;
    full.mode = ModeOn;
    full.secret = "hidden";
    const unsigned char ip[4] = {192, 168, 1, 20};
    // Each byte becomes two uppercase hex digits, so 0x0F must give 0F and not F.
    const unsigned char mac[6] = {0x00, 0x1C, 0xAB, 0x0F, 0xFF, 0x01};
    std::memcpy(full.ip, ip, 4);
    std::memcpy(full.mac, mac, 6);
    EXPECT_EQ(saved(full), " COUNT=\"-4\" NAME=\"A &amp; &quot;B&quot;&#10;\" ON=\"TRUE\" SMALL=\"200\" SIZE=\"9\""
                           " MODE=\"2\" IP=\"192.168.1.20\" MAC=\"00-1C-AB-0F-FF-01\"");

    // Load what was saved: every loaded field comes back; the secret is not in the text.
    const Record back = loaded(saved(full));
    // The mode is not compared here, since loaded() starts it at ModeOn and it would match either
    // way. The next test shows that it is not loaded: a loaded row would fall back to 0 there.
    EXPECT_EQ(back.count, -4);
    EXPECT_EQ(back.name, full.name);
    EXPECT_TRUE(back.on);
    EXPECT_EQ(back.small, 200);
    EXPECT_EQ(back.size, 9);
    EXPECT_EQ(std::memcmp(back.ip, ip, 4), 0);
    EXPECT_EQ(std::memcmp(back.mac, mac, 6), 0);
    EXPECT_TRUE(back.secret.isEmpty());
}

TEST(ZFieldTable, LoadGivesFallbacksForMissingAttributesAndKeepsUnloadedFields)
{
    // 257 is 0x101, so its low eight bits are 1. The IP has three parts instead of four, and
    // COUNT, SIZE, ON and MODE are absent.
    const Record r = loaded(" SECRET=\"old\" SMALL=\"257\" NAME=\"\" IP=\"1.2.3\"");
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.size, 15);      // its fallback
    EXPECT_EQ(r.small, 1);      // low bits, as the identity readers keep them
    EXPECT_EQ(r.secret, "old"); // read although never written
    EXPECT_EQ(r.mode, ModeOn);  // written only
    EXPECT_FALSE(r.on);
    const unsigned char zero[4] = {};
    EXPECT_EQ(std::memcmp(r.ip, zero, 4), 0); // malformed address reads as 0.0.0.0

    // A failed write stops the walk at once.
    struct Refusing : juce::MemoryOutputStream
    {
        // Counts the attempt and then reports failure, as the comma expression returns its last
        // value. A default Record has four attributes to write, so a count of 1 means that the
        // save gave up at the first refusal.
        bool write(const void*, size_t) override { return ++writes, false; }
        int writes = 0;
    } refusing;
    EXPECT_FALSE(ZsaveFields(Record{}, &refusing, c_fields));
    EXPECT_EQ(refusing.writes, 1);
}

TEST(ZFieldTable, CopyGivesEveryFieldLoadedOrNotAndSavesTheSame)
{
    auto from = loaded(" COUNT=\"3\" NAME=\"a&amp;b\" ON=\"TRUE\" SMALL=\"7\" SIZE=\"9\" SECRET=\"s\""
                       " IP=\"10.0.0.2\" MAC=\"01-02-03-04-05-06\"");
    Record to;
    ZcopyFields(to, from, c_fields);
    EXPECT_EQ(to.mode, ModeOn); // a written-only field is copied too
    EXPECT_EQ(to.secret, "s");  // and a loaded-only one
    // The saved text leaves the secret out and could not show a missing copy of it, hence the
    // direct check above.
    EXPECT_EQ(saved(to), saved(from));
}

TEST(ZFieldTable, ADoubleDiffersFromItsFallbackByAFractionToo)
{
    struct Range
    {
        double top = 40.0;
    };
    // The fallback is the whole number 40. If the member were cut to a whole number before the
    // comparison, 40.5 would count as equal and TOP would be missing.
    const ZField<Range> fields[] = {Zfield<&Range::top>("TOP", ZWhen::NotFallback, 40)};
    for (const auto& [top, text] : {std::pair<double, const char*>{40.0, ""}, {40.5, " TOP=\"40.5\""}})
    {
        Range r;
        r.top = top;
        juce::MemoryOutputStream out;
        EXPECT_TRUE(ZsaveFields(r, &out, fields));
        EXPECT_EQ(out.toString(), text);
    }
}

namespace
{
// Set rows of every member width, over a second base class (its members lie past the first
// base's) and an array entry, each tested in place on a save; a codec of its own keeps its test.
struct Padding
{
    // Filler that is not zero: a Set test that looked into this base instead of the row's own
    // member would find a 7 and write an attribute that no case expects.
    juce::int64 unused[3] = {7, 7, 7};
};
struct Counts
{
    juce::int16 pairs = 0;
    juce::int64 total = 0;
};
struct Wide : Padding, Counts
{
    struct AtLeastTwo
    {
        // Does nothing, as c_wideFields is only used for saves; a load would leave LEVEL as it
        // was.
        static void Zload(int&, ZAttributeSource, const char*, juce::int64) {}
        static bool Zsave(int value, juce::OutputStream* s, ZAttributeName name)
        {
            return ZXMLAttributes::Zwrite(s, name, value);
        }
        // Decides what Set means for this row: 1 is left out although it is not zero, and 3 is
        // written.
        static bool Zset(int value) { return value >= 2; }
    };
    juce::uint8 flags = 0;
    bool on = false;
    Mode mode = ModeNone;
    unsigned int id = 0;
    juce::String label;
    int slots[3] = {0, 0, 0};
    int level = 0;
};

// SLOT2 is bound to the entry at index 2 alone; the other two entries of slots have no row.
const ZField<Wide> c_wideFields[] = {
    Zfield<&Wide::pairs>("PAIRS", ZWhen::Set),
    Zfield<&Wide::total>("TOTAL", ZWhen::Set),
    Zfield<&Wide::flags, ZLowBitsCodec<juce::uint8>>("FLAGS", ZWhen::Set),
    Zfield<&Wide::on>("ON", ZWhen::Set),
    Zfield<&Wide::mode>("MODE", ZWhen::Set),
    Zfield<&Wide::id>("ID", ZWhen::Set),
    Zfield<&Wide::label>("LABEL", ZWhen::Set),
    Zentry<&Wide::slots, 2>("SLOT2", ZWhen::Set),
    Zfield<&Wide::level, Wide::AtLeastTwo>("LEVEL", ZWhen::Set),
};
} // namespace

TEST(ZFieldTable, SetRowsAreWrittenExactlyWhenTheirOwnMemberIsSet)
{
    juce::MemoryOutputStream none;
    EXPECT_TRUE(ZsaveFields(Wide{}, &none, c_wideFields));
    EXPECT_EQ(none.toString(), "");

    // Each case changes one member of a fresh Wide, so a row that tested a neighbour's bytes would
    // add text. The values probe the width of the test: 1 << 40 has 32 zero low bits and would
    // look unset if only four bytes were read, and 128 sets only the top bit of its byte.
    const std::pair<void (*)(Wide&), const char*> cases[] = {
        {[](Wide& w) { w.pairs = -1; }, " PAIRS=\"-1\""},
        {[](Wide& w) { w.total = (juce::int64) 1 << 40; }, " TOTAL=\"1099511627776\""},
        {[](Wide& w) { w.flags = 128; }, " FLAGS=\"128\""},
        {[](Wide& w) { w.on = true; }, " ON=\"TRUE\""},
        {[](Wide& w) { w.mode = ModeOn; }, " MODE=\"2\""},
        {[](Wide& w) { w.id = 4000000000u; }, " ID=\"4000000000\""},
        {[](Wide& w) { w.label = "a<b"; }, " LABEL=\"a&lt;b\""},
        {[](Wide& w) { w.slots[2] = 5; }, " SLOT2=\"5\""},
        {[](Wide& w) { w.slots[1] = 5; }, ""}, // another entry of the array
        {[](Wide& w) { w.level = 1; }, ""},    // not set by its codec's own test
        {[](Wide& w) { w.level = 3; }, " LEVEL=\"3\""},
        {[](Wide& w) { w.unused[2] = 0; }, ""}, // the first base's bytes
    };
    for (const auto& [change, text] : cases)
    {
        Wide w;
        change(w);
        juce::MemoryOutputStream out;
        EXPECT_TRUE(ZsaveFields(w, &out, c_wideFields));
        EXPECT_EQ(out.toString(), text);
    }
}

namespace
{
// Number and text rows of every width and sign under each rule, for the save's in-place writes
// into an output buffer.
struct Numbers : Padding
{
    juce::int8 tiny = 0;
    juce::uint16 port = 0;
    int delta = 0;
    unsigned int big = 0;
    juce::int64 huge = 0;
    juce::uint64 mask = 0;
    Mode mode = ModeNone;
    int level = 15;
    juce::uint16 low = 0;
    juce::String text;
};

// The MASK fallback of -1 stands for all 64 bits set in the unsigned member, so a zero mask is
// written and a full one is left out.
const ZField<Numbers> c_numberFields[] = {
    Zfield<&Numbers::tiny>("TINY"),
    Zfield<&Numbers::port>("PORT", ZWhen::Set),
    Zfield<&Numbers::delta>("DELTA", ZWhen::Set),
    Zfield<&Numbers::big>("BIG"),
    Zfield<&Numbers::huge>("HUGE", ZWhen::Set),
    Zfield<&Numbers::mask>("MASK", ZWhen::NotFallback, -1),
    Zfield<&Numbers::mode>("MODE", ZWhen::Set),
    Zfield<&Numbers::level>("LEVEL", ZWhen::NotFallback, 15),
    Zfield<&Numbers::low, ZLowBitsCodec<juce::uint16>>("LOW", ZWhen::Set),
    Zfield<&Numbers::text>("TEXT", ZWhen::Set),
};

template <typename Owner, size_t N>
juce::String zsavedThroughBuffer(const Owner& owner, const ZField<Owner> (&table)[N])
{
    juce::MemoryOutputStream out;
    {
        // Zfinish() is called and checked before the text is read, and the inner block destroys
        // the buffer while the stream it was given still exists.
        ZOutputBuffer buffer(out);
        EXPECT_TRUE(ZsaveFields(owner, &buffer, table));
        EXPECT_TRUE(buffer.Zfinish());
    }
    return out.toString();
}
} // namespace

TEST(ZFieldTable, AnOutputBufferGetsTheBytesAnyOtherStreamGets)
{
    // The cases take the ends of each number range; the lowest 64-bit value has no positive
    // counterpart in its own type. In "eight by<" the character to escape is the ninth byte, just
    // past a run of eight plain ones.
    const std::pair<void (*)(Numbers&), const char*> cases[] = {
        {[](Numbers&) {}, " TINY=\"0\" BIG=\"0\" MASK=\"0\""},
        {[](Numbers& n)
         {
             n.tiny = -128;
             n.port = 65535;
             n.delta = -7;
             n.big = 4294967295u;
             n.huge = std::numeric_limits<juce::int64>::min();
             n.mask = ~(juce::uint64) 0;
             n.mode = ModeOn;
             n.level = 9;
             n.low = 10;
             n.text = "plain text of more than eight bytes";
         },
         " TINY=\"-128\" PORT=\"65535\" DELTA=\"-7\" BIG=\"4294967295\" HUGE=\"-9223372036854775808\" MODE=\"2\""
         " LEVEL=\"9\" LOW=\"10\" TEXT=\"plain text of more than eight bytes\""},
        {[](Numbers& n)
         {
             n.tiny = 9;
             n.huge = std::numeric_limits<juce::int64>::max();
             n.mask = 1;
             n.level = -15;
             n.text = "eight by<";
         },
         " TINY=\"9\" BIG=\"0\" HUGE=\"9223372036854775807\" MASK=\"1\" LEVEL=\"-15\" TEXT=\"eight by&lt;\""},
        {[](Numbers& n) { n.text = juce::String::fromUTF8("caf\xc3\xa9 \"x\"\t"); },
         " TINY=\"0\" BIG=\"0\" MASK=\"0\" TEXT=\"caf\xc3\xa9 &quot;x&quot;&#9;\""},
    };
    for (const auto& [change, text] : cases)
    {
        Numbers n;
        change(n);
        juce::MemoryOutputStream plain;
        EXPECT_TRUE(ZsaveFields(n, &plain, c_numberFields));
        // The last case holds a two-byte character, and juce::String takes a plain char pointer as
        // ASCII, so the expected bytes go through fromUTF8.
        EXPECT_EQ(plain.toString(), juce::String::fromUTF8(text));
        // Compared with the literal rather than with the plain stream's text, so the same mistake
        // on both paths would still show.
        EXPECT_EQ(zsavedThroughBuffer(n, c_numberFields), juce::String::fromUTF8(text));
    }

    // The tables above, each case through a buffer as through the plain stream.
    Record full;
    full.count = -4;
    full.name = "A & \"B\"\n";
    full.on = true;
    full.small = 200;
    full.size = 9;
    full.mode = ModeOn;
    EXPECT_EQ(zsavedThroughBuffer(full, c_fields), saved(full));
    EXPECT_EQ(zsavedThroughBuffer(Record{}, c_fields), saved(Record{}));
    // These levels lie on both sides of the codec's limit of 2, so the buffered save must also ask
    // the codec's own test.
    for (int level : {0, 1, 3})
    {
        Wide w;
        w.pairs = -1;
        w.total = (juce::int64) 1 << 40;
        w.flags = 128;
        w.id = 4000000000u;
        w.label = "a<b";
        w.slots[2] = 5;
        w.level = level;
        juce::MemoryOutputStream plain;
        EXPECT_TRUE(ZsaveFields(w, &plain, c_wideFields));
        EXPECT_EQ(zsavedThroughBuffer(w, c_wideFields), plain.toString());
    }
}
