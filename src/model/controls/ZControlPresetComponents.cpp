/*
 * Keeps a recall button's caption in step with the project's preset list. Initialization sets the
 * defaults and joins the list; after that, ZpresetModified takes the list's notices and looks the
 * name up by the stored ID. Button and list hold bare pointers to each other, so whichever dies
 * first has to break the link: the button through its destructor, the list through
 * ZcomponentDestroyedHandler.
 */
#include "model/controls/ZControlPresetComponents.h"

#include "core/ZFieldTable.h"
#include "core/ZThreadRules.h"
#include "model/project/ZProjectContainer.h"
#include "objects/ZObjectFactory.h"

namespace
{
const ZField<ZControlPresetButtonComponent> c_presetFields[] = {
    Zfield<&ZControlPresetButtonComponent::presetButtonName>("PRESET_NAME", ZWhen::Set),
    Zfield<&ZControlPresetButtonComponent::presetButtonID, ZLowBitsCodec<juce::uint16>>("PRESET_ID", ZWhen::Always,
                                                                                        ZProjectPreset::C_noPresetID),
};
} // namespace

const ZFieldList<ZControlPresetButtonComponent> ZControlPresetButtonComponent::C_fields("ZControlPresetButtonComponent",
                                                                                        c_presetFields);

ZControlPresetButtonComponent::ZControlPresetButtonComponent() = default;

ZControlPresetButtonComponent::~ZControlPresetButtonComponent()
{
    // Takes the button out of both of the list's registers while the list still lives; otherwise
    // the list would keep a pointer to a dead button.
    zleavePresetList();
}

void ZControlPresetButtonComponent::ZobjectInitialize()
{
    ZASSERT_MODEL_THREAD();
    presetButtonName.clear();
    presetButtonID = ZProjectPreset::C_noPresetID;
    ZFieldLevel::ZobjectInitialize();
    ZsetForceValueUpdate(true);
    zsetOnline(false);
    width = 80;
    height = 40;
    zregisterWithPresetList();
}

void ZControlPresetButtonComponent::zregisterWithPresetList()
{
    auto* project = dynamic_cast<ZProjectContainer*>(ZgetContainerProject());
    if (project == nullptr || project->presetList == nullptr)
        return;
    auto* list = project->presetList.get();
    // A move to another list leaves the old one first. A repeated call for the same list skips
    // this step, and addIfNotAlreadyThere then keeps destroyedListeners free of a second entry.
    if (list != registeredList)
        zleavePresetList();
    list->ZaddPresetListener(this);
    list->destroyedListeners.addIfNotAlreadyThere(this);
    registeredList = list;
    // Converted to the base type while the list is alive, so the destruction handler can compare
    // addresses without casting a pointer to a dead object.
    registeredObject = list;
}

void ZControlPresetButtonComponent::zleavePresetList()
{
    // Null before registration, after the list's destruction and after an earlier call, so leaving
    // twice does nothing.
    if (registeredList == nullptr)
        return;
    registeredList->ZremovePresetListener(this);
    registeredList->destroyedListeners.removeAllInstancesOf(this);
    registeredList = nullptr;
    registeredObject = nullptr;
}

void ZControlPresetButtonComponent::ZcomponentDestroyedHandler(ZBaseObject* destroyed)
{
    // The list is past its own destructor: it is neither told nor touched again.
    if (destroyed != nullptr && destroyed == registeredObject)
    {
        registeredList = nullptr;
        registeredObject = nullptr;
        return;
    }
    ZFieldLevel::ZcomponentDestroyedHandler(destroyed);
}

bool ZControlPresetButtonComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    // Runs after the base has filled the sheet, since rows not yet added could not be removed.
    for (int id : {(int) C_propMax, (int) C_propMin, (int) C_propStep})
        list.ZremovePropertyData((ZorvanPropertyID) id);
    return true;
}

void ZControlPresetButtonComponent::ZpresetModified(ZBaseObject* source)
{
    ZASSERT_MODEL_THREAD();
    if (auto* list = dynamic_cast<ZProjectPresetContainer*>(source))
        presetButtonName = list->ZgetPresetName(presetButtonID);
    else
        presetButtonName.clear();
    sendChangeMessage();
}

ZControlPresetUpdateComponent::ZControlPresetUpdateComponent() = default;
ZControlPresetUpdateComponent::~ZControlPresetUpdateComponent() = default;

bool ZregisterPresetControlObjects()
{
    static const ZObjectClassCreator classes[] = {
        {"ZControlPresetButtonComponent", &ZcreateObjectOfClass<ZControlPresetButtonComponent>},
        {"ZControlPresetUpdateComponent", &ZcreateObjectOfClass<ZControlPresetUpdateComponent>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}

bool ZControlPresetUpdateComponent::ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*,
                                                      ZWebControlMap&, int&, int&)
{
    // Reports success with both streams untouched, whereas the recall button returns false when it
    // has no target.
    return true;
}
