// The web panel runtime at work: the site master's device pages run in PHP's own web server
// with stand-in device programs, a Raruzoviru device is played by the loopback peer, and
// headless Chromium opens small pages whose scenario script clicks, drags and types, and
// writes what it saw into the page.
#include "ZHTTPTestPeer.h"
#include "ZTestSupport.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"
#include "core/ZXMLAttributes.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "BinaryData.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <arpa/inet.h>
#include <atomic>
#include <cmath>
#include <iostream>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
// Turns a file name into the identifier under which BinaryData knows it: dots and dashes become
// underscores, so "ZCommon.php" is looked up as "ZCommon_php". Two file names that differ just in
// a dot and a dash would end at the same identifier.
juce::String resourceName(const juce::String& file)
{
    return file.replace(".", "_").replace("-", "_");
}

// Copies one built-in file out of BinaryData. A name that is not built in gives an empty block
// instead of an error, so callers test the size before they use the data; otherwise a missing
// resource would end up as an empty file on the test device.
juce::MemoryBlock resource(const juce::String& file)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource(resourceName(file).toRawUTF8(), size);
    return data == nullptr ? juce::MemoryBlock() : juce::MemoryBlock(data, (size_t) size);
}

// The runtime files under a web folder, as a device push lays them out.
void installRuntime(const juce::File& web, const juce::StringArray& styles, const juce::StringArray& scripts,
                    const juce::StringArray& cgi)
{
    // The first element spells out the pair type so that the two shorter ones can take it. The
    // pairs hold references, so the three lists are not copied, and they live as long as the
    // caller's arguments, which outlast the loop.
    for (const auto& [folder, names] : {std::pair<const char*, const juce::StringArray&>{"styles", styles},
                                        {"javascript", scripts},
                                        {"cgi", cgi}})
        for (const auto& name : names)
        {
            // The assertions here leave this function alone, not the test that called it. Copying
            // stops at the first missing resource, the failure is recorded, and the caller carries
            // on with whatever was written until then.
            const juce::MemoryBlock data = resource(name);
            ASSERT_GT(data.getSize(), 0u) << name;
            // Creating a folder that already exists counts as success, so this can run for each
            // name. A folder whose list is empty is never made: the Raruzoviru site passes no cgi
            // names and therefore gets no cgi folder.
            ASSERT_TRUE(web.getChildFile(folder).createDirectory().wasOk());
            ASSERT_TRUE(web.getChildFile(folder).getChildFile(name).replaceWithData(data.getData(), data.getSize()));
        }
}

// Gives the first of the known install paths that exists, or an empty file object when none does.
// The caller has to check it, as browse() does before it builds its commands.
juce::File findChromium()
{
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser", "/usr/local/bin/chromium"})
        if (juce::File(path).existsAsFile())
            return juce::File(path);
    return {};
}

// Makes one shell word of any text. Inside single quotes the shell treats nothing specially, so
// just the quote itself needs work: it closes the word, adds an escaped quote and opens the word
// again. For example it's becomes 'it'\''s', which the shell joins back to it's.
juce::String shellQuoted(const juce::String& text)
{
    return "'" + text.replace("'", "'\\''") + "'";
}

// Opens each address in headless Chromium side by side; gives each page's final DOM and console.
std::vector<std::pair<juce::String, juce::String>> browse(const juce::StringArray& urls, const juce::File& scratch)
{
    const juce::File chromium = findChromium();
    // Expectations instead of assertions, because a function that returns a value cannot use the
    // asserting macros. Without a browser the function still returns one pair per address, with
    // empty texts, and the tests then stop at their own check that the page's result is an object.
    EXPECT_TRUE(chromium.existsAsFile()) << "chromium is missing: run scripts/setup.sh";
    EXPECT_TRUE(scratch.createDirectory().wasOk());
    // Held through pointers because a ChildProcess cannot be copied or moved, which a vector of
    // plain objects would need when it grows.
    std::vector<std::unique_ptr<juce::ChildProcess>> runs;
    for (int i = 0; i < urls.size(); ++i)
    {
        const juce::String n(i);
        // The shell replaces itself with timeout, which ends a browser that hangs after 240
        // seconds. Each run has a profile folder of its own, since Chromium lets just one process
        // use a profile at a time. The DOM goes to one file and the console to another, so neither
        // stream can fill a pipe that nobody reads while the other browsers are being waited for.
        const juce::String command =
            "exec timeout 240 " + shellQuoted(chromium.getFullPathName()) +
            " --headless --no-sandbox --enable-logging=stderr --user-data-dir=" +
            shellQuoted(scratch.getChildFile("profile" + n).getFullPathName()) + " --dump-dom " + shellQuoted(urls[i]) +
            " > " + shellQuoted(scratch.getChildFile("dom" + n).getFullPathName()) + " 2> " +
            shellQuoted(scratch.getChildFile("console" + n).getFullPathName());
        runs.push_back(std::make_unique<juce::ChildProcess>());
        // The zero means that no output stream is captured: the redirections in the command
        // already take both of them.
        EXPECT_TRUE(runs.back()->start(juce::StringArray{"/bin/sh", "-c", command}, 0));
    }
    std::vector<std::pair<juce::String, juce::String>> results;
    // A second loop, so that the browsers are all running before the first wait begins. The wait
    // of 270 seconds is longer than the 240 the command allows, so a browser that was cut off has
    // ended and its files can be read. Results keep the order of the addresses, which the tests
    // rely on when they index them.
    for (int i = 0; i < (int) runs.size(); ++i)
    {
        EXPECT_TRUE(runs[(size_t) i]->waitForProcessToFinish(270000));
        results.emplace_back(scratch.getChildFile("dom" + juce::String(i)).loadFileAsString(),
                             scratch.getChildFile("console" + juce::String(i)).loadFileAsString());
    }
    return results;
}

// What the scenario script wrote into the page.
juce::var resultOf(const juce::String& dom)
{
    // The scenario writes its result as percent-encoded JSON, so the text holds no angle brackets,
    // ampersands or plus signs. The browser's DOM dump therefore leaves it as it is, and
    // removeEscapeChars, which would turn a plus sign into a space, gives back exactly the JSON
    // that was written.
    const juce::String open = "<pre id=\"zresult\">";
    const int start = dom.indexOf(open);
    // A scenario that never reached ztFinish leaves no marker. The caller then gets a void value,
    // for which isObject() is false, and prints the DOM and console instead of comparing fields
    // that are not there.
    if (start < 0)
        return {};
    const int from = start + open.length();
    return juce::JSON::parse(juce::URL::removeEscapeChars(dom.substring(from, dom.indexOf(from, "</pre>"))));
}

// Runs in the page after the runtime scripts: alerts become console errors and are kept, the
// page starts as soon as its elements exist (its load waits for the hold picture, which the
// scenario releases when it is done), and small helpers drive the scenario.
const char* const C_harness = R"JS(
var G_test = {alerts: []};
window.alert = function (text) { G_test.alerts.push(String(text)); console.error("alert: " + text); };
function zt(id) { return document.getElementById(id); }
function ztVisible(id) { var e = zt(id); return !!e && getComputedStyle(e).visibility !== "hidden"; }
function ztWait(condition, timeout, next)
{
    var until = Date.now() + timeout;
    (function poll() { if (condition() || Date.now() > until) next(); else setTimeout(poll, 50); })();
}
function ztMouse(target, type, x, y)
{
    target.dispatchEvent(new MouseEvent(type, {bubbles: true, cancelable: true, screenX: x, screenY: y,
                                               clientX: x, clientY: y, button: 0}));
}
function ztType(id, text, enter)
{
    var field = zt(id);
    field.value = text;
    if (enter)
        field.dispatchEvent(new KeyboardEvent("keydown", {key: "Enter", keyCode: 13, bubbles: true}));
    else
        field.dispatchEvent(new Event("change", {bubbles: true}));
}
// A request the loaded test server drops or stalls is sent again, so the scenario always goes on.
function ztGet(url, next, tries)
{
    tries = tries || 0;
    var r = new XMLHttpRequest(), done = false;
    r.open("GET", url);
    r.timeout = 20000;
    r.onload = function () { done = true; if (next) next(r.responseText); };
    r.onerror = r.ontimeout = function ()
    {
        if (done)
            return;
        done = true;
        console.error("test request failed: " + url);
        if (tries < 5)
            setTimeout(function () { ztGet(url, next, tries + 1); }, 200);
        else if (next)
            next("");
    };
    r.send();
}
function ztSteps(steps)
{
    (function run(i) { if (i < steps.length) steps[i](function () { setTimeout(function () { run(i + 1); }, 400); }); })(0);
}
function ztFinish(release)
{
    var pre = document.createElement("pre");
    pre.id = "zresult";
    pre.textContent = encodeURIComponent(JSON.stringify(G_test));
    document.body.appendChild(pre);
    ztGet(release);
}
document.addEventListener("DOMContentLoaded", function ()
{
    var start = ZscreenInit;
    ZscreenInit = function () {};
    start();
    ztScenario();
});
)JS";

// A page as the page writer lays it out, with the harness, the scenario and the hold picture.
juce::String pageText(const juce::String& core, int pageIndex, const juce::String& fragments,
                      const juce::String& scenario, const juce::String& hold)
{
    // Builds one test page around a scenario. The order of the scripts matters: the core and the
    // object list come first, then the widget scripts, and the harness last, because it replaces
    // window.alert and wraps the ZscreenInit that the object list defined.
    juce::String text = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Test</title>\n";
    for (const char* sheet : {"ZHome", "ZSlider", "ZLabel", "ZButton", "ZMeter", "ZImage", "ZOption", "ZTextDial",
                              "ZTextBox", "ZPresetButton", "ZRectangle", "ZLed"})
        text << "<link rel=\"stylesheet\" href=\"styles/" << sheet << ".css\" type=\"text/css\" />\n";
    text << "<script src=\"javascript/" << core << ".js\"> </script>\n";
    text << "<script src=\"javascript/ZObjectList_" << pageIndex << ".js\"> </script>\n";
    for (const char* script : {"ZSlider", "ZLabel", "ZButton", "ZMeter", "ZImage", "ZOption", "ZTextDial", "ZTextBox",
                               "ZPresetButton", "ZRectangle", "ZLed"})
        text << "<script src=\"javascript/" << script << ".js\"> </script>\n";
    // The harness starts the page at DOMContentLoaded and leaves an empty ZscreenInit behind, so
    // the onload of the body does not start it a second time. The picture keeps the load event
    // pending until the scenario asks for its release, and with it the moment at which the browser
    // dumps the DOM.
    text << "<script>" << C_harness << scenario << "</script>\n</head>\n<body bgcolor=\"black\" onload=\"ZscreenInit()\">\n"
         << "<div>\n" << fragments << "</div>\n<img src=\"" << hold << "\">\n</body>\n</html>\n";
    return text;
}

// Writes the object list script of a page. The entries are given without their outer braces, which
// are added here: two entries give an array of 2 and the assignments G_objectList[0] and
// G_objectList[1].
juce::String objectList(int pageIndex, const juce::StringArray& entries)
{
    juce::String text;
    text << "var G_pageIndex = " << pageIndex << ";\nvar G_objectList = new Array(" << entries.size()
         << ");\nfunction ZscreenInit()\n{\n";
    // The assignments stand inside ZscreenInit, so they run when the page starts and not when the
    // script loads. By then the widget scripts that follow it in the head are loaded.
    // ZobjectListInit comes after the last entry because it needs the filled array.
    for (int i = 0; i < entries.size(); ++i)
        text << "G_objectList[" << i << "] =\n{\n" << entries[i] << "\n};\n";
    return text + "ZobjectListInit();\n}\n";
}

// PHP's web server on 127.0.0.1 serving a folder, with its workers in a process group of
// their own that ends with it. A worker may accept a second connection before it runs the
// first request, and serves it only when that request ends: the hold pictures, which run until
// the scenario releases them, come from a server of their own so no request waits behind one.
class PhpServer
{
public:
    // Starts the server and returns once it accepts connections. A constructor cannot report
    // failure through a return value, so port stays or becomes 0 when something goes wrong, and
    // each test asserts that it is above 0 before it uses url().
    PhpServer(const juce::File& root, const juce::File& sessions, const juce::File& errors)
    {
        // Listening on port 0 lets the system choose a free port. The probe is closed before PHP
        // starts, because PHP has to bind the same number itself.
        juce::StreamingSocket probe;
        if (!probe.createListener(0, "127.0.0.1"))
            return;
        port = probe.getBoundPort();
        probe.close();
        const juce::File pidFile = errors.getSiblingFile(errors.getFileName() + ".pid");
        // The shell stores its own process number and then replaces itself, so the number stays
        // the same through setsid, env and php. Since setsid makes that process the leader of a
        // new group, the stored number also names the group that holds the workers PHP forks,
        // which is what the destructor needs to end them together.
        const juce::String command = "echo $$ > " + shellQuoted(pidFile.getFullPathName()) + "; exec setsid env PHP_CLI_SERVER_WORKERS=8 php -d session.save_path=" +
                                     shellQuoted(sessions.getFullPathName()) + " -S 127.0.0.1:" + juce::String(port) +
                                     " -t " + shellQuoted(root.getFullPathName()) + " 2> " +
                                     shellQuoted(errors.getFullPathName());
        if (!process.start(juce::StringArray{"/bin/sh", "-c", command}, 0))
            return;
        // Up to 100 rounds with a pause of 50 ms, so a server that never answers is given up after
        // at least five seconds. Leaving the loop without a connection sets port back to 0.
        for (int i = 0; i < 100; ++i)
        {
            // The file may not exist yet or may still be empty. Both read as 0, and the next round
            // tries again.
            if (group <= 0)
                group = pidFile.loadFileAsString().trim().getIntValue();
            juce::StreamingSocket socket;
            // An answering port is not enough: without the group number the destructor could not
            // stop the server, so both are needed before the constructor returns.
            if (group > 0 && socket.connect("127.0.0.1", port, 200))
                return;
            juce::Thread::sleep(50);
        }
        port = 0;
    }
    ~PhpServer()
    {
        // A negative number makes kill address the whole process group. The check matters: with a
        // group of 0 the signal would go to the group of the test program itself. The ChildProcess
        // member does not help here, because destroying it leaves the child running.
        if (group > 0)
            ::kill(-group, SIGTERM);
    }
    juce::String url(const juce::String& path) const { return "http://127.0.0.1:" + juce::String(port) + "/" + path; }
    // 0 means that there is no running server; otherwise it is the loopback port PHP listens on.
    int port = 0;

private:
    juce::ChildProcess process;
    // Process number of the server and at the same time its process group, or 0 as long as it is
    // not known.
    int group = 0;
};

// One reply, split at the first blank line. head holds the status line and the headers, body the
// rest. A status of 0 means that no reply arrived: the socket, the bind, the connect or the
// sending failed, or nothing came before the timeout.
struct HttpReply
{
    int status = 0;
    juce::String head, body;
    // Finds a header without regard to case and gives its trimmed value, or an empty text when
    // there is none. The colon belongs to the comparison, so a longer header name that starts
    // alike does not match. With several headers of one name the first one counts.
    juce::String header(const juce::String& name) const
    {
        for (const auto& line : juce::StringArray::fromLines(head))
            if (line.startsWithIgnoreCase(name + ":"))
                return line.fromFirstOccurrenceOf(":", false, false).trim();
        return {};
    }
    // The name and value of the first cookie, without its attributes: "PHPSESSID=abc; path=/"
    // gives "PHPSESSID=abc", which can be sent back as it is after "Cookie: ". Without a cookie
    // the text is empty.
    juce::String cookie() const
    {
        return header("Set-Cookie").upToFirstOccurrenceOf(";", false, false);
    }
};

// One request over a fresh connection from the given loopback address, read until the server closes it.
HttpReply requestFrom(const char* from, int port, const juce::String& method, const juce::String& path,
                      const juce::StringArray& headers = {}, const juce::String& body = {})
{
    HttpReply reply;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return reply;
    sockaddr_in source{}, target{};
    // The source port stays 0 from the initialisation, so bind() fixes the address and leaves the
    // port to the system. That is how the login tests can appear as many different clients: the
    // server sees the loopback address that was bound here as the client's address.
    source.sin_family = target.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    target.sin_port = htons((uint16_t) port);
    // A receive that brings nothing for 20 seconds fails, which ends the read loop with what has
    // arrived so far. A page that never answers therefore shows up as status 0 and does not hang
    // the test.
    timeval timeout{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    if (::bind(fd, (const sockaddr*) &source, sizeof(source)) != 0 ||
        ::connect(fd, (const sockaddr*) &target, sizeof(target)) != 0)
    {
        ::close(fd);
        return reply;
    }
    // HTTP/1.0 with a closing connection lets the end of the body be the end of the stream: no
    // chunk lengths have to be decoded, and no request can share a connection with the one before.
    juce::String text = method + " " + path + " HTTP/1.0\r\nHost: 127.0.0.1:" + juce::String(port) +
                        "\r\nConnection: close\r\n";
    for (const auto& header : headers)
        text << header << "\r\n";
    // The length counts UTF-8 bytes and not characters, because bytes are what is sent. A form
    // with a letter outside ASCII would otherwise be announced too short.
    if (method == "POST")
        text << "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
             << (int) body.getNumBytesAsUTF8() << "\r\n";
    text << "\r\n" << body;
    // MSG_NOSIGNAL turns a connection closed by the server into an ordinary error. Without it the
    // default action of SIGPIPE would end the whole test program.
    const ssize_t sent = ::send(fd, text.toRawUTF8(), text.getNumBytesAsUTF8(), MSG_NOSIGNAL);
    juce::MemoryOutputStream all;
    char buffer[4096];
    for (ssize_t got = 0; sent > 0 && (got = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;)
        all.write(buffer, (size_t) got);
    ::close(fd);
    const juce::String whole = all.toString();
    reply.head = whole.upToFirstOccurrenceOf("\r\n\r\n", false, false);
    reply.body = whole.fromFirstOccurrenceOf("\r\n\r\n", false, false);
    // The number after the first space of the status line: "HTTP/1.0 302 Found" leaves "302
    // Found", which reads as 302. An empty head reads as 0.
    reply.status = reply.head.fromFirstOccurrenceOf(" ", false, false).getIntValue();
    return reply;
}

HttpReply request(int port, const juce::String& method, const juce::String& path,
                  const juce::StringArray& headers = {}, const juce::String& body = {})
{
    return requestFrom("127.0.0.1", port, method, path, headers, body);
}

// Encodes a text as one value of a query or form, so that characters such as & and = in it do not
// start another field.
juce::String urlEncoded(const juce::String& text)
{
    return juce::URL::addEscapeChars(text, true);
}

// A device as the site master's pages see it: its folders, the stand-in device programs
// (which log their arguments one per tab), the password file and a test page of helpers.
struct SiteMasterDevice
{
    // The three members are initialised in this order, and each is built from the one before: the
    // temporary folder, the device's root in it and the web folder in that root.
    ztest::TempFolder folder;
    juce::File root = folder.file("device");
    juce::File web = root.getChildFile("www");

    SiteMasterDevice()
    {
        // The folders come first, because the steps after this write into www, bin and conf. The
        // web folder lies beside conf, bin and tmp, so those are outside what the web server
        // serves as files.
        for (const char* sub : {"www", "conf", "bin", "tmp/pipe", "log", "stub", "sessions"})
            EXPECT_TRUE(root.getChildFile(sub).createDirectory().wasOk());
        installRuntime(web, ZVarnelloSMDevice::C_styleFileList, ZVarnelloSMDevice::C_javascriptFileList,
                       ZVarnelloSMDevice::C_cgiFileList);
        program("php_interface", "if [ \"$1\" = readpage ]; then cat \"$root/stub/readpage.txt\"; fi\n", "interface");
        // The check for the fail flag goes in front of the logging, so a write that the device
        // refuses ends with status 1 and leaves no line in the log. Tests can therefore take the
        // log as the list of writes that succeeded.
        program("tcpclient", "", "tcpclient", "[ -e \"$root/stub/fail\" ] && exit 1\n");
        setPasswords({});
        // The helper page for the scenarios: it counts pipes, reads and writes, sends an event
        // into each pipe and sets the fail flag. Asked for a hold, it waits until the flag with
        // that number exists, at most 1800 times 0.1 s, which is 180 seconds and less than the
        // browser's limit, and then returns a tiny picture. Flags are files under stub, so one
        // server can release a picture that another server is holding.
        EXPECT_TRUE(web.getChildFile("ztest.php").replaceWithText(R"PHP(<?php
$root = __DIR__ . '/..';
if (isset($_GET['pipes'])) { echo count(glob($root . '/tmp/pipe/pipe*')); exit; }
if (isset($_GET['event'])) {
    foreach (glob($root . '/tmp/pipe/pipe*') as $pipe) { $f = fopen($pipe, 'w'); fwrite($f, $_GET['event'] . "\n"); fclose($f); }
    exit;
}
if (isset($_GET['fail'])) { touch($root . '/stub/fail'); exit; }
if (isset($_GET['writes'])) { echo count(@file($root . '/log/tcpclient.log') ?: []); exit; }
if (isset($_GET['reads'])) { echo substr_count((string) @file_get_contents($root . '/log/interface.log'), "readpage\t1\t"); exit; }
$flag = $root . '/stub/released' . (int) ($_GET['hold'] ?? $_GET['release'] ?? 0);
if (isset($_GET['release'])) { touch($flag); exit; }
for ($i = 0; $i < 1800 && !file_exists($flag); $i++) usleep(100000);
header('Content-Type: image/gif');
echo base64_decode('R0lGODlhAQABAAAAACw=');
)PHP", false, false, nullptr));
    }

    // Writes a shell script into bin that appends its arguments to a log as one line and then runs
    // the body. The text in before runs ahead of the logging. Using the same name again replaces
    // the earlier script.
    void program(const juce::String& name, const juce::String& body, const juce::String& log,
                 const juce::String& before = {})
    {
        const juce::File file = root.getChildFile("bin").getChildFile(name);
        // Each argument is followed by a tab, also the last one, so "readpage" and "0" give
        // "readpage", tab, "0", tab. The tabs show where arguments begin and end even when they
        // contain spaces. The last arguments of replaceWithText keep plain line feeds and write no
        // byte order mark; either change would spoil the first line of the script.
        EXPECT_TRUE(file.replaceWithText("#!/bin/sh\nroot=\"$(dirname \"$0\")/..\"\n" + before +
                                         "line=\"$(printf '%s\\t' \"$@\")\"\nprintf '%s\\n' \"$line\" >> \"$root/log/" + log +
                                         ".log\"\n" + body, false, false, nullptr));
        EXPECT_TRUE(file.setExecutePermission(true));
    }

    // Writes the texts as they are given, so a caller has to pass names and passwords already
    // escaped for XML. An empty list gives a file without pages, which is what the constructor
    // sets up.
    void setPasswords(const std::vector<std::pair<juce::String, juce::String>>& pages)
    {
        juce::String text = "<ZORVAN>\n";
        for (const auto& [page, password] : pages)
            text << "<PAGE>\n  <PAGE_NAME>" << page << "</PAGE_NAME>\n  <PASSWORD>" << password
                 << "</PASSWORD>\n</PAGE>\n";
        EXPECT_TRUE(root.getChildFile("conf/password.conf").replaceWithText(text + "</ZORVAN>", false, false, nullptr));
    }

    // The web server configuration: one row per parameter (device, name, type, module, channel,
    // aux, parameter) with the pages showing it.
    void setRows(const std::vector<std::pair<juce::StringArray, juce::String>>& rows)
    {
        juce::String text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZORVAN>\n<DSP_DATA>\n";
        for (const auto& [p, pages] : rows)
        {
            text << "<DSP";
            const char* names[] = {"DEV", "NAME", "MT", "MOD", "CH", "AUX", "PARAM"};
            // The seven texts of a row must come in the order of these names. They are escaped
            // here, so a caller passes them plain: the name Mute & <x> is stored with its
            // ampersand and brackets as entities.
            for (int i = 0; i < 7; ++i)
                text << " " << names[i] << "=\"" << ZXMLAttributes::Zescape(p[i]) << "\"";
            text << " PAGE=\"" << pages << "\" ></DSP>\n";
        }
        EXPECT_TRUE(root.getChildFile("conf/webserver.conf")
                        .replaceWithText(text + "</DSP_DATA>\n</ZORVAN>", false, false, nullptr));
    }

    juce::StringArray log(const juce::String& name) const
    {
        juce::StringArray lines = juce::StringArray::fromLines(root.getChildFile("log/" + name + ".log").loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

    // The pipes that open event streams have at this moment. Streams come and go while a page
    // runs, so the tests ask for this repeatedly until the count is what they wait for.
    juce::Array<juce::File> pipes() const
    {
        return root.getChildFile("tmp/pipe").findChildFiles(juce::File::findFiles, false, "pipe*");
    }
};

// Entries of the site master's test page: a slider on two devices, a toggle button, a text
// dial sharing the slider's first parameter (shown only) and an LED on the second device.
juce::StringArray siteMasterEntries()
{
    // Values run from 0 to 1000 and are shown on the same scale with one decimal and a unit: a
    // value of 500 appears as "50.0dB" and 250 as "25.0dB". The tests' expected texts follow from
    // this.
    const juce::String range = "max:1000, min:0, step:1,\nnonControl:false,\nuimax:1000, uimin:0, uistep:1, "
                               "unit:\"dB\", showunit:true, precision:1";
    // The order is relied on elsewhere: the password test takes entry 0 as the slider and entry 1
    // as the toggle, together with the same lines of the HTML fragments. The slider is bound to
    // two devices, so one movement of it has to produce two writes, and it counts as online when
    // both devices are.
    return {"objType:\"VerticalSlider\", objName:\"Z_1\",\nx:10, y:40, width:60, height:200,\n"
            "fontSize:12, objColor:\"black\", borderColor:\"gray\", textColor:\"white\",\nnumParam:2,\n"
            "device:[0x00000000ABCD, 0x00000000ABCE],\nraruzoviruControl:false,\nmodName:[\"Gain\", \"Gain\"],\n"
            "modType:[3, 3],\nmodNum:[7, 7],\nchannel:[1, 1],\naux:[0, 0],\nparam:[2, 2],\n" +
                range,
            "objType:\"ToggleButton\", objName:\"Z_2\",\nx:100, y:40, width:80, height:40,\n"
            "fontSize:12, objColor:\"red\", borderColor:\"gray\", textColor:\"white\",\nnumParam:1,\n"
            "device:[0x00000000ABCD],\nraruzoviruControl:false,\nmodName:[\"Mute & <x>\"],\nmodType:[4],\n"
            "modNum:[8],\nchannel:[0],\naux:[0],\nparam:[1],\nmax:1, min:0, step:1,\nnonControl:false,\n"
            "uimax:1, uimin:0, uistep:1, unit:\"\", showunit:false, precision:0,\nobjLabel:\"Off\", objOnLabel:\"On\"",
            "objType:\"TextDial\", objName:\"Z_3\",\nx:200, y:40, width:80, height:60,\n"
            "fontSize:12, objColor:\"black\", borderColor:\"gray\", textColor:\"white\",\nnumParam:1,\n"
            "device:[0x00000000ABCD],\nraruzoviruControl:false,\nmodName:[\"Gain\"],\nmodType:[3],\nmodNum:[7],\n"
            "channel:[1],\naux:[0],\nparam:[2],\n" +
                range.replace("nonControl:false", "nonControl:true"),
            "objType:\"Led\", objName:\"Z_4\",\nx:300, y:40, width:80, height:30,\n"
            "fontSize:12, objColor:\"black\", borderColor:\"gray\", textColor:\"white\",\nnumParam:1,\n"
            "device:[0x00000000ABCE],\nraruzoviruControl:false,\nmodName:[\"Level\"],\nmodType:[5],\nmodNum:[9],\n"
            "channel:[0],\naux:[0],\nparam:[0],\nmax:1, min:0, step:1,\nnonControl:false,\n"
            "uimax:1, uimin:0, uistep:1, unit:\"\", showunit:false, precision:0,\nledColor:\"lime\", threshold:0"};
}

// One widget per line, in the order of the entries, with the first one right after the opening of
// the raw string. The password test picks single widgets by line number, so an added line break
// would give it the wrong element.
const char* const C_siteMasterFragments = R"HTML(<div class="ZVerticalSliderObject" id="Z_1_Obj"><div class="ZVerticalSliderSlit" id="Z_1_Slit"></div><div class="ZVerticalSliderThumb" id="Z_1_Thumb"></div><div class="ZVerticalSliderValueHolder" id="Z_1_ValueHolder"><input class="ZVerticalSliderValue" id="Z_1_Value" type="text"></div><div class="ZControlOff" id="Z_1_Off"></div></div>
<div class="ZButtonObject" id="Z_2_Obj"><div class="ZButtonOffMask" id="Z_2_OffMask"></div><div class="ZButtonName" id="Z_2_Name"></div><div class="ZButtonAction" id="Z_2_Action"></div><div class="ZControlOff" id="Z_2_Off"></div></div>
<div class="ZDialObject" id="Z_3_Obj"><div class="ZDialThumb" id="Z_3_Thumb"></div><div class="ZDialIndicator" id="Z_3_Indicator"></div><div class="ZDialValueHolder" id="Z_3_ValueHolder"><input class="ZDialValue" id="Z_3_Value" type="text"></div><div class="ZControlOff" id="Z_3_Off"></div></div>
<div class="ZLedObject" id="Z_4_Obj"><div class="ZLedOnMask" id="Z_4_OnMask"></div><div class="ZLedOffMask" id="Z_4_OffMask"></div><div class="ZLedValueHolder" id="Z_4_ValueHolder"><div class="ZLedValue" id="Z_4_Value"></div></div><div class="ZControlOff" id="Z_4_Off"></div></div>
)HTML";

// Live events, user actions, a failed write and a device that falls silent.
const char* const C_eventScenario = R"JS(
function ztScenario()
{
    var t = G_test, heartbeat = 0;
    ztWait(function () { return zt("Z_1_Value").value === "50.0dB"; }, 30000, function ()
    {
        t.start = {slider: zt("Z_1_Value").value, thumb: zt("Z_1_Thumb").style.top, dial: zt("Z_3_Value").value,
                   toggle: zt("Z_2_Name").textContent, ledDark: ztVisible("Z_4_OffMask")};
        var tries = 0;
        (function pipe()
        {
            ztGet("ztest.php?pipes=1", function (count)
            {
                if (Number(count) === 0 && ++tries < 100)
                    return setTimeout(pipe, 100);
                heartbeat = Date.now();
                ztGet("ztest.php?event=" + encodeURIComponent('<DSP_DATA><HEARTBEAT DEV="0xABCD"/>' +
                      '<DSP DEV="0x00000000ABCD" NAME="Gain" MT="3" MOD="7" CH="1" AUX="0" PARAM="2" V="250"/></DSP_DATA>'));
                ztWait(function () { return zt("Z_1_Value").value === "25.0dB"; }, 30000, actions);
            });
        })();
    });
    function actions()
    {
        t.live = {slider: zt("Z_1_Value").value, dial: zt("Z_3_Value").value,
                  masks: [ztVisible("Z_1_Off"), ztVisible("Z_2_Off")]};
        ztSteps([
            function (next)
            {
                var thumb = zt("Z_1_Thumb");
                ztMouse(thumb, "mousedown", 50, 100);
                ztMouse(document, "mousemove", 50, 90);
                ztMouse(document, "mousemove", 50, 80);
                ztMouse(document, "mousemove", 50, 70);
                ztMouse(document, "mouseup", 50, 70);
                t.drag = {slider: zt("Z_1_Value").value, thumb: thumb.style.top};
                next();
            },
            function (next) { zt("Z_2_Action").click(); next(); },
            function (next) { zt("Z_2_Action").click(); t.toggle = zt("Z_2_Name").textContent; next(); },
            function (next) { ztType("Z_1_Value", "abc", false); t.typedText = zt("Z_1_Value").value; next(); },
            function (next) { ztType("Z_1_Value", "12.5", true); t.typedNumber = zt("Z_1_Value").value; next(); },
            function (next) { t.shownOnly = zt("Z_3_Value").readOnly; next(); },
            function (next)
            {
                // The writes above reach the device before it starts failing, however slow the machine.
                var tries = 0;
                (function drained()
                {
                    ztGet("ztest.php?writes=1", function (count)
                    {
                        if (Number(count) < 6 && ++tries < 300)
                            return setTimeout(drained, 100);
                        next();
                    });
                })();
            },
            function (next)
            {
                ztGet("ztest.php?fail=1", function ()
                {
                    zt("Z_2_Action").click();
                    ztWait(function () { return G_test.alerts.length > 0; }, 30000, next);
                });
            },
            function (next)
            {
                ztWait(function () { return !ztVisible("Z_2_Off") ? false : true; }, 8000, function ()
                {
                    t.silent = {masked: ztVisible("Z_2_Off"), after: Date.now() - heartbeat};
                    ztFinish("ztest.php?release=0");
                });
            }]);
    }
}
)JS";

// Without event streams the page is read every second and every row is a heartbeat.
const char* const C_pollingScenario = R"JS(
window.EventSource = undefined;
function ztScenario()
{
    setTimeout(function ()
    {
        // At least three reads of this page, however slow the machine.
        var tries = 0;
        (function polled()
        {
            ztGet("ztest.php?reads=1", function (count)
            {
                if ((Number(count) < 3 || zt("Z_1_Value").value !== "50.0dB") && ++tries < 300)
                    return setTimeout(polled, 100);
                G_test.poll = {slider: zt("Z_1_Value").value, masks: [ztVisible("Z_1_Off"), ztVisible("Z_2_Off")]};
                ztFinish("ztest.php?release=1");
            });
        })();
    }, 3500);
}
)JS";
} // namespace

// Compares the upload lists with the resources in both directions, so neither a listed file that
// is not built in nor a runtime file that no list names goes unnoticed, and then checks the
// decoded pictures.
TEST(ZWebRuntime, EveryUploadedFileIsBuiltInAndEveryPictureHasItsSize)
{
    for (const auto* list : {&ZVarnelloSMDevice::C_styleFileList, &ZVarnelloSMDevice::C_javascriptFileList,
                             &ZVarnelloSMDevice::C_cgiFileList, &ZRaruzoviruDSPDevice::C_styleFileList,
                             &ZRaruzoviruDSPDevice::C_javascriptFileList})
        for (const auto& name : *list)
            EXPECT_GT(resource(name).getSize(), 0u) << name;
    // And the other way: every widget file and picture of the runtime folder is uploaded by both.
    int widgetFiles = 0;
    // The search does not enter subfolders, so the cores folder is left out. Files other than
    // scripts, style sheets and pictures are skipped further down.
    for (const auto& file :
         ztest::sourceDir().getChildFile("resources/webruntime").findChildFiles(juce::File::findFiles, false))
    {
        const juce::String name = file.getFileName();
        const bool script = name.endsWith(".js");
        if (!script && !name.endsWith(".css") && !name.endsWith(".png"))
            continue;
        ++widgetFiles;
        // Both comparisons use one flag for two cases. A script must be missing from the style
        // list and present in the script list; a style sheet or picture must be the other way
        // round. A file in the wrong list therefore fails as well as one in no list.
        for (const auto* device : {&ZVarnelloSMDevice::C_styleFileList, &ZRaruzoviruDSPDevice::C_styleFileList})
            EXPECT_EQ(script, !device->contains(name)) << name;
        for (const auto* device :
             {&ZVarnelloSMDevice::C_javascriptFileList, &ZRaruzoviruDSPDevice::C_javascriptFileList})
            EXPECT_EQ(script, device->contains(name)) << name;
    }
    // The page core, the first script, lives in the folder's cores/.
    EXPECT_EQ(widgetFiles,
              ZVarnelloSMDevice::C_styleFileList.size() + ZVarnelloSMDevice::C_javascriptFileList.size() - 1);

    // Name, width and height in pixels. Each picture is decoded from the built-in data and not
    // from the source folder, so the test covers what a device would be sent.
    const std::vector<std::tuple<const char*, int, int>> sizes{
        {"Dial1X.png", 200, 100},        {"Dial5X.png", 200, 100},       {"Dial10X.png", 200, 100},
        {"DialUp.png", 100, 100},        {"DialDown.png", 100, 100},     {"RotateThumb.png", 200, 200},
        {"HorizontalThumb.png", 30, 30}, {"VerticalThumb.png", 30, 30},  {"HMeterMask.png", 223, 101},
        {"VMeterMask.png", 101, 225},    {"Image.png", 35, 34},          {"ToggleButtonOn.png", 60, 40},
        {"ToggleButtonOff.png", 60, 40}};
    for (const auto& [name, width, height] : sizes)
    {
        const juce::MemoryBlock data = resource(name);
        const juce::Image image = juce::ImageFileFormat::loadFrom(data.getData(), data.getSize());
        // Stops here for data that is no picture, because the size of an invalid image would just
        // add misleading failures.
        ASSERT_TRUE(image.isValid()) << name;
        EXPECT_EQ(image.getWidth(), width) << name;
        EXPECT_EQ(image.getHeight(), height) << name;
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
    }
    // The meter masks are black with see-through windows.
    const juce::MemoryBlock mask = resource("VMeterMask.png");
    const juce::Image vertical = juce::ImageFileFormat::loadFrom(mask.getData(), mask.getSize());
    // The corner must be fully opaque and a point inside a window fully transparent; with the two
    // swapped, the mask would cover the meter behind it.
    EXPECT_EQ(vertical.getPixelAt(0, 0).getAlpha(), 255);
    EXPECT_EQ(vertical.getPixelAt(50, 7).getAlpha(), 0);
}

TEST(ZWebRuntime, SiteMasterPagesFollowTheDeviceAndSendTheUsersChanges)
{
    SiteMasterDevice device;
    // What the device answers for a page. Besides plain rows it has a line that is no row, a name
    // with entities and a row wrapped in another element whose device number is written short. The
    // pages have to skip the first, decode the second and match the third to the device
    // 0x00000000ABCE.
    ASSERT_TRUE(device.root.getChildFile("stub/readpage.txt")
                    .replaceWithText("<DSP DEV=\"0x00000000ABCD\" NAME=\"Gain\" MT=\"3\" MOD=\"7\" CH=\"1\" AUX=\"0\" "
                                     "PARAM=\"2\" V=\"500\"/>\nnot a row\n"
                                     "<DSP DEV=\"0x00000000ABCD\" NAME=\"Mute &amp; &lt;x&gt;\" MT=\"4\" MOD=\"8\" "
                                     "CH=\"0\" AUX=\"0\" PARAM=\"1\" V=\"1\"/>\n"
                                     "<X><DSP DEV=\"0xABCE\" NAME=\"Level\" MT=\"5\" MOD=\"9\" CH=\"0\" AUX=\"0\" "
                                     "PARAM=\"0\" V=\"1\"/></X>\n", false, false, nullptr));
    // Started before the pages are written, because their text contains this server's address with
    // its port. It serves the same web folder as the main server, so a release flag set through
    // one is seen by the other, but it keeps its sessions apart.
    PhpServer holds(device.web, device.folder.file("hold-sessions"), device.folder.file("hold-errors"));
    ASSERT_GT(holds.port, 0);
    for (int page : {0, 1})
    {
        ASSERT_TRUE(device.web.getChildFile("javascript/ZObjectList_" + juce::String(page) + ".js")
                        .replaceWithText(objectList(page, siteMasterEntries()), false, false, nullptr));
        ASSERT_TRUE(device.web.getChildFile("Page" + juce::String(page) + ".html")
                        .replaceWithText(pageText("ZBaseCore", page, C_siteMasterFragments,
                                                  page == 0 ? C_eventScenario : C_pollingScenario,
                                                  holds.url("ztest.php?hold=" + juce::String(page))), false, false, nullptr));
    }
    // The second text of each row lists the pages that show the parameter. Each of the four
    // belongs to both pages, so the two scenarios may read and write the same values.
    device.setRows({{{"0x00000000ABCD", "Gain", "3", "7", "1", "0", "2"}, "0, 1"},
                    {{"0x00000000ABCE", "Gain", "3", "7", "1", "0", "2"}, "0, 1"},
                    {{"0x00000000ABCD", "Mute & <x>", "4", "8", "0", "0", "1"}, "0, 1"},
                    {{"0x00000000ABCE", "Level", "5", "9", "0", "0", "0"}, "0, 1"}});
    PhpServer server(device.web, device.root.getChildFile("sessions"), device.folder.file("php-errors"));
    ASSERT_GT(server.port, 0);

    // Side by side is possible because each page has its own number and its own hold flag. The
    // results come back in the order of the addresses: 0 is the event page, 1 the polling page.
    const auto results = browse({server.url("Page0.html"), server.url("Page1.html")}, device.folder.file("browser"));
    ASSERT_EQ(results.size(), 2u);
    const juce::var live = resultOf(results[0].first);
    ASSERT_TRUE(live.isObject()) << results[0].first << results[0].second;

    // The page read: values shown, the shared parameter on both controls, reserved characters intact.
    EXPECT_EQ(live["start"]["slider"].toString(), "50.0dB");
    EXPECT_EQ(live["start"]["thumb"].toString(), "73px"); // travel 146, half way
    EXPECT_EQ(live["start"]["dial"].toString(), "50.0dB");
    EXPECT_EQ(live["start"]["toggle"].toString(), "On");
    EXPECT_FALSE((bool) live["start"]["ledDark"]);
    // The event stream: a value, and one heartbeat, which lifts the mask only where every device is online.
    EXPECT_EQ(live["live"]["slider"].toString(), "25.0dB");
    EXPECT_EQ(live["live"]["dial"].toString(), "25.0dB");
    // The slider is bound to two devices and the heartbeat named one of them, so its mask stays.
    // The toggle is bound to that one device alone and is released.
    EXPECT_TRUE((bool) live["live"]["masks"][0]);
    EXPECT_FALSE((bool) live["live"]["masks"][1]);
    // User actions.
    EXPECT_EQ(live["drag"]["slider"].toString(), "45.9dB");
    EXPECT_EQ(live["drag"]["thumb"].toString(), "79px");
    // Two clicks, so the toggle is back at its first state. The log has to show both of them,
    // first 0 and then 1.
    EXPECT_EQ(live["toggle"].toString(), "On");
    // A text that is no number is dropped and the field goes back to the value it had. The number
    // typed afterwards, 12.5, is stored as 125. The list of writes shows that the dropped text
    // sent nothing.
    EXPECT_EQ(live["typedText"].toString(), "45.9dB");
    EXPECT_EQ(live["typedNumber"].toString(), "12.5dB");
    EXPECT_TRUE((bool) live["shownOnly"]) << "a shown-only dial takes no typing";
    // The failed write, and the silent device's mask after its fourth tick.
    EXPECT_EQ(juce::JSON::toString(live["alerts"], true), "[\"Failed to update DSP parameter!\"]");
    EXPECT_TRUE((bool) live["silent"]["masked"]);
    // The scenario notes the time just before it sends the heartbeat, so this is the age of the
    // last sign of life when the mask was seen. A mask that came back earlier would mean that a
    // device is given up too soon.
    EXPECT_GE((int) live["silent"]["after"], 3000);
    EXPECT_FALSE(results[0].second.contains("Uncaught")) << results[0].second;

    // Each change went out once per bound parameter, with the latest value, device padded to 12 digits.
    juce::StringArray writes = device.log("tcpclient");
    writes.sort(false);
    const juce::String gain = "\t0\tGain\t3\tW\t7\t1\t0\t2\t", mute = "00000000ABCD\t0\tMute & <x>\t4\tW\t8\t0\t0\t1\t";
    juce::StringArray expectedWrites;
    // Six lines: the drag and the typed number once for each of the slider's two devices, and the
    // two clicks on the toggle. The steps in between of the drag do not appear, and neither does
    // the write that failed, since the program leaves before it logs.
    for (const juce::String& line : {"00000000ABCD" + gain + "125\t", "00000000ABCD" + gain + "459\t", mute + "0\t",
                                     mute + "1\t", "00000000ABCE" + gain + "125\t", "00000000ABCE" + gain + "459\t"})
        expectedWrites.add(line);
    EXPECT_EQ(writes.joinIntoString("\n"), expectedWrites.joinIntoString("\n"));

    // Polling: the page is read every second and every row counts as a heartbeat.
    const juce::var poll = resultOf(results[1].first);
    ASSERT_TRUE(poll.isObject()) << results[1].first << results[1].second;
    EXPECT_EQ(poll["poll"]["slider"].toString(), "50.0dB");
    // Both masks are gone without a single heartbeat message: the rows that were read name both
    // devices, and that is enough to count them as online.
    EXPECT_FALSE((bool) poll["poll"]["masks"][0]);
    EXPECT_FALSE((bool) poll["poll"]["masks"][1]);
    // Counts how often page 1 was read without splitting the log: removing "readpage", tab, "1",
    // tab takes away 11 characters each time, so a difference of at least 33 means three reads or
    // more.
    EXPECT_GE(device.log("interface").joinIntoString("\n").length() -
                  device.log("interface").joinIntoString("\n").replace("readpage\t1\t", "").length(),
              3 * 11);
}

// Talks to the device pages directly, without a browser, and goes through one session's life: no
// access, the login, reading, writing and following events. Later steps use the cookie that the
// login gave, so their order matters.
TEST(ZWebRuntime, SiteMasterDevicePagesGuardTheirPagesAndTheDevice)
{
    SiteMasterDevice device;
    ASSERT_TRUE(device.root.getChildFile("stub/readpage.txt")
                    .replaceWithText("<DSP DEV=\"0xAB\" NAME=\"G\" MT=\"1\" MOD=\"2\" CH=\"3\" AUX=\"4\" PARAM=\"5\" "
                                     "V=\"6\"/>\n", false, false, nullptr));
    ASSERT_TRUE(device.web.getChildFile("Main.html").replaceWithText("main", false, false, nullptr));
    ASSERT_TRUE(device.web.getChildFile("Open.html").replaceWithText("open", false, false, nullptr));
    const juce::String password = "s3cret &<\"'";
    // The same password in the two forms in which it travels: escaped for XML here,
    // percent-encoded in the login form. It holds the reserved characters of both, so the login
    // succeeds just when both are decoded to the same text.
    device.setPasswords({{"Main.html", "s3cret &amp;&lt;&quot;&apos;"}});
    // A parameter name full of characters on which a shell would act. If a shell ever read it,
    // files with the names in it would appear; reaching the program as one argument, it shows up
    // in the log unchanged. It is listed as a parameter of the page, so that writing it is
    // allowed.
    const juce::String shellText = "G;touch pwned $(touch pwned2) `id` 'x\" | &";
    device.setRows({{{"0x0000000000AB", shellText, "1", "2", "3", "4", "5"}, "0"},
                    {{"0x0000000000AB", "G", "1", "2", "3", "4", "5"}, "0"}});
    PhpServer server(device.web, device.root.getChildFile("sessions"), device.folder.file("php-errors"));
    ASSERT_GT(server.port, 0);
    const int port = server.port;
    // The Origin header a browser sends for a form of this very server. The port belongs to it, so
    // it can be put together once the server has chosen one.
    const juce::String self = "Origin: http://127.0.0.1:" + juce::String(port);
    const juce::String read = "/cgi/ZDSPReadPage.php?PAGE=0";

    // A new session sees the login form and may not read, write or follow events.
    const HttpReply form = request(port, "GET", "/cgi/ZLogin.php?PAGE=Main.html");
    // A page with a password answers with the form and status 200, not with a redirect. The cookie
    // it sets is the session the following requests are made in.
    EXPECT_EQ(form.status, 200);
    EXPECT_TRUE(form.body.contains("Please enter password for control page")) << form.body;
    EXPECT_TRUE(form.body.contains("<title>Control Page Login</title>"));
    const juce::String guest = "Cookie: " + form.cookie();
    ASSERT_TRUE(form.cookie().startsWith("PHPSESSID=")) << form.head;
    // All three device pages are asked with a valid session that has not given a password, so the
    // refusal depends on the missing login and not on a missing cookie.
    for (const juce::String& path : {read, juce::String("/cgi/ZDSPUpdate.php"),
                                     juce::String("/cgi/ZDSPWrite.php?DEV=0xAB&NAME=G&MT=1&MOD=2&CH=3&AUX=4&PARAM=5&V=6")})
        EXPECT_EQ(request(port, "GET", path, {guest}).status, 403) << path;

    // A wrong password, and the right one from another site, give the error page.
    for (const auto& [given, origin] : {std::pair<juce::String, juce::String>{"s3cret", self},
                                        {password, "Origin: http://evil.example"}})
    {
        const HttpReply wrong = request(port, "POST", "/cgi/ZLogin.php?PAGE=Main.html", {guest, origin},
                                        "password=" + urlEncoded(given));
        EXPECT_TRUE(wrong.body.contains("<title>Login Error</title>")) << wrong.body;
        EXPECT_TRUE(wrong.body.contains("Incorrect Password"));
    }
    // The right one opens the page under a new session id; later visits go straight through.
    const HttpReply login = request(port, "POST", "/cgi/ZLogin.php?PAGE=Main.html", {guest, self},
                                    "password=" + urlEncoded(password));
    EXPECT_EQ(login.status, 302) << login.head << login.body;
    // The address is relative to the cgi folder in which the login page lives, so one step up
    // leads to the page in the web folder.
    EXPECT_EQ(login.header("Location"), "../Main.html");
    ASSERT_TRUE(login.cookie().startsWith("PHPSESSID="));
    // The session gets a new id at the login. The old one must not share the access, which the
    // request with the guest's cookie further down checks: it gets the form again.
    EXPECT_NE(login.cookie(), form.cookie());
    const juce::String user = "Cookie: " + login.cookie();
    EXPECT_EQ(request(port, "GET", "/cgi/ZLogin.php?PAGE=Main.html", {user}).header("Location"), "../Main.html");
    EXPECT_EQ(request(port, "GET", "/cgi/ZLogin.php?PAGE=Main.html", {guest}).status, 200) << "the old id is gone";

    // Pages without password open at once; only page files of the web folder are redirected to.
    EXPECT_EQ(request(port, "GET", "/cgi/ZLogin.php?PAGE=Open.html").header("Location"), "../Open.html");
    // Names in percent-encoding that are no page of the web folder: a path out of it, two forms of
    // a foreign address, a file that does not exist and a name with a line break followed by a
    // header. Each must end in 404 without a Location header, because a redirect with such a text
    // would lead elsewhere.
    for (const char* page : {"..%2Fconf%2Fpassword.conf", "%2F%2Fevil.example%2Fx.html", "Missing.html",
                             "http%3A%2F%2Fevil.example%2FMain.html", "Main.html%0D%0ALocation%3A%20x"})
    {
        const HttpReply refused = request(port, "GET", "/cgi/ZLogin.php?PAGE=" + juce::String(page));
        EXPECT_EQ(refused.status, 404) << page;
        EXPECT_EQ(refused.header("Location"), "") << page;
    }

    // The file the device pages include does nothing when asked for by itself.
    const HttpReply shared = request(port, "GET", "/cgi/ZCommon.php");
    EXPECT_EQ(shared.status, 404);
    EXPECT_EQ(shared.body, "");

    // The opened session reads the page: the first row of every line.
    const HttpReply values = request(port, "GET", read, {user});
    EXPECT_EQ(values.status, 200);
    EXPECT_TRUE(values.header("Content-Type").startsWith("text/xml"));
    // The whole body is compared, so the XML head, the enclosing element and the line ends are
    // fixed as well, not just the row that the device program printed.
    EXPECT_EQ(values.body, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DSP_DATA>\n<DSP DEV=\"0xAB\" NAME=\"G\" "
                           "MT=\"1\" MOD=\"2\" CH=\"3\" AUX=\"4\" PARAM=\"5\" V=\"6\"/>\n</DSP_DATA>\n");
    EXPECT_TRUE(device.log("interface").contains("readpage\t0\t"));

    // Writes: texts reach the program as one argument each, never through a shell; bad values,
    // failures and other sites' requests are refused.
    const auto write = [&](const juce::String& name, const juce::String& value, const juce::StringArray& extra = {})
    {
        juce::StringArray headers{user};
        headers.addArray(extra);
        return request(port, "GET",
                       "/cgi/ZDSPWrite.php?DEV=0x0000000000AB&NAME=" + urlEncoded(name) +
                           "&MT=1&MOD=2&CH=3&AUX=4&PARAM=5&V=" + urlEncoded(value) + "&TIME=1",
                       headers);
    };
    EXPECT_EQ(write(shellText, "-7").body, "Success\n");
    EXPECT_EQ(write("G", "6", {"Sec-Fetch-Site: cross-site"}).status, 403);
    EXPECT_EQ(write("G", "6", {"Origin: http://evil.example"}).status, 403);
    EXPECT_EQ(write("G", "6", {"Referer: http://evil.example/page.html"}).status, 403);
    // Values and names that must be turned down: a number with more text behind it, a number with
    // an exponent, a name with a line break, a name that a program could take for an option, and
    // an empty name. The answer is an error element in the reply.
    for (const auto& [name, value] : {std::pair<juce::String, juce::String>{"G", "6;touch pwned"}, {"G", "1e3"},
                                      {"G\nx", "6"}, {"-G", "6"}, {"", "6"}})
        EXPECT_TRUE(write(name, value).body.contains("<ERROR/>")) << name << " " << value;
    // One line for all the writes up to here: the first one. This shows at the same time that the
    // refused requests never reached the program, that the name stayed one argument, and that the
    // device number goes out without its 0x.
    EXPECT_EQ(device.log("tcpclient").joinIntoString("\n"), "0000000000AB\t0\t" + shellText + "\t1\tW\t2\t3\t4\t5\t-7\t");
    ASSERT_TRUE(device.root.getChildFile("stub/fail").create().wasOk());
    // A name and value that are valid, so the error can come from the program's exit status alone.
    EXPECT_TRUE(write("G", "6").body.contains("<ERROR/>"));
    EXPECT_FALSE(device.root.getChildFile("bin/pwned").exists() || device.web.getChildFile("cgi/pwned").exists() ||
                 device.web.getChildFile("cgi/pwned2").exists());

    // The event stream owns one private pipe while its client listens, and removes it after.
    {
        juce::StreamingSocket socket;
        ASSERT_TRUE(socket.connect("127.0.0.1", port, 5000));
        // The request is written by hand because requestFrom() reads until the server closes the
        // connection, and an event stream stays open.
        const juce::String ask = "GET /cgi/ZDSPUpdate.php HTTP/1.0\r\nHost: 127.0.0.1\r\n" + user + "\r\n\r\n";
        socket.write(ask.toRawUTF8(), (int) ask.getNumBytesAsUTF8());
        juce::Array<juce::File> pipes;
        // The pause is part of the loop's step, so the folder is looked at up to 100 times, 50 ms
        // apart, until the page has made its pipe.
        for (int i = 0; i < 100 && pipes.isEmpty(); ++i, juce::Thread::sleep(50))
            pipes = device.pipes();
        ASSERT_EQ(pipes.size(), 1);
        struct stat info{};
        ASSERT_EQ(::stat(pipes[0].getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        // Read and write for the owner and nothing for anybody else.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // Opening a pipe for writing without blocking fails when nobody has it open for reading. A
        // valid descriptor therefore proves that the page is listening, and the test cannot hang
        // here if it is not.
        const int writer = ::open(pipes[0].getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer, 0);
        const char line[] = "<HEARTBEAT DEV=\"0xAB\"/>\n";
        // The size of the array includes the closing zero byte, which must not go into the pipe.
        EXPECT_EQ(::write(writer, line, sizeof(line) - 1), (ssize_t) sizeof(line) - 1);
        ::close(writer);
        juce::String got;
        char buffer[1024];
        const auto until = juce::Time::getMillisecondCounter() + 10000;
        // Reads until the event has arrived with the empty lines that end it, or until ten seconds
        // have passed or the socket reports an error. The data can come in several pieces, so it
        // is collected and searched as a whole.
        while (!got.contains("HEARTBEAT DEV=\"0xAB\"/>\n\n\n") && juce::Time::getMillisecondCounter() < until &&
               socket.waitUntilReady(true, 500) >= 0)
        {
            const int n = socket.read(buffer, sizeof(buffer), false);
            if (n > 0)
                got += juce::String::fromUTF8(buffer, n);
        }
        EXPECT_TRUE(got.contains("text/event-stream")) << got;
        // The event has to follow directly after the blank line that ends the headers, so nothing
        // else was sent to the client before it.
        EXPECT_TRUE(got.contains("\r\n\r\ndata: <HEARTBEAT DEV=\"0xAB\"/>\n\n\n")) << got;
    }
    // The socket went out of scope with the block above, which closes the connection. The page has
    // up to 15 seconds to notice that its client is gone and to delete the pipe.
    bool removed = false;
    for (int i = 0; i < 150 && !removed; ++i, juce::Thread::sleep(100))
        removed = device.pipes().isEmpty();
    EXPECT_TRUE(removed) << "the pipe outlived its client";
}

namespace
{
// A site master whose page Main.html has the password "s3cret", served by PHP's web server.
struct LoginSite
{
    // The members depend on their order: the device with its files first, then the server that
    // reads them, then the port and the Origin made from it. They are destroyed the other way
    // round, so the server is told to stop before the device's folders go.
    SiteMasterDevice device;
    // Runs as part of the initialisation and so before the server starts. The comma expression
    // gives the void call setPasswords a value of true. Assertions are not possible here, so the
    // tests check this flag together with the port.
    const bool ready = device.web.getChildFile("Main.html").replaceWithText("main", false, false, nullptr) &&
                       (device.setPasswords({{"Main.html", "s3cret"}}), true);
    PhpServer server{device.web, device.root.getChildFile("sessions"), device.folder.file("php-errors")};
    const int port = server.port;
    const juce::String self = "Origin: http://127.0.0.1:" + juce::String(port);
    // Where the login page keeps its count of failures. The tests write it themselves to start
    // from a given number of failures at a given time instead of waiting for minutes.
    const juce::File failures = device.root.getChildFile("tmp/login-failures");
};
} // namespace

// Password guesses: five are answered, then each waits longer, then one in a quarter hour; by
// browser session and by client address, also for guesses sent side by side.
TEST(ZWebRuntime, SiteMasterLoginSlowsAndThenRefusesRepeatedWrongPasswords)
{
    LoginSite site;
    ASSERT_TRUE(site.ready && site.port > 0);
    const int port = site.port;
    const juce::String& self = site.self;
    // A request without a cookie makes the server open a new session. Its cookie can then be used
    // from any address, which lets the test vary the session and the address separately.
    const auto session = [&](const char* from)
    {
        return "Cookie: " + requestFrom(from, port, "GET", "/cgi/ZLogin.php?PAGE=Main.html").cookie();
    };
    const auto post = [&](const char* from, const juce::String& cookie, const juce::String& given)
    {
        return requestFrom(from, port, "POST", "/cgi/ZLogin.php?PAGE=Main.html", {cookie, self}, "password=" + given);
    };
    // A refusal must name the same wait twice, in the Retry-After header and in the text of the
    // page, and carry status 429. A guess that was checked has a different status and text, so the
    // two answers cannot be confused.
    const auto refused = [](const HttpReply& reply, int seconds)
    {
        return reply.status == 429 && reply.header("Retry-After").getIntValue() == seconds &&
               reply.body.contains("Too many incorrect passwords: try again in " + juce::String(seconds) + " seconds");
    };

    // Another site's posts count nothing.
    const juce::String guesser = session("127.0.0.1");
    // Eight posts are more than the five that are allowed. Since the next five guesses are still
    // checked, these eight cannot have been counted, neither for the session nor for the address.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(requestFrom("127.0.0.1", port, "POST", "/cgi/ZLogin.php?PAGE=Main.html",
                                {guesser, "Origin: http://evil.example"}, "password=x").body.contains("Incorrect Password"));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(post("127.0.0.1", guesser, "guess" + juce::String(i)).body.contains("Incorrect Password")) << i;
    // The sixth is refused unchecked, even the right one; for this session from any address and
    // for this address in any session; another address in a new session is not held up.
    EXPECT_TRUE(refused(post("127.0.0.1", guesser, "guess5"), 1));
    // The right password during the wait is refused like a wrong one. Otherwise the different
    // answer would tell a guesser that it had been found.
    EXPECT_TRUE(refused(post("127.0.0.1", guesser, "s3cret"), 1));
    EXPECT_TRUE(refused(post("127.0.0.2", guesser, "s3cret"), 1));
    EXPECT_TRUE(refused(post("127.0.0.1", session("127.0.0.1"), "s3cret"), 1));
    EXPECT_EQ(requestFrom("127.0.0.1", port, "GET", "/cgi/ZLogin.php?PAGE=Main.html", {guesser}).status, 200)
        << "the refused right password opened nothing";
    // A session and an address that are both new get in at once, so the failures of others do not
    // lock out this client.
    EXPECT_EQ(post("127.0.0.3", session("127.0.0.3"), "s3cret").status, 302);
    // After the wait one more guess is checked, and the next wait is twice as long.
    juce::Thread::sleep(1100);
    // 1.1 seconds are just over the wait of one second that the refusals named, so this guess is
    // checked. It fails, and the wait after it is 2 seconds.
    EXPECT_TRUE(post("127.0.0.1", guesser, "guess6").body.contains("Incorrect Password"));
    EXPECT_TRUE(refused(post("127.0.0.1", guesser, "guess7"), 2));

    // Ten failures: a quarter of an hour (the address's record aged to its ninth failure).
    ASSERT_TRUE(site.failures
                    .replaceWithText("{\"127.0.0.4\":[9," + juce::String(juce::Time::currentTimeMillis() / 1000 - 100) + "]}",
                                     false, false, nullptr));
    // The record written above says nine failures, the last one 100 seconds ago, which is longer
    // than the wait after nine. This guess is therefore checked and becomes the tenth, after which
    // the next one is held for 900 seconds.
    EXPECT_TRUE(post("127.0.0.4", session("127.0.0.4"), "guess").body.contains("Incorrect Password"));
    EXPECT_TRUE(refused(post("127.0.0.4", session("127.0.0.4"), "s3cret"), 900));

    // Guesses side by side from new sessions of one address: only five are checked.
    std::vector<HttpReply> replies(16);
    {
        std::vector<std::thread> threads;
        // The index is captured by value because the loop changes it while earlier threads are
        // still running.
        for (size_t i = 0; i < replies.size(); ++i)
            threads.emplace_back([&, i] { replies[i] = post("127.0.0.5", session("127.0.0.5"), "guess"); });
        for (auto& thread : threads)
            thread.join();
    }
    int checked = 0, held = 0;
    for (const auto& reply : replies)
    {
        checked += reply.body.contains("Incorrect Password") ? 1 : 0;
        held += reply.status == 429 ? 1 : 0;
    }
    // Exactly five of sixteen, although they arrive together: checking and counting a guess has to
    // be one step on the server. If requests could read the count before the others had raised it,
    // more than five would be checked. The other eleven must be refusals, not lost requests.
    EXPECT_EQ(checked, 5);
    EXPECT_EQ(held, 11);
}

// A page's password guesses are limited whatever the address or session they come from, and no
// number of new addresses flushes an address's lock; the right password opens the page after the
// wait.
TEST(ZWebRuntime, SiteMasterLoginHoldsAPageWhateverTheAddress)
{
    // Here the limit on the page itself is tested, which has to hold when neither the address nor
    // the session repeats. The records are written directly into the failures file to begin from
    // known states.
    LoginSite site;
    ASSERT_TRUE(site.ready && site.port > 0);
    const int port = site.port;
    const juce::String& self = site.self;
    const juce::File& failures = site.failures;
    // A guess without a cookie: a new session each time.
    const auto post = [&](const juce::String& from, const juce::String& given)
    {
        return requestFrom(from.toRawUTF8(), port, "POST", "/cgi/ZLogin.php?PAGE=Main.html", {self},
                           "password=" + given);
    };
    const auto now = [] { return juce::String(juce::Time::currentTimeMillis() / 1000); };
    // Guesses from many addresses side by side, 8 at a time: {checked, held}.
    const auto guessFrom = [&](const juce::StringArray& addresses, int each)
    {
        // Shared by eight threads. next hands out the guesses, and the two counters collect the
        // answers, so all three have to be atomic.
        std::atomic<int> checked{0}, held{0}, next{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back(
                [&]
                {
                    // Each thread takes the next number until none is left. Dividing by the
                    // guesses per address gives the address: with 5 each, numbers 0 to 4 belong to
                    // the first one and 499 to the hundredth.
                    for (int i; (i = next++) < addresses.size() * each;)
                    {
                        const HttpReply reply = post(addresses[i / each], "guess" + juce::String(i));
                        checked += reply.body.contains("Incorrect Password") ? 1 : 0;
                        held += reply.status == 429 ? 1 : 0;
                    }
                });
        for (auto& thread : threads)
            thread.join();
        return std::pair<int, int>{checked.load(), held.load()};
    };

    // The page held up: a new address is refused too, even with the right password, and gets in
    // after the wait.
    // Its eleventh failure came just now: two seconds to wait.
    ASSERT_TRUE(failures.replaceWithText("{\"addresses\":{},\"pages\":{\"Main.html\":[11," +
                                         juce::String(juce::Time::currentTimeMillis() / 1000.0, 3) + "]}}"));
    // This address has no failures of its own, so the refusal can come from the page's record
    // alone.
    const HttpReply early = post("127.0.0.6", "s3cret");
    EXPECT_EQ(early.status, 429);
    // The wait is 2 seconds from the recorded failure, and some of it passes before the server
    // answers, so either of the two numbers may be given.
    EXPECT_TRUE(early.header("Retry-After") == "1" || early.header("Retry-After") == "2") << early.head;
    juce::Thread::sleep(2100);
    EXPECT_EQ(post("127.0.0.6", "s3cret").status, 302);

    // 100 addresses, 5 guesses each: ten are checked, then each waits longer for the whole page.
    ASSERT_TRUE(failures.deleteFile());
    juce::StringArray hundred;
    for (int i = 1; i <= 100; ++i)
        hundred.add("127.0.1." + juce::String(i));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto [checked, held] = guessFrom(hundred, 5);
    const double seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    std::cout << "100 addresses: " << checked << " of 500 guesses checked in " << seconds << " s\n";
    // Each of the 500 requests must have got one of the two answers. A dropped connection counts
    // as neither and would show up here.
    EXPECT_EQ(checked + held, 500);
    EXPECT_GE(checked, 10);
    // After the first ten, one more after 1 s, 3 s, 7 s ... from the first guess.
    EXPECT_LE(checked, 10 + 1 + (int) std::floor(std::log2(seconds + 1.0)));

    // An address locked beside 1,004 others that failed once, then 1,004 new addresses fail
    // once each: the lock stays, and so does its record.
    juce::String table = "{\"127.0.0.4\":[10," + juce::String(juce::Time::currentTimeMillis() / 1000 - 100) + "]";
    // Spreads the numbers over addresses with a last part from 1 to 250: number 249 is the last of
    // the first group, 250 the first of the next. The opening brace of the table is in the line
    // above, the closing one is added when the file is written.
    for (int i = 0; i < 1004; ++i)
        table << ",\"127.1." << i / 250 << "." << i % 250 + 1 << "\":[1," << now() << "]";
    ASSERT_TRUE(failures.replaceWithText("{\"addresses\":" + table + "},\"pages\":{}}"));
    // Another address range than the recorded ones, so each of these is new to the table.
    juce::StringArray flood;
    for (int i = 0; i < 1004; ++i)
        flood.add("127.2." + juce::String(i / 250) + "." + juce::String(i % 250 + 1));
    const auto [floodChecked, floodHeld] = guessFrom(flood, 1);
    std::cout << "1,004 new addresses: " << floodChecked << " guesses checked\n";
    EXPECT_EQ(floodChecked + floodHeld, 1004);
    const HttpReply locked = post("127.0.0.4", "s3cret");
    EXPECT_EQ(locked.status, 429);
    // About 800 seconds were left at the start, so 700 allow the flood itself 100 seconds. A lock
    // that had been lost would give a short wait or none.
    EXPECT_GE(locked.header("Retry-After").getIntValue(), 700) << locked.head;
    const juce::var stored = juce::JSON::parse(failures.loadFileAsString());
    // The first number of a record is its count of failures. It is still 10, so the refused
    // attempt just made was not counted as another failure.
    EXPECT_EQ((int) stored["addresses"]["127.0.0.4"][0], 10) << "the locked address was pushed out";
    // The file began with 1,005 addresses. That it holds at most 1,000 now shows that records are
    // dropped to keep it bounded, and the check before it shows that the locked one is not among
    // those dropped.
    EXPECT_LE(stored["addresses"].getDynamicObject()->getProperties().size(), 1000);
}

namespace
{
// A page as the page writer lays it out (no test harness).
juce::String plainPageText(const juce::String& core, int pageIndex, const juce::String& fragments)
{
    // The same layout as pageText(), but without the harness and the hold picture. The page starts
    // itself through onload, as it does on a device, which the password test needs for the page it
    // shows in a frame.
    juce::String text = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Page</title>\n";
    for (const char* sheet : {"ZHome", "ZSlider", "ZLabel", "ZButton", "ZMeter", "ZImage", "ZOption", "ZTextDial",
                              "ZTextBox", "ZPresetButton", "ZRectangle", "ZLed"})
        text << "<link rel=\"stylesheet\" href=\"styles/" << sheet << ".css\" type=\"text/css\" />\n";
    text << "<script src=\"javascript/" << core << ".js\"> </script>\n";
    text << "<script src=\"javascript/ZObjectList_" << pageIndex << ".js\"> </script>\n";
    for (const char* script : {"ZSlider", "ZLabel", "ZButton", "ZMeter", "ZImage", "ZOption", "ZTextDial", "ZTextBox",
                               "ZPresetButton", "ZRectangle", "ZLed"})
        text << "<script src=\"javascript/" << script << ".js\"> </script>\n";
    return text + "</head>\n<body bgcolor=\"black\" onload=\"ZscreenInit()\">\n<div>\n" + fragments +
           "</div>\n</body>\n</html>\n";
}

// What one browser session may reach: it opens the pages its case names (through the login
// page, as the home page's buttons do), then asks for every file, value, write and event of an
// open page (0, the slider's gain) and of a page with a password (1, the toggle's mute).
const char* const C_accessProbe = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><script>
var G_test = {};
function req(method, url, body, next)
{
    var r = new XMLHttpRequest();
    r.open(method, url);
    if (body !== null)
        r.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    r.timeout = 20000;
    r.onload = function () { next({status: r.status, text: r.responseText}); };
    r.onerror = r.ontimeout = function () { next({status: -1, text: ""}); };
    r.send(body);
}
function finish()
{
    var pre = document.createElement("pre");
    pre.id = "zresult";
    pre.textContent = encodeURIComponent(JSON.stringify(G_test));
    document.body.appendChild(pre);
    req("GET", "ztest.php?release=" + G_case.hold, null, function () {});
}
var G_case = {fresh: {hold: 10, open: []}, open: {hold: 11, open: ["Open"]},
              secret: {hold: 12, open: ["Secret"]}}[location.hash.substring(1)];
var gain = "DEV=0x00000000ABCD&NAME=Gain&MT=3&MOD=7&CH=1&AUX=0&PARAM=2";
var mute = "DEV=0x00000000ABCD&NAME=Mute&MT=4&MOD=8&CH=0&AUX=0&PARAM=1";
var steps = [
    function (next) { if (G_case.open.indexOf("Open") < 0) return next();
                      req("GET", "cgi/ZLogin.php?PAGE=Open.html", null, function (r) { G_test.openPage = r.text; next(); }); },
    function (next) { if (G_case.open.indexOf("Secret") < 0) return next();
                      req("POST", "cgi/ZLogin.php?PAGE=Secret.html", "password=s3cret",
                          function (r) { G_test.login = r.text; next(); }); },
    function (next) { req("GET", "Secret.html", null, function (r) { G_test.staticPage = r.text; next(); }); },
    function (next) { req("GET", "javascript/ZObjectList_1.js", null, function (r) { G_test.staticScript = r.status; next(); }); },
    function (next) { req("GET", "cgi/ZLogin.php?PAGE=Secret.html&PART=script", null,
                          function (r) { G_test.servedScript = r.text; next(); }); },
    function (next) { req("GET", "cgi/ZDSPReadPage.php?PAGE=0", null, function (r) { G_test.read0 = r; next(); }); },
    function (next) { req("GET", "cgi/ZDSPReadPage.php?PAGE=1", null, function (r) { G_test.read1 = r; next(); }); },
    function (next) { req("GET", "cgi/ZDSPRead.php?" + mute.replace("&MT=4", ""), null, function (r) { G_test.readMute = r; next(); }); },
    function (next) { req("GET", "cgi/ZDSPWrite.php?" + gain + "&V=5&TIME=1", null, function (r) { G_test.writeGain = r; next(); }); },
    function (next) { req("GET", "cgi/ZDSPWrite.php?" + mute + "&V=1&TIME=2", null, function (r) { G_test.writeMute = r; next(); }); },
    function (next)
    {
        // The device sends both values into every pipe, then other spellings of the mute's row, one
        // line each, then an end mark; this session's stream passes on what it may see.
        var events = new EventSource("cgi/ZDSPUpdate.php"), done = false, seen = [];
        function end(last) { if (done) return; done = true; events.close(); G_test.events = last || seen.join("|"); next(); }
        events.onerror = function () { end("refused"); };
        var mute = 'DEV="0x00000000ABCD" NAME="Mute" MT="4" MOD="8" CH="0" AUX="0" PARAM="1"';
        var spellings = ['<DSP ' + mute + ' V="1<"/>', '<DSP ' + mute + ' X="a>b" V="1"/>', '<dsp ' + mute + ' V="1"/>',
                         '<DSP ' + mute + ' V="1"><B/></DSP>', '<DSP ' + mute + ' V="1"></DSP >', '<DSP ' + mute + ' V="1"',
                         "<DSP DEV='0xABCD' NAME='Mute' MT='4' MOD='8' CH='0' AUX='0' PARAM='1' V='1'/>",
                         '<DSP DEV = "0xABCD" NAME="Mu&#116;e" MT="4" MOD="8" CH="0" AUX="0" PARAM="1" V="1"/>',
                         '<DSP DEV="0xABCD" NAME="Gain" NAME="Mute" MT="4" MOD="8" CH="0" AUX="0" PARAM="1" V="1"/>',
                         '<DSP_DATA><DSP ' + mute + ' V="1"/>', '<x:DSP ' + mute + ' V="1"/>',
                         '<![CDATA[<DSP ' + mute + ' V="1"/>]]>', '<DSP ' + mute + ' V="1"/ >'];
        events.onopen = function ()
        {
            req("GET", "ztest.php?event=" + encodeURIComponent(
                '<DSP_DATA><HEARTBEAT DEV="0xABCD"/><DSP DEV="0x00000000ABCD" NAME="Gain" MT="3" MOD="7" CH="1" AUX="0" PARAM="2" V="250"/>' +
                '<DSP ' + mute + ' V="1"/></DSP_DATA>\n' + spellings.join("\n") + '\n<HEARTBEAT DEV="0xE0D"/>'), null, function () {});
        };
        events.onmessage = function (e) { seen.push(e.data); if (e.data.indexOf("0xE0D") >= 0) end(); };
        setTimeout(function () { end("nothing"); }, 20000);
    },
    function (next)
    {
        // The page with the password, as its session's browser shows it: the device's value arrives.
        if (G_case.open.indexOf("Secret") < 0) return next();
        var frame = document.createElement("iframe"), until = Date.now() + 30000;
        frame.src = "cgi/ZLogin.php?PAGE=Secret.html";
        document.body.appendChild(frame);
        (function poll()
        {
            var name = frame.contentDocument && frame.contentDocument.getElementById("Z_2_Name");
            if ((name && name.textContent === "On") || Date.now() > until)
            {
                G_test.shown = name ? name.textContent : null;
                return next();
            }
            setTimeout(poll, 100);
        })();
    },
    function () { finish(); }];
document.addEventListener("DOMContentLoaded", function ()
{
    (function run(i) { steps[i](function () { run(i + 1); }); })(0);
});
</script></head><body><img src="HOLD"></body></html>
)HTML";
} // namespace

// A session reads, writes and follows only the values of pages it may open: a page with a
// password, and its files, only after the password; a fresh browser nothing while any page has one.
TEST(ZWebRuntime, SiteMasterPagePasswordsKeepEachPageToTheSessionsThatGaveThem)
{
    // Three browser sessions run the same probe: one opens nothing, one the open page, one the
    // page with the password. The test then compares what each of them could read, write and
    // follow, and which writes arrived at the device.
    SiteMasterDevice device;
    // Replaces the program that the constructor made with one that prints a file for the page
    // number asked for. The two pages then have different values, and a reply shows which page it
    // came from.
    device.program("php_interface", "if [ \"$1\" = readpage ]; then cat \"$root/stub/readpage$2.txt\"; fi\n",
                   "interface");
    ASSERT_TRUE(device.root.getChildFile("stub/readpage0.txt")
                    .replaceWithText("<DSP DEV=\"0x00000000ABCD\" NAME=\"Gain\" MT=\"3\" MOD=\"7\" CH=\"1\" AUX=\"0\" "
                                     "PARAM=\"2\" V=\"500\"/>\n", false, false, nullptr));
    ASSERT_TRUE(device.root.getChildFile("stub/readpage1.txt")
                    .replaceWithText("<DSP DEV=\"0x00000000ABCD\" NAME=\"Mute\" MT=\"4\" MOD=\"8\" CH=\"0\" AUX=\"0\" "
                                     "PARAM=\"1\" V=\"1\"/>\n", false, false, nullptr));
    // The entries are adapted below: the slider's second device becomes the first, and the toggle
    // gets a plain name, so that both match the two rows of the configuration.
    const juce::StringArray entries = siteMasterEntries();
    // The open page: the slider on the gain. The page with the password: the toggle on the mute,
    // laid out as a push leaves it (its files beside the configuration, the login page under its name).
    ASSERT_TRUE(device.web.getChildFile("javascript/ZObjectList_0.js")
                    .replaceWithText(objectList(0, {entries[0].replace("0x00000000ABCE", "0x00000000ABCD")}), false,
                                     false, nullptr));
    ASSERT_TRUE(device.web.getChildFile("Open.html")
                    .replaceWithText(plainPageText("ZBaseCore", 0, juce::StringArray::fromLines(C_siteMasterFragments)[0]),
                                     false, false, nullptr));
    // The script and the page each carry a marker in a comment. Finding the marker in a reply
    // means that the protected content itself was delivered, and not just some page under that
    // name.
    ASSERT_TRUE(device.root.getChildFile("conf/ZObjectList_1.js")
                    .replaceWithText(objectList(1, {entries[1].replace("Mute & <x>", "Mute")}) + "// SECRET-SCRIPT\n",
                                     false, false, nullptr));
    ASSERT_TRUE(device.root.getChildFile("conf/Secret.html")
                    .replaceWithText(plainPageText("ZBaseCore", 1,
                                                   "<!-- SECRET-PAGE -->\n" +
                                                       juce::StringArray::fromLines(C_siteMasterFragments)[1]),
                                     false, false, nullptr));
    // The file under the protected page's name in the web folder is the login page. The real page
    // and its script lie in conf, outside the web folder, so they can be reached through the login
    // page alone.
    const juce::MemoryBlock loginPage = resource(ZVarnelloSMDevice::C_protectedPageResource);
    ASSERT_GT(loginPage.getSize(), 0u);
    ASSERT_TRUE(device.web.getChildFile("Secret.html").replaceWithData(loginPage.getData(), loginPage.getSize()));
    device.setPasswords({{"Secret.html", "s3cret"}});
    // The gain belongs to page 0 and the mute to page 1 alone. This table is what decides which
    // values a session may use after it has opened a page.
    device.setRows({{{"0x00000000ABCD", "Gain", "3", "7", "1", "0", "2"}, "0"},
                    {{"0x00000000ABCD", "Mute", "4", "8", "0", "0", "1"}, "1"}});
    // The position in this list has to match the probe: the names are the keys of its cases, and
    // the hold numbers there are 10, 11 and 12, which are made below as 10 plus the index.
    const juce::StringArray cases{"fresh", "open", "secret"};
    PhpServer holds(device.web, device.folder.file("hold-sessions"), device.folder.file("hold-errors"));
    ASSERT_GT(holds.port, 0);
    for (int i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(device.web.getChildFile("probe" + juce::String(i) + ".html")
                        .replaceWithText(juce::String(C_accessProbe)
                                             .replace("HOLD", holds.url("ztest.php?hold=" + juce::String(10 + i))),
                                         false, false, nullptr));
    PhpServer server(device.web, device.root.getChildFile("sessions"), device.folder.file("php-errors"));
    ASSERT_GT(server.port, 0);

    // One browser after another: a session's event stream holds its worker, and no other
    // session's request may be queued behind it.
    std::vector<std::pair<juce::String, juce::String>> results;
    // Each case gets a browser folder of its own and with it its own cookies, so no session
    // inherits what another one has opened. The part after # stays in the browser and tells the
    // probe which case it is.
    for (int i = 0; i < cases.size(); ++i)
        results.push_back(browse({server.url("probe" + juce::String(i) + ".html#" + cases[i])},
                                 device.folder.file("browser" + juce::String(i)))
                              .at(0));
    ASSERT_EQ(results.size(), 3u);
    std::map<juce::String, juce::var> seen;
    for (int i = 0; i < cases.size(); ++i)
    {
        seen[cases[i]] = resultOf(results[(size_t) i].first);
        ASSERT_TRUE(seen[cases[i]].isObject()) << cases[i] << results[(size_t) i].first << results[(size_t) i].second;
    }

    // Whoever asks: the web folder holds no part of the page with the password.
    for (const auto& name : cases)
    {
        // Names the case in the messages of the failures in this block, which would otherwise look
        // the same for all three sessions.
        SCOPED_TRACE(name);
        const juce::var& s = seen[name];
        EXPECT_FALSE(s["staticPage"].toString().contains("SECRET-PAGE"));
        EXPECT_TRUE(s["staticPage"].toString().contains("cgi/ZLogin.php?PAGE="));
        // The script of the protected page is not in the web folder, so the answer is 404 also for
        // the session that gave the password. That session gets it through the login page.
        EXPECT_EQ((int) s["staticScript"], 404);
    }
    // A fresh browser reaches nothing.
    const juce::var& fresh = seen["fresh"];
    EXPECT_FALSE(fresh["servedScript"].toString().contains("SECRET-SCRIPT"));
    for (const char* key : {"read0", "read1", "readMute", "writeGain", "writeMute"})
        EXPECT_EQ((int) fresh[key]["status"], 403) << key;
    // The probe writes this word when its event source reports an error before any event came, so
    // the stream was not opened for this session.
    EXPECT_EQ(fresh["events"].toString(), "refused");
    // A session that opened the open page only: its values and writes, none of the other page.
    const juce::var& open = seen["open"];
    // The request follows the redirect of the login page, so the text is the open page itself,
    // recognisable by its object list.
    EXPECT_TRUE(open["openPage"].toString().contains("ZObjectList_0.js")) << open["openPage"].toString();
    EXPECT_FALSE(open["servedScript"].toString().contains("SECRET-SCRIPT"));
    EXPECT_EQ((int) open["read0"]["status"], 200);
    EXPECT_TRUE(open["read0"]["text"].toString().contains("NAME=\"Gain\""));
    EXPECT_EQ(open["writeGain"]["text"].toString(), "Success\n");
    for (const char* key : {"read1", "readMute", "writeMute"})
    {
        EXPECT_EQ((int) open[key]["status"], 403) << key;
        EXPECT_TRUE(open[key]["text"].toString().contains("<ERROR/>")) << key;
    }
    EXPECT_TRUE(open["events"].toString().contains("NAME=\"Gain\"")) << open["events"].toString();
    EXPECT_TRUE(open["events"].toString().contains("<HEARTBEAT DEV=\"0xABCD\"/>"));
    // The first two letters are enough to find the name in each spelling the probe sends,
    // including the one in which a later letter is written as a character reference.
    EXPECT_FALSE(open["events"].toString().containsIgnoreCase("Mu")) << open["events"].toString();
    EXPECT_TRUE(open["events"].toString().contains("0xE0D")) << open["events"].toString();
    // The rows it may not see send no event of their own.
    EXPECT_EQ(open["events"].toString(),
              "<DSP_DATA><HEARTBEAT DEV=\"0xABCD\"/><DSP DEV=\"0x00000000ABCD\" NAME=\"Gain\" MT=\"3\" MOD=\"7\" "
              "CH=\"1\" AUX=\"0\" PARAM=\"2\" V=\"250\"/></DSP_DATA>|<HEARTBEAT DEV=\"0xE0D\"/>");
    // The password opens the page, served from the configuration with its script, and its values.
    const juce::var& secret = seen["secret"];
    EXPECT_TRUE(secret["login"].toString().contains("SECRET-PAGE")) << secret["login"].toString();
    // The page is delivered under an address in the cgi folder. The base element makes its
    // relative links to styles and scripts start from the web folder again.
    EXPECT_TRUE(secret["login"].toString().contains("<base href=\"../\">"));
    EXPECT_TRUE(secret["servedScript"].toString().contains("SECRET-SCRIPT"));
    EXPECT_EQ(secret["shown"].toString(), "On") << "the page as its browser shows it";
    for (const char* key : {"read0", "read1", "readMute"})
        EXPECT_EQ((int) secret[key]["status"], 200) << key;
    EXPECT_TRUE(secret["read1"]["text"].toString().contains("NAME=\"Mute\""));
    EXPECT_EQ(secret["writeGain"]["text"].toString(), "Success\n");
    EXPECT_EQ(secret["writeMute"]["text"].toString(), "Success\n");
    // Its rows as XML reads them; the spellings that do not parse are dropped for this session too.
    const juce::String mute = "DEV=\"0x00000000ABCD\" NAME=\"Mute\" MT=\"4\" MOD=\"8\" CH=\"0\" AUX=\"0\" PARAM=\"1\"";
    // Of the thirteen spellings two are passed on, unchanged: the one with a space in the closing
    // tag, and the one with spaces around the equals sign, whose name contains the reference
    // &#116; for the letter t. The name is thus compared after decoding, while the text sent on is
    // the original.
    EXPECT_EQ(secret["events"].toString(),
              "<DSP_DATA><HEARTBEAT DEV=\"0xABCD\"/><DSP DEV=\"0x00000000ABCD\" NAME=\"Gain\" MT=\"3\" MOD=\"7\" CH=\"1\" "
              "AUX=\"0\" PARAM=\"2\" V=\"250\"/><DSP " + mute + " V=\"1\"/></DSP_DATA>|<DSP " + mute +
                  " V=\"1\"></DSP >|<DSP DEV = \"0xABCD\" NAME=\"Mu&#116;e\" MT=\"4\" MOD=\"8\" CH=\"0\" AUX=\"0\" "
                  "PARAM=\"1\" V=\"1\"/>|<HEARTBEAT DEV=\"0xE0D\"/>");

    // Only the allowed writes reached the device.
    juce::StringArray writes = device.log("tcpclient");
    writes.sort(false);
    // Three lines in sorted order: the gain twice, from the session with the open page and the one
    // with the password, and the mute once, from the latter. The fresh session's two attempts and
    // the other session's attempt on the mute are missing.
    EXPECT_EQ(writes.joinIntoString("\n"), "00000000ABCD\t0\tGain\t3\tW\t7\t1\t0\t2\t5\t\n"
                                           "00000000ABCD\t0\tGain\t3\tW\t7\t1\t0\t2\t5\t\n"
                                           "00000000ABCD\t0\tMute\t4\tW\t8\t0\t0\t1\t1\t");
}

// The other kind of page core: values are read and set as JSON and changes come as events. The
// loopback peer plays the device with prepared files and keeps the bodies it is sent, which are
// compared word for word at the end.
TEST(ZWebRuntime, RaruzoviruPagesTalkJsonToTheDevice)
{
    ztest::TempFolder folder;
    const juce::File site = folder.file("site");
    installRuntime(site, ZRaruzoviruDSPDevice::C_styleFileList, ZRaruzoviruDSPDevice::C_javascriptFileList, {});
    const juce::String common = "fontSize:12, objColor:\"black\", borderColor:\"gray\", textColor:\"white\",\n";
    // The order of the entries decides the order of the names in the page's first request, which
    // is compared below. The line and the label have no parameters and so add nothing to it. The
    // slider has two targets, so a change of it has to set both.
    const juce::StringArray entries{
        "objType:\"OptionDial\", objName:\"Z_11\",\nx:10, y:40, width:100, height:30,\n" + common +
            "numParam:1,\ndevice:[0x000000000001],\nraruzoviruControl:true,\nprotocolTarget:[\"eq.mode\"],\n"
            "nonControl:false,\nuimax:0, uimin:0, uistep:1, unit:\"\", showunit:false, precision:0,\ndynamicOptions:true",
        "objType:\"HorizontalSlider\", objName:\"Z_12\",\nx:10, y:100, width:200, height:60,\n" + common +
            "numParam:2,\ndevice:[0x000000000001, 0x000000000001],\nraruzoviruControl:true,\n"
            "protocolTarget:[\"out.1.gain\", \"out.2.gain\"],\nmax:100, min:-800, step:5,\nnonControl:false,\n"
            "uimax:100, uimin:-800, uistep:5, unit:\"dB\", showunit:true, precision:1",
        "objType:\"TextBox\", objName:\"Z_13\",\nx:10, y:200, width:120, height:30,\n" + common +
            "numParam:1,\ndevice:[0x000000000001],\nraruzoviruControl:true,\nprotocolTarget:[\"name.text\"],\n"
            "nonControl:false,\nuimax:0, uimin:0, uistep:1, unit:\"\", showunit:false, precision:0",
        "objType:\"MomentarySimpleButton\", objName:\"Z_14\",\nx:150, y:200, width:80, height:30,\n" + common +
            "numParam:1,\ndevice:[0x000000000001],\nraruzoviruControl:true,\nprotocolTarget:[\"bell\"],\n"
            "nonControl:false,\nuimax:1, uimin:0, uistep:1, unit:\"\", showunit:false, precision:0,\n"
            "objLabel:\"Ring\", objOnLabel:\"Ringing\", objOffColor:\"gray\"",
        "objType:\"Line\", objName:\"Z_15\",\nx:10, y:250, width:200, height:20,\n" + common + "lineThickness:3\n",
        "objType:\"Label\", objName:\"Z_16\",\nx:10, y:280, width:200, height:20,\n" + common +
            "objLabel:\"<b>x</b>\", labelText:\"<b>x</b>\""};
    ASSERT_TRUE(site.getChildFile("javascript/ZObjectList_0.js").replaceWithText(objectList(0, entries), false, false, nullptr));
    const juce::String fragments = R"HTML(<div class="ZOptionObject" id="Z_11_Obj"><select class="ZOptionSelect" id="Z_11_Select"></select><div class="ZControlOff" id="Z_11_Off"></div></div>
<div class="ZHorizontalSliderObject" id="Z_12_Obj"><div class="ZHorizontalSliderSlit" id="Z_12_Slit"></div><div class="ZHorizontalSliderThumb" id="Z_12_Thumb"></div><div class="ZHorizontalSliderValueHolder" id="Z_12_ValueHolder"><input class="ZHorizontalSliderValue" id="Z_12_Value" type="text"></div><div class="ZControlOff" id="Z_12_Off"></div></div>
<div class="ZTextBoxObject" id="Z_13_Obj"><div class="ZTextBoxValueHolder" id="Z_13_ValueHolder"><input class="ZTextBoxValue" id="Z_13_Value" type="text"></div><div class="ZControlOff" id="Z_13_Off"></div></div>
<div class="ZButtonObject" id="Z_14_Obj"><div class="ZButtonOffMask" id="Z_14_OffMask"></div><div class="ZButtonName" id="Z_14_Name"></div><div class="ZButtonAction" id="Z_14_Action"></div><div class="ZControlOff" id="Z_14_Off"></div></div>
<div class="ZLineObject" id="Z_15_Obj"></div>
<div class="ZLabelObject" id="Z_16_Obj"><div class="ZLabelName" id="Z_16_Name"></div></div>
)HTML";
    // The scenario first waits for the values of the first read, then for those of the two events,
    // and then acts. The fixed pause between the steps keeps the requests in the order in which
    // they are expected.
    const juce::String scenario = R"JS(
function ztScenario()
{
    var t = G_test;
    function options() { var s = zt("Z_11_Select"), o = []; for (var i = 0; i < s.options.length; i++) o.push(s.options[i].textContent); return o; }
    ztWait(function () { return options().length === 3 && zt("Z_12_Value").value === "-20.0dB"; }, 30000, function ()
    {
        t.start = {options: options(), selected: zt("Z_11_Select").selectedIndex, slider: zt("Z_12_Value").value,
                   masks: [ztVisible("Z_11_Off"), ztVisible("Z_12_Off"), ztVisible("Z_13_Off"), ztVisible("Z_14_Off")],
                   line: [zt("Z_15_Obj").style.top, zt("Z_15_Obj").style.height, zt("Z_15_Obj").style.width],
                   label: zt("Z_16_Name").textContent};
        ztWait(function () { return zt("Z_13_Value").value !== "" && zt("Z_12_Value").value === "-15.0dB"; }, 8000, function ()
        {
            t.live = {slider: zt("Z_12_Value").value, text: zt("Z_13_Value").value};
            ztSteps([
                function (next) { ztType("Z_12_Value", "3", true); next(); },
                function (next) { ztType("Z_13_Value", "Stage \"B\"", false); next(); },
                function (next) { ztMouse(zt("Z_14_Action"), "mousedown", 1, 1); t.pressed = zt("Z_14_Name").textContent; next(); },
                function (next) { ztMouse(zt("Z_14_Action"), "mouseup", 1, 1); next(); },
                function (next) { var s = zt("Z_11_Select"); s.selectedIndex = 2; s.dispatchEvent(new Event("change")); next(); },
                function (next) { ztFinish("release"); }]);
        });
    });
}
)JS";
    ASSERT_TRUE(site.getChildFile("Main.html").replaceWithText(pageText("ZRaruzoviruBaseCore", 0, fragments, scenario, "hold"), false, false, nullptr));
    // The prepared answer leaves out one of the slider's two targets and holds a name that no
    // widget uses. The page has to show the slider from the value it got and ignore the unknown
    // one.
    ASSERT_TRUE(site.getChildFile("api-get.json")
                    .replaceWithText("{\"eq.mode.dynamiclist\": \"Low Mid High\", \"eq.mode\": 2, \"out.1.gain\": -200, "
                                     "\"other\": 5}", false, false, nullptr));
    // One event per line. The first moves the slider from -20.0 to -15.0, the second brings a text
    // with quotes, an ampersand and a tag, which must appear in the field letter by letter.
    ASSERT_TRUE(site.getChildFile("sse-events.txt")
                    .replaceWithText("{\"out.1.gain\": -150}\n{\"name.text\": \"Hall \\\"A\\\" & <b>\"}\n", false, false, nullptr));
    ZHTTPTestPeer peer(false, site);
    ASSERT_TRUE(peer.ZisRunning());

    const auto results = browse({peer.Zurl("/site/Main.html")}, folder.file("browser"));
    ASSERT_EQ(results.size(), 1u);
    const juce::var seen = resultOf(results[0].first);
    ASSERT_TRUE(seen.isObject()) << results[0].first << results[0].second;
    EXPECT_FALSE(results[0].second.contains("Uncaught")) << results[0].second;
    EXPECT_EQ(seen["alerts"].size(), 0) << juce::JSON::toString(seen["alerts"]);

    EXPECT_EQ(juce::JSON::toString(seen["start"]["options"], true), "[\"Low\", \"Mid\", \"High\"]");
    // The device counts its options from 1 and the select element from 0: the value 2 shows as
    // index 1. In the other direction the scenario picks index 2, and 3 is expected in the
    // request.
    EXPECT_EQ((int) seen["start"]["selected"], 1);
    EXPECT_EQ(seen["start"]["slider"].toString(), "-20.0dB");
    EXPECT_EQ(juce::JSON::toString(seen["start"]["masks"], true), "[false, false, false, false]");
    // The line of 3 pixels is centred in its box: the box begins at 250 and is 20 high, so the top
    // is 250 + (20 - 3) / 2 = 258.5, rounded to 259. The width stays that of the box.
    EXPECT_EQ(juce::JSON::toString(seen["start"]["line"], true), "[\"259px\", \"3px\", \"200px\"]");
    // The tags come back as text, so the label was not read as markup. Had it been, just the x
    // would be left here.
    EXPECT_EQ(seen["start"]["label"].toString(), "<b>x</b>");
    EXPECT_EQ(seen["live"]["slider"].toString(), "-15.0dB");
    EXPECT_EQ(seen["live"]["text"].toString(), "Hall \"A\" & <b>");
    EXPECT_EQ(seen["pressed"].toString(), "Ringing");

    // The log separates the bodies with a line of two dashes. It is replaced by a single character
    // that does not occur in the bodies, because fromTokens splits at single characters and would
    // otherwise break at each line feed or dash inside them.
    juce::StringArray sent = juce::StringArray::fromTokens(
        folder.file("site/api-bodies.log").loadFileAsString().replace("\n--\n", "\x01"), "\x01", "");
    sent.removeEmptyStrings();
    // The requests in the order of the scenario: the first read, the typed 3 dB as 30 for both
    // targets in one message, the text with its quotes escaped, 1 for the pressed button and 0 for
    // the released one, and the chosen option. An extra request, such as one caused by an incoming
    // event, would make the comparison fail.
    const juce::StringArray expected{
        "{\n\"action\":\"get\",\n\"resource\":[\"eq.mode.dynamiclist\",\n\"eq.mode\",\n\"out.1.gain\",\n\"out.2.gain\",\n"
        "\"name.text\",\n\"bell\"]\n}",
        "{\n\"action\":\"set\",\n\"resource\":[{\"out.1.gain\":30},\n{\"out.2.gain\":30}]\n}",
        "{\n\"action\":\"set\",\n\"resource\":[{\"name.text\":\"Stage \\\"B\\\"\"}]\n}",
        "{\n\"action\":\"set\",\n\"resource\":[{\"bell\":1}]\n}",
        "{\n\"action\":\"set\",\n\"resource\":[{\"bell\":0}]\n}",
        "{\n\"action\":\"set\",\n\"resource\":[{\"eq.mode\":3}]\n}"};
    EXPECT_EQ(sent.joinIntoString("\n==\n"), expected.joinIntoString("\n==\n"));
}
