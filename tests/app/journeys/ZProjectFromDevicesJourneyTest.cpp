// Devices found on the network become a new project in the real window, by mouse: a device kept
// out of Tolmar projects makes a Varnello project, a Dante device
// becomes a Dante design device with the channel names it reported, a lone processor with
// design templates is offered them, reported option cards fill the slots, and devices of two
// families or over their analog limit are refused.
#include "ZJourneySupport.h"
#include "ZScriptedPrompter.h"
#include "gui/dante/ZDanteNetwork.h"

#include "app/dialogs/ZConsoleDesignTemplateSelectionDialog.h"
#include "core/ZDSPDesignInfo.h"
#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/devices/ZBlockDeviceSteps.h"
#include "model/dante/ZDanteDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemIO.h"
#include "texts/ZLiteral.h"

using namespace zjourney;

namespace
{
class NewProjectJourney : public Journey
{
protected:
    // The online tile of the device with this registry ID (null on time-out).
    ZNVDeviceGUIComponent* tileWithID(juce::uint64 id)
    {
        ZNVDeviceGUIComponent* tile = nullptr;
        ztest::ZpumpUntil(
            [&]
            {
                tile = nullptr;
                if (auto* display = networkDisplay())
                    for (auto* t : display->ZgetTiles())
                        if (ZNetworkViewDisplay::ZgetTileDeviceID(t) == id)
                            tile = t;
                auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
                return tile != nullptr && tile->isShowing() && device != nullptr && device->ZisDeviceOnline();
            },
            10000);
        return tile;
    }

    // A design template list offering one design for the physical model of the device model.
    bool offerTemplateFor(const juce::String& deviceModel)
    {
        const auto* definition =
            dynamic_cast<const ZCardBasedDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(deviceModel));
        if (definition == nullptr)
            return false;
        const juce::String model = definition->physicalModel;
        const juce::String list = "<DSP_DESIGN_TEMPLATES><DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"1\">"
                                  "<DESIGN NAME=\"Meeting Room\" DESC=\"Two zones\" DESIGN_CACHE_LOCATION=\"m.sxml\" "
                                  "IMAGE_CACHE_LOCATION=\"m.png\" DESIGN_DOWNLOAD_URL=\"http://127.0.0.1:9/m.zip\" "
                                  "SUPPORTED_MODEL=\"(" +
                                  model + ")\"/></DESIGN_LIST></DSP_DESIGN_TEMPLATES>";
        if (!dataFolder().getChildFile(ZDSPDesignInfo::C_listFileName).replaceWithText(list))
            return false;
        ZDSPDesignInfo::ZloadDesignListFromFile(dataFolder().getFullPathName());
        return ZDSPDesignInfo::ZhasDesignDescription(model);
    }

    // Clicks "Create New Project from Selected Device(s)" where a box is expected instead of a
    // project; the text of that box (empty when none came).
    juce::String refusalOfSelectedDevices()
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0);
        if (!user.ZclickText(ZLabelText::ZgetLabelText(172)) ||
            !ztest::ZpumpUntil([&] { return !prompter.seen.empty(); }, 3000))
            return {};
        return prompter.seen.front().text;
    }

    void TearDown() override
    {
        ZDSPDesignInfo::C_downloaded.ZcleanupList();
        Journey::TearDown();
    }
};

juce::StringArray danteLabels(const juce::OwnedArray<ZIO>& points)
{
    juce::StringArray labels;
    for (auto* point : ZBlockDeviceSteps::ZdantePoints(points))
        labels.add(point->label);
    return labels;
}
} // namespace

TEST_F(NewProjectJourney, AVarnelloProcessorMakesAVarnelloProject)
{
    throughDisplayServer();
    // The processor's model is kept out of Tolmar projects.
    varnelloPeerAddress = "127.0.0.224";
    startVarnelloPeer("VD-440-700000", "Hall DSP");
    ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
    const juce::uint64 varnelloID = varnelloPeer->identity.deviceID;
    auto* varnelloTile = tileWithID(varnelloID);
    ASSERT_NE(varnelloTile, nullptr);

    selectTiles({varnelloTile});
    ASSERT_TRUE(createProjectFromSelectedDevices());
    auto* project = console().ZgetProjectContainer();
    EXPECT_EQ(project->projectType, 0) << "a device kept out of Tolmar projects makes a Varnello project";
    ASSERT_EQ(project->ZgetChildList().size(), 1);
    auto* device = dynamic_cast<ZCardBlockDevice*>(project->ZgetChildList()[0]);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name, "Hall DSP");
    EXPECT_EQ(device->mappedPhysicalDeviceID, (juce::int64) varnelloID);
    EXPECT_TRUE(console().ZgetProjectEditorPanel()->isShowing());
}

TEST_F(NewProjectJourney, ADanteDeviceBecomesADanteDesignDeviceBesideTwoProcessors)
{
    throughDisplayServer();
    // Dante device "Stage": three receive channels (the third named with blanks only), two
    // transmit channels (the first labelled, the second with its name only).
    ztest::DanteStandIn standIn("127.0.0.4");
    ASSERT_TRUE(standIn.start());
    const juce::uint64 danteID = ztest::DanteNetwork::script(standIn, "Stage", 3, 2);
    standIn.routing.change("Stage",
                           [](ztest::DanteStandInRouting::Device& d)
                           {
                               d.rx[2].name = "   ";
                               d.tx[0].label = "Lectern";
                           });
    startPeers(2);
    ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
    ASSERT_TRUE(offerTemplateFor(peers[0]->options.model));
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 2u);
    auto* danteTile = tileWithID(danteID);
    ASSERT_NE(danteTile, nullptr);
    auto* physical = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(danteID);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return physical->ZgetNetworkAudio()->ZgetDanteNumOfInput() == 3; }));

    selectTiles({tiles[0], danteTile, tiles[1]});
    ASSERT_TRUE(createProjectFromSelectedDevices());
    auto* project = console().ZgetProjectContainer();
    EXPECT_EQ(project->projectType, 1);
    const auto children = project->ZgetChildList();
    ASSERT_EQ(children.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        auto* placed = dynamic_cast<ZSizableComponent*>(children[i]);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ((int) placed->x, 100 + 150 * i);
        EXPECT_EQ((int) placed->y, 50);
    }
    auto* dante = dynamic_cast<ZDanteDevice*>(children[1]);
    ASSERT_NE(dante, nullptr);
    EXPECT_EQ(dante->objectID, 701002u);
    EXPECT_EQ(dante->name, physical->name);
    EXPECT_EQ(dante->mappedPhysicalDeviceID, (juce::int64) danteID);
    EXPECT_EQ((int) dante->ZSizableComponent::width, 250);
    EXPECT_EQ((int) dante->ZSizableComponent::height, 120);
    EXPECT_TRUE(danteLabels(dante->inputPoints).joinIntoString("|").startsWith("Stage-rx0|Stage-rx1||"));
    EXPECT_TRUE(danteLabels(dante->outputPoints).joinIntoString("|").startsWith("Lectern|Stage-tx1|"));

    // Two processors: no design template is offered.
    ztest::ZpumpFor(300);
    EXPECT_FALSE(ZConsoleDesignTemplateSelectionDialog::ZgetInstance()->isShowing());
}

TEST_F(NewProjectJourney, ALoneProcessorIsOfferedItsDesignTemplates)
{
    throughDisplayServer();
    startPeers(2);
    ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
    ASSERT_TRUE(offerTemplateFor(peers[0]->options.model));
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 2u);

    selectTiles({tiles[0]});
    ASSERT_TRUE(createProjectFromSelectedDevices());
    auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    EXPECT_TRUE(console().ZgetProjectEditorPanel()->isShowing()) << "the project view is shown first";
    ASSERT_TRUE(closeDialogByMouse(ZLabelText::ZgetLabelText(854), ZLabelText::ZgetLabelText(ZLABEL_OK)));
    EXPECT_EQ(console().ZgetProjectContainer()->ZgetChildList().size(), 1);
}

// The same processor listed twice is one device, so the project holds a lone processor and the
// templates are offered.
TEST_F(NewProjectJourney, AProcessorListedTwiceIsOneDevice)
{
    throughDisplayServer();
    startPeers(1);
    ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
    ASSERT_TRUE(offerTemplateFor(peers[0]->options.model));
    ASSERT_EQ(waitForTiles().size(), 1u);
    juce::Array<juce::int64> twice{(juce::int64) peers[0]->macKey(), (juce::int64) peers[0]->macKey()};
    console().ZcreateNewProjectHandler(twice);
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->ZgetChildList().size(), 1);
    auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetInstance();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dialog->isShowing(); }));
    ASSERT_TRUE(closeDialogByMouse(ZLabelText::ZgetLabelText(854), ZLabelText::ZgetLabelText(ZLABEL_OK)));
}

// A Tolmar processor (kept out of Varnello projects) and a Varnello one (kept out of Tolmar
// projects) selected together: the box says why and no project is made.
TEST_F(NewProjectJourney, ProcessorsOfTwoFamiliesAreRefused)
{
    throughDisplayServer();
    varnelloPeerAddress = "127.0.0.225";
    startVarnelloPeer("VD-440-700000", "Hall DSP");
    startPeers(1);
    ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
    auto* varnelloTile = tileWithID(varnelloPeer->identity.deviceID);
    ASSERT_NE(varnelloTile, nullptr);
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 1u);

    selectTiles({tiles[0], varnelloTile});
    EXPECT_EQ(refusalOfSelectedDevices(), ZLiteral::ZgetLiteral(359));
    EXPECT_EQ(console().ZgetProjectContainer(), nullptr) << "no project remains";
    EXPECT_TRUE(varnelloTile->isShowing()) << "the network view stays";
}

// Analog inputs exactly at the model's limit (28) make the project; four more are refused with
// the device's name and the limit in the box.
TEST_F(NewProjectJourney, AnalogInputsAtTheLimitPassAndOverItAreRefused)
{
    throughDisplayServer();
    // Card types of the model's table: 4 an 8-input card, 1 a 4-input card.
    startPeers(1, "TD-6-700700", {{1, 4}, {2, 4}, {3, 4}, {4, 1}});
    startPeers(1, "TD-6-700700", {{1, 4}, {2, 4}, {3, 4}, {4, 1}, {6, 1}});
    ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 2u);

    selectTiles({tiles[1]});
    EXPECT_EQ(refusalOfSelectedDevices(), ZLiteral::ZgetLiteral(12) + "Rack-2" + ZLiteral::ZgetLiteral(415) +
                                              ZLiteral::ZgetLiteral(412) + "28" + ZLiteral::ZgetLiteral(414));
    EXPECT_EQ(console().ZgetProjectContainer(), nullptr) << "no project remains";

    selectTiles({tiles[0]});
    {
        ztest::ZScriptedPrompter noBox; // a refusal here fails instead of waiting for a click
        ASSERT_TRUE(createProjectFromSelectedDevices());
    }
    const auto children = console().ZgetProjectContainer()->ZgetChildList();
    ASSERT_EQ(children.size(), 1);
    auto* device = dynamic_cast<ZCardBlockDevice*>(children[0]);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->slotCardNames[3], "ANALOG_IN_4");
}

// What a processor reports for each slot decides the design device's card there.
TEST_F(NewProjectJourney, ReportedSlotsGiveTheDesignDevicesCards)
{
    throughDisplayServer();
    ASSERT_NO_FATAL_FAILURE(startOnNetworkView());
    // Board types the model's table leaves unused stand for the Ethernet port module and for an ID
    // naming no card; the model itself fits a 4-output card in slots 3 to 5. Both are undone when
    // the definitions load again with the next window.
    auto* definition =
        dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition("TD-6-700700"));
    ASSERT_TRUE(definition != nullptr && definition->deviceModelDefinition != nullptr);
    auto& boardTable = const_cast<ZDeviceModelDefinition*>(definition->deviceModelDefinition)->boardTable;
    const auto savedTable = boardTable;
    const auto savedFixed = definition->fixedCardNames;
    boardTable[19] = 600143;
    boardTable[20] = 600999;
    for (int s = 2; s <= 4; ++s)
        definition->fixedCardNames[(size_t) s] = "ANALOG_OUT_4";

    struct Case
    {
        int slot;
        int reportedType; // -1: not reported
        const char* card; // the design device's card there, "" none
        const char* why;
    };
    const Case cases[] = {
        {1, 4, "ANALOG_IN_8", "a card of the model's table"},
        {2, 19, "NET_VOLTAGE_OUT", "module 600143 gives the card of 600119"},
        {3, 99, "ANALOG_OUT_4", "9999999 (a type past the table) leaves the model's card"},
        {4, 0, "", "0 empties the slot"},
        {5, 20, "", "an ID naming no card empties the slot"},
        {6, -1, "", "nothing reported empties the slot"},
    };
    std::vector<std::pair<int, int>> reported;
    for (const auto& c : cases)
        if (c.reportedType >= 0)
            reported.push_back({c.slot, c.reportedType});
    startPeers(1, "TD-6-700700", reported);
    const auto tiles = waitForTiles();
    ASSERT_EQ(tiles.size(), 1u);
    auto* physical = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(peers[0]->macKey());
    auto* identity = dynamic_cast<ZTolmarDeviceProxy*>(physical->ZgetDeviceProxy())->ZgetTolmarDeviceID();
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return identity->deviceCardDefinitionID[2] == 600143; }));
    EXPECT_EQ(identity->deviceCardDefinitionID[3], 9999999);

    selectTiles({tiles[0]});
    {
        ztest::ZScriptedPrompter noBox;
        ASSERT_TRUE(createProjectFromSelectedDevices());
    }
    boardTable = savedTable;
    definition->fixedCardNames = savedFixed;
    const auto children = console().ZgetProjectContainer()->ZgetChildList();
    ASSERT_EQ(children.size(), 1);
    auto* device = dynamic_cast<ZCardBlockDevice*>(children[0]);
    ASSERT_NE(device, nullptr);
    for (const auto& c : cases)
    {
        const auto s = (size_t) c.slot - 1;
        EXPECT_EQ(device->slotCardNames[s], c.card) << "slot " << c.slot << ": " << c.why;
        const auto* card = device->slotCards[s].get();
        EXPECT_EQ(card != nullptr, juce::String(c.card).isNotEmpty()) << "slot " << c.slot << ": " << c.why;
    }
    ASSERT_NE(device->slotCards[1], nullptr);
    EXPECT_EQ(device->slotCards[1]->objectID, 600119u);
}
