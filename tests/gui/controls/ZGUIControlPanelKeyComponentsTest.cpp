// Mini and CAN panel keys and knobs in a real window: which dragged widgets each accepts, the
// preset a mini key takes, its action mode from the dropped widget, the bound and unbound
// colours, "Clear Control" from the menu; the preset button's outline and its click.
#include "ZPanelKeyTestSupport.h"
#include "ZMessagePump.h"

#include "gui/controls/ZGUIControlPanelKeyComponents.h"
#include "model/controls/ZControlPanelKeyComponents.h"
#include "model/controls/ZControlPresetComponents.h"

using namespace zpanelkey;

namespace
{
constexpr ZorvanObjectID C_miniButtonID = 113000, C_miniButtonGuiID = 501312;
constexpr ZorvanObjectID C_miniDialID = 113001, C_miniDialGuiID = 501313;
constexpr ZorvanObjectID C_canButtonID = 113004, C_canButtonGuiID = 501320;
constexpr ZorvanObjectID C_canDialID = 113005, C_canDialGuiID = 501321;
constexpr ZorvanObjectID C_presetButtonID = 112012, C_presetButtonGuiID = 501308;
constexpr ZorvanObjectID C_presetUpdateID = 112015, C_presetUpdateGuiID = 501310;

// One key or knob of a panel on the page, unbound.
struct KeyPage : Page
{
    KeyPage(ZorvanObjectID id, ZorvanObjectID guiID, const juce::String& label = "Vol")
    {
        // If the ID yields no object of this type the model stays null, no GUI object is made, and
        // ready() tells the test to stop.
        model.reset(dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
        if (model == nullptr)
            return;
        // Only the mini family has this label, so for CAN keys and knobs the argument has no
        // effect.
        if (auto* mini = dynamic_cast<ZControlMiniControlComponent*>(model.get()))
            mini->miniLabel = label;
        gui = placeEditable<ZGUIControlPanelKeyComponent>(guiID, *model, {300, 40, 120, 50});
    }
    // The GUI object works on the model and is placed on the page, so it goes before either of
    // them.
    ~KeyPage() override { gui.reset(); }
    bool ready() const { return gui != nullptr; }

    // Declared before the GUI object, so that it is also destroyed after it.
    std::unique_ptr<ZControlBaseComponent> model;
    std::unique_ptr<ZGUIControlPanelKeyComponent> gui;
};

// The definition's panel-control type of a gain parameter, put back afterwards.
struct PanelControlType
{
    // Changes the definition object itself for the lifetime of this guard, so the guard must stay
    // in scope until the drop has been decided. If no definition is found, both the change and the
    // restoring are skipped.
    PanelControlType(int parameter, int type)
        : definition(dynamic_cast<ZDSPParameterDefinition*>(zcontrol::gainDefinition(parameter)))
    {
        if (definition != nullptr)
        {
            saved = definition->miniControlType;
            definition->miniControlType = type;
        }
    }
    ~PanelControlType()
    {
        // Without this, the changed type would leak into later cases and tests that look up the
        // same definition.
        if (definition != nullptr)
            definition->miniControlType = saved;
    }
    ZDSPParameterDefinition* definition;
    int saved = 0;
};

bool near(juce::Colour a, juce::Colour b, int tolerance = 3)
{
    // Every channel, alpha included, may differ by up to the tolerance: with 3, a red of 100
    // matches 103 but not 104. The channels are bytes but are widened to int before subtracting,
    // so a negative difference does not wrap round.
    return std::abs(a.getAlpha() - b.getAlpha()) <= tolerance && std::abs(a.getRed() - b.getRed()) <= tolerance &&
           std::abs(a.getGreen() - b.getGreen()) <= tolerance && std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

TEST(ZGUIControlPanelKeyComponentsTest, KeysAndKnobsTakeOnlyWidgetsTheirPanelCanControl)
{
    struct Case
    {
        const char* what;
        ZorvanObjectID id, guiID;
        int controlType; // the definition's MINI_CONTROL_TYPE of the dragged gain
        int dspType;
        int device; // the dragged parameter's project device (the panel's is 0)
        bool accepted;
    };
    const int varnello = ZORVAN_DSP_TYPE_VARNELLO, tolmar = ZORVAN_DSP_TYPE_TOLMAR;
    const int raruzoviru = ZORVAN_DSP_TYPE_RARUZOVIRU;
    // Type 1 means dial, 2 button, 3 both and 0 neither; knobs need 1 or 3 and keys 2 or 3. The
    // mini family takes a Varnello parameter from another device and refuses Tolmar. The CAN
    // family is the opposite: it refuses Varnello and takes Tolmar or Raruzoviru only from the
    // panel's own device, 0. Each refused row differs from an accepted one in a single condition.
    const Case cases[] = {
        {"mini knob, dial", C_miniDialID, C_miniDialGuiID, 1, varnello, 1, true},
        {"mini knob, dial or button", C_miniDialID, C_miniDialGuiID, 3, varnello, 1, true},
        {"mini knob, button", C_miniDialID, C_miniDialGuiID, 2, varnello, 1, false},
        {"mini knob, Tolmar", C_miniDialID, C_miniDialGuiID, 1, tolmar, 1, false},
        {"mini key, button", C_miniButtonID, C_miniButtonGuiID, 2, varnello, 1, true},
        {"mini key, dial or button", C_miniButtonID, C_miniButtonGuiID, 3, varnello, 1, true},
        {"mini key, dial", C_miniButtonID, C_miniButtonGuiID, 1, varnello, 1, false},
        {"mini key, no panel control", C_miniButtonID, C_miniButtonGuiID, 0, varnello, 1, false},
        {"CAN key, own device", C_canButtonID, C_canButtonGuiID, 2, tolmar, 0, true},
        {"CAN key, Raruzoviru", C_canButtonID, C_canButtonGuiID, 3, raruzoviru, 0, true},
        {"CAN key, Varnello", C_canButtonID, C_canButtonGuiID, 2, varnello, 0, false},
        {"CAN key, other device", C_canButtonID, C_canButtonGuiID, 2, tolmar, 1, false},
        {"CAN knob, dial", C_canDialID, C_canDialGuiID, 1, tolmar, 0, true},
        {"CAN knob, button", C_canDialID, C_canDialGuiID, 2, tolmar, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Created before the page and so destroyed after it: the definition keeps its changed type
        // until no widget of this case is left.
        PanelControlType type(C_gainParameter, c.controlType);
        KeyPage p(c.id, c.guiID);
        ASSERT_TRUE(p.ready());
        p.model->nonControllable = true; // not looked at by these keys
        // The dragged widget is a dial in every case, even where a key accepts it. What decides is
        // the panel-control type in the parameter's definition, not the kind of widget that
        // carries it.
        auto* source = p.addSource<ZGUIControlDialComponent, ZControlDialComponent>(
            C_dialID, C_dialGuiID, C_gainParameter,
            [&](ZControlDialComponent& d)
            {
                d.dialType = 7;
                d.parameterList.getFirst()->ZsetDeviceProjectPermID((juce::uint16) c.device);
            },
            {40, 200}, 0, c.dspType);
        ASSERT_NE(source, nullptr);
        p.ctrlDrag(*source, *p.gui);
        if (c.accepted)
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return p.model->parameterList.size() == 1; }, 3000));
        else
        {
            // A refusal gives no event to wait for. The pause and the extra pumping give a wrongly
            // accepted drop time to show up before the list is declared empty.
            ztest::ZpumpFor(100);
            ztest::pumpMessages();
            EXPECT_TRUE(p.model->parameterList.isEmpty());
        }
    }
}

TEST(ZGUIControlPanelKeyComponentsTest, DraggedWidgetsMustShareTheirParameterKind)
{
    // Type 3 suits keys as well as knobs, so each of the two parameters would be accepted alone.
    // Only the mix of kinds can then cause the refusal.
    PanelControlType gain(C_gainParameter, 3), mute(C_muteParameter, 3);
    const auto optionDial = [](ZControlDialComponent& d) { d.dialType = 7; };
    // Each case on a page of its own, so that one drop's end cannot reach the other.
    for (const bool together : {false, true})
    {
        SCOPED_TRACE(together ? "two gains" : "a gain and a mute");
        KeyPage p(C_miniDialID, C_miniDialGuiID);
        ASSERT_TRUE(p.ready());
        auto* first = p.addSource<ZGUIControlDialComponent, ZControlDialComponent>(
            C_dialID, C_dialGuiID, C_gainParameter, optionDial, {40, 200}, 0, ZORVAN_DSP_TYPE_VARNELLO);
        auto* other = p.addSource<ZGUIControlDialComponent, ZControlDialComponent>(
            C_dialID, C_dialGuiID, together ? C_gainParameter : C_muteParameter, optionDial, {120, 320},
            together ? 1 : 0, ZORVAN_DSP_TYPE_VARNELLO);
        ASSERT_TRUE(first != nullptr && other != nullptr);
        SelectionHost host;
        first->ZaddGUIComponentListener(&host);
        // Only the first dial is dragged; the second takes part because the host, listening to the
        // first, names both as selected.
        host.selected = {first, other};
        p.ctrlDrag(*first, *p.gui);
        if (together)
            EXPECT_TRUE(ztest::ZpumpUntil([&] { return p.model->parameterList.size() == 2; }, 3000))
                << "two gains bind both; bound: " << p.model->parameterList.size();
        else
        {
            ztest::ZpumpFor(100);
            ztest::pumpMessages();
            EXPECT_TRUE(p.model->parameterList.isEmpty()) << "a gain and a mute together are refused";
        }
        // The host is declared after the page and so is destroyed before the dial, which must not
        // be left with a listener that no longer exists.
        first->ZremoveGUIComponentListener(&host);
    }
}

TEST(ZGUIControlPanelKeyComponentsTest, MiniKeyActsOrTogglesAsTheDroppedWidgetDoesAndShowsItsState)
{
    struct Case
    {
        const char* what;
        int buttonType;
        int sourceMinimum;
        bool asAction;
        int value;
    };
    // The mute parameter's definition allows 0 to 1.
    const Case cases[] = {
        {"toggle button", 4, 0, false, -1},
        {"action button below the definition", 1, -20, true, 0},
        {"action button above the definition", 2, 1, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        KeyPage p(C_miniButtonID, C_miniButtonGuiID, "Mute");
        ASSERT_TRUE(p.ready());
        auto* key = dynamic_cast<ZControlMiniButtonComponent*>(p.model.get());
        ASSERT_NE(key, nullptr);
        // Set to the opposite of what is expected, so that the later check passes only if the drop
        // really wrote the flag.
        key->asAction = !c.asAction;
        const auto before = p.paintOnly(*p.gui);
        EXPECT_TRUE(near(before.getPixelAt(5, 5), ZGUIConstant::C_controlMiniNoDataColour))
            << before.getPixelAt(5, 5).toDisplayString(true);
        // Text is recognised by opacity alone, above 0xc0, which is 192 of 255, within a 60 by 30
        // area in the middle of the key.
        const int label = ztest::ZcountPixels(before, {30, 10, 60, 30},
                                              [](juce::Colour x) { return x.getAlpha() > 0xc0; });
        EXPECT_GT(label, 10) << "the label is drawn in light grey";

        auto* source = p.addSource<ZGUIControlButtonComponent, ZControlButtonComponent>(
            C_buttonID, C_buttonGuiID, C_muteParameter,
            [&](ZControlButtonComponent& b)
            {
                b.buttonType = c.buttonType;
                b.minValue = c.sourceMinimum;
            },
            {40, 200}, 0, ZORVAN_DSP_TYPE_VARNELLO);
        ASSERT_NE(source, nullptr);
        p.ctrlDrag(*source, *p.gui);
        // Asserted and not merely expected, because the mode, value and colour read next mean
        // something only once the drop has been taken.
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return key->parameterList.size() == 1; }, 3000));
        EXPECT_EQ(key->asAction, c.asAction);
        EXPECT_EQ(key->targetValue, c.value);
        const auto after = p.paintOnly(*p.gui);
        EXPECT_TRUE(near(after.getPixelAt(5, 5), ZGUIConstant::C_controlMiniHasDataColour))
            << after.getPixelAt(5, 5).toDisplayString(true);
    }
}

TEST(ZGUIControlPanelKeyComponentsTest, OnlyAnEmptyMiniKeyTakesAProjectPreset)
{
    {
        KeyPage p(C_miniButtonID, C_miniButtonGuiID);
        ASSERT_TRUE(p.ready());
        // The shelf offers preset number 5, and that number is what must come back as the key's
        // target value.
        PresetShelf shelf(5, "Day");
        p.window.ZsetSlot(p.window.library, shelf);
        p.dragPreset(shelf, *p.gui);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return p.model->parameterList.size() == 1; }, 3000));
        // The key has no separate place for presets: it stores one as an ordinary parameter of
        // this module and type, with the preset's number as target value. It is also set to act
        // and to address all devices.
        EXPECT_EQ(p.model->parameterList.getFirst()->ZgetModuleDefinitionName(), "CPU____0");
        EXPECT_EQ((int) p.model->parameterList.getFirst()->ZgetDSPModType(), 7);
        EXPECT_EQ(p.model->targetValue, 5);
        EXPECT_TRUE(p.model->toAllDevices);
        EXPECT_TRUE(dynamic_cast<ZControlMiniButtonComponent*>(p.model.get())->asAction);
        // Bound now: a second preset is refused.
        PresetShelf other(9, "Night");
        p.window.ZsetSlot(p.window.library, other);
        p.dragPreset(other, *p.gui);
        ztest::ZpumpFor(100);
        ztest::pumpMessages();
        // Still 5 and not 9: the refused preset has not overwritten the value of the first.
        EXPECT_EQ(p.model->targetValue, 5);
    }
    // These three start out empty like the mini key above, so what refuses the preset is the kind
    // of control and not an occupied slot.
    const std::pair<ZorvanObjectID, ZorvanObjectID> refusing[] = {
        {C_miniDialID, C_miniDialGuiID}, {C_canButtonID, C_canButtonGuiID}, {C_canDialID, C_canDialGuiID}};
    for (auto [id, guiID] : refusing)
    {
        SCOPED_TRACE(id);
        KeyPage p(id, guiID);
        ASSERT_TRUE(p.ready());
        PresetShelf shelf(5, "Day");
        p.window.ZsetSlot(p.window.library, shelf);
        p.dragPreset(shelf, *p.gui);
        ztest::ZpumpFor(100);
        ztest::pumpMessages();
        EXPECT_TRUE(p.model->parameterList.isEmpty());
    }
}

TEST(ZGUIControlPanelKeyComponentsTest, ClearControlFromTheMenuUnbindsKeysOfBothFamilies)
{
    const std::pair<ZorvanObjectID, ZorvanObjectID> keys[] = {{C_miniDialID, C_miniDialGuiID},
                                                               {C_canButtonID, C_canButtonGuiID}};
    for (auto [id, guiID] : keys)
    {
        SCOPED_TRACE(id);
        KeyPage p(id, guiID);
        ASSERT_TRUE(p.ready());
        // The helper returns the entry's text with a suffix when it is disabled, and an empty
        // string when the menu has no such entry.
        EXPECT_EQ(menuEntry(*p.gui, 90), "Clear Control (off)") << "unbound: offered but off";
        // The parameter is added directly to the model, so this test does not depend on dragging.
        p.model->ZaddDSPParameter(zcontrol::gainParameter(0, C_gainParameter, 11));
        p.model->toAllDevices = true;
        p.gui->repaint();
        ASSERT_TRUE(p.chooseFirstMenuItem(*p.gui, ZLabelText::ZgetLabelText(283)));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return p.model->parameterList.isEmpty(); }, 3000));
        // Clearing has to reset this flag along with the parameter, or the next binding would
        // inherit it.
        EXPECT_FALSE(p.model->toAllDevices);
        const auto shot = p.paintOnly(*p.gui);
        EXPECT_TRUE(near(shot.getPixelAt(5, 5), ZGUIConstant::C_controlMiniNoDataColour));

        // Bound again before the mode changes, so that the entry is absent because of control mode
        // although there is something to clear.
        p.model->ZaddDSPParameter(zcontrol::gainParameter(0, C_gainParameter, 11));
        p.gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, true);
        EXPECT_EQ(menuEntry(*p.gui, 90), "") << "not offered in control mode";
    }
}

TEST(ZGUIControlPanelKeyComponentsTest, PresetButtonOutlinesItsPresetAndSendsItOnRelease)
{
    Page p;
    std::unique_ptr<ZControlPresetButtonComponent> model(dynamic_cast<ZControlPresetButtonComponent*>(
        ZBaseObject::ZcreateObject(C_presetButtonID, nullptr, nullptr)));
    ASSERT_NE(model, nullptr);
    model->presetButtonID = 20;
    model->presetButtonName = "Evening";
    model->fillColour = "blue";
    model->fontSize = 14;
    ASSERT_TRUE(model->ZaddDSPParameter(zcontrol::gainParameter(0, C_gainParameter, 11)));
    // Gives the model a module to work on; the value sent by the click is read back from this
    // module further down.
    model->zattachOfflineDSPModule(p.module.get());
    // The current value says which preset is on. 0 differs from the button's own number, 20, so
    // the button starts without an outline.
    zcontrol::setRaw(*model, 0);
    std::unique_ptr<ZGUIControlPresetButtonComponent> gui(dynamic_cast<ZGUIControlPresetButtonComponent*>(
        ZBaseObject::ZcreateObject(C_presetButtonGuiID, nullptr, static_cast<ZComponent*>(model.get()))));
    ASSERT_NE(gui, nullptr);
    // These steps are done by hand because the button runs in control mode and is not placed as an
    // editable widget. The model's data is read last, after the children exist and the value is
    // connected.
    gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
    gui->ZinstantiateGUIChildObject();
    gui->ZconnectOfflineDataValueMode();
    gui->ZobtainDataFromModel();
    p.window.canvas.addAndMakeVisible(gui.get());
    gui->setBounds(100, 100, 120, 50);
    // Repeated now that the GUI is connected, so the test starts from 0 whatever the steps above
    // did to the value.
    zcontrol::setRaw(*model, 0);

    auto shot = Page::paintOnly(*gui);
    // Samples the left edge halfway down. The wide tolerance of 40 means that even a faint or
    // blended red outline would be noticed.
    EXPECT_FALSE(near(shot.getPixelAt(1, 25), juce::Colours::red, 40)) << "no outline while another preset is on";
    // Counts pixels in the middle that differ from the blue body, which can only come from the
    // text drawn over it.
    EXPECT_GT(ztest::ZcountPixels(shot, {20, 10, 90, 30}, [](juce::Colour x) { return !near(x, juce::Colours::blue, 8); }),
              10)
        << "the preset's name is written";

    p.window.ZmouseDown(*gui, {60, 25});
    // The press is delivered as a message, so the state is awaited before anything is concluded
    // from it.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return gui->pressed; }));
    EXPECT_TRUE(gui->pressed);
    EXPECT_EQ(model->ZgetValue().ZgetRaw(), 0) << "nothing is sent at the press";
    // Kept from the earlier picture before that is replaced. The point lies above the area scanned
    // for the name, so only the cover can change its colour.
    const auto idle = shot.getPixelAt(60, 5);
    shot = Page::paintOnly(*gui);
    EXPECT_NE(shot.getPixelAt(60, 5), idle) << "the pressed cover lies over the button";
    p.window.ZmouseUp(*gui, {60, 25});
    // Releasing the mouse sends the button's preset number, 20, as the new value.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return model->ZgetValue().ZgetRaw() == 20; }, 2000));
    EXPECT_FALSE(gui->pressed);
    juce::var stored;
    // The key built from the bound parameter finds the value in the module, which shows that the
    // number was passed on and did not stay in the model.
    p.module->currentValues->ZgetValue(model->parameterList[0]->ZgenerateParamKey(), stored);
    EXPECT_EQ(stored, juce::var(20)) << "the preset's number reaches the module";
    // The outline appears once the value equals the button's number. That update may come after
    // the value itself, so the button is painted anew on each poll.
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] {
            return ztest::ZpixelIs(Page::paintOnly(*gui), {1, 25}, juce::Colours::red, 8);
        }));
    shot = Page::paintOnly(*gui);
    ztest::ZexpectPixel(shot, {1, 25}, juce::Colours::red, 8, "preset outline");

    // The preset store button shows its body colour only.
    std::unique_ptr<ZControlBaseComponent> update(
        dynamic_cast<ZControlBaseComponent*>(ZBaseObject::ZcreateObject(C_presetUpdateID, nullptr, nullptr)));
    ASSERT_NE(update, nullptr);
    update->fillColour = "blue";
    auto updateGui = p.placeEditable<ZGUIControlComponent>(C_presetUpdateGuiID, *update, {300, 100, 80, 40});
    // Placement goes through the general component type, so the cast confirms that the ID really
    // produced the preset store button.
    ASSERT_NE(dynamic_cast<ZGUIControlPresetUpdateComponent*>(updateGui.get()), nullptr);
    updateGui->ZobtainDataFromModel();
    ztest::ZexpectPixel(Page::paintOnly(*updateGui), {40, 20}, juce::Colours::blue, 8, "preset store body");
    // Both GUI objects are destroyed while their models and the page still exist.
    updateGui.reset();
    gui.reset();
}
