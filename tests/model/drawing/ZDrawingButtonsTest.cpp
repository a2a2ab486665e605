// Page buttons, logout buttons and web browsers: new items, their elements, reading back,
// copies (and so undo), and their property sheets.
#include "../ZProjectTestSupport.h"
#include "../ZWebPageTestSupport.h"

#include "core/ZInputText.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingWebBrowserComponent.h"

namespace
{
using zproj::LogCapture;

// Registers the classes first, because the factory finds them by number. The object has no parent,
// and the returned pointer owns it.
std::unique_ptr<ZBaseObject> create(ZorvanObjectID id)
{
    zproj::registerClasses();
    return std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
}

// Goes from text to object by the class number in DEF_ID. Returns null when the text does not
// parse, the number yields no object or loading is refused; a partly loaded object is destroyed on
// the way out.
std::unique_ptr<ZBaseObject> read(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    auto object = create(element->getIntAttribute("DEF_ID"));
    if (object == nullptr || !object->ZloadXML(element.get()))
        return nullptr;
    return object;
}

// Fills the caller's list and returns that same list, so the list must outlive the use of the
// result.
ZPropertyDataList& sheet(ZComponent& item, ZPropertyDataList& list)
{
    item.ZloadPropertyAttributes(list, true, true);
    return list;
}

// The log capture is the first base, so it is in place before the test part is constructed and
// stays until after that is destroyed.
struct ZDrawingButtonsTest : LogCapture, ::testing::Test
{
};

TEST_F(ZDrawingButtonsTest, NewItemsHaveTheirClassSizeAndElement)
{
    struct Case
    {
        ZorvanObjectID id;
        const char* className;
        int width, height;
        ZorvanObjectID gui;
        const char* own; // the item's own attributes when new
    };
    // The three buttons write a type and SYS even when new, while a new browser writes no
    // attributes of its own.
    const Case cases[] = {
        {112016, "ZDrawingPageButtonComponent", 80, 40, 501307, " BUTTON_TYPE=\"1\" SYS=\"TRUE\""},
        {112022, "ZDrawingPageLogoutButtonComponent", 80, 40, 501323, " BUTTON_TYPE=\"1\" SYS=\"TRUE\""},
        {112023, "ZDrawingPanelLogoutButtonComponent", 80, 40, 501324, " BUTTON_TYPE=\"1\" SYS=\"TRUE\""},
        {112105, "ZDrawingWebBrowserComponent", 300, 200, 501316, ""},
    };
    for (const auto& c : cases)
    {
        auto object = create(c.id);
        // The cast also gives null when no object was created, so the assertion below covers both
        // a missing class and a wrong one.
        auto* item = dynamic_cast<ZDrawingComponent*>(object.get());
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(juce::String(ZObjectFactory::ZfindClass(c.id)->className), juce::String(c.className));
        EXPECT_EQ((int) item->width, c.width) << c.id;
        EXPECT_EQ((int) item->height, c.height) << c.id;
        EXPECT_EQ(item->pasteMask, 0xD9u) << c.id;
        EXPECT_EQ(item->guiObjectID, c.gui) << c.id;
        // The whole element is compared, so the order of attributes counts, and an additional
        // default written by a new item would fail here.
        EXPECT_EQ(zproj::write(*item), "\n<COMPONENT DEF_ID=\"" + juce::String(c.id) + "\" WIDTH=\"" +
                                           juce::String(c.width) + "\" HEIGHT=\"" + juce::String(c.height) +
                                           "\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" "
                                           "TEXT_COLOR=\"white\"" +
                                           c.own + ">\n</COMPONENT>");
        // Drawings show none of them.
        juce::MemoryOutputStream out;
        // Printing must report success and still write nothing; a false result would mean failure
        // rather than an item that drawings leave out.
        juce::Point<int> origin(0, 0);
        unsigned int handle = 10;
        EXPECT_TRUE(item->ZprintDXF(&out, &origin, nullptr, handle));
        EXPECT_EQ(out.getDataSize(), 0u) << c.id;
    }
}

TEST_F(ZDrawingButtonsTest, ElementsSaveLoadSaveTheSame)
{
    // The first save may differ from these texts, since defaults such as a missing button type are
    // filled in. What must hold is that loading the saved text and saving again changes nothing.
    const juce::String texts[] = {
        "<COMPONENT DEF_ID=\"112016\" BUTTON_TYPE=\"2\" PAGE_NAME=\"Main &amp; &quot;Floor&quot;\" NAME=\"Go &lt;\" "
        "IMAGE=\"p's.png\" IMAGE_DATA=\"3.AAAAB\" SYS=\"TRUE\"/>",
        "<COMPONENT DEF_ID=\"112022\" BUTTON_TYPE=\"0\" NAME=\"Out\"/>",
        "<COMPONENT DEF_ID=\"112023\" IMAGE=\"x\" SYS=\"true\"/>",
        "<COMPONENT DEF_ID=\"112105\" WEB_URL=\"http://127.0.0.1/?a=1&amp;b=&quot;2&quot;\" WEB_MENU=\"TRUE\" "
        "WEB_RELOAD=\"TRUE\" WEB_BACK=\"TRUE\" WEB_FORWARD=\"TRUE\"/>",
        "<COMPONENT DEF_ID=\"112105\" WEB_BACK=\"TRUE\"/>", // the buttons without the menu stay as read
    };
    for (const auto& text : texts)
    {
        auto first = read(text);
        ASSERT_NE(first, nullptr) << text;
        const juce::String saved = zproj::write(*first);
        auto second = read(saved);
        ASSERT_NE(second, nullptr) << saved;
        EXPECT_EQ(zproj::write(*second), saved);
    }

    auto button = read(texts[0]);
    auto* page = dynamic_cast<ZDrawingPageButtonComponent*>(button.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageName, "Main & \"Floor\"");
    // The number before the dot in IMAGE_DATA is the length in bytes, so 3 is expected after
    // decoding.
    EXPECT_EQ(page->imageData.getSize(), 3u);
    // Type 0 is kept; a missing type reads as 1; SYS other than "TRUE" reads as clear.
    auto logout = read(texts[1]);
    EXPECT_EQ(dynamic_cast<ZDrawingPageButtonComponent*>(logout.get())->buttonType, 0);
    auto panelLogout = read(texts[2]);
    // The cast works for the logout items as well, so they share the page button's fields and
    // reading code.
    auto* panel = dynamic_cast<ZDrawingPageButtonComponent*>(panelLogout.get());
    EXPECT_EQ(panel->buttonType, 1);
    EXPECT_FALSE(panel->systemImage);

    // Flags are compared with upper-case TRUE. The menu is on here, so the lower-case value is the
    // sole reason for the back button to read as clear.
    auto lower = read("<COMPONENT DEF_ID=\"112105\" WEB_MENU=\"TRUE\" WEB_BACK=\"true\"/>");
    auto* browser = dynamic_cast<ZDrawingWebBrowserComponent*>(lower.get());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->showMenu);
    EXPECT_FALSE(browser->showBack);
}

TEST_F(ZDrawingButtonsTest, CopiesTakeEveryFieldSoUndoRestoresTheWholeItem)
{
    auto source = create(112016);
    auto* button = dynamic_cast<ZDrawingPageButtonComponent*>(source.get());
    // The fields are given values that differ from those of a new item, so one that the copy
    // forgets shows up in the comparison.
    button->buttonType = 2;
    button->pageName = "Next";
    button->label = "Go";
    button->imageName = "b.png";
    button->imageData = juce::MemoryBlock("png", 3);
    button->systemImage = false;
    button->imageChanged = true;
    for (ZorvanObjectID id : {112016, 112022})
    {
        auto target = create(id);
        source->ZobjectClone(target.get(), false);
        // Comparison starts at WIDTH because the class number before it differs when a page button
        // is copied onto a logout button.
        EXPECT_EQ(zproj::write(*target).fromFirstOccurrenceOf(" WIDTH", true, false),
                  zproj::write(*source).fromFirstOccurrenceOf(" WIDTH", true, false));
        EXPECT_TRUE(dynamic_cast<ZDrawingPageButtonComponent*>(target.get())->imageChanged);
    }
    auto browserSource = create(112105);
    auto* browser = dynamic_cast<ZDrawingWebBrowserComponent*>(browserSource.get());
    browser->webAddress = "http://127.0.0.1/";
    browser->showMenu = browser->showReload = browser->showBack = browser->showForward = true;
    auto browserCopy = create(112105);
    browserSource->ZobjectClone(browserCopy.get(), false);
    EXPECT_EQ(zproj::write(*browserCopy), zproj::write(*browserSource));
    // A browser cannot be copied onto a page button: the call logs an error. The temporary target
    // lives until the end of this statement.
    browserSource->ZobjectClone(create(112016).get(), false);
    EXPECT_TRUE(contains("ZDrawingWebBrowserComponent::ZobjectClone: Invalid object type!"));

    // An edit on a page, undone, brings back the picture and type the edit did not touch.
    auto webPage = zweb::makePage("Page");
    ASSERT_NE(webPage, nullptr);
    // The page takes ownership in ZaddChild; live remains a plain pointer for editing the item in
    // place.
    auto* live = dynamic_cast<ZDrawingPageButtonComponent*>(ZBaseObject::ZcreateObject(112016, webPage.get(), nullptr));
    ASSERT_TRUE(webPage->ZaddChild(std::unique_ptr<ZBaseObject>(live)));
    live->buttonType = 2;
    live->imageName = "b.png";
    live->imageData = juce::MemoryBlock("png", 3);
    live->systemImage = false;
    const juce::String before = zproj::write(*live);
    // Empties the undo buffer after the item has been added and set up, so the one undo below
    // applies to the type change.
    webPage->ZclearUndoBuffer();
    juce::var type(1);
    EXPECT_TRUE(live->ZsetProperty((ZorvanPropertyID) 85, type));
    EXPECT_EQ(live->buttonType, 1);
    webPage->ZperformUndoAction();
    // The item is looked up again on the page instead of through live, so the check also holds if
    // undo puts another object in its place.
    ASSERT_EQ(webPage->children.size(), 1);
    EXPECT_EQ(zproj::write(*webPage->children[0]), before);
}

TEST_F(ZDrawingButtonsTest, PageButtonSheetsFollowTheType)
{
    auto project = zproj::newProject();
    struct Case
    {
        ZorvanObjectID id;
        int type;
        bool page, label, image;
    };
    // Type 1 shows the label, type 2 the picture and type 3 neither. The page name depends on the
    // class, not the type: logout buttons do not show it.
    const Case cases[] = {
        {112016, 1, true, true, false},  {112016, 2, true, false, true},  {112016, 3, true, false, false},
        {112022, 1, false, true, false}, {112023, 2, false, false, true},
    };
    for (const auto& c : cases)
    {
        auto* button =
            dynamic_cast<ZDrawingPageButtonComponent*>(ZBaseObject::ZcreateObject(c.id, project.get(), nullptr));
        ASSERT_TRUE(project->ZaddChild(std::unique_ptr<ZBaseObject>(button)));
        // Set directly on the field, so the sheet is tested apart from the rules of ZsetProperty.
        button->buttonType = c.type;
        ZPropertyDataList list;
        sheet(*button, list);
        SCOPED_TRACE(juce::String(c.id) + " type " + juce::String(c.type));
        // Property 85 is the button type, 21 the page name, 83 the label and 84 the picture's
        // name.
        EXPECT_EQ(list.propertyData[85].value, juce::var(c.type));
        EXPECT_FALSE(list.propertyData[85].readOnly);
        EXPECT_EQ(list.propertyData[21].present, c.page);
        EXPECT_EQ(list.propertyData[83].present, c.label);
        EXPECT_EQ(list.propertyData[84].present, c.image);

        // The same type is refused and leaves the project unmodified; texts always apply.
        project->modified = false;
        juce::var same(c.type), other(c.type + 1), text("p.png");
        EXPECT_FALSE(button->ZsetProperty((ZorvanPropertyID) 85, same));
        EXPECT_FALSE(project->modified);
        EXPECT_TRUE(button->ZsetProperty((ZorvanPropertyID) 85, other));
        EXPECT_EQ(button->buttonType, c.type + 1);
        EXPECT_TRUE(project->modified);
        // Gives the item a picture, so that the later empty name can be shown to leave its three
        // bytes alone.
        button->imageData = juce::MemoryBlock("png", 3);
        EXPECT_TRUE(button->ZsetProperty((ZorvanPropertyID) 84, text));
        EXPECT_TRUE(button->imageChanged);
        juce::var empty{juce::String()};
        // Cleared again, because the named picture had already set it; the next call has to set
        // the flag itself.
        button->imageChanged = false;
        EXPECT_TRUE(button->ZsetProperty((ZorvanPropertyID) 84, empty));
        EXPECT_TRUE(button->imageChanged); // an empty name keeps the picture
        EXPECT_EQ(button->imageData.getSize(), 3u);
        EXPECT_TRUE(button->ZsetProperty((ZorvanPropertyID) 21, text));
        EXPECT_TRUE(button->ZsetProperty((ZorvanPropertyID) 83, text));
        // Both texts are accepted even where the sheet hides them, for example the page name of a
        // logout button.
        EXPECT_EQ(button->pageName + button->label, "p.pngp.png");
        juce::var any(1);
        // 147 is the browser's address; a button refuses a property that is not its own.
        EXPECT_FALSE(button->ZsetProperty((ZorvanPropertyID) 147, any));
    }
}

TEST_F(ZDrawingButtonsTest, BrowserButtonsBelongToTheMenu)
{
    auto project = zproj::newProject();
    auto* browser =
        dynamic_cast<ZDrawingWebBrowserComponent*>(ZBaseObject::ZcreateObject(112105, project.get(), nullptr));
    ASSERT_TRUE(project->ZaddChild(std::unique_ptr<ZBaseObject>(browser)));
    // Stored buttons without the menu show false and locked.
    browser->showBack = browser->showForward = true;
    ZPropertyDataList off;
    sheet(*browser, off);
    for (int id : {149, 150, 151})
    {
        EXPECT_EQ(off.propertyData[id].value, juce::var(false)) << id;
        EXPECT_TRUE(off.propertyData[id].readOnly) << id;
    }
    EXPECT_FALSE(off.propertyData[147].readOnly);
    EXPECT_FALSE(off.propertyData[148].readOnly);

    juce::var on(true), offValue(false), address("http://127.0.0.1:8080/");
    // The first call switches the menu on; repeating the value is refused, as with the button
    // type.
    EXPECT_TRUE(browser->ZsetProperty((ZorvanPropertyID) 148, on));
    EXPECT_FALSE(browser->ZsetProperty((ZorvanPropertyID) 148, on));
    // Back and forward were already stored as true, so of the three buttons only reload can still
    // change: 151 is accepted and 149 refused. Switching the menu on must therefore keep the
    // stored flags.
    EXPECT_TRUE(browser->ZsetProperty((ZorvanPropertyID) 151, on));
    EXPECT_FALSE(browser->ZsetProperty((ZorvanPropertyID) 149, on));
    ZPropertyDataList shown;
    sheet(*browser, shown);
    for (int id : {149, 150, 151})
    {
        EXPECT_EQ(shown.propertyData[id].value, juce::var(true)) << id;
        EXPECT_FALSE(shown.propertyData[id].readOnly) << id;
    }
    // Unlike the flags, an address is accepted again even when it has not changed.
    EXPECT_TRUE(browser->ZsetProperty((ZorvanPropertyID) 147, address));
    EXPECT_TRUE(browser->ZsetProperty((ZorvanPropertyID) 147, address));

    // Switching the menu off clears the three; the next save writes none of the four.
    project->modified = browser->modified = false;
    EXPECT_TRUE(browser->ZsetProperty((ZorvanPropertyID) 148, offValue));
    EXPECT_TRUE(project->modified);
    EXPECT_FALSE(browser->showReload || browser->showBack || browser->showForward);
    const juce::String saved = zproj::write(*browser);
    // The closing bracket directly after the address shows that no attribute follows it, which
    // also rules out the reload and forward flags there.
    EXPECT_TRUE(saved.contains(" WEB_URL=\"http://127.0.0.1:8080/\">"));
    EXPECT_FALSE(saved.contains("WEB_MENU") || saved.contains("WEB_BACK"));
}
} // namespace
