// USB recoveries and recovery boots from the Device Management menu, by mouse in the real main
// window: the questions and file choosers (scripted), good and broken firmware files, the
// model and serial-port choices in their dialogs, and the recovery or boot run over a
// pseudo-terminal to the progress dialog's success or failure.
#include "ZJourneySupport.h"

#include "ZPtyPeer.h"
#include "ZScriptedPrompter.h"
#include "ZShortPauseClock.h"

#include "app/dialogs/ZAsyncPrompts.h"
#include "app/dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "core/ZOem.h"
#include "core/ZUtility.h"
#include "network/serial/ZSerialPort.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLiteral.h"

using namespace zjourney;

namespace
{
const std::string c_usbBooted{"\x0C\x06\x09", 3};
const std::string c_usbRequest{"\x01\x02\x03\x04", 4};

juce::String usbLabel(int id)
{
    return ZLabelText::ZgetLabelText(id);
}
juce::String usbLiteral(int id)
{
    return ZLiteral::ZgetLiteral(id);
}

using Bytes = std::vector<unsigned char>;

// A recovery file: CRC-32 (big-endian, of what follows it), the boot ID, then a board image
// without records (its 256-byte tail).
Bytes recoveryFile(juce::uint16 bootID, bool sealed = true)
{
    Bytes file(6 + 256, 0xFF);
    file[4] = (unsigned char) (bootID >> 8);
    file[5] = (unsigned char) bootID;
    const juce::uint32 crc = ~ZUtility::ZcalculateCRC32(file.data() + 4, (int) file.size() - 4);
    for (int i = 0; i < 4; ++i)
        file[(size_t) i] = sealed ? (unsigned char) (crc >> (24 - 8 * i)) : 0;
    return file;
}

Bytes bytesOf(const juce::String& text)
{
    return Bytes(text.toRawUTF8(), text.toRawUTF8() + text.getNumBytesAsUTF8());
}

// A Varnello image of two 10-character records and its trailer: the boot ID, then type 00 (a
// device's normal image).
Bytes varnelloImage(juce::uint16 bootID)
{
    return bytesOf("0011223344" "0111223344" +
                   juce::String::formatted("0002000A%02X%02X00", (int) (bootID >> 8), (int) (bootID & 0xFF)));
}

class USBRecoveryJourney : public Journey
{
protected:
    void SetUp() override
    {
        Journey::SetUp();
        ASSERT_TRUE(device.ZisReady());
        ZSerialPort::C_listSerialPorts = [this]
        {
            juce::StringPairArray ports(true);
            for (const auto& [name, path] : portList)
                ports.set(name, path);
            return ports;
        };
    }
    void TearDown() override
    {
        device.Zstop();
        ZSerialPort::C_listSerialPorts = nullptr;
        Journey::TearDown();
    }

    // Started to the network view with every recovery entry in the menu.
    bool start()
    {
        if (!startToNetworkView())
            return false;
        ZSystemSetting::C_Singleton.superUser = true;
        ZSystemSetting::C_Singleton.lastUsedFolder = home;
        return true;
    }

    // Device Management > the entry at the end of the sub-menu path, by pointer.
    bool chooseRecovery(const juce::StringArray& path) { return chooseFromMenuBar(usbLabel(680), path); }

    // The selection dialog once it shows under the title.
    ZAsyncUserSelectionDialog* selectionShown(int title)
    {
        auto* dialog = ZAsyncUserSelectionDialog::ZgetInstance();
        const bool shown = ztest::ZpumpUntil([&] { return dialogTitled(usbLabel(title)) != nullptr && dialog->isShowing(); },
                                             5000);
        return shown ? dialog : nullptr;
    }

    // Chooses the option in the shown selection dialog by mouse and presses "Ok".
    bool choose(int title, const juce::String& option)
    {
        auto* dialog = selectionShown(title);
        if (dialog == nullptr)
        {
            ADD_FAILURE() << "no dialog \"" << usbLabel(title) << "\"";
            return false;
        }
        if (dialog->optionBox.getText() != option && !user.ZchooseInList(dialog->optionBox, option))
            return false;
        // The next choice may show the same dialog again, in a window of its own.
        juce::Component::SafePointer<juce::Component> window(dialog->getTopLevelComponent());
        user.ZclickCentre(dialog->okButton);
        return ztest::ZpumpUntil([&] { return window == nullptr; }, 3000);
    }

    // The progress dialog once shown; its button is pressed when the recovery has ended.
    bool closeProgressWhenEnded()
    {
        auto* progress = ZConsoleDeviceUSBUpgradeDialog::ZgetInstance();
        if (!ztest::ZpumpUntil([&] { return progress->isShowing() && progress->button.getButtonText() == usbLabel(79); },
                               10000))
            return false;
        user.ZclickCentre(progress->button);
        return ztest::ZpumpUntil([&] { return !progress->isShowing(); }, 3000);
    }

    juce::File writeFirmware(const juce::String& name, const Bytes& bytes)
    {
        const juce::File file = home.getChildFile(name);
        file.replaceWithData(bytes.data(), bytes.size());
        return file;
    }

    ztest::ZShortPauseClock clock;
    ZPtyPeer device;
    // The second port is the device's; the first names nothing.
    std::vector<std::pair<juce::String, juce::String>> portList{{"ttyS0", "/nonexistent/ttyS0"},
                                                                {"ttyUSB0", device.path()}};
    juce::String bios = ZOem::C_oemLabel[0][1];
    juce::String advanced = "Advanced (Recovery/Diagnostics)";
};
} // namespace

// A Tolmar main board: a broken file is refused with the warning; a good one builds the board's
// device, the port is chosen by mouse and the recovery runs on the device to its success.
TEST_F(USBRecoveryJourney, TolmarMainBoardRecoversFromAGoodFileOnTheChosenPort)
{
    throughDisplayServer();
    ASSERT_TRUE(start());
    Console& c = console();
    const juce::File broken = writeFirmware("broken.vod", recoveryFile(0x5020, false));
    const juce::File good = writeFirmware("main.vod", recoveryFile(0x5020));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesCancel, 0, usbLiteral(350).substring(0, 40))
            .Zexpect(ZPromptKind::okCancel, 0, usbLiteral(215))
            .ZexpectFile(ZPromptKind::fileOpen, broken)
            .Zexpect(ZPromptKind::warning, 0, usbLiteral(298));
        ASSERT_TRUE(chooseRecovery({bios, usbLabel(752)}));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() == 4; }, 5000));
        EXPECT_EQ(prompter.seen[2].title, usbLiteral(215));
    }
    EXPECT_EQ(c.upgradeMode, 2);
    EXPECT_EQ(c.upgradeFirmwarePath, broken.getFullPathName());
    EXPECT_EQ(c.upgradeDeviceModel, 0);
    EXPECT_EQ(c.upgradePhysicalDevice.get(), nullptr);
    ztest::ZpumpFor(200);
    EXPECT_EQ(dialogTitled(usbLabel(679)), nullptr);

    device.Zstart({{"\x05\x03\x08", {c_usbBooted, std::string{'\x20', '\x50'} + c_usbRequest}, 30}});
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesCancel, 0)
            .Zexpect(ZPromptKind::okCancel, 0)
            .ZexpectFile(ZPromptKind::fileOpen, good);
        ASSERT_TRUE(chooseRecovery({bios, usbLabel(752)}));
        auto* ports = selectionShown(679);
        ASSERT_NE(ports, nullptr);
        EXPECT_EQ(ports->titleLabel.getText(), usbLiteral(245));
        EXPECT_EQ(ports->optionBox.getNumItems(), 2);
        EXPECT_EQ(c.upgradeBootID, "TD-6-700700");
        EXPECT_EQ(c.upgradeDeviceModel, 0x5020);
        EXPECT_NE(dynamic_cast<ZTolmarPhysicalDevice*>(c.upgradePhysicalDevice.get()), nullptr);
        EXPECT_NE(dynamic_cast<ZTolmarDeviceProxy*>(c.upgradeDeviceProxy.get()), nullptr);
        prompter.Zexpect(ZPromptKind::info, 0, "Tolmar Main Board " + usbLiteral(319));
        ASSERT_TRUE(choose(679, "ttyUSB0"));
        ASSERT_TRUE(closeProgressWhenEnded());
    }
    EXPECT_EQ(device.Zreceived(), "\x05\x03\x08");
    EXPECT_EQ(ZSystemSetting::C_Singleton.lastUsedFolder, home);
    ASSERT_TRUE(quitFromFileMenu());
}

// The Varnello USB recovery offers the models of the image's boot ID that this edition sells;
// the chosen one is recovered on the chosen port, and the user's abort ends it as a failure. A
// file without a boot ID stops without a word.
TEST_F(USBRecoveryJourney, VarnelloRecoveryOffersThisEditionsModelsAndTheUserCanAbort)
{
    throughDisplayServer();
    ASSERT_TRUE(start());
    Console& c = console();
    auto* model = ZDefinitionLibraryManager::ZgetDeviceModelDefinition(0x2020);
    ASSERT_TRUE(model != nullptr && model->modelTypeNames.size() > 3);
    const juce::StringArray models = model->modelTypeNames;
    // Set-up: the first model is another edition's, the second names this one.
    auto* other = dynamic_cast<ZManufacturerDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(models[0]));
    auto* ours = dynamic_cast<ZManufacturerDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(models[1]));
    ASSERT_TRUE(other != nullptr && ours != nullptr);
    other->oem = ZOem::C_oemName[1];
    ours->oem = ZOem::C_oemName[1] + "," + ZOem::C_oemName[0];

    const juce::File noBootID = writeFirmware("short.img", bytesOf("0011"));
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, usbLiteral(244).substring(0, 40))
            .Zexpect(ZPromptKind::okCancel, 0, usbLiteral(215))
            .ZexpectFile(ZPromptKind::fileOpen, noBootID);
        ASSERT_TRUE(chooseRecovery({advanced, ZOem::C_oemLabel[0][0], usbLabel(753)}));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() == 3; }, 5000));
    }
    ztest::ZpumpFor(200);
    EXPECT_EQ(dialogTitled(usbLabel(682)), nullptr);
    EXPECT_EQ(c.upgradeMode, 0);
    EXPECT_EQ(c.upgradeFirmwarePath, noBootID.getFullPathName());

    const juce::File image = writeFirmware("device.img", varnelloImage(0x2020));
    device.Zstart({}); // silent: the loader waits for the power cycle
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0).Zexpect(ZPromptKind::okCancel, 0).ZexpectFile(ZPromptKind::fileOpen,
                                                                                                    image);
        ASSERT_TRUE(chooseRecovery({advanced, ZOem::C_oemLabel[0][0], usbLabel(753)}));
        auto* dialog = selectionShown(682);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->titleLabel.getText(), usbLiteral(258));
        juce::StringArray offered = models;
        offered.remove(0);
        EXPECT_EQ(c.upgradeChoiceList, offered);
        EXPECT_EQ(c.upgradeDeviceModel, 0x2020);
        ASSERT_TRUE(choose(682, offered[2]));
        EXPECT_EQ(c.upgradeBootID, offered[2]);
        ASSERT_TRUE(choose(679, "ttyUSB0"));
        auto* progress = ZConsoleDeviceUSBUpgradeDialog::ZgetInstance();
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return progress->isShowing(); }, 5000));
        EXPECT_EQ(progress->titleLabel.getText(), usbLabel(678));
        auto* proxy = dynamic_cast<ZVarnelloDeviceProxy*>(c.upgradeDeviceProxy.get());
        ASSERT_NE(proxy, nullptr);
        ASSERT_TRUE(ztest::ZpumpUntil(
            [&] { return proxy->ZisUSBBusy() && progress->statusLabel.getText().isNotEmpty(); }, 5000));
        // Cancel asks; Ok aborts, and the failure is told.
        prompter.Zexpect(ZPromptKind::okCancel, 0, usbLiteral(246)).Zexpect(ZPromptKind::info, 0, usbLiteral(256));
        user.ZclickCentre(progress->button);
        ASSERT_TRUE(closeProgressWhenEnded());
    }
    other->oem = ours->oem = {};
    ASSERT_TRUE(quitFromFileMenu());
}

// The Tolmar recovery boot asks, offers the ports (none at all on a computer without them) and
// boots the device on the chosen one; the quick diagnostic boot does the same with its own key.
TEST_F(USBRecoveryJourney, RecoveryAndDiagnosticBootsRunOnTheChosenPort)
{
    throughDisplayServer();
    ASSERT_TRUE(start());
    Console& c = console();
    const auto savedPorts = portList;
    portList.clear();
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesCancel, 0, usbLiteral(493).substring(0, 30));
        ASSERT_TRUE(chooseRecovery({advanced, "Tolmar", usbLabel(765)}));
        auto* ports = selectionShown(679);
        ASSERT_NE(ports, nullptr);
        EXPECT_EQ(ports->optionBox.getNumItems(), 0);
        EXPECT_EQ(c.upgradeMode, 6);
        user.ZclickCentre(ports->okButton);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return !ports->isShowing(); }, 3000));
    }
    ztest::ZpumpFor(200);
    EXPECT_EQ(c.upgradeDeviceProxy.get(), nullptr);
    EXPECT_FALSE(ZConsoleDeviceUSBUpgradeDialog::ZgetInstance()->isShowing());

    portList = savedPorts;
    device.Zstart({{"", {"U-Boot\r\nHit any key to stop autoboot: 3"}, 30}});
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesCancel, 0);
        ASSERT_TRUE(chooseRecovery({advanced, "Tolmar", usbLabel(765)}));
        prompter.Zexpect(ZPromptKind::info, 0, "Recovery boot " + usbLiteral(332));
        ASSERT_TRUE(choose(679, "ttyUSB0"));
        EXPECT_EQ(ZConsoleDeviceUSBUpgradeDialog::ZgetInstance()->titleLabel.getText(), "Booting recovery mode");
        EXPECT_NE(dynamic_cast<ZTolmarDeviceProxy*>(c.upgradeDeviceProxy.get()), nullptr);
        ASSERT_TRUE(closeProgressWhenEnded());
    }
    EXPECT_EQ(device.Zreceived(), "\r\r\r\r\rrun rcvboot\r");
    ZPtyPeer diagnostic;
    ASSERT_TRUE(diagnostic.ZisReady());
    portList[1].second = diagnostic.path();
    diagnostic.Zstart({{"", {"Seting MAC ", "Address\r\n"}, 30}});
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, usbLiteral(333).substring(0, 40));
        ASSERT_TRUE(chooseRecovery({advanced, "Tolmar", usbLabel(766) + " (Quick Test)"}));
        prompter.Zexpect(ZPromptKind::info, 0, "Quick Diagnostic boot " + usbLiteral(334));
        ASSERT_TRUE(choose(679, "ttyUSB0"));
        ASSERT_TRUE(closeProgressWhenEnded());
    }
    EXPECT_EQ(c.upgradeMode, 7);
    EXPECT_EQ(diagnostic.Zreceived(), "g1");
    ASSERT_TRUE(quitFromFileMenu());
}

// Cancelling a question or a chooser changes nothing; a Vessa file the device class refuses is
// told in a warning after the port is chosen; the diagnostic upgrade offers every model and ends
// after the chooser when the diagnostic file has gone.
TEST_F(USBRecoveryJourney, CancelsRefusalsAndAMissingDiagnosticFile)
{
    throughDisplayServer();
    ASSERT_TRUE(start());
    Console& c = console();
    const juce::File vessa = writeFirmware("vessa.vod", bytesOf("VOD"));
    struct Case
    {
        juce::StringArray path;
        std::vector<ZPromptKind> kinds; // the last is answered with Cancel
    };
    const Case cancels[] = {
        {{bios, usbLabel(752)}, {ZPromptKind::yesCancel}},
        {{bios, usbLabel(752)}, {ZPromptKind::yesCancel, ZPromptKind::okCancel, ZPromptKind::fileOpen}},
        {{advanced, "Tolmar", usbLabel(753)}, {ZPromptKind::okCancel}},
        {{advanced, "Vessa", usbLabel(753)}, {ZPromptKind::yesCancel, ZPromptKind::okCancel}},
        {{advanced, ZOem::C_oemLabel[0][0], usbLabel(753)}, {ZPromptKind::okCancel, ZPromptKind::okCancel,
                                                             ZPromptKind::fileOpen}},
        {{advanced, "Tolmar", usbLabel(766) + " (Full Test)"}, {ZPromptKind::okCancel}},
    };
    for (const auto& k : cancels)
    {
        SCOPED_TRACE(k.path.joinIntoString(" > ") + " " + juce::String((int) k.kinds.size()));
        ztest::ZScriptedPrompter prompter;
        for (size_t i = 0; i < k.kinds.size(); ++i)
            if (k.kinds[i] == ZPromptKind::fileOpen)
                prompter.ZexpectFile(ZPromptKind::fileOpen, juce::File());
            else
                prompter.Zexpect(k.kinds[i], i + 1 == k.kinds.size() ? 1 : 0);
        ASSERT_TRUE(chooseRecovery(k.path));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() == k.kinds.size(); }, 5000));
        ztest::ZpumpFor(100);
        EXPECT_EQ(c.upgradeMode, 0);
        EXPECT_TRUE(c.upgradeFirmwarePath.isEmpty());
        EXPECT_EQ(juce::Component::getNumCurrentlyModalComponents(), 0);
    }

    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesCancel, 0, usbLiteral(479).substring(0, 40))
            .Zexpect(ZPromptKind::okCancel, 0)
            .ZexpectFile(ZPromptKind::fileOpen, vessa);
        ASSERT_TRUE(chooseRecovery({advanced, "Vessa", usbLabel(753)}));
        ASSERT_NE(selectionShown(679), nullptr);
        EXPECT_EQ(c.upgradeMode, 9);
        EXPECT_EQ(c.upgradeDeviceModel, 0x6120);
        EXPECT_NE(dynamic_cast<ZZWPVessaPhysicalDevice*>(c.upgradePhysicalDevice.get()), nullptr);
        prompter.Zexpect(ZPromptKind::warning, 0);
        ASSERT_TRUE(choose(679, "ttyUSB0"));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() == 4; }, 5000));
        EXPECT_TRUE(prompter.seen[3].text.isNotEmpty());
    }
    EXPECT_FALSE(ZConsoleDeviceUSBUpgradeDialog::ZgetInstance()->isShowing());

    const juce::File normal = writeFirmware("normal.img", varnelloImage(0x2020));
    const juce::File gone = home.getChildFile("diagnostic.img");
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::okCancel, 0, usbLiteral(244).substring(0, 40))
            .Zexpect(ZPromptKind::okCancel, 0, usbLiteral(221).substring(0, 40))
            .ZexpectFile(ZPromptKind::fileOpen, normal)
            .Zexpect(ZPromptKind::okCancel, 0, usbLiteral(355))
            .ZexpectFile(ZPromptKind::fileOpen, gone);
        ASSERT_TRUE(chooseRecovery({advanced, ZOem::C_oemLabel[0][0], usbLabel(788)}));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return prompter.seen.size() == 5; }, 5000));
    }
    ztest::ZpumpFor(200);
    EXPECT_EQ(dialogTitled(usbLabel(682)), nullptr);
    EXPECT_EQ(c.upgradeMode, 1);
    EXPECT_EQ(c.upgradeFirmwarePath, gone.getFullPathName());
    EXPECT_EQ(c.upgradeChoiceList, ZDefinitionLibraryManager::ZgetDeviceModelDefinition(0x2020)->modelTypeNames);
    ASSERT_TRUE(quitFromFileMenu());
}
