// A person starts the application in each language and reads every text the real window shows:
// the first-run dialogs, the start-up dialog, the main window with its menus and the Device
// menu's sub-menus (opened with the mouse), the project view with the library, a processor
// dropped from the library with its card dialog, the property sheets of the processor, a label
// and a module, the processor's menu, the firmware manager and the Project menu's dialogs, the
// processor's schematic, and the question on leaving. Each visible text
// (captions, titles, menu items, tree items, tooltips) must be made of the text tables' look-ups
// in the current language; product names, numbers and the user's own names aside.
#include "ZJourneySupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "app/dialogs/ZApplicationDialogs.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZObjectDefinition.h"
#include "gui/inspector/ZPropertyInputBox.h"
#include "gui/library/ZComponentSelectionDisplay.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "objects/ZNamedComponent.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTextTable.h"
#include "texts/ZTooltips.h"

#include <algorithm>
#include <vector>

using namespace zjourney;

namespace
{
bool zisLetter(juce::juce_wchar c)
{
    return juce::CharacterFunctions::isLetter(c) || (c >= 0x3400 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff);
}

// What the tables give in the current language (English where a cell is empty), longest first,
// and the names kept untranslated.
struct TableTexts
{
    TableTexts()
    {
        juce::StringArray all;
        const auto add = [&all, this](const juce::String& text)
        {
            const auto t = text.trim();
            if (t.length() >= 2 || (t.isNotEmpty() && t[0] >= 0x2e80)) // one Chinese character is a word
                all.addIfNotAlreadyThere(t);
            else if (t.isNotEmpty())
                whole.addIfNotAlreadyThere(t); // "X", "Y": only a whole text
        };
        for (int id = 0; id < ZLabelText::C_rowCount; ++id)
            add(ZLabelText::ZgetLabelText(id));
        for (int id = 0; id < ZLiteral::C_rowCount; ++id)
            add(ZLiteral::ZgetLiteral(id));
        for (int id = 0; id < ZTooltips::C_rowCount; ++id)
            add(ZTooltips::ZgetTooltip(id));
        juce::StringArray lines;
        lines.addLines(juce::File(Z_SOURCE_DIR "/resources/texts/names.txt").loadFileAsString());
        for (const auto& line : lines)
            if (line.isNotEmpty() && !line.startsWith("#"))
                all.addIfNotAlreadyThere(line);
        texts.assign(all.begin(), all.end());
        std::stable_sort(texts.begin(), texts.end(),
                         [](const juce::String& a, const juce::String& b) { return a.length() > b.length(); });
    }

    // True when nothing readable is left once the table texts and the given names are taken out;
    // a lone capital letter (a bank's "A" or "B" after its caption) is a name.
    // The table texts with the given names, longest first, so no short name breaks up a longer
    // table text.
    std::vector<juce::String> withNames(const juce::StringArray& given) const
    {
        std::vector<juce::String> all = texts;
        for (const auto& name : given)
            if (name.isNotEmpty())
                all.push_back(name);
        std::stable_sort(all.begin(), all.end(),
                         [](const juce::String& a, const juce::String& b) { return a.length() > b.length(); });
        return all;
    }

    bool explains(juce::String text, const std::vector<juce::String>& all) const
    {
        if (whole.contains(text.trim()))
            return true;
        for (const auto& t : all)
            if (text.contains(t))
                text = text.replace(t, "\n");
        for (int i = 0; i < text.length(); ++i)
            if (zisLetter(text[i]))
            {
                const bool alone =
                    (i == 0 || !zisLetter(text[i - 1])) && (i + 1 == text.length() || !zisLetter(text[i + 1]));
                if (!(alone && text[i] >= 'A' && text[i] <= 'Z'))
                    return false;
            }
        return true;
    }

    std::vector<juce::String> texts;
    juce::StringArray whole;
};

// Every showing text of every window (with the tooltips) that the tables do not explain.
juce::StringArray zforeignTexts(const juce::StringArray& given = {})
{
    const TableTexts tables;
    const auto all = tables.withNames(given);
    juce::StringArray foreign;
    ztest::ZUser::ZforEachShowing(
        [&](juce::Component& c)
        {
            juce::StringArray texts{ztest::ZUser::ZtextOf(c)};
            // A list's row without a name of its own is told to assistive technology by the
            // framework's "Row n"; it is drawn nowhere.
            if (auto* handler = c.getAccessibilityHandler();
                handler != nullptr &&
                (handler->getRole() == juce::AccessibilityRole::row ||
                 handler->getRole() == juce::AccessibilityRole::listItem) &&
                texts[0] == "Row " + texts[0].fromFirstOccurrenceOf("Row ", false, false) &&
                texts[0].fromFirstOccurrenceOf("Row ", false, false).containsOnly("0123456789"))
                texts.clear();
            if (auto* tip = dynamic_cast<juce::SettableTooltipClient*>(&c))
                texts.add(tip->getTooltip());
            if (auto* window = dynamic_cast<juce::TopLevelWindow*>(&c))
                texts.add(window->getName());
            for (const auto& text : texts)
                if (text.isNotEmpty() && !tables.explains(text, all))
                    foreign.addIfNotAlreadyThere(text);
            return false;
        });
    return foreign;
}

// What the definition libraries name (model descriptions, manufacturers, category keys without a
// caption): data the library shows as it stands.
juce::StringArray zdefinitionNames()
{
    juce::StringArray names;
    for (int kind = 0; kind <= Z_LIBRARY_GENERIC_PROTOCOL; ++kind)
        for (auto id : ZDefinitionLibraryManager::ZgetDefinitionIDList((ZorvanDefintionLibraryType) kind))
            if (auto* definition = ZDefinitionLibraryManager::ZfindDefinition(id))
            {
                names.addIfNotAlreadyThere(definition->description);
                for (const auto& key : {definition->category1, definition->category2})
                    if (!std::any_of(std::begin(ZComponentSelectionDisplay::C_categories),
                                     std::end(ZComponentSelectionDisplay::C_categories),
                                     [&key](const char* row) { return key == row; }))
                        names.addIfNotAlreadyThere(key);
                if (auto* made = dynamic_cast<ZManufacturerDefinition*>(definition))
                    names.addIfNotAlreadyThere(made->manufacturer);
            }
    // The sampling rates' names ("48KHz") are shown as they are in every language.
    for (const auto& rate : ZSystemSetting::C_samplingRateName)
        names.addIfNotAlreadyThere(rate);
    names.removeEmptyStrings();
    return names;
}

// The names the model's objects carry (the user's names, given by the program on a drop), the
// container's and all below it.
void zaddModelNames(ZBaseContainer& container, juce::StringArray& names)
{
    for (auto* child : container.ZgetChildList())
    {
        if (auto* named = dynamic_cast<ZNamedComponent*>(child); named != nullptr && named->name.isNotEmpty())
            names.addIfNotAlreadyThere(named->name);
        if (auto* inner = dynamic_cast<ZBaseContainer*>(child))
            zaddModelNames(*inner, names);
    }
}

juce::String zlabel(int id)
{
    return ZLabelText::ZgetLabelText(id);
}

class LanguageJourney : public Journey, public ::testing::WithParamInterface<int>
{
protected:
    void expectAllFromTables(const char* where, const juce::StringArray& given = {})
    {
        const auto foreign = zforeignTexts(given);
        EXPECT_TRUE(foreign.isEmpty()) << where << " in language " << GetParam() << ": \""
                                       << foreign.joinIntoString("\", \"") << "\"";
    }

    // What the preferences and the About box show as it stands: the application's name and
    // version, the release notes, the read-only fields and paths (data folder, log file), and the
    // "Advance Management" switch, whose caption is fixed English.
    static juce::StringArray dialogNames()
    {
        juce::StringArray names{"Advance Management", ZSystemSetting::C_swReleaseNote};
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            names.addArray({app->getApplicationName(), app->getApplicationVersion()});
        ztest::ZUser::ZforEachShowing(
            [&](juce::Component& c)
            {
                if (auto* field = dynamic_cast<juce::TextEditor*>(&c); field != nullptr && field->isReadOnly())
                    names.add(field->getText());
                if (auto* label = dynamic_cast<juce::Label*>(&c);
                    label != nullptr && juce::File::isAbsolutePath(label->getText().trim()))
                    names.add(label->getText());
                return false;
            });
        names.removeEmptyStrings();
        return names;
    }

    // Open menus on the screen.
    static int openMenus()
    {
        int n = 0;
        ztest::ZUser::ZforEachShowing(
            [&n](juce::Component& c)
            {
                if (auto* handler = c.getAccessibilityHandler())
                    n += handler->getRole() == juce::AccessibilityRole::popupMenu ? 1 : 0;
                return false;
            });
        return n;
    }

    // Opens the menu-bar menu by its title and chooses the item, as a person does with the mouse
    // (a menu takes no click in the moment it opens).
    // Clicks the menu bar's title until its menu shows (the bar takes a new click only once it
    // has seen the last menu close).
    bool openMenu(int titleLabel)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            if (!user.ZclickText(zlabel(titleLabel)))
                return false;
            if (ztest::ZpumpUntil([&] { return openMenus() == 1; }, 1000))
                return true;
        }
        return false;
    }

    void chooseMenu(int titleLabel, int itemLabel)
    {
        ASSERT_TRUE(openMenu(titleLabel)) << zlabel(titleLabel);
        ztest::ZpumpFor(300); // a menu ignores a click in its first quarter second
        ASSERT_TRUE(user.ZclickText(zlabel(itemLabel)));
    }

    // Chooses the menu's item (its exact text), reads the dialog of that title it opens and
    // closes it with its button of that caption.
    void readDialogFromMenu(int titleLabel, const juce::String& item, int dialogTitle, int closeLabel,
                            const juce::StringArray& given)
    {
        ASSERT_TRUE(openMenu(titleLabel)) << zlabel(titleLabel);
        ztest::ZpumpFor(300); // a menu ignores a click in its first quarter second
        ASSERT_TRUE(user.ZclickText(item));
        juce::DialogWindow* dialog = nullptr;
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return (dialog = dialogTitled(zlabel(dialogTitle))) != nullptr; }, 3000))
            << item;
        ztest::ZpumpFor(50);
        expectAllFromTables(("dialog " + zlabel(dialogTitle)).toRawUTF8(), given);
        ASSERT_TRUE(closeDialogByMouse(zlabel(dialogTitle), zlabel(closeLabel)));
    }

    // Opens the block's menu with a right-click, reads it, closes it with Escape.
    void readBlockMenu(ZBaseEditor& editor, ZComponent* model, const char* what, const juce::StringArray& given)
    {
        auto* block = blockOf(editor, model);
        ASSERT_NE(block, nullptr) << what;
        const auto spot = visiblePointOf(*block);
        ASSERT_TRUE(spot.has_value()) << what << " is covered";
        rightClick(*block, *spot);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return openMenus() == 1; }, 3000)) << what;
        ztest::ZpumpFor(50);
        expectAllFromTables(what, given);
        for (int i = 0; i < 5 && openMenus() > 0; ++i)
        {
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
            ztest::ZpumpUntil([&] { return openMenus() == 0; }, 500);
        }
        ASSERT_EQ(openMenus(), 0) << what << " stays open";
        ztest::ZpumpFor(300);
    }

    // Opens the menu-bar menu by its title with the mouse, reads it, closes it with a click.
    void readMenu(int titleLabel, int firstItemLabel, const juce::StringArray& given = {})
    {
        ASSERT_EQ(openMenus(), 0);
        ASSERT_TRUE(openMenu(titleLabel)) << zlabel(titleLabel);
        if (firstItemLabel >= 0)
        {
            ASSERT_NE(ztest::ZUser::ZfindText(zlabel(firstItemLabel)), nullptr)
                << "menu " << zlabel(titleLabel) << " shows no " << zlabel(firstItemLabel);
        }
        expectAllFromTables("menu", given);
        // A click on the menu's title again closes it.
        if (auto* title = ztest::ZUser::Zfind(
                [&](juce::Component& c)
                { return c.getPeer() == window->getPeer() && ztest::ZUser::ZtextOf(c) == zlabel(titleLabel); }))
            user.ZclickCentre(*title);
        // A click the bar did not take (it was still following the menu): Escape closes it.
        if (!ztest::ZpumpUntil([&] { return openMenus() == 0; }, 1000))
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return openMenus() == 0; })) << "menu " << zlabel(titleLabel) << " stays open";
    }

    // Walks a menu-bar menu's sub-menus with the pointer (the last entry of the path is a
    // sub-menu), reads them once the last one shows its first entry, then closes every menu
    // with Escape.
    void readSubMenu(int titleLabel, const juce::StringArray& path, const juce::String& firstEntry,
                     const juce::StringArray& given)
    {
        ASSERT_TRUE(chooseFromMenuBar(zlabel(titleLabel), path));
        EXPECT_TRUE(ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(firstEntry) != nullptr; }, 2000))
            << path.joinIntoString(" > ") << " shows no " << firstEntry;
        expectAllFromTables(("menu " + path.joinIntoString(" > ")).toRawUTF8(), given);
        for (int i = 0; i < 5 && juce::Component::getNumCurrentlyModalComponents() > 0; ++i)
        {
            user.ZkeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
            ztest::ZpumpFor(50);
        }
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return openMenus() == 0; }));
        ztest::ZpumpFor(300); // the menu bar takes a new click once it has seen the menu close
    }

    // Selects the item with a click and reads the inspector's sheet for it.
    void readSheetOf(ZBaseEditor& editor, ZComponent* model, const char* what, const juce::StringArray& given)
    {
        auto* block = blockOf(editor, model);
        auto* shown = dynamic_cast<ZGUIComponent*>(block);
        ASSERT_TRUE(block != nullptr && shown != nullptr) << what;
        const auto spot = visiblePointOf(*block);
        ASSERT_TRUE(spot.has_value()) << what << " is covered";
        user.Zclick(*block, *spot);
        ASSERT_TRUE(ztest::ZpumpUntil(
            [&] { return inspector().selectedComponents.size() == 1 && inspector().selectedComponents[0] == shown; },
            3000))
            << what;
        ztest::ZpumpFor(50);
        expectAllFromTables(what, given);
    }

    // From the start-up dialog on: the network view, the menus, a new project, leaving.
    void walkTheMainWindow()
    {
        const int language = GetParam();
        ASSERT_TRUE(runUntilStep("startup dialog")) << log.steps.joinIntoString(", ");
        ASSERT_EQ(ZTextTable::ZgetCurrentLanguage(), language);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(zlabel(517)) != nullptr; }));
        expectAllFromTables("start-up dialog");
        ASSERT_TRUE(user.ZclickText(zlabel(517))); // Start "Network View"
        ASSERT_TRUE(runUntilStep("first view")) << log.steps.joinIntoString(", ");

        // The menu bar speaks the language before any menu was opened.
        EXPECT_TRUE(ztest::ZpumpUntil([] { return ztest::ZUser::ZfindText(zlabel(2)) != nullptr; })) << "File";
        EXPECT_NE(ztest::ZUser::ZfindText(zlabel(5)), nullptr) << "View";
        expectAllFromTables("network view");
        // Every menu of the menu bar (-1: its first item is made of more than one text).
        const std::pair<int, int> menus[] = {{2, 8}, {3, 15}, {5, 0}, {4, 402}, {680, -1},
                                             {841, 842}, {775, -1}, {6, 6}, {7, 856}};
        // The edition's sub-menu caption ("Tolmar System (BIOS) Update") is fixed English.
        const juce::StringArray edition{ZOem::C_oemLabel[0][0], ZOem::C_oemLabel[0][1]};
        for (const auto& [title, first] : menus)
            ASSERT_NO_FATAL_FAILURE(readMenu(title, first, edition)) << zlabel(title);
        // The Device menu's sub-menus (its recovery menu shown with the advanced management
        // switch); the product names of the recovery menu are names.
        ZSystemSetting::C_Singleton.advanceManagement = true;
        ASSERT_NO_FATAL_FAILURE(readSubMenu(680, {edition[1]}, zlabel(752), edition));
        ASSERT_NO_FATAL_FAILURE(
            readSubMenu(680, {zlabel(ZLABEL_ADVANCED_RECOVERY), "Tolmar"}, zlabel(765), {"Tolmar", edition[0], edition[1]}));
        ZSystemSetting::C_Singleton.advanceManagement = false;

        // The preferences, each of their tabs, and the About box.
        chooseMenu(3, 15);
        ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(zlabel(236)) != nullptr; }, 3000)) << "preferences";
        for (const int tab : {214, 412, 379})
        {
            ASSERT_TRUE(user.ZclickText(zlabel(tab))) << zlabel(tab);
            ztest::ZpumpFor(50);
            expectAllFromTables(("preferences, tab " + zlabel(tab)).toRawUTF8(), dialogNames());
        }
        ASSERT_TRUE(closeDialogByMouse(zlabel(236), zlabel(219)));
        chooseMenu(6, 6);
        ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(zlabel(204)) != nullptr; }, 3000)) << "about";
        expectAllFromTables("about", dialogNames());
        ASSERT_TRUE(closeDialogByMouse(zlabel(204), zlabel(ZLABEL_OK)));
        // The Device menu's firmware manager.
        ASSERT_NO_FATAL_FAILURE(readDialogFromMenu(680, zlabel(701) + " ...", 701, 219, dialogNames()));

        // A new project: the project view, its title bar, the library tree and the status label.
        chooseMenu(2, 8);
        ASSERT_TRUE(runUntilStep("project created"));
        EXPECT_TRUE(ztest::ZpumpUntil(
            [] { return ztest::ZUser::ZfindText(zlabel(ZLABEL_PROJECT_TYPE) + zlabel(804)) != nullptr; }))
            << "project type";
        juce::StringArray given = zdefinitionNames();
        if (auto* project = console().ZgetProjectContainer(); project != nullptr && project->name.isNotEmpty())
            given.add(project->name);
        expectAllFromTables("project view", given);
        readMenu(2, 8, given);

        // A processor dropped from the library: its card dialog, the block on the project view,
        // then its schematic opened with a double click.
        auto* project = console().ZgetProjectContainer();
        ASSERT_NE(project, nullptr);
        const juce::String processor = "Tolmar DSP processor, 8 card slots";
        given.add(processor); // as typed into the library's search field
        ASSERT_TRUE(dropLibraryLeaf(processor, {200, 200}));
        ASSERT_TRUE(ztest::ZpumpUntil([] { return dialogTitled(zlabel(674)) != nullptr; }, 3000));
        zaddModelNames(*project, given);
        // The inspector's colour choices name the colours as the project file stores them.
        given.addArray(ZColorComboBox::ZgetColourNames());
        expectAllFromTables("card dialog", given);
        ASSERT_TRUE(closeCardDialogByMouse());
        expectAllFromTables("project view with a processor", given);
        ZTolmarDSPDevice* device = nullptr;
        for (auto* child : project->ZgetChildList())
            if (device == nullptr)
                device = dynamic_cast<ZTolmarDSPDevice*>(child);
        ASSERT_NE(device, nullptr);
        // The property sheets of a processor and of a drawing's label.
        ASSERT_TRUE(dropLibraryLeaf("Label", {700, 450}));
        auto* labelItem = childrenOf<ZDrawingLabelComponent>(*project).getFirst();
        ASSERT_NE(labelItem, nullptr);
        zaddModelNames(*project, given);
        ASSERT_NO_FATAL_FAILURE(readSheetOf(*projectEditor(), device, "processor's sheet", given));
        ASSERT_NO_FATAL_FAILURE(readSheetOf(*projectEditor(), labelItem, "label's sheet", given));
        // The processor block's menu, and the Project menu's dialogs: information, password,
        // presets, third-party control elements.
        ASSERT_NO_FATAL_FAILURE(readBlockMenu(*projectEditor(), device, "processor's menu", given));
        struct MenuDialog
        {
            int item, title, close;
        };
        for (const auto& d : {MenuDialog{402, 105, 80}, MenuDialog{16, 440, ZLABEL_OK}, MenuDialog{18, 237, 219},
                              MenuDialog{544, 545, ZLABEL_OK}})
            ASSERT_NO_FATAL_FAILURE(readDialogFromMenu(4, zlabel(d.item), d.title, d.close, given))
                << zlabel(d.item);
        auto* schematic = openSchematicOfBlock(device);
        ASSERT_NE(schematic, nullptr);
        zaddModelNames(*project, given);
        expectAllFromTables("schematic", given);
        // A module's sheet in the schematic.
        ZDSPModuleComponent* module = nullptr;
        for (auto* child : schematic->ZgetModelContainer()->ZgetChildList())
            if (module == nullptr)
                module = dynamic_cast<ZDSPModuleComponent*>(child);
        ASSERT_NE(module, nullptr);
        ASSERT_NO_FATAL_FAILURE(readSheetOf(*schematic, module, "module's sheet", given));

        // Leaving asks whether to save the new project; the person reads it and answers No.
        juce::StringArray foreign;
        ztest::ZAlertClicker answerer(zlabel(ZLABEL_NO), {}, {},
                                      [&](juce::AlertWindow&) { foreign = zforeignTexts(given); });
        chooseMenu(2, 14);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return answerer.answered; }, 10000));
        EXPECT_TRUE(foreign.isEmpty()) << "leaving in language " << language << ": \"" << foreign.joinIntoString("\", \"")
                                       << "\"";
        ASSERT_TRUE(runUntilStep("phase 3")) << log.steps.joinIntoString(", ");
        EXPECT_EQ(ZTextTable::ZgetCurrentLanguage(), language);
    }
};

// The languages the first-run dialog offers, in its order.
const int c_offered[] = {0, 1, 2, 3, 5, 6};
} // namespace

TEST_P(LanguageJourney, EveryVisibleTextComesFromTheTablesOfTheChosenLanguage)
{
    throughDisplayServer();
    const int language = GetParam();
    if (language == 4)
    {
        // Italian is not offered at first run: a settings file chooses it.
        auto folder = home.getChildFile("Tolmar");
        ASSERT_TRUE(folder.createDirectory());
        ASSERT_TRUE(folder.getChildFile("Settings.xml")
                        .replaceWithText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZORVAN>\n"
                                         "<SYSTEM_SETTINGS LANGUAGE=\"4\" REGION=\"1\" DISPLAY_STARTUP=\"TRUE\"/>\n"
                                         "</ZORVAN>\n"));
        startApplication();
        // As the application starts: its dialogs are built once the window has read the settings.
        ZApplicationDialogs::ZfollowLanguage();
    }
    else
    {
        startApplication();
        ASSERT_TRUE(runUntilStep("region dialog"));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return ztest::ZUser::ZfindText(zlabel(ZLABEL_OK)) != nullptr; }));
        expectAllFromTables("region dialog");
        ASSERT_TRUE(user.ZclickText(zlabel(ZLABEL_OK)));
        ASSERT_TRUE(runUntilStep("language dialog"));
        auto* box = ztest::ZUser::ZfindOf<juce::ComboBox>();
        ASSERT_NE(box, nullptr);
        expectAllFromTables("language dialog");
        user.ZclickCentre(*box);
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return openMenus() == 1; }));
        expectAllFromTables("language list");
        const int steps = (int) (std::find(std::begin(c_offered), std::end(c_offered), language) - c_offered);
        for (int i = 0; i < steps; ++i)
            ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::downKey)));
        ASSERT_TRUE(user.ZkeyPress(juce::KeyPress(juce::KeyPress::returnKey)));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return openMenus() == 0; }));
        ASSERT_EQ(box->getSelectedId() - 1, language);
        ASSERT_TRUE(user.ZclickText(zlabel(ZLABEL_OK)));
    }
    walkTheMainWindow();
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageJourney, ::testing::Values(0, 1, 2, 3, 4, 5, 6));
