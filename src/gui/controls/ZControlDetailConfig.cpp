#include "gui/controls/ZControlDetailConfig.h"

#include "core/ZSystemSetting.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "ids/ZDSPGenericParameterID.h"
#include "texts/ZLabelText.h"

void ZaddDetailConfigProperty(ZControlBaseComponent& model, ZPropertyDataList& list)
{
    if (model.parameterList.isEmpty())
        return;
    auto* first = model.parameterList.getFirst();
    const bool thirdParty = dynamic_cast<ZDSP3rdPartyParameterID*>(first) != nullptr;
    const bool generic = dynamic_cast<ZDSPGenericParameterID*>(first) != nullptr &&
                         model.ZgetControlType() == Z_CONTROL_TYPE_GENERIC && ZSystemSetting::C_Singleton.superUser;
    if (thirdParty || generic)
        list.ZaddPropertyData((ZorvanPropertyID) 146, false, ZLabelText::ZgetLabelText(470));
}

int ZdetailConfigDialogID(ZControlBaseComponent& model)
{
    if (model.parameterList.isEmpty())
        return 0;
    auto* first = model.parameterList.getFirst();
    if (dynamic_cast<ZDSP3rdPartyParameterID*>(first) != nullptr)
        return 4;
    if (dynamic_cast<ZDSPGenericParameterID*>(first) != nullptr)
        return 5;
    return 0;
}

bool ZloadPropertiesWithDetailConfig(ZControlBaseComponent& model, ZPropertyDataList& list, bool editing,
                                     bool dragAndDrop)
{
    if (!model.ZloadPropertyAttributes(list, editing, dragAndDrop))
        return false;
    ZaddDetailConfigProperty(model, list);
    return true;
}

bool ZupdatePropertyOrDetailConfig(ZControlBaseComponent* model, ZorvanPropertyID id, juce::var& value,
                                   const std::function<bool(int dialogID)>& open)
{
    if (model == nullptr)
        return false;
    if (model->ZsetProperty(id, value))
        return true;
    const int dialog = (int) id == 146 ? ZdetailConfigDialogID(*model) : 0;
    return dialog != 0 && open && open(dialog);
}
