#pragma once
// Reads the web escapers' output back the way a browser would, for the targets that check the
// escaped text stays inside its literal and means exactly the input.
#include "core/ZInputText.h"
#include "core/ZXMLAttributes.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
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
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A fresh folder under the temporary folder, made once per target.
inline juce::File makeFolder(const char* name)
{
    auto dir = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile(name, "");
    dir.createDirectory();
    return dir;
}

// The input as a page name and a password, split at its first NUL byte; false when either is not
// text a name or password can hold, or the password is empty.
inline bool splitNameAndPassword(const char* bytes, size_t size, bool refuseControls, juce::String& name,
                                 juce::String& password)
{
    const auto* split = static_cast<const char*>(std::memchr(bytes, 0, size));
    const size_t nameSize = split != nullptr ? (size_t) (split - bytes) : size;
    if (!validText(bytes, nameSize, refuseControls) ||
        (split != nullptr && !validText(split + 1, size - nameSize - 1, refuseControls)))
        return false;
    name = juce::String::fromUTF8(bytes, (int) nameSize);
    password = split != nullptr ? juce::String::fromUTF8(split + 1, (int) (size - nameSize - 1)) : juce::String();
    return password.isNotEmpty();
}

// The home page's one button: checks it shows exactly the name and that its click is one
// "window.location='...'" script; returns the address it opens.
inline juce::String homeButtonAddress(const juce::String& home, const juce::String& name)
{
    const juce::String valueStart = "<div><input class=\"ZPageButton\" type=\"button\" value=\"";
    const int start = home.indexOf(valueStart);
    require(start > 0 && home.indexOf(start + valueStart.length(), "<input") < 0);
    const juce::String rest = home.substring(start + valueStart.length());
    const juce::String value = rest.upToFirstOccurrenceOf("\"", false, false);
    const juce::String afterValue = rest.fromFirstOccurrenceOf("\"", false, false);
    require(afterValue.startsWith(" onClick=\""));
    const juce::String click = afterValue.substring(10).upToFirstOccurrenceOf("\"", false, false);
    require(afterValue.substring(10).fromFirstOccurrenceOf("\"", false, false) == "></div>\n</div>\n</body>\n</html>\n");

    juce::String shown, script, address;
    require(readHTML(value, "\"", shown) && shown == name);
    require(readHTML(click, "\"", script) && script.startsWith("window.location='") && script.endsWith("'"));
    require(readScriptString(script.substring(17, script.length() - 1), "'\"", address));
    return address;
}

// What the escaped text reads back as on its own (the reader drops blank-only text).
inline juce::String readBackAlone(const juce::String& original)
{
    const auto probe = ZInputText::ZparseXMLText("<A>" + ZXMLAttributes::Zescape(original) + "</A>");
    return probe != nullptr ? probe->getAllSubText() : juce::String("\x01");
}

// The password file: one page entry naming the file, with the password.
inline void checkPasswords(const juce::String& text, const juce::String& fileName, const juce::String& password)
{
    const auto root = ZInputText::ZparseXMLText(text);
    require(root != nullptr && root->hasTagName("ZORVAN") && root->getNumChildElements() == 1);
    const auto* page = root->getChildElement(0);
    require(page->hasTagName("PAGE") && page->getNumChildElements() == 2);
    const auto* pageName = page->getChildByName("PAGE_NAME");
    const auto* secret = page->getChildByName("PASSWORD");
    require(pageName != nullptr && secret != nullptr);
    require(pageName->getAllSubText() == readBackAlone(fileName));
    require(secret->getAllSubText() == readBackAlone(password));
}
} // namespace zfuzzweb
