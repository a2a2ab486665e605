// Web export of controls: the control part of an entry (binding, range, value texts, ui line),
// one configuration row per parameter, and the button and dial entries and fragments of every
// type, byte for byte; model texts stay inside their script strings.
#include "ZControlTestSupport.h"

#include "model/controls/ZControlButtonComponent.h"
#include "model/devices/ZWebPanelFiles.h"

#include <unordered_map>

using namespace zcontrol;

namespace
{
using Hash = ZControlPanelWebContainer::ZControlHash;

// Frees what the writers registered in the hash when the test scope ends, which also covers the
// early return of a failed ASSERT.
struct HashOwner
{
    Hash hash{101};
    ~HashOwner() { ZWebPanelFiles::ZcleanupControlHash(hash); }
};

struct Written
{
    juce::String script, page;
    bool ok = false;
    int counter = 0;
};

// Runs one control's web export into memory. The counter goes in as the index of the entry in the
// object list and comes back advanced, so the caller can check both. The page number is a local
// copy, and whatever the export does to it does not reach the caller.
Written write(ZSizableComponent& item, Hash& hash, int pageNumber = 0, int counter = 0)
{
    juce::MemoryOutputStream script, page;
    Written out;
    out.counter = counter;
    out.ok = item.ZgenerateWebFiles(&page, &script, hash, pageNumber, out.counter);
    // The streams are read after the export has returned, and also when it failed, so a test can
    // look at a partial result.
    out.script = script.toUTF8();
    out.page = page.toUTF8();
    return out;
}

// Collects the configuration rows of one control. Each row written is taken out of the hash, so
// the order in which controls are asked matters, and a second call for the same control gives
// nothing.
juce::String config(ZSizableComponent& item, Hash& hash)
{
    juce::MemoryOutputStream rows;
    EXPECT_TRUE(item.ZgenerateWebConfigFiles(&rows, hash));
    return rows.toUTF8();
}

// Geometry and colours the common fields write as C_common.
void place(ZControlBaseComponent& control, juce::uint16 id)
{
    control.componentID = id;
    control.x = 10;
    control.y = 20;
    control.width = 100;
    control.height = 40;
    control.fontSize = 15;
    control.fillColour = "Red";
    control.borderColour = "Grey";
    control.textColour = "White";
    // The three marker values mean that the control sets no limit of its own. A bound control then
    // takes the definition's values; an unbound one writes the markers as they are, which is what
    // C_unbound spells out.
    control.maxValue = ZControlBaseComponent::C_notSetMax;
    control.minValue = ZControlBaseComponent::C_notSetMin;
    control.stepValue = ZControlBaseComponent::C_notSetStep;
    control.showUnit = true;
    control.nonControllable = false;
}

// The exported y is 30 more than the control's own: place sets 20 and the entry says 50.
const juce::String C_common = "x:10, y:50, width:100, height:40,\n"
                              "fontSize:15, objColor:\"Red\", borderColor:\"Grey\", textColor:\"White\",\n";
const juce::String C_unbound = "numParam:0,\nnonControl:false,\nuimax:2147483647, uimin:-2147483647, "
                               "uistep:2147483647, unit:\"\", showunit:true, precision:0";

// The opening of an entry up to the object name. The index is the counter before the export
// advances it, and the blank after the last comma is part of the expected bytes.
juce::String head(int index, const juce::String& kind, int id)
{
    return "G_objectList[" + juce::String(index) + "] =\n{\nobjType:\"" + kind + "\", objName:\"Z_" + juce::String(id) +
           "\", \n";
}

// The caller owns the button. The pointer is null if the object made for this ID is of another
// class.
std::unique_ptr<ZControlButtonComponent> makeButton()
{
    zdsp::loadBuiltInDefinitions();
    return std::unique_ptr<ZControlButtonComponent>(
        dynamic_cast<ZControlButtonComponent*>(ZBaseObject::ZcreateObject(112005, nullptr, nullptr)));
}

// A parameter with one key attribute: the given text, or the number 7 when the text is empty. The
// second form has no name, so the export has no text to use as its target. The caller hands the
// raw pointer to a parameter list.
ZDSPGenericParameterID* luaParameter(const juce::String& key)
{
    auto* id = new ZDSPGenericParameterID();
    id->ZclearData();
    if (key.isNotEmpty())
        id->ZaddKeyAttr(key);
    else
        id->ZaddKeyAttr(7);
    // In the export this ID does not appear alone: it is written as 0xF0000000A000001, with an F
    // set at bit 56 above the 32-bit part.
    id->ZsetDevicePhysicalID(0x0a000001);
    return id;
}

ZDSPRaruzoviruParameterID* raruzoviruParameter(const juce::String& module, juce::uint64 device)
{
    auto* id = new ZDSPRaruzoviruParameterID();
    id->awDescription.moduleName = module;
    id->awDescription.controlName = "gain";
    id->ZsetDevicePhysicalID(device);
    // The key is built last, when module, control and device have their final values.
    id->ZregenerateProxyKey();
    return id;
}

// Lends a built-in parameter definition other values for one test.
struct DefinitionPatch
{
    // Takes copies of the value map and the maximum before the test changes them, so the patch has
    // to be made before the first change. Other fields of the definition are not saved and would
    // stay changed.
    explicit DefinitionPatch(ZParameterDefinition& d) : definition(d), saved(d.valueMap), max(d.maxValue) {}
    // The built-in definitions are shared by all tests in the process, so the old values must go
    // back even when an ASSERT ends the test early.
    ~DefinitionPatch()
    {
        definition.valueMap = saved;
        definition.maxValue = max;
    }
    ZParameterDefinition& definition;
    std::unordered_map<int, juce::String> saved;
    int max;
};
} // namespace

// Follows one dial through three exports: bound with its own limits, bound with other flags, and
// unbound. The max, min and step line shows the definition's range, while the uimax, uimin and
// uistep line shows what is left after the control's own limits.
TEST(ZControlWeb, ControlPartOfABoundDialByteExact)
{
    ztest::LogCapture log;
    auto dial = makeDial();
    ASSERT_NE(dial, nullptr);
    place(*dial, 7);
    dial->dialType = 1;
    dial->maxValue = 100; // narrows the definition's 200
    dial->stepValue = 10; // coarser than its 5
    ASSERT_TRUE(dial->ZaddDSPParameter(gainParameter(3, 1, 0x1234)));

    HashOwner owner;
    // Starting at counter 2 makes the entry index differ from zero, so a writer that ignored the
    // counter would be noticed.
    const Written out = write(*dial, owner.hash, 0, 2);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.counter, 3);
    // The device ID is padded to 12 hex digits. uimax is the control's 100 since it lies below
    // 200, uimin is the definition's because none was set, and uistep is the control's 10 since it
    // is coarser than 5.
    EXPECT_EQ(out.script, head(2, "Dial", 7) + C_common +
                              "numParam:1,\n"
                              "device:[0x000000001234],\n"
                              "raruzoviruControl:false,\n"
                              "modName:[\"GAIN___0\"],\n"
                              "modType:[0],\n"
                              "modNum:[1],\n"
                              "channel:[3],\n"
                              "aux:[0],\n"
                              "param:[1],\n"
                              "max:200, min:-1000, step:5,\n"
                              "nonControl:false,\n"
                              "uimax:100, uimin:-1000, uistep:10, unit:\"dB\", showunit:true, precision:1"
                              "\n};\n");
    EXPECT_EQ(out.page, "   <!-- Round Dial -->\n"
                        "   <div class=\"ZDialObject\" id=\"Z_7_Obj\" >\n"
                        "   <div class=\"ZDialRotateThumb\" id=\"Z_7_RotateThumb\" ></div>\n"
                        "   <div class=\"ZDialUp\" id=\"Z_7_Up\" ></div>\n"
                        "   <div class=\"ZDialDown\" id=\"Z_7_Down\" ></div>\n"
                        "   <div class=\"ZDialValueHolder\" id=\"Z_7_ValueHolder\">\n"
                        "   <input class=\"ZDialValue\" id=\"Z_7_Value\" type=\"text\" ></div>\n"
                        "   <div class=\"ZControlOff\" id=\"Z_7_Off\"></div>\n"
                        "   </div>\n");
    // One bound parameter makes one entry in the hash, which the configuration writer uses later.
    EXPECT_EQ(owner.hash.size(), 1);

    // A finer own step loses to the definition's; flags and a wide device ID.
    dial->stepValue = 2;
    // With the unit switched off the entry still names it; only the showunit flag changes.
    dial->showUnit = false;
    dial->nonControllable = true;
    // Twelve digits are a minimum width, not a limit: an ID that needs all 16 is written in full.
    dial->parameterList.getFirst()->ZsetDevicePhysicalID(0xFEDCBA9876543210ull);
    const Written again = write(*dial, owner.hash);
    EXPECT_TRUE(again.script.contains("device:[0xFEDCBA9876543210],\n")) << again.script;
    EXPECT_TRUE(again.script.contains(
        "nonControl:true,\nuimax:100, uimin:-1000, uistep:5, unit:\"dB\", showunit:false, precision:1\n};\n"));
    // A dial that cannot be controlled keeps its value input but makes it read-only.
    EXPECT_TRUE(again.page.contains("type=\"text\" readonly></div>\n"));

    // Without bound parameters: no binding lines, nothing registered.
    auto unbound = makeDial();
    place(*unbound, 0);
    // Type 0 has no kind and no fragment, yet the entry is written and the export succeeds, so the
    // list has no gap at its index.
    unbound->dialType = 0;
    HashOwner empty;
    const Written none = write(*unbound, empty.hash);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.script, head(0, "", 0) + C_common + C_unbound + "\n};\n");
    EXPECT_EQ(none.page, "");
    EXPECT_EQ(empty.hash.size(), 0);
    EXPECT_EQ(config(*unbound, empty.hash), "");
}

TEST(ZControlWeb, ValueTextsFromTheDefinitionOrTheDynamicNames)
{
    ztest::LogCapture log;
    ZParameterDefinition* mute = gainDefinition(2);
    ASSERT_NE(mute, nullptr);
    // Must stand before the two changes below, as it saves the values it finds.
    const DefinitionPatch patch(*mute);
    mute->maxValue = 2;
    // One text with a double quote, a backslash, angle brackets and a line feed. The export writes
    // the first two with a backslash, the brackets as \x3C and \x3E, and the line feed as \n, so
    // the string neither ends early nor closes the script block.
    mute->valueMap[2] = "Say \"hi\" \\ </script>\nnext";

    auto dial = makeDial();
    place(*dial, 1);
    ASSERT_TRUE(dial->ZaddDSPParameter(gainParameter(1, 2)));
    const juce::String fromDefinition =
        "mapStr:true, str:[\"Off\", \"On\", \"Say \\\"hi\\\" \\\\ \\x3C/script\\x3E\\nnext\"],\n";
    struct Case
    {
        bool dynamic;
        int max, min;
        juce::String expected;
    };
    // Five dynamic names are set, but the export writes only as many as the range has values. The
    // unset limits take the definition's 0 to 2 and give three names, and 0 to 1 gives two. With
    // maximum 0 and minimum 1 the span is negative, so the definition's texts are used instead.
    const Case cases[] = {
        {false, ZControlBaseComponent::C_notSetMax, ZControlBaseComponent::C_notSetMin, fromDefinition},
        {true, ZControlBaseComponent::C_notSetMax, ZControlBaseComponent::C_notSetMin,
         "mapStr:true, str:[\"A\", \"B\", \"C\"],\n"},
        {true, 1, 0, "mapStr:true, str:[\"A\", \"B\"],\n"},
        {true, 0, 1, fromDefinition}, // a negative span
    };
    for (const Case& c : cases)
    {
        dial->hasDynamicNames = c.dynamic;
        dial->dynamicDisplayNames = {"A", "B", "C", "D", "E"};
        dial->maxValue = c.max;
        dial->minValue = c.min;
        HashOwner owner;
        const juce::String script = write(*dial, owner.hash).script;
        // The limits before the texts stay those of the definition in every row, even where the
        // control's own range is smaller.
        EXPECT_TRUE(script.contains("max:2, min:0, step:1,\n" + c.expected + "nonControl:false,\n")) << script;
    }

    // A definition without value texts writes none.
    auto gain = makeDial();
    place(*gain, 2);
    ASSERT_TRUE(gain->ZaddDSPParameter(gainParameter(1, 1)));
    HashOwner owner;
    EXPECT_FALSE(write(*gain, owner.hash).script.contains("mapStr"));
}

TEST(ZControlWeb, TargetsOfRaruzoviruLuaAndGenericControls)
{
    ztest::LogCapture log;
    HashOwner owner;

    // Raruzoviru: a maker parameter in second place counts and has its device, but no target.
    auto raruzoviru = makeDial();
    place(*raruzoviru, 3);
    raruzoviru->ZsetControlType(Z_CONTROL_TYPE_RARUZOVIRU);
    raruzoviru->parameterList.add(raruzoviruParameter("Mod\"1", 0x1));
    raruzoviru->parameterList.add(gainParameter(1, 1, 0x2));
    raruzoviru->parameterList.add(raruzoviruParameter("Mod3", 0x3));
    // The targets are copied before the export, from the first and third parameters. The one
    // between them is of another class and has no control string.
    const juce::String strings[] = {
        dynamic_cast<ZDSPRaruzoviruParameterID*>(raruzoviru->parameterList[0])->controlString,
        dynamic_cast<ZDSPRaruzoviruParameterID*>(raruzoviru->parameterList[2])->controlString};
    ASSERT_TRUE(strings[0].startsWith("/awdsp/Mod\"1/gain")) << strings[0];
    // Three devices but two targets, so the positions in the two lists do not match once a
    // parameter without a target stands in between.
    const juce::String script = write(*raruzoviru, owner.hash).script;
    EXPECT_TRUE(script.contains(C_common +
                                "numParam:3,\n"
                                "device:[0x000000000001, 0x000000000002, 0x000000000003],\n"
                                "raruzoviruControl:true,\nprotocolTarget:[\"" +
                                strings[0].replace("\"", "\\\"") + "\", \"" + strings[1] + "\"],\nnonControl:false,\n"))
        << script;

    // Lua driver: each parameter's first text key; one without names no target.
    auto lua = makeDial();
    place(*lua, 4);
    lua->ZsetControlType(Z_CONTROL_TYPE_LUA_DRIVER);
    lua->parameterList.add(luaParameter("Volume"));
    lua->parameterList.add(luaParameter({}));
    lua->parameterList.add(luaParameter("a\\b"));
    // Unlike the gain parameter above, a Lua parameter without a name keeps its place in the
    // target list as an empty string, so here targets and devices stay aligned.
    const juce::String luaScript = write(*lua, owner.hash).script;
    EXPECT_TRUE(luaScript.contains("numParam:3,\ndevice:[0xF0000000A000001, 0xF0000000A000001, 0xF0000000A000001],\n"
                                   "raruzoviruControl:true,\nprotocolTarget:[\"Volume\", \"\", \"a\\\\b\"],\n"
                                   "nonControl:false,\n"))
        << luaScript;

    // The same parameters on a generic-protocol control take the six lists.
    lua->ZsetControlType(Z_CONTROL_TYPE_GENERIC);
    const juce::String generic = write(*lua, owner.hash).script;
    EXPECT_TRUE(generic.contains("raruzoviruControl:false,\nmodName:[\"\", \"\", \"\"],\nmodType:[0, 0, 0],\n"))
        << generic;
}

TEST(ZControlWeb, OneConfigurationRowPerParameterListingItsPages)
{
    ztest::LogCapture log;
    HashOwner owner;
    std::vector<std::unique_ptr<ZControlDialComponent>> dials;
    // All three dials are bound to the same parameter on the same device, so they share one row
    // and each export just adds its page to it.
    for (int i = 0; i < 3; ++i)
    {
        dials.push_back(makeDial());
        place(*dials.back(), (juce::uint16)(i + 1));
        ASSERT_TRUE(dials.back()->ZaddDSPParameter(gainParameter(1, 1, 0x10)));
    }
    // The second parameter belongs to the middle dial alone and needs a row of its own.
    ASSERT_TRUE(dials[1]->ZaddDSPParameter(gainParameter(2, 2, 0x10)));
    ASSERT_TRUE(write(*dials[0], owner.hash, 0).ok);
    ASSERT_TRUE(write(*dials[1], owner.hash, 0).ok);
    ASSERT_TRUE(write(*dials[2], owner.hash, 2).ok);
    // Pages are kept in slots by remainder: 101 modulo 101 is 0, the slot of page 0. Both numbers
    // must survive, so a shared slot may not be taken for the same page.
    ASSERT_TRUE(write(*dials[2], owner.hash, 101).ok); // shares slot 0 of the page set with page 0

    // Page 0 is listed once although two dials were written for it. The order follows the slots,
    // with the later page first within a slot: 101 and 0 share slot 0, and 2 comes after them.
    EXPECT_EQ(config(*dials[0], owner.hash),
              "<DSP DEV=\"0x000000000010\" NAME=\"GAIN___0\" MT=\"0\" MOD=\"1\" CH=\"1\" AUX=\"0\" PARAM=\"1\" "
              "PAGE=\"101, 0, 2\" ></DSP>\n");
    // The row the middle dial shares with the first has already been written and removed, so only
    // the row of its second parameter is left.
    EXPECT_EQ(config(*dials[1], owner.hash), "<DSP DEV=\"0x000000000010\" NAME=\"GAIN___0\" MT=\"0\" MOD=\"1\" "
                                             "CH=\"2\" AUX=\"0\" PARAM=\"2\" PAGE=\"0\" ></DSP>\n");
    // The last dial has nothing left to write, and the hash is empty once every row has been
    // handed out.
    EXPECT_EQ(config(*dials[2], owner.hash), "");
    EXPECT_EQ(owner.hash.size(), 0);

    // A module name is escaped for its attribute.
    auto odd = makeDial();
    place(*odd, 9);
    auto parameter = gainParameter(1, 1, 0x11);
    // The name holds each character that could end or distort an attribute. The line feed becomes
    // a numeric reference, because an XML reader would turn a raw one into a space.
    parameter->ZsetModuleDefinitionName("A\"<&>\n");
    odd->parameterList.add(std::move(parameter));
    ASSERT_TRUE(write(*odd, owner.hash, 4).ok);
    EXPECT_EQ(config(*odd, owner.hash), "<DSP DEV=\"0x000000000011\" NAME=\"A&quot;&lt;&amp;&gt;&#10;\" MT=\"0\" "
                                        "MOD=\"1\" CH=\"1\" AUX=\"0\" PARAM=\"1\" PAGE=\"4\" ></DSP>\n");
}

TEST(ZControlWeb, ParametersWhoseKeyTextsHashAlikeKeepTheirOwnRows)
{
    ztest::LogCapture log;
    // Two devices whose key texts for the same parameter share a 32-bit hash.
    std::unique_ptr<ZDSPZorvanParameterID> probe(gainParameter(1, 1));
    // Maps each hash to the first device that produced it, so a repeated hash leads straight to
    // its partner.
    std::unordered_map<int, juce::uint64> seen;
    juce::uint64 devices[2] = {0, 0};
    // Comparing each new hash with all earlier ones makes a match likely long before the limit: 2
    // to the power of 20 texts form about 2 to the power of 39 pairs against 2 to the power of 32
    // hash values, so about 128 matches are expected.
    for (juce::uint64 i = 1; i < (1u << 20) && devices[1] == 0; ++i)
    {
        const juce::uint64 device = (i * 0x9E3779B97F4A7C15ull) >> 16; // spread, so the texts hash apart
        probe->ZsetDevicePhysicalID(device);
        // Rebuilt in every round because the device has just changed. The device number and the
        // parameter's key are joined by a colon, and the hash is taken from the whole text.
        const int hash = (juce::String(device) + ":" + juce::String(probe->ZregenerateProxyKey())).hashCode();
        // emplace does not overwrite: when the hash is already present, added is false and the
        // iterator points to the earlier device, which becomes the first of the pair.
        const auto [at, added] = seen.emplace(hash, device);
        if (!added)
        {
            devices[0] = at->second;
            devices[1] = device;
        }
    }
    // Stops the test if the search found no pair, since the checks below would then prove nothing.
    ASSERT_NE(devices[1], 0u);

    HashOwner owner;
    auto a = makeDial(), b = makeDial();
    place(*a, 1);
    place(*b, 2);
    ASSERT_TRUE(a->ZaddDSPParameter(gainParameter(1, 1, devices[0])));
    ASSERT_TRUE(b->ZaddDSPParameter(gainParameter(1, 1, devices[1])));
    ASSERT_TRUE(write(*a, owner.hash, 0).ok);
    ASSERT_TRUE(write(*b, owner.hash, 1).ok);
    // Each row must list its own page and no other. If a matching hash were enough to count as the
    // same parameter, one row would hold both pages and the other dial would have none.
    EXPECT_TRUE(config(*a, owner.hash).contains("PAGE=\"0\""));
    EXPECT_TRUE(config(*b, owner.hash).contains("PAGE=\"1\""));
    // Both rows were found again and removed, although their texts hash alike.
    EXPECT_EQ(owner.hash.size(), 0);
}

TEST(ZControlWeb, EveryButtonTypeByteExact)
{
    ztest::LogCapture log;
    auto button = makeButton();
    ASSERT_NE(button, nullptr);
    place(*button, 12);
    button->buttonOffText = "Off";
    button->buttonOnText = "On";
    button->buttonOffColor = "DarkGrey";
    button->buttonImageName = "Off.png";
    button->buttonOnImageName = "On.png";
    button->buttonReverse = false;
    button->targetValue = -3;
    button->buttonMomentaryMinHoldTime = 400; // never written
    button->buttonMomentaryRepeatTime = 90;

    // An action button writes its target value under the name actionValue. Both this text and the
    // toggle text end in a line feed of their own, which leaves a blank line before the closing
    // brace.
    const juce::String action = ",\nobjLabel:\"Off\", actionValue:-3\n";
    const juce::String toggle = ",\nobjLabel:\"Off\", objOnLabel:\"On\", objOffColor:\"DarkGrey\", reverse:false\n";
    const juce::String images = ",\nimage:\"Off.png\", onImage:\"On.png\"";
    struct Case
    {
        int type;
        const char* kind;
        juce::String fields;
        const char* comment;
    };
    // The kind and the comment in the fragment are chosen separately: type 11 uses the kind of the
    // round toggle button but is marked as momentary in the page. The momentary types write the
    // same fields as the toggles. Numbers outside 1 to 13 behave like type 0, with an empty kind
    // and no fragment.
    const Case cases[] = {
        {0, "", "", nullptr},
        {1, "ActionButton", action, "Action"},
        {2, "ActionColorButton", action, "Action"},
        {3, "ActionRoundButton", action, "Action"},
        {4, "ToggleButton", toggle, "Toggle"},
        {5, "ToggleColorButton", toggle, "Toggle"},
        {6, "ToggleRoundButton", toggle, "Toggle"},
        {7, "ActionImageButton", ",\nimage:\"Off.png\"" + action, "Action"},
        {8, "ToggleImageButton", images + toggle, "Toggle"},
        {9, "ActionSimpleButton", action, "Action"},
        {10, "ToggleSimpleButton", toggle, "Toggle"},
        {11, "ToggleRoundButton", toggle, "Momentary"},
        {12, "MomentaryImageButton", images + toggle, "Momentary"},
        {13, "MomentarySimpleButton", toggle, "Momentary"},
        {14, "", "", nullptr},
        {-1, "", "", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        button->buttonType = c.type;
        // A new hash for each type keeps the cases apart.
        HashOwner owner;
        // Index 3 in and counter 4 out hold for the types without a widget too, so an unknown type
        // still takes its place in the list.
        const Written out = write(*button, owner.hash, 0, 3);
        EXPECT_TRUE(out.ok);
        EXPECT_EQ(out.counter, 4);
        EXPECT_EQ(out.script, head(3, c.kind, 12) + C_common + C_unbound + c.fields + "\n};\n");
        // Every type with a fragment has the same five elements; the look is left to the kind in
        // the script entry. A null comment marks the types that write nothing to the page.
        const juce::String fragment = c.comment == nullptr
                                          ? juce::String()
                                          : "   <!-- " + juce::String(c.comment) +
                                                " Button -->\n"
                                                "   <div class=\"ZButtonObject\" id=\"Z_12_Obj\" >\n"
                                                "   <div class=\"ZButtonOffMask\" id=\"Z_12_OffMask\"></div>\n"
                                                "   <div class=\"ZButtonName\" id=\"Z_12_Name\"></div>\n"
                                                "   <div class=\"ZButtonAction\" id=\"Z_12_Action\"></div>\n"
                                                "   <div class=\"ZControlOff\" id=\"Z_12_Off\"></div>\n"
                                                "   </div>\n";
        EXPECT_EQ(out.page, fragment);
    }

    // Labels lose their line feeds; every text stays inside its string; reverse and default colour.
    button->buttonType = 8;
    button->buttonOffText = "Say \"hi\"\n\\ </script><!--";
    button->buttonOnText = "";
    button->buttonOffColor = "";
    button->buttonImageName = "a\"b.png";
    // The single quote and the carriage return are escaped as well, although the strings are
    // written in double quotes.
    button->buttonOnImageName = "c\r'd.png";
    button->buttonReverse = true;
    HashOwner owner;
    // Empty texts are written as empty strings and not left out, so the entry has the same fields
    // in every case.
    EXPECT_TRUE(write(*button, owner.hash)
                    .script.endsWith(",\nimage:\"a\\\"b.png\", onImage:\"c\\r\\'d.png\",\n"
                                     "objLabel:\"Say \\\"hi\\\" \\\\ \\x3C/script\\x3E\\x3C!--\", objOnLabel:\"\", "
                                     "objOffColor:\"\", reverse:true\n\n};\n"));
}

TEST(ZControlWeb, EveryDialTypeByteExact)
{
    ztest::LogCapture log;
    auto dial = makeDial();
    place(*dial, 7);
    dial->knobColorName = "WhiteSmoke";
    dial->railColorName = "Grey";
    dial->optionLabel = "Low Mid High"; // written by Lua-driven option dials only

    // The pieces below are put together in the table, so a piece shared by several types is
    // spelled out once and has to match in each of them.
    const juce::String rotate = "   <div class=\"ZDialRotateThumb\" id=\"Z_7_RotateThumb\" ></div>\n";
    const juce::String up = "   <div class=\"ZDialUp\" id=\"Z_7_Up\" ></div>\n";
    const juce::String down = "   <div class=\"ZDialDown\" id=\"Z_7_Down\" ></div>\n";
    const juce::String scales = "   <div class=\"ZDial1X\" id=\"Z_7_1X\" ></div>\n"
                                "   <div class=\"ZDial5X\" id=\"Z_7_5X\" ></div>\n"
                                "   <div class=\"ZDial10X\" id=\"Z_7_10X\" ></div>\n";
    const juce::String text = "   <div class=\"ZDialThumb\" id=\"Z_7_Thumb\" ></div>\n"
                              "   <div class=\"ZDialIndicator\" id=\"Z_7_Indicator\" ></div>\n";
    const juce::String vSlit = "   <div class=\"ZVerticalSliderSlit\" id=\"Z_7_Slit\"></div>\n";
    const juce::String hSlit = "   <div class=\"ZHorizontalSliderSlit\" id=\"Z_7_Slit\"></div>\n";
    // The mark lies inside the thumb, and the closing tag of the thumb has no indentation. The
    // test compares bytes, so this must stay as it is.
    const juce::String simpleRotate =
        "   <div class=\"ZDialSimpleRotateThumb\" id=\"Z_7_RotateThumb\" >\n"
        "        <div class=\"ZDialSimpleRotateMark\" id=\"Z_7_RotateMark\" ></div>\n</div>\n";
    const juce::String select = "   <select class=\"ZOptionSelect\" id=\"Z_7_Select\" ></select>\n";
    // The class varies while the id does not: the simple sliders have a thumb class of their own
    // but share the slit and the value field with the plain ones.
    auto thumb = [](const char* cls)
    { return "   <div class=\"" + juce::String(cls) + "\" id=\"Z_7_Thumb\"></div>\n"; };
    // The holder and the input take their class from one prefix. The holder's closing tag stands
    // on the same line as the input.
    auto value = [](const char* prefix)
    {
        return "   <div class=\"" + juce::String(prefix) + "ValueHolder\" id=\"Z_7_ValueHolder\">\n" +
               "   <input class=\"" + prefix + "Value\" id=\"Z_7_Value\" type=\"text\" ></div>\n";
    };
    const juce::String colours = ",\nobjKnobColor:\"WhiteSmoke\", objRailColor:\"Grey\"";
    struct Case
    {
        int type;
        const char* kind;
        const char* comment;
        const char* object;
        juce::String inner;
        bool colours;
    };
    // Some types share parts. Type 8 has the fragment of type 4, comment included, and differs by
    // its kind; types 7 and 12 have the same kind and elements and differ by the comment. Type 13
    // is past the last one and behaves like type 0.
    const Case cases[] = {
        {0, "", nullptr, nullptr, {}, false},
        {1, "Dial", "Round Dial", "ZDialObject", rotate + up + down + value("ZDial"), false},
        {2, "VerticalSlider", "Vertical Slider", "ZVerticalSliderObject",
         vSlit + thumb("ZVerticalSliderThumb") + value("ZVerticalSlider"), false},
        {3, "HorizontalSlider", "Horizontal Slider", "ZHorizontalSliderObject",
         hSlit + thumb("ZHorizontalSliderThumb") + value("ZHorizontalSlider"), false},
        {4, "TextDial", "Text Dial", "ZDialObject", text + value("ZDial"), false},
        {5, "UpDownDial", "Up Down Dial", "ZDialObject", up + down + value("ZDial"), false},
        {6, "UpDownScaleDial", "Up Down Scale Dial", "ZDialObject", up + down + scales + value("ZDial"), false},
        {7, "OptionDial", "Option Dial", "ZOptionObject", select, false},
        {8, "CompactDial", "Text Dial", "ZDialObject", text + value("ZDial"), false},
        {9, "VerticalSimpleSlider", "Vertical Simple Slider", "ZVerticalSliderObject",
         vSlit + thumb("ZVerticalSimpleSliderThumb") + value("ZVerticalSlider"), true},
        {10, "HorizontalSimpleSlider", "Horizontal Simple Slider", "ZHorizontalSliderObject",
         hSlit + thumb("ZHorizontalSimpleSliderThumb") + value("ZHorizontalSlider"), true},
        {11, "SimpleDial", "Simple Round Dial", "ZDialObject", simpleRotate + up + down + value("ZDial"), true},
        {12, "OptionDial", "Radio Button Dial TEMP use Option menu", "ZOptionObject", select, false},
        {13, "", nullptr, nullptr, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        dial->dialType = c.type;
        HashOwner owner;
        const Written out = write(*dial, owner.hash, 0, 2);
        EXPECT_TRUE(out.ok);
        EXPECT_EQ(out.counter, 3);
        // The option label set above must not show up for type 7 here, because this dial is not
        // driven by a Lua driver.
        EXPECT_EQ(out.script, head(2, c.kind, 7) + C_common + C_unbound + (c.colours ? colours : "") + "\n};\n");
        // The object element opens the fragment and the off cover closes it; what stands between
        // them is the part that depends on the type.
        const juce::String fragment = c.comment == nullptr
                                          ? juce::String()
                                          : "   <!-- " + juce::String(c.comment) + " -->\n   <div class=\"" + c.object +
                                                "\" id=\"Z_7_Obj\" >\n" + c.inner +
                                                "   <div class=\"ZControlOff\" id=\"Z_7_Off\"></div>\n   </div>\n";
        EXPECT_EQ(out.page, fragment);
    }

    // Non-controllable option menus are disabled; simple types write empty colours too.
    dial->nonControllable = true;
    dial->dialType = 12;
    // One owner serves both exports below: the dial has no parameters, so nothing is registered in
    // it.
    HashOwner owner;
    EXPECT_TRUE(write(*dial, owner.hash)
                    .page.contains("   <select class=\"ZOptionSelect\" id=\"Z_7_Select\" disabled></select>\n"));
    dial->dialType = 9;
    dial->knobColorName = "";
    dial->railColorName = "a\"</script>";
    EXPECT_TRUE(write(*dial, owner.hash)
                    .script.endsWith(",\nobjKnobColor:\"\", objRailColor:\"a\\\"\\x3C/script\\x3E\"\n};\n"));
}

TEST(ZControlWeb, OptionTextsOfLuaDrivenOptionDials)
{
    ztest::LogCapture log;
    auto dial = makeDial();
    place(*dial, 5);
    dial->dialType = 7;
    dial->ZsetControlType(Z_CONTROL_TYPE_LUA_DRIVER);
    struct Case
    {
        const char* option;
        const char* line;
    };
    // Space, tab, carriage return and line feed each end a text, and a comma does not. Separators
    // are not merged, so two in a row, or one at either end, give an empty text: the \r\n pair
    // puts an empty string between b and c. The word dynamic counts only when it is the whole
    // label in this exact case. An empty label writes no line.
    const Case cases[] = {
        {"Low Mid High", "mapStr:true, str:[\"Low\", \"Mid\", \"High\"],\n"},
        {"dynamic", "dynamicOptions:true,\n"},
        {"Dynamic", "mapStr:true, str:[\"Dynamic\"],\n"},
        {"dynamic ", "mapStr:true, str:[\"dynamic\", \"\"],\n"},
        {"OFF, ON", "mapStr:true, str:[\"OFF,\", \"ON\"],\n"},
        {"A  B", "mapStr:true, str:[\"A\", \"\", \"B\"],\n"},
        {" A", "mapStr:true, str:[\"\", \"A\"],\n"},
        {"PEQ,LO-SH,HI-SH", "mapStr:true, str:[\"PEQ,LO-SH,HI-SH\"],\n"},
        {"a\tb\r\nc", "mapStr:true, str:[\"a\", \"b\", \"\", \"c\"],\n"},
        {"\"q\" <\\/script>", "mapStr:true, str:[\"\\\"q\\\"\", \"\\x3C\\\\/script\\x3E\"],\n"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.option);
        dial->optionLabel = juce::String::fromUTF8(c.option);
        HashOwner owner;
        // The option line comes right after the object name and before the common fields, so
        // comparing the start of the entry fixes its position as well as its text.
        EXPECT_TRUE(write(*dial, owner.hash).script.startsWith(head(0, "OptionDial", 5) + c.line + C_common));
    }

    // Other bindings and the radio-button dial write none.
    dial->optionLabel = "Low Mid High";
    // The common fields following the head directly prove that no option line was written, neither
    // for another binding of type 7 nor for a Lua-driven type 12.
    for (const auto& [type, kind] : {std::pair{7, Z_CONTROL_TYPE_ZORVAN}, std::pair{7, Z_CONTROL_TYPE_3RD_PARTY},
                                     std::pair{7, Z_CONTROL_TYPE_GENERIC}, std::pair{7, Z_CONTROL_TYPE_RARUZOVIRU},
                                     std::pair{12, Z_CONTROL_TYPE_LUA_DRIVER}})
    {
        dial->dialType = type;
        dial->ZsetControlType(kind);
        HashOwner owner;
        EXPECT_TRUE(write(*dial, owner.hash).script.startsWith(head(0, "OptionDial", 5) + C_common)) << type << kind;
    }
}

// With no page stream the base writer refuses. The head has been written and the counter advanced
// by then, so a caller that gets false is left with an opened entry in its script.
TEST(ZControlWeb, RefusedBaseWriterStopsTheEntry)
{
    ztest::LogCapture log;
    auto button = makeButton();
    place(*button, 4);
    button->buttonType = 4;
    ASSERT_TRUE(button->ZaddDSPParameter(gainParameter(1, 1, 0x5)));
    HashOwner owner;
    juce::MemoryOutputStream script;
    int pageNumber = 0, counter = 0;
    EXPECT_FALSE(button->ZgenerateWebFiles(nullptr, &script, owner.hash, pageNumber, counter));
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(script.toUTF8(), head(0, "ToggleButton", 4));
    // The refusal comes before the parameters are registered, so the bound gain leaves no row
    // behind for the configuration file.
    EXPECT_EQ(owner.hash.size(), 0);
}
