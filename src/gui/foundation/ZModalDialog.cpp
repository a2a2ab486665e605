#include "gui/foundation/ZModalDialog.h"

#include "texts/ZLabelText.h"

#include <memory>

juce::Array<ZModalDialogResultListener*> ZModalDialog::C_callbackListener;

namespace
{
// The first showing, enabled text button of the content reading one of the captions, in the
// order given.
juce::Button* zfindButton(juce::Component* content, std::initializer_list<int> captions)
{
    if (content == nullptr)
        return nullptr;
    for (const int caption : captions)
    {
        const juce::String text = ZLabelText::ZgetLabelText(caption);
        std::function<juce::Button*(juce::Component&)> find = [&](juce::Component& parent) -> juce::Button*
        {
            for (auto* child : parent.getChildren())
            {
                if (auto* button = dynamic_cast<juce::TextButton*>(child);
                    button != nullptr && button->isShowing() && button->isEnabled() &&
                    !button->getClickingTogglesState() && button->getButtonText() == text)
                    return button;
                if (auto* found = find(*child))
                    return found;
            }
            return nullptr;
        };
        if (auto* found = find(*content))
            return found;
    }
    return nullptr;
}

// The dialog window: content not owned, deleted when its modal state ends. It answers the
// keyboard as desktop dialogs do: Return presses the default button ("Ok", "Yes" or "Done")
// unless the focus is on a push button (which Return presses) or a text field (which has
// Return of its own); Escape, where it closes the window, presses "Cancel" (or "No") when the
// content has one, except in a text field (whose Escape gives back its text); Tab moves the
// focus (the framework's focus order).
class ZModalDialogWindow : public juce::DialogWindow, private juce::FocusChangeListener
{
public:
    ZModalDialogWindow(juce::Component* content, const juce::String& title, bool resizable, bool escapeKeyCloses)
        : juce::DialogWindow(title, juce::Colours::lightgrey, escapeKeyCloses, true), escapeCloses(escapeKeyCloses)
    {
        // The frame first: sized for the framework's own title bar and border, the window would
        // hand that border to the content when the native frame replaces them, and content shown
        // again would grow by it on each show.
        setUsingNativeTitleBar(true);
        setResizable(resizable, false);
        setContentNonOwned(content, true);
        centreAroundComponent(nullptr, getWidth(), getHeight());
        // A focused toggle or choice box would take Return for itself: the window hears the keys
        // first. Children made later are heard once they take the focus.
        if (content != nullptr)
            zlistenTo(*content);
        juce::Desktop::getInstance().addFocusChangeListener(this);
    }

    ~ZModalDialogWindow() override
    {
        juce::Desktop::getInstance().removeFocusChangeListener(this);
        for (auto& heard : heardComponents)
            if (auto* component = heard.get())
                component->removeKeyListener(&keys);
    }

    // Return: the default button, when the focused component has no use of its own for it.
    bool zreturnPressed(juce::Component* focused)
    {
        if (dynamic_cast<juce::TextEditor*>(focused) != nullptr)
            return false;
        if (auto* button = dynamic_cast<juce::Button*>(focused); button != nullptr && !button->getClickingTogglesState())
            return false;
        auto* defaultButton = zfindButton(getContentComponent(), {ZLABEL_OK, ZLABEL_YES, C_doneLabel});
        if (defaultButton == nullptr || defaultButton == focused)
            return false;
        defaultButton->triggerClick();
        return true;
    }

    // The frame itself takes the keyboard when the window is shown or activated (the content
    // asked for it before the window had the focus): it goes on to the content's first field,
    // from where Tab moves on. A click on the dialog's background leaves it where it goes.
    void focusGained(FocusChangeType cause) override
    {
        auto* content = getContentComponent();
        if (cause == focusChangedByMouseClick)
            return;
        if (content == nullptr || !content->isShowing())
            return;
        juce::Component* target = content->getWantsKeyboardFocus() ? content : nullptr;
        if (target == nullptr)
            if (auto traverser = content->createKeyboardFocusTraverser())
                target = traverser->getDefaultComponent(content);
        if (target != nullptr && target != this)
            target->grabKeyboardFocus();
    }

    bool keyPressed(const juce::KeyPress& key) override
    {
        if (key == juce::KeyPress(juce::KeyPress::returnKey) && zreturnPressed(nullptr))
            return true;
        return juce::DialogWindow::keyPressed(key);
    }

    void closeButtonPressed() override
    {
        if (auto* handler = dynamic_cast<ZDialogWindowCloseHandler*>(getContentComponent()))
            handler->ZdialogWindowCloseRequested();
        else
            setVisible(false);
    }

    // Escape, where it closes the window: "Cancel" (else "No") when the content has one, else
    // the close button.
    bool escapeKeyPressed() override
    {
        if (!escapeCloses)
            return false;
        if (auto* cancel = zfindButton(getContentComponent(), {ZLABEL_CANCEL, ZLABEL_NO}))
            cancel->triggerClick();
        else
            closeButtonPressed();
        return true;
    }

    // Set when the window is closed because its content goes away: no result is reported.
    const std::shared_ptr<bool> abandoned = std::make_shared<bool>(false);

private:
    static constexpr int C_doneLabel = 219; // "Done"

    class ZKeys : public juce::KeyListener
    {
    public:
        explicit ZKeys(ZModalDialogWindow& w) : window(w) {}
        bool keyPressed(const juce::KeyPress& key, juce::Component* from) override
        {
            if (key == juce::KeyPress(juce::KeyPress::returnKey))
                return window.zreturnPressed(from);
            // A text field keeps Escape (it gives back its text); the window hears it otherwise.
            if (key == juce::KeyPress(juce::KeyPress::escapeKey) && dynamic_cast<juce::TextEditor*>(from) == nullptr)
                return window.escapeKeyPressed();
            return false;
        }

    private:
        ZModalDialogWindow& window;
    };

    void zlistenTo(juce::Component& component)
    {
        component.addKeyListener(&keys);
        heardComponents.add(&component);
        for (auto* child : component.getChildren())
            zlistenTo(*child);
    }

    void globalFocusChanged(juce::Component* focused) override
    {
        if (focused == nullptr || !isParentOf(focused))
            return;
        for (auto& heard : heardComponents)
            if (heard.get() == focused)
                return;
        focused->addKeyListener(&keys);
        heardComponents.add(focused);
    }

    const bool escapeCloses;
    ZKeys keys{*this};
    juce::Array<juce::WeakReference<juce::Component>> heardComponents;
};
} // namespace

ZModalDialogResultListener::~ZModalDialogResultListener()
{
    ZModalDialog::ZremoveDialogResultListener(this);
}

void ZModalDialog::ZaddDialogResultListener(ZModalDialogResultListener* listener)
{
    if (listener != nullptr)
        C_callbackListener.addIfNotAlreadyThere(listener);
}

void ZModalDialog::ZremoveDialogResultListener(ZModalDialogResultListener* listener)
{
    C_callbackListener.removeFirstMatchingValue(listener);
}

void ZModalDialog::ZdialogExitCallback(int result, int dialogID)
{
    for (int i = C_callbackListener.size(); --i >= 0;)
    {
        i = juce::jmin(i, C_callbackListener.size() - 1);
        if (i < 0)
            break;
        C_callbackListener.getUnchecked(i)->ZmodalDialogResultCallback(dialogID, result);
    }
}

void ZModalDialog::ZdisplayModalDialog(juce::Component* content, const juce::String& title, bool resizable,
                                       bool escapeKeyCloses, int dialogID)
{
    jassert(content != nullptr);
    auto* window = new ZModalDialogWindow(content, title, resizable, escapeKeyCloses);
    window->enterModalState(true, nullptr, true);
    if (dialogID > 0)
        juce::ModalComponentManager::getInstance()->attachCallback(window,
                                                                   juce::ModalCallbackFunction::create(
                                                                       [dialogID,
                                                                        abandoned = window->abandoned](int result)
                                                                       {
                                                                           if (!*abandoned)
                                                                               ZdialogExitCallback(result, dialogID);
                                                                       }));
    if (content != nullptr)
        content->grabKeyboardFocus();
}

void ZModalDialog::ZabandonDialog(juce::Component* content)
{
    auto* window = content != nullptr ? content->findParentComponentOfClass<ZModalDialogWindow>() : nullptr;
    if (window == nullptr)
        return;
    *window->abandoned = true;
    window->clearContentComponent();
    // Taken back from the modal manager, which lets go of a window deleted while modal, and
    // deleted at once: nothing of it stays on the screen.
    std::unique_ptr<ZModalDialogWindow> taken(window);
}
