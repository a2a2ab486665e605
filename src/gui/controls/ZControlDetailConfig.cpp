/*
 * Supplies the property sheet row that opens a detail dialog for a control's parameter. The row's
 * condition, offersDetailConfig, decides whether it is offered, and its action asks
 * ZdetailConfigDialogID which dialog to open. Both look only at the first parameter in the model's
 * list and must agree on which kinds they recognise.
 */
#include "gui/controls/ZControlDetailConfig.h"

#include "core/ZSystemSetting.h"
#include "ids/ZDSP3rdPartyParameterID.h"
#include "texts/ZLabelText.h"

namespace
{
ZControlBaseComponent* controlOf(const ZGUIControlComponent& view)
{
    return dynamic_cast<ZControlBaseComponent*>(view.ZgetDataModel());
}

bool offersDetailConfig(const ZGUIControlComponent& view)
{
    auto* model = controlOf(view);
    if (model == nullptr || model->parameterList.isEmpty())
        return false;
    auto* first = model->parameterList.getFirst();
    const bool thirdParty = dynamic_cast<ZDSP3rdPartyParameterID*>(first) != nullptr;
    // A generic parameter needs both the binding's consent and the super user setting; a
    // third-party one needs neither.
    const bool generic = first != nullptr && first->ZgetProtocolParameter() != nullptr &&
                         model->ZgetBinding().ZsuperUserTunesConnection() && ZSystemSetting::C_Singleton.superUser;
    return thirdParty || generic;
}
} // namespace

int ZdetailConfigDialogID(ZControlBaseComponent& model)
{
    if (model.parameterList.isEmpty())
        return 0;
    auto* first = model.parameterList.getFirst();
    // Tested first, so a third-party parameter that also has a protocol parameter gets dialog 4,
    // not 5.
    if (dynamic_cast<ZDSP3rdPartyParameterID*>(first) != nullptr)
        return 4;
    if (first != nullptr && first->ZgetProtocolParameter() != nullptr)
        return 5;
    return 0;
}

const ZViewSheet<ZGUIControlComponent>& ZGUIControlComponent::zdetailConfigSheet()
{
    // Static, because the sheet built from these rows is returned by reference and shared by all
    // widgets.
    static const ZViewRow<ZGUIControlComponent> rows[] = {
        ZviewEntry<ZGUIControlComponent>(146, [](const ZGUIControlComponent&)
                                         { return juce::var(ZLabelText::ZgetLabelText(470)); })
            .ZonlyWhen(&offersDetailConfig)
            .ZtakenBy(
                [](ZGUIControlComponent& view, const juce::var&, juce::String&)
                {
                    auto* model = controlOf(view);
                    const int dialog = model != nullptr ? ZdetailConfigDialogID(*model) : 0;
                    // Dialog 0 means there is nothing to open, and the action reports false.
                    return dialog != 0 && view.zopenDialog(dialog);
                }),
    };
    static const ZViewSheet<ZGUIControlComponent> sheet([](const ZGUIControlComponent& view) -> ZBaseObject*
                                                        { return view.ZgetDataModel(); },
                                                        rows);
    return sheet;
}
