#include "gui/varnello/ZVarnelloDeviceGUIComponent.h"

#include "core/ZDSPDesignInfo.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "core/ZUtility.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "gui/canvas/ZDeviceBlockDialogProvider.h"
#include "ids/tolmar/ZTolmarDeviceID.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"
#include "model/tolmar/ZTolmarDevice.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZMessageBox.h"
#include "proxy/ZPhysicalDeviceManager.h"
#include "proxy/tolmar/ZTolmarDSPPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarPhysicalDevice.h"
#include "proxy/varnello/ZVarnelloPhysicalDevice.h"
#include "proxy/tolmar/ZTolmarDeviceProxy.h"
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"

ZVarnelloDeviceGUIComponent::ZVarnelloDeviceGUIComponent(ZComponent* model) : ZDeviceGUIComponent(model) {}

// The result list forgets the block as it goes (ZModalDialogResultListener).
ZVarnelloDeviceGUIComponent::~ZVarnelloDeviceGUIComponent() = default;

int ZVarnelloDeviceGUIComponent::ZgetPresetCount() const
{
    auto* device = zdevice();
    return device != nullptr && device->ZgetDSPDeviceType() != 0 ? 200 : 70;
}

juce::File ZVarnelloDeviceGUIComponent::ZmakeTemporaryDesignFile(juce::uint64 deviceID)
{
    const juce::File folder(ZSystemSetting::C_Singleton.dataFolder);
    return folder.getNonexistentChildFile("temp_" + juce::String(deviceID) + "_Schematic_" +
                                              juce::String::toHexString(juce::Random().nextInt64()),
                                          ".xml", false);
}

bool ZVarnelloDeviceGUIComponent::ZpreparePopup(juce::PopupMenu* menu)
{
    if (menu == nullptr)
        return true;
    if (operatingMode != Z_GUI_CONTROL_MODE && zdevice() != nullptr)
    {
        zaddDSPItems(*menu);
        if (zdevice()->ZisSupportConfigMapping())
            zaddMappingItems(*menu);
    }
    return ZDeviceGUIComponent::ZpreparePopup(menu);
}

void ZVarnelloDeviceGUIComponent::zaddDSPItems(juce::PopupMenu& menu)
{
    auto* device = zdevice();
    auto* dsp = dynamic_cast<ZDSPBaseDevice*>(device);
    if (dsp == nullptr || !device->ZisDSPDevice())
        return;
    menu.addSeparator();
    auto* project = ZgetProject();
    if (project != nullptr && project->presetList != nullptr)
    {
        auto& presets = *project->presetList;
        juce::PopupMenu copy;
        bool unnamed = false;
        for (int p = 0; p < ZgetPresetCount(); ++p)
        {
            const juce::String name = presets.ZgetPresetTableName(p);
            if (name.isEmpty())
            {
                unnamed = true;
                continue;
            }
            copy.addItem(C_firstPresetItem + p, "(" + juce::String(p + 1) + ") - " + name, true,
                         dsp->ZhasPresetDefined((juce::uint16) p));
        }
        if (unnamed)
        {
            copy.addSeparator();
            copy.addItem(C_newPresetItem, ZLabelText::ZgetLabelText(299));
        }
        menu.addSubMenu(ZLabelText::ZgetLabelText(311), copy);
        const juce::uint16 last = presets.lastOfflinePreset;
        menu.addItem(C_removeFromPresetItem, ZLabelText::ZgetLabelText(242),
                     last != ZProjectPreset::C_noPresetID && dsp->ZhasPresetDefined(last));
    }
    if (dynamic_cast<ZVarnelloDevice*>(device) != nullptr && device->ZgetDSPDeviceType() == 0)
    {
        menu.addSeparator();
        if (!dsp->Zhas3rdPartyConfigDefined())
            menu.addItem(C_removeThirdPartyItem, ZLabelText::ZgetLabelText(505), false);
        else
            menu.addItem(C_removeThirdPartyItem, ZLabelText::ZgetLabelText(505) + " - (" +
                                                     juce::String(dsp->Zget3rdPartyControlConfigCount()) + " " +
                                                     ZLabelText::ZgetLabelText(506) + ")");
    }
    menu.addSeparator();
    const bool canImport = device->ZisSupportImportDesign(), canExport = device->ZisSupportExportDesign();
    if (canImport || canExport)
    {
        if (canImport)
        {
            if (ZDSPDesignInfo::ZhasDesignDescription(device->ZgetDeviceModel()))
                menu.addItem(C_importTemplateItem, ZLabelText::ZgetLabelText(853));
            menu.addItem(C_importFileItem, ZLabelText::ZgetLabelText(248));
            sameModelDeviceIDs.clear();
            auto* registry = ZPhysicalDeviceManager::ZgetInstance();
            if (registry != nullptr &&
                registry->ZgetDeviceListForModel(device->ZgetDevicePhysicalModelName(), sameModelDeviceIDs))
                menu.addItem(C_importPhysicalItem, ZLabelText::ZgetLabelText(249));
        }
        if (canExport)
            menu.addItem(C_exportFileItem, ZLabelText::ZgetLabelText(250));
        menu.addSeparator();
    }
}

bool ZVarnelloDeviceGUIComponent::ZphysicalCardsFit(ZPhysicalDevice& physical) const
{
    auto* design = dynamic_cast<ZVarnelloDevice*>(zdevice());
    auto* tolmar = dynamic_cast<ZTolmarPhysicalDevice*>(&physical);
    auto* proxy = tolmar != nullptr ? dynamic_cast<ZTolmarDeviceProxy*>(physical.ZgetDeviceProxy()) : nullptr;
    auto* identity = proxy != nullptr ? proxy->ZgetTolmarDeviceID() : nullptr;
    if (design == nullptr || identity == nullptr || tolmar->ZgetDeviceDefinitionCache() == nullptr)
        return true;
    auto cardID = [](const std::unique_ptr<ZDeviceIOCard>& card) { return card != nullptr ? (int) card->objectID : 0; };
    auto fits = [](int reported, int designed)
    {
        if (reported == 0 || reported == designed)
            return true;
        auto* board = dynamic_cast<ZIOBoardDefinition*>(ZDefinitionLibraryManager::ZgetDefinition((juce::uint32) reported));
        return board == nullptr || board->affiliateIDList.contains(designed);
    };
    if (const auto* definition = ZTolmarDeviceDefinition::Zof(design->definition))
    {
        const int slots = juce::jlimit(0, ZTolmarDeviceID::C_numCardSlots, definition->ioCardMax);
        for (int s = 0; s < slots; ++s)
            if (!fits(identity->deviceCardDefinitionID[s + 1], cardID(design->slotCards[(size_t) s])))
                return false;
    }
    return fits(identity->deviceCardDefinitionID[0], cardID(design->danteOptionCard));
}

void ZVarnelloDeviceGUIComponent::zaddMappingItems(juce::PopupMenu& menu)
{
    auto* device = zdevice();
    const bool mapped = device->mappedPhysicalDeviceID != 0 && device->mappedPhysicalDevice != nullptr;
    const juce::int64 mappedID = device->mappedPhysicalDeviceID;
    candidateDeviceIDs.clear();
    candidateFlags.clear();
    candidates.clear();
    juce::PopupMenu mapping;
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    // Devices report the model their definition is named by, which the built-in definitions give
    // as the physical model joined with the definition ID: either name finds them.
    const juce::String physicalModel = device->ZgetDevicePhysicalModelName(), model = device->ZgetDeviceModel();
    const bool found = registry != nullptr &&
                       (registry->ZgetDeviceListForModel(physicalModel, candidateDeviceIDs) ||
                        (model != physicalModel && registry->ZgetDeviceListForModel(model, candidateDeviceIDs)));
    if (!found)
        mapping.addItem(C_noDeviceItem, ZLabelText::ZgetLabelText(255), false);
    else
    {
        candidates = ZreadCandidateRecords(candidateDeviceIDs, false,
                                           [this](ZPhysicalDevice& physical) { return ZphysicalCardsFit(physical); });
        for (size_t n = 0; n < candidates.size(); ++n)
        {
            const auto& c = candidates[n];
            candidateFlags.add(c.registered && c.cardsFit ? 1 : 0);
            if (!c.registered)
                continue;
            juce::String text = ZcandidateText(c, false);
            if (c.cardsFit)
            {
                if (!c.online)
                    text << ZLabelText::ZgetLabelText(ZLABEL_OFF_SUFFIX);
            }
            else
                text << " " << (c.online ? "" : "[OFF] ") << ZLabelText::ZgetLabelText(675);
            mapping.addItem(C_firstCandidateItem + (int) n, text, true, mapped && c.id == mappedID);
        }
    }
    menu.addSubMenu(ZLabelText::ZgetLabelText(246), mapping);
    menu.addSeparator();
}

void ZVarnelloDeviceGUIComponent::ZperformPopupAction(int itemID)
{
    auto* device = zdevice();
    auto* dsp = dynamic_cast<ZDSPBaseDevice*>(device);
    auto* project = ZgetProject();
    auto* presets = project != nullptr ? project->presetList.get() : nullptr;
    if (itemID >= C_firstPresetItem && itemID < C_firstPresetItem + 200)
    {
        const auto preset = (juce::uint16) (itemID - C_firstPresetItem);
        ZcallListeners([preset](ZGUIComponentListener& l) { l.ZguiComponentCopyValueToPresetRequestHandler(preset); });
        return;
    }
    switch (itemID)
    {
    case C_newPresetItem:
        if (dsp != nullptr && presets != nullptr)
        {
            const unsigned count =
                dynamic_cast<ZVarnelloDevice*>(device) != nullptr && device->ZgetDSPDeviceType() != 0 ? 200 : 70;
            auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
            zshowDialog(provider != nullptr
                            ? provider->ZgetNewPresetDialog(*presets, count, ZLabelText::ZgetLabelText(309))
                            : nullptr,
                        307, true, C_newPresetDialogID);
        }
        return;
    case C_removeFromPresetItem:
        if (dsp != nullptr && presets != nullptr && presets->lastOfflinePreset != ZProjectPreset::C_noPresetID)
        {
            const juce::uint16 preset = presets->lastOfflinePreset;
            ZcallListeners([preset](ZGUIComponentListener& l) { l.ZguiComponentRemovePresetRequestHandler(preset); });
        }
        return;
    case C_removeThirdPartyItem:
        if (auto* component = dynamic_cast<ZComponent*>(device); dsp != nullptr && component != nullptr)
            component->ZpropagateParentRemove3rdPartyControlConfigRequest(-1, 0, 0);
        return;
    case C_importTemplateItem:
        zimportTemplate();
        return;
    case C_importFileItem:
        if (device != nullptr && dsp != nullptr)
            zimportFile();
        return;
    case C_importPhysicalItem:
        zchoosePhysicalDevice();
        return;
    case C_exportFileItem:
        if (dsp != nullptr)
            zexportFile();
        return;
    case C_noDeviceItem:
        ZLogger::Zlog(ZLOG_DEBUG,
                      "ZVarnelloDeviceGUIComponent->ZperformPopupAction ID pressed : " + juce::String(itemID));
        return;
    default:
        break;
    }
    if (itemID > C_noDeviceItem)
    {
        if (device != nullptr)
            zmapOrUnmap(itemID);
        return;
    }
    ZDeviceGUIComponent::ZperformPopupAction(itemID);
}

void ZVarnelloDeviceGUIComponent::zmapOrUnmap(int itemID)
{
    auto* device = zdevice();
    const int n = itemID - C_firstCandidateItem;
    if (itemID < C_firstCandidateItem || n >= candidateDeviceIDs.size() || n >= candidateFlags.size())
    {
        ZLogger::Zlog(ZLOG_DEBUG, "ZVarnelloDeviceGUIComponent->ZperformPopupAction Unable to map device : ");
        return;
    }
    const juce::int64 id = candidateDeviceIDs[n];
    if (device->mappedPhysicalDeviceID != 0 && device->mappedPhysicalDevice != nullptr &&
        id == device->mappedPhysicalDeviceID)
        device->ZunMapPhysicalDevice();
    else
    {
        device->ZmapPhysicalDevice(id);
        auto* design = dynamic_cast<ZTolmarDevice*>(device);
        if (candidateFlags[n] == 0 && design != nullptr)
        {
            juce::Component* warning = nullptr;
            if (auto* provider = ZDeviceBlockDialogProvider::ZgetProvider())
            {
                auto* registry = ZPhysicalDeviceManager::ZgetInstance();
                if (registry == nullptr)
                    return;
                const juce::ScopedLock scoped(registry->ZgetDeviceLock());
                if (auto* physical = dynamic_cast<ZTolmarPhysicalDevice*>(registry->ZgetDevice((juce::uint64) id)))
                    warning = provider->ZgetCardWarningDialog(*design, *physical);
            }
            // Informational: no result is awaited.
            if (warning != nullptr)
                ZModalDialog::ZdisplayModalDialog(warning, ZLabelText::ZgetLabelText(700), true, true,
                                                  C_cardWarningDialogID);
        }
    }
    repaint();
}

bool ZVarnelloDeviceGUIComponent::zshowDialog(juce::Component* dialog, int labelID, bool escapeCloses, int dialogID)
{
    if (dialog == nullptr)
    {
        ZLogger::Zlog(ZLOG_WARNING, "ZVarnelloDeviceGUIComponent->ZperformPopupAction : no dialog for ID " +
                                        juce::String(dialogID));
        return false;
    }
    pendingDialogID = dialogID;
    ZModalDialog::ZaddDialogResultListener(this);
    ZModalDialog::ZdisplayModalDialog(dialog, ZLabelText::ZgetLabelText(labelID), true, escapeCloses, dialogID);
    return true;
}

void ZVarnelloDeviceGUIComponent::zcallDestroyChildEditor()
{
    ZcallListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDestroyChildEditorRequestHandler(this); });
}

void ZVarnelloDeviceGUIComponent::zimportTemplate()
{
    auto* device = dynamic_cast<ZTolmarDevice*>(zdevice());
    if (device == nullptr)
        return;
    SafePointer<ZVarnelloDeviceGUIComponent> self(this);
    if (!ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(138)) || self == nullptr || zdevice() != device)
        return;
    zcallDestroyChildEditor();
    if (self == nullptr)
        return;
    auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
    zshowDialog(provider != nullptr ? provider->ZgetDesignTemplateDialog(*device) : nullptr, 854, false,
                C_templateDialogID);
}

void ZVarnelloDeviceGUIComponent::zimportFile()
{
    SafePointer<ZVarnelloDeviceGUIComponent> self(this);
    if (!ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(138)) || self == nullptr)
        return;
    juce::File file;
    if (!zchooseFile(false, 139, "*.sxml", file))
        return;
    auto* device = zdevice();
    auto* dsp = dynamic_cast<ZDSPBaseDevice*>(device);
    if (dsp == nullptr)
        return;
    if (device->ZisDeviceFixedArchitecture() && !ZUtility::ZvalidateFileSignature(file))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(file.existsAsFile() ? 142 : 395));
        return;
    }
    zcallDestroyChildEditor();
    if (self == nullptr)
        return;
    juce::String message;
    if (dsp->ZimportSchematic(file, message))
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(141));
    else
        ZMessageBox::ZshowWarningMessage(message);
}

void ZVarnelloDeviceGUIComponent::zexportFile()
{
    zexportToChosenFile("*.sxml",
                        [](ZBaseDevice& device, const juce::File& file)
                        {
                            auto* dsp = dynamic_cast<ZDSPBaseDevice*>(&device);
                            return dsp != nullptr && dsp->ZexportSchematic(file);
                        });
}

void ZVarnelloDeviceGUIComponent::zchoosePhysicalDevice()
{
    // Overwriting the design is asked first, as the other imports do.
    SafePointer<ZVarnelloDeviceGUIComponent> self(this);
    if (!ZMessageBox::ZshowYesNoMessage(ZLiteral::ZgetLiteral(138)) || self == nullptr)
        return;
    // The dialog's answer indexes the list it was offered.
    offeredDeviceIDs = sameModelDeviceIDs;
    juce::StringArray options;
    for (const auto& c : ZreadCandidateRecords(offeredDeviceIDs))
        options.add(c.registered ? ZcandidateText(c, false) : juce::String("Unknown device."));
    auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
    zshowDialog(provider != nullptr ? provider->ZgetOptionDialog(ZLabelText::ZgetLabelText(249), options) : nullptr,
                546, false, C_physicalDeviceDialogID);
}

void ZVarnelloDeviceGUIComponent::zimportFromPhysicalDevice()
{
    auto* provider = ZDeviceBlockDialogProvider::ZgetProvider();
    const int index = provider != nullptr ? provider->ZgetSelectedOption() : -1;
    if (index < 0 || index >= offeredDeviceIDs.size() || offeredDeviceIDs[index] == 0)
        return;
    const auto id = (juce::uint64) offeredDeviceIDs[index];
    auto* dsp = dynamic_cast<ZDSPBaseDevice*>(zdevice());
    auto* registry = ZPhysicalDeviceManager::ZgetInstance();
    if (registry == nullptr)
        return;
    ZPhysicalDevice* physical = nullptr;
    {
        const juce::ScopedLock scoped(registry->ZgetDeviceLock());
        physical = registry->ZgetDevice(id);
    }
    if (physical == nullptr || dsp == nullptr)
        return;
    auto* varnello = dynamic_cast<ZVarnelloDSPPhysicalDevice*>(physical);
    auto* tolmar = dynamic_cast<ZTolmarDSPPhysicalDevice*>(physical);
    if (!physical->ZisDeviceOnline() || (varnello == nullptr && tolmar == nullptr))
    {
        ZMessageBox::ZshowWarningMessage(ZLiteral::ZgetLiteral(284));
        return;
    }
    const juce::File file = ZmakeTemporaryDesignFile(id);
    const bool written = varnello != nullptr ? varnello->ZexportDeviceSchamaticAndPresetToFile(file)
                                             : tolmar->ZexportDeviceSchamaticAndPresetToFile(file);
    SafePointer<ZVarnelloDeviceGUIComponent> self(this);
    if (!written)
        ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(136));
    else
    {
        zcallDestroyChildEditor();
        juce::String message;
        if (self != nullptr && file.existsAsFile() && dsp->ZimportSchematic(file, message))
            ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(285));
        else
            ZMessageBox::ZshowWarningMessage(message);
    }
    file.deleteFile();
}

void ZVarnelloDeviceGUIComponent::ZmodalDialogResultCallback(int dialogID, int result)
{
    // Only the dialog this block opened is its business.
    if (pendingDialogID < 0 || dialogID != pendingDialogID)
        return;
    pendingDialogID = -1;
    ZModalDialog::ZremoveDialogResultListener(this);
    switch (dialogID)
    {
    case C_templateDialogID:
        // Only a design loaded from the template is an import.
        if (result == 0)
            ZMessageBox::ZshowInfoMessage(ZLiteral::ZgetLiteral(141));
        break;
    case C_newPresetDialogID:
        if (result >= 0 && result < 200)
        {
            const auto preset = (juce::uint16) result;
            ZcallListeners([preset](ZGUIComponentListener& l)
                           { l.ZguiComponentCopyValueToPresetRequestHandler(preset); });
        }
        break;
    case C_physicalDeviceDialogID:
        if (result >= 0)
            zimportFromPhysicalDevice();
        break;
    default:
        break;
    }
}

void ZVarnelloDSPDeviceGUIComponent::paint(juce::Graphics& g)
{
    ZVarnelloDeviceGUIComponent::paint(g);
    if (operatingMode != Z_GUI_EDIT_MODE || !Zget3rdPartyControlHighlightState())
        return;
    g.setColour(juce::Colours::white);
    g.drawEllipse(2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
    g.setColour(juce::Colours::red);
    g.fillEllipse(3.0f, 3.0f, 6.0f, 6.0f);
}
