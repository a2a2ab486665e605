// Button and dial web writers over arbitrary texts: every model text (labels, colours, image
// names, option texts, module names, Lua keys, dynamic value names) stays inside its script
// string and reads back as itself. The same controls written with plain stand-in texts give the
// script's shape; the real texts must give the same shape and, string by string, their own
// meaning in the stand-ins' places. The page fragments hold no text and must not change.
#include "ZFuzzWebReading.h"
#include "core/ZInputText.h"
#include "core/ZUtility.h"
#include "ids/generic/ZDSPGenericParameterID.h"
#include "ids/ZDSPZorvanParameterID.h"
#include "model/controls/ZControlButtonComponent.h"
#include "model/controls/ZControlDialComponent.h"
#include "model/devices/ZWebPanelFiles.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace
{
constexpr int C_texts = 12;

struct ZOutput
{
    juce::String script, page;
};

// The script's string literals, read back, and the script with each literal emptied; false when
// a literal is unreadable or a '<' stands outside the literals.
bool zsplit(const juce::String& script, juce::StringArray& literals, juce::String& shape)
{
    for (auto p = script.getCharPointer(); !p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();
        if (c == '<')
            return false;
        if (c != '"')
        {
            shape << juce::String::charToString(c);
            continue;
        }
        juce::String body;
        for (;;)
        {
            if (p.isEmpty())
                return false;
            const juce::juce_wchar b = p.getAndAdvance();
            if (b == '"')
                break;
            body << juce::String::charToString(b);
            if (b == '\\')
            {
                if (p.isEmpty())
                    return false;
                body << juce::String::charToString(p.getAndAdvance());
            }
        }
        juce::String meaning;
        if (!zfuzzweb::readScriptString(body, "\"", meaning))
            return false;
        literals.add(meaning);
        shape << "\"\"";
    }
    return true;
}

juce::StringArray zoptionItems(const juce::String& text)
{
    juce::StringArray items;
    juce::String item;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            items.add(std::exchange(item, {}));
        else
            item << juce::String::charToString(c);
    }
    items.add(item);
    return items;
}

ZOutput zwrite(int buttonType, int dialType, bool luaDial, const juce::StringArray& texts)
{
    auto button = std::unique_ptr<ZControlButtonComponent>(
        dynamic_cast<ZControlButtonComponent*>(ZBaseObject::ZcreateObject(112005, nullptr, nullptr)));
    auto dial = std::unique_ptr<ZControlDialComponent>(
        dynamic_cast<ZControlDialComponent*>(ZBaseObject::ZcreateObject(112000, nullptr, nullptr)));
    zfuzzweb::require(button != nullptr && dial != nullptr);

    button->buttonType = buttonType;
    button->buttonOffText = texts[0];
    button->buttonOnText = texts[1];
    button->buttonOffColor = texts[2];
    button->buttonImageName = texts[3];
    button->buttonOnImageName = texts[4];
    button->fillColour = texts[5];
    // The built-in gain module's mute, whose value texts the dynamic names replace.
    auto mute = std::make_unique<ZDSPZorvanParameterID>();
    mute->ZsetModuleDefinitionName("GAIN___0");
    mute->ZsetDSPParamID(2);
    button->ZaddDSPParameter(std::move(mute));
    button->hasDynamicNames = true;
    button->dynamicDisplayNames = {texts[6], texts[7]};

    dial->dialType = dialType;
    dial->knobColorName = texts[8];
    dial->railColorName = texts[9];
    dial->optionLabel = texts[10];
    if (luaDial)
    {
        dial->ZsetControlType(Z_CONTROL_TYPE_LUA_DRIVER);
        auto* key = new ZDSPGenericParameterID();
        key->ZclearData();
        key->ZaddKeyAttr(texts[11]);
        dial->parameterList.add(key);
    }
    else
    {
        auto* parameter = new ZDSPZorvanParameterID();
        parameter->ZsetModuleDefinitionName(texts[11]);
        dial->parameterList.add(parameter);
    }

    ZControlPanelWebContainer::ZControlHash hash;
    juce::MemoryOutputStream script, page, config;
    int pageNumber = 0, counter = 0;
    zfuzzweb::require(button->ZgenerateWebFiles(&page, &script, hash, pageNumber, counter) &&
                      dial->ZgenerateWebFiles(&page, &script, hash, pageNumber, counter) &&
                      button->ZgenerateWebConfigFiles(&config, hash) && dial->ZgenerateWebConfigFiles(&config, hash));
    zfuzzweb::require(hash.size() == 0);
    ZWebPanelFiles::ZcleanupControlHash(hash);
    return {script.toUTF8(), page.toUTF8()};
}
} // namespace

extern "C" int zfuzz_control_web_writers_fuzzer(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int buttonType = data[0] % 15;
    const int dialType = (data[1] & 0x0f) % 14;
    const bool luaDial = (data[1] & 0x10) != 0;

    // Up to twelve texts, split at NUL bytes.
    juce::StringArray texts;
    size_t start = 2;
    for (size_t i = 2; i <= size && texts.size() < C_texts; ++i)
        if (i == size || data[i] == 0)
        {
            texts.add(ZInputText::ZdecodeText(data + start, i - start));
            start = i + 1;
        }
    while (texts.size() < C_texts)
        texts.add({});

    // Stand-ins: plain texts, and as many option items as the real option text gives.
    juce::StringArray standIns;
    for (int i = 0; i < C_texts; ++i)
        standIns.add("zq" + juce::String(i) + "q");
    const juce::StringArray items = zoptionItems(texts[10]);
    juce::StringArray itemStandIns;
    for (int i = 0; i < items.size(); ++i)
        itemStandIns.add("zo" + juce::String(i) + "o");
    const bool optionsAsText = texts[10] == "dynamic" || texts[10].isEmpty();
    standIns.set(10, optionsAsText ? texts[10] : itemStandIns.joinIntoString(" "));

    const ZOutput plain = zwrite(buttonType, dialType, luaDial, standIns);
    const ZOutput real = zwrite(buttonType, dialType, luaDial, texts);
    zfuzzweb::require(plain.page == real.page);

    juce::StringArray plainLiterals, realLiterals;
    juce::String plainShape, realShape;
    zfuzzweb::require(zsplit(plain.script, plainLiterals, plainShape));
    zfuzzweb::require(zsplit(real.script, realLiterals, realShape));
    zfuzzweb::require(plainShape == realShape && plainLiterals.size() == realLiterals.size());
    for (int i = 0; i < plainLiterals.size(); ++i)
    {
        const juce::String& standIn = plainLiterals[i];
        juce::String expected = standIn;
        const int index = standIns.indexOf(standIn);
        if (standIn.startsWith("zo"))
            expected = items[itemStandIns.indexOf(standIn)];
        else if (index >= 0 && index < 2)
            expected = ZUtility::ZconvertLabelStringToWebLabelString(texts[index]);
        else if (index >= 0)
            expected = texts[index];
        zfuzzweb::require(realLiterals[i] == expected);
    }
    return 0;
}
