#pragma once
// The program's five look-and-feels, owned here: built at start-up once the settings are
// loaded, with the main one's fonts fitted to the saved choice of the current language.
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZLookAndFeelFactory
{
public:
    ZLookAndFeelFactory() = delete;

    // Builds the five look-and-feels, replacing (and deleting) those built before.
    static void ZcreateLookAndFeels();
    // Reconciles the main look-and-feel's typeface and size with the saved choice of the current language.
    static void ZapplyLanguageFonts();
    // Deletes the five look-and-feels, the main one first.
    static void ZdeleteLookAndFeels();
    // Stores object in member, then deletes what member held before.
    static void ZreplaceLookAndFeel(std::unique_ptr<juce::LookAndFeel>& member, juce::LookAndFeel* object);

    static std::unique_ptr<juce::LookAndFeel> C_lookAndFeel;
    static std::unique_ptr<juce::LookAndFeel> C_touchLookAndFeel;
    static std::unique_ptr<juce::LookAndFeel> C_touchSmallLabelLookAndFeel;
    static std::unique_ptr<juce::LookAndFeel> C_touchMediumLabelLookAndFeel;
    static std::unique_ptr<juce::LookAndFeel> C_touchLargeLabelLookAndFeel;
};
