// The Zwall block: the picture-to-logo conversion and its refusals, the logo's place and clip on
// blocks of every size, the logo property set and cleared, and the mapping submenu picked by keys.
#include "gui/canvas/ZDeviceBlockTestSupport.h"
#include "gui/canvas/ZZwallDeviceGUIComponent.h"
#include "ZLogCapture.h"
#include "ZProxyTestDoubles.h"
#include "ZScriptedPrompter.h"

#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/devices/ZZwallDevice.h"
#include "core/ZUtility.h"
#include "texts/ZLiteral.h"

namespace
{
// The clear replaces the pixels instead of blending, so a fully transparent colour stays
// transparent, which the 0x00000000 case below relies on.
juce::Image filled(int w, int h, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, w, h, true);
    image.clear(image.getBounds(), colour);
    return image;
}

// Visits the whole 112 x 112 grid through ZisSet, so the count does not depend on how bits are
// packed into bytes; the packing is pinned separately by the 0x01 byte check.
int setBits(const juce::MemoryBlock& logo)
{
    int n = 0;
    for (int r = 0; r < ZZwallLogo::C_side; ++r)
        for (int c = 0; c < ZZwallLogo::C_side; ++c)
            n += ZZwallLogo::ZisSet(logo, r, c) ? 1 : 0;
    return n;
}

// The stream is destroyed, and so flushed and closed, before the caller gets the file back.
// FileOutputStream appends to an existing file, so the name must be a fresh one or the new PNG
// would land behind the old bytes.
juce::File writePNG(const juce::File& folder, const juce::String& name, const juce::Image& image)
{
    juce::File file = folder.getChildFile(name);
    juce::FileOutputStream out(file);
    juce::PNGImageFormat().writeImageToStream(image, out);
    return file;
}

struct WallBlock : ztest::DeviceBlockWindow
{
    WallBlock(int w = 200, int h = 200)
    {
        device = ztest::ZmakeDevice<ZZwallDevice>(ZZwallDevice::C_objectID, w, h);
        // wall stays null when no device could be made, so each test that uses this fixture
        // asserts it before going on.
        if (device != nullptr)
            wall = show<ZZwallDeviceGUIComponent>(*device, 400013);
    }
    // The block shown for the device is held by the base class, which is destroyed after this
    // struct's own members. Taking it off the canvas and resetting it here makes it go before the
    // device it was built on; without this it would outlive the device.
    ~WallBlock()
    {
        if (block != nullptr)
            host.canvas.removeChildComponent(block.get());
        block.reset();
    }
    std::unique_ptr<ZZwallDevice> device;
    ZZwallDeviceGUIComponent* wall = nullptr;
};
} // namespace

TEST(ZwallLogo, PicturesBecomeCentredBitmapsByTheirLargestComponent)
{
    // A whole dark picture fills the bitmap; a white one leaves it clear.
    EXPECT_EQ(setBits(ZZwallLogo::ZconvertImage(filled(112, 112, juce::Colours::black))), 112 * 112);
    EXPECT_EQ(setBits(ZZwallLogo::ZconvertImage(filled(112, 112, juce::Colours::white))), 0);

    // 50 x 20 is centred: its top-left pixel lands at column 31, row 46.
    const auto placed = ZZwallLogo::ZconvertImage(filled(50, 20, juce::Colours::black));
    // 50 x 20 = 1000 pixels, so the picture is neither scaled up nor cropped.
    EXPECT_EQ(setBits(placed), 1000);
    EXPECT_TRUE(ZZwallLogo::ZisSet(placed, 46, 31));
    EXPECT_FALSE(ZZwallLogo::ZisSet(placed, 45, 31));
    EXPECT_FALSE(ZZwallLogo::ZisSet(placed, 46, 30));
    // The last pixel is at column 31 + 50 - 1 = 80 and row 46 + 20 - 1 = 65; one step further on
    // both axes is clear again.
    EXPECT_TRUE(ZZwallLogo::ZisSet(placed, 65, 80));
    EXPECT_FALSE(ZZwallLogo::ZisSet(placed, 66, 81));
    // Byte layout: row 46 starts at byte 644; column 31 is the last bit of byte 3.
    EXPECT_EQ(static_cast<const juce::uint8*>(placed.getData())[46 * 14 + 3], 0x01);

    struct Case
    {
        juce::Colour colour;
        bool dark;
    };
    // The largest of red, green and blue decides, with 127 still dark and 128 not. (128, 10, 10)
    // counts as light although its average is only 49, so an average or luminance test would fail
    // here. Transparent black is dark because alpha plays no part.
    for (const Case& c : {Case{juce::Colour(127, 127, 127), true}, Case{juce::Colour(128, 10, 10), false},
                          Case{juce::Colour(10, 10, 127), true}, Case{juce::Colour(0x00000000), true}})
    {
        const auto logo = ZZwallLogo::ZconvertImage(filled(1, 1, c.colour));
        // A single pixel is centred with integer division: (112 - 1) / 2 = 55 for both row and
        // column.
        EXPECT_EQ(ZZwallLogo::ZisSet(logo, 55, 55), c.dark) << c.colour.toString();
    }
    // Too large or no picture: all clear, always 1568 bytes.
    EXPECT_EQ(ZZwallLogo::ZconvertImage(filled(113, 10, juce::Colours::black)).getSize(), ZZwallLogo::C_bytes);
    EXPECT_EQ(setBits(ZZwallLogo::ZconvertImage({})), 0);
}

TEST(ZwallLogo, AreaAndDrawnPartFollowTheBlockSize)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> area, part;
    };
    // The expected areas keep x at least 15 and y at 18, with the width limited to w - 30 and the
    // height to h - 36, both capped at 112. For 200 wide, x is (200 - 112) / 2 = 44; for 100 x 100
    // the area shrinks to 70 x 64. 142 x 148 is the smallest block that shows the whole logo. At
    // 20 x 20 the area goes negative, -10 x -16, and the drawn part must then be empty instead of
    // carrying negative sizes on.
    const Case cases[] = {
        {200, 200, {44, 18, 112, 112}, {0, 0, 112, 112}},
        {100, 100, {15, 18, 70, 64}, {0, 0, 70, 64}},
        {143, 149, {15, 18, 112, 112}, {0, 0, 112, 112}},
        {142, 148, {15, 18, 112, 112}, {0, 0, 112, 112}},
        {20, 20, {15, 18, -10, -16}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZZwallLogo::ZlogoArea(c.w, c.h), c.area) << c.w << "x" << c.h;
        EXPECT_EQ(ZZwallLogo::ZdrawnPart(c.w, c.h), c.part) << c.w << "x" << c.h;
    }
}

TEST(ZwallLogo, FilesAreCheckedBeforeTheyAreDecoded)
{
    // TemporaryFile only reserves a unique path, which is turned into a folder here. A folder with
    // files in it cannot be removed by a plain delete, hence the recursive delete at the end.
    juce::TemporaryFile folderFile;
    const juce::File folder = folderFile.getFile();
    ASSERT_TRUE(folder.createDirectory());
    const juce::File small = writePNG(folder, "small.png", filled(10, 10, juce::Colours::black));
    const juce::File large = writePNG(folder, "large.png", filled(113, 20, juce::Colours::black));
    const juce::File text = folder.getChildFile("notes.png");
    ASSERT_TRUE(text.replaceWithText("no picture here"));
    const juce::File exact = folder.getChildFile("exact.bin"), over = folder.getChildFile("over.bin");
    {
        // 2 MiB is 2 * 1024 * 1024 = 2097152 bytes, so the two files sit on either side of the
        // limit. The zero bytes are no picture, which is why the accepted one yields a blank logo.
        juce::MemoryBlock bytes(2097152, true);
        ASSERT_TRUE(exact.replaceWithData(bytes.getData(), bytes.getSize()));
        bytes.setSize(2097153, true);
        ASSERT_TRUE(over.replaceWithData(bytes.getData(), bytes.getSize()));
    }
    struct Case
    {
        juce::String name;
        bool accepted;
        juce::String message;
        int bits;
    };
    // Refusals carry a literal followed by a detail: the actual byte count for a file that is too
    // big, the permitted dimensions for a picture that is too large, and the name as given for
    // anything that is not an existing file. A folder, a relative name and an empty name fall into
    // that last group, the empty one leaving the literal bare. The 113 x 20 picture is refused
    // here, whereas ZconvertImage alone would just return a clear bitmap.
    const Case cases[] = {
        {small.getFullPathName(), true, {}, 100},
        {text.getFullPathName(), true, {}, 0},  // no decodable picture: a blank logo
        {exact.getFullPathName(), true, {}, 0}, // exactly 2 MiB passes the size check
        {over.getFullPathName(), false, ZLiteral::ZgetLiteral(81) + "2097153", 0},
        {large.getFullPathName(), false, ZLiteral::ZgetLiteral(476) + "112 X 112", 0},
        {folder.getFullPathName(), false, ZLiteral::ZgetLiteral(80) + folder.getFullPathName(), 0},
        {folder.getChildFile("gone.png").getFullPathName(), false,
         ZLiteral::ZgetLiteral(80) + folder.getChildFile("gone.png").getFullPathName(), 0},
        {"relative.png", false, ZLiteral::ZgetLiteral(80) + "relative.png", 0},
        {{}, false, ZLiteral::ZgetLiteral(80), 0},
    };
    for (const auto& c : cases)
    {
        // Fresh for each case, so a message left by a refusal cannot leak into the next accepted
        // case, which must report an empty one.
        juce::MemoryBlock logo;
        juce::String message;
        EXPECT_EQ(ZZwallDeviceGUIComponent::ZreadLogoFile(c.name, logo, message), c.accepted) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
        if (c.accepted)
        {
            EXPECT_EQ(logo.getSize(), ZZwallLogo::C_bytes);
            EXPECT_EQ(setBits(logo), c.bits) << c.name;
        }
    }
    folder.deleteRecursively();
}

TEST(ZwallBlock, TheLogoPropertySetsRefusesAndClearsTheLogoAndPaintsItClipped)
{
    WallBlock f(100, 100);
    ASSERT_NE(f.wall, nullptr);
    ZPropertyDataList list;
    ASSERT_TRUE(f.wall->ZloadPropertyAttributes(list, true, true));
    EXPECT_TRUE(list.propertyData[208].present);
    EXPECT_FALSE(list.propertyData[208].readOnly);
    ZPropertyDataList viewing;
    // The last argument decides whether the logo may be edited: the same property turns read-only
    // when it is false.
    f.wall->ZloadPropertyAttributes(viewing, true, false);
    EXPECT_TRUE(viewing.propertyData[208].readOnly);

    juce::TemporaryFile picture(".png");
    ASSERT_TRUE(writePNG(picture.getFile().getParentDirectory(), picture.getFile().getFileName(),
                         filled(112, 112, juce::Colours::black))
                    .existsAsFile());
    juce::var name = picture.getFile().getFullPathName();
    ASSERT_TRUE(f.wall->ZsetProperty(ZZwallDeviceGUIComponent::C_logoProperty, name));
    // The device keeps both the path and the converted bitmap, and the two have to change
    // together, here as well as on refusal and on clearing.
    EXPECT_EQ(f.device->logoName, name.toString());
    EXPECT_EQ(f.device->logoData.getSize(), ZZwallLogo::C_bytes);

    // The 100 x 100 block draws its logo at x 15, y 18 and clips it to x < 85, y < 82.
    auto image = ztest::ZTestWindow::Zsnapshot(*f.wall);
    ztest::ZexpectPixel(image, {15, 18}, juce::Colours::black, 8, "zwall-logo-corner");
    // The last visible pixel is at 15 + 70 - 1 = 84 and 18 + 64 - 1 = 81. The picture is black
    // throughout, so the pixels checked next at x 85 and y 82 would be black too without the clip.
    ztest::ZexpectPixel(image, {84, 81}, juce::Colours::black, 8, "zwall-logo-clip-corner");
    EXPECT_NE(image.getPixelAt(85, 50), juce::Colours::black);
    EXPECT_NE(image.getPixelAt(50, 82), juce::Colours::black);

    // Refused pictures leave the logo as it was, whatever button closes the box.
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(80));
        prompter.Zexpect(ZPromptKind::warning, 1, ZLiteral::ZgetLiteral(80));
        juce::var missing = "/no/such/picture.png";
        EXPECT_FALSE(f.wall->ZsetProperty(ZZwallDeviceGUIComponent::C_logoProperty, missing));
        EXPECT_FALSE(f.wall->ZsetProperty(ZZwallDeviceGUIComponent::C_logoProperty, missing));
    }
    EXPECT_EQ(f.device->logoName, name.toString());
    EXPECT_EQ(f.device->logoData.getSize(), ZZwallLogo::C_bytes);

    // Clearing the name removes the bitmap; clearing it again is a missing file.
    juce::var empty = juce::String();
    EXPECT_TRUE(f.wall->ZsetProperty(ZZwallDeviceGUIComponent::C_logoProperty, empty));
    EXPECT_TRUE(f.device->logoName.isEmpty());
    EXPECT_EQ(f.device->logoData.getSize(), 0u);
    {
        ztest::ZScriptedPrompter prompter;
        prompter.Zexpect(ZPromptKind::warning, 0);
        EXPECT_FALSE(f.wall->ZsetProperty(ZZwallDeviceGUIComponent::C_logoProperty, empty));
        // Stops the test before the index below when no box was shown. The text equals the bare
        // literal because the empty name adds nothing to it.
        ASSERT_EQ(prompter.seen.size(), 1u);
        EXPECT_EQ(prompter.seen[0].text, ZLiteral::ZgetLiteral(80));
    }
    image = ztest::ZTestWindow::Zsnapshot(*f.wall);
    EXPECT_NE(image.getPixelAt(15, 18), juce::Colours::black);
}

TEST(ZwallBlock, LogoDataOfAnyOtherSizeIsNoLogo)
{
    WallBlock f(200, 200);
    ASSERT_NE(f.wall, nullptr);
    const auto before = ztest::ZTestWindow::Zsnapshot(*f.wall);
    // One byte short, one byte over and a single 14-byte row. The bytes are all ones, so drawing
    // even part of such data would show up against the snapshot taken without a logo.
    for (size_t size : {(size_t) 1567, (size_t) 1569, (size_t) 14})
    {
        f.device->logoData.setSize(size, false);
        f.device->logoData.fillWith(0xFF);
        const auto image = ztest::ZTestWindow::Zsnapshot(*f.wall);
        EXPECT_EQ(ztest::ZworstChannelDifference(before, image), 0) << size;
    }
    f.device->logoData.setSize(ZZwallLogo::C_bytes, false);
    f.device->logoData.fillWith(0xFF);
    const auto drawn = ztest::ZTestWindow::Zsnapshot(*f.wall);
    ztest::ZexpectPixel(drawn, {44, 18}, juce::Colours::black, 8, "zwall-logo-200");
    // The logo area of a 200 x 200 block starts at (44, 18), so its last pixel is (44 + 111, 18 +
    // 111) = (155, 129), and x 156 is already outside.
    ztest::ZexpectPixel(drawn, {155, 129}, juce::Colours::black, 8, "zwall-logo-200-end");
    EXPECT_NE(drawn.getPixelAt(156, 60), juce::Colours::black);
}

TEST(ZwallBlock, MappingSubmenuListsDevicesOfItsModelsAndKeysMapAndUnmap)
{
    WallBlock f;
    ASSERT_NE(f.wall, nullptr);
    // Whether the block maps at all comes from its definition, and without mapping there is no
    // submenu to test.
    if (!f.device->ZisSupportConfigMapping())
        GTEST_SKIP() << "the built-in Zwall definition does not map";
    const auto* definition = ZTolmarDeviceDefinition::Zof(f.device->definition);
    ASSERT_NE(definition, nullptr);
    // The submenu lists devices by model, so the doubles need a model name the definition accepts:
    // the first of its series, or the device's own when the series is empty.
    const juce::String model = definition->seriesModelNames.isEmpty() ? f.device->ZgetDevicePhysicalModelName()
                                                                      : definition->seriesModelNames[0];
    // No device yet: the disabled placeholder.
    EXPECT_EQ(ztest::ZpopupOf(*f.wall).joinIntoString("|"),
              "> Map Physical Device ...|1000 No Device Available. (off)|41 Copy|40 Delete|42 Move to Top|43 Move to "
              "Back");

    ztest::RegisteredProcessorDouble<ztest::ZwallProxyDouble, ZPhysicalDevice> a(
        ztest::makeTolmarIdentity(0x5101, "Wall A", model), nullptr, ZZwallDeviceProxy::C_objectID);
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    std::copy(mac, mac + 6, a.proxy.ZgetDeviceIdentity()->deviceMacAddress);
    a.proxy.ZsetProxyOnlineStatus(true);

    // Picked by keys: the only entry maps, the same keys again unmap.
    ASSERT_TRUE(f.openMenu());
    f.keys("drd\n"); // into the submenu, down to its entry
    ASSERT_TRUE(f.menuClosed());
    // The result is awaited by pumping messages instead of being read as soon as the menu closes.
    // An ID of 0 means unmapped.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return f.device->mappedPhysicalDeviceID == 0x5101; }));
    ASSERT_TRUE(f.openMenu());
    f.keys("drd\n");
    ASSERT_TRUE(f.menuClosed());
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return f.device->mappedPhysicalDeviceID == 0; }));

    // A second device, offline; the mapped one ticked.
    ztest::RegisteredProcessorDouble<ztest::ZwallProxyDouble, ZPhysicalDevice> b(
        ztest::makeTolmarIdentity(0x5102, "Wall B", model), nullptr, ZZwallDeviceProxy::C_objectID);
    b.proxy.ZsetProxyOnlineStatus(false);
    ASSERT_TRUE(f.device->ZmapPhysicalDevice(0x5102));
    const auto texts = ztest::ZpopupOf(*f.wall);
    // Entry IDs count up from 1000001 in the order of this list, so 1000001 stands for 0x5101 and
    // 1000002 for 0x5102. The picks below depend on that order.
    ASSERT_EQ(f.wall->candidateDeviceIDs, juce::Array<juce::int64>({0x5101, 0x5102}));
    EXPECT_EQ(texts[1], "1000001 Wall A (" + a.proxy.ZgetDeviceModelDescription() + ") <00-1A-2B-3C-4D-5E>");
    EXPECT_EQ(texts[2], "1000002 Wall B (" + b.proxy.ZgetDeviceModelDescription() + ") <" +
                            ZUtility::ZconvertMacAddressToString(b.proxy.ZgetDeviceMacAddress()) + "> [OFF] [x]");
    // Picking the entry of the device that is already mapped unmaps it; picking another entry maps
    // that one. An offline device can be picked as well.
    f.wall->ZperformPopupAction(1000002);
    EXPECT_EQ(f.device->mappedPhysicalDeviceID, 0);
    f.wall->ZperformPopupAction(1000001);
    EXPECT_EQ(f.device->mappedPhysicalDeviceID, 0x5101);
    // Starts the last check from the unmapped state, so the 0 expected at the end shows that the
    // stale item mapped nothing.
    f.device->ZunMapPhysicalDevice();

    // An item of a list that is no longer there logs and maps nothing.
    ztest::LogCapture log(ZLOG_DEBUG);
    // This is index 50 in a list of two candidates, so the index has to be checked before the list
    // is read.
    f.wall->ZperformPopupAction(1000001 + 50);
    EXPECT_TRUE(log.contains("ZZwallDeviceGUIComponent->ZperformPopupAction Unable to map device : "));
    EXPECT_EQ(f.device->mappedPhysicalDeviceID, 0);
}
