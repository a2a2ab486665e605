/*
 * Keeps the address and the four button flags of a web page item, ties them to named fields and
 * offers them as properties 147 to 151. ZloadPropertyAttributes lists the values for the sheet,
 * ZupdatePropertyAttributes applies one edit, and ZdescribeEdit tells which values an edit can
 * change. All three ask the base level first. The reload, back and forward flags depend on the
 * menu flag, and both the listing and the update keep to that.
 */
#include "model/drawing/ZDrawingWebBrowserComponent.h"

#include "core/ZFieldTable.h"
#include "core/ZThreadRules.h"

namespace
{
// ZdescribeEdit tests these IDs as one range from the first to the last, so they must stay
// contiguous, with the address lowest and reload highest.
constexpr int C_propWebAddress = 147;
constexpr int C_propShowMenu = 148;
constexpr int C_propShowBack = 149;
constexpr int C_propShowForward = 150;
constexpr int C_propShowReload = 151;

// ZdescribeEdit keeps values through these rows, so a field changed by one of the property edits
// needs a row here.
const ZField<ZDrawingWebBrowserComponent> c_fields[] = {
    Zfield<&ZDrawingWebBrowserComponent::webAddress>("WEB_URL", ZWhen::Set),
    Zfield<&ZDrawingWebBrowserComponent::showMenu>("WEB_MENU", ZWhen::Set),
    Zfield<&ZDrawingWebBrowserComponent::showReload>("WEB_RELOAD", ZWhen::Set),
    Zfield<&ZDrawingWebBrowserComponent::showBack>("WEB_BACK", ZWhen::Set),
    Zfield<&ZDrawingWebBrowserComponent::showForward>("WEB_FORWARD", ZWhen::Set),
};
} // namespace

const ZFieldList<ZDrawingWebBrowserComponent> ZDrawingWebBrowserComponent::C_fields("ZDrawingWebBrowserComponent",
                                                                                    c_fields);

ZDrawingWebBrowserComponent::ZDrawingWebBrowserComponent() = default;
ZDrawingWebBrowserComponent::~ZDrawingWebBrowserComponent() = default;

void ZDrawingWebBrowserComponent::ZobjectInitialize()
{
    // Repeats the defaults of the header, so that an object initialised again does not keep its
    // earlier address or flags.
    webAddress = juce::String();
    showMenu = showReload = showBack = showForward = false;
    ZFieldLevel::ZobjectInitialize();
    zfinishInitialize(300, 200, C_pasteMaskPanels);
}

ZBaseObject::ZEditRecord ZDrawingWebBrowserComponent::ZdescribeEdit(ZorvanPropertyID id,
                                                                    std::vector<ZKeptField>& rows) const
{
    const auto below = ZFieldLevel::ZdescribeEdit(id, rows);
    // A record from the base level wins. An ID outside 147 to 151 gets the base's None back.
    if (below != ZEditRecord::None || (int) id < C_propWebAddress || (int) id > C_propShowReload)
        return below;
    // All the rows are kept, not only the edited one, because switching the menu off (148) changes
    // three other flags too.
    ZkeepRowValues(*this, rows, C_fields);
    return ZEditRecord::Rows;
}

bool ZDrawingWebBrowserComponent::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    const bool loaded = ZFieldLevel::ZloadPropertyAttributes(list, editing, dragAndDrop);
    const bool readOnly = ZisSheetReadOnly(*this, ZSheet::Arranging, editing, dragAndDrop);
    list.ZaddPropertyData((ZorvanPropertyID) C_propWebAddress, readOnly, juce::var(webAddress));
    list.ZaddPropertyData((ZorvanPropertyID) C_propShowMenu, readOnly, juce::var(showMenu));
    // The listing masks the flag without changing it: a stored showReload of true with showMenu
    // false is listed as false and read-only.
    list.ZaddPropertyData((ZorvanPropertyID) C_propShowReload, readOnly || !showMenu,
                          juce::var(showMenu && showReload));
    list.ZaddPropertyData((ZorvanPropertyID) C_propShowBack, readOnly || !showMenu, juce::var(showMenu && showBack));
    list.ZaddPropertyData((ZorvanPropertyID) C_propShowForward, readOnly || !showMenu,
                          juce::var(showMenu && showForward));
    return loaded;
}

bool ZDrawingWebBrowserComponent::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    ZASSERT_MODEL_THREAD();
    // An ID the base level has applied ends here, before the IDs of this class are looked at.
    if (ZFieldLevel::ZupdatePropertyAttributes(id, value))
        return true;
    if ((int) id == C_propWebAddress)
    {
        webAddress = value.toString();
        ZpropagateParentModifiedState(true);
        return true;
    }
    // The switch only picks the member, so the comparison, the store and the modified mark below
    // serve all four flags. An unknown ID returns before the pointer is used.
    bool* flag = nullptr;
    switch ((int) id)
    {
    case C_propShowMenu:
        flag = &showMenu;
        break;
    case C_propShowReload:
        flag = &showReload;
        break;
    case C_propShowBack:
        flag = &showBack;
        break;
    case C_propShowForward:
        flag = &showForward;
        break;
    default:
        return false;
    }
    const bool newValue = (bool) value;
    // An unchanged flag answers false, as an unknown ID does, and does not mark the parent as
    // modified.
    if (newValue == *flag)
        return false;
    *flag = newValue;
    // The buttons belong to the menu.
    if ((int) id == C_propShowMenu && !showMenu)
        showReload = showBack = showForward = false;
    ZpropagateParentModifiedState(true);
    return true;
}
