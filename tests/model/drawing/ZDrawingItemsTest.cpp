// Drawing items: their project-file elements, reading back (legacy forms too), clone, property
// sheets, paste masks, DXF entities and the image file loader.
#include "../ZProjectTestSupport.h"

#include "BinaryData.h"
#include "core/ZInputText.h"
#include "core/ZMemoryBlockText.h"
#include "objects/ZDxfDocWriter.h"
#include "objects/ZGeometryBound.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingShapes.h"

namespace
{
using zproj::LogCapture;

// The factory hands back a raw ZBaseObject, or null for an ID it cannot create. The caller gets an
// owner of the concrete type, or null when the ID is unknown or its class is not a T, so tests
// check the result with ASSERT_NE before using it.
template <class T>
std::unique_ptr<T> make(ZorvanObjectID id)
{
    zproj::registerClasses();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* item = dynamic_cast<T*>(object.get());
    // Ownership moves to the returned pointer when the cast succeeds; without the release both
    // unique_ptrs would delete the same object. After a failed cast the object stays here and is
    // destroyed on return.
    if (item != nullptr)
        object.release();
    return std::unique_ptr<T>(item);
}

// An item of the element's DEF_ID read from the element text.
std::unique_ptr<ZBaseObject> read(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    // getIntAttribute gives 0 when DEF_ID is missing, so such an element is looked up under ID 0.
    std::unique_ptr<ZBaseObject> object(
        ZBaseObject::ZcreateObject(element->getIntAttribute("DEF_ID"), nullptr, nullptr));
    // Unparsable text, an ID without a class and a refused load all end as null, so callers see
    // one kind of failure.
    if (object == nullptr || !object->ZloadXML(element.get()))
        return nullptr;
    return object;
}

const juce::String c_common = " X=\"0\" Y=\"0\" WIDTH=\"60\" HEIGHT=\"40\"";

// LogCapture supplies the contains() that several tests call to look for a logged message.
struct ZDrawingItemsTest : LogCapture, ::testing::Test
{
};

// Every class is listed under two IDs, one of the 70000 range and one of the 112000 range. Both
// must give the same class, size, mask and GUI object, so a change to one registration without the
// other fails here.
TEST_F(ZDrawingItemsTest, NewItemsHaveTheirSizeMaskAndClass)
{
    struct Case
    {
        ZorvanObjectID id;
        const char* className;
        int width, height;
        unsigned int mask;
        ZorvanObjectID gui;
    };
    const Case cases[] = {
        {70010, "ZDrawingLabelComponent", 60, 20, 0x1DB, 501304},
        {112100, "ZDrawingLabelComponent", 60, 20, 0x1DB, 501304},
        {70011, "ZDrawingRectangleComponent", 60, 60, 0x1DB, 501311},
        {112102, "ZDrawingRectangleComponent", 60, 60, 0x1DB, 501311},
        {70015, "ZDrawingImageComponent", 60, 60, 0xD9, 501305},
        {112101, "ZDrawingImageComponent", 60, 60, 0xD9, 501305},
        {70016, "ZDrawingLineComponent", 60, 20, 0x1DB, 501314},
        {112103, "ZDrawingLineComponent", 60, 20, 0x1DB, 501314},
        {70017, "ZDrawingEllipseComponent", 60, 40, 0x1DB, 501315},
        {112104, "ZDrawingEllipseComponent", 60, 40, 0x1DB, 501315},
    };
    for (const auto& c : cases)
    {
        // Asking for the common base lets one loop serve all five classes. The concrete class is
        // then checked by the factory's class name rather than by the cast.
        auto item = make<ZDrawingComponent>(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        // The table holds a plain char pointer, so both sides are wrapped in juce::String to
        // compare the text and not an address.
        EXPECT_EQ(juce::String(ZObjectFactory::ZfindClass(c.id)->className), juce::String(c.className));
        EXPECT_EQ((int) item->width, c.width) << c.id;
        EXPECT_EQ((int) item->height, c.height) << c.id;
        EXPECT_EQ(item->pasteMask, c.mask) << c.id;
        EXPECT_EQ(item->guiObjectID, c.gui) << c.id;
    }
    // A rectangle may go into a DSP schematic (bit 1), an image may not; neither into a preset
    // list (2), a mini panel (5) or a wall panel (9).
    EXPECT_TRUE((0x1DBu & 0x002u) != 0 && (0xD9u & 0x002u) == 0);
    // 0x1DB has bits 0, 1, 3, 4, 6, 7 and 8 set, and 0xD9 has bits 0, 3, 4, 6 and 7. Neither
    // includes 0x004, 0x020 or 0x200. These lines work on the constants alone; the table above
    // ties them to the real items.
    for (unsigned int bit : {0x004u, 0x020u, 0x200u})
        EXPECT_TRUE((0x1DBu & bit) == 0 && (0xD9u & bit) == 0);
}

// Colours are written even at their defaults, unlike X and Y, which a new item at 0, 0 leaves out.
const juce::String c_colours = " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"";

// Builds the exact text expected from the writer: position and size first, then colours, then the
// attributes of the class itself. The whole string is compared, so the order of attributes, the
// leading line break and the separate closing tag all count.
juce::String element(ZorvanObjectID id, const juce::String& size, const juce::String& own)
{
    return "\n<COMPONENT DEF_ID=\"" + juce::String(id) + "\"" + size + c_colours + own + ">\n</COMPONENT>";
}

TEST_F(ZDrawingItemsTest, ItemsWriteTheirElements)
{
    // An unfilled shape has no FILL_AREA, while LINE_THICKNESS appears even at its default of 1.
    auto ellipse = make<ZDrawingEllipseComponent>(70017);
    EXPECT_EQ(zproj::write(*ellipse), element(70017, " WIDTH=\"60\" HEIGHT=\"40\"", " LINE_THICKNESS=\"1\""));
    auto rectangle = make<ZDrawingRectangleComponent>(112102);
    rectangle->fillArea = true;
    // A negative thickness is neither clamped nor dropped on saving.
    rectangle->lineThickness = -3;
    rectangle->x = 5;
    rectangle->y = -7;
    EXPECT_EQ(zproj::write(*rectangle), element(112102, " X=\"5\" Y=\"-7\" WIDTH=\"60\" HEIGHT=\"60\"",
                                                " LINE_THICKNESS=\"-3\" FILL_AREA=\"TRUE\""));
    auto line = make<ZDrawingLineComponent>(70016);
    line->lineType = 6;
    EXPECT_EQ(zproj::write(*line),
              element(70016, " WIDTH=\"60\" HEIGHT=\"20\"", " LINE_THICKNESS=\"1\" LINE_TYPE=\"6\""));

    // Empty label texts leave their attributes out altogether; once set, the characters with a
    // meaning in XML are written as entities.
    auto label = make<ZDrawingLabelComponent>(112100);
    EXPECT_EQ(zproj::write(*label), element(112100, " WIDTH=\"60\" HEIGHT=\"20\"", ""));
    label->labelText = "Gain <dB> & \"more\"";
    label->dynamicLabelText = "In #i";
    EXPECT_EQ(zproj::write(*label),
              element(112100, " WIDTH=\"60\" HEIGHT=\"20\"",
                      " LABEL_TEXT=\"Gain &lt;dB&gt; &amp; &quot;more&quot;\" DYNAMIC_LABEL_TEXT=\"In #i\""));

    // A new image has systemImage on, so SYS appears although there is neither a name nor data to
    // save.
    auto image = make<ZDrawingImageComponent>(70015);
    EXPECT_EQ(zproj::write(*image), element(70015, " WIDTH=\"60\" HEIGHT=\"60\"", " SYS=\"TRUE\""));
    image->imageName = "logo's.png";
    // The length is passed because the bytes are not a C string. toBase64Encoding is JUCE's own
    // form: the byte count, a dot, then the characters, so these three bytes give a text starting
    // with "3.".
    image->imageData = juce::MemoryBlock("\x01\x02\xff", 3);
    image->systemImage = false;
    EXPECT_EQ(zproj::write(*image),
              element(70015, " WIDTH=\"60\" HEIGHT=\"60\"",
                      " IMAGE=\"logo&apos;s.png\" IMAGE_DATA=\"" + image->imageData.toBase64Encoding() + "\""));
    // A built-in image is saved by its name alone, whatever the data holds.
    image->imageName = "LogoWhiteOnBlack_png";
    // The three bytes set above are still in imageData, so the missing attribute is due to the
    // name and not to an empty block.
    EXPECT_FALSE(zproj::write(*image).contains("IMAGE_DATA"));
    // Other resources are no images: the data stays.
    image->imageName = "ZorvanSystemComponentConf_xml";
    EXPECT_TRUE(zproj::write(*image).contains("IMAGE_DATA"));
}

TEST_F(ZDrawingItemsTest, ItemsSaveLoadSaveTheSameAndReadLegacyForms)
{
    // Elements as a file might hold them, with many attributes left out. Saving adds what is
    // missing, such as the colours, so the input cannot be compared with the output.
    const juce::String texts[] = {
        "<COMPONENT DEF_ID=\"70017\" X=\"4\" WIDTH=\"60\" HEIGHT=\"40\" LINE_THICKNESS=\"3\" FILL_AREA=\"TRUE\"/>",
        "<COMPONENT DEF_ID=\"112103\" LINE_THICKNESS=\"2\" LINE_TYPE=\"13\" NON_EDITABLE=\"TRUE\"/>",
        "<COMPONENT DEF_ID=\"70010\" LABEL_TEXT=\"a&amp;b\" DYNAMIC_LABEL_TEXT=\"#o\" F_SIZE=\"21\"/>",
        "<COMPONENT DEF_ID=\"112101\" IMAGE=\"x.png\" IMAGE_DATA=\"3.AAAAB\" SYS=\"TRUE\"/>",
    };
    for (const auto& text : texts)
    {
        auto first = read(text);
        ASSERT_NE(first, nullptr) << text;
        const juce::String saved = zproj::write(*first);
        auto second = read(saved);
        ASSERT_NE(second, nullptr) << saved;
        // The first save is therefore the reference: reading it and saving again must give the
        // same text, which shows that writing and reading agree on every attribute written.
        EXPECT_EQ(zproj::write(*second), saved);
    }

    struct Case
    {
        const char* text;
        int thickness;
        bool filled;
    };
    // A missing thickness keeps the default of 1, but a present one without digits reads as 0.
    // Leading blanks are skipped and reading stops at the first non-digit, so " 7xy" gives 7.
    // Lower-case "true" does not switch the fill on.
    const Case shapes[] = {
        {"<COMPONENT DEF_ID=\"70011\"/>", 1, false},
        {"<COMPONENT DEF_ID=\"70011\" LINE_THICKNESS=\"abc\" FILL_AREA=\"true\"/>", 0, false},
        {"<COMPONENT DEF_ID=\"70011\" LINE_THICKNESS=\" 7xy\" FILL_AREA=\"TRUE\"/>", 7, true},
    };
    for (const auto& c : shapes)
    {
        auto item = read(c.text);
        // A failed read leaves item null, and a dynamic_cast of null is null, so the single
        // assertion below covers both a failed read and a wrong class.
        auto* rectangle = dynamic_cast<ZDrawingRectangleComponent*>(item.get());
        ASSERT_NE(rectangle, nullptr) << c.text;
        EXPECT_EQ(rectangle->lineThickness, c.thickness) << c.text;
        EXPECT_EQ(rectangle->fillArea, c.filled) << c.text;
    }

    // An older label kept its text in NAME: read as the label text and written as LABEL_TEXT.
    auto old = read("<COMPONENT DEF_ID=\"112100\" NAME=\"Old &amp; gold\" LABEL_TEXT=\"\"/>");
    auto* label = dynamic_cast<ZDrawingLabelComponent*>(old.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->labelText, "Old & gold");
    // The closing bracket in the expected text also pins LABEL_TEXT as the last attribute, so no
    // DYNAMIC_LABEL_TEXT follows it.
    EXPECT_TRUE(zproj::write(*label).contains(" LABEL_TEXT=\"Old &amp; gold\">"));
    EXPECT_FALSE(zproj::write(*label).contains("NAME"));

    // An image read without SYS keeps it off; a missing or malformed data text keeps no data.
    auto noSys = read("<COMPONENT DEF_ID=\"70015\" IMAGE=\"a.png\" IMAGE_DATA=\"12AB\"/>");
    auto* image = dynamic_cast<ZDrawingImageComponent*>(noSys.get());
    ASSERT_NE(image, nullptr);
    // A new image starts with systemImage on, so loading has to turn it off when SYS is missing;
    // leaving the field alone would keep the wrong value.
    EXPECT_FALSE(image->systemImage);
    EXPECT_EQ(image->imageData.getSize(), 0u);
    // Loading does not count as a change of the picture, even when the data was refused.
    EXPECT_FALSE(image->imageChanged);
    EXPECT_FALSE(zproj::write(*image).contains("SYS"));
}

TEST_F(ZDrawingItemsTest, ImageDataCountIsCheckedBeforeAnythingIsAllocated)
{
    struct Case
    {
        const char* data;
        size_t size;
    };
    // The number before the dot is the claimed byte count, and each character after it carries six
    // bits. Three bytes need 24 bits, so four characters are enough for "3.AAAAB". For "100.AAAA"
    // the same four characters hold 3 bytes, far short of the 100 claimed.
    const Case cases[] = {
        {"3.AAAAB", 3},
        {"2097153.AAAA", 0},           // above 2 MiB
        {"99999999999999999.AAAA", 0}, // far above
        {"-3.AAAAB", 0},
        {"100.AAAA", 0}, // more bytes than the text holds
        {"0.", 0},
    };
    for (const auto& c : cases)
    {
        auto item = read(juce::String("<COMPONENT DEF_ID=\"70015\" IMAGE_DATA=\"") + c.data + "\"/>");
        auto* image = dynamic_cast<ZDrawingImageComponent*>(item.get());
        ASSERT_NE(image, nullptr) << c.data; // a refused block does not fail the item
        EXPECT_EQ(image->imageData.getSize(), c.size) << c.data;
    }
    // The log is searched once after the loop, so one refusal among the cases is enough to satisfy
    // it.
    EXPECT_TRUE(contains("ZDrawingImageComponent::ZloadXMLAttribute: image data refused"));

    // The largest block allowed loads.
    juce::MemoryBlock largest(2097152, true);
    auto big = read("<COMPONENT DEF_ID=\"70015\" IMAGE_DATA=\"" + largest.toBase64Encoding() + "\"/>");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(dynamic_cast<ZDrawingImageComponent*>(big.get())->imageData.getSize(), 2097152u);
}

TEST_F(ZDrawingItemsTest, CloneCopiesOwnFieldsOnlyIntoTheSameClass)
{
    auto image = make<ZDrawingImageComponent>(70015);
    image->imageName = "n.png";
    image->imageData = juce::MemoryBlock("abc", 3);
    image->systemImage = false;
    image->imageChanged = true;
    image->x = 9;
    // The target has the other ID of the image class: cloning goes by class, so differing IDs are
    // no obstacle.
    auto copy = make<ZDrawingImageComponent>(112101);
    image->ZobjectClone(copy.get(), false);
    EXPECT_EQ(copy->imageName, "n.png");
    EXPECT_EQ(copy->imageData, image->imageData);
    EXPECT_FALSE(copy->systemImage);
    EXPECT_TRUE(copy->imageChanged);
    EXPECT_EQ((int) copy->x, 9);
    // The data must survive this; a copy that emptied its target first would lose it when source
    // and target are the same object.
    image->ZobjectClone(image.get(), false); // onto itself: nothing changes
    EXPECT_EQ(image->imageData, juce::MemoryBlock("abc", 3));

    auto line = make<ZDrawingLineComponent>(70016);
    line->lineType = 9;
    auto ellipse = make<ZDrawingEllipseComponent>(70017);
    // A line cloned into an ellipse is reported in the log. The call returns normally, so a caller
    // learns of the mismatch from the log and not from an exception.
    line->ZobjectClone(ellipse.get(), false);
    EXPECT_EQ(ellipse->lineThickness, 1);
    EXPECT_TRUE(contains("ZDrawingLineComponent::ZobjectClone: Invalid object type!"));
    auto label = make<ZDrawingLabelComponent>(70010);
    label->labelText = "t";
    label->dynamicLabelText = "#f";
    auto otherLabel = make<ZDrawingLabelComponent>(112100);
    label->ZobjectClone(otherLabel.get(), false);
    EXPECT_EQ(otherLabel->labelText, "t");
    EXPECT_EQ(otherLabel->dynamicLabelText, "#f");
}

TEST_F(ZDrawingItemsTest, PropertySheetsAndTheirUpdates)
{
    auto project = zproj::newProject();
    auto* image = dynamic_cast<ZDrawingImageComponent*>(ZBaseObject::ZcreateObject(70015, project.get(), nullptr));
    // The project takes ownership through the unique_ptr, while the raw pointer stays usable for
    // as long as the project lives. The item needs its project here because a property change has
    // to mark the project as modified.
    ASSERT_TRUE(project->ZaddChild(std::unique_ptr<ZBaseObject>(image)));
    image->nonEditable = true;
    ZPropertyDataList list;
    image->ZloadPropertyAttributes(list, true, true);
    EXPECT_TRUE(list.propertyData[31].present);
    EXPECT_TRUE(list.propertyData[31].readOnly); // NON_EDITABLE while editing
    image->nonEditable = false;
    // A fresh list for each call, so that a flag set by an earlier load cannot be mistaken for the
    // result of this one.
    ZPropertyDataList editable;
    image->ZloadPropertyAttributes(editable, true, true);
    EXPECT_FALSE(editable.propertyData[31].readOnly);
    ZPropertyDataList viewing;
    // nonEditable is off by now, so the read-only flag comes from the last argument alone, which
    // is false when the sheet is just viewed.
    image->ZloadPropertyAttributes(viewing, true, false);
    EXPECT_TRUE(viewing.propertyData[31].readOnly);

    // Gives the item a picture first, so that the renaming and the clearing below have data to act
    // on.
    image->imageData = juce::MemoryBlock("abc", 3);
    juce::var name("other.png");
    // Reset so that the check below shows the effect of ZsetProperty and not of the earlier
    // ZaddChild.
    project->modified = false;
    EXPECT_TRUE(image->ZsetProperty((ZorvanPropertyID) 31, name));
    EXPECT_TRUE(image->imageChanged);
    EXPECT_TRUE(project->modified);
    // The braces matter: with parentheses this line would declare a function instead of a
    // variable.
    juce::var empty{juce::String()};
    EXPECT_TRUE(image->ZsetProperty((ZorvanPropertyID) 31, empty));
    // Clearing the name also drops the picture and the changed flag. The search for "IMAGE" in the
    // written element covers both IMAGE and IMAGE_DATA.
    EXPECT_EQ(image->imageData.getSize(), 0u);
    EXPECT_FALSE(image->imageChanged);
    EXPECT_FALSE(zproj::write(*image).contains("IMAGE"));

    struct Update
    {
        ZorvanObjectID id;
        int property;
        juce::var value;
    };
    // Pairs of item and property with a value of the type it takes: whole number, flag or text. -2
    // is included because a negative number must come back unchanged.
    const Update updates[] = {{70017, 71, 5}, {70017, 72, true}, {70011, 71, -2},    {70011, 72, true},
                              {70016, 71, 4}, {70016, 89, 17},   {70010, 33, "text"}};
    for (const auto& u : updates)
    {
        // The item knows the project as its container but is not added as a child, so this
        // unique_ptr remains its owner.
        std::unique_ptr<ZBaseObject> item(ZBaseObject::ZcreateObject(u.id, project.get(), nullptr));
        auto* component = dynamic_cast<ZComponent*>(item.get());
        // ZsetProperty gets a copy, so u.value stays untouched as the reference for the comparison
        // below.
        juce::var value = u.value;
        EXPECT_TRUE(component->ZsetProperty((ZorvanPropertyID) u.property, value)) << u.id;
        ZPropertyDataList after;
        component->ZloadPropertyAttributes(after, true, true);
        // propertyData is indexed by the property ID itself, so slot 71 of a newly loaded sheet
        // shows what was set through property 71.
        EXPECT_EQ(after.propertyData[u.property].value, u.value) << u.id << " " << u.property;
        juce::var other(1);
        // None of these items handles 199, and an ID that is not handled must be reported as
        // false.
        EXPECT_FALSE(component->ZsetProperty((ZorvanPropertyID) 199, other));
    }
}

// The DXF text of an item drawn at the origin (100, 1000).
juce::String dxf(ZSizableComponent& item, unsigned int& handle)
{
    // DXF's Y axis points up, so an item's y is subtracted from the origin: x 10, y 20 is drawn at
    // 100 + 10 = 110 and 1000 - 20 = 980. The handle is a reference and moves on with each entity,
    // which lets a test draw several items in a row and check their numbering.
    juce::MemoryOutputStream out;
    juce::Point<int> origin(100, 1000);
    EXPECT_TRUE(item.ZprintDXF(&out, &origin, nullptr, handle));
    return out.toString();
}

// Entity kinds in order, each with its handle.
juce::String entities(const juce::String& text)
{
    const auto lines = juce::StringArray::fromLines(text);
    juce::StringArray found;
    // The loop moves line by line, so it also looks at windows that start on a value instead of a
    // code. The upper-case test on the kind filters out numbers there, and i + 3 keeps the last
    // read inside the list.
    for (int i = 0; i + 3 < lines.size(); ++i)
        if (lines[i] == "0" && lines[i + 2] == "5" && lines[i + 1].containsOnly("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            found.add(lines[i + 1] + ":" + lines[i + 3]);
    return found.joinIntoString(" ");
}

TEST_F(ZDrawingItemsTest, ShapesDrawTheirEntities)
{
    auto rectangle = make<ZDrawingRectangleComponent>(70011);
    rectangle->x = 10;
    rectangle->y = 20;
    unsigned int handle = 1;
    // The outline uses handle 1 and leaves 2 for the next drawing, so the filled version below
    // continues with 2 and 3.
    EXPECT_EQ(entities(dxf(*rectangle, handle)), "LWPOLYLINE:1");
    rectangle->fillArea = true;
    const juce::String filled = dxf(*rectangle, handle);
    EXPECT_EQ(entities(filled), "HATCH:2 LWPOLYLINE:3");
    EXPECT_TRUE(filled.contains("\n90\n4\n")); // square corners: four vertices
    EXPECT_TRUE(filled.contains("\n10\n110\n20\n980\n"));

    auto ellipse = make<ZDrawingEllipseComponent>(70017);
    ellipse->fillArea = true;
    // The ellipse takes its handle before the hatch but is written after it, which is why 11 comes
    // before 10. The hatch has to name its boundary: code 97 gives one source object and code 330
    // its handle, 10.
    handle = 10;
    const juce::String text = dxf(*ellipse, handle);
    EXPECT_EQ(entities(text), "HATCH:11 ELLIPSE:10");
    EXPECT_TRUE(text.contains("\n97\n1\n330\n10\n"));
    EXPECT_EQ(handle, 12u);
    ellipse->fillArea = false;
    EXPECT_EQ(entities(dxf(*ellipse, handle)), "ELLIPSE:12");

    // Colours by name in any case; an unknown name is white.
    ellipse->borderColour = "DarkSlateGrey";
    // This drawing gets handle 13 and the next one 14. The replacement evens out that difference,
    // so the rest of the text, colour included, must match exactly.
    const juce::String grey = dxf(*ellipse, handle);
    ellipse->borderColour = "darkslategrey";
    EXPECT_EQ(grey.replace("\n5\n13\n", "\n5\n14\n"), dxf(*ellipse, handle));
    ellipse->borderColour = "nosuchcolour";
    // 16777215 is 0xFFFFFF, and code 420 carries a 24-bit colour.
    EXPECT_TRUE(dxf(*ellipse, handle).contains("\n420\n16777215\n"));

    // With the origin at 100, 1000 the item's box runs from 110 to 210 across and from 980 down to
    // 940, so its middle lies at 160 and 960. The expected ends below are built from these
    // numbers.
    auto line = make<ZDrawingLineComponent>(70016);
    line->x = 10;
    line->y = 20;
    line->width = 100;
    line->height = 40;
    struct Case
    {
        int type;
        const char* entities;
        const char* ends; // the LINE's 10/20/11/21 values
    };
    // Types 4, 2 and 1 are horizontal, with two, one and no arrowheads. Type 6 is vertical, type
    // 10 rises from the lower left corner and type 15 falls from the upper left. 0 and 17 still
    // write a LINE, but with zeros for both ends.
    const Case cases[] = {
        {4, "HATCH HATCH LINE", "110 960 210 960"},
        {2, "HATCH LINE", "110 960 210 960"},
        {1, "LINE", "110 960 210 960"},
        {6, "LINE", "160 980 160 940"},
        {10, "LINE", "110 940 210 980"},
        {15, "LINE", "110 980 210 940"},
        {0, "LINE", "0 0 0 0"},
        {17, "LINE", "0 0 0 0"},
    };
    for (const auto& c : cases)
    {
        line->lineType = c.type;
        const juce::String text2 = dxf(*line, handle);
        juce::StringArray kinds;
        // The handles run on through the loop, so they are cut off and just the kinds are
        // compared.
        for (auto& entity : juce::StringArray::fromTokens(entities(text2), " ", ""))
            kinds.add(entity.upToFirstOccurrenceOf(":", false, false));
        EXPECT_EQ(kinds.joinIntoString(" "), c.entities) << c.type;
        // The LINE comes after any arrowheads, so the last marker is the right one. Codes and
        // values alternate after it, which puts the four coordinates at the odd indexes 1, 3, 5
        // and 7.
        const juce::String lineText = text2.fromLastOccurrenceOf("\nAcDbLine\n", false, false);
        const auto v = juce::StringArray::fromLines(lineText);
        EXPECT_EQ(v[1] + " " + v[3] + " " + v[5] + " " + v[7], c.ends) << c.type;
    }
    // Type 4's arrowheads: 15 wide, thickness + 10 high, centred on the line.
    line->lineType = 4;
    line->lineThickness = 2;
    // With thickness 2 the head is 12 high. Its first edge runs from the tip at 110, 960 to 110 +
    // 15 = 125 and 960 - 6 = 954.
    const juce::String arrows = dxf(*line, handle);
    EXPECT_TRUE(arrows.contains("\n10\n110\n20\n960\n11\n125\n21\n954\n")) << arrows;
}

TEST_F(ZDrawingItemsTest, LabelAndImageDrawing)
{
    auto label = make<ZDrawingLabelComponent>(70010);
    label->x = 10;
    label->y = 20;
    label->labelText = "Hi";
    unsigned int handle = 1;
    // The label is 60 by 20 at 10, 20, so its centre is 100 + 10 + 30 = 140 across and 1000 - 20 -
    // 10 = 970 up. Code 71 with 5 anchors the text at its middle, which makes that centre the
    // insertion point.
    const juce::String text = dxf(*label, handle);
    EXPECT_EQ(entities(text), "HATCH:1 LWPOLYLINE:2 MTEXT:3");
    EXPECT_TRUE(text.contains("\n90\n8\n")); // rounded frame
    // Centred both ways: x + width / 2, y - height / 2, text height F_SIZE / 2 (15 gives 7).
    EXPECT_TRUE(text.contains("\n10\n140\n20\n970\n40\n7\n41\n60\n71\n5\n")) << text;
    EXPECT_TRUE(text.contains("\n420\n0\n")); // black fill
    // An empty text still writes its MTEXT, so a label takes three handles whatever it says.
    label->labelText = juce::String();
    EXPECT_EQ(entities(dxf(*label, handle)), "HATCH:4 LWPOLYLINE:5 MTEXT:6");

    // The writer is one shared object and its image list outlives a test. It is cleared before
    // each count and again at the end, so that no entry carries over into another drawing.
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
    auto image = make<ZDrawingImageComponent>(70015);
    image->imageName = "pictures/Logo Big.jpeg";
    handle = 1;
    // Without picture bytes the item takes its handles and draws nothing.
    EXPECT_EQ(entities(dxf(*image, handle)), "");
    // An image takes two handles, one for its entry in the image list and one for the IMAGE
    // entity. Both are used up even when nothing is drawn, so the count goes from 1 to 3.
    EXPECT_EQ(handle, 3u);
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
    int size = 0;
    const char* logo = BinaryData::getNamedResource("LogoWhiteOnBlack_png", size);
    ASSERT_NE(logo, nullptr);
    image->imageData = juce::MemoryBlock(logo, (size_t) size);
    handle = 1;
    EXPECT_EQ(entities(dxf(*image, handle)), "IMAGE:2");
    ASSERT_EQ(ZDxfDocWriter::C_SingletonDXF.imageList.size(), 1);
    // The folder is dropped from the name and the .jpeg extension becomes .png.
    EXPECT_EQ(ZDxfDocWriter::C_SingletonDXF.imageList[0]->name, "Logo Big.png");
    EXPECT_EQ(ZDxfDocWriter::C_SingletonDXF.imageList[0]->handle, 1u);
    ZDxfDocWriter::C_SingletonDXF.imageList.clear();
}

TEST_F(ZDrawingItemsTest, ImageLoaderKeepsOnlyImagesUpToTwoMebibytes)
{
    ztest::TempFolder folder;
    juce::Image picture(juce::Image::RGB, 4, 3, true);
    juce::MemoryOutputStream png;
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, png));
    const juce::File good = folder.file("good.png");
    good.replaceWithData(png.getData(), png.getDataSize());

    auto image = make<ZDrawingImageComponent>(70015);
    // A marker text: a successful load must leave the caller's error string alone.
    juce::String error = "untouched";
    EXPECT_TRUE(image->ZloadImageDataFromFile(good.getFullPathName(), error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(image->imageData, png.getMemoryBlock());
    // Loading a file does not set imageChanged itself, unlike setting the image name property.
    EXPECT_FALSE(image->imageChanged);

    // A PNG padded to exactly 2 MiB loads; one byte more is refused with its size.
    juce::MemoryBlock padded = png.getMemoryBlock();
    // The added bytes are zeros after the end of the PNG data, where a decoder has already
    // stopped, so the file still counts as a picture and its size is the one thing tested.
    padded.setSize(2097152, true);
    const juce::File largest = folder.file("largest.png");
    largest.replaceWithData(padded.getData(), padded.getSize());
    EXPECT_TRUE(image->ZloadImageDataFromFile(largest.getFullPathName(), error));
    padded.setSize(2097153, true);
    const juce::File tooLarge = folder.file("tooLarge.png");
    tooLarge.replaceWithData(padded.getData(), padded.getSize());
    EXPECT_FALSE(image->ZloadImageDataFromFile(tooLarge.getFullPathName(), error));
    EXPECT_EQ(error, "Image File larger than 2M image size limit, size =2097153");

    const juce::File text = folder.file("notes.txt");
    text.replaceWithText("not a picture");
    // Known bytes that each failed load below must leave in place, so a wrong choice of file does
    // not cost the item its present picture.
    image->imageData = juce::MemoryBlock("keep", 4);
    struct Case
    {
        juce::String name;
        juce::String error;
    };
    // An empty name, a missing file and a folder all count as not found. A file that exists but
    // does not decode as a picture gets the other message. Each message ends with the name as it
    // was passed in.
    const Case cases[] = {
        {"", "Image File Not Found:"},
        {"no/such file.png", "Image File Not Found:no/such file.png"},
        {folder.dir.getFullPathName(), "Image File Not Found:" + folder.dir.getFullPathName()},
        {text.getFullPathName(), "Error opening image file :" + text.getFullPathName()},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(image->ZloadImageDataFromFile(c.name, error)) << c.name;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(image->imageData, juce::MemoryBlock("keep", 4)) << c.name;
    }
}
} // namespace

// A project file whose drawing items hold positions and sizes far outside any page: they read
// as the geometry bound, save as it, and the page draws with every coordinate in range.
TEST_F(ZDrawingItemsTest, GeometryFromAFileStopsAtTheBoundAndDrawsInRange)
{
    ztest::TempFolder folder;
    const juce::File file = folder.file("Huge.pjxml");
    {
        // One project is saved with small placeholder values, and its text is edited for each
        // case. The extreme numbers thus arrive through the file reader, as they would from a real
        // file.
        auto project = zproj::newProject();
        for (ZorvanObjectID id : {70011, 70016, 70010, 70017})
        {
            auto* item = dynamic_cast<ZSizableComponent*>(ZBaseObject::ZcreateObject(id, project.get(), nullptr));
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(project->ZaddChild(std::unique_ptr<ZBaseObject>(item)));
            // Four different numbers, so that each text replacement below hits its own attribute,
            // and hits it in all four items at once.
            item->x = 11;
            item->y = 12;
            item->width = 13;
            item->height = 14;
            // Type 4 has an arrowhead at both ends and the fill adds hatches, so the range check
            // also covers the coordinates derived for them.
            if (auto* line = dynamic_cast<ZDrawingLineComponent*>(item))
                line->lineType = 4;
            if (auto* shape = dynamic_cast<ZDrawingOutlinedShape*>(item))
                shape->fillArea = true;
        }
        ASSERT_TRUE(project->ZsaveProjectXML(file));
    }
    const int bound = Z_GEOMETRY_BOUND;
    struct Case
    {
        const char *x, *y, *width, *height;
        int expectX, expectY, expectWidth, expectHeight;
    };
    // The values include the limits of int, numbers beyond 32 bits and numbers beyond 64 bits,
    // each of which must end at the bound with its sign kept. The height of 1000 lies inside the
    // bound and is read unchanged.
    const Case cases[] = {
        {"2147483647", "2147483600", "2147483647", "2147483647", bound, bound, bound, bound},
        {"-2147483648", "-3000000000", "99999999999999999999", "-99999999999999999999", -bound, -bound, bound, -bound},
        {"268435456", "-268435456", "268435457", "1000", bound, -bound, bound, 1000},
    };
    // The page's own size too.
    const juce::String text = zproj::readFile(file)
                                  .replace("CONTAINER_WIDTH=\"3000\"", "CONTAINER_WIDTH=\"2147483647\"")
                                  .replace("CONTAINER_HEIGHT=\"2000\"", "CONTAINER_HEIGHT=\"4294967296\"");
    // A replace that finds nothing returns the text as it was, so this shows that the page width
    // really was changed. The height of 4294967296 is 2 to the power of 32, which would become 0
    // if cut to 32 bits.
    ASSERT_TRUE(text.contains("CONTAINER_WIDTH=\"2147483647\""));
    for (const auto& c : cases)
    {
        file.replaceWithText(text.replace("X=\"11\"", juce::String("X=\"") + c.x + "\"")
                                 .replace("Y=\"12\"", juce::String("Y=\"") + c.y + "\"")
                                 .replace("WIDTH=\"13\"", juce::String("WIDTH=\"") + c.width + "\"")
                                 .replace("HEIGHT=\"14\"", juce::String("HEIGHT=\"") + c.height + "\""));
        zproj::Boxes boxes;
        auto project = ZProjectFile::ZopenProjectFile(file);
        ASSERT_NE(project, nullptr) << c.x;
        int items = 0;
        for (auto* child : project->children)
            if (auto* item = dynamic_cast<ZDrawingComponent*>(child))
            {
                ++items;
                EXPECT_EQ((int) item->x, c.expectX) << c.x;
                EXPECT_EQ((int) item->y, c.expectY) << c.x;
                EXPECT_EQ((int) item->width, c.expectWidth) << c.x;
                EXPECT_EQ((int) item->height, c.expectHeight) << c.x;
            }
        // Without this count the checks in the loop would also pass if no item had been read.
        EXPECT_EQ(items, 4);

        // Coordinates, sizes and radii of every entity stay far from the int limits.
        juce::MemoryOutputStream out;
        juce::Point<int> origin(50, 50), extent(project->ZBaseContainer::width, project->ZBaseContainer::height);
        unsigned int handle = 100;
        project->ZprintDXF(&out, &origin, &extent, handle);
        EXPECT_TRUE(out.toString().contains("\nELLIPSE\n")) << c.x; // the items are drawn
        // The output starts with a line break. Dropping it puts the group codes on the even lines
        // and their values on the odd ones, which the step of two relies on.
        const auto lines = juce::StringArray::fromLines(out.toString().substring(1));
        for (int i = 0; i + 1 < lines.size(); i += 2)
            if (lines[i].getIntValue() >= 10 && lines[i].getIntValue() <= 42)
            {
                // A position and a size at the bound add up to twice the bound plus the origin, so
                // four times leaves room for derived points. The factor is a double, so the
                // product is not computed in int.
                EXPECT_LE(std::abs(lines[i + 1].getDoubleValue()), 4.0 * bound) << c.x << " " << lines[i];
            }
    }
}
