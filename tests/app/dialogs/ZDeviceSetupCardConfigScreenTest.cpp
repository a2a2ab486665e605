// The "Device Option Configuration" tab in the real set-up dialog, against a loopback Tolmar
// device: the cards and rate the device reports, and what a rate change sends.
#include "ZSetupTestDevices.h"
#include "ZSetupTabFixture.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/foundation/ZGUIConstant.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/tolmar/ZTolmarFamily.h"

using namespace zdialogs;

namespace
{
constexpr const char* c_cardTabCaption = "Device Option Configuration";

class CardTab : public SetupTabFixture
{
protected:
    static void SetUpTestSuite()
    {
        if (ZDefinitionLibraryManager::ZfindDefinition(700701u) == nullptr)
        {
            ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
        }
    }

    void SetUp() override
    {
        SetupTabFixture::SetUp();
    }

    // A device address of its own: a device-information answer may reach the program's device
    // registry too, which other tests' devices must not find filled.
    ztest::TolmarTestPeer::Options peerOptions() const override
    {
        ztest::TolmarTestPeer::Options options;
        options.mac = "00-1A-2B-3C-4D-7C";
        return options;
    }

    void TearDown() override
    {
        closeSetupDialog();
        settle();
        physical.reset();
        proxy.reset();
        ztest::TolmarServiceFixture::TearDown();
    }

    // The loopback device of the model as a DSP processor (or another Tolmar device), holding
    // what the peer reports in its device information.
    void makeDevice(const juce::String& model, bool dsp = true, bool online = true)
    {
        settle();
        physical.reset();
        proxy.reset();
        currentModel = model;
        auto identity = loopbackIdentity(model);
        if (dsp)
            proxy = std::make_unique<ZTolmarDSPDeviceProxy>(std::move(identity));
        else
            proxy = std::make_unique<ZTolmarDeviceProxy>(std::move(identity));
        proxy->ZobjectInitialize();
        proxy->ZsetDeviceDefinitionCache(
            dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(model)));
        proxy->ZsetProxyOnlineStatus(online);
        if (dsp)
            physical = std::make_unique<ZTolmarDSPPhysicalDevice>(proxy.get());
        else
            physical = std::make_unique<ZTolmarPhysicalDevice>(proxy.get());
        readDeviceInformation();
    }

    // Asks the peer for its device information and updates the proxy with it, as the proxy
    // manager does.
    void readDeviceInformation()
    {
        peer->setInfo("/Dev/Model", currentModel);
        ASSERT_TRUE(ZTolmarFamily::Zservice()->control.ZsendDeviceInfoRequest(&device));
        std::unique_ptr<ZTolmarDeviceID> answer;
        {
            std::lock_guard<std::mutex> lock(devices.mutex);
            answer = std::move(devices.announced.at(peer->macKey()));
            devices.announced.clear();
        }
        ASSERT_NE(answer, nullptr);
        proxy->ZcheckAndUpdateDeviceID(answer.get());
        settle();
    }

    void report(const std::vector<std::pair<const char*, const char*>>& pairs)
    {
        peer->clearInfo();
        for (const auto& [target, value] : pairs)
            peer->setInfo(target, value);
    }

    void openTab(ZPhysicalDevice* target) { openSetupTab(target, c_cardTabCaption, 2); }

    static juce::StringArray shownCards(const ZDeviceSetupCardConfigScreen& screen)
    {
        juce::StringArray texts;
        for (const auto& editor : screen.slotEditors)
            if (editor.isShowing())
                texts.add(editor.getText());
        return texts;
    }

    std::unique_ptr<ZTolmarDeviceProxy> proxy;
    std::unique_ptr<ZTolmarPhysicalDevice> physical;
    juce::String currentModel;
    // A rate change goes on at once.
    ztest::ZScopedSetting<int> noRatePause{ZTolmarDSPDeviceProxy::C_samplingRatePauseMs, 0};
};

} // namespace

TEST_F(CardTab, BeforeItsFirstUseTheTabHoldsNoWidgetsAndListsTheThreeRates)
{
    ZDeviceSetupCardConfigScreen fresh;
    EXPECT_EQ(fresh.getNumChildComponents(), 0);
    EXPECT_EQ(fresh.ZgetAttachedDevice(), nullptr);
    ASSERT_EQ(fresh.rateBox.getNumItems(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fresh.rateBox.getItemId(i), i + 1);
    EXPECT_EQ(fresh.rateBox.getItemText(2), "192KHz");
    EXPECT_TRUE(fresh.slotEditors[0].isReadOnly());
}

TEST_F(CardTab, CardsAndRatesShowWhatTheDeviceReports)
{
    struct Case
    {
        const char* name;
        const char* model;
        bool dsp;
        std::vector<std::pair<const char*, const char*>> reported;
        juce::StringArray cards; // the shown slot editors, in order
        const char* dante;       // null: no Dante group
        int rateItem;            // selected item; -1: no rate group
        juce::Array<int> enabledItems;
        int height;
    };
    const juce::String empty = "Empty Slot";
    const Case cases[] = {
        {"eight slots, versions where reported, a Dante card, 96 kHz",
         "TD-8-700701",
         true,
         {{"/Dev/CardID/1", "1"},
          {"/Dev/CardVersion/1", "2.1"},
          {"/Dev/CardID/3", "2"},
          {"/Dev/CardID/Dante", "17"},
          {"/Dev/SamplingRate", "1"}},
         {"4 Channel Analog Input (Version: 2.1)", empty, "4 Channel Analog Output", empty, empty, empty, empty,
          empty},
         "Dante 64 x 64, 48 kHz",
         2,
         {1, 2},
         400},
        {"24 slots, an unknown card type, no Dante card, 192 kHz",
         "TD-24-702100",
         true,
         {{"/Dev/CardID/24", "99"}, {"/Dev/CardID/2", "1"}, {"/Dev/SamplingRate", "2"}},
         {},
         "Empty Slot",
         3,
         {1, 2, 3},
         10 + 55 + 10 + 24 * 25 + 60 + 65},
        {"a processor without card slots or Dante: the rate only",
         "TW-700852",
         true,
         {{"/Dev/SamplingRate", "0"}},
         {},
         nullptr,
         1,
         {1},
         75},
        {"a device that is no processor: cards only",
         "TD-8-700701",
         false,
         {{"/Dev/CardID/8", "2"}, {"/Dev/CardVersion/8", "1.0"}, {"/Dev/SamplingRate", "1"}},
         {empty, empty, empty, empty, empty, empty, empty, "4 Channel Analog Output (Version: 1.0)"},
         "Empty Slot",
         -1,
         {},
         10 + 8 * 25 + 60 + 65},
        {"a rate outside the three selects none",
         "TW-700852",
         true,
         {{"/Dev/SamplingRate", "7"}},
         {},
         nullptr,
         0,
         {1},
         75},
    };
    auto& screen = *ZDeviceSetupDialog::C_cardConfigScreen;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        report(c.reported);
        makeDevice(c.model, c.dsp);
        openTab(physical.get());
        juce::StringArray expectedCards = c.cards;
        if (juce::String(c.model).startsWith("TD-24"))
        {
            // Slot 2 holds a card; every other slot, the unknown one too, is empty.
            for (int i = 0; i < 24; ++i)
                expectedCards.add(i == 1 ? "4 Channel Analog Input" : "Empty Slot");
        }
        EXPECT_EQ(shownCards(screen), expectedCards) << shownCards(screen).joinIntoString(" | ");
        for (const auto& editor : screen.slotEditors)
            if (editor.isShowing())
            {
                EXPECT_FALSE(editor.isEnabled());
                EXPECT_EQ(editor.findColour(juce::TextEditor::backgroundColourId),
                          editor.getText() == "Empty Slot" ? ZGUIConstant::C_fieldEnabledColour
                                                           : ZGUIConstant::C_fieldDisabledColour);
            }
        EXPECT_EQ(screen.danteEditor.isShowing(), c.dante != nullptr);
        if (c.dante != nullptr)
        {
            EXPECT_EQ(screen.danteEditor.getText(), c.dante);
        }
        EXPECT_EQ(screen.rateBox.isShowing(), c.rateItem >= 0);
        if (c.rateItem >= 0)
        {
            EXPECT_EQ(screen.rateBox.getSelectedId(), c.rateItem);
            EXPECT_TRUE(screen.rateBox.isEnabled());
            for (int item = 1; item <= 3; ++item)
                EXPECT_EQ(screen.rateBox.isItemEnabled(item), c.enabledItems.contains(item)) << item;
        }
        EXPECT_EQ(screen.getHeight(), c.height);
        closeSetupDialog();
    }
}

TEST_F(CardTab, TheTabIsDrawnInGroupsAndFollowsTheDevicesChanges)
{
    report({{"/Dev/CardID/1", "1"}, {"/Dev/CardID/Dante", "15"}});
    makeDevice("TD-8-700701");
    openTab(physical.get());
    auto& screen = *ZDeviceSetupDialog::C_cardConfigScreen;
    EXPECT_EQ(screen.slotsGroup.top, 75);
    EXPECT_EQ(screen.slotsGroup.height, 8 * 25 + 50);
    EXPECT_EQ(screen.slotEditors[1].getBounds(), juce::Rectangle<int>(195, 75 + 45 + 25, screen.getWidth() - 265, 20));
    {
        const juce::Image image = screen.createComponentSnapshot(screen.getLocalBounds());
        ztest::ZexpectPixel(image, {25, 200}, ZGUIConstant::C_dialogScreenBackgroundColour, 8, "card tab background");
        ztest::ZexpectPixel(image, screen.slotEditors[0].getBounds().getBottomRight() - juce::Point<int>(6, 6),
                            ZGUIConstant::C_fieldDisabledColour, 8, "fitted card field");
        ztest::ZexpectPixel(image, screen.slotEditors[1].getBounds().getBottomRight() - juce::Point<int>(6, 6),
                            ZGUIConstant::C_fieldEnabledColour, 8, "empty slot field");
        // The three group frames' left edges at x 50, none beside them.
        for (const auto* group : {&screen.optionsGroup, &screen.slotsGroup, &screen.danteGroup})
            EXPECT_GT(ztest::ZcountPixels(image, {49, group->top + 10, 3, group->height - 20},
                                          [](juce::Colour c)
                                          { return coloursNear(c, ZGUIConstant::C_dialogScreenGroupBoxColour, 20); }),
                      group->height / 2)
                << group->top;
        // Row captions in the dark text colour left of the fields, none right of the frames.
        EXPECT_GT(ztest::ZcountPixels(image, {75, 75 + 45, 110, 20},
                                      [](juce::Colour c) { return coloursNear(c, ZGUIConstant::C_dialogScreenTextColour, 40); }),
                  15)
            << "Card Slot 1";
        EXPECT_EQ(ztest::ZcountPixels(image, {screen.getWidth() - 45, 0, 40, screen.getHeight()},
                                      [](juce::Colour c)
                                      { return !coloursNear(c, ZGUIConstant::C_dialogScreenBackgroundColour, 8); }),
                  0);
        if (::testing::Test::HasFailure())
            ztest::ZsavePNG(image, "card-tab");
    }

    // A card taken out: the device's next report rebuilds the tab.
    report({{"/Dev/CardID/Dante", "15"}});
    readDeviceInformation();
    EXPECT_EQ(screen.slotEditors[0].getText(), "Empty Slot");
    EXPECT_EQ(screen.danteEditor.getText(), "Dante 16 x 16, 48 kHz");
}

TEST_F(CardTab, OtherDevicesShowTheRedNoticeAndOfflineProcessorsCannotChangeTheirRate)
{
    auto& screen = *ZDeviceSetupDialog::C_cardConfigScreen;
    SetupDevice other("VD-440");
    openTab(other.device.get());
    EXPECT_EQ(screen.getHeight(), 45);
    EXPECT_EQ(screen.getNumChildComponents(), 0);
    const juce::Image image = screen.createComponentSnapshot(screen.getLocalBounds());
    EXPECT_GT(ztest::ZcountPixels(image, {55, 22, 400, 15}, [](juce::Colour c) { return coloursNear(c, juce::Colours::red, 60); }),
              20);
    closeSetupDialog();

    makeDevice("TD-8-700701", true, false);
    openTab(physical.get());
    EXPECT_TRUE(screen.rateBox.isShowing());
    EXPECT_FALSE(screen.rateBox.isEnabled());
    // Even a change that reaches the box sends nothing for an offline device.
    const int first = peer->requests().size();
    screen.rateBox.setSelectedId(2, juce::sendNotificationSync);
    settle();
    EXPECT_TRUE(requestsSince(first).isEmpty());
}

TEST_F(CardTab, ARateChangeIsConfirmedAndRefusedAt192KHzWithADanteCard)
{
    report({{"/Dev/CardID/Dante", "15"}, {"/Dev/SamplingRate", "0"}});
    makeDevice("TD-24-702100");
    openTab(physical.get());
    auto& screen = *ZDeviceSetupDialog::C_cardConfigScreen;
    ASSERT_EQ(screen.rateBox.getSelectedId(), 1);
    const int first = peer->requests().size();
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, "unplug the Dante option card");
        ASSERT_TRUE(chooseInList(user, screen.rateBox, "192KHz"));
        EXPECT_EQ(screen.rateBox.getSelectedId(), 1);

        prompter.Zexpect(ZPromptKind::yesCancel, 1, "ERASE ALL DATA");
        ASSERT_TRUE(chooseInList(user, screen.rateBox, "96KHz"));
        EXPECT_EQ(screen.rateBox.getSelectedId(), 1);

        // The rate already set asks nothing.
        ASSERT_TRUE(chooseInList(user, screen.rateBox, "48KHz"));
        settle();
        EXPECT_TRUE(requestsSince(first).isEmpty()) << requestsSince(first).joinIntoString("\n");

        prompter.Zexpect(ZPromptKind::yesCancel, 0, "ERASE ALL DATA");
        ASSERT_TRUE(chooseInList(user, screen.rateBox, "96KHz"));
        ASSERT_EQ(prompter.seen.size(), 3u);
        EXPECT_EQ(prompter.seen[2].title, "Please Select");
        EXPECT_EQ(prompter.seen[2].buttons, juce::StringArray({"Yes", "Cancel"}));
    }
    settle();
    EXPECT_EQ(requestsSince(first), juce::StringArray({"Run /Dev/ClearData:1|", "Set /Dev/SamplingRate:1"}))
        << requestsSince(first).joinIntoString(" | ");
    EXPECT_EQ(screen.rateBox.getSelectedId(), 2);

    // Without a Dante card 192 kHz is asked for like any other rate.
    closeSetupDialog();
    report({{"/Dev/SamplingRate", "0"}});
    makeDevice("TD-24-702100");
    openTab(physical.get());
    const int second = peer->requests().size();
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::yesCancel, 0, "ERASE ALL DATA");
        ASSERT_TRUE(chooseInList(user, screen.rateBox, "192KHz"));
    }
    settle();
    EXPECT_EQ(requestsSince(second), juce::StringArray({"Run /Dev/ClearData:1|", "Set /Dev/SamplingRate:2"}));
}

TEST_F(CardTab, ADeviceDestroyedWhileTheQuestionIsOpenIsNotUsed)
{
    report({{"/Dev/SamplingRate", "0"}});
    makeDevice("TD-8-700701");
    openTab(physical.get());
    auto& screen = *ZDeviceSetupDialog::C_cardConfigScreen;
    const int first = peer->requests().size();
    struct DestroyingPrompter : ZPrompter
    {
        std::function<void()> during;
        int asked = 0;
        ZPromptAnswer Zprompt(const ZPrompt&) override
        {
            ++asked;
            during();
            ZPromptAnswer yes;
            yes.button = 0;
            return yes;
        }
    } prompter;
    prompter.during = [&] { physical.reset(); };
    ZPrompter* previous = ZMessageBox::ZsetPrompter(&prompter);
    screen.rateBox.setSelectedId(2, juce::sendNotificationSync);
    ZMessageBox::ZsetPrompter(previous);
    EXPECT_EQ(prompter.asked, 1);
    EXPECT_EQ(screen.ZgetAttachedDevice(), nullptr);
    settle();
    EXPECT_TRUE(requestsSince(first).isEmpty());
}
