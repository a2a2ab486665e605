// Dial widgets in a real window: a slider drag drives the model offline and recording
// parameter proxies online, the covers of the two modes, binding by drop, the guards of
// ranges and rails that would divide by zero, and value changes that repaint only what moved.
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIFoundationTestSupport.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZMouseMoveEventFilter.h"
#include "gui/harness/ZGuiHarness.h"
#include "model/controls/ZControlTestSupport.h"
#include "model/modules/ZModulePreset.h"

#include "ZRepaintRecorder.h"
#include "ZScriptedPrompter.h"

using namespace zcontrol;

namespace
{
constexpr ZorvanObjectID C_dialGuiID = 501301;

struct DialFixture
{
    explicit DialFixture(int dialType = 2, int width = 50, int height = 100)
    {
        model = makeDial();
        model->dialType = dialType;
        model->width = width;
        model->height = height;
        gui.reset(dynamic_cast<ZGUIControlDialComponent*>(
            ZBaseObject::ZcreateObject(C_dialGuiID, nullptr, static_cast<ZComponent*>(model.get()))));
        if (gui == nullptr)
            return;
        gui->ZaddGUIComponentListener(&host);
        gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
        gui->ZinstantiateGUIChildObject();
        window.canvas.addAndMakeVisible(gui.get());
        gui->setTopLeftPosition(100, 100);
    }
    ~DialFixture()
    {
        gui.reset();
        model.reset();
    }
    // Drags the widget's main thumb by dy pixels from its centre and releases at once.
    void dragMainThumb(int dx, int dy)
    {
        ASSERT_NE(gui->mainThumb, nullptr);
        auto& thumb = *gui->mainThumb;
        const auto centre = thumb.getLocalBounds().getCentre();
        window.ZdragAndRelease(thumb, centre, thumb, centre + juce::Point<int>(dx, dy), {}, 4);
    }
    ztest::RecordingHost host;
    ztest::ZTestWindow window;
    std::unique_ptr<ZControlDialComponent> model;
    std::unique_ptr<ZGUIControlDialComponent> gui;
};

juce::var currentValue(ZCompilableComponent& module, ZDSPParameterID& id)
{
    juce::var value;
    module.currentValues->ZgetValue(id.ZgenerateParamKey(), value);
    return value;
}
} // namespace

TEST(ZGUIControlDialComponentTest, SliderDragDrivesTheModuleOfflineAndTheProxiesOnline)
{
    RecordingProxies proxies; // outlives the dial, which lets its proxies go
    auto module = zdsp::makeModule(zdsp::C_gain);
    ASSERT_NE(module, nullptr);
    DialFixture f;
    ASSERT_NE(f.gui, nullptr);
    ASSERT_TRUE(f.model->ZaddDSPParameter(gainParameter(0, 1, 11)));
    f.model->zattachOfflineDSPModule(module.get());
    f.gui->ZconnectOfflineDataValueMode();
    f.gui->ZobtainDataFromModel();
    f.gui->resized();
    EXPECT_FALSE(f.gui->ZisCoverShown(Z_CONTROL_THUMB_OFFLINE));
    EXPECT_EQ(f.gui->maximum, 200);
    EXPECT_EQ(f.gui->minimum, -1000);

    // Up beyond the rail: the top sends the maximum, stored in the module's current values.
    f.dragMainThumb(0, -200);
    EXPECT_EQ(currentValue(*module, *f.model->parameterList[0]), juce::var(200));
    EXPECT_TRUE(f.host.log.contains("end"));
    // Down beyond the rail: the minimum.
    f.dragMainThumb(0, 300);
    EXPECT_EQ(currentValue(*module, *f.model->parameterList[0]), juce::var(-1000));

    // Online on device 11: the same gesture writes to the recording proxy.
    f.gui->ZconnectOnlineDSPProxyMode(11, nullptr);
    ASSERT_EQ(f.model->ZgetDSPProxies().size(), 1);
    auto* proxy = f.model->ZgetDSPProxies()[0];
    proxy->ZsetProxyOnlineStatus(true);
    f.gui->ZcontrolComponentOnlineStatusChangedHandler(f.model.get(), true);
    f.dragMainThumb(0, -300);
    ASSERT_FALSE(writesOf(proxy).empty());
    EXPECT_EQ(writesOf(proxy).back().value, juce::var(200));
}

TEST(ZGUIControlDialComponentTest, ReleaseRightAfterTheLastDragKeepsTheFinalPosition)
{
    auto module = zdsp::makeModule(zdsp::C_gain);
    DialFixture f;
    ASSERT_TRUE(f.model->ZaddDSPParameter(gainParameter(0, 1, 11)));
    f.model->zattachOfflineDSPModule(module.get());
    f.gui->ZconnectOfflineDataValueMode();
    f.gui->ZobtainDataFromModel();
    f.gui->resized();
    auto& thumb = *f.gui->mainThumb;
    const auto c = thumb.getLocalBounds().getCentre();
    // Press, two quick drags (the second waits in the 40 ms filter), release at once.
    f.window.ZmouseDown(thumb, c);
    f.window.ZmouseDrag(thumb, c + juce::Point<int>(0, 5));
    f.window.ZmouseDrag(thumb, c + juce::Point<int>(0, -200));
    EXPECT_TRUE(ZMouseMoveEventFilter::ZgetInstance()->ZisPending());
    f.window.ZmouseUp(thumb, c + juce::Point<int>(0, -200));
    EXPECT_FALSE(ZMouseMoveEventFilter::ZgetInstance()->ZisPending());
    EXPECT_EQ(currentValue(*module, *f.model->parameterList[0]), juce::var(200))
        << "the final position is delivered before the end";
}

TEST(ZGUIControlDialComponentTest, OneThumbGestureIsOneAttachmentGestureFromPressToRelease)
{
    auto module = zdsp::makeModule(zdsp::C_gain);
    DialFixture f;
    ASSERT_TRUE(f.model->ZaddDSPParameter(gainParameter(0, 1, 11)));
    f.model->zattachOfflineDSPModule(module.get());
    f.gui->ZconnectOfflineDataValueMode();
    f.gui->ZobtainDataFromModel();
    f.gui->resized();
    auto& attachment = f.gui->ZgetAttachment();
    ASSERT_EQ(attachment.ZgetControl(), f.model.get());
    EXPECT_TRUE(f.model->ZhasControlListener(f.gui.get())) << "the attachment registers the widget";
    auto& thumb = *f.gui->mainThumb;
    const auto c = thumb.getLocalBounds().getCentre();
    f.host.ZtakeLog();

    f.window.ZmouseDown(thumb, c);
    EXPECT_TRUE(attachment.ZisInGesture());
    f.window.ZmouseDrag(thumb, c + juce::Point<int>(0, -200));
    EXPECT_TRUE(attachment.ZisInGesture());
    EXPECT_EQ(attachment.ZgetGestureValueCount(), 1);
    // The value is in the model and its store while the thumb is still held.
    EXPECT_EQ(f.model->ZgetValue().ZgetRaw(), 200);
    EXPECT_EQ(currentValue(*module, *f.model->parameterList[0]), juce::var(200));
    EXPECT_EQ(f.gui->ZgetShownValue(), 200);
    f.window.ZmouseUp(thumb, c + juce::Point<int>(0, -200));
    EXPECT_FALSE(attachment.ZisInGesture());
    int ends = 0;
    for (const auto& entry : f.host.log)
        ends += entry == "end" ? 1 : 0;
    EXPECT_EQ(ends, 1) << "one release, one end: " << f.host.ZtakeLog();

    // A value outside a thumb gesture (a typed number) is a gesture of its own.
    ASSERT_NE(f.gui->valueLabel, nullptr);
    f.gui->valueLabel->setText("-50", juce::sendNotificationSync);
    EXPECT_FALSE(attachment.ZisInGesture());
    EXPECT_EQ(attachment.ZgetGestureValueCount(), 1);
    EXPECT_EQ(currentValue(*module, *f.model->parameterList[0]), juce::var(-500));

    // The model going first leaves the widget detached, not dangling.
    auto* gui = f.gui.get();
    f.model.reset();
    EXPECT_EQ(gui->ZgetAttachment().ZgetControl(), nullptr);
}

TEST(ZGUIControlDialComponentTest, CoversFollowModeSelectionAndReachability)
{
    RecordingProxies proxies; // outlives the dial, which lets its proxies go
    DialFixture f;
    EXPECT_FALSE(f.gui->ZisCoverShown(Z_CONTROL_THUMB_EDITING));
    f.gui->ZsetGUIOperatingMode(Z_GUI_EDIT_MODE, true);
    EXPECT_TRUE(f.gui->ZisCoverShown(Z_CONTROL_THUMB_EDITING));
    f.gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, false);
    EXPECT_FALSE(f.gui->ZisCoverShown(Z_CONTROL_THUMB_EDITING));

    // Unreachable device: the offline cover takes the clicks, no value goes out.
    ASSERT_TRUE(f.model->ZaddDSPParameter(gainParameter(0, 1, 11)));
    f.gui->ZconnectOnlineDSPProxyMode(11, nullptr);
    EXPECT_TRUE(f.gui->ZisCoverShown(Z_CONTROL_THUMB_OFFLINE));
    auto* cover = f.gui->ZgetCover(Z_CONTROL_THUMB_OFFLINE);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(f.gui->getComponentAt(f.gui->getLocalBounds().getCentre()), cover);
    const auto before = f.host.log.size();
    f.window.Zclick(*f.gui, f.gui->getLocalBounds().getCentre());
    EXPECT_EQ(f.host.log.size(), before) << "a blocked widget sends nothing";
    f.gui->ZcontrolComponentOnlineStatusChangedHandler(f.model.get(), true);
    EXPECT_FALSE(f.gui->ZisCoverShown(Z_CONTROL_THUMB_OFFLINE));
    // Going offline always removes the cover.
    f.gui->ZcontrolComponentOnlineStatusChangedHandler(f.model.get(), false);
    f.gui->ZconnectOfflineDataValueMode();
    EXPECT_FALSE(f.gui->ZisCoverShown(Z_CONTROL_THUMB_OFFLINE));

    // Selection cover, painted orange at alpha 0x4c.
    f.gui->ZsetSelectState(true);
    EXPECT_TRUE(f.gui->ZisCoverShown(Z_CONTROL_THUMB_SELECTED));
    EXPECT_EQ(f.gui->ZgetCover(Z_CONTROL_THUMB_SELECTED)->ZgetPaintColour().getARGB(), 0x4cffa500u);
    f.gui->ZsetSelectState(false);
    EXPECT_FALSE(f.gui->ZisCoverShown(Z_CONTROL_THUMB_SELECTED));
}

TEST(ZGUIControlDialComponentTest, DropBindsParametersUpToThirtyTwo)
{
    ztest::ZScriptedPrompter prompter;
    DialFixture target;
    DialFixture source;
    for (int c = 0; c < 30; ++c)
        ASSERT_TRUE(target.model->ZaddDSPParameter(gainParameter(c)));
    for (int c = 30; c < 36; ++c)
        ASSERT_TRUE(source.model->ZaddDSPParameter(gainParameter(c)));
    juce::Array<ZBaseObject*> dragged{source.gui.get()};
    ZDragAndDropData data(Z_DRAG_GUI_COMPONENTS, &dragged);
    EXPECT_TRUE(target.gui->zcheckDropOkay(&data));

    prompter.Zexpect(ZPromptKind::warning, 0, "32 control parameters");
    EXPECT_TRUE(target.gui->zperformDrop(&data));
    EXPECT_EQ(target.model->parameterList.size(), 32);
    EXPECT_EQ((int) target.model->ZgetParameterKeySet().size(), 32);

    // A widget whose parameters are all bound already adds nothing: the drop fails.
    DialFixture again;
    ASSERT_TRUE(again.model->ZaddDSPParameter(gainParameter(0)));
    DialFixture sameSource;
    ASSERT_TRUE(sameSource.model->ZaddDSPParameter(gainParameter(0)));
    juce::Array<ZBaseObject*> same{sameSource.gui.get()};
    ZDragAndDropData sameData(Z_DRAG_GUI_COMPONENTS, &same);
    EXPECT_FALSE(again.gui->zperformDrop(&sameData));
    EXPECT_EQ(again.model->parameterList.size(), 1);

    // A parameter of another module type is refused before the drop.
    DialFixture other;
    ASSERT_TRUE(other.model->ZaddDSPParameter(gainParameter(0, 2)));
    juce::Array<ZBaseObject*> mute{other.gui.get()};
    ZDragAndDropData muteData(Z_DRAG_GUI_COMPONENTS, &mute);
    EXPECT_FALSE(again.gui->zcheckDropOkay(&muteData));
}

TEST(ZGUIControlDialComponentTest, DropOfAnotherKindOrWithANonWidgetChangesNothing)
{
    DialFixture target;
    DialFixture source;
    ASSERT_TRUE(source.model->ZaddDSPParameter(gainParameter(0)));
    target.host.ZtakeLog();

    // A pin drag is refused by the check and by the drop itself, even with an empty list.
    juce::Array<ZGUIIO*> pins;
    ZDragAndDropData pinData(Z_DRAG_GUI_PINS, &pins);
    EXPECT_FALSE(target.gui->zcheckDropOkay(&pinData));
    EXPECT_FALSE(target.gui->zperformDrop(&pinData));

    // A list with a bindable widget and then a non-widget binds nothing.
    juce::Array<ZBaseObject*> mixed{source.gui.get(), source.model.get()};
    ZDragAndDropData mixedData(Z_DRAG_GUI_COMPONENTS, &mixed);
    EXPECT_FALSE(target.gui->zcheckDropOkay(&mixedData));
    EXPECT_FALSE(target.gui->zperformDrop(&mixedData));
    EXPECT_TRUE(target.model->parameterList.isEmpty());
    EXPECT_EQ(target.host.ZtakeLog(), "");
}

TEST(ZGUIControlDialComponentTest, RangesAndRailsThatWouldDivideByZeroAreGuarded)
{
    // Model defaults without a definition (MAX 2147483647, MIN -2147483647, STEP 2147483647 taken
    // as it is): the span needs 64 bits and gives three options; 0 to 1000 by 1 gives the first 501.
    {
        DialFixture f(7, 120, 40);
        ASSERT_NE(f.gui->optionList, nullptr);
        ASSERT_EQ(f.gui->optionList->getNumItems(), 3);
        EXPECT_EQ(f.gui->optionList->getItemText(0), "-2147483647");
        EXPECT_EQ(f.gui->optionList->getItemText(1), "0");
        EXPECT_EQ(f.gui->optionList->getItemText(2), "2147483647");
        f.model->maxValue = 1000;
        f.model->minValue = 0;
        f.model->stepValue = 1;
        f.gui->ZobtainDataFromModel();
        f.gui->zregenerateControlThumb(); // a range change alone keeps the built list
        ASSERT_NE(f.gui->optionList, nullptr);
        EXPECT_EQ(f.gui->optionList->getNumItems(), 502);
        EXPECT_EQ(f.gui->optionList->getItemText(0), "Too many items");
        EXPECT_EQ(f.gui->optionList->getItemText(501), "500");
    }
    struct Case
    {
        int maxValue, minValue, stepValue, width, height;
    };
    for (const Case& c : {Case{5, 5, 1, 50, 100}, Case{10, 0, 0, 50, 100}, Case{100, 0, 1, 40, 30},
                          Case{2147483647, -2147483647, 2147483647, 50, 100}})
        for (int type = 1; type <= 12; ++type)
        {
            DialFixture f(type, c.width, c.height);
            f.model->maxValue = c.maxValue;
            f.model->minValue = c.minValue;
            f.model->stepValue = c.stepValue;
            f.gui->ZobtainDataFromModel();
            f.gui->setSize(c.width, c.height);
            EXPECT_GE(f.gui->step, 1);
            for (int t : {7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20})
            {
                f.gui->ZperformThumbAction(t, Z_THUMB_START, 0, 0, 1);
                f.gui->ZperformThumbAction(t, Z_THUMB_DRAG, 0, -1000, 0);
                f.gui->ZperformThumbAction(t, Z_THUMB_END, 0, 0, 0);
            }
            const int v = f.model->ZgetValue().ZgetRaw();
            EXPECT_TRUE(v >= juce::jmin(c.minValue, c.maxValue) && v <= juce::jmax(c.minValue, c.maxValue))
                << "type " << type << " value " << v;
            (void) ztest::ZTestWindow::Zsnapshot(*f.gui);
        }
}

TEST(ZGUIControlDialComponentTest, KnobShowsItsIndicatorAcrossTheSweep)
{
    DialFixture f(1, 80, 100);
    f.model->maxValue = 100;
    f.model->minValue = 0;
    f.model->stepValue = 1;
    f.gui->ZobtainDataFromModel();
    f.gui->resized();
    for (int value : {0, 50, 100})
    {
        setRaw(*f.model, value);
        (void) ztest::ZTestWindow::Zsnapshot(*f.gui);
        EXPECT_NEAR(f.gui->mainThumb->valueFraction, (100 - value) / 100.0, 1e-6);
    }
}

namespace
{
// A page whose repaints are recorded and painted as a window would; Zfresh paints it anew.
struct RecordingPage
{
    RecordingPage()
    {
        page.setSize(200, 140);
        recorder = &ztest::ZRepaintRecorder::ZattachTo(page);
    }
    juce::RectangleList<int>& Zareas() { return recorder->areas; }
    void ZpaintFrame() { recorder->ZpaintFrame(frame); }
    juce::Image Zfresh()
    {
        juce::Image image(juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g(image);
        for (auto* child : page.getChildren())
            child->repaint();
        Zareas().clear();
        page.paintEntireComponent(g, true);
        return image;
    }

    juce::Component page;
    ztest::ZRepaintRecorder* recorder = nullptr;
    juce::Image frame{juce::Image::ARGB, 200, 140, true};
};

// The dial shows on the page at (10, 10), refreshed from its model.
void zplaceOnPage(DialFixture& f, RecordingPage& p, int width, int height)
{
    f.gui->ZobtainDataFromModel();
    p.page.addAndMakeVisible(f.gui.get());
    f.gui->setBounds(10, 10, width, height);
}

void zexpectSameImage(const juce::Image& a, const juce::Image& b, const juce::String& what)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            worst = juce::jmax(worst, std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                               std::abs(p.getBlue() - q.getBlue()));
        }
    // The rasteriser rounds a column at a clip edge by a level or two.
    EXPECT_LE(worst, 2) << what;
}
} // namespace

TEST(ZGUIControlDialComponentTest, ValueChangesRepaintOnlyWhatMovesAndLeaveNoStalePixels)
{
    for (int type : {1, 2, 3, 4, 8, 11})
    {
        DialFixture f(type, 80, 120);
        f.model->maxValue = 1000;
        f.model->minValue = 0;
        f.model->stepValue = 1;
        f.model->x = 10;
        f.model->y = 10;
        RecordingPage p;
        zplaceOnPage(f, p, 80, 120);
        p.frame = p.Zfresh();
        const auto setValue = [&](int raw, double shown)
        {
            setRaw(*f.model, raw);
            setDisplay(*f.model, shown);
            f.gui->ZcontrolComponentValueChangedHandler(f.model.get());
        };
        for (int raw : {0, 137, 500, 999, 1000, 3})
        {
            setValue(raw, raw);
            p.ZpaintFrame();
            zexpectSameImage(p.frame, p.Zfresh(), "type " + juce::String(type) + " value " + juce::String(raw));
        }
        // A raw step too small to move anything, with the same text, repaints nothing (the
        // level mark is on a whole row at 3 and 4, the other marks and caps at 500 and 501).
        const int from = type == 4 ? 3 : 500;
        setValue(from, from);
        p.ZpaintFrame();
        setValue(from + 1, from);
        EXPECT_TRUE(p.Zareas().isEmpty()) << "type " << type;
        // A knob or mark that moves repaints its thumb, not the whole widget.
        setValue(700, from);
        if (type == 1 || type == 4 || type == 11)
        {
            EXPECT_TRUE(f.gui->mainThumb->getBounds()
                            .getUnion(f.gui->thumbRect)
                            .contains(p.Zareas().getBounds() - f.gui->getPosition()))
                << "type " << type;
        }
        p.page.removeChildComponent(f.gui.get());
    }
}

TEST(ZGUIControlDialComponentTest, BorderAndKnobPaintedInSmallPiecesMatchTheWholeWidget)
{
    // Repaints of a few pixels each, over the border's corners and edges and the knob, put
    // together the same picture as one paint of the whole widget.
    for (int type : {1, 2, 11})
    {
        DialFixture f(type, 64, 90);
        f.model->maxValue = 100;
        f.model->minValue = 0;
        setRaw(*f.model, 40);
        RecordingPage p;
        zplaceOnPage(f, p, 64, 90);
        const auto whole = p.Zfresh();
        juce::Image pieces(juce::Image::ARGB, p.page.getWidth(), p.page.getHeight(), true);
        for (int y = 0; y < p.page.getHeight(); y += 4)
            for (int x = 0; x < p.page.getWidth(); x += 3)
            {
                juce::LowLevelGraphicsSoftwareRenderer context(pieces, {}, juce::RectangleList<int>({x, y, 3, 4}));
                juce::Graphics g(context);
                p.page.paintEntireComponent(g, true);
            }
        zexpectSameImage(whole, pieces, "type " + juce::String(type));
        p.page.removeChildComponent(f.gui.get());
    }
}
