#pragma once
// The project-canvas block of a Dante device: its popup maps the design device to a Dante device
// on the network with the same channel counts, and sets up the device's universal control IP in
// a dialog. The Dante routing view builds its blocks on the connection-detail block.
#include "gui/canvas/ZDeviceGUIComponent.h"
#include "gui/foundation/ZModalDialog.h"

class ZDanteDeviceGUIComponent : public ZDeviceGUIComponent, public ZModalDialogResultListener
{
public:
    static constexpr int C_ipSetupItem = 999;
    static constexpr int C_ipDialogID = 100;

    explicit ZDanteDeviceGUIComponent(ZComponent* model);
    ~ZDanteDeviceGUIComponent() override;

    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZmodalDialogResultCallback(int dialogID, int result) override;

    // The IDs of the registered Dante devices with these channel counts, in the registry's order
    // (0 for one without a proxy); walked under the registry's lock.
    static juce::Array<juce::int64> ZfindDanteCandidates(int inputs, int outputs);

protected:
    // Opens the IP set-up dialog with the device's current control IP.
    void zopenIPDialog();

private:
    void zaddMappingItems(juce::PopupMenu& devices);
    // Takes the IP the dialog ended with; false when it was refused (and the dialog reopened).
    void zapplyIP(const juce::String& ip);

    bool ipDialogOpen = false; // this block opened the IP dialog and waits for its result
};

// The Dante block of the routing view: a model change also asks its hosts to repaint their
// canvas.
class ZDanteConnectionDetailDeviceGUIComponent : public ZDanteDeviceGUIComponent
{
public:
    explicit ZDanteConnectionDetailDeviceGUIComponent(ZComponent* model) : ZDanteDeviceGUIComponent(model) {}
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
};
