#pragma once
// A web page shown inside a panel, with an optional bar of navigation buttons.
#include "model/drawing/ZDrawingComponent.h"

class ZDrawingWebBrowserComponent : public ZFieldLevel<ZDrawingWebBrowserComponent, ZDrawingComponent>
{
public:
    ZDrawingWebBrowserComponent();
    ~ZDrawingWebBrowserComponent() override;

    // WEB_URL, WEB_MENU, WEB_RELOAD, WEB_BACK, WEB_FORWARD; a clone takes all of them.
    static const ZFieldList<ZDrawingWebBrowserComponent> C_fields;

    void ZobjectInitialize() override;
    // Web address (147) and show menu (148), then reload (151), back (149) and forward (150):
    // while the menu is off these three show false and are locked.
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    // Its edits (147-151) set the table's rows alone.
    ZEditRecord ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const override;

    juce::String webAddress;  // WEB_URL
    bool showMenu = false;    // WEB_MENU
    bool showReload = false;  // WEB_RELOAD
    bool showBack = false;    // WEB_BACK
    bool showForward = false; // WEB_FORWARD

protected:
    // 147 always applies; a flag only a new value. Switching the menu off clears the three.
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;

private:
    JUCE_DECLARE_NON_COPYABLE(ZDrawingWebBrowserComponent)
};
