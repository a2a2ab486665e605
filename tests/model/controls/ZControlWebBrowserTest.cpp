// A page holding every button and dial type, with hostile texts, in headless Chromium: it loads
// without a console message, every element of the fragments is there once, and the object list
// holds each text exactly.
#include "../ZWebPageTestSupport.h"
#include "ZControlTestSupport.h"

#include "model/controls/ZControlButtonComponent.h"
#include "model/devices/ZWebPanelFiles.h"
#include "BinaryData.h"

using namespace zcontrol;

namespace
{
// The last widget script of the page: after the core's start-up it puts every entry and the id
// of every element into the DOM, URI-encoded.
const char* const C_probe = R"(window.alert = function (text) { console.error("alert: " + text); };
var zcoreInit = ZobjectListInit;
ZobjectListInit = function ()
{
    zcoreInit();
    var ids = [];
    var all = document.querySelectorAll("[id]");
    for (var i = 0; i < all.length; i++)
        ids.push(all[i].id);
    var options = {};
    var selects = document.getElementsByTagName("select");
    for (var s = 0; s < selects.length; s++)
    {
        options[selects[s].id] = [];
        for (var o = 0; o < selects[s].options.length && o < 3; o++)
            options[selects[s].id].push(selects[s].options[o].textContent);
        options[selects[s].id].push(selects[s].options.length);
    }
    var values = {};
    var inputs = document.getElementsByTagName("input");
    for (var v = 0; v < inputs.length; v++)
        if (inputs[v].id)
            values[inputs[v].id] = inputs[v].value;
    var probe = document.createElement("pre");
    probe.id = "zprobe";
    probe.textContent =
        encodeURIComponent(JSON.stringify({entries: G_objectList, ids: ids, options: options, values: values}));
    document.body.appendChild(probe);
};
)";

// Works on the UTF-8 bytes of the path, so a character outside ASCII becomes one escape per byte.
// A space turns into %20, while slashes stay as they are and keep the folders apart.
juce::String fileURL(const juce::File& file)
{
    juce::String url = "file://";
    for (const char* p = file.getFullPathName().toRawUTF8(); *p != 0; ++p)
    {
        // The byte is made unsigned before the hex conversion. A negative char would widen to a
        // negative int and give more than two digits.
        const auto c = (unsigned char) *p;
        if (juce::CharacterFunctions::isLetterOrDigit((char) c) || c == '/' || c == '-' || c == '_' || c == '.')
            url << (char) c;
        else
            url << "%" << juce::String::toHexString((int) c).paddedLeft('0', 2).toUpperCase();
    }
    return url;
}

// Makes one shell word. A single quote cannot be escaped inside single quotes, so each one closes
// the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
juce::String quoted(const juce::String& text)
{
    return "'" + text.replace("'", "'\\''") + "'";
}

// The page's DOM and the browser's log.
std::pair<juce::String, juce::String> browse(const juce::File& chromium, const juce::File& page,
                                             const ztest::TempFolder& temp)
{
    // The profile lies in the test's temporary folder too, so a run does not depend on the state
    // of a browser profile used before.
    const juce::File dom = temp.file("dom"), console = temp.file("console"), profile = temp.file("profile");
    juce::ChildProcess process;
    // The exec makes the shell turn into the timeout command instead of waiting for it as a
    // parent. The DOM dump goes to standard output and the log to standard error, and each is
    // redirected to its own file because the log would otherwise mix into the page text.
    const juce::String command =
        "exec timeout 120 " + quoted(chromium.getFullPathName()) +
        " --headless --no-sandbox --enable-logging=stderr --user-data-dir=" + quoted(profile.getFullPathName()) +
        " --dump-dom " + quoted(fileURL(page)) + " > " + quoted(dom.getFullPathName()) + " 2> " +
        quoted(console.getFullPathName());
    EXPECT_TRUE(process.start(juce::StringArray{"/bin/sh", "-c", command}, 0));
    // The wait of 150 seconds is longer than the 120 seconds given to the timeout command, so a
    // hanging browser is ended by that command first and the files can still be read.
    EXPECT_TRUE(process.waitForProcessToFinish(150000));
    return {dom.loadFileAsString(), console.loadFileAsString()};
}

// Empty style sheets and widget scripts, the probe as the last script, and the real cores.
// The runtime's styles and scripts as a push lays them out; the LED script (no LED is on the
// page) is replaced by the probe.
void writeRuntime(const juce::File& web)
{
    // An ASSERT returns from the function it stands in, which is why this function and the copy
    // lambda both return void. A failed copy leaves the lambda, and the loops go on to the next
    // name.
    ASSERT_TRUE(web.getChildFile("styles").createDirectory().wasOk());
    ASSERT_TRUE(web.getChildFile("javascript").createDirectory().wasOk());
    const auto copy = [&web](const juce::String& folder, const juce::String& name, const char* extension)
    {
        int size = 0;
        // Embedded resources are looked up by file name with the dot turned into an underscore, so
        // ZHome.css is asked for as ZHome_css. A name that was not embedded gives a null pointer.
        const char* data = BinaryData::getNamedResource((name + "_" + extension).toRawUTF8(), size);
        ASSERT_NE(data, nullptr) << name << "." << extension;
        ASSERT_TRUE(web.getChildFile(folder + "/" + name + "." + extension).replaceWithData(data, (size_t) size));
    };
    for (const char* sheet : {"ZHome", "ZSlider", "ZLabel", "ZButton", "ZMeter", "ZImage", "ZOption", "ZTextDial",
                              "ZTextBox", "ZPresetButton", "ZRectangle", "ZLed"})
        copy("styles", sheet, "css");
    for (const char* script : {"ZSlider", "ZLabel", "ZButton", "ZMeter", "ZImage", "ZOption", "ZTextDial", "ZTextBox",
                               "ZPresetButton", "ZRectangle", "ZBaseCore", "ZRaruzoviruBaseCore"})
        copy("javascript", script, "js");
    // The probe saves the existing ZobjectListInit and then puts its own in its place, so the core
    // scripts must have been loaded by the time it runs. Taking the place of the last script gives
    // it that order.
    ASSERT_TRUE(web.getChildFile("javascript/ZLed.js").replaceWithText(C_probe));
}

// Creates a control by object ID and hands it to the page. The result is a borrowed pointer for
// setting fields afterwards, or null when the ID does not make a Control or the page refuses the
// child.
template <class Control>
Control* add(ZControlPanelWebContainer& page, ZorvanObjectID id)
{
    std::unique_ptr<Control> control(dynamic_cast<Control*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
    // The raw pointer is taken before the move, since the unique_ptr is empty after it.
    auto* added = control.get();
    if (control == nullptr || !page.ZaddChild(std::move(control)))
        return nullptr;
    return added;
}
} // namespace

TEST(ZControlWebBrowser, EveryButtonAndDialTypeLoadsWithTextsIntact)
{
    juce::File chromium;
    // The loop does not stop at a match, so when several paths exist the last one in the list is
    // used.
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/local/bin/chromium"})
        if (juce::File(path).existsAsFile())
            chromium = juce::File(path);
    ASSERT_TRUE(chromium.existsAsFile()) << "chromium is missing: run scripts/setup.sh";
    ztest::LogCapture log;
    ztest::TempFolder temp;
    // The gain parameters bound below get their value texts and ranges from these definitions, so
    // they are loaded before a control is made.
    zdsp::loadBuiltInDefinitions();
    // Each piece would break another layer if it were written raw: the quotes and the backslash a
    // script string, the tags and the entity the HTML, the closing script tag the whole script
    // block, and the carriage return a string literal, which may not span lines.
    const juce::String evil = "Say \"hi\" \\ 'x' <b>&amp;</b> </script><script>alert(1)</script><!-- \r";
    // Only the off text gets a line feed, because labels are expected to come out with a space in
    // its place.
    const juce::String evilLine = evil + "\nline 2";

    auto page = zweb::makePage("Controls");
    ASSERT_NE(page, nullptr);
    // Type 0 is included although it has no widget: it still takes an entry in the object list,
    // which keeps entry i equal to button type i.
    for (int type = 0; type <= 13; ++type)
    {
        auto* button = add<ZControlButtonComponent>(*page, 112005);
        ASSERT_NE(button, nullptr);
        button->buttonType = type;
        button->buttonOffText = evilLine;
        button->buttonOnText = evil;
        button->buttonOffColor = evil;
        button->buttonImageName = evil;
        button->buttonOnImageName = evil;
        button->ZaddDSPParameter(gainParameter(1, 2, 0x12)); // value texts "Off", "On"
    }
    for (int type = 0; type <= 12; ++type)
    {
        auto* dial = add<ZControlDialComponent>(*page, C_dialID);
        ASSERT_NE(dial, nullptr);
        dial->dialType = type;
        dial->knobColorName = evil;
        dial->railColorName = evil;
        // Alternating the flag exports both the controllable and the read-only forms without a
        // second page.
        dial->nonControllable = type % 2 == 0;
        // The option dial is the one bound to a Lua driver, since its texts come from optionLabel
        // there. The label is split at spaces, so this one gives three options.
        if (type == 7)
        {
            dial->ZsetControlType(Z_CONTROL_TYPE_LUA_DRIVER);
            dial->optionLabel = "a\"b </script> c\\d";
            auto* key = new ZDSPGenericParameterID();
            key->ZclearData();
            key->ZaddKeyAttr(evil);
            // The list takes over the raw pointer, so it is not deleted here.
            dial->parameterList.add(key);
        }
        else
        {
            auto gain = gainParameter(type, 1, 0x12);
            // The name is set before binding, because the unique_ptr gives the parameter away in
            // the next call.
            gain->ZsetModuleDefinitionName(evil);
            dial->ZaddDSPParameter(std::move(gain));
        }
    }

    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    const bool written = page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER);
    // The hash is cleaned up before the result is checked: a failing ASSERT leaves the test at
    // once and would skip it.
    ZWebPanelFiles::ZcleanupControlHash(hash);
    ASSERT_TRUE(written) << log.text();
    writeRuntime(ZControlPanelWebContainer::ZgetWebFolder());

    const auto [dom, console] = browse(chromium, zweb::pageFile("Controls"), temp);
    // The probe turns alert into a console error, so a script that escaped from one of the texts
    // and ran would show up here, as would a syntax error in the object list.
    EXPECT_EQ(zweb::consoleMessages(console).joinIntoString("\n"), "");
    const int start = dom.indexOf("<pre id=\"zprobe\">");
    ASSERT_GE(start, 0) << dom;
    // 17 is the length of the opening tag searched for above. The content is URI-encoded and so
    // holds no angle bracket, which makes the first closing tag after it the right one.
    const juce::String encoded = dom.substring(start + 17, dom.indexOf(start, "</pre>"));
    const juce::var probe = juce::JSON::parse(juce::URL::removeEscapeChars(encoded));
    const juce::var& entries = probe["entries"];
    // 14 buttons and 13 dials, with the two controls of type 0 counted although they add no
    // elements to the page.
    ASSERT_EQ(entries.size(), 14 + 13);

    // Each fragment's elements, once each: five per button, and the dials' by type.
    juce::StringArray ids;
    for (const auto& id : *probe["ids"].getArray())
        ids.add(id.toString());
    // Indexed by dial type. Type 1, for example, has seven: the object, its rotating thumb, up,
    // down, value holder, value input and off cover. The probe gathers the ids before it adds its
    // own element, so that one is not in the count.
    const int dialElements[] = {0, 7, 6, 6, 6, 6, 9, 3, 6, 6, 6, 8, 3};
    int expected = 0;
    for (int type = 1; type <= 13; ++type)
        expected += 5;
    for (int count : dialElements)
        expected += count;
    EXPECT_EQ(ids.size(), expected) << ids.joinIntoString(" ");
    // The total alone could hide one missing element behind one doubled, so the number of distinct
    // ids must match as well.
    EXPECT_EQ(ids.size(),
              [&]
              {
                  juce::StringArray unique(ids);
                  unique.removeDuplicates(false);
                  return unique.size();
              }());

    const juce::String label = evilLine.replace("\n", " ");
    // Entries come in the order the controls were added: buttons at 0 to 13, dials from 14 on.
    for (int i = 0; i < 14; ++i)
    {
        const juce::var& e = entries[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e["numParam"].toString(), "1");
        EXPECT_EQ(e["str"][1].toString(), "On");
        // Type 0 writes the common and binding fields but none of the button fields checked below.
        if (i == 0 || i > 13)
            continue;
        EXPECT_EQ(e["objLabel"].toString(), label);
        // Action buttons have a single label; the on text and the off colour belong to the toggle
        // and momentary types.
        if (!ZControlButtonComponent::ZisActionType(i))
        {
            EXPECT_EQ(e["objOnLabel"].toString(), evil);
            EXPECT_EQ(e["objOffColor"].toString(), evil);
        }
        if (i == 7 || i == 8 || i == 12)
        {
            EXPECT_EQ(e["image"].toString(), evil);
        }
    }

    // The option dials: the device's own texts, values 1 to 3; a range left unset offers a bounded list.
    const juce::var& options = probe["options"];
    // The probe keys each list by the id of its select element, which is the entry's object name
    // with _Select added.
    const auto selectOf = [&](int type)
    { return options[juce::Identifier(entries[14 + type]["objName"].toString() + "_Select")]; };
    const juce::var texts = selectOf(7);
    // For each select the probe stores at most three texts and then the full number of options. So
    // the size is 4 for any longer list too, and index 3 holds the real count.
    ASSERT_EQ(texts.size(), 4) << juce::JSON::toString(options);
    EXPECT_EQ(texts[0].toString(), "a\"b");
    EXPECT_EQ(texts[1].toString(), "</script>");
    EXPECT_EQ(texts[2].toString(), "c\\d");
    EXPECT_EQ((int) texts[3], 3);
    ASSERT_EQ(selectOf(12).size(), 4) << juce::JSON::toString(options);
    EXPECT_EQ((int) selectOf(12)[3], 4096);

    for (int type = 0; type <= 12; ++type)
    {
        const juce::var& e = entries[14 + type];
        SCOPED_TRACE(type);
        if (type == 7)
        {
            EXPECT_EQ(e["protocolTarget"][0].toString(), evil);
            EXPECT_EQ(e["str"].size(), 3);
            EXPECT_EQ(e["str"][0].toString(), "a\"b");
            EXPECT_EQ(e["str"][1].toString(), "</script>");
            EXPECT_EQ(e["str"][2].toString(), "c\\d");
            continue;
        }
        EXPECT_EQ(e["modName"][0].toString(), evil);
        // These are the simple slider and dial types, whose entries carry the knob and rail
        // colours.
        if (type >= 9 && type <= 11)
        {
            EXPECT_EQ(e["objKnobColor"].toString(), evil);
            EXPECT_EQ(e["objRailColor"].toString(), evil);
        }
    }
}

// A slider or dial bound to no parameter shows no value (not the lowest integer); a bound one
// shows its start value.
TEST(ZControlWebBrowser, AnUnboundSliderOrDialShowsNoValue)
{
    juce::File chromium;
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/local/bin/chromium"})
        if (juce::File(path).existsAsFile())
            chromium = juce::File(path);
    ASSERT_TRUE(chromium.existsAsFile()) << "chromium is missing: run scripts/setup.sh";
    ztest::LogCapture log;
    ztest::TempFolder temp;
    zdsp::loadBuiltInDefinitions();
    auto page = zweb::makePage("Unbound");
    ASSERT_NE(page, nullptr);
    // Each of these types has a text input with the _Value suffix, which is what the check reads.
    const int types[] = {1, 2, 3, 4, 9, 10};
    for (int type : types)
    {
        auto* dial = add<ZControlDialComponent>(*page, C_dialID);
        ASSERT_NE(dial, nullptr);
        dial->dialType = type;
    }
    // Added after the loop, so its entry is the last one and follows those of the types array.
    auto* bound = add<ZControlDialComponent>(*page, C_dialID);
    ASSERT_NE(bound, nullptr);
    bound->dialType = 2;
    bound->ZaddDSPParameter(gainParameter(0, 1, 0x12));

    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    const bool written = page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER);
    ZWebPanelFiles::ZcleanupControlHash(hash);
    ASSERT_TRUE(written) << log.text();
    writeRuntime(ZControlPanelWebContainer::ZgetWebFolder());
    const auto [dom, console] = browse(chromium, zweb::pageFile("Unbound"), temp);
    EXPECT_EQ(zweb::consoleMessages(console).joinIntoString("\n"), "");
    const int start = dom.indexOf("<pre id=\"zprobe\">");
    ASSERT_GE(start, 0) << dom;
    const juce::var probe = juce::JSON::parse(
        juce::URL::removeEscapeChars(dom.substring(start + 17, dom.indexOf(start, "</pre>"))));
    const juce::var& entries = probe["entries"];
    ASSERT_EQ(entries.size(), (int) std::size(types) + 1);
    for (int i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The probe collects the value of each input after the core's start-up, so this is the
        // text the scripts put there and not something from the exported HTML.
        const juce::String shown =
            probe["values"][juce::Identifier(entries[i]["objName"].toString() + "_Value")].toString();
        // The bound dial must show something other than an unset limit. The digits 2147483 begin
        // both the highest and the lowest 32-bit integer, so one search covers both.
        if (i < (int) std::size(types))
            EXPECT_EQ(shown, "") << "type " << types[i];
        else
            EXPECT_TRUE(shown.isNotEmpty() && !shown.contains("2147483")) << shown;
    }
}
