// The pages of the wall controller, the room-control panel's LED panel, the site manager's web
// interface and the CAN panels of a wall panel I/O processor, in the real window by mouse and
// keys: the device dropped from the library, its page opened and clicked so that the inspector
// shows the page's own entries, those entries edited (a timeout below 1 s puts the default back),
// the design saved and opened again; the file holds the values and saves unchanged.
#include "ZJourneySupport.h"

#include "app/dialogs/ZAsyncPrompts.h"
#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "gui/tolmar/ZTolmarDSPDeviceGUIComponent.h"
#include "model/containers/ZCANControllerContainer.h"
#include "model/containers/ZControlPanelCANContainer.h"
#include "model/containers/ZControlPanelContainer.h"
#include "texts/ZLiteral.h"

using namespace zjourney;

namespace
{
struct PageKind
{
    const char* name; // for the test's name
    const char* leaf; // the library leaf that places the device
    ZorvanObjectID deviceID;
    const char* pageTag; // the page's element
    bool passwordOnSheet;
};

const PageKind c_pageKinds[] = {
    {"WallController", "Zwall wall controller (ZW-701021)", 701021, "ZWALL_PANEL", false},
    {"RoomControlLEDPanel", "Chambro control panel (CH-701046)", 701046, "TOUCH_LED_PANEL", true},
    {"SiteManagerWebPage", "Varnello site manager (VS-700070)", 700070, "WEB_PANEL", true},
};

// The first page of that element among the container's descendants.
ZControlPanelContainer* pageOfKind(ZBaseContainer* container, const juce::String& tag)
{
    if (container == nullptr)
        return nullptr;
    for (auto* child : container->ZgetChildList())
    {
        auto* page = dynamic_cast<ZControlPanelContainer*>(child);
        if (page != nullptr && page->ZgetKind().elementTag != nullptr && tag == page->ZgetKind().elementTag)
            return page;
        if (auto* found = pageOfKind(dynamic_cast<ZBaseContainer*>(child), tag))
            return found;
    }
    return nullptr;
}

// The project's device made from that object ID.
ZNamedComponent* deviceOfID(ZProjectContainer& project, ZorvanObjectID id)
{
    for (auto* child : project.children)
        if (dynamic_cast<ZBaseDevice*>(child) != nullptr && child->objectID == id)
            return dynamic_cast<ZNamedComponent*>(child);
    return nullptr;
}

// The element of that tag in a saved text, up to its ">".
juce::String elementIn(const juce::String& text, const juce::String& tag, int from = 0)
{
    const int at = text.indexOf(from, "<" + tag + " ");
    return at < 0 ? juce::String() : text.substring(at, text.indexOf(at, ">"));
}

// The page journeys' common steps.
class PageSheetJourney : public Journey
{
protected:
    // With the page's sheet shown: the timeout to the home page switched on, which brings the
    // timeout entry; a timeout of 15 s typed, then `refused` (below 1 s), which puts the default
    // back, then `seconds`.
    void setHomeTimeout(ZControlPanelContainer& page, const juce::String& refused, int seconds)
    {
        toggleInInspector(ZControlPanelContainer::C_propTimeoutHome);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return page.timeoutHome; }, 2000));
        ASSERT_TRUE(
            ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(ZControlPanelContainer::C_propTimeoutTime); },
                              2000));
        editInInspector(ZControlPanelContainer::C_propTimeoutTime, "15");
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return page.timeoutTime == 15; }, 2000));
        editInInspector(ZControlPanelContainer::C_propTimeoutTime, refused);
        ASSERT_TRUE(
            ztest::ZpumpUntil([&] { return page.timeoutTime == ZControlPanelContainer::C_defaultTimeout; }, 2000))
            << refused << " was taken as " << page.timeoutTime;
        editInInspector(ZControlPanelContainer::C_propTimeoutTime, juce::String(seconds));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return page.timeoutTime == seconds; }, 2000));
    }
};

class PanelKindSheetJourney : public PageSheetJourney, public ::testing::WithParamInterface<PageKind>
{
protected:
    // The editor showing the page inside the device's opened editor panel (its page picked in the
    // page list when the panel has several); null when none shows it.
    ZBaseEditor* pageEditorOf(ZEditorPanel& panel, ZBaseContainer* page)
    {
        auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(&panel);
        if (pages == nullptr)
        {
            auto* editor = panel.editor;
            return editor != nullptr && editor->ZgetModelContainer() == page ? editor : nullptr;
        }
        for (int row = 0; row < pages->pageEditors.size(); ++row)
        {
            auto* editor = pages->ZgetPageEditor(row);
            if (editor == nullptr || editor->ZgetModelContainer() != page)
                continue;
            if (pages->currentPage != row)
            {
                user.Zclick(*pages->pageList.treeView, pages->pageList.ZgetPageItemBounds(row).getCentre());
                if (!ztest::ZpumpUntil([&] { return pages->currentPage == row; }))
                    return nullptr;
            }
            return editor;
        }
        return nullptr;
    }
};
} // namespace

TEST_P(PanelKindSheetJourney, PageSheetEditedSavedAndReopened)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    const PageKind& kind = GetParam();
    ASSERT_NO_FATAL_FAILURE(startNewDesignProject());
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(dropLibraryLeaf(kind.leaf, {300, 220}));
    auto* device = deviceOfID(*project, kind.deviceID);
    ASSERT_NE(device, nullptr);
    if (ztest::ZpumpUntil([&] { return dialogTitled(label(674)) != nullptr; }, 1000))
    {
        ASSERT_TRUE(closeCardDialogByMouse());
    }
    auto* page = pageOfKind(dynamic_cast<ZBaseContainer*>(device), kind.pageTag);
    ASSERT_NE(page, nullptr);

    // The block double-clicked opens the device's pages; the page's empty canvas clicked shows
    // the page's entries.
    auto* panel = openDeviceEditor(device->name);
    ASSERT_NE(panel, nullptr);
    auto* pageEditor = pageEditorOf(*panel, page);
    ASSERT_NE(pageEditor, nullptr);
    ASSERT_TRUE(showPageSheet(*pageEditor, ZControlPanelContainer::C_propTimeoutHome));
    EXPECT_EQ(inspector().ZisPropertyShown(ZControlPanelContainer::C_propPassword), kind.passwordOnSheet);
    EXPECT_FALSE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propTimeoutTime));
    EXPECT_FALSE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propBackgroundColour));

    if (kind.passwordOnSheet)
    {
        editInInspector(ZControlPanelContainer::C_propPassword, "2468");
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return page->password == "2468"; }, 2000));
        ASSERT_TRUE(
            ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(ZControlPanelContainer::C_propTimeoutLogout); },
                              2000));
        toggleInInspector(ZControlPanelContainer::C_propTimeoutLogout);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return page->timeoutLogout; }, 2000));
    }
    ASSERT_NO_FATAL_FAILURE(setHomeTimeout(*page, "0", 45));

    const juce::File file = home.getChildFile(juce::String(kind.name) + ".pjxml");
    ASSERT_TRUE(saveProjectAs(file));
    const juce::String saved = file.loadFileAsString();
    const juce::String element = elementIn(saved, kind.pageTag);
    EXPECT_TRUE(element.contains(" TIMEOUT_HOME=\"TRUE\" TIMEOUT_TIME=\"45\"")) << element;
    EXPECT_EQ(element.contains(" PASSWORD=\"2468\" TIMEOUT_LOGOUT=\"TRUE\""), kind.passwordOnSheet) << element;

    // Opened again, the page holds the values; saving changes nothing.
    EXPECT_EQ(reopenAndSave(file), saved) << "the file changed after reopening";
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    auto* reopened = pageOfKind(dynamic_cast<ZBaseContainer*>(deviceOfID(*project, kind.deviceID)), kind.pageTag);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->timeoutHome);
    EXPECT_EQ(reopened->timeoutTime, 45);
    EXPECT_EQ(reopened->password, kind.passwordOnSheet ? "2468" : "");
    EXPECT_EQ(reopened->timeoutLogout, kind.passwordOnSheet);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PanelKindSheetJourney, ::testing::ValuesIn(c_pageKinds),
                         [](const ::testing::TestParamInfo<PageKind>& info) { return info.param.name; });

namespace
{
// The shown CAN panel dialog, or null.
ZAsyncCANPanelConfigDialog* shownCANDialog()
{
    auto* dialog = ZAsyncCANPanelConfigDialog::ZgetInstance();
    return dialog != nullptr && dialog->isShowing() ? dialog : nullptr;
}
} // namespace

class CANPanelJourney : public PageSheetJourney
{
protected:
    // The page list's button (Add or Rename), then the CAN panel dialog: the name typed, the
    // template and the bus ID picked from their lists (left as offered when empty), Ok. A bus ID
    // in use given as `refusedBusID` is picked first and must be refused by a message box, which
    // Ok closes. True once the dialog closed.
    bool fillCANPanelDialog(juce::Button& button, const juce::String& name, const juce::String& templateName,
                            const juce::String& busID, const juce::String& refusedBusID = {})
    {
        user.ZclickCentre(button);
        ZAsyncCANPanelConfigDialog* dialog = nullptr;
        if (!ztest::ZpumpUntil([&] { return (dialog = shownCANDialog()) != nullptr; }, 3000))
        {
            ADD_FAILURE() << "no CAN panel dialog";
            return false;
        }
        // The name field clicked until it takes the keys (the dialog may take the focus late).
        for (int attempt = 0; attempt < 5 && !dialog->nameBox.hasKeyboardFocus(true); ++attempt)
        {
            user.ZclickCentre(dialog->nameBox);
            ztest::ZpumpFor(100);
        }
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 'a'));
        // No Return: it is the dialog's Ok. The name is taken when the field loses the focus.
        user.Ztype(name);
        if (dialog->nameBox.getText() != name)
        {
            ADD_FAILURE() << "the name field reads " << dialog->nameBox.getText();
            return false;
        }
        if (templateName.isNotEmpty() && !chooseInList(dialog->typeBox, templateName))
        {
            ADD_FAILURE() << "the template list offers no " << templateName;
            return false;
        }
        if (refusedBusID.isNotEmpty())
        {
            if (!chooseInList(dialog->busIDBox, refusedBusID))
            {
                ADD_FAILURE() << "the bus ID list offers no " << refusedBusID;
                return false;
            }
            juce::AlertWindow* box = nullptr;
            if (!ztest::ZpumpUntil(
                    [&]
                    {
                        box = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
                        return box != nullptr && !box->isParentOf(dialog) && box->isShowing();
                    },
                    3000))
            {
                ADD_FAILURE() << "no box refused bus ID " << refusedBusID;
                return false;
            }
            auto* ok = ztest::ZUser::Zfind([&](juce::Component& c)
                                           { return box->isParentOf(&c) && ztest::ZUser::ZtextOf(c) == label(79); });
            if (ok == nullptr)
            {
                ADD_FAILURE() << "the box shows no Ok";
                return false;
            }
            user.ZclickCentre(*ok);
            if (!ztest::ZpumpUntil([&] { return juce::Component::getCurrentlyModalComponent() != box; }, 2000))
                return false;
        }
        if (busID.isNotEmpty() && !chooseInList(dialog->busIDBox, busID))
        {
            ADD_FAILURE() << "the bus ID list offers no " << busID;
            return false;
        }
        user.ZclickCentre(dialog->okButton);
        return ztest::ZpumpUntil([&] { return shownCANDialog() == nullptr; }, 3000);
    }
};

TEST_F(CANPanelJourney, CANPanelsAddedTheirSheetEditedSavedAndReopened)
{
    throughDisplayServer();
    if (ztest::ZFileChooserAnswerer::ZnativeChooserOnDesktop())
        GTEST_SKIP() << "a native file chooser on this desktop takes no injected input";
    ASSERT_NO_FATAL_FAILURE(startNewDesignProject());
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar wall panel I/O (TW-700852)", {300, 220}));
    auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(deviceOfID(*project, 700852));
    ASSERT_NE(dsp, nullptr);
    if (ztest::ZpumpUntil([&] { return dialogTitled(label(674)) != nullptr; }, 1000))
    {
        ASSERT_TRUE(closeCardDialogByMouse());
    }
    auto* controller = dsp->canController.get();
    ASSERT_NE(controller, nullptr);

    // The block's "CAN Bus Controller" button opens the controller's pages, none yet.
    auto* block = dynamic_cast<ZTolmarDSPDeviceGUIComponent*>(connectivityBlockOf(*projectEditor(), dsp));
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->canButton.isShowing());
    EXPECT_EQ(block->canButton.getButtonText(), label(867));
    user.ZclickCentre(block->canButton);
    ZMultiPageEditorPanel* pages = nullptr;
    ASSERT_TRUE(ztest::ZpumpUntil(
        [&]
        {
            auto& opened = console().ZgetProjectEditorPanel()->childEditorPanels;
            auto found = opened.find(ZEditorPanel::ZchildKey(dsp->componentID, (ZorvanContainerComponentType) 1));
            pages = found != opened.end() ? dynamic_cast<ZMultiPageEditorPanel*>(found->second.get()) : nullptr;
            return pages != nullptr && pages->isShowing();
        },
        3000));
    EXPECT_EQ(pages->pageList.ZgetNumPages(), 0);

    // A first panel under the offered template and bus ID; a second of four buttons: bus ID 0 is
    // refused there (the first panel has it) and the offered 1 stays.
    ASSERT_TRUE(fillCANPanelDialog(pages->pageList.addButton, "Lobby", {}, {}));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return controller->children.size() == 1; }, 2000));
    ASSERT_TRUE(
        fillCANPanelDialog(pages->pageList.addButton, "Foyer", label(ZLABEL_CAN_PANEL_TYPE_FIRST + 1), {}, "0"));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return controller->children.size() == 2; }, 2000));
    auto* lobby = dynamic_cast<ZControlPanelCANContainer*>(controller->children[0]);
    auto* foyer = dynamic_cast<ZControlPanelCANContainer*>(controller->children[1]);
    ASSERT_TRUE(lobby != nullptr && foyer != nullptr);
    EXPECT_EQ(lobby->name, "Lobby (ID:0)");
    EXPECT_EQ(lobby->panelResource, "CAN_S4K1_xml");
    EXPECT_EQ(foyer->name, "Foyer (ID:1)");
    EXPECT_EQ(foyer->ZgetCANBusID(), 1);
    EXPECT_EQ(foyer->panelResource, "CAN_S4_xml");

    // The new page's sheet: no password; the timeout to the home page.
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return pages->currentPage == 1; }, 2000));
    auto* pageEditor = pages->ZgetPageEditor(1);
    ASSERT_NE(pageEditor, nullptr);
    ASSERT_EQ(pageEditor->ZgetModelContainer(), foyer);
    ASSERT_TRUE(showPageSheet(*pageEditor, ZControlPanelContainer::C_propTimeoutHome));
    EXPECT_FALSE(inspector().ZisPropertyShown(ZControlPanelContainer::C_propPassword));
    ASSERT_NO_FATAL_FAILURE(setHomeTimeout(*foyer, "-5", 30));

    // Renamed with bus ID 5 through the same dialog: the name carries one suffix, the new one.
    ASSERT_TRUE(fillCANPanelDialog(pages->pageList.renameButton, "Hall", {}, "5"));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return foyer->ZgetCANBusID() == 5; }, 2000));
    EXPECT_EQ(foyer->name, "Hall (ID:5)");
    EXPECT_EQ(pages->pageList.ZgetPageName(1), "Hall (ID:5)");

    const juce::File file = home.getChildFile("can.pjxml");
    ASSERT_TRUE(saveProjectAs(file));
    const juce::String saved = file.loadFileAsString();
    const int at = saved.indexOf("<CAN_CONTROLLER");
    ASSERT_GE(at, 0) << saved;
    const juce::String first = elementIn(saved, "CAN_PANEL", at);
    const juce::String second = elementIn(saved, "CAN_PANEL", saved.indexOf(at, first) + first.length());
    EXPECT_TRUE(first.contains(" NAME=\"Lobby (ID:0)\"")) << first;
    EXPECT_TRUE(first.contains(" BUS_ID=\"0\" RESOURCE=\"CAN_S4K1_xml\"")) << first;
    EXPECT_TRUE(second.contains(" NAME=\"Hall (ID:5)\"")) << second;
    EXPECT_TRUE(second.contains(" TIMEOUT_HOME=\"TRUE\" TIMEOUT_TIME=\"30\"")) << second;
    EXPECT_TRUE(second.contains(" BUS_ID=\"5\" RESOURCE=\"CAN_S4_xml\"")) << second;

    EXPECT_EQ(reopenAndSave(file), saved) << "the file changed after reopening";
    project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    dsp = dynamic_cast<ZTolmarDSPDevice*>(deviceOfID(*project, 700852));
    ASSERT_TRUE(dsp != nullptr && dsp->canController != nullptr);
    ASSERT_EQ(dsp->canController->children.size(), 2);
    foyer = dynamic_cast<ZControlPanelCANContainer*>(dsp->canController->children[1]);
    ASSERT_NE(foyer, nullptr);
    EXPECT_EQ(foyer->name, "Hall (ID:5)");
    EXPECT_EQ(foyer->ZgetCANBusID(), 5);
    EXPECT_TRUE(foyer->timeoutHome);
    EXPECT_EQ(foyer->timeoutTime, 30);
}
