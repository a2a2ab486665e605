#include "ZComponentTestSupport.h"
#include "objects/ZFieldLevel.h"

#include <gtest/gtest.h>

using namespace zcomp;

namespace
{
constexpr ZorvanObjectID c_cardID = 3905;
constexpr int c_titleProperty = 30;
constexpr int c_countProperty = 31;
constexpr int c_onProperty = 32;
constexpr int c_serialProperty = 33;

// One level declared once: its table loads, writes, clones and shows its fields.
class Card : public ZFieldLevel<Card, ZSizableComponent>
{
public:
    static const ZFieldList<Card> C_fields;
    juce::String title;
    int count = 0;
    bool on = false;
    juce::uint16 serial = 0; // an identity: shown, never cloned
    int zoom = 0;            // a run-time setting: cloned, never saved
};

const ZField<Card> c_fields[] = {
    Zfield<&Card::title>("TITLE", ZWhen::Set).Zsheet(c_titleProperty, ZSheet::Arranging),
    Zfield<&Card::count>("COUNT").Zsheet(c_countProperty, ZSheet::Editing),
    Zfield<&Card::on>("ON", ZWhen::Set).Zsheet(c_onProperty, ZSheet::Arranging),
    Zfield<&Card::serial>("SERIAL", ZWhen::Set).Zsheet(c_serialProperty, ZSheet::ReadOnly).ZnotCopied(),
    Zcopied<&Card::zoom>(),
};
const ZFieldList<Card> Card::C_fields("Card", c_fields);

using CardElement = Element<Card>;

CardElement* createCard()
{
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
} // namespace

TEST(ZFieldLevel, SavesAfterTheBaseLevelAndLoadsBackTheSame)
{
    auto card = filledCard();
    const juce::String text = element(*card);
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
    const Case cases[] = {
        {true, true, false, false, false},
        {true, false, false, true, false}, // arranging needs drag-and-drop
        {false, true, false, true, true},
        {true, true, true, true, false}, // a non-editable object is not arranged
    };
    for (const auto& c : cases)
    {
        card->nonEditable = c.nonEditable;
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

    card->modified = false;
    juce::var title("New"), count(9), on(false), serial(99), other("x");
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
