#include "app/ZApplication.h"

START_JUCE_APPLICATION(ZApplication)
