// The card mismatch warning in a real window: a physical processor reporting its cards next to a
// design processor holding others, row by row, with the rows that differ marked.
#include "ZCardDialogTestSupport.h"
#include "ZDialogTestSupport.h"

#include "app/tolmar/ZDeviceCardConfigWarningDialog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/foundation/ZGUIConstant.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZPropertyDataList.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"

namespace
{
class CardWarning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = zdialogs::ZmakeTolmarProject();
        ASSERT_NE(project, nullptr);
        design.reset(dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(700700, project.get(), nullptr)));
        ASSERT_NE(design, nullptr);
        // The processor reports: slot 1 a 4-input analog card, slot 2 an 8-input, slot 3 an
        // 8-output one, no Dante card.
        auto identity = std::make_unique<ZTolmarDeviceID>();
        identity->deviceID = 0x00A1B2C3D4E5ull;
        identity->deviceCardDefinitionID[1] = 600100;
        identity->deviceCardDefinitionID[2] = 600103;
        identity->deviceCardDefinitionID[3] = 600104;
        for (int i = 4; i <= ZTolmarDeviceID::C_numCardSlots; ++i)
            identity->deviceCardDefinitionID[i] = ZTolmarDeviceID::C_noCardDefinition;
        proxy = std::make_unique<ZTolmarDeviceProxy>(std::move(identity));
        definition = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(700700u));
        ASSERT_NE(definition, nullptr);
        proxy->ZsetDeviceDefinitionCache(definition);
        physical = std::make_unique<ZTolmarPhysicalDevice>(proxy.get());
    }

    void TearDown() override { ZDeviceCardConfigWarningDialog::ZdeleteInstance(); }

    // Puts the card of that name into the design's slot as the card selector does.
    void pickCard(int slot, const juce::String& name)
    {
        const int position = definition->ZgetSlotChoiceNames(slot, 0).indexOf(name);
        ASSERT_GE(position, 0) << name;
        juce::var value = definition->ZgetSlotChoiceDescriptions(slot, 0)[position];
        ASSERT_TRUE(design->ZsetProperty((ZorvanPropertyID) (114 + slot), value));
    }

    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZTolmarDSPDevice> design;
    ZTolmarDeviceDefinition* definition = nullptr;
    std::unique_ptr<ZTolmarDeviceProxy> proxy;
    std::unique_ptr<ZTolmarPhysicalDevice> physical;
};
} // namespace

// Equal cards and a compatible card agree; a card the design lacks, and the Dante card the
// design holds but the processor does not report, are marked in pink with a red caption.
TEST_F(CardWarning, RowsCompareTheReportedCardsWithTheDesignsCards)
{
    pickCard(0, "MIC_IN_4");    // the reported ANALOG_IN_4 names it compatible
    pickCard(1, "ANALOG_IN_8"); // equal
    {
        const int position = definition->ZgetDanteChoiceNames(0).indexOf("DANTE_64_48K");
        ASSERT_GE(position, 0);
        juce::var value = definition->ZgetDanteChoiceDescriptions(0)[position];
        ASSERT_TRUE(design->ZsetProperty((ZorvanPropertyID) 162, value));
    }
    ASSERT_NE(design->danteOptionCard, nullptr);
    auto* dialog = ZDeviceCardConfigWarningDialog::ZgetInstance();
    dialog->ZactivateScreen(design.get(), physical.get());
    auto& screen = *ZDeviceCardConfigWarningDialog::C_warningScreen;
    EXPECT_EQ(screen.slotCount, 6);
    EXPECT_EQ(screen.cardHeight, 6 * 25 + 75);
    EXPECT_EQ(screen.danteTop, 6 * 25 + 95);
    EXPECT_EQ(screen.getHeight(), 6 * 25 + 95 + 110);

    const juce::String empty = ZLabelText::ZgetLabelText(676);
    struct Row
    {
        int row;
        juce::String physical, design;
        bool agrees;
    };
    const Row rows[] = {{0, "ANALOG_IN_4", "MIC_IN_4", true},
                        {1, "ANALOG_IN_8", "ANALOG_IN_8", true},
                        {2, "ANALOG_OUT_8", empty, false},
                        {3, empty, empty, true},
                        {5, empty, empty, true},
                        {24, empty, design->danteOptionCard->definition->name, false}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        auto& p = screen.physicalFields[(size_t) r.row];
        auto& d = screen.designFields[(size_t) r.row];
        EXPECT_EQ(p.getText(), r.physical);
        EXPECT_EQ(d.getText(), r.design);
        EXPECT_EQ(screen.rowAgrees[(size_t) r.row], r.agrees);
        EXPECT_TRUE(p.isVisible() && d.isVisible() && !p.isEnabled() && !d.isEnabled());
        EXPECT_EQ(p.findColour(juce::TextEditor::backgroundColourId),
                  r.agrees ? ZGUIConstant::C_fieldDisabledColour : juce::Colours::pink);
    }
    EXPECT_FALSE(screen.physicalFields[6].isVisible()) << "rows past the slot count are hidden";

    // In the window: the ground, the pink field of slot 3, the red caption before it, the red
    // message; "Ok" closes with 0.
    zdialogs::ResultRecorder recorder;
    ASSERT_NE(zdialogs::show(*dialog, 9), nullptr);
    ztest::ZpumpFor(50);
    const auto shot = dialog->createComponentSnapshot(dialog->getLocalBounds(), true, 1.0f);
    ztest::ZexpectPixel(shot, {20, 5}, ZGUIConstant::C_dialogScreenBackgroundColour, 2, "warning ground");
    const auto field = screen.physicalFields[2].getBounds() + screen.getPosition();
    ztest::ZexpectPixel(shot, {field.getRight() - 4, field.getCentreY()}, juce::Colours::pink, 6, "pink field");
    auto isRed = [](juce::Colour c) { return c.getRed() > 180 && c.getGreen() < 80 && c.getBlue() < 80; };
    EXPECT_GT(ztest::ZcountPixels(shot, {75, screen.cardTop + 100, 110, 20}, isRed), 10) << "slot 3 caption";
    EXPECT_EQ(ztest::ZcountPixels(shot, {75, screen.cardTop + 50, 110, 20}, isRed), 0) << "slot 1 caption";
    EXPECT_GT(ztest::ZcountPixels(shot, dialog->messageLabel.getBounds(), isRed), 20) << "the message";
    EXPECT_TRUE(dialog->messageLabel.getText().contains("\n"));
    ztest::ZUser user;
    user.ZclickCentre(dialog->okButton);
    ASSERT_TRUE(zdialogs::closed(*dialog));
    EXPECT_EQ(recorder.results, (std::vector<std::pair<int, int>>{{9, 0}}));
}

// A processor without a definition offers nothing to compare: a 45-pixel screen with the notice
// in red; a physical device going away is forgotten.
TEST_F(CardWarning, NothingToCompareAndADeviceGoingAway)
{
    auto* dialog = ZDeviceCardConfigWarningDialog::ZgetInstance();
    auto& screen = *ZDeviceCardConfigWarningDialog::C_warningScreen;
    dialog->ZactivateScreen(design.get(), physical.get());
    physical.reset();
    EXPECT_EQ(screen.physicalDevice, nullptr);
    EXPECT_EQ(screen.designDevice, design.get());
    design.reset();
    EXPECT_EQ(screen.designDevice, nullptr);

    ZTolmarDeviceProxy bare(std::make_unique<ZTolmarDeviceID>());
    ZTolmarPhysicalDevice unknown(&bare);
    dialog->ZactivateScreen(nullptr, &unknown);
    EXPECT_EQ(screen.getHeight(), 45);
    EXPECT_FALSE(screen.cardGroup || screen.danteGroup);
    EXPECT_FALSE(screen.physicalFields[0].isVisible());
    EXPECT_EQ(dialog->C_warningScroll->getHorizontalScrollBar().isVisible(), false);
    const auto shot = screen.createComponentSnapshot(screen.getLocalBounds(), true, 1.0f);
    auto isRed = [](juce::Colour c) { return c.getRed() > 180 && c.getGreen() < 80 && c.getBlue() < 80; };
    EXPECT_GT(ztest::ZcountPixels(shot, {55, 22, 300, 15}, isRed), 20);
}
