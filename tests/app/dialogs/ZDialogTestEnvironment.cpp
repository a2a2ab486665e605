// The dialogs exist for the whole run, as after the application's start-up, with those made on
// first use already made (the tests reach their screens directly). The captions the dialogs show
// are filled where the label table still lacks them (tabs need a name).
#include "ZDialogTestSupport.h"

#include "app/dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "app/dialogs/ZConsole3rdPartyControlManager.h"
#include "app/dialogs/ZConsole3rdPartyDialog.h"
#include "app/dialogs/ZConsole3rdPartyTestDialog.h"
#include "app/dialogs/ZConsoleBOMWindow.h"
#include "app/dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "app/dialogs/ZConsolePreferenceDialog.h"
#include "app/dialogs/ZConsoleProjectPrintDialog.h"
#include "app/dante/ZDanteDeviceSetupDialog.h"
#include "app/dialogs/ZDeviceSetupDialog.h"
#include "app/dante/ZDeviceForceDanteSetupDialog.h"
#include "app/dante/ZDeviceWithDanteSetupDialog.h"
#include "texts/ZLabelText.h"

void zdialogs::ZbuildFirstUseDialogs()
{
    ZDeviceSetupDialog::ZgetInstance();
    ZDeviceForceDanteSetupDialog::ZgetInstance();
    ZDeviceWithDanteSetupDialog::ZgetInstance();
    ZDanteDeviceSetupDialog::ZgetInstance();
    ZConsole3rdPartyDialog::ZgetInstance();
    ZConsole3rdPartyTestDialog::ZgetInstance();
    ZConsole3rdPartyControlManagerDialog::ZgetInstance();
    ZConsole3rdPartyControlConfigDialog::ZgetInstance();
    ZConsolePreferenceDialog::ZgetInstance();
    ZConsoleProjectPrintDialog::ZgetInstance();
    ZConsoleBOMWindow::ZgetInstance();
    ZConsoleDeviceUSBUpgradeDialog::ZgetInstance();
}

namespace
{
struct Caption
{
    int id;
    const char* english;
};
const Caption c_captions[] = {
    {22, "IP Addr. :"},
    {25, "ON"},
    {26, "OFF"},
    {60, "Unknown"},
    {102, "Resource Usage"},
    {114, "Name"},
    {115, "Type"},
    {118, "Width"},
    {119, "Height"},
    {186, "Dante"},
    {187, "Dante Network Setup"},
    {190, "Dante Channel Setup"},
    {206, "Network Interface Selection"},
    {214, "General"},
    {215, "Network"},
    {219, "Done"},
    {225, "Apply"},
    {226, "TCP Test"},
    {227, "UDP Test"},
    {228, "Change Network Configuration"},
    {229, "Control Network"},
    {230, "Connectivity Test"},
    {231, "Subnet Mask :"},
    {232, "Gateway :"},
    {233, "DHCP Enabled :"},
    {354, "Dante Config"},
    {423, "Select Panel Size"},
    {424, "Custom Defined Size"},
    {674, "Device Option Configuration"},
    {685, "DNS and Time Zone"},
    {686, "DNS IP :"},
    {726, "Online\nStatus"},
    {727, "Load to\ndevice"},
    {728, "Remarks"},
    {730, "Project Devices"},
    {731, "Mapped to\nPhysical Devices"},
    {732, "Device Not Mapped."},
    {733, "Load design and parameters to device"},
    {734, "Skip loading! Use device current parameters"},
    {735, "Connect to device"},
    {736, "Load design to device"},
    {767, "Total UDP message sent : "},
    {768, "Failed"},
    {769, "Response Time (ms)"},
    {770, "Start "},
    {771, "Stop "},
    {772, "Network Statistic"},
    {817, "Device sampling rate does not match with design"},
    {850, "Skip Dante Configuration"},
    {869, "CAN Panel Configuration"},
    {870, " CAN Bus ID"},
    {934, " (Save Project Backup)"},
    {962, "Bluetooth Configuration"},
};

class DialogsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        for (const auto& row : c_captions)
        {
            juce::String& cell = ZLabelText::C_LabelText[row.id * ZLabelText::C_languageCount];
            if (cell.isEmpty())
                cell = juce::String::fromUTF8(row.english);
        }
        ZApplicationDialogs::ZcreateDialogs();
        zdialogs::ZbuildFirstUseDialogs();
    }
    void TearDown() override { ZApplicationDialogs::ZdeleteDialogs(); }
};

// A test that chose another language at a first run leaves the dialogs built in it: each test
// starts with them in the language current then, as a start of the application has them.
class DialogsLanguage : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ZApplicationDialogs::ZfollowLanguage();
        zdialogs::ZbuildFirstUseDialogs();
    }
};

const ::testing::Environment* const c_environment = ::testing::AddGlobalTestEnvironment(new DialogsEnvironment());
const bool c_listening = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new DialogsLanguage());
    return true;
}();
} // namespace
