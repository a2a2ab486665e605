// Devices found on the network become a new project in the real window, by mouse: a device kept
// out of Tolmar projects makes a Varnello project, a Dante device
// becomes a Dante design device with the channel names it reported, and a lone processor with
// design templates is offered them.
#include "ZJourneySupport.h"
#include "gui/dante/ZDanteNetwork.h"

#include "app/dialogs/ZConsoleDesignTemplateSelectionDialog.h"
#include "core/ZDSPDesignInfo.h"
#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/devices/ZBlockDeviceSteps.h"
#include "model/devices/ZDanteDevice.h"
#include "model/devices/ZTolmarDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemIO.h"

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
                                  "SUPPORTED_MODEL=\"(" + model + ")\"/></DESIGN_LIST></DSP_DESIGN_TEMPLATES>";
        if (!dataFolder().getChildFile(ZDSPDesignInfo::C_listFileName).replaceWithText(list))
            return false;
        ZDSPDesignInfo::ZloadDesignListFromFile(dataFolder().getFullPathName());
        return ZDSPDesignInfo::ZhasDesignDescription(model);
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
    auto* device = dynamic_cast<ZTolmarBaseDevice*>(project->ZgetChildList()[0]);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->name, "Hall DSP");
    EXPECT_EQ(device->mappedPhysicalDeviceID, (juce::int64) varnelloID);
    EXPECT_TRUE(console().ZgetProjectEditorPanel()->isShowing());
}

TEST_F(NewProjectJourney, ADanteDeviceBecomesADanteDesignDeviceBesideTwoProcessors)
{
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
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return physical->ZgetDanteNumOfInput() == 3; }));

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
