// Web panel pages: the page file and object-list script of a page, file names, escaping of
// model texts, the walk over the children and the configuration pass.
#include "ZProjectListsTestSupport.h"
#include "ZWebPageTestSupport.h"
#include "core/ZSafeFile.h"
#include "model/raruzoviru/ZRaruzoviruWebServerContainer.h"

using zweb::addItem;
using zweb::makePage;
using zweb::read;

namespace
{
// The order of the names counts, because expectedPage prints them one after another and the result
// is compared byte for byte with the written page. ZHome stands first here and has no counterpart
// in C_scripts, so a page links twelve sheets but only eleven control scripts.
const char* const C_sheets[] = {"ZHome",   "ZSlider",   "ZLabel",   "ZButton",       "ZMeter",     "ZImage",
                                "ZOption", "ZTextDial", "ZTextBox", "ZPresetButton", "ZRectangle", "ZLed"};
const char* const C_scripts[] = {"ZSlider",   "ZLabel",   "ZButton",       "ZMeter",     "ZImage", "ZOption",
                                 "ZTextDial", "ZTextBox", "ZPresetButton", "ZRectangle", "ZLed"};

// The page file as the format lays it out, with the body's objects area given.
juce::String expectedPage(const juce::String& title, const juce::String& header, const juce::String& core,
                          int pageNumber, const juce::String& objects)
{
    // Title and header go in exactly as given, so a caller whose page name holds markup characters
    // must pass the escaped text, as ModelTextsCannotLeaveTheirPlace does.
    juce::String page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" name=\"viewport\" "
                        "content=\"width=device-width; initial-scale=1.0; maximum-scale=1.0;\">\n"
                        "<title>Zorvan Web Control - " +
                        title + "</title>\n";
    for (const char* sheet : C_sheets)
        page << "<link rel=\"stylesheet\" href=\"styles/" << sheet << ".css\" type=\"text/css\" />\n";
    // The core script comes first, then the page's own object list, then the control scripts. The
    // core name is the part that differs between the panel types.
    page << "<script src=\"javascript/" << core << ".js\"> </script>\n";
    // The number in this script name is what ties a page to its object list: page 2 loads
    // ZObjectList_2.js.
    page << "<script src=\"javascript/ZObjectList_" << pageNumber << ".js\"> </script>\n";
    for (const char* script : C_scripts)
        page << "<script src=\"javascript/" << script << ".js\"> </script>\n";
    // The onload handler calls ZscreenInit, which the object-list script defines. The objects text
    // is followed directly by the closing div, so it has to end with its own line break.
    page << "</head>\n<body bgcolor=\"black\" onload=\"ZscreenInit()\">\n<div class=\"ZPageHeader\">\nPage - " << header
         << "\n</div>\n<input class=\"ZHomeButton\" type=\"button\" value=\"Home\" "
            "onClick=\"window.location='index.html'\">\n<div>\n"
         << objects << "</div>\n</body>\n</html>\n";
    return page;
}

// Z_2 precedes Z_1 because the tests using this text give the second item display order 0 and the
// first one display order 1.
const juce::String C_twoItemFragments = "   <!-- Test -->\n   <div class=\"ZTestObject\" id=\"Z_2_Obj\" ></div>\n"
                                        "   <!-- Test -->\n   <div class=\"ZTestObject\" id=\"Z_1_Obj\" ></div>\n";

// Only the page number varies. The y values lie 30 below those the items were added with: A at 20
// is written as 50 and B at -40 as -10, while x stays 10 and -5. The array index follows the
// display order, so B is entry 0.
juce::String twoItemScript(int pageNumber)
{
    return "var G_pageIndex = " + juce::String(pageNumber) +
           ";\n"
           "var G_objectList = new Array(2);\n"
           "function ZscreenInit()\n{\n"
           "G_objectList[0] =\n{\n"
           "objType:\"Test\", objName:\"Z_2\",\n"
           "x:-5, y:-10, width:100, height:40,\n"
           "fontSize:15, objColor:\"black\", borderColor:\"darkslategrey\", textColor:\"white\",\n"
           "objLabel:\"B\"\n};\n"
           "G_objectList[1] =\n{\n"
           "objType:\"Test\", objName:\"Z_1\",\n"
           "x:10, y:50, width:100, height:40,\n"
           "fontSize:15, objColor:\"black\", borderColor:\"darkslategrey\", textColor:\"white\",\n"
           "objLabel:\"A\"\n};\n"
           "ZobjectListInit();\n}\n";
}

// Part of the failure messages spelled out in the tests below. Counting it as zero shows that none
// of those messages was logged, whichever failure they report.
const char* const C_notSaved = "Web Panel NOT saved!";
} // namespace

// One page is generated three times with the same running page number. The page file keeps its
// name and is replaced, whereas every run writes an object list under a new number.
TEST(ZControlPanelWebContainer, BothFilesByteExactForBothPanelTypes)
{
    zlists::LogCapture log;
    auto page = makePage("Main Page");
    ASSERT_NE(page, nullptr);
    auto* a = addItem(*page, 10, 20, "A");
    auto* b = addItem(*page, -5, -40, "B");
    // The display orders are the reverse of the order of adding, so output that followed the child
    // list instead would not match.
    a->displayOrder = 1;
    b->displayOrder = 0;
    ZControlPanelWebContainer::ZControlHash hash;

    // Earlier content at both paths is replaced, never appended to.
    ASSERT_TRUE(zweb::scriptFile(0).create().wasOk());
    // 80000 characters are far more than the new content needs, so a write that did not cut the
    // file to its new length would leave old text behind. The page file below needs no create()
    // call, since creating the script has already made the web folder above it.
    ASSERT_TRUE(zweb::scriptFile(0).replaceWithText(juce::String::repeatedString("old ", 20000)));
    ASSERT_TRUE(zweb::pageFile("Main Page").replaceWithText(juce::String::repeatedString("old ", 20000)));

    int pageNumber = 0;
    // The page number is passed by reference: the value on entry names the script file, and a
    // success raises it by one.
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    EXPECT_EQ(pageNumber, 1);
    EXPECT_EQ(zweb::pageFile("Main Page").getFileName(), "Main_Page.html");
    EXPECT_EQ(read(zweb::pageFile("Main Page")),
              expectedPage("Main Page", "Main Page", "ZBaseCore", 0, C_twoItemFragments));
    EXPECT_EQ(read(zweb::scriptFile(0)), twoItemScript(0));
    // The orders were already 0 and 1 without a gap, so the renumbering done during generation
    // leaves them as they were.
    EXPECT_EQ(b->displayOrder, 0);
    EXPECT_EQ(a->displayOrder, 1);
    EXPECT_EQ(hash.size(), 0);

    // Any type but 0 is served by a Raruzoviru device: only the core script differs.
    for (int type : {1, 7})
    {
        // Kept before the call, which advances pageNumber. The two rounds therefore check script
        // files 1 and 2.
        const int number = pageNumber;
        ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, (ZWebPanelType) type));
        EXPECT_EQ(pageNumber, number + 1);
        EXPECT_EQ(read(zweb::pageFile("Main Page")),
                  expectedPage("Main Page", "Main Page", "ZRaruzoviruBaseCore", number, C_twoItemFragments));
        EXPECT_EQ(read(zweb::scriptFile(number)), twoItemScript(number));
    }
    // One request for each generation: one for type 0 and one for each of the two rounds above.
    EXPECT_EQ(a->calls, 3);
    EXPECT_EQ(log.count(C_notSaved), 0);
    // Only the two files are left in the folders.
    EXPECT_EQ(ZControlPanelWebContainer::ZgetWebFolder().getNumberOfChildFiles(juce::File::findFiles), 1);
}

TEST(ZControlPanelWebContainer, EmptyPageNamesTheApplication)
{
    zlists::LogCapture log;
    // The setting is a singleton shared by the whole process, so the name is kept here and put
    // back at the end of the test.
    const juce::String savedName = ZSystemSetting::C_Singleton.controlAppName;
    ZSystemSetting::C_Singleton.controlAppName = "Tolmar";
    auto page = makePage("Empty");
    ZControlPanelWebContainer::ZControlHash hash;
    // Starting at 2 shows that the script's file name and its G_pageIndex follow the argument and
    // not a counter that begins at zero.
    int pageNumber = 2;
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    EXPECT_EQ(pageNumber, 3);
    // With no children, two messages take the place of the object fragments. The second one quotes
    // the application name set above.
    EXPECT_EQ(read(zweb::pageFile("Empty")),
              expectedPage("Empty", "Empty", "ZBaseCore", 2,
                           "<div class=\"ZMessage\">\n<p>No control object defined!</p></div>\n"
                           "<div class=\"ZMessage\">\n<p>Please use \"Tolmar\" to setup web control page</p></div>\n"));
    EXPECT_EQ(read(zweb::scriptFile(2)), "var G_pageIndex = 2;\nvar G_objectList = new Array(0);\n"
                                         "function ZscreenInit()\n{\nZobjectListInit();\n}\n");

    // Children without entries still count in the list's length; the messages stay.
    addItem(*page, 0, 0)->silent = true;
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    // The length comes from the number of children, here 1, and no entry is assigned because the
    // silent child writes none. ZobjectListInit therefore follows directly on the opening brace.
    EXPECT_TRUE(read(zweb::scriptFile(3)).contains("new Array(1);\nfunction ZscreenInit()\n{\nZobjectListInit();"));
    EXPECT_TRUE(read(zweb::pageFile("Empty")).contains("No control object defined!"));
    ZSystemSetting::C_Singleton.controlAppName = savedName;
}

TEST(ZControlPanelWebContainer, EmptyNameWritesNothing)
{
    zlists::LogCapture log;
    auto page = makePage("");
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    EXPECT_FALSE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    EXPECT_EQ(pageNumber, 0);
    // The whole text is counted, so the refusal must be logged once and with the reason that
    // belongs to an empty name.
    EXPECT_EQ(log.count("ZControlPanelWebContainer::ZgenerateContainerWebFiles: Web page name is null or empty "
                        "string. Web Panel NOT saved!"),
              1);
    // The name is checked before any folder is made, so a refused page leaves no trace on disk.
    EXPECT_FALSE(ZControlPanelWebContainer::ZgetWebFolder().exists());

    // Blanks do not count as an empty name. Each becomes an underscore, which gives "___.html" for
    // three of them.
    page->ZsetName("   ");
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    EXPECT_EQ(pageNumber, 1);
    EXPECT_TRUE(ZControlPanelWebContainer::ZgetWebFolder().getChildFile("___.html").existsAsFile());
}

TEST(ZControlPanelWebContainer, PageFileNamesStayInTheWebFolder)
{
    // Slashes, backslashes, spaces and control characters turn into underscores, as does a dot or
    // tilde at the very start. In "../../etc/passwd" the first dot and the three slashes are
    // replaced, giving "_._.._etc_passwd"; the dots further in stay, being harmless without a
    // separator. Quotes, angle brackets and non-ASCII letters are kept.
    const std::pair<juce::String, juce::String> cases[] = {
        {"Main Page", "Main_Page.html"},
        {"Main_Page", "Main_Page.html"}, // shares the file of "Main Page"
        {"", ""},
        {"../../etc/passwd", "_._.._etc_passwd.html"},
        {"..", "_..html"},
        {".hidden", "_hidden.html"},
        {"a\\b/c", "a_b_c.html"},
        {juce::String("tab\tline\ncr\r") + juce::String::charToString(0x7f), "tab_line_cr__.html"},
        {juce::CharPointer_UTF8("Bühne \"1\" <&> #?%"), juce::CharPointer_UTF8("Bühne_\"1\"_<&>_#?%.html")},
        {"v1.2", "v1.2.html"},
        {"~root", "_root.html"}, // not the home folder of a user "root"
        {"~", "_.html"},
        {"a~b", "a~b.html"},
    };
    // The folder need not exist, because getChildFile only works on the path text. It resolves
    // leading ".." parts and treats an absolute or "~" path as a place of its own, which is what
    // the parent comparison would reveal.
    const juce::File web("/data/web");
    for (const auto& [name, fileName] : cases)
    {
        EXPECT_EQ(ZControlPanelWebContainer::ZgetWebPageFileName(name), fileName) << name;
        // An empty name yields an empty file name without the extension. As a child path it would
        // mean the web folder itself, whose parent is a different folder, so this row is left out
        // of the comparison.
        if (fileName.isNotEmpty())
            EXPECT_EQ(web.getChildFile(fileName).getParentDirectory(), web) << name;
    }
}

TEST(ZControlPanelWebContainer, ModelTextsCannotLeaveTheirPlace)
{
    zlists::LogCapture log;
    // The same name is used for the file, the title and the header. The file name rules and the
    // HTML escaping thus act on it separately.
    const juce::String name = "Say \"hi\" & 'bye' <b>x</b></script>\nnext";
    auto page = makePage(name);
    auto* item = addItem(*page, 0, 0, "L");
    // Unescaped, the quote would end the string literal in the script and the rest would run as
    // code.
    item->fillColour = "red\";alert(1);//";
    // A lone backslash would change the meaning of the character after it, and a closing script
    // tag or comment opener could matter to an HTML parser.
    item->borderColour = "a\\b</script><!--";
    // U+2028 counts as a line terminator in JavaScript and was not allowed inside string literals
    // before ECMAScript 2019, so it is escaped like the line break.
    item->textColour = juce::String("line\nbreak") + juce::String::charToString(0x2028);
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_RARUZOVIRU));

    // The five markup characters become entities, while the line break stays as it is.
    const juce::String escaped = "Say &quot;hi&quot; &amp; &apos;bye&apos; &lt;b&gt;x&lt;/b&gt;&lt;/script&gt;\nnext";
    EXPECT_EQ(read(zweb::pageFile(name)),
              expectedPage(escaped, escaped, "ZRaruzoviruBaseCore", 0,
                           "   <!-- Test -->\n   <div class=\"ZTestObject\" id=\"Z_1_Obj\" ></div>\n"));
    const juce::String script = read(zweb::scriptFile(0));
    // In the script a quote becomes \" and a backslash is doubled. Angle brackets become \x3C and
    // \x3E, so the tag text cannot appear literally, and the slash remains.
    EXPECT_TRUE(script.contains("fontSize:15, objColor:\"red\\\";alert(1);//\", borderColor:\"a\\\\b\\x3C/"
                                "script\\x3E\\x3C!--\", textColor:\"line\\nbreak\\u2028\",\n"))
        << script;
}

TEST(ZControlPanelWebContainer, EveryChildOnceWhateverItsDisplayOrder)
{
    zlists::LogCapture log;
    auto page = makePage("Orders");
    // Negative values, duplicates and gaps all occur here. Sorting gives -3, -3, 0, 5, 5, and
    // equal values keep the order in which their items were added.
    const int orders[] = {-3, 5, 5, -3, 0};
    juce::Array<zweb::WebItem*> items;
    for (int i = 0; i < 5; ++i)
    {
        // The label is the child index, which the configuration rows at the end print, so the walk
        // can be read off their text.
        items.add(addItem(*page, 0, 0, juce::String(i)));
        items.getLast()->displayOrder = orders[i];
    }
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));

    // Former orders, ties in child order: items 0, 3, 4, 1, 2.
    const int expected[] = {0, 3, 4, 1, 2};
    const juce::String script = read(zweb::scriptFile(0));
    // The search for each entry starts where the previous one was found, so the entries must also
    // stand in this order. A missing entry gives -1, which fails the comparison below.
    int from = 0;
    for (int k = 0; k < 5; ++k)
    {
        auto* item = items[expected[k]];
        EXPECT_EQ(item->calls, 1);
        // Generation replaces the former orders by the position in the walk, 0 to 4, without gaps
        // or ties.
        EXPECT_EQ(item->displayOrder, k);
        const int at =
            script.indexOf(from, "G_objectList[" + juce::String(k) + "] =\n{\nobjType:\"Test\", objName:\"Z_" +
                                     juce::String(item->componentID) + "\"");
        EXPECT_GT(at, from - 1) << k;
        from = at;
    }
    // Follows the renumbering: five children make 4 the highest order in use.
    EXPECT_EQ(page->largestDisplayOrder, 4);

    // The configuration pass walks the same order.
    juce::MemoryOutputStream config;
    ASSERT_TRUE(page->ZgenerateContainerWebConfigFiles(&config, hash));
    EXPECT_EQ(config.toUTF8(), "<ROW 0/>\n<ROW 3/>\n<ROW 4/>\n<ROW 1/>\n<ROW 2/>\n");
}

TEST(ZControlPanelWebContainer, ConfigurationPassStopsAtTheFirstFailure)
{
    auto page = makePage("Config");
    ZControlPanelWebContainer::ZControlHash hash;
    juce::MemoryOutputStream none;
    // A stale value, so that the -1 expected below can only come from the pass itself. It stands
    // for a page with no children.
    page->largestDisplayOrder = 7;
    EXPECT_TRUE(page->ZgenerateContainerWebConfigFiles(&none, hash));
    EXPECT_EQ(page->largestDisplayOrder, -1);
    EXPECT_EQ(none.getDataSize(), 0u);

    addItem(*page, 0, 0, "first");
    addItem(*page, 0, 0, "second")->configFails = true;
    addItem(*page, 0, 0, "third");
    juce::MemoryOutputStream config;
    EXPECT_FALSE(page->ZgenerateContainerWebConfigFiles(&config, hash));
    // The row written before the failure stays in the stream. The failing child adds nothing, and
    // the third is not reached.
    EXPECT_EQ(config.toUTF8(), "<ROW first/>\n");
}

TEST(ZControlPanelWebContainer, FailedPageLeavesNoPageFile)
{
    zlists::LogCapture log;
    auto page = makePage("Main Page");
    auto* a = addItem(*page, 10, 20, "A");
    auto* b = addItem(*page, -5, -40, "B");
    a->displayOrder = 1;
    b->displayOrder = 0;
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    // Both good texts are kept as a reference, to show later that the page can be generated again
    // unchanged after a failure.
    const juce::String goodPage = read(zweb::pageFile("Main Page"));
    const juce::String goodScript = read(zweb::scriptFile(0));

    // A failing child: false with no message of the page writer; neither a partial page nor
    // the earlier one is left, nor any temporary file.
    addItem(*page, 0, 0, "C", true);
    // Back to 0 so that the failing run aims at the same script file as the good one. Otherwise
    // the earlier script would not be put to the test.
    pageNumber = 0;
    EXPECT_FALSE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    EXPECT_EQ(pageNumber, 0);
    EXPECT_EQ(log.count(C_notSaved), 0);
    EXPECT_FALSE(zweb::pageFile("Main Page").exists());
    EXPECT_FALSE(zweb::scriptFile(0).exists());
    EXPECT_EQ(ZControlPanelWebContainer::ZgetWebFolder().getNumberOfChildFiles(juce::File::findFiles, "temp_*"), 0);
    EXPECT_EQ(zweb::scriptFile(0).getParentDirectory().getNumberOfChildFiles(juce::File::findFiles, "temp_*"), 0);

    // A write or the flush that fails counts as a failed page, logged.
    page->ZremoveChild(page->children.getLast());
    // Round 0 sets the write fault and round 1 the flush fault. Each begins with a good run, so
    // there are complete files which the failure has to remove.
    for (int fault = 0; fault < 2; ++fault)
    {
        ASSERT_TRUE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
        EXPECT_EQ(read(zweb::pageFile("Main Page")), goodPage);
        EXPECT_EQ(read(zweb::scriptFile(0)), goodScript);
        pageNumber = 0;
        ZSafeFile::ZFaults faults;
        faults.failWrite = fault == 0 ? 2 : 0;
        faults.failFlush = fault == 1;
        ZSafeFile::ZsetFaults(faults);
        EXPECT_FALSE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
        // The faults are set through a static call and outlast the local variable. Left in place,
        // they would also hit the good run that opens the next round.
        ZSafeFile::ZsetFaults({});
        EXPECT_EQ(pageNumber, 0);
        EXPECT_FALSE(zweb::pageFile("Main Page").exists());
        EXPECT_FALSE(zweb::scriptFile(0).exists());
    }
    // One message for each round. The text stops at the bracket, so the detail after it is not
    // compared, and the failing child earlier has added none.
    EXPECT_EQ(log.count("ZControlPanelWebContainer::ZgenerateContainerWebFiles: Cannot write web files ("), 2);
}

TEST(ZControlPanelWebContainer, FilesThatCannotBeCreated)
{
    zlists::LogCapture log;
    auto page = makePage("Page");
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0;
    const juce::String message =
        "ZControlPanelWebContainer::ZgenerateContainerWebFiles: Cannot create web files. Web Panel NOT saved!";

    // The script folder is taken by a file.
    const juce::File scripts = ZControlPanelWebContainer::ZgetWebFolder().getChildFile("javascript");
    // A plain file under the folder's name prevents a folder from being made there, so no script
    // can be created.
    ASSERT_TRUE(scripts.create().wasOk());
    EXPECT_FALSE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    EXPECT_EQ(log.count(message), 1);
    // Removed so that the next case can fail only because of the page file's path.
    ASSERT_TRUE(scripts.deleteFile());

    // The page file's path is taken by a folder.
    ASSERT_TRUE(zweb::pageFile("Page").createDirectory().wasOk());
    EXPECT_FALSE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    EXPECT_EQ(log.count(message), 2);
    // Neither failure has used up a page number.
    EXPECT_EQ(pageNumber, 0);

    // No data folder known.
    ZSystemSetting::C_Singleton.dataFolder = {};
    EXPECT_FALSE(page->ZgenerateContainerWebFiles(hash, pageNumber, Z_WEB_PANEL_SITE_MASTER));
    EXPECT_EQ(pageNumber, 0);
}

TEST(ZControlPanelWebContainer, WebPanelElementKeepsItsPanelType)
{
    auto page = makePage("Web");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectionTree, 4);
    // The paste mask is accepted for bit 6, which is 64, and refused when every other bit is set
    // without it.
    EXPECT_TRUE(page->ZallowComponentPaste(1u << 6));
    EXPECT_FALSE(page->ZallowComponentPaste(~(1u << 6)));

    const juce::String plain = zlists::write(*page);
    EXPECT_TRUE(plain.startsWith("\n<WEB_PANEL DEF_ID=\"130015\" "));
    EXPECT_TRUE(plain.endsWith("\n</WEB_PANEL>"));
    EXPECT_FALSE(plain.contains("PANEL_TYPE"));

    // Type 1 selects tree 8. Type 5 is kept as read but uses tree 4, the same as type 0.
    const std::pair<const char*, int> cases[] = {{"1", 8}, {"0", 4}, {"5", 4}};
    for (const auto& [value, tree] : cases)
    {
        // The trailing blank in the search text limits the replacement to the opening tag; the
        // closing tag has none.
        auto xml =
            zlists::parse(plain.replace("<WEB_PANEL ", "<WEB_PANEL PANEL_TYPE=\"" + juce::String(value) + "\" "));
        auto loaded = makePage("");
        ASSERT_TRUE(loaded->ZloadXML(xml.get()));
        EXPECT_EQ(loaded->panelType, juce::String(value).getIntValue());
        EXPECT_EQ(loaded->selectionTree, tree);
        const juce::String saved = zlists::write(*loaded);
        // Type 0 is the default and is left out on saving, even when the element read had it
        // spelled out. Any other value is written back.
        EXPECT_EQ(saved.contains("PANEL_TYPE=\"" + juce::String(value) + "\""), loaded->panelType != 0);
        auto again = makePage("");
        ASSERT_TRUE(again->ZloadXML(zlists::parse(saved).get()));
        EXPECT_EQ(zlists::write(*again), saved);
    }

    // A Raruzoviru server's first page is of its type.
    auto server = zlists::create<ZRaruzoviruWebServerContainer>(130029);
    ASSERT_TRUE(server->ZcreateDefaultChild());
    auto* first = dynamic_cast<ZControlPanelWebContainer*>(server->children[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->panelType, 1);
    EXPECT_EQ(first->selectionTree, 8);
}

TEST(ZSizableComponent, HTMLEscaperKeepsOrdinaryTexts)
{
    EXPECT_EQ(ZSizableComponent::ZconvertTextForHTML(juce::CharPointer_UTF8("Main Page – Bühne 1\n")),
              juce::CharPointer_UTF8("Main Page – Bühne 1\n"));
    // Existing entities are not recognised: the ampersand of "&amp;" is escaped again and gives
    // "&amp;amp;". Text must therefore pass through the escaper only once.
    EXPECT_EQ(ZSizableComponent::ZconvertTextForHTML("<a href=\"x\">'&amp;'</a>"),
              "&lt;a href=&quot;x&quot;&gt;&apos;&amp;amp;&apos;&lt;/a&gt;");
}
