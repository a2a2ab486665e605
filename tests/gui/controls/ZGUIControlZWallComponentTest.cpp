// The wall-controller key in a real window: widgets and a project preset dragged onto it with the
// mouse, "Clear Control" chosen from its menu, the label bitmap made in the property inspector
// from a typed label or a picture file, and the sketch it paints for each control kind.
#include "ZPanelKeyTestSupport.h"
#include "ZMessagePump.h"

#include "gui/controls/ZGUIControlZWallComponent.h"
#include "gui/inspector/ZObjectPropertyDisplay.h"

using namespace zpanelkey;

namespace
{
// The first ID makes the model, the second the widget placed on the page for it.
constexpr ZorvanObjectID C_wallID = 113003;
constexpr ZorvanObjectID C_wallGuiID = 501319;

struct WallPage : Page
{
    // If the model cannot be made, gui stays null and ready() tells the test. The label "Hall" is
    // the starting text that refused entries must leave unchanged.
    WallPage()
    {
        wall = makeModel<ZControlZWallControlComponent>(C_wallID);
        if (wall == nullptr)
            return;
        wall->controllerID = 3;
        wall->labelText = "Hall";
        gui = placeEditable<ZGUIControlZWallComponent>(C_wallGuiID, *wall, {300, 40, 200, 60});
    }
    ~WallPage() override
    {
        // The inspector was handed a plain pointer to the widget, so its selection is emptied
        // before the widget is destroyed; the widget in turn goes before the model it shows.
        inspector.ZclearSelection();
        gui.reset();
    }
    bool ready() const { return gui != nullptr; }

    void openInspector()
    {
        // The inspector is placed in its panel first, because the width it lays its rows out with
        // is read from that panel.
        window.ZsetSlot(window.inspector, inspector);
        inspector.availableWidth = window.inspector.getWidth();
        inspector.ZloadSelection({gui.get()}, {}, {}, nullptr, nullptr, true, true);
    }
    // Types into a text box of the inspector and presses Return, as a person does.
    void typeInto(int property, const juce::String& text)
    {
        // The box is looked up by property number. The cast gives null for a property that is not
        // shown as a text box, and the assertion then ends this helper but not the calling test.
        auto* box = dynamic_cast<ZBaseInputTextBox*>(inspector.ZgetBox(property));
        ASSERT_NE(box, nullptr);
        typeAndReturn(box->ZgetEditor(), text);
    }
    // Picks a file through the picture box's chooser (an empty file clicks the clear button);
    // a warning that follows is answered.
    void chooseFile(const juce::File& file, bool warned = false)
    {
        auto* box = dynamic_cast<ZFileSelectionBox*>(inspector.ZgetBox(ZGUIControlZWallComponent::C_propImageFile));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->container.isShowing());
        // Answers are queued in the order in which the prompts appear, first the chooser and then
        // the warning, and before the click that opens them. The clear button opens no chooser, so
        // no file answer is queued for it.
        if (file != juce::File())
            prompter.ZexpectFile(ZPromptKind::fileOpen, file);
        if (warned)
            prompter.Zexpect(ZPromptKind::warning, 0);
        auto& button = file == juce::File() ? box->clearButton : box->selectButton;
        window.Zclick(button, button.getLocalBounds().getCentre());
        // Lets work that the click posted to the message loop finish, so callers can check the
        // model straight away.
        ztest::ZpumpFor(20);
        ztest::pumpMessages();
    }
    juce::String lastWarning() const
    {
        // Searches from the newest prompt backwards, so file choosers seen after a warning do not
        // hide it. The text is empty when there was no warning.
        for (auto it = prompter.seen.rbegin(); it != prompter.seen.rend(); ++it)
            if (it->kind == ZPromptKind::warning)
                return it->text;
        return {};
    }
    int warnings() const
    {
        int n = 0;
        for (auto& s : prompter.seen)
            n += s.kind == ZPromptKind::warning ? 1 : 0;
        return n;
    }
    // The bits of the label bitmap as (column, row) pairs.
    juce::Array<juce::Point<int>> setBits() const
    {
        // The bitmap has 24 rows of 16 bytes, the leftmost column in the highest bit. Column 54 of
        // row 7 is byte 7 * 16 + 6 = 118 with mask 0x80 >> 6 = 0x02. Data of any size other than
        // 384 gives an empty list without being read. Bits are listed row by row, so the first and
        // last are the corners of a filled rectangle.
        juce::Array<juce::Point<int>> bits;
        const auto* b = static_cast<const juce::uint8*>(wall->imageData.getData());
        for (int r = 0; r < 24 && wall->imageData.getSize() == 384; ++r)
            for (int c = 0; c < 128; ++c)
                if ((b[r * 16 + c / 8] & (0x80 >> (c % 8))) != 0)
                    bits.add({c, r});
        return bits;
    }

    ztest::ZScriptedPrompter prompter;
    std::unique_ptr<ZControlZWallControlComponent> wall;
    std::unique_ptr<ZGUIControlZWallComponent> gui;
    ZObjectPropertyDisplay inspector;
};

// Writes a solid black PNG of the given size. padTo lengthens the file with zeros to an exact byte
// count without changing the picture; a file that is already longer is left as it is.
juce::File pngFile(const juce::File& folder, const juce::String& name, int w, int h, juce::int64 padTo = 0)
{
    juce::Image picture(juce::Image::ARGB, w, h, true);
    picture.clear(picture.getBounds(), juce::Colours::black);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(picture, png);
    juce::MemoryBlock bytes = png.getMemoryBlock();
    if (padTo > (juce::int64) bytes.getSize())
        bytes.setSize((size_t) padTo, true); // bytes after the end chunk are not read
    auto file = folder.getChildFile(name);
    file.replaceWithData(bytes.getData(), bytes.getSize());
    return file;
}
} // namespace

TEST(ZGUIControlZWallComponentTest, DroppedWidgetsGiveTheKindValueAndRangeOfTheSource)
{
    struct Case
    {
        const char* what;
        bool button;
        int type;
        bool generic;
        int expectedKind, expectedValue;
        juce::StringArray expectedOptions;
    };
    // Toggle and momentary buttons both give kind 1. Only the action button hands over its target
    // value, the others leave -1, and only the generic option list brings option names, split at
    // the commas of its label.
    const Case cases[] = {
        {"toggle button", true, 4, false, 1, -1, {}},
        {"momentary button", true, 12, false, 1, -1, {}},
        {"action button", true, 1, false, 2, 7, {}},
        {"slider dial", false, 2, false, 3, -1, {}},
        {"option list dial", false, 7, false, 4, -1, {}},
        {"generic option list dial", false, 7, true, 4, -1, {"Off", "Low", "High"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WallPage p;
        ASSERT_TRUE(p.ready());
        // Left on the key on purpose, so an empty option list after the drop proves that the old
        // one was removed and not just never filled.
        p.wall->ZsetGenericControlOptionStringList("stale");
        ZGUIControlComponent* source = nullptr;
        ZControlBaseComponent* sourceModel = nullptr;
        if (c.button)
        {
            auto* b = p.addSource<ZGUIControlButtonComponent, ZControlButtonComponent>(C_buttonID, C_buttonGuiID,
                                                                                          C_muteParameter);
            b->ZgetButtonModel()->buttonType = c.type;
            // Every button source gets this value, so the -1 expected for toggle and momentary
            // buttons shows that their target is deliberately not taken over.
            b->ZgetButtonModel()->targetValue = 7;
            source = b;
        }
        else
            source = p.addSource<ZGUIControlDialComponent, ZControlDialComponent>(
                C_dialID, C_dialGuiID, C_gainParameter,
                [&](ZControlDialComponent& d)
                {
                    d.dialType = c.type;
                    if (c.generic)
                    {
                        // The gain the dial was created with is removed first, so the generic
                        // parameter is the one that the drop carries over.
                        d.ZclearAllDSPControlParameters();
                        d.ZcreateInitialGenericControlParameter();
                        d.ZgetGenericCache()->ZsetProtocolID(2000001); // a generic protocol's ID
                        d.optionLabel = "Off,Low,High";
                    }
                });
        ASSERT_NE(source, nullptr);
        sourceModel = source->ZgetControlModel();
        // These limits are set on the source alone; finding them on the key means they came with
        // the drop.
        sourceModel->maxValue = 150;
        sourceModel->minValue = -50;
        sourceModel->stepValue = 5;

        p.ctrlDrag(*source, *p.gui);
        // The drop is completed through the message loop, so the test waits for the parameter to
        // arrive before it reads the other fields.
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return !p.wall->parameterList.isEmpty(); }, 3000));
        EXPECT_EQ(p.wall->actionType, c.expectedKind);
        EXPECT_EQ(p.wall->targetValue, c.expectedValue);
        EXPECT_EQ(p.wall->optionStrings, c.expectedOptions) << "the old options are dropped";
        EXPECT_EQ(p.wall->maxValue, 150);
        EXPECT_EQ(p.wall->minValue, -50);
        EXPECT_EQ(p.wall->stepValue, 5);
        EXPECT_EQ(p.wall->ZisForcingValueUpdate(), c.expectedKind == 2) << "an action key sends every press";
        EXPECT_EQ(p.wall->ZgetControlType(), sourceModel->ZgetControlType());
        // The cover's hover mark, set while something is dragged over the key, has to be gone once
        // the drop is done.
        EXPECT_TRUE(p.gui->ZgetCover(Z_CONTROL_THUMB_EDITING)->dropHover == false);
        // The sketch: pale green with the kind's picture in the lower half.
        const auto shot = p.paintOnly(*p.gui);
        // The key is 200 by 60, so this point near the top right corner lies clear of the picture
        // in the lower half and shows the plain body colour.
        ztest::ZexpectPixel(shot, {190, 5}, juce::Colour(0xFF98FB98), 2, "wall key body");
    }
}

TEST(ZGUIControlZWallComponentTest, DraggedWidgetsOfDifferentParameterKindsAreRefused)
{
    WallPage p;
    ASSERT_TRUE(p.ready());
    // Bound to a gain; a mute parameter is not of a similar kind.
    p.wall->ZaddDSPParameter(zcontrol::gainParameter(0, C_gainParameter, 11));
    auto* mute = p.addSource<ZGUIControlButtonComponent, ZControlButtonComponent>(C_buttonID, C_buttonGuiID,
                                                                                   C_muteParameter);
    p.ctrlDrag(*mute, *p.gui);
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return p.wall->parameterList.size() == 1; }));
    // Still only the gain bound at the start; the mute was not added.
    EXPECT_EQ(p.wall->parameterList.size(), 1);
    auto* gain = p.addSource<ZGUIControlDialComponent, ZControlDialComponent>(C_dialID, C_dialGuiID, C_gainParameter,
                                                                              {}, {40, 400}, 1);
    p.ctrlDrag(*gain, *p.gui);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return p.wall->parameterList.size() == 2; }, 3000))
        << "a gain of another channel joins";
    // The gain was bound directly and not by a drop, so the kind is still the initial 0, and the
    // accepted drop does not change it either.
    EXPECT_EQ(p.wall->actionType, 0) << "a bound key keeps its kind";
}

TEST(ZGUIControlZWallComponentTest, DroppedPresetMakesAnActionKeyRecallingIt)
{
    WallPage p;
    ASSERT_TRUE(p.ready());
    PresetShelf shelf(12, "Evening");
    // The shelf has to be in the window before the drag, since the mouse starts on it.
    p.window.ZsetSlot(p.window.library, shelf);
    p.dragPreset(shelf, *p.gui);
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return p.wall->parameterList.size() == 1; }, 3000));
    // A preset drop makes a parameter itself instead of copying one from a widget, so its class
    // and each part of its address are checked here.
    auto* recall = dynamic_cast<ZDSPZorvanParameterID*>(p.wall->parameterList.getFirst());
    ASSERT_NE(recall, nullptr);
    EXPECT_EQ(recall->ZgetModuleDefinitionName(), "CPU____0");
    EXPECT_EQ((int) recall->ZgetModulePermID(), 1);
    EXPECT_EQ((int) recall->ZgetDSPModType(), 7);
    EXPECT_EQ((int) recall->ZgetDSPChannelID(), 255);
    EXPECT_EQ((int) recall->ZgetDeviceProjectPermID(), 0);
    // The preset's number becomes the value that the key sends.
    EXPECT_EQ(p.wall->targetValue, 12);
    EXPECT_TRUE(p.wall->toAllDevices);
    EXPECT_EQ(p.wall->actionType, 2);
    // The action sketch: a light grey button in the lower half.
    const auto shot = p.paintOnly(*p.gui);
    // With a height of 60 the lower half begins at 30, so y = 45 falls in the middle of the
    // sketch.
    ztest::ZexpectPixel(shot, {70, 45}, juce::Colours::lightgrey, 2, "action sketch");

    // A bound key takes no preset.
    PresetShelf other(5, "Night");
    p.window.ZsetSlot(p.window.library, other);
    p.dragPreset(other, *p.gui);
    // Nothing is expected to change, so there is no condition to wait for; a fixed time gives a
    // wrongly accepted drop the chance to show.
    ztest::ZpumpFor(100);
    ztest::pumpMessages();
    EXPECT_EQ(p.wall->parameterList.size(), 1);
    EXPECT_EQ(p.wall->targetValue, 12);
}

TEST(ZGUIControlZWallComponentTest, ClearControlFromTheMenuResetsTheKeyButKeepsItsBitmap)
{
    WallPage p;
    ASSERT_TRUE(p.ready());
    p.wall->ZaddDSPParameter(zcontrol::gainParameter(0, C_gainParameter, 11));
    // The fields are filled by hand so that the reset has something to undo. The bitmap and its
    // name are filled too, because they must survive it.
    p.wall->actionType = 3;
    p.wall->advanceOnly = true;
    p.wall->maxValue = 100;
    p.wall->minValue = 0;
    p.wall->stepValue = 5;
    p.wall->targetValue = 4;
    p.wall->toAllDevices = true;
    p.wall->imageName = "/pictures/hall.png";
    p.wall->imageData.setSize(384, true);
    p.gui->repaint();

    ASSERT_TRUE(p.chooseFirstMenuItem(*p.gui, ZLabelText::ZgetLabelText(283)));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return p.wall->parameterList.isEmpty(); }, 3000));
    EXPECT_EQ(p.wall->labelText, "Item 4");
    EXPECT_EQ(p.wall->actionType, 0);
    EXPECT_FALSE(p.wall->advanceOnly);
    EXPECT_FALSE(p.wall->toAllDevices);
    // Limits return to the markers for "not set" instead of to 0, which would be a valid limit.
    EXPECT_EQ(p.wall->maxValue, ZControlBaseComponent::C_notSetMax);
    EXPECT_EQ(p.wall->minValue, ZControlBaseComponent::C_notSetMin);
    EXPECT_EQ(p.wall->stepValue, ZControlBaseComponent::C_notSetStep);
    EXPECT_EQ(p.wall->targetValue, -1);
    EXPECT_EQ(p.wall->imageName, "/pictures/hall.png");
    EXPECT_EQ(p.wall->imageData.getSize(), 384u);
    // The grey fallback with the label centred.
    const auto shot = p.paintOnly(*p.gui);
    ztest::ZexpectPixel(shot, {10, 30}, juce::Colours::lightgrey, 2, "unbound key");
    ztest::ZexpectPixel(shot, {1, 30}, juce::Colours::grey, 30, "unbound outline");
    // Light grey has a red part of 0xd3, so the background is not counted and only the darker text
    // is. The area is the centre of the 200 by 60 key, clear of the outline.
    const int dark = ztest::ZcountPixels(shot, {70, 15, 60, 30}, [](juce::Colour c) { return c.getRed() < 0xa0; });
    EXPECT_GT(dark, 20) << "the label is drawn in the middle";

    // Unbound now: the item is there but cannot be chosen; in control mode it is not offered.
    EXPECT_EQ(menuEntry(*p.gui, 90), "Clear Control (off)");
    p.gui->ZsetGUIOperatingMode(Z_GUI_CONTROL_MODE, true);
    EXPECT_EQ(menuEntry(*p.gui, 90), "");
}

TEST(ZGUIControlZWallComponentTest, TypedBitmapLabelIsRenderedAndCheckedForLength)
{
    WallPage p;
    ASSERT_TRUE(p.ready());
    // No parameter is bound here; the kind alone is enough for the key to paint its bitmap further
    // down.
    p.wall->actionType = 1;
    p.openInspector();
    // Property 33 is offered while the bitmap is off; 206 and 207 take its place when it is on, so
    // the boxes used below exist only after the click.
    EXPECT_TRUE(p.inspector.ZisPropertyShown(33));
    EXPECT_FALSE(p.inspector.ZisPropertyShown(206));
    auto* useBitmap = dynamic_cast<ZBooleanCheckBox*>(p.inspector.ZgetBox(205));
    ASSERT_NE(useBitmap, nullptr);
    p.window.Zclick(useBitmap->toggle, useBitmap->toggle.getLocalBounds().getCentre());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return p.wall->labelImage; }, 2000));
    EXPECT_TRUE(p.inspector.ZisPropertyShown(206));
    EXPECT_TRUE(p.inspector.ZisPropertyShown(207));
    EXPECT_FALSE(p.inspector.ZisPropertyShown(33));

    p.prompter.Zexpect(ZPromptKind::warning, 0);
    // Eleven letters, one more than the limit of ten that the warning names. Neither the label nor
    // the bitmap may change.
    p.typeInto(206, "ABCDEFGHIJK");
    EXPECT_TRUE(p.lastWarning().startsWith(ZLiteral::ZgetLiteral(473)));
    EXPECT_TRUE(p.lastWarning().endsWith(": 10")) << p.lastWarning();
    EXPECT_EQ(p.wall->labelText, "Hall");
    EXPECT_EQ(p.wall->imageData.getSize(), 0u);

    p.prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(474));
    p.typeInto(206, "");
    EXPECT_EQ(p.wall->labelText, "Hall");

    // Ten letters but twelve bytes, because the two umlauts take two bytes each, so the limit has
    // to count characters. The literal is split after \xbc because the c that follows would
    // otherwise be read as another hexadecimal digit.
    p.typeInto(206, juce::String::fromUTF8("K\xc3\xbc" "chenr\xc3\xa4um"));
    ASSERT_EQ(p.wall->labelText, juce::String::fromUTF8("K\xc3\xbc" "chenr\xc3\xa4um")) << "ten letters pass";
    ASSERT_EQ(p.wall->imageData.getSize(), 384u);
    const auto bits = p.setBits();
    EXPECT_GT(bits.size(), 60) << "the text is drawn dark on light";
    // Fewer than half of the 3072 bits are set, which rules out an inverted picture with a dark
    // ground and light letters.
    EXPECT_LT(bits.size(), 128 * 24 / 2);
    // Painted pixel for pixel from the top-left corner, in black.
    const auto shot = p.paintOnly(*p.gui);
    // Each set bit belongs to the pixel with the same column and row, unscaled, so the count of
    // black pixels found must equal the count of bits.
    int painted = 0;
    for (auto b : bits)
        painted += shot.getPixelAt(b.x, b.y).getRed() < 0x20 ? 1 : 0;
    EXPECT_EQ(painted, bits.size());
    // One warning for the long entry and one for the empty entry; the accepted label added none.
    EXPECT_EQ(p.warnings(), 2);

    // Switching the bitmap off keeps it.
    p.window.Zclick(useBitmap->toggle, useBitmap->toggle.getLocalBounds().getCentre());
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return !p.wall->labelImage; }, 2000));
    // The data stays, so switching the bitmap on again does not need a new entry.
    EXPECT_EQ(p.wall->imageData.getSize(), 384u);
}

// Bitmap data of any other length than one bitmap (24 rows of 128 bits) is no bitmap: the key
// shows its text instead of reading rows that are not there or are something else.
TEST(ZGUIControlZWallComponentTest, OnlyExactlyOneBitmapsBytesArePaintedAsTheBitmap)
{
    WallPage p;
    ASSERT_TRUE(p.ready());
    p.wall->actionType = 1;
    p.wall->labelImage = true;
    // Without a label no letters can add dark pixels to the counted area.
    p.wall->labelText = {};
    for (const auto& [size, bitmap] : {std::pair<size_t, bool>{383, false}, {384, true}, {385, false}})
    {
        SCOPED_TRACE((int) size);
        // One byte short, exact and one byte over. Resizing does not clear the bytes, so they are
        // all filled afterwards.
        p.wall->imageData.setSize(size, false);
        p.wall->imageData.fillWith(0xFF);
        const auto shot = p.paintOnly(*p.gui);
        // The counted area is exactly the bitmap's place at the top left corner. The refused sizes
        // may still have some dark pixels there, but fewer than 768 of the 3072.
        const int black = ztest::ZcountPixels(shot, {0, 0, 128, 24}, [](juce::Colour c) { return c.getRed() < 0x20; });
        if (bitmap)
            EXPECT_EQ(black, 128 * 24) << "every bit set paints the whole bitmap";
        else
            EXPECT_LT(black, 128 * 24 / 4);
    }
}

TEST(ZGUIControlZWallComponentTest, PictureFileBecomesTheCentredBitmapWithinTheLimits)
{
    WallPage p;
    ASSERT_TRUE(p.ready());
    ZTempFolder folder;
    // Set before the inspector opens, so that the picture box is already among the properties
    // shown and can be clicked.
    p.wall->labelImage = true;
    p.openInspector();

    // Sizes and contents checked before anything changes.
    struct Refused
    {
        juce::File file;
        juce::String ending;
    };
    // Each file breaks just one limit by the smallest step: 129 columns, 25 rows, or 2097153
    // bytes, which is 2 MiB and one byte for a picture whose size would fit.
    const Refused refused[] = {
        {pngFile(folder.dir, "wide.png", 129, 10), "128 X 24"},
        {pngFile(folder.dir, "tall.png", 10, 25), "128 X 24"},
        {pngFile(folder.dir, "big.png", 20, 10, 2097153), "=2097153"},
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(r.file.getFileName().toStdString());
        p.chooseFile(r.file, true);
        EXPECT_TRUE(p.lastWarning().endsWith(r.ending)) << p.lastWarning();
        // Both stay empty after each refusal, so no file leaves anything behind for the next one.
        EXPECT_TRUE(p.wall->imageName.isEmpty());
        EXPECT_EQ(p.wall->imageData.getSize(), 0u);
    }

    // 20 x 10, padded to exactly 2 MiB: columns 54-73, rows 7-16.
    const auto fits = pngFile(folder.dir, "fits.png", 20, 10, 2097152);
    // The margins are halved: (128 - 20) / 2 = 54 on the left and (24 - 10) / 2 = 7 at the top.
    // The byte count is the largest one allowed, so the limit is inclusive.
    p.chooseFile(fits);
    ASSERT_EQ(p.wall->imageName, fits.getFullPathName());
    const auto bits = p.setBits();
    // All 20 * 10 = 200 black pixels become set bits, and nothing around them does.
    ASSERT_EQ(bits.size(), 200);
    EXPECT_EQ(bits.getFirst(), juce::Point<int>(54, 7));
    EXPECT_EQ(bits.getLast(), juce::Point<int>(73, 16));

    const auto full = pngFile(folder.dir, "full.png", 128, 24);
    p.chooseFile(full);
    EXPECT_EQ(p.setBits().size(), 128 * 24) << "a full-size picture fills it exactly";

    // Bytes that do not decode give an empty bitmap.
    auto junk = folder.dir.getChildFile("junk.png");
    junk.replaceWithText("not a picture");
    p.chooseFile(junk);
    // Unlike a picture that is too large, this file is accepted without a warning: its name is
    // kept and the bitmap has its full size with no bit set.
    EXPECT_EQ(p.wall->imageName, junk.getFullPathName());
    EXPECT_EQ(p.wall->imageData.getSize(), 384u);
    EXPECT_TRUE(p.setBits().isEmpty());

    // Clearing the name empties the bitmap; clearing an empty name names no file.
    p.chooseFile({});
    EXPECT_TRUE(p.wall->imageName.isEmpty());
    // No data at all, in contrast to the 384 zero bytes left by the file that did not decode.
    EXPECT_EQ(p.wall->imageData.getSize(), 0u);
    p.chooseFile({}, true);
    EXPECT_EQ(p.lastWarning(), ZLiteral::ZgetLiteral(80));
}
