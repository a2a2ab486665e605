/*
 * Checks how Zread turns an XML version list into fields, joins its notes and drops download
 * addresses that are not HTTPS.
 */
#include "core/ZSoftwareVersionList.h"

#include <gtest/gtest.h>

TEST(ZSoftwareVersionList, ReadsTheVersionsAndJoinsTheNotes)
{
    // NOTE and note both count, so the element name is matched without regard to case, while OTHER
    // is passed over although it has a TEXT too. The notes are joined in order with nothing
    // between them: "One." and "Two." give "One.Two.".
    const auto list = ZSoftwareVersionList::Zread(
        "<TOLMAR_CONSOLE_VERSION CONSOLE_SOFTWARE_VERSION=\"4.11.0\" FIRMWARE_FILE_VERSION=\"7\" "
        "DESIGN_TEMPLATE_VERSION=\"3\" LUA_DRIVER_LIST_VERSION=\"5\" HELP_FILE_VERSION=\"9\" "
        "MAC_SOFTWARE_URL=\"https://example.invalid/pkg\"><NOTE TEXT=\"One.\"/><note TEXT=\"Two.\"/>"
        "<OTHER TEXT=\"no\"/></TOLMAR_CONSOLE_VERSION>");
    ASSERT_TRUE(list.valid);
    const juce::String read = list.version + "|" + list.firmwareVersion + "|" + list.templateVersion + "|" +
                              list.driverVersion + "|" + list.helpVersion + "|" + list.downloadURL + "|" + list.note;
    EXPECT_EQ(read, "4.11.0|7|3|5|9|https://example.invalid/pkg|One.Two.");
    EXPECT_FALSE(ZSoftwareVersionList::Zread("not a list <").valid);
}

// The download address is offered to the user to open: only an HTTPS one is kept.
TEST(ZSoftwareVersionList, KeepsOnlyAnHTTPSDownloadAddress)
{
    const struct
    {
        const char* given;
        const char* kept;
    } cases[] = {
        {"https://example.invalid/pkg", "https://example.invalid/pkg"},
        {"HTTPS://example.invalid/pkg", "HTTPS://example.invalid/pkg"},
        {"http://example.invalid/pkg", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        const auto list = ZSoftwareVersionList::Zread(juce::String("<TOLMAR_CONSOLE_VERSION MAC_SOFTWARE_URL=\"") +
                                                      c.given + "\"/>");
        EXPECT_EQ(list.downloadURL, c.kept) << c.given;
    }
}
