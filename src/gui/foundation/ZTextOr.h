#pragma once
// A label, message or tooltip in the current language, or the given English text while the
// table row is still empty.
#include "texts/ZLabelText.h"
#include "texts/ZLiteral.h"
#include "texts/ZTooltips.h"

inline juce::String ZlabelOr(int id, const char* english)
{
    auto text = ZLabelText::ZgetLabelText(id);
    return text.isEmpty() || text == d_UnknownLabel ? juce::String(juce::CharPointer_UTF8(english)) : text;
}

inline juce::String ZliteralOr(int id, const char* english)
{
    auto text = ZLiteral::ZgetLiteral(id);
    return text.isEmpty() || text.startsWith("***") ? juce::String(juce::CharPointer_UTF8(english)) : text;
}

inline juce::String ZtooltipOr(int id, const char* english)
{
    auto text = ZTooltips::ZgetTooltip(id);
    return text.isEmpty() || text.startsWith("***") ? juce::String(juce::CharPointer_UTF8(english)) : text;
}
