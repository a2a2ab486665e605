#include "core/objects/ZMessageBox.h"

#include "core/ZLogger.h"

ZMessageBox::ZWarningHandler& ZMessageBox::zhandler()
{
    static ZWarningHandler handler;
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

ZMessageBox::ZWarningHandler ZMessageBox::ZsetWarningHandler(ZWarningHandler handler)
{
    ZWarningHandler previous = zhandler();
    zhandler() = std::move(handler);
    return previous;
}
