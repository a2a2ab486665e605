#pragma once
// The one modal protocol of the program: a client registers as result listener, opens its
// dialog with a positive ID of its own, returns to the message loop and recognises its ID
// among the results broadcast when dialogs close.
#include <juce_gui_basics/juce_gui_basics.h>

class ZModalDialogResultListener
{
public:
    // Leaves the result list, so a listener never outlives its entry.
    virtual ~ZModalDialogResultListener();
    virtual void ZmodalDialogResultCallback(int dialogID, int result) = 0;
};

// Content that decides what closing its window (close button, or Escape where Escape
// closes) means. Without it the window ends with result 0.
class ZDialogWindowCloseHandler
{
public:
    virtual ~ZDialogWindowCloseHandler() = default;
    // The window's close was asked for; the content ends the window's modal state itself.
    virtual void ZdialogWindowCloseRequested() = 0;
};

class ZModalDialog
{
public:
    ZModalDialog() = delete;

    // Shows content (not owned) in a new dialog window and returns at once. A positive ID
    // broadcasts the window's result when it closes; 0 or less broadcasts nothing. Content
    // that is a ZDialogWindowCloseHandler answers the window's close itself.
    static void ZdisplayModalDialog(juce::Component* content, const juce::String& title, bool resizable,
                                    bool escapeKeyCloses, int dialogID);
    // Null and already registered listeners are ignored.
    // Closes the open dialog window that shows the content, without a result (the content is
    // about to go away); nothing when the content is not shown in one.
    static void ZabandonDialog(juce::Component* content);
    static void ZaddDialogResultListener(ZModalDialogResultListener* listener);
    static void ZremoveDialogResultListener(ZModalDialogResultListener* listener);
    // Tells every listener, last registered first; a listener may remove itself or others.
    static void ZdialogExitCallback(int result, int dialogID);

    static juce::Array<ZModalDialogResultListener*> C_callbackListener;
};
