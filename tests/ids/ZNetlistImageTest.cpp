#include "ZImageTestSupport.h"

#include "ids/raruzoviru/ZDSPRaruzoviruNetlist.h"
#include "ids/tolmar/ZDSPTolmarNetlist.h"
#include "ids/varnello/ZDSPVarnelloNetlist.h"
#include "ids/ZDSPZorvanParameterID.h"

#include <cstring>

using zimagetest::ImageTest;

namespace
{
// Records what the Varnello lookup sets, with the maker identifier's setter names.
struct RecordedParameterID
{
    juce::uint64 device = 0;
    juce::uint16 perm = 0;
    juce::uint8 type = 0, channel = 0, aux = 0, param = 0;
    juce::String name;
    int keys = 0;
    void ZsetDevicePhysicalID(juce::uint64 v) { device = v; }
    void ZsetModulePermID(juce::uint16 v) { perm = v; }
    void ZsetDSPModType(juce::uint8 v) { type = v; }
    void ZsetDSPChannelID(juce::uint8 v) { channel = v; }
    void ZsetDSPAuxID(juce::uint8 v) { aux = v; }
    void ZsetDSPParamID(juce::uint8 v) { param = v; }
    void ZsetModuleDefinitionName(const juce::String& v) { name = v; }
    juce::int64 ZregenerateProxyKey() { return ++keys; }
};

juce::uint16 word(const unsigned char* p)
{
    return (juce::uint16)((p[0] << 8) | p[1]);
}
} // namespace

class NetlistImageTest : public ImageTest
{
};

TEST_F(NetlistImageTest, VarnelloHeaderInitialisationLayout)
{
    ZDSPVarnelloNetlist netlist;
    EXPECT_EQ(netlist.ZgetNumOfCores(), 1u);
    EXPECT_EQ(netlist.ZgetBuffer(), nullptr);
    netlist.ZinitializeNetlistHeader(77, 1);
    ASSERT_NE(netlist.ZgetBuffer(), nullptr);
    EXPECT_EQ(netlist.ZgetTotalSize(), 65536u);
    EXPECT_EQ(netlist.ZgetFilledSize(), 65536u);
    EXPECT_EQ(netlist.ZgetEntriesPerCore(), 512u);
    for (juce::uint32 i = 0; i < 65536; ++i)
        ASSERT_EQ(netlist.ZgetBuffer()[i], i < 24 ? 0x00 : 0xFF) << i;

    netlist.ZinitializeNetlistHeader(77, 2);
    EXPECT_TRUE(logged("ZDSPVarnelloNetlist::ZinitializeNetlistHeader: number of core must be 1"));
    EXPECT_EQ(netlist.ZgetNumOfCores(), 1u);
}

TEST_F(NetlistImageTest, TolmarHeaderInitialisationAndCoreLimits)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZinitializeNetlistHeader(5, 3);
    EXPECT_EQ(netlist.ZgetTotalSize(), 1097728u);
    EXPECT_EQ(netlist.ZgetFilledSize(), 49152u);
    EXPECT_EQ(netlist.ZgetCoreAreaSize(), 24576u);

    ZDSPTolmarNetlist untouched;
    untouched.ZinitializeNetlistHeader(5, 4);
    EXPECT_TRUE(logged("ZDSPTolmarNetlist::ZinitializeNetlistHeader: exceed max number of core"));
    EXPECT_EQ(untouched.ZgetBuffer(), nullptr);

    ZDSPRaruzoviruNetlist raruzoviru;
    raruzoviru.ZinitializeNetlistHeader(5, 4);
    EXPECT_TRUE(logged("ZDSPRaruzoviruNetlist::ZinitializeNetlistHeader: exceed max number of core"));
    EXPECT_EQ(raruzoviru.ZgetBuffer(), nullptr);
}

TEST_F(NetlistImageTest, ReinitialisingKeepsBufferAndRestartsWritePositions)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZinitializeNetlistHeader(5, 2);
    const unsigned char* before = netlist.ZgetBuffer();
    netlist.ZsetHeaderNumOfModule(1, 9);
    EXPECT_TRUE(netlist.ZwriteBinaryDataArray(1, 0xABCD));
    netlist.ZinitializeNetlistHeader(5, 2);
    EXPECT_EQ(netlist.ZgetBuffer(), before);
    EXPECT_EQ(netlist.ZgetNetlistPos(1), 24);
    EXPECT_EQ(word(netlist.ZgetBuffer() + 8192), 0);           // header cleared
    EXPECT_EQ(word(netlist.ZgetBuffer() + 8192 + 24), 0xABCD); // word kept until written again
}

// An image prepared again after a full compile holds a second full compile: the core sections
// start over instead of overflowing, in every family.
TEST_F(NetlistImageTest, ImageInitialisedTwiceHoldsASecondFullCompile)
{
    ZDSPTolmarNetlist tolmar;
    ZDSPRaruzoviruNetlist raruzoviru;
    ZDSPVarnelloNetlist varnello;
    struct Case
    {
        ZDSPZorvanNetlist* netlist;
        juce::uint32 cores, section;
    };
    for (const Case& c : {Case{&tolmar, 3, 8192}, Case{&raruzoviru, 2, 8192}, Case{&varnello, 1, 4096}})
    {
        const int room = (int) (c.section - 4 - 24) / 2;
        for (int round = 0; round < 2; ++round)
        {
            c.netlist->ZinitializeNetlistHeader(5, c.cores);
            for (juce::uint32 core = 0; core < c.cores; ++core)
            {
                EXPECT_EQ(c.netlist->ZgetNetlistPos(core), 24);
                for (int i = 0; i < room; ++i)
                    ASSERT_TRUE(c.netlist->ZwriteBinaryDataArray(core, (juce::uint16)(round + 1))) << round;
            }
            EXPECT_FALSE(c.netlist->ZhasCoreOverflow());
            EXPECT_TRUE(c.netlist->ZupdateNetlistSize());
            for (juce::uint32 core = 0; core < c.cores; ++core)
            {
                const unsigned char* section = c.netlist->ZgetBuffer() + core * c.section;
                EXPECT_EQ(word(section + 24), round + 1);
                EXPECT_EQ(word(section + c.section - 4), c.section - 4);
            }
        }
        // An overflow of one use is not carried into the next.
        EXPECT_FALSE(c.netlist->ZwriteBinaryDataArray(0, 0x2222));
        EXPECT_TRUE(c.netlist->ZhasCoreOverflow());
        c.netlist->ZinitializeNetlistHeader(5, c.cores);
        EXPECT_FALSE(c.netlist->ZhasCoreOverflow());
        EXPECT_TRUE(c.netlist->ZupdateNetlistSize());
    }
}

TEST_F(NetlistImageTest, HeaderFieldsAndSizeWordGoldenBytes)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZinitializeNetlistHeader(5, 2);
    netlist.ZsetHeaderNumOfModule(1, 0x0102);
    netlist.ZsetHeaderNumOfAudioIOBuffer(1, 0x0304);
    netlist.ZsetHeaderNumOfIOPin(1, 0x0506);
    netlist.ZsetHeaderNumOfIIR(1, 0x0708);
    netlist.ZsetHeaderNumOfEQ(1, 0x090A);
    netlist.ZsetHeaderNumOfBand(1, 0x0B0C);
    netlist.ZsetHeaderNumOfInterCoreAudioBuffer(1, 0x0F10);
    netlist.ZsetHeaderNumOfFIR(1, 0x11121314);
    netlist.ZsetHeaderNumOfLogicIOBuffer(1, 0x1516);
    netlist.ZsetHeaderSamplingRate(1, 0x18);
    netlist.ZwriteBinaryDataArray(1, 0x1234);
    EXPECT_TRUE(netlist.ZupdateNetlistSize());

    const unsigned char expected[24] = {1, 2, 3,    4,    5,    6,    7,    8,    9,    10,   11, 12,
                                        0, 0, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0,  0x18};
    EXPECT_EQ(bytes(netlist.ZgetBuffer() + 8192, 24), bytes(expected, 24));
    const unsigned char core0Size[4] = {0x00, 0x18, 0x00, 0x00};
    const unsigned char core1Size[4] = {0x00, 0x1A, 0x00, 0x00};
    EXPECT_EQ(bytes(netlist.ZgetBuffer() + 8188, 4), bytes(core0Size, 4));
    EXPECT_EQ(bytes(netlist.ZgetBuffer() + 8192 + 8188, 4), bytes(core1Size, 4));

    netlist.ZsetHeaderNumOfModule(2, 1);
    EXPECT_TRUE(logged("ZDSPZorvanNetlist::ZsetHeaderNumOfModule: Invalid core number :2"));
    EXPECT_EQ(netlist.ZgetNetlistPos(3), 0);
    EXPECT_TRUE(logged("ZDSPZorvanNetlist::ZgetNetlistPos: Invalid core number :3"));
    EXPECT_FALSE(netlist.ZwriteBinaryDataArray(2, 1));
    EXPECT_TRUE(logged("ZDSPZorvanNetlist::ZwriteBinaryDataArray: Invalid core number :2"));
}

TEST_F(NetlistImageTest, FullCoreSectionFailsInsteadOfRunningIntoTheNextCore)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZinitializeNetlistHeader(5, 2);
    const int room = (8192 - 4 - 24) / 2;
    for (int i = 0; i < room; ++i)
        ASSERT_TRUE(netlist.ZwriteBinaryDataArray(0, 0x1111));
    EXPECT_FALSE(netlist.ZwriteBinaryDataArray(0, 0x2222));
    EXPECT_FALSE(netlist.ZwriteBinaryDataArray(0, 0x2222));
    EXPECT_EQ(netlist.ZgetNetlistPos(0), 8188);
    EXPECT_TRUE(netlist.ZhasCoreOverflow());
    // Core 1's header is untouched and the compile's size update reports the overflow.
    EXPECT_EQ(bytes(netlist.ZgetBuffer() + 8192, 24), std::vector<unsigned char>(24, 0));
    EXPECT_FALSE(netlist.ZupdateNetlistSize());
    EXPECT_TRUE(logged("ZDSPZorvanNetlist::ZupdateNetlistSize: netlist too large for core :0"));
    EXPECT_EQ(word(netlist.ZgetBuffer() + 8188), 8188);
}

TEST_F(NetlistImageTest, CacheUpdateBuildsMapsFromTheTables)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZinitializeNetlistHeader(5, 1);
    netlist.ZsetHeaderNumOfModule(0, 5);
    const juce::uint16 perms[] = {10, 11, 10, 12, 13, 14, 15, 16, 17};
    for (juce::uint16 i = 0; i < 9; ++i)
        ASSERT_TRUE(netlist.ZaddModuleTableEntry(perms[i], (juce::uint16)(100 + i)));
    netlist.ZUpdateCacheFromBuffer(netlist.ZgetFilledSize());

    juce::uint16 dynamicID = 0;
    ASSERT_TRUE(netlist.ZgetDynamicID(10, dynamicID));
    EXPECT_EQ(dynamicID, 100); // the first entry of a twice-used perm ID wins
    ASSERT_TRUE(netlist.ZgetDynamicID(16, dynamicID));
    EXPECT_EQ(dynamicID, 107); // entries 0..N+2 = 0..7
    EXPECT_FALSE(netlist.ZgetDynamicID(17, dynamicID));
    EXPECT_FALSE(netlist.ZgetDynamicID(-1, dynamicID));
    EXPECT_EQ(netlist.ZgetModuleCount(0), 5);
}

TEST_F(NetlistImageTest, ModuleTableAndNameTableStayInsideTheirTables)
{
    ZDSPTolmarNetlist tolmar;
    tolmar.ZinitializeNetlistHeader(5, 3);
    int rows = 0;
    while (tolmar.ZaddModuleTableEntry(1, 2))
        ++rows;
    EXPECT_EQ(rows, 2048); // 3 x 1024 module slots, but the tables hold 2048 rows
    EXPECT_EQ(word(tolmar.ZgetBuffer() + 24576 + 0x2000), 0xFFFF); // action triggers untouched

    // Module counts at their cap read no entry past either table.
    for (juce::uint32 core = 0; core < 3; ++core)
        tolmar.ZsetHeaderNumOfModule(core, 0xFFFF);
    tolmar.ZUpdateCacheFromBuffer(tolmar.ZgetFilledSize());
    EXPECT_EQ(tolmar.ZgetModuleCount(2), 1024);

    ZDSPVarnelloNetlist varnello;
    varnello.ZinitializeNetlistHeader(5, 1);
    int names = 0;
    while (varnello.ZaddModuleName("ABCDEFGHIJ"))
        ++names;
    EXPECT_EQ(names, 512);
    const unsigned char* nameTable = varnello.ZgetBuffer() + 4096 + 0xD000;
    EXPECT_EQ(bytes(nameTable + 8 * 511, 8), bytes("ABCDEFGH", 8));
    EXPECT_EQ(varnello.ZgetBuffer()[4096 + 0xE000], 0xFF); // network config untouched
}

TEST_F(NetlistImageTest, VarnelloParameterLookup)
{
    ZDSPVarnelloNetlist netlist;
    netlist.ZinitializeNetlistHeader(99, 1);
    netlist.ZsetHeaderNumOfModule(0, 1);
    ASSERT_TRUE(netlist.ZaddModuleTableEntry(0x0102, 7));
    ASSERT_TRUE(netlist.ZaddModuleName("Gain"));
    ASSERT_TRUE(netlist.ZaddParameterEntry(0x0102, 3, 1, 2, 5, -7));
    for (int i = 1; i < 4094; ++i)
        ASSERT_TRUE(netlist.ZaddParameterEntry(0x0102, 4, 0x0109, 0, 6, i));
    EXPECT_FALSE(netlist.ZaddParameterEntry(1, 1, 1, 1, 1, 1));
    netlist.ZUpdateCacheFromBuffer(netlist.ZgetFilledSize());

    const unsigned char* tables = netlist.ZgetBuffer() + 4096;
    const unsigned char firstValue[4] = {0xFF, 0xFF, 0xFF, 0xF9};
    EXPECT_EQ(bytes(tables + 0x9000, 4), bytes(firstValue, 4));

    RecordedParameterID id;
    ASSERT_TRUE(netlist.ZobtainParamIDFromIndex(0, id));
    EXPECT_EQ(id.device, 99u);
    EXPECT_EQ(id.perm, 0x0102);
    EXPECT_EQ(id.type, 3);
    EXPECT_EQ(id.channel, 1);
    EXPECT_EQ(id.aux, 2);
    EXPECT_EQ(id.param, 5);
    EXPECT_EQ(id.name, "Gain");
    EXPECT_EQ(id.keys, 1);

    RecordedParameterID last;
    ASSERT_TRUE(netlist.ZobtainParamIDFromIndex(4093, last));
    EXPECT_EQ(last.channel, 0x09); // low byte of the channel entry
    RecordedParameterID none;
    EXPECT_FALSE(netlist.ZobtainParamIDFromIndex(4094, none));
    EXPECT_TRUE(
        logged("ZDSPVarnelloNetlist->ZobtainParamIDFromIndex: Index out of range. Max number of module:1 index:4094"));

    ZDSPZorvanParameterID maker;
    ASSERT_TRUE(netlist.ZobtainParamIDFromIndex(0, maker));
    EXPECT_EQ(maker.ZgetModulePermID(), 0x0102);
    EXPECT_EQ(maker.ZgetDSPParamID(), 5);
    EXPECT_EQ(maker.ZgetModuleDefinitionName(), "Gain");

    ZDSPVarnelloNetlist empty;
    empty.ZinitializeNetlistHeader(99, 1);
    EXPECT_FALSE(empty.ZobtainParamIDFromIndex(0, none)); // 0xFFFF entry
}

TEST_F(NetlistImageTest, TolmarParameterTargetsGoldenBytes)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZinitializeNetlistHeader(5, 1);
    ASSERT_TRUE(netlist.ZwriteParameterTarget("/CTL1", "5"));
    ASSERT_TRUE(netlist.ZwriteParameterTarget("/D_B2", "abc"));
    const char expected[] = "/CTL1:5\0;/D_B2:abc\0\r";
    const unsigned char* area = netlist.ZgetBuffer() + 8192 + 0x6000;
    EXPECT_EQ(bytes(area, sizeof(expected) - 1), bytes(expected, sizeof(expected) - 1));
    EXPECT_EQ(netlist.ZgetFilledSize(), 8192u + 24576u + 20u);
    EXPECT_FALSE(logged("Detected writing non CTL"));

    ASSERT_TRUE(
        netlist.ZwriteParameterTarget(juce::String::fromUTF8("/DSP/\xc3\xa9"), juce::String::fromUTF8("\xe2\x82\xac")));
    EXPECT_TRUE(logged("ZUtility::ZaddNextStringSegmentToBuffer: Detected writing non CTL and D_B target as string."));
    const char utf8[] = ";/DSP/\xc3\xa9:\xe2\x82\xac\0\r";
    EXPECT_EQ(bytes(area + 19, sizeof(utf8) - 1), bytes(utf8, sizeof(utf8) - 1));

    // Numeric segments share the area and its position.
    ASSERT_TRUE(netlist.ZwriteNumericParameterTarget("/DSP/x", "12"));
    const char numeric[] = ";/DSP/x:12\r";
    const juce::uint32 at = netlist.ZgetParameterAreaPosition() - (juce::uint32)(sizeof(numeric) - 1);
    EXPECT_EQ(bytes(area + at, sizeof(numeric) - 1), bytes(numeric, sizeof(numeric) - 1));
}

TEST_F(NetlistImageTest, TolmarParameterAreaExactFit)
{
    ZDSPTolmarNetlist netlist;
    EXPECT_FALSE(netlist.ZwriteParameterTarget("/CTL", "1")); // no buffer
    netlist.ZinitializeNetlistHeader(5, 1);
    const juce::String value = juce::String::repeatedString("v", 1048576 - 3 - 4 - 10);
    ASSERT_TRUE(netlist.ZwriteParameterTarget("/CTL", value + "0123456789"));
    EXPECT_EQ(netlist.ZgetParameterAreaPosition(), 1048576u);
    EXPECT_EQ(netlist.ZgetFilledSize(), netlist.ZgetTotalSize());

    ZDSPTolmarNetlist oneOver;
    oneOver.ZinitializeNetlistHeader(5, 1);
    EXPECT_FALSE(oneOver.ZwriteParameterTarget("/CTL", value + "0123456789A"));
    EXPECT_EQ(oneOver.ZgetParameterAreaPosition(), 0u);
    EXPECT_EQ(oneOver.ZgetFilledSize(), 8192u + 24576u);
}

TEST_F(NetlistImageTest, NetworkTablesOptionsAndCards)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZsetNetworkLogicConfig(1, 0x0102030405060708ull, -2);
    const unsigned char entry[12] = {1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 0xFF, 0xFF, 0xFE};
    EXPECT_EQ(bytes(netlist.ZgetNetworkLogicConfig() + 12, 12), bytes(entry, 12));
    netlist.ZsetNetworkLogicConfig(64, 1, 1);
    EXPECT_TRUE(logged("ZDSPTolmarNetlist->ZsetNetworkLogicConfig: Invalid Index : 64"));
    netlist.ZsetNetworkControlConfig(63, 9, 3);
    EXPECT_EQ(netlist.ZgetNetworkControlConfig()[63 * 12 + 7], 9);
    EXPECT_EQ(netlist.ZgetNetworkLogicConfigSize(), 768u);

    netlist.ZsetOptionBytes(1, 0, 1);
    EXPECT_EQ(netlist.ZgetOptionByte(ZDSPTolmarNetlist::C_controllerOptionIndex), 1);
    for (int i = 0; i < 24; ++i)
        ASSERT_TRUE(netlist.ZaddCardConfig(i == 1 ? 9999999u : 0x01020304u));
    EXPECT_FALSE(netlist.ZaddCardConfig(1));
    EXPECT_EQ(netlist.ZgetCardConfigCount(), 24u);
    const unsigned char cards[8] = {1, 2, 3, 4, 0x00, 0x98, 0x96, 0x7F};
    EXPECT_EQ(bytes(netlist.ZgetCardConfigData(), 8), bytes(cards, 8));
    netlist.ZinitializeNetlistHeader(5, 1);
    EXPECT_EQ(netlist.ZgetCardConfigCount(), 0u);

    EXPECT_NE(netlist.ZcreateGenericProtocolBuffer(10), nullptr);
    EXPECT_EQ(netlist.ZgetGenericProtocolBufferSize(), 10u);
    netlist.ZsetLuaDriverList("12 345");
    EXPECT_EQ(netlist.ZgetLuaDriverList(), "12 345");
}

TEST_F(NetlistImageTest, RaruzoviruParameterTextAndHash)
{
    ZDSPRaruzoviruNetlist netlist;
    EXPECT_EQ(netlist.ZgenerateHash(), "d41d8cd98f00b204e9800998ecf8427e");
    netlist.ZwriteParameterTarget("/awdsp/G/gain/0", "/DSP/G/Ch1/gain", "dspctrl 1", 2, "0", "-10", "10");
    netlist.ZwriteParameterTarget("r", "a", "d", 1, "1", "2", "3");
    netlist.ZwriteParameterTarget("r", "a", "d", 7, "1", "2", "3");
    const juce::String expected =
        "  {\n    \"resource\":\"/awdsp/G/gain/0\",\n    \"alias\":\"/DSP/G/Ch1/gain\",\n"
        "    \"dsp string\":\"dspctrl 1\",\n    \"target\":\"awdsp\",\n    \"default\":\"0\",\n"
        "    \"min\":\"-10\",\n    \"max\":\"10\"\n  },\n"
        "  {\n    \"resource\":\"r\",\n    \"alias\":\"a\",\n    \"dsp string\":\"d\",\n    \"target\":\"vaze2\",\n"
        "    \"default\":\"1\",\n    \"min\":\"2\",\n    \"max\":\"3\"\n  },\n"
        "  {\n    \"resource\":\"r\",\n    \"alias\":\"a\",\n    \"dsp string\":\"d\",\n    \"target\":\"vaze1\",\n"
        "    \"default\":\"1\",\n    \"min\":\"2\",\n    \"max\":\"3\"\n  }";
    EXPECT_EQ(netlist.ZgetParameterDescription(), expected);
    EXPECT_EQ(netlist.ZgenerateHash(), md5(expected.toRawUTF8(), expected.getNumBytesAsUTF8()));

    netlist.ZdumpParamSection();
    const auto dump = readFile("DSP_RaruzoviruParam.txt");
    EXPECT_TRUE(dump.toString().endsWith("  }]"));
    EXPECT_TRUE(dump.toString().startsWith("  {\r\n    \"resource\""));
}

TEST_F(NetlistImageTest, RaruzoviruParameterTextEscapesJSON)
{
    ZDSPRaruzoviruNetlist netlist;
    netlist.ZwriteParameterTarget("/awdsp/\"G\"/0", "/DSP/a\\b", "d", 2, "0", "-1", "1");
    const auto text = netlist.ZgetParameterDescription();
    EXPECT_TRUE(text.contains("\"resource\":\"/awdsp/\\\"G\\\"/0\""));
    EXPECT_TRUE(text.contains("\"alias\":\"/DSP/a\\\\b\""));
    juce::var parsed;
    EXPECT_TRUE(juce::JSON::parse("[" + text + "]", parsed).wasOk());
    EXPECT_EQ(parsed[0]["resource"].toString(), "/awdsp/\"G\"/0");
}

TEST_F(NetlistImageTest, HashCoversOnlyTheCoreSections)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZinitializeNetlistHeader(5, 1);
    const juce::String before = netlist.ZgenerateHash();
    EXPECT_EQ(before, md5(netlist.ZgetBuffer(), 8192));
    netlist.ZwriteParameterTarget("/CTL", "1");
    EXPECT_EQ(netlist.ZgenerateHash(), before);
    netlist.ZwriteBinaryDataArray(0, 1);
    EXPECT_NE(netlist.ZgenerateHash(), before);
    EXPECT_EQ(netlist.ZgetHash().length(), 32);
}

// The parameter area grows as pairs are appended: what is filled, cached and hashed is the same
// whatever the growth, and the rest of the layout still reads as 0xFF.
TEST_F(NetlistImageTest, ParameterAreaGrowingPastManyStepsKeepsEveryByte)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZinitializeNetlistHeader(44, 3);
    netlist.ZwriteBinaryDataArray(2, 0x1234);
    std::string expected;
    for (int i = 0; i < 6000; ++i)
    {
        const juce::String target = "/CTL/target" + juce::String(i), value = juce::String(i * 7);
        if (!expected.empty())
            expected.back() = ';';
        if (i % 2 == 0)
        {
            ASSERT_TRUE(netlist.ZwriteParameterTarget(target, value));
            expected += (target + ":" + value).toStdString() + std::string(1, '\0') + "\r";
        }
        else
        {
            ASSERT_TRUE(netlist.ZwriteNumericParameterTarget("/DSP/n" + juce::String(i), value));
            expected += ("/DSP/n" + juce::String(i) + ":" + value).toStdString() + "\r";
        }
    }
    const juce::uint32 start = 3 * 8192 + 0x6000;
    ASSERT_EQ(netlist.ZgetFilledSize(), start + (juce::uint32) expected.size());
    ASSERT_TRUE(netlist.ZwriteToCacheFile());
    const juce::MemoryBlock cached = readFile("44_Netlist.dat");
    const auto file = bytes(cached.getData(), cached.getSize());
    ASSERT_EQ(file.size(), netlist.ZgetFilledSize());
    EXPECT_EQ(std::vector<unsigned char>(file.begin() + start, file.end()), bytes(expected.data(), expected.size()));
    EXPECT_EQ(word(file.data() + 2 * 8192 + 24), 0x1234);

    const unsigned char* whole = netlist.ZgetBuffer();
    EXPECT_EQ(bytes(whole, netlist.ZgetFilledSize()), file);
    const juce::uint32 rest = netlist.ZgetTotalSize() - netlist.ZgetFilledSize();
    EXPECT_EQ(bytes(whole + netlist.ZgetFilledSize(), rest), std::vector<unsigned char>(rest, 0xFF));
}

TEST_F(NetlistImageTest, CacheFileRoundTripAndRefusals)
{
    ZDSPTolmarNetlist netlist;
    EXPECT_FALSE(netlist.ZwriteToCacheFile());
    EXPECT_TRUE(logged("ZDSPZorvanNetlist->ZwriteToCacheFile: Cannot read, device ID 0"));
    EXPECT_FALSE(netlist.ZloadFromCacheFile());
    EXPECT_TRUE(logged("ZDSPZorvanNetlist->ZloadFromCacheFile: Cannot load, device ID 0"));

    netlist.ZinitializeNetlistHeader(42, 2);
    netlist.ZsetHeaderNumOfModule(0, 2);
    netlist.ZaddModuleTableEntry(3, 4);
    netlist.ZwriteBinaryDataArray(1, 0xBEEF);
    netlist.ZwriteParameterTarget("/CTL/a", "b");
    netlist.ZupdateNetlistSize();
    ASSERT_TRUE(netlist.ZwriteToCacheFile());
    EXPECT_EQ(dataFile("42_Netlist.dat").getSize(), (juce::int64) netlist.ZgetFilledSize());

    ZDSPTolmarNetlist loaded;
    loaded.ZsetDeviceID(42);
    loaded.ZinitializeNetlistHeader(42, 2);
    ASSERT_TRUE(loaded.ZloadFromCacheFile());
    EXPECT_EQ(loaded.ZgetFilledSize(), netlist.ZgetFilledSize());
    EXPECT_EQ(bytes(loaded.ZgetBuffer(), loaded.ZgetFilledSize()),
              bytes(netlist.ZgetBuffer(), netlist.ZgetFilledSize()));
    EXPECT_EQ(loaded.ZgenerateHash(), netlist.ZgenerateHash());
    juce::uint16 dynamicID = 0;
    EXPECT_TRUE(loaded.ZgetDynamicID(3, dynamicID));

    // A shorter image replaces the file whole.
    ZDSPVarnelloNetlist other;
    other.ZinitializeNetlistHeader(42, 1);
    ASSERT_TRUE(other.ZwriteToCacheFile());
    EXPECT_EQ(dataFile("42_Netlist.dat").getSize(), 65536);

    // Outside [core area, capacity]: refused.
    ZDSPTolmarNetlist small;
    small.ZinitializeNetlistHeader(43, 1);
    ASSERT_TRUE(dataFile("43_Netlist.dat").replaceWithData(netlist.ZgetBuffer(), 8191));
    EXPECT_FALSE(small.ZloadFromCacheFile());
    EXPECT_TRUE(logged("File data less than netlist size or larger than buffer. Invalid netlist file43_Netlist.dat"));
    ASSERT_TRUE(dataFile("43_Netlist.dat").replaceWithData(netlist.ZgetBuffer(), 8192));
    EXPECT_TRUE(small.ZloadFromCacheFile());
    juce::MemoryBlock tooLarge(small.ZgetTotalSize() + 1, true);
    ASSERT_TRUE(dataFile("43_Netlist.dat").replaceWithData(tooLarge.getData(), tooLarge.getSize()));
    EXPECT_FALSE(small.ZloadFromCacheFile());

    ZDSPTolmarNetlist missing;
    missing.ZsetDeviceID(44);
    EXPECT_FALSE(missing.ZloadFromCacheFile());
    EXPECT_TRUE(logged("ZDSPZorvanNetlist->ZloadFromCacheFile: File Not Found44_Netlist.dat"));
}

TEST_F(NetlistImageTest, CacheWriteOntoAFolderFailsAndKeepsIt)
{
    ZDSPVarnelloNetlist netlist;
    netlist.ZinitializeNetlistHeader(45, 1);
    ASSERT_TRUE(dataFile("45_Netlist.dat").createDirectory());
    EXPECT_FALSE(netlist.ZwriteToCacheFile());
    EXPECT_TRUE(logged("ZDSPZorvanNetlist->ZwriteToCacheFile: error removing old netlist File:45_Netlist.dat"));
    EXPECT_TRUE(dataFile("45_Netlist.dat").isDirectory());
    EXPECT_FALSE(netlist.ZloadFromCacheFile());
}

TEST_F(NetlistImageTest, LoadFromMemoryBuffer)
{
    ZDSPVarnelloNetlist netlist;
    juce::MemoryBlock data(4096, true);
    EXPECT_FALSE(netlist.ZloadFromMemoryBuffer(data.getData(), 4096));
    EXPECT_TRUE(logged("ZDSPZorvanNetlist->ZloadFromMemoryBuffer: Cannot load, device ID 0"));
    netlist.ZsetDeviceID(3);
    EXPECT_FALSE(netlist.ZloadFromMemoryBuffer(data.getData(), 4095));
    EXPECT_TRUE(logged("ZDSPZorvanNetlist->ZloadFromMemoryBuffer: data less than netlist size or larger than buffer."));
    static_cast<unsigned char*>(data.getData())[1] = 7;
    EXPECT_TRUE(netlist.ZloadFromMemoryBuffer(data.getData(), 4096));
    EXPECT_EQ(netlist.ZgetModuleCount(0), 7);
    EXPECT_EQ(netlist.ZgetFilledSize(), 4096u);
}

TEST_F(NetlistImageTest, VarnelloDumpFormat)
{
    ZDSPVarnelloNetlist netlist;
    netlist.ZinitializeNetlistHeader(3, 1);
    netlist.ZaddParameterEntry(0x0A0B, 1, 2, 3, 4, 5);
    netlist.ZaddModuleName("Mix");
    netlist.ZdumpParamSection();
    const juce::String text = readFile("DSP_paramDebug.txt").toString();
    EXPECT_TRUE(text.startsWith("******** Module Number Section *********** \r\n"
                                "000000: 0a 0b ff ff  ff ff ff ff    ff ff ff ff  ff ff ff ff \r\n"
                                "000016: ff ff"));
    EXPECT_TRUE(text.contains("\r\n\r\n******** Default Value Section *********** \r\n"
                              "000000: 00 00 00 05  ff ff ff ff    ff ff ff ff  ff ff ff ff     "
                              "(         5,         -1,         -1,         -1)\r\n"));
    EXPECT_TRUE(text.contains("000000: 4d 69 78 00  00 00 00 00    ff ff ff ff  ff ff ff ff     (Mix"));
    EXPECT_FALSE(text.contains("\n\n"));

    // A second dump (of another family) replaces the first.
    ZDSPTolmarNetlist tolmar;
    tolmar.ZinitializeNetlistHeader(3, 1);
    tolmar.ZwriteParameterTarget("/CTL/x", "1");
    tolmar.ZwriteNumericParameterTarget("/DSP/y", "");
    tolmar.ZdumpParamSection();
    const juce::String second = readFile("DSP_paramDebug.txt").toString();
    EXPECT_FALSE(second.contains("Module Number Section"));
    EXPECT_TRUE(
        second.contains("     * Channel : 63\r\n        ff ff ff ff  ff ff ff ff    ff ff ff ff  ff ff ff ff\r\n"));
    EXPECT_TRUE(second.endsWith("******** Parameter section *********** \r\n/CTL/x : 1\r\n/DSP/y : Null Data\r\n"));
}

TEST_F(NetlistImageTest, DumpOfAReadBackImageStaysInsideTheArea)
{
    ZDSPTolmarNetlist netlist;
    netlist.ZinitializeNetlistHeader(3, 1);
    // A read-back whose size claims more than the buffer: clamped, and the dump walks only the area.
    netlist.ZUpdateCacheFromBuffer(netlist.ZgetTotalSize() + 100000);
    EXPECT_EQ(netlist.ZgetFilledSize(), netlist.ZgetTotalSize());
    std::memset(netlist.ZgetBuffer() + 8192 + 0x6000, '/', 0x100000);
    netlist.ZdumpParamSection();
    netlist.ZUpdateCacheFromBuffer(10); // smaller than the core area
    netlist.ZdumpParamSection();
    EXPECT_TRUE(readFile("DSP_paramDebug.txt").toString().endsWith("******** Parameter section *********** \r\n"));
}
