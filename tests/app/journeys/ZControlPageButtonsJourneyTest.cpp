// A control page of buttons online in the real window, by mouse: a design whose control panel's
// page holds one button of every type, all bound to the gain's mute, is opened, loaded into the
// loopback processor and its page shown by a double-click: every button is operable and takes the value
// the processor reports, and clicks reach the processor: an action's value, a toggle's flip and
// back, a momentary's on while held and off at the release, or only once its hold time is over.
#include "ZJourneySupport.h"

#include "gui/controls/ZGUIControlButtonComponent.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlTestSupport.h"
#include "model/project/ZProjectFile.h"

#include <algorithm>
#include <map>

using namespace zjourney;

namespace
{
constexpr ZorvanObjectID c_buttonID = 112005;
constexpr int c_muteParameter = 2;
constexpr int c_holdMs = 400;       // the hold time of the timed momentary button
constexpr int c_timedMomentary = 13; // the other momentary types keep the shortest hold time

struct ButtonJourney : Journey
{
    // Set-up: the design project, mapped to the processor, with one button of each type 1 to 13
    // on the control panel's first page, bound to the mute of "DSP-1"'s gain, all within the
    // part of the page the editor shows when opened. False on failure.
    static bool writeButtonProject(const juce::File& file, juce::uint64 processor);
};

bool ButtonJourney::writeButtonProject(const juce::File& file, juce::uint64 processor)
{
    if (!writeDesignProject(file).existsAsFile())
        return false;
    auto project = ZProjectFile::ZopenProjectFile(file);
    if (project == nullptr)
        return false;
    ZBaseDevice* dsp = nullptr;
    ZBaseContainer* panel = nullptr;
    for (auto* child : project->children)
        if (auto* named = dynamic_cast<ZNamedComponent*>(child))
        {
            if (named->name == "DSP-1")
                dsp = dynamic_cast<ZBaseDevice*>(child);
            if (named->name == "Panel-1")
                panel = dynamic_cast<ZBaseContainer*>(child);
        }
    auto* schematic = dynamic_cast<ZTolmarDSPDevice*>(dsp) != nullptr
                          ? static_cast<ZTolmarDSPDevice*>(dsp)->zgetFirstSchematic()
                          : nullptr;
    ZDSPModuleComponent* gain = nullptr;
    for (int i = 0; schematic != nullptr && i < schematic->children.size(); ++i)
        if (auto* module = dynamic_cast<ZDSPModuleComponent*>(schematic->children[i]); module != nullptr &&
                                                                                     module->name == "Gain")
            gain = module;
    ZControlPanelContainer* page = nullptr;
    for (int i = 0; panel != nullptr && page == nullptr && i < panel->children.size(); ++i)
        page = dynamic_cast<ZControlPanelContainer*>(panel->children[i]);
    if (gain == nullptr || page == nullptr)
        return false;
    dsp->mappedPhysicalDeviceID = (juce::int64) processor;
    for (int type = 1; type <= 13; ++type)
    {
        auto button = ZcreateObjectAs<ZControlButtonComponent>(c_buttonID, page->ZgetContainerObject());
        if (button == nullptr)
            return false;
        auto mute = zcontrol::gainParameter(0, c_muteParameter);
        mute->ZsetDeviceProjectPermID(gain->ZgetAssociatedDeviceProjectID());
        mute->ZsetModulePermID(gain->componentID);
        mute->ZregenerateProxyKey();
        if (!button->ZaddDSPParameter(std::move(mute)))
            return false;
        button->buttonType = type;
        button->buttonOffText = "B" + juce::String(type);
        button->buttonMomentaryMinHoldTime =
            type == c_timedMomentary ? c_holdMs : ZControlButtonComponent::C_minimumHoldTime;
        button->targetValue = 1;
        button->x = 10 + 76 * ((type - 1) % 3);
        button->y = 10 + 60 * ((type - 1) / 3);
        button->width = 70;
        button->height = 50;
        if (!page->ZaddChild(std::move(button)))
            return false;
    }
    return project->ZsaveProjectXML(file);
}
} // namespace

TEST_F(ButtonJourney, AControlPageOnlineShowsTheProcessorsValueAndItsClicksReachIt)
{
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    throughDisplayServer();
    startPeers(1);
    startOnNetworkView();
    ASSERT_EQ(waitForTiles().size(), 1u);
    auto& peer = *peers[0];
    const juce::File file = home.getChildFile("Buttons.pjxml");
    ASSERT_TRUE(writeButtonProject(file, peer.macKey()));

    // File > Open Project..., then Load Design to Device(s).
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* dsp = dynamic_cast<ZBaseDevice*>(projectDevice("DSP-1"));
    ASSERT_NE(dsp, nullptr);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return dsp->mappedPhysicalDevice != nullptr; }, 3000));
    ASSERT_TRUE(loadDesignToDevices(file));

    // The control panel's page, opened by a double-click on its block: operable and bound live.
    auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(openDeviceEditor("Panel-1"));
    ASSERT_NE(pages, nullptr);
    auto* editor = dynamic_cast<ZControlPanelEditor*>(pages->ZgetPageEditor(pages->currentPage));
    ASSERT_NE(editor, nullptr);
    std::map<int, ZGUIControlButtonComponent*> buttons;
    for (auto* child : editor->ZgetChildList())
        if (auto* button = dynamic_cast<ZGUIControlButtonComponent*>(child))
            buttons[button->ZgetButtonModel()->buttonType] = button;
    ASSERT_EQ(buttons.size(), 13u);
    auto* control = buttons[1]->ZgetControlModel();
    auto* mute = dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst());
    ASSERT_NE(mute, nullptr);
    mute->ZupdateZorvanControlString();
    EXPECT_TRUE(mute->controlString.startsWith("/DSP/GAIN___0/")) << mute->controlString;
    // Bound to the processor the design was loaded into, not to no processor.
    EXPECT_EQ(mute->ZgetDevicePhysicalID(), peer.macKey());
    for (auto& [type, button] : buttons)
    {
        EXPECT_EQ(button->ZgetGUIOperatingMode(), Z_GUI_CONTROL_MODE) << type;
        EXPECT_EQ(button->ZgetControlModel()->ZgetDSPProxies().size(), 1) << type << " is bound live";
    }

    // The value the processor reports reaches every button: its offline cover goes, it shows on.
    const juce::String target = mute->controlString;
    const auto allShow = [&](bool on)
    {
        return ztest::ZpumpUntil(
            [&]
            {
                settle();
                for (auto& [type, button] : buttons)
                    if (button->ZisCoverShown(Z_CONTROL_THUMB_OFFLINE) || button->ZisOn() != on)
                        return false;
                return true;
            },
            8000);
    };
    peer.pushUpdate({{target, "1"}});
    ASSERT_TRUE(allShow(true));
    peer.pushUpdate({{target, "0"}});
    ASSERT_TRUE(allShow(false));

    // An action button's click by mouse reaches the processor.
    user.ZclickCentre(*buttons[1]);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return peer.value(target) == "1"; }, 5000)) << peer.value(target);

    // A person can reach each button: the point at its centre is the button, not a panel over it.
    for (auto& [type, button] : buttons)
    {
        auto& top = button->getPeer()->getComponent();
        const auto centre = top.getLocalPoint(nullptr, button->getScreenBounds().getCentre());
        ASSERT_EQ(top.getComponentAt(centre), button) << type << " is hidden at " << centre.toString();
    }

    const auto reaches = [&](const char* value)
    { return ztest::ZpumpUntil([&] { return peer.value(target) == value; }, 5000); };
    const auto shows = [&](ZGUIControlButtonComponent& button, bool on)
    { return ztest::ZpumpUntil([&] { return button.ZisOn() == on; }, 5000); };
    // The processor's value goes back to off, as it reports it (reported again while the app
    // still holds back reports for the pause after its own write).
    peer.setValue(target, "0");
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            peer.pushUpdate({{target, "0"}});
            ztest::ZpumpFor(100);
            return std::all_of(buttons.begin(), buttons.end(), [](auto& b) { return !b.second->ZisOn(); });
        },
        8000));

    // A toggle's click flips the processor's value, a second click flips it back. A person
    // clicks a toggle once it shows the value: the other buttons on the parameter follow a click
    // only once its write's pause is over, and a toggle still showing the old value flips that.
    const auto allShowNow = [&](bool on)
    {
        return ztest::ZpumpUntil(
            [&] { return std::all_of(buttons.begin(), buttons.end(), [on](auto& b) { return b.second->ZisOn() == on; }); },
            5000);
    };
    for (const int type : {4, 5, 6, 8, 10})
    {
        auto& button = *buttons[type];
        ASSERT_TRUE(allShowNow(false)) << type;
        user.ZclickCentre(button);
        EXPECT_TRUE(reaches("1")) << type << ": " << peer.value(target);
        ASSERT_TRUE(allShowNow(true)) << type;
        user.ZclickCentre(button);
        EXPECT_TRUE(reaches("0")) << type << ": " << peer.value(target);
        ASSERT_TRUE(shows(button, false)) << type;
    }
    ASSERT_TRUE(allShowNow(false));

    // A momentary is on while held and off after the release: at once at the shortest hold time,
    // only once its hold time is over on a longer one (stepped on the widgets' clock).
    struct MomentaryCase
    {
        int type;
        bool timed;
    };
    for (const MomentaryCase& c : {MomentaryCase{11, false}, MomentaryCase{12, false}, MomentaryCase{13, true}})
    {
        auto& button = *buttons[c.type];
        std::optional<ZManualWidgetClock> clock;
        if (c.timed)
            clock.emplace();
        const auto centre = button.getLocalBounds().getCentre();
        user.ZmouseDown(button, centre);
        EXPECT_TRUE(reaches("1")) << c.type << " while pressed: " << peer.value(target);
        ztest::ZpumpFor(150);
        EXPECT_EQ(peer.value(target), "1") << c.type << " is still held";
        user.ZmouseUp(button, centre);
        if (c.timed)
        {
            ztest::ZpumpFor(150);
            clock->Zadvance(c_holdMs - 1);
            ztest::ZpumpFor(150);
            EXPECT_EQ(peer.value(target), "1") << c.type << " goes off before its hold time";
            clock->Zadvance(1);
        }
        EXPECT_TRUE(reaches("0")) << c.type << " after release: " << peer.value(target);
        ASSERT_TRUE(shows(button, false)) << c.type;
    }
}
