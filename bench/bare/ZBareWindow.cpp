// A bare framework window: the floor of the application's first window and idle processor. One
// window with a plain component, nothing else, linked with the framework library alone; SIGTERM
// ends it (its default action).
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class BareApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Bare Window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }

    void initialise(const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow>("Bare Window", juce::Colours::darkgrey,
                                                        juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar(true);
        window->setContentOwned(new juce::Component(), false);
        window->setSize(1200, 700);
        window->setVisible(true);
    }

    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};
} // namespace

START_JUCE_APPLICATION(BareApplication)
