// The COMPONENT element of controls and dials: exact texts under each writer-flag set, round
// trips, and the forms older files used.
#include "ZControlTestSupport.h"

using namespace zcontrol;

namespace
{
// Load, save, load, save: both saves equal (and the first equals the text when it is current).
juce::String roundTrip(const juce::String& text, bool first = true, bool second = false, bool third = false)
{
    // EXPECT is used throughout because the ASSERT macros return without a value and cannot stand
    // in a function that returns a string.
    bool loaded = false;
    auto one = readDial(text, &loaded);
    EXPECT_TRUE(loaded) << text;
    // An unreadable text ends here with an empty string, so callers that inspect the result fail
    // as well instead of dereferencing null.
    if (one == nullptr)
        return {};
    const auto saved = writeControl(*one, first, second, third);
    auto two = readDial(saved, &loaded);
    EXPECT_TRUE(loaded) << saved;
    // Comparing the saved texts covers whatever the writer puts out under these flags, without
    // naming the fields one by one.
    EXPECT_EQ(writeControl(*two, first, second, third), saved);
    return saved;
}

const juce::String C_size = " WIDTH=\"50\" HEIGHT=\"100\"";
// Built from C_size, which must stay defined above it: namespace-scope objects in one source file
// are initialised in the order they are written.
const juce::String C_head = "\n<COMPONENT DEF_ID=\"112000\"" + C_size +
                            " COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\"";
} // namespace

TEST(ZControlFileTest, FreshDialWritesNoControlAttributes)
{
    auto dial = makeDial();
    // The unset minimum is one above the smallest int. The smallest int itself therefore still
    // counts as a chosen value and is written out, which the next test relies on.
    EXPECT_EQ(dial->minValue, -2147483647);
    EXPECT_EQ(dial->ZgetValue().ZgetDevice(), juce::var(-1));
    EXPECT_EQ(dial->dialType, 2);
    EXPECT_FALSE(dial->ZisOnline());
    EXPECT_EQ((int) dial->width, 50);
    // DIAL_TYPE is written even for an untouched dial. A new dial has type 2 while an element
    // without the attribute reads as 0, so leaving it out would change the dial on reload.
    EXPECT_EQ(writeControl(*dial), C_head + " DIAL_TYPE=\"2\">\n</COMPONENT>");
}

TEST(ZControlFileTest, EveryBaseAttributeInOrderUnderEachFlagSet)
{
    auto dial = makeDial();
    dial->ZaddDSPParameter(gainParameter(0, 2, 0, ZORVAN_DSP_TYPE_VARNELLO)); // Mute: "Off", "On"
    dial->showUnit = false;
    dial->maxValue = 1;
    // Spelled as a subtraction because the literal 2147483648 does not fit an int, so negating it
    // would not give an int constant.
    dial->minValue = -2147483647 - 1;
    dial->stepValue = 1;
    // The unset target value is -1, so 0 is a real value and has to appear as VALUE.
    dial->targetValue = 0;
    dial->ZsetControlDescription("A \"b\" & <c>");
    dial->nonControllable = true;
    dial->ZsetOnlineDisabled(true);
    dial->ZsetUseAux(true);
    dial->ZsetAlwaysOnline(true);
    dial->ZsetNetworkDelay(300);
    dial->varconsoleDialType = "VerticalSlider";
    const juce::String attributes =
        C_head + " SHOW_UNIT=\"FALSE\" MAX=\"1\" MIN=\"-2147483648\" STEP=\"1\" VALUE=\"0\""
                 " CTRL_DESC=\"A &quot;b&quot; &amp; &lt;c&gt;\" NON_CONTROLLABLE=\"TRUE\" ONLINE_DISABLE=\"TRUE\""
                 " USE_AUX=\"TRUE\" ALWAYS_ONLINE=\"TRUE\" NET_DELAY=\"300\"";
    // The value description of the bound parameter: its range, step and the name of each value
    // from D_MIN to D_MAX. It sits between the base attributes and the dial's own.
    const juce::String snapshot = " D_MAX=\"1\" D_MIN=\"0\" D_STEP=\"1\" UNIT=\"\" PRECISION=\"0\" MAP_STR=\"TRUE\""
                                  " STR_0=\"Off\" STR_1=\"On\"";
    const juce::String body = ">\n<DSP_CONTROL DSP_TYPE=\"0\" MN=\"GAIN___0\"";
    struct Case
    {
        bool first, second, third;
        juce::String tail;
    };
    // The second flag adds the value description and the third adds DEF_NAME, independently of
    // each other, as the two last rows show. The base attributes stay the same in all four rows.
    const Case cases[] = {
        {true, false, false, " DIAL_TYPE=\"2\""},                                       // project file, schematic
        {false, true, true, snapshot + " DIAL_TYPE=\"2\" DEF_NAME=\"VerticalSlider\""}, // touch panel
        {false, false, true, " DIAL_TYPE=\"2\" DEF_NAME=\"VerticalSlider\""},           // PC panel
        {false, true, false, snapshot + " DIAL_TYPE=\"2\""},                            // wall controller
    };
    for (const auto& c : cases)
    {
        const auto text = writeControl(*dial, c.first, c.second, c.third);
        // The text is matched from its first character through the start of the DSP_CONTROL
        // element, so an attribute that moves or slips in between fails the test.
        EXPECT_TRUE(text.startsWith(attributes + c.tail + body)) << text;
        EXPECT_TRUE(text.endsWith("</DSP_CONTROL>\n</COMPONENT>")) << text;
    }
    // A control MAX below the definition's narrows the snapshot.
    dial->maxValue = 0;
    const auto narrowed = writeControl(*dial, false, true, false);
    // D_MAX falls to the dial's 0, and the list of names is cut with it: STR_1 is gone because
    // value 1 can no longer be reached.
    EXPECT_TRUE(narrowed.contains(" D_MAX=\"0\" D_MIN=\"0\" D_STEP=\"1\" UNIT=\"\" PRECISION=\"0\" MAP_STR=\"TRUE\""
                                  " STR_0=\"Off\" DIAL_TYPE"))
        << narrowed;
    // Covers reading back the smallest int and the escaped description along with the other
    // attributes.
    roundTrip(writeControl(*dial));
}

TEST(ZControlFileTest, TargetKindsAndTheirElements)
{
    struct Case
    {
        juce::String attribute, child;
        int kind;
        juce::String written, writtenChild;
    };
    // Each row gives the flag attribute and child element as read, the kind number expected, and
    // both as written again. The 3RD_PARTY spelling is read and replaced by THIRD_PARTY. Kinds 3
    // and 4 share the GENERIC_CONTROL element, so the flag attribute alone tells them apart on
    // reload. Flags must be upper case: GENERIC="true" leaves the dial at kind 1, whereas the
    // child element name is also taken in lower case.
    const Case cases[] = {
        {"", "DSP_CONTROL", 1, "", "DSP_CONTROL"},
        {" THIRD_PARTY=\"TRUE\"", "THIRD_PARTY_CONTROL", 2, " THIRD_PARTY=\"TRUE\"", "THIRD_PARTY_CONTROL"},
        {" THIRD_PARTY=\"FALSE\" 3RD_PARTY=\"TRUE\"", "3RD_PARTY_CONTROL", 2, " THIRD_PARTY=\"TRUE\"",
         "THIRD_PARTY_CONTROL"},
        {" GENERIC=\"TRUE\"", "GENERIC_CONTROL", 3, " GENERIC=\"TRUE\"", "GENERIC_CONTROL"},
        {" LUA_DRIVER=\"TRUE\"", "generic_control", 4, " LUA_DRIVER=\"TRUE\"", "GENERIC_CONTROL"},
        {" RARUZOVIRU=\"TRUE\"", "RARUZOVIRU_CONTROL", 5, " RARUZOVIRU=\"TRUE\"", "RARUZOVIRU_CONTROL"},
        {" GENERIC=\"true\"", "DSP_CONTROL", 1, "", "DSP_CONTROL"},
    };
    ztest::LogCapture log(ZLOG_WARNING);
    for (const auto& c : cases)
    {
        const juce::String text = "<COMPONENT DEF_ID=\"112000\"" + C_size + " DIAL_TYPE=\"2\"" + c.attribute + "><" +
                                  c.child + "/></COMPONENT>";
        bool loaded = false;
        auto dial = readDial(text, &loaded);
        ASSERT_TRUE(loaded) << text;
        EXPECT_EQ(dial->ZgetControlType(), c.kind) << text;
        // One child has to yield exactly one target; an element name that was not matched would
        // leave the list empty.
        ASSERT_EQ(dial->parameterList.size(), 1) << text;
        const auto saved = roundTrip(text);
        EXPECT_TRUE(saved.startsWith(C_head + c.written + " DIAL_TYPE=\"2\">\n<" + c.writtenChild)) << saved;
        EXPECT_FALSE(saved.contains("3RD_PARTY"));
        // A copy is bound to the same kind, with targets of the kind's class.
        auto copy = makeDial();
        dial->ZobjectClone(copy.get(), true);
        EXPECT_EQ(copy->ZgetControlType(), c.kind) << text;
        // Equal texts show that the copied targets are of the right class too, since the kind
        // decides which child element is written.
        EXPECT_EQ(writeControl(*copy), writeControl(*dial)) << text;
    }
    // A number no kind has leaves the binding as it was.
    ztest::LogCapture errors(ZLOG_ERROR);
    auto dial = makeDial();
    dial->ZsetControlType(Z_CONTROL_TYPE_GENERIC);
    // 0 and 6 lie just outside the valid kinds 1 to 5. Starting from a generic binding makes a
    // silent fall back to another kind visible.
    for (const int unknown : {0, 6, -1})
        dial->ZsetControlType(unknown);
    EXPECT_EQ(dial->ZgetControlType(), Z_CONTROL_TYPE_GENERIC);
    EXPECT_TRUE(errors.contains("ZControlBaseComponent::ZsetControlType: Invalid Control Type"));
}

TEST(ZControlFileTest, ReadingRulesAndLegacyForms)
{
    // SHOW_UNIT in lower case, the smallest MIN, a description for a generic target.
    auto dial = readDial("<COMPONENT DEF_ID=\"112000\" SHOW_UNIT=\"false\" MIN=\" -2147483648xyz\" GENERIC=\"TRUE\""
                         " CTRL_DESC=\"Lamp\"><GENERIC_CONTROL/></COMPONENT>");
    ASSERT_NE(dial, nullptr);
    // Only the exact text FALSE hides the unit. Lower-case false is ignored, so the dial keeps the
    // default and writes no SHOW_UNIT.
    EXPECT_TRUE(dial->showUnit);
    // The number is read past the leading blank and stops at the first character that is not a
    // digit, reaching the smallest int without overflowing.
    EXPECT_EQ(dial->minValue, -2147483647 - 1);
    // The description on the element is handed on to the generic target read from its child.
    EXPECT_EQ(dial->parameterList[0]->ZgetParameterDescriptionName(), "Lamp");
    const auto saved = writeControl(*dial);
    EXPECT_FALSE(saved.contains("SHOW_UNIT"));
    EXPECT_TRUE(saved.contains(" MIN=\"-2147483648\""));

    // The old single-parameter form: the parameter's attributes on the element itself.
    auto old = readDial("<COMPONENT DEF_ID=\"112000\" MOD_DEF_NAME=\"GAIN___0\" PARAM_ID=\"1\"/>");
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(old->parameterList.size(), 1);
    // A definition was found from the module name and parameter ID alone, although the element
    // names no device type, channel or aux.
    EXPECT_NE(old->ZgetDefinitionCache(), nullptr);
    // Saving moves the old attributes into a DSP_CONTROL child under their short names, with 0
    // filled in for those the old form left out.
    EXPECT_TRUE(
        writeControl(*old).contains("<DSP_CONTROL DSP_TYPE=\"0\" MN=\"GAIN___0\" MT=\"0\" C=\"0\" A=\"0\" P=\"1\">"))
        << writeControl(*old);

    // Graph bindings: a duplicate is dropped, the combined loudspeaker form fills three slots.
    ztest::LogCapture log(ZLOG_ERROR);
    auto graphs = readDial("<COMPONENT DEF_ID=\"112000\"><GRAPH_CONTROL GRAPH_TYPE=\"3\"/>"
                           "<GRAPH_CONTROL GRAPH_TYPE=\"3\"/></COMPONENT>");
    ASSERT_NE(graphs, nullptr);
    // The repeated type is logged and dropped while the load goes on, leaving one binding in slot
    // 3.
    EXPECT_NE(graphs->ZgetControlGraphID(3), nullptr);
    EXPECT_TRUE(log.contains("ZControlBaseComponent->ZloadXML: Duplicate graph type definition ID:3"));
    roundTrip(writeControl(*graphs));
    auto speaker =
        readDial("<COMPONENT DEF_ID=\"112000\" GRAPH_TYPE=\"100\" MOD_DEF_NAME=\"SPK\" DEVICE_PERM_ID=\"7\"/>");
    ASSERT_NE(speaker, nullptr);
    for (int slot : {0, 5, 6})
    {
        ASSERT_NE(speaker->ZgetControlGraphID((size_t) slot), nullptr);
        // Each slot stores its own number, not the 100 of the combined form. A graph refuses to
        // expand a binding whose graphType differs from its slot.
        EXPECT_EQ(speaker->ZgetControlGraphID((size_t) slot)->graphType, slot);
        EXPECT_EQ(speaker->ZgetControlGraphID((size_t) slot)->moduleID, 7);
    }
    // Starts as true so that the false below must have come from the load.
    bool loaded = true;
    // The combined form would fill slot 0, which the child has already taken. Unlike a plain
    // duplicate, this makes the whole load fail.
    readDial("<COMPONENT DEF_ID=\"112000\" GRAPH_TYPE=\"100\"><GRAPH_CONTROL GRAPH_TYPE=\"0\"/></COMPONENT>", &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.contains("Error loading VarConsole LoudSpeaker Graph ID: Duplicate ID"));
}

TEST(ZControlFileTest, ToAllDevicesLists)
{
    ztest::LogCapture log(ZLOG_WARNING);
    // Three device IDs and two types: two pairs; a second DSP_CONTROL does not replace the first.
    const juce::String text =
        "<COMPONENT DEF_ID=\"112000\" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"18446744073709551615 5\t7\""
        " ALL_DSP_TYPE=\"1 0\"><DSP_CONTROL MOD_DEF_NAME=\"CPU____0\" MOD_TYPE=\"7\"/>"
        "<DSP_CONTROL MOD_DEF_NAME=\"GAIN___0\"/></COMPONENT>";
    auto dial = readDial(text);
    ASSERT_NE(dial, nullptr);
    // IDs are split at blanks and tabs and paired with the types by position. The third ID has no
    // type to go with it and is dropped. The first one needs all 64 bits, so it must not pass
    // through a signed type.
    EXPECT_EQ(dial->allDeviceIDs, juce::Array<juce::uint64>({0xFFFFFFFFFFFFFFFFull, 5}));
    ASSERT_EQ(dial->parameterList.size(), 2);
    // The template names a CPU module, and each copy takes the name that fits its own device type:
    // type 1 becomes TOLCPU_0 while type 0 keeps CPU____0. The GAIN___0 element adds no copies.
    EXPECT_EQ(dial->parameterList[0]->ZgetModuleDefinitionName(), "TOLCPU_0");
    EXPECT_EQ(dial->parameterList[1]->ZgetModuleDefinitionName(), "CPU____0");
    EXPECT_EQ(dial->parameterList[0]->ZgetDevicePhysicalID(), 0xFFFFFFFFFFFFFFFFull);
    const auto saved = roundTrip(text);
    EXPECT_TRUE(saved.contains(" ALL_DEVICE_ID=\"18446744073709551615 5\" ALL_DSP_TYPE=\"1 0\"")) << saved;
    // A negative ID from an older writer keeps its bits.
    EXPECT_EQ(ZControlBaseComponent::ZparseDeviceIDList("-1  x"),
              juce::Array<juce::uint64>({0xFFFFFFFFFFFFFFFFull, 0, 0}));
    // An empty text gives no IDs at all, unlike the empty piece between two blanks, which counts
    // as ID 0.
    EXPECT_TRUE(ZControlBaseComponent::ZparseDeviceIDList("").isEmpty());

    // Empty lists are written empty.
    auto empty = makeDial();
    empty->toAllDevices = true;
    EXPECT_TRUE(writeControl(*empty).contains(" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"\" ALL_DSP_TYPE=\"\""));
}

// A to-all-devices control reads back as it was saved, under every writer flag: the parameter
// of an older file's element is expanded like a DSP_CONTROL one, and the value description
// written for panels is that of the first device's copy, whatever family the template named.
TEST(ZControlFileTest, ToAllDevicesReadsBackAsSaved)
{
    // The same two devices in both forms: first with the template's attributes on the element
    // itself, then with a DSP_CONTROL child. The first device has type 2 and the second type 0, so
    // the first copy differs in type from the template.
    const juce::String cases[] = {
        "<COMPONENT DEF_ID=\"112000\" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"1 2\" ALL_DSP_TYPE=\"2 0\""
        " MOD_DEF_NAME=\"SPK\"/>",
        "<COMPONENT DEF_ID=\"112000\" TO_ALL_DEVICES=\"TRUE\" ALL_DEVICE_ID=\"1 2\" ALL_DSP_TYPE=\"2 0\">"
        "<DSP_CONTROL MN=\"CPU____0\" MT=\"7\"/></COMPONENT>",
    };
    for (const auto& text : cases)
    {
        // All three flags are set so that the value description is written too. It has to come out
        // the same after the copies are rebuilt from the saved element.
        const auto saved = roundTrip(text, true, true, true);
        EXPECT_TRUE(saved.contains("<DSP_CONTROL DSP_TYPE=\"2\"")) << saved;
        EXPECT_TRUE(saved.contains(" DEVICE_PHYSICAL_ID=\"1\"")) << saved;
        auto dial = readDial(text);
        ASSERT_NE(dial, nullptr);
        EXPECT_EQ(dial->parameterList.size(), 2) << text;
    }
}

TEST(ZControlFileTest, DialAttributes)
{
    struct Case
    {
        juce::String attributes;
        int type;
    };
    // DEF_NAME chooses a dial type when DIAL_TYPE is absent: OptionDial gives 7 alone but 4 when
    // DIAL_TYPE says so. With neither, or with CompactDial, the type is 0, not the 2 of a newly
    // made dial.
    const Case cases[] = {
        {" DEF_NAME=\"OptionDial\"", 7},
        {" DEF_NAME=\"OptionDial\" DIAL_TYPE=\"4\"", 4},
        {" DEF_NAME=\"CompactDial\"", 0},
        {" DIAL_TYPE=\"11\"", 11},
        {"", 0},
    };
    for (const auto& c : cases)
    {
        auto dial = readDial("<COMPONENT DEF_ID=\"112000\"" + c.attributes + "/>");
        ASSERT_NE(dial, nullptr);
        EXPECT_EQ(dial->dialType, c.type) << c.attributes;
    }
    auto remap = readDial("<COMPONENT DEF_ID=\"112000\" CTL_REMAP=\"TRUE\" CTL_REMAP_DEC=\"-2\"/>");
    EXPECT_TRUE(remap->ctlRemap);
    EXPECT_DOUBLE_EQ(remap->ctlRemapMax, 1.0);
    EXPECT_DOUBLE_EQ(remap->ctlRemapMin, 0.0);
    auto lower = readDial("<COMPONENT DEF_ID=\"112000\" CTL_REMAP=\"true\" CTL_REMAP_MAX=\"5\"/>");
    // Lower-case true does not switch the remap on, but its limits are still read and kept.
    EXPECT_FALSE(lower->ctlRemap);
    EXPECT_DOUBLE_EQ(lower->ctlRemapMax, 5.0);

    auto dial = makeDial();
    dial->ctlRemap = true;
    // Longer than the file keeps: six significant digits are written, so this becomes 1234.57.
    dial->ctlRemapMax = 1234.5678;
    dial->ctlRemapMin = -0.25;
    dial->ctlRemapDecimals = 1;
    dial->ctlRemapUnit = "%";
    dial->maxLabel = "Max <";
    dial->knobColorName = "Grey";
    dial->noTextInput = true;
    const auto text = writeControl(*dial, true, false, true);
    EXPECT_TRUE(
        text.endsWith(" DIAL_TYPE=\"2\" MAX_LABEL=\"Max &lt;\" KNOB_COLOR=\"Grey\" NO_TEXT_INPUT=\"TRUE\""
                      " CTL_REMAP=\"TRUE\" CTL_REMAP_MAX=\"1234.57\" CTL_REMAP_MIN=\"-0.25\" CTL_REMAP_DEC=\"1\""
                      " CTL_REMAP_UNIT=\"%\">\n</COMPONENT>"))
        << text;
    auto back = readDial(text);
    // The digits lost in the first save do not return. From then on the value is stable, which is
    // what lets the round trip below match.
    EXPECT_DOUBLE_EQ(back->ctlRemapMax, 1234.57);
    roundTrip(text);

    // DEF_NAME goes only into panel-device files, escaped, and is not copied.
    auto loaded = readDial("<COMPONENT DEF_ID=\"112000\" DEF_NAME=\"a&quot;b\" DIAL_TYPE=\"3\"/>");
    EXPECT_TRUE(writeControl(*loaded, false, false, true).contains(" DEF_NAME=\"a&quot;b\""));
    EXPECT_FALSE(writeControl(*loaded).contains("DEF_NAME"));
    auto pasted = makeDial();
    loaded->ZobjectClone(pasted.get(), true);
    // The copy gets the dial type but not the definition name, so writing it for a panel leaves
    // DEF_NAME out.
    EXPECT_EQ(pasted->dialType, 3);
    EXPECT_FALSE(writeControl(*pasted, false, false, true).contains("DEF_NAME"));
}

TEST(ZControlFileTest, CloneCopiesTargetsIntoIndependentParameters)
{
    auto source = makeDial();
    for (int channel : {0, 1, 2})
        source->ZaddDSPParameter(gainParameter(channel));
    source->maxValue = 10;
    auto copy = makeDial();
    source->ZobjectClone(copy.get(), true);
    ASSERT_EQ(copy->parameterList.size(), 3);
    EXPECT_NE(copy->parameterList[0], source->parameterList[0]);
    EXPECT_EQ(copy->ZgetParameterKeySet(), source->ZgetParameterKeySet());
    // Both dials point at the same definition object, while their parameters are separate objects.
    EXPECT_EQ(copy->ZgetDefinitionCache(), source->ZgetDefinitionCache());
    // The source goes away before the copy is read, so anything the copy had merely borrowed from
    // it would show up here.
    source.reset();
    EXPECT_EQ(copy->parameterList[2]->ZgetDSPChannelID(), 2);
    EXPECT_EQ(copy->maxValue, 10);

    ztest::LogCapture log(ZLOG_ERROR);
    // An object that is no control at all: the clone has to check the target's type and log
    // instead of writing into it.
    ZDSPModuleComponent other;
    copy->ZobjectClone(&other, true);
    EXPECT_TRUE(log.contains("ZControlBaseComponent::ZobjectClone: Invalid object type!"));

    auto names = makeDial();
    copy->targetValue = 4;
    names->targetValue = 9;
    // The maximum travels with the names, from 10 on the source. The target value does not, so the
    // receiving dial stays at its own 9.
    copy->ZcloneDynamicDisplayNames(names.get());
    EXPECT_EQ(names->maxValue, 10);
    EXPECT_EQ(names->targetValue, 9);
    names->ZclearDynamicDisplayNames();
    // Clearing returns both the maximum and the target value to their unset markers, even though
    // the 9 was not set through the names.
    EXPECT_EQ(names->maxValue, ZControlBaseComponent::C_notSetMax);
    EXPECT_EQ(names->targetValue, -1);

    // Removing a parameter keeps a key another entry still has.
    auto twice = makeDial();
    twice->ZaddDSPParameter(gainParameter(0));
    twice->ZaddDSPParameter(gainParameter(0));
    ASSERT_EQ(twice->ZgetParameterKeySet().size(), 1u);
    // Both entries have the same key and the set holds it once. Taking one entry out must leave
    // the key, because the remaining entry is still found by it.
    EXPECT_TRUE(twice->ZremoveDSPParameter(twice->parameterList[1]));
    EXPECT_EQ(twice->ZgetParameterKeySet().size(), 1u);
}
