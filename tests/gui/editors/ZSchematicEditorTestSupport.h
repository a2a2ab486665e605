#pragma once
// A DSP schematic shown in the real test window: the schematic made by the object factory,
// its canvas in the window's canvas slot, modules added through the model, and a drag source
// in the library slot that starts the drag a library leaf starts.
#include "ZScriptedPrompter.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/editors/ZSchematicEditor.h"
#include "gui/foundation/ZDragAndDropData.h"
#include "gui/foundation/ZGUIConnectivityComponent.h"
#include "gui/foundation/ZGUIIO.h"
#include "gui/foundation/ZGUILink.h"
#include "gui/harness/ZGuiHarness.h"
#include "ZMessagePump.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "objects/ZObjectFactory.h"

#include <memory>

namespace zcanvas
{
constexpr ZorvanObjectID C_schematicID = 130005;
constexpr ZorvanObjectID C_gainID = 1; // one audio input, one audio output
constexpr const char* C_deviceModel = "VD-440-700000";

// Loads the definition libraries unless they are there now: a window's shutdown earlier in the
// process empties them, so this looks each time.
inline bool librariesLoaded()
{
    return ZDefinitionLibraryManager::ZfindDefinition(C_gainID) != nullptr ||
           (ZDefinitionLibraryManager::ZloadDefinitionLibraries() &&
            ZDefinitionLibraryManager::ZfindDefinition(C_gainID) != nullptr);
}

inline std::unique_ptr<ZSchematicContainer> makeSchematic()
{
    EXPECT_TRUE(librariesLoaded());
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(C_schematicID, nullptr, nullptr));
    auto* schematic = dynamic_cast<ZSchematicContainer*>(object.get());
    if (schematic != nullptr)
        object.release();
    return std::unique_ptr<ZSchematicContainer>(schematic);
}

// A module of the definition at (x, y), added to the schematic (which owns it).
inline ZDSPModuleComponent* addModule(ZSchematicContainer& schematic, int x, int y, ZorvanObjectID id = C_gainID)
{
    std::unique_ptr<ZBaseObject> object(ZBaseObject::ZcreateObject(id, schematic.ZgetContainerObject(), nullptr));
    auto* module = dynamic_cast<ZDSPModuleComponent*>(object.get());
    if (module == nullptr)
        return nullptr;
    module->ZreConstructIOPointsFromDefinition();
    module->x = x;
    module->y = y;
    if (!schematic.ZaddChild(std::move(object)))
        return nullptr;
    return module;
}

// Starts the drag a library leaf starts: the description with a kind and a definition.
class LibraryLeaf : public juce::Component, public juce::DragAndDropContainer
{
public:
    void mouseDrag(const juce::MouseEvent&) override
    {
        if (!isDragAndDropActive())
            startDragging(ZDragAndDropData::ZtoDescription(new ZDragAndDropData(kind, payload)), this,
                          juce::ScaledImage(), true);
    }
    int kind = 4;
    void* payload = nullptr;
};

class CanvasFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        schematic = makeSchematic();
        ASSERT_NE(schematic, nullptr);
        schematic->ZsetContainerSize(2000, 1500);
        editor = std::make_unique<ZSchematicEditor>(schematic.get());
        editor->ZsetEditingDeviceModelName(C_deviceModel, "VARNELLO_DSP_A");
        editor->ZinstantiateContainerGUIComponent();
        window.ZsetSlot(window.canvas, *editor);
        window.ZsetSlot(window.library, leaf);
        ztest::ZpumpFor(20);
    }

    void TearDown() override
    {
        editor.reset();
        schematic.reset();
        ZBaseEditor::ZclearCopyBuffer();
    }

    ZGUIConnectivityComponent* blockOf(ZComponent* module)
    {
        return dynamic_cast<ZGUIConnectivityComponent*>(editor->ZgetGUIObjectOf(module));
    }
    ZGUIIO* outputPin(ZComponent* module, int index = 0) { return blockOf(module)->ZgetOutputPin(index); }
    ZGUIIO* inputPin(ZComponent* module, int index = 0) { return blockOf(module)->ZgetInputPin(index); }

    // Drags output pin of `from` onto input pin of `to` with the mouse.
    void wireByMouse(ZComponent* from, ZComponent* to, int out = 0, int in = 0)
    {
        window.ZdragAndRelease(*outputPin(from, out), {7, 5}, *inputPin(to, in), {7, 5});
        settle();
    }

    // Two modules at the given places and a link, made in the model, from the first's output to
    // the second's input; wire is its line on the canvas (null when any step failed).
    struct LinkedPair
    {
        ZDSPModuleComponent* from = nullptr;
        ZDSPModuleComponent* to = nullptr;
        ZGUILink* wire = nullptr;
    };
    LinkedPair linkedPair(juce::Point<int> fromAt, juce::Point<int> toAt)
    {
        LinkedPair pair;
        pair.from = addModule(*schematic, fromAt.x, fromAt.y);
        pair.to = addModule(*schematic, toAt.x, toAt.y);
        if (pair.from == nullptr || pair.to == nullptr ||
            pair.from->outputPoints[0]->ZcreateNewOutputLink(pair.from->componentID, 0, pair.to->componentID, 0) ==
                nullptr)
            return pair;
        ztest::ZpumpUntil([&] { return outputPin(pair.from)->ZgetOutputLinks().size() == 1; });
        if (outputPin(pair.from)->ZgetOutputLinks().size() == 1)
            pair.wire = outputPin(pair.from)->ZgetOutputLinks().getFirst();
        return pair;
    }

    // Waits until the last drag's image is gone, so that the next drag can start.
    void settle()
    {
        ztest::ZpumpUntil([this] { return !editor->isDragAndDropActive() && !leaf.isDragAndDropActive(); });
        ztest::ZpumpFor(10);
        ztest::pumpMessages();
    }

    // The number of links that start at the module's output points.
    static int linkCount(ZDSPModuleComponent* module)
    {
        int n = 0;
        for (auto* point : module->outputPoints)
            if (point != nullptr)
                n += point->outputLinks.size();
        return n;
    }

    // Presses a key with the command modifier (Ctrl here) on the focused canvas.
    bool command(char letter)
    {
        return window.ZkeyPress(
            juce::KeyPress((int) letter, juce::ModifierKeys::commandModifier, (juce::juce_wchar) letter));
    }

    ztest::ZScriptedPrompter prompter;
    ztest::ZTestWindow window;
    LibraryLeaf leaf;
    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<ZSchematicEditor> editor;
};
} // namespace zcanvas
