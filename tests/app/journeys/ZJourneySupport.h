#pragma once
// The application as a person meets it: the real main window (menu bar, panels, dialogs) on the
// desktop, a fresh data folder for each test, real message boxes, and a person (ztest::ZUser)
// who acts only by mouse and keys. The test may read the model and the files to check results,
// never to act.
#include "gui/harness/ZGuiHarness.h"
#include "ZForgetDevices.h"

#include <iostream>
#include <map>
#include <typeinfo>
#include "ZConsoleLoopback.h"
#include "ZPeerHost.h"
#include "ZVarnelloTestPeer.h"
#include "ZScopedSetting.h"
#include "ZJourneyChecks.h"

#include "app/Console.h"
#include "app/ZMainWindow.h"
#include "app/panels/ZControlPanel.h"
#include "app/panels/ZEditorPanel.h"
#include "app/panels/ZMultiPageEditorPanel.h"
#include "app/dialogs/ZConsoleGoOnlineDialog.h"
#include "app/panels/ZNetworkViewDisplay.h"
#include "app/panels/ZProjectEditorPanel.h"
#include "app/panels/ZSidePanels.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/controls/ZGUIControlDialComponent.h"
#include "gui/editors/ZBaseEditor.h"
#include "gui/editors/ZProjectEditor.h"
#include "gui/editors/ZSchematicEditor.h"
#include "gui/foundation/ZGUIComponent.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/devices/ZBaseDevice.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZConnectivityComponent.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZIO.h"
#include "objects/ZObjectFactory.h"
#include "texts/ZLabelText.h"
#include "texts/ZTextTable.h"
#include "gui/foundation/ZWindowPrompter.h"
#include "network/dante/ZDanteBase.h"
#include "network/transport/ZNetworkSeams.h"
#include "network/tolmar/ZTolmarService.h"
#include "network/varnello/ZVarnelloService.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarDSPDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDeviceProxyManager.h"
#include "proxy/varnello/ZVarnelloDSPDeviceProxy.h"
#include "ids/varnello/ZDSPVarnelloPreset.h"
#include "texts/ZLabelText.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace zjourney
{
// The names of this process's threads, each with its count.
inline std::map<juce::String, int> threadNames()
{
    std::map<juce::String, int> names;
    for (const auto& task : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
        ++names[task.getChildFile("comm").loadFileAsString().trim()];
    return names;
}

// The threads of after that were not in before ("name xcount").
inline juce::StringArray threadsAdded(const std::map<juce::String, int>& before, const std::map<juce::String, int>& after)
{
    juce::StringArray added;
    for (const auto& [name, count] : after)
    {
        const auto old = before.find(name);
        const int had = old == before.end() ? 0 : old->second;
        if (count > had)
            added.add(name + " x" + juce::String(count - had));
    }
    return added;
}

// The threads a session added, less those the layers keep for the process once started (the
// proxy workers, the contact probe their first probing command starts, JUCE's timer thread):
// they end when the layers shut down.
inline juce::StringArray sessionThreadsAdded(const std::map<juce::String, int>& before,
                                             const std::map<juce::String, int>& after)
{
    juce::StringArray left = threadsAdded(before, after);
    for (const auto* layers : {"Proxy_Processor", "Contact_Probe", "JUCE Timer"})
        for (int i = left.size(); --i >= 0;)
            if (left[i].startsWith(juce::String(layers) + " x"))
                left.remove(i);
    return left;
}

// The library's Tolmar DSP processor.
constexpr ZorvanObjectID C_dspDeviceID = 700700;

// Set-up, not a person's act: writes fileName in folder, a project of projectType (left as
// made when negative) holding one device of the object ID as the library makes it (its
// default children when withChildren, its points from its definition) at (at, at), named
// when a name is given. Loads the definition libraries when the ID is not known yet.
// Returns the file, or an empty file on failure.
inline juce::File writeProjectWithDevice(const juce::File& folder, const juce::String& fileName, int projectType,
                                         ZorvanObjectID id, const juce::String& name = {}, int at = 100,
                                         bool withChildren = true)
{
    if (ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) id) == nullptr)
        ZDefinitionLibraryManager::ZloadDefinitionLibraries();
    std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
        ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
    if (project == nullptr)
        return {};
    if (projectType >= 0)
        project->projectType = projectType;
    std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(id, project.get(), nullptr));
    auto* block = dynamic_cast<ZConnectivityComponent*>(made.get());
    auto* device = dynamic_cast<ZBaseDevice*>(made.get());
    if (block == nullptr || device == nullptr || (withChildren && !device->ZcreateDefaultChild()))
        return {};
    block->ZreConstructIOPointsFromDefinition();
    block->x = block->y = at;
    if (name.isNotEmpty())
        block->ZsetName(name);
    if (!project->ZaddChild(std::move(made)))
        return {};
    const juce::File file = folder.getChildFile(fileName);
    // Named after its file, as Save As names it: the reader renames (and marks changed) any other.
    project->ZsetName(file.getFileNameWithoutExtension());
    return project->ZsaveProjectXML(file) ? file : juce::File();
}

// Records the console's start-up and shutdown steps.
class StepLog : public ZStartupObserver
{
public:
    void ZstartupStep(const juce::String& step) override { steps.add(step); }
    bool has(const juce::String& step) const { return steps.contains(step); }
    juce::StringArray steps;
};

class Journey : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A window an earlier test left open (a failed dialog test's, or its open list) would
        // cover this test's windows: the desktop starts as a new process finds it, with none.
        if (const int left = closeLeftDialogs(); left > 0)
            std::cout << "[ NOTE     ] " << left << " window(s) an earlier test left open closed first\n";
        // A data folder of this test's own: the first start is a first run.
        home = juce::File::createTempFile("zjourney");
        home.createDirectory();
        savedConfigHome = juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {});
        ::setenv("XDG_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);
        // The settings as a new process holds them (earlier tests of this executable changed them).
        ZSystemSetting::ZsingletonInitialization();
        savedLanguage = ZTextTable::ZgetCurrentLanguage();
        // The persisted members the defaults leave alone, as a new process holds them: a custom
        // Lua driver an earlier test installed would be looked for in this test's empty cache.
        auto& settings = ZSystemSetting::C_Singleton;
        settings.installedLuaDriverIDs.clear();
        settings.lastUsedIP = {};
        settings.lastUsedMAC = {};
        settings.lastControlWidth = settings.lastControlHeight = 0;
        Console::ZsetStartupObserver(&log);
        ztest::ZuseLoopbackConsoleNetwork();
        // Boxes are real windows, answered by the person's mouse.
        savedPrompter = ZMessageBox::ZsetPrompter(&windowPrompter);
    }

    void TearDown() override
    {
        ztest::ZUser::ZdisplayServerByDefault() = false;
        heartbeat.reset();
        varnelloHeartbeat.reset();
        if (!peers.empty() || varnelloPeer != nullptr || peerHost != nullptr)
            settle();
        window.reset();
        ZBaseEditor::ZclearCopyBuffer();
        // A dialog a test left open (its window outlives the main window) would hold the next
        // test's input: it is closed as the application's exit closes it.
        closeLeftDialogs();
        peers.clear();
        const juce::uint64 varnelloID = varnelloPeer != nullptr ? varnelloPeer->identity.deviceID : hostedVarnelloID;
        varnelloPeer.reset();
        peerHost.reset();
        if (varnelloID != 0)
            forgetVarnelloDevice(varnelloID);
        forgetDevices();
        tolmarRetryPause.reset();
        tolmarRatePause.reset();
        varnelloRetryPause.reset();
        ZMessageBox::ZsetPrompter(savedPrompter);
        Console::ZsetStartupObserver(nullptr);
        ZNetworkEnvironment::ZsetTestEnvironment({});
        ::setenv("XDG_CONFIG_HOME", savedConfigHome.toRawUTF8(), 1);
        // The settings as a new process reads them from the folder put back: where that folder
        // holds no settings file yet, the start keeps what is in memory, and this test's language
        // would be written there by the next test that saves the settings.
        ZSystemSetting::ZsingletonInitialization();
        ZSystemSetting::ZinitializeApplication();
        // The application's start set the texts' language from this test's settings: the tests
        // after it read the language they began with.
        ZTextTable::ZsetCurrentLanguage(savedLanguage);
        home.deleteRecursively();
    }

    // Ends every modal window and open list, newest first, each waited for until it has gone;
    // the number ended.
    static int closeLeftDialogs()
    {
        int ended = 0;
        for (; ended < 10; ++ended)
        {
            auto* modal = juce::Component::getCurrentlyModalComponent();
            if (modal == nullptr)
                break;
            juce::Component::SafePointer<juce::Component> window(modal);
            modal->exitModalState(0);
            // A dialog's window and a list go once dismissed; one that stays is hidden.
            if (!ztest::ZpumpUntil([&] { return window == nullptr; }, 1000) && window != nullptr)
                window->setVisible(false);
        }
        return ended;
    }

    // From here on the person's keys, clicks and drags go through the display server, as a
    // keyboard and mouse send them (the person answering choosers and boxes too).
    void throughDisplayServer()
    {
        ztest::ZUser::ZdisplayServerByDefault() = true;
        user.ZuseDisplayServer(true);
    }

    // Starts the application's main window, as the application does.
    void startApplication()
    {
        log.steps.clear();
        window = std::make_unique<ZMainWindow>();
        window->setBounds(0, 0, 1280, 800);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return window->isShowing() && window->getPeer() != nullptr; }, 3000));
    }

    Console& console() const { return *window->ZgetConsole(); }

    bool runUntilStep(const juce::String& step, int timeoutMs = 10000)
    {
        return ztest::ZpumpUntil([&] { return log.has(step); }, timeoutMs);
    }

    // Closes the window after its exit check approved the quit (what the application's loop
    // does once the window says so).
    bool waitForQuitAndClose(int timeoutMs = 5000)
    {
        if (!ztest::ZpumpUntil([&] { return window != nullptr && window->ZisQuitApproved(); }, timeoutMs))
            return false;
        window.reset();
        return true;
    }

    juce::File dataFolder() const { return juce::File(ZSystemSetting::C_Singleton.dataFolder); }

    static juce::String label(int id) { return ZLabelText::ZgetLabelText(id); }

    // ---- start-up ----

    // Starts the application and answers its start dialogs until the network view shows: on a
    // first run the region and language dialogs with "Ok", then the start dialog's
    // Start "Network View".
    bool startToNetworkView()
    {
        startApplication();
        if (window == nullptr)
            return false;
        if (console().firstRun)
        {
            if (!runUntilStep("region dialog") || !user.ZclickText(label(79)))
                return false;
            if (!runUntilStep("language dialog") || !user.ZclickText(label(79)))
                return false;
        }
        if (!runUntilStep("startup dialog") || !user.ZclickText(label(517)))
            return false;
        // The start dialog's window has gone once nothing on the desktop is modal.
        return runUntilStep("phase 2 end", 20000) &&
               ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; });
    }

    // First start with a project file given on the command line: the region and language
    // dialogs answered with Ok until the file's project is open. Call through
    // ASSERT_NO_FATAL_FAILURE.
    void startWithProjectFile(const juce::File& file)
    {
        startApplication();
        console().ZsetProjectFilePath(file.getFullPathName()); // as given on the command line
        ASSERT_TRUE(runUntilStep("region dialog"));
        ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(79)));
        ASSERT_TRUE(runUntilStep("language dialog"));
        ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(79)));
        ASSERT_TRUE(runUntilStep("project opened")) << log.steps.joinIntoString(", ");
    }

    // ---- a design to work on ----


    // Set-up, not a person's act: writes a project file holding a Tolmar DSP processor "DSP-1"
    // whose schematic has the modules "Input", "Gain", "PEQ" and "Output" wired in a chain, and
    // a Tolmar control panel "Panel-1" with its first page. Needs the definition libraries (after
    // the application's start-up). Returns the file, or an empty file on failure.
    // A processor whose schematic chains the modules given (definition ID, name), Input, Gain,
    // PEQ, Output unless told, and a control panel.
    static juce::File writeDesignProject(const juce::File& file,
                                         std::vector<std::pair<int, const char*>> chain = {
                                             {3, "Input"}, {1, "Gain"}, {11, "PEQ"}, {4, "Output"}})
    {
        const auto failed = [](int step)
        {
            ADD_FAILURE() << "the design project could not be built (step " << step << ")";
            return juce::File();
        };
        std::unique_ptr<ZProjectContainer> project(dynamic_cast<ZProjectContainer*>(
            ZObjectFactory::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr, Z_OBJECT_KIND_CONTAINER)));
        if (project == nullptr)
            return failed(1);
        project->ZreGenerateProjectID();
        project->projectType = 1;
        std::unique_ptr<ZTolmarDSPDevice> dsp(
            dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(C_dspDeviceID, project.get(), nullptr)));
        if (dsp == nullptr || !dsp->ZcreateDefaultChild())
            return failed(2);
        dsp->ZreConstructIOPointsFromDefinition();
        dsp->ZsetName("DSP-1");
        dsp->x = 20;
        dsp->y = 40;
        ZSchematicContainer* schematic = dsp->zgetFirstSchematic();
        if (schematic == nullptr || !project->ZaddChild(std::move(dsp)))
            return failed(3);
        juce::Array<ZDSPModuleComponent*> modules;
        for (const auto& [id, name] : chain)
        {
            std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject((ZorvanObjectID) id, schematic, nullptr));
            auto* module = dynamic_cast<ZDSPModuleComponent*>(object.get());
            if (module == nullptr)
                return failed(4);
            module->ZreConstructIOPointsFromDefinition();
            module->ZsetName(name);
            module->x = 20 + 90 * modules.size();
            module->y = 40;
            if (!schematic->ZaddChild(std::move(object)))
                return failed(5);
            modules.add(module);
        }
        for (int i = 0; i + 1 < modules.size(); ++i)
        {
            ZIO* out = modules[i]->ZgetOutputPoint(0);
            if (out == nullptr ||
                out->ZcreateNewOutputLink(modules[i]->componentID, 0, modules[i + 1]->componentID, 0) == nullptr)
                return failed(6);
        }
        project->ZregenerateMissingPresetEntry();
        std::unique_ptr<ZTolmarControlDevice> panel(dynamic_cast<ZTolmarControlDevice*>(
            ZBaseObject::ZcreateObject(ZTolmarControlDevice::C_builtInObjectID, project.get(), nullptr)));
        if (panel == nullptr || !panel->ZcreateDefaultChild())
            return failed(7);
        panel->ZsetName("Panel-1");
        panel->x = 560;
        panel->y = 40;
        if (!project->ZaddChild(std::move(panel)))
            return failed(8);
        return project->ZsaveProjectXML(file) ? file : juce::File();
    }

    // ---- the File menu ----

    // Chooses along a menu path with the mouse. A window still closing (a box, a chooser) is let
    // go first: a click while it is modal is dropped. A menu that did not open, or closed again
    // before its item was clicked, is clicked open once more, as a person does. Sub-menus are
    // walked with the keys instead (see openRecentProject): a click on a sub-menu's item closes
    // the menu here.
    bool chooseMenu(const juce::StringArray& path)
    {
        juce::StringArray seen;
        for (int i = 0; i < path.size(); ++i)
        {
            if (i == 0 && !ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 3000))
                seen.add("still modal before \"" + path[0] + "\": " + screenState());
            if (i > 0)
                for (int attempt = 0; attempt < 3; ++attempt)
                {
                    if (ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(path[i]) != nullptr; }, 3000))
                    {
                        // A menu takes a click only a moment after it opened.
                        ztest::ZpumpFor(300);
                        if (ztest::ZUser::ZfindText(path[i]) != nullptr)
                            break;
                        seen.add("closed again before \"" + path[i] + "\": " + screenState());
                    }
                    else
                        seen.add("no \"" + path[i] + "\" shown: " + screenState());
                    // Open it again, but never click a menu that is still opening shut.
                    if (juce::Component::getCurrentlyModalComponent() == nullptr && !user.ZclickText(path[i - 1]))
                        break;
                }
            if (!user.ZclickText(path[i]))
            {
                ADD_FAILURE() << seen.joinIntoString("\n");
                return false;
            }
        }
        return true;
    }

    // What a failed menu step met: whether the program is the active one, the modal window, the
    // windows on the desktop and where the mouse is.
    static juce::String screenState()
    {
        juce::String text;
        text << "active " << (int) juce::Process::isForegroundProcess();
        if (auto* modal = juce::Component::getCurrentlyModalComponent())
            text << ", modal " << typeid(*modal).name() << (modal->isShowing() ? " showing" : "");
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* top = desktop.getComponent(i))
                text << ", window " << typeid(*top).name() << (top->isShowing() ? " showing" : "")
                     << (top->getPeer() != nullptr && top->getPeer()->isFocused() ? " focused" : "");
        auto source = desktop.getMainMouseSource();
        auto* under = source.getComponentUnderMouse();
        text << ", under the mouse " << (under != nullptr ? typeid(*under).name() : "nothing") << " at "
             << source.getScreenPosition().toString();
        return text;
    }

    // A right-click as a person makes it: the pointer rests on the spot, then clicks. The menu
    // that opens opens at the pointer.
    void rightClick(juce::Component& target, juce::Point<int> p)
    {
        pointTo(target, p);
        ztest::ZpumpFor(50);
        user.Zclick(target, p, {}, juce::ModifierKeys::rightButtonModifier);
    }

    // The pointer moved off the menus, to the window's bottom-left corner, so the keys alone
    // choose.
    void pointerOffMenus(juce::Component& any)
    {
        auto& top = *any.getTopLevelComponent();
        pointTo(top, {5, top.getHeight() - 5});
    }

    // Opens the menu bar's menu of this title (a field reading the same text is not taken for it) and
    // clicks its entry; a click that did not open the menu is repeated.
    bool chooseFromMenuBar(const juce::String& title, const juce::String& entry)
    {
        // A window still closing (a box, the dialog before) is let go first.
        if (!ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 3000))
            ADD_FAILURE() << "still modal: " << juce::Component::getCurrentlyModalComponent()->getName();
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            auto* item = ztest::ZUser::Zfind(
                [&](juce::Component& c)
                {
                    return c.getWidth() > 0 && dynamic_cast<juce::MenuBarComponent*>(c.getParentComponent()) != nullptr &&
                           ztest::ZUser::ZtextOf(c) == title;
                });
            if (item == nullptr)
                return false;
            user.ZclickCentre(*item);
            const auto menuOpen = []
            {
                auto* modal = juce::Component::getCurrentlyModalComponent();
                return modal != nullptr && modal->getName() == "menu";
            };
            if (ztest::ZpumpUntil(menuOpen, 3000))
            {
                ztest::ZpumpFor(300);
                // The entry in the open menu, never a menu bar title reading the same.
                juce::Component* target = nullptr;
                const auto inMenu = [&]
                {
                    auto* menu = juce::Component::getCurrentlyModalComponent();
                    target = menu == nullptr ? nullptr
                                             : ztest::ZUser::Zfind(
                                                   [&](juce::Component& c)
                                                   {
                                                       return c.getWidth() > 0 && c.isShowing() &&
                                                              (menu == &c || menu->isParentOf(&c) ||
                                                               c.getTopLevelComponent() != window.get()) &&
                                                              dynamic_cast<juce::MenuBarComponent*>(c.getParentComponent()) == nullptr &&
                                                              ztest::ZUser::ZtextOf(c) == entry;
                                                   });
                    return target != nullptr;
                };
                if (ztest::ZpumpUntil(inMenu, 1500))
                {
                    user.ZclickCentre(*target);
                    ztest::ZpumpFor(20);
                    return true;
                }
                // Another menu opened (the bar still followed an earlier one): closed with
                // Escape, and the title clicked again once the bar has settled.
                user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
                ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 2000);
                ztest::ZpumpFor(300);
            }
        }
        ADD_FAILURE() << "the menu \"" << title << "\" showed no entry \"" << entry << "\"";
        return false;
    }

    // The pointer moved onto the component's centre (or a point of it). A menu follows where the
    // system's pointer is (it polls it) and opens there, so the pointer itself is placed there
    // as well as the move being sent. Only with no button held: the display's own events for
    // the move carry no buttons.
    void pointTo(juce::Component& target) { pointTo(target, target.getLocalBounds().getCentre()); }
    void pointTo(juce::Component& target, juce::Point<int> p)
    {
        // Through the display server the pointer moves as a mouse moves it (a warp of the
        // pointer first would leave the move unseen by a menu); in-process the desktop's pointer
        // is put where the events sent say.
        if (!user.ZusesDisplayServer())
            juce::Desktop::setMousePosition(target.localPointToGlobal(p));
        user.ZmouseMove(target, p);
    }

    // The entry reading the text in the menu window opened last (null when none shows it).
    static juce::Component* inTopMenu(const juce::String& text)
    {
        auto* menu = juce::Component::getCurrentlyModalComponent();
        if (menu == nullptr || menu->getName() != "menu")
            return nullptr;
        return ztest::ZUser::Zfind([&](juce::Component& c)
                                   { return c.getWidth() > 0 && menu->isParentOf(&c) && ztest::ZUser::ZtextOf(c) == text; });
    }

    // The entry reading the text in the menu opened last, else in any open menu (a sub-menu the
    // pointer opened on its way, off the path, covers none of its parent's entries).
    static juce::Component* inOpenMenu(const juce::String& text)
    {
        if (auto* entry = inTopMenu(text))
            return entry;
        return ztest::ZUser::Zfind(
            [&](juce::Component& c)
            {
                auto* top = c.getTopLevelComponent();
                return c.getWidth() > 0 && top != &c && top->getName() == "menu" &&
                       juce::Component::getCurrentlyModalComponent() != nullptr && ztest::ZUser::ZtextOf(c) == text;
            });
    }

    // Walks the menu that has just opened with the pointer: each sub-menu's item is hovered until
    // the sub-menu shows the next step, and the last step is clicked once the pointer has rested
    // on it. False when a step did not show.
    bool walkOpenMenu(const juce::StringArray& path, juce::String* why = nullptr)
    {
        juce::Component* entry = nullptr;
        const auto fail = [&](const juce::String& step)
        {
            if (why != nullptr)
                *why = step;
            return false;
        };
        if (path.isEmpty() || !ztest::ZpumpUntil([&] { return (entry = inOpenMenu(path[0])) != nullptr; }, 3000))
            return fail("no \"" + path[0] + "\" shown");
        // A menu follows the pointer only a moment after it opened.
        ztest::ZpumpFor(300);
        bool walked = true;
        for (int i = 0; i + 1 < path.size() && walked; ++i)
        {
            if ((entry = inOpenMenu(path[i])) == nullptr)
            {
                walked = false;
                break;
            }
            // Rest on the sub-menu's item until the sub-menu shows the next step.
            pointTo(*entry);
            walked = ztest::ZpumpUntil([&] { return inOpenMenu(path[i + 1]) != nullptr; }, 1000);
            // A sub-menu that has no room beside its item may not follow the pointer: the
            // highlighted item is opened with the right arrow key, as a person does.
            if (!walked && inOpenMenu(path[i]) != nullptr)
            {
                user.ZkeyPress(juce::KeyPress(juce::KeyPress::rightKey));
                walked = ztest::ZpumpUntil([&] { return inOpenMenu(path[i + 1]) != nullptr; }, 1000);
            }
            if (walked)
                ztest::ZpumpFor(300);
        }
        if (!walked)
            return fail("a sub-menu did not open");
        if ((entry = inOpenMenu(path[path.size() - 1])) == nullptr)
            return fail("no \"" + path[path.size() - 1] + "\" shown");
        pointTo(*entry);
        ztest::ZpumpFor(50);
        if ((entry = inOpenMenu(path[path.size() - 1])) == nullptr)
            return fail("the menu closed before \"" + path[path.size() - 1] + "\" was clicked");
        user.ZclickCentre(*entry);
        ztest::ZpumpFor(20);
        return true;
    }

    // Opens the menu bar's menu of this title and walks its sub-menus with the pointer: each
    // sub-menu's item is hovered until the sub-menu shows the next step, and the last step is
    // clicked once the pointer has rested on it. Entries are looked up only in open menus, the
    // one opened last first, so a text shown elsewhere is never taken.
    bool chooseFromMenuBar(const juce::String& title, const juce::StringArray& path)
    {
        if (path.isEmpty())
            return false;
        if (!ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 3000))
            ADD_FAILURE() << "still modal: " << juce::Component::getCurrentlyModalComponent()->getName();
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (attempt > 0)
            {
                // A level that did not open: the menus are closed and the walk starts again.
                while (juce::Component::getNumCurrentlyModalComponents() > 0 &&
                       user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey)))
                    ztest::ZpumpFor(50);
                ztest::ZpumpUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 2000);
                ztest::ZpumpFor(300);
            }
            auto* bar = ztest::ZUser::Zfind(
                [&](juce::Component& c)
                {
                    return c.getWidth() > 0 && dynamic_cast<juce::MenuBarComponent*>(c.getParentComponent()) != nullptr &&
                           ztest::ZUser::ZtextOf(c) == title;
                });
            if (bar == nullptr)
                return false;
            pointTo(*bar);
            user.ZclickCentre(*bar);
            if (walkOpenMenu(path))
                return true;
        }
        ADD_FAILURE() << "the menu \"" << title << "\" did not reach \"" << path.joinIntoString(" > ") << "\"";
        return false;
    }

    // File > Open Project..., the file typed into the chooser.
    bool openProjectFromFileMenu(const juce::File& file)
    {
        log.steps.removeString("project opened");
        ztest::ZFileChooserAnswerer chooser(file, "Open");
        if (!chooseMenu({label(2), label(9)}))
            return false;
        const bool opened = runUntilStep("project opened");
        if (!opened || !chooser.answered)
            ADD_FAILURE() << "chooser answered " << chooser.answered << ", steps " << log.steps.joinIntoString(", ");
        return opened && chooser.answered;
    }

    // File > Save Project As, the file typed into the chooser; true once the file is written
    // and heads the recent list.
    bool saveProjectAs(const juce::File& file)
    {
        ztest::ZFileChooserAnswerer chooser(file, "Save");
        if (!chooseMenu({label(2), label(11)}))
            return false;
        return ztest::ZpumpUntil(
                   [&]
                   {
                       return chooser.answered && file.existsAsFile() &&
                              ZSystemSetting::C_Singleton.recentProjects[0] == file.getFullPathName();
                   },
                   10000) &&
               console().ZgetProjectContainer() != nullptr && !console().ZgetProjectContainer()->modified;
    }

    // File > Save Project; true once the project file has been written again (the writer
    // replaces the file, so it is a new file on the disk).
    bool saveProject()
    {
        auto* project = console().ZgetProjectContainer();
        if (project == nullptr)
            return false;
        const juce::String path = project->projectFilePath;
        const auto before = inodeOf(path);
        if (!chooseMenu({label(2), label(10)}))
            return false;
        return ztest::ZpumpUntil([&] { return inodeOf(path) != before && inodeOf(path) != 0; });
    }

    static ino_t inodeOf(const juce::String& path)
    {
        struct stat info
        {
        };
        return ::stat(path.toRawUTF8(), &info) == 0 ? info.st_ino : 0;
    }

    // File > Exit; a question on the way (a modified project) is answered with the button given.
    // True once the window has closed.
    bool quitFromFileMenu(const juce::String& answer = {})
    {
        std::unique_ptr<ztest::ZAlertClicker> clicker;
        if (answer.isNotEmpty())
            clicker = std::make_unique<ztest::ZAlertClicker>(answer);
        if (!chooseMenu({label(2), label(14)}))
            return false;
        return waitForQuitAndClose(10000);
    }

    // File > Open Recent Project > the index-th entry: the File menu opened with the mouse, the
    // sub-menu walked with the arrow keys (its third item; Right opens it on its first entry)
    // and the entry taken with Return. Checks the entry reads as the list holds it.
    bool openRecentProject(int index)
    {
        const juce::String path = ZSystemSetting::C_Singleton.recentProjects[index];
        if (path.isEmpty())
            return false;
        log.steps.removeString("project opened");
        for (int attempt = 0; attempt < 3 && ztest::ZUser::ZfindText(label(954)) == nullptr; ++attempt)
        {
            if (!user.ZclickText(label(2)))
                return false;
            ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(label(954)) != nullptr; }, 1000);
        }
        ztest::ZpumpFor(300);
        for (int i = 0; i < 3; ++i)
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::rightKey));
        if (!ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(path) != nullptr; }, 2000))
        {
            ADD_FAILURE() << "the recent list shows no " << path;
            return false;
        }
        for (int i = 0; i < index; ++i)
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        return runUntilStep("project opened");
    }

    // ---- on the canvases ----

    // A point inside the component where it is the topmost thing a person sees (not under
    // another panel; with ownSpotOnly not under one of its children either); none when it is
    // covered everywhere.
    static std::optional<juce::Point<int>> visiblePointOf(juce::Component& target, bool ownSpotOnly = false)
    {
        auto* peer = target.getPeer();
        if (peer == nullptr || !target.isShowing())
            return std::nullopt;
        auto& top = peer->getComponent();
        const auto bounds = target.getLocalBounds().reduced(2);
        // A grid fine enough to find a strip a panel leaves uncovered, middle first.
        constexpr int n = 32;
        for (int fy = n / 2, sy = 0; fy > 0 && fy < n; fy += (++sy % 2 ? sy : -sy))
            for (int fx = n / 2, sx = 0; fx > 0 && fx < n; fx += (++sx % 2 ? sx : -sx))
            {
                const juce::Point<int> p(bounds.getX() + bounds.getWidth() * fx / n,
                                         bounds.getY() + bounds.getHeight() * fy / n);
                auto* hit = top.getComponentAt(top.getLocalPoint(&target, p));
                if (hit != nullptr && (hit == &target || (!ownSpotOnly && target.isParentOf(hit))))
                    return p;
            }
        return std::nullopt;
    }

    // A point of the target, nearest its top left corner, where the target and the point `extent`
    // below and right of it are both the topmost thing a person sees; none when no such point.
    static std::optional<juce::Point<int>> visibleSpotFor(juce::Component& target, juce::Point<int> extent)
    {
        auto* peer = target.getPeer();
        if (peer == nullptr || !target.isShowing())
            return std::nullopt;
        auto& top = peer->getComponent();
        const auto shows = [&](juce::Point<int> p)
        {
            auto* hit = top.getComponentAt(top.getLocalPoint(&target, p));
            return hit != nullptr && (hit == &target || target.isParentOf(hit));
        };
        const auto bounds = target.getLocalBounds().reduced(2);
        for (int y = bounds.getY(); y + extent.y < bounds.getBottom(); y += 4)
            for (int x = bounds.getX(); x + extent.x < bounds.getRight(); x += 4)
                if (const juce::Point<int> p(x, y); shows(p) && shows(p + extent) &&
                                                    shows(p + juce::Point<int>(extent.x, 0)) &&
                                                    shows(p + juce::Point<int>(0, extent.y)))
                    return p;
        return std::nullopt;
    }

    // The on-screen block of a model object in an editor canvas.
    static juce::Component* blockOf(ZBaseEditor& editor, const ZBaseObject* model)
    {
        return dynamic_cast<juce::Component*>(editor.ZgetGUIObjectOf(model));
    }

    // The open block menu walked by the pointer; a walk that failed closes the menus and says so.
    bool walkBlockMenu(const juce::StringArray& path)
    {
        juce::String why;
        if (walkOpenMenu(path, &why))
            return true;
        juce::StringArray shown;
        ztest::ZUser::ZforEachShowing(
            [&](juce::Component& c)
            {
                if (c.getTopLevelComponent()->getName() == "menu" && ztest::ZUser::ZtextOf(c).isNotEmpty())
                    shown.add(ztest::ZUser::ZtextOf(c));
                return false;
            });
        ADD_FAILURE() << "the block's menu did not reach \"" << path.joinIntoString(" > ") << "\" (" << why
                      << "; the menus show \"" << shown.joinIntoString("\", \"") << "\"): " << screenState();
        while (juce::Component::getNumCurrentlyModalComponents() > 0 &&
               user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey)))
            ztest::ZpumpFor(50);
        return false;
    }

    // Right-clicks the block and chooses the entry `item` of its submenu `subMenuText`: the
    // pointer moves off the menus, the keys walk down to the submenu, open it and walk to the
    // entry; Return takes it.
    bool chooseFromBlockSubmenu(juce::Component& block, const juce::String& subMenuText, const juce::String& item)
    {
        auto* gui = dynamic_cast<ZGUIComponent*>(&block);
        if (gui == nullptr)
            return false;
        rightClick(block, {block.getWidth() / 2, 8});
        if (!ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(subMenuText) != nullptr; }))
        {
            ADD_FAILURE() << "the menu has no entry \"" << subMenuText << "\"";
            return false;
        }
        juce::PopupMenu menu;
        gui->ZpreparePopup(&menu);
        const auto selectable = [](const juce::PopupMenu::Item& entry)
        {
            return entry.isEnabled && !entry.isSeparator &&
                   (entry.subMenu != nullptr ? entry.subMenu->getNumItems() > 0 : entry.itemID != 0);
        };
        int downs = 0, inside = -1;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        {
            const auto& entry = it.getItem();
            downs += selectable(entry) ? 1 : 0;
            if (entry.subMenu != nullptr && entry.text == subMenuText)
            {
                int index = 0;
                for (juce::PopupMenu::MenuItemIterator sub(*entry.subMenu); sub.next();
                     index += selectable(sub.getItem()) ? 1 : 0)
                    if (sub.getItem().text == item)
                    {
                        inside = index;
                        break;
                    }
                break;
            }
        }
        if (inside < 0)
        {
            ADD_FAILURE() << "the submenu \"" << subMenuText << "\" has no entry \"" << item << "\"";
            return false;
        }
        // Through the display server the menu opens under the pointer, which highlights an entry
        // the keys would count from: the pointer walks the menu, as a person's does.
        if (user.ZusesDisplayServer())
            return walkBlockMenu({subMenuText, item});
        pointerOffMenus(block);
        for (int i = 0; i < downs; ++i)
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::rightKey));
        if (!ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(item) != nullptr; }))
        {
            ADD_FAILURE() << "the submenu \"" << subMenuText << "\" did not open on \"" << item << "\"";
            return false;
        }
        for (int i = 0; i < inside; ++i)
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        return true;
    }

    // Right-clicks the block and chooses its top-level entry `item` with the keys.
    bool chooseFromBlockMenu(juce::Component& block, const juce::String& item)
    {
        auto* gui = dynamic_cast<ZGUIComponent*>(&block);
        if (gui == nullptr)
            return false;
        juce::PopupMenu menu;
        gui->ZpreparePopup(&menu);
        int downs = 0;
        bool found = false;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next() && !found;)
        {
            const auto& entry = it.getItem();
            if (entry.isEnabled && !entry.isSeparator &&
                (entry.subMenu != nullptr ? entry.subMenu->getNumItems() > 0 : entry.itemID != 0))
                ++downs;
            found = entry.text == item;
        }
        if (!found)
        {
            ADD_FAILURE() << "the block's menu has no entry \"" << item << "\"";
            return false;
        }
        rightClick(block, {block.getWidth() / 2, 8});
        if (!ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(item) != nullptr; }))
        {
            ADD_FAILURE() << "the block's menu did not open";
            return false;
        }
        if (user.ZusesDisplayServer())
            return walkBlockMenu({item});
        pointerOffMenus(block);
        for (int i = 0; i < downs; ++i)
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        return true;
    }

    // Right-clicks the block and chooses the entry `item` of its mapping submenu.
    bool chooseFromMappingSubmenu(juce::Component& block, const juce::String& item)
    {
        return chooseFromBlockSubmenu(block, label(246), item);
    }

    // The MAC text of a loopback processor as the program writes it.
    static juce::String macText(const ztest::TolmarTestPeer& peer) { return peer.options.mac.toUpperCase(); }

    // A spot of a screenshot: a point of a component (in its coordinates) and the colour it shows.
    struct ScreenSpot
    {
        juce::Component* component;
        juce::Point<int> at;
        juce::Colour colour;
        juce::String what;
    };

    // The image of what the component shows with its children, as on the screen.
    static juce::Image screenshotOf(juce::Component& component)
    {
        return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    }

    // The part of the component inside every one of its parents up to the screen (a viewport's
    // scrolled-out content shows nowhere), in the screen's coordinates.
    static juce::Rectangle<int> shownArea(juce::Component& screen, juce::Component& component)
    {
        auto area = screen.getLocalArea(&component, component.getLocalBounds());
        for (auto* parent = component.getParentComponent(); parent != nullptr && parent != &screen;
             parent = parent->getParentComponent())
            area = area.getIntersection(screen.getLocalArea(parent, parent->getLocalBounds()));
        return area.getIntersection(screen.getLocalBounds());
    }

    // A screenshot of the console checked on structure and colours: every component listed
    // shows inside it and is drawn there (not one flat colour), every spot has its colour. A
    // failure names the stage and leaves the image in the test artefacts. True when all held.
    bool checkScreenshot(const juce::String& stage, const std::vector<juce::Component*>& drawn,
                         const std::vector<ScreenSpot>& spots)
    {
        auto& screen = console();
        const juce::Image shot = screenshotOf(screen);
        bool ok = true;
        for (auto* component : drawn)
        {
            const auto area = component != nullptr && component->isShowing()
                                  ? shownArea(screen, *component).getIntersection(shot.getBounds())
                                  : juce::Rectangle<int>();
            const auto first = area.isEmpty() ? juce::Colour() : shot.getPixelAt(area.getX(), area.getY());
            if (area.isEmpty() || ztest::ZcountPixels(shot, area, [&](juce::Colour c) { return c != first; }) == 0)
            {
                const auto saved = ztest::ZsavePNG(shot, stage);
                ADD_FAILURE() << stage << ": " << (component != nullptr ? component->getName() : juce::String("null"))
                              << " is not drawn on the screen (image saved to " << saved.getFullPathName() << ")";
                ok = false;
            }
        }
        for (const auto& spot : spots)
            ok = spot.component != nullptr &&
                 ztest::ZexpectPixel(shot, screen.getLocalPoint(spot.component, spot.at), spot.colour, 3,
                                     stage + " - " + spot.what) &&
                 ok;
        return ok;
    }

    // Double-clicks the visible part of a block.
    bool doubleClickBlock(juce::Component& block)
    {
        const auto p = visiblePointOf(block);
        if (!p)
        {
            ADD_FAILURE() << "the block is covered";
            return false;
        }
        user.ZdoubleClick(block, *p);
        ztest::ZpumpFor(30);
        return true;
    }

    // The open project's device of that name.
    ZBaseObject* projectDevice(const juce::String& name) const
    {
        if (auto* project = console().ZgetProjectContainer())
            for (auto* child : project->children)
                if (dynamic_cast<ZBaseDevice*>(child) != nullptr)
                    if (auto* named = dynamic_cast<ZNamedComponent*>(child); named != nullptr && named->name == name)
                        return child;
        return nullptr;
    }

    // Opens the device's editor (its schematic, or its pages) by double-clicking its block on
    // the project canvas; the child panel, or null.
    ZEditorPanel* openDeviceEditor(const juce::String& deviceName)
    {
        auto* panel = console().ZgetProjectEditorPanel();
        auto* device = projectDevice(deviceName);
        if (panel == nullptr || panel->editor == nullptr || device == nullptr)
            return nullptr;
        auto* block = blockOf(*panel->editor, device);
        if (block == nullptr || !doubleClickBlock(*block))
            return nullptr;
        // The editor opens once the window has had the whole double-click, later on a busy machine.
        const auto key = ZEditorPanel::ZchildKey(device->componentID, 0);
        const auto shown = [&]
        {
            auto found = panel->childEditorPanels.find(key);
            return found != panel->childEditorPanels.end() && found->second->isVisible();
        };
        if (!ztest::ZpumpUntil(shown, 10000))
            return nullptr;
        return panel->childEditorPanels.find(key)->second.get();
    }

    // The module of that name in the device's first schematic.
    ZDSPModuleComponent* schematicModule(const juce::String& deviceName, const juce::String& moduleName) const
    {
        auto* dsp = dynamic_cast<ZTolmarDSPDevice*>(projectDevice(deviceName));
        auto* schematic = dsp != nullptr ? dsp->zgetFirstSchematic() : nullptr;
        if (schematic != nullptr)
            for (auto* child : schematic->children)
                if (auto* module = dynamic_cast<ZDSPModuleComponent*>(child);
                    module != nullptr && module->name == moduleName)
                    return module;
        return nullptr;
    }

    // Opens the module's control page by double-clicking it in the device's schematic panel.
    ZControlPanel* openModulePage(ZEditorPanel& schematicPanel, const juce::String& deviceName,
                                  const juce::String& moduleName)
    {
        auto* module = schematicModule(deviceName, moduleName);
        if (module == nullptr || schematicPanel.editor == nullptr)
            return nullptr;
        auto* block = blockOf(*schematicPanel.editor, module);
        if (block == nullptr || !doubleClickBlock(*block))
            return nullptr;
        auto found = schematicPanel.childControlPanels.find(module->componentID);
        return found != schematicPanel.childControlPanels.end() ? found->second.get() : nullptr;
    }

    // The first dial bound to a parameter on a page (a control display or a page editor).
    static ZGUIControlDialComponent* firstBoundDial(ZBaseContainer& page)
    {
        for (auto* child : page.ZgetChildList())
            if (auto* dial = dynamic_cast<ZGUIControlDialComponent*>(child))
                if (auto* model = dial->ZgetDialModel(); model != nullptr && !model->parameterList.isEmpty())
                    return dial;
        return nullptr;
    }

    // Opens the device's schematic and the module's control page by mouse; the page's first bound
    // dial (null when none) and the control string the processor knows its parameter by.
    ZGUIControlDialComponent* moduleDial(const juce::String& device, const juce::String& module,
                                         juce::String& controlString)
    {
        auto* schematicPanel = openDeviceEditor(device);
        auto* page = schematicPanel != nullptr ? openModulePage(*schematicPanel, device, module) : nullptr;
        auto* dial = page != nullptr && page->display != nullptr ? firstBoundDial(*page->display) : nullptr;
        auto* control = dial != nullptr ? dial->ZgetControlModel() : nullptr;
        auto* parameter =
            control != nullptr ? dynamic_cast<ZDSPZorvanParameterID*>(control->parameterList.getFirst()) : nullptr;
        if (parameter == nullptr)
            return nullptr;
        parameter->ZupdateZorvanControlString();
        controlString = parameter->controlString;
        return dial;
    }

    // Opens the control panel device's pages and picks the named page in the page list with the
    // mouse; the first dial bound on it (in its editor), or null.
    ZGUIControlDialComponent* showPageOfPanel(const juce::String& panelDevice, const juce::String& pageName)
    {
        auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(openDeviceEditor(panelDevice));
        if (pages == nullptr)
            return nullptr;
        int row = -1;
        for (int i = 0; i < pages->pageList.ZgetNumPages(); ++i)
            if (pages->pageList.ZgetPageName(i) == pageName)
                row = i;
        if (row < 0)
            return nullptr;
        user.Zclick(*pages->pageList.treeView, pages->pageList.ZgetPageItemBounds(row).getCentre());
        if (!ztest::ZpumpUntil([&] { return pages->currentPage == row; }))
            return nullptr;
        auto* pageEditor = pages->ZgetPageEditor(row);
        return pageEditor != nullptr ? firstBoundDial(*pageEditor) : nullptr;
    }

    // Adds a page named pageName to the control panel device with the page list's Add button,
    // then drags the first dial of the module's control page onto it (Ctrl+click selects the
    // dial, a drag of the selection carries it and its parameter). Returns the dial on the new
    // page (in its editor), or null.
    ZGUIControlDialComponent* addControlPageWithDialOn(const juce::String& panelDevice, const juce::String& dspDevice,
                                                       const juce::String& moduleName, const juce::String& pageName)
    {
        auto* pages = dynamic_cast<ZMultiPageEditorPanel*>(openDeviceEditor(panelDevice));
        if (pages == nullptr)
        {
            ADD_FAILURE() << "no page editor opened for " << panelDevice;
            return nullptr;
        }
        const int before = pages->pageEditors.size();
        user.ZclickCentre(pages->pageList.addButton);
        auto* prompt = ztest::ZUser::ZfindOf<juce::TextEditor>(
            [](juce::TextEditor& e) { return e.findParentComponentOfClass<juce::DialogWindow>() != nullptr; });
        if (!ztest::ZpumpUntil(
                [&]
                {
                    prompt = ztest::ZUser::ZfindOf<juce::TextEditor>(
                        [](juce::TextEditor& e)
                        { return e.findParentComponentOfClass<juce::DialogWindow>() != nullptr; });
                    return prompt != nullptr;
                }))
        {
            ADD_FAILURE() << "no page name prompt";
            return nullptr;
        }
        // The prompt of a new page is titled as one, not as a rename.
        EXPECT_EQ(prompt->findParentComponentOfClass<juce::DialogWindow>()->getName(),
                  ZLabelText::ZgetLabelText(ZLABEL_ADD_PAGE));
        user.ZclickCentre(*prompt);
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        user.Ztype(pageName);
        if (!user.ZclickText(label(79)) ||
            !ztest::ZpumpUntil([&] { return pages->pageEditors.size() == before + 1 && pages->currentPage == before; }))
        {
            ADD_FAILURE() << "the page was not added";
            return nullptr;
        }
        auto* pageEditor = pages->ZgetPageEditor(pages->currentPage);

        auto* schematic = openDeviceEditor(dspDevice);
        auto* modulePage = schematic != nullptr ? openModulePage(*schematic, dspDevice, moduleName) : nullptr;
        auto* source =
            modulePage != nullptr && modulePage->display != nullptr ? firstBoundDial(*modulePage->display) : nullptr;
        if (pageEditor == nullptr || source == nullptr)
        {
            ADD_FAILURE() << "no module page with a dial for " << moduleName;
            return nullptr;
        }
        // Ctrl+click selects the dial; its selection cover then carries the drag. The dropped dial
        // has its corner at the drop, so the drop leaves room for the whole dial in view.
        const auto grip = visiblePointOf(*source);
        const auto drop = visibleSpotFor(*pageEditor, source->getLocalBounds().getBottomRight());
        if (!grip || !drop)
        {
            ADD_FAILURE() << "the dial or the page is covered";
            return nullptr;
        }
        user.Zclick(*source, *grip, juce::ModifierKeys::ctrlModifier);
        // A press sooner than the double-click time would be the selecting click's second one.
        ztest::ZpumpFor(user.ZusesDisplayServer() ? juce::MouseEvent::getDoubleClickTimeout() + 100 : 30);
        user.ZdragAndRelease(*source, *grip, *pageEditor, *drop, {}, 12);
        if (!ztest::ZpumpUntil([&] { return firstBoundDial(*pageEditor) != nullptr; }, 3000))
        {
            ADD_FAILURE() << "the dial did not land on the page";
            return nullptr;
        }
        return firstBoundDial(*pageEditor);
    }

    // Turns the dial as a person does: drags its knob or slider by dy pixels (up is positive
    // turning) and lets go. True when its shown value changed.
    bool turnDial(ZGUIControlDialComponent& dial, int dy)
    {
        juce::Component* knob = dial.mainThumb != nullptr ? static_cast<juce::Component*>(dial.mainThumb.get()) : &dial;
        const int before = dial.ZgetShownValue();
        const auto grip = visiblePointOf(*knob);
        if (!grip)
        {
            ADD_FAILURE() << "the dial is covered";
            return false;
        }
        user.ZdragAndRelease(*knob, *grip, *knob, *grip + juce::Point<int>(0, -dy), {}, 6);
        return ztest::ZpumpUntil([&] { return dial.ZgetShownValue() != before; }, 2000);
    }

    // Chooses the entry itemID of a control widget's pop-up as a person does: Ctrl+click selects
    // the widget, a right-click on a spot of its own (its knob takes no right click) opens the
    // menu, the pointer moves off it and the keys walk to the entry (Right opens a sub-menu on its
    // first entry), Return takes it. False when the menu does not open or holds no such entry.
    bool chooseFromWidgetPopup(ZGUIControlComponent& widget, int itemID)
    {
        const auto spot = visiblePointOf(widget, true);
        if (!spot)
        {
            ADD_FAILURE() << "the widget is covered";
            return false;
        }
        user.Zclick(widget, *spot, juce::ModifierKeys::ctrlModifier);
        ztest::ZpumpFor(30);
        // The entries of the menu the selected widget shows, to count the keys by.
        juce::PopupMenu menu;
        widget.ZpreparePopup(&menu);
        const auto selectable = [](const juce::PopupMenu::Item& entry)
        {
            return entry.isEnabled && !entry.isSeparator &&
                   (entry.subMenu != nullptr ? entry.subMenu->getNumItems() > 0 : entry.itemID != 0);
        };
        int downs = 0, inside = -1;
        bool found = false;
        juce::String shown;
        for (juce::PopupMenu::MenuItemIterator it(menu); !found && it.next();)
        {
            const auto& entry = it.getItem();
            if (!selectable(entry))
                continue;
            ++downs;
            if (shown.isEmpty())
                shown = entry.text;
            found = entry.itemID == itemID && entry.subMenu == nullptr;
            if (entry.subMenu != nullptr)
            {
                int index = 0;
                for (juce::PopupMenu::MenuItemIterator sub(*entry.subMenu); sub.next();)
                {
                    if (sub.getItem().itemID == itemID)
                    {
                        inside = index;
                        found = true;
                        break;
                    }
                    index += selectable(sub.getItem()) ? 1 : 0;
                }
            }
        }
        if (!found)
        {
            ADD_FAILURE() << "the widget's menu has no entry " << itemID;
            return false;
        }
        rightClick(widget, *spot);
        if (!ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(shown) != nullptr; }, 2000))
        {
            ADD_FAILURE() << "the widget's menu did not open";
            return false;
        }
        pointerOffMenus(widget);
        ztest::ZpumpFor(100);
        for (int i = 0; i < downs; ++i)
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
        if (inside >= 0)
        {
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::rightKey));
            ztest::ZpumpFor(200);
            for (int i = 0; i < inside; ++i)
                user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey));
        }
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        return true;
    }

    // ---- designing: the steps a person takes in the project view ----

    // First start: the region and language dialogs answered with Ok, up to the start-up dialog.
    void answerFirstRunDialogs()
    {
        ASSERT_TRUE(runUntilStep("region dialog"));
        ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(79))); // Ok
        ASSERT_TRUE(runUntilStep("language dialog"));
        ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(79)));
        ASSERT_TRUE(runUntilStep("startup dialog")) << log.steps.joinIntoString(", ");
    }

    // First start, then "New Design Project" in the start-up dialog: a new Tolmar series project
    // shown in the project view.
    void startNewDesignProject()
    {
        startApplication();
        answerFirstRunDialogs();
        ASSERT_TRUE(user.ZclickText(ZLabelText::ZgetLabelText(515))); // New Design Project
        ASSERT_TRUE(runUntilStep("project created")) << log.steps.joinIntoString(", ");
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return projectEditor() != nullptr && projectEditor()->isShowing(); }));
        ztest::ZpumpFor(50);
    }

    // File, New Project from the menu bar (no dialog open): a new Tolmar series project.
    void newProjectByMenu()
    {
        log.steps.removeString("project created");
        ASSERT_TRUE(chooseMenu({ZLabelText::ZgetLabelText(2), ZLabelText::ZgetLabelText(8)}));
        ASSERT_TRUE(runUntilStep("project created")) << log.steps.joinIntoString(", ");
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return projectEditor() != nullptr && projectEditor()->isShowing(); }));
        ztest::ZpumpFor(50);
    }

    ZProjectEditor* projectEditor() const
    {
        auto* panel = window != nullptr ? console().ZgetProjectEditorPanel() : nullptr;
        return panel != nullptr ? dynamic_cast<ZProjectEditor*>(panel->editor) : nullptr;
    }
    static ZComponentSelectionDisplay& library() { return *ZComponentSelectionPanel::C_Singleton->display; }
    static ZObjectPropertyDisplay& inspector() { return *ZObjectPropertyPanel::C_Singleton->propertyDisplay; }

    // Whether a library leaf reads the text, its maker's name before it ("Maker - ") and its
    // model after it (" (model)") aside.
    static bool zleafReads(juce::String name, const juce::String& text)
    {
        if (name.contains(" - "))
            name = name.fromFirstOccurrenceOf(" - ", false, false);
        if (name != text && name.endsWithChar(')') && name.contains(" ("))
            name = name.upToLastOccurrenceOf(" (", false, false);
        return name == text;
    }

    // Types the text into the library's search field (replacing what was there) and waits for
    // the first result leaf that reads that text (see zleafReads); null when none shows.
    juce::TreeViewItem* searchLibrary(const juce::String& text)
    {
        auto& lib = library();
        user.ZclickCentre(lib.searchEditor);
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 'a'));
        user.Ztype(text);
        juce::TreeViewItem* found = nullptr;
        ztest::ZpumpUntil(
            [&]
            {
                auto* root = lib.treeView.getRootItem();
                for (int i = 0; root != nullptr && i < root->getNumSubItems(); ++i)
                    if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(root->getSubItem(i));
                        found == nullptr && leaf != nullptr && zleafReads(leaf->name, text))
                        found = leaf;
                return found != nullptr;
            },
            2000);
        return found;
    }

    // Finds the library leaf that reads the text (through the search field) and drags it onto
    // the target at the point (the target's coordinates). False when no such leaf shows.
    bool dropLibraryLeaf(const juce::String& text, juce::Component& target, juce::Point<int> at)
    {
        auto* item = searchLibrary(text);
        if (item == nullptr)
        {
            juce::StringArray shown;
            if (auto* root = library().treeView.getRootItem())
                for (int i = 0; i < root->getNumSubItems(); ++i)
                    if (auto* leaf = dynamic_cast<ZTreeLeafItem*>(root->getSubItem(i)))
                        shown.add(leaf->name);
            ADD_FAILURE() << "the library shows no \"" << text << "\" (search field \""
                          << library().searchEditor.getText() << "\"; shown: " << shown.joinIntoString(", ") << ")";
            return false;
        }
        auto& tree = library().treeView;
        const auto row = item->getItemPosition(true);
        user.ZdragAndRelease(tree, {row.getX() + 20, row.getCentreY()}, target, at, {}, 10);
        ztest::ZpumpUntil([&] { return !library().isDragAndDropActive(); });
        ztest::ZpumpFor(30);
        return true;
    }
    bool dropLibraryLeaf(const juce::String& text, juce::Point<int> at)
    {
        auto* editor = projectEditor();
        return editor != nullptr && dropLibraryLeaf(text, *editor, at);
    }

    // The block of a model component on an editor.
    static ZGUIConnectivityComponent* connectivityBlockOf(ZBaseEditor& editor, ZComponent* model)
    {
        return dynamic_cast<ZGUIConnectivityComponent*>(editor.ZgetGUIObjectOf(model));
    }

    // Double-clicks the block and waits for the editor of its schematic; null when none opened.
    ZSchematicEditor* openSchematicOfBlock(ZComponent* device)
    {
        auto* editor = projectEditor();
        auto* block = editor != nullptr ? connectivityBlockOf(*editor, device) : nullptr;
        if (block == nullptr)
            return nullptr;
        user.ZdoubleClick(*block, {block->getWidth() / 2, block->getHeight() / 2});
        ZSchematicEditor* schematic = nullptr;
        ztest::ZpumpUntil(
            [&]
            {
                auto* panel = console().ZgetProjectEditorPanel();
                auto found = panel->childEditorPanels.find(ZEditorPanel::ZchildKey(device->componentID, 0));
                if (found != panel->childEditorPanels.end())
                    schematic = dynamic_cast<ZSchematicEditor*>(found->second->editor);
                return schematic != nullptr && schematic->isShowing();
            },
            3000);
        ztest::ZpumpFor(30);
        return schematic;
    }

    // Drags from an output pin of one block onto an input pin of another.
    void wirePins(ZBaseEditor& editor, ZComponent* from, int output, ZComponent* to, int input)
    {
        auto* a = connectivityBlockOf(editor, from);
        auto* b = connectivityBlockOf(editor, to);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        auto* out = a->ZgetOutputPin(output);
        auto* in = b->ZgetInputPin(input);
        ASSERT_TRUE(out != nullptr && in != nullptr);
        user.ZdragAndRelease(*out, out->getLocalBounds().getCentre(), *in, in->getLocalBounds().getCentre());
        ztest::ZpumpUntil([&] { return !editor.isDragAndDropActive(); });
        ztest::ZpumpFor(20);
    }

    // The dialog window of this title on screen, or null.
    static juce::DialogWindow* dialogTitled(const juce::String& title)
    {
        return ztest::ZUser::ZfindOf<juce::DialogWindow>([&](juce::DialogWindow& w) { return w.getName() == title; });
    }

    // Waits for the dialog of this title and closes it with its button of this caption; false
    // when it did not open or close.
    bool closeDialogByMouse(const juce::String& title, const juce::String& button)
    {
        juce::DialogWindow* dialog = nullptr;
        if (!ztest::ZpumpUntil([&] { return (dialog = dialogTitled(title)) != nullptr; }, 3000))
        {
            ADD_FAILURE() << "no dialog \"" << title << "\" opened";
            return false;
        }
        auto* target = ztest::ZUser::Zfind([&](juce::Component& c)
                                           { return dialog->isParentOf(&c) && ztest::ZUser::ZtextOf(c) == button; });
        if (target == nullptr)
        {
            ADD_FAILURE() << "the dialog \"" << title << "\" shows no " << button;
            return false;
        }
        user.ZclickCentre(*target);
        if (!ztest::ZpumpUntil([&] { return dialogTitled(title) == nullptr; }, 3000))
        {
            ADD_FAILURE() << "the dialog \"" << title << "\" stayed open";
            return false;
        }
        ztest::ZpumpFor(50);
        return true;
    }

    // The device card dialog ("Device Option Configuration") closed with its Ok button.
    bool closeCardDialogByMouse()
    {
        return closeDialogByMouse(ZLabelText::ZgetLabelText(674), ZLabelText::ZgetLabelText(79));
    }

    // Clicks the block's middle, selecting it alone; the editor then takes the keys. Right after
    // a dialog closed the window may take the focus back late: as a person does when keys do
    // nothing, the block is clicked again.
    // What stands between an injected click at the centre of the component and the component: the
    // modal window, the component the click reaches, the focus owner. For failure messages.
    static juce::String inputStateAt(juce::Component& target)
    {
        juce::String s;
        if (auto* modal = juce::Component::getCurrentlyModalComponent())
            s << "modal: " << typeid(*modal).name() << " \"" << modal->getName() << "\"; ";
        else
            s << "nothing modal; ";
        if (auto* peer = target.getPeer())
        {
            auto& top = peer->getComponent();
            const auto at = top.getLocalPoint(&target, target.getLocalBounds().getCentre());
            if (auto* hit = top.getComponentAt(at))
                s << "click reaches " << typeid(*hit).name() << (hit == &target || target.isParentOf(hit) ? " (the target); " : "; ");
            s << "window focused: " << (peer->isFocused() ? "yes; " : "no; ");
        }
        if (auto* focus = juce::Component::getCurrentlyFocusedComponent())
            s << "focus: " << typeid(*focus).name();
        else
            s << "no focus";
        return s;
    }

    void selectBlock(ZBaseEditor& editor, ZComponent* model)
    {
        auto* block = connectivityBlockOf(editor, model);
        ASSERT_NE(block, nullptr);
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            // A click that did not keep the focus is repeated only after the double-click time:
            // sooner, the two would be a double-click, which opens the block's own editor.
            if (attempt > 0)
                ztest::ZpumpFor(juce::MouseEvent::getDoubleClickTimeout() + 100);
            user.ZclickCentre(*block);
            // The focus must stay: a late focus event of the window can still take it away.
            ztest::ZpumpFor(150);
            if (editor.hasKeyboardFocus(true) && editor.ZgetSelectedComponents().contains(block))
                break;
        }
    }

    // Types into the inspector's text box of the property (all of its text replaced), then Return.
    void editInInspector(int propertyID, const juce::String& typed)
    {
        auto* box = inspector().ZgetBox(propertyID);
        ASSERT_TRUE(box != nullptr && inspector().ZisPropertyShown(propertyID));
        auto* ui = box->ZgetPropertyUI();
        ASSERT_TRUE(ui != nullptr && ui->isShowing());
        user.ZclickCentre(*ui);
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 'a'));
        user.Ztype(typed);
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        ztest::ZpumpFor(30);
    }

    bool openChoiceList(juce::Component& box) { return user.ZopenChoiceList(box); }
    bool chooseInList(juce::Component& box, const juce::String& text) { return user.ZchooseInList(box, text); }

    // Opens the inspector's choice box of the property and moves the choice by `steps` with the
    // arrow keys (down when positive), then Return.
    void chooseInInspector(int propertyID, int steps)
    {
        auto* box = inspector().ZgetBox(propertyID);
        ASSERT_TRUE(box != nullptr && inspector().ZisPropertyShown(propertyID));
        auto* ui = box->ZgetPropertyUI();
        ASSERT_TRUE(ui != nullptr && ui->isShowing());
        ASSERT_TRUE(openChoiceList(*ui));
        for (int i = 0; i < std::abs(steps); ++i)
            user.ZkeyPress(juce::KeyPress(steps > 0 ? juce::KeyPress::downKey : juce::KeyPress::upKey));
        user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        ztest::ZpumpFor(50);
    }

    // Clicks the inspector's box of a true/false property, flipping it.
    void toggleInInspector(int propertyID)
    {
        auto* box = inspector().ZgetBox(propertyID);
        ASSERT_TRUE(box != nullptr && inspector().ZisPropertyShown(propertyID));
        auto* ui = box->ZgetPropertyUI();
        ASSERT_TRUE(ui != nullptr && ui->isShowing());
        user.ZclickCentre(*ui);
        ztest::ZpumpFor(30);
    }

    // ---- panel pages ----

    // Clicks an empty spot of the page in its editor; true once the inspector shows the page's
    // entry of that property.
    bool showPageSheet(juce::Component& pageEditor, int propertyID)
    {
        const auto spot = visiblePointOf(pageEditor, true);
        if (!spot)
        {
            ADD_FAILURE() << "the page shows no empty spot";
            return false;
        }
        user.Zclick(pageEditor, *spot);
        return ztest::ZpumpUntil([&] { return inspector().ZisPropertyShown(propertyID); }, 3000);
    }

    // The start dialogs answered up to the network view, then the project that `prepare` writes
    // (set-up, once the definition libraries are loaded) opened with File > Open Project. The
    // open project, or null; `design` is the file.
    ZProjectContainer* startAndOpenPrepared(const std::function<juce::File()>& prepare, juce::File& design)
    {
        if (!startToNetworkView())
        {
            ADD_FAILURE() << "no network view: " << log.steps.joinIntoString(", ");
            return nullptr;
        }
        design = prepare();
        if (!design.existsAsFile())
        {
            ADD_FAILURE() << "the prepared project was not written";
            return nullptr;
        }
        return openProjectFromFileMenu(design) ? console().ZgetProjectContainer() : nullptr;
    }

    // Opens the saved file again with File > Open Project and saves it with File > Save; the
    // text the file then holds (empty when a step failed).
    juce::String reopenAndSave(const juce::File& file)
    {
        if (!openProjectFromFileMenu(file) || !saveProject())
            return {};
        return file.loadFileAsString();
    }

    // Clicks a spot where the window shows the bare canvas itself (no block, item or panel button
    // on it) until the editor has the keyboard focus (the window system may take a moment on a
    // busy machine).
    void focusCanvas(ZBaseEditor& editor)
    {
        juce::Point<int> bare{900, 650};
        if (auto* top = editor.getTopLevelComponent())
            for (int y = editor.getHeight() - 20; y > 20 && bare == juce::Point<int>(900, 650); y -= 40)
                for (int x = editor.getWidth() - 20; x > 20; x -= 40)
                    if (top->getComponentAt(top->getLocalPoint(&editor, juce::Point<int>(x, y))) == &editor)
                    {
                        bare = {x, y};
                        break;
                    }
        for (int attempt = 0; attempt < 10 && !editor.hasKeyboardFocus(true); ++attempt)
        {
            user.Zclick(editor, bare);
            ztest::ZpumpUntil([&] { return editor.hasKeyboardFocus(true); }, 1000);
        }
        auto* modal = juce::Component::getCurrentlyModalComponent();
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        ASSERT_TRUE(editor.hasKeyboardFocus(true))
            << "modal: " << (modal != nullptr ? modal->getName() + " " + typeid(*modal).name() : juce::String("none"))
            << ", focused: "
            << (focused != nullptr ? focused->getName() + " " + typeid(*focused).name() : juce::String("none"))
            << ", window focused: " << (editor.getPeer() != nullptr && editor.getPeer()->isFocused());
    }

    // Presses a key with the command modifier (Ctrl here) where the keyboard focus is.
    // As X11 delivers Ctrl+letter: the letter in the key code, a control character as its text.
    bool commandKey(char key)
    {
        const auto control = (juce::juce_wchar) (juce::CharacterFunctions::toUpperCase((juce::juce_wchar) key) & 0x1f);
        return user.ZkeyPress(juce::KeyPress(key, juce::ModifierKeys::commandModifier, control));
    }

    // ---- online: loopback processors and the network view ----

    // Starts the application as on a later start without the start-up dialog: it opens on the
    // network view.
    void startOnNetworkView()
    {
        ZSystemSetting::ZinitializeApplication();
        ZSystemSetting::C_Singleton.displayStartup = false;
        ZSystemSetting::C_Singleton.modified = true;
        ZSystemSetting::ZsaveSystemXML();
        startApplication();
        ASSERT_TRUE(runUntilStep("phase 2 end")) << log.steps.joinIntoString(", ");
    }

    // Starts n more loopback Tolmar processors of the model reporting the option cards (slot,
    // card type), named "Rack-1" on in start order, heartbeating; each test's on addresses of its
    // own and MACs never used before in this process (the registry outlives each test's window, so
    // an earlier test's processor is still known under its MAC, with what that test left in it).
    void startPeers(int n, const juce::String& model = "TD-6-700700", std::vector<std::pair<int, int>> cards = {})
    {
        const int first = (int) peers.size();
        for (int i = first; i < first + n; ++i)
        {
            auto options = nextPeerOptions(i, model);
            options.cards = cards;
            peers.push_back(std::make_unique<ztest::TolmarTestPeer>(options));
            ASSERT_TRUE(peers.back()->start()) << options.address;
            // A running processor always has values to report (its built-in modules' at least).
            const std::string values = "/DSP/System/Ready:1;\r";
            peers.back()->setImage("/Dev/CurrentValue", std::vector<juce::uint8>(values.begin(), values.end()));
        }
        // One heartbeat for all the peers started so far.
        std::vector<ztest::TolmarTestPeer*> beating;
        for (auto& peer : peers)
            beating.push_back(peer.get());
        heartbeat.reset();
        heartbeat = std::make_unique<ztest::ZPeerHeartbeat>(beating);
    }

    // The options of the i-th Tolmar processor of the model this test starts, named "Rack-<i + 1>",
    // on an address and with a MAC of its own; the processors' pauses shortened.
    ztest::TolmarTestPeer::Options nextPeerOptions(int i, const juce::String& model = "TD-6-700700")
    {
        static int next = 0;
        if (!tolmarRetryPause)
        {
            tolmarRetryPause.emplace(ZTolmarDSPDeviceProxy::C_onlineRetryPauseMs, 10);
            tolmarRatePause.emplace(ZTolmarDSPDeviceProxy::C_samplingRatePauseMs, 10);
        }
        ztest::TolmarTestPeer::Options options;
        options.address = "127.0.0." + juce::String(150 + next % 60);
        options.mac = ("00-1A-2B-3C-" + juce::String::toHexString(0x5E + next / 60) + "-" +
                       juce::String::toHexString(0x10 + next % 60))
                          .toUpperCase();
        options.model = model;
        options.name = "Rack-" + juce::String(i + 1);
        ++next;
        return options;
    }

    // Plays the Tolmar processor in the host as startPeers does (values to report, heartbeating
    // with every device of the host); its MAC key, or 0.
    static juce::uint64 hostTolmarPeer(ZPeerHost& host, const ztest::TolmarTestPeer::Options& options, int index = 0)
    {
        const auto key = host.Zask("tolmar " + options.address + " " + options.mac + " " + options.model + " \"" +
                                   options.name + "\"");
        const bool started =
            key > 0 && host.Zsend("ready " + juce::String(index)) == "ok" && host.Zsend(beatLine()) == "ok";
        if (!started)
            ADD_FAILURE() << "the peer host does not play " << options.address << ": " << host.lastError;
        return started ? (juce::uint64) key : 0;
    }

    // The host's line that has its devices heartbeat to the computer every 300 ms.
    static juce::String beatLine()
    {
        return "beat 300 " + juce::String(ZNetworkEnvironment::Zport(ZTolmarService::C_discoveryPort)) + " " +
               juce::String(ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort));
    }

    // The network as a Varnello device on the address sees it, before the application starts;
    // the device's TCP port (0 when none is free).
    int varnelloTestEnvironment(const juce::String& address)
    {
        // The loopback processor answers at once: a failed full read's retry pauses would only
        // hold the test's end for seconds.
        if (!varnelloRetryPause)
            varnelloRetryPause.emplace(ZVarnelloDSPDeviceProxy::C_onlineRetryPauseMs, 10);
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.1", address};
        // The ports the loopback console network chose stay; the device's TCP port joins them.
        for (int port : {ZVarnelloService::C_udpPort, ZVarnelloService::C_udpBroadcastPort,
                         ZVarnelloService::C_udpPort3, ZTolmarService::C_discoveryPort})
            environment.ports[port] = ZNetworkEnvironment::Zport(port);
        int tcpPort = 0;
        {
            juce::StreamingSocket probe;
            if (!probe.createListener(0, address))
            {
                ADD_FAILURE() << "no TCP port on " << address;
                return 0;
            }
            tcpPort = probe.getBoundPort();
        }
        environment.ports[ZVarnelloService::C_tcpPort] = tcpPort;
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
        return tcpPort;
    }

    // Starts a loopback Varnello device of the model, named as given, before the application
    // starts: the computer's broadcasts reach it and it heartbeats to the computer, so the
    // application's Varnello service finds it.
    void startVarnelloPeer(const juce::String& model, const juce::String& name = "Panel-A")
    {
        const juce::String address = varnelloPeerAddress;
        const int tcpPort = varnelloTestEnvironment(address);
        ASSERT_NE(tcpPort, 0);
        varnelloPeer = std::make_unique<zvarnello::VarnelloTestPeer>(
            address, tcpPort, ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort));
        // Set before its threads start: they read it unguarded.
        varnelloPeer->identity.deviceModelName = model;
        varnelloPeer->identity.deviceName = name;
        ASSERT_TRUE(varnelloPeer->Zstart()) << address;
        varnelloHeartbeat = std::make_unique<VarnelloHeartbeat>(*varnelloPeer);
    }

    // As startVarnelloPeer, the device played in the peer host (device 0 there), a process of
    // its own; its device ID, or 0.
    juce::uint64 startHostedVarnelloPeer(const juce::String& model, const juce::String& name = "Panel-A")
    {
        const juce::String address = varnelloPeerAddress;
        const int tcpPort = varnelloTestEnvironment(address);
        if (tcpPort == 0)
            return 0;
        peerHost = std::make_unique<ZPeerHost>();
        const auto udpPort = juce::String(ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort));
        const auto id = peerHost->Zask("varnello " + address + " " + juce::String(tcpPort) + " " + udpPort + " " +
                                       model + " \"" + name + "\" 0");
        const bool started = id > 0 && peerHost->Zsend(beatLine()) == "ok";
        if (!started)
        {
            ADD_FAILURE() << "the peer host does not play " << address << ": " << peerHost->lastError;
            return 0;
        }
        hostedVarnelloID = (juce::uint64) id;
        return hostedVarnelloID;
    }

    // A hosted Varnello processor of the model that holds its current values, as a running one
    // does (its current-value slot enabled, every value 0), found online by the application
    // started on the network view; its device ID, or 0.
    juce::uint64 startRunningVarnelloProcessor(const juce::String& model, const juce::String& name)
    {
        const juce::uint64 id = startHostedVarnelloPeer(model, name);
        if (id == 0 || peerHost->Zsend("current 0 " + juce::String(ZVarnelloDSPDeviceProxy::C_currentValueSlot) + " " +
                                       juce::String(ZDSPVarnelloPreset::C_slotSize) + " " +
                                       juce::String(ZDSPVarnelloPreset::C_valueOffset)) != "ok")
            return 0;
        startOnNetworkView();
        const bool found = ztest::ZpumpUntil(
            [&]
            {
                auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
                return device != nullptr && device->ZisDeviceOnline();
            },
            10000);
        return found ? id : 0;
    }

    // The commands the hosted Varnello device heard, in order (empty when the host does not say).
    std::vector<juce::uint16> hostedVarnelloCommands()
    {
        std::vector<juce::uint16> commands;
        const auto reply = peerHost->Zsend("commands 0");
        if (!reply.startsWith("ok"))
            return commands;
        for (const auto& word : juce::StringArray::fromTokens(reply.fromFirstOccurrenceOf(" ", false, false), " ", ""))
            commands.push_back((juce::uint16) word.getIntValue());
        return commands;
    }

    // The MAC text of the hosted Varnello device as the program writes it (02-00-00-00-00-<last
    // octet of its address>).
    juce::String hostedVarnelloMacText() const
    {
        return "02-00-00-00-00-" +
               juce::String::toHexString(varnelloPeerAddress.fromLastOccurrenceOf(".", false, false).getIntValue())
                   .paddedLeft('0', 2)
                   .toUpperCase();
    }

    // Every device the registry still holds leaves it, offline first, as a person removes a
    // device that is gone: the registry outlives the window, and a new process starts with none
    // (an earlier test's processors would lengthen the next one's mapping menus past the screen).
    // The network as the loopback console has it, Raruzoviru stand-ins on the HTTPS port given
    // standing in for 443 and their discovery on a free port.
    static void useRaruzoviruStandIns(int httpsPort)
    {
        ZNetworkEnvironment::ZTestEnvironment environment;
        environment.interfaces = {"127.0.0.1"};
        environment.broadcastPeers = {"127.0.0.1"};
        for (int p : {ZVarnelloService::C_udpPort, ZVarnelloService::C_udpBroadcastPort, ZVarnelloService::C_udpPort3,
                      ZTolmarService::C_discoveryPort})
            environment.ports[p] = ZNetworkEnvironment::Zport(p);
        environment.ports[443] = httpsPort;
        environment.ports[ZSystemSetting::C_Singleton.raruzoviruDiscoveryPort] = ztest::ZfreeUDPPort();
        ZNetworkEnvironment::ZsetTestEnvironment(environment);
    }

    static void forgetDevices() { ztest::ZforgetDevices(); }

    // The device a stopped Varnello peer played leaves the registry (offline first, as a person
    // removes a device that is gone): a network view made later announces only the devices it
    // hears of, so a repeat of the test in this process would find no tile for it.
    static void forgetVarnelloDevice(juce::uint64 id)
    {
        auto* registry = ZPhysicalDeviceManager::ZgetInstance();
        auto* manager = ZVarnelloDeviceProxyManager::ZgetInstance();
        if (registry == nullptr || manager == nullptr || registry->ZgetDevice(id) == nullptr)
            return;
        if (auto* proxy = manager->ZgetDeviceProxy(id))
            proxy->ZsetDeviceOnlineStatus(false);
        registry->ZremoveOfflinePhysicalDevice(id);
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return registry->ZgetDevice(id) == nullptr; }, 10000))
            << "the stopped peer's device leaves the registry";
        settle();
    }

    // Heartbeats of a Varnello peer to the computer's UDP port.
    class VarnelloHeartbeat : public juce::Thread
    {
    public:
        explicit VarnelloHeartbeat(zvarnello::VarnelloTestPeer& beating)
            : juce::Thread("varnello peer heartbeat"), peer(beating)
        {
            startThread();
        }
        ~VarnelloHeartbeat() override { stopThread(2000); }
        void run() override
        {
            while (!threadShouldExit())
            {
                peer.ZsendToComputer(peer.ZcpuFrame(0x8000), ZNetworkEnvironment::Zport(ZVarnelloService::C_udpPort));
                wait(300);
            }
        }

    private:
        zvarnello::VarnelloTestPeer& peer;
    };

    // Lets the proxies' queued work end and the message thread take its results. Work still
    // left after the bound fails the test (a wait that never ends, or work waiting on this thread).
    static bool settle(int boundMs = 20000)
    {
        for (int i = 0; i < 3; ++i)
        {
            if (auto* pool = ZProxyProcessorPool::ZgetInstance(); pool != nullptr && !pool->ZwaitUntilIdle(boundMs))
            {
                ADD_FAILURE() << "the proxies are not idle after " << boundMs << " ms: " << pool->ZgetNumBusyWorkers()
                              << " running, " << pool->ZgetNumQueuedCommands() << " queued, "
                              << pool->ZgetNumDelayedCommands() << " waiting to run again";
                return false;
            }
            ztest::ZpumpFor(20);
        }
        return true;
    }

    ZNetworkViewDisplay* networkDisplay() const
    {
        auto& view = *console().networkViewPanel;
        return view.display;
    }

    // The peer's tile in the network view (null when there is none).
    ZNVDeviceGUIComponent* tileOf(const ztest::TolmarTestPeer& peer) const { return tileOf(peer.macKey()); }
    ZNVDeviceGUIComponent* tileOf(juce::uint64 id) const
    {
        if (networkDisplay() == nullptr)
            return nullptr;
        for (auto* tile : networkDisplay()->ZgetTiles())
            if (ZNetworkViewDisplay::ZgetTileDeviceID(tile) == id)
                return tile;
        return nullptr;
    }

    // Waits until every peer shows an online tile; the tiles in peer order (empty on time-out).
    std::vector<ZNVDeviceGUIComponent*> waitForTiles(int timeoutMs = 10000)
    {
        std::vector<juce::uint64> ids;
        for (auto& peer : peers)
            ids.push_back(peer->macKey());
        return waitForTiles(ids, timeoutMs);
    }

    // As above, for the devices of the IDs (played in the peer host, say).
    std::vector<ZNVDeviceGUIComponent*> waitForTiles(const std::vector<juce::uint64>& ids, int timeoutMs = 10000)
    {
        std::vector<ZNVDeviceGUIComponent*> tiles;
        ztest::ZpumpUntil(
            [&]
            {
                tiles.clear();
                for (const auto id : ids)
                {
                    auto* tile = tileOf(id);
                    auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetDevice(id);
                    if (tile == nullptr || !tile->isShowing() || device == nullptr || !device->ZisDeviceOnline())
                        return false;
                    tiles.push_back(tile);
                }
                return true;
            },
            timeoutMs);
        if (tiles.size() != ids.size())
            tiles.clear();
        return tiles;
    }

    // Clicks the first tile and Ctrl-clicks the others, as a person selects several devices.
    void selectTiles(const std::vector<ZNVDeviceGUIComponent*>& tiles)
    {
        for (size_t i = 0; i < tiles.size(); ++i)
        {
            user.Zclick(*tiles[i], {tiles[i]->getWidth() / 2, 40},
                        i == 0 ? juce::ModifierKeys() : juce::ModifierKeys(juce::ModifierKeys::ctrlModifier));
            ztest::ZpumpFor(20);
        }
    }

    // Clicks "Create New Project from Selected Device(s)"; true once a project is open.
    bool createProjectFromSelectedDevices()
    {
        if (!user.ZclickText(ZLabelText::ZgetLabelText(172)))
            return false;
        return ztest::ZpumpUntil([&] { return console().ZgetProjectContainer() != nullptr; }, 3000);
    }

    // Clicks "Load Design to Device(s)" on the project's title bar; answers "Yes" to saving the
    // changes and names the file in the chooser when the project is modified; presses Ok in the
    // go-online dialog and waits until the devices are loaded and the project is online.
    // A check of the go-online dialog (the compiled devices listed) runs before Ok is pressed.
    // The save question is answered with saveAnswer (its "Yes", or "Save" where it offers Save).
    bool loadDesignToDevices(const juce::File& saveAs,
                             const std::function<void(ZConsoleGoOnlineDialog&)>& beforeOk = {},
                             const juce::String& saveAnswer = ZLabelText::ZgetLabelText(ZLABEL_YES))
    {
        ztest::ZAlertClicker yes(saveAnswer);
        ztest::ZFileChooserAnswerer chooser(saveAs, "Save");
        if (!user.ZclickText(ZLabelText::ZgetLabelText(174)))
            return false;
        const bool shown = ztest::ZpumpUntil(
            []
            {
                auto* dialog = ZConsoleGoOnlineDialog::C_Singleton.get();
                return dialog != nullptr && dialog->isShowing() && dialog->okButton.isShowing();
            },
            10000);
        if (!shown)
        {
            ADD_FAILURE() << "the go-online dialog did not open";
            return false;
        }
        if (beforeOk)
            beforeOk(*ZConsoleGoOnlineDialog::C_Singleton);
        user.ZclickCentre(ZConsoleGoOnlineDialog::C_Singleton->okButton);
        auto* panel = console().ZgetProjectEditorPanel();
        const bool loaded = panel != nullptr && ztest::ZpumpUntil(
                                                    [&]
                                                    {
                                                        settle();
                                                        return panel->ZisOnline() && !panel->ZisMonitoring() &&
                                                               !panel->preparingLabel.isShowing();
                                                    },
                                                    20000);
        if (!loaded && panel != nullptr)
        {
            ADD_FAILURE() << "online " << panel->ZisOnline() << ", monitoring " << panel->ZisMonitoring()
                          << ", preparing " << panel->preparingLabel.isShowing();
            if (auto* alert = ztest::ZUser::ZfindOf<juce::AlertWindow>())
                ADD_FAILURE() << "a box is open: " << alert->getName();
        }
        return loaded;
    }

    juce::File home;
    juce::String savedConfigHome;
    int savedLanguage = 0;
    StepLog log;
    ZWindowPrompter windowPrompter;
    ZPrompter* savedPrompter = nullptr;
    std::unique_ptr<ZMainWindow> window;
    ztest::ZUser user;
    std::vector<std::unique_ptr<ztest::TolmarTestPeer>> peers;
    std::unique_ptr<ztest::ZPeerHeartbeat> heartbeat;
    std::unique_ptr<zvarnello::VarnelloTestPeer> varnelloPeer;
    std::unique_ptr<VarnelloHeartbeat> varnelloHeartbeat;
    // The devices this test plays in a process of their own, and the Varnello device among them.
    std::unique_ptr<ZPeerHost> peerHost;
    juce::uint64 hostedVarnelloID = 0;
    // The loopback address (and so the MAC) of the next Varnello peer.
    juce::String varnelloPeerAddress{"127.0.0.221"};
    // The processors' pauses, shortened while loopback processors answer at once.
    std::optional<ztest::ZScopedSetting<int>> tolmarRetryPause;
    std::optional<ztest::ZScopedSetting<int>> tolmarRatePause;
    std::optional<ztest::ZScopedSetting<int>> varnelloRetryPause;
};
} // namespace zjourney
