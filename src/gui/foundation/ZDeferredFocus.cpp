#include "gui/foundation/ZDeferredFocus.h"

#include <memory>

namespace
{
// The one request waiting for the first focus report in its window.
class ZDeferredFocusWait : private juce::FocusChangeListener
{
public:
    ~ZDeferredFocusWait() override { Zcancel(); }

    void Zwait(juce::Component& component)
    {
        wanted = &component;
        if (!listening)
            juce::Desktop::getInstance().addFocusChangeListener(this);
        listening = true;
    }

    void Zcancel()
    {
        wanted = nullptr;
        if (listening)
            juce::Desktop::getInstance().removeFocusChangeListener(this);
        listening = false;
    }

private:
    // Reports of other windows (the drag's image) and of no focus are passed over; the first one
    // in the component's window, once that window holds the focus, ends the wait. When it is the
    // window itself (it took the focus back from the window system and focused itself), the
    // component takes the focus; any other component there was focused on purpose and keeps it.
    void globalFocusChanged(juce::Component* focused) override
    {
        auto* component = wanted.getComponent();
        auto* peer = component != nullptr && component->isShowing() ? component->getPeer() : nullptr;
        if (peer == nullptr)
        {
            Zcancel();
            return;
        }
        if (focused == nullptr || focused->getTopLevelComponent() != component->getTopLevelComponent() ||
            !peer->isFocused())
            return;
        Zcancel();
        if (focused == component->getTopLevelComponent() && !component->hasKeyboardFocus(true) &&
            !component->isCurrentlyBlockedByAnotherModalComponent())
            component->grabKeyboardFocus();
    }

    juce::Component::SafePointer<juce::Component> wanted;
    bool listening = false;
};
std::unique_ptr<ZDeferredFocusWait> c_wait;
} // namespace

void ZDeferredFocus::Zinitialise()
{
    c_wait = std::make_unique<ZDeferredFocusWait>();
}

void ZDeferredFocus::Zshutdown()
{
    c_wait.reset();
}

void ZDeferredFocus::Zgrab(juce::Component& component)
{
    jassert(c_wait != nullptr);
    if (c_wait != nullptr)
        c_wait->Zcancel();
    if (!component.isShowing())
        return;
    component.grabKeyboardFocus();
    if (c_wait != nullptr)
        c_wait->Zwait(component);
}
