// The run-time display of a control panel page: control mode whatever the host asks, page
// navigation to the host panels, live-value subscription switched once per change, background
// colours, and background pictures checked before they are decoded.
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/panels/ZBackgroundImage.h"
#include "gui/panels/ZControlDisplay.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/controls/ZControlTestSupport.h"
#include "ZTestSupport.h"

namespace
{
// Drives a ZControlDisplay directly and reads its fields back, using panels built in memory. The
// display is given a plain pointer to its page, so each test that has a page declares it before
// the display, and the display is destroyed first. Host stands in for the listener that receives
// page requests and turns each one into a line of text. Picture bytes come from corpusFile, which
// reads the image fuzzer's corpus under the source directory.
struct Host : ZControlPanelPageChangeListener
{
    void ZpageChangeRequestHandler(const juce::String& page) override { log.add("page " + page); }
    void ZpageLogoutRequestHandler() override { log.add("page logout"); }
    void ZpanelLogoutRequestHandler() override { log.add("panel logout"); }
    // One entry per call in arrival order, so a repeated, lost or reordered request changes the
    // joined text.
    juce::StringArray log;
};

// The result of the load is not reported: a file that cannot be read gives an empty block, and the
// checks on the picture are what fail.
juce::MemoryBlock corpusFile(const char* name)
{
    juce::MemoryBlock bytes;
    juce::File(Z_SOURCE_DIR)
        .getChildFile("fuzz/corpus/background_image_fuzzer")
        .getChildFile(name)
        .loadFileAsData(bytes);
    return bytes;
}
} // namespace

TEST(ZControlDisplayTest, WidgetsStayInControlModeAndBindToTheDevice)
{
    zdsp::loadBuiltInDefinitions();
    zcontrol::RecordingProxies proxies; // outlives the dial, which lets its proxies go
    ZControlPanelContainer panel;
    // The pointer is only borrowed after ZaddChild hands ownership to the panel, which lives to
    // the end of the test.
    auto* dial = zcontrol::makeDial().release();
    // The 11 given here is the device number passed to ZsetDisplayAssociatedDevice further down.
    ASSERT_TRUE(dial->ZaddDSPParameter(zcontrol::gainParameter(0, 1, 11)));
    ASSERT_TRUE(panel.ZaddChild(std::unique_ptr<ZBaseObject>(dial)));
    ZControlDisplay display(&panel);
    display.ZinstantiateContainerGUIComponent();
    ASSERT_EQ(display.ZgetChildList().size(), 1);
    auto* widget = dynamic_cast<ZGUIControlComponent*>(display.ZgetChildList()[0]);
    // An assertion that stops the test, because the widget is dereferenced next.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->ZgetGUIOperatingMode(), Z_GUI_CONTROL_MODE);
    // Edit mode is requested on the whole display; the widget must keep its mode and show no
    // thumb-editing cover.
    display.ZsetGUIContainerMode(Z_GUI_EDIT_MODE);
    EXPECT_EQ(widget->ZgetGUIOperatingMode(), Z_GUI_CONTROL_MODE);
    EXPECT_FALSE(widget->ZisCoverShown(Z_CONTROL_THUMB_EDITING));

    display.ZsetDisplayAssociatedDevice(11, nullptr);
    EXPECT_EQ(dial->ZgetDSPProxies().size(), 1);
    EXPECT_EQ(dial->ZgetDataValueMode(), 1);
    // Device 0 undoes the binding: the single proxy goes away and the value mode falls from 1 back
    // to 0.
    display.ZsetDisplayAssociatedDevice(0, nullptr);
    EXPECT_EQ(dial->ZgetDSPProxies().size(), 0);
    EXPECT_EQ(dial->ZgetDataValueMode(), 0);

    // Subscribed once while shown and online, unsubscribed once after.
    zcontrol::RecordingTolmarService service;
    display.ZcheckControlDisplayTolmarSubscriptionState(true, true);
    EXPECT_TRUE(display.tolmarSubscribed);
    // Repeating the same state is part of the sequence: the flag goes true, stays true, turns
    // false, then stays false.
    display.ZcheckControlDisplayTolmarSubscriptionState(true, true);
    display.ZcheckControlDisplayTolmarSubscriptionState(true, false);
    EXPECT_FALSE(display.tolmarSubscribed);
    display.ZcheckControlDisplayTolmarSubscriptionState(false, false);
    EXPECT_FALSE(display.tolmarSubscribed);
}

TEST(ZControlDisplayTest, PageButtonsReachEveryHostOnce)
{
    // Page requests need no page, so a null one is enough here.
    ZControlDisplay display(nullptr);
    Host a, b;
    display.ZaddPageChangeListener(&a);
    // Adding the same host twice must not register it twice, or each entry would appear doubled in
    // a.log.
    display.ZaddPageChangeListener(&a);
    display.ZaddPageChangeListener(&b);
    display.ZpageButtonPressedHandler("Lobby");
    display.ZpageLogoutPressedHandler();
    display.ZpanelLogoutPressedHandler();
    EXPECT_EQ(a.log.joinIntoString("|"), "page Lobby|page logout|panel logout");
    EXPECT_EQ(b.log, a.log);
}

TEST(ZControlDisplayTest, BackgroundColourNamesAndPictures)
{
    ZControlPanelContainer panel;
    static_cast<ZBaseContainer&>(panel).width = 40;
    static_cast<ZBaseContainer&>(panel).height = 30;
    ZControlDisplay display(&panel);
    struct Case
    {
        const char* name;
        bool plain;
        juce::uint32 colour;
    };
    // Only the empty name and the exact spelling "transparentBlack" leave the plain fill off. The
    // match is case-sensitive: "TRANSPARENTblack" switches the fill on with colour 0, as an
    // unknown name does. The colour of the first two rows is not compared.
    for (const Case& c : {Case{"", false, 0}, Case{"transparentBlack", false, 0}, Case{"TRANSPARENTblack", true, 0},
                          Case{"transparentWhite", true, 0}, Case{"transparent", true, 0},
                          Case{"red", true, 0xffff0000}, Case{"nosuchcolour", true, 0}})
    {
        display.ZshowBackground(c.name, nullptr);
        EXPECT_EQ(display.plainBackground, c.plain) << c.name;
        if (c.plain)
        {
            EXPECT_EQ(display.plainColour.getARGB(), c.colour) << c.name;
        }
    }

    // A real picture is rescaled to the page; a header announcing 60000 x 60000 is refused
    // before decoding and the picture stays.
    const auto red = corpusFile("red_4x3.png");
    // The name "red" gave a plain fill in the table above, so the fill going off here is due to
    // the picture bytes. The width of 40 is the page's.
    display.ZshowBackground("red", &red);
    ASSERT_TRUE(display.backgroundImage.isValid());
    EXPECT_EQ(display.backgroundImageWidth, 40);
    EXPECT_FALSE(display.plainBackground) << "a picture switches the plain colour off";
    const auto huge = corpusFile("huge_header.png");
    int w = 0, h = 0;
    // Reading the size succeeds, so the refusal below does not come from an unreadable header.
    EXPECT_TRUE(ZBackgroundImage::ZreadDimensions(huge.getData(), huge.getSize(), w, h));
    EXPECT_EQ(w, 60000);
    display.ZshowBackground("", &huge);
    EXPECT_TRUE(display.backgroundImage.isValid());
    EXPECT_EQ(display.backgroundImageWidth, 40);

    // The cache key is the bytes' hash: the same bytes at another address find the same picture.
    juce::MemoryBlock copy(red.getData(), red.getSize());
    // Confirms that the addresses differ; otherwise the equal hashes would prove nothing about the
    // key.
    EXPECT_NE(copy.getData(), red.getData());
    EXPECT_EQ(ZBackgroundImage::ZhashBytes(copy.getData(), copy.getSize()),
              ZBackgroundImage::ZhashBytes(red.getData(), red.getSize()));
    auto first = ZBackgroundImage::Zdecode(red.getData(), red.getSize(), true);
    auto second = ZBackgroundImage::Zdecode(copy.getData(), copy.getSize(), true);
    // For juce::Image, == compares the shared pixel data object and not the pixels, so two
    // separate decodes would be unequal.
    EXPECT_TRUE(first == second);
    for (const char* name : {"gif_header.gif", "bmp_header.bmp", "jpeg_sof.jpg"})
    {
        // The result is dropped on purpose: these inputs only have to pass through Zdecode without
        // a crash.
        const auto bytes = corpusFile(name);
        (void) ZBackgroundImage::Zdecode(bytes.getData(), bytes.getSize(), false);
    }
}

// A page whose picture name the property sheet changes tells its display, which reloads the
// picture from the name; a name that loads nothing keeps the picture shown; no name clears it.
TEST(ZControlDisplayTest, PictureReloadedWhenThePageNamesAnother)
{
    ztest::TempFolder folder;
    const juce::File picture = folder.file("red.png");
    const auto red = corpusFile("red_4x3.png");
    ASSERT_TRUE(picture.replaceWithData(red.getData(), red.getSize()));
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(130027, nullptr, nullptr)); // a Lua page
    auto* page = dynamic_cast<ZControlPanelContainer*>(made.get());
    ASSERT_NE(page, nullptr);
    static_cast<ZBaseContainer&>(*page).width = 40;
    static_cast<ZBaseContainer&>(*page).height = 30;
    // Set before the display is made, because the constructor is what loads this first picture.
    page->imgName = picture.getFullPathName();
    ZControlDisplay display(page);
    EXPECT_TRUE(display.backgroundImage.isValid()) << "shown from the page's name when the display is made";

    juce::var none("");
    ASSERT_TRUE(page->ZsetProperty((ZorvanPropertyID) 155, none));
    EXPECT_FALSE(display.backgroundImage.isValid());
    juce::var named(picture.getFullPathName());
    // The picture was cleared just before, so a valid one here can only come from loading the
    // named file again.
    ASSERT_TRUE(page->ZsetProperty((ZorvanPropertyID) 155, named));
    ASSERT_TRUE(display.backgroundImage.isValid());
    EXPECT_EQ(display.backgroundImageWidth, 40);
    EXPECT_FALSE(page->imgDataStale);
    juce::var missing(folder.file("missing.png").getFullPathName());
    // The property change itself succeeds even though the file does not exist; imgDataStale
    // turning true is what tells this apart from a successful reload.
    ASSERT_TRUE(page->ZsetProperty((ZorvanPropertyID) 155, missing));
    EXPECT_TRUE(display.backgroundImage.isValid()) << "a failed reload keeps the picture";
    EXPECT_TRUE(page->imgDataStale);
}
