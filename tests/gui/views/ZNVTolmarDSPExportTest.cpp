// A Tolmar DSP processor on a loopback peer, its design compiled and pushed to it: the tile's
// "Export Device Design to File ...", reached by a right click and keys, saves a schematic file
// that reopens with the processor's presets.
#include "ZNVTileTestSupport.h"
#include "ZScriptedPrompter.h"
#include "ZTolmarProxyFixture.h"
#include "model/ZTolmarDSPTestSupport.h"

#include "core/ZSystemSetting.h"
#include "gui/tolmar/ZNVTolmarDSPDeviceGUIComponent.h"
#include "model/modules/ZModulePreset.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"

using namespace ztest;

namespace
{
class TolmarDSPTileExport : public TolmarProxyFixture
{
protected:
    // Frees the tile before the physical device it shows, and both before the base fixture takes
    // down what the proxy came from. The export moves the global last-used folder, so that is put
    // back as well.
    void TearDown() override
    {
        tile.reset();
        physical.reset();
        project.reset();
        ZSystemSetting::C_Singleton.lastUsedFolder = savedFolder;
        TolmarProxyFixture::TearDown();
    }

    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZTolmarDSPPhysicalDevice> physical;
    std::unique_ptr<ZNVDeviceGUIComponent> tile;
    TempFolder folder;
    ZTestWindow window;
    // Read while the fixture is constructed, before the test body can change the folder.
    juce::File savedFolder = ZSystemSetting::C_Singleton.lastUsedFolder;
};
} // namespace

TEST_F(TolmarDSPTileExport, TheSavedDesignReopensWithTheProcessorsPresets)
{
    auto* proxy = discover();
    ASSERT_NE(proxy, nullptr);
    physical = std::make_unique<ZTolmarDSPPhysicalDevice>(proxy);
    physical->ZobjectInitialize();
    project = ztolmar::newProject();
    auto* device = ztolmar::placeDevice(*project, ztolmar::fullDeviceID, "Core");
    ASSERT_NE(device, nullptr);
    // The design device is tied to the real one by its MAC key; the push below needs that link to
    // find its target.
    ASSERT_TRUE(device->ZmapPhysicalDevice((juce::int64) peer->macKey()));
    ASSERT_TRUE(zdev::compileDevice(*device, project.get()).result) << log->text();
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String message;
    ASSERT_TRUE(device->ZpushProjectToPhysicalDevice(pushed, true, true, message)) << message;
    settle();
    // The export is made from what the proxy holds, so an empty schematic image at this point
    // would make the later checks meaningless.
    ASSERT_GT(proxy->ZgetSchematicImage().ZgetBufferSize(), 0u);
    // The numbers 3, 0, 1, 0, 2 return at the end of the test: the module is child 3 of the
    // reopened schematic, and the value is read with 0, 1, 0, 2.
    const juce::String target =
        ZDSPZorvanParameterID::ZgenerateProtocolTargetString(ZTOLMAR_PROCESS_DSP, "SYSTEM", 3, 0, 1, 0, 2);
    auto& presets = proxy->ZgetPresetImage();
    // The preset goes into the proxy's image and not into the project, so finding it in the file
    // proves that the export took the device's presets.
    presets.ZenablePreset(150, "High", false);
    presets.ZwriteNextPresetValue(150, target, 40);

    tile.reset(
        dynamic_cast<ZNVDeviceGUIComponent*>(ZBaseObject::ZcreateObject(physical->ZgetNetworkViewGUIObjectID(), nullptr,
                                                                        static_cast<ZComponent*>(physical.get()))));
    ASSERT_NE(dynamic_cast<ZNVTolmarDSPDeviceGUIComponent*>(tile.get()), nullptr);
    tile->ZsetComponentSize(320, 160);
    tile->setBounds(20, 30, 320, 160);
    window.canvas.addAndMakeVisible(tile.get());
    // The export item is disabled while the device is not ready, and a disabled item cannot be
    // chosen.
    proxy->ZsetReadyStatus(Z_DEVICE_READY);

    const juce::File file = folder.file("hall.sxml");
    {
        ZScriptedPrompter prompter;
        prompter.ZexpectFile(ZPromptKind::fileSave, file)
            .Zexpect(ZPromptKind::info, 0, "Successfully saved device design to file");
        ASSERT_TRUE(ZchooseTileItem(window, *tile, ZNVVarnelloDeviceGUIComponent::C_exportItem)) << tile->getName();
        // Two prompts make a complete run, the file chooser and the success message. Waiting for
        // both keeps the prompter alive until the export has ended.
        ASSERT_TRUE(ZpumpUntil([&] { return prompter.seen.size() == 2; })) << log->text();
    }
    EXPECT_EQ(ZSystemSetting::C_Singleton.lastUsedFolder, file.getParentDirectory());

    auto reopened = ZcreateObjectAs<ZSchematicContainer>(130005, nullptr);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(reopened->ZloadSchematicXML(file));
    auto* module = dynamic_cast<ZCompilableComponent*>(reopened->ZgetChildComponent(3));
    const ZModulePreset* values = module != nullptr ? module->ZgetPreset(150) : nullptr;
    juce::var value;
    ASSERT_NE(values, nullptr);
    ASSERT_TRUE(values->ZgetValue(0, 1, 0, 2, value));
    // The 40 written under preset 150 must come back from the file unchanged.
    EXPECT_EQ(value, juce::var(40));
}
