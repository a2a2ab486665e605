#include "gui/ZGuiLayer.h"

#include "gui/ZLookAndFeelFactory.h"

namespace ZGui
{
void Zinitialise() {}

void Zshutdown()
{
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    ZLookAndFeelFactory::ZdeleteLookAndFeels();
}
} // namespace ZGui
