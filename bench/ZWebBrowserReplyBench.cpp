// Device replies on an exported web panel page in headless Chromium: 200 controls (dials,
// sliders, toggle buttons, LEDs and meters, one parameter each) get 2,000 values, ten replies of
// one row per control, through the page runtime's own reply handler. The floor is a bare loop
// doing the same DOM writes on the same page in the same run: the writes the handler made,
// recorded once and replayed. Measured inside the page with performance.now(), median of 21
// rounds. Counters: the handler's time applying the parsed replies (goal: at most 3 times the
// floor), the floor's time, the time with the reply texts parsed as well and its ratio, the
// parse alone, and the page changes a pass makes (equal for both, else the benchmark fails).
#include "ZTestSupport.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "BinaryData.h"

#include "ZBenchGoal.h"
#include "ZBenchWebPage.h"

#include <vector>

namespace
{
// A page of single-parameter controls is exported, a copy of it gets the timing script at its end,
// and headless Chromium opens that copy through a shell command. The script leaves its figures as
// encoded JSON in a pre element, the browser dumps the finished DOM to a file, and zfiguresOf
// reads the figures back from there. The benchmark checks them before it reports anything: a page
// error, an alert, a wrong control count or a floor that changes the page differently ends it with
// a message. The page, its styles and its scripts must all be written before the browser starts.
constexpr int C_controls = 200;

// Appended to a copy of the page: after the page's start-up it times the replies and the bare
// writes and puts the figures into the DOM, URI-encoded. Alerts are kept, not shown.
const char* const C_benchScript = R"JS(<script>
var G_zbench = {alerts: [], full: [], apply: [], bare: [], parse: [], missing: []};
window.alert = function (text) { G_zbench.alerts.push(String(text)); };

function zbenchXML(text)
{
    return String(text).replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;");
}

// Every write of the given run to the properties a control's update sets, in order, as
// [target, property, value]; the run's page changes are made as usual.
function zbenchRecord(run)
{
    var writes = [], restore = [];
    function hook(proto, property)
    {
        var d = Object.getOwnPropertyDescriptor(proto, property);
        if (!d || !d.set)
        {
            G_zbench.missing.push(property);
            return;
        }
        Object.defineProperty(proto, property, {configurable: true, enumerable: d.enumerable, get: d.get,
            set: function (v) { writes.push([this, property, v]); d.set.call(this, v); }});
        restore.push(function () { Object.defineProperty(proto, property, d); });
    }
    hook(HTMLInputElement.prototype, "value");
    hook(Node.prototype, "textContent");
    hook(Element.prototype, "className");
    // Style properties are no accessors: an element's style is handed out wrapped.
    var style = Object.getOwnPropertyDescriptor(HTMLElement.prototype, "style");
    if (!style || !style.get)
        G_zbench.missing.push("style");
    else
    {
        var recorder = {
            get: function (target, property)
            {
                var v = target[property];
                return typeof v === "function" ? v.bind(target) : v;
            },
            set: function (target, property, v)
            {
                writes.push([target, property, v]);
                target[property] = v;
                return true;
            }
        };
        Object.defineProperty(HTMLElement.prototype, "style", {configurable: true, enumerable: style.enumerable,
            get: function () { return new Proxy(style.get.call(this), recorder); }, set: style.set});
        restore.push(function () { Object.defineProperty(HTMLElement.prototype, "style", style); });
    }
    try { run(); } finally { restore.forEach(function (f) { f(); }); }
    return writes;
}

function zbenchBare(writes)
{
    for (var i = 0; i < writes.length; i++)
    {
        var w = writes[i];
        w[0][w[1]] = w[2];
    }
}

// The page's changes a run makes, as mutation records.
function zbenchChanges(run)
{
    var observer = new MutationObserver(function () {});
    observer.observe(document.body, {attributes: true, characterData: true, childList: true, subtree: true});
    run();
    var count = observer.takeRecords().length;
    observer.disconnect();
    return count;
}

function zbenchFlush()
{
    return document.body.offsetHeight;
}

function zbenchRun(result)
{
    var controls = [];
    for (var i = 0; i < G_objectList.length; i++)
    {
        var e = G_objectList[i];
        if (e && e.numParam === 1 && e.zinitialised && zhandlerOf(e, 1))
            controls.push(e);
    }
    result.controls = controls.length;
    var rounds = 10, texts = [];
    for (var r = 0; r < rounds; r++)
    {
        var rows = [];
        for (var c = 0; c < controls.length; c++)
        {
            var e = controls[c], span = e.uimax - e.uimin;
            var v = Math.round(e.uimin + span * (r % 2 === 0 ? 0.25 : 0.75));
            rows.push('<DSP DEV="' + zdeviceText(e.device[0]) + '" NAME="' + zbenchXML(e.modName[0]) + '" MT="' +
                e.modType[0] + '" MOD="' + e.modNum[0] + '" CH="' + e.channel[0] + '" AUX="' + e.aux[0] +
                '" PARAM="' + e.param[0] + '" V="' + v + '"/>');
        }
        texts.push('<?xml version="1.0" encoding="ISO-8859-1"?>\n<DSP_DATA>\n' + rows.join("\n") + '\n</DSP_DATA>\n');
    }
    result.values = rounds * controls.length;
    var docs = texts.map(zparseXML);
    function full() { for (var i = 0; i < texts.length; i++) zprocessXMLReply(zparseXML(texts[i])); }
    function apply() { for (var i = 0; i < docs.length; i++) zprocessXMLReply(docs[i]); }
    function parse() { for (var i = 0; i < texts.length; i++) zparseXML(texts[i]); }

    // Warm-up; every pass then starts where a pass ends (the rounds alternate two values, so
    // each pass changes every control ten times).
    for (var w = 0; w < 3; w++)
        full();
    var writes = zbenchRecord(apply);
    result.writes = writes.length;
    for (var w = 0; w < 3; w++)
        zbenchBare(writes);
    result.changes = zbenchChanges(apply);
    result.bareChanges = zbenchChanges(function () { zbenchBare(writes); });
    zbenchFlush();
    var timed = [["full", full], ["apply", apply], ["bare", function () { zbenchBare(writes); }], ["parse", parse]];
    for (var rep = 0; rep < 21; rep++)
        for (var t = 0; t < timed.length; t++)
        {
            var start = performance.now();
            timed[t][1]();
            result[timed[t][0]].push(performance.now() - start);
            zbenchFlush();
        }
}

var zbenchScreenInit = ZscreenInit;
ZscreenInit = function ()
{
    zbenchScreenInit();
    try
    {
        zbenchRun(G_zbench);
    }
    catch (e)
    {
        G_zbench.error = String(e && e.stack ? e.stack : e);
    }
    var pre = document.createElement("pre");
    pre.id = "zbench";
    pre.textContent = encodeURIComponent(JSON.stringify(G_zbench));
    document.body.appendChild(pre);
};
</script>
)JS";

// The first of the three fixed paths that exists wins; PATH is not searched.
juce::File zfindChromium()
{
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/local/bin/chromium"})
        if (juce::File(path).existsAsFile())
            return juce::File(path);
    // An empty File answers false to existsAsFile, which is how the caller notices that there is
    // no browser.
    return {};
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the text, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
juce::String zshellQuoted(const juce::String& text)
{
    return "'" + text.replace("'", "'\\''") + "'";
}

// The site master runtime's styles, pictures and scripts, as a push lays them out.
bool zinstallRuntime(const juce::File& web)
{
    // The pairs hold references to the device's own name lists, so a file added there is installed
    // here without a change.
    for (const auto& [folder, names] :
         {std::pair<const char*, const juce::StringArray&>{"styles", ZVarnelloSMDevice::C_styleFileList},
          {"javascript", ZVarnelloSMDevice::C_javascriptFileList}})
        for (const auto& name : names)
        {
            int size = 0;
            // Embedded resources are looked up by identifier, with dots and hyphens turned into
            // underscores: a name like a-b.js is asked for as a_b_js.
            const char* data =
                BinaryData::getNamedResource(name.replace(".", "_").replace("-", "_").toRawUTF8(), size);
            const juce::File target = web.getChildFile(folder).getChildFile(name);
            // A null pointer means that no resource has that name. The first failure ends the
            // installation and leaves the files already written in place. Creating a directory
            // that exists counts as success, so the check holds for the second file in a folder
            // too.
            if (data == nullptr || !target.getParentDirectory().createDirectory().wasOk() ||
                !target.replaceWithData(data, (size_t) size))
                return false;
        }
    return true;
}

// The figures the page wrote, or a void var.
juce::var zfiguresOf(const juce::String& dom)
{
    // The script builds this element through the DOM and never spells out the tag, so its own
    // source in the dump cannot be mistaken for the figures.
    const juce::String open = "<pre id=\"zbench\">";
    const int start = dom.indexOf(open);
    // Without the element the script did not reach its end, for example because the browser was
    // stopped first; the void var makes the caller report it.
    if (start < 0)
        return {};
    const int from = start + open.length();
    // encodeURIComponent turns angle brackets into percent codes, so the next closing tag is the
    // element's own, whatever an error text contains. If that tag is missing, the cut text is
    // empty and parses to a void var.
    return juce::JSON::parse(juce::URL::removeEscapeChars(dom.substring(from, dom.indexOf(from, "</pre>"))));
}

// A value that is no array gives an empty list.
std::vector<double> zmilliseconds(const juce::var& list)
{
    std::vector<double> values;
    if (auto* array = list.getArray())
        for (const auto& v : *array)
            values.push_back((double) v);
    return values;
}

// The set-up steps run in a fixed order and each failure ends the benchmark with its own message,
// so later steps can rely on the page, its file and the runtime being there.
void BM_WebReplyValuesInBrowser(benchmark::State& state)
{
    const juce::File chromium = zfindChromium();
    if (!chromium.existsAsFile())
    {
        state.SkipWithError("chromium is missing: run scripts/setup.sh");
        return;
    }
    // Declared first and so destroyed last: the page, its scripts, the browser profile and both
    // output files lie in this folder.
    ztest::TempFolder folder;
    zwebbench::FreshProxyManager proxies;
    zwebbench::loadDefinitions();
    auto page = zwebbench::makePage("Replies");
    if (page == nullptr)
    {
        state.SkipWithError("no web panel class");
        return;
    }
    // The script counts the initialised objects with one parameter and a handler, and that count
    // must come to C_controls, so one control that cannot be placed spoils the run.
    for (int c = 0; c < C_controls; ++c)
        if (!zwebbench::place(*page, zwebbench::valueControl(c, c), c))
        {
            state.SkipWithError("control not made");
            return;
        }
    const juce::File web = folder.file("web");
    zwebbench::Pages pages;
    // The container takes the page over and leaves page null, so the code below goes through
    // pages[0].
    pages.push_back(std::move(page));
    if (!zwebbench::exportPages(pages, web) || !zinstallRuntime(web))
    {
        state.SkipWithError("page not written");
        return;
    }
    const juce::File exported = web.getChildFile(ZControlPanelWebContainer::ZgetWebPageFileName(pages[0]->name));
    // The copy lies in the same folder as the exported page, next to the styles and javascript
    // folders that zinstallRuntime fills.
    const juce::File probed = web.getChildFile("Bench.html");
    // The script saves and replaces ZscreenInit while it loads, so it has to come after the page
    // code that defines that function. Appending it at the end gives that order.
    if (!probed.replaceWithText(exported.loadFileAsString() + C_benchScript))
    {
        state.SkipWithError("page not written");
        return;
    }

    // Both are declared outside the loop because they are judged after it; a further iteration
    // would overwrite them.
    juce::var figures;
    juce::String console;
    for (auto _ : state)
    {
        const juce::File dom = folder.file("dom"), log = folder.file("console");
        // With exec the shell is replaced by timeout, so the child process waited for is timeout
        // itself. Standard output carries the dumped DOM and standard error the log, each into its
        // own file, and the profile folder keeps the run apart from a user's browser.
        const juce::String command =
            "exec timeout 120 " + zshellQuoted(chromium.getFullPathName()) +
            " --headless --no-sandbox --disable-gpu --enable-logging=stderr --user-data-dir=" +
            zshellQuoted(folder.file("profile").getFullPathName()) + " --dump-dom " +
            zshellQuoted(juce::URL(probed).toString(false)) + " > " + zshellQuoted(dom.getFullPathName()) + " 2> " +
            zshellQuoted(log.getFullPathName());
        juce::ChildProcess process;
        // No output streams are asked for, since the command redirects them. The wait of 150
        // seconds is longer than the 120 that timeout grants, so a hanging browser is normally
        // ended by timeout first and then shows up below as missing figures.
        if (!process.start(juce::StringArray{"/bin/sh", "-c", command}, 0) || !process.waitForProcessToFinish(150000))
        {
            state.SkipWithError("chromium did not finish");
            return;
        }
        figures = zfiguresOf(dom.loadFileAsString());
        console = log.loadFileAsString();
    }
    if (!figures.isObject())
    {
        // The end of the browser's log is the best hint when the page left nothing; 400 characters
        // keep the message short.
        state.SkipWithError(("no figures from the page: " + console.getLastCharacters(400)).toRawUTF8());
        return;
    }
    // An alert counts as a failure because the script replaces window.alert and would otherwise
    // hide it. A name in missing means that a property could not be hooked, so its writes would be
    // absent from the floor.
    if (figures["error"].toString().isNotEmpty() || figures["alerts"].size() > 0 || figures["missing"].size() > 0)
    {
        state.SkipWithError(("the page failed: " + figures["error"].toString() + " " +
                             juce::JSON::toString(figures["alerts"], true) + " " +
                             juce::JSON::toString(figures["missing"], true))
                                .toRawUTF8());
        return;
    }
    // These tests make the ratio meaningful. Ten replies to 200 controls are 2,000 values, so
    // fewer than 2,000 recorded writes means that some values reached no element. Equal page
    // changes show that the replay alters the page as much as the handler does.
    if ((int) figures["controls"] != C_controls || (int) figures["changes"] != (int) figures["bareChanges"] ||
        (int) figures["writes"] < (int) figures["values"])
    {
        state.SkipWithError(("the floor does not match the replies: " + juce::JSON::toString(figures, true))
                                .toRawUTF8());
        return;
    }
    // The script takes the four timings in turn within each of its 21 rounds, so a slow spell of
    // the machine touches all of them and not one alone.
    const auto full = zmilliseconds(figures["full"]), apply = zmilliseconds(figures["apply"]),
               bare = zmilliseconds(figures["bare"]), parse = zmilliseconds(figures["parse"]);
    state.counters["apply_ms"] = Zmedian(apply);
    state.counters["bare_ms"] = Zmedian(bare);
    // Only this ratio has a goal. It leaves out the XML parsing, which the handler's caller does
    // before the rows are applied.
    ZgoalAtMost(state, "ratio", ZmedianRatio(apply, bare), 3.0);
    state.counters["replies_ms"] = Zmedian(full);
    // Here the texts are parsed in every pass as well, so the figure shows what a whole reply
    // costs against the same bare writes.
    state.counters["replies_ratio"] = ZmedianRatio(full, bare);
    state.counters["parse_ms"] = Zmedian(parse);
    state.counters["values"] = (double) figures["values"];
    state.counters["writes"] = (double) figures["writes"];
    state.counters["changes"] = (double) figures["changes"];
}
} // namespace

// One iteration is enough, as the repetition happens inside the page. The benchmark's own time
// also covers the browser's start, so the counters hold the result.
BENCHMARK(BM_WebReplyValuesInBrowser)->Iterations(1)->Unit(benchmark::kMillisecond);
