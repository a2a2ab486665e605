#pragma once
// The project document: the one container of the devices of a design, owning the preset
// list, the scheduler and the control-logic schematic. It carries the project-wide
// attributes, keeps the rules that tie its devices together, answers the requests its
// devices' modules send upward, writes and reads the PROJECT element and the project file,
// and compiles the project for going online.
#include "model/devices/ZBaseDevice.h"
#include "model/devices/ZDSPBaseDevice.h"
#include "model/containers/ZDocumentContainer.h"
#include "model/project/ZProjectPresetContainer.h"

class ZProjectScheduleContainer;
class ZControlSchematicContainer;
class ZCTLCompilableComponent;

// Told when a third-party control configuration of a device of the project changed.
class ZProject3rdPartyConfigListener
{
public:
    virtual ~ZProject3rdPartyConfigListener() = default;
    virtual void Z3rdPartyConfigModified() = 0;
};

// Which project-wide option a Tolmar DSP device may hold.
enum ZorvanProjectOptionComponent : int32_t
{
    ZORVAN_PROJECT_OPTION_SCHEDULER = 0,
    ZORVAN_PROJECT_OPTION_CONTROLLER = 1
};

class ZProjectContainer : public ZFieldLevel<ZProjectContainer, ZDocumentContainer>,
                          public ZProjectPresetContainerListener
{
public:
    ZProjectContainer();
    ~ZProjectContainer() override;

    // The project's header fields; a clone keeps its own.
    static const ZFieldList<ZProjectContainer> C_fields;

    // The current time in milliseconds since 1970 as decimal text.
    void ZreGenerateProjectID();
    // Stores the password key and marks the project modified.
    void ZsetProjectKey(const juce::String& hash);
    // The key text stored for a password: the decimal 64-bit string hash. It only locks
    // the project in the user interface; the file itself is not protected by it.
    static juce::String ZgenerateProjectKey(const juce::String& password);

    bool ZaddChild(std::unique_ptr<ZBaseObject> child) override;
    std::unique_ptr<ZBaseObject> ZremoveChild(ZBaseObject* child) override;
    using ZDocumentContainer::ZremoveChild;
    bool ZpropagateChildModifiedState(bool modified) override;
    bool ZallowComponentPaste(unsigned int pasteMask) override;

    bool ZloadXML(juce::XmlElement* element) override;
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override;
    // The project editor (220000) on this project when child is one of its children; null
    // (ERROR line) for any other child or when the editor cannot be created.
    ZBaseObject* ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child) override;
    bool ZprintDXF(juce::OutputStream* stream, juce::Point<int>* origin, juce::Point<int>* extent,
                   unsigned int& handle) override;

    bool ZpropagateParentCheck3rdPartyControlConfigNameRequest(unsigned short deviceID, juce::String& name) override;
    int ZpropagateParentCheck3rdPartyControlConfigCountRequest(unsigned short deviceID) override;
    bool ZpropagateParentSet3rdPartyControlConfigRequest(int entry, unsigned short deviceID, unsigned short module,
                                                         juce::String& name) override;
    bool ZpropagateParentRemove3rdPartyControlConfigRequest(int entry, unsigned short deviceID,
                                                            unsigned short module) override;
    bool ZpropagateParentCheckConfigIPUsedRequest(juce::String& ip, juce::String& name) override;

    void ZpresetModified(ZBaseObject* list) override;

    // Module and parameter look-ups in the DSP device with this component ID.
    juce::String ZgetProjectDeviceModuleName(juce::uint16 device, juce::uint16 module);
    juce::String ZgetProjectDeviceModuleParamName(juce::uint16 device, juce::uint16 module, juce::uint8 parameter);
    // Not asked of Tolmar DSP devices; the outputs are left alone when no device answers.
    void ZgetProjectDeviceModuleParamRange(juce::uint16 device, juce::uint16 module, juce::uint8 parameter,
                                           double& minimum, double& maximum, int& step, int& decimals,
                                           juce::String& unit);

    bool ZcheckProjectOptionComponentExists(ZorvanProjectOptionComponent kind);
    // Whether a site-manager device (which has its own scheduler) is among the children.
    bool ZcheckSiteManagerDeviceExists();
    // A site master, or a console of the site-manager kind (it runs a scheduler too).
    static bool zisSiteManager(ZBaseObject* child);
    ZBaseDevice* ZgetProjectOptionComponentDevice(ZorvanProjectOptionComponent kind);
    // Adds "Preset n" entries for every preset ID a DSP device defines and the list lacks.
    void ZregenerateMissingPresetEntry();
    void Zadd3rdPartyConfigListener(ZProject3rdPartyConfigListener* listener);

    // Validates, pre-compiles, writes the file beside the target and moves it into place,
    // then rotates the three backups. True when the file is in place.
    bool ZsaveProjectXML(const juce::File& target);
    // For the person: where and why the last ZsaveProjectXML could not write the file (the
    // system's reason); empty after a save that wrote it or stopped before writing.
    juce::String saveFailure;
    // Whether the project file may be sent to a device as its backup (at most 52,480,000 bytes).
    bool ZcheckProjectBackupFileSizeLimit(juce::String& message);

    // Compiles every device (Tolmar control devices first), writes the scheduler and
    // control-logic files into the application data folder and judges which devices need
    // loading. One entry per compiled device is appended to each array.
    bool zcompileProject(juce::Array<ZBaseDevice*>& devices, juce::StringArray& names, juce::Array<bool>& mapped,
                         juce::StringArray& physicalNames, juce::Array<bool>& online, juce::Array<bool>& loadChoice,
                         juce::Array<ZorvanDSPNetlistModifiedType>& verdicts, juce::Array<bool>& loadNeeded,
                         juce::Array<bool>& backupUpload, juce::String& backupMessage, bool& backupOk,
                         juce::String& message, ZorvanResultStatus& status);
    bool zwriteControlSchematicXML(juce::OutputStream& stream);
    static void zmarkProcessorOptionChanges(const juce::Array<ZBaseDevice*>& devices, juce::Array<bool>& loadNeeded,
                                            juce::Array<bool>& backupUpload, const juce::String& schedulerDigest,
                                            const juce::String& controlDigest, bool backupOk);

    // The four per-device maps of save and compile, from the device children in child order.
    void zbuildDeviceMaps(ZDeviceIDMap& devices, ZDeviceIDMap& dspDevices, ZDeviceGenericParameterMap& parameters,
                          ZDeviceDSPTypeMap& dspTypes);

    int projectType = 0;
    juce::String projectID;
    juce::String projectFilePath;
    juce::String companyName;
    juce::String companyAddress;
    juce::String author;
    juce::String description;
    juce::String note;
    juce::String projectKey;
    juce::uint16 powerOnPreset = ZProjectPreset::C_noPresetID;
    std::unique_ptr<ZProjectPresetContainer> presetList;
    std::unique_ptr<ZProjectScheduleContainer> scheduler;
    std::unique_ptr<ZControlSchematicContainer> controlSchematic;
    juce::Array<ZProject3rdPartyConfigListener*> thirdPartyConfigListeners; // not owned

    static const juce::String C_allowedXMLNode[16];
    static const juce::String C_elementTag; // PROJECT

    static constexpr ZorvanObjectID C_objectID = 130001;
    static constexpr ZorvanObjectID C_editorObjectID = 220000;
    static constexpr ZorvanObjectID C_schedulerObjectID = 130017;
    static constexpr ZorvanObjectID C_controlSchematicObjectID = 130022;
    static constexpr ZorvanObjectID C_presetListObjectID = 78100;
    static constexpr ZorvanObjectID C_presetObjectID = 78101;
    static constexpr int C_powerOnPresetProperty = 113;
    static constexpr juce::int64 C_backupSizeLimit = 52480000;

private:
    // Pre-compiles the control-logic schematic with two fresh buffer pools installed for the
    // call (the control-logic family: empty input 0, empty output 1, general from 2); refused
    // with status 2 while another compile or validation holds the pools. sequence: the blocks in
    // evaluation order; largestID: the largest logic buffer ID handed out.
    bool zpreCompileControlSchematic(juce::Array<ZCTLCompilableComponent*>& sequence, juce::uint16& blockCount,
                                     juce::uint16& largestID, ZorvanResultStatus& status, juce::String& message);
    // Each bound I/O block of the sequence gets its device's physical ID (map A) and, for a
    // generic binding, the device's generic settings (map C). A device key of 0 is skipped.
    void zbindControlLogicIO(const juce::Array<ZCTLCompilableComponent*>& sequence, const ZDeviceIDMap& deviceMap,
                             const ZDeviceGenericParameterMap& parameterMap);
    // The DSP device child with this component ID, or none.
    ZDSPBaseDevice* zfindDSPDevice(unsigned short deviceID);
    void znotify3rdPartyConfigListeners();

    JUCE_DECLARE_NON_COPYABLE(ZProjectContainer)
};
