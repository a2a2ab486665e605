// Pages with LEDs, meters, preset buttons and text boxes in headless Chromium: each page loads
// without a script error, every entry reaches the object list with its texts unchanged, and
// every element its script looks up is in the page, and the peak meters hold a peak for two ticks.
#include "ZWebPageTestSupport.h"
#include "modules/ZDSPModuleTestSupport.h"
#include "model/controls/ZControlLedComponents.h"
#include "model/controls/ZControlMeterComponent.h"
#include "model/controls/ZControlPresetComponents.h"
#include "model/controls/ZControlTextBoxComponents.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "BinaryData.h"

#include <memory>

namespace
{
// Appended to a copy of a page: after the page's start-up it lists each entry's keys and the
// ids of the entry's elements (read-only inputs marked "!"), URI-encoded, in the DOM.
const char* const C_probe = R"(<script>
window.alert = function (text) { console.error("alert: " + text); };
var zscreenInit = ZscreenInit;
ZscreenInit = function ()
{
    zscreenInit();
    var found = [];
    for (var i = 0; i < G_objectList.length; i++)
    {
        var e = G_objectList[i];
        if (e === undefined)
            continue;
        var ids = [];
        var elements = document.querySelectorAll('[id^="' + e.objName + '_"]');
        for (var j = 0; j < elements.length; j++)
            ids.push(elements[j].id.substring(e.objName.length) + (elements[j].readOnly ? "!" : ""));
        found.push({type: e.objType, name: e.objName, ledColor: e.ledColor, reverse: e.reverse,
            threshold: e.threshold, on: e.objLEDColor, off: e.objLEDOffColor, preset: e.presetID,
            presetName: e.presetNameString, toAll: e.toAllDevice, devices: e.deviceList, elements: ids});
    }
    var probe = document.createElement("pre");
    probe.id = "zprobe";
    probe.textContent = encodeURIComponent(JSON.stringify(found));
    document.body.appendChild(probe);
    zpeakScenario();
};

// Peak hold on the page's own two-second tick, which started with the core: the vertical peak
// meter falls back from its peak, the horizontal one reaches it again at 3 s. Whether each
// meter shows its peak is noted at 1, 3, 5 and 7 s.
function zpeakScenario()
{
    var meters = {};
    for (var i = 0; i < G_objectList.length; i++)
        if (G_objectList[i] !== undefined)
            meters[G_objectList[i].objType] = G_objectList[i];
    var seen = [];
    var note = function ()
    {
        var shown = {};
        for (var type in meters)
        {
            var peak = document.getElementById(meters[type].objName + "_Peak");
            shown[type] = !!peak && peak.style.visibility === "visible";
        }
        seen.push(shown);
    };
    for (var type in meters)
    {
        ZupdateControlObjectValue(meters[type], 150);
        ZupdateControlObjectValue(meters[type], 20);
    }
    setTimeout(note, 1000);
    setTimeout(function ()
    {
        ZupdateControlObjectValue(meters.HorizontalPeakMeter, 150);
        ZupdateControlObjectValue(meters.HorizontalPeakMeter, 30);
        note();
    }, 3000);
    setTimeout(note, 5000);
    setTimeout(function ()
    {
        note();
        var pre = document.createElement("pre");
        pre.id = "zpeaks";
        pre.textContent = encodeURIComponent(JSON.stringify(seen));
        document.body.appendChild(pre);
    }, 7000);
}
</script>
)";

// Base names only. Each becomes the file styles/NAME.css in the web folder and the resource
// NAME_css in the binary data, so one entry serves both sides.
const char* const C_styles[] = {"ZHome",   "ZSlider",   "ZLabel",   "ZButton",       "ZMeter",     "ZImage",
                                "ZOption", "ZTextDial", "ZTextBox", "ZPresetButton", "ZRectangle", "ZLed"};
// The same scheme for scripts: javascript/NAME.js is filled from the resource NAME_js.
const char* const C_scripts[] = {"ZBaseCore", "ZRaruzoviruBaseCore", "ZSlider", "ZLabel", "ZButton",
                                 "ZMeter",    "ZImage",  "ZOption",  "ZTextDial", "ZTextBox",
                                 "ZPresetButton", "ZRectangle", "ZLed"};

// The runtime files the pages link: the built-in ones, an empty file for any not built in.
void writeRuntime(const juce::File& web)
{
    // A lambda without a result, so ASSERT can be used inside it. A failed ASSERT ends only this
    // one call, and the loops below go on with the next file.
    const auto put = [](const juce::File& file, const juce::String& resource)
    {
        int size = 0;
        const char* data = BinaryData::getNamedResource(resource.toRawUTF8(), size);
        ASSERT_TRUE(file.getParentDirectory().createDirectory().wasOk());
        // getNamedResource returns null for a name that is not built in. An empty file is written
        // then, because a link to a file that does not exist would put a load error on the console
        // and fail the check for an empty console.
        ASSERT_TRUE(data != nullptr ? file.replaceWithData(data, (size_t) size) : file.replaceWithText(""));
    };
    for (const char* style : C_styles)
        put(web.getChildFile("styles/" + juce::String(style) + ".css"), juce::String(style) + "_css");
    for (const char* script : C_scripts)
        put(web.getChildFile("javascript/" + juce::String(script) + ".js"), juce::String(script) + "_js");
}

// Inside single quotes the shell takes every character as it is except the quote itself. A quote
// therefore closes the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
juce::String shellQuoted(const juce::String& text)
{
    return "'" + text.replace("'", "'\\''") + "'";
}

// Headless Chromium's DOM of the page and its console, after eight seconds of the page's
// timers (run on the browser's virtual clock, without waiting for them).
std::pair<juce::String, juce::String> browse(const juce::File& chromium, const juce::File& page,
                                             const ztest::TempFolder& folder)
{
    // The names include the page's name, so each page has its own output files and a fresh browser
    // profile, and nothing carries over from one page to the next.
    const juce::File dom = folder.file("dom-" + page.getFileNameWithoutExtension()),
                     console = folder.file("console-" + page.getFileNameWithoutExtension()),
                     profile = folder.file("profile-" + page.getFileNameWithoutExtension());
    juce::ChildProcess process;
    // exec replaces the shell, so the process waited for is the timeout command itself. The budget
    // of 8000 ms has to stay above the 7 s at which the probe writes its last result.
    const juce::String command = "exec timeout 120 " + shellQuoted(chromium.getFullPathName()) +
                                 " --headless --no-sandbox --enable-logging=stderr --virtual-time-budget=8000"
                                 " --user-data-dir=" +
                                 shellQuoted(profile.getFullPathName()) + " --dump-dom " +
                                 shellQuoted(juce::URL(page).toString(false)) + " > " +
                                 shellQuoted(dom.getFullPathName()) + " 2> " + shellQuoted(console.getFullPathName());
    // Stream flags of 0 leave the output uncaptured: the shell already redirects both streams to
    // files, so no pipe can fill up and block the browser.
    EXPECT_TRUE(process.start(juce::StringArray{"/bin/sh", "-c", command}, 0));
    // Waits 150 s, longer than the 120 s limit in the command, so a hanging browser is ended by
    // its own limit first.
    EXPECT_TRUE(process.waitForProcessToFinish(150000));
    return {dom.loadFileAsString(), console.loadFileAsString()};
}

// Returns an empty var when the page has no such element, which is what a page whose script
// stopped early leaves behind. The callers' checks for an array or a size then fail.
juce::var probeOf(const juce::String& dom, const juce::String& id = "zprobe")
{
    const juce::String open = "<pre id=\"" + id + "\">";
    const int start = dom.indexOf(open);
    if (start < 0)
        return {};
    const int from = start + open.length();
    // The probe's text is URI-encoded and so contains no angle bracket. The first closing tag is
    // therefore the real end, and HTML escaping in the dumped DOM cannot change the text.
    return juce::JSON::parse(juce::URL::removeEscapeChars(dom.substring(from, dom.indexOf(from, "</pre>"))));
}

// Creates a control by id and gives it to the page. Returns null if the id yields another type or
// the page refuses the control; otherwise the pointer is borrowed from the page.
template <class T>
T* add(ZControlPanelWebContainer& page, ZorvanObjectID id)
{
    std::unique_ptr<T> control(dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, nullptr, nullptr)));
    if (control == nullptr)
        return nullptr;
    control->x = 10;
    control->y = 10;
    control->parameterList.add(new ZDSPZorvanParameterID());
    auto* added = control.get();
    return page.ZaddChild(std::move(control)) ? added : nullptr;
}

// Joins the id suffixes in document order, so one comparison checks which elements exist, their
// order and, through the "!" mark, which inputs are read-only.
juce::String elements(const juce::var& entry)
{
    juce::StringArray ids;
    for (const auto& id : *entry["elements"].getArray())
        ids.add(id.toString());
    return ids.joinIntoString(" ");
}
} // namespace

TEST(ZWebControlBrowser, ControlPagesLoadCleanlyAndKeepTheirTexts)
{
    juce::File chromium;
    // The loop does not stop at a match, so with several installations the last existing path is
    // used.
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/local/bin/chromium"})
        if (juce::File(path).existsAsFile())
            chromium = juce::File(path);
    ASSERT_TRUE(chromium.existsAsFile()) << "chromium is missing: run scripts/setup.sh";
    ztest::LogCapture log;
    ztest::TempFolder folder;
    zdsp::loadBuiltInDefinitions();
    // Each part attacks a different layer: quotes, backslash and newline would end or alter a
    // script string, the closing script tag would end the whole block even inside a string, and
    // the entity shows whether the text is decoded once too often.
    const juce::String evil = "Say \"hi\" \\ 'x' <b>&amp;</b> </script><script>alert(1)</script>\nline 2";

    // Both kinds of page: the text box is written on Raruzoviru pages only.
    auto master = zweb::makePage("Master");
    auto raruzoviru = zweb::makePage("Device");
    ASSERT_NE(master, nullptr);
    ASSERT_NE(raruzoviru, nullptr);
    // Both pages get the same six controls in the same order, so the checks below can use fixed
    // positions: the LED at 0, the meters at 1 to 4 and the preset button at 5.
    for (auto* page : {master.get(), raruzoviru.get()})
    {
        auto* led = add<ZControlLedComponent>(*page, 112006);
        ASSERT_NE(led, nullptr);
        led->ledReverse = true;
        led->ledThreshold = -50;
        led->ledColor = evil;
        led->nonControllable = true;
        // Types 1 to 4 are the vertical, horizontal, vertical peak and horizontal peak meter, the
        // order of meterTypes below. Only the first gets the difficult colour text.
        for (int type = 1; type <= 4; ++type)
        {
            auto* meter = add<ZControlMeterComponent>(*page, 112003);
            ASSERT_NE(meter, nullptr);
            meter->meterType = type;
            meter->ledColor = type == 1 ? evil : "Lime";
            meter->ledOffColor = "Gray";
            meter->minValue = 0;
            // The range has to contain the probe's values: 150 sets a peak, and 20 or 30 lets the
            // meter fall back below it.
            meter->maxValue = 160;
        }
        auto* preset = add<ZControlPresetButtonComponent>(*page, 112012);
        ASSERT_NE(preset, nullptr);
        preset->ZsetPresetName(evil);
        preset->presetButtonID = 0;
        preset->toAllDevices = true;
        preset->allDeviceIDs = {1, 255};
    }
    ASSERT_NE(add<ZControlTextBoxComponent>(*raruzoviru, 116004), nullptr);

    const juce::File web = folder.file("web");
    // One hash and one page counter go through both calls, since the two pages are written into
    // the same web folder.
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    ASSERT_TRUE(master->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER, web)) << log.text();
    ASSERT_TRUE(raruzoviru->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_RARUZOVIRU, web)) << log.text();
    writeRuntime(web);

    for (const juce::String& name : {juce::String("Master"), juce::String("Device")})
    {
        SCOPED_TRACE(name.toStdString());
        const juce::File probed = web.getChildFile(name + "Probe.html");
        // The copy lies beside the original so that its relative links to styles and scripts still
        // work. The appended script wraps ZscreenInit before the page's start-up calls it.
        ASSERT_TRUE(probed.replaceWithText(zweb::read(web.getChildFile(name + ".html")) + C_probe));
        const auto [dom, console] = browse(chromium, probed, folder);
        // Compared as text so that a failure prints the messages. The probe turns alerts into
        // console errors, so an injected alert would show up here as well.
        EXPECT_EQ(zweb::consoleMessages(console).joinIntoString("\n"), "");
        const juce::var found = probeOf(dom);
        ASSERT_TRUE(found.isArray()) << dom << console;
        // One LED, four meters and one preset button make six; the device page has the text box as
        // its seventh.
        ASSERT_EQ(found.size(), name == "Device" ? 7 : 6) << dom;

        const juce::var& led = found[0];
        EXPECT_EQ(led["type"].toString(), "Led");
        EXPECT_EQ(led["ledColor"].toString(), evil);
        EXPECT_TRUE((bool) led["reverse"]);
        EXPECT_EQ((int) led["threshold"], -50);
        EXPECT_EQ(elements(led), "_Obj _OnMask _OffMask _ValueHolder _Value! _Off");

        const char* meterTypes[] = {"VerticalMeter", "HorizontalMeter", "VerticalPeakMeter", "HorizontalPeakMeter"};
        for (int i = 0; i < 4; ++i)
        {
            const juce::var& meter = found[1 + i];
            EXPECT_EQ(meter["type"].toString(), meterTypes[i]);
            EXPECT_EQ(meter["on"].toString(), i == 0 ? evil : juce::String("Lime"));
            EXPECT_EQ(meter["off"].toString(), "Gray");
            // All four kinds contain a peak element. Whether it is ever shown is what separates
            // the peak meters from the plain ones, and that is checked at the end.
            EXPECT_EQ(elements(meter), "_Obj _Scale _Mask _OffMask _Peak _ValueHolder _Value! _Off");
        }

        const juce::var& preset = found[5];
        EXPECT_EQ(preset["type"].toString(), "PresetButton");
        EXPECT_EQ((int) preset["preset"], 0);
        EXPECT_EQ(preset["presetName"].toString(), evil);
        EXPECT_TRUE((bool) preset["toAll"]);
        // The size is asserted before the second device id is read.
        ASSERT_EQ(preset["devices"].size(), 2);
        EXPECT_EQ((int) preset["devices"][1], 255);
        EXPECT_EQ(elements(preset), "_Obj _Number _Name _Action");

        if (name == "Device")
        {
            EXPECT_EQ(found[6]["type"].toString(), "TextBox");
            EXPECT_EQ(elements(found[6]), "_Obj _ValueHolder _Value _Off");
        }
        // The texts add no element of their own.
        EXPECT_FALSE(dom.contains("<b>")) << dom;

        // Peaks shown at 1, 3, 5 and 7 s: a peak goes at the second tick after it was last reached.
        const juce::var peaks = probeOf(dom, "zpeaks");
        ASSERT_EQ(peaks.size(), 4) << dom;
        // Ticks come at 2, 4, 6 and 8 s. The vertical peak is set at the start and goes at the
        // second tick, 4 s, so it is seen at 1 and 3 s. The horizontal one is reached again at 3
        // s, so its second tick is at 6 s and it is still seen at 5 s.
        const bool vertical[] = {true, true, false, false}, horizontal[] = {true, true, true, false};
        for (int i = 0; i < 4; ++i)
        {
            // Index i stands for the moment 2i + 1 seconds, so a failure traced with 2 concerns
            // the state at 5 s.
            SCOPED_TRACE(i);
            EXPECT_EQ((bool) peaks[i]["VerticalPeakMeter"], vertical[i]);
            EXPECT_EQ((bool) peaks[i]["HorizontalPeakMeter"], horizontal[i]);
            // The plain meters receive the same values at the start and must not show a peak at
            // any of the four moments.
            EXPECT_FALSE((bool) peaks[i]["VerticalMeter"]);
            EXPECT_FALSE((bool) peaks[i]["HorizontalMeter"]);
        }
    }
}
