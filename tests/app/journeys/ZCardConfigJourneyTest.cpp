// A card-configurable processor dropped from the library opens the card dialog in the real
// window: a design template fetched from the download server and chosen by mouse, a card the
// processor cannot take refused, the scheduler master chosen; "Ok" imports the template. The
// processor schematic's sheet checks card choices and a new sampling rate against the cards.
#include "ZDesignTemplateTestServer.h"
#include "ZJourneySupport.h"

#include "app/tolmar/ZDeviceCardConfigDialog.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/foundation/ZGUIConstant.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLiteral.h"

using namespace zjourney;

TEST_F(Journey, ADroppedProcessorGetsATemplateCardsAndTheSchedulerInTheCardDialog)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);

    // Set-up: the server offers "Hall", a processor design with its picture.
    ztest::ZDesignTemplateTestServer server;
    ASSERT_TRUE(server.Zstart());
    juce::String model;
    {
        std::unique_ptr<ZProjectContainer> scratch(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        ASSERT_NE(scratch, nullptr);
        scratch->projectType = 1;
        std::unique_ptr<ZTolmarDSPDevice> dsp(
            dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(C_dspDeviceID, scratch.get(), nullptr)));
        auto* device = dsp.get();
        ASSERT_TRUE(dsp != nullptr && dsp->ZcreateDefaultChild() && scratch->ZaddChild(std::move(dsp)));
        model = device->ZgetDeviceModel();
        const juce::File design = server.downloads.file("hall.sxml");
        ASSERT_TRUE(device->ZexportSchematic(design));
        juce::MemoryBlock bytes;
        ASSERT_TRUE(design.loadFileAsData(bytes));
        ASSERT_TRUE(server.Zpublish(
            "hall.zip", {{"hall.sxml", bytes}, {"hall.png", ztest::ZDesignTemplateTestServer::Zpicture(juce::Colours::green)}}));
    }
    ztest::ZDesignTemplateTestServer::ZloadList(
        "<DSP_DESIGN_TEMPLATES><DESIGN_LIST DESIGN_TEMPLATE_VERSION=\"1\">"
        "<DESIGN NAME=\"Hall\" DESC=\"Two zones\" DESIGN_CACHE_LOCATION=\"hall.sxml\" IMAGE_CACHE_LOCATION=\"hall.png\" "
        "DESIGN_DOWNLOAD_URL=\"" + juce::String(ztest::ZDesignTemplateTestServer::C_site) + "hall.zip\" "
        "SUPPORTED_MODEL=\"(" + model + ")\"/></DESIGN_LIST></DSP_DESIGN_TEMPLATES>");

    // The processor dropped: the dialog opens with the template not downloaded yet.
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 6 card slots", {200, 200}));
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* device = devices[0];
    ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(label(674)) != nullptr; }, 3000));
    auto* dialog = ZDeviceCardConfigDialog::ZgetInstance();
    auto& screen = dialog->configScreen;
    ASSERT_TRUE(screen.templateGroup);
    ASSERT_EQ(screen.items.size(), 1);
    EXPECT_EQ(screen.items[0]->name, "Hall (Design Not Downloaded Yet)");
    EXPECT_TRUE(screen.blankItem->isSelected());

    // "Update All Design Templates" fetches it over HTTPS; chosen by mouse, it shows its text.
    user.ZclickCentre(screen.updateButton);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.templates[0]->cached && !screen.templates[0]->queued; }, 30000));
    ztest::ZpumpFor(60);
    EXPECT_EQ(screen.items[0]->name, "Hall");
    user.Zclick(screen.tree, screen.items[0]->getItemPosition(true).getCentre());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return screen.items[0]->isSelected(); }));
    EXPECT_EQ(screen.description.getText(), "Two zones");

    // Three 8-input cards fit; a fourth would pass the processor's analog inputs: refused, and
    // the slot shows its card again.
    const auto* definition = ZTolmarDeviceDefinition::Zof(device->definition);
    ASSERT_NE(definition, nullptr);
    const int position = definition->ZgetSlotChoiceNames(0, 0).indexOf("ANALOG_IN_8");
    ASSERT_GE(position, 0);
    const juce::String card = definition->ZgetSlotChoiceDescriptions(0, 0)[position];
    for (int slot = 0; slot < 3; ++slot)
    {
        ASSERT_TRUE(user.ZchooseInList(screen.ZgetSelector(114 + slot)->comboBox, card)) << slot;
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->slotCardNames[(size_t) slot] == "ANALOG_IN_8"; }, 2000));
    }
    auto& fourth = screen.ZgetSelector(117)->comboBox;
    const juce::String before = fourth.getText();
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0);
        ASSERT_TRUE(user.ZchooseInList(fourth, card));
        ztest::ZpumpFor(100);
    }
    EXPECT_TRUE(device->slotCardNames[3].isEmpty());
    EXPECT_EQ(fourth.getText(), before);

    // The scheduler master, chosen in its box, is the device's at once.
    auto* scheduler = screen.ZgetSelector(166);
    ASSERT_NE(scheduler, nullptr);
    ASSERT_TRUE(user.ZchooseInList(scheduler->comboBox, label(721)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->scheduleOption; }, 2000));

    // The window: its ground, the group frames, the template's green preview.
    const auto shot = dialog->createComponentSnapshot(dialog->getLocalBounds(), true, 1.0f);
    ztest::ZexpectPixel(shot, {10, 200}, ZGUIConstant::C_propertyPanelBackgroundColour, 2, "card dialog ground");
    ztest::ZexpectPixel(shot, {50, screen.cardTop + 60}, ZGUIConstant::C_propertyPanelGroupBoxColour, 40, "card group frame");
    const auto previewArea = screen.preview.getBounds() + screen.getPosition();
    EXPECT_GT(ztest::ZcountPixels(shot, previewArea, [](juce::Colour c) { return c.getGreen() > 100 && c.getRed() < 40; }), 20);

    // "Ok" imports the template into the new processor and closes the dialog.
    const auto* schematicBefore = device->children.getFirst();
    user.ZclickCentre(dialog->okButton);
    ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(label(674)) == nullptr; }, 3000));
    EXPECT_NE(device->children.getFirst(), schematicBefore);
    EXPECT_TRUE(device->scheduleOption);
}

// In an open processor schematic's sheet: a card choice past the analog inputs is refused with
// the reason; a new sampling rate that a card does not support names the card and asks first:
// "Cancel" keeps rate and card, "Yes" removes the card and takes the rate.
TEST_F(Journey, SchematicSheetChecksCardChoicesAndAsksBeforeARateDropsACard)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 8 card slots", {200, 200}));
    auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* device = devices[0];
    const auto* definition = ZTolmarDeviceDefinition::Zof(device->definition);
    ASSERT_NE(definition, nullptr);
    auto description = [&](const juce::String& name)
    {
        const int position = definition->ZgetSlotChoiceNames(0, 0).indexOf(name);
        return position < 0 ? juce::String() : definition->ZgetSlotChoiceDescriptions(0, 0)[position];
    };
    const juce::String analog = description("ANALOG_IN_8"), aes = description("AES_IN_4");
    ASSERT_TRUE(analog.isNotEmpty() && aes.isNotEmpty());

    // In the card dialog: a 48 kHz-only card in slot 1 and four 8-input cards, the analog cap's worth.
    ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(label(674)) != nullptr; }, 3000));
    auto& screen = ZDeviceCardConfigDialog::ZgetInstance()->configScreen;
    const juce::StringArray cards{aes, analog, analog, analog, analog};
    for (int slot = 0; slot < cards.size(); ++slot)
    {
        ASSERT_TRUE(user.ZchooseInList(screen.ZgetSelector(114 + slot)->comboBox, cards[slot])) << slot;
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->slotCardNames[(size_t) slot].isNotEmpty(); }, 2000));
    }
    ASSERT_TRUE(closeCardDialogByMouse());
    ASSERT_EQ(device->slotCardNames[0], "AES_IN_4");

    auto* schematicEditor = openSchematicOfBlock(device);
    ASSERT_NE(schematicEditor, nullptr);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(schematicEditor->ZgetModelContainer());
    ASSERT_NE(schematic, nullptr);
    ASSERT_EQ(schematic->samplingRate, 0);
    ASSERT_TRUE(showPageSheet(*schematicEditor, 43));
    ASSERT_TRUE(inspector().ZisPropertyShown(119));

    // A fifth 8-input card in slot 6: refused with the reason, the slot stays empty.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, juce::String(definition->maxAnalogIn));
        ASSERT_TRUE(chooseInList(*inspector().ZgetBox(119)->ZgetPropertyUI(), analog));
        ztest::ZpumpFor(100);
        ASSERT_EQ(prompter.seen.size(), 1u);
    }
    EXPECT_TRUE(device->slotCardNames[5].isEmpty());

    // 96 kHz: the question names the card; "Cancel" changes nothing.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesCancel, 1, "    AES_IN_4\n");
        chooseInInspector(43, 1);
        ASSERT_EQ(prompter.seen.size(), 1u);
        EXPECT_EQ(prompter.seen[0].title, label(85));
        EXPECT_TRUE(prompter.seen[0].text.startsWith(ZLiteral::ZgetLiteral(383)));
        EXPECT_TRUE(prompter.seen[0].text.endsWith(ZLiteral::ZgetLiteral(384)));
        EXPECT_FALSE(prompter.seen[0].text.contains("ANALOG_IN_8")) << "a card for every rate is not listed";
    }
    EXPECT_EQ(schematic->samplingRate, 0);
    EXPECT_EQ(device->slotCardNames[0], "AES_IN_4");

    // Again, "Yes": the card goes, the other cards stay, the rate is taken.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesCancel, 0, "AES_IN_4");
        chooseInInspector(43, 1);
    }
    EXPECT_EQ(schematic->samplingRate, 1);
    EXPECT_TRUE(device->slotCardNames[0].isEmpty());
    EXPECT_EQ(device->slotCardNames[1], "ANALOG_IN_8");
}
