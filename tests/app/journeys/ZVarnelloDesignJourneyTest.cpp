// A Varnello DSP processor's design built by the pointer in the real window: modules dropped from
// the library into its schematic and wired pin to pin, the design compiled and loaded to a
// loopback processor played in a process of its own, the load ending with the processor ready.
#include "ZJourneyChecks.h"
#include "ZJourneySupport.h"

#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"
#include "model/varnello/ZVarnelloDSPDevice.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "model/schematic/ZSchematicContainer.h"
#include "network/varnello/ZVarnelloCPUMessage.h"

using namespace zjourney;

namespace
{
// The module of the definition ID among the schematic's modules that were not there before.
ZDSPModuleComponent* addedModule(ZSchematicContainer& schematic, ZorvanObjectID id,
                                 const juce::Array<ZDSPModuleComponent*>& before)
{
    for (auto* module : childrenOf<ZDSPModuleComponent>(schematic))
        if (!before.contains(module) && module->objectID == id)
            return module;
    return nullptr;
}

} // namespace

TEST_F(Journey, VarnelloDesignBuiltByThePointerLoadsToTheProcessor)
{
    throughDisplayServer();
    const juce::uint64 id = startRunningVarnelloProcessor("VD-440-700000", "Hall DSP");
    ASSERT_NE(id, 0u) << "the processor is found";
    // The processor's schematic saved without a size, as an empty one was saved before.
    const juce::File file = writeProjectWithDevice(home, "Hall.pjxml", 0, 700000, "Hall DSP");
    const juce::String text = file.loadFileAsString();
    const juce::String sized = "CONTAINER_WIDTH=\"700\" CONTAINER_HEIGHT=\"700\" NAME=\"Schematic\"";
    ASSERT_TRUE(text.contains(sized)) << text;
    ASSERT_TRUE(
        file.replaceWithText(text.replace(sized, "CONTAINER_WIDTH=\"0\" CONTAINER_HEIGHT=\"0\" NAME=\"Schematic\"")));
    ASSERT_TRUE(openProjectFromFileMenu(file));
    auto* device = dynamic_cast<ZVarnelloDSPDevice*>(projectDevice("Hall DSP"));
    ASSERT_NE(device, nullptr);
    // Mapped from the block's pop-up.
    auto* block = dynamic_cast<ZVarnelloDeviceGUIComponent*>(projectEditor()->ZgetGUIObjectOf(device));
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(chooseFromMappingSubmenu(*block, "Hall DSP <" + hostedVarnelloMacText() + ">"));
    ASSERT_TRUE(ztest::ZpumpUntil([&] { return device->mappedPhysicalDevice != nullptr; }, 2000));

    // The schematic opens on a double click and takes three modules from the library.
    auto* editor = openSchematicOfBlock(device);
    ASSERT_NE(editor, nullptr);
    auto* schematic = dynamic_cast<ZSchematicContainer*>(editor->ZgetModelContainer());
    ASSERT_NE(schematic, nullptr);
    EXPECT_GE(editor->getWidth(), 700);
    EXPECT_GE(editor->getHeight(), 700);
    const auto existing = childrenOf<ZDSPModuleComponent>(*schematic);
    ASSERT_TRUE(dropLibraryLeaf("Audio Input", *editor, {20, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Gain", *editor, {200, 40}));
    ASSERT_TRUE(dropLibraryLeaf("Audio Output", *editor, {380, 40}));
    auto* input = addedModule(*schematic, 3, existing);
    auto* gain = addedModule(*schematic, 1, existing);
    auto* output = addedModule(*schematic, 4, existing);
    ASSERT_TRUE(input != nullptr && gain != nullptr && output != nullptr)
        << "modules in the schematic: " << childrenOf<ZDSPModuleComponent>(*schematic).size() << ", before "
        << existing.size();
    wirePins(*editor, input, 0, gain, 0);
    wirePins(*editor, gain, 0, output, 0);
    EXPECT_TRUE(linked(input, 0, gain, 0));
    EXPECT_TRUE(linked(gain, 0, output, 0));

    // Compiled and loaded.
    ASSERT_TRUE(loadDesignToDevices(file));
    auto* panel = console().ZgetProjectEditorPanel();
    EXPECT_TRUE(ztest::ZpumpUntil([&] { return !panel->preparingLabel.isShowing(); }, 20000));
    ztest::ZpumpFor(200);
    auto* alert = ztest::ZUser::ZfindOf<juce::AlertWindow>();
    EXPECT_EQ(alert, nullptr) << (alert != nullptr ? alert->getName() : juce::String());
    EXPECT_TRUE(panel->ZisOnline());
    auto* proxy = device->mappedPhysicalDevice != nullptr ? device->mappedPhysicalDevice->ZgetDeviceProxy() : nullptr;
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->ZgetReadyStatus(), Z_DEVICE_READY);

    // The processor took the netlist and the schematic, and its current values were read last.
    const auto c = hostedVarnelloCommands();
    for (juce::uint16 loaded :
         {(juce::uint16) ZVARNELLO_CPU_NETLIST_LOAD_END, (juce::uint16) ZVARNELLO_CPU_SCHEMATIC_LOAD_END})
        EXPECT_NE(std::find(c.begin(), c.end(), loaded), c.end()) << loaded;
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.back(), ZVARNELLO_CPU_PRESET_READ_END);
}
