// Pages whose names lead to the same file, or to the home page's, each keep a file of their own
// in both exports, and every link to a page (home page, password file, page buttons, upload
// lists) names that file.
#include "ZLogCapture.h"
#include "ZTestSupport.h"
#include "ZWebPageTestSupport.h"
#include "ZWebTestPage.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/raruzoviru/ZRaruzoviruDSPDevice.h"
#include "model/varnello/ZVarnelloSMDevice.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
struct Case
{
    std::vector<juce::String> names;
    std::vector<juce::String> files;
};

const std::vector<Case> C_cases{
    {{"index"}, {"index_2.html"}},
    {{"Index"}, {"Index_2.html"}},
    {{"A B", "A_B"}, {"A_B.html", "A_B_2.html"}},
    {{"a/b", "a\\b", "a_b"}, {"a_b.html", "a_b_2.html", "a_b_3.html"}},
    {{"Lobby", "Lobby"}, {"Lobby.html", "Lobby_2.html"}},
    {{"x_2", "x", "x"}, {"x_2.html", "x.html", "x_3.html"}},
    {{".hidden", "_hidden"}, {"_hidden.html", "_hidden_2.html"}},
};

bool compile(bool siteMaster, const juce::Array<ZBaseObject*>& pages, const juce::File& folder)
{
    ZDeviceIDMap devices, dspDevices;
    ZDeviceGenericParameterMap parameters;
    ZDeviceDSPTypeMap types;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;
    juce::String message;
    return siteMaster ? ZVarnelloSMDevice::ZgenericCompileWebPanels(nullptr, devices, dspDevices, parameters, types,
                                                                   pages, status, message, folder)
                      : ZRaruzoviruDSPDevice::zCompileWebPanels(devices, dspDevices, parameters, types, pages, folder,
                                                                status, message);
}
} // namespace

TEST(ZWebPageFileNames, PagesWhoseNamesMeetKeepFilesOfTheirOwn)
{
    // The page's header and its page button come from the definitions.
    ASSERT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    ztest::LogCapture log;
    for (const bool siteMaster : {true, false})
        for (const auto& c : C_cases)
        {
            SCOPED_TRACE(juce::String(siteMaster ? "site master: " : "Raruzoviru: ") + c.names[0]);
            ztest::TempFolder folder;
            std::vector<std::unique_ptr<ZControlPanelWebContainer>> owned;
            juce::Array<ZBaseObject*> pages;
            for (const auto& name : c.names)
            {
                owned.push_back(zweb::makePage(name));
                ASSERT_NE(owned.back(), nullptr);
                owned.back()->password = "pw";
                pages.add(owned.back().get());
            }
            // The first page's button leads to the last page by its name.
            auto* button = dynamic_cast<ZDrawingPageButtonComponent*>(
                ZBaseObject::ZcreateObject(112016, owned.front().get(), nullptr));
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(owned.front()->ZaddChild(std::unique_ptr<ZBaseObject>(button)));
            button->pageName = c.names.back();

            ASSERT_TRUE(compile(siteMaster, pages, folder.dir)) << log.text();
            EXPECT_EQ(ZControlPanelWebContainer::ZgetWebPageFileNames(pages),
                      juce::StringArray(c.files.data(), (int) c.files.size()));
            const juce::String home = zweb::read(folder.dir.getChildFile("index.html"));
            EXPECT_TRUE(home.contains("Web Control Home")) << home;
            const juce::String passwords = zweb::read(folder.dir.getChildFile("password.conf"));
            for (size_t i = 0; i < c.files.size(); ++i)
            {
                const juce::String page = zweb::read(folder.dir.getChildFile(c.files[i]));
                EXPECT_TRUE(page.contains("<div class=\"ZPageHeader\">\nPage - " + c.names[i] + "\n</div>"))
                    << c.files[i] << "\n" << page;
                EXPECT_TRUE(page.contains("javascript/ZObjectList_" + juce::String((int) i) + ".js")) << page;
                EXPECT_TRUE(home.contains((siteMaster ? "cgi/ZLogin.php?PAGE=" : "'") + c.files[i] + "'")) << home;
                EXPECT_TRUE(passwords.contains("<PAGE_NAME>" + c.files[i] + "</PAGE_NAME>")) << passwords;
            }
            // The last page of a name wins the button (the first page of that name, when two share it).
            const auto target = std::find(c.names.begin(), c.names.end(), c.names.back()) - c.names.begin();
            EXPECT_TRUE(zweb::read(folder.dir.getChildFile("javascript/ZObjectList_0.js"))
                            .contains("page:\"" + c.files[(size_t) target] + "\""));
        }
}
