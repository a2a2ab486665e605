#pragma once
// Builds the store's five look-and-feels at start-up and fits the main one's fonts
// to the saved choice of the current language.
#include "core/ZSystemSetting.h"

class ZLookAndFeelFactory : public ZLookAndFeelBuilder
{
public:
    void ZcreateLookAndFeels() override;
    void ZapplyLanguageFonts() override;
};
