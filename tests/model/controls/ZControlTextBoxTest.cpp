// The text box, the control-logic text box and the control-logic text editor: defaults, their
// elements and reading rules, copies between the classes and their property sheets.
#include "ZControlTestSupport.h"

#include "model/controls/ZControlPresetComponents.h"
#include "model/controls/ZControlTextBoxComponents.h"

using namespace zcontrol;

namespace
{
// The expected texts further down repeat these IDs as plain numbers, such as 116004 in a call of
// head(), so a change here has to be made there as well.
constexpr ZorvanObjectID C_textBoxID = 116004;
constexpr ZorvanObjectID C_ctlTextBoxID = 116005;
constexpr ZorvanObjectID C_ctlEditorID = 116006;

// Makes an element through the object factory and hands it over as T. The result is null when the
// factory gives nothing or an object of another class; with ZControlBaseComponent as T any control
// passes.
template <class T>
std::unique_ptr<T> make(ZorvanObjectID id)
{
    zdsp::loadBuiltInDefinitions();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* typed = dynamic_cast<T*>(object.get());
    // Ownership moves to the returned pointer only once the cast has succeeded. After a failed
    // cast the first pointer still owns the object and deletes it, so a wrong class neither leaks
    // nor is deleted twice.
    if (typed != nullptr)
        object.release();
    return std::unique_ptr<T>(typed);
}

// The text's own DEF_ID picks the class to build, and T only checks it: text with DEF_ID 116005
// read as the editor gives null. Text that does not parse and a failed load give null too.
template <class T>
std::unique_ptr<T> read(const juce::String& text)
{
    auto element = ZInputText::ZparseXMLText(text);
    if (element == nullptr)
        return nullptr;
    auto control = make<T>(ZXMLAttributes::ZreadInteger<int>(*element, "DEF_ID", 0));
    if (control == nullptr || !control->ZloadXML(element.get()))
        return nullptr;
    return control;
}

// Saved, read back and saved again: both texts equal; gives the first.
template <class T>
juce::String savedTwice(T& control)
{
    const auto first = writeControl(control);
    auto again = read<T>(first);
    EXPECT_NE(again, nullptr) << first;
    if (again != nullptr)
    {
        EXPECT_EQ(writeControl(*again), first);
    }
    return first;
}

juce::String head(ZorvanObjectID id, int width, int height)
{
    return "\n<COMPONENT DEF_ID=\"" + juce::String(id) + "\" WIDTH=\"" + juce::String(width) + "\" HEIGHT=\"" +
           juce::String(height) + "\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"";
}

// What follows the colour attributes every control writes.
juce::String ownAttributes(const juce::String& text)
{
    // The marker itself is cut off too. Without the marker JUCE gives an empty string, and as the
    // expected texts all end in the closing tag, such a comparison fails.
    return text.fromFirstOccurrenceOf("TEXT_COLOR=\"white\"", false, false);
}

juce::String element(ZorvanObjectID id, const juce::String& attributes)
{
    return "<COMPONENT DEF_ID=\"" + juce::String(id) + "\"" + attributes + "/>";
}
} // namespace

TEST(ZControlTextBoxTest, NewElementsHaveTheirSizeStateAndFields)
{
    struct Case
    {
        ZorvanObjectID id;
        int width, height;
        bool online;
    };
    for (const Case& c :
         {Case{C_textBoxID, 100, 30, false}, Case{C_ctlTextBoxID, 100, 30, false}, Case{C_ctlEditorID, 60, 40, true}})
    {
        auto control = make<ZControlBaseComponent>(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ((int) control->width, c.width) << c.id;
        EXPECT_EQ((int) control->height, c.height) << c.id;
        EXPECT_EQ(control->ZisOnline(), c.online) << c.id;
        EXPECT_FALSE(control->ZisForcingValueUpdate()) << c.id;
    }
    EXPECT_NE(make<ZControlTextBoxComponent>(C_textBoxID), nullptr);
    auto box = make<ZControlCTLTextBoxComponent>(C_ctlTextBoxID);
    ASSERT_NE(box, nullptr);
    // These defaults are also the values the writer leaves out: a box with 0, 0 and -1 saves none
    // of its three attributes, as the next test shows.
    EXPECT_EQ(box->textValueType, 0);
    EXPECT_EQ(box->hexConversion, 0);
    EXPECT_EQ(box->maxAscii, -1);
    auto editor = make<ZControlCTLTextEditorComponent>(C_ctlEditorID);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->supportLoadFromFile);
}

TEST(ZControlTextBoxTest, ElementTextsAndRoundTrips)
{
    auto textBox = make<ZControlTextBoxComponent>(C_textBoxID);
    EXPECT_EQ(savedTwice(*textBox), head(116004, 100, 30) + ">\n</COMPONENT>");

    auto box = make<ZControlCTLTextBoxComponent>(C_ctlTextBoxID);
    EXPECT_EQ(savedTwice(*box), head(116005, 100, 30) + ">\n</COMPONENT>");
    box->textValueType = 4;
    box->hexConversion = 2;
    box->maxAscii = 16;
    EXPECT_EQ(savedTwice(*box),
              head(116005, 100, 30) + " TEXT_VT=\"4\" HEX_CONV=\"2\" MAX_ASCII=\"16\">\n</COMPONENT>");
    // An attribute is dropped only at its default, not for being zero or negative: type 0
    // vanishes, while -3 and a maxAscii of 0 are written, 0 being distinct from the default -1.
    box->textValueType = 0;
    box->hexConversion = -3;
    box->maxAscii = 0;
    EXPECT_EQ(savedTwice(*box), head(116005, 100, 30) + " HEX_CONV=\"-3\" MAX_ASCII=\"0\">\n</COMPONENT>");

    auto editor = make<ZControlCTLTextEditorComponent>(C_ctlEditorID);
    // A new editor has the flag on and must say so in its text, because an element without
    // LOAD_FILE is read as off.
    EXPECT_EQ(savedTwice(*editor), head(116006, 60, 40) + " LOAD_FILE=\"TRUE\">\n</COMPONENT>");
    editor->supportLoadFromFile = false;
    EXPECT_EQ(savedTwice(*editor), head(116006, 60, 40) + ">\n</COMPONENT>");
}

TEST(ZControlTextBoxTest, ReadingRules)
{
    struct BoxCase
    {
        juce::String attributes;
        int type, hex, maxAscii;
        juce::String written;
    };
    // Numbers are read leniently: a leading blank or plus sign is accepted, reading stops at the
    // first character that does not fit ("1x" gives 1, "32 chars" gives 32), and text with no
    // leading number gives 0. Attribute names are case-sensitive, so text_vt leaves the default.
    // An explicit MAX_ASCII of -1 equals the default and is not written back.
    const BoxCase boxes[] = {
        {"", 0, 0, -1, ""},
        {" MAX_ASCII=\"0\"", 0, 0, 0, " MAX_ASCII=\"0\""},
        {" TEXT_VT=\" 2\" HEX_CONV=\"1x\" MAX_ASCII=\"-1\"", 2, 1, -1, " TEXT_VT=\"2\" HEX_CONV=\"1\""},
        {" TEXT_VT=\"four\" HEX_CONV=\"+3\" MAX_ASCII=\"32 chars\"", 0, 3, 32, " HEX_CONV=\"3\" MAX_ASCII=\"32\""},
        {" text_vt=\"4\"", 0, 0, -1, ""},
    };
    for (const auto& c : boxes)
    {
        const auto text = element(C_ctlTextBoxID, c.attributes);
        auto box = read<ZControlCTLTextBoxComponent>(text);
        ASSERT_NE(box, nullptr) << text;
        EXPECT_EQ(box->textValueType, c.type) << text;
        EXPECT_EQ(box->hexConversion, c.hex) << text;
        EXPECT_EQ(box->maxAscii, c.maxAscii) << text;
        EXPECT_EQ(ownAttributes(writeControl(*box)), c.written + ">\n</COMPONENT>") << text;
    }

    // LOAD_FILE is on only as written by the element; a missing one reads as off and stays off.
    struct EditorCase
    {
        juce::String attributes;
        bool load;
    };
    for (const EditorCase& c : {EditorCase{"", false}, EditorCase{" LOAD_FILE=\"TRUE\"", true},
                                EditorCase{" LOAD_FILE=\"true\"", false}, EditorCase{" LOAD_FILE=\"1\"", false}})
    {
        const auto text = element(C_ctlEditorID, c.attributes);
        auto editor = read<ZControlCTLTextEditorComponent>(text);
        ASSERT_NE(editor, nullptr) << text;
        EXPECT_EQ(editor->supportLoadFromFile, c.load) << text;
        EXPECT_EQ(savedTwice(*editor).contains("LOAD_FILE"), c.load) << text;
    }
}

TEST(ZControlTextBoxTest, CloneCopiesFieldsOnlyWithinTheClass)
{
    // One capture serves the whole test, so order matters: the check that no "Invalid object type"
    // was logged must come before the clones into other classes, which do log it.
    ztest::LogCapture log(ZLOG_ERROR);
    auto box = make<ZControlCTLTextBoxComponent>(C_ctlTextBoxID);
    box->textValueType = 5;
    box->hexConversion = 1;
    box->maxAscii = 8;
    box->maxValue = 40;
    auto boxCopy = make<ZControlCTLTextBoxComponent>(C_ctlTextBoxID);
    box->ZobjectClone(boxCopy.get(), true);
    EXPECT_EQ(writeControl(*boxCopy), writeControl(*box));

    auto editor = make<ZControlCTLTextEditorComponent>(C_ctlEditorID);
    editor->supportLoadFromFile = false;
    auto editorCopy = make<ZControlCTLTextEditorComponent>(C_ctlEditorID);
    editor->ZobjectClone(editorCopy.get(), true);
    EXPECT_FALSE(editorCopy->supportLoadFromFile);

    auto textBox = make<ZControlTextBoxComponent>(C_textBoxID);
    auto textBoxCopy = make<ZControlTextBoxComponent>(C_textBoxID);
    textBox->minValue = -5;
    textBox->ZobjectClone(textBoxCopy.get(), true);
    EXPECT_EQ(textBoxCopy->minValue, -5);
    EXPECT_FALSE(log.contains("Invalid object type"));

    // Into another class: the base part only, and the class's line.
    struct Case
    {
        ZControlBaseComponent* source;
        ZorvanObjectID targetID;
        const char* line;
    };
    const Case cases[] = {
        {box.get(), C_textBoxID, "ZControlCTLTextBoxComponent::ZobjectClone: Invalid object type!"},
        {textBox.get(), C_ctlTextBoxID, "ZControlTextBoxComponent::ZobjectClone: Invalid object type!"},
        {editor.get(), C_ctlTextBoxID, "ZControlCTLTextEditorComponent::ZobjectClone: Invalid object type!"},
    };
    for (const auto& c : cases)
    {
        auto target = make<ZControlBaseComponent>(c.targetID);
        c.source->ZobjectClone(target.get(), true);
        EXPECT_EQ(target->maxValue, c.source->maxValue) << c.line;
        // Each source class appears once in the table, so exactly one log line is due per case.
        // Another clone of the same kind before this check would raise the count.
        EXPECT_EQ(log.count(c.line), 1) << c.line;
    }
    auto target = make<ZControlTextBoxComponent>(C_textBoxID);
    // This is the mismatch of the first case again, so it logs the box's line a second time and
    // has to stay after the counts. The source still holds 5, 1 and 8 in its own fields; just the
    // control base's MAX of 40 may show up in the target.
    box->ZobjectClone(target.get(), true);
    EXPECT_EQ(ownAttributes(writeControl(*target)), " MAX=\"40\">\n</COMPONENT>") << "no field of the other class";
}

TEST(ZControlTextBoxTest, SheetsAreTheControlBasesOwn)
{
    // Returns the indexes of the properties a control marks as present, in ascending order, so two
    // sheets can be compared as arrays. Every control gets the same gain parameter, which leaves
    // the class as the only difference.
    auto sheetOf = [](ZorvanObjectID id)
    {
        auto control = make<ZControlBaseComponent>(id);
        control->ZaddDSPParameter(gainParameter(0));
        ZPropertyDataList list;
        EXPECT_TRUE(control->ZloadPropertyAttributes(list, true, true));
        juce::Array<int> present;
        for (int i = 0; i < (int) (sizeof(list.propertyData) / sizeof(list.propertyData[0])); ++i)
            if (list.propertyData[i].present)
                present.add(i);
        return present;
    };
    const auto store = sheetOf(112015); // a bare control base
    // Checked first because the comparison below would also hold if all the sheets were empty.
    for (int id : {23, 24, 25, 95})
        EXPECT_TRUE(store.contains(id)) << id;
    for (ZorvanObjectID id : {C_textBoxID, C_ctlTextBoxID, C_ctlEditorID})
        EXPECT_EQ(sheetOf(id), store) << id;
}

// The committed fuzz inputs of these elements (and of the preset buttons) read, save with every
// writer flag, read again and save the same, as the element fuzzer demands.
TEST(ZControlTextBoxTest, FuzzSeedsSaveAsTheyRead)
{
    const juce::Array<int> ids{112012, 112015, 116004, 116005, 116006};
    const juce::File seeds = juce::File(Z_SOURCE_DIR).getChildFile("fuzz/corpus/control_element_fuzzer");
    int checked = 0;
    for (const auto& file : seeds.findChildFiles(juce::File::findFiles, false, "*.xml"))
    {
        auto element = ZInputText::ZparseXMLText(file.loadFileAsString());
        // getIntAttribute gives 0 when DEF_ID is absent, and 0 is not in the list, so such a file
        // is skipped like those of other elements.
        if (element == nullptr || !ids.contains(element->getIntAttribute("DEF_ID")))
            continue;
        SCOPED_TRACE(file.getFullPathName().toStdString());
        auto first = make<ZControlBaseComponent>(element->getIntAttribute("DEF_ID"));
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->ZloadXML(element.get()));
        const auto saved = writeControl(*first, true, true, true);
        auto second = read<ZControlBaseComponent>(saved);
        ASSERT_NE(second, nullptr) << saved;
        EXPECT_EQ(writeControl(*second, true, true, true), saved);
        ++checked;
    }
    // findChildFiles gives an empty list for a folder that does not exist; without this check the
    // test would then pass having compared nothing.
    EXPECT_GT(checked, 0);
}
