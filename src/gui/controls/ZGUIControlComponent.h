#pragma once
// The on-screen base of every operable widget of a control panel page: the covers of the two
// operating modes, the effective range read from the model, the offline and online binding of
// the model's value source, the binding of parameters by dropping other widgets, and the
// right-click menu.
#include "gui/foundation/ZGUIDragableComponent.h"
#include "gui/foundation/ZModalDialog.h"
#include "gui/controls/ZControlAttachment.h"
#include "gui/controls/ZControlSelectThumb.h"
#include "model/controls/ZControlBaseComponent.h"

#include <functional>
#include <memory>

class ZDragAndDropData;
template <typename View>
struct ZViewSheet;

class ZGUIControlComponent : public ZGUIDragableComponent,
                             public ZControlComponentListener,
                             public ZModalDialogResultListener
{
public:
    explicit ZGUIControlComponent(ZComponent* model);
    ~ZGUIControlComponent() override;

    void ZobjectInitialize() override;
    void ZinstantiateGUIChildObject() override;
    void ZsetGUIOperatingMode(ZorvanGUIOperatingMode mode, bool dragAndDropSupport) override;
    void ZsetSelectState(bool selected) override;
    void ZsetPresetHighlightState(bool highlighted) override;
    bool ZpreparePopup(juce::PopupMenu* menu) override;
    void ZperformPopupAction(int itemID) override;
    void ZobtainDataFromModel() override;
    void ZcomponentDestroyedHandler(ZBaseObject* component) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    virtual void ZretypeControlComponent() {}
    void ZcontrolComponentOnlineStatusChangedHandler(ZBaseObject* control, bool enabled) override;
    void ZcontrolComponentValueChangedHandler(ZBaseObject* control) override;
    void ZmodalDialogResultCallback(int dialogID, int result) override;
    virtual void zregenerateControlThumb();
    virtual bool zcheckDropOkay(ZDragAndDropData* data);
    virtual bool zperformDrop(ZDragAndDropData* data);

    void ZconnectOfflineDataValueMode();
    void ZconnectOnlineDSPProxyMode(juce::uint64 devicePhysicalID, ZDeviceGenericParameterID* deviceIdentity);

    // The model as a control element, or null.
    ZControlBaseComponent* ZgetControlModel() const;
    // The link to the model every value is read and sent through.
    ZControlAttachment& ZgetAttachment() { return attachment; }
    ZControlSelectThumb* ZgetCover(ZorvanControlThumbType type) const;
    // Whether the cover is currently one of the widget's children.
    bool ZisCoverShown(ZorvanControlThumbType type) const;

    // Opens the dialogs that live with the application (new preset, third-party name and
    // command, generic control, native control strings). Set by the application; without it
    // the request is logged and nothing opens. Gives whether a dialog opened.
    using ZDialogOpener = std::function<bool(int dialogID, ZGUIControlComponent* widget)>;
    static ZDialogOpener C_dialogOpener;

    static constexpr int C_maxParameters = 32;

    double lastPaintedValue = 999999999.0;
    int textHeight = 0;
    bool inert = false;
    int maximum = 0;
    int minimum = 0;
    int step = 1;
    int value = 0;

protected:
    ZControlAttachment attachment;

    // The range as last read from the model.
    ZControlRange zrange() const { return {minimum, maximum, step, value, inert}; }
    // Range rule: the model's MAX, MIN, STEP narrowed by its parameter definition.
    void zapplyRangeRule();
    void zshowCover(ZorvanControlThumbType type);
    void zhideCover(ZorvanControlThumbType type);
    // Number of presets offered: 70 for a Varnello maker parameter, else 200.
    int zpresetCount() const;
    // The selection size of the display that holds the widget.
    int zhostSelectionCount();
    bool zopenDialog(int dialogID);
    // The model's sheet and the "Detail Config" entry, which opens the parameter's dialog.
    static const ZViewSheet<ZGUIControlComponent>& zdetailConfigSheet();
    // The models of the widgets a drag of kind 7 carries, in list order; false when the data
    // is missing or of another kind, or when any dragged object is not a widget with a model.
    static bool zdraggedControls(ZDragAndDropData* data, juce::Array<ZControlBaseComponent*>& controls);

    std::unique_ptr<ZControlSelectThumb> offlineCover;
    std::unique_ptr<ZControlSelectThumb> editCover;
    std::unique_ptr<ZControlSelectThumb> selectionCover;

private:
    std::unique_ptr<ZControlSelectThumb>& zcoverSlot(ZorvanControlThumbType type);

    JUCE_DECLARE_NON_COPYABLE(ZGUIControlComponent)
};
