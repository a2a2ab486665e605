// Projects in the console: a newcomer's first design saved and opened again from the command
// line, the refusals of opening, saving and closing, the exit check, the layout of the
// console and its main window.
#include "ZMessagePump.h"
#include "ZConsoleTestSupport.h"

#include "app/ZApplication.h"
#include "app/ZMainWindow.h"
#include "app/panels/ZComponentSelectionPanel.h"
#include "app/dante/ZDanteConnectionViewPanel.h"
#include "app/panels/ZObjectPropertyPanel.h"
#include "core/ZLogger.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLabelText.h"

using namespace zapp;

namespace
{
// Looks at the direct children only, so a device nested deeper would not be counted. A null child
// or one of another type fails the cast and adds 0.
int deviceCount(ZProjectContainer& project)
{
    int count = 0;
    for (auto* child : project.children)
        count += dynamic_cast<ZTolmarDSPDevice*>(child) != nullptr ? 1 : 0;
    return count;
}
} // namespace

TEST_F(ConsoleTest, NewcomerDesignIsSavedAndReopenedFromTheCommandLine)
{
    setStartupDialog(true);
    // Started without running to the end, because the test has to press a button in the start-up
    // dialog before phase 2 can finish.
    startConsole();
    auto* dialog = dialogShown<ZConsoleStartUpDialog>();
    ASSERT_NE(dialog, nullptr) << recorder.steps.joinIntoString(", ");
    dialog->actionButtons[0]->triggerClick(); // "New Design Project"
    ASSERT_TRUE(runUntil("phase 2 end"));
    ZProjectContainer* project = console->ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(console->currentView, 2);
    EXPECT_TRUE(project->modified);
    // Title bar button 1 goes with the modified flag: shown here for the unsaved design, hidden
    // again after the save below.
    EXPECT_TRUE(console->ZgetProjectEditorPanel()->titleBar->ZisButtonVisible(1));
    EXPECT_EQ(console->menuBarStatusLabel->getText(), "Project Type : " + ZLabelText::ZgetLabelText(804));
    const juce::String module = placeDeviceWithModule(*project);
    // Every string contains the empty string, so an empty module text would let the search of the
    // saved file at the end of the test pass without proving anything.
    ASSERT_TRUE(module.isNotEmpty());

    // Saved under a folder and a name with blanks; the chooser's name lacks the extension.
    const juce::File folder = dataFolder().getChildFile("My Designs");
    // Clears what an earlier run may have left; otherwise an old "Hall A.pjxml" could satisfy the
    // check that the save wrote a file.
    folder.deleteRecursively();
    ASSERT_TRUE(folder.createDirectory());
    // The answer is queued before the call that asks for it, as the prompt comes up inside
    // zsaveProject.
    prompter.ZexpectFile(ZPromptKind::fileSave, folder.getChildFile("Hall A"));
    ASSERT_TRUE(console->zsaveProject());
    const juce::File saved = folder.getChildFile("Hall A.pjxml");
    ASSERT_TRUE(saved.existsAsFile());
    // The project takes the name of the chosen file without its extension: "Hall A.pjxml" on disk,
    // "Hall A" in the project.
    EXPECT_EQ(project->name, "Hall A");
    EXPECT_EQ(project->projectFilePath, saved.getFullPathName());
    EXPECT_FALSE(project->modified);
    EXPECT_FALSE(console->ZgetProjectEditorPanel()->titleBar->ZisButtonVisible(1));
    EXPECT_EQ(ZSystemSetting::C_Singleton.recentProjects[0], saved.getFullPathName());
    // The project pointer belongs to this first console and is not used again until it is fetched
    // anew from the second one.
    console.reset();

    // Relaunched with the path among the arguments: no start-up dialog, the project opens.
    recorder.steps.clear();
    // The first argument is no project file and has to be passed over. The path arrives as one
    // argument, so the blanks in "My Designs" and "Hall A" must not split it.
    const juce::String path =
        ZApplication::ZprojectPathFromArguments({"-NSDocumentRevisionsDebugMode", saved.getFullPathName()});
    EXPECT_EQ(path, saved.getFullPathName());
    startToEnd(path);
    EXPECT_FALSE(recorder.has("startup dialog"));
    // Since the recorded steps were cleared before the relaunch, these can only come from the
    // second start.
    EXPECT_TRUE(recorder.inOrder({"project opened", "first view", "phase 2 end"}));
    project = console->ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->name, "Hall A");
    EXPECT_FALSE(project->modified);
    EXPECT_EQ(deviceCount(*project), 1);
    EXPECT_TRUE(saved.loadFileAsString().contains(module));
    EXPECT_EQ(console->currentView, 2);
    // This is the path the console itself holds, not the project's own projectFilePath; it is
    // empty once the start-up has opened the project.
    EXPECT_TRUE(console->ZgetProjectFilePath().isEmpty());
    setStartupDialog(false);
}

TEST(ConsoleCommandLine, TakesOnlyAnExistingProjectFile)
{
    // createTempFile only picks an unused name and creates nothing, so the name can be made a
    // folder. The blank in it puts a blank into every path below.
    const juce::File folder = juce::File::createTempFile("cmd line");
    ASSERT_TRUE(folder.createDirectory());
    const juce::File project = folder.getChildFile("a b.pjxml");
    ASSERT_TRUE(project.replaceWithText("x"));
    // The extension is matched by case: this file exists, yet "c.PJXML" is expected to give an
    // empty path.
    const juce::File capitals = folder.getChildFile("c.PJXML");
    ASSERT_TRUE(capitals.replaceWithText("x"));
    // A folder with the right extension, to show that existing under a fitting name is not enough:
    // it has to be a file.
    ASSERT_TRUE(folder.getChildFile("d.pjxml").createDirectory());
    struct Case
    {
        juce::StringArray arguments;
        juce::String expected;
    };
    // An empty expected text means no project to open. The second row shows that a project file is
    // found behind another argument, the last that an empty argument list is accepted.
    const Case cases[] = {{{project.getFullPathName()}, project.getFullPathName()},
                          {{"-v", project.getFullPathName()}, project.getFullPathName()},
                          {{capitals.getFullPathName()}, {}},
                          {{folder.getChildFile("d.pjxml").getFullPathName()}, {}},
                          {{folder.getChildFile("missing.pjxml").getFullPathName()}, {}},
                          {{}, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(ZApplication::ZprojectPathFromArguments(c.arguments), c.expected) << c.arguments.joinIntoString(" ");
    folder.deleteRecursively();
}

TEST_F(ConsoleTest, OpeningRefusesBadFilesAsTheUserIsTold)
{
    startToEnd();
    const juce::File folder = dataFolder().getChildFile("Open Cases");
    folder.deleteRecursively();
    ASSERT_TRUE(folder.createDirectory());
    // A good file to derive the bad ones from.
    const juce::File good = folder.getChildFile("good.pjxml");
    {
        // The factory hands back a plain pointer, which the unique_ptr owns until the end of this
        // block. The project is never given to the console, so none is open when the cases start.
        std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        ASSERT_NE(project, nullptr);
        project->ZsetName("good");
        ASSERT_TRUE(project->ZsaveProjectXML(good));
        project->ZsetName("locked");
        // The key made from "secret" is what makes this second file ask for a password. good.pjxml
        // was written before it was set and opens without a question.
        project->projectKey = ZProjectContainer::ZgenerateProjectKey("secret");
        ASSERT_TRUE(project->ZsaveProjectXML(folder.getChildFile("locked.pjxml")));
    }
    const juce::String text = good.loadFileAsString();
    // replace() returns the text unchanged when it finds nothing. Were this attribute written
    // differently, the "other program" file would be a copy of the good one and the case would
    // test nothing.
    ASSERT_TRUE(text.contains("XML_CONSOLE_APP=\"TolmarConsole\""));
    ASSERT_TRUE(text.contains("XML_OEM_ID=\"0\""));
    // Runs while the table of cases is being built, so each altered copy is on disk before the
    // loop opens it. It uses EXPECT because a gtest ASSERT cannot stand in a function that returns
    // a value.
    const auto variant = [&](const char* name, const juce::String& content)
    {
        const juce::File file = folder.getChildFile(name);
        EXPECT_TRUE(file.replaceWithText(content));
        return file.getFullPathName();
    };
    ASSERT_TRUE(folder.getChildFile("folder.pjxml").createDirectory());

    struct Case
    {
        const char* what;
        juce::String path;
        ZPromptKind kind; // info: no box at all
        int button;
        juce::String shows;
        bool opens;
    };
    // The good file has to come last: the rows before it expect no open project after their
    // attempt, and a project opened earlier would still be there.
    const Case cases[] = {
        {"missing", folder.getChildFile("none.pjxml").getFullPathName(), ZPromptKind::info, 0, {}, false},
        {"folder", folder.getChildFile("folder.pjxml").getFullPathName(), ZPromptKind::info, 0, {}, false},
        {"other program", variant("other.pjxml", text.replace("TolmarConsole", "PaintShop")), ZPromptKind::warning, 0,
         ZLiteral::ZgetLiteral(78) + "PaintShop", false},
        {"not a project", variant("type.pjxml", text.replace("XML_TYPE=\"4\"", "XML_TYPE=\"2\"")), ZPromptKind::warning,
         0, ZLiteral::ZgetLiteral(2), false},
        {"no project element",
         variant("empty.pjxml", text.replace("<PROJECT", "<PROJECTS").replace("</PROJECT>", "</PROJECTS>")),
         ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(2), false},
        {"other edition", variant("edition.pjxml", text.replace("XML_OEM_ID=\"0\"", "XML_OEM_ID=\"3\"")),
         ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(240), false},
        {"conversion declined", variant("old.pjxml", text.replace("TolmarConsole", "VarConsole")), ZPromptKind::yesNo,
         1, ZLiteral::ZgetLiteral(79), false},
        {"password cancelled",
         folder.getChildFile("locked.pjxml").getFullPathName(),
         ZPromptKind::textInput,
         1,
         {},
         false},
        {"good", good.getFullPathName(), ZPromptKind::info, 0, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.kind != ZPromptKind::info)
            prompter.Zexpect(c.kind, c.button, c.shows);
        console->zopenProject(c.path);
        EXPECT_EQ(console->ZgetProjectContainer() != nullptr, c.opens);
        // An answer left in the queue means that the expected box never came up, so this check
        // proves the refusal was shown to the user.
        EXPECT_TRUE(prompter.answers.empty());
    }
    // A wrong password is refused with its warning; the open project stays open.
    auto* kept = console->ZgetProjectContainer();
    // Two prompts in a row: the password question gets "guess", then the warning about it is
    // confirmed.
    prompter.ZexpectText("guess");
    prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(47));
    console->zopenProject(folder.getChildFile("locked.pjxml").getFullPathName());
    // Compares the pointers, so a project closed and loaded afresh would not pass for the one that
    // was open.
    EXPECT_EQ(console->ZgetProjectContainer(), kept);
    // The right one opens it.
    prompter.ZexpectText("secret");
    console->zopenProject(folder.getChildFile("locked.pjxml").getFullPathName());
    ASSERT_NE(console->ZgetProjectContainer(), nullptr);
    // The name tells the two apart, as "good" was open until now and a non-null project alone
    // would prove nothing.
    EXPECT_EQ(console->ZgetProjectContainer()->name, "locked");
    folder.deleteRecursively();
}

TEST_F(ConsoleTest, SavingAndClosingRefuseAsTheUserIsTold)
{
    startToEnd();
    const juce::String noProject = ZLiteral::ZgetLiteral(4);
    // One warning for each of the three calls below, used up in this order. Closing gets button 1
    // instead of 0 and returns false like the other two.
    prompter.Zexpect(ZPromptKind::warning, 0, noProject)
        .Zexpect(ZPromptKind::warning, 0, noProject)
        .Zexpect(ZPromptKind::warning, 1, noProject);
    EXPECT_FALSE(console->zsaveProject());
    EXPECT_FALSE(console->zsaveAsProject());
    EXPECT_FALSE(console->zcloseProject());

    const auto newModifiedProject = [&](const juce::String& path)
    {
        // With a path set on the new project, a save goes straight to that file; no file chooser
        // answer is queued in this test.
        console->znewProject();
        ASSERT_NE(console->ZgetProjectContainer(), nullptr);
        console->ZgetProjectContainer()->projectFilePath = path;
    };
    // On Linux no folder can be created under /proc, not even by root, so a save to this path
    // fails whatever rights the test runs with.
    const juce::String unwritable = "/proc/no such folder/x.pjxml";
    const juce::String writable = dataFolder().getChildFile("close cases.pjxml").getFullPathName();
    struct Case
    {
        const char* what;
        juce::String path;
        int answer;     // Yes 0, No 1, Cancel 2 to the save question
        bool saveFails; // the write error box follows
        bool closed;
    };
    // The rows build on each other. The first makes a project, which stays open after the cancel
    // and after the failed save, so rows two and three reuse it; the third closes it and the
    // fourth makes a new one. The last row keeps the unwritable path to show that answering No
    // does not try to save.
    const Case cases[] = {{"cancel", writable, 2, false, false},
                          {"yes, save fails", unwritable, 0, true, false},
                          {"yes, saved", writable, 0, false, true},
                          {"no", unwritable, 1, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (console->ZgetProjectContainer() == nullptr)
            newModifiedProject(c.path);
        // A project carried over from the row before still has that row's path, so it is set again
        // here.
        console->ZgetProjectContainer()->projectFilePath = c.path;
        // The save question depends on the modified state, which has to be set before each attempt
        // to close.
        console->ZgetProjectContainer()->ZpropagateChildModifiedState(true);
        prompter.Zexpect(ZPromptKind::yesNoCancel, c.answer, ZLiteral::ZgetLiteral(16));
        if (c.saveFails)
            prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(6));
        EXPECT_EQ(console->zcloseProject(), c.closed);
        EXPECT_EQ(console->ZgetProjectContainer() == nullptr, c.closed);
        if (!c.closed)
            EXPECT_TRUE(console->ZgetProjectContainer()->modified);
        else
            EXPECT_EQ(console->currentView, 0);
    }

    // A write that fails leaves the project open and modified.
    newModifiedProject(unwritable);
    prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(6));
    EXPECT_FALSE(console->zsaveProject());
    EXPECT_TRUE(console->ZgetProjectContainer()->modified);

    // Exit is refused while the project is online and never closes it.
    console->ZgetProjectEditorPanel()->onlineState = true;
    prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(167));
    // Only the online warning is queued: the refusal comes before any question about saving the
    // modified project.
    EXPECT_FALSE(console->ZcheckAndPrepareToExitApplication());
    EXPECT_NE(console->ZgetProjectContainer(), nullptr);
    // The covering label is made only when the exit goes ahead; a refused exit must leave the
    // window usable.
    EXPECT_EQ(console->exitingLabel, nullptr);
    console->ZgetProjectEditorPanel()->onlineState = false;

    // Offline, the exit check closes the project (here without saving) and covers the window.
    prompter.Zexpect(ZPromptKind::yesNoCancel, 1);
    EXPECT_TRUE(console->ZcheckAndPrepareToExitApplication());
    EXPECT_EQ(console->ZgetProjectContainer(), nullptr);
    ASSERT_NE(console->exitingLabel, nullptr);
    EXPECT_EQ(console->exitingLabel->getBounds(), console->getLocalBounds());
    EXPECT_EQ(console->exitingLabel->getText(), ZLiteral::ZgetLiteral(21));
}

TEST_F(ConsoleTest, LayoutPlacesMenuBarControlsAndPanels)
{
    startToEnd();
    struct Case
    {
        int width;
        int dante, network, project, label, capture;
    };
    // The buttons are laid from the right edge: 1000 - 80 - 1 = 919, then 80 less for each further
    // one, and the label 220 left of the project button, 759 - 220 = 539. Nothing is held at 0, so
    // narrow windows give negative positions. The capture button fits (width - 150) / 2 in whole
    // numbers: 425, 75 and, for 149, 0.
    const Case cases[] = {{1000, 919, 839, 759, 539, 425}, {301, 220, 140, 60, -160, 75}, {149, 68, -12, -92, -312, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        console->setSize(c.width, 700);
        EXPECT_EQ(console->danteViewButton->getBounds(), juce::Rectangle<int>(c.dante, 1, 80, 22));
        EXPECT_EQ(console->networkViewButton->getBounds(), juce::Rectangle<int>(c.network, 1, 80, 22));
        EXPECT_EQ(console->projectViewButton->getBounds(), juce::Rectangle<int>(c.project, 1, 80, 22));
        EXPECT_EQ(console->menuBarStatusLabel->getBounds(), juce::Rectangle<int>(c.label, 1, 200, 22));
        EXPECT_EQ(console->stopCaptureButton->getX(), c.capture);
    }
    // With the first button gone the others close the gap, so the network button takes over
    // position 919.
    console->danteViewButton.reset();
    console->setSize(1000, 700);
    // JUCE calls resized() from setSize only when the size really changes; the direct call lays
    // out in any case.
    console->resized();
    EXPECT_EQ(console->networkViewButton->getX(), 919);

    console->znewProject();
    console->componentSelectionPanel->zminimizePanel(true);
    console->setSize(1200, 700);
    console->resized();
    // The collapsed side panel takes 20 and the property panel 250, leaving 1200 - 20 - 250 = 930
    // for the editor, which starts at 20 and ends where the property panel begins, at 950.
    EXPECT_EQ(console->ZgetProjectEditorPanel()->getBounds(), juce::Rectangle<int>(20, 0, 930, 700));
    EXPECT_EQ(console->componentSelectionPanel->getBounds(), juce::Rectangle<int>(0, 0, 20, 700));
    EXPECT_EQ(console->objectPropertyPanel->getBounds(), juce::Rectangle<int>(950, 0, 250, 700));
    EXPECT_TRUE(console->projectViewButton->isVisible());
    EXPECT_TRUE(console->menuBarStatusLabel->isVisible());

    // The side panel tells of its collapse once; a width change while collapsed is not taken.
    console->componentSelectionPanel->zminimizePanel(false);
    EXPECT_FALSE(console->componentSelectionPanelCollapsed);
    console->componentSelectionPanel->zminimizePanel(true);
    EXPECT_TRUE(console->componentSelectionPanelCollapsed);
    // Set directly while the panel is collapsed, then reported by hand; the console must keep the
    // 250 it had, or expanding would bring back a wrong width.
    console->componentSelectionPanel->panelWidth = 300;
    console->panels->ZtopLevelPanelResizedHandler(0);
    EXPECT_EQ(console->componentSelectionPanelWidth, 250);
    // Expanded first, because a width reported while collapsed would be ignored and the resize
    // below would not count.
    console->componentSelectionPanel->zminimizePanel(false);
    // Dragging the panel's border resizes it, which it reports.
    console->componentSelectionPanel->setSize(300, 700);
    EXPECT_EQ(console->componentSelectionPanelWidth, 300);

    // The stop-capture button ends the recording and hides itself; focus leaves the button.
    ZLogger::C_networkCapture = true;
    console->stopCaptureButton->setVisible(true);
    console->stopCaptureButton->triggerClick();
    // triggerClick only posts the click, so messages have to be pumped before it takes effect. The
    // 30 seconds are a limit, not a delay: pumping ends once both conditions hold.
    EXPECT_TRUE(ztest::ZpumpUntil(
        [&] { return !ZLogger::C_networkCapture && !console->stopCaptureButton->isVisible(); }, 30000));
    // Both conditions are checked again one by one, so that a timeout shows which of them was not
    // met.
    EXPECT_FALSE(ZLogger::C_networkCapture);
    EXPECT_FALSE(console->stopCaptureButton->isVisible());
}

TEST_F(ConsoleTest, ViewCommandsFollowTheOpenProjectAndView)
{
    startToEnd();
    juce::ApplicationCommandInfo info(0);
    // Each query starts from a fresh info object, so flags set by an earlier query cannot show up
    // in a later one.
    const auto flags = [&](int id)
    {
        juce::ApplicationCommandInfo fresh(id);
        console->commands.getCommandInfo(id, fresh);
        return fresh.flags;
    };
    EXPECT_NE(flags(saveProject) & juce::ApplicationCommandInfo::isDisabled, 0);
    EXPECT_NE(flags(projectView) & juce::ApplicationCommandInfo::isDisabled, 0);
    // Without a project the network view is the current one; making a project moves the tick to
    // the project view.
    EXPECT_NE(flags(networkView) & juce::ApplicationCommandInfo::isTicked, 0);
    console->znewProject();
    EXPECT_EQ(flags(projectView) & juce::ApplicationCommandInfo::isDisabled, 0);
    EXPECT_NE(flags(projectView) & juce::ApplicationCommandInfo::isTicked, 0);
    EXPECT_EQ(flags(networkView) & juce::ApplicationCommandInfo::isTicked, 0);
    // An id the console does not know leaves the info untouched, so its name stays as empty as it
    // was built.
    console->commands.getCommandInfo(0x2024, info);
    EXPECT_TRUE(info.shortName.isEmpty());

    // Filled beforehand to show that getAllCommands appends: the 1 stays in front and the first
    // command added lands at index 3.
    juce::Array<juce::CommandID> commands{1, 2, 3};
    console->commands.getAllCommands(commands);
    EXPECT_EQ(commands[0], 1);
    EXPECT_EQ(commands[3], (int) newProject);
    EXPECT_TRUE(commands.contains(openRecentProject + 9));

    EXPECT_TRUE(console->commands.perform(juce::ApplicationCommandTarget::InvocationInfo(danteView)));
    EXPECT_EQ(console->currentView, 1);
    EXPECT_TRUE(console->danteViewPanel->isVisible());
    EXPECT_FALSE(console->ZgetProjectEditorPanel()->isVisible());
    // False tells JUCE that this target did not handle the command.
    EXPECT_FALSE(console->commands.perform(juce::ApplicationCommandTarget::InvocationInfo(0x2024)));
    // Exit waits for the exit check; the project is closed without saving.
    prompter.Zexpect(ZPromptKind::yesNoCancel, 1);
    EXPECT_TRUE(console->commands.perform(juce::ApplicationCommandTarget::InvocationInfo(exitApplication)));
    // Phase 3 has already begun when perform returns; its step is then awaited by pumping
    // messages.
    EXPECT_EQ(console->startup->Zphase(), 3);
    ASSERT_TRUE(runUntil("phase 3"));
}

TEST_F(ConsoleTest, MainWindowQuitsOnlyThroughTheExitCheck)
{
    // The window brings its own console, so this test works with that one and not with the
    // fixture's. The pointer to it must not be used after the window is destroyed.
    auto window = std::make_unique<ZMainWindow>();
    Console* windowConsole = window->ZgetConsole();
    ASSERT_NE(windowConsole, nullptr);
    ASSERT_TRUE(runUntil("phase 2 end"));
    auto* menuBar = windowConsole->menuBarComponent;
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(windowConsole->networkViewButton->getParentComponent(), menuBar);
    EXPECT_TRUE(windowConsole->danteViewButton->isVisible());
    // No project is open yet, so there is no project view to switch to.
    EXPECT_FALSE(windowConsole->projectViewButton->isVisible());
    // A request for 100 by 100 is raised to the window's smallest size, 400 by 300.
    window->setBoundsConstrained({0, 0, 100, 100});
    EXPECT_EQ(window->getWidth(), 400);
    EXPECT_EQ(window->getHeight(), 300);

    windowConsole->znewProject();
    windowConsole->ZgetProjectEditorPanel()->onlineState = true;
    prompter.Zexpect(ZPromptKind::warning, 0, ZLiteral::ZgetLiteral(167));
    window->closeButtonPressed();
    // The press is not decided on the spot but through later messages. A refusal gives nothing to
    // wait for, so messages run for a fixed time in which a wrong approval would show.
    ztest::ZpumpFor(120);
    ztest::pumpMessages();
    EXPECT_FALSE(window->ZisQuitApproved());

    windowConsole->ZgetProjectEditorPanel()->onlineState = false;
    prompter.Zexpect(ZPromptKind::yesNoCancel, 1);
    window->closeButtonPressed();
    // Here there is something to wait for, so pumping stops as soon as the exit is approved,
    // within 2 seconds at most.
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return window->ZisQuitApproved(); }, 2000));
    // Destroying the approved window runs the console's shutdown to its end, which the recorder
    // confirms.
    window.reset();
    EXPECT_TRUE(recorder.has("shutdown end"));
}
