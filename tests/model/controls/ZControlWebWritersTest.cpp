// The web panel writers of the LED, meter, preset button and text box: each entry around the
// control base's keys and each page fragment byte for byte, model texts kept inside their
// string literals, the object index, and the writers' refusals.
#include "ZControlTestSupport.h"

#include "model/containers/ZControlPanelWebContainer.h"
#include "model/controls/ZControlLedComponents.h"
#include "model/controls/ZControlMeterComponent.h"
#include "model/controls/ZControlPresetComponents.h"
#include "model/controls/ZControlTextBoxComponents.h"

using namespace zcontrol;

namespace
{
// Builds a control by numeric object ID through the factory, then narrows it to T. If the ID
// yields nothing or another class, the cast gives null, the factory's object is freed on return
// and the caller gets null, so callers check with ASSERT_NE before touching it. The default
// componentID of 7 is what appears as "Z_7" in the expected text.
template <class T>
std::unique_ptr<T> makeControl(ZorvanObjectID id, juce::uint16 componentID = 7)
{
    zdsp::loadBuiltInDefinitions();
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, nullptr, nullptr));
    auto* typed = dynamic_cast<T*>(object.get());
    if (typed == nullptr)
        return nullptr;
    // Ownership must leave the base pointer before typed is wrapped again. Both point at the same
    // object, and two owners would delete it twice.
    object.release();
    typed->componentID = componentID;
    return std::unique_ptr<T>(typed);
}

// What one writer call leaves in the two files.
struct Written
{
    bool result = false;
    juce::String page, script;
    int index = 0;
};

// Runs one writer with fresh streams, hash and page number, so no call sees what an earlier one
// left. With baseOnly the class-qualified call switches off virtual dispatch: the base
// implementation runs alone even on a derived control, which lets tests separate the base's keys
// from those a writer adds.
Written write(ZControlBaseComponent& control, int index = 3, bool baseOnly = false)
{
    juce::MemoryOutputStream page, script;
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    Written out;
    // The writer advances this index in place, so it has to be seeded before the call: 3 goes in
    // and 4 is expected back.
    out.index = index;
    out.result = baseOnly ? control.ZControlBaseComponent::ZgenerateWebFiles(&page, &script, hash, pageNumber, out.index)
                          : control.ZgenerateWebFiles(&page, &script, hash, pageNumber, out.index);
    out.page = page.toUTF8();
    out.script = script.toUTF8();
    return out;
}

// The keys the control base writes for this control, whatever they are.
juce::String baseKeys(ZControlBaseComponent& control)
{
    // Run at the same index as the full writer, so both texts can be compared. The base is
    // expected to succeed and to leave the page untouched.
    const Written base = write(control, 3, true);
    EXPECT_TRUE(base.result);
    EXPECT_TRUE(base.page.isEmpty());
    return base.script;
}

// The entry's opening at index 3.
juce::String opening(const juce::String& type, const juce::String& id)
{
    // The index 3 is fixed here and must match the default of write(). The text ends in a newline,
    // so the base's keys follow directly.
    return "G_objectList[3] =\n{\nobjType:\"" + type + "\", objName:\"Z_" + id + "\", \n";
}

// Checks a full entry as head, base keys and tail, with the base keys taken from the same control
// in its present state. Set every field before calling this. A tail that adds keys starts with a
// comma, because the base leaves none after its last key.
void expectEntry(ZControlBaseComponent& control, const juce::String& head, const juce::String& tail,
                 const juce::String& fragment)
{
    const juce::String keys = baseKeys(control);
    const Written out = write(control);
    EXPECT_TRUE(out.result);
    EXPECT_EQ(out.index, 4);
    EXPECT_EQ(out.script, head + keys + tail);
    EXPECT_EQ(out.page, fragment);
}

// Holds each character that could end or alter a string literal inside a script block: both
// quotes, a backslash, a script end tag, a comment opener and a real newline.
const juce::String C_evil = "a\"b\\c'</script><!--\nd";
// Quotes and the backslash gain a backslash, the newline becomes backslash and n, and angle
// brackets become \x3C and \x3E. The brackets matter because an HTML parser looks for the end tag
// without regard to JavaScript quoting. The slash and the dashes stay as they are.
const juce::String C_evilInScript = "a\\\"b\\\\c\\'\\x3C/script\\x3E\\x3C!--\\nd";
} // namespace

TEST(ZControlWebWritersTest, LedEntriesAndFragments)
{
    struct Case
    {
        juce::uint16 id;
        bool reverse, nonControllable;
        int threshold;
        juce::String colour, keys;
    };
    // Covers both ends of the 16-bit component ID and the largest 32-bit threshold. An empty
    // colour still writes its key, with an empty literal.
    const Case cases[] = {
        {7, true, false, -50, "Red", ",\nreverse:true, threshold:-50, ledColor:\"Red\"\n\n};\n"},
        {0, false, true, 0, "", ",\nreverse:false, threshold:0, ledColor:\"\"\n\n};\n"},
        {65535, false, false, 2147483647, C_evil,
         ",\nreverse:false, threshold:2147483647, ledColor:\"" + C_evilInScript + "\"\n\n};\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto led = makeControl<ZControlLedComponent>(112006, c.id);
        ASSERT_NE(led, nullptr);
        led->ledReverse = c.reverse;
        led->ledThreshold = c.threshold;
        led->ledColor = c.colour;
        led->nonControllable = c.nonControllable;
        const juce::String z = "Z_" + juce::String(c.id);
        // The colour belongs to the script entry alone and leaves no trace in the fragment. For a
        // controllable LED the space after the type attribute stays before the closing bracket,
        // since only the word readonly drops out.
        expectEntry(*led, opening("Led", juce::String(c.id)), c.keys,
                    "   <!-- Led -->\n"
                    "   <div class=\"ZLedObject\" id=\"" + z + "_Obj\" >\n"
                    "   <div class=\"ZLedOnMask\" id=\"" + z + "_OnMask\"></div>\n"
                    "   <div class=\"ZLedOffMask\" id=\"" + z + "_OffMask\"></div>\n"
                    "   <div class=\"ZLedValueHolder\" id=\"" + z + "_ValueHolder\">\n"
                    "   <input class=\"ZLedValue\" id=\"" + z + "_Value\" type=\"text\" " +
                        (c.nonControllable ? "readonly" : "") + "></div>\n"
                    "   <div class=\"ZControlOff\" id=\"" + z + "_Off\"></div>\n   </div>\n");
    }
}

TEST(ZControlWebWritersTest, MeterEntriesAndFragmentsOfEveryType)
{
    struct Case
    {
        int type;
        const char* name;
        const char* orientation; // none: no fragment
    };
    // Types 3 and 4 share the fragments of 1 and 2 and differ only in objType. Types 0 and 5 lie
    // just outside the range: the writer still succeeds and writes a closed entry with an empty
    // objType, but puts nothing on the page.
    const Case cases[] = {{1, "VerticalMeter", "Vertical"},
                          {2, "HorizontalMeter", "Horizontal"},
                          {3, "VerticalPeakMeter", "Vertical"},
                          {4, "HorizontalPeakMeter", "Horizontal"},
                          {0, "", nullptr},
                          {5, "", nullptr}};
    for (const auto& c : cases)
    {
        for (const bool nonControllable : {false, true})
        {
            SCOPED_TRACE(c.type);
            auto meter = makeControl<ZControlMeterComponent>(112003, 12);
            ASSERT_NE(meter, nullptr);
            meter->meterType = c.type;
            meter->nonControllable = nonControllable; // the value stays read-only either way
            meter->ledColor = c.type == 3 ? "Lime" : "";
            meter->ledOffColor = c.type == 3 ? "DarkGreen" : (c.type == 4 ? C_evil : "");
            // Starts inside the literal of objLEDColor and ends inside that of objLEDOffColor, as
            // the tail below supplies the outer quotes. Type 3 thus gives objLEDColor:"Lime",
            // objLEDOffColor:"DarkGreen"; type 4 has an empty first colour and the escaped text
            // second.
            const juce::String colours =
                c.type == 3 ? "Lime\", objLEDOffColor:\"DarkGreen"
                            : (c.type == 4 ? "\", objLEDOffColor:\"" + C_evilInScript : "\", objLEDOffColor:\"");
            juce::String fragment;
            if (c.orientation != nullptr)
            {
                const juce::String o = c.orientation, k = "Z" + o + "Meter";
                fragment = "   <!-- " + o + " Meter -->\n"
                           "   <div class=\"" + k + "Object\" id=\"Z_12_Obj\" >\n"
                           "   <div class=\"" + k + "Scale\" id=\"Z_12_Scale\"></div>\n"
                           "   <div class=\"" + k + "Mask\" id=\"Z_12_Mask\"></div>\n"
                           "   <div class=\"" + k + "OffMask\" id=\"Z_12_OffMask\"></div>\n"
                           "   <div class=\"" + k + "Peak\" id=\"Z_12_Peak\"></div>\n"
                           "   <div class=\"" + k + "ValueHolder\" id=\"Z_12_ValueHolder\">\n"
                           "   <input class=\"" + k + "Value\" id=\"Z_12_Value\" type=\"text\" readonly></div>\n"
                           "   <div class=\"ZControlOff\" id=\"Z_12_Off\"></div>\n   </div>\n";
            }
            expectEntry(*meter, opening(c.name, "12"), ",\nobjLEDColor:\"" + colours + "\"\n};\n", fragment);
        }
    }
}

TEST(ZControlWebWritersTest, PresetButtonEntriesAndDeviceLists)
{
    struct Case
    {
        juce::uint16 presetID;
        juce::String name;
        bool toAll;
        juce::Array<juce::uint64> devices;
        juce::String keys;
    };
    // The device keys need both the flag and a non-empty list: the second case has only devices,
    // the third only the flag, and neither writes them. IDs are padded to twelve hex digits but
    // not cut, so 255 becomes 0x0000000000FF while a sixteen-digit ID keeps all its digits.
    const Case cases[] = {
        {0, "", false, {}, ",\npresetID:0, presetNameString:\"\"\n\n};\n"},
        {ZProjectPreset::C_noPresetID, "Evening", false, {1, 255}, ",\npresetID:1000, presetNameString:\"Evening\"\n\n};\n"},
        {65535, C_evil, true, {}, ",\npresetID:65535, presetNameString:\"" + C_evilInScript + "\"\n\n};\n"},
        {4, "Day", true, {1, 255},
         ",\ntoAllDevice:true, deviceList:[0x000000000001, 0x0000000000FF],\npresetID:4, presetNameString:\"Day\"\n\n};\n"},
        {4, "Day", true, {0x123456789ABCDEF0ull, 0xFFFFFFFFFFFFull},
         ",\ntoAllDevice:true, deviceList:[0x123456789ABCDEF0, 0xFFFFFFFFFFFF],\npresetID:4, presetNameString:\"Day\"\n\n};\n"},
    };
    for (const auto& c : cases)
    {
        // Traced by the expected keys because preset 4 occurs twice and its ID would not tell the
        // cases apart.
        SCOPED_TRACE(c.keys.toStdString());
        auto button = makeControl<ZControlPresetButtonComponent>(112012, 40);
        ASSERT_NE(button, nullptr);
        // Gives the button a target; without one the writer refuses, as the end of this test
        // shows.
        button->parameterList.add(gainParameter(0));
        button->presetButtonID = c.presetID;
        button->ZsetPresetName(c.name);
        button->toAllDevices = c.toAll;
        button->allDeviceIDs = c.devices;
        expectEntry(*button, opening("PresetButton", "40"), c.keys,
                    "   <!-- Preset Button -->\n"
                    "   <div class=\"ZPresetObject\" id=\"Z_40_Obj\" >\n"
                    "   <div class=\"ZPresetNumber\" id=\"Z_40_Number\"></div>\n"
                    "   <div class=\"ZPresetName\" id=\"Z_40_Name\"></div>\n"
                    "   <div class=\"ZPresetAction\" id=\"Z_40_Action\"></div>\n   </div>\n");
    }

    // A button without a target refuses after the base's keys and leaves its entry open.
    auto unbound = makeControl<ZControlPresetButtonComponent>(112012, 41);
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->presetButtonID, 1000);
    // baseKeys also expects the base to succeed here, so the refusal below comes from the button's
    // own check. The index has moved on to 4 even so.
    const juce::String keys = baseKeys(*unbound);
    const Written out = write(*unbound);
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.index, 4);
    EXPECT_EQ(out.script, opening("PresetButton", "41") + keys);
    EXPECT_TRUE(out.page.isEmpty());
}

TEST(ZControlWebWritersTest, TextBoxEntriesCloseAfterTheBaseKeys)
{
    for (const bool nonControllable : {false, true})
    {
        auto box = makeControl<ZControlTextBoxComponent>(116004, 9);
        ASSERT_NE(box, nullptr);
        box->nonControllable = nonControllable;
        // The tail has no leading comma because the text box adds no keys of its own. The explicit
        // juce::String is needed since two plain character pointers cannot be joined with +.
        expectEntry(*box, opening("TextBox", "9"), "\n};\n",
                    juce::String("   <!-- Text Box -->\n"
                                 "   <div class=\"ZTextBoxObject\" id=\"Z_9_Obj\" >\n"
                                 "   <div class=\"ZTextBoxValueHolder\" id=\"Z_9_ValueHolder\">\n"
                                 "   <input class=\"ZTextBoxValue\" id=\"Z_9_Value\" type=\"text\" ") +
                        (nonControllable ? "readonly" : "") +
                        "></div>\n"
                        "   <div class=\"ZControlOff\" id=\"Z_9_Off\"></div>\n   </div>\n");
    }
}

TEST(ZControlWebWritersTest, RefusedBaseStopsEveryWriterAfterTheOpening)
{
    std::vector<std::pair<std::unique_ptr<ZControlBaseComponent>, juce::String>> controls;
    controls.emplace_back(makeControl<ZControlLedComponent>(112006), opening("Led", "7"));
    // A meter fresh from the factory is expected to write VerticalMeter, so this head relies on
    // its default type.
    controls.emplace_back(makeControl<ZControlMeterComponent>(112003), opening("VerticalMeter", "7"));
    controls.emplace_back(makeControl<ZControlPresetButtonComponent>(112012), opening("PresetButton", "7"));
    controls.emplace_back(makeControl<ZControlTextBoxComponent>(116004), opening("TextBox", "7"));
    ztest::LogCapture log;
    for (auto& [control, head] : controls)
    {
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(head.toStdString());
        // With a target present, the preset button has no reason of its own to refuse, which
        // leaves the base as the cause.
        control->parameterList.add(gainParameter(0));
        // Kept so that the control has its definition back before it is destroyed with the vector.
        auto* definition = control->definition;
        control->definition = nullptr; // the base refuses a control without its definition
        const Written base = write(*control, 3, true);
        const Written out = write(*control);
        control->definition = definition;
        EXPECT_EQ(out.index, 4);
        // Each writer must pass on the base's result. When that is a refusal, the script holds the
        // opening plus whatever the base wrote, with no further keys or closing brace, and the
        // page stays empty.
        EXPECT_EQ(out.result, base.result);
        if (!base.result)
        {
            EXPECT_EQ(out.script, head + base.script);
            EXPECT_TRUE(out.page.isEmpty());
        }
    }
}
