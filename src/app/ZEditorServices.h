#pragma once
// What the application gives every editor: the one listener that shows an editor's selection in
// the property panel and the editor's library tree in the component library, and the device
// dialogs that follow a drop. The console installs it at start-up and removes it at shutdown.
#include "app/ZDeviceBlockDialogs.h"
#include "app/ZNVTileDialogs.h"
#include "gui/editors/ZProjectEditor.h"

class ZObjectPropertyDisplay;
class ZComponentSelectionDisplay;

class ZEditorServices : public ZEditorSelectionListener, public ZDeviceDialogProvider
{
public:
    ZEditorServices(ZObjectPropertyDisplay* properties, ZComponentSelectionDisplay* library);
    ~ZEditorServices() override;

    void ZeditorSelectionChanged(ZBaseEditor& editor, bool editing) override;
    void ZeditorDestroyed(ZBaseEditor& editor) override;
    juce::Component* ZgetCardConfigDialog(ZBaseDevice& device) override;
    juce::Component* ZgetDesignTemplateDialog(ZBaseDevice& device) override;

private:
    ZObjectPropertyDisplay* propertyDisplay;  // not owned
    ZComponentSelectionDisplay* libraryDisplay; // not owned
    ZDeviceBlockDialogs deviceBlockDialogs;
    ZNVTileDialogs tileDialogs;

    JUCE_DECLARE_NON_COPYABLE(ZEditorServices)
};
