#pragma once
// A bare X server (Xvfb without a window manager) lacks the window-manager protocol atoms;
// JUCE only looks them up and sends 0 to the server when they are missing, which kills the
// process at the first real window. Interning them before JUCE connects (and holding the
// connection so the server does not reset) keeps real windows working.
// JUCE sets up Xlib for threads and installs its tolerant X error handler only inside an
// application object; a test binary has none, so Xlib's default handler would end the process
// at the first error a closing window causes (BadWindow). Both are done here as JUCE does.
#include <dlfcn.h>

namespace ztest
{
class ZX11AtomKeeper
{
public:
    ZX11AtomKeeper()
    {
        library = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr)
            return;
        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*)(void*, const char*, int);
        using InitThreads = int (*)();
        using ErrorHandler = int (*)(void*, void*);
        using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
        if (auto initThreads = reinterpret_cast<InitThreads>(::dlsym(library, "XInitThreads")))
            initThreads();
        if (auto setErrorHandler = reinterpret_cast<SetErrorHandler>(::dlsym(library, "XSetErrorHandler")))
            setErrorHandler([](void*, void*) { return 0; });
        auto open = reinterpret_cast<OpenDisplay>(::dlsym(library, "XOpenDisplay"));
        auto intern = reinterpret_cast<InternAtom>(::dlsym(library, "XInternAtom"));
        closeDisplay = reinterpret_cast<CloseDisplay>(::dlsym(library, "XCloseDisplay"));
        if (open == nullptr || intern == nullptr || closeDisplay == nullptr)
            return;
        display = open(nullptr);
        if (display == nullptr)
            return;
        for (const char* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                 "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
            intern(display, name, 0);
    }
    ~ZX11AtomKeeper()
    {
        if (display != nullptr)
            closeDisplay(display);
        if (library != nullptr)
            ::dlclose(library);
    }
    ZX11AtomKeeper(const ZX11AtomKeeper&) = delete;
    ZX11AtomKeeper& operator=(const ZX11AtomKeeper&) = delete;

private:
    using CloseDisplay = int (*)(void*);
    void* library = nullptr;
    void* display = nullptr;
    CloseDisplay closeDisplay = nullptr;
};
} // namespace ztest
