// The firmware cache manager in a real window against the download server played by the HTTPS
// test peer: single and all downloads, the release note, clearing, and closing.
#include "ZZipTestSupport.h"
#include "ZHTTPTestPeer.h"
#include "ZTestSupport.h"
#include "dialogs/ZDialogTestSupport.h"

#include "app/dialogs/ZUserInfoDisplayDialog.h"
#include "app/online/ZFirmwareCacheManager.h"
#include "core/ZDeviceFirmwareInfo.h"
#include "core/ZSystemSetting.h"
#include "gui/foundation/ZGUIConstant.h"
#include "network/transport/ZNetworkSeams.h"
#include "texts/ZLabelText.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock zipOf(const std::vector<std::pair<juce::String, juce::String>>& entries, int level = 9)
{
    return ztest::Zzip(entries, level);
}

juce::String label(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

class FirmwareCacheManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(downloads.file("Firmware").createDirectory());
        publish("a1.bin", juce::MemoryBlock("A1-IMAGE", 8));
        publish("a2.zip", zipOf({{"a2.zfw", "A2-IMAGE"}, {"readme.txt", "note"}}));
        // Stored, then one byte of the entry changed: the archive opens, its CRC-32 fails.
        auto damaged = zipOf({{"b1.bin", "B1-IMAGE-BYTES"}}, 0);
        auto* bytes = static_cast<char*>(damaged.getData());
        for (size_t i = 0; i + 8 < damaged.getSize(); ++i)
            if (std::memcmp(bytes + i, "B1-IMAGE", 8) == 0)
            {
                bytes[i] = 'X';
                break;
            }
        publish("b1.zip", damaged);
        publish("b2.bin", juce::MemoryBlock("B2-IMAGE-LONGER", 15));
        ASSERT_TRUE(downloads.file("Firmware/b2.bin.truncate").create().wasOk());
        peer = std::make_unique<ZHTTPTestPeer>(
            true, juce::File(), "127.0.0.1",
            juce::StringArray{"ZHTTP_TEST_DOWNLOADS=" + downloads.dir.getFullPathName()});
        ASSERT_TRUE(peer->ZisRunning());
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.certificateAuthorityFile = peer->ZcertificateFile().getFullPathName();
        environment.downloadServer = peer->Zurl("");
        ZNetworkEnvironment::ZsetTestEnvironment(environment);

        const juce::String site = "https://dl.example.com/zadudedi/Firmware/";
        const juce::String list =
            "<FIRMWARE_LIST FIRMWARE_FILE_VERSION=\"3\">"
            "<FIRMWARE NAME=\"Tolmar KV\" OEM=\"Zorvan\" BOOT_ID=\"5020\">"
            "<VERSION FW_VERSION=\"1.0\" FW_FILE=\"a1.bin\" FW_URL=\"" + site + "a1.bin\" FW_DESC_NAME=\"KV1\"/>"
            "<VERSION FW_VERSION=\"2.0\" FW_FILE=\"a2.zfw\" FW_URL=\"" + site + "a2.zip\" UNZIP=\"TRUE\"/>"
            "</FIRMWARE>"
            "<FIRMWARE NAME=\"Vessa\" OEM=\"Zorvan\" BOOT_ID=\"6120\">"
            "<VERSION FW_VERSION=\"1.1\" FW_FILE=\"b1.zip\" FW_URL=\"" + site + "b1.zip\"/>"
            "<VERSION FW_VERSION=\"1.2\" FW_FILE=\"b2.bin\" FW_URL=\"" + site + "b2.bin\"/>"
            "<VERSION FW_VERSION=\"1.3\" FW_FILE=\"b3.bin\" FW_URL=\"http://dl.example.com/zadudedi/Firmware/b3.bin\"/>"
            "</FIRMWARE>"
            "<VERSION_DESC DESC_NAME=\"KV1\"><DESC TEXT=\"Faster start.\"/><DESC TEXT=\"Fixes.\"/></VERSION_DESC>"
            "</FIRMWARE_LIST>";
        juce::String version;
        ZDeviceFirmwareInfo::C_downloaded.ZloadFromText(list, ZSystemSetting::C_Singleton.dataFolder, version);
        cache().deleteRecursively();
    }

    void TearDown() override
    {
        ZConsoleDeviceFirmwareManagerDialog::ZdeleteInstance();
        ZUserInfoDisplayDialog::C_Singleton.reset();
        ZNetworkEnvironment::ZsetTestEnvironment({}); // the test main's, for the tests after this one
        ZDeviceFirmwareInfo::C_downloaded.ZcleanupList();
        cache().deleteRecursively();
    }

    void publish(const juce::String& name, const juce::MemoryBlock& data)
    {
        ASSERT_TRUE(downloads.file("Firmware/" + name).replaceWithData(data.getData(), data.getSize()));
    }

    static juce::File cache()
    {
        return juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("FirmwareCache");
    }

    static juce::String cached() { return ztest::ZlistFolder(cache()); }

    int requests(const juce::String& name)
    {
        juce::StringArray lines;
        lines.addLines(downloads.file("requests.log").loadFileAsString());
        int n = 0;
        for (const auto& line : lines)
            n += line == "Firmware/" + name ? 1 : 0;
        return n;
    }

    static bool settled(ZConsoleDeviceFirmwareManagerScreen& screen)
    {
        for (const auto& entry : screen.entries)
            if (entry.downloading)
                return false;
        return true;
    }

    ztest::TempFolder downloads;
    std::unique_ptr<ZHTTPTestPeer> peer;
    ztest::ZUser user;
};
} // namespace

TEST_F(FirmwareCacheManager, GetsFilesChecksThemShowsNotesAndClearsTheCache)
{
    auto* dialog = ZConsoleDeviceFirmwareManagerDialog::ZgetInstance();
    auto& screen = *ZConsoleDeviceFirmwareManagerDialog::C_fwScreen;
    screen.ZactivateScreen();
    ASSERT_EQ(screen.entries.size(), 5);
    // Two devices: 45 + 25 for the first entry of each, 25 for each further one, from 40.
    EXPECT_EQ(screen.getHeight(), 40 + (45 + 25 + 25) + (45 + 25 + 25 + 25));
    EXPECT_EQ(screen.deviceLabels[0]->getText(), "Tolmar KV");
    EXPECT_EQ(screen.versionLabels[3]->getText(), label(381) + "1.2");
    zdialogs::ResultRecorder recorder;
    ZModalDialog::ZdisplayModalDialog(dialog, label(701), true, false, 0);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    const auto allOffer = [&]
    {
        for (auto* button : screen.fileButtons)
            if (button->getButtonText() != label(745))
                return false;
        return true;
    };
    EXPECT_TRUE(ztest::ZpumpUntil(allOffer, 30000));
    for (auto* button : screen.fileButtons)
        EXPECT_EQ(button->getButtonText(), label(745));

    // One file: "Loading ..." at once, then "Downloaded" in blue, the file in the cache.
    user.ZclickCentre(*screen.fileButtons[0]);
    EXPECT_EQ(screen.fileButtons[0]->getButtonText(), label(744));
    EXPECT_FALSE(screen.fileButtons[0]->isEnabled());
    user.ZclickCentre(*screen.fileButtons[0]);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.entries[0].downloaded; }, 20000));
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return screen.fileButtons[0]->getButtonText() == label(743); }, 30000));
    EXPECT_EQ(screen.fileButtons[0]->getButtonText(), label(743));
    EXPECT_EQ(cache().getChildFile("a1.bin").loadFileAsString(), "A1-IMAGE");
    EXPECT_EQ(requests("a1.bin"), 1);

    // All: the archive gives only its firmware file; a damaged archive, a body cut short and an
    // address that is not HTTPS leave their entries offering "Get File" again.
    user.ZclickCentre(screen.downloadAllButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return settled(screen); }, 30000));
    const juce::String texts[] = {label(743), label(743), label(745), label(745), label(745)};
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            for (int i = 0; i < 5; ++i)
                if (screen.fileButtons[i]->getButtonText() != texts[i])
                    return false;
            return cached() == "a1.bin a2.zfw";
        },
        30000));
    EXPECT_EQ(cached(), "a1.bin a2.zfw");
    EXPECT_EQ(cache().getChildFile("a2.zfw").loadFileAsString(), "A2-IMAGE");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(screen.fileButtons[i]->getButtonText(), texts[i]) << i;
    EXPECT_EQ(requests("a1.bin"), 1);
    EXPECT_EQ(requests("b3.bin"), 0);

    // What the window shows: the screen's colour, "Downloaded" in blue.
    const auto shot = dialog->createComponentSnapshot(dialog->getLocalBounds(), true, 1.0f);
    ztest::ZexpectPixel(shot, {8, 30}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "firmware manager ground");
    const auto area = screen.fileButtons[0]->getBounds() + screen.getPosition() + juce::Point<int>(1, 1);
    EXPECT_GT(ztest::ZcountPixels(shot, area, [](juce::Colour c) { return c.getBlue() > c.getRed() + 50; }), 5);

    // The release note in its own window; "Ok" closes it.
    user.ZclickCentre(*screen.noteButtons[0]);
    auto* note = ZUserInfoDisplayDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return note->isShowing(); }));
    EXPECT_EQ(note->textLabel.getText(), "Faster start.\nFixes.\n");
    EXPECT_EQ(note->heading.getText(), label(740));
    user.ZclickCentre(note->okButton);
    ASSERT_TRUE(zdialogs::closed(*note));

    // Clear: no question, every file goes, every entry offers "Get File".
    user.ZclickCentre(screen.clearButton);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return cached() == "" && allOffer(); }, 30000));
    EXPECT_EQ(cached(), "");
    for (auto* button : screen.fileButtons)
        EXPECT_EQ(button->getButtonText(), label(745));

    // "Done" ends the dialog; its ID 0 tells nobody.
    user.ZclickCentre(dialog->doneButton);
    ASSERT_TRUE(zdialogs::closed(*dialog));
    EXPECT_TRUE(recorder.results.empty());
}

// A file already in the cache shows as downloaded when the dialog opens again; closing the window
// is not "Done".
TEST_F(FirmwareCacheManager, ReopeningReadsTheCacheAndClosingIsCancel)
{
    ASSERT_TRUE(cache().createDirectory().wasOk());
    ASSERT_TRUE(cache().getChildFile("b2.bin").replaceWithText("B2"));
    auto* dialog = ZConsoleDeviceFirmwareManagerDialog::ZgetInstance();
    dialog->dialogID = 5;
    auto& screen = *ZConsoleDeviceFirmwareManagerDialog::C_fwScreen;
    screen.ZactivateScreen();
    zdialogs::ResultRecorder recorder;
    ASSERT_NE(zdialogs::show(*dialog, 5), nullptr);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return screen.fileButtons[3]->getButtonText() == label(743); }, 30000));
    EXPECT_EQ(screen.fileButtons[3]->getButtonText(), label(743));
    EXPECT_EQ(screen.fileButtons[1]->getButtonText(), label(745));
    zdialogs::pressClose(*dialog);
    ASSERT_TRUE(zdialogs::closed(*dialog));
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{5, -1}}));
}
