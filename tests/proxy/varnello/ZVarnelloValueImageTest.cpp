// Current-value images read against a netlist: what is applied, and what is refused.
#include "ZVarnelloProxyTestSupport.h"

#include "ids/ZDSPZorvanParameterID.h"

using namespace zvarnelloproxy;

namespace
{
std::vector<std::pair<int, juce::int32>> decode(const ZDSPVarnelloNetlist& netlist, const Bytes& image, bool& ok)
{
    std::vector<std::pair<int, juce::int32>> values;
    ok = ZVarnelloDSPDeviceProxy::ZdecodeCurrentValueImage(
        netlist, image.data(), image.size(),
        [&](ZDSPZorvanParameterID& parameter, juce::int32 value)
        { values.emplace_back(parameter.ZgetModulePermID() * 10 + parameter.ZgetDSPParamID(), value); });
    return values;
}
} // namespace

TEST(VarnelloValueImage, EachNetlistEntryTakesItsBigEndianValue)
{
    Design design(0x0200000000AAull, {});
    bool ok = false;
    Bytes image = currentValueImage(-3);
    const auto values = decode(*design.netlist, image, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(values.size(), (size_t) C_designEntries);
    EXPECT_EQ(values[0], std::make_pair(1000, -3));
    EXPECT_EQ(values[5], std::make_pair(1011, 2));
}

TEST(VarnelloValueImage, RefusedAndCutImages)
{
    Design design(0x0200000000AAull, {});
    // A netlist never read, and one read (hashed) that holds no module: an empty design's.
    ZDSPVarnelloNetlist::Ptr unread = new ZDSPVarnelloNetlist();
    unread->ZinitializeNetlistHeader(1, 1);
    ZDSPVarnelloNetlist::Ptr empty = new ZDSPVarnelloNetlist();
    empty->ZinitializeNetlistHeader(1, 1);
    empty->ZupdateNetlistSize();
    empty->ZUpdateCacheFromBuffer(empty->ZgetTotalSize());
    empty->ZgenerateHash();
    struct Case
    {
        const char* name;
        const ZDSPVarnelloNetlist* netlist;
        size_t imageSize;
        unsigned char firstByte;
        bool ok;
        size_t values;
    };
    const Case cases[] = {
        {"whole", design.netlist.get(), ZDSPVarnelloPreset::C_slotSize, 0, true, C_designEntries},
        {"values not enabled", design.netlist.get(), ZDSPVarnelloPreset::C_slotSize, 0xFF, false, 0},
        {"netlist not read", unread.get(), ZDSPVarnelloPreset::C_slotSize, 0, false, 0},
        {"netlist without modules", empty.get(), ZDSPVarnelloPreset::C_slotSize, 0, true, 0},
        {"netlist without modules, values not enabled", empty.get(), ZDSPVarnelloPreset::C_slotSize, 0xFF, true, 0},
        {"cut after five values", design.netlist.get(), ZDSPVarnelloPreset::C_valueOffset + 22, 0, true, 5},
        {"empty image", design.netlist.get(), 0, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        Bytes image = currentValueImage(7);
        image.resize(c.imageSize);
        if (!image.empty())
            image[0] = c.firstByte;
        bool ok = false;
        EXPECT_EQ(decode(*c.netlist, image, ok).size(), c.values) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
    }
}
