#include "ZImageTestSupport.h"

#include "ids/ZDSPZorvan3rdPartyControlConfig.h"
#include "ids/ZDSPZorvanSchematic.h"
#include "ids/tolmar/ZDSPTolmar3rdPartyControlConfig.h"
#include "ids/varnello/ZDSPVarnello3rdPartyControlConfig.h"
#include "ids/varnello/ZVarnelloMiniPanelConfig.h"
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "ids/ZPanelImageConfig.h"
#include "ids/varnello/ZVarnelloWebFileListConfig.h"

#include <cstring>

using zimagetest::ImageTest;

class ConfigImageTest : public ImageTest
{
};

TEST_F(ConfigImageTest, ThirdPartyConfigurationLayouts)
{
    ZDSPVarnello3rdPartyControlConfig varnello;
    EXPECT_EQ(varnello.ZgetNumOfConfig(), 0);
    EXPECT_EQ(varnello.ZgetBufferSize(), 8192u);
    EXPECT_EQ(varnello.ZgetMaxNumOfConfig(), 100);
    EXPECT_EQ(bytes(varnello.ZgetBuffer() + 1, 8191), std::vector<unsigned char>(8191, 0xFF));

    ZDSPTolmar3rdPartyControlConfig tolmar;
    EXPECT_EQ(tolmar.ZgetNumOfConfig(), 0);
    EXPECT_EQ(tolmar.ZgetBuffer()[1], 0);
    EXPECT_EQ(bytes(tolmar.ZgetBuffer() + 2, 131070), std::vector<unsigned char>(131070, 0xFF));
    tolmar.ZgetBuffer()[0] = 0x01;
    tolmar.ZgetBuffer()[1] = 0x02;
    EXPECT_EQ(tolmar.ZgetNumOfConfig(), 258);

    tolmar.ZsetDeviceID(5);
    tolmar.ZinitializeBuffer();
    EXPECT_EQ(tolmar.ZgetDeviceID(), 0u);
    EXPECT_EQ(tolmar.ZgetNumOfConfig(), 0);
    EXPECT_EQ(tolmar.ZgetBuffer()[2], 0xFF);
}

TEST_F(ConfigImageTest, ThirdPartyRecordsStopAtTheMaximum)
{
    ZDSPVarnello3rdPartyControlConfig config;
    unsigned char record[64];
    std::memset(record, 0x11, sizeof(record));
    EXPECT_FALSE(config.ZaddConfigRecord(record, 65));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(config.ZaddConfigRecord(record, 64));
    EXPECT_FALSE(config.ZaddConfigRecord(record, 64));
    EXPECT_EQ(config.ZgetNumOfConfig(), 100);
    EXPECT_EQ(config.ZgetBuffer()[1 + 99 * 64 + 63], 0x11);
    EXPECT_EQ(config.ZgetBuffer()[1 + 100 * 64], 0xFF);

    ZDSPTolmar3rdPartyControlConfig tolmar;
    ASSERT_TRUE(tolmar.ZaddConfigRecord(record, 3));
    const unsigned char start[6] = {0, 1, 0x11, 0x11, 0x11, 0xFF};
    EXPECT_EQ(bytes(tolmar.ZgetBuffer(), 6), bytes(start, 6));
    // A buffer read back with a count beyond the maximum takes no further records.
    tolmar.ZgetBuffer()[0] = 0xFF;
    EXPECT_FALSE(tolmar.ZaddConfigRecord(record, 3));
}

TEST_F(ConfigImageTest, ThirdPartyHashAndCacheFile)
{
    ZDSPTolmar3rdPartyControlConfig config;
    EXPECT_EQ(config.ZgenerateHash(config.ZgetBuffer(), (int) config.ZgetBufferSize()),
              md5(config.ZgetBuffer(), config.ZgetBufferSize()));
    EXPECT_EQ(config.ZgenerateHash(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");
    // The form without arguments hashes the whole buffer, records included.
    ASSERT_TRUE(config.ZaddConfigRecord("/CTL/A/1", 8));
    EXPECT_EQ(config.ZgenerateHash(), md5(config.ZgetBuffer(), config.ZgetBufferSize()));
    ZDSPVarnello3rdPartyControlConfig small;
    EXPECT_EQ(small.ZgenerateHash(), md5(small.ZgetBuffer(), 8192));
    config.ZinitializeBuffer();
    EXPECT_FALSE(config.ZwriteToCacheFile());
    EXPECT_TRUE(logged("ZDSPZorvan3rdPartyControlConfig->ZwriteToCacheFile: Cannot read, device ID 0"));
    EXPECT_FALSE(dataFile("0_3rdParty.dat").exists());
    config.ZsetDeviceID(61);
    ASSERT_TRUE(config.ZwriteToCacheFile());
    EXPECT_EQ(readFile("61_3rdParty.dat"), juce::MemoryBlock(config.ZgetBuffer(), config.ZgetBufferSize()));

    ASSERT_TRUE(dataFile("62_3rdParty.dat").createDirectory());
    config.ZsetDeviceID(62);
    EXPECT_FALSE(config.ZwriteToCacheFile());
    EXPECT_TRUE(logged(
        "ZDSPZorvan3rdPartyControlConfig->ZwriteToCacheFile: error removing old 3rd Party Config File:62_3rdParty.dat"));
}

TEST_F(ConfigImageTest, SchematicImage)
{
    ZDSPZorvanSchematic schematic;
    EXPECT_EQ(schematic.ZgetPowerOnPreset(), 1000);
    EXPECT_EQ(schematic.ZgetBuffer(), nullptr);
    schematic.ZsetDeviceID(71, "PRJ-7", 3);
    EXPECT_EQ(schematic.ZgetProjectID(), "PRJ-7");
    EXPECT_EQ(schematic.ZgetPowerOnPreset(), 3);
    juce::Array<juce::int64> groups{1, -2, 3};
    schematic.ZsetProjectGroupID(groups);
    schematic.ZsetProjectGroupID(schematic.ZgetProjectGroupID());
    EXPECT_EQ(schematic.ZgetProjectGroupID(), groups);

    const char text[] = "<SCHEMATIC/>";
    std::memcpy(schematic.ZcreateSchematicBuffer(sizeof(text) - 1), text, sizeof(text) - 1);
    EXPECT_EQ(schematic.ZgenerateHash(), md5(text, sizeof(text) - 1));
    ASSERT_TRUE(schematic.ZwriteToCacheFile());

    ZDSPZorvanSchematic loaded;
    EXPECT_FALSE(loaded.ZloadFromCacheFile());
    EXPECT_TRUE(logged("ZDSPZorvanSchematic->ZloadFromCacheFile: Cannot load, device ID 0"));
    loaded.ZsetDeviceID(71, {}, 1000);
    ASSERT_TRUE(loaded.ZloadFromCacheFile());
    EXPECT_EQ(loaded.ZgetHash(), ""); // the caller hashes
    EXPECT_EQ(loaded.ZgenerateHash(), schematic.ZgetHash());
    EXPECT_EQ(loaded.ZgetBufferSize(), sizeof(text) - 1);

    loaded.ZsetDeviceID(72, {}, 1000);
    EXPECT_FALSE(loaded.ZloadFromCacheFile());
    EXPECT_TRUE(logged("ZDSPZorvanSchematic->ZloadFromCacheFile: File Not Found72_Schematic.xml"));
    EXPECT_EQ(loaded.ZgetBufferSize(), sizeof(text) - 1);
}

TEST_F(ConfigImageTest, MiniPanelHashAndCacheCoverTheRoundedLength)
{
    struct Case
    {
        juce::uint32 length, covered;
    };
    for (const Case c :
         {Case{0, 0}, Case{1, 1024}, Case{1024, 1024}, Case{1025, 2048}, Case{15360, 15360}, Case{99999, 15360}})
    {
        ZVarnelloMiniPanelConfig config;
        config.ZsetDeviceID(81);
        config.ZsetDataLength(c.length);
        EXPECT_EQ(config.ZgenerateHash(), md5(config.ZgetData(), c.covered)) << c.length;
        ASSERT_TRUE(config.ZwriteToCacheFile());
        EXPECT_EQ(dataFile("81_MiniPanel.dat").getSize(), (juce::int64) c.covered) << c.length;
    }
    ZVarnelloMiniPanelConfig unassigned;
    EXPECT_FALSE(unassigned.ZwriteToCacheFile());
    EXPECT_TRUE(logged("ZVarnelloMiniPanelConfig->ZwriteToCacheFile: Cannot read, device ID 0"));
    EXPECT_EQ(unassigned.ZgetData()[15359], 0xFF);
}

TEST_F(ConfigImageTest, PanelConfiguration)
{
    ZVarnelloPanelConfig config;
    EXPECT_EQ(config.ZgetPanelConfigSize(), 0u);
    EXPECT_EQ(config.ZgenerateHash(), "d41d8cd98f00b204e9800998ecf8427e");
    std::memcpy(config.ZcreatePanelConfigBuffer(3), "abc", 3);
    const juce::String hash = config.ZgenerateHash();
    EXPECT_EQ(hash, md5("abc", 3));
    std::memset(config.ZcreatePanelGenericProtocolBuffer(5), 1, 5);
    EXPECT_EQ(config.ZgenerateHash(), hash);

    EXPECT_FALSE(config.ZwriteToCacheFile());
    EXPECT_TRUE(logged("ZVarnelloPanelConfig->ZwriteToCacheFile: Cannot read, device ID 0"));
    config.ZsetDeviceID(91);
    ASSERT_TRUE(config.ZwriteToCacheFile());
    EXPECT_EQ(readFile("91_Panel.xml").toString(), "abc");
}

TEST_F(ConfigImageTest, PanelImageAndWebFileLists)
{
    juce::MemoryBlock first(10), second(20);
    {
        ZPanelImageConfig::Ptr images = new ZPanelImageConfig();
        EXPECT_EQ(images->ZsetNextImage(&first), "PanelImage_1.img");
        EXPECT_EQ(images->ZsetNextImage(nullptr), "PanelImage_2.img");
        EXPECT_EQ(images->ZsetNextImage(&second), "PanelImage_3.img");
        ASSERT_NE(images->ZgetImage(2), nullptr);
        EXPECT_EQ(*images->ZgetImage(2), second);
        EXPECT_EQ(images->ZgetImage(1), nullptr);
        // The list keeps its own copy: the page's picture may change while it is uploaded.
        second.setSize(5);
        EXPECT_EQ(images->ZgetImage(2)->getSize(), 20u);
    }
    EXPECT_EQ(first.getSize(), 10u);

    ZVarnelloWebFileListConfig files;
    files.ZaddFileNameToList("/tmp/a.html", "a.html");
    files.ZclearArrays();
    files.ZaddResourceNameToList("style_css", "styles/style.css");
    EXPECT_TRUE(files.ZgetFileNames().isEmpty());
    EXPECT_TRUE(files.ZgetFileTargetNames().isEmpty());
    EXPECT_EQ(files.ZgetResourceNames(), juce::StringArray("style_css"));
    EXPECT_EQ(files.ZgetResourceTargetNames(), juce::StringArray("styles/style.css"));
}
