// The card configuration dialog's screen for processors of the library: which groups it offers,
// where, and with the card lists of the schematic's sampling rate.
#include "ZCardDialogTestSupport.h"
#include "ZDialogTestSupport.h"

#include "app/tolmar/ZDeviceCardConfigDialog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLabelText.h"

namespace
{
class CardConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = zdialogs::ZmakeTolmarProject();
        ASSERT_NE(project, nullptr);
    }

    void TearDown() override { ZDeviceCardConfigDialog::ZdeleteInstance(); }

    ZTolmarDSPDevice* makeDevice(ZorvanObjectID id)
    {
        std::unique_ptr<ZTolmarDSPDevice> dsp(
            dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(id, project.get(), nullptr)));
        auto* added = dsp.get();
        if (dsp == nullptr || !dsp->ZcreateDefaultChild() || !project->ZaddChild(std::move(dsp)))
            return nullptr;
        added->ZreConstructIOPointsFromDefinition();
        return added;
    }

    std::unique_ptr<ZProjectContainer> project;
};
} // namespace

// Without templates the cards start at 80; the Dante and system groups follow; slot boxes past
// the device's slots are gone after a device with more; the cards listed are those of the
// schematic's rate (a rate index of 3 or more counts as 48 kHz).
TEST_F(CardConfig, GroupsFollowTheDefinitionAndTheSchematicRate)
{
    auto* eight = makeDevice(700701);
    auto* six = makeDevice(700700);
    ASSERT_TRUE(eight != nullptr && six != nullptr);
    auto* dialog = ZDeviceCardConfigDialog::ZgetInstance();
    auto& screen = dialog->configScreen;
    dialog->ZsetupDialog(eight);
    EXPECT_NE(screen.ZgetSelector(121), nullptr) << "slot 8";
    dialog->ZsetupDialog(six);
    EXPECT_FALSE(screen.templateGroup);
    EXPECT_EQ(screen.cardTop, 80);
    EXPECT_EQ(screen.danteTop, 80 + 6 * 25 + 40);
    EXPECT_EQ(screen.systemTop, screen.danteTop + 65);
    EXPECT_EQ(screen.systemHeight, 180) << "scheduler and controller";
    EXPECT_EQ(screen.getHeight(), screen.systemTop + 190);
    EXPECT_NE(screen.ZgetSelector(119), nullptr);
    for (int id : {120, 121})
        EXPECT_EQ(screen.ZgetSelector(id), nullptr) << id;
    for (int id : {166, 167})
    {
        ASSERT_NE(screen.ZgetSelector(id), nullptr) << id;
        EXPECT_EQ(screen.ZgetSelector(id)->optionNames,
                  (juce::StringArray{ZLabelText::ZgetLabelText(269), ZLabelText::ZgetLabelText(721)}));
    }

    const auto* definition = ZTolmarDeviceDefinition::Zof(six->definition);
    auto* schematic = six->zgetFirstSchematic();
    ASSERT_NE(schematic, nullptr);
    const std::pair<int, int> rates[] = {{1, 1}, {0, 0}, {3, 0}};
    for (const auto& [rate, index] : rates)
    {
        SCOPED_TRACE(rate);
        schematic->samplingRate = rate;
        dialog->ZsetupDialog(six);
        ASSERT_NE(screen.ZgetSelector(114), nullptr);
        EXPECT_EQ(screen.ZgetSelector(114)->optionNames, definition->ZgetSlotChoiceDescriptions(0, index));
        EXPECT_EQ(screen.ZgetSelector(162)->optionNames, definition->ZgetDanteChoiceDescriptions(index));
    }
    EXPECT_NE(definition->ZgetSlotChoiceDescriptions(0, 1), definition->ZgetSlotChoiceDescriptions(0, 0))
        << "the rates offer different cards";
}

// A definition offering the controller without the scheduler: the system group is 180 high,
// the controller box in its second row; no device shows only the notice, 45 high.
TEST_F(CardConfig, ControllerAloneAndNoDevice)
{
    auto* device = makeDevice(700700);
    ASSERT_NE(device, nullptr);
    auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(700700u));
    ASSERT_NE(definition, nullptr);
    // The definition is the process's: it gets back what it offered before.
    struct Restore
    {
        ZTolmarDeviceDefinition& d;
        const bool scheduler = d.scheduler, controller = d.controller;
        ~Restore() { d.scheduler = scheduler, d.controller = controller; }
    } restore{*definition};
    definition->scheduler = false;
    definition->controller = true;
    auto* dialog = ZDeviceCardConfigDialog::ZgetInstance();
    auto& screen = dialog->configScreen;
    dialog->ZsetupDialog(device);
    EXPECT_EQ(screen.systemHeight, 180);
    EXPECT_EQ(screen.ZgetSelector(166), nullptr);
    ASSERT_NE(screen.ZgetSelector(167), nullptr);
    EXPECT_EQ(screen.ZgetSelector(167)->comboBox.getY(), screen.systemTop + 100);

    dialog->ZsetupDialog(nullptr);
    EXPECT_EQ(screen.getHeight(), 45);
    EXPECT_EQ(screen.ZgetSelector(114), nullptr);
    screen.setSize(600, 45);
    const auto shot = screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
    auto isRed = [](juce::Colour c) { return c.getRed() > 180 && c.getGreen() < 80 && c.getBlue() < 80; };
    EXPECT_GT(ztest::ZcountPixels(shot, {55, 22, 300, 20}, isRed), 20);
}
