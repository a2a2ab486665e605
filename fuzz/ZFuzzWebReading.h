#pragma once
// Reads the web escapers' output back the way a browser would, for the targets that check the
// escaped text stays inside its literal and means exactly the input.
#include <juce_core/juce_core.h>

#include <cstring>

namespace zfuzzweb
{
inline bool isHex(juce::juce_wchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Names and passwords reach the writers from the editor or a parsed file: always valid text in
// its one UTF-8 form (no overlong or broken sequences, no lone surrogates), and without control
// characters when those are refused.
inline bool validText(const char* text, size_t length, bool refuseControls)
{
    if (!juce::CharPointer_UTF8::isValidString(text, (int) length))
        return false;
    const juce::String decoded = juce::String::fromUTF8(text, (int) length);
    juce::String again;
    for (auto p = decoded.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if ((c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff || (refuseControls && c < 0x20))
            return false;
        again << juce::String::charToString(c);
    }
    return again.getNumBytesAsUTF8() == length && std::memcmp(again.toRawUTF8(), text, length) == 0;
}

// Whether c is one of the (ASCII) characters of refused.
inline bool zrefuses(const char* refused, juce::juce_wchar c)
{
    return c > 0 && c < 0x80 && std::strchr(refused, (int) c) != nullptr;
}

// The body of a script string; false at any character of refused (the string's quotes), a
// character that could end the script block or the line, or an escape the escaper never writes.
inline bool readScriptString(const juce::String& escaped, const char* refused, juce::String& meaning)
{
    auto p = escaped.getCharPointer();
    while (!p.isEmpty())
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (zrefuses(refused, c) || c == '<' || c < 0x20 || c == 0x2028 || c == 0x2029)
            return false;
        if (c != '\\')
        {
            meaning << juce::String::charToString(c);
            continue;
        }
        const juce::juce_wchar e = p.getAndAdvance();
        if (e == 'x' || e == 'u')
        {
            juce::String hex;
            for (int digits = e == 'x' ? 2 : 4; digits > 0; --digits)
            {
                const juce::juce_wchar h = p.getAndAdvance();
                if (!isHex(h))
                    return false;
                hex << juce::String::charToString(h);
            }
            meaning << juce::String::charToString((juce::juce_wchar) hex.getHexValue32());
        }
        else if (e == 'n')
            meaning << "\n";
        else if (e == 'r')
            meaning << "\r";
        else if (e == '\\' || e == '"' || e == '\'')
            meaning << juce::String::charToString(e);
        else
            return false;
    }
    return true;
}

// HTML text or an attribute value as the escaper writes it; false at '<', '>', any character of
// refused, or an ampersand that starts none of the escaper's five entities.
inline bool readHTML(const juce::String& escaped, const char* refused, juce::String& meaning)
{
    static const char* const entities[][2] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    for (int i = 0; i < escaped.length();)
    {
        const juce::juce_wchar c = escaped[i];
        if (c == '<' || c == '>' || zrefuses(refused, c))
            return false;
        if (c != '&')
        {
            meaning << juce::String::charToString(c);
            ++i;
            continue;
        }
        bool known = false;
        for (const auto& entity : entities)
            if (escaped.substring(i).startsWith(entity[0]))
            {
                meaning << entity[1];
                i += (int) std::strlen(entity[0]);
                known = true;
                break;
            }
        if (!known)
            return false;
    }
    return true;
}
} // namespace zfuzzweb
