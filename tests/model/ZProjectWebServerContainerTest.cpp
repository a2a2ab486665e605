// The web-server containers of site masters and Raruzoviru devices: their elements and
// their first web panel.
#include "ZProjectListsTestSupport.h"
#include "model/project/ZProjectWebServerContainer.h"
#include "model/raruzoviru/ZRaruzoviruWebServerContainer.h"

using zlists::create;
using zlists::LogCapture;
using zlists::parse;
using zlists::write;

TEST(ZProjectWebServerContainer, ElementsOfBothServers)
{
    auto site = create<ZProjectWebServerContainer>(130014);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->serverType, 0);
    EXPECT_EQ(site->selectionTree, 0);
    EXPECT_NE(site->uniqueNames, nullptr);
    EXPECT_EQ(write(*site), "\n<WEB_SERVER DEF_ID=\"130014\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\""
                            " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"3000\""
                            " CONTAINER_HEIGHT=\"2000\" NAME=\"Name\">\n</WEB_SERVER>");

    auto raruzoviru = create<ZRaruzoviruWebServerContainer>(130029);
    ASSERT_NE(raruzoviru, nullptr);
    EXPECT_EQ(raruzoviru->serverType, 1);
    raruzoviru->name = "Pages";
    const juce::String saved = write(*raruzoviru);
    EXPECT_EQ(saved, "\n<RARUZOVIRU_WEB_SERVER DEF_ID=\"130029\" WIDTH=\"10\" HEIGHT=\"10\" COMP_COLOR=\"black\""
                     " BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"3000\""
                     " CONTAINER_HEIGHT=\"2000\" NAME=\"Pages\">\n</RARUZOVIRU_WEB_SERVER>");

    auto loaded = create<ZRaruzoviruWebServerContainer>(130029);
    ASSERT_TRUE(loaded->ZloadXML(parse(saved).get()));
    EXPECT_EQ(write(*loaded), saved);
}

TEST(ZProjectWebServerContainer, OnlyWebPanelsAreReadAsChildren)
{
    // Elements of other tags are skipped; so is a panel that stands for no object.
    auto xml = parse("<WEB_SERVER DEF_ID=\"130014\" NAME=\"Web\">"
                     "<SCHEDULE_OBJECT DEF_ID=\"78103\" NAME=\"Not a page\"/>"
                     "<WEB_PANEL DEF_ID=\"9999999\"/>"
                     "</WEB_SERVER>");
    auto site = create<ZProjectWebServerContainer>(130014);
    ASSERT_TRUE(site->ZloadXML(xml.get()));
    EXPECT_EQ(site->children.size(), 0);
    EXPECT_EQ(site->name, "Web");
}

TEST(ZProjectWebServerContainer, FirstWebPanel)
{
    auto site = create<ZProjectWebServerContainer>(130014);
    auto raruzoviru = create<ZRaruzoviruWebServerContainer>(130029);
    EXPECT_EQ(site->ZgetPanelSelectionTree(), 4);
    EXPECT_EQ(raruzoviru->ZgetPanelSelectionTree(), 8);

    if (ZObjectFactory::ZfindClass(ZProjectWebServerContainer::C_webPanelObjectID) == nullptr)
    {
        LogCapture log;
        EXPECT_FALSE(site->ZcreateDefaultChild());
        EXPECT_EQ(site->children.size(), 0);
        EXPECT_EQ(log.count("ZProjectWebServerContainer::ZcreateDefaultChild: Error creating child web panel"), 1);
        return;
    }
    for (ZProjectWebServerContainer* server : {site.get(), static_cast<ZProjectWebServerContainer*>(raruzoviru.get())})
    {
        ASSERT_TRUE(server->ZcreateDefaultChild());
        ASSERT_EQ(server->children.size(), 1);
        auto* panel = dynamic_cast<ZBaseContainer*>(server->children[0]);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->selectionTree, server->ZgetPanelSelectionTree());
        EXPECT_EQ(server->children[0]->objectID, 130015);
        EXPECT_EQ(dynamic_cast<ZNamedComponent*>(panel)->name, "Page 1");
    }
}

TEST(ZProjectWebServerContainer, ForeignObjectsAreRefused)
{
    auto site = create<ZProjectWebServerContainer>(130014);
    auto scheduler = create<ZBaseObject>(130017);
    LogCapture log;
    EXPECT_FALSE(site->ZaddChild(std::move(scheduler)));
    EXPECT_EQ(site->children.size(), 0);
    EXPECT_EQ(log.count("ZProjectWebServerContainer::ZaddChild: Not a web panel. Object ID:130017"), 1);
}
