// Long chains of gestures in a processor's schematic, each taken back by Ctrl+Z: after every undo
// the canvas, the model and the schematic's resource figures are those of before the gesture.
#include "ZJourneyChecks.h"
#include "ZJourneySupport.h"

#include "model/devices/ZTolmarDSPDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"

using namespace zjourney;

namespace
{
// The schematic's saved text but for its canvas width and the places its modules' pages were
// last shown at (an opened page records its place; the canvas follows the blocks).
juce::String savedText(ZBaseObject& design)
{
    juce::MemoryOutputStream out;
    design.ZupdateXML(&out, true, false, false);
    juce::String text = out.toString();
    const int at = text.indexOf(" CONTAINER_WIDTH=");
    if (at >= 0)
        text = text.replaceSection(at, text.indexOfChar(at + 18, '"') + 1 - at, {});
    for (int place = text.indexOf("<EDIT_ATTR "); place >= 0; place = text.indexOf("<EDIT_ATTR "))
    {
        const int end = text.indexOf(place, "</EDIT_ATTR>");
        if (end < 0)
            break;
        const int next = end + 12 < text.length() && text[end + 12] == '\n' ? end + 13 : end + 12;
        text = text.replaceSection(place, next - place, {});
    }
    return text;
}

// The names of the blocks the canvas shows, "?" for one whose module is not in the schematic.
void collectBlocks(juce::Component& parent, ZSchematicContainer& schematic, juce::StringArray& names)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* block = dynamic_cast<ZGUIConnectivityComponent*>(child))
        {
            auto* model = dynamic_cast<ZNamedComponent*>(block->ZgetDataModel());
            names.add(model != nullptr &&
                              schematic.children.contains(dynamic_cast<ZBaseObject*>(block->ZgetDataModel()))
                          ? model->name
                          : "?");
        }
        else
            collectBlocks(*child, schematic, names);
    }
}

juce::StringArray shownBlocks(ZBaseEditor& editor, ZSchematicContainer& schematic)
{
    juce::StringArray names;
    collectBlocks(editor, schematic, names);
    names.sort(false);
    return names;
}

// The schematic's state a person can tell apart: its saved text (modules, wires, the resource
// figures) and the blocks its canvas shows.
struct SchematicState
{
    juce::String text;
    juce::StringArray blocks;
};
} // namespace

TEST_F(Journey, LongUndoChainsOfMixedGesturesGiveBackEachStateBefore)
{
    throughDisplayServer();
    startNewDesignProject();
    auto* project = console().ZgetProjectContainer();
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(dropLibraryLeaf("Tolmar DSP processor, 6 card slots", {200, 200}));
    ASSERT_TRUE(closeCardDialogByMouse());
    const auto devices = childrenOf<ZTolmarDSPDevice>(*project);
    ASSERT_EQ(devices.size(), 1);
    auto* editor = openSchematicOfBlock(devices[0]);
    ASSERT_NE(editor, nullptr);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(editor->ZgetModelContainer());
    ASSERT_NE(schematic, nullptr);
    const auto state = [&] { return SchematicState{savedText(*schematic), shownBlocks(*editor, *schematic)}; };
    const auto added = [&](const juce::Array<ZDSPModuleComponent*>& before)
    {
        ZDSPModuleComponent* found = nullptr;
        for (auto* m : childrenOf<ZDSPModuleComponent>(*schematic))
            if (!before.contains(m))
                found = m;
        return found;
    };
    // Each gesture that changes the design pushes the state before it.
    std::vector<SchematicState> before;
    const auto undoAndCompare = [&](const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_FALSE(before.empty());
        const auto wanted = before.back();
        before.pop_back();
        ASSERT_NO_FATAL_FAILURE(focusCanvas(*editor));
        ASSERT_TRUE(commandKey('z'));
        ztest::ZpumpUntil([&] { return state().text == wanted.text; }, 3000);
        const auto now = state();
        if (now.text != wanted.text)
        {
            const auto a = juce::StringArray::fromLines(now.text), b = juce::StringArray::fromLines(wanted.text);
            int line = 0;
            while (line < a.size() && line < b.size() && a[line] == b[line])
                ++line;
            ADD_FAILURE() << "the design differs from line " << line << ":\n now    " << a[line] << "\n before "
                          << b[line] << "\n(" << a.size() << " lines now, " << b.size() << " before)";
        }
        EXPECT_EQ(now.blocks.joinIntoString(","), wanted.blocks.joinIntoString(","));
        EXPECT_FALSE(now.blocks.contains("?")) << "a block whose module is gone";
    };
    const auto dropModule = [&](const juce::String& leaf, juce::Point<int> at)
    {
        const auto existing = childrenOf<ZDSPModuleComponent>(*schematic);
        before.push_back(state());
        EXPECT_TRUE(dropLibraryLeaf(leaf, *editor, at));
        return added(existing);
    };

    for (int chain = 0; chain < 3; ++chain)
    {
        SCOPED_TRACE(chain);
        // Drops; the network input's double-click tells there is no page to open.
        auto* network = dropModule("Network Audio Input", {160, 60});
        ASSERT_NE(network, nullptr);
        {
            ztest::ZAlertClicker ok(label(79));
            ASSERT_TRUE(doubleClickBlock(*blockOf(*editor, network)));
            ASSERT_TRUE(ztest::ZpumpUntil([&] { return ok.answered; }, 3000));
        }
        auto* gain = dropModule("Gain", {160, 200});
        auto* output = dropModule("Audio Output", {290, 200});
        ASSERT_TRUE(gain != nullptr && output != nullptr);
        // A wire.
        before.push_back(state());
        wirePins(*editor, gain, 0, output, 0);
        ASSERT_TRUE(linked(gain, 0, output, 0));
        // Copy and paste of the gain.
        selectBlock(*editor, gain);
        ASSERT_TRUE(commandKey('c'));
        before.push_back(state());
        ASSERT_TRUE(commandKey('v'));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return state().text != before.back().text; }, 3000)) << "pasted";
        // The gain's editor opened changes nothing to undo.
        ASSERT_TRUE(doubleClickBlock(*blockOf(*editor, gain)));
        auto& panel = *console().ZgetProjectEditorPanel()->childEditorPanels.at(
            ZEditorPanel::ZchildKey(devices[0]->componentID, 0));
        ASSERT_TRUE(ztest::ZpumpUntil([&] { return panel.childControlPanels.count(gain->componentID) > 0; }, 3000))
            << "the gain's page opens";
        const unsigned short gainID = gain->componentID;
        // Each undo takes back one gesture, newest first.
        for (const char* what : {"paste", "wire", "drop output", "drop gain", "drop network input"})
            ASSERT_NO_FATAL_FAILURE(undoAndCompare(what));
        EXPECT_EQ(panel.childControlPanels.count(gainID), 0u) << "the page of the gain taken back stays open";
    }
}
