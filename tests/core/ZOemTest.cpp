/*
 * Pins the per-OEM tables of ZOem to fixed texts, so that a changed or shifted entry shows up as a
 * failure. The tables are parallel: one OEM index picks the name, title, image, captions, help
 * files and version addresses that belong together. Each test reads these constants only, so the
 * tests can run in any order.
 */
#include <gtest/gtest.h>

#include "core/ZOem.h"

TEST(ZOemTest, NamesAndApplicationNames)
{
    // The position in this list is the OEM index used throughout the file; its nine entries cover
    // indices 0 to 8, so C_oemCount must not exceed nine.
    const char* const names[] = {"Zorvan",  "Kavex", "Tresmo", "Pellam", "Kostrel",
                                 "Brinvox", "Varlo", "ZChina", "Quarmi"};
    for (int i = 0; i < ZOem::C_oemCount; ++i)
        EXPECT_EQ(ZOem::C_oemName[i], names[i]);
    // The title can't be built from the short name: index 1 is "Kavex" above but "Tallowmere
    // Zadudedi II" here.
    EXPECT_EQ(ZOem::C_oemLiteral[0], "Zorvan Zadudedi");
    EXPECT_EQ(ZOem::C_oemLiteral[1], "Tallowmere Zadudedi II");
    EXPECT_EQ(ZOem::C_oemLiteral[7], "Zorvan Zadudedi (China)");
    EXPECT_EQ(ZOem::C_oemImageName[0], "LogoWhiteOnBlack_png");
    EXPECT_EQ(ZOem::C_oemImageName[8], "QuarmiWhiteOnBlack_png");
    EXPECT_TRUE(ZOem::C_oemImageName[4].isEmpty());
}

TEST(ZOemTest, MenuCaptions)
{
    EXPECT_EQ(ZOem::C_oemLabel[0][0], "Varnello / Ilo / Tev");
    EXPECT_EQ(ZOem::C_oemLabel[1][0], "TZ Device USB Firmware Recovery");
    EXPECT_EQ(ZOem::C_oemLabel[3][0], "Device USB Firmware Recovery");
    for (int i = 0; i < ZOem::C_oemCount; ++i)
        EXPECT_EQ(ZOem::C_oemLabel[i][1], "Tolmar System (BIOS) Update");
}

TEST(ZOemTest, HelpFilesAreTheSameForEveryLanguage)
{
    for (int language = 0; language < ZOem::C_oemLanguageCount; ++language)
    {
        EXPECT_EQ(ZOem::C_oemHelpFileLocalName[0][language], "TolmarHelp/TolmarHelp.pdf");
        EXPECT_EQ(ZOem::C_oemVarnelloHelpFileLocalName[0][language], "TolmarHelp/VarnelloHelp.pdf");
        EXPECT_EQ(ZOem::C_oemHelpFileLocalName[1][language], "tallowmere-zadudedi-user-guide.pdf");
        EXPECT_EQ(ZOem::C_oemHelpFileLocalName[5][language], "TolmarHelp.pdf");
        // Only the scheme and the end of the address are checked, so the host can change without
        // touching this test.
        EXPECT_TRUE(ZOem::C_oemHelpURLZIPName[0][language].startsWith("http://"));
        EXPECT_TRUE(ZOem::C_oemHelpURLZIPName[0][language].endsWith("/zadudedi/ZorvanZadudediHelp/TolmarHelp.zip"));
        EXPECT_TRUE(ZOem::C_oemHelpURLZIPName[1][language].endsWith("/f/5009/tallowmere-zadudedi-user-guide.zip"));
    }
}

TEST(ZOemTest, VersionListUrls)
{
    const juce::URL* columns[] = {ZOem::C_oemConsoleVersionCheckURL, ZOem::C_oemConsoleFirmwareDetailURL,
                                  ZOem::C_oemConsoleTemplateDetailURL, ZOem::C_oemConsoleLuaDriverDetailURL};
    for (const auto* column : columns)
    {
        // 0, 7 and 8 have addresses in all four columns and 1 to 6 have none, so an empty URL is a
        // normal value here.
        for (int oem : {0, 7, 8})
            EXPECT_EQ(column[oem].getScheme(), "https") << oem;
        for (int oem = 1; oem <= 6; ++oem)
            EXPECT_TRUE(column[oem].isEmpty()) << oem;
    }
    // Passing false leaves the query parameters out, so the text ends with the file name.
    EXPECT_TRUE(ZOem::C_oemConsoleVersionCheckURL[7].toString(false).endsWith(
        "/zadudedi/Software/ZorvanZadudediChinaVersion.xml"));
    EXPECT_TRUE(
        ZOem::C_oemConsoleFirmwareDetailURL[0].toString(false).endsWith("/zadudedi/Software/FirmwareVersion.xml"));
    EXPECT_TRUE(
        ZOem::C_oemConsoleLuaDriverDetailURL[8].toString(false).endsWith("/zadudedi/Software/LuaOfficalDriver.xml"));
}
