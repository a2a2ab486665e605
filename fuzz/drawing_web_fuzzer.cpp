// Drawing items' web entries over any texts: the input, split at NUL bytes, is a label, a target
// page name and a picture name. Every text the entries hold stays inside its script string and
// reads back as the item's text (a label on one line; a link as the target page's file).
#include "core/ZInputText.h"
#include "definitions/ZObjectDefinition.h"
#include "model/containers/ZControlPanelWebContainer.h"
#include "model/drawing/ZDrawingImageComponent.h"
#include "model/drawing/ZDrawingLabelComponent.h"
#include "model/drawing/ZDrawingPageButtonComponent.h"
#include "ZFuzzWebReading.h"

#include <cstddef>
#include <cstdint>

namespace
{
using zfuzzweb::require;

// The own fields after the common lines, read as key:"string" pairs; each string's meaning is
// appended to values. The fields end as the closing, which must follow.
void readFields(const juce::String& script, const char* const* keys, int count, const juce::String& end,
                juce::StringArray& values)
{
    const int commonEnd = script.indexOf("textColor:\"white\",\n");
    require(commonEnd > 0);
    juce::String rest = script.substring(commonEnd + (int) strlen("textColor:\"white\",\n"));
    for (int i = 0; i < count; ++i)
    {
        const juce::String opening = juce::String(i == 0 ? "" : ", ") + keys[i] + ":\"";
        require(rest.startsWith(opening));
        rest = rest.substring(opening.length());
        // The closing quote: the first one no backslash escapes.
        int close = 0;
        while (close < rest.length() && rest[close] != '"')
            close += rest[close] == '\\' ? 2 : 1;
        require(close < rest.length());
        juce::String meaning;
        require(zfuzzweb::readScriptString(rest.substring(0, close), "\"", meaning));
        values.add(meaning);
        rest = rest.substring(close + 1);
    }
    require(rest == end);
}

juce::String write(ZSizableComponent& item)
{
    static ZObjectDefinition definition;
    item.definition = &definition;
    juce::MemoryOutputStream script, html;
    ZControlPanelWebContainer::ZControlHash hash;
    int pageNumber = 0, counter = 0;
    require(item.ZgenerateWebFiles(&html, &script, hash, pageNumber, counter));
    return script.toUTF8();
}
} // namespace

extern "C" int zfuzz_drawing_web_fuzzer(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    juce::StringArray texts;
    size_t start = 0;
    for (size_t i = 0; i <= size && texts.size() < 3; ++i)
        if (i == size || data[i] == 0)
        {
            texts.add(ZInputText::ZdecodeText(data + start, i - start));
            start = i + 1;
        }
    while (texts.size() < 3)
        texts.add({});
    const juce::String& text = texts[0];
    const juce::String oneLine = text.replaceCharacter('\n', ' ');

    ZDrawingLabelComponent label;
    label.ZobjectInitialize();
    label.labelText = text;
    const char* const labelKeys[] = {"objLabel", "labelText"};
    juce::StringArray values;
    readFields(write(label), labelKeys, 2, "\n};\n", values);
    require(values[0] == oneLine && values[1] == oneLine);

    ZDrawingImageComponent image;
    image.ZobjectInitialize();
    image.imageName = texts[2];
    const char* const imageKeys[] = {"image"};
    values.clear();
    readFields(write(image), imageKeys, 1, "\n\n};\n", values);
    require(values[0] == texts[2]);

    ZDrawingPageButtonComponent button;
    button.ZobjectInitialize();
    button.buttonType = ZDrawingPageButtonComponent::C_imageButton;
    button.label = text;
    button.pageName = texts[1];
    button.imageName = texts[2];
    const char* const buttonKeys[] = {"image", "objLabel", "page"};
    values.clear();
    readFields(write(button), buttonKeys, 3, "\n\n};\n", values);
    require(values[0] == texts[2] && values[1] == oneLine);
    // The link is a relative address of the target page's file: no quote, no markup, no scheme.
    const juce::String fileName =
        texts[1].isEmpty() ? juce::String(".html") : ZControlPanelWebContainer::ZgetWebPageFileName(texts[1]);
    require(!values[2].containsAnyOf("\"<>:?#&\\ "));
    require(juce::URL::removeEscapeChars(values[2]) == fileName);
    return 0;
}
