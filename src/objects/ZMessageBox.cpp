#include "objects/ZMessageBox.h"

#include "core/ZLogger.h"

ZMessageBox::ZWarningHandler& ZMessageBox::zhandler()
{
    static ZWarningHandler handler;
    return handler;
}

ZMessageBox::ZYesNoHandler& ZMessageBox::zyesNoHandler()
{
    static ZYesNoHandler handler;
    return handler;
}

ZMessageBox::ZInputHandler& ZMessageBox::zinputHandler()
{
    static ZInputHandler handler;
    return handler;
}

bool ZMessageBox::ZshowWarningMessage(const juce::String& text)
{
    // Copy first: the handler may replace itself while it runs.
    ZWarningHandler handler = zhandler();
    if (handler)
        return handler(text);
    ZLogger::Zlog(ZLOG_WARNING, "ZMessageBox::ZshowWarningMessage: " + text);
    return false;
}

bool ZMessageBox::ZshowYesNoMessage(const juce::String& text)
{
    ZYesNoHandler handler = zyesNoHandler();
    if (handler)
        return handler(text);
    ZLogger::Zlog(ZLOG_WARNING, "ZMessageBox::ZshowYesNoMessage: " + text);
    return false;
}

bool ZMessageBox::ZgetUserStringInput(const juce::String& title, const juce::String& message, juce::String& text,
                                      bool hidden)
{
    ZInputHandler handler = zinputHandler();
    if (handler)
    {
        // The box's text only reaches the caller when OK was chosen.
        juce::String entered = text;
        if (!handler(title, message, entered, hidden))
            return false;
        text = entered;
        return true;
    }
    ZLogger::Zlog(ZLOG_WARNING, "ZMessageBox::ZgetUserStringInput: " + title + ": " + message);
    return false;
}

ZMessageBox::ZWarningHandler ZMessageBox::ZsetWarningHandler(ZWarningHandler handler)
{
    ZWarningHandler previous = zhandler();
    zhandler() = std::move(handler);
    return previous;
}

ZMessageBox::ZYesNoHandler ZMessageBox::ZsetYesNoHandler(ZYesNoHandler handler)
{
    ZYesNoHandler previous = zyesNoHandler();
    zyesNoHandler() = std::move(handler);
    return previous;
}

ZMessageBox::ZInputHandler ZMessageBox::ZsetInputHandler(ZInputHandler handler)
{
    ZInputHandler previous = zinputHandler();
    zinputHandler() = std::move(handler);
    return previous;
}
