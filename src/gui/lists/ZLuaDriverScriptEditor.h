#pragma once
// The Lua script of one Lua driver document in a code editor with Lua colouring. In design
// mode every edit goes into the document at once; in any other mode (an online test) the
// document is left alone, edits only mark the script pending, and Apply Script hands the text
// to the listeners; a read-only console log with a Clear button shows the running driver's log.
#include "gui/editors/ZBaseEditor.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

class ZLuaDriverContainer;

// The host of the script editor: told of Apply Script and Clear (testing mode only).
class ZLuaDriverScriptEditorListener
{
public:
    virtual ~ZLuaDriverScriptEditorListener() = default;
    virtual void ZscriptApplied(const juce::String& script) = 0;
    virtual void ZconsoleLogClear() = 0;
};

class ZLuaDriverScriptEditor : public ZBaseEditor, public juce::CodeDocument::Listener
{
public:
    explicit ZLuaDriverScriptEditor(ZBaseContainer* model);
    ~ZLuaDriverScriptEditor() override;

    void ZsetGUIContainerMode(ZorvanGUIOperatingMode mode) override;
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* button) override;
    void resized() override;
    void codeDocumentTextInserted(const juce::String& text, int position) override;
    void codeDocumentTextDeleted(int start, int end) override;

    // Shows the document's script again (not taken for an edit); flags unchanged.
    void ZupdateUIWithContainer();
    // Stores the shown script when it was edited during the test and differs.
    void ZapplyScriptToContainer();
    void ZaddScriptEditorListener(ZLuaDriverScriptEditorListener* listener);

    bool ZisApplyPending() const { return applyPending; }
    bool ZisModifiedInTesting() const { return modifiedInTesting; }

    // Set by the hosting panel.
    int documentWidth = 600, documentHeight = 800;
    int viewWidth = 600, viewHeight = 800;

    juce::Label titleLabel, scriptCaption, consoleCaption;
    juce::LuaTokeniser tokeniser;
    juce::CodeDocument scriptDocument;
    juce::TextButton applyButton, clearButton;
    // The console text; the hosting panel replaces it as a whole.
    juce::CodeDocument consoleDocument;
    std::unique_ptr<juce::CodeEditorComponent> scriptView, consoleView;

private:
    ZLuaDriverContainer* zdriver() const;
    void zupdateEditableState();
    void ztextChanged();
    void zloadScript(const juce::String& script);
    template <typename F>
    void zcallScriptListeners(F&& f);

    bool editable = true;
    bool applyPending = false;
    bool modifiedInTesting = false;
    bool loading = false;
    juce::Array<ZLuaDriverScriptEditorListener*> scriptListeners;

    JUCE_DECLARE_NON_COPYABLE(ZLuaDriverScriptEditor)
};
