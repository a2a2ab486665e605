// The web panel entries and HTML fragments of the drawing items, byte for byte.
#include "../ZProjectTestSupport.h"

#include "model/containers/ZControlPanelWebContainer.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "model/drawing/ZDrawingWebBrowserComponent.h"
#include "model/devices/ZWebPanelFiles.h"
#include "ids/ZPanelImageConfig.h"
#include "../ZWebPageTestSupport.h"

#include <functional>

namespace
{
using zproj::LogCapture;

// The return value and both texts of one call, so that a test can compare all three together.
struct Written
{
    bool result = false;
    juce::String script, html;
};

// What the item writes with the entry counter at counter (which is left as the item left it).
Written web(ZSizableComponent& item, int& counter)
{
    // The page number and the hash are handed over by reference as well. A drawing item must leave
    // both alone, which is checked here for every caller.
    juce::MemoryOutputStream script, html;
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 4;
    Written written;
    written.result = item.ZgenerateWebFiles(&html, &script, hash, pageNumber, counter);
    EXPECT_EQ(pageNumber, 4);
    EXPECT_EQ(hash.size(), 0);
    written.script = script.toUTF8();
    written.html = html.toUTF8();
    return written;
}

// An item from the factory at (100, 120) with component ID 7, set up by the case.
std::unique_ptr<ZDrawingComponent> item(ZorvanObjectID id, int width, int height)
{
    zproj::registerClasses();
    std::unique_ptr<ZDrawingComponent> made(
        dynamic_cast<ZDrawingComponent*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
    // An ID that gives no drawing item returns null instead of being set up, so the caller can
    // assert on it.
    if (made != nullptr)
    {
        made->componentID = 7;
        made->x = 100;
        made->y = 120;
        made->width = width;
        made->height = height;
    }
    return made;
}

// The item stands at y 120 but is expected at 150: the page places it 30 lower, while x is passed
// on as it is. Font size and colours are the defaults of a new item.
const juce::String c_common = "x:100, y:150, width:60, height:40,\n"
                              "fontSize:15, objColor:\"black\", borderColor:\"darkslategrey\", textColor:\"white\",\n";

// The fragment of a plain shape is a single empty element. Its id is built from the component ID,
// so 7 gives Z_7_Obj, matching the objName Z_7 in the script entry.
juce::String element(const char* caption, const char* outerClass)
{
    return juce::String("   <!-- ") + caption + " -->\n   <div class=\"" + outerClass + "\" id=\"Z_7_Obj\" ></div>\n";
}

// Labels and buttons nest further elements inside the outer one; a button has an action element
// besides the name.
const juce::String c_label = "   <!-- Label -->\n   <div class=\"ZLabelObject\" id=\"Z_7_Obj\" >\n"
                             "   <div class=\"ZLabelName\" id=\"Z_7_Name\"></div>\n   </div>\n";
const juce::String c_button = "   <!-- Page Button -->\n   <div class=\"ZButtonObject\" id=\"Z_7_Obj\" >\n"
                              "   <div class=\"ZButtonName\" id=\"Z_7_Name\"></div>\n"
                              "   <div class=\"ZButtonAction\" id=\"Z_7_Action\"></div>\n   </div>\n";

// Turns a setter for a concrete class into one for the base class, so that the table can hold them
// all in one type. The cast is on a reference, so an ID that creates another class throws
// std::bad_cast instead of passing unnoticed. T has to be named at the call because it cannot be
// deduced from a lambda.
template <class T>
std::function<void(ZDrawingComponent&)> as(std::function<void(T&)> set)
{
    return [set](ZDrawingComponent& c) { set(dynamic_cast<T&>(c)); };
}

struct ZDrawingWebTest : LogCapture, ::testing::Test
{
};

TEST_F(ZDrawingWebTest, EveryKindWritesItsEntryAndFragment)
{
    using Shape = ZDrawingOutlinedShape;
    using Button = ZDrawingPageButtonComponent;
    // Holds the characters that would break a quoted script string: both quotes, a backslash and a
    // line break. It also has a closing script tag, which would end an inline script element even
    // from inside a string.
    const juce::String evil = "say \"hi\" \\ 'x'\n</script><b>";
    // The angle brackets become \x3C and \x3E, so no tag can appear in the output, while the
    // script still reads the original characters.
    const juce::String evilEscaped = "say \\\"hi\\\" \\\\ \\'x\\'\\n\\x3C/script\\x3E\\x3Cb\\x3E";
    const juce::String evilLabel = evilEscaped.replace("\\n", " "); // a line break becomes a blank
    struct Case
    {
        const char* what;
        ZorvanObjectID id;
        std::function<void(ZDrawingComponent&)> set;
        juce::String typeAndOwn; // objType's value, then the lines after the common ones
        juce::String html;
    };
    // All items are 60 by 40, which gives the halves 30 and 20. The fill is expressed in the type
    // name and not as a field, a line's type does not appear in its entry, and an image name keeps
    // its line break as an escape, where a label turns it into a blank.
    const Case cases[] = {
        {"ellipse", 70017, as<Shape>([](Shape& s) { s.lineThickness = 2; }),
         "Ellipse\", objName:\"Z_7\", \n" + c_common + "lineThickness:2, halfWidth:30, halfHeight:20\n\n};\n",
         element("Ellipse", "ZEllipseObject")},
        {"filled ellipse", 112104, as<Shape>([](Shape& s) { s.fillArea = true; }),
         "SolidEllipse\", objName:\"Z_7\", \n" + c_common + "lineThickness:1, halfWidth:30, halfHeight:20\n\n};\n",
         element("Ellipse", "ZEllipseObject")},
        {"rectangle", 70011, as<Shape>([](Shape& s) { s.lineThickness = -4; }),
         "Rectangle\", objName:\"Z_7\", \n" + c_common + "lineThickness:-4\n\n};\n",
         element("Rectangle", "ZRectangleObject")},
        {"filled rectangle", 112102, as<Shape>([](Shape& s) { s.fillArea = true; }),
         "SolidRectangle\", objName:\"Z_7\", \n" + c_common + "lineThickness:1\n\n};\n",
         element("Rectangle", "ZRectangleObject")},
        {"line", 70016, as<ZDrawingLineComponent>([](ZDrawingLineComponent& l) { l.lineType = 14; }),
         "Line\", objName:\"Z_7\", \n" + c_common + "lineThickness:1\n\n};\n", element("Line", "ZLineObject")},
        {"image", 112101, as<ZDrawingImageComponent>([&](ZDrawingImageComponent& i) { i.imageName = evil; }),
         "Image\", objName:\"Z_7\", \n" + c_common + "image:\"" + evilEscaped + "\"\n\n};\n",
         element("Image", "ZImageObject")},
        {"label", 70010, as<ZDrawingLabelComponent>([](ZDrawingLabelComponent& l) { l.labelText = "one\ntwo\nthree"; }),
         "Label\", objName:\"Z_7\", \n" + c_common + "objLabel:\"one two three\", labelText:\"one two three\"\n};\n",
         c_label},
        {"empty label", 112100, as<ZDrawingLabelComponent>([](ZDrawingLabelComponent&) {}),
         "Label\", objName:\"Z_7\", \n" + c_common + "objLabel:\"\", labelText:\"\"\n};\n", c_label},
        {"escaped label", 112100, as<ZDrawingLabelComponent>([&](ZDrawingLabelComponent& l) { l.labelText = evil; }),
         "Label\", objName:\"Z_7\", \n" + c_common + "objLabel:\"" + evilLabel + "\", labelText:\"" + evilLabel +
             "\"\n};\n",
         c_label},
        {"page button", 112016,
         as<Button>(
             [](Button& b)
             {
                 // Blanks in the page name become underscores and .html is added. The button type
                 // is left at its default here, so the image name set below must not show up in
                 // the entry.
                 b.pageName = "Main Floor Zone";
                 b.label = "Go\nthere";
                 b.imageName = "unused.png";
             }),
         "PageButton\", objName:\"Z_7\", \n" + c_common +
             "objLabel:\"Go there\", page:\"Main_Floor_Zone.html\"\n\n};\n",
         c_button},
        {"image page button", 112016,
         as<Button>(
             [](Button& b)
             {
                 // Type 2 is the one with a picture: the object type changes and the image field
                 // comes before the label.
                 b.buttonType = 2;
                 b.pageName = "Zone 2";
                 b.imageName = "PanelImage_3.img";
             }),
         "PageImageButton\", objName:\"Z_7\", \n" + c_common +
             "image:\"PanelImage_3.img\", objLabel:\"\", page:\"Zone_2.html\"\n\n};\n",
         c_button},
        {"other type", 112016,
         as<Button>(
             [](Button& b)
             {
                 // A type that is neither of the two above leaves objType empty, but the rest of
                 // the entry is still written and the call succeeds.
                 b.buttonType = 0;
                 b.pageName = "A";
                 b.imageName = "i.png";
             }),
         "\", objName:\"Z_7\", \n" + c_common + "objLabel:\"\", page:\"A.html\"\n\n};\n", c_button},
        {"page logout", 112022, as<Button>([](Button& b) { b.label = "Out"; }),
         "PageButton\", objName:\"Z_7\", \n" + c_common + "objLabel:\"Out\", page:\".html\"\n\n};\n", c_button},
        {"panel logout", 112023,
         as<Button>(
             [](Button& b)
             {
                 // The two logout IDs use the same class. No page name is set for them, so the
                 // target is just ".html".
                 b.buttonType = 2;
                 b.imageName = "o.png";
             }),
         "PageImageButton\", objName:\"Z_7\", \n" + c_common + "image:\"o.png\", objLabel:\"\", page:\".html\"\n\n};\n",
         c_button},
        // The target page's file as a link: URL-escaped, then a script string.
        {"escaped page button", 112016,
         as<Button>(
             [&](Button& b)
             {
                 // Two steps follow each other. For the file name, blanks and the slash become
                 // underscores, and the double quotes, #, & and angle brackets become percent
                 // codes, so " #1/2" gives "_%231_2". The apostrophe passes through that step and
                 // gets its backslash when the name is written as a script string.
                 b.pageName = "Bob's \"room\" #1/2 & </script>";
                 b.label = evil;
             }),
         "PageButton\", objName:\"Z_7\", \n" + c_common + "objLabel:\"" + evilLabel +
             "\", page:\"Bob\\'s_%22room%22_%231_2_%26_%3C_script%3E.html\"\n\n};\n",
         c_button},
    };
    for (const auto& c : cases)
    {
        // Adds the name of the case to any failure inside the loop, as the assertions themselves
        // do not carry it.
        SCOPED_TRACE(c.what);
        auto drawn = item(c.id, 60, 40);
        ASSERT_NE(drawn, nullptr);
        c.set(*drawn);
        // Starting at 3 tells the index apart from a fixed 0: the entry must use 3 and leave 4 for
        // the next item.
        int counter = 3;
        const Written written = web(*drawn, counter);
        EXPECT_TRUE(written.result);
        EXPECT_EQ(counter, 4);
        EXPECT_EQ(written.script, "G_objectList[3] =\n{\nobjType:\"" + c.typeAndOwn);
        EXPECT_EQ(written.html, c.html);
        // Drawing items write no configuration rows.
        juce::MemoryOutputStream config;
        ZControlPanelWebContainer::ZControlHash hash;
        EXPECT_TRUE(drawn->ZgenerateWebConfigFiles(&config, hash));
        EXPECT_EQ(config.getDataSize(), 0u);
    }
}

TEST_F(ZDrawingWebTest, HalvesTruncateAndIndexesFollowTheCounter)
{
    // 61 / 2 and 41 / 2 give 30 and 20. -3 / 2 gives -1 because integer division goes towards
    // zero, where rounding down would give -2.
    auto odd = item(70017, 61, 41);
    auto negative = item(70017, -3, 5);
    negative->componentID = 0;
    // One counter runs through both calls, so the second entry must continue with index 1.
    int counter = 0;
    const Written first = web(*odd, counter);
    const Written second = web(*negative, counter);
    EXPECT_EQ(counter, 2);
    EXPECT_TRUE(first.script.startsWith("G_objectList[0] =\n"));
    EXPECT_TRUE(first.script.contains("lineThickness:1, halfWidth:30, halfHeight:20\n"));
    EXPECT_TRUE(second.script.startsWith("G_objectList[1] =\n{\nobjType:\"Ellipse\", objName:\"Z_0\", \n"));
    EXPECT_TRUE(second.script.contains("halfWidth:-1, halfHeight:2\n"));
    EXPECT_EQ(second.html, "   <!-- Ellipse -->\n   <div class=\"ZEllipseObject\" id=\"Z_0_Obj\" ></div>\n");
}

TEST_F(ZDrawingWebTest, FailedCommonLinesLeaveTheEntryOpenAndNoFragment)
{
    auto label = item(70010, 60, 40);
    // Without a definition the common lines cannot be written, which makes the call fail halfway
    // through.
    label->definition = nullptr;
    int counter = 5;
    const Written written = web(*label, counter);
    EXPECT_FALSE(written.result);
    // The index is used up and the opening lines are already in the script before the failure. A
    // caller therefore cannot treat false as nothing written; just the HTML side stays empty, as
    // the fragment comes after the entry.
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(written.script, "G_objectList[5] =\n{\nobjType:\"Label\", objName:\"Z_7\", \n");
    EXPECT_EQ(written.html, "");
    EXPECT_TRUE(contains("ZSizableComponent::ZgenerateWebFiles: null file stream! Abort!"));

    // Without a script stream nothing is written anywhere.
    auto ellipse = item(70017, 60, 40);
    juce::MemoryOutputStream html;
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    EXPECT_FALSE(ellipse->ZgenerateWebFiles(&html, nullptr, hash, pageNumber, counter));
    EXPECT_EQ(html.getDataSize(), 0u);
}

TEST_F(ZDrawingWebTest, WebBrowserWritesNothingAndSucceeds)
{
    auto browser = item(112105, 300, 200);
    ASSERT_NE(dynamic_cast<ZDrawingWebBrowserComponent*>(browser.get()), nullptr);
    int counter = 2;
    const Written written = web(*browser, counter);
    EXPECT_TRUE(written.result);
    // The counter stays at 2 because no entry was written; raising it would leave a gap in the
    // page's object list.
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(written.script + written.html, "");
}

TEST_F(ZDrawingWebTest, PagesNamePicturesAsTheImageListUploadsThem)
{
    // The image list runs before the pages are written and renames the pictures it takes.
    auto page = zweb::makePage("Pictures");
    ASSERT_NE(page, nullptr);
    auto* image = dynamic_cast<ZDrawingImageComponent*>(ZBaseObject::ZcreateObject(112101, page.get(), nullptr));
    auto* button = dynamic_cast<ZDrawingPageButtonComponent*>(ZBaseObject::ZcreateObject(112016, page.get(), nullptr));
    ASSERT_TRUE(page->ZaddChild(std::unique_ptr<ZBaseObject>(image)) && page->ZaddChild(std::unique_ptr<ZBaseObject>(button)));
    // A path with backslashes and quotes, to show that the page carries the new name from the
    // image list and not this one.
    image->imageName = "C:\\pictures\\logo \"1\".png";
    image->imageData = juce::MemoryBlock("first", 5);
    // Just type 2 writes an image field, so the button needs it for its picture to be named in the
    // script.
    button->buttonType = 2;
    button->imageName = "button.png";
    button->imageData = juce::MemoryBlock("second", 6);
    ZPanelImageConfig::Ptr images = new ZPanelImageConfig();
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    // This has to come before the page is written: it gives the items the names that
    // ZgenerateContainerWebFiles then puts into the script.
    ZWebPanelFiles::ZgenerateImageList({page.get()}, images.get(), status, message);
    ASSERT_EQ(images->ZgetNumOfImages(), 2);

    ztest::TempFolder folder;
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER, folder.dir));
    const juce::String script = zweb::read(folder.dir.getChildFile("javascript/ZObjectList_0.js"));
    for (int position : {1, 2})
    {
        // File names count from 1 but ZgetImage counts from 0, so PanelImage_1.img is the block at
        // index 0. The pictures keep the order in which the items were added to the page.
        const juce::String name = ZPanelImageConfig::ZgetImageFileName(position);
        EXPECT_EQ(name, "PanelImage_" + juce::String(position) + ".img");
        EXPECT_TRUE(script.contains("image:\"" + name + "\"")) << script;
    }
    EXPECT_EQ(*images->ZgetImage(0), juce::MemoryBlock("first", 5));
    EXPECT_EQ(*images->ZgetImage(1), juce::MemoryBlock("second", 6));
}
} // namespace
