/*
 * Builds IO cards from small XML board definitions and checks the counts they hold, the XML they
 * write and read, and the edits they accept or refuse. makeBoard parses a definition, makeCard
 * sets up a card that points to it, and write and read take the card to XML and back. Tests create
 * the board before the card, so that it is destroyed after it. Two totals matter throughout:
 * inputs plus in/out points on one side, outputs alone on the other, and neither may pass 256.
 */
#include <gtest/gtest.h>

#include "core/ZFileFormUpgrade.h"
#include "objects/ZDeviceIOCard.h"
#include "definitions/ZIOBoardDefinition.h"

#include <memory>

namespace
{
std::unique_ptr<ZIOBoardDefinition> makeBoard(const juce::String& xml)
{
    auto element = juce::parseXML(xml);
    auto board = std::make_unique<ZIOBoardDefinition>();
    EXPECT_NE(0, board->ZloadXML(element.get()));
    return board;
}

// The custom master card: configurable, 8 audio inputs and 2 audio outputs by default.
std::unique_ptr<ZIOBoardDefinition> customBoard()
{
    // The number after T is a point type: 4 is stored under Z_CARD_AUDIO, 12 under Z_CARD_POT. The
    // extra _0 in the last attribute picks a single point, so it labels the first audio input and
    // adds no count.
    return makeBoard(
        "<DEFINITION ID=\"600000\" NAME=\"CARD_CUSTOM_MASTER\" DESC=\"Custom\">"
        "<IO G_3_T_4_IN=\"8\" G_3_T_4_OUT=\"2\" G_3_T_12_INOUT=\"1\" G_3_T_4_IN_0=\"Mic A\"/></DEFINITION>");
}

std::unique_ptr<ZIOBoardDefinition> fixedBoard()
{
    return makeBoard("<DEFINITION ID=\"600001\" NAME=\"CARD_FIXED\" IOFIX=\"TRUE\">"
                     "<IO G_3_T_5_IN=\"4\"/></DEFINITION>");
}

// Built directly and not through the factory, so no class has to be registered first. The card
// does not own the board; a null board gives a card with no points.
std::unique_ptr<ZDeviceIOCard> makeCard(const ZIOBoardDefinition* board, ZorvanObjectID id = 600000)
{
    auto card = std::make_unique<ZDeviceIOCard>(board);
    card->objectID = id;
    card->ZobjectInitialize();
    return card;
}

juce::String write(ZDeviceIOCard& card, bool expected = true)
{
    juce::MemoryOutputStream out;
    EXPECT_EQ(expected, card.ZupdateXML(&out, true, false, false));
    return out.toString();
}

// Reads as a file is read: older spellings are turned into today's first.
void read(ZDeviceIOCard& card, const juce::String& xml)
{
    auto element = juce::parseXML(xml);
    // A fatal assertion returns from this helper only, which must be void for that; the calling
    // test goes on after a parse failure.
    ASSERT_NE(nullptr, element);
    ZFileFormUpgrade::ZupgradeTree(*element);
    EXPECT_TRUE(card.ZloadXML(element.get()));
}

// Recounts from the per-type arrays, so that a test notices an inputTotal that was not updated
// with them.
int sumInputSide(const ZDeviceIOCard& c)
{
    int s = 0;
    for (int i = 0; i < Z_CARD_TYPE_COUNT; ++i)
        s += c.inputCounts[i] + c.inOutCounts[i];
    return s;
}

int sumOutputSide(const ZDeviceIOCard& c)
{
    int s = 0;
    for (int i = 0; i < Z_CARD_TYPE_COUNT; ++i)
        s += c.outputCounts[i];
    return s;
}

// A stream that refuses every write after the first `allowed` bytes.
struct FailingStream : juce::OutputStream
{
    // Counts accepted bytes without keeping them. A write that would cross the limit is refused
    // whole and leaves written unchanged: with 40 allowed and 32 written, a 14-byte write fails.
    explicit FailingStream(size_t allowedBytes) : allowed(allowedBytes) {}
    bool write(const void*, size_t n) override
    {
        if (written + n > allowed)
            return false;
        written += n;
        return true;
    }
    void flush() override {}
    bool setPosition(juce::int64) override { return false; }
    juce::int64 getPosition() override { return (juce::int64) written; }
    size_t allowed;
    size_t written = 0;
};
} // namespace

TEST(ZDeviceIOCardTest, TypeMappingAndCardIDs)
{
    // The position is the card type used in TYPE_n attributes, the value is the point type used in
    // a definition. Position 0 holds 4, so T_4 inputs are saved as TYPE_0_IN.
    const int expected[] = {4, 2, 5, 3, 8, 7, 9, 10, 11, 12, 13, 20};
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
        EXPECT_EQ(expected[c], (int) ZDeviceIOCard::C_IOTypeMapping[c]) << c;
    // These are the ends of three separate ranges; the refused IDs below include their direct
    // neighbours. 600042 is a card, 600043 is not, and 600100 starts the next range.
    for (int id : {600000, 600042, 600100, 600143, 601000, 601103})
        EXPECT_TRUE(ZDeviceIOCard::ZisCardObjectID(id)) << id;
    for (int id : {599999, 600043, 600099, 600144, 600999, 601104, 700000})
        EXPECT_FALSE(ZDeviceIOCard::ZisCardObjectID(id)) << id;
}

TEST(ZDeviceIOCardTest, InitialisesCountsAndTotalsFromDefinition)
{
    auto board = customBoard();
    auto card = makeCard(board.get());
    EXPECT_EQ(8, card->inputCounts[Z_CARD_AUDIO]);
    EXPECT_EQ(2, card->outputCounts[Z_CARD_AUDIO]);
    EXPECT_EQ(1, card->inOutCounts[Z_CARD_POT]);
    EXPECT_EQ(9, card->inputTotal);
    EXPECT_EQ(2, card->outputTotal);
    EXPECT_EQ(-1, card->displayOrder);
    EXPECT_EQ(Z_OBJECT_ID_NONE, card->guiObjectID);
    EXPECT_EQ(juce::String("Mic A"), card->ZgetPointLabel(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, 0));
    EXPECT_TRUE(card->ZgetPointLabel(Z_IO_SYSTEM_AUDIO, Z_IO_INPUT, 1).isEmpty());

    auto bare = makeCard(nullptr);
    EXPECT_EQ(0, bare->inputTotal + bare->outputTotal + sumInputSide(*bare) + sumOutputSide(*bare));
    EXPECT_EQ(Z_OBJECT_ID_NONE, bare->ZgetCardModuleID());
    EXPECT_TRUE(bare->ZgetPointCountList().isEmpty());
}

TEST(ZDeviceIOCardTest, WritesGoldenElement)
{
    auto board = customBoard();
    auto card = makeCard(board.get());
    // Clears the definition's defaults. The counts below go straight into the arrays, past the
    // setters, which is how a negative one gets in.
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
        card->inputCounts[c] = card->inOutCounts[c] = card->outputCounts[c] = 0;
    card->inputCounts[Z_CARD_NETWORK_LOGIC] = 2;
    card->inOutCounts[Z_CARD_NETWORK_LOGIC] = 4;
    card->outputCounts[Z_CARD_NETWORK_LOGIC] = 1;
    card->inputCounts[Z_CARD_AUDIO] = 16;
    card->outputCounts[Z_CARD_USB] = -3; // never written
    EXPECT_EQ(juce::String("\n<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_0_IN=\"16\" TYPE_3_IN=\"2\" TYPE_3_INOUT=\"4\" "
                           "TYPE_3_OUT=\"1\">\n</DEVICE_IO_CARD>"),
              write(*card));

    // DEF_ID comes from objectID, so it is written even when the card has no definition.
    auto empty = makeCard(nullptr, 600005);
    EXPECT_EQ(juce::String("\n<DEVICE_IO_CARD DEF_ID=\"600005\">\n</DEVICE_IO_CARD>"), write(*empty));
}

TEST(ZDeviceIOCardTest, WriteStopsAtFailedWrite)
{
    auto board = customBoard();
    auto card = makeCard(board.get());
    // Each budget cuts the element elsewhere. The tag name ends at byte 16, DEF_ID at 32,
    // TYPE_0_IN at 46 and TYPE_0_OUT at 61, so 40 breaks inside the first count and 60 stops one
    // byte short of the second's end.
    for (size_t allowed : {(size_t) 0, (size_t) 16, (size_t) 40, (size_t) 60})
    {
        FailingStream out(allowed);
        EXPECT_FALSE(card->ZupdateXML(&out, true, false, false)) << allowed;
    }
}

TEST(ZDeviceIOCardTest, LoadSaveLoadRoundTrip)
{
    auto board = customBoard();
    auto card = makeCard(board.get());
    // Absent attributes load as 0, so the definition's POT point and 2 audio outputs vanish. That
    // leaves 12 + 2 + 1 = 15 on the input side and 64 on the output side.
    read(*card, "<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_0_IN=\"12\" TYPE_1_OUT=\"64\" TYPE_6_INOUT=\"2\" "
                "TYPE_11_IN=\"1\" TYPE_4_OUT=\"0\"/>");
    EXPECT_EQ(15, card->inputTotal);
    EXPECT_EQ(64, card->outputTotal);
    const auto first = write(*card);

    auto again = makeCard(board.get());
    read(*again, first);
    EXPECT_EQ(first, write(*again));
    for (int c = 0; c < Z_CARD_TYPE_COUNT; ++c)
    {
        EXPECT_EQ(card->inputCounts[c], again->inputCounts[c]);
        EXPECT_EQ(card->inOutCounts[c], again->inOutCounts[c]);
        EXPECT_EQ(card->outputCounts[c], again->outputCounts[c]);
    }
}

TEST(ZDeviceIOCardTest, ReadsBothInOutAttributeForms)
{
    auto board = customBoard();
    auto card = makeCard(board.get());
    // Type 3 has only the _INOUT form, type 7 has both with different values. The total of 4 + 5 =
    // 9 shows that the two forms are not added up.
    read(*card, "<DEVICE_IO_CARD _INOUT3_INOUT=\"4\" _INOUT7_INOUT=\"2\" TYPE_7_INOUT=\"5\"/>");
    EXPECT_EQ(4, card->inOutCounts[Z_CARD_NETWORK_LOGIC]);
    EXPECT_EQ(5, card->inOutCounts[Z_CARD_RS232]); // the TYPE_ form wins when both are present
    EXPECT_EQ(9, card->inputTotal);
    // Written back in the TYPE_ form only.
    EXPECT_EQ(juce::String(
                  "\n<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_3_INOUT=\"4\" TYPE_7_INOUT=\"5\">\n</DEVICE_IO_CARD>"),
              write(*card));
}

TEST(ZDeviceIOCardTest, ReadingKeepsCountsWithinLimits)
{
    struct Case
    {
        const char* attributes;
        int in0, inOut6, out0, inputTotal, outputTotal;
    };
    // A leading integer is enough, so abc gives 0 and 7x gives 7. Negative values become 0, and a
    // count is cut to the room left: after 250 inputs, 10 in/out points become 6. 4294967297 must
    // give 256; wrapped to 32 bits it would be 1.
    const Case cases[] = {
        {"", 0, 0, 0, 0, 0},
        {"TYPE_0_IN=\"abc\" TYPE_0_OUT=\" 7x\"", 0, 0, 7, 0, 7},
        {"TYPE_0_IN=\"-5\" TYPE_6_INOUT=\"3\" TYPE_0_OUT=\"-1\"", 0, 3, 0, 3, 0},
        {"TYPE_0_IN=\"256\" TYPE_0_OUT=\"256\"", 256, 0, 256, 256, 256},
        {"TYPE_0_IN=\"250\" TYPE_6_INOUT=\"10\"", 250, 6, 0, 256, 0},
        {"TYPE_0_IN=\"99999999999999\" TYPE_0_OUT=\"4294967297\"", 256, 0, 256, 256, 256},
        {"TYPE_0_IN=\"-2147483648\" TYPE_6_INOUT=\"2147483647\"", 0, 256, 0, 256, 0},
    };
    auto board = customBoard();
    for (const auto& k : cases)
    {
        auto card = makeCard(board.get());
        read(*card, juce::String("<DEVICE_IO_CARD ") + k.attributes + "/>");
        EXPECT_EQ(k.in0, card->inputCounts[Z_CARD_AUDIO]) << k.attributes;
        EXPECT_EQ(k.inOut6, card->inOutCounts[Z_CARD_NETWORK]) << k.attributes;
        EXPECT_EQ(k.out0, card->outputCounts[Z_CARD_AUDIO]) << k.attributes;
        EXPECT_EQ(k.inputTotal, card->inputTotal) << k.attributes;
        EXPECT_EQ(k.outputTotal, card->outputTotal) << k.attributes;
        EXPECT_EQ(sumInputSide(*card), card->inputTotal) << k.attributes;
        EXPECT_EQ(sumOutputSide(*card), card->outputTotal) << k.attributes;
    }
}

TEST(ZDeviceIOCardTest, CustomCountSetters)
{
    auto board = customBoard();
    auto fixed = fixedBoard();

    // Without a definition or with a fixed board every setter refuses, even an unchanged count.
    for (auto* def : {(const ZIOBoardDefinition*) nullptr, (const ZIOBoardDefinition*) fixed.get()})
    {
        auto card = makeCard(def);
        const int current = card->inputCounts[Z_CARD_LOGIC];
        EXPECT_FALSE(card->ZsetCustomInputPointsForType(Z_CARD_LOGIC, current));
        EXPECT_FALSE(card->ZsetCustomInputOutputPointsForType(Z_CARD_NETWORK, 1));
        EXPECT_FALSE(card->ZsetCustomOutputPointsForType(Z_CARD_AUDIO, 1));
        EXPECT_EQ(current, card->inputCounts[Z_CARD_LOGIC]);
    }

    struct Step
    {
        int setter; // 0 input, 1 in/out, 2 output
        ZorvanIOCardAvailableType type;
        int count;
        bool accepted;
        int inputTotal, outputTotal;
    };
    // Starts at 8 audio inputs, 1 POT in/out, 2 audio outputs.
    const Step steps[] = {
        {0, Z_CARD_AUDIO, 200, true, 201, 2},
        {1, Z_CARD_NETWORK, 55, true, 256, 2},
        {1, Z_CARD_NETWORK, 56, false, 256, 2}, // 257 input-side points
        {0, Z_CARD_LOGIC, 1, false, 256, 2},
        {2, Z_CARD_AUDIO, 256, true, 256, 256}, // outputs do not use input room
        {2, Z_CARD_LOGIC, 1, false, 256, 256},
        {0, Z_CARD_AUDIO, -1, false, 256, 256}, // no negative counts
        {2, Z_CARD_AUDIO, -10, false, 256, 256},
        {0, Z_CARD_AUDIO, 0, true, 56, 256},
        {1, (ZorvanIOCardAvailableType) 12, 1, false, 56, 256},
    };
    // One card takes all the steps, so their order matters. A setter replaces the count of its
    // type: 200 audio plus 1 POT gives 201, and 55 network points fill the side to 256. Clearing
    // audio at the end leaves 55 + 1 = 56.
    auto card = makeCard(board.get());
    for (const auto& s : steps)
    {
        bool result = false;
        if (s.setter == 0)
            result = card->ZsetCustomInputPointsForType(s.type, s.count);
        else if (s.setter == 1)
            result = card->ZsetCustomInputOutputPointsForType(s.type, s.count);
        else
            result = card->ZsetCustomOutputPointsForType(s.type, s.count);
        EXPECT_EQ(s.accepted, result) << s.setter << " " << s.type << " " << s.count;
        EXPECT_EQ(s.inputTotal, card->inputTotal) << s.count;
        EXPECT_EQ(s.outputTotal, card->outputTotal) << s.count;
        EXPECT_EQ(sumInputSide(*card), card->inputTotal);
        EXPECT_EQ(sumOutputSide(*card), card->outputTotal);
    }
}

TEST(ZDeviceIOCardTest, SetCustomCardConfigIsAllOrNothing)
{
    auto board = customBoard();
    auto card = makeCard(board.get());
    // Indexed by card type and zeroed, so types not set here ask for 0 points; the accepted call
    // thereby removes the 8 default audio inputs.
    int in[Z_CARD_TYPE_COUNT]{}, inOut[Z_CARD_TYPE_COUNT]{}, out[Z_CARD_TYPE_COUNT]{};
    in[Z_CARD_DANTE] = 128;
    inOut[Z_CARD_NETWORK] = 128;
    out[Z_CARD_DANTE] = 256;
    EXPECT_TRUE(card->ZsetCustomCardConfig(in, inOut, out));
    EXPECT_EQ(256, card->inputTotal);
    EXPECT_EQ(256, card->outputTotal);
    EXPECT_EQ(0, card->inputCounts[Z_CARD_AUDIO]);

    in[Z_CARD_AUDIO] = 1; // 257 on the input side
    EXPECT_FALSE(card->ZsetCustomCardConfig(in, inOut, out));
    in[Z_CARD_AUDIO] = -1;
    EXPECT_FALSE(card->ZsetCustomCardConfig(in, inOut, out));
    EXPECT_EQ(128, card->inputCounts[Z_CARD_DANTE]);
    EXPECT_EQ(0, card->inputCounts[Z_CARD_AUDIO]);

    auto fixed = fixedBoard();
    auto fixedCard = makeCard(fixed.get(), 600001);
    // Zero counts are within the limits, so only the fixed board can cause this refusal.
    int none[Z_CARD_TYPE_COUNT]{};
    EXPECT_FALSE(fixedCard->ZsetCustomCardConfig(none, none, none));
    EXPECT_EQ(4, fixedCard->inputCounts[Z_CARD_LOGIC]);
}

TEST(ZDeviceIOCardTest, CloneCopiesCardsAndRefusesOtherTargets)
{
    auto board = customBoard();
    auto card = makeCard(board.get());
    card->componentID = 7;
    card->ZsetCustomOutputPointsForType(Z_CARD_RS485, 3);

    // The clone receives the definition pointer itself, so both cards share one board, which must
    // outlive them.
    ZDeviceIOCard copy;
    card->ZobjectClone(&copy, true);
    EXPECT_EQ(board.get(), copy.definition);
    EXPECT_EQ(3, copy.outputCounts[Z_CARD_RS485]);
    EXPECT_EQ(card->outputTotal, copy.outputTotal);
    EXPECT_EQ(7, copy.componentID);

    ZBaseObject other;
    card->ZobjectClone(&other, true);
    EXPECT_EQ(7, other.componentID); // base fields are copied all the same
}

TEST(ZDeviceIOCardTest, FactoryCreatesCardsOnlyForCardIDs)
{
    // Registration has to come first, because ZcreateObject picks the class by object ID.
    ASSERT_TRUE(ZDeviceIOCard::ZregisterObjectClasses());
    auto board = customBoard();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(600000, nullptr, board.get()));
    auto* card = dynamic_cast<ZDeviceIOCard*>(object.get());
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(board.get(), card->definition);
    EXPECT_EQ(8, card->inputCounts[Z_CARD_AUDIO]);
    EXPECT_EQ(Z_OBJECT_ID_NONE, card->guiObjectID);
    // 600050 lies in the gap between 600042 and 600100, so no object is made.
    EXPECT_EQ(nullptr, ZBaseObject::ZcreateObject(600050, nullptr, nullptr));
}
