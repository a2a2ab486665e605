// What the application waits for while it loads a design and tunes it, in the real window by
// mouse and keys against loopback processors (Tolmar and Raruzoviru) that stop answering at one
// step: every wait ends,
// with a box that names the device and the step of its load, and the project view leaves its
// preparing state. A dial of a loaded design asks the processor for its value instead of waiting
// for a report; the load's renaming of the processor is told before the load and shows on its tile
// at once.
#include "ZDatagramSender.h"
#include "ZHTTPTestPeer.h"
#include "ZJourneySupport.h"
#include "ZMachinePace.h"
#include "ZScopedSetting.h"
#include "dialogs/ZProjectDialogsTestSupport.h"

#include "app/dialogs/ZConsoleNewPresetDialog.h"
#include "model/project/ZProjectPresetContainer.h"

#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/views/ZNVDeviceGUIComponent.h"
#include "network/raruzoviru/ZRaruzoviruService.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/transport/ZURLClient.h"
#include "objects/ZMessageBox.h"
#include "model/project/ZProjectFile.h"
#include "model/schematic/ZSchematicContainer.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "proxy/ZProxyTimes.h"
#include "network/varnello/ZVarnelloCPUMessage.h"
#include "texts/ZLiteral.h"
#include "proxy/raruzoviru/ZRaruzoviruFamily.h"

using namespace zjourney;

namespace
{
// The network's reply budget, shortened while the holder lives.
struct ShortReplyBudget : ztest::ZScopedTimes<ZNetworkTime>
{
    explicit ShortReplyBudget(int ms) : ZScopedTimes([ms](auto& times) { times.replyBudgetMs = ms; }) {}
};

// The wait for ready devices, shortened while the holder lives.
struct ShortReadyWait : ztest::ZScopedTimes<ZProxyTime>
{
    explicit ShortReadyWait(int ms) : ZScopedTimes([ms](auto& times) { times.readyWaitMs = ms; }) {}
};

// Reads the text of each box the program shows (passing it on to the real window) and answers,
// with its "Ok" as a person does, the boxes whose text starts with one of the prefixes; other
// boxes are left to whoever expects them.
class WarningReader : public ZPrompter, private juce::Timer
{
public:
    explicit WarningReader(const juce::String& wanted) : prefix(wanted), shown(ZMessageBox::ZsetPrompter(this))
    {
        startTimer(20);
    }
    ~WarningReader() override
    {
        stopTimer();
        ZMessageBox::ZsetPrompter(shown);
    }
    ZPromptAnswer Zprompt(const ZPrompt& prompt) override
    {
        const bool wanted = prompt.text.startsWith(prefix);
        seen.add(prompt.text);
        if (wanted)
        {
            texts.add(prompt.text);
            ++pending;
        }
        return shown != nullptr ? shown->Zprompt(prompt) : ZPromptAnswer{};
    }
    juce::StringArray texts;
    juce::StringArray seen; // every box shown meanwhile

private:
    void timerCallback() override
    {
        auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        if (pending == 0 || alert == nullptr || !alert->isShowing() || alert == last)
            return;
        last = alert;
        --pending;
        user.zclickAlert(*alert, ZLabelText::ZgetLabelText(ZLABEL_OK), {}, {});
    }
    juce::String prefix;
    ZPrompter* shown = nullptr;
    int pending = 0;
    juce::Component* last = nullptr;
    ztest::ZUser user;
};

class LoadWaitsJourney : public Journey
{
protected:
    ZVarnelloDeviceGUIComponent* deviceBlock(ZBaseObject* device)
    {
        auto* editor = projectEditor();
        return editor != nullptr ? dynamic_cast<ZVarnelloDeviceGUIComponent*>(editor->ZgetGUIObjectOf(device))
                                 : nullptr;
    }

    // The person opens the design from the File menu and maps "Hall DSP" to the hosted Varnello
    // processor from its block's popup: the mapped device, or null.
    ZBaseDevice* openHallDSPMappedToHost(const juce::File& file)
    {
        if (!openProjectFromFileMenu(file))
            return nullptr;
        auto* object = projectDevice("Hall DSP");
        auto* device = dynamic_cast<ZBaseDevice*>(object);
        auto* block = device != nullptr ? deviceBlock(object) : nullptr;
        if (block == nullptr || !chooseFromMappingSubmenu(*block, "Hall DSP <" + hostedVarnelloMacText() + ">") ||
            !ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice != nullptr; }, 2000))
            return nullptr;
        return device;
    }

    // The same, then the load: it ends with no box, the editor online and the processor ready.
    void loadHallDSPFromFileMenu(const juce::File& file)
    {
        auto* device = openHallDSPMappedToHost(file);
        ASSERT_NE(device, nullptr);

        WarningReader warnings(ZLiteral::ZgetLiteral(ZLITERAL_LOAD_FAILED));
        ASSERT_TRUE(loadDesignToDevices(file));
        auto* panel = console().ZgetProjectEditorPanel();
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return !panel->preparingLabel.isShowing(); }, 20000));
        ztest::ZpumpFor(200);
        EXPECT_TRUE(warnings.texts.isEmpty()) << warnings.texts.joinIntoString("\n");
        EXPECT_TRUE(panel->ZisOnline());
        auto* proxy = device->mappedPhysicalDevice != nullptr ? device->mappedPhysicalDevice->ZgetDeviceProxy() : nullptr;
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);
    }

    // Set-up and person's acts: one processor, the saved design "DSP-1" opened from the File menu
    // and mapped to it from its block's popup.
    ZTolmarDSPDevice* openDesignMappedToPeer(const juce::String& fileName)
    {
        startPeers(1);
        startOnNetworkView();
        if (waitForTiles().size() != 1u)
            return nullptr;
        const juce::File file = writeDesignProject(home.getChildFile(fileName));
        if (!openProjectFromFileMenu(file))
            return nullptr;
        auto* device = dynamic_cast<ZTolmarDSPDevice*>(projectDevice("DSP-1"));
        auto* block = device != nullptr ? deviceBlock(device) : nullptr;
        const auto& peer = *peers[0];
        if (block == nullptr || !chooseFromMappingSubmenu(*block, peer.options.name + " <" + macText(peer) + ">") ||
            !ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice != nullptr; }, 2000))
            return nullptr;
        designFile = file;
        return device;
    }

    void TearDown() override
    {
        Journey::TearDown();
        if (raruzoviru == nullptr)
            return;
        raruzoviru.reset();
        // The registry outlives the window: the device leaves it, offline first, as a person
        // removes a device that is gone.
        if (auto* registry = ZPhysicalDeviceManager::ZgetInstance(); registry != nullptr)
            if (auto* physical = registry->ZgetDevice(raruzoviruKey))
            {
                if (auto* proxy = physical->ZgetDeviceProxy())
                    proxy->ZsetDeviceOnlineStatus(false);
                registry->ZremoveOfflinePhysicalDevice(raruzoviruKey);
                EXPECT_TRUE(ztest::ZpumpUntil([&] { return registry->ZgetDevice(raruzoviruKey) == nullptr; }, 10000));
            }
        ZWebTransfer::ZclearPins();
    }

    // Set-up and person's acts: a Raruzoviru processor on a loopback address of its own (played
    // from a folder), announcing its service until the application has found it; the saved design
    // "DSP-1" opened from the File menu and mapped to it from its block's popup.
    ZBaseDevice* openRaruzoviruDesignMappedToPeer(const juce::String& fileName)
    {
        static int next = 0;
        const int n = next++;
        const juce::String host = "127.0.0." + juce::String(227 + n % 3);
        raruzoviruKey = 0x001A2B3C7000ull + (juce::uint64) (n % 256);
        juce::StringArray octets;
        for (int i = 5; i >= 0; --i)
            octets.add(juce::String::toHexString((int) ((raruzoviruKey >> (8 * i)) & 0xff)).paddedLeft('0', 2).toUpperCase());
        const juce::String mac = octets.joinIntoString(":");
        ZWebTransfer::ZclearPins();
        raruzoviruFolder.file("device-info.json")
            .replaceWithText(R"({"/system/device.info":{"/system/mac":")" + mac + R"(","/system/ip":")" + host +
                             R"(","/system/name":"Stage Rack","/system/model":"RZ-8-701500"}})");
        raruzoviruFolder.file("current-values.json").replaceWithText(R"({"/system/device.currentvalue":{}})");
        raruzoviru = ZHTTPTestPeer::ZraruzoviruDevice(raruzoviruFolder.dir, host);
        if (!raruzoviru->ZisRunning())
            return nullptr;

        // The loopback console network, with the device's HTTPS port and the discovery port.
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.1"};
        for (int port : {10002, 10006, 10003, 19153})
            environment.ports[port] = ZNetworkEnvironment::Zport(port);
        environment.ports[443] = raruzoviru->port;
        const int discovery = ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort;
        environment.ports[discovery] = ztest::ZfreeUDPPort();
        ZNetworkEnvironment::ZsetTestEnvironment(environment);

        startOnNetworkView();
        auto* registry = ZPhysicalDeviceManager::ZgetInstance();
        const juce::String announcement =
            "<RaruzoviruDSP id=\"s\" name=\"RARUZOVIRU_DSP-" + mac + "-" + host + "\" port=\"443\"/>";
        const auto online = [&]
        {
            auto* found = registry != nullptr ? registry->ZgetDevice(raruzoviruKey) : nullptr;
            return found != nullptr && found->ZisDeviceOnline() && found->ZgetDeviceProxy() != nullptr;
        };
        const auto until = juce::Time::getMillisecondCounter() + 20000;
        while (!online() && juce::Time::getMillisecondCounter() < until)
        {
            ztest::sendDatagramFrom(host, ZNetworkEnvironment::Zport(discovery), announcement);
            ztest::ZpumpFor(100);
        }
        if (!online())
        {
            ADD_FAILURE() << "the Raruzoviru processor was not found";
            return nullptr;
        }
        const juce::String item =
            "Stage Rack <" +
            ZUtility::ZconvertMacAddressToString(registry->ZgetDevice(raruzoviruKey)->ZgetDeviceProxy()->ZgetDeviceMacAddress()) +
            ">";

        const juce::File file = writeProjectWithDevice(home, fileName, 0, 701500, "DSP-1");
        if (!file.existsAsFile() || !openProjectFromFileMenu(file))
            return nullptr;
        auto* object = projectDevice("DSP-1");
        auto* device = dynamic_cast<ZBaseDevice*>(object);
        auto* block = device != nullptr ? deviceBlock(object) : nullptr;
        if (block == nullptr || !chooseFromMappingSubmenu(*block, item) ||
            !ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice != nullptr; }, 2000))
            return nullptr;
        designFile = file;
        return device;
    }

    // The device's answer to a request of this path comes after the delay (the peer's script).
    void delayAnswer(const juce::String& path, int ms)
    {
        raruzoviruFolder.file("delays.json").replaceWithText("{\"" + path + "\": " + juce::String(ms) + "}");
    }

    juce::File designFile;
    ztest::TempFolder raruzoviruFolder;
    std::unique_ptr<ZHTTPTestPeer> raruzoviru;
    juce::uint64 raruzoviruKey = 0;
};
} // namespace

namespace
{
// The load's step as the box names it: " (stopped at: <step>)" after the device's name.
juce::String stoppedAt(const juce::String& step)
{
    return "  (" + ZLiteral::ZgetLiteral(593) + " " + step + ")";
}

// A request of the load the processor leaves unanswered, and the step the box names.
struct SilentStep
{
    const char* request; // a Tolmar processor's target, or a path on a Raruzoviru processor
    int label;           // a label text, or
    int literal;         // a message text
    bool raruzoviru = false;
    // A Raruzoviru upload's step is named with the file it sends.
    juce::String step() const
    {
        const juce::String text = label != 0 ? ZLabelText::ZgetLabelText(label) : ZLiteral::ZgetLiteral(literal);
        return raruzoviru ? text + " " + juce::String(request).fromFirstOccurrenceOf("/files/", false, false) : text;
    }
};
void PrintTo(const SilentStep& step, std::ostream* os)
{
    *os << step.request;
}
} // namespace

// The processor stops answering at one step of the load: the load's request runs out of its reply
// budget, the load ends without success and the wait for the processor ends with a box naming it
// and the step where its load stopped.
class SilentStepJourney : public LoadWaitsJourney, public ::testing::WithParamInterface<SilentStep>
{
};

TEST_P(SilentStepJourney, AProcessorThatStopsAnsweringDuringTheLoadEndsTheWaitWithAMessage)
{
    throughDisplayServer();
    const juce::String step = GetParam().request;
    std::function<juce::String()> requests;
    if (GetParam().raruzoviru)
    {
        ASSERT_NE(openRaruzoviruDesignMappedToPeer("Silent.pjxml"), nullptr);
        // Silent far longer than the request's own bound, which is shortened.
        delayAnswer(step, 60000);
        auto* service = ZRaruzoviruFamily::Zservice();
        ASSERT_NE(service, nullptr);
        auto settings = service->ZgetSettings();
        settings.requestTimeoutMs = 3000;
        service->ZsetSettings(settings);
        requests = [&] { return raruzoviruFolder.file("requests.log").loadFileAsString(); };
    }
    else
    {
        ASSERT_NE(openDesignMappedToPeer("Silent.pjxml"), nullptr);
        auto& peer = *peers[0];
        peer.stopAnsweringAt(step);
        requests = [&peer] { return peer.requests().joinIntoString("\n"); };
    }
    const ShortReplyBudget budget(600);
    WarningReader warnings(ZLiteral::ZgetLiteral(ZLITERAL_LOAD_FAILED));
    ztest::ZMachinePace pace;
    const auto started = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(loadDesignToDevices(designFile)) << warnings.seen.joinIntoString("\n");
    const int loadMs = (int) (juce::Time::getMillisecondCounter() - started);
    pace.Zsample();
    EXPECT_LT(loadMs, pace.Zscaled(15000)) << "at pace " << pace.Zfactor();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !warnings.texts.isEmpty(); }, 5000))
        << "no box tells the failure; shown: " << warnings.seen.joinIntoString("\n");
    EXPECT_TRUE(warnings.texts[0].contains("DSP-1" + stoppedAt(GetParam().step()))) << warnings.texts.joinIntoString("\n");
    auto* panel = console().ZgetProjectEditorPanel();
    EXPECT_TRUE(panel->ZisOnline()) << "the project stays online with what the processor holds";
    EXPECT_FALSE(panel->preparingLabel.isShowing());
    EXPECT_TRUE(requests().contains(step)) << "the load reached the step";
}

// Tolmar: the first netlist step, the name near the end, the last read of the values.
// Raruzoviru: the design's first web file, a page's script, a built-in style sheet.
INSTANTIATE_TEST_SUITE_P(Steps, SilentStepJourney,
                         ::testing::Values(SilentStep{"/Dev/NetlistInit", 257, 0}, SilentStep{"/Dev/Name", 0, 594},
                                           SilentStep{"/Dev/CurrentValue", 256, 0},
                                           SilentStep{"/files/index.html", 281, 0, true},
                                           SilentStep{"/files/javascript/ZObjectList_0.js", 281, 0, true}),
                         [](const ::testing::TestParamInfo<SilentStep>& info)
                         {
                             std::string name = info.param.request;
                             for (auto& c : name)
                                 if (!std::isalnum((unsigned char) c))
                                     c = '_';
                             return name;
                         });

// The processor takes the load's first request and stays silent for longer than the wait for
// ready devices: the wait ends at its bound with a box naming the device, and the project stays
// online with what the processor holds. (The load's helper waits for idle proxies, so the steps
// are taken here.)
TEST_F(LoadWaitsJourney, AProcessorSilentPastTheReadyWaitIsNamedWhenTheWaitEnds)
{
    throughDisplayServer();
    auto* device = openDesignMappedToPeer("Stalled.pjxml");
    ASSERT_NE(device, nullptr);
    auto& peer = *peers[0];
    peer.stopAnsweringAt("/Dev/NetlistInit");
    const ShortReplyBudget budget(5000);
    const ShortReadyWait limit(1000);
    WarningReader warnings(ZLiteral::ZgetLiteral(561));
    ztest::ZAlertClicker yes(ZLabelText::ZgetLabelText(ZLABEL_YES));
    ztest::ZFileChooserAnswerer chooser(designFile, "Save");
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(174)));
    ASSERT_TRUE(ztest::ZpumpUntil(
        []
        {
            auto* dialog = ZConsoleGoOnlineDialog::C_Singleton.get();
            return dialog != nullptr && dialog->isShowing() && dialog->okButton.isShowing();
        },
        10000));
    user.ZclickCentre(ZConsoleGoOnlineDialog::C_Singleton->okButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !warnings.texts.isEmpty(); }, 10000)) << "no box tells the end";
    EXPECT_TRUE(warnings.texts[0].contains("DSP-1  (" + ZLiteral::ZgetLiteral(596) + " " +
                                           ZLabelText::ZgetLabelText(257) + ")"))
        << warnings.texts[0];
    auto* panel = console().ZgetProjectEditorPanel();
    EXPECT_TRUE(panel->ZisOnline());
    EXPECT_FALSE(panel->ZisMonitoring());
    EXPECT_FALSE(panel->preparingLabel.isShowing());
}

// The dial of a loaded design whose processor reported no value for it (its full read held
// none, nothing is subscribed) asks the processor with "Get" and shows the answer; turned, it
// sends its value.
TEST_F(LoadWaitsJourney, TheDialOfALoadedDesignAsksTheProcessorForItsValue)
{
    throughDisplayServer();
    auto* device = openDesignMappedToPeer("Asked.pjxml");
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(loadDesignToDevices(designFile));
    auto& peer = *peers[0];
    // The processor holds a value for every parameter of its design (its full read listed none).
    peer.setValueOfUnsetTargets("3");

    juce::String target;
    auto* dial = moduleDial("DSP-1", "Gain", target);
    ASSERT_NE(dial, nullptr);
    auto* control = dial->ZgetControlModel();
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            return control->ZgetValue().ZgetDevice().toString() == "3" && !dial->ZisCoverShown(Z_CONTROL_THUMB_OFFLINE);
        },
        8000))
        << target << " holds " << control->ZgetValue().ZgetDevice().toString();
    bool asked = false;
    for (const auto& request : peer.requests())
        asked = asked || (request.startsWith("Get ") && request.contains(target));
    EXPECT_TRUE(asked) << "no Get for " << target << " in\n" << peer.requests().joinIntoString("\n");

    ASSERT_TRUE(turnDial(*dial, 40));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            settle();
            const juce::String received = peer.value(target);
            return received.isNotEmpty() && received != "3" && received == control->ZgetValue().ZgetDevice().toString();
        },
        4000))
        << target << " received " << peer.value(target);
}

// The load gives the processor the block's name: the go-online dialog says so before the load,
// and the processor's tile shows the new name as soon as it is loaded.
TEST_F(LoadWaitsJourney, TheLoadTellsTheRenameFirstAndTheTileShowsTheNewName)
{
    throughDisplayServer();
    auto* device = openDesignMappedToPeer("Renamed.pjxml");
    ASSERT_NE(device, nullptr);
    auto& peer = *peers[0];
    ASSERT_NE(peer.options.name, "DSP-1");
    juce::String note;
    ASSERT_TRUE(loadDesignToDevices(designFile,
                                    [&](ZConsoleGoOnlineDialog&)
                                    {
                                        auto& screen = *ZConsoleGoOnlineDialog::C_onlineScreen;
                                        if (screen.renameNote.isShowing())
                                            note = screen.renameNote.getText();
                                    }));
    EXPECT_TRUE(note.startsWith(ZLiteral::ZgetLiteral(ZLITERAL_LOAD_RENAMES))) << note;
    EXPECT_TRUE(note.contains("\"" + peer.options.name + "\"  ->  \"DSP-1\"")) << note;
    EXPECT_EQ(peer.value("/Dev/Name"), "DSP-1");
    auto* physical = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peer.macKey());
    ASSERT_NE(physical, nullptr);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return physical->name == "DSP-1"; }, 2000)) << physical->name;
    // Back in the network view its tile shows the name the processor now has.
    ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(0)));
    auto* tile = tileOf(peer);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return tile->isShowing() && tile->ZgetComponentName() == "DSP-1"; }, 3000))
        << tile->ZgetComponentName();
}

// A preset made offline from the processor block's values ("Copy Device Values to Preset" >
// "Create New Preset") reaches the processor with the design; one the design no longer has is
// removed from it on the next load.
TEST_F(LoadWaitsJourney, APresetMadeOfflineIsUploadedWithTheDesign)
{
    throughDisplayServer();
    auto* device = openDesignMappedToPeer("Evening.pjxml");
    ASSERT_NE(device, nullptr);
    auto& peer = *peers[0];
    auto* block = deviceBlock(device);
    ASSERT_TRUE(chooseFromBlockSubmenu(*block, label(311), label(299)));
    auto* dialog = ZConsoleNewPresetDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    zproject::typeInto(user, dialog->nameEditor, "Evening", true);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !dialog->isShowing(); }));
    auto* project = console().ZgetProjectContainer();
    ASSERT_EQ(project->presetList->ZgetPresetName(0), "Evening");

    ASSERT_TRUE(loadDesignToDevices(designFile));
    EXPECT_EQ(peer.presetSlots(), std::vector<int>{0});
    bool uploaded = false;
    for (const auto& request : peer.requests())
        uploaded = uploaded || (request.startsWith("Upload /Dev/Preset/1") &&
                                !juce::CharacterFunctions::isDigit(request[20]));
    EXPECT_TRUE(uploaded) << peer.requests().joinIntoString("\n");
}

// A Varnello processor that stops answering at the initialisation after the load: the load ends
// without success once that request has run out of its reply budget, and the wait for the
// processor ends with the box naming it instead of staying on the preparing view. The processor is
// played in a process of its own.
TEST_F(LoadWaitsJourney, AVarnelloProcessorThatStopsAnsweringEndsTheWaitWithAMessage)
{
    throughDisplayServer();
    const juce::uint64 id = startHostedVarnelloPeer("VD-440-700000", "Hall DSP");
    ASSERT_NE(id, 0u);
    startOnNetworkView();
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            auto* found = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
            return found != nullptr && found->ZisDeviceOnline();
        },
        10000))
        << "the processor is found";
    const juce::File file = writeProjectWithDevice(home, "Hall.pjxml", 0, 700000, "Hall DSP");
    ASSERT_TRUE(file.existsAsFile());
    auto* device = openHallDSPMappedToHost(file);
    ASSERT_NE(device, nullptr);

    ASSERT_EQ(peerHost->Zsend("silentfrom 0 " + juce::String(ZVARNELLO_CPU_INITIALISE_AFTER_LOAD)), "ok");
    const ShortReplyBudget budget(600);
    WarningReader warnings(ZLiteral::ZgetLiteral(ZLITERAL_LOAD_FAILED));
    ASSERT_TRUE(loadDesignToDevices(file));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !warnings.texts.isEmpty(); }, 5000)) << "no box tells the failure";
    EXPECT_TRUE(warnings.texts[0].contains("Hall DSP" + stoppedAt(ZLiteral::ZgetLiteral(595)))) << warnings.texts[0];
    EXPECT_FALSE(console().ZgetProjectEditorPanel()->preparingLabel.isShowing());
    const auto commands = juce::StringArray::fromTokens(peerHost->Zsend("commands 0"), " ", "");
    EXPECT_EQ(commands[0], "ok");
    EXPECT_TRUE(commands.contains(juce::String(ZVARNELLO_CPU_INITIALISE_AFTER_LOAD)))
        << "the load reached the initialisation";
}

// A Varnello processor that holds its current values, as a running one does (its preset slot 70,
// enabled, one value a netlist entry), and a design with a gain: Load Design to Device(s) ends
// with the processor ready and no box, after the load's last step read those values as a preset
// read of slot 70 (begin 43, data 45, end 47, after the netlist run). A device without that slot
// answers the read with no data, which stops the load at "Reading Current Value". The processor is
// played in a process of its own.
TEST_F(LoadWaitsJourney, AVarnelloProcessorLoadEndsReadyAfterReadingItsCurrentValues)
{
    throughDisplayServer();
    const juce::uint64 id = startRunningVarnelloProcessor("VD-440-700000", "Hall DSP");
    ASSERT_NE(id, 0u) << "the processor is found";
    // The processor's design with a gain in its schematic: the netlist has an entry to read.
    const juce::File file = writeProjectWithDevice(home, "Hall.pjxml", 0, 700000, "Hall DSP");
    {
        auto project = ZProjectFile::ZopenProjectFile(file);
        ASSERT_NE(project, nullptr);
        ZSchematicContainer* schematic = nullptr;
        for (auto* child : project->ZgetChildList())
            if (auto* container = dynamic_cast<ZBaseContainer*>(child))
                for (auto* inner : container->ZgetChildList())
                    if (schematic == nullptr)
                        schematic = dynamic_cast<ZSchematicContainer*>(inner);
        ASSERT_NE(schematic, nullptr);
        std::unique_ptr<ZBaseObject> gain(ZBaseObject::ZcreateObject((ZorvanObjectID) 1, schematic, nullptr));
        auto* module = dynamic_cast<ZDSPModuleComponent*>(gain.get());
        ASSERT_NE(module, nullptr);
        module->ZreConstructIOPointsFromDefinition();
        module->ZsetName("Gain");
        module->x = module->y = 200;
        ASSERT_TRUE(schematic->ZaddChild(std::move(gain)));
        ASSERT_TRUE(project->ZsaveProjectXML(file));
    }
    loadHallDSPFromFileMenu(file);
    if (HasFatalFailure())
        return;
    const auto c = hostedVarnelloCommands();
    const auto run = std::find(c.begin(), c.end(), (juce::uint16) ZVARNELLO_CPU_NETLIST_RUN);
    ASSERT_NE(run, c.end()) << "the netlist was started";
    const std::vector<juce::uint16> read{ZVARNELLO_CPU_PRESET_READ_BEGIN, ZVARNELLO_CPU_PRESET_READ_DATA};
    EXPECT_NE(std::search(run, c.end(), read.begin(), read.end()), c.end()) << "the current values were read";
    EXPECT_EQ(c.back(), ZVARNELLO_CPU_PRESET_READ_END);
}

// The same processor and an empty design: its netlist holds no module, so the current-value read
// has no value to apply, and the load ends with the processor ready and no box all the same.
TEST_F(LoadWaitsJourney, AnEmptyVarnelloDesignLoadsToARunningProcessor)
{
    throughDisplayServer();
    const juce::uint64 id = startRunningVarnelloProcessor("VD-440-700000", "Hall DSP");
    ASSERT_NE(id, 0u) << "the processor is found";
    const juce::File file = writeProjectWithDevice(home, "Hall.pjxml", 0, 700000, "Hall DSP");
    loadHallDSPFromFileMenu(file);
    if (HasFatalFailure())
        return;
    const auto c = hostedVarnelloCommands();
    juce::String heard;
    for (auto command : c)
        heard << " " << (int) command;
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.back(), ZVARNELLO_CPU_PRESET_READ_END) << heard;
}
