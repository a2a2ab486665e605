#include "gui/foundation/ZModalDialog.h"

#include <memory>

juce::Array<ZModalDialogResultListener*> ZModalDialog::C_callbackListener;

namespace
{
// The dialog window: content not owned, deleted when its modal state ends.
class ZModalDialogWindow : public juce::DialogWindow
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
    }

    void closeButtonPressed() override
    {
        if (auto* handler = dynamic_cast<ZDialogWindowCloseHandler*>(getContentComponent()))
            handler->ZdialogWindowCloseRequested();
        else
            setVisible(false);
    }

    // Escape, where it closes the window, closes it as the close button does.
    bool escapeKeyPressed() override
    {
        if (!escapeCloses)
            return false;
        closeButtonPressed();
        return true;
    }

    // Set when the window is closed because its content goes away: no result is reported.
    const std::shared_ptr<bool> abandoned = std::make_shared<bool>(false);

private:
    const bool escapeCloses;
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
