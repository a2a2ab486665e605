// What the blocks share: the value kinds (read, differ, write, text), the pass over the slots,
// target strings from the definition, seeding from the current values and the acceptance of
// values the device reports; a block read from a project saves the same text on every later save.
#include "ZCTLTestSupport.h"
#include "ZFuzzReplay.h"

#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"
#include "model/controllogic/ZCTLModuleComponent.h"
#include "model/controllogic/ZCTLRegistration.h"

using namespace zctl;

TEST(CTLValueKind, TextsFollowTheKind)
{
    const struct
    {
        double value;
        const char* text;
    } numbers[] = {{1.5, "1.5"},         {0.1, "0.1"},       {1000000.0, "1e+06"}, {123456.0, "123456"},
                   {1234567.0, "1.23457e+06"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {-2.0, "-2"},
                   {0.0, "0"},           {100.0, "100"}};
    for (const auto& n : numbers)
        EXPECT_EQ(ZCTLNumericKind::Ztext(n.value), n.text) << n.value;
    EXPECT_EQ(ZCTLLogicKind::Ztext(true), "1");
    EXPECT_EQ(ZCTLLogicKind::Ztext(false), "0");
    const unsigned char bytes[] = {0x0a, 0xff, 0x00};
    EXPECT_EQ(ZCTLBytesKind::Ztext(juce::MemoryBlock(bytes, 3)), "0aff00");
    EXPECT_EQ(ZCTLBytesKind::Ztext(juce::MemoryBlock()), "");
}

TEST(CTLValueKind, VoidReadsAsNothingAndTextsReadBack)
{
    EXPECT_FALSE(ZCTLLogicKind::Zread(juce::var()));
    EXPECT_EQ(ZCTLNumericKind::Zread(juce::var()), 0.0);
    EXPECT_TRUE(ZCTLBytesKind::Zread(juce::var()).isEmpty());
    EXPECT_TRUE(ZCTLLogicKind::ZfromText("1"));
    EXPECT_FALSE(ZCTLLogicKind::ZfromText("0"));
    EXPECT_EQ(ZCTLNumericKind::ZfromText("2.5"), 2.5);
    EXPECT_EQ(ZCTLBytesKind::Ztext(ZCTLBytesKind::ZfromText("0aff")), "0aff");
    EXPECT_FALSE(ZCTLNumericKind::Zdiffer(std::nan(""), std::nan("")));
    EXPECT_TRUE(ZCTLNumericKind::Zdiffer(1.0, 2.0));
    const unsigned char a[] = {1, 2};
    EXPECT_TRUE(ZCTLBytesKind::Zdiffer(juce::MemoryBlock(a, 2), juce::MemoryBlock(a, 1)));
    EXPECT_TRUE(ZCTLBytesKind::ZtoVar(juce::MemoryBlock(a, 2)).isBinaryData());
    EXPECT_TRUE(ZCTLNumericKind::ZtoVar(1.0).isDouble());
    EXPECT_TRUE(ZCTLLogicKind::ZtoVar(true).isBool());
}

TEST(CTLPass, ReadsOnlyValidSlotsWritesFlagsAndReportsChanges)
{
    juce::var slots[4];
    juce::var* values[4] = {&slots[0], &slots[1], &slots[2], &slots[3]};
    bool valid[4] = {}, changed[4] = {};
    juce::Array<juce::String*> targets;
    juce::StringArray texts;
    ZCTLPass pass(values, valid, changed, targets, texts);
    juce::String in("in"), out("out");

    double last = 0.0;
    EXPECT_FALSE(pass.ZtakeInput<ZCTLNumericKind>(2, last, &in));
    slots[2] = 4.0;
    valid[2] = true;
    EXPECT_TRUE(pass.ZtakeInput<ZCTLNumericKind>(2, last, &in));
    EXPECT_EQ(last, 4.0);
    EXPECT_TRUE(pass.ZtakeInput<ZCTLNumericKind>(2, last, &in)); // same value: no second report
    ASSERT_EQ(targets.size(), 1);
    EXPECT_EQ(targets[0], &in);
    EXPECT_EQ(texts[0], "4");

    double remembered = 0.0;
    pass.Zproduce<ZCTLNumericKind>(3, 0.5, remembered, &out);
    EXPECT_TRUE(valid[3]);
    EXPECT_TRUE(changed[3]);
    EXPECT_TRUE(slots[3].isDouble());
    EXPECT_EQ(remembered, 0.5);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1], "0.5");
    EXPECT_EQ(targets[1], &out);
}

TEST(CTLTargets, TargetsFollowTheDefinitionPolicies)
{
    auto gate = makeBlock(AND);
    gate->componentID = 12;
    EXPECT_EQ(ZCTLtargetString(*gate, 0, 0), "/CTL/AND____C/12/9/0/0/0");

    ZCTLTargets targets;
    targets.ZbuildFromDefinition(*gate, 3);
    ASSERT_NE(targets.Zget(0, 2), nullptr);
    EXPECT_EQ(*targets.Zget(0, 2), "/CTL/AND____C/12/9/2/0/0");
    EXPECT_EQ(targets.Zget(0, 3), nullptr);
    ASSERT_NE(targets.Zget(1), nullptr);
    EXPECT_EQ(*targets.Zget(1), "/CTL/AND____C/12/9/255/0/1");
    EXPECT_EQ(targets.Zget(1, 0), targets.Zget(1)); // a module-wide value ignores the channel
    EXPECT_EQ(targets.Zget(7), nullptr);
    targets.Zclear();
    EXPECT_TRUE(targets.ZisEmpty());
}

TEST(CTLSeeding, StoredValuesSeedAndAbsentOnesReadVoid)
{
    auto range = makeBlock(800301); // 2: Input Range High Value, a setting (MODTYPE 0), MODULE
    range->zreGenerateCurrentValueList(true, false, 0);
    ASSERT_NE(range->currentValues, nullptr);
    EXPECT_EQ(ZCTLgetModuleType(*range, 2), 0);
    EXPECT_EQ(ZCTLgetModuleType(*range, 0), 9);
    range->currentValues->ZsetValue(0, 255, 0, 2, juce::var(2.5));
    EXPECT_EQ(ZCTLseed<ZCTLNumericKind>(*range, 2, 255), 2.5);
    // Absent: void, never the value read before.
    range->currentValues->ZsetValue(0, 255, 0, 3, juce::var());
    EXPECT_EQ(ZCTLseed<ZCTLNumericKind>(*range, 3, 7), 0.0);
    EXPECT_TRUE(ZCTLreadStoredValue(*range, 3, 7).isVoid());
}

TEST(CTLNetworkValue, AcceptanceByParameterPolicyAndChannel)
{
    auto gate = makeBlock(AND); // 0: In State (CHANNEL), 1: Out State (MODULE), both logic
    juce::var value;
    const struct
    {
        juce::uint8 channel, param;
        bool accepted;
    } cases[] = {{0, 0, true}, {1, 0, true}, {2, 0, false}, {255, 0, true}, {255, 1, true}, {0, 1, false},
                 {0, 9, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ZCTLacceptNetworkValue(*gate, c.channel, 0, c.param, "1", 2, value), c.accepted)
            << (int) c.channel << "/" << (int) c.param;
    ASSERT_TRUE(ZCTLacceptNetworkValue(*gate, 255, 0, 1, "1", 2, value));
    EXPECT_TRUE(value.isBool());
    EXPECT_TRUE((bool) value);
}

// Each kept input of the block fuzzer, attributes holding bytes that are not UTF-8 among them.
namespace ctlRoundTrip
{
std::unique_ptr<ZCTLCompilableComponent> makeBlock(ZorvanObjectID id)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr, Z_OBJECT_KIND_COMPONENT));
    auto* block = dynamic_cast<ZCTLCompilableComponent*>(object.get());
    if (block == nullptr)
        return nullptr;
    object.release();
    return std::unique_ptr<ZCTLCompilableComponent>(block);
}

juce::String save(ZCTLCompilableComponent& block)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(block.ZupdateXML(&out, true, false, false));
    return out.toUTF8();
}

void roundTrip(const uint8_t* data, size_t size)
{
    auto xml = ZInputText::ZparseXMLBytes(data, size);
    if (xml == nullptr)
        return;
    auto id = (ZorvanObjectID) ZXMLAttributes::ZreadInteger<int>(*xml, "DEF_ID", Z_OBJECT_ID_NONE);
    if (ZCTLfindBlockRow(id) == nullptr)
    {
        // As the fuzzer does: another ID picks a block by the input's length.
        const auto table = ZCTLgetBlockTable();
        id = table.rows[size % (size_t) table.count].objectID;
    }
    auto block = makeBlock(id);
    if (block == nullptr || !block->ZloadXML(xml.get()))
        return;
    const juce::String first = save(*block);
    auto again = ZInputText::ZparseXMLText(first);
    ASSERT_NE(again, nullptr) << first;
    auto reread = makeBlock(id);
    ASSERT_TRUE(reread->ZloadXML(again.get())) << first;
    EXPECT_EQ(save(*reread), first);
}
} // namespace ctlRoundTrip

TEST(ZCTLBlockRoundTrip, EveryKeptBlockInputSavesTheSameTextAgain)
{
    ztest::ZreplayFuzzCorpus("ctl_block_fuzzer", ctlRoundTrip::roundTrip);
}
