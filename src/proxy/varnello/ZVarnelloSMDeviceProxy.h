#pragma once
// The device proxy of a Varnello site-manager unit: the Varnello device base, a clock check when
// the unit comes online, and the upload of the unit's web files, built-in resources and page
// pictures (only what the unit does not already hold with the same size and digest is sent).
#include "proxy/varnello/ZVarnelloDeviceProxy.h"

class ZPanelImageConfig;
class ZVarnelloWebFileListConfig;

class ZVarnelloSMDeviceProxy : public ZVarnelloDeviceProxy
{
public:
    static constexpr ZorvanObjectID C_objectID = 300008;
    // Upload of the unit's files: web file list, page image list, device name.
    static constexpr ZProxyCommandType C_commandLoadSiteManagerConfig = 20;
    static constexpr int C_loadValueCount = 3;
    // The unit's configuration folder, beside its web folder: the one place outside it a
    // target name may lead to.
    static const juce::String C_configFolderPrefix; // ../conf/
    // The widest target name the unit's file requests carry, in UTF-8 bytes.
    static constexpr int C_maxTargetBytes = 120;

    explicit ZVarnelloSMDeviceProxy(std::unique_ptr<ZDeviceID> identity);
    ~ZVarnelloSMDeviceProxy() override;

    // 6 the clock check, then ready; 7 nothing; 20 the upload; the rest as the base.
    bool ZperformRemoteCommand(ZProxyCommandType command, const ZProxyValues& values) override;
    bool ZisNamedByDesignLoad() const override { return true; }

    // True for a name the upload may send: a safe name inside the web folder, or one inside the
    // configuration folder, and no wider than the unit's name field.
    static bool ZisAllowedTargetName(const juce::String& name);

private:
    bool zloadDeviceSMConfig(const ZProxyValues& values);
    bool zuploadFiles(const ZVarnelloWebFileListConfig& webFiles, const ZPanelImageConfig& images,
                      const juce::String& deviceName);
    // Sends the bytes under the target unless the unit holds them already; false (with the
    // given log lines) when the target is refused or a request fails.
    bool zsendWhenChanged(const juce::String& target, const void* data, size_t size, const char* readFailure,
                          const char* loadFailure);
    // The clock against the computer's (bits 0x02 and 0x10), when the model asks for it.
    void zcheckDeviceClock();

    JUCE_DECLARE_NON_COPYABLE(ZVarnelloSMDeviceProxy)
};
