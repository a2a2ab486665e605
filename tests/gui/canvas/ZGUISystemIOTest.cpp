// The system view's blocks, pins and cables: pin outlines and colours by state (drawn into
// images and in a real window), the cable label's text, width and place, the cable colour by
// name, selection and loop strokes by injected mouse work, and the block's popup.
#include "ZScriptedPrompter.h"
#include "core/ZInputText.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/canvas/ZGUISystemComponent.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/foundation/ZGUIConstant.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "model/project/ZProjectContainer.h"
#include "model/system/ZSystemComponent.h"
#include "model/system/ZSystemIO.h"
#include "objects/ZObjectFactory.h"
#include "gui/dante/ZGUISystemDanteConnectionDetailIO.h"

#include <gtest/gtest.h>

namespace
{
// A pin that lets the test set the states a person's actions set.
template <class Pin>
struct TestPin : Pin
{
    using Pin::Pin;
    // Reaches the pin's state fields through this->, since names in a base that depends on a
    // template parameter are not found otherwise.
    void set(bool selected, bool highlight)
    {
        this->selectState = selected;
        this->dropHighlight = highlight;
    }
};

// Gives a free-standing point, owned by the caller. An id that creates something other than a ZIO
// yields null, and the object is destroyed by its first holder. The connected flag is set by hand,
// so a pin can look wired without any cable.
std::unique_ptr<ZIO> makePoint(ZorvanObjectID id, int behaviour, bool connected)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* point = dynamic_cast<ZIO*>(object.get());
    if (point == nullptr)
        return nullptr;
    object.release();
    point->ioBehavior = behaviour;
    point->connected = connected;
    return std::unique_ptr<ZIO>(point);
}

// The pin painted on its own into a transparent 15 x 10 image.
template <class Pin>
juce::Image drawPin(ZIO* point, bool selected = false, bool highlight = false)
{
    // No window is needed: the pin gets a size, and paintEntireComponent draws it straight into
    // the image. The image starts fully transparent and the component's own alpha is ignored, so
    // each alpha value read back comes from what the pin painted.
    TestPin<Pin> pin(point);
    pin.set(selected, highlight);
    pin.setSize(15, 10);
    juce::Image image(juce::Image::ARGB, 15, 10, true);
    juce::Graphics g(image);
    pin.paintEntireComponent(g, true);
    return image;
}

// Compares channel by channel, alpha included. The slack is needed because JUCE keeps ARGB images
// premultiplied: red 32 at alpha 102 is stored as about 13 and comes back as 32 or 33. The
// connected and unconnected looks differ by 153 in alpha, far beyond the tolerance of 3.
bool near(juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs(a.getAlpha() - b.getAlpha()) <= tolerance && std::abs(a.getRed() - b.getRed()) <= tolerance &&
           std::abs(a.getGreen() - b.getGreen()) <= tolerance && std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

// Loads the definition libraries unless they are there now: a window's shutdown earlier in the
// process empties them, so this looks each time.
bool librariesLoaded()
{
    // Definition 70000 serves as the probe. If it is found, nothing is loaded; otherwise the load
    // must succeed and the probe must then be found, so a load that reports success but lacks the
    // system module still counts as a failure.
    return ZDefinitionLibraryManager::ZfindDefinition(70000) != nullptr ||
           (ZDefinitionLibraryManager::ZloadDefinitionLibraries() &&
            ZDefinitionLibraryManager::ZfindDefinition(70000) != nullptr);
}

// The result is null if the factory does not deliver a project container, so callers check it
// first.
std::unique_ptr<ZProjectContainer> makeProject()
{
    return std::unique_ptr<ZProjectContainer>(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
}

// A system module of definition 70000 with the given point elements, read as a project file
// reads it and placed at (x, y); the project owns it.
ZSystemComponent* addBlock(ZProjectContainer& project, const juce::String& points, int x, int y, int width = 100,
                           int height = 100)
{
    // The point elements become children of one component element, in the order given, and that
    // order decides the pin indices the tests use. Text that does not parse ends in null.
    auto element = ZInputText::ZparseXMLText("<COMPONENT DEF_ID=\"70000\" NAME=\"Block\" CH_OFFSET_DONE=\"TRUE\">" +
                                             points + "</COMPONENT>");
    if (element == nullptr)
        return nullptr;
    // Until ZaddChild takes it, the block belongs to this holder, so a failed load destroys it.
    // The raw pointer beside it stays valid after the move, because only the ownership changes
    // hands and not the address.
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(70000, &project, nullptr));
    auto* block = dynamic_cast<ZSystemComponent*>(object.get());
    if (block == nullptr || !block->ZloadXML(element.get()))
        return nullptr;
    // Position and size are written after ZloadXML, so nothing read from the element can replace
    // them.
    block->x = x;
    block->y = y;
    block->width = width;
    block->height = height;
    if (!project.ZaddChild(std::move(object)))
        return nullptr;
    // A borrowed pointer: it is good only as long as the project keeps the block.
    return block;
}

// The cable is made by the output point and names its ends by component ID and pin index. A
// missing output point, or a link that is not a ZSystemLink, gives null.
ZSystemLink* addCable(ZSystemComponent& from, int output, ZSystemComponent& to, int input)
{
    ZIO* point = from.ZgetOutputPoint(output);
    return point == nullptr ? nullptr
                            : dynamic_cast<ZSystemLink*>(
                                  point->ZcreateNewOutputLink(from.componentID, output, to.componentID, input));
}

// Both elements use the same definition; IO="1" makes the second one an output, and without it the
// point is an input. The strings can be joined to give a block several pins.
const char* const c_audioIn = "<SA_IN DEF_ID=\"280004\" PT=\"4\"/>";
const char* const c_audioOut = "<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\"/>";
} // namespace

// ---- pins drawn into images ----

TEST(SystemPins, OutlinesFollowKindAndBehaviour)
{
    // A point in inside must be painted and one in outside must stay clear; together they tell the
    // outlines apart without comparing whole images.
    struct Case
    {
        const char* what;
        int behaviour;
        std::vector<juce::Point<int>> inside, outside;
    };
    // Audio: a bar rounded on the far side; logic: triangles and a diamond; control: 8-pixel
    // ellipses and a 10-pixel diamond.
    const Case audio[] = {{"audio in", 0, {{1, 1}, {7, 7}}, {{14, 0}, {14, 7}, {7, 9}}},
                          {"audio out", 1, {{14, 1}, {7, 7}}, {{0, 0}, {0, 7}, {7, 9}}},
                          {"audio in/out", 2, {{7, 4}, {4, 1}}, {{0, 0}, {14, 0}, {14, 7}, {7, 9}}}};
    const Case logic[] = {{"logic in", 0, {{1, 1}, {10, 4}}, {{13, 0}, {13, 7}}},
                          {"logic out", 1, {{13, 1}, {4, 4}}, {{1, 0}, {1, 7}}},
                          {"logic in/out", 2, {{7, 4}, {2, 4}}, {{1, 1}, {13, 7}, {7, 9}}}};
    const Case control[] = {{"control in", 0, {{7, 4}, {2, 4}}, {{0, 0}, {14, 7}, {7, 9}}},
                            {"control out", 1, {{7, 4}, {12, 4}}, {{0, 0}, {14, 7}, {7, 9}}},
                            {"control in/out", 2, {{7, 8}, {7, 1}, {2, 5}}, {{1, 1}, {13, 1}, {1, 9}}}};
    // Alpha above 0xC0 counts as filled and below 0x20 as empty. The range between is left for
    // antialiased edges, so the probes have to keep clear of the outline itself. The parameter
    // drawn is any callable that turns a behaviour into an image.
    auto check = [](auto drawn, const Case& c)
    {
        SCOPED_TRACE(c.what);
        for (auto p : c.inside)
            EXPECT_GT(drawn(c.behaviour).getPixelAt(p.x, p.y).getAlpha(), 0xC0) << p.x << "," << p.y;
        for (auto p : c.outside)
            EXPECT_LT(drawn(c.behaviour).getPixelAt(p.x, p.y).getAlpha(), 0x20) << p.x << "," << p.y;
    };
    // Adapts a function that draws a point into one that takes a behaviour. The point is local to
    // the inner call and lives just long enough to be painted.
    auto withPoint = [](auto draw)
    {
        return [draw](int behaviour)
        {
            // The point has to be connected: the unconnected fill has alpha 0x66, which is below
            // the 0xC0 that check demands for an inside pixel.
            auto point = makePoint(280004, behaviour, true);
            return draw(point.get());
        };
    };
    for (const auto& c : audio)
        check(withPoint([](ZIO* p) { return drawPin<ZGUISystemAudioIO>(p); }), c);
    for (const auto& c : logic)
        check(withPoint([](ZIO* p) { return drawPin<ZGUISystemNetworkLogicIO>(p); }), c);
    for (const auto& c : control)
        check(withPoint([](ZIO* p) { return drawPin<ZGUISystemControlIO>(p); }), c);
    // A behaviour outside 0 to 2 draws nothing.
    auto odd = makePoint(280004, 7, true);
    // Counts each pixel with any alpha at all, so even a faint trace of an outline would fail.
    EXPECT_EQ(ztest::ZcountPixels(drawPin<ZGUISystemAudioIO>(odd.get()), {0, 0, 15, 10},
                                  [](juce::Colour c) { return c.getAlpha() != 0; }),
              0);
}

TEST(SystemPins, ColourFollowsHighlightThenSelectionThenConnection)
{
    struct Case
    {
        bool connected, selected, highlight;
        juce::uint32 audio, network, ethernet;
    };
    // The audio column also serves the logic pin, the network column serves network audio and
    // network control, and the ethernet column also serves USB. From the selected row on, the
    // three columns agree: selection and highlight hide the kind of the pin.
    const Case cases[] = {
        {false, false, false, 0x662020A0, 0x66202020, 0x66FFC0CB},
        {true, false, false, 0xFF2020A0, 0xFF202020, 0xFFFFC0CB},
        {true, true, false, 0xFFC6802F, 0xFFC6802F, 0xFFC6802F},
        {false, true, true, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
    };
    // (1, 5) lies inside every input outline and left of the icons.
    for (const auto& c : cases)
    {
        // Reads as three digits for connected, selected and highlight; "011" is the last row.
        SCOPED_TRACE(juce::String((int) c.connected) + juce::String((int) c.selected) + juce::String((int) c.highlight));
        auto point = makePoint(280004, 0, c.connected);
        const auto pixel = [](const juce::Image& image) { return image.getPixelAt(1, 5); };
        EXPECT_TRUE(near(pixel(drawPin<ZGUISystemAudioIO>(point.get(), c.selected, c.highlight)), juce::Colour(c.audio)));
        EXPECT_TRUE(near(pixel(drawPin<ZGUISystemLogicIO>(point.get(), c.selected, c.highlight)), juce::Colour(c.audio)));
        EXPECT_TRUE(near(pixel(drawPin<ZGUISystemNetworkAudioIO>(point.get(), c.selected, c.highlight)),
                         juce::Colour(c.network)));
        EXPECT_TRUE(near(pixel(drawPin<ZGUISystemNetworkControlIO>(point.get(), c.selected, c.highlight)),
                         juce::Colour(c.network)));
        EXPECT_TRUE(near(pixel(drawPin<ZGUISystemEthernetIO>(point.get(), c.selected, c.highlight)),
                         juce::Colour(c.ethernet)));
        EXPECT_TRUE(near(pixel(drawPin<ZGUISystemUSBIO>(point.get(), c.selected, c.highlight)),
                         juce::Colour(c.ethernet)));
        // The plain pin keeps white, red while selected, whatever its point says.
        EXPECT_TRUE(near(pixel(drawPin<ZGUISystemIO>(point.get(), c.selected, c.highlight)),
                         juce::Colour(c.selected ? 0xFFFF0000 : 0xFFFFFFFF)));
    }
    // Without its point a typed pin is the plain rectangle; an icon pin shows only its icon.
    EXPECT_TRUE(near(drawPin<ZGUISystemAudioIO>(nullptr).getPixelAt(1, 5), juce::Colour(0xFFFFFFFF)));
    EXPECT_TRUE(near(drawPin<ZGUISystemAudioIO>(nullptr, true).getPixelAt(1, 5), juce::Colour(0xFFFF0000)));
    // The icon starts at column 2, so column 1 stays fully transparent when there is no fill
    // behind it.
    EXPECT_EQ(drawPin<ZGUISystemRS232IO>(nullptr).getPixelAt(1, 5).getAlpha(), 0);
}

TEST(SystemPins, IconPinsDrawTheirIconUnscaledAtTwoZero)
{
    // The icon is held by pointer and compared with the very image the pins use, while draw hides
    // the pin class, so one loop covers all five.
    struct Case
    {
        const char* what;
        const juce::Image* icon;
        std::function<juce::Image(ZIO*)> draw;
    };
    const Case cases[] = {
        {"RS232", &ZGUIConstant::C_rs232IOImageData, [](ZIO* p) { return drawPin<ZGUISystemRS232IO>(p); }},
        {"RS485", &ZGUIConstant::C_rs485IOImageData, [](ZIO* p) { return drawPin<ZGUISystemRS485IO>(p); }},
        {"pot", &ZGUIConstant::C_potIOImageData, [](ZIO* p) { return drawPin<ZGUISystemPotIO>(p); }},
        {"Ethernet", &ZGUIConstant::C_interfaceIOImageData, [](ZIO* p) { return drawPin<ZGUISystemEthernetIO>(p); }},
        {"USB", &ZGUIConstant::C_usbIOImageData, [](ZIO* p) { return drawPin<ZGUISystemUSBIO>(p); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.icon->isValid());
        // Alone without a point; solid over the translucent fill of an unconnected one.
        auto unconnected = makePoint(280010, 0, false);
        // The cast gives both list entries the type ZIO*; a bare nullptr beside a ZIO* would leave
        // the loop without a common element type.
        for (ZIO* point : {(ZIO*) nullptr, unconnected.get()})
        {
            const auto image = c.draw(point);
            // Guards against an empty success: if an icon had no solid pixel in the visible part,
            // the loop would compare nothing and pass.
            int compared = 0;
            // The icon is cut off by the pin. Its column x lands at x + 2, so only columns 0 to 12
            // fit into the 15 pixel width, and only 10 rows fit the height. Pixels that are not
            // fully opaque are skipped because they blend with the fill behind them.
            for (int y = 0; y < juce::jmin(10, c.icon->getHeight()); ++y)
                for (int x = 0; x + 2 < 15 && x < c.icon->getWidth(); ++x)
                    if (c.icon->getPixelAt(x, y).getAlpha() == 0xFF)
                    {
                        ++compared;
                        EXPECT_TRUE(near(image.getPixelAt(x + 2, y), c.icon->getPixelAt(x, y))) << x << "," << y;
                    }
            EXPECT_GT(compared, 0);
        }
    }
}

TEST(SystemPins, DanteDetailPinKeepsItsConnectionNames)
{
    auto point = makePoint(280013, 0, false);
    ZGUISystemDanteConnectionDetailIO pin(point.get());
    pin.style = ZGUISystemDanteConnectionDetailIO::C_receiveStripStyle; // only strip pins show the names
    EXPECT_EQ(pin.pinWidth, 15);
    EXPECT_EQ(pin.pinHeight, 10);
    EXPECT_TRUE(pin.getTooltip().isEmpty());
    pin.ZIOAddDanteConnectionName("Amp-1@Mixer");
    pin.ZIOAddDanteConnectionName("Amp-2@Mixer");
    // The names are joined in the order they were added, one to a line, and the tooltip shows them
    // without any further call.
    EXPECT_EQ(pin.getTooltip(), "Amp-1@Mixer\nAmp-2@Mixer");
    pin.ZIOClearDanteConnectionName();
    EXPECT_TRUE(pin.ZgetDanteConnectionNames().isEmpty());
}

// ---- cable label and colour ----

TEST(SystemCableLabel, TextWidthAndPlace)
{
    struct TextCase
    {
        const char *type, *id, *text;
    };
    // The "ID:" prefix appears only when there is an ID, and the space only when both parts exist.
    // With neither, the text is empty.
    const TextCase texts[] = {{"Cat6", "12", "Cat6 ID:12"}, {"", "12", "ID:12"}, {"Cat6", "", "Cat6"}, {"", "", ""}};
    for (const auto& c : texts)
        EXPECT_EQ(ZGUISystemLink::ZcableLabelText(c.type, c.id), c.text) << c.type << "/" << c.id;

    // The width is 5 for each byte plus 8: "Cat6 ID:12" has 10 bytes, so 5 * 10 + 8 = 58.
    EXPECT_EQ(ZGUISystemLink::ZcableLabelWidth("Cat6 ID:12"), 58);
    // Widths count UTF-8 bytes: the two-byte letter adds 10.
    EXPECT_EQ(ZGUISystemLink::ZcableLabelWidth(juce::String::fromUTF8("Kabel \xc3\x98")), 5 * 8 + 8);

    struct PlaceCase
    {
        const char* what;
        int startX, startY;
        bool bend;
        int bendX;
        juce::Rectangle<int> bounds;
    };
    // To the right, the label starts 3 pixels after the cable's start: 200 + 3 = 203. To the left,
    // it ends 3 pixels before it: 200 - 3 - 58 = 139. A bend exactly above or below counts as
    // left. In the last row 30 - 61 would be -31, so the label is moved to 0 and keeps its full
    // width.
    const PlaceCase places[] = {
        {"straight", 200, 50, false, 0, {203, 50, 58, 9}},
        {"first bend to the right", 200, 50, true, 260, {203, 50, 58, 9}},
        {"first bend to the left", 200, 50, true, 150, {139, 50, 58, 9}},
        {"first bend straight above or below", 200, 50, true, 200, {139, 50, 58, 9}},
        {"cut at the canvas edge", 30, 70, true, 0, {0, 70, 58, 9}},
    };
    for (const auto& c : places)
        EXPECT_EQ(ZGUISystemLink::ZcableLabelBounds(c.startX, c.startY, c.bend, c.bendX, 58), c.bounds) << c.what;
}

TEST(SystemCableColour, NamedColourDefaultOrTransparent)
{
    const juce::Colour blue(0xFF2020A0);
    struct Case
    {
        const char* name;
        juce::uint32 argb;
    };
    // An empty name means the default passed in. Names match regardless of case, and an unknown
    // one does not fall back to the default but gives a fully transparent colour.
    const Case cases[] = {{"", 0xFF2020A0}, {"red", 0xFFFF0000}, {"Lime", 0xFF00FF00}, {"no such colour", 0x00000000}};
    for (const auto& c : cases)
        EXPECT_EQ(ZGUISystemLink::ZcableColourFromName(c.name, blue).getARGB(), c.argb) << c.name;
}

TEST(SystemCable, StrokeFollowsWholeSelectionAndLoop)
{
    ASSERT_TRUE(librariesLoaded());
    auto project = makeProject();
    ASSERT_NE(project, nullptr);
    auto* a = addBlock(*project, c_audioOut, 100, 100);
    auto* b = addBlock(*project, c_audioIn, 400, 300);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    auto* link = addCable(*a, 0, *b, 0);
    ASSERT_NE(link, nullptr);
    // Set on the model before the wires are built; a wire takes it over when it reads its data.
    link->cableColour = "green";
    for (const bool network : {false, true})
    {
        SCOPED_TRACE(network ? "network" : "system");
        // Both wire classes are put on the same model link in turn and have to behave alike; they
        // differ only in the colour they start with. No canvas is involved.
        std::unique_ptr<ZGUISystemLink> wire(network ? new ZGUISystemNetworkLink(link) : new ZGUISystemLink(link));
        wire->ZobjectInitialize();
        // Before any data is read, the wire has the default colour of its class. The model's green
        // appears only after ZobtainDataFromModel.
        EXPECT_EQ(wire->getStrokeFill().colour.getARGB(), network ? 0xFF202020u : 0xFF2020A0u);
        wire->ZobtainDataFromModel();
        const auto stroke = [&] {
            return std::make_pair(wire->getStrokeFill().colour.getARGB(), wire->getStrokeType().getStrokeThickness());
        };
        EXPECT_EQ(stroke(), std::make_pair(0xFF008000u, 1.0f));
        // Some bends left out of a rubber band: selected, but drawn as the cable.
        wire->bendCount = 2;
        wire->bendSelected[0] = true;
        wire->bendSelected[1] = false;
        wire->ZsetSelectState(true);
        EXPECT_EQ(stroke(), std::make_pair(0xFF008000u, 1.0f));
        wire->ZsetSelectState(false);
        // The whole array is marked, not just the two bends in use. Selection is dropped first and
        // set again, so the wire works out its stroke anew with the bends marked.
        std::fill(std::begin(wire->bendSelected), std::end(wire->bendSelected), true);
        wire->ZsetSelectState(true);
        EXPECT_EQ(stroke(), std::make_pair(0xFFFFA500u, 4.0f));
        wire->ZshowLinkLoop(true);
        // The loop look replaces the orange with red and keeps the width of 4.
        EXPECT_EQ(stroke(), std::make_pair(0xFFFF0000u, 4.0f));
        wire->ZshowLinkLoop(false);
        // Ending the loop goes straight back to the plain cable look, although the wire was
        // selected before the loop and has not been deselected since.
        EXPECT_EQ(stroke(), std::make_pair(0xFF008000u, 1.0f));
        // Outside an editor the cable shows no label.
        wire->ZupdatePathPosition();
        EXPECT_FALSE(wire->ZhasCableLabel());
    }
}

// ---- the block ----

TEST(SystemBlock, MinimumHeightFollowsThePinColumnAndPopupFollowsTheMode)
{
    ASSERT_TRUE(librariesLoaded());
    auto project = makeProject();
    ASSERT_NE(project, nullptr);
    struct Case
    {
        int inputs, minimumHeight;
    };
    // 60 is the floor: no pin and one pin both give it, while six inputs need 110. The other three
    // limits do not depend on the pins.
    for (const Case c : {Case{6, 110}, Case{1, 60}, Case{0, 60}})
    {
        juce::String points;
        for (int i = 0; i < c.inputs; ++i)
            points << c_audioIn;
        auto* model = addBlock(*project, points, 10, 10);
        ASSERT_NE(model, nullptr);
        // The block is built directly on the model, without an editor, and its limits are read
        // only after ZobjectInitialize.
        ZGUISystemComponent block(model);
        block.ZobjectInitialize();
        EXPECT_EQ(block.minimumHeight, c.minimumHeight) << c.inputs;
        EXPECT_EQ(block.minimumWidth, 80);
        EXPECT_EQ(block.maximumWidth, 300);
        EXPECT_EQ(block.maximumHeight, 500);
    }

    auto* model = addBlock(*project, c_audioIn, 10, 10);
    ZGUISystemComponent block(model);
    block.ZobjectInitialize();
    // Sets the mode first and then builds the menu, because the items depend on it. The text keeps
    // order, IDs and separators, so a moved or renamed item is noticed as well as a missing one.
    const auto items = [&block](ZorvanGUIOperatingMode mode, bool dragAndDrop)
    {
        block.ZsetGUIOperatingMode(mode, dragAndDrop);
        juce::PopupMenu menu;
        EXPECT_TRUE(block.ZpreparePopup(&menu));
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            texts.add(it.getItem().isSeparator ? juce::String("-")
                                               : juce::String(it.getItem().itemID) + " " + it.getItem().text);
        return texts.joinIntoString("|");
    };
    // The menu needs both edit mode and drag and drop. Taking away either one leaves it empty,
    // though ZpreparePopup still returns true.
    EXPECT_EQ(items(Z_GUI_EDIT_MODE, true), "41 Copy|40 Delete|-|42 Move to Top|43 Move to Back");
    EXPECT_EQ(items(Z_GUI_CONTROL_MODE, true), "");
    EXPECT_EQ(items(Z_GUI_EDIT_MODE, false), "");
}

TEST(SystemBlock, PictureOfTheDefinitionWhenItsResourceExists)
{
    EXPECT_TRUE(ZGUISystemComponent::ZloadModulePicture("RS232_png").isValid());
    // An unknown or empty name yields an invalid image, which the caller can test with isValid.
    EXPECT_FALSE(ZGUISystemComponent::ZloadModulePicture("No_Such_Symbol_png").isValid());
    EXPECT_FALSE(ZGUISystemComponent::ZloadModulePicture("").isValid());
}

// ---- in a real window ----

namespace
{
class SystemCanvas : public ::testing::Test
{
protected:
    // A failed assertion here makes GoogleTest skip the test body but still run TearDown, which
    // therefore has to cope with an editor and a project that were never created.
    void SetUp() override
    {
        ASSERT_TRUE(librariesLoaded());
        project = makeProject();
        ASSERT_NE(project, nullptr);
        project->ZsetContainerSize(900, 700);
    }
    void TearDown() override
    {
        // The editor works on a raw pointer to the project, so it must be gone before the project
        // is destroyed.
        editor.reset();
        project.reset();
    }

    // The tests put their blocks and cables into the project before calling this, as the canvas
    // objects are created here from what the model then holds. The short pump lets the pending
    // messages run before anything is clicked or drawn.
    void open()
    {
        editor = std::make_unique<ZProjectEditor>(project.get());
        editor->ZinstantiateContainerGUIComponent();
        window.ZsetSlot(window.canvas, *editor);
        ztest::ZpumpFor(30);
    }

    // Null when the editor has no object for the model or the object cannot carry pins.
    ZGUIConnectivityComponent* blockOf(ZComponent* model)
    {
        return dynamic_cast<ZGUIConnectivityComponent*>(editor->ZgetGUIObjectOf(model));
    }
    // Gives the cable only if the pin has exactly one, and null otherwise, so it can be polled
    // until a dragged cable appears. The model must already have its block on the canvas, because
    // that pointer is not checked.
    ZGUISystemLink* cableAt(ZComponent* model, int output = 0)
    {
        auto* pin = blockOf(model)->ZgetOutputPin(output);
        return pin != nullptr && pin->ZgetOutputLinks().size() == 1
                   ? dynamic_cast<ZGUISystemLink*>(pin->ZgetOutputLinks().getFirst())
                   : nullptr;
    }
    // A still picture of the moment; it has to be taken again after each change that should be
    // seen.
    juce::Image snapshot() { return ztest::ZTestWindow::Zsnapshot(*editor); }
    // A pixel inside the pin, in canvas coordinates.
    juce::Colour pinPixel(const juce::Image& image, ZGUIIO* pin, juce::Point<int> inPin)
    {
        // Converts from the pin's coordinates to the editor's, so the probes stay right wherever
        // the block places its pins.
        const auto p = editor->getLocalPoint(pin, inPin);
        return image.getPixelAt(p.x, p.y);
    }

    // Members are destroyed in reverse order, so even without TearDown the editor would go before
    // the project, and the project before the window.
    ztest::ZScriptedPrompter prompter;
    ztest::ZTestWindow window;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZProjectEditor> editor;
};
} // namespace

TEST_F(SystemCanvas, APinDraggedOntoAnotherLightsItRedThenBothTurnOpaque)
{
    auto* a = addBlock(*project, c_audioOut, 100, 100);
    // Two inputs: index 0 is the audio pin and index 1 the serial pin, in the order of the
    // elements.
    auto* b = addBlock(*project, juce::String(c_audioIn) + "<S232_IN DEF_ID=\"280010\" PT=\"10\"/>", 400, 100);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    open();
    ZGUIIO* out = blockOf(a)->ZgetOutputPin(0);
    ZGUIIO* in = blockOf(b)->ZgetInputPin(0);
    ZGUIIO* serial = blockOf(b)->ZgetInputPin(1);
    ASSERT_TRUE(out != nullptr && in != nullptr && serial != nullptr);
    ASSERT_NE(dynamic_cast<ZGUISystemAudioIO*>(in), nullptr);
    ASSERT_NE(dynamic_cast<ZGUISystemRS232IO*>(serial), nullptr) << typeid(*serial).name();

    const juce::Colour opaque(0xFF2020A0);
    auto before = snapshot();
    // Unconnected: the translucent blue over the block, not the opaque one.
    // (The top-left of a pin lies clear of the cable that will end at it and its end marker.)
    EXPECT_FALSE(near(pinPixel(before, in, {1, 1}), opaque, 8));
    // The output is probed near its right side because its outline is rounded on the left, where a
    // corner pixel could be empty.
    EXPECT_FALSE(near(pinPixel(before, out, {12, 1}), opaque, 8));
    // More blue than red shows that the translucent fill is there, which the two negative checks
    // alone would not prove.
    EXPECT_GT(pinPixel(before, in, {1, 1}).getBlue(), pinPixel(before, in, {1, 1}).getRed());
    // The serial pin shows its icon.
    const auto& icon = ZGUIConstant::C_rs232IOImageData;
    for (int y = 0; y < juce::jmin(10, icon.getHeight()); ++y)
        for (int x = 0; x < juce::jmin(13, icon.getWidth()); ++x)
            if (icon.getPixelAt(x, y).getAlpha() == 0xFF)
            {
                // Only solid icon pixels are compared; the icon starts 2 columns into the pin.
                ASSERT_TRUE(near(pinPixel(before, serial, {x + 2, y}), icon.getPixelAt(x, y))) << x << "," << y;
            }

    // Press on the output pin and move over the input pin: it lights red.
    window.ZmouseDown(*out, {7, 4});
    // The pressed pin keeps receiving the mouse events, so the goal over the input has to be
    // expressed in the output pin's coordinates.
    const auto target = out->getLocalPoint(in, juce::Point<int>(7, 4));
    for (int i = 1; i <= 8; ++i)
    {
        // Multiplying before dividing keeps the integer steps even and ends exactly on the target:
        // a distance of 100 gives 12, 25, 37 and so on up to 100. The pump after each step lets
        // the drag code react as it would to a moving hand.
        window.ZmouseDrag(*out, juce::Point<int>(7, 4) + (target - juce::Point<int>(7, 4)) * i / 8);
        ztest::ZpumpFor(10);
    }
    // The button is still down here; the highlight belongs to the drag and has to be seen before
    // the release.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return in->ZgetDropHighlight(); }));
    EXPECT_TRUE(ztest::ZexpectPixel(snapshot(), editor->getLocalPoint(in, juce::Point<int>(1, 1)),
                                    juce::Colour(0xFFFF0000), 3, "system pin drop highlight"));
    window.ZmouseUp(*out, target);
    // The cable may appear only after further messages have run, hence the polling instead of a
    // direct check.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return cableAt(a) != nullptr; }));
    ztest::ZpumpUntil([&] { return !editor->isDragAndDropActive(); });
    // The point lies below both blocks, which end at y 200. Clearing the selection matters because
    // a selected pin or cable has its own colour, which would hide the opaque blue.
    window.Zclick(*editor, {300, 500}); // nothing selected
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            return !in->ZgetDropHighlight() &&
                   ztest::ZpixelIs(snapshot(), editor->getLocalPoint(in, juce::Point<int>(1, 1)), opaque, 3) &&
                   ztest::ZpixelIs(snapshot(), editor->getLocalPoint(out, juce::Point<int>(12, 1)), opaque, 3);
        }));

    // Connected: both pins opaque, the highlight gone; the new cable is drawn.
    auto after = snapshot();
    EXPECT_TRUE(ztest::ZexpectPixel(after, editor->getLocalPoint(in, juce::Point<int>(1, 1)), opaque, 3,
                                    "connected system input"));
    EXPECT_TRUE(ztest::ZexpectPixel(after, editor->getLocalPoint(out, juce::Point<int>(12, 1)), opaque, 3,
                                    "connected system output"));
    EXPECT_EQ(dynamic_cast<ZSystemLink*>(cableAt(a)->ZgetModelLink()) != nullptr, true);
    EXPECT_FALSE(cableAt(a)->ZhasCableLabel()); // no type, no ID: no label
}

TEST_F(SystemCanvas, ALabelledCableIsSelectedByAClickAndDeselectedByAnother)
{
    auto* a = addBlock(*project, c_audioOut, 100, 100);
    auto* b = addBlock(*project, c_audioIn, 500, 100);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    auto* link = addCable(*a, 0, *b, 0);
    ASSERT_NE(link, nullptr);
    // The fields are written before the editor opens, so the cable finds them when it first reads
    // its model.
    link->cableType = "Cat6";
    link->cableID = "12";
    link->cableColour = "red";
    open();
    auto* wire = cableAt(a);
    ASSERT_NE(wire, nullptr);
    // The label place and the pixel rows below are worked out for a level cable, so the test stops
    // if there is a bend.
    ASSERT_EQ(wire->bendCount, 0) << "the blocks are level: a straight cable";
    ASSERT_TRUE(wire->ZhasCableLabel());
    EXPECT_EQ(wire->ZgetCableLabelText(), "Cat6 ID:12");
    const auto label = wire->ZgetCableLabelBounds();
    EXPECT_EQ(label, juce::Rectangle<int>(wire->startX + 3, wire->startY, 58, 9));

    // The middle of the gap between the blocks, well to the right of the label, where only the
    // cable is drawn.
    const int midX = (wire->startX + wire->endX) / 2, y = wire->startY;
    auto image = snapshot();
    // The yellow label right of the start with its text on it; the cable red and thin.
    EXPECT_TRUE(ztest::ZexpectPixel(image, label.getTopLeft() + juce::Point<int>(1, 1), juce::Colour(0xFFFFFF00), 3,
                                    "cable label"));
    // Counts the pixels inside the label that are clearly not its yellow. The text itself is not
    // read; more than 10 such pixels show that something is written there.
    int ink = 0;
    for (int x = label.getX() + 4; x < label.getRight(); ++x)
        for (int yy = label.getY() + 2; yy < label.getBottom(); ++yy)
            ink += near(image.getPixelAt(x, yy), juce::Colour(0xFFFFFF00), 40) ? 0 : 1;
    EXPECT_GT(ink, 10) << "the label's text";
    EXPECT_FALSE(near(image.getPixelAt(label.getX() + 10, label.getBottom() + 1), juce::Colour(0xFFFFFF00), 60));
    // A 1 pixel line centred on y covers half of row y - 1 and half of row y, so its red is mixed
    // with the background. The limits are loose for that reason, and either row is accepted.
    const auto reddish = [](juce::Colour c) { return c.getRed() > 0xA0 && c.getGreen() < 0x90 && c.getBlue() < 0x90; };
    EXPECT_TRUE(reddish(image.getPixelAt(midX, y - 1)) || reddish(image.getPixelAt(midX, y)));
    EXPECT_FALSE(reddish(image.getPixelAt(midX, y + 2)));

    // A click on the cable selects it whole: orange, 4 pixels.
    window.Zclick(*editor, {midX, y});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return wire->ZgetSelectState(); }));
    EXPECT_TRUE(wire->ZisWholeSelected());
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] {
            // At width 4 the line reaches from y - 2 to y + 2 and fills the rows y - 2 to y + 1
            // completely. The two outer rows therefore show pure orange, and the thin cable does
            // not touch them.
            return ztest::ZpixelIs(snapshot(), {midX, y + 1}, juce::Colour(0xFFFFA500), 3);
        }));
    image = snapshot();
    EXPECT_TRUE(ztest::ZexpectPixel(image, {midX, y + 1}, juce::Colour(0xFFFFA500), 3, "selected cable"));
    EXPECT_TRUE(ztest::ZexpectPixel(image, {midX, y - 2}, juce::Colour(0xFFFFA500), 3, "selected cable width"));

    // A click on the label, clear of the cable, stops at the label: the canvas keeps its selection.
    window.Zclick(*editor, {label.getX() + 20, label.getBottom() - 2});
    // Nothing is expected to happen, so there is no condition to wait for. The pause gives a wrong
    // deselection time to show up before the state is checked.
    ztest::ZpumpFor(60);
    ztest::pumpMessages();
    EXPECT_TRUE(wire->ZgetSelectState());

    // A click on the empty canvas gives it back its colour and width.
    window.Zclick(*editor, {midX, y + 200});
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !wire->ZgetSelectState(); }));
    // The selection flag can change before the canvas is repainted, so the pixel is polled
    // separately.
    EXPECT_TRUE(
        ztest::ZpumpUntil([&] { return !near(snapshot().getPixelAt(midX, y + 1), juce::Colour(0xFFFFA500), 40); }));
    image = snapshot();
    EXPECT_FALSE(near(image.getPixelAt(midX, y + 1), juce::Colour(0xFFFFA500), 40));
    EXPECT_FALSE(reddish(image.getPixelAt(midX, y - 2)));
    EXPECT_TRUE(reddish(image.getPixelAt(midX, y - 1)) || reddish(image.getPixelAt(midX, y)));

    // Clearing type and ID in the model takes the label off the canvas.
    juce::var empty{juce::String()};
    // These changes go through ZsetProperty rather than the fields, since the open canvas has to
    // learn of them. The label disappears only when both texts are empty.
    link->ZsetProperty(static_cast<ZorvanPropertyID>(34), empty);
    link->ZsetProperty(static_cast<ZorvanPropertyID>(38), empty);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !wire->ZhasCableLabel(); }));
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&]
        { return !near(snapshot().getPixelAt(label.getX() + 1, label.getY() + 1), juce::Colour(0xFFFFFF00), 60); }));
    EXPECT_FALSE(near(snapshot().getPixelAt(label.getX() + 1, label.getY() + 1), juce::Colour(0xFFFFFF00), 60));
    // The place of the label belongs to the canvas again, so a click there is no longer held back.
    EXPECT_EQ(editor->getComponentAt(label.getX() + 20, label.getBottom() - 2), editor.get());
}

// The system model closes no loops of its own (cables may run in rings), so the loop look is
// asked for by the loop walk of other canvases; here it is asked for directly.
TEST_F(SystemCanvas, ACableShownInALoopIsRedAndWideUntilTheLoopIsGone)
{
    auto* a = addBlock(*project, c_audioOut, 100, 100);
    auto* b = addBlock(*project, c_audioIn, 500, 100);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    auto* link = addCable(*a, 0, *b, 0);
    ASSERT_NE(link, nullptr);
    link->cableColour = "green";
    open();
    auto* wire = cableAt(a);
    ASSERT_NE(wire, nullptr);
    const int midX = (wire->startX + wire->endX) / 2, y = wire->startY;
    wire->ZshowLinkLoop(true);
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] {
            // Row y + 1 lies inside a 4 pixel line but outside a 1 pixel one, so it shows colour
            // and width in one probe.
            return ztest::ZpixelIs(snapshot(), {midX, y + 1}, juce::Colour(0xFFFF0000), 3);
        }));
    auto image = snapshot();
    EXPECT_TRUE(ztest::ZexpectPixel(image, {midX, y + 1}, juce::Colour(0xFFFF0000), 3, "loop cable"));
    EXPECT_TRUE(ztest::ZexpectPixel(image, {midX, y - 2}, juce::Colour(0xFFFF0000), 3, "loop cable width"));
    wire->ZshowLinkLoop(false);
    EXPECT_TRUE(
        ztest::ZpumpUntil([&] { return !near(snapshot().getPixelAt(midX, y + 1), juce::Colour(0xFFFF0000), 60); }));
    image = snapshot();
    EXPECT_FALSE(near(image.getPixelAt(midX, y + 1), juce::Colour(0xFFFF0000), 60));
    // Row y - 2 must not be green either: the cable has to get back its thin line, not just its
    // colour.
    EXPECT_FALSE(near(image.getPixelAt(midX, y - 2), juce::Colour(0xFF008000), 60));
    // Compares green with the other two channels instead of with a fixed colour, because the thin
    // line is mixed with the canvas behind it.
    const auto greenish = [](juce::Colour c) { return c.getGreen() > c.getRed() + 30 && c.getGreen() > c.getBlue() + 30; };
    EXPECT_TRUE(greenish(image.getPixelAt(midX, y - 1)) || greenish(image.getPixelAt(midX, y)));
}

TEST_F(SystemCanvas, TheBlockMenuDeletesTheBlockPickedByKeys)
{
    auto* a = addBlock(*project, c_audioOut, 100, 100);
    auto* b = addBlock(*project, c_audioIn, 400, 100);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    open();
    // The IDs are copied first: the deletion destroys the block, and its pointer must not be used
    // afterwards.
    const auto id = a->componentID, other = b->componentID;
    auto* block = blockOf(a);
    ASSERT_NE(dynamic_cast<ZGUISystemComponent*>(block), nullptr);
    window.Zclick(*block, {50, 80}, {}, juce::ModifierKeys::rightButtonModifier);
    // The menu opens as a modal component some messages after the click, and the keys can reach it
    // only then.
    ASSERT_TRUE(ztest::ZpumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
    // The keys depend on the menu's order: the first step down marks Copy, the second Delete, and
    // Return runs the marked item. A new item above Delete would make this test pick the wrong
    // one.
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey)); // Copy
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::downKey)); // Delete
    ztest::ZTestWindow::ZkeyPressToModal(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return project->ZgetChildComponent(id) == nullptr; }));
    // The other block must survive, which shows that the menu acts on the clicked block alone.
    EXPECT_NE(project->ZgetChildComponent(other), nullptr);
}
