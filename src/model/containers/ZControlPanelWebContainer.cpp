/*
 * Turns a web control page into an HTML page and a script of its objects, and loads and saves the
 * page's panel type. For an export, a ZScopedWebPageFileNames over the pages is set up first, so
 * that pages of equal names get files of their own and lookups by page or by name agree. Then each
 * page writes its two files, numbered by a counter that passes from page to page by reference. The
 * children add to both texts in display order and share one control hash. The file names in force
 * hang on one global pointer, so the work stays on the model thread and exports don't nest.
 */
#include "model/containers/ZControlPanelWebContainer.h"

#include "core/ZClassCast.h"
#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSafeFile.h"
#include "core/ZSystemSetting.h"
#include "core/ZThreadRules.h"
#include "core/ZXMLAttributes.h"
#include "model/containers/ZWebWidgetFiles.h"
#include "objects/ZSizableComponent.h"

#include <algorithm>
#include <map>

const juce::String ZControlPanelWebContainer::C_elementTag = "WEB_PANEL";

// The file names of the export under way: by page, and by page name (the first page of a name).
struct ZControlPanelWebContainer::ZScopedWebPageFileNames::Names
{
    // Keyed by address, so two pages of the same name keep their own files; byName serves callers
    // that know just a name.
    std::map<const ZControlPanelWebContainer*, juce::String> byPage;
    std::map<juce::String, juce::String> byName;
};

namespace
{
// The names of the export under way; a view: owned by its ZScopedWebPageFileNames.
const ZControlPanelWebContainer::ZScopedWebPageFileNames::Names* zexportFileNames = nullptr;

constexpr int C_siteMasterTree = 4;
constexpr int C_raruzoviruTree = 8;
// First sizes of the in-memory page and script texts (they grow as needed).
constexpr size_t C_pageBufferBytes = 65536;
constexpr size_t C_scriptBufferBytes = 98304;

const juce::String C_logPrefix = "ZControlPanelWebContainer::ZgenerateContainerWebFiles: ";

bool zwrite(juce::OutputStream& stream, const juce::String& text)
{
    return ZBaseObject::ZwriteText(&stream, text);
}


// True when no file is left at the path (a folder in the way stays, for the writer to refuse).
bool zremoveFile(const juce::File& file)
{
    return !file.existsAsFile() || file.deleteFile();
}

// The name goes into the markup unescaped, so callers pass fixed names or one ending in a number,
// never text from the user.
juce::String zscriptLine(const juce::String& script)
{
    return "<script src=\"javascript/" + script + ".js\"> </script>\n";
}

// Page pieces 1 to 33: the head and the opening of the body, up to the objects' area.
juce::String zpageHead(const juce::String& pageName, int pageNumber, ZWebPanelType panelType)
{
    // Escaped once here and used twice below, in the title and in the page header.
    const juce::String name = ZSizableComponent::ZconvertTextForHTML(pageName);
    juce::String head = "<!DOCTYPE html>\n<html lang=\"en\">\n"
                        "<head>\n<meta charset=\"utf-8\" name=\"viewport\" content=\"width=device-width; "
                        "initial-scale=1.0; maximum-scale=1.0;\">\n";
    head << "<title>" << ZSizableComponent::ZconvertTextForHTML(ZOem::C_oemName[0]) << " Web Control - " << name
         << "</title>\n";
    for (const auto& kind : ZWebWidgetFiles::C_widgetKinds)
        head << "<link rel=\"stylesheet\" href=\"styles/" << kind.name << ".css\" type=\"text/css\" />\n";
    // Browsers run these scripts in document order, so the core comes before the object list and
    // the widget scripts. Every panel type other than the site master gets the processor core.
    head << zscriptLine(panelType != Z_WEB_PANEL_SITE_MASTER ? ZWebWidgetFiles::C_processorCore
                                                             : ZWebWidgetFiles::C_siteMasterCore);
    // Must match the script file ZgenerateContainerWebFiles writes: page number 3 loads
    // javascript/ZObjectList_3.js.
    head << zscriptLine("ZObjectList_" + juce::String(pageNumber));
    for (const auto& kind : ZWebWidgetFiles::C_widgetKinds)
        if (kind.hasScript)
            head << zscriptLine(kind.name);
    // ZscreenInit is defined in the object list script that zwritePage fills; onload holds it back
    // until the page and its scripts are loaded. The last div stays open for the objects, and
    // zwritePage closes it.
    head << "</head>\n<body bgcolor=\"black\" onload=\"ZscreenInit()\">\n"
         << "<div class=\"ZPageHeader\">\nPage - " << name << "\n</div>\n"
         << "<input class=\"ZHomeButton\" type=\"button\" value=\"Home\" onClick=\"window.location='index.html'\">\n"
         << "<div>\n";
    return head;
}
} // namespace

ZControlPanelWebContainer::ZControlPanelWebContainer() : ZControlPanelContainer(Z_PANEL_WEB) {}

ZControlPanelWebContainer::~ZControlPanelWebContainer() = default;

namespace
{
// A site master's page, the one a file without the attribute holds, writes no panel type.
const ZField<ZControlPanelWebContainer> c_webFields[] = {
    Zfield<&ZControlPanelWebContainer::panelType>("PANEL_TYPE", ZWhen::NotFallback, Z_WEB_PANEL_SITE_MASTER),
};
} // namespace

bool ZControlPanelWebContainer::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (!ZControlPanelContainer::ZloadXMLAttribute(element))
        return false;
    ZloadFields(*this, *element, c_webFields);
    // The tree isn't read from the element here but follows the panel type; a type other than
    // these two leaves selectionTree as it was.
    if (panelType == Z_WEB_PANEL_RARUZOVIRU)
        selectionTree = C_raruzoviruTree;
    else if (panelType == Z_WEB_PANEL_SITE_MASTER)
        selectionTree = C_siteMasterTree;
    return true;
}

bool ZControlPanelWebContainer::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    // PANEL_TYPE comes after the base's attributes, and isn't tried when those fail.
    return ZControlPanelContainer::ZupdateXMLAttribute(stream, panelTarget, deviceTarget) &&
           ZsaveFields(*this, stream, c_webFields);
}

namespace
{
// The page name made safe for a file name, with ".html".
juce::String zplainFileName(const juce::String& pageName)
{
    // No replacement is longer in UTF-8 than the character it stands for, so the name's own bytes
    // plus five for ".html" are enough.
    juce::String fileName;
    fileName.preallocateBytes(pageName.getNumBytesAsUTF8() + 5);
    for (auto p = pageName.getCharPointer(); !p.isEmpty();)
    {
        // An empty fileName means this is the first character, so later dots stay: "../a" becomes
        // "_._a.html". With both slashes replaced, the result can't lead into another folder.
        // Different names can meet, as "A B" and "A_B" both give "A_B.html"; ZgetWebPageFileNames
        // parts them.
        const juce::juce_wchar c = p.getAndAdvance();
        // A leading "~" would make the name a user's home folder.
        const bool mapped = c == ' ' || c == '/' || c == '\\' || c < 0x20 || c == 0x7f ||
                            ((c == '.' || c == '~') && fileName.isEmpty());
        fileName << (mapped ? juce::String::charToString('_') : juce::String::charToString(c));
    }
    return fileName + ".html";
}
} // namespace

juce::String ZControlPanelWebContainer::ZgetWebPageFileName(const juce::String& pageName)
{
    if (pageName.isEmpty())
        return {};
    // During an export the table's name wins, since it may carry a number; a name not in the table
    // falls through to the plain form.
    if (zexportFileNames != nullptr)
        if (const auto found = zexportFileNames->byName.find(pageName); found != zexportFileNames->byName.end())
            return found->second;
    return zplainFileName(pageName);
}

// Looks the page up by identity first: the second of two pages called "Main" finds "Main_2.html"
// here, while a lookup by name gives the first page's file.
juce::String ZControlPanelWebContainer::ZgetWebPageFileName() const
{
    if (zexportFileNames != nullptr)
        if (const auto found = zexportFileNames->byPage.find(this); found != zexportFileNames->byPage.end())
            return found->second;
    return ZgetWebPageFileName(name);
}

// Gives one entry for each web page among the children, in their order; other children get none,
// and a page without a name gets an empty one. The ZScopedWebPageFileNames constructor counts on
// this when it pairs names with pages.
juce::StringArray ZControlPanelWebContainer::ZgetWebPageFileNames(const juce::Array<ZBaseObject*>& children)
{
    juce::StringArray names;
    juce::StringArray taken{"index.html"}; // the home page, written beside the pages
    for (auto* child : children)
    {
        auto* page = dynamic_cast<ZControlPanelWebContainer*>(child);
        if (page == nullptr)
            continue;
        const juce::String base = page->name.isEmpty() ? juce::String() : zplainFileName(page->name);
        juce::String fileName = base;
        // Case is ignored, as some file systems do: pages "Main" and "main" give "Main.html" and
        // "main_2.html", and a page "index" gives "index_2.html". The five characters dropped are
        // ".html". A numbered name is tested again, so it can't hit a page really called "Main_2".
        for (int k = 2; fileName.isNotEmpty() && taken.contains(fileName, true); ++k)
            fileName = base.dropLastCharacters(5) + "_" + juce::String(k) + ".html";
        taken.add(fileName);
        names.add(fileName);
    }
    return names;
}

ZControlPanelWebContainer::ZScopedWebPageFileNames::ZScopedWebPageFileNames(const juce::Array<ZBaseObject*>& children)
    : names(std::make_unique<Names>())
{
    ZASSERT_MODEL_THREAD();
    // One table at a time: the destructor sets the pointer to null rather than back to an earlier
    // table.
    jassert(zexportFileNames == nullptr);
    // Worked out before the table is in force, from the names alone.
    const juce::StringArray fileNames = ZgetWebPageFileNames(children);
    int i = 0;
    for (auto* child : children)
        if (auto* page = dynamic_cast<ZControlPanelWebContainer*>(child))
        {
            // The index moves on for web pages only, by the same cast ZgetWebPageFileNames uses,
            // so the two lists stay in step.
            const juce::String& fileName = fileNames[i++];
            names->byPage[page] = fileName;
            // emplace leaves an existing entry alone, which keeps the first page of a name.
            if (page->name.isNotEmpty())
                names->byName.emplace(page->name, fileName);
        }
    zexportFileNames = names.get();
}

ZControlPanelWebContainer::ZScopedWebPageFileNames::~ZScopedWebPageFileNames()
{
    // Runs before the names member is destroyed, so the global pointer never outlives the table it
    // points to.
    zexportFileNames = nullptr;
}

juce::File ZControlPanelWebContainer::ZgetWebFolder()
{
    const juce::String dataFolder = ZSystemSetting::C_Singleton.dataFolder;
    // Without a data folder the result is the null file, which ZgenerateContainerWebFiles refuses.
    if (dataFolder.isEmpty())
        return {};
    return juce::File(dataFolder).getChildFile("web");
}

std::vector<ZBaseObject*> ZControlPanelWebContainer::zchildrenInDisplayOrder()
{
    // The container's renumbering cannot place negative orders; sorting here keeps every
    // child, and for orders of 0 or more gives the same numbers.
    std::vector<ZBaseObject*> ordered;
    ordered.reserve((size_t) children.size());
    for (auto* child : children)
        if (child != nullptr)
            ordered.push_back(child);
    // Stable, so children of equal order keep their place in the list: orders 5, -3, 5 are visited
    // as -3, 5, 5 and then numbered 0, 1, 2. The new numbers are stored in the children, so an
    // export changes the model's displayOrder values.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ZBaseObject* a, const ZBaseObject* b) { return a->displayOrder < b->displayOrder; });
    for (size_t i = 0; i < ordered.size(); ++i)
        ordered[i]->displayOrder = (int) i;
    // Gives -1 for a page without children.
    largestDisplayOrder = children.size() - 1;
    return ordered;
}

bool ZControlPanelWebContainer::zwritePage(juce::OutputStream& page, juce::OutputStream& script,
                                           ZControlHash& controlHash, int pageNumber, ZWebPanelType type,
                                           bool& childFailed)
{
    // The script's opening leaves ZscreenInit's body open, so what the children write to the
    // script lands inside that function and runs on load. The array is sized by all children,
    // including those that write nothing.
    if (!zwrite(page, zpageHead(name, pageNumber, type)) ||
        !zwrite(script, "var G_pageIndex = " + juce::String(pageNumber) + ";\n") ||
        !zwrite(script, "var G_objectList = new Array(" + juce::String(children.size()) + ");\n") ||
        !zwrite(script, "function ZscreenInit()\n{\n"))
        return false;

    // Still 0 after the loop when no child has counted an entry; the page then shows a message
    // instead of staying blank.
    int entryCounter = 0;
    int number = pageNumber;
    for (auto* child : zchildrenInDisplayOrder())
    {
        // Children that aren't sizable components have no web form and are passed over; that is no
        // failure.
        auto* item = ZcastByClass<ZSizableComponent>(child);
        if (item != nullptr && !item->ZgenerateWebFiles(&page, &script, controlHash, number, entryCounter))
        {
            // Tells a child's failure apart from a failed write, so that
            // ZgenerateContainerWebFiles adds no log line of its own for it.
            childFailed = true;
            return false;
        }
    }

    // Closes ZscreenInit, with ZobjectListInit called after everything the children put there.
    if (!zwrite(script, "ZobjectListInit();\n}\n"))
        return false;
    if (entryCounter == 0 &&
        !zwrite(page, "<div class=\"ZMessage\">\n<p>No control object defined!</p></div>\n"
                      "<div class=\"ZMessage\">\n<p>Please use \"" +
                          ZSizableComponent::ZconvertTextForHTML(ZSystemSetting::C_Singleton.controlAppName) +
                          "\" to setup web control page</p></div>\n"))
        return false;
    // The first tag closes the div that zpageHead left open.
    return zwrite(page, "</div>\n</body>\n</html>\n");
}

bool ZControlPanelWebContainer::zwriteBuffered(juce::OutputStream& page, juce::OutputStream& script,
                                               ZControlHash& controlHash, int pageNumber, ZWebPanelType type,
                                               bool& childFailed)
{
    // Both texts are made in memory, then each file is written in one step.
    juce::MemoryOutputStream pageText(C_pageBufferBytes), scriptText(C_scriptBufferBytes);
    // The order matters: neither stream gets a byte until both texts are complete, so a failing
    // child leaves both untouched.
    return zwritePage(pageText, scriptText, controlHash, pageNumber, type, childFailed) &&
           page.write(pageText.getData(), pageText.getDataSize()) &&
           script.write(scriptText.getData(), scriptText.getDataSize());
}

bool ZControlPanelWebContainer::ZgenerateContainerWebFiles(ZControlHash& controlHash, int& pageNumber,
                                                           ZWebPanelType panelType)
{
    return ZgenerateContainerWebFiles(controlHash, pageNumber, panelType, ZgetWebFolder());
}

// Writes the page and its script, and returns false if either can't be made. pageNumber goes up
// only on success, so after a failure the next page takes the same number.
bool ZControlPanelWebContainer::ZgenerateContainerWebFiles(ZControlHash& controlHash, int& pageNumber,
                                                           ZWebPanelType panelType, const juce::File& webFolder)
{
    ZASSERT_MODEL_THREAD();
    const juce::String fileName = ZgetWebPageFileName();
    if (fileName.isEmpty())
    {
        ZLogger::Zlog(ZLOG_ERROR, C_logPrefix + "Web page name is null or empty string. Web Panel NOT saved!");
        return false;
    }
    try
    {
        const juce::File scriptFolder = webFolder.getChildFile("javascript");
        const juce::File pageFile = webFolder.getChildFile(fileName);
        const juce::File scriptFile = scriptFolder.getChildFile("ZObjectList_" + juce::String(pageNumber) + ".js");
        // The parent check makes sure the page lands directly in the web folder. Creating the
        // script folder comes last, so nothing is made on disk when an earlier test fails; it
        // makes the web folder too if that is absent.
        if (webFolder == juce::File() || pageFile.getParentDirectory() != webFolder ||
            !scriptFolder.createDirectory().wasOk())
        {
            ZLogger::Zlog(ZLOG_ERROR, C_logPrefix + "Cannot create web files. Web Panel NOT saved!");
            return false;
        }

        // Earlier files go first: a page never shows an earlier export's content, and the new
        // files are renamed into free places (replacing a file makes some file systems write
        // it out at once).
        if (!zremoveFile(pageFile) || !zremoveFile(scriptFile))
        {
            ZLogger::Zlog(ZLOG_ERROR, C_logPrefix + "Cannot create web files. Web Panel NOT saved!");
            return false;
        }

        // Set once both files are open for writing, which decides between the "create" and "write"
        // messages below.
        bool opened = false;
        bool childFailed = false;
        ZSafeFile::ZResult scriptResult;
        // The script's write is nested in the page's, since the children fill both at once. The
        // script is therefore finished first, and its result becomes the page's: a script that
        // fails makes the page fail as well.
        const ZSafeFile::ZResult pageResult =
            ZSafeFile::ZwriteUnsynced(pageFile,
                                      [&](juce::OutputStream& page)
                                      {
                                          scriptResult =
                                              ZSafeFile::ZwriteUnsynced(scriptFile,
                                                                        [&](juce::OutputStream& script)
                                                                        {
                                                                            opened = true;
                                                                            return zwriteBuffered(page, script,
                                                                                                  controlHash,
                                                                                                  pageNumber, panelType,
                                                                                                  childFailed);
                                                                        });
                                          return scriptResult.ok();
                                      });
        if (pageResult.ok())
        {
            // The number is the caller's own variable: after page 3 has written ZObjectList_3.js,
            // the next page starts with 4.
            ++pageNumber;
            return true;
        }
        if (childFailed)
            return false;
        // "Cannot write" is kept for a failure while writing with both files open; every other
        // stage counts as not created.
        if (!opened || pageResult.stage != ZSafeFile::Z_SAFE_WRITE_FAILED)
            ZLogger::Zlog(ZLOG_ERROR, C_logPrefix + "Cannot create web files. Web Panel NOT saved!");
        else
            ZLogger::Zlog(ZLOG_ERROR, C_logPrefix + "Cannot write web files (" +
                                          (scriptResult.ok() ? pageResult.error : scriptResult.error) +
                                          "). Web Panel NOT saved!");
        return false;
    }
    catch (...)
    {
    }
    // Reached only after an exception, as each path through the try block returns. Nothing is
    // thrown on to the caller, and pageNumber is unchanged.
    ZLogger::Zlog(ZLOG_ERROR, C_logPrefix + "Exception detected");
    return false;
}

// Visits the children in the same order as the page export, renumbering them too. Output goes
// straight to the caller's stream, so what earlier children wrote stays there when a later one
// fails and ends the walk.
bool ZControlPanelWebContainer::ZgenerateContainerWebConfigFiles(juce::OutputStream* configStream,
                                                                 ZControlHash& controlHash)
{
    ZASSERT_MODEL_THREAD();
    for (auto* child : zchildrenInDisplayOrder())
    {
        auto* item = ZcastByClass<ZSizableComponent>(child);
        if (item != nullptr && !item->ZgenerateWebConfigFiles(configStream, controlHash))
            return false;
    }
    return true;
}
