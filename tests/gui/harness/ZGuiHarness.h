#pragma once
// Real-window test harness: a window with library, canvas and inspector slots on the
// desktop (Xvfb in the suite), mouse and key events injected through the window's peer so
// focus, drags and drag-and-drop act as for a user (or sent through the display server, as a
// keyboard and mouse send them), a message pump that runs until a condition holds, snapshots
// and pixel checks that save a PNG when they fail.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>


#include <functional>
#include <memory>

namespace ztest
{
// Runs the message loop until the condition holds or the time is up; true when it held.
inline bool ZpumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const juce::uint32 deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }
    return true;
}

// Every message posted before the call has been handled, and those they posted in turn, `rounds`
// deep: a marker posted after them comes back. False when one did not come back within the hang
// bound.
inline bool ZhandlePosted(int rounds = 3, int timeoutMs = 30000)
{
    for (int round = 0; round < rounds; ++round)
    {
        auto back = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([back] { *back = true; });
        if (!ZpumpUntil([&] { return *back; }, timeoutMs))
            return false;
    }
    return true;
}

// Runs the message loop for a while (timers fire, async updates land).
inline void ZpumpFor(int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// What the framework holds of the mouse, for a failure's message: a button it still takes as
// down, the modifiers, the component it takes as under the mouse, the modal components.
inline juce::String ZmouseState()
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto* under = source.getComponentUnderMouse();
    juce::String text;
    text << "mouse: " << (source.isDragging() ? "a button taken as down" : "no button down") << ", modifiers 0x"
         << juce::String::toHexString(juce::ModifierKeys::currentModifiers.getRawFlags()) << ", under the mouse "
         << (under != nullptr ? juce::String(typeid(*under).name()) + " \"" + under->getName() + "\"" : juce::String("nothing"))
         << ", modal components " << juce::Component::getNumCurrentlyModalComponents();
    if (auto* modal = juce::Component::getCurrentlyModalComponent())
        text << " (top " << typeid(*modal).name() << " \"" << modal->getName() << "\")";
    return text;
}

// Where failed image checks leave their PNGs.
inline juce::File ZartifactFolder()
{
    const juce::String env = juce::SystemStats::getEnvironmentVariable("Z_TEST_ARTIFACTS", {});
    juce::File folder = env.isNotEmpty()
                            ? juce::File(env)
                            : juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("zgui-failures");
    folder.createDirectory();
    return folder;
}

inline juce::File ZsavePNG(const juce::Image& image, const juce::String& name)
{
    juce::File file = ZartifactFolder().getChildFile(juce::File::createLegalFileName(name) + ".png");
    file.deleteFile();
    juce::FileOutputStream out(file);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream(image, out);
    return file;
}

// True when the image holds p and every channel of its pixel there lies within tolerance of the
// expected colour (no failure: for a wait's condition).
inline bool ZpixelIs(const juce::Image& image, juce::Point<int> p, juce::Colour expected, int tolerance)
{
    if (!image.getBounds().contains(p))
        return false;
    const juce::Colour actual = image.getPixelAt(p.x, p.y);
    const auto near = [tolerance](juce::uint8 a, juce::uint8 b) { return std::abs((int) a - (int) b) <= tolerance; };
    return near(actual.getAlpha(), expected.getAlpha()) && near(actual.getRed(), expected.getRed()) &&
           near(actual.getGreen(), expected.getGreen()) && near(actual.getBlue(), expected.getBlue());
}

// True when every channel of the pixel at p lies within tolerance of the expected colour;
// on failure the image is saved and the test fails with the file's path.
inline bool ZexpectPixel(const juce::Image& image, juce::Point<int> p, juce::Colour expected, int tolerance,
                         const juce::String& what)
{
    if (!image.getBounds().contains(p))
    {
        ADD_FAILURE() << what << ": point " << p.x << "," << p.y << " outside the image";
        return false;
    }
    const juce::Colour actual = image.getPixelAt(p.x, p.y);
    if (ZpixelIs(image, p, expected, tolerance))
        return true;
    const juce::File saved = ZsavePNG(image, what);
    ADD_FAILURE() << what << ": pixel " << p.x << "," << p.y << " is " << actual.toDisplayString(true) << ", expected "
                  << expected.toDisplayString(true) << " (image saved to " << saved.getFullPathName() << ")";
    return false;
}

// How many pixels of the area pass the test.
inline int ZcountPixels(const juce::Image& image, juce::Rectangle<int> area,
                        const std::function<bool(juce::Colour)>& test)
{
    int n = 0;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += test(image.getPixelAt(x, y)) ? 1 : 0;
    return n;
}

// The largest difference of one channel (alpha included) between two images of one size.
inline int ZworstChannelDifference(const juce::Image& a, const juce::Image& b)
{
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt(x, y);
            const auto q = b.getPixelAt(x, y);
            for (const int d : {p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                                p.getAlpha() - q.getAlpha()})
                worst = juce::jmax(worst, std::abs(d));
        }
    return worst;
}

// A person at the screen: mouse and keys injected through the peer of whichever window shows
// the target (the main window, a dialog, a popup menu), or sent through the display server
// (ZuseDisplayServer), and look-ups of what is on screen by the text a person reads. Nothing
// here calls a handler: every action is an input event.
class ZUser
{
public:
    ZUser() : displayServer(ZdisplayServerByDefault()) {}
    ~ZUser()
    {
        if (buttons != 0 && displayServer)
            zxRelease({});
        if (buttons != 0 && lastPeer != nullptr && juce::ComponentPeer::isValidPeer(lastPeer))
        {
            buttons = 0;
            zsendTo(lastPeer, lastPoint, {});
        }
    }

    // Whether persons made from now on send their input through the display server (the X
    // server's XTest extension), as a keyboard and mouse do: key translation, focus, grabs and
    // double-click timing then take the path a person's input takes.
    static bool& ZdisplayServerByDefault()
    {
        static bool on = false;
        return on;
    }
    // Sends this person's input through the display server (true) or to the windows' peers.
    void ZuseDisplayServer(bool on = true)
    {
        if (on && !ZdisplayServerAvailable())
        {
            ADD_FAILURE() << "the display has no XTest extension";
            on = false;
        }
        displayServer = on;
    }
    bool ZusesDisplayServer() const { return displayServer; }
    // Whether the display has the XTest extension.
    static bool ZdisplayServerAvailable();

    // Whether a button is held down (pressed and not yet released).
    bool ZbuttonsHeld() const { return buttons != 0; }

    // ---- mouse: positions are in the target's coordinates ----
    void ZmouseMove(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {})
    {
        if (displayServer)
            return zxMoveTo(target, p);
        zsend(target, p, mods.withoutMouseButtons());
    }
    void ZmouseDown(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {},
                    int button = juce::ModifierKeys::leftButtonModifier)
    {
        if (displayServer)
        {
            zxMoveTo(target, p);
            zxPress(button, mods);
            return;
        }
        zsend(target, p, mods.withoutMouseButtons());
        buttons = button;
        zsend(target, p, mods.withoutMouseButtons().withFlags(buttons));
    }
    void ZmouseDrag(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {})
    {
        if (displayServer)
            return zxMoveTo(target, p);
        zsend(target, p, mods.withoutMouseButtons().withFlags(buttons));
    }
    void ZmouseUp(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {})
    {
        if (displayServer)
        {
            zxMoveTo(target, p);
            zxRelease(mods);
            return;
        }
        buttons = 0;
        zsend(target, p, mods.withoutMouseButtons());
        zletGoOfKeys(target.getPeer());
    }
    void Zclick(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {},
                int button = juce::ModifierKeys::leftButtonModifier)
    {
        if (displayServer)
            return zxClicks(target, p, mods, button, 1);
        ZmouseDown(target, p, mods, button);
        ZmouseUp(target, p, mods);
    }
    void ZclickCentre(juce::Component& target, juce::ModifierKeys mods = {},
                      int button = juce::ModifierKeys::leftButtonModifier)
    {
        Zclick(target, target.getLocalBounds().getCentre(), mods, button);
    }
    void ZdoubleClick(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {})
    {
        // Through the display server both clicks leave at once, as a person's do, whatever the
        // application does with the first.
        if (displayServer)
            return zxClicks(target, p, mods, juce::ModifierKeys::leftButtonModifier, 2);
        Zclick(target, p, mods);
        Zclick(target, p, mods);
    }
    // Press at start, move in steps to end (pumping between steps so timers, drag images and
    // drop targets follow), release there. The end may lie in another component or window:
    // the events go to the window where the press was, as the system delivers a held mouse.
    void ZdragAndRelease(juce::Component& from, juce::Point<int> start, juce::Component& to, juce::Point<int> end,
                         juce::ModifierKeys mods = {}, int steps = 8)
    {
        ZmouseDown(from, start, mods);
        juce::ComponentPeer* peer = from.getPeer();
        const juce::Point<int> a = from.localPointToGlobal(start), b = to.localPointToGlobal(end);
        if (displayServer)
        {
            for (int i = 1; i <= steps; ++i)
            {
                zxMoveToScreen(a + (b - a) * i / steps);
                ZpumpFor(5);
            }
            zxRelease(mods);
            ZpumpFor(10);
            return;
        }
        for (int i = 1; i <= steps; ++i)
        {
            const juce::Point<int> p = a + (b - a) * i / steps;
            if (peer != nullptr && juce::ComponentPeer::isValidPeer(peer))
                zsendTo(peer, peer->getComponent().getLocalPoint(nullptr, p), mods.withoutMouseButtons().withFlags(buttons));
            ZpumpFor(5);
        }
        buttons = 0;
        if (peer != nullptr && juce::ComponentPeer::isValidPeer(peer))
        {
            zsendTo(peer, peer->getComponent().getLocalPoint(nullptr, b), mods.withoutMouseButtons());
            zletGoOfKeys(peer);
        }
        ZpumpFor(10);
    }

    // ---- keys: to the modal window when one is open, else to the window holding the focus ----
    bool ZkeyPress(const juce::KeyPress& key)
    {
        if (displayServer)
            return zxKeyPress(key);
        juce::ComponentPeer* peer = nullptr;
        if (auto* modal = juce::Component::getCurrentlyModalComponent())
            peer = modal->getPeer();
        if (peer == nullptr)
            if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
                peer = focused->getPeer();
        if (peer == nullptr)
            return false;
        juce::ModifierKeys::currentModifiers = key.getModifiers();
        const bool used = peer->handleKeyPress(key);
        juce::ModifierKeys::currentModifiers = {};
        return used;
    }
    // Types the text, one key a character.
    void Ztype(const juce::String& text)
    {
        for (auto c : text)
            ZkeyPress(juce::KeyPress((int) c, {}, c));
    }

    // ---- what is on screen ----
    // The text a person reads on the component: a button's caption, a label's text, a text
    // field's content, else what it tells assistive technology (menu items, menu bar names).
    static juce::String ZtextOf(juce::Component& c)
    {
        if (auto* b = dynamic_cast<juce::Button*>(&c))
            return b->getButtonText();
        if (auto* l = dynamic_cast<juce::Label*>(&c))
            return l->getText();
        if (auto* e = dynamic_cast<juce::TextEditor*>(&c))
            return e->getText();
        if (auto* handler = c.getAccessibilityHandler())
            return handler->getTitle();
        return {};
    }

    // Every showing component of every window on the desktop, modal windows first.
    static void ZforEachShowing(const std::function<bool(juce::Component&)>& visit)
    {
        std::function<bool(juce::Component&)> walk = [&](juce::Component& c) -> bool
        {
            if (!c.isShowing())
                return false;
            if (visit(c))
                return true;
            for (auto* child : c.getChildren())
                if (walk(*child))
                    return true;
            return false;
        };
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* top = desktop.getComponent(i))
                if (walk(*top))
                    return;
    }

    static juce::Component* Zfind(const std::function<bool(juce::Component&)>& test)
    {
        juce::Component* found = nullptr;
        ZforEachShowing(
            [&](juce::Component& c)
            {
                if (!test(c))
                    return false;
                found = &c;
                return true;
            });
        return found;
    }

    // Clicks a choice box and waits for its list to open (it opens a moment after the click); a
    // list that did not open, or closed at once, is clicked open again. False when none opened.
    bool ZopenChoiceList(juce::Component& box)
    {
        auto* before = juce::Component::getCurrentlyModalComponent();
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            ZclickCentre(box);
            if (ZpumpUntil(
                    [&]
                    {
                        auto* modal = juce::Component::getCurrentlyModalComponent();
                        return modal != nullptr && modal != before && modal->isShowing();
                    },
                    700))
                return true;
        }
        return false;
    }

    // Opens the choice box's list and clicks the entry that reads the text; false when the list
    // did not open or shows no such entry. A list that closed on its own before the click (a slow
    // release of the opening click picks the entry under the mouse) is opened again.
    bool ZchooseInList(juce::Component& box, const juce::String& text)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            // A list chosen from a moment ago may still be closing.
            ZpumpUntil(
                [&]
                {
                    auto* modal = juce::Component::getCurrentlyModalComponent();
                    return modal == nullptr || modal->isParentOf(&box);
                },
                1000);
            if (!ZopenChoiceList(box))
                return false;
            auto* list = juce::Component::getCurrentlyModalComponent();
            juce::Component* entry = nullptr;
            if (!ZpumpUntil(
                    [&]
                    {
                        entry = Zfind([&](juce::Component& c) { return list->isParentOf(&c) && ZtextOf(c) == text; });
                        return entry != nullptr;
                    },
                    1000))
                continue;
            ZpumpFor(300); // a list takes a click only a moment after it opened
            if (juce::Component::getCurrentlyModalComponent() != list || !entry->isShowing())
                continue;
            ZclickCentre(*entry);
            ZpumpFor(50);
            return true;
        }
        return false;
    }

    // The showing component whose text is exactly this (null when none).
    static juce::Component* ZfindText(const juce::String& text)
    {
        return Zfind([&](juce::Component& c) { return c.getWidth() > 0 && c.getHeight() > 0 && ZtextOf(c) == text; });
    }

    template <class T>
    static T* ZfindOf(const std::function<bool(T&)>& test = {})
    {
        return dynamic_cast<T*>(Zfind(
            [&](juce::Component& c)
            {
                auto* t = dynamic_cast<T*>(&c);
                return t != nullptr && (!test || test(*t));
            }));
    }

    // Waits until a component showing the text appears, then clicks its centre; false when
    // none appeared in time.
    bool ZclickText(const juce::String& text, int timeoutMs = 5000)
    {
        juce::Component* target = nullptr;
        if (!ZpumpUntil([&] { return (target = ZfindText(text)) != nullptr; }, timeoutMs))
        {
            ADD_FAILURE() << "nothing on screen reads \"" << text << "\"";
            return false;
        }
        ZclickCentre(*target);
        ZpumpFor(20);
        return true;
    }

    // Opens the menu bar's menu and clicks the items along the path (sub-menus open on the
    // way), as a person does with the mouse.
    bool ZchooseMenu(const juce::StringArray& path, int timeoutMs = 5000)
    {
        for (const auto& step : path)
            if (!ZclickText(step, timeoutMs))
                return false;
        return true;
    }

    // Clicks the named button of the next alert window (a box or a question) once it is open,
    // typing the text into its field first when given. Returns the alert's title, or "" when
    // none opened in time. For boxes shown without waiting, called after the action; for
    // boxes that wait for their answer use ZAlertClicker, which answers from a timer.
    juce::String ZanswerAlert(const juce::String& button, int timeoutMs = 5000, const juce::String& field = {},
                              const juce::String& typed = {})
    {
        juce::AlertWindow* alert = nullptr;
        if (!ZpumpUntil([&] { return (alert = ZfindOf<juce::AlertWindow>()) != nullptr; }, timeoutMs))
            return {};
        return zclickAlert(*alert, button, field, typed);
    }

    juce::String zclickAlert(juce::AlertWindow& alert, const juce::String& button, const juce::String& field,
                             const juce::String& typed)
    {
        const juce::String title = alert.getName();
        if (field.isNotEmpty())
            if (auto* editor = alert.getTextEditor(field))
            {
                ZclickCentre(*editor);
                editor->selectAll();
                Ztype(typed);
            }
        for (auto* child : alert.getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*>(child))
                if (b->getButtonText() == button)
                {
                    ZclickCentre(*b);
                    return title;
                }
        ADD_FAILURE() << "the alert \"" << title << "\" has no button \"" << button << "\"";
        return title;
    }

private:
    // ---- through the display server (ZDisplayUser.cpp) ----
    void zxMoveTo(juce::Component& target, juce::Point<int> p);
    void zxMoveToScreen(juce::Point<int> screen);
    void zxPress(int button, juce::ModifierKeys mods);
    void zxRelease(juce::ModifierKeys mods);
    void zxClicks(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods, int button, int clicks);
    bool zxKeyPress(const juce::KeyPress& key);

    void zsend(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods)
    {
        juce::ComponentPeer* peer = target.getPeer();
        if (peer == nullptr)
        {
            ADD_FAILURE() << "the target is on no window";
            return;
        }
        zsendTo(peer, peer->getComponent().getLocalPoint(&target, p), mods);
    }
    // The keys held through a gesture are let go once its button is up, as a person lets go of
    // them: a modifier left set would reach every later event of the process.
    static void zletGoOfKeys(juce::ComponentPeer* peer)
    {
        if (juce::ModifierKeys::currentModifiers.withoutMouseButtons() == juce::ModifierKeys())
            return;
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withOnlyMouseButtons();
        if (peer != nullptr && juce::ComponentPeer::isValidPeer(peer))
            peer->handleModifierKeysChange();
    }
    void zsendTo(juce::ComponentPeer* peer, juce::Point<int> p, juce::ModifierKeys mods)
    {
        lastPeer = peer;
        lastPoint = p;
        juce::ModifierKeys::currentModifiers = mods;
        time = juce::jmax(time + 1, juce::Time::currentTimeMillis());
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               time);
    }

    bool displayServer = false;
    int buttons = 0;
    juce::int64 time = 0;
    juce::ComponentPeer* lastPeer = nullptr;
    juce::Point<int> lastPoint;
};

// Answers the next alert that waits for its answer (its modal loop blocks the test) by clicking
// the named button with the mouse, from a timer, typing into its field first when given. What
// is given as `whileShown` runs first, while the alert shows (to read the screen).
class ZAlertClicker : private juce::Timer
{
public:
    explicit ZAlertClicker(juce::String buttonToClick, juce::String fieldName = {}, juce::String typed = {},
                           std::function<void(juce::AlertWindow&)> whileShownToRun = {})
        : button(std::move(buttonToClick)), field(std::move(fieldName)), text(std::move(typed)),
          whileShown(std::move(whileShownToRun))
    {
        startTimer(20);
    }
    ~ZAlertClicker() override { stopTimer(); }

    bool answered = false;
    juce::String title;

private:
    void timerCallback() override
    {
        auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        if (alert == nullptr || answered || !alert->isShowing())
            return;
        // What was posted before the alert showed (a tile's change message, say) is handled
        // before it is read and answered: a message posted now has come back by then.
        if (!markerPosted)
        {
            markerPosted = true;
            juce::MessageManager::callAsync([back = markerBack] { *back = true; });
        }
        if (!*markerBack)
            return;
        stopTimer();
        answered = true;
        if (whileShown)
            whileShown(*alert);
        title = user.zclickAlert(*alert, button, field, text);
    }

    ZUser user;
    juce::String button, field, text;
    std::function<void(juce::AlertWindow&)> whileShown;
    bool markerPosted = false;
    std::shared_ptr<bool> markerBack = std::make_shared<bool>(false);
};

// Answers the next file chooser the framework shows in its own window (no native chooser on
// the desktop) as a person does, from a timer while the chooser's modal loop runs: clicks the
// file name field, selects its text with the keys, types the full path and clicks the button
// (the chooser's "Save" or "Open").
class ZFileChooserAnswerer : private juce::Timer
{
public:
    ZFileChooserAnswerer(juce::File fileToType, juce::String buttonToClick)
        : file(std::move(fileToType)), button(std::move(buttonToClick))
    {
        startTimer(20);
    }
    ~ZFileChooserAnswerer() override { stopTimer(); }

    // Whether the desktop has a native chooser, which no injected input reaches.
    static bool ZnativeChooserOnDesktop()
    {
        for (const char* tool : {"zenity", "kdialog"})
            for (const auto& folder : juce::StringArray::fromTokens(
                     juce::SystemStats::getEnvironmentVariable("PATH", {}), ":", {}))
                if (folder.isNotEmpty() && juce::File(folder).getChildFile(tool).existsAsFile())
                    return true;
        return false;
    }

    bool answered = false;
    juce::String title; // the chooser's window title

private:
    void timerCallback() override
    {
        auto* box = ZUser::ZfindOf<juce::FileChooserDialogBox>();
        if (box == nullptr || answered)
            return;
        auto* browser = ZUser::ZfindOf<juce::FileBrowserComponent>();
        juce::TextEditor* name = nullptr;
        if (browser != nullptr)
            for (auto* child : browser->getChildren())
                if (auto* editor = dynamic_cast<juce::TextEditor*>(child); editor != nullptr && editor->isShowing())
                    name = editor;
        auto* confirm = ZUser::ZfindOf<juce::TextButton>([this](juce::TextButton& b)
                                                        { return b.getButtonText() == button; });
        if (name == nullptr || confirm == nullptr)
            return;
        stopTimer();
        answered = true;
        title = box->getName();
        user.ZclickCentre(*name);
        user.ZkeyPress(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        user.Ztype(file.getFullPathName());
        ZpumpFor(20);
        user.ZclickCentre(*confirm);
    }

    ZUser user;
    juce::File file;
    juce::String button;
};

// The test window: three slots side by side (library 200 wide, canvas, inspector 250 wide).
class ZTestWindow : public juce::Component
{
public:
    explicit ZTestWindow(int width = 1200, int height = 800)
    {
        // The display's own pointer rests off the window: over it, the crossing and motion
        // events the display sends late on a busy machine carry no buttons and would end an
        // injected press or drag where the real pointer is. It rests in the screen's far
        // corner, so a popup menu shown at the pointer opens up and to the left of it, never
        // under it (a menu under the pointer follows it instead of the keys).
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            juce::Desktop::setMousePosition(display->totalArea.getBottomRight() - juce::Point<int>(1, 1));
        addAndMakeVisible(library);
        addAndMakeVisible(canvas);
        addAndMakeVisible(inspector);
        setOpaque(true);
        setBounds(20, 20, width, height);
        addToDesktop(juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible(true);
        toFront(true);
        ZpumpUntil([this] { return getPeer() != nullptr && isShowing(); }, 2000);
    }

    ~ZTestWindow() override
    {
        // Let go of any button still held so the next test starts clean.
        if (user.ZbuttonsHeld())
            user.ZmouseUp(*this, {1, 1});
        removeFromDesktop();
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
    void resized() override
    {
        auto area = getLocalBounds();
        library.setBounds(area.removeFromLeft(200));
        inspector.setBounds(area.removeFromRight(250));
        canvas.setBounds(area);
        for (auto* slot : {&library, &canvas, &inspector})
            for (auto* child : slot->getChildren())
                child->setBounds(slot->getLocalBounds());
    }

    // Puts a component (not owned) into a slot, filling it.
    void ZsetSlot(juce::Component& slot, juce::Component& content)
    {
        slot.addAndMakeVisible(content);
        content.setBounds(slot.getLocalBounds());
    }

    // Gives the window keyboard focus (needed before keys reach a focused component).
    bool ZtakeFocus(juce::Component& target)
    {
        return ZpumpUntil(
            [&]
            {
                target.grabKeyboardFocus();
                return target.hasKeyboardFocus(false);
            },
            3000);
    }

    // ---- mouse: positions are in the target's coordinates (see ZUser) ----
    void ZmouseMove(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {})
    {
        user.ZmouseMove(target, p, mods);
    }
    void ZmouseDown(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {},
                    int button = juce::ModifierKeys::leftButtonModifier)
    {
        user.ZmouseDown(target, p, mods, button);
    }
    void ZmouseDrag(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {})
    {
        user.ZmouseDrag(target, p, mods);
    }
    void ZmouseUp(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {})
    {
        user.ZmouseUp(target, p, mods);
    }
    void Zclick(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {},
                int button = juce::ModifierKeys::leftButtonModifier)
    {
        user.Zclick(target, p, mods, button);
    }
    void ZdoubleClick(juce::Component& target, juce::Point<int> p, juce::ModifierKeys mods = {})
    {
        user.ZdoubleClick(target, p, mods);
    }
    void ZdragAndRelease(juce::Component& from, juce::Point<int> start, juce::Component& to, juce::Point<int> end,
                         juce::ModifierKeys mods = {}, int steps = 8)
    {
        user.ZdragAndRelease(from, start, to, end, mods, steps);
    }

    // ---- keys: to the focused component, as the window's peer delivers them ----
    bool ZkeyPress(const juce::KeyPress& key) { return zpressKey(getPeer(), key); }

    // A key to the window that is modal now (an open popup menu, an alert), through its own
    // peer; false when none is open.
    static bool ZkeyPressToModal(const juce::KeyPress& key)
    {
        juce::Component* modal = juce::Component::getCurrentlyModalComponent();
        return zpressKey(modal != nullptr ? modal->getPeer() : nullptr, key);
    }

    // ---- images ----
    // What the component shows, as drawn into an image.
    static juce::Image Zsnapshot(juce::Component& component)
    {
        return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    }

    juce::Component library, canvas, inspector;

private:
    static bool zpressKey(juce::ComponentPeer* peer, const juce::KeyPress& key)
    {
        if (peer == nullptr)
            return false;
        juce::ModifierKeys::currentModifiers = key.getModifiers();
        const bool used = peer->handleKeyPress(key);
        juce::ModifierKeys::currentModifiers = {};
        return used;
    }
    ZUser user;
};

// Answers the next modal alert window by clicking the named button (and typing text into a
// text field first when given), polled from a timer while the box runs its modal loop.
class ZModalAnswerer : private juce::Timer
{
public:
    explicit ZModalAnswerer(juce::String buttonToClick, juce::String fieldName = {}, juce::String typed = {})
        : button(std::move(buttonToClick)), field(std::move(fieldName)), text(std::move(typed))
    {
        startTimer(20);
    }
    ~ZModalAnswerer() override { stopTimer(); }

    bool answered = false;
    juce::String title;             // the title of the window answered
    juce::StringArray buttonsShown; // its button captions, left to right
    bool masked = false;            // the text field shows bullets

private:
    void timerCallback() override
    {
        auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        if (alert == nullptr || answered)
            return;
        stopTimer();
        title = alert->getName();
        for (auto* child : alert->getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*>(child))
                buttonsShown.add(b->getButtonText());
        if (field.isNotEmpty())
            if (auto* editor = alert->getTextEditor(field))
            {
                masked = editor->getPasswordCharacter() != 0;
                editor->setText(text);
            }
        answered = true;
        alert->triggerButtonClick(button);
    }

    juce::String button, field, text;
};
} // namespace ztest
