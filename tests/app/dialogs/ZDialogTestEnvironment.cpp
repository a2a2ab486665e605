// The dialogs exist for the whole run, as after the application's start-up.
#include "ZDialogTestSupport.h"

namespace
{
class DialogsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ZApplicationDialogs::ZcreateDialogs(); }
    void TearDown() override { ZApplicationDialogs::ZdeleteDialogs(); }
};

const ::testing::Environment* const c_environment = ::testing::AddGlobalTestEnvironment(new DialogsEnvironment());
} // namespace
