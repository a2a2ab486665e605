#pragma once
// The DSP device interface answered through the device's schematic children, written once for
// every DSP processor device that answers it that way: Base is the device's family class, the
// device derives from ZDSPSchematicForwards<Base> and overrides only what it answers otherwise.
// With it go what such devices share around their schematics: the schematics' third-party
// control requests passed up, point labels taken, and the schematic editors.
#include "core/ZLogger.h"
#include "core/ZUniqueName.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/devices/ZDSPSchematicChildren.h"
#include "model/schematic/ZSchematicContainer.h"

template <typename Base>
class ZDSPSchematicForwards : public Base, public ZDSPBaseDevice
{
public:
    using Base::Base;

    juce::String ZgetDSPModuleName(juce::uint16 module) override
    {
        return ZDSPSchematicChildren::ZgetDSPModuleName(this->children, module);
    }

    juce::String ZgetDSPModuleParamName(juce::uint16 module, juce::uint8 parameter) override
    {
        return ZDSPSchematicChildren::ZgetDSPModuleParamName(this->children, module, parameter);
    }

    void ZgetDSPModuleParameterRange(juce::uint16 module, juce::uint8 parameter, double& minimum, double& maximum,
                                     int& step, int& decimals, juce::String& unit) override
    {
        ZDSPSchematicChildren::ZgetDSPModuleParameterRange(this->children, module, parameter, minimum, maximum, step,
                                                           decimals, unit);
    }

    bool ZhasPresetDefined(juce::uint16 presetID) override
    {
        return ZDSPSchematicChildren::ZhasPresetDefined(this->children, presetID);
    }

    bool Zhas3rdPartyConfigDefined() override
    {
        return ZDSPSchematicChildren::Zhas3rdPartyConfigDefined(this->children);
    }

    bool ZsetCurrentValueToPreset(juce::uint16 presetID) override
    {
        return ZDSPSchematicChildren::ZsetCurrentValueToPreset(this->children, presetID);
    }

    bool ZcopyPresetValues(juce::uint16 from, juce::uint16 to) override
    {
        return ZDSPSchematicChildren::ZcopyPresetValues(this->children, from, to);
    }

    bool ZremovePresetValues(juce::uint16 presetID) override
    {
        ZDSPSchematicChildren::ZremovePresetValues(this->children, presetID);
        return true;
    }

    bool Zcheck3rdPartyControlConfigName(juce::String& configName) override
    {
        return !thirdPartyNameChecker.ZisNameUsed(configName);
    }

    void Zcheck3rdPartyControlConfigCount(int& count) override
    {
        ZDSPSchematicChildren::Zcheck3rdPartyControlConfigCount(this->children, count);
    }

    void Zregenerate3rdPartyControlNameChecker() override
    {
        ZDSPSchematicChildren::Zregenerate3rdPartyControlNameChecker(this->children, thirdPartyNameChecker);
    }

    void ZfillDevice3rdPartyControlConfigList(juce::Array<ZDSP3rdPartyConfigData*>& list) override
    {
        ZDSPSchematicChildren::ZfillDevice3rdPartyControlConfigList(this->children, list, this->componentID,
                                                                    this->name);
    }

    void ZfillDevicePresetList(juce::Array<ZModuleValue*>& list, juce::uint16 presetID) override
    {
        ZDSPSchematicChildren::ZfillDevicePresetList(this->children, list, presetID, this->name);
    }

    int Zget3rdPartyControlConfigCount() override { return (int) thirdPartyConfigCount; }

    bool Zset3rdPartyControlConfig(int index, juce::uint16 module, juce::String& configName) override
    {
        return ZDSPSchematicChildren::Zset3rdPartyControlConfig(this->children, index, module, configName,
                                                                thirdPartyNameChecker, thirdPartyConfigCount);
    }

    bool Zremove3rdPartyControlConfig(int index, juce::uint16 module) override
    {
        return ZDSPSchematicChildren::Zremove3rdPartyControlConfig(this->children, index, module,
                                                                   thirdPartyNameChecker, thirdPartyConfigCount);
    }

    // ---- Requests and labels
    bool ZpropagateParentCheck3rdPartyControlConfigNameRequest(unsigned short, juce::String& name) override
    {
        return ZDSPSchematicChildren::ZpassUpConfigNameRequest(*this, name);
    }

    int ZpropagateParentCheck3rdPartyControlConfigCountRequest(unsigned short) override
    {
        return ZDSPSchematicChildren::ZpassUpConfigCountRequest(*this);
    }

    bool ZpropagateParentSet3rdPartyControlConfigRequest(int entry, unsigned short, unsigned short item,
                                                         juce::String& name) override
    {
        return ZDSPSchematicChildren::ZpassUpSetConfigRequest(*this, entry, item, name);
    }

    bool ZpropagateParentRemove3rdPartyControlConfigRequest(int entry, unsigned short, unsigned short item) override
    {
        return ZDSPSchematicChildren::ZpassUpRemoveConfigRequest(*this, entry, item);
    }

    // Labels flow from the device's points to the schematic's modules.
    bool ZtriggerConnectivityComponentLabelChange(bool, ZComponent*, ZComponent* point, bool byType,
                                                  juce::String& label) override
    {
        return ZDSPSchematicChildren::ZtakePointLabel(*this, this->inputPoints, this->outputPoints, point, byType,
                                                      label);
    }

    bool ZisDSPDevice() override { return true; }

    // The names of the schematics' third-party control configurations, and how many there are.
    ZUniqueName thirdPartyNameChecker;
    juce::uint32 thirdPartyConfigCount = 0;

    static constexpr ZorvanObjectID C_schematicEditorObjectID = 220001;

protected:
    // The third-party configuration count and names recounted from the loaded schematics.
    void zrestore3rdPartyControlConfigs() { ZDSPSchematicChildren::ZrestoreConfigs(*this, thirdPartyConfigCount); }

    // The editor of the first schematic child; false (ERROR line under logName) without one.
    bool zcreateSchematicEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                juce::Array<ZBaseObject*>& editors, const char* logName)
    {
        panelType = ZORVAN_EDITING_PANEL_EDITOR;
        auto* schematic = ZDSPSchematicChildren::ZfindSchematic(this->children);
        ZBaseObject* editor =
            schematic != nullptr ? this->zcreateEditor(C_schematicEditorObjectID, parent, schematic) : nullptr;
        if (editor == nullptr)
        {
            ZLogger::Zlog(ZLOG_ERROR,
                          juce::String(logName) + "::ZcreateObjectEditor: Not able to obtain schematic for device");
            return false;
        }
        editors.add(editor);
        return true;
    }

    // The editor of one schematic child of the device; null (ERROR line under logName) for
    // another child.
    ZBaseObject* zcreateSchematicEditorForChild(ZBaseObject* parent, ZBaseObject* child, const char* logName)
    {
        auto* schematic = dynamic_cast<ZSchematicContainer*>(child);
        if (schematic == nullptr || !this->children.contains(child))
        {
            ZLogger::Zlog(ZLOG_ERROR, juce::String(logName) + "->ZcreateObjectEditorForChild: Child not found!");
            return nullptr;
        }
        return this->zcreateEditor(C_schematicEditorObjectID, parent, schematic);
    }
};
