/*
 * Checks sizable and named components from the outside: the element text they write and read back,
 * the property edits they accept, and the script and DXF output made from them. Components made
 * with create stand alone and are owned by the test, while those made with page.add have a
 * container, which geometry edits and renaming depend on. Exact expected strings fix the output
 * formats, so a change to attribute order, spacing or escaping shows up here.
 */
#include "ZComponentTestSupport.h"
#include "core/ZUtility.h"
#include "definitions/ZObjectDefinition.h"
#include "objects/ZWebText.h"

#include <gtest/gtest.h>

using namespace zcomp;

TEST(ZSizableComponent, ZeroGeometryWritesOnlyColoursAndReadsBack)
{
    std::unique_ptr<SizableComponent> component(create<SizableComponent>(sizableID));
    // A new component does not start at size zero, so both sizes are cleared by hand to get an
    // element without geometry.
    component->width = 0;
    component->height = 0;
    const juce::String text = element(*component);
    // Zero geometry and the default font size of 15 are left out of the element, while the three
    // colours are written even at their defaults.
    EXPECT_EQ(text, "\n<COMPONENT DEF_ID=\"3902\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\""
                    " TEXT_COLOR=\"white\">\n</COMPONENT>");
    auto back = reload<SizableComponent>(sizableID, text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, 0);
    EXPECT_EQ(back->width, 0);
    EXPECT_EQ(back->height, 0);
    EXPECT_EQ(back->fontSize, 15);
    // Writing the component that was read gives the same text, so repeated saving and loading does
    // not drift.
    EXPECT_EQ(element(*back), text);
}

TEST(ZSizableComponent, MissingAttributesReadAsTheirDefaults)
{
    auto back = reload<SizableComponent>(sizableID, "<COMPONENT DEF_ID=\"3902\"/>");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fillColour, "black");
    EXPECT_EQ(back->borderColour, "darkslategrey");
    EXPECT_EQ(back->textColour, "white");
    EXPECT_EQ(back->width, 0); // not the initialisation value 10
    EXPECT_EQ(back->fontSize, 15);

    // An empty colour is not written, so it reads as its default too: the next read agrees.
    auto empty = reload<SizableComponent>(sizableID, "<COMPONENT DEF_ID=\"3902\" COMP_COLOR=\"\" BORDER_COLOR=\"\"/>");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->fillColour, "black");
    EXPECT_EQ(empty->borderColour, "darkslategrey");
}

TEST(ZNamedComponent, FullElementGoldenAndRoundTrip)
{
    std::unique_ptr<NamedComponent> component(create<NamedComponent>(namedID));
    EXPECT_EQ(component->name, "Name");
    component->componentID = 3;
    component->displayOrder = 1;
    component->x = -40;
    component->y = 20;
    component->width = 100;
    component->height = 60;
    component->fillColour = "Red";
    component->fontSize = 12;
    // The name holds the characters that XML reserves, so the round trip also covers escaping on
    // writing and unescaping on reading.
    component->ZsetName("Amp <1> & \"main\"");
    const juce::String text = element(*component);
    EXPECT_EQ(text, "\n<COMPONENT DEF_ID=\"3903\" COMP_ID=\"3\" DISPLAY_ORDER=\"1\" X=\"-40\" Y=\"20\" WIDTH=\"100\""
                    " HEIGHT=\"60\" COMP_COLOR=\"Red\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\""
                    " F_SIZE=\"12\" NAME=\"Amp &lt;1&gt; &amp; &quot;main&quot;\">\n</COMPONENT>");
    auto back = reload<NamedComponent>(namedID, text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, component->name);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(element(*back), text);
}

TEST(ZNamedComponent, ColourNameCannotBreakTheElement)
{
    std::unique_ptr<NamedComponent> component(create<NamedComponent>(namedID));
    // Written raw, the quote would end the colour attribute and the rest would be read as X="999".
    // Escaped, it all stays one colour value and x keeps its default of 0.
    component->fillColour = "red\" X=\"999";
    const juce::String text = element(*component);
    auto back = reload<NamedComponent>(namedID, text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fillColour, component->fillColour);
    EXPECT_EQ(back->x, 0);
}

TEST(ZSizableComponent, GeometryEditsSnapAndStayInsideTheContainer)
{
    struct Case
    {
        int containerWidth, x, width, property, value;
        bool accepted;
        int expectX, expectWidth;
    };
    // Property 3 edits x and property 5 the width, both in steps of 10. For x, 27 becomes 20 and
    // -5 becomes 0, but -15 is refused. With a width of 100 in a container of 3000, 2950 is pulled
    // back to 2900 so that the right edge fits, while 3010 lies outside and is refused. A width of
    // 5 is raised to 10, and 2990 at x 100 is cut to 2900. A width of 4000 ends at 3000 even in a
    // container of 5000, so the container is not the only limit.
    const Case cases[] = {
        {3000, 0, 100, 3, 27, true, 20, 100},       {3000, 0, 100, 3, -5, true, 0, 100},
        {3000, 0, 100, 3, -15, false, 0, 100},      {3000, 0, 100, 3, 2950, true, 2900, 100},
        {3000, 0, 100, 3, 3010, false, 0, 100},     {3000, 0, 100, 5, 5, true, 0, 10},
        {3000, 100, 100, 5, 2990, true, 100, 2900}, {5000, 0, 100, 5, 4000, true, 0, 3000},
    };
    for (const auto& c : cases)
    {
        Page page;
        // The qualified name selects the container's width. It is set before the edit because the
        // limits are worked out from it.
        page.ZBaseContainer::width = c.containerWidth;
        auto* component = page.add<SizableComponent>(sizableID);
        ASSERT_NE(component, nullptr);
        component->x = c.x;
        component->width = c.width;
        // Cleared after the setup, so that the flag checked below can only come from the edit
        // itself.
        component->modified = false;
        juce::var value(c.value);
        EXPECT_EQ(component->ZsetProperty((ZorvanPropertyID) c.property, value), c.accepted)
            << "property " << c.property << " value " << c.value;
        EXPECT_EQ(component->x, c.expectX) << c.value;
        EXPECT_EQ(component->width, c.expectWidth) << c.value;
        EXPECT_EQ(component->modified, c.accepted);
    }

    // An x of 50 would fit on any page above. It is refused here because the component has no
    // container to be placed in.
    std::unique_ptr<SizableComponent> alone(create<SizableComponent>(sizableID));
    juce::var value(50);
    EXPECT_FALSE(alone->ZsetProperty((ZorvanPropertyID) 3, value));
}

TEST(ZSizableComponent, ColourAndFontEdits)
{
    std::unique_ptr<SizableComponent> component(create<SizableComponent>(sizableID));
    // DEFAULT is a request, not a colour name: the property's own default is stored in its place.
    juce::var defaultColour("DEFAULT");
    component->borderColour = "Red";
    EXPECT_TRUE(component->ZsetProperty((ZorvanPropertyID) 8, defaultColour));
    EXPECT_EQ(component->borderColour, "darkslategrey");

    component->modified = false;
    // Setting a colour to the value it already has still counts as an edit and sets modified,
    // whereas a name set to itself is refused.
    juce::var same(component->fillColour);
    EXPECT_TRUE(component->ZsetProperty((ZorvanPropertyID) 7, same));
    EXPECT_TRUE(component->modified);

    juce::var font(-3);
    EXPECT_TRUE(component->ZsetProperty((ZorvanPropertyID) 22, font));
    EXPECT_EQ(component->fontSize, -3);
}

TEST(ZNamedComponent, ReadOnlyRuleOfTheProperties)
{
    std::unique_ptr<NamedComponent> component(create<NamedComponent>(namedID));
    struct Case
    {
        bool editing, dragAndDrop, locked, readOnly;
    };
    // Properties are writable only when editing and drag and drop are both on and the component is
    // not locked. Each other row breaks exactly one of these conditions.
    const Case cases[] = {{false, true, false, true},
                          {true, false, false, true},
                          {true, true, false, false},
                          {true, true, true, true}};
    for (const auto& c : cases)
    {
        component->nonEditable = c.locked;
        // Each case needs a fresh list, because a read-only flag once merged into a slot is not
        // lifted by later contributions.
        ZPropertyDataList list;
        component->ZloadPropertyAttributes(list, c.editing, c.dragAndDrop);
        for (int id : {1, 3, 4, 5, 6, 7, 8, 9, 22})
            EXPECT_EQ(list.propertyData[id].readOnly, c.readOnly) << id;
        // Property 0 stays read-only even in the one case where the others can be edited.
        EXPECT_TRUE(list.propertyData[0].readOnly);
    }
}

TEST(ZNamedComponent, RenamingThroughTheContainerNameSet)
{
    WarningRecorder warnings;
    Page page(true);
    auto* first = page.add<NamedComponent>(namedID);
    auto* second = page.add<NamedComponent>(namedID);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->name, "Name");
    EXPECT_EQ(second->name, "Name-1"); // made unique when added

    // Differs from the first component's name only in case, which is enough to count as taken.
    juce::var taken("NAME");
    EXPECT_FALSE(second->ZsetProperty(Z_PROPERTY_NAME, taken));
    EXPECT_EQ(second->name, "Name-1");
    ASSERT_EQ(warnings.texts.size(), 1);
    EXPECT_EQ(warnings.texts[0], "Name already used. Please select a different name.");

    juce::var empty("");
    EXPECT_FALSE(second->ZsetProperty(Z_PROPERTY_NAME, empty));
    EXPECT_EQ(warnings.texts[1], "Component name cannot be empty. Please Retry.");

    // Keeping the own name is refused too, but silently: the warning count stays at 2.
    juce::var same("Name-1");
    EXPECT_FALSE(second->ZsetProperty(Z_PROPERTY_NAME, same));
    EXPECT_EQ(warnings.texts.size(), 2);

    second->modified = false;
    juce::var fresh("Delay");
    EXPECT_TRUE(second->ZsetProperty(Z_PROPERTY_NAME, fresh));
    EXPECT_EQ(second->name, "Delay");
    EXPECT_TRUE(second->modified);
    // A rename must release the old name and register the new one, or Name-1 would stay blocked.
    // The lookup ignores case, so delay finds Delay.
    EXPECT_FALSE(page.uniqueNames->ZisNameUsed("Name-1"));
    EXPECT_TRUE(page.uniqueNames->ZisNameUsed("delay"));

    // A container without a name set accepts any name; no container refuses.
    Page plain;
    auto* free = plain.add<NamedComponent>(namedID);
    EXPECT_TRUE(free->ZreplaceName("Anything"));
    std::unique_ptr<NamedComponent> alone(create<NamedComponent>(namedID));
    EXPECT_FALSE(alone->ZreplaceName("Other"));
}

TEST(ZNamedComponent, WarningWithoutHandlerDoesNotBlock)
{
    // The handler is shared by the whole program, so the previous one is kept and put back for the
    // tests that follow.
    auto previous = ZMessageBox::ZsetWarningHandler({});
    EXPECT_FALSE(ZMessageBox::ZshowWarningMessage("text"));
    ZMessageBox::ZsetWarningHandler(previous);
}

TEST(ZNamedComponent, WebFragmentGoldenAndEscaping)
{
    std::unique_ptr<NamedComponent> component(create<NamedComponent>(namedID));
    ZObjectDefinition definition;
    // Without a definition no fragment is generated, as the end of this test shows. The component
    // only points at this local object.
    component->definition = &definition;
    component->x = 10;
    component->y = 20;
    component->width = 100;
    component->height = 40;
    component->ZsetName("Line 1\nLine 2");
    juce::MemoryOutputStream page, script;
    ZWebControlMap bindings;
    int first = 0, second = 0;
    ASSERT_TRUE(component->ZgenerateWebFiles(&page, &script, bindings, first, second));
    // The y written is 30 more than the component's: 20 gives 50, and below -40 gives -10. The
    // line break in the name becomes a space in the label.
    EXPECT_EQ(script.toUTF8(), "x:10, y:50, width:100, height:40,\n"
                               "fontSize:15, objColor:\"black\", borderColor:\"darkslategrey\", textColor:\"white\",\n"
                               "objLabel:\"Line 1 Line 2\",\n");
    EXPECT_EQ(page.getDataSize(), 0u);

    juce::MemoryOutputStream script2;
    component->y = -40;
    // An HTML parser ends a script element at the first closing tag, even inside a string literal.
    // Angle brackets are therefore written as \x3C and \x3E, which the script reads back as the
    // same characters.
    component->ZsetName("a\"b\\c</script><script>alert(1)");
    // The quote would close the string literal and let the rest run as code. With a backslash
    // before it, the text remains part of the colour string.
    component->fillColour = "red\";alert(2);\"";
    ASSERT_TRUE(component->ZgenerateWebFiles(&page, &script2, bindings, first, second));
    const juce::String text = script2.toUTF8();
    EXPECT_TRUE(text.startsWith("x:10, y:-10,"));
    EXPECT_TRUE(text.contains("objLabel:\"a\\\"b\\\\c\\x3C/script\\x3E\\x3Cscript\\x3Ealert(1)\",\n"));
    EXPECT_TRUE(text.contains("objColor:\"red\\\";alert(2);\\\"\""));
    EXPECT_FALSE(text.containsIgnoreCase("</script"));

    component->definition = nullptr;
    EXPECT_FALSE(component->ZgenerateWebFiles(&page, &script, bindings, first, second));
    EXPECT_FALSE(component->ZgenerateWebFiles(&page, nullptr, bindings, first, second));
}

TEST(ZSizableComponent, EveryTableColourHasAValue)
{
    const auto& names = ZUtility::C_colourNameString;
    ASSERT_EQ(names.size(), 140);
    // Entries 0 and 1 are exempt; the other 138 names must each have a colour value.
    for (int i = 2; i < names.size(); ++i)
    {
        unsigned int rgb = 0;
        EXPECT_TRUE(ZSizableComponent::ZlookUpColour(names[i], rgb)) << names[i];
    }
    // The lookup ignores case, and an unknown name falls back to white.
    EXPECT_EQ(ZSizableComponent::ZgetDXFColour("DARKSLATEGREY"), 0x2F4F4Fu);
    EXPECT_EQ(ZSizableComponent::ZgetDXFColour("nosuchcolour"), 0xFFFFFFu);
}

TEST(ZNamedComponent, DXFDrawingOfANamedBlock)
{
    std::unique_ptr<NamedComponent> component(create<NamedComponent>(namedID));
    component->x = 10;
    component->y = 20;
    component->width = 100;
    component->height = 40;
    component->ZsetName("Ab");
    juce::MemoryOutputStream out;
    // DXF y grows upwards, so the block's y is subtracted from the origin: x is 50 + 10 = 60 and y
    // is 500 - 20 = 480.
    juce::Point<int> origin(50, 500), size(800, 600);
    unsigned int handle = 1000;
    ASSERT_TRUE(component->ZprintDXF(&out, &origin, &size, handle));
    // Each of the four entities takes one handle, 1000 to 1003, and the caller gets back the next
    // free one.
    EXPECT_EQ(handle, 1004u); // fill, border, name bar, name text
    // The output starts with a line break, which is dropped so that index 0 is the first group
    // code. Codes and values then alternate.
    const juce::StringArray lines = juce::StringArray::fromLines(out.toUTF8().substring(1));
    // Grey block at (60, 480) with the border in dark slate grey, then the black name bar
    // at (63, 478) and the centred white name.
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[1], "HATCH");
    EXPECT_EQ(lines[7], "8421504"); // 0x808080
    const juce::String text = out.toUTF8();
    // 3100495 is 0x2F4F4F, the dark slate grey of the border, in decimal.
    EXPECT_TRUE(text.contains("\n0\nLWPOLYLINE\n5\n1001\n100\nAcDbEntity\n420\n3100495\n"));
    EXPECT_TRUE(text.contains("\n0\nHATCH\n5\n1002\n100\nAcDbEntity\n420\n0\n"));
    // The text is centred at x 110, which is 60 + 100 / 2. Its width of 94 is the block's 100 less
    // an inset of 3 on each side. Characters are written as code points: 0041 is A and 0062 is b.
    EXPECT_TRUE(text.contains("\n0\nMTEXT\n5\n1003\n100\nAcDbEntity\n420\n16777215\n100\nAcDbMText\n10\n110\n"
                              "20\n471\n40\n7\n41\n94\n71\n5\n72\n1\n1\n\\U+0041\\U+0062\n"));
}

// Appended script text is the converted text, byte for byte, after what was there.
TEST(ZSizableComponent, AppendedScriptTextIsTheConvertedText)
{
    // The samples cover quotes, backslashes, tags, control characters, multi-byte text and the
    // separators U+2028 and U+2029, which older JavaScript treats as line ends inside a string.
    // One UTF-8 literal is split before its e, since a hex escape would otherwise take that letter
    // in as a further digit.
    const juce::String texts[] = {"",
                                  "Red",
                                  "a \\ b",
                                  "say \"hi\"",
                                  "it's",
                                  "</script>",
                                  "tab\there\nand\r",
                                  juce::String::fromUTF8("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac"),
                                  juce::String::charToString((juce::juce_wchar) 0x2028) + "x" +
                                      juce::String::charToString((juce::juce_wchar) 0x2029),
                                  juce::String::charToString((juce::juce_wchar) 0x1f)};
    for (const auto& text : texts)
    {
        std::string out = "x:";
        ZappendTextForJavaScript(out, text);
        EXPECT_EQ(out, "x:" + ZSizableComponent::ZconvertTextForJavaScript(text).toStdString()) << text;
    }
}
