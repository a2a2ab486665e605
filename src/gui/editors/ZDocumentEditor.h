#pragma once
// The editor of a document container: the page with its title block, the document details
// entry of the property panel, growing the page after moves, and the drop sequence and
// placement clamp the document canvases share.
#include "gui/editors/ZBaseEditor.h"
#include "gui/foundation/ZModalDialog.h"

class ZDragAndDropData;

class ZDocumentEditor : public ZBaseEditor, public ZModalDialogResultListener
{
public:
    static constexpr int C_documentDetailsProperty = 159;
    static constexpr int C_titleBlockWidth = 300;
    static constexpr int C_titleBlockHeight = 200;

    explicit ZDocumentEditor(ZBaseContainer* model);
    ~ZDocumentEditor() override;

    void ZguiComponentEndMoveResizeRequestHandler() override;
    void paint(juce::Graphics& g) override;
    bool ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    // Leaves the result listeners whatever closed; the document data dialog (1) repaints.
    void ZmodalDialogResultCallback(int dialogID, int result) override;

    // Opens the document data dialog (least: asks the editor listeners through the hook).
    virtual void ZopenDocumentDataDialog();

    bool titleBlock = true;

protected:
    bool ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value) override;
    // The drop sequence: builds the object of the definition at the drop point, named after
    // it, and passes it through the canvas's admission gate; false when nothing was added.
    // The component added is left in `placed` when asked for.
    bool zdropDefinition(ZorvanObjectID objectID, const juce::String& name, juce::Point<int> position,
                         ZSizableComponent** placed = nullptr);
    // The placement clamp and the add; false (logged with the canvas's text) without a
    // component or a container.
    bool zplaceAndAdd(std::unique_ptr<ZSizableComponent> component, const char* nullText);

private:
    // The container's sheet, repainted after an edit, and the entry opening the document data.
    static const ZViewSheet<ZDocumentEditor>& zsheet();
};
