// Control-panel pages of every kind: their elements, sizes, paste bits and templates, the page
// attributes and property sheet, background pictures, the compile (mini control table, image
// list, re-targeting) and the CAN panels with their controller.
#include "ZProjectTestSupport.h"
#include "controls/ZControlTestSupport.h"

#include "core/ZMemoryBlockText.h"
#include "ids/varnello/ZVarnelloMiniPanelConfig.h"
#include "ids/ZPanelImageConfig.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/containers/ZExpandableControlPanelContainer.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlPanelKeyComponents.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"
#include "texts/ZLiteral.h"

#include <juce_graphics/juce_graphics.h>

#include "BinaryData.h"

namespace
{
// The log member is built before SetUp runs and captures from INFO level, so notices as well as
// errors can be checked.
struct PanelTest : ::testing::Test
{
    void SetUp() override
    {
        zproj::registerClasses();
        zdsp::loadBuiltInDefinitions();
    }
    ztest::LogCapture log{ZLOG_INFO};
};

// The result is empty when the ID creates another class than T, so a wrong ID shows up at the
// caller's null check. Registering on each call has to be harmless, since SetUp has already done
// it.
template <class T = ZControlPanelContainer>
std::unique_ptr<T> make(ZorvanObjectID id)
{
    zproj::registerClasses();
    return std::unique_ptr<T>(dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
}

std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    return ZInputText::ZparseXMLText(text);
}

// Writes the page, reads it into a fresh page of the same object ID and writes that: the two
// texts must be the same.
juce::String roundTrip(ZControlPanelContainer& page)
{
    const juce::String first = zproj::write(page);
    // The object ID, not the class, picks the fresh page: one class is created under several IDs,
    // 130008 and 210003 for instance, and DEF_ID is part of the text compared.
    auto again = make(page.objectID);
    EXPECT_NE(again, nullptr);
    if (again == nullptr)
        return first;
    auto xml = parse(first);
    EXPECT_NE(xml, nullptr) << first;
    EXPECT_TRUE(xml != nullptr && again->ZloadXML(xml.get()));
    // Comparing two saved texts catches an attribute lost on reading, but not one that is missing
    // from both, so callers make their own checks on the returned text.
    EXPECT_EQ(zproj::write(*again), first);
    return first;
}

// A small picture file's bytes.
juce::MemoryBlock pngBytes(int size = 4)
{
    // The size also tells pictures apart: tests use 2, 3, 4 and 5 to get different bytes, and rely
    // on equal sizes encoding to equal bytes.
    juce::Image image(juce::Image::RGB, size, size, true);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return out.getMemoryBlock();
}

juce::Array<int> sheetIDs(ZControlPanelContainer& page)
{
    ZPropertyDataList list;
    page.ZloadPropertyAttributes(list, true, true);
    juce::Array<int> ids;
    // Walks the IDs upwards, so the result is sorted and the expected lists must be written in
    // ascending order.
    for (int id = 0; id < Z_PROPERTY_COUNT; ++id)
        if (list.propertyData[id].present)
            ids.add(id);
    return ids;
}
} // namespace

TEST_F(PanelTest, EveryKindHasItsElementSizesTypeCodeAndPasteBit)
{
    struct Case
    {
        ZorvanObjectID id;
        const char* element;
        int typeCode;
        int width, height, sizes;
        unsigned int pasteBit; // 0: nothing pasted
        const char* className;
    };
    // Two IDs may share a class and an element (130008 and 210003, 130007 and 130019); such rows
    // check that both lead to the same kind.
    const Case cases[] = {
        {130023, "ZWALL_PANEL", 5, 800, 600, 3, 1u << 9, "ZWallPanelContainer"},
        {130030, "TOUCH_LED_PANEL", 0, 800, 600, 3, 0, "ZTouchLEDPanelContainer"},
        {130008, "MINI_PANEL", 4, 800, 600, 3, 1u << 5, "ZControlPanelMiniContainer"},
        {210003, "MINI_PANEL", 4, 800, 600, 3, 1u << 5, "ZControlPanelMiniContainer"},
        {130024, "CAN_PANEL", 4, 800, 600, 3, 1u << 5, "ZControlPanelCANContainer"},
        {130007, "PC_PANEL", 4, 800, 600, 3, 1u << 4, "ZControlPanelPCContainer"},
        {130019, "PC_PANEL", 4, 800, 600, 3, 1u << 4, "ZControlPanelPCContainer"},
        {130013, "TOUCH_PANEL", 4, 800, 430, 1, 1u << 3, "ZControlPanelTouchContainer"},
        {130015, "WEB_PANEL", 4, 800, 600, 3, 1u << 6, "ZControlPanelWebContainer"},
        {130027, "LUA_PANEL", 6, 656, 369, 10, 1u << 7, "ZControlPanelLuaContainer"},
        {130020, "TOLMAR_PANEL", 4, 699, 395, 12, 1u << 7, "ZTolmarControlPanelContainer"},
        {130021, "EXPANABLE_PANEL", 4, 800, 600, 3, 0, "ZExpandableControlPanelContainer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className);
        auto page = make(c.id);
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->ZgetKind().className, c.className);
        EXPECT_EQ(page->selectionTree, c.typeCode);
        // The qualified names pick the container's extent, apart from any other width or height
        // the page inherits.
        EXPECT_EQ(page->ZBaseContainer::width, c.width);
        EXPECT_EQ(page->ZBaseContainer::height, c.height);
        EXPECT_EQ(page->sizeOptionCount, c.sizes);
        EXPECT_TRUE(page->customSizeAllowed);
        EXPECT_EQ(page->ZfollowsCommonPageSize(), c.id != 130030);
        EXPECT_EQ(page->ZallowComponentPaste(0xFFFFFFFFu), c.pasteBit != 0);
        // All bits but the kind's own, for example 0xFFFFFDFF for 1u << 9, must be refused. With
        // pasteBit 0 the mask is all ones again, so both lines expect a refusal.
        EXPECT_FALSE(page->ZallowComponentPaste(~c.pasteBit));
        // The element: written under the kind's name with the creating ID, read back the same.
        page->ZsetName("Page");
        const juce::String text = roundTrip(*page);
        EXPECT_TRUE(text.startsWith("\n<" + juce::String(c.element) + " DEF_ID=\"" + juce::String(c.id) + "\""))
            << text;
        // A separate closing tag is written even for a page without children.
        EXPECT_TRUE(text.endsWith("\n</" + juce::String(c.element) + ">")) << text;
    }
    // The size lists name what they give.
    auto lua = make(130027);
    // Names, widths and heights are parallel lists under one index. Entry 3 is a portrait size, so
    // its height of 963 exceeds its width of 601.
    EXPECT_EQ(lua->sizeOptionNames[3], "ZTouch80 Portrait");
    EXPECT_EQ(lua->sizeOptionWidths[3], 601);
    EXPECT_EQ(lua->sizeOptionHeights[3], 963);
    auto tolmar = make(130020);
    EXPECT_EQ(tolmar->sizeOptionNames[5], "Chambro Z10 Portrait");
    EXPECT_EQ(tolmar->sizeOptionHeights[5], 1280);
    EXPECT_EQ(tolmar->sizeOptionNames[11], "1366 x 768");
}

TEST_F(PanelTest, PageAttributesReadAndWrittenByTheirRules)
{
    auto page = make(130007);
    ASSERT_NE(page, nullptr);
    // A new page writes only its colour and SYS of its own.
    const juce::String fresh = zproj::write(*page);
    EXPECT_TRUE(fresh.contains(" BG_COLOR=\"transparentBlack\"")) << fresh;
    EXPECT_TRUE(fresh.contains(" SYS=\"TRUE\""));
    // Settings still at their defaults are left out of the file; "TIMEOUT_" covers the timeout
    // attributes with one search.
    for (const char* absent : {"PASSWORD", "AUTO_LOGOUT", "TIMEOUT_", "BG_IMAGE"})
        EXPECT_FALSE(fresh.contains(absent)) << absent;

    struct Case
    {
        const char* what;
        const char* attributes;
        const char* written; // must be in the page written back
        const char* notWritten;
    };
    // The logout flags are dropped on saving when no password is set. A flag is on only for
    // upper-case TRUE, so "true" reads as off. "abc" reads as 0 and is written because it differs
    // from the default 120, while 120 itself is left out.
    const Case cases[] = {
        {"logout without password", "AUTO_LOGOUT=\"TRUE\" TIMEOUT_LOGOUT=\"TRUE\"", "BG_COLOR", "LOGOUT"},
        {"logout with password", "PASSWORD=\"a&amp;b\" AUTO_LOGOUT=\"TRUE\" TIMEOUT_LOGOUT=\"TRUE\"",
         "PASSWORD=\"a&amp;b\" AUTO_LOGOUT=\"TRUE\" TIMEOUT_LOGOUT=\"TRUE\"", "TIMEOUT_TIME"},
        {"lower-case flag", "PASSWORD=\"p\" AUTO_LOGOUT=\"true\"", "PASSWORD=\"p\"", "AUTO_LOGOUT"},
        {"letters for the timeout", "TIMEOUT_TIME=\"abc\"", "TIMEOUT_TIME=\"0\"", "PASSWORD"},
        {"default timeout", "TIMEOUT_TIME=\"120\" TIMEOUT_HOME=\"TRUE\"", "TIMEOUT_HOME=\"TRUE\"", "TIMEOUT_TIME"},
        {"no colour", "BG_COLOR=\"\" SYS=\"FALSE\"", "BG_COLOR=\"\"", "SYS"},
        {"data without count form", "BG_IMAGE=\"x.png\" BG_IMAGE_DATA=\"garbage\"", "BG_IMAGE=\"x.png\"",
         "BG_IMAGE_DATA"},
        {"refused count", "BG_IMAGE=\"x.png\" BG_IMAGE_DATA=\"99999999.AAAA\"", "BG_IMAGE=\"x.png\"", "BG_IMAGE_DATA"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto xml = parse("<PC_PANEL DEF_ID=\"130007\" NAME=\"P\" " + juce::String(c.attributes) + "/>");
        ASSERT_NE(xml, nullptr);
        auto loaded = make(130007);
        ASSERT_TRUE(loaded->ZloadXML(xml.get()));
        const juce::String text = roundTrip(*loaded);
        EXPECT_TRUE(text.contains(c.written)) << text;
        EXPECT_FALSE(text.contains(c.notWritten)) << text;
    }
    // Picture data that is refused does not fail the load: the name is kept, the bytes are dropped
    // and the log says so.
    EXPECT_TRUE(log.contains("background image data refused"));

    // A picture from a user file writes both name and bytes; a built-in picture only its name.
    page->imgName = "lobby.png";
    page->imgData = pngBytes();
    const juce::String user = roundTrip(*page);
    EXPECT_TRUE(user.contains(" BG_IMAGE=\"lobby.png\" BG_IMAGE_DATA=\"" + ZMemoryBlockText::Zencode(page->imgData) +
                              "\" SYS=\"TRUE\""))
        << user;
    // The bytes stay in memory, but the name now matches a built-in resource, which is enough to
    // leave them out of the file.
    page->imgName = "LogoWhiteOnBlack_png";
    const juce::String builtIn = zproj::write(*page);
    EXPECT_TRUE(builtIn.contains(" BG_IMAGE=\"LogoWhiteOnBlack_png\""));
    EXPECT_FALSE(builtIn.contains("BG_IMAGE_DATA"));
}

TEST_F(PanelTest, CloneTakesThePageSettingsButNotThePassword)
{
    auto page = make(130013);
    page->password = "secret";
    page->timeoutHome = true;
    page->timeoutTime = 30;
    page->bgColor = "Red";
    page->imgName = "a.png";
    page->imgData = pngBytes();
    page->imgDataStale = true;
    auto copy = make(130013);
    page->ZobjectClone(copy.get(), true);
    EXPECT_TRUE(copy->password.isEmpty());
    EXPECT_TRUE(copy->timeoutHome);
    EXPECT_EQ(copy->timeoutTime, 30);
    EXPECT_EQ(copy->bgColor, "Red");
    EXPECT_EQ(copy->imgName, "a.png");
    EXPECT_EQ(copy->imgData, page->imgData);
    // The stale mark has to travel with the name and the bytes; without it the copy would present
    // old bytes as the new picture.
    EXPECT_TRUE(copy->imgDataStale);
}

TEST_F(PanelTest, PropertySheetsOfTheKinds)
{
    struct Case
    {
        ZorvanObjectID id;
        juce::Array<int> withoutPassword, withPassword;
    };
    // Expected property IDs without and with a password. 152 and 153 join the sheet of the PC,
    // mini, CAN and Tolmar pages once a password is set; the sheets of the wall and Lua pages do
    // not change.
    const Case cases[] = {
        {130007, {2, 70, 201}, {2, 70, 152, 153, 201}},
        {130023, {2, 201}, {2, 201}},
        {130008, {2, 201}, {2, 152, 153, 201}},
        {130024, {2, 201}, {2, 152, 153, 201}},
        {130027, {2, 154, 155}, {2, 154, 155}},
        {130020, {2, 70, 154, 155, 201}, {2, 70, 152, 153, 154, 155, 201}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto page = make(c.id);
        EXPECT_EQ(sheetIDs(*page), c.withoutPassword);
        page->password = "p";
        EXPECT_EQ(sheetIDs(*page), c.withPassword);
    }

    auto page = make(130007);
    juce::var value(true);
    // Property 201 brings 209, the timeout, onto the sheet; with 201 still off, 209 is missing
    // from the PC page's list above.
    ASSERT_TRUE(page->ZsetProperty((ZorvanPropertyID) 201, value));
    EXPECT_TRUE(sheetIDs(*page).contains(209));
    // Zero and negative seconds are replaced by the default 120; 45 is stored as typed.
    for (const auto& [typed, stored] : {std::pair<int, int>{0, 120}, {-5, 120}, {45, 45}})
    {
        juce::var seconds(typed);
        ASSERT_TRUE(page->ZsetProperty((ZorvanPropertyID) 209, seconds));
        EXPECT_EQ(page->timeoutTime, stored);
    }
    juce::var text("pw");
    ASSERT_TRUE(page->ZsetProperty((ZorvanPropertyID) 70, text));
    juce::var on(true);
    ASSERT_TRUE(page->ZsetProperty((ZorvanPropertyID) 152, on));
    EXPECT_TRUE(page->autoLogout);
    juce::var none("");
    // An empty password switches auto logout off as well, in line with saving, where the flag is
    // left out without a password.
    ASSERT_TRUE(page->ZsetProperty((ZorvanPropertyID) 70, none));
    EXPECT_FALSE(page->autoLogout);
    juce::var colour("Blue");
    // Setting follows the same per-kind sheet as listing: 154 is not among the PC page's IDs
    // above, so the colour is refused.
    EXPECT_FALSE(page->ZsetProperty((ZorvanPropertyID) 154, colour)); // not on a PC page's sheet

    // The Lua page's background: "DEFAULT" is no colour; a new picture name waits for its bytes.
    struct Listener : ZContainerListener
    {
        void ZcontainerBackgroundChangedHandler(juce::String& c, juce::String& image) override
        {
            // The bar joins both arguments, so one string shows which of them was empty:
            // "|new.png" is no colour with a picture.
            told.add(c + "|" + image);
        }
        juce::StringArray told;
    } listener;
    auto lua = make(130027);
    lua->ZaddContainerListener(&listener);
    juce::var defaultColour("DEFAULT");
    ASSERT_TRUE(lua->ZsetProperty((ZorvanPropertyID) 154, defaultColour));
    EXPECT_TRUE(lua->bgColor.isEmpty());
    juce::var picture("new.png");
    ASSERT_TRUE(lua->ZsetProperty((ZorvanPropertyID) 155, picture));
    // Until the new picture is loaded, any bytes the page holds belong to the old name.
    EXPECT_TRUE(lua->imgDataStale);
    lua->imgData = pngBytes();
    juce::var noPicture("");
    // Clearing the name drops the bytes and the stale mark together, since nothing is left to
    // load.
    ASSERT_TRUE(lua->ZsetProperty((ZorvanPropertyID) 155, noPicture));
    EXPECT_EQ(lua->imgData.getSize(), 0u);
    EXPECT_FALSE(lua->imgDataStale);
    EXPECT_EQ(listener.told, juce::StringArray({"|", "|new.png", "|"}));
    // The page was given a plain pointer to this local object, so it is taken off before the
    // function ends.
    lua->ZremoveContainerListener(&listener);
}

TEST_F(PanelTest, BackgroundPicturesFromFileDataFolderAndResource)
{
    ztest::TempFolder folder;
    auto page = make(130020);
    juce::String message;

    // Exactly 2 MiB of picture loads; one byte more is refused with the size.
    juce::MemoryBlock bytes = pngBytes();
    // Growing the block pads a valid PNG with zeros. Decoding ends with the picture itself, so the
    // file still counts as a picture at exactly 2 * 1024 * 1024 = 2097152 bytes.
    bytes.setSize((size_t) ZControlPanelContainer::C_maxImageBytes, true);
    const juce::File limit = folder.file("limit.png");
    ASSERT_TRUE(limit.replaceWithData(bytes.getData(), bytes.getSize()));
    ASSERT_TRUE(page->ZloadBackgroundImageDataFromFile(limit.getFullPathName(), message)) << message;
    EXPECT_EQ(page->imgData.getSize(), bytes.getSize());
    bytes.setSize(bytes.getSize() + 1, true);
    const juce::File over = folder.file("over.png");
    ASSERT_TRUE(over.replaceWithData(bytes.getData(), bytes.getSize()));
    EXPECT_FALSE(page->ZloadBackgroundImageDataFromFile(over.getFullPathName(), message));
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(81) + "2097153");

    // Bytes that are no picture are never taken in; a folder is no file.
    const juce::File text = folder.file("notes.png");
    ASSERT_TRUE(text.replaceWithText("not a picture"));
    EXPECT_FALSE(page->ZloadBackgroundImageDataFromFile(text.getFullPathName(), message));
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(82) + text.getFullPathName());
    EXPECT_FALSE(page->ZloadBackgroundImageDataFromFile(folder.dir.getFullPathName(), message));
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(80) + folder.dir.getFullPathName());
    // After three refused files the page still holds the 2 MiB picture: a file must pass the
    // checks before it may replace the bytes.
    EXPECT_EQ(page->imgData.getSize(), (size_t) ZControlPanelContainer::C_maxImageBytes);

    // By name: none, a name in the data folder, a built-in picture, nothing anywhere.
    page->imgName.clear();
    EXPECT_FALSE(page->ZloadBackgroundImageDataFromImageName(message));
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(83));

    const juce::MemoryBlock small = pngBytes(2);
    ASSERT_TRUE(juce::File(ZSystemSetting::C_Singleton.dataFolder)
                    .getChildFile("lobby.png")
                    .replaceWithData(small.getData(), small.getSize()));
    page->imgName = "lobby.png";
    // Set by hand so that the check below can see the load clear it.
    page->imgDataStale = true;
    ASSERT_TRUE(page->ZloadBackgroundImageDataFromImageName(message));
    EXPECT_TRUE(message.isEmpty()) << "a success clears the earlier failure";
    EXPECT_EQ(page->imgData, small);
    EXPECT_FALSE(page->imgDataStale);

    // The lookup goes on from the data folder to the built-in resources, whose names have an
    // underscore in place of the dot.
    page->imgName = "LogoWhiteOnBlack.png"; // the built-in picture LogoWhiteOnBlack_png
    int size = 0;
    const char* resource = BinaryData::getNamedResource("LogoWhiteOnBlack_png", size);
    ASSERT_NE(resource, nullptr);
    ASSERT_TRUE(page->ZloadBackgroundImageDataFromImageName(message)) << message;
    EXPECT_EQ(page->imgData.getSize(), (size_t) size);

    page->imgName = "Settings.xml"; // a file of the data folder that is no picture
    ASSERT_TRUE(
        juce::File(ZSystemSetting::C_Singleton.dataFolder).getChildFile("Settings.xml").replaceWithText("<a/>"));
    // Found by name, a file that is no picture gives literal 80, where loading such a file by its
    // path gave literal 82. The bytes of the built-in picture stay in place.
    EXPECT_FALSE(page->ZloadBackgroundImageDataFromImageName(message));
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(80) + ZSystemSetting::C_Singleton.dataFolder + "/Settings.xml");
    EXPECT_EQ(page->imgData.getSize(), (size_t) size);
}

TEST_F(PanelTest, TemplatesLoadIntoTheirKinds)
{
    struct Case
    {
        ZorvanObjectID id;
        const char* resource;
        int children, width, height;
    };
    const Case cases[] = {
        {130023, "ZwallPanel_xml", 32, 210, 1780}, {130030, "ChambroLEDPanel_xml", 0, 400, 400},
        {210003, "MINI_S4K1_xml", 6, 400, 400},    {210004, "MINI_S8_xml", 9, 400, 400},
        {130024, "CAN_S4K1_xml", 6, 400, 400},     {130024, "CAN_K1_xml", 2, 400, 400},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.resource);
        auto page = make(c.id);
        ASSERT_TRUE(page->ZloadContainerXMLFromResource(c.resource));
        EXPECT_EQ(page->children.size(), c.children);
        EXPECT_EQ(page->ZBaseContainer::width, c.width);
        EXPECT_EQ(page->ZBaseContainer::height, c.height);
        // Filling a page from a template must leave nothing to undo; otherwise the first undo
        // could take the template's own content away.
        EXPECT_TRUE(page->undoGroups.empty() || !page->ZcanUndo());
        roundTrip(*page);
    }
    // The wall controller's positions, controller IDs 0 to 31.
    auto wall = make(130023);
    ASSERT_TRUE(wall->ZloadContainerXMLFromResource("ZwallPanel_xml"));
    // Controller IDs count from 0 and labels from 1: child 0 is "Item 1", child 31 is "Item 32".
    // The order of the children has to follow the IDs.
    for (int i = 0; i < 32; ++i)
    {
        auto* key = dynamic_cast<ZControlZWallControlComponent*>(wall->children[i]);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->controllerID, i);
        EXPECT_EQ(key->labelText, "Item " + juce::String(i + 1));
    }
    // The mini buttons and dial of a mini template.
    auto mini = make(210003);
    ASSERT_TRUE(mini->ZloadContainerXMLFromResource("MINI_S4K1_xml"));
    int buttons = 0, dials = 0;
    for (auto* child : mini->children)
    {
        // The comparison adds 0 or 1. Four buttons and one dial make five of the template's six
        // children; the sixth is of neither class.
        buttons += dynamic_cast<ZControlMiniButtonComponent*>(child) != nullptr;
        dials += dynamic_cast<ZControlMiniDialComponent*>(child) != nullptr;
    }
    EXPECT_EQ(buttons, 4);
    EXPECT_EQ(dials, 1);

    // Another kind's template, a template that is no XML, a kind without templates.
    auto other = make(130008);
    // This template parses but holds no element of the mini kind, so the log says "Node NOT found"
    // and not the parse failure that the next call gives.
    EXPECT_FALSE(other->ZloadContainerXMLFromResource("CAN_S4_xml"));
    EXPECT_TRUE(log.contains("ZControlPanelMiniContainer->ZloadContainerXMLFromResource: Node NOT found:"));
    EXPECT_FALSE(other->ZloadContainerXMLFromResource("no_such_resource"));
    EXPECT_TRUE(log.contains(
        "ZControlPanelMiniContainer->ZloadContainerXMLFromResource: Cannot Parse XML from resource:no_such_resource"));
    auto pc = make(130007);
    EXPECT_FALSE(pc->ZloadContainerXMLFromResource("MINI_S4_xml"));
    EXPECT_TRUE(
        log.contains("ZBaseContainer->ZloadContainerXMLFromResource: Not implemented for resource:MINI_S4_xml"));
    // A template element in lower case is found like any other element of the kind.
    auto lower = make(130008);
    auto xml = parse("<mini_panel DEF_ID=\"130008\" NAME=\"m\" CONTAINER_WIDTH=\"400\"/>");
    ASSERT_TRUE(lower->ZloadXML(xml.get()));
    // A new page of this kind is 800 wide, so 400 proves that the element's attributes were read.
    EXPECT_EQ(lower->ZBaseContainer::width, 400);
}

TEST_F(PanelTest, TemplateElementsKeepAndWriteBackTheirAttributes)
{
    const char* const elements[] = {
        "<COMPONENT DEF_ID=\"113000\" COMP_ID=\"2\" NAME=\"B\" CONTROLLER_ID=\"3\" MINI_LABEL=\"Up &amp; down\" "
        "REVERSE=\"1\" AS_ACTION=\"TRUE\"/>",
        "<COMPONENT DEF_ID=\"113001\" COMP_ID=\"3\" NAME=\"D\" CONTROLLER_ID=\"4\" MINI_LABEL=\"Dial\"/>",
        "<COMPONENT DEF_ID=\"113004\" COMP_ID=\"4\" NAME=\"C\" CONTROL_ID=\"7\"/>",
        "<COMPONENT DEF_ID=\"113003\" COMP_ID=\"5\" NAME=\"W\" CONTROLLER_ID=\"9\" ZWALL_LABEL=\"Item\" "
        "ACTION_TYPE=\"2\" TOGGLE_ON_TEXT=\"On\" OPT_STR=\"'a','b'\" ADVANCE=\"TRUE\" SLIDER_TIMEOUT=\"-1\"/>",
        "<COMPONENT DEF_ID=\"112016\" COMP_ID=\"6\" BUTTON_TYPE=\"2\" PAGE_NAME=\"Home\" NAME=\"Go\" IMAGE=\"p.png\"/>",
        "<COMPONENT DEF_ID=\"112005\" COMP_ID=\"7\" BUTTON_TYPE=\"8\" BUTTON_TEXT=\"Off\" BUTTON_ON_TEXT=\"On\" "
        "BUTTON_IMG_NAME=\"a.png\" BUTTON_ON_IMG_NAME=\"b.png\" IMG_SYS=\"TRUE\" REVERSE=\"TRUE\" "
        "BUTTON_MIN_HOLD_TIME=\"80\"/>",
    };
    auto page = make(130013);
    juce::String text = "<TOUCH_PANEL DEF_ID=\"130013\" NAME=\"T\">";
    for (const char* element : elements)
        text << element;
    text << "</TOUCH_PANEL>";
    auto xml = parse(text);
    ASSERT_TRUE(page->ZloadXML(xml.get()));
    ASSERT_EQ(page->children.size(), 6);
    const juce::String written = roundTrip(*page);
    // The apostrophes in OPT_STR go in raw and come back as entities, so the saved text is
    // searched in its escaped form. REVERSE="1" is the mini button's spelling; the element with
    // DEF_ID 112005 was given TRUE.
    for (const char* kept :
         {"CONTROLLER_ID=\"3\"", "MINI_LABEL=\"Up &amp; down\"", "REVERSE=\"1\"", "AS_ACTION=\"TRUE\"",
          "CONTROL_ID=\"7\"", "ZWALL_LABEL=\"Item\"", "ACTION_TYPE=\"2\"", "OPT_STR=\"&apos;a&apos;,&apos;b&apos;\"",
          "SLIDER_TIMEOUT=\"-1\"", "PAGE_NAME=\"Home\"", "BUTTON_ON_IMG_NAME=\"b.png\"", "BUTTON_MIN_HOLD_TIME=\"80\""})
        EXPECT_TRUE(written.contains(kept)) << kept << "\n" << written;
    auto* wall = dynamic_cast<ZControlZWallControlComponent*>(page->children[3]);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->actionType, 2);
    EXPECT_TRUE(wall->ZisForcingValueUpdate()); // an action key sends every press
}

namespace
{
// A mini control bound to the gain parameters given, on the page.
ZControlMiniControlComponent* addMini(ZControlPanelContainer& page, ZorvanObjectID id, juce::uint8 controllerID,
                                      std::initializer_list<int> channels, bool toAll = false)
{
    auto* control = dynamic_cast<ZControlMiniControlComponent*>(ZBaseObject::ZcreateObject(id, &page, nullptr));
    if (control == nullptr)
        return nullptr;
    control->controllerID = controllerID;
    control->toAllDevices = toAll;
    for (int channel : channels)
        control->ZaddDSPParameter(zcontrol::gainParameter(channel, 1, 0x1122334455667788ull));
    // The page takes ownership here; the pointer returned is a view that stays valid as long as
    // the page keeps the child.
    page.ZaddChild(std::unique_ptr<ZBaseObject>(control));
    return control;
}

juce::uint64 bigAt(const unsigned char* at, int bytes)
{
    juce::uint64 value = 0;
    // The first byte is the most significant: 11 22 gives 0x1122. At most 8 bytes fit the result.
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

// Table bytes that no value was written to are expected as 0xFF, so this recognises empty records
// and the unused tail of a filled one.
bool allFF(const unsigned char* at, int bytes)
{
    return std::all_of(at, at + bytes, [](unsigned char b) { return b == 0xFF; });
}
} // namespace

// Controls get records of 64 bytes in child order. Offsets checked within a record: 0 physical
// device ID, 11 the text "GAIN___0", 19 channel, 22 maximum, 26 minimum, 30 step, 34 target value,
// 38 controller ID, 40 to 63 filler. Numbers of several bytes are stored high byte first.
TEST_F(PanelTest, MiniPanelTableRecords)
{
    auto page = make<ZControlPanelMiniContainer>(130008);
    ASSERT_NE(page, nullptr);
    auto* first = addMini(*page, 113000, 0, {2});
    ASSERT_NE(first, nullptr);
    first->invert = 1;
    first->maxValue = 5;
    first->targetValue = 3;
    ASSERT_NE(addMini(*page, 113001, 1, {}), nullptr);
    ASSERT_NE(addMini(*page, 113001, 2, {4}), nullptr);

    ZPanelDeviceIDMap devices{{1, 0x1122334455667788}}, dsp = devices;
    ZPanelGenericParameterMap generic;
    ZPanelDSPTypeMap types;
    int status = 0;
    juce::String message;
    ZVarnelloMiniPanelConfig config;
    ASSERT_TRUE(page->ZcompileMiniPanel(devices, dsp, generic, types, &config, status, message));
    // Three controls give 3 * 64 = 192 bytes; the one without a target takes its place too.
    EXPECT_EQ(config.ZgetWritePosition(), 192);
    EXPECT_EQ(config.ZgetDataLength(), 192u);
    const unsigned char* data = config.ZgetData();
    EXPECT_EQ(bigAt(data, 8), 0x1122334455667788ull);
    EXPECT_EQ(bigAt(data + 8, 2), 1u);
    EXPECT_EQ(juce::String::fromUTF8((const char*) data + 11, 8), "GAIN___0");
    EXPECT_EQ(data[19], 2);
    EXPECT_EQ(data[21], 1);
    // The tighter limit of control and parameter goes into the record: 5 here, since the control's
    // maximum lies under the parameter's.
    EXPECT_EQ((juce::int32) bigAt(data + 22, 4), 5); // the control's maximum under the parameter's
    const ZParameterDefinition* gain = zcontrol::gainDefinition(1);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ((juce::int32) bigAt(data + 26, 4), gain->minValue); // the larger minimum
    EXPECT_EQ((juce::int32) bigAt(data + 30, 4), gain->stepValue) << "an unset step takes the parameter's";
    EXPECT_EQ((juce::int32) bigAt(data + 34, 4), 3);
    EXPECT_EQ(data[38], 0);
    EXPECT_EQ(data[39], 1);
    EXPECT_TRUE(allFF(data + 40, 24));
    EXPECT_TRUE(allFF(data + 64, 64)) << "a control without target is an empty record";
    // The third control starts at 2 * 64 = 128; the empty record before it keeps the positions in
    // step with the child order.
    EXPECT_EQ(data[128 + 19], 4);
    EXPECT_EQ(data[128 + 38], 2);
    EXPECT_EQ(status, 0);

    // A second page of the same device appends to the same table.
    auto second = make<ZControlPanelMiniContainer>(130008);
    ASSERT_NE(addMini(*second, 113001, 5, {6}), nullptr);
    // Compiling into the same configuration continues at write position 192 and adds 64, so the
    // pages of a device can be compiled one after another. A caller that wants a separate table
    // needs a new configuration object.
    ASSERT_TRUE(second->ZcompileMiniPanel(devices, dsp, generic, types, &config, status, message));
    EXPECT_EQ(config.ZgetWritePosition(), 256);
    EXPECT_EQ(config.ZgetData()[192 + 38], 5);

    // To all devices: one record per DSP device, in the map's order; none without DSP devices.
    auto all = make<ZControlPanelMiniContainer>(130008);
    ASSERT_NE(addMini(*all, 113000, 0, {1}, true), nullptr);
    ZPanelDeviceIDMap three{{1, 101}, {2, 102}, {3, 103}};
    ZVarnelloMiniPanelConfig rounds;
    // The parameter names device 0x1122334455667788, which is not in this map. For a control sent
    // to all devices the map's IDs 101, 102 and 103 take its place, one per record, while the
    // channel stays 1.
    ASSERT_TRUE(all->ZcompileMiniPanel(three, three, generic, types, &rounds, status, message));
    ASSERT_EQ(rounds.ZgetDataLength(), 3u * 64u);
    for (int r = 0; r < 3; ++r)
    {
        EXPECT_EQ(bigAt(rounds.ZgetData() + 64 * r, 8), (juce::uint64)(101 + r)) << r;
        EXPECT_EQ(rounds.ZgetData()[64 * r + 19], 1) << r;
    }
    auto lonely = make<ZControlPanelMiniContainer>(130008);
    ASSERT_NE(addMini(*lonely, 113000, 0, {1}, true), nullptr);
    ZVarnelloMiniPanelConfig nothing;
    ZPanelDeviceIDMap noDevices;
    ASSERT_TRUE(lonely->ZcompileMiniPanel(noDevices, noDevices, generic, types, &nothing, status, message));
    // No device means no record at all, not an empty one, and the compile still counts as a
    // success.
    EXPECT_EQ(nothing.ZgetDataLength(), 0u);

    // No configuration; more records than the table holds.
    EXPECT_FALSE(page->ZcompileMiniPanel(devices, dsp, generic, types, nullptr, status, message));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(71) + "MINI0001\n");
    auto full = make<ZControlPanelMiniContainer>(130008);
    // Controls without a target still use up a record each, so 241 of them overrun the table. The
    // index reaches 240 and fits the 8-bit controller ID.
    for (int i = 0; i < 241; ++i)
        ASSERT_NE(addMini(*full, 113001, (juce::uint8) i, {}), nullptr);
    ZVarnelloMiniPanelConfig table;
    // Reset because the failed call above left status 2 and a message behind, and the checks below
    // compare both exactly.
    status = 0;
    message.clear();
    EXPECT_FALSE(full->ZcompileMiniPanel(devices, dsp, generic, types, &table, status, message));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(76) + "\n");
    // The records before the overrun stay in the table, which is filled to its last byte.
    EXPECT_EQ(table.ZgetDataLength(), ZVarnelloMiniPanelConfig::C_dataSize);
}

TEST_F(PanelTest, ImageListNamesThePicturesInOrder)
{
    auto page = make(130013);
    page->imgName = "back.png";
    page->imgData = pngBytes();
    auto addImage = [&](const juce::String& name, bool withBytes)
    {
        auto* image = dynamic_cast<ZDrawingImageComponent*>(ZBaseObject::ZcreateObject(112101, page.get(), nullptr));
        image->imageName = name;
        if (withBytes)
            image->imageData = pngBytes(3);
        // Cleared so that the true seen later must come from the image list step.
        image->systemImage = false;
        page->ZaddChild(std::unique_ptr<ZBaseObject>(image));
        return image;
    };
    auto* first = addImage("one.png", true);
    auto* unnamed = addImage("", false);
    auto* missing = addImage("gone.png", false);
    auto* button = dynamic_cast<ZControlButtonComponent*>(ZBaseObject::ZcreateObject(112005, page.get(), nullptr));
    ASSERT_NE(button, nullptr);
    button->buttonType = 8;
    button->buttonImageName = "off.png";
    button->buttonImageData = pngBytes(5);
    button->buttonOnImageName = "on.png";
    page->ZaddChild(std::unique_ptr<ZBaseObject>(button));

    // The list is reference counted: the Ptr owns it, and the page gets a plain pointer for the
    // call.
    ZPanelImageConfig::Ptr images = new ZPanelImageConfig();
    int status = 0;
    juce::String message;
    page->ZgenerateImageList(images.get(), status, message);
    // Numbering runs over the background first and then the children: back.png is 1, one.png 2,
    // the unnamed image 3, off.png 4. gone.png has a name but no bytes, so it keeps its name, uses
    // no number and adds a message line.
    EXPECT_EQ(page->imgName, "PanelImage_1.img");
    EXPECT_EQ(first->imageName, "PanelImage_2.img");
    EXPECT_TRUE(first->systemImage);
    EXPECT_EQ(unnamed->imageName, "PanelImage_3.img");
    EXPECT_EQ(missing->imageName, "gone.png");
    EXPECT_EQ(button->buttonImageName, "PanelImage_4.img");
    EXPECT_EQ(images->ZgetNumOfImages(), 4);
    // Status 1 goes with missing pictures: unlike the failures with status 2, the rest of the list
    // is still made.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(message, ZLiteral::ZgetLiteral(84) + "gone.png\n" + ZLiteral::ZgetLiteral(84) + "on.png\n");
    // The list keeps its own copy of each picture.
    page->imgData.setSize(1);
    EXPECT_EQ(*images->ZgetImage(0), pngBytes());

    // A stale background is left out; a failed status stays failed.
    auto stale = make(130013);
    stale->imgName = "changed.png";
    stale->imgData = pngBytes();
    stale->imgDataStale = true;
    ZPanelImageConfig::Ptr none = new ZPanelImageConfig();
    // Goes in as already failed: the step must not lower 2 to something milder.
    status = 2;
    stale->ZgenerateImageList(none.get(), status, message);
    EXPECT_EQ(none->ZgetNumOfImages(), 0);
    EXPECT_EQ(stale->imgName, "changed.png");
    EXPECT_EQ(status, 2);
}

TEST_F(PanelTest, RetargetingTouchesOnlyTolmarAndRaruzoviruTargets)
{
    auto page = make(130020);
    auto dial = zcontrol::makeDial(page.get());
    ASSERT_NE(dial, nullptr);
    dial->ZaddDSPParameter(zcontrol::gainParameter(1, 1, 5, ZORVAN_DSP_TYPE_TOLMAR));
    dial->ZaddDSPParameter(zcontrol::gainParameter(2, 1, 5, ZORVAN_DSP_TYPE_VARNELLO));
    dial->ZaddDSPParameter(zcontrol::gainParameter(3, 1, 5, ZORVAN_DSP_TYPE_RARUZOVIRU));
    // The page takes over the dial, while this pointer is kept to read its parameters afterwards.
    auto* control = dial.release();
    ASSERT_TRUE(page->ZaddChild(std::unique_ptr<ZBaseObject>(control)));
    page->ZupdateTolmarControlObjectTargetDeviceID(42, 0x77);
    // Entries 0 and 2 take project ID 42 and physical ID 0x77; the Varnello target between them
    // keeps 1 and 5.
    const juce::uint16 projectIDs[] = {42, 1, 42};
    const juce::uint64 physicalIDs[] = {0x77, 5, 0x77};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(control->parameterList[i]->ZgetDeviceProjectPermID(), projectIDs[i]) << i;
        EXPECT_EQ(control->parameterList[i]->ZgetDevicePhysicalID(), physicalIDs[i]) << i;
    }
}

TEST_F(PanelTest, CANPanelsAndTheirController)
{
    auto panel = make<ZControlPanelCANContainer>(130024);
    ASSERT_NE(panel, nullptr);
    panel->ZsetName("Lobby");
    panel->ZsetCANBusID(3);
    EXPECT_EQ(panel->name, "Lobby (ID:3)");
    // The name already ends with this suffix, so setting the same ID again adds none.
    panel->ZsetCANBusID(3);
    EXPECT_EQ(panel->name, "Lobby (ID:3)");
    panel->ZsetCANBusID(5);
    EXPECT_EQ(panel->name, "Lobby (ID:3) (ID:5)");

    // BUS_ID and RESOURCE are always written; the bus ID keeps its low 8 bits.
    auto empty = make<ZControlPanelCANContainer>(130024);
    const juce::String text = roundTrip(*empty);
    EXPECT_TRUE(text.contains(" BUS_ID=\"0\" RESOURCE=\"\"")) << text;
    // 260 is 0x104, and its low 8 bits are 0x04.
    auto xml = parse(text.replace("BUS_ID=\"0\"", "BUS_ID=\"260\""));
    ASSERT_TRUE(empty->ZloadXML(xml.get()));
    EXPECT_EQ(empty->canBusID, 4);
    EXPECT_TRUE(empty->ZgetBusIDSuffix().isEmpty());

    auto controller = make<ZCANControllerContainer>(130025);
    ASSERT_NE(controller, nullptr);
    // The resource chooses the panel's template, and the number is the bus ID that becomes the
    // suffix of the name. Bus ID 15 is accepted here, while 16 is refused below.
    auto* made = controller->ZcreateSpecificChild("CAN_S4K1_xml", "Hall", 15);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Hall (ID:15)");
    EXPECT_EQ(made->panelResource, "CAN_S4K1_xml");
    EXPECT_EQ(made->children.size(), 6);
    EXPECT_EQ(controller->ZcreateSpecificChild("CAN_K1_xml", "Far", 16), nullptr);
    EXPECT_TRUE(log.contains(
        "ZCANControllerContainer::ZcreateSpecificChild: Error creating child web panel :CAN_K1_xml ID :16"));
    EXPECT_EQ(controller->ZcreateSpecificChild("MINI_K1_xml", "Wrong", 2), nullptr);
    // The two refused calls left no half-made panel behind.
    EXPECT_EQ(controller->children.size(), 1);
    EXPECT_FALSE(controller->ZcreateDefaultChild());
    EXPECT_TRUE(log.contains("CAN Controller does not support create default child"));
    // An object that was never added: the editor request must look for the child among the
    // controller's own and refuse this one.
    ZBaseObject stranger;
    EXPECT_EQ(controller->ZcreateObjectEditorForChild(nullptr, &stranger), nullptr);
    EXPECT_TRUE(log.contains("ZCANControllerContainer->ZcreateObjectEditorForChild: Child not found!"));

    // The controller's element holds its panels and reads back the same.
    const juce::String element = zproj::write(*controller);
    EXPECT_TRUE(element.startsWith("\n<CAN_CONTROLLER DEF_ID=\"130025\"")) << element;
    EXPECT_TRUE(element.contains("\n<CAN_PANEL DEF_ID=\"130024\""));
    EXPECT_TRUE(element.contains(" BUS_ID=\"15\" RESOURCE=\"CAN_S4K1_xml\""));
    auto again = make<ZCANControllerContainer>(130025);
    ASSERT_TRUE(again->ZloadXML(parse(element).get()));
    EXPECT_EQ(zproj::write(*again), element);

    // A CAN_PANEL element naming another page kind is left out: it would be written under its
    // own element name and lost on the next read.
    auto mixed = make<ZCANControllerContainer>(130025);
    ASSERT_TRUE(mixed->ZloadXML(parse("<CAN_CONTROLLER DEF_ID=\"130025\"><CAN_PANEL DEF_ID=\"130004\"/>"
                                      "<CAN_PANEL DEF_ID=\"130024\" BUS_ID=\"2\"/></CAN_CONTROLLER>")
                                    .get()));
    // Leaving a child out is no load error: the call returned true and the panel after it was
    // still read.
    ASSERT_EQ(mixed->children.size(), 1);
    EXPECT_NE(dynamic_cast<ZControlPanelCANContainer*>(mixed->children[0]), nullptr);
    EXPECT_TRUE(log.contains("ZBaseContainer->ZloadContainerXML: class not kept in this container, left out: DEF_ID "
                             "130004"));

    // A page leaves out the project's own list entries (third-party control, schedule, preset) for
    // the same reason: they are written under their lists' elements.
    for (const char* id : {"114000", "114001", "78101"})
    {
        auto page = make(130007);
        // The element is named CONTROL_PANEL although a page with this ID writes PC_PANEL; the
        // page is made beforehand and loads from the element it is handed.
        ASSERT_TRUE(page->ZloadXML(parse(juce::String("<CONTROL_PANEL DEF_ID=\"130007\"><COMPONENT DEF_ID=\"") + id +
                                         "\" COMP_ID=\"4\"/></CONTROL_PANEL>")
                                       .get()))
            << id;
        EXPECT_TRUE(page->children.isEmpty()) << id;
        EXPECT_TRUE(log.contains(juce::String("class not kept in this container, left out: DEF_ID ") + id)) << id;
    }
}

TEST_F(PanelTest, EditorRequestsAndTolmarElementsOfThePage)
{
    auto page = make(130007);
    ZBaseObject stranger;
    EXPECT_EQ(page->ZcreateObjectEditorForChild(nullptr, &stranger), nullptr);
    EXPECT_TRUE(log.contains("ZControlPanelContainer->ZcreateObjectEditorForChild: Child not found!"));

    // Tolmar control elements: not on a page without owner; on a page of the site's web server.
    EXPECT_FALSE(page->ZisSupportTolmarControlElement());
    auto project = zproj::newProject();
    ASSERT_NE(project, nullptr);
    std::unique_ptr<ZBaseObject> server(ZBaseObject::ZcreateObject(130014, project.get(), nullptr));
    ASSERT_NE(server, nullptr);
    auto web = make(130015);
    // The parent is set by hand and the page stays in its own unique_ptr, so the link is undone
    // below while both objects still exist.
    web->ZupdateParentContainer(dynamic_cast<ZComponent*>(server.get()));
    EXPECT_TRUE(web->ZisSupportTolmarControlElement());
    web->ZupdateParentContainer(nullptr);
}

// The committed inputs of the fuzzers that read pages and their elements read, save, read again
// and save the same, as the fuzzers demand of every input (with their writer flags).
TEST_F(PanelTest, FuzzSeedsSaveAsTheyRead)
{
    struct Corpus
    {
        const char* folder;
        ZorvanObjectKind kind;
        bool flags;
    };
    // The last column is passed to both trailing writer flags of ZupdateXML, so a corpus is saved
    // either with both or with neither.
    const Corpus corpora[] = {{"panel_elements_fuzzer", Z_OBJECT_KIND_CONTAINER, false},
                              {"control_element_fuzzer", Z_OBJECT_KIND_COMPONENT, true},
                              {"drawing_items_fuzzer", Z_OBJECT_KIND_COMPONENT, false}};
    for (const auto& corpus : corpora)
    {
        auto load = [&](const juce::String& text)
        {
            std::unique_ptr<ZBaseObject> object;
            auto element = ZInputText::ZparseXMLText(text);
            // Returns the still empty object and not nullptr, because the returns of a lambda must
            // all deduce the same type.
            if (element == nullptr)
                return object;
            // DEF_ID is looked up within the corpus's own object kind; an element without the
            // attribute reads as 0.
            object.reset(ZBaseObject::ZcreateObject(element->getIntAttribute("DEF_ID"), nullptr, nullptr, corpus.kind));
            if (object == nullptr || !object->ZloadXML(element.get()))
                object.reset();
            return object;
        };
        auto save = [&](ZBaseObject& object)
        {
            juce::MemoryOutputStream out;
            EXPECT_TRUE(object.ZupdateXML(&out, true, corpus.flags, corpus.flags));
            return out.toUTF8();
        };
        const juce::File seeds = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus").getChildFile(corpus.folder);
        for (const auto& file : seeds.findChildFiles(juce::File::findFiles, false, "*.xml"))
        {
            const juce::String text = file.loadFileAsString();
            // Only the pages, page buttons and panel elements are this test's.
            if (!text.contains("_PANEL") && !text.contains("CAN_CONTROLLER") && !text.contains("\"1130") &&
                !text.contains("\"112005\"") && !text.contains("\"112016\""))
                continue;
            SCOPED_TRACE(file.getFullPathName().toStdString());
            auto first = load(text);
            ASSERT_NE(first, nullptr);
            // The first save is the yardstick, not the seed: a seed may hold values that loading
            // normalises, but from then on the text must not change.
            const juce::String saved = save(*first);
            auto second = load(saved);
            ASSERT_NE(second, nullptr) << saved;
            EXPECT_EQ(save(*second), saved);
        }
    }
}
