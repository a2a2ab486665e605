// The written pages in a real browser: headless Chromium loads each page with the core
// scripts beside it; any uncaught script error fails, and a probe script reports what
// the page shows and what its object list holds.
#include "ZWebPageTestSupport.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "model/drawing/ZDrawingShapes.h"
#include "BinaryData.h"

#include <memory>
#include <vector>

using zweb::addItem;
using zweb::makePage;

namespace
{
// Stands in for the last widget script of the page: after the core's start-up it puts the
// page's title, header and entries into the DOM, URI-encoded. The core's alerts (the test
// items are of no kind it knows) go to the console: a headless browser waits on an alert.
const char* const C_probe = R"(window.alert = function (text) { console.error("alert: " + text); };
var zcoreInit = ZobjectListInit;
ZobjectListInit = function ()
{
    zcoreInit();
    var entries = [];
    for (var i = 0; i < G_objectList.length; i++)
    {
        var e = G_objectList[i];
        if (e !== undefined)
            entries.push([e.objName, e.objColor, e.borderColor, e.textColor, e.objLabel, e.index, e.y,
                e.objType, e.image, e.page, e.labelText, document.getElementById(e.objName + "_Obj") !== null]);
    }
    var probe = document.createElement("pre");
    probe.id = "zprobe";
    probe.textContent = encodeURIComponent(JSON.stringify({page: G_pageIndex, title: document.title,
        header: document.getElementsByClassName("ZPageHeader")[0].textContent, entries: entries}));
    document.body.appendChild(probe);
};
)";

// Works on the UTF-8 bytes of the path, so a character outside ASCII becomes one %XX group per
// byte. Letters, digits and / - _ . pass through and the rest is escaped: "a b#1" gives
// "a%20b%231". Left bare, a # or ? would end the path and start a fragment or query.
juce::String fileURL(const juce::File& file)
{
    juce::String url = "file://";
    // Kept in a local because the loop's pointer runs through this string's own buffer.
    const juce::String path = file.getFullPathName();
    for (const char* p = path.toRawUTF8(); *p != 0; ++p)
    {
        // Taken as unsigned so that a byte above 127 stays positive and gives two hex digits, not
        // a sign-extended eight.
        const auto c = (unsigned char) *p;
        if (juce::CharacterFunctions::isLetterOrDigit((char) c) || c == '/' || c == '-' || c == '_' || c == '.')
            url << (char) c;
        else
            url << "%" << juce::String::toHexString((int) c).paddedLeft('0', 2).toUpperCase();
    }
    return url;
}

// Inside single quotes the shell expands nothing, so only the single quote itself needs care: the
// quoting is closed, an escaped quote is added and the quoting opens again. The text it's becomes
// 'it'\''s'.
juce::String shellQuoted(const juce::String& text)
{
    return "'" + text.replace("'", "'\\''") + "'";
}

// Gives the first path that exists, or an empty File. Callers must test existsAsFile() before they
// build a command from it.
juce::File findChromium()
{
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/local/bin/chromium"})
        if (juce::File(path).existsAsFile())
            return juce::File(path);
    return {};
}

// One browser run on one page, its DOM and its console written to files.
struct BrowserRun
{
    // page is what the browser loads; dom takes its standard output and console its standard
    // error. profile is the browser's user data directory, which two runs at the same time must
    // not share.
    juce::File page, dom, console, profile;
    juce::ChildProcess process;
};

// Must run before a browser starts on a page of this folder. The assertions leave only this
// function, so after a failure the calling test goes on and fails at its later checks.
void writeCores(const juce::File& scripts)
{
    for (const char* name : {"ZBaseCore_js", "ZRaruzoviruBaseCore_js"})
    {
        int size = 0;
        const char* data = BinaryData::getNamedResource(name, size);
        ASSERT_NE(data, nullptr) << name;
        // The resource name has _js where the file has an extension: ZBaseCore_js is written as
        // ZBaseCore.js.
        const juce::String file = juce::String(name).replace("_js", ".js");
        ASSERT_TRUE(scripts.getChildFile(file).replaceWithData(data, (size_t) size));
    }
    // The probe takes the file of a script the page loads anyway, so the page's markup stays as
    // generated. It wraps ZobjectListInit, which works only if the core has defined that function
    // before this script loads.
    ASSERT_TRUE(scripts.getChildFile("ZLed.js").replaceWithText(C_probe));
}

// Cuts the probe's text out of the dumped page and turns it back into JSON. A page whose script
// never reached the probe gives a void var, so callers check isObject() before they read it.
juce::var probeOf(const juce::String& dom)
{
    const int start = dom.indexOf("<pre id=\"zprobe\">");
    if (start < 0)
        return {};
    const int from = start + (int) strlen("<pre id=\"zprobe\">");
    // encodeURIComponent leaves no < or & in the text, so the first closing tag after the start is
    // the probe's own and no HTML entity needs decoding.
    const juce::String encoded = dom.substring(from, dom.indexOf(from, "</pre>"));
    // removeEscapeChars also turns a plus sign into a space. That does no harm here, since the
    // script has already written a real plus as %2B.
    return juce::JSON::parse(juce::URL::removeEscapeChars(encoded));
}

// Runs headless Chromium on each page side by side; gives each page's DOM and console.
std::vector<std::pair<juce::String, juce::String>>
browse(const juce::File& chromium, const juce::Array<juce::File>& pages, const ztest::TempFolder& profiles)
{
    // Held by pointer because a ChildProcess can't be copied; when the vector grows only the
    // pointers move.
    std::vector<std::unique_ptr<BrowserRun>> runs;
    for (const auto& page : pages)
    {
        auto run = std::make_unique<BrowserRun>();
        // The count before this run is added, so the runs get 0, 1, 2 and so on, and no two share
        // an output file or a profile.
        const juce::String index((int) runs.size());
        run->page = page;
        run->dom = profiles.file("browse-dom" + index);
        run->console = profiles.file("browse-console" + index);
        run->profile = profiles.file("browse-profile" + index);
        // exec lets timeout take the shell's place, so the process waited for below is timeout
        // itself and not a shell around it. The redirections send the page and the log to separate
        // files.
        const juce::String command = "exec timeout 120 " + shellQuoted(chromium.getFullPathName()) +
                                     " --headless --no-sandbox --enable-logging=stderr --user-data-dir=" +
                                     shellQuoted(run->profile.getFullPathName()) + " --dump-dom " +
                                     shellQuoted(fileURL(run->page)) + " > " + shellQuoted(run->dom.getFullPathName()) +
                                     " 2> " + shellQuoted(run->console.getFullPathName());
        // The 0 asks JUCE for no output pipe, as the shell writes to files; no pipe can fill up
        // and stall the browser. EXPECT is used because ASSERT can't return from a function that
        // gives a value.
        EXPECT_TRUE(run->process.start(juce::StringArray{"/bin/sh", "-c", command}, 0));
        runs.push_back(std::move(run));
    }
    std::vector<std::pair<juce::String, juce::String>> results;
    // Started runs go on while an earlier one is waited for, and the results keep the order of the
    // pages passed in.
    for (auto& run : runs)
    {
        // 150 seconds here against 120 in the command: timeout ends a hanging browser first, so
        // this wait normally sees the process finish.
        EXPECT_TRUE(run->process.waitForProcessToFinish(150000));
        results.emplace_back(run->dom.loadFileAsString(), run->console.loadFileAsString());
    }
    return results;
}

// Appended to a copy of a home page: each button's label and the address its click would open.
const char* const C_homeProbe = R"(<script>
var buttons = document.getElementsByClassName("ZPageButton");
var found = [];
for (var i = 0; i < buttons.length; i++)
{
    var target = {location: ""};
    new Function("window", buttons[i].getAttribute("onclick"))(target);
    found.push([buttons[i].value, decodeURIComponent(target.location)]);
}
var probe = document.createElement("pre");
probe.id = "zprobe";
probe.textContent = encodeURIComponent(JSON.stringify({title: document.title, buttons: found}));
document.body.appendChild(probe);
</script>
)";
} // namespace

// Writes three pages through one shared page counter, loads them all, then compares the probe's
// report with the values put into the model. The texts are chosen to break out of HTML, of a
// script element or of a JavaScript string if any escaping is left out.
TEST(ZWebPageBrowser, PagesLoadCleanlyAndShowModelTextsLiterally)
{
    const juce::File chromium = findChromium();
    ASSERT_TRUE(chromium.existsAsFile()) << "chromium is missing: run scripts/setup.sh";
    ztest::LogCapture log;
    ztest::TempFolder profiles;

    // Mixes both quote kinds, a backslash, a ready-made entity, a closing script tag, a line break
    // and the URL characters # ? %. The entity must come back as &amp; and not as a bare &.
    const juce::String evilName = "Say \"hi\" \\ 'x' <b>&amp;</b> </script><script>alert(1)</script>\nline 2 #?%";
    // Unescaped in a double-quoted script string, the first quote would end the string and
    // alert(2) would run as code.
    const juce::String evilFill = "red\";alert(2);\"";
    // Unescaped, \b would be read as a backspace, and the closing tag would end a script element
    // early.
    const juce::String evilBorder = "a\\b</script><!--";
    // A raw line break can't stand in a quoted script string, and U+2028 counted as a line break
    // there in older JavaScript.
    const juce::String evilText = juce::String("line\nbreak") + juce::String::charToString(0x2028) + "'&<";

    // Page 0 (site master): two items; page 1 (Raruzoviru): the texts above; page 2: empty.
    auto home = makePage("Main Page");
    addItem(*home, 10, 20, "A");
    addItem(*home, 200, -40, "B");
    addItem(*home, 0, 0, "none")->silent = true; // a child without an entry leaves its slot empty
    auto evil = makePage(evilName);
    auto* item = addItem(*evil, 0, 0, evilName);
    item->fillColour = evilFill;
    item->borderColour = evilBorder;
    item->textColour = evilText;
    auto empty = makePage("Empty");

    ZControlPanelWebContainer::ZControlHash hash;
    // One variable goes through all three calls and nothing here changes it, yet the pages are
    // expected to report 0, 1 and 2: the calls themselves move it on.
    int pageNumber = 0;
    ASSERT_TRUE(home->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    ASSERT_TRUE(evil->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_RARUZOVIRU));
    ASSERT_TRUE(empty->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    writeCores(ZControlPanelWebContainer::ZgetWebFolder().getChildFile("javascript"));

    // The runs go side by side, each with a profile of its own.
    std::vector<std::unique_ptr<BrowserRun>> runs;
    // The same order as the pages were generated in, so probes[i] below belongs to page number i.
    for (const juce::String& name : {juce::String("Main Page"), evilName, juce::String("Empty")})
    {
        auto run = std::make_unique<BrowserRun>();
        const int index = (int) runs.size();
        run->page = zweb::pageFile(name);
        run->dom = profiles.file("dom" + juce::String(index));
        run->console = profiles.file("console" + juce::String(index));
        run->profile = profiles.file("profile" + juce::String(index));
        const juce::String command = "exec timeout 120 " + shellQuoted(chromium.getFullPathName()) +
                                     " --headless --no-sandbox --enable-logging=stderr --user-data-dir=" +
                                     shellQuoted(run->profile.getFullPathName()) + " --dump-dom " +
                                     shellQuoted(fileURL(run->page)) + " > " + shellQuoted(run->dom.getFullPathName()) +
                                     " 2> " + shellQuoted(run->console.getFullPathName());
        juce::StringArray arguments;
        arguments.add("/bin/sh");
        arguments.add("-c");
        // The whole command line is a single argument of sh -c, so its quoting is read by the
        // shell alone.
        arguments.add(command);
        ASSERT_TRUE(run->process.start(arguments, 0));
        runs.push_back(std::move(run));
    }

    std::vector<juce::var> probes;
    for (auto& run : runs)
    {
        ASSERT_TRUE(run->process.waitForProcessToFinish(150000));
        const juce::String dom = run->dom.loadFileAsString();
        const juce::String console = run->console.loadFileAsString();
        SCOPED_TRACE(run->page.getFileName().toStdString());
        // Chromium puts "Uncaught" in front of a script error nobody caught. The probe's own alert
        // messages lack that word, so they don't fail the test.
        EXPECT_FALSE(console.contains("Uncaught")) << console;
        // Core, object list and the eleven widget scripts; nothing the texts could add.
        EXPECT_EQ(dom.length() - dom.replace("<script", "").length(), 13 * 7) << dom;
        probes.push_back(probeOf(dom));
        EXPECT_TRUE(probes.back().isObject()) << dom;
    }
    // Must stop the test on a mismatch, as the lines below index into the vector.
    ASSERT_EQ(probes.size(), 3u);

    const juce::var& first = probes[0];
    EXPECT_EQ((int) first["page"], 0);
    EXPECT_EQ(first["title"].toString(), "Zorvan Web Control - Main Page");
    EXPECT_EQ(first["header"].toString(), "\nPage - Main Page\n");
    // Three children were added, but the silent one has no entry and the probe skips undefined
    // slots.
    ASSERT_EQ(first["entries"].size(), 2);
    // The second number is the column in the probe's push list: 0 is objName, 5 is index, 6 is y.
    EXPECT_EQ(first["entries"][1][0].toString(), "Z_2");
    EXPECT_EQ((int) first["entries"][1][5], 1);
    EXPECT_EQ((int) first["entries"][1][6], -10);

    const juce::var& second = probes[1];
    EXPECT_EQ((int) second["page"], 1);
    EXPECT_EQ(second["header"].toString(), "\nPage - " + evilName + "\n");
    // The title shows the name with its white space folded, as browsers do.
    EXPECT_EQ(second["title"].toString(), "Zorvan Web Control - " + evilName.replace("\n", " "));
    ASSERT_EQ(second["entries"].size(), 1);
    // Columns 1 to 4 are objColor, borderColor, textColor and objLabel. Each must equal the
    // model's text exactly, line breaks and U+2028 included.
    EXPECT_EQ(second["entries"][0][1].toString(), evilFill);
    EXPECT_EQ(second["entries"][0][2].toString(), evilBorder);
    EXPECT_EQ(second["entries"][0][3].toString(), evilText);
    EXPECT_EQ(second["entries"][0][4].toString(), evilName);

    EXPECT_EQ((int) probes[2]["page"], 2);
    // The probe of an empty page still arrives as an object, so the start-up ran through with
    // nothing in the list.
    EXPECT_EQ(probes[2]["entries"].size(), 0);
}

// Compiles a home page with two buttons and one with none, then checks the untouched pages for
// added elements and a copy with a script for where each button leads.
TEST(ZWebPageBrowser, RaruzoviruHomePagesOpenEveryPageByItsName)
{
    const juce::File chromium = findChromium();
    ASSERT_TRUE(chromium.existsAsFile()) << "chromium is missing: run scripts/setup.sh";
    ztest::LogCapture log;
    ztest::TempFolder profiles;
    // Without the line break of the first test, since a button's label is compared with the name
    // as it stands. The plus sign is added because some URL decoders read it as a space.
    const juce::String evilName = "Say \"hi\" \\ 'x' <b>&amp;</b> </script><script>alert(1)</script> #?%+";

    // A device's home page of two pages, and one of none.
    auto plain = makePage("Main Room");
    auto evil = makePage(evilName);
    evil->password = "</PASSWORD>'\"";
    const juce::File pages = profiles.file("pages"), empty = profiles.file("empty");
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    ASSERT_TRUE(ZRaruzoviruDSPDevice::zCompileWebPanels(devices, dspDevices, parameters, types,
                                                        {plain.get(), evil.get()}, pages, status, message))
        << log.text();
    // No pages is a valid input: the call must succeed and still write an index.html, which is
    // loaded below.
    ASSERT_TRUE(
        ZRaruzoviruDSPDevice::zCompileWebPanels(devices, dspDevices, parameters, types, {}, empty, status, message));
    // The probe goes into a copy beside the original, so index.html itself stays free of scripts
    // and can be checked for that. Appended at the end, the script runs when the buttons are
    // already in the document.
    const juce::File probed = pages.getChildFile("probe.html");
    ASSERT_TRUE(probed.replaceWithText(zweb::read(pages.getChildFile("index.html")) + C_homeProbe));

    // This order fixes the indexes below: 0 is the home page, 1 the empty one, 2 the copy with the
    // probe.
    const auto results =
        browse(chromium, {pages.getChildFile("index.html"), empty.getChildFile("index.html"), probed}, profiles);
    ASSERT_EQ(results.size(), 3u);
    for (const auto& [dom, console] : results)
    {
        EXPECT_FALSE(console.contains("Uncaught")) << console;
        EXPECT_TRUE(dom.contains("Zorvan Web Control Home")) << dom;
    }
    // The pages' texts add no element: two buttons, no script.
    const juce::String& home = results[0].first;
    // "<input" has 6 characters, so two buttons make a difference of 12; a button slipped in by a
    // page's name would make it 18.
    EXPECT_EQ(home.length() - home.replace("<input", "").length(), 2 * 6) << home;
    EXPECT_FALSE(home.contains("<script")) << home;
    EXPECT_FALSE(home.contains("<b>")) << home;
    EXPECT_TRUE(results[1].first.contains("No control page defined!"));
    EXPECT_FALSE(results[1].first.contains("<input"));

    const juce::var probe = probeOf(results[2].first);
    ASSERT_TRUE(probe.isObject()) << results[2].first;
    EXPECT_EQ(probe["title"].toString(), "Zorvan Web Control Home");
    ASSERT_EQ(probe["buttons"].size(), 2);
    EXPECT_EQ(probe["buttons"][0][0].toString(), "Main Room");
    // The probe runs the button's onclick with a plain object as window, so the address is
    // recorded and the browser doesn't leave the page. It is compared after URI decoding.
    EXPECT_EQ(probe["buttons"][0][1].toString(), "Main_Room.html");
    EXPECT_EQ(probe["buttons"][1][0].toString(), evilName);
    EXPECT_EQ(probe["buttons"][1][1].toString(), ZControlPanelWebContainer::ZgetWebPageFileName(evilName));
    // Each button's page was written under that name.
    EXPECT_TRUE(pages.getChildFile(ZControlPanelWebContainer::ZgetWebPageFileName(evilName)).existsAsFile());
}

// The same checks for the site master's export, where a button leads to the login script with the
// page's file as a parameter. That script is not run; only the address is compared.
TEST(ZWebPageBrowser, SiteMasterHomePageOpensEveryPageThroughTheLogin)
{
    const juce::File chromium = findChromium();
    ASSERT_TRUE(chromium.existsAsFile()) << "chromium is missing: run scripts/setup.sh";
    ztest::LogCapture log;
    ztest::TempFolder profiles;
    // Ends in & and = as well, which would start a second parameter if they reached the query
    // string bare.
    const juce::String evilName = "Say \"hi\" \\ 'x' <b>&amp;</b> </script><script>alert(1)</script> #?%+&=";

    auto plain = makePage("Main Hall");
    auto evil = makePage(evilName);
    evil->password = "</PASSWORD>'\"";
    const juce::File folder = profiles.file("unit");
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    ASSERT_TRUE(ZVarnelloSMDevice::ZgenericCompileWebPanels(nullptr, devices, dspDevices, parameters, types,
                                                            {plain.get(), evil.get()}, status, message, folder))
        << log.text();
    const juce::File probed = folder.getChildFile("probe.html");
    ASSERT_TRUE(probed.replaceWithText(zweb::read(folder.getChildFile("index.html")) + C_homeProbe));

    // Only two runs here, so the copy with the probe is results[1].
    const auto results = browse(chromium, {folder.getChildFile("index.html"), probed}, profiles);
    ASSERT_EQ(results.size(), 2u);
    for (const auto& [dom, console] : results)
    {
        EXPECT_FALSE(console.contains("Uncaught")) << console;
        EXPECT_TRUE(dom.contains("Zorvan Web Control Home")) << dom;
    }
    const juce::String& home = results[0].first;
    EXPECT_EQ(home.length() - home.replace("<input", "").length(), 2 * 6) << home;
    EXPECT_FALSE(home.contains("<script")) << home;
    EXPECT_FALSE(home.contains("<b>")) << home;

    // Each button opens the login script with its page's file as the one PAGE value.
    const juce::var probe = probeOf(results[1].first);
    ASSERT_TRUE(probe.isObject()) << results[1].first;
    ASSERT_EQ(probe["buttons"].size(), 2);
    EXPECT_EQ(probe["buttons"][0][0].toString(), "Main Hall");
    EXPECT_EQ(probe["buttons"][0][1].toString(), "cgi/ZLogin.php?PAGE=Main_Hall.html");
    EXPECT_EQ(probe["buttons"][1][0].toString(), evilName);
    const juce::String fileName = ZControlPanelWebContainer::ZgetWebPageFileName(evilName);
    // The whole decoded address is compared, so anything added after the file name fails too.
    EXPECT_EQ(probe["buttons"][1][1].toString(), "cgi/ZLogin.php?PAGE=" + fileName);
    EXPECT_TRUE(folder.getChildFile(fileName).existsAsFile());
}

// Puts one page together from real drawing items, sets hostile texts on some of them and checks
// that each item's entry has the right kind, an element on the page and its text undamaged.
TEST(ZWebPageBrowser, EveryDrawingItemKindLoadsWithItsTextsIntact)
{
    const juce::File chromium = findChromium();
    ASSERT_TRUE(chromium.existsAsFile()) << "chromium is missing: run scripts/setup.sh";
    ztest::LogCapture log;
    ztest::TempFolder profiles;
    const juce::String evil = "Say \"hi\" \\ 'x' <b>&amp;</b> </script><script>alert(1)</script>\nline 2 #?%";

    // Ellipse, rectangle, line, image, label, the three page buttons and a web browser.
    auto page = makePage("Drawing Items");
    ASSERT_NE(page, nullptr);
    // The order matters: the casts below pick children by position, and the kinds list further
    // down follows it. 112016 stands twice, once as a text button and once to be switched to an
    // image button.
    const ZorvanObjectID ids[] = {70017, 112102, 112103, 112101, 112100, 112016, 112016, 112022, 112023, 112105};
    for (ZorvanObjectID id : ids)
        ASSERT_TRUE(page->ZaddChild(std::unique_ptr<ZBaseObject>(ZBaseObject::ZcreateObject(id, page.get(), nullptr)))) << id;
    auto& items = page->children;
    // Position 3 is 112101 and position 4 is 112100. The casts are used unchecked, so a change to
    // the list above must be carried over to these indexes.
    dynamic_cast<ZDrawingImageComponent*>(items[3])->imageName = evil;
    dynamic_cast<ZDrawingLabelComponent*>(items[4])->labelText = evil;
    auto* button = dynamic_cast<ZDrawingPageButtonComponent*>(items[5]);
    button->label = evil;
    button->pageName = evil;
    auto* imageButton = dynamic_cast<ZDrawingPageButtonComponent*>(items[6]);
    // Type 2 makes this second 112016 report PageImageButton, where the first one reports
    // PageButton.
    imageButton->buttonType = 2;
    imageButton->imageName = evil;

    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_RARUZOVIRU)) << log.text();
    writeCores(ZControlPanelWebContainer::ZgetWebFolder().getChildFile("javascript"));
    const auto results = browse(chromium, {zweb::pageFile("Drawing Items")}, profiles);
    ASSERT_EQ(results.size(), 1u);
    const auto& [dom, console] = results[0];
    EXPECT_FALSE(console.contains("Uncaught")) << console;
    EXPECT_EQ(dom.length() - dom.replace("<script", "").length(), 13 * 7) << dom;
    EXPECT_FALSE(dom.contains("<b>")) << dom;

    const juce::var probe = probeOf(dom);
    ASSERT_TRUE(probe.isObject()) << dom;
    const juce::var& entries = probe["entries"];
    // The web browser has no entry.
    ASSERT_EQ(entries.size(), 9);
    const char* kinds[] = {"Ellipse",    "Rectangle",       "Line",       "Image",     "Label",
                           "PageButton", "PageImageButton", "PageButton", "PageButton"};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(entries[i][7].toString(), kinds[i]) << i;
        EXPECT_TRUE((bool) entries[i][11]) << i; // its outer element is on the page
    }
    // Labels come back with the line break turned into a space, while image names below keep it.
    const juce::String oneLine = evil.replace("\n", " ");
    EXPECT_EQ(entries[3][8].toString(), evil);
    EXPECT_EQ(entries[4][4].toString(), oneLine);
    EXPECT_EQ(entries[4][10].toString(), oneLine);
    EXPECT_EQ(entries[5][4].toString(), oneLine);
    // The link names the target page's file.
    EXPECT_EQ(juce::URL::removeEscapeChars(entries[5][9].toString()),
              ZControlPanelWebContainer::ZgetWebPageFileName(evil));
    EXPECT_EQ(entries[6][8].toString(), evil);
    // Entry 7 is the 112022 button, whose page name was never set, so its link is the bare
    // extension.
    EXPECT_EQ(entries[7][9].toString(), ".html");
}
