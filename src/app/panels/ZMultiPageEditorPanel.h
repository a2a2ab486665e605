#pragma once
// The editor panel of a container whose children are pages: one editor per page, one shown at a
// time, and a page list down the left edge whose Add, Rename, Resize Panel and Delete become
// prompts applied to the page container. The room-control variant keeps its first page fixed.
#include "app/panels/ZEditorPanel.h"
#include "gui/foundation/ZModalDialog.h"
#include "gui/panels/ZPageSelectionDisplay.h"

class ZMultiPageEditorPanel : public ZEditorPanel,
                              public ZPageSelectionDisplayListener,
                              public ZTopLevelPanelResizeListener,
                              public ZModalDialogResultListener
{
public:
    explicit ZMultiPageEditorPanel(ZBaseTitleBarPanel* parent);
    ZMultiPageEditorPanel(ZBaseTitleBarPanel* parent, ZorvanTitleBarTypes kind);
    ~ZMultiPageEditorPanel() override;

    // Installs the page editors (owned from here on) of the container and shows page 0.
    virtual void ZsetMultiPageEditors(ZBaseObject* owner, juce::Array<ZBaseObject*>& editors,
                                      ZBaseContainer* container);

    // ZPageSelectionDisplayListener
    void ZpageSelected(int index, void* page) override;
    void ZpageAddRequest() override;
    void ZpageRenameRequest() override;
    void ZpageDeleteRequest() override;
    void ZpageResizeRequest() override;
    void ZpageReorder(int position, void* page) override;
    // ZTopLevelPanelResizeListener: kind 2 is the page list.
    void ZtopLevelPanelResizedHandler(int kind) override;
    // ZModalDialogResultListener: the five prompts of this panel; 0 is "Ok".
    void ZmodalDialogResultCallback(int dialogID, int result) override;

    void ZsetPanelOperatingMode(ZorvanGUIOperatingMode mode, juce::int64 deviceID,
                                ZDeviceGenericParameterID* parameterID) override;
    void resized() override;

    // The editor of a page, or null.
    ZBaseEditor* ZgetPageEditor(int index) const;

    static constexpr int C_renameDialogID = 100;
    static constexpr int C_resizeDialogID = 101;
    static constexpr int C_addDialogID = 102;
    static constexpr int C_addCANPanelDialogID = 103;
    static constexpr int C_CANPanelSettingsDialogID = 104;
    static constexpr int C_maxCANPanels = 16;

    ZPageSelectionDisplay pageList;
    int pageListWidth = 140;
    bool pageListMinimised = false;
    int currentPage = -1;
    bool pageListInUse = true;
    juce::OwnedArray<ZBaseObject> pageEditors;
    ZBaseContainer* pageContainer = nullptr; // not owned
    ZBaseObject* ownerObject = nullptr;      // not owned
    bool canController = false;

protected:
    virtual void zswitchEditor(int index);
    void zlayoutPageList();

private:
    // The container of the current page's editor, or null.
    ZBaseContainer* zcurrentPageContainer() const;
    // Empty, or taken, or confirmed: the name to use, or empty to stop.
    juce::String zcheckNewName(const juce::String& name, ZBaseContainer* within);
    // Appends the editor of a new child, shows it as the last page.
    void zappendPageFor(ZBaseObject* child);
    void zrename(const juce::String& name);
    void zresizeAll();
    void zaddPage(const juce::String& name);
    void zaddCANPanel();
    void zchangeCANPanel();

    JUCE_DECLARE_NON_COPYABLE(ZMultiPageEditorPanel)
};

// The room-control device's pages: the first page is fixed (no rename, resize, delete or move,
// nothing moves in front of it) and at least two pages stay.
class ZMultiPageChambroEditorPanel : public ZMultiPageEditorPanel
{
public:
    using ZMultiPageEditorPanel::ZMultiPageEditorPanel;

    void ZsetMultiPageEditors(ZBaseObject* owner, juce::Array<ZBaseObject*>& editors,
                              ZBaseContainer* container) override;
    void ZpageReorder(int position, void* page) override;

protected:
    void zswitchEditor(int index) override;
};
