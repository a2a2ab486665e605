// The Lua driver editor's test device: a generic parameter record and the control IP dialog.
#include "app/panels/ZLuaDriverTestDevice.h"

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "gui/generic/ZConsoleDeviceIPMappingDialog.h"
#include "ids/generic/ZDeviceGenericParameterID.h"
#include "ids/generic/ZGenericParameterIDInitializer.h"

namespace
{
// Keeps one parameter record for the life of the test device and lends its address to the shared
// IP dialog and to callers of Zrecord.
class ZGenericLuaDriverTestDevice final : public ZLuaDriverTestDevice
{
public:
    void Zreset(const ZLuaDeviceDriverDefinition& definition) override
    {
        // Cleared first, so that no values of the driver tested before remain beside the new ones.
        record.ZclearData();
        ZGenericParameterIDInitializer::ZinitializeDeviceParameterIDData(definition, &record);
    }
    juce::Component* ZsetupIPDialog(const juce::String& address, ZLuaDeviceDriverDefinition& definition) override
    {
        auto* dialog = ZConsoleDeviceIPMappingDialog::ZgetInstance();
        // The dialog receives pointers to the record and to the definition's parameter list, so
        // both must outlive its use.
        dialog->ZsetupDialog(address, &record, &definition.deviceParameters);
        const auto size = ZConsoleDeviceIPMappingDialog::ZdialogSize((int) definition.deviceParameters.size());
        dialog->setSize(size.getWidth(), size.getHeight());
        return dialog;
    }
    bool ZisCancel(int result) const override { return result == ZConsoleDeviceIPMappingDialog::C_cancelResult; }
    // Read from the shared dialog instance, so it is the address of whichever setup came last.
    juce::String ZdialogAddress() const override { return ZConsoleDeviceIPMappingDialog::ZgetInstance()->ipText; }
    ZDeviceGenericParameterID* Zrecord() override { return &record; }

private:
    ZDeviceGenericParameterID record;
};
} // namespace

std::unique_ptr<ZLuaDriverTestDevice> ZLuaDriverTestDevice::Zmake()
{
    return std::make_unique<ZGenericLuaDriverTestDevice>();
}
