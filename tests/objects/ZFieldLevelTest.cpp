/*
 * Exercises ZFieldLevel through small component classes, each of which describes its fields in one
 * static table. The tests drive that table through its uses: saving and loading, cloning, filling
 * a property sheet, taking edits and describing an edit for undo. Each class adds row options the
 * others lack, such as conditions, checks, follow-up steps, shown forms, array entries or its own
 * way of taking a value. A create function registers the class before the first object is made,
 * because objects are created by class ID. Base level fields go through the same calls, so the
 * tests also check that both levels work together.
 */
#include "ZComponentTestSupport.h"
#include "ZLogCapture.h"
#include "objects/ZFieldLevel.h"

#include <gtest/gtest.h>

using namespace zcomp;

namespace
{
constexpr ZorvanObjectID c_cardID = 3905;
// Property numbers serve both as indices into ZPropertyDataList::propertyData and, cast to
// ZorvanPropertyID, as the key for ZsetProperty. The base level already uses some numbers, such as
// 5 for the width and 22 for the font size.
constexpr int c_titleProperty = 30;
constexpr int c_countProperty = 31;
constexpr int c_onProperty = 32;
constexpr int c_serialProperty = 33;

// One level declared once: its table loads, writes, clones and shows its fields.
class Card : public ZFieldLevel<Card, ZSizableComponent>
{
public:
    // Only declared here: the rows name members of the class by pointer, so the table is built
    // after the class is complete.
    static const ZFieldList<Card> C_fields;
    juce::String title;
    int count = 0;
    bool on = false;
    juce::uint16 serial = 0; // an identity: shown, never cloned
    int zoom = 0;            // a run-time setting: cloned, never saved
};

// A row's attribute name is what is saved, and its property number and ZSheet rule decide how it
// appears on the sheet. The zoom row has neither, so it takes part in cloning only. A new member
// without a row is not handled by any of these paths.
const ZField<Card> c_fields[] = {
    Zfield<&Card::title>("TITLE", ZWhen::Set).Zsheet(c_titleProperty, ZSheet::Arranging),
    Zfield<&Card::count>("COUNT").Zsheet(c_countProperty, ZSheet::Editing),
    Zfield<&Card::on>("ON", ZWhen::Set).Zsheet(c_onProperty, ZSheet::Arranging),
    Zfield<&Card::serial>("SERIAL", ZWhen::Set).Zsheet(c_serialProperty, ZSheet::ReadOnly).ZnotCopied(),
    Zcopied<&Card::zoom>(),
};
// The list is defined below its row array because objects with dynamic initialization in one
// source file are initialized in the order of their definitions.
const ZFieldList<Card> Card::C_fields("Card", c_fields);

using CardElement = Element<Card>;

// The caller owns the returned object; the tests put it in a unique_ptr at once.
CardElement* createCard()
{
    // A function-local static is initialized once, on the first call, so the class is registered
    // before create needs it and not again for later objects. The variable exists only to trigger
    // the lambda.
    static const bool registered = []
    {
        const ZObjectClassEntry row{c_cardID,         c_cardID,        "Card", &ZcreateObjectOfClass<CardElement>,
                                    Z_OBJECT_ID_NONE, Z_REGISTERS_NONE};
        ZObjectFactory::ZregisterClass(row);
        return true;
    }();
    (void) registered;
    return create<CardElement>(c_cardID);
}

std::unique_ptr<CardElement> filledCard()
{
    // Each value set here differs from what a new card holds, so a field that is lost in a save or
    // clone cannot pass unnoticed. The ampersand in the title also forces XML escaping.
    std::unique_ptr<CardElement> card(createCard());
    card->componentID = 4;
    card->width = 40;
    card->title = "A & B";
    card->count = 7;
    card->on = true;
    card->serial = 12;
    card->zoom = 3;
    return card;
}

constexpr ZorvanObjectID c_knobID = 3906;
constexpr int c_modeProperty = 34;
constexpr int c_labelProperty = 35;
constexpr int c_stepsProperty = 36;

// Sheet rows that depend on the object: the label shows in mode 1 only, the width (a base
// level's entry) is left off in mode 2, the steps offer the knob's own choices, refuse more than
// ten with a message, and are put back when the knob cannot take them (seven).
class Knob : public ZFieldLevel<Knob, ZSizableComponent>
{
public:
    static const ZFieldList<Knob> C_fields;
    int mode = 0;
    juce::String label;
    int steps = 2;
    juce::StringArray stepNames{"one", "two"};
    int rebuilt = 0;
};

// A row's options act at different moments of an edit. The check sees the new value before it is
// stored, the Zthen step runs after it is stored, and a false from either refuses the edit.
const ZField<Knob> c_knobFields[] = {
    Zfield<&Knob::mode>("MODE").Zsheet(c_modeProperty, ZSheet::Editing).ZrefusingUnchanged(),
    Zfield<&Knob::label>("LABEL", ZWhen::Set)
        .Zsheet(c_labelProperty, ZSheet::Editing)
        .ZonlyWhen([](const Knob& k) { return k.mode == 1; }),
    Zfield<&Knob::steps>("STEPS")
        .Zsheet(c_stepsProperty, ZSheet::Editing)
        .Zchoices(
            [](const Knob& k, juce::StringArray& names, juce::Array<int>& ids)
            {
                names = k.stepNames;
                // The IDs start at 1 so that they equal the step counts they stand for: "one"
                // gives 1 and "two" gives 2, the default of steps.
                for (int i = 0; i < names.size(); ++i)
                    ids.add(i + 1);
                return true;
            })
        .Zchecked(
            [](const Knob&, const juce::var& value, juce::String& refusal)
            {
                // Ten still passes and eleven is refused. The value has not reached the knob yet,
                // so a refusal here needs nothing to be put back.
                if ((int) value <= 10)
                    return true;
                refusal = "At most ten steps";
                return false;
            })
        .Zthen(
            [](Knob& k)
            {
                // The step reads k.steps, which already holds the new value. The counter goes up
                // even when the step then refuses, which lets the test tell a refusal by the step
                // from one by the check.
                ++k.rebuilt;
                return k.steps != 7;
            }),
    Zhidden<Knob>(5).ZonlyWhen([](const Knob& k) { return k.mode == 2; }),
};
const ZFieldList<Knob> Knob::C_fields("Knob", c_knobFields);

using KnobElement = Element<Knob>;

KnobElement* createKnob()
{
    static const bool registered = []
    {
        const ZObjectClassEntry row{c_knobID,         c_knobID,        "Knob", &ZcreateObjectOfClass<KnobElement>,
                                    Z_OBJECT_ID_NONE, Z_REGISTERS_NONE};
        ZObjectFactory::ZregisterClass(row);
        return true;
    }();
    (void) registered;
    return create<KnobElement>(c_knobID);
}

// The gauge takes 3907 as its class ID; each test class needs its own, since both registration and
// reload go by this number.
constexpr ZorvanObjectID c_gaugeID = 3907;
constexpr int c_rateProperty = 37;
constexpr int c_loadProperty = 38;

// A field shown in another form (the rate shown from 1) and a figure the gauge computes (its
// load, shown while the rate is not 0, by the arranging rule).
class Gauge : public ZFieldLevel<Gauge, ZSizableComponent>
{
public:
    static const ZFieldList<Gauge> C_fields;
    int rate = 0;
};

// The two ZshownAs functions must undo each other: a rate of 2 is shown as 3, and a typed 5 is
// stored as 4. If only one were changed, showing a value and typing it back would alter the rate.
const ZField<Gauge> c_gaugeFields[] = {
    Zfield<&Gauge::rate>("RATE")
        .Zsheet(c_rateProperty, ZSheet::Editing)
        .ZrefusingUnchanged()
        .ZshownAs([](const Gauge& g) { return juce::var(g.rate + 1); },
                  [](Gauge& g, const juce::var& value) { g.rate = (int) value - 1; }),
    Zcomputed<Gauge>(c_loadProperty, ZSheet::Arranging, [](const Gauge& g) { return juce::var(g.rate * 2.5); })
        .ZonlyWhen([](const Gauge& g) { return g.rate != 0; }),
};
const ZFieldList<Gauge> Gauge::C_fields("Gauge", c_gaugeFields);

using GaugeElement = Element<Gauge>;

GaugeElement* createGauge()
{
    static const bool registered = []
    {
        const ZObjectClassEntry row{c_gaugeID,        c_gaugeID,       "Gauge", &ZcreateObjectOfClass<GaugeElement>,
                                    Z_OBJECT_ID_NONE, Z_REGISTERS_NONE};
        ZObjectFactory::ZregisterClass(row);
        return true;
    }();
    (void) registered;
    return create<GaugeElement>(c_gaugeID);
}

constexpr ZorvanObjectID c_meterID = 3908;
constexpr int c_unitProperty = 39;

// A unit setting whose step refreshes the shown text (no saved field) from the fields.
class Meter : public ZFieldLevel<Meter, ZSizableComponent>
{
public:
    static const ZFieldList<Meter> C_fields;
    // The unit is the only saved state here. The shown text follows from it entirely, so the step
    // can rebuild the text at any time and undo need not keep it.
    bool unit = false;
    juce::String shown = "3"; // what the meter shows, never saved
    int refreshed = 0;
};

const ZField<Meter> c_meterFields[] = {
    Zfield<&Meter::unit>("UNIT", ZWhen::Set)
        .Zsheet(c_unitProperty, ZSheet::Editing)
        .ZrefusingUnchanged()
        .ZthenRefreshing(
            [](Meter& m)
            {
                // Counts each run, so the test can see that putting the row back runs the step a
                // second time.
                ++m.refreshed;
                m.shown = m.unit ? "3 dB" : "3";
                return true;
            }),
};
const ZFieldList<Meter> Meter::C_fields("Meter", c_meterFields);

using MeterElement = Element<Meter>;

MeterElement* createMeter()
{
    static const bool registered = []
    {
        const ZObjectClassEntry row{c_meterID,        c_meterID,       "Meter", &ZcreateObjectOfClass<MeterElement>,
                                    Z_OBJECT_ID_NONE, Z_REGISTERS_NONE};
        ZObjectFactory::ZregisterClass(row);
        return true;
    }();
    (void) registered;
    return create<MeterElement>(c_meterID);
}

constexpr ZorvanObjectID c_tallyID = 3909;

// Counts kept per kind, two of them saved: rows over entries of one array.
class Tally : public ZFieldLevel<Tally, ZSizableComponent>
{
public:
    static const ZFieldList<Tally> C_fields;
    int counts[4] = {};
};

// The second template argument is the index in the array. Entries 0 and 2 have no row, so they are
// neither saved, loaded nor cloned.
const ZField<Tally> c_tallyFields[] = {
    Zentry<&Tally::counts, 1>("C_1", ZWhen::Set),
    Zentry<&Tally::counts, 3>("C_3"),
};
const ZFieldList<Tally> Tally::C_fields("Tally", c_tallyFields);

using TallyElement = Element<Tally>;

TallyElement* createTally()
{
    static const bool registered = []
    {
        const ZObjectClassEntry row{c_tallyID,        c_tallyID,       "Tally", &ZcreateObjectOfClass<TallyElement>,
                                    Z_OBJECT_ID_NONE, Z_REGISTERS_NONE};
        ZObjectFactory::ZregisterClass(row);
        return true;
    }();
    (void) registered;
    return create<TallyElement>(c_tallyID);
}
constexpr ZorvanObjectID c_dimmerID = 3910;
constexpr int c_levelProperty = 40;
constexpr int c_fullProperty = 41;

// A level the object's own step takes (clamped, or refused), and an entry of no field whose step
// changes more than a row.
class Dimmer : public ZFieldLevel<Dimmer, ZSizableComponent>
{
public:
    static const ZFieldList<Dimmer> C_fields;
    int level = 0;
    int fullSets = 0;
};

// Stores the level itself and reports whether the edit was taken. From 0 to 1000 it accepts and
// clamps, so 250 becomes 100. Below 0 it refuses with a message, and above 1000 it refuses with
// the message left empty, which makes the refusal silent.
bool ztakeLevel(Dimmer& o, const juce::var& value, juce::String& refusal)
{
    const int wanted = (int) value;
    if (wanted < 0)
        refusal = "No negative level";
    else if (wanted <= 1000)
        o.level = juce::jmin(wanted, 100);
    // Repeats the limits of the branches above, so both places must change together; otherwise an
    // edit could be stored yet reported as refused.
    return wanted >= 0 && wanted <= 1000;
}

// The level needs only its own row for undo. The second entry has no field and its step also
// changes fullSets, which has no row, so it asks for a copy of the object through ZKeep::Copy.
const ZField<Dimmer> c_dimmerFields[] = {
    Zfield<&Dimmer::level>("LEVEL").Zsheet(c_levelProperty, ZSheet::Editing).ZtakenBy(ztakeLevel),
    Zcomputed<Dimmer>(c_fullProperty, ZSheet::Arranging, [](const Dimmer&) { return juce::var("full"); })
        .ZtakenBy(
            [](Dimmer& o, const juce::var&, juce::String&)
            {
                o.level = 100;
                ++o.fullSets;
                return true;
            },
            ZKeep::Copy),
};
const ZFieldList<Dimmer> Dimmer::C_fields("Dimmer", c_dimmerFields);

using DimmerElement = Element<Dimmer>;

DimmerElement* createDimmer()
{
    static const bool registered = []
    {
        const ZObjectClassEntry row{c_dimmerID,       c_dimmerID,      "Dimmer", &ZcreateObjectOfClass<DimmerElement>,
                                    Z_OBJECT_ID_NONE, Z_REGISTERS_NONE};
        ZObjectFactory::ZregisterClass(row);
        return true;
    }();
    (void) registered;
    return create<DimmerElement>(c_dimmerID);
}
} // namespace

TEST(ZFieldLevel, SavesAfterTheBaseLevelAndLoadsBackTheSame)
{
    auto card = filledCard();
    const juce::String text = element(*card);
    // The base level writes its attributes first, then the table's rows follow in table order. The
    // height was not set and shows its default of 10, and zoom does not appear although it is 3.
    EXPECT_EQ(text, "\n<COMPONENT DEF_ID=\"3905\" COMP_ID=\"4\" WIDTH=\"40\" HEIGHT=\"10\" COMP_COLOR=\"black\""
                    " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" TITLE=\"A &amp; B\" COUNT=\"7\" ON=\"TRUE\""
                    " SERIAL=\"12\">\n</COMPONENT>");
    auto back = reload<CardElement>(c_cardID, text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->title, "A & B");
    EXPECT_EQ(back->count, 7);
    EXPECT_TRUE(back->on);
    EXPECT_EQ(back->serial, 12);
    EXPECT_EQ(back->width, 40); // the base level's fields too
    EXPECT_EQ(back->zoom, 0);   // never in the file
    EXPECT_EQ(element(*back), text);
}

TEST(ZFieldLevel, CloneCopiesEveryRowButTheOnesKeptAndRefusesAnotherClass)
{
    auto card = filledCard();
    // A new card has serial 0 and the source has 12, so a serial still at 0 afterwards shows that
    // ZnotCopied held.
    std::unique_ptr<CardElement> clone(createCard());
    card->ZobjectClone(clone.get(), true);
    EXPECT_EQ(clone->title, "A & B");
    EXPECT_EQ(clone->count, 7);
    EXPECT_TRUE(clone->on);
    EXPECT_EQ(clone->zoom, 3);   // copied although never saved
    EXPECT_EQ(clone->serial, 0); // kept
    EXPECT_EQ(clone->width, 40); // the base level's clone ran first
    EXPECT_EQ(clone->componentID, 4);

    // A target of another class takes the base levels' fields only.
    std::unique_ptr<SizableComponent> other(create<SizableComponent>(sizableID));
    // The target is no Card, so the card's own rows have nowhere to go; the call must still copy
    // the width and not treat the target as a Card.
    card->ZobjectClone(other.get(), true);
    EXPECT_EQ(other->width, 40);
}

TEST(ZFieldLevel, SheetRowsShowTheFieldsByTheirRuleAndTakeEdits)
{
    auto card = filledCard();
    struct Case
    {
        bool editing, dragAndDrop, nonEditable;
        bool titleReadOnly, countReadOnly;
    };
    // The title follows the arranging rule and can be edited only with editing and drag-and-drop
    // both on and the object editable. The count follows the editing rule and looks at editing
    // alone, so in the last case it stays open while the title is locked.
    const Case cases[] = {
        {true, true, false, false, false},
        {true, false, false, true, false}, // arranging needs drag-and-drop
        {false, true, false, true, true},
        {true, true, true, true, false}, // a non-editable object is not arranged
    };
    for (const auto& c : cases)
    {
        card->nonEditable = c.nonEditable;
        // A new list for each case keeps the entries of one pass from merging with those of the
        // next, which the selectionMerged check relies on.
        ZPropertyDataList list;
        EXPECT_TRUE(card->ZloadPropertyAttributes(list, c.editing, c.dragAndDrop));
        const auto& title = list.propertyData[c_titleProperty];
        EXPECT_TRUE(title.present);
        EXPECT_EQ(title.value, juce::var("A & B"));
        EXPECT_EQ(title.readOnly, c.titleReadOnly);
        EXPECT_EQ(list.propertyData[c_countProperty].readOnly, c.countReadOnly);
        EXPECT_EQ(list.propertyData[c_countProperty].value, juce::var(7));
        EXPECT_EQ(list.propertyData[c_onProperty].value, juce::var(true));
        EXPECT_TRUE(list.propertyData[c_serialProperty].readOnly);
        EXPECT_EQ(list.propertyData[c_serialProperty].value, juce::var(12));
        EXPECT_EQ(list.propertyData[5].value, juce::var(40)); // the base level's sheet too
        EXPECT_FALSE(list.selectionMerged);                   // each property added once
    }

    // Cleared first so that the flag seen after the title edit comes from that edit. It is cleared
    // again below to show that refused edits leave it alone.
    card->modified = false;
    juce::var title("New"), count(9), on(false), serial(99), other("x");
    // The last case of the loop leaves nonEditable set, and the edit is still taken: the arranging
    // rule marks the row on the sheet but does not stop ZsetProperty.
    EXPECT_TRUE(card->ZsetProperty((ZorvanPropertyID) c_titleProperty, title));
    EXPECT_TRUE(card->modified);
    EXPECT_TRUE(card->ZsetProperty((ZorvanPropertyID) c_countProperty, count));
    EXPECT_TRUE(card->ZsetProperty((ZorvanPropertyID) c_onProperty, on));
    EXPECT_EQ(card->title, "New");
    EXPECT_EQ(card->count, 9);
    EXPECT_FALSE(card->on);

    card->modified = false;
    EXPECT_FALSE(card->ZsetProperty((ZorvanPropertyID) c_serialProperty, serial)); // read-only
    EXPECT_FALSE(card->ZsetProperty((ZorvanPropertyID) 199, other));               // no row
    EXPECT_EQ(card->serial, 12);
    EXPECT_FALSE(card->modified);

    // The base level's edits still come first.
    juce::var font(20);
    EXPECT_TRUE(card->ZsetProperty((ZorvanPropertyID) 22, font));
    EXPECT_EQ(card->fontSize, 20);
}

TEST(ZFieldLevel, SheetRowsShownByStateWithTheObjectsChoicesAndCheckedEdits)
{
    std::unique_ptr<KnobElement> knob(createKnob());
    knob->label = "Gain";
    struct Case
    {
        int mode;
        bool labelShown, widthShown;
    };
    // The label condition and the hidden width depend on the mode in opposite ways: mode 0 shows
    // the width only, mode 1 shows both and mode 2 neither. The loop ends in mode 2, and the edits
    // below start from there.
    for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{2, false, false}})
    {
        knob->mode = c.mode;
        ZPropertyDataList list;
        knob->ZloadPropertyAttributes(list, true, false);
        EXPECT_EQ(list.propertyData[c_labelProperty].present, c.labelShown) << c.mode;
        EXPECT_EQ(list.propertyData[5].present, c.widthShown) << c.mode;
        const auto& steps = list.propertyData[c_stepsProperty];
        EXPECT_EQ(steps.value, juce::var(2));
        EXPECT_EQ(steps.optionNames, juce::StringArray({"one", "two"}));
        EXPECT_EQ(steps.optionIDs, juce::Array<int>({1, 2}));
    }

    // Unchanged, refused by the check (with its message) or by the step: nothing changes.
    ztest::LogCapture log;
    knob->modified = false;
    juce::var mode(2), eleven(11), seven(7), three(3);
    // The knob is already in mode 2, so ZrefusingUnchanged turns this edit down.
    EXPECT_FALSE(knob->ZsetProperty((ZorvanPropertyID) c_modeProperty, mode));
    EXPECT_FALSE(knob->ZsetProperty((ZorvanPropertyID) c_stepsProperty, eleven));
    EXPECT_TRUE(log.contains("At most ten steps"));
    // Still 0 after the eleven: a value the check refuses does not reach the step.
    EXPECT_EQ(knob->rebuilt, 0);
    EXPECT_FALSE(knob->ZsetProperty((ZorvanPropertyID) c_stepsProperty, seven));
    // Seven passes the check, is stored and runs the step once; the step's false then brings back
    // the 2.
    EXPECT_EQ(knob->rebuilt, 1);
    EXPECT_EQ(knob->steps, 2); // put back
    EXPECT_FALSE(knob->modified);

    // Three is taken although the sheet offers only the IDs 1 and 2. The choices fill the list of
    // options and do not limit what ZsetProperty accepts.
    EXPECT_TRUE(knob->ZsetProperty((ZorvanPropertyID) c_stepsProperty, three));
    EXPECT_EQ(knob->steps, 3);
    EXPECT_EQ(knob->rebuilt, 2);
    EXPECT_TRUE(knob->modified);
    juce::var one(1);
    EXPECT_TRUE(knob->ZsetProperty((ZorvanPropertyID) c_modeProperty, one));
    EXPECT_EQ(knob->mode, 1);
}

TEST(ZFieldLevel, FieldsShownInAnotherFormAndComputedFiguresAreRows)
{
    std::unique_ptr<GaugeElement> gauge(createGauge());
    struct Case
    {
        int rate;
        bool editing, dragAndDrop;
        bool loadShown, loadReadOnly;
    };
    // A rate of 0 hides the load altogether. For the other rates the load is 2.5 times the rate,
    // so 2 gives 5.0, and it is marked read-only unless editing and drag-and-drop are both on.
    for (const Case c : {Case{0, true, true, false, false}, Case{2, true, true, true, false},
                         Case{2, true, false, true, true}, Case{3, false, true, true, true}})
    {
        gauge->rate = c.rate;
        ZPropertyDataList list;
        gauge->ZloadPropertyAttributes(list, c.editing, c.dragAndDrop);
        EXPECT_EQ(list.propertyData[c_rateProperty].value, juce::var(c.rate + 1)) << c.rate;
        const auto& load = list.propertyData[c_loadProperty];
        EXPECT_EQ(load.present, c.loadShown) << c.rate;
        // The flag and the value are compared only for a row that is present.
        if (c.loadShown)
        {
            EXPECT_EQ(load.readOnly, c.loadReadOnly) << c.rate << c.editing << c.dragAndDrop;
            EXPECT_EQ(load.value, juce::var(c.rate * 2.5));
        }
    }

    // The figure is never saved, edited or kept for undo; the shown form is taken back.
    gauge->rate = 2;
    // The text must end right after RATE, so a load written behind it would fail here. The rate is
    // saved as the stored 2, not as the shown 3.
    EXPECT_TRUE(element(*gauge).endsWith(" RATE=\"2\">\n</COMPONENT>")) << element(*gauge);
    std::vector<ZBaseObject::ZKeptField> rows;
    EXPECT_EQ(gauge->ZdescribeEdit((ZorvanPropertyID) c_loadProperty, rows), ZBaseObject::ZEditRecord::None);
    EXPECT_EQ(gauge->ZdescribeEdit((ZorvanPropertyID) c_rateProperty, rows), ZBaseObject::ZEditRecord::Rows);
    juce::var figure(9.0), same(3), five(5);
    // The sheet may show the load as editable under the arranging rule, but the figure has no
    // field and no step to take a value, so an edit is refused.
    EXPECT_FALSE(gauge->ZsetProperty((ZorvanPropertyID) c_loadProperty, figure));
    // The unchanged test goes by the shown form: 3 is what a rate of 2 already shows, so nothing
    // is taken.
    EXPECT_FALSE(gauge->ZsetProperty((ZorvanPropertyID) c_rateProperty, same));
    EXPECT_EQ(gauge->rate, 2);
    EXPECT_TRUE(gauge->ZsetProperty((ZorvanPropertyID) c_rateProperty, five));
    EXPECT_EQ(gauge->rate, 4);
}

// The unit's edit is recorded by its row alone, and putting the row back shows the text again.
TEST(ZFieldLevel, ARefreshingStepIsRecordedByItsRowAndRunAgainWhenTheRowIsPutBack)
{
    std::unique_ptr<MeterElement> meter(createMeter());
    std::vector<ZBaseObject::ZKeptField> rows;
    // The edit is described before it is made, because the row has to hold the old value, here
    // unit off, for restore to bring back.
    ASSERT_EQ(meter->ZdescribeEdit((ZorvanPropertyID) c_unitProperty, rows), ZBaseObject::ZEditRecord::Rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_STREQ(rows[0].attribute, "UNIT");
    juce::var on(true);
    EXPECT_TRUE(meter->ZsetProperty((ZorvanPropertyID) c_unitProperty, on));
    EXPECT_EQ(meter->shown, "3 dB");
    EXPECT_FALSE(meter->ZsetProperty((ZorvanPropertyID) c_unitProperty, on)) << "unchanged";
    // The repeated edit was refused as unchanged before its step could run, so the count stays at
    // 1.
    EXPECT_EQ(meter->refreshed, 1);
    ASSERT_TRUE(rows[0].restore);
    // The row keeps the unit as off while the meter now has it on, so holds is false until restore
    // has run.
    EXPECT_FALSE(rows[0].holds(*meter));
    rows[0].restore(*meter);
    EXPECT_FALSE(meter->unit);
    EXPECT_EQ(meter->shown, "3");
    EXPECT_EQ(meter->refreshed, 2);
}

TEST(ZFieldLevel, EntryRowsServeOneEntryOfAnArrayMember)
{
    std::unique_ptr<TallyElement> tally(createTally());
    tally->counts[0] = 9;
    tally->counts[1] = 5;
    tally->counts[2] = 8;
    const juce::String text = element(*tally);
    // Entry 3 is written even at 0 because its row has no ZWhen::Set. The two attributes stand
    // side by side at the end, which also shows that the 8 in entry 2 was not written between
    // them.
    EXPECT_TRUE(text.endsWith(" C_1=\"5\" C_3=\"0\">\n</COMPONENT>")) << text;
    auto back = reload<TallyElement>(c_tallyID, text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->counts[1], 5);
    EXPECT_EQ(back->counts[0], 0); // no row, not read
    EXPECT_EQ(element(*back), text);

    // Entry 3 gets a value other than 0 before the clone; otherwise a new tally's own 0 would look
    // like a copied one.
    tally->counts[3] = 4;
    std::unique_ptr<TallyElement> clone(createTally());
    tally->ZobjectClone(clone.get(), true);
    EXPECT_EQ(clone->counts[1], 5);
    EXPECT_EQ(clone->counts[3], 4);
    EXPECT_EQ(clone->counts[0], 0);
    EXPECT_EQ(clone->counts[2], 0);
}

TEST(ZFieldLevel, EditsTakenByTheObjectsOwnStepAreClampedRefusedAndRecorded)
{
    WarningRecorder warnings;
    std::unique_ptr<DimmerElement> dimmer(createDimmer());
    struct Case
    {
        int typed;
        bool taken;
        int level;
        const char* warning; // nullptr: refused silently or taken
    };
    // The cases run in order on one dimmer, so each expected level depends on the one before: 40
    // is stored, 250 is clamped to 100, and the refused -1 and 5000 leave that 100 in place.
    for (const Case c : {Case{40, true, 40, nullptr}, Case{250, true, 100, nullptr}, Case{-1, false, 100, "No negative level"},
                         Case{5000, false, 100, nullptr}})
    {
        // The recorder keeps its texts across cases, so the count before the edit is remembered.
        // It is also the index of the warning this case may add.
        const int told = warnings.texts.size();
        juce::var value(c.typed);
        EXPECT_EQ(dimmer->ZsetProperty((ZorvanPropertyID) c_levelProperty, value), c.taken) << c.typed;
        EXPECT_EQ(dimmer->level, c.level) << c.typed;
        EXPECT_EQ(warnings.texts.size(), told + (c.warning != nullptr ? 1 : 0)) << c.typed;
        if (c.warning != nullptr)
        {
            EXPECT_EQ(warnings.texts[told], c.warning);
        }
    }
    const juce::String text = element(*dimmer);
    EXPECT_TRUE(text.endsWith(" LEVEL=\"100\">\n</COMPONENT>")) << text;

    // The field's row is kept for undo; the entry whose step changes more asks for a copy.
    std::vector<ZBaseObject::ZKeptField> rows;
    EXPECT_EQ(dimmer->ZdescribeEdit((ZorvanPropertyID) c_levelProperty, rows), ZBaseObject::ZEditRecord::Rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_STREQ(rows[0].attribute, "LEVEL");
    // Emptied so that the last check shows that describing an edit kept by copy adds no rows.
    rows.clear();
    EXPECT_EQ(dimmer->ZdescribeEdit((ZorvanPropertyID) c_fullProperty, rows), ZBaseObject::ZEditRecord::Copy);
    EXPECT_TRUE(rows.empty());

    // The entry of no field shows its figure by its rule and takes an edit through its step.
    ZPropertyDataList list;
    // Editing is on without drag-and-drop, which separates the two rules: the "full" entry is
    // arranging and comes out read-only, while the level stays open.
    dimmer->ZloadPropertyAttributes(list, true, false);
    EXPECT_EQ(list.propertyData[c_fullProperty].value, juce::var("full"));
    EXPECT_TRUE(list.propertyData[c_fullProperty].readOnly);
    EXPECT_FALSE(list.propertyData[c_levelProperty].readOnly);
    // Moved away from 100 so that the step's effect can be seen. The step ignores the value it is
    // given, so the text "x" serves as well as any number.
    dimmer->level = 3;
    juce::var any("x");
    EXPECT_TRUE(dimmer->ZsetProperty((ZorvanPropertyID) c_fullProperty, any));
    EXPECT_EQ(dimmer->level, 100);
    EXPECT_EQ(dimmer->fullSets, 1);
}
