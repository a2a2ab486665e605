#pragma once
// The Varnello PC and touch panel devices: a block of the system view whose pages the user
// designs; its compile binds the pages' controls and gathers their pictures, its push sends the
// device's design file as the panel configuration with the pictures to the mapped panel. The
// two differ only in their kind (page class, element names, panel and proxy classes), which a
// small description gives.
#include "ids/varnello/ZVarnelloPanelConfig.h"
#include "ids/ZPanelImageConfig.h"
#include "model/varnello/ZVarnelloDevice.h"

class ZBaseObject;
class ZPhysicalDevice;

template <class Kind>
class ZVarnelloScreenPanelDevice : public ZVarnelloDevice
{
public:
    explicit ZVarnelloScreenPanelDevice(ZPhysicalDevice* physicalDevice);
    ~ZVarnelloScreenPanelDevice() override;

    // ---- Object (project file, pages, editors)
    // The block is 250 by 120, also after the object set-up.
    void ZobjectInitialize() override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // Only pages of the device's kind: they are what the device writes and reads back.
    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    // One page named "Page 1".
    bool ZcreateDefaultChild() override;
    // One editor per page in display order (stopping at the first order no page carries).
    bool ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                             juce::Array<ZBaseObject*>& editors) override;
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    juce::String ZgetDeviceVendor() override;
    // Compiles the pages once before the project is written (results discarded).
    void ZsaveDevicePreProcessing(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices,
                                  ZDeviceGenericParameterMap& parameters, ZDeviceDSPTypeMap& dspTypes) override;
    bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message) override;

    // ---- Compile
    // Skipped (status 1, true) unless mapped to a panel of the kind; a fresh image list, the
    // pages compiled, then their pictures into the list.
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                        ZDeviceDSPTypeMap& dspTypes, bool& mapped, juce::String& physicalName, bool& online,
                        ZorvanDSPNetlistModifiedType& modified, juce::String& message,
                        ZorvanResultStatus& status) override;
    // The pictures of every panel page among the children into the image list.
    static bool ZgenericGenerateImageList(const juce::Array<ZBaseObject*>& children, ZPanelImageConfig* images,
                                          int& status, juce::String& message);

    // ---- Push
    // A fresh panel configuration filled with the design file, then the shared stage; the
    // configuration is released after it, the image list kept; then the Dante settings
    // unless skipped.
    bool ZpushProjectToPhysicalDevice(juce::Array<ZPhysicalDevice*>& pushed, bool force, bool skipDante,
                                      juce::String& message) override;
    // Hands the panel configuration, the image list and the name to the panel's proxy (17).
    static bool ZgenericPushProjectToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* physical,
                                                    ZVarnelloPanelConfig* panel, ZPanelImageConfig* images,
                                                    juce::Array<ZPhysicalDevice*>& pushed, juce::String& message);

    ZVarnelloPanelConfig::Ptr compiledPanel;
    ZPanelImageConfig::Ptr compiledImages;

private:
    JUCE_DECLARE_NON_COPYABLE(ZVarnelloScreenPanelDevice)
};
