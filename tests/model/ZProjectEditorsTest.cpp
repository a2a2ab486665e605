// The editors the project and its lists ask the object factory for. The GUI layer
// registers the editor classes; without them every request is refused cleanly.
#include "ZProjectListsTestSupport.h"
#include "objects/ZNamedContainer.h"
#include "model/ZModelRegistration.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/project/ZProjectThirdPartyControlContainer.h"
#include "model/project/ZProjectWebServerContainer.h"

using zlists::create;
using zlists::LogCapture;

namespace
{
// Stands in for a GUI editor: remembers the container it was made for.
struct TestEditor : public ZBaseObject
{
    const ZBaseContainer* target = nullptr;
};

// The caller owns the returned object. Only target is filled here, so the objectID and container
// that the tests check have to be set by whatever calls this function.
ZBaseObject* createTestEditor(const void* context)
{
    auto* editor = new TestEditor();
    // A void pointer has lost its type, so this cast holds only if context was passed as the
    // address of a ZBaseContainer; the tests therefore compare target with pointers of that type.
    editor->target = static_cast<const ZBaseContainer*>(context);
    return editor;
}

void registerTestEditors()
{
    // The two leading numbers bound a range of IDs: the second row serves 220013 for a web panel,
    // 220014 for the third-party list and 220015 for the schedule, while 220000 belongs to the
    // project itself.
    const ZObjectClassEntry rows[] = {
        {220000, 220000, "TestEditor", &createTestEditor, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
        {220013, 220015, "TestEditor", &createTestEditor, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
    };
    // Both tests register these rows, so when they run in one process the second registration must
    // succeed too.
    ASSERT_TRUE(ZObjectFactory::ZregisterClasses(rows, 2));
}

// A web panel as the web server takes it (the panel class itself belongs to the panels).
std::unique_ptr<ZNamedContainer> webPanel()
{
    auto panel = std::make_unique<ZNamedContainer>();
    panel->objectID = ZProjectWebServerContainer::C_webPanelObjectID;
    return panel;
}

// Owns the editors a request created.
struct Editors
{
    // juce::Array frees its slots but not the objects behind raw pointers, so each is deleted
    // here, also when an assertion leaves the test early.
    ~Editors()
    {
        for (auto* editor : list)
            delete editor;
    }
    juce::Array<ZBaseObject*> list;
};
} // namespace

TEST(ZProjectEditors, ListsCreateTheirEditorsThroughTheFactory)
{
    auto scheduler = create<ZProjectScheduleContainer>(130017);
    auto thirdParty = create<ZProjectThirdPartyControlContainer>(130016);
    auto web = create<ZProjectWebServerContainer>(130014);
    ASSERT_TRUE(scheduler && thirdParty && web);
    auto page1 = webPanel(), page2 = webPanel();
    auto* first = page1.get();
    ASSERT_TRUE(web->ZaddChild(std::move(page1)));
    auto* second = page2.get();
    ASSERT_TRUE(web->ZaddChild(std::move(page2)));
    ZBaseObject owner;

    // Class registration outlasts a test, so this branch runs only while nothing in the process
    // has registered 220014. It has to come before registerTestEditors.
    if (ZObjectFactory::ZfindClass(220014) == nullptr)
    {
        // No editor classes registered: nothing is created, nothing appended.
        LogCapture log;
        Editors editors;
        ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_CONTROL_LOGIC;
        EXPECT_FALSE(thirdParty->ZcreateObjectEditor(&owner, type, editors.list));
        EXPECT_FALSE(scheduler->ZcreateObjectEditor(&owner, type, editors.list));
        EXPECT_FALSE(web->ZcreateObjectEditor(&owner, type, editors.list));
        EXPECT_EQ(web->ZcreateObjectEditorForChild(&owner, first), nullptr);
        EXPECT_TRUE(editors.list.isEmpty());
        EXPECT_EQ(log.count("ZBaseObject->ZcreateObject: "), 4);
    }

    registerTestEditors();
    struct Case
    {
        ZBaseContainer* list;
        ZorvanEditingPanelType type;
        juce::Array<ZorvanObjectID> ids;
        juce::Array<const ZBaseContainer*> targets;
    };
    // The web server gets one editor per panel, in the order the panels were added, while the
    // other two lists get a single editor for themselves.
    const Case cases[] = {
        {thirdParty.get(), ZORVAN_EDITING_PANEL_EDITOR, {220014}, {thirdParty.get()}},
        {scheduler.get(), ZORVAN_EDITING_PANEL_SCHEDULE, {220015}, {scheduler.get()}},
        {web.get(),
         ZORVAN_EDITING_PANEL_MULTI_PAGE,
         {220013, 220013},
         {static_cast<ZNamedContainer*>(first), static_cast<ZNamedContainer*>(second)}},
    };
    for (const auto& c : cases)
    {
        Editors editors;
        // Starts as a value that no case expects, so the later comparison passes only if the call
        // has written type.
        ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_CONTROL_LOGIC;
        ASSERT_TRUE(c.list->ZcreateObjectEditor(&owner, type, editors.list));
        EXPECT_EQ(type, c.type);
        ASSERT_EQ(editors.list.size(), c.ids.size());
        for (int i = 0; i < editors.list.size(); ++i)
        {
            auto* editor = dynamic_cast<TestEditor*>(editors.list[i]);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->objectID, c.ids[i]);
            EXPECT_EQ(editor->container, &owner);
            EXPECT_EQ(editor->target, c.targets[i]);
        }
    }

    // One panel's editor; a panel of another server is not found.
    std::unique_ptr<ZBaseObject> editor(web->ZcreateObjectEditorForChild(&owner, second));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(dynamic_cast<TestEditor*>(editor.get())->target, static_cast<ZNamedContainer*>(second));
    auto otherWeb = create<ZProjectWebServerContainer>(130014);
    auto foreign = webPanel();
    auto* foreignPanel = foreign.get();
    ASSERT_TRUE(otherWeb->ZaddChild(std::move(foreign)));
    LogCapture log;
    // The foreign panel has the same objectID as web's own panels, so it is refused for not being
    // a child, not for its class.
    EXPECT_EQ(web->ZcreateObjectEditorForChild(&owner, foreignPanel), nullptr);
    EXPECT_EQ(log.count("ZProjectWebServerContainer->ZcreateObjectEditorForChild: Child not found!"), 1);
}

TEST(ZProjectEditors, TheProjectEditorIsMadeForItsOwnChildrenOnly)
{
    ASSERT_TRUE(ZregisterModelObjects());
    auto project = create<ZProjectContainer>(ZProjectContainer::C_objectID);
    ASSERT_NE(project, nullptr);
    registerTestEditors();
    auto* child = create<ZProjectWebServerContainer>(130014).release();
    ASSERT_TRUE(project->ZaddChild(std::unique_ptr<ZBaseObject>(child)));
    ZBaseObject owner;

    std::unique_ptr<ZBaseObject> editor(project->ZcreateObjectEditorForChild(&owner, child));
    auto* typed = dynamic_cast<TestEditor*>(editor.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->objectID, 220000);
    // The child only decides whether the request is accepted; the editor is made for the project,
    // so target is the project.
    EXPECT_EQ(typed->target, static_cast<ZBaseContainer*>(project.get()));

    LogCapture log;
    ZBaseObject stranger;
    EXPECT_EQ(project->ZcreateObjectEditorForChild(&owner, &stranger), nullptr);
    EXPECT_EQ(project->ZcreateObjectEditorForChild(&owner, nullptr), nullptr);
    // Null is answered like an object that is no child: a null result and the same message.
    EXPECT_EQ(log.count("ZProjectContainer->ZcreateObjectEditorForChild: Child not found!"), 2);
}
