#pragma once
// A page of a web control panel (object 130015, element WEB_PANEL) and its export: the
// page file "web/<file name>.html" and the object-list script
// "web/javascript/ZObjectList_<page number>.js" in the data folder.
#include "model/containers/ZControlPanelContainer.h"

#include <memory>
#include <vector>

// Which device serves the page: 0 the site master; any other value a Raruzoviru DSP device.
enum ZWebPanelType : int32_t
{
    Z_WEB_PANEL_SITE_MASTER = 0,
    Z_WEB_PANEL_RARUZOVIRU = 1
};

class ZControlPanelWebContainer : public ZControlPanelContainer
{
public:
    // For each bound device parameter, the page numbers using it in the order added.
    using ZControlHash = ZWebControlMap;

    ZControlPanelWebContainer();
    ~ZControlPanelWebContainer() override;

    bool ZloadXMLAttribute(juce::XmlElement* element) override;
    bool ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget) override;

    // Writes the page file and the object-list script of this page; the children append
    // their fragments and entries in display order. True when both files were written
    // completely; the page number has then grown by 1.
    bool ZgenerateContainerWebFiles(ZControlHash& controlHash, int& pageNumber, ZWebPanelType panelType);
    // The same into the given folder (none: nothing written).
    bool ZgenerateContainerWebFiles(ZControlHash& controlHash, int& pageNumber, ZWebPanelType panelType,
                                    const juce::File& webFolder);
    // Lets every child append its configuration rows, in display order; false at the first
    // child that fails.
    bool ZgenerateContainerWebConfigFiles(juce::OutputStream* configStream, ZControlHash& controlHash);

    // The file name of a page in the web folder ("<name>.html"): blanks, path separators and
    // control characters become "_", and a leading "." too. Empty for an empty page name.
    // The export and every link to the page use it.
    // While an export is under way (ZScopedWebPageFileNames), a name of one of its pages gives
    // that page's file name there (the first page of that name).
    static juce::String ZgetWebPageFileName(const juce::String& pageName);
    // This page's file name: its own in the export under way, else that of its name.
    juce::String ZgetWebPageFileName() const;
    // The file names of the web pages among the children, in child order, each distinct (case
    // aside) and none the home page's: a name whose file is taken gets "_2", "_3"... before
    // ".html". Empty for a page without a name.
    static juce::StringArray ZgetWebPageFileNames(const juce::Array<ZBaseObject*>& children);
    // "<data folder>/web"; none while no data folder is known.
    static juce::File ZgetWebFolder();

    juce::int32 panelType = Z_WEB_PANEL_SITE_MASTER;

    // The file names of one export's pages (ZgetWebPageFileNames), in force while it lives
    // (message thread; one at a time).
    class ZScopedWebPageFileNames
    {
    public:
        explicit ZScopedWebPageFileNames(const juce::Array<ZBaseObject*>& children);
        ~ZScopedWebPageFileNames();

        struct Names;

    private:
        std::unique_ptr<Names> names;
        JUCE_DECLARE_NON_COPYABLE(ZScopedWebPageFileNames)
    };

    static const juce::String C_elementTag; // WEB_PANEL

private:
    // Renumbers the children 0 to n-1 by their display orders (list order on a tie, negative
    // orders first) and gives them in that order: each child exactly once.
    std::vector<ZBaseObject*> zchildrenInDisplayOrder();
    bool zwritePage(juce::OutputStream& page, juce::OutputStream& script, ZControlHash& controlHash, int pageNumber,
                    ZWebPanelType panelType, bool& childFailed);
    bool zwriteBuffered(juce::OutputStream& page, juce::OutputStream& script, ZControlHash& controlHash,
                        int pageNumber, ZWebPanelType panelType, bool& childFailed);

    JUCE_DECLARE_NON_COPYABLE(ZControlPanelWebContainer)
};
