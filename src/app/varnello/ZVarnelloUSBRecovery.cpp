// The console's USB recoveries and recovery boots of the maker's devices (from the device menu):
// the firmware file chosen, a temporary device of the model made, the serial port asked for and
// the recovery's progress shown.
#include "app/Console.h"

#include "app/dialogs/ZAsyncPrompts.h"
#include "app/dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "core/ZLogger.h"
#include "core/ZOem.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/foundation/ZModalDialog.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "ids/tolmar/ZTolmarRecoveryFirmware.h"
#include "ids/varnello/ZVarnelloDeviceID.h"
#include "network/serial/ZSerialPort.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZDeviceProxy.h"
#include "proxy/ZProxyProcessorPool.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarZWPIOPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "proxy/tolmar/ZTolmarZWPIODeviceProxy.h"
#include "proxy/tolmar/ZZwallDeviceProxy.h"
#include "proxy/varnello/ZVarnelloDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

namespace
{
juce::String zusbLiteral(int id)
{
    return ZLiteral::ZgetLiteral(id);
}

// The invalid-firmware warning; its answer changes nothing.
void zusbWarnInvalidFirmware()
{
    ZMessageBox::ZshowWarningMessage(zusbLiteral(298));
}

// The firmware file chooser from the start folder; false when cancelled. The chosen file's
// folder becomes the last-used folder, whatever the file.
bool zusbChooseFile(const juce::File& startFolder, const juce::String& pattern, juce::File& chosen)
{
    juce::File file;
    if (!ZMessageBox::ZchooseFileToOpen(zusbLiteral(215), startFolder, pattern, file))
        return false;
    ZSystemSetting::C_Singleton.lastUsedFolder = file.getParentDirectory();
    chosen = file;
    return true;
}

// The instructions (Yes/Cancel), the prompt (Ok/Cancel), then the recovery file chooser; false
// when one was cancelled or the choice is not an existing file.
bool zusbChooseRecoveryFile(int instructions, juce::File& file)
{
    const juce::File startFolder = ZSystemSetting::C_Singleton.lastUsedFolder;
    return ZMessageBox::ZshowYesCancelMessage(zusbLiteral(instructions)) &&
           ZMessageBox::ZshowOkCancelMessage(zusbLiteral(215)) && zusbChooseFile(startFolder, "*.vod", file) &&
           file.existsAsFile();
}

// An existing file that opens and holds at least one byte.
bool zusbIsReadableFile(const juce::File& file)
{
    if (!file.existsAsFile())
        return false;
    juce::FileInputStream in(file);
    return in.openedOk() && in.getTotalLength() > 0;
}

// The boot ID of a Varnello image file; 0 when it carries none. A file larger than any image is
// not read.
juce::uint16 zusbImageBootID(const juce::File& file)
{
    if (file.getSize() > (juce::int64) ZUtility::C_varnelloFirmwareMaxSize)
        return 0;
    juce::MemoryBlock image;
    unsigned int count = 0, recordLength = 0, high = 0, low = 0;
    if (!file.loadFileAsData(image) ||
        !ZUtility::ZgetVarnelloFirmwareInfo(static_cast<const char*>(image.getData()), (unsigned int) image.getSize(),
                                            count, recordLength, high, low))
        return 0;
    return (juce::uint16) (((high & 0xFFu) << 8) | (low & 0xFFu));
}

// The data-loss warning and the prompt (both Ok/Cancel), then the image chooser; false when one
// was cancelled or the image does not open or is empty.
bool zusbChooseImageFile(int prompt, const juce::File& startFolder, juce::File& file)
{
    return ZMessageBox::ZshowOkCancelMessage(zusbLiteral(244)) && ZMessageBox::ZshowOkCancelMessage(zusbLiteral(prompt)) &&
           zusbChooseFile(startFolder, "*.img", file) && zusbIsReadableFile(file);
}

// The device model of the image's boot ID; null when the image carries none (deviceModel kept)
// or no model has it (deviceModel set).
ZDeviceModelDefinition* zusbImageModel(const juce::File& image, juce::uint16& deviceModel)
{
    const juce::uint16 bootID = zusbImageBootID(image);
    if (bootID == 0)
        return nullptr;
    deviceModel = bootID;
    return ZDefinitionLibraryManager::ZgetDeviceModelDefinition(bootID);
}

// The first model name of a boot ID's device model; empty when there is none.
juce::String zusbFirstModelName(juce::uint16 bootID)
{
    auto* model = ZDefinitionLibraryManager::ZgetDeviceModelDefinition(bootID);
    return model != nullptr && !model->modelTypeNames.isEmpty() ? model->modelTypeNames[0] : juce::String();
}

ZTolmarDeviceDefinition* zusbDeviceDefinition(const juce::String& name)
{
    return dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZgetDefinition(name));
}

// Offered in this edition: a device definition whose edition attribute names this edition, or
// names none (then it is every edition's, as in the component library).
bool zusbOfferedInThisEdition(const juce::String& modelName)
{
    auto* definition = dynamic_cast<ZTolmarDeviceDefinition*>(ZDefinitionLibraryManager::ZfindDefinition(modelName));
    if (definition == nullptr)
        return false;
    const juce::String& oem = definition->oem;
    return oem.isEmpty() || oem == "OEM_ALL" || oem.contains(ZOem::C_oemName[0]);
}

// A temporary proxy of the class on a new, empty identity, given the definition, and the
// physical device of the class around it.
template <class Proxy, class Identity, class Physical>
void zusbMakeDevice(ZTolmarDeviceDefinition* definition, std::unique_ptr<ZDeviceProxy>& proxy,
                    std::unique_ptr<ZPhysicalDevice>& physical)
{
    auto made = std::make_unique<Proxy>(std::make_unique<Identity>());
    made->ZobjectInitialize();
    made->ZsetDeviceDefinitionCache(definition);
    proxy = std::move(made);
    physical = std::make_unique<Physical>(proxy.get());
}

// The selection dialog with the prompt and options, answered to the console under the ID.
void zusbShowSelection(ZModalDialogResultListener* listener, int prompt, const juce::StringArray& options, int title,
                       int dialogID)
{
    auto* dialog = ZAsyncUserSelectionDialog::ZgetInstance();
    if (dialog == nullptr)
        return;
    dialog->ZsetOptionList(zusbLiteral(prompt), options, 0);
    ZModalDialog::ZaddDialogResultListener(listener);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(title), true, false, dialogID);
}
} // namespace

void Console::zreleaseUpgradeDevice()
{
    upgradePhysicalDevice.reset();
    if (upgradeDeviceProxy != nullptr)
        ZProxyProcessorPool::ZdeleteWhenIdle(std::shared_ptr<ZBaseProxy>(std::move(upgradeDeviceProxy)));
}

void Console::zaskForSerialPort(int dialogID)
{
    zusbShowSelection(this, 245, ZSerialPort::getSerialPortPaths().getAllKeys(), 679, dialogID);
}

ZTolmarDeviceDefinition* Console::zprepareUpgradeDefinition(const juce::String& name)
{
    if (name.isEmpty())
    {
        zusbWarnInvalidFirmware();
        return nullptr;
    }
    upgradeBootID = name;
    zreleaseUpgradeDevice();
    return zusbDeviceDefinition(upgradeBootID);
}

void Console::zperformTolmarBoardUSBRecovery(int recoveryKind)
{
    if (recoveryKind == Z_RECOVERY_TOLMAR_CPU_BOARD && !ZMessageBox::ZshowOkCancelMessage(zusbLiteral(478)))
        return;
    juce::File file;
    if (!zusbChooseRecoveryFile(350, file))
        return;
    upgradeFirmwarePath = file.getFullPathName();
    upgradeMode = recoveryKind;
    upgradeDeviceModel = ZTolmarRecoveryFirmware::ZValidategetFWFileBootID(file);
    if (upgradeDeviceModel == 0)
    {
        zusbWarnInvalidFirmware();
        return;
    }
    const bool anyModel = recoveryKind == Z_RECOVERY_TOLMAR_IO_BOARD || recoveryKind == Z_RECOVERY_TOLMAR_FRONT_PANEL;
    auto* definition = zprepareUpgradeDefinition(anyModel ? juce::String("TOLMAR_QR")
                                                          : zusbFirstModelName(upgradeDeviceModel));
    if (definition == nullptr)
        return;
    zusbMakeDevice<ZTolmarDeviceProxy, ZTolmarDeviceID, ZTolmarPhysicalDevice>(definition, upgradeDeviceProxy,
                                                                                upgradePhysicalDevice);
    zaskForSerialPort(tolmarBoardPortDialogID);
}

void Console::zperformUSBRecoveryByModel(int recoveryKind)
{
    juce::File file;
    if (!zusbChooseRecoveryFile(479, file))
        return;
    upgradeFirmwarePath = file.getFullPathName();
    upgradeMode = recoveryKind;
    upgradeDeviceModel = (juce::uint16) (recoveryKind + 0x6117);
    auto* definition = zprepareUpgradeDefinition(zusbFirstModelName(upgradeDeviceModel));
    if (definition == nullptr)
        return;
    if (recoveryKind == Z_RECOVERY_VESSA)
        zusbMakeDevice<ZZWPVessaDeviceProxy, ZTolmarDeviceID, ZZWPVessaPhysicalDevice>(definition, upgradeDeviceProxy,
                                                                                      upgradePhysicalDevice);
    else
        zusbMakeDevice<ZTolmarZWPIODeviceProxy, ZTolmarDeviceID, ZTolmarZWPIOPhysicalDevice>(
            definition, upgradeDeviceProxy, upgradePhysicalDevice);
    zaskForSerialPort(modelPortDialogID);
}

void Console::zperformDiagnosticBoot(int recoveryKind)
{
    if (!ZMessageBox::ZshowOkCancelMessage(zusbLiteral(333)))
        return;
    upgradeMode = recoveryKind;
    zaskForSerialPort(bootPortDialogID);
}

void Console::zperformVarnelloDeviceUSBUpgrade()
{
    juce::File file;
    if (!zusbChooseImageFile(215, ZSystemSetting::C_Singleton.lastUsedFolder, file))
        return;
    upgradeFirmwarePath = file.getFullPathName();
    upgradeMode = Z_RECOVERY_VARNELLO_FIRMWARE;
    auto* model = zusbImageModel(file, upgradeDeviceModel);
    if (model == nullptr)
        return;
    juce::StringArray offered;
    for (const auto& name : model->modelTypeNames)
        if (zusbOfferedInThisEdition(name))
            offered.add(name);
    upgradeChoiceList = offered;
    if (upgradeChoiceList.isEmpty())
        return;
    zusbShowSelection(this, 258, upgradeChoiceList, 682, modelSelectionDialogID);
}

void Console::zperformVarnelloDeviceDiagnosticUpgrade()
{
    const juce::File startFolder = ZSystemSetting::C_Singleton.lastUsedFolder;
    juce::File normal;
    if (!zusbChooseImageFile(221, startFolder, normal))
        return;
    auto* model = zusbImageModel(normal, upgradeDeviceModel);
    if (model == nullptr)
        return;
    upgradeChoiceList = model->modelTypeNames;
    if (upgradeChoiceList.isEmpty() || !ZMessageBox::ZshowOkCancelMessage(zusbLiteral(355)))
        return;
    juce::File diagnostic;
    if (!zusbChooseFile(startFolder, "*.img", diagnostic))
        return;
    upgradeFirmwarePath = diagnostic.getFullPathName();
    upgradeMode = Z_RECOVERY_VARNELLO_DIAGNOSTIC;
    if (diagnostic.existsAsFile())
        zusbShowSelection(this, 258, upgradeChoiceList, 682, modelSelectionDialogID);
}

void Console::zperformTolmarRecoeryBoot()
{
    if (!ZMessageBox::ZshowYesCancelMessage(zusbLiteral(493)))
        return;
    const juce::StringArray ports = ZSerialPort::getSerialPortPaths().getAllKeys();
    upgradeMode = Z_RECOVERY_TOLMAR_RECOVERY_BOOT;
    zusbShowSelection(this, 245, ports, 679, bootPortDialogID);
}

void Console::zusbRecoveryDialogResult(int dialogID, int result)
{
    auto* selection = ZAsyncUserSelectionDialog::ZgetInstance();
    const int index = selection != nullptr ? (int) selection->selectedIndex : -1;
    if (dialogID == modelSelectionDialogID)
    {
        if (result != 0 || index < 0 || index >= upgradeChoiceList.size())
            return;
        upgradeBootID = upgradeChoiceList[index];
        zaskForSerialPort(varnelloPortDialogID);
        return;
    }
    const juce::StringPairArray ports = ZSerialPort::getSerialPortPaths();
    if (result != 0 || index < 0 || index >= ports.size())
        return;
    const juce::String port = ports.getAllValues()[index];
    const juce::String prefix = "Console->ZmodalDialogResultCallback ";
    const bool fileFound = upgradeFirmwarePath.isNotEmpty() && juce::File(upgradeFirmwarePath).existsAsFile();
    switch (dialogID)
    {
    case varnelloPortDialogID:
    {
        if (!fileFound)
        {
            ZLogger::Zlog(ZLOG_DEBUG, prefix + "Cannot locate firmware file: " + upgradeFirmwarePath);
            return;
        }
        zreleaseUpgradeDevice();
        auto* definition = zusbDeviceDefinition(upgradeBootID);
        if (definition == nullptr)
            definition = zusbDeviceDefinition(upgradeBootID + "-N");
        if (definition == nullptr)
            definition = zusbDeviceDefinition(upgradeBootID + "-ND");
        if (definition == nullptr)
        {
            ZLogger::Zlog(ZLOG_DEBUG, prefix + "Cannot obtain device definition for model : " + upgradeBootID);
            return;
        }
        zusbMakeDevice<ZVarnelloDeviceProxy, ZVarnelloDeviceID, ZVarnelloPhysicalDevice>(
            definition, upgradeDeviceProxy, upgradePhysicalDevice);
        zstartUpgradeDeviceRecovery(port);
        return;
    }
    case tolmarBoardPortDialogID:
    case modelPortDialogID:
        if (!fileFound || upgradePhysicalDevice == nullptr)
        {
            ZLogger::Zlog(ZLOG_DEBUG, prefix + (dialogID == tolmarBoardPortDialogID ? "Cannot locate Tolmar firmware file: "
                                                                                   : "Cannot locate Vessa firmware file: ") +
                                          upgradeFirmwarePath);
            return;
        }
        zstartUpgradeDeviceRecovery(port);
        return;
    case bootPortDialogID:
    {
        zreleaseUpgradeDevice();
        auto* definition = zusbDeviceDefinition("TOLMAR_QR");
        if (definition == nullptr)
            return;
        zusbMakeDevice<ZTolmarDeviceProxy, ZTolmarDeviceID, ZVarnelloPhysicalDevice>(definition, upgradeDeviceProxy,
                                                                                      upgradePhysicalDevice);
        auto* proxy = dynamic_cast<ZTolmarDeviceProxy*>(upgradeDeviceProxy.get());
        if (proxy != nullptr && proxy->ZbootDeviceIntoRecoveryMode(port, (ZorvanTolmarRecoveryType) upgradeMode))
            zshowUSBRecoveryProgress();
        return;
    }
    default:
        return;
    }
}

void Console::zstartUpgradeDeviceRecovery(const juce::String& port)
{
    auto* device = dynamic_cast<ZVarnelloPhysicalDevice*>(upgradePhysicalDevice.get());
    if (device == nullptr)
        return;
    juce::String errorText;
    if (device->ZperformDeviceUSBFirmwareRecovery((ZorvanTolmarRecoveryType) upgradeMode, port,
                                                  juce::File(upgradeFirmwarePath), errorText))
    {
        zshowUSBRecoveryProgress();
        return;
    }
    // A refusal without a reason of its own still tells the user it failed.
    ZMessageBox::ZshowWarningMessage(errorText.isNotEmpty() ? errorText : zusbLiteral(256));
}

void Console::zshowUSBRecoveryProgress()
{
    auto* dialog = ZConsoleDeviceUSBUpgradeDialog::ZgetInstance();
    dialog->ZsetupDialog(dynamic_cast<ZVarnelloPhysicalDevice*>(upgradePhysicalDevice.get()),
                         (ZorvanTolmarRecoveryType) upgradeMode);
    // No result is reported: nobody acts on it, and its ID would be read as another dialog's.
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(681), true, false, 0);
}
